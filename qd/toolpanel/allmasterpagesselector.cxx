// The all-master-pages panel's order: tokens kept sorted with the defaults first and the rest by
// kind and name.

#include <toolpanel/allmasterpagesselector.hxx>

#include <toolpanel/masterpagedescriptor.hxx>

#include <algorithm>

namespace qd::toolpanel::controls
{
namespace
{
// Whether a kind 1 entry goes before another; neither may be a default.
bool precedes(MasterPageDescriptor& rFirst, MasterPageDescriptor& rSecond)
{
    const MasterPageDescriptor::TemplateKind eFirst = rFirst.GetTemplateKind();
    const MasterPageDescriptor::TemplateKind eSecond = rSecond.GetTemplateKind();
    if (eFirst != eSecond)
        return eFirst < eSecond;
    return rFirst.mnTemplateIndex < rSecond.mnTemplateIndex;
}
} // namespace

AllMasterPagesSelector::AllMasterPagesSelector(
    const std::shared_ptr<MasterPageContainer>& rpContainer)
    : mpContainer(rpContainer)
{
}

AllMasterPagesSelector::~AllMasterPagesSelector() = default;

void AllMasterPagesSelector::AddSortedToken(MasterPageContainer::Token aToken)
{
    if (!mpContainer)
        return;
    const MasterPageContainer::Origin eOrigin = mpContainer->GetOriginForToken(aToken);
    const sal_Int32 nTemplateIndex = mpContainer->GetTemplateIndexForToken(aToken);
    if ((eOrigin != MasterPageContainer::ORIGIN_TEMPLATE &&
         eOrigin != MasterPageContainer::ORIGIN_DEFAULT) ||
        nTemplateIndex < 0)
        return;
    const SharedMasterPageDescriptor pDescriptor = mpContainer->GetDescriptorForToken(aToken);
    if (!pDescriptor)
        return;
    // A default is compared with nothing: each one goes to the very front.
    if (pDescriptor->meOrigin == MasterPageContainer::ORIGIN_DEFAULT)
    {
        maSortedMasterPages.insert(maSortedMasterPages.begin(), pDescriptor);
        return;
    }
    auto it = std::find_if(maSortedMasterPages.begin(), maSortedMasterPages.end(),
                           [](const SharedMasterPageDescriptor& p)
                           { return p->meOrigin != MasterPageContainer::ORIGIN_DEFAULT; });
    while (it != maSortedMasterPages.end() && precedes(**it, *pDescriptor))
        ++it;
    if (it != maSortedMasterPages.end() && !precedes(*pDescriptor, **it))
        return; // the same URL class and template index are listed already
    maSortedMasterPages.insert(it, pDescriptor);
}

void AllMasterPagesSelector::ClearSortedList()
{
    maSortedMasterPages.clear();
}

void AllMasterPagesSelector::CopySortedTokens(ItemList& rItemList) const
{
    for (const auto& pDescriptor : maSortedMasterPages)
        rItemList.push_back(pDescriptor->maToken);
}
} // namespace qd::toolpanel::controls
