// The selection grid of the query design: one column per design field, one row per property of
// the fields (field, alias, table, sort, visible, function, criteria lines), cells edited in place
// and each accepted change recorded as an undo action.

#pragma once

#include <querydesign/joinundo.hxx>
#include <querydesign/queryfielddesc.hxx>

#include <uitools/editbrowsebox.hxx>
#include <uitools/transfer.hxx>

#include <vector>

class ComboBox;

namespace connectivity
{
class OSQLParseNode;
}

namespace dared
{

class OQueryController;
class OQueryTableView;

/** The row kinds of the grid; criteria line n is row id CRIT1 + n. */
enum BrowserRowId : sal_uInt16
{
    BROW_FIELD_ROW = 0,
    BROW_COLUMNALIAS_ROW = 1,
    BROW_TABLE_ROW = 2,
    BROW_ORDER_ROW = 3,
    BROW_VIS_ROW = 4,
    BROW_FUNCTION_ROW = 5,
    BROW_CRIT1_ROW = 6,
    BROW_INITIAL_ROWS = 12
};

/** The grid's text resources and undo comments. */
enum SelectionGridResId : sal_uInt16
{
    STR_QUERY_UNDO_TABWINSHOW = 19376,
    STR_QUERY_UNDO_TABWINDELETE = 19377,
    STR_QUERY_UNDO_MODIFY_CELL = 19378,
    STR_QUERY_UNDO_SIZE_COLUMN = 19379,
    STR_QUERY_UNDO_DELETE_COLUMN = 19380,
    STR_QUERY_UNDO_CREATE_COLUMN = 19381,
    STR_QUERY_UNDO_MOVE_COLUMN = 19405,
    STR_QRY_FIELD_NOT_PLACED = 19384,
    STR_QUERY_SORTTEXT = 19389,
    STR_QUERY_FUNCTIONS = 19390,
    STR_QUERY_NOTABLE = 19391,
    STR_QRY_ORDERBY_UNRELATED = 19392,
    STR_QUERY_ROW_TITLES = 19393,
    STR_QRY_FIELD_NO_EXPRESSION = 19394,
    STR_QUERY_DESIGN_TITLE = 19419
};

/** A field dragged from a table window's field list and dropped onto the grid goes into it. */
class OSelectionBrowseBox : public qvt::EditBrowseBox, public DropTargetHelper
{
public:
    static constexpr sal_uInt16 HANDLE_ID = 30000;
    static constexpr sal_uInt16 APPEND_POS = 0xFFFF;
    /** Empty columns a fresh design shows, and the number added when none is left free. */
    static constexpr sal_uInt16 FREE_COLUMNS = 20;

    OSelectionBrowseBox(Window* pParent, OQueryController& rController);
    ~OSelectionBrowseBox() override;

    void setTableView(OQueryTableView* pView) { m_pTableView = pView; }
    /** The aggregates the connection offers and what it allows to sort and group by, then
        the rows. */
    void initializeFunctions();
    void Init() override;

    // ---- rows ----------------------------------------------------------------------------
    void toggleRowShown(sal_uInt16 nRowId, bool bShow);
    bool isRowShown(sal_uInt16 nRowId) const;
    /** Bit i set when row id i (0 to 11) is hidden. */
    sal_Int32 hiddenRowMask() const;
    void setHiddenRowMask(sal_Int32 nMask);
    sal_uInt16 rowIdAt(long nDisplayRow) const;
    long displayRowOf(sal_uInt16 nRowId) const;
    long visibleRowCount() const { return m_nVisibleCount; }
    /** The height that shows the title and every row shown (15 when none is), with room to
        spare: the design view places its splitter by it. */
    long preferredHeight() const;

    // ---- columns and fields --------------------------------------------------------------
    /** The handle column only, and the controller's fields emptied. */
    void resetColumns();
    /** Appends empty columns up to FREE_COLUMNS field columns. */
    void padColumns();
    /** One column per field of the controller, then free ones. */
    void rebuildColumns();
    void appendEmptyColumns(sal_uInt16 nCount);
    /** The field of the column at index nIndex (0-based, without the handle column); an empty
        record is made where there is none. */
    OTableFieldDescRef fieldAt(sal_uInt16 nIndex);
    sal_uInt16 usedFieldCount() const;
    /** The index of the first empty field; FREE_COLUMNS more are appended when none is. */
    sal_uInt16 ensureFreeColumn();

    /** The field into the grid at the 1-based position (APPEND_POS: the first free column);
        none when the database allows no more columns. */
    OTableFieldDescRef addField(const OTableFieldDescRef& rField, sal_uInt16 nPosition,
                                bool bVisible, bool bActivate);
    /** A field of a table window: table, alias and column taken from it. */
    OTableFieldDescRef addTableField(const TTableWindowData& pWindow, const rtl::OUString& rField,
                                     sal_uInt16 nPosition, bool bActivate);
    /** Puts the field at the 1-based position (its index) without an undo action. */
    void placeField(const OTableFieldDescRef& rField, sal_uInt16 nPosition);
    /** Records the deletion, then blanks the column. */
    void deleteColumn(sal_uInt16 nPosition);
    /** The field goes; an empty field takes the last column. */
    void blankColumn(sal_uInt16 nPosition);
    /** The field at the 1-based position nFrom goes to nTo, the fields between shifting; no
        undo action. */
    void moveField(sal_uInt16 nFrom, sal_uInt16 nTo);
    /** Every non-empty field deleted, each with its undo action. */
    void clearFields();
    /** The fields taken from the window of that alias are deleted. */
    void deleteFieldsOfAlias(const rtl::OUString& rAlias);

    // ---- values for undo -------------------------------------------------------------------
    rtl::OUString cellValueText(sal_uInt16 nRowId, sal_uInt16 nPosition);
    void restoreCellValue(sal_uInt16 nRowId, sal_uInt16 nPosition, const rtl::OUString& rText);
    void setFieldWidth(sal_uInt16 nPosition, long nWidth);
    sal_uInt16 columnIdAt(sal_uInt16 nPosition) const { return nPosition; }
    /** The column width dialog on the field's column; a new width is one undo step. */
    void askFieldWidth(sal_uInt16 nPosition);
    bool isUndoInProgress() const { return m_bInUndoMode; }
    void setUndoInProgress(bool b) { m_bInUndoMode = b; }

    /** Writes the cell being edited into its field; false when it was refused. */
    bool commitPendingEdit();
    /** Whether a field name is being typed into the field row: saving commits it first. */
    bool isTypingField() const;
    void applyReadOnly(bool bReadOnly);
    /** The text a cell shows (tests and assistive technology read it). */
    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;
    /** Delete on a selected column deletes it; in a cell it edits. */
    void KeyInput(const KeyEvent& rKEvt) override;
    /** A field's title dragged onto another's moves the field there (one undo step). */
    void ColumnMoved(sal_uInt16 nColId) override;
    /** A column sized by its title's edge or the width dialog: one undo step. */
    void ColumnResized(sal_uInt16 nColId) override;
    /** The menus of the row titles (rows shown, distinct) and of a field's title (delete). */
    void Command(const CommandEvent& rCEvt) override;
    AccessibleCell CreateAccessibleCell(long nRow, sal_uInt16 nColId) override;
    /** A table window's field is taken (as a link); the cell being edited is saved first. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    /** The dropped field goes into the first free column, its field cell edited. */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

    /** The entries of the grid's menus. */
    enum MenuId : sal_uInt16
    {
        MENU_COLUMN_WIDTH = 21,
        MENU_DELETE_COLUMN = 5713,
        MENU_FUNCTIONS = 12142,
        MENU_TABLES = 12143,
        MENU_ALIASES = 12144,
        MENU_DISTINCT = 12145
    };

    // The cell controls (tests type into them as a user does).
    Edit& textCell() const { return *m_pTextCell; }
    ComboBox& fieldCell() const { return *m_pFieldCell; }
    qvt::CheckBoxControl& visibleCell() const { return *m_pVisibleCell; }
    ListBox& functionCell() const { return *m_pFunctionCell; }
    ListBox& tableCell() const { return *m_pTableCell; }
    ListBox& orderCell() const { return *m_pOrderCell; }

    /** The names of the function row's list: none, the aggregates, the grouping entry. */
    const std::vector<rtl::OUString>& functionNames() const { return m_aFunctions; }

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override;
    void InitController(qvt::CellControllerRef& rController, long nRow, sal_uInt16 nColId) override;
    bool SaveModified() override;
    void CellModified() override;

private:
    sal_uInt16 positionOfColumnId(sal_uInt16 nColId) const;
    void recordCellChange(const rtl::OUString& rOld, const rtl::OUString& rNew, sal_uInt16 nRowId,
                          sal_uInt16 nPosition);
    void openUndoGroup(bool& rGroup);
    void closeUndoGroup(bool& rGroup);
    /** The items of a typed list of fields ("a, b"); the text alone when it is one field or
        an item has an alias. */
    std::vector<rtl::OUString> splitFieldList(const rtl::OUString& rText) const;
    /** A typed aggregate of one column ("SUM(amount)") is that column with the function, so
        that its criteria go where the aggregate's do; false for any other text. */
    bool bindTypedAggregate(const OTableFieldDescRef& pField,
                            const connectivity::OSQLParseNode& rStatement);
    bool saveFieldCell(const OTableFieldDescRef& pField, const rtl::OUString& rText, bool& rGroup);
    bool bindColumn(const OTableFieldDescRef& pField, const rtl::OUString& rTable,
                    const rtl::OUString& rColumn);
    bool parseFieldExpression(const OTableFieldDescRef& pField, const rtl::OUString& rText);
    bool saveCriterion(const OTableFieldDescRef& pField, sal_uInt16 nLine,
                       const rtl::OUString& rText, rtl::OUString& rStored);
    void saveFunction(const OTableFieldDescRef& pField);
    bool mustStayVisible(const OTableFieldDesc& rField) const;
    /** Whether a table window of the query has a column of that name. */
    bool isColumnOfQuery(const rtl::OUString& rName) const;
    void showMessage(sal_uInt16 nId, const rtl::OUString& rName);
    void markModified();
    rtl::OUString sortName(EOrderDir eDir) const;
    /** Each column as wide as its field keeps (fields move between columns). */
    void syncColumnWidths();

    OQueryController& m_rController;
    OQueryTableView* m_pTableView = nullptr;
    std::vector<bool> m_aVisibleRows;
    long m_nVisibleCount = 0;
    long m_nSeekRow = 0;
    std::vector<rtl::OUString> m_aFunctions;
    std::vector<rtl::OUString> m_aSortNames;
    std::vector<rtl::OUString> m_aRowTitles;
    sal_Int32 m_nMaxColumns = 0;
    bool m_bOrderByUnrelated = true;
    bool m_bGroupByUnrelated = true;
    bool m_bInUndoMode = false;
    bool m_bReadOnly = false;
    bool m_bSyncingWidths = false;

    Edit* m_pTextCell = nullptr;
    ComboBox* m_pFieldCell = nullptr;
    qvt::CheckBoxControl* m_pVisibleCell = nullptr;
    qvt::ListBoxControl* m_pFunctionCell = nullptr;
    qvt::ListBoxControl* m_pTableCell = nullptr;
    qvt::ListBoxControl* m_pOrderCell = nullptr;
};

// ---- undo actions of the grid's columns ----------------------------------------------------

/** A column action: the grid and the column's 1-based position (0: not set). */
class OQueryDesignFieldUndoAct : public OCommentUndoAction
{
public:
    OQueryDesignFieldUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nCommentId,
                             sal_uInt16 nPosition)
        : OCommentUndoAction(nCommentId), m_pGrid(pGrid), m_nPosition(nPosition)
    {
    }

protected:
    /** Runs the step with the grid recording nothing. */
    template <class F> void quietly(F aStep)
    {
        if (!m_pGrid || m_nPosition == 0)
            return;
        m_pGrid->setUndoInProgress(true);
        aStep();
        m_pGrid->setUndoInProgress(false);
    }
    OSelectionBrowseBox* m_pGrid;
    sal_uInt16 m_nPosition;
};

/** A cell changed: undo and redo exchange the cell's value with the stored one. */
class OTabFieldCellModifiedUndoAct : public OQueryDesignFieldUndoAct
{
public:
    OTabFieldCellModifiedUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nPosition,
                                 sal_uInt16 nRowId, const rtl::OUString& rValue)
        : OQueryDesignFieldUndoAct(pGrid, STR_QUERY_UNDO_MODIFY_CELL, nPosition), m_nRowId(nRowId),
          m_aValue(rValue)
    {
    }
    void Undo() override { exchange(); }
    void Redo() override { exchange(); }

private:
    void exchange();
    sal_uInt16 m_nRowId;
    rtl::OUString m_aValue;
};

/** A column resized: undo and redo exchange its width with the stored one. */
class OTabFieldSizedUndoAct : public OQueryDesignFieldUndoAct
{
public:
    OTabFieldSizedUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nPosition, long nWidth)
        : OQueryDesignFieldUndoAct(pGrid, STR_QUERY_UNDO_SIZE_COLUMN, nPosition), m_nWidth(nWidth)
    {
    }
    void Undo() override { exchange(); }
    void Redo() override { exchange(); }

private:
    void exchange();
    long m_nWidth;
};

/** A field placed or deleted: the action keeps the record. */
class OTabFieldUndoAct : public OQueryDesignFieldUndoAct
{
public:
    OTabFieldUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nCommentId, sal_uInt16 nPosition,
                     const OTableFieldDescRef& rField)
        : OQueryDesignFieldUndoAct(pGrid, nCommentId, nPosition), m_pField(rField)
    {
    }

protected:
    void put()
    {
        quietly([this] { m_pGrid->placeField(m_pField, m_nPosition); });
    }
    void blank()
    {
        quietly([this] { m_pGrid->blankColumn(m_nPosition); });
    }
    OTableFieldDescRef m_pField;
};

class OTabFieldDelUndoAct : public OTabFieldUndoAct
{
public:
    OTabFieldDelUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nPosition,
                        const OTableFieldDescRef& rField)
        : OTabFieldUndoAct(pGrid, STR_QUERY_UNDO_DELETE_COLUMN, nPosition, rField)
    {
    }
    void Undo() override { put(); }
    void Redo() override { blank(); }
};

/** A column moved: undo and redo move the field back to the stored position and store the one
    it came from. */
class OTabFieldMovedUndoAct : public OTabFieldUndoAct
{
public:
    OTabFieldMovedUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nPosition,
                          const OTableFieldDescRef& rField)
        : OTabFieldUndoAct(pGrid, STR_QUERY_UNDO_MOVE_COLUMN, nPosition, rField)
    {
    }
    void Undo() override { exchange(); }
    void Redo() override { exchange(); }

private:
    void exchange();
};

class OTabFieldCreateUndoAct : public OTabFieldUndoAct
{
public:
    OTabFieldCreateUndoAct(OSelectionBrowseBox* pGrid, sal_uInt16 nPosition,
                           const OTableFieldDescRef& rField)
        : OTabFieldUndoAct(pGrid, STR_QUERY_UNDO_CREATE_COLUMN, nPosition, rField)
    {
    }
    void Undo() override { blank(); }
    void Redo() override { put(); }
};

} // namespace dared
