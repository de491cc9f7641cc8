// The module's dialog library: its factory and the entry the module loads it by.
#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/pubdlg.hxx>
#include <docmodel/drawdoc.hxx>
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

// The HTML publishing dialog as the options service runs it.
class PublishingDialogHolder : public QdAbstractPublishingDialog
{
public:
    PublishingDialogHolder(Window* pParent, bool bPresentation) : maDialog(pParent, bPresentation)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    GetFeatureSequence() const override
    {
        return maDialog.GetFeatureSequence();
    }

private:
    QdPublishingDlg maDialog;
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
    std::unique_ptr<QdAbstractPublishingDialog> CreateQdPublishingDlg(Window* pParent,
                                                                      DocumentType eKind) override
    {
        return std::make_unique<PublishingDialogHolder>(pParent, eKind == DOCUMENT_TYPE_IMPRESS);
    }
};
} // namespace
} // namespace qd

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    static qd::DialogFactory aFactory;
    return static_cast<QdDialogFactory*>(&aFactory);
}
