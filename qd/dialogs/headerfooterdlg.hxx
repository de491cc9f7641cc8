// The header and footer dialog of the module's dialog library: the date and time, footer and
// page number of the slides, and the header too of the notes and handout pages, each set on a
// page of its own chosen by the two buttons on top. Apply and Apply to All end it; the draw
// view shell makes the change.
#pragma once

#include <docmodel/qdpage.hxx>

#include <guikit/dialog.hxx>

namespace qd
{
class HeaderFooterDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        RB_SLIDES = 1,
        RB_NOTES,
        CBX_HEADER,
        ED_HEADER,
        CBX_DATETIME,
        RB_FIXED,
        ED_FIXED,
        RB_VARIABLE,
        LB_FORMAT,
        CBX_FOOTER,
        ED_FOOTER,
        CBX_PAGENUMBER,
        CBX_NOT_ON_TITLE,
        BTN_APPLY_ALL,
        BTN_APPLY,
        BTN_CANCEL
    };
    // What Execute answers for the two apply buttons.
    static constexpr short RET_APPLY = 1;
    static constexpr short RET_APPLY_ALL = 2;
    // The date and time formats offered, in order (date format in the low four bits, time
    // format in the next four).
    static constexpr sal_Int32 FORMATS[] = {4, 5, 6, 7, 8, 9, 3 << 4, 4 << 4, 4 | 3 << 4};

    explicit HeaderFooterDialog(::Window* pParent);

    /** The settings offered; the slides' are shown first. */
    void SetSettings(const HeaderFooterSettings& rSlides, const HeaderFooterSettings& rNotes);
    /** The slides' or the notes and handouts' settings as the dialog shows them. */
    HeaderFooterSettings GetSettings(bool bNotes) const;
    bool IsNotesShown() const { return mbNotesShown; }
    bool IsNotOnTitle() const;

private:
    void showSettings(const HeaderFooterSettings& rSettings, bool bNotes);
    HeaderFooterSettings readControls() const;
    static long kindToggled(void* pThis, void*);

    HeaderFooterSettings maSlideSettings;
    HeaderFooterSettings maNotesSettings;
    bool mbNotesShown = false;
};
} // namespace qd
