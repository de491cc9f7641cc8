// The controller's life in a frame: initialisation, view, frame, menus, title, errors,
// connections, closing and disposal.
#include <misc/moduledbu.hxx>
#include <controller/genericcontroller.hxx>

#include <controller/dataview.hxx>
#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dsconnector.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <dataaccess/datasource.hxx>
#include <framework/titlehelper.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// Takes a controller from its initialisation with a frame to its disposal. The arguments lead to a
// view made by the derived controller and finished in Construct, which also fills the feature
// table and makes the database context; attaching a frame then brings frame events, menus and the
// title. The methods meet in the current frame, the view and the title helper, each of which may
// still be empty when a method runs. Methods that take both locks take the solar mutex before
// m_aMutex. Disposal runs once, tells the listeners first and lets go of the frame near its end.
const char16_t DATABASE_CONTEXT_SERVICE[] = u"com.tav.quor.qdb.DatabaseContext";

// A free function, because the constructor below needs its result before any member exists. An
// empty factory and a failing service both give an empty reference, which the users of the
// transformer test for.
orv::Reference<util::XURLTransformer>
lifeURLTransformer(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    if (!xORB.is())
        return {};
    try
    {
        return orv::Reference<util::XURLTransformer>(
            xORB->createInstance(u"com.tav.quor.util.URLTransformer"), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Without a transformer URLs stay as they are given.
        return {};
    }
}

} // namespace

OGenericOrvController::OGenericOrvController(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OGenericOrvController(lifeURLTransformer(xORB))
{
    // The constructor delegated to takes only the transformer, so the factory is stored here,
    // after it has run.
    m_xORB = xORB;
}

// Defaulted here and not in the header, which only declares the database context and the title
// helper: the smart pointers need the complete types to destroy them.
OGenericOrvController::~OGenericOrvController() = default;

// Needs a "Frame" argument whose container window is known to the toolkit, and a derived Construct
// that sets a view. If any of this is lacking, the view is destroyed and the caller gets a plain
// orv::Exception with the message and context of the first failure.
void OGenericOrvController::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);

    orv::Reference<frame::XFrame> xFrame;
    for (const orv::Any& rArgument : rArguments)
    {
        beans::PropertyValue aValue;
        // Arguments that are no PropertyValue are passed over here; the whole sequence still goes
        // into the init parameters below.
        if (!(rArgument >>= aValue))
            continue;
        if (aValue.Name == u"Frame")
            xFrame.set(aValue.Value, orv::QUERY);
        else if (aValue.Name == u"Preview")
        {
            aValue.Value >>= m_bPreview;
            m_bReadOnly = true;
        }
    }

    try
    {
        // Several bases derive from XInterface, so the cast names one of them to make the
        // conversion unambiguous.
        const orv::Reference<orv::XInterface> xThis(static_cast<frame::XDispatch*>(this));
        if (!xFrame.is())
            throw lang::IllegalArgumentException(u"need a frame", xThis, 1);
        orv::Reference<frame::XWindowFrame> xWindowFrame(xFrame, orv::QUERY);
        Window* pParent = xWindowFrame.is()
                              ? ZAVOrvHelper::GetWindow(xWindowFrame->getContainerWindow())
                              : nullptr;
        // Catches both a frame that is no XWindowFrame and a container window without a toolkit
        // window behind it.
        if (!pParent)
            throw lang::IllegalArgumentException(u"Parent window is null", xThis, 1);

        // Stored before Construct, so that a derived Construct and impl_initialize can already
        // read them through getInitParams.
        m_aInitParameters = comphelper::NamedValueCollection(rArguments);
        Construct(pParent);
        // The base Construct makes no view itself; a derived one that forgets setView ends here.
        if (!m_pView)
            throw orv::RuntimeException(u"unable to create a view", xThis);
        if (m_bReadOnly || m_bPreview)
            m_pView->EnableInput(false);
        impl_initialize();
    }
    catch (const orv::Exception& e)
    {
        // The caller learns what went wrong, but not as the derived kind it was.
        destroyView();
        throw orv::Exception(e.Message, e.Context);
    }
}

// Clears the pointer along with the view, since later calls test m_pView or pass it on as a dialog
// parent. Serves a failed initialisation; dispose leaves the view to the derived controller.
void OGenericOrvController::destroyView()
{
    delete m_pView;
    m_pView = nullptr;
}

// Climbs from the controller's frame through the creators to a top frame, keeping the window of
// the last frame reached. With A inside the top frame B, the window is first A's, then B's, and
// the walk ends because B is top. A creator that is no window frame ends it too, and the last
// window stays.
orv::Reference<com::tav::quor::awt::XWindow>
OGenericOrvController::getTopMostContainerWindow() const
{
    orv::Reference<frame::XWindowFrame> xFrame(m_aCurrentFrame.GetControllerFrameRef(), orv::QUERY);
    if (!xFrame.is())
        return {};
    orv::Reference<com::tav::quor::awt::XWindow> xWindow = xFrame->getContainerWindow();
    // A frame seen again ends the walk: a tree of frames has no cycles.
    std::set<const orv::XInterface*> aSeen;
    while (xFrame.is() && !xFrame->isTop() && aSeen.insert(xFrame.get()).second)
    {
        xFrame.set(xFrame->getCreator(), orv::QUERY);
        if (xFrame.is())
            xWindow = xFrame->getContainerWindow();
    }
    return xWindow;
}

// To be called by a derived Construct after it has set its view; the parent is not used here.
// Returns true even when no database context could be made, so users of getDatabaseContext have to
// expect null.
bool OGenericOrvController::Construct(Window*)
{
    if (m_pView)
    {
        m_pView->Construct();
        m_pView->Show();
    }
    // Emptied first, so that a repeated Construct keeps no entries from the run before.
    m_aSupportedFeatures.clear();
    fillSupportedFeatures();

    if (!m_pDatabaseContext)
    {
        try
        {
            // The data sources are known to the data access core, which works with the
            // component context behind the service factory.
            orv::Reference<orv::XComponentContext> xContext = componentContextOf(m_xORB);
            if (xContext.is())
                m_pDatabaseContext = std::make_unique<dataaccess::ODatabaseContext>(xContext);
        }
        catch (const orv::Exception&)
        {
            // Told below as a missing service.
            cppo::logDroppedException();
        }
        // Reached after an exception as well as after an empty component context. Without a
        // service factory nothing is reported, as no service could be expected.
        if (!m_pDatabaseContext && m_xORB.is())
            ShowServiceNotAvailableError(m_pView, OUString(DATABASE_CONTEXT_SERVICE), true);
    }
    return true;
}

orv::Reference<frame::XFrame> OGenericOrvController::getFrame()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aCurrentFrame.GetControllerFrameRef();
}

// Also takes an empty frame: listening skips it, and loadMenu finds no layout manager.
void OGenericOrvController::attachFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    SolarMutexGuard aSolarGuard;
    // Must come before the holder switches frames, because getFrame would then give the new frame
    // and the old one would keep its listener.
    stopFrameListening(getFrame());
    // The holder tells the document of the activation: no lock of ours is held meanwhile.
    const orv::Reference<frame::XFrame> xAttached = m_aCurrentFrame.attachFrame(xFrame);
    startFrameListening(xAttached);
    loadMenu(xAttached);
    if (m_pView)
        m_pView->attachFrame(xAttached);
}

void OGenericOrvController::startFrameListening(const orv::Reference<frame::XFrame>& xFrame)
{
    if (xFrame.is())
        xFrame->addFrameActionListener(this);
}

void OGenericOrvController::stopFrameListening(const orv::Reference<frame::XFrame>& xFrame)
{
    if (xFrame.is())
        xFrame->removeFrameActionListener(this);
}

void OGenericOrvController::frameAction(const frame::FrameActionEvent& rEvent)
{
    // Events of a frame that is no longer the attached one must not change the activation state
    // kept for the current one.
    if (rEvent.Frame != getFrame())
        return;
    m_aCurrentFrame.frameAction(static_cast<sal_Int32>(rEvent.Action));
}

void OGenericOrvController::disposing(const lang::EventObject& rSource)
{
    orv::Reference<frame::XFrame> xFrame = getFrame();
    // Compared as XInterface, the interface that decides object identity. Other sources, such as a
    // connection listened to, are left to derived controllers.
    if (xFrame.is() && rSource.Source == orv::Reference<orv::XInterface>(xFrame, orv::QUERY))
        stopFrameListening(xFrame);
}

// Gives an empty reference when the frame is empty, has no properties, throws, or holds something
// else under that name; callers have to test it.
orv::Reference<frame::XLayoutManager>
OGenericOrvController::getLayoutManager(const orv::Reference<frame::XFrame>& xFrame) const
{
    try
    {
        orv::Reference<beans::XPropertySet> xProps(xFrame, orv::QUERY);
        if (xProps.is())
            return orv::Reference<frame::XLayoutManager>(xProps->getPropertyValue(u"LayoutManager"),
                                                         orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // A frame without a layout manager shows no menus.
        cppo::logDroppedException();
    }
    return {};
}

void OGenericOrvController::loadMenu(const orv::Reference<frame::XFrame>& xFrame)
{
    orv::Reference<frame::XLayoutManager> xLayoutManager = getLayoutManager(xFrame);
    if (xLayoutManager.is())
    {
        // The frame is laid out once, when the lock ends.
        xLayoutManager->lock();
        xLayoutManager->requestElement(u"private:resource/menubar/menubar");
        xLayoutManager->requestElement(u"private:resource/toolbar/toolbar");
        xLayoutManager->unlock();
    }
    // Called even when there is no layout manager, so an override must expect an empty reference.
    onLoadedMenu(xLayoutManager);
}

// Makes the helper at the first call and returns the same one afterwards. The model is asked for
// its untitled numbers only at that moment, so getPrivateModel should already know the model when
// a title is first needed.
orv::Reference<frame::XTitle> OGenericOrvController::impl_getTitleHelper_throw()
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_xTitleHelper.is())
    {
        m_xTitleHelper = new framework::TitleHelper(m_xORB);
        m_xTitleHelper->setOwner(static_cast<frame::XController*>(this));
        m_xTitleHelper->connectWithUntitledNumbers(
            orv::Reference<frame::XUntitledNumbers>(getPrivateModel(), orv::QUERY));
    }
    return m_xTitleHelper.get();
}

OUString OGenericOrvController::getTitle()
{
    // Fetched before m_aMutex is locked, because making the helper takes the solar mutex, which
    // comes first in the lock order.
    orv::Reference<frame::XTitle> xHelper = impl_getTitleHelper_throw();
    osl::MutexGuard aGuard(m_aMutex);
    if (m_bExternalTitle)
        return xHelper->getTitle();
    // Without a model the helper knows no document to name, only "Untitled".
    if (!getPrivateModel().is())
        return getPrivateTitle();
    // The private title is a prefix: "Query: " and a helper title of "Orders" give "Query:
    // Orders". A title set from outside has been returned above without it.
    return getPrivateTitle() + xHelper->getTitle();
}

void OGenericOrvController::tellTitleIfChanged()
{
    // Adding a title listener makes the helper, so without one there is nobody to tell.
    if (!m_xTitleHelper.is())
        return;
    const OUString aTitle = getTitle();
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (aTitle == m_sToldTitle)
            return;
        // Remembered before the listeners are told, and told outside the lock: a listener that
        // leads back here finds the title unchanged and is not told again. Going from "Untitled 1"
        // to "Orders" is told once, however often this is called afterwards.
        m_sToldTitle = aTitle;
    }
    m_xTitleHelper->tellTitleChanged(aTitle);
}

void OGenericOrvController::setTitle(const OUString& rTitle)
{
    orv::Reference<frame::XTitle> xHelper = impl_getTitleHelper_throw();
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    // From now on getTitle gives the helper's title alone, without the private prefix.
    m_bExternalTitle = true;
    xHelper->setTitle(rTitle);
}

void OGenericOrvController::addTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    // Called for its effect: m_xTitleHelper is set once it returns.
    impl_getTitleHelper_throw();
    m_xTitleHelper->addTitleChangeListener(xListener);
}

void OGenericOrvController::removeTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    impl_getTitleHelper_throw();
    m_xTitleHelper->removeTitleChangeListener(xListener);
}

// dispose calls this, so a derived controller has to keep its model until the base dispose has
// run, or the number stays taken. Exceptions end here and let the disposal go on.
void OGenericOrvController::releaseNumberForComponent()
{
    try
    {
        orv::Reference<frame::XUntitledNumbers> xNumbers(getPrivateModel(), orv::QUERY);
        if (xNumbers.is())
            xNumbers->releaseNumberForComponent(static_cast<frame::XController*>(this));
    }
    catch (const orv::Exception&)
    {
        // A number that cannot be given back is the model's loss, not the controller's.
        cppo::logDroppedException();
    }
}

orv::Reference<frame::XController> OGenericOrvController::getXController()
{
    return this;
}

void OGenericOrvController::openHelpAgent(const util::URL& rURL)
{
    try
    {
        // A copy, because parsing fills in the parts of the URL; without a transformer only what
        // the caller set is passed on.
        util::URL aURL = rURL;
        if (m_xUrlTransformer.is())
            m_xUrlTransformer->parseStrict(aURL);
        const orv::Reference<frame::XDispatchProvider> xProvider(getFrame(), orv::QUERY);
        // Parent and self: the frame, or the one it belongs to, that serves the help agent.
        const orv::Reference<frame::XDispatch> xAgent =
            xProvider.is() ? xProvider->queryDispatch(aURL, u"_helpagent", 3) : nullptr;
        if (xAgent.is())
            xAgent->dispatch(aURL, {});
    }
    catch (const orv::Exception&)
    {
        // The help agent is an offer beside the window: the window works on without it.
        cppo::logDroppedException();
    }
}

void OGenericOrvController::openHelpAgent(const OUString& rHelpURL)
{
    OUString aText = rHelpURL;
    // A URL that already names its language is left as it is, so nothing is appended twice.
    if (aText.indexOf(u"Language=") < 0)
        AppendHelpLanguageAndSystem(aText, false);
    // Only Complete is set; the overload called below has the other parts parsed from it.
    util::URL aURL;
    aURL.Complete = aText;
    openHelpAgent(aURL);
}

void OGenericOrvController::showError(const dbtools::SQLExceptionInfo& rInfo)
{
    ShowSQLError(rInfo, m_pView);
}

orv::Reference<qdbc::XConnection>
OGenericOrvController::connect(const orv::Reference<qdbc::XDataSource>& xDataSource,
                               dbtools::SQLExceptionInfo* pErrorInfo)
{
    // Shows the wait cursor over the view until the method returns, by whichever way.
    const WaitObject aWait(m_pView);
    ODataSourceConnectHelper aConnector(m_xORB, m_pView, OUString(), m_pDatabaseContext.get());
    orv::Reference<qdbc::XConnection> xConnection = aConnector.connect(xDataSource, pErrorInfo);
    // An empty connection is ignored there, so a failed attempt needs no test here. For a real one
    // the caller owes a stopConnectionListening, which the base dispose does not call.
    startConnectionListening(xConnection);
    return xConnection;
}

orv::Reference<qdbc::XConnection>
OGenericOrvController::connect(const OUString& rDataSourceName, const OUString& rContextInformation,
                               dbtools::SQLExceptionInfo* pErrorInfo)
{
    const WaitObject aWait(m_pView);
    ODataSourceConnectHelper aConnector(m_xORB, m_pView, rContextInformation,
                                        m_pDatabaseContext.get());
    orv::Reference<qdbc::XConnection> xConnection = aConnector.connect(rDataSourceName, pErrorInfo);
    startConnectionListening(xConnection);
    return xConnection;
}

void OGenericOrvController::startConnectionListening(
    const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
    // Registered through the frame listener base, which is an XEventListener, so the end of a
    // connection arrives in the same disposing method as that of the frame.
    if (xComponent.is())
        xComponent->addEventListener(static_cast<frame::XFrameActionListener*>(this));
}

void OGenericOrvController::stopConnectionListening(
    const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
    if (xComponent.is())
        xComponent->removeEventListener(static_cast<frame::XFrameActionListener*>(this));
}

// Posted, so that the caller, perhaps a handler of the view about to close, can return before the
// frame goes.
void OGenericOrvController::closeTask()
{
    m_aAsyncCloseTask.PostCall(nullptr);
}

IMPL_LINK_NOARG(OGenericOrvController, OnAsyncCloseTask)
{
    // Disposal revokes the posted call; this covers one delivered all the same.
    if (m_bDisposed)
        return 0;
    try
    {
        // The controller is asked first, as the window manager's close asks it: what is not
        // saved yet is offered for saving, and a cancel keeps the window.
        if (!suspend(true))
            return 0;
        orv::Reference<util::XCloseable> xCloseable(getFrame(), orv::QUERY);
        // With false the ownership stays here: one who vetoes the closing does not take over the
        // duty to close later. The veto comes as an exception and is caught below.
        if (xCloseable.is())
            xCloseable->close(false);
    }
    catch (const orv::Exception&)
    {
        // A frame that refuses to close stays open.
        cppo::logDroppedException();
    }
    return 0;
}

void OGenericOrvController::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Empty listeners are kept out, so dispose can call each entry without a test.
    if (xListener.is() && !m_bDisposed)
        m_aDisposeListeners.push_back(xListener);
}

void OGenericOrvController::removeEventListener(
    const orv::Reference<lang::XEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Removes every equal entry: a listener added twice is gone after one call.
    std::erase(m_aDisposeListeners, xListener);
}

void OGenericOrvController::dispose()
{
    SolarMutexGuard aSolarGuard;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_bDisposed)
            return;
        // Set before anyone is told, so a listener that calls dispose again returns at once
        // instead of starting a second round.
        m_bDisposed = true;
    }
    lang::EventObject aEvent(static_cast<frame::XDispatch*>(this));
    std::vector<orv::Reference<lang::XEventListener>> aDisposeListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Swapped out under the lock and told outside it: a listener may remove itself meanwhile
        // without changing the list being walked.
        aDisposeListeners.swap(m_aDisposeListeners);
    }
    for (const orv::Reference<lang::XEventListener>& xListener : aDisposeListeners)
        xListener->disposing(aEvent);
    std::vector<StatusTarget> aTargets;
    // Swapped for the same reason, as removeStatusListener may be called from within disposing.
    aTargets.swap(m_arrStatusListener);
    for (const StatusTarget& rTarget : aTargets)
        if (rTarget.xListener.is())
            rTarget.xListener->disposing(aEvent);
    releaseUserInputHandlers();

    m_pDatabaseContext.reset();
    {
        // Ids may be queued from other threads, so the pending call and the queue are cleared
        // together under the lock of the queue.
        osl::MutexGuard aGuard(m_aFeatureMutex);
        m_aAsyncInvalidateAll.RevokePendingCall();
        m_aFeaturesToInvalidate.clear();
    }
    m_aAsyncCloseTask.RevokePendingCall();
    releaseNumberForComponent();
    // Kept in a local, because after the holder is emptied getFrame gives nothing and the listener
    // could no longer be removed from the frame.
    const orv::Reference<frame::XFrame> xFrame = getFrame();
    m_aCurrentFrame.attachFrame(nullptr);
    stopFrameListening(xFrame);
    m_xSlaveDispatcher.clear();
    m_xORB.clear();
    // They hold the frame, which holds the controller.
    m_aInitParameters = comphelper::NamedValueCollection();
}

} // namespace dared
