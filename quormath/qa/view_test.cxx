// The formula view as a user drives it: commands through the frame's dispatcher, typing into
// the command window, clicks into the graphic window, printing, and rendering to PNG.
#include <accformula.hxx>
#include <cfgitem.hxx>
#include <docsh.hxx>
#include <edittextsrc.hxx>
#include <editwin.hxx>
#include <node.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <selwin.hxx>
#include <symdialogs.hxx>
#include <view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <awtbridge/accwindow.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/XAccessibleEditableText.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleRelationSet.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <cppo/implbase.hxx>
#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <appframe/printer.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/accessible.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/field.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/menu.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/prndlg.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/configuration.hxx>
#include <office/resource.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <popplerpdf.hxx>
#include <tempdir.hxx>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;

namespace
{
// The pixel access takes the row first, so y and x change places in the call. The access is opened
// for this one pixel and closed on return, which keeps the helper simple but slow on large areas.
ColorData at(Bitmap& rBmp, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(rBmp);
    BitmapColor c = pAcc->GetColor(y, x);
    return RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue());
}

// The extent of the pixels that are not the background, in a part of the bitmap.
Rectangle inkExtent(Bitmap& rBmp, const Rectangle& rArea, ColorData nBackground)
{
    // The limits start at opposite extremes, so the first differing pixel sets all four. If none
    // differs, r keeps its -1 and the empty rectangle is returned; otherwise right and bottom are
    // the last inked column and row. Ink only at (5, 7) gives 5, 7, 5, 7.
    long l = LONG_MAX, t = LONG_MAX, r = -1, b = -1;
    for (long y = rArea.Top(); y <= rArea.Bottom(); ++y)
        for (long x = rArea.Left(); x <= rArea.Right(); ++x)
            if (at(rBmp, x, y) != nBackground)
            {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    return r < 0 ? Rectangle() : Rectangle(l, t, r, b);
}

// Brings up a document, a frame, the formula view and its command window anew for each test. Typed
// keys go to the command window, whose timer hands the text to the document, whose tree the
// graphic window draws. The document and the frame are owned by smart pointers, the view by a
// plain pointer that TearDown deletes.
class FormulaViewTest : public ::testing::Test
{
protected:
    // Runs once for all tests of the class. The configuration provider and the resource directory
    // are set before the module starts, so that it finds its defaults and texts there. The
    // defaults are copied into a temporary directory, which keeps the tests away from the user's
    // own settings.
    static void SetUpTestSuite()
    {
        mpConfigDir = std::make_unique<quortest::TempDir>("quormath-view");
        maConfigDir = mpConfigDir->path();
        fs::create_directories(maConfigDir / "defaults");
        fs::copy_file(QUORMATH_DEFAULTS_QCD, maConfigDir / "defaults" / "Office.Math.qcd");
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maConfigDir.string())));
        office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
        QmModule::Start(); // registers the view's interface and child windows
    }
    static void TearDownTestSuite() { mpConfigDir.reset(); }
    void SetUp() override
    {
        // Tests switch these two options off in the module's configuration, which outlives a
        // single test, so each test starts by setting them again. Other options are put back by
        // the tests that change them.
        QmModule& rMod = QmModule::Start();
        rMod.Configuration().SetAutoRedraw(true);
        rMod.Configuration().SetFormulaCursor(true);
        mpDoc = std::make_unique<QmDocShell>(rMod.SymbolSets(), QmDocShell::CreateMode::Standard,
                                             rMod.Configuration().StandardFormat());
        mpDoc->InitNew();
        // Each step needs the one before: the frame shows the document, the view is made in the
        // frame, and the command window is a child window of the frame that the view then finds.
        mpFrame = std::make_unique<QfxViewFrame>(mpDoc.get());
        mpFrame->GetWindow().SetSizePixel(Size(600, 400));
        mpView = CreateFormulaView(mpFrame.get());
        mpView->ResizeWithoutZoom(Point(0, 0), Size(600, 280));
        mpView->GetGraphicWindow().Show();
        mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, true);
        mpEdit = mpView->GetEditWindow();
        // A fatal failure here makes the test framework skip the test's body but still run
        // TearDown, so the body can use mpEdit without checking it.
        ASSERT_NE(nullptr, mpEdit);
        mpEdit->EnsureEditView();
        // The view becomes active on the dispatcher before the user types.
        disp().Flush();
        Application::Reschedule(true);
        // Typed keys name no window and go to the one with the focus, so the command window has to
        // hold it before the first test step.
        mpEdit->GrabFocus();
    }
    void TearDown() override
    {
        // The order runs against that of SetUp: the command window closes while its view still
        // lives, the view goes before its frame, and the frame before the document it shows. A
        // test that deleted the view has set the pointer to null, which makes the delete here do
        // nothing.
        mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
        delete mpView; // may have gone already
        mpFrame.reset();
        mpDoc.reset();
        Application::ImplResetForTest();
    }

    // Sends each UTF-16 unit as a key press of its own, with the character set and no key code, to
    // whichever window has the focus. A character outside the basic plane would arrive as two
    // presses.
    void type(const char16_t* pText)
    {
        for (const char16_t* p = pText; *p; ++p)
            Window::DispatchKeyInput(KeyEvent(*p, KeyCode(0)));
    }
    // The counterpart for keys such as Home or Return: a key code and no character.
    void key(sal_uInt16 nCode) { Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode))); }
    QfxDispatcher& disp() { return *mpFrame->GetDispatcher(); }
    QmGraphicWindow& graphic() { return mpView->GetGraphicWindow(); }
    // Types the formula and lets the modify timer send it to the document.
    void enterFormula(const char16_t* pText)
    {
        // The text goes in at the caret and replaces nothing but a selection, so repeated calls
        // make the formula grow. Time then moves on by exactly the timer's length, waiting events
        // run, and the graphic window paints. With automatic redraw off the document keeps its old
        // text.
        type(pText);
        Application::AdvanceTime(QmEditWindow::MODIFY_TIMEOUT);
        Application::Reschedule(true);
        graphic().Update();
    }
    // Where a node's middle lies in the frame window's pixels.
    Point nodeCentre(const QmNode& rNode)
    {
        // The node's place is taken relative to the tree's own corner, added to where the window
        // draws the formula, and moved by half the node's size. That sum is logical; it is turned
        // into pixels and shifted by the window's place in the frame, since clicks are simulated
        // on the frame. The tree must have been laid out.
        const QmNode* pTree = mpDoc->GetFormulaTree();
        const Point aLogic(graphic().GetFormulaOrigin().X() + rNode.GetLeft() - pTree->GetLeft() +
                               rNode.GetWidth() / 2,
                           graphic().GetFormulaOrigin().Y() + rNode.GetTop() - pTree->GetTop() +
                               rNode.GetHeight() / 2);
        return graphic().GetPosPixel() + graphic().LogicToPixel(aLogic);
    }

    static inline std::unique_ptr<quortest::TempDir> mpConfigDir;
    static fs::path maConfigDir;
    std::unique_ptr<QmDocShell> mpDoc;
    std::unique_ptr<QfxViewFrame> mpFrame;
    // A test that deletes the view itself has to set this to null, or TearDown would delete it a
    // second time.
    QmViewShell* mpView = nullptr;
    // Borrowed from the command window and no longer valid once that child window is closed.
    QmEditWindow* mpEdit = nullptr;
};
fs::path FormulaViewTest::maConfigDir;
} // namespace

TEST_F(FormulaViewTest, ZoomCommandsBySlotAndName)
{
    EXPECT_EQ(100, graphic().ZoomPercent());
    // The same commands are reached in three ways: by slot number, by name with the ".orv:"
    // prefix, and by the bare name. The mix of calls here covers each way.
    disp().Execute(30265, QFX_CALLMODE_SYNCHRON); // View200
    EXPECT_EQ(200, graphic().ZoomPercent());
    disp().Execute(rtl::OUString(u".orv:View50"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(50, graphic().ZoomPercent());
    disp().Execute(rtl::OUString(u"ZoomOut"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(25, graphic().ZoomPercent());
    disp().Execute(rtl::OUString(u"ZoomOut"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(25, graphic().ZoomPercent()); // stays at the lower bound, where it is disabled
    EXPECT_EQ(QfxDispatchError::Disabled, disp().GetLastError());
    disp().Execute(rtl::OUString(u".orv:ZoomIn"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(50, graphic().ZoomPercent());
    // The zoom slot takes a plain number as well as a zoom item. Its state comes back as a zoom
    // item either way, with the type set to percent.
    const QfxUInt16Item aZoom(QM_SID_ATTR_ZOOM, 150);
    disp().Execute(QM_SID_ATTR_ZOOM, QFX_CALLMODE_SYNCHRON, {&aZoom});
    EXPECT_EQ(150, graphic().ZoomPercent());
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(QFX_ITEM_SET, disp().QueryState(QM_SID_ATTR_ZOOM, pState));
    const auto* pZoomState = dynamic_cast<const QvxZoomItem*>(pState);
    ASSERT_NE(nullptr, pZoomState);
    EXPECT_EQ(150, pZoomState->GetValue());
    EXPECT_EQ(QVX_ZOOM_PERCENT, pZoomState->GetType());

    // A zoom item of the other types: fit to the window, or the printer's page.
    mpDoc->SetFormulaText(rtl::OUString(u"a + b"));
    const QvxZoomItem aOptimal(QVX_ZOOM_OPTIMAL, 0);
    disp().Execute(QM_SID_ATTR_ZOOM, QFX_CALLMODE_SYNCHRON, {&aOptimal});
    // The zoom reached by the command has to be a fixed point: fitting a second time directly on
    // the window must give the same value.
    const long nFit = graphic().ZoomPercent();
    graphic().FitZoomToWindow();
    EXPECT_EQ(nFit, graphic().ZoomPercent());
    EXPECT_GT(nFit, 100); // a short formula grows into the window
    const QvxZoomItem aPage(QVX_ZOOM_WHOLEPAGE, 0);
    disp().Execute(QM_SID_ATTR_ZOOM, QFX_CALLMODE_SYNCHRON, {&aPage});
    EXPECT_GT(graphic().ZoomPercent(), 100);

    // Values outside 25..800 are moved to the nearer bound, negative ones included, and the bounds
    // themselves pass unchanged.
    struct
    {
        long nSet, nExpected;
    } aClamps[] = {{10, 25}, {1000, 800}, {800, 800}, {-5, 25}, {25, 25}};
    for (const auto& c : aClamps)
    {
        graphic().SetZoomPercent(c.nSet);
        EXPECT_EQ(c.nExpected, graphic().ZoomPercent()) << c.nSet;
    }

    // The wheel zooms in steps of ten and keeps the bounds.
    graphic().SetZoomPercent(25);
    // One step down from 25 would be 15 and is held at 25; one step up from there gives 35. The
    // wheel therefore does not follow the 25 per cent steps of the zoom commands.
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_ZOOM, 0);
    graphic().Command(CommandEvent(Point(10, 10), COMMAND_WHEEL, true, &aDown));
    EXPECT_EQ(25, graphic().ZoomPercent());
    const CommandWheelData aUp(120, 1, 3, COMMAND_WHEEL_ZOOM, 0);
    graphic().Command(CommandEvent(Point(10, 10), COMMAND_WHEEL, true, &aUp));
    EXPECT_EQ(35, graphic().ZoomPercent());

    // An unknown command name says so.
    disp().Execute(rtl::OUString(u".orv:NoSuchCommand"), QFX_CALLMODE_SYNCHRON);
    // GetLastError speaks of the latest command only, so it is read right after the call.
    EXPECT_EQ(QfxDispatchError::UnknownSlot, disp().GetLastError());
}

TEST_F(FormulaViewTest, StatusLineCursorOptionAndStates)
{
    // The status text is itself a command: the string goes in with the call and comes out again
    // both from the view and from the slot's state.
    const QfxStringItem aText(QM_SID_TEXTSTATUS, rtl::OUString(u"ready"));
    disp().Execute(QM_SID_TEXTSTATUS, QFX_CALLMODE_SYNCHRON, {&aText});
    EXPECT_EQ(rtl::OUString(u"ready"), mpView->GetStatusLine());
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(QFX_ITEM_SET, disp().QueryState(QM_SID_TEXTSTATUS, pState));
    EXPECT_EQ(rtl::OUString(u"ready"), static_cast<const QfxStringItem*>(pState)->GetValue());

    QmMathConfig& rConfig = QmModule::Get()->Configuration();
    // Without an argument the command turns the option round, from the true that SetUp gave it to
    // false. With a boolean item it takes the item's value instead.
    disp().Execute(rtl::OUString(u"FormelCursor"), QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(rConfig.GetFormulaCursor());
    const QfxBoolItem aOn(30271, true);
    disp().Execute(30271, QFX_CALLMODE_SYNCHRON, {&aOn});
    EXPECT_TRUE(rConfig.GetFormulaCursor());

    // With an empty command text the text commands are disabled; Delete needs a selection.
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(30268, pState)); // Draw
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(5713, pState));  // Delete
    // The same slots are asked before and after typing, so the states are seen to follow the text.
    // Delete becomes available only after Select has made a selection, and it then empties the
    // window.
    type(u"a+b");
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(30268, pState));
    disp().Execute(rtl::OUString(u"Select"), QFX_CALLMODE_SYNCHRON);
    EXPECT_TRUE(mpEdit->IsWholeTextSelected());
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(5713, pState));
    disp().Execute(rtl::OUString(u"Delete"), QFX_CALLMODE_SYNCHRON);
    EXPECT_TRUE(mpEdit->IsTextEmpty());
}

// Next/Previous Marker and Error are offered only when there is a placeholder or an error to
// go to, Update only while the command text differs from the formula's.
TEST_F(FormulaViewTest, NavigationIsOfferedOnlyWithSomewhereToGo)
{
    // The texts add up, since each is typed behind the last: the second round reads "a + b + <?>"
    // and the third "a + b + <?> + {". The order of the rows therefore matters, and a placeholder
    // once typed stays for the rounds after it.
    const struct
    {
        const char* what;
        const char16_t* text;
        bool marks;
        bool errors;
    } aCases[] = {
        {"sound, no placeholder", u"a + b", false, false},
        {"a placeholder", u" + <?>", true, false},
        {"and an error", u" + {", true, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        enterFormula(c.text);
        const QfxPoolItem* pState = nullptr;
        for (const sal_uInt16 nMark : {30259, 30260})
            EXPECT_EQ(c.marks, disp().QueryState(nMark, pState) != QFX_ITEM_DISABLED);
        for (const sal_uInt16 nError : {30257, 30258})
            EXPECT_EQ(c.errors, disp().QueryState(nError, pState) != QFX_ITEM_DISABLED);
        // Update, once the text has reached the document, has nothing to do.
        EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(30268, pState));
    }
    // With automatic redraw off, the timer passes without sending the text, so the window stays
    // ahead of the document and Update has something to do.
    QmModule::Get()->Configuration().SetAutoRedraw(false);
    enterFormula(u" + c");
    const QfxPoolItem* pState = nullptr;
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(30268, pState));
}

// A zoom command is offered only where it changes the zoom.
TEST_F(FormulaViewTest, ZoomCommandsThatWouldChangeNothingAreDisabled)
{
    // Each row names the slots that would leave the zoom as it is. At 50 that is just View50, as
    // both step commands still move; at 800 it is ZoomIn and at 25 ZoomOut, the two bounds. 175
    // matches no fixed step and disables none.
    const struct
    {
        sal_uInt16 zoom;
        std::vector<sal_uInt16> disabled; // of View50, View100, View200, ZoomIn, ZoomOut
    } aCases[] = {
        {100, {30264}}, {50, {30263}}, {800, {30266}}, {25, {30267}}, {175, {}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.zoom);
        graphic().SetZoomPercent(c.zoom);
        // All five slots are asked in every row, so a slot that is disabled without need fails as
        // well as one that is wrongly offered.
        for (const sal_uInt16 nSlot : {30263, 30264, 30265, 30266, 30267})
        {
            const QfxPoolItem* pState = nullptr;
            const bool bDisabled =
                std::find(c.disabled.begin(), c.disabled.end(), nSlot) != c.disabled.end();
            EXPECT_EQ(bDisabled, disp().QueryState(nSlot, pState) == QFX_ITEM_DISABLED) << nSlot;
        }
    }
}

TEST_F(FormulaViewTest, TypedTextReachesTheDocumentAfterTheTimer)
{
    type(u"a over b");
    EXPECT_EQ(rtl::OUString(u"a over b"), mpEdit->GetText());
    // The command window shows the text at once, but the document still has its old, empty one
    // until the timer has run.
    EXPECT_EQ(rtl::OUString(), mpDoc->GetFormulaText());
    // Painting now clears what SetUp left to draw. Only then does an invalid window further down
    // prove that the timer caused it.
    graphic().Update();
    EXPECT_FALSE(graphic().IsInvalidated());
    // Half a second after the last key at the latest the formula is to be drawn again.
    Application::AdvanceTime(500);
    EXPECT_EQ(rtl::OUString(u"a over b"), mpDoc->GetFormulaText());
    EXPECT_TRUE(graphic().IsInvalidated());
    Application::Reschedule(true);
    ASSERT_NE(nullptr, mpDoc->GetFormulaTree());
    // The controller gave the graphic window the formula's extent.
    EXPECT_EQ(graphic().PixelToLogic(graphic().LogicToPixel(mpDoc->GetFormulaSize())),
              graphic().GetTotalSize());

    // Without automatic redraw the timer sends nothing; a key the editor leaves alone does.
    QmModule::Get()->Configuration().SetAutoRedraw(false);
    type(u" + c");
    // Three times the timer's length leaves no doubt that the text was held back on purpose and
    // not merely late.
    Application::AdvanceTime(3 * QmEditWindow::MODIFY_TIMEOUT);
    EXPECT_EQ(rtl::OUString(u"a over b"), mpDoc->GetFormulaText());
    key(KEY_F1 + 4);
    EXPECT_EQ(rtl::OUString(u"a over b + c"), mpDoc->GetFormulaText());

    // The document's text reaches the edit window unless the user is editing.
    mpDoc->SetFormulaText(rtl::OUString(u"x^2"));
    Application::Reschedule(true);
    EXPECT_EQ(rtl::OUString(u"x^2"), mpEdit->GetText());
    // A text set while the view is not active survives the next activation.
    mpDoc->SetFormulaText(rtl::OUString(u"x^3"));
    // No event loop runs after the last change, so the command window may still show "x^2". If
    // activating the view sent that text, the document's "x^3" would be lost.
    mpView->Deactivate(false);
    mpView->Activate(false);
    EXPECT_EQ(rtl::OUString(u"x^3"), mpDoc->GetFormulaText());
    mpDoc->SetFormulaText(rtl::OUString(u"x^2"));
    type(u"y");
    // The typed "y" has not reached the document yet, and in that state a text set from outside
    // must not overwrite what the user is writing.
    mpEdit->SetText(rtl::OUString(u"ignored"));
    EXPECT_EQ(rtl::OUString(u"x^2y"), mpEdit->GetText()); // the caret kept its place
}

// The formula marks where the text is wrong; the status line says what is wrong, as soon as
// the typed text reaches the document, and is cleared once the text is sound.
TEST_F(FormulaViewTest, TheStatusLineNamesTheErrorOfTheTypedText)
{
    // Each row goes on where the last one stopped: "{a + b" lacks its brace, "}" closes it, "left
    // ( c" opens a new fault and "right )" ends that one. Rows cannot be moved or left out on
    // their own.
    const struct
    {
        const char* what;
        const char16_t* typed;
        const char16_t* status;
    } aCases[] = {
        {"unbalanced brace", u"{a + b", u"Error: '}' expected"},
        {"closed", u"}", u""},
        {"right without left", u" + left ( c", u"Error: 'RIGHT' expected"},
        {"completed", u" right )", u""},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        enterFormula(c.typed);
        // The message is read from the view and from the slot's state, since the frame's status
        // bar learns it through the latter.
        EXPECT_EQ(rtl::OUString(c.status), mpView->GetStatusLine());
        const QfxPoolItem* pState = nullptr;
        ASSERT_EQ(QFX_ITEM_SET, disp().QueryState(QM_SID_TEXTSTATUS, pState));
        EXPECT_EQ(rtl::OUString(c.status), static_cast<const QfxStringItem*>(pState)->GetValue());
    }
}

// Edit > Undo and Redo follow the document's undo steps: typing makes Undo available at once,
// and undoing brings the command window's text back.
TEST_F(FormulaViewTest, UndoAndRedoFollowTheTypedText)
{
    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(5701, pState));
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(5700, pState));
    enterFormula(u"a + b");
    // The first text has been sent and the second has not, so there are two steps to undo even
    // though the document has heard of only one.
    type(u" + c"); // not yet sent to the document
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(5701, pState));
    // The first Undo takes back only the unsent " + c" and leaves window and document alike; the
    // second goes back to the empty text, where Undo ends. Two calls of Redo then have to restore
    // everything, the part included that was never sent by the timer.
    disp().Execute(rtl::OUString(u"Undo"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rtl::OUString(u"a + b"), mpEdit->GetText());
    EXPECT_EQ(rtl::OUString(u"a + b"), mpDoc->GetFormulaText());
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(5700, pState));
    disp().Execute(rtl::OUString(u"Undo"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rtl::OUString(), mpEdit->GetText());
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(5701, pState));
    disp().Execute(rtl::OUString(u"Redo"), QFX_CALLMODE_SYNCHRON);
    disp().Execute(rtl::OUString(u"Redo"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rtl::OUString(u"a + b + c"), mpEdit->GetText());
    EXPECT_EQ(QFX_ITEM_DISABLED, disp().QueryState(5700, pState));
}

// Before a save, a close or a recovery copy the framework prepares the view: the text typed
// and not yet sent reaches the document, automatic redraw or not.
TEST_F(FormulaViewTest, PreparingToCloseTakesTheTypedText)
{
    QmModule::Get()->Configuration().SetAutoRedraw(false);
    // The timer runs here but sends nothing with automatic redraw off, so the text the document
    // has afterwards can only come from PrepareClose.
    enterFormula(u"a + b");
    EXPECT_EQ(rtl::OUString(), mpDoc->GetFormulaText());
    // The answer 1 lets the close go on. The document counts as modified from here on, so that the
    // text taken over is not lost at the save that follows.
    EXPECT_EQ(1, mpView->PrepareClose(false));
    EXPECT_EQ(rtl::OUString(u"a + b"), mpDoc->GetFormulaText());
    EXPECT_TRUE(mpDoc->IsModified());
}

TEST_F(FormulaViewTest, ClickOnTheFormulaSelectsItsToken)
{
    // Token columns count from 1 and selections from 0. The number stands at column 5 and so takes
    // up positions 4 to 6; the placeholder at column 10 takes 9 to 12.
    enterFormula(u"a + 12 + <?>");
    const QmNode* pTree = mpDoc->GetFormulaTree();
    ASSERT_NE(nullptr, pTree);
    const QmNode* pNumber = pTree->FindNodeAtPosition(1, 5);
    const QmNode* pPlace = pTree->FindNodeAtPosition(1, 10);
    ASSERT_NE(nullptr, pNumber);
    ASSERT_NE(nullptr, pPlace);
    Window& rTop = mpFrame->GetWindow();

    // A single click on a number puts the caret before it and frames it.
    rTop.SimulateClick(nodeCentre(*pNumber));
    EXPECT_EQ(ESelection(0, 4, 0, 4), mpEdit->GetTextSelection());
    EXPECT_TRUE(graphic().IsCursorFrameShown());
    EXPECT_FALSE(graphic().GetCursorFrame().IsEmpty());
    EXPECT_TRUE(mpEdit->HasFocus());
    // A double click selects it.
    rTop.SimulateClick(nodeCentre(*pNumber), 2);
    EXPECT_EQ(ESelection(0, 4, 0, 6), mpEdit->GetTextSelection());
    // A single click on a placeholder selects the whole mark.
    rTop.SimulateClick(nodeCentre(*pPlace));
    EXPECT_EQ(ESelection(0, 9, 0, 12), mpEdit->GetTextSelection());
    // Kept for the comparison after the next click, which has to leave the frame untouched.
    const Rectangle aFrame = graphic().GetCursorFrame();

    // A click outside the formula changes neither the selection nor the frame.
    const Size aWin = graphic().GetOutputSizePixel();
    // 30 pixels in from the lower right corner lies well away from this short formula, which is
    // drawn in the middle of the window.
    rTop.SimulateClick(graphic().GetPosPixel() + Point(aWin.Width() - 30, aWin.Height() - 30));
    EXPECT_EQ(ESelection(0, 9, 0, 12), mpEdit->GetTextSelection());
    EXPECT_EQ(aFrame, graphic().GetCursorFrame());
}

TEST_F(FormulaViewTest, CaretMovesTheFormulaCursorAfterAPause)
{
    enterFormula(u"a + b");
    // Home puts the caret before "a"; the frame follows only after the pause, so time is moved on
    // before the frame is read.
    key(KEY_HOME);
    Application::AdvanceTime(QmEditWindow::CURSOR_MOVE_TIMEOUT);
    const QmNode* pA = mpDoc->GetFormulaTree()->FindNodeAtPosition(1, 1);
    ASSERT_NE(nullptr, pA);
    EXPECT_TRUE(graphic().IsCursorFrameShown());
    const Rectangle aAtA = graphic().GetCursorFrame();
    // Four steps from the start of "a + b" lead to position 4, just before "b".
    for (int i = 0; i < 4; ++i)
        key(KEY_RIGHT);
    EXPECT_EQ(aAtA, graphic().GetCursorFrame()); // not before the pause
    Application::AdvanceTime(QmEditWindow::CURSOR_MOVE_TIMEOUT);
    // The frame around "b" starts beyond the right edge of the one around "a", so it has really
    // moved and not just grown.
    EXPECT_GT(graphic().GetCursorFrame().Left(), aAtA.Right());

    // Painting with the cursor option off never shows the frame.
    QmModule::Get()->Configuration().SetFormulaCursor(false);
    // Switching the option off does not paint by itself, so a repaint is asked for before the
    // frame is checked.
    graphic().Invalidate();
    graphic().Update();
    EXPECT_FALSE(graphic().IsCursorFrameShown());
}

TEST_F(FormulaViewTest, PlaceholdersCommandTextsAndErrors)
{
    type(u"<?> + <?>");
    key(KEY_HOME);
    // The search starts at the caret and takes a placeholder that begins right there, so the first
    // call selects positions 0 to 3. With that one selected, the next call goes on to 6 to 9.
    disp().Execute(rtl::OUString(u"NextMark"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(ESelection(0, 0, 0, 3), mpEdit->GetTextSelection());
    disp().Execute(rtl::OUString(u"NextMark"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(ESelection(0, 6, 0, 9), mpEdit->GetTextSelection());
    disp().Execute(rtl::OUString(u"PrevMark"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(ESelection(0, 0, 0, 3), mpEdit->GetTextSelection());
    disp().Execute(rtl::OUString(u"PrevMark"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(ESelection(0, 0, 0, 3), mpEdit->GetTextSelection()); // none earlier

    // A command text with marks selects its first one; one without leaves the caret after it.
    key(KEY_END);
    const QfxUInt16Item aPlus(QM_SID_INSERTCOMMAND, 30001);
    // The caret stands at 9, behind the second mark. The inserted "<?> + <?> " puts its first mark
    // at 9 to 12, and that one gets selected, ready to be typed over.
    disp().Execute(QM_SID_INSERTCOMMAND, QFX_CALLMODE_SYNCHRON, {&aPlus});
    EXPECT_EQ(rtl::OUString(u"<?> + <?><?> + <?> "), mpEdit->GetText());
    EXPECT_EQ(ESelection(0, 9, 0, 12), mpEdit->GetTextSelection());
    const QfxUInt16Item aInfinity(QM_SID_INSERTCOMMAND, 30002);
    // The selected mark is replaced by "infinity ", nine characters from position 9, so the caret
    // ends at 18. The two blanks in the text are the command's own and the one that stood behind
    // the mark.
    disp().Execute(QM_SID_INSERTCOMMAND, QFX_CALLMODE_SYNCHRON, {&aInfinity});
    EXPECT_EQ(rtl::OUString(u"<?> + <?>infinity  + <?> "), mpEdit->GetText());
    EXPECT_EQ(ESelection(0, 18, 0, 18), mpEdit->GetTextSelection());
    const QfxStringItem aName(30360, rtl::OUString(u"%alpha"));
    // This slot takes the text itself rather than the number of a command. It goes in at the caret
    // as it is, without an added blank.
    disp().Execute(30360, QFX_CALLMODE_SYNCHRON, {&aName});
    EXPECT_EQ(rtl::OUString(u"<?> + <?>infinity %alpha + <?> "), mpEdit->GetText());

    // Two lines: the error of the second is presented and selected.
    disp().Execute(rtl::OUString(u"Select"), QFX_CALLMODE_SYNCHRON);
    type(u"a + b");
    key(KEY_RETURN);
    // Select was run just before, so the typing replaces the old text. The brace that closes
    // nothing then stands at the very start of the second line.
    type(u"} + c");
    // Everything is selected first, so the small selection found after Draw must come from
    // presenting the error.
    EXPECT_TRUE((mpEdit->SelectWholeText(), mpEdit->IsWholeTextSelected()));
    disp().Execute(rtl::OUString(u"Draw"), QFX_CALLMODE_SYNCHRON);
    // Draw sends the text without waiting for the timer. The error is selected by paragraph and
    // position, here the single character at 0 to 1 of paragraph 1.
    EXPECT_EQ(rtl::OUString(u"a + b\n} + c"), mpDoc->GetFormulaText());
    ASSERT_GT(mpDoc->GetParser().ErrorCount(), 0u);
    EXPECT_FALSE(mpView->GetStatusLine().isEmpty());
    EXPECT_EQ(ESelection(1, 0, 1, 1), mpEdit->GetTextSelection());
    disp().Execute(rtl::OUString(u"PrevError"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(ESelection(1, 0, 1, 1), mpEdit->GetTextSelection()); // the first again

    // The wheel's zoom gesture does nothing in the command window.
    const sal_uInt16 nZoom = graphic().ZoomPercent();
    const CommandWheelData aZoom(120, 1, 3, COMMAND_WHEEL_ZOOM, 0);
    mpEdit->Command(CommandEvent(Point(5, 5), COMMAND_WHEEL, true, &aZoom));
    EXPECT_EQ(nZoom, graphic().ZoomPercent());
}

TEST_F(FormulaViewTest, CommandWindowAlignmentsAndFocus)
{
    // The first argument is the present place, the second the wanted one. Top and bottom are
    // granted; left and right are refused by giving the present place back.
    EXPECT_EQ(QFX_ALIGN_BOTTOM, QmCmdBoxWindow::CheckAlignment(QFX_ALIGN_BOTTOM, QFX_ALIGN_LEFT));
    EXPECT_EQ(QFX_ALIGN_TOP, QmCmdBoxWindow::CheckAlignment(QFX_ALIGN_BOTTOM, QFX_ALIGN_TOP));
    EXPECT_EQ(QFX_ALIGN_TOP, QmCmdBoxWindow::CheckAlignment(QFX_ALIGN_TOP, QFX_ALIGN_RIGHT));
    EXPECT_EQ(QFX_ALIGN_BOTTOM, QmCmdBoxWindow::CheckAlignment(QFX_ALIGN_TOP, QFX_ALIGN_BOTTOM));
    auto* pWrapper = static_cast<QmCmdBoxWrapper*>(mpFrame->GetChildWindow(QM_SID_CMDBOXWINDOW));
    QmCmdBoxWindow& rBox = pWrapper->GetCmdBox();
    EXPECT_EQ(mpView, rBox.FindFormulaView());
    graphic().GrabFocus();
    // The call plays the moment of first showing, which starts a short timer instead of taking the
    // focus at once. The focus has to be elsewhere before, or the last check would prove nothing.
    rBox.StateChanged(STATE_CHANGE_INITSHOW);
    EXPECT_TRUE(rBox.IsFocusTimerActive());
    Application::AdvanceTime(100);
    EXPECT_TRUE(mpEdit->HasFocus());
}

// The command window takes the focus a moment after it shows; while a dialog runs then, the
// dialog keeps it (the keys typed into it went to the formula) and the edit takes it after.
TEST_F(FormulaViewTest, CommandWindowLeavesTheFocusToARunningDialog)
{
    auto* pWrapper = static_cast<QmCmdBoxWrapper*>(mpFrame->GetChildWindow(QM_SID_CMDBOXWINDOW));
    QmCmdBoxWindow& rBox = pWrapper->GetCmdBox();
    graphic().GrabFocus();
    rBox.StateChanged(STATE_CHANGE_INITSHOW);
    Dialog aDialog(&mpFrame->GetWindow());
    Edit aField(&aDialog);
    aField.Show();
    bool bDialogKept = false;
    DialogScript::Reset();
    // The closure runs inside Execute, in place of the user. It moves the clock well past the
    // focus timer while the dialog is up, notes who holds the focus, and must end the dialog, or
    // Execute would not come back.
    DialogScript::Push(
        [&](Dialog& rShown)
        {
            aField.GrabFocus();
            Application::AdvanceTime(300);
            // The result is only noted here and checked after the dialog has gone.
            bDialogKept = aField.HasFocus() && !mpEdit->HasFocus();
            rShown.EndDialog(RET_OK);
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    DialogScript::Reset();
    EXPECT_TRUE(bDialogKept);
    // The focus request was put off and not dropped: a moment after the dialog has ended, the
    // command window has to get it.
    Application::AdvanceTime(100);
    EXPECT_TRUE(mpEdit->HasFocus());
}

TEST_F(FormulaViewTest, ViewRendersTheFormula)
{
    enterFormula(u"sum from{i=1} to n i^2 = {n(n+1)(2n+1)} over 6");
    // An environment variable can name another place for the picture, so that it is still there to
    // be looked at after the run; the temporary directory is removed at the end.
    const fs::path aPng =
        getenv("QM_VIEW_PNG") ? fs::path(getenv("QM_VIEW_PNG")) : maConfigDir / "view.png";
    ASSERT_TRUE(RenderWindowToPNG(mpFrame->GetWindow(), rtl::OUString::fromUtf8(aPng.string())));
    EXPECT_GT(fs::file_size(aPng), 1000u);
    Bitmap aBmp = RenderWindow(mpFrame->GetWindow());
    const Size aWin = graphic().GetOutputSizePixel();
    // A strip of 20 pixels at the right and bottom is left out. The background colour is read from
    // the lower right corner of what remains, a spot the centred formula does not reach.
    const Rectangle aArea(graphic().GetPosPixel(), Size(aWin.Width() - 20, aWin.Height() - 20));
    const ColorData nBack = at(aBmp, aArea.Right() - 2, aArea.Bottom() - 2);
    const Rectangle aInk = inkExtent(aBmp, aArea, nBack);
    ASSERT_FALSE(aInk.IsEmpty());
    // As wide and high as the laid-out formula, within a few pixels.
    const Size aFormula = graphic().LogicToPixel(
        Size(mpDoc->GetFormulaTree()->GetWidth(), mpDoc->GetFormulaTree()->GetHeight()));
    // Lines and glyph edges may round to a neighbouring pixel, so size is compared within 6
    // pixels. The check on 100 pixels below catches a formula that is drawn but far too small.
    EXPECT_NEAR(aFormula.Width(), aInk.GetWidth(), 6);
    EXPECT_NEAR(aFormula.Height(), aInk.GetHeight(), 6);
    EXPECT_GT(aInk.GetWidth(), 100);
}

// A formula smaller than its window is drawn in the window's middle; clicks still find its
// elements there.
TEST_F(FormulaViewTest, ASmallFormulaStandsInTheMiddleOfItsWindow)
{
    enterFormula(u"a + b");
    Bitmap aBmp = RenderWindow(mpFrame->GetWindow());
    const Size aWin = graphic().GetContentSizePixel();
    // The area is the window's content, and the background is read near its upper left corner,
    // since a small formula in the middle leaves all corners free.
    const Rectangle aArea(graphic().GetPosPixel(), aWin);
    const ColorData nBack = at(aBmp, aArea.Left() + 2, aArea.Top() + 2);
    const Rectangle aInk = inkExtent(aBmp, aArea, nBack);
    ASSERT_FALSE(aInk.IsEmpty());
    // Both middles are compared within 4 pixels, which leaves room for rounding and for glyphs
    // that do not fill their boxes evenly.
    EXPECT_NEAR(aArea.Center().X(), aInk.Center().X(), 4);
    EXPECT_NEAR(aArea.Center().Y(), aInk.Center().Y(), 4);

    const QmNode* pB = mpDoc->GetFormulaTree()->FindNodeAtPosition(1, 5);
    ASSERT_NE(nullptr, pB);
    // The click is worked out from the origin the window reports. If drawing were centred but that
    // origin were not, the click would miss "b" and the caret would not come to position 4.
    mpFrame->GetWindow().SimulateClick(nodeCentre(*pB));
    EXPECT_EQ(ESelection(0, 4, 0, 4), mpEdit->GetTextSelection());
}

TEST_F(FormulaViewTest, PrintsOnePageWithTitleTextAndFrames)
{
    enterFormula(u"a^2 + b^2 = c^2");
    mpDoc->SetName(rtl::OUString(u"Pythagoras"));
    mpDoc->SetDocumentDescription(rtl::OUString(u"The sides of a right triangle"));
    // The set covers the range of print options but holds none, so the page comes out with what
    // the configuration says.
    QfxItemSet aOptions(mpDoc->GetItemPool(), QM_PRINT_ITEM_FIRST, QM_PRINT_ITEM_LAST);
    mpDoc->AdoptPrinter(std::make_unique<QfxPrinter>(std::make_unique<QfxItemSet>(aOptions),
                                                     rtl::OUString(u"Test printer")));
    // The view has to find the printer that the document was just given, as its recorded pages are
    // what the rest of the test looks at.
    QfxPrinter* pPrinter = mpView->GetPrinter(false);
    ASSERT_NE(nullptr, pPrinter);
    EXPECT_EQ(0, mpView->Print());
    ASSERT_EQ(1u, pPrinter->GetPrintedPages().size());
    const GDIMetaFile& rPage = pPrinter->GetPrintedPages()[0];
    ASSERT_GT(rPage.GetActionCount(), 0u);

    // The pixel size has the proportions of an upright A4 sheet, so the page is drawn without
    // visible distortion.
    const Size aPixel(420, 594);
    Bitmap aBmp = RasterizeMetaFile(rPage, aPixel);
    const fs::path aPng =
        getenv("QM_PAGE_PNG") ? fs::path(getenv("QM_PAGE_PNG")) : maConfigDir / "page.png";
    ASSERT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::fromUtf8(aPng.string())));
    const Rectangle aInk =
        inkExtent(aBmp, Rectangle(Point(0, 0), Size(aPixel.Width(), aPixel.Height())), COL_WHITE);
    ASSERT_FALSE(aInk.IsEmpty());
    // Frames run around the page area, inside the margins.
    EXPECT_GT(aInk.GetWidth(), aPixel.Width() / 2);
    EXPECT_GT(aInk.GetHeight(), aPixel.Height() / 2);
}

// File > Print (Ctrl+P) asks the print dialog and prints the formula's page where it chose: a
// PDF file, read back by poppler.
TEST_F(FormulaViewTest, PrintCommandPrintsThroughTheDialog)
{
    enterFormula(u"a^2 + b^2 = c^2");
    const std::string aPdf = (maConfigDir / "formula.pdf").string();
    // The answer has to be in place before the command runs, since Execute returns only when the
    // dialog has been closed. The cast to a reference throws if some other dialog comes up.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<PrintDialog&>(rDialog);
            r.CheckPrintToFile(true);
            r.SetPrintFileName(rtl::OUString::fromUtf8(aPdf));
            r.EndDialog(RET_OK);
        });
    const QfxPoolItem* pState = nullptr;
    EXPECT_NE(QFX_ITEM_DISABLED, disp().QueryState(5504, pState));
    disp().Execute(rtl::OUString(u"Print"), QFX_CALLMODE_SYNCHRON);
    // An entry still waiting would mean that no dialog was shown at all.
    EXPECT_FALSE(DialogScript::HasPending());
    ASSERT_TRUE(fs::exists(aPdf));
    EXPECT_EQ(1, quortest::pdfPageCount(aPdf));
    // "b^2" is how the command text is written, not how the formula looks, so finding it proves
    // that the text block is on the page.
    EXPECT_NE(std::string::npos, quortest::pdfPageText(aPdf, 1).find("b^2"));

    // Cancelled, nothing is printed.
    fs::remove(aPdf);
    DialogScript::PushResult(RET_CANCEL);
    disp().Execute(rtl::OUString(u"Print"), QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(fs::exists(aPdf));
    DialogScript::Reset();
}

TEST(FormulaPrintText, TabStopsAndWrapping)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    aDev.EnableFixedMetric(true);
    aDev.SetFont(Font(rtl::OUString(u"Sans"), Size(0, 500)));
    const long nN = aDev.GetTextWidth(rtl::OUString(u"n"));
    // Tab stops lie eight widths of "n" apart. The fixed metric makes all widths plain multiples
    // of nN.
    const long nTab = 8 * nN;
    ASSERT_GT(nN, 0);

    // A token that ends exactly on a tab stop moves on to the next stop.
    const rtl::OUString aEight(u"nnnnnnnn");
    EXPECT_EQ(nTab, aDev.GetTextWidth(aEight));
    // Eight letters end exactly at the first stop, so the tab moves on to the second and the "n"
    // behind it ends at two stops plus one letter. With two letters in front, the first stop is
    // still free and the line ends at one stop plus one letter.
    EXPECT_EQ(2 * nTab + nN, QmMeasureTabbedLine(aDev, aEight + u"\tn").Width());
    EXPECT_EQ(nTab + nN, QmMeasureTabbedLine(aDev, rtl::OUString(u"nn\tn")).Width());
    EXPECT_EQ(aDev.GetTextHeight(), QmMeasureTabbedLine(aDev, rtl::OUString(u"n")).Height());
    // A line of nothing but tabs is not spread over the stops; it is as wide as the device
    // measures the two characters.
    EXPECT_EQ(aDev.GetTextWidth(rtl::OUString(u"\t\t")),
              QmMeasureTabbedLine(aDev, rtl::OUString(u"\t\t")).Width());

    // Three words too wide for one line break after the last that fits; the rest starts
    // without its blanks.
    const rtl::OUString aWords(u"nnn nnn nnn");
    // One unit more than two words need: the second word fits and the third does not. The width
    // measured is that of the longest line without the blank at the break.
    const long nMax = aDev.GetTextWidth(rtl::OUString(u"nnn nnn")) + 1;
    const Size aSize = QmMeasureWrappedText(aDev, aWords, nMax);
    EXPECT_EQ(2 * aDev.GetTextHeight(), aSize.Height());
    EXPECT_EQ(aDev.GetTextWidth(rtl::OUString(u"nnn nnn")), aSize.Width());
    GDIMetaFile aMtf;
    aMtf.Record(&aDev);
    Point aPos(0, 0);
    // The position is passed by reference and moved down one text height per line. The words take
    // two lines and the line feed starts a third, which gives three heights.
    QmDrawWrappedText(aDev, aPos, aWords + u"\nn", nMax);
    aMtf.Stop();
    EXPECT_EQ(3 * aDev.GetTextHeight(), aPos.Y());

    // Text without blanks wider than the maximum stays one line.
    EXPECT_EQ(aDev.GetTextHeight(),
              QmMeasureWrappedText(aDev, rtl::OUString(u"nnnnnnnnnnnn"), nN).Height());
}

namespace
{
Point middle(const Rectangle& r)
{
    return Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
}

// A client of the accessible objects: it hears events as assistive technology would.
class EventLog : public cppo::WeakImplHelper<acc::XAccessibleEventListener>
{
public:
    // Events are kept as copies in the order they came. Tests empty the list before a step so that
    // only that step's events are looked at.
    std::vector<acc::AccessibleEventObject> aEvents;
    int nDisposing = 0;
    void SAL_CALL notifyEvent(const acc::AccessibleEventObject& rEvent) override
    {
        aEvents.push_back(rEvent);
    }
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject&) override { ++nDisposing; }
};

Rectangle toRect(const com::tav::quor::awt::Rectangle& r)
{
    return Rectangle(Point(r.X, r.Y), Size(r.Width, r.Height));
}

com::tav::quor::awt::Point toAwt(const Point& p)
{
    return com::tav::quor::awt::Point(p.X(), p.Y());
}

// A set makes single states easy to count and lets a test demand that a state such as DEFUNC is
// the only one.
std::set<sal_Int16> statesOf(const orv::Reference<acc::XAccessibleContext>& xContext)
{
    const orv::Reference<acc::XAccessibleStateSet> xSet = xContext->getAccessibleStateSet();
    const orv::Sequence<sal_Int16> aStates = xSet->getStates();
    return std::set<sal_Int16>(aStates.begin(), aStates.end());
}

// Asks the object for another interface. If it does not have it, the reference comes back empty,
// so callers test it with is().
template <class T> orv::Reference<T> query(const orv::Reference<acc::XAccessible>& x)
{
    return orv::Reference<T>(x, orv::QUERY);
}
} // namespace

TEST_F(FormulaViewTest, AccessibleFormulaText)
{
    const orv::Reference<acc::XAccessible> xAcc(graphic().CreateAccessible().get());
    // Asking twice must give one object: a client compares objects to recognise them, and the
    // listeners hang on the one it knows.
    EXPECT_EQ(xAcc, orv::Reference<acc::XAccessible>(graphic().CreateAccessible().get()));
    // The toolkit hands out the window's own object.
    EXPECT_EQ(xAcc, awtbridge::GetAccessibleOfWindow(&graphic()));
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    const auto xText = query<acc::XAccessibleText>(xAcc);
    const auto xComponent = query<acc::XAccessibleComponent>(xAcc);
    const auto xBroadcaster = query<acc::XAccessibleEventBroadcaster>(xAcc);
    const auto xInfo = query<com::tav::quor::lang::XServiceInfo>(xAcc);
    ASSERT_TRUE(xContext.is() && xText.is() && xComponent.is() && xBroadcaster.is() && xInfo.is());
    EXPECT_EQ(rtl::OUString(u"QmGraphicAccessible"), xInfo->getImplementationName());
    EXPECT_EQ(4, xInfo->getSupportedServiceNames().getLength());
    EXPECT_TRUE(xInfo->supportsService(u"com::tav::quor::accessibility::AccessibleText"));
    // Service names are compared with regard to case, so the spelling in small letters is not
    // found.
    EXPECT_FALSE(xInfo->supportsService(u"com::tav::quor::accessibility::accessibletext"));
    EXPECT_EQ(acc::AccessibleRole::DOCUMENT, xContext->getAccessibleRole());
    EXPECT_EQ(rtl::OUString(u"Formula"), xContext->getAccessibleName());
    EXPECT_EQ(0, xContext->getAccessibleChildCount());
    EXPECT_THROW(xContext->getAccessibleChild(0), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_EQ(0, xContext->getAccessibleRelationSet()->getRelationCount());
    EXPECT_FALSE(xContext->getLocale().Language.isEmpty());

    // An empty formula.
    EXPECT_EQ(0, xText->getCharacterCount());
    EXPECT_EQ(Rectangle(Point(0, 0), Size(0, 0)), toRect(xText->getCharacterBounds(0)));
    EXPECT_THROW(xText->getCharacter(0), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_THROW(xText->setSelection(0, 0), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_EQ(-1, xText->getTextAtIndex(0, acc::AccessibleTextType::CHARACTER).SegmentStart);

    // The listener is counted by reference. Holding it here keeps the log readable after the
    // broadcaster has let go of it.
    rtl::Reference<EventLog> pLog(new EventLog);
    xBroadcaster->addEventListener(pLog.get());
    enterFormula(u"ab + c");
    // The text change was reported with what went and what came, from the object itself.
    ASSERT_FALSE(pLog->aEvents.empty());
    const acc::AccessibleEventObject& rChange = pLog->aEvents.back();
    EXPECT_EQ(acc::AccessibleEventId::TEXT_CHANGED, rChange.EventId);
    EXPECT_EQ(orv::Reference<orv::XInterface>(xAcc, orv::QUERY), rChange.Source);
    rtl::OUString aInserted;
    ASSERT_TRUE(rChange.NewValue >>= aInserted);
    EXPECT_EQ(rtl::OUString(u"ab + c"), aInserted);

    const rtl::OUString aText = xText->getText();
    const sal_Int32 nLen = xText->getCharacterCount();
    // The accessible text consists of the drawn glyphs and need not be as long as the command
    // text, so the checks below count from nLen. The command text itself is given as the
    // description.
    ASSERT_EQ(aText.getLength(), nLen);
    ASSERT_GE(nLen, 4);
    EXPECT_EQ(rtl::OUString(u"ab + c"), xContext->getAccessibleDescription());
    // The two ends of a range may come in either order. The end may equal the length but not go
    // past it.
    EXPECT_EQ(xText->getTextRange(2, 1), xText->getTextRange(1, 2));
    EXPECT_EQ(aText, xText->getTextRange(0, nLen));
    EXPECT_THROW(xText->getTextRange(0, nLen + 1), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_EQ(aText[1], xText->getCharacter(1));
    EXPECT_EQ(0, xText->getCharacterAttributes(1, {}).getLength());
    EXPECT_THROW(xText->getCharacterAttributes(nLen, {}),
                 com::tav::quor::lang::IndexOutOfBoundsException);
    // Where there is no segment before, behind or of the kind asked for, the answer is a segment
    // starting at -1 and not an exception.
    EXPECT_EQ(-1, xText->getTextBehindIndex(nLen - 1, 1).SegmentStart);
    EXPECT_EQ(-1, xText->getTextBeforeIndex(0, 1).SegmentStart);
    EXPECT_EQ(-1, xText->getTextAtIndex(0, acc::AccessibleTextType::WORD).SegmentStart);
    const acc::TextSegment aSeg = xText->getTextAtIndex(1, 1);
    EXPECT_EQ(aText.copy(1, 1), aSeg.SegmentText);
    EXPECT_EQ(1, aSeg.SegmentStart);
    EXPECT_EQ(2, aSeg.SegmentEnd);
    EXPECT_EQ(aText.copy(0, 1), xText->getTextBeforeIndex(1, 1).SegmentText);
    EXPECT_EQ(aText.copy(2, 1), xText->getTextBehindIndex(1, 1).SegmentText);
    // The caret can not be set in a drawn formula, so the answer is false. The index is checked
    // all the same, and the length itself is already refused.
    EXPECT_FALSE(xText->setCaretPosition(0));
    EXPECT_THROW(xText->setCaretPosition(nLen), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_EQ(0, xText->getCaretPosition());
    EXPECT_EQ(-1, xText->getSelectionStart());
    EXPECT_TRUE(xText->getSelectedText().isEmpty());
    // A range is copied to the clipboard as plain text; bad indexes are refused.
    ASSERT_TRUE(xText->copyText(0, 2));
    rtl::OUString aCopied;
    EXPECT_TRUE(TransferableDataHelper::CreateFromSystemClipboard(nullptr).GetString(1, aCopied));
    EXPECT_EQ(xText->getTextRange(0, 2), aCopied);
    EXPECT_THROW(xText->copyText(0, xText->getCharacterCount() + 1),
                 com::tav::quor::lang::IndexOutOfBoundsException);

    // Character boxes follow the drawn characters and map back to their indexes.
    const Rectangle aFirst = toRect(xText->getCharacterBounds(0));
    // Each box is tested in both directions: index to box, then the middle of that box back to the
    // index.
    const Rectangle aSecond = toRect(xText->getCharacterBounds(1));
    EXPECT_GT(aFirst.GetWidth(), 0);
    EXPECT_GT(aSecond.Left(), aFirst.Left());
    EXPECT_EQ(0, xText->getIndexAtPoint(toAwt(middle(aFirst))));
    EXPECT_EQ(1, xText->getIndexAtPoint(toAwt(middle(aSecond))));
    const Rectangle aLast = toRect(xText->getCharacterBounds(nLen - 1));
    const Rectangle aBehind = toRect(xText->getCharacterBounds(nLen));
    // The place behind the text is shown as a box as wide as the last character and directly to
    // its right.
    EXPECT_EQ(aLast.Left() + aLast.GetWidth(), aBehind.Left());
    EXPECT_EQ(aLast.GetWidth(), aBehind.GetWidth());
    // Far right of the formula there is no character.
    const Size aWin = graphic().GetOutputSizePixel();
    EXPECT_EQ(-1, xText->getIndexAtPoint(toAwt(Point(aWin.Width() - 20, 5))));

    // Window answers, focus loss.
    graphic().GrabFocus();
    const std::set<sal_Int16> aStates = statesOf(xContext);
    for (sal_Int16 n : {qmacc::STATE_ENABLED, qmacc::STATE_FOCUSABLE, qmacc::STATE_FOCUSED,
                        qmacc::STATE_SHOWING, qmacc::STATE_OPAQUE})
        EXPECT_EQ(1u, aStates.count(n)) << n;
    EXPECT_TRUE(xComponent->containsPoint(toAwt(Point(0, 0))));
    // The width is the first column outside the window, so a point there no longer belongs to it.
    EXPECT_FALSE(xComponent->containsPoint(toAwt(Point(aWin.Width(), 0))));
    EXPECT_EQ(xAcc, xComponent->getAccessibleAtPoint(toAwt(Point(1, 1))));
    EXPECT_FALSE(xComponent->getAccessibleAtPoint(toAwt(Point(-1, 1))).is());
    const com::tav::quor::awt::Size aSize = xComponent->getSize();
    EXPECT_EQ(graphic().GetSizePixel(), Size(aSize.Width, aSize.Height));
    const sal_Int32 nIndex = xContext->getAccessibleIndexInParent();
    EXPECT_GE(nIndex, 0);
    // The parent is a component object too, and lists this object at that index.
    const orv::Reference<acc::XAccessible> xParent = xContext->getAccessibleParent();
    ASSERT_TRUE(xParent.is());
    const orv::Reference<acc::XAccessibleContext> xParentContext = xParent->getAccessibleContext();
    EXPECT_EQ(xAcc, xParentContext->getAccessibleChild(nIndex));
    // The log is emptied after the formula has got the focus, so the one event left is the loss of
    // it. A state that ends is reported in the old value.
    pLog->aEvents.clear();
    mpEdit->GrabFocus();
    ASSERT_EQ(1u, pLog->aEvents.size());
    EXPECT_EQ(acc::AccessibleEventId::STATE_CHANGED, pLog->aEvents[0].EventId);
    sal_Int16 nOld = 0;
    EXPECT_TRUE(pLog->aEvents[0].OldValue >>= nOld);
    EXPECT_EQ(acc::AccessibleStateType::FOCUSED, nOld);

    // Removing a listener never added changes nothing; the window's end disposes the object.
    rtl::Reference<EventLog> pOther(new EventLog);
    // The plain pointer stays usable after the window has gone, because xAcc still holds a
    // reference to the object.
    QmGraphicAccessible* pAcc = graphic().GetAccessibleObject();
    xBroadcaster->removeEventListener(pOther.get());
    xBroadcaster->addEventListener(nullptr);
    // Neither the removal of an unknown listener nor adding null has changed the count; the log is
    // still the only one.
    EXPECT_EQ(1u, pAcc->GetListenerCount());
    pLog->aEvents.clear();
    // The command window closes first, as in TearDown. The pointer is set to null afterwards, so
    // that TearDown does not delete the view again.
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    delete mpView;
    mpView = nullptr;
    // The listener is told once of the end and gets no other event. Afterwards questions about the
    // window's place and parent, and copying, throw, while the index in the parent gives -1 and
    // the character count 0.
    EXPECT_EQ(1, pLog->nDisposing);
    EXPECT_TRUE(pLog->aEvents.empty());
    EXPECT_EQ(std::set<sal_Int16>{acc::AccessibleStateType::DEFUNC}, statesOf(xContext));
    EXPECT_THROW(xComponent->getBounds(), com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(xContext->getAccessibleParent(), com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(xText->copyText(0, 0), com::tav::quor::orv::RuntimeException);
    EXPECT_EQ(-1, xContext->getAccessibleIndexInParent());
    EXPECT_EQ(0, xText->getCharacterCount());
    xBroadcaster->addEventListener(pOther.get());
    // A listener that comes after the end is not kept.
    EXPECT_EQ(0u, pAcc->GetListenerCount());
}

TEST_F(FormulaViewTest, InsertFormulaFromAFile)
{
    // A MathML file and a formula package written by the document itself.
    QmDocShell aSource(QmModule::Get()->SymbolSets());
    // The source document writes both files itself, so the test reads what the program really
    // produces. Its formula is "x over y" in both.
    aSource.InitNew();
    aSource.SetFormulaText(rtl::OUString(u"x over y"));
    const fs::path aMml = maConfigDir / "insert.mml";
    const fs::path aOdf = maConfigDir / "insert.odf";
    const fs::path aBroken = maConfigDir / "broken.mml";
    ASSERT_TRUE(aSource.ConvertTo(rtl::OUString::fromUtf8(aMml.string()),
                                  rtl::OUString(u"MathML XML (Math)")));
    ASSERT_TRUE(aSource.SaveAs(rtl::OUString::fromUtf8(aOdf.string())));
    {
        std::ofstream aOut(aBroken);
        // The math element is never closed, which makes the file malformed XML.
        aOut << "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>a</mi>";
    }
    // The choice is laid down before the command runs, as the file dialog takes it from there
    // instead of showing itself. The result is true only if the command gives back a boolean item
    // holding true; no item at all counts as false.
    auto insert = [&](const fs::path& rPath, const char16_t* pFilter)
    {
        qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(rPath.string()),
                                                   rtl::OUString(pFilter));
        const QfxPoolItem* pRet =
            disp().Execute(rtl::OUString(u"InsertFormula"), QFX_CALLMODE_SYNCHRON);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pRet);
        return pBool && pBool->GetValue();
    };

    type(u"a + ");
    EXPECT_TRUE(insert(aMml, u"MathML XML (Math)"));
    // The formula goes in at the caret behind "a + ", and the document has it at once, without the
    // timer.
    EXPECT_EQ(rtl::OUString(u"a + x over y"), mpEdit->GetText());
    EXPECT_EQ(mpEdit->GetText(), mpDoc->GetFormulaText());

    // A broken file or a cancelled dialog changes nothing and is reported as no success.
    const rtl::OUString aBefore = mpDoc->GetFormulaText();
    EXPECT_FALSE(insert(aBroken, u"MathML XML (Math)"));
    EXPECT_EQ(aBefore, mpDoc->GetFormulaText());
    // A sound file read with the wrong filter has to fail in the same way as a broken one, with
    // the text left alone.
    EXPECT_FALSE(insert(aMml, u"QuorOffice XML (Math)")); // MathML is no package
    EXPECT_EQ(aBefore, mpDoc->GetFormulaText());
    qfx2::FileDialogHelper::PushScriptedCancel();
    const auto* pRet = dynamic_cast<const QfxBoolItem*>(
        disp().Execute(rtl::OUString(u"InsertFormula"), QFX_CALLMODE_SYNCHRON));
    // A cancelled dialog still gives a result item, holding false, so a caller can tell it from a
    // command that did not run.
    ASSERT_NE(nullptr, pRet);
    EXPECT_FALSE(pRet->GetValue());

    // Without a command window the inserted formula goes after the text.
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    ASSERT_EQ(nullptr, mpView->GetEditWindow());
    EXPECT_TRUE(insert(aOdf, u"QuorOffice XML (Math)"));
    // With no caret to go by, the formula is put at the end of the document's own text, and the
    // document counts as modified.
    EXPECT_EQ(aBefore + u"x over y", mpDoc->GetFormulaText());
    EXPECT_TRUE(mpDoc->IsModified());
}

namespace
{
// The page composed on a recording device: its map mode changes and rectangles.
struct RecordedPage
{
    std::vector<MapMode> aMapModes;
    std::vector<Rectangle> aRects;
    size_t nTexts = 0;
};

// Prints onto a recording device instead of a printer and sorts the recorded steps by kind.
// Rectangles stay in drawing order, which callers rely on to tell the frames apart. The mode
// chooses the size: the tests here use 0 for the plain size, 1 for fitting to the page and 2 for
// the configured zoom.
RecordedPage recordPage(QmDocShell& rDoc, sal_Int32 nMode, const Rectangle& rArea)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    GDIMetaFile aMtf;
    aMtf.Record(&aDev);
    QmPrintFormulaPage(rDoc, aDev, nMode, rArea, Point(0, 0));
    aMtf.Stop();
    RecordedPage aPage;
    for (size_t i = 0; i < aMtf.GetActionCount(); ++i)
    {
        const MetaAction* pAct = aMtf.GetAction(i);
        if (pAct->GetType() == META_MAPMODE_ACTION)
            aPage.aMapModes.push_back(static_cast<const MetaMapModeAction*>(pAct)->GetMapMode());
        else if (pAct->GetType() == META_RECT_ACTION)
            aPage.aRects.push_back(static_cast<const MetaRectAction*>(pAct)->GetRect());
        else if (pAct->GetType() == META_TEXT_ACTION)
            ++aPage.nTexts;
    }
    return aPage;
}
} // namespace

TEST_F(FormulaViewTest, PrintSizeModesAndBlocks)
{
    QmMathConfig& rConfig = QmModule::Get()->Configuration();
    // In hundredths of a millimetre this is an area of 170 by 250 mm that starts 25 mm from the
    // left and 20 mm from the top.
    const Rectangle aArea(Point(2500, 2000), Size(17000, 25000));

    // Fitting a very large formula to the page: the zoom computed is below 35, so 25 is used.
    rtl::OUStringBuffer aLong;
    // 400 terms of eleven characters make a line of more than 4400 characters, far too wide for
    // the page at any readable size.
    for (int i = 0; i < 400; ++i)
        aLong.append(u"abcdefgh + ");
    aLong.append(u"z");
    mpDoc->SetFormulaText(aLong.makeStringAndClear());
    RecordedPage aPage = recordPage(*mpDoc, 1, aArea);
    ASSERT_FALSE(aPage.aMapModes.empty());
    bool bScaled = false;
    // The page changes its map mode several times, and only one of the changes carries the
    // formula's scale, so it is enough that one matches.
    for (const MapMode& rMap : aPage.aMapModes)
        if (rMap.GetScaleX() == Fraction(25, 100))
            bScaled = true;
    EXPECT_TRUE(bScaled);

    // Zoom mode takes the configured factor.
    rConfig.SetPrintZoomFactor(150);
    mpDoc->SetFormulaText(rtl::OUString(u"a + b"));
    aPage = recordPage(*mpDoc, 2, aArea);
    bScaled = false;
    for (const MapMode& rMap : aPage.aMapModes)
        if (rMap.GetScaleX() == Fraction(150, 100))
            bScaled = true;
    EXPECT_TRUE(bScaled);

    // Title off, text and frames on: two frames (text block and formula area), the formula
    // area ending above the text block.
    rConfig.SetPrintTitle(false);
    aPage = recordPage(*mpDoc, 0, aArea);
    // The text block's frame is drawn first and the formula's second. The second begins at the top
    // of the area and ends above the first, so the two do not overlap.
    ASSERT_EQ(2u, aPage.aRects.size());
    EXPECT_EQ(aArea.Top(), aPage.aRects[1].Top());
    EXPECT_LT(aPage.aRects[1].Bottom(), aPage.aRects[0].Top());
    // Frames off: nothing but the texts.
    rConfig.SetPrintFrame(false);
    aPage = recordPage(*mpDoc, 0, aArea);
    EXPECT_TRUE(aPage.aRects.empty());
    EXPECT_GT(aPage.nTexts, 0u);
    // The configuration belongs to the module and outlives this test, so the changed options are
    // set back for the tests after it.
    rConfig.SetPrintTitle(true);
    rConfig.SetPrintFrame(true);
    rConfig.SetPrintZoomFactor(100);
}

TEST_F(FormulaViewTest, WindowsInTheAccessibilityTree)
{
    AccessibleWindow* pFrame = mpFrame->GetWindow().GetAccessible();
    ASSERT_NE(nullptr, pFrame);
    AccessibleWindow* pFormula = nullptr;
    AccessibleWindow* pCommands = nullptr;
    // The graphic window and, inside the command window, the edit window.
    std::vector<AccessibleWindow*> aPending{pFrame};
    // Walks the whole tree of accessible windows with a list of those still to visit, and
    // recognises the two wanted ones by the window behind them. The name and depth of a window
    // play no part in finding it.
    while (!aPending.empty())
    {
        AccessibleWindow* p = aPending.back();
        aPending.pop_back();
        if (p->GetWindow() == &graphic())
            pFormula = p;
        if (p->GetWindow() == mpEdit)
            pCommands = p;
        for (sal_Int32 i = 0; i < p->GetChildCount(); ++i)
            aPending.push_back(p->GetChild(i));
    }
    ASSERT_NE(nullptr, pFormula);
    ASSERT_NE(nullptr, pCommands);
    EXPECT_EQ(rtl::OUString(u"Formula"), pFormula->GetName());
    EXPECT_EQ(rtl::OUString(u"Commands"), pCommands->GetName());
    EXPECT_EQ(AccessibleRole::Panel, pCommands->GetRole());
    // SetUp left the focus in the command window, which is why its object reports it.
    EXPECT_TRUE(pCommands->GetStates() & ACCESSIBLE_STATE_FOCUSED);
    EXPECT_TRUE(pFormula->GetStates() & ACCESSIBLE_STATE_VISIBLE);
    // The edit window's scroll bars are its children.
    EXPECT_GE(pCommands->GetChildCount(), 2);
}

TEST_F(FormulaViewTest, ChangedPrinterAndItsPrintOptions)
{
    QmMathConfig& rConfig = QmModule::Get()->Configuration();
    rConfig.SetPrintFrame(false);
    rConfig.SetPrintZoomFactor(150);
    // A printer made for a document carries the configuration's print options, and only those.
    QmDocShell aNew(QmModule::Get()->SymbolSets(), QmDocShell::CreateMode::Standard,
                    rConfig.StandardFormat());
    QfxPrinter* pFormatting = aNew.GetFormattingPrinter();
    ASSERT_NE(nullptr, pFormatting);
    const QfxItemSet& rOwn = pFormatting->GetOptions();
    const auto* pFrameItem = dynamic_cast<const QfxBoolItem*>(rOwn.GetItem(30370));
    const auto* pZoomItem = dynamic_cast<const QfxUInt16Item*>(rOwn.GetItem(30372));
    ASSERT_TRUE(pFrameItem && pZoomItem);
    EXPECT_FALSE(pFrameItem->GetValue());
    EXPECT_EQ(150, pZoomItem->GetValue());
    // The remaining print options must be set as well, so that a print dialog working on this set
    // finds a value for each.
    for (sal_uInt16 nId : {30368, 30369, 30371, 30380})
        EXPECT_EQ(QFX_ITEM_SET, rOwn.GetItemState(nId, false)) << nId;
    EXPECT_NE(QFX_ITEM_SET, rOwn.GetItemState(30375, false)); // not a print option
    rConfig.SetPrintFrame(true);

    // The set holds four options and leaves the frame out on purpose, to show that an option that
    // is absent does not overwrite the configuration.
    auto pOptions =
        std::make_unique<QfxItemSet>(mpDoc->GetItemPool(), QM_PRINT_ITEM_FIRST, QM_PRINT_ITEM_LAST);
    pOptions->Put(QfxBoolItem(30368, false));
    pOptions->Put(QfxUInt16Item(30371, 2));
    pOptions->Put(QfxUInt16Item(30372, 80));
    const bool bIgnoreSpaces = rConfig.GetIgnoreSpacesRight();
    // The opposite of the present value is put in, so the option is sure to change whatever it was
    // before.
    pOptions->Put(QfxBoolItem(30380, !bIgnoreSpaces));
    auto* pPrinter = new QfxPrinter(std::move(pOptions), rtl::OUString(u"Other printer"));
    // Ignoring spaces at line ends changes every formula's layout: the documents hear of it.
    struct HintCount : QfxListener
    {
        int n = 0;
        // Hints of other kinds, or with other numbers, are not counted. Setting several options
        // must therefore still give a count of one for the layout change.
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (const auto* p = dynamic_cast<const QfxSimpleHint*>(&rHint))
                n += p->GetId() == QM_HINT_FORMATCHANGED ? 1 : 0;
        }
    } aHints;
    aHints.StartListening(QmModule::Get()->Configuration());
    EXPECT_EQ(0, mpView->SetPrinter(pPrinter, 1 | 4));
    EXPECT_EQ(1, aHints.n);
    EXPECT_EQ(!bIgnoreSpaces, rConfig.GetIgnoreSpacesRight());
    // Setting the option back changes it once more and may send another hint. The count has been
    // checked by then.
    rConfig.SetIgnoreSpacesRight(bIgnoreSpaces);
    aHints.EndListeningAll();
    EXPECT_EQ(pPrinter, mpView->GetPrinter(false));
    EXPECT_FALSE(rConfig.GetPrintTitle());
    EXPECT_EQ(2, rConfig.GetPrintSize());
    EXPECT_EQ(80, rConfig.GetPrintZoomFactor());
    EXPECT_TRUE(rConfig.GetPrintFrame()); // not in the set: unchanged
    // Title, size and zoom were taken over from the printer and are set back here for the later
    // tests.
    rConfig.SetPrintTitle(true);
    rConfig.SetPrintSize(0);
    rConfig.SetPrintZoomFactor(100);
}

TEST_F(FormulaViewTest, AccessibleCommandWindow)
{
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    EXPECT_EQ(xAcc, orv::Reference<acc::XAccessible>(mpEdit->CreateAccessible().get()));
    EXPECT_EQ(xAcc, awtbridge::GetAccessibleOfWindow(mpEdit));
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    const auto xComponent = query<acc::XAccessibleComponent>(xAcc);
    const auto xInfo = query<com::tav::quor::lang::XServiceInfo>(xAcc);
    ASSERT_TRUE(xContext.is() && xComponent.is() && xInfo.is());
    // The window's object itself offers no text interface: the text belongs to its paragraph
    // children.
    EXPECT_FALSE(query<acc::XAccessibleText>(xAcc).is());
    EXPECT_EQ(acc::AccessibleRole::PANEL, xContext->getAccessibleRole());
    EXPECT_EQ(rtl::OUString(), xContext->getAccessibleDescription());
    EXPECT_EQ(rtl::OUString(u"Commands"), xContext->getAccessibleName());
    EXPECT_EQ(3, xInfo->getSupportedServiceNames().getLength());
    EXPECT_FALSE(xInfo->supportsService(u"com::tav::quor::accessibility::AccessibleText"));
    // The text helper presents the edit window's one paragraph.
    const std::set<sal_Int16> aStates = statesOf(xContext);
    for (sal_Int16 n : {acc::AccessibleStateType::MULTI_LINE, acc::AccessibleStateType::ENABLED,
                        acc::AccessibleStateType::FOCUSABLE})
        EXPECT_EQ(1u, aStates.count(n)) << n;
    EXPECT_EQ(0u, aStates.count(acc::AccessibleStateType::DEFUNC));
    // Even an empty command window has one paragraph, so there is one child.
    EXPECT_EQ(1, xContext->getAccessibleChildCount());
    const Rectangle aInParent = toRect(xComponent->getBounds());
    EXPECT_EQ(mpEdit->GetSizePixel(), aInParent.GetSize());
    EXPECT_TRUE(xComponent->containsPoint(toAwt(Point(1, 1))));
    EXPECT_GE(xContext->getAccessibleIndexInParent(), 0);
    // Bounds are relative to the accessible parent, the command window.
    EXPECT_EQ(mpEdit->GetPosPixel(), aInParent.TopLeft());
    const orv::Reference<acc::XAccessible> xParent = xContext->getAccessibleParent();
    ASSERT_TRUE(xParent.is());
    // Index and parent have to fit together: the parent's child at the index the object names is
    // the object itself.
    EXPECT_EQ(xAcc, xParent->getAccessibleContext()->getAccessibleChild(
                        xContext->getAccessibleIndexInParent()));

    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    // Closing the command window ends the object behind these references. Questions about place
    // and children throw then, while the index just gives -1.
    EXPECT_THROW(xComponent->getBounds(), com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(xContext->getAccessibleChildCount(), com::tav::quor::orv::RuntimeException);
    EXPECT_EQ(-1, xContext->getAccessibleIndexInParent());
}

// ---- the command window's text through the accessibility interfaces -----------------------

namespace
{
// The child comes as a general accessible object and is asked for its editable text. For a bad
// index getAccessibleChild throws before the query is made.
orv::Reference<acc::XAccessibleEditableText>
paragraph(const orv::Reference<acc::XAccessibleContext>& xContext, sal_Int32 nIndex)
{
    return orv::Reference<acc::XAccessibleEditableText>(xContext->getAccessibleChild(nIndex),
                                                        orv::QUERY);
}

std::vector<sal_Int16> eventIds(const EventLog& rLog)
{
    std::vector<sal_Int16> aIds;
    for (const auto& rEvent : rLog.aEvents)
        aIds.push_back(rEvent.EventId);
    return aIds;
}

// Searches from the end, so with several events of one kind the latest is found. The pointer leads
// into the log's own list and is no longer valid once the log is emptied or gets another event.
const acc::AccessibleEventObject* lastEvent(const EventLog& rLog, sal_Int16 nId)
{
    for (auto it = rLog.aEvents.rbegin(); it != rLog.aEvents.rend(); ++it)
        if (it->EventId == nId)
            return &*it;
    return nullptr;
}

// A value of another type fails the test here and gives the type's default, so the caller goes on
// without reading anything undefined.
template <class T> T valueOf(const orv::Any& rAny)
{
    T aValue{};
    EXPECT_TRUE(rAny >>= aValue);
    return aValue;
}
} // namespace

TEST_F(FormulaViewTest, CommandTextAsParagraphChildren)
{
    type(u"a over b");
    key(KEY_RETURN);
    type(u"+ c");
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    // Return starts a new paragraph, and each paragraph is one child, numbered from 0.
    ASSERT_EQ(2, xContext->getAccessibleChildCount());
    EXPECT_THROW(xContext->getAccessibleChild(2), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_THROW(xContext->getAccessibleChild(-1), com::tav::quor::lang::IndexOutOfBoundsException);

    const auto xFirst = paragraph(xContext, 0);
    const auto xSecond = paragraph(xContext, 1);
    ASSERT_TRUE(xFirst.is() && xSecond.is());
    const orv::Reference<acc::XAccessibleContext> xFirstContext(xFirst, orv::QUERY);
    EXPECT_EQ(acc::AccessibleRole::PARAGRAPH, xFirstContext->getAccessibleRole());
    EXPECT_EQ(xAcc, xFirstContext->getAccessibleParent());
    EXPECT_EQ(
        1,
        orv::Reference<acc::XAccessibleContext>(xSecond, orv::QUERY)->getAccessibleIndexInParent());
    EXPECT_EQ(1u, statesOf(xFirstContext).count(acc::AccessibleStateType::EDITABLE));

    // Text, characters and segments.
    EXPECT_EQ(rtl::OUString(u"a over b"), xFirst->getText());
    EXPECT_EQ(rtl::OUString(u"+ c"), xSecond->getText());
    EXPECT_EQ(8, xFirst->getCharacterCount());
    EXPECT_EQ(u'o', xFirst->getCharacter(2));
    // The range is given backwards; sorted it runs from 2 to 5, the end not included, which gives
    // "ove".
    EXPECT_EQ(rtl::OUString(u"ove"), xFirst->getTextRange(5, 2));
    EXPECT_THROW(xFirst->getCharacter(8), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_THROW(xFirst->getTextRange(0, 9), com::tav::quor::lang::IndexOutOfBoundsException);
    // Position 3 lies inside "over", which takes up 2 to 6 with the end not included. The words
    // before and behind are "a" and "b": the blanks between them are passed over.
    const acc::TextSegment aWord = xFirst->getTextAtIndex(3, acc::AccessibleTextType::WORD);
    EXPECT_EQ(rtl::OUString(u"over"), aWord.SegmentText);
    EXPECT_EQ(2, aWord.SegmentStart);
    EXPECT_EQ(6, aWord.SegmentEnd);
    EXPECT_EQ(rtl::OUString(u"b"),
              xFirst->getTextBehindIndex(3, acc::AccessibleTextType::WORD).SegmentText);
    EXPECT_EQ(rtl::OUString(u"a"),
              xFirst->getTextBeforeIndex(3, acc::AccessibleTextType::WORD).SegmentText);
    EXPECT_EQ(rtl::OUString(u"a over b"),
              xFirst->getTextAtIndex(8, acc::AccessibleTextType::PARAGRAPH).SegmentText);
    EXPECT_EQ(-1, xFirst->getTextAtIndex(8, acc::AccessibleTextType::CHARACTER).SegmentStart);
    // The paragraph is one line of the command window: the line is all of it, none before or
    // after.
    const acc::TextSegment aLine = xFirst->getTextAtIndex(3, acc::AccessibleTextType::LINE);
    EXPECT_EQ(rtl::OUString(u"a over b"), aLine.SegmentText);
    EXPECT_EQ(0, aLine.SegmentStart);
    EXPECT_EQ(8, aLine.SegmentEnd);
    EXPECT_EQ(8, xFirst->getTextAtIndex(8, acc::AccessibleTextType::LINE).SegmentEnd);
    EXPECT_EQ(-1, xFirst->getTextBeforeIndex(3, acc::AccessibleTextType::LINE).SegmentStart);
    EXPECT_EQ(-1, xFirst->getTextBehindIndex(3, acc::AccessibleTextType::LINE).SegmentStart);

    // Bounds: characters stand left to right in their paragraph, the second paragraph below the
    // first; the place behind the text is one pixel wide and as high as the whole text.
    const auto xFirstComponent = orv::Reference<acc::XAccessibleComponent>(xFirst, orv::QUERY);
    const auto xSecondComponent = orv::Reference<acc::XAccessibleComponent>(xSecond, orv::QUERY);
    const Rectangle aFirstBounds = toRect(xFirstComponent->getBounds());
    const Rectangle aSecondBounds = toRect(xSecondComponent->getBounds());
    EXPECT_GT(aFirstBounds.GetHeight(), 0);
    EXPECT_GE(aSecondBounds.Top(), aFirstBounds.Bottom());
    // Each box may start at the column where the last one ended but not before it. That allows for
    // rounding while still proving the order from left to right.
    long nRight = -1;
    for (sal_Int32 i = 0; i < 8; ++i)
    {
        const Rectangle aChar = toRect(xFirst->getCharacterBounds(i));
        EXPECT_GT(aChar.GetWidth(), 0) << i;
        EXPECT_GT(aChar.Left(), nRight - 1) << i;
        nRight = aChar.Right();
        EXPECT_EQ(i, xFirst->getIndexAtPoint(toAwt(middle(aChar)))) << i;
    }
    const Rectangle aBehind = toRect(xFirst->getCharacterBounds(8));
    EXPECT_EQ(1, aBehind.GetWidth());
    // The distance between the tops of the two paragraphs is the height of one line. The text has
    // two lines, so the place behind the text is twice that high.
    EXPECT_EQ(2 * (aSecondBounds.Top() - aFirstBounds.Top()), aBehind.GetHeight());
    EXPECT_GE(aBehind.Left(), nRight);
    EXPECT_THROW(xFirst->getCharacterBounds(9), com::tav::quor::lang::IndexOutOfBoundsException);
    // 50 pixels to the right of the paragraph there is no character, and the answer is -1 and not
    // the nearest one.
    EXPECT_EQ(-1, xFirst->getIndexAtPoint(toAwt(Point(aFirstBounds.GetWidth() + 50, 1))));
    const auto xComponent = query<acc::XAccessibleComponent>(xAcc);
    EXPECT_EQ(orv::Reference<acc::XAccessible>(xSecond, orv::QUERY),
              xComponent->getAccessibleAtPoint(toAwt(middle(aSecondBounds))));

    // Character attributes come from the engine, and setting one changes that range only.
    EXPECT_TRUE(xFirst->setAttributes(
        2, 6,
        orv::Sequence<com::tav::quor::beans::PropertyValue>({com::tav::quor::beans::PropertyValue(
            u"CharWeight", -1, orv::Any(150.0f),
            com::tav::quor::beans::PropertyState_DIRECT_VALUE)})));
    // Reads one attribute at one character. The length is checked before the first value is used,
    // so a missing attribute fails the test instead of reading past the end.
    const auto weightAt = [&](sal_Int32 nIndex)
    {
        const auto aValues =
            xFirst->getCharacterAttributes(nIndex, orv::Sequence<rtl::OUString>({u"CharWeight"}));
        EXPECT_EQ(1, aValues.getLength());
        return aValues.getLength() ? valueOf<float>(aValues[0].Value) : 0.0f;
    };
    // The range 2 to 6 covers "over": position 3 lies inside and has the new weight, position 1
    // lies before it and keeps the normal one.
    EXPECT_FLOAT_EQ(150.0f, weightAt(3));
    EXPECT_FLOAT_EQ(100.0f, weightAt(1));
    // A name the text does not know is refused with false and not with an exception.
    EXPECT_FALSE(xFirst->setAttributes(
        0, 1,
        orv::Sequence<com::tav::quor::beans::PropertyValue>({com::tav::quor::beans::PropertyValue(
            u"NoSuchAttribute", -1, orv::Any(true),
            com::tav::quor::beans::PropertyState_DIRECT_VALUE)})));
    EXPECT_THROW(xFirst->getCharacterAttributes(8, {}),
                 com::tav::quor::lang::IndexOutOfBoundsException);
}

TEST_F(FormulaViewTest, CaretAndSelectionThroughTheParagraphs)
{
    type(u"a over b");
    key(KEY_RETURN);
    type(u"+ c");
    const orv::Reference<acc::XAccessibleContext> xContext =
        orv::Reference<acc::XAccessible>(mpEdit->CreateAccessible().get())->getAccessibleContext();
    const auto xFirst = paragraph(xContext, 0);
    const auto xSecond = paragraph(xContext, 1);
    rtl::Reference<EventLog> pFirstLog(new EventLog);
    rtl::Reference<EventLog> pSecondLog(new EventLog);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xFirst, orv::QUERY)
        ->addEventListener(pFirstLog.get());
    orv::Reference<acc::XAccessibleEventBroadcaster>(xSecond, orv::QUERY)
        ->addEventListener(pSecondLog.get());
    // Only the paragraph that holds the caret gives a position, here 3, the end of "+ c". The
    // other one answers -1.
    EXPECT_EQ(-1, xFirst->getCaretPosition());
    EXPECT_EQ(3, xSecond->getCaretPosition());

    // The caret moved by the interface reaches the window, and each paragraph hears of it.
    EXPECT_TRUE(xFirst->setCaretPosition(2));
    EXPECT_EQ(ESelection(0, 2), mpEdit->GetTextSelection());
    EXPECT_EQ(2, xFirst->getCaretPosition());
    EXPECT_EQ(-1, xSecond->getCaretPosition());
    const acc::AccessibleEventObject* pLeft =
        lastEvent(*pSecondLog, acc::AccessibleEventId::CARET_CHANGED);
    ASSERT_NE(nullptr, pLeft);
    EXPECT_EQ(3, valueOf<sal_Int32>(pLeft->OldValue));
    EXPECT_EQ(-1, valueOf<sal_Int32>(pLeft->NewValue));
    const acc::AccessibleEventObject* pEntered =
        lastEvent(*pFirstLog, acc::AccessibleEventId::CARET_CHANGED);
    ASSERT_NE(nullptr, pEntered);
    EXPECT_EQ(2, valueOf<sal_Int32>(pEntered->NewValue));
    EXPECT_THROW(xFirst->setCaretPosition(9), com::tav::quor::lang::IndexOutOfBoundsException);

    // A key in the window moves the caret the paragraph reports.
    pFirstLog->aEvents.clear();
    key(KEY_RIGHT);
    EXPECT_EQ(3, xFirst->getCaretPosition());
    ASSERT_EQ(std::vector<sal_Int16>{acc::AccessibleEventId::CARET_CHANGED}, eventIds(*pFirstLog));
    EXPECT_EQ(2, valueOf<sal_Int32>(pFirstLog->aEvents[0].OldValue));

    // Selections: set through the interface, seen in the window, and the other way round.
    pFirstLog->aEvents.clear();
    EXPECT_TRUE(xFirst->setSelection(2, 6));
    // The interface and the window count alike: positions 2 to 6 of the paragraph are the same in
    // the window's selection.
    EXPECT_EQ(ESelection(0, 2, 0, 6), mpEdit->GetTextSelection());
    EXPECT_EQ(rtl::OUString(u"over"), xFirst->getSelectedText());
    EXPECT_EQ(2, xFirst->getSelectionStart());
    EXPECT_EQ(6, xFirst->getSelectionEnd());
    EXPECT_EQ(-1, xSecond->getSelectionStart());
    EXPECT_NE(nullptr, lastEvent(*pFirstLog, acc::AccessibleEventId::TEXT_SELECTION_CHANGED));
    pSecondLog->aEvents.clear();
    // A selection across paragraphs is cut up: each paragraph gives its own part as its selected
    // text, and the second one hears of the change as well.
    mpEdit->SelectWholeText();
    EXPECT_EQ(rtl::OUString(u"a over b"), xFirst->getSelectedText());
    EXPECT_EQ(rtl::OUString(u"+ c"), xSecond->getSelectedText());
    EXPECT_NE(nullptr, lastEvent(*pSecondLog, acc::AccessibleEventId::TEXT_SELECTION_CHANGED));
    EXPECT_THROW(xFirst->setSelection(0, 9), com::tav::quor::lang::IndexOutOfBoundsException);
}

TEST_F(FormulaViewTest, EditingThroughTheInterfaceReachesTheDocument)
{
    enterFormula(u"a over b");
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    rtl::Reference<EventLog> pLog(new EventLog);
    // Two logs are kept apart: one on the window's object, which tells of paragraphs coming and
    // going, and one on the paragraph, which tells of its text.
    query<acc::XAccessibleEventBroadcaster>(xAcc)->addEventListener(pLog.get());
    const auto xFirst = paragraph(xContext, 0);
    rtl::Reference<EventLog> pParaLog(new EventLog);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xFirst, orv::QUERY)
        ->addEventListener(pParaLog.get());

    // Replacing 2 to 6 of "a over b" gives "a div b". It is reported as two events: first the
    // removal with "over" as the old value, then the insertion with "div" as the new one.
    EXPECT_TRUE(xFirst->replaceText(2, 6, u"div"));
    EXPECT_EQ(rtl::OUString(u"a div b"), mpEdit->GetText());
    const acc::AccessibleEventObject* pChange =
        lastEvent(*pParaLog, acc::AccessibleEventId::TEXT_CHANGED);
    ASSERT_NE(nullptr, pChange);
    const auto aNew = valueOf<acc::TextSegment>(pChange->NewValue);
    EXPECT_EQ(2, aNew.SegmentStart);
    EXPECT_EQ(rtl::OUString(u"div"), aNew.SegmentText);
    // The replaced word went first.
    ASSERT_FALSE(pParaLog->aEvents.empty());
    EXPECT_EQ(rtl::OUString(u"over"),
              valueOf<acc::TextSegment>(pParaLog->aEvents.front().OldValue).SegmentText);
    // Not yet in the document: the edit window's pause must pass first.
    EXPECT_EQ(rtl::OUString(u"a over b"), mpDoc->GetFormulaText());
    // An edit made through the interface takes the same way as a typed one and reaches the
    // document with the timer.
    Application::AdvanceTime(QmEditWindow::MODIFY_TIMEOUT);
    Application::Reschedule(true);
    EXPECT_EQ(rtl::OUString(u"a div b"), mpDoc->GetFormulaText());

    // "x + " in front gives "x + a div b", eleven characters. Removing the last two, 9 to 11,
    // leaves "x + a div", so 20 is far past the end for the insertion that must fail.
    EXPECT_TRUE(xFirst->insertText(u"x + ", 0));
    EXPECT_TRUE(xFirst->deleteText(xFirst->getCharacterCount() - 2, xFirst->getCharacterCount()));
    EXPECT_EQ(rtl::OUString(u"x + a div"), xFirst->getText());
    EXPECT_THROW(xFirst->insertText(u"y", 20), com::tav::quor::lang::IndexOutOfBoundsException);

    // A line feed makes a paragraph: the command window's object tells of its new child.
    pLog->aEvents.clear();
    EXPECT_TRUE(xFirst->insertText(u"\nnewline", xFirst->getCharacterCount()));
    ASSERT_EQ(2, xContext->getAccessibleChildCount());
    // The new child is carried in the event's new value and is the same object the parent then
    // gives out at index 1.
    const acc::AccessibleEventObject* pChild = lastEvent(*pLog, acc::AccessibleEventId::CHILD);
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(xContext->getAccessibleChild(1),
              valueOf<orv::Reference<acc::XAccessible>>(pChild->NewValue));
    EXPECT_EQ(rtl::OUString(u"newline"), paragraph(xContext, 1)->getText());
    EXPECT_EQ(xAcc, pChild->Source);
    Application::AdvanceTime(QmEditWindow::MODIFY_TIMEOUT);
    Application::Reschedule(true);
    EXPECT_EQ(rtl::OUString(u"x + a div\nnewline"), mpDoc->GetFormulaText());

    // Typing into the window is heard by the paragraph.
    pParaLog->aEvents.clear();
    // The empty selection at 0 puts the caret at the very start, so the typed "2" is reported at
    // position 0.
    mpEdit->SetTextSelection(ESelection(0, 0));
    type(u"2");
    pChange = lastEvent(*pParaLog, acc::AccessibleEventId::TEXT_CHANGED);
    ASSERT_NE(nullptr, pChange);
    EXPECT_EQ(rtl::OUString(u"2"), valueOf<acc::TextSegment>(pChange->NewValue).SegmentText);
    EXPECT_EQ(0, valueOf<acc::TextSegment>(pChange->NewValue).SegmentStart);

    // Removing the paragraph's line end takes the second child away.
    pLog->aEvents.clear();
    const auto xGone = paragraph(xContext, 1);
    // With the "2" in front, the first paragraph has ten characters. The selection from there to
    // the start of the next paragraph covers just the line end, and deleting it joins the two.
    mpEdit->SetTextSelection(ESelection(0, 10, 1, 0));
    mpEdit->DeleteText();
    EXPECT_EQ(1, xContext->getAccessibleChildCount());
    pChild = lastEvent(*pLog, acc::AccessibleEventId::CHILD);
    ASSERT_NE(nullptr, pChild);
    // A child that goes is named in the old value, so the new value is empty. A client that still
    // holds the paragraph gets an exception from it instead of another paragraph's text.
    EXPECT_FALSE(pChild->NewValue.hasValue());
    EXPECT_THROW(xGone->getText(), com::tav::quor::lang::DisposedException);
}

TEST_F(FormulaViewTest, ParagraphTextThroughTheClipboard)
{
    enterFormula(u"a + b");
    const orv::Reference<acc::XAccessibleContext> xContext =
        orv::Reference<acc::XAccessible>(mpEdit->CreateAccessible().get())->getAccessibleContext();
    const auto xFirst = paragraph(xContext, 0);
    // The caret is put at 1, away from the range to be copied, so that a copy which worked through
    // the window's selection without restoring it would be noticed.
    mpEdit->SetTextSelection(ESelection(0, 1));
    EXPECT_TRUE(xFirst->copyText(4, 5));
    // Copying keeps the user's selection.
    EXPECT_EQ(ESelection(0, 1), mpEdit->GetTextSelection());
    // The steps build on each other: "b" pasted at 0 gives "ba + b"; cutting 1 to 5 takes "a + "
    // and leaves "bb"; pasting that at 2 gives "bba + ".
    EXPECT_TRUE(xFirst->pasteText(0));
    EXPECT_EQ(rtl::OUString(u"ba + b"), xFirst->getText());
    EXPECT_TRUE(xFirst->cutText(1, 5));
    EXPECT_EQ(rtl::OUString(u"bb"), xFirst->getText());
    EXPECT_TRUE(xFirst->pasteText(2));
    EXPECT_EQ(rtl::OUString(u"bba + "), xFirst->getText());
}

TEST_F(FormulaViewTest, CommandWindowWithoutEditViewAndAfterItsEnd)
{
    // Requested before the window has an edit view: defunct for good, the window answers work.
    mpEdit->ReleaseEditView(nullptr);
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    mpEdit->EnsureEditView();
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    EXPECT_EQ(std::set<sal_Int16>{acc::AccessibleStateType::DEFUNC}, statesOf(xContext));
    EXPECT_THROW(xContext->getAccessibleChildCount(), com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(xContext->getAccessibleChild(0), com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(query<acc::XAccessibleComponent>(xAcc)->getAccessibleAtPoint(toAwt(Point(1, 1))),
                 com::tav::quor::orv::RuntimeException);
    // Size and role come from the window and not from its text, so they are still answered by this
    // object.
    EXPECT_EQ(mpEdit->GetSizePixel(),
              toRect(query<acc::XAccessibleComponent>(xAcc)->getBounds()).GetSize());
    EXPECT_EQ(acc::AccessibleRole::PANEL, xContext->getAccessibleRole());
}

TEST_F(FormulaViewTest, CommandWindowTextAfterTheWindowsEnd)
{
    type(u"a");
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    const auto xBroadcaster = query<acc::XAccessibleEventBroadcaster>(xAcc);
    rtl::Reference<EventLog> pLog(new EventLog);
    xBroadcaster->addEventListener(pLog.get());
    // The paragraph is fetched before the window closes and kept, to see what a client finds that
    // holds on to it too long.
    const auto xFirst = paragraph(xContext, 0);
    rtl::Reference<EventLog> pParaLog(new EventLog);
    orv::Reference<acc::XAccessibleEventBroadcaster>(xFirst, orv::QUERY)
        ->addEventListener(pParaLog.get());

    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    // The window has gone with the child window, so the fixture's pointer is cleared.
    mpEdit = nullptr;
    // Both the window's object and its paragraph tell their listeners of the end, each exactly
    // once. The window's object first reports the paragraph as a child that is leaving.
    EXPECT_EQ(1, pLog->nDisposing);
    EXPECT_EQ(1, pParaLog->nDisposing);
    const acc::AccessibleEventObject* pChild = lastEvent(*pLog, acc::AccessibleEventId::CHILD);
    ASSERT_NE(nullptr, pChild);
    EXPECT_EQ(orv::Reference<acc::XAccessible>(xFirst, orv::QUERY),
              valueOf<orv::Reference<acc::XAccessible>>(pChild->OldValue));
    EXPECT_EQ(std::set<sal_Int16>{acc::AccessibleStateType::DEFUNC}, statesOf(xContext));
    EXPECT_THROW(query<acc::XAccessibleComponent>(xAcc)->getBounds(),
                 com::tav::quor::orv::RuntimeException);
    EXPECT_THROW(xContext->getAccessibleChildCount(), com::tav::quor::orv::RuntimeException);
    // The two kinds of object differ: the paragraph throws the exception for a disposed object,
    // while the window's object throws the general runtime one.
    EXPECT_THROW(xFirst->getText(), com::tav::quor::lang::DisposedException);
    EXPECT_THROW(xFirst->insertText(u"b", 0), com::tav::quor::lang::DisposedException);
    EXPECT_EQ(
        -1,
        orv::Reference<acc::XAccessibleContext>(xFirst, orv::QUERY)->getAccessibleIndexInParent());
    // Listener calls on the defunct object do nothing.
    rtl::Reference<EventLog> pLate(new EventLog);
    xBroadcaster->addEventListener(pLate.get());
    xBroadcaster->removeEventListener(pLog.get());
    // The late listener was not taken in, so it is told nothing, not even of an end.
    EXPECT_EQ(0, pLate->nDisposing);
}

TEST(CommandWindowForwarders, SelectionItemStates)
{
    // The pool is made before the engines and so outlives each of them, as they work with its
    // items.
    EditEngineItemPool aPool;
    const QvxWeightItem aBold(WEIGHT_BOLD);
    const QvxWeightItem aLight(WEIGHT_LIGHT);
    struct Case
    {
        // One run is an item with its start and end in the first paragraph, the end not included.
        std::vector<std::tuple<const QvxWeightItem*, sal_uInt16, sal_uInt16>> aRuns;
        ESelection aSel;
        sal_uInt16 nState;
    } const aCases[] = {
        {{{&aBold, 0, 4}}, ESelection(0, 0, 0, 8), QFX_ITEM_DONTCARE}, // the first half only
        {{{&aBold, 0, 4}}, ESelection(0, 0, 0, 4), QFX_ITEM_SET},
        {{{&aBold, 0, 4}}, ESelection(0, 0, 0, 3), QFX_ITEM_SET},
        {{{&aBold, 0, 4}}, ESelection(0, 5, 0, 8), QFX_ITEM_DEFAULT},  // none in the range
        {{{&aBold, 0, 7}}, ESelection(0, 0, 0, 8), QFX_ITEM_DONTCARE}, // all but the last
        {{{&aBold, 0, 2}, {&aBold, 2, 4}}, ESelection(0, 0, 0, 4), QFX_ITEM_SET}, // adjacent
        {{{&aBold, 0, 2}, {&aLight, 2, 4}}, ESelection(0, 0, 0, 4), QFX_ITEM_DONTCARE},
        {{{&aBold, 2, 4}}, ESelection(0, 0, 0, 4), QFX_ITEM_DONTCARE}, // a gap before it
        {{{&aBold, 0, 8}}, ESelection(0, 0, 1, 4), QFX_ITEM_DONTCARE}, // not in paragraph 1
        {{}, ESelection(0, 0, 1, 4), QFX_ITEM_DEFAULT},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        // Each case gets an engine of its own, so attributes of one case can not reach into the
        // next.
        EditEngine aEngine(&aPool);
        aEngine.SetText(rtl::OUString(u"abcdefgh\nijklmnop"));
        for (const auto& [pItem, nStart, nEnd] : aCases[i].aRuns)
        {
            QfxItemSet aSet(aEngine.GetEmptyItemSet());
            aSet.Put(*pItem);
            aEngine.QuickSetAttribs(aSet, ESelection(0, nStart, 0, nEnd));
        }
        EXPECT_EQ(aCases[i].nState,
                  QmTextForwarder::GetSelectionItemState(aEngine, aCases[i].aSel, EE_CHAR_WEIGHT))
            << i;
    }
}

TEST_F(FormulaViewTest, CommandWindowForwardersAnswerWithoutTheWindow)
{
    type(u"ab");
    key(KEY_RETURN);
    // The object is held by a counted reference, since the edit source below refers to it and is
    // still asked after the window has gone.
    const rtl::Reference<QmEditAccessible> xAcc = mpEdit->CreateAccessible();
    QmEditSource aSource(mpEdit, *xAcc);
    // The forwarders belong to the edit source. The references stay valid after the window's end,
    // which is what the second half of the test depends on.
    QvxTextForwarder& rText = *aSource.GetTextForwarder();
    QvxEditViewForwarder& rEditView = *aSource.GetEditViewForwarder(false);
    EXPECT_TRUE(rText.IsValid());
    EXPECT_TRUE(aSource.GetViewForwarder()->IsValid());
    EXPECT_EQ(2, rText.GetParagraphCount());
    // "ab" and Return make two paragraphs, the second one empty. The text of both comes back with
    // a line feed between them.
    EXPECT_EQ(rtl::OUString(u"ab\n"), rText.GetText(ESelection(0, 0, 1, 0)));

    // Behind the text: one pixel wide, right of the last character, as high as the whole text.
    const Rectangle aLast = rText.GetCharBounds(0, 1);
    const Rectangle aBehind = rText.GetCharBounds(0, 2);
    EXPECT_EQ(1, aBehind.GetWidth());
    EXPECT_EQ(aLast.Right(), aBehind.Left());
    EXPECT_EQ(long(mpEdit->GetEditEngine()->GetTextHeight()), aBehind.GetHeight());
    // An empty paragraph has no last character to stand behind, so its box lies at the paragraph's
    // own origin, one pixel wide.
    const Rectangle aEmpty = rText.GetCharBounds(1, 0);
    EXPECT_EQ(Point(0, 0), aEmpty.TopLeft());
    EXPECT_EQ(1, aEmpty.GetWidth());

    // Paragraphs have no outline levels here: only -1, which stands for none, is accepted and
    // reported.
    EXPECT_FALSE(rText.SetDepth(0, 0));
    EXPECT_TRUE(rText.SetDepth(0, -1));
    EXPECT_EQ(-1, rText.GetDepth(0));
    // Paragraph 2 does not exist, so nothing is added and the text stays the same. The empty
    // paragraph 1 takes the "c", and the answer is 1.
    EXPECT_EQ(0, rText.AppendTextPortion(2, u"x", *rText.GetEmptyItemSet()));
    EXPECT_EQ(rtl::OUString(u"ab\n"), mpEdit->GetText());
    EXPECT_EQ(1, rText.AppendTextPortion(1, u"c", *rText.GetEmptyItemSet()));
    ESelection aSel;
    EXPECT_TRUE(rEditView.GetSelection(aSel));
    const std::unique_ptr<QvxEditSource> pClone = aSource.Clone();
    ASSERT_TRUE(pClone);
    // The clone brings its own forwarder but works on the same window's text, so it sees the "c"
    // that was added through the first one.
    EXPECT_NE(&rText, pClone->GetTextForwarder());
    EXPECT_EQ(rtl::OUString(u"ab\nc"), pClone->GetTextForwarder()->GetText(ESelection(0, 0, 1, 1)));

    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    mpEdit = nullptr;
    // From here on the window is gone and the forwarders are still called, as an accessible client
    // might do. Each has to notice that and answer with a neutral value: no paragraphs, disabled
    // items, empty rectangles, false for actions and no item set.
    EXPECT_FALSE(rText.IsValid());
    EXPECT_FALSE(aSource.GetViewForwarder()->IsValid());
    EXPECT_FALSE(rEditView.IsValid());
    EXPECT_EQ(0, rText.GetParagraphCount());
    EXPECT_EQ(255, rText.GetLanguage(0, 0));
    EXPECT_EQ(-1, rText.GetDepth(0));
    EXPECT_EQ(QFX_ITEM_DISABLED, rText.GetItemState(0, EE_CHAR_WEIGHT));
    EXPECT_EQ(QFX_ITEM_DISABLED, rText.GetItemState(ESelection(0, 0, 0, 1), EE_CHAR_WEIGHT));
    EXPECT_FALSE(rText.Delete(ESelection(0, 0, 0, 1)));
    EXPECT_FALSE(rEditView.GetSelection(aSel));
    EXPECT_FALSE(rEditView.Copy());
    EXPECT_EQ(Rectangle(), aSource.GetViewForwarder()->GetVisArea());
    EXPECT_EQ(Rectangle(0, 0, 0, 0), rEditView.GetVisArea());
    EXPECT_EQ(Point(0, 0), rEditView.LogicToPixel(Point(10, 10), MapMode(MAP_PIXEL)));
    EXPECT_EQ(0u, rText.GetAttribs(ESelection(0, 0, 0, 1)).Count());
    EXPECT_FALSE(rText.GetEmptyItemSet());
}

// ---- the clipboard ---------------------------------------------------------------------------

namespace
{
// Records the states the bindings report for one slot.
struct StateProbe : QfxControllerItem
{
    StateProbe(sal_uInt16 nId, QfxBindings& rBindings) : QfxControllerItem(nId, rBindings) {}
    void StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem*) override
    {
        // The states are collected in the order the bindings report them, so the last element is
        // the one now in force.
        maStates.push_back(eState);
    }
    std::vector<QfxItemState> maStates;
};

// Offers the formats it is given, with no data: enough for the paste rule.
class FormatsOnly : public TransferableHelper
{
public:
    explicit FormatsOnly(std::vector<sal_uInt32> aFormats) : maFormats(std::move(aFormats)) {}

protected:
    void AddSupportedFormats() override
    {
        for (sal_uInt32 n : maFormats)
            AddFormat(n);
    }
    // Offers formats but never delivers, so a test using this class sees decisions made from the
    // list of formats alone.
    bool GetData(sal_uInt32) override { return false; }

private:
    std::vector<sal_uInt32> maFormats;
};

rtl::OUString clipboardText()
{
    // Reads the plain text format from the system clipboard. The success flag is not looked at, as
    // the callers compare the text.
    rtl::OUString aText;
    TransferableDataHelper::CreateFromSystemClipboard(nullptr).GetString(1, aText);
    return aText;
}

class FormulaClipboardTest : public FormulaViewTest
{
protected:
    // The clipboard is shared by the whole process. It is emptied before the view is made, so that
    // no earlier test decides the first paste state, and once more after the view has gone.
    void SetUp() override
    {
        guikit::SystemClipboard::get()->setContents({}, {});
        FormulaViewTest::SetUp();
    }
    void TearDown() override
    {
        FormulaViewTest::TearDown();
        guikit::SystemClipboard::get()->setContents({}, {});
    }
    QfxItemState pasteState()
    {
        const QfxPoolItem* pState = nullptr;
        return disp().QueryState(5712, pState);
    }
};
} // namespace

TEST_F(FormulaClipboardTest, CutCopyAndPasteMoveTextThroughTheClipboard)
{
    enterFormula(u"a + b");
    mpEdit->SetTextSelection(ESelection(0, 0, 0, 1));
    disp().Execute(rtl::OUString(u".orv:Copy"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(clipboardText(), u"a");
    EXPECT_EQ(mpEdit->GetText(), u"a + b");

    mpEdit->SetTextSelection(ESelection(0, 4, 0, 5));
    // Cut copies and deletes the selected "b", the last of the five characters, and leaves the
    // blank before it.
    disp().Execute(5710, QFX_CALLMODE_SYNCHRON); // Cut
    EXPECT_EQ(clipboardText(), u"b");
    EXPECT_EQ(mpEdit->GetText(), u"a + ");

    mpEdit->SetTextSelection(ESelection(0, 0, 0, 0));
    // Pasting with an empty selection at 0 inserts and replaces nothing.
    disp().Execute(rtl::OUString(u".orv:Paste"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpEdit->GetText(), u"ba + ");

    // Without a selection Cut and Copy leave the clipboard alone.
    disp().Execute(5711, QFX_CALLMODE_SYNCHRON);
    disp().Execute(5710, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(clipboardText(), u"b");
    EXPECT_EQ(mpEdit->GetText(), u"ba + ");
}

// Copy with the whole text selected copies the formula object; pasting it without plain text
// on the clipboard goes through PasteObject, here and into another document's view.
TEST_F(FormulaClipboardTest, TheWholeFormulaIsCopiedAsAnObjectAndPastedElsewhere)
{
    enterFormula(u"sqrt{x} over 2");
    disp().Execute(5720, QFX_CALLMODE_SYNCHRON); // Select
    disp().Execute(rtl::OUString(u".orv:Copy"), QFX_CALLMODE_SYNCHRON);
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(mpEdit);
    // With the whole text selected, the clipboard gets only the description of the object, 83, and
    // its contents, 85. Plain text, format 1, is not offered, so the paste below has to take the
    // object's way.
    EXPECT_EQ(aData.GetFormats(), (std::vector<sal_uInt32>{83, 85}));
    TransferableObjectDescriptor aDesc;
    EXPECT_TRUE(aData.GetTransferableObjectDescriptor(83, aDesc));
    EXPECT_FALSE(aDesc.maClassName.isEmpty());

    // What was copied stays as it was when the formula changes afterwards.
    mpEdit->SetText(rtl::OUString(u"y = "));
    mpEdit->SetTextSelection(ESelection(0, 4, 0, 4));
    EXPECT_EQ(QFX_ITEM_DEFAULT, pasteState());
    disp().Execute(rtl::OUString(u".orv:Paste"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpEdit->GetText(), u"y = sqrt{x} over 2");
    // The pasted object reaches the document together with the window, without waiting for the
    // timer.
    EXPECT_EQ(mpDoc->GetFormulaText(), u"y = sqrt{x} over 2");

    // A second document without a command window (where Paste is disabled) appends the
    // formula PasteObject takes.
    QmModule& rMod = QmModule::Start();
    QmDocShell aOther(rMod.SymbolSets(), QmDocShell::CreateMode::Standard,
                      rMod.Configuration().StandardFormat());
    aOther.InitNew();
    aOther.SetFormulaText(rtl::OUString(u"z + "));
    {
        // The block makes the frame end before the document it shows. The view is deleted by hand
        // inside it, before the frame goes.
        QfxViewFrame aFrame(&aOther);
        QmViewShell* pView = CreateFormulaView(&aFrame);
        aFrame.GetDispatcher()->Flush();
        Application::Reschedule(true);
        // The view opens its command window when it is activated; this frame's was closed.
        aFrame.SetChildWindow(QM_SID_CMDBOXWINDOW, false);
        ASSERT_EQ(pView->GetEditWindow(), nullptr);
        aFrame.GetDispatcher()->Execute(rtl::OUString(u".orv:PasteObject"), QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(aOther.GetFormulaText(), u"z + sqrt{x} over 2");
        EXPECT_TRUE(aOther.IsModified());
        delete pView;
    }
}

TEST_F(FormulaClipboardTest, PasteStateFollowsTheClipboard)
{
    // The probe is tied to the frame's bindings. As a local object it goes at the end of the test,
    // before TearDown removes the frame.
    StateProbe aProbe(5712, mpFrame->GetBindings());
    // Nothing on the clipboard: the first query attaches the listener and finds nothing.
    EXPECT_EQ(QFX_ITEM_DISABLED, pasteState());
    EXPECT_FALSE(mpView->IsPasteAvailable());

    struct Case
    {
        std::vector<sal_uInt32> aFormats;
        bool bPasteable;
    };
    // Paste needs plain text, format 1, or format 87, each of which is enough alone, or the pair
    // 83 and 85. One half of that pair does not count: a description without contents can not be
    // pasted, nor contents without their description.
    const Case aCases[] = {
        {{1}, true},  {{83}, false},   {{83, 85}, true}, {{85}, false},
        {{87}, true}, {{2, 3}, false}, {{11, 1}, true},
    };
    for (const Case& c : aCases)
    {
        rtl::Reference<FormatsOnly> xObj(new FormatsOnly(c.aFormats));
        // The probe is emptied before the clipboard changes, so a state found later must have been
        // reported because of that change.
        aProbe.maStates.clear();
        xObj->CopyToClipboard(nullptr);
        EXPECT_EQ(mpView->IsPasteAvailable(), c.bPasteable) << c.aFormats.size();
        // Paste was invalidated: the bindings report its new state.
        mpFrame->GetBindings().Update();
        ASSERT_FALSE(aProbe.maStates.empty()) << c.aFormats.size();
        EXPECT_EQ(aProbe.maStates.back() != QFX_ITEM_DISABLED, c.bPasteable);
    }

    // An event without a transferable: nothing to paste.
    guikit::SystemClipboard::get()->setContents({}, {});
    EXPECT_FALSE(mpView->IsPasteAvailable());

    // Listening twice makes no second listener; after the view is gone, changes reach nobody.
    mpView->SetClipboardListening(true);
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"x"), mpEdit->GetClipboard());
    EXPECT_TRUE(mpView->IsPasteAvailable());
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    // The view goes while the clipboard lives on. If it were still listed there, the next change
    // would call an object that has ended.
    delete mpView;
    mpView = nullptr;
    EXPECT_NO_THROW(guikit::TextDataObject::CopyStringTo(rtl::OUString(u"y"),
                                                         guikit::SystemClipboard::get().get()));
}

TEST_F(FormulaClipboardTest, BrokenObjectsOnTheClipboardChangeNothing)
{
    enterFormula(u"a");
    class Broken : public FormatsOnly
    {
    public:
        // Offers both halves of the object, so the paste is allowed and fails only on reading the
        // bytes. The description itself is not delivered.
        explicit Broken(std::vector<sal_Int8> aBytes) : FormatsOnly({83, 85}), maBytes(aBytes) {}

    protected:
        bool GetData(sal_uInt32 nFormat) override { return nFormat == 85 && SetBytes(maBytes); }

    private:
        std::vector<sal_Int8> maBytes;
    };
    // Three ways to fail: no bytes at all, the first bytes of a ZIP package with nothing behind
    // them, and XML where a package is expected.
    const std::vector<std::vector<sal_Int8>> aPayloads = {
        {}, {'P', 'K', 3, 4, 0, 0}, {'<', 'm', 'a', 't', 'h', '/', '>'}, // MathML, not a package
    };
    for (const auto& rBytes : aPayloads)
    {
        rtl::Reference<Broken> xObj(new Broken(rBytes));
        xObj->CopyToClipboard(nullptr);
        disp().Execute(rtl::OUString(u".orv:PasteObject"), QFX_CALLMODE_SYNCHRON);
        // Window and document are both checked, as a half-done paste could have changed just one
        // of them.
        EXPECT_EQ(mpEdit->GetText(), u"a");
        EXPECT_EQ(mpDoc->GetFormulaText(), u"a");
    }
}

namespace
{
// A window's top left in the frame window's pixels.
Point inFrame(Window& rWin, Window& rFrame)
{
    return rWin.GetWindowExtentsRelative(&rFrame).TopLeft();
}
} // namespace

TEST_F(FormulaViewTest, SelectionWindowInsertsTheClickedBuildingBlock)
{
    // Whether a selection window has been shown before is remembered for the whole process.
    // Resetting it makes the first-show position testable whatever tests ran earlier.
    QmToolBoxWindow::ResetFirstShowForTest();
    // The command works as a switch: it opens the window here and closes it at the end of the
    // test, and the slot's state says which of the two holds.
    disp().Execute(QM_SID_TOOLBOX, QFX_CALLMODE_SYNCHRON);
    auto* pWrapper = dynamic_cast<QmToolBoxWrapper*>(mpFrame->GetChildWindow(QM_SID_TOOLBOXWINDOW));
    ASSERT_NE(nullptr, pWrapper);
    QmToolBoxWindow& rSel = pWrapper->GetToolBoxWindow();
    ASSERT_TRUE(rSel.IsVisible());
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(QFX_ITEM_SET, disp().QueryState(QM_SID_TOOLBOX, pState));
    EXPECT_TRUE(dynamic_cast<const QfxBoolItem&>(*pState).GetValue());

    // The first selection window of the process opens at the formula window's right edge.
    Window& rTop = mpFrame->GetWindow();
    const Point aSel = inFrame(rSel, rTop);
    const Point aGraphic = inFrame(graphic(), rTop);
    // The right edges are compared as left edge plus width, because the two windows differ in
    // width.
    EXPECT_EQ(aGraphic.X() + graphic().GetOutputSizePixel().Width(),
              aSel.X() + rSel.GetOutputSizePixel().Width());
    EXPECT_EQ(aGraphic.Y(), aSel.Y());

    // The first category is current; every category has its building blocks.
    EXPECT_EQ(21101, rSel.GetCurrentCategory());
    EXPECT_TRUE(rSel.GetCategoryBox().IsItemChecked(21101));
    // In every round the visible flag has to agree with being the current box, so exactly the
    // current category's box is shown.
    for (size_t i = 0; i < QmToolBoxWindow::CATEGORY_COUNT; ++i)
    {
        EXPECT_GE(rSel.GetSymbolBox(i).GetItemCount(), 10) << i;
        EXPECT_EQ(QmToolBoxWindow::CategoryLines(i), rSel.GetSymbolBox(i).GetLineCount()) << i;
        EXPECT_EQ(&rSel.GetSymbolBox(i) == &rSel.GetCurrentBox(), rSel.GetSymbolBox(i).IsVisible());
    }

    // Clicks an item as a user would, through the frame window, at the item's middle turned into
    // the frame's pixels. The assertion leaves only this helper when it fails; the test itself
    // goes on.
    auto clickItem = [&](ToolBox& rBox, sal_uInt16 nId)
    {
        const Rectangle aItem = rBox.GetItemRect(nId);
        ASSERT_FALSE(aItem.IsEmpty()) << nId;
        rTop.SimulateClick(inFrame(rBox, rTop) + aItem.Center());
    };

    // A category with a three-line box: the window fits that box.
    clickItem(rSel.GetCategoryBox(), 21105);
    EXPECT_EQ(21105, rSel.GetCurrentCategory());
    EXPECT_FALSE(rSel.GetCategoryBox().IsItemChecked(21101));
    EXPECT_TRUE(rSel.GetCategoryBox().IsItemChecked(21105));
    ToolBox& rOperators = rSel.GetCurrentBox();
    // The category ids run on from 21101, so 21105 is the fifth box, with index 4.
    EXPECT_EQ(&rSel.GetSymbolBox(4), &rOperators);
    EXPECT_EQ(rOperators.CalcWindowSizePixel(3), rOperators.GetSizePixel());
    const Size aSize = rSel.GetOutputSizePixel();
    // The window ends three pixels below the box, so its height follows the number of lines of the
    // category chosen.
    EXPECT_EQ(rOperators.GetPosPixel().Y() + rOperators.GetSizePixel().Height() + 3,
              aSize.Height());
    // Selecting it again changes nothing.
    clickItem(rSel.GetCategoryBox(), 21105);
    EXPECT_EQ(aSize, rSel.GetOutputSizePixel());
    EXPECT_TRUE(rSel.GetCategoryBox().IsItemChecked(21105));

    // Building blocks go in at the command window's selection, their first mark selected.
    mpEdit->GrabFocus();
    enterFormula(u"x = ");
    // Four characters of "x = " and nine of "sum from{" come before the first mark, which is
    // therefore selected at 13 to 16.
    clickItem(rOperators, 22513); // "sum from{<?>} <?> "
    EXPECT_EQ(rtl::OUString(u"x = sum from{<?>} <?> "), mpEdit->GetText());
    EXPECT_EQ(ESelection(0, 13, 0, 16), mpEdit->GetTextSelection());
    clickItem(rSel.GetCategoryBox(), 21102);
    // The selected mark is replaced as a whole, and the new block's own first mark starts at the
    // same place, so the selection reads 13 to 16 again.
    clickItem(rSel.GetCurrentBox(), 22204); // "<?> <= <?> " fills the selected mark
    EXPECT_EQ(rtl::OUString(u"x = sum from{<?> <= <?> } <?> "), mpEdit->GetText());
    EXPECT_EQ(ESelection(0, 13, 0, 16), mpEdit->GetTextSelection());
    clickItem(rSel.GetCategoryBox(), 21117);
    // "infinity " is nine characters long, so from position 13 the caret comes to stand at 22.
    clickItem(rSel.GetCurrentBox(), 22901); // "infinity ": no mark, the caret goes after it
    EXPECT_EQ(rtl::OUString(u"x = sum from{infinity  <= <?> } <?> "), mpEdit->GetText());
    EXPECT_EQ(ESelection(0, 22, 0, 22), mpEdit->GetTextSelection());
    EXPECT_EQ(rtl::OUString(u"infinity"), rSel.GetCurrentBox().GetItemText(22901));
    // The item's label is made for reading and can differ from the text inserted: here it shows
    // letters where the command has marks.
    EXPECT_EQ(rtl::OUString(u"a <= b"), rSel.GetSymbolBox(1).GetItemText(22204));

    const fs::path aPng = getenv("QM_SELECTION_PNG") ? fs::path(getenv("QM_SELECTION_PNG"))
                                                     : maConfigDir / "selection.png";
    ASSERT_TRUE(RenderWindowToPNG(rSel, rtl::OUString::fromUtf8(aPng.string())));
    EXPECT_GT(fs::file_size(aPng), 500u);
    // The building blocks' labels are drawn in the current box.
    Bitmap aBmp = RenderWindow(rSel);
    const Rectangle aBox(inFrame(rSel.GetCurrentBox(), rSel), rSel.GetCurrentBox().GetSizePixel());
    // One pixel is taken off all round, so the box's border does not count as ink. The background
    // is read from the lower right corner of what is left.
    const Rectangle aInBox(aBox.Left() + 1, aBox.Top() + 1, aBox.Right() - 1, aBox.Bottom() - 1);
    EXPECT_FALSE(inkExtent(aBmp, aInBox, at(aBmp, aInBox.Right(), aInBox.Bottom())).IsEmpty());

    // Closing it through its title bar switches the view's "ToolBox" state off.
    EXPECT_TRUE(rSel.Close());
    EXPECT_EQ(nullptr, mpFrame->GetChildWindow(QM_SID_TOOLBOXWINDOW));
    ASSERT_EQ(QFX_ITEM_SET, disp().QueryState(QM_SID_TOOLBOX, pState));
    EXPECT_FALSE(dynamic_cast<const QfxBoolItem&>(*pState).GetValue());

    // A later selection window keeps the position the framework gives it.
    disp().Execute(QM_SID_TOOLBOX, QFX_CALLMODE_SYNCHRON);
    pWrapper = dynamic_cast<QmToolBoxWrapper*>(mpFrame->GetChildWindow(QM_SID_TOOLBOXWINDOW));
    ASSERT_NE(nullptr, pWrapper);
    // Only the first window of the process is moved to the formula's edge. The later one also
    // starts with the first category again and does not remember the last choice.
    EXPECT_EQ(Point(0, 0), pWrapper->GetToolBoxWindow().GetPosPixel());
    EXPECT_EQ(21101, pWrapper->GetToolBoxWindow().GetCurrentCategory());
    disp().Execute(QM_SID_TOOLBOX, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(nullptr, mpFrame->GetChildWindow(QM_SID_TOOLBOXWINDOW));
}

TEST_F(FormulaViewTest, SelectionWindowWithoutAFormulaViewDoesNothing)
{
    // A frame of the same document that shows no formula view.
    QfxViewFrame aOther(mpDoc.get());
    aOther.GetWindow().SetSizePixel(Size(400, 300));
    // The wrapper is made directly and not through the frame, so that the window exists beside a
    // frame without a formula view.
    QmToolBoxWrapper aWrapper(&aOther.GetWindow(), QM_SID_TOOLBOXWINDOW, &aOther.GetBindings(),
                              nullptr);
    QmToolBoxWindow& rSel = aWrapper.GetToolBoxWindow();
    EXPECT_EQ(nullptr, rSel.FindFormulaView());
    rSel.Show();
    enterFormula(u"a");
    // The click counts as handled although there is no view to take the text. The other frame's
    // command window shows the same document and must still read "a".
    EXPECT_TRUE(rSel.GetCurrentBox().TriggerItem(22106));
    EXPECT_EQ(rtl::OUString(u"a"), mpEdit->GetText());
    EXPECT_TRUE(rSel.Close());
}

TEST_F(FormulaViewTest, ContextMenusOfTheCommandAndFormulaWindows)
{
    Window& rTop = mpFrame->GetWindow();
    // The command window's menu: one sub menu per category; a choice inserts its text.
    enterFormula(u"y = ");
    PopupMenu::ResetScript();
    std::vector<sal_uInt16> aTop;
    // The script stands in for the user: it gets the menu when it opens and returns the id of the
    // chosen item, or 0 for none. Collecting the ids there shows the menu exactly as it was
    // offered.
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aTop.push_back(rMenu.GetItemId(i));
            return sal_uInt16(22302); // Set Operations: "<?> notin <?> "
        });
    const Point aInEdit = inFrame(*mpEdit, rTop) + Point(10, 10);
    rTop.DispatchCommand(CommandEvent(aInEdit, COMMAND_CONTEXTMENU, true));
    // The ids are those of the selection window's categories, in the same order, so both ways
    // offer the same building blocks.
    EXPECT_EQ(
        (std::vector<sal_uInt16>{21101, 21102, 21103, 21104, 21105, 21106, 21107, 21108, 21117}),
        aTop);
    EXPECT_EQ(rtl::OUString(u"y = <?> notin <?> "), mpEdit->GetText());
    // The block goes in behind "y = ", and its first mark at 4 to 7 is selected, just as with the
    // selection window.
    EXPECT_EQ(ESelection(0, 4, 0, 7), mpEdit->GetTextSelection());
    PopupMenu::ResetScript();
    PopupMenu::PushScriptedChoice(0); // closed without a choice
    // A menu closed without a choice must leave the text alone, mark and all.
    rTop.DispatchCommand(CommandEvent(aInEdit, COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(rtl::OUString(u"y = <?> notin <?> "), mpEdit->GetText());

    // The formula window's menu runs the view's commands through the dispatcher.
    const Point aInGraphic = inFrame(graphic(), rTop) + Point(20, 20);
    PopupMenu::PushScriptedChoice(30265); // 200 %
    rTop.DispatchCommand(CommandEvent(aInGraphic, COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(200, graphic().ZoomPercent());
    PopupMenu::PushScriptedChoice(30267); // zoom out
    rTop.DispatchCommand(CommandEvent(aInGraphic, COMMAND_CONTEXTMENU, true));
    // Zooming out from 200 leads to 175, one step of 25.
    EXPECT_EQ(175, graphic().ZoomPercent());
    PopupMenu::PushScriptedChoice(30268); // update: the command text becomes the formula
    rTop.DispatchCommand(CommandEvent(aInGraphic, COMMAND_CONTEXTMENU, true));
    // The block was inserted through the menu and no time has passed since, so the document has
    // the text only because of the update command.
    EXPECT_EQ(rtl::OUString(u"y = <?> notin <?> "), mpDoc->GetFormulaText());
    EXPECT_FALSE(PopupMenu::IsInExecute_());
    PopupMenu::ResetScript();

    // Items the view would not act on are greyed: 100 % at 100 %, Update with nothing new.
    graphic().SetZoomPercent(100);
    // The enabled flags are collected while the menu is open and checked after it has closed. An
    // id that was not in the menu would read as false.
    std::map<sal_uInt16, bool> aEnabled;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aEnabled[rMenu.GetItemId(i)] = rMenu.IsItemEnabled(rMenu.GetItemId(i));
            return sal_uInt16(0);
        });
    rTop.DispatchCommand(CommandEvent(aInGraphic, COMMAND_CONTEXTMENU, true));
    EXPECT_FALSE(aEnabled[30264]);
    EXPECT_FALSE(aEnabled[30268]);
    EXPECT_TRUE(aEnabled[30265]);
    EXPECT_TRUE(aEnabled[30261]);
    PopupMenu::ResetScript();
}

// Tools > Symbols... opens the symbol catalogue over the module's symbol sets; Tools > Insert
// Command offers the building blocks and inserts the one chosen.
TEST_F(FormulaViewTest, SymbolsAndInsertCommandOfTheToolsMenu)
{
    // Filled while the dialog is up and checked afterwards, as its list box is gone by then.
    std::vector<rtl::OUString> aSets;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<QmSymbolDialog&>(rDialog);
            for (sal_uInt16 i = 0; i < r.GetSetBox().GetEntryCount(); ++i)
                aSets.push_back(r.GetSetBox().GetEntry(i));
            r.EndDialog(RET_CANCEL);
        });
    disp().Execute(rtl::OUString(u"SymbolCatalogue"), QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_NE(aSets.end(), std::find(aSets.begin(), aSets.end(), rtl::OUString(u"Greek")));
    DialogScript::Reset();

    enterFormula(u"y = ");
    PopupMenu::ResetScript();
    // The menu command takes the scripted answer in the same way as the context menu does, and the
    // chosen block goes in at the caret.
    PopupMenu::PushScriptedChoice(22302); // Set Operations: "<?> notin <?> "
    disp().Execute(rtl::OUString(u"InsertCommand"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rtl::OUString(u"y = <?> notin <?> "), mpEdit->GetText());
    PopupMenu::PushScriptedChoice(0); // closed without a choice
    disp().Execute(rtl::OUString(u"InsertCommand"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rtl::OUString(u"y = <?> notin <?> "), mpEdit->GetText());
    PopupMenu::ResetScript();
}

TEST_F(FormulaViewTest, ZoomWithoutArgumentsAsksTheZoomDialog)
{
    enterFormula(u"a + b");
    graphic().SetZoomPercent(130);
    // Lays down what the user does, then runs the zoom command without an argument, which is what
    // brings up the dialog. The check for waiting entries makes sure that the dialog really came.
    auto runZoom = [&](std::function<void(Dialog&)> aAction)
    {
        DialogScript::Push(std::move(aAction));
        disp().Execute(QM_SID_ATTR_ZOOM, QFX_CALLMODE_SYNCHRON);
        EXPECT_FALSE(DialogScript::HasPending());
    };
    // Four pixels in from a control's corner is enough to hit a button; the click goes through the
    // dialog window, so the position is counted from there.
    auto click = [](Dialog& rDlg, sal_uInt16 nId)
    {
        Window* pWin = rDlg.FindChildById(nId);
        ASSERT_NE(nullptr, pWin);
        rDlg.SimulateClick(pWin->GetPosPixel() + Point(4, 4));
    };
    runZoom(
        [&](Dialog& rDlg)
        {
            // It starts at the view's zoom, limited to the window's range.
            auto* pField = rDlg.GetControl<MetricField>(QvxZoomDialog::FLD_VARIABLE);
            ASSERT_NE(nullptr, pField);
            EXPECT_EQ(130, pField->GetValue());
            EXPECT_EQ(25, pField->GetMin());
            EXPECT_EQ(800, pField->GetMax());
            click(rDlg, QvxZoomDialog::BTN_200);
            click(rDlg, QvxZoomDialog::BTN_OK);
        });
    EXPECT_EQ(200, graphic().ZoomPercent());
    runZoom(
        [&](Dialog& rDlg)
        {
            // A choice is made before cancelling, to show that the dialog's buttons do not act on
            // the view by themselves.
            click(rDlg, QvxZoomDialog::BTN_50);
            click(rDlg, QvxZoomDialog::BTN_CANCEL);
        });
    EXPECT_EQ(200, graphic().ZoomPercent()); // cancelled: unchanged
    runZoom(
        [&](Dialog& rDlg)
        {
            click(rDlg, QvxZoomDialog::BTN_OPTIMAL);
            click(rDlg, QvxZoomDialog::BTN_OK);
        });
    // As with the command, fitting once more must not change the value. It must also differ from
    // 200, or a dialog without effect would pass.
    const long nOptimal = graphic().ZoomPercent();
    graphic().FitZoomToWindow();
    EXPECT_EQ(nOptimal, graphic().ZoomPercent());
    EXPECT_NE(200, nOptimal);
}

TEST_F(FormulaViewTest, FrameworkPlacesTheGraphicWindowAndAsksItsArea)
{
    // The calls go through the base class, the way the framework makes them.
    QfxViewShell& rBase = *mpView;
    // The command window docks along the bottom with its own height, at most half the place;
    // the formula takes the rest.
    ::Window* pCmdBox = mpFrame->GetChildWindow(QM_SID_CMDBOXWINDOW)->GetWindow();
    pCmdBox->SetSizePixel(Size(600, 80));
    // Of 200 pixels the command window keeps its 80, which leaves 120 for the formula, and it
    // starts at 7 + 120 = 127. With only 100 pixels in all, 80 would be more than half, so both
    // get 50.
    rBase.ResizeWithoutZoom(Point(4, 7), Size(300, 200));
    EXPECT_EQ(Point(4, 7), graphic().GetPosPixel());
    EXPECT_EQ(Size(300, 120), graphic().GetSizePixel());
    EXPECT_EQ(Point(4, 127), pCmdBox->GetPosPixel());
    EXPECT_EQ(Size(300, 80), pCmdBox->GetSizePixel());
    rBase.ResizeWithoutZoom(Point(0, 0), Size(300, 100));
    EXPECT_EQ(Size(300, 50), graphic().GetSizePixel());
    EXPECT_EQ(Size(300, 50), pCmdBox->GetSizePixel());

    // Without the command window, without zoom: the window takes the place as given.
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    rBase.ResizeWithoutZoom(Point(4, 7), Size(300, 200));
    EXPECT_EQ(Point(4, 7), graphic().GetPosPixel());
    EXPECT_EQ(Size(300, 200), graphic().GetSizePixel());

    // The object area keeps its position and takes the window's size.
    Rectangle aArea(Point(11, 13), Size(1, 1));
    // The rectangle is passed by reference: its corner at (11, 13) is the caller's and stays, only
    // the size is written over.
    rBase.QueryObjAreaPixel(aArea);
    EXPECT_EQ(Point(11, 13), aArea.TopLeft());
    EXPECT_EQ(Size(300, 200), aArea.GetSize());

    // With zoom: the frame's zoom is the framework's; the window takes the place.
    graphic().SetZoomPercent(150);
    const Size aLogic = graphic().PixelToLogic(Size(400, 100), MapMode(MAP_100TH_MM));
    // The visible area is half as wide and twice as high as the window would show. Fitting it
    // would give another zoom, so the 150 afterwards proves that none was worked out.
    mpDoc->SetVisArea(Rectangle(Point(0, 0), Size(aLogic.Width() / 2, aLogic.Height() * 2)));
    rBase.ResizeWithZoom(Point(0, 0), Size(400, 100));
    EXPECT_EQ(Size(400, 100), graphic().GetSizePixel());
    EXPECT_EQ(150, graphic().ZoomPercent());
    // An empty visible area gives nothing to work out a scale from, and the window still has to
    // take its place.
    mpDoc->SetVisArea(Rectangle());
    rBase.ResizeWithZoom(Point(0, 0), Size(500, 120));
    EXPECT_EQ(Size(500, 120), graphic().GetSizePixel());
}

namespace
{
class TextOffer : public TransferableHelper
{
public:
    explicit TextOffer(const char16_t* pText) : maText(pText) {}

protected:
    void AddSupportedFormats() override { AddFormat(1); }
    // Delivers the text for plain text only, so a window that took the drop would really have
    // something to insert.
    bool GetData(sal_uInt32 nFormat) override { return nFormat == 1 && SetString(maText); }

private:
    rtl::OUString maText;
};
} // namespace

TEST_F(FormulaViewTest, CommandWindowRefusesDrops)
{
    enterFormula(u"a+b");
    // The window is a registered drop target. The refusals below are therefore its own answer and
    // not the lack of a target.
    ASSERT_EQ(static_cast<DropTargetHelper*>(mpEdit), DropTargetHelper::FindDropTarget(mpEdit));

    rtl::Reference<TextOffer> xText(new TextOffer(u"sqrt{x}"));
    // Copy, move and link are tried alone and then as the mask 7. Each is refused on asking, on
    // dropping, and on the way through the window.
    for (sal_Int8 nAction : {DND_ACTION_COPY, DND_ACTION_MOVE, DND_ACTION_LINK, sal_Int8(7)})
    {
        AcceptDropEvent aAccept;
        aAccept.mnAction = nAction;
        EXPECT_EQ(DND_ACTION_NONE, mpEdit->AcceptDrop(aAccept));
        ExecuteDropEvent aDrop;
        aDrop.mnAction = nAction;
        aDrop.maPosPixel = Point(5, 5);
        aDrop.mxTransferable = xText.get();
        EXPECT_EQ(DND_ACTION_NONE, mpEdit->ExecuteDrop(aDrop));
        EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(mpEdit, aDrop));
    }
    // The clock moves on before the texts are compared, so a change that would only reach the
    // document later is caught as well.
    Application::AdvanceTime(QmEditWindow::MODIFY_TIMEOUT);
    Application::Reschedule(true);
    EXPECT_EQ(rtl::OUString(u"a+b"), mpEdit->GetText());
    EXPECT_EQ(rtl::OUString(u"a+b"), mpDoc->GetFormulaText());

    // The command window's end ends its drop target.
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    EXPECT_EQ(nullptr, DropTargetHelper::FindDropTarget(mpEdit));
}

TEST_F(FormulaViewTest, EngineStatusFollowsTheCommandWindowsFocus)
{
    // The engine belongs to the document and outlives the command window, so a handler left in it
    // would call a window that no longer exists.
    EditEngine& rEngine = mpDoc->GetEditEngine();
    const Link aHandler = rEngine.GetStatusEventHdl();
    ASSERT_TRUE(aHandler.IsSet()); // the window has the focus
    EXPECT_EQ(static_cast<void*>(mpEdit), aHandler.GetInstance());

    // A status report lays the window out again: a view scrolled past the text comes back.
    type(u"a+b");
    EditView* pView = mpEdit->GetEditView();
    ASSERT_NE(nullptr, pView);
    const Size aOut = pView->GetOutputArea().GetSize();
    // The view is pushed far below the text, to a place that only a new layout would correct.
    pView->SetVisArea(Rectangle(Point(0, 100000), aOut));
    EditStatus aStatus;
    aStatus.nStatusBits = EE_STAT_WRONGWORDCHANGED;
    rEngine.GetStatusEventHdl().Call(&aStatus);
    // The lowest allowed top is the text's height less the window's, and 0 if the text is the
    // shorter one.
    EXPECT_EQ(std::max<long>(0, pView->GetTextHeight() - aOut.Height()), pView->GetVisArea().Top());

    // Focus elsewhere: the engine reports to nobody; back again: to the window.
    graphic().GrabFocus();
    // Several windows may show one document, so the engine reports only to the one that has the
    // focus, and losing the focus takes the handler away.
    EXPECT_FALSE(rEngine.GetStatusEventHdl().IsSet());
    mpEdit->GrabFocus();
    EXPECT_TRUE(rEngine.GetStatusEventHdl().IsSet());

    // The window's end leaves no handler behind in the document's engine.
    mpFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
    EXPECT_FALSE(rEngine.GetStatusEventHdl().IsSet());
    // The call is made on the unset handler on purpose: it must come back without reaching the
    // closed window.
    rEngine.GetStatusEventHdl().Call(&aStatus);
}

TEST_F(FormulaViewTest, CaretParagraphIsFocusedWhileTheCommandWindowIsFocused)
{
    type(u"a over b");
    key(KEY_RETURN);
    type(u"+ c"); // the caret stands in the second paragraph
    const orv::Reference<acc::XAccessible> xAcc(mpEdit->CreateAccessible().get());
    const orv::Reference<acc::XAccessibleContext> xContext = xAcc->getAccessibleContext();
    ASSERT_EQ(2, xContext->getAccessibleChildCount());
    // Fetches the paragraph anew for each question and looks for the focused state among its
    // states.
    auto focused = [&](sal_Int32 nPara)
    {
        const orv::Reference<acc::XAccessibleContext> xPara(
            xContext->getAccessibleChild(nPara)->getAccessibleContext());
        return statesOf(xPara).count(acc::AccessibleStateType::FOCUSED) == 1;
    };
    // Made while the window has the focus.
    EXPECT_FALSE(focused(0));
    EXPECT_TRUE(focused(1));

    graphic().GrabFocus();
    // A paragraph is focused only if it holds the caret and the window has the focus. The caret
    // has not moved, so the second paragraph gets the state back together with the window.
    EXPECT_FALSE(focused(0));
    EXPECT_FALSE(focused(1));

    mpEdit->GrabFocus();
    EXPECT_TRUE(focused(1));
}
