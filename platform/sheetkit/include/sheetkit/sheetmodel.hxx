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
    std::string style;         // the cell style's name; empty for the default
    std::string annotationXml; // the note as the file had it (office:annotation)
    std::string validation;    // the content validation's name, as the file named it
    std::string shapesXml;     // the shapes anchored to the cell, as the file had them
    // Of the first cell of merged cells: the columns and rows they span; the others are
    // covered by it.
    sal_Int32 columnsSpanned = 1, rowsSpanned = 1;
    bool covered = false;
};

// A run of rows or columns formatted alike, as the file formats them.
struct LineRun
{
    sal_Int32 count = 1;
    std::string style;            // the row or column style's name
    std::string defaultCellStyle; // of the cells that name no style
    std::string visibility;       // empty when visible
    // Of rows: the styles of their cells, as runs of columns (count, style name).
    std::vector<std::pair<sal_Int32, std::string>> cellStyles;
};

// A style of the content's automatic styles as the file had it.
struct StyleEntry
{
    std::string name;
    std::string family;
    std::string xml;
};

struct SheetData
{
    std::u16string name;
    bool visible = true;
    // Row -> column -> cell; only cells with content, a note or their own formatting are held.
    std::map<sal_Int32, std::map<sal_Int32, CellData>> rows;
    // The formatting of the columns and rows from the first on, as the file had it.
    std::vector<LineRun> columns;
    std::vector<LineRun> rowRuns;
    std::string tableStyle; // the sheet's table style, as the file named it
    // What the model does not use, as the file had it: the table's other attributes (print
    // ranges, protection; qualified name, value), and its elements before the columns (forms,
    // shapes, scenarios) and after the rows (its named expressions).
    std::vector<std::pair<std::string, std::string>> keptAttributes;
    std::string keptHead, keptTail;
    bool tableStyleHides = false;
    // The last column and row used by content or by formatting; -1 when none.
    sal_Int32 usedEndColumn = -1;
    sal_Int32 usedEndRow = -1;

    const CellData* find(sal_Int32 nColumn, sal_Int32 nRow) const;
};

// The style the row's formatting gives an empty cell at the place; empty when none.
std::string rowCellStyle(const SheetData& rSheet, sal_Int32 nColumn, sal_Int32 nRow);
// The style of the cell's own formatting or, without one, of its row or column; empty for
// the default.
std::string effectiveCellStyle(const SheetData& rSheet, sal_Int32 nColumn, sal_Int32 nRow);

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
    // What the model does not use, written back as the file had it: the content's font faces
    // and automatic styles (each element declaring its namespaces, which are declared on the
    // content's root as well, where some readers look for them only), and the package's other
    // streams (styles, meta data, settings).
    std::vector<std::pair<std::string, std::string>> namespaces; // prefix, URI
    std::string fontFaces;
    std::vector<StyleEntry> automaticStyles;
    std::map<std::string, std::vector<sal_uInt8>> keptStreams;
    // The spreadsheet's elements the model does not use, as the file had them: those before
    // the sheets (content validations, label ranges), its named expressions, and those after
    // the database ranges.
    std::string keptBeforeSheets, namedExpressions, keptAfterRanges;
    // Automatic cell styles made from another by one change: (style, change) -> its name.
    std::map<std::string, std::string> derivedStyles;
    bool modified = false; // written since it was loaded or last stored
};

struct RangeAddress
{
    sal_Int16 sheet;
    sal_Int32 startColumn, startRow, endColumn, endRow;
};

// An edit the sheet cannot take (cells pushed off its grid, a place outside it); the document
// is left as it was.
class SheetEditError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Inserts nCount rows above row nRow of a sheet: the rows below, their formatting, the
// database ranges and the formulas' references to them move down, the new rows take the
// formatting of the row above them.
void insertRows(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount);
// Deletes nCount rows from row nRow on: the rows below, their formatting and references to them
// move up, database ranges and referenced ranges shrink (and go, or become #REF!, when all
// their rows go).
void deleteRows(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nRow, sal_Int32 nCount);

// Cells copied from a range: their contents and formatting, and the rows' formatting when the
// range spans whole rows.
struct CellBlock
{
    sal_Int32 columns = 0, rows = 0;
    sal_Int32 fromColumn = 0, fromRow = 0; // where the cells were copied from
    bool wholeRows = false;
    std::map<sal_Int32, std::map<sal_Int32, CellData>> cells; // relative row -> column -> cell
    std::vector<LineRun> rowRuns;                             // of whole rows
};
CellBlock copyBlock(const DocumentData& rDoc, const RangeAddress& rRange);
// Puts a copied block with its top left corner at the place, replacing what its cells held;
// its formulas' relative references move with it.
void pasteBlock(DocumentData& rDoc, sal_Int16 nSheet, sal_Int32 nColumn, sal_Int32 nRow,
                const CellBlock& rBlock);

// The character, paragraph and cell formatting a cell style gives, by what the office's
// properties of the same names set.
enum class CellAttribute
{
    CharFontName,
    CharFontNameAsian,
    CharHeight,
    CharHeightAsian,
    CharWeight,
    CharWeightAsian,
    CharPosture,
    CharPostureAsian,
    CharColor,
    ParaAdjust,
    CellBackColor
};
// The attribute as the style (or a style it inherits, or the default) gives it, in the file's
// notation ("bold", "12pt", "#ff0000", "center"); nothing when none gives it.
std::optional<std::string> cellStyleAttribute(const DocumentData& rDoc, const std::string& rStyle,
                                              CellAttribute eAttribute);
// Gives each cell of the range a style that sets the attribute to rValue (the file's notation;
// empty removes it), made from the style the cell had; a range of more cells than
// MAXFORMATTEDCELLS is refused with SheetEditError.
inline constexpr sal_Int64 MAXFORMATTEDCELLS = 1 << 18;
void setCellAttribute(DocumentData& rDoc, const RangeAddress& rRange, CellAttribute eAttribute,
                      const std::string& rValue);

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
