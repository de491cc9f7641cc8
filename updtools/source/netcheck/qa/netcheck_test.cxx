#include "routetable.hxx"

#include <sal/types.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
const char V4_HEADING[] =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(NetCheck, DefaultRoutesCount)
{
    const std::string aZero32(32, '0');
    const struct
    {
        std::string aV4;
        std::string aV6;
        bool bConnected;
    } aCases[] = {
        {"", "", false},
        {V4_HEADING, "", false},
        // default route over eth0, up, with a gateway
        {std::string(V4_HEADING) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         "", true},
        // only the local network: no default route
        {std::string(V4_HEADING) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         "", false},
        // a default route that is not up, or rejects
        {std::string(V4_HEADING) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
         "", false},
        {std::string(V4_HEADING) + "eth0\t00000000\t0102A8C0\t0201\t0\t0\t100\t00000000\t0\t0\t0\n",
         "", false},
        // a default route over the loopback interface is no connection
        {std::string(V4_HEADING) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "",
         false},
        // IPv6: the kernel's unreachable default on lo does not count, a real one does
        {"",
         aZero32 + " 00 " + aZero32 + " 00 " + aZero32 +
             " ffffffff 00000001 00000000 00200200 lo\n",
         false},
        {"",
         aZero32 + " 00 " + aZero32 +
             " 00 fe800000000000000000000000000001 00000400 00000001 "
             "00000000 00450003 wlan0\n",
         true},
        {"garbage", "more garbage", false},
    };
    for (const auto& rCase : aCases)
        EXPECT_EQ(netcheck::HasDefaultRoute(rCase.aV4, rCase.aV6), rCase.bConnected)
            << rCase.aV4 << rCase.aV6;
}

// The library exports the plain function and answers as the kernel's tables stand, fresh on
// every call.
TEST(NetCheck, ExportedFunctionAsksTheSystem)
{
    void* pLib = ::dlopen(NETCHECK_LIBRARY, RTLD_NOW);
    ASSERT_NE(pLib, nullptr) << ::dlerror();
    using Fn = sal_Bool (*)();
    auto pHas = reinterpret_cast<Fn>(::dlsym(pLib, "hasInternetConnection"));
    ASSERT_NE(pHas, nullptr);
    auto pVersion = reinterpret_cast<const char* (*)()>(::dlsym(pLib, "GetVersionInfo"));
    ASSERT_NE(pVersion, nullptr);
    EXPECT_NE(std::string(pVersion()).find("netcheck"), std::string::npos);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pHas() != sal_False, netcheck::SystemReportsConnection());
    ::dlclose(pLib);
}
} // namespace
