// quorclient: reaches a running office (or any process that accepts vrp connections) by a
// component URL, lists the services of its service manager and calls into it, so a person can
// see remote bridging work.
//
//   quorclient [--call SERVICE] URL
//   URL, e.g. "orv:socket,host=localhost,port=2002;vrp;QuorOffice.ComponentContext"
//
// The object named in the URL may be a component context (its service manager is used) or a
// service manager. --call creates that service in the remote process and names what it got.
// Exit status: 0 done, 1 a failure (said on standard error), 2 bad arguments.

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/bootstrap.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
using rtl::OUString;

namespace
{
std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

int usage()
{
    std::fprintf(stderr, "usage: quorclient [--call SERVICE] "
                         "orv:socket,host=HOST,port=PORT;vrp;QuorOffice.ComponentContext\n");
    return 2;
}

// A local context that knows the libraries a remote call needs, from an ini of its own (the
// office's default registry need not hold them).
orv::Reference<orv::XComponentContext> localContext()
{
    char aPath[] = "/tmp/quorclient-XXXXXX";
    int fd = ::mkstemp(aPath);
    if (fd < 0)
        throw orv::Exception(OUString(u"cannot write the client's bootstrap file"), nullptr);
    const char aIni[] = "ORV_COMPONENTS=liblinkresolve.so libchanconnect.so libbridgefac.so "
                        "libwirebridge.so\n";
    bool bWritten = ::write(fd, aIni, sizeof aIni - 1) == static_cast<ssize_t>(sizeof aIni - 1);
    ::close(fd);
    orv::Reference<orv::XComponentContext> xContext;
    if (bWritten)
        xContext = cppo::defaultBootstrap_InitialComponentContext(
            OUString::createFromAscii((std::string("file://") + aPath).c_str()));
    ::unlink(aPath);
    if (!xContext.is())
        throw orv::Exception(OUString(u"cannot bootstrap the client"), nullptr);
    return xContext;
}

int run(const OUString& rUrl, const OUString& rCall)
{
    orv::Reference<orv::XComponentContext> xLocal = localContext();
    int nResult = 1;
    {
        orv::Reference<bridge::XOrvUrlResolver> xResolver(
            xLocal->getServiceManager()->createInstanceWithContext(
                OUString(u"com.tav.quor.bridge.OrvUrlResolver"), xLocal),
            orv::QUERY);
        if (!xResolver.is())
            throw orv::Exception(OUString(u"no URL resolver in this installation"), nullptr);
        orv::Reference<orv::XInterface> xObject = xResolver->resolve(rUrl);
        if (!xObject.is())
            throw orv::Exception(OUString(u"the other side offers no object of that name"),
                                 nullptr);
        orv::Reference<orv::XComponentContext> xRemote(xObject, orv::QUERY);
        orv::Reference<lang::XMultiComponentFactory> xManager =
            xRemote.is() ? xRemote->getServiceManager()
                         : orv::Reference<lang::XMultiComponentFactory>(xObject, orv::QUERY);
        if (!xManager.is())
            throw orv::Exception(
                OUString(u"the object is no component context and no service manager"), nullptr);
        orv::Reference<lang::XServiceInfo> xInfo(xManager, orv::QUERY);
        std::printf("service manager: %s\n",
                    xInfo.is() ? utf8(xInfo->getImplementationName()).c_str() : "(unnamed)");
        std::vector<std::string> aNames;
        for (const OUString& s : xManager->getAvailableServiceNames())
            aNames.push_back(utf8(s));
        std::sort(aNames.begin(), aNames.end());
        std::printf("%zu services:\n", aNames.size());
        for (const std::string& s : aNames)
            std::printf("  %s\n", s.c_str());
        nResult = 0;
        if (!rCall.isEmpty())
        {
            orv::Reference<orv::XInterface> xMade =
                xManager->createInstanceWithContext(rCall, xRemote);
            orv::Reference<lang::XServiceInfo> xMadeInfo(xMade, orv::QUERY);
            if (!xMade.is())
            {
                std::fprintf(stderr, "quorclient: %s could not be created\n", utf8(rCall).c_str());
                nResult = 1;
            }
            else
                std::printf("created %s: %s\n", utf8(rCall).c_str(),
                            xMadeInfo.is() ? utf8(xMadeInfo->getImplementationName()).c_str()
                                           : "(no service information)");
        }
    }
    orv::Reference<lang::XComponent>(xLocal, orv::QUERY)->dispose();
    return nResult;
}
} // namespace

int main(int argc, char** argv)
{
    OUString aCall, aUrl;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--call") == 0 && i + 1 < argc)
            aCall = OUString::createFromAscii(argv[++i]);
        else if (argv[i][0] != '-' && aUrl.isEmpty())
            aUrl = OUString::createFromAscii(argv[i]);
        else
            return usage();
    }
    if (aUrl.isEmpty())
        return usage();
    int nResult = 1;
    try
    {
        nResult = run(aUrl, aCall);
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "quorclient: %s\n", utf8(e.Message).c_str());
    }
    std::fflush(stdout);
    // Bridge threads may still be ending: leave without running static destructors under them.
    std::_Exit(nResult);
}
