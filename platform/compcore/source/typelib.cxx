// The process-wide registry of type descriptions, built on demand from the generated tables.
//
// References and descriptions are made once per name and live as long as the process, so a
// pointer handed out stays valid without locking; the counts are kept for the C contract.
// Because nothing is ever removed, a lookup by name (typelib_typedescription_getByName, which
// serves names that come from outside) makes entries only for types the tables describe and
// for sequences of them nested at most MAX_SEQUENCE_NESTING deep.

#include "typelib_impl.hxx"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include <orv/any.h>
#include <osl/interlck.h>

using namespace com::tav::quor::orv;

// Turns the generated type tables into typelib references and descriptions, and serves the C calls
// for lookup, counting, equality and assignability. Table entries are indexed by name first; a
// reference is made when its name is asked for, and its description when the contents are needed,
// which can pull in bases, element types and struct members. This happens in one Registry, inside
// nested build scopes that hold new descriptions in a side map until the outermost scope ends and
// stores them in their references. Readers load that pointer without the lock and take it when the
// pointer is still null. The Registry's methods do not lock, so the functions below take the mutex
// before calling them.
extern const gen::TypeTable* const orv_gen_product_tables[];

namespace
{
// Sequence types nested deeper are not described: each level keeps a name of its own, so a
// deep name costs its depth squared.
constexpr std::size_t MAX_SEQUENCE_NESTING = 64;

// One built-in type. Its size and alignment come from here and not from a generated table.
struct Fundamental
{
    const char* name;
    typelib_TypeClass eClass;
    sal_Int32 nSize;
    sal_Int32 nAlign;
};

// getRef and build look here before they look at the tables, so a table entry called "long" could
// not replace the built-in one. String and type values are held as one pointer, hence the pointer
// size.
const Fundamental s_aFundamentals[] = {
    {"void", typelib_TypeClass_VOID, 0, 1},
    {"char", typelib_TypeClass_CHAR, 2, 2},
    {"boolean", typelib_TypeClass_BOOLEAN, 1, 1},
    {"byte", typelib_TypeClass_BYTE, 1, 1},
    {"short", typelib_TypeClass_SHORT, 2, 2},
    {"unsigned short", typelib_TypeClass_UNSIGNED_SHORT, 2, 2},
    {"long", typelib_TypeClass_LONG, 4, 4},
    {"unsigned long", typelib_TypeClass_UNSIGNED_LONG, 4, 4},
    {"hyper", typelib_TypeClass_HYPER, 8, 8},
    {"unsigned hyper", typelib_TypeClass_UNSIGNED_HYPER, 8, 8},
    {"float", typelib_TypeClass_FLOAT, 4, 4},
    {"double", typelib_TypeClass_DOUBLE, 8, 8},
    {"string", typelib_TypeClass_STRING, sizeof(void*), alignof(void*)},
    {"type", typelib_TypeClass_TYPE, sizeof(void*), alignof(void*)},
    {"any", typelib_TypeClass_ANY, sizeof(orv_Any), alignof(orv_Any)},
};

// The pointer starts as null because the rtl call takes it as an in-out parameter. The caller gets
// the one count of the new string; the registry stores it in a description and keeps it.
rtl_uString* newAscii(const char* p)
{
    rtl_uString* s = nullptr;
    rtl_uString_newFromAscii(&s, p);
    return s;
}

// Map keys are plain char strings, so a UTF-16 name is narrowed unit by unit. A unit of 0x80 or
// above becomes the single byte 0x7f, so the result has as many chars as the name has units.
std::string toAscii(const rtl_uString* p)
{
    std::string s;
    s.reserve(p->length);
    for (sal_Int32 i = 0; i < p->length; ++i)
        s.push_back(p->buffer[i] < 0x80 ? static_cast<char>(p->buffer[i]) : '\x7f');
    return s;
}

// The C structs rely on zeroed memory: fields a builder skips, such as a missing base or the
// string of a numeric constant, read as null or 0. A count of 0 still allocates one element, so an
// empty member list has a non-null array and a null from calloc means failure and nothing else.
template <class T> T* alloc(std::size_t n = 1)
{
    auto* p = static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)));
    if (!p)
        throw std::bad_alloc();
    return p;
}

// Leading "[]" pairs of a name.
std::size_t sequenceNesting(std::string_view aName)
{
    // For "[][]long" the pairs at 0 and 2 match and "lo" at 4 does not, which gives 2. The
    // position cannot pass the end, where compare would throw: each step follows a full two-char
    // match, and at the very end the empty rest is unequal to "[]".
    std::size_t n = 0;
    while (aName.compare(2 * n, 2, "[]") == 0)
        ++n;
    return n;
}

// Maps by name that are also searched with a part of a longer name, without copying it.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept
    {
        return std::hash<std::string_view>{}(s);
    }
};
// Lookup by string_view needs both the transparent hash and the transparent std::equal_to<>. Keys
// are owned strings, so an entry does not depend on the buffer the name was searched with.
template <class T> using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// Owns the references and descriptions and the indexes over the generated entries. Pointers to
// table entries are stored as they are, so a table has to stay in place once added.
class Registry
{
public:
    // Guards the maps, the build map and the depth counter. It is held across a whole build, so at
    // most one thread builds at a time and m_aBuilding holds the work of that thread alone.
    std::recursive_mutex m_aMutex;
    // The values are pointers to separately allocated references, so they stay valid when the map
    // rehashes.
    NameMap<typelib_TypeDescriptionReference*> m_aRefs;
    NameMap<const gen::TypeEntry*> m_aEntries;
    // Keyed by std::type_info::name() of the C++ class, for going from a thrown C++ exception type
    // to its entry.
    std::unordered_map<std::string, const gen::TypeEntry*> m_aExceptionsByCxxName;
    // Indexed by type class and filled once in the constructor. typelib_static_type_getByTypeClass
    // hands out addresses of these slots, so the array must not move.
    typelib_TypeDescriptionReference* m_aStatic[typelib_TypeClass_ANY + 1] = {};
    // Descriptions being built: published to their references only when the outermost build
    // is done, so that readers without the lock never see half a description.
    std::unordered_map<typelib_TypeDescriptionReference*, typelib_TypeDescription*> m_aBuilding;
    // Number of BuildScope objects alive; 0 means that no build is running and m_aBuilding is
    // empty.
    int m_nDepth = 0;

    // One build in progress. The outermost one publishes what was built when it ends, or, when
    // it ends by an exception (out of memory), drops it: no reader may see half a description,
    // and the builds after it still publish.
    class BuildScope
    {
    public:
        // Remembers how many exceptions were already in flight, so a build started from a
        // destructor during unwinding is not mistaken for a failed one.
        explicit BuildScope(Registry& r) : m_r(r), m_nUncaught(std::uncaught_exceptions())
        {
            ++m_r.m_nDepth;
        }
        ~BuildScope()
        {
            // An inner build leaves its result in m_aBuilding: the outer description that asked
            // for it may still be incomplete, and the two can point to each other.
            if (--m_r.m_nDepth > 0)
                return;
            // An equal count means the scope is left normally; a higher one means an exception is
            // passing through. Publishing starts after the last description is finished, so a
            // reader who gets the first pointer can follow its raw pointers to complete data,
            // whatever order the map is walked in.
            if (std::uncaught_exceptions() == m_nUncaught)
                for (auto& e : m_r.m_aBuilding)
                    __atomic_store_n(&e.first->pType, e.second, __ATOMIC_RELEASE);
            // On failure what was built stays allocated: nothing may point to it any more, and
            // freeing half-made descriptions safely would cost more than the rare loss.
            m_r.m_aBuilding.clear();
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Registry& m_r;
        int m_nUncaught;
    };

    void setBuilding(typelib_TypeDescriptionReference* r, typelib_TypeDescription* td)
    {
        // Storing the same pair again changes nothing. That happens when a builder registers its
        // description early and buildDescription does so once more on return.
        m_aBuilding[r] = td;
    }

    // The description of r when it is published or being built, else null.
    typelib_TypeDescription* madeOrBuilding(typelib_TypeDescriptionReference* r)
    {
        // Looking at the build map second is what ends recursion for types that refer back to
        // themselves.
        if (typelib_TypeDescription* p = published(r))
            return p;
        auto b = m_aBuilding.find(r);
        return b == m_aBuilding.end() ? nullptr : b->second;
    }

    static typelib_TypeDescription* published(typelib_TypeDescriptionReference* r)
    {
        // The acquire load pairs with the release store in ~BuildScope: whoever sees the pointer
        // also sees the finished contents. Null means not built yet or not describable, and
        // callers then go through the lock.
        return __atomic_load_n(&r->pType, __ATOMIC_ACQUIRE);
    }

    Registry()
    {
        // The array of tables ends with a null pointer.
        for (const gen::TypeTable* const* pp = orv_gen_product_tables; *pp; ++pp)
            addTable(*pp);
        // Making these references up front lets the static slots be read later without the lock.
        for (const Fundamental& f : s_aFundamentals)
            m_aStatic[f.eClass] = getRef(f.name, f.eClass);
    }

    void addTable(const gen::TypeTable* pTable)
    {
        for (sal_Int32 i = 0; i < pTable->n; ++i)
        {
            const gen::TypeEntry* e = &pTable->entries[i];
            // emplace keeps the first entry of a name, so a table added later cannot replace a
            // type that is already known.
            m_aEntries.emplace(e->name, e);
            // Just the entries with C++ exception data get into the second index.
            if (e->exception)
                m_aExceptionsByCxxName.emplace(e->exception->cxxType->name(), e);
        }
    }

    static const Fundamental* fundamental(std::string_view aName)
    {
        // A linear search is enough for this short table. The comparison is for the whole name, so
        // "long" does not match "unsigned long".
        for (const Fundamental& f : s_aFundamentals)
            if (aName == f.name)
                return &f;
        return nullptr;
    }

    const gen::TypeEntry* entry(std::string_view aName)
    {
        auto it = m_aEntries.find(aName);
        return it == m_aEntries.end() ? nullptr : it->second;
    }

    typelib_TypeDescriptionReference* existingRef(std::string_view aName)
    {
        auto it = m_aRefs.find(aName);
        return it == m_aRefs.end() ? nullptr : it->second;
    }

    // The one reference of a name; eHint is used for names nothing describes.
    typelib_TypeDescriptionReference* getRef(std::string_view aName, typelib_TypeClass eHint)
    {
        // Finding an existing reference first keeps one reference per name, which also means that
        // the hint is ignored for a name seen before.
        if (typelib_TypeDescriptionReference* r = existingRef(aName))
            return r;
        // The hint is the last resort. "long" asked for with a struct hint still becomes LONG, and
        // "[]foo" becomes SEQUENCE even if nothing describes foo.
        typelib_TypeClass eClass = eHint;
        if (const Fundamental* f = fundamental(aName))
            eClass = f->eClass;
        else if (sequenceNesting(aName) > 0)
            eClass = typelib_TypeClass_SEQUENCE;
        else if (const gen::TypeEntry* e = entry(aName))
            eClass = static_cast<typelib_TypeClass>(e->typeClass);
        else if (std::size_t n = aName.find("::"); n != std::string_view::npos)
        {
            // A member: its class comes from the interface's description.
            buildDescription(getRef(aName.substr(0, n), typelib_TypeClass_INTERFACE));
            // Building the interface makes references for its own members, usually this one too,
            // so the map is searched again; without this a second reference would be allocated for
            // the name. While that same interface is being built, buildDescription returns the
            // unfinished description at once, nothing is found here, and the member's reference is
            // made below with the class makeMethod or buildInterface passed.
            if (typelib_TypeDescriptionReference* r = existingRef(aName))
                return r;
        }
        // The view may be a piece of a longer name without a terminating zero, so it is copied
        // before c_str() is used. The copy then becomes the map key.
        std::string aKey(aName);
        auto* r = alloc<typelib_TypeDescriptionReference>();
        // This first count belongs to the registry. Callers that keep a reference add their own.
        r->nRefCount = 1;
        r->nStaticRefCount = 1;
        r->eTypeClass = eClass;
        r->pTypeName = newAscii(aKey.c_str());
        // Filled in by ~BuildScope when a description exists. It stays null for a name that cannot
        // be described.
        r->pType = nullptr;
        m_aRefs.emplace(std::move(aKey), r);
        return r;
    }

    // The reference of a name that is described or can be, made only then: a name that no
    // table describes leaves nothing behind.
    typelib_TypeDescriptionReference* knownRef(std::string_view aName)
    {
        // A reference found here may still have no description, since getRef also makes references
        // for unknown names. The sequence case below therefore checks the element by building it.
        if (typelib_TypeDescriptionReference* r = existingRef(aName))
            return r;
        // The hint does not matter here, because getRef finds the class in the same two places.
        if (fundamental(aName) || entry(aName))
            return getRef(aName, typelib_TypeClass_UNKNOWN);
        if (std::size_t nNesting = sequenceNesting(aName); nNesting > 0)
        {
            // The element is no sequence: this recursion ends at once.
            typelib_TypeDescriptionReference* pElem = knownRef(aName.substr(2 * nNesting));
            // The element must really have a description before the sequence gets a reference.
            // "[]nosuch" returns null and adds no map entry, and so does a name with 65 pairs of
            // brackets.
            if (nNesting > MAX_SEQUENCE_NESTING || !pElem || !buildDescription(pElem))
                return nullptr;
            return getRef(aName, typelib_TypeClass_SEQUENCE);
        }
        if (std::size_t n = aName.find("::"); n != std::string_view::npos)
        {
            // The part before "::" has to be an interface from the tables. Calling getRef on an
            // unchecked prefix would make an entry for any name, and build would then describe it
            // as an empty interface.
            const gen::TypeEntry* e = entry(aName.substr(0, n));
            if (!e || e->typeClass != typelib_TypeClass_INTERFACE)
                return nullptr;
            buildDescription(getRef(aName.substr(0, n), typelib_TypeClass_INTERFACE));
            // Null if the interface declares no such member. Inherited members are known under the
            // name of the interface that declares them, so a base's method is normally not found
            // under the derived name.
            return existingRef(aName);
        }
        return nullptr;
    }

    // Fills the common head of a description. The name is shared with the reference and gets a
    // count of its own; pWeakRef takes none, since the reference is not freed. The class comes
    // from the reference, so that has to be settled first.
    static void initDescr(typelib_TypeDescription* td, typelib_TypeDescriptionReference* r,
                          sal_Int32 nSize, sal_Int32 nAlign)
    {
        td->nRefCount = 1;
        td->nStaticRefCount = 1;
        td->eTypeClass = r->eTypeClass;
        td->pTypeName = r->pTypeName;
        rtl_uString_acquire(td->pTypeName);
        td->nSize = nSize;
        td->nAlignment = nAlign;
        td->bComplete = sal_True;
        td->pWeakRef = r;
    }

    typelib_TypeDescription* buildDescription(typelib_TypeDescriptionReference* r)
    {
        // Returns finished and unfinished descriptions alike. A caller inside a build may get one
        // whose members are not filled in yet, and should store the pointer without reading more
        // than the builder has set by then.
        if (typelib_TypeDescription* p = madeOrBuilding(r))
            return p;
        BuildScope aScope(*this);
        // A null result is not recorded, so a name that fails now is tried again next time and can
        // succeed once a table with it has been registered.
        typelib_TypeDescription* td = build(r);
        if (td)
            setBuilding(r, td);
        return td;
    }

    // A sequence and the sequences inside it, innermost first and without recursion. Each
    // level's name is the tail of the outer one, looked up in place; only levels not made yet
    // get a name (and a copy) of their own.
    typelib_TypeDescription* buildSequence(typelib_TypeDescriptionReference* r,
                                           std::string_view aName)
    {
        // A sequence reference may be made under a name that is none ("x" with class SEQUENCE).
        std::size_t nNesting = sequenceNesting(aName);
        // 64 levels are described and 65 are not. References to deeper sequences can exist, but
        // they stay without a description.
        if (nNesting == 0 || nNesting > MAX_SEQUENCE_NESTING)
            return nullptr;
        // For "[][]long" the nesting is 2 and substr(4) leaves "long". The loop then makes
        // "[]long" at i = 1 with element "long", and "[][]long" at i = 0 with element "[]long".
        typelib_TypeDescriptionReference* pElem =
            getRef(aName.substr(2 * nNesting), typelib_TypeClass_UNKNOWN);
        // An undescribed element type makes the sequence undescribed too.
        typelib_TypeDescription* td = buildDescription(pElem);
        for (std::size_t i = nNesting; td && i-- > 0;)
        {
            // The outermost level is r itself, which saves a lookup of the full name.
            typelib_TypeDescriptionReference* pLevel =
                i == 0 ? r : getRef(aName.substr(2 * i), typelib_TypeClass_SEQUENCE);
            // Asked again at each level because building the element may already have made it. If
            // struct S has a member of type "[]S", building "[]S" builds S, which builds "[]S" on
            // the way; a second one must not be made here.
            td = madeOrBuilding(pLevel);
            if (!td)
            {
                auto* s = alloc<typelib_IndirectTypeDescription>();
                initDescr(&s->aBase, pLevel, sizeof(void*), alignof(void*));
                // Points to the next inner level and not to the innermost element. The size above
                // is that of one pointer at every depth.
                s->pType = pElem;
                td = &s->aBase;
                setBuilding(pLevel, td);
            }
            pElem = pLevel;
        }
        return td;
    }

    typelib_TypeDescription* build(typelib_TypeDescriptionReference* r)
    {
        // The order of the tests matters: built-in names first, then sequences, which have no
        // table entry of their own, then the tables, and last the stand-alone description for an
        // unlisted interface.
        std::string aName = toAscii(r->pTypeName);
        typelib_TypeDescription* td = nullptr;
        if (const Fundamental* f = fundamental(aName))
        {
            td = alloc<typelib_TypeDescription>();
            initDescr(td, r, f->nSize, f->nAlign);
        }
        else if (r->eTypeClass == typelib_TypeClass_SEQUENCE)
        {
            td = buildSequence(r, aName);
        }
        else if (const gen::TypeEntry* e = entry(aName))
        {
            td = buildEntry(r, e);
        }
        else if (r->eTypeClass == typelib_TypeClass_INTERFACE)
        {
            // An interface no table describes is still an interface: derived from XInterface
            // with no members of its own, so that references of it can be held and queried.
            static const gen::TypeEntry aUnknown = {"",
                                                    typelib_TypeClass_INTERFACE,
                                                    "com.tav.quor.orv.XInterface",
                                                    0,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    0,
                                                    0,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    0,
                                                    nullptr,
                                                    nullptr,
                                                    0,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr};
            // Only the base and the zero member count of this entry are used; the name comes from
            // r. With XInterface described as the root, such an interface has 0 own members and 3
            // in all.
            td = buildInterface(r, &aUnknown);
        }
        return td;
    }

    typelib_TypeDescription* buildEntry(typelib_TypeDescriptionReference* r,
                                        const gen::TypeEntry* e)
    {
        // Each case allocates the struct that belongs to the class. Its aBase is the first part,
        // and users cast between the two pointers, so class and struct must agree.
        switch (e->typeClass)
        {
        case typelib_TypeClass_STRUCT:
        case typelib_TypeClass_EXCEPTION:
        {
            auto* c = alloc<typelib_CompoundTypeDescription>();
            initDescr(&c->aBase, r, e->size, e->alignment);
            // The base is built and not just referenced, because isBaseOf follows this chain by
            // pointer. Without a base the field stays null, which ends the chain.
            if (e->base)
                c->pBaseTypeDescription =
                    reinterpret_cast<typelib_CompoundTypeDescription*>(buildDescription(
                        getRef(e->base, static_cast<typelib_TypeClass>(e->typeClass))));
            // These arrays hold the members this type declares itself; those of the base are
            // reached through pBaseTypeDescription.
            c->nMembers = e->n;
            c->ppTypeRefs = alloc<typelib_TypeDescriptionReference*>(e->n);
            c->ppMemberNames = alloc<rtl_uString*>(e->n);
            c->pMemberOffsets = alloc<sal_Int32>(e->n);
            for (sal_Int32 i = 0; i < e->n; ++i)
            {
                c->ppTypeRefs[i] = getRef(e->memberTypes[i], typelib_TypeClass_UNKNOWN);
                c->ppMemberNames[i] = newAscii(e->memberNames[i]);
                c->pMemberOffsets[i] = e->memberOffsets[i];
            }
            // Registered before the member types are built. A struct S with a member "[]S" comes
            // back to S in the loop below, and without this entry it would be built again without
            // end.
            setBuilding(r, &c->aBase);
            // Member types are described along with the struct. The result is ignored: a member
            // whose type nothing describes keeps its reference and does not make the struct fail.
            for (sal_Int32 i = 0; i < e->n; ++i)
                buildDescription(c->ppTypeRefs[i]);
            return &c->aBase;
        }
        case typelib_TypeClass_ENUM:
        {
            auto* en = alloc<typelib_EnumTypeDescription>();
            initDescr(&en->aBase, r, sizeof(sal_Int32), alignof(sal_Int32));
            // Taken from the table, since the default need not be the first value or 0.
            en->nDefaultEnumValue = e->enumDefault;
            en->nEnumValues = e->n;
            en->ppEnumNames = alloc<rtl_uString*>(e->n);
            en->pEnumValues = alloc<sal_Int32>(e->n);
            for (sal_Int32 i = 0; i < e->n; ++i)
            {
                en->ppEnumNames[i] = newAscii(e->enumNames[i]);
                en->pEnumValues[i] = e->enumValues[i];
            }
            return &en->aBase;
        }
        case typelib_TypeClass_TYPEDEF:
        {
            auto* t = alloc<typelib_IndirectTypeDescription>();
            typelib_TypeDescriptionReference* pTarget = getRef(e->base, typelib_TypeClass_UNKNOWN);
            // The target is built first because a typedef takes over its size and alignment: one
            // of "long" gets 4 and 4. If the target has no description, the typedef still gets
            // one, with size 0 and alignment 1.
            typelib_TypeDescription* pTargetTD = buildDescription(pTarget);
            initDescr(&t->aBase, r, pTargetTD ? pTargetTD->nSize : 0,
                      pTargetTD ? pTargetTD->nAlignment : 1);
            t->pType = pTarget;
            return &t->aBase;
        }
        case typelib_TypeClass_INTERFACE:
            return buildInterface(r, e);
        case typelib_TypeClass_CONSTANTS:
        {
            auto* c = alloc<typelib_ConstantsTypeDescription>();
            initDescr(&c->aBase, r, 0, 1);
            c->nConstants = e->n;
            c->pConstants = alloc<typelib_Constant>(e->n);
            for (sal_Int32 i = 0; i < e->n; ++i)
            {
                const gen::ConstantEntry& ce = e->constants[i];
                typelib_Constant& k = c->pConstants[i];
                k.pName = newAscii(ce.name);
                k.eTypeClass = static_cast<typelib_TypeClass>(ce.typeClass);
                k.nValue = ce.value;
                k.fValue = ce.fvalue;
                // Constants without a string keep the null that alloc left in pString.
                if (ce.str)
                    rtl_uString_newFromStr(&k.pString, ce.str);
            }
            return &c->aBase;
        }
        case typelib_TypeClass_SERVICE:
        case typelib_TypeClass_SINGLETON:
        {
            auto* s = alloc<typelib_ServiceTypeDescription>();
            initDescr(&s->aBase, r, 0, 1);
            // Just a reference, as for the property types below; these types are described when
            // somebody asks for them.
            if (e->base)
                s->pInterface = getRef(e->base, typelib_TypeClass_INTERFACE);
            s->nExports = e->n;
            s->ppExportNames = alloc<rtl_uString*>(e->n);
            s->pExportClasses = alloc<typelib_TypeClass>(e->n);
            s->pExportOptional = alloc<sal_Bool>(e->n);
            for (sal_Int32 i = 0; i < e->n; ++i)
            {
                s->ppExportNames[i] = newAscii(e->exports[i].name);
                s->pExportClasses[i] = static_cast<typelib_TypeClass>(e->exports[i].typeClass);
                s->pExportOptional[i] = e->exports[i].optional;
            }
            s->nProperties = e->nProperties;
            s->ppPropertyNames = alloc<rtl_uString*>(e->nProperties);
            s->ppPropertyTypeRefs = alloc<typelib_TypeDescriptionReference*>(e->nProperties);
            s->pPropertyFlags = alloc<sal_Int16>(e->nProperties);
            for (sal_Int32 i = 0; i < e->nProperties; ++i)
            {
                s->ppPropertyNames[i] = newAscii(e->properties[i].name);
                s->ppPropertyTypeRefs[i] = getRef(e->properties[i].type, typelib_TypeClass_UNKNOWN);
                s->pPropertyFlags[i] = static_cast<sal_Int16>(e->properties[i].flags);
            }
            return &s->aBase;
        }
        // Classes without a builder here count as undescribed.
        default:
            return nullptr;
        }
    }

    typelib_TypeDescriptionReference* memberRef(typelib_InterfaceTypeDescription* pIface,
                                                const std::string& rMember,
                                                typelib_TypeClass eClass)
    {
        // Gives names like "a.b.XFoo::bar". getRef searches for the same "::" to find the
        // interface of a member, so the two have to agree on the separator.
        return getRef(toAscii(pIface->aBase.pTypeName) + "::" + rMember, eClass);
    }

    // Makes the description of one method and returns its reference for the member list. The
    // interface must be registered as being built before this is called, because getRef looks up
    // the interface of a member name and would otherwise start building it again.
    typelib_TypeDescriptionReference* makeMethod(typelib_InterfaceTypeDescription* pIface,
                                                 sal_Int32 nPos, const char* pName,
                                                 const char* pReturn, bool bOneWay,
                                                 sal_Int32 nParams, const gen::ParamEntry* pParams,
                                                 sal_Int32 nExc, const char* const* ppExc)
    {
        typelib_TypeDescriptionReference* r =
            memberRef(pIface, pName, typelib_TypeClass_INTERFACE_METHOD);
        auto* m = alloc<typelib_InterfaceMethodTypeDescription>();
        initDescr(&m->aBase.aBase, r, 0, 1);
        m->aBase.nPosition = nPos;
        m->aBase.pMemberName = newAscii(pName);
        m->aBase.pInterface = pIface;
        // Return, parameter and exception types are referenced without being built, so describing
        // one interface does not drag in everything its methods mention, and interfaces may name
        // each other freely.
        m->pReturnTypeRef = getRef(pReturn, typelib_TypeClass_UNKNOWN);
        m->nParams = nParams;
        m->pParams = alloc<typelib_MethodParameter>(nParams);
        for (sal_Int32 i = 0; i < nParams; ++i)
        {
            m->pParams[i].pName = newAscii(pParams[i].name);
            m->pParams[i].pTypeRef = getRef(pParams[i].type, typelib_TypeClass_UNKNOWN);
            m->pParams[i].bIn = pParams[i].in;
            m->pParams[i].bOut = pParams[i].out;
        }
        m->nExceptions = nExc;
        m->ppExceptions = alloc<typelib_TypeDescriptionReference*>(nExc);
        for (sal_Int32 i = 0; i < nExc; ++i)
            m->ppExceptions[i] = getRef(ppExc[i], typelib_TypeClass_EXCEPTION);
        m->bOneWay = bOneWay;
        // Registered by hand, as buildDescription is not called for members. They are published
        // together with their interface.
        setBuilding(r, &m->aBase.aBase);
        return r;
    }

    typelib_TypeDescription* buildInterface(typelib_TypeDescriptionReference* r,
                                            const gen::TypeEntry* e)
    {
        auto* it = alloc<typelib_InterfaceTypeDescription>();
        initDescr(&it->aBase, r, sizeof(void*), alignof(void*));
        setBuilding(r, &it->aBase); // members refer back to it
        sal_Int32 nBaseAll = 0;
        if (e->base)
        {
            it->pBaseTypeDescription = reinterpret_cast<typelib_InterfaceTypeDescription*>(
                buildDescription(getRef(e->base, typelib_TypeClass_INTERFACE)));
            // The base has to be complete here, since its full member list is copied below and its
            // count fixes the positions of the new members.
            if (it->pBaseTypeDescription)
                nBaseAll = it->pBaseTypeDescription->nAllMembers;
        }
        // An interface without a base is taken as the root and gets the three fixed methods below,
        // whatever member count its entry gives.
        bool bRoot = !e->base;
        sal_Int32 nOwn = bRoot ? 3 : e->n;
        it->nMembers = nOwn;
        it->ppMembers = alloc<typelib_TypeDescriptionReference*>(nOwn);
        // Inherited members come first. With a base of 3 members and 2 of its own, an interface
        // has 5 in all, and its own sit at positions 3 and 4.
        it->nAllMembers = nBaseAll + nOwn;
        it->ppAllMembers = alloc<typelib_TypeDescriptionReference*>(it->nAllMembers);
        // The base's references are shared, so an inherited method keeps its name, its position
        // and the interface that declared it.
        for (sal_Int32 i = 0; i < nBaseAll; ++i)
            it->ppAllMembers[i] = it->pBaseTypeDescription->ppAllMembers[i];
        if (bRoot)
        {
            static const gen::ParamEntry aTypeParam[] = {{"aType", "type", true, false}};
            // The positions 0, 1 and 2 are the start of the numbering that derived interfaces
            // continue, so their order must not change.
            it->ppMembers[0] =
                makeMethod(it, 0, "queryInterface", "any", false, 1, aTypeParam, 0, nullptr);
            it->ppMembers[1] = makeMethod(it, 1, "acquire", "void", false, 0, nullptr, 0, nullptr);
            it->ppMembers[2] = makeMethod(it, 2, "release", "void", false, 0, nullptr, 0, nullptr);
        }
        else
        {
            for (sal_Int32 i = 0; i < nOwn; ++i)
            {
                const gen::MemberEntry& me = e->members[i];
                // The position counts through the whole inheritance chain and equals the index in
                // ppAllMembers.
                sal_Int32 nPos = nBaseAll + i;
                // Whatever is not a method is treated as an attribute. The meaning of me.flag
                // depends on this: one-way for a method, read-only for an attribute.
                if (me.typeClass == typelib_TypeClass_INTERFACE_METHOD)
                {
                    it->ppMembers[i] = makeMethod(it, nPos, me.name, me.type, me.flag, me.nParams,
                                                  me.params, me.nExceptions, me.exceptions);
                }
                else
                {
                    typelib_TypeDescriptionReference* mr =
                        memberRef(it, me.name, typelib_TypeClass_INTERFACE_ATTRIBUTE);
                    auto* a = alloc<typelib_InterfaceAttributeTypeDescription>();
                    initDescr(&a->aBase.aBase, mr, 0, 1);
                    a->aBase.nPosition = nPos;
                    a->aBase.pMemberName = newAscii(me.name);
                    a->aBase.pInterface = it;
                    a->bReadOnly = me.flag;
                    a->pAttributeTypeRef = getRef(me.type, typelib_TypeClass_UNKNOWN);
                    // A read-only attribute gets the value 16 in its flags too, so they agree with
                    // bReadOnly even if the table left it out: flags of 2 become 18.
                    a->nAttributeFlags =
                        static_cast<sal_Int16>(me.attributeFlags | (me.flag ? 16 : 0));
                    setBuilding(mr, &a->aBase.aBase);
                    it->ppMembers[i] = mr;
                }
            }
        }
        // Done after the loop, when the entries of ppMembers exist. Both lists hold the same
        // references.
        for (sal_Int32 i = 0; i < nOwn; ++i)
            it->ppAllMembers[nBaseAll + i] = it->ppMembers[i];
        return &it->aBase;
    }
};

Registry& registry()
{
    // The language runs this initialisation once even when several threads arrive together, so the
    // constructor needs no lock. It must not call registry() itself.
    static Registry* s_pRegistry = new Registry; // never destroyed: descriptions outlive statics
    return *s_pRegistry;
}

// Walks from pSource up through its bases and looks for pDest; pSource itself counts. Neither
// pointer may be null.
bool isBaseOf(typelib_TypeDescription* pDest, typelib_TypeDescription* pSource)
{
    if (pDest->eTypeClass == typelib_TypeClass_INTERFACE &&
        pSource->eTypeClass == typelib_TypeClass_INTERFACE)
    {
        // Interfaces match by pointer or by name, while the structs and exceptions below match by
        // pointer alone.
        for (auto* p = reinterpret_cast<typelib_InterfaceTypeDescription*>(pSource); p;
             p = p->pBaseTypeDescription)
            if (&p->aBase == pDest || rtl_ustr_compare_WithLength(
                                          p->aBase.pTypeName->buffer, p->aBase.pTypeName->length,
                                          pDest->pTypeName->buffer, pDest->pTypeName->length) == 0)
                return true;
        return false;
    }
    // Both classes must be the same, so a struct is not assignable to an exception or the other
    // way round.
    if ((pDest->eTypeClass == typelib_TypeClass_STRUCT ||
         pDest->eTypeClass == typelib_TypeClass_EXCEPTION) &&
        pSource->eTypeClass == pDest->eTypeClass)
    {
        for (auto* p = reinterpret_cast<typelib_CompoundTypeDescription*>(pSource); p;
             p = p->pBaseTypeDescription)
            if (&p->aBase == pDest)
                return true;
    }
    return false;
}

bool sameName(const rtl_uString* a, const rtl_uString* b)
{
    // Equal pointers are the quick case, as a description shares the name string of its reference.
    // Comparing the lengths first keeps memcmp inside both buffers; the length counts UTF-16
    // units, hence the factor.
    return a == b || (a->length == b->length &&
                      std::memcmp(a->buffer, b->buffer,
                                  static_cast<std::size_t>(a->length) * sizeof(sal_Unicode)) == 0);
}

} // namespace

namespace com::tav::quor::orv
{
// Adds a table while the process runs, creating the registry if this is the first use. The result
// is true in every case, which lets the call initialise a static variable.
bool gen::registerTable(const gen::TypeTable* pTable)
{
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    r.addTable(pTable);
    return true;
}

namespace impl
{
// The lock is needed even for reading, since registerTable may be changing the map. The result
// points into the table and not into the map, so it stays usable after the lock is gone.
const gen::TypeEntry* findEntry(const rtl_uString* pName)
{
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    return r.entry(toAscii(pName));
}

// Expects the spelling that std::type_info::name() gives on this platform. Null means that no
// table has an exception for that class.
const gen::TypeEntry* findExceptionByCxxName(const char* pMangled)
{
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    auto it = r.m_aExceptionsByCxxName.find(pMangled);
    return it == r.m_aExceptionsByCxxName.end() ? nullptr : it->second;
}

// Returns the registry's reference without adding a count;
// typelib_typedescriptionreference_newByAsciiName does that for its callers.
typelib_TypeDescriptionReference* refByAsciiName(const char* pName, typelib_TypeClass eHint)
{
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    return r.getRef(pName, eHint);
}

// Adds no count to the result. Null in gives null out, and a type that cannot be described gives
// null too.
typelib_TypeDescription* describe(typelib_TypeDescriptionReference* pRef)
{
    if (!pRef)
        return nullptr;
    // The usual path: once a description is published, no lock is taken. If two threads both see
    // null, the second waits for the mutex and buildDescription then finds what the first one
    // made.
    if (typelib_TypeDescription* p = Registry::published(pRef))
        return p;
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    return r.buildDescription(pRef);
}
} // namespace impl

namespace detail
{
// Needs just the name of the element, which may itself be a sequence: "[]long" gives "[][]long".
// The element does not have to be described.
typelib_TypeDescriptionReference* sequenceTypeOf(typelib_TypeDescriptionReference* pElement)
{
    Registry& r = registry();
    std::lock_guard aGuard(r.m_aMutex);
    return r.getRef("[]" + toAscii(pElement->pTypeName), typelib_TypeClass_SEQUENCE);
}
} // namespace detail
} // namespace com::tav::quor::orv

extern "C"
{

    void SAL_CALL typelib_typedescription_getByName(typelib_TypeDescription** ppRet,
                                                    rtl_uString* pName)
    {
        // *ppRet must be null or a description the caller holds a count on. It is cleared before
        // the lookup, so an unknown name leaves null and not the old value.
        if (*ppRet)
        {
            typelib_typedescription_release(*ppRet);
            *ppRet = nullptr;
        }
        Registry& r = registry();
        std::lock_guard aGuard(r.m_aMutex);
        // knownRef and not getRef, so that asking for made-up names does not fill the registry.
        typelib_TypeDescriptionReference* pRef = r.knownRef(toAscii(pName));
        if (!pRef)
            return;
        typelib_TypeDescription* td = r.buildDescription(pRef);
        if (td)
        {
            // This count is the caller's, to be given back with typelib_typedescription_release.
            typelib_typedescription_acquire(td);
            *ppRet = td;
        }
    }

    void SAL_CALL typelib_typedescription_acquire(typelib_TypeDescription* pTD)
    {
        osl_atomic_increment(&pTD->nRefCount);
    }

    void SAL_CALL typelib_typedescription_release(typelib_TypeDescription* pTD)
    {
        // The registry keeps every description; the count never reaches its own reference.
        osl_atomic_decrement(&pTD->nRefCount);
    }

    sal_Bool SAL_CALL typelib_typedescription_complete(typelib_TypeDescription** ppTD)
    {
        // initDescr sets bComplete on every description, so nothing has to be completed here; the
        // result is false for a null description.
        return *ppTD && (*ppTD)->bComplete;
    }

    sal_Bool SAL_CALL typelib_typedescription_equals(const typelib_TypeDescription* p1,
                                                     const typelib_TypeDescription* p2)
    {
        // A null pointer is accepted only if both are null. Unlike the comparison of references
        // below, this one also wants the same type class.
        return p1 == p2 ||
               (p1->eTypeClass == p2->eTypeClass && sameName(p1->pTypeName, p2->pTypeName));
    }

    sal_Bool SAL_CALL typelib_typedescription_isAssignableFrom(typelib_TypeDescription* pDest,
                                                               typelib_TypeDescription* pSource)
    {
        if (typelib_typedescription_equals(pDest, pSource))
            return sal_True;
        return isBaseOf(pDest, pSource);
    }

    void SAL_CALL typelib_typedescriptionreference_new(typelib_TypeDescriptionReference** ppTDR,
                                                       typelib_TypeClass eTypeClass,
                                                       rtl_uString* pTypeName)
    {
        Registry& r = registry();
        typelib_TypeDescriptionReference* pNew;
        {
            // The lock covers just the registry call; the counts are atomic and need none.
            std::lock_guard aGuard(r.m_aMutex);
            pNew = r.getRef(toAscii(pTypeName), eTypeClass);
        }
        // The new reference is acquired before the old one is released, so its count does not drop
        // in between when both are the same.
        typelib_typedescriptionreference_acquire(pNew);
        if (*ppTDR)
            typelib_typedescriptionreference_release(*ppTDR);
        *ppTDR = pNew;
    }

    void SAL_CALL typelib_typedescriptionreference_newByAsciiName(
        typelib_TypeDescriptionReference** ppTDR, typelib_TypeClass eTypeClass,
        const char* pTypeName)
    {
        typelib_TypeDescriptionReference* pNew = impl::refByAsciiName(pTypeName, eTypeClass);
        typelib_typedescriptionreference_acquire(pNew);
        if (*ppTDR)
            typelib_typedescriptionreference_release(*ppTDR);
        *ppTDR = pNew;
    }

    void SAL_CALL typelib_typedescriptionreference_acquire(typelib_TypeDescriptionReference* pRef)
    {
        osl_atomic_increment(&pRef->nRefCount);
    }

    void SAL_CALL typelib_typedescriptionreference_release(typelib_TypeDescriptionReference* pRef)
    {
        osl_atomic_decrement(&pRef->nRefCount);
    }

    void SAL_CALL typelib_typedescriptionreference_assign(typelib_TypeDescriptionReference** ppDest,
                                                          typelib_TypeDescriptionReference* pSource)
    {
        // Returning early also covers null assigned to null. Otherwise pSource must not be null,
        // because it is acquired without a test.
        if (*ppDest == pSource)
            return;
        typelib_typedescriptionreference_acquire(pSource);
        if (*ppDest)
            typelib_typedescriptionreference_release(*ppDest);
        *ppDest = pSource;
    }

    sal_Bool SAL_CALL typelib_typedescriptionreference_equals(
        const typelib_TypeDescriptionReference* p1, const typelib_TypeDescriptionReference* p2)
    {
        // Names decide; the type class is not looked at.
        return p1 == p2 || sameName(p1->pTypeName, p2->pTypeName);
    }

    sal_Bool SAL_CALL typelib_typedescriptionreference_isAssignableFrom(
        typelib_TypeDescriptionReference* pDest, typelib_TypeDescriptionReference* pSource)
    {
        // Equal names are enough, so a type without a description is still assignable to itself.
        // No description is built in that case.
        if (typelib_typedescriptionreference_equals(pDest, pSource))
            return sal_True;
        typelib_TypeDescription* d = impl::describe(pDest);
        typelib_TypeDescription* s = impl::describe(pSource);
        // If either side cannot be described, the answer is false.
        return d && s && isBaseOf(d, s);
    }

    void SAL_CALL typelib_typedescriptionreference_getDescription(
        typelib_TypeDescription** ppRet, typelib_TypeDescriptionReference* pRef)
    {
        // *ppRet has to be null or a valid description on entry, as its old value is released.
        // Afterwards it holds a counted description, or null if the type has none.
        if (*ppRet)
            typelib_typedescription_release(*ppRet);
        *ppRet = impl::describe(pRef);
        if (*ppRet)
            typelib_typedescription_acquire(*ppRet);
    }

    typelib_TypeDescriptionReference** SAL_CALL
    typelib_static_type_getByTypeClass(typelib_TypeClass eTypeClass)
    {
        Registry& r = registry();
        // A class outside the range gets the slot of void, which keeps the index inside the array.
        if (eTypeClass < typelib_TypeClass_VOID || eTypeClass > typelib_TypeClass_ANY)
            eTypeClass = typelib_TypeClass_VOID;
        // The caller gets the address of the registry's own slot, without a count added. It may
        // read the reference there but must not release or overwrite it. No lock is needed,
        // because the slots do not change after construction.
        return &r.m_aStatic[eTypeClass];
    }

} // extern "C"
