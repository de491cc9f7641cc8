// The master page descriptor: its page object and previews made by its providers within a
// cost threshold, what it takes over from an equivalent descriptor, and its URL's class.

#include <toolpanel/masterpagedescriptor.hxx>

#include <docmodel/qdpage.hxx>
#include <toolpanel/masterpageassignment.hxx>
#include <toolpanel/masterpagecontainerproviders.hxx>
#include <viewshell/previewrenderer.hxx>

#include <basetools/urlobj.hxx>

namespace qd::toolpanel::controls
{
namespace
{
// A negative threshold forces the work at whatever cost. A threshold of 5 admits rendering a page
// (5) but not reading a thumbnail (10).
bool withinThreshold(sal_Int32 nThreshold, int nCost)
{
    return nThreshold < 0 || nCost <= nThreshold;
}
} // namespace

// The URL is stored in the form INetURLObject gives it, so that IsSameEntry() can compare URLs as
// plain strings.
MasterPageDescriptor::MasterPageDescriptor(
    MasterPageContainer::Origin eOrigin, sal_Int32 nTemplateIndex, const rtl::OUString& rsURL,
    const rtl::OUString& rsPageName, const rtl::OUString& rsStyleName, bool bIsPrecious,
    const std::shared_ptr<PageObjectProvider>& rpPageObjectProvider,
    const std::shared_ptr<PreviewProvider>& rpPreviewProvider)
    : meOrigin(eOrigin), msURL(INetURLObject(rsURL).GetMainURL(INetURLObject::DECODE_UNAMBIGUOUS)),
      msPageName(rsPageName), msStyleName(rsStyleName), mbIsPrecious(bIsPrecious),
      mpPreviewProvider(rpPreviewProvider), mpPageObjectProvider(rpPageObjectProvider),
      mnTemplateIndex(nTemplateIndex)
{
}

const Image& MasterPageDescriptor::GetPreview(MasterPageContainer::PreviewSize eSize) const
{
    return eSize == MasterPageContainer::SIZE_SMALL ? maSmallPreview : maLargePreview;
}

// The kind is worked out on the first call and then kept. The whole URL is searched, folders
// included, and the first match wins: one with both "presnt" and "layout" is KIND_PRESENTATION.
MasterPageDescriptor::TemplateKind MasterPageDescriptor::GetTemplateKind()
{
    if (meTemplateKind == KIND_UNSET)
    {
        if (msURL.isEmpty())
            meTemplateKind = KIND_NO_URL;
        else if (msURL.indexOf(u"presnt") >= 0)
            meTemplateKind = KIND_PRESENTATION;
        else if (msURL.indexOf(u"layout") >= 0)
            meTemplateKind = KIND_LAYOUT;
        else if (msURL.indexOf(u"educate") >= 0)
            meTemplateKind = KIND_OTHER;
        else
            meTemplateKind = KIND_USER;
    }
    return meTemplateKind;
}

// True means that the provider was asked, not that it gave a page. False means that the page is
// there already, no provider is set, or the cost is above the threshold.
bool MasterPageDescriptor::UpdatePageObject(sal_Int32 nCostThreshold, QdDrawDocument* pDocument)
{
    if (mpMasterPage || !mpPageObjectProvider ||
        !withinThreshold(nCostThreshold, mpPageObjectProvider->GetCostIndex()))
        return false;
    QdPage* pPage = mpPageObjectProvider->GetPageObject(pDocument);
    if (meOrigin == MasterPageContainer::ORIGIN_DOCUMENT)
    {
        mpMasterPage = pPage;
        if (mpMasterPage)
            mpMasterPage->SetPrecious(mbIsPrecious);
    }
    else if (pPage && pDocument)
    {
        // Template and default masters are not used directly: the entry keeps what the import into
        // the container document returns, and the slide that shows it. Without a container
        // document no page is set.
        mpMasterPage =
            MasterPageAssignment::ImportMasterPageIntoContainerDocument(*pDocument, pPage);
        mpSlide = MasterPageAssignment::FindSlideUsingMasterPage(mpMasterPage);
    }
    if (mpMasterPage)
    {
        if (msPageName.isEmpty())
            msPageName = mpMasterPage->GetName();
        // Unlike the page name, which is kept if set, the style name always follows the master
        // page.
        msStyleName = mpMasterPage->GetName();
        // Both previews are cleared because UpdatePreview() does nothing while a large one exists.
        // From here on the page itself is rendered, even if a thumbnail served before.
        maSmallPreview = Image();
        maLargePreview = Image();
        mpPreviewProvider = std::make_shared<PagePreviewProvider>();
    }
    return true;
}

bool MasterPageDescriptor::UpdatePreview(sal_Int32 nCostThreshold, const Size& rSmallSize,
                                         const Size& rLargeSize, PreviewRenderer& rRenderer)
{
    if (maLargePreview.GetSizePixel().Width() != 0 || !mpPreviewProvider ||
        !withinThreshold(nCostThreshold, mpPreviewProvider->GetCostIndex()))
        return false;
    // The slide is preferred to the bare master; both may be null, which suits a provider that
    // needs no page.
    QdPage* pPage = mpSlide ? mpSlide : mpMasterPage;
    maLargePreview = mpPreviewProvider->CreatePreview(rLargeSize.Width(), pPage, rRenderer);
    if (maLargePreview.GetSizePixel().Width() == 0)
    {
        // A preview that could not be made even when forced (a damaged template, a thumbnail
        // that is no picture) is not asked for again: the entry shows "not available".
        if (nCostThreshold < 0)
            mpPreviewProvider.reset();
        return false;
    }
    // The small preview is scaled before the large one is adjusted, so both come straight from the
    // provider's picture. For a 256 pixel thumbnail and a large width of 200, the small one is
    // made from 256, not from 200.
    maSmallPreview =
        Image(rRenderer.ScaleBitmap(maLargePreview.GetBitmapEx(), int(rSmallSize.Width())));
    if (maLargePreview.GetSizePixel().Width() != rLargeSize.Width())
        maLargePreview =
            Image(rRenderer.ScaleBitmap(maLargePreview.GetBitmapEx(), int(rLargeSize.Width())));
    return true;
}

// Fills gaps only: a value this entry already has wins over the other's. The argument must not be
// null. The result is either nullopt, when nothing changed, or at least one event.
std::optional<std::vector<MasterPageContainerChangeEvent::EventType>>
MasterPageDescriptor::MergeFrom(const std::shared_ptr<MasterPageDescriptor>& rpDescriptor)
{
    bool bDataChanged = false, bIndexChanged = false, bPreviewChanged = false;
    const MasterPageDescriptor& rOther = *rpDescriptor;
    if (meOrigin == MasterPageContainer::ORIGIN_UNKNOWN &&
        rOther.meOrigin != MasterPageContainer::ORIGIN_UNKNOWN)
    {
        meOrigin = rOther.meOrigin;
        bIndexChanged = true;
    }
    // The pairs hold pointers, so the assignment reaches the members themselves. An empty page
    // name takes over the other's "Blue", while a set one stays.
    for (auto [pMine, pTheirs] :
         {std::pair(&msURL, &rOther.msURL), std::pair(&msPageName, &rOther.msPageName),
          std::pair(&msStyleName, &rOther.msStyleName)})
        if (pMine->isEmpty() && !pTheirs->isEmpty())
        {
            *pMine = *pTheirs;
            bDataChanged = true;
        }
    if (!mpPageObjectProvider && rOther.mpPageObjectProvider)
    {
        mpPageObjectProvider = rOther.mpPageObjectProvider;
        bDataChanged = true;
    }
    if (!mpPreviewProvider && rOther.mpPreviewProvider)
    {
        mpPreviewProvider = rOther.mpPreviewProvider;
        bPreviewChanged = true;
    }
    // A negative index means none is set; 0 is a real one, used by the default master page.
    if (mnTemplateIndex < 0 && rOther.mnTemplateIndex >= 0)
    {
        mnTemplateIndex = rOther.mnTemplateIndex;
        bIndexChanged = true;
    }
    if (!bDataChanged && !bIndexChanged && !bPreviewChanged)
        return std::nullopt;
    std::vector<MasterPageContainerChangeEvent::EventType> aEvents;
    if (bDataChanged)
        aEvents.push_back(MasterPageContainerChangeEvent::ENTRY_DATA_CHANGED);
    // Origin and template index share this event.
    if (bIndexChanged)
        aEvents.push_back(MasterPageContainerChangeEvent::ENTRY_MOVED);
    if (bPreviewChanged)
        aEvents.push_back(MasterPageContainerChangeEvent::ENTRY_PREVIEW_CHANGED);
    return aEvents;
}

// With equal origins one matching trait is enough. Empty strings and null pointers never match, or
// entries without a URL would all be the same. Providers are compared by identity, not through
// IsEqual().
bool MasterPageDescriptor::IsSameEntry(const std::shared_ptr<MasterPageDescriptor>& rpOther) const
{
    if (!rpOther || rpOther->meOrigin != meOrigin)
        return false;
    return (!msURL.isEmpty() && msURL == rpOther->msURL) ||
           (!msPageName.isEmpty() && msPageName == rpOther->msPageName) ||
           (!msStyleName.isEmpty() && msStyleName == rpOther->msStyleName) ||
           (mpMasterPage && mpMasterPage == rpOther->mpMasterPage) ||
           (mpPageObjectProvider && mpPageObjectProvider == rpOther->mpPageObjectProvider);
}
} // namespace qd::toolpanel::controls
