// The provider as the office loads it: registered from its library, created by service name,
// expanding through the office's macro expander.
#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/ucb/XContentProvider.hxx>
#include <cppo/implbase.hxx>
#include <rtl/bootstrap.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{

class Identifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    explicit Identifier(OUString aURL) : m_aURL(std::move(aURL)) {}
    OUString getContentIdentifier() override { return m_aURL; }
    OUString getContentProviderScheme() override { return OUString(u"vnd.tav.quor.expand"); }

private:
    OUString m_aURL;
};

TEST(ExpandProviderComponent, LoadedByTheOfficeExpandsBootstrapMacros)
{
    rtl::Bootstrap::set(OUString(u"QUOR_EXPAND_ROOT"), OUString(u"file:///opt/q"));
    office::OfficeSetup setup;
    setup.components.push_back(
        OUString::fromUtf8(office::programDirectory() + "/libexpandprovider.so"));
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    const orv::Reference<lang::XMultiComponentFactory> xManager = xContext->getServiceManager();

    const orv::Reference<ucb::XContentProvider> xProvider(
        xManager->createInstanceWithContext(OUString(u"com.tav.quor.ucb.ContentProvider"),
                                            xContext),
        orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    const orv::Reference<lang::XServiceInfo> xInfo(xProvider, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.ucb.ExpandContentProvider"),
              xInfo->getImplementationName());

    const orv::Reference<ucb::XContent> xContent = xProvider->queryContent(
        new Identifier(OUString(u"vnd.tav.quor.expand:%24QUOR_EXPAND_ROOT/a%20b")));
    ASSERT_TRUE(xContent.is());
    EXPECT_EQ(OUString(u"file:///opt/q/a b"), xContent->getIdentifier()->getContentIdentifier());

    // No shared instance: every request makes a new provider.
    const orv::Reference<orv::XInterface> xOther = xManager->createInstanceWithContext(
        OUString(u"com.tav.quor.ucb.ExpandContentProvider"), xContext);
    EXPECT_TRUE(xOther.is());
    EXPECT_FALSE(xOther == orv::Reference<orv::XInterface>(xProvider, orv::QUERY));

    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}

} // namespace
