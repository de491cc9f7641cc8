#include <pglink.hxx>

#include <drawdoc.hxx>
#include <qdpage.hxx>

QdPageLink::QdPageLink(QdPage& rPage, const rtl::OUString& rFileName,
                       const rtl::OUString& rBookmarkName)
    : qfx2::QvBaseLink(qfx2::LINKUPDATE_ONCALL, 5), m_rPage(rPage)
{
    m_rPage.SetFileName(rFileName);
    m_rPage.SetBookmarkName(rBookmarkName);
}

QdPageLink::~QdPageLink() = default;

void QdPageLink::Closed()
{
    m_rPage.SetFileName(rtl::OUString());
    m_rPage.SetBookmarkName(rtl::OUString());
    qfx2::QvBaseLink::Closed();
}

void QdPageLink::DataChanged(const rtl::OUString&, const com::tav::quor::orv::Any&)
{
    auto* pDoc = dynamic_cast<QdDrawDocument*>(m_rPage.GetModel());
    qfx2::LinkManager* pManager = pDoc ? pDoc->GetLinkManager() : nullptr;
    if (!pManager)
        return;
    rtl::OUString aFileName;
    rtl::OUString aBookmarkName;
    pManager->GetDisplayNames(this, nullptr, &aFileName, &aBookmarkName, nullptr);
    m_rPage.SetFileName(aFileName);
    m_rPage.SetBookmarkName(aBookmarkName);

    if (QdDrawDocument* pBookmarkDoc = pDoc->OpenBookmarkDoc(aFileName))
    {
        if (aBookmarkName.isEmpty())
            if (QdPage* pFirst = pBookmarkDoc->GetQdPage(0, PK_STANDARD))
            {
                aBookmarkName = pFirst->GetName();
                m_rPage.SetBookmarkName(aBookmarkName);
            }
        // Replacing this slide by a copy of the source slide is page insertion from another
        // document, which builds on this once it exists.
    }
    // Within a full update the bookmark document stays open for the next link.
    if (!QdDrawDocument::GetDocumentInsertingLinks())
        pDoc->CloseBookmarkDoc();
}
