// The animation window on a presentation in a shown frame: frames taken from the marked
// rectangles (together or one by one), browsed and removed, played on the virtual clock, and
// made into a group the show plays as a movie or an animated bitmap, each one undo step.

#include "framedpresentation.hxx"

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <printnav/animationwindow.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/animate.hxx>
#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <guikit/graphic.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <pres.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

namespace
{
using Win = qd::AnimationWindow;

class AnimationWindowTest : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        QdDrawDocument* pDoc = maDocShell.GetDoc();
        pDoc->StopWorkStartupDelay();
        QdPage* pPage = pDoc->GetQdPage(0, PK_STANDARD);
        // a small and a large rectangle
        for (const Rectangle& rRect : {Rectangle(Point(1000, 2000), Size(2000, 1000)),
                                       Rectangle(Point(8000, 2000), Size(4000, 3000))})
        {
            auto* pObj = new QdrRectObj(rRect);
            pPage->InsertObject(pObj);
            maShapes.push_back(pObj);
        }
        pDoc->CompleteNewOrLoad(DOC_LOADED);
    }
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        mpView = mpBase->GetMainViewShell()->GetView();
        ASSERT_NE(nullptr, mpView);
        mpPage = maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD);
        mpWindow = std::make_unique<Win>(&mpFrame->GetWindow());
        mpWindow->SetDrawView(mpView);
    }
    void TearDown() override
    {
        mpWindow.reset();
        ModalScript::Reset();
        FramedPresentationFixture::TearDown();
    }
    void Mark(std::initializer_list<size_t> aShapes)
    {
        mpView->UnmarkAllObj();
        for (size_t n : aShapes)
            mpView->MarkObj(maShapes[n], mpView->GetQdrPageView());
        // what the view shell base's selection event tells the docked window
        mpWindow->SelectionChanged();
    }
    void Click(Win::ControlId eId)
    {
        auto& rButton = dynamic_cast<Button&>(mpWindow->GetControl(eId));
        ASSERT_TRUE(rButton.IsEnabled()) << "control " << eId << " is disabled";
        rButton.Click();
    }
    bool Enabled(Win::ControlId eId) const { return mpWindow->GetControl(eId).IsEnabled(); }
    NumericField& Field(Win::ControlId eId) const
    {
        return dynamic_cast<NumericField&>(mpWindow->GetControl(eId));
    }
    ListBox& List(Win::ControlId eId) const
    {
        return dynamic_cast<ListBox&>(mpWindow->GetControl(eId));
    }
    /** Two frames: the small rectangle (1.5 s) and then the large one (1 min 2.5 s). */
    void AddTwoFrames()
    {
        Field(Win::TIME_BITMAP).SetValue(150);
        Mark({0});
        Click(Win::BTN_GETONE);
        Field(Win::TIME_BITMAP).SetValue(6250);
        Mark({1});
        Click(Win::BTN_GETONE);
    }
    sal_uInt16 UndoCount() { return maDocShell.GetUndoManager()->GetUndoActionCount(); }
    QdrObject* Created()
    {
        return mpPage->GetObjCount() > maShapes.size() + mnPlaceholders
                   ? mpPage->GetObj(mpPage->GetObjCount() - 1)
                   : nullptr;
    }

    std::vector<QdrObject*> maShapes;
    size_t mnPlaceholders = 0;
    qd::View* mpView = nullptr;
    QdPage* mpPage = nullptr;
    std::unique_ptr<Win> mpWindow;
};

TEST_F(AnimationWindowTest, FramesAreAddedBrowsedAndRemoved)
{
    mnPlaceholders = mpPage->GetObjCount() - maShapes.size();
    EXPECT_EQ(0u, mpWindow->GetFrameCount());
    EXPECT_FALSE(Enabled(Win::BTN_CREATE_GROUP));
    EXPECT_FALSE(Enabled(Win::BTN_PLAY));
    // nothing marked: the apply buttons are off, and nothing is applied
    Mark({});
    EXPECT_EQ(Win::APPLY_NONE, Win::GetApplyState(*mpView));
    EXPECT_FALSE(Enabled(Win::BTN_GETONE));
    EXPECT_FALSE(Enabled(Win::BTN_GETALL));
    mpWindow->AddMarkedObjects(*mpView, false);
    EXPECT_EQ(0u, mpWindow->GetFrameCount());
    // one object is taken as one frame, several also one by one
    Mark({0});
    EXPECT_EQ(Win::APPLY_TOGETHER, Win::GetApplyState(*mpView));
    EXPECT_TRUE(Enabled(Win::BTN_GETONE));
    EXPECT_FALSE(Enabled(Win::BTN_GETALL));
    Mark({0, 1});
    EXPECT_EQ(Win::APPLY_TOGETHER | Win::APPLY_ONE_BY_ONE, Win::GetApplyState(*mpView));
    EXPECT_TRUE(Enabled(Win::BTN_GETALL));

    AddTwoFrames();
    ASSERT_EQ(2u, mpWindow->GetFrameCount());
    EXPECT_EQ(1u, mpWindow->GetCurrentFrame());
    EXPECT_EQ(150u, mpWindow->GetFrameTime(0));
    EXPECT_EQ(6250u, mpWindow->GetFrameTime(1));
    EXPECT_FALSE(mpWindow->GetFrameBitmap(0).IsEmpty());
    // the larger rectangle's picture is the larger one
    EXPECT_LT(mpWindow->GetFrameBitmap(0).GetSizePixel().Width(),
              mpWindow->GetFrameBitmap(1).GetSizePixel().Width());
    ASSERT_NE(nullptr, mpWindow->GetFrameObject(1));
    EXPECT_EQ(maShapes[1]->GetSnapRect(), mpWindow->GetFrameObject(1)->GetSnapRect());
    EXPECT_TRUE(Enabled(Win::BTN_CREATE_GROUP));
    EXPECT_EQ(2, Field(Win::NUM_BITMAP).GetValue());

    Click(Win::BTN_FIRST);
    EXPECT_EQ(0u, mpWindow->GetCurrentFrame());
    Click(Win::BTN_LAST);
    EXPECT_EQ(1u, mpWindow->GetCurrentFrame());

    // both marked, one by one: a frame each, after the current one
    Mark({0, 1});
    Click(Win::BTN_GETALL);
    ASSERT_EQ(4u, mpWindow->GetFrameCount());
    EXPECT_EQ(3u, mpWindow->GetCurrentFrame());
    EXPECT_EQ(2u, mpView->GetMarkedObjectList().GetMarkCount()) << "the marks come back";
    // together: one frame of a group of both
    Click(Win::BTN_GETONE);
    ASSERT_EQ(5u, mpWindow->GetFrameCount());
    EXPECT_NE(nullptr, dynamic_cast<const QdrObjGroup*>(mpWindow->GetFrameObject(4)));

    Click(Win::BTN_FIRST);
    Click(Win::BTN_REMOVEBITMAP);
    EXPECT_EQ(4u, mpWindow->GetFrameCount());
    EXPECT_EQ(6250u, mpWindow->GetFrameTime(0)) << "the next frame became the first";
    // all frames go only after a Yes to the question
    ModalScript::PushAnswer(RET_NO);
    Click(Win::BTN_REMOVEALL);
    EXPECT_EQ(4u, mpWindow->GetFrameCount());
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(rtl::OUString(u"Do you really want to delete all images?"),
              ModalScript::GetShown()[0].aMessage);
    EXPECT_EQ(WB_YES_NO, ModalScript::GetShown()[0].nStyle & WB_YES_NO);
    ModalScript::PushAnswer(RET_YES);
    Click(Win::BTN_REMOVEALL);
    EXPECT_EQ(0u, mpWindow->GetFrameCount());
    EXPECT_FALSE(Enabled(Win::BTN_CREATE_GROUP));
    EXPECT_TRUE(Enabled(Win::RBT_GROUP));
    // the user's page is untouched by all this
    EXPECT_EQ(maShapes.size() + mnPlaceholders, mpPage->GetObjCount());
}

TEST_F(AnimationWindowTest, PlaybackStepsOnTheClockAndStops)
{
    AddTwoFrames();
    Field(Win::TIME_BITMAP).SetValue(150);
    Mark({0});
    Click(Win::BTN_GETONE);
    ASSERT_EQ(3u, mpWindow->GetFrameCount());
    // group mode: 100 ms a frame whatever the times
    Click(Win::BTN_PLAY);
    EXPECT_TRUE(mpWindow->IsPlaying());
    EXPECT_EQ(0u, mpWindow->GetCurrentFrame());
    EXPECT_FALSE(Enabled(Win::BTN_CREATE_GROUP)) << "no creation while it plays";
    EXPECT_TRUE(Enabled(Win::BTN_STOP));
    Application::AdvanceTime(Win::GROUP_FRAME_MS);
    EXPECT_EQ(1u, mpWindow->GetCurrentFrame());
    Application::AdvanceTime(Win::GROUP_FRAME_MS);
    EXPECT_EQ(2u, mpWindow->GetCurrentFrame());
    Application::AdvanceTime(Win::GROUP_FRAME_MS);
    EXPECT_FALSE(mpWindow->IsPlaying());
    EXPECT_EQ(2u, mpWindow->GetCurrentFrame()) << "it stays on the last frame shown";
    EXPECT_TRUE(Enabled(Win::BTN_CREATE_GROUP));

    // backwards in bitmap mode: each frame its own time; stop ends it at once
    dynamic_cast<RadioButton&>(mpWindow->GetControl(Win::RBT_BITMAP)).Check();
    dynamic_cast<RadioButton&>(mpWindow->GetControl(Win::RBT_GROUP)).Check(false);
    Click(Win::BTN_REVERSE);
    EXPECT_EQ(2u, mpWindow->GetCurrentFrame());
    // the last frame's 1.5 s, then the middle one's minute
    Application::AdvanceTime(150 * 10);
    EXPECT_EQ(1u, mpWindow->GetCurrentFrame());
    Click(Win::BTN_STOP);
    EXPECT_FALSE(mpWindow->IsPlaying());
    Application::AdvanceTime(6250 * 10);
    EXPECT_EQ(1u, mpWindow->GetCurrentFrame());
}

TEST_F(AnimationWindowTest, CreatesAMovieGroupWithUndo)
{
    mnPlaceholders = mpPage->GetObjCount() - maShapes.size();
    AddTwoFrames();
    const sal_uInt16 nUndo = UndoCount();
    Click(Win::BTN_CREATE_GROUP);
    auto* pGroup = dynamic_cast<QdrObjGroup*>(Created());
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(2u, pGroup->GetSubList()->GetObjCount());
    EXPECT_EQ(nUndo + 1, UndoCount());
    const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pGroup);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_TRUE(pInfo->mbIsAnimation) << "the show plays the group as a movie";
    EXPECT_EQ(0xFFFFFFu, pInfo->maTransparentColor);
    // centred: both members share the middle of the larger one
    const Rectangle aSmall = pGroup->GetSubList()->GetObj(0)->GetSnapRect();
    const Rectangle aLarge = pGroup->GetSubList()->GetObj(1)->GetSnapRect();
    EXPECT_EQ(Size(2000, 1000), aSmall.GetSize());
    EXPECT_EQ(Size(4000, 3000), aLarge.GetSize());
    EXPECT_NEAR(aLarge.Center().X(), aSmall.Center().X(), 1);
    EXPECT_NEAR(aLarge.Center().Y(), aSmall.Center().Y(), 1);
    EXPECT_EQ(0u, mpWindow->GetCurrentFrame());

    maDocShell.GetUndoManager()->Undo();
    EXPECT_EQ(nullptr, Created());
}

TEST_F(AnimationWindowTest, CreatesAnAnimatedBitmapWithTheWholeFrameTimes)
{
    mnPlaceholders = mpPage->GetObjCount() - maShapes.size();
    AddTwoFrames();
    dynamic_cast<RadioButton&>(mpWindow->GetControl(Win::RBT_BITMAP)).Check();
    dynamic_cast<RadioButton&>(mpWindow->GetControl(Win::RBT_GROUP)).Check(false);
    // three repetitions, to the top left
    List(Win::LB_COUNT).SelectEntryPos(2);
    List(Win::LB_ADJUSTMENT).SelectEntryPos(Win::LEFT_TOP);
    const sal_uInt16 nUndo = UndoCount();
    Click(Win::BTN_CREATE_GROUP);
    auto* pGraf = dynamic_cast<QdrGrafObj*>(Created());
    ASSERT_NE(nullptr, pGraf);
    EXPECT_EQ(nUndo + 1, UndoCount());
    ASSERT_TRUE(pGraf->GetGraphic().IsAnimated());
    const Animation aAnimation = pGraf->GetGraphic().GetAnimation();
    ASSERT_EQ(2, aAnimation.Count());
    EXPECT_EQ(3u, aAnimation.GetLoopCount());
    EXPECT_EQ(150, aAnimation.Get(0).nWait);
    // a minute and 2.5 seconds wait as long, not 2.5 seconds
    EXPECT_EQ(6250, aAnimation.Get(1).nWait);
    EXPECT_EQ(Point(0, 0), aAnimation.Get(0).aPosPix);
    EXPECT_EQ(mpWindow->GetFrameBitmap(1).GetSizePixel(), aAnimation.GetDisplaySizePixel());

    // its frames come back into the window as frames of their own, with its loop count
    Mark({});
    mpView->MarkObj(pGraf, mpView->GetQdrPageView());
    mpWindow->SelectionChanged();
    EXPECT_EQ(Win::APPLY_ONE_BY_ONE, Win::GetApplyState(*mpView));
    ModalScript::PushAnswer(RET_YES);
    Click(Win::BTN_REMOVEALL);
    Click(Win::BTN_GETALL);
    ASSERT_EQ(2u, mpWindow->GetFrameCount());
    EXPECT_EQ(6250u, mpWindow->GetFrameTime(1));
    EXPECT_EQ(nullptr, mpWindow->GetFrameObject(0));
    EXPECT_EQ(2, List(Win::LB_COUNT).GetSelectEntryPos());
    EXPECT_FALSE(Enabled(Win::RBT_GROUP)) << "an animated bitmap's frames make no group";
}
TEST_F(AnimationWindowTest, AGroupsMembersAreFramesOneByOneOrAsAMovie)
{
    const Rectangle aMembers[] = {Rectangle(Point(1000, 7000), Size(1000, 1000)),
                                  Rectangle(Point(3000, 7000), Size(2000, 1000)),
                                  Rectangle(Point(6000, 7000), Size(3000, 2000))};
    auto* pGroup = new QdrObjGroup;
    for (const Rectangle& r : aMembers)
        pGroup->GetSubList()->InsertObject(new QdrRectObj(r));
    mpPage->InsertObject(pGroup);
    struct Case
    {
        const char* pWhat;
        bool bMovie;
        Win::ControlId eButton;
        size_t nFrames;
    };
    const Case aCases[] = {{"a group together", false, Win::BTN_GETONE, 1},
                           {"a group one by one", false, Win::BTN_GETALL, 3},
                           {"a movie group together", true, Win::BTN_GETONE, 3},
                           {"a movie group one by one", true, Win::BTN_GETALL, 3}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        if (mpWindow->GetFrameCount())
        {
            ModalScript::PushAnswer(RET_YES);
            Click(Win::BTN_REMOVEALL);
        }
        qd::FindAnimationInfo(pGroup, true)->mbIsAnimation = c.bMovie;
        mpView->UnmarkAllObj();
        mpView->MarkObj(pGroup, mpView->GetQdrPageView());
        mpWindow->SelectionChanged();
        Click(c.eButton);
        ASSERT_EQ(c.nFrames, mpWindow->GetFrameCount());
        if (c.nFrames == 1)
        {
            EXPECT_NE(nullptr, dynamic_cast<const QdrObjGroup*>(mpWindow->GetFrameObject(0)));
            continue;
        }
        // the members in their order, each its own picture and clone, the current frame last
        EXPECT_EQ(2u, mpWindow->GetCurrentFrame());
        for (size_t n = 0; n < c.nFrames; ++n)
        {
            ASSERT_NE(nullptr, mpWindow->GetFrameObject(n));
            EXPECT_EQ(aMembers[n], mpWindow->GetFrameObject(n)->GetSnapRect());
            EXPECT_FALSE(mpWindow->GetFrameBitmap(n).IsEmpty());
        }
        EXPECT_LT(mpWindow->GetFrameBitmap(0).GetSizePixel().Width(),
                  mpWindow->GetFrameBitmap(1).GetSizePixel().Width());
        EXPECT_LT(mpWindow->GetFrameBitmap(1).GetSizePixel().Height(),
                  mpWindow->GetFrameBitmap(2).GetSizePixel().Height());
    }
}

// The window docked in the frame: its buttons run the shell's animator commands, which call back
// with the shell's view, and its apply buttons follow the shell's animator state.
class DockedAnimationWindowTest : public AnimationWindowTest
{
protected:
    void SetUp() override
    {
        AnimationWindowTest::SetUp();
        qd::AnimationChildWindow::RegisterChildWindow(true, nullptr);
        mpFrame->SetChildWindow(qd::AnimationChildWindow::ID, true, true);
        update();
        mpDocked = Win::FromFrame(*mpFrame);
    }
    void MarkDocked(std::initializer_list<size_t> aShapes)
    {
        mpView->UnmarkAllObj();
        for (size_t n : aShapes)
            mpView->MarkObj(maShapes[n], mpView->GetQdrPageView());
        update(); // the bindings ask the shell on the next loop turn
    }
    void ClickDocked(Win::ControlId eId)
    {
        auto& rButton = dynamic_cast<Button&>(mpDocked->GetControl(eId));
        ASSERT_TRUE(rButton.IsEnabled()) << "control " << eId << " is disabled";
        rButton.Click();
    }
    Win* mpDocked = nullptr;
};

// The master view has no slides to animate: entering it closes the animator's window.
TEST_F(DockedAnimationWindowTest, TheMasterViewClosesTheWindow)
{
    ASSERT_NE(nullptr, mpDocked);
    auto* pShell = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(nullptr, pShell);
    pShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    update();
    EXPECT_FALSE(mpFrame->HasChildWindow(qd::AnimationChildWindow::ID));
    EXPECT_EQ(nullptr, Win::FromFrame(*mpFrame));
    pShell->ChangeEditMode(qd::EM_PAGE, false);
}

TEST_F(DockedAnimationWindowTest, ButtonsRunTheShellsCommandsAndFollowItsState)
{
    ASSERT_NE(nullptr, mpDocked);
    EXPECT_EQ(static_cast<qd::AnimatorCallbacks*>(mpDocked),
              qd::AnimationChildWindow::GetAnimator(*mpFrame));
    struct Case
    {
        std::initializer_list<size_t> aMarks;
        sal_uInt16 nState;
    };
    const Case aCases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 3}, {{1}, 1}};
    for (const Case& c : aCases)
    {
        MarkDocked(c.aMarks);
        const QfxPoolItem* pItem = nullptr;
        mpFrame->GetBindings().GetState(Win::SID_ANIMATOR_STATE, &pItem);
        const auto* pWord = dynamic_cast<const QfxUInt16Item*>(pItem);
        ASSERT_NE(nullptr, pWord) << c.aMarks.size() << " marked";
        EXPECT_EQ(c.nState, pWord->GetValue());
        EXPECT_EQ(bool(c.nState & 1), mpDocked->GetControl(Win::BTN_GETONE).IsEnabled());
        EXPECT_EQ(bool(c.nState & 2), mpDocked->GetControl(Win::BTN_GETALL).IsEnabled());
    }
    // the shell's command alone: the window takes the shell's view's marks, together
    MarkDocked({0});
    const QfxBoolItem aAdd(Win::SID_ANIMATOR_ADD, true);
    mpFrame->GetDispatcher()->Execute(Win::SID_ANIMATOR_ADD, QFX_CALLMODE_SLOT, {&aAdd});
    ASSERT_EQ(1u, mpDocked->GetFrameCount());
    ModalScript::PushAnswer(RET_YES);
    ClickDocked(Win::BTN_REMOVEALL);
    // apply through the frame: both marked one by one, then the large one alone
    MarkDocked({0, 1});
    ClickDocked(Win::BTN_GETALL);
    EXPECT_TRUE(mpDocked->IsApplyOneByOne());
    ASSERT_EQ(2u, mpDocked->GetFrameCount());
    MarkDocked({1});
    ClickDocked(Win::BTN_GETONE);
    EXPECT_FALSE(mpDocked->IsApplyOneByOne());
    ASSERT_EQ(3u, mpDocked->GetFrameCount());
    EXPECT_EQ(maShapes[1]->GetSnapRect(), mpDocked->GetFrameObject(2)->GetSnapRect());

    // create through the frame: one undo step, a movie group of the three frames
    mnPlaceholders = mpPage->GetObjCount() - maShapes.size();
    const sal_uInt16 nUndo = UndoCount();
    ClickDocked(Win::BTN_CREATE_GROUP);
    auto* pGroup = dynamic_cast<QdrObjGroup*>(Created());
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(3u, pGroup->GetSubList()->GetObjCount());
    EXPECT_EQ(nUndo + 1, UndoCount());

    // closed, the commands find no window and do nothing
    mpFrame->SetChildWindow(qd::AnimationChildWindow::ID, false, true);
    update();
    EXPECT_EQ(nullptr, Win::FromFrame(*mpFrame));
    mpFrame->GetDispatcher()->Execute(Win::SID_ANIMATOR_ADD, QFX_CALLMODE_SLOT, {&aAdd});
    EXPECT_EQ(nUndo + 1, UndoCount());
}
} // namespace
