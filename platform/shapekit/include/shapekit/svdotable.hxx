// A table object: a frame divided into equal columns and rows, each cell holding its own text,
// with the name of its table design and the options saying which parts use the design's styles.
//
// Simulated: cells have no attributes, borders, spans or styles of their own; they are painted
// in the cell styles of the table's design and rows keep their equal share of the frame.

#pragma once

#include <shapekit/svdotext.hxx>

#include <memory>
#include <vector>

class OutputDevice;
class QvStream;

namespace qdr::table
{
/** Which parts of a table take the special cell styles of its design. */
enum TableOption
{
    TABLE_OPTION_FIRST_ROW,
    TABLE_OPTION_LAST_ROW,
    TABLE_OPTION_BANDING_ROWS,
    TABLE_OPTION_FIRST_COLUMN,
    TABLE_OPTION_LAST_COLUMN,
    TABLE_OPTION_BANDING_COLUMNS,
    TABLE_OPTION_COUNT
};

/** The options of a new table: first row and banded rows. */
inline constexpr bool TABLE_OPTION_DEFAULTS[TABLE_OPTION_COUNT] = {true,  false, true,
                                                                   false, false, false};

/** The most columns or rows a table takes. */
inline constexpr sal_Int32 TABLE_MAX_EXTENT = 1024;

class QdrTableObj : public QdrTextObj
{
public:
    TYPEINFO_OVERRIDE();

    /** At least one column and one row, at most TABLE_MAX_EXTENT of each. */
    QdrTableObj(const Rectangle& rRect, sal_Int32 nColumns, sal_Int32 nRows);
    ~QdrTableObj() override;

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return sal_uInt16(OBJ_TABLE); }

    sal_Int32 getColumnCount() const { return mnColumns; }
    sal_Int32 getRowCount() const { return mnRows; }
    /** The cell's text (null when empty or outside the table). */
    OutlinerParaObject* GetCellText(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** Takes over the text; a cell outside the table is refused and the text deleted. */
    void SetCellText(sal_Int32 nColumn, sal_Int32 nRow, OutlinerParaObject* pText);

    /** The design's name in the model's "table" family; empty for none. */
    const rtl::OUString& GetDesignName() const { return maDesignName; }
    void SetDesignName(const rtl::OUString& rName);
    bool GetOption(TableOption eOption) const;
    void SetOption(TableOption eOption, bool bOn);

    /** Inserts empty rows (columns) before nIndex, clamped to the table; false when the table
        would grow beyond TABLE_MAX_EXTENT or nCount is not positive. */
    bool InsertRows(sal_Int32 nIndex, sal_Int32 nCount);
    bool InsertColumns(sal_Int32 nIndex, sal_Int32 nCount);
    /** Removes rows (columns) from nIndex on with their texts; false when nothing is in range or
        the table would lose its last row (column). */
    bool DeleteRows(sal_Int32 nIndex, sal_Int32 nCount);
    bool DeleteColumns(sal_Int32 nIndex, sal_Int32 nCount);

protected:
    QdrTableObj(const QdrTableObj& r);

private:
    sal_Int32 mnColumns;
    sal_Int32 mnRows;
    std::vector<std::unique_ptr<OutlinerParaObject>> maCells; // row by row
    rtl::OUString maDesignName;
    bool mbOptions[TABLE_OPTION_COUNT];
};

/** The design's areas a cell takes its style from, the first the design has wins: the first or
    last row or column where the options use them, a band on odd rows or columns, the body. */
std::vector<const char16_t*> TableCellAreas(const QdrTableObj& rTable, sal_Int32 nColumn,
                                            sal_Int32 nRow);

/** Paints the cells in their styles of the design the table names in its model's "table"
    family (the frame's own fill without one), the grid and each cell's first text line. */
void PaintTable(OutputDevice& rOut, const QdrTableObj& rTable);

/** Writes the table as RTF: one row definition per row with the columns' right edges in
    twips, each cell's paragraphs, characters outside ASCII as Unicode escapes and RTF's own
    characters escaped. */
void ExportAsRTF(QvStream& rStrm, const QdrTableObj& rObj);
} // namespace qdr::table
