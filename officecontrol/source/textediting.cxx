// The selection and its text, character and paragraph formatting, as a host edits a text
// document through the control: everything is asked of the office on each call.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
// The selection kinds whose text the members read and write, and those they format.
bool isTextKind(LONG n)
{
    return n == 6 || n == 5 || n == 2;
}

bool isFormattingKind(LONG n)
{
    return isTextKind(n) || n == 8;
}

// WdUnderLine to the office's underline value: the office's 4 has no counterpart.
SHORT officeUnderline(LONG n)
{
    return static_cast<SHORT>(n < 4 ? n : n + 1);
}

HRESULT putBoth(CComPtr<IDispatch> xRange, LPCOLESTR pWestern, LPCOLESTR pAsian,
                const CComVariant& rValue)
{
    PutPropertyByName(xRange, pWestern, rValue);
    return PutPropertyByName(xRange, pAsian, rValue);
}
} // namespace

HRESULT SetCharWeight(IDispatch* pRange, bool bBold)
{
    return pRange ? putBoth(pRange, u"CharWeight", u"CharWeightAsian",
                            CComVariant(FLOAT(bBold ? 150.f : 100.f)))
                  : S_OK;
}

HRESULT SetCharPosture(IDispatch* pRange, bool bItalic)
{
    return pRange ? putBoth(pRange, u"CharPosture", u"CharPostureAsian",
                            CComVariant(SHORT(bItalic ? 2 : 0)))
                  : S_OK;
}

HRESULT SetCharHeight(IDispatch* pRange, FLOAT fSize)
{
    return pRange ? putBoth(pRange, u"CharHeight", u"CharHeightAsian", CComVariant(fSize)) : S_OK;
}

CComPtr<IDispatch> KVROffice::GetSelectedTextRange()
{
    if (!m_xOfficeFrame)
        return {};
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCurrent;
    CComPtr<IDispatch> xSelection;
    if (FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0, &xCurrent)) ||
        FAILED(InvokeMethodGetDispatch(xCurrent, u"getSelection", nullptr, 0, &xSelection)) ||
        !xSelection)
        return {};
    CComVariant aCount;
    if (FAILED(InvokeMethodByName(xSelection, u"getCount", nullptr, 0, &aCount)))
        return xSelection;
    // With several ranges selected, the second one counts.
    CComVariant aIndex(LONG(SUCCEEDED(aCount.ChangeType(VT_I4)) && aCount.lVal > 1 ? 1 : 0));
    CComPtr<IDispatch> xRange;
    if (FAILED(InvokeMethodGetDispatch(xSelection, u"getByIndex", &aIndex, 1, &xRange)))
        return {};
    return xRange;
}

CComPtr<IDispatch> KVROffice::GetSelectionCursor()
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return {};
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xStart;
    CComPtr<IDispatch> xEnd;
    CComPtr<IDispatch> xCursor;
    if (!xRange || FAILED(InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText)) ||
        FAILED(InvokeMethodGetDispatch(xRange, u"getStart", nullptr, 0, &xStart)) ||
        FAILED(InvokeMethodGetDispatch(xRange, u"getEnd", nullptr, 0, &xEnd)))
        return {};
    CComVariant aStart(static_cast<IDispatch*>(xStart));
    if (FAILED(InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xCursor)) ||
        !xCursor)
        return {};
    CComVariant aArgs[2] = {CComVariant(true), CComVariant(static_cast<IDispatch*>(xEnd))};
    if (FAILED(InvokeMethodByName(xCursor, u"gotoRange", aArgs, 2, nullptr)))
        return {};
    return xCursor;
}

LONG KVROffice::DescribeSelectionAnchor()
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return 0;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    if (!xRange)
        return 0;
    auto probe = [&](LPCOLESTR pName, VARIANT* pResult = nullptr)
    {
        CComVariant aIgnored;
        return SUCCEEDED(
            InvokeMethodByName(xRange, pName, nullptr, 0, pResult ? pResult : &aIgnored));
    };
    if (probe(u"getStart"))
    {
        if (probe(u"getPosition"))
            return 8;
        CComVariant aString;
        if (probe(u"getString", &aString))
        {
            if (probe(u"getAnchor"))
                return 3;
            if (aString.vt == VT_BSTR)
                return SysStringLen(aString.bstrVal) ? 6 : 5;
        }
    }
    if (probe(u"getRangeName"))
        return 2;
    return probe(u"getAnchor") ? 4 : 0;
}

HRESULT KVROffice::get_Text(VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame || !isFormattingKind(DescribeSelectionAnchor()))
        return S_OK;
    CComVariant aText;
    HRESULT hr = InvokeMethodByName(GetSelectionCursor(), u"getString", nullptr, 0, &aText);
    if (FAILED(hr))
        return hr;
    return aText.vt == VT_BSTR ? ValueResult(pResult, aText) : S_OK;
}

HRESULT KVROffice::put_Text(const CComVariant& rText)
{
    if (!m_xServiceManager || !m_xOfficeFrame || !isTextKind(DescribeSelectionAnchor()))
        return S_OK;
    CComVariant aText(rText);
    HRESULT hr = InvokeMethodByName(GetSelectionCursor(), u"setString", &aText, 1, nullptr);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT KVROffice::get_selectText(VARIANT* pResult)
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComVariant aText;
    if (FAILED(InvokeMethodByName(GetSelectedTextRange(), u"getString", nullptr, 0, &aText)) ||
        aText.vt != VT_BSTR)
        aText = u"";
    return ValueResult(pResult, aText);
}

// At the document's start or end the text goes into the office's current document; at the
// selection (any other place) it replaces the selected text of the control's own document.
HRESULT KVROffice::setText(const std::u16string& rText, LONG nWhere)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComVariant aText(rText.c_str());
    HRESULT hr = S_OK;
    if (nWhere == 1 || nWhere == 2)
    {
        CComPtr<IDispatch> xDesktop;
        CComPtr<IDispatch> xDocument;
        CComPtr<IDispatch> xText;
        CComPtr<IDispatch> xCursor;
        CComVariant aNo(SHORT(0));
        if (FAILED(hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop",
                                            &xDesktop)) ||
            FAILED(hr = InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0,
                                                &xDocument)) ||
            FAILED(hr = InvokeMethodGetDispatch(xDocument, u"getText", nullptr, 0, &xText)) ||
            FAILED(hr =
                       InvokeMethodGetDispatch(xText, u"createTextCursor", nullptr, 0, &xCursor)) ||
            FAILED(hr = InvokeMethodByName(xCursor, nWhere == 1 ? u"gotoStart" : u"gotoEnd", &aNo,
                                           1, nullptr)))
            return hr;
        CComVariant aInsert[3] = {CComVariant(false), aText, CComVariant(xCursor.p())};
        return InvokeMethodByName(xText, u"insertString", aInsert, 3, nullptr);
    }
    if (!isTextKind(DescribeSelectionAnchor()))
        return S_OK;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xStart;
    CComPtr<IDispatch> xEnd;
    CComPtr<IDispatch> xCursor;
    if (FAILED(InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText)) ||
        FAILED(InvokeMethodGetDispatch(xRange, u"getStart", nullptr, 0, &xStart)) ||
        FAILED(InvokeMethodGetDispatch(xRange, u"getEnd", nullptr, 0, &xEnd)))
        return S_OK;
    CComVariant aStart(xStart.p());
    if (FAILED(InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xCursor)) ||
        !xCursor)
        return S_OK;
    CComVariant aTo[2] = {CComVariant(SHORT(-1)), CComVariant(xEnd.p())};
    if (FAILED(hr = InvokeMethodByName(xCursor, u"gotoRange", aTo, 2, nullptr)))
        return hr;
    return InvokeMethodByName(xCursor, u"setString", &aText, 1, nullptr);
}

// Contract: the character formatting members (UnderLine, Bold, Color, Name, Size, Italic,
// AsianName), get and put. Without a document, or with a selection of no formatting kind, they
// succeed and do nothing (a get writes no value). A get reads the selected range's property and
// maps it by its type (9999, 9999.0 or the empty string for a value of another type); a put
// writes it, to the Western and the Asian property where the office has both, and ignores the
// write's status.
HRESULT KVROffice::invokeCharacterMember(DISPID nDispId, bool bPut,
                                         const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame || !isFormattingKind(DescribeSelectionAnchor()))
        return S_OK;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    LONG n = 0;
    CComBSTR aName;
    HRESULT hr = S_OK;
    if (bPut && nDispId != member::Name && nDispId != member::AsianName &&
        nDispId != member::Size && FAILED(hr = rArgs.getLong(0, &n)))
        return hr;
    if (bPut && (nDispId == member::Name || nDispId == member::AsianName) &&
        FAILED(hr = rArgs.getBstr(0, &aName)))
        return hr;
    switch (nDispId)
    {
    case member::UnderLine:
    {
        if (bPut)
            return n < 0 || n > 17 ? S_OK
                                   : PutPropertyByName(xRange, u"CharUnderline",
                                                       CComVariant(officeUnderline(n)));
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharUnderline");
        if (aValue.vt != VT_I2)
            return ValueResult(pResult, CComVariant(LONG(9999)));
        const SHORT v = aValue.iVal;
        if (v < 0 || v == 4 || v > 18)
            return S_OK; // no counterpart: nothing written
        return ValueResult(pResult, CComVariant(LONG(v < 4 ? v : v - 1)));
    }
    case member::Bold:
    {
        if (bPut)
            return SetCharWeight(xRange, n != 0);
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharWeight");
        if (aValue.vt != VT_R4)
            return ValueResult(pResult, CComVariant(LONG(9999)));
        return ValueResult(pResult, CComVariant(LONG(aValue.fltVal == 150.f ? 1 : 0)));
    }
    case member::Color:
    {
        if (bPut)
            return PutPropertyByName(xRange, u"CharColor", CComVariant(n));
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharColor");
        return ValueResult(pResult, aValue.vt == VT_I4 ? aValue : CComVariant(LONG(9999)));
    }
    case member::Name:
    {
        if (bPut)
            return putBoth(xRange, u"CharFontName", u"CharFontNameAsian", CComVariant(aName.str()));
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharFontName");
        return ValueResult(pResult, aValue.vt == VT_BSTR ? aValue : CComVariant(u""));
    }
    case member::Size:
    {
        if (bPut)
        {
            const VARIANT* pValue = rArgs.at(0);
            CComVariant aSize;
            if (!pValue)
                return DISP_E_PARAMNOTFOUND;
            if (FAILED(hr = aSize.ChangeType(VT_R4, pValue)))
                return DISP_E_TYPEMISMATCH;
            return putBoth(xRange, u"CharHeight", u"CharHeightAsian", aSize);
        }
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharHeight");
        return ValueResult(pResult, aValue.vt == VT_R4 ? aValue : CComVariant(FLOAT(9999.f)));
    }
    case member::Italic:
    {
        if (bPut)
            return SetCharPosture(xRange, n != 0);
        CComVariant aValue = GetPropertyAsVariant(xRange, u"CharPosture");
        if (aValue.vt == VT_R4)
            return ValueResult(pResult, CComVariant(LONG(aValue.fltVal != 0.f)));
        if (aValue.vt == VT_I4)
            return ValueResult(pResult, CComVariant(LONG(aValue.lVal != 0)));
        return ValueResult(pResult, CComVariant(LONG(9999)));
    }
    default: // 0x4B AsianName
    {
        if (!bPut)
        {
            CComVariant aValue = GetPropertyAsVariant(xRange, u"CharFontNameAsian");
            return ValueResult(pResult, aValue.vt == VT_BSTR ? aValue : CComVariant(u""));
        }
        CComPtr<IDispatch> xCursor = GetSelectionCursor();
        LPOLESTR pProperty = const_cast<LPOLESTR>(u"CharFontNameAsian");
        DISPID nId = 0;
        if (!xCursor)
            return S_OK;
        if (FAILED(hr = xCursor->GetIDsOfNames(IID_NULL, &pProperty, 1, 0x0400, &nId)))
            return hr;
        return PutPropertyByName(xCursor, u"CharFontNameAsian", CComVariant(aName.str()));
    }
    }
}

// The paragraph members work on the selected range whatever its kind.
HRESULT KVROffice::invokeParagraphMember(DISPID nDispId, bool bPut,
                                         const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    LONG n = 0;
    HRESULT hr = S_OK;
    if (bPut && FAILED(hr = rArgs.getLong(0, &n)))
        return hr;
    switch (nDispId)
    {
    case member::FirstLineIndent:
    {
        if (bPut)
            return PutPropertyByName(xRange, u"ParaFirstLineIndent", CComVariant(n));
        CComVariant aValue = GetPropertyAsVariant(xRange, u"ParaFirstLineIndent");
        return ValueResult(pResult, aValue.vt == VT_I4 ? aValue : CComVariant(LONG(9999)));
    }
    case member::Alignment:
    {
        if (bPut)
            return n < 0 || n > 3 ? S_OK
                                  : PutPropertyByName(xRange, u"ParaAdjust", CComVariant(SHORT(n)));
        CComVariant aValue = GetPropertyAsVariant(xRange, u"ParaAdjust");
        if (aValue.vt != VT_I2)
            return ValueResult(pResult, CComVariant(LONG(9999)));
        return aValue.iVal >= 0 && aValue.iVal <= 3
                   ? ValueResult(pResult, CComVariant(LONG(aValue.iVal)))
                   : S_OK;
    }
    default: // 0x4C Space1, 0x4D Space15, 0x4E Space2
    {
        CComPtr<IDispatch> xSpacing;
        if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.style.LineSpacing",
                                        &xSpacing)) ||
            !xSpacing)
            return FAILED(hr) ? hr : E_FAIL;
        const SHORT nHeight = nDispId == member::Space1    ? 100
                              : nDispId == member::Space15 ? 150
                                                           : 200;
        LPCOLESTR aNames[2] = {u"Mode", u"Height"};
        CComVariant aValues[2] = {CComVariant(SHORT(0)), CComVariant(nHeight)};
        if (FAILED(hr = PutPropertiesByName(xSpacing, aNames, aValues, 2)))
            return hr;
        PutPropertyByName(xRange, u"ParaLineSpacing",
                          CComVariant(static_cast<IDispatch*>(xSpacing)));
        return S_OK;
    }
    }
}

} // namespace kvroffice
