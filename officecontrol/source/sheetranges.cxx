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

CComPtr<IDispatch> KVROffice::sheetRange()
{
    if (!m_xCellRange)
        RefreshCurrentRange();
    return m_xCellRange;
}

HRESULT ReadCellNumber(IDispatch* pRange, LPCOLESTR pName, VARIANT* pResult)
{
    return pRange ? LongResult(pResult, longOf(GetPropertyAsVariant(pRange, pName))) : S_OK;
}

HRESULT ReadCellFontSize(IDispatch* pRange, VARIANT* pResult)
{
    if (!pRange)
        return S_OK;
    // The value's 32 bits as a float, whatever its type (a failed read's integer 0 is 0.0).
    CComVariant aHeight = GetPropertyAsVariant(pRange, u"CharHeight");
    if (aHeight.fltVal == 0.f)
        aHeight = GetPropertyAsVariant(pRange, u"CharHeightAsian");
    return ValueResult(pResult, CComVariant(aHeight.fltVal));
}

HRESULT ReadCellFontName(IDispatch* pRange, VARIANT* pResult)
{
    if (!pRange)
        return S_OK;
    CComVariant aFont = GetPropertyAsVariant(pRange, u"CharFontName");
    if (aFont.vt == VT_BSTR && SysStringLen(aFont.bstrVal) == 0)
        aFont = GetPropertyAsVariant(pRange, u"CharFontNameAsian");
    return ValueResult(pResult, aFont);
}
} // namespace kvroffice
