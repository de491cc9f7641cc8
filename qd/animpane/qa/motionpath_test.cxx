// The motion path tags of the custom animation pane: the effect's path drawn on the edit view,
// following its shape, moved by the keys into the effect as one undo step, drawn anew by undo.
#include "animpanefixture.hxx"

#include <animpane/motionpathtag.hxx>

#include <view/smarttag.hxx>

#include <shapekit/svdopath.hxx>

namespace
{
using namespace animpanetest;

class MotionPaths : public AnimationPanes
{
protected:
    /** A motion path effect on the first rectangle, added through the create dialog. */
    Pane& AddMotionPath()
    {
        Pane& rPane = Open<Pane>(true);
        Mark({0});
        DialogScript::Push(
            [](Dialog& rDialog)
            {
                auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
                rCreate.SelectCategory(qd::CustomAnimationCreateDialog::MOTIONPATH);
                EXPECT_TRUE(rCreate.GetSelectedPreset()) << "no motion path preset";
                rDialog.EndDialog(RET_OK);
            });
        Click(rPane, Pane::PB_ADD_EFFECT);
        Application::AdvanceTime(REBUILD_MS);
        return rPane;
    }
    static Rectangle Bounds(const qd::MotionPathTag& rTag)
    {
        return rTag.GetPathObject() ? rTag.GetPathObject()->GetCurrentBoundRect() : Rectangle();
    }
    bool Key(sal_uInt16 nCode)
    {
        return mpView->getSmartTags().KeyInput(KeyEvent(0, KeyCode(nCode)));
    }
};

TEST_F(MotionPaths, KeysMoveThePathIntoTheEffectAndUndoDrawsItBack)
{
    Pane& rPane = AddMotionPath();
    ASSERT_EQ(1u, Effects().size());
    const qd::CustomAnimationEffectPtr pEffect = Effects().front();
    ASSERT_FALSE(pEffect->getPath().isEmpty());
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    const std::shared_ptr<qd::MotionPathTag> xTag = rPane.GetMotionPathTags().front();
    EXPECT_EQ(pEffect, xTag->GetEffect());
    const Rectangle aStart = Bounds(*xTag);
    ASSERT_FALSE(aStart.IsEmpty());
    // the circle starts at the shape's centre and runs below it, as wide to either side
    const Rectangle aShape = maShapes[0]->GetSnapRect();
    EXPECT_NEAR(aShape.Center().Y(), aStart.Top(), 1);
    EXPECT_NEAR(aShape.Center().X(), (aStart.Left() + aStart.Right()) / 2, 1);
    const rtl::OUString aPath = pEffect->getPath();

    // unselected, the tag takes no keys
    EXPECT_FALSE(Key(KEY_RIGHT));
    mpView->getSmartTags().Select(xTag);
    ASSERT_TRUE(xTag->IsSelected());
    const sal_uInt16 nUndo = UndoCount();
    EXPECT_TRUE(Key(KEY_RIGHT));
    EXPECT_EQ(aStart.Left() + qd::MotionPathTag::KEY_STEP, Bounds(*xTag).Left());
    EXPECT_EQ(aStart.Top(), Bounds(*xTag).Top());
    EXPECT_NE(aPath, pEffect->getPath()) << "the effect's path follows the drawn one";
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_TRUE(maDocShell.IsModified());
    const rtl::OUString aMoved = pEffect->getPath();

    // the shape moves: the drawn path goes with it, the effect's relative path stays
    maShapes[0]->Move(Size(500, 0));
    mpView->AdjustMarkHdl();
    EXPECT_EQ(aStart.Left() + qd::MotionPathTag::KEY_STEP + 500, Bounds(*xTag).Left());
    EXPECT_EQ(aMoved, pEffect->getPath());

    // undo: the effect has its old path, and the pane's tag draws it
    maDocShell.GetUndoManager()->Undo();
    update();
    Application::AdvanceTime(REBUILD_MS);
    rPane.UpdateControls();
    ASSERT_EQ(1u, Effects().size());
    EXPECT_EQ(aPath, Effects().front()->getPath());
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    EXPECT_EQ(aStart.Left() + 500, Bounds(*rPane.GetMotionPathTags().front()).Left());

    // Escape deselects; selected again, Delete removes the effect in one undo step
    const std::shared_ptr<qd::MotionPathTag> xNow = rPane.GetMotionPathTags().front();
    mpView->getSmartTags().Select(xNow);
    EXPECT_TRUE(Key(KEY_ESCAPE));
    EXPECT_FALSE(xNow->IsSelected());
    mpView->getSmartTags().Select(xNow);
    const sal_uInt16 nBeforeDelete = UndoCount();
    EXPECT_TRUE(Key(KEY_DELETE));
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(nBeforeDelete + 1, UndoCount());
    EXPECT_TRUE(rPane.GetMotionPathTags().empty());
    EXPECT_TRUE(xNow->IsDisposed());
}

TEST_F(MotionPaths, TheTagsGoWithThePane)
{
    std::shared_ptr<qd::MotionPathTag> xTag;
    {
        Pane& rPane = AddMotionPath();
        ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
        xTag = rPane.GetMotionPathTags().front();
        EXPECT_EQ(1u, mpView->getSmartTags().GetTagCount());
        mpHost.reset();
    }
    EXPECT_TRUE(xTag->IsDisposed());
    EXPECT_EQ(0u, mpView->getSmartTags().GetTagCount());
}
} // namespace
