// A request for an interaction handler and the answers it can pick, each remembering whether
// it was picked.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdb/XInteractionSupplyParameters.hxx>
#include <com/tav/quor/task/XInteractionContinuation.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

// An answer of an interaction request, remembered when the handler picks it.
template <class Ifc> class InteractionAnswer final : public cppo::WeakImplHelper<Ifc>
{
public:
    void select() override { m_bSelected = true; }
    bool isSelected() const { return m_bSelected; }

private:
    bool m_bSelected = false;
};

class InteractionRequest final
    : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionRequest>
{
public:
    InteractionRequest(
        orv::Any aRequest,
        std::vector<orv::Reference<com::tav::quor::task::XInteractionContinuation>> aAnswers)
        : m_aRequest(std::move(aRequest)), m_aAnswers(std::move(aAnswers))
    {
    }
    orv::Any getRequest() override { return m_aRequest; }
    orv::Sequence<orv::Reference<com::tav::quor::task::XInteractionContinuation>>
    getContinuations() override
    {
        return orv::Sequence<orv::Reference<com::tav::quor::task::XInteractionContinuation>>(
            m_aAnswers.data(), sal_Int32(m_aAnswers.size()));
    }

private:
    orv::Any m_aRequest;
    std::vector<orv::Reference<com::tav::quor::task::XInteractionContinuation>> m_aAnswers;
};

/** The answer that carries the values entered for a statement's parameters. */
class SupplyParametersAnswer final
    : public cppo::WeakImplHelper<com::tav::quor::qdb::XInteractionSupplyParameters>
{
public:
    void select() override { m_bSelected = true; }
    void setParameters(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rValues) override
    {
        m_aValues = rValues;
    }
    bool isSelected() const { return m_bSelected; }
    const orv::Sequence<com::tav::quor::beans::PropertyValue>& values() const { return m_aValues; }

private:
    bool m_bSelected = false;
    orv::Sequence<com::tav::quor::beans::PropertyValue> m_aValues;
};

} // namespace dared
