// A status listener that keeps every enabled state it hears of a command, as a menu item would
// show them.

#pragma once

#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <vector>

class StateRecorder : public cppo::WeakImplHelper<com::tav::quor::frame::XStatusListener>
{
public:
    /** Listens at the dispatch the controller gives for the command; none when it gives none. */
    template <class Controller>
    static rtl::Reference<StateRecorder> listen(Controller& rFrom, const rtl::OUString& rCommand)
    {
        rtl::Reference<StateRecorder> xRecorder = new StateRecorder;
        xRecorder->m_aURL.Complete = rCommand;
        xRecorder->m_xDispatch = rFrom.queryDispatch(xRecorder->m_aURL, rtl::OUString(), 0);
        if (!xRecorder->m_xDispatch.is())
            return {};
        xRecorder->m_xDispatch->addStatusListener(xRecorder.get(), xRecorder->m_aURL);
        return xRecorder;
    }
    void stop() { m_xDispatch->removeStatusListener(this, m_aURL); }

    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override
    {
        aStates.push_back(rEvent.IsEnabled);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<bool> aStates;

private:
    com::tav::quor::util::URL m_aURL;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch> m_xDispatch;
};
