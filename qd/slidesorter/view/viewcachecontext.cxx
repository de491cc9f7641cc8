// The slide sorter's cache context: keys checked against the document's pages, their visibility and
// priority, and previews made reported to the view.

#include <slidesorter/view/viewcachecontext.hxx>

#include <slidesorter/model/slidesortermodel.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <tools/idledetection.hxx>
#include <docmodel/apiobjects.hxx>

#include <shapekit/svdhint.hxx>

namespace qd::slidesorter::view
{
ViewCacheContext::ViewCacheContext(model::SlideSorterModel& rModel, const ::Window* pWindow,
                                   const Link& rPreviewCreated)
    : mrModel(rModel), mpWindow(pWindow), maPreviewCreated(rPreviewCreated)
{
    if (QdDrawDocument* pDocument = mrModel.GetDocument())
        StartListening(*pDocument);
}

ViewCacheContext::~ViewCacheContext()
{
    EndListeningAll();
}

void ViewCacheContext::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
        pHint && pHint->GetKind() == HINT_PAGEORDERCHG)
        mbIndexValid = false;
}

// A key is only looked at once it is known to be a page of the document still: a request may
// outlive the page it was made for. The document announces every change of its page lists, so
// the index read from them stays true until the next announcement.
int ViewCacheContext::IndexOfKey(cache::CacheKey aKey)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr || aKey == nullptr)
        return -1;
    const bool bMasters = mrModel.GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE;
    if (!mbIndexValid || meIndexedMode != int(mrModel.GetEditMode()))
    {
        maIndexOfPage.clear();
        const sal_uInt16 nCount =
            bMasters ? pDocument->GetMasterPageCount() : pDocument->GetPageCount();
        for (sal_uInt16 n = 0; n < nCount; ++n)
        {
            const QdrPage* pPage = bMasters ? pDocument->GetMasterPage(n) : pDocument->GetPage(n);
            if (pPage)
                maIndexOfPage.emplace(pPage, model::SlideSorterModel::IndexOfPage(
                                                 *static_cast<const QdPage*>(pPage)));
        }
        mbIndexValid = true;
        meIndexedMode = int(mrModel.GetEditMode());
    }
    const auto aFound = maIndexOfPage.find(aKey);
    return aFound == maIndexOfPage.end() ? -1 : aFound->second;
}

void ViewCacheContext::NotifyPreviewCreated(cache::CacheKey aKey, const std::shared_ptr<BitmapEx>&)
{
    const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(IndexOfKey(aKey));
    if (pDescriptor)
        maPreviewCreated.Call(pDescriptor.get());
}

bool ViewCacheContext::IsIdle()
{
    return tools::GetIdleState(mpWindow) == tools::IdleStateIdle;
}

bool ViewCacheContext::IsVisible(cache::CacheKey aKey)
{
    const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(IndexOfKey(aKey));
    return pDescriptor && pDescriptor->IsVisible();
}

const QdrPage* ViewCacheContext::GetPage(cache::CacheKey aKey)
{
    return IndexOfKey(aKey) >= 0 ? static_cast<const QdrPage*>(aKey) : nullptr;
}

std::shared_ptr<cache::CacheKeyList> ViewCacheContext::GetKeyList(bool bVisible)
{
    auto pKeys = std::make_shared<cache::CacheKeyList>();
    model::PageEnumeration aPages(bVisible ? mrModel.CreateVisiblePagesEnumeration()
                                           : mrModel.CreateAllPagesEnumeration());
    while (aPages.HasMoreElements())
        if (QdPage* pPage = aPages.GetNextElement()->GetPage())
            pKeys->push_back(pPage);
    return pKeys;
}

sal_Int32 ViewCacheContext::GetPriority(cache::CacheKey aKey)
{
    return -IndexOfKey(aKey);
}

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> ViewCacheContext::GetDocumentModel()
{
    return DocumentKeyOf(mrModel.GetDocument());
}

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
ViewCacheContext::DocumentKeyOf(QdDrawDocument* pDocument)
{
    if (pDocument == nullptr)
        return {};
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xModel =
        qd::api::GetDocumentModel(*pDocument);
    if (!xModel.is())
        return {};
    // The base interface, so that every holder of the document names it alike.
    return com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(
        xModel, com::tav::quor::orv::QUERY);
}
} // namespace qd::slidesorter::view
