// The holders and object helpers a COM server is written with: counted interface holders,
// VARIANT and BSTR holders, property access by DISPID, a reference-counted object base, class
// factories over a creator, and the module object with its lock count.
#pragma once

#include <comlayer/com.hxx>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

template <class T> class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CComPtr(const CComPtr& r) : CComPtr(r.m_p) {}
    CComPtr(CComPtr&& r) noexcept : m_p(std::exchange(r.m_p, nullptr)) {}
    ~CComPtr()
    {
        if (m_p)
            m_p->Release();
    }
    CComPtr& operator=(T* p)
    {
        if (p)
            p->AddRef();
        if (m_p)
            m_p->Release();
        m_p = p;
        return *this;
    }
    CComPtr& operator=(const CComPtr& r) { return *this = r.m_p; }
    CComPtr& operator=(CComPtr&& r) noexcept
    {
        if (this != std::addressof(r))
        {
            Release();
            m_p = std::exchange(r.m_p, nullptr);
        }
        return *this;
    }
    void Release()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    T* Detach() { return std::exchange(m_p, nullptr); }
    void Attach(T* p)
    {
        Release();
        m_p = p;
    }
    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }
    T** operator&() { return &m_p; }
    bool operator!() const { return m_p == nullptr; }
    T* p() const { return m_p; }

private:
    T* m_p = nullptr;
};

class CComBSTR
{
public:
    CComBSTR() = default;
    CComBSTR(LPCOLESTR psz);
    CComBSTR(const std::u16string& r);
    // An ASCII or UTF-8 text.
    CComBSTR(const char* psz);
    CComBSTR(const CComBSTR& r);
    CComBSTR(CComBSTR&& r) noexcept : m_str(std::exchange(r.m_str, nullptr)) {}
    ~CComBSTR() { SysFreeString(m_str); }
    CComBSTR& operator=(const CComBSTR& r);
    CComBSTR& operator=(CComBSTR&& r) noexcept;
    operator BSTR() const { return m_str; }
    BSTR* operator&() { return &m_str; }
    UINT Length() const { return SysStringLen(m_str); }
    bool operator==(const CComBSTR& r) const;
    bool operator!=(const CComBSTR& r) const { return !(*this == r); }
    BSTR Copy() const { return SysAllocStringLen(m_str, Length()); }
    BSTR Detach() { return std::exchange(m_str, nullptr); }
    void Attach(BSTR b);
    // Lower-cases ASCII letters; other characters are kept.
    void ToLower();
    std::u16string str() const { return std::u16string(m_str ? m_str : u"", Length()); }

    BSTR m_str = nullptr;
};

class CComVariant : public VARIANT
{
public:
    CComVariant() { VariantInit(this); }
    CComVariant(const VARIANT& r);
    CComVariant(const CComVariant& r) : CComVariant(static_cast<const VARIANT&>(r)) {}
    CComVariant(LPCOLESTR psz);
    CComVariant(const char* psz);
    CComVariant(const std::u16string& r);
    CComVariant(bool b);
    CComVariant(SHORT n);
    CComVariant(LONG n);
    CComVariant(int n, VARTYPE vtType); // VT_I4, VT_I2 or VT_ERROR
    CComVariant(FLOAT f);
    CComVariant(IDispatch* p);
    CComVariant(const SAFEARRAY* psa);
    ~CComVariant() { VariantClear(this); }
    CComVariant& operator=(const CComVariant& r);
    HRESULT Clear() { return VariantClear(this); }
    HRESULT Copy(const VARIANT* p);
    HRESULT Detach(VARIANT* p);
    HRESULT ChangeType(VARTYPE vtNew, const VARIANT* pSrc = nullptr);
};

// Property access by DISPID, as servers and clients use it.
class CComDispatchDriver
{
public:
    static HRESULT GetProperty(IDispatch* p, DISPID dwDispID, VARIANT* pVar);
    static HRESULT PutProperty(IDispatch* p, DISPID dwDispID, VARIANT* pVar);
    static HRESULT GetPropertyByName(IDispatch* p, LPCOLESTR lpsz, VARIANT* pVar);
    static HRESULT GetIDOfName(IDispatch* p, LPCOLESTR lpsz, DISPID* pdispid);
};

namespace comlayer
{
// The lock count of one server module: live objects plus explicit locks.
class ModuleLock
{
public:
    void Lock() { ++m_nLocks; }
    void Unlock() { --m_nLocks; }
    long Count() const { return m_nLocks.load(); }

private:
    std::atomic<long> m_nLocks{0};
};

// Counted reference with a module lock from construction to destruction. Derived classes
// answer their interfaces in QueryInterface and forward IUnknown's three here.
class RefCountedObject
{
public:
    explicit RefCountedObject(ModuleLock* pModule) : m_pModule(pModule)
    {
        if (m_pModule)
            m_pModule->Lock();
    }
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
    virtual ~RefCountedObject()
    {
        if (m_pModule)
            m_pModule->Unlock();
    }
    ULONG InternalAddRef() { return ++m_nRefs; }
    // The module the object keeps loaded, for the objects it makes in turn.
    ModuleLock* GetModuleLock() const { return m_pModule; }
    ULONG InternalRelease()
    {
        ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }

private:
    std::atomic<ULONG> m_nRefs{0};
    ModuleLock* m_pModule;
};

// A creator makes a new object answering riid, or fails; aggregation is not offered.
typedef HRESULT (*ObjectCreator)(ModuleLock* pModule, REFIID riid, void** ppv);

// The class object of one class: CreateInstance over the creator, LockServer over the module.
HRESULT CreateClassFactory(ObjectCreator pCreator, ModuleLock* pModule, IClassFactory** ppFactory);
// The same over any creator; without a module, LockServer locks nothing.
HRESULT CreateClassFactory(std::function<HRESULT(REFIID riid, void** ppv)> aCreator,
                           ModuleLock* pModule, IClassFactory** ppFactory);

// Helper for QueryInterface: hands out p as riid's interface with a reference added.
template <class I> HRESULT handOut(I* p, void** ppv)
{
    *ppv = p;
    p->AddRef();
    return S_OK;
}

std::u16string toU16(const char* pUtf8);
std::string toUtf8(const std::u16string& r);
} // namespace comlayer
