// A spreadsheet document as loaded from an OpenDocument package: sheets of sparse cells,
// database ranges and the null date. Nothing here is written back.
#pragma once

#include <sal/types.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sheetkit
{

// The grid a sheet offers, as the office's spreadsheet sizes it.
inline constexpr sal_Int32 MAXCOLCOUNT = 16384;
inline constexpr sal_Int32 MAXROWCOUNT = 1048576;

// Bounds on what a document read from outside may make us hold.
struct LoadLimits
{
    sal_uInt64 nMaxFilledCells = 4u << 20;
};

// A document that cannot be read: a broken or unsafe package, or content beyond the limits.
class SheetLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class CellKind
{
    Empty,
    Value,
    Text,
    Formula
};

struct CellData
{
    CellKind kind = CellKind::Empty;
    double value = 0.0;        // of value cells and of formulas with a number result
    std::u16string text;       // the cell's text as shown
    sal_Int16 formatType = 16; // the number format type flags (util::NumberFormat)
    bool textResult = false;   // a formula whose result is text
    bool annotation = false;   // carries a note
};

struct SheetData
{
    std::u16string name;
    bool visible = true;
    // Row -> column -> cell; only cells with content or a note are held.
    std::map<sal_Int32, std::map<sal_Int32, CellData>> rows;
    // The last column and row used by content or by formatting; -1 when none.
    sal_Int32 usedEndColumn = -1;
    sal_Int32 usedEndRow = -1;

    const CellData* find(sal_Int32 nColumn, sal_Int32 nRow) const;
};

struct DatabaseRangeData
{
    std::u16string name;
    sal_Int16 sheet = 0;
    sal_Int32 startColumn = 0, startRow = 0, endColumn = 0, endRow = 0;
    bool containsHeader = true;
    bool userDefined = true;
};

struct DocumentData
{
    std::vector<SheetData> sheets;
    std::vector<DatabaseRangeData> databaseRanges;
    sal_uInt16 nullDay = 30, nullMonth = 12;
    sal_Int16 nullYear = 1899;
};

// Reads an OpenDocument spreadsheet package from bytes or a file; throws SheetLoadError
// naming what is wrong, and never returns a half-read document.
std::shared_ptr<const DocumentData> readSpreadsheet(const void* pData, std::size_t nSize,
                                                    const LoadLimits& rLimits = {});
std::shared_ptr<const DocumentData> readSpreadsheetFile(const std::string& rSystemPath,
                                                        const LoadLimits& rLimits = {});

// "A" for 0, "AA" for 26: the letters of a column as cell addresses write them; -1 for text
// that is no column.
sal_Int32 columnFromLetters(std::u16string_view aLetters);

} // namespace sheetkit
