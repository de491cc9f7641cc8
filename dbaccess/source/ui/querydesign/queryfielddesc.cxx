// The query design's field record and its stored form.
#include <querydesign/querydesign.hxx>
#include <querydesign/queryfielddesc.hxx>

#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Copies a query field, edits its criteria lines and turns it into named values and back, and does
// the same for the layout that holds the fields. On the way out, DesignLayout::append calls save
// for the fields that are not empty and wraps the results in one "Fields" value. On the way back,
// read keeps that sequence as it stands, and storedColumnWidth loads an entry from it on request.
// The names written by save and append must match those that load and read compare with, or the
// value is passed over silently.
OTableFieldDesc::OTableFieldDesc(const OTableFieldDesc& rOther)
{
    *this = rOther;
}

// m_nRefCount is not assigned: it counts the holders of this object, and taking over another
// object's count would delete it too early or not at all. The copy constructor goes through here
// too, so a new member has to be added to this list to be copied.
OTableFieldDesc& OTableFieldDesc::operator=(const OTableFieldDesc& rOther)
{
    if (this == &rOther)
        return *this;
    m_aCriteria = rOther.m_aCriteria;
    m_aTableName = rOther.m_aTableName;
    m_aAliasName = rOther.m_aAliasName;
    m_aFieldName = rOther.m_aFieldName;
    m_aFieldAlias = rOther.m_aFieldAlias;
    m_aFunctionName = rOther.m_aFunctionName;
    m_pTableWindow = rOther.m_pTableWindow;
    m_nDataType = rOther.m_nDataType;
    m_nFunctionType = rOther.m_nFunctionType;
    m_eFieldType = rOther.m_eFieldType;
    m_eOrderDir = rOther.m_eOrderDir;
    m_nIndex = rOther.m_nIndex;
    m_nColWidth = rOther.m_nColWidth;
    m_nColumnId = rOther.m_nColumnId;
    m_bGroupBy = rOther.m_bGroupBy;
    m_bVisible = rOther.m_bVisible;
    return *this;
}

OUString OTableFieldDesc::getCriterion(sal_uInt16 nIndex) const
{
    return nIndex < m_aCriteria.size() ? m_aCriteria[nIndex] : OUString();
}

void OTableFieldDesc::setCriterion(sal_uInt16 nIndex, const OUString& rText)
{
    if (nIndex < m_aCriteria.size())
    {
        m_aCriteria[nIndex] = rText;
        return;
    }
    m_aCriteria.resize(nIndex);
    m_aCriteria.push_back(rText);
}

bool OTableFieldDesc::anyCriterionSet() const
{
    for (const OUString& r : m_aCriteria)
        if (!r.isEmpty())
            return true;
    return false;
}

bool OTableFieldDesc::isEmpty() const
{
    return m_aTableName.isEmpty() && m_aAliasName.isEmpty() && m_aFieldName.isEmpty() &&
           m_aFieldAlias.isEmpty() && m_aFunctionName.isEmpty() && !anyCriterionSet();
}

namespace
{

beans::PropertyValue named(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

// The target is written after a successful extraction only, so a value of another type leaves the
// earlier number in place.
void readInt(const orv::Any& rValue, sal_Int32& rTarget)
{
    sal_Int32 n = 0;
    if (rValue >>= n)
        rTarget = n;
}

} // namespace

// The criteria, the field index, the column id and the table window are not written, so load
// leaves them as they were. Enumerations go out as sal_Int32, the form that readInt extracts in
// load.
void OTableFieldDesc::save(beans::PropertyValue& rTarget) const
{
    const orv::Sequence<beans::PropertyValue> aValues{
        named(u"AliasName", orv::Any(m_aAliasName)),
        named(u"TableName", orv::Any(m_aTableName)),
        named(u"FieldName", orv::Any(m_aFieldName)),
        named(u"FieldAlias", orv::Any(m_aFieldAlias)),
        named(u"FunctionName", orv::Any(m_aFunctionName)),
        named(u"DataType", orv::Any(m_nDataType)),
        named(u"FunctionType", orv::Any(m_nFunctionType)),
        named(u"FieldType", orv::Any(sal_Int32(m_eFieldType))),
        named(u"OrderDir", orv::Any(sal_Int32(m_eOrderDir))),
        named(u"ColWidth", orv::Any(m_nColWidth)),
        named(u"GroupBy", orv::Any(m_bGroupBy)),
        named(u"Visible", orv::Any(m_bVisible))};
    rTarget.Value <<= aValues;
}

void OTableFieldDesc::load(const beans::PropertyValue& rSource)
{
    orv::Sequence<beans::PropertyValue> aValues;
    if (!(rSource.Value >>= aValues))
        return;
    for (const beans::PropertyValue& r : aValues)
    {
        const OUString& n = r.Name;
        if (n == u"AliasName")
            r.Value >>= m_aAliasName;
        else if (n == u"TableName")
            r.Value >>= m_aTableName;
        else if (n == u"FieldName")
            r.Value >>= m_aFieldName;
        else if (n == u"FieldAlias")
            r.Value >>= m_aFieldAlias;
        else if (n == u"FunctionName")
            r.Value >>= m_aFunctionName;
        else if (n == u"DataType")
            readInt(r.Value, m_nDataType);
        else if (n == u"FunctionType")
            readInt(r.Value, m_nFunctionType);
        else if (n == u"FieldType" || n == u"OrderDir")
        {
            // -1 lies outside both enumerations, so a value that does not convert fails the range
            // checks below.
            sal_Int32 v = -1;
            readInt(r.Value, v);
            // Only the enumerations' values are taken: another number leaves the field.
            if (n == u"FieldType" && (v == 0 || v == 1))
                m_eFieldType = EFieldType(v);
            else if (n == u"OrderDir" && v >= 0 && v <= 2)
                m_eOrderDir = EOrderDir(v);
        }
        else if (n == u"ColWidth")
            readInt(r.Value, m_nColWidth);
        else if (n == u"GroupBy")
            r.Value >>= m_bGroupBy;
        else if (n == u"Visible")
            r.Value >>= m_bVisible;
    }
}

void DesignLayout::append(const OTableFields& rFields,
                          std::vector<beans::PropertyValue>& rLayout) const
{
    std::vector<beans::PropertyValue> aFields;
    for (size_t i = 0; i < rFields.size(); ++i)
    {
        if (rFields[i]->isEmpty())
            continue;
        beans::PropertyValue aField;
        // The number comes from the position in rFields, not from the count written: with the
        // second of three fields empty, the names are Field1 and Field3.
        aField.Name = u"Field" + OUString::number(sal_Int32(i + 1));
        rFields[i]->save(aField);
        aFields.push_back(aField);
    }
    if (!aFields.empty())
        rLayout.push_back(named(u"Fields", orv::Any(orv::Sequence<beans::PropertyValue>(
                                               aFields.data(), sal_Int32(aFields.size())))));
    rLayout.push_back(named(u"SplitterPosition", orv::Any(nSplitterPosition)));
    rLayout.push_back(named(u"VisibleRows", orv::Any(nInvisibleRows)));
}

void DesignLayout::read(const orv::Sequence<beans::PropertyValue>& rLayout)
{
    for (const beans::PropertyValue& r : rLayout)
    {
        if (r.Name == u"SplitterPosition")
            readInt(r.Value, nSplitterPosition);
        else if (r.Name == u"VisibleRows")
            readInt(r.Value, nInvisibleRows);
        else if (r.Name == u"Fields")
            r.Value >>= aStoredFields;
    }
}

sal_Int32 DesignLayout::storedColumnWidth(sal_Int32 nIndex) const
{
    // nIndex is a position in the stored sequence, not the number in the entry's name. The result
    // 0 stands both for an index out of range and for an entry without a usable ColWidth.
    if (nIndex < 0 || nIndex >= aStoredFields.getLength())
        return 0;
    OTableFieldDesc aField;
    aField.load(aStoredFields[nIndex]);
    return aField.getColWidth();
}

} // namespace dared
