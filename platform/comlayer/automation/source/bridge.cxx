// Office objects and structs as automation objects over the office's invocation service: the
// member names the invocation tells are the automation names (looked up without regard to
// case), DISPATCH_METHOD calls a method, a property get reads an attribute or calls a getter
// without parameters, a put writes an attribute. Out and in/out values land in by-reference
// arguments.
#include "bridge.hxx"

#include <com/tav/quor/beans/XMaterialHolder.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/script/XInvocation.hxx>
#include <cppo/implbase.hxx>
#include <orv/Sequence.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/sequence.h>

#include <new>

namespace comautomation
{
namespace beans = com::tav::quor::beans;
namespace script = com::tav::quor::script;
using rtl::OUString;

// Carries values between the office's Any and COM's VARIANT. On the way out variantOf copies plain
// values, makes arrays of sequences and has dispatchOf wrap objects and structs in an
// OrvValueDispatch, which answers names and calls through an office invocation made on first use.
// On the way in anyOf and assignAnyOf turn arguments back, and this interface id tells the
// bridge's own objects from a client's. A client's object passed to a method is wrapped the other
// way, as a ClientInvocation behind an adapter. BridgeServices holds the factories and the list of
// client invocations that all wrappers share.
const IID IID_IOrvValue = comlayer::guidFromString("6F1E2A40-3C51-4B7E-9D2A-5B0C7E4A1D01");

// The client's own automation object a VARIANT holds; null for the bridge's objects and other
// values.
IDispatch* clientObjectOf(const VARIANT& rVariant);

namespace
{
// A null BSTR is a valid empty string in COM, so null becomes an empty text. The length is passed
// along, so zero characters inside the text survive.
OUString ou(const OLECHAR* p, UINT n)
{
    return OUString(p ? p : u"", static_cast<sal_Int32>(p ? n : 0));
}

// The message of the office's failure, unwrapped from invocation's wrappers.
std::u16string messageOf(const orv::Exception& r)
{
    return toU16(r.Message);
}

// A client's automation object as an office invocation: its methods and properties by name.
// A member the object lacks hears nothing, as a sink that handles only some events.
class ClientInvocation : public cppo::WeakImplHelper<script::XInvocation>
{
public:
    // Holds a counted reference to the client's object, which therefore lives at least as long as
    // this invocation; clientInvocation relies on that.
    ClientInvocation(std::shared_ptr<BridgeServices> pServices, IDispatch* pDispatch)
        : m_pServices(std::move(pServices)), m_xDispatch(pDispatch)
    {
    }

    orv::Reference<beans::XIntrospectionAccess> getIntrospection() override { return {}; }
    // An unknown name gives an empty result instead of an exception. The out sequences stay empty:
    // values that a client's method writes into its arguments do not travel back.
    orv::Any invoke(const OUString& rName, const orv::Sequence<orv::Any>& rParams,
                    orv::Sequence<sal_Int16>& rOutIndex, orv::Sequence<orv::Any>& rOut) override
    {
        rOutIndex = {};
        rOut = {};
        DISPID nId = DISPID_UNKNOWN;
        if (!dispId(rName, nId))
            return {};
        return call(nId, DISPATCH_METHOD, rParams);
    }
    void setValue(const OUString& rName, const orv::Any& rValue) override
    {
        DISPID nId = DISPID_UNKNOWN;
        if (dispId(rName, nId))
            call(nId, DISPATCH_PROPERTYPUT, orv::Sequence<orv::Any>{rValue});
    }
    orv::Any getValue(const OUString& rName) override
    {
        DISPID nId = DISPID_UNKNOWN;
        return dispId(rName, nId) ? call(nId, DISPATCH_PROPERTYGET, {}) : orv::Any();
    }
    // IDispatch gives an id for a name without telling a method from a property, so both questions
    // get the same answer: whether the name is known.
    bool hasMethod(const OUString& rName) override
    {
        DISPID nId = DISPID_UNKNOWN;
        return dispId(rName, nId);
    }
    bool hasProperty(const OUString& rName) override { return hasMethod(rName); }

private:
    bool dispId(const OUString& rName, DISPID& rId)
    {
        // GetIDsOfNames takes pointers to writable characters, hence the copy of the name.
        std::u16string aName(rName.getStr(), std::size_t(rName.getLength()));
        LPOLESTR pName = aName.data();
        return SUCCEEDED(m_xDispatch->GetIDsOfNames(IID_NULL, &pName, 1, 0, &rId));
    }
    orv::Any call(DISPID nId, WORD wFlags, const orv::Sequence<orv::Any>& rParams)
    {
        const UINT n = UINT(rParams.getLength());
        std::vector<VARIANT> aArgs(n);
        for (UINT i = 0; i < n; ++i)
        {
            // COM wants the arguments last to first: of three parameters, the first goes into slot
            // 2 and the last into slot 0. A value that has no VARIANT form is sent as an empty
            // one.
            VariantInit(&aArgs[n - 1 - i]);
            variantOf(m_pServices, rParams[sal_Int32(i)], &aArgs[n - 1 - i]);
        }
        // A property put must carry its new value as an argument named DISPID_PROPERTYPUT; other
        // calls have no named arguments.
        DISPID nPut = DISPID_PROPERTYPUT;
        DISPPARAMS aParams{aArgs.data(), wFlags == DISPATCH_PROPERTYPUT ? &nPut : nullptr, n,
                           wFlags == DISPATCH_PROPERTYPUT ? 1u : 0u};
        CComVariant aResult;
        EXCEPINFO aInfo{};
        const HRESULT hr =
            m_xDispatch->Invoke(nId, IID_NULL, 0, wFlags, &aParams, &aResult, &aInfo, nullptr);
        // The arguments belong to this method, also after a failed call, so their strings, arrays
        // and references are freed before the result is looked at.
        for (VARIANT& r : aArgs)
            VariantClear(&r);
        // The text is copied before its BSTR is freed. SysFreeString accepts null, so a call that
        // left no error text needs no test.
        const std::u16string aText(aInfo.bstrDescription ? aInfo.bstrDescription : u"");
        SysFreeString(aInfo.bstrSource);
        SysFreeString(aInfo.bstrDescription);
        if (FAILED(hr))
            throw com::tav::quor::reflection::InvocationTargetException(
                OUString(aText.data(), sal_Int32(aText.size())), {},
                orv::Any(orv::RuntimeException(OUString(u"The client's object failed."), {})));
        // A client object that comes back as the result turns into a null reference here, since
        // anyOf only knows the bridge's own objects.
        return anyOf(aResult);
    }

    std::shared_ptr<BridgeServices> m_pServices;
    CComPtr<IDispatch> m_xDispatch;
};

// The one invocation of a client object while it lives.
orv::Reference<script::XInvocation> clientInvocation(const std::shared_ptr<BridgeServices>& p,
                                                     IDispatch* pClient)
{
    std::lock_guard aGuard(p->aClientMutex);
    // The map holds weak references under the client's bare address. A living invocation keeps its
    // client alive, so its address cannot be taken by another object; once it has died the address
    // may be used again, so dead entries are dropped before the lookup.
    std::erase_if(p->aClients, [](const auto& r) { return !r.second.get().is(); });
    orv::Reference<script::XInvocation> x = p->aClients[pClient].get();
    if (!x.is())
    {
        x = new ClientInvocation(p, pClient);
        // Only the weak reference is stored; x keeps the new invocation alive until the caller has
        // it.
        p->aClients[pClient] = x;
    }
    return x;
}

// The types of the parameters of the object's method of that name, as the first of its
// interfaces that has one declares it; none when it has no such method.
std::vector<orv::Type> parameterTypes(const orv::Any& rObject, const OUString& rName)
{
    // An empty list stands for three cases: the object tells no types, it has no such method, or
    // the method takes no parameters. The caller treats them alike and makes no adapter.
    std::vector<orv::Type> aTypes;
    orv::Reference<com::tav::quor::lang::XTypeProvider> xProvider(rObject, orv::QUERY);
    if (!xProvider.is())
        return aTypes;
    for (const orv::Type& rType : xProvider->getTypes())
    {
        orv::TypeDescription aInterface(rType);
        if (!aInterface.is() || aInterface.get()->eTypeClass != typelib_TypeClass_INTERFACE)
            continue;
        auto* p = aInterface.as<typelib_InterfaceTypeDescription>();
        // ppAllMembers includes the inherited members, so a method of a base interface is found as
        // well. Attributes are skipped.
        for (sal_Int32 i = 0; i < p->nAllMembers; ++i)
        {
            orv::TypeDescription aMember(p->ppAllMembers[i]);
            if (!aMember.is() || aMember.get()->eTypeClass != typelib_TypeClass_INTERFACE_METHOD)
                continue;
            auto* pMethod = aMember.as<typelib_InterfaceMethodTypeDescription>();
            if (!comlayer::sameMemberName(OUString(pMethod->aBase.pMemberName).getStr(),
                                          rName.getStr()))
                continue;
            for (sal_Int32 k = 0; k < pMethod->nParams; ++k)
                aTypes.emplace_back(pMethod->pParams[k].pTypeRef);
            return aTypes;
        }
    }
    return aTypes;
}

// The automation object for one office value. m_aValue is the value itself, and m_xInvocation,
// m_aNames and m_aKinds are derived from it when a client first asks for a name or makes a call. A
// member's DISPID is its index in m_aNames plus 1, so that list must not be reordered while
// clients hold ids.
class OrvValueDispatch : public IDispatch, public IOrvValue, public comlayer::RefCountedObject
{
public:
    OrvValueDispatch(std::shared_ptr<BridgeServices> pServices, const orv::Any& rValue)
        : comlayer::RefCountedObject(nullptr), m_pServices(std::move(pServices)), m_aValue(rValue)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // IUnknown is answered with the IDispatch base: COM compares objects by their IUnknown
        // pointer, and with two interface bases it has to be the same one each time.
        if (riid == IID_IUnknown || riid == IID_IDispatch)
            return comlayer::handOut(static_cast<IDispatch*>(this), ppv);
        if (riid == IID_IOrvValue)
            return comlayer::handOut(static_cast<IOrvValue*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }

    // Writing a struct's member changes the invocation's own copy, not m_aValue. After a put the
    // struct is therefore fetched back before use: a client that sets a member and then passes the
    // struct on passes the new content. An interface needs no such step, since the put reached the
    // object itself.
    const orv::Any& GetValue() override
    {
        if (m_bStale && m_xInvocation.is() && isStruct())
        {
            m_bStale = false;
            orv::Reference<beans::XMaterialHolder> xHolder(m_xInvocation, orv::QUERY);
            if (xHolder.is())
                m_aValue = xHolder->getMaterial();
        }
        return m_aValue;
    }
    // Forgets everything derived from the old value, so the next name or call builds it anew. Ids
    // given out earlier fit only if the new value has the same members in the same order.
    void SetValue(const orv::Any& rValue) override
    {
        m_aValue = rValue;
        m_xInvocation.clear();
        m_aNames.clear();
        m_aKinds.clear();
    }

    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

private:
    bool isStruct() const
    {
        orv::TypeClass e = m_aValue.getValueTypeClass();
        // Exceptions count as structs: both are held by value, so a put has to be fetched back for
        // either.
        return e == orv::TypeClass_STRUCT || e == orv::TypeClass_EXCEPTION;
    }
    bool ensureInvocation();
    // The member's kind, asked of the invocation once per member.
    enum class MemberKind : signed char
    {
        Unknown,
        Method,
        Property,
        Neither
    };
    MemberKind kindOf(std::size_t nIndex);
    HRESULT call(std::size_t nIndex, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult);
    void writeBack(DISPPARAMS* pDispParams, const orv::Sequence<sal_Int16>& rIndex,
                   const orv::Sequence<orv::Any>& rValues);

    std::shared_ptr<BridgeServices> m_pServices;
    orv::Any m_aValue;
    orv::Reference<script::XInvocation2> m_xInvocation;
    std::vector<OUString> m_aNames;
    std::vector<MemberKind> m_aKinds;
    bool m_bStale = false; // a struct member was written since the value was last read
};

// Makes the invocation once and keeps it. Returns false when there is no factory or its object is
// no XInvocation2; exceptions of the office pass through to GetIDsOfNames and Invoke, which turn
// them into results.
bool OrvValueDispatch::ensureInvocation()
{
    if (m_xInvocation.is())
        return true;
    if (!m_pServices->xInvocationFactory.is())
        return false;
    orv::Sequence<orv::Any> aArgs(1);
    aArgs[0] = m_aValue;
    m_xInvocation.set(m_pServices->xInvocationFactory->createInstanceWithArguments(aArgs),
                      orv::QUERY);
    if (!m_xInvocation.is())
        return false;
    orv::Sequence<OUString> aNames = m_xInvocation->getMemberNames();
    m_aNames.assign(aNames.getConstArray(), aNames.getConstArray() + aNames.getLength());
    // m_aKinds runs parallel to m_aNames. The kinds are asked for one by one in kindOf, as most
    // clients use few members of a large object.
    m_aKinds.assign(m_aNames.size(), MemberKind::Unknown);
    return true;
}

HRESULT OrvValueDispatch::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                        DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    try
    {
        if (!ensureInvocation())
            return E_FAIL;
    }
    catch (const orv::Exception&)
    {
        // The office cannot describe the object: none of its names is known.
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT hr = S_OK;
    // Each name is looked up for itself: the known ones get their id even if another is unknown
    // and the whole call returns DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < cNames; ++i)
    {
        rgDispId[i] = DISPID_UNKNOWN;
        for (std::size_t n = 0; n < m_aNames.size(); ++n)
            if (comlayer::sameMemberName(m_aNames[n].getStr(), rgszNames[i]))
            {
                // Ids start at 1 because 0 is DISPID_VALUE, COM's id for the default member. The
                // first name gets 1, and Invoke takes the 1 off again.
                rgDispId[i] = static_cast<DISPID>(n + 1);
                break;
            }
        if (rgDispId[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

// Puts the values of out and in/out parameters into the client's variables. rIndex gives parameter
// positions counted from the left, and rValues the value for each.
void OrvValueDispatch::writeBack(DISPPARAMS* pDispParams, const orv::Sequence<sal_Int16>& rIndex,
                                 const orv::Sequence<orv::Any>& rValues)
{
    for (sal_Int32 i = 0; i < rIndex.getLength() && i < rValues.getLength(); ++i)
    {
        sal_Int16 nPos = rIndex[i];
        if (nPos < 0 || static_cast<UINT>(nPos) >= pDispParams->cArgs)
            continue;
        // The arguments lie last to first: of three, position 0 is rgvarg[2].
        VARIANT& rArg = pDispParams->rgvarg[pDispParams->cArgs - 1 - static_cast<UINT>(nPos)];
        // An argument passed by value has no variable behind it, so its new value is dropped
        // without an error.
        if (!(rArg.vt & VT_BYREF))
            continue;
        if (rArg.vt == (VT_BYREF | VT_VARIANT) && rArg.pvarVal)
        {
            // variantOf starts with VariantInit, which would overwrite the old content without
            // freeing it, so it is cleared first.
            VariantClear(rArg.pvarVal);
            variantOf(m_pServices, rValues[i], rArg.pvarVal);
        }
        else if (rArg.vt == (VT_BYREF | VT_DISPATCH) && rArg.ppdispVal)
        {
            // The new object is made before the old one is released, so a failure in between
            // leaves the client's variable intact. Detach hands the reference to that variable.
            CComPtr<IDispatch> xNew = dispatchOf(m_pServices, rValues[i]);
            if (*rArg.ppdispVal)
                (*rArg.ppdispVal)->Release();
            *rArg.ppdispVal = xNew.Detach();
        }
    }
}

// Asks the invocation at the first use of a member and remembers the answer. hasMethod comes
// first, so a name that is both counts as a method. The index must lie within m_aNames, which
// Invoke has checked.
OrvValueDispatch::MemberKind OrvValueDispatch::kindOf(std::size_t nIndex)
{
    MemberKind& rKind = m_aKinds[nIndex];
    if (rKind == MemberKind::Unknown)
        rKind = m_xInvocation->hasMethod(m_aNames[nIndex])     ? MemberKind::Method
                : m_xInvocation->hasProperty(m_aNames[nIndex]) ? MemberKind::Property
                                                               : MemberKind::Neither;
    return rKind;
}

// Sorts a request into one of three: write a property, read one, or invoke a method. The flags
// alone do not decide between the last two, so the member's kind is asked as well.
HRESULT OrvValueDispatch::call(std::size_t nIndex, WORD wFlags, DISPPARAMS* pDispParams,
                               VARIANT* pVarResult)
{
    const OUString& rName = m_aNames[nIndex];
    UINT nArgs = pDispParams ? pDispParams->cArgs : 0;
    UINT nNamed = pDispParams ? pDispParams->cNamedArgs : 0;
    orv::Any aResult;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    {
        if (nArgs < 1 || nNamed != 1 || pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTOPTIONAL;
        m_xInvocation->setValue(rName, anyOf(pDispParams->rgvarg[0]));
        // Set only after the write went through; a put that throws leaves the last fetched value
        // in force.
        m_bStale = true;
        return S_OK;
    }
    bool bMethod = kindOf(nIndex) == MemberKind::Method;
    // Script languages often cannot tell a call from a read and send both flags. A get on
    // something that is no method reads the value, and so does a method call on a property. What
    // is left is invoked: a plain get on a method calls it, so a getter without parameters can be
    // read like a property.
    if ((wFlags & DISPATCH_PROPERTYGET) && !(wFlags & DISPATCH_METHOD) && !bMethod)
        aResult = m_xInvocation->getValue(rName);
    else if ((wFlags & DISPATCH_METHOD) && kindOf(nIndex) == MemberKind::Property)
        aResult = m_xInvocation->getValue(rName);
    else
    {
        orv::Sequence<orv::Any> aArgs(static_cast<sal_Int32>(nArgs));
        orv::Any* pArgs = aArgs.getArray();
        std::vector<orv::Type> aParamTypes;
        bool bTypesAsked = false;
        for (UINT i = 0; i < nArgs; ++i)
        {
            const VARIANT& rArg = pDispParams->rgvarg[nArgs - 1 - i];
            assignAnyOf(pArgs[i], rArg);
            // A client's object goes as the interface the parameter names.
            IDispatch* pClient = clientObjectOf(rArg);
            // Without an adapter factory a client's object remains the null reference that
            // assignAnyOf made of it.
            if (!pClient || !m_pServices->xAdapterFactory.is())
                continue;
            // Looking up the parameter types walks all interfaces of the object, so it is done at
            // most once per call and only if a client's object is among the arguments.
            if (!bTypesAsked)
            {
                aParamTypes = parameterTypes(m_aValue, rName);
                bTypesAsked = true;
            }
            // An adapter must know which interface to show. A parameter of another type, such as
            // any, names none, and the argument stays a null reference.
            if (i < aParamTypes.size() && aParamTypes[i].getTypeClass() == orv::TypeClass_INTERFACE)
            {
                orv::Reference<orv::XInterface> xAdapter =
                    m_pServices->xAdapterFactory->makeAdapter(
                        clientInvocation(m_pServices, pClient), {aParamTypes[i]});
                pArgs[i] = orv::Any(xAdapter);
            }
        }
        orv::Sequence<sal_Int16> aOutIndex;
        orv::Sequence<orv::Any> aOut;
        aResult = m_xInvocation->invoke(rName, aArgs, aOutIndex, aOut);
        writeBack(pDispParams, aOutIndex, aOut);
    }
    // The call has already taken effect here; a type mismatch only says that its result has no
    // VARIANT form.
    if (pVarResult && !variantOf(m_pServices, aResult, pVarResult))
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

// The border between the office and COM: office exceptions end here and become DISP_E_EXCEPTION
// with their text in the EXCEPINFO. The result is initialised first, so the client may clear it
// whatever the outcome.
HRESULT OrvValueDispatch::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                 DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                 EXCEPINFO* pExcepInfo, UINT*)
{
    if (pVarResult)
        VariantInit(pVarResult);
    try
    {
        if (!ensureInvocation())
            return E_FAIL;
        // The names exist only after ensureInvocation, so the range check follows it. Id 0 is
        // refused as well: there is no default member.
        if (dispIdMember < 1 || static_cast<std::size_t>(dispIdMember) > m_aNames.size())
            return DISP_E_MEMBERNOTFOUND;
        return call(static_cast<std::size_t>(dispIdMember - 1), wFlags, pDispParams, pVarResult);
    }
    catch (const com::tav::quor::reflection::InvocationTargetException& r)
    {
        // The invocation wraps what the called method threw, and the client should read the inner
        // message; the wrapper's own text is used if there is no inner exception. This handler has
        // to stand before the general one, which would catch the wrapper too.
        orv::Exception aTarget;
        fillException(pExcepInfo,
                      (r.TargetException >>= aTarget) ? messageOf(aTarget) : messageOf(r));
        return DISP_E_EXCEPTION;
    }
    catch (const orv::Exception& r)
    {
        fillException(pExcepInfo, messageOf(r));
        return DISP_E_EXCEPTION;
    }
}

// The elements of any sequence, each as its own value.
std::vector<orv::Any> elementsOf(const orv::Any& rSequence)
{
    std::vector<orv::Any> aOut;
    orv::TypeDescription aTD(rSequence.getValueType());
    if (!aTD.is())
        return aOut;
    orv::Type aElement(aTD.as<typelib_IndirectTypeDescription>()->pType);
    orv::TypeDescription aElementTD(aElement);
    // An Any's value pointer leads to the sequence handle, not to the elements, hence the second
    // step.
    auto* pSeq = *static_cast<orv_Sequence* const*>(rSequence.getValue());
    for (sal_Int32 i = 0; i < pSeq->nElements; ++i)
        aOut.emplace_back(pSeq->elements + sal_IntPtr(i) * aElementTD->nSize, aElement);
    return aOut;
}
} // namespace

// Clients may pass no EXCEPINFO, and then the text is lost but not the error code. The strings are
// allocated for the client, who frees them.
void fillException(EXCEPINFO* pExcepInfo, const std::u16string& rText)
{
    if (!pExcepInfo)
        return;
    *pExcepInfo = EXCEPINFO{};
    pExcepInfo->bstrSource = SysAllocString(u"QuorOffice");
    pExcepInfo->bstrDescription = SysAllocStringLen(rText.data(), static_cast<UINT>(rText.size()));
    pExcepInfo->scode = DISP_E_EXCEPTION;
}

// No value and a null interface both give a null pointer. Otherwise each call makes a new wrapper,
// so the same office object handed out twice arrives as two automation objects.
CComPtr<IDispatch> dispatchOf(const std::shared_ptr<BridgeServices>& pServices,
                              const orv::Any& rValue)
{
    if (!rValue.hasValue())
        return {};
    if (rValue.getValueTypeClass() == orv::TypeClass_INTERFACE)
    {
        orv::Reference<orv::XInterface> x;
        rValue >>= x;
        if (!x.is())
            return {};
    }
    return CComPtr<IDispatch>(new OrvValueDispatch(pServices, rValue));
}

namespace
{
// Follows references from VARIANT to VARIANT, as scripts pass their variables, to the one that
// holds the value. The result points into the caller's data and lives no longer than that.
const VARIANT& dereferenced(const VARIANT& rVariant)
{
    const VARIANT* p = &rVariant;
    while (p->vt == (VT_BYREF | VT_VARIANT) && p->pvarVal)
        p = p->pvarVal;
    return *p;
}

// The bridge object an object VARIANT holds; empty for other values and the client's objects.
CComPtr<IOrvValue> bridgeObjectOf(const VARIANT& r)
{
    CComPtr<IOrvValue> xValue;
    if (r.vt != VT_DISPATCH && r.vt != (VT_BYREF | VT_DISPATCH))
        return xValue;
    IDispatch* pDisp = r.vt == VT_DISPATCH ? r.pdispVal : *r.ppdispVal;
    // Only the bridge's own objects answer this interface; for others the query fails and xValue
    // stays empty.
    if (pDisp)
        pDisp->QueryInterface(IID_IOrvValue, reinterpret_cast<void**>(&xValue));
    return xValue;
}
} // namespace

// The pointer is borrowed: no reference is added, so it holds only as long as the VARIANT does.
IDispatch* clientObjectOf(const VARIANT& rVariant)
{
    const VARIANT& r = dereferenced(rVariant);
    if (r.vt != VT_DISPATCH && r.vt != (VT_BYREF | VT_DISPATCH))
        return nullptr;
    IDispatch* pDisp = r.vt == VT_DISPATCH ? r.pdispVal : *r.ppdispVal;
    return pDisp && !bridgeObjectOf(r) ? pDisp : nullptr;
}

// Does what anyOf does, but writes into an existing Any, such as an element of an argument
// sequence.
void assignAnyOf(orv::Any& rOut, const VARIANT& rVariant)
{
    const VARIANT& r = dereferenced(rVariant);
    if (CComPtr<IOrvValue> xValue = bridgeObjectOf(r))
        rOut = xValue->GetValue();
    else
        rOut = anyOf(r);
}

// Makes an office value of an automation value. Types without a case below, among them VT_EMPTY,
// VT_NULL and plain numbers by reference, give an Any without a value.
orv::Any anyOf(const VARIANT& rVariant)
{
    const VARIANT* p = &dereferenced(rVariant);
    switch (p->vt)
    {
    case VT_I2:
        return orv::Any(sal_Int16(p->iVal));
    case VT_I4:
    case VT_INT:
        return orv::Any(sal_Int32(p->lVal));
    case VT_UI1:
        // COM's byte is unsigned, the office's signed: 200 becomes -56, and variantOf turns it
        // back into 200.
        return orv::Any(sal_Int8(p->bVal));
    case VT_I8:
        return orv::Any(sal_Int64(p->llVal));
    case VT_R4:
        return orv::Any(float(p->fltVal));
    case VT_R8:
        return orv::Any(double(p->dblVal));
    case VT_BOOL:
        // VARIANT_TRUE is -1, so the test is against false and any other number counts as true.
        return orv::Any(p->boolVal != VARIANT_FALSE);
    case VT_BSTR:
        return orv::Any(ou(p->bstrVal, SysStringLen(p->bstrVal)));
    case VT_DISPATCH:
    case VT_BYREF | VT_DISPATCH:
        if (CComPtr<IOrvValue> xValue = bridgeObjectOf(*p))
            return xValue->GetValue();
        // A client's object, or no object, gives a null interface reference rather than an empty
        // Any. OrvValueDispatch::call puts an adapter in its place where the parameter allows one.
        return orv::Any(orv::Reference<orv::XInterface>());
    default:
        break;
    }
    if (!(p->vt & VT_ARRAY) || (p->vt & VT_BYREF))
        return orv::Any();
    VARTYPE vtElement = p->vt & VT_TYPEMASK;
    // These start values describe an empty array, so if the bounds cannot be read the length is -1
    // - 0 + 1 = 0 and no element is touched.
    LONG nLow = 0;
    LONG nHigh = -1;
    SafeArrayGetLBound(p->parray, 1, &nLow);
    SafeArrayGetUBound(p->parray, 1, &nHigh);
    // Byte arrays become a sequence of bytes, the office's form for binary data, and not a
    // sequence of single Any values.
    if (vtElement == VT_UI1 || vtElement == VT_I1)
    {
        orv::Sequence<sal_Int8> aBytes(nHigh - nLow + 1);
        for (LONG i = nLow; i <= nHigh; ++i)
        {
            BYTE n = 0;
            SafeArrayGetElement(p->parray, &i, &n);
            aBytes[i - nLow] = static_cast<sal_Int8>(n);
        }
        return orv::Any(aBytes);
    }
    // The lower bound is whatever the client chose: an array from 1 to 3 fills the indexes 0 to 2.
    orv::Sequence<orv::Any> aValues(nHigh - nLow + 1);
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        // SafeArrayGetElement gives a copy of a string or a counted reference to an object. Put
        // into aElement, it is freed at the end of each round.
        CComVariant aElement;
        if (vtElement == VT_VARIANT)
            SafeArrayGetElement(p->parray, &i, &aElement);
        else if (vtElement == VT_DISPATCH)
        {
            IDispatch* pDisp = nullptr;
            SafeArrayGetElement(p->parray, &i, &pDisp);
            aElement.vt = VT_DISPATCH;
            aElement.pdispVal = pDisp;
        }
        else if (vtElement == VT_BSTR)
        {
            BSTR b = nullptr;
            SafeArrayGetElement(p->parray, &i, &b);
            aElement.vt = VT_BSTR;
            aElement.bstrVal = b;
        }
        else if (vtElement == VT_I4 || vtElement == VT_I2 || vtElement == VT_BOOL)
        {
            // For VT_I2 and VT_BOOL only 2 of the 4 bytes are written, so n starts at zero. The
            // VARIANT's members share their memory: a short -1 leaves 0xFFFF in lVal, and iVal
            // reads it as -1 again.
            LONG n = 0;
            SafeArrayGetElement(p->parray, &i, &n);
            aElement.vt = vtElement;
            aElement.lVal = n;
        }
        // The call goes back into anyOf, so arrays within arrays become sequences within
        // sequences.
        aValues[i - nLow] = anyOf(aElement);
    }
    return orv::Any(aValues);
}

// Makes an automation value of an office value and returns false if it has no VARIANT form. The
// target is initialised, not cleared, so a caller whose VARIANT owns something must clear it
// first, as writeBack does.
bool variantOf(const std::shared_ptr<BridgeServices>& pServices, const orv::Any& rValue,
               VARIANT* pVariant)
{
    VariantInit(pVariant);
    const void* p = rValue.getValue();
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_VOID:
        return true;
    case orv::TypeClass_BOOLEAN:
        pVariant->vt = VT_BOOL;
        pVariant->boolVal = *static_cast<const sal_Bool*>(p) ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case orv::TypeClass_BYTE:
        pVariant->vt = VT_UI1;
        pVariant->bVal = static_cast<BYTE>(*static_cast<const sal_Int8*>(p));
        return true;
    case orv::TypeClass_SHORT:
        pVariant->vt = VT_I2;
        pVariant->iVal = *static_cast<const sal_Int16*>(p);
        return true;
    case orv::TypeClass_UNSIGNED_SHORT:
        pVariant->vt = VT_I4;
        // Widened because 65535 does not fit into the signed 16 bits of VT_I2. Coming back through
        // anyOf it is a long.
        pVariant->lVal = *static_cast<const sal_uInt16*>(p);
        return true;
    case orv::TypeClass_LONG:
    // An enum travels as its number and comes back as a long, not as the enum.
    case orv::TypeClass_ENUM:
        pVariant->vt = VT_I4;
        pVariant->lVal = *static_cast<const sal_Int32*>(p);
        return true;
    case orv::TypeClass_UNSIGNED_LONG:
    case orv::TypeClass_HYPER:
    case orv::TypeClass_UNSIGNED_HYPER:
        pVariant->vt = VT_I8;
        // An unsigned long has only 4 bytes, so it is read by its own type; reading 8 would run
        // past the value. An unsigned hyper above the signed range shows as a negative number.
        pVariant->llVal = rValue.getValueTypeClass() == orv::TypeClass_UNSIGNED_LONG
                              ? *static_cast<const sal_uInt32*>(p)
                              : *static_cast<const sal_Int64*>(p);
        return true;
    case orv::TypeClass_FLOAT:
        pVariant->vt = VT_R4;
        pVariant->fltVal = *static_cast<const float*>(p);
        return true;
    case orv::TypeClass_DOUBLE:
        pVariant->vt = VT_R8;
        pVariant->dblVal = *static_cast<const double*>(p);
        return true;
    case orv::TypeClass_STRING:
    {
        const OUString& r = *static_cast<const OUString*>(p);
        // Allocated by length, so zero characters inside the text are kept. False is returned only
        // if the allocation fails.
        pVariant->bstrVal = SysAllocStringLen(r.getStr(), static_cast<UINT>(r.getLength()));
        pVariant->vt = VT_BSTR;
        return pVariant->bstrVal != nullptr;
    }
    case orv::TypeClass_INTERFACE:
    case orv::TypeClass_STRUCT:
    case orv::TypeClass_EXCEPTION:
        pVariant->vt = VT_DISPATCH;
        // A null reference still gives VT_DISPATCH, with a null pointer, which Basic knows as
        // Nothing. Detach passes the wrapper's reference to the VARIANT.
        pVariant->pdispVal = dispatchOf(pServices, rValue).Detach();
        return true;
    case orv::TypeClass_SEQUENCE:
    {
        std::vector<orv::Any> aElements = elementsOf(rValue);
        // All sequences become arrays of VARIANT from index 0, bytes included: a byte sequence
        // sent out and passed back arrives as a sequence of Any values.
        SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(aElements.size()));
        if (!psa)
            return false;
        for (LONG i = 0; i < static_cast<LONG>(aElements.size()); ++i)
        {
            CComVariant aElement;
            // An element without a VARIANT form stays empty in its place, so the others keep their
            // indexes.
            variantOf(pServices, aElements[static_cast<std::size_t>(i)], &aElement);
            // The array stores its own copy, so aElement may free its content when the round ends.
            SafeArrayPutElement(psa, &i, &aElement);
        }
        pVariant->vt = VT_ARRAY | VT_VARIANT;
        pVariant->parray = psa;
        return true;
    }
    default:
        // The VARIANT is left empty. OrvValueDispatch::call reports this as a type mismatch.
        return false;
    }
}
} // namespace comautomation
