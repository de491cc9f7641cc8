// Spin fields and the numeric and metric fields built on them.
#ifndef GUIKIT_FIELD_HXX
#define GUIKIT_FIELD_HXX

#include <guikit/edit.hxx>

// Field units; callers pass the numbers.
enum FieldUnit : sal_uInt16
{
    FUNIT_NONE = 0,
    FUNIT_MM = 1,
    FUNIT_CM = 2,
    FUNIT_M = 3,
    FUNIT_KM = 4,
    FUNIT_TWIP = 5,
    FUNIT_POINT = 6,
    FUNIT_PICA = 7,
    FUNIT_INCH = 8,
    FUNIT_FOOT = 9,
    FUNIT_MILE = 10,
    FUNIT_CUSTOM = 11,
    FUNIT_PERCENT = 12,
    FUNIT_100TH_MM = 13
};

// An edit with spin buttons: Up and Down (the keys, or SpinUp/SpinDown) call Up and Down.
class SpinField : public Edit
{
public:
    explicit SpinField(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    virtual void Up();
    virtual void Down();
    void SetUpHdl(const Link& rLink) { maUpHdl = rLink; }
    void SetDownHdl(const Link& rLink) { maDownHdl = rLink; }
    void KeyInput(const KeyEvent& rKEvt) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::SpinBox; }

private:
    Link maUpHdl;
    Link maDownHdl;
};

// A number field: the value is an integer scaled by 10^decimal digits, kept between min and
// max. The text is parsed when the field loses the focus (Reformat); text that is no number
// restores the last value, unless the field allows the empty value and the text is empty.
class NumericField : public SpinField
{
public:
    explicit NumericField(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    void SetMin(sal_Int64 nNewMin);
    sal_Int64 GetMin() const { return mnMin; }
    void SetMax(sal_Int64 nNewMax);
    sal_Int64 GetMax() const { return mnMax; }
    void SetFirst(sal_Int64 n) { mnFirst = n; }
    void SetLast(sal_Int64 n) { mnLast = n; }
    void SetSpinSize(sal_Int64 nSize) { mnSpinSize = nSize; }
    sal_Int64 GetSpinSize() const { return mnSpinSize; }
    void SetDecimalDigits(sal_uInt16 nDigits);
    sal_uInt16 GetDecimalDigits() const { return mnDecimalDigits; }
    void SetValue(sal_Int64 nNewValue);
    sal_Int64 GetValue() const;
    void EnableEmptyFieldValue(bool bEnable = true) { mbEmptyAllowed = bEnable; }
    bool IsEmptyFieldValue() const;
    void SetEmptyFieldValue();
    // Parses the text into the value (clamped) and shows the value again.
    virtual void Reformat();
    // The text of a value.
    virtual rtl::OUString CreateFieldText(sal_Int64 nValue) const;

    void Up() override;
    void Down() override;
    void LoseFocus() override;

protected:
    bool ImplParse(const rtl::OUString& rText, sal_Int64& rValue) const;
    virtual rtl::OUString ImplUnitText() const { return rtl::OUString(); }
    sal_Int64 ImplClamp(sal_Int64 n) const;

    sal_Int64 mnValue = 0;
    sal_Int64 mnMin = 0;
    sal_Int64 mnMax = 0x7FFFFFFF;
    sal_Int64 mnFirst = 0;
    sal_Int64 mnLast = 0x7FFFFFFF;
    sal_Int64 mnSpinSize = 1;
    sal_uInt16 mnDecimalDigits = 0;
    bool mbEmptyAllowed = false;
};

// A number with a unit: the value is kept in the field's unit; GetValue(unit) converts
// between the length units.
class MetricField : public NumericField
{
public:
    explicit MetricField(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    void SetUnit(FieldUnit eUnit);
    FieldUnit GetUnit() const { return meUnit; }
    void SetCustomUnitText(const rtl::OUString& rText);
    const rtl::OUString& GetCustomUnitText() const { return maCustomUnitText; }
    using NumericField::GetValue;
    using NumericField::SetValue;
    void SetValue(sal_Int64 nValue, FieldUnit eInUnit);
    sal_Int64 GetValue(FieldUnit eOutUnit) const;
    // Converts a value with nDigits decimals between length units (0 when either is none).
    static sal_Int64 ConvertValue(sal_Int64 nValue, sal_uInt16 nDigits, FieldUnit eInUnit,
                                  FieldUnit eOutUnit);

protected:
    rtl::OUString ImplUnitText() const override;

private:
    FieldUnit meUnit = FUNIT_NONE;
    rtl::OUString maCustomUnitText;
};

#endif
