// The base of the database front end's controllers: the feature table, states, dispatch and the
// frame.
#include <controller/genericcontroller.hxx>

#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/status/Visibility.hxx>
#include <comphelper/sequence.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>

#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// The one command the controller serves without a table entry: the form's delete prompt.
const char16_t CONFIRM_DELETION[] = u".orv:FormSlots/ConfirmDeletion";

} // namespace

// Maps command URLs to numeric feature ids and works from the ids to answer for state, execution
// and status events. Several entry points fill the table m_aSupportedFeatures when they find it
// empty. A dispatched URL passes executeChecked, which asks GetState and calls Execute only for an
// enabled command. Invalidations are queued under m_aFeatureMutex and drained later by a posted
// event, which asks GetState again and calls the status listeners. Ids in the user-defined range
// are not served here: queryDispatch leaves them to the slave provider, and Execute forwards them
// through the frame.
OGenericOrvController::OGenericOrvController(
    const orv::Reference<util::XURLTransformer>& xTransformer)
    : m_aAsyncInvalidateAll(LINK(this, OGenericOrvController, OnAsyncInvalidateAll)),
      m_aAsyncCloseTask(LINK(this, OGenericOrvController, OnAsyncCloseTask)),
      m_xUrlTransformer(xTransformer), m_aCurrentFrame(*this)
{
}

void OGenericOrvController::describeSupportedFeatures()
{
    implDescribeSupportedFeature(".orv:Copy", 5711, 4);
    implDescribeSupportedFeature(".orv:Cut", 5710, 4);
    implDescribeSupportedFeature(".orv:Paste", 5712, 4);
    // Group 0 keeps this command out of the list that getSupportedCommandGroups returns.
    implDescribeSupportedFeature(".orv:ClipboardFormatItems", 10922, 0);
    implDescribeSupportedFeature(".orv:DSBEditDoc", 6312, 3);
}

void OGenericOrvController::implDescribeSupportedFeature(const char* pAsciiCommandURL,
                                                         sal_uInt16 nFeatureId,
                                                         sal_Int16 nCommandGroup)
{
    FeatureDescription aFeature;
    aFeature.sCommandURL = OUString::createFromAscii(pAsciiCommandURL);
    aFeature.nFeatureId = nFeatureId;
    aFeature.nCommandGroup = nCommandGroup;
    // The URL is the key, so describing it again replaces the id and group given before. Several
    // URLs may share one id; a broadcast to all listeners then reaches those of each such URL.
    m_aSupportedFeatures[aFeature.sCommandURL] = aFeature;
}

void OGenericOrvController::fillSupportedFeatures()
{
    describeSupportedFeatures();
}

// May insert, so do not call it, directly or through a broadcast, while relying on an unchanged
// table. The entry it adds has no command URL, which is why isFeatureSupported does not count it.
OGenericOrvController::SupportedFeatures::iterator
OGenericOrvController::lookupFeature(const OUString& rURL)
{
    auto it = m_aSupportedFeatures.find(rURL);
    if (it == m_aSupportedFeatures.end())
        // Unknown URLs get an entry of their own with id 0 and stay in the table.
        it = m_aSupportedFeatures.emplace(rURL, FeatureDescription()).first;
    return it;
}

FeatureState OGenericOrvController::GetState(sal_uInt16 nId) const
{
    // A command no derived controller gives a state has no behaviour here: it shows disabled,
    // unless it was added from outside and another dispatcher of the frame carries it out.
    FeatureState aState;
    if (isUserDefinedFeature(nId))
        try
        {
            // Enabled here means that the frame names a dispatcher other than this controller.
            aState.bEnabled = frameDispatcherFor(getURLForId(nId)).is();
        }
        catch (const orv::Exception&)
        {
            // A frame that cannot answer runs nothing: the command stays disabled.
            cppo::logDroppedException();
        }
    return aState;
}

// Returns an empty reference for an empty URL, a missing frame or a frame that provides no
// dispatchers. Exceptions pass through; GetState and Execute catch them.
orv::Reference<frame::XDispatch>
OGenericOrvController::frameDispatcherFor(const util::URL& rURL) const
{
    if (rURL.Complete.isEmpty())
        return {};
    // getFrame is not const, hence the cast; nothing is changed through it.
    const orv::Reference<frame::XDispatchProvider> xProvider(
        const_cast<OGenericOrvController*>(this)->getFrame(), orv::QUERY);
    if (!xProvider.is())
        return {};
    orv::Reference<frame::XDispatch> xDispatch =
        xProvider->queryDispatch(rURL, OUString(u"_self"), 0);
    // What leads back here would run itself again.
    if (xDispatch.get() == static_cast<const frame::XDispatch*>(this))
        xDispatch.clear();
    return xDispatch;
}

// Runs whatever id it is given and does not ask for the state; that check belongs to
// executeChecked.
void OGenericOrvController::Execute(sal_uInt16 nId,
                                    const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // Forwarded to the frame: another dispatcher of the frame may handle the command.
    try
    {
        const util::URL aURL = getURLForId(nId);
        if (const orv::Reference<frame::XDispatch> xDispatch = frameDispatcherFor(aURL);
            xDispatch.is())
            xDispatch->dispatch(aURL, rArgs);
    }
    catch (const orv::Exception&)
    {
        // No frame, no provider or a failing dispatcher: the command does nothing.
        cppo::logDroppedException();
    }
}

void OGenericOrvController::dispatch(const util::URL& rURL,
                                     const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // Held for the whole command, since dispatch can be called from outside the user-interface
    // thread.
    SolarMutexGuard aSolarGuard;
    executeChecked(rURL, rArgs);
}

void OGenericOrvController::addStatusListener(
    const orv::Reference<frame::XStatusListener>& xListener, const util::URL& rURL)
{
    // The parsed copy is stored, as broadcasts compare its Complete text with the URLs of the
    // table.
    util::URL aParsed = rURL;
    if (m_xUrlTransformer.is())
        m_xUrlTransformer->parseStrict(aParsed);
    m_arrStatusListener.push_back(StatusTarget{aParsed, xListener});
    // The new listener learns the present state at once. The cache is ignored, because an
    // unchanged state is still news to this listener.
    ImplBroadcastFeatureState(aParsed.Complete, xListener, true);
}

void OGenericOrvController::removeStatusListener(
    const orv::Reference<frame::XStatusListener>& xListener, const util::URL& rURL)
{
    // Both sides are reduced to XInterface, so that references to different interfaces of one
    // object compare as the same listener.
    const orv::Reference<orv::XInterface> xSame(xListener, orv::QUERY);
    for (auto it = m_arrStatusListener.begin(); it != m_arrStatusListener.end();)
    {
        const orv::Reference<orv::XInterface> xTarget(it->xListener, orv::QUERY);
        // An empty URL removes the listener from all its URLs; a given URL removes one
        // registration and stops there. A listener added twice for one URL therefore has to be
        // removed twice.
        if (xTarget == xSame && (rURL.Complete.isEmpty() || rURL.Complete == it->aURL.Complete))
        {
            it = m_arrStatusListener.erase(it);
            if (!rURL.Complete.isEmpty())
                break;
        }
        else
            ++it;
    }
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    auto itFeature = m_aSupportedFeatures.find(rURL.Complete);
    // Drops the remembered state, so the next broadcast is not compared with what was sent before
    // this removal.
    if (itFeature != m_aSupportedFeatures.end())
        m_aStateCache.erase(itFeature->second.nFeatureId);

    // Requests waiting for this listener go too, or the pending drain would still call it.
    osl::MutexGuard aGuard(m_aFeatureMutex);
    for (auto it = m_aFeaturesToInvalidate.begin(); it != m_aFeaturesToInvalidate.end();)
        it = it->xListener == xListener ? m_aFeaturesToInvalidate.erase(it) : it + 1;
}

orv::Reference<frame::XDispatch> OGenericOrvController::queryDispatch(const util::URL& rURL,
                                                                      const OUString& rFrame,
                                                                      sal_Int32 nSearchFlags)
{
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    auto it = m_aSupportedFeatures.find(rURL.Complete);
    // User-defined ids are left out although they are in the table. Execute looks for their
    // dispatcher through the frame, and if this controller offered itself for them, that search
    // would lead back here.
    if (rURL.Complete == CONFIRM_DELETION ||
        (it != m_aSupportedFeatures.end() && !isUserDefinedFeature(it->second.nFeatureId)))
        return orv::Reference<frame::XDispatch>(this);
    orv::Reference<frame::XDispatchProvider> xSlave = getSlaveDispatchProvider();
    return xSlave.is() ? xSlave->queryDispatch(rURL, rFrame, nSearchFlags)
                       : orv::Reference<frame::XDispatch>();
}

orv::Sequence<orv::Reference<frame::XDispatch>>
OGenericOrvController::queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rDescriptors)
{
    // Answer i belongs to descriptor i. A command nobody serves leaves an empty reference in its
    // place, so the lengths stay equal.
    orv::Sequence<orv::Reference<frame::XDispatch>> aDispatchers(rDescriptors.getLength());
    for (sal_Int32 i = 0; i < rDescriptors.getLength(); ++i)
        aDispatchers[i] = queryDispatch(rDescriptors[i].FeatureURL, rDescriptors[i].FrameName,
                                        rDescriptors[i].SearchFlags);
    return aDispatchers;
}

void OGenericOrvController::setSlaveDispatchProvider(
    const orv::Reference<frame::XDispatchProvider>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xSlaveDispatcher = x;
}

orv::Reference<frame::XDispatchProvider> OGenericOrvController::getSlaveDispatchProvider()
{
    // The reference is copied under the lock, and queryDispatch calls the provider after the lock
    // is released.
    osl::MutexGuard aGuard(m_aMutex);
    return m_xSlaveDispatcher;
}

void OGenericOrvController::setMasterDispatchProvider(
    const orv::Reference<frame::XDispatchProvider>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xMasterDispatcher = x;
}

orv::Reference<frame::XDispatchProvider> OGenericOrvController::getMasterDispatchProvider()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xMasterDispatcher;
}

orv::Sequence<sal_Int16> OGenericOrvController::getSupportedCommandGroups()
{
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    // The set removes duplicates and sorts. The features described in this class alone give 3 and
    // 4: Copy, Cut and Paste share 4, DSBEditDoc has 3, and the 0 of ClipboardFormatItems is
    // skipped.
    std::set<sal_Int16> aGroups;
    for (const auto& rEntry : m_aSupportedFeatures)
        if (rEntry.second.nCommandGroup != 0)
            aGroups.insert(rEntry.second.nCommandGroup);
    return comphelper::containerToSequence(std::vector<sal_Int16>(aGroups.begin(), aGroups.end()));
}

orv::Sequence<frame::DispatchInformation>
OGenericOrvController::getConfigurableDispatchInformation(sal_Int16 nGroup)
{
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    std::vector<frame::DispatchInformation> aRet;
    // Here group 0 is a value like others: asking for it returns the commands that
    // getSupportedCommandGroups leaves out.
    for (const auto& rEntry : m_aSupportedFeatures)
        if (rEntry.second.nCommandGroup == nGroup)
            aRet.push_back(frame::DispatchInformation{rEntry.second.sCommandURL, nGroup});
    return comphelper::containerToSequence(aRet);
}

// Skips the state check, so the caller has to know that the command may run now.
void OGenericOrvController::executeUnChecked(sal_uInt16 nId,
                                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    Execute(nId, rArgs);
}

void OGenericOrvController::executeUnChecked(const util::URL& rURL,
                                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    auto it = m_aSupportedFeatures.find(rURL.Complete);
    // A URL without an entry is ignored silently, and no entry is made for it.
    if (it != m_aSupportedFeatures.end())
        Execute(it->second.nFeatureId, rArgs);
}

void OGenericOrvController::executeChecked(sal_uInt16 nId,
                                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (isCommandEnabled(nId))
        Execute(nId, rArgs);
}

void OGenericOrvController::executeChecked(const util::URL& rURL,
                                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    if (m_aSupportedFeatures.empty())
        fillSupportedFeatures();
    auto it = m_aSupportedFeatures.find(rURL.Complete);
    // The state is computed afresh and not taken from m_aStateCache, which may be older than the
    // last change.
    if (it != m_aSupportedFeatures.end() && GetState(it->second.nFeatureId).bEnabled)
        Execute(it->second.nFeatureId, rArgs);
}

bool OGenericOrvController::isCommandEnabled(sal_uInt16 nId) const
{
    return GetState(nId).bEnabled;
}

// Only looks the URL up: it neither fills nor extends the table, and a URL not found counts as
// disabled.
bool OGenericOrvController::isCommandEnabled(const OUString& rCompleteURL) const
{
    auto it = m_aSupportedFeatures.find(rCompleteURL);
    return it != m_aSupportedFeatures.end() && isCommandEnabled(it->second.nFeatureId);
}

bool OGenericOrvController::isCommandChecked(sal_uInt16 nId) const
{
    FeatureState aState = GetState(nId);
    // A feature that sets no checked flag counts as not checked.
    return aState.bChecked && *aState.bChecked;
}

// Gives a command from outside an id in the user-defined range, or returns the id it already has.
// The result is 0 for an empty URL or when no id in the range is free.
sal_uInt16 OGenericOrvController::registerCommandURL(const OUString& rCompleteURL)
{
    if (rCompleteURL.isEmpty())
        return 0;
    auto it = m_aSupportedFeatures.find(rCompleteURL);
    if (it != m_aSupportedFeatures.end())
        return it->second.nFeatureId;
    // Wider than the 16-bit ids, so the counter can step past the end of the range without
    // wrapping, whatever its last id is.
    sal_uInt32 nCandidate = FIRST_USER_DEFINED_FEATURE;
    while (nCandidate <= LAST_USER_DEFINED_FEATURE && isFeatureSupported(sal_uInt16(nCandidate)))
        ++nCandidate;
    if (nCandidate > LAST_USER_DEFINED_FEATURE)
        return 0;
    FeatureDescription aFeature;
    aFeature.sCommandURL = rCompleteURL;
    aFeature.nFeatureId = sal_uInt16(nCandidate);
    m_aSupportedFeatures[rCompleteURL] = aFeature;
    return aFeature.nFeatureId;
}

OUString OGenericOrvController::getCommandURLOf(sal_uInt16 nId) const
{
    // A search through the whole table, as it is keyed by URL. If several URLs share the id, the
    // first in table order is returned; an unknown id gives an empty text.
    for (const auto& rEntry : m_aSupportedFeatures)
        if (rEntry.second.nFeatureId == nId)
            return rEntry.second.sCommandURL;
    return {};
}

util::URL OGenericOrvController::getURLForId(sal_uInt16 nId) const
{
    // Without a transformer (the office registers none) the URL is its complete text, as the
    // frame's other dispatchers take commands; an empty one would forward nothing.
    util::URL aURL;
    aURL.Complete = getCommandURLOf(nId);
    if (!aURL.Complete.isEmpty() && m_xUrlTransformer.is())
        m_xUrlTransformer->parseStrict(aURL);
    return aURL;
}

bool OGenericOrvController::isFeatureSupported(sal_uInt16 nId) const
{
    // The first entry with the id decides, and one without a command URL, as lookupFeature adds
    // it, counts as not supported.
    for (const auto& rEntry : m_aSupportedFeatures)
        if (rEntry.second.nFeatureId == nId)
            return !rEntry.second.sCommandURL.isEmpty();
    return false;
}

bool OGenericOrvController::isUserDefinedFeature(sal_uInt16 nId)
{
    // Both ends belong to the range, as in the search of registerCommandURL.
    return nId >= FIRST_USER_DEFINED_FEATURE && nId <= LAST_USER_DEFINED_FEATURE;
}

bool OGenericOrvController::isUserDefinedFeature(const OUString& rURL) const
{
    auto it = m_aSupportedFeatures.find(rURL);
    return it != m_aSupportedFeatures.end() && isUserDefinedFeature(it->second.nFeatureId);
}

void OGenericOrvController::InvalidateFeature(
    sal_uInt16 nId, const orv::Reference<frame::XStatusListener>& xListener, bool bForce)
{
    ImplInvalidateFeature(nId, xListener, bForce);
}

void OGenericOrvController::InvalidateFeature(
    const OUString& rURLPath, const orv::Reference<frame::XStatusListener>& xListener, bool bForce)
{
    // Queues the id and not the URL, so a URL the table does not know gets an entry first.
    ImplInvalidateFeature(lookupFeature(rURLPath)->second.nFeatureId, xListener, bForce);
}

void OGenericOrvController::InvalidateAll()
{
    // The value -1 stands for all features. Real ids are unsigned 16-bit numbers widened to
    // sal_Int32, so none can equal it: even 65535 stays 65535.
    ImplInvalidateFeature(-1, {}, true);
}

void OGenericOrvController::modified(bool bSourceModified)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A read-only data source keeps its former modified flag, but the save and undo states are
        // still sent anew below.
        if (!isDataSourceReadOnly())
            m_bCurrentlyModified = bSourceModified;
    }
    // Queued after m_aMutex is released, so the two mutexes are not held together here.
    InvalidateFeature(ID_SAVE);
    InvalidateFeature(ID_UNDO);
}

void OGenericOrvController::ImplInvalidateFeature(
    sal_Int32 nId, const orv::Reference<frame::XStatusListener>& xListener, bool bForce)
{
    bool bWasEmpty;
    {
        osl::MutexGuard aGuard(m_aFeatureMutex);
        // A queue that is not empty means a drain is posted or running, and it will find the new
        // request too. Three requests in a row on an empty queue thus post once, for the first.
        bWasEmpty = m_aFeaturesToInvalidate.empty();
        m_aFeaturesToInvalidate.push_back(InvalidationRequest{xListener, nId, bForce});
    }
    // Any number of invalidations while one drain is pending cost one posted event.
    if (bWasEmpty)
        m_aAsyncInvalidateAll.PostCall(nullptr);
}

IMPL_LINK_NOARG(OGenericOrvController, OnAsyncInvalidateAll)
{
    bool bDisposed;
    {
        // The event may arrive after the controller was disposed; then the queued requests are
        // left alone and no listener is called.
        osl::MutexGuard aGuard(m_aMutex);
        bDisposed = m_bDisposed;
    }
    if (!bDisposed)
        InvalidateFeature_Impl();
    return 0;
}

// Handles requests in the order they came. The front one stays queued while its listeners are
// called, so a request they add sees a queue that is not empty, posts no event and is met by this
// loop.
void OGenericOrvController::InvalidateFeature_Impl()
{
    std::optional<InvalidationRequest> aNext;
    {
        osl::MutexGuard aGuard(m_aFeatureMutex);
        // Copied out, so that listeners are called without the lock and can queue requests
        // themselves.
        if (!m_aFeaturesToInvalidate.empty())
            aNext = m_aFeaturesToInvalidate.front();
    }
    while (aNext)
    {
        if (aNext->nId == -1)
        {
            // This call removes the request from the queue itself and posts a new event for what
            // remains, so the loop must not go on.
            InvalidateAll_Impl();
            return;
        }
        for (const auto& rEntry : m_aSupportedFeatures)
            if (rEntry.second.nFeatureId == aNext->nId)
            {
                ImplBroadcastFeatureState(rEntry.first, aNext->xListener, aNext->bForceBroadcast);
                // One entry is enough: the broadcast collects the other URLs with the same id
                // itself.
                break;
            }
        // Removing the finished request and reading the next happen under one lock, so a request
        // added in between is either seen here or finds the queue empty and posts its own event.
        osl::MutexGuard aGuard(m_aFeatureMutex);
        if (!m_aFeaturesToInvalidate.empty())
            m_aFeaturesToInvalidate.pop_front();
        aNext.reset();
        if (!m_aFeaturesToInvalidate.empty())
            aNext = m_aFeaturesToInvalidate.front();
    }
}

void OGenericOrvController::InvalidateAll_Impl()
{
    // The URLs are copied first, because a broadcast calls lookupFeature and outside listeners,
    // either of which may add to the table.
    std::vector<OUString> aURLs;
    for (const auto& rEntry : m_aSupportedFeatures)
        aURLs.push_back(rEntry.first);
    for (const OUString& rURL : aURLs)
        ImplBroadcastFeatureState(rURL, {}, true);

    bool bMore;
    {
        osl::MutexGuard aGuard(m_aFeatureMutex);
        if (!m_aFeaturesToInvalidate.empty())
            m_aFeaturesToInvalidate.pop_front();
        // Requests that came in during the broadcasts posted no event, as the queue was not empty
        // then. Without the call below they would stay unanswered.
        bMore = !m_aFeaturesToInvalidate.empty();
    }
    if (bMore)
        m_aAsyncInvalidateAll.PostCall(nullptr);
}

// Sends the state of one feature to the given listener, or to those registered for a URL with the
// same id if none is given. Unless bIgnoreCache is set, a state equal to the cached one is not
// sent.
void OGenericOrvController::ImplBroadcastFeatureState(
    const OUString& rFeature, const orv::Reference<frame::XStatusListener>& xListener,
    bool bIgnoreCache)
{
    const sal_uInt16 nFeat = lookupFeature(rFeature)->second.nFeatureId;
    FeatureState aFeatState = GetState(nFeat);
    FeatureState& rCached = m_aStateCache[nFeat];
    if (!bIgnoreCache && rCached.sameAs(aFeatState))
        return;
    // Stored before listeners are called, so a broadcast they cause is compared with the new
    // state.
    rCached = aFeatState;

    frame::FeatureStateEvent aEvent;
    aEvent.FeatureURL.Complete = rFeature;
    if (m_xUrlTransformer.is())
        m_xUrlTransformer->parseStrict(aEvent.FeatureURL);
    aEvent.Source = static_cast<frame::XDispatch*>(this);
    aEvent.IsEnabled = aFeatState.bEnabled;

    // Title, checked flag, visibility and value, each as a call of its own; nothing set is one
    // void call.
    std::vector<orv::Any> aStates;
    if (aFeatState.sTitle)
        aStates.push_back(orv::Any(*aFeatState.sTitle));
    if (aFeatState.bChecked)
        aStates.push_back(orv::Any(*aFeatState.bChecked));
    // The flag is turned round: the state says invisible, the event says visible, so bInvisible
    // true is sent as Visibility false.
    if (aFeatState.bInvisible)
        aStates.push_back(orv::Any(frame::status::Visibility{!*aFeatState.bInvisible}));
    if (aFeatState.aValue.hasValue())
        aStates.push_back(aFeatState.aValue);
    if (aStates.empty())
        aStates.emplace_back();

    auto notifyOne = [&](const orv::Reference<frame::XStatusListener>& x)
    {
        // A feature with a title and a checked flag gives two statusChanged calls, title first,
        // which differ only in State.
        for (const orv::Any& rState : aStates)
        {
            aEvent.State = rState;
            x->statusChanged(aEvent);
        }
    };
    if (xListener.is())
    {
        notifyOne(xListener);
        return;
    }
    std::set<OUString> aURLs;
    for (const auto& rEntry : m_aSupportedFeatures)
        if (rEntry.second.nFeatureId == nFeat)
            aURLs.insert(rEntry.first);
    // A copy, because a listener may add or remove registrations while it is called, which would
    // invalidate an iteration over the member.
    const std::vector<StatusTarget> aTargets = m_arrStatusListener;
    for (const StatusTarget& rTarget : aTargets)
        if (aURLs.count(rTarget.aURL.Complete))
        {
            // Each listener gets the URL it registered with, which can differ from rFeature when
            // URLs share an id.
            aEvent.FeatureURL = rTarget.aURL;
            notifyOne(rTarget.xListener);
        }
}

} // namespace dared
