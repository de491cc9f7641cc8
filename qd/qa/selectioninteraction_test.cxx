// The selection tool runs the interactions of objects on a presentation's slides: a click on an
// object that jumps to the next, previous, first or last slide goes there (a bookmark asks the
// navigator's object jump), one that opens a document or a program asks the frame to open it,
// an image map's area opens its URL; an object without one is marked as before.
#include "drawediting.hxx"
#include "openrecorder.hxx"
#include "fakefilepicker.hxx"

#include <docmodel/anminfo.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <cppo/factory.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/imap.hxx>

#include <controllerframe.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <shapekit/obj3d.hxx>
#include <shapekit/svdobj.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace presentation = com::tav::quor::presentation;

class SelectionInteractions : public qdtest::DrawEditingFixture
{
protected:
    sal_uInt16 slide() { return sal_uInt16((mpShell->GetCurrentPage()->GetPageNum() - 1) / 2); }
    /** A square under the pixels (40, 40) to (120, 100) of the current slide, with the action. */
    QdrObject* button(presentation::ClickAction eAction, const rtl::OUString& rBookmark = {},
                      bool bEllipse = false)
    {
        const Rectangle aRect = logicRect(Point(40, 40), Point(120, 100));
        QdrObject* pObj = bEllipse ? static_cast<QdrObject*>(new QdrCircObj(OBJ_CIRC, aRect))
                                   : new QdrRectObj(aRect);
        mpShell->GetActualPage()->InsertObject(pObj);
        if (eAction != presentation::ClickAction_NONE)
        {
            QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, true);
            pInfo->meClickAction = sal_Int32(eAction);
            pInfo->maBookmark = rBookmark;
        }
        return pObj;
    }
};

// A click on a sound button plays its sound; the next one's takes its place, and leaving the
// selection tool ends it.
TEST_F(SelectionInteractions, AClickOnASoundButtonPlaysItsSound)
{
    namespace orv = com::tav::quor::orv;
    static rtl::Reference<qdtest::picker::FakeManager> s_xManager;
    s_xManager = new qdtest::picker::FakeManager;
    const orv::Reference<orv::XComponentContext> xContext =
        office::createOfficeContext(office::OfficeSetup());
    const orv::Reference<com::tav::quor::container::XSet> xSet(xContext->getServiceManager(),
                                                               orv::QUERY_THROW);
    xSet->insert(orv::Any(cppo::createSingleComponentFactory(
        [](const orv::Reference<orv::XComponentContext>&) {
            return orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(s_xManager.get()));
        },
        u"test.MediaManager", {rtl::OUString(u"com.tav.quor.media.Manager_DirectX")})));
    office::setProcessComponentContext(xContext);

    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    button(presentation::ClickAction_SOUND, u"file:///sounds/bell.wav");
    const auto& rPlayers = s_xManager->maPlayers;
    click(Point(80, 70));
    ASSERT_EQ(rPlayers.size(), 1u) << "no sound played";
    EXPECT_TRUE(rPlayers[0]->mbPlaying);
    EXPECT_EQ(marked(), 0u) << "the click ran the action instead of marking";
    click(Point(80, 70));
    ASSERT_EQ(rPlayers.size(), 2u);
    EXPECT_FALSE(rPlayers[0]->mbPlaying) << "the sound before plays on under the next";
    EXPECT_TRUE(rPlayers[1]->mbPlaying);
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    EXPECT_FALSE(rPlayers[1]->mbPlaying) << "the sound outlives its tool";

    office::setProcessComponentContext({});
    if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{xContext, orv::QUERY};
        xComponent.is())
        xComponent->dispose();
    s_xManager.clear();
}

TEST_F(SelectionInteractions, AClickOnAJumpingObjectGoesToItsSlide)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 4);
    struct Case
    {
        sal_uInt16 nFrom;
        presentation::ClickAction eAction;
        sal_uInt16 nTo;
    } const aCases[] = {
        {1, presentation::ClickAction_NEXTPAGE, 2},  {2, presentation::ClickAction_PREVPAGE, 1},
        {2, presentation::ClickAction_FIRSTPAGE, 0}, {1, presentation::ClickAction_LASTPAGE, 3},
        {3, presentation::ClickAction_NEXTPAGE, 3}, // nothing beyond the last
    };
    for (const Case& c : aCases)
    {
        mpShell->SwitchPage(c.nFrom);
        settle();
        ASSERT_EQ(slide(), c.nFrom);
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        QdrObject* pObj = button(c.eAction);
        click(Point(80, 70));
        EXPECT_EQ(slide(), c.nTo) << int(c.eAction) << " from " << c.nFrom;
        EXPECT_EQ(marked(), 0u);
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
}

// Over an object the pointer shows what a click there does: the hand where it runs the
// object's action, the text pointer where it opens a text frame, else the arrow.
TEST_F(SelectionInteractions, ThePointerShowsWhatAClickDoes)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().SetQuickTextEditMode(true);
    struct Case
    {
        presentation::ClickAction eAction;
        bool bTextFrame;
        Point aAt;
        sal_uInt16 nPointer;
    } const aCases[] = {
        {presentation::ClickAction_NEXTPAGE, false, Point(80, 70), POINTER_REFHAND},
        {presentation::ClickAction_DOCUMENT, false, Point(80, 70), POINTER_REFHAND},
        {presentation::ClickAction_NEXTPAGE, false, Point(300, 300), POINTER_ARROW},
        {presentation::ClickAction_SOUND, false, Point(80, 70), POINTER_REFHAND},
        {presentation::ClickAction_VERB, false, Point(80, 70), POINTER_REFHAND},
        {presentation::ClickAction_MACRO, false, Point(80, 70), POINTER_REFHAND},
        {presentation::ClickAction_NONE, false, Point(80, 70), POINTER_ARROW},
        {presentation::ClickAction_NONE, true, Point(80, 70), POINTER_TEXT},
        {presentation::ClickAction_NONE, true, Point(40, 70), POINTER_ARROW},
    };
    for (const Case& c : aCases)
    {
        QdrObject* pObj = button(c.eAction);
        if (c.bTextFrame)
            static_cast<QdrTextObj*>(pObj)->SetTextFrame(true);
        moveTo(c.aAt);
        EXPECT_EQ(win().GetPointer(), c.nPointer)
            << int(c.eAction) << (c.bTextFrame ? " text frame at " : " at ") << c.aAt.X();
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
        moveTo(Point(300, 300));
    }
    // A drawing tool taking over leaves the text pointer behind.
    QdrObject* pObj = button(presentation::ClickAction_NONE);
    static_cast<QdrTextObj*>(pObj)->SetTextFrame(true);
    moveTo(Point(80, 70));
    EXPECT_EQ(win().GetPointer(), POINTER_TEXT);
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    EXPECT_NE(win().GetPointer(), POINTER_TEXT);
}

// In the rotation mode the pointer over the one marked 3D object is the turning one; over a
// marked 2D object, or in the move mode, it is not.
TEST_F(SelectionInteractions, ThePointerTurnsOverAMarked3DObjectInTheRotationMode)
{
    ASSERT_EQ(run(u".orv:Cube"), QfxDispatchError::None);
    drag(Point(100, 100), Point(200, 200));
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(obj(0)->GetObjInventor(), E3dInventor);
    QdrObject* pRect = new QdrRectObj(logicRect(Point(260, 100), Point(360, 200)));
    page().InsertObject(pRect);
    // The object marked (3D or not), the mode and the pointer over the object.
    const struct
    {
        bool b3D;
        const char16_t* pMode;
        sal_uInt16 nPointer;
    } aCases[] = {{true, u".orv:ToggleObjectRotateMode", POINTER_ROTATE},
                  {false, u".orv:ToggleObjectRotateMode", POINTER_ARROW},
                  {true, u".orv:SelectObject", POINTER_ARROW}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pMode).toUtf8().getStr());
        QdrObject* pMark = c.b3D ? obj(0) : pRect;
        view().UnmarkAllObj();
        view().MarkObj(pMark, view().GetQdrPageView());
        ASSERT_EQ(run(c.pMode), QfxDispatchError::None);
        const Rectangle aOn = win().LogicToPixel(pMark->GetSnapRect());
        moveTo(Point(aOn.Center().X(), aOn.Center().Y() + aOn.GetHeight() / 4));
        EXPECT_EQ(win().GetPointer(), c.nPointer) << (c.b3D ? "3D" : "2D");
        moveTo(Point(450, 350));
    }
}

TEST_F(SelectionInteractions, ABookmarkIsTakenAndObjectsWithoutAJumpAreMarked)
{
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    maDoc.GetQdPage(2, PK_STANDARD)->SetName(u"Summary");
    mpShell->SwitchPage(0);
    settle();
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // A bookmark goes through the navigator's object jump (the frame's Open of "#Summary"),
    // which this frame without an office does not load: the click is taken, nothing marked.
    QdrObject* pBookmark = button(presentation::ClickAction_BOOKMARK, u"Summary");
    click(Point(80, 70));
    EXPECT_EQ(marked(), 0u);
    delete pBookmark->GetPage()->RemoveObject(pBookmark->GetOrdNum());

    // Without an interaction, with a verb (run on the object marked) or with a macro of the
    // office's Basic the object ends marked.
    for (presentation::ClickAction eAction :
         {presentation::ClickAction_NONE, presentation::ClickAction_VERB,
          presentation::ClickAction_MACRO})
    {
        QdrObject* pObj = button(eAction, u"Hello.Module1.Standard");
        click(Point(80, 70));
        EXPECT_EQ(slide(), 0) << int(eAction);
        ASSERT_EQ(marked(), 1u) << int(eAction);
        EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pObj);
        view().UnmarkAllObj();
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
}

// A record that makes its object run a macro, counting the runs.
class MacroRecord : public QdrObjUserData
{
public:
    explicit MacroRecord(int& rRuns) : QdrObjUserData(0x51444d43, 1), mrRuns(rRuns) {}
    QdrObjUserData* Clone(QdrObject*) const override { return new MacroRecord(mrRuns); }
    bool HasMacro(const QdrObject*) const override { return true; }
    bool DoMacro(const QdrObjMacroHitRec&, QdrObject*) override
    {
        ++mrRuns;
        return true;
    }

private:
    int& mrRuns;
};

// A press on an object whose record runs a macro is the macro's: it runs at a release over the
// object, not at one beside it, and marks nothing; with Alt the object is marked instead.
TEST_F(SelectionInteractions, AMacroObjectRunsItsMacroAtAReleaseOverIt)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    int nRuns = 0;
    button(presentation::ClickAction_NONE)->AppendUserData(new MacroRecord(nRuns));
    click(Point(80, 70));
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(marked(), 0u);
    EXPECT_FALSE(view().IsMacroObj());

    press(Point(80, 70));
    moveTo(Point(300, 300));
    release(Point(300, 300));
    EXPECT_EQ(nRuns, 1) << "released beside the object";
    EXPECT_FALSE(view().IsMacroObj());
    EXPECT_EQ(marked(), 0u);

    press(Point(80, 70));
    moveTo(Point(300, 300));
    moveTo(Point(84, 72));
    release(Point(84, 72));
    EXPECT_EQ(nRuns, 2) << "back over the object";

    click(Point(80, 70), KEY_MOD2);
    EXPECT_EQ(nRuns, 2);
    EXPECT_EQ(marked(), 1u);
}

namespace frame = com::tav::quor::frame;

// The frame's dispatch of script URLs: it logs each script it runs and answers as told.
class ScriptRunner
    : public cppo::WeakImplHelper<frame::XDispatchProvider, frame::XNotifyingDispatch>
{
public:
    com::tav::quor::orv::Reference<frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL&, const rtl::OUString&, sal_Int32) override
    {
        return this;
    }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<frame::XDispatch>>
    queryDispatches(const com::tav::quor::orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(
        const com::tav::quor::util::URL& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override
    {
        dispatchWithNotification(rURL, rArgs, {});
    }
    void dispatchWithNotification(
        const com::tav::quor::util::URL& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs,
        const com::tav::quor::orv::Reference<frame::XDispatchResultListener>& xListener) override
    {
        maLog.push_back(std::string(rURL.Complete.toUtf8().getStr()) + " with " +
                        std::to_string(rArgs.getLength()));
        frame::DispatchResultEvent aEvent;
        aEvent.State = mnState;
        aEvent.Result = maAnswer;
        if (xListener.is())
            xListener->dispatchFinished(aEvent);
    }
    void addStatusListener(const com::tav::quor::orv::Reference<frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const com::tav::quor::orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }
    std::vector<std::string> maLog;
    sal_Int16 mnState = frame::DispatchResultState::SUCCESS;
    com::tav::quor::orv::Any maAnswer;
};

// A click on an object whose action is a script runs the script through the frame without
// arguments; the click is the script's only when it answers true, else the object is marked.
TEST_F(SelectionInteractions, AScriptActionTakesTheClickOnlyWhenTheScriptAnswersTrue)
{
    namespace orv = com::tav::quor::orv;
    const rtl::Reference<quortest::TestFrame> xFrame =
        new quortest::TestFrame(&mpFrame->GetWindow());
    const rtl::Reference<ScriptRunner> xRunner = new ScriptRunner;
    xFrame->m_xDispatchProvider = xRunner.get();
    mpFrame->GetFrame().SetFrameInterface(xFrame.get());
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    const rtl::OUString aScript(
        u"vnd.tav.quor.script:Standard.Module1.Go?language=Basic&location=document");
    const std::string aRun = std::string(aScript.toUtf8().getStr()) + " with 0";
    struct Case
    {
        const char* pWhat;
        sal_Int16 nState;
        orv::Any aAnswer;
        bool bTaken;
    } const aCases[] = {
        {"true", frame::DispatchResultState::SUCCESS, orv::Any(true), true},
        {"false", frame::DispatchResultState::SUCCESS, orv::Any(false), false},
        {"a text", frame::DispatchResultState::SUCCESS, orv::Any(rtl::OUString(u"true")), false},
        {"nothing", frame::DispatchResultState::SUCCESS, orv::Any(), false},
        {"a failure", frame::DispatchResultState::FAILURE, orv::Any(true), false},
    };
    for (const Case& c : aCases)
    {
        xRunner->maLog.clear();
        xRunner->mnState = c.nState;
        xRunner->maAnswer = c.aAnswer;
        QdrObject* pObj = button(presentation::ClickAction_MACRO, aScript);
        click(Point(80, 70));
        EXPECT_EQ(xRunner->maLog, std::vector<std::string>{aRun}) << c.pWhat;
        EXPECT_EQ(marked(), c.bTaken ? 0u : 1u) << c.pWhat;
        view().UnmarkAllObj();
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
    mpFrame->GetFrame().SetFrameInterface(nullptr);
}

TEST_F(SelectionInteractions, OnlyAFilledObjectMustBeHitWellInsideToRunItsAction)
{
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    struct Case
    {
        const char* pWhat;
        bool bFilled;
        Point aClick;
        sal_uInt16 nSlide;
        bool bEllipse = false;
        bool bPicked = true;
    } const aCases[] = {
        {"filled, well inside", true, Point(80, 70), 1},
        {"filled, on its left edge", true, Point(40, 70), 0},
        {"filled, on its top edge", true, Point(80, 40), 0},
        {"filled, on its bottom edge", true, Point(80, 100), 0},
        {"unfilled, on its left edge", false, Point(40, 70), 1},
        {"unfilled, on its top edge", false, Point(80, 40), 1},
        // Where nothing is drawn nothing is hit: no action, no mark.
        {"unfilled, in its middle", false, Point(80, 70), 0, false, false},
        {"filled ellipse, well inside", true, Point(80, 70), 1, true},
        {"filled ellipse, its box's corner", true, Point(44, 44), 0, true, false},
    };
    for (const Case& c : aCases)
    {
        mpShell->SwitchPage(0);
        settle();
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        QdrObject* pObj = button(presentation::ClickAction_NEXTPAGE, {}, c.bEllipse);
        if (!c.bFilled)
            pObj->SetMergedItem(XFillStyleItem(XFILL_NONE));
        click(c.aClick);
        EXPECT_EQ(slide(), c.nSlide) << c.pWhat;
        // An edge click the action does not take marks the object instead.
        EXPECT_EQ(marked(), c.nSlide == 0 && c.bPicked ? 1u : 0u) << c.pWhat;
        view().UnmarkAllObj();
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
}
} // namespace

namespace
{
using qdtest::OpenRecorder;

class SelectionOpens : public SelectionInteractions
{
protected:
    void SetUp() override
    {
        SelectionInteractions::SetUp();
        ModalScript::Reset();
        OpenRecorder::Log().clear();
        mpDispatcher->Push(maOpen);
        mpDispatcher->Flush();
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    }
    void TearDown() override
    {
        mpDispatcher->Pop(maOpen);
        mpDispatcher->Flush();
        ModalScript::Reset();
        SelectionInteractions::TearDown();
    }
    void clickAndSettle(const Point& rPixel)
    {
        click(rPixel);
        settle();
    }
    OpenRecorder maOpen;
};

TEST_F(SelectionOpens, AClickOnAnImageMapAreaOpensItsURLInTheFrame)
{
    // A picture under the pixels (40, 40) to (120, 100): the map's area is its left half.
    const Rectangle aRect = logicRect(Point(40, 40), Point(120, 100));
    Graphic aGraphic(qdtest::twoColourBitmap());
    aGraphic.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aGraphic.SetPrefSize(aRect.GetSize());
    auto* pGraf = new QdrGrafObj(aGraphic, aRect);
    page().InsertObject(pGraf);
    ImageMap aMap;
    aMap.InsertIMapObject(
        IMapRectangleObject(Rectangle(Point(0, 0), Size(aRect.GetWidth() / 2, aRect.GetHeight())),
                            u"https://example.org/left"));
    pGraf->AppendUserData(new QdIMapInfo(aMap));

    clickAndSettle(Point(55, 70));
    ASSERT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(OpenRecorder::Log()[0].aURL, rtl::OUString(u"https://example.org/left"));
    EXPECT_TRUE(OpenRecorder::Log()[0].bBrowse);
    EXPECT_TRUE(OpenRecorder::Log()[0].bInFrame) << "in the same frame";
    EXPECT_EQ(marked(), 0u);

    // Beside the area the picture is only marked.
    clickAndSettle(Point(105, 70));
    EXPECT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(marked(), 1u);
}

// A click on a link in a text that is not edited opens it: in the same frame, with Ctrl in a
// frame of its own; Alt marks the frame instead, and the pointer shows the hand over it.
TEST_F(SelectionOpens, AClickOnALinkInATextOpensIt)
{
    mpShell->InsertURLField(u"https://example.org/linked", u"Linked text", rtl::OUString(),
                            nullptr);
    ASSERT_EQ(page().GetObjCount(), 1u);
    const Point aOn = win().LogicToPixel(obj(0)->GetLogicRect()).Center();
    view().UnmarkAllObj();
    moveTo(aOn);
    EXPECT_EQ(win().GetPointer(), POINTER_REFHAND);

    const struct
    {
        sal_uInt16 nModifier;
        bool bOpens;
        bool bInFrame;
    } aCases[] = {{0, true, true}, {KEY_MOD1, true, false}, {KEY_MOD2, false, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nModifier);
        OpenRecorder::Log().clear();
        view().UnmarkAllObj();
        click(aOn, c.nModifier);
        settle();
        ASSERT_EQ(OpenRecorder::Log().size(), c.bOpens ? 1u : 0u);
        EXPECT_EQ(marked(), c.bOpens ? 0u : 1u);
        if (!c.bOpens)
            continue;
        EXPECT_EQ(OpenRecorder::Log()[0].aURL, rtl::OUString(u"https://example.org/linked"));
        EXPECT_EQ(OpenRecorder::Log()[0].bInFrame, c.bInFrame);
    }
}

TEST_F(SelectionOpens, ADocumentActionOpensItsDocumentInTheFrame)
{
    QdrObject* pObj = button(presentation::ClickAction_DOCUMENT, u"file:///tmp/other.odp");
    clickAndSettle(Point(80, 70));
    ASSERT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(OpenRecorder::Log()[0].aURL, rtl::OUString(u"file:///tmp/other.odp"));
    EXPECT_TRUE(OpenRecorder::Log()[0].bBrowse);
    EXPECT_TRUE(OpenRecorder::Log()[0].bInFrame);
    EXPECT_EQ(marked(), 0u);
    delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());

    // Without a document the click is still taken: nothing opens, nothing is marked.
    button(presentation::ClickAction_DOCUMENT);
    clickAndSettle(Point(80, 70));
    EXPECT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(marked(), 0u);
}

TEST_F(SelectionOpens, AProgramActionOpensTheProgramOnlyWhenTheUserAgreesToItsName)
{
    QdrObject* pObj = button(presentation::ClickAction_PROGRAM, u"/opt/tools/run");
    ModalScript::PushAnswer(RET_NO);
    clickAndSettle(Point(80, 70));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"QueryBox"));
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage,
              rtl::OUString(u"Start the program \"/opt/tools/run\"?"));
    EXPECT_TRUE(OpenRecorder::Log().empty()) << "refused";
    EXPECT_EQ(marked(), 0u);

    ModalScript::PushAnswer(RET_YES);
    clickAndSettle(Point(80, 70));
    ASSERT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(OpenRecorder::Log()[0].aURL, rtl::OUString(u"file:///opt/tools/run"));
    EXPECT_TRUE(OpenRecorder::Log()[0].bBrowse);
    EXPECT_FALSE(OpenRecorder::Log()[0].bInFrame);
    delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());

    // What is no file is not asked for and not opened; nor is a relative name without the
    // document's own place to find it from.
    ModalScript::Reset();
    for (const char16_t* pName : {u"https://example.org/tool", u"tools/run", u""})
    {
        QdrObject* pOther = button(presentation::ClickAction_PROGRAM, pName);
        clickAndSettle(Point(80, 70));
        EXPECT_TRUE(ModalScript::GetShown().empty()) << rtl::OUString(pName).toUtf8().getStr();
        EXPECT_EQ(marked(), 0u);
        delete pOther->GetPage()->RemoveObject(pOther->GetOrdNum());
    }
    EXPECT_EQ(OpenRecorder::Log().size(), 1u);
}
} // namespace
