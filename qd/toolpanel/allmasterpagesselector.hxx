// The fixed order in which the panel of all master pages shows the container's master pages.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>

#include <vector>

namespace qd::toolpanel::controls
{
class AllMasterPagesSelector
{
public:
    typedef std::vector<MasterPageContainer::Token> ItemList;

    explicit AllMasterPagesSelector(const std::shared_ptr<MasterPageContainer>& rpContainer);
    ~AllMasterPagesSelector();

    /** Admits templates and defaults only; defaults go first, the others by URL class and
        template index, without a second entry of the same class and index. */
    void AddSortedToken(MasterPageContainer::Token aToken);
    void ClearSortedList();
    /** Appends the tokens in list order; the list is not emptied first. */
    void CopySortedTokens(ItemList& rItemList) const;

private:
    std::shared_ptr<MasterPageContainer> mpContainer;
    std::vector<SharedMasterPageDescriptor> maSortedMasterPages;
};
} // namespace qd::toolpanel::controls
