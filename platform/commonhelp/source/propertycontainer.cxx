// The property container: properties registered with their members, values converted by the core's
// widening rules, integers by their values.
#include <comphelper/propertycontainer.hxx>

#include <limits>
#include <memory>

#include <orv/data.h>
#include <orv/integerrange.hxx>
#include <typelib/typedescription.h>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace comphelper
{

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;
namespace lang = ::com::tav::quor::lang;

namespace
{

/** rValue converted to rType by the core's assignment rules; false when it does not fit. */
bool convertTo(const orv::Any& rValue, const orv::Type& rType, orv::Any& rOut)
{
    // An equal type needs no conversion, and the value is taken over as it is. On a false return
    // rOut keeps what it held.
    if (rValue.getValueType() == rType)
    {
        rOut = rValue;
        return true;
    }
    typelib_TypeDescription* pTD = nullptr;
    typelib_typedescriptionreference_getDescription(&pTD, rType.getTypeLibType());
    if (!pTD)
        return false;
    // Raw memory for one value of the target type, in units of max_align_t so that its alignment
    // suits the type. The size is rounded up and one unit is added: with 16-byte units, a type of
    // 20 bytes gets (20 + 15) / 16 + 1 = 3 units, and the array is never empty.
    std::unique_ptr<std::max_align_t[]> pBuffer(
        new std::max_align_t[(pTD->nSize + sizeof(std::max_align_t) - 1) /
                                 sizeof(std::max_align_t) +
                             1]);
    // The assignment replaces an existing value, so the buffer must hold a constructed one first.
    orv_constructData(pBuffer.get(), pTD);
    bool bOk = orv_type_assignData(pBuffer.get(), rType.getTypeLibType(),
                                   const_cast<void*>(rValue.getValue()), rValue.getValueTypeRef(),
                                   orv::detail::cppQueryInterface, orv::detail::cppAcquire,
                                   orv::detail::cppRelease) != 0;
    typelib_typedescription_release(pTD);
    // rOut must take the value before the buffer is destructed below, since the buffer's contents
    // end there. The destruct step runs whether or not the assignment worked, because the buffer
    // was constructed in both cases.
    if (bOk)
        rOut.setValue(pBuffer.get(), rType);
    orv_type_destructData(pBuffer.get(), rType.getTypeLibType(), orv::detail::cppRelease);
    return bOk;
}

/** An integer's value; an unsigned hyper's above the signed range in rLarge (then true). */
bool integerValue(const orv::Any& rValue, sal_Int64& rValue64, sal_uInt64& rLarge)
{
    // The value is read through a pointer of exactly the type its class names. rLarge counts only
    // when the function returns true, rValue64 only when it returns false.
    const void* p = rValue.getValue();
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
        rValue64 = *static_cast<const sal_Int8*>(p);
        return false;
    case orv::TypeClass_SHORT:
        rValue64 = *static_cast<const sal_Int16*>(p);
        return false;
    case orv::TypeClass_UNSIGNED_SHORT:
        rValue64 = *static_cast<const sal_uInt16*>(p);
        return false;
    case orv::TypeClass_LONG:
        rValue64 = *static_cast<const sal_Int32*>(p);
        return false;
    case orv::TypeClass_UNSIGNED_LONG:
        rValue64 = *static_cast<const sal_uInt32*>(p);
        return false;
    case orv::TypeClass_HYPER:
        rValue64 = *static_cast<const sal_Int64*>(p);
        return false;
    // Whatever is not listed above is read as an unsigned hyper, so callers must pass integers
    // only; convertFastPropertyValue checks this with isIntegerClass.
    default:
        rLarge = *static_cast<const sal_uInt64*>(p);
        if (rLarge > sal_uInt64(std::numeric_limits<sal_Int64>::max()))
            return true;
        rValue64 = sal_Int64(rLarge);
        return false;
    }
}

rtl::OUString integerText(const orv::Any& rValue)
{
    sal_Int64 n = 0;
    sal_uInt64 nLarge = 0;
    // Prints the number itself whatever its signedness, so an unsigned hyper above the signed
    // maximum does not show up as negative.
    return integerValue(rValue, n, nLarge) ? rtl::OUString::number(nLarge)
                                           : rtl::OUString::number(n);
}

/** An integer in the range of the integer class eTo, as a value of that type: by its value,
    where the core's widening would copy the bits of a signed value into an unsigned one. */
orv::Any integerAs(const orv::Any& rValue, orv::TypeClass eTo)
{
    sal_Int64 n = 0;
    sal_uInt64 nLarge = 0;
    if (integerValue(rValue, n, nLarge))
        return orv::Any(nLarge); // only an unsigned hyper holds it
    // The casts below do not check the range: -1 cast to an unsigned short would become 65535. The
    // caller must have let integerFits confirm the value first.
    switch (eTo)
    {
    case orv::TypeClass_BYTE:
        return orv::Any(sal_Int8(n));
    case orv::TypeClass_SHORT:
        return orv::Any(sal_Int16(n));
    case orv::TypeClass_UNSIGNED_SHORT:
        return orv::Any(sal_uInt16(n));
    case orv::TypeClass_LONG:
        return orv::Any(sal_Int32(n));
    case orv::TypeClass_UNSIGNED_LONG:
        return orv::Any(sal_uInt32(n));
    case orv::TypeClass_HYPER:
        return orv::Any(n);
    default:
        return orv::Any(sal_uInt64(n));
    }
}

} // namespace

OPropertyContainer::OPropertyContainer(::cppo::OBroadcastHelper& rBHelper)
    : OPropertySetHelper(rBHelper)
{
}

OPropertyContainer::~OPropertyContainer() = default;

void OPropertyContainer::add(Entry aEntry)
{
    // Handle and name must both be unique, because entryOf finds a property by its handle and
    // isRegisteredProperty also looks by name. The check comes before the entry is stored, so a
    // refused registration leaves the table as it was.
    for (const Entry& r : m_aEntries)
        if (r.aProperty.Handle == aEntry.aProperty.Handle ||
            r.aProperty.Name == aEntry.aProperty.Name)
            throw lang::IllegalArgumentException(rtl::OUString(u"property registered twice: ") +
                                                     aEntry.aProperty.Name,
                                                 orv::Reference<orv::XInterface>(), 0);
    m_aEntries.push_back(std::move(aEntry));
}

// The container keeps the bare pointer and does not own the member. The member must be of
// rMemberType and live as long as the property is used, since reading and writing go through the
// pointer with that type.
void OPropertyContainer::registerProperty(const rtl::OUString& rName, sal_Int32 nHandle,
                                          sal_Int32 nAttributes, void* pMember,
                                          const orv::Type& rMemberType)
{
    add(Entry{beans::Property(rName, nHandle, rMemberType, static_cast<sal_Int16>(nAttributes)),
              Storage::Member, pMember, 0});
}

void OPropertyContainer::registerMayBeVoidProperty(const rtl::OUString& rName, sal_Int32 nHandle,
                                                   sal_Int32 nAttributes, orv::Any* pMember,
                                                   const orv::Type& rExpectedType)
{
    // MAYBEVOID is added whatever the caller passed, because an Any member can be void. The
    // declared type is the one a value must have when there is one.
    add(Entry{
        beans::Property(rName, nHandle, rExpectedType,
                        static_cast<sal_Int16>(nAttributes | beans::PropertyAttribute::MAYBEVOID)),
        Storage::MayBeVoidMember, pMember, 0});
}

void OPropertyContainer::registerPropertyNoMember(const rtl::OUString& rName, sal_Int32 nHandle,
                                                  sal_Int32 nAttributes, const orv::Type& rType,
                                                  const orv::Any& rInitialValue)
{
    orv::Any aInitial;
    // A void initial value skips the conversion and is stored as void; any other is brought to the
    // declared type before it is kept. The 4 in the exception is the zero-based position of
    // rInitialValue.
    if (rInitialValue.hasValue() && !convertTo(rInitialValue, rType, aInitial))
        throw lang::IllegalArgumentException(
            rtl::OUString(u"initial value of wrong type for property ") + rName,
            orv::Reference<orv::XInterface>(), 4);
    // The entry remembers the index its holder is about to get: with two holders present it stores
    // 2, and the push below fills slot 2. Registering comes first because add throws on a
    // duplicate, which would otherwise leave a holder without a property and no harm to the
    // indexes only by luck.
    add(Entry{beans::Property(rName, nHandle, rType, static_cast<sal_Int16>(nAttributes)),
              Storage::Holder, nullptr, m_aHolders.size()});
    m_aHolders.push_back(aInitial);
}

bool OPropertyContainer::isRegisteredProperty(sal_Int32 nHandle) const
{
    for (const Entry& r : m_aEntries)
        if (r.aProperty.Handle == nHandle)
            return true;
    return false;
}

bool OPropertyContainer::isRegisteredProperty(const rtl::OUString& rName) const
{
    for (const Entry& r : m_aEntries)
        if (r.aProperty.Name == rName)
            return true;
    return false;
}

void OPropertyContainer::describeProperties(orv::Sequence<beans::Property>& rProps) const
{
    // Whatever the sequence held is replaced: it is resized to the number of entries and each slot
    // is overwritten, in registration order.
    rProps.realloc(static_cast<sal_Int32>(m_aEntries.size()));
    beans::Property* p = rProps.getArray();
    for (const Entry& r : m_aEntries)
        *p++ = r.aProperty;
}

// Finds the entry by a linear search and throws for an unknown handle, so callers can use the
// result without a check. The reference points into the table and should not be kept across a
// registration.
const OPropertyContainer::Entry& OPropertyContainer::entryOf(sal_Int32 nHandle) const
{
    for (const Entry& r : m_aEntries)
        if (r.aProperty.Handle == nHandle)
            return r;
    throw beans::UnknownPropertyException(rtl::OUString(u"unknown property handle ") +
                                              rtl::OUString::number(nHandle),
                                          orv::Reference<orv::XInterface>());
}

// Prepares a new value without storing it: rOldValue gets the present value, rConvertedValue the
// new one in the property's type. The result tells whether the two differ, so setting a value
// again returns false. A value that cannot be converted throws and the stored property stays as it
// is.
bool OPropertyContainer::convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                                  sal_Int32 nHandle, const orv::Any& rValue)
{
    const Entry& rEntry = entryOf(nHandle);
    getFastPropertyValue(rOldValue, nHandle);
    const bool bMayBeVoid =
        (rEntry.aProperty.Attributes & beans::PropertyAttribute::MAYBEVOID) != 0;
    const auto eFrom = typelib_TypeClass(rValue.getValueTypeClass());
    const auto eTo = typelib_TypeClass(rEntry.aProperty.Type.getTypeClass());
    // Void is taken as it is only where the storage is an Any; a typed member has no way to hold
    // it.
    if (!rValue.hasValue() && (rEntry.eStorage != Storage::Member) && bMayBeVoid)
        rConvertedValue.clear();
    else if (orv::isIntegerClass(eFrom) && orv::isIntegerClass(eTo))
    {
        // An integer goes by its value, checked against the property type's range: the core's
        // widening would give another number (a negative one taken as a large unsigned one, and
        // the other way round), and a caller's number comes in the narrowest type that holds it.
        if (!orv::integerFits(rValue.getValue(), eFrom, eTo))
            throw lang::IllegalArgumentException(
                integerText(rValue) + rtl::OUString(u" is out of the range of ") +
                    rEntry.aProperty.Type.getTypeName() + rtl::OUString(u" (property ") +
                    rEntry.aProperty.Name + rtl::OUString(u")"),
                getEventSource(), 1);
        // A long 5 for a short property becomes a short 5. A short -1 for an unsigned property has
        // already been refused above, with a text beginning "-1 is out of the range of".
        rConvertedValue = integerAs(rValue, rEntry.aProperty.Type.getTypeClass());
    }
    else if (!convertTo(rValue, rEntry.aProperty.Type, rConvertedValue))
        throw lang::IllegalArgumentException(
            rtl::OUString(u"value of type ") + rValue.getValueTypeName() +
                rtl::OUString(u" does not fit property ") + rEntry.aProperty.Name +
                rtl::OUString(u" of type ") + rEntry.aProperty.Type.getTypeName(),
            getEventSource(), 1);
    return rConvertedValue != rOldValue;
}

// Stores into whichever place the property was registered with. An Any member and a holder take
// the value unchecked, so it should have come through convertFastPropertyValue first; a typed
// member is assigned by the core, which can still refuse it.
void OPropertyContainer::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    const Entry& rEntry = entryOf(nHandle);
    switch (rEntry.eStorage)
    {
    case Storage::Member:
        if (!orv_type_assignData(rEntry.pMember, rEntry.aProperty.Type.getTypeLibType(),
                                 const_cast<void*>(rValue.getValue()), rValue.getValueTypeRef(),
                                 orv::detail::cppQueryInterface, orv::detail::cppAcquire,
                                 orv::detail::cppRelease))
            throw lang::IllegalArgumentException(rtl::OUString(u"value does not fit property ") +
                                                     rEntry.aProperty.Name,
                                                 getEventSource(), 1);
        break;
    case Storage::MayBeVoidMember:
        *static_cast<orv::Any*>(rEntry.pMember) = rValue;
        break;
    case Storage::Holder:
        // The index was fixed at registration, so holders must not be removed or reordered.
        m_aHolders[rEntry.nHolder] = rValue;
        break;
    }
}

void OPropertyContainer::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    const Entry& rEntry = entryOf(nHandle);
    switch (rEntry.eStorage)
    {
    case Storage::Member:
        // The member has no type information of its own; the registered type tells the Any how to
        // read the memory.
        rValue.setValue(rEntry.pMember, rEntry.aProperty.Type);
        break;
    case Storage::MayBeVoidMember:
        rValue = *static_cast<const orv::Any*>(rEntry.pMember);
        break;
    case Storage::Holder:
        rValue = m_aHolders[rEntry.nHolder];
        break;
    }
}

} // namespace comphelper
