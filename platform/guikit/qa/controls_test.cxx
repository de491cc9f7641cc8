// Controls and dialogs driven as a user drives them: keys and clicks into real windows.

#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dlglayout.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/field.hxx>
#include <guikit/headbar.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <guikit/prgsbar.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/scrwnd.hxx>
#include <guikit/split.hxx>
#include <guikit/status.hxx>

#include <vector>
#include <guikit/svapp.hxx>
#include <guikit/tabbar.hxx>
#include <guikit/tabctrl.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/treelist.hxx>
#include <guikit/valueset.hxx>
#include <guikit/winrender.hxx>
#include <guikit/bmpacc.hxx>

#include <basetools/resmgr.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
// Goes through the static dispatcher and names no window, so a test must set the focus first.
// Modifiers are or-ed into nCode, as in KEY_S | KEY_MOD1. Without the second argument the event
// carries a key but no character.
void press(sal_uInt16 nCode, sal_Unicode c = 0)
{
    Window::DispatchKeyInput(KeyEvent(c, KeyCode(nCode)));
}

// Sends one key event per character of an ASCII string. Digits, small letters and the space get
// their key code, so '7' is sent as KEY_0 + 7. Anything else, capitals included, goes out with
// code 0 and only its character, which is enough for text input but would match no shortcut.
void type(const char* p)
{
    for (; *p; ++p)
    {
        char c = *p;
        sal_uInt16 nCode = c >= '0' && c <= '9'   ? sal_uInt16(KEY_0 + (c - '0'))
                           : c >= 'a' && c <= 'z' ? sal_uInt16(KEY_A + (c - 'a'))
                           : c == ' '             ? KEY_SPACE
                                                  : 0;
        press(nCode, sal_Unicode(c));
    }
}

// Clicks the centre of a control, through its top window as a mouse would.
void click(Window& rControl, sal_uInt16 nClicks = 1, sal_uInt16 nModifier = 0)
{
    Window* pTop = rControl.GetTopWindow();
    // The click is given to the top window in its own coordinates, so it finds the control the way
    // a real one does: a control that is covered or lies elsewhere is not hit.
    Rectangle aRect = rControl.GetWindowExtentsRelative(pTop);
    pTop->SimulateClick(aRect.Center(), nClicks, nModifier);
}

// As click, but at rPos, which counts from the control's own top left corner. The corner's place
// in the top window is added before the click is sent.
void clickAt(Window& rControl, const Point& rPos, sal_uInt16 nClicks = 1)
{
    Window* pTop = rControl.GetTopWindow();
    pTop->SimulateClick(rControl.GetWindowExtentsRelative(pTop).TopLeft() + rPos, nClicks);
}

// A handler for tests that only need to know how often they were called. The caller's pointer of
// the last call is kept in pLast without a type.
struct Counter
{
    int n = 0;
    void* pLast = nullptr;
    DECL_LINK(Hit, void*);
};
// The ids a status bar's double-click handler was told.
struct ItemsClicked
{
    std::vector<sal_uInt16> aIds;
    DECL_LINK(Hit, StatusBar*);
};
IMPL_LINK(ItemsClicked, Hit, StatusBar*, pBar)
{
    // The id must be read while the handler runs, because the bar's current item is 0 again once
    // the double click is over.
    aIds.push_back(pBar->GetCurItemId());
    return 1;
}

IMPL_LINK(Counter, Hit, void*, p)
{
    ++n;
    pLast = p;
    return 1;
}

// The ids of a tool box's items as its select handler sees them.
struct SelectLog
{
    // Must be set before the log is connected: the handler asks this box for the item and ignores
    // the caller it is given.
    ToolBox* pBox;
    std::vector<sal_uInt16> aIds;
    static long call(void* p, void*)
    {
        auto* pLog = static_cast<SelectLog*>(p);
        // Like the status bar, the tool box knows its current item only during the call, and
        // afterwards reports 0.
        pLog->aIds.push_back(pLog->pBox->GetCurItemId());
        return 0;
    }
};

// Gives each test a shown top window and empty scripts. Dialog scripts and menu choices are
// static, so whatever one test leaves would otherwise answer the next one; that is why they are
// cleared both before and after.
class Controls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // maTop already exists at this point, since members are built before SetUp runs. Only its
        // size and visibility are set after the resets.
        Window::ImplResetForTest();
        DialogScript::Reset();
        PopupMenu::ResetScript();
        // Many expected values rest on this size: bars placed at y 380 with a height of 20 end at
        // the lower edge, and a 200 x 100 dialog is centred at (200, 150).
        maTop.SetSizePixel(Size(600, 400));
        maTop.Show();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        PopupMenu::ResetScript();
    }
    // Works for classes whose constructor needs only the parent. Tests that want particular style
    // bits create the control themselves and repeat these steps. The control is created with new
    // and returned by reference, so the caller is not expected to hold a pointer to it.
    template <class T> T& make(const Point& rPos, const Size& rSize)
    {
        auto* p = new T(&maTop);
        p->SetPosSizePixel(rPos, rSize);
        p->Show();
        return *p;
    }
    WorkWindow maTop{nullptr, WB_DIALOGCONTROL};
};

// A resource directory of its own, for the dialogs built from resources.
class ResourceDir
{
public:
    ResourceDir()
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        maDir =
            std::filesystem::temp_directory_path() / ("quor_dlgres_" + std::to_string(::getpid()));
        std::filesystem::create_directories(maDir / "en-US");
        office::setResourceDirectory(rtl::OUString::createFromAscii(maDir.c_str()));
    }
    // A resource manager made from this directory should be declared after it, as the tests do:
    // locals go in reverse order, so the manager is gone before the files are.
    ~ResourceDir() { std::filesystem::remove_all(maDir); }
    void write(const std::string& rContent)
    {
        // The stream is a temporary and closes at the end of this statement. The content is
        // therefore complete on disk before the directory is set again in the next one. Each call
        // replaces the whole file.
        std::ofstream(maDir / "en-US" / "qtest.res") << rContent;
        office::setResourceDirectory(rtl::OUString::createFromAscii(maDir.c_str()));
    }

private:
    std::filesystem::path maDir;
};
} // namespace

TEST_F(Controls, DialogFromResourceReturnsWhatTheUserEntered)
{
    ResourceDir aRes;
    // In the file a resource is one line, id=text, so the breaks inside the text are written as a
    // backslash and an n; only the last break is a real one. The first part gives the window's
    // size and title, each further one a control: kind, id, x, y, width, height, then text and
    // flags.
    aRes.write("20000=Dialog 180 80 \"Insert Table\"\\n"
               "FixedText 1 6 8 50 10 \"~Columns\"\\n"
               "NumericField 2 60 6 40 12\\n"
               "CheckBox 3 6 24 80 10 \"~Header\"\\n"
               "Edit 4 6 40 100 12\\n"
               "OKButton 5 124 6 50 14 default\\n"
               "CancelButton 6 124 24 50 14\n");
    std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr("qtest"));
    Dialog aDlg(nullptr, ResId(20000, *pMgr));
    EXPECT_EQ("Insert Table", aDlg.GetText());
    EXPECT_EQ(Size(270, 160), aDlg.GetSizePixel()); // 1.5 x 2 pixels per unit
    auto* pColumns = aDlg.GetControl<NumericField>(2);
    ASSERT_NE(nullptr, pColumns);
    // A wrong class gives a null pointer and not a badly cast control, so a caller can tell a
    // mixed-up id from a good one.
    EXPECT_EQ(nullptr, aDlg.GetControl<CheckBox>(2)); // another class
    // The maximum must leave room for the 12 typed later, since a number field pulls its value
    // into its range when it is reformatted.
    pColumns->SetMax(99);
    pColumns->SetValue(4);

    // The script has to be queued before Execute, which runs it in place of a person's input. Each
    // Execute uses up one script.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // The first tab stop has the focus: the columns field.
            EXPECT_EQ(rDlg.GetControl<Window>(2), Window::GetFocusWindow());
            // End puts the caret behind the 4 set above and Backspace removes it, so that typing
            // gives 12 and not 412.
            press(KEY_END);
            press(KEY_BACKSPACE);
            type("12");
            press(KEY_TAB); // leaving the field reformats it: 12 stays
            // The focus is now on the check box, where Space sets the mark. The next Tab leads on
            // to the edit field with id 4.
            press(KEY_SPACE);
            press(KEY_TAB);
            type("abc");
            press(KEY_RETURN); // the default button
        });
    EXPECT_EQ(RET_OK, aDlg.Execute());
    // The dialog is hidden but still alive, so its controls can be read after Execute has
    // returned.
    EXPECT_FALSE(aDlg.IsVisible());
    EXPECT_EQ(12, pColumns->GetValue());
    EXPECT_TRUE(aDlg.GetControl<CheckBox>(3)->IsChecked());
    EXPECT_EQ("abc", aDlg.GetControl<Edit>(4)->GetText());

    // Escape presses Cancel.
    DialogScript::Push([](Dialog&) { press(KEY_ESCAPE); });
    EXPECT_EQ(RET_CANCEL, aDlg.Execute());
    // A click on OK ends it too.
    DialogScript::Push([](Dialog& rDlg) { click(*rDlg.GetControl<Window>(5)); });
    EXPECT_EQ(RET_OK, aDlg.Execute());
    // One title for each of the three runs so far. The check comes before the failing runs below,
    // so they do not enter into it.
    EXPECT_EQ((std::vector<rtl::OUString>{"Insert Table", "Insert Table", "Insert Table"}),
              DialogScript::GetShown());

    // Without a script, or with one that leaves the dialog open, Execute fails loudly.
    EXPECT_THROW(aDlg.Execute(), ModalScriptMissing);
    // Typing ends no dialog. When the script returns with the dialog still open, nothing more
    // could ever close it, and Execute throws where it would otherwise wait.
    DialogScript::Push([](Dialog&) { type("x"); });
    EXPECT_THROW(aDlg.Execute(), ModalScriptMissing);
    // The throw must also clear the running state, or the later Execute on this same dialog would
    // be taken for a nested one.
    EXPECT_FALSE(aDlg.IsInExecute());
    // Nested Execute of the same dialog is refused.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // The refusal leaves the outer run untouched: the dialog can still be ended, and the 7
            // given to EndDialog comes back as the result.
            EXPECT_THROW(rDlg.Execute(), std::logic_error);
            rDlg.EndDialog(7);
        });
    EXPECT_EQ(7, aDlg.Execute());
}

// Feeds the resource reader one broken text after the other. Each must end in a
// DialogResourceError that starts with the resource's name and tells what is wrong, and no control
// may stay behind.
TEST_F(Controls, BadWindowResourcesAreRefusedWholeWithTheItemNamed)
{
    struct Case
    {
        const char* pText;
        // A part of the expected message, not the whole. Items are counted from the window's own
        // line as 1, so a wrong control on the second line is item 2 and an id repeated on the
        // third is item 3. Of the two number cases, 10001 breaks the limit of 10000 while 99999 is
        // refused earlier as out of range.
        const char* pMessage;
    } aCases[] = {
        {"", "empty window resource"},
        {"TabPage 10 10", "'TabPage' where one of Dialog"},
        {"Dialog 10", "the window needs a width and a height"},
        {"Dialog 10 10\nWidget 1 0 0 5 5", "item 2: unknown control kind 'Widget'"},
        {"Dialog 10 10\nEdit 1 0 0 5 5\nEdit 1 0 9 5 5", "item 3: id 1 given twice"},
        {"Dialog 10 10\nEdit 0 0 0 5 5", "id 0 is not an id"},
        {"Dialog 10 10\nEdit 2 0 0 5", "needs an id, x, y, width and height"},
        {"Dialog 10 10\nEdit 2 0 0 5 10001", "beyond 10000"},
        {"Dialog 10 10\nEdit 2 0 0 5 99999", "number out of range"},
        {"Dialog 10 10\nFixedText 2 0 0 5 5 \"open", "closing quote"},
        {"Dialog 10 10\nFixedText 2 0 0 5 5 \"a\" \"b\"", "more than one text"},
        {"Dialog 10 10\nEdit 2 0 0 5 5 shiny", "unknown flag 'shiny'"},
        {"Dialog 10 10\nPage 1 \"x\"", "a page without a tab control"},
        {"Dialog 10 10\nEdit 2 0 0 5 5 \"t\" 7", "a number after the text"},
        {"Dialog 10 10\nEdit 2 0 0 5 5 1x", "bad number"},
    };
    for (const Case& c : aCases)
    {
        // A new parent for each case, so that the child count below shows only what this text
        // left.
        Window aParent(nullptr);
        rtl::OUString aText = rtl::OUString::createFromAscii(c.pText);
        try
        {
            // The text goes in with its real line breaks, straight to the reader. The last two
            // arguments are the name that starts each message and the window kind allowed here.
            BuildWindowFromResourceText(aParent,
                                        std::u16string_view(aText.getStr(), aText.getLength()),
                                        "qtest:1", "Dialog");
            // Reached only when nothing was thrown, which would mean that a broken text was
            // accepted.
            ADD_FAILURE() << "accepted: " << c.pText;
        }
        catch (const DialogResourceError& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.pMessage))
                << e.what() << " for " << c.pText;
            EXPECT_EQ(0, std::string(e.what()).find("qtest:1"));
        }
        // Several texts have good controls before the bad line, such as the first Edit of the
        // repeated id. Those must not remain either.
        EXPECT_EQ(0, aParent.GetChildCount()) << c.pText;
    }

    // A resource the module does not have.
    ResourceDir aRes;
    aRes.write("1=Dialog 10 10\n");
    std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr("qtest"));
    // The file holds only id 1, so asking for 2 has to fail in the constructor itself.
    EXPECT_THROW(Dialog(nullptr, ResId(2, *pMgr)), DialogResourceError);
}

TEST_F(Controls, TabDialogPagesSwitchByClickAndKeys)
{
    ResourceDir aRes;
    // The Page parts carry no position: they belong to the tab control named before them and give
    // it the pages 10 and 11.
    aRes.write("300=TabDialog 200 120 \"Options\"\\nTabControl 1 3 3 190 100\\n"
               "Page 10 \"General\"\\nPage 11 \"View\"\\nOKButton 2 140 106 50 12 default\n");
    std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr("qtest"));
    TabDialog aDlg(nullptr, ResId(300, *pMgr));
    TabControl* pTabs = aDlg.GetTabControl();
    ASSERT_EQ(pTabs, aDlg.GetControl<TabControl>(1));
    ASSERT_EQ(2, pTabs->GetPageCount());
    auto* pGeneral = new TabPage(pTabs);
    auto* pView = new TabPage(pTabs);
    // The resource gives only ids and titles. The page windows are made by the program and
    // attached to those ids; the first page, 10, is then the current one.
    pTabs->SetTabPage(10, pGeneral);
    pTabs->SetTabPage(11, pView);
    EXPECT_EQ(10, pTabs->GetCurPageId());

    bool bAllowLeave = false;
    // Answers the question whether the current page may be left: 0 refuses and 1 allows. It reads
    // the flag through a pointer, so the script can change the answer while the dialog is running.
    struct Veto
    {
        bool* pAllow;
        static long call(void* p, void*) { return *static_cast<Veto*>(p)->pAllow ? 1 : 0; }
    } aVeto{&bAllowLeave};
    pTabs->SetDeactivatePageHdl(Link(&aVeto, &Veto::call));

    DialogScript::Push(
        [&](Dialog&)
        {
            // GetTabRect counts positions from 0, while GetCurPageId gives ids. Position 1 is
            // therefore the tab of page 11.
            clickAt(*pTabs, pTabs->GetTabRect(1).Center());
            EXPECT_EQ(10, pTabs->GetCurPageId()); // refused
            bAllowLeave = true;
            clickAt(*pTabs, pTabs->GetTabRect(1).Center());
            EXPECT_EQ(11, pTabs->GetCurPageId());
            EXPECT_TRUE(pView->IsVisible());
            EXPECT_FALSE(pGeneral->IsVisible());
            {
                // The current tab is in the page's face and opens into the page; the other
                // stands behind in a darker grey, closed by the page's line.
                Bitmap aShown = RenderWindow(*pTabs);
                BitmapReadAccess aAccess(aShown);
                const Rectangle aCurrent = pTabs->GetTabRect(1);
                const Rectangle aOther = pTabs->GetTabRect(0);
                // The bitmap access takes the row first and the column second, so the arguments
                // change places here.
                auto at = [&](long x, long y)
                {
                    const BitmapColor c = aAccess.GetColor(y, x);
                    return Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetColor();
                };
                // Two samples of the current tab: one near its upper left corner, and one in the
                // middle of its bottom row, which must have the face colour too because no line
                // closes it off from the page.
                EXPECT_EQ(Color(guikit::look::FACE).GetColor(),
                          at(aCurrent.Left() + 3, aCurrent.Top() + 2));
                EXPECT_EQ(Color(guikit::look::FACE).GetColor(),
                          at(aCurrent.Center().X(), aCurrent.Bottom()));
                // The same for the tab behind: grey inside, and the shadow line of the page along
                // its bottom row.
                EXPECT_EQ(Color(0xDC, 0xDC, 0xDC).GetColor(),
                          at(aOther.Left() + 3, aOther.Center().Y()));
                EXPECT_EQ(Color(guikit::look::SHADOW).GetColor(),
                          at(aOther.Center().X(), aOther.Bottom()));
            }
            pTabs->GrabFocus();
            // Page 11 is the last one, so the next page is 10 again. The switch is allowed because
            // the flag is still set.
            press(KEY_PAGEDOWN | KEY_MOD1); // wraps to the first page
            EXPECT_EQ(10, pTabs->GetCurPageId());
            // Return goes from the tab control to the dialog's default button and so ends the
            // script with RET_OK.
            press(KEY_RETURN);
        });
    EXPECT_EQ(RET_OK, aDlg.Execute());
}

TEST_F(Controls, MenuAcceleratorRunsItsCommandAndPopupMenusAnswerFromTheScript)
{
    MenuBar aBar;
    PopupMenu aFile;
    aBar.InsertItem(1, "~File");
    aBar.SetPopupMenu(1, &aFile);
    aFile.InsertItem(5505, "~Save");
    // An accelerator belongs to an item of the popup, but it works once the popup hangs in a
    // window's menu bar, without the menu being open.
    aFile.SetAccelKey(5505, KeyCode(KEY_S, KEY_MOD1));
    aFile.InsertItem(5501, "~Open");
    aFile.SetAccelKey(5501, KeyCode(KEY_O, KEY_MOD1));
    aFile.EnableItem(5501, false);
    Counter aSelected;
    aFile.SetSelectHdl(LINK(&aSelected, Counter, Hit));
    maTop.SetMenuBar(&aBar);
    Edit& rEdit = make<Edit>(Point(0, 0), Size(100, 20));
    rEdit.GrabFocus();

    press(KEY_S | KEY_MOD1);
    EXPECT_EQ(1, aSelected.n);
    // The menu keeps its current item after the handler has returned, unlike the tool box and the
    // status bar.
    EXPECT_EQ(5505, aFile.GetCurItemId());
    // A disabled item's accelerator does nothing; a key without one reaches the edit.
    press(KEY_O | KEY_MOD1);
    EXPECT_EQ(1, aSelected.n);
    type("s");
    EXPECT_EQ("s", rEdit.GetText());
    EXPECT_EQ(1, aSelected.n);

    // Inside a dialog over the window the keys are the dialog's: the bar runs nothing.
    ModalDialog aDialog(&maTop);
    Edit aDialogEdit(&aDialog, WB_TABSTOP | WB_BORDER);
    aDialogEdit.SetPosSizePixel(Point(0, 0), Size(100, 20));
    aDialogEdit.Show();
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aDialogEdit.GrabFocus();
            press(KEY_S | KEY_MOD1);
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(1, aSelected.n);

    // A popup with radio items (bits 6): the script chooses, the choice is checked.
    PopupMenu aZoom;
    aZoom.InsertItem(1, "50%", MIB_RADIOCHECK | MIB_AUTOCHECK);
    aZoom.InsertItem(2, "100%", MIB_RADIOCHECK | MIB_AUTOCHECK);
    aZoom.InsertItem(3, "200%", MIB_RADIOCHECK | MIB_AUTOCHECK);
    aZoom.CheckItem(2);
    // No choice has been queued yet, so there is nothing to answer the menu with.
    EXPECT_THROW(aZoom.Execute(&maTop, Point()), ModalScriptMissing);
    // Three answers, used up in this order by the three runs below: item 3, closing without a
    // choice, and an id the menu does not have.
    PopupMenu::PushScriptedChoice(3);
    PopupMenu::PushScriptedChoice(0);
    PopupMenu::PushScriptedChoice(9);
    EXPECT_EQ(3, aZoom.Execute(&maTop, Point()));
    // Radio items share one mark: choosing 200% sets it there and takes it from 100%, which was
    // checked by the program.
    EXPECT_TRUE(aZoom.IsItemChecked(3));
    EXPECT_FALSE(aZoom.IsItemChecked(2));
    EXPECT_EQ(0, aZoom.Execute(&maTop, Point())); // closed without a choice
    EXPECT_THROW(aZoom.Execute(&maTop, Point()), ModalScriptInvalid);
    // The run that threw must not leave the menu marked as open.
    EXPECT_FALSE(PopupMenu::IsInExecute_());
}

TEST_F(Controls, ToolBoxButtonsFollowTheirStateAndRunSelect)
{
    ToolBox& rBox = make<ToolBox>(Point(0, 0), Size(400, 28));
    rBox.InsertItem(10, "Bold", TIB_CHECKABLE | TIB_AUTOCHECK);
    rBox.InsertSeparator();
    rBox.InsertItem(11, "Left", TIB_RADIOCHECK | TIB_AUTOCHECK);
    rBox.InsertItem(12, "Right", TIB_RADIOCHECK | TIB_AUTOCHECK);
    rBox.InsertItem(13, "Off");
    rBox.InsertItem(10, "again"); // an id given twice is refused
    // Four buttons and the separator make five. The second item with id 10 was turned away and is
    // not counted.
    EXPECT_EQ(5, rBox.GetItemCount());
    SelectLog aLog{&rBox, {}};
    rBox.SetSelectHdl(Link(&aLog, &SelectLog::call));
    rBox.EnableItem(13, false);

    // Goes by the item's place at the time of the click, so it still hits when the box has been
    // laid out anew.
    auto clickItem = [&](sal_uInt16 nId) { clickAt(rBox, rBox.GetItemRect(nId).Center()); };
    clickItem(10);
    EXPECT_TRUE(rBox.IsItemChecked(10));
    clickItem(10);
    EXPECT_FALSE(rBox.IsItemChecked(10));
    clickItem(11);
    // Left and Right are neighbouring radio items, so checking 12 clears 11 without the program
    // doing anything.
    clickItem(12);
    EXPECT_FALSE(rBox.IsItemChecked(11));
    EXPECT_TRUE(rBox.IsItemChecked(12));
    clickItem(13); // disabled
    rBox.HideItem(10);
    EXPECT_TRUE(rBox.GetItemRect(10).IsEmpty());
    // The disabled item 13 left no entry, though it was clicked. Item 10 appears twice, since
    // taking the mark away runs the handler just as setting it does.
    EXPECT_EQ((std::vector<sal_uInt16>{10, 10, 11, 12}), aLog.aIds);
    EXPECT_EQ(0, rBox.GetCurItemId());
    EXPECT_EQ(TOOLBOX_ITEM_NOTFOUND, rBox.GetItemPos(99));
}

TEST_F(Controls, ADropDownItemShowsItsArrowAndAPressThereDropsDown)
{
    ToolBox& rBox = make<ToolBox>(Point(0, 0), Size(400, 28));
    rBox.SetImagesShown(true);
    Bitmap aPicture(Size(16, 16), 24);
    // A plain colour makes any pixel of the picture easy to recognize in the painted box.
    aPicture.Erase(Color(COL_LIGHTGREEN));
    for (sal_uInt16 nId : {20, 21})
    {
        rBox.InsertItem(nId, "Align");
        rBox.SetItemImage(nId, Image(BitmapEx(aPicture)));
    }
    // Measured before the drop-down bit is set, while both items are still alike, to tell how much
    // the arrow adds.
    const long nPlain = rBox.GetItemRect(21).GetWidth();
    // The bit is added to those already there, as SetItemBits takes the whole set.
    rBox.SetItemBits(21, rBox.GetItemBits(21) | TIB_DROPDOWN);
    const Rectangle aItem = rBox.GetItemRect(21);
    EXPECT_EQ(aItem.GetWidth(), nPlain + 10) << "room for the arrow beside the picture";

    // The arrow is drawn at the right end, the picture left of it.
    Bitmap aShown = RenderWindow(rBox);
    {
        BitmapReadAccess aAccess(aShown);
        // The arrow's part is the last ten pixels of the item, so five from the right is its
        // middle. The picture is looked for in the middle of what remains: half of the width less
        // 10, from the left.
        const long nArrowX = aItem.Right() - 5, nMiddle = aItem.Top() + aItem.GetHeight() / 2;
        EXPECT_LT(aAccess.GetColor(nMiddle, nArrowX).GetLuminance(), 128);
        EXPECT_EQ(aAccess.GetColor(nMiddle, aItem.Left() + (aItem.GetWidth() - 10) / 2),
                  BitmapColor(Color(COL_LIGHTGREEN)));
    }

    // Two logs, one for each handler, so that a click which reached the wrong one, or both, would
    // show.
    SelectLog aSelected{&rBox, {}}, aDropped{&rBox, {}};
    rBox.SetSelectHdl(Link(&aSelected, &SelectLog::call));
    rBox.SetDropdownClickHdl(Link(&aDropped, &SelectLog::call));
    // Three pixels from the right lies in the arrow's part, four from the left in the picture's.
    // Each click must reach exactly one handler.
    clickAt(rBox, Point(aItem.Right() - 3, aItem.Center().Y()));
    clickAt(rBox, Point(aItem.Left() + 4, aItem.Center().Y()));
    EXPECT_EQ(aDropped.aIds, std::vector<sal_uInt16>{21});
    EXPECT_EQ(aSelected.aIds, std::vector<sal_uInt16>{21});
}

TEST_F(Controls, ToolBoxInLinesIsAGridOfEqualCells)
{
    ToolBox& rBox = make<ToolBox>(Point(0, 0), Size(400, 200));
    // The second text is the widest, so it sets the cell width of the grid; the others show that
    // narrow items get the same.
    const char* aTexts[] = {"a", "a + b", "c", "d", "e", "f", "g"};
    for (sal_uInt16 i = 0; i < 7; ++i)
        rBox.InsertItem(sal_uInt16(100 + i), rtl::OUString::createFromAscii(aTexts[i]));
    // Taken while the box still has one line. The size asked for one line must come out the same
    // later, when the box itself has three.
    const Size aRow = rBox.CalcWindowSizePixel();
    rBox.SetLineCount(3);
    EXPECT_EQ(3, rBox.GetLineCount());
    // Seven items in three lines: three per line, cells as wide as the widest item.
    const Rectangle aWide = rBox.GetItemRect(101);
    const Rectangle aFirst = rBox.GetItemRect(100);
    EXPECT_EQ(aWide.GetSize(), aFirst.GetSize());
    // With three to a line the rows are 100 to 102, 103 to 105 and 106 alone. So 102 stands level
    // with 100, while 103 and 106 start the lines below it.
    EXPECT_EQ(aFirst.Top(), rBox.GetItemRect(102).Top());
    EXPECT_EQ(aFirst.Left(), rBox.GetItemRect(103).Left());
    EXPECT_EQ(aFirst.Bottom() + 1, rBox.GetItemRect(103).Top());
    EXPECT_EQ(aFirst.Left(), rBox.GetItemRect(106).Left());
    const Size aGrid = rBox.CalcWindowSizePixel(3);
    // Three cells each way, plus 4 pixels that belong to the box and not to the cells.
    EXPECT_EQ(4 + 3 * aWide.GetWidth(), aGrid.Width());
    EXPECT_EQ(4 + 3 * aWide.GetHeight(), aGrid.Height());
    // More lines than items need: the lines that stay empty take no room.
    EXPECT_EQ(4 + 7 * aWide.GetHeight(), rBox.CalcWindowSizePixel(9).Height());
    EXPECT_EQ(aRow, rBox.CalcWindowSizePixel(1));

    SelectLog aChosen{&rBox, {}};
    rBox.SetSelectHdl(Link(&aChosen, &SelectLog::call));
    clickAt(rBox, rBox.GetItemRect(105).Center());
    clickAt(rBox, rBox.GetItemRect(103).Center());
    EXPECT_EQ((std::vector<sal_uInt16>{105, 103}), aChosen.aIds);
    // The way back from a point to an id must agree with the rectangles in the grid as well.
    EXPECT_EQ(105, rBox.GetItemId(rBox.GetItemRect(105).Center()));
    rBox.SetLineCount(1); // back to one row of items of their own widths
    // In a single row the item "a" has its own width again, which is less than that of the cell.
    EXPECT_LT(rBox.GetItemRect(100).GetWidth(), aWide.GetWidth());
}

// The ids a menu's highlight handler was told, in order.
struct HighlightLog
{
    std::vector<sal_uInt16> aIds;
    static long call(void* pThis, void* pMenu)
    {
        // The menu itself comes as the caller, so one log can serve any menu it is connected to.
        static_cast<HighlightLog*>(pThis)->aIds.push_back(
            static_cast<Menu*>(pMenu)->GetHighlightItemId());
        return 0;
    }
};

TEST_F(Controls, AnOpenMenuTellsWhereItsHighlightMoves)
{
    // One | --- | Two (disabled) | Three: the highlight passes the separator, rests on the
    // disabled item (it only cannot be chosen) and goes round the end.
    PopupMenu aMenu;
    aMenu.InsertItem(1, "One");
    aMenu.InsertSeparator();
    aMenu.InsertItem(2, "Two");
    aMenu.EnableItem(2, false);
    aMenu.InsertItem(3, "Three");
    HighlightLog aLog;
    aMenu.SetHighlightHdl(Link(&aLog, &HighlightLog::call));
    MenuFloatWindow aFloat(&maTop, aMenu, false);
    aFloat.SetPosSizePixel(Point(), aFloat.CalcSize());
    // The keys lead to One, Two, Three, round the end to One, back round to Three, and End finds
    // the highlight already there. Six keys therefore make five calls.
    for (sal_uInt16 nKey : {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_UP, KEY_END})
        aFloat.KeyInput(KeyEvent(0, KeyCode(nKey)));
    EXPECT_EQ((std::vector<sal_uInt16>{1, 2, 3, 1, 3}), aLog.aIds)
        << "End on the last item moves nothing";
    EXPECT_EQ(3, aMenu.GetHighlightItemId());
    // The pointer over an item highlights it; over the separator nothing changes.
    aFloat.MouseMove(MouseEvent(aFloat.GetItemRect(1).Center()));
    aFloat.MouseMove(MouseEvent(aFloat.GetItemRect(0).Center()));
    EXPECT_EQ((std::vector<sal_uInt16>{1, 2, 3, 1, 3, 1}), aLog.aIds);
    EXPECT_FALSE(aFloat.IsEnded()) << "highlighting chooses nothing";
}

TEST_F(Controls, AMenuLongerThanItsWindowScrollsToTheItemsTheKeysAndTheWheelReach)
{
    // Forty items, ten shown at a time: every item can be reached and chosen.
    PopupMenu aMenu;
    // Holds just the first ten items, without a line limit, and so gives the height the long menu
    // should have when it shows ten.
    PopupMenu aTen;
    for (sal_uInt16 n = 1; n <= 40; ++n)
    {
        aMenu.InsertItem(n, rtl::OUString::number(n));
        // Ids run from 1 and positions from 0, so the item at position n has the id n + 1.
        if (n <= 10)
            aTen.InsertItem(n, rtl::OUString::number(n));
    }
    aMenu.SetVisibleLineCount(10);
    MenuFloatWindow aFloat(&maTop, aMenu, false);
    const Size aSize = aFloat.CalcSize();
    EXPECT_EQ(aSize.Height(), MenuFloatWindow(&maTop, aTen, false).CalcSize().Height());
    // A screen lower than that holds whole rows only.
    const long nRow = (aSize.Height() - 2) / 10;
    // One pixel less than ten rows need leaves room for nine, so the height drops by a whole row
    // and no item is cut.
    EXPECT_EQ(aFloat.CalcSize(aSize.Height() - 1).Height(), aSize.Height() - nRow);
    aFloat.SetPosSizePixel(Point(), aSize);
    // An item scrolled out of view may have an empty rectangle or one outside the window, so both
    // are tested.
    auto shown = [&aFloat](sal_uInt16 nPos)
    {
        const Rectangle aRect = aFloat.GetItemRect(nPos);
        return !aRect.IsEmpty() && aRect.Top() >= 0 &&
               aRect.Bottom() < aFloat.GetOutputSizePixel().Height();
    };
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(10));

    struct Case
    {
        sal_uInt16 nKey;
        sal_uInt16 nHighlight; // the position the key moves to, in view
        // The first position in view. Ten rows show, so End gives 39 with 30 on top. From 0 a page
        // goes to 9 and the view stays; the next goes to 18 with 9 on top, so that row is kept. Up
        // from position 0 goes round to 39, but a page down at the end stays there.
        sal_uInt16 nTop;
    };
    // A page keeps one row of the old view.
    const Case aCases[] = {{KEY_END, 39, 30},     {KEY_HOME, 0, 0},      {KEY_PAGEDOWN, 9, 0},
                           {KEY_PAGEDOWN, 18, 9}, {KEY_DOWN, 19, 10},    {KEY_PAGEUP, 10, 10},
                           {KEY_UP, 9, 9},        {KEY_UP, 8, 8},        {KEY_PAGEUP, 0, 0},
                           {KEY_UP, 39, 30},      {KEY_PAGEDOWN, 39, 30}};
    for (const Case& c : aCases)
    {
        aFloat.KeyInput(KeyEvent(0, KeyCode(c.nKey)));
        EXPECT_EQ(aFloat.GetHighlight(), c.nHighlight) << c.nKey;
        EXPECT_EQ(aFloat.GetTopPos(), c.nTop) << c.nKey << " to " << c.nHighlight;
        EXPECT_TRUE(shown(c.nHighlight)) << c.nHighlight;
    }

    // A notch of the wheel up shows three items further up; it stops at the ends.
    const CommandWheelData aUp(120, 1, 3, COMMAND_WHEEL_SCROLL, 0);
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    // The last key left 30 on top, so three lines up make 27. The wheel moves the view and not the
    // highlight.
    aFloat.Command(CommandEvent(Point(5, 5), COMMAND_WHEEL, true, &aUp));
    EXPECT_EQ(aFloat.GetTopPos(), 27);
    // Nine of the twelve notches bring 27 down to 0. The other three find the view at its start
    // and must not move it past that.
    for (int i = 0; i < 12; ++i)
        aFloat.Command(CommandEvent(Point(5, 5), COMMAND_WHEEL, true, &aUp));
    EXPECT_EQ(aFloat.GetTopPos(), 0);
    aFloat.Command(CommandEvent(Point(5, 5), COMMAND_WHEEL, true, &aDown));
    EXPECT_EQ(aFloat.GetTopPos(), 3);
    // A click on the first row shown chooses the item scrolled there.
    aFloat.MouseButtonDown(
        MouseEvent(aFloat.GetItemRect(3).Center(), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    EXPECT_TRUE(aFloat.IsEnded());
    // Position 3 is the top row after one notch down from 0, and holds the id 4.
    EXPECT_EQ(aFloat.GetChoice(), 4);
}

TEST_F(Controls, HiddenMenuItemsTakeNoRowKeyOrSeparator)
{
    // Cut | Copy (hidden) | Paste (hidden) | Delete: one separator shows, between Cut and Delete.
    PopupMenu aEdit;
    aEdit.InsertItem(1, "Cu~t");
    aEdit.InsertSeparator();
    aEdit.InsertItem(2, "~Copy");
    aEdit.SetAccelKey(2, KeyCode(KEY_C, KEY_MOD1));
    aEdit.InsertSeparator();
    aEdit.InsertItem(3, "~Paste");
    aEdit.InsertSeparator();
    aEdit.InsertItem(4, "~Delete");
    Counter aSelected;
    aEdit.SetSelectHdl(LINK(&aSelected, Counter, Hit));
    MenuFloatWindow aShown(&maTop, aEdit, false);
    // Measured while all seven entries still show, for comparison with the height after hiding.
    const Size aAll = aShown.CalcSize();
    aEdit.HideItem(2);
    aEdit.HideItem(3);
    // By position: Cut, separator, Copy, separator, Paste, separator, Delete. With both middle
    // items hidden three separators would follow each other; only the first of them stays.
    const bool aExpected[] = {true, true, false, false, false, false, true};
    for (sal_uInt16 nPos = 0; nPos < aEdit.GetItemCount(); ++nPos)
        EXPECT_EQ(aEdit.IsItemShownAt(nPos), aExpected[nPos]) << "position " << nPos;

    MenuFloatWindow aFloat(&maTop, aEdit, false);
    const Size aFew = aFloat.CalcSize();
    EXPECT_LT(aFew.Height(), aAll.Height());
    aFloat.SetPosSizePixel(Point(), aFew);
    // A hidden item has no row at all, so its rectangle is empty and no click can reach it.
    EXPECT_EQ(aFloat.GetItemRect(2), Rectangle());
    // Down from Cut passes the hidden items; their letters and keys choose nothing.
    aFloat.KeyInput(KeyEvent(0, KeyCode(KEY_HOME)));
    aFloat.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
    // Home rests on Cut at position 0, and Down goes straight to Delete at position 6.
    EXPECT_EQ(aFloat.GetHighlight(), 6);
    // The letter marked in "~Copy". In an open menu it would choose the item if that were shown.
    aFloat.KeyInput(KeyEvent('c', KeyCode(KEY_C)));
    EXPECT_FALSE(aFloat.IsEnded());
    // Hiding also shuts off the other two ways to the item: its accelerator and a choice made by
    // the program.
    EXPECT_FALSE(aEdit.HandleAccelerator(KeyCode(KEY_C, KEY_MOD1)));
    EXPECT_FALSE(aEdit.ChooseItem(2));
    EXPECT_EQ(aSelected.n, 0);

    aEdit.ShowItem(2);
    // Showing the item again is enough; the accelerator set before it was hidden works as it did.
    EXPECT_TRUE(aEdit.HandleAccelerator(KeyCode(KEY_C, KEY_MOD1)));
    EXPECT_EQ(aSelected.n, 1);
}

TEST_F(Controls, MenuResourcesWithSubMenus)
{
    PopupMenu aMenu;
    // End closes the Popup opened last, so menus can be nested: 3 lies inside 2. The breaks are
    // real ones here, as the text does not come from a resource file.
    BuildMenuFromResourceText(aMenu,
                              u"Menu\nPopup 1 \"~Sets\"\nItem 11 \"in\"\nItem 12 \"notin\"\nEnd\n"
                              u"Separator\nPopup 2 \"~More\"\nPopup 3 \"Deeper\"\nItem 31 \"x\"\n"
                              u"End\nEnd\nItem 4 \"Plain\"",
                              "test");
    // The outer menu counts only its own entries: Popup 1, the separator, Popup 2 and Item 4. What
    // the sub menus hold is counted there.
    ASSERT_EQ(4, aMenu.GetItemCount());
    PopupMenu* pSets = aMenu.GetPopupMenu(1);
    ASSERT_NE(nullptr, pSets);
    EXPECT_EQ(2, pSets->GetItemCount());
    EXPECT_EQ(rtl::OUString(u"notin"), pSets->GetItemText(12));
    ASSERT_NE(nullptr, aMenu.GetPopupMenu(2));
    PopupMenu* pDeeper = aMenu.GetPopupMenu(2)->GetPopupMenu(3);
    ASSERT_NE(nullptr, pDeeper);
    // GetItemId goes by position, so 0 is the only item of the innermost menu.
    EXPECT_EQ(31, pDeeper->GetItemId(0));
    EXPECT_EQ(nullptr, aMenu.GetPopupMenu(4));
    // A choice in a sub menu is selected there.
    Counter aSelect;
    pSets->SetSelectHdl(LINK(&aSelect, Counter, Hit));
    PopupMenu::PushScriptedChoice(12);
    // The choice is looked for in the sub menus too. Its id comes back from the outer Execute, but
    // the select handler that runs is that of the menu holding the item.
    EXPECT_EQ(12, aMenu.Execute(&maTop, Point()));
    EXPECT_EQ(1, aSelect.n);
    EXPECT_EQ(12, pSets->GetCurItemId());

    // Builds nine menus, each inside the one before, then the nine ends that close them.
    std::u16string aDeep = u"Menu";
    for (int i = 1; i <= 9; ++i)
        aDeep += u"\nPopup " + std::u16string(1, char16_t(u'0' + i)) + u" \"p\"";
    for (int i = 1; i <= 9; ++i)
        aDeep += u"\nEnd";
    PopupMenu aTooDeep;
    EXPECT_THROW(BuildMenuFromResourceText(aTooDeep, aDeep, "deep"), DialogResourceError);
    // The refused text leaves the menu empty although eight levels were good, so the same object
    // can be used for the next attempt.
    EXPECT_EQ(0, aTooDeep.GetItemCount());
    // Without the ninth level: eight levels are fine.
    aDeep = aDeep.substr(0, aDeep.find(u"\nPopup 9")) + aDeep.substr(aDeep.find(u"\nEnd") + 4);
    BuildMenuFromResourceText(aTooDeep, aDeep, "deep enough");
    EXPECT_EQ(1, aTooDeep.GetItemCount());

    // In turn: a menu that is not closed, an End with nothing to close, an id that a sub menu
    // shares with its parent item, and a Popup without an id.
    for (const char16_t* pBad :
         {u"Menu\nPopup 1 \"a\"\nItem 2 \"b\"", u"Menu\nItem 1 \"a\"\nEnd",
          u"Menu\nPopup 1 \"a\"\nItem 1 \"b\"\nEnd", u"Menu\nPopup \"a\"\nEnd"})
    {
        PopupMenu aBad;
        EXPECT_THROW(BuildMenuFromResourceText(aBad, pBad, "bad"), DialogResourceError)
            << rtl::OUString(pBad);
        EXPECT_EQ(0, aBad.GetItemCount());
    }
}

TEST_F(Controls, MenuResourceItemsCarryCommandsAndHelpIds)
{
    PopupMenu aMenu;
    BuildMenuFromResourceText(
        aMenu, u"Menu\nItem 1 \"~Form\" command=.orv:DBNewForm helpid=HID_FORM\nItem 2 \"Plain\"",
        "test");
    EXPECT_EQ(rtl::OUString(u".orv:DBNewForm"), aMenu.GetItemCommand(1));
    EXPECT_EQ("HID_FORM", aMenu.GetHelpId(1));
    // An item without a command gives an empty string, so callers need not ask first whether there
    // is one.
    EXPECT_EQ(rtl::OUString(), aMenu.GetItemCommand(2));
    EXPECT_EQ(MENUITEM_STRING, aMenu.GetItemType(0));
    aMenu.SetItemImage(1, Image(BitmapEx(Bitmap(Size(4, 4), 24))));
    // The type follows from what the item holds: giving it an image changes it, and its neighbour
    // stays a plain text item.
    EXPECT_EQ(MENUITEM_STRINGIMAGE, aMenu.GetItemType(0)) << "an item with an image";
    EXPECT_EQ(MENUITEM_STRING, aMenu.GetItemType(1));
    // A key without a value is refused, and so is a misspelled key, so that a typing error in a
    // resource cannot pass unseen.
    for (const char16_t* pBad : {u"Menu\nItem 1 \"a\" command=", u"Menu\nItem 1 \"a\" helpid=",
                                 u"Menu\nItem 1 \"a\" commands=.orv:X"})
    {
        PopupMenu aBad;
        EXPECT_THROW(BuildMenuFromResourceText(aBad, pBad, "bad"), DialogResourceError)
            << rtl::OUString(pBad);
    }
}

TEST_F(Controls, ClosedDropDownListBoxShowsOnlyItsSelectedEntry)
{
    // The rows of the field (left of the button) that hold dark pixels, and whether the
    // button's centre is dark (the arrow).
    auto darkRows = [](ListBox& rList, bool& rArrow)
    {
        Bitmap aBitmap = RenderWindow(rList);
        BitmapReadAccess aAccess(aBitmap);
        // The button is a square at the right end, as wide as the list is high. For a list of 160
        // x 24 it begins at x 136.
        const long nButtonLeft = aAccess.Width() - aAccess.Height();
        std::vector<long> aRows;
        // Two pixels at each edge are left out, since the border would count as dark in every row.
        for (long y = 2; y < aAccess.Height() - 2; ++y)
            for (long x = 2; x < nButtonLeft - 1; ++x)
                if (aAccess.GetColor(y, x).GetLuminance() < 128)
                {
                    aRows.push_back(y);
                    // One dark pixel is enough: each row is to be listed once at most, from top to
                    // bottom.
                    break;
                }
        // The middle of the button, at (148, 12) in a list of 160 x 24, is covered by the arrow.
        rArrow = aAccess.GetColor(aAccess.Height() / 2, nButtonLeft + aAccess.Height() / 2)
                     .GetLuminance() < 128;
        return aRows;
    };
    auto* pList = new ListBox(&maTop, WB_BORDER | WB_DROPDOWN);
    pList->SetPosSizePixel(Point(10, 10), Size(160, 24));
    pList->Show();
    for (const char16_t* p : {u"Alpha", u"Beta", u"Gamma"})
        pList->InsertEntry(p);
    bool bArrow = false;
    EXPECT_TRUE(darkRows(*pList, bArrow).empty()) << "nothing selected: an empty field";
    EXPECT_TRUE(bArrow);

    pList->SelectEntryPos(2);
    const std::vector<long> aRows = darkRows(*pList, bArrow);
    ASSERT_FALSE(aRows.empty());
    EXPECT_LT(aRows.back() - aRows.front(), 16) << "one line of text";
    // Row 12 is the middle of the 24 pixel high field. Text that begins above it and ends below it
    // is neither stuck to the top nor to the bottom.
    EXPECT_LT(aRows.front(), 12);
    EXPECT_GT(aRows.back(), 12) << "centred in the field";
    // The text is the selected entry's: another selection paints other pixels.
    const Bitmap aGamma = RenderWindow(*pList);
    pList->SelectEntryPos(0);
    EXPECT_FALSE(RenderWindow(*pList) == aGamma);

    // Without the drop-down style every entry shows, one per line.
    auto* pOpen = new ListBox(&maTop, WB_BORDER);
    pOpen->SetPosSizePixel(Point(10, 50), Size(160, 80));
    pOpen->Show();
    for (const char16_t* p : {u"Alpha", u"Beta", u"Gamma"})
        pOpen->InsertEntry(p);
    Bitmap aOpen = RenderWindow(*pOpen);
    BitmapReadAccess aAccess(aOpen);
    // Counts runs of rows with dark pixels. The blank rows between two entries end a run, so three
    // entries make three.
    long nBands = 0;
    bool bInBand = false;
    for (long y = 0; y < aAccess.Height(); ++y)
    {
        bool bDark = false;
        // Stops at the first dark pixel of the row. The two rows at each edge never count, so the
        // border makes no run of its own.
        for (long x = 2; x < aAccess.Width() - 2 && !bDark; ++x)
            bDark =
                aAccess.GetColor(y, x).GetLuminance() < 128 && y > 1 && y < aAccess.Height() - 2;
        // Adds one only when a dark row follows a light one, that is, at the first row of each
        // run.
        nBands += bDark && !bInBand;
        bInBand = bDark;
    }
    EXPECT_EQ(nBands, 3);
}

TEST_F(Controls, ListBoxKeysSkipUnselectableEntriesAndClicksSelect)
{
    ListBox& rList = make<ListBox>(Point(0, 0), Size(100, 200));
    for (const char* p : {"one", "two", "three", "four"})
        rList.InsertEntry(rtl::OUString::createFromAscii(p));
    rList.SetEntryFlags(1, LISTBOX_ENTRY_FLAG_DISABLE_SELECTION);
    Counter aSelect, aDouble;
    rList.SetSelectHdl(LINK(&aSelect, Counter, Hit));
    rList.SetDoubleClickHdl(LINK(&aDouble, Counter, Hit));
    rList.GrabFocus();
    // With nothing selected yet, the first Down takes the first entry.
    press(KEY_DOWN);
    EXPECT_EQ(0, rList.GetSelectEntryPos());
    press(KEY_DOWN);
    EXPECT_EQ(2, rList.GetSelectEntryPos()); // "two" cannot be selected
    press(KEY_END);
    EXPECT_EQ("four", rList.GetSelectEntry());
    press(KEY_DOWN); // at the end: nothing changes
    // Two Downs and End moved the selection; the last Down found it at the end already and must
    // not run the handler.
    EXPECT_EQ(3, aSelect.n);
    // The program's selection runs no handler.
    rList.SelectEntryPos(0);
    EXPECT_EQ(3, aSelect.n);
    // A row is the text height and two pixels more. The clicks below are worked out with this, so
    // it must match the list's own rows.
    long nLine = rList.GetTextHeight() + 2;
    clickAt(rList, Point(5, 2 * nLine + 1), 2);
    EXPECT_EQ(2, rList.GetSelectEntryPos());
    // A double click on a new entry runs each handler once, the select handler and the
    // double-click one.
    EXPECT_EQ(4, aSelect.n);
    EXPECT_EQ(1, aDouble.n);
    // Row 9 of a list with four entries: the click hits nothing, and the selection must neither
    // move nor be lost.
    clickAt(rList, Point(5, 9 * nLine)); // below the entries
    EXPECT_EQ(2, rList.GetSelectEntryPos());
    EXPECT_EQ(LISTBOX_ENTRY_NOTFOUND, rList.GetEntryPos(rtl::OUString("five")));
    rList.RemoveEntry(rtl::OUString("two"));
    // Removing "two" moves "three" up from position 2 to 1. The selection belongs to the entry and
    // goes with it.
    EXPECT_EQ("three", rList.GetSelectEntry());
}

// Each key's entry, and whether it lies within the list's area once the key is handled.
TEST_F(Controls, ListBoxKeysScrollTheSelectionIntoView)
{
    ListBox& rList = make<ListBox>(Point(0, 0), Size(100, 100));
    for (int i = 0; i < 30; ++i)
        rList.InsertEntry(rtl::OUString::number(i));
    const long nLine = rList.GetTextHeight() + 2;
    // Only whole rows count. With rows of 15 pixels the 100 pixel list would show six, and the
    // cases below would go to 29, 0, 5, 10, 11, 6, 1 and 0, then three times to 29.
    const long nLines = 100 / nLine;
    // The test needs more entries than fit; otherwise nothing would scroll and the cases would
    // prove nothing.
    ASSERT_LT(nLines, 30);
    rList.GrabFocus();
    const struct
    {
        sal_uInt16 nKey;
        long nSelected;
    } aCases[] = {{KEY_END, 29},
                  {KEY_HOME, 0},
                  {KEY_PAGEDOWN, nLines - 1},
                  {KEY_PAGEDOWN, 2 * (nLines - 1)},
                  {KEY_DOWN, 2 * (nLines - 1) + 1},
                  {KEY_PAGEUP, nLines},
                  {KEY_PAGEUP, 1},
                  {KEY_UP, 0},
                  {KEY_END, 29},
                  {KEY_DOWN, 29},
                  {KEY_PAGEDOWN, 29}};
    for (const auto& rCase : aCases)
    {
        press(rCase.nKey);
        ASSERT_EQ(rCase.nSelected, rList.GetSelectEntryPos()) << "key " << rCase.nKey;
        // The row in view, counted from the entry on top. A negative one lies above the list and
        // one from nLines on lies below it.
        const long nRow = rCase.nSelected - rList.GetTopEntry();
        EXPECT_TRUE(nRow >= 0 && nRow < nLines) << "key " << rCase.nKey << " row " << nRow;
        // A click on that row must lead back to the same entry, so the painted rows and the mouse
        // agree after scrolling.
        EXPECT_EQ(rCase.nSelected, rList.GetEntryPosAt(Point(5, nRow * nLine + 1)));
    }
    // End shows the last entry on the bottom line, with as many of the others as fit.
    press(KEY_END);
    // With six rows this is 24: the entries 24 to 29 fill the list and leave no blank row at the
    // end.
    EXPECT_EQ(30 - nLines, rList.GetTopEntry());
}

TEST_F(Controls, EditTypesReplacesSelectionsAndKeepsItsLimits)
{
    Edit& rEdit = make<Edit>(Point(0, 0), Size(200, 20));
    Counter aModify;
    rEdit.SetModifyHdl(LINK(&aModify, Counter, Hit));
    rEdit.GrabFocus();
    type("hello");
    // Each step with Shift takes one more character to the left into the selection: first the "o",
    // then the "l" as well.
    press(KEY_LEFT | KEY_SHIFT);
    press(KEY_LEFT | KEY_SHIFT);
    EXPECT_EQ("lo", rEdit.GetSelected());
    // A typed letter replaces the selection in a single change, so "lo" becomes "p" with one call
    // of the handler.
    type("p");
    EXPECT_EQ("help", rEdit.GetText());
    press(KEY_HOME);
    press(KEY_DELETE);
    EXPECT_EQ("elp", rEdit.GetText());
    press(KEY_BACKSPACE); // at the start: nothing
    // Five letters, the replacement and the Delete make seven. Backspace at the start changes
    // nothing and is not told.
    EXPECT_EQ(7, aModify.n);
    rEdit.SaveValue();
    EXPECT_FALSE(rEdit.IsValueChangedFromSaved());
    // The text has three characters, so of "xyz" only the x still fits. The other two are dropped
    // and the text before them stays.
    rEdit.SetMaxTextLen(4);
    press(KEY_END);
    type("xyz");
    EXPECT_EQ("elpx", rEdit.GetText());
    EXPECT_TRUE(rEdit.IsValueChangedFromSaved());
    press(KEY_A | KEY_MOD1);
    EXPECT_EQ("elpx", rEdit.GetSelected());
    // Keys no longer change the text, not even with all of it selected, where the q would
    // otherwise replace everything.
    rEdit.SetReadOnly();
    type("q");
    press(KEY_BACKSPACE);
    EXPECT_EQ("elpx", rEdit.GetText());

    MultiLineEdit& rMulti = make<MultiLineEdit>(Point(0, 30), Size(200, 60));
    rMulti.GrabFocus();
    type("a");
    // In a field of several lines Return is input; in a single-line field it is left to the
    // dialog.
    press(KEY_RETURN);
    type("b");
    EXPECT_EQ("a\nb", rMulti.GetText());
    EXPECT_EQ(2, rMulti.GetLineCount());
}

namespace
{
// The clipboard's text, or "<none>" when it holds no text.
std::string editClipboardText(Window& rWindow)
{
    auto xContents = rWindow.GetClipboard()->getContents();
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
    aFlavor.DataType = com::tav::quor::orv::TypeOf<rtl::OUString>::get();
    // Asked first because a transferable throws when it is asked for a flavor it does not have.
    if (!xContents.is() || !xContents->isDataFlavorSupported(aFlavor))
        return "<none>";
    rtl::OUString aText;
    xContents->getTransferData(aFlavor) >>= aText;
    return std::string(aText.toUtf8().view());
}
} // namespace

TEST_F(Controls, EditCopiesCutsAndPastesThroughTheClipboard)
{
    enum class Kind
    {
        Plain,
        ReadOnly,
        Password,
        Multi
    };
    struct Case
    {
        Kind eKind;
        const char* pText;
        // Start and end, the end not included: (0, 5) in "hello world" is "hello". A single number
        // is a caret without a selection.
        Selection aSel;
        sal_uInt16 nKey;
        const char* pClipboardBefore; // nullptr: whatever the case before left
        const char* pText2;
        // What the clipboard holds after the key. Where nothing may be copied it is the text from
        // before, so an emptied clipboard would be noticed too.
        const char* pClipboard;
        // Calls of the modify handler caused by the key alone. Copying must give 0, and a cut or a
        // paste counts as one change however long the text is.
        int nModified;
    };
    // Each action is tried with its two key pairs: the letters with Ctrl, and Insert or Delete
    // with Ctrl or Shift. The line-break cases show that pasting adapts the text to the field,
    // while the clipboard keeps it as it was. In the field of several lines both \r\n and \r turn
    // into \n.
    const Case aCases[] = {
        {Kind::Plain, "hello world", Selection(0, 5), KEY_C | KEY_MOD1, "x", "hello world", "hello",
         0},
        {Kind::Plain, "hello world", Selection(6, 11), KEY_INSERT | KEY_MOD1, "x", "hello world",
         "world", 0},
        {Kind::Plain, "hello world", Selection(5, 11), KEY_X | KEY_MOD1, "x", "hello", " world", 1},
        {Kind::Plain, "hello world", Selection(0, 6), KEY_DELETE | KEY_SHIFT, "x", "world",
         "hello ", 1},
        {Kind::Plain, "hello world", Selection(6, 11), KEY_V | KEY_MOD1, "there", "hello there",
         "there", 1},
        {Kind::Plain, "ab", Selection(1), KEY_INSERT | KEY_SHIFT, "~/x", "a~/xb", "~/x", 1},
        // A single line takes line breaks and tabs as spaces.
        {Kind::Plain, "", Selection(0), KEY_V | KEY_MOD1, "one\r\ntwo\nthree\tfour",
         "one two three four", "one\r\ntwo\nthree\tfour", 1},
        // Nothing selected: nothing copied, nothing cut.
        {Kind::Plain, "abc", Selection(2), KEY_C | KEY_MOD1, "kept", "abc", "kept", 0},
        {Kind::Plain, "abc", Selection(2), KEY_X | KEY_MOD1, "kept", "abc", "kept", 0},
        {Kind::ReadOnly, "fixed", Selection(0, 5), KEY_C | KEY_MOD1, "x", "fixed", "fixed", 0},
        {Kind::ReadOnly, "fixed", Selection(0, 5), KEY_X | KEY_MOD1, "x", "fixed", "x", 0},
        {Kind::ReadOnly, "fixed", Selection(0, 5), KEY_V | KEY_MOD1, "new", "fixed", "new", 0},
        // A secret never reaches the clipboard.
        {Kind::Password, "secret", Selection(0, 6), KEY_C | KEY_MOD1, "x", "secret", "x", 0},
        {Kind::Password, "secret", Selection(0, 6), KEY_X | KEY_MOD1, "x", "secret", "x", 0},
        {Kind::Password, "", Selection(0), KEY_V | KEY_MOD1, "pw", "pw", "pw", 1},
        {Kind::Multi, "a", Selection(1), KEY_V | KEY_MOD1, "\r\nb\rc", "a\nb\nc", "\r\nb\rc", 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pText) + " key " + std::to_string(c.nKey));
        std::unique_ptr<Edit> pEdit;
        // The read-only case uses the plain class, as being read-only is a state set below and not
        // a kind of field.
        switch (c.eKind)
        {
        case Kind::Password:
            pEdit = std::make_unique<PasswordEdit>(&maTop);
            break;
        case Kind::Multi:
            pEdit = std::make_unique<MultiLineEdit>(&maTop);
            break;
        case Kind::Plain:
        case Kind::ReadOnly:
            pEdit = std::make_unique<Edit>(&maTop);
            break;
        }
        pEdit->SetPosSizePixel(Point(0, 0), Size(200, 40));
        pEdit->Show();
        pEdit->SetText(rtl::OUString::fromUtf8(c.pText), c.aSel);
        pEdit->SetReadOnly(c.eKind == Kind::ReadOnly);
        Counter aModify;
        // Connected only after the text has been set, so that filling the field is not counted as
        // a change.
        pEdit->SetModifyHdl(LINK(&aModify, Counter, Hit));
        // Filled anew for each case. Otherwise a key that copies nothing could pass by finding the
        // right text from the case before.
        guikit::TextDataObject::CopyStringTo(rtl::OUString::fromUtf8(c.pClipboardBefore),
                                             pEdit->GetClipboard());
        pEdit->GrabFocus();
        press(c.nKey);
        EXPECT_EQ(rtl::OUString::fromUtf8(c.pText2), pEdit->GetText());
        EXPECT_EQ(c.pClipboard, editClipboardText(*pEdit));
        EXPECT_EQ(c.nModified, aModify.n);
    }
    // The limit holds for pasted text too.
    Edit& rEdit = make<Edit>(Point(0, 50), Size(200, 20));
    // The field holds three characters and may hold five, so of the pasted "12345" only "12" goes
    // in, behind the "abc".
    rEdit.SetMaxTextLen(5);
    rEdit.SetText(rtl::OUString(u"abc"));
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"12345"), rEdit.GetClipboard());
    rEdit.GrabFocus();
    press(KEY_V | KEY_MOD1);
    EXPECT_EQ("abc12", rEdit.GetText());
}

TEST_F(Controls, EditSelectsByDragAndShiftClickAndKeepsItsCaretInView)
{
    Edit& rEdit = make<Edit>(Point(10, 10), Size(60, 20));
    rEdit.SetText(rtl::OUString(u"abcdefghij"), Selection(0));
    // Used to reckon pointer positions: after n letters the pointer is n times this width beyond
    // the text's start.
    const long nChar = rEdit.GetTextWidth(rtl::OUString(u"a"));
    ASSERT_GT(nChar, 2);
    // Press at the start, drag over three characters, release: those three are selected.
    const Point aTop = rEdit.GetWindowExtentsRelative(&maTop).TopLeft();
    const long nY = 10;
    maTop.DispatchMouseButtonDown(MouseEvent(aTop + Point(3, nY), 1, 0, MOUSE_LEFT));
    maTop.DispatchMouseMove(
        MouseEvent(aTop + Point(3 + 3 * nChar, nY), 0, MOUSE_DRAGMOVE, MOUSE_LEFT));
    // The release ends the drag where the last move left it; the selection stays as it is.
    maTop.DispatchMouseButtonUp(MouseEvent(aTop + Point(3 + 3 * nChar, nY), 1, 0, MOUSE_LEFT));
    EXPECT_TRUE(rEdit.HasFocus());
    EXPECT_EQ("abc", rEdit.GetSelected());
    // A move without the button after the release changes nothing.
    maTop.DispatchMouseMove(MouseEvent(aTop + Point(3 + 5 * nChar, nY), 0, MOUSE_SIMPLEMOVE, 0));
    EXPECT_EQ("abc", rEdit.GetSelected());
    // Shift+click extends from the anchor.
    maTop.DispatchMouseButtonDown(
        MouseEvent(aTop + Point(3 + 5 * nChar, nY), 1, 0, MOUSE_LEFT, KEY_SHIFT));
    maTop.DispatchMouseButtonUp(
        MouseEvent(aTop + Point(3 + 5 * nChar, nY), 1, 0, MOUSE_LEFT, KEY_SHIFT));
    // The anchor is still where the first press was, before the "a", so the click behind the fifth
    // letter selects from there and not from the end of the old selection.
    EXPECT_EQ("abcde", rEdit.GetSelected());

    // Typing past the field's end scrolls the text: the last letters and the caret are in view,
    // the first letters are not.
    rEdit.SetText(rtl::OUString(u"abcdefghijklmnopqrstuvwxyz"), Selection(0));
    press(KEY_END);
    // The pictures are taken with the same text and the same focus. Only the scrolling and the
    // caret can make them differ.
    const Bitmap aEnd = RenderWindow(rEdit);
    press(KEY_HOME);
    const Bitmap aHome = RenderWindow(rEdit);
    EXPECT_FALSE(aEnd == aHome);
    // Back at the start, what shows is what a fresh field with the same text shows.
    Edit& rFresh = make<Edit>(Point(10, 40), Size(60, 20));
    rFresh.SetText(rtl::OUString(u"abcdefghijklmnopqrstuvwxyz"), Selection(0));
    // The picture taken at the start shows a field with the focus, so the fresh one needs it as
    // well before the two are compared.
    rFresh.GrabFocus();
    EXPECT_TRUE(RenderWindow(rFresh) == aHome);
    // A tilde is shown as typed: no mnemonic marker in a text field.
    Edit& rPlain = make<Edit>(Point(10, 70), Size(60, 20));
    Edit& rTilde = make<Edit>(Point(10, 100), Size(60, 20));
    rPlain.SetText(rtl::OUString(u"ab"));
    rTilde.SetText(rtl::OUString(u"a~b"));
    // Takes the focus to a third field, so that neither of the two compared has it and only their
    // texts can differ. Were the tilde taken as a marker, it would not be painted as a character.
    rEdit.GrabFocus();
    EXPECT_FALSE(RenderWindow(rPlain) == RenderWindow(rTilde));
}

TEST_F(Controls, NumberFieldsParseClampAndConvert)
{
    NumericField& rField = make<NumericField>(Point(0, 0), Size(80, 20));
    // With two digits the values count hundredths: the range from -500 to 10000 is shown as -5.00
    // to 100.00.
    rField.SetDecimalDigits(2);
    rField.SetMin(-500);
    rField.SetMax(10000);
    // The texts go into one field in turn. "12,345" shows that a comma works as the decimal sign
    // and that a third digit is cut, not rounded: 1234. "1e3" and the empty text give -500, which
    // is the minimum and also the value before them. A number too long for 64 bits ends at the
    // maximum.
    struct Case
    {
        const char* pText;
        sal_Int64 nValue;
        const char* pShown;
    } aCases[] = {
        {"12.5", 1250, "12.50"},  {"12,345", 1234, "12.34"},
        {"-3", -300, "-3.00"},    {"-9", -500, "-5.00"},
        {"1e3", -500, "-5.00"},   {"", -500, "-5.00"},
        {"250", 10000, "100.00"}, {"99999999999999999999", 10000, "100.00"},
    };
    for (const Case& c : aCases)
    {
        rField.SetText(rtl::OUString::createFromAscii(c.pText));
        // Setting a text does not yet check it. Only this step reads the number, pulls it into the
        // range and writes it back in its normal form.
        rField.Reformat();
        EXPECT_EQ(c.nValue, rField.GetValue()) << c.pText;
        EXPECT_EQ(rtl::OUString::createFromAscii(c.pShown), rField.GetText()) << c.pText;
    }
    // From here on an empty field is a value of its own, so Reformat leaves it empty where it gave
    // -5.00 before.
    rField.EnableEmptyFieldValue();
    rField.SetEmptyFieldValue();
    rField.Reformat();
    EXPECT_TRUE(rField.IsEmptyFieldValue());
    rField.SetSpinSize(50);
    rField.SetValue(9990);
    rField.GrabFocus();
    press(KEY_UP);
    // 9990 and a step of 50 would be 10040, which is over the maximum. The way down then starts
    // from the clamped 10000 and gives 9950.
    EXPECT_EQ(10000, rField.GetValue());
    press(KEY_DOWN);
    EXPECT_EQ(9950, rField.GetValue());

    MetricField& rMetric = make<MetricField>(Point(0, 30), Size(80, 20));
    rMetric.SetUnit(FUNIT_CM);
    rMetric.SetDecimalDigits(2);
    rMetric.SetMax(100000);
    rMetric.SetValue(254); // 2.54 cm
    EXPECT_EQ("2.54 cm", rMetric.GetText());
    struct Conv
    {
        // Both values carry two decimal digits, so 254 cm is 2.54 cm, which is 1.00 inch or 100.
        // One inch is 72.00 points. 1.00 mm is 0.039 inch and is rounded to 4, and the negative
        // value to -4 in the same way. Percent is no length, so the number passes unchanged.
        sal_Int64 nIn;
        FieldUnit eIn, eOut;
        sal_Int64 nOut;
    } aConv[] = {
        {254, FUNIT_CM, FUNIT_INCH, 100},          {100, FUNIT_INCH, FUNIT_POINT, 7200},
        {100, FUNIT_INCH, FUNIT_100TH_MM, 254000}, {100, FUNIT_MM, FUNIT_INCH, 4},
        {-100, FUNIT_MM, FUNIT_INCH, -4},          {500, FUNIT_PERCENT, FUNIT_CM, 500},
    };
    for (const Conv& c : aConv)
        EXPECT_EQ(c.nOut, MetricField::ConvertValue(c.nIn, 2, c.eIn, c.eOut)) << c.nIn;
    // Reading in another unit converts as well; the field goes on showing centimetres.
    EXPECT_EQ(100, rMetric.GetValue(FUNIT_INCH));
    rMetric.SetUnit(FUNIT_CUSTOM);
    rMetric.SetCustomUnitText("px");
    // A unit of one's own changes only the text behind the number. There is nothing to convert by,
    // so 254 stays.
    EXPECT_EQ("2.54 px", rMetric.GetText());
}

TEST_F(Controls, ScrollBarsClampAndFollowTheWheel)
{
    ScrollBar& rBar = make<ScrollBar>(Point(580, 0), Size(16, 300));
    rBar.SetRange(Range(0, 1000));
    rBar.SetVisibleSize(100);
    rBar.SetLineSize(50);
    rBar.SetPageSize(90);
    Counter aScroll;
    rBar.SetScrollHdl(LINK(&aScroll, Counter, Hit));
    rBar.SetThumbPos(5000);
    EXPECT_EQ(900, rBar.GetThumbPos()); // max less the visible size
    // The result is the distance really moved, with its sign: from 900 to 850 here, and by a page
    // to 760 next.
    EXPECT_EQ(-50, rBar.DoScrollAction(SCROLL_LINEUP));
    EXPECT_EQ(-90, rBar.DoScrollAction(SCROLL_PAGEUP));
    EXPECT_EQ(760, rBar.GetThumbPos());
    // Only the two scroll actions ran the handler. Setting the thumb from the program did not.
    EXPECT_EQ(2, aScroll.n);
    clickAt(rBar, Point(8, 2)); // the upper arrow
    EXPECT_EQ(710, rBar.GetThumbPos());
    clickAt(rBar, Point(8, 297)); // the lower arrow
    EXPECT_EQ(760, rBar.GetThumbPos());
    // The new range is smaller than the visible size of 100, so there is nowhere to scroll and the
    // thumb has only 0 left.
    rBar.SetRange(Range(0, 50)); // shrinking the range pulls the thumb in
    EXPECT_EQ(0, rBar.GetThumbPos());
    // Widening the range does not bring the old place back; the wheel below starts from 0.
    rBar.SetRange(Range(0, 1000));

    CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    CommandWheelData aZoom(120, 1, 3, COMMAND_WHEEL_ZOOM, KEY_MOD1);
    EXPECT_TRUE(maTop.HandleScrollCommand(CommandEvent(Point(), COMMAND_WHEEL, true, &aDown),
                                          nullptr, &rBar));
    // One notch of three lines, each of 50.
    EXPECT_EQ(150, rBar.GetThumbPos());
    // A zoom command is not for scrolling. The false tells the caller that it is still unhandled.
    EXPECT_FALSE(maTop.HandleScrollCommand(CommandEvent(Point(), COMMAND_WHEEL, true, &aZoom),
                                           nullptr, &rBar));
    EXPECT_FALSE(maTop.HandleScrollCommand(CommandEvent(Point(), COMMAND_WHEEL, true, &aDown),
                                           &rBar, nullptr)); // no vertical bar
}

TEST_F(Controls, ProgressBarsFillInProportionAndHeaderBarsLayOutTheirColumns)
{
    // One pixel on each side is frame, so 100 remain to be filled and the filled width equals the
    // percentage.
    ProgressBar& rBar = make<ProgressBar>(Point(0, 0), Size(102, 10));
    const struct
    {
        sal_Int64 nMin, nMax, nPos;
        long nFilled;
    } aCases[] = {
        {0, 100, 0, 0},
        {0, 100, 50, 50},
        {0, 100, 100, 100},
        {0, 100, 250, 100}, // past the end: full
        {0, 100, -5, 0},
        {10, 10, 10, 0},                                   // an empty range fills nothing
        {0, 4000000000LL * 1000, 2000000000LL * 1000, 50}, // 64-bit ranges do not overflow
    };
    for (const auto& r : aCases)
    {
        rBar.SetRange(r.nMin, r.nMax);
        rBar.SetPosition(r.nPos);
        // The position is kept as it was given, even outside the range. Only the filled part is
        // held within the bar.
        EXPECT_EQ(rBar.GetPosition(), r.nPos);
        EXPECT_EQ(rBar.GetFilledWidth(), r.nFilled) << r.nMin << ".." << r.nMax << " at " << r.nPos;
    }
    rBar.SetRange(0, 100);
    rBar.SetPosition(50);
    // Painted at once, because the pixels are read directly afterwards. At 50 the fill ends in the
    // middle, so x 10 is filled and x 90 is not.
    rBar.Update();
    EXPECT_EQ(Color(guikit::look::HIGHLIGHT), rBar.GetPixel(Point(10, 5)));
    EXPECT_EQ(Color(guikit::look::FIELD), rBar.GetPixel(Point(90, 5)));

    HeaderBar& rHeader = make<HeaderBar>(Point(0, 20), Size(300, 20));
    rHeader.InsertItem(1, rtl::OUString(u"Name"), 160);
    rHeader.InsertItem(2, rtl::OUString(u"Size"), 80, HIB_RIGHT);
    // The last argument is the position: the third item goes in front of the other two. They
    // follow at 40 and 200, and all three together take 40 + 160 + 80 = 280 pixels.
    rHeader.InsertItem(3, rtl::OUString(u"First"), 40, HIB_LEFT, 0);
    rHeader.InsertItem(2, rtl::OUString(u"again"), 10); // ids are unique
    ASSERT_EQ(rHeader.GetItemCount(), 3u);
    // Positions and ids differ here: position 0 holds the item with id 3. The rectangles are asked
    // for by id, and an id that is not there gives an empty one.
    EXPECT_EQ(rHeader.GetItemId(0), 3u);
    EXPECT_EQ(rHeader.GetItemText(2), rtl::OUString(u"Size"));
    EXPECT_EQ(rHeader.GetItemBits(2), HIB_RIGHT);
    EXPECT_EQ(rHeader.GetItemRect(1), Rectangle(Point(40, 0), Size(160, 20)));
    EXPECT_EQ(rHeader.GetItemRect(2), Rectangle(Point(200, 0), Size(80, 20)));
    EXPECT_TRUE(rHeader.GetItemRect(9).IsEmpty());
    EXPECT_EQ(rHeader.GetOptimalSize().Width(), 280);
}

TEST_F(Controls, RadioButtonsExcludeEachOtherWithinTheirGroup)
{
    RadioButton& rA = make<RadioButton>(Point(0, 0), Size(80, 16));
    RadioButton& rB = make<RadioButton>(Point(0, 20), Size(80, 16));
    // Created by hand because make cannot pass the style that begins a new group.
    auto* pC = new RadioButton(&maTop, WB_TABSTOP | WB_GROUP); // starts a second group
    pC->SetPosSizePixel(Point(0, 40), Size(80, 16));
    pC->Show();
    rA.Check();
    pC->Check();
    click(rB);
    EXPECT_FALSE(rA.IsChecked());
    EXPECT_TRUE(rB.IsChecked());
    EXPECT_TRUE(pC->IsChecked());
    // The group ends before the button that starts the next one, so it is rA and rB. That is also
    // why the third button keeps its mark.
    EXPECT_EQ(2u, rA.GetRadioButtonGroup().size());
    EXPECT_EQ(&rB, Window::GetFocusWindow());
}

TEST_F(Controls, TabBarSwitchesWithEventsAndRenamesInPlace)
{
    TabBar& rBar = make<TabBar>(Point(0, 380), Size(400, 20));
    rBar.InsertPage(1, "Slide 1");
    rBar.InsertPage(2, "Slide 2");
    rBar.SetCurPageId(1);
    // Notes only the two page events, since the listener is told other events of the window as
    // well. The pointer in the event is not an address but holds the page id itself, so it is
    // turned back into a number.
    struct Spy
    {
        std::vector<std::pair<sal_uInt32, sal_uIntPtr>> aEvents;
        static long call(void* p, void* e)
        {
            auto* pEvt = static_cast<VclWindowEvent*>(e);
            if (pEvt->GetId() == VCLEVENT_TABBAR_PAGEACTIVATED ||
                pEvt->GetId() == VCLEVENT_TABBAR_PAGEDEACTIVATED)
                static_cast<Spy*>(p)->aEvents.emplace_back(
                    pEvt->GetId(), reinterpret_cast<sal_uIntPtr>(pEvt->GetData()));
            return 0;
        }
    } aSpy;
    rBar.AddEventListener(Link(&aSpy, &Spy::call));
    clickAt(rBar, rBar.GetPageRect(2).Center());
    EXPECT_EQ(2, rBar.GetCurPageId());
    // The order matters: page 1 is reported as left before page 2 is reported as entered.
    EXPECT_EQ((std::vector<std::pair<sal_uInt32, sal_uIntPtr>>{{1143, 1}, {1142, 2}}),
              aSpy.aEvents);
    EXPECT_EQ(2, rBar.GetPageId(rBar.GetPageRect(2).Center()));
    // The tabs end before the right edge of the bar, and a point behind them belongs to no page.
    EXPECT_EQ(0, rBar.GetPageId(Point(399, 5)));

    ASSERT_TRUE(rBar.StartEditMode(2));
    rBar.GrabFocus();
    // The caret stands at the end and the old name is not selected, so Backspace takes away only
    // the 2.
    press(KEY_BACKSPACE);
    type("9");
    press(KEY_RETURN);
    EXPECT_EQ("Slide 9", rBar.GetPageText(2));
    ASSERT_TRUE(rBar.StartEditMode(1));
    type("x");
    press(KEY_ESCAPE);
    // Escape drops what was typed, and the bar remembers that the last editing was cancelled and
    // not finished.
    EXPECT_TRUE(rBar.IsEditModeCanceled());
    EXPECT_EQ("Slide 1", rBar.GetPageText(1));
    EXPECT_FALSE(rBar.StartEditMode(77));
}

TEST_F(Controls, TabBarSwitchesToTheTabADragRestsOn)
{
    TabBar& rBar = make<TabBar>(Point(0, 380), Size(400, 20));
    rBar.InsertPage(1, "Slide 1");
    rBar.InsertPage(2, "Slide 2");
    rBar.InsertPage(3, "Slide 3");
    rBar.SetCurPageId(1);

    // Stands for a drag resting on a tab. The call starts the pause; the page changes only when
    // the pause has run out.
    rBar.SwitchPage(rBar.GetPageRect(2).Center());
    Application::AdvanceTime(300);
    // Another tab starts the pause again.
    rBar.SwitchPage(rBar.GetPageRect(3).Center());
    // 600 have passed in all, but only 300 of them over the third tab, so nothing may have
    // changed.
    Application::AdvanceTime(300);
    EXPECT_EQ(1, rBar.GetCurPageId());
    // Moving on the same tab keeps it running.
    rBar.SwitchPage(rBar.GetPageRect(3).TopLeft() + Point(2, 2));
    // Now the third tab has had 500 without a break, and the page changes. Had the small move
    // started the pause again, 200 would be too little.
    Application::AdvanceTime(200);
    EXPECT_EQ(3, rBar.GetCurPageId());
    EXPECT_FALSE(rBar.IsInSwitching());

    rBar.SwitchPage(rBar.GetPageRect(1).Center());
    EXPECT_TRUE(rBar.IsInSwitching());
    // Called when the drag leaves the bar. It has to stop the running pause, or the page would
    // change later with no drag over it.
    rBar.EndSwitchPage();
    Application::AdvanceTime(1000);
    EXPECT_EQ(3, rBar.GetCurPageId()) << "the drag left the bar";
    rBar.SwitchPage(rBar.GetPageRect(3).Center());
    EXPECT_FALSE(rBar.IsInSwitching()) << "the current tab needs no switch";
}

// A sizeable tab bar ends in a handle: dragged, its handler hears each width the bar would
// have and sets it; Escape puts the first width back, and the handle is no tab to click.
TEST_F(Controls, ASizeableTabBarsHandleIsDraggedToItsWidth)
{
    // Created by hand because the handle comes with this style.
    TabBar& rBar = *new TabBar(&maTop, WB_SIZEABLE);
    rBar.SetPosSizePixel(Point(0, 380), Size(200, 20));
    rBar.Show();
    rBar.InsertPage(1, "Slide 1");
    // Lets the second tab become wide enough to lie under the handle, which the check for the
    // press needs.
    rBar.SetMaxPageWidth(300);
    rBar.InsertPage(2, "A slide with a long, long name");
    rBar.SetCurPageId(1);
    struct Sizer
    {
        TabBar* pBar;
        std::vector<long> aHeard;
        static long call(void* p, void* pCaller)
        {
            auto* pSelf = static_cast<Sizer*>(p);
            auto* pCalled = static_cast<TabBar*>(pCaller);
            pSelf->aHeard.push_back(pCalled->GetSplitSize());
            // The bar only proposes a width; setting it is up to the handler. Were it not set, the
            // bar would keep its size during the whole drag.
            pCalled->SetSizePixel(Size(pCalled->GetSplitSize(), 20));
            return 0;
        }
    } aSizer{&rBar, {}};
    rBar.SetSplitHdl(Link(&aSizer, &Sizer::call));
    const Rectangle aHandle = rBar.GetSplitHandleRect();
    // The handle takes the last six pixels: 200 - 6 = 194. It moves with the bar's end whenever
    // the width changes.
    ASSERT_EQ(Rectangle(Point(194, 0), Size(6, 20)), aHandle);
    // The second tab reaches under the handle: a press there drags, it does not switch.
    ASSERT_TRUE(rBar.GetPageRect(2).IsInside(Point(196, 10)));
    EXPECT_EQ(0, rBar.GetPageId(Point(196, 390 - 380)));

    // The press is 4 pixels from the end of the 200 pixel bar, and this distance is kept: the
    // pointer at 250 gives 254, at 320 gives 324, and the release at 300 gives 304. The release is
    // told like a move.
    maTop.DispatchMouseButtonDown(MouseEvent(Point(196, 390), 1, 0, MOUSE_LEFT));
    maTop.DispatchMouseMove(MouseEvent(Point(250, 390), 0, 0, MOUSE_LEFT));
    maTop.DispatchMouseMove(MouseEvent(Point(320, 390), 0, 0, MOUSE_LEFT));
    maTop.DispatchMouseButtonUp(MouseEvent(Point(300, 390), 1, 0, MOUSE_LEFT));
    // The pointer keeps its place on the handle: 4 pixels from the bar's end.
    EXPECT_EQ((std::vector<long>{254, 324, 304}), aSizer.aHeard);
    EXPECT_EQ(304, rBar.GetSizePixel().Width());
    EXPECT_EQ(1, rBar.GetCurPageId());
    EXPECT_EQ(nullptr, Window::GetCaptureWindow());
    EXPECT_EQ(Rectangle(Point(298, 0), Size(6, 20)), rBar.GetSplitHandleRect());

    // Dragged to nothing the handle stays; Escape puts the width of the press back.
    aSizer.aHeard.clear();
    maTop.DispatchMouseButtonDown(MouseEvent(Point(300, 390), 1, 0, MOUSE_LEFT));
    // The pointer at -50 would make the width negative. It is held at 6, the handle's own width,
    // so that the bar can be pulled out again.
    maTop.DispatchMouseMove(MouseEvent(Point(-50, 390), 0, 0, MOUSE_LEFT));
    // Sent while the button is still down. The 304 in the log is the width at this press, not the
    // 200 the bar began with, and the mouse capture is given up without a release.
    rBar.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    EXPECT_EQ((std::vector<long>{6, 304}), aSizer.aHeard);
    EXPECT_FALSE(rBar.IsSplitting());
    EXPECT_EQ(nullptr, Window::GetCaptureWindow());

    // Without the style there is no handle: the end of the bar is the tab's.
    TabBar& rPlain = make<TabBar>(Point(0, 350), Size(200, 20));
    rPlain.InsertPage(1, "Slide 1");
    EXPECT_TRUE(rPlain.GetSplitHandleRect().IsEmpty());
}

TEST_F(Controls, SplittersStayInsideTheirDragArea)
{
    Splitter& rSplit = make<Splitter>(Point(100, 0), Size(4, 400));
    // The drag area runs from x 50 for 300 pixels, so its last column is 349. A pointer at 500
    // ends there.
    rSplit.SetDragRectPixel(Rectangle(Point(50, 0), Size(300, 400)));
    rSplit.SetSplitPosPixel(100);
    Counter aSplit;
    rSplit.SetSplitHdl(LINK(&aSplit, Counter, Hit));
    maTop.DispatchMouseButtonDown(MouseEvent(Point(101, 10), 1, 0, MOUSE_LEFT));
    maTop.DispatchMouseMove(MouseEvent(Point(500, 10), 0, 0, MOUSE_LEFT));
    maTop.DispatchMouseButtonUp(MouseEvent(Point(500, 10), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(349, rSplit.GetSplitPosPixel());
    // The handler runs once for the whole drag, not once for each move.
    EXPECT_EQ(1, aSplit.n);
    EXPECT_EQ(nullptr, Window::GetCaptureWindow());
    rSplit.SetSplitPosPixel(0);
    // The limits hold for a position set by the program just as for a drag.
    EXPECT_EQ(50, rSplit.GetSplitPosPixel());
}

TEST_F(Controls, StatusBarLaysOutItemsWithAutoSize)
{
    StatusBar& rBar = make<StatusBar>(Point(0, 380), Size(400, 20));
    rBar.InsertItem(1, 100, SIB_LEFT | SIB_IN);
    rBar.InsertItem(2, 50, SIB_CENTER | SIB_IN | SIB_AUTOSIZE);
    rBar.InsertItem(3, 30, SIB_USERDRAW | SIB_IN);
    rBar.InsertItem(3, 30); // an id given twice is refused
    EXPECT_EQ(3, rBar.GetItemCount());
    rBar.SetItemText(1, "Slide 1 / 3");
    // Items begin 5 pixels in and keep 5 between them. The first covers x 5 to 104, so the next
    // starts at 110.
    EXPECT_EQ(Rectangle(Point(5, 2), Size(100, 16)), rBar.GetItemRect(1));
    // 400 less the fixed widths and offsets (100 + 50 + 30 + 15) goes to the auto-size item.
    EXPECT_EQ(Rectangle(Point(110, 2), Size(255, 16)), rBar.GetItemRect(2));
    EXPECT_EQ(3, rBar.GetItemId(Point(380, 10)));
    EXPECT_EQ("Slide 1 / 3", rBar.GetItemText(1));
    EXPECT_TRUE(rBar.GetItemRect(9).IsEmpty());
}

TEST_F(Controls, StatusBarShowsProgressInPlaceOfItsItems)
{
    StatusBar& rBar = make<StatusBar>(Point(0, 380), Size(400, 20));
    rBar.InsertItem(1, 100, SIB_LEFT | SIB_IN);
    rBar.SetItemText(1, "Page 1");
    const BitmapColor aHighlight(Color(guikit::look::HIGHLIGHT));
    // Whether the pixel at x on the bar's middle line shows the filled part.
    const auto filledAt = [&](long x)
    {
        // Painted anew for each question, so the answer follows the bar's present state. Row 10 is
        // the middle of the 20 pixel high bar.
        Bitmap aShown = RenderWindow(rBar);
        BitmapReadAccess aAccess(aShown);
        return aAccess.GetColor(10, x) == aHighlight;
    };
    EXPECT_FALSE(rBar.IsProgressMode());
    rBar.SetProgressValue(50); // no progress shown: nothing to fill
    EXPECT_EQ(rBar.GetProgressValue(), 0);

    rBar.StartProgressMode("Saving");
    ASSERT_TRUE(rBar.IsProgressMode());
    const Rectangle aBar = rBar.GetProgressRect();
    // The text stands to the left of the progress bar, which must begin behind it.
    EXPECT_GT(aBar.Left(), rBar.GetTextWidth("Saving"));
    EXPECT_EQ(aBar.Right(), 400 - 1 - 3);
    EXPECT_TRUE(rBar.GetProgressFillRect().IsEmpty());
    EXPECT_FALSE(filledAt(aBar.Left() + 2));

    struct Case
    {
        const char* what;
        sal_uInt16 nPercent, nShown;
    };
    const Case aCases[] = {{"a quarter", 25, 25}, {"a half", 50, 50}, {"past the end", 250, 100}};
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        rBar.SetProgressValue(rCase.nPercent);
        EXPECT_EQ(rBar.GetProgressValue(), rCase.nShown);
        // The frame takes one pixel on each side, so the filled width is reckoned from the width
        // less 2.
        const long nFilled = (aBar.GetWidth() - 2) * rCase.nShown / 100;
        EXPECT_EQ(rBar.GetProgressFillRect().GetWidth(), nFilled);
        // The fill starts one pixel inside the frame. This point lies two pixels before its end
        // and the one below two behind it, so an error of a few pixels would show.
        EXPECT_TRUE(filledAt(aBar.Left() + 1 + nFilled - 2));
        // At 100 percent there is nothing behind the fill to look at.
        if (rCase.nShown < 100)
        {
            EXPECT_FALSE(filledAt(aBar.Left() + 1 + nFilled + 2));
        }
    }
    rBar.SetProgressText("Saving content.xml");
    EXPECT_EQ(rBar.GetProgressText(), "Saving content.xml");

    // The items were only covered, not removed: their texts are there again as soon as the mode
    // ends.
    rBar.EndProgressMode();
    EXPECT_FALSE(rBar.IsProgressMode());
    EXPECT_FALSE(filledAt(aBar.Left() + 10));
    EXPECT_EQ(rBar.GetItemText(1), "Page 1");
}

TEST_F(Controls, StatusBarTellsTheItemDoubleClicked)
{
    StatusBar& rBar = make<StatusBar>(Point(0, 380), Size(400, 20));
    rBar.InsertItem(1, 100, SIB_LEFT | SIB_IN);
    rBar.InsertItem(2, 50, SIB_CENTER | SIB_IN | SIB_AUTOSIZE);
    ItemsClicked aClicked;
    rBar.SetDoubleClickHdl(LINK(&aClicked, ItemsClicked, Hit));
    // A single click, a double click between the items and one with the right button are
    // no double click of an item.
    struct Case
    {
        const char* what;
        // In the top window's coordinates: y 390 is row 10 of the bar. The first item covers x 5
        // to 104 and the second begins at 110, so 107 lies in the gap between them.
        Point aPos;
        sal_uInt16 nClicks, nButton;
    };
    const Case aCases[] = {{"single", Point(20, 390), 1, MOUSE_LEFT},
                           {"between", Point(107, 390), 2, MOUSE_LEFT},
                           {"right button", Point(20, 390), 2, MOUSE_RIGHT},
                           {"first", Point(20, 390), 2, MOUSE_LEFT},
                           {"second", Point(200, 390), 2, MOUSE_LEFT}};
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        // The number of clicks is given in the event itself, so a double click needs no first
        // click and no timing.
        maTop.DispatchMouseButtonDown(MouseEvent(rCase.aPos, rCase.nClicks, 0, rCase.nButton));
        maTop.DispatchMouseButtonUp(MouseEvent(rCase.aPos, rCase.nClicks, 0, rCase.nButton));
    }
    EXPECT_EQ((std::vector<sal_uInt16>{1, 2}), aClicked.aIds);
    EXPECT_EQ(0, rBar.GetCurItemId());
}

// A tree's drag record names the tree and the process it came from, and nothing else.
TEST_F(Controls, TreeListBoxDragRecordNamesItsTreeInThisProcessOnly)
{
    auto* pOne = new QvTreeListBox(&maTop);
    auto* pOther = new QvTreeListBox(&maTop);
    const std::vector<sal_Int8> aOfOne = QvTreeListBoxDragRecord::Of(pOne);
    ASSERT_EQ(QvTreeListBoxDragRecord::SIZE, aOfOne.size());
    std::vector<sal_Int8> aElsewhere = aOfOne;
    // The first bytes tell the process. A changed bit there must be enough to refuse the record,
    // although the part for the tree is still right.
    aElsewhere[0] ^= 0x55; // another process's id
    // The short record has all 16 bytes that carry something, yet it is refused, since a record of
    // the wrong length is not one of these. A record made for no tree names none either.
    const struct
    {
        const char* what;
        std::vector<sal_Int8> aRecord;
        const QvTreeListBox* pAsked;
        bool bNames;
    } CASES[] = {
        {"its own tree", aOfOne, pOne, true},
        {"another tree", aOfOne, pOther, false},
        {"another process", aElsewhere, pOne, false},
        {"a drag from no tree", QvTreeListBoxDragRecord::Of(nullptr), pOne, false},
        {"a short record", std::vector<sal_Int8>(aOfOne.begin(), aOfOne.begin() + 16), pOne, false},
    };
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bNames, QvTreeListBoxDragRecord::NamesSource(c.aRecord, *c.pAsked));
    }
    // beyond the process and the tree the record is zero
    EXPECT_TRUE(std::all_of(aOfOne.begin() + 16, aOfOne.end(), [](sal_Int8 b) { return b == 0; }));
}

TEST_F(Controls, TreeListBoxWalksExpandsAndFetchesChildrenOnDemand)
{
    struct Tree : QvTreeListBox
    {
        using QvTreeListBox::QvTreeListBox;
        int nRequests = 0;
        // Called when an entry that promised children is opened for the first time. Inserting them
        // here fills the branch just before it is shown.
        void RequestingChilds(QvLBoxEntry* pParent) override
        {
            ++nRequests;
            InsertEntry("shape", pParent);
        }
    };
    auto* pTree = new Tree(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
    pTree->Show();
    // The third argument promises children that do not exist yet. The count of 2 below shows that
    // the promise is no entry.
    QvLBoxEntry* pPage1 = pTree->InsertEntry("Page 1", nullptr, true);
    QvLBoxEntry* pPage2 = pTree->InsertEntry("Page 2");
    EXPECT_EQ(2u, pTree->GetEntryCount());
    pTree->GrabFocus();
    press(KEY_DOWN);
    EXPECT_EQ(pPage1, pTree->FirstSelected());
    // Right opens the entry. Its children are missing, so the tree asks for them exactly once.
    press(KEY_RIGHT);
    EXPECT_EQ(1, pTree->nRequests);
    EXPECT_TRUE(pTree->IsExpanded(pPage1));
    press(KEY_DOWN);
    EXPECT_EQ("shape", pTree->GetEntryText(pTree->FirstSelected()));
    press(KEY_LEFT); // a leaf: to its parent
    EXPECT_EQ(pPage1, pTree->FirstSelected());
    press(KEY_LEFT); // collapses
    EXPECT_FALSE(pTree->IsExpanded(pPage1));
    press(KEY_DOWN);
    EXPECT_EQ(pPage2, pTree->FirstSelected());
    // The child is still counted while its parent is closed; closing hides entries but does not
    // delete them.
    EXPECT_EQ(3u, pTree->GetEntryCount());
    pTree->RemoveEntry(pPage1);
    // The child goes with its parent, so of three entries only one is left.
    EXPECT_EQ(1u, pTree->GetEntryCount());
    // From here on pPage1 is only an address to ask about and must not be used as an entry any
    // more.
    EXPECT_FALSE(pTree->IsValid(pPage1));
    pTree->RemoveEntry(pPage1); // gone already: harmless
}

TEST_F(Controls, TreeListBoxTogglesCheckBoxesAndSelectsSeveralWithCtrl)
{
    struct Tree : QvTreeListBox
    {
        using QvTreeListBox::QvTreeListBox;
        std::vector<std::pair<char, rtl::OUString>>
            aLog; // 's'elect, 'd'eselect, 'c'heck, 'r'emoved
        void SelectHdl() override { aLog.emplace_back('s', GetHdlEntry()->GetText()); }
        void DeselectHdl() override { aLog.emplace_back('d', GetHdlEntry()->GetText()); }
        void CheckButtonHdl() override { aLog.emplace_back('c', GetHdlEntry()->GetText()); }
        // The text is read from the entry given, so the entry must still be whole when the tree
        // reports its removal.
        void ModelHasRemoved(QvLBoxEntry* p) override { aLog.emplace_back('r', p->GetText()); }
    };
    auto* pTree = new Tree(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
    pTree->Show();
    QvLBoxButtonData aButtons;
    pTree->EnableCheckButton(&aButtons);
    pTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
    QvLBoxEntry* pA = pTree->InsertEntry("a");
    QvLBoxEntry* pA1 = pTree->InsertEntry("a1", pA);
    QvLBoxEntry* pB = pTree->InsertEntry("b");
    pTree->Expand(pA);
    const long nLine = pTree->GetEntryHeight();
    // Clicks the middle of a line, counted from the top. The x decides what is hit: 18 is the
    // check box of an entry one level down, 60 is its text.
    auto clickLine = [&](long nLineNo, long nX, sal_uInt16 nModifier)
    { maTop.SimulateClick(Point(nX, nLineNo * nLine + nLine / 2), 1, nModifier); };

    // The box of "a1" (indented one level: 16 pixels) toggles; the text selects.
    clickLine(1, 18, 0);
    EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(pA1));
    clickLine(1, 18, 0);
    EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(pA1));
    // A click in the box changes the mark and nothing else; no entry has become selected by it.
    EXPECT_EQ(0u, pTree->GetSelectionCount());
    clickLine(0, 60, 0);
    // Ctrl adds "b" and leaves "a" selected.
    clickLine(2, 60, KEY_MOD1);
    EXPECT_EQ(2u, pTree->GetSelectionCount());
    // The old selection goes first: the log has "a" and "b" deselected before "a1" is selected.
    clickLine(1, 60, 0); // a plain click keeps only "a1"
    EXPECT_EQ(pA1, pTree->FirstSelected());
    EXPECT_EQ(nullptr, pTree->NextSelected(pA1));
    clickLine(1, 60, KEY_MOD1); // and Ctrl takes it away again
    EXPECT_EQ(0u, pTree->GetSelectionCount());
    // Takes its child along. The child is reported first, so a handler never sees a child whose
    // parent has already gone.
    pTree->RemoveEntry(pA);
    EXPECT_EQ(nullptr, pTree->GetHdlEntry());
    const std::vector<std::pair<char, rtl::OUString>> aExpected{
        {'c', "a1"}, {'c', "a1"}, {'s', "a"},  {'s', "b"},  {'d', "a"},
        {'d', "b"},  {'s', "a1"}, {'d', "a1"}, {'r', "a1"}, {'r', "a"}};
    EXPECT_EQ(aExpected, pTree->aLog);
    // A state set by the program tells nobody.
    pTree->SetCheckButtonState(pB, QV_BUTTON_TRISTATE);
    EXPECT_EQ(QV_BUTTON_TRISTATE, pTree->GetCheckButtonState(pB));
    // The log is as long as before, so setting the state did not run the check handler.
    EXPECT_EQ(aExpected.size(), pTree->aLog.size());
}

// A handler may clear and refill the tree in the middle of a click. The tree must then drop what
// it still meant to do, since the entry that was clicked no longer exists.
TEST_F(Controls, TreeListBoxClicksSurviveHandlersThatRebuildTheTree)
{
    enum class Rebuilds
    {
        Nothing,
        OnSelect,
        OnDeselect,
        OnDoubleClick
    };
    struct Tree : QvTreeListBox
    {
        using QvTreeListBox::QvTreeListBox;
        Rebuilds eWhen = Rebuilds::Nothing;
        int nDoubleClicks = 0;
        // Makes two top entries with one child each. The inner InsertEntry runs first and its
        // result is the parent of the child. Without children there would be nothing to expand.
        void fill(const char* pFirst, const char* pSecond)
        {
            // Deletes every entry, the clicked one included, while the tree may still be working
            // on the click.
            Clear();
            for (const char* p : {pFirst, pSecond})
                InsertEntry("child", InsertEntry(rtl::OUString::createFromAscii(p)));
        }
        void SelectHdl() override
        {
            if (eWhen == Rebuilds::OnSelect)
                fill("x", "y");
        }
        void DeselectHdl() override
        {
            if (eWhen == Rebuilds::OnDeselect)
                fill("x", "y");
        }
        bool DoubleClickHdl() override
        {
            ++nDoubleClicks;
            if (eWhen == Rebuilds::OnDoubleClick)
                fill("x", "y");
            return false; // not taken: the tree itself would toggle the entry
        }
    };
    // The rebuilt tree has no entry expanded; only an untouched tree toggles the clicked one.
    const struct
    {
        Rebuilds eWhen;
        int nDoubleClicks;
        const char* pFirst;
        bool bFirstExpanded;
    } aCases[] = {{Rebuilds::Nothing, 1, "a", true},
                  {Rebuilds::OnSelect, 0, "x", false},
                  {Rebuilds::OnDeselect, 0, "x", false},
                  {Rebuilds::OnDoubleClick, 1, "x", false}};
    for (const auto& rCase : aCases)
    {
        auto* pTree = new Tree(&maTop);
        pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
        pTree->Show();
        pTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
        pTree->fill("a", "b");
        // "b" is selected, so that the click on "a" deselects it first.
        pTree->Select(pTree->NextSibling(pTree->First()));
        // Set only now, because the Select just before would otherwise rebuild the tree already.
        pTree->eWhen = rCase.eWhen;
        const long nLine = pTree->GetEntryHeight();
        // Two clicks in the middle of the first line, far enough to the right to hit the text and
        // not the expander.
        maTop.SimulateClick(Point(60, nLine / 2), 2);
        QvLBoxEntry* pFirst = pTree->First();
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(rtl::OUString::createFromAscii(rCase.pFirst), pTree->GetEntryText(pFirst));
        EXPECT_EQ(rCase.bFirstExpanded, pTree->IsExpanded(pFirst)) << rCase.pFirst;
        EXPECT_FALSE(pTree->IsExpanded(pTree->NextSibling(pFirst)));
        EXPECT_EQ(rCase.nDoubleClicks, pTree->nDoubleClicks) << rCase.pFirst;
        // The next case puts its tree in the same place, so this one has to go before it would
        // take the clicks.
        delete pTree;
    }
}

TEST_F(Controls, TreeListBoxEditsAnEntrysTextInPlace)
{
    struct Tree : QvTreeListBox
    {
        using QvTreeListBox::QvTreeListBox;
        bool bAllowEditing = true;
        bool bTakeText = true;
        std::vector<rtl::OUString> aEdited;
        // Asked before the editing begins; false keeps the field from opening.
        bool EditingEntry(QvLBoxEntry*) override { return bAllowEditing; }
        // Given the new text when the editing is finished. With false the entry keeps its old
        // text, but the call itself is still noted.
        bool EditedEntry(QvLBoxEntry*, const rtl::OUString& rText) override
        {
            aEdited.push_back(rText);
            return bTakeText;
        }
    };
    auto* pTree = new Tree(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
    pTree->Show();
    QvLBoxEntry* pEntry = pTree->InsertEntry("orders");
    pTree->GrabFocus();
    // Selects the entry, since F2 edits the selected one.
    press(KEY_DOWN);
    press(KEY_F2); // editing is off
    EXPECT_FALSE(pTree->IsEditingActive());
    pTree->EnableInplaceEditing(true);
    press(KEY_F2);
    ASSERT_TRUE(pTree->IsEditingActive());
    type("sales"); // replaces the selected old text
    press(KEY_RETURN);
    EXPECT_FALSE(pTree->IsEditingActive());
    EXPECT_EQ("sales", pTree->GetEntryText(pEntry));
    // The field that took the keys is gone, and the focus has to be back on the tree, or the next
    // F2 would reach nothing.
    EXPECT_TRUE(pTree->HasFocus());

    pTree->bTakeText = false; // the tree keeps the old text when the handler refuses
    press(KEY_F2);
    type("x");
    press(KEY_RETURN);
    EXPECT_EQ("sales", pTree->GetEntryText(pEntry));
    press(KEY_F2);
    type("y");
    press(KEY_ESCAPE); // cancelled: nobody is asked
    // "sales" was taken and "x" refused, but both were asked about. The "y" was cancelled and
    // never came to the handler.
    EXPECT_EQ((std::vector<rtl::OUString>{"sales", "x"}), pTree->aEdited);
    pTree->bAllowEditing = false;
    pTree->EditEntry(pEntry);
    EXPECT_FALSE(pTree->IsEditingActive());
    // An entry removed while edited ends the editing.
    pTree->bAllowEditing = true;
    pTree->EditEntry(pEntry);
    // The field must close with its entry. No question is asked for a text that has nowhere to go,
    // so the count below stays at two.
    pTree->RemoveEntry(pEntry);
    EXPECT_FALSE(pTree->IsEditingActive());
    EXPECT_EQ(2u, pTree->aEdited.size());
}

TEST_F(Controls, TreeListBoxScrollsByLinesAndFindsTheEntryUnderAPoint)
{
    auto* pTree = new QvTreeListBox(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
    pTree->Show();
    std::vector<QvLBoxEntry*> aEntries;
    for (const char* p : {"one", "two", "three"})
        aEntries.push_back(pTree->InsertEntry(rtl::OUString::createFromAscii(p)));
    const long nLine = pTree->GetEntryHeight();
    EXPECT_EQ(aEntries[1], pTree->GetEntry(Point(5, nLine + 1)));
    // Three lines are filled; the point just below them belongs to no entry.
    EXPECT_EQ(nullptr, pTree->GetEntry(Point(5, 3 * nLine + 1)));
    pTree->ScrollOutputArea(-1); // the content moves up
    EXPECT_EQ(1u, pTree->GetTopPos());
    EXPECT_EQ(aEntries[2], pTree->GetEntry(Point(5, nLine + 1)));
    // One line is scrolled off, so the first entry lies at a negative y, above the visible area.
    // It still has a position.
    EXPECT_EQ(Point(4, -nLine), pTree->GetEntryPosition(aEntries[0]));
    // Four lines more than possible: the last entry, at position 2, stays on top and the view is
    // never empty. Scrolling back by 7 stops at 0 likewise.
    pTree->ScrollOutputArea(-5); // no further than the last entry
    EXPECT_EQ(2u, pTree->GetTopPos());
    pTree->ScrollOutputArea(7);
    EXPECT_EQ(0u, pTree->GetTopPos());
    EXPECT_EQ(aEntries[2], pTree->NextSibling(aEntries[1]));
    EXPECT_EQ(nullptr, pTree->NextSibling(aEntries[2]));
}

// As the list box's: the keys' entries among those shown, children of expanded entries counted.
TEST_F(Controls, TreeListBoxKeysScrollTheSelectionIntoView)
{
    auto* pTree = new QvTreeListBox(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 100));
    pTree->Show();
    // The parent is the first of the visible entries and its 30 children follow it, so the
    // positions run from 0 to 30.
    QvLBoxEntry* pAll = pTree->InsertEntry(rtl::OUString("all"));
    for (int i = 0; i < 30; ++i)
        pTree->InsertEntry(rtl::OUString::number(i), pAll);
    pTree->Expand(pAll);
    const long nLine = pTree->GetEntryHeight();
    const long nLines = 100 / nLine;
    ASSERT_LT(nLines, 31);
    pTree->GrabFocus();
    // Taken after the branch has been opened; before that only the parent would be in it.
    const std::vector<QvLBoxEntry*> aVisible = pTree->GetVisibleEntries();
    const struct
    {
        sal_uInt16 nKey;
        long nSelected;
    } aCases[] = {{KEY_END, 30},
                  {KEY_HOME, 0},
                  {KEY_PAGEDOWN, nLines - 1},
                  {KEY_PAGEDOWN, 2 * (nLines - 1)},
                  {KEY_DOWN, 2 * (nLines - 1) + 1},
                  {KEY_PAGEUP, nLines},
                  {KEY_PAGEUP, 1},
                  {KEY_UP, 0},
                  {KEY_END, 30},
                  {KEY_DOWN, 30}};
    for (const auto& rCase : aCases)
    {
        press(rCase.nKey);
        QvLBoxEntry* pEntry = aVisible[size_t(rCase.nSelected)];
        ASSERT_EQ(pEntry, pTree->FirstSelected()) << "key " << rCase.nKey;
        const long nY = pTree->GetEntryPosition(pEntry).Y();
        // The whole line must lie within the 100 pixels, not just its upper edge.
        EXPECT_TRUE(nY >= 0 && nY + nLine <= 100) << "key " << rCase.nKey << " at " << nY;
        EXPECT_EQ(pEntry, pTree->GetEntry(Point(30, nY + 1)));
    }
    // The last of 31 entries stands on the bottom line, so the top is 31 less the lines that fit.
    EXPECT_EQ(sal_uInt32(31 - nLines), pTree->GetTopPos());
    // The program scrolls to an entry the same way, and not at all to one already shown.
    pTree->MakeVisible(aVisible[3]);
    // The tree was scrolled to its end, so entry 3 was above the view. It is brought in as the top
    // line, with no more scrolling than needed.
    EXPECT_EQ(3u, pTree->GetTopPos());
    pTree->MakeVisible(aVisible[4]);
    EXPECT_EQ(3u, pTree->GetTopPos());
}

// A heading among the entries is never selected: keys go past it, clicks and Select leave it.
TEST_F(Controls, TreeListBoxPassesOverEntriesThatCannotBeSelected)
{
    auto* pTree = new QvTreeListBox(&maTop);
    pTree->SetPosSizePixel(Point(0, 0), Size(200, 300));
    pTree->Show();
    std::vector<QvLBoxEntry*> aEntries;
    for (const char* p : {"heading", "one", "another heading", "two"})
        aEntries.push_back(pTree->InsertEntry(rtl::OUString::createFromAscii(p)));
    // The entries 0 and 2 become headings; 1 and 3 stay selectable.
    for (size_t n : {0u, 2u})
        pTree->SetEntrySelectable(aEntries[n], false);
    EXPECT_FALSE(aEntries[0]->IsSelectable());
    pTree->Select(aEntries[0]);
    EXPECT_EQ(nullptr, pTree->FirstSelected()) << "Select leaves a heading";
    pTree->GrabFocus();
    // Home would go to 0 but takes the next entry that can be selected. Down from 1 passes over 2.
    // The second Up finds only a heading above and stays at 1.
    const struct
    {
        sal_uInt16 nKey;
        size_t nSelected;
    } aCases[] = {{KEY_HOME, 1}, {KEY_DOWN, 3}, {KEY_UP, 1}, {KEY_UP, 1}, {KEY_END, 3}};
    for (const auto& rCase : aCases)
    {
        press(rCase.nKey);
        EXPECT_EQ(aEntries[rCase.nSelected], pTree->FirstSelected()) << "key " << rCase.nKey;
    }
    const long nLine = pTree->GetEntryHeight();
    // Given to the tree directly, at the third line, where the second heading stands.
    pTree->MouseButtonDown(MouseEvent(Point(30, 2 * nLine + 1), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT));
    EXPECT_EQ(aEntries[3], pTree->FirstSelected()) << "a click on a heading keeps the selection";
    pTree->SetEntrySelectable(aEntries[3], false);
    EXPECT_EQ(nullptr, pTree->FirstSelected()) << "an entry made a heading loses its selection";
}

TEST_F(Controls, ButtonDialogEndsWithTheButtonsId)
{
    ButtonDialog aDlg(nullptr);
    aDlg.SetSizePixel(Size(300, 100));
    // The flag makes OK the default button, the one that Return presses below. The second argument
    // is both the button's id and the result of the dialog.
    aDlg.AddButton(BUTTON_OK, RET_OK, BUTTONDIALOG_DEFBUTTON);
    aDlg.AddButton(BUTTON_MORE, 5);
    aDlg.AddButton(BUTTON_CANCEL, RET_CANCEL);
    EXPECT_EQ("~More", aDlg.GetPushButton(5)->GetText());
    // The cast is right because the script is run by the Execute of aDlg, which is a ButtonDialog.
    DialogScript::Push([](Dialog& rDlg)
                       { click(*static_cast<ButtonDialog&>(rDlg).GetPushButton(5)); });
    EXPECT_EQ(5, aDlg.Execute());
    DialogScript::Push([](Dialog&) { press(KEY_RETURN); });
    EXPECT_EQ(RET_OK, aDlg.Execute());
    aDlg.RemoveButton(5);
    // Removing a button takes it from the row as well as from the lookup by id.
    EXPECT_EQ(2, aDlg.GetButtonCount());
    EXPECT_EQ(nullptr, aDlg.GetPushButton(5));
}

// With a page size the dialog is the page and the button row below it; the buttons keep their
// order at the right and the row follows buttons added and removed.
TEST_F(Controls, ButtonDialogPutsItsButtonsBelowThePageAtTheRight)
{
    ButtonDialog aDlg(nullptr);
    aDlg.SetPageSizePixel(Size(400, 60));
    aDlg.AddButton(BUTTON_OK, RET_OK, BUTTONDIALOG_DEFBUTTON);
    aDlg.AddButton(BUTTON_CANCEL, RET_CANCEL);
    // What one button takes up in the row: its width and the margin beside it.
    const long nStep = ButtonDialog::BUTTON_WIDTH + ButtonDialog::BUTTON_MARGIN;
    EXPECT_EQ(aDlg.GetOutputSizePixel(),
              Size(400, 60 + ButtonDialog::BUTTON_HEIGHT + ButtonDialog::BUTTON_MARGIN));
    // The last button is one step from the right edge, so a margin is left behind it, and the one
    // before is two steps away.
    EXPECT_EQ(aDlg.GetPushButton(RET_CANCEL)->GetPosPixel(), Point(400 - nStep, 60));
    EXPECT_EQ(aDlg.GetPushButton(RET_OK)->GetPosPixel(), Point(400 - 2 * nStep, 60));
    EXPECT_EQ(aDlg.GetPushButton(RET_OK)->GetSizePixel(),
              Size(ButtonDialog::BUTTON_WIDTH, ButtonDialog::BUTTON_HEIGHT));
    // A row wider than the page widens the dialog.
    aDlg.AddButton(BUTTON_HELP, 10);
    aDlg.AddButton(BUTTON_MORE, 5);
    // Four buttons with a margin on both sides are wider than 400, so the width now follows the
    // row, and the first button stands at the left margin.
    EXPECT_EQ(aDlg.GetOutputSizePixel().Width(), 4 * nStep + ButtonDialog::BUTTON_MARGIN);
    EXPECT_EQ(aDlg.GetPushButton(RET_OK)->GetPosPixel().X(), ButtonDialog::BUTTON_MARGIN);
    aDlg.RemoveButton(10);
    // With three buttons the page is the wider part again, and the dialog goes back to its width.
    EXPECT_EQ(aDlg.GetOutputSizePixel().Width(), 400);
    EXPECT_EQ(aDlg.GetPushButton(5)->GetPosPixel(), Point(400 - nStep, 60));
}

// The standard pictures of the boxes differ, and a fixed image shows its image.
TEST_F(Controls, FixedImagesShowTheBoxesStandardPictures)
{
    const Image aImages[] = {InfoBox::GetStandardImage(), WarningBox::GetStandardImage(),
                             ErrorBox::GetStandardImage(), QueryBox::GetStandardImage()};
    for (size_t i = 0; i < std::size(aImages); ++i)
    {
        EXPECT_EQ(aImages[i].GetSizePixel(), Size(32, 32));
        EXPECT_TRUE(aImages[i].GetBitmapEx().IsTransparent());
        // Looks only at the pictures before this one, so each pair is compared once: six pairs for
        // four pictures.
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(aImages[i] != aImages[j]) << i << " " << j;
    }
    WorkWindow aFrame(nullptr);
    FixedImage aImage(&aFrame);
    // A new control has no image, which the negation operator of Image tells.
    EXPECT_TRUE(!aImage.GetImage());
    aImage.SetImage(aImages[2]);
    EXPECT_TRUE(aImage.GetImage() == aImages[2]);
}

// Return on a focused check or radio box presses the default button and leaves the box as it
// was; Space changes the box.
TEST_F(Controls, ReturnOnACheckBoxPressesTheDefaultButton)
{
    ButtonDialog aDlg(nullptr);
    aDlg.SetSizePixel(Size(300, 100));
    aDlg.AddButton(BUTTON_OK, RET_OK, BUTTONDIALOG_DEFBUTTON);
    aDlg.AddButton(BUTTON_CANCEL, RET_CANCEL);
    CheckBox aBox(&aDlg);
    RadioButton aRadio(&aDlg);
    // The casts give the list one type. Both boxes are children of the same dialog, which is run
    // once for each of them.
    for (Button* pFocus : {static_cast<Button*>(&aBox), static_cast<Button*>(&aRadio)})
    {
        DialogScript::Push(
            [pFocus](Dialog&)
            {
                // Shown and given the focus inside the script, because the keys must reach the box
                // while the dialog is open.
                pFocus->Show();
                pFocus->GrabFocus();
                press(KEY_SPACE, ' ');
                press(KEY_RETURN);
            });
        EXPECT_EQ(RET_OK, aDlg.Execute());
    }
    EXPECT_TRUE(aBox.IsChecked()) << "Space checks the box, Return leaves it";
    EXPECT_TRUE(aRadio.IsChecked());
}

TEST_F(Controls, ScrollableWindowsScrollTheirAreaByBarsWheelAndMakeVisible)
{
    auto* pWin = new ScrollableWindow(
        &maTop, 0, SCROLLABLE_HSCROLL | SCROLLABLE_VSCROLL | SCROLLABLE_AUTOHIDE);
    // The bars take 16 pixels each when they show, which leaves 200 x 100 for the content.
    pWin->SetPosSizePixel(Point(0, 0), Size(216, 116));
    pWin->Show();
    // 1/100 mm at scale 1: 2540 units are 96 pixels.
    pWin->SetMapMode(MapMode(MAP_100TH_MM));
    // Set after the map mode, as the size is given in its units.
    pWin->SetTotalSize(Size(2540 * 2, 2540)); // 192 x 96 pixels: fits, no bars
    EXPECT_FALSE(pWin->GetHScroll().IsVisible());
    EXPECT_FALSE(pWin->GetVScroll().IsVisible());
    pWin->SetTotalSize(Size(2540 * 10, 2540 * 10)); // 960 x 960: both bars
    ASSERT_TRUE(pWin->GetVScroll().IsVisible());
    EXPECT_EQ(Size(200, 100), pWin->GetContentSizePixel());
    EXPECT_EQ(Point(0, 0), pWin->GetVisibleArea().TopLeft());

    // The wheel scrolls the vertical bar by three lines of 16 pixels.
    CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    maTop.DispatchCommand(CommandEvent(Point(50, 50), COMMAND_WHEEL, true, &aDown));
    EXPECT_EQ(Point(0, 48), pWin->GetScrollOffsetPixel());
    EXPECT_EQ(1270, pWin->GetVisibleArea().Top()); // 48 pixels are 1270 units
    // Scrolling stops at the end of the area.
    pWin->ScrollContent(5000, 5000);
    // The area is 960 pixels each way, of which 200 x 100 show, so the offsets end at 760 and 860.
    EXPECT_EQ(Point(760, 860), pWin->GetScrollOffsetPixel());
    pWin->MakeVisible(Rectangle(Point(0, 0), Size(254, 254)));
    EXPECT_EQ(Point(0, 0), pWin->GetScrollOffsetPixel());
    // The area begins at pixel 480 and is scrolled in only as far as needed: its end reaches the
    // right and lower edges, and the space in front of it stays in view.
    pWin->MakeVisible(Rectangle(Point(2540 * 5, 2540 * 5), Size(2540, 2540)));
    EXPECT_EQ(Point(377, 477), pWin->GetScrollOffsetPixel()); // its last pixel (576) just inside
    // A click on the bar's lower arrow scrolls a line.
    Rectangle aBar = pWin->GetVScroll().GetWindowExtentsRelative(&maTop);
    maTop.SimulateClick(Point(aBar.Left() + 8, aBar.Bottom() - 2));
    // One line of 16 pixels down, 477 + 16. The horizontal offset is not touched.
    EXPECT_EQ(Point(377, 493), pWin->GetScrollOffsetPixel());
}

TEST_F(Controls, ValueSetsMoveInTheirGridAndSelect)
{
    ValueSet& rSet = make<ValueSet>(Point(0, 0), Size(100, 100));
    // Seven items in three columns: 1 2 3, then 4 5 6, then 7 alone in the third line.
    rSet.SetColCount(3);
    for (sal_uInt16 i = 1; i <= 7; ++i)
        rSet.InsertItem(i, Color(sal_uInt8(i * 30), 0, 0));
    rSet.InsertItem(3, "again"); // an id given twice is refused
    EXPECT_EQ(7, rSet.GetItemCount());
    EXPECT_EQ(3, rSet.GetLineCount());
    Counter aSelect, aDouble;
    rSet.SetSelectHdl(LINK(&aSelect, Counter, Hit));
    rSet.SetDoubleClickHdl(LINK(&aDouble, Counter, Hit));
    clickAt(rSet, rSet.GetItemRect(5).Center());
    EXPECT_EQ(5, rSet.GetSelectItemId());
    struct Step
    {
        // Each step starts from the item before. Up from 2 has no line above, and Down from 6 no
        // item below, so both stay. Right from the last and Left from the first do not go round.
        sal_uInt16 nKey;
        sal_uInt16 nExpected;
    } aSteps[] = {
        {KEY_UP, 2},    {KEY_UP, 2},   {KEY_RIGHT, 3}, {KEY_DOWN, 6}, {KEY_DOWN, 6}, {KEY_END, 7},
        {KEY_RIGHT, 7}, {KEY_HOME, 1}, {KEY_LEFT, 1},  {KEY_DOWN, 4}, {KEY_DOWN, 7},
    };
    for (const Step& s : aSteps)
    {
        press(s.nKey);
        EXPECT_EQ(s.nExpected, rSet.GetSelectItemId()) << s.nKey;
    }
    // Seven of the eleven keys move the selection, and the click on 5 makes eight.
    EXPECT_EQ(8, aSelect.n); // only real moves select
    press(KEY_RETURN);
    EXPECT_EQ(1, aDouble.n);
    rSet.RemoveItem(7);
    // Removing the selected item leaves none selected; no neighbour takes its place.
    EXPECT_EQ(0, rSet.GetSelectItemId());
    EXPECT_EQ(0, rSet.GetItemId(Point(99, 99)));
}

namespace
{
// The first and last column (or row) of a window's picture, within [nFrom, nTo), that holds a
// dark (text) pixel away from the border and before nAcrossTo; -1 when none.
std::pair<long, long> darkSpan(Window& rWindow, bool bColumns, long nFrom, long nTo,
                               long nAcrossTo = -1)
{
    Bitmap aBitmap = RenderWindow(rWindow);
    BitmapReadAccess aAccess(aBitmap);
    // Without a limit of its own the scan stops two pixels before the far edge. A caller gives one
    // to keep something out, such as a list's button, whose arrow would count as text.
    const long nAcross =
        nAcrossTo >= 0 ? nAcrossTo : (bColumns ? aAccess.Height() : aAccess.Width()) - 2;
    long nFirst = -1, nLast = -1;
    for (long n = nFrom; n < nTo; ++n)
        for (long k = 2; k < nAcross; ++k)
            if ((bColumns ? aAccess.GetColor(k, n) : aAccess.GetColor(n, k)).GetLuminance() < 128)
            {
                if (nFirst < 0)
                    nFirst = n;
                nLast = n;
                break;
            }
    return {nFirst, nLast};
}

// Puts the misfits into one readable line. It is empty when every control fits, so a test can
// compare it with "" and a failure names the controls and their sizes.
std::string describeUnfit(const std::vector<guikit::UnfitControl>& rUnfit)
{
    std::string s;
    for (const guikit::UnfitControl& r : rUnfit)
        s += "\"" +
             std::string(
                 rtl::OUStringToOString(r.pControl->GetText(), RTL_TEXTENCODING_UTF8).getStr()) +
             "\" needs " + std::to_string(r.aNeeded.Width()) + "x" +
             std::to_string(r.aNeeded.Height()) + ", has " + std::to_string(r.aHas.Width()) + "x" +
             std::to_string(r.aHas.Height()) + "; ";
    return s;
}

// Pairs of shown siblings under rWindow whose areas overlap.
int overlappingSiblings(const Window& rWindow)
{
    // Compares each pair of direct children once, as k starts behind i. Hidden ones do not count,
    // nor do windows further down.
    int n = 0;
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
        for (sal_uInt16 k = i + 1; k < rWindow.GetChildCount(); ++k)
        {
            const Window& a = *rWindow.GetChild(i);
            const Window& b = *rWindow.GetChild(k);
            if (a.IsVisible() && b.IsVisible() &&
                Rectangle(a.GetPosPixel(), a.GetSizePixel())
                    .IsOver(Rectangle(b.GetPosPixel(), b.GetSizePixel())))
                ++n;
        }
    return n;
}
} // namespace

TEST_F(Controls, DialogControlsGrowUntilTheirWholeTextShows)
{
    // Placed as the modules place them: for a narrower font than the control font measures.
    ModalDialog aDlg(&maTop);
    aDlg.SetSizePixel(Size(260, 220));
    struct Case
    {
        const char* what;
        Window* pControl;
        bool bMayMove; // false: it fits already and stays where its owner put it
    };
    // Places, labels and shows a control and hands it back, so each row of the table can create
    // its own. A null text leaves the control without one.
    auto place = [&aDlg](Window* p, long x, long y, long w, long h, const char16_t* pText)
    {
        p->SetPosSizePixel(Point(x, y), Size(w, h));
        if (pText)
            p->SetText(rtl::OUString(pText));
        p->Show();
        return p;
    };
    const std::vector<Case> aCases = {
        {"a label beside a field wraps into the row's free room below",
         place(new FixedText(&aDlg), 12, 12, 150, 20, u"Background covers the whole page"), true},
        {"the field beside it", place(new NumericField(&aDlg), 164, 12, 80, 22, nullptr), false},
        {"a short label", place(new FixedText(&aDlg), 12, 42, 150, 20, u"~Width"), false},
        {"a check box alone on its row widens",
         place(new CheckBox(&aDlg), 12, 72, 120, 20, u"Background ~covers the whole page"), true},
        {"a check box wider than the dialog widens the dialog",
         place(new CheckBox(&aDlg), 12, 102, 120, 20,
               u"Fit the object to the paper format and keep its proportions"),
         true},
        {"a push button widens",
         place(new PushButton(&aDlg), 12, 132, 40, 24, u"Apply to ~All Slides"), true},
        {"a radio button", place(new RadioButton(&aDlg), 12, 162, 60, 20, u"Automatically after"),
         true},
        {"a titled line", place(new FixedLine(&aDlg), 12, 190, 40, 12, u"Modify transition"), true},
    };
    // Makes sure that the table is worth testing: the six controls marked as changing must be too
    // small at first.
    ASSERT_GE(guikit::FindUnfitControls(aDlg).size(), 6u) << "the cases cut their texts";
    std::vector<Rectangle> aBefore;
    for (const Case& r : aCases)
        aBefore.emplace_back(r.pControl->GetPosPixel(), r.pControl->GetSizePixel());
    // Compared with the count while the dialog is open, so a pair that overlapped from the start
    // is not blamed on the growing.
    const int nOverlapsBefore = overlappingSiblings(aDlg);

    // The sizes are looked at from inside the script, since the controls grow when the dialog is
    // opened.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ("", describeUnfit(guikit::FindUnfitControls(rDlg)));
            EXPECT_EQ(nOverlapsBefore, overlappingSiblings(rDlg)) << "nothing grew over another";
            EXPECT_GT(rDlg.GetSizePixel().Width(), 260) << "the widest check box needed room";
            for (size_t i = 0; i < aCases.size(); ++i)
            {
                SCOPED_TRACE(aCases[i].what);
                const Rectangle aNow(aCases[i].pControl->GetPosPixel(),
                                     aCases[i].pControl->GetSizePixel());
                // Controls may grow only to the right and downwards; their upper left corner stays
                // put, whatever the case.
                EXPECT_EQ(aBefore[i].TopLeft(), aNow.TopLeft());
                if (!aCases[i].bMayMove)
                {
                    // A control that fitted from the start keeps its size as well.
                    EXPECT_EQ(aBefore[i], aNow);
                }
            }
            rDlg.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_OK, aDlg.Execute());
}

TEST_F(Controls, FieldsGivenTheirTextBeforeTheirSizeShowItFromTheStart)
{
    // As a dialog fills its fields and then lays them out.
    auto* pField = new NumericField(&maTop);
    pField->SetValue(12345);
    pField->SetPosSizePixel(Point(10, 10), Size(120, 24));
    pField->Show();
    auto* pEdit = new Edit(&maTop);
    pEdit->SetText(rtl::OUString(u"Heading"));
    pEdit->SetPosSizePixel(Point(10, 40), Size(120, 24));
    pEdit->Show();
    for (Edit* p : {static_cast<Edit*>(pField), pEdit})
    {
        SCOPED_TRACE(rtl::OUStringToOString(p->GetText(), RTL_TEXTENCODING_UTF8).getStr());
        // The outermost column on each side is left out, as it belongs to the border.
        const auto [nFirst, nLast] = darkSpan(*p, true, 1, p->GetSizePixel().Width() - 1);
        ASSERT_GE(nFirst, 0);
        EXPECT_LE(nFirst, 6) << "the first character at the left";
        // The span from the first to the last dark column is a little narrower than the measured
        // text, because letters have blank edges. Three pixels allow for that.
        EXPECT_GE(nLast - nFirst + 3, p->GetTextWidth(p->GetText())) << "every character";
    }
}

TEST_F(Controls, ListBoxesTooLowForTwoEntriesShowClosed)
{
    auto& rLow = make<ListBox>(Point(10, 10), Size(150, 22));
    auto& rTall = make<ListBox>(Point(10, 40), Size(150, 80));
    auto& rMulti = make<MultiListBox>(Point(10, 130), Size(150, 22));
    // The three lists hold the same entries and differ only in height and class, so those alone
    // decide how each is shown.
    for (ListBox* p : {&rLow, &rTall, static_cast<ListBox*>(&rMulti)})
        for (const char16_t* pEntry : {u"Single", u"Double", u"Dotted"})
            p->InsertEntry(pEntry);
    rLow.SelectEntryPos(1);
    EXPECT_TRUE(rLow.IsShownClosed());
    EXPECT_FALSE(rTall.IsShownClosed());
    EXPECT_FALSE(rMulti.IsShownClosed()) << "several chosen entries need the open list";
    // One whole line of text, the selected entry's, and no cut piece of the next below it.
    const long nButtonLeft = rLow.GetSizePixel().Width() - rLow.GetSizePixel().Height();
    // Looks at rows this time, and only left of the button, so that the arrow is not taken for
    // text.
    const auto [nTop, nBottom] =
        darkSpan(rLow, false, 2, rLow.GetSizePixel().Height() - 2, nButtonLeft - 1);
    ASSERT_GE(nTop, 0);
    EXPECT_LT(nBottom - nTop, rLow.GetTextHeight());
    const Bitmap aDouble = RenderWindow(rLow);
    rLow.SelectEntryPos(2);
    EXPECT_FALSE(RenderWindow(rLow) == aDouble) << "the selected entry shows";
    // Keys still choose in it.
    rLow.GrabFocus();
    // The list looks closed but still works: Up goes from position 2 to 1 without opening
    // anything.
    press(KEY_UP);
    EXPECT_EQ(1, rLow.GetSelectEntryPos());
}

TEST_F(Controls, DialogsOpenCentredOverTheirParent)
{
    struct Case
    {
        const char* what;
        Point aPlaced; // where the owner put it; the origin is not placing it
        // Relative to the parent: (600 - 200) / 2 is 200 and (400 - 100) / 2 is 150.
        Point aExpected;
    };
    const Case aCases[] = {
        {"unplaced: centred over the 600 x 400 parent", Point(), Point(200, 150)},
        {"placed by its owner: kept", Point(10, 20), Point(10, 20)},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.what);
        // A new dialog for each case, since one that has been centred has a position and would
        // count as placed.
        ModalDialog aDlg(&maTop);
        aDlg.SetPosSizePixel(r.aPlaced, Size(200, 100));
        // A place no case expects, so a script that never ran would be noticed.
        Point aShownAt(-1, -1);
        DialogScript::Push(
            [&aShownAt](Dialog& rDlg)
            {
                aShownAt = rDlg.GetPosPixel();
                rDlg.EndDialog(RET_OK);
            });
        aDlg.Execute();
        EXPECT_EQ(r.aExpected, aShownAt);
    }
    // A modeless one when it shows; one larger than its parent at the parent's corner.
    ModelessDialog aModeless(&maTop);
    aModeless.SetSizePixel(Size(100, 50));
    aModeless.Show();
    // Centred at the moment it is shown, without Execute: (600 - 100) / 2 and (400 - 50) / 2.
    EXPECT_EQ(Point(250, 175), aModeless.GetPosPixel());
    ModalDialog aLarge(&maTop);
    aLarge.SetSizePixel(Size(700, 500));
    // Ends the dialog with this result as soon as it opens; there is nothing to do inside it.
    DialogScript::PushResult(RET_OK);
    aLarge.Execute();
    // Centring 700 x 500 over 600 x 400 would give (-50, -50) and put the title out of reach, so
    // both stop at 0.
    EXPECT_EQ(Point(0, 0), aLarge.GetPosPixel());
    // Without a parent, on the screen over the window the person works in.
    WorkWindow aOther(nullptr, 0);
    aOther.SetPosSizePixel(Point(100, 50), Size(800, 600));
    aOther.Show();
    auto& rField = *new Edit(&aOther);
    rField.SetPosSizePixel(Point(10, 10), Size(100, 24));
    rField.Show();
    // The focus tells which window is being worked in. Without it the dialog could not know that
    // this window is meant and not maTop.
    rField.GrabFocus();
    ModalDialog aFree(nullptr);
    aFree.SetSizePixel(Size(200, 100));
    DialogScript::PushResult(RET_OK);
    aFree.Execute();
    // The window's own place counts here: 100 + (800 - 200) / 2 is 400 and 50 + (600 - 100) / 2 is
    // 300.
    EXPECT_EQ(Point(400, 300), aFree.GetPosPixel());
}
