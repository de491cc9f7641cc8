// The edit view: typing and editing keys over paragraphs, the selection's clamping, and
// inserting text that spans paragraphs; the engine's notifications, geometry and attributes.
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>

#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A key without a character: the character code is 0, so the view can act on the key code alone.
// Typed characters are built the other way round in the steps, with a character and key code 0.
KeyEvent key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
{
    return KeyEvent(0, KeyCode(nCode, nModifier));
}

/** Counts the moving links' calls and keeps the paragraph order seen at the begin. */
struct MoveSpy
{
    // Set this before the links can be called: only calls that pass this outliner are counted.
    Outliner* mpOutliner = nullptr;
    int mnBegins = 0;
    int mnEnds = 0;
    DECL_LINK(OnBegin, Outliner*);
    DECL_LINK(OnEnd, Outliner*);
};
IMPL_LINK(MoveSpy, OnBegin, Outliner*, pOutliner)
{
    // The comparison adds 1 or 0, so a call with another outliner leaves the count as it is and
    // shows up as a missing begin.
    mnBegins += pOutliner == mpOutliner;
    return 0;
}
IMPL_LINK(MoveSpy, OnEnd, Outliner*, pOutliner)
{
    mnEnds += pOutliner == mpOutliner;
    return 0;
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

    // Paragraph 7 and 9 do not exist; both ends go to the last position, behind "cd" in paragraph
    // 1.
    aView.SetSelection(ESelection(7, 7, 9, 9)); // clamped to the end
    EXPECT_EQ(ESelection(1, 2, 1, 2), aView.GetSelection());
    // A key the view has no use for returns false and leaves the text unmodified.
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
    // The steps build on each other. Backspace at the start of "cd" joins the paragraphs with the
    // caret at 2, and Delete at the end of "abx" joins them from the other side. Shift+Left gives
    // the selection 3 to 2, its end before its start, and the next Delete removes just the "x".
    // Typing "!" over the selected "cd" replaces it.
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
    // The caret was at 1, so "12" joins the "a" before it and "34" takes along the "b!" that stood
    // behind.
    aView.InsertText(rtl::OUString(u"12\n34"));
    EXPECT_EQ(rtl::OUString(u"a12\n34b!"), aEngine.GetText());
    EXPECT_EQ(ESelection(1, 2, 1, 2), aView.GetSelection());
    // With true the inserted text stays selected: "Z" goes in at 2 and the selection runs to 3.
    aView.InsertText(rtl::OUString(u"Z"), true);
    EXPECT_EQ(ESelection(1, 2, 1, 3), aView.GetSelection());
}

namespace
{
// Counts the engine's notifications by kind.
struct NotifyLog
{
    std::vector<EENotifyType> aKinds;
    // A static function with the plain signature a Link takes; the object given to the Link comes
    // back as pThis.
    static long Hdl(void* pThis, void* pNotify)
    {
        // Only the kind is kept, in order of arrival, so the tests can compare whole sequences.
        static_cast<NotifyLog*>(pThis)->aKinds.push_back(
            static_cast<EENotify*>(pNotify)->eNotificationType);
        return 0;
    }
};
} // namespace

TEST(EditEngineText, TheShownTextHasEachFieldAsItsText)
{
    EditEngineItemPool aPool;
    EditEngine aEngine(&aPool);
    aEngine.SetText(rtl::OUString(u"go to \nlinebreak"));
    // The break goes in at 4 before the field goes in at 0 of the same paragraph. The field takes
    // one position, so the other way round the break would have to go to 5.
    aEngine.QuickInsertLineBreak(ESelection(1, 4, 1, 4));
    aEngine.QuickInsertField(
        QvxFieldItem(QvxURLField(u"https://example.org/", u"the site", u"", 2), EE_FEATURE_FIELD),
        ESelection(0, 6, 0, 6));
    aEngine.QuickInsertField(
        QvxFieldItem(QvxURLField(u"https://example.org/b", u"B", u"", 2), EE_FEATURE_FIELD),
        ESelection(1, 0, 1, 0));
    // A field is one position in a selection, however long its text. The second paragraph is thus
    // 11 long: the field, "line", the break and "break".
    struct Case
    {
        const char* what;
        ESelection aSel;
        const char16_t* pShown;
    } const aCases[] = {
        {"all of it, the line break kept", ESelection(0, 0, 1, 11),
         u"go to the site\nBline\nbreak"},
        {"the field alone", ESelection(0, 6, 0, 7), u"the site"},
        {"from the middle, backwards", ESelection(1, 3, 0, 3), u"to the site\nBli"},
        {"no field", ESelection(0, 0, 0, 5), u"go to"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rtl::OUString(c.pShown), aEngine.GetShownText(c.aSel));
    }
    // The same range as "the field alone" above, which showed "the site".
    EXPECT_EQ(aEngine.GetText(ESelection(0, 6, 0, 7)), rtl::OUString(CH_FEATURE))
        << "the text itself keeps the field's character";
}

TEST(EditEngineText, NotificationsAndGeometry)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    EditEngine aEngine(nullptr);
    NotifyLog aLog;
    // Set before the text, so that the log sees the notifications SetText sends.
    aEngine.SetNotifyHdl(Link(&aLog, &NotifyLog::Hdl));
    aEngine.SetText(rtl::OUString(u"ab cd\nxyz"));
    EXPECT_FALSE(aLog.aKinds.empty());
    EditView aView(&aEngine, &aWin);
    // Cleared after the view is made, so the comparison below holds just what the selection change
    // sends.
    aLog.aKinds.clear();
    aView.SetSelection(ESelection(0, 1));
    EXPECT_EQ(std::vector<EENotifyType>{EE_NOTIFY_TEXTVIEWSELECTIONCHANGED}, aLog.aKinds);
    aLog.aKinds.clear();
    // Index 2 is behind the last paragraph, so this appends. Exactly one notification is expected.
    aEngine.InsertParagraph(2, rtl::OUString(u"new"));
    EXPECT_EQ(std::vector<EENotifyType>{EE_NOTIFY_PARAGRAPHINSERTED}, aLog.aKinds);
    aEngine.RemoveParagraph(2);
    // Only the last kind is compared, so others may come before it.
    EXPECT_EQ(EE_NOTIFY_PARAGRAPHREMOVED, aLog.aKinds.back());

    // One line per paragraph, characters left to right, the nearest caret position at a point.
    const long nLine = long(aEngine.GetTextHeight(0));
    EXPECT_GT(nLine, 0);
    // The third paragraph is gone again, which leaves two lines.
    EXPECT_EQ(sal_uInt32(2 * nLine), aEngine.GetTextHeight());
    EXPECT_EQ(Point(0, nLine), aEngine.GetDocPosTopLeft(1));
    const Rectangle aB = aEngine.GetCharacterBounds(EPosition{0, 1});
    const Rectangle aA = aEngine.GetCharacterBounds(EPosition{0, 0});
    EXPECT_EQ(0, aA.Left());
    // A rectangle's right edge belongs to it, so the next character starts one further on.
    EXPECT_EQ(aA.Right() + 1, aB.Left());
    EXPECT_EQ(nLine, aB.GetHeight());
    // The x lies just inside the "b" of the first paragraph, the y just inside the second line.
    // The nearest caret position there is the one between "x" and "y".
    const EPosition aAt = aEngine.FindDocPosition(Point(aB.Left() + 1, nLine + 1));
    EXPECT_EQ(1, aAt.nPara);
    EXPECT_EQ(1, aAt.nIndex);
    // Position 4 is inside "cd"; position 2 below is just behind "ab", which still counts as that
    // word.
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
    // The two bold runs touch at 4 and have equal values, yet they stay two. The count is asserted
    // because the next line reads an element.
    ASSERT_EQ(2u, aEngine.GetCharAttribs(0).size());
    EXPECT_EQ(2, aEngine.GetCharAttribs(0)[0].nStart);

    std::vector<sal_uInt16> aEnds;
    aEngine.GetPortions(0, aEnds);
    // The portions are given by their ends: plain to 2, bold to 4, bold to 6, plain to 8. The
    // border at 4 is there because the runs were not merged.
    EXPECT_EQ((std::vector<sal_uInt16>{2, 4, 6, 8}), aEnds);
    // An attribute counts as set when runs cover the whole range, even if it takes more than one.
    // Range 0-4 is bold only from 2, so its state is ambiguous rather than set or default.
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
    // The same range 2-6 that was set above: asked for paragraph attributes only, the answer
    // leaves the character runs out.
    EXPECT_EQ(
        QFX_ITEM_DEFAULT,
        aEngine.GetAttribs(0, 2, 6, GETATTRIBS_PARAATTRIBS).GetItemState(EE_CHAR_WEIGHT, false));
}

TEST(EditEngineText, ANewValueOfAnAttributeReplacesTheOldOneOverItsRange)
{
    EditEngineItemPool aPool;
    EditEngine aEngine(&aPool);
    aEngine.SetText(rtl::OUString(u"abcdefgh"));
    // Builds a set with nothing but the weight, so that applying it can only displace other
    // weights.
    auto weightSet = [&aEngine](FontWeight eWeight)
    {
        QfxItemSet aSet(aEngine.GetEmptyItemSet());
        aSet.Put(QvxWeightItem(eWeight));
        return aSet;
    };
    aEngine.QuickSetAttribs(weightSet(WEIGHT_BOLD), ESelection(0, 0, 0, 8));
    aEngine.QuickSetAttribs(weightSet(WEIGHT_NORMAL), ESelection(0, 0, 0, 8));
    ASSERT_EQ(1u, aEngine.GetCharAttribs(0).size()) << "the bold run is gone";
    // Normal is a value of its own here, so the state is set and not default, although the text no
    // longer is bold.
    EXPECT_EQ(QFX_ITEM_SET, aEngine.GetAttribs(0, 0, 8).GetItemState(EE_CHAR_WEIGHT, false));

    // A value over the middle splits the old run around it.
    aEngine.QuickSetAttribs(weightSet(WEIGHT_BOLD), ESelection(0, 3, 0, 5));
    const struct
    {
        sal_uInt16 nStart, nEnd;
        FontWeight eWeight;
    } aRuns[] = {{0, 3, WEIGHT_NORMAL}, {3, 5, WEIGHT_BOLD}, {5, 8, WEIGHT_NORMAL}};
    // Asserted before the loop, which reads three elements by index.
    ASSERT_EQ(3u, aEngine.GetCharAttribs(0).size());
    for (size_t i = 0; i < 3; ++i)
    {
        const EECharAttrib& r = aEngine.GetCharAttribs(0)[i];
        EXPECT_EQ(aRuns[i].nStart, r.nStart) << i;
        EXPECT_EQ(aRuns[i].nEnd, r.nEnd) << i;
        // The cast holds because nothing but weight items has been set on this text so far.
        EXPECT_EQ(aRuns[i].eWeight, static_cast<const QvxWeightItem&>(*r.pItem).GetWeight()) << i;
    }
    // Other attributes over the range stay.
    QfxItemSet aItalic(aEngine.GetEmptyItemSet());
    aItalic.Put(QvxPostureItem(ITALIC_NORMAL));
    aEngine.QuickSetAttribs(aItalic, ESelection(0, 0, 0, 8));
    // The three weight runs and one italic run over 0-8, which the weight borders at 3 and 5 do
    // not cut.
    EXPECT_EQ(4u, aEngine.GetCharAttribs(0).size());
}

TEST(EditEngineText, CharacterAttributesMoveWithTheTextTheyCover)
{
    EditEngineItemPool aPool;
    EditEngine aEngine(&aPool);
    // The runs of each paragraph as "start-end" with "/" between paragraphs, in order.
    auto runs = [&aEngine]
    {
        std::string aOut;
        for (sal_uInt16 p = 0; p < aEngine.GetParagraphCount(); ++p)
        {
            // Sorted as numbers, so the result does not hang on the order in which the engine
            // keeps the runs.
            std::vector<std::pair<int, int>> aRanges;
            for (const EECharAttrib& r : aEngine.GetCharAttribs(p))
                aRanges.emplace_back(r.nStart, r.nEnd);
            std::sort(aRanges.begin(), aRanges.end());
            // The slash stands before a paragraph and each range ends in a blank: "1-2 /0-2 " is a
            // run in the first paragraph and one in the second, while "1-2 /" has none in the
            // second.
            aOut += p ? "/" : "";
            for (const auto& [nStart, nEnd] : aRanges)
                aOut += std::to_string(nStart) + "-" + std::to_string(nEnd) + " ";
        }
        return aOut;
    };
    // The steps capture this set by reference, so it must live until the loop has run.
    QfxItemSet aBold(aEngine.GetEmptyItemSet());
    aBold.Put(QvxWeightItem(WEIGHT_BOLD));
    // A step edits what the one before it left. Text typed at 4 inside 3-5 stretches the run to
    // 3-7, but text typed at its end, 7, is not taken in. The line break is a character within the
    // paragraph, so it shifts the run to 4-8 without a slash. Deleting 1-3 cuts the front off run
    // 2-4 and leaves 1-2. After a split through a run, joining gives 1-2 and 2-4, not one run, and
    // a run whose text is deleted goes with it.
    const struct
    {
        const char* pWhat;
        std::function<void()> aEdit;
        const char* pText;
        const char* pRuns;
    } aSteps[] = {
        {"set", [&] { aEngine.QuickSetAttribs(aBold, ESelection(0, 2, 0, 4)); }, "abcdef", "2-4 "},
        {"typed before", [&] { aEngine.QuickInsertText(u"x", ESelection(0, 0)); }, "xabcdef",
         "3-5 "},
        {"typed inside", [&] { aEngine.QuickInsertText(u"yy", ESelection(0, 4)); }, "xabcyydef",
         "3-7 "},
        {"typed after", [&] { aEngine.QuickInsertText(u"z", ESelection(0, 7)); }, "xabcyydzef",
         "3-7 "},
        {"line break before", [&] { aEngine.QuickInsertLineBreak(ESelection(0, 1)); },
         "x\nabcyydzef", "4-8 "},
        {"deleted before", [&] { aEngine.QuickDelete(ESelection(0, 0, 0, 2)); }, "abcyydzef",
         "2-6 "},
        {"deleted inside", [&] { aEngine.QuickDelete(ESelection(0, 3, 0, 5)); }, "abcdzef", "2-4 "},
        {"deleted over its start", [&] { aEngine.QuickDelete(ESelection(0, 1, 0, 3)); }, "adzef",
         "1-2 "},
        {"split before", [&] { aEngine.QuickInsertText(u"\n", ESelection(0, 1)); }, "a\ndzef",
         "/0-1 "},
        {"joined again", [&] { aEngine.QuickDelete(ESelection(0, 1, 1, 0)); }, "adzef", "1-2 "},
        {"split inside", [&] { aEngine.QuickInsertText(u"\n", ESelection(0, 2)); }, "ad\nzef",
         "1-2 /"},
        {"joined", [&] { aEngine.QuickDelete(ESelection(0, 2, 1, 0)); }, "adzef", "1-2 "},
        {"set wider", [&] { aEngine.QuickSetAttribs(aBold, ESelection(0, 1, 0, 4)); }, "adzef",
         "1-4 "},
        {"split in the middle", [&] { aEngine.QuickInsertText(u"\n", ESelection(0, 2)); },
         "ad\nzef", "1-2 /0-2 "},
        {"joined", [&] { aEngine.QuickDelete(ESelection(0, 2, 1, 0)); }, "adzef", "1-2 2-4 "},
        {"deleted whole", [&] { aEngine.QuickDelete(ESelection(0, 1, 0, 4)); }, "af", ""},
    };
    // The lambdas in the table have only been stored so far, so the text is in place before the
    // first of them runs.
    aEngine.SetText(rtl::OUString(u"abcdef"));
    for (const auto& st : aSteps)
    {
        st.aEdit();
        EXPECT_EQ(std::string(aEngine.GetText().toUtf8().view()), st.pText) << st.pWhat;
        EXPECT_EQ(runs(), st.pRuns) << st.pWhat;
    }
}

TEST(OutlinerMove, TheSelectionMovesAPlaceWithItsDeeperParagraphs)
{
    // The outline is T1 with a and, below a, b; then T2 with c; then T3. Depth -1 is a title, 0 a
    // point and 1 a deeper point. A difference of 1 moves T1, a and b down past T2 and c, so T1
    // lands at index 2. A title passes a whole outline, while c at 4 passes only the title T2 and
    // so ends under T1.
    struct
    {
        sal_uInt16 nFirst, nLast;
        long nDiff;
        const char* pExpected; // the paragraphs afterwards; null when nothing moves
        sal_uInt16 nSelFirst;  // where the selection's first paragraph is then
    } const aCases[] = {
        {0, 0, -1, nullptr, 0},          // the first can go no higher
        {5, 5, 1, nullptr, 5},           // the last no lower
        {0, 0, 1, "T2 c T1 a b T3", 2},  // a title takes its outline along, past T2's
        {3, 3, -1, "T2 c T1 a b T3", 0}, // up past the title before and its outline
        {1, 1, 1, "T1 T2 a b c T3", 2},  // a point with its deeper one, past the next title
        {2, 2, -1, "T1 b a T2 c T3", 1}, // a deeper point up past one paragraph
        {3, 5, -1, "T2 c T3 T1 a b", 0}, // a selection of two titles
        {4, 4, -1, "T1 a b c T2 T3", 3}, // out of its slide into the one before
    };
    for (const auto& rCase : aCases)
    {
        WorkWindow aWin;
        aWin.SetSizePixel(Size(200, 100));
        Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
        const std::pair<const char16_t*, sal_Int16> aParas[] = {
            {u"T1", -1}, {u"a", 0}, {u"b", 1}, {u"T2", -1}, {u"c", 0}, {u"T3", -1}};
        for (const auto& [pText, nDepth] : aParas)
            aOutliner.Insert(rtl::OUString(pText), EE_PARA_ALL, nDepth);
        // Taken before the move, so that the same record can be looked for at its new index.
        Paragraph* pMoved = aOutliner.GetParagraph(rCase.nFirst);
        MoveSpy aSpy;
        aSpy.mpOutliner = &aOutliner;
        // The links are set after the outline is built, so the counts below come from the move
        // alone.
        aOutliner.SetBeginMovingHdl(LINK(&aSpy, MoveSpy, OnBegin));
        aOutliner.SetEndMovingHdl(LINK(&aSpy, MoveSpy, OnEnd));
        OutlinerView aView(&aOutliner, &aWin);
        aView.SetSelection(ESelection(rCase.nFirst, 0, rCase.nLast, 0));

        const std::string aWhat = std::to_string(rCase.nFirst) + ".." +
                                  std::to_string(rCase.nLast) + " by " +
                                  std::to_string(rCase.nDiff);
        // The result tells whether anything moved; at the upper and lower ends it is false.
        EXPECT_EQ(aView.AdjustHeight(rCase.nDiff), rCase.pExpected != nullptr) << aWhat;
        const auto order = [&aOutliner]()
        {
            std::string aOrder;
            for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
                aOrder += (i ? " " : "") + std::string(aOutliner.GetText(i).toUtf8().getStr());
            return aOrder;
        };
        EXPECT_EQ(order(), rCase.pExpected ? rCase.pExpected : "T1 a b T2 c T3") << aWhat;
        // One begin and one end for a move, however many paragraphs it takes along, and none when
        // nothing moves.
        EXPECT_EQ(aSpy.mnBegins, rCase.pExpected ? 1 : 0) << aWhat;
        EXPECT_EQ(aSpy.mnEnds, aSpy.mnBegins) << aWhat;
        // The paragraph records went with their text, and the selection with them.
        EXPECT_EQ(aOutliner.GetParagraph(rCase.nSelFirst), pMoved) << aWhat;
        EXPECT_EQ(aView.GetSelection().nStartPara, rCase.nSelFirst) << aWhat;
        // A move the other way puts them back.
        if (rCase.pExpected)
        {
            // Uses the selection as the first move left it. Had it stayed at the old index, this
            // call would move another paragraph.
            EXPECT_TRUE(aView.AdjustHeight(-rCase.nDiff)) << aWhat;
            EXPECT_EQ(order(), "T1 a b T2 c T3") << aWhat << " and back";
        }
    }
}

TEST(OutlinerCollapse, HiddenParagraphsAreTheChildrenOfACollapsedOneAndKeepTheirOwnState)
{
    // Here a and c are points under T1, b is below a, and d is under T2. The fifth case collapses
    // a, then T1, and expands only T1: c comes back, but b stays hidden because a is still
    // collapsed.
    struct
    {
        std::vector<sal_uInt16> aCollapsed; // collapsed in this order
        std::vector<sal_uInt16> aExpanded;  // then expanded
        const char* pShown;
    } const aCases[] = {
        {{}, {}, "T1 a b c T2 d"},
        {{0}, {}, "T1 T2 d"},         // a title hides its whole outline
        {{1}, {}, "T1 a c T2 d"},     // a point only its deeper ones
        {{2}, {}, "T1 a b c T2 d"},   // no children: nothing to collapse
        {{1, 0}, {0}, "T1 a c T2 d"}, // expanded again, a keeps its own state
        {{0, 1}, {0, 1}, "T1 a b c T2 d"},
        {{5}, {}, "T1 a b c T2 d"}, // the last paragraph has no children
        {{0, 4}, {}, "T1 T2"},
    };
    for (const auto& rCase : aCases)
    {
        Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
        const std::pair<const char16_t*, sal_Int16> aParas[] = {
            {u"T1", -1}, {u"a", 0}, {u"b", 1}, {u"c", 0}, {u"T2", -1}, {u"d", 0}};
        for (const auto& [pText, nDepth] : aParas)
            aOutliner.Insert(rtl::OUString(pText), EE_PARA_ALL, nDepth);
        // Collapsing hides paragraphs without removing them, so the indexes still fit for the
        // calls that follow.
        for (sal_uInt16 i : rCase.aCollapsed)
            aOutliner.Collapse(aOutliner.GetParagraph(i));
        for (sal_uInt16 i : rCase.aExpanded)
            aOutliner.Expand(aOutliner.GetParagraph(i));
        std::string aShown;
        // Goes over the hidden paragraphs too and leaves out those the outliner does not show.
        for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
            if (aOutliner.IsParagraphShown(i))
                aShown += (aShown.empty() ? "" : " ") +
                          std::string(aOutliner.GetText(i).toUtf8().getStr());
        EXPECT_EQ(aShown, rCase.pShown) << rCase.pShown;
        EXPECT_EQ(aOutliner.GetParagraphCount(), 6) << "hidden paragraphs stay text";
    }
    Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
    aOutliner.Insert(rtl::OUString(u"T"), EE_PARA_ALL, -1);
    aOutliner.Insert(rtl::OUString(u"x"), EE_PARA_ALL, 0);
    Paragraph* pTitle = aOutliner.GetParagraph(0);
    EXPECT_TRUE(aOutliner.HasChildren(pTitle));
    EXPECT_TRUE(aOutliner.IsExpanded(pTitle));
    EXPECT_FALSE(aOutliner.HasChildren(aOutliner.GetParagraph(1)));
    // Expanded means having children and showing them, so a paragraph without children is neither
    // collapsible nor expanded.
    EXPECT_FALSE(aOutliner.IsExpanded(aOutliner.GetParagraph(1))) << "no children";
    aOutliner.Collapse(pTitle);
    EXPECT_FALSE(aOutliner.IsExpanded(pTitle));
    EXPECT_FALSE(aOutliner.IsParagraphShown(1));
    // An index past the end gets false as its answer, so it needs no check before the call.
    EXPECT_FALSE(aOutliner.IsParagraphShown(7)) << "no such paragraph";
}

TEST(EditViewTest, TextBeyondTheEnginesPositionsIsRefusedWhole)
{
    // Positions are 16 bits: at most 65534 characters a paragraph and 65534 paragraphs.
    const auto repeat = [](sal_Int32 n, char16_t c)
    {
        // Parentheses pick the constructor with a count and a character; braces would make a
        // string of two characters.
        const std::u16string aText(size_t(n), c);
        return rtl::OUString(aText.data(), n);
    };
    const auto chars = [&](sal_Int32 n) { return repeat(n, u'x'); };
    const auto lines = [&](sal_Int32 n) { return repeat(n, u'\n'); };
    // The text is "abc", one paragraph of 3. Adding 65531 characters gives exactly 65534, one more
    // is refused, and over the selected 3 the full 65534 fit because those are replaced. Behind a
    // break the new piece counts by itself, so 65535 is too long. With 65533 breaks the one
    // paragraph becomes 65534.
    struct
    {
        const char* pWhat;
        ESelection aSel;
        rtl::OUString aText;
        bool bFits;
    } const aCases[] = {
        {"to the longest paragraph", ESelection(0, 2), chars(65534 - 3), true},
        {"one character more", ESelection(0, 2), chars(65534 - 2), false},
        {"over the selection", ESelection(0, 0, 0, 3), chars(65534), true},
        {"a long piece after a break", ESelection(0, 3), u"\n" + chars(65535), false},
        {"to the most paragraphs", ESelection(0, 1), lines(65534 - 1), true},
        {"one paragraph more", ESelection(0, 1), lines(65534), false},
    };
    for (const auto& c : aCases)
    {
        WorkWindow aWin;
        EditEngine aEngine(nullptr);
        aEngine.SetText(rtl::OUString(u"abc"));
        aEngine.ClearModifyFlag();
        EditView aView(&aEngine, &aWin);
        aView.SetSelection(c.aSel);
        // Asked first, while the text is still "abc", and with the selection passed in; the view's
        // insert must then come to the same answer.
        EXPECT_EQ(c.bFits, aEngine.CanInsertText(c.aText, c.aSel)) << c.pWhat;
        EXPECT_EQ(c.bFits, aView.InsertText(c.aText)) << c.pWhat;
        // The rest is about refused text, which must leave no part of itself behind: text,
        // selection and modify flag are as before the call.
        if (c.bFits)
            continue;
        EXPECT_EQ(rtl::OUString(u"abc"), aEngine.GetText()) << c.pWhat;
        EXPECT_EQ(c.aSel, aView.GetSelection()) << c.pWhat;
        EXPECT_FALSE(aEngine.IsModified()) << c.pWhat;
    }
}
