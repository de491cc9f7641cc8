// Small helpers shared by the driver's classes.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>

namespace connectivity::adabas
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;

/** The value when it is an integer of up to 32 bits (byte, short, unsigned short, long,
    unsigned long); false for every other value. */
bool integerOf32Bits(const orv::Any& rValue, sal_Int32& rResult);

/** A property of a descriptor by its number in the shared property map. */
rtl::OUString getStringProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId);
sal_Int32 getIntProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId);
bool getBoolProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId);
rtl::OUString propertyName(sal_Int32 nId);

/** Disposes the object when it is a component. */
void disposeComponent(const orv::Reference<orv::XInterface>& xObject);

/** The SQL exception with empty message, state and code that refuses a malformed request. */
[[noreturn]] void throwEmptySQLException();

} // namespace connectivity::adabas
