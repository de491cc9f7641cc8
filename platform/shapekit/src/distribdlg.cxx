// The distribution dialog: how three or more marked objects are spread.
// The distribution dialog.

#include <shapekit/distribdlg.hxx>

#include <shapekit/dlgcontrols.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>

namespace
{
// Lays out one row of five radio buttons per direction and reads the choice back from them. A
// choice has the same position in the text table, the control ids and the enum, so the button at
// index 3, labelled Spacing, stands for enum value 3. A change of order has to be made in all
// three.
constexpr const char16_t* aHorTexts[] = {u"None", u"Left", u"Center", u"Spacing", u"Right"};
constexpr const char16_t* aVerTexts[] = {u"None", u"Top", u"Center", u"Spacing", u"Bottom"};

// A titled line and the direction's five buttons below it, the first checked when none is.
void placeDirection(Window* pParent, sal_uInt16 nLine, long y, const char16_t* pTitle,
                    const char16_t* const (&rTexts)[5], sal_uInt16 nChecked)
{
    shapekit::placeControl<FixedLine>(pParent, nLine, 12, y, 396, 16, rtl::OUString(pTitle));
    // The buttons take the ids nLine + 1 to nLine + 5, and the getters count from BTN_HOR_NONE and
    // BTN_VER_NONE, so those must directly follow the line ids. The fifth button starts at 12 + 4
    // * 80 = 332 and ends at 408, level with the line.
    for (sal_uInt16 i = 0; i < 5; ++i)
    {
        auto* pButton =
            shapekit::placeControl<RadioButton>(pParent, sal_uInt16(nLine + 1 + i), 12 + 80 * i,
                                                y + 20, 76, 20, rtl::OUString(rTexts[i]));
        pButton->Check(i == nChecked);
    }
}
} // namespace

QvxDistributeDialog::QvxDistributeDialog(Window* pParent, QvxDistributeHorizontal eHor,
                                         QvxDistributeVertical eVer)
    : Dialog(pParent)
{
    SetText(rtl::OUString(u"Distribution"));
    SetOutputSizePixel(Size(420, 150));
    placeDirection(this, FL_HORIZONTAL, 12, u"Horizontal", aHorTexts, sal_uInt16(eHor));
    placeDirection(this, FL_VERTICAL, 60, u"Vertical", aVerTexts, sal_uInt16(eVer));
    shapekit::placeControl<OKButton>(this, BTN_OK, 252, 114, 72, 24, rtl::OUString(u"OK"));
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 336, 114, 72, 24,
                                         rtl::OUString(u"Cancel"));
}

QvxDistributeDialog::~QvxDistributeDialog() = default;

RadioButton* QvxDistributeDialog::button(sal_uInt16 nId) const
{
    return GetControl<RadioButton>(nId);
}

QvxDistributeHorizontal QvxDistributeDialog::GetDistributeHor() const
{
    for (sal_uInt16 i = 0; i < 5; ++i)
        if (button(sal_uInt16(BTN_HOR_NONE + i))->IsChecked())
            return QvxDistributeHorizontal(i);
    // Reached only when no button of the row is checked.
    return QvxDistributeHorizontal::None;
}

QvxDistributeVertical QvxDistributeDialog::GetDistributeVer() const
{
    for (sal_uInt16 i = 0; i < 5; ++i)
        if (button(sal_uInt16(BTN_VER_NONE + i))->IsChecked())
            return QvxDistributeVertical(i);
    return QvxDistributeVertical::None;
}
