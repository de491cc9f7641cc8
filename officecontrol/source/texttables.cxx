// Text tables: made by the view's insert command, their rows grown, their cells written and
// read by name, and rows copied through the office's clipboard.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <algorithm>
#include <climits>

namespace kvroffice
{
namespace
{
constexpr LPCOLESTR PLACEHOLDER_SERVICE = u"com.tav.quor.text.TextField.JumpEdit";

// The placeholder field whose "PlaceHolder" text is the name; S_FALSE when there is none or a
// call to find it fails.
HRESULT findPlaceholder(IDispatch* pModel, const std::u16string& rName, IDispatch** ppField)
{
    CComPtr<IDispatch> xFields;
    if (FAILED(TextFieldsEnumeration(pModel, &xFields)))
        return S_FALSE;
    bool bMore = false;
    while (SUCCEEDED(HasMoreElements(xFields, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xField;
        bool bPlaceholder = false;
        if (FAILED(InvokeMethodGetDispatch(xFields, u"nextElement", nullptr, 0, &xField)) ||
            FAILED(SupportsService(xField, PLACEHOLDER_SERVICE, &bPlaceholder)))
            return S_FALSE;
        if (!bPlaceholder)
            continue;
        CComVariant aText = GetPropertyAsVariant(xField, u"PlaceHolder");
        if (aText.vt == VT_BSTR && rName == (aText.bstrVal ? aText.bstrVal : u""))
        {
            *ppField = xField.Detach();
            return S_OK;
        }
    }
    return S_FALSE;
}

// The cell's text (a table's getCellByName, then the cell's call); the first failing call's
// status, or E_FAIL for a cell the table does not have.
HRESULT cellOf(IDispatch* pTable, const CComBSTR& aCell, IDispatch** ppCell)
{
    CComVariant aName(aCell.str());
    HRESULT hr = InvokeMethodGetDispatch(pTable, u"getCellByName", &aName, 1, ppCell);
    return SUCCEEDED(hr) && !*ppCell ? E_FAIL : hr;
}

} // namespace

LONG ParseTableCellRow(const std::u16string& rName)
{
    auto at = [&](std::size_t i) -> char16_t { return i < rName.size() ? rName[i] : u'\0'; };
    // Characters outside ASCII read as the ANSI code page's '?' or lead bytes, both above ':'.
    if (at(2) >= u':')
        return 0;
    const char16_t c = at(1);
    const bool bTwoLetters = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const std::u16string_view aDigits =
        std::u16string_view(rName).substr(std::min<std::size_t>(bTwoLetters ? 2 : 1, rName.size()));
    return static_cast<LONG>(
        std::max<long long>((long long)ReadNumberLikeAtoi(aDigits) - 1, INT_MIN));
}

std::u16string ConvertCrLfToCr(const std::u16string& rText)
{
    std::u16string aOut;
    for (std::size_t i = 0; i < rText.size(); ++i)
    {
        aOut += rText[i];
        if (rText[i] == u'\r' && i + 1 < rText.size() && rText[i + 1] == u'\n')
            ++i;
    }
    return aOut;
}

CComPtr<IDispatch> FindTextTableByName(IDispatch* pFrame, const std::u16string& rName)
{
    return FindDocumentContentByName(pFrame, u"getTextTables", rName);
}

HRESULT KVROffice::InsertTable(const CComBSTR& aTable, const std::u16string& rField, LONG nColumns,
                               LONG nRows)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    if (!rField.empty())
    {
        CComPtr<IDispatch> xController;
        CComPtr<IDispatch> xModel;
        CComPtr<IDispatch> xField;
        CComPtr<IDispatch> xAnchor;
        if (FAILED(InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0,
                                           &xController)) ||
            FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
            findPlaceholder(xModel, rField, &xField) != S_OK ||
            FAILED(InvokeMethodGetDispatch(xField, u"getAnchor", nullptr, 0, &xAnchor)))
            return S_OK;
        CComVariant aAnchor(xAnchor.p());
        HRESULT hr = InvokeMethodByName(xController, u"select", &aAnchor, 1, nullptr);
        if (FAILED(hr))
            return hr;
    }
    // Columns and rows travel as the office's 16-bit numbers: only their low bits reach it.
    DispatchCommand(u".orv:InsertTable",
                    {CComVariant(u"TableName"), CComVariant(u"Columns"), CComVariant(u"Rows")},
                    {CComVariant(aTable.m_str), CComVariant(static_cast<SHORT>(nColumns)),
                     CComVariant(static_cast<SHORT>(nRows))});
    return S_OK;
}

HRESULT KVROffice::IncMultiRows(const std::u16string& rTable, LONG nIndex, LONG nCount)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, rTable);
    if (!xTable)
        return S_OK;
    CComPtr<IDispatch> xRows;
    HRESULT hr = InvokeMethodGetDispatch(xTable, u"getRows", nullptr, 0, &xRows);
    if (FAILED(hr))
        return hr;
    CComVariant aArgs[2] = {CComVariant(nCount), CComVariant(nIndex)};
    hr = InvokeMethodByName(xRows, u"insertByIndex", aArgs, 2, nullptr);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT KVROffice::PutCellContent(const std::u16string& rTable, const CComBSTR& aCell,
                                  const std::u16string& rValue)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, rTable);
    CComPtr<IDispatch> xCell;
    if (!xTable || FAILED(cellOf(xTable, aCell, &xCell)))
        return S_OK;
    CComVariant aText(ConvertCrLfToCr(rValue).c_str());
    HRESULT hr = InvokeMethodByName(xCell, u"setString", &aText, 1, nullptr);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT KVROffice::GetCellContent(const std::u16string& rTable, const CComBSTR& aCell,
                                  VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComVariant aText(u"-1");
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, rTable);
    CComPtr<IDispatch> xCell;
    CComVariant aString;
    if (xTable && SUCCEEDED(cellOf(xTable, aCell, &xCell)) &&
        SUCCEEDED(InvokeMethodByName(xCell, u"getString", nullptr, 0, &aString)) &&
        aString.vt == VT_BSTR)
        aText = aString;
    if (pResult)
        aText.Detach(pResult);
    return S_OK;
}

// Contract: copies nCount rows from the row of the copy cell on and pastes them into as many
// new rows: below the copied rows when the paste cell is null or empty, else from the paste
// cell's row on. The result stays wdOtherOpenSituation when a call fails (what the office did
// by then stays), and is wdSuccess once the paste was sent.
HRESULT KVROffice::CopyMultiRows(const CComBSTR& aTable, const CComBSTR& aCopyCell, LONG nCount,
                                 const CComBSTR& aPasteCell, VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    LONG nResult = wdOtherOpenSituation;
    const HRESULT hr = copyRows(aTable, aCopyCell, nCount, aPasteCell, &nResult);
    LongResult(pResult, nResult);
    return hr;
}

HRESULT KVROffice::copyRows(const CComBSTR& aTable, const CComBSTR& aCopyCell, LONG nCount,
                            const CComBSTR& aPasteCell, LONG* pResult)
{
    if (nCount < 1 || !aCopyCell.m_str || !aTable.m_str)
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xViewCursor;
    CComPtr<IDispatch> xRows;
    CComPtr<IDispatch> xCell;
    CComPtr<IDispatch> xStart;
    CComVariant aRowCount;
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, aTable.str());
    if (!xTable ||
        FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getViewCursor", nullptr, 0, &xViewCursor)) ||
        !xViewCursor || FAILED(InvokeMethodGetDispatch(xTable, u"getRows", nullptr, 0, &xRows)) ||
        FAILED(InvokeMethodByName(xRows, u"getCount", nullptr, 0, &aRowCount)) ||
        FAILED(aRowCount.ChangeType(VT_I4)) || FAILED(cellOf(xTable, aCopyCell, &xCell)) ||
        FAILED(InvokeMethodGetDispatch(xCell, u"getStart", nullptr, 0, &xStart)))
        return S_OK;
    const LONG nRowCount = aRowCount.lVal;
    CComVariant aGoto[2] = {CComVariant(SHORT(0)), CComVariant(xStart.p())};
    CComVariant aDown[2] = {CComVariant(SHORT(-1)), CComVariant(nCount - 1)};
    if (FAILED(InvokeMethodByName(xViewCursor, u"gotoRange", aGoto, 2, nullptr)) ||
        FAILED(DispatchCommandWithArgs(u".orv:EntireRow", u"", CComVariant(LONG(1)))) ||
        FAILED(InvokeMethodByName(xViewCursor, u"goDown", aDown, 2, nullptr)) ||
        FAILED(DispatchCommandWithArgs(u".orv:Copy", u"", CComVariant(LONG(1)))))
        return S_OK;
    xRows.Release();
    if (FAILED(InvokeMethodGetDispatch(xTable, u"getRows", nullptr, 0, &xRows)))
        return S_OK;
    const bool bBelow = !aPasteCell.m_str || !*aPasteCell.m_str;
    const long long nAt = std::min<long long>(
        nRowCount, bBelow ? (long long)ParseTableCellRow(aCopyCell.str()) + nCount
                          : ParseTableCellRow(aPasteCell.str()));
    CComVariant aInsert[2] = {CComVariant(nCount), CComVariant(static_cast<LONG>(nAt))};
    if (FAILED(InvokeMethodByName(xRows, u"insertByIndex", aInsert, 2, nullptr)))
        return S_OK;
    if (bBelow)
    {
        CComVariant aOneDown[2] = {CComVariant(SHORT(0)), CComVariant(LONG(1))};
        if (FAILED(InvokeMethodByName(xViewCursor, u"goDown", aOneDown, 2, nullptr)))
            return S_OK;
    }
    else
    {
        CComPtr<IDispatch> xPasteCell;
        CComPtr<IDispatch> xPasteStart;
        if (FAILED(cellOf(xTable, aPasteCell, &xPasteCell)) ||
            FAILED(InvokeMethodGetDispatch(xPasteCell, u"getStart", nullptr, 0, &xPasteStart)))
            return S_OK;
        CComVariant aTo[2] = {CComVariant(SHORT(0)), CComVariant(xPasteStart.p())};
        if (FAILED(InvokeMethodByName(xViewCursor, u"gotoRange", aTo, 2, nullptr)))
            return S_OK;
    }
    if (FAILED(DispatchCommandWithArgs(u".orv:Paste", u"", CComVariant(LONG(1)))))
        return S_OK;
    *pResult = wdSuccess;
    return S_OK;
}

HRESULT KVROffice::GetCellNames(const std::u16string& rTable, BSTR* pSlots, SHORT nSlots,
                                VARIANT* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame || !pSlots)
        return S_OK;
    LONG nCount = -1;
    fillCellNames(rTable, pSlots, nSlots, &nCount);
    return LongResult(pResult, nCount);
}

void KVROffice::fillCellNames(const std::u16string& rTable, BSTR* pSlots, SHORT nSlots,
                              LONG* pResult)
{
    CComPtr<IDispatch> xTable = FindTextTableByName(m_xOfficeFrame, rTable);
    CComVariant aNames;
    std::vector<std::u16string> aList;
    if (!xTable || FAILED(InvokeMethodByName(xTable, u"getCellNames", nullptr, 0, &aNames)) ||
        FAILED(NamesOfArray(aNames, &aList)))
        return;
    *pResult = static_cast<LONG>(aList.size());
    for (std::size_t i = 0; i < aList.size() && static_cast<LONG>(i) < nSlots; ++i)
    {
        // The slots are in and out: what the caller left in one is freed before it is filled.
        SysFreeString(pSlots[i]);
        pSlots[i] = SysAllocString(aList[i].c_str());
    }
}
} // namespace kvroffice
