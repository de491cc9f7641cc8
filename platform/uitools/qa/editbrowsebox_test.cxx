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
