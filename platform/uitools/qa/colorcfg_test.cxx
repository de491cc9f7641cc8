#include <uitools/colorcfg.hxx>

#include <itemstore/hint.hxx>

#include <memory>

#include <gtest/gtest.h>

using namespace qvtools;

TEST(ColorConfig, AutomaticEntriesGiveTheirDefaultWhenSmart)
{
    ColorConfig aConfig;
    EXPECT_EQ(COL_BLACK, aConfig.GetColorValue(FONTCOLOR).nColor);
    EXPECT_EQ(COL_WHITE, aConfig.GetColorValue(DOCCOLOR).nColor);
    EXPECT_EQ(COL_AUTO, aConfig.GetColorValue(FONTCOLOR, false).nColor);
    EXPECT_TRUE(aConfig.GetColorValue(FONTCOLOR).bIsVisible);

    ColorConfig::SetColorValue(FONTCOLOR, {false, COL_YELLOW});
    EXPECT_EQ(COL_YELLOW, ColorConfig().GetColorValue(FONTCOLOR).nColor);
    EXPECT_FALSE(aConfig.GetColorValue(FONTCOLOR).bIsVisible);
    ColorConfig::SetColorValue(FONTCOLOR, {});
    EXPECT_EQ(COL_BLACK, aConfig.GetColorValue(FONTCOLOR).nColor);

    // Out-of-range entries are ignored and read as automatic.
    ColorConfig::SetColorValue(ColorConfigEntryCount, {true, COL_RED});
    EXPECT_EQ(COL_AUTO, aConfig.GetColorValue(ColorConfigEntryCount).nColor);
}

namespace
{
// Counts the change hints of one configuration; may delete another one when it hears one.
struct ChangeCounter : QfxListener
{
    int nChanges = 0;
    std::unique_ptr<ColorConfig> pDropOnChange;
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        const auto* pHint = PtrCast<QfxSimpleHint>(&rHint);
        if (pHint && pHint->GetId() == QVT_HINT_COLORSCHANGED)
            ++nChanges;
        pDropOnChange.reset();
    }
};
} // namespace

TEST(ColorConfig, EveryConfigurationHearsEachChange)
{
    ColorConfig aFirst;
    auto pSecond = std::make_unique<ColorConfig>();
    ChangeCounter aOne, aTwo;
    aOne.StartListening(aFirst);
    aTwo.StartListening(*pSecond);
    // The first listener drops the second configuration while the change is told.
    aOne.pDropOnChange = std::move(pSecond);
    ColorConfig::SetColorValue(DOCCOLOR, {true, COL_BLACK});
    EXPECT_EQ(aOne.nChanges, 1);
    EXPECT_LE(aTwo.nChanges, 1);
    EXPECT_EQ(COL_BLACK, aFirst.GetColorValue(DOCCOLOR).nColor);
    ColorConfig::SetColorValue(DOCCOLOR, {});
    EXPECT_EQ(aOne.nChanges, 2);
    EXPECT_EQ(COL_WHITE, aFirst.GetColorValue(DOCCOLOR).nColor);
}
