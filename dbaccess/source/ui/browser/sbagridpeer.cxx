// The browser's grid as a component: the control service and its peer, which route the grid
// commands (".orv:GridSlots/...") to the grid window on the main thread and report their status.
#include <browser/sbagrid.hxx>

#include <browser/sbamultiplexer.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// The order must match the enumerators of GridSlotKind, because classifyDispatchURL casts the
// index found here straight to that enum. A new command needs its URL and its enumerator at the
// same position, with Unknown kept after them all.
constexpr const char16_t* GRID_SLOT_URLS[] = {
    u".orv:GridSlots/BrowserAttribs", u".orv:GridSlots/RowHeight", u".orv:GridSlots/ColumnAttribs",
    u".orv:GridSlots/ColumnWidth"};

} // namespace

// ---- the peer ------------------------------------------------------------------------------

QbaXGridPeer::GridSlotKind QbaXGridPeer::classifyDispatchURL(const util::URL& rURL)
{
    // The whole URL has to match exactly, so one with anything appended counts as Unknown. For
    // example ".orv:GridSlots/ColumnAttribs" is found at index 2, which is
    // GridSlotKind::ColumnAttribs.
    for (size_t i = 0; i < std::size(GRID_SLOT_URLS); ++i)
        if (rURL.Complete == GRID_SLOT_URLS[i])
            return GridSlotKind(i);
    return GridSlotKind::Unknown;
}

// The constructing thread is recorded as the main thread, and isMainThread compares every later
// caller with it. The status listeners share the component's maMutex, while the request queue has
// a mutex of its own.
QbaXGridPeer::QbaXGridPeer(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ImplInheritanceHelper(xORB), m_aStatusListeners(maMutex),
      m_aMainThread(std::this_thread::get_id())
{
}

QbaXGridPeer::~QbaXGridPeer() = default;

// NotifyStatusChanged and dispatch ask for the window as a QbaGridControl through GetAs and do
// nothing when they get none, so the window made here has to be of that type.
FmGridControl* QbaXGridPeer::imp_CreateControl(Window* pParent, WinBits nStyle)
{
    return new QbaGridControl(getORB(), pParent, this, nStyle);
}

const orv::Sequence<sal_Int8>& QbaXGridPeer::getOrvTunnelImplementationId()
{
    // One id for the whole process, made on the first call. It has to stay the same, since
    // getSomething recognizes this class by comparing against it.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 QbaXGridPeer::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // The own id is tried first; any other id goes on to the base class, so that its tunnel keeps
    // working for this peer too.
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return FmXGridPeer::getSomething(rId);
}

QbaXGridPeer* QbaXGridPeer::peerFromInterface(const orv::Reference<orv::XInterface>& xPeer)
{
    return cppo::getFromTunnel<QbaXGridPeer>(xPeer);
}

orv::Sequence<orv::Type> QbaXGridPeer::getTypes()
{
    return cppo::OTypeCollection(FmXGridPeer::getTypes(),
                                 orv::typeOf<orv::Reference<frame::XDispatch>>())
        .getTypes();
}

orv::Reference<frame::XDispatch> QbaXGridPeer::queryDispatch(const util::URL& rURL,
                                                             const OUString& rTargetFrameName,
                                                             sal_Int32 nSearchFlags)
{
    // The target frame and the search flags play no part for the grid commands: the peer itself is
    // their dispatcher.
    if (classifyDispatchURL(rURL) != GridSlotKind::Unknown)
        return this;
    return FmXGridPeer::queryDispatch(rURL, rTargetFrameName, nSearchFlags);
}

// Both callers hold the solar mutex, as the grid window is asked here. With a listener given only
// that one is told, which gives a new listener its first status without repeating it to the
// others; with an empty reference all listeners of the URL are told.
void QbaXGridPeer::NotifyStatusChanged(const util::URL& rURL,
                                       const orv::Reference<frame::XStatusListener>& xListener)
{
    auto* pGrid = GetAs<QbaGridControl>();
    if (!pGrid)
        return;
    frame::FeatureStateEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.FeatureURL = rURL;
    aEvent.IsEnabled = !pGrid->isDataSourceReadOnly();
    // Only the presence of the key counts, not the value stored: dispatch enters the command
    // before running it and erases it afterwards, so the state is true exactly in between.
    aEvent.State <<= m_aDispatchStates.count(classifyDispatchURL(rURL)) != 0;
    if (xListener.is())
    {
        xListener->statusChanged(aEvent);
        return;
    }
    // There is no container for a URL nobody has listened to, hence the null check.
    if (cppo::OInterfaceContainerHelper* pListeners =
            m_aStatusListeners.getContainer(rURL.Complete))
        notifyListeners<frame::XStatusListener>(*pListeners, &frame::XStatusListener::statusChanged,
                                                aEvent);
}

void QbaXGridPeer::addStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                                     const util::URL& rURL)
{
    if (!xListener.is())
        return;
    // The listener is registered before it gets its first status, so a change right after that
    // status reaches it as well.
    m_aStatusListeners.addInterface(rURL.Complete, xListener);
    SolarMutexGuard aGuard;
    NotifyStatusChanged(rURL, xListener);
}

void QbaXGridPeer::removeStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                                        const util::URL& rURL)
{
    m_aStatusListeners.removeInterface(rURL.Complete, xListener);
}

// The column of a column command: the first of "ColumnViewPos", "ColumnModelPos" and
// "ColumnId" given decides.
static sal_uInt16 columnIdOf(const QbaGridControl& rGrid,
                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The order of the arguments decides, not a ranking of the names: "ColumnId" 4 followed by
    // "ColumnViewPos" 0 gives 4. A recognized name whose value cannot be extracted ends the search
    // with NO_COLUMN_ID; later arguments are not tried.
    for (const beans::PropertyValue& rArg : rArgs)
    {
        sal_Int16 nValue = 0;
        if (rArg.Name == u"ColumnViewPos")
            return (rArg.Value >>= nValue) ? rGrid.GetColumnIdFromViewPos(sal_uInt16(nValue))
                                           : QbaGridControl::NO_COLUMN_ID;
        // Column ids are one above the model positions, so model position 2 is column id 3.
        if (rArg.Name == u"ColumnModelPos")
            return (rArg.Value >>= nValue) ? sal_uInt16(nValue + 1) : QbaGridControl::NO_COLUMN_ID;
        if (rArg.Name == u"ColumnId")
            return (rArg.Value >>= nValue) ? sal_uInt16(nValue) : QbaGridControl::NO_COLUMN_ID;
    }
    return QbaGridControl::NO_COLUMN_ID;
}

// Runs in two passes for a call from another thread: the first only queues the request and posts
// an event, and OnDispatchEvent then calls this method again on the main thread, where the command
// is carried out.
void QbaXGridPeer::dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (!GetGridWindow())
        return;
    if (!isMainThread())
    {
        {
            // The lock covers just the queueing and is gone before the event is posted. Each call
            // adds one entry and one event, and each event takes one entry from the front, which
            // keeps the order of the calls.
            std::lock_guard aGuard(m_aQueueMutex);
            m_aDispatchArgs.push_back({rURL, rArgs});
        }
        // The posted event holds the peer until it ran.
        acquire();
        Application::PostUserEvent(LINK(this, QbaXGridPeer, OnDispatchEvent));
        return;
    }
    SolarMutexGuard aGuard;
    auto* pGrid = GetAs<QbaGridControl>();
    if (!pGrid)
        return;
    const sal_uInt16 nColId = columnIdOf(*pGrid, rArgs);
    const GridSlotKind eKind = classifyDispatchURL(rURL);
    if (eKind == GridSlotKind::Unknown)
        return;
    // Listeners hear of the command twice: with state true before the dialog opens and with false
    // once it has returned. The entry must therefore be set before the first notification and
    // erased before the second.
    m_aDispatchStates[eKind] = true;
    NotifyStatusChanged(rURL, {});
    switch (eKind)
    {
    case GridSlotKind::BrowserAttribs:
        pGrid->editGridAttributes();
        break;
    case GridSlotKind::RowHeight:
        pGrid->editRowHeight();
        break;
    case GridSlotKind::ColumnAttribs:
        // A column command without a usable column opens no dialog, yet its listeners still see
        // the state go to true and back to false.
        if (nColId != QbaGridControl::NO_COLUMN_ID)
            pGrid->editColumnFormat(nColId);
        break;
    case GridSlotKind::ColumnWidth:
        if (nColId != QbaGridControl::NO_COLUMN_ID)
            pGrid->editColumnWidth(nColId);
        break;
    case GridSlotKind::Unknown:
        break;
    }
    m_aDispatchStates.erase(eKind);
    NotifyStatusChanged(rURL, {});
}

IMPL_LINK_NOARG(QbaXGridPeer, OnDispatchEvent)
{
    // Balances the acquire of the posting call, after this call is done.
    const rtl::Reference<QbaXGridPeer> xThis(this);
    release();
    // The window may have gone between posting and running. The reference of the posting call has
    // been given back by now, so returning early leaks nothing.
    if (!GetGridWindow())
        return 0;
    if (!isMainThread())
    {
        // The new event needs a reference of its own, as the one of this event is already
        // released. The request stays in the queue for the next run.
        acquire();
        Application::PostUserEvent(LINK(this, QbaXGridPeer, OnDispatchEvent));
        return 0;
    }
    DispatchArgs aArgs;
    {
        std::lock_guard aGuard(m_aQueueMutex);
        // The queue can be empty although an event arrives, because dispose clears the requests
        // but leaves the posted events to run out here.
        if (m_aDispatchArgs.empty())
            return 0;
        // The request is taken out under the lock but run without it: the command may keep a
        // dialog open, and other threads must be able to queue requests meanwhile.
        aArgs = m_aDispatchArgs.front();
        m_aDispatchArgs.pop_front();
    }
    dispatch(aArgs.aURL, aArgs.aArgs);
    return 0;
}

void QbaXGridPeer::dispose()
{
    // The listeners are told first, while the base class part of the peer is still intact; the
    // base is disposed last.
    m_aStatusListeners.disposeAndClear(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
    {
        std::lock_guard aGuard(m_aQueueMutex);
        m_aDispatchArgs.clear();
    }
    FmXGridPeer::dispose();
}

// ---- the control ---------------------------------------------------------------------------

QbaXGridControl::QbaXGridControl(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : FmXGridControl(xORB)
{
}

QbaXGridControl::~QbaXGridControl() = default;

OUString QbaXGridControl::getImplementationName_Static()
{
    return u"com.tav.quor.comp.vov.QbaXGridControl";
}

orv::Sequence<OUString> QbaXGridControl::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.form.control.InteractionGridControl",
            u"com.tav.quor.form.control.GridControl", u"com.tav.quor.awt.OrvControl"};
}

orv::Reference<orv::XInterface>
QbaXGridControl::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<cppo::OWeakObject*>(new QbaXGridControl(xORB));
}

OUString QbaXGridControl::getImplementationName()
{
    return getImplementationName_Static();
}

orv::Sequence<OUString> QbaXGridControl::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

orv::Any QbaXGridControl::queryInterface(const orv::Type& rType)
{
    // The base answers first, and XDispatch is added only for what it does not know. getTypes has
    // to name the same additional interface.
    orv::Any aRet = FmXGridControl::queryInterface(rType);
    if (!aRet.hasValue())
        aRet = cppo::queryInterface(rType, static_cast<frame::XDispatch*>(this));
    return aRet;
}

orv::Sequence<orv::Type> QbaXGridControl::getTypes()
{
    return cppo::OTypeCollection(FmXGridControl::getTypes(),
                                 orv::typeOf<orv::Reference<frame::XDispatch>>())
        .getTypes();
}

orv::Sequence<sal_Int8> QbaXGridControl::getImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

rtl::Reference<FmXGridPeer> QbaXGridControl::imp_CreatePeer(Window* pParent)
{
    // The reference is taken before Create, so the peer is already owned while its window is being
    // made.
    rtl::Reference<QbaXGridPeer> xPeer = new QbaXGridPeer(getORB());
    xPeer->Create(pParent, peerStyle());
    return xPeer.get();
}

orv::Reference<frame::XDispatch> QbaXGridControl::peerDispatch()
{
    // The query yields an empty reference when there is no peer or it offers no XDispatch; the
    // callers test for that.
    return orv::Reference<frame::XDispatch>(getPeer(), orv::QUERY);
}

void QbaXGridControl::createPeer(const orv::Reference<com::tav::quor::awt::XToolkit>& xToolkit,
                                 const orv::Reference<com::tav::quor::awt::XWindow>& xParent)
{
    // The base has to make the peer first, as peerDispatch asks for the current one.
    FmXGridControl::createPeer(xToolkit, xParent);
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch();
    if (!xDispatch.is())
        return;
    osl::MutexGuard aGuard(maMutex);
    for (const auto& [aURL, pMultiplexer] : m_aStatusMultiplexer)
        if (pMultiplexer->getLength() > 0)
        {
            util::URL aFeature;
            // Filling in Complete is enough for the grid commands: the peer classifies the URL and
            // files its listeners by this field alone.
            aFeature.Complete = aURL;
            xDispatch->addStatusListener(pMultiplexer.get(), aFeature);
        }
}

void QbaXGridControl::dispatch(const util::URL& rURL,
                               const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (const orv::Reference<frame::XDispatch> xDispatch = peerDispatch(); xDispatch.is())
        xDispatch->dispatch(rURL, rArgs);
}

// Called with maMutex held. The map entry is created on first use and stays until dispose, so the
// reference returned remains valid when other URLs are added.
QbaXStatusMultiplexer& QbaXGridControl::multiplexerOf(const OUString& rURL)
{
    std::unique_ptr<QbaXStatusMultiplexer>& rMultiplexer = m_aStatusMultiplexer[rURL];
    if (!rMultiplexer)
        rMultiplexer = std::make_unique<QbaXStatusMultiplexer>(*this, maMutex);
    return *rMultiplexer;
}

void QbaXGridControl::addStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                                        const util::URL& rURL)
{
    osl::MutexGuard aGuard(maMutex);
    if (!xListener.is())
        return;
    QbaXStatusMultiplexer& rMultiplexer = multiplexerOf(rURL.Complete);
    rMultiplexer.addInterface(xListener);
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch();
    // Without a peer the listener just waits in the multiplexer, and createPeer registers it
    // later.
    if (!xDispatch.is())
        return;
    // The first listener brings the multiplexer to the peer, which reports the status at once. For
    // a second one the multiplexer is already registered and the peer would not report again, so
    // the last event is replayed to the newcomer alone.
    if (rMultiplexer.getLength() == 1)
        xDispatch->addStatusListener(&rMultiplexer, rURL);
    else
        xListener->statusChanged(rMultiplexer.getLastEvent());
}

void QbaXGridControl::removeStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                                           const util::URL& rURL)
{
    osl::MutexGuard aGuard(maMutex);
    const auto it = m_aStatusMultiplexer.find(rURL.Complete);
    if (it == m_aStatusMultiplexer.end())
        return;
    QbaXStatusMultiplexer& rMultiplexer = *it->second;
    // With one listener left, removing a stranger leaves the count at 1 and the registration
    // stands; removing the listener itself goes from 1 to 0 and ends it. At 0 beforehand there is
    // nothing left to take off.
    const sal_Int32 nBefore = rMultiplexer.getLength();
    rMultiplexer.removeInterface(xListener);
    // Only the removal of the last listener takes the multiplexer off the peer: a listener
    // that was never added must not cut the others off.
    const orv::Reference<frame::XDispatch> xDispatch = peerDispatch();
    if (xDispatch.is() && nBefore == 1 && rMultiplexer.getLength() == 0)
        xDispatch->removeStatusListener(&rMultiplexer, rURL);
}

void QbaXGridControl::dispose()
{
    {
        SolarMutexGuard aGuard;
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        // Declared outside the inner block on purpose: the multiplexers must outlive the base
        // class's dispose below, and they are destroyed only when the outer block ends.
        std::map<OUString, std::unique_ptr<QbaXStatusMultiplexer>> aMultiplexers;
        {
            osl::MutexGuard aOwnGuard(maMutex);
            // Emptying the member under the lock lets the listeners be told afterwards without
            // maMutex held by this method, so a listener calling back finds no old entry in the
            // map.
            aMultiplexers.swap(m_aStatusMultiplexer);
        }
        for (const auto& [aURL, pMultiplexer] : aMultiplexers)
            pMultiplexer->disposeAndClear(aEvent);
        // The peer still holds the multiplexers it was given: they go with the peer below.
        FmXGridControl::dispose();
    }
}

} // namespace dared
