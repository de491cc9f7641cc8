// Plain records the drivers keep: a row of the type information and a result column.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/ColumnSearch.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace connectivity
{

/** One row of a driver's type information. */
struct OTypeInfo
{
    rtl::OUString aTypeName;
    rtl::OUString aLiteralPrefix;
    rtl::OUString aLiteralSuffix;
    rtl::OUString aCreateParams;
    rtl::OUString aLocalTypeName;
    sal_Int32 nPrecision = 0;
    sal_Int16 nMaximumScale = 0;
    sal_Int16 nMinimumScale = 0;
    sal_Int16 nType = sal_Int16(::com::tav::quor::qdbc::DataType::OTHER);
    sal_Int16 nSearchType = sal_Int16(::com::tav::quor::qdbc::ColumnSearch::FULL);
    sal_Int16 nNumPrecRadix = 10;
    bool bCurrency = false;
    bool bAutoIncrement = false;
    bool bNullable = true;
    bool bCaseSensitive = false;
    bool bUnsigned = false;

    /** Equal when the types are equal. */
    bool operator==(const OTypeInfo& r) const { return nType == r.nType; }
    bool operator!=(const OTypeInfo& r) const { return !operator==(r); }
};

/** A result column as the result set metadata describes it. */
struct OColumn
{
    rtl::OUString aTableName;
    rtl::OUString aColumnName;
    rtl::OUString aColumnLabel;
    rtl::OUString aColumnTypeName;
    rtl::OUString aColumnServiceName;
    sal_Int32 nNullable = 0;
    sal_Int32 nColumnDisplaySize = 0;
    sal_Int32 nPrecision = 0;
    sal_Int32 nScale = 0;
    sal_Int32 nColumnType = ::com::tav::quor::qdbc::DataType::VARCHAR;
    bool bAutoIncrement = false;
    bool bCaseSensitive = false;
    bool bSearchable = true;
    bool bCurrency = false;
    bool bSigned = false;
    bool bReadOnly = true;
    bool bWritable = false;
    bool bDefinitelyWritable = false;
};

/** The position of the first column whose "Name" matches under the comparison, or end. */
template <class Iterator>
Iterator find(Iterator first, Iterator last, const rtl::OUString& rName,
              const std::function<bool(const rtl::OUString&, const rtl::OUString&)>& rEqual)
{
    for (; first != last; ++first)
    {
        rtl::OUString aName;
        if (first->is())
            (*first)->getPropertyValue(rtl::OUString(u"Name")) >>= aName;
        if (rEqual(aName, rName))
            break;
    }
    return first;
}

} // namespace connectivity
