// The document's link targets: its pages by name, chosen by document kind, as a name access.

#include <unoapi/unolinktargets.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>

#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// m_aMutex comes from BaseMutex, which has to stay the first base class so that the mutex exists
// before the component helper receives it.
QdDocLinkTargets::QdDocLinkTargets(QdXBrevantDocument& rModel)
    : WeakComponentImplHelper(m_aMutex), mpModel(&rModel)
{
}

// Called by the component helper during dispose. Afterwards every access through CheckedModel
// throws.
void QdDocLinkTargets::disposing()
{
    mpModel = nullptr;
}

QdXBrevantDocument& QdDocLinkTargets::CheckedModel() const
{
    if (!mpModel)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdDocLinkTargets*>(this)));
    return *mpModel;
}

// Collected anew at each call, so added, removed or renamed pages show at once. Empty without a
// document.
std::vector<QdPage*> QdDocLinkTargets::TargetPages() const
{
    std::vector<QdPage*> aPages;
    const QdDrawDocument* pDoc = CheckedModel().GetDoc();
    if (!pDoc)
        return aPages;
    const bool bDrawing = pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW;
    const auto take = [&](QdrPage* pDrawPage)
    {
        auto* pPage = dynamic_cast<QdPage*>(pDrawPage);
        // The kind test applies to drawings only: their notes and handout pages are left out,
        // while other documents keep every page that is a QdPage.
        if (pPage && (!bDrawing || pPage->GetPageKind() == PK_STANDARD))
            aPages.push_back(pPage);
    };
    for (sal_uInt16 i = 0; i < pDoc->GetPageCount(); ++i)
        take(pDoc->GetPage(i));
    // Masters come after the pages, so if a page and a master share a name, getByName returns the
    // page.
    for (sal_uInt16 i = 0; i < pDoc->GetMasterPageCount(); ++i)
        take(pDoc->GetMasterPage(i));
    return aPages;
}

// Linear search, as is hasByName; an unknown name and a missing document both end in
// NoSuchElementException.
orv::Any QdDocLinkTargets::getByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    for (QdPage* pPage : TargetPages())
        if (pPage->GetName() == rName)
            return orv::Any(orv::Reference<beans::XPropertySet>(pPage->getOrvPage(), orv::QUERY));
    throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
}

orv::Sequence<OUString> QdDocLinkTargets::getElementNames()
{
    SolarMutexGuard aGuard;
    const std::vector<QdPage*> aPages = TargetPages();
    // Sized once to the page count; each slot is then filled in target order, repeated names
    // included.
    orv::Sequence<OUString> aNames(sal_Int32(aPages.size()));
    for (std::size_t i = 0; i < aPages.size(); ++i)
        aNames.getArray()[i] = aPages[i]->GetName();
    return aNames;
}

bool QdDocLinkTargets::hasByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    for (QdPage* pPage : TargetPages())
        if (pPage->GetName() == rName)
            return true;
    return false;
}

orv::Type QdDocLinkTargets::getElementType()
{
    return orv::typeOf<beans::XPropertySet>();
}

// Tests for the document and not for pages, so it can be true while getElementNames is empty.
// After dispose it throws.
bool QdDocLinkTargets::hasElements()
{
    SolarMutexGuard aGuard;
    return CheckedModel().GetDoc() != nullptr;
}

OUString QdDocLinkTargets::getImplementationName()
{
    return u"QdDocLinkTargets";
}

bool QdDocLinkTargets::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdDocLinkTargets::getSupportedServiceNames()
{
    return {u"com.tav.quor.document.LinkTargets"};
}
