// The engine's online spelling marks: which tokens are words, when the status handler hears of
// a change, and that edited text loses its stale marks; and the sentences the spelling dialog
// is given and changes.
#include <shapekit/editeng.hxx>
#include <shapekit/editview.hxx>

#include <guikit/menu.hxx>
#include <guikit/window.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Knows a fixed word list; records what it was asked, in which language.
struct ListSpeller : EditSpeller
{
    std::set<std::string> aWords{"the", "house", "don't", "A"};
    std::vector<std::pair<std::string, sal_uInt16>> aAsked;
    bool isValid(const rtl::OUString& rWord, sal_uInt16 nLanguage) override
    {
        const std::string s = rWord.toUtf8().getStr();
        aAsked.emplace_back(s, nLanguage);
        return aWords.count(s) != 0;
    }
    std::vector<rtl::OUString> getAlternatives(const rtl::OUString& rWord, sal_uInt16) override
    {
        return {rWord + "?"};
    }
};

struct StatusCounter
{
    int nCalls = 0;
    sal_uInt32 nBits = 0;
    DECL_LINK(StatusHdl, EditStatus*);
};
IMPL_LINK(StatusCounter, StatusHdl, EditStatus*, pStatus)
{
    ++nCalls;
    nBits = pStatus->nStatusBits;
    return 0;
}

std::string marked(const EditEngine& rEngine, sal_uInt16 nPara)
{
    std::string s;
    for (const EEWrongRange& r : rEngine.GetWrongList(nPara))
        s +=
            (s.empty() ? "" : ",") +
            std::string(rEngine.GetText(nPara).copy(r.nStart, r.nEnd - r.nStart).toUtf8().getStr());
    return s;
}
} // namespace

TEST(SpellMarks, WordsAreCheckedAndOnlyChangesAreReported)
{
    struct Case
    {
        const char* text;
        const char* marks;
    } const aCases[] = {
        {"the house", ""},
        {"teh house", "teh"},
        {"don't dont", "dont"},           // an inner apostrophe belongs to the word
        {"'the' house.", ""},             // outer quotes and stops do not
        {"room 42 and R2D2", "room,and"}, // tokens with digits are not words
        {"  , ;", ""},
        {"A grüne house", "grüne"}, // letters beyond ASCII
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.text);
        EditEngine aEngine(nullptr);
        auto pSpeller = std::make_shared<ListSpeller>();
        aEngine.SetSpeller(pSpeller);
        aEngine.SetDefaultLanguage(0x0409);
        StatusCounter aCounter;
        aEngine.SetStatusEventHdl(LINK(&aCounter, StatusCounter, StatusHdl));
        aEngine.SetText(rtl::OUString::fromUtf8(c.text));
        aEngine.CompleteOnlineSpelling();
        EXPECT_EQ(marked(aEngine, 0), c.marks);
        EXPECT_EQ(aCounter.nCalls, std::string(c.marks).empty() ? 0 : 1);
        for (const auto& rAsked : pSpeller->aAsked)
            EXPECT_EQ(rAsked.second, 0x0409);
        // The same marks again are no change.
        aEngine.CompleteOnlineSpelling();
        EXPECT_EQ(aCounter.nCalls, std::string(c.marks).empty() ? 0 : 1);
    }
}

TEST(SpellMarks, MarksTravelWithTheTextAndGoWhenItIsEdited)
{
    EditEngine aEngine(nullptr);
    aEngine.SetSpeller(std::make_shared<ListSpeller>());
    StatusCounter aCounter;
    aEngine.SetStatusEventHdl(LINK(&aCounter, StatusCounter, StatusHdl));
    aEngine.SetText(rtl::OUString::fromUtf8("teh house\nthe hous"));
    aEngine.CompleteOnlineSpelling();
    EXPECT_EQ(aCounter.nBits, EE_STAT_WRONGWORDCHANGED);

    std::unique_ptr<EditTextObject> pText(aEngine.CreateTextObject());
    EditEngine aCopy(nullptr);
    aCopy.SetText(*pText);
    EXPECT_EQ(marked(aCopy, 0), "teh");
    EXPECT_EQ(marked(aCopy, 1), "hous");
    // Texts that differ only in their marks are different texts.
    EditEngine aUnmarked(nullptr);
    aUnmarked.SetText(rtl::OUString::fromUtf8("teh house\nthe hous"));
    std::unique_ptr<EditTextObject> pPlain(aUnmarked.CreateTextObject());
    EXPECT_FALSE(*pText == *pPlain);

    aCopy.SetParagraphText(0, rtl::OUString::fromUtf8("tha house"));
    EXPECT_EQ(marked(aCopy, 0), "");
    aCopy.QuickInsertText(rtl::OUString::fromUtf8("e"), ESelection(1, 8, 1, 8));
    EXPECT_EQ(marked(aCopy, 1), "");

    // Without a speller nothing is marked, and clearing marks is a change.
    aEngine.SetSpeller(nullptr);
    aCounter.nCalls = 0;
    aEngine.CompleteOnlineSpelling();
    EXPECT_EQ(marked(aEngine, 0), "");
    EXPECT_EQ(aCounter.nCalls, 1);
}

namespace
{
// The portions as "plain|[error:proposal]|plain".
std::string portions(const qvx::SpellPortions& rPortions)
{
    std::string s;
    for (const qvx::SpellPortion& r : rPortions)
    {
        s += s.empty() ? "" : "|";
        const std::string text = r.sText.toUtf8().getStr();
        if (!r.bIsError)
            s += text;
        else
            s += "[" + text + ":" +
                 (r.aAlternatives.empty() ? "" : r.aAlternatives[0].toUtf8().getStr()) + "]";
    }
    return s;
}

struct SpellingEngine
{
    SpellingEngine(const char* pText) : aEngine(nullptr), aView(&aEngine, nullptr)
    {
        aEngine.SetSpeller(std::make_shared<ListSpeller>());
        aEngine.SetDefaultLanguage(0x0409);
        aEngine.SetText(rtl::OUString::fromUtf8(pText));
    }
    std::string next()
    {
        qvx::SpellPortions aPortions;
        const bool bFound = aEngine.SpellSentence(aView, aPortions);
        EXPECT_EQ(bFound, !aPortions.empty());
        aJoined.clear();
        for (const qvx::SpellPortion& r : aPortions)
            aJoined += r.sText.toUtf8().getStr();
        return portions(aPortions);
    }
    std::string selected() const { return aView.GetSelected().toUtf8().getStr(); }
    EditEngine aEngine;
    EditView aView;
    std::string aJoined; // the text of the last sentence
};
} // namespace

TEST(SpellSentences, EachSentenceWithARefusedWordComesOnceFromTheCaretOn)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> sentences; // in the order they come
    } const aCases[] = {
        {"the house", {}},
        {"teh house", {"[teh:teh?]| house"}},
        {"the house. teh hous! the house? A huose",
         {"[teh:teh?]| |[hous:hous?]|! ", "A |[huose:huose?]"}},
        {"the. house.teh x", {"house.|[teh:teh?]| |[x:x?]"}}, // a stop needs a space after it
        {"teh\nthe house\nA huose.", {"[teh:teh?]", "A |[huose:huose?]|."}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.text);
        SpellingEngine e(c.text);
        for (const std::string& rSentence : c.sentences)
        {
            EXPECT_EQ(e.next(), rSentence);
            // The view selects the sentence, so that the next one follows it.
            EXPECT_EQ(e.aJoined, e.selected());
        }
        EXPECT_EQ(e.next(), "");
    }
}

TEST(SpellSentences, TheStateTellsErrorsAndTextWithoutALanguage)
{
    SpellingEngine e("the house");
    EXPECT_EQ(EE_SPELL_OK, e.aEngine.HasSpellErrors());
    e.aEngine.SetText(rtl::OUString::fromUtf8("the hous"));
    EXPECT_EQ(EE_SPELL_ERRORFOUND, e.aEngine.HasSpellErrors());
    // Words in no language are not checked; in "don't know" they cannot be.
    e.aEngine.SetDefaultLanguage(0x00FF);
    EXPECT_EQ(EE_SPELL_OK, e.aEngine.HasSpellErrors());
    EXPECT_EQ(e.next(), "");
    e.aEngine.SetDefaultLanguage(0x03FF);
    EXPECT_EQ(EE_SPELL_NOLANGUAGE, e.aEngine.HasSpellErrors());
    e.aEngine.SetSpeller(nullptr);
    EXPECT_EQ(EE_SPELL_OK, e.aEngine.HasSpellErrors());
}

TEST(SpellSentences, AChangedSentenceReplacesOnlyItsChangedPortions)
{
    SpellingEngine e("A teh house. the hous");
    qvx::SpellPortions aPortions;
    ASSERT_TRUE(e.aEngine.SpellSentence(e.aView, aPortions));
    ASSERT_EQ(portions(aPortions), "A |[teh:teh?]| house. ");
    aPortions[1].sText = rtl::OUString(u"the");
    e.aView.ApplyChangedSentence(aPortions);
    EXPECT_EQ("A the house. the hous", std::string(e.aEngine.GetText(0).toUtf8().getStr()));
    EXPECT_EQ("A the house. ", e.selected());
    // The next sentence follows the changed one; a longer word moves nothing before it.
    ASSERT_TRUE(e.aEngine.SpellSentence(e.aView, aPortions));
    ASSERT_EQ(portions(aPortions), "the |[hous:hous?]");
    aPortions[1].sText = rtl::OUString(u"houses");
    e.aView.ApplyChangedSentence(aPortions);
    EXPECT_EQ("A the house. the houses", std::string(e.aEngine.GetText(0).toUtf8().getStr()));
    // Text changed under the dialog is not overwritten with the stale sentence.
    e.aEngine.SetText(rtl::OUString::fromUtf8("something else"));
    e.aView.ApplyChangedSentence(aPortions);
    EXPECT_EQ("something else", std::string(e.aEngine.GetText(0).toUtf8().getStr()));
}

namespace
{
struct SpellCalls
{
    std::vector<std::pair<sal_uInt16, std::string>> aCalls;
    DECL_LINK(CallbackHdl, SpellCallbackInfo*);
};
IMPL_LINK(SpellCalls, CallbackHdl, SpellCallbackInfo*, pInfo)
{
    aCalls.emplace_back(pInfo->nCommand, pInfo->aWord.toUtf8().getStr());
    return 0;
}

// "the hosue the hosue" in a view, its two "hosue" marked; the menu answers nChoice and its
// items are kept.
struct SpellPopupTest : ::testing::Test
{
    void SetUp() override
    {
        office::setResourceDirectory(rtl::OUString::fromUtf8(QVX_RESOURCE_DIR));
        maWin.SetSizePixel(Size(400, 100));
        mpSpeller->aWords.insert("the");
        maEngine.SetSpeller(mpSpeller);
        maEngine.SetText(rtl::OUString(u"the hosue the hosue"));
        maEngine.CompleteOnlineSpelling();
        ASSERT_EQ(marked(maEngine, 0), "hosue,hosue");
    }
    void TearDown() override { PopupMenu::ResetScript(); }
    // The pixel in the middle of the character at the position.
    Point at(sal_Int32 nPos) const
    {
        const rtl::OUString aText = maEngine.GetText(0);
        return Point(
            (maWin.GetTextWidth(aText, 0, nPos) + maWin.GetTextWidth(aText, 0, nPos + 1)) / 2, 2);
    }
    void choose(sal_uInt16 nChoice)
    {
        PopupMenu::SetScript(
            [this, nChoice](PopupMenu& rMenu)
            {
                maItems.clear();
                for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                    maItems.push_back(rMenu.GetItemText(rMenu.GetItemId(i)).toUtf8().getStr());
                return nChoice;
            });
    }
    WorkWindow maWin;
    std::shared_ptr<ListSpeller> mpSpeller = std::make_shared<ListSpeller>();
    EditEngine maEngine{nullptr};
    EditView maView{&maEngine, &maWin};
    SpellCalls maCalls;
    std::vector<std::string> maItems;
};

TEST_F(SpellPopupTest, TheWordUnderThePointerOrTheCaretIsTold)
{
    EXPECT_TRUE(maView.IsWrongSpelledWordAtPos(at(5)));
    EXPECT_FALSE(maView.IsWrongSpelledWordAtPos(at(1)));
    maView.SetSelection(ESelection(0, 9)); // at the end of the first "hosue"
    EXPECT_TRUE(maView.IsCursorAtWrongSpelledWord());
    maView.SetSelection(ESelection(0, 11));
    EXPECT_FALSE(maView.IsCursorAtWrongSpelledWord());
}

TEST_F(SpellPopupTest, AProposalReplacesTheWord)
{
    choose(1);
    maView.ExecuteSpellPopup(at(16), LINK(&maCalls, SpellCalls, CallbackHdl));
    EXPECT_EQ(maItems, (std::vector<std::string>{"hosue?", "", "Ignore All", "Spellcheck..."}));
    EXPECT_EQ(maEngine.GetText(0), rtl::OUString(u"the hosue the hosue?"));
    EXPECT_TRUE(maCalls.aCalls.empty());
}

TEST_F(SpellPopupTest, IgnoreAllTakesTheWordsMarksAndTellsTheCaller)
{
    choose(EditView::SPELL_MENU_IGNORE);
    maView.ExecuteSpellPopup(at(5), LINK(&maCalls, SpellCalls, CallbackHdl));
    EXPECT_EQ(marked(maEngine, 0), "");
    EXPECT_EQ(maEngine.GetText(0), rtl::OUString(u"the hosue the hosue"));
    ASSERT_EQ(maCalls.aCalls.size(), 1u);
    EXPECT_EQ(maCalls.aCalls[0],
              (std::pair<sal_uInt16, std::string>{SPELLCMD_IGNOREWORD, "hosue"}));

    // From the keyboard the caret's word counts; the dialog entry asks for the dialog.
    maEngine.CompleteOnlineSpelling();
    maView.SetSelection(ESelection(0, 15));
    choose(EditView::SPELL_MENU_DIALOG);
    maView.ExecuteSpellPopup(Point(0, 0), LINK(&maCalls, SpellCalls, CallbackHdl));
    ASSERT_EQ(maCalls.aCalls.size(), 2u);
    EXPECT_EQ(maCalls.aCalls[1],
              (std::pair<sal_uInt16, std::string>{SPELLCMD_STARTSPELLDLG, "hosue"}));
    EXPECT_EQ(maView.GetSelection(), ESelection(0, 14, 0, 19)) << "the word selected";
}

TEST_F(SpellPopupTest, WithoutAMarkedWordNoMenuOpens)
{
    maView.SetSelection(ESelection(0, 1));
    // No script is set: a menu that opened would throw.
    EXPECT_NO_THROW(maView.ExecuteSpellPopup(at(1), LINK(&maCalls, SpellCalls, CallbackHdl)));
    EXPECT_TRUE(maCalls.aCalls.empty());
    EXPECT_EQ(maEngine.GetText(0), rtl::OUString(u"the hosue the hosue"));
}
} // namespace
