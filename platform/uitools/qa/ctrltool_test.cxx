#include <uitools/ctrltool.hxx>

#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

TEST(FontListTest, ListsTheDeviceFontsAndMakesFontsByName)
{
    VirtualDevice aDevice;
    const FontList aList(&aDevice);
    ASSERT_EQ(aDevice.GetDevFontCount(), aList.GetFontNameCount());
    bool bSymbol = false;
    for (sal_uInt16 i = 0; i < aList.GetFontNameCount(); ++i)
    {
        EXPECT_TRUE(aList.GetFontName(i).GetSize().Height() == 0) << i;
        if (i > 0) // sorted by name
        {
            EXPECT_LT(aList.GetFontName(i - 1).GetName().compareTo(aList.GetFontName(i).GetName()),
                      0);
        }
        bSymbol = bSymbol || aList.GetFontName(i).GetCharSet() == RTL_TEXTENCODING_SYMBOL;
    }
    EXPECT_TRUE(bSymbol);

    const Font aMono = aList.Get(u"liberation mono", WEIGHT_BOLD, ITALIC_NORMAL);
    EXPECT_EQ(rtl::OUString(u"Liberation Mono"), aMono.GetName());
    EXPECT_EQ(PITCH_FIXED, aMono.GetPitch());
    EXPECT_EQ(WEIGHT_BOLD, aMono.GetWeight());
    EXPECT_EQ(ITALIC_NORMAL, aMono.GetItalic());
    const Font aUnknown = aList.Get(u"No Such Font", WEIGHT_NORMAL, ITALIC_NONE);
    EXPECT_EQ(rtl::OUString(u"No Such Font"), aUnknown.GetName());
}
