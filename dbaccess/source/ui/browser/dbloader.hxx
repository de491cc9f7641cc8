// The database front end as the frame framework reaches it: the frame loader of every
// ".component:DB" URL, the component of the data source browser it can load, and the module's
// component entry points that offer both.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;

/** Maps the URL to a controller of the front end, made by its implementation name, puts it
    into the frame and tells the listener how the load ended. */
class DBContentLoader : public cppo::WeakImplHelper<com::tav::quor::frame::XFrameLoader,
                                                    com::tav::quor::lang::XServiceInfo>
{
public:
    explicit DBContentLoader(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);
    ~DBContentLoader() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);
    /** Writes the loader's keys: "/<implementation>/ORV/Loader" and the pattern
        ".component:DB*" under "/<implementation>/Loader/Pattern". */
    static bool writeLoaderInfo(const orv::Reference<com::tav::quor::registry::XRegistryKey>& xKey);

    // XFrameLoader
    void load(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame,
              const rtl::OUString& rURL,
              const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs,
              const orv::Reference<com::tav::quor::frame::XLoadEventListener>& xListener) override;
    void cancel() override {}

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

private:
    /** The controller of a URL of the table, by its implementation; none for another URL. */
    orv::Reference<com::tav::quor::frame::XController2> createController(const rtl::OUString& rURL);
    /** The report designer's controller attached to the report model of the arguments; none
        in preview or without a model. */
    orv::Reference<com::tav::quor::frame::XController2> createReportController(bool& rCancelled);

    rtl::OUString m_aURL;
    orv::Sequence<com::tav::quor::beans::PropertyValue> m_aArgs;
    orv::Reference<com::tav::quor::frame::XLoadEventListener> m_xListener;
    orv::Reference<com::tav::quor::frame::XFrame> m_xFrame;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xServiceFactory;
};

/** The data source browser as a component: "org.lumivex.comp.vov.ODatasourceBrowser". */
orv::Reference<orv::XInterface>
createDataSourceBrowser(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
rtl::OUString dataSourceBrowserImplementationName();
orv::Sequence<rtl::OUString> dataSourceBrowserServiceNames();

/** Registers the module's implementations once, at the first use of its entry points; they
    are revoked when the module's static data goes. */
void registerModuleComponents();

} // namespace dared
