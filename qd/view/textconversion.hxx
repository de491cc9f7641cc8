// The Korean conversion's dialog: one word or character of the text, what it may become, and
// whether to replace it, leave it, leave it everywhere, or stop; and whether the run goes by
// character.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <vector>

namespace qd
{
class HangulHanjaConversionDialog : public ModalDialog
{
public:
    enum ControlId : sal_uInt16
    {
        FT_ORIGINAL = 1,
        LB_SUGGESTIONS,
        PB_REPLACE,
        PB_IGNORE,
        PB_IGNORE_ALL,
        PB_CLOSE,
        CB_BY_CHARACTER
    };
    // What Execute answers besides RET_CANCEL (Close, Escape).
    enum Result : short
    {
        RESULT_REPLACE = 10,
        RESULT_IGNORE,
        RESULT_IGNORE_ALL,
        // "Replace by character" was switched: the same place is asked for again
        RESULT_BY_CHARACTER
    };
    /** rOriginal: what is converted (a word, or a character's word); rCandidates: what it
        may become. */
    HangulHanjaConversionDialog(::Window* pParent, const rtl::OUString& rOriginal,
                                const std::vector<rtl::OUString>& rCandidates, bool bByCharacter);
    /** The chosen replacement: the selected suggestion, else the first. */
    rtl::OUString GetChosen() const;
    bool IsByCharacter() const { return maByCharacter.IsChecked(); }

private:
    // Ends the dialog with its result.
    class ResultButton : public PushButton
    {
    public:
        ResultButton(Dialog& rDialog, short nResult);
        void Click() override;

    private:
        Dialog& mrDialog;
        short mnResult;
    };

    std::vector<rtl::OUString> maCandidates;
    FixedText maOriginal;
    ListBox maSuggestions;
    ResultButton maReplace;
    ResultButton maIgnore;
    ResultButton maIgnoreAll;
    CancelButton maClose;
    CheckBox maByCharacter;
    DECL_LINK(ByCharacterHdl, void*);
};
} // namespace qd
