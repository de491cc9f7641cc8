// ucbhelper::CommandEnvironment: the environment a caller hands a content's commands, with the
// interaction handler they ask about failures.
#pragma once

#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/ucb/XCommandEnvironment.hxx>
#include <cppo/implbase.hxx>

namespace ucbhelper
{

class CommandEnvironment : public cppo::WeakImplHelper<com::tav::quor::ucb::XCommandEnvironment>
{
public:
    explicit CommandEnvironment(
        const com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler>& xHandler)
        : m_xHandler(xHandler)
    {
    }

    com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler>
        SAL_CALL getInteractionHandler() override
    {
        return m_xHandler;
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler> m_xHandler;
};

} // namespace ucbhelper
