// The zoom dialog and the drawing layer's dialog factory.

#include <shapekit/zoomdlg.hxx>
#include <shapekit/drawattrdlgs.hxx>

#include <shapekit/distribdlg.hxx>
#include <shapekit/hlnkdlg.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/transfrm.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/zoomitem.hxx>

#include <shapekit/dlgcontrols.hxx>

#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <array>

namespace
{
// Runs the zoom dialog and hands out it and other drawing dialogs behind abstract interfaces. Two
// constant tables tie each preset button to its percentage or zoom type and to the bit that
// enables it; the constructor uses them to set up the buttons, and OkHdl uses them again to build
// the result. Holder classes own the concrete dialogs and forward calls to them, and DialogFactory
// makes the holders. Results must be read before a holder is deleted, because its dialog goes with
// it.
struct Fixed
{
    sal_uInt16 nButton;
    sal_uInt16 nPercent;
    sal_uInt16 nChoice;
};
// The percentage works in both directions: the constructor compares it with the incoming value and
// OkHdl writes it to the outgoing item.
constexpr std::array<Fixed, 5> aFixed = {{{QvxZoomDialog::BTN_200, 200, QVX_ZOOM_ENABLE_200},
                                          {QvxZoomDialog::BTN_150, 150, QVX_ZOOM_ENABLE_150},
                                          {QvxZoomDialog::BTN_100, 100, QVX_ZOOM_ENABLE_100},
                                          {QvxZoomDialog::BTN_75, 75, QVX_ZOOM_ENABLE_75},
                                          {QvxZoomDialog::BTN_50, 50, QVX_ZOOM_ENABLE_50}}};
// Counterpart of Fixed for the buttons that select a zoom type instead of a percentage.
struct Kind
{
    sal_uInt16 nButton;
    QvxZoomType eType;
    sal_uInt16 nChoice;
};
constexpr std::array<Kind, 3> aKinds = {
    {{QvxZoomDialog::BTN_OPTIMAL, QVX_ZOOM_OPTIMAL, QVX_ZOOM_ENABLE_OPTIMAL},
     {QvxZoomDialog::BTN_WHOLEPAGE, QVX_ZOOM_WHOLEPAGE, QVX_ZOOM_ENABLE_WHOLEPAGE},
     {QvxZoomDialog::BTN_PAGEWIDTH, QVX_ZOOM_PAGEWIDTH, QVX_ZOOM_ENABLE_PAGEWIDTH}}};

} // namespace

// Lays out the controls, then sets their state from the QvxZoomItem stored under nWhich. Without
// one the dialog starts at 100 percent with the QVX_ZOOM_ENABLE_ALL mask. The pool of rSet is kept
// by reference for OkHdl, so it must outlive the dialog.
QvxZoomDialog::QvxZoomDialog(Window* pParent, const QfxItemSet& rSet, sal_uInt16 nWhich)
    : Dialog(pParent), mrPool(*rSet.GetPool()), mnWhich(nWhich)
{
    SetText(rtl::OUString(u"Zoom"));
    SetOutputSizePixel(Size(260, 250));
    // The order must match the button ids counted up from BTN_OPTIMAL: index 0 is the optimal
    // zoom, index 8 the variable one.
    static const char16_t* const aLabels[] = {u"~Optimal", u"~Whole page", u"Page ~width",
                                              u"~200 %",   u"1~50 %",      u"~100 %",
                                              u"~75 %",    u"~50 %",       u"~Variable"};
    // Rows are 24 pixels apart, so the last button sits at 12 + 24 * 8 = 204, the same height as
    // the variable field placed next.
    for (sal_uInt16 i = 0; i < 9; ++i)
        shapekit::placeControl<RadioButton>(this, sal_uInt16(BTN_OPTIMAL + i), 12, 12 + 24 * i, 140,
                                            20, aLabels[i]);
    MetricField* pField =
        shapekit::placeControl<MetricField>(this, FLD_VARIABLE, 156, 12 + 24 * 8, 80, 22);
    pField->SetUnit(FUNIT_PERCENT);
    pField->SetMin(1);
    pField->SetMax(3000);
    pField->SetModifyHdl(Link(this, &QvxZoomDialog::ModifyHdl));
    shapekit::placeControl<OKButton>(this, BTN_OK, 176, 12, 72, 24, u"OK")
        ->SetClickHdl(Link(this, &QvxZoomDialog::OkHdl));
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 176, 42, 72, 24, u"Cancel");

    const QfxPoolItem* pItem = nullptr;
    // A missing item and an item of another class both leave pZoom null, and the defaults below
    // apply.
    const auto* pZoom = rSet.GetItemState(nWhich, true, &pItem) == QFX_ITEM_SET
                            ? dynamic_cast<const QvxZoomItem*>(pItem)
                            : nullptr;
    const QvxZoomType eType = pZoom ? pZoom->GetType() : QVX_ZOOM_PERCENT;
    const sal_uInt16 nValue = pZoom ? pZoom->GetValue() : 100;
    // A value set of 0 is read as no restriction, not as nothing allowed.
    const sal_uInt16 nSet =
        pZoom && pZoom->GetValueSet() ? pZoom->GetValueSet() : sal_uInt16(QVX_ZOOM_ENABLE_ALL);
    // Enabling must come before the choice of the checked button, which passes over disabled ones.
    // The variable button is in neither table, so these loops leave it alone.
    for (const Fixed& r : aFixed)
        button(r.nButton)->Enable((nSet & r.nChoice) != 0);
    for (const Kind& r : aKinds)
        button(r.nButton)->Enable((nSet & r.nChoice) != 0);

    // Filled in whatever the zoom type, so that switching to the variable zoom starts from the
    // current value.
    pField->SetValue(nValue);
    // The variable button is the fallback. At 75 percent the 75 % button is checked; at 80, or at
    // 75 with that button disabled, the variable one is checked and the field shows the number.
    sal_uInt16 nChecked = BTN_VARIABLE;
    for (const Kind& r : aKinds)
        if (eType == r.eType && button(r.nButton)->IsEnabled())
            nChecked = r.nButton;
    // Percentages are matched for the percent type only: an optimal zoom whose value happens to be
    // 100 must not check the 100 % button.
    if (eType == QVX_ZOOM_PERCENT)
        for (const Fixed& r : aFixed)
            if (nValue == r.nPercent && button(r.nButton)->IsEnabled())
                nChecked = r.nButton;
    button(nChecked)->Check();
}

QvxZoomDialog::~QvxZoomDialog() = default;

// Replaces the field's range and pulls the current value into it: with limits 20 and 400, a value
// of 600 becomes 400. The preset buttons are not touched.
void QvxZoomDialog::SetLimits(sal_uInt16 nMin, sal_uInt16 nMax)
{
    MetricField* pField = GetControl<MetricField>(FLD_VARIABLE);
    // Read before the range changes, so the clamp starts from the value the field had under the
    // old limits.
    const sal_Int64 nValue = pField->GetValue();
    pField->SetMin(nMin);
    // std::clamp needs its lower bound not to exceed the upper one. SetLimits(100, 50) therefore
    // gives the range 100 to 100.
    pField->SetMax(std::max(nMin, nMax));
    pField->SetValue(std::clamp<sal_Int64>(nValue, pField->GetMin(), pField->GetMax()));
}

long QvxZoomDialog::ModifyHdl(void* pThis, void*)
{
    // Typing a value chooses the variable zoom.
    static_cast<QvxZoomDialog*>(pThis)->button(BTN_VARIABLE)->Check();
    return 0;
}

// Builds the result in layers: first the field's value as a percent zoom, then a checked
// percentage button replaces the value, or a checked kind button replaces the type. With 150 %
// checked and 80 in the field, the item holds 150.
long QvxZoomDialog::OkHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QvxZoomDialog*>(pThis);
    const MetricField* pField = pDlg->GetControl<MetricField>(FLD_VARIABLE);
    QvxZoomItem aItem(
        QVX_ZOOM_PERCENT,
        sal_uInt16(std::clamp<sal_Int64>(pField->GetValue(), pField->GetMin(), pField->GetMax())),
        pDlg->mnWhich);
    for (const Fixed& r : aFixed)
        if (pDlg->button(r.nButton)->IsChecked())
            aItem.SetValue(r.nPercent);
    // Only the type changes here; the item keeps the field's value.
    for (const Kind& r : aKinds)
        if (pDlg->button(r.nButton)->IsChecked())
            aItem.SetType(r.eType);
    // The set covers the single id mnWhich, so its range starts and ends there. It is filled
    // before EndDialog so that the result is ready when the dialog closes.
    pDlg->mpOutSet = std::make_unique<QfxItemSet>(pDlg->mrPool, pDlg->mnWhich, pDlg->mnWhich);
    pDlg->mpOutSet->Put(aItem);
    pDlg->EndDialog(RET_OK);
    return 0;
}

namespace
{
class ZoomDialogHolder : public AbstractQvxZoomDialog
{
public:
    ZoomDialogHolder(Window* pParent, const QfxItemSet& rSet, sal_uInt16 nWhich)
        : maDialog(pParent, rSet, nWhich)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    void SetLimits(sal_uInt16 nMin, sal_uInt16 nMax) override { maDialog.SetLimits(nMin, nMax); }
    const QfxItemSet* GetOutputItemSet() const override { return maDialog.GetOutputItemSet(); }

private:
    QvxZoomDialog maDialog;
};

class NameDialogHolder : public AbstractQvxNameDialog
{
public:
    NameDialogHolder(Window* pParent, const rtl::OUString& rName, const rtl::OUString& rDesc)
        : maDialog(pParent, rName, rDesc)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    rtl::OUString GetName() const override { return maDialog.GetName(); }
    void SetEditHelpId(const std::string& rHelpId) override { maDialog.SetEditHelpId(rHelpId); }
    void SetCheckNameHdl(const Link& rLink) override { maDialog.SetCheckNameHdl(rLink); }
    void SetText(const rtl::OUString& rTitle) override { maDialog.SetText(rTitle); }

private:
    QvxNameDialog maDialog;
};

// One holder for the tab dialogs that need just Execute and an output set; Dlg must offer both.
template <class Dlg> class TabDialogHolder : public QfxAbstractTabDialog
{
public:
    // The arguments are passed on as lvalues, so Dlg's constructor cannot take them by rvalue
    // reference.
    template <class... Args> explicit TabDialogHolder(Args&&... aArgs) : maDialog(aArgs...) {}
    short Execute() override { return maDialog.Execute(); }
    const QfxItemSet* GetOutputItemSet() const override { return maDialog.GetOutputItemSet(); }

private:
    Dlg maDialog;
};

// The dialog is made when its input arrives; without input it is cancelled at once.
class CaptionDialogHolder : public AbstractQvxCaptionDialog
{
public:
    explicit CaptionDialogHolder(Window* pParent) : mpParent(pParent) {}
    // Uses a static function of the dialog class, so the ranges are available before a dialog
    // exists.
    const sal_uInt16* GetInputRanges(const QfxItemPool&) override
    {
        return QvxCaptionTabDialog::GetInputRanges();
    }
    void SetInputItemSet(const QfxItemSet* pInput) override
    {
        // The new dialog is built before reset destroys the previous one. A null input removes the
        // dialog, after which GetOutputItemSet returns null.
        mpDialog.reset(pInput ? new QvxCaptionTabDialog(mpParent, *pInput) : nullptr);
    }
    short Execute() override { return mpDialog ? mpDialog->Execute() : short(RET_CANCEL); }
    const QfxItemSet* GetOutputItemSet() const override
    {
        return mpDialog ? mpDialog->GetOutputItemSet() : nullptr;
    }

private:
    // Not owned; it must still be alive when SetInputItemSet builds the dialog.
    Window* mpParent;
    std::unique_ptr<QvxCaptionTabDialog> mpDialog;
};

class CharMapDialogHolder : public AbstractQvxCharMapDialog
{
public:
    explicit CharMapDialogHolder(Window* pParent) : maDialog(pParent) {}
    short Execute() override { return maDialog.Execute(); }
    void SetCharFont(const Font& rFont) override { maDialog.SetCharFont(rFont); }
    Font GetCharFont() const override { return maDialog.GetCharFont(); }
    rtl::OUString GetCharacters() const override { return maDialog.GetCharacters(); }

private:
    QvxCharMapDialog maDialog;
};

class SymbolDialogHolder : public AbstractQvxSymbolDialog
{
public:
    explicit SymbolDialogHolder(Window* pParent) : maDialog(pParent) {}
    short Execute() override { return maDialog.Execute(); }
    void SetMode(sal_uInt16 nMode) override { maDialog.SetMode(nMode); }
    rtl::OUString GetCharacters() const override { return maDialog.GetCharacters(); }

private:
    QvxSymbolDialog maDialog;
};

class LinksDialogHolder : public VclAbstractDialog
{
public:
    LinksDialogHolder(Window* pParent, qfx2::LinkManager* pManager) : maDialog(pParent, pManager) {}
    short Execute() override { return maDialog.Execute(); }

private:
    QvxLinksDialog maDialog;
};

constexpr sal_uInt32 RID_QVXPAGE_MEASURE = 10161;

// Overrides no Execute: formats are offered through Insert and the answer comes back from
// GetFormat as a format id.
class PasteDialogHolder : public AbstractQvxPasteDialog
{
public:
    explicit PasteDialogHolder(Window* pParent) : maDialog(pParent) {}
    void Insert(sal_uInt32 nFormat, const rtl::OUString& rDescription) override
    {
        maDialog.Insert(nFormat, rDescription);
    }
    sal_uInt32 GetFormat(const TransferableDataHelper& rData) override
    {
        return maDialog.GetFormat(rData);
    }

private:
    QvxPasteDialog maDialog;
};

class HyperlinkDialogHolder : public VclAbstractDialog
{
public:
    HyperlinkDialogHolder(Window* pParent, QfxBindings* pBindings, const QfxItemSet& rSet)
        : maDialog(pParent, pBindings, rSet)
    {
    }
    short Execute() override { return maDialog.Execute(); }

private:
    QvxHyperlinkDialog maDialog;
};

// The getters do not look at the result of Execute, so the caller has to check it before using the
// texts.
class TitleDescDialogHolder : public AbstractQvxObjectTitleDescDialog
{
public:
    TitleDescDialogHolder(Window* pParent, const rtl::OUString& rTitle,
                          const rtl::OUString& rDescription)
        : maDialog(pParent, rTitle, rDescription)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    rtl::OUString GetTitle() const override { return maDialog.GetTitle(); }
    rtl::OUString GetDescription() const override { return maDialog.GetDescription(); }

private:
    QvxObjectTitleDescDialog maDialog;
};

class DistributeDialogHolder : public AbstractQvxDistributeDialog
{
public:
    DistributeDialogHolder(Window* pParent, QvxDistributeHorizontal eHor,
                           QvxDistributeVertical eVer)
        : maDialog(pParent, eHor, eVer)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    QvxDistributeHorizontal GetDistributeHor() const override
    {
        return maDialog.GetDistributeHor();
    }
    QvxDistributeVertical GetDistributeVer() const override { return maDialog.GetDistributeVer(); }

private:
    QvxDistributeDialog maDialog;
};

// Holders are made with new and the factory keeps no pointer to them, so deleting them falls to
// the caller. Unnamed parameters have no effect.
class DialogFactory : public QvxAbstractDialogFactory
{
public:
    QfxAbstractTabDialog* CreateLineDialog(Window* pParent, const QfxItemSet& rAttr, QdrModel*,
                                           sal_uInt32, const QdrObject* pObj, bool bHasObj) override
    {
        return new TabDialogHolder<QvxLineTabDialog>(pParent, rAttr, pObj, bHasObj);
    }
    QfxAbstractTabDialog* CreateAreaDialog(Window* pParent, const QfxItemSet& rAttr,
                                           QdrModel* pModel, sal_uInt32, const QdrView*) override
    {
        // pTable is null without a model, and an empty table is treated the same way. In both
        // cases the standard colours step in, so the dialog never gets a null table.
        const XColorTable* pTable = pModel ? &pModel->GetColorTable() : nullptr;
        return new TabDialogHolder<QvxAreaTabDialog>(
            pParent, rAttr, pTable && pTable->Count() ? pTable : &QvxStandardColorTable());
    }
    QfxAbstractTabDialog* CreateTextTabDialog(Window* pParent, const QfxItemSet& rAttr, sal_uInt32,
                                              const QdrView*) override
    {
        return new TabDialogHolder<QvxTextTabDialog>(pParent, rAttr);
    }
    // The result is null for an id other than RID_QVXPAGE_MEASURE, so callers must test it.
    QfxAbstractTabDialog* CreateSingleTabDialog(Window* pParent, const QfxItemSet& rAttr,
                                                sal_uInt32 nResId, const QdrView*) override
    {
        // The connector page needs connector attributes the drawing layer does not have.
        if (nResId != RID_QVXPAGE_MEASURE)
            return nullptr;
        return new TabDialogHolder<QvxMeasureDialog>(pParent, rAttr);
    }
    AbstractQvxCharMapDialog* CreateCharMapDialog(Window* pParent, sal_uInt32, bool) override
    {
        return new CharMapDialogHolder(pParent);
    }
    AbstractQvxSymbolDialog* CreateSymbolDialog(Window* pParent, sal_uInt32,
                                                const QfxItemSet&) override
    {
        return new SymbolDialogHolder(pParent);
    }
    VclAbstractDialog* CreateLinksDialog(Window* pParent, qfx2::LinkManager* pManager,
                                         bool) override
    {
        return new LinksDialogHolder(pParent, pManager);
    }
    AbstractQvxPasteDialog* CreatePasteDialog(Window* pParent) override
    {
        return new PasteDialogHolder(pParent);
    }
    VclAbstractDialog* CreateHyperlinkDialog(Window* pParent, QfxBindings* pBindings, sal_uInt16,
                                             const QfxItemSet& rSet) override
    {
        return new HyperlinkDialogHolder(pParent, pBindings, rSet);
    }
    AbstractQvxNameDialog* CreateQvxNameDialog(Window* pParent, const rtl::OUString& rName,
                                               const rtl::OUString& rDesc) override
    {
        return new NameDialogHolder(pParent, rName, rDesc);
    }
    QfxAbstractTabDialog* CreateTransformDialog(Window* pParent, const QfxItemSet& rGeoAttr,
                                                const QdrView*, sal_uInt32) override
    {
        return new TabDialogHolder<QvxTransformTabDialog>(pParent, rGeoAttr);
    }
    AbstractQvxCaptionDialog* CreateCaptionDialog(Window* pParent, const QdrView*,
                                                  sal_uInt32) override
    {
        // The holder has no dialog yet; SetInputItemSet has to come before Execute.
        return new CaptionDialogHolder(pParent);
    }
    AbstractQvxZoomDialog* CreateZoomDialog(Window* pParent, const QfxItemSet& rSet,
                                            sal_uInt16 nWhich) override
    {
        // nWhich selects the item read from rSet and is also the id of the item in the output set.
        return new ZoomDialogHolder(pParent, rSet, nWhich);
    }
    AbstractQvxObjectTitleDescDialog*
    CreateQvxObjectTitleDescDialog(Window* pParent, const rtl::OUString& rTitle,
                                   const rtl::OUString& rDescription, sal_uInt32) override
    {
        return new TitleDescDialogHolder(pParent, rTitle, rDescription);
    }
    AbstractQvxDistributeDialog* CreateQvxDistributeDialog(Window* pParent,
                                                           QvxDistributeHorizontal eHor,
                                                           QvxDistributeVertical eVer) override
    {
        return new DistributeDialogHolder(pParent, eHor, eVer);
    }
};
} // namespace

QvxAbstractDialogFactory::~QvxAbstractDialogFactory() = default;

// The factory is a local static, built on the first call and shared by later ones. Callers must
// not delete the returned pointer.
QvxAbstractDialogFactory* QvxAbstractDialogFactory::Create()
{
    static DialogFactory aFactory;
    return &aFactory;
}
