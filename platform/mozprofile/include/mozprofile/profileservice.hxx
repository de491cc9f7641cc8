// XPCOM's profile manager as the address book provides it: the profiles of the bootstrap's
// inventory, switches with their profile-change notifications, and the directory keys of the
// current profile's folder.
#pragma once

#include <mozprofile/profiles.hxx>
#include <mozprofile/xpcom.hxx>

#include <memory>
#include <string>
#include <vector>

namespace mozprofile
{

inline constexpr char PROFILE_MANAGER_CONTRACT[] = "profile/manager;1";
inline constexpr char PROFILE_MANAGER_CLASS_ID[] = "{02B0625B-E7F3-11D2-9F5A-006008A6EFE9}";

/** What the profile manager asks of the bootstrap service. */
class ProfileSource
{
public:
    virtual ProductKind currentProduct() const = 0;
    virtual const ProfileInventory& inventory() const = 0;

protected:
    ~ProfileSource() = default;
};

/** The keys "PrefD", "ProfD" (the profile folder) and "PrefF" (its prefs.js). */
class ProfileDirectoryProvider : public DirectoryServiceProvider
{
public:
    explicit ProfileDirectoryProvider(Xpcom& rXpcom) : m_rXpcom(rXpcom) {}
    NsResult getFile(const char* pKey, bool* pPersistent, std::string* pFile) override;
    /** Empty: no folder. A folder that is not there gives way to the default profile folder
        ("profDef", else "ProfDefNoLoc"); an error when neither is known. */
    NsResult setProfileDir(const std::string& rFolder);
    const std::string& profileDir() const { return m_aFolder; }

private:
    Xpcom& m_rXpcom;
    std::string m_aFolder;
};

/** Shutdown kinds of ShutDownCurrentProfile. */
enum class ProfileShutdown
{
    Quick = 0,
    Persist = 1,
    Cleanse = 2
};

/** XPCOM's profile manager over the bootstrap's inventory; also the change status its
    observers veto or fail a change through, and its own factory. */
class BootstrapProfileService : public Supports,
                                public Factory,
                                public std::enable_shared_from_this<BootstrapProfileService>
{
public:
    BootstrapProfileService(Xpcom& rXpcom, const ProfileSource& rSource);

    // the profile manager
    NsResult getProfileCount(int* pCount) const;
    NsResult getProfileList(std::vector<std::string>* pNames) const;
    NsResult profileExists(const char* pName, bool* pExists) const;
    NsResult getCurrentProfile(std::string* pName);
    NsResult setCurrentProfile(const char* pName);
    NsResult shutDownCurrentProfile(ProfileShutdown eType);
    NsResult createNewProfile() { return NsResult::NotImplemented; }
    NsResult renameProfile() { return NsResult::NotImplemented; }
    NsResult deleteProfile() { return NsResult::NotImplemented; }
    NsResult cloneProfile() { return NsResult::NotImplemented; }

    // its internal side
    /** Registers this object as XPCOM's profile manager and installs the profile folders'
        provider; always Ok. */
    NsResult startupWithArgs();
    bool isStartingUp() const { return m_bStartingUp; }
    NsResult getProfileDir(const char* pName, std::string* pFolder) const;
    bool isCurrentProfileAvailable() const { return m_bCurrentProfileAvailable; }
    NsResult getCurrentProfileDir(std::string* pFolder);

    // the change status
    NsResult vetoChange()
    {
        m_bChangeVetoed = true;
        return NsResult::Ok;
    }
    NsResult changeFailed()
    {
        m_bChangeFailed = true;
        return NsResult::Ok;
    }

    // the factory
    NsResult createInstance(Supports* pOuter, std::shared_ptr<Supports>& rResult) override;

private:
    void notify(const char* pTopic, const std::string& rContext);
    /** The part of a switch before the new folder is set; Ok to go on. */
    NsResult tearDownForSwitch(const std::string& rContext, bool& rVetoed);
    ProfileDirectoryProvider* provider() const;

    Xpcom& m_rXpcom;
    const ProfileSource& m_rSource;
    bool m_bStartingUp = false;
    bool m_bChangeVetoed = false;
    bool m_bChangeFailed = false;
    std::string m_aCurrentProfile;
    bool m_bCurrentProfileAvailable = false;
    bool m_bNetworkTornDown = false;
};

} // namespace mozprofile
