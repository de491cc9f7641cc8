// One entry of the master page container: where the master page comes from, its names, its
// page object and previews once made, and the providers that make them.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>

#include <guikit/image.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <optional>
#include <vector>

class QdDrawDocument;
class QdPage;

namespace qd
{
class PreviewRenderer;
}

namespace qd::toolpanel::controls
{
class PageObjectProvider;
class PreviewProvider;

class MasterPageDescriptor
{
public:
    /** What the URL says of the template's folder. */
    enum TemplateKind
    {
        KIND_USER,
        KIND_LAYOUT,
        KIND_PRESENTATION,
        KIND_OTHER,
        KIND_NO_URL,
        KIND_UNSET
    };

    MasterPageDescriptor(MasterPageContainer::Origin eOrigin, sal_Int32 nTemplateIndex,
                         const rtl::OUString& rsURL, const rtl::OUString& rsPageName,
                         const rtl::OUString& rsStyleName, bool bIsPrecious,
                         const std::shared_ptr<PageObjectProvider>& rpPageObjectProvider,
                         const std::shared_ptr<PreviewProvider>& rpPreviewProvider);

    void SetToken(MasterPageContainer::Token aToken) { maToken = aToken; }
    const Image& GetPreview(MasterPageContainer::PreviewSize eSize) const;
    /** Computed from the URL on first use and kept. */
    TemplateKind GetTemplateKind();

    /** Asks the page object provider when its cost is within the threshold (-1: any cost);
        true when it was asked. */
    bool UpdatePageObject(sal_Int32 nCostThreshold, QdDrawDocument* pDocument);
    /** Asks the preview provider likewise; true when a preview was made. */
    bool UpdatePreview(sal_Int32 nCostThreshold, const Size& rSmallSize, const Size& rLargeSize,
                       PreviewRenderer& rRenderer);
    /** Takes what is missing here from the other; the events that tells, in order. */
    std::optional<std::vector<MasterPageContainerChangeEvent::EventType>>
    MergeFrom(const std::shared_ptr<MasterPageDescriptor>& rpDescriptor);

    /** Whether the other stands for the same master page (the insertion test). */
    bool IsSameEntry(const std::shared_ptr<MasterPageDescriptor>& rpDescriptor) const;

    MasterPageContainer::Token maToken = MasterPageContainer::NO_TOKEN;
    MasterPageContainer::Origin meOrigin;
    rtl::OUString msURL;
    rtl::OUString msPageName;
    rtl::OUString msStyleName;
    bool mbIsPrecious;
    QdPage* mpMasterPage = nullptr;
    QdPage* mpSlide = nullptr;
    Image maSmallPreview;
    Image maLargePreview;
    std::shared_ptr<PreviewProvider> mpPreviewProvider;
    std::shared_ptr<PageObjectProvider> mpPageObjectProvider;
    sal_Int32 mnTemplateIndex;
    TemplateKind meTemplateKind = KIND_UNSET;
    sal_Int32 mnUseCount = 0;
};
} // namespace qd::toolpanel::controls
