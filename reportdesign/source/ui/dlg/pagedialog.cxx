// The page dialog and the page style's geometry.
#include <dlg/pagedialog.hxx>

#include <dlg/choicelist.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <cstdio>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// Paper from 1 cm to 3 m a side, as far as a field takes it.
const sal_Int32 MIN_PAPER = 1000;
// Both limits are in 1/100 mm, so 1000 is 1 cm and 300000 is 3 m. The upper one also gives the
// fields their maximum in makeField().
const sal_Int32 MAX_PAPER = 300000;
const long PAGE_FIELD_X = 130;
const long PAGE_FIELD_WIDTH = 120;
const long PAGE_ROW_STEP = 30;

// Takes pixels, and shows the control as well as placing it: the page dialog's constructor calls
// Show() nowhere else, so a control added there has to pass through here.
void placePageControl(Window& rWindow, long nX, long nY, long nWidth, long nHeight = 22)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

// Each entry carries its own value, so the order on screen need not follow the enums: "Mirrored"
// stands second in its list and still means LAYOUT_MIRRORED, which is 3. The position of an entry
// must not be taken for its value.
const ListChoice g_aNumberings[] = {{u"A, B, C, ...", NUMBERING_UPPER_LETTER},
                                    {u"a, b, c, ...", NUMBERING_LOWER_LETTER},
                                    {u"I, II, III, ...", NUMBERING_UPPER_ROMAN},
                                    {u"i, ii, iii, ...", NUMBERING_LOWER_ROMAN},
                                    {u"1, 2, 3, ...", NUMBERING_ARABIC},
                                    {u"None", NUMBERING_NONE}},
                 g_aLayouts[] = {{u"Right and left", LAYOUT_ALL},
                                 {u"Mirrored", LAYOUT_MIRRORED},
                                 {u"Only right", LAYOUT_RIGHT},
                                 {u"Only left", LAYOUT_LEFT}};

// The fields show centimetres with two decimals: a field value of 1 is 1/10 mm.
const sal_Int32 HUNDREDTH_MM_PER_STEP = 10;

// Reformat() comes first so that text still being typed counts in GetValue(). A field that shows
// 2.05 cm holds 205 and gives 2050.
sal_Int32 fieldValue(MetricField& rField)
{
    rField.Reformat();
    return static_cast<sal_Int32>(rField.GetValue()) * HUNDREDTH_MM_PER_STEP;
}

// Adding half a step rounds to the nearest 1/10 mm: 1905 gives 1910 / 10 = 191, shown as 1.91 cm,
// while 1904 gives 190. What fieldValue() reads back is therefore a multiple of 10.
void setFieldValue(MetricField& rField, sal_Int32 nValue)
{
    rField.SetValue((nValue + HUNDREDTH_MM_PER_STEP / 2) / HUNDREDTH_MM_PER_STEP);
}
} // namespace

// The first rule broken gives the text, so one reason is reported at a time. The paper's size is
// tested before the margins that are measured against it.
OUString PageSettings::check() const
{
    if (nWidth < MIN_PAPER || nHeight < MIN_PAPER || nWidth > MAX_PAPER || nHeight > MAX_PAPER)
        return u"The paper must be between 1 cm and 300 cm on each side.";
    if (nLeftMargin < 0 || nRightMargin < 0 || nTopMargin < 0 || nBottomMargin < 0)
        return u"Margins cannot be negative.";
    // The margins must stay below the width, not just within it: 10500 and 10500 on a page 21000
    // wide are refused, 10500 and 10490 pass. The rule for the height is the same.
    if (nLeftMargin + nRightMargin >= nWidth)
        return u"The left and right margins leave no room across the page.";
    if (nTopMargin + nBottomMargin >= nHeight)
        return u"The top and bottom margins leave no room down the page.";
    return OUString();
}

// Gives null when the report offers no style families, or no style named "Default" among its page
// styles. readPageSettings() accepts that null, writePageSettings() does not.
orv::Reference<beans::XPropertySet>
getReportPageStyle(const orv::Reference<com::tav::quor::report::XReportDefinition>& xReport)
{
    const orv::Reference<com::tav::quor::style::XStyleFamiliesSupplier> xFamilies(xReport,
                                                                                  orv::QUERY);
    if (!xFamilies.is())
        return nullptr;
    try
    {
        const orv::Reference<container::XNameAccess> xPages(
            xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY);
        // Asking hasByName() first makes a missing "Default" an ordinary null result. Only the
        // lookup of the family "PageStyles" above relies on the exception.
        if (xPages.is() && xPages->hasByName(u"Default"))
            return orv::Reference<beans::XPropertySet>(xPages->getByName(u"Default"), orv::QUERY);
    }
    catch (const container::NoSuchElementException&)
    {
        // A report without page styles has no page to set up.
        cppo::logDroppedException();
    }
    return nullptr;
}

// Starts from the defaults of PageSettings and overwrites what the style gives. An extraction with
// >>= that finds another type leaves its target as it was, so such a property keeps its default; a
// null style gives the defaults throughout.
PageSettings readPageSettings(const orv::Reference<beans::XPropertySet>& xStyle)
{
    PageSettings a;
    if (!xStyle.is())
        return a;
    com::tav::quor::awt::Size aSize;
    // Both sides must be positive for either to be taken: a size of 0 by 29700 leaves the default
    // 21000 by 29700 whole.
    if ((xStyle->getPropertyValue(u"Size") >>= aSize) && aSize.Width > 0 && aSize.Height > 0)
    {
        a.nWidth = aSize.Width;
        a.nHeight = aSize.Height;
    }
    xStyle->getPropertyValue(u"LeftMargin") >>= a.nLeftMargin;
    xStyle->getPropertyValue(u"RightMargin") >>= a.nRightMargin;
    xStyle->getPropertyValue(u"TopMargin") >>= a.nTopMargin;
    xStyle->getPropertyValue(u"BottomMargin") >>= a.nBottomMargin;
    xStyle->getPropertyValue(u"IsLandscape") >>= a.bLandscape;
    bool bTransparent = true;
    sal_Int32 nColor = -1;
    xStyle->getPropertyValue(u"BackTransparent") >>= bTransparent;
    xStyle->getPropertyValue(u"BackColor") >>= nColor;
    // Either sign is enough: the flag, or a colour of -1 even when the flag says false. The mask
    // below then drops the top byte, so 0x01FF8000 is kept as 0xFF8000.
    a.aBackground.bTransparent = bTransparent || nColor == -1;
    if (!a.aBackground.bTransparent)
        a.aBackground.nColor = nColor & 0xFFFFFF;
    xStyle->getPropertyValue(u"NumberingType") >>= a.nNumbering;
    // The cast relies on PageLayout having the same numbers as the style's own enum;
    // writePageSettings() casts back on the same ground.
    com::tav::quor::style::PageStyleLayout eLayout{};
    if (xStyle->getPropertyValue(u"PageStyleLayout") >>= eLayout)
        a.nLayout = static_cast<sal_Int16>(eLayout);
    return a;
}

// The style must not be null here. Properties equal in both settings are not set, so accepting the
// dialog without a change sets none when rOld equals what the fields give back.
void writePageSettings(const orv::Reference<beans::XPropertySet>& xStyle, const PageSettings& rOld,
                       const PageSettings& rNew)
{
    // Width and height are one property, so a change of either side writes both.
    if (rNew.nWidth != rOld.nWidth || rNew.nHeight != rOld.nHeight)
        xStyle->setPropertyValue(u"Size",
                                 orv::Any(com::tav::quor::awt::Size(rNew.nWidth, rNew.nHeight)));
    const struct
    {
        const char16_t* pName;
        sal_Int32 nOld, nNew;
    } aMargins[] = {{u"LeftMargin", rOld.nLeftMargin, rNew.nLeftMargin},
                    {u"RightMargin", rOld.nRightMargin, rNew.nRightMargin},
                    {u"TopMargin", rOld.nTopMargin, rNew.nTopMargin},
                    {u"BottomMargin", rOld.nBottomMargin, rNew.nBottomMargin}};
    for (const auto& r : aMargins)
        if (r.nOld != r.nNew)
            xStyle->setPropertyValue(OUString(r.pName), orv::Any(r.nNew));
    if (rNew.bLandscape != rOld.bLandscape)
        xStyle->setPropertyValue(u"IsLandscape", orv::Any(rNew.bLandscape));
    if (rNew.nNumbering != rOld.nNumbering)
        xStyle->setPropertyValue(u"NumberingType", orv::Any(rNew.nNumbering));
    if (rNew.nLayout != rOld.nLayout)
        xStyle->setPropertyValue(
            u"PageStyleLayout",
            orv::Any(static_cast<com::tav::quor::style::PageStyleLayout>(rNew.nLayout)));
    // The flag and the colour are written as a pair, so the two tests in readPageSettings() agree
    // afterwards. Both readers of the settings leave nColor at its default for a transparent page,
    // which makes two transparent backgrounds compare equal.
    if (!(rNew.aBackground == rOld.aBackground))
    {
        // The transparent colour has all bits set.
        const bool bTransparent = rNew.aBackground.bTransparent;
        xStyle->setPropertyValue(u"BackTransparent", orv::Any(bTransparent));
        xStyle->setPropertyValue(
            u"BackColor",
            orv::Any(bTransparent ? sal_Int32(-1) : (rNew.aBackground.nColor & 0xFFFFFF)));
    }
}

// The labels are matched to the controls by position alone: m_aLabels[i] belongs to aRows[i]
// below. Each makeField() call and each push_back() must therefore come in the order of the rows,
// and a new row needs its label and its control at the same index.
ORptPageDialog::ORptPageDialog(Window* pParent, const PageSettings& rSettings)
    : ModalDialog(pParent),
      m_pOrientation(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pBackground(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pNumbering(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pLayout(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_nInitialNumbering(rSettings.nNumbering), m_nInitialLayout(rSettings.nLayout),
      m_pStatusLine(std::make_unique<FixedText>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Page Setup");
    m_pWidth = makeField(u"Width:", rSettings.nWidth);
    m_pHeight = makeField(u"Height:", rSettings.nHeight);
    m_aLabels.push_back(std::make_unique<FixedText>(this));
    m_aLabels.back()->SetText(u"Orientation:");
    m_pLeft = makeField(u"Left margin:", rSettings.nLeftMargin);
    m_pRight = makeField(u"Right margin:", rSettings.nRightMargin);
    m_pTop = makeField(u"Top margin:", rSettings.nTopMargin);
    m_pBottom = makeField(u"Bottom margin:", rSettings.nBottomMargin);
    // These two go in the order of PageOrientation, because the selected position is compared with
    // the enum directly.
    m_pOrientation->InsertEntry(u"Portrait");
    m_pOrientation->InsertEntry(u"Landscape");
    m_pOrientation->SelectEntryPos(rSettings.bLandscape ? ORIENTATION_LANDSCAPE
                                                        : ORIENTATION_PORTRAIT);
    m_pOrientation->SetSelectHdl(LINK(this, ORptPageDialog, OnOrientation));
    m_aLabels.push_back(std::make_unique<FixedText>(this));
    m_aLabels.back()->SetText(u"Background:");
    m_pBackground->InsertEntry(u"No Fill");
    // "No Fill" takes position 0, so the entry at position p has its colour in
    // m_aBackgroundColours[p - 1]. Both lists must grow together.
    for (const NamedColour& r : reportPalette())
    {
        m_pBackground->InsertEntry(OUString(r.pName));
        m_aBackgroundColours.push_back(r.nColor);
    }
    const AreaSettings& rBack = rSettings.aBackground;
    auto itColour =
        std::find(m_aBackgroundColours.begin(), m_aBackgroundColours.end(), rBack.nColor);
    if (!rBack.bTransparent && itColour == m_aBackgroundColours.end())
    {
        // A colour of the page's own, as the area dialog writes it.
        char aName[8];
        // Eight bytes hold the hash, six digits and the closing zero; the mask keeps the number to
        // six digits. The value 255 becomes #0000FF.
        std::snprintf(aName, sizeof aName, "#%06X", unsigned(rBack.nColor & 0xFFFFFF));
        m_pBackground->InsertEntry(OUString::createFromAscii(aName));
        m_aBackgroundColours.push_back(rBack.nColor & 0xFFFFFF);
        // The iterator is taken again because push_back() may move the vector's storage.
        itColour = m_aBackgroundColours.end() - 1;
    }
    // The 1 skips "No Fill": the third colour has index 2 and stands at position 3.
    m_pBackground->SelectEntryPos(
        rBack.bTransparent ? 0 : sal_uInt16(1 + (itColour - m_aBackgroundColours.begin())));
    for (const char16_t* pLabel : {u"Page numbers:", u"Page layout:"})
    {
        m_aLabels.push_back(std::make_unique<FixedText>(this));
        m_aLabels.back()->SetText(pLabel);
    }
    fillList(*m_pNumbering, g_aNumberings, rSettings.nNumbering);
    fillList(*m_pLayout, g_aLayouts, rSettings.nLayout);
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    m_pOK->SetClickHdl(LINK(this, ORptPageDialog, OnOK));

    Window* const aRows[] = {
        m_pWidth.get(), m_pHeight.get(), m_pOrientation.get(), m_pLeft.get(),      m_pRight.get(),
        m_pTop.get(),   m_pBottom.get(), m_pBackground.get(),  m_pNumbering.get(), m_pLayout.get()};
    for (size_t i = 0; i < std::size(aRows); ++i)
    {
        const long nY = 10 + long(i) * PAGE_ROW_STEP;
        placePageControl(*m_aLabels[i], 10, nY, PAGE_FIELD_X - 20);
        placePageControl(*aRows[i], PAGE_FIELD_X, nY, PAGE_FIELD_WIDTH);
    }
    // Ten rows of 30 pixels end at 310. The status line takes 310 to 346, the buttons 354 to 380,
    // and the dialog is 390 high.
    const long nBottom = 10 + long(std::size(aRows)) * PAGE_ROW_STEP;
    placePageControl(*m_pStatusLine, 10, nBottom, 340, 36);
    placePageControl(*m_pOK, 160, nBottom + 44, 90, 26);
    placePageControl(*m_pCancel, 260, nBottom + 44, 90, 26);
    SetOutputSizePixel(Size(360, nBottom + 80));
}

ORptPageDialog::~ORptPageDialog() = default;

// Appends the label to m_aLabels and hands the field to the caller, so the moment of the call
// decides the label's row. Neither is placed or shown yet.
std::unique_ptr<MetricField> ORptPageDialog::makeField(const char16_t* pLabel, sal_Int32 nValue)
{
    m_aLabels.push_back(std::make_unique<FixedText>(this));
    m_aLabels.back()->SetText(pLabel);
    auto pField = std::make_unique<MetricField>(this);
    pField->SetUnit(FUNIT_CM);
    pField->SetDecimalDigits(2);
    pField->SetMin(0);
    // The maximum is in field steps: 300000 / 10 = 30000, which shows as 300.00 cm. The minimum of
    // 0 still lets a paper side under 1 cm be entered, which check() refuses on OK.
    pField->SetMax(MAX_PAPER / HUNDREDTH_MM_PER_STEP);
    setFieldValue(*pField, nValue);
    return pField;
}

PageSettings ORptPageDialog::getSettings() const
{
    PageSettings a;
    a.nWidth = fieldValue(*m_pWidth);
    a.nHeight = fieldValue(*m_pHeight);
    a.nLeftMargin = fieldValue(*m_pLeft);
    a.nRightMargin = fieldValue(*m_pRight);
    a.nTopMargin = fieldValue(*m_pTop);
    a.nBottomMargin = fieldValue(*m_pBottom);
    a.bLandscape = m_pOrientation->GetSelectEntryPos() == ORIENTATION_LANDSCAPE;
    const sal_uInt16 nBack = m_pBackground->GetSelectEntryPos();
    // A position past the colours counts as no fill too, which keeps the index nBack - 1 within
    // the vector.
    a.aBackground.bTransparent = nBack == 0 || nBack > m_aBackgroundColours.size();
    if (!a.aBackground.bTransparent)
        a.aBackground.nColor = m_aBackgroundColours[nBack - 1];
    a.nNumbering = listValue(*m_pNumbering, g_aNumberings, m_nInitialNumbering);
    a.nLayout = listValue(*m_pLayout, g_aLayouts, m_nInitialLayout);
    return a;
}

IMPL_LINK_NOARG(ORptPageDialog, OnOrientation)
{
    // The paper turns: the longer side goes across for landscape.
    const sal_Int32 nWidth = fieldValue(*m_pWidth);
    const sal_Int32 nHeight = fieldValue(*m_pHeight);
    const bool bLandscape = m_pOrientation->GetSelectEntryPos() == ORIENTATION_LANDSCAPE;
    // With 21000 by 29700 and landscape chosen, false differs from true and the sides change
    // places; choosing landscape again finds them right and does nothing. A square has no longer
    // side and is left alone. The margins stay with their edges.
    if ((nWidth > nHeight) != bLandscape && nWidth != nHeight)
    {
        setFieldValue(*m_pWidth, nHeight);
        setFieldValue(*m_pHeight, nWidth);
    }
    return 0;
}

// The status is set on every click, so an earlier message goes once the values are good. With a
// message the dialog stays open and the fields keep what was entered.
IMPL_LINK_NOARG(ORptPageDialog, OnOK)
{
    m_sStatus = getSettings().check();
    m_pStatusLine->SetText(m_sStatus);
    if (m_sStatus.isEmpty())
        EndDialog(RET_OK);
    return 0;
}
} // namespace rptui
