// A spreadsheet document as loaded from an OpenDocument package and written back to one: sheets
// of sparse cells, database ranges and the null date.
#pragma once

#include <sal/types.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// How the file keeps a cell's value (its office:value-type); None for a formula without a
// result.
enum class ValueType
{
    None,
    Float,
    Percentage,
    Currency,
    Date,
    Time,
    Boolean,
    String
};

struct CellData
{
    CellKind kind = CellKind::Empty;
    ValueType valueType = ValueType::None;
    double value = 0.0;        // of value cells and of formulas with a number result
    std::u16string text;       // the cell's text as shown
    std::u16string formula;    // of formula cells, in the file's notation ("of:=1+[.A1]")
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
    bool modified = false; // written since it was loaded or last stored
};

// Reads an OpenDocument spreadsheet package from bytes or a file; throws SheetLoadError
// naming what is wrong, and never returns a half-read document.
std::shared_ptr<DocumentData> readSpreadsheet(const void* pData, std::size_t nSize,
                                              const LoadLimits& rLimits = {});
std::shared_ptr<DocumentData> readSpreadsheetFile(const std::string& rSystemPath,
                                                  const LoadLimits& rLimits = {});
// The document as an OpenDocument spreadsheet package.
std::vector<sal_uInt8> writeSpreadsheet(const DocumentData& rDoc);

// "A" for 0, "AA" for 26: the letters of a column as cell addresses write them; -1 for text
// that is no column.
sal_Int32 columnFromLetters(std::u16string_view aLetters);
// The shortest text that reads back as the same number.
std::string shortestNumberText(double f);
// "B3" for column 1, row 2.
std::u16string cellName(sal_Int32 nColumn, sal_Int32 nRow);

struct RangeAddress
{
    sal_Int16 sheet;
    sal_Int32 startColumn, startRow, endColumn, endRow;
};

// A cell reference from s[i] on ("A1", "Sheet1.$A$1", "$'My sheet'.B2", ".C4"); i ends after
// it. rSheet receives the sheet's index, or stays as given when the reference names none (then
// bSheetRequired refuses it). False for text that names no cell of the document.
bool parseCellReference(const DocumentData& rDoc, std::u16string_view s, std::size_t& i,
                        sal_Int16& rSheet, sal_Int32& rColumn, sal_Int32& rRow,
                        bool bSheetRequired);
// A cell or range name ("B3", "A1:C3", "Sheet1.B2:C4"), its corners in order; on nSheet unless
// it names a sheet. Nothing for a name that names no range of the document.
std::optional<RangeAddress> parseRangeName(const DocumentData& rDoc, std::u16string_view aName,
                                           sal_Int16 nSheet);

// A formula of the file ("of:=SUM([.A1:.B2])") as a cell's formula reads ("=SUM(A1:B2)"), and
// back.
std::u16string formulaFromFile(std::u16string_view aStored);
std::u16string formulaForFile(std::u16string_view aFormula);

} // namespace sheetkit
