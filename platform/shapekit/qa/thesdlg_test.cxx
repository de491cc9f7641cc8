// The thesaurus as a user answers its dialog: the word at the caret is looked up in its
// language, a meaning and a synonym are clicked, and OK puts the synonym in the word's place.
#include <shapekit/thesdlg.hxx>

#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>

#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace thesdlgtest
{
// Decimal 1033, which is how the language appears in the recorded query "house/1033".
constexpr sal_uInt16 LANGUAGE_ENGLISH_US = 0x0409;

// Answers any word with the same two meanings and records what it was asked, so a test can check
// the word, the language and whether a query took place.
struct HouseThesaurus : EditThesaurus
{
    std::string aAsked;
    std::vector<QvxMeaning> queryMeanings(const rtl::OUString& rWord, sal_uInt16 nLanguage) override
    {
        // Queries are joined without a separator: two lookups would read "house/1033house/1033",
        // so comparing with a single entry also proves that only one took place.
        aAsked += std::string(rWord.toUtf8().getStr()) + "/" + std::to_string(nLanguage);
        return {{rtl::OUString(u"(noun) dwelling"), {rtl::OUString(u"home (generic term)")}},
                {rtl::OUString(u"(noun) family"),
                 {rtl::OUString(u"family"), rtl::OUString(u"household")}}};
    }
};

class ThesaurusDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogScript::Reset();
        maOutliner.SetDefaultLanguage(LANGUAGE_ENGLISH_US);
        maOutliner.SetText(rtl::OUString(u"the big house stands"));
        // In "the big house stands" the word covers positions 8 to 13, so 10 is a bare caret
        // between "o" and "u"; the word's bounds have to be found from there.
        maView.SetSelection(ESelection(0, 10)); // in "house"
    }
    void TearDown() override { DialogScript::Reset(); }
    std::string text() const { return maOutliner.GetText(0).toUtf8().getStr(); }
    // Clicks the entry of a list as the user would choose it.
    static void choose(Dialog& rDialog, sal_uInt16 nList, sal_uInt16 nPos)
    {
        // A failed ASSERT returns from this helper only; the calling script goes on with its next
        // click.
        ListBox* pList = rDialog.GetControl<ListBox>(nList);
        ASSERT_NE(nullptr, pList);
        ASSERT_LT(nPos, pList->GetEntryCount());
        pList->SelectEntryPos(nPos);
        pList->Select();
    }

    ::Outliner maOutliner{nullptr, OUTLINERMODE_TEXTOBJECT};
    // The view takes the outliner's address, so the outliner must be declared first: it is then
    // built before the view and destroyed after it.
    OutlinerView maView{&maOutliner, nullptr};
    HouseThesaurus maThesaurus;
};

TEST_F(ThesaurusDialogTest, AChosenSynonymReplacesTheWordAtTheCaret)
{
    // The script has to be queued before StartThesaurus, because it plays the user while that call
    // is running.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            choose(rDialog, QvxThesaurusDialog::LB_MEANING, 0);
            choose(rDialog, QvxThesaurusDialog::LB_SYNONYM, 0);
            // The note after the synonym is not put into the text.
            EXPECT_EQ("home", std::string(rDialog.GetControl<Edit>(QvxThesaurusDialog::ED_REPLACE)
                                              ->GetText()
                                              .toUtf8()
                                              .getStr()));
            // Choosing another meaning must replace the synonym list: its single entry gives way
            // to the two of "family", and index 1 is then "household".
            choose(rDialog, QvxThesaurusDialog::LB_MEANING, 1);
            EXPECT_EQ(2,
                      rDialog.GetControl<ListBox>(QvxThesaurusDialog::LB_SYNONYM)->GetEntryCount());
            choose(rDialog, QvxThesaurusDialog::LB_SYNONYM, 1);
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(EE_SPELL_OK, StartThesaurus(maView, maThesaurus));
    EXPECT_EQ("house/1033", maThesaurus.aAsked);
    EXPECT_EQ("the big household stands", text());
    // The selection now covers the inserted word, although there was only a caret before.
    EXPECT_EQ("household", std::string(maView.GetEditView().GetSelected().toUtf8().getStr()));
}

TEST_F(ThesaurusDialogTest, CancelOrTheSameWordChangesNothing)
{
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            choose(rDialog, QvxThesaurusDialog::LB_MEANING, 1);
            choose(rDialog, QvxThesaurusDialog::LB_SYNONYM, 0);
            rDialog.EndDialog(RET_CANCEL);
        });
    DialogScript::PushResult(RET_OK); // the word offered unchanged
    EXPECT_EQ(EE_SPELL_OK, StartThesaurus(maView, maThesaurus));
    EXPECT_EQ(EE_SPELL_OK, StartThesaurus(maView, maThesaurus));
    EXPECT_EQ("the big house stands", text());
    // Unchanged text alone would also result if no dialog had opened; the count shows that both
    // calls opened one.
    EXPECT_EQ(2u, DialogScript::GetShown().size());
}

TEST_F(ThesaurusDialogTest, AWordWithoutALanguageOpensNoDialog)
{
    maOutliner.SetDefaultLanguage(0x03FF);
    EXPECT_EQ(EE_SPELL_NOLANGUAGE, StartThesaurus(maView, maThesaurus));
    EXPECT_TRUE(DialogScript::GetShown().empty());
    // An empty record shows that the call gave up before it queried the thesaurus.
    EXPECT_EQ("", maThesaurus.aAsked);
}
} // namespace thesdlgtest
} // namespace
