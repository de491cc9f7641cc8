// The hyperlink dialog: address, text, target frame and the form it is inserted as.
#include <shapekit/hlnkdlg.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <itemstore/itemset.hxx>

namespace
{
// Fills a small form from a hyperlink item and turns the form back into one. The constructor looks
// for a SID_HYPERLINK_GETLINK item in the given set and copies its values into the controls.
// GetLink reads the controls back as a SID_HYPERLINK_SETLINK item, which Apply sends through the
// bindings while the dialog stays open. Close sends nothing and ends the dialog with RET_CANCEL.
constexpr long LABEL_WIDTH = 90;
constexpr long FIELD_X = 12 + LABEL_WIDTH;
constexpr long FIELD_WIDTH = 260;
} // namespace

QvxHyperlinkDialog::QvxHyperlinkDialog(Window* pParent, QfxBindings* pBindings,
                                       const QfxItemSet& rSet)
    : Dialog(pParent), mpBindings(pBindings)
{
    SetText(rtl::OUString(u"Hyperlink"));
    // The width leaves the same 12 pixels right of the fields as left of the labels: 102 + 260 +
    // 12 = 374.
    SetOutputSizePixel(Size(FIELD_X + FIELD_WIDTH + 12, 178));
    shapekit::placeControl<FixedText>(this, 0, 12, 14, LABEL_WIDTH, 20, u"URL");
    mpURL = shapekit::placeControl<Edit>(this, ED_URL, FIELD_X, 12, FIELD_WIDTH, 24);
    shapekit::placeControl<FixedText>(this, 0, 12, 44, LABEL_WIDTH, 20, u"Text");
    mpText = shapekit::placeControl<Edit>(this, ED_TEXT, FIELD_X, 42, FIELD_WIDTH, 24);
    shapekit::placeControl<FixedText>(this, 0, 12, 74, LABEL_WIDTH, 20, u"Frame");
    mpTarget = shapekit::placeControl<Edit>(this, ED_TARGET, FIELD_X, 72, FIELD_WIDTH, 24);
    shapekit::placeControl<FixedText>(this, 0, 12, 104, LABEL_WIDTH, 20, u"Insert as");
    mpField = shapekit::placeControl<RadioButton>(this, RB_FIELD, FIELD_X, 102, 100, 24, u"Text");
    mpButton = shapekit::placeControl<RadioButton>(this, RB_BUTTON, FIELD_X + 110, 102, 100, 24,
                                                   u"Button");
    shapekit::placeControl<PushButton>(this, BTN_APPLY, FIELD_X + FIELD_WIDTH - 170, 140, 80, 26,
                                       u"Apply")
        ->SetClickHdl(Link(this, &QvxHyperlinkDialog::ApplyHdl));
    shapekit::placeControl<PushButton>(this, BTN_CLOSE, FIELD_X + FIELD_WIDTH - 80, 140, 80, 26,
                                       u"Close")
        ->SetClickHdl(Link(this, &QvxHyperlinkDialog::CloseHdl));

    const QfxPoolItem* pItem = nullptr;
    // The state must be set and the item must have the hyperlink type. In any other case pLink is
    // null and the form keeps the state its controls were created with.
    const auto* pLink = rSet.GetItemState(SID_HYPERLINK_GETLINK, true, &pItem) == QFX_ITEM_SET
                            ? dynamic_cast<const QvxHyperlinkItem*>(pItem)
                            : nullptr;
    if (!pLink)
        return;
    mpURL->SetText(pLink->GetURL());
    mpText->SetText(pLink->GetName());
    mpTarget->SetText(pLink->GetTargetFrame());
    // A mode that is neither field nor button checks neither radio button, and GetLink then
    // reports HLINK_DEFAULT, so such a mode isn't turned into a choice the user never made.
    mpField->Check(pLink->GetInsertMode() == HLINK_FIELD);
    mpButton->Check(pLink->GetInsertMode() == HLINK_BUTTON);
}

QvxHyperlinkItem QvxHyperlinkDialog::GetLink() const
{
    const QvxLinkInsertMode eMode = mpField->IsChecked()    ? HLINK_FIELD
                                    : mpButton->IsChecked() ? HLINK_BUTTON
                                                            : HLINK_DEFAULT;
    // A link without its own text shows its address.
    const rtl::OUString aText = mpText->GetText().isEmpty() ? mpURL->GetText() : mpText->GetText();
    // The address field is read again at each call, so the item reflects what is typed now, not
    // what the constructor loaded.
    return QvxHyperlinkItem(SID_HYPERLINK_SETLINK, aText, mpURL->GetText(), mpTarget->GetText(),
                            eMode);
}

long QvxHyperlinkDialog::ApplyHdl(void* pThis, void*)
{
    // The handler is static; pThis is the dialog that the constructor passed to Link.
    auto* pDlg = static_cast<QvxHyperlinkDialog*>(pThis);
    // A link without an address is no link.
    if (!pDlg->mpURL->GetText().isEmpty())
        shapekit::ExecuteFromWindow(pDlg->mpBindings, SID_HYPERLINK_SETLINK, pDlg->GetLink());
    return 0;
}

long QvxHyperlinkDialog::CloseHdl(void* pThis, void*)
{
    static_cast<QvxHyperlinkDialog*>(pThis)->EndDialog(RET_CANCEL);
    return 0;
}
