// The outline view's preferred window size, in a shown frame with the whole drawing framework.
#include "framedpresentation.hxx"

#include <viewshell/window.hxx>

#include <algorithm>

namespace
{
class FramedOutlineSize : public qdtest::FramedPresentationFixture
{
};

// The size follows the text: short texts get the 200 pixel floor, a long outline no more than
// three quarters of its width in height; the scroll bars come on top.
TEST_F(FramedOutlineSize, ThePreferredSizeFitsTheTextWithinAFloorAndALandscapeShape)
{
    ASSERT_NE(showOutline(), nullptr);
    qd::OutlineViewShell* pShell = outline();
    ASSERT_NE(pShell, nullptr);
    ::Outliner& rOutliner = pShell->GetOutlineView()->GetOutliner();
    const qd::Window& rWin = *pShell->GetActiveWindow();
    const Size aBars = pShell->GetScrollBarSizePixel();
    ASSERT_GT(aBars.Width(), 0);
    ASSERT_GT(aBars.Height(), 0);
    const auto textPixels = [&]
    {
        return rWin.LogicToPixel(
            Size(long(rOutliner.CalcTextWidth()), long(rOutliner.GetTextHeight())));
    };

    rOutliner.SetText(rtl::OUString(u"x"));
    ASSERT_LT(textPixels().Width(), 200);
    ASSERT_LT(textPixels().Height(), 200);
    EXPECT_EQ(pShell->GetPreferredSizePixel(), Size(200 + aBars.Width(), 150 + aBars.Height()))
        << "the floor, then three quarters of the width";

    rtl::OUString aLong;
    for (int i = 0; i < 200; ++i)
        aLong += u"A line of the outline that is long enough\n";
    rOutliner.SetText(aLong);
    const Size aText = textPixels();
    ASSERT_GT(aText.Height(), 4 * aText.Width() / 3) << "a text taller than 4:3";
    const long nWidth = std::max(aText.Width(), 200L);
    EXPECT_EQ(pShell->GetPreferredSizePixel(),
              Size(nWidth + aBars.Width(), nWidth * 3 / 4 + aBars.Height()));
}
} // namespace
