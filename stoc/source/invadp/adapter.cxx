// An invocation adapter: one binary record per requested interface, all counting on the
// adapter; queryInterface, acquire and release are answered here, every other member becomes
// a call of the invocation object (calls.cxx).

#include "invadp.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include <cstdlib>

namespace stoc_invadp
{
namespace
{
// Both uses are in the constructor. A constructor that throws gets no destructor call, so whatever
// it has gathered must be released before this is called.
[[noreturn]] void raiseAdapterError(const char* pMessage)
{
    throw orv::RuntimeException(rtl::OUString::createFromAscii(pMessage),
                                orv::Reference<orv::XInterface>());
}

// The downcast holds because the interface pointers this adapter hands out are the addresses of
// its own records.
AdapterInterfaceRecord* recordOf(orv_Interface* pInterface)
{
    return static_cast<AdapterInterfaceRecord*>(pInterface);
}

// Identical string pointers settle the question at once. Otherwise the lengths are compared first,
// so text is read only for names of equal length.
bool sameName(rtl_uString* a, rtl_uString* b)
{
    return a == b || (a->length == b->length &&
                      rtl_ustr_compare_WithLength(a->buffer, a->length, b->buffer, b->length) == 0);
}

// The first record, in array order, whose interface or one of its bases is the requested
// type; the return buffer becomes an any of that type holding the record, else a void any.
void queryInterface(InvocationAdapter* pAdapter, void* pReturn, void* pArgs[])
{
    auto* pType = *static_cast<typelib_TypeDescriptionReference**>(pArgs[0]);
    for (sal_Int32 i = 0; i < pAdapter->m_nInterfaces; ++i)
    {
        AdapterInterfaceRecord* pRecord = &pAdapter->m_pInterfaces[i];
        // The walk goes from the record's own type up through its bases. If records 0 and 1 share
        // a base type, a request for that base is answered with record 0 each time, so repeated
        // queries give the same pointer.
        for (typelib_InterfaceTypeDescription* pTD = pRecord->m_pTypeDescr; pTD;
             pTD = pTD->pBaseTypeDescription)
        {
            if (!sameName(pTD->aBase.pTypeName, pType->pTypeName))
                continue;
            // An any of interface type is built from the address of an interface pointer, not from
            // the pointer itself, hence the local variable.
            void* pInterface = static_cast<orv_Interface*>(pRecord);
            orv_type_any_construct(static_cast<orv_Any*>(pReturn), &pInterface, pTD->aBase.pWeakRef,
                                   nullptr);
            return;
        }
    }
    // The return buffer is raw memory, so it must be constructed even when no record matches.
    orv_any_construct(static_cast<orv_Any*>(pReturn), nullptr, nullptr, nullptr);
}
} // namespace

// The adapter starts with one reference, which belongs to whoever creates it. The identity pointer
// is stored without being acquired here.
InvocationAdapter::InvocationAdapter(FactoryImpl* pFactory, void* pIdentity,
                                     const orv::Reference<script::XInvocation>& xInvocation,
                                     const orv::Sequence<orv::Type>& rTypes)
    : m_nRef(1), m_pFactory(pFactory), m_pIdentity(pIdentity), m_pReceiver(nullptr),
      m_nInterfaces(rTypes.getLength()),
      m_pInterfaces(new AdapterInterfaceRecord[std::size_t(rTypes.getLength())])
{
    // Filling from the last record down means that, at a failure, exactly the records above i own
    // a type description.
    for (sal_Int32 i = m_nInterfaces; i--;)
    {
        AdapterInterfaceRecord& rRecord = m_pInterfaces[i];
        rRecord.acquire = adapterAcquire;
        rRecord.release = adapterRelease;
        rRecord.pDispatcher = adapterDispatch;
        rRecord.m_pAdapter = this;
        rRecord.m_pTypeDescr = nullptr;
        typelib_TypeDescription* pTD = nullptr;
        typelib_typedescriptionreference_getDescription(&pTD, rTypes[i].getTypeLibType());
        // A type that is no interface is treated like one whose description cannot be fetched: its
        // reference is given back here, as no record will own it.
        if (pTD && pTD->eTypeClass != typelib_TypeClass_INTERFACE)
        {
            typelib_typedescription_release(pTD);
            pTD = nullptr;
        }
        if (!pTD)
        {
            // With three types and a failure at index 1, only record 2 holds a description, so the
            // loop starts at i + 1.
            for (sal_Int32 j = i + 1; j < m_nInterfaces; ++j)
                typelib_typedescription_release(&m_pInterfaces[j].m_pTypeDescr->aBase);
            delete[] m_pInterfaces;
            raiseAdapterError("cannot retrieve all interface type infos!");
        }
        // The record takes over the fetched reference; the destructor gives it back.
        rRecord.m_pTypeDescr = reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
    }
    typelib_TypeDescription* pInvocationTD = nullptr;
    typelib_typedescriptionreference_getDescription(
        &pInvocationTD, orv::typeOf<script::XInvocation>().getTypeLibType());
    void* pReceiver = nullptr;
    // Maps the C++ invocation object to its binary form. A receiver still null afterwards is the
    // sign of failure.
    pFactory->m_pLocal2Binary->mapInterface(
        pFactory->m_pLocal2Binary, &pReceiver, xInvocation.get(),
        reinterpret_cast<typelib_InterfaceTypeDescription*>(pInvocationTD));
    typelib_typedescription_release(pInvocationTD);
    if (!pReceiver)
    {
        // At this point the loop above has completed, so all records own a description and have to
        // give it back.
        for (sal_Int32 j = 0; j < m_nInterfaces; ++j)
            typelib_typedescription_release(&m_pInterfaces[j].m_pTypeDescr->aBase);
        delete[] m_pInterfaces;
        raiseAdapterError("cannot map receiver!");
    }
    m_pReceiver = static_cast<orv_Interface*>(pReceiver);
    // The factory is acquired last, so the failing paths above have no factory reference to
    // return.
    m_pFactory->acquire();
}

InvocationAdapter::~InvocationAdapter()
{
    for (sal_Int32 i = 0; i < m_nInterfaces; ++i)
        typelib_typedescription_release(&m_pInterfaces[i].m_pTypeDescr->aBase);
    delete[] m_pInterfaces;
    m_pReceiver->release(m_pReceiver);
    m_pFactory->release();
}

// The factory decides whether this was the last reference; the count is not touched here. After
// the delete no member may be used.
void InvocationAdapter::release()
{
    if (m_pFactory->releaseAdapter(this))
        delete this;
}

// Tells whether this adapter can serve a request for these types. A record also satisfies a
// request for one of its base types, and an empty list is covered by any adapter.
bool InvocationAdapter::covers(const orv::Sequence<orv::Type>& rTypes) const
{
    for (sal_Int32 i = rTypes.getLength(); i--;)
    {
        bool bFound = false;
        for (sal_Int32 j = m_nInterfaces; j-- && !bFound;)
            bFound =
                typelib_typedescriptionreference_isAssignableFrom(
                    rTypes[i].getTypeLibType(), m_pInterfaces[j].m_pTypeDescr->aBase.pWeakRef) != 0;
        if (!bFound)
            return false;
    }
    return true;
}

// Holding any one record keeps the whole adapter alive, with its other records, since they share
// one count.
void SAL_CALL adapterAcquire(orv_Interface* pInterface)
{
    recordOf(pInterface)->m_pAdapter->acquire();
}

void SAL_CALL adapterRelease(orv_Interface* pInterface)
{
    recordOf(pInterface)->m_pAdapter->release();
}

// Entry point for calls on a record. A null *ppException on return means success; otherwise it
// still points to the caller's buffer, now holding the exception. Positions 0 to 2 are
// queryInterface, acquire and release.
void SAL_CALL adapterDispatch(orv_Interface* pInterface, const typelib_TypeDescription* pMemberType,
                              void* pReturn, void* pArgs[], orv_Any** ppException)
{
    InvocationAdapter* pAdapter = recordOf(pInterface)->m_pAdapter;
    auto* pMember = reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMemberType);
    switch (pMember->nPosition)
    {
    case 0:
        *ppException = nullptr;
        queryInterface(pAdapter, pReturn, pArgs);
        return;
    case 1:
        *ppException = nullptr;
        pAdapter->acquire();
        return;
    case 2:
        *ppException = nullptr;
        // This may delete the adapter and with it the record the call came in on, so neither may
        // be touched afterwards.
        pAdapter->release();
        return;
    default:
        break;
    }
    // An attribute has one description for both directions: a return buffer marks a read, its
    // absence a write.
    if (pMemberType->eTypeClass == typelib_TypeClass_INTERFACE_METHOD)
        invokeMethod(*pAdapter,
                     reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMemberType),
                     pReturn, pArgs, ppException);
    else if (pReturn)
        getAttribute(
            *pAdapter,
            reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMemberType),
            pReturn, ppException);
    else
        setAttribute(
            *pAdapter,
            reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMemberType), pArgs,
            ppException);
}
} // namespace stoc_invadp
