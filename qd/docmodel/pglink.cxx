// The link of a slide to a slide of another file: registered with the link manager, refreshed from
// a local file only, and closed with its page.

#include <docmodel/pglink.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <basetools/ref.hxx>

QdPageLink::QdPageLink(QdPage& rPage, const rtl::OUString& rFileName,
                       const rtl::OUString& rBookmarkName)
    : qfx2::QvBaseLink(qfx2::LINKUPDATE_ONCALL, 5), mrPage(rPage)
{
    mrPage.SetFileName(rFileName);
    mrPage.SetBookmarkName(rBookmarkName);
}

QdPageLink::~QdPageLink() = default;

void QdPageLink::Closed()
{
    mrPage.SetFileName(rtl::OUString());
    mrPage.SetBookmarkName(rtl::OUString());
    qfx2::QvBaseLink::Closed();
}

namespace
{
// A stored document names the file its slide links to: only a local file is followed, never a
// remote place the document points at.
bool isSchemeChar(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

bool isLocalFile(const rtl::OUString& rFileName)
{
    sal_Int32 nColon = 0;
    while (nColon < rFileName.getLength() && isSchemeChar(rFileName[nColon]))
        ++nColon;
    // a path, not a URL (a single letter is a drive)
    if (nColon == rFileName.getLength() || rFileName[nColon] != ':' || nColon < 2)
        return true;
    return rFileName.copy(0, nColon).equalsIgnoreAsciiCaseAscii("file");
}
} // namespace

void QdPageLink::DataChanged(const rtl::OUString&, const com::tav::quor::orv::Any&)
{
    auto* pDoc = dynamic_cast<QdDrawDocument*>(mrPage.GetModel());
    qfx2::LinkManager* pManager = pDoc ? pDoc->GetLinkManager() : nullptr;
    if (!pManager)
        return;
    rtl::OUString aFileName;
    rtl::OUString aBookmarkName;
    pManager->GetDisplayNames(this, nullptr, &aFileName, &aBookmarkName, nullptr);
    mrPage.SetFileName(aFileName);
    mrPage.SetBookmarkName(aBookmarkName);
    if (!isLocalFile(aFileName))
        return;

    if (QdDrawDocument* pBookmarkDoc = pDoc->OpenBookmarkDoc(aFileName))
    {
        if (aBookmarkName.isEmpty())
            if (QdPage* pFirst = pBookmarkDoc->GetQdPage(0, PK_STANDARD))
            {
                aBookmarkName = pFirst->GetName();
                mrPage.SetBookmarkName(aBookmarkName);
            }
        // replacing the slide removes the page and with it this link
        const tools::QvRef<QdPageLink> xKeep(this);
        const std::vector<rtl::OUString> aBookmarks{aBookmarkName};
        const bool bUpdatingAll = QdDrawDocument::GetDocumentInsertingLinks() != nullptr;
        pDoc->InsertBookmarkPages(&aBookmarks, nullptr, mrPage.GetPageNum(), nullptr,
                                  {.mbLink = true,
                                   .mbReplace = true,
                                   .mbNoDialogs = bUpdatingAll,
                                   .mbCopy = bUpdatingAll,
                                   .mbPreservePageNames = true});
    }
    // Within a full update the bookmark document stays open for the next link.
    if (!QdDrawDocument::GetDocumentInsertingLinks())
        pDoc->CloseBookmarkDoc();
}
