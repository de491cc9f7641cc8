// The document as a whole: whether it was changed, the size and modification time of its file,
// moving between its pages, and the office's record and signature macros.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <utility>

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
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aAnswer;
    if (FAILED(hr = InvokeMethodByName(xModel, u"isModified", nullptr, 0, &aAnswer)))
        return hr;
    *pResult = aAnswer.vt == VT_BOOL && aAnswer.boolVal != VARIANT_FALSE ? 1 : 0;
    return S_OK;
}

// "Size" and "DateTime" of the document's file; any other name answers no value.
// The document information property an item name stands for; none outside the table. The
// Chinese names are compared as text, whatever the machine's code page.
const char16_t* documentInfoName(const std::u16string& rItem)
{
    static const std::pair<const char16_t*, const char16_t*> s_aNames[] = {
        {u"\u6807\u9898", u"Title"}, // title
        {u"Theme", u"Keywords"},
        {u"\u5bc6\u7ea7", u"Keywords"},    // classification
        {u"\u6ce8\u89e3", u"Description"}, // note
    };
    for (const auto& [pItem, pProperty] : s_aNames)
        if (rItem == pItem)
            return pProperty;
    return nullptr;
}

HRESULT KVROffice::SetFileProperty(const std::u16string& rItem, const CComBSTR& rContent)
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xInfo;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xModel, u"getDocumentInfo", nullptr, 0, &xInfo)))
        return hr;
    LPOLESTR aNames[1] = {const_cast<LPOLESTR>(documentInfoName(rItem))};
    if (!aNames[0])
        return DISP_E_UNKNOWNNAME; // no property is written under a name of the caller's
    DISPID nId = DISPID_UNKNOWN;
    if (!xInfo)
        return E_FAIL;
    if (FAILED(hr = xInfo->GetIDsOfNames(IID_NULL, aNames, 1, LOCALE_USER_DEFAULT, &nId)))
        return hr;
    CComVariant aValue(rContent.str());
    return CComDispatchDriver::PutProperty(xInfo, nId, &aValue);
}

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

// The pages of a text document through its view cursor, the slides of a presentation through
// its controller; other documents do nothing. nStep: 0 the page of the number, 1 the next, -1
// the previous, 2 the last.
HRESULT KVROffice::jumpToPage(int nStep, SHORT nPage)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameControllerAndModel(&xController, &xModel);
    if (FAILED(hr))
        return hr;
    if (m_aDocumentKind == u"qwriter")
    {
        CComPtr<IDispatch> xCurrent;
        CComPtr<IDispatch> xCursor;
        if (FAILED(hr = InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0,
                                                &xCurrent)) ||
            FAILED(hr = InvokeMethodGetDispatch(xCurrent, u"getViewCursor", nullptr, 0, &xCursor)))
            return hr;
        CComVariant aPage(nPage);
        switch (nStep)
        {
        case 0:
            return InvokeMethodByName(xCursor, u"JumpToPage", &aPage, 1, nullptr);
        case 1:
            return InvokeMethodByName(xCursor, u"jumpToNextPage", nullptr, 0, nullptr);
        case -1:
            return InvokeMethodByName(xCursor, u"jumpToPreviousPage", nullptr, 0, nullptr);
        default:
            return InvokeMethodByName(xCursor, u"jumpToLastPage", nullptr, 0, nullptr);
        }
    }
    if (m_aDocumentKind != u"qbrevant")
        return S_OK;
    // The presentation's pages, as this office's model names its collection.
    CComPtr<IDispatch> xPages;
    if (FAILED(hr = InvokeMethodGetDispatch(xModel, u"getPageCollection", nullptr, 0, &xPages)))
        return hr;
    LONG nIndex = nPage - 1;
    if (nStep == 2)
    {
        CComVariant aCount;
        if (FAILED(hr = InvokeMethodByName(xPages, u"getCount", nullptr, 0, &aCount)) ||
            FAILED(hr = aCount.ChangeType(VT_I2)))
            return hr;
        nIndex = aCount.iVal - 1;
    }
    else if (nStep != 0)
    {
        CComPtr<IDispatch> xCurrentPage;
        if (FAILED(hr = InvokeMethodGetDispatch(xController, u"getCurrentPage", nullptr, 0,
                                                &xCurrentPage)))
            return hr;
        CComVariant aNumber = GetPropertyAsVariant(xCurrentPage, u"Number");
        const SHORT nNumber = SUCCEEDED(aNumber.ChangeType(VT_I2)) ? aNumber.iVal : 0;
        nIndex = nStep > 0 ? nNumber : nNumber - 2;
    }
    CComVariant aIndex(nIndex);
    CComPtr<IDispatch> xPage;
    if (FAILED(hr = InvokeMethodGetDispatch(xPages, u"getByIndex", &aIndex, 1, &xPage)))
        return hr;
    CComVariant aPage(xPage.p());
    return InvokeMethodByName(xController, u"setCurrentPage", &aPage, 1, nullptr);
}

// A macro of the office's library "Standard" run with the name as its one argument; a name that
// would end or split that argument list is refused.
HRESULT KVROffice::runRecordMacro(const char16_t* pPrefix, const std::u16string& rId, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    if (!IsPlainMacroArgument(rId))
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    const std::u16string aUrl = pPrefix + rId + u")";
    HRESULT hr = DispatchCommandWithArgs(aUrl.c_str(), u"", CComVariant(LONG(1)));
    if (FAILED(hr))
        return hr;
    RefreshFormControlMaps(); // the macro may have added controls
    *pResult = wdSuccess;
    return S_OK;
}

} // namespace kvroffice
