// The edit view: typing and editing keys over paragraphs, the selection's clamping, and
// inserting text that spans paragraphs; the engine's notifications, geometry and attributes.
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>

#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <vector>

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

namespace
{
// Counts the engine's notifications by kind.
struct NotifyLog
{
    std::vector<EENotifyType> aKinds;
    static long Hdl(void* pThis, void* pNotify)
    {
        static_cast<NotifyLog*>(pThis)->aKinds.push_back(
            static_cast<EENotify*>(pNotify)->eNotificationType);
        return 0;
    }
};
} // namespace

TEST(EditEngineText, NotificationsAndGeometry)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    EditEngine aEngine(nullptr);
    NotifyLog aLog;
    aEngine.SetNotifyHdl(Link(&aLog, &NotifyLog::Hdl));
    aEngine.SetText(rtl::OUString(u"ab cd\nxyz"));
    EXPECT_FALSE(aLog.aKinds.empty());
    EditView aView(&aEngine, &aWin);
    aLog.aKinds.clear();
    aView.SetSelection(ESelection(0, 1));
    EXPECT_EQ(std::vector<EENotifyType>{EE_NOTIFY_TEXTVIEWSELECTIONCHANGED}, aLog.aKinds);
    aLog.aKinds.clear();
    aEngine.InsertParagraph(2, rtl::OUString(u"new"));
    EXPECT_EQ(std::vector<EENotifyType>{EE_NOTIFY_PARAGRAPHINSERTED}, aLog.aKinds);
    aEngine.RemoveParagraph(2);
    EXPECT_EQ(EE_NOTIFY_PARAGRAPHREMOVED, aLog.aKinds.back());

    // One line per paragraph, characters left to right, the nearest caret position at a point.
    const long nLine = long(aEngine.GetTextHeight(0));
    EXPECT_GT(nLine, 0);
    EXPECT_EQ(sal_uInt32(2 * nLine), aEngine.GetTextHeight());
    EXPECT_EQ(Point(0, nLine), aEngine.GetDocPosTopLeft(1));
    const Rectangle aB = aEngine.GetCharacterBounds(EPosition{0, 1});
    const Rectangle aA = aEngine.GetCharacterBounds(EPosition{0, 0});
    EXPECT_EQ(0, aA.Left());
    EXPECT_EQ(aA.Right() + 1, aB.Left());
    EXPECT_EQ(nLine, aB.GetHeight());
    const EPosition aAt = aEngine.FindDocPosition(Point(aB.Left() + 1, nLine + 1));
    EXPECT_EQ(1, aAt.nPara);
    EXPECT_EQ(1, aAt.nIndex);
    EXPECT_EQ(ESelection(0, 3, 0, 5), aEngine.GetWord(ESelection(0, 4), EE_WORDTYPE_DICTIONARY));
    EXPECT_EQ(ESelection(0, 0, 0, 2), aEngine.GetWord(ESelection(0, 2), EE_WORDTYPE_DICTIONARY));
    EXPECT_GE(long(aEngine.CalcTextWidth()), aEngine.GetCharacterBounds(EPosition{0, 4}).Right());
}

TEST(EditEngineText, AttributesOfARangeAndRuns)
{
    EditEngineItemPool aPool;
    EditEngine aEngine(&aPool);
    aEngine.SetText(rtl::OUString(u"abcdefgh"));
    QfxItemSet aBold(aEngine.GetEmptyItemSet());
    aBold.Put(QvxWeightItem(WEIGHT_BOLD));
    // Set out of order: the runs are read in order of their starts.
    aEngine.QuickSetAttribs(aBold, ESelection(0, 4, 0, 6));
    aEngine.QuickSetAttribs(aBold, ESelection(0, 2, 0, 4));
    ASSERT_EQ(2u, aEngine.GetCharAttribs(0).size());
    EXPECT_EQ(2, aEngine.GetCharAttribs(0)[0].nStart);

    std::vector<sal_uInt16> aEnds;
    aEngine.GetPortions(0, aEnds);
    EXPECT_EQ((std::vector<sal_uInt16>{2, 4, 6, 8}), aEnds);
    const struct
    {
        sal_uInt16 nStart, nEnd;
        QfxItemState eState;
    } aCases[] = {
        {2, 6, QFX_ITEM_SET},      // two adjacent equal runs
        {3, 3, QFX_ITEM_SET},      // an empty range inside
        {0, 4, QFX_ITEM_DONTCARE}, // partly covered
        {6, 8, QFX_ITEM_DEFAULT},  // none there
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.eState,
                  aEngine.GetAttribs(0, c.nStart, c.nEnd).GetItemState(EE_CHAR_WEIGHT, false))
            << c.nStart << "-" << c.nEnd;
    EXPECT_EQ(
        QFX_ITEM_DEFAULT,
        aEngine.GetAttribs(0, 2, 6, GETATTRIBS_PARAATTRIBS).GetItemState(EE_CHAR_WEIGHT, false));
}
