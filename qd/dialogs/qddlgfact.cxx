// The module's dialog library: its factory and the entry the module loads it by.
#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/morphdlg.hxx>
#include <dialogs/vectdlg.hxx>
#include <module/qdabstdlg.hxx>

#include <memory>

namespace qd
{
namespace
{
// The abstract dialog of the module over one of the library's dialogs.
template <class Dlg, class Abstract = QdAbstractItemDialog> class ItemDialogHolder : public Abstract
{
public:
    template <class... Args> explicit ItemDialogHolder(Args&&... aArgs) : maDialog(aArgs...) {}
    short Execute() override { return maDialog.Execute(); }
    void GetAttr(QfxItemSet& rOutAttrs) const override { maDialog.GetAttr(rOutAttrs); }
    void SetHelpId(const std::string& rHelpId) override { maDialog.SetHelpId(rHelpId); }

protected:
    Dlg maDialog;
};

class SnapLineDialogHolder : public ItemDialogHolder<QdSnapLineDlg, QdAbstractSnapLineDialog>
{
public:
    using ItemDialogHolder::ItemDialogHolder;
    void HideRadioGroup() override { maDialog.HideRadioGroup(); }
    void HideDeleteBtn() override { maDialog.HideDeleteBtn(); }
    void SetInputFields(bool bEnableX, bool bEnableY) override
    {
        maDialog.SetInputFields(bEnableX, bEnableY);
    }
    void SetText(const rtl::OUString& rTitle) override { maDialog.SetText(rTitle); }
};

class MorphDialogHolder : public QdAbstractMorphDialog
{
public:
    MorphDialogHolder(Window* pParent, const QdrObject* pObj1, const QdrObject* pObj2)
        : maDialog(pParent, pObj1, pObj2)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    void SaveSettings() const override { maDialog.SaveSettings(); }
    sal_uInt16 GetFadeSteps() const override { return maDialog.GetFadeSteps(); }
    bool IsAttributeFade() const override { return maDialog.IsAttributeFade(); }
    bool IsOrientationFade() const override { return maDialog.IsOrientationFade(); }

private:
    MorphDlg maDialog;
};

class VectorizeDialogHolder : public QdAbstractVectorizeDialog
{
public:
    VectorizeDialogHolder(Window* pParent, const Bitmap& rBmp) : maDialog(pParent, rBmp) {}
    short Execute() override { return maDialog.Execute(); }
    const GDIMetaFile& GetGDIMetaFile() const override { return maDialog.GetGDIMetaFile(); }

private:
    VectorizeDlg maDialog;
};

class DialogFactory : public QdDialogFactory
{
public:
    // The wizard is not part of this library.
    std::unique_ptr<QdPresentationWizard> CreatePresentationWizard(Window*, bool) override
    {
        return nullptr;
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdInsertLayerDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bDeletable,
                           const rtl::OUString& rTitle) override
    {
        return std::make_unique<ItemDialogHolder<QdInsertLayerDlg>>(pParent, rInAttrs, bDeletable,
                                                                    rTitle);
    }
    std::unique_ptr<QdAbstractSnapLineDialog> CreateSnapLineDlg(Window* pParent,
                                                                const QfxItemSet& rInAttrs) override
    {
        static_assert(QdSnapLineDlg::RET_DELETE == QdAbstractSnapLineDialog::RET_SNAP_DELETE);
        return std::make_unique<SnapLineDialogHolder>(pParent, rInAttrs);
    }
    std::unique_ptr<QdAbstractItemDialog> CreateCopyDlg(Window* pParent, const QfxItemSet& rInAttrs,
                                                        const XColorTable* pColorTable) override
    {
        return std::make_unique<ItemDialogHolder<CopyDlg>>(pParent, rInAttrs, pColorTable);
    }
    std::unique_ptr<QdAbstractMorphDialog> CreateMorphDlg(Window* pParent, const QdrObject* pObj1,
                                                          const QdrObject* pObj2) override
    {
        return std::make_unique<MorphDialogHolder>(pParent, pObj1, pObj2);
    }
    std::unique_ptr<QdAbstractVectorizeDialog>
    CreateVectorizeDlg(Window* pParent, const Bitmap& rBmp, QfxObjectShell*) override
    {
        return std::make_unique<VectorizeDialogHolder>(pParent, rBmp);
    }
};
} // namespace
} // namespace qd

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    static qd::DialogFactory aFactory;
    return static_cast<QdDialogFactory*>(&aFactory);
}
