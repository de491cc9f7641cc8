// The office's type converter "com.tav.quor.script.Converter": converts a value to another
// type of the component model, beyond what plain assignment allows.
//
// A value that does not fit its destination raises CannotConvertException (with a FailReason);
// a pair of kinds between which no conversion exists raises IllegalArgumentException.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <com/tav/quor/script/FailReason.hxx>
#include <com/tav/quor/script/XTypeConverter.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/integerrange.hxx>
#include <orv/sequence.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;
using orv::Any;
using orv::Type;
using rtl::OUString;

namespace
{
// Converts a value in two stages: convert first tries plain assignment and, when that fails, picks
// a conversion by the destination's type class. Numeric conversions meet in Number: numberOf fills
// it from the source, and the range check, the floating-point reading and the text output take it
// from there. Sequences call convert again for their elements. Failures leave as exceptions
// through helpers that do not return. The component class at the end only forwards to convert and
// keeps no data; its instances are counted in the module count, which the library's registration
// also receives.
cppo::ModuleCount g_aModuleCount;

// Since this never returns, callers may end a function or a switch case with it. The type class
// reported is that of rDest as the caller has it, so for a sequence it is that of the failing
// element, not of the sequence.
[[noreturn]] void cannotConvert(const OUString& rMessage, const Type& rDest, sal_Int32 nReason)
{
    throw script::CannotConvertException(rMessage, orv::Reference<orv::XInterface>(),
                                         rDest.getTypeClass(), nReason, 0);
}

[[noreturn]] void noConversion(const Any& rFrom, const Type& rDest)
{
    throw lang::IllegalArgumentException(u"no conversion from " + rFrom.getValueTypeName() +
                                             u" to " + rDest.getTypeName(),
                                         orv::Reference<orv::XInterface>(), 0);
}

// Relies on the integer type classes lying next to each other, from BYTE to UNSIGNED_HYPER.
// Characters, booleans and enums are outside and are handled separately by the callers.
bool isIntegral(typelib_TypeClass e)
{
    return e >= typelib_TypeClass_BYTE && e <= typelib_TypeClass_UNSIGNED_HYPER;
}

// A number read from a value: an integer (signed or not) or a floating-point value.
struct Number
{
    // Tells which one of the three values below counts. Unsigned is a kind of its own because
    // values above SAL_MAX_INT64 do not fit nSigned.
    enum class Kind
    {
        Signed,
        Unsigned,
        Floating
    };
    // numberOf relies on this default: for signed integers, booleans, characters and enums it
    // fills in nSigned only.
    Kind eKind = Kind::Signed;
    sal_Int64 nSigned = 0;
    sal_uInt64 nUnsigned = 0;
    double fValue = 0;
};

// Decimal (or 0x hexadecimal) integers and decimal floating-point text; the whole text after
// trimming must be the number.
bool parseNumber(const OUString& rText, Number& rOut)
{
    std::string s = rtl::OUStringToOString(rText.trim(), RTL_TEXTENCODING_UTF8).getStr();
    // Without this check empty text would pass as 0, because the parsers below would stop at once
    // on the terminating zero.
    if (s.empty())
        return false;
    const char* pBegin = s.c_str();
    char* pEnd = nullptr;
    // The strto functions set errno on overflow but do not clear it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    bool bHex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // A minus sign must go to strtoll, as strtoull accepts "-5" and wraps it to a huge positive
    // number.
    if (s[0] == '-')
    {
        long long n = std::strtoll(pBegin, &pEnd, 10);
        if (*pEnd == 0 && errno == 0)
        {
            rOut.eKind = Number::Kind::Signed;
            rOut.nSigned = n;
            return true;
        }
    }
    else
    {
        // Text without a minus sign is read as Unsigned, which reaches up to 18446744073709551615.
        // "2.5" stops at the point and goes on to strtod.
        unsigned long long n = std::strtoull(pBegin, &pEnd, bHex ? 16 : 10);
        if (*pEnd == 0 && errno == 0)
        {
            rOut.eKind = Number::Kind::Unsigned;
            rOut.nUnsigned = n;
            return true;
        }
    }
    // An integer too large for 64 bits has left an error behind. After the reset,
    // "18446744073709551616" can still be read as a floating-point value.
    errno = 0;
    double f = std::strtod(pBegin, &pEnd);
    // strtod also understands hexadecimal, so "0x1.8" would come out as 1.5; bHex keeps
    // hexadecimal text to whole numbers. The errno check refuses text such as "1e999", which
    // overflows a double.
    if (*pEnd != 0 || errno != 0 || bHex)
        return false;
    rOut.eKind = Number::Kind::Floating;
    rOut.fValue = f;
    return true;
}

// Returns only with a usable number; text that is no number, a void value and other kinds raise.
// rDest does not affect the reading and serves only the exceptions.
Number numberOf(const Any& rFrom, const Type& rDest)
{
    Number aNum;
    auto e = static_cast<typelib_TypeClass>(rFrom.getValueTypeClass());
    // Points at the raw value, so each cast below must match the type class tested in its branch.
    const void* p = rFrom.getValue();
    // The core's widening reads every integer as a hyper (an unsigned one as its own kind)
    // and both floating kinds as a double.
    if (e == typelib_TypeClass_UNSIGNED_HYPER)
    {
        aNum.eKind = Number::Kind::Unsigned;
        rFrom >>= aNum.nUnsigned;
    }
    else if (isIntegral(e))
        rFrom >>= aNum.nSigned;
    else if (e == typelib_TypeClass_FLOAT || e == typelib_TypeClass_DOUBLE)
    {
        aNum.eKind = Number::Kind::Floating;
        rFrom >>= aNum.fValue;
    }
    else if (e == typelib_TypeClass_BOOLEAN)
        aNum.nSigned = *static_cast<const sal_Bool*>(p) ? 1 : 0;
    else if (e == typelib_TypeClass_CHAR)
        aNum.nSigned = *static_cast<const sal_Unicode*>(p);
    else if (e == typelib_TypeClass_ENUM)
        aNum.nSigned = *static_cast<const sal_Int32*>(p);
    else if (e == typelib_TypeClass_STRING)
    {
        OUString aText = *static_cast<const OUString*>(p);
        if (!parseNumber(aText, aNum))
            cannotConvert(u"\"" + aText + u"\" is not a number", rDest,
                          script::FailReason::IS_NOT_NUMBER);
    }
    else if (e == typelib_TypeClass_VOID)
        cannotConvert(u"the value is void", rDest, script::FailReason::INVALID);
    else
        noConversion(rFrom, rDest);
    return aNum;
}

// Each kind is written from its own field, so the greatest unsigned hyper does not appear as -1.
OUString numberText(const Number& rNum)
{
    switch (rNum.eKind)
    {
    case Number::Kind::Signed:
        return OUString::number(rNum.nSigned);
    case Number::Kind::Unsigned:
        return OUString::number(rNum.nUnsigned);
    case Number::Kind::Floating:
        return OUString::number(rNum.fValue);
    }
    return OUString();
}

// Whether the number is an integer in [nMin, nMax]; a floating value must be integral.
bool integerInRange(const Number& rNum, sal_Int64 nMin, sal_uInt64 nMax, sal_Int64& rSigned,
                    sal_uInt64& rUnsigned)
{
    // The outputs are set only when the result is true. Both forms are then filled, and the caller
    // takes the one that matches the signedness of its destination.
    switch (rNum.eKind)
    {
    case Number::Kind::Signed:
        // Only a positive value is cast for the comparison with nMax, because -1 would turn into
        // the greatest unsigned hyper. Negative values are settled by nMin: for an unsigned
        // destination it is 0, so -1 is refused there.
        if (rNum.nSigned < nMin || (rNum.nSigned > 0 && sal_uInt64(rNum.nSigned) > nMax))
            return false;
        rSigned = rNum.nSigned;
        rUnsigned = sal_uInt64(rNum.nSigned);
        return true;
    case Number::Kind::Unsigned:
        // nMin needs no test here, since the callers pass zero or a negative minimum.
        if (rNum.nUnsigned > nMax)
            return false;
        rSigned = sal_Int64(rNum.nUnsigned);
        rUnsigned = rNum.nUnsigned;
        return true;
    case Number::Kind::Floating:
        // The upper bound is exclusive because double(nMax) may round. For a short it is 32768.
        // For a hyper, double(nMax) is already 2^63 and adding 1 does not change it, so 2^63
        // itself is refused and the casts below stay in range. NaN and infinity fail the first
        // test.
        if (!std::isfinite(rNum.fValue) || std::trunc(rNum.fValue) != rNum.fValue ||
            rNum.fValue < double(nMin) || rNum.fValue >= double(nMax) + 1.0)
            return false;
        // Casting a negative double straight to an unsigned type is undefined, so it goes through
        // the signed type. A non-negative one goes through the unsigned type, because it may
        // exceed SAL_MAX_INT64.
        if (rNum.fValue < 0)
        {
            rSigned = sal_Int64(rNum.fValue);
            rUnsigned = sal_uInt64(rSigned);
        }
        else
        {
            rUnsigned = sal_uInt64(rNum.fValue);
            rSigned = sal_Int64(rUnsigned);
        }
        return true;
    }
    return false;
}

// T must have the memory layout of rDest, because the any is built from the address of a T. T also
// supplies the limits: sal_Int8 gives -128 to 127.
template <class T> Any integerAny(const Number& rNum, const Type& rDest)
{
    sal_Int64 nSigned = 0;
    sal_uInt64 nUnsigned = 0;
    if (!integerInRange(rNum, sal_Int64(std::numeric_limits<T>::min()),
                        sal_uInt64(std::numeric_limits<T>::max()), nSigned, nUnsigned))
        cannotConvert(numberText(rNum) + u" is out of the range of " + rDest.getTypeName(), rDest,
                      script::FailReason::OUT_OF_RANGE);
    // For a signed T the unsigned form of a negative number would be a wrapped value, and for an
    // unsigned T the signed form may be wrapped, so each reads its own.
    T aValue = std::numeric_limits<T>::is_signed ? T(nSigned) : T(nUnsigned);
    return Any(&aValue, rDest);
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double floatingOf(const Number& rNum)
{
    switch (rNum.eKind)
    {
    case Number::Kind::Signed:
        return double(rNum.nSigned);
    case Number::Kind::Unsigned:
        return double(rNum.nUnsigned);
    case Number::Kind::Floating:
        return rNum.fValue;
    }
    return 0;
}

// convert calls this only for integer, character, float and double destinations, so the default
// branch is the double.
Any toNumber(const Any& rFrom, const Type& rDest)
{
    Number aNum = numberOf(rFrom, rDest);
    switch (static_cast<typelib_TypeClass>(rDest.getTypeClass()))
    {
    case typelib_TypeClass_BYTE:
        return integerAny<sal_Int8>(aNum, rDest);
    case typelib_TypeClass_SHORT:
        return integerAny<sal_Int16>(aNum, rDest);
    case typelib_TypeClass_UNSIGNED_SHORT:
        return integerAny<sal_uInt16>(aNum, rDest);
    case typelib_TypeClass_LONG:
        return integerAny<sal_Int32>(aNum, rDest);
    case typelib_TypeClass_UNSIGNED_LONG:
        return integerAny<sal_uInt32>(aNum, rDest);
    case typelib_TypeClass_HYPER:
        return integerAny<sal_Int64>(aNum, rDest);
    case typelib_TypeClass_UNSIGNED_HYPER:
        return integerAny<sal_uInt64>(aNum, rDest);
    case typelib_TypeClass_CHAR:
    {
        // A character shares the range of an unsigned short, 0 to 65535. The checked code is then
        // read back and stored as a sal_Unicode, so 65 gives 'A'.
        Any aCode = integerAny<sal_uInt16>(aNum, rDest);
        sal_Unicode c = sal_Unicode(*static_cast<const sal_uInt16*>(aCode.getValue()));
        return Any(&c, rDest);
    }
    case typelib_TypeClass_FLOAT:
    {
        double f = floatingOf(aNum);
        // Only finite values can be out of range: 1e300 is refused, while infinity and NaN pass on
        // to the float as they are.
        if (std::isfinite(f) && std::fabs(f) > double(std::numeric_limits<float>::max()))
            cannotConvert(numberText(aNum) + u" is out of the range of float", rDest,
                          script::FailReason::OUT_OF_RANGE);
        float fFloat = float(f);
        return Any(&fFloat, rDest);
    }
    default:
    {
        double f = floatingOf(aNum);
        return Any(&f, rDest);
    }
    }
}

// The words are tried first, in any ASCII case and with surrounding blanks. Other text must be a
// number, so "0" gives false and "2" gives true.
Any toBoolean(const Any& rFrom, const Type& rDest)
{
    if (rFrom.getValueTypeClass() == orv::TypeClass_STRING)
    {
        OUString aText = static_cast<const OUString*>(rFrom.getValue())->trim();
        if (aText.equalsIgnoreAsciiCaseAscii("true") || aText.equalsIgnoreAsciiCaseAscii("false"))
        {
            sal_Bool b = aText.equalsIgnoreAsciiCaseAscii("true");
            return Any(&b, rDest);
        }
    }
    Number aNum;
    try
    {
        aNum = numberOf(rFrom, rDest);
    }
    catch (const script::CannotConvertException& e)
    {
        // Replaces the reason given by numberOf, for a void value as well as for text that is no
        // number, and keeps its message. The exception for kinds without conversion is not caught
        // and passes through.
        cannotConvert(e.Message, rDest, script::FailReason::IS_NOT_BOOL);
    }
    // Compares without rounding, so 0.5 is true.
    sal_Bool b = floatingOf(aNum) != 0;
    return Any(&b, rDest);
}

Any toString(const Any& rFrom, const Type& rDest)
{
    OUString aText;
    switch (static_cast<typelib_TypeClass>(rFrom.getValueTypeClass()))
    {
    case typelib_TypeClass_BOOLEAN:
        aText = OUString::boolean(*static_cast<const sal_Bool*>(rFrom.getValue()));
        break;
    case typelib_TypeClass_CHAR:
        aText = OUString(*static_cast<const sal_Unicode*>(rFrom.getValue()));
        break;
    case typelib_TypeClass_ENUM:
    {
        orv::TypeDescription aTD(rFrom.getValueType());
        auto* pEnum = aTD.as<typelib_EnumTypeDescription>();
        sal_Int32 n = *static_cast<const sal_Int32*>(rFrom.getValue());
        // Names and values are parallel arrays, so the index of the matching value also finds its
        // name.
        for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
            if (pEnum->pEnumValues[i] == n)
                return Any(&pEnum->ppEnumNames[i], rDest);
        // Reached when the any holds a number that the enum's description does not list. The call
        // does not return, so the case does not run on into the default.
        cannotConvert(OUString::number(n) + u" is no value of " + rFrom.getValueTypeName(), rDest,
                      script::FailReason::IS_NOT_ENUM);
    }
    default:
        // Void and unsupported sources raise inside numberOf, so no empty text is produced for
        // them.
        aText = numberText(numberOf(rFrom, rDest));
        break;
    }
    return Any(&aText, rDest);
}

Any toEnum(const Any& rFrom, const Type& rDest)
{
    orv::TypeDescription aTD(rDest);
    auto* pEnum = aTD.as<typelib_EnumTypeDescription>();
    // A name must match exactly, including case and blanks. Text is not tried as a number, so "6"
    // is refused although the number 6 would be accepted.
    if (rFrom.getValueTypeClass() == orv::TypeClass_STRING)
    {
        const OUString& rName = *static_cast<const OUString*>(rFrom.getValue());
        for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
            if (OUString(pEnum->ppEnumNames[i]) == rName)
                return Any(&pEnum->pEnumValues[i], rDest);
        cannotConvert(u"\"" + rName + u"\" names no value of " + rDest.getTypeName(), rDest,
                      script::FailReason::IS_NOT_ENUM);
    }
    Number aNum = numberOf(rFrom, rDest);
    sal_Int64 nSigned = 0;
    sal_uInt64 nUnsigned = 0;
    // Enum values are compared as 32-bit integers, and nSigned holds the number only after a
    // successful check. Thus 6.0 matches the value 6, while 2.5 and 99 end in the exception below.
    if (integerInRange(aNum, std::numeric_limits<sal_Int32>::min(),
                       std::numeric_limits<sal_Int32>::max(), nSigned, nUnsigned))
        for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
            if (pEnum->pEnumValues[i] == nSigned)
                return Any(&pEnum->pEnumValues[i], rDest);
    cannotConvert(numberText(aNum) + u" is no value of " + rDest.getTypeName(), rDest,
                  script::FailReason::IS_NOT_ENUM);
}

Any toInterface(const Any& rFrom, const Type& rDest)
{
    if (rFrom.getValueTypeClass() == orv::TypeClass_VOID)
    {
        // An interface value is itself a pointer, so the any is built from the address of a null
        // pointer. It keeps the type rDest instead of being void.
        void* pNull = nullptr;
        return Any(&pNull, rDest);
    }
    if (rFrom.getValueTypeClass() != orv::TypeClass_INTERFACE)
        noConversion(rFrom, rDest);
    // Plain assignment has already queried the object and found nothing.
    cannotConvert(u"the object does not offer " + rDest.getTypeName(), rDest,
                  script::FailReason::NO_SUCH_INTERFACE);
}

// Declared ahead because toSequence and convert call each other, which is also how nested
// sequences are handled.
Any convert(const Any& rFrom, const Type& rDest);

// Element by element; an element that does not convert fails the whole sequence.
Any toSequence(const Any& rFrom, const Type& rDest)
{
    if (rFrom.getValueTypeClass() != orv::TypeClass_SEQUENCE)
        noConversion(rFrom, rDest);
    orv::TypeDescription aSourceTD(rFrom.getValueType());
    orv::TypeDescription aDestTD(rDest);
    Type aSourceElement(aSourceTD.as<typelib_IndirectTypeDescription>()->pType);
    Type aDestElement(aDestTD.as<typelib_IndirectTypeDescription>()->pType);
    orv::TypeDescription aSourceElementTD(aSourceElement);
    orv::TypeDescription aDestElementTD(aDestElement);
    // The any's value is a pointer to the sequence, not the sequence itself, hence the extra
    // dereference.
    auto* pSource = *static_cast<orv_Sequence* const*>(rFrom.getValue());
    orv_Sequence* pDest = nullptr;
    // Without source elements given, the new elements are default-constructed. The loop needs that
    // because it assigns over existing values, and the release after a failure needs it because it
    // destroys all elements, converted or not.
    if (!orv_sequence_construct(&pDest, aDestTD.get(), nullptr, pSource->nElements,
                                orv::detail::cppAcquire))
        throw std::bad_alloc();
    Any aResult;
    try
    {
        for (sal_Int32 i = 0; i < pSource->nElements; ++i)
        {
            // Elements lie nSize bytes apart: with 4-byte longs, element 2 starts at byte 8. The
            // index is widened before the multiplication so that a long sequence does not overflow
            // 32 bits.
            Any aElement(pSource->elements + sal_IntPtr(i) * aSourceElementTD->nSize,
                         aSourceElement);
            Any aConverted = convert(aElement, aDestElement);
            // The source type is taken from the converted value, not from aDestElement: for a
            // sequence of any, convert returns the element with its own type.
            orv_assignData(pDest->elements + sal_IntPtr(i) * aDestElementTD->nSize,
                           aDestElementTD.get(), const_cast<void*>(aConverted.getValue()),
                           orv::TypeDescription(aConverted.getValueType()).get(),
                           orv::detail::cppQueryInterface, orv::detail::cppAcquire,
                           orv::detail::cppRelease);
        }
        aResult = Any(&pDest, rDest);
    }
    catch (...)
    {
        // Gives up the half-filled sequence and passes the element's exception on unchanged.
        // Converting {1, 70000} to shorts therefore reports an out-of-range short.
        orv_type_sequence_release(pDest, rDest.getTypeLibType(), orv::detail::cppRelease);
        throw;
    }
    // Drops the reference obtained at construction; the result has its own.
    orv_type_sequence_release(pDest, rDest.getTypeLibType(), orv::detail::cppRelease);
    return aResult;
}

// Plain assignment when it succeeds (widening, interface queries, bases) and keeps the value: an
// integer outside the destination's range is left to the range check, not wrapped.
bool assignPlainly(const Any& rFrom, const Type& rDest, Any& rOut)
{
    orv::TypeDescription aDestTD(rDest);
    // Must come before the assignment, which would succeed with a wrapped value: a long of -2
    // would become the unsigned long 4294967294.
    if (!aDestTD.is() || !orv::integerFits(rFrom.getValue(), rFrom.getValueTypeRef()->eTypeClass,
                                           aDestTD->eTypeClass))
        return false;
    // malloc(0) may return null, which would look like lack of memory, so at least one byte is
    // requested.
    void* pBuffer = std::malloc(std::size_t(aDestTD->nSize > 0 ? aDestTD->nSize : 1));
    if (!pBuffer)
        throw std::bad_alloc();
    // The assignment replaces an existing value, so the buffer must hold a constructed one first.
    // It is destructed below whether or not the assignment succeeded.
    orv_constructData(pBuffer, aDestTD.get());
    bool bOk =
        orv_type_assignData(pBuffer, rDest.getTypeLibType(), const_cast<void*>(rFrom.getValue()),
                            rFrom.getValueTypeRef(), orv::detail::cppQueryInterface,
                            orv::detail::cppAcquire, orv::detail::cppRelease) != 0;
    // Must happen before the buffer is destructed. On failure rOut stays as it was.
    if (bOk)
        rOut = Any(pBuffer, rDest);
    orv_destructData(pBuffer, aDestTD.get(), orv::detail::cppRelease);
    std::free(pBuffer);
    return bOk;
}

Any convert(const Any& rFrom, const Type& rDest)
{
    auto eDest = static_cast<typelib_TypeClass>(rDest.getTypeClass());
    // An any takes every value as it is, void included, so the result has the type of the source
    // and not the type any.
    if (eDest == typelib_TypeClass_ANY)
        return rFrom;
    // Also refuses a type without a description, which the enum and sequence conversions read
    // without checking.
    if (eDest == typelib_TypeClass_VOID || !orv::TypeDescription(rDest).is())
        throw lang::IllegalArgumentException(u"no values of the type " + rDest.getTypeName(),
                                             orv::Reference<orv::XInterface>(), 1);
    Any aOut;
    // Settles whatever assignment can do, so the conversions below see only what it refused.
    // toInterface depends on this order: it takes an interface arriving there as one whose query
    // has failed.
    if (assignPlainly(rFrom, rDest, aOut))
        return aOut;
    switch (eDest)
    {
    case typelib_TypeClass_BOOLEAN:
        return toBoolean(rFrom, rDest);
    case typelib_TypeClass_STRING:
        return toString(rFrom, rDest);
    case typelib_TypeClass_ENUM:
        return toEnum(rFrom, rDest);
    case typelib_TypeClass_INTERFACE:
        return toInterface(rFrom, rDest);
    case typelib_TypeClass_SEQUENCE:
        return toSequence(rFrom, rDest);
    default:
        if (isIntegral(eDest) || eDest == typelib_TypeClass_CHAR ||
            eDest == typelib_TypeClass_FLOAT || eDest == typelib_TypeClass_DOUBLE)
            return toNumber(rFrom, rDest);
        // Destinations such as structs have no conversion of their own. A void source is reported
        // as an invalid value, any other source as a pair without conversion.
        if (rFrom.getValueTypeClass() == orv::TypeClass_VOID)
            cannotConvert(u"the value is void", rDest, script::FailReason::INVALID);
        noConversion(rFrom, rDest);
    }
}

class TypeConverter : public cppo::WeakImplHelper<script::XTypeConverter, lang::XServiceInfo>
{
public:
    // Each living converter holds one count, given back in the destructor, so that the library is
    // not taken for unused while an object still needs its code.
    TypeConverter() { g_aModuleCount.acquire(); }
    ~TypeConverter() override { g_aModuleCount.release(); }

    Any SAL_CALL convertToType(const Any& rFrom, const Type& rDestination) override
    {
        return convert(rFrom, rDestination);
    }

    Any SAL_CALL convertToSimpleType(const Any& rFrom, orv::TypeClass eDestination) override
    {
        // Relies on the order of the type classes: those above ANY, such as ENUM (15) or STRUCT,
        // do not identify a type by themselves. TYPE lies below ANY and is excluded by name. VOID
        // passes here and is refused by convert.
        if (eDestination > orv::TypeClass_ANY || eDestination == orv::TypeClass_TYPE)
            throw lang::IllegalArgumentException(u"not a simple type class",
                                                 orv::Reference<orv::XInterface>(), 1);
        return convert(rFrom, Type(*typelib_static_type_getByTypeClass(
                                  static_cast<typelib_TypeClass>(eDestination))));
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    // Static, like serviceNames, because the entry table needs both functions without an object.
    static OUString implementationName() { return u"com.tav.quor.comp.office.TypeConverter"; }
    static orv::Sequence<OUString> serviceNames()
    {
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.script.Converter")};
    }
};

orv::Reference<orv::XInterface> createConverter(const orv::Reference<orv::XComponentContext>&)
{
    // The class inherits from several interfaces, so the cast picks one unambiguous base for the
    // conversion to XInterface.
    return static_cast<cppo::OWeakObject*>(new TypeConverter);
}

// The entry of null pointers marks the end of the table, which is passed on without a length; new
// entries go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createConverter, TypeConverter::implementationName, TypeConverter::serviceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

// Must receive the same count that the entry and the constructor use, or living converters would
// not be seen when unloading is decided.
OFFICE_UNLOADABLE_COMPONENT_LIBRARY(g_aEntries, g_aModuleCount)
