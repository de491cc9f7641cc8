// One field of the query design: where it comes from (table, alias, column or expression), how it
// is shown (alias, visibility, width), what is applied to it (function, sort, grouping) and its
// criteria lines; stored in the query's layout settings as named values.

#pragma once

#include <querydesign/tableconnectiondata.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <osl/interlck.h>

#include <vector>

namespace dared
{

/** Flags of a field's function type; they combine. */
enum FunctionTypeFlag : sal_Int32
{
    FKT_NONE = 0,
    FKT_OTHER = 1,     // a function other than an aggregate, or an expression
    FKT_AGGREGATE = 2, // FunctionName holds the aggregate's name
    FKT_CONDITION = 4, // a criterion without a column of its own (EXISTS, UNIQUE)
    FKT_NUMERIC = 8,   // FieldName holds expression text, not a column name
};

enum class EOrderDir : sal_Int32
{
    None = 0,
    Asc = 1,
    Desc = 2
};

enum class EFieldType : sal_Int32
{
    Normal = 0,
    PrimaryKey = 1
};

/** Counted: the grid, the leftover list and undo actions hold the same record. */
class OTableFieldDesc
{
public:
    static constexpr sal_Int32 DATA_TYPE_UNKNOWN = 1000;
    static constexpr sal_uInt16 NO_COLUMN = 0xFFFF;

    OTableFieldDesc() = default;
    OTableFieldDesc(const rtl::OUString& rTable, const rtl::OUString& rField)
        : m_aTableName(rTable), m_aFieldName(rField)
    {
    }
    OTableFieldDesc(const OTableFieldDesc& rOther);
    OTableFieldDesc& operator=(const OTableFieldDesc& rOther);
    virtual ~OTableFieldDesc() = default;

    void acquire() { osl_atomic_increment(&m_nRefCount); }
    void release()
    {
        if (osl_atomic_decrement(&m_nRefCount) == 0)
            delete this;
    }

    /** The criteria line at nIndex; empty past the last line. */
    rtl::OUString getCriterion(sal_uInt16 nIndex) const;
    /** Replaces line nIndex, or appends empty lines up to it and then the text. */
    void setCriterion(sal_uInt16 nIndex, const rtl::OUString& rText);
    const std::vector<rtl::OUString>& getCriteria() const { return m_aCriteria; }
    bool anyCriterionSet() const;
    /** No names, no function and no non-empty criterion. */
    bool isEmpty() const;

    /** The twelve stored values as a sequence in rTarget's value. */
    void save(com::tav::quor::beans::PropertyValue& rTarget) const;
    /** Reads the stored values from rSource's value; other names and values that do not
        convert are passed over, fields not named keep their values. */
    void load(const com::tav::quor::beans::PropertyValue& rSource);

    const rtl::OUString& getTable() const { return m_aTableName; }
    const rtl::OUString& getAlias() const { return m_aAliasName; }
    const rtl::OUString& getField() const { return m_aFieldName; }
    const rtl::OUString& getFieldAlias() const { return m_aFieldAlias; }
    const rtl::OUString& getFunction() const { return m_aFunctionName; }
    /** The window's data the field was taken from; not stored. */
    const TTableWindowData& getTableWindow() const { return m_pTableWindow; }
    sal_Int32 getDataType() const { return m_nDataType; }
    sal_Int32 getFunctionType() const { return m_nFunctionType; }
    EFieldType getFieldType() const { return m_eFieldType; }
    EOrderDir getOrderDir() const { return m_eOrderDir; }
    sal_Int32 getFieldIndex() const { return m_nIndex; }
    sal_Int32 getColWidth() const { return m_nColWidth; }
    sal_uInt16 getColumnId() const { return m_nColumnId; }
    bool isGroupBy() const { return m_bGroupBy; }
    bool isVisible() const { return m_bVisible; }

    void setTable(const rtl::OUString& r) { m_aTableName = r; }
    void setAlias(const rtl::OUString& r) { m_aAliasName = r; }
    void setField(const rtl::OUString& r) { m_aFieldName = r; }
    void setFieldAlias(const rtl::OUString& r) { m_aFieldAlias = r; }
    void setFunction(const rtl::OUString& r) { m_aFunctionName = r; }
    void setTableWindow(const TTableWindowData& p) { m_pTableWindow = p; }
    void setDataType(sal_Int32 n) { m_nDataType = n; }
    void setFunctionType(sal_Int32 n) { m_nFunctionType = n; }
    void setFieldType(EFieldType e) { m_eFieldType = e; }
    void setOrderDir(EOrderDir e) { m_eOrderDir = e; }
    void setFieldIndex(sal_Int32 n) { m_nIndex = n; }
    void setColWidth(sal_Int32 n) { m_nColWidth = n; }
    void setColumnId(sal_uInt16 n) { m_nColumnId = n; }
    void setGroupBy(bool b) { m_bGroupBy = b; }
    void setVisible(bool b) { m_bVisible = b; }

    bool isNoneFunction() const { return m_nFunctionType == FKT_NONE; }
    bool isOtherFunction() const { return (m_nFunctionType & FKT_OTHER) != 0; }
    bool isAggregateFunction() const { return (m_nFunctionType & FKT_AGGREGATE) != 0; }
    bool isCondition() const { return (m_nFunctionType & FKT_CONDITION) != 0; }
    bool isNumeric() const { return (m_nFunctionType & FKT_NUMERIC) != 0; }
    bool isNumericOrAggregateFunction() const { return isNumeric() || isAggregateFunction(); }

private:
    oslInterlockedCount m_nRefCount = 0;
    std::vector<rtl::OUString> m_aCriteria;
    rtl::OUString m_aTableName;
    rtl::OUString m_aAliasName;
    rtl::OUString m_aFieldName;
    rtl::OUString m_aFieldAlias;
    rtl::OUString m_aFunctionName;
    TTableWindowData m_pTableWindow;
    sal_Int32 m_nDataType = DATA_TYPE_UNKNOWN;
    sal_Int32 m_nFunctionType = FKT_NONE;
    EFieldType m_eFieldType = EFieldType::Normal;
    EOrderDir m_eOrderDir = EOrderDir::None;
    sal_Int32 m_nIndex = 0;
    sal_Int32 m_nColWidth = 0;
    sal_uInt16 m_nColumnId = NO_COLUMN;
    bool m_bGroupBy = false;
    bool m_bVisible = false;
};

typedef rtl::Reference<OTableFieldDesc> OTableFieldDescRef;
typedef std::vector<OTableFieldDescRef> OTableFields;

} // namespace dared
