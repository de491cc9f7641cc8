// The paste-special dialog: the formats the caller can paste, by name, and the one chosen.
#include <shapekit/pastedlg.hxx>

#include <shapekit/dlgcontrols.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <array>

namespace
{
// The storage library's exchange format numbers.
struct FormatName
{
    sal_uInt32 nFormat;
    const char16_t* pName;
};
// GetFormatName searches these by number, so their order matters to nothing else; 51 and 52 share
// a name on purpose and are merged in Offered.
constexpr std::array<FormatName, 18> aFormatNames{{
    {1, u"Unformatted text"},
    {2, u"Bitmap"},
    {3, u"GDI metafile"},
    {10, u"Formatted text [RTF]"},
    {11, u"Drawing format"},
    {12, u"Graphic"},
    {15, u"Formatted text"},
    {18, u"Bookmark"},
    {51, u"HTML"},
    {52, u"HTML"},
    {85, u"Object"},
    {86, u"Linked object"},
    {87, u"Embedded object"},
    {116, u"Database table"},
    {117, u"Database query"},
    {118, u"SQL command"},
    {119, u"Database form"},
    {120, u"Database report"},
}};
} // namespace

QvxPasteDialog::QvxPasteDialog(Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Paste Special"));
    SetOutputSizePixel(Size(360, 180));
    placeControl<FixedText>(this, FT_SOURCE, 12, 12, 250, 20, u"~Selection");
    placeControl<ListBox>(this, LB_FORMATS, 12, 36, 250, 130);
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

// A number missing from the table still gets a readable name: 999 gives "Format 999", so the
// result is not empty for an unknown format.
rtl::OUString QvxPasteDialog::GetFormatName(sal_uInt32 nFormat)
{
    for (const FormatName& r : aFormatNames)
        if (r.nFormat == nFormat)
            return rtl::OUString(r.pName);
    return "Format " + rtl::OUString::number(sal_Int64(nFormat));
}

// The order of the calls is the order of the list, and decides which of two formats with one name
// stays. An empty description leaves the name to the table.
void QvxPasteDialog::Insert(sal_uInt32 nFormat, const rtl::OUString& rDescription)
{
    maFormats.emplace_back(nFormat, rDescription);
}

// Returns 0 when nothing on offer can be pasted, without showing the dialog, and also when the
// user cancels or no entry is selected.
sal_uInt32 QvxPasteDialog::GetFormat(const TransferableDataHelper& rData)
{
    auto* pList = GetControl<ListBox>(LB_FORMATS);
    // Entries of an earlier call would shift the positions that are looked up below.
    pList->Clear();
    const std::vector<std::pair<sal_uInt32, rtl::OUString>> aOffered =
        Offered([&rData](sal_uInt32 nFormat) { return rData.HasFormat(nFormat); });
    for (const auto& rEntry : aOffered)
        pList->InsertEntry(rEntry.second);
    if (aOffered.empty())
        return 0;
    // Preselected, so that OK works at once with the caller's first usable format.
    pList->SelectEntryPos(0);
    if (Execute() != RET_OK || pList->GetSelectEntryCount() == 0)
        return 0;
    // The list position serves as index into aOffered, so the list box has to keep the entries in
    // the order they were inserted.
    return aOffered[pList->GetSelectEntryPos()].first;
}

// Asks the predicate about the inserted formats in turn; taking a function rather than the
// transfer data keeps the filtering independent of a clipboard.
std::vector<std::pair<sal_uInt32, rtl::OUString>>
QvxPasteDialog::Offered(const std::function<bool(sal_uInt32)>& rHolds) const
{
    std::vector<std::pair<sal_uInt32, rtl::OUString>> aOffered;
    for (const auto& [nFormat, rDescription] : maFormats)
    {
        if (!rHolds(nFormat))
            continue;
        const rtl::OUString aName = rDescription.isEmpty() ? GetFormatName(nFormat) : rDescription;
        // Two formats of one name (the two HTML ones) are one choice to a person: the first.
        if (std::none_of(aOffered.begin(), aOffered.end(),
                         [&aName](const auto& rEntry) { return rEntry.second == aName; }))
            aOffered.emplace_back(nFormat, aName);
    }
    return aOffered;
}
