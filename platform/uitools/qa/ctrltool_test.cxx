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

TEST(FontSizeBoxTest, ReadsPointsWithOneDecimalAndShowsThemBack)
{
    const std::pair<const char16_t*, long> aRead[] = {
        {u"12", 120},   {u" 12 pt ", 120}, {u"12PT", 120},       {u"10.5", 105},
        {u"10,5", 105}, {u"10.", 100},     {u"999.9", 9999},     {u"1", 10},
        {u"0.9", -1},   {u"1000", -1},     {u"10.25", -1},       {u"1.2.3", -1},
        {u"abc", -1},   {u"", -1},         {u".", -1},           {u"-12", -1},
        {u"12 px", -1}, {u"pt", -1},       {u"99999999999", -1},
    };
    for (const auto& [pText, nTenths] : aRead)
        EXPECT_EQ(FontSizeBox::ParseSize(rtl::OUString(pText)), nTenths)
            << rtl::OUString(pText).toUtf8().getStr();
    // Every size of the list reads back as itself.
    for (long n : FontList::GetStdSizes())
        EXPECT_EQ(FontSizeBox::ParseSize(FontSizeBox::FormatSize(n)), n) << n;
    EXPECT_EQ(FontSizeBox::FormatSize(105), rtl::OUString(u"10.5"));
    EXPECT_EQ(FontSizeBox::FormatSize(240), rtl::OUString(u"24"));
}
