// The proxy backend: records from the system's lists, the lists from the environment, and the
// layer as the office reaches it.

#include "../proxysettings.hxx"
#include "layerrecorder.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/util/XTimeStamped.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;
using Lines = std::vector<std::string>;

namespace
{

// "name=value" per record, the name without "org.lumivex.Inet/Settings/lvInet".
Lines lines(const orv::Sequence<backend::PropertyInfo>& rRecords)
{
    Lines a;
    for (const auto& r : rRecords)
    {
        EXPECT_EQ(0, r.Name.indexOf(u"org.lumivex.Inet/Settings/lvInet"));
        EXPECT_FALSE(r.Protected);
        std::string aLine(r.Name.copy(32).toUtf8().view());
        OUString aText;
        sal_Int32 nValue = 0;
        if (r.Value >>= aText)
        {
            EXPECT_EQ(OUString(u"string"), r.Type);
            aLine += "=" + std::string(aText.toUtf8().view());
        }
        else if (r.Value >>= nValue)
        {
            EXPECT_EQ(OUString(u"int"), r.Type);
            aLine += "=" + std::to_string(nValue);
        }
        a.push_back(aLine);
    }
    return a;
}

void clearProxyEnvironment()
{
    for (const char* p : {"all_proxy", "http_proxy", "https_proxy", "ftp_proxy", "no_proxy",
                          "ALL_PROXY", "HTTP_PROXY", "HTTPS_PROXY", "FTP_PROXY", "NO_PROXY"})
        ::unsetenv(p);
}

} // namespace

TEST(ProxyRecords, FromTheSystemLists)
{
    const struct
    {
        const char16_t* proxies;
        const char16_t* bypass;
        Lines expected;
    } aCases[] = {
        {u"proxy:8080",
         u"",
         {"ProxyType=1", "HTTPProxyName=proxy", "HTTPProxyPort=8080", "HTTPSProxyName=proxy",
          "HTTPSProxyPort=8080", "FTPProxyName=proxy", "FTPProxyPort=8080"}},
        {u"http=a:1 ftp=b:2",
         u"",
         {"ProxyType=1", "HTTPProxyName=a", "HTTPProxyPort=1", "FTPProxyName=b", "FTPProxyPort=2"}},
        {u"proxy http=a:1",
         u"",
         {"ProxyType=1", "HTTPProxyName=proxy", "HTTPProxyPort=1", "HTTPSProxyName=proxy",
          "HTTPSProxyPort=1", "FTPProxyName=proxy", "FTPProxyPort=1"}},
        {u"HTTP=a:1", u"", {"ProxyType=1"}},
        {u"http=a", u"", {"ProxyType=1", "HTTPProxyName=a"}},
        {u"", u"x y z", {"ProxyType=1", "NoProxy=z;y;x"}},
        {u"p1:80",
         u"p1 x",
         {"ProxyType=1", "NoProxy=x", "HTTPProxyName=p1", "HTTPProxyPort=80", "HTTPSProxyName=p1",
          "HTTPSProxyPort=80", "FTPProxyName=p1", "FTPProxyPort=80"}},
        {u"", u"", {"ProxyType=1"}},
        {u"p:1",
         u"p",
         {"ProxyType=1", "NoProxy=", "HTTPProxyName=p", "HTTPProxyPort=1", "HTTPSProxyName=p",
          "HTTPSProxyPort=1", "FTPProxyName=p", "FTPProxyPort=1"}},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.expected, lines(proxyRecords(c.proxies, c.bypass)))
            << OUString(c.proxies).toUtf8().view() << " | " << OUString(c.bypass).toUtf8().view();
}

TEST(ProxyRecords, ListsFromTheEnvironment)
{
    clearProxyEnvironment();
    ::setenv("http_proxy", "http://user:secret@proxy.example:3128/", 1);
    ::setenv("HTTPS_PROXY", "proxy.example:3129", 1);
    ::setenv("ftp_proxy", "ftp://ftp.example", 1);
    ::setenv("no_proxy", "localhost, .example.org,10.0.0.1", 1);
    EXPECT_EQ(OUString(u"http=proxy.example:3128 https=proxy.example:3129 ftp=ftp.example"),
              proxyListFromEnvironment());
    EXPECT_EQ(OUString(u"localhost .example.org 10.0.0.1"), bypassListFromEnvironment());
    ::setenv("all_proxy", "socks://all.example:1080", 1);
    ::setenv("HTTP_PROXY", "ignored:1", 1); // the lower-case variable wins
    EXPECT_EQ(OUString(u"all.example:1080 http=proxy.example:3128 https=proxy.example:3129 "
                       u"ftp=ftp.example"),
              proxyListFromEnvironment());
    clearProxyEnvironment();
    EXPECT_TRUE(proxyListFromEnvironment().isEmpty());
}

TEST(ProxyBackend, LayerFollowsTheEnvironment)
{
    office::OfficeSetup aSetup;
    aSetup.components.push_back(u"libcfglayers.so");
    aSetup.components.push_back(u"libproxybackend.so");
    auto xContext = office::createOfficeContext(aSetup);
    {
        orv::Reference<backend::XSingleLayerStratum> xBackend(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.backend.WinInetBackend", xContext),
            orv::QUERY_THROW);
        EXPECT_FALSE(xBackend->getLayer(u"org.lumivex.System", u"").is());
        EXPECT_THROW(xBackend->getUpdatableLayer(u"org.lumivex.Inet"), lang::NoSupportException);
        orv::Reference<backend::XLayer> xLayer = xBackend->getLayer(u"org.lumivex.Inet", u"");
        ASSERT_TRUE(xLayer.is());
        EXPECT_TRUE(xBackend->getLayer(u"org.lumivex.Inet", u"") == xLayer);

        clearProxyEnvironment();
        ::setenv("http_proxy", "http://a:1", 1);
        ::setenv("no_proxy", "b", 1);
        rtl::Reference<LayerRecorder> xRecorder(new LayerRecorder);
        xLayer->readData(xRecorder.get());
        EXPECT_EQ((std::vector<std::string>{
                      "startLayer", "node org.lumivex.Inet 0 0", "node Settings 0 0",
                      "property lvInetProxyType 0 long 0", "value 1", "endProperty",
                      "property lvInetNoProxy 0 string 0", "value 'b'", "endProperty",
                      "property lvInetHTTPProxyName 0 string 0", "value 'a'", "endProperty",
                      "property lvInetHTTPProxyPort 0 long 0", "value 1", "endProperty", "endNode",
                      "endNode", "endLayer"}),
                  xRecorder->aEvents);
        orv::Reference<util::XTimeStamped> xStamp(xLayer, orv::QUERY_THROW);
        EXPECT_EQ(OUString(u"http=a:1b"), xStamp->getTimestamp());
        ::setenv("no_proxy", "c", 1);
        EXPECT_EQ(OUString(u"http=a:1c"), xStamp->getTimestamp());
        clearProxyEnvironment();
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}
