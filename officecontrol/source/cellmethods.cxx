// Cells by name: text table cell names read and written, text table cells protected one by one
// or as a block, and the value, text and formula of a spreadsheet's cell.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <algorithm>

namespace kvroffice
{
namespace
{
// The block of a text table whose cells can be protected together.
constexpr LONG PROTECT_LAST_ROW = 233;
constexpr LONG PROTECT_LAST_COLUMN = 69;
constexpr LONG FIRST_NAMED_COLUMN = 52; // "AA": columns from here are reached by name

// The spreadsheet cell members by DISPID: the property each reads or writes.
struct SheetCellMember
{
    DISPID nDispId;
    const char16_t* pProperty;
    bool bPut;
};
// clang-format off
const SheetCellMember SHEET_CELL_MEMBERS[] = {
    {0x55, u"Value", false}, {0x56, u"String", false}, {0x57, u"Formula", false},
    {0x58, u"Value", true},  {0x59, u"String", true},  {0x5A, u"Formula", true}};
// clang-format on

// A number of the types a cell's value is read in (this COM layer has no date values); 0 for
// any other.
double numberOf(const VARIANT& rValue)
{
    switch (rValue.vt)
    {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_UI1:
    {
        CComVariant aNumber;
        return SUCCEEDED(aNumber.ChangeType(VT_R8, &rValue)) ? aNumber.dblVal : 0;
    }
    default:
        return 0;
    }
}
} // namespace

void ParseTableCellName(const std::string& rName, LONG* pColumn, LONG* pRow)
{
    auto at = [&rName](std::size_t i)
    { return i < rName.size() ? static_cast<unsigned char>(rName[i]) : 0; };
    const int c0 = at(0);
    const int c1 = at(1);
    if (at(2) >= 58)
    {
        *pColumn = 100;
        return;
    }
    std::size_t nDigits = 1;
    if (c1 > 64)
    {
        *pColumn = c0 + c1 - 78;
        nDigits = 2;
    }
    else
        *pColumn = c0 <= 90 ? c0 - 65 : c0 - 71;
    LONG nNumber = 0;
    for (std::size_t i = nDigits; i < rName.size() && rName[i] >= '0' && rName[i] <= '9'; ++i)
        nNumber = std::min<LONG>(nNumber * 10 + (rName[i] - '0'), 1000000); // far beyond a table
    *pRow = nNumber - 1;
}

void ComposeTableCellName(std::string& rBuffer, LONG nColumn, LONG nRowNumber)
{
    rBuffer += 'A';
    rBuffer += static_cast<char>('A' + (nColumn - FIRST_NAMED_COLUMN));
    rBuffer += std::to_string(nRowNumber);
}

// The property written; false for an object without it or refusing the value.
static bool writeProperty(IDispatch* pObject, LPCOLESTR pName, const CComVariant& rValue)
{
    DISPID nId = DISPID_UNKNOWN;
    CComVariant aValue(rValue);
    return pObject && SUCCEEDED(CComDispatchDriver::GetIDOfName(pObject, pName, &nId)) &&
           SUCCEEDED(CComDispatchDriver::PutProperty(pObject, nId, &aValue));
}

// The cell's "IsProtected" written; a cell without it, or refusing it, is not protected.
static bool protectCell(IDispatch* pCell, LONG nValue)
{
    return writeProperty(pCell, u"IsProtected", CComVariant(nValue));
}

bool KVROffice::ProtectTableCells(const std::u16string& rAddress, LONG nValue)
{
    std::vector<std::string> aParts;
    std::string aAddress = comlayer::toUtf8(rAddress);
    for (std::size_t nStart = 0; nStart <= aAddress.size() && aParts.size() < 3;)
    {
        std::size_t nColon = std::min(aAddress.find(':', nStart), aAddress.size());
        if (nColon > nStart)
            aParts.push_back(aAddress.substr(nStart, nColon - nStart));
        nStart = nColon + 1;
    }
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xTables;
    CComPtr<IDispatch> xTable;
    CComVariant aTableName(comlayer::toU16(aParts.empty() ? "" : aParts[0].c_str()));
    if (aParts.size() < 2 || !m_xServiceManager ||
        FAILED(CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop)) ||
        FAILED(InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getTextTables", nullptr, 0, &xTables)) ||
        FAILED(InvokeMethodGetDispatch(xTables, u"getByName", &aTableName, 1, &xTable)) || !xTable)
        return false;
    auto cellByName = [&xTable](const std::string& rName)
    {
        CComPtr<IDispatch> xCell;
        CComVariant aName(comlayer::toU16(rName.c_str()));
        InvokeMethodGetDispatch(xTable, u"getCellByName", &aName, 1, &xCell);
        return xCell;
    };
    if (aParts.size() == 2)
        return protectCell(cellByName(aParts[1]), nValue);
    LONG nColumn[2] = {};
    LONG nRow[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        ParseTableCellName(aParts[std::size_t(i) + 1], &nColumn[i], &nRow[i]);
        if (nRow[i] > PROTECT_LAST_ROW || nColumn[i] > PROTECT_LAST_COLUMN || nRow[i] < 0 ||
            nColumn[i] < 0)
            return false;
    }
    for (LONG r = std::min(nRow[0], nRow[1]); r <= std::max(nRow[0], nRow[1]); ++r)
        for (LONG c = std::min(nColumn[0], nColumn[1]); c <= std::max(nColumn[0], nColumn[1]); ++c)
        {
            CComPtr<IDispatch> xCell;
            if (c < FIRST_NAMED_COLUMN)
            {
                CComVariant aPlace[2] = {CComVariant(r), CComVariant(c)};
                InvokeMethodGetDispatch(xTable, u"getCellByPosition", aPlace, 2, &xCell);
            }
            else
            {
                std::string aName;
                ComposeTableCellName(aName, c, r + 1);
                xCell = cellByName(aName);
            }
            if (!protectCell(xCell, nValue))
                return false;
        }
    return true;
}

CComPtr<IDispatch> KVROffice::GetSheetCellRange(const std::u16string& rSheet,
                                                const std::u16string& rRange)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xSheets;
    CComPtr<IDispatch> xSheet;
    CComPtr<IDispatch> xRange;
    CComVariant aSheet(rSheet);
    CComVariant aRange(rRange);
    if (!m_xServiceManager || !m_xOfficeFrame ||
        FAILED(frameControllerAndModel(&xController, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getSheets", nullptr, 0, &xSheets)) ||
        FAILED(InvokeMethodGetDispatch(xSheets, u"getByName", &aSheet, 1, &xSheet)) ||
        FAILED(InvokeMethodGetDispatch(xSheet, u"getCellRangeByName", &aRange, 1, &xRange)))
        return {};
    return xRange;
}

HRESULT KVROffice::invokeSheetCellMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                         VARIANT* pResult)
{
    const auto* pMember =
        std::find_if(std::begin(SHEET_CELL_MEMBERS), std::end(SHEET_CELL_MEMBERS),
                     [nDispId](const SheetCellMember& r) { return r.nDispId == nDispId; });
    CComBSTR aSheet;
    CComBSTR aCell;
    CComVariant aValue;
    HRESULT hr = rArgs.getBstr(0, &aSheet);
    if (FAILED(hr) || (rArgs.has(1) && FAILED(hr = rArgs.getBstr(1, &aCell))))
        return hr;
    if (pMember->bPut && rArgs.has(2))
    {
        if (FAILED(hr = aValue.Copy(rArgs.at(2))) ||
            FAILED(
                hr = aValue.ChangeType(nDispId == member::PutCellNumericFormat ? VT_R8 : VT_BSTR)))
            return hr;
    }
    else if (pMember->bPut && nDispId == member::PutCellNumericFormat)
    {
        aValue.vt = VT_R8;
        aValue.dblVal = 0;
    }
    else if (pMember->bPut)
        aValue = CComVariant(u"");
    CComPtr<IDispatch> xRange = GetSheetCellRange(aSheet.str(), aCell.str());
    if (pMember->bPut)
    {
        // A write the range refuses (a range of several cells has no one value, a text the
        // file could not keep) is no success.
        return LongResult(pResult, xRange && writeProperty(xRange, pMember->pProperty, aValue)
                                       ? wdSuccess
                                       : wdOtherOpenSituation);
    }
    if (!xRange)
        return nDispId == member::GetCellNumericFormat ? S_OK : StringResult(pResult, u"");
    CComVariant aRead = GetPropertyAsVariant(xRange, pMember->pProperty);
    if (nDispId == member::GetCellNumericFormat)
    {
        if (pResult)
        {
            pResult->vt = VT_R8;
            pResult->dblVal = numberOf(aRead);
        }
        return S_OK;
    }
    return StringResult(pResult, stringOf(aRead));
}

// A form control's model takes the flag; any other name is a text table cell address.
HRESULT KVROffice::SetControlReadOnly(const std::u16string& rId, LONG nReadOnly, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager || rId.empty())
        return S_OK;
    if (CComPtr<IDispatch> xModel = FormControlModel(rId))
    {
        PutPropertyByName(xModel, u"ReadOnly", CComVariant(nReadOnly));
        *pResult = wdSuccess;
        return S_OK;
    }
    *pResult = ProtectTableCells(rId, nReadOnly) ? wdSuccess : wdNotExist;
    return S_OK;
}
} // namespace kvroffice
