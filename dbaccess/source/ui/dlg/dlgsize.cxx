#include "dlgsize.hxx"

#include "moduledbu.hxx"

namespace dared
{

DlgSize::DlgSize(Window* pParent, sal_Int32 nVal, bool bRow, sal_Int32 nAlternativeStandard)
    : Dialog(pParent, MakeModuleResId(bRow ? DLG_ROWHEIGHT : DLG_COLWIDTH)),
      m_pValue(GetControl<MetricField>(MF_VALUE)), m_pStandard(GetControl<CheckBox>(CB_STANDARD)),
      m_nPrevValue(nVal), m_nStandard(bRow ? DEF_ROW_HEIGHT : DEF_COL_WIDTH)
{
    if (nAlternativeStandard > 0)
        m_nStandard = nAlternativeStandard;
    // Hundredths of a centimetre are the tenths of a millimetre the callers speak.
    m_pValue->SetUnit(FUNIT_CM);
    m_pValue->SetDecimalDigits(2);
    m_pValue->SetMax(99999);
    m_pValue->EnableEmptyFieldValue();
    m_pStandard->SetClickHdl(LINK(this, DlgSize, OnStandardToggled));
    setValue(nVal);
}

void DlgSize::setValue(sal_Int32 nValue)
{
    if (nValue == -1)
    {
        m_pStandard->Check(true);
        m_pValue->SetValue(m_nStandard, FUNIT_CM);
    }
    else
    {
        m_pStandard->Check(false);
        m_pValue->SetValue(nValue, FUNIT_CM);
    }
    OnStandardToggled(m_pStandard);
}

sal_Int32 DlgSize::GetValue() const
{
    return m_pStandard->IsChecked() ? -1 : sal_Int32(m_pValue->GetValue(FUNIT_CM));
}

// Checking the box keeps the typed value for an uncheck later and empties the field.
IMPL_LINK_NOARG(DlgSize, OnStandardToggled)
{
    m_pValue->Enable(!m_pStandard->IsChecked());
    if (m_pStandard->IsChecked())
    {
        m_nPrevValue = sal_Int32(m_pValue->GetValue(FUNIT_CM));
        m_pValue->SetEmptyFieldValue();
    }
    else
        m_pValue->SetValue(m_nPrevValue, FUNIT_CM);
    return 0;
}

} // namespace dared
