// The column descriptions the parse-tree iterator hands out: select-list columns, parameters and
// the columns of CREATE TABLE.
#pragma once

#include <dbcommon/apinames.hxx>
#include <dbcommon/rowvalue.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <comphelper/basemutex.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/weak.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace connectivity
{

using ::rtl::OUString;

// A shared vector of column property sets.
using OSQLColumns = ORefVector<orv::Reference<beans::XPropertySet>>;

namespace parse
{

// A column property set: "Name", "TypeName", "DefaultValue", "IsNullable", "Precision", "Scale",
// "Type", "IsAutoIncrement", "IsCurrency", "IsRowVersion", "Description", "RealName",
// "TableName", "Function" (true for an expression) and "AggregateFunction" (an expression over a
// set function such as COUNT: its criteria belong in a HAVING clause). Handles are the property
// map's numbers. The mutex and broadcast state, constructed before the property container that uses
// them.
class OParseColumnBase : public comphelper::OBaseMutex
{
protected:
    cppo::OBroadcastHelper m_aBHelper{m_aMutex};
};

class OParseColumn : public OParseColumnBase,
                     public cppo::OWeakObject,
                     public comphelper::OPropertyContainer,
                     public comphelper::OPropertyArrayUsageHelper<OParseColumn>
{
public:
    OParseColumn(const OUString& rName, const OUString& rTypeName, const OUString& rDefaultValue,
                 sal_Int32 nIsNullable, sal_Int32 nPrecision, sal_Int32 nScale, sal_Int32 nType,
                 bool bIsAutoIncrement, bool bIsCurrency, bool bCaseSensitive);
    // A copy of the description of a table column (its readable properties).
    OParseColumn(const orv::Reference<beans::XPropertySet>& xColumn, bool bCaseSensitive);

    void setRealName(const OUString& rName) { m_aRealName = rName; }
    void setTableName(const OUString& rName) { m_aTableName = rName; }
    void setFunction(bool bFunction) { m_bFunction = bFunction; }
    void setAggregateFunction(bool bAggregate) { m_bAggregateFunction = bAggregate; }
    void setName(const OUString& rName) { m_aName = rName; }
    const OUString& getName() const { return m_aName; }
    const OUString& getRealName() const { return m_aRealName; }
    bool isFunction() const { return m_bFunction; }
    bool isAggregateFunction() const { return m_bAggregateFunction; }
    bool isCaseSensitive() const { return m_bCaseSensitive; }

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OWeakObject::acquire(); }
    void release() noexcept override { OWeakObject::release(); }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;

protected:
    cppo::IPropertyArrayHelper& getInfoHelper() override;
    cppo::IPropertyArrayHelper* createArrayHelper() const override;

private:
    void registerProperties();

    OUString m_aName;
    OUString m_aTypeName;
    OUString m_aDefaultValue;
    OUString m_aDescription;
    OUString m_aRealName;
    OUString m_aTableName;
    sal_Int32 m_nIsNullable = 2;
    sal_Int32 m_nPrecision = 0;
    sal_Int32 m_nScale = 0;
    sal_Int32 m_nType = 1111;
    bool m_bIsAutoIncrement = false;
    bool m_bIsCurrency = false;
    bool m_bIsRowVersion = false;
    bool m_bFunction = false;
    bool m_bAggregateFunction = false;
    bool m_bCaseSensitive;
};

} // namespace parse
} // namespace connectivity
