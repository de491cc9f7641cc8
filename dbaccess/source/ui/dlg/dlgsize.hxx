// The row height or column width of a data grid: a value in tenths of a millimetre, or the
// standard size while its box is checked.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>

namespace dared
{

class DlgSize : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_VALUE = 1,
        MF_VALUE = 1,
        CB_STANDARD = 2
    };

    /** nValue in tenths of a millimetre, -1 for the standard size; an alternative standard
        greater than 0 replaces the standard of rows (45) or columns (227). */
    DlgSize(Window* pParent, sal_Int32 nValue, bool bRow, sal_Int32 nAlternativeStandard = -1);
    ~DlgSize() override;

    /** -1 while the standard box is checked, else the field's value. */
    sal_Int32 GetValue() const;

    MetricField& GetValueField() { return m_aMF_VALUE; }
    CheckBox& GetStandardBox() { return m_aCB_STANDARD; }
    OKButton& GetOKButton() { return m_aPB_OK; }
    CancelButton& GetCancelButton() { return m_aPB_CANCEL; }

private:
    DECL_LINK(CbClickHdl, Button*);
    void SetValue(sal_Int32 nVal);

    sal_Int32 m_nPrevValue;
    sal_Int32 m_nStandard;
    FixedText m_aFT_VALUE;
    MetricField m_aMF_VALUE;
    CheckBox m_aCB_STANDARD;
    OKButton m_aPB_OK;
    CancelButton m_aPB_CANCEL;
    HelpButton m_aPB_HELP;
};

} // namespace dared
