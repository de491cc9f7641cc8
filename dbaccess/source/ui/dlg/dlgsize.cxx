// The dialog of a data grid's row height or column width, or the automatic size.
#include <dlg/dlgsize.hxx>

namespace dared
{

namespace
{
constexpr sal_Int32 DEF_ROW_HEIGHT = 45;
constexpr sal_Int32 DEF_COL_WIDTH = 227;
} // namespace

DlgSize::DlgSize(Window* pParent, sal_Int32 nValue, bool bRow, sal_Int32 nAlternativeStandard)
    : Dialog(pParent), m_nPrevValue(nValue), m_nStandard(bRow ? DEF_ROW_HEIGHT : DEF_COL_WIDTH),
      m_aFT_VALUE(this), m_aMF_VALUE(this), m_aCB_STANDARD(this), m_aPB_OK(this),
      m_aPB_CANCEL(this), m_aPB_HELP(this)
{
    SetText(bRow ? u"Row Height" : u"Column Width");
    if (nAlternativeStandard > 0)
        m_nStandard = nAlternativeStandard;

    m_aFT_VALUE.SetText(bRow ? u"~Height" : u"~Width");
    m_aFT_VALUE.SetPosSizePixel(Point(6, 8), Size(60, 16));
    // the value is kept in tenths of a millimetre: two decimals of centimetres
    m_aMF_VALUE.SetId(MF_VALUE);
    m_aMF_VALUE.SetUnit(FUNIT_CM);
    m_aMF_VALUE.SetDecimalDigits(2);
    m_aMF_VALUE.SetMin(0);
    m_aMF_VALUE.SetMax(99999);
    m_aMF_VALUE.EnableEmptyFieldValue();
    m_aMF_VALUE.SetPosSizePixel(Point(70, 6), Size(90, 20));
    m_aCB_STANDARD.SetId(CB_STANDARD);
    m_aCB_STANDARD.SetText(u"~Automatic");
    m_aCB_STANDARD.SetPosSizePixel(Point(70, 32), Size(120, 18));
    m_aPB_OK.SetPosSizePixel(Point(200, 6), Size(60, 22));
    m_aPB_CANCEL.SetPosSizePixel(Point(200, 32), Size(60, 22));
    m_aPB_HELP.SetPosSizePixel(Point(200, 62), Size(60, 22));
    for (Window* pWindow : std::initializer_list<Window*>{
             &m_aFT_VALUE, &m_aMF_VALUE, &m_aCB_STANDARD, &m_aPB_OK, &m_aPB_CANCEL, &m_aPB_HELP})
        pWindow->Show();
    SetOutputSizePixel(Size(268, 92));

    if (nValue == -1)
    {
        m_aCB_STANDARD.Check();
        SetValue(m_nStandard);
        m_nPrevValue = m_nStandard;
    }
    else
        SetValue(nValue);
    m_aCB_STANDARD.SetClickHdl(LINK(this, DlgSize, CbClickHdl));
    CbClickHdl(&m_aCB_STANDARD);
}

DlgSize::~DlgSize() = default;

void DlgSize::SetValue(sal_Int32 nVal)
{
    m_aMF_VALUE.SetValue(nVal, FUNIT_CM);
}

sal_Int32 DlgSize::GetValue() const
{
    if (m_aCB_STANDARD.IsChecked())
        return -1;
    return sal_Int32(m_aMF_VALUE.GetValue(FUNIT_CM));
}

IMPL_LINK(DlgSize, CbClickHdl, Button*, pButton)
{
    if (pButton != &m_aCB_STANDARD)
        return 0;
    const bool bStandard = m_aCB_STANDARD.IsChecked();
    m_aMF_VALUE.Enable(!bStandard);
    if (bStandard)
    {
        m_nPrevValue = sal_Int32(m_aMF_VALUE.GetValue(FUNIT_CM));
        m_aMF_VALUE.SetEmptyFieldValue();
    }
    else
        SetValue(m_nPrevValue);
    return 0;
}

} // namespace dared
