// Tags: bookmarks of the text document, put around the selection, listed, read, rewritten and
// removed by name. The seal members other than insertSeal take their arguments and do nothing.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <string_view>

namespace kvroffice
{
namespace
{
// The document of the office's active frame, through the desktop.
HRESULT currentComponent(IDispatch* pServiceManager, IDispatch** ppDocument)
{
    CComPtr<IDispatch> xDesktop;
    HRESULT hr = CreateOfficeService(pServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop);
    if (FAILED(hr))
        return hr;
    hr = InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0, ppDocument);
    return SUCCEEDED(hr) && !*ppDocument ? E_FAIL : hr;
}

// A tag's style text, cut at fixed places: size at 2-5, weight at 7-10 (above 400 bold), the
// italic flag at 12-15, the colour from 17 to the first "x" after it, the face name after that.
struct TagStyle
{
    LONG nSize = 0;
    bool bBold = false;
    bool bItalic = false;
    std::u16string aColor;
    std::u16string aFace;
};

// A text too short, without the "x", with a colour of more than 11 digits or a face name of
// more than 31 characters is no style.
bool parseTagStyle(const std::u16string& rStyle, TagStyle* pStyle)
{
    const std::size_t nX = rStyle.size() < 18 ? std::u16string::npos : rStyle.find(u'x', 17);
    if (nX == std::u16string::npos || nX - 17 > 11 || rStyle.size() - nX - 1 > 31)
        return false;
    const std::u16string_view aText(rStyle);
    pStyle->nSize = ReadNumberLikeAtoi(aText.substr(2, 4));
    pStyle->bBold = ReadNumberLikeAtoi(aText.substr(7, 4)) > 400;
    pStyle->bItalic = ReadNumberLikeAtoi(aText.substr(12, 4)) != 0;
    pStyle->aColor = rStyle.substr(17, nX - 17);
    pStyle->aFace = rStyle.substr(nX + 1);
    return true;
}
} // namespace

CComPtr<IDispatch> FindBookmark(IDispatch* pServiceManager, const std::u16string& rName)
{
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xBookmarks;
    CComPtr<IDispatch> xBookmark;
    CComVariant aName(rName.c_str());
    if (!pServiceManager || FAILED(currentComponent(pServiceManager, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getBookmarks", nullptr, 0, &xBookmarks)) ||
        FAILED(InvokeMethodGetDispatch(xBookmarks, u"getByName", &aName, 1, &xBookmark)))
        return {};
    return xBookmark;
}

HRESULT KVROffice::insertSeal(const std::u16string& rName)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xBookmark;
    CComVariant aService(u"com.tav.quor.text.Bookmark");
    HRESULT hr =
        InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(hr = InvokeMethodGetDispatch(xModel, u"createInstance", &aService, 1, &xBookmark)))
        return hr;
    CComVariant aName(rName.c_str());
    InvokeMethodByName(xBookmark, u"setName", &aName, 1, nullptr);
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    if (SUCCEEDED(InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText)))
    {
        // The bookmark covers the selected text; at an insertion point it is a point.
        CComVariant aArgs[3] = {CComVariant(true), CComVariant(xBookmark.p()),
                                CComVariant(xRange.p())};
        InvokeMethodByName(xText, u"insertTextContent", aArgs, 3, nullptr);
    }
    return S_OK;
}

HRESULT KVROffice::getAllTags(VARIANT* pResult)
{
    if (!m_xOfficeFrame)
        return S_OK;
    StringResult(pResult, u"");
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xBookmarks;
    CComVariant aCount;
    if (FAILED(currentComponent(m_xServiceManager, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getBookmarks", nullptr, 0, &xBookmarks)) ||
        FAILED(InvokeMethodByName(xBookmarks, u"getCount", nullptr, 0, &aCount)) ||
        FAILED(aCount.ChangeType(VT_I4)))
        return S_OK;
    std::u16string aNames;
    for (LONG i = 0; i < aCount.lVal; ++i)
    {
        CComPtr<IDispatch> xBookmark;
        CComVariant aIndex(i);
        if (FAILED(InvokeMethodGetDispatch(xBookmarks, u"getByIndex", &aIndex, 1, &xBookmark)) ||
            !xBookmark)
            return S_FALSE;
        CComVariant aName = GetPropertyAsVariant(xBookmark, u"Name");
        if (aName.vt == VT_BSTR && aName.bstrVal)
            aNames += aName.bstrVal;
        aNames += u'|';
    }
    return StringResult(pResult, aNames);
}

// The tag a change is made to; the result says wdOtherOpenSituation when there is none, and
// wdServiceError until the change is made.
CComPtr<IDispatch> KVROffice::tagToChange(const std::u16string& rName, VARIANT* pResult)
{
    LongResult(pResult, wdOtherOpenSituation);
    if (!m_xOfficeFrame)
        return {};
    CComPtr<IDispatch> xBookmark = FindBookmark(m_xServiceManager, rName);
    if (xBookmark)
        LongResult(pResult, wdServiceError);
    return xBookmark;
}

HRESULT KVROffice::delTag(const std::u16string& rName, VARIANT* pResult)
{
    CComPtr<IDispatch> xBookmark = tagToChange(rName, pResult);
    if (!xBookmark)
        return S_OK;
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xAnchor;
    CComVariant aBookmark(xBookmark.p());
    if (FAILED(currentComponent(m_xServiceManager, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getText", nullptr, 0, &xText)) ||
        FAILED(InvokeMethodGetDispatch(xBookmark, u"getAnchor", nullptr, 0, &xAnchor)) ||
        FAILED(InvokeMethodByName(xText, u"removeTextContent", &aBookmark, 1, nullptr)))
        return S_OK;
    return LongResult(pResult, wdSuccess);
}

HRESULT KVROffice::setTagText(const std::u16string& rName, const std::u16string& rContent,
                              VARIANT* pResult)
{
    CComPtr<IDispatch> xBookmark = tagToChange(rName, pResult);
    if (!xBookmark)
        return S_OK;
    CComPtr<IDispatch> xAnchor;
    CComVariant aContent(rContent.c_str());
    if (FAILED(InvokeMethodGetDispatch(xBookmark, u"getAnchor", nullptr, 0, &xAnchor)) ||
        FAILED(InvokeMethodByName(xAnchor, u"setString", &aContent, 1, nullptr)))
        return S_OK;
    return LongResult(pResult, wdSuccess);
}

// The range the tag covers; empty without a frame, the tag or its range.
CComPtr<IDispatch> KVROffice::tagAnchor(const std::u16string& rName)
{
    CComPtr<IDispatch> xBookmark =
        m_xOfficeFrame ? FindBookmark(m_xServiceManager, rName) : CComPtr<IDispatch>();
    CComPtr<IDispatch> xAnchor;
    if (!xBookmark ||
        FAILED(InvokeMethodGetDispatch(xBookmark, u"getAnchor", nullptr, 0, &xAnchor)))
        return {};
    return xAnchor;
}

// The tag's text without its line ends; its characters are kept as they are.
HRESULT KVROffice::getTagText(const std::u16string& rName, VARIANT* pResult)
{
    StringResult(pResult, u"");
    CComPtr<IDispatch> xAnchor = tagAnchor(rName);
    CComVariant aText;
    if (!xAnchor || FAILED(InvokeMethodByName(xAnchor, u"getString", nullptr, 0, &aText)) ||
        aText.vt != VT_BSTR || !aText.bstrVal)
        return S_OK;
    std::u16string aOut;
    for (UINT i = 0; i < SysStringLen(aText.bstrVal); ++i)
        if (aText.bstrVal[i] != u'\r' && aText.bstrVal[i] != u'\n')
            aOut += aText.bstrVal[i];
    return StringResult(pResult, aOut);
}

// The face name goes to the Western font: none of the office's faces (DejaVu, Liberation, STIX)
// has a Chinese character set.
HRESULT KVROffice::setTagStyle(const std::u16string& rName, const std::u16string& rStyle)
{
    CComPtr<IDispatch> xAnchor = tagAnchor(rName);
    TagStyle aStyle;
    if (!xAnchor || !parseTagStyle(rStyle, &aStyle))
        return S_OK;
    SetCharWeight(xAnchor, aStyle.bBold);
    SetCharPosture(xAnchor, aStyle.bItalic);
    SetCharHeight(xAnchor, static_cast<FLOAT>(aStyle.nSize));
    // The colour's digits are read here: this office's text takes a colour as a number only.
    PutPropertyByName(xAnchor, u"CharColor", CComVariant(ReadNumberLikeAtoi(aStyle.aColor)));
    PutPropertyByName(xAnchor, u"CharFontName", CComVariant(aStyle.aFace.c_str()));
    return S_OK;
}
} // namespace kvroffice
