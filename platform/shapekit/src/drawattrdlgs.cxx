// The drawing layer's attribute, character and links dialogs.

#include <shapekit/drawattrdlgs.hxx>

#include <shapekit/dlgcontrols.hxx>
#include <shapekit/itemids.hxx>

#include <appframe/linkmgr.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

namespace
{
using FieldKind = QvxAttrFieldKind;
} // namespace

// Builds the drawing dialogs from field tables and fixed control layouts. The attribute dialogs
// hand a title, the incoming item set and a list of rows to their common base, QvxAttrFieldDialog;
// a row ties an item id to a label, a kind of field and, where needed, choices or limits. The
// character and symbol dialogs return what was typed into their edits. The links dialog mirrors
// the link manager's list by position. The standard colours are built once, on first use, and
// shared by the callers.
const XColorTable& QvxStandardColorTable()
{
    static const XColorTable aTable = []
    {
        // Values are 0xRRGGBB: Teal, 0x008080, has no red and equal green and blue.
        const std::pair<const char16_t*, ColorData> aColours[] = {
            {u"Black", 0x000000},      {u"Grey", 0x808080},    {u"Light grey", 0xC0C0C0},
            {u"White", 0xFFFFFF},      {u"Red", 0xFF0000},     {u"Dark red", 0x800000},
            {u"Yellow", 0xFFFF00},     {u"Olive", 0x808000},   {u"Green", 0x00FF00},
            {u"Dark green", 0x008000}, {u"Cyan", 0x00FFFF},    {u"Teal", 0x008080},
            {u"Blue", 0x0000FF},       {u"Navy", 0x000080},    {u"Magenta", 0xFF00FF},
            {u"Purple", 0x800080},     {u"Sky blue", 0x99CCFF}};
        XColorTable aList;
        for (const auto& [pName, nColour] : aColours)
            aList.Insert(XColorEntry(rtl::OUString(pName), Color(nColour)));
        return aList;
    }();
    return aTable;
}

// Length and Number rows pass a null choice list to reach the two limits after it; the colour row
// stops early and takes the defaults.
std::vector<QvxAttrField> QvxLineAttrFields()
{
    return {{XATTR_LINESTYLE, u"~Style", FieldKind::Choice, u"None|Continuous|Dashed"},
            {XATTR_LINEWIDTH, u"~Width", FieldKind::Length, nullptr, 0, 5000},
            {XATTR_LINECOLOR, u"~Colour", FieldKind::Colour},
            {XATTR_LINETRANSPARENCE, u"~Transparency (%)", FieldKind::Number, nullptr, 0, 100}};
}

std::vector<QvxAttrField> QvxAreaAttrFields()
{
    return {{XATTR_FILLSTYLE, u"~Fill", FieldKind::Choice, u"None|Colour|Gradient|Hatching|Bitmap"},
            {XATTR_FILLCOLOR, u"~Colour", FieldKind::Colour},
            {XATTR_FILLTRANSPARENCE, u"~Transparency (%)", FieldKind::Number, nullptr, 0, 100}};
}

namespace
{
// Local to this file, unlike the line and area rows, which other files can call for.
std::vector<QvxAttrField> textFields()
{
    return {{QDRATTR_TEXT_AUTOGROWHEIGHT, u"~Fit height to text", FieldKind::Check},
            {QDRATTR_TEXT_AUTOGROWWIDTH, u"Fit ~width to text", FieldKind::Check},
            {QDRATTR_TEXT_FITTOSIZE, u"Fit to ~frame", FieldKind::Choice, u"No|Proportionally"},
            {QDRATTR_TEXT_WORDWRAP, u"Word ~wrap", FieldKind::Check},
            {QDRATTR_TEXT_LEFTDIST, u"~Left", FieldKind::Length, nullptr, 0, 100000},
            {QDRATTR_TEXT_RIGHTDIST, u"~Right", FieldKind::Length, nullptr, 0, 100000},
            {QDRATTR_TEXT_UPPERDIST, u"~Top", FieldKind::Length, nullptr, 0, 100000},
            {QDRATTR_TEXT_LOWERDIST, u"~Bottom", FieldKind::Length, nullptr, 0, 100000}};
}
} // namespace

// pObj and bHasMarked are only stored here and do not affect which fields are shown. The object is
// kept by pointer, so it must outlive any use of it through the dialog.
QvxLineTabDialog::QvxLineTabDialog(Window* pParent, const QfxItemSet& rInAttrs,
                                   const QdrObject* pObj, bool bHasMarked)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Line"), rInAttrs, QvxLineAttrFields()),
      mpObj(pObj), mbHasMarked(bHasMarked)
{
}

// pPalette is handed on to the base class; the line dialog passes none and gets the base's
// default.
QvxAreaTabDialog::QvxAreaTabDialog(Window* pParent, const QfxItemSet& rInAttrs,
                                   const XColorTable* pPalette)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Area"), rInAttrs, QvxAreaAttrFields(), pPalette)
{
}

QvxTextTabDialog::QvxTextTabDialog(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Text"), rInAttrs, textFields())
{
}

QvxMeasureDialog::QvxMeasureDialog(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Dimension Lines"), rInAttrs,
                         {{QDRATTR_MEASURESHOWUNIT, u"Show ~measurement units", FieldKind::Check}})
{
}

QvxCharMapDialog::QvxCharMapDialog(Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Special Characters"));
    SetOutputSizePixel(Size(360, 100));
    placeControl<FixedText>(this, FT_FONT, 12, 12, 80, 20, u"~Font");
    placeControl<Edit>(this, ED_FONT, 96, 12, 168, 22);
    placeControl<FixedText>(this, FT_CHARS, 12, 42, 80, 20, u"~Characters");
    placeControl<Edit>(this, ED_CHARS, 96, 42, 168, 22);
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

void QvxCharMapDialog::SetCharFont(const Font& rFont)
{
    maFont = rFont;
    GetControl<Edit>(ED_FONT)->SetText(rFont.GetName());
}

Font QvxCharMapDialog::GetCharFont() const
{
    // Starts from the font last given to SetCharFont, so only the name changes: a bold 12 point
    // font stays bold and 12 point under its new name.
    Font aFont(maFont);
    aFont.SetName(GetControl<Edit>(ED_FONT)->GetText());
    return aFont;
}

rtl::OUString QvxCharMapDialog::GetCharacters() const
{
    return GetControl<Edit>(ED_CHARS)->GetText();
}

QvxSymbolDialog::QvxSymbolDialog(Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Symbols"));
    SetOutputSizePixel(Size(360, 80));
    placeControl<FixedText>(this, FT_CHARS, 12, 12, 80, 20, u"~Characters");
    placeControl<Edit>(this, ED_CHARS, 96, 12, 168, 22);
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

rtl::OUString QvxSymbolDialog::GetCharacters() const
{
    return GetControl<Edit>(ED_CHARS)->GetText();
}

QvxLinksDialog::QvxLinksDialog(Window* pParent, qfx2::LinkManager* pManager)
    : ModalDialog(pParent), mpManager(pManager)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Edit Links"));
    SetOutputSizePixel(Size(420, 180));
    placeControl<ListBox>(this, LB_LINKS, 12, 12, 300, 156);
    placeControl<PushButton>(this, BTN_BREAK, 324, 12, 84, 24, u"~Break Link")
        ->SetClickHdl(Link(this, &QvxLinksDialog::BreakHdl));
    placeControl<OKButton>(this, BTN_CLOSE, 324, 144, 84, 24, u"~Close");
    // Looks up the list box by id, so it has to come after the controls are placed.
    fillList();
}

// Empties the list first, so it can run again after a link is broken. Without a manager the list
// stays empty.
void QvxLinksDialog::fillList()
{
    auto* pList = GetControl<ListBox>(LB_LINKS);
    while (pList->GetEntryCount())
        pList->RemoveEntry(0);
    if (!mpManager)
        return;
    // Adds one entry per link in the manager's order. BreakHdl uses the list position as the link
    // index, so leaving out or sorting entries here would make it remove the wrong link.
    for (sal_uInt16 i = 0; i < mpManager->GetLinkCount(); ++i)
    {
        rtl::OUString aFile, aFilter;
        mpManager->GetDisplayNames(mpManager->GetLink(i), nullptr, &aFile, nullptr, &aFilter);
        // File "a.txt" with filter "Text" shows as "a.txt (Text)"; without a filter the file
        // stands alone.
        pList->InsertEntry(aFilter.isEmpty() ? aFile : aFile + u" (" + aFilter + u")");
    }
}

// pThis is the dialog given to Link in the constructor. Without a manager or a selection nothing
// happens.
long QvxLinksDialog::BreakHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QvxLinksDialog*>(pThis);
    const ListBox* pList = pDlg->GetControl<ListBox>(LB_LINKS);
    if (!pDlg->mpManager || pList->GetSelectEntryCount() == 0)
        return 0;
    pDlg->mpManager->Remove(pDlg->mpManager->GetLink(pList->GetSelectEntryPos()));
    // The links after the removed one move up, so the list must be rebuilt before the next click:
    // when link 1 of 0 to 2 goes, the former 2 becomes 1.
    pDlg->fillList();
    return 0;
}
