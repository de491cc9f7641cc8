// The base of connections that wrap another driver's connection and delegate to it.
#include <dbcommon/connectionwrapper.hxx>

#include <com/tav/quor/reflection/XProxyFactory.hxx>

namespace connectivity
{
namespace reflection = com::tav::quor::reflection;

OConnectionWrapper::~OConnectionWrapper()
{
    if (m_xProxyConnection.is())
        m_xProxyConnection->setDelegator(nullptr);
}

void OConnectionWrapper::setDelegation(const orv::Reference<qdbc::XConnection>& xConnection,
                                       const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                       oslInterlockedCount& rRefCount,
                                       const orv::Reference<orv::XInterface>& xDelegator)
{
    osl_atomic_increment(&rRefCount);
    m_xConnection = xConnection;
    m_xTypeProvider.set(xConnection, orv::QUERY);
    m_xTunnel.set(xConnection, orv::QUERY);
    if (xFactory.is() && xConnection.is())
    {
        orv::Reference<reflection::XProxyFactory> xProxies(
            xFactory->createInstance(u"com.tav.quor.reflection.ProxyFactory"), orv::QUERY);
        if (xProxies.is())
        {
            m_xProxyConnection = xProxies->makeProxy(xConnection);
            if (m_xProxyConnection.is())
                m_xProxyConnection->setDelegator(xDelegator);
        }
    }
    osl_atomic_decrement(&rRefCount);
}

orv::Any OConnectionWrapper::queryInterface(const orv::Type& rType) const
{
    return m_xProxyConnection.is() ? m_xProxyConnection->queryAggregation(rType) : orv::Any();
}

orv::Sequence<orv::Type> OConnectionWrapper::getTypes() const
{
    return m_xTypeProvider.is() ? m_xTypeProvider->getTypes() : orv::Sequence<orv::Type>();
}

sal_Int64 OConnectionWrapper::getSomething(const orv::Sequence<sal_Int8>& rId) const
{
    return m_xTunnel.is() ? m_xTunnel->getSomething(rId) : 0;
}

void OConnectionWrapper::disposing()
{
    m_xConnection.clear();
}

} // namespace connectivity
