// Window states kept in the office configuration: each call opens the set of its kind, so that
// what one window stored reaches the next window made, and commits at once, so that it outlives
// the office.
#include <itemstore/viewoptions.hxx>

#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <cppo/exception.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
constexpr char16_t WINDOW_STATE[] = u"WindowState";

const char16_t* setOf(EViewType eType)
{
    switch (eType)
    {
    case EViewType::Dialog:
        return u"Dialogs";
    case EViewType::TabDialog:
        return u"TabDialogs";
    case EViewType::TabPage:
        return u"TabPages";
    case EViewType::Window:
        return u"Windows";
    }
    return u"Windows";
}

// The kind's set, writable; empty without a configuration of the views.
orv::Reference<container::XNameContainer> openSet(EViewType eType)
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        const orv::Reference<lang::XMultiServiceFactory> xFactory(
            xContext.is() ? xContext->getServiceManager() : nullptr, orv::QUERY);
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            xFactory.is()
                ? xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider")
                : nullptr,
            orv::QUERY);
        if (!xProvider.is())
            return {};
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0, orv::Any(u"/org.lumivex.Office.Views/" + OUString(setOf(eType))),
            beans::PropertyState_DIRECT_VALUE));
        return orv::Reference<container::XNameContainer>(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationUpdateAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // No configuration of the views: nothing is kept, windows open as new ones do.
        cppo::logDroppedException();
    }
    return {};
}

bool commit(const orv::Reference<container::XNameContainer>& xSet)
{
    const orv::Reference<util::XChangesBatch> xBatch(xSet, orv::QUERY);
    if (!xBatch.is())
        return false;
    xBatch->commitChanges();
    return true;
}
} // namespace

QvtViewOptions::QvtViewOptions(EViewType eType, const OUString& rName)
    : meType(eType), maName(rName)
{
}

bool QvtViewOptions::Exists() const
{
    const orv::Reference<container::XNameContainer> xSet = openSet(meType);
    return xSet.is() && xSet->hasByName(maName);
}

OUString QvtViewOptions::GetWindowState() const
{
    const orv::Reference<container::XNameContainer> xSet = openSet(meType);
    OUString aState;
    if (!xSet.is() || !xSet->hasByName(maName))
        return aState;
    const orv::Reference<container::XNameAccess> xView(xSet->getByName(maName), orv::QUERY);
    if (xView.is() && xView->hasByName(WINDOW_STATE))
        xView->getByName(WINDOW_STATE) >>= aState;
    return aState;
}

bool QvtViewOptions::SetWindowState(const OUString& rState)
{
    const orv::Reference<container::XNameContainer> xSet = openSet(meType);
    if (!xSet.is())
        return false;
    try
    {
        const bool bNew = !xSet->hasByName(maName);
        orv::Reference<orv::XInterface> xElement;
        if (bNew)
            xElement = orv::Reference<lang::XSingleServiceFactory>(xSet, orv::QUERY_THROW)
                           ->createInstance();
        else
            xSet->getByName(maName) >>= xElement;
        orv::Reference<container::XNameReplace>(xElement, orv::QUERY_THROW)
            ->replaceByName(WINDOW_STATE, orv::Any(rState));
        if (bNew)
            xSet->insertByName(maName, orv::Any(xElement));
        return commit(xSet);
    }
    catch (const orv::Exception&)
    {
        // A state that cannot be written (a text the files cannot carry, a user folder that
        // cannot be written): the window opens as a new one next time.
        cppo::logDroppedException();
        return false;
    }
}

bool QvtViewOptions::Delete()
{
    const orv::Reference<container::XNameContainer> xSet = openSet(meType);
    if (!xSet.is() || !xSet->hasByName(maName))
        return false;
    try
    {
        xSet->removeByName(maName);
        return commit(xSet);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}
