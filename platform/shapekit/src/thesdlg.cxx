// The thesaurus dialog: a word's meanings and the synonyms of each.
#include <shapekit/thesdlg.hxx>

#include <shapekit/dlgcontrols.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>

namespace
{
constexpr sal_uInt16 LANGUAGE_DONTKNOW = 0x03FF;

// "home (generic term)" is put in as "home".
rtl::OUString withoutNote(const rtl::OUString& rSynonym)
{
    // The cut is made at the first " (", and only when the text also ends in ")": "home (a) (b)"
    // gives "home", while "home (a) b" stays whole. A text that begins with " (" is kept too,
    // since cutting at 0 would leave nothing to put in.
    const sal_Int32 nNote = rSynonym.indexOf(u" (");
    return nNote > 0 && rSynonym.endsWith(u")") ? rSynonym.copy(0, nNote) : rSynonym;
}
} // namespace

QvxThesaurusDialog::QvxThesaurusDialog(Window* pParent, const rtl::OUString& rWord,
                                       std::vector<QvxMeaning> aMeanings)
    : Dialog(pParent), maMeanings(std::move(aMeanings))
{
    SetText(rtl::OUString(u"Thesaurus"));
    SetOutputSizePixel(Size(420, 260));
    shapekit::placeControl<FixedText>(this, FT_WORD, 12, 12, 300, 20, rWord);
    auto* pMeanings = shapekit::placeControl<ListBox>(this, LB_MEANING, 12, 40, 190, 170);
    // MeaningSelectHdl takes an entry's position as its index in maMeanings, so the entries must
    // stand in the vector's order.
    for (const QvxMeaning& rMeaning : maMeanings)
        pMeanings->InsertEntry(rMeaning.aMeaning);
    pMeanings->SetSelectHdl(Link(this, &QvxThesaurusDialog::MeaningSelectHdl));
    shapekit::placeControl<ListBox>(this, LB_SYNONYM, 214, 40, 190, 170)
        ->SetSelectHdl(Link(this, &QvxThesaurusDialog::SynonymSelectHdl));
    // Starts out with the word itself, so that OK without a choice gives back the same word, which
    // StartThesaurus takes as no change.
    shapekit::placeControl<Edit>(this, ED_REPLACE, 12, 222, 190, 22, rWord);
    shapekit::placeControl<OKButton>(this, BTN_OK, 250, 222, 72, 24, rtl::OUString(u"OK"));
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 332, 222, 72, 24,
                                         rtl::OUString(u"Cancel"));
}

QvxThesaurusDialog::~QvxThesaurusDialog() = default;

rtl::OUString QvxThesaurusDialog::GetWord() const
{
    return GetControl<Edit>(ED_REPLACE)->GetText();
}

// Static, as a Link handler: the dialog comes in as pThis. The synonyms are filled anew for each
// meaning chosen; the replacement text stays as it is until a synonym is selected.
long QvxThesaurusDialog::MeaningSelectHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QvxThesaurusDialog*>(pThis);
    ListBox* pSynonyms = pDlg->GetControl<ListBox>(LB_SYNONYM);
    pSynonyms->Clear();
    const sal_uInt16 nPos = pDlg->GetControl<ListBox>(LB_MEANING)->GetSelectEntryPos();
    // A position outside the meanings leaves the synonym list empty.
    if (nPos < pDlg->maMeanings.size())
        for (const rtl::OUString& rSynonym : pDlg->maMeanings[nPos].aSynonyms)
            pSynonyms->InsertEntry(rSynonym);
    return 0;
}

long QvxThesaurusDialog::SynonymSelectHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QvxThesaurusDialog*>(pThis);
    ListBox* pSynonyms = pDlg->GetControl<ListBox>(LB_SYNONYM);
    if (pSynonyms->GetSelectEntryCount())
        pDlg->GetControl<Edit>(ED_REPLACE)->SetText(withoutNote(pSynonyms->GetSelectEntry()));
    return 0;
}

// Runs the dialog on the selected text, or on the word at the caret when nothing is selected, and
// puts the chosen word in its place. EE_SPELL_OK also comes back after a cancel or an unchanged
// word, so it doesn't tell whether the text was altered.
EESpellState StartThesaurus(OutlinerView& rView, EditThesaurus& rThesaurus)
{
    EditView& rEdit = rView.GetEditView();
    const EditEngine& rEngine = *rEdit.GetEditEngine();
    ESelection aSel(rEdit.GetSelection());
    aSel.Adjust();
    if (!aSel.HasRange())
        aSel = rEngine.GetWord(aSel, EE_WORDTYPE_DICTIONARY);
    // One language, the one at the start of the range, serves for the whole lookup.
    const sal_uInt16 nLanguage = rEngine.GetLanguage(aSel.nStartPara, aSel.nStartPos);
    if (nLanguage == LANGUAGE_DONTKNOW)
        return EE_SPELL_NOLANGUAGE;
    const rtl::OUString aWord = rEngine.GetText(aSel);
    // An empty word is not looked up; the dialog still opens, without meanings, and a typed text
    // can be inserted.
    QvxThesaurusDialog aDialog(rEdit.GetWindow(), aWord,
                               aWord.isEmpty() ? std::vector<QvxMeaning>()
                                               : rThesaurus.queryMeanings(aWord, nLanguage));
    if (aDialog.Execute() != RET_OK)
        return EE_SPELL_OK;
    const rtl::OUString aNew = aDialog.GetWord();
    if (aNew.isEmpty() || aNew == aWord)
        return EE_SPELL_OK;
    // aSel may have grown from a bare caret to the whole word, which the view's own selection
    // doesn't know yet; without this the new word would go in at the caret and leave the old one
    // standing.
    rEdit.SetSelection(aSel);
    rEdit.InsertText(aNew, true);
    return EE_SPELL_OK;
}
