// Whether the kernel's IPv4 or IPv6 routing table has a usable default route.
#include "routetable.hxx"

#include <osl/filecontents.hxx>

#include <sstream>
#include <vector>

namespace
{
constexpr unsigned long RTF_UP_FLAG = 0x0001;
constexpr unsigned long RTF_REJECT_FLAG = 0x0200;

std::vector<std::string> fields(const std::string& rLine)
{
    std::istringstream aStream(rLine);
    std::vector<std::string> aFields;
    std::string aField;
    while (aStream >> aField)
        aFields.push_back(aField);
    return aFields;
}

bool usableFlags(const std::string& rHex)
{
    unsigned long nFlags = 0;
    try
    {
        nFlags = std::stoul(rHex, nullptr, 16);
    }
    catch (const std::exception&)
    {
        // flags that do not parse mark no usable route
        return false;
    }
    return (nFlags & RTF_UP_FLAG) && !(nFlags & RTF_REJECT_FLAG);
}

// A table that cannot be read lists no route, as an empty one.
std::string readFile(const char* pPath)
{
    std::string aText;
    if (!osl::readFileContents(pPath, aText))
        aText.clear();
    return aText;
}
} // namespace

namespace netcheck
{
bool HasDefaultRoute(const std::string& rIpv4Table, const std::string& rIpv6Table)
{
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is a heading.
    std::istringstream aV4(rIpv4Table);
    std::string aLine;
    bool bHeading = true;
    while (std::getline(aV4, aLine))
    {
        if (bHeading)
        {
            bHeading = false;
            continue;
        }
        std::vector<std::string> aF = fields(aLine);
        if (aF.size() >= 8 && aF[0] != "lo" && aF[1] == "00000000" && aF[7] == "00000000" &&
            usableFlags(aF[3]))
            return true;
    }
    // dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface; no heading.
    std::istringstream aV6(rIpv6Table);
    while (std::getline(aV6, aLine))
    {
        std::vector<std::string> aF = fields(aLine);
        if (aF.size() >= 10 && aF[9] != "lo" && aF[0] == std::string(32, '0') && aF[1] == "00" &&
            usableFlags(aF[8]))
            return true;
    }
    return false;
}

bool SystemReportsConnection()
{
    return HasDefaultRoute(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"));
}
} // namespace netcheck
