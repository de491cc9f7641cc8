/*
 * Exercises a list of recently used fonts, from inserting and replacing to copying and clearing,
 * and the text that describes a font. Order is checked through names(), which drops style and
 * size, so two fonts of one name but different weight show up as a repeated name.
 */
#include <picklist.hxx>

#include <office/resource.hxx>

#include <gtest/gtest.h>

namespace
{
Font font(const char16_t* pName, long nHeight = 423, FontWeight eWeight = WEIGHT_NORMAL,
          FontItalic eItalic = ITALIC_NONE)
{
    Font aFont(rtl::OUString(pName), Size(0, nHeight));
    aFont.SetWeight(eWeight);
    aFont.SetItalic(eItalic);
    return aFont;
}

std::vector<rtl::OUString> names(const QmFontPickList& r)
{
    std::vector<rtl::OUString> a;
    for (sal_uInt16 i = 0; i < r.Count(); ++i)
        a.push_back(r.GetFont(i)->GetName());
    return a;
}

TEST(FontPickList, NewestFirstUpToTheMaximum)
{
    // The second argument is the maximum. The first does not limit the list, as three fonts fit
    // here.
    QmFontPickList aList(2, 4);
    for (const char16_t* p : {u"A", u"B", u"C"})
        aList.Insert(font(p));
    EXPECT_EQ((std::vector<rtl::OUString>{u"C", u"B", u"A"}), names(aList));
    // A font equal to the third moves to the front; size does not count.
    aList.Insert(font(u"A", 999));
    EXPECT_EQ((std::vector<rtl::OUString>{u"A", u"C", u"B"}), names(aList));
    EXPECT_EQ(999, aList.GetFont(0)->GetHeight());
    // Style counts: a bold A is another font.
    aList.Insert(font(u"A", 423, WEIGHT_BOLD));
    aList.Insert(font(u"D"));
    // Before D the list was bold A, A, C, B, so B is the one that goes.
    EXPECT_EQ(4, aList.Count()); // the fifth distinct font dropped the oldest
    EXPECT_EQ((std::vector<rtl::OUString>{u"D", u"A", u"A", u"C"}), names(aList));
    // Inserting an item of the list itself is safe.
    aList.Insert(*aList.GetFont(3));
    EXPECT_EQ((std::vector<rtl::OUString>{u"C", u"D", u"A", u"A"}), names(aList));

    // D is found although its height differs, and E takes over its place without moving to the
    // front.
    aList.Update(font(u"D", 1), font(u"E"));
    EXPECT_EQ((std::vector<rtl::OUString>{u"C", u"E", u"A", u"A"}), names(aList));
    aList.Update(font(u"Z"), font(u"Y")); // none equal: nothing
    EXPECT_EQ(4, aList.Count());

    QmFontPickList aCopy(1, 1);
    aCopy = aList;
    EXPECT_EQ(4, aCopy.GetMaxItems());
    EXPECT_EQ(names(aList), names(aCopy));
    // The copy holds fonts of its own, so clearing the source leaves it intact.
    EXPECT_NE(aList.GetFont(0), aCopy.GetFont(0));
    aList.Clear();
    EXPECT_EQ(0, aList.Count());
    EXPECT_EQ(nullptr, aList.GetFont(0));
}

TEST(FontPickList, DisplayTextNamesTheStyle)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    QmFontPickList aList;
    EXPECT_EQ(rtl::OUString(u"Serif"), aList.DisplayText(font(u"Serif")));
    // Oblique is shown as italic, and semibold further down as bold.
    EXPECT_EQ(rtl::OUString(u"Serif, italic"),
              aList.DisplayText(font(u"Serif", 423, WEIGHT_NORMAL, ITALIC_OBLIQUE)));
    EXPECT_EQ(rtl::OUString(u"Serif, italic, bold"),
              aList.DisplayText(font(u"Serif", 423, WEIGHT_BOLD, ITALIC_NORMAL)));
    EXPECT_EQ(rtl::OUString(u"Serif, bold"),
              aList.DisplayText(font(u"Serif", 423, WEIGHT_SEMIBOLD)));
    office::setResourceDirectory(rtl::OUString());
}
} // namespace
