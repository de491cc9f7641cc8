// A Mozilla profile's files from outside, as the address book driver reads them: the product's
// profiles.ini (through the profile inventory, which finds it below
// $MOZILLA_THUNDERBIRD_PROFILE_ROOT) and a profile's prefs.js. The first two bytes split the input
// into the two files.
#include <mozprofile/profiles.hxx>
#include <mozprofile/xpcom.hxx>

#include <scratchfile.hxx>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The static's initialiser runs once per process, at the first input, so the directory and the
// variable are there before the first inventory is made. Later inputs reuse the same directory and
// overwrite its profiles.ini.
const std::string& profileRoot()
{
    static const std::string s_aRoot = []
    {
        const std::string aRoot = quorfuzz::scratchPath(".thunderbird");
        std::filesystem::create_directories(aRoot);
        ::setenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT", aRoot.c_str(), 1);
        return aRoot;
    }();
    return s_aRoot;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const quorfuzz::TwoFiles aFiles(data, size);
    if (!aFiles.valid)
        return 0;
    const std::string& rRoot = profileRoot();
    // Both files are written before the objects that read them are made.
    quorfuzz::writeScratch(rRoot + "/profiles.ini", aFiles.first, aFiles.firstSize);
    const std::string aPrefs = quorfuzz::scratchPath(".prefs.js");
    quorfuzz::writeScratch(aPrefs, aFiles.second, aFiles.secondSize);

    mozprofile::ProfileInventory aInventory;
    constexpr auto THUNDERBIRD = mozprofile::ProductKind::Thunderbird;
    std::vector<std::string> aNames;
    const int nCount = aInventory.listProfiles(THUNDERBIRD, aNames);
    // The list's result, the separate count and the number of names must agree. A broken rule
    // aborts, which libFuzzer reports as a crash and keeps the input for.
    if (nCount != aInventory.countProfiles(THUNDERBIRD) || nCount != int(aNames.size()))
        std::abort();
    // Every listed name must be found again; the path and the in-use test are called only to see
    // that they get through, as any answer is allowed.
    for (const std::string& rName : aNames)
    {
        if (!aInventory.hasProfile(THUNDERBIRD, rName))
            std::abort();
        (void)aInventory.profileDirectoryPath(THUNDERBIRD, rName);
        (void)aInventory.isProfileInUse(THUNDERBIRD, rName);
    }
    // No default is a valid answer, but one that is named must exist.
    const std::string aDefault = aInventory.defaultProfileName(THUNDERBIRD);
    if (!aDefault.empty() && !aInventory.hasProfile(THUNDERBIRD, aDefault))
        std::abort();

    mozprofile::Preferences aPreferences(aPrefs);
    std::string aText;
    std::int32_t nNumber = 0;
    bool bFlag = false;
    // Each name is read as text, number and flag in turn, so a value also meets the getters of the
    // other types.
    for (const char* pName : {"ldap_2.servers.default.uri", "ldap_2.servers.default.maxHits",
                              "mail.collect_addressbook", "ldap_2.autoComplete.useDirectory"})
    {
        (void)aPreferences.getCharPref(pName, aText);
        (void)aPreferences.getIntPref(pName, nNumber);
        (void)aPreferences.getBoolPref(pName, bFlag);
    }
    return 0;
}
