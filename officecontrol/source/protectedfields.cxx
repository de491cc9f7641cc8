// Protected fields: named stretches of text between two marker annotations, "MR4V-START-" and
// "MR4V-END-" with the field's name. Fields are made at the view cursor, their text written
// (with the bold, size and font markup), read, measured, listed and removed, all through the
// office's text calls by name.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kvroffice
{
// Shared by the field members only (a namespace of their own: the sources are compiled in
// batches).
namespace fieldcalls
{
constexpr std::u16string_view START_MARK = FIELD_START_MARK;
constexpr std::u16string_view END_MARK = FIELD_END_MARK;

// The markup's two kinds: "<*" code text "*>" sets a size, "{*" code text "*}" a font.
enum MarkKind
{
    SIZE_MARKS = 0,
    FONT_MARKS = 1
};

struct MarkPair
{
    std::u16string_view aOpen;
    std::u16string_view aClose;
};

constexpr MarkPair MARKS[] = {{u"<*", u"*>"}, {u"{*", u"*}"}};

// The sizes and fonts the code after an opening mark selects; the last row for any code but
// the digits 1 to 9.
constexpr FLOAT MARK_SIZES[] = {26.f, 22.f, 16.f, 15.f, 14.f, 12.f, 10.5f, 9.f, 7.5f, 42.f};
constexpr const char16_t* MARK_FONTS[] = {
    u"楷体GB_2312", u"黑体",     u"幼圆",        u"宋体-方正超大字符集", u"华文中宋",
    u"隶书",        u"华文彩云", u"仿宋_GB2312", u"方正小标宋简体",      u"宋体"};

std::size_t markRow(std::u16string_view aText, std::size_t nCode)
{
    if (nCode >= aText.size() || aText[nCode] < u'1' || aText[nCode] > u'9')
        return 9;
    return std::size_t(aText[nCode] - u'1');
}

std::u16string textOf(const CComVariant& rValue)
{
    return rValue.vt == VT_BSTR && rValue.bstrVal ? std::u16string(rValue.bstrVal)
                                                  : std::u16string();
}

// Cursor calls with the office's conventions: flags as 16-bit -1 or 0, counts as 32 bits.
HRESULT moveRight(IDispatch* pCursor, LPCOLESTR pMove, std::size_t nCount, bool bExpand)
{
    CComVariant aArgs[2] = {CComVariant(SHORT(bExpand ? -1 : 0)), CComVariant(LONG(nCount))};
    return InvokeMethodByName(pCursor, pMove, aArgs, 2, nullptr);
}

HRESULT gotoRange(IDispatch* pCursor, IDispatch* pRange, bool bExpand)
{
    CComVariant aArgs[2] = {CComVariant(SHORT(bExpand ? -1 : 0)), CComVariant(pRange)};
    return InvokeMethodByName(pCursor, u"gotoRange", aArgs, 2, nullptr);
}

HRESULT setString(IDispatch* pRange, const std::u16string& rText)
{
    CComVariant aText(rText.c_str());
    return InvokeMethodByName(pRange, u"setString", &aText, 1, nullptr);
}

HRESULT collapse(IDispatch* pRange, bool bToStart)
{
    return InvokeMethodByName(pRange, bToStart ? u"collapseToStart" : u"collapseToEnd", nullptr, 0,
                              nullptr);
}

// The part of the field's markup one pass formats: from each opening mark (and its code) to
// the next closing one, or to the end. Positions in the text the cursor walks are those of the
// visible text, which has every mark removed.
template <class Format>
HRESULT formatMarked(IDispatch* pCursor, std::u16string_view aText, std::u16string_view aOpen,
                     std::u16string_view aClose, std::size_t nCodeLength, Format&& format)
{
    for (std::size_t nFrom = 0; nFrom < aText.size();)
    {
        const std::size_t nOpen = aText.find(aOpen, nFrom);
        if (nOpen == std::u16string_view::npos)
            return S_OK;
        const std::size_t nClose = aText.find(aClose, nFrom);
        if (nClose != std::u16string_view::npos && nClose < nOpen)
            return S_OK;
        const std::size_t nPartStart = std::min(nOpen + aOpen.size() + nCodeLength, aText.size());
        const std::size_t nPartEnd = nClose == std::u16string_view::npos ? aText.size() : nClose;
        moveRight(pCursor, u"goRight", nOpen - nFrom, false);
        HRESULT hr =
            moveRight(pCursor, u"goRight", nPartEnd > nPartStart ? nPartEnd - nPartStart : 0, true);
        if (FAILED(hr))
            return hr;
        format(pCursor, aText, nOpen + aOpen.size());
        if (FAILED(hr = collapse(pCursor, false)) || nClose == std::u16string_view::npos)
            return hr;
        nFrom = nClose + aClose.size();
    }
    return S_OK;
}
} // namespace fieldcalls

using namespace fieldcalls;

// ---- the markup --------------------------------------------------------------------------

std::u16string RemoveSquareBrackets(const std::u16string& rText)
{
    if (rText.find(u'[') == std::u16string::npos)
        return rText;
    std::u16string aOut;
    for (char16_t c : rText)
        if (c != u'[' && c != u']')
            aOut += c;
    return aOut;
}

std::u16string RemoveFieldMarks(const std::u16string& rText, LONG nKind)
{
    const MarkPair& r = MARKS[nKind == FONT_MARKS ? FONT_MARKS : SIZE_MARKS];
    if (rText.find(r.aOpen) == std::u16string::npos)
        return rText;
    std::u16string aOut;
    std::size_t nFrom = 0;
    while (nFrom < rText.size())
    {
        const std::size_t nOpen = rText.find(r.aOpen, nFrom);
        const std::size_t nClose = rText.find(r.aClose, nFrom);
        const std::size_t nNext = std::min(nOpen, nClose);
        if (nNext == std::u16string::npos)
            break;
        aOut.append(rText, nFrom, nNext - nFrom);
        // An opening mark goes with the code after it.
        nFrom = nNext + (nNext == nOpen ? r.aOpen.size() + 1 : r.aClose.size());
    }
    if (nFrom < rText.size())
        aOut.append(rText, nFrom, std::u16string::npos);
    return aOut;
}

HRESULT SetCharFontName(IDispatch* pRange, const std::u16string& rFont)
{
    if (!pRange)
        return S_OK;
    PutPropertyByName(pRange, u"CharFontName", CComVariant(rFont.c_str()));
    return PutPropertyByName(pRange, u"CharFontNameAsian", CComVariant(rFont.c_str()));
}

HRESULT BoldBracketedText(IDispatch* pCursor, const std::u16string& rText)
{
    return formatMarked(pCursor, rText, u"[", u"]", 0,
                        [](IDispatch* p, std::u16string_view, std::size_t)
                        { SetCharWeight(p, true); });
}

HRESULT FormatMarkedText(IDispatch* pCursor, const std::u16string& rText, LONG nKind)
{
    const MarkPair& r = MARKS[nKind == FONT_MARKS ? FONT_MARKS : SIZE_MARKS];
    return formatMarked(pCursor, rText, r.aOpen, r.aClose, 1,
                        [nKind](IDispatch* p, std::u16string_view aText, std::size_t nCode)
                        {
                            const std::size_t nRow = markRow(aText, nCode);
                            if (nKind == FONT_MARKS)
                                SetCharFontName(p, MARK_FONTS[nRow]);
                            else
                                SetCharHeight(p, MARK_SIZES[nRow]);
                        });
}

CComPtr<IDispatch> CreateCursorBetween(IDispatch* pStart, IDispatch* pEnd)
{
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xCursor;
    CComVariant aStart(pStart);
    if (FAILED(InvokeMethodGetDispatch(pStart, u"getText", nullptr, 0, &xText)) ||
        FAILED(InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xCursor)) ||
        FAILED(gotoRange(xCursor, pEnd, true)))
        return {};
    return xCursor;
}

// ---- markers -----------------------------------------------------------------------------

// Calls rVisit with each annotation of the frame's document and its content, in the order the
// office lists its text fields, while it answers true; the status of the first failing call.
HRESULT KVROffice::VisitAnnotations(
    const std::function<bool(IDispatch* pField, const CComVariant& rContent)>& rVisit)
{
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xEnumeration;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr) || FAILED(hr = TextFieldsEnumeration(xModel, &xEnumeration)))
        return hr;
    bool bMore = false;
    while (SUCCEEDED(hr = HasMoreElements(xEnumeration, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xField;
        bool bAnnotation = false;
        if (FAILED(
                hr = InvokeMethodGetDispatch(xEnumeration, u"nextElement", nullptr, 0, &xField)) ||
            FAILED(hr = SupportsService(xField, ANNOTATION_SERVICE, &bAnnotation)))
            return hr;
        if (bAnnotation && !rVisit(xField, GetPropertyAsVariant(xField, u"Content")))
            return S_OK;
    }
    return hr;
}

void KVROffice::FindAnnotationsInMarks()
{
    if (!m_xOfficeFrame)
        return;
    m_aAnnotationMap.clear();
    VisitAnnotations(
        [&](IDispatch* pField, const CComVariant& rContent)
        {
            m_aAnnotationMap.emplace(textOf(rContent), pField); // the first of a content keeps it
            return true;
        });
}

CComPtr<IDispatch> KVROffice::MarkerOf(std::u16string_view aMark, const std::u16string& rName) const
{
    auto it = m_aAnnotationMap.find(std::u16string(aMark) + rName);
    return it == m_aAnnotationMap.end() ? CComPtr<IDispatch>() : it->second;
}

namespace fieldcalls
{
// A cursor over the text between two markers (bWithMarkers: over both of them too); empty
// without either or when a call fails.
CComPtr<IDispatch> rangeBetweenMarkers(IDispatch* pStartMarker, IDispatch* pEndMarker,
                                       bool bWithMarkers)
{
    if (!pStartMarker || !pEndMarker)
        return {};
    CComPtr<IDispatch> xStartAnchor;
    CComPtr<IDispatch> xEndAnchor;
    CComPtr<IDispatch> xStart;
    CComPtr<IDispatch> xEnd;
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xCursor;
    if (FAILED(InvokeMethodGetDispatch(pStartMarker, u"getAnchor", nullptr, 0, &xStartAnchor)) ||
        FAILED(InvokeMethodGetDispatch(xStartAnchor, u"getStart", nullptr, 0, &xStart)) ||
        FAILED(InvokeMethodGetDispatch(pEndMarker, u"getAnchor", nullptr, 0, &xEndAnchor)) ||
        FAILED(InvokeMethodGetDispatch(xEndAnchor, u"getEnd", nullptr, 0, &xEnd)) ||
        FAILED(InvokeMethodGetDispatch(xStart, u"getText", nullptr, 0, &xText)))
        return {};
    CComVariant aStart(xStart.p());
    if (FAILED(InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xCursor)) ||
        (!bWithMarkers && FAILED(moveRight(xCursor, u"goRight", 1, false))) ||
        FAILED(gotoRange(xCursor, xEnd, true)) ||
        (!bWithMarkers && FAILED(moveRight(xCursor, u"goLeft", 1, true))))
        return {};
    return xCursor;
}
} // namespace fieldcalls

// A cursor over the field's text (with its markers: over both of them too), the map rebuilt;
// empty when a marker is missing or a call fails.
CComPtr<IDispatch> KVROffice::FindMarkRange(const std::u16string& rName, bool bWithMarkers)
{
    FindAnnotationsInMarks();
    return rangeBetweenMarkers(MarkerOf(START_MARK, rName), MarkerOf(END_MARK, rName),
                               bWithMarkers);
}

// The field found by walking the document's text fields, the last of each marker's content
// counting; a cursor from the start marker through the end marker.
CComPtr<IDispatch> KVROffice::FindFieldRange(const std::u16string& rName)
{
    if (!m_xOfficeFrame)
        return {};
    const std::u16string aStartKey = std::u16string(START_MARK) + rName;
    const std::u16string aEndKey = std::u16string(END_MARK) + rName;
    CComPtr<IDispatch> xStartMarker;
    CComPtr<IDispatch> xEndMarker;
    if (FAILED(VisitAnnotations(
            [&](IDispatch* pField, const CComVariant& rContent)
            {
                if (rContent.vt == VT_BSTR && textOf(rContent) == aStartKey)
                    xStartMarker = pField;
                else if (rContent.vt == VT_BSTR && textOf(rContent) == aEndKey)
                    xEndMarker = pField;
                return !xStartMarker || !xEndMarker;
            })))
        return {};
    CComPtr<IDispatch> xStartAnchor;
    CComPtr<IDispatch> xEndAnchor;
    if (FAILED(InvokeMethodGetDispatch(xStartMarker, u"getAnchor", nullptr, 0, &xStartAnchor)) ||
        FAILED(InvokeMethodGetDispatch(xEndMarker, u"getAnchor", nullptr, 0, &xEndAnchor)))
        return {};
    return CreateCursorBetween(xStartAnchor, xEndAnchor);
}

// ---- the members -------------------------------------------------------------------------

HRESULT KVROffice::insertOaField(const std::u16string& rName, VARIANT* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCursor;
    CComPtr<IDispatch> xText;
    if (FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getViewCursor", nullptr, 0, &xCursor)) ||
        FAILED(InvokeMethodGetDispatch(xCursor, u"getText", nullptr, 0, &xText)))
        return S_OK;
    CComPtr<IDispatch> xMarkers[2];
    const std::u16string aContents[2] = {std::u16string(START_MARK) + rName,
                                         std::u16string(END_MARK) + rName};
    for (int i = 0; i < 2; ++i)
    {
        CComVariant aService(ANNOTATION_SERVICE);
        if (FAILED(
                InvokeMethodGetDispatch(xModel, u"createInstance", &aService, 1, &xMarkers[i])) ||
            !xMarkers[i])
            return S_OK;
        PutPropertyByName(xMarkers[i], u"Content", CComVariant(aContents[i].c_str()));
    }
    for (int i = 0; i < 2; ++i)
    {
        CComVariant aArgs[3] = {CComVariant(true), CComVariant(xMarkers[i].p()),
                                CComVariant(xCursor.p())};
        HRESULT hr = InvokeMethodByName(xText, u"insertTextContent", aArgs, 3, nullptr);
        if (FAILED(hr))
            return i == 0 ? S_OK : hr;
    }
    return LongResult(pResult, wdSuccess);
}

// The three formatting passes over the visible text that starts at the cursor's place, each
// with the text that keeps its own marks. A pass without a cursor ends them, successfully when
// bMissingEnds, else with the failure of collapsing nothing.
HRESULT KVROffice::formatFieldMarkup(const std::u16string& rText,
                                     const std::function<CComPtr<IDispatch>()>& rCursorAtStart,
                                     bool bMissingEnds)
{
    const std::u16string aPasses[3] = {
        RemoveFieldMarks(RemoveFieldMarks(rText, SIZE_MARKS), FONT_MARKS),
        RemoveFieldMarks(RemoveSquareBrackets(rText), FONT_MARKS),
        RemoveFieldMarks(RemoveSquareBrackets(rText), SIZE_MARKS)};
    for (int i = 0; i < 3; ++i)
    {
        CComPtr<IDispatch> xCursor = rCursorAtStart();
        if (!xCursor && bMissingEnds)
            return S_OK;
        HRESULT hr = collapse(xCursor, true);
        if (FAILED(hr))
            return hr;
        if (i == 0)
            BoldBracketedText(xCursor, aPasses[i]);
        else
            FormatMarkedText(xCursor, aPasses[i], i == 1 ? SIZE_MARKS : FONT_MARKS);
    }
    return S_OK;
}

namespace fieldcalls
{
std::u16string visibleText(const std::u16string& rText)
{
    return RemoveFieldMarks(RemoveFieldMarks(RemoveSquareBrackets(rText), FONT_MARKS), SIZE_MARKS);
}
} // namespace fieldcalls

HRESULT KVROffice::setFieldContent(const std::u16string& rName, const std::u16string& rContent,
                                   LONG nFlag)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    const std::u16string aText = ConvertCrLfToCr(rContent);
    CComPtr<IDispatch> xRange = FindMarkRange(rName, false);
    if (nFlag == 0)
    {
        setString(xRange, aText);
        return S_OK;
    }
    setString(xRange, visibleText(aText));
    // The first pass uses the range the text was written to; the others find the field again.
    bool bFirst = true;
    return formatFieldMarkup(
        aText,
        [&]() -> CComPtr<IDispatch>
        { return std::exchange(bFirst, false) ? xRange : FindMarkRange(rName, false); },
        false);
}

HRESULT KVROffice::setSuffixFieldContent(const std::u16string& rName,
                                         const std::u16string& rContent, LONG nFlag)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    const std::u16string aText = ConvertCrLfToCr(rContent);
    CComPtr<IDispatch> xRange = FindMarkRange(rName, false);
    CComPtr<IDispatch> xStart;
    HRESULT hr = InvokeMethodGetDispatch(xRange, u"getEnd", nullptr, 0, &xStart);
    if (FAILED(hr))
        return hr;
    gotoRange(xRange, xStart, false);
    if (nFlag == 0)
    {
        setString(xRange, aText);
        return S_OK;
    }
    setString(xRange, visibleText(aText));
    CComPtr<IDispatch> xEnd;
    if (FAILED(hr = InvokeMethodGetDispatch(xRange, u"getEnd", nullptr, 0, &xEnd)))
        return hr;
    // Only the text added is formatted.
    return formatFieldMarkup(
        aText, [&] { return CreateCursorBetween(xStart, xEnd); }, true);
}

HRESULT KVROffice::getFieldContent(const std::u16string& rName, VARIANT* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComVariant aText;
    HRESULT hr = InvokeMethodByName(FindMarkRange(rName, false), u"getString", nullptr, 0, &aText);
    if (FAILED(hr))
        return hr;
    if (aText.vt == VT_BSTR && pResult)
    {
        VariantClear(pResult);
        VariantCopy(pResult, &aText);
    }
    return S_OK;
}

HRESULT KVROffice::setOaFieldContent(const std::u16string& rName, const std::u16string& rContent,
                                     VARIANT* pResult)
{
    if (!m_xOfficeFrame)
        return S_OK;
    if (FAILED(setString(FindMarkRange(rName, false), rContent)))
        return S_OK; // a missing field leaves the result as the caller had it
    return LongResult(pResult, wdSuccess);
}

// The text from the start marker to the end marker, the end marker left out.
HRESULT KVROffice::getOaFieldContent(const std::u16string& rName, VARIANT* pResult)
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xRange = FindFieldRange(rName);
    HRESULT hr = moveRight(xRange, u"goLeft", 1, true);
    if (FAILED(hr))
        return hr;
    CComVariant aText;
    if (FAILED(InvokeMethodByName(xRange, u"getString", nullptr, 0, &aText)) ||
        aText.vt != VT_BSTR || !pResult)
        return S_OK;
    VariantClear(pResult);
    VariantCopy(pResult, &aText);
    return S_OK;
}

// The field's text, then its markers, go; the result stays 4 (wdServiceError) until they have.
HRESULT KVROffice::delOaField(const std::u16string& rName, VARIANT* pResult)
{
    LongResult(pResult, wdServiceError);
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    FindAnnotationsInMarks();
    const CComPtr<IDispatch> xStartMarker = MarkerOf(START_MARK, rName);
    const CComPtr<IDispatch> xEndMarker = MarkerOf(END_MARK, rName);
    if (!xStartMarker || !xEndMarker)
        return S_OK;
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xText;
    if (FAILED(CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop)) ||
        FAILED(InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getText", nullptr, 0, &xText)) ||
        FAILED(setString(rangeBetweenMarkers(xStartMarker, xEndMarker, false), u"")) ||
        FAILED(DispatchCommandWithArgs(u".orv:Delete", u"", CComVariant(false))))
        return S_OK;
    for (IDispatch* pMarker : {xStartMarker.p(), xEndMarker.p()})
    {
        CComVariant aMarker(pMarker);
        if (FAILED(InvokeMethodByName(xText, u"removeTextContent", &aMarker, 1, nullptr)))
            return S_OK;
    }
    return LongResult(pResult, wdSuccess);
}

// Every field's name followed by "|", in the order the office lists its text fields; "Error"
// when a call fails.
HRESULT KVROffice::getAllOaFieldName(VARIANT* pResult)
{
    std::u16string aNames;
    auto answer = [&](const std::u16string& rText) { return StringResult(pResult, rText); };
    if (!m_xOfficeFrame || !m_xServiceManager)
        return answer(u"");
    const HRESULT hr = VisitAnnotations(
        [&](IDispatch*, const CComVariant& rContent)
        {
            // The name is what follows the start mark's eleven characters, whatever the
            // eleventh is.
            const std::u16string aText = textOf(rContent);
            if (rContent.vt == VT_BSTR && aText.starts_with(START_MARK.substr(0, 10)))
                aNames +=
                    (aText.size() > START_MARK.size() ? aText.substr(START_MARK.size()) : u"") +
                    u"|";
            return true;
        });
    return answer(FAILED(hr) ? u"Error" : aNames);
}

// The field with its markers selected in the view and its text hidden or shown; -1 when a call
// fails.
LONG KVROffice::SetFieldHidden(const std::u16string& rName, bool bHidden)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xCursor;
    if (!m_xOfficeFrame ||
        FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getViewCursor", nullptr, 0, &xCursor)))
        return -1;
    CComPtr<IDispatch> xRange = FindFieldRange(rName);
    if (!xRange || FAILED(gotoRange(xCursor, xRange, false)) ||
        FAILED(PutPropertyByName(xCursor, u"CharHidden", CComVariant(LONG(bHidden ? 1 : 0)))))
        return -1;
    return 0;
}

// An East Asian face (its name holds Chinese, Japanese or Korean characters) is the Asian font
// of the field and its markers, any other the Western one.
HRESULT KVROffice::setOaFieldStyle(const std::u16string& rName, const std::u16string& rFace)
{
    if (!m_xOfficeFrame)
        return S_OK;
    const bool bEastAsian =
        std::any_of(rFace.begin(), rFace.end(),
                    [](char16_t c)
                    {
                        return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
                               (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
                    });
    PutPropertyByName(FindMarkRange(rName, true),
                      bEastAsian ? u"CharFontNameAsian" : u"CharFontName",
                      CComVariant(rFace.c_str()));
    return S_OK;
}

// ---- the selection's field ----------------------------------------------------------------

HRESULT ContainsText(const std::u16string& rText, const std::u16string& rPattern)
{
    return rText.find(rPattern) != std::u16string::npos ? S_OK : E_FAIL;
}

HRESULT TextAfterPattern(const std::u16string& rText, const std::u16string& rPattern,
                         std::u16string* pAfter)
{
    const std::size_t n = rText.find(rPattern);
    if (n == std::u16string::npos)
        return E_FAIL;
    *pAfter = rText.substr(n + rPattern.size());
    return S_OK;
}

namespace fieldcalls
{
// A region comparison of the text: 1, 0 or -1.
HRESULT compare(IDispatch* pText, LPCOLESTR pWhich, IDispatch* pFirst, IDispatch* pSecond,
                SHORT* pAnswer)
{
    CComVariant aArgs[2] = {CComVariant(pSecond), CComVariant(pFirst)};
    CComVariant aAnswer;
    HRESULT hr = InvokeMethodByName(pText, pWhich, aArgs, 2, &aAnswer);
    if (SUCCEEDED(hr) && FAILED(hr = aAnswer.ChangeType(VT_I2)))
        return hr;
    *pAnswer = aAnswer.iVal;
    return hr;
}

// Calls rVisit with the field of each text field portion of a paragraph's portions; the status
// of the first failing call.
HRESULT visitPortionFields(IDispatch* pPortions, const std::function<HRESULT(IDispatch*)>& rVisit)
{
    bool bMore = false;
    HRESULT hr = S_OK;
    while (SUCCEEDED(hr = HasMoreElements(pPortions, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xPortion;
        if (FAILED(hr = InvokeMethodGetDispatch(pPortions, u"nextElement", nullptr, 0, &xPortion)))
            return hr;
        if (textOf(GetPropertyAsVariant(xPortion, u"TextPortionType")) != u"TextField")
            continue;
        const CComVariant aField = GetPropertyAsVariant(xPortion, u"TextField");
        if (aField.vt == VT_DISPATCH && aField.pdispVal && FAILED(hr = rVisit(aField.pdispVal)))
            return hr;
    }
    return hr;
}
} // namespace fieldcalls

// The outermost field still open where the selection is: walking the selection's text
// paragraph by paragraph (what cannot be walked, a table, passed over), a start marker that
// does not start after the selection opens its field, an end marker that ends before the
// selection ends closes it.
HRESULT KVROffice::get_selectField(VARIANT* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xParagraphs;
    if (FAILED(InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText)))
        return S_OK;
    HRESULT hr = InvokeMethodGetDispatch(xText, u"createEnumeration", nullptr, 0, &xParagraphs);
    if (FAILED(hr))
        return hr;
    std::vector<std::u16string> aOpen;
    bool bMore = false;
    while (SUCCEEDED(hr = HasMoreElements(xParagraphs, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xParagraph;
        CComPtr<IDispatch> xPortions;
        if (FAILED(
                hr = InvokeMethodGetDispatch(xParagraphs, u"nextElement", nullptr, 0, &xParagraph)))
            return hr;
        if (FAILED(
                InvokeMethodGetDispatch(xParagraph, u"createEnumeration", nullptr, 0, &xPortions)))
            continue;
        hr = visitPortionFields(
            xPortions,
            [&](IDispatch* pField)
            {
                CComPtr<IDispatch> xAnchor;
                HRESULT hrField =
                    InvokeMethodGetDispatch(pField, u"getAnchor", nullptr, 0, &xAnchor);
                const std::u16string aContent = textOf(GetPropertyAsVariant(pField, u"Content"));
                std::u16string aName;
                SHORT nOrder = 0;
                if (FAILED(hrField))
                    return hrField;
                if (SUCCEEDED(TextAfterPattern(aContent, std::u16string(START_MARK), &aName)))
                {
                    hrField = compare(xText, u"compareRegionStarts", xRange, xAnchor, &nOrder);
                    if (SUCCEEDED(hrField) && nOrder != 1)
                        aOpen.push_back(aName);
                }
                else if (SUCCEEDED(TextAfterPattern(aContent, std::u16string(END_MARK), &aName)))
                {
                    hrField = compare(xText, u"compareRegionEnds", xAnchor, xRange, &nOrder);
                    if (SUCCEEDED(hrField) && nOrder == 1)
                        std::erase(aOpen, aName);
                }
                return hrField;
            });
        if (FAILED(hr))
            return hr;
    }
    if (FAILED(hr))
        return hr;
    return StringResult(pResult, aOpen.empty() ? std::u16string() : aOpen.front());
}

// The anchor of the first annotation whose content is the start marker of the field.
CComPtr<IDispatch> KVROffice::FindStartMarkerAnchor(const std::u16string& rName)
{
    const std::u16string aKey = std::u16string(START_MARK) + rName;
    CComPtr<IDispatch> xAnchor;
    if (!m_xOfficeFrame)
        return {};
    VisitAnnotations(
        [&](IDispatch* pField, const CComVariant& rContent)
        {
            if (rContent.vt != VT_BSTR || textOf(rContent) != aKey)
                return true;
            InvokeMethodGetDispatch(pField, u"getAnchor", nullptr, 0, &xAnchor);
            return false;
        });
    return xAnchor;
}

// How many characters from the enclosing field's start marker the selection starts, at least 1.
HRESULT KVROffice::get_selectStart(LONG* pStart)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_FALSE; // nothing written
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    HRESULT hr = InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText);
    if (FAILED(hr))
        return hr;
    CComVariant aName;
    if (FAILED(hr = get_selectField(&aName)))
        return hr;
    CComPtr<IDispatch> xAnchor = FindStartMarkerAnchor(textOf(aName));
    CComPtr<IDispatch> xAnchorText;
    CComPtr<IDispatch> xCursor;
    if (!xAnchor)
        return E_FAIL;
    if (FAILED(hr = InvokeMethodGetDispatch(xAnchor, u"getText", nullptr, 0, &xAnchorText)) ||
        FAILED(
            hr = InvokeMethodGetDispatch(xAnchorText, u"createTextCursor", nullptr, 0, &xCursor)) ||
        FAILED(hr = gotoRange(xCursor, xAnchor, false)))
        return hr;
    LONG nCount = 0;
    SHORT nOrder = 1;
    // A text's positions are bounded: the walk ends at its end, where it stops moving.
    while (nOrder == 1)
    {
        ++nCount;
        CComPtr<IDispatch> xStart;
        CComVariant aMoved;
        CComVariant aArgs[2] = {CComVariant(SHORT(0)), CComVariant(LONG(1))};
        if (FAILED(hr = InvokeMethodByName(xCursor, u"goRight", aArgs, 2, &aMoved)) ||
            FAILED(hr = InvokeMethodGetDispatch(xCursor, u"getStart", nullptr, 0, &xStart)) ||
            FAILED(hr = compare(xText, u"compareRegionStarts", xStart, xRange, &nOrder)))
            return hr;
        if (aMoved.vt == VT_BOOL && aMoved.boolVal == VARIANT_FALSE)
            break;
    }
    *pStart = nCount;
    return S_OK;
}

// selectStart plus the selected text's length, less one.
HRESULT KVROffice::get_selectEnd(LONG* pEnd)
{
    if (!m_xOfficeFrame)
        return S_FALSE;
    LONG nStart = 0;
    HRESULT hr = get_selectStart(&nStart);
    if (hr != S_OK) // no start to add to: nothing written
        return FAILED(hr) ? hr : S_FALSE;
    CComVariant aText;
    InvokeMethodByName(GetSelectedTextRange(), u"getString", nullptr, 0, &aText);
    const LONG nLength = aText.vt == VT_BSTR ? LONG(SysStringLen(aText.bstrVal)) : 0;
    *pEnd = nStart + nLength - 1;
    return S_OK;
}

// The markers in the cell of the table take the cell's name as their field's: each marker met
// is renamed in the document and in the marker map, paragraph by paragraph, until a start and
// an end marker have been.
HRESULT KVROffice::RenameOaField(const std::u16string& rTable, const std::u16string& rCell)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, rTable);
    if (!xTable)
        return S_OK;
    CComPtr<IDispatch> xCell;
    CComPtr<IDispatch> xParagraphs;
    CComVariant aCellName(rCell.c_str());
    HRESULT hr = InvokeMethodGetDispatch(xTable, u"getCellByName", &aCellName, 1, &xCell);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xCell, u"createEnumeration", nullptr, 0, &xParagraphs)))
        return hr;
    bool bStartDone = false;
    bool bEndDone = false;
    bool bMore = false;
    while (!(bStartDone && bEndDone) && SUCCEEDED(hr = HasMoreElements(xParagraphs, &bMore)) &&
           bMore)
    {
        CComPtr<IDispatch> xParagraph;
        CComPtr<IDispatch> xPortions;
        if (FAILED(hr = InvokeMethodGetDispatch(xParagraphs, u"nextElement", nullptr, 0,
                                                &xParagraph)) ||
            FAILED(hr = InvokeMethodGetDispatch(xParagraph, u"createEnumeration", nullptr, 0,
                                                &xPortions)))
            return hr;
        hr = visitPortionFields(
            xPortions,
            [&](IDispatch* pField)
            {
                const std::u16string aContent = textOf(GetPropertyAsVariant(pField, u"Content"));
                const bool bStart = SUCCEEDED(ContainsText(aContent, std::u16string(START_MARK)));
                if (!bStart && FAILED(ContainsText(aContent, std::u16string(END_MARK))))
                    return S_OK;
                const std::u16string aNew = std::u16string(bStart ? START_MARK : END_MARK) + rCell;
                PutPropertyByName(pField, u"Content", CComVariant(aNew.c_str()));
                m_aAnnotationMap.erase(aContent);
                m_aAnnotationMap.emplace(aNew, pField);
                (bStart ? bStartDone : bEndDone) = true;
                return S_OK;
            });
        if (FAILED(hr))
            return hr;
    }
    return FAILED(hr) ? hr : S_OK;
}

namespace
{
// A paragraph break at the range, not absorbing it.
HRESULT insertParagraphBreak(IDispatch* pText, IDispatch* pRange)
{
    CComVariant aArgs[3] = {CComVariant(SHORT(0)), CComVariant(LONG(0)), CComVariant(pRange)};
    return InvokeMethodByName(pText, u"insertControlCharacter", aArgs, 3, nullptr);
}
} // namespace

// Contract: the region from the start marker of one field through the end marker of another is
// copied through the office's clipboard and pasted in a paragraph of its own below it (bDown)
// or above it; the fields of the copy are renumbered. 13 without either marker (names looked up
// lower-cased); a failing call ends it with its status, what was done staying done.
HRESULT KVROffice::DynamicOARange(const std::u16string& rStart, const std::u16string& rEnd,
                                  bool bDown, LONG* pResult)
{
    FindAnnotationsInMarks();
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComBSTR aStartName(rStart.c_str());
    CComBSTR aEndName(rEnd.c_str());
    aStartName.ToLower();
    aEndName.ToLower();
    const CComPtr<IDispatch> xStartMarker = MarkerOf(START_MARK, aStartName.str());
    const CComPtr<IDispatch> xEndMarker = MarkerOf(END_MARK, aEndName.str());
    if (!xStartMarker || !xEndMarker)
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComPtr<IDispatch> xStartAnchor, xEndAnchor, xRegionStart, xRegionEnd, xController;
    CComPtr<IDispatch> xText, xRegion, xViewCursor;
    CComVariant aRegionStart;
    HRESULT hr = S_OK;
    if (FAILED(
            hr = InvokeMethodGetDispatch(xStartMarker, u"getAnchor", nullptr, 0, &xStartAnchor)) ||
        FAILED(hr = InvokeMethodGetDispatch(xEndMarker, u"getAnchor", nullptr, 0, &xEndAnchor)) ||
        FAILED(hr =
                   InvokeMethodGetDispatch(xStartAnchor, u"getStart", nullptr, 0, &xRegionStart)) ||
        FAILED(hr = InvokeMethodGetDispatch(xEndAnchor, u"getEnd", nullptr, 0, &xRegionEnd)) ||
        FAILED(hr = InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0,
                                            &xController)) ||
        FAILED(hr = InvokeMethodGetDispatch(xRegionStart, u"getText", nullptr, 0, &xText)))
        return hr;
    aRegionStart = CComVariant(xRegionStart.p());
    CComVariant aRegion;
    if (FAILED(hr = InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aRegionStart, 1,
                                            &xRegion)) ||
        FAILED(hr = gotoRange(xRegion, xRegionEnd, true)))
        return hr;
    aRegion = CComVariant(xRegion.p());
    const CComVariant aNo(false);
    if (FAILED(hr = InvokeMethodByName(xController, u"select", &aRegion, 1, nullptr)) ||
        FAILED(hr = DispatchCommandWithArgs(u".orv:Copy", u"", aNo)) ||
        FAILED(
            hr = InvokeMethodGetDispatch(xController, u"getViewCursor", nullptr, 0, &xViewCursor)))
        return hr;
    hr = bDown ? pasteRegionBelow(xText, xRegion, xRegionEnd, xEndMarker, xViewCursor)
               : pasteRegionAbove(xText, xRegionStart, xStartMarker, xController, xViewCursor);
    if (FAILED(hr))
        return hr;
    *pResult = wdSuccess;
    return S_OK;
}

// A paragraph break after the end marker, the copy pasted behind it; the region then runs over
// the copy: from the paste's end back to the character after the break.
HRESULT KVROffice::pasteRegionBelow(IDispatch* pText, IDispatch* pRegion, IDispatch* pRegionEnd,
                                    IDispatch* pEndMarker, IDispatch* pViewCursor)
{
    const CComVariant aNo(false);
    CComPtr<IDispatch> xAnchor;
    CComPtr<IDispatch> xCursor;
    HRESULT hr = S_OK;
    if (FAILED(hr = collapse(pViewCursor, false)) ||
        FAILED(hr = insertParagraphBreak(pText, pRegionEnd)))
        return hr;
    DispatchCommandWithArgs(u".orv:ResetAttributes", u"", aNo);
    if (FAILED(hr = DispatchCommandWithArgs(u".orv:Paste", u"", aNo)) ||
        FAILED(hr = collapse(pRegion, false)) ||
        FAILED(hr = InvokeMethodGetDispatch(pEndMarker, u"getAnchor", nullptr, 0, &xAnchor)) ||
        FAILED(hr = InvokeMethodGetDispatch(pText, u"createTextCursor", nullptr, 0, &xCursor)) ||
        FAILED(hr = gotoRange(xCursor, xAnchor, false)) ||
        FAILED(hr = moveRight(xCursor, u"goRight", 2, false)) ||
        FAILED(hr = gotoRange(pRegion, xCursor, true)))
        return hr;
    CollectAnnotationsInMark(pRegion);
    return S_OK;
}

// A paragraph break before the start marker, a space in the new paragraph and the copy pasted
// behind it; the cursor then runs from the space to the character before the start marker's
// break.
HRESULT KVROffice::pasteRegionAbove(IDispatch* pText, IDispatch* pRegionStart,
                                    IDispatch* pStartMarker, IDispatch* pController,
                                    IDispatch* pViewCursor)
{
    const CComVariant aNo(false);
    CComPtr<IDispatch> xCursor;
    CComPtr<IDispatch> xEnd;
    CComPtr<IDispatch> xAnchor;
    HRESULT hr = S_OK;
    if (FAILED(hr = InvokeMethodGetDispatch(pText, u"createTextCursor", nullptr, 0, &xCursor)) ||
        FAILED(hr = collapse(pViewCursor, true)) ||
        FAILED(hr = insertParagraphBreak(pText, pRegionStart)) ||
        FAILED(hr = gotoRange(xCursor, pRegionStart, false)) ||
        FAILED(hr = moveRight(xCursor, u"goLeft", 1, false)))
        return hr;
    setString(xCursor, u" ");
    InvokeMethodGetDispatch(xCursor, u"getEnd", nullptr, 0, &xEnd);
    CComVariant aEnd(xEnd.p());
    if (FAILED(hr = InvokeMethodByName(pController, u"select", &aEnd, 1, nullptr)) ||
        FAILED(hr = DispatchCommandWithArgs(u".orv:Paste", u"", aNo)) ||
        FAILED(hr = InvokeMethodGetDispatch(pStartMarker, u"getAnchor", nullptr, 0, &xAnchor)) ||
        FAILED(hr = gotoRange(xCursor, xAnchor, true)) ||
        FAILED(hr = moveRight(xCursor, u"goLeft", 2, true)))
        return hr;
    CollectAnnotationsInMark(xCursor);
    return S_OK;
}

// Showing makes the field and its markers visible; hiding hides them and then shows the field's
// own text again, so that only the two marker characters stay hidden. Hiding reports 4 for every
// failure after the first step.
HRESULT KVROffice::setOAFieldTagVisible(const std::u16string& rName, bool bVisible, LONG* pResult)
{
    SetFieldHidden(rName, !bVisible);
    *pResult = bVisible ? wdSuccess : wdServiceError;
    if (bVisible || !m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    FindAnnotationsInMarks();
    const CComPtr<IDispatch> xStartMarker = MarkerOf(START_MARK, rName);
    const CComPtr<IDispatch> xEndMarker = MarkerOf(END_MARK, rName);
    if (!xStartMarker || !xEndMarker)
        return S_OK;
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xComponent;
    if (FAILED(CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop)) ||
        FAILED(InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0, &xComponent)))
        return S_OK;
    CComPtr<IDispatch> xText = rangeBetweenMarkers(xStartMarker, xEndMarker, false);
    if (!xText)
        return S_OK; // no text between the markers to show
    CComVariant aNo(false);
    InvokeMethodByName(xText, u"setVisible", &aNo, 1, nullptr);
    PutPropertyByName(xText, u"CharHidden", CComVariant(LONG(0)));
    *pResult = wdSuccess;
    return S_OK;
}

// Start markers only: every annotation whose text begins with the ten characters "MR4V-START".
HRESULT KVROffice::getAllOaFieldCount(LONG* pCount)
{
    *pCount = 0;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    VisitAnnotations(
        [&](IDispatch*, const CComVariant& rContent)
        {
            if (textOf(rContent).compare(0, 10, START_MARK.substr(0, 10)) == 0)
                ++*pCount;
            return true;
        });
    return S_OK;
}

// Two bytes for each character of the field's text.
HRESULT KVROffice::GetCellCount(const std::u16string& rName, VARIANT* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComVariant aText;
    HRESULT hr = InvokeMethodByName(FindMarkRange(rName, false), u"getString", nullptr, 0, &aText);
    if (FAILED(hr))
        return hr;
    if (aText.vt == VT_BSTR)
        LongResult(pResult, LONG(2 * SysStringLen(aText.bstrVal)));
    return S_OK;
}
} // namespace kvroffice
