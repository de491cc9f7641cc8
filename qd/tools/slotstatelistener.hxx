// Follows the state of commands that a dispatch provider (a frame or its controller) reports,
// and calls a toolkit link with the command URL whenever a state arrives.
#pragma once

#include <basetools/link.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <vector>

namespace qd::tools
{
class SlotStateListener
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::frame::XStatusListener>
{
public:
    SlotStateListener();
    /** Sets the callback, connects to the provider and observes the command, in this order. */
    SlotStateListener(
        const Link& rCallback,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider>&
            rxDispatchProvider,
        const rtl::OUString& rSlotName);
    ~SlotStateListener() override;

    void SetCallback(const Link& rCallback);
    /** Unregisters from the URLs observed so far (they stay listed) and remembers the new
        provider weakly. */
    void ConnectToDispatchProvider(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider>&
            rxDispatchProvider);
    /** A command name such as ".orv:VerticalTextState"; only with a callback set. */
    void ObserveSlot(const rtl::OUString& rSlotName);

    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rState) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    void disposing() override;

private:
    void ReleaseListeners();
    void ThrowIfDisposed();
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    GetDispatch(const com::tav::quor::util::URL& rURL) const;

    Link maCallback;
    std::vector<com::tav::quor::util::URL> maRegisteredURLList;
    com::tav::quor::orv::WeakReference<com::tav::quor::frame::XDispatchProvider>
        mxDispatchProviderWeak;
};
} // namespace qd::tools
