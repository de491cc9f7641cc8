// The browse box: a grid whose cells the derived class paints and reads through hooks, with
// a title row, columns by id, a count of rows and a cursor on one cell. The edit browse box
// adds cell editing: on the current cell it shows the window of a cell controller the derived
// class hands out, fills it (InitController), and writes its value back (SaveModified)
// before the cursor leaves a modified cell. Tab travels cell by cell; the derived class
// decides where Tab leaves the grid (IsTabAllowed).

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/scrbar.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <set>
#include <vector>

typedef sal_uInt32 BrowserMode;
// What the mode bits change here: the cell lines painted, whether the cursor is drawn, whether
// a click on a column's title selects the column, and whether the box scrolls sideways to the
// cursor's column, with a scroll bar when the columns are wider than the box. The other bits are
// kept and read back.
inline constexpr BrowserMode BROWSER_COLUMNSELECTION = 0x0001;
inline constexpr BrowserMode BROWSER_HLINES = 0x0010;
inline constexpr BrowserMode BROWSER_VLINES = 0x0020;
inline constexpr BrowserMode BROWSER_HIDESELECT = 0x0100;
inline constexpr BrowserMode BROWSER_HIDECURSOR = 0x0200;
inline constexpr BrowserMode BROWSER_AUTO_VSCROLL = 0x1000;
inline constexpr BrowserMode BROWSER_AUTO_HSCROLL = 0x2000;

inline constexpr long BROWSER_ENDOFSELECTION = -1;
inline constexpr sal_uInt16 BROWSER_INVALIDID = 0xFFFF;

class BrowseBox;

/** What assistive technology is told of one cell: its role, its name (the text it shows) and
    its states (ACCESSIBLE_STATE_* of guikit). */
struct AccessibleCell
{
    AccessibleRole eRole = AccessibleRole::Text;
    rtl::OUString aName;
    sal_uInt64 nStates = 0;
};

// The window below the title row; cell editors are its children.
class BrowserDataWin : public Window
{
public:
    explicit BrowserDataWin(BrowseBox* pParent);
    void MouseButtonDown(const MouseEvent& rMEvt) override;

private:
    BrowseBox* mpBox;
};

class BrowseBox : public Control
{
public:
    static constexpr long TITLE_HEIGHT = 20;
    static constexpr long ROW_HEIGHT = 20;

    BrowseBox(Window* pParent, WinBits nStyle = 0, BrowserMode nMode = 0);
    ~BrowseBox() override;

    void SetMode(BrowserMode nMode);
    BrowserMode GetMode() const { return mnMode; }

    // ---- columns ------------------------------------------------------------------------
    static constexpr sal_uInt16 APPEND = 0xFFFF;
    /** The title bits the database windows insert their data columns with. */
    static constexpr sal_uInt16 TITLE_STDSTYLE = 0x451;
    /** A column with a unique id (not 0), its title and width; nBits are the title's
        alignment bits, kept. */
    void InsertDataColumn(sal_uInt16 nItemId, const rtl::OUString& rText, long nWidth,
                          sal_uInt16 nBits = 0, sal_uInt16 nPos = APPEND);
    void RemoveColumns();
    sal_uInt16 ColCount() const { return sal_uInt16(maColumns.size()); }
    sal_uInt16 GetColumnId(sal_uInt16 nPos) const;
    sal_uInt16 GetColumnPos(sal_uInt16 nId) const;
    void SetColumnTitle(sal_uInt16 nId, const rtl::OUString& rTitle);
    rtl::OUString GetColumnTitle(sal_uInt16 nId) const;
    /** Sizes the column; ColumnResized tells the derived class. */
    void SetColumnWidth(sal_uInt16 nId, long nWidth);
    long GetColumnWidth(sal_uInt16 nId) const;
    virtual void ColumnResized(sal_uInt16) {}
    /** The width that shows the title and the cell texts of every row in full. */
    long GetAutoColumnWidth(sal_uInt16 nId);
    /** The width that shows a column title in full: a column's standard width. */
    long GetDefaultColumnWidth(const rtl::OUString& rTitle) const;
    /** Moves the column to the position (the frozen columns' positions excepted). */
    void SetColumnPos(sal_uInt16 nId, sal_uInt16 nPos);
    /** The user moved the column by its title (SetColumnPos has put it there). */
    virtual void ColumnMoved(sal_uInt16) {}
    /** Whether a title dragged onto another column's title moves its column there. */
    void EnableColumnMoving(bool bEnable) { mbColumnMoving = bEnable; }
    /** A frozen column stays at the left when the grid scrolls sideways. */
    void FreezeColumn(sal_uInt16 nId, bool bFreeze = true);
    bool IsFrozen(sal_uInt16 nId) const;

    // ---- rows ---------------------------------------------------------------------------
    virtual void RowInserted(long nRow, long nNumRows = 1, bool bDoPaint = true);
    virtual void RowRemoved(long nRow, long nNumRows = 1, bool bDoPaint = true);
    long GetRowCount() const { return mnRowCount; }

    // ---- cursor -------------------------------------------------------------------------
    long GetCurRow() const { return mnCurRow; }
    sal_uInt16 GetCurColumnId() const { return mnCurColId; }
    bool GoToRow(long nRow);
    bool GoToColumnId(sal_uInt16 nColId);
    bool GoToRowColumnId(long nRow, sal_uInt16 nColId);
    /** The first column shown after the frozen ones (sideways scrolling). */
    void SetFirstScrollColumn(sal_uInt16 nPos);
    sal_uInt16 GetFirstScrollColumn() const { return mnFirstScrollCol; }
    /** With BROWSER_AUTO_HSCROLL: scrolls sideways until the column is shown whole (as far
        as the box is wide). */
    void MakeColumnVisible(sal_uInt16 nColId);
    long GetTopRow() const { return mnTopRow; }
    void SetTopRow(long nRow);
    /** The rows a page shows in the current size; at least 1. */
    long GetVisibleRows() const;

    // ---- row selection ------------------------------------------------------------------
    /** The column whose cells are the row headers: a click there selects the row (Shift+click
        the rows from the last one clicked, Ctrl+click adds or removes one); a click on any
        other cell ends the selection. BROWSER_INVALIDID (the default): rows are not selected. */
    void SetRowHeaderColumn(sal_uInt16 nColId) { mnHeaderColId = nColId; }
    void SelectRow(long nRow, bool bSelect = true);
    void SetNoSelection();
    bool IsRowSelected(long nRow) const { return maSelectedRows.count(nRow) != 0; }
    long GetSelectRowCount() const { return long(maSelectedRows.size()); }
    /** The selected rows, ascending. */
    std::vector<long> GetSelectedRows() const
    {
        return std::vector<long>(maSelectedRows.begin(), maSelectedRows.end());
    }

    // ---- column selection (BROWSER_COLUMNSELECTION) ------------------------------------
    /** A click on a column's title selects it alone, Ctrl+click adds or removes it; a click
        on a cell ends the selection. */
    void SelectColumnPos(sal_uInt16 nPos, bool bSelect = true);
    bool IsColumnSelected(sal_uInt16 nColId) const { return maSelectedCols.count(nColId) != 0; }
    sal_uInt16 GetSelectColumnCount() const { return sal_uInt16(maSelectedCols.size()); }
    /** The position of the leftmost selected column, BROWSER_INVALIDID where none is. */
    sal_uInt16 FirstSelectedColumn() const;

    // ---- geometry -----------------------------------------------------------------------
    /** The cell's rectangle in the box; empty when the column is scrolled out or unknown. */
    Rectangle GetFieldRectPixel(long nRow, sal_uInt16 nColId) const;
    /** The row at a height of the box (-1 on the title row) and the column at a position. */
    long GetRowAtYPosPixel(long nY) const;
    sal_uInt16 GetColumnAtXPosPixel(long nX) const;
    Window& GetDataWindow() const { return *mpDataWin; }

    /** The text the derived class gives for a cell (for automatic widths and accessibility). */
    virtual rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const;
    /** The cell as assistive technology sees it: by default a text cell named by its text,
        enabled with the grid, focused on the cursor. */
    virtual AccessibleCell CreateAccessibleCell(long nRow, sal_uInt16 nColId);

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

protected:
    /** Makes nRow the row PaintCell and GetCellText work on; false where there is none. */
    virtual bool SeekRow(long nRow) = 0;
    virtual void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const = 0;
    /** Asked before the cursor moves; false keeps it where it is. */
    virtual bool CursorMoving(long nNewRow, sal_uInt16 nNewColId);
    virtual void CursorMoved() {}
    /** A click on a cell, after the cursor moved there. */
    virtual void CellClicked(long /*nRow*/, sal_uInt16 /*nColId*/) {}
    /** A click on the title of a column the cursor moved to. */
    virtual void TitleClicked(sal_uInt16 /*nColId*/) {}
    /** The columns shown scrolled sideways. */
    virtual void Scrolled() {}

    /** Moves the cursor by Tab (bForward) or Shift+Tab; false at the grid's end. */
    bool TabTravel(bool bForward);
    bool IsCursorAt(long nRow, sal_uInt16 nColId) const
    {
        return nRow == mnCurRow && nColId == mnCurColId;
    }

private:
    friend class BrowserDataWin;
    struct Column
    {
        sal_uInt16 nId;
        rtl::OUString aTitle;
        long nWidth;
        sal_uInt16 nBits;
        bool bFrozen;
    };
    // What a press on a title started: a selection (and perhaps a move) or a resize.
    enum class TitleDrag
    {
        None,
        Move,
        Size
    };
    DECL_LINK(ScrollHdl, ScrollBar*);
    bool ImplGoTo(long nRow, sal_uInt16 nColId);
    void ImplTitleMouseDown(const MouseEvent& rMEvt);
    // The column whose right edge lies within a few pixels of the position, or none.
    sal_uInt16 ImplSizingColumnAt(long nX) const;
    long ImplScrollableWidth() const;
    void ImplUpdateScrollBar();
    long ImplDataHeight() const;
    void ImplSelectByClick(long nRow, const MouseEvent& rMEvt);
    void ImplShiftSelection(long nRow, long nDelta);
    void ImplMakeVisible(long nRow);
    void ImplDataMouseDown(const MouseEvent& rMEvt);
    // The columns in the order shown: the frozen ones, then those from the scroll position.
    std::vector<sal_uInt16> ImplShownPositions() const;

    std::vector<Column> maColumns;
    BrowserDataWin* mpDataWin;
    BrowserMode mnMode;
    long mnRowCount = 0;
    long mnCurRow = BROWSER_ENDOFSELECTION;
    sal_uInt16 mnCurColId = 0;
    long mnTopRow = 0;
    sal_uInt16 mnFirstScrollCol = 0;
    sal_uInt16 mnHeaderColId = BROWSER_INVALIDID;
    std::set<long> maSelectedRows;
    long mnSelectAnchor = BROWSER_ENDOFSELECTION;
    std::set<sal_uInt16> maSelectedCols;
    ScrollBar* mpHScroll;
    bool mbColumnMoving = false;
    TitleDrag meDrag = TitleDrag::None;
    sal_uInt16 mnDragColId = 0;
    long mnDragStartX = 0;
    long mnDragStartWidth = 0;
};

namespace qvt
{

// ---- cell editors -----------------------------------------------------------------------

/** The drop-down list a cell is edited with. Closed it shows the chosen entry; a click or Alt+Down
    opens the list below the cell; Up, Down, Page Up, Page Down, Home, End and the wheel
    step through the entries without opening it. */
class ListBoxControl : public ListBox
{
public:
    explicit ListBoxControl(Window* pParent, WinBits nStyle = 0);
    /** Opens the list; the entry chosen there is taken as the user's choice. */
    void OpenDropDown();
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Command(const CommandEvent& rCEvt) override;

private:
    // Selects as the user does (the select handler runs); false for an entry not selectable.
    bool ImplChoose(sal_uInt16 nPos);
    void ImplStep(int nStep);
};

/** A check box filling a cell, its box centred. */
class CheckBoxControl : public Control
{
public:
    explicit CheckBoxControl(Window* pParent, WinBits nStyle = 0);
    CheckBox& GetBox() { return *mpBox; }
    void EnableTriState(bool bTriState) { mpBox->EnableTriState(bTriState); }
    void Resize() override;
    void GetFocus() override;
    void KeyInput(const KeyEvent& rKEvt) override;

private:
    CheckBox* mpBox;
};

/** What the grid edits a cell with: a window it shows on the cell and its modified state. */
class CellController
{
public:
    explicit CellController(Control* pWindow);
    virtual ~CellController();
    Control& GetWindow() const { return *mpWindow; }
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;
    /** Whether the key may move the grid's cursor while this cell is edited. */
    virtual bool MoveAllowed(const KeyEvent& rEvt) const;
    /** The cell was clicked and so made the edited one: the click is the editor's too. */
    virtual void Clicked() {}
    /** Called by the editor on every change the user makes. */
    void SetModifyHdl(const Link& rLink) { maModifyHdl = rLink; }

protected:
    void Modified() { maModifyHdl.Call(this); }

private:
    Control* mpWindow;
    Link maModifyHdl;
};
typedef std::shared_ptr<CellController> CellControllerRef;

class ListBoxCellController : public CellController
{
public:
    explicit ListBoxCellController(ListBoxControl* pWindow);
    ~ListBoxCellController() override;
    ListBoxControl& GetListBox() const { return static_cast<ListBoxControl&>(GetWindow()); }
    bool IsModified() const override;
    void ClearModified() override;
    /** Up, Down and the page keys step through the entries; they do not leave the cell. */
    bool MoveAllowed(const KeyEvent& rEvt) const override;
    /** A click on the cell opens its list. */
    void Clicked() override;

private:
    DECL_LINK(ListBoxSelectHdl, ListBox*);
    sal_uInt16 mnSavedPos;
};

class CheckBoxCellController : public CellController
{
public:
    explicit CheckBoxCellController(CheckBoxControl* pWindow);
    ~CheckBoxCellController() override;
    CheckBox& GetCheckBox() const;
    bool IsModified() const override;
    void ClearModified() override;

private:
    DECL_LINK(ModifyHdl, CheckBox*);
    TriState meSavedState;
};

class EditCellController : public CellController
{
public:
    explicit EditCellController(Edit* pWindow);
    ~EditCellController() override;
    Edit& GetEditWindow() const { return static_cast<Edit&>(GetWindow()); }
    bool IsModified() const override;
    void ClearModified() override;
    bool MoveAllowed(const KeyEvent& rEvt) const override;

private:
    DECL_LINK(ModifyHdl, Edit*);
};

// What the edit browse box's flags ask for.
inline constexpr sal_Int32 EBBF_ACTIVATE_ON_BUTTONDOWN = 0x0001;
inline constexpr sal_Int32 EBBF_SMART_TAB_TRAVEL = 0x0008;

class EditBrowseBox : public BrowseBox
{
public:
    EditBrowseBox(Window* pParent, sal_Int32 nBrowserFlags, WinBits nBits, BrowserMode nMode = 0);
    ~EditBrowseBox() override;

    /** Completes the grid after the derived class is built. */
    virtual void Init();

    /** Shows the cell's controller on the cell (the current one without arguments). */
    void ActivateCell(long nRow, sal_uInt16 nColId, bool bCellFocus = true);
    void ActivateCell() { ActivateCell(GetCurRow(), GetCurColumnId()); }
    /** Hides the controller; bUpdate saves a modified value first. */
    void DeactivateCell(bool bUpdate = true);
    bool IsEditing() const { return mxController != nullptr; }
    const CellControllerRef& Controller() const { return mxController; }
    bool IsModified() const { return mxController && mxController->IsModified(); }
    sal_Int32 GetBrowserFlags() const { return mnBrowserFlags; }

    void RowInserted(long nRow, long nNumRows = 1, bool bDoPaint = true) override;
    void RowRemoved(long nRow, long nNumRows = 1, bool bDoPaint = true) override;
    /** The cell being edited follows its column's new width. */
    void ColumnResized(sal_uInt16 nId) override;
    void Resize() override;
    long PreNotify(NotifyEvent& rNEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;

    /** Paints a check box state into a cell, greyed when not enabled. */
    static void PaintTristate(OutputDevice& rDev, const Rectangle& rRect, TriState eState,
                              bool bEnabled);

protected:
    /** A new controller for the cell, or none where the cell cannot be edited. */
    virtual CellController* GetController(long nRow, sal_uInt16 nColId);
    virtual void InitController(CellControllerRef& rController, long nRow, sal_uInt16 nColId);
    /** Writes the controller's value back; false keeps the cursor on the cell. */
    virtual bool SaveModified();
    /** The user changed the controller's value. */
    virtual void CellModified() {}
    /** Whether Tab (bForward) or Shift+Tab stays in the grid from the current cell. */
    virtual bool IsTabAllowed(bool bForward) const;

    bool CursorMoving(long nNewRow, sal_uInt16 nNewColId) override;
    void CursorMoved() override;
    void CellClicked(long nRow, sal_uInt16 nColId) override;
    /** A title click ends the editing: the column is what the keys act on now. */
    void TitleClicked(sal_uInt16 nColId) override;
    void Scrolled() override;

private:
    DECL_LINK(ModifyHdl, CellController*);
    void ImplPlaceController();

    CellControllerRef mxController;
    long mnEditRow = BROWSER_ENDOFSELECTION;
    sal_uInt16 mnEditColId = 0;
    sal_Int32 mnBrowserFlags;
    bool mbInSave = false;
};

} // namespace qvt
