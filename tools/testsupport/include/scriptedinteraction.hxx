// An interaction handler that answers as the test says and records what it was asked: for tests
// of components that ask their caller's user (over compcore and the API headers).
#pragma once

#include <com/tav/quor/document/BrokenPackageRequest.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <vector>

namespace quortest
{
class ScriptedInteraction final
    : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    struct Asked
    {
        rtl::OUString aType;  // the request's type name
        rtl::OUString aTitle; // a broken package's title
        bool bQuestion;       // disapprove was offered
    };

    // bApprove: the answer to a question; a notice (approve only) is always approved.
    explicit ScriptedInteraction(bool bApprove) : m_bApprove(bApprove) {}

    void SAL_CALL handle(
        const com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionRequest>& x) override
    {
        namespace task = com::tav::quor::task;
        com::tav::quor::orv::Reference<task::XInteractionContinuation> xApprove, xDisapprove;
        for (const auto& c : x->getContinuations())
        {
            if (com::tav::quor::orv::Reference<task::XInteractionApprove>(
                    c, com::tav::quor::orv::QUERY)
                    .is())
                xApprove = c;
            if (com::tav::quor::orv::Reference<task::XInteractionDisapprove>(
                    c, com::tav::quor::orv::QUERY)
                    .is())
                xDisapprove = c;
        }
        com::tav::quor::document::BrokenPackageRequest aBroken;
        x->getRequest() >>= aBroken;
        m_aAsked.push_back({x->getRequest().getValueTypeName(), aBroken.Title, xDisapprove.is()});
        if (xDisapprove.is() && !m_bApprove)
            xDisapprove->select();
        else if (xApprove.is())
            xApprove->select();
    }

    const std::vector<Asked>& asked() const { return m_aAsked; }

private:
    bool m_bApprove;
    std::vector<Asked> m_aAsked;
};
} // namespace quortest
