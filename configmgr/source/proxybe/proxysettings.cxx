// The system's proxy and bypass lists read from the environment's proxy variables and turned into
// property records; credentials in a proxy URL are dropped.
#include "proxysettings.hxx"

#include <cstdlib>
#include <string>
#include <vector>

namespace backend = com::tav::quor::configuration::backend;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{

std::vector<OUString> splitAtSpaces(const OUString& rList)
{
    std::vector<OUString> aTokens;
    sal_Int32 nIndex = 0;
    do
        aTokens.push_back(rList.getToken(0, u' ', nIndex));
    while (nIndex >= 0);
    return aTokens;
}

backend::PropertyInfo record(const char16_t* pName, const char16_t* pType, const orv::Any& rValue)
{
    return backend::PropertyInfo(OUString(u"org.lumivex.Inet/Settings/") + pName, pType, rValue,
                                 false);
}

// The value of the variable in lower case, else in capitals; empty when neither is set.
std::string variable(const std::string& rLower)
{
    if (const char* p = std::getenv(rLower.c_str()); p && *p)
        return p;
    std::string aUpper = rLower;
    for (char& c : aUpper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    if (const char* p = std::getenv(aUpper.c_str()); p && *p)
        return p;
    return std::string();
}

// "http://user:secret@host:3128/path" is "host:3128": credentials never reach the settings.
std::string hostAndPort(std::string aUrl)
{
    if (const auto n = aUrl.find("://"); n != std::string::npos)
        aUrl.erase(0, n + 3);
    aUrl = aUrl.substr(0, aUrl.find('/'));
    if (const auto n = aUrl.rfind('@'); n != std::string::npos)
        aUrl.erase(0, n + 1);
    // A space would split the entry in the list.
    return aUrl.find(' ') == std::string::npos ? aUrl : std::string();
}

} // namespace

ProxySetting findProxySetting(const OUString& rProxyList, const OUString& rScheme)
{
    for (const OUString& rEntry : splitAtSpaces(rProxyList))
    {
        const sal_Int32 nEquals = rEntry.indexOf(u'=');
        OUString aAddress;
        if (nEquals >= 0)
        {
            if (rEntry.copy(0, nEquals) != rScheme)
                continue;
            aAddress = rEntry.copy(nEquals + 1);
        }
        else
        {
            if (!rScheme.isEmpty())
                continue;
            aAddress = rEntry;
        }
        ProxySetting aSetting;
        const sal_Int32 nColon = aAddress.indexOf(u':');
        aSetting.Server = nColon < 0 ? aAddress : aAddress.copy(0, nColon);
        if (nColon >= 0)
        {
            const sal_Int32 nNext = aAddress.indexOf(u':', nColon + 1);
            aSetting.Port = nNext < 0 ? aAddress.copy(nColon + 1)
                                      : aAddress.copy(nColon + 1, nNext - nColon - 1);
        }
        return aSetting;
    }
    return ProxySetting();
}

// The bypass names without those the proxy list mentions, last first; then the server and
// port of every scheme, a default entry standing for all three.
orv::Sequence<backend::PropertyInfo> proxyRecords(const OUString& rProxyList,
                                                  const OUString& rBypassList)
{
    std::vector<backend::PropertyInfo> aRecords{
        record(u"lvInetProxyType", u"int", orv::Any(sal_Int32(1)))};
    if (!rBypassList.isEmpty())
    {
        OUString aNoProxy;
        for (const OUString& rToken : splitAtSpaces(rBypassList))
        {
            if (rProxyList.indexOf(rToken) >= 0)
                continue;
            aNoProxy = aNoProxy.isEmpty() ? rToken : rToken + u";" + aNoProxy;
        }
        aRecords.push_back(record(u"lvInetNoProxy", u"string", orv::Any(aNoProxy)));
    }
    if (!rProxyList.isEmpty())
    {
        const ProxySetting aDefault = findProxySetting(rProxyList, OUString());
        ProxySetting aHttp = findProxySetting(rProxyList, u"http");
        ProxySetting aHttps = findProxySetting(rProxyList, u"https");
        ProxySetting aFtp = findProxySetting(rProxyList, u"ftp");
        if (!aDefault.Server.isEmpty())
        {
            aHttp.Server = aHttps.Server = aFtp.Server = aDefault.Server;
            if (!aDefault.Port.isEmpty())
                aHttp.Port = aHttps.Port = aFtp.Port = aDefault.Port;
            else
                aHttps.Port = aFtp.Port = aHttp.Port;
        }
        const struct
        {
            const ProxySetting& setting;
            const char16_t* name;
            const char16_t* port;
        } aSchemes[] = {{aHttp, u"lvInetHTTPProxyName", u"lvInetHTTPProxyPort"},
                        {aHttps, u"lvInetHTTPSProxyName", u"lvInetHTTPSProxyPort"},
                        {aFtp, u"lvInetFTPProxyName", u"lvInetFTPProxyPort"}};
        for (const auto& r : aSchemes)
        {
            if (!r.setting.Server.isEmpty())
                aRecords.push_back(record(r.name, u"string", orv::Any(r.setting.Server)));
            if (!r.setting.Port.isEmpty())
                aRecords.push_back(record(r.port, u"int", orv::Any(r.setting.Port.toInt32())));
        }
    }
    return orv::Sequence<backend::PropertyInfo>(aRecords.data(), sal_Int32(aRecords.size()));
}

OUString proxyListFromEnvironment()
{
    std::string aList;
    const std::pair<const char*, const char*> aVariables[] = {{"all_proxy", ""},
                                                              {"http_proxy", "http="},
                                                              {"https_proxy", "https="},
                                                              {"ftp_proxy", "ftp="}};
    for (auto [pVariable, pPrefix] : aVariables)
    {
        const std::string aAddress = hostAndPort(variable(pVariable));
        if (aAddress.empty())
            continue;
        if (!aList.empty())
            aList += ' ';
        aList += pPrefix + aAddress;
    }
    return OUString::fromUtf8(aList);
}

OUString bypassListFromEnvironment()
{
    std::string aList;
    std::string aToken;
    for (char c : variable("no_proxy") + ",")
    {
        if (c == ',' || c == ' ' || c == '\t')
        {
            if (!aToken.empty())
                aList += (aList.empty() ? "" : " ") + aToken;
            aToken.clear();
        }
        else
            aToken += c;
    }
    return OUString::fromUtf8(aList);
}
