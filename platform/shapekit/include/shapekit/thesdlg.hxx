// The thesaurus of the text views: the dialog that offers a word's meanings and the synonyms
// of each, and the view operation that opens it on the word at the caret and puts the word
// the user chose in its place.

#pragma once

#include <guikit/dialog.hxx>
#include <shapekit/editeng.hxx>

#include <vector>

class OutlinerView;

/** One meaning of a word: its short description and its synonyms. */
struct QvxMeaning
{
    rtl::OUString aMeaning;
    std::vector<rtl::OUString> aSynonyms;
};

/** The thesaurus a view looks a word up in, in the word's language. */
class EditThesaurus
{
public:
    virtual ~EditThesaurus() = default;
    virtual std::vector<QvxMeaning> queryMeanings(const rtl::OUString& rWord,
                                                  sal_uInt16 nLanguage) = 0;
};

/** The word, its meanings, the synonyms of the meaning chosen and the word to put in its
    place, which choosing a synonym fills (without a note in brackets after it); OK, Cancel. */
class QvxThesaurusDialog : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_WORD = 1,
        LB_MEANING,
        LB_SYNONYM,
        ED_REPLACE,
        BTN_OK,
        BTN_CANCEL
    };

    QvxThesaurusDialog(Window* pParent, const rtl::OUString& rWord,
                       std::vector<QvxMeaning> aMeanings);
    ~QvxThesaurusDialog() override;

    /** The word to put in place of the looked-up one. */
    rtl::OUString GetWord() const;

private:
    static long MeaningSelectHdl(void* pThis, void*);
    static long SynonymSelectHdl(void* pThis, void*);

    std::vector<QvxMeaning> maMeanings;
};

/** Opens the thesaurus dialog on the word at the view's caret (on the selection, when there
    is one); OK puts the dialog's word in its place, selected. EE_SPELL_NOLANGUAGE, and no
    dialog, when the word has no language set. */
EESpellState StartThesaurus(OutlinerView& rView, EditThesaurus& rThesaurus);
