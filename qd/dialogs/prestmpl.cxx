/*
 * Edits a single value, the character height of a style, in a small modal dialog. The constructor
 * reads the height from the style's set and keeps it beside the field, and GetAttr compares the
 * field with that starting height. An untouched dialog therefore adds nothing to the caller's set.
 */
#include <dialogs/prestmpl.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

namespace qd
{
QdPresStyleDlg::QdPresStyleDlg(Window* pParent, const rtl::OUString& rStyleName,
                               const QfxItemSet& rStyleSet)
    : ModalDialog(pParent),
      mnInitialHeight(
          static_cast<const QvxFontHeightItem&>(rStyleSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight())
{
    using shapekit::placeControl;
    SetText(rStyleName);
    SetOutputSizePixel(Size(360, 100));
    placeControl<FixedText>(this, FT_FONT_HEIGHT, 12, 12, 120, 20, u"Character ~height");
    // The height in millimetres with two decimals: the field's value is in 1/100 mm.
    auto* pField = placeControl<MetricField>(this, MTR_FONT_HEIGHT, 140, 12, 100, 22);
    pField->SetUnit(FUNIT_MM);
    pField->SetDecimalDigits(2);
    pField->SetMin(1);
    pField->SetMax(100000);
    // The item's number goes in unscaled, so a height of 635 reads as 6.35 mm.
    pField->SetValue(sal_Int64(mnInitialHeight));
    placeControl<OKButton>(this, BTN_OK, 276, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 276, 42, 72, 24, u"Cancel");
}

QdPresStyleDlg::~QdPresStyleDlg() = default;

void QdPresStyleDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    const auto nHeight = sal_uInt32(GetControl<MetricField>(MTR_FONT_HEIGHT)->GetValue());
    // The test is on the value, so a height changed and then typed back counts as unchanged.
    if (nHeight != mnInitialHeight)
        rOutAttrs.Put(QvxFontHeightItem(nHeight, 100, EE_CHAR_FONTHEIGHT));
}
} // namespace qd
