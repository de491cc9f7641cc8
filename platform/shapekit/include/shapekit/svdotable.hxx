// A table object: a frame divided into equal columns and rows, each cell holding its own text,
// with the name of its table design and the options saying which parts use the design's styles.
//
// Simulated: cells have no attributes or styles of their own beyond their spans, vertical
// alignment and borders; they are painted in the cell styles of the table's design. Columns and
// rows keep their shares of the frame, so a frame resized scales them all alike.

#pragma once

#include <shapekit/boxitem.hxx>
#include <shapekit/svdotext.hxx>

#include <array>
#include <memory>
#include <optional>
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

/** Where a cell's text stands between its top and bottom edges. */
enum class CellVertAdjust
{
    Top,
    Center,
    Bottom
};

/** A block of cells, first and last column and row included. */
struct CellRange
{
    sal_Int32 nFirstColumn = 0;
    sal_Int32 nFirstRow = 0;
    sal_Int32 nLastColumn = 0;
    sal_Int32 nLastRow = 0;
    bool operator==(const CellRange&) const = default;
};

/** The most columns or rows a table takes. */
inline constexpr sal_Int32 TABLE_MAX_EXTENT = 1024;

/** The room between a cell's edges and its text, left and right, top and bottom (1/100 mm). */
inline constexpr long TABLE_CELL_INSET_X = 250;
inline constexpr long TABLE_CELL_INSET_Y = 130;

/** The widest border line part a cell takes (1/100 mm): 1 cm. */
inline constexpr sal_uInt16 TABLE_MAX_BORDER_WIDTH = 1000;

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

    /** One text per cell, row by row (index: row * columns + column); a covered cell has none.
        The active cell's text is what a text edit of the table opens. */
    sal_Int32 getTextCount() const override { return mnColumns * mnRows; }
    OutlinerParaObject* getText(sal_Int32 nIndex) const override;
    /** SetCellText for the cell of the index, and the views told. */
    void setText(sal_Int32 nIndex, OutlinerParaObject* pText) override;
    sal_Int32 getActiveText() const override;
    void setActiveText(sal_Int32 nIndex) override;
    /** The active cell's area inside its insets. */
    Rectangle GetActiveTextRect() const override;
    /** The active cell, within the table and never a covered one (then its merged cell). */
    void GetActiveCell(sal_Int32& rColumn, sal_Int32& rRow) const;
    void SetActiveCell(sal_Int32 nColumn, sal_Int32 nRow);
    /** The cell's area inside its insets, where its text is laid out. */
    Rectangle GetCellTextRect(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** How far below the top of that area a text of the height stands by the cell's vertical
        alignment. */
    long GetCellTextTop(sal_Int32 nColumn, sal_Int32 nRow, long nTextHeight) const;

    /** The design's name in the model's "table" family; empty for none. */
    const rtl::OUString& GetDesignName() const { return maDesignName; }
    void SetDesignName(const rtl::OUString& rName);
    bool GetOption(TableOption eOption) const;
    void SetOption(TableOption eOption, bool bOn);

    /** Whether the cells' texts run top to bottom (the frame's writing mode). */
    bool IsVertical() const;
    /** Turns every cell's text and the frame's writing mode, so that cells given text later
        follow the frame. */
    void SetVertical(bool bVertical);

    /** Inserts empty rows (columns) before nIndex, clamped to the table; false when the table
        would grow beyond TABLE_MAX_EXTENT or nCount is not positive. */
    bool InsertRows(sal_Int32 nIndex, sal_Int32 nCount);
    bool InsertColumns(sal_Int32 nIndex, sal_Int32 nCount);
    /** Removes rows (columns) from nIndex on with their texts; false when nothing is in range or
        the table would lose its last row (column). A merged cell reaching across the removed
        ones shrinks and keeps its text. */
    bool DeleteRows(sal_Int32 nIndex, sal_Int32 nCount);
    bool DeleteColumns(sal_Int32 nIndex, sal_Int32 nCount);

    /** The columns (rows) a cell spans: 1 for a plain cell, 0 for a covered one or outside. */
    sal_Int32 GetColumnSpan(sal_Int32 nColumn, sal_Int32 nRow) const;
    sal_Int32 GetRowSpan(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** Whether the cell lies under a merged cell other than itself. */
    bool IsCellCovered(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** The cell whose merged area holds the given one (the cell itself when not covered). */
    void GetCellOrigin(sal_Int32& rColumn, sal_Int32& rRow) const;
    /** The range grown until no merged cell crosses its edges, clamped to the table. */
    CellRange ExpandToMerges(const CellRange& rRange) const;
    /** The range (grown to whole merged cells) becomes one cell; the texts of the others are
        appended to the first's. False when it is one cell already. */
    bool MergeCells(const CellRange& rRange);
    /** The merged cells whose origin lies in the range fall back into their single cells;
        false when there are none. */
    bool SplitMergedCells(const CellRange& rRange);

    /** Every cell of the range (grown to whole merged cells, which fall back into single cells
        first) becomes nParts cells: by new rows after each of its rows (bRows) or new columns
        after each of its columns, the cells beside the range reaching over the new ones. With
        bProportional the parts share the row's (column's) size and the frame keeps its size,
        else each is as big as the row (column) was and the frame grows. False (nothing changed)
        for fewer than two parts or when the table would grow beyond TABLE_MAX_EXTENT. */
    bool SplitCells(const CellRange& rRange, sal_Int32 nParts, bool bRows, bool bProportional);

    CellVertAdjust GetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow) const;
    void SetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow, CellVertAdjust eAdjust);
    /** A side of the cell's border; a covered cell's are its merged cell's. */
    const std::optional<QvxBorderLine>& GetCellBorder(sal_Int32 nColumn, sal_Int32 nRow,
                                                      QvxBoxLine eSide) const;
    /** Sets the line of the cell's side and of the neighbours' sides across that edge (all
        along a merged cell's side), so that the edge shows one line; parts wider than
        TABLE_MAX_BORDER_WIDTH are narrowed, a line of no width takes the line away. False when
        nothing changed. */
    bool SetCellEdge(sal_Int32 nColumn, sal_Int32 nRow, QvxBoxLine eSide,
                     const std::optional<QvxBorderLine>& rLine);
    /** Sets only the cell's own side (what a file gives for that cell). */
    void SetCellBorder(sal_Int32 nColumn, sal_Int32 nRow, QvxBoxLine eSide,
                       const std::optional<QvxBorderLine>& rLine);

    /** The column's width and the row's height in the frame (logical units). */
    long GetColumnWidth(sal_Int32 nColumn) const;
    long GetRowHeight(sal_Int32 nRow) const;
    /** Gives the row (column) that height (width), at least 1; the frame grows or shrinks by
        the difference at its bottom (right). */
    void SetRowHeight(sal_Int32 nRow, long nHeight);
    std::vector<long> GetRowHeights() const;
    /** One height for each row (else nothing happens); the frame becomes as high as they are
        together. */
    void SetRowHeights(const std::vector<long>& rHeights);
    void SetColumnWidth(sal_Int32 nColumn, long nWidth);
    /** Whether every row (column) has the same share of the frame. */
    bool HasEvenRows() const;
    bool HasEvenColumns() const;
    /** The rows (columns) of the range share their height (width) equally; false when they
        did already. */
    bool DistributeRows(sal_Int32 nFirst, sal_Int32 nLast);
    bool DistributeColumns(sal_Int32 nFirst, sal_Int32 nLast);
    /** The height the row needs for the texts of its cells in their widths, insets included,
        measured on the device (its unit 1/100 mm): the tallest text of a cell of the row that
        spans no other row, or one empty line. */
    long GetOptimalRowHeight(OutputDevice& rRef, sal_Int32 nRow) const;
    /** Every row of the range gets its optimal height; a merged cell reaching over several rows
        that would not fit grows its last row. False when no height changed. */
    bool OptimizeRowHeights(OutputDevice& rRef, sal_Int32 nFirst, sal_Int32 nLast);

    /** The cell's rectangle in the frame, a merged cell's whole area. */
    Rectangle GetCellRect(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** Every cell's rectangle as GetCellRect gives it, row by row, at once. */
    std::vector<Rectangle> GetCellRects() const;
    /** The cell under the point (logical units); false outside the frame. */
    bool GetCellAt(const Point& rPnt, sal_Int32& rColumn, sal_Int32& rRow) const;

    /** Takes the other table's frame, cells, spans, design and options: what undo restores. */
    void TakeContentFrom(const QdrTableObj& rOther);

protected:
    QdrTableObj(const QdrTableObj& r);

private:
    struct Cell
    {
        std::unique_ptr<OutlinerParaObject> pText;
        sal_Int32 nColumnSpan = 1; // 0 while covered
        sal_Int32 nRowSpan = 1;
        CellVertAdjust eVertAdjust = CellVertAdjust::Top;
        std::array<std::optional<QvxBorderLine>, 4> aBorders; // by QvxBoxLine
    };
    struct Merge
    {
        sal_Int32 nColumn, nRow, nColumnSpan, nRowSpan;
    };
    Cell* cell(sal_Int32 nColumn, sal_Int32 nRow);
    const Cell* cell(sal_Int32 nColumn, sal_Int32 nRow) const;
    std::vector<Merge> merges() const;
    /** Every cell plain, then the merges laid over them. */
    void applyMerges(const std::vector<Merge>& rMerges);
    /** The merges after removing nCount rows (columns) from nIndex; an origin removed hands
        its text and alignment to the merge's first remaining cell first. */
    std::vector<Merge> mergesAfterRemoval(sal_Int32 nIndex, sal_Int32 nCount, bool bRows);

    /** The edge of the frame's extent before part nIndex of the shares (nIndex = count: the
        far edge), from the frame's start. */
    static long shareStart(const std::vector<sal_Int32>& rShares, sal_Int32 nIndex, long nExtent);
    /** Every part's start and the far edge: shareStart for each index. */
    static std::vector<long> shareEdges(const std::vector<sal_Int32>& rShares, long nExtent);
    /** The shares as they are in the frame's extent now: what setting one of them starts from. */
    static std::vector<sal_Int32> sharesInFrame(const std::vector<sal_Int32>& rShares,
                                                long nExtent);

    sal_Int32 mnColumns;
    sal_Int32 mnRows;
    std::vector<Cell> maCells;             // row by row
    std::vector<sal_Int32> maColumnShares; // relative widths, each at least 1
    std::vector<sal_Int32> maRowShares;
    rtl::OUString maDesignName;
    bool mbOptions[TABLE_OPTION_COUNT];
    sal_Int32 mnActiveColumn = 0;
    sal_Int32 mnActiveRow = 0;
};

/** The design's areas a cell takes its style from, the first the design has wins: the first or
    last row or column where the options use them, a band on odd rows or columns, the body. */
std::vector<const char16_t*> TableCellAreas(const QdrTableObj& rTable, sal_Int32 nColumn,
                                            sal_Int32 nRow);

/** Paints the cells in their styles of the design the table names in its model's "table"
    family (the frame's own fill without one), their texts within their insets, the grid where
    cells have no border and the cells' borders. Given an edited text, the active cell shows it
    in place of its own. Text of automatic colour shows on its cell's fill, else on rBackground
    (COL_AUTO: the device's text colour). */
void PaintTable(OutputDevice& rOut, const QdrTableObj& rTable,
                const OutlinerParaObject* pEditedText = nullptr,
                const Color& rBackground = Color(COL_AUTO));

/** What a cell's text stands on: the fill the table's design gives the cell, else the
    table's own solid fill, else rBehind. */
Color CellBackground(const QdrTableObj& rTable, sal_Int32 nColumn, sal_Int32 nRow,
                     const Color& rBehind);

/** Writes the table as RTF: one row definition per row with the columns' right edges in
    twips, each cell's paragraphs, characters outside ASCII as Unicode escapes and RTF's own
    characters escaped. */
void ExportAsRTF(QvStream& rStrm, const QdrTableObj& rObj);

/** Reads the stream's table rows into the table (which needs a model): as many columns as its
    longest row has cells, a row per row, the columns as wide as the first of the longest rows
    defines them, each cell's paragraphs, the rows as high as their texts need; the frame keeps
    its top left corner, the table its design and options. False, with the table unchanged,
    for a stream that holds no table row or is damaged. */
bool ImportAsRTF(QvStream& rStrm, QdrTableObj& rObj);
} // namespace qdr::table
