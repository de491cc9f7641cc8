// The type converter as the office reaches it: created by service name.

#include "officefixture.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <com/tav/quor/script/FailReason.hxx>
#include <com/tav/quor/script/XTypeConverter.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;
using orv::Any;
using orv::Sequence;
using orv::typeOf;
using rtl::OUString;

namespace
{
// Drives the converter through its service interface. The fixture starts the office with the
// converter library and creates the service anew before each test, so the tests share no converter
// state. Two tables then feed convertToType: one expects a value of an exact type, the other an
// exception with a given reason. The remaining tests cover what does not fit a table: interface
// queries, void becoming a null reference, and the entry point that takes a bare type class.
class TypeConverter : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop as
        // well, so no service is asked of an office that did not start.
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libtypeconverter.so")}));
        m_xConverter.set(
            ServiceFactory()->createInstance(OUString(u"com.tav.quor.script.Converter")),
            orv::QUERY);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_xConverter
        // without checking it again.
        ASSERT_TRUE(m_xConverter.is());
    }

    orv::Reference<script::XTypeConverter> m_xConverter;
};

// One conversion that must succeed.
struct Success
{
    // Streamed into every check of the row, since the loop would otherwise not tell which row
    // failed.
    const char* pWhat;
    Any aFrom;
    orv::Type aDest;
    // Carries the expected type as well as the value; both are compared.
    Any aExpected;
};

TEST_F(TypeConverter, ConvertsValuesThatFitTheirDestination)
{
    // The rows take different paths through the converter. For example, 300 is narrowed to a short
    // by the range check (-32768 to 32767), " 42 " is trimmed and parsed, and 6 is looked up among
    // the enum's values and found as TypeClass_LONG. The rows at the ends of a range catch a
    // number that is read through too narrow or wrongly signed a type.
    const Success aCases[] = {
        {"narrows a long that fits", Any(sal_Int32(300)), typeOf<sal_Int16>(), Any(sal_Int16(300))},
        {"takes an integral double", Any(2.0), typeOf<sal_Int32>(), Any(sal_Int32(2))},
        {"reads trimmed decimal text", Any(OUString(u" 42 ")), typeOf<sal_Int32>(),
         Any(sal_Int32(42))},
        {"reads hexadecimal text", Any(OUString(u"0x1F")), typeOf<sal_Int32>(), Any(sal_Int32(31))},
        {"reads a negative number", Any(OUString(u"-5")), typeOf<sal_Int8>(), Any(sal_Int8(-5))},
        {"reads floating text", Any(OUString(u"2.5")), typeOf<double>(), Any(2.5)},
        {"writes decimal text", Any(sal_Int32(7)), typeOf<OUString>(), Any(OUString(u"7"))},
        {"writes a fraction", Any(0.5), typeOf<OUString>(), Any(OUString(u"0.5"))},
        {"writes a boolean", Any(true), typeOf<OUString>(), Any(OUString(u"true"))},
        {"reads a boolean word", Any(OUString(u"TRUE")), typeOf<bool>(), Any(true)},
        {"takes zero as false", Any(sal_Int32(0)), typeOf<bool>(), Any(false)},
        {"makes an enum of its value", Any(sal_Int32(6)), typeOf<orv::TypeClass>(),
         Any(orv::TypeClass_LONG)},
        {"makes an enum of its name", Any(OUString(u"STRING")), typeOf<orv::TypeClass>(),
         Any(orv::TypeClass_STRING)},
        {"names an enum value", Any(orv::TypeClass_ANY), typeOf<OUString>(), Any(OUString(u"ANY"))},
        {"gives an enum's value", Any(orv::TypeClass_ENUM), typeOf<sal_Int32>(),
         Any(sal_Int32(15))},
        {"converts a sequence element by element", Any(Sequence<sal_Int32>{1, 2}),
         typeOf<Sequence<OUString>>(), Any(Sequence<OUString>{OUString(u"1"), OUString(u"2")})},
        {"converts a sequence of any", Any(Sequence<Any>{Any(sal_Int32(1)), Any(OUString(u"2"))}),
         typeOf<Sequence<sal_Int16>>(), Any(Sequence<sal_Int16>{1, 2})},
        {"keeps the value for any", Any(OUString(u"x")), typeOf<Any>(), Any(OUString(u"x"))},
        {"makes a character of its code", Any(sal_Int32(65)), typeOf<sal_Unicode>(), Any(u'A')},
        // Every kind of number is read whole, at the ends of its range.
        {"writes the least byte", Any(sal_Int8(-128)), typeOf<OUString>(), Any(OUString(u"-128"))},
        {"writes the greatest unsigned short", Any(sal_uInt16(65535)), typeOf<OUString>(),
         Any(OUString(u"65535"))},
        {"writes the greatest unsigned long", Any(sal_uInt32(4294967295u)), typeOf<OUString>(),
         Any(OUString(u"4294967295"))},
        {"writes the least hyper", Any(sal_Int64(SAL_MIN_INT64)), typeOf<OUString>(),
         Any(OUString(u"-9223372036854775808"))},
        {"writes the greatest unsigned hyper", Any(sal_uInt64(SAL_MAX_UINT64)), typeOf<OUString>(),
         Any(OUString(u"18446744073709551615"))},
        {"reads the greatest unsigned long", Any(OUString(u"4294967295")), typeOf<sal_uInt32>(),
         Any(sal_uInt32(4294967295u))},
        {"writes a float", Any(1.5f), typeOf<OUString>(), Any(OUString(u"1.5"))},
        {"narrows an integral float", Any(-3.0f), typeOf<sal_Int8>(), Any(sal_Int8(-3))},
        {"narrows an unsigned hyper that fits", Any(sal_uInt64(200)), typeOf<sal_Int16>(),
         Any(sal_Int16(200))},
        {"widens a byte that fits an unsigned long", Any(sal_Int8(5)), typeOf<sal_uInt32>(),
         Any(sal_uInt32(5))},
        {"takes an unsigned hyper within the hyper range", Any(sal_uInt64(SAL_MAX_INT64)),
         typeOf<sal_Int64>(), Any(sal_Int64(SAL_MAX_INT64))},
        {"takes a long within the unsigned long range", Any(sal_Int32(SAL_MAX_INT32)),
         typeOf<sal_uInt32>(), Any(sal_uInt32(SAL_MAX_INT32))},
    };
    for (const Success& c : aCases)
    {
        Any aGot;
        // An exception here ends the whole test, because there is no result left to compare. The
        // two comparisons below are not fatal, so a wrong value in one row does not hide the rows
        // after it.
        ASSERT_NO_THROW(aGot = m_xConverter->convertToType(c.aFrom, c.aDest)) << c.pWhat;
        // An any holds no any: the destination any gives the value itself.
        EXPECT_EQ(c.aExpected.getValueType(), aGot.getValueType()) << c.pWhat;
        EXPECT_TRUE(aGot == c.aExpected) << c.pWhat;
    }
}

// One conversion that must be refused, with the way it is refused.
struct Refusal
{
    const char* pWhat;
    Any aFrom;
    orv::Type aDest;
    // Zero makes a row expect the second handler below; another value makes it expect the first.
    sal_Int32 nReason; // 0: IllegalArgumentException
};

TEST_F(TypeConverter, RefusesValuesThatDoNotFitAndKindsWithoutConversion)
{
    // The reason depends on where the converter gives up. 70000 exceeds the short's 32767 and 2.5
    // differs from its truncated value 2, so both are out of range. "4x" leaves an unread "x" and
    // is no number. "maybe" fails the same number parser, but the boolean conversion reports it as
    // IS_NOT_BOOL.
    const Refusal aCases[] = {
        {"a long out of the short range", Any(sal_Int32(70000)), typeOf<sal_Int16>(),
         script::FailReason::OUT_OF_RANGE},
        {"a negative into unsigned", Any(sal_Int64(-1)), typeOf<sal_uInt16>(),
         script::FailReason::OUT_OF_RANGE},
        // The widening takes signed and unsigned integers for each other; the values that would
        // wrap so are refused.
        {"a negative byte into unsigned long", Any(sal_Int8(-1)), typeOf<sal_uInt32>(),
         script::FailReason::OUT_OF_RANGE},
        {"a negative long into unsigned long", Any(sal_Int32(-2)), typeOf<sal_uInt32>(),
         script::FailReason::OUT_OF_RANGE},
        {"a negative short into unsigned short", Any(sal_Int16(-1)), typeOf<sal_uInt16>(),
         script::FailReason::OUT_OF_RANGE},
        {"an unsigned short beyond short", Any(sal_uInt16(40000)), typeOf<sal_Int16>(),
         script::FailReason::OUT_OF_RANGE},
        {"an unsigned long beyond long", Any(sal_uInt32(SAL_MAX_UINT32)), typeOf<sal_Int32>(),
         script::FailReason::OUT_OF_RANGE},
        {"an unsigned hyper beyond hyper", Any(sal_uInt64(SAL_MAX_UINT64)), typeOf<sal_Int64>(),
         script::FailReason::OUT_OF_RANGE},
        {"a negative hyper into unsigned hyper", Any(sal_Int64(SAL_MIN_INT64)),
         typeOf<sal_uInt64>(), script::FailReason::OUT_OF_RANGE},
        {"a fraction into an integer", Any(2.5), typeOf<sal_Int32>(),
         script::FailReason::OUT_OF_RANGE},
        {"text that is no number", Any(OUString(u"4x")), typeOf<sal_Int32>(),
         script::FailReason::IS_NOT_NUMBER},
        {"text that is no boolean", Any(OUString(u"maybe")), typeOf<bool>(),
         script::FailReason::IS_NOT_BOOL},
        {"a number that is no enum value", Any(sal_Int32(99)), typeOf<orv::TypeClass>(),
         script::FailReason::IS_NOT_ENUM},
        {"a void value into a number", Any(), typeOf<sal_Int32>(), script::FailReason::INVALID},
        {"a struct from a number", Any(sal_Int32(1)), typeOf<lang::Locale>(), 0},
        {"a sequence from text", Any(OUString(u"1")), typeOf<Sequence<sal_Int32>>(), 0},
        {"the void type", Any(sal_Int32(1)), orv::Type(), 0},
    };
    for (const Refusal& c : aCases)
    {
        try
        {
            // The result is dropped: getting past this call is already the failure. It is recorded
            // without ending the test, so the later rows still run.
            m_xConverter->convertToType(c.aFrom, c.aDest);
            ADD_FAILURE() << c.pWhat << ": converted";
        }
        catch (const script::CannotConvertException& e)
        {
            // A row with reason 0 that lands here fails as well, since the reasons the converter
            // passes are compared with 0.
            EXPECT_EQ(c.nReason, e.Reason) << c.pWhat;
            EXPECT_EQ(c.aDest.getTypeClass(), e.DestinationTypeClass) << c.pWhat;
            EXPECT_FALSE(e.Message.isEmpty()) << c.pWhat;
        }
        catch (const lang::IllegalArgumentException& e)
        {
            // A row that expects a FailReason but lands here fails, and the message tells what the
            // converter objected to.
            EXPECT_EQ(0, c.nReason) << c.pWhat << ": " << e.Message.toUtf8().getStr();
        }
    }
}

TEST_F(TypeConverter, QueriesInterfacesAndMapsVoidToNull)
{
    // The converter serves as its own test object, held as a plain XInterface so that the
    // conversion has to query for the requested interface.
    orv::Reference<orv::XInterface> xSelf(m_xConverter, orv::QUERY);
    Any aInfo = m_xConverter->convertToType(Any(xSelf), typeOf<lang::XServiceInfo>());
    orv::Reference<lang::XServiceInfo> xInfo(aInfo, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    // Calling through the converted reference shows that it leads to the converter itself.
    EXPECT_EQ(OUString(u"com.tav.quor.comp.office.TypeConverter"), xInfo->getImplementationName());

    try
    {
        // The object is an interface, so this is not a missing conversion between kinds but a
        // failed query, which has its own reason.
        m_xConverter->convertToType(Any(xSelf), typeOf<lang::XComponent>());
        ADD_FAILURE() << "the converter is no component";
    }
    catch (const script::CannotConvertException& e)
    {
        EXPECT_EQ(script::FailReason::NO_SUCH_INTERFACE, e.Reason);
    }

    // The any that comes back is not void: it has the interface type and holds a null reference,
    // hence the separate checks on its type and its content.
    Any aNull = m_xConverter->convertToType(Any(), typeOf<lang::XComponent>());
    EXPECT_EQ(typeOf<lang::XComponent>(), aNull.getValueType());
    EXPECT_FALSE(orv::Reference<lang::XComponent>(aNull, orv::QUERY).is());
}

TEST_F(TypeConverter, ConvertsToSimpleTypeClasses)
{
    // The type class alone is enough to name the type long, so the text is parsed as it would be
    // through convertToType.
    EXPECT_TRUE(m_xConverter->convertToSimpleType(Any(OUString(u"5")), orv::TypeClass_LONG) ==
                Any(sal_Int32(5)));
    // A struct's type class does not say which struct is meant, so the call is refused whatever
    // the value is.
    EXPECT_THROW(m_xConverter->convertToSimpleType(Any(sal_Int32(5)), orv::TypeClass_STRUCT),
                 lang::IllegalArgumentException);
}
} // namespace
