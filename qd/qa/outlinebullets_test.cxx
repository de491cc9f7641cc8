// Special characters, bullets and the font dialog in the outline view: keys posted into the
// outline view shell's window, the commands dispatched through its frame, the dialogs answered
// by clicking, and the outline's text and attributes checked.
#include "dialogtesting.hxx"
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <func/fuattrdlg.hxx>
#include <func/fuobjdlg.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <shapekit/attrfielddlg.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qdtest::clickOn;

// Drives a real outline view shell, on a new Impress document in a shown 640 by 480 frame, with
// posted keys and dispatched commands. SetUp builds document, frame, base and shell in that order
// and pushes the shell onto the frame's dispatcher, through which the tests run commands and query
// states. Dialogs are answered by callbacks queued in DialogScript before the command that opens
// them. Results are read back from the outliner's first paragraph, not from the slides.
class OutlineBullets : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        DialogScript::Reset();
        mpDocShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        mpDocShell->InitNew();
        mpDocShell->GetDoc()->CreateFirstPages();
        mpDocShell->GetDoc()->StopWorkStartupDelay();
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(640, 480));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDocShell->GetDoc());
        mpShell = std::make_unique<qd::OutlineViewShell>(mpFrame.get(), *mpBase,
                                                         &mpFrame->GetWindow(), nullptr);
        mpShell->Resize();
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    void TearDown() override
    {
        // The shell leaves the dispatcher while both still exist; then the objects go in reverse
        // order of creation. The dispatcher comes from the frame, so mpDispatcher must not be used
        // once mpFrame is reset.
        DialogScript::Reset();
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    ::Outliner& outliner() { return mpShell->GetOutlineView()->GetOutliner(); }
    // Handles the waiting events first, then the commands they may have left pending with the
    // dispatcher, so that a check afterwards sees the finished state.
    void settle()
    {
        Application::Reschedule(true);
        mpDispatcher->ExecutePending();
    }
    // Takes plain ASCII only: each byte is posted as one character, so a UTF-8 umlaut would arrive
    // as two.
    void type(const char* pText)
    {
        for (const char* p = pText; *p; ++p)
        {
            // The posted event names no window, so the focus is put on the shell's window before
            // each key.
            mpShell->GetActiveWindow()->GrabFocus();
            ::Window::PostKeyEvent(KeyEvent(sal_Unicode(*p), KeyCode(0)));
            settle();
        }
    }
    QfxDispatchError run(const char16_t* pCommand)
    {
        mpDispatcher->Execute(rtl::OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
    // Any state but disabled counts as enabled; the item's value is ignored.
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }

    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::OutlineViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
};

TEST_F(OutlineBullets, SpecialCharactersGoIntoTheOutlinesText)
{
    type("Ab");
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nSlot;
        sal_Unicode c;
    } aCases[] = {{u".orv:InsertNonBreakingSpace", 20344, 0x00A0},
                  {u".orv:InsertSoftHyphen", 20343, 0x00AD},
                  {u".orv:InsertHardHyphen", 20385, 0x2011}};
    // Grows with each case, so every check also proves that the earlier characters stayed: "Ab"
    // has 2 characters, then 3, 4 and 5, and the closing "c" makes 6.
    rtl::OUString aExpected = u"Ab";
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nSlot);
        EXPECT_TRUE(enabled(c.nSlot));
        ASSERT_EQ(QfxDispatchError::None, run(c.pCommand));
        aExpected += rtl::OUString(c.c);
        EXPECT_EQ(aExpected, outliner().GetText(0));
    }
    type("c");
    EXPECT_EQ(aExpected + u"c", outliner().GetText(0)) << "typing goes on after the character";
}

TEST_F(OutlineBullets, TheFontDialogSetsTheSelectedTextsAttributes)
{
    type("Title");
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:SelectAll"));
    EXPECT_TRUE(enabled(qd::SID_CHAR_DLG));
    // Queued before the command, since the synchronous call returns only after the dialog is
    // answered. A failed ASSERT inside leaves just the callback, not the test.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
            ASSERT_NE(nullptr, pDlg);
            clickOn(rDlg, pDlg->GetFieldControlId(EE_CHAR_WEIGHT, 0));
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:FontDialog"));
    // Covers paragraph 0 from its start to its end, here positions 0 to 5 of "Title".
    const QfxItemSet aAttr = outliner().GetAttribs(0, 0, outliner().GetTextLen(0));
    EXPECT_EQ(WEIGHT_BOLD,
              static_cast<const QvxWeightItem&>(aAttr.Get(EE_CHAR_WEIGHT)).GetWeight());
}

TEST_F(OutlineBullets, TheBulletsDialogSwitchesTheSelectedParagraphsBulletsOff)
{
    type("Title");
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:SelectAll"));
    // Reads the attributes anew at each call, so the same check serves before and after the
    // dialog.
    auto bulletsOn = [&]
    {
        const QfxItemSet aAttr = outliner().GetAttribs(0, 0, outliner().GetTextLen(0));
        return static_cast<const QfxBoolItem&>(aAttr.Get(EE_PARA_BULLETSTATE)).GetValue();
    };
    ASSERT_TRUE(bulletsOn()) << "the outline's paragraphs show bullets";
    bool bShown = false;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
            ASSERT_NE(nullptr, pDlg);
            // Set only once the dialog has proved to be of the expected type, which tells a
            // missing or different dialog from clicks that had no effect.
            bShown = true;
            // The click goes to the numbering item's field, while bulletsOn reads the separate
            // bullet state item.
            clickOn(rDlg, pDlg->GetFieldControlId(EE_PARA_NUMBULLET, 0));
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:OutlineBullet"));
    EXPECT_TRUE(bShown);
    EXPECT_FALSE(bulletsOn());
}
} // namespace
