// Type descriptions by name, built from the generated tables.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <com/tav/quor/test/DerivedTestException.hxx>
#include <com/tav/quor/test/Holder.hxx>
#include <com/tav/quor/test/Limits.hxx>
#include <com/tav/quor/test/PackedMore.hxx>
#include <com/tav/quor/test/Point3.hxx>
#include <com/tav/quor/test/XEcho2.hxx>
#include <orv/Type.hxx>
#include <typelib/typedescription.h>

using namespace com::tav::quor;
using rtl::OUString;

namespace
{
// Makes the next allocation of this thread fail, as when memory runs out.
thread_local bool t_bFailNextAllocation = false;
} // namespace

// The replacements allocate with malloc and free with free, consistently; the compiler sees
// only the free that follows an inlined new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    // The flag works once and only for this thread. It is cleared before the throw, so the
    // allocations that follow, such as those made while the failure is handled, succeed again.
    if (t_bFailNextAllocation)
    {
        t_bFailNextAllocation = false;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like running out of memory, while new must give
    // a non-null pointer for size 0. Hence at least one byte is asked for.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

// This form ignores the flag, so a planned failure waits for the next plain new.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return std::malloc(n ? n : 1);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form has to be replaced along with the plain one, so that whichever the compiler
// picks, memory from malloc goes back to free.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

namespace
{
// The description of a name, released at the end of the test.
class Described
{
    typelib_TypeDescription* m_pDescription = nullptr;

public:
    // For an unknown name the lookup leaves the member null. Tests use that to check that a name
    // is not described.
    explicit Described(const char* pName)
    {
        // The lookup is handed the string's inner pointer, so aName has to live until the call
        // returns.
        OUString aName = OUString::createFromAscii(pName);
        typelib_typedescription_getByName(&m_pDescription, aName.pData);
    }
    // A name that was not found leaves nothing to release.
    ~Described()
    {
        if (m_pDescription)
            typelib_typedescription_release(m_pDescription);
    }
    // The pointer is borrowed: the count belongs to this object, so the pointer must not be used
    // after it is gone.
    typelib_TypeDescription* get() const { return m_pDescription; }
    // Nothing checks that T fits the description, so the caller must know its type class. A null
    // description stays null, which lets tests assert on the result of the cast.
    template <class T> T* as() const { return reinterpret_cast<T*>(m_pDescription); }
};

std::string name(rtl_uString* p)
{
    // The characters are copied into the returned std::string before the temporary UTF-8 string is
    // destroyed.
    return OUString(p).toUtf8().getStr();
}

// The member list holds references by full name, such as "com.tav.quor.test.XEcho::split". The
// description is looked up by that name and gives the short one, "split". nPos must be below
// nAllMembers.
std::string memberName(typelib_InterfaceTypeDescription* pIface, sal_Int32 nPos)
{
    Described d(name(pIface->ppAllMembers[nPos]->pTypeName).c_str());
    return name(d.as<typelib_InterfaceMemberTypeDescription>()->pMemberName);
}
} // namespace

TEST(OrvTypeDescription, FundamentalsAndSequencesByName)
{
    struct Case
    {
        const char* name;
        typelib_TypeClass eClass;
        sal_Int32 nSize;
    };
    // Values held through a pointer (string, type, sequences, interfaces) have the size of a
    // pointer. Kinds that have no values, such as constants, services and singletons, have size 0.
    const Case aCases[] = {
        {"void", typelib_TypeClass_VOID, 0},
        {"boolean", typelib_TypeClass_BOOLEAN, 1},
        {"byte", typelib_TypeClass_BYTE, 1},
        {"short", typelib_TypeClass_SHORT, 2},
        {"unsigned short", typelib_TypeClass_UNSIGNED_SHORT, 2},
        {"long", typelib_TypeClass_LONG, 4},
        {"unsigned long", typelib_TypeClass_UNSIGNED_LONG, 4},
        {"hyper", typelib_TypeClass_HYPER, 8},
        {"unsigned hyper", typelib_TypeClass_UNSIGNED_HYPER, 8},
        {"float", typelib_TypeClass_FLOAT, 4},
        {"double", typelib_TypeClass_DOUBLE, 8},
        {"char", typelib_TypeClass_CHAR, 2},
        {"string", typelib_TypeClass_STRING, sizeof(void*)},
        {"type", typelib_TypeClass_TYPE, sizeof(void*)},
        {"any", typelib_TypeClass_ANY, sizeof(com::tav::quor::orv::Any)},
        {"[]any", typelib_TypeClass_SEQUENCE, sizeof(void*)},
        {"[][]short", typelib_TypeClass_SEQUENCE, sizeof(void*)},
        {"com.tav.quor.test.Colour", typelib_TypeClass_ENUM, 4},
        {"com.tav.quor.test.LongSeq", typelib_TypeClass_TYPEDEF, sizeof(void*)},
        {"com.tav.quor.test.Limits", typelib_TypeClass_CONSTANTS, 0},
        {"com.tav.quor.test.Echo", typelib_TypeClass_SERVICE, 0},
        {"com.tav.quor.test.theEcho", typelib_TypeClass_SINGLETON, 0},
        {"com.tav.quor.orv.XInterface", typelib_TypeClass_INTERFACE, sizeof(void*)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        Described d(c.name);
        // The lines below read through the pointer, so a missing description must end the test
        // here.
        ASSERT_NE(nullptr, d.get());
        EXPECT_EQ(c.eClass, d.get()->eTypeClass);
        EXPECT_EQ(c.nSize, d.get()->nSize);
        EXPECT_EQ(c.name, name(d.get()->pTypeName));
        EXPECT_TRUE(d.get()->bComplete);
    }
    // The element type of a sequence is its name with one leading "[]" removed: "[][]short" gives
    // "[]short".
    Described aSeq("[][]short");
    EXPECT_EQ("[]short", name(aSeq.as<typelib_IndirectTypeDescription>()->pType->pTypeName));
    EXPECT_EQ(nullptr, Described("com.tav.quor.test.Nothing").get());
    // A sequence of an unknown element is unknown too. The lookup must not describe the outer
    // sequence alone.
    EXPECT_EQ(nullptr, Described("[]com.tav.quor.test.Nothing").get());
}

TEST(OrvTypeDescription, InterfaceMembersHaveAbsolutePositions)
{
    Described d("com.tav.quor.test.XEcho2");
    auto* p = d.as<typelib_InterfaceTypeDescription>();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("com.tav.quor.test.XEcho", name(p->pBaseTypeDescription->aBase.pTypeName));
    // nMembers counts only what XEcho2 adds, here widen and fill. nAllMembers also counts what it
    // inherits: 3 from XInterface, 15 from XEcho and these 2, so 20.
    EXPECT_EQ(2, p->nMembers);
    EXPECT_EQ(3 + 15 + 2, p->nAllMembers);
    // Bases come before derived interfaces, and an attribute takes one position like a method.
    // XEcho's 12 methods thus fill 3 to 14, its attributes 15 to 17, and widen starts at 18.
    const char* aExpected[] = {"queryInterface", "acquire",   "release", "add",     "swap",
                               "split",          "reverse",   "next",    "echoAny", "echoCallback",
                               "callBack",       "roundTrip", "squares", "fail",    "ping",
                               "Label",          "Counter",   "Blob",    "widen",   "fill"};
    for (sal_Int32 i = 0; i < p->nAllMembers; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(aExpected[i], memberName(p, i));
        // The position stored in the member's own description must agree with its index in the
        // list, also for inherited members.
        Described m(name(p->ppAllMembers[i]->pTypeName).c_str());
        EXPECT_EQ(i, m.as<typelib_InterfaceMemberTypeDescription>()->nPosition);
    }
    // the root's own members come first in every interface
    Described x("com.tav.quor.orv.XInterface");
    EXPECT_EQ(3, x.as<typelib_InterfaceTypeDescription>()->nAllMembers);
    EXPECT_EQ(nullptr, x.as<typelib_InterfaceTypeDescription>()->pBaseTypeDescription);
}

TEST(OrvTypeDescription, MethodParametersAndAttributeFlags)
{
    // A member is looked up by the name of its interface, two colons and its own name.
    Described split("com.tav.quor.test.XEcho::split");
    auto* m = split.as<typelib_InterfaceMethodTypeDescription>();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(typelib_TypeClass_INTERFACE_METHOD, split.get()->eTypeClass);
    // The loop below indexes three parameters, so any other number must stop the test first.
    ASSERT_EQ(3, m->nParams);
    struct P
    {
        const char* name;
        const char* type;
        bool in, out;
    };
    const P aParams[] = {{"p", "com.tav.quor.test.Point3", true, false},
                         {"q", "com.tav.quor.test.Point", false, true},
                         {"z", "double", false, true}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(aParams[i].name, name(m->pParams[i].pName));
        EXPECT_EQ(aParams[i].type, name(m->pParams[i].pTypeRef->pTypeName));
        EXPECT_EQ(aParams[i].in, m->pParams[i].bIn != 0);
        EXPECT_EQ(aParams[i].out, m->pParams[i].bOut != 0);
    }
    // A parameter that goes both ways has both flags set. There is no third flag for it.
    Described swap("com.tav.quor.test.XEcho::swap");
    EXPECT_TRUE(swap.as<typelib_InterfaceMethodTypeDescription>()->pParams[0].bIn);
    EXPECT_TRUE(swap.as<typelib_InterfaceMethodTypeDescription>()->pParams[0].bOut);

    Described fail("com.tav.quor.test.XEcho::fail");
    auto* f = fail.as<typelib_InterfaceMethodTypeDescription>();
    ASSERT_EQ(2, f->nExceptions);
    EXPECT_EQ("com.tav.quor.test.TestException", name(f->ppExceptions[0]->pTypeName));
    // A method without a result still has a return type reference, which names "void".
    EXPECT_EQ("void", name(f->pReturnTypeRef->pTypeName));
    EXPECT_TRUE(Described("com.tav.quor.test.XEcho::ping")
                    .as<typelib_InterfaceMethodTypeDescription>()
                    ->bOneWay);
    // The temporary Described lives until the end of the full expression, so the name is copied
    // while the description is still held.
    EXPECT_EQ("[]long", name(Described("com.tav.quor.test.XEcho::squares")
                                 .as<typelib_InterfaceMethodTypeDescription>()
                                 ->pReturnTypeRef->pTypeName))
        << "typedefs are resolved in member types";

    struct A
    {
        const char* name;
        const char* type;
        bool bReadOnly;
        sal_Int16 nFlags;
    };
    // The flags are compared as a whole, so an extra or missing bit fails: Blob must give exactly
    // 16 | 2 = 18. bReadOnly is a field of its own and is checked separately.
    const A aAttrs[] = {{"com.tav.quor.test.XEcho::Label", "string", false, 0},
                        {"com.tav.quor.test.XEcho::Counter", "long", true, 16},
                        {"com.tav.quor.test.XEcho::Blob", "[]byte", true, 16 | 2}};
    for (const A& a : aAttrs)
    {
        SCOPED_TRACE(a.name);
        Described d(a.name);
        EXPECT_EQ(typelib_TypeClass_INTERFACE_ATTRIBUTE, d.get()->eTypeClass);
        auto* at = d.as<typelib_InterfaceAttributeTypeDescription>();
        EXPECT_EQ(a.type, name(at->pAttributeTypeRef->pTypeName));
        EXPECT_EQ(a.bReadOnly, at->bReadOnly != 0);
        EXPECT_EQ(a.nFlags, at->nAttributeFlags);
    }
}

TEST(OrvTypeDescription, CompoundMembersWithBasesAndOffsets)
{
    Described d("com.tav.quor.test.Point3");
    auto* c = d.as<typelib_CompoundTypeDescription>();
    ASSERT_NE(nullptr, c);
    // The size is that of the whole C++ struct, including the Point part.
    EXPECT_EQ(static_cast<sal_Int32>(sizeof(test::Point3)), d.get()->nSize);
    EXPECT_EQ("com.tav.quor.test.Point", name(c->pBaseTypeDescription->aBase.pTypeName));
    // Only the struct's own members are listed. X and Y are found through the base description.
    ASSERT_EQ(1, c->nMembers);
    EXPECT_EQ("Z", name(c->ppMemberNames[0]));
    EXPECT_EQ("double", name(c->ppTypeRefs[0]->pTypeName));
    test::Point3 p;
    // Offsets count from the start of the complete object, not from the end of the base. They are
    // measured on a real object because offsetof is not guaranteed for a struct with members in
    // both base and derived class.
    EXPECT_EQ(reinterpret_cast<char*>(&p.Z) - reinterpret_cast<char*>(&p), c->pMemberOffsets[0]);
    // Y is the second member of Point, hence index 1. The base lies at the start of Point3, so its
    // own offsets hold inside the derived object as well.
    EXPECT_EQ(reinterpret_cast<char*>(&p.Y) - reinterpret_cast<char*>(&p),
              c->pBaseTypeDescription->pMemberOffsets[1]);

    // A derived struct may use its base's tail padding: offsets are the compiler's.
    Described more("com.tav.quor.test.PackedMore");
    test::PackedMore pm;
    // An offset worked out from the base's full size would be too large when the member sits in
    // that padding.
    EXPECT_EQ(reinterpret_cast<char*>(&pm.Tail) - reinterpret_cast<char*>(&pm),
              more.as<typelib_CompoundTypeDescription>()->pMemberOffsets[0]);

    Described exc("com.tav.quor.orv.RuntimeException");
    EXPECT_EQ(typelib_TypeClass_EXCEPTION, exc.get()->eTypeClass);
    // Message and Context are declared by the base exception, so code that lists the members of
    // RuntimeException must follow the base pointer too.
    auto* base = exc.as<typelib_CompoundTypeDescription>()->pBaseTypeDescription;
    ASSERT_NE(nullptr, base);
    EXPECT_EQ("Message", name(base->ppMemberNames[0]));
    EXPECT_EQ("Context", name(base->ppMemberNames[1]));
    EXPECT_EQ("com.tav.quor.orv.XInterface", name(base->ppTypeRefs[1]->pTypeName));
}

TEST(OrvTypeDescription, EnumsConstantsServicesAndSingletons)
{
    Described e("com.tav.quor.test.Colour");
    auto* en = e.as<typelib_EnumTypeDescription>();
    ASSERT_EQ(3, en->nEnumValues);
    const char* aNames[] = {"RED", "GREEN", "BLUE"};
    // An index is not a value: GREEN is at index 1 but has the value 5, and BLUE follows with 6.
    // Code that has a value must search pEnumValues for it.
    const sal_Int32 aValues[] = {0, 5, 6};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(aNames[i], name(en->ppEnumNames[i]));
        EXPECT_EQ(aValues[i], en->pEnumValues[i]);
    }
    EXPECT_EQ(0, en->nDefaultEnumValue);
    Described tc("com.tav.quor.orv.TypeClass");
    auto* tce = tc.as<typelib_EnumTypeDescription>();
    // In this enum the values run along with the indexes, at least at this entry: index 26 holds
    // the value 26.
    EXPECT_EQ("INTERFACE_ATTRIBUTE", name(tce->ppEnumNames[26]));
    EXPECT_EQ(26, tce->pEnumValues[26]);

    Described k("com.tav.quor.test.Limits");
    auto* ks = k.as<typelib_ConstantsTypeDescription>();
    // Entries up to index 8 are read below, so the count is asserted first.
    ASSERT_EQ(9, ks->nConstants);
    EXPECT_EQ("FLAGS", name(ks->pConstants[1].pName));
    EXPECT_EQ(0x110, ks->pConstants[1].nValue);
    EXPECT_EQ(typelib_TypeClass_LONG, ks->pConstants[1].eTypeClass);
    // The quote inside the string must arrive as a plain character, without the backslash that C++
    // source needs.
    EXPECT_EQ("lim\"it", name(ks->pConstants[3].pString));
    // The field to read depends on the constant's type: nValue for integers, pString for strings,
    // fValue for floating point. 0.5 is exact in binary, so comparing with == is sound.
    EXPECT_EQ(0.5, ks->pConstants[5].fValue);
    EXPECT_EQ(0x111, ks->pConstants[8].nValue);
    // These check the constants in the generated C++ header at compile time, apart from the
    // description read at run time above.
    static_assert(test::Limits::FLAGS == 0x110 && test::Limits::SMALL == -3 &&
                  test::Limits::MINUS == -1);
    static_assert(test::Limits::BIG == SAL_MAX_INT64 && test::Limits::MAXU == 0xFFFFFFFFu &&
                  test::Limits::YES);

    Described s("com.tav.quor.test.Echo");
    auto* sv = s.as<typelib_ServiceTypeDescription>();
    ASSERT_EQ(2, sv->nExports);
    // ppExportNames and pExportOptional run in parallel: the same index gives an export's name and
    // whether it is optional.
    EXPECT_EQ("com.tav.quor.test.XEcho", name(sv->ppExportNames[0]));
    EXPECT_FALSE(sv->pExportOptional[0]);
    EXPECT_TRUE(sv->pExportOptional[1]);
    // This service lists its exports and has no single interface. The singleton below is read
    // through the same struct and does name one in pInterface.
    EXPECT_EQ(nullptr, sv->pInterface);
    Described one("com.tav.quor.test.theEcho");
    EXPECT_EQ("com.tav.quor.test.XEcho",
              name(one.as<typelib_ServiceTypeDescription>()->pInterface->pTypeName));
}

TEST(OrvTypeDescription, IsAssignableFromFollowsDerivation)
{
    namespace o = com::tav::quor::orv;
    struct Case
    {
        o::Type dest, source;
        bool bExpected;
    };
    // A source fits when it is the destination type or derives from it, so each pair holds in one
    // direction only. Numbers are not widened: a short does not fit a long here, although C++
    // would convert the value.
    const Case aCases[] = {
        {o::typeOf<test::XEcho>(), o::typeOf<test::XEcho2>(), true},
        {o::typeOf<o::XInterface>(), o::typeOf<test::XEcho2>(), true},
        {o::typeOf<test::XEcho2>(), o::typeOf<test::XEcho>(), false},
        {o::typeOf<test::Point>(), o::typeOf<test::Point3>(), true},
        {o::typeOf<test::Point3>(), o::typeOf<test::Point>(), false},
        {o::typeOf<o::RuntimeException>(), o::typeOf<test::DerivedTestException>(), true},
        {o::typeOf<o::Exception>(), o::typeOf<test::TestException>(), true},
        {o::typeOf<test::TestException>(), o::typeOf<o::RuntimeException>(), false},
        {o::typeOf<sal_Int32>(), o::typeOf<sal_Int32>(), true},
        {o::typeOf<sal_Int32>(), o::typeOf<sal_Int16>(), false},
        {o::typeOf<test::Point>(), o::typeOf<test::Holder>(), false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.dest.getTypeName().toUtf8().getStr() + std::string(" <- ") +
                     c.source.getTypeName().toUtf8().getStr());
        EXPECT_EQ(c.bExpected, c.dest.isAssignableFrom(c.source));
    }
}

TEST(OrvTypeDescription, ReferencesAreSharedPerNameAndCounted)
{
    typelib_TypeDescriptionReference* a = nullptr;
    typelib_TypeDescriptionReference* b = nullptr;
    // Both calls give the same reference, and each adds a count that has to be released once.
    typelib_typedescriptionreference_newByAsciiName(&a, typelib_TypeClass_STRUCT,
                                                    "com.tav.quor.test.Point");
    typelib_typedescriptionreference_newByAsciiName(&b, typelib_TypeClass_STRUCT,
                                                    "com.tav.quor.test.Point");
    EXPECT_EQ(a, b);
    // The count is compared with its earlier value and not with a fixed number, since others may
    // hold the same reference.
    sal_Int32 n = a->nRefCount;
    typelib_typedescriptionreference_release(b);
    EXPECT_EQ(n - 1, a->nRefCount);
    typelib_typedescriptionreference_release(a);
    // The test has given back its count on a, so the pointer is only compared here and not read
    // through.
    EXPECT_EQ(com::tav::quor::orv::typeOf<test::Point>().getTypeLibType(), a);
    // a name nothing describes still names a type of the class given
    com::tav::quor::orv::Type aUnknown(typelib_TypeClass_STRUCT, "com.tav.quor.test.Unknown");
    // With no description to consult, the class can only come from the caller.
    EXPECT_EQ(com::tav::quor::orv::TypeClass_STRUCT, aUnknown.getTypeClass());
}

namespace
{
// For example, depth 2 and "long" give "[][]long"; depth 0 gives the element name alone.
std::string nested(int nDepth, const char* pElement)
{
    std::string s;
    for (int i = 0; i < nDepth; ++i)
        s += "[]";
    return s + pElement;
}
} // namespace

TEST(OrvTypeDescription, SequenceNamesNestAtMostSixtyFourDeep)
{
    Described aDeepest(nested(64, "long").c_str());
    ASSERT_NE(nullptr, aDeepest.get());
    // p owns nothing. The outermost description, held by aDeepest, keeps the inner ones alive
    // during the walk.
    typelib_TypeDescription* p = aDeepest.get();
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ(typelib_TypeClass_SEQUENCE, p->eTypeClass) << i;
        // Each step removes one "[]", from the sequence to its element's reference and on to the
        // description published there. After 64 steps only "long" is left.
        p = reinterpret_cast<typelib_IndirectTypeDescription*>(p)->pType->pType;
        ASSERT_NE(nullptr, p) << "level " << i << " is not published";
    }
    EXPECT_EQ("long", name(p->pTypeName));
    // One level more is refused as a whole and not cut down to 64.
    EXPECT_EQ(nullptr, Described(nested(65, "long").c_str()).get());
}

// Names from outside go through this lookup: it must not keep one it cannot describe. A
// reference made to such a name later still gets the class its maker gives.
TEST(OrvTypeDescription, LookupsByNameMakeNoEntryForUnknownNames)
{
    struct Case
    {
        const char* pLookedUp;
        const char* pLeftBehind; // what the lookup must not have made
        typelib_TypeClass eLater;
    };
    // The three names fail at different points: an unknown element under two sequences, an unknown
    // interface before the colons, and a known interface without such a member.
    const Case aCases[] = {
        {"[][]com.tav.quor.test.InventedA", "com.tav.quor.test.InventedA",
         typelib_TypeClass_STRUCT},
        {"com.tav.quor.test.InventedB::member", "com.tav.quor.test.InventedB",
         typelib_TypeClass_STRUCT},
        {"com.tav.quor.test.XEcho::nothing", "com.tav.quor.test.XEcho::nothing",
         typelib_TypeClass_INTERFACE_METHOD},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pLookedUp);
        EXPECT_EQ(nullptr, Described(c.pLookedUp).get());
        typelib_TypeDescriptionReference* pRef = nullptr;
        // References are shared per name, so an entry left by the lookup would be returned here
        // with the class the lookup had given it. Getting eLater back shows that none was left.
        typelib_typedescriptionreference_newByAsciiName(&pRef, c.eLater, c.pLeftBehind);
        EXPECT_EQ(c.eLater, pRef->eTypeClass);
        typelib_typedescriptionreference_release(pRef);
    }
}

// A build that fails (out of memory) leaves the registry as it was: the builds after it still
// publish their descriptions to their references.
TEST(OrvTypeDescription, ABuildThatFailsLeavesLaterBuildsPublished)
{
    // Sequences no other test makes, so that nothing has built them yet.
    const char* aNames[] = {"[][][][]com.tav.quor.test.Holder", "[][][][]com.tav.quor.test.Point"};
    // Both references are made before any build, so the second is already waiting when the build
    // of the first fails.
    typelib_TypeDescriptionReference* aRefs[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        typelib_typedescriptionreference_newByAsciiName(&aRefs[i], typelib_TypeClass_SEQUENCE,
                                                        aNames[i]);
        // Making a reference builds no description, so pType must still be null. If it were set,
        // the call below might need no memory and the planned failure would not happen there.
        ASSERT_EQ(nullptr, aRefs[i]->pType) << aNames[i] << " is built already";
    }
    typelib_TypeDescription* pTD = nullptr;
    // Set right before the call, so that the first plain new on this thread falls inside the
    // build.
    t_bFailNextAllocation = true;
    EXPECT_THROW(typelib_typedescriptionreference_getDescription(&pTD, aRefs[0]), std::bad_alloc);
    // If the build had allocated nothing, the flag would still be set and would break some later
    // allocation instead.
    t_bFailNextAllocation = false;
    EXPECT_EQ(nullptr, aRefs[0]->pType) << "half a build was published";
    // Index 0 repeats the build that failed and index 1 makes a fresh one. Both have to work after
    // the failure.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(aNames[i]);
        typelib_typedescriptionreference_getDescription(&pTD, aRefs[i]);
        ASSERT_NE(nullptr, pTD);
        // The caller's description and the one stored in the reference must be the same object,
        // not two separate builds.
        EXPECT_EQ(pTD, aRefs[i]->pType) << "built but never published";
        typelib_typedescription_release(pTD);
        // After the release pTD owns nothing, so it is cleared before its address is passed in
        // again.
        pTD = nullptr;
        typelib_typedescriptionreference_release(aRefs[i]);
    }
}
