// The edit browse box: a grid of names and flags edited cell by cell through posted keys and
// clicks, values written back before the cursor leaves a cell.
#include <uitools/editbrowsebox.hxx>

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using rtl::OUString;

struct Line
{
    OUString aName;
    bool bFlag = false;
};

// Column 1 edits a name as text, column 2 a flag as a check box; row 2 is read-only.
class LineGrid : public qvt::EditBrowseBox
{
public:
    explicit LineGrid(Window* pParent)
        : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN | qvt::EBBF_SMART_TAB_TRAVEL, 0,
                        BROWSER_HLINES | BROWSER_VLINES)
    {
        InsertDataColumn(1, u"Name", 120);
        InsertDataColumn(2, u"Flag", 60);
    }
    void Init() override
    {
        EditBrowseBox::Init();
        m_pEdit = new Edit(&GetDataWindow());
        m_pCheck = new qvt::CheckBoxControl(&GetDataWindow());
        RowInserted(0, long(aLines.size()));
    }
    OUString GetCellText(long nRow, sal_uInt16 nColId) const override
    {
        if (nRow < 0 || nRow >= long(aLines.size()))
            return OUString();
        return nColId == 1 ? aLines[nRow].aName : OUString(aLines[nRow].bFlag ? u"1" : u"0");
    }

    std::vector<Line> aLines{{u"alpha", false}, {u"beta", true}, {u"gamma", false}};
    bool bRefuseSave = false;
    int nSaves = 0;
    int nModifies = 0;

protected:
    bool SeekRow(long nRow) override
    {
        m_nSeekRow = nRow;
        return nRow < long(aLines.size());
    }
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override
    {
        if (nColId == 1)
            rDev.DrawText(rRect, GetCellText(m_nSeekRow, 1), TEXT_DRAW_LEFT | TEXT_DRAW_CLIP);
        else
            PaintTristate(rDev, rRect, aLines[m_nSeekRow].bFlag ? STATE_CHECK : STATE_NOCHECK,
                          m_nSeekRow != 2);
    }
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override
    {
        if (nRow == 2)
            return nullptr;
        if (nColId == 1)
            return new qvt::EditCellController(m_pEdit);
        return new qvt::CheckBoxCellController(m_pCheck);
    }
    void InitController(qvt::CellControllerRef&, long nRow, sal_uInt16 nColId) override
    {
        if (nColId == 1)
            m_pEdit->SetText(aLines[nRow].aName);
        else
            m_pCheck->GetBox().Check(aLines[nRow].bFlag);
    }
    bool SaveModified() override
    {
        ++nSaves;
        if (bRefuseSave)
            return false;
        Line& rLine = aLines[GetCurRow()];
        if (GetCurColumnId() == 1)
            rLine.aName = m_pEdit->GetText();
        else
            rLine.bFlag = m_pCheck->GetBox().IsChecked();
        return true;
    }
    void CellModified() override { ++nModifies; }

private:
    long m_nSeekRow = 0;
    Edit* m_pEdit = nullptr;
    qvt::CheckBoxControl* m_pCheck = nullptr;
};

class EditBrowseBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr, WB_DIALOGCONTROL);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(300, 200));
        m_pGrid = new LineGrid(m_pTop.get());
        m_pGrid->SetPosSizePixel(Point(10, 10), Size(200, 100));
        m_pGrid->Init();
        m_pAfter = new Edit(m_pTop.get());
        m_pAfter->SetPosSizePixel(Point(10, 150), Size(100, 20));
        m_pAfter->Show();
        m_pGrid->Show();
        m_pTop->Show();
        m_pGrid->GrabFocus();
        m_pGrid->ActivateCell();
    }
    void TearDown() override
    {
        m_pTop.reset();
        Application::ImplResetForTest();
    }
    static void key(sal_uInt16 nCode, sal_Unicode cChar = 0)
    {
        Window::DispatchKeyInput(KeyEvent(cChar, KeyCode(nCode)));
    }
    std::unique_ptr<WorkWindow> m_pTop;
    LineGrid* m_pGrid = nullptr;
    Edit* m_pAfter = nullptr;
};

} // namespace

TEST_F(EditBrowseBoxTest, TabTravelsCellByCellAndLeavesTheGridAtTheEnd)
{
    struct Step
    {
        sal_uInt16 nKey;
        long nRow;
        sal_uInt16 nColId;
        bool bEditing; // row 2 hands out no controller
    };
    const Step aSteps[] = {
        {KEY_TAB, 0, 2, true},  {KEY_TAB, 1, 1, true},   {KEY_TAB | KEY_SHIFT, 0, 2, true},
        {KEY_DOWN, 1, 2, true}, {KEY_DOWN, 2, 2, false}, {KEY_TAB | KEY_SHIFT, 2, 1, false},
        {KEY_TAB, 2, 2, false},
    };
    EXPECT_TRUE(m_pGrid->IsEditing());
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(std::to_string(s.nKey));
        key(s.nKey);
        EXPECT_EQ(s.nRow, m_pGrid->GetCurRow());
        EXPECT_EQ(s.nColId, m_pGrid->GetCurColumnId());
        EXPECT_EQ(s.bEditing, m_pGrid->IsEditing());
        EXPECT_TRUE(m_pGrid->HasChildPathFocus());
    }
    // Past the last cell Tab moves the focus on to the next control of the dialog.
    key(KEY_TAB);
    EXPECT_TRUE(m_pAfter->HasFocus());
    EXPECT_EQ(0, m_pGrid->nSaves);
}

TEST_F(EditBrowseBoxTest, AChangedCellIsSavedBeforeTheCursorLeavesIt)
{
    ASSERT_TRUE(m_pGrid->IsEditing());
    Edit& rEdit = static_cast<Edit&>(m_pGrid->Controller()->GetWindow());
    EXPECT_TRUE(rEdit.HasFocus());
    EXPECT_EQ(OUString(u"alpha"), rEdit.GetText());
    EXPECT_EQ(Point(0, 0), rEdit.GetPosPixel()); // over the first cell, below the title row
    EXPECT_EQ(Size(120, BrowseBox::ROW_HEIGHT), rEdit.GetSizePixel());
    key(KEY_END);
    key(KEY_X, u'x');
    EXPECT_TRUE(m_pGrid->IsModified());
    EXPECT_EQ(1, m_pGrid->nModifies);
    EXPECT_EQ(OUString(u"alpha"), m_pGrid->aLines[0].aName); // not yet written

    // A save that fails keeps the cursor and the edited text.
    m_pGrid->bRefuseSave = true;
    key(KEY_DOWN);
    EXPECT_EQ(0, m_pGrid->GetCurRow());
    EXPECT_TRUE(m_pGrid->IsModified());
    EXPECT_EQ(OUString(u"alphax"), rEdit.GetText());

    m_pGrid->bRefuseSave = false;
    key(KEY_DOWN);
    EXPECT_EQ(1, m_pGrid->GetCurRow());
    EXPECT_EQ(OUString(u"alphax"), m_pGrid->aLines[0].aName);
    EXPECT_EQ(2, m_pGrid->nSaves);
    // The editor moved to the new cell with that cell's value, unmodified.
    EXPECT_EQ(OUString(u"beta"), rEdit.GetText());
    EXPECT_FALSE(m_pGrid->IsModified());
    EXPECT_EQ(Point(0, BrowseBox::ROW_HEIGHT), rEdit.GetPosPixel());
}

TEST_F(EditBrowseBoxTest, ClickingACheckCellTogglesItAndSpaceTogglesAgain)
{
    // The flag of row 1: x inside column 2, y inside the second row below the title.
    m_pTop->SimulateClick(Point(10 + 150, 10 + BrowseBox::TITLE_HEIGHT + 25));
    EXPECT_EQ(1, m_pGrid->GetCurRow());
    EXPECT_EQ(2, m_pGrid->GetCurColumnId());
    ASSERT_TRUE(m_pGrid->IsEditing());
    // The button's release lands on the check box shown under the pointer: one click toggles.
    EXPECT_TRUE(m_pGrid->IsModified());
    EXPECT_TRUE(m_pGrid->aLines[1].bFlag); // not yet written
    key(KEY_SPACE, u' ');
    EXPECT_FALSE(m_pGrid->IsModified());
    key(KEY_SPACE, u' ');
    EXPECT_TRUE(m_pGrid->IsModified());
    EXPECT_EQ(3, m_pGrid->nModifies);
    m_pGrid->DeactivateCell();
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_FALSE(m_pGrid->aLines[1].bFlag);
    EXPECT_TRUE(m_pGrid->HasFocus());
}

TEST_F(EditBrowseBoxTest, RowsRemovedUnderTheEditedCellEndTheEditing)
{
    m_pGrid->GoToRow(1);
    ASSERT_TRUE(m_pGrid->IsEditing());
    m_pGrid->RowRemoved(0, 1);
    EXPECT_EQ(0, m_pGrid->GetCurRow());
    EXPECT_TRUE(m_pGrid->IsEditing()); // the edited row only moved up
    EXPECT_EQ(Point(0, 0), m_pGrid->Controller()->GetWindow().GetPosPixel());
    m_pGrid->RowRemoved(0, 2);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(BROWSER_ENDOFSELECTION, m_pGrid->GetCurRow());
    EXPECT_EQ(0, m_pGrid->GetRowCount());
}

// The cell being edited follows its column's width, and the cell of a column to its right
// moves with the column.
TEST_F(EditBrowseBoxTest, TheEditedCellFollowsItsColumnsWidth)
{
    ASSERT_TRUE(m_pGrid->IsEditing());
    const sal_uInt16 nColId = m_pGrid->GetCurColumnId();
    m_pGrid->SetColumnWidth(nColId, m_pGrid->GetColumnWidth(nColId) + 40);
    EXPECT_EQ(m_pGrid->GetFieldRectPixel(m_pGrid->GetCurRow(), nColId).GetSize(),
              m_pGrid->Controller()->GetWindow().GetSizePixel());
    m_pGrid->GoToColumnId(2);
    ASSERT_TRUE(m_pGrid->IsEditing());
    const long nLeft = m_pGrid->Controller()->GetWindow().GetPosPixel().X();
    m_pGrid->SetColumnWidth(1, m_pGrid->GetColumnWidth(1) - 20);
    EXPECT_EQ(m_pGrid->Controller()->GetWindow().GetPosPixel().X(), nLeft - 20);
}

TEST_F(EditBrowseBoxTest, AutomaticWidthsFitTitleAndTexts)
{
    m_pGrid->aLines[1].aName = u"a much longer name";
    const long nLong = m_pGrid->GetTextWidth(u"a much longer name");
    // The widest text with a small margin: the long name in column 1, the title in column 2.
    EXPECT_GT(m_pGrid->GetAutoColumnWidth(1), nLong);
    EXPECT_LT(m_pGrid->GetAutoColumnWidth(1), nLong + 10);
    const long nTitle = m_pGrid->GetTextWidth(u"Flag");
    EXPECT_GT(m_pGrid->GetAutoColumnWidth(2), nTitle);
    EXPECT_LT(m_pGrid->GetAutoColumnWidth(2), nTitle + 10);
    EXPECT_EQ(0, m_pGrid->GetAutoColumnWidth(9));
}

TEST_F(EditBrowseBoxTest, AFrozenColumnStaysAtTheLeftWhenTheGridScrollsSideways)
{
    m_pGrid->InsertDataColumn(3, u"Third", 50);
    m_pGrid->FreezeColumn(1);
    struct Case
    {
        sal_uInt16 nFirstScroll; // the first column position shown after the frozen ones
        long nLeftOf2;           // -1: not shown
        long nLeftOf3;
        sal_uInt16 nColumnAt130;
    };
    const Case aCases[] = {
        {1, 120, 180, 2},
        {2, -1, 120, 3},
        {3, -1, -1, BROWSER_INVALIDID},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFirstScroll);
        m_pGrid->SetFirstScrollColumn(c.nFirstScroll);
        EXPECT_EQ(0, m_pGrid->GetFieldRectPixel(0, 1).Left());
        const Rectangle a2 = m_pGrid->GetFieldRectPixel(0, 2);
        const Rectangle a3 = m_pGrid->GetFieldRectPixel(0, 3);
        EXPECT_EQ(c.nLeftOf2, a2.IsEmpty() ? -1 : a2.Left());
        EXPECT_EQ(c.nLeftOf3, a3.IsEmpty() ? -1 : a3.Left());
        EXPECT_EQ(c.nColumnAt130, m_pGrid->GetColumnAtXPosPixel(130));
    }
}

TEST_F(EditBrowseBoxTest, ClicksOnTheRowHeadersSelectRows)
{
    m_pGrid->SetRowHeaderColumn(1);
    const auto clickRow = [this](long nRow, sal_uInt16 nColId, sal_uInt16 nModifier)
    {
        const long nX = 10 + (nColId == 1 ? 60 : 150);
        const long nY = 10 + BrowseBox::TITLE_HEIGHT + nRow * BrowseBox::ROW_HEIGHT + 5;
        m_pTop->SimulateClick(Point(nX, nY), 1, nModifier);
    };
    struct Click
    {
        long nRow;
        sal_uInt16 nColId;
        sal_uInt16 nModifier;
    };
    struct Case
    {
        const char* what;
        std::vector<Click> aClicks;
        std::vector<long> aSelected;
    };
    const Case aCases[] = {
        {"a click selects its row alone", {{0, 1, 0}, {2, 1, 0}}, {2}},
        {"Shift+click selects from the row clicked before",
         {{0, 1, 0}, {2, 1, KEY_SHIFT}},
         {0, 1, 2}},
        {"Shift+click upwards", {{2, 1, 0}, {1, 1, KEY_SHIFT}}, {1, 2}},
        {"Ctrl+click adds a row", {{0, 1, 0}, {2, 1, KEY_MOD1}}, {0, 2}},
        {"Ctrl+click removes a selected row", {{0, 1, 0}, {2, 1, KEY_MOD1}, {0, 1, KEY_MOD1}}, {2}},
        {"a click on another cell ends the selection", {{0, 1, 0}, {1, 2, 0}}, {}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        m_pGrid->SetNoSelection();
        for (const Click& rClick : rCase.aClicks)
            clickRow(rClick.nRow, rClick.nColId, rClick.nModifier);
        EXPECT_EQ(rCase.aSelected, m_pGrid->GetSelectedRows());
    }

    // Selected rows keep their selection where rows inserted or removed before them move them.
    m_pGrid->SetNoSelection();
    m_pGrid->SelectRow(1);
    m_pGrid->SelectRow(2);
    m_pGrid->RowInserted(0, 1);
    EXPECT_EQ((std::vector<long>{2, 3}), m_pGrid->GetSelectedRows());
    m_pGrid->RowRemoved(1, 2);
    EXPECT_EQ((std::vector<long>{1}), m_pGrid->GetSelectedRows());
}

TEST_F(EditBrowseBoxTest, WithoutARowHeaderColumnNoClickSelects)
{
    m_pTop->SimulateClick(Point(10 + 60, 10 + BrowseBox::TITLE_HEIGHT + 5), 1, KEY_SHIFT);
    EXPECT_EQ(0, m_pGrid->GetSelectRowCount());
}

namespace
{
// Title positions of the test's box: the box stands at (10, 10), the titles are 20 high.
Point titleAt(long nX)
{
    return Point(10 + nX, 10 + BrowseBox::TITLE_HEIGHT / 2);
}

// Counts the moves the user made by dragging titles.
class MovingGrid : public LineGrid
{
public:
    using LineGrid::LineGrid;
    void ColumnMoved(sal_uInt16 nId) override { aMoved.push_back(nId); }
    std::vector<sal_uInt16> aMoved;
};
} // namespace

TEST_F(EditBrowseBoxTest, ClicksOnTitlesSelectColumnsAndEndTheEditing)
{
    m_pGrid->SetMode(m_pGrid->GetMode() | BROWSER_COLUMNSELECTION);
    struct Click
    {
        long nX;
        sal_uInt16 nModifier;
    };
    struct Case
    {
        const char* what;
        std::vector<Click> aClicks;
        std::vector<sal_uInt16> aSelected; // column ids, left to right
    };
    const Case aCases[] = {
        {"a click selects its column alone", {{60, 0}, {150, 0}}, {2}},
        {"Ctrl+click adds a column", {{60, 0}, {150, KEY_MOD1}}, {1, 2}},
        {"Ctrl+click removes a selected one", {{60, 0}, {150, KEY_MOD1}, {60, KEY_MOD1}}, {2}},
        {"a click past the last column selects nothing", {{195, 0}}, {}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        m_pGrid->SetNoSelection();
        for (const Click& rClick : rCase.aClicks)
            m_pTop->SimulateClick(titleAt(rClick.nX), 1, rClick.nModifier);
        std::vector<sal_uInt16> aSelected;
        for (sal_uInt16 nId : {sal_uInt16(1), sal_uInt16(2)})
            if (m_pGrid->IsColumnSelected(nId))
                aSelected.push_back(nId);
        EXPECT_EQ(rCase.aSelected, aSelected);
        EXPECT_EQ(sal_uInt16(aSelected.size()), m_pGrid->GetSelectColumnCount());
        EXPECT_EQ(aSelected.empty() ? BROWSER_INVALIDID : m_pGrid->GetColumnPos(aSelected.front()),
                  m_pGrid->FirstSelectedColumn());
    }

    // The cursor goes to the column clicked, whose cell is no longer edited; a changed cell is
    // saved first. A click on a cell ends the column selection.
    m_pGrid->SetNoSelection();
    m_pGrid->GoToColumnId(1);
    m_pGrid->ActivateCell();
    ASSERT_TRUE(m_pGrid->IsEditing());
    key(KEY_END);
    key(KEY_Y, u'y');
    m_pTop->SimulateClick(titleAt(150));
    EXPECT_EQ(2, m_pGrid->GetCurColumnId());
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(OUString(u"alphay"), m_pGrid->aLines[0].aName);
    EXPECT_TRUE(m_pGrid->HasFocus());
    m_pTop->SimulateClick(Point(10 + 60, 10 + BrowseBox::TITLE_HEIGHT + 5));
    EXPECT_EQ(0, m_pGrid->GetSelectColumnCount());

    // Without column selection a title click selects nothing.
    m_pGrid->SetMode(m_pGrid->GetMode() & ~BROWSER_COLUMNSELECTION);
    m_pTop->SimulateClick(titleAt(60));
    EXPECT_EQ(0, m_pGrid->GetSelectColumnCount());
}

TEST_F(EditBrowseBoxTest, ATitleDraggedMovesItsColumnAndItsEdgeSizesIt)
{
    m_pTop.reset();
    Application::ImplResetForTest();
    m_pTop = std::make_unique<WorkWindow>(nullptr, WB_DIALOGCONTROL);
    m_pTop->SetPosSizePixel(Point(0, 0), Size(400, 200));
    auto* pGrid = new MovingGrid(m_pTop.get());
    pGrid->SetPosSizePixel(Point(10, 10), Size(300, 100));
    pGrid->InsertDataColumn(3, u"Third", 50);
    pGrid->Init();
    pGrid->SetMode(pGrid->GetMode() | BROWSER_COLUMNSELECTION);
    pGrid->Show();
    m_pTop->Show();
    const auto drag = [this](long nFrom, long nTo)
    {
        m_pTop->DispatchMouseButtonDown(MouseEvent(titleAt(nFrom), 1, 0, MOUSE_LEFT, 0));
        m_pTop->DispatchMouseMove(MouseEvent(titleAt((nFrom + nTo) / 2), 0, 0, MOUSE_LEFT, 0));
        m_pTop->DispatchMouseMove(MouseEvent(titleAt(nTo), 0, 0, MOUSE_LEFT, 0));
        m_pTop->DispatchMouseButtonUp(MouseEvent(titleAt(nTo), 1, 0, MOUSE_LEFT, 0));
    };
    // Moving is the grid's choice: without it the drag only selects.
    drag(60, 200);
    EXPECT_EQ(1, pGrid->GetColumnId(0));
    EXPECT_TRUE(pGrid->aMoved.empty());

    pGrid->EnableColumnMoving(true);
    struct Case
    {
        long nFrom;
        long nTo;
        std::vector<sal_uInt16> aOrder;
        std::vector<sal_uInt16> aMoved;
    };
    // Columns 120, 60 and 50 wide: "Name" 0-120, "Flag" 120-180, "Third" 180-230.
    const Case aCases[] = {
        {60, 200, {2, 3, 1}, {1}},    // the first onto the last (now at 110-230)
        {200, 30, {1, 2, 3}, {1, 1}}, // back onto the first
        {20, 25, {1, 2, 3}, {1, 1}},  // let go on itself: nothing moves
        {20, 270, {1, 2, 3}, {1, 1}}, // let go past the columns: nothing moves
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nTo);
        drag(c.nFrom, c.nTo);
        EXPECT_EQ(c.aOrder, (std::vector<sal_uInt16>{pGrid->GetColumnId(0), pGrid->GetColumnId(1),
                                                     pGrid->GetColumnId(2)}));
        EXPECT_EQ(c.aMoved, pGrid->aMoved);
    }
    EXPECT_FALSE(m_pTop->IsMouseCaptured() || pGrid->IsMouseCaptured());

    // The right edge of "Name" (at 120) dragged 30 pixels right widens it by 30; a drag far to
    // the left leaves it narrow but there. Neither moves a column.
    drag(120, 150);
    EXPECT_EQ(150, pGrid->GetColumnWidth(1));
    drag(150, 0);
    EXPECT_EQ(10, pGrid->GetColumnWidth(1));
    EXPECT_EQ((std::vector<sal_uInt16>{1, 1}), pGrid->aMoved);
}

TEST_F(EditBrowseBoxTest, TheCursorScrollsColumnsIntoSightAndTheBarScrollsThem)
{
    m_pGrid->SetMode(m_pGrid->GetMode() | BROWSER_AUTO_HSCROLL);
    // The handle-like first column stays; five columns of 80 do not fit 200 pixels.
    m_pGrid->FreezeColumn(1);
    for (sal_uInt16 nId = 3; nId <= 6; ++nId)
        m_pGrid->InsertDataColumn(nId, OUString::number(nId), 80);
    ScrollBar* pBar = nullptr;
    for (sal_uInt16 i = 0; i < m_pGrid->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<ScrollBar*>(m_pGrid->GetChild(i)))
            pBar = p;
    ASSERT_NE(nullptr, pBar);
    EXPECT_TRUE(pBar->IsVisible());
    // The data window ends above the bar.
    EXPECT_EQ(m_pGrid->GetOutputSizePixel().Height() - BrowseBox::TITLE_HEIGHT -
                  pBar->GetSizePixel().Height(),
              m_pGrid->GetDataWindow().GetSizePixel().Height());

    struct Case
    {
        sal_uInt16 nGoTo;
        sal_uInt16 nFirstShown; // the column shown right of the frozen one
    };
    const Case aCases[] = {{2, 2}, {3, 3}, {6, 6}, {4, 4}, {2, 2}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nGoTo);
        ASSERT_TRUE(m_pGrid->GoToColumnId(c.nGoTo));
        EXPECT_EQ(c.nFirstShown, m_pGrid->GetColumnAtXPosPixel(121));
        const Rectangle aCell = m_pGrid->GetFieldRectPixel(0, c.nGoTo);
        EXPECT_FALSE(aCell.IsEmpty());
        EXPECT_LE(aCell.Right(), m_pGrid->GetOutputSizePixel().Width());
        // The edited cell lies on its column where it shows now.
        ASSERT_TRUE(m_pGrid->IsEditing());
        EXPECT_EQ(aCell.Left(), m_pGrid->Controller()->GetWindow().GetPosPixel().X());
    }

    // The bar's right arrow shows the next column; the cell edited and scrolled out of sight
    // is no longer edited.
    ASSERT_TRUE(m_pGrid->GoToColumnId(2));
    ASSERT_TRUE(m_pGrid->IsEditing());
    pBar->DoScrollAction(SCROLL_LINEDOWN);
    pBar->DoScrollAction(SCROLL_LINEDOWN);
    pBar->DoScrollAction(SCROLL_LINEDOWN);
    EXPECT_EQ(5, m_pGrid->GetColumnAtXPosPixel(121));
    EXPECT_FALSE(m_pGrid->IsEditing());

    // Narrow columns that fit need no bar.
    for (sal_uInt16 nId = 2; nId <= 6; ++nId)
        m_pGrid->SetColumnWidth(nId, 10);
    m_pGrid->SetFirstScrollColumn(0);
    EXPECT_FALSE(pBar->IsVisible());
}
