// The engine's online spelling marks: which tokens are words, when the status handler hears of
// a change, and that edited text loses its stale marks.
#include <shapekit/editeng.hxx>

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
