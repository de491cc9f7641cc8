// The cross-fading dialog: steps and fade switches, with the values last confirmed kept for the
// session.

#include <dialogs/morphdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <algorithm>

namespace qd
{
namespace
{
// What the dialog offers: the values last confirmed in this session.
struct MorphSettings
{
    sal_uInt16 nSteps = MorphDlg::DEFAULT_STEPS;
    bool bAttributes = true;
    bool bOrientation = true;
};

MorphSettings& settings()
{
    // One instance for all dialogs, made with the defaults on the first call and changed only by
    // SaveSettings.
    static MorphSettings aSettings;
    return aSettings;
}
} // namespace

MorphDlg::MorphDlg(Window* pParent, const QdrObject*, const QdrObject*) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    const MorphSettings& r = settings();
    SetText(rtl::OUString(u"Cross-fading"));
    SetOutputSizePixel(Size(300, 110));
    placeControl<FixedText>(this, FT_STEPS, 12, 12, 100, 20, u"Increments");
    auto* pSteps = placeControl<NumericField>(this, NUM_STEPS, 116, 12, 80, 22);
    // The limits are in place before the remembered value is set.
    pSteps->SetMin(MIN_STEPS);
    pSteps->SetMax(MAX_STEPS);
    pSteps->SetValue(r.nSteps);
    placeControl<CheckBox>(this, CBX_ATTRIBUTES, 12, 44, 190, 20, u"Cross-fade ~attributes")
        ->Check(r.bAttributes);
    placeControl<CheckBox>(this, CBX_ORIENTATION, 12, 70, 190, 20, u"Same ~orientation")
        ->Check(r.bOrientation);
    placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24, u"Cancel");
}

void MorphDlg::SaveSettings() const
{
    // The values are given in the member order of MorphSettings, so a reordered struct needs this
    // line changed too. Nothing in the dialog calls this: closing it alone keeps nothing.
    settings() = MorphSettings{GetFadeSteps(), IsAttributeFade(), IsOrientationFade()};
}

sal_uInt16 MorphDlg::GetFadeSteps() const
{
    // Clamped while still 64 bits wide, then narrowed: 300 gives 256 and 0 gives 1. Narrowing
    // first would turn 65537 into 1 instead of 256.
    return sal_uInt16(std::clamp<sal_Int64>(GetControl<NumericField>(NUM_STEPS)->GetValue(),
                                            MIN_STEPS, MAX_STEPS));
}

bool MorphDlg::IsAttributeFade() const
{
    return GetControl<CheckBox>(CBX_ATTRIBUTES)->IsChecked();
}

bool MorphDlg::IsOrientationFade() const
{
    return GetControl<CheckBox>(CBX_ORIENTATION)->IsChecked();
}
} // namespace qd
