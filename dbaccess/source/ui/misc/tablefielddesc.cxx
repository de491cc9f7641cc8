// One table column's description as the table designer and the copy-table wizard edit it, read from
// and written to a column.
#include <misc/tablefielddesc.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

// Keeps one column's attributes behind getters and setters that use the column's property where
// the set has it and a member otherwise. The choice is made anew for each property on each call,
// so one description can mix both sources. The grid settings, the key and currency flags and the
// type information live in members only. Copies of a description share the same property set, so a
// write through one shows in the other.
TableFieldDescription::TableFieldDescription() = default;

TableFieldDescription::TableFieldDescription(const orv::Reference<beans::XPropertySet>& xColumn)
    : m_xColumn(xColumn)
{
    // A null column leaves both references empty, and the description then works on its members
    // alone.
    if (m_xColumn.is())
        m_xColumnInfo = m_xColumn->getPropertySetInfo();
}

bool TableFieldDescription::hasProperty(const char16_t* pName) const
{
    // False also without a set, so code that has passed this test may use m_xColumn without
    // checking it again.
    return m_xColumnInfo.is() && m_xColumnInfo->hasPropertyByName(OUString(pName));
}

orv::Any TableFieldDescription::readProperty(const char16_t* pName) const
{
    try
    {
        return m_xColumn->getPropertyValue(OUString(pName));
    }
    catch (const orv::Exception&)
    {
        // The getters never throw: a value the set cannot give reads as void.
        return orv::Any();
    }
}

bool TableFieldDescription::writeProperty(const char16_t* pName, const orv::Any& rValue)
{
    if (!hasProperty(pName))
        return false;
    try
    {
        m_xColumn->setPropertyValue(OUString(pName), rValue);
    }
    catch (const orv::Exception&)
    {
        // A set that refuses a value keeps its own; the designer shows what the set holds.
        cppo::logDroppedException();
    }
    // True even after a refused write: the result tells whether the set has the property, so the
    // member does not take over a value the set rejected.
    return true;
}

template <class T> T TableFieldDescription::read(const char16_t* pName, const T& rMember) const
{
    if (!hasProperty(pName))
        return rMember;
    // A void value or one of another type gives T's zero value, not the member: a Precision that
    // the set cannot supply reads as 0.
    T aValue{};
    readProperty(pName) >>= aValue;
    return aValue;
}

template <class T>
void TableFieldDescription::write(const char16_t* pName, T& rMember, const T& rValue)
{
    if (!writeProperty(pName, orv::Any(rValue)))
        rMember = rValue;
}

OUString TableFieldDescription::GetName() const
{
    return read(u"Name", m_sName);
}

OUString TableFieldDescription::GetDescription() const
{
    return read(u"Description", m_sDescription);
}

orv::Any TableFieldDescription::GetDefaultValue() const
{
    return hasProperty(u"DefaultValue") ? readProperty(u"DefaultValue") : m_aDefaultValue;
}

orv::Any TableFieldDescription::GetControlDefault() const
{
    return hasProperty(u"ControlDefault") ? readProperty(u"ControlDefault") : m_aControlDefault;
}

OUString TableFieldDescription::GetAutoIncrementCreation() const
{
    return read(u"AutoIncrementCreation", m_sAutoIncrementValue);
}

sal_Int32 TableFieldDescription::GetType() const
{
    if (hasProperty(u"Type"))
        return read(u"Type", m_nType);
    // A column whose set lacks "Type" skips the type information and answers from the member.
    if (m_pType && !m_xColumn.is())
        return m_pType->nType;
    return m_nType;
}

void TableFieldDescription::SetType(sal_Int32 nType)
{
    write(u"Type", m_nType, nType);
}

sal_Int32 TableFieldDescription::GetPrecision() const
{
    const sal_Int32 nPrecision = read(u"Precision", m_nPrecision);
    // An integer column stored without a precision has its type's.
    if (nPrecision == 0 && m_pType)
        switch (m_pType->nType)
        {
        // Only these four types fall back: an INTEGER stored with 0 under a type precision of 10
        // reads as 10, while a VARCHAR stored with 0 stays 0.
        case DataType::INTEGER:
        case DataType::SMALLINT:
        case DataType::TINYINT:
        case DataType::BIGINT:
            return m_pType->nPrecision;
        default:
            break;
        }
    return nPrecision;
}

sal_Int32 TableFieldDescription::GetScale() const
{
    return read(u"Scale", m_nScale);
}

sal_Int32 TableFieldDescription::GetFormatKey() const
{
    return read(u"FormatKey", m_nFormatKey);
}

namespace
{
// "Align" counts 0 left, 1 centre, 2 right; the justification 0 standard, 1 left, 2 centre,
// 3 right.
sal_Int32 alignOf(sal_Int32 nJustify)
{
    // Standard and left both become 0, so a caller that must tell them apart tests for 0 before
    // converting, as writeDisplaySettings does.
    return nJustify == 2 ? 1 : nJustify == 3 ? 2 : 0;
}
sal_Int32 justificationOf(sal_Int32 nAlign)
{
    return nAlign == 1 ? 2 : nAlign == 2 ? 3 : 1;
}
} // namespace

sal_Int32 TableFieldDescription::GetAlign() const
{
    if (!hasProperty(u"Align"))
        return m_nAlign;
    // A column aligned as the grid aligns it has the standard justification.
    sal_Int32 nAlign = 0;
    // Extraction fails on a void value, which also stands for a failed read, and the result is
    // then 0; an "Align" of 2 gives 3.
    return (readProperty(u"Align") >>= nAlign) ? justificationOf(nAlign) : 0;
}

bool TableFieldDescription::IsNullable() const
{
    // Any other code counts as not nullable, including the 0 that read returns for a void
    // property.
    return read(u"IsNullable", m_nIsNullable) == ColumnValue::NULLABLE;
}

bool TableFieldDescription::IsAutoIncrement() const
{
    if (!hasProperty(u"IsAutoIncrement"))
        return m_bIsAutoIncrement;
    // Some columns give it as a number: any but 0 is set.
    const orv::Any aValue = readProperty(u"IsAutoIncrement");
    bool bSet = false;
    sal_Int32 nSet = 0;
    // A number does not extract into a bool, so it falls through to the second attempt; a void
    // value fails both and reads as false.
    if (aValue >>= bSet)
        return bSet;
    return (aValue >>= nSet) && nSet != 0;
}

void TableFieldDescription::SetName(const OUString& rName)
{
    write(u"Name", m_sName, rName);
}

void TableFieldDescription::SetDescription(const OUString& rDescription)
{
    write(u"Description", m_sDescription, rDescription);
}

void TableFieldDescription::SetDefaultValue(const orv::Any& rValue)
{
    if (!writeProperty(u"DefaultValue", rValue))
        m_aDefaultValue = rValue;
}

void TableFieldDescription::SetControlDefault(const orv::Any& rValue)
{
    if (!writeProperty(u"ControlDefault", rValue))
        m_aControlDefault = rValue;
}

void TableFieldDescription::SetAutoIncrementCreation(const OUString& rStatement)
{
    write(u"AutoIncrementCreation", m_sAutoIncrementValue, rStatement);
}

void TableFieldDescription::SetPrecision(sal_Int32 nPrecision)
{
    write(u"Precision", m_nPrecision, nPrecision);
}

void TableFieldDescription::SetScale(sal_Int32 nScale)
{
    write(u"Scale", m_nScale, nScale);
}

void TableFieldDescription::SetIsNullable(sal_Int32 nNullable)
{
    write(u"IsNullable", m_nIsNullable, nNullable);
}

void TableFieldDescription::SetFormatKey(sal_Int32 nKey)
{
    write(u"FormatKey", m_nFormatKey, nKey);
}

void TableFieldDescription::SetAlign(sal_Int32 nAlign)
{
    // The set receives the "Align" code but the member keeps the justification itself, which is
    // why GetAlign converts only what comes from the set.
    if (!writeProperty(u"Align", orv::Any(alignOf(nAlign))))
        m_nAlign = nAlign;
}

void TableFieldDescription::readGridSettings(const orv::Reference<beans::XPropertySet>& xColumn)
{
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xColumn.is() ? xColumn->getPropertySetInfo() : nullptr;
    // Without property information the current settings stay; the same holds below for each
    // property the column lacks.
    if (!xInfo.is())
        return;
    if (xInfo->hasPropertyByName(u"RelativePosition"))
        m_aRelativePosition = xColumn->getPropertyValue(u"RelativePosition");
    if (xInfo->hasPropertyByName(u"Width"))
        m_aWidth = xColumn->getPropertyValue(u"Width");
    if (xInfo->hasPropertyByName(u"Hidden"))
        xColumn->getPropertyValue(u"Hidden") >>= m_bHidden;
}

void TableFieldDescription::SetAutoIncrement(bool bAutoIncrement)
{
    write(u"IsAutoIncrement", m_bIsAutoIncrement, bAutoIncrement);
}

void TableFieldDescription::AssignTypeInfo(const TOTypeInfoSP& pType)
{
    // A null type clears the type information but leaves the type code as it was.
    m_pType = pType;
    if (!pType)
        return;
    write(u"Type", m_nType, pType->nType);
}

void TableFieldDescription::SetPrimaryKey(bool bPrimaryKey)
{
    m_bIsPrimaryKey = bPrimaryKey;
    if (bPrimaryKey)
        SetIsNullable(ColumnValue::NO_NULLS);
}

void TableFieldDescription::AdoptTypeInfo(const TOTypeInfoSP& pType, bool bAdjustLimits,
                                          bool bResetFormat)
{
    // Pointers are compared, so adopting the very same type object does nothing, even with
    // bAdjustLimits or bResetFormat set.
    if (!pType || pType == m_pType)
        return;
    if (bResetFormat)
    {
        SetFormatKey(0);
        SetControlDefault(orv::Any());
    }
    // This needs the former type, which stays in m_pType until the last step. GetPrecision relies
    // on it too: an INTEGER with no stored precision and a type precision of 10 becomes a VARCHAR
    // of length 10, not 50.
    const bool bChanged = bAdjustLimits || !m_pType || m_pType->nType != pType->nType;
    if (bChanged)
    {
        switch (pType->nType)
        {
        case DataType::CHAR:
        case DataType::VARCHAR:
        {
            const sal_Int32 nLength = GetPrecision() ? GetPrecision() : 50;
            // A type precision of 0 means no limit. With no length set, a limit of 30 gives 30 and
            // a limit of 255 gives 50.
            SetPrecision(pType->nPrecision ? std::min(nLength, pType->nPrecision) : nLength);
            break;
        }
        case DataType::TIMESTAMP:
            // The scale is only ever lowered: under a maximum of 6, a scale of 9 becomes 6 and a
            // scale of 3 stays.
            if (pType->nMaximumScale)
                SetScale(std::min(sal_Int32(pType->nMaximumScale), GetScale()));
            break;
        default:
            // An unset precision counts as 16 before the cut, so a type precision of 10 gives 10
            // and one of 38 gives 16.
            if (pType->nPrecision)
                SetPrecision(std::min(GetPrecision() ? GetPrecision() : 16, pType->nPrecision));
            if (pType->nMaximumScale)
                SetScale(std::min(sal_Int32(pType->nMaximumScale), GetScale()));
            break;
        }
    }
    // This runs even when the data type is unchanged and must follow the switch, because its fixed
    // size replaces whatever was fitted there.
    if (pType->aCreateParams.isEmpty())
    {
        SetPrecision(pType->nPrecision);
        SetScale(pType->nMinimumScale);
    }
    if (!pType->bNullable)
        SetIsNullable(ColumnValue::NO_NULLS);
    if (!pType->bAutoIncrement)
        SetAutoIncrement(false);
    m_bIsCurrency = pType->bCurrency;
    // Comes last because the steps above still read the former type; it also stores the new type
    // code.
    AssignTypeInfo(pType);
}

void TableFieldDescription::writeDisplaySettings(
    const orv::Reference<beans::XPropertySet>& xColumn) const
{
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xColumn.is() ? xColumn->getPropertySetInfo() : nullptr;
    if (!xInfo.is())
        return;
    // Kept as a justification so that 0 can be told from left; a standard column leaves the
    // object's "Align" untouched.
    const sal_Int32 nJustify = GetAlign();
    if (GetFormatKey() != 0 && xInfo->hasPropertyByName(u"FormatKey"))
        xColumn->setPropertyValue(u"FormatKey", orv::Any(GetFormatKey()));
    if (nJustify != 0 && xInfo->hasPropertyByName(u"Align"))
        xColumn->setPropertyValue(u"Align", orv::Any(alignOf(nJustify)));
    if (!GetDescription().isEmpty() && xInfo->hasPropertyByName(u"HelpText"))
        xColumn->setPropertyValue(u"HelpText", orv::Any(GetDescription()));
    if (GetControlDefault().hasValue() && xInfo->hasPropertyByName(u"ControlDefault"))
        xColumn->setPropertyValue(u"ControlDefault", GetControlDefault());
    // Void is written as well, so an object that had its own position or width loses it.
    // Exceptions from the column are not caught here and end the writing with the earlier
    // properties already set.
    if (xInfo->hasPropertyByName(u"RelativePosition"))
        xColumn->setPropertyValue(u"RelativePosition", m_aRelativePosition);
    if (xInfo->hasPropertyByName(u"Width"))
        xColumn->setPropertyValue(u"Width", m_aWidth);
    if (xInfo->hasPropertyByName(u"Hidden"))
        xColumn->setPropertyValue(u"Hidden", orv::Any(m_bHidden));
}

} // namespace dared
