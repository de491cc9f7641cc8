// Hands the changes of a container to a window that lists its elements, for as long as the
// window wants them: a container may outlive the window that listened at it.
#pragma once

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>

#include <functional>
#include <utility>

namespace dared
{

enum class ContainerChange
{
    Inserted,
    Removed,
    Replaced
};

class ContainerChangeForwarder
    : public cppo::WeakImplHelper<com::tav::quor::container::XContainerListener>
{
public:
    using Handler =
        std::function<void(ContainerChange, const com::tav::quor::container::ContainerEvent&)>;

    explicit ContainerChangeForwarder(Handler aHandler) : m_aHandler(std::move(aHandler)) {}

    /** Nothing is handed on any more; called under the solar mutex. */
    void forget() { m_aHandler = nullptr; }

    void elementInserted(const com::tav::quor::container::ContainerEvent& rEvent) override
    {
        tell(ContainerChange::Inserted, rEvent);
    }
    void elementRemoved(const com::tav::quor::container::ContainerEvent& rEvent) override
    {
        tell(ContainerChange::Removed, rEvent);
    }
    void elementReplaced(const com::tav::quor::container::ContainerEvent& rEvent) override
    {
        tell(ContainerChange::Replaced, rEvent);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}

private:
    void tell(ContainerChange eChange, const com::tav::quor::container::ContainerEvent& rEvent)
    {
        SolarMutexGuard aGuard;
        // The handler may forget this forwarder while it runs.
        if (const Handler aHandler = m_aHandler)
            aHandler(eChange, rEvent);
    }

    Handler m_aHandler;
};

} // namespace dared
