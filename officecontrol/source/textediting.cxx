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

// The range's property in rValue when the office holds it as that type; otherwise false, and
// the member's result is 9999 (nothing without a range).
bool propertyOfType(IDispatch* pRange, LPCOLESTR pName, VARTYPE eType, VARIANT* pResult,
                    CComVariant& rValue)
{
    if (!pRange)
        return false;
    rValue = GetPropertyAsVariant(pRange, pName);
    if (rValue.vt == eType)
        return true;
    LongResult(pResult, wdOtherOpenSituation);
    return false;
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
    const CComPtr<IDispatch> xCursor = GetSelectionCursor();
    if (!xCursor)
        return S_OK;
    return InvokeMethodByName(xCursor, u"setString", &aText, 1, nullptr);
}

CComPtr<IDispatch> KVROffice::characterRange()
{
    if (!m_xServiceManager || !m_xOfficeFrame || !isFormattingKind(DescribeSelectionAnchor()))
        return {};
    return GetSelectedTextRange();
}

CComPtr<IDispatch> KVROffice::paragraphRange()
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return {};
    return GetSelectedTextRange();
}

HRESULT ReadTypedProperty(IDispatch* pRange, LPCOLESTR pName, VARTYPE eType,
                          const CComVariant& rOther, VARIANT* pResult)
{
    if (!pRange)
        return S_OK;
    const CComVariant aValue = GetPropertyAsVariant(pRange, pName);
    return ValueResult(pResult, aValue.vt == eType ? aValue : rOther);
}

HRESULT WriteRangeProperty(IDispatch* pRange, LPCOLESTR pName, const CComVariant& rValue)
{
    return pRange ? PutPropertyByName(pRange, pName, rValue) : S_OK;
}

HRESULT ReadUnderline(IDispatch* pRange, VARIANT* pResult)
{
    CComVariant aValue;
    if (!propertyOfType(pRange, u"CharUnderline", VT_I2, pResult, aValue))
        return S_OK;
    const SHORT v = aValue.iVal;
    if (v < 0 || v == 4 || v > 18)
        return S_OK; // no counterpart: nothing written
    return LongResult(pResult, v < 4 ? v : v - 1);
}

HRESULT WriteUnderline(IDispatch* pRange, LONG n)
{
    return n < 0 || n > 17
               ? S_OK
               : WriteRangeProperty(pRange, u"CharUnderline", CComVariant(officeUnderline(n)));
}

HRESULT ReadBold(IDispatch* pRange, VARIANT* pResult)
{
    CComVariant aValue;
    if (!propertyOfType(pRange, u"CharWeight", VT_R4, pResult, aValue))
        return S_OK;
    return LongResult(pResult, aValue.fltVal == 150.f ? 1 : 0);
}

HRESULT ReadItalic(IDispatch* pRange, VARIANT* pResult)
{
    if (!pRange)
        return S_OK;
    const CComVariant aValue = GetPropertyAsVariant(pRange, u"CharPosture");
    if (aValue.vt == VT_R4)
        return LongResult(pResult, aValue.fltVal != 0.f ? 1 : 0);
    if (aValue.vt == VT_I4)
        return LongResult(pResult, aValue.lVal != 0 ? 1 : 0);
    return LongResult(pResult, wdOtherOpenSituation);
}

HRESULT ReadAlignment(IDispatch* pRange, VARIANT* pResult)
{
    CComVariant aValue;
    if (!propertyOfType(pRange, u"ParaAdjust", VT_I2, pResult, aValue))
        return S_OK;
    return aValue.iVal >= 0 && aValue.iVal <= 3 ? LongResult(pResult, aValue.iVal) : S_OK;
}

HRESULT WriteAlignment(IDispatch* pRange, LONG n)
{
    return n < 0 || n > 3 ? S_OK : WriteRangeProperty(pRange, u"ParaAdjust", CComVariant(SHORT(n)));
}

// The Asian font goes to the selection's cursor, and only when the cursor knows the property.
HRESULT KVROffice::putAsianFontName(const std::u16string& rName)
{
    if (!characterRange())
        return S_OK;
    CComPtr<IDispatch> xCursor = GetSelectionCursor();
    if (!xCursor)
        return S_OK;
    LPOLESTR pProperty = const_cast<LPOLESTR>(u"CharFontNameAsian");
    DISPID nId = 0;
    if (const HRESULT hr = xCursor->GetIDsOfNames(IID_NULL, &pProperty, 1, 0x0400, &nId);
        FAILED(hr))
        return hr;
    return PutPropertyByName(xCursor, u"CharFontNameAsian", CComVariant(rName.c_str()));
}

// Proportional spacing of the percentage; the write's status is not the member's.
HRESULT KVROffice::setLineSpacing(SHORT nPercent)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    const CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xSpacing;
    HRESULT hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.style.LineSpacing", &xSpacing);
    if (FAILED(hr) || !xSpacing)
        return FAILED(hr) ? hr : E_FAIL;
    LPCOLESTR aNames[2] = {u"Mode", u"Height"};
    CComVariant aValues[2] = {CComVariant(SHORT(0)), CComVariant(nPercent)};
    if (FAILED(hr = PutPropertiesByName(xSpacing, aNames, aValues, 2)))
        return hr;
    PutPropertyByName(xRange, u"ParaLineSpacing", CComVariant(static_cast<IDispatch*>(xSpacing)));
    return S_OK;
}

} // namespace kvroffice
