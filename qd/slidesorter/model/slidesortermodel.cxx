// The slide sorter's model: descriptors made on demand, a page's index, and enumerations over all,
// selected or visible pages.

#include <slidesorter/model/slidesortermodel.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPagesSupplier.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace container = com::tav::quor::container;

namespace qd::slidesorter::model
{
PageEnumeration::PageEnumeration(SlideSorterModel& rModel, PagePredicate aPredicate)
    : mpModel(&rModel), maPredicate(std::move(aPredicate))
{
    Rewind();
}

bool PageEnumeration::HasMoreElements() const
{
    return mnIndex < mpModel->GetPageCount();
}

SharedPageDescriptor PageEnumeration::GetNextElement()
{
    SharedPageDescriptor pDescriptor = mpModel->GetPageDescriptor(mnIndex, true);
    ++mnIndex;
    AdvanceToNextValidElement();
    return pDescriptor;
}

void PageEnumeration::Rewind()
{
    mnIndex = 0;
    AdvanceToNextValidElement();
}

void PageEnumeration::AdvanceToNextValidElement()
{
    for (; mnIndex < mpModel->GetPageCount(); ++mnIndex)
    {
        const SharedPageDescriptor pDescriptor = mpModel->GetPageDescriptor(mnIndex, true);
        if (pDescriptor && maPredicate(pDescriptor))
            break;
    }
}

SlideSorterModel::SlideSorterModel(QdDrawDocument* pDocument) : mpDocument(pDocument) {}

SlideSorterModel::~SlideSorterModel()
{
    ClearDescriptorList();
}

int SlideSorterModel::GetPageCount() const
{
    return int(maPageDescriptors.size());
}

SharedPageDescriptor SlideSorterModel::GetPageDescriptor(int nPageIndex, bool bCreate)
{
    std::lock_guard aGuard(maMutex);
    if (nPageIndex < 0 || nPageIndex >= GetPageCount())
        return {};
    SharedPageDescriptor& rDescriptor = maPageDescriptors[std::size_t(nPageIndex)];
    if (rDescriptor || !bCreate || !mxSlides.is())
        return rDescriptor;
    QdPage* pPage = nullptr;
    if (mpDocument)
        pPage = meEditMode == EM_MASTERPAGE
                    ? mpDocument->GetMasterQdPage(sal_uInt16(nPageIndex), mePageKind)
                    : mpDocument->GetQdPage(sal_uInt16(nPageIndex), mePageKind);
    orv::Reference<drawing::XDrawPage> xPage;
    try
    {
        mxSlides->getByIndex(nPageIndex) >>= xPage;
    }
    catch (const orv::Exception&)
    {
        // a list shorter than it said: the entry has no page interface
        cppo::logDroppedException();
    }
    rDescriptor = std::make_shared<PageDescriptor>(xPage, pPage, nPageIndex);
    return rDescriptor;
}

int SlideSorterModel::GetIndex(const orv::Reference<drawing::XDrawPage>& rxSlide)
{
    std::lock_guard aGuard(maMutex);
    if (!rxSlide.is())
        return -1;
    // The page's number names its index, unless the page moved since the descriptor was made.
    try
    {
        const orv::Reference<com::tav::quor::beans::XPropertySet> xProperties(rxSlide, orv::QUERY);
        sal_Int16 nNumber = 0;
        if (xProperties.is() && (xProperties->getPropertyValue(u"Number") >>= nNumber))
        {
            const SharedPageDescriptor pDescriptor = GetPageDescriptor(nNumber - 1, false);
            if (pDescriptor && pDescriptor->GetXDrawPage() == rxSlide)
                return nNumber - 1;
        }
    }
    catch (const orv::Exception&)
    {
        // an unknown property or a disposed page: the search below decides
        cppo::logDroppedException();
    }
    for (int nIndex = 0; nIndex < GetPageCount(); ++nIndex)
    {
        const SharedPageDescriptor pDescriptor = GetPageDescriptor(nIndex, true);
        if (pDescriptor && pDescriptor->GetXDrawPage() == rxSlide)
            return nIndex;
    }
    return -1;
}

void SlideSorterModel::SetDocumentSlides(const orv::Reference<container::XIndexAccess>& rxSlides)
{
    std::lock_guard aGuard(maMutex);
    mxSlides = rxSlides;
    Resync();
}

void SlideSorterModel::UpdatePageList(const orv::Reference<orv::XInterface>& xDocumentModel)
{
    orv::Reference<container::XIndexAccess> xPages;
    if (meEditMode == EM_MASTERPAGE)
    {
        if (const orv::Reference<drawing::XMasterPagesSupplier> xSupplier{xDocumentModel,
                                                                          orv::QUERY};
            xSupplier.is())
            xPages.set(xSupplier->getMasterPageCollection(), orv::QUERY);
    }
    else if (const orv::Reference<drawing::XDrawPagesSupplier> xSupplier{xDocumentModel,
                                                                         orv::QUERY};
             xSupplier.is())
        xPages.set(xSupplier->getPageCollection(), orv::QUERY);
    SetDocumentSlides(xPages);
}

bool SlideSorterModel::SetEditMode(EditMode eEditMode)
{
    if (eEditMode == meEditMode)
        return false;
    meEditMode = eEditMode;
    ClearDescriptorList();
    return true;
}

void SlideSorterModel::ClearDescriptorList()
{
    std::lock_guard aGuard(maMutex);
    for (SharedPageDescriptor& rDescriptor : maPageDescriptors)
        rDescriptor.reset();
}

void SlideSorterModel::Resync()
{
    std::lock_guard aGuard(maMutex);
    ClearDescriptorList();
    sal_Int32 nCount = 0;
    try
    {
        if (mxSlides.is())
            nCount = mxSlides->getCount();
    }
    catch (const orv::Exception&)
    {
        // a disposed page list shows no pages
        cppo::logDroppedException();
    }
    maPageDescriptors.resize(std::size_t(nCount));
}

bool SlideSorterModel::ForgetPage(const QdPage* pPage)
{
    std::lock_guard aGuard(maMutex);
    const auto it =
        std::find_if(maPageDescriptors.begin(), maPageDescriptors.end(),
                     [pPage](const SharedPageDescriptor& p) { return p && p->GetPage() == pPage; });
    if (pPage == nullptr || it == maPageDescriptors.end())
        return false;
    (*it)->ForgetPage();
    // The document took the page out at this place too: the later entries keep their pages.
    maPageDescriptors.erase(it);
    return true;
}

void SlideSorterModel::SynchronizeDocumentSelection()
{
    std::lock_guard aGuard(maMutex);
    PageEnumeration aAllPages(CreateAllPagesEnumeration());
    while (aAllPages.HasMoreElements())
    {
        const SharedPageDescriptor pDescriptor = aAllPages.GetNextElement();
        if (pDescriptor->GetPage())
            pDescriptor->GetPage()->SetSelected(pDescriptor->IsSelected());
    }
}

PageEnumeration SlideSorterModel::CreateAllPagesEnumeration()
{
    return PageEnumeration(*this, [](const SharedPageDescriptor&) { return true; });
}

PageEnumeration SlideSorterModel::CreateSelectedPagesEnumeration()
{
    return PageEnumeration(*this, [](const SharedPageDescriptor& p) { return p->IsSelected(); });
}

PageEnumeration SlideSorterModel::CreateVisiblePagesEnumeration()
{
    return PageEnumeration(*this, [](const SharedPageDescriptor& p) { return p->IsVisible(); });
}

int SlideSorterModel::IndexOfPage(const QdPage& rPage)
{
    return (int(rPage.GetPageNum()) - 1) / 2;
}
} // namespace qd::slidesorter::model
