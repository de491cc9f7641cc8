// The remote round trip of add3 measured from C++, for python_bench to compare the same call
// made from Python with: connects to the office at the URL, creates the adder there and prints
// the mean nanoseconds of one call.

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/pybench/XAdder.hxx>
#include <cppo/bootstrap.hxx>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// Made before the clock starts, so first-call costs stay out of the mean; the sum check still
// counts them.
constexpr int WARM_UP_CALLS = 1000;

// Bootstraps a local context from a temporary ini file that names the libraries needed to connect.
// The result is empty when that file cannot be created or written in full.
orv::Reference<orv::XComponentContext> clientContext()
{
    // A writable array, because mkstemp replaces the X's in place with the name it chose.
    char aPath[] = "/tmp/pybench-XXXXXX";
    const int fd = ::mkstemp(aPath);
    if (fd < 0)
        return {};
    const char aIni[] =
        "ORV_COMPONENTS=liblinkresolve.so libchanconnect.so libbridgefac.so libwirebridge.so\n";
    // sizeof counts the terminating null, which must not reach the file; a short write counts as
    // failure.
    const bool bWritten =
        ::write(fd, aIni, sizeof aIni - 1) == static_cast<ssize_t>(sizeof aIni - 1);
    ::close(fd);
    // The bootstrap is given the file by URL, so the file is removed only afterwards.
    orv::Reference<orv::XComponentContext> xContext;
    if (bWritten)
        xContext = cppo::defaultBootstrap_InitialComponentContext(
            OUString::createFromAscii((std::string("file://") + aPath).c_str()));
    ::unlink(aPath);
    return xContext;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::printf("remoteroundtrip_bench: run by python_bench, which prints the figures\n");
        return 0;
    }
    // Also the divisor of the mean, so it must be above zero. The check total 6 * (1000 + nCalls)
    // fits 32 bits up to 357,912,941 calls.
    const int nCalls = std::atoi(argv[2]);
    try
    {
        orv::Reference<orv::XComponentContext> xLocal = clientContext();
        orv::Reference<com::tav::quor::bridge::XOrvUrlResolver> xResolver(
            xLocal->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.bridge.OrvUrlResolver", xLocal),
            orv::QUERY_THROW);
        orv::Reference<orv::XComponentContext> xRemote(
            xResolver->resolve(OUString::createFromAscii(argv[1])), orv::QUERY_THROW);
        // Created by the remote context's own service manager, so the adder lives in the office
        // and its calls cross the connection.
        orv::Reference<com::tav::quor::pybench::XAdder> xAdder(
            xRemote->getServiceManager()->createInstanceWithContext(u"com.tav.quor.pybench.Adder",
                                                                    xRemote),
            orv::QUERY_THROW);
        sal_Int32 nSum = 0;
        for (int i = 0; i < WARM_UP_CALLS; ++i)
            nSum += xAdder->add3(1, 2, 3);
        const auto aStart = std::chrono::steady_clock::now();
        for (int i = 0; i < nCalls; ++i)
            nSum += xAdder->add3(1, 2, 3);
        const auto aEnd = std::chrono::steady_clock::now();
        // Each call returns 1 + 2 + 3 = 6, so 5000 timed calls must total 6 * 6000 = 36000.
        if (nSum != 6 * (WARM_UP_CALLS + nCalls))
        {
            std::fprintf(stderr, "remoteroundtrip_bench: wrong sums\n");
            return 1;
        }
        // The bare number is all that a successful run prints; 2,000,000 ns over 1000 calls gives
        // 2000.0.
        std::printf("%.1f\n",
                    std::chrono::duration<double, std::nano>(aEnd - aStart).count() / nCalls);
        return 0;
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "remoteroundtrip_bench: %s\n", e.Message.toUtf8().getStr());
        return 1;
    }
}
