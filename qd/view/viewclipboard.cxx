// The view clipboard: a dropped master page assigned to the shown slide, and dropped slides
// inserted behind the selected ones.

#include <view/viewclipboard.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <view/qdxfer.hxx>

#include <guikit/svapp.hxx>

using rtl::OUString;

namespace qd
{
namespace
{
// Routes a page transfer one of two ways: when its names all denote master pages, the first one
// found becomes the master of the slide shown; otherwise slides are inserted into the view's
// document. The free functions read the transfer and change a given document, while the class adds
// what depends on the view: the shown page and the selection. Slide indices and drawing page
// numbers are different counts here, so the code converts between them, slide i having page number
// 2i + 1.
constexpr sal_uInt16 STR_LAYOUT_OUTLINE = 20778;

QdDrawDocument* pageDocument(const QdTransferable& rTransferable)
{
    DrawDocShell* pShell = rTransferable.GetPageDocShell();
    return pShell ? pShell->GetDoc() : nullptr;
}
} // namespace

void ViewClipboard::DropPages(const QdTransferable& rTransferable)
{
    if (QdPage* pMasterPage = GetFirstMasterPage(rTransferable))
        UseDroppedMasterPage(rTransferable, pMasterPage);
    else
        InsertDroppedPages(rTransferable, FindInsertPosition(rTransferable));
}

// One name that is not a master page's makes the result null, even after a master was found, so a
// mixed transfer is handled as slides.
QdPage* FirstDroppedMasterPage(const QdTransferable& rTransferable)
{
    QdDrawDocument* pDoc = pageDocument(rTransferable);
    const std::vector<OUString>& rBookmarks = rTransferable.GetPageBookmarks();
    if (!pDoc || rBookmarks.empty())
        return nullptr;
    QdPage* pFirst = nullptr;
    for (const OUString& rName : rBookmarks)
    {
        bool bIsMasterPage = false;
        const sal_uInt16 nPageIndex = pDoc->FindPageNumberByName(rName, bIsMasterPage);
        if (!bIsMasterPage)
            return nullptr;
        // The scan goes on after a hit because a later name can still turn the result into null.
        if (!pFirst && nPageIndex != 0xFFFF)
            pFirst = dynamic_cast<QdPage*>(pDoc->GetMasterPage(nPageIndex));
    }
    return pFirst;
}

void AssignDroppedMasterPage(QdDrawDocument& rDoc, sal_uInt16 nSlideIndex,
                             const QdTransferable& rTransferable, const QdPage& rMasterPage)
{
    QdDrawDocument* pSourceDoc = pageDocument(rTransferable);
    if (!pSourceDoc || rTransferable.GetPageBookmarks().empty())
        return;
    // The layout name may carry the separator and the outline style's name at its end; "Blue"
    // followed by this suffix is passed on as "Blue", and a name without it goes unchanged.
    const OUString aSuffix = OUString(u"~LT~") + QdResId(STR_LAYOUT_OUTLINE).toString();
    OUString aLayoutName = rMasterPage.GetLayoutName();
    if (aLayoutName.endsWith(aSuffix))
        aLayoutName = aLayoutName.copy(0, aLayoutName.getLength() - aSuffix.getLength());
    rDoc.SetMasterPage(nSlideIndex, aLayoutName, pSourceDoc, false, false);
}

QdPage* ViewClipboard::GetFirstMasterPage(const QdTransferable& rTransferable)
{
    return FirstDroppedMasterPage(rTransferable);
}

void ViewClipboard::UseDroppedMasterPage(const QdTransferable& rTransferable, QdPage* pMasterPage)
{
    QdrPageView* pPV = mrView.GetQdrPageView();
    // Halving turns the page number into a slide index: page 5 gives slide 2. Without a shown page
    // nothing is assigned.
    if (pMasterPage && pPV && pPV->GetPage())
        AssignDroppedMasterPage(mrView.GetDoc(), sal_uInt16(pPV->GetPage()->GetPageNum() / 2),
                                rTransferable, *pMasterPage);
}

sal_uInt16 ViewClipboard::FindInsertPosition(const QdTransferable&)
{
    QdDrawDocument& rDoc = mrView.GetDoc();
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    // With three slides and none selected this gives 7, the number after the last slide's second
    // page.
    sal_uInt16 nPosition = sal_uInt16(2 * nSlides + 1);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
        if (rDoc.GetQdPage(i, PK_STANDARD)->IsSelected())
            nPosition = sal_uInt16(2 * i + 3);
    return nPosition;
}

sal_uInt16 ViewClipboard::InsertDroppedPages(const QdTransferable& rTransferable,
                                             sal_uInt16 nInsertPosition)
{
    QdDrawDocument& rDoc = mrView.GetDoc();
    // Master pages are merged only when the slides come from another document.
    const bool bMergeMasterPages = &rDoc != rTransferable.GetSourceDoc();

    QdDrawDocument* pSourceDoc = nullptr;
    const std::vector<OUString>* pBookmarks = nullptr;
    if (pageDocument(rTransferable) && !rTransferable.GetPageBookmarks().empty())
    {
        pSourceDoc = pageDocument(rTransferable);
        // The names stay owned by the transfer, which must outlive the insertion; the fallback to
        // the whole document below leaves this pointer null.
        pBookmarks = &rTransferable.GetPageBookmarks();
    }
    else if (DrawDocShell* pDataShell = rTransferable.GetDocShell();
             pDataShell && pDataShell->GetDoc() &&
             pDataShell->GetDoc()->GetQdPageCount(PK_STANDARD) != 0)
        pSourceDoc = pDataShell->GetDoc();
    if (!pSourceDoc)
        return 0;

    // Counted by slides before and after: a page the insertion refused is not reported.
    const sal_uInt16 nBefore = rDoc.GetQdPageCount(PK_STANDARD);
    {
        // The toolkit has no wait pointer to lift while the insertion may ask questions.
        SolarMutexGuard aGuard;
        rDoc.InsertBookmarkPages(pBookmarks, nullptr, nInsertPosition, pSourceDoc,
                                 {.mbNoDialogs = &rTransferable == QdTransferable::GetDragObject(),
                                  .mbCopy = true,
                                  .mbMergeMasterPages = bMergeMasterPages});
    }
    return sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - nBefore);
}
} // namespace qd
