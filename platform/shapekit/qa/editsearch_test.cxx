// Search and replace in the edit engine: each step of the search dialog's commands on an edit
// view's selection, forward and backward, with case and whole words, and the search item's
// members as the command tables reach them.
#include <shapekit/editview.hxx>

#include <appframe/srchitem.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Case and whole words stay as a new item has them; a caller that needs them sets them on the
// returned item. With that default "cat" also finds "Cat", which the steps below rely on.
QvxSearchItem item(QvxSearchCmd eCmd, const char16_t* pSearch, const char16_t* pReplace = u"",
                   bool bBackward = false)
{
    QvxSearchItem aItem;
    aItem.SetCommand(eCmd);
    aItem.SetSearchString(rtl::OUString(pSearch));
    aItem.SetReplaceString(rtl::OUString(pReplace));
    aItem.SetBackward(bBackward);
    return aItem;
}

// The UTF-8 buffer is a temporary, so it is copied into the returned string before the statement
// ends.
std::string str(const rtl::OUString& r)
{
    return std::string(r.toUtf8().getStr());
}
} // namespace

TEST(EditSearchTest, EachStepFindsOrReplacesFromTheSelection)
{
    // A command and what must hold after it: the returned count, the whole text and the view's
    // selection.
    struct Step
    {
        QvxSearchCmd eCmd;
        bool bBackward;
        sal_uInt16 nFound;
        const char* pText;
        ESelection aSel;
    };
    // "cat" twice in the first paragraph, once in the second with another case.
    const Step aSteps[] = {
        {QVX_SEARCHCMD_FIND, false, 1, "a cat, a cat\nCat", ESelection(0, 2, 0, 5)},
        {QVX_SEARCHCMD_FIND, false, 1, "a cat, a cat\nCat", ESelection(0, 9, 0, 12)},
        {QVX_SEARCHCMD_FIND_ALL, false, 1, "a cat, a cat\nCat", ESelection(1, 0, 1, 3)},
        // The end of the text: nothing changes.
        {QVX_SEARCHCMD_FIND, false, 0, "a cat, a cat\nCat", ESelection(1, 0, 1, 3)},
        {QVX_SEARCHCMD_FIND, true, 1, "a cat, a cat\nCat", ESelection(0, 9, 0, 12)},
        // A selected match is replaced; the next replace selects the match before it.
        {QVX_SEARCHCMD_REPLACE, true, 1, "a cat, a dog\nCat", ESelection(0, 9, 0, 9)},
        {QVX_SEARCHCMD_REPLACE, true, 1, "a cat, a dog\nCat", ESelection(0, 2, 0, 5)},
        {QVX_SEARCHCMD_REPLACE, false, 1, "a dog, a dog\nCat", ESelection(0, 5, 0, 5)},
        {QVX_SEARCHCMD_REPLACE, false, 1, "a dog, a dog\nCat", ESelection(1, 0, 1, 3)},
        {QVX_SEARCHCMD_REPLACE_ALL, false, 1, "a dog, a dog\ndog", ESelection(1, 3, 1, 3)},
        {QVX_SEARCHCMD_REPLACE_ALL, false, 0, "a dog, a dog\ndog", ESelection(1, 3, 1, 3)},
    };
    // Engine and view outlive the loop, so a step starts from the selection and text the step
    // before it left. The first find selects 2-5; the second goes on from there to 9-12. Backward,
    // a replace leaves the caret at 9, before the new "dog", so the next search runs away from it;
    // forward it leaves it at 5, behind the word.
    EditEngine aEngine(nullptr);
    aEngine.SetText(rtl::OUString(u"a cat, a cat\nCat"));
    EditView aView(&aEngine, nullptr);
    aView.SetSelection(ESelection(0, 0));
    int n = 0;
    for (const Step& s : aSteps)
    {
        // The trace counts from 1, so a failure names the step's place in the table.
        SCOPED_TRACE(++n);
        EXPECT_EQ(s.nFound, aView.StartSearchAndReplace(item(s.eCmd, u"cat", u"dog", s.bBackward)));
        EXPECT_EQ(s.pText, str(aEngine.GetText()));
        EXPECT_EQ(s.aSel, aView.GetSelection());
    }
}

TEST(EditSearchTest, ASelectionThatIsNoLongerTheMatchIsNotReplaced)
{
    EditEngine aEngine(nullptr);
    aEngine.SetText(rtl::OUString(u"one two one"));
    EditView aView(&aEngine, nullptr);
    aView.SetSelection(ESelection(0, 4, 0, 7)); // the user selected "two"
    // Replace compares the selected text with the search string before it writes. "two" is no
    // match, so the call only moves on to the "one" at 8-11, and the 1 returned counts that find,
    // not a replacement.
    EXPECT_EQ(1, aView.StartSearchAndReplace(item(QVX_SEARCHCMD_REPLACE, u"one", u"1")));
    // It searched on instead, and selected the next match.
    EXPECT_EQ("one two one", str(aEngine.GetText()));
    EXPECT_EQ(ESelection(0, 8, 0, 11), aView.GetSelection());
}

TEST(EditSearchTest, CaseAndWholeWordsDecideWhatMatches)
{
    struct Case
    {
        bool bExact;
        bool bWordOnly;
        const char16_t* pSearch;
        const char* pReplaced;
        sal_uInt16 nCount;
    };
    // The text is "An an AN ban". Ignoring case, "an" occurs four times, the last inside "ban";
    // whole words drop that one and leave three. With case, only the second word and the end of
    // "ban" match, and with both settings just the second word. An empty search string matches
    // nothing.
    const Case aCases[] = {
        {false, false, u"an", "X X X bX", 4},   {true, false, u"an", "An X AN bX", 2},
        {false, true, u"an", "X X X ban", 3},   {true, true, u"an", "An X AN ban", 1},
        {false, false, u"", "An an AN ban", 0}, {false, false, u"ban!", "An an AN ban", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(rtl::OUString(c.pSearch)));
        EditEngine aEngine(nullptr);
        aEngine.SetText(rtl::OUString(u"An an AN ban"));
        EditView aView(&aEngine, nullptr);
        QvxSearchItem aItem = item(QVX_SEARCHCMD_REPLACE_ALL, c.pSearch, u"X");
        aItem.SetExact(c.bExact);
        aItem.SetWordOnly(c.bWordOnly);
        // HasText is asked before the replace, which takes the matches out of the text.
        EXPECT_EQ(c.nCount != 0, aEngine.HasText(aItem));
        EXPECT_EQ(c.nCount, aView.StartSearchAndReplace(aItem));
        EXPECT_EQ(c.pReplaced, str(aEngine.GetText()));
    }
}

TEST(EditSearchTest, TheItemsMembersAreReachedByTheirIds)
{
    QvxSearchItem aItem;
    EXPECT_EQ(10291, aItem.Which());
    struct Member
    {
        sal_uInt8 nId;
        com::tav::quor::orv::Any aValue;
    };
    // Member 17 is put as 0, and GetExact is true afterwards, although a new item ignores case.
    const Member aMembers[] = {
        {5, com::tav::quor::orv::Any(true)},
        {11, com::tav::quor::orv::Any(rtl::OUString(u"find"))},
        {12, com::tav::quor::orv::Any(rtl::OUString(u"put"))},
        {17, com::tav::quor::orv::Any(sal_Int32(0))},
        {10, com::tav::quor::orv::Any(sal_Int32(QVX_SEARCHFLAG_WORD_ONLY))},
        {18, com::tav::quor::orv::Any(sal_Int16(QVX_SEARCHCMD_REPLACE_ALL))},
    };
    for (const Member& m : aMembers)
    {
        // The id is a byte type, which a stream would print as a character; the cast makes the
        // trace show a number.
        SCOPED_TRACE(int(m.nId));
        // The values gather in one item, so the getters after the loop also show that no later
        // member overwrote an earlier one.
        EXPECT_TRUE(aItem.PutValue(m.aValue, m.nId));
        com::tav::quor::orv::Any aBack;
        EXPECT_TRUE(aItem.QueryValue(aBack, m.nId));
        EXPECT_TRUE(m.aValue == aBack);
    }
    EXPECT_TRUE(aItem.GetBackward());
    EXPECT_EQ("find", str(aItem.GetSearchString()));
    EXPECT_EQ("put", str(aItem.GetReplaceString()));
    EXPECT_TRUE(aItem.GetExact());
    EXPECT_TRUE(aItem.GetWordOnly());
    EXPECT_EQ(QVX_SEARCHCMD_REPLACE_ALL, aItem.GetCommand());

    // An unknown member, a command out of range and a value of the wrong type are refused.
    com::tav::quor::orv::Any aAny;
    EXPECT_FALSE(aItem.QueryValue(aAny, 19));
    // The type is the right one for member 18, so it is the value 4 that is refused.
    EXPECT_FALSE(aItem.PutValue(com::tav::quor::orv::Any(sal_Int16(4)), 18));
    EXPECT_FALSE(aItem.PutValue(com::tav::quor::orv::Any(sal_Int32(7)), 11));
    // A refused put leaves the value that was set before.
    EXPECT_EQ(QVX_SEARCHCMD_REPLACE_ALL, aItem.GetCommand());
    EXPECT_EQ("find", str(aItem.GetSearchString()));

    std::unique_ptr<QfxPoolItem> pCopy(aItem.Clone());
    EXPECT_TRUE(*pCopy == aItem);
    // The direction was true from member 5. Changing it in the original alone shows that the clone
    // holds its own value and that the comparison looks at the direction.
    aItem.SetBackward(false);
    EXPECT_FALSE(*pCopy == aItem);
}
