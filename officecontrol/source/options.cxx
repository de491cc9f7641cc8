// Control options: yes/no settings of the embedded office read and written by name. Most live in
// the office's settings service, three in the shown document's model; the control keeps none.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
bool FindNamedValue(const VARIANT& rArray, const std::u16string& rName, CComVariant* pValue)
{
    std::vector<CComVariant> aElements;
    ElementsOfArray(rArray, &aElements); // the entries read before a failing one still count
    for (const CComVariant& r : aElements)
    {
        if (r.vt != VT_DISPATCH || !r.pdispVal)
            continue;
        CComVariant aName = GetPropertyAsVariant(r.pdispVal, u"Name");
        if (aName.vt == VT_BSTR && aName.bstrVal && rName == aName.bstrVal)
        {
            *pValue = GetPropertyAsVariant(r.pdispVal, u"Value");
            return true;
        }
    }
    return false;
}

bool GetDovodidivOption(IDispatch* pServiceManager, const std::u16string& rName)
{
    CComPtr<IDispatch> xService;
    if (!pServiceManager ||
        FAILED(
            CreateOfficeService(pServiceManager, u"com.tav.quor.example.Dovodidiv", &xService)) ||
        !xService)
        return false;
    CComVariant aValue;
    return FindNamedValue(GetPropertyAsVariant(xService, u"Properties"), rName, &aValue) &&
           SUCCEEDED(aValue.ChangeType(VT_I2)) && aValue.iVal != 0;
}

// The entry's value in the "Properties" of the model shown in the frame; VT_EMPTY without it.
static CComVariant findModelPropertyValue(IDispatch* pFrame, const std::u16string& rName)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComVariant aValue;
    if (!pFrame ||
        FAILED(InvokeMethodGetDispatch(pFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        !FindNamedValue(GetPropertyAsVariant(xModel, u"Properties"), rName, &aValue))
        return {};
    return aValue;
}

// A get writes 1 or 0 (a model's option: the low 8 bits of its value, so true reads as 255)
// and answers S_OK.
HRESULT KVROffice::getOption(bool bModel, LPCOLESTR pName, VARIANT* pResult)
{
    if (!bModel)
        return LongResult(pResult, GetDovodidivOption(m_xServiceManager, pName) ? 1 : 0);
    CComVariant aValue = findModelPropertyValue(m_xOfficeFrame, pName);
    if (FAILED(aValue.ChangeType(VT_I4)))
        return LongResult(pResult, 0);
    return LongResult(pResult, aValue.lVal & 0xFF);
}

// A put stores a boolean and answers what the store's call answers.
HRESULT KVROffice::putOption(bool bModel, LPCOLESTR pName, LONG nValue)
{
    const std::vector<CComVariant> aNames{CComVariant(pName)};
    const std::vector<CComVariant> aValues{CComVariant(nValue != 0)};
    return bModel ? PutModelProperties(m_xServiceManager, m_xOfficeFrame, aNames, aValues)
                  : CallDovodidivWithProperties(m_xServiceManager, aNames, aValues);
}
} // namespace kvroffice
