// The typed getters of XRow for a result set that keeps its current row as ORowSetValue
// slots: the class supplies `const ORowSetValue& getValue(sal_Int32 columnIndex)` (which also
// records wasNull and checks the index) and a mutex member `m_aMutex`.

#pragma once

#include <dbcommon/rowvalue.hxx>

#include <osl/mutex.hxx>

// Generates the out-of-line XRow getters of a result set class, each of which locks the class's
// mutex, fetches the slot through getValue and converts it. The guard outlives the conversion
// because getValue returns a reference: the result is built before the mutex is released, so a
// cursor move under the same mutex cannot change the slot midway.
#define DBCOMMON_ROW_GETTER(Class, Type, Name, Reading)                                            \
    Type Class::Name(sal_Int32 columnIndex)                                                        \
    {                                                                                              \
        ::osl::MutexGuard aGuard(m_aMutex);                                                        \
        return getValue(columnIndex).Reading();                                                    \
    }

// Expand once per class, in a source file: the definitions are not inline, and the class must
// declare every getter itself. Reading differs from Name where ORowSetValue names a conversion
// differently, so getShort(3) returns getValue(3).getInt16(). A null slot gives 0, false or empty
// text, which only wasNull tells from a real value.
#define DBCOMMON_IMPLEMENT_ROW_GETTERS(Class)                                                      \
    DBCOMMON_ROW_GETTER(Class, ::rtl::OUString, getString, getString)                              \
    DBCOMMON_ROW_GETTER(Class, bool, getBoolean, getBool)                                          \
    DBCOMMON_ROW_GETTER(Class, sal_Int8, getByte, getInt8)                                         \
    DBCOMMON_ROW_GETTER(Class, sal_Int16, getShort, getInt16)                                      \
    DBCOMMON_ROW_GETTER(Class, sal_Int32, getInt, getInt32)                                        \
    DBCOMMON_ROW_GETTER(Class, sal_Int64, getLong, getLong)                                        \
    DBCOMMON_ROW_GETTER(Class, float, getFloat, getFloat)                                          \
    DBCOMMON_ROW_GETTER(Class, double, getDouble, getDouble)                                       \
    DBCOMMON_ROW_GETTER(Class, ::com::tav::quor::orv::Sequence<sal_Int8>, getBytes, getSequence)   \
    DBCOMMON_ROW_GETTER(Class, ::com::tav::quor::util::Date, getDate, getDate)                     \
    DBCOMMON_ROW_GETTER(Class, ::com::tav::quor::util::Time, getTime, getTime)                     \
    DBCOMMON_ROW_GETTER(Class, ::com::tav::quor::util::DateTime, getTimestamp, getDateTime)
