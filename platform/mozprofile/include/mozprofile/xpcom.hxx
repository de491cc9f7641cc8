// The few XPCOM services the address book's profile handling calls: the component registrar,
// the observer service, the directory service with its providers, and the preferences.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mozprofile
{

/** Mozilla's result codes. */
enum class NsResult : std::uint32_t
{
    Ok = 0,
    NotImplemented = 0x80004001,
    NoInterface = 0x80004002,
    NullPointer = 0x80004003,
    Abort = 0x80004004,
    Failure = 0x80004005,
    NoAggregation = 0x80040110,
    OutOfMemory = 0x8007000E,
    InvalidArgument = 0x80070057,
    FileUnrecognizedPath = 0x80520001,
    FileNotFound = 0x80520012
};

inline bool failed(NsResult e)
{
    return e != NsResult::Ok;
}

/** A counted XPCOM object; shared_ptr does the (atomic) counting. */
class Supports
{
public:
    virtual ~Supports() = default;
};

/** What the registrar creates a contract's object with. */
class Factory
{
public:
    virtual ~Factory() = default;
    virtual NsResult createInstance(Supports* pOuter, std::shared_ptr<Supports>& rResult) = 0;
};

/** Answers directory keys with folders or files. */
class DirectoryServiceProvider
{
public:
    virtual ~DirectoryServiceProvider() = default;
    virtual NsResult getFile(const char* pKey, bool* pPersistent, std::string* pFile) = 0;
};

/** Topics sent to observers with their subject and context text. */
class ObserverService
{
public:
    using Observer = std::function<void(Supports* pSubject, const std::string& rTopic,
                                        const std::string& rData)>;
    int addObserver(Observer aObserver);
    void removeObserver(int nId);
    void notifyObservers(Supports* pSubject, const std::string& rTopic, const std::string& rData);

private:
    std::mutex m_aMutex;
    std::map<int, Observer> m_aObservers;
    int m_nNextId = 1;
};

/** The keys of the directory service: defined ones, then the providers in order; persistent
    answers are kept until undefined. */
class DirectoryService
{
public:
    void registerProvider(const std::shared_ptr<DirectoryServiceProvider>& pProvider);
    void unregisterProvider(const std::shared_ptr<DirectoryServiceProvider>& pProvider);
    NsResult get(const std::string& rKey, std::string& rFile);
    void define(const std::string& rKey, const std::string& rFile);
    void undefine(const std::string& rKey);

private:
    std::mutex m_aMutex;
    std::map<std::string, std::string> m_aDefined;
    std::vector<std::shared_ptr<DirectoryServiceProvider>> m_aProviders;
};

/** Preferences: read from the "PrefF" file (prefs.js) when the service is created; changes
    stay in memory, nothing is written back. */
class Preferences : public Supports
{
public:
    /** Reads the user_pref lines of the file; none when it cannot be read. */
    explicit Preferences(const std::string& rPrefsFile);
    NsResult getCharPref(const std::string& rName, std::string& rValue) const;
    NsResult getIntPref(const std::string& rName, std::int32_t& rValue) const;
    NsResult getBoolPref(const std::string& rName, bool& rValue) const;
    NsResult setCharPref(const std::string& rName, const std::string& rValue);
    NsResult setIntPref(const std::string& rName, std::int32_t nValue);
    NsResult setBoolPref(const std::string& rName, bool bValue);
    bool hasPref(const std::string& rName) const;
    /** The names of the preferences that begin with rPrefix, in order. */
    std::vector<std::string> names(const std::string& rPrefix) const;

private:
    struct Value
    {
        enum class Type
        {
            Text,
            Integer,
            Boolean
        } eType;
        std::string aText;
        std::int32_t nNumber = 0;
    };
    mutable std::mutex m_aMutex;
    std::map<std::string, Value> m_aValues;
};

/** One XPCOM instance: its services by contract-id path. */
class Xpcom
{
public:
    /** The process's instance. */
    static Xpcom& instance();

    NsResult registerFactory(const std::string& rClassId, const std::string& rClassName,
                             const std::string& rContractPath, std::shared_ptr<Factory> pFactory);
    /** The contract's service, created by its factory at the first request. */
    NsResult getService(const std::string& rContractPath, std::shared_ptr<Supports>& rService);
    template <class T> std::shared_ptr<T> service(const std::string& rContractPath)
    {
        std::shared_ptr<Supports> p;
        return failed(getService(rContractPath, p)) ? nullptr : std::dynamic_pointer_cast<T>(p);
    }

    ObserverService& observers() { return m_aObservers; }
    DirectoryService& directories() { return m_aDirectories; }
    /** The preferences service ("preferences-service;1", also "preferences;1"), made at the
        first request over the "PrefF" file of that moment. */
    std::shared_ptr<Preferences> preferences();
    /** Drops the preferences service, so the next request reads the file again. */
    void releasePreferences();

    /** The profile folders' provider of the profile manager and its use count. */
    struct ProviderSlot
    {
        std::shared_ptr<DirectoryServiceProvider> pProvider;
        int nUses = 0;
    };
    ProviderSlot& profileProvider() { return m_aProfileProvider; }

private:
    struct Registration
    {
        std::string aClassId, aClassName;
        std::shared_ptr<Factory> pFactory;
        std::shared_ptr<Supports> pService;
    };
    std::mutex m_aMutex;
    std::map<std::string, Registration> m_aContracts;
    std::shared_ptr<Preferences> m_pPreferences;
    ObserverService m_aObservers;
    DirectoryService m_aDirectories;
    ProviderSlot m_aProfileProvider;
};

} // namespace mozprofile
