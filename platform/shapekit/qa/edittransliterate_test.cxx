// Change of case in the edit engine: attributes stay on the text they covered while it grows or
// shrinks, each piece follows its own language, and the view's word selection.
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/window.hxx>
#include <itemstore/itemset.hxx>
#include <utilkit/transliteration.hxx>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr LanguageType LANGUAGE_ENGLISH_US = 0x0409;
constexpr LanguageType LANGUAGE_TURKISH = 0x041F;

// The view points into a temporary, so the string copies the bytes before the statement ends.
std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().view());
}

/** The paragraph's character attributes as (which, start, end), in their order. */
std::vector<std::tuple<sal_uInt16, sal_uInt16, sal_uInt16>> runs(const EditEngine& rEngine,
                                                                 sal_uInt16 nPara)
{
    std::vector<std::tuple<sal_uInt16, sal_uInt16, sal_uInt16>> aRuns;
    for (const EECharAttrib& r : rEngine.GetCharAttribs(nPara))
        aRuns.emplace_back(r.pItem->Which(), r.nStart, r.nEnd);
    return aRuns;
}

class EditTransliterate : public ::testing::Test
{
protected:
    // The engine is given the pool's address, so the pool is declared first: it is built before
    // the engine and destroyed after it.
    EditEngineItemPool maPool;
    EditEngine maEngine{&maPool};

    // Applies a single attribute: the set starts empty, so other attributes in the range are not
    // touched.
    void set(const QfxPoolItem& rItem, const ESelection& rSel)
    {
        QfxItemSet aSet(maEngine.GetEmptyItemSet());
        aSet.Put(rItem);
        maEngine.QuickSetAttribs(aSet, rSel);
    }
};

TEST_F(EditTransliterate, AttributesFollowTheTextAsItGrows)
{
    maEngine.SetText(rtl::OUString::fromUtf8("große straße\nzwei"));
    // The default language counts for text that carries no language attribute of its own.
    maEngine.SetDefaultLanguage(0x0407);
    // "oße" bold, "str" italic.
    set(QvxWeightItem(WEIGHT_BOLD), ESelection(0, 2, 0, 5));
    set(QvxPostureItem(ITALIC_NORMAL), ESelection(0, 6, 0, 9));
    // Setting up the text and attributes must not count, so that IsModified below speaks of the
    // change of case alone.
    maEngine.ClearModifyFlag();

    const ESelection aSel =
        maEngine.TransliterateText(ESelection(0, 0, 1, 2), utl::TRANSLIT_LOWERCASE_UPPERCASE);
    EXPECT_EQ(utf8(maEngine.GetText()), "GROSSE STRASSE\nZWei");
    // The first paragraph grew by two characters, but the end lies in the second, where "zw"
    // became "ZW" with the same length, so it stays at 2.
    EXPECT_EQ(aSel, ESelection(0, 0, 1, 2));
    EXPECT_TRUE(maEngine.IsModified());
    // "OSSE" stays bold, "STR" italic moved by the one character the first ß grew.
    using R = std::tuple<sal_uInt16, sal_uInt16, sal_uInt16>;
    // Bold covered 2-5 and has the first ß inside, so only its end moves, to 6. Italic covered
    // 6-9, behind that ß, so both its ends move by one. The second ß lies behind both runs and
    // shifts neither.
    EXPECT_EQ(runs(maEngine, 0),
              (std::vector<R>{R{EE_CHAR_WEIGHT, 2, 6}, R{EE_CHAR_ITALIC, 7, 10}}));

    // The selection's end moves with the text that grew before it.
    maEngine.SetText(rtl::OUString::fromUtf8("maße"));
    EXPECT_EQ(maEngine.TransliterateText(ESelection(0, 0, 0, 4), utl::TRANSLIT_LOWERCASE_UPPERCASE),
              ESelection(0, 0, 0, 5));
    EXPECT_EQ(utf8(maEngine.GetText()), "MASSE");
}

TEST_F(EditTransliterate, EachPieceIsChangedInItsOwnLanguage)
{
    maEngine.SetText(rtl::OUString(u"ii ii"));
    maEngine.SetDefaultLanguage(LANGUAGE_ENGLISH_US);
    set(QvxLanguageItem(LANGUAGE_TURKISH), ESelection(0, 3, 0, 5));
    // One call covers both languages. The first "ii" takes the default and becomes "II"; the
    // Turkish pair at 3-5 keeps its dots.
    maEngine.TransliterateText(ESelection(0, 0, 0, 5), utl::TRANSLIT_LOWERCASE_UPPERCASE);
    EXPECT_EQ(utf8(maEngine.GetText()), "II İİ");
}

TEST_F(EditTransliterate, NothingChangedLeavesTheTextUnmodified)
{
    maEngine.SetText(rtl::OUString(u"ABC 12"));
    maEngine.ClearModifyFlag();
    // The count is compared as well as the flag, so a rewrite with equal text would show there
    // too.
    const sal_uInt32 nChanges = maEngine.GetChangeCount();
    // The selection is given backwards, from 6 to 0, and comes back in document order.
    EXPECT_EQ(maEngine.TransliterateText(ESelection(0, 6, 0, 0), utl::TRANSLIT_LOWERCASE_UPPERCASE),
              ESelection(0, 0, 0, 6));
    EXPECT_FALSE(maEngine.IsModified());
    EXPECT_EQ(maEngine.GetChangeCount(), nChanges);
}

TEST_F(EditTransliterate, TheViewSelectsTheWordAtTheCaretAndKeepsItsDirection)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    maEngine.SetText(rtl::OUString(u"one two, three"));
    EditView aView(&maEngine, &aWin);
    // The text's words lie at 0-3, 4-7 and 9-14, with the comma at 7 and the blank at 8. A caret
    // touching either edge of a word selects it; at 8 no word touches it, so the selection stays
    // empty. For 0 to 10 the end position is the caret, which gives "three".
    const struct
    {
        ESelection aCaret;
        ESelection aWord;
    } aCases[] = {
        {ESelection(0, 5), ESelection(0, 4, 0, 7)},         // inside "two"
        {ESelection(0, 7), ESelection(0, 4, 0, 7)},         // just behind it
        {ESelection(0, 0), ESelection(0, 0, 0, 3)},         // before "one"
        {ESelection(0, 8), ESelection(0, 8)},               // between the comma and the blank
        {ESelection(0, 0, 0, 10), ESelection(0, 9, 0, 14)}, // a selection's caret counts
    };
    for (const auto& c : aCases)
    {
        aView.SetSelection(c.aCaret);
        aView.SelectCurrentWord();
        EXPECT_EQ(aView.GetSelection(), c.aWord) << c.aCaret.nEndPos;
    }

    aView.SetSelection(ESelection(0, 7, 0, 0));
    // The selection runs from 7 back to 0. "three" lies outside it and stays small, and the view
    // puts the selection back with its caret at the front, where the engine's own call returns it
    // in order.
    aView.TransliterateText(utl::TRANSLIT_TITLE_CASE);
    EXPECT_EQ(utf8(maEngine.GetText()), "One Two, three");
    EXPECT_EQ(aView.GetSelection(), ESelection(0, 7, 0, 0));

    // Without a selection the view changes nothing.
    aView.SetSelection(ESelection(0, 10));
    // The caret stands inside "three", yet the word at the caret is not taken in its place.
    aView.TransliterateText(utl::TRANSLIT_LOWERCASE_UPPERCASE);
    EXPECT_EQ(utf8(maEngine.GetText()), "One Two, three");
}

TEST(OutlinerTransliterate, TheOutlinerViewTogglesTheSelectedCase)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    EditEngineItemPool aPool;
    Outliner aOutliner(&aPool, OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(rtl::OUString(u"Title\nMixed Case"));
    OutlinerView aView(&aOutliner, &aWin);
    // From "le" in the first paragraph to the end of "Mixed" in the second; the text before and
    // behind keeps its case.
    aView.SetSelection(ESelection(0, 3, 1, 5));
    aView.TransliterateText(utl::TRANSLIT_TOGGLE_CASE);
    EXPECT_EQ(utf8(aOutliner.GetText()), "TitLE\nmIXED Case");
    // The break lies inside the selection and must come through the change.
    EXPECT_EQ(aOutliner.GetParagraphCount(), 2u);
}
} // namespace
