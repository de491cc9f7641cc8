// The frame loader of the database front end: ".component:DB/..." URLs to controllers, made
// by implementation name through the service factory and put into the frame.
#include <browser/dbloader.hxx>

#include <cppo/exception.hxx>
#include <misc/moduledbu.hxx>

#include <basetools/urlobj.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/frame/XModule.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{

// Searched in this order; the comparison is exact.
constexpr std::pair<const char16_t*, const char16_t*> CONTROLLERS[] = {
    {u".component:DB/FormGridView", u"org.lumivex.comp.vov.OFormGridView"},
    {u".component:DB/DataSourceBrowser", u"org.lumivex.comp.vov.ODatasourceBrowser"},
    {u".component:DB/QueryDesign", u"org.lumivex.comp.vov.OQueryDesign"},
    {u".component:DB/TableDesign", u"org.lumivex.comp.vov.OTableDesign"},
    {u".component:DB/RelationDesign", u"org.lumivex.comp.vov.ORelationDesign"},
    {u".component:DB/ViewDesign", u"org.lumivex.comp.vov.OViewDesign"},
    {u".component:DB/Application", u"org.lumivex.comp.vov.OApplicationController"}};

constexpr char16_t DATA_SOURCE_BROWSER_URL[] = u".component:DB/DataSourceBrowser";
// Not in the table above, so createController returns nothing for it, and load makes this
// controller through createReportController.
constexpr char16_t REPORT_DESIGN_URL[] = u".component:DB/ReportDesign";

} // namespace

DBContentLoader::DBContentLoader(const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
    : m_xServiceFactory(xServiceFactory)
{
}

// The factory first, then the last request's frame and listener, then its arguments and URL.
DBContentLoader::~DBContentLoader()
{
    m_xServiceFactory.clear();
    m_xFrame.clear();
    m_xListener.clear();
    m_aArgs = {};
    m_aURL = OUString();
}

OUString DBContentLoader::getImplementationName_Static()
{
    return OUString(u"org.lumivex.comp.vov.DBContentLoader");
}

orv::Sequence<OUString> DBContentLoader::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.frame.FrameLoader"),
            OUString(u"com.tav.quor.qdb.ContentLoader")};
}

orv::Reference<orv::XInterface>
DBContentLoader::Create(const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
{
    // The cast picks one base class, since the object could be turned into an XInterface along
    // several of them.
    return static_cast<cppo::OWeakObject*>(new DBContentLoader(xServiceFactory));
}

bool DBContentLoader::supportsService(const OUString& rServiceName)
{
    return cppo::supportsService(this, rServiceName);
}

bool DBContentLoader::writeLoaderInfo(const orv::Reference<registry::XRegistryKey>& xKey)
{
    if (!xKey.is())
        return false;
    const OUString aImplementation = u"/" + getImplementationName_Static();
    xKey->createKey(aImplementation + u"/ORV/Loader");
    orv::Reference<registry::XRegistryKey> xLoader = xKey->createKey(aImplementation + u"/Loader");
    // The pattern is wider than the table of controllers. A URL that matches it but has no
    // controller still arrives in load, which reports it as cancelled.
    xLoader->createKey(u"Pattern")->setAsciiValue(u".component:DB*");
    return true;
}

orv::Reference<frame::XController2> DBContentLoader::createController(const OUString& rURL)
{
    // The whole URL has to match: ".component:DB/QueryDesign" gives the query designer, while the
    // same URL with anything appended gives an empty reference. The result is also empty when the
    // created object is not an XController2.
    for (const auto& [pURL, pImplementation] : CONTROLLERS)
        if (rURL == pURL)
            return orv::Reference<frame::XController2>(
                m_xServiceFactory->createInstance(pImplementation), orv::QUERY);
    return {};
}

orv::Reference<frame::XController2> DBContentLoader::createReportController(bool& rCancelled)
{
    // Reads the stored arguments, so load must have set m_aArgs for the current request before
    // calling this.
    const comphelper::NamedValueCollection aArgs(m_aArgs);
    // A preview is the one case reported through rCancelled. A missing model or a failed creation
    // returns an empty controller with the flag false, and the general check in load then cancels.
    rCancelled = aArgs.getOrDefault(u"Preview", false);
    if (rCancelled)
        return {};
    orv::Reference<frame::XModel> xModel(aArgs.get(u"Model"), orv::QUERY);
    if (!xModel.is())
        return {};
    orv::Reference<frame::XController2> xController(
        m_xServiceFactory->createInstance(u"com.tav.quor.qdb.ReportDesign"), orv::QUERY);
    if (!xController.is())
        return {};
    // Both sides have to know each other: the controller gets its model, then the model gets the
    // controller in its list and as its current one. discardController undoes the listing when
    // initialisation fails.
    xController->attachModel(xModel);
    xModel->connectController(xController.get());
    xModel->setCurrentController(xController.get());
    return xController;
}

namespace
{
// Takes a controller that never worked off its model and disposes it.
void discardController(const orv::Reference<frame::XController2>& xController)
{
    try
    {
        // The model is asked for before the disposal, while the controller can still name it.
        // Otherwise the model would keep a disposed controller in its list.
        if (orv::Reference<frame::XModel> xModel = xController->getModel(); xModel.is())
            xModel->disconnectController(xController.get());
        if (const orv::Reference<lang::XComponent> xComponent(xController, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // Disposing what never worked may fail too; the load is cancelled either way.
        cppo::logDroppedException();
    }
}
} // namespace

void DBContentLoader::load(const orv::Reference<frame::XFrame>& xFrame, const OUString& rURL,
                           const orv::Sequence<beans::PropertyValue>& rArgs,
                           const orv::Reference<frame::XLoadEventListener>& xListener)
{
    // The request is stored before anything else because createReportController reads its
    // arguments from the members.
    m_xFrame = xFrame;
    m_xListener = xListener;
    m_aURL = rURL;
    m_aArgs = rArgs;
    // Serves as the source in the listener calls and keeps the loader alive until load returns,
    // even if a listener drops its own reference.
    const orv::Reference<frame::XFrameLoader> xThis(this);

    // The URL object leaves the private ".component:" URLs as they are given.
    const INetURLObject aParsed(rURL);
    // A URL the parser rejects is used as given, so it can still match the table, which compares
    // exact text.
    const OUString aComponentURL =
        aParsed.HasError() ? rURL : aParsed.GetMainURL(INetURLObject::DECODE_TO_IURI);
    orv::Reference<frame::XController2> xController = createController(aComponentURL);

    const comphelper::NamedValueCollection aArgs(rArgs);
    if (aComponentURL == DATA_SOURCE_BROWSER_URL)
    {
        // Both arguments default to true, and either one set to false turns the browser into a
        // plain table data view. With "ShowTreeViewButton" false, "EnableBrowser" is not looked
        // at.
        bool bEnableBrowser = aArgs.getOrDefault(u"ShowTreeViewButton", true);
        if (bEnableBrowser)
            bEnableBrowser = aArgs.getOrDefault(u"EnableBrowser", true);
        if (!bEnableBrowser)
        {
            try
            {
                // QUERY_THROW also covers a controller that could not be made: the exception ends
                // in the handler below, and the null check further down cancels the load.
                orv::Reference<frame::XModule>(xController, orv::QUERY_THROW)
                    ->setIdentifier(u"com.tav.quor.qdb.TableDataView");
            }
            catch (const orv::Exception&)
            {
                // The controller keeps its own identifier.
                cppo::logDroppedException();
            }
        }
    }
    if (aComponentURL == REPORT_DESIGN_URL)
    {
        bool bCancelled = false;
        xController = createReportController(bCancelled);
        // A preview ends here with its own cancel message; without this return the null check
        // below would send a second one.
        if (bCancelled)
        {
            if (xListener.is())
                xListener->loadCancelled(xThis);
            return;
        }
    }

    // Collects the remaining failures in one place: an unknown URL, a service that could not be
    // created, and a report design without a model.
    if (!xController.is())
    {
        if (xListener.is())
            xListener->loadCancelled(xThis);
        return;
    }
    {
        // The lock covers initialisation and the clean-up after a failure. It is released at the
        // end of this block, before the frame is given its window.
        SolarMutexGuard aGuard;
        try
        {
            orv::Reference<lang::XInitialization> xInit(xController, orv::QUERY);
            // One place more than the caller's arguments, because the frame goes first: two
            // arguments give three entries, "Frame" at 0 and the caller's at 1 and 2.
            orv::Sequence<orv::Any> aInitArgs(rArgs.getLength() + 1);
            aInitArgs[0] <<= beans::PropertyValue(u"Frame", 0, orv::Any(xFrame),
                                                  beans::PropertyState_DIRECT_VALUE);
            for (sal_Int32 i = 0; i < rArgs.getLength(); ++i)
                aInitArgs[i + 1] <<= rArgs[i];
            // A controller without XInitialization is not an error; it goes into the frame without
            // having seen the arguments.
            if (xInit.is())
                xInit->initialize(aInitArgs);
        }
        catch (const orv::Exception&)
        {
            // A controller that failed to initialise (a designer that refused the database,
            // after saying why) has no view to show: the load is cancelled, so no empty window
            // stays behind, and the controller goes.
            cppo::logDroppedException();
            // Discarded before the listener hears of the failure, so the listener does not meet a
            // model that still lists the failed controller.
            discardController(xController);
            if (xListener.is())
                xListener->loadCancelled(xThis);
            return;
        }
    }
    if (xFrame.is())
    {
        // The frame gets the controller and its window first, and the controller is then told its
        // frame. Without a frame both steps are skipped and the load still counts as finished.
        if (orv::Reference<frame::XComponentFrame> xComponentFrame{xFrame, orv::QUERY};
            xComponentFrame.is())
            xComponentFrame->setComponent(xController->getComponentWindow(), xController.get());
        xController->attachFrame(xFrame);
    }
    // The one place that reports success. The failing branches above return after loadCancelled,
    // so a listener hears one outcome for a load that returns normally.
    if (xListener.is())
        xListener->loadFinished(xThis);
}

} // namespace dared
