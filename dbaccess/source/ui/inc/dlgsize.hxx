#pragma once

// The dialog for a row height or a column width, in tenths of a millimetre, with a check box
// for the standard size.

#include <basetools/link.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>

namespace dared
{

class DlgSize : public Dialog
{
public:
    static constexpr sal_uInt16 DLG_ROWHEIGHT = 19276;
    static constexpr sal_uInt16 DLG_COLWIDTH = 19277;
    // The controls' local ids in both resources.
    static constexpr sal_uInt16 MF_VALUE = 2;
    static constexpr sal_uInt16 CB_STANDARD = 3;
    static constexpr sal_Int32 DEF_ROW_HEIGHT = 45;
    static constexpr sal_Int32 DEF_COL_WIDTH = 227;

    /** nVal -1 starts with the standard checked; an alternative standard above 0 replaces
        the row's or column's own. */
    DlgSize(Window* pParent, sal_Int32 nVal, bool bRow, sal_Int32 nAlternativeStandard = -1);

    /** -1 while the standard is checked, else the field's value. */
    sal_Int32 GetValue() const;

    MetricField& getValueField() const { return *m_pValue; }
    CheckBox& getStandardBox() const { return *m_pStandard; }

private:
    DECL_LINK(OnStandardToggled, void*);
    void setValue(sal_Int32 nValue);

    MetricField* m_pValue;
    CheckBox* m_pStandard;
    sal_Int32 m_nPrevValue;
    sal_Int32 m_nStandard;
};

} // namespace dared
