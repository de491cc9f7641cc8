// The Korean conversion's dialog: one character of the text, what it may become, and whether
// to replace it, leave it, leave it everywhere, or stop.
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
        PB_CLOSE
    };
    // What Execute answers besides RET_CANCEL (Close, Escape).
    enum Result : short
    {
        RESULT_REPLACE = 10,
        RESULT_IGNORE,
        RESULT_IGNORE_ALL
    };
    HangulHanjaConversionDialog(::Window* pParent, const rtl::OUString& rWord,
                                const std::vector<sal_Unicode>& rCandidates);
    /** The chosen replacement: the selected suggestion, else the first. */
    sal_Unicode GetChosen() const;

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

    std::vector<sal_Unicode> maCandidates;
    FixedText maOriginal;
    ListBox maSuggestions;
    ResultButton maReplace;
    ResultButton maIgnore;
    ResultButton maIgnoreAll;
    CancelButton maClose;
};
} // namespace qd
