// Compares the table with Python's independent LCID table (locale.windows_locale).
#include <i18npool/mslangid.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

constexpr const char* kPython = "/usr/bin/python3";

bool readWindowsLocale(std::map<unsigned, std::string>& rTable)
{
    const std::string aCommand = std::string(kPython) +
                                 " -c \"import locale\nfor k, v in "
                                 "sorted(locale.windows_locale.items()): print(k, v)\" 2>/dev/null";
    FILE* pPipe = popen(aCommand.c_str(), "r");
    if (!pPipe)
        return false;
    std::string aOut;
    char aBuf[4096];
    for (std::size_t n; (n = fread(aBuf, 1, sizeof aBuf, pPipe)) > 0;)
        aOut.append(aBuf, n);
    if (pclose(pPipe) != 0)
        return false;
    std::istringstream aIn(aOut);
    unsigned nLcid;
    std::string aName;
    while (aIn >> nLcid >> aName)
        rTable[nLcid] = aName;
    return !rTable.empty();
}

TEST(MsLangIdWindowsLocale, AgreesWithPythonWhereBothDefineTheLangid)
{
    std::map<unsigned, std::string> aPython;
    ASSERT_TRUE(readWindowsLocale(aPython)) << "needs Debian's python3 (apt-get install python3)";

    // Rows where the two tables differ by design or by a fault of the other table.
    const std::set<unsigned> aKnownDifferences = {
        0x042D,                 // eu without country here, eu_ES there
        0x0004,                 // zh here, zh_CHS there
        0x0465,                 // dv_MV here, div_MV there
        0x2009,                 // en_JM here, en_JA there
        0x2409,                 // en_BS here, en_CB (Caribbean) there
        0x4809,                 // en_SG here, en_IN there
        0x0453,                 // km_KH here, kh_KH there
        0x0850,                 // mn_MN here, mn_CN there
        0x046B, 0x086B, 0x0C6B, // qu_* here, quz_* there
        0x0C1A, 0x081A, 0x181A, // sr_YU / sh_YU / sh_BA here, sr_SP / sr_BA there
        0x046C,                 // nso_ZA here, ns_ZA there
        0x380A,                 // es_UY here, es_UR there
        0x045A,                 // syr_TR here, syr_SY there
        0x0851,                 // dz_BT here, bo_BT there
        0x042E,                 // hsb_DE here, wen_DE there
        0x082C,                 // only the non-standard az_cyrillic here, az_AZ there
    };

    int nCompared = 0;
    for (const auto& [nLcid, aName] : aPython)
    {
        if (nLcid > 0xFFFF)
            continue;
        const std::string aOurs =
            MsLangId::convertLanguageToIsoByteString(LanguageType(nLcid), '_').getStr();
        if (aOurs.empty())
            continue;
        ++nCompared;
        if (aKnownDifferences.count(nLcid))
            EXPECT_NE(aOurs, aName) << std::hex << nLcid << " now agrees; drop it from the list";
        else
            EXPECT_EQ(aOurs, aName) << std::hex << nLcid;
    }
    EXPECT_GT(nCompared, 150);
}

} // namespace
