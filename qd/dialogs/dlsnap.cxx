// The snap line dialog: its position fields, the kind choice hidden for an existing line, and the
// delete button.

#include <dialogs/dlsnap.hxx>

#include <dialogs/qdattr.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
namespace
{
// Positions are shown in millimetres with two decimals, so a field's value is in 1/100 mm.
constexpr sal_Int64 MAX_POSITION = 1000000;

struct KindButton
{
    sal_uInt16 nId;
    SnapLineKind eKind;
};
constexpr KindButton aKindButtons[] = {{QdSnapLineDlg::RB_POINT, SnapLineKind::Point},
                                       {QdSnapLineDlg::RB_VERTICAL, SnapLineKind::Vertical},
                                       {QdSnapLineDlg::RB_HORIZONTAL, SnapLineKind::Horizontal}};

long deleteHdl(void* pThis, void*)
{
    static_cast<QdSnapLineDlg*>(pThis)->EndDialog(QdSnapLineDlg::RET_DELETE);
    return 0;
}
} // namespace

QdSnapLineDlg::QdSnapLineDlg(Window* pParent, const QfxItemSet& rInAttrs) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"New Snap Object"));
    SetOutputSizePixel(Size(300, 170));
    const auto field =
        [this, &rInAttrs](sal_uInt16 nLabel, long nY, const char16_t* pLabel, sal_uInt16 nWhich)
    {
        placeControl<FixedText>(this, nLabel, 12, nY, 60, 20, pLabel);
        auto* pField = placeControl<MetricField>(this, sal_uInt16(nLabel + 1), 76, nY, 120, 22);
        pField->SetUnit(FUNIT_MM);
        pField->SetDecimalDigits(2);
        pField->SetMin(-MAX_POSITION);
        pField->SetMax(MAX_POSITION);
        pField->SetValue(ItemValueOr<QfxInt32Item>(rInAttrs, nWhich, 0));
    };
    field(FT_X, 12, u"~X", ATTR_SNAPLINE_X);
    field(FT_Y, 42, u"~Y", ATTR_SNAPLINE_Y);
    placeControl<RadioButton>(this, RB_POINT, 12, 76, 180, 20, u"~Point")->Check();
    placeControl<RadioButton>(this, RB_VERTICAL, 12, 100, 180, 20, u"~Vertical");
    placeControl<RadioButton>(this, RB_HORIZONTAL, 12, 124, 180, 20, u"Hori~zontal");
    placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24, u"Cancel");
    placeControl<PushButton>(this, BTN_DELETE, 216, 72, 72, 24, u"~Delete")
        ->SetClickHdl(Link(this, &deleteHdl));
}

void QdSnapLineDlg::HideRadioGroup()
{
    for (const KindButton& r : aKindButtons)
        FindChildById(r.nId)->Hide();
}

void QdSnapLineDlg::HideDeleteBtn()
{
    FindChildById(BTN_DELETE)->Hide();
}

void QdSnapLineDlg::SetInputFields(bool bEnableX, bool bEnableY)
{
    FindChildById(MTR_X)->Enable(bEnableX);
    FindChildById(FT_X)->Enable(bEnableX);
    FindChildById(MTR_Y)->Enable(bEnableY);
    FindChildById(FT_Y)->Enable(bEnableY);
}

void QdSnapLineDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    SnapLineKind eKind = SnapLineKind::Point;
    for (const KindButton& r : aKindButtons)
        if (GetControl<RadioButton>(r.nId)->IsChecked())
            eKind = r.eKind;
    rOutAttrs.Put(QfxUInt16Item(ATTR_SNAPLINE_KIND, sal_uInt16(eKind)));
    rOutAttrs.Put(
        QfxInt32Item(ATTR_SNAPLINE_X, sal_Int32(GetControl<MetricField>(MTR_X)->GetValue())));
    rOutAttrs.Put(
        QfxInt32Item(ATTR_SNAPLINE_Y, sal_Int32(GetControl<MetricField>(MTR_Y)->GetValue())));
}
} // namespace qd
