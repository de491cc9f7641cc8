// The local path of the document shown, and the whole text of any document file, read from a
// hidden copy the office loads and closes again.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
// The document's text from its start to its end, through cursors as the office hands them.
HRESULT wholeText(IDispatch* pDocument, CComVariant* pText)
{
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xCursor;
    CComPtr<IDispatch> xStart;
    CComPtr<IDispatch> xEnd;
    CComPtr<IDispatch> xWhole;
    CComVariant aNo(SHORT(0));
    HRESULT hr = InvokeMethodGetDispatch(pDocument, u"getText", nullptr, 0, &xText);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xText, u"createTextCursor", nullptr, 0, &xCursor)) ||
        FAILED(hr = InvokeMethodByName(xCursor, u"gotoStart", &aNo, 1, nullptr)) ||
        FAILED(hr = InvokeMethodGetDispatch(xCursor, u"getStart", nullptr, 0, &xStart)) ||
        FAILED(hr = InvokeMethodByName(xCursor, u"gotoEnd", &aNo, 1, nullptr)) ||
        FAILED(hr = InvokeMethodGetDispatch(xCursor, u"getEnd", nullptr, 0, &xEnd)))
        return hr;
    CComVariant aStart(xStart.p());
    CComVariant aTo[2] = {CComVariant(SHORT(-1)), CComVariant(xEnd.p())};
    if (FAILED(
            hr = InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xWhole)) ||
        FAILED(hr = InvokeMethodByName(xWhole, u"gotoRange", aTo, 2, nullptr)))
        return hr;
    return InvokeMethodByName(xWhole, u"getString", nullptr, 0, pText);
}
} // namespace

HRESULT KVROffice::get_FilePath(VARIANT* pResult)
{
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aUrl;
    std::u16string aPath;
    if (SUCCEEDED(InvokeMethodByName(xModel, u"getURL", nullptr, 0, &aUrl)) && aUrl.vt == VT_BSTR)
        aPath = SystemPathOfUrl(m_xServiceManager,
                                aUrl.bstrVal ? std::u16string(aUrl.bstrVal) : std::u16string());
    return StringResult(pResult, aPath);
}

// The hidden document goes whether its text could be read or not, so that nothing stays loaded
// behind the host's back.
HRESULT KVROffice::findFileContent(const std::u16string& rFileName, VARIANT* pResult)
{
    CreateServiceManager();
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xHidden;
    HRESULT hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop);
    if (FAILED(hr) || FAILED(hr = BridgeGetStruct(m_xServiceManager,
                                                  u"com.tav.quor.beans.PropertyValue", &xHidden)))
        return hr;
    PutPropertyByName(xHidden, u"Name", CComVariant(u"Hidden"));
    PutPropertyByName(xHidden, u"Value", CComVariant(true));
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    if (!psa)
        return E_OUTOFMEMORY;
    LONG nFirst = 0;
    CComVariant aStruct(xHidden.p());
    SafeArrayPutElement(psa, &nFirst, &aStruct);
    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(rFileName.c_str()));
    CComVariant aComplete = xUrl ? GetPropertyAsVariant(xUrl, u"Complete") : CComVariant(u"");
    if (aComplete.vt != VT_BSTR)
        aComplete = u"";
    CComVariant aArgs[4];
    aArgs[0].vt = VT_ARRAY | VT_VARIANT;
    aArgs[0].parray = psa;
    aArgs[1] = LONG(0);
    aArgs[2] = u"_blank";
    aArgs[3] = aComplete;
    CComPtr<IDispatch> xDocument;
    if (FAILED(
            hr = InvokeMethodGetDispatch(xDesktop, u"loadComponentFromURL", aArgs, 4, &xDocument)))
        return hr;
    if (!xDocument)
        return E_FAIL;
    CComVariant aText;
    if (SUCCEEDED(wholeText(xDocument, &aText)) && aText.vt == VT_BSTR && pResult)
    {
        VariantClear(pResult);
        aText.Detach(pResult);
    }
    InvokeMethodByName(xDocument, u"dispose", nullptr, 0, nullptr);
    return S_OK;
}
} // namespace kvroffice
