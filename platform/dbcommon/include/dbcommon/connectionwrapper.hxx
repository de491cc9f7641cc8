// The base of connections that wrap another driver's connection: the inner connection is
// aggregated through a proxy of the proxy factory, so every interface it offers is reachable
// on the wrapper and answers with the wrapper's identity.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Reference.hxx>
#include <osl/interlck.h>

namespace connectivity
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

class OConnectionWrapper
{
public:
    OConnectionWrapper(const OConnectionWrapper&) = delete;
    OConnectionWrapper& operator=(const OConnectionWrapper&) = delete;

    /** Aggregates a proxy of the inner connection with xDelegator as the outer object. The
        reference count of the delegator is raised meanwhile, so that the proxy's own references
        to it do not end it. Without a proxy factory the inner connection is kept but nothing of
        it is reachable through queryInterface. */
    void setDelegation(const orv::Reference<qdbc::XConnection>& xConnection,
                       const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                       oslInterlockedCount& rRefCount,
                       const orv::Reference<orv::XInterface>& xDelegator);

    /** The inner connection's interfaces through the proxy; empty when there is none. */
    orv::Any queryInterface(const orv::Type& rType) const;
    /** The inner connection's types. */
    orv::Sequence<orv::Type> getTypes() const;
    /** The inner connection's tunnel answer (so that its meta connection stays reachable). */
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) const;

    const orv::Reference<qdbc::XConnection>& getInnerConnection() const { return m_xConnection; }

protected:
    OConnectionWrapper() = default;
    virtual ~OConnectionWrapper();
    /** Lets go of the inner connection. */
    void disposing();

    orv::Reference<orv::XAggregation> m_xProxyConnection;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<lang::XTypeProvider> m_xTypeProvider;
    orv::Reference<lang::XOrvTunnel> m_xTunnel;
};

} // namespace connectivity
