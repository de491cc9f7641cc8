// Tab dialogs over item sets, worked by a scripted user.

#include <appframe/tabdlg.hxx>

#include <guikit/edit.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

namespace
{
// Runs a two-page tab dialog from a script and checks the item set that comes out. The input set
// fills the view page through Reset(), key presses then change the controls, and OK gathers the
// values through FillItemSet() and DeactivatePage(). The title page can refuse to be left, which
// blocks both a page change and OK. A second run ends with Escape and must leave no output set.
constexpr sal_uInt16 ID_SHOW_GRID = 6001;
constexpr sal_uInt16 ID_TITLE = 6002;
constexpr sal_uInt16 PAGE_VIEW = 1;
constexpr sal_uInt16 PAGE_TITLE = 2;

// Raised by both Create() functions, so the test can tell that a page is built on its first
// showing and not again.
int gnCreated = 0;

class ViewPage : public QfxTabPage
{
public:
    ViewPage(Window* pParent, const QfxItemSet& rSet) : QfxTabPage(pParent, rSet), maGrid(this)
    {
        maGrid.SetPosSizePixel(Point(6, 6), Size(100, 14));
        maGrid.SetText("Show ~grid");
        maGrid.Show();
    }
    static QfxTabPage* Create(Window* pParent, const QfxItemSet& rSet)
    {
        ++gnCreated;
        return new ViewPage(pParent, rSet);
    }
    void Reset(const QfxItemSet& rSet) override
    {
        // With no such item in the set the box keeps its state.
        if (auto* p = rSet.GetItem<QfxBoolItem>(ID_SHOW_GRID))
            maGrid.Check(p->GetValue());
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        // The value is put even when it equals the input.
        rSet.Put(QfxBoolItem(ID_SHOW_GRID, maGrid.IsChecked()));
        return true;
    }
    CheckBox maGrid;
};

// Refuses to be left while its title is empty.
class TitlePage : public QfxTabPage
{
public:
    TitlePage(Window* pParent, const QfxItemSet& rSet) : QfxTabPage(pParent, rSet), maTitle(this)
    {
        SetExchangeSupport();
        maTitle.SetPosSizePixel(Point(6, 6), Size(100, 14));
        maTitle.Show();
    }
    static QfxTabPage* Create(Window* pParent, const QfxItemSet& rSet)
    {
        ++gnCreated;
        return new TitlePage(pParent, rSet);
    }
    // Answers for page changes and for OK alike. The set may be null, so the title is written only
    // when there is one, and never while it is empty.
    int DeactivatePage(QfxItemSet* pSet) override
    {
        if (maTitle.GetText().isEmpty())
            return QFX_KEEP_PAGE;
        if (pSet)
            FillItemSet(*pSet);
        return QFX_LEAVE_PAGE;
    }
    bool FillItemSet(QfxItemSet& rSet) override
    {
        rSet.Put(QfxStringItem(ID_TITLE, maTitle.GetText()));
        return true;
    }
    Edit maTitle;
};

// Keys that type nothing, such as Return, leave the character at 0.
void press(sal_uInt16 nCode, sal_Unicode c = 0)
{
    Window::DispatchKeyInput(KeyEvent(c, KeyCode(nCode)));
}
} // namespace

TEST(QfxTabDialogTest, OkFillsTheOutputSetFromThePagesCreatedOnDemand)
{
    // Windows, scripts and the counter are global state, so whatever an earlier test left is
    // cleared first.
    Window::ImplResetForTest();
    DialogScript::Reset();
    gnCreated = 0;
    // Declared before the set and the dialog, so the pool is destroyed after both.
    QfxItemPool aPool(rtl::OUString(u"test"), 1, 1, nullptr);
    QfxAllItemSet aIn(aPool);
    aIn.Put(QfxBoolItem(ID_SHOW_GRID, true));
    QfxTabDialog aDlg(nullptr, &aIn, aPool);
    aDlg.SetText("Options");
    aDlg.AddTabPage(PAGE_VIEW, "View", &ViewPage::Create);
    aDlg.AddTabPage(PAGE_TITLE, "Title", &TitlePage::Create);
    TabControl* pTabs = aDlg.GetTabControl();

    // Queued before Execute(), which runs it while the dialog is open. An ASSERT that fails in
    // here leaves only the lambda, not the test.
    DialogScript::Push(
        [&](Dialog&)
        {
            auto* pView = static_cast<ViewPage*>(aDlg.GetTabPage(PAGE_VIEW));
            ASSERT_NE(nullptr, pView);
            EXPECT_TRUE(pView->maGrid.IsChecked());          // reset from the input set
            EXPECT_EQ(nullptr, aDlg.GetTabPage(PAGE_TITLE)); // not created before it is shown
            pView->maGrid.GrabFocus();
            // The grid goes from true in the input to false, so the output below can't pass by
            // merely echoing the input.
            press(KEY_SPACE); // unchecks
            EXPECT_TRUE(pTabs->SelectTabPage(PAGE_TITLE));
            auto* pTitle = static_cast<TitlePage*>(aDlg.GetTabPage(PAGE_TITLE));
            ASSERT_NE(nullptr, pTitle);
            // An empty title keeps the page, and keeps the dialog open on OK.
            EXPECT_FALSE(pTabs->SelectTabPage(PAGE_VIEW));
            press(KEY_RETURN);
            EXPECT_TRUE(aDlg.IsInExecute());
            pTitle->maTitle.GrabFocus();
            press(KEY_X, 'x');
            press(KEY_RETURN);
        });
    ASSERT_EQ(RET_OK, aDlg.Execute());
    // One per page: the refused change back to the view page created nothing.
    EXPECT_EQ(2, gnCreated);
    const QfxItemSet* pOut = aDlg.GetOutputItemSet();
    ASSERT_NE(nullptr, pOut);
    ASSERT_NE(nullptr, pOut->GetItem<QfxBoolItem>(ID_SHOW_GRID));
    EXPECT_FALSE(pOut->GetItem<QfxBoolItem>(ID_SHOW_GRID)->GetValue());
    EXPECT_EQ("x", pOut->GetItem<QfxStringItem>(ID_TITLE)->GetValue());

    // Cancel leaves no output set.
    DialogScript::Push([](Dialog&) { press(KEY_ESCAPE); });
    EXPECT_EQ(RET_CANCEL, aDlg.Execute());
    EXPECT_EQ(nullptr, aDlg.GetOutputItemSet());
    DialogScript::Reset();
}
