#include <uitools/colorcfg.hxx>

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
