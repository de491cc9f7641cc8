// The profile manager inside XPCOM: profiles of the bootstrap's inventory, profile switches and
// their notifications, and the current profile's directory keys.
#include <mozprofile/profileservice.hxx>

#include <filesystem>
#include <system_error>

namespace mozprofile
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* PROFILE_KEYS[] = {"PrefD", "PrefF", "ProfD"};

bool folderExists(const std::string& rFolder)
{
    std::error_code aError;
    return fs::exists(rFolder, aError);
}
} // namespace

NsResult ProfileDirectoryProvider::getFile(const char* pKey, bool* pPersistent, std::string* pFile)
{
    if (!pKey)
        return NsResult::InvalidArgument;
    if (!pPersistent || !pFile)
        return NsResult::NullPointer;
    if (m_aFolder.empty())
        return NsResult::Failure;
    *pPersistent = true;
    const std::string aKey = pKey;
    if (aKey == "PrefD" || aKey == "ProfD")
        *pFile = m_aFolder;
    else if (aKey == "PrefF")
        *pFile = (fs::path(m_aFolder) / "prefs.js").string();
    else
        return NsResult::Failure;
    return NsResult::Ok;
}

NsResult ProfileDirectoryProvider::setProfileDir(const std::string& rFolder)
{
    if (!m_aFolder.empty() && !rFolder.empty() && rFolder == m_aFolder)
        return NsResult::Ok;
    // The keys were answered from the old folder: the service must ask again.
    if (!m_aFolder.empty())
        for (const char* pKey : PROFILE_KEYS)
            m_rXpcom.directories().undefine(pKey);
    m_aFolder = rFolder;
    if (m_aFolder.empty() || folderExists(m_aFolder))
        return NsResult::Ok;
    std::string aDefault;
    NsResult eResult = m_rXpcom.directories().get("profDef", aDefault);
    if (failed(eResult))
        eResult = m_rXpcom.directories().get("ProfDefNoLoc", aDefault);
    if (failed(eResult))
    {
        // No folder rather than one that is not there: the keys fail instead of misleading.
        m_aFolder.clear();
        return eResult;
    }
    m_aFolder = aDefault;
    return NsResult::Ok;
}

BootstrapProfileService::BootstrapProfileService(Xpcom& rXpcom, const ProfileSource& rSource)
    : m_rXpcom(rXpcom), m_rSource(rSource)
{
}

NsResult BootstrapProfileService::getProfileCount(int* pCount) const
{
    if (!pCount)
        return NsResult::NullPointer;
    *pCount = m_rSource.inventory().countProfiles(m_rSource.currentProduct());
    return NsResult::Ok;
}

NsResult BootstrapProfileService::getProfileList(std::vector<std::string>* pNames) const
{
    if (!pNames)
        return NsResult::NullPointer;
    m_rSource.inventory().listProfiles(m_rSource.currentProduct(), *pNames);
    return NsResult::Ok;
}

NsResult BootstrapProfileService::profileExists(const char* pName, bool* pExists) const
{
    if (!pName || !pExists)
        return NsResult::NullPointer;
    *pExists = m_rSource.inventory().hasProfile(m_rSource.currentProduct(), pName);
    return NsResult::Ok;
}

NsResult BootstrapProfileService::getCurrentProfile(std::string* pName)
{
    if (!pName)
        return NsResult::NullPointer;
    if (!m_aCurrentProfile.empty())
    {
        *pName = m_aCurrentProfile;
        return NsResult::Ok;
    }
    *pName = m_rSource.inventory().defaultProfileName(m_rSource.currentProduct());
    // Asking for the current profile makes the default one current; its result is no answer.
    (void)setCurrentProfile(pName->c_str());
    return NsResult::Ok;
}

NsResult BootstrapProfileService::getProfileDir(const char* pName, std::string* pFolder) const
{
    if (!pName)
        return NsResult::InvalidArgument;
    if (!pFolder)
        return NsResult::NullPointer;
    const std::string aPath =
        m_rSource.inventory().profileDirectoryPath(m_rSource.currentProduct(), pName);
    if (aPath.empty())
        return NsResult::FileUnrecognizedPath;
    std::error_code aError;
    const fs::path aTarget = fs::canonical(aPath, aError);
    *pFolder = aError ? aPath : aTarget.string(); // links followed where they lead somewhere
    return NsResult::Ok;
}

NsResult BootstrapProfileService::getCurrentProfileDir(std::string* pFolder)
{
    std::string aName;
    const NsResult eResult = getCurrentProfile(&aName);
    if (failed(eResult))
        return eResult;
    return getProfileDir(aName.c_str(), pFolder);
}

ProfileDirectoryProvider* BootstrapProfileService::provider() const
{
    return dynamic_cast<ProfileDirectoryProvider*>(m_rXpcom.profileProvider().pProvider.get());
}

void BootstrapProfileService::notify(const char* pTopic, const std::string& rContext)
{
    m_rXpcom.observers().notifyObservers(this, pTopic, rContext);
}

NsResult BootstrapProfileService::tearDownForSwitch(const std::string& rContext, bool& rVetoed)
{
    rVetoed = false;
    m_bChangeVetoed = false;
    notify("profile-approve-change", rContext);
    if (m_bChangeVetoed)
    {
        rVetoed = true;
        return NsResult::Ok;
    }
    notify("profile-change-net-teardown", rContext);
    m_bNetworkTornDown = true;
    notify("profile-change-teardown", rContext);
    return NsResult::Ok;
}

NsResult BootstrapProfileService::setCurrentProfile(const char* pName)
{
    if (!pName)
        return NsResult::InvalidArgument;
    std::string aFolder;
    NsResult eResult = getProfileDir(pName, &aFolder);
    if (failed(eResult))
        return eResult;
    if (!folderExists(aFolder))
        return NsResult::FileNotFound;
    const bool bSwitch = m_bCurrentProfileAvailable;
    if (bSwitch && m_aCurrentProfile == pName)
        return NsResult::Ok;
    const std::string aContext = bSwitch ? "switch" : "startup";
    if (bSwitch)
    {
        // What a veto after the shutdown restores: the profile that was current.
        const std::string aPreviousName = m_aCurrentProfile;
        const std::string aPreviousFolder = provider() ? provider()->profileDir() : std::string();
        if (failed(shutDownCurrentProfile(ProfileShutdown::Persist)))
            return NsResult::Abort;
        bool bVetoed = false;
        tearDownForSwitch(aContext, bVetoed);
        if (bVetoed)
            return NsResult::Ok;
        if (m_bChangeVetoed)
        {
            notify("profile-change-teardown-veto", aContext);
            notify("profile-change-net-restore", aContext);
            m_bNetworkTornDown = false;
            if (!m_bCurrentProfileAvailable && !aPreviousName.empty())
            {
                if (ProfileDirectoryProvider* pProvider = provider())
                    pProvider->setProfileDir(aPreviousFolder);
                m_aCurrentProfile = aPreviousName;
                m_bCurrentProfileAvailable = true;
            }
            return NsResult::Ok;
        }
        notify("profile-before-change", aContext);
        if (m_bChangeFailed)
            return NsResult::Abort;
    }
    if (ProfileDirectoryProvider* pProvider = provider())
        pProvider->setProfileDir(aFolder);
    m_aCurrentProfile = pName;
    m_bCurrentProfileAvailable = true;
    // The preferences are the new profile's: read again at the next request, and at once on a
    // start, while the new profile's folders are in place.
    m_rXpcom.releasePreferences();
    if (!bSwitch)
        m_rXpcom.preferences();
    if (m_bNetworkTornDown)
    {
        notify("profile-change-net-restore", aContext);
        m_bNetworkTornDown = false;
        if (m_bChangeFailed)
            return NsResult::Abort;
    }
    for (const char* pTopic :
         {"profile-do-change", "profile-after-change", "profile-initial-state"})
    {
        notify(pTopic, aContext);
        if (m_bChangeFailed)
            return NsResult::Abort;
    }
    return NsResult::Ok;
}

NsResult BootstrapProfileService::shutDownCurrentProfile(ProfileShutdown eType)
{
    if (eType == ProfileShutdown::Persist || eType == ProfileShutdown::Cleanse)
    {
        const std::string aContext =
            eType == ProfileShutdown::Cleanse ? "shutdown-cleanse" : "shutdown-persist";
        bool bVetoed = false;
        tearDownForSwitch(aContext, bVetoed);
        if (bVetoed)
            return NsResult::Ok;
        notify("profile-before-change", aContext);
    }
    if (ProfileDirectoryProvider* pProvider = provider())
        pProvider->setProfileDir(std::string());
    m_bCurrentProfileAvailable = false;
    m_aCurrentProfile.clear();
    return NsResult::Ok;
}

NsResult BootstrapProfileService::startupWithArgs()
{
    m_rXpcom.registerFactory(PROFILE_MANAGER_CLASS_ID, "Profile Manager", PROFILE_MANAGER_CONTRACT,
                             shared_from_this());
    Xpcom::ProviderSlot& rSlot = m_rXpcom.profileProvider();
    if (rSlot.nUses++ == 0)
    {
        rSlot.pProvider = std::make_shared<ProfileDirectoryProvider>(m_rXpcom);
        m_rXpcom.directories().registerProvider(rSlot.pProvider);
    }
    return NsResult::Ok;
}

NsResult BootstrapProfileService::createInstance(Supports* pOuter,
                                                 std::shared_ptr<Supports>& rResult)
{
    if (pOuter)
        return NsResult::NoAggregation;
    rResult = shared_from_this();
    return NsResult::Ok;
}

} // namespace mozprofile
