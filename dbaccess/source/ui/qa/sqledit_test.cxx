// The SQL view's editor on the toolkit's virtual clock: typing gathered into one undo action a
// second after it stops, a text set while changes are pending, changes typed back, the
// source-view font, and the cut and copy states refreshed every 200 ms until stopped.
#include <controller/singledoccontroller.hxx>
#include <control/sqledit.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/svapp.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/sourceviewconfig.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace sqledittest
{

using rtl::OUString;

std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

/** A design view's controller that records the states it is asked to send again. */
class RecordingController : public dared::OSingleDocumentController
{
public:
    RecordingController() : OSingleDocumentController({}) {}
    void InvalidateFeature(
        sal_uInt16 nId,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& = {},
        bool = false) override
    {
        m_aInvalidated.push_back(nId);
    }
    using OSingleDocumentController::InvalidateFeature;
    long count(sal_uInt16 nId) const
    {
        return std::count(m_aInvalidated.begin(), m_aInvalidated.end(), nId);
    }
    std::vector<sal_uInt16> m_aInvalidated;
};

void type(const char16_t* p)
{
    for (; *p; ++p)
        Window::DispatchKeyInput(KeyEvent(*p, KeyCode(0)));
}

class SqlEditTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_xController = new RecordingController;
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->Show();
        m_pEdit = new dared::OSqlEdit(m_pTop.get(), *m_xController, 0x6008);
        m_pEdit->Show();
        m_pEdit->SetText(u"SELECT");
        m_pEdit->GrabFocus();
        m_pEdit->SetSelection(Selection(6, 6));
    }
    void TearDown() override
    {
        m_pTop.reset();
        m_xController->getUndoMgr().Clear();
        m_xController.clear();
        qvt::SourceViewConfig::SetFont(OUString(), 10);
        Application::ImplResetForTest();
    }
    sal_uInt16 undoCount() { return m_xController->getUndoMgr().GetUndoActionCount(); }

    rtl::Reference<RecordingController> m_xController;
    std::unique_ptr<WorkWindow> m_pTop;
    dared::OSqlEdit* m_pEdit = nullptr;
};

TEST_F(SqlEditTest, TypingIsOneUndoActionASecondAfterItStops)
{
    type(u" *");
    Application::AdvanceTime(600);
    type(u" ");
    EXPECT_TRUE(m_xController->isModified());
    EXPECT_GE(m_xController->count(dared::OSqlEdit::ID_EXECUTE_SQL), 3);
    Application::AdvanceTime(999);
    EXPECT_EQ(undoCount(), 0) << "still within a second of the last key";
    Application::AdvanceTime(1);
    ASSERT_EQ(undoCount(), 1);
    EXPECT_EQ(utf8(m_xController->getUndoMgr().GetUndoActionComment()), "Modify SQL statement(s)");
    EXPECT_GE(m_xController->count(5701), 1) << "undo";

    m_xController->getUndoMgr().Undo();
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT");
    m_xController->getUndoMgr().Redo();
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT * ");
    Application::AdvanceTime(2000);
    EXPECT_EQ(undoCount(), 1) << "undo and redo make no actions of their own";
}

// Saved within the second before the typing's undo step is made: the step comes, the saved
// statement stays unmodified (closing asked again whether to save what was saved).
TEST_F(SqlEditTest, AnUndoStepMadeAfterASaveLeavesTheTextSaved)
{
    type(u" 1");
    EXPECT_TRUE(m_xController->isModified());
    m_xController->setModified(false);
    Application::AdvanceTime(1000);
    ASSERT_EQ(undoCount(), 1);
    EXPECT_FALSE(m_xController->isModified());
    // typing after the save is a change again
    type(u"2");
    EXPECT_TRUE(m_xController->isModified());
    Application::AdvanceTime(1000);
    EXPECT_TRUE(m_xController->isModified());
}

TEST_F(SqlEditTest, ATextSetWhileChangesArePendingGathersThemFirst)
{
    type(u" 1");
    m_pEdit->SetText(u"SELECT 2");
    ASSERT_EQ(undoCount(), 1);
    Application::AdvanceTime(2000);
    EXPECT_EQ(undoCount(), 1) << "the text set is no undo step";
    m_xController->getUndoMgr().Undo();
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT");
}

// Ctrl+Z within a second of typing: the step undone must survive its own undo (an action for
// the typing added while it ran dropped it and it went on in freed memory), and its redo
// brings the typing back.
TEST_F(SqlEditTest, UndoWhileTypingIsPendingUndoesTheLastStepAndRedoKeepsTheTyping)
{
    type(u" 1");
    Application::AdvanceTime(1000);
    ASSERT_EQ(undoCount(), 1);
    type(u"2");
    m_xController->getUndoMgr().Undo();
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT");
    Application::AdvanceTime(2000);
    EXPECT_EQ(undoCount(), 0) << "no action for the typing the undo put aside";
    m_xController->getUndoMgr().Redo();
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT 12");
}

TEST_F(SqlEditTest, AChangeTypedBackIsNoUndoAction)
{
    type(u"x");
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
    Application::AdvanceTime(1500);
    EXPECT_EQ(utf8(m_pEdit->GetText()), "SELECT");
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(SqlEditTest, TheSourceViewFontIsTheEditsFont)
{
    const OUString sFixed =
        OutputDevice::GetDefaultFont(DEFAULTFONT_FIXED, MsLangId::LANGUAGE_USER_INTERFACE,
                                     DEFAULTFONT_FLAGS_ONLYONE)
            .GetName();
    ASSERT_FALSE(sFixed.isEmpty());
    EXPECT_EQ(m_pEdit->GetControlFont().GetName(), sFixed) << "no name configured";
    EXPECT_EQ(m_pEdit->GetControlFont().GetHeight(), 10);

    qvt::SourceViewConfig::SetFont(u"DejaVu Sans Mono", 14);
    EXPECT_EQ(utf8(m_pEdit->GetControlFont().GetName()), "DejaVu Sans Mono");
    EXPECT_EQ(m_pEdit->GetControlFont().GetHeight(), 14);
    qvt::SourceViewConfig::SetFont(OUString(), 12);
    EXPECT_EQ(m_pEdit->GetControlFont().GetName(), sFixed);
    EXPECT_EQ(m_pEdit->GetControlFont().GetHeight(), 12);
}

TEST_F(SqlEditTest, CutAndCopyStatesAreRefreshedEvery200MsUntilStopped)
{
    m_xController->m_aInvalidated.clear();
    Application::AdvanceTime(1000);
    EXPECT_EQ(m_xController->count(dared::OSqlEdit::ID_CUT), 5);
    EXPECT_EQ(m_xController->count(dared::OSqlEdit::ID_COPY), 5);

    m_pEdit->StopUpdateTimer();
    m_xController->m_aInvalidated.clear();
    Application::AdvanceTime(1000);
    EXPECT_EQ(m_xController->count(dared::OSqlEdit::ID_CUT), 0);
    // Keys and changes still refresh them.
    type(u"x");
    EXPECT_EQ(m_xController->count(dared::OSqlEdit::ID_CUT), 2);

    m_pEdit->StartUpdateTimer();
    m_xController->m_aInvalidated.clear();
    Application::AdvanceTime(400);
    EXPECT_EQ(m_xController->count(dared::OSqlEdit::ID_COPY), 2);
}
} // namespace sqledittest
} // namespace
