#include <pglink.hxx>

#include <drawdoc.hxx>
#include <qdpage.hxx>

QdPageLink::QdPageLink(QdPage& page, const rtl::OUString& fileName,
                       const rtl::OUString& bookmarkName)
    : qfx2::QvBaseLink(qfx2::LINKUPDATE_ONCALL, 5), mrPage(page)
{
    mrPage.SetFileName(fileName);
    mrPage.SetBookmarkName(bookmarkName);
}

QdPageLink::~QdPageLink() = default;

void QdPageLink::Closed()
{
    mrPage.SetFileName(rtl::OUString());
    mrPage.SetBookmarkName(rtl::OUString());
    qfx2::QvBaseLink::Closed();
}

void QdPageLink::DataChanged(const rtl::OUString&, const com::tav::quor::orv::Any&)
{
    auto* doc = dynamic_cast<QdDrawDocument*>(mrPage.GetModel());
    qfx2::LinkManager* manager = doc ? doc->GetLinkManager() : nullptr;
    if (!manager)
        return;
    rtl::OUString fileName;
    rtl::OUString bookmarkName;
    manager->GetDisplayNames(this, nullptr, &fileName, &bookmarkName, nullptr);
    mrPage.SetFileName(fileName);
    mrPage.SetBookmarkName(bookmarkName);

    if (QdDrawDocument* bookmarkDoc = doc->OpenBookmarkDoc(fileName))
    {
        if (bookmarkName.isEmpty())
            if (QdPage* first = bookmarkDoc->GetQdPage(0, PK_STANDARD))
            {
                bookmarkName = first->GetName();
                mrPage.SetBookmarkName(bookmarkName);
            }
        // Replacing this slide by a copy of the source slide is page insertion from another
        // document, which builds on this once it exists.
    }
    // Within a full update the bookmark document stays open for the next link.
    if (!QdDrawDocument::GetDocumentInsertingLinks())
        doc->CloseBookmarkDoc();
}
