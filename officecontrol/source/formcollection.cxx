// The form collection: the name maps of the document's form controls (the models of the form
// "Standard") and of the draw page's shapes, rebuilt from the document.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
std::u16string nameText(const CComVariant& rName)
{
    return rName.vt == VT_BSTR && rName.bstrVal ? std::u16string(rName.bstrVal) : std::u16string();
}
} // namespace

WdInfo KVROffice::RefreshFormControlMaps()
{
    if (!m_xOfficeFrame)
        return wdServiceError;
    m_aFormControlMap.clear();
    m_aShapeMap.clear();
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCurrent;
    CComPtr<IDispatch> xDrawPage;
    CComPtr<IDispatch> xForms;
    if (FAILED(frameControllerAndModel(&xController, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0, &xCurrent)))
        return wdServiceError;
    m_xCurrentController = xCurrent;
    if (FAILED(InvokeMethodGetDispatch(xModel, u"getDrawPage", nullptr, 0, &xDrawPage)) ||
        FAILED(InvokeMethodGetDispatch(xDrawPage, u"getForms", nullptr, 0, &xForms)))
        return wdServiceError;
    CComPtr<IDispatch> xForm;
    CComVariant aStandard(u"Standard");
    if (FAILED(InvokeMethodGetDispatch(xForms, u"getByName", &aStandard, 1, &xForm)) || !xForm)
        return wdSuccess; // no form: no form controls
    CComPtr<IDispatch> xEnumeration;
    bool bMore = false;
    if (FAILED(InvokeMethodGetDispatch(xForm, u"createEnumeration", nullptr, 0, &xEnumeration)) ||
        FAILED(HasMoreElements(xEnumeration, &bMore)))
        return wdServiceError;
    while (bMore)
    {
        CComPtr<IDispatch> xControl;
        if (FAILED(InvokeMethodGetDispatch(xEnumeration, u"nextElement", nullptr, 0, &xControl)))
            return wdServiceError;
        CComVariant aName;
        if (xControl && SUCCEEDED(InvokeMethodByName(xControl, u"getName", nullptr, 0, &aName)) &&
            aName.vt == VT_BSTR)
        {
            std::u16string aKey = nameText(aName);
            if (m_aFormControlMap.count(aKey))
            {
                // A second control of a numbered name takes the next number in the document;
                // a name without a number stays shared (the buttons of one option group).
                const std::u16string aNext = NextControlName(aKey);
                if (aNext != aKey)
                {
                    CComVariant aNew(aNext.c_str());
                    if (InvokeMethodByName(xControl, u"setName", &aNew, 1, nullptr) == E_FAIL)
                        return wdServiceError;
                    aKey = aNext;
                }
            }
            m_aFormControlMap.emplace(aKey, xControl);
        }
        if (FAILED(HasMoreElements(xEnumeration, &bMore)))
            return wdServiceError;
    }
    CComVariant aCount;
    if (FAILED(InvokeMethodByName(xDrawPage, u"getCount", nullptr, 0, &aCount)) ||
        FAILED(aCount.ChangeType(VT_I2)))
        return wdServiceError;
    for (SHORT i = 0; i < aCount.iVal; ++i)
    {
        CComVariant aIndex(static_cast<LONG>(i));
        CComVariant aShape;
        if (FAILED(InvokeMethodByName(xDrawPage, u"getByIndex", &aIndex, 1, &aShape)) ||
            aShape.vt != VT_DISPATCH || !aShape.pdispVal)
            return wdServiceError;
        CComVariant aShapeName;
        HRESULT hr = InvokeMethodByName(aShape.pdispVal, u"getName", nullptr, 0, &aShapeName);
        if (hr == E_FAIL)
            return wdServiceError;
        m_aShapeMap.emplace(SUCCEEDED(hr) ? nameText(aShapeName) : std::u16string(),
                            aShape.pdispVal);
    }
    if (!m_aFormControlMap.empty())
        put_ContainerType(4);
    return wdSuccess;
}

} // namespace kvroffice
