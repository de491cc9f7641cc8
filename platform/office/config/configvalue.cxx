// Converts between the configuration store's values and component values.
#include "configvalue.hxx"

#include <orv/Sequence.hxx>

#include <algorithm>
#include <limits>

namespace office::config
{

namespace orv = com::tav::quor::orv;

namespace
{

// Values cross here between the store's Value variant and the component world's any. Going out,
// toAny visits the variant and builds the matching any, with strings turned from UTF-8 into
// OUString and vectors into sequences. Coming back, fromAny looks at the any's own type before it
// extracts anything, sends integers through a signed 64-bit step with a range check, and takes a
// list only when its sequence type matches exactly. An any that does not fit gives nullopt, which
// stays distinct from the null value that an empty any gives. No state is kept between calls.
template <typename T> orv::Sequence<T> toSequence(const std::vector<T>& v)
{
    orv::Sequence<T> s(static_cast<sal_Int32>(v.size()));
    T* out = s.getArray();
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = v[i];
    return s;
}

// Overload resolution prefers this non-template over the template above for a vector of strings,
// so each item is converted from UTF-8 instead of assigned as it is.
orv::Sequence<rtl::OUString> toSequence(const std::vector<std::string>& v)
{
    orv::Sequence<rtl::OUString> s(static_cast<sal_Int32>(v.size()));
    rtl::OUString* out = s.getArray();
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = toOUString(v[i]);
    return s;
}

// A vector<bool> packs its elements as bits and has no bool array to copy from, so every element
// is read by index.
orv::Sequence<bool> toBoolSequence(const std::vector<bool>& v)
{
    orv::Sequence<bool> s(static_cast<sal_Int32>(v.size()));
    bool* out = s.getArray();
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = v[i];
    return s;
}

// Booleans, characters and enums fall to the default, so an any holding true is never read as the
// number 1.
bool isIntegral(orv::TypeClass tc)
{
    switch (static_cast<typelib_TypeClass>(tc))
    {
    case typelib_TypeClass_BYTE:
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
        return true;
    default:
        return false;
    }
}

// Any integer the any holds, if it fits in 64 signed bits.
std::optional<sal_Int64> integerOf(const orv::Any& any)
{
    if (!isIntegral(any.getValueTypeClass()))
        return std::nullopt;
    // Unsigned 64-bit values are read in their own type first because the upper half of their
    // range has no signed counterpart: 2^63 is one more than the largest sal_Int64 and gives
    // nullopt.
    if (static_cast<typelib_TypeClass>(any.getValueTypeClass()) == typelib_TypeClass_UNSIGNED_HYPER)
    {
        sal_uInt64 u = 0;
        if (!(any >>= u) || u > static_cast<sal_uInt64>(std::numeric_limits<sal_Int64>::max()))
            return std::nullopt;
        return static_cast<sal_Int64>(u);
    }
    sal_Int64 v = 0;
    if (!(any >>= v))
        return std::nullopt;
    return v;
}

// The range check comes before the cast, which would otherwise change the number silently. With T
// as a 16-bit integer, 40000 exceeds 32767 and gives nullopt, while a 32-bit 12 becomes the short
// 12.
template <typename T> std::optional<Value> integerValue(const orv::Any& any)
{
    auto v = integerOf(any);
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
        return std::nullopt;
    return Value(static_cast<T>(*v));
}

// Elements are not widened as single integers are: a sequence of shorts is refused for an int list
// even if every number would fit.
template <typename T> std::optional<Value> listValue(const orv::Any& any)
{
    if (any.getValueType() != orv::TypeOf<orv::Sequence<T>>::get())
        return std::nullopt;
    orv::Sequence<T> s;
    if (!(any >>= s))
        return std::nullopt;
    return Value(std::vector<T>(s.begin(), s.end()));
}

} // namespace

bool hasUnstorableText(const Value& value)
{
    auto bad = [](const std::string& s)
    {
        return std::any_of(s.begin(), s.end(),
                           [](char c)
                           {
                               // Where char is signed, the bytes of a non-ASCII UTF-8 character
                               // are negative and would count as below 0x20. The cast turns such a
                               // byte, say 0xC3, back into 195, so it passes.
                               auto u = static_cast<unsigned char>(c);
                               return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
                           });
    };
    if (const auto* s = std::get_if<std::string>(&value))
        return bad(*s);
    // One bad item condemns the whole list; an empty list has none and passes.
    if (const auto* l = std::get_if<std::vector<std::string>>(&value))
        return std::any_of(l->begin(), l->end(), bad);
    return false;
}

orv::Type typeOf(ValueType type)
{
    switch (type)
    {
    case ValueType::Boolean:
        return orv::TypeOf<bool>::get();
    case ValueType::Short:
        return orv::TypeOf<sal_Int16>::get();
    case ValueType::Int:
        return orv::TypeOf<sal_Int32>::get();
    case ValueType::Long:
        return orv::TypeOf<sal_Int64>::get();
    case ValueType::Double:
        return orv::TypeOf<double>::get();
    case ValueType::String:
        return orv::TypeOf<rtl::OUString>::get();
    case ValueType::BooleanList:
        return orv::TypeOf<orv::Sequence<bool>>::get();
    case ValueType::ShortList:
        return orv::TypeOf<orv::Sequence<sal_Int16>>::get();
    case ValueType::IntList:
        return orv::TypeOf<orv::Sequence<sal_Int32>>::get();
    case ValueType::LongList:
        return orv::TypeOf<orv::Sequence<sal_Int64>>::get();
    case ValueType::DoubleList:
        return orv::TypeOf<orv::Sequence<double>>::get();
    case ValueType::StringList:
        return orv::TypeOf<orv::Sequence<rtl::OUString>>::get();
    }
    // Reached only by a value that is none of the enumerators above; a new ValueType needs its own
    // case or it ends up here.
    return orv::TypeOf<orv::Any>::get();
}

orv::Any toAny(const Value& value)
{
    return std::visit(
        [](const auto& v) -> orv::Any
        {
            using T = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time, so each alternative compiles only its own
            // conversion. A new alternative that is neither arithmetic nor a vector needs a branch
            // before the last one.
            if constexpr (std::is_same_v<T, std::monostate>)
                return orv::Any();
            else if constexpr (std::is_same_v<T, bool>)
                return orv::Any(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return orv::Any(toOUString(v));
            else if constexpr (std::is_same_v<T, std::vector<bool>>)
                return orv::Any(toBoolSequence(v));
            else if constexpr (std::is_arithmetic_v<T>)
                return orv::Any(v);
            else
                return orv::Any(toSequence(v));
        },
        value);
}

std::optional<Value> fromAny(const orv::Any& any, ValueType type)
{
    // Tested before the type, so null comes back the same way for every declared type.
    if (!any.hasValue())
        return Value();
    switch (type)
    {
    case ValueType::Boolean:
    {
        // The type class decides before extraction, so an integer 1 is refused rather than taken
        // as true.
        if (static_cast<typelib_TypeClass>(any.getValueTypeClass()) != typelib_TypeClass_BOOLEAN)
            return std::nullopt;
        bool b = false;
        any >>= b;
        return Value(b);
    }
    case ValueType::Short:
        return integerValue<std::int16_t>(any);
    case ValueType::Int:
        return integerValue<std::int32_t>(any);
    case ValueType::Long:
        return integerValue<std::int64_t>(any);
    case ValueType::Double:
    {
        auto tc = static_cast<typelib_TypeClass>(any.getValueTypeClass());
        if (tc == typelib_TypeClass_FLOAT || tc == typelib_TypeClass_DOUBLE)
        {
            double d = 0;
            any >>= d;
            return Value(d);
        }
        // Integers are welcome for a double property, so 2 becomes 2.0; a boolean is not integral
        // and ends in nullopt.
        if (auto i = integerOf(any))
            return Value(static_cast<double>(*i));
        return std::nullopt;
    }
    case ValueType::String:
    {
        rtl::OUString s;
        if (static_cast<typelib_TypeClass>(any.getValueTypeClass()) != typelib_TypeClass_STRING ||
            !(any >>= s))
            return std::nullopt;
        return Value(toUtf8(s));
    }
    case ValueType::BooleanList:
    {
        if (any.getValueType() != orv::TypeOf<orv::Sequence<bool>>::get())
            return std::nullopt;
        orv::Sequence<bool> s;
        any >>= s;
        std::vector<bool> v(s.begin(), s.end());
        return Value(std::move(v));
    }
    case ValueType::ShortList:
        return listValue<std::int16_t>(any);
    case ValueType::IntList:
        return listValue<std::int32_t>(any);
    case ValueType::LongList:
        return listValue<std::int64_t>(any);
    case ValueType::DoubleList:
        return listValue<double>(any);
    case ValueType::StringList:
    {
        // The exact type check lets the extraction below go without a test of its result.
        if (any.getValueType() != orv::TypeOf<orv::Sequence<rtl::OUString>>::get())
            return std::nullopt;
        orv::Sequence<rtl::OUString> s;
        any >>= s;
        std::vector<std::string> v;
        for (const rtl::OUString& item : s)
            v.push_back(toUtf8(item));
        return Value(std::move(v));
    }
    }
    return std::nullopt;
}

} // namespace office::config
