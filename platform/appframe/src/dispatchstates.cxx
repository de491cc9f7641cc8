// The states of a component frame's commands, as their dispatchers report them.
#include "dispatchstates.hxx"

#include <com/tav/quor/frame/status/Visibility.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace qfx
{
// Hears the dispatchers on the states' behalf; the states may go before a dispatcher lets go
// of it.
class DispatchStatesListener : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    explicit DispatchStatesListener(DispatchStates& rStates) : mpStates(&rStates) {}
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        if (mpStates)
            mpStates->StatusChanged(rEvent);
    }
    void disposing(const com::tav::quor::lang::EventObject& rSource) override
    {
        if (mpStates)
            mpStates->DispatcherGone(rSource.Source);
    }
    void Forget() { mpStates = nullptr; }

private:
    DispatchStates* mpStates;
};

DispatchStates::DispatchStates(const orv::Reference<frame::XDispatchProvider>& xProvider)
    : mxProvider(xProvider), mxListener(new DispatchStatesListener(*this))
{
}

DispatchStates::~DispatchStates()
{
    dispose();
}

util::URL DispatchStates::ImplURL(const OUString& rCommand)
{
    util::URL aURL;
    aURL.Complete = rCommand;
    aURL.Main = rCommand;
    const sal_Int32 nColon = rCommand.indexOf(':');
    aURL.Protocol = rCommand.copy(0, nColon + 1);
    aURL.Path = rCommand.copy(nColon + 1);
    return aURL;
}

sal_uInt16 DispatchStates::IdOf(const OUString& rCommand)
{
    for (size_t i = 0; i < maStates.size(); ++i)
        if (maStates[i].aCommand == rCommand)
            return sal_uInt16(i + 1);
    maStates.push_back(State{rCommand, {}, false, {}, {}, true, {}});
    const sal_uInt16 nId = sal_uInt16(maStates.size());
    if (!mxProvider.is())
        return nId;
    const util::URL aURL = ImplURL(rCommand);
    try
    {
        const orv::Reference<frame::XDispatch> xDispatch =
            mxProvider->queryDispatch(aURL, OUString(u"_self"), 0);
        maStates[nId - 1].xDispatch = xDispatch;
        // A dispatcher tells the state at once, and again whenever it changes.
        if (xDispatch.is())
            xDispatch->addStatusListener(mxListener.get(), aURL);
    }
    catch (const orv::RuntimeException&)
    {
        // A dispatcher that fails to answer leaves its command disabled.
        cppo::logDroppedException();
    }
    return nId;
}

const DispatchStates::State* DispatchStates::StateOf(sal_uInt16 nId) const
{
    return nId >= 1 && nId <= maStates.size() ? &maStates[nId - 1] : nullptr;
}

void DispatchStates::Refresh(sal_uInt16 nId)
{
    if (nId < 1 || nId > maStates.size() || !maStates[nId - 1].xDispatch.is())
        return;
    // Held here: a dispatcher may end these states while it reports.
    const orv::Reference<frame::XDispatch> xDispatch = maStates[nId - 1].xDispatch;
    const util::URL aURL = ImplURL(maStates[nId - 1].aCommand);
    try
    {
        // Listening again is how a dispatcher is asked: it tells the state at once.
        xDispatch->removeStatusListener(mxListener.get(), aURL);
        xDispatch->addStatusListener(mxListener.get(), aURL);
    }
    catch (const orv::RuntimeException&)
    {
        // A dispatcher that fails to answer keeps the state it last told.
        cppo::logDroppedException();
    }
}

void DispatchStates::StatusChanged(const frame::FeatureStateEvent& rEvent)
{
    for (size_t i = 0; i < maStates.size(); ++i)
    {
        State& rState = maStates[i];
        if (rState.aCommand != rEvent.FeatureURL.Complete)
            continue;
        rState.bEnabled = rEvent.IsEnabled;
        bool bChecked = false;
        OUString aText;
        frame::status::Visibility aVisibility;
        if (rEvent.State >>= bChecked)
            rState.bChecked = bChecked;
        else if (rEvent.State >>= aVisibility)
            rState.bVisible = aVisibility.bVisible;
        else if (rEvent.State >>= aText)
            rState.aText = aText;
        // A state without a value (nothing the command applies to) clears the last one.
        if (!(rEvent.State >>= bChecked) && !(rEvent.State >>= aVisibility))
            rState.aValue = rEvent.State;
        if (maChangedHdl)
            maChangedHdl(sal_uInt16(i + 1));
    }
}

void DispatchStates::DispatcherGone(const orv::Reference<orv::XInterface>& xSource)
{
    for (size_t i = 0; i < maStates.size(); ++i)
    {
        State& rState = maStates[i];
        if (!rState.xDispatch.is() ||
            orv::Reference<orv::XInterface>(rState.xDispatch, orv::QUERY) != xSource)
            continue;
        rState.xDispatch.clear();
        rState.bEnabled = false;
        if (maChangedHdl)
            maChangedHdl(sal_uInt16(i + 1));
    }
}

bool DispatchStates::Dispatch(sal_uInt16 nId,
                              const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs)
{
    const State* pState = StateOf(nId);
    if (!pState || !pState->xDispatch.is() || !pState->bEnabled)
        return false;
    // Held here: the command may close the frame and with it these states.
    const orv::Reference<frame::XDispatch> xDispatch = pState->xDispatch;
    const util::URL aURL = ImplURL(pState->aCommand);
    xDispatch->dispatch(aURL, rArgs);
    return true;
}

void DispatchStates::dispose()
{
    if (!mxListener.is())
        return;
    mxListener->Forget();
    std::vector<State> aStates;
    aStates.swap(maStates);
    for (const State& rState : aStates)
    {
        if (!rState.xDispatch.is())
            continue;
        try
        {
            rState.xDispatch->removeStatusListener(mxListener.get(), ImplURL(rState.aCommand));
        }
        catch (const orv::RuntimeException&)
        {
            // A dispatcher that went meanwhile holds no listener any more.
            cppo::logDroppedException();
        }
    }
    mxListener.clear();
    // The provider may be the frame that holds these states.
    mxProvider.clear();
    maChangedHdl = nullptr;
}
} // namespace qfx
