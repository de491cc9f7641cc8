// The XPCOM services of the profile handling: registrar, observers, directory keys and the
// preferences of a profile's prefs.js.
#include <mozprofile/xpcom.hxx>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace mozprofile
{

int ObserverService::addObserver(Observer aObserver)
{
    std::lock_guard aGuard(m_aMutex);
    m_aObservers.emplace(m_nNextId, std::move(aObserver));
    return m_nNextId++;
}

void ObserverService::removeObserver(int nId)
{
    std::lock_guard aGuard(m_aMutex);
    m_aObservers.erase(nId);
}

void ObserverService::notifyObservers(Supports* pSubject, const std::string& rTopic,
                                      const std::string& rData)
{
    std::vector<Observer> aCalled;
    {
        // Called outside the lock: an observer may add or remove observers.
        std::lock_guard aGuard(m_aMutex);
        for (const auto& rEntry : m_aObservers)
            aCalled.push_back(rEntry.second);
    }
    for (const Observer& rObserver : aCalled)
        rObserver(pSubject, rTopic, rData);
}

void DirectoryService::registerProvider(const std::shared_ptr<DirectoryServiceProvider>& pProvider)
{
    std::lock_guard aGuard(m_aMutex);
    m_aProviders.push_back(pProvider);
}

void DirectoryService::unregisterProvider(
    const std::shared_ptr<DirectoryServiceProvider>& pProvider)
{
    std::lock_guard aGuard(m_aMutex);
    m_aProviders.erase(std::remove(m_aProviders.begin(), m_aProviders.end(), pProvider),
                       m_aProviders.end());
}

NsResult DirectoryService::get(const std::string& rKey, std::string& rFile)
{
    std::vector<std::shared_ptr<DirectoryServiceProvider>> aProviders;
    {
        std::lock_guard aGuard(m_aMutex);
        if (const auto it = m_aDefined.find(rKey); it != m_aDefined.end())
        {
            rFile = it->second;
            return NsResult::Ok;
        }
        aProviders = m_aProviders;
    }
    for (const auto& pProvider : aProviders)
    {
        bool bPersistent = false;
        std::string aFile;
        if (failed(pProvider->getFile(rKey.c_str(), &bPersistent, &aFile)))
            continue;
        if (bPersistent)
            define(rKey, aFile);
        rFile = aFile;
        return NsResult::Ok;
    }
    return NsResult::Failure;
}

void DirectoryService::define(const std::string& rKey, const std::string& rFile)
{
    std::lock_guard aGuard(m_aMutex);
    m_aDefined[rKey] = rFile;
}

void DirectoryService::undefine(const std::string& rKey)
{
    std::lock_guard aGuard(m_aMutex);
    m_aDefined.erase(rKey);
}

namespace
{
// A quoted string of prefs.js from rLine[rPos] (the opening quote); false when unterminated.
bool readQuoted(const std::string& rLine, size_t& rPos, std::string& rText)
{
    const char cQuote = rLine[rPos++];
    for (; rPos < rLine.size(); ++rPos)
    {
        const char c = rLine[rPos];
        if (c == cQuote)
        {
            ++rPos;
            return true;
        }
        if (c == '\\' && rPos + 1 < rLine.size())
            ++rPos;
        rText += rLine[rPos];
    }
    return false;
}

void skipBlanks(const std::string& rLine, size_t& rPos)
{
    while (rPos < rLine.size() && (rLine[rPos] == ' ' || rLine[rPos] == '\t'))
        ++rPos;
}
} // namespace

Preferences::Preferences(const std::string& rPrefsFile)
{
    std::ifstream aIn(rPrefsFile, std::ios::binary);
    std::string aLine;
    while (aIn && std::getline(aIn, aLine))
    {
        // user_pref("name", value); where value is a quoted text, a number, true or false.
        size_t nPos = aLine.find_first_not_of(" \t");
        if (nPos == std::string::npos || aLine.compare(nPos, 10, "user_pref(") != 0)
            continue;
        nPos += 10;
        skipBlanks(aLine, nPos);
        std::string aName;
        if (nPos >= aLine.size() || aLine[nPos] != '"' || !readQuoted(aLine, nPos, aName))
            continue;
        skipBlanks(aLine, nPos);
        if (nPos >= aLine.size() || aLine[nPos++] != ',')
            continue;
        skipBlanks(aLine, nPos);
        Value aValue{Value::Type::Text, {}, 0};
        if (nPos < aLine.size() && (aLine[nPos] == '"' || aLine[nPos] == '\''))
        {
            if (!readQuoted(aLine, nPos, aValue.aText))
                continue;
        }
        else
        {
            const size_t nEnd = aLine.find(')', nPos);
            if (nEnd == std::string::npos)
                continue;
            std::string aWord = aLine.substr(nPos, nEnd - nPos);
            aWord.erase(aWord.find_last_not_of(" \t") + 1);
            char* pEnd = nullptr;
            const long nNumber = std::strtol(aWord.c_str(), &pEnd, 10);
            if (aWord == "true" || aWord == "false")
                aValue = Value{Value::Type::Boolean, {}, aWord == "true"};
            else if (!aWord.empty() && pEnd && *pEnd == '\0')
                aValue = Value{Value::Type::Integer, {}, std::int32_t(nNumber)};
            else
                continue;
        }
        m_aValues[aName] = aValue;
    }
}

std::vector<std::string> Preferences::names(const std::string& rPrefix) const
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<std::string> aNames;
    for (auto it = m_aValues.lower_bound(rPrefix);
         it != m_aValues.end() && it->first.compare(0, rPrefix.size(), rPrefix) == 0; ++it)
        aNames.push_back(it->first);
    return aNames;
}

NsResult Preferences::getCharPref(const std::string& rName, std::string& rValue) const
{
    std::lock_guard aGuard(m_aMutex);
    const auto it = m_aValues.find(rName);
    if (it == m_aValues.end() || it->second.eType != Value::Type::Text)
        return NsResult::Failure;
    rValue = it->second.aText;
    return NsResult::Ok;
}

NsResult Preferences::getIntPref(const std::string& rName, std::int32_t& rValue) const
{
    std::lock_guard aGuard(m_aMutex);
    const auto it = m_aValues.find(rName);
    if (it == m_aValues.end() || it->second.eType != Value::Type::Integer)
        return NsResult::Failure;
    rValue = it->second.nNumber;
    return NsResult::Ok;
}

NsResult Preferences::getBoolPref(const std::string& rName, bool& rValue) const
{
    std::lock_guard aGuard(m_aMutex);
    const auto it = m_aValues.find(rName);
    if (it == m_aValues.end() || it->second.eType != Value::Type::Boolean)
        return NsResult::Failure;
    rValue = it->second.nNumber != 0;
    return NsResult::Ok;
}

NsResult Preferences::setCharPref(const std::string& rName, const std::string& rValue)
{
    std::lock_guard aGuard(m_aMutex);
    m_aValues[rName] = Value{Value::Type::Text, rValue, 0};
    return NsResult::Ok;
}

NsResult Preferences::setIntPref(const std::string& rName, std::int32_t nValue)
{
    std::lock_guard aGuard(m_aMutex);
    m_aValues[rName] = Value{Value::Type::Integer, {}, nValue};
    return NsResult::Ok;
}

NsResult Preferences::setBoolPref(const std::string& rName, bool bValue)
{
    std::lock_guard aGuard(m_aMutex);
    m_aValues[rName] = Value{Value::Type::Boolean, {}, bValue};
    return NsResult::Ok;
}

bool Preferences::hasPref(const std::string& rName) const
{
    std::lock_guard aGuard(m_aMutex);
    return m_aValues.count(rName) != 0;
}

Xpcom& Xpcom::instance()
{
    static Xpcom aInstance;
    return aInstance;
}

NsResult Xpcom::registerFactory(const std::string& rClassId, const std::string& rClassName,
                                const std::string& rContractPath, std::shared_ptr<Factory> pFactory)
{
    if (!pFactory)
        return NsResult::NullPointer;
    std::lock_guard aGuard(m_aMutex);
    m_aContracts[rContractPath] = Registration{rClassId, rClassName, std::move(pFactory), nullptr};
    return NsResult::Ok;
}

NsResult Xpcom::getService(const std::string& rContractPath, std::shared_ptr<Supports>& rService)
{
    std::shared_ptr<Factory> pFactory;
    {
        std::lock_guard aGuard(m_aMutex);
        const auto it = m_aContracts.find(rContractPath);
        if (it == m_aContracts.end())
            return NsResult::Failure;
        if (it->second.pService)
        {
            rService = it->second.pService;
            return NsResult::Ok;
        }
        pFactory = it->second.pFactory;
    }
    std::shared_ptr<Supports> pService;
    const NsResult eResult = pFactory->createInstance(nullptr, pService);
    if (failed(eResult))
        return eResult;
    std::lock_guard aGuard(m_aMutex);
    auto& rRegistration = m_aContracts[rContractPath];
    if (!rRegistration.pService)
        rRegistration.pService = pService;
    rService = rRegistration.pService;
    return NsResult::Ok;
}

std::shared_ptr<Preferences> Xpcom::preferences()
{
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_pPreferences)
            return m_pPreferences;
    }
    std::string aFile;
    if (failed(m_aDirectories.get("PrefF", aFile)))
        aFile.clear();
    auto pPreferences = std::make_shared<Preferences>(aFile);
    std::lock_guard aGuard(m_aMutex);
    if (!m_pPreferences)
        m_pPreferences = pPreferences;
    return m_pPreferences;
}

void Xpcom::releasePreferences()
{
    std::lock_guard aGuard(m_aMutex);
    m_pPreferences.reset();
}

} // namespace mozprofile
