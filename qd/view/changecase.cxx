// The change-of-case commands: each command's case mode, the Asian ones shown only with Asian text
// enabled, run on the open text.

#include <view/changecase.hxx>

#include <appframe/bindings.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <uitools/cjkoptions.hxx>

#include <iterator>

namespace qd
{
namespace
{
// Keeps one table from command id to transliteration, which the lookups and the visibility loop
// share. A caller gets the mode from GetChangeCaseMode and hands it to ExecuteChangeCase.
struct ChangeCaseCommand
{
    sal_uInt16 nSlot;
    utl::TransliterationModules eMode;
    bool bAsian;
};

// A new row is enough for a new command: lookup, the Asian test and the visibility loop all read
// this table. Ids must be unique, as the first match wins.
constexpr ChangeCaseCommand aChangeCaseCommands[] = {
    {10912, utl::TRANSLIT_LOWERCASE_UPPERCASE, false}, // "ChangeCaseToUpper"
    {10913, utl::TRANSLIT_UPPERCASE_LOWERCASE, false}, // "ChangeCaseToLower"
    {10914, utl::TRANSLIT_FULLWIDTH_HALFWIDTH, true},  // "ChangeCaseToHalfWidth"
    {10915, utl::TRANSLIT_HALFWIDTH_FULLWIDTH, true},  // "ChangeCaseToFullWidth"
    {10916, utl::TRANSLIT_KATAKANA_HIRAGANA, true},    // "ChangeCaseToHiragana"
    {10917, utl::TRANSLIT_HIRAGANA_KATAKANA, true},    // "ChangeCaseToKatakana"
    {13002, utl::TRANSLIT_TITLE_CASE, false},          // "UperFirstLetter"
    {13003, utl::TRANSLIT_TOGGLE_CASE, false},         // "UperLowerChange"
};

const ChangeCaseCommand* findCommand(sal_uInt16 nSlot)
{
    for (const ChangeCaseCommand& r : aChangeCaseCommands)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}
} // namespace

std::optional<utl::TransliterationModules> GetChangeCaseMode(sal_uInt16 nSlot)
{
    if (const ChangeCaseCommand* p = findCommand(nSlot))
        return p->eMode;
    return std::nullopt;
}

bool IsAsianChangeCase(sal_uInt16 nSlot)
{
    const ChangeCaseCommand* p = findCommand(nSlot);
    // An unknown command counts as not Asian.
    return p && p->bAsian;
}

void ExecuteChangeCase(OutlinerView& rView, utl::TransliterationModules eMode)
{
    EditView& rEditView = rView.GetEditView();
    const bool bSelectWord = !rEditView.HasSelection();
    // Remembered before the word is selected, because that replaces the caret. With the caret at
    // position 3 of a word, the whole word is changed and the caret is put back at 3. A selection
    // the user made is not restored here.
    const ESelection aRemembered = rView.GetSelection();
    if (bSelectWord)
        rEditView.SelectCurrentWord(EE_WORDTYPE_ANYWORD_IGNOREWHITESPACES);
    rView.TransliterateText(eMode);
    if (bSelectWord)
        rView.SetSelection(aRemembered);
}

bool ShowAsianChangeCase(QfxBindings* pBindings)
{
    const bool bShow = QvtCJKOptions().IsChangeCaseMapEnabled();
    // Null bindings skip only the update of the commands; the answer is still returned.
    if (pBindings)
        for (const ChangeCaseCommand& r : aChangeCaseCommands)
            if (r.bAsian)
                pBindings->SetVisibleState(r.nSlot, bShow);
    return bShow;
}
} // namespace qd
