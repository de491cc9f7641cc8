// A service of the test's office made, for a while, by a stand-in factory or by none.
#pragma once

#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/factory.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace quortest
{

/** While it lives, the service manager makes the service through the given factory alone; the
    factories it had for the service come back afterwards. */
class ReplacedService
{
public:
    ReplacedService(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
        const rtl::OUString& rName, cppo::ComponentFactoryFunc pCreate)
        : m_xFactories(xContext->getServiceManager(), com::tav::quor::orv::QUERY_THROW)
    {
        const com::tav::quor::orv::Reference<com::tav::quor::container::XEnumeration> xReal =
            com::tav::quor::orv::Reference<com::tav::quor::container::XContentEnumerationAccess>(
                m_xFactories, com::tav::quor::orv::QUERY_THROW)
                ->createContentEnumeration(rName);
        while (xReal.is() && xReal->hasMoreElements())
            if (const com::tav::quor::orv::Any aFactory = xReal->nextElement();
                m_xFactories->has(aFactory))
            {
                m_xFactories->remove(aFactory);
                m_aReal.push_back(aFactory);
            }
        if (pCreate)
        {
            m_aStandIn <<= cppo::createSingleComponentFactory(
                pCreate, u"com.tav.quor.comp.test.StandIn", {rName});
            m_xFactories->insert(m_aStandIn);
        }
    }
    ~ReplacedService()
    {
        if (m_aStandIn.hasValue())
            m_xFactories->remove(m_aStandIn);
        for (const com::tav::quor::orv::Any& a : m_aReal)
            m_xFactories->insert(a);
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::container::XSet> m_xFactories;
    std::vector<com::tav::quor::orv::Any> m_aReal;
    com::tav::quor::orv::Any m_aStandIn;
};

} // namespace quortest
