// Values on the wire by type description (the format is docs/REMOTE-PROTOCOL.md's).
//
// Reading constructs values in place. Compound values and sequences undo what they built
// when a later part fails, so a malformed message never leaves half a value behind. What
// reading allocates follows the bytes that have arrived, never a count the peer announced.

#include "marshal.hxx"

#include <orv/sequence.h>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace vrp
{
namespace
{
using TD = typelib_TypeDescription;

// How a value of a type class travels: the one place that sorts the type classes.
enum class WireForm
{
    Nothing,
    Plain,   // its bytes as they are in memory
    Boolean, // one byte, 0 or 1
    String,
    Type,
    Any,
    Compound,
    Sequence,
    Interface,
    Unsupported,
};

WireForm wireForm(typelib_TypeClass e)
{
    switch (e)
    {
    case typelib_TypeClass_VOID:
        return WireForm::Nothing;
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
        return WireForm::Plain;
    case typelib_TypeClass_BOOLEAN:
        return WireForm::Boolean;
    case typelib_TypeClass_STRING:
        return WireForm::String;
    case typelib_TypeClass_TYPE:
        return WireForm::Type;
    case typelib_TypeClass_ANY:
        return WireForm::Any;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
        return WireForm::Compound;
    case typelib_TypeClass_SEQUENCE:
        return WireForm::Sequence;
    case typelib_TypeClass_INTERFACE:
        return WireForm::Interface;
    default:
        return WireForm::Unsupported;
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

// Sequences of these travel as one block of bytes, copied straight from and into the sequence.
bool isBlock(const TD* e)
{
    WireForm f = wireForm(e->eTypeClass);
    return f == WireForm::Plain || f == WireForm::Boolean;
}

[[noreturn]] void noWireForm(const TD* td)
{
    throw MalformedMessage("no wire form for type class " + std::to_string(int(td->eTypeClass)));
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

std::vector<Member> membersOf(TD* td)
{
    std::vector<Member> aMembers;
    collectMembers(reinterpret_cast<typelib_CompoundTypeDescription*>(td), aMembers);
    return aMembers;
}

// The fewest wire bytes one value of the type takes; bounds element counts before allocating.
std::size_t minimalSize(TD* td)
{
    switch (wireForm(td->eTypeClass))
    {
    case WireForm::Plain:
    case WireForm::Boolean:
        return static_cast<std::size_t>(td->nSize);
    case WireForm::Type:
    case WireForm::Any:
        return 1;
    case WireForm::String:
    case WireForm::Sequence:
    case WireForm::Interface:
        return 4;
    case WireForm::Compound:
    {
        std::size_t n = 0;
        for (const Member& m : membersOf(td))
            n += m.pTD ? minimalSize(m.pTD) : 0;
        return n;
    }
    case WireForm::Nothing:
    case WireForm::Unsupported:
        return 0;
    }
    return 0;
}

void destructValue(void* pValue, TD* td)
{
    orv_destructData(pValue, td, nullptr);
}

void readCompound(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    std::vector<Member> aMembers = membersOf(td);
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

// compcore allocates sequence records with malloc and frees them with free; these are made the
// same way, so that blocks are read straight into them.
orv_Sequence* allocSequence(std::size_t nBytes)
{
    std::size_t nTotal = std::max(ORV_SEQUENCE_HEADER_SIZE + nBytes, sizeof(orv_Sequence));
    auto* p = static_cast<orv_Sequence*>(std::malloc(nTotal));
    if (!p)
        throw std::bad_alloc();
    p->nRefCount = 1;
    p->nElements = 0;
    return p;
}

// A block of n elements, read into a record that grows (at most doubling) with the bytes that
// arrive; large records grow without copying (realloc remaps their pages).
orv_Sequence* readBlock(Reader& rReader, sal_uInt32 n, TD* e)
{
    const std::size_t nBytes = std::size_t(n) * static_cast<std::size_t>(e->nSize);
    std::size_t nHave = std::min(nBytes, BULK_SIZE);
    orv_Sequence* s = allocSequence(nHave);
    try
    {
        for (std::size_t nDone = 0;;)
        {
            rReader.bulk(s->elements + nDone, nHave - nDone);
            nDone = nHave;
            if (nDone == nBytes)
                break;
            nHave = std::min(nBytes, nHave * 2);
            auto* pGrown =
                static_cast<orv_Sequence*>(std::realloc(s, ORV_SEQUENCE_HEADER_SIZE + nHave));
            if (!pGrown)
                throw std::bad_alloc();
            s = pGrown;
        }
        if (e->eTypeClass == typelib_TypeClass_BOOLEAN)
            for (std::size_t i = 0; i < nBytes; ++i)
                if (static_cast<unsigned char>(s->elements[i]) > 1)
                    throw MalformedMessage("boolean neither 0 nor 1");
    }
    catch (...)
    {
        std::free(s);
        throw;
    }
    s->nElements = static_cast<sal_Int32>(n);
    return s;
}

// n elements read one by one. Constructed values cannot move (an any may point into itself),
// so the record is allocated whole: only after the least bytes of its elements have arrived.
orv_Sequence* readElements(Reader& rReader, sal_uInt32 n, TD* e, std::size_t nMinimal,
                           ObjectMapper& rMapper, int nDepth)
{
    rReader.need(std::size_t(n) * nMinimal);
    orv_Sequence* s = allocSequence(std::size_t(n) * static_cast<std::size_t>(e->nSize));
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
    s->nElements = static_cast<sal_Int32>(n);
    return s;
}

void readSequence(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    TD* e = elementOf(td);
    if (!e)
        throw MalformedMessage("sequence of an unknown type");
    // An element of no wire bytes (an empty struct) still counts one, so that counts stay
    // bounded by the frame.
    std::size_t nMinimal = std::max<std::size_t>(minimalSize(e), 1);
    sal_uInt32 n = rReader.count(nMinimal, "sequence");
    *static_cast<orv_Sequence**>(pMem) =
        isBlock(e) ? readBlock(rReader, n, e)
                   : readElements(rReader, n, e, nMinimal, rMapper, nDepth);
}

void writeSequence(Writer& rWriter, const void* pValue, TD* td, ObjectMapper& rMapper)
{
    const orv_Sequence* s = *static_cast<orv_Sequence* const*>(pValue);
    TD* e = elementOf(td);
    rWriter.u32(static_cast<sal_uInt32>(s->nElements));
    if (isBlock(e))
    {
        rWriter.bulk(s->elements, std::size_t(s->nElements) * e->nSize);
        return;
    }
    for (sal_Int32 i = 0; i < s->nElements; ++i)
        writeValue(rWriter, s->elements + std::size_t(i) * e->nSize, e, rMapper);
}

// A type name as a log line shows it: its start, in ASCII.
std::string shownName(const rtl_uString* p)
{
    constexpr sal_Int32 SHOWN = 80;
    std::string s;
    for (sal_Int32 i = 0; i < std::min(p->length, SHOWN); ++i)
        s.push_back(p->buffer[i] >= 0x20 && p->buffer[i] < 0x7f ? static_cast<char>(p->buffer[i])
                                                                : '?');
    if (p->length > SHOWN)
        s += "...";
    return s;
}

// Leading "[]" pairs of a name.
int sequenceNesting(const rtl_uString* p)
{
    int n = 0;
    for (sal_Int32 i = 0; i + 1 < p->length && p->buffer[i] == u'[' && p->buffer[i + 1] == u']';
         i += 2)
        ++n;
    return n;
}

// Looks the name up among the types this process knows; the type library makes no entry for
// a name it does not know, so a peer's invented names leave nothing behind.
// Names of known types kept for their next lookup: the IDL's types and the sequences of them
// that arrived, bounded, since a peer may send many sequence types of one known type.
constexpr std::size_t MAX_KNOWN_NAMES = 8192;

TD* knownType(rtl_uString* pName, typelib_TypeClass eClass)
{
    int nNesting = sequenceNesting(pName);
    if (nNesting > MAX_TYPE_NESTING)
        throw MalformedMessage("sequence type nested " + std::to_string(nNesting) +
                               " deep, more than " + std::to_string(MAX_TYPE_NESTING));
    if ((eClass == typelib_TypeClass_SEQUENCE) != (nNesting > 0))
        throw MalformedMessage("type name of another type class");
    // Every request names its interface and every object's types are names: the type library's
    // lookup converts and searches each name, a map of the names found before does not.
    static std::mutex s_aMutex;
    static std::unordered_map<rtl::OUString, TD*, rtl::OUStringHash> s_aKnown;
    const rtl::OUString aName(pName);
    TD* p = nullptr;
    {
        std::lock_guard aGuard(s_aMutex);
        if (auto it = s_aKnown.find(aName); it != s_aKnown.end())
            p = it->second;
    }
    if (!p)
    {
        typelib_typedescription_getByName(&p, pName);
        if (!p)
            throw MalformedMessage("unknown type " + shownName(pName));
        typelib_typedescription_release(p); // descriptions live as long as the process
        std::lock_guard aGuard(s_aMutex);
        if (s_aKnown.size() < MAX_KNOWN_NAMES)
            s_aKnown.emplace(aName, p);
    }
    if (p->eTypeClass != eClass)
        throw MalformedMessage("type name of another type class");
    return p;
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

typelib_TypeDescription* readNamedType(Reader& rReader, typelib_TypeClass eClass)
{
    rtl::OUString aName(rReader.string(MAX_TYPE_NAME_LENGTH, "type name"), SAL_NO_ACQUIRE);
    return knownType(aName.pData, eClass);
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
    if (wireForm(eClass) == WireForm::Unsupported)
        throw MalformedMessage("type class " + std::to_string(int(eClass)) + " is no value type");
    typelib_TypeDescriptionReference* pRef = isNamed(eClass)
                                                 ? readNamedType(rReader, eClass)->pWeakRef
                                                 : *typelib_static_type_getByTypeClass(eClass);
    typelib_typedescriptionreference_acquire(pRef);
    return pRef;
}

void writeValue(Writer& rWriter, const void* pValue, TD* td, ObjectMapper& rMapper)
{
    switch (wireForm(td->eTypeClass))
    {
    case WireForm::Nothing:
        return;
    case WireForm::Boolean:
        rWriter.u8(*static_cast<const sal_uInt8*>(pValue) ? 1 : 0);
        return;
    case WireForm::Plain:
        rWriter.raw(pValue, static_cast<std::size_t>(td->nSize));
        return;
    case WireForm::String:
        rWriter.string(*static_cast<rtl_uString* const*>(pValue));
        return;
    case WireForm::Type:
        writeType(rWriter, *static_cast<typelib_TypeDescriptionReference* const*>(pValue));
        return;
    case WireForm::Any:
        writeAny(rWriter, static_cast<const orv_Any*>(pValue), rMapper);
        return;
    case WireForm::Compound:
        for (const Member& m : membersOf(td))
            writeValue(rWriter, static_cast<const char*>(pValue) + m.nOffset, m.pTD, rMapper);
        return;
    case WireForm::Sequence:
        writeSequence(rWriter, pValue, td, rMapper);
        return;
    case WireForm::Interface:
        rMapper.writeInterface(rWriter, *static_cast<void* const*>(pValue),
                               reinterpret_cast<typelib_InterfaceTypeDescription*>(td));
        return;
    case WireForm::Unsupported:
        break;
    }
    noWireForm(td);
}

void readValue(Reader& rReader, void* pMem, TD* td, ObjectMapper& rMapper, int nDepth)
{
    if (nDepth > MAX_VALUE_DEPTH)
        throw MalformedMessage("value nested too deeply");
    switch (wireForm(td->eTypeClass))
    {
    case WireForm::Nothing:
        return;
    case WireForm::Boolean:
    {
        sal_uInt8 n = rReader.u8();
        if (n > 1)
            throw MalformedMessage("boolean neither 0 nor 1");
        *static_cast<bool*>(pMem) = n != 0;
        return;
    }
    case WireForm::Plain:
        std::memcpy(pMem, rReader.raw(static_cast<std::size_t>(td->nSize)),
                    static_cast<std::size_t>(td->nSize));
        return;
    case WireForm::String:
        *static_cast<rtl_uString**>(pMem) = rReader.string();
        return;
    case WireForm::Type:
        *static_cast<typelib_TypeDescriptionReference**>(pMem) = readType(rReader);
        return;
    case WireForm::Any:
        readAny(rReader, static_cast<orv_Any*>(pMem), rMapper, nDepth + 1);
        return;
    case WireForm::Compound:
        readCompound(rReader, pMem, td, rMapper, nDepth);
        return;
    case WireForm::Sequence:
        readSequence(rReader, pMem, td, rMapper, nDepth);
        return;
    case WireForm::Interface:
        *static_cast<void**>(pMem) =
            rMapper.readInterface(rReader, reinterpret_cast<typelib_InterfaceTypeDescription*>(td));
        return;
    case WireForm::Unsupported:
        break;
    }
    noWireForm(td);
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
