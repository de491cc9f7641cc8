// The automation objects as the layers below the API layer reach them.

#include <docmodel/apiobjects.hxx>

#include <unoapi/unodrawpage.hxx>
#include <unoapi/unomodel.hxx>

namespace qd::api
{
namespace orv = com::tav::quor::orv;

QfxBaseModel* CreateDocumentModel(DrawDocShell* pShell, bool bClipboard)
{
    return new QdXBrevantDocument(pShell, bClipboard);
}

orv::Reference<orv::XInterface> GetDocumentModel(const QdDrawDocument& rDoc)
{
    return orv::Reference<orv::XInterface>(
        static_cast<cppo::OWeakObject*>(QdXBrevantDocument::GetDocumentObjectOfModel(rDoc).get()));
}

void NotifyDocumentEvent(const QdDrawDocument& rDoc, const rtl::OUString& rEventName)
{
    QdXBrevantDocument::NotifyDocumentEvent(rDoc, rEventName);
}

std::vector<orv::Sequence<com::tav::quor::beans::PropertyValue>>
GetDocumentViewData(const QdDrawDocument& rDoc)
{
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
    return xModel.is() ? xModel->GetViewDataSequences()
                       : std::vector<orv::Sequence<com::tav::quor::beans::PropertyValue>>();
}

void SetDocumentViewData(const QdDrawDocument& rDoc,
                         std::vector<orv::Sequence<com::tav::quor::beans::PropertyValue>> aViews)
{
    if (const rtl::Reference<QdXBrevantDocument> xModel =
            QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
        xModel.is())
        xModel->SetViewDataSequences(std::move(aViews));
}

QdPage* GetPageOfApiObject(const orv::Reference<orv::XInterface>& xPage)
{
    const QdGenericDrawPage* pApiPage = QdGenericDrawPage::getImplementation(xPage);
    return pApiPage ? pApiPage->GetPage() : nullptr;
}

rtl::OUString GetPageApiName(const QdPage* pPage)
{
    return QdGenericDrawPage::GetPageApiName(pPage);
}

rtl::OUString ApiNameToUiName(const rtl::OUString& rName)
{
    return QdGenericDrawPage::ApiNameToUiName(rName);
}

rtl::OUString UiNameToApiName(const rtl::OUString& rName)
{
    return QdGenericDrawPage::UiNameToApiName(rName);
}
} // namespace qd::api
