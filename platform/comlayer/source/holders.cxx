// CComBSTR, CComVariant, CComDispatchDriver and the class factory.
#include <comlayer/atl.hxx>

#include <cstring>
#include <new>

namespace comlayer
{
// Wraps raw strings, variants and IDispatch calls in classes that manage their memory, and builds
// class factories from creator functions. CComBSTR throws std::bad_alloc when a string cannot be
// allocated, whereas the CComVariant constructors store the failure in the object as a VT_ERROR
// value. The factory's CreateInstance catches that exception and turns it into E_OUTOFMEMORY for
// its caller. Text given as UTF-8 passes through toU16 before it reaches either class.
// CComDispatchDriver resolves a name to a DISPID and gets or puts the property with Invoke.
std::u16string toU16(const char* pUtf8)
{
    std::u16string aOut;
    if (!pUtf8)
        return aOut;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pUtf8);
    while (*p)
    {
        char32_t c = *p;
        int nMore = 0;
        // The leading byte tells how many bytes follow. For C3 A9, C3 leaves the value 3 and one
        // more byte, and (3 << 6) | 0x29 gives 0xE9.
        if (c >= 0xF0)
            c &= 0x07, nMore = 3;
        else if (c >= 0xE0)
            c &= 0x0F, nMore = 2;
        else if (c >= 0xC0)
            c &= 0x1F, nMore = 1;
        ++p;
        // A missing continuation byte ends the loop early. The terminating zero is not one either,
        // so a cut-off sequence does not read past the end.
        for (int i = 0; i < nMore && (*p & 0xC0) == 0x80; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        if (c >= 0x10000)
        {
            // Code points above FFFF become two units: 1F600 less 10000 is F600, whose upper bits
            // 3D give D83D and lower bits 200 give DE00.
            c -= 0x10000;
            aOut += static_cast<char16_t>(0xD800 + (c >> 10));
            aOut += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        else
            aOut += static_cast<char16_t>(c);
    }
    return aOut;
}

std::string toUtf8(const std::u16string& r)
{
    std::string aOut;
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        char32_t c = r[i];
        // Joins a surrogate pair: D83D and DE00 give 10000 + F400 + 200 = 1F600 in hex. The ++i
        // inside the sum consumes the second unit, so the loop does not see it again.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < r.size() && r[i + 1] >= 0xDC00 &&
            r[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (r[++i] - 0xDC00);
        if (c < 0x80)
            aOut += static_cast<char>(c);
        else if (c < 0x800)
        {
            aOut += static_cast<char>(0xC0 | (c >> 6));
            aOut += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            // 20AC splits into 2, 02 and 2C, giving the bytes E2 82 AC.
            aOut += static_cast<char>(0xE0 | (c >> 12));
            aOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            aOut += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            aOut += static_cast<char>(0xF0 | (c >> 18));
            aOut += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            aOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            aOut += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return aOut;
}
} // namespace comlayer

namespace
{
BSTR allocOrThrow(const std::u16string& r)
{
    BSTR b = SysAllocStringLen(r.data(), static_cast<UINT>(r.size()));
    if (!b)
        throw std::bad_alloc();
    return b;
}
} // namespace

CComBSTR::CComBSTR(LPCOLESTR psz)
{
    if (psz)
    {
        // SysAllocString stops at the first zero, whereas the std::u16string constructor goes by
        // size and keeps embedded zeros.
        m_str = SysAllocString(psz);
        if (!m_str)
            throw std::bad_alloc();
    }
}

CComBSTR::CComBSTR(const std::u16string& r) : m_str(allocOrThrow(r)) {}

CComBSTR::CComBSTR(const char* psz)
{
    if (psz)
        m_str = allocOrThrow(comlayer::toU16(psz));
}

CComBSTR::CComBSTR(const CComBSTR& r)
{
    if (r.m_str)
    {
        m_str = r.Copy();
        if (!m_str)
            throw std::bad_alloc();
    }
}

CComBSTR& CComBSTR::operator=(const CComBSTR& r)
{
    if (this != &r)
    {
        // The copy is complete before the old string is given up, so an exception leaves this
        // object unchanged. aCopy frees the old string after the swap.
        CComBSTR aCopy(r);
        std::swap(m_str, aCopy.m_str);
    }
    return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& r) noexcept
{
    std::swap(m_str, r.m_str);
    return *this;
}

bool CComBSTR::operator==(const CComBSTR& r) const
{
    return VarBstrCmp(m_str, r.m_str, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

// Takes ownership of b, so the caller must not free it afterwards. It must not be the string
// already held, because that one is freed first.
void CComBSTR::Attach(BSTR b)
{
    SysFreeString(m_str);
    m_str = b;
}

void CComBSTR::ToLower()
{
    for (UINT i = 0; i < Length(); ++i)
        if (m_str[i] >= u'A' && m_str[i] <= u'Z')
            m_str[i] = static_cast<OLECHAR>(m_str[i] - u'A' + u'a');
}

namespace
{
// The variant must own nothing on entry, because its pointer is overwritten without being freed.
void setString(VARIANT& r, const std::u16string& rText)
{
    r.bstrVal = SysAllocStringLen(rText.data(), static_cast<UINT>(rText.size()));
    if (r.bstrVal)
        r.vt = VT_BSTR;
    else
    {
        r.vt = VT_ERROR;
        r.scode = E_OUTOFMEMORY;
    }
}
} // namespace

CComVariant::CComVariant(const VARIANT& r)
{
    // VariantCopy clears its target first, so the target needs a valid type before the call.
    VariantInit(this);
    HRESULT hr = VariantCopy(this, &r);
    if (FAILED(hr))
    {
        vt = VT_ERROR;
        scode = hr;
    }
}

CComVariant::CComVariant(LPCOLESTR psz)
{
    VariantInit(this);
    // A null pointer gives an empty string value, not VT_EMPTY.
    setString(*this, psz ? std::u16string(psz) : std::u16string());
}

CComVariant::CComVariant(const char* psz)
{
    VariantInit(this);
    setString(*this, comlayer::toU16(psz));
}

CComVariant::CComVariant(const std::u16string& r)
{
    VariantInit(this);
    setString(*this, r);
}

CComVariant::CComVariant(bool b)
{
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(SHORT n)
{
    VariantInit(this);
    vt = VT_I2;
    iVal = n;
}

CComVariant::CComVariant(LONG n)
{
    VariantInit(this);
    vt = VT_I4;
    lVal = n;
}

CComVariant::CComVariant(int n, VARTYPE vtType)
{
    VariantInit(this);
    vt = vtType;
    // Only VT_I2 and VT_ERROR are kept; another type, such as VT_R4, is replaced by VT_I4 holding
    // n.
    if (vtType == VT_I2)
        iVal = static_cast<SHORT>(n);
    else if (vtType == VT_ERROR)
        scode = n;
    else
    {
        vt = VT_I4;
        lVal = n;
    }
}

CComVariant::CComVariant(FLOAT f)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = f;
}

CComVariant::CComVariant(IDispatch* p)
{
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = p;
    // This reference is the one VariantClear gives back.
    if (p)
        p->AddRef();
}

CComVariant::CComVariant(const SAFEARRAY* psa)
{
    VariantInit(this);
    SAFEARRAY* pCopy = nullptr;
    HRESULT hr = SafeArrayCopy(const_cast<SAFEARRAY*>(psa), &pCopy);
    VARTYPE vtElement = VT_EMPTY;
    if (SUCCEEDED(hr) && pCopy)
        hr = SafeArrayGetVartype(pCopy, &vtElement);
    if (FAILED(hr) || !pCopy)
    {
        SafeArrayDestroy(pCopy);
        vt = VT_ERROR;
        scode = FAILED(hr) ? hr : E_INVALIDARG;
        return;
    }
    // The element type goes into the type word: an array of VT_BSTR, 8, is stored as 0x2008. The
    // array is a copy, so psa stays with the caller.
    vt = static_cast<VARTYPE>(VT_ARRAY | vtElement);
    parray = pCopy;
}

CComVariant& CComVariant::operator=(const CComVariant& r)
{
    Copy(&r);
    return *this;
}

HRESULT CComVariant::Copy(const VARIANT* p)
{
    HRESULT hr = VariantCopy(this, p);
    if (FAILED(hr))
    {
        VariantClear(this);
        vt = VT_ERROR;
        scode = hr;
    }
    return hr;
}

HRESULT CComVariant::Detach(VARIANT* p)
{
    if (!p)
        return E_POINTER;
    VariantClear(p);
    *p = *static_cast<VARIANT*>(this);
    // The contents now belong to p, so this side is only reset; VariantClear would free what p has
    // just received.
    VariantInit(this);
    return S_OK;
}

HRESULT CComVariant::ChangeType(VARTYPE vtNew, const VARIANT* pSrc)
{
    // Converting from a copy keeps the source intact when source and target are the same variant,
    // as with a null pSrc.
    CComVariant aSrc(pSrc ? *pSrc : static_cast<const VARIANT&>(*this));
    return VariantChangeType(this, &aSrc, 0, vtNew);
}

HRESULT CComDispatchDriver::GetProperty(IDispatch* p, DISPID dwDispID, VARIANT* pVar)
{
    if (!pVar)
        return E_POINTER;
    if (!p)
        return E_INVALIDARG;
    DISPPARAMS aNoArgs{nullptr, nullptr, 0, 0};
    return p->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &aNoArgs, pVar,
                     nullptr, nullptr);
}

HRESULT CComDispatchDriver::PutProperty(IDispatch* p, DISPID dwDispID, VARIANT* pVar)
{
    if (!pVar)
        return E_POINTER;
    if (!p)
        return E_INVALIDARG;
    // By the IDispatch convention, a property put names its value argument with this DISPID.
    DISPID nNamed = DISPID_PROPERTYPUT;
    DISPPARAMS aParams{pVar, &nNamed, 1, 1};
    VARTYPE vtValue = pVar->vt;
    if (vtValue == VT_UNKNOWN || vtValue == VT_DISPATCH || (vtValue & VT_ARRAY) ||
        (vtValue & VT_BYREF))
    {
        // Objects, arrays and references are first offered as a put by reference. If that fails
        // for whatever reason, the plain put follows, so one PutProperty can reach the target
        // twice.
        HRESULT hr = p->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUTREF,
                               &aParams, nullptr, nullptr, nullptr);
        if (SUCCEEDED(hr))
            return hr;
    }
    return p->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &aParams,
                     nullptr, nullptr, nullptr);
}

HRESULT CComDispatchDriver::GetIDOfName(IDispatch* p, LPCOLESTR lpsz, DISPID* pdispid)
{
    if (!p)
        return E_INVALIDARG;
    LPOLESTR pName = const_cast<LPOLESTR>(lpsz);
    return p->GetIDsOfNames(IID_NULL, &pName, 1, LOCALE_USER_DEFAULT, pdispid);
}

HRESULT CComDispatchDriver::GetPropertyByName(IDispatch* p, LPCOLESTR lpsz, VARIANT* pVar)
{
    DISPID nId = DISPID_UNKNOWN;
    HRESULT hr = GetIDOfName(p, lpsz, &nId);
    if (FAILED(hr))
        return hr;
    return GetProperty(p, nId, pVar);
}

namespace comlayer
{
namespace
{
class ClassFactory : public IClassFactory, public RefCountedObject
{
public:
    ClassFactory(std::function<HRESULT(REFIID, void**)> aCreator, ModuleLock* pModule)
        : RefCountedObject(nullptr), m_aCreator(std::move(aCreator)), m_pModule(pModule)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IClassFactory)
            return handOut(static_cast<IClassFactory*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        try
        {
            return m_aCreator(riid, ppvObject);
        }
        catch (const std::bad_alloc&)
        {
            // The object was not made; nothing is left half built.
            return E_OUTOFMEMORY;
        }
    }
    HRESULT LockServer(BOOL fLock) override
    {
        if (!m_pModule)
            return S_OK;
        if (fLock)
            m_pModule->Lock();
        else
            m_pModule->Unlock();
        return S_OK;
    }

private:
    std::function<HRESULT(REFIID, void**)> m_aCreator;
    // Not owned: a module given here must outlive the factory. With null, LockServer succeeds and
    // does nothing.
    ModuleLock* m_pModule;
};
} // namespace

HRESULT CreateClassFactory(ObjectCreator pCreator, ModuleLock* pModule, IClassFactory** ppFactory)
{
    // The lambda binds pModule as the creator's first argument; the same pointer goes to the
    // factory for LockServer.
    return CreateClassFactory([pCreator, pModule](REFIID riid, void** ppv)
                              { return pCreator(pModule, riid, ppv); },
                              pModule, ppFactory);
}

HRESULT CreateClassFactory(std::function<HRESULT(REFIID riid, void** ppv)> aCreator,
                           ModuleLock* pModule, IClassFactory** ppFactory)
{
    ClassFactory* p = new (std::nothrow) ClassFactory(std::move(aCreator), pModule);
    if (!p)
        return E_OUTOFMEMORY;
    return handOut(static_cast<IClassFactory*>(p), reinterpret_cast<void**>(ppFactory));
}
} // namespace comlayer
