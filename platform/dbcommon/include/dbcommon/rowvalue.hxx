// One typed value of a row, and the shared rows the drivers build from them.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <atomic>
#include <utility>
#include <variant>
#include <vector>

namespace com::tav::quor::qdbc
{
class XRow;
}

namespace connectivity
{

/** A value with a qdbc `DataType` code and the flags null, bound and modified.

    The storage kind (what is held: integer, floating point, text, date ...) is separate from
    the type code: a DATE may be held as a day number (a double), DECIMAL and NUMERIC are held as
    text. A value built from a native value takes that value's type; setTypeKind changes the
    code and converts what is held. Null reads as 0, false, empty text or the zero date. */
class ORowSetValue
{
public:
    using Storage = std::variant<std::monostate, bool, sal_Int8, sal_Int16, sal_Int32, sal_Int64,
                                 float, double, rtl::OUString, util::Date, util::Time,
                                 util::DateTime, orv::Sequence<sal_Int8>>;

    ORowSetValue();
    ORowSetValue(const rtl::OUString& v);
    ORowSetValue(rtl::OUString&& v);
    ORowSetValue(const char16_t* v) : ORowSetValue(rtl::OUString(v)) {}
    ORowSetValue(double v);
    ORowSetValue(float v);
    ORowSetValue(sal_Int8 v);
    ORowSetValue(sal_Int16 v);
    ORowSetValue(sal_Int32 v);
    ORowSetValue(sal_Int64 v);
    ORowSetValue(bool v);
    ORowSetValue(const util::Date& v);
    ORowSetValue(const util::Time& v);
    ORowSetValue(const util::DateTime& v);
    ORowSetValue(const orv::Sequence<sal_Int8>& v);

    /** Copies value, type and every flag. Assigning a native value (through the constructors
        above) replaces value and type and keeps the bound and modified flags of the target. */
    ORowSetValue& operator=(const ORowSetValue& v) = default;
    ORowSetValue(const ORowSetValue& v) = default;
    // Moving leaves the source's value unspecified: only assigning to it or destroying it.
    ORowSetValue& operator=(ORowSetValue&& v) = default;
    ORowSetValue(ORowSetValue&& v) = default;
    ORowSetValue& operator=(const rtl::OUString& v);
    ORowSetValue& operator=(rtl::OUString&& v);
    ORowSetValue& operator=(const char16_t* v) { return operator=(rtl::OUString(v)); }
    ORowSetValue& operator=(double v);
    ORowSetValue& operator=(float v);
    ORowSetValue& operator=(sal_Int8 v);
    ORowSetValue& operator=(sal_Int16 v);
    ORowSetValue& operator=(sal_Int32 v);
    ORowSetValue& operator=(sal_Int64 v);
    ORowSetValue& operator=(bool v);
    ORowSetValue& operator=(const util::Date& v);
    ORowSetValue& operator=(const util::Time& v);
    ORowSetValue& operator=(const util::DateTime& v);
    ORowSetValue& operator=(const orv::Sequence<sal_Int8>& v);

    /** Equal when both are null, or both are not and the values are the same: numbers by
        numeric value, texts exactly, other kinds after conversion to the left value's kind. */
    bool operator==(const ORowSetValue& v) const;
    bool operator!=(const ORowSetValue& v) const { return !operator==(v); }

    bool isNull() const { return m_bNull; }
    void setNull();
    bool isBound() const { return m_bBound; }
    void setBound(bool b) { m_bBound = b; }
    bool isModified() const { return m_bModified; }
    void setModified(bool b = true) { m_bModified = b; }
    bool isSigned() const { return m_bSigned; }
    void setSigned(bool b) { m_bSigned = b; }

    sal_Int32 getTypeKind() const { return m_nTypeKind; }
    /** Changes the type code; a held value is converted to the storage of the new type. */
    void setTypeKind(sal_Int32 nType);

    /** Whether the value is held as a floating-point number (a DATE may be a day number). */
    bool isStorageFloating() const;
    const Storage& storage() const { return m_aValue; }

    rtl::OUString getString() const;
    bool getBool() const;
    sal_Int8 getInt8() const;
    sal_Int16 getInt16() const;
    sal_Int32 getInt32() const;
    sal_Int64 getLong() const;
    float getFloat() const;
    double getDouble() const;
    util::Date getDate() const;
    util::Time getTime() const;
    util::DateTime getDateTime() const;
    orv::Sequence<sal_Int8> getSequence() const;

    /** The value as an any (void when null), of the storage's own type. */
    orv::Any makeAny() const;
    /** Takes the value of an any: void is null; other types take their own kind.
        Returns false (and leaves the value null) for a type no column can hold. */
    bool fill(const orv::Any& rValue);
    /** Reads column nPos of a result row as type nType; wasNull makes it null. */
    void fill(sal_Int32 nPos, sal_Int32 nType, const orv::Reference<qdbc::XRow>& xRow);
    /** Reads a value a driver holds for a column of type nType as that driver's getter of the
        type and its wasNull give it (what the fill above reads from that driver's row). */
    void fill(sal_Int32 nType, const ORowSetValue& rHeld);

private:
    template <class T> void assign(T&& v, sal_Int32 nType);
    template <class Source> void fillFrom(sal_Int32 nType, const Source& rSource);

    Storage m_aValue;
    sal_Int32 m_nTypeKind;
    bool m_bNull = true;
    bool m_bBound = true;
    bool m_bModified = false;
    bool m_bSigned = true;
};

/** The cursor of a driver in this process that gives its current row's values in one call,
    found by a cast of its result set; a row set reads whole rows so, without a call per value. */
class ICurrentRowReader
{
public:
    /** rRow[i], for each column i from 1 to rTypes.size() - 1, filled as ORowSetValue::fill
        reads column i as type rTypes[i] from the cursor's row; rRow holds rTypes.size() values.
        Raises what the cursor's getters raise. */
    virtual void readCurrentRow(const std::vector<sal_Int32>& rTypes,
                                std::vector<ORowSetValue>& rRow) = 0;

protected:
    virtual ~ICurrentRowReader();
};

/** A counted holder of one value, shared between rows. */
class ORowSetValueDecorator
{
public:
    ORowSetValueDecorator() = default;
    explicit ORowSetValueDecorator(const ORowSetValue& v) : m_aValue(v) {}

    void acquire() noexcept { ++m_nRef; }
    void release() noexcept
    {
        if (--m_nRef == 0)
            delete this;
    }

    const ORowSetValue& getValue() const { return m_aValue; }
    ORowSetValue& get() { return m_aValue; }
    void setValue(const ORowSetValue& v) { m_aValue = v; }
    void setValue(ORowSetValue&& v) { m_aValue = std::move(v); }
    void setBound(bool b) { m_aValue.setBound(b); }
    bool isBound() const { return m_aValue.isBound(); }
    void setNull() { m_aValue.setNull(); }
    bool isNull() const { return m_aValue.isNull(); }
    sal_Int32 getTypeKind() const { return m_aValue.getTypeKind(); }
    void setTypeKind(sal_Int32 n) { m_aValue.setTypeKind(n); }

private:
    ~ORowSetValueDecorator() = default;
    std::atomic<sal_Int32> m_nRef{0};
    ORowSetValue m_aValue;
};

using ORowSetValueDecoratorRef = rtl::Reference<ORowSetValueDecorator>;

/** A counted vector, shared between the objects that fill and read it. */
template <class T> class ORefVector
{
public:
    using Vector = std::vector<T>;

    ORefVector() = default;
    explicit ORefVector(std::size_t n) : m_aVector(n) {}

    void acquire() noexcept { ++m_nRef; }
    void release() noexcept
    {
        if (--m_nRef == 0)
            delete this;
    }

    Vector& get() { return m_aVector; }
    const Vector& get() const { return m_aVector; }

protected:
    virtual ~ORefVector() = default;

private:
    std::atomic<sal_Int32> m_nRef{0};
    Vector m_aVector;
};

/** A counted row with a deleted mark. */
template <class T> class ODeleteVector : public ORefVector<T>
{
public:
    ODeleteVector() = default;
    explicit ODeleteVector(std::size_t n) : ORefVector<T>(n) {}
    bool isDeleted() const { return m_bDeleted; }
    void setDeleted(bool b) { m_bDeleted = b; }

private:
    bool m_bDeleted = false;
};

/** A row of shared value holders; slot 0 holds the bookmark. */
class OValueRefVector : public ODeleteVector<ORowSetValueDecoratorRef>
{
public:
    OValueRefVector() = default;
    explicit OValueRefVector(std::size_t n) : ODeleteVector<ORowSetValueDecoratorRef>(n)
    {
        for (auto& r : get())
            r = new ORowSetValueDecorator;
    }
};
using OValueRefRow = rtl::Reference<OValueRefVector>;

/** Sets or clears the bound flag of every value of a row. */
struct TSetRefBound
{
    bool m_bBound;
    explicit TSetRefBound(bool b) : m_bBound(b) {}
    void operator()(ORowSetValueDecoratorRef& r) const
    {
        if (r.is())
            r->setBound(m_bBound);
    }
};

} // namespace connectivity
