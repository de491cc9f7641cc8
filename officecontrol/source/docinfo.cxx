// The document as a whole: whether it was changed, the size and modification time of its file.
#include "kvroffice.hxx"

#include "calllayer.hxx"

namespace kvroffice
{
namespace
{
// A 16-bit reading of a struct member, 0 when it has none.
SHORT shortMember(IDispatch* pStruct, LPCOLESTR pName)
{
    CComVariant aValue = GetPropertyAsVariant(pStruct, pName);
    return SUCCEEDED(aValue.ChangeType(VT_I2)) ? aValue.iVal : 0;
}

// The date and time as digits: the year as it is, the others two digits each.
std::u16string dateTimeDigits(IDispatch* pDateTime)
{
    std::u16string aText = comlayer::toU16(std::to_string(shortMember(pDateTime, u"Year")).c_str());
    for (LPCOLESTR pName : {u"Month", u"Day", u"Hours", u"Minutes", u"Seconds"})
    {
        const SHORT n = shortMember(pDateTime, pName);
        aText += comlayer::toU16(((n < 10 ? "0" : "") + std::to_string(n)).c_str());
    }
    return aText;
}
} // namespace

HRESULT KVROffice::IsDocModified(LONG* pResult)
{
    *pResult = 0;
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    HRESULT hr =
        InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, &xController);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xController, u"GetModel", nullptr, 0, &xModel)))
        return hr;
    CComVariant aAnswer;
    if (FAILED(hr = InvokeMethodByName(xModel, u"isModified", nullptr, 0, &aAnswer)))
        return hr;
    *pResult = aAnswer.vt == VT_BOOL && aAnswer.boolVal != VARIANT_FALSE ? 1 : 0;
    return S_OK;
}

// "Size" and "DateTime" of the document's file; any other name answers no value.
HRESULT KVROffice::GetFileProperty(const std::u16string& rId, VARIANT* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(m_aDocumentLocation));
    CComVariant aLocation = xUrl ? GetPropertyAsVariant(xUrl, u"Complete") : CComVariant();
    CComPtr<IDispatch> xAccess;
    HRESULT hr =
        CreateOfficeService(m_xServiceManager, u"com.tav.quor.ucb.SimpleFileAccess", &xAccess);
    if (FAILED(hr) || !xAccess)
        return hr;
    if (rId == u"Size")
    {
        CComVariant aSize;
        InvokeMethodByName(xAccess, u"getSize", &aLocation, 1, &aSize);
        if (aSize.vt == VT_I4)
            return StringResult(pResult, comlayer::toU16(std::to_string(aSize.lVal).c_str()));
        return S_OK;
    }
    if (rId == u"DateTime")
    {
        CComPtr<IDispatch> xDateTime;
        if (SUCCEEDED(InvokeMethodGetDispatch(xAccess, u"getDateTimeModified", &aLocation, 1,
                                              &xDateTime)) &&
            xDateTime)
            return StringResult(pResult, dateTimeDigits(xDateTime));
    }
    return S_OK;
}

} // namespace kvroffice
