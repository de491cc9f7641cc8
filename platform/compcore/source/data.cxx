// Generic values by type description. The C++ layer uses these same functions, so the
// rules of Any extraction and of the C level are written once, here.

#include "typelib_impl.hxx"

#include <cstdlib>
#include <cstring>
#include <new>

#include <orv/any.h>
#include <orv/dispatcher.h>
#include <orv/mapping.h>
#include <orv/sequence.h>
#include <osl/interlck.h>

using com::tav::quor::orv::impl::describe;
using com::tav::quor::orv::impl::refByAsciiName;

namespace com::tav::quor::orv::impl
{
// queryInterface on a binary interface: dispatch position 0.
void* SAL_CALL binaryQueryInterface(void* p, typelib_TypeDescriptionReference* pType)
{
    static typelib_TypeDescription* s_pQuery = describe(refByAsciiName(
        "com.tav.quor.orv.XInterface::queryInterface", typelib_TypeClass_INTERFACE_METHOD));
    auto* pI = static_cast<orv_Interface*>(p);
    orv_Any aRet;
    orv_Any aExc;
    orv_Any* pExc = &aExc;
    void* aArgs[1] = {&pType};
    pI->pDispatcher(pI, s_pQuery, &aRet, aArgs, &pExc);
    if (pExc)
    {
        orv_any_destruct(pExc, nullptr);
        return nullptr;
    }
    void* pOut = nullptr;
    if (aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE)
    {
        pOut = *static_cast<void**>(aRet.pData);
        if (pOut)
            static_cast<orv_Interface*>(pOut)->acquire(static_cast<orv_Interface*>(pOut));
    }
    orv_any_destruct(&aRet, nullptr);
    return pOut;
}
} // namespace com::tav::quor::orv::impl

namespace
{
using TD = typelib_TypeDescription;

void SAL_CALL binAcquire(void* p)
{
    static_cast<orv_Interface*>(p)->acquire(static_cast<orv_Interface*>(p));
}

void SAL_CALL binRelease(void* p)
{
    static_cast<orv_Interface*>(p)->release(static_cast<orv_Interface*>(p));
}

TD* seqElement(TD* pSeqTD)
{
    return describe(reinterpret_cast<typelib_IndirectTypeDescription*>(pSeqTD)->pType);
}

bool containsInterfaces(TD* td)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_INTERFACE:
    case typelib_TypeClass_ANY:
        return true;
    case typelib_TypeClass_SEQUENCE:
    {
        TD* e = seqElement(td);
        return e && containsInterfaces(e);
    }
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(td);
        for (; c; c = c->pBaseTypeDescription)
            for (sal_Int32 i = 0; i < c->nMembers; ++i)
            {
                TD* m = describe(c->ppTypeRefs[i]);
                if (m && containsInterfaces(m))
                    return true;
            }
        return false;
    }
    default:
        return false;
    }
}

char* at(void* p, sal_Int32 nOffset)
{
    return static_cast<char*>(p) + nOffset;
}

// -- sequences

// The empty sequence of every type: without elements there is nothing typed to construct,
// copy or destruct, so an empty sequence costs no allocation. It is counted as any other but
// never freed.
orv_Sequence g_aEmptySequence = {1, 0, {}};

orv_Sequence* sharedEmpty()
{
    osl_atomic_increment(&g_aEmptySequence.nRefCount);
    return &g_aEmptySequence;
}

orv_Sequence* allocSequence(sal_Int32 nElements, sal_Int32 nElementSize)
{
    if (nElements == 0)
        return sharedEmpty();
    std::size_t nBytes =
        ORV_SEQUENCE_HEADER_SIZE + static_cast<std::size_t>(nElements) * nElementSize;
    auto* p = static_cast<orv_Sequence*>(
        std::malloc(nBytes < sizeof(orv_Sequence) ? sizeof(orv_Sequence) : nBytes));
    if (!p)
        return nullptr;
    p->nRefCount = 1;
    p->nElements = nElements;
    return p;
}

void constructValue(void* pMem, TD* td);
void destructValue(void* p, TD* td, orv_ReleaseFunc release);
void copyValue(void* pDest, void* pSource, TD* td, orv_AcquireFunc acquire, orv_Mapping* pMapping);

void anyConstruct(orv_Any* pDest, void* pSource, TD* td, orv_AcquireFunc acquire,
                  orv_Mapping* pMapping, bool bConvert);

// Numbers, booleans and chars: copied as bytes, default 0, nothing to destruct. Sequences of
// them (byte sequences of many megabytes) are handled as one block.
bool isBitwise(const TD* td)
{
    return td->eTypeClass >= typelib_TypeClass_CHAR && td->eTypeClass <= typelib_TypeClass_DOUBLE;
}

void releaseSequence(orv_Sequence* pSeq, TD* pSeqTD, orv_ReleaseFunc release)
{
    if (osl_atomic_decrement(&pSeq->nRefCount) != 0 || pSeq == &g_aEmptySequence)
        return;
    // pSeqTD may be null for a sequence without elements.
    TD* e = pSeq->nElements > 0 ? seqElement(pSeqTD) : nullptr;
    if (e && !isBitwise(e))
        for (sal_Int32 i = 0; i < pSeq->nElements; ++i)
            destructValue(pSeq->elements + static_cast<std::size_t>(i) * e->nSize, e, release);
    std::free(pSeq);
}

orv_Sequence* copySequenceElements(orv_Sequence* pSource, TD* e, sal_Int32 nNewLen,
                                   orv_AcquireFunc acquire, orv_Mapping* pMapping)
{
    orv_Sequence* p = allocSequence(nNewLen, e->nSize);
    if (!p)
        return nullptr;
    sal_Int32 nCopy = pSource && pSource->nElements < nNewLen ? pSource->nElements : nNewLen;
    if (!pSource)
        nCopy = 0;
    if (isBitwise(e))
    {
        std::size_t nSize = static_cast<std::size_t>(e->nSize);
        if (nCopy > 0)
            std::memcpy(p->elements, pSource->elements, static_cast<std::size_t>(nCopy) * nSize);
        std::memset(p->elements + static_cast<std::size_t>(nCopy) * nSize, 0,
                    static_cast<std::size_t>(nNewLen - nCopy) * nSize);
        return p;
    }
    for (sal_Int32 i = 0; i < nCopy; ++i)
        copyValue(p->elements + static_cast<std::size_t>(i) * e->nSize,
                  pSource->elements + static_cast<std::size_t>(i) * e->nSize, e, acquire, pMapping);
    for (sal_Int32 i = nCopy; i < nNewLen; ++i)
        constructValue(p->elements + static_cast<std::size_t>(i) * e->nSize, e);
    return p;
}

// -- construct, destruct, copy

void constructValue(void* pMem, TD* td)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_VOID:
        return;
    case typelib_TypeClass_STRING:
        *static_cast<rtl_uString**>(pMem) = nullptr;
        rtl_uString_new(static_cast<rtl_uString**>(pMem));
        return;
    case typelib_TypeClass_TYPE:
    {
        typelib_TypeDescriptionReference* pVoid =
            *typelib_static_type_getByTypeClass(typelib_TypeClass_VOID);
        typelib_typedescriptionreference_acquire(pVoid);
        *static_cast<typelib_TypeDescriptionReference**>(pMem) = pVoid;
        return;
    }
    case typelib_TypeClass_ANY:
        anyConstruct(static_cast<orv_Any*>(pMem), nullptr, nullptr, nullptr, nullptr, false);
        return;
    case typelib_TypeClass_ENUM:
        *static_cast<sal_Int32*>(pMem) =
            reinterpret_cast<typelib_EnumTypeDescription*>(td)->nDefaultEnumValue;
        return;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        for (auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(td); c;
             c = c->pBaseTypeDescription)
            for (sal_Int32 i = 0; i < c->nMembers; ++i)
                constructValue(at(pMem, c->pMemberOffsets[i]), describe(c->ppTypeRefs[i]));
        return;
    }
    case typelib_TypeClass_SEQUENCE:
    {
        orv_Sequence* p = allocSequence(0, 0);
        if (!p)
            throw std::bad_alloc();
        *static_cast<orv_Sequence**>(pMem) = p;
        return;
    }
    case typelib_TypeClass_INTERFACE:
        *static_cast<void**>(pMem) = nullptr;
        return;
    default:
        std::memset(pMem, 0, static_cast<std::size_t>(td->nSize));
        return;
    }
}

void destructValue(void* p, TD* td, orv_ReleaseFunc release)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_STRING:
        rtl_uString_release(*static_cast<rtl_uString**>(p));
        return;
    case typelib_TypeClass_TYPE:
        typelib_typedescriptionreference_release(
            *static_cast<typelib_TypeDescriptionReference**>(p));
        return;
    case typelib_TypeClass_ANY:
        orv_any_destruct(static_cast<orv_Any*>(p), release);
        return;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
        for (auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(td); c;
             c = c->pBaseTypeDescription)
            for (sal_Int32 i = c->nMembers; i-- > 0;)
                destructValue(at(p, c->pMemberOffsets[i]), describe(c->ppTypeRefs[i]), release);
        return;
    case typelib_TypeClass_SEQUENCE:
        releaseSequence(*static_cast<orv_Sequence**>(p), td, release);
        return;
    case typelib_TypeClass_INTERFACE:
    {
        void* pI = *static_cast<void**>(p);
        if (pI)
            (release ? release : binRelease)(pI);
        return;
    }
    default:
        return;
    }
}

void copyValue(void* pDest, void* pSource, TD* td, orv_AcquireFunc acquire, orv_Mapping* pMapping)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_VOID:
        return;
    case typelib_TypeClass_STRING:
        rtl_uString_acquire(*static_cast<rtl_uString**>(pSource));
        *static_cast<rtl_uString**>(pDest) = *static_cast<rtl_uString**>(pSource);
        return;
    case typelib_TypeClass_TYPE:
        typelib_typedescriptionreference_acquire(
            *static_cast<typelib_TypeDescriptionReference**>(pSource));
        *static_cast<typelib_TypeDescriptionReference**>(pDest) =
            *static_cast<typelib_TypeDescriptionReference**>(pSource);
        return;
    case typelib_TypeClass_ANY:
    {
        auto* s = static_cast<orv_Any*>(pSource);
        anyConstruct(static_cast<orv_Any*>(pDest), s->pData, describe(s->pType), acquire, pMapping,
                     pMapping != nullptr);
        return;
    }
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
        for (auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(td); c;
             c = c->pBaseTypeDescription)
            for (sal_Int32 i = 0; i < c->nMembers; ++i)
                copyValue(at(pDest, c->pMemberOffsets[i]), at(pSource, c->pMemberOffsets[i]),
                          describe(c->ppTypeRefs[i]), acquire, pMapping);
        return;
    case typelib_TypeClass_SEQUENCE:
    {
        orv_Sequence* s = *static_cast<orv_Sequence**>(pSource);
        if (!pMapping || !containsInterfaces(td))
        {
            // Values without interfaces look the same in every environment: share.
            osl_atomic_increment(&s->nRefCount);
            *static_cast<orv_Sequence**>(pDest) = s;
            return;
        }
        orv_Sequence* p = copySequenceElements(s, seqElement(td), s->nElements, acquire, pMapping);
        if (!p)
            throw std::bad_alloc();
        *static_cast<orv_Sequence**>(pDest) = p;
        return;
    }
    case typelib_TypeClass_INTERFACE:
    {
        void* pI = *static_cast<void**>(pSource);
        if (pMapping)
        {
            void* pOut = nullptr;
            if (pI)
                pMapping->mapInterface(pMapping, &pOut, pI,
                                       reinterpret_cast<typelib_InterfaceTypeDescription*>(td));
            *static_cast<void**>(pDest) = pOut;
            return;
        }
        if (pI)
            (acquire ? acquire : binAcquire)(pI);
        *static_cast<void**>(pDest) = pI;
        return;
    }
    default:
        std::memcpy(pDest, pSource, static_cast<std::size_t>(td->nSize));
        return;
    }
}

// -- anys

void anyConstruct(orv_Any* pDest, void* pSource, TD* td, orv_AcquireFunc acquire,
                  orv_Mapping* pMapping, bool bConvert)
{
    if (td && td->eTypeClass == typelib_TypeClass_ANY)
    {
        // An any inside an any is the inner value.
        auto* s = static_cast<orv_Any*>(pSource);
        if (!s)
            td = nullptr;
        else
        {
            anyConstruct(pDest, s->pData, describe(s->pType), acquire, pMapping, bConvert);
            return;
        }
    }
    if (!td || td->eTypeClass == typelib_TypeClass_VOID || !pSource)
    {
        if (td && td->eTypeClass != typelib_TypeClass_VOID && !pSource)
        {
            // A default value of the type.
            typelib_typedescriptionreference_acquire(td->pWeakRef);
            pDest->pType = td->pWeakRef;
            pDest->pData = td->nSize <= static_cast<sal_Int32>(sizeof(void*))
                               ? &pDest->pReserved
                               : std::malloc(td->nSize);
            if (!pDest->pData)
                throw std::bad_alloc();
            constructValue(pDest->pData, td);
            return;
        }
        typelib_TypeDescriptionReference* pVoid =
            *typelib_static_type_getByTypeClass(typelib_TypeClass_VOID);
        typelib_typedescriptionreference_acquire(pVoid);
        pDest->pType = pVoid;
        pDest->pData = &pDest->pReserved;
        pDest->pReserved = nullptr;
        return;
    }
    void* pData = td->nSize <= static_cast<sal_Int32>(sizeof(void*)) ? &pDest->pReserved
                                                                     : std::malloc(td->nSize);
    if (!pData)
        throw std::bad_alloc();
    copyValue(pData, pSource, td, acquire, bConvert ? pMapping : nullptr);
    typelib_typedescriptionreference_acquire(td->pWeakRef);
    pDest->pType = td->pWeakRef;
    pDest->pData = pData;
}

// Moves a constructed any into raw memory.
void anyMove(orv_Any* pDest, orv_Any* pSource)
{
    pDest->pType = pSource->pType;
    pDest->pReserved = pSource->pReserved;
    pDest->pData = pSource->pData == &pSource->pReserved ? &pDest->pReserved : pSource->pData;
}

// -- assignment

bool isIntegral(typelib_TypeClass c)
{
    return c >= typelib_TypeClass_BYTE && c <= typelib_TypeClass_UNSIGNED_HYPER;
}

bool isNumber(typelib_TypeClass c)
{
    return c >= typelib_TypeClass_BYTE && c <= typelib_TypeClass_DOUBLE;
}

// The value widening accepts: destination class -> accepted source classes.
bool widens(typelib_TypeClass eDest, typelib_TypeClass eSource)
{
    using C = typelib_TypeClass;
    auto in = [eSource](std::initializer_list<C> l)
    {
        for (C c : l)
            if (c == eSource)
                return true;
        return false;
    };
    switch (eDest)
    {
    case typelib_TypeClass_BYTE:
        return in({typelib_TypeClass_BYTE});
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
        return in(
            {typelib_TypeClass_BYTE, typelib_TypeClass_SHORT, typelib_TypeClass_UNSIGNED_SHORT});
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
        return in({typelib_TypeClass_BYTE, typelib_TypeClass_SHORT,
                   typelib_TypeClass_UNSIGNED_SHORT, typelib_TypeClass_LONG,
                   typelib_TypeClass_UNSIGNED_LONG});
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
        return isIntegral(eSource);
    case typelib_TypeClass_FLOAT:
        return in({typelib_TypeClass_BYTE, typelib_TypeClass_SHORT,
                   typelib_TypeClass_UNSIGNED_SHORT, typelib_TypeClass_FLOAT});
    case typelib_TypeClass_DOUBLE:
        return in({typelib_TypeClass_BYTE, typelib_TypeClass_SHORT,
                   typelib_TypeClass_UNSIGNED_SHORT, typelib_TypeClass_LONG,
                   typelib_TypeClass_UNSIGNED_LONG, typelib_TypeClass_FLOAT,
                   typelib_TypeClass_DOUBLE});
    default:
        return false;
    }
}

// An integral value as (signed 64, is-large-unsigned).
sal_Int64 readInt(const void* p, typelib_TypeClass c, bool* pHuge)
{
    *pHuge = false;
    switch (c)
    {
    case typelib_TypeClass_BYTE:
        return *static_cast<const sal_Int8*>(p);
    case typelib_TypeClass_SHORT:
        return *static_cast<const sal_Int16*>(p);
    case typelib_TypeClass_UNSIGNED_SHORT:
        return *static_cast<const sal_uInt16*>(p);
    case typelib_TypeClass_LONG:
        return *static_cast<const sal_Int32*>(p);
    case typelib_TypeClass_UNSIGNED_LONG:
        return *static_cast<const sal_uInt32*>(p);
    case typelib_TypeClass_HYPER:
        return *static_cast<const sal_Int64*>(p);
    case typelib_TypeClass_UNSIGNED_HYPER:
    {
        sal_uInt64 v = *static_cast<const sal_uInt64*>(p);
        *pHuge = v > static_cast<sal_uInt64>(SAL_MAX_INT64);
        return static_cast<sal_Int64>(v);
    }
    default:
        return 0;
    }
}

double readDouble(const void* p, typelib_TypeClass c)
{
    if (c == typelib_TypeClass_FLOAT)
        return *static_cast<const float*>(p);
    if (c == typelib_TypeClass_DOUBLE)
        return *static_cast<const double*>(p);
    bool bHuge;
    sal_Int64 v = readInt(p, c, &bHuge);
    return bHuge ? static_cast<double>(static_cast<sal_uInt64>(v)) : static_cast<double>(v);
}

void writeNumber(void* pDest, typelib_TypeClass eDest, const void* pSource,
                 typelib_TypeClass eSource)
{
    if (eDest == typelib_TypeClass_FLOAT)
    {
        *static_cast<float*>(pDest) = static_cast<float>(readDouble(pSource, eSource));
        return;
    }
    if (eDest == typelib_TypeClass_DOUBLE)
    {
        *static_cast<double*>(pDest) = readDouble(pSource, eSource);
        return;
    }
    bool bHuge;
    sal_Int64 v = readInt(pSource, eSource, &bHuge);
    switch (eDest)
    {
    case typelib_TypeClass_BYTE:
        *static_cast<sal_Int8*>(pDest) = static_cast<sal_Int8>(v);
        break;
    case typelib_TypeClass_SHORT:
        *static_cast<sal_Int16*>(pDest) = static_cast<sal_Int16>(v);
        break;
    case typelib_TypeClass_UNSIGNED_SHORT:
        *static_cast<sal_uInt16*>(pDest) = static_cast<sal_uInt16>(v);
        break;
    case typelib_TypeClass_LONG:
        *static_cast<sal_Int32*>(pDest) = static_cast<sal_Int32>(v);
        break;
    case typelib_TypeClass_UNSIGNED_LONG:
        *static_cast<sal_uInt32*>(pDest) = static_cast<sal_uInt32>(v);
        break;
    case typelib_TypeClass_HYPER:
        *static_cast<sal_Int64*>(pDest) = v;
        break;
    case typelib_TypeClass_UNSIGNED_HYPER:
        *static_cast<sal_uInt64*>(pDest) = static_cast<sal_uInt64>(v);
        break;
    default:
        break;
    }
}

bool sameType(TD* a, TD* b)
{
    return typelib_typedescription_equals(a, b) != 0;
}

void setInterface(void* pDest, void* pNew, orv_ReleaseFunc release)
{
    void* pOld = *static_cast<void**>(pDest);
    *static_cast<void**>(pDest) = pNew;
    if (pOld)
        (release ? release : binRelease)(pOld);
}

// Assigns the source to the destination by the extraction rules of a value: an any destination
// takes anything, an any source is unwrapped, numbers widen, structs and exceptions go to a base,
// interfaces are queried for the destination's type. False (nothing changed) when the source does
// not fit.
bool assignValue(void* pDest, TD* pDestTD, void* pSource, TD* pSourceTD,
                 orv_QueryInterfaceFunc query, orv_AcquireFunc acquire, orv_ReleaseFunc release)
{
    if (pDestTD->eTypeClass == typelib_TypeClass_ANY)
    {
        auto* d = static_cast<orv_Any*>(pDest);
        orv_Any aNew;
        anyConstruct(&aNew, pSource, pSourceTD, acquire, nullptr, false);
        orv_any_destruct(d, release);
        anyMove(d, &aNew);
        return true;
    }
    if (pSourceTD && pSourceTD->eTypeClass == typelib_TypeClass_ANY)
    {
        auto* s = static_cast<orv_Any*>(pSource);
        return assignValue(pDest, pDestTD, s->pData, describe(s->pType), query, acquire, release);
    }
    typelib_TypeClass eDest = pDestTD->eTypeClass;
    typelib_TypeClass eSource = pSourceTD ? pSourceTD->eTypeClass : typelib_TypeClass_VOID;
    if (eSource == typelib_TypeClass_VOID)
    {
        // Nothing gives a null reference, and nothing else.
        if (eDest == typelib_TypeClass_INTERFACE)
        {
            setInterface(pDest, nullptr, release);
            return true;
        }
        return eDest == typelib_TypeClass_VOID;
    }
    if (isNumber(eDest))
    {
        if (!widens(eDest, eSource))
            return false;
        writeNumber(pDest, eDest, pSource, eSource);
        return true;
    }
    switch (eDest)
    {
    case typelib_TypeClass_BOOLEAN:
        if (eSource != typelib_TypeClass_BOOLEAN)
            return false;
        *static_cast<sal_Bool*>(pDest) = *static_cast<sal_Bool*>(pSource) ? 1 : 0;
        return true;
    case typelib_TypeClass_CHAR:
        if (eSource != typelib_TypeClass_CHAR)
            return false;
        *static_cast<sal_Unicode*>(pDest) = *static_cast<sal_Unicode*>(pSource);
        return true;
    case typelib_TypeClass_STRING:
        if (eSource != typelib_TypeClass_STRING)
            return false;
        rtl_uString_assign(static_cast<rtl_uString**>(pDest), *static_cast<rtl_uString**>(pSource));
        return true;
    case typelib_TypeClass_TYPE:
        if (eSource != typelib_TypeClass_TYPE)
            return false;
        typelib_typedescriptionreference_assign(
            static_cast<typelib_TypeDescriptionReference**>(pDest),
            *static_cast<typelib_TypeDescriptionReference**>(pSource));
        return true;
    case typelib_TypeClass_ENUM:
        if (!sameType(pDestTD, pSourceTD))
            return false;
        *static_cast<sal_Int32*>(pDest) = *static_cast<sal_Int32*>(pSource);
        return true;
    case typelib_TypeClass_SEQUENCE:
    {
        if (!sameType(pDestTD, pSourceTD))
            return false;
        orv_Sequence* s = *static_cast<orv_Sequence**>(pSource);
        osl_atomic_increment(&s->nRefCount);
        releaseSequence(*static_cast<orv_Sequence**>(pDest), pDestTD, release);
        *static_cast<orv_Sequence**>(pDest) = s;
        return true;
    }
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        if (!typelib_typedescription_isAssignableFrom(pDestTD, pSourceTD))
            return false;
        // Copy the destination's part of the source first: source and destination may overlap.
        void* pTmp = std::malloc(static_cast<std::size_t>(pDestTD->nSize));
        if (!pTmp)
            throw std::bad_alloc();
        copyValue(pTmp, pSource, pDestTD, acquire, nullptr);
        destructValue(pDest, pDestTD, release);
        copyValue(pDest, pTmp, pDestTD, acquire, nullptr);
        destructValue(pTmp, pDestTD, release);
        std::free(pTmp);
        return true;
    }
    case typelib_TypeClass_INTERFACE:
    {
        if (eSource != typelib_TypeClass_INTERFACE)
            return false;
        void* pI = *static_cast<void**>(pSource);
        if (!pI)
        {
            setInterface(pDest, nullptr, release);
            return true;
        }
        if (typelib_typedescription_isAssignableFrom(pDestTD, pSourceTD))
        {
            (acquire ? acquire : binAcquire)(pI);
            setInterface(pDest, pI, release);
            return true;
        }
        void* pQueried = (query ? query : com::tav::quor::orv::impl::binaryQueryInterface)(
            pI, pDestTD->pWeakRef);
        if (!pQueried)
            return false;
        setInterface(pDest, pQueried, release);
        return true;
    }
    default:
        return false;
    }
}

// -- equality

// Equality of two values after unwrapping anys: numbers compare by value across their types,
// compounds member by member, sequences element by element, interfaces by the identity of their
// XInterface.
bool equalValue(void* p1, TD* td1, void* p2, TD* td2, orv_QueryInterfaceFunc query,
                orv_ReleaseFunc release)
{
    if (td1 && td1->eTypeClass == typelib_TypeClass_ANY)
    {
        auto* a = static_cast<orv_Any*>(p1);
        return equalValue(a->pData, describe(a->pType), p2, td2, query, release);
    }
    if (td2 && td2->eTypeClass == typelib_TypeClass_ANY)
    {
        auto* a = static_cast<orv_Any*>(p2);
        return equalValue(p1, td1, a->pData, describe(a->pType), query, release);
    }
    typelib_TypeClass c1 = td1 ? td1->eTypeClass : typelib_TypeClass_VOID;
    typelib_TypeClass c2 = td2 ? td2->eTypeClass : typelib_TypeClass_VOID;
    if (c1 == typelib_TypeClass_VOID || c2 == typelib_TypeClass_VOID)
        return c1 == c2;
    if (isNumber(c1) && isNumber(c2))
    {
        if (c1 == typelib_TypeClass_FLOAT || c1 == typelib_TypeClass_DOUBLE ||
            c2 == typelib_TypeClass_FLOAT || c2 == typelib_TypeClass_DOUBLE)
            return readDouble(p1, c1) == readDouble(p2, c2);
        bool bHuge1, bHuge2;
        sal_Int64 v1 = readInt(p1, c1, &bHuge1);
        sal_Int64 v2 = readInt(p2, c2, &bHuge2);
        return v1 == v2 && bHuge1 == bHuge2;
    }
    if (c1 != c2)
        return false;
    switch (c1)
    {
    case typelib_TypeClass_BOOLEAN:
        return (*static_cast<sal_Bool*>(p1) != 0) == (*static_cast<sal_Bool*>(p2) != 0);
    case typelib_TypeClass_CHAR:
        return *static_cast<sal_Unicode*>(p1) == *static_cast<sal_Unicode*>(p2);
    case typelib_TypeClass_STRING:
    {
        rtl_uString* s1 = *static_cast<rtl_uString**>(p1);
        rtl_uString* s2 = *static_cast<rtl_uString**>(p2);
        return rtl_ustr_compare_WithLength(s1->buffer, s1->length, s2->buffer, s2->length) == 0;
    }
    case typelib_TypeClass_TYPE:
        return typelib_typedescriptionreference_equals(
                   *static_cast<typelib_TypeDescriptionReference**>(p1),
                   *static_cast<typelib_TypeDescriptionReference**>(p2)) != 0;
    case typelib_TypeClass_ENUM:
        return sameType(td1, td2) && *static_cast<sal_Int32*>(p1) == *static_cast<sal_Int32*>(p2);
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        if (!sameType(td1, td2))
            return false;
        for (auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(td1); c;
             c = c->pBaseTypeDescription)
            for (sal_Int32 i = 0; i < c->nMembers; ++i)
            {
                TD* m = describe(c->ppTypeRefs[i]);
                if (!equalValue(at(p1, c->pMemberOffsets[i]), m, at(p2, c->pMemberOffsets[i]), m,
                                query, release))
                    return false;
            }
        return true;
    }
    case typelib_TypeClass_SEQUENCE:
    {
        if (!sameType(td1, td2))
            return false;
        orv_Sequence* s1 = *static_cast<orv_Sequence**>(p1);
        orv_Sequence* s2 = *static_cast<orv_Sequence**>(p2);
        if (s1 == s2)
            return true;
        if (s1->nElements != s2->nElements)
            return false;
        TD* e = seqElement(td1);
        for (sal_Int32 i = 0; i < s1->nElements; ++i)
            if (!equalValue(s1->elements + static_cast<std::size_t>(i) * e->nSize, e,
                            s2->elements + static_cast<std::size_t>(i) * e->nSize, e, query,
                            release))
                return false;
        return true;
    }
    case typelib_TypeClass_INTERFACE:
    {
        void* i1 = *static_cast<void**>(p1);
        void* i2 = *static_cast<void**>(p2);
        if (i1 == i2)
            return true;
        if (!i1 || !i2)
            return false;
        typelib_TypeDescriptionReference* pX =
            refByAsciiName("com.tav.quor.orv.XInterface", typelib_TypeClass_INTERFACE);
        orv_QueryInterfaceFunc q = query ? query : com::tav::quor::orv::impl::binaryQueryInterface;
        orv_ReleaseFunc r = release ? release : binRelease;
        void* n1 = q(i1, pX);
        void* n2 = q(i2, pX);
        bool bEqual = n1 == n2;
        if (n1)
            r(n1);
        if (n2)
            r(n2);
        return bEqual;
    }
    default:
        return false;
    }
}

TD* described(typelib_TypeDescriptionReference* pRef)
{
    return pRef ? describe(pRef) : nullptr;
}

} // namespace

extern "C"
{

    void SAL_CALL orv_constructData(void* pMem, typelib_TypeDescription* pTD)
    {
        constructValue(pMem, pTD);
    }

    void SAL_CALL orv_type_constructData(void* pMem, typelib_TypeDescriptionReference* pType)
    {
        if (TD* td = described(pType))
            constructValue(pMem, td);
    }

    void SAL_CALL orv_destructData(void* pValue, typelib_TypeDescription* pTD,
                                   orv_ReleaseFunc release)
    {
        destructValue(pValue, pTD, release);
    }

    void SAL_CALL orv_type_destructData(void* pValue, typelib_TypeDescriptionReference* pType,
                                        orv_ReleaseFunc release)
    {
        if (TD* td = described(pType))
            destructValue(pValue, td, release);
    }

    void SAL_CALL orv_copyData(void* pDest, void* pSource, typelib_TypeDescription* pTD,
                               orv_AcquireFunc acquire)
    {
        copyValue(pDest, pSource, pTD, acquire, nullptr);
    }

    void SAL_CALL orv_type_copyData(void* pDest, void* pSource,
                                    typelib_TypeDescriptionReference* pType,
                                    orv_AcquireFunc acquire)
    {
        if (TD* td = described(pType))
            copyValue(pDest, pSource, td, acquire, nullptr);
    }

    void SAL_CALL orv_copyAndConvertData(void* pDest, void* pSource, typelib_TypeDescription* pTD,
                                         orv_Mapping* pMapping)
    {
        copyValue(pDest, pSource, pTD, nullptr, pMapping);
    }

    void SAL_CALL orv_type_copyAndConvertData(void* pDest, void* pSource,
                                              typelib_TypeDescriptionReference* pType,
                                              orv_Mapping* pMapping)
    {
        if (TD* td = described(pType))
            copyValue(pDest, pSource, td, nullptr, pMapping);
    }

    sal_Bool SAL_CALL orv_assignData(void* pDest, typelib_TypeDescription* pDestTD, void* pSource,
                                     typelib_TypeDescription* pSourceTD,
                                     orv_QueryInterfaceFunc queryInterface, orv_AcquireFunc acquire,
                                     orv_ReleaseFunc release)
    {
        return assignValue(pDest, pDestTD, pSource, pSourceTD, queryInterface, acquire, release);
    }

    sal_Bool SAL_CALL orv_type_assignData(void* pDest, typelib_TypeDescriptionReference* pDestType,
                                          void* pSource,
                                          typelib_TypeDescriptionReference* pSourceType,
                                          orv_QueryInterfaceFunc queryInterface,
                                          orv_AcquireFunc acquire, orv_ReleaseFunc release)
    {
        TD* d = described(pDestType);
        if (!d)
            return sal_False;
        return assignValue(pDest, d, pSource, described(pSourceType), queryInterface, acquire,
                           release);
    }

    sal_Bool SAL_CALL orv_equalData(void* pVal1, typelib_TypeDescription* pTD1, void* pVal2,
                                    typelib_TypeDescription* pTD2,
                                    orv_QueryInterfaceFunc queryInterface, orv_ReleaseFunc release)
    {
        return equalValue(pVal1, pTD1, pVal2, pTD2, queryInterface, release);
    }

    sal_Bool SAL_CALL orv_type_equalData(void* pVal1, typelib_TypeDescriptionReference* pType1,
                                         void* pVal2, typelib_TypeDescriptionReference* pType2,
                                         orv_QueryInterfaceFunc queryInterface,
                                         orv_ReleaseFunc release)
    {
        return equalValue(pVal1, described(pType1), pVal2, described(pType2), queryInterface,
                          release);
    }

    // -- anys

    void SAL_CALL orv_any_construct(orv_Any* pDest, void* pSource, typelib_TypeDescription* pTD,
                                    orv_AcquireFunc acquire)
    {
        if (pTD && !pSource && pTD->eTypeClass != typelib_TypeClass_ANY)
            pTD = nullptr;
        anyConstruct(pDest, pSource, pTD, acquire, nullptr, false);
    }

    void SAL_CALL orv_type_any_construct(orv_Any* pDest, void* pSource,
                                         typelib_TypeDescriptionReference* pType,
                                         orv_AcquireFunc acquire)
    {
        orv_any_construct(pDest, pSource, described(pType), acquire);
    }

    void SAL_CALL orv_any_constructAndConvert(orv_Any* pDest, void* pSource,
                                              typelib_TypeDescription* pTD, orv_Mapping* pMapping)
    {
        if (pTD && !pSource && pTD->eTypeClass != typelib_TypeClass_ANY)
            pTD = nullptr;
        anyConstruct(pDest, pSource, pTD, nullptr, pMapping, true);
    }

    void SAL_CALL orv_type_any_constructAndConvert(orv_Any* pDest, void* pSource,
                                                   typelib_TypeDescriptionReference* pType,
                                                   orv_Mapping* pMapping)
    {
        orv_any_constructAndConvert(pDest, pSource, described(pType), pMapping);
    }

    void SAL_CALL orv_any_assign(orv_Any* pDest, void* pSource, typelib_TypeDescription* pTD,
                                 orv_AcquireFunc acquire, orv_ReleaseFunc release)
    {
        orv_Any aNew;
        orv_any_construct(&aNew, pSource, pTD, acquire);
        orv_any_destruct(pDest, release);
        anyMove(pDest, &aNew);
    }

    void SAL_CALL orv_type_any_assign(orv_Any* pDest, void* pSource,
                                      typelib_TypeDescriptionReference* pType,
                                      orv_AcquireFunc acquire, orv_ReleaseFunc release)
    {
        orv_any_assign(pDest, pSource, described(pType), acquire, release);
    }

    void SAL_CALL orv_any_destruct(orv_Any* pValue, orv_ReleaseFunc release)
    {
        typelib_TypeDescriptionReference* pType = pValue->pType;
        if (pType->eTypeClass != typelib_TypeClass_VOID)
        {
            TD* td = describe(pType);
            if (td)
                destructValue(pValue->pData, td, release);
            if (pValue->pData != &pValue->pReserved)
                std::free(pValue->pData);
        }
        typelib_typedescriptionreference_release(pType);
    }

    void SAL_CALL orv_any_clear(orv_Any* pValue, orv_ReleaseFunc release)
    {
        orv_any_destruct(pValue, release);
        anyConstruct(pValue, nullptr, nullptr, nullptr, nullptr, false);
    }

    // -- sequences

    sal_Bool SAL_CALL orv_sequence_construct(orv_Sequence** ppSequence,
                                             typelib_TypeDescription* pTD, void* pElements,
                                             sal_Int32 nLen, orv_AcquireFunc acquire)
    {
        TD* e = seqElement(pTD);
        if (!e || nLen < 0)
            return sal_False;
        orv_Sequence* p = allocSequence(nLen, e->nSize);
        if (!p)
            return sal_False;
        if (isBitwise(e))
        {
            std::size_t nBytes =
                static_cast<std::size_t>(nLen) * static_cast<std::size_t>(e->nSize);
            if (pElements)
                std::memcpy(p->elements, pElements, nBytes);
            else
                std::memset(p->elements, 0, nBytes);
            *ppSequence = p;
            return sal_True;
        }
        for (sal_Int32 i = 0; i < nLen; ++i)
        {
            char* pElem = p->elements + static_cast<std::size_t>(i) * e->nSize;
            if (pElements)
                copyValue(pElem,
                          static_cast<char*>(pElements) + static_cast<std::size_t>(i) * e->nSize, e,
                          acquire, nullptr);
            else
                constructValue(pElem, e);
        }
        *ppSequence = p;
        return sal_True;
    }

    sal_Bool SAL_CALL orv_type_sequence_construct(orv_Sequence** ppSequence,
                                                  typelib_TypeDescriptionReference* pType,
                                                  void* pElements, sal_Int32 nLen,
                                                  orv_AcquireFunc acquire)
    {
        TD* td = described(pType);
        return td ? orv_sequence_construct(ppSequence, td, pElements, nLen, acquire) : sal_False;
    }

    sal_Bool SAL_CALL orv_sequence_reference2One(orv_Sequence** ppSequence,
                                                 typelib_TypeDescription* pTD,
                                                 orv_AcquireFunc acquire, orv_ReleaseFunc release)
    {
        orv_Sequence* s = *ppSequence;
        // An empty sequence has no element to write, shared or not.
        if (s->nRefCount == 1 || s->nElements == 0)
            return sal_True;
        orv_Sequence* p = copySequenceElements(s, seqElement(pTD), s->nElements, acquire, nullptr);
        if (!p)
            return sal_False;
        releaseSequence(s, pTD, release);
        *ppSequence = p;
        return sal_True;
    }

    sal_Bool SAL_CALL orv_type_sequence_reference2One(orv_Sequence** ppSequence,
                                                      typelib_TypeDescriptionReference* pType,
                                                      orv_AcquireFunc acquire,
                                                      orv_ReleaseFunc release)
    {
        TD* td = described(pType);
        return td ? orv_sequence_reference2One(ppSequence, td, acquire, release) : sal_False;
    }

    sal_Bool SAL_CALL orv_sequence_realloc(orv_Sequence** ppSequence, typelib_TypeDescription* pTD,
                                           sal_Int32 nSize, orv_AcquireFunc acquire,
                                           orv_ReleaseFunc release)
    {
        if (nSize < 0)
            return sal_False;
        orv_Sequence* s = *ppSequence;
        if (s->nElements == nSize)
            return sal_True;
        orv_Sequence* p = copySequenceElements(s, seqElement(pTD), nSize, acquire, nullptr);
        if (!p)
            return sal_False;
        releaseSequence(s, pTD, release);
        *ppSequence = p;
        return sal_True;
    }

    sal_Bool SAL_CALL orv_type_sequence_realloc(orv_Sequence** ppSequence,
                                                typelib_TypeDescriptionReference* pType,
                                                sal_Int32 nSize, orv_AcquireFunc acquire,
                                                orv_ReleaseFunc release)
    {
        TD* td = described(pType);
        return td ? orv_sequence_realloc(ppSequence, td, nSize, acquire, release) : sal_False;
    }

    void SAL_CALL orv_sequence_assign(orv_Sequence** ppDest, orv_Sequence* pSource,
                                      typelib_TypeDescription* pTD, orv_ReleaseFunc release)
    {
        if (*ppDest == pSource)
            return;
        osl_atomic_increment(&pSource->nRefCount);
        releaseSequence(*ppDest, pTD, release);
        *ppDest = pSource;
    }

    void SAL_CALL orv_type_sequence_assign(orv_Sequence** ppDest, orv_Sequence* pSource,
                                           typelib_TypeDescriptionReference* pType,
                                           orv_ReleaseFunc release)
    {
        if (TD* td = described(pType))
            orv_sequence_assign(ppDest, pSource, td, release);
    }

    void SAL_CALL orv_type_sequence_release(orv_Sequence* pSequence,
                                            typelib_TypeDescriptionReference* pType,
                                            orv_ReleaseFunc release)
    {
        // Nothing of an empty sequence depends on its type.
        if (pSequence->nElements == 0)
        {
            releaseSequence(pSequence, nullptr, release);
            return;
        }
        if (TD* td = described(pType))
            releaseSequence(pSequence, td, release);
    }

} // extern "C"
