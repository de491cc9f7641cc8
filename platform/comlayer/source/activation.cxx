// Class registry, registrar, running class objects and activation.
#include <comlayer/atl.hxx>
#include <comlayer/registry.hxx>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace comlayer
{
namespace
{
// Keeps an in-process class registry and uses it to turn class identifiers into objects.
// RunRegistryScript writes registration rows into ClassesRoot; CoGetClassObject reads the
// InprocServer32 path back, loads that library and asks it for a factory, which CoCreateInstance
// then calls. Class objects registered at run time are consulted before the registry. Running
// objects, cookies and library handles share one Activation guarded by its mutex, while the
// initialization count is kept per thread. Key paths are lowered for lookup, and a second map
// remembers the spelling under which a key was first created.
std::string lowered(const std::string& r)
{
    std::string a = r;
    std::transform(a.begin(), a.end(), a.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return a;
}

std::string parentOf(const std::string& rPath)
{
    std::size_t n = rPath.rfind('\\');
    return n == std::string::npos ? std::string() : rPath.substr(0, n);
}
} // namespace

ClassesRoot& ClassesRoot::get()
{
    static ClassesRoot s_aRoot;
    return s_aRoot;
}

// Walks from the full path upwards, adding each level until it meets one that exists. Stopping
// there is enough because a key is not stored without its parents, and DeleteTree removes whole
// subtrees, which keeps that true. For A\B\C with A present, it adds A\B\C, then A\B, then stops.
void ClassesRoot::CreateKey(const std::string& rPath)
{
    std::string aPath = rPath;
    while (!aPath.empty())
    {
        std::string aLow = lowered(aPath);
        if (m_aKeys.count(aLow))
            break;
        m_aKeys[aLow];
        m_aSpelling[aLow] = aPath;
        aPath = parentOf(aPath);
    }
}

void ClassesRoot::SetValue(const std::string& rPath, const std::string& rName,
                           const std::string& rValue)
{
    CreateKey(rPath);
    Key& r = m_aKeys[lowered(rPath)];
    if (rName.empty())
        r.aDefault = rValue;
    else
        r.aValues[rName] = rValue;
}

std::optional<std::string> ClassesRoot::Value(const std::string& rPath,
                                              const std::string& rName) const
{
    auto it = m_aKeys.find(lowered(rPath));
    if (it == m_aKeys.end())
        return std::nullopt;
    if (rName.empty())
        return it->second.aDefault;
    auto itValue = it->second.aValues.find(rName);
    if (itValue == it->second.aValues.end())
        return std::nullopt;
    return itValue->second;
}

bool ClassesRoot::HasKey(const std::string& rPath) const
{
    return m_aKeys.count(lowered(rPath)) != 0;
}

std::vector<std::string> ClassesRoot::SubKeys(const std::string& rPath) const
{
    std::vector<std::string> aOut;
    std::string aPrefix = lowered(rPath) + "\\";
    // For CLSID the prefix is clsid\, so clsid\x counts as a child, while clsid\x\y is left out by
    // its second backslash.
    for (const auto& [aLow, rKey] : m_aKeys)
        if (aLow.compare(0, aPrefix.size(), aPrefix) == 0 &&
            aLow.find('\\', aPrefix.size()) == std::string::npos)
            aOut.push_back(m_aSpelling.at(aLow));
    return aOut;
}

bool ClassesRoot::DeleteTree(const std::string& rPath)
{
    std::string aLow = lowered(rPath);
    if (!m_aKeys.count(aLow))
        return false;
    // The trailing backslash keeps a sibling such as ab from being deleted along with a.
    std::string aPrefix = aLow + "\\";
    for (auto it = m_aKeys.begin(); it != m_aKeys.end();)
    {
        if (it->first == aLow || it->first.compare(0, aPrefix.size(), aPrefix) == 0)
        {
            // The spelling goes first, because erasing the map entry destroys the string that
            // it->first refers to.
            m_aSpelling.erase(it->first);
            it = m_aKeys.erase(it);
        }
        else
            ++it;
    }
    return true;
}

bool ClassesRoot::DeleteKeyIfEmpty(const std::string& rPath)
{
    // Empty here means without subkeys; values on the key do not stop its deletion.
    if (!HasKey(rPath) || !SubKeys(rPath).empty())
        return false;
    return DeleteTree(rPath);
}

std::vector<std::string> ClassesRoot::AllKeys() const
{
    std::vector<std::string> aOut;
    for (const auto& [aLow, rKey] : m_aKeys)
        aOut.push_back(m_aSpelling.at(aLow));
    return aOut;
}

HRESULT RunRegistryScript(const std::vector<RegistryRow>& rRows, bool bRegister,
                          const std::string& rModulePath)
{
    ClassesRoot& rRoot = ClassesRoot::get();
    auto expand = [&](const char* p)
    {
        std::string a = p ? p : "";
        for (std::size_t n; (n = a.find("%MODULE%")) != std::string::npos;)
            a.replace(n, 8, rModulePath);
        return a;
    };
    if (bRegister)
    {
        // Forced keys are cleared in a pass of their own, so that a forced row cannot wipe what an
        // earlier row of the same script has just written.
        for (const RegistryRow& r : rRows)
            if (r.bForce)
                rRoot.DeleteTree(r.pKey);
        for (const RegistryRow& r : rRows)
        {
            rRoot.CreateKey(r.pKey);
            if (r.pDefault)
                rRoot.SetValue(r.pKey, "", expand(r.pDefault));
            if (r.pValueName)
                rRoot.SetValue(r.pKey, r.pValueName, expand(r.pValue));
        }
        return S_OK;
    }
    // Deepest keys first, so a parent is empty when its turn comes.
    std::vector<const RegistryRow*> aOrder;
    for (const RegistryRow& r : rRows)
        aOrder.push_back(&r);
    // Depth is the number of backslashes, so CLSID\x\InprocServer32 with two is handled before
    // CLSID\x with one. The sort is stable, so rows of equal depth keep their script order.
    std::stable_sort(aOrder.begin(), aOrder.end(),
                     [](const RegistryRow* a, const RegistryRow* b)
                     {
                         return std::count(a->pKey, a->pKey + std::strlen(a->pKey), '\\') >
                                std::count(b->pKey, b->pKey + std::strlen(b->pKey), '\\');
                     });
    for (const RegistryRow* p : aOrder)
    {
        // The CLSID key is shared by the registered classes, so it stays even when its row is
        // forced or it has no subkeys left.
        if (lowered(p->pKey) == "clsid")
            continue;
        if (p->bForce)
            rRoot.DeleteTree(p->pKey);
        else
            rRoot.DeleteKeyIfEmpty(p->pKey);
    }
    return S_OK;
}

namespace
{
struct RunningClass
{
    CLSID aClsid;
    CComPtr<IUnknown> xObject;
};

struct Activation
{
    std::mutex aMutex;
    std::map<DWORD, RunningClass> aRunning;
    DWORD nNextCookie = 1;
    std::map<std::string, void*> aLibraries;
};

Activation& activation()
{
    static Activation s_aActivation;
    return s_aActivation;
}

thread_local int t_nComInits = 0;
} // namespace
} // namespace comlayer

HRESULT CoInitialize(void*)
{
    // The first call on a thread gives S_OK and nested ones S_FALSE. Both are success codes, so
    // each needs its own CoUninitialize.
    return comlayer::t_nComInits++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (comlayer::t_nComInits > 0)
        --comlayer::t_nComInits;
}

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD, DWORD, DWORD* lpdwRegister)
{
    if (!pUnk || !lpdwRegister)
        return E_INVALIDARG;
    comlayer::Activation& r = comlayer::activation();
    std::lock_guard aGuard(r.aMutex);
    DWORD nCookie = r.nNextCookie++;
    r.aRunning[nCookie] = comlayer::RunningClass{rclsid, pUnk};
    *lpdwRegister = nCookie;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister)
{
    comlayer::Activation& r = comlayer::activation();
    // Declared before the guard, so it is destroyed after the mutex is released. If this was the
    // last reference, the object's destructor can then call back into these functions without
    // deadlocking on aMutex.
    CComPtr<IUnknown> xGone;
    std::lock_guard aGuard(r.aMutex);
    auto it = r.aRunning.find(dwRegister);
    if (it == r.aRunning.end())
        return E_INVALIDARG;
    xGone = it->second.xObject;
    r.aRunning.erase(it);
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD, void*, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    comlayer::Activation& r = comlayer::activation();
    CComPtr<IUnknown> xRunning;
    {
        std::lock_guard aGuard(r.aMutex);
        // The loop runs to the end in cookie order, so with several registrations for one class
        // the latest wins.
        for (const auto& [nCookie, rClass] : r.aRunning)
            if (rClass.aClsid == rclsid)
                xRunning = rClass.xObject;
    }
    // The mutex is already released here, and xRunning keeps the object alive if it is revoked
    // meanwhile.
    if (xRunning)
        return xRunning->QueryInterface(riid, ppv);
    char aBuf[39];
    std::string aKey =
        std::string("CLSID\\") + comlayer::guidToString(rclsid, true, aBuf) + "\\InprocServer32";
    std::optional<std::string> aPath = comlayer::ClassesRoot::get().Value(aKey);
    if (!aPath || aPath->empty())
        return REGDB_E_CLASSNOTREG;
    void* pLibrary = nullptr;
    {
        std::lock_guard aGuard(r.aMutex);
        // The slot is filled by dlopen under the mutex, so two threads do not both open a path for
        // the first time. A failed load leaves it null, and the next call tries again. RTLD_LOCAL
        // keeps the equally named entry points of different libraries apart.
        void*& rHandle = r.aLibraries[*aPath];
        if (!rHandle)
            rHandle = dlopen(aPath->c_str(), RTLD_NOW | RTLD_LOCAL);
        pLibrary = rHandle;
    }
    if (!pLibrary)
        return REGDB_E_CLASSNOTREG;
    auto pEntry = reinterpret_cast<DllGetClassObjectFunc>(dlsym(pLibrary, "DllGetClassObject"));
    if (!pEntry)
        return REGDB_E_CLASSNOTREG;
    return pEntry(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    CComPtr<IClassFactory> xFactory;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&xFactory));
    if (FAILED(hr))
        return hr;
    return xFactory->CreateInstance(pUnkOuter, riid, ppv);
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid)
{
    if (!lpszProgID || !lpclsid)
        return E_INVALIDARG;
    std::optional<std::string> aClsid = comlayer::ClassesRoot::get().Value(
        comlayer::toUtf8(std::u16string(lpszProgID)) + "\\CLSID");
    if (!aClsid)
        return CO_E_CLASSSTRING;
    *lpclsid = comlayer::guidFromString(aClsid->c_str());
    // The output is written before this check, so a null GUID is left in it when the text is
    // rejected.
    return *lpclsid == IID_NULL ? CO_E_CLASSSTRING : S_OK;
}
