// Stand-in installer runtime library: DllGetVersion answers the version in
// $MSI_STANDIN_VERSION ("major.minor.build"); a record of another size is refused.
#include <cstdio>
#include <cstdlib>

struct DllVersionInfo
{
    unsigned cbSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformID;
};

extern "C" __attribute__((visibility("default"))) int DllGetVersion(DllVersionInfo* pInfo)
{
    const char* pVersion = std::getenv("MSI_STANDIN_VERSION");
    if (!pVersion || pInfo->cbSize != 20)
        return -1;
    return std::sscanf(pVersion, "%u.%u.%u", &pInfo->dwMajorVersion, &pInfo->dwMinorVersion,
                       &pInfo->dwBuildNumber) == 3
               ? 0
               : -1;
}
