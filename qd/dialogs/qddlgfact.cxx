// The module's dialog library: its factory and the entry the module loads it by.
#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/insertpagesdlg.hxx>
#include <dialogs/pagedlg.hxx>
#include <dialogs/prestmpl.hxx>
#include <dialogs/prltempl.hxx>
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
    // ---- page setup and slide design ----
    std::unique_ptr<QdAbstractItemDialog> CreatePageSetupDialog(Window* pParent,
                                                                const QfxItemSet& rInAttrs,
                                                                const XColorTable* pColorTable,
                                                                bool bAreaPage) override
    {
        return std::make_unique<ItemDialogHolder<QdPageDlg>>(pParent, rInAttrs, pColorTable, true,
                                                             bAreaPage);
    }
    std::unique_ptr<QdAbstractItemDialog> CreatePageBackgroundDialog(Window* pParent,
                                                                     const QfxItemSet& rInAttrs,
                                                                     const XColorTable* pColorTable,
                                                                     bool bAreaPage) override
    {
        return std::make_unique<ItemDialogHolder<QdPageDlg>>(pParent, rInAttrs, pColorTable, false,
                                                             bAreaPage);
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdPresLayoutDlg(Window* pParent, const QfxItemSet& rInAttrs,
                          const std::vector<rtl::OUString>& rLayoutNames) override
    {
        return std::make_unique<ItemDialogHolder<QdPresLayoutDlg>>(pParent, rInAttrs, rLayoutNames);
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdInsertPagesObjsDlg(Window* pParent, const rtl::OUString& rFileName) override
    {
        return std::make_unique<ItemDialogHolder<QdInsertPagesObjsDlg>>(pParent, rFileName);
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdPresLayoutTemplateDlg(Window* pParent, const rtl::OUString& rStyleName,
                                  const QfxItemSet& rStyleSet) override
    {
        return std::make_unique<ItemDialogHolder<QdPresStyleDlg>>(pParent, rStyleName, rStyleSet);
    }
};
} // namespace
} // namespace qd

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    static qd::DialogFactory aFactory;
    return static_cast<QdDialogFactory*>(&aFactory);
}
