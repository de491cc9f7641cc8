// The data source browser as the component the frame loader makes: a controller whose window
// the frame shows, with a module identifier and its service information.
#include <browser/dbloader.hxx>
#include <controller/dataview.hxx>
#include <browser/unodatbr.hxx>
#include <misc/dbuitools.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XModule.hxx>
#include <com/tav/quor/ui/XContextMenuInterception.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace
{

// Most overrides below hand the call on to QbaTableQueryBrowser, because the added interfaces
// declare the same methods once more and need an answer in this class. The explicit class name in
// those calls matters: without it the virtual call would land in the same override again and
// recurse without end.
class ODatasourceBrowser
    : public cppo::ImplInheritanceHelper<
          QbaTableQueryBrowser, frame::XController2, frame::XModule, view::XSelectionSupplier,
          lang::XServiceInfo, ui::XContextMenuInterception, document::XScriptInvocationContext>
{
public:
    using ImplInheritanceHelper::ImplInheritanceHelper;

    // XScriptInvocationContext, offered only while the browser works in a document that
    // offers a script container.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        // The answer depends on the document at the moment of the call, so the same object may
        // refuse the interface now and offer it later. getTypes applies the same condition and has
        // to stay in step, or callers would be told of a type they cannot query.
        if (rType == orv::typeOf<document::XScriptInvocationContext>() &&
            !documentScriptContainer().is())
            return orv::Any();
        return ImplInheritanceHelper::queryInterface(rType);
    }
    orv::Sequence<orv::Type> getTypes() override
    {
        const orv::Sequence<orv::Type> aTypes = ImplInheritanceHelper::getTypes();
        // The inherited list names all interfaces of the class, so the script context is taken out
        // again while there is no container.
        return documentScriptContainer().is()
                   ? aTypes
                   : TypesWithout(aTypes, orv::typeOf<document::XScriptInvocationContext>());
    }
    orv::Reference<document::XEmbeddedScripts> getScriptContainer() override
    {
        // The container belongs to the document the browser works in, so it is read under the
        // application's mutex. The result is empty when the document offers none, which a caller
        // that obtained the interface earlier has to expect.
        SolarMutexGuard aGuard;
        return documentScriptContainer();
    }

    // XDispatchProvider: the frame asks the browser for the commands it serves.
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL& rURL,
                                                   const OUString& rTarget,
                                                   sal_Int32 nSearchFlags) override
    {
        return QbaTableQueryBrowser::queryDispatch(rURL, rTarget, nSearchFlags);
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests) override
    {
        return QbaTableQueryBrowser::queryDispatches(rRequests);
    }

    // XController, as the browser answers it.
    orv::Reference<frame::XModel> getModel() override { return QbaTableQueryBrowser::getModel(); }
    orv::Reference<frame::XFrame> getFrame() override { return QbaTableQueryBrowser::getFrame(); }
    orv::Any getViewData() override { return QbaTableQueryBrowser::getViewData(); }
    void restoreViewData(const orv::Any& rData) override
    {
        QbaTableQueryBrowser::restoreViewData(rData);
    }
    bool suspend(bool bSuspend) override { return QbaTableQueryBrowser::suspend(bSuspend); }
    // XController2
    orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override
    {
        // The window the frame shows is the controller's own view, wrapped in its component
        // interface; no second window is made for the frame.
        return ZAVOrvHelper::GetInterface(getView());
    }
    void attachFrame(const orv::Reference<frame::XFrame>& xFrame) override
    {
        QbaTableQueryBrowser::attachFrame(xFrame);
    }
    bool attachModel(const orv::Reference<frame::XModel>& xModel) override
    {
        return QbaTableQueryBrowser::attachModel(xModel);
    }

    // XSelectionSupplier
    bool select(const orv::Any& rSelection) override
    {
        return QbaTableQueryBrowser::select(rSelection);
    }
    orv::Any getSelection() override { return QbaTableQueryBrowser::getSelection(); }
    void addSelectionChangeListener(
        const orv::Reference<view::XSelectionChangeListener>& xListener) override
    {
        QbaTableQueryBrowser::addSelectionChangeListener(xListener);
    }
    void removeSelectionChangeListener(
        const orv::Reference<view::XSelectionChangeListener>& xListener) override
    {
        QbaTableQueryBrowser::removeSelectionChangeListener(xListener);
    }

    // XContextMenuInterception
    void registerContextMenuInterceptor(
        const orv::Reference<ui::XContextMenuInterceptor>& xInterceptor) override
    {
        QbaTableQueryBrowser::registerContextMenuInterceptor(xInterceptor);
    }
    void releaseContextMenuInterceptor(
        const orv::Reference<ui::XContextMenuInterceptor>& xInterceptor) override
    {
        QbaTableQueryBrowser::releaseContextMenuInterceptor(xInterceptor);
    }

    // XModule
    void setIdentifier(const OUString& rIdentifier) override { m_aIdentifier = rIdentifier; }
    OUString getIdentifier() override { return m_aIdentifier; }

    // XServiceInfo
    OUString getImplementationName() override { return dataSourceBrowserImplementationName(); }
    bool supportsService(const OUString& rServiceName) override
    {
        // The helper compares the name with getSupportedServiceNames, so the list in
        // dataSourceBrowserServiceNames is the single place to extend.
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return dataSourceBrowserServiceNames();
    }

private:
    // Starts with the same text as the service name and holds until setIdentifier replaces it;
    // whatever is set there is taken without a check, an empty string included.
    OUString m_aIdentifier = OUString(u"com.tav.quor.qdb.DataSourceBrowser");
};

} // namespace

// A free function, so that the name is available without an instance; the object's
// getImplementationName returns the same string, which keeps registration and object in agreement.
OUString dataSourceBrowserImplementationName()
{
    return OUString(u"org.lumivex.comp.vov.ODatasourceBrowser");
}

orv::Sequence<OUString> dataSourceBrowserServiceNames()
{
    return {OUString(u"com.tav.quor.qdb.DataSourceBrowser")};
}

orv::Reference<orv::XInterface>
createDataSourceBrowser(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The class inherits XInterface along several paths, so a direct conversion would be
    // ambiguous; the cast picks one of them. The returned reference is what keeps the new object
    // alive.
    return static_cast<frame::XController2*>(new ODatasourceBrowser(xORB));
}

} // namespace dared
