// The grid of the table designer: one row per design row with its field name, type and
// description, a handle column with the key and current-row marks, and the row commands
// (insert, delete, key, the row clipboard), every change recorded for undo.

#pragma once

#include <tabledesign/tablecontroller.hxx>

#include <control/sqlnameedit.hxx>
#include <misc/tablerow.hxx>

#include <orv/Any.hxx>
#include <rtl/ref.hxx>
#include <uitools/editbrowsebox.hxx>
#include <uitools/transfer.hxx>

#include <set>

namespace dared
{

class OTableDesignView;
class OTableFieldDescWin;

/** The ids of the grid's columns and of the properties the editor below edits. */
enum TableFieldId : sal_uInt16
{
    FIELD_NAME = 1,
    FIELD_TYPE = 2,
    FIELD_DESCR = 3,
    FIELD_PROPERTY_REQUIRED_ID = 4,
    FIELD_PROPERTY_NUMTYPE_ID = 5,
    FIELD_PROPERTY_AUTOINC_ID = 6,
    FIELD_PROPERTY_DEFAULT_ID = 7,
    FIELD_PROPERTY_TEXTLEN_ID = 8,
    FIELD_PROPERTY_LENGTH_ID = 9,
    FIELD_PROPERTY_SCALE_ID = 10,
    FIELD_PROPERTY_BOOL_DEFAULT_ID = 11,
    FIELD_PROPERTY_FORMAT_ID = 12,
    /** The handle column: the row marks, no cell of its own to edit. */
    FIELD_HANDLE = 100
};

/** The entries of the handle column's menu. */
enum TableRowCommand : sal_uInt16
{
    ROW_CUT = 5710,
    ROW_COPY = 5711,
    ROW_PASTE = 5712,
    ROW_DELETE = 5713,
    ROW_INSERT = 38889,
    ROW_PRIMARY_KEY = 38890,
    // of a column title's menu
    COLUMN_WIDTH = 21
};

class OTableEditorCtrl : public qvt::EditBrowseBox, public IClipboardTest
{
public:
    OTableEditorCtrl(Window* pParent, OTableController& rController);
    ~OTableEditorCtrl() override;

    void Init() override;
    void setReadOnly(bool bReadOnly);
    bool isReadOnly() const { return m_bReadOnly; }
    void setFieldDescWin(OTableFieldDescWin* pWin);
    /** Loads the row into the cells and the property editor. */
    void showRow(long nRow, bool bGrabFocus);
    /** What a type change fits to the new type: length, decimals, nulls, auto value. */
    struct FieldLimits
    {
        sal_Int32 nPrecision = 0;
        sal_Int32 nScale = 0;
        sal_Int32 nNullable = 1;
        bool bAutoIncrement = false;
    };
    /** The limits of the row's column as the property editor shows them. */
    FieldLimits fieldLimits(long nRow);
    void setFieldLimits(long nRow, const FieldLimits& rLimits);
    /** Commits the cell edited and the property editor into the cursor row. */
    bool commitCurrentRow();
    /** The controller reloaded its rows or put rows in front. */
    void rowsReloaded();
    void rowsInserted(long nRow, long nCount);

    // The values by field id; row -1 is the cursor row.
    void setCellValue(long nRow, sal_uInt16 nFieldId, const orv::Any& rValue);
    orv::Any cellValue(long nRow, sal_uInt16 nFieldId);
    void setCellType(long nRow, sal_uInt16 nFieldId, const TOTypeInfoSP& pType);
    void changeCurrentRowType(const TOTypeInfoSP& pType);
    /** The one entry of every change of a cell or a property (undo, modified state). */
    void handleCellChange(long nRow, sal_uInt16 nFieldId);

    // The row commands; the selection is the cursor row.
    void copyRows();
    void deleteRows();
    void pasteRowsAt(long nRow);
    void insertEmptyRowsAt(long nRow, long nCount = 1);
    bool canSetPrimaryKey() const;
    bool canInsertRowsAt(long nRow) const;
    bool canDeleteRows() const;
    /** Makes the rows acted on the key (bSet) or no key column at all (false). */
    void applyPrimaryKey(bool bSet);
    /** Whether the key rows are exactly the rows acted on. */
    bool areActedRowsTheKey() const;
    /** Sets the key flags of the rows without recording an undo action. */
    void setKeyRows(const std::set<long>& rRemove, const std::set<long>& rAdd);

    OTableController& getController() const { return m_rController; }
    std::vector<OTableRowSP>& getRows() const { return m_rController.getRows(); }
    OTableFieldDescWin* getFieldDescWin() const { return m_pDescrWin; }
    long getDataRow() const { return m_nDataRow; }
    /** Counts the undo steps since the grid was made (undo actions keep it). */
    sal_uInt16& undoCounter() { return m_nUndoCounter; }
    void afterUndo(bool bUndo);

    OSQLNameEdit& getNameEdit() const { return *m_pNameCell; }
    qvt::ListBoxControl& getTypeList() const { return *m_pTypeCell; }
    Edit& getDescriptionEdit() const { return *m_pDescrCell; }

    // IClipboardTest
    bool canCut() const override;
    bool canCopy() const override;
    bool canPaste() const override;
    bool ownsFocus() const override { return HasChildPathFocus(); }
    void copySelection() override;
    void cutSelection() override;
    void pasteClipboard() override;

    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Command(const CommandEvent& rCEvt) override;

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;
    bool CursorMoving(long nNewRow, sal_uInt16 nNewColId) override;
    void CursorMoved() override;
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override;
    void InitController(qvt::CellControllerRef& rController, long nRow, sal_uInt16 nColId) override;
    bool SaveModified() override;
    void CellModified() override;

private:
    OTableRowSP rowAt(long nRow) const;
    /** The rows the row commands act on: the selected ones, else the cursor row; ascending. */
    std::vector<long> rowsActedOn() const;
    TableFieldDescription* fieldAt(long nRow) const;
    long resolve(long nRow) const { return nRow < 0 ? GetCurRow() : nRow; }
    void storeCellToRow(long nRow, sal_uInt16 nFieldId);
    /** Removes the column of the row whose name was erased, when the name is still empty as the
        name cell is left. */
    void dropEmptiedField();
    void fillCellControls(long nRow);
    void applyTypeSelection();
    void markModified();
    void showDescriptionOf(long nRow);
    void saveDescriptionInto(long nRow);
    TOTypeInfoSP typeForNewField() const;
    DECL_LINK(OnClipboardChanged, TransferableDataHelper*);

    OTableController& m_rController;
    // Paste's state follows what the clipboard holds, whoever put it there.
    rtl::Reference<TransferableClipboardListener> m_xClipboardListener;
    OTableFieldDescWin* m_pDescrWin = nullptr;
    OSQLNameEdit* m_pNameCell = nullptr;
    qvt::ListBoxControl* m_pTypeCell = nullptr;
    Edit* m_pDescrCell = nullptr;
    OTableRowSP m_pSeekRow;
    long m_nSeekRow = -1;
    long m_nDataRow = 0;
    long m_nOldDataRow = -1;
    // The row whose name was erased in the name cell; -1 none.
    long m_nEmptiedRow = -1;
    rtl::OUString m_aErasedName;
    sal_uInt16 m_nUndoCounter = 0;
    bool m_bReadOnly = true;
};

} // namespace dared
