// The page descriptor: a page with its selected state set, cleared and compared with the page's own
// flag.

#include <slidesorter/model/pagedescriptor.hxx>

#include <docmodel/qdpage.hxx>

namespace qd::slidesorter::model
{
PageDescriptor::PageDescriptor(
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rxPage, QdPage* pPage,
    int nIndex)
    : mpPage(pPage), mxPage(rxPage), mnIndex(nIndex)
{
}

void PageDescriptor::ForgetPage()
{
    mpPage = nullptr;
    mxPage.clear();
    mbIsSelected = false;
    mbIsFocused = false;
    mbIsCurrent = false;
}

bool PageDescriptor::Select()
{
    if (mbIsSelected)
        return false;
    mbIsSelected = true;
    return true;
}

bool PageDescriptor::Deselect()
{
    if (!mbIsSelected)
        return false;
    mbIsSelected = false;
    return true;
}

bool PageDescriptor::UpdateSelection()
{
    if (mpPage == nullptr || mpPage->IsSelected() == mbIsSelected)
        return false;
    mbIsSelected = mpPage->IsSelected();
    return true;
}
} // namespace qd::slidesorter::model
