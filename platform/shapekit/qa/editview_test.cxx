// The edit view: typing and editing keys over paragraphs, the selection's clamping, and
// inserting text that spans paragraphs.
#include <shapekit/editview.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

namespace
{
KeyEvent key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
{
    return KeyEvent(0, KeyCode(nCode, nModifier));
}
} // namespace

TEST(EditViewTest, KeysEditAcrossParagraphs)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    EditEngine aEngine(nullptr);
    aEngine.SetText(rtl::OUString(u"ab\ncd"));
    aEngine.ClearModifyFlag();
    EditView aView(&aEngine, &aWin);

    aView.SetSelection(ESelection(7, 7, 9, 9)); // clamped to the end
    EXPECT_EQ(ESelection(1, 2, 1, 2), aView.GetSelection());
    EXPECT_FALSE(aView.PostKeyEvent(key(KEY_F1)));
    EXPECT_FALSE(aEngine.IsModified());

    struct
    {
        KeyEvent aKey;
        const char16_t* pText;
        ESelection aSel;
    } aSteps[] = {
        {key(KEY_HOME), u"ab\ncd", ESelection(1, 0, 1, 0)},
        {key(KEY_BACKSPACE), u"abcd", ESelection(0, 2, 0, 2)},
        {KeyEvent(u'x', KeyCode(0)), u"abxcd", ESelection(0, 3, 0, 3)},
        {key(KEY_RETURN), u"abx\ncd", ESelection(1, 0, 1, 0)},
        {key(KEY_LEFT), u"abx\ncd", ESelection(0, 3, 0, 3)},
        {key(KEY_DELETE), u"abxcd", ESelection(0, 3, 0, 3)},
        {key(KEY_LEFT, KEY_SHIFT), u"abxcd", ESelection(0, 3, 0, 2)},
        {key(KEY_DELETE), u"abcd", ESelection(0, 2, 0, 2)},
        {key(KEY_END, KEY_SHIFT), u"abcd", ESelection(0, 2, 0, 4)},
        {KeyEvent(u'!', KeyCode(0)), u"ab!", ESelection(0, 3, 0, 3)},
        {key(KEY_A, KEY_MOD1), u"ab!", ESelection(0, 0, 0, 3)},
    };
    for (const auto& s : aSteps)
    {
        EXPECT_TRUE(aView.PostKeyEvent(s.aKey));
        EXPECT_EQ(rtl::OUString(s.pText), aEngine.GetText());
        EXPECT_EQ(s.aSel, aView.GetSelection()) << rtl::OUString(s.pText);
    }
    EXPECT_TRUE(aEngine.IsModified());
    EXPECT_EQ(rtl::OUString(u"ab!"), aView.GetSelected());

    // Inserted text with a line feed leaves the caret in the new paragraph, or selects it all.
    aView.SetSelection(ESelection(0, 1, 0, 1));
    aView.InsertText(rtl::OUString(u"12\n34"));
    EXPECT_EQ(rtl::OUString(u"a12\n34b!"), aEngine.GetText());
    EXPECT_EQ(ESelection(1, 2, 1, 2), aView.GetSelection());
    aView.InsertText(rtl::OUString(u"Z"), true);
    EXPECT_EQ(ESelection(1, 2, 1, 3), aView.GetSelection());
}
