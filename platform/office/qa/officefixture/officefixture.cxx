/*
 * Starts an office context for a test, offers its service manager as a service factory, and
 * disposes the context when the test ends.
 */
#include "officefixture.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace officetest
{
void OfficeFixture::StartOffice(const std::vector<rtl::OUString>& rComponents,
                                const rtl::OUString& rConfiguration)
{
    office::OfficeSetup aSetup;
    aSetup.components = rComponents;
    aSetup.configuration = rConfiguration;
    try
    {
        m_xContext = office::createOfficeContext(aSetup);
    }
    catch (const orv::Exception& e)
    {
        // FAIL returns from this function only, so a test has to wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there.
        FAIL() << rtl::OUStringToOString(e.Message, RTL_TEXTENCODING_UTF8).getStr();
    }
}

orv::Reference<lang::XMultiServiceFactory> OfficeFixture::ServiceFactory() const
{
    if (!m_xContext.is())
        return {};
    return orv::Reference<lang::XMultiServiceFactory>(m_xContext->getServiceManager(), orv::QUERY);
}

void OfficeFixture::TearDown()
{
    // Also runs after a failed StartOffice, when there is no context to dispose.
    if (orv::Reference<lang::XComponent> xComponent{m_xContext, orv::QUERY}; xComponent.is())
        xComponent->dispose();
    m_xContext.clear();
}
} // namespace officetest
