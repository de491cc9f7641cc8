// Values on the wire by type description (the format is docs/REMOTE-PROTOCOL.md's).
//
// Reading constructs values in place. Compound values and sequences undo what they built
// when a later part fails, so a malformed message never leaves half a value behind.

#include "marshal.hxx"

#include <orv/sequence.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace vrp
{
namespace
{
using TD = typelib_TypeDescription;

bool isPlain(typelib_TypeClass e)
{
    switch (e)
    {
    case typelib_TypeClass_CHAR:
    case typelib_TypeClass_BYTE:
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
    case typelib_TypeClass_FLOAT:
    case typelib_TypeClass_DOUBLE:
    case typelib_TypeClass_ENUM:
        return true;
    default:
        return false;
    }
}

// Type classes whose wire form carries the type's name.
bool isNamed(typelib_TypeClass e)
{
    switch (e)
    {
    case typelib_TypeClass_ENUM:
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    case typelib_TypeClass_SEQUENCE:
    case typelib_TypeClass_INTERFACE:
        return true;
    default:
        return false;
    }
}

bool isValueClass(typelib_TypeClass e)
{
    return e <= typelib_TypeClass_ANY || isNamed(e);
}

TD* elementOf(TD* pSeqTD)
{
    return describe(reinterpret_cast<typelib_IndirectTypeDescription*>(pSeqTD)->pType);
}

struct Member
{
    sal_Int32 nOffset;
    TD* pTD;
};

// Members of a struct or exception in wire order: the base's first.
void collectMembers(typelib_CompoundTypeDescription* p, std::vector<Member>& rOut)
{
    if (p->pBaseTypeDescription)
        collectMembers(p->pBaseTypeDescription, rOut);
    for (sal_Int32 i = 0; i < p->nMembers; ++i)
        rOut.push_back(Member{p->pMemberOffsets[i], describe(p->ppTypeRefs[i])});
}

// The fewest wire bytes one value of the type takes; bounds element counts before allocating.
std::size_t minimalSize(TD* td)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_BOOLEAN:
    case typelib_TypeClass_BYTE:
    case typelib_TypeClass_TYPE:
    case typelib_TypeClass_ANY:
        return 1;
    case typelib_TypeClass_CHAR:
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
        return 2;
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_FLOAT:
    case typelib_TypeClass_ENUM:
    case typelib_TypeClass_STRING:
    case typelib_TypeClass_SEQUENCE:
    case typelib_TypeClass_INTERFACE:
        return 4;
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
    case typelib_TypeClass_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

void destructValue(void* pValue, TD* td)
{
    orv_destructData(pValue, td, nullptr);
}

void readCompound(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    std::vector<Member> aMembers;
    collectMembers(reinterpret_cast<typelib_CompoundTypeDescription*>(td), aMembers);
    std::size_t nDone = 0;
    try
    {
        for (; nDone < aMembers.size(); ++nDone)
            readValue(rReader, static_cast<char*>(pMem) + aMembers[nDone].nOffset,
                      aMembers[nDone].pTD, rMapper, nDepth + 1);
    }
    catch (...)
    {
        while (nDone-- > 0)
            destructValue(static_cast<char*>(pMem) + aMembers[nDone].nOffset, aMembers[nDone].pTD);
        throw;
    }
}

// compcore allocates sequence records with malloc and frees them with free; this one is
// made the same way so that large byte sequences are filled with one copy.
orv_Sequence* allocSequence(sal_uInt32 nElements, sal_Int32 nElementSize)
{
    std::size_t nBytes = ORV_SEQUENCE_HEADER_SIZE + std::size_t(nElements) * nElementSize;
    auto* p = static_cast<orv_Sequence*>(
        std::malloc(nBytes < sizeof(orv_Sequence) ? sizeof(orv_Sequence) : nBytes));
    if (!p)
        throw std::bad_alloc();
    p->nRefCount = 1;
    p->nElements = static_cast<sal_Int32>(nElements);
    return p;
}

void readSequence(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    TD* e = elementOf(td);
    if (!e)
        throw MalformedMessage("sequence of an unknown type");
    sal_uInt32 n = rReader.u32();
    std::size_t nMin = minimalSize(e);
    if (n > static_cast<sal_uInt32>(SAL_MAX_INT32) || n > rReader.left() / (nMin ? nMin : 1))
        throw MalformedMessage("sequence longer than its message");
    if (isPlain(e->eTypeClass) || e->eTypeClass == typelib_TypeClass_BOOLEAN)
    {
        // One block, read straight into the sequence.
        orv_Sequence* s = allocSequence(n, e->nSize);
        try
        {
            rReader.bulk(s->elements, std::size_t(n) * e->nSize);
            if (e->eTypeClass == typelib_TypeClass_BOOLEAN)
                for (sal_uInt32 i = 0; i < n; ++i)
                    if (static_cast<unsigned char>(s->elements[i]) > 1)
                        throw MalformedMessage("boolean neither 0 nor 1");
        }
        catch (...)
        {
            std::free(s);
            throw;
        }
        *static_cast<orv_Sequence**>(pMem) = s;
        return;
    }
    orv_Sequence* s = allocSequence(n, e->nSize);
    sal_uInt32 nDone = 0;
    try
    {
        for (; nDone < n; ++nDone)
            readValue(rReader, s->elements + std::size_t(nDone) * e->nSize, e, rMapper, nDepth + 1);
    }
    catch (...)
    {
        while (nDone-- > 0)
            destructValue(s->elements + std::size_t(nDone) * e->nSize, e);
        std::free(s);
        throw;
    }
    *static_cast<orv_Sequence**>(pMem) = s;
}
} // namespace

typelib_TypeDescription* describe(typelib_TypeDescriptionReference* pRef)
{
    if (!pRef)
        return nullptr;
    if (pRef->pType)
        return pRef->pType;
    TD* p = nullptr;
    typelib_typedescriptionreference_getDescription(&p, pRef);
    if (p)
        typelib_typedescription_release(p); // descriptions live as long as the process
    return p;
}

typelib_InterfaceTypeDescription* interfaceByName(rtl_uString* pName)
{
    TD* p = nullptr;
    typelib_typedescription_getByName(&p, pName);
    if (!p)
        return nullptr;
    typelib_typedescription_release(p);
    if (p->eTypeClass != typelib_TypeClass_INTERFACE)
        return nullptr;
    return reinterpret_cast<typelib_InterfaceTypeDescription*>(p);
}

void writeType(Writer& rWriter, typelib_TypeDescriptionReference* pType)
{
    rWriter.u8(static_cast<sal_uInt8>(pType->eTypeClass));
    if (isNamed(pType->eTypeClass))
        rWriter.string(pType->pTypeName);
}

typelib_TypeDescriptionReference* readType(Reader& rReader)
{
    auto eClass = static_cast<typelib_TypeClass>(rReader.u8());
    if (!isValueClass(eClass))
        throw MalformedMessage("type class " + std::to_string(int(eClass)) + " is no value type");
    typelib_TypeDescriptionReference* pRef = nullptr;
    if (!isNamed(eClass))
    {
        pRef = *typelib_static_type_getByTypeClass(eClass);
        typelib_typedescriptionreference_acquire(pRef);
        return pRef;
    }
    rtl_uString* pName = rReader.string();
    bool bSequenceName = pName->length > 2 && pName->buffer[0] == u'[' && pName->buffer[1] == u']';
    if ((eClass == typelib_TypeClass_SEQUENCE) != bSequenceName)
    {
        rtl_uString_release(pName);
        throw MalformedMessage("type name of another type class");
    }
    typelib_typedescriptionreference_new(&pRef, eClass, pName);
    rtl_uString_release(pName);
    if (!pRef || pRef->eTypeClass != eClass)
    {
        if (pRef)
            typelib_typedescriptionreference_release(pRef);
        throw MalformedMessage("type name of another type class");
    }
    return pRef;
}

void writeValue(Writer& rWriter, const void* pValue, TD* td, ObjectMapper& rMapper)
{
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_VOID:
        return;
    case typelib_TypeClass_BOOLEAN:
        rWriter.u8(*static_cast<const sal_uInt8*>(pValue) ? 1 : 0);
        return;
    case typelib_TypeClass_CHAR:
    case typelib_TypeClass_BYTE:
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
    case typelib_TypeClass_FLOAT:
    case typelib_TypeClass_DOUBLE:
    case typelib_TypeClass_ENUM:
        rWriter.raw(pValue, static_cast<std::size_t>(td->nSize));
        return;
    case typelib_TypeClass_STRING:
        rWriter.string(*static_cast<rtl_uString* const*>(pValue));
        return;
    case typelib_TypeClass_TYPE:
        writeType(rWriter, *static_cast<typelib_TypeDescriptionReference* const*>(pValue));
        return;
    case typelib_TypeClass_ANY:
        writeAny(rWriter, static_cast<const orv_Any*>(pValue), rMapper);
        return;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        std::vector<Member> aMembers;
        collectMembers(reinterpret_cast<typelib_CompoundTypeDescription*>(td), aMembers);
        for (const Member& m : aMembers)
            writeValue(rWriter, static_cast<const char*>(pValue) + m.nOffset, m.pTD, rMapper);
        return;
    }
    case typelib_TypeClass_SEQUENCE:
    {
        const orv_Sequence* s = *static_cast<orv_Sequence* const*>(pValue);
        TD* e = elementOf(td);
        rWriter.u32(static_cast<sal_uInt32>(s->nElements));
        if (isPlain(e->eTypeClass) || e->eTypeClass == typelib_TypeClass_BOOLEAN)
        {
            rWriter.bulk(s->elements, std::size_t(s->nElements) * e->nSize);
            return;
        }
        for (sal_Int32 i = 0; i < s->nElements; ++i)
            writeValue(rWriter, s->elements + std::size_t(i) * e->nSize, e, rMapper);
        return;
    }
    case typelib_TypeClass_INTERFACE:
        rMapper.writeInterface(rWriter, *static_cast<void* const*>(pValue),
                               reinterpret_cast<typelib_InterfaceTypeDescription*>(td));
        return;
    default:
        throw MalformedMessage("no wire form for type class " +
                               std::to_string(int(td->eTypeClass)));
    }
}

void readValue(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    if (nDepth > MAX_VALUE_DEPTH)
        throw MalformedMessage("value nested too deeply");
    switch (td->eTypeClass)
    {
    case typelib_TypeClass_VOID:
        return;
    case typelib_TypeClass_BOOLEAN:
    {
        sal_uInt8 n = rReader.u8();
        if (n > 1)
            throw MalformedMessage("boolean neither 0 nor 1");
        *static_cast<bool*>(pMem) = n != 0;
        return;
    }
    case typelib_TypeClass_CHAR:
    case typelib_TypeClass_BYTE:
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
    case typelib_TypeClass_FLOAT:
    case typelib_TypeClass_DOUBLE:
    case typelib_TypeClass_ENUM:
        std::memcpy(pMem, rReader.raw(static_cast<std::size_t>(td->nSize)),
                    static_cast<std::size_t>(td->nSize));
        return;
    case typelib_TypeClass_STRING:
        *static_cast<rtl_uString**>(pMem) = rReader.string();
        return;
    case typelib_TypeClass_TYPE:
        *static_cast<typelib_TypeDescriptionReference**>(pMem) = readType(rReader);
        return;
    case typelib_TypeClass_ANY:
        readAny(rReader, static_cast<orv_Any*>(pMem), rMapper, nDepth + 1);
        return;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
        readCompound(rReader, pMem, td, rMapper, nDepth);
        return;
    case typelib_TypeClass_SEQUENCE:
        readSequence(rReader, pMem, td, rMapper, nDepth);
        return;
    case typelib_TypeClass_INTERFACE:
        *static_cast<void**>(pMem) =
            rMapper.readInterface(rReader, reinterpret_cast<typelib_InterfaceTypeDescription*>(td));
        return;
    default:
        throw MalformedMessage("no wire form for type class " +
                               std::to_string(int(td->eTypeClass)));
    }
}

void writeAny(Writer& rWriter, const orv_Any* pAny, ObjectMapper& rMapper)
{
    writeType(rWriter, pAny->pType);
    if (pAny->pType->eTypeClass == typelib_TypeClass_VOID)
        return;
    TD* td = describe(pAny->pType);
    if (!td)
        throw MalformedMessage("any of an undescribed type");
    writeValue(rWriter, pAny->pData, td, rMapper);
}

void readAny(Reader& rReader, orv_Any* pDest, ObjectMapper& rMapper, int nDepth)
{
    typelib_TypeDescriptionReference* pType = readType(rReader);
    if (pType->eTypeClass == typelib_TypeClass_VOID)
    {
        pDest->pType = pType;
        pDest->pData = &pDest->pReserved;
        pDest->pReserved = nullptr;
        return;
    }
    TD* td = describe(pType);
    if (!td || td->eTypeClass == typelib_TypeClass_ANY)
    {
        typelib_typedescriptionreference_release(pType);
        throw MalformedMessage(td ? "any inside an any" : "any of an unknown type");
    }
    // Small values live in the any itself, as compcore keeps them; larger ones on the heap.
    bool bInline = td->nSize <= static_cast<sal_Int32>(sizeof(void*));
    void* pData = bInline ? &pDest->pReserved : std::malloc(static_cast<std::size_t>(td->nSize));
    if (!pData)
    {
        typelib_typedescriptionreference_release(pType);
        throw std::bad_alloc();
    }
    try
    {
        readValue(rReader, pData, td, rMapper, nDepth);
    }
    catch (...)
    {
        if (!bInline)
            std::free(pData);
        typelib_typedescriptionreference_release(pType);
        throw;
    }
    pDest->pType = pType;
    pDest->pData = pData;
}
} // namespace vrp
