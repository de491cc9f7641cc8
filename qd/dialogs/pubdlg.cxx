// The HTML publishing dialog: its controls laid out, kept consistent with the mode chosen, and read
// back as the export's filter data.

#include <dialogs/pubdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <vector>

namespace qd
{
namespace
{
namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;
using shapekit::placeControl;

constexpr long ROW = 26;
constexpr long LEFT = 12;
constexpr long LABEL_WIDTH = 130;
constexpr long FIELD_WIDTH = 220;
constexpr long RIGHT_X = 390;

// The image formats in the list's order; their positions are the export's format numbers.
constexpr const char16_t* FORMATS[] = {u"GIF", u"JPEG", u"PNG"};
constexpr sal_uInt16 FORMAT_JPEG = 1;

Edit* placeLabelled(Window* pParent, sal_uInt16 nLabel, double fRow, const char16_t* pLabel,
                    long nX = LEFT)
{
    const long nY = 12 + long(ROW * fRow);
    placeControl<FixedText>(pParent, nLabel, nX, nY, LABEL_WIDTH, 20, pLabel);
    return placeControl<Edit>(pParent, sal_uInt16(nLabel + 1), nX + LABEL_WIDTH, nY, FIELD_WIDTH,
                              22);
}

beans::PropertyValue value(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Handle = -1;
    a.Value = rValue;
    return a;
}
} // namespace

QdPublishingDlg::QdPublishingDlg(Window* pParent, bool bPresentation)
    : ModalDialog(pParent), mbPresentation(bPresentation)
{
    SetText(OUString(u"HTML Export"));
    SetOutputSizePixel(Size(RIGHT_X + LABEL_WIDTH + FIELD_WIDTH + 12, 12 + ROW * 15 + 40));

    // The publishing modes, in the order of the export's mode numbers but the last two:
    // the export counts WebCast as 2 and the kiosk pages as 3.
    placeControl<FixedLine>(this, FL_MODE, LEFT, 12, 340, 20, u"Publication type");
    placeControl<RadioButton>(this, RB_STANDARD, LEFT, 12 + ROW, 340, 20, u"~Standard HTML format")
        ->Check();
    placeControl<RadioButton>(this, RB_FRAMES, LEFT, 12 + ROW * 2, 340, 20,
                              u"Standard HTML with ~frames");
    placeControl<RadioButton>(this, RB_KIOSK, LEFT, 12 + ROW * 3, 340, 20, u"~Automatic");
    placeControl<RadioButton>(this, RB_WEBCAST, LEFT, 12 + ROW * 4, 340, 20, u"~WebCast");
    for (sal_uInt16 nId : {RB_STANDARD, RB_FRAMES, RB_KIOSK, RB_WEBCAST})
        GetControl<RadioButton>(nId)->SetToggleHdl(LINK(this, QdPublishingDlg, ModeHdl));

    // The image format and width side by side, each list showing all its entries.
    constexpr long LIST_HEIGHT = 3 * 18 + 4;
    placeControl<FixedText>(this, FT_FORMAT, LEFT, 12 + ROW * 5, 150, 20, u"~Images");
    ListBox* pFormat = placeControl<ListBox>(this, LB_FORMAT, LEFT, 12 + ROW * 6, 150, LIST_HEIGHT);
    for (const char16_t* pFormatName : FORMATS)
        pFormat->InsertEntry(pFormatName);
    pFormat->SelectEntryPos(FORMAT_JPEG);
    pFormat->SetSelectHdl(LINK(this, QdPublishingDlg, ModeHdl));
    placeControl<FixedText>(this, FT_WIDTH, LEFT + 170, 12 + ROW * 5, 170, 20, u"~Resolution");
    ListBox* pWidth =
        placeControl<ListBox>(this, LB_WIDTH, LEFT + 170, 12 + ROW * 6, 170, LIST_HEIGHT);
    for (sal_Int32 nWidth : WIDTHS)
        pWidth->InsertEntry(OUString::number(nWidth) + u" pixels wide");
    pWidth->SelectEntryPos(0);
    placeLabelled(this, FT_COMPRESSION, 8.5, u"~Quality")->SetText(OUString(u"75%"));

    placeControl<CheckBox>(this, CBX_CONTENTS, LEFT, 12 + ROW * 10, 340, 20, u"Create ~title page");
    placeControl<CheckBox>(this, CBX_NOTES, LEFT, 12 + ROW * 11, 340, 20, u"Show ~notes");
    placeControl<CheckBox>(this, CBX_DOWNLOAD, LEFT, 12 + ROW * 12, 340, 20,
                           u"Link to a ~copy of the original presentation");
    placeControl<CheckBox>(this, CBX_HIDDEN, LEFT, 12 + ROW * 13, 340, 20, u"Export ~hidden slides")
        ->Check();
    placeControl<CheckBox>(this, CBX_SOUND, LEFT, 12 + ROW * 14, 170, 20, u"Slide ~sounds")
        ->Check(bPresentation);
    placeControl<CheckBox>(this, CBX_DOC_COLORS, LEFT + 170, 12 + ROW * 14, 170, 20,
                           u"~Document colours");

    // The contents page's lines, the kiosk's timing and the WebCast scripts on the right.
    placeLabelled(this, FT_AUTHOR, 0, u"A~uthor", RIGHT_X);
    placeLabelled(this, FT_EMAIL, 1, u"~E-mail address", RIGHT_X);
    placeLabelled(this, FT_HOMEPAGE, 2, u"Your ~homepage", RIGHT_X);
    placeLabelled(this, FT_USER_TEXT, 3, u"Further ~information", RIGHT_X);
    placeControl<FixedText>(this, FT_DURATION, RIGHT_X, 12 + ROW * 5, LABEL_WIDTH, 20,
                            u"Slide ~view time (s)");
    NumericField* pDuration =
        placeControl<NumericField>(this, NUM_DURATION, RIGHT_X + LABEL_WIDTH, 12 + ROW * 5, 80, 22);
    pDuration->SetMin(0);
    pDuration->SetMax(3600);
    pDuration->SetValue(0);
    placeControl<CheckBox>(this, CBX_ENDLESS, RIGHT_X, 12 + ROW * 6, 340, 20, u"~Endless")->Check();
    placeControl<RadioButton>(this, RB_ASP, RIGHT_X, 12 + ROW * 7, 100, 20, u"~ASP")->Check();
    placeControl<RadioButton>(this, RB_PERL, RIGHT_X + 110, 12 + ROW * 7, 100, 20, u"~Perl");
    placeLabelled(this, FT_CGI_URL, 8, u"URL for ~listeners", RIGHT_X);
    placeLabelled(this, FT_TARGET_URL, 9, u"URL for ~presentation", RIGHT_X);
    placeLabelled(this, FT_INDEX_URL, 10, u"~Index file name", RIGHT_X);

    const long nButtons = 12 + ROW * 15 + 8;
    placeControl<OKButton>(this, BTN_OK, RIGHT_X + LABEL_WIDTH + FIELD_WIDTH - 160, nButtons, 72,
                           24, u"~Create");
    placeControl<CancelButton>(this, BTN_CANCEL, RIGHT_X + LABEL_WIDTH + FIELD_WIDTH - 72, nButtons,
                               72, 24, u"Cancel");
    // A drawing has no notes or sounds to offer.
    GetControl<CheckBox>(CBX_NOTES)->Enable(bPresentation);
    GetControl<CheckBox>(CBX_SOUND)->Enable(bPresentation);
    UpdateControls();
}

IMPL_LINK_NOARG(QdPublishingDlg, ModeHdl)
{
    UpdateControls();
    return 0;
}

// Only what the chosen mode and format use can be changed.
void QdPublishingDlg::UpdateControls()
{
    const bool bKiosk = GetControl<RadioButton>(RB_KIOSK)->IsChecked();
    const bool bWebCast = GetControl<RadioButton>(RB_WEBCAST)->IsChecked();
    for (sal_uInt16 nId : {FT_DURATION, NUM_DURATION, CBX_ENDLESS})
        FindChildById(nId)->Enable(bKiosk);
    for (sal_uInt16 nId : {RB_ASP, RB_PERL, FT_CGI_URL, ED_CGI_URL, FT_TARGET_URL, ED_TARGET_URL,
                           FT_INDEX_URL, ED_INDEX_URL})
        FindChildById(nId)->Enable(bWebCast);
    // The kiosk pages have neither a contents page nor notes.
    GetControl<CheckBox>(CBX_CONTENTS)->Enable(!bKiosk);
    GetControl<CheckBox>(CBX_NOTES)->Enable(mbPresentation && !bKiosk);
    const bool bJpeg = GetControl<ListBox>(LB_FORMAT)->GetSelectEntryPos() == FORMAT_JPEG;
    FindChildById(FT_COMPRESSION)->Enable(bJpeg);
    FindChildById(ED_COMPRESSION)->Enable(bJpeg);
}

orv::Sequence<beans::PropertyValue> QdPublishingDlg::GetFeatureSequence() const
{
    const auto checked = [this](sal_uInt16 nId) { return GetControl<CheckBox>(nId)->IsChecked(); };
    const auto text = [this](sal_uInt16 nId) { return GetControl<Edit>(nId)->GetText(); };
    sal_Int32 nMode = 0;
    if (GetControl<RadioButton>(RB_FRAMES)->IsChecked())
        nMode = 1;
    else if (GetControl<RadioButton>(RB_WEBCAST)->IsChecked())
        nMode = 2;
    else if (GetControl<RadioButton>(RB_KIOSK)->IsChecked())
        nMode = 3;
    const sal_uInt16 nFormat = GetControl<ListBox>(LB_FORMAT)->GetSelectEntryPos();
    const sal_uInt16 nWidth = GetControl<ListBox>(LB_WIDTH)->GetSelectEntryPos();

    std::vector<beans::PropertyValue> aValues{
        value(u"PublishMode", orv::Any(nMode)),
        value(u"Format", orv::Any(sal_Int32(nFormat < std::size(FORMATS) ? nFormat : FORMAT_JPEG))),
        value(u"Width", orv::Any(nWidth < std::size(WIDTHS) ? WIDTHS[nWidth] : WIDTHS[0])),
        value(u"IsExportContentsPage", orv::Any(checked(CBX_CONTENTS))),
        value(u"EnableDownload", orv::Any(checked(CBX_DOWNLOAD))),
        value(u"HiddenSlides", orv::Any(checked(CBX_HIDDEN))),
        value(u"IsUseDocumentColors", orv::Any(checked(CBX_DOC_COLORS))),
        value(u"Author", orv::Any(text(ED_AUTHOR))),
        value(u"EMail", orv::Any(text(ED_EMAIL))),
        value(u"HomepageURL", orv::Any(text(ED_HOMEPAGE))),
        value(u"UserText", orv::Any(text(ED_USER_TEXT))),
    };
    if (nFormat == FORMAT_JPEG)
        aValues.push_back(value(u"Compression", orv::Any(text(ED_COMPRESSION))));
    if (mbPresentation)
    {
        aValues.push_back(value(u"IsExportNotes", orv::Any(checked(CBX_NOTES))));
        aValues.push_back(value(u"SlideSound", orv::Any(checked(CBX_SOUND))));
    }
    if (nMode == 3)
    {
        // No view time: each slide keeps its own timing.
        const sal_Int64 nSeconds = GetControl<NumericField>(NUM_DURATION)->GetValue();
        if (nSeconds > 0)
            aValues.push_back(value(u"KioskSlideDuration", orv::Any(sal_Int32(nSeconds))));
        aValues.push_back(value(u"KioskEndless", orv::Any(checked(CBX_ENDLESS))));
    }
    if (nMode == 2)
    {
        const bool bAsp = GetControl<RadioButton>(RB_ASP)->IsChecked();
        aValues.push_back(
            value(u"WebCastScriptLanguage", orv::Any(OUString(bAsp ? u"asp" : u"perl"))));
        aValues.push_back(value(u"WebCastCGIURL", orv::Any(text(ED_CGI_URL))));
        aValues.push_back(value(u"WebCastTargetURL", orv::Any(text(ED_TARGET_URL))));
        if (const OUString aIndex = text(ED_INDEX_URL); !aIndex.isEmpty())
            aValues.push_back(value(u"IndexURL", orv::Any(aIndex)));
    }
    return orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size()));
}
} // namespace qd
