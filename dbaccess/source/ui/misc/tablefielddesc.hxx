// The description of one table column as the table designer, the copy-table wizard and the
// column controls edit it: either a column's property set (each value read and written through
// the property of that name, where the set has one) or values of its own. The getters never
// throw.

#pragma once

#include <misc/typeinfotools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class TableFieldDescription
{
public:
    /** A new column: VARCHAR, nullable. */
    TableFieldDescription();
    /** Over a column's property set; a set that fails a write keeps its value. */
    explicit TableFieldDescription(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn);

    rtl::OUString GetName() const;
    rtl::OUString GetDescription() const;
    com::tav::quor::orv::Any GetDefaultValue() const;
    com::tav::quor::orv::Any GetControlDefault() const;
    rtl::OUString GetAutoIncrementCreation() const;
    /** Without a property set, the type information's type when there is one. */
    sal_Int32 GetType() const;
    sal_Int32 GetPrecision() const;
    sal_Int32 GetScale() const;
    sal_Int32 GetFormatKey() const;
    /** The justification: 0 standard, 1 left, 2 centre, 3 right. A column's "Align" (0 left,
        1 centre, 2 right; void for the grid's own, the standard) is read and written as one. */
    sal_Int32 GetAlign() const;
    /** Whether the nullability is ColumnValue::NULLABLE. */
    bool IsNullable() const;
    bool IsAutoIncrement() const;
    bool IsPrimaryKey() const { return m_bIsPrimaryKey; }
    bool IsCurrency() const { return m_bIsCurrency; }
    TOTypeInfoSP GetTypeInfo() const { return m_pType; }

    void SetName(const rtl::OUString& rName);
    void SetDescription(const rtl::OUString& rDescription);
    void SetDefaultValue(const com::tav::quor::orv::Any& rValue);
    void SetControlDefault(const com::tav::quor::orv::Any& rValue);
    void SetAutoIncrementCreation(const rtl::OUString& rStatement);
    void SetPrecision(sal_Int32 nPrecision);
    void SetScale(sal_Int32 nScale);
    /** A ColumnValue constant. */
    void SetIsNullable(sal_Int32 nNullable);
    void SetFormatKey(sal_Int32 nKey);
    void SetAlign(sal_Int32 nAlign);
    /** How a grid shows the column, kept as a column gave them: its place among the grid's
        columns and its width (void for the grid's own), and whether it is hidden. */
    const com::tav::quor::orv::Any& GetRelativePosition() const { return m_aRelativePosition; }
    const com::tav::quor::orv::Any& GetWidth() const { return m_aWidth; }
    bool IsHidden() const { return m_bHidden; }
    void SetRelativePosition(const com::tav::quor::orv::Any& rPosition)
    {
        m_aRelativePosition = rPosition;
    }
    void SetWidth(const com::tav::quor::orv::Any& rWidth) { m_aWidth = rWidth; }
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    /** Takes "RelativePosition", "Width" and "Hidden" from a column object, each that it has. */
    void readGridSettings(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn);
    /** Writes what the database does not keep onto a column object, each only where it has the
        property: the format, the alignment, the description as help text and the control
        default where one is set; the relative position, width and hidden flag always, so that
        the column shows as its description was read. */
    void writeDisplaySettings(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn) const;
    void SetAutoIncrement(bool bAutoIncrement);
    /** A key column takes no nulls; clearing the key leaves the nullability. */
    void SetPrimaryKey(bool bPrimaryKey);
    /** The type code alone, without type information. */
    void SetType(sal_Int32 nType);
    void SetCurrency(bool bCurrency) { m_bIsCurrency = bCurrency; }

    /** Makes pType the type information and takes its type code. */
    void AssignTypeInfo(const TOTypeInfoSP& pType);
    /** Changes to another type. When the data type changes (or with bAdjustLimits) the size
        is brought within the type's limits: a text type gets its length (50 when none was set)
        cut to the type's, other types their precision (16 when none was set) and scale; a type
        that takes no creation parameters gets its own precision and least scale. Nullability
        and auto-increment are dropped where the type has none, the currency flag follows the
        type; bResetFormat drops the format and the control default. */
    void AdoptTypeInfo(const TOTypeInfoSP& pType, bool bAdjustLimits, bool bResetFormat);

private:
    bool hasProperty(const char16_t* pName) const;
    com::tav::quor::orv::Any readProperty(const char16_t* pName) const;
    /** Writes the property when the set has it; false when it has none (the member serves). */
    bool writeProperty(const char16_t* pName, const com::tav::quor::orv::Any& rValue);
    template <class T> T read(const char16_t* pName, const T& rMember) const;
    template <class T> void write(const char16_t* pName, T& rMember, const T& rValue);

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xColumn;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo> m_xColumnInfo;
    TOTypeInfoSP m_pType;
    rtl::OUString m_sName;
    rtl::OUString m_sDescription;
    rtl::OUString m_sAutoIncrementValue;
    com::tav::quor::orv::Any m_aDefaultValue;
    com::tav::quor::orv::Any m_aControlDefault;
    com::tav::quor::orv::Any m_aRelativePosition;
    com::tav::quor::orv::Any m_aWidth;
    sal_Int32 m_nType = 12; // DataType::VARCHAR
    sal_Int32 m_nPrecision = 0;
    sal_Int32 m_nScale = 0;
    sal_Int32 m_nIsNullable = 1; // ColumnValue::NULLABLE
    sal_Int32 m_nFormatKey = 0;
    sal_Int32 m_nAlign = 0;
    bool m_bIsAutoIncrement = false;
    bool m_bIsPrimaryKey = false;
    bool m_bIsCurrency = false;
    bool m_bHidden = false;
};

} // namespace dared
