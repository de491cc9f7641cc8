// View factories and the object factory of a document kind, which registers them in order.
#include <appframe/docfac.hxx>
#include <appframe/viewfac.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/context.hxx>

#include <algorithm>
#include <cassert>

// Ties a document kind to the views that can show it. A QfxObjectFactory holds an ordered list of
// pointers to QfxViewFactory objects, each wrapping a creation function, an optional init function
// and an ordinal. A view frame picks an entry by position or by ordinal and calls CreateInstance
// to get its view shell, so factories must be registered before a frame is opened for the
// document. The list does not own its entries, which must outlive the object factory's use of
// them. GetStandardTemplate stands apart and reads a template name from the office configuration.
QfxViewFactory::QfxViewFactory(QfxViewCtor fnCreate, QfxViewInit fnInit, sal_uInt16 nOrdinal,
                               sal_uInt16 nDescrResId)
    : mfnCreate(fnCreate), mfnInit(fnInit), mnOrdinal(nOrdinal), mnDescrResId(nDescrResId)
{
}

// Null when there is no creation function. Otherwise the caller owns the shell; QfxViewFrame keeps
// it in a unique_ptr.
QfxViewShell* QfxViewFactory::CreateInstance(QfxViewFrame* pFrame, QfxViewShell* pOldShell) const
{
    return mfnCreate ? mfnCreate(pFrame, pOldShell) : nullptr;
}

void QfxViewFactory::InitFactory() const
{
    if (mfnInit)
        mfnInit();
}

// Class id and flags keep their member defaults.
QfxObjectFactory::QfxObjectFactory(const rtl::OUString& rShortName) : maShortName(rShortName) {}

QfxObjectFactory::QfxObjectFactory(const QvGlobalName& rClassId, sal_uInt32 nFlags,
                                   const rtl::OUString& rShortName)
    : maShortName(rShortName), maClassId(rClassId), mnFlags(nFlags)
{
}

// The order of registration matters, since entry 0 is the view that InsertDocument opens.
// Registering the same object again changes nothing, but two objects with equal ordinals are both
// kept.
void QfxObjectFactory::RegisterViewFactory(QfxViewFactory& rFactory)
{
    if (std::find(maViewFactories.begin(), maViewFactories.end(), &rFactory) ==
        maViewFactories.end())
        maViewFactories.push_back(&rFactory);
}

// The index is checked by the assert only, so a caller must compare it with the count first, as
// CreateOwnedViewShell does for entry 0.
QfxViewFactory& QfxObjectFactory::GetViewFactory(sal_uInt16 i) const
{
    assert(i < maViewFactories.size());
    return *maViewFactories[i];
}

// The first match in order of registration wins. With ordinals 1, 4 and 4, asking for 4 gives the
// second entry and asking for 2 gives null.
QfxViewFactory* QfxObjectFactory::GetViewFactoryByOrdinal(sal_uInt16 nOrdinal) const
{
    for (QfxViewFactory* p : maViewFactories)
        if (p->GetOrdinal() == nOrdinal)
            return p;
    return nullptr;
}

// An empty string stands for every way of having no template: no component context, no provider,
// an unknown service, no value or an exception.
rtl::OUString QfxObjectFactory::GetStandardTemplate(const rtl::OUString& rServiceName)
{
    namespace orv = com::tav::quor::orv;
    namespace beans = com::tav::quor::beans;
    namespace container = com::tav::quor::container;
    namespace lang = com::tav::quor::lang;
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is() || !xContext->getServiceManager().is())
            return rtl::OUString();
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.ConfigurationProvider", xContext),
            orv::QUERY);
        if (!xProvider.is())
            return rtl::OUString();
        // The access object is opened at the node of all factories; the service name then selects
        // the child below it.
        beans::PropertyValue aPath;
        aPath.Name = u"nodepath";
        aPath.Value = orv::Any(rtl::OUString(u"/org.lumivex.Setup/Office/Factories"));
        const orv::Reference<container::XNameAccess> xFactories(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess", {orv::Any(aPath)}),
            orv::QUERY);
        // Asked first because getByName throws for a name that does not exist.
        if (!xFactories.is() || !xFactories->hasByName(rServiceName))
            return rtl::OUString();
        const orv::Reference<container::XNameAccess> xFactory(xFactories->getByName(rServiceName),
                                                              orv::QUERY);
        rtl::OUString aTemplate;
        // A value that is not a string leaves aTemplate empty.
        if (xFactory.is() && xFactory->hasByName(u"ooSetupFactoryTemplateFile"))
            xFactory->getByName(u"ooSetupFactoryTemplateFile") >>= aTemplate;
        return aTemplate;
    }
    catch (const orv::Exception&)
    {
        // no setup configuration: no standard template
        return rtl::OUString();
    }
}
