// Member tables with their type information, call arguments, and dispatch objects of handlers.
#include <comlayer/dispatch.hxx>

#include <new>

namespace comlayer
{
// Maps member names to numbers and calls to handlers, for objects used through IDispatch.
// MemberTable answers from a fixed list and can present that list as type information;
// DynamicDispatch grows its list at run time, with handlers for methods and properties. A caller
// first turns a name into a DISPID with GetIDsOfNames and then passes it to Invoke, which in
// DynamicDispatch wraps the raw parameters in Arguments so that handlers can read them by
// position. Names match without regard to ASCII case, and a null name matches nothing.
bool sameMemberName(LPCOLESTR pA, LPCOLESTR pB)
{
    if (!pA || !pB)
        return false;
    auto lower = [](OLECHAR c) -> OLECHAR
    { return (c >= u'A' && c <= u'Z') ? static_cast<OLECHAR>(c - u'A' + u'a') : c; };
    for (; *pA && *pB; ++pA, ++pB)
        if (lower(*pA) != lower(*pB))
            return false;
    // At least one string has ended here, so equality means both have: Name against Names compares
    // zero with s and fails.
    return *pA == *pB;
}

MemberTable::MemberTable(const GUID& rIid, std::vector<MemberDesc> aMembers)
    : m_aIid(rIid), m_aMembers(std::move(aMembers))
{
}

HRESULT MemberTable::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) const
{
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    HRESULT hr = S_OK;
    // A name that fails does not stop the loop, so the other names still get their numbers
    // although the result is an error.
    for (UINT i = 0; i < cNames; ++i)
    {
        rgDispId[i] = DISPID_UNKNOWN;
        for (const MemberDesc& r : m_aMembers)
            if (sameMemberName(r.pName, rgszNames[i]))
            {
                rgDispId[i] = r.nDispId;
                break;
            }
        if (rgDispId[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

const MemberDesc* MemberTable::find(DISPID nDispId, WORD nFlags) const
{
    // A getter and a setter can share one DISPID, so the kind bits decide between them. With
    // nFlags 2, a property get, an entry of kind 4, a property put, is passed over.
    for (const MemberDesc& r : m_aMembers)
        if (r.nDispId == nDispId && (r.eKind & nFlags))
            return &r;
    return nullptr;
}

namespace
{
class TableTypeInfo : public ITypeInfo, public RefCountedObject
{
public:
    explicit TableTypeInfo(const MemberTable& rTable) : RefCountedObject(nullptr), m_rTable(rTable)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_ITypeInfo)
            return handOut(static_cast<ITypeInfo*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT GetGuid(GUID* pGuid) override
    {
        if (!pGuid)
            return E_POINTER;
        *pGuid = m_rTable.iid();
        return S_OK;
    }
    HRESULT GetFuncCount(UINT* pcFuncs) override
    {
        if (!pcFuncs)
            return E_POINTER;
        *pcFuncs = static_cast<UINT>(m_rTable.members().size());
        return S_OK;
    }
    HRESULT GetFuncDesc(UINT index, FUNCDESC* pFuncDesc) override
    {
        if (!pFuncDesc)
            return E_POINTER;
        if (index >= m_rTable.members().size())
            return DISP_E_BADINDEX;
        const MemberDesc& r = m_rTable.members()[index];
        *pFuncDesc = FUNCDESC{r.nDispId, r.eKind, r.pName, r.nParams, r.nOptional};
        return S_OK;
    }
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* pMemId) override
    {
        return m_rTable.GetIDsOfNames(rgszNames, cNames, pMemId);
    }

private:
    // Held by reference, so the MemberTable must outlive every type information object made from
    // it.
    const MemberTable& m_rTable;
};
} // namespace

HRESULT MemberTable::CreateTypeInfo(ITypeInfo** ppTInfo) const
{
    if (!ppTInfo)
        return E_POINTER;
    TableTypeInfo* p = new (std::nothrow) TableTypeInfo(*this);
    if (!p)
        return E_OUTOFMEMORY;
    return handOut(static_cast<ITypeInfo*>(p), reinterpret_cast<void**>(ppTInfo));
}

VARIANT* Arguments::raw(UINT i) const
{
    if (i >= count())
        return nullptr;
    // Callers store arguments last to first. With cArgs 3, argument 0 is rgvarg[2] and argument 2
    // is rgvarg[0].
    return &m_pParams->rgvarg[m_pParams->cArgs - 1 - i];
}

bool Arguments::has(UINT i) const
{
    const VARIANT* p = at(i);
    return p != nullptr;
}

// Resolves one argument to a plain value: nested variant references are followed, an omitted
// argument becomes null, and the by-reference types in the switch are read into m_aView. That
// buffer is reused by later calls, so a result pointing to it holds only until another
// by-reference argument is read. Strings and objects in it still belong to the caller.
const VARIANT* Arguments::at(UINT i) const
{
    VARIANT* p = raw(i);
    if (!p)
        return nullptr;
    while (p->vt == (VT_BYREF | VT_VARIANT) && p->pvarVal)
        p = p->pvarVal;
    // Callers mark a skipped optional argument this way; testing after the loop also catches a
    // marker passed through a variant reference.
    if (p->vt == VT_ERROR && p->scode == DISP_E_PARAMNOTFOUND)
        return nullptr;
    if (!(p->vt & VT_BYREF))
        return p;
    m_aView = *p;
    // For a referenced LONG, 0x4003 becomes 0x0003, which is VT_I4.
    m_aView.vt = p->vt & ~VT_BYREF;
    switch (m_aView.vt)
    {
    case VT_I4:
        m_aView.lVal = *p->plVal;
        break;
    case VT_I2:
        m_aView.iVal = *p->piVal;
        break;
    case VT_BOOL:
        m_aView.boolVal = *p->pboolVal;
        break;
    case VT_BSTR:
        m_aView.bstrVal = *p->pbstrVal;
        break;
    case VT_DISPATCH:
        m_aView.pdispVal = *p->ppdispVal;
        break;
    default:
        return p; // an array or other by-reference value: the callee reads it as given
    }
    return &m_aView;
}

HRESULT Arguments::getLong(UINT i, LONG* pn) const
{
    const VARIANT* p = at(i);
    if (!p)
        return DISP_E_PARAMNOTFOUND;
    VARIANT a;
    VariantInit(&a);
    HRESULT hr = VariantChangeType(&a, p, 0, VT_I4);
    if (FAILED(hr))
        return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    *pn = a.lVal;
    return S_OK;
}

HRESULT Arguments::getBool(UINT i, bool* pb) const
{
    LONG n = 0;
    HRESULT hr = getLong(i, &n);
    // VARIANT_TRUE converts to -1, so the test is for nonzero, not for 1.
    if (SUCCEEDED(hr))
        *pb = n != 0;
    return hr;
}

// The variable behind pStr must hold null or a valid BSTR, because its old string is freed. The
// copy is made first, so a failed allocation leaves the caller's string as it was, and it goes by
// length, which keeps embedded zeros.
HRESULT Arguments::getBstr(UINT i, BSTR* pStr) const
{
    const VARIANT* p = at(i);
    if (!p)
        return DISP_E_PARAMNOTFOUND;
    if (p->vt != VT_BSTR)
        return DISP_E_TYPEMISMATCH;
    BSTR aCopy = SysAllocStringLen(p->bstrVal, SysStringLen(p->bstrVal));
    if (p->bstrVal && !aCopy)
        return E_OUTOFMEMORY;
    SysFreeString(*pStr);
    *pStr = aCopy;
    return S_OK;
}

HRESULT Arguments::getDispatch(UINT i, IDispatch** ppDisp) const
{
    const VARIANT* p = at(i);
    if (!p)
        return DISP_E_PARAMNOTFOUND;
    if (p->vt != VT_EMPTY && p->vt != VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    IDispatch* pNew = p->vt == VT_DISPATCH ? p->pdispVal : nullptr;
    // The new reference is taken before the old one is dropped; if both are the same object,
    // releasing first could destroy it.
    if (pNew)
        pNew->AddRef();
    if (*ppDisp)
        (*ppDisp)->Release();
    *ppDisp = pNew;
    return S_OK;
}

DynamicDispatch::Member* DynamicDispatch::lookUp(const std::u16string& rName)
{
    for (Member& r : m_aMembers)
        if (sameMemberName(r.aName.c_str(), rName.c_str()))
            return &r;
    return nullptr;
}

const DynamicDispatch::Member* DynamicDispatch::lookUp(const std::u16string& rName) const
{
    return const_cast<DynamicDispatch*>(this)->lookUp(rName);
}

void DynamicDispatch::AddMethod(const std::u16string& rName, Handler aHandler)
{
    // Reusing the entry of the same name keeps its position, and with it the DISPID that callers
    // may have stored.
    Member* p = lookUp(rName);
    if (!p)
        p = &m_aMembers.emplace_back(Member{rName, {}, {}, {}, {}});
    p->aMethod = std::move(aHandler);
}

void DynamicDispatch::AddProperty(const std::u16string& rName, Handler aGet, Handler aPut)
{
    Member* p = lookUp(rName);
    if (!p)
        p = &m_aMembers.emplace_back(Member{rName, {}, {}, {}, {}});
    p->aGet = std::move(aGet);
    p->aPut = std::move(aPut);
}

void DynamicDispatch::AddValue(const std::u16string& rName, const VARIANT& rInitial)
{
    // Getter, setter and member entry share this one variant, so a value put through Invoke is
    // what Value returns, and a later SetValue is seen by the getter.
    auto pValue = std::make_shared<CComVariant>(rInitial);
    AddProperty(
        rName,
        [pValue](const Arguments&, VARIANT* pResult)
        { return pResult ? VariantCopy(pResult, pValue.get()) : S_OK; },
        [pValue](const Arguments& rArgs, VARIANT*)
        {
            const VARIANT* p = rArgs.at(0);
            if (!p)
                return DISP_E_PARAMNOTFOUND;
            return pValue->Copy(p);
        });
    lookUp(rName)->pValue = pValue;
}

CComVariant DynamicDispatch::Value(const std::u16string& rName) const
{
    const Member* p = lookUp(rName);
    if (!p || !p->pValue)
        return CComVariant();
    return *p->pValue;
}

void DynamicDispatch::SetValue(const std::u16string& rName, const VARIANT& rValue)
{
    Member* p = lookUp(rName);
    if (p && p->pValue)
        p->pValue->Copy(&rValue);
    else
        AddValue(rName, rValue);
}

void* DynamicDispatch::QueryExtraInterface(REFIID)
{
    return nullptr;
}

HRESULT DynamicDispatch::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch)
        return handOut(static_cast<IDispatch*>(this), ppv);
    // An override returns its pointer uncounted, since the reference is added here on this object.
    if (void* p = QueryExtraInterface(riid))
    {
        *ppv = p;
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT DynamicDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT DynamicDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT DynamicDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                       DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < cNames; ++i)
    {
        rgDispId[i] = DISPID_UNKNOWN;
        // The DISPID is the position plus one, so the first member is 1. Removing or reordering
        // members would change the numbers callers hold.
        for (std::size_t n = 0; n < m_aMembers.size(); ++n)
            if (sameMemberName(m_aMembers[n].aName.c_str(), rgszNames[i]))
                rgDispId[i] = static_cast<DISPID>(n + 1);
        if (rgDispId[i] == DISPID_UNKNOWN && m_xFallback)
        {
            DISPID nId = DISPID_UNKNOWN;
            // The fallback's numbers are shifted to keep them apart from positions here: its 5
            // becomes FALLBACK_DISPID_BASE + 5, and Invoke subtracts the base again.
            if (SUCCEEDED(m_xFallback->GetIDsOfNames(riid, &rgszNames[i], 1, lcid, &nId)))
                rgDispId[i] = nId + FALLBACK_DISPID_BASE;
        }
        if (rgDispId[i] == DISPID_UNKNOWN && m_bOpenBag && rgszNames[i])
        {
            // In an open bag, asking for an unknown name creates it as an empty value. The new
            // member is the last one, so its DISPID equals the new size.
            AddValue(rgszNames[i], CComVariant());
            rgDispId[i] = static_cast<DISPID>(m_aMembers.size());
        }
        if (rgDispId[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT DynamicDispatch::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                UINT* puArgErr)
{
    if (dispIdMember >= FALLBACK_DISPID_BASE && m_xFallback)
        return m_xFallback->Invoke(dispIdMember - FALLBACK_DISPID_BASE, riid, lcid, wFlags,
                                   pDispParams, pVarResult, pExcepInfo, puArgErr);
    if (dispIdMember < 1 || static_cast<std::size_t>(dispIdMember) > m_aMembers.size())
        return DISP_E_MEMBERNOTFOUND;
    // A copy: a handler may add members.
    Member aMember = m_aMembers[static_cast<std::size_t>(dispIdMember - 1)];
    Arguments aArgs(pDispParams);
    // The result is initialized without being cleared, so the caller must not pass a variant that
    // still owns something.
    if (pVarResult)
        VariantInit(pVarResult);
    // A call flagged both as method and as property get, value 3, runs the method if there is one
    // and the getter otherwise.
    if ((wFlags & DISPATCH_METHOD) && aMember.aMethod)
        return aMember.aMethod(aArgs, pVarResult);
    if ((wFlags & DISPATCH_PROPERTYGET) && aMember.aGet)
        return aMember.aGet(aArgs, pVarResult);
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && aMember.aPut)
        return aMember.aPut(aArgs, pVarResult);
    return DISP_E_MEMBERNOTFOUND;
}

CComPtr<DynamicDispatch> makeDynamicDispatch()
{
    return CComPtr<DynamicDispatch>(new DynamicDispatch());
}
} // namespace comlayer
