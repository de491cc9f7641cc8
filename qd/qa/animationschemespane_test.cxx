// The animation scheme pane's controls as its layout places them in the pane's size, and the
// controls that follow its enable flag.
#include "viewframetest.hxx"

#include <toolpanel/animationschemespane.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Pane = qd::AnimationSchemesPane;

/** "x,y wxh" of a control. */
std::string box(const Window& rWin)
{
    const Point a = rWin.GetPosPixel();
    const Size s = rWin.GetSizePixel();
    return std::to_string(a.X()) + "," + std::to_string(a.Y()) + " " + std::to_string(s.Width()) +
           "x" + std::to_string(s.Height());
}

// Each test gets a fresh pane in a 600x600 parent. The tests resize the pane and compare the pixel
// places of its controls with sums built from mx, my and p, so no expectation depends on a fixed
// font size.
class AnimationSchemesPaneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpParent = std::make_unique<WorkWindow>(nullptr, 0);
        mpParent->SetSizePixel(Size(600, 600));
        mpParent->Show();
        mpPane = std::make_unique<Pane>(mpParent.get());
        mpPane->Show();
        // Margins are given in font-relative units, so they are converted through the pane itself,
        // and only once it exists.
        mx = mpPane->LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT)).X();
        my = mpPane->LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT)).Y();
        p = mpPane->LogicToPixel(Point(6, 1), MapMode(MAP_APPFONT)).X();
    }
    void TearDown() override
    {
        // The pane goes before the parent it was built on, and both go before the toolkit's state
        // is reset.
        mpPane.reset();
        mpParent.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // The result is dereferenced at once, so nId must belong to a child the pane really has.
    Window& at(sal_uInt16 nId) { return *mpPane->FindChildById(nId); }
    // Throws std::bad_cast if the child is not a Control.
    Control& control(sal_uInt16 nId) { return dynamic_cast<Control&>(at(nId)); }
    void resize(long nWidth, long nHeight) { mpPane->SetSizePixel(Size(nWidth, nHeight)); }
    long top(sal_uInt16 nId) { return at(nId).GetPosPixel().Y(); }
    long bottom(sal_uInt16 nId) { return top(nId) + at(nId).GetSizePixel().Height(); }
    long width(sal_uInt16 nId) { return at(nId).GetSizePixel().Width(); }
    long height(sal_uInt16 nId) { return at(nId).GetSizePixel().Height(); }
    /** The least pane width that keeps the second and third buttons in one row. */
    long oneRowWidth()
    {
        // Each button is its optimal width plus p on both sides; the three mx are the left margin,
        // the gap and the right margin. With buttons of 80 and 100 and mx = 5 this gives 195,
        // which leaves 185 = 80 + 5 + 100 between the margins.
        return control(Pane::PB_PLAY).GetOptimalSize(0).Width() + 2 * p +
               control(Pane::PB_SLIDE_SHOW).GetOptimalSize(0).Width() + 2 * p + 3 * mx;
    }

    std::unique_ptr<WorkWindow> mpParent;
    std::unique_ptr<Pane> mpPane;
    long mx = 0, my = 0, p = 0;
};

TEST_F(AnimationSchemesPaneTest, TheControlsStackFromTheBottomAndTheListTakesTheRest)
{
    // With zero margins the sums below would hold even if the layout left the margins out.
    ASSERT_GT(mx, 0);
    ASSERT_GT(my, 0);
    EXPECT_EQ(static_cast<ListBox&>(at(Pane::LB_SCHEMES)).GetEntryCount(), 1);
    EXPECT_TRUE(static_cast<CheckBox&>(at(Pane::CB_AUTO_PREVIEW)).IsChecked());
    resize(300, 400);
    // The picture is written but not compared, so a change in it fails no check here.
    WriteBitmapToPNG(RenderWindow(*mpPane),
                     rtl::OUString::fromUtf8(::testing::TempDir() + "animationschemes.png"));
    const long w = 300 - 2 * mx;
    // From here each control is tied to the one below it, up to the list, whose height is whatever
    // remains.
    EXPECT_EQ(bottom(Pane::CB_AUTO_PREVIEW), 400 - my);
    EXPECT_EQ(bottom(Pane::FL_BOTTOM), top(Pane::CB_AUTO_PREVIEW));
    EXPECT_EQ(bottom(Pane::PB_PLAY), top(Pane::FL_BOTTOM));
    EXPECT_EQ(top(Pane::PB_SLIDE_SHOW), top(Pane::PB_PLAY)) << "one row";
    EXPECT_EQ(at(Pane::PB_SLIDE_SHOW).GetPosPixel().X(), mx + width(Pane::PB_PLAY) + mx);
    EXPECT_EQ(bottom(Pane::PB_APPLY_TO_ALL) + my, top(Pane::PB_PLAY));
    EXPECT_EQ(bottom(Pane::FL_MIDDLE), top(Pane::PB_APPLY_TO_ALL));
    EXPECT_EQ(box(at(Pane::FL_TOP)), std::to_string(mx) + "," + std::to_string(my) + " " +
                                         std::to_string(w) + "x" +
                                         std::to_string(height(Pane::FL_TOP)));
    EXPECT_EQ(top(Pane::LB_SCHEMES), my + height(Pane::FL_TOP) + my);
    EXPECT_EQ(bottom(Pane::LB_SCHEMES) + my, top(Pane::FL_MIDDLE));
    for (sal_uInt16 nId : {Pane::FL_TOP, Pane::LB_SCHEMES, Pane::FL_MIDDLE, Pane::FL_BOTTOM})
        EXPECT_EQ(width(nId), w) << nId;
    for (sal_uInt16 nId : {Pane::PB_APPLY_TO_ALL, Pane::PB_PLAY, Pane::PB_SLIDE_SHOW})
    {
        EXPECT_EQ(width(nId), control(nId).GetOptimalSize(w).Width() + 2 * p) << nId;
        EXPECT_LT(width(nId), w) << "buttons are not stretched";
    }
    // Laid out again without a change: the same places.
    const std::string aBefore = box(at(Pane::LB_SCHEMES)) + box(at(Pane::PB_SLIDE_SHOW));
    mpPane->UpdateLayout();
    EXPECT_EQ(box(at(Pane::LB_SCHEMES)) + box(at(Pane::PB_SLIDE_SHOW)), aBefore);
    // Too low for the controls: the list gets no height.
    resize(300, 60);
    // The height stops at zero instead of going negative.
    EXPECT_EQ(height(Pane::LB_SCHEMES), 0);
}

TEST_F(AnimationSchemesPaneTest, TheButtonRowBreaksOnePixelBelowTheWidthBothNeed)
{
    const long nWidth = oneRowWidth();
    // Read before any resize, as the reference for both layouts.
    const long nSecond = height(Pane::PB_PLAY);
    // The third button's own height differs: in one row it takes the second's.
    at(Pane::PB_SLIDE_SHOW).SetSizePixel(Size(width(Pane::PB_SLIDE_SHOW), nSecond + 7));
    resize(nWidth, 400);
    EXPECT_EQ(top(Pane::PB_SLIDE_SHOW), top(Pane::PB_PLAY)) << "b2 + b3 + mx = w: one row";
    EXPECT_EQ(height(Pane::PB_SLIDE_SHOW), nSecond);

    // The one-row layout has just overwritten this height with nSecond, so the difference must be
    // set again for the two-row check to mean anything.
    at(Pane::PB_SLIDE_SHOW).SetSizePixel(Size(width(Pane::PB_SLIDE_SHOW), nSecond + 7));
    resize(nWidth - 1, 400);
    EXPECT_EQ(at(Pane::PB_SLIDE_SHOW).GetPosPixel().X(), mx) << "two rows";
    EXPECT_EQ(height(Pane::PB_SLIDE_SHOW), nSecond + 7) << "each keeps its own height";
    // In two rows the third button takes the place above the line, and the second moves up by that
    // button's height plus my.
    EXPECT_EQ(bottom(Pane::PB_SLIDE_SHOW), top(Pane::FL_BOTTOM));
    EXPECT_EQ(bottom(Pane::PB_PLAY) + my, top(Pane::PB_SLIDE_SHOW));
    EXPECT_EQ(bottom(Pane::PB_APPLY_TO_ALL) + my, top(Pane::PB_PLAY));
}

TEST_F(AnimationSchemesPaneTest, TheFlagEnablesTheListTwoButtonsAndTheCheckBox)
{
    const auto states = [this]
    {
        std::string s;
        // Walks the ids as numbers, so they must be consecutive, with a child behind each; the
        // string has one sign per id in that order.
        for (sal_uInt16 nId = Pane::FL_TOP; nId <= Pane::CB_AUTO_PREVIEW; ++nId)
            s += at(nId).IsEnabled() ? "+" : "-";
        return s;
    };
    EXPECT_FALSE(mpPane->IsEnabledFlag()) << "off when made";
    mpPane->EnableControls();
    // With the flag off, the signs at positions 2, 4, 5 and 8 are "-"; these are the ones the flag
    // turns to "+" below.
    EXPECT_EQ(states(), "+-+--++-");
    // Switched off by hand first: if EnableControls touched this button, the sixth sign would come
    // back as "+".
    at(Pane::PB_SLIDE_SHOW).Enable(false);
    mpPane->SetEnabledFlag(true);
    mpPane->EnableControls();
    EXPECT_EQ(states(), "+++++-++") << "the third button keeps its state";
}
} // namespace
