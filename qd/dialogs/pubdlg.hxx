// The HTML publishing dialog of the module's dialog library: how the pages are published
// (plain, with frames, automatic kiosk pages or WebCast), the slide images, the contents
// page's lines, and the kiosk and WebCast settings, page by page, answered as the export's
// filter data.
#pragma once

#include <dialogs/assistent.hxx>

#include <guikit/dialog.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

class PushButton;

namespace qd
{
class QdPublishingDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FL_MODE = 1,
        RB_STANDARD,
        RB_FRAMES,
        RB_KIOSK,
        RB_WEBCAST,
        FT_FORMAT,
        LB_FORMAT,
        FT_COMPRESSION,
        ED_COMPRESSION,
        FT_WIDTH,
        LB_WIDTH,
        CBX_CONTENTS,
        CBX_NOTES,
        CBX_DOWNLOAD,
        CBX_HIDDEN,
        CBX_SOUND,
        CBX_DOC_COLORS,
        FT_AUTHOR,
        ED_AUTHOR,
        FT_EMAIL,
        ED_EMAIL,
        FT_HOMEPAGE,
        ED_HOMEPAGE,
        FT_USER_TEXT,
        ED_USER_TEXT,
        FT_DURATION,
        NUM_DURATION,
        CBX_ENDLESS,
        RB_ASP,
        RB_PERL,
        FT_CGI_URL,
        ED_CGI_URL,
        FT_TARGET_URL,
        ED_TARGET_URL,
        FT_INDEX_URL,
        ED_INDEX_URL,
        BTN_OK,
        BTN_CANCEL,
        BTN_BACK,
        BTN_NEXT
    };
    /** The pages, one after the other: the mode, the slides, the title page, and the kiosk's or
        WebCast's settings (offered for those modes only). */
    static constexpr int PAGE_COUNT = 4;

    /** The image widths offered, in the width list's order. */
    static constexpr sal_Int32 WIDTHS[] = {640, 800, 1024};

    /** bPresentation: notes and slide sounds are offered (a drawing has neither). */
    QdPublishingDlg(Window* pParent, bool bPresentation);

    /** The options chosen, as the HTML export reads them. Kiosk and WebCast settings come
        only with their mode; the quality only for JPEG images, the index name only when
        given. */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> GetFeatureSequence() const;

    int GetCurrentPage() const { return maPages.GetCurrentPage(); }

private:
    DECL_LINK(ModeHdl, void*);
    DECL_LINK(PageHdl, PushButton*);
    void UpdateControls();

    bool mbPresentation;
    Assistent maPages;
};
} // namespace qd
