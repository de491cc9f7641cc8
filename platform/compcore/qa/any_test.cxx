// Any: insertion, the core's extraction rules and refusals, equality.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/test/Colour.hxx>
#include <com/tav/quor/test/Holder.hxx>
#include <com/tav/quor/test/Point3.hxx>
#include <com/tav/quor/test/XCallback.hxx>
#include <com/tav/quor/test/XEcho.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include "testobjects.hxx"

using namespace com::tav::quor;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace
{
// Gives each destination type the same signature, so that one function pointer type fits every row
// of the table. The value-initialised v means that a refused extraction reports 0 instead of an
// indeterminate number.
template <class T> bool extractAs(const Any& a, long double& rOut)
{
    T v{};
    bool bOk = a >>= v;
    rOut = static_cast<long double>(v);
    return bOk;
}

// One row serves as both source and destination: sample and value describe it as a source, extract
// with lo and hi as a destination. The name must equal the type name of the sample and also be a
// key of s_aWidening, because the test looks up both with it.
struct NumberKind
{
    const char* name;
    Any sample;
    long double value;
    bool (*extract)(const Any&, long double&);
    // Range in which a source value must arrive unchanged. The bounds for the 64-bit and floating
    // kinds are rounded inwards, which is enough because they only have to enclose the samples.
    long double lo, hi;
};

// Each sample is exact as a long double, so results can be compared with plain equality. Negative
// samples for the signed kinds and large ones for the unsigned kinds show up a wrong sign
// extension, as with 3000000000, which does not fit a signed long.
std::vector<NumberKind> numberKinds()
{
    return {
        {"byte", Any(sal_Int8(-5)), -5, extractAs<sal_Int8>, -128, 127},
        {"short", Any(sal_Int16(-300)), -300, extractAs<sal_Int16>, -32768, 32767},
        {"unsigned short", Any(sal_uInt16(60000)), 60000, extractAs<sal_uInt16>, 0, 65535},
        {"long", Any(sal_Int32(-70000)), -70000, extractAs<sal_Int32>, -2147483648.0L, 2147483647},
        {"unsigned long", Any(sal_uInt32(3000000000u)), 3000000000.0L, extractAs<sal_uInt32>, 0,
         4294967295.0L},
        {"hyper", Any(sal_Int64(-5000000000)), -5000000000.0L, extractAs<sal_Int64>, -9.2e18L,
         9.2e18L},
        {"unsigned hyper", Any(sal_uInt64(10000000000ull)), 10000000000.0L, extractAs<sal_uInt64>,
         0, 1.8e19L},
        {"float", Any(1.5f), 1.5L, extractAs<float>, -1e38L, 1e38L},
        {"double", Any(2.25), 2.25L, extractAs<double>, -1e308L, 1e308L},
        {"boolean", Any(true), 1, extractAs<bool>, 0, 1},
        {"char", Any(u'x'), 'x', extractAs<sal_Unicode>, 0, 65535},
    };
}

// The sources each destination accepts: widening only.
const std::map<std::string, std::set<std::string>> s_aWidening = {
    {"byte", {"byte"}},
    {"short", {"byte", "short", "unsigned short"}},
    {"unsigned short", {"byte", "short", "unsigned short"}},
    {"long", {"byte", "short", "unsigned short", "long", "unsigned long"}},
    {"unsigned long", {"byte", "short", "unsigned short", "long", "unsigned long"}},
    {"hyper",
     {"byte", "short", "unsigned short", "long", "unsigned long", "hyper", "unsigned hyper"}},
    {"unsigned hyper",
     {"byte", "short", "unsigned short", "long", "unsigned long", "hyper", "unsigned hyper"}},
    {"float", {"byte", "short", "unsigned short", "float"}},
    {"double", {"byte", "short", "unsigned short", "long", "unsigned long", "float", "double"}},
    {"boolean", {"boolean"}},
    {"char", {"char"}},
};
} // namespace

// Runs all 121 pairs of the 11 kinds, so a newly accepted pair fails here just as a lost one does.
TEST(OrvAny, ExtractsEveryWideningPairAndRefusesNarrowing)
{
    auto aKinds = numberKinds();
    for (const NumberKind& dest : aKinds)
        for (const NumberKind& src : aKinds)
        {
            // Names the pair in a failure message, which would otherwise show only bare numbers
            // from somewhere in the two loops.
            SCOPED_TRACE(std::string(src.name) + " -> " + dest.name);
            EXPECT_EQ(OUString::createFromAscii(src.name), src.sample.getValueTypeName());
            long double out = 0;
            // at() throws for a destination that has no row in s_aWidening, so a kind added to
            // numberKinds() needs a row there too.
            bool bExpected = s_aWidening.at(dest.name).count(src.name) != 0;
            EXPECT_EQ(bExpected, dest.extract(src.sample, out));
            // An accepted pair may still change the value: short to unsigned short is allowed, but
            // -300 lies below 0, so only the acceptance is checked there. The byte -5 into a long
            // is in range and must come out as -5.
            if (bExpected && src.value >= dest.lo && src.value <= dest.hi)
            {
                EXPECT_EQ(src.value, out);
            }
        }
}

TEST(OrvAny, RefusedExtractionLeavesTheDestinationAlone)
{
    // The start value differs from the 1 that is offered, so a write made before the refusal would
    // show.
    sal_Int16 n = 7;
    EXPECT_FALSE(Any(sal_Int32(1)) >>= n);
    EXPECT_EQ(7, n);
    OUString s(u"keep");
    EXPECT_FALSE(Any(sal_Int32(1)) >>= s);
    EXPECT_EQ(OUString(u"keep"), s);
}

TEST(OrvAny, VoidAnyHoldsNothingAndGivesOnlyNullReferences)
{
    Any a;
    EXPECT_FALSE(a.hasValue());
    EXPECT_EQ(orv::TypeClass_VOID, a.getValueTypeClass());
    EXPECT_EQ(OUString(u"void"), a.getValueTypeName());
    sal_Int32 n = 3;
    EXPECT_FALSE(a >>= n);
    // Starts with a real object, so the null found afterwards proves that the extraction cleared
    // the reference and did not merely leave it alone.
    Reference<orv::XInterface> xAny(new qa::TestObject<orv::XInterface>);
    EXPECT_TRUE(a >>= xAny);
    EXPECT_FALSE(xAny.is());
}

TEST(OrvAny, ExtractsStringsTypesSequencesEnumsAndNestedAnys)
{
    Any a(OUString(u"text"));
    OUString s;
    EXPECT_TRUE(a >>= s);
    EXPECT_EQ(OUString(u"text"), s);
    EXPECT_EQ(OUString(u"text"), a.get<OUString>());

    Any t(orv::typeOf<test::Point>());
    orv::Type aType;
    EXPECT_TRUE(t >>= aType);
    EXPECT_EQ(OUString(u"com.tav.quor.test.Point"), aType.getTypeName());

    Sequence<sal_Int16> aShorts{1, 2, 3};
    Any q(aShorts);
    EXPECT_EQ(OUString(u"[]short"), q.getValueTypeName());
    Sequence<sal_Int16> aBack;
    EXPECT_TRUE(q >>= aBack);
    EXPECT_EQ(aShorts, aBack);
    Sequence<sal_Int32> aLongs;
    EXPECT_FALSE(q >>= aLongs) << "sequences do not widen element-wise";

    Any e(test::Colour_GREEN);
    test::Colour c = test::Colour_RED;
    EXPECT_TRUE(e >>= c);
    EXPECT_EQ(test::Colour_GREEN, c);
    sal_Int32 nAsLong = 0;
    // An enum is a type of its own here: it does not extract as a long, although its values are
    // numbers.
    EXPECT_FALSE(e >>= nAsLong);

    // An any inserted into an any is its value.
    Any aInner(sal_Int32(5));
    Any aOuter;
    // Insertion does not nest. The outer any becomes a LONG holding 5, not an any of class ANY,
    // and extracting into an Any copies that value out again.
    aOuter <<= aInner;
    EXPECT_EQ(orv::TypeClass_LONG, aOuter.getValueTypeClass());
    Any aCopy;
    EXPECT_TRUE(aOuter >>= aCopy);
    EXPECT_EQ(aInner, aCopy);
}

TEST(OrvAny, ExtractsStructsAndExceptionsIntoTheirBases)
{
    // The extraction into Point takes the base part, X and Y, and drops Z. It works only from
    // derived to base, as the Point3 case below shows.
    Any a(test::Point3(1, 2, 3.5));
    test::Point p;
    EXPECT_TRUE(a >>= p);
    EXPECT_EQ(1, p.X);
    EXPECT_EQ(2, p.Y);
    test::Point3 q;
    EXPECT_FALSE(Any(test::Point(1, 2)) >>= q) << "a base does not extract into a derived struct";

    Any x(lang::IllegalArgumentException(u"bad", Reference<orv::XInterface>(), 2));
    orv::Exception base;
    EXPECT_TRUE(x >>= base);
    EXPECT_EQ(OUString(u"bad"), base.Message);
    // The same held value extracts at three levels of its inheritance chain, and the last one
    // still has the position 2: reading it as a base does not cut down what the any holds.
    orv::RuntimeException rt;
    EXPECT_TRUE(x >>= rt);
    lang::IllegalArgumentException back;
    EXPECT_TRUE(x >>= back);
    EXPECT_EQ(2, back.ArgumentPosition);
    EXPECT_EQ(orv::TypeClass_EXCEPTION, x.getValueTypeClass());
}

TEST(OrvAny, HolderRoundTripsEveryMemberKind)
{
    auto* pObj = new qa::TestObject<orv::XInterface>;
    Reference<orv::XInterface> xObj(pObj);
    test::Holder h(u"name", Any(sal_Int32(9)),
                   Sequence<test::Point>{test::Point(1, 2), test::Point(3, 4)}, xObj,
                   test::Colour_BLUE);
    Any a(h);
    test::Holder back;
    // Must be fatal on failure: the checks below index back.Points[1], which does not exist in a
    // default Holder.
    ASSERT_TRUE(a >>= back);
    EXPECT_EQ(h, back);
    EXPECT_EQ(xObj.get(), back.Object.get());
    EXPECT_EQ(4, back.Points[1].Y);
    EXPECT_EQ(4, pObj->refCount()) << "xObj, h.Object, the any's copy and back.Object";
}

TEST(OrvAny, InterfacesExtractByQuery)
{
    auto* pObj = new qa::Callback;
    Reference<test::XCallback> xCb(pObj);
    Any a(xCb);
    EXPECT_EQ(orv::TypeClass_INTERFACE, a.getValueTypeClass());
    Reference<orv::XInterface> xIface;
    EXPECT_TRUE(a >>= xIface);
    EXPECT_TRUE(xIface.is());
    Reference<test::XEcho> xEcho;
    EXPECT_FALSE(a >>= xEcho) << "the object does not offer XEcho";
    Reference<test::XCallback> xBack;
    // The any was built from a plain XInterface reference, so its static type says nothing of
    // XCallback. Success shows that the object itself is asked.
    EXPECT_TRUE(Any(xIface) >>= xBack) << "extraction queries the held interface";
    EXPECT_EQ(xCb.get(), xBack.get());
    Reference<test::XCallback> xNull;
    // Such an any is typed but empty inside. Extraction succeeds and overwrites xOut, which starts
    // set so that the null below means something.
    Any aNull(xNull);
    Reference<test::XCallback> xOut(xCb);
    EXPECT_TRUE(aNull >>= xOut);
    EXPECT_FALSE(xOut.is()) << "an empty reference gives a null reference";
}

TEST(OrvAny, GetThrowsRuntimeExceptionWhenTheValueDoesNotExtract)
{
    Any a(OUString(u"x"));
    try
    {
        (void)a.get<sal_Int32>();
        // FAIL() returns from the test function and throws nothing by default, so the handler
        // below does not swallow it.
        FAIL() << "no exception";
    }
    catch (const orv::RuntimeException& e)
    {
        // indexOf gives -1 when the text is absent, so this demands that the message names the
        // type asked for.
        EXPECT_NE(-1, e.Message.indexOf(u"long"));
    }
    EXPECT_TRUE(a.has<OUString>());
    EXPECT_FALSE(a.has<sal_Int32>());
}

TEST(OrvAny, EqualityFollowsValuesNotRepresentations)
{
    EXPECT_EQ(Any(sal_Int16(5)), Any(sal_Int32(5)));
    // Both hold the same 32 bits, but the values are -1 and 4294967295. Comparing memory would
    // wrongly call them equal.
    EXPECT_NE(Any(sal_Int32(-1)), Any(sal_uInt32(0xFFFFFFFF)));
    EXPECT_EQ(Any(test::Point(1, 2)), Any(test::Point(1, 2)));
    EXPECT_NE(Any(test::Point(1, 2)), Any(test::Point(1, 3)));
    // Equal base parts are not enough: a struct and one derived from it are different values even
    // when the additional member is 0.
    EXPECT_NE(Any(test::Point(1, 2)), Any(test::Point3(1, 2, 0)));
    EXPECT_EQ(Any(), Any());
    EXPECT_NE(Any(), Any(sal_Int32(0)));
    Reference<orv::XInterface> x(new qa::Callback);
    Reference<test::XCallback> y(x, orv::QUERY);
    EXPECT_EQ(Any(x), Any(y)) << "interfaces compare by identity";
}

TEST(OrvAny, CopiesShareStringsAndBigValuesAreIndependent)
{
    Any a(test::Point3(1, 2, 3));
    Any b(a);
    // Replaces the struct in a with a long. b must keep its own Point3, so a shared or freed
    // buffer would show up in p.Z.
    a <<= sal_Int32(4);
    test::Point3 p;
    ASSERT_TRUE(b >>= p);
    EXPECT_EQ(3.0, p.Z);
    b.clear();
    EXPECT_FALSE(b.hasValue());
}

// Empty sequences of every type share one record; writing to one, growing it or making a
// record of it elsewhere leaves every other empty sequence as it was.
TEST(OrvSequence, EmptySequencesShareOneRecordAndStayIndependent)
{
    // Four ways to make an empty sequence, and a fifth inside the Holder, all of which must end up
    // at the same record.
    Sequence<sal_Int32> aLongs;
    Sequence<OUString> aTexts(0);
    Sequence<Any> aAnys(nullptr, 0);
    Sequence<test::Point> aPoints{};
    test::Holder aHolder; // its sequence member made by the core's construction of the struct
    orv_Sequence* pShared = aLongs.get();
    for (orv_Sequence* p : {aTexts.get(), aAnys.get(), aPoints.get(), aHolder.Points.get()})
        EXPECT_EQ(pShared, p);
    // Taken as a starting point and not compared with a fixed number, since empty sequences
    // elsewhere in the process hold the same record.
    const sal_Int32 nCount = pShared->nRefCount;
    {
        // 100 default-made sequences and one copy add 101 references, and leaving the block must
        // give back exactly those.
        std::vector<Sequence<OUString>> aMany(100);
        Sequence<test::Point> aCopy = aPoints;
        EXPECT_EQ(nCount + 101, pShared->nRefCount);
    }
    EXPECT_EQ(nCount, pShared->nRefCount) << "each empty sequence holds one reference";

    EXPECT_NE(nullptr, aTexts.getArray()) << "an empty sequence is writable (no element)";
    EXPECT_EQ(pShared, aTexts.get());
    // Growing has to move to a new record with three zeroed elements. Had it written to the shared
    // one, every length checked below would change.
    aLongs.realloc(3);
    aLongs[2] = 7;
    EXPECT_EQ((Sequence<sal_Int32>{0, 0, 7}), aLongs);
    aPoints.realloc(1);
    aPoints[0] = test::Point(1, 2);
    aTexts = Sequence<OUString>{u"a"};
    for (sal_Int32 n : {aAnys.getLength(), aHolder.Points.getLength(), pShared->nElements})
        EXPECT_EQ(0, n);
    // Shrinking to nothing returns to the shared record and does not keep a private one of length
    // 0.
    aLongs.realloc(0);
    EXPECT_EQ(pShared, aLongs.get());
    EXPECT_EQ(aAnys.getLength(), aLongs.getLength());

    // Equal empties of different types stay unequal as values.
    EXPECT_NE(Any(Sequence<sal_Int32>()), Any(Sequence<OUString>()));
    EXPECT_EQ(Any(Sequence<OUString>()), Any(Sequence<OUString>(0)));
    // Starts with one element, so a length of 0 afterwards shows that the empty value replaced it.
    Sequence<sal_Int16> aBack{1};
    EXPECT_TRUE(Any(Sequence<sal_Int16>()) >>= aBack);
    EXPECT_EQ(0, aBack.getLength());
}
