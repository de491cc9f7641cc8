// The slot state listener: status listeners registered for command URLs at a dispatch provider,
// each state passed to the callback.

#include <tools/slotstatelistener.hxx>

#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>

namespace qd::tools
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// No URL transformer is reachable from here without a service factory: the record keeps the
// complete form, which is all the dispatch objects compare.
com::tav::quor::util::URL makeURL(const OUString& rSlotName)
{
    com::tav::quor::util::URL aURL;
    aURL.Complete = rSlotName;
    return aURL;
}
} // namespace

SlotStateListener::SlotStateListener() : WeakComponentImplHelper(m_aMutex) {}

SlotStateListener::SlotStateListener(
    const Link& rCallback, const orv::Reference<frame::XDispatchProvider>& rxDispatchProvider,
    const OUString& rSlotName)
    : WeakComponentImplHelper(m_aMutex)
{
    SetCallback(rCallback);
    ConnectToDispatchProvider(rxDispatchProvider);
    ObserveSlot(rSlotName);
}

// The last release disposes the object first, which unregisters it; a call that handed out
// this object now, during destruction, would free it twice.
SlotStateListener::~SlotStateListener() = default;

void SlotStateListener::SetCallback(const Link& rCallback)
{
    ThrowIfDisposed();
    maCallback = rCallback;
}

void SlotStateListener::ConnectToDispatchProvider(
    const orv::Reference<frame::XDispatchProvider>& rxDispatchProvider)
{
    ThrowIfDisposed();
    if (!maRegisteredURLList.empty())
        ReleaseListeners();
    mxDispatchProviderWeak = rxDispatchProvider;
}

void SlotStateListener::ObserveSlot(const OUString& rSlotName)
{
    ThrowIfDisposed();
    if (!maCallback.IsSet())
        return;
    const com::tav::quor::util::URL aURL(makeURL(rSlotName));
    const orv::Reference<frame::XDispatch> xDispatch(GetDispatch(aURL));
    if (!xDispatch.is())
        return;
    maRegisteredURLList.push_back(aURL);
    xDispatch->addStatusListener(this, aURL);
}

void SlotStateListener::statusChanged(const frame::FeatureStateEvent& rState)
{
    ThrowIfDisposed();
    if (!maCallback.IsSet())
        return;
    OUString sSlotName(rState.FeatureURL.Complete);
    maCallback.Call(&sSlotName);
}

void SlotStateListener::disposing(const lang::EventObject&) {}

void SlotStateListener::disposing()
{
    ReleaseListeners();
    mxDispatchProviderWeak = orv::Reference<frame::XDispatchProvider>();
    maCallback = Link();
}

void SlotStateListener::ReleaseListeners()
{
    const orv::Reference<frame::XDispatchProvider> xProvider(mxDispatchProviderWeak.get());
    if (!xProvider.is())
        return;
    for (const auto& rURL : maRegisteredURLList)
    {
        const orv::Reference<frame::XDispatch> xDispatch(
            xProvider->queryDispatch(rURL, OUString(), 0));
        if (xDispatch.is())
            xDispatch->removeStatusListener(this, rURL);
    }
}

orv::Reference<frame::XDispatch>
SlotStateListener::GetDispatch(const com::tav::quor::util::URL& rURL) const
{
    const orv::Reference<frame::XDispatchProvider> xProvider(mxDispatchProviderWeak.get());
    if (!xProvider.is())
        return {};
    return xProvider->queryDispatch(rURL, OUString(), 0);
}

void SlotStateListener::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"SlotStateListener object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}
} // namespace qd::tools
