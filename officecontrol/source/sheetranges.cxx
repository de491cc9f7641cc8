// A spreadsheet's rows and ranges: the rows of a range copied below themselves or deleted, a
// range chosen by its corners, and the character and paragraph formatting of the control's
// current range (that range, or else what the document's view has selected).
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
// A whole row of a sheet of 256 columns counts as one row.
constexpr LONG WHOLE_ROW_COLUMNS = 255;

// The active sheet's cursor over the range, grown to its whole rows and selected; empty when a
// call fails.
CComPtr<IDispatch> selectEntireRows(IDispatch* pController, IDispatch* pSheet, IDispatch* pRange)
{
    CComPtr<IDispatch> xCursor;
    CComVariant aRange(pRange);
    if (FAILED(InvokeMethodGetDispatch(pSheet, u"createCursorByRange", &aRange, 1, &xCursor)) ||
        FAILED(InvokeMethodByName(xCursor, u"expandToEntireRows", nullptr, 0, nullptr)))
        return {};
    CComVariant aCursor(xCursor.p());
    if (FAILED(InvokeMethodByName(pController, u"select", &aCursor, 1, nullptr)))
        return {};
    return xCursor;
}

LONG longOf(const CComVariant& rValue)
{
    CComVariant aLong;
    return SUCCEEDED(aLong.ChangeType(VT_I4, &rValue)) ? aLong.lVal : 0;
}
} // namespace

HRESULT KVROffice::activeSheetRange(const std::u16string& rName, IDispatch** ppController,
                                    IDispatch** ppSheet, IDispatch** ppRange)
{
    CComVariant aName(rName.c_str());
    HRESULT hr =
        InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, ppController);
    if (SUCCEEDED(hr))
        hr = InvokeMethodGetDispatch(*ppController, u"getActiveSheet", nullptr, 0, ppSheet);
    if (SUCCEEDED(hr))
        hr = InvokeMethodGetDispatch(*ppSheet, u"getCellRangeByName", &aName, 1, ppRange);
    return SUCCEEDED(hr) && !*ppRange ? E_FAIL : hr;
}

// A failing call ends it; it reports nothing.
HRESULT KVROffice::InsertSCNewLine(const std::u16string& rCells)
{
    CComPtr<IDispatch> xController, xSheet, xRange, xAddress;
    if (!m_xOfficeFrame || FAILED(activeSheetRange(rCells, &xController, &xSheet, &xRange)) ||
        !selectEntireRows(xController, xSheet, xRange))
        return S_OK;
    const CComVariant aNo(false);
    if (FAILED(DispatchCommandWithArgs(u".orv:Copy", u"", aNo)) ||
        FAILED(DispatchCommandWithArgs(u".orv:GoDown", u"", aNo)) ||
        FAILED(InvokeMethodGetDispatch(xRange, u"getRangeAddress", nullptr, 0, &xAddress)))
        return S_OK;
    auto part = [&](LPCOLESTR pName) { return longOf(GetPropertyAsVariant(xAddress, pName)); };
    const LONG nRows = part(u"EndColumn") - part(u"StartColumn") == WHOLE_ROW_COLUMNS
                           ? 1
                           : part(u"EndRow") - part(u"StartRow") + 1;
    for (LONG n = 0; n < nRows; ++n)
        if (FAILED(DispatchCommandWithArgs(u".orv:InsertRows", u"", aNo)))
            return S_OK;
    DispatchCommandWithArgs(u".orv:Paste", u"", aNo);
    return S_OK;
}

HRESULT KVROffice::DeleteSCLine(const std::u16string& rCells)
{
    CComPtr<IDispatch> xController, xSheet, xRange;
    if (m_xOfficeFrame && SUCCEEDED(activeSheetRange(rCells, &xController, &xSheet, &xRange)) &&
        selectEntireRows(xController, xSheet, xRange))
        DispatchCommandWithArgs(u".orv:DeleteRows", u"", CComVariant(false));
    return S_OK;
}

CComPtr<IDispatch> KVROffice::SheetRangeFromCorners(const std::u16string& rLeftTop,
                                                    const std::u16string& rRightBottom)
{
    CComPtr<IDispatch> xController, xSheet, xRange;
    if (!m_xOfficeFrame || !m_xServiceManager || rLeftTop.empty() || rRightBottom.empty() ||
        FAILED(activeSheetRange(rLeftTop + u":" + rRightBottom, &xController, &xSheet, &xRange)))
        return {};
    return xRange;
}

void KVROffice::RefreshCurrentRange()
{
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCurrent;
    CComPtr<IDispatch> xSelection;
    if (!m_xOfficeFrame || !m_xServiceManager || FAILED(frameModel(&xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0, &xCurrent)) ||
        FAILED(InvokeMethodGetDispatch(xCurrent, u"getSelection", nullptr, 0, &xSelection)) ||
        !xSelection)
        return;
    m_xCellRange = xSelection;
}

HRESULT KVROffice::SelectRange(const std::u16string& rLeftTop, const std::u16string& rRightBottom)
{
    m_xCellRange = SheetRangeFromCorners(rLeftTop, rRightBottom);
    return S_OK;
}

// Contract: the RangeText* properties by DISPID, get or put, on the current range (found anew
// only when none is held). A put takes the Part's default when its value is left out; a read
// of the wrong type gives 9999 where a flag or alignment is asked for.
HRESULT KVROffice::invokeRangeMember(DISPID nDispId, bool bPut, const comlayer::Arguments& rArgs,
                                     VARIANT* pResult)
{
    LONG n = 0;
    CComBSTR aName(u"Times New Roman");
    CComVariant aSize;
    HRESULT hr = S_OK;
    const LONG nDefault = nDispId == member::RangeTextAlignment ? 2
                          : nDispId == member::RangeTextBold || nDispId == member::RangeTextItalic
                              ? 1
                              : 0;
    if (bPut && nDispId == member::RangeTextName && rArgs.has(0) &&
        FAILED(hr = rArgs.getBstr(0, &aName)))
        return hr;
    if (bPut && nDispId == member::RangeTextSize)
    {
        const VARIANT* pValue = rArgs.at(0);
        if (!pValue)
            return DISP_E_PARAMNOTFOUND;
        if (FAILED(aSize.ChangeType(VT_R4, pValue)))
            return DISP_E_TYPEMISMATCH;
    }
    else if (bPut && nDispId != member::RangeTextName)
    {
        n = nDefault;
        if (rArgs.has(0) && FAILED(hr = rArgs.getLong(0, &n)))
            return hr;
    }
    if (bPut && nDispId == member::RangeTextAlignment && (!m_xServiceManager || !m_xOfficeFrame))
        return S_OK;
    if (!m_xCellRange)
        RefreshCurrentRange();
    if (!m_xCellRange)
        return S_OK;
    const CComPtr<IDispatch> xRange = m_xCellRange;
    switch (nDispId)
    {
    case member::RangeTextColor:
        if (bPut)
            return PutPropertyByName(xRange, u"CharColor", CComVariant(n));
        return LongResult(pResult, longOf(GetPropertyAsVariant(xRange, u"CharColor")));
    case member::RangeBackgroundColor: // RangeBackgroundColor: the cells' background
        if (bPut)
            return PutPropertyByName(xRange, u"CellBackColor", CComVariant(n));
        return LongResult(pResult, longOf(GetPropertyAsVariant(xRange, u"CellBackColor")));
    case member::RangeTextSize:
    {
        if (bPut)
            return SetCharHeight(xRange, aSize.fltVal);
        // The value's 32 bits as a float, whatever its type (a failed read's integer 0 is 0.0).
        CComVariant aHeight = GetPropertyAsVariant(xRange, u"CharHeight");
        if (aHeight.fltVal == 0.f)
            aHeight = GetPropertyAsVariant(xRange, u"CharHeightAsian");
        return ValueResult(pResult, CComVariant(aHeight.fltVal));
    }
    case member::RangeTextName:
    {
        if (bPut)
            return SetCharFontName(xRange, aName.str());
        CComVariant aFont = GetPropertyAsVariant(xRange, u"CharFontName");
        if (aFont.vt == VT_BSTR && SysStringLen(aFont.bstrVal) == 0)
            aFont = GetPropertyAsVariant(xRange, u"CharFontNameAsian");
        return ValueResult(pResult, aFont);
    }
    case member::RangeTextAlignment: // RangeTextAlignment: 0 left, 1 right, 2 justified, 3 centred
    {
        if (bPut && n >= 0 && n <= 3)
            PutPropertyByName(xRange, u"ParaAdjust", CComVariant(SHORT(n)));
        if (bPut)
            return S_OK;
        const CComVariant aAdjust = GetPropertyAsVariant(xRange, u"ParaAdjust");
        if (aAdjust.vt != VT_I2)
            return LongResult(pResult, wdOtherOpenSituation);
        return aAdjust.iVal >= 0 && aAdjust.iVal <= 3 ? LongResult(pResult, aAdjust.iVal) : S_OK;
    }
    case member::RangeTextBold:
    {
        if (bPut)
            return SetCharWeight(xRange, n != 0);
        const CComVariant aWeight = GetPropertyAsVariant(xRange, u"CharWeight");
        if (aWeight.vt != VT_R4)
            return LongResult(pResult, wdOtherOpenSituation);
        return LongResult(pResult, aWeight.fltVal == 150.f ? 1 : 0);
    }
    default: // 0x143 RangeTextItalic
    {
        if (bPut)
            return SetCharPosture(xRange, n != 0);
        const CComVariant aPosture = GetPropertyAsVariant(xRange, u"CharPosture");
        if (aPosture.vt == VT_R4)
            return LongResult(pResult, aPosture.fltVal != 0.f ? 1 : 0);
        if (aPosture.vt == VT_I4)
            return LongResult(pResult, aPosture.lVal != 0 ? 1 : 0);
        return LongResult(pResult, wdOtherOpenSituation);
    }
    }
}
} // namespace kvroffice
