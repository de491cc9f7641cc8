// One row of the table design and its clipboard form.
#include <misc/tablerow.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
using rtl::OUString;

namespace
{
// How the control default travels.
enum DefaultKind : sal_Int32
{
    // Holds a table design row: a position, a read-only flag and a column description, which is
    // absent while the row has no type. A row starts empty, as a copy at another position or from
    // a column's values, and SetFieldType creates or drops the description. Write and Read carry a
    // row through a stream whose fields are not labelled, so both must keep the same order and
    // types. The read-only flag, the default value, the auto-increment statement, the grid
    // settings and the type information do not travel.
    DEFAULT_NUMBER = 1,
    DEFAULT_TEXT = 2
};

// The number a numeric control default holds; false for a value of another kind.
bool numberOf(const orv::Any& rValue, double& rNumber)
{
    // The class is tested first so that a text, a flag or a void value returns false with rNumber
    // untouched.
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_UNSIGNED_SHORT:
    case orv::TypeClass_LONG:
    case orv::TypeClass_UNSIGNED_LONG:
    case orv::TypeClass_FLOAT:
    case orv::TypeClass_DOUBLE:
        return rValue >>= rNumber;
    default:
        return false;
    }
}

OUString textOf(const orv::Any& rValue)
{
    OUString aText;
    // A value that is no text, void included, gives an empty string.
    rValue >>= aText;
    return aText;
}

sal_Int32 readInt(QvStream& rStream)
{
    sal_Int32 n = 0;
    rStream >> n;
    return n;
}
} // namespace

OTableRow::OTableRow() = default;

// The description is copied, not shared, so the two rows can be edited apart.
OTableRow::OTableRow(const OTableRow& rRow, sal_Int32 nPosition)
    : m_pDescription(rRow.m_pDescription
                         ? std::make_unique<TableFieldDescription>(*rRow.m_pDescription)
                         : nullptr),
      m_nPos(nPosition), m_bReadOnly(rRow.m_bReadOnly)
{
}

void OTableRow::SetFieldType(const TOTypeInfoSP& pType, bool bForce)
{
    if (!pType)
    {
        // Taking the type away discards the name and all other column values with it.
        m_pDescription.reset();
        return;
    }
    if (!m_pDescription)
        m_pDescription = std::make_unique<TableFieldDescription>();
    // A description just created has no type information, so its size is fitted to the type even
    // without bForce.
    m_pDescription->AdoptTypeInfo(pType, bForce, true);
}

void OTableRow::SetPrimaryKey(bool bSet)
{
    if (m_pDescription)
        m_pDescription->SetPrimaryKey(bSet);
}

OTableRow::OTableRow(const orv::Reference<beans::XPropertySet>& xColumn)
    : m_pDescription(std::make_unique<TableFieldDescription>())
{
    // A null column still leaves a description, with the values of a new column.
    if (!xColumn.is())
        return;
    // This one works on the column's property set, while the row's own description has none; later
    // edits of the row therefore do not reach the column.
    const TableFieldDescription aColumn(xColumn);
    TableFieldDescription& r = *m_pDescription;
    r.SetName(aColumn.GetName());
    r.SetDescription(aColumn.GetDescription());
    r.SetDefaultValue(aColumn.GetDefaultValue());
    r.SetControlDefault(aColumn.GetControlDefault());
    r.SetAutoIncrementCreation(aColumn.GetAutoIncrementCreation());
    r.SetType(aColumn.GetType());
    r.SetPrecision(aColumn.GetPrecision());
    r.SetScale(aColumn.GetScale());
    r.SetIsNullable(aColumn.IsNullable() ? ColumnValue::NULLABLE : ColumnValue::NO_NULLS);
    r.SetFormatKey(aColumn.GetFormatKey());
    // Taken from xColumn itself, because building aColumn does not load the grid settings.
    r.readGridSettings(xColumn);
    r.SetAlign(aColumn.GetAlign());
    r.SetAutoIncrement(aColumn.IsAutoIncrement());
    const orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
    bool bCurrency = false;
    if (xInfo.is() && xInfo->hasPropertyByName(u"IsCurrency"))
        xColumn->getPropertyValue(u"IsCurrency") >>= bCurrency;
    r.SetCurrency(bCurrency);
}

void OTableRow::Write(QvStream& rStream) const
{
    rStream << m_nPos;
    // The 1 or 0 tells Read whether a description follows; after a 0 the row ends here.
    rStream << sal_Int32(m_pDescription ? 1 : 0);
    if (!m_pDescription)
        return;
    const TableFieldDescription& r = *m_pDescription;
    rStream.WriteByteString(r.GetName());
    rStream.WriteByteString(r.GetDescription());
    const orv::Any aDefault = r.GetControlDefault();
    double fNumber = 0;
    // Every numeric kind travels as a double, so a control default of 5 held as a long comes back
    // as the double 5.0.
    if (numberOf(aDefault, fNumber))
    {
        rStream << sal_Int32(DEFAULT_NUMBER);
        rStream << fNumber;
    }
    else
    {
        rStream << sal_Int32(DEFAULT_TEXT);
        rStream.WriteByteString(textOf(aDefault));
    }
    rStream << r.GetType() << r.GetPrecision() << r.GetScale()
            << sal_Int32(r.IsNullable() ? ColumnValue::NULLABLE : ColumnValue::NO_NULLS)
            << r.GetFormatKey() << r.GetAlign() << sal_Int32(r.IsAutoIncrement() ? 1 : 0)
            << sal_Int32(r.IsPrimaryKey() ? 1 : 0) << sal_Int32(r.IsCurrency() ? 1 : 0);
}

void OTableRow::Read(QvStream& rStream)
{
    m_nPos = readInt(rStream);
    m_pDescription.reset();
    if (readInt(rStream) == 0)
        return;
    m_pDescription = std::make_unique<TableFieldDescription>();
    TableFieldDescription& r = *m_pDescription;
    OUString aText;
    rStream.ReadByteString(aText);
    r.SetName(aText);
    rStream.ReadByteString(aText);
    r.SetDescription(aText);
    switch (readInt(rStream))
    {
    case DEFAULT_NUMBER:
    {
        double fNumber = 0;
        rStream >> fNumber;
        r.SetControlDefault(orv::Any(fNumber));
        break;
    }
    case DEFAULT_TEXT:
        rStream.ReadByteString(aText);
        r.SetControlDefault(orv::Any(aText));
        break;
    // An unknown kind leaves the default void and consumes no value, so reading goes on directly
    // with the type code.
    default:
        r.SetControlDefault(orv::Any());
        break;
    }
    // Only the type code is restored; GetTypeInfo stays null until a type is assigned.
    r.SetType(readInt(rStream));
    r.SetPrecision(readInt(rStream));
    r.SetScale(readInt(rStream));
    r.SetIsNullable(readInt(rStream));
    r.SetFormatKey(readInt(rStream));
    r.SetAlign(readInt(rStream));
    r.SetAutoIncrement(readInt(rStream) != 0);
    // Handled after the stored nullability, so a key column ends as NO_NULLS whatever the stream
    // held.
    if (readInt(rStream) != 0)
    {
        r.SetPrimaryKey(true);
        r.SetIsNullable(ColumnValue::NO_NULLS);
    }
    r.SetCurrency(readInt(rStream) != 0);
}

} // namespace dared
