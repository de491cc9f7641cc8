// The zoom dialog of the design view.
#include <dlg/zoomdialog.hxx>

#include <algorithm>

namespace rptui
{
namespace
{
// Positions are pixels inside the dialog. The default height of 22 suits the radio buttons and the
// field; OK and Cancel pass 26.
void placeZoomChild(Window& rWindow, long nX, long nY, long nWidth, long nHeight = 22)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}
} // namespace

// Any kind but ZOOM_WHOLE_PAGE gets the width's percentage, ZOOM_PERCENT included.
sal_Int16 zoomForKind(ZoomKind eKind, const Size& rPage, const Size& rAvailable)
{
    // An empty page would divide by zero below.
    if (rPage.Width() <= 0 || rPage.Height() <= 0)
        return 100;
    // Whole division rounds down, so the page does not come out wider than the space: 800 x 1000
    // in 1000 x 600 gives 125 by width and min(125, 60) = 60 whole.
    long nPercent = rAvailable.Width() * 100 / rPage.Width();
    if (eKind == ZOOM_WHOLE_PAGE)
        nPercent = std::min(nPercent, rAvailable.Height() * 100 / rPage.Height());
    // Clamping before the cast keeps the value in sal_Int16; a page needing less than 20 % still
    // gets 20.
    return sal_Int16(std::clamp<long>(nPercent, ZOOM_DIALOG_MIN, ZOOM_DIALOG_MAX));
}

ORptZoomDialog::ORptZoomDialog(Window* pParent, ZoomKind eKind, sal_Int16 nPercent)
    : ModalDialog(pParent),
      m_pWholePage(std::make_unique<RadioButton>(this, WB_TABSTOP | WB_GROUP)),
      m_pPageWidth(std::make_unique<RadioButton>(this)),
      m_pHundred(std::make_unique<RadioButton>(this)),
      m_pVariable(std::make_unique<RadioButton>(this)),
      m_pField(std::make_unique<NumericField>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Zoom");
    m_pWholePage->SetText(u"Whole page");
    m_pPageWidth->SetText(u"Page width");
    m_pHundred->SetText(u"100 %");
    m_pVariable->SetText(u"Variable (%):");
    m_pField->SetMin(ZOOM_DIALOG_MIN);
    m_pField->SetMax(ZOOM_DIALOG_MAX);
    m_pField->SetValue(std::clamp<sal_Int64>(nPercent, ZOOM_DIALOG_MIN, ZOOM_DIALOG_MAX));
    // Set after SetValue, so filling in the start value does not reach OnFieldModified.
    m_pField->SetModifyHdl(LINK(this, ORptZoomDialog, OnFieldModified));
    // The percentage counts here only when neither page kind is given.
    if (eKind == ZOOM_WHOLE_PAGE)
        m_pWholePage->Check();
    else if (eKind == ZOOM_PAGE_WIDTH)
        m_pPageWidth->Check();
    else if (nPercent == 100)
        m_pHundred->Check();
    else
        m_pVariable->Check();
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    long nY = 10;
    for (RadioButton* p : {m_pWholePage.get(), m_pPageWidth.get(), m_pHundred.get()})
    {
        placeZoomChild(*p, 10, nY, 220);
        nY += 28;
    }
    placeZoomChild(*m_pVariable, 10, nY, 120);
    placeZoomChild(*m_pField, 140, nY, 90);
    placeZoomChild(*m_pOK, 40, nY + 40, 90, 26);
    placeZoomChild(*m_pCancel, 140, nY + 40, 90, 26);
    // nY is 94 by now: the buttons end at 160 and the dialog at 170.
    SetOutputSizePixel(Size(240, nY + 76));
}

ORptZoomDialog::~ORptZoomDialog() = default;

ZoomKind ORptZoomDialog::getKind() const
{
    if (m_pWholePage->IsChecked())
        return ZOOM_WHOLE_PAGE;
    if (m_pPageWidth->IsChecked())
        return ZOOM_PAGE_WIDTH;
    // Both 100 % and the variable percentage end here; getPercent tells them apart.
    return ZOOM_PERCENT;
}

// With a page kind checked this is still the field's number, not the fitted one, so ask getKind
// first.
sal_Int16 ORptZoomDialog::getPercent()
{
    if (m_pHundred->IsChecked())
        return 100;
    m_pField->Reformat();
    return sal_Int16(std::clamp<sal_Int64>(m_pField->GetValue(), ZOOM_DIALOG_MIN, ZOOM_DIALOG_MAX));
}

IMPL_LINK_NOARG(ORptZoomDialog, OnFieldModified)
{
    // Typing a percentage chooses it.
    m_pVariable->Check();
    return 0;
}
} // namespace rptui
