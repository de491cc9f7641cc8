// The area dialog over a section's or a control's background.
#include <dlg/areadialog.hxx>

#include <dlg/chardialog.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <uitools/undo.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// Lets the user pick a background for a section, control or shape and writes it back as one undo
// step. Each run function reads the present area into an AreaSettings, shows the dialog through
// runAreaDialog and, if that reports a change, calls the matching write function inside
// areaUndoStep. Within the dialog the text field holds the colour that counts; the palette only
// fills it in, and the None switch decides whether it is used.
const long AREA_FIELD_X = 110;
const long AREA_FIELD_WIDTH = 200;
const long AREA_ROW_STEP = 30;

void placeAreaChild(Window& rWindow, long nX, long nY, long nWidth, long nHeight = 22)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

bool runAreaDialog(Window* pParent, const OUString& rTitle, const AreaSettings& rOld,
                   AreaSettings& rNew, bool bOffersNone = true)
{
    ORptAreaDialog aDialog(pParent, rTitle, rOld, bOffersNone);
    // OK alone is not enough: the settings must also differ from the old ones. Two transparent
    // areas are equal whatever their colours, so a changed colour behind None writes nothing.
    return aDialog.Execute() == RET_OK && aDialog.getSettings(rNew) && !(rNew == rOld);
}

// Adds no undo action itself: it only groups what fWrite causes to be recorded in pUndo into one
// step. Without a manager the write still happens.
template <typename F> void areaUndoStep(QfxUndoManager* pUndo, F&& fWrite)
{
    if (pUndo)
        pUndo->EnterListAction(OUString(u"Change Background"), OUString());
    fWrite();
    if (pUndo)
        pUndo->LeaveListAction();
}
} // namespace

// The position in this vector is also the entry's position in the dialog's list, which OnPalette
// relies on to find the colour.
const std::vector<NamedColour>& reportPalette()
{
    // The colours offered by name; the dialog's field takes any other as #RRGGBB.
    static const std::vector<NamedColour> s_aPalette = {
        {u"White", 0xFFFFFF},  {u"Light grey", 0xDDDDDD},   {u"Grey", 0x808080},
        {u"Black", 0x000000},  {u"Light yellow", 0xFFFFCC}, {u"Yellow", 0xFFFF00},
        {u"Orange", 0xFF8000}, {u"Red", 0xFF0000},          {u"Light green", 0xCCFFCC},
        {u"Green", 0x00A000},  {u"Light blue", 0xCCE5FF},   {u"Blue", 0x0000FF}};
    return s_aPalette;
}

// A missing section gives the defaults, transparent with white. A transparent one also keeps white
// as its colour, so the dialog has a colour to show.
AreaSettings readSectionArea(const orv::Reference<report::XSection>& xSection)
{
    AreaSettings a;
    if (!xSection.is())
        return a;
    const sal_Int32 nColor = xSection->getBackColor();
    // Either the flag or a negative colour means transparent. Otherwise the mask keeps the lower
    // 24 bits: 0x01FF8000 becomes 0xFF8000.
    a.bTransparent = xSection->getBackTransparent() || nColor < 0;
    if (!a.bTransparent)
        a.nColor = nColor & 0xFFFFFF;
    return a;
}

// The mask keeps a real colour from being negative, so readSectionArea cannot take it for
// transparent. The section must not be null; runSectionAreaDialog checks that.
void writeSectionArea(const orv::Reference<report::XSection>& xSection, const AreaSettings& rNew)
{
    // The section's colour -1 is its transparent background.
    xSection->setBackColor(rNew.bTransparent ? -1 : (rNew.nColor & 0xFFFFFF));
}

AreaSettings readControlArea(const orv::Reference<report::XReportControlFormat>& xFormat)
{
    AreaSettings a;
    if (!xFormat.is())
        return a;
    const sal_Int32 nColor = xFormat->getControlBackground();
    a.bTransparent = xFormat->getControlBackgroundTransparent() || nColor < 0;
    if (!a.bTransparent)
        a.nColor = nColor & 0xFFFFFF;
    return a;
}

void writeControlArea(const orv::Reference<report::XReportControlFormat>& xFormat,
                      const AreaSettings& rNew)
{
    if (rNew.bTransparent)
    {
        // Only the flag is set; the control's background colour is left as it was.
        xFormat->setControlBackgroundTransparent(true);
        return;
    }
    xFormat->setControlBackground(rNew.nColor & 0xFFFFFF);
    // Must be cleared as well, since readControlArea reports transparent while the flag is set,
    // whatever the colour.
    xFormat->setControlBackgroundTransparent(false);
}

AreaSettings readShapeArea(const orv::Reference<report::XShape>& xShape)
{
    AreaSettings a;
    // AreaSettings starts out transparent, which a shape cannot be. Without a readable FillColor
    // the area is filled with the default white.
    a.bTransparent = false;
    const orv::Reference<com::tav::quor::beans::XPropertySet> xSet(xShape, orv::QUERY);
    if (sal_Int32 nColor = 0; xSet.is() && (xSet->getPropertyValue(u"FillColor") >>= nColor))
        a.nColor = nColor & 0xFFFFFF;
    return a;
}

void writeShapeArea(const orv::Reference<report::XShape>& xShape, const AreaSettings& rNew)
{
    // A shape without properties throws here, so the change is not lost silently.
    const orv::Reference<com::tav::quor::beans::XPropertySet> xSet(xShape, orv::QUERY_THROW);
    xSet->setPropertyValue(u"FillColor", orv::Any(sal_Int32(rNew.nColor & 0xFFFFFF)));
}

bool runShapeAreaDialog(Window* pParent, const orv::Reference<report::XShape>& xShape,
                        QfxUndoManager* pUndo)
{
    if (!pParent || !xShape.is())
        return false;
    AreaSettings aNew;
    // A report shape keeps a fill colour and no fill style: it is always filled.
    if (!runAreaDialog(pParent, OUString(u"Area"), readShapeArea(xShape), aNew, false))
        return false;
    areaUndoStep(pUndo, [&] { writeShapeArea(xShape, aNew); });
    return true;
}

bool runSectionAreaDialog(Window* pParent, const orv::Reference<report::XSection>& xSection,
                          QfxUndoManager* pUndo)
{
    if (!pParent || !xSection.is())
        return false;
    AreaSettings aNew;
    if (!runAreaDialog(pParent, OUString(u"Section Background"), readSectionArea(xSection), aNew))
        return false;
    // The step is opened only after a confirmed change, so Cancel or an unchanged OK leaves no
    // empty entry in the undo list.
    areaUndoStep(pUndo, [&] { writeSectionArea(xSection, aNew); });
    return true;
}

bool runControlAreaDialog(Window* pParent,
                          const orv::Reference<report::XReportControlFormat>& xFormat,
                          QfxUndoManager* pUndo)
{
    if (!pParent || !xFormat.is())
        return false;
    AreaSettings aNew;
    if (!runAreaDialog(pParent, OUString(u"Area"), readControlArea(xFormat), aNew))
        return false;
    areaUndoStep(pUndo, [&] { writeControlArea(xFormat, aNew); });
    return true;
}

ORptAreaDialog::ORptAreaDialog(Window* pParent, const OUString& rTitle,
                               const AreaSettings& rSettings, bool bOffersNone)
    : ModalDialog(pParent), m_pNone(std::make_unique<CheckBox>(this)),
      m_pPalette(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pColor(std::make_unique<Edit>(this)), m_pStatusLine(std::make_unique<FixedText>(this)),
      m_pOK(std::make_unique<OKButton>(this)), m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(rTitle);
    m_pNone->SetText(u"None (transparent)");
    m_pNone->Check(rSettings.bTransparent);
    const std::vector<NamedColour>& rPalette = reportPalette();
    for (const auto& r : rPalette)
        m_pPalette->InsertEntry(r.pName);
    // A colour outside the palette, such as 0x123456, selects no entry and shows only in the text
    // field.
    for (size_t i = 0; i < rPalette.size(); ++i)
        if (rPalette[i].nColor == rSettings.nColor)
            m_pPalette->SelectEntryPos(sal_uInt16(i));
    m_pColor->SetText(colorText(rSettings.nColor));
    // The toggle handler is set further down, after the Check above, so the first enabled state
    // has to be set here; OnNone keeps it up later.
    m_pColor->Enable(!rSettings.bTransparent);
    m_pPalette->Enable(!rSettings.bTransparent);
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    m_pOK->SetClickHdl(LINK(this, ORptAreaDialog, OnOK));
    m_pPalette->SetSelectHdl(LINK(this, ORptAreaDialog, OnPalette));
    m_pNone->SetToggleHdl(LINK(this, ORptAreaDialog, OnNone));

    placeAreaChild(*m_pNone, 10, 10, AREA_FIELD_X + AREA_FIELD_WIDTH - 10);
    // Has to follow placeAreaChild, which shows the child. The hidden switch is still read by
    // getSettings, so a caller passing false for bOffersNone must pass settings that are not
    // transparent, as readShapeArea returns.
    if (!bOffersNone)
        m_pNone->Hide();
    long nY = 10 + AREA_ROW_STEP;
    for (const auto& [pText, pField] :
         {std::pair<const char16_t*, Window*>{u"Colour:", m_pPalette.get()},
          {u"Or #RRGGBB:", m_pColor.get()}})
    {
        m_aLabels.push_back(std::make_unique<FixedText>(this));
        m_aLabels.back()->SetText(pText);
        placeAreaChild(*m_aLabels.back(), 10, nY, AREA_FIELD_X - 20);
        placeAreaChild(*pField, AREA_FIELD_X, nY, AREA_FIELD_WIDTH);
        nY += AREA_ROW_STEP;
    }
    // The two rows start at 40 and 70, which leaves nY at 100: the status line lies there, the
    // buttons at 144, and the dialog is 320 by 180.
    placeAreaChild(*m_pStatusLine, 10, nY, AREA_FIELD_X + AREA_FIELD_WIDTH - 10, 36);
    placeAreaChild(*m_pOK, AREA_FIELD_X + AREA_FIELD_WIDTH - 190, nY + 44, 90, 26);
    placeAreaChild(*m_pCancel, AREA_FIELD_X + AREA_FIELD_WIDTH - 90, nY + 44, 90, 26);
    SetOutputSizePixel(Size(AREA_FIELD_X + AREA_FIELD_WIDTH + 10, nY + 80));
}

ORptAreaDialog::~ORptAreaDialog() = default;

// rSettings is read as well as written: its colour stands in when the text is unreadable but None
// is checked. On false it is left untouched.
bool ORptAreaDialog::getSettings(AreaSettings& rSettings)
{
    AreaSettings a;
    a.bTransparent = m_pNone->IsChecked();
    m_sStatus = OUString();
    if (!parseColorText(m_pColor->GetText(), a.nColor))
    {
        // While transparent the colour is not used, so unreadable text is no error.
        if (!a.bTransparent)
            m_sStatus = u"The colour is written #RRGGBB, as #1A2B3C.";
        a.nColor = rSettings.nColor;
    }
    m_pStatusLine->SetText(m_sStatus);
    if (!m_sStatus.isEmpty())
        return false;
    rSettings = a;
    return true;
}

IMPL_LINK_NOARG(ORptAreaDialog, OnOK)
{
    AreaSettings a;
    // Only checks the fields and drops the result; runAreaDialog reads them again after the dialog
    // has closed. On bad text the dialog stays open with the reason in its status line.
    if (getSettings(a))
        EndDialog(RET_OK);
    return 0;
}

IMPL_LINK_NOARG(ORptAreaDialog, OnPalette)
{
    const sal_uInt16 nPos = m_pPalette->GetSelectEntryPos();
    // A position outside the palette leaves the text alone. Choosing Orange writes the text for
    // 0xFF8000, which getSettings then parses like typed input.
    if (nPos < reportPalette().size())
        m_pColor->SetText(colorText(reportPalette()[nPos].nColor));
    return 0;
}

IMPL_LINK_NOARG(ORptAreaDialog, OnNone)
{
    // The fields are only disabled, not emptied, so the colour is still there when None is
    // switched off again.
    m_pColor->Enable(!m_pNone->IsChecked());
    m_pPalette->Enable(!m_pNone->IsChecked());
    return 0;
}
} // namespace rptui
