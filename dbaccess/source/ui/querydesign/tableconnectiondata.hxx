// What a join or relation between two tables is made of: the two table windows' data (the
// table and the name its window carries) and the pairs of fields that join them.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

namespace dared
{

/** One pair of joined fields: a field of the referencing table and one of the referenced. */
class OConnectionLineData
{
public:
    OConnectionLineData() = default;
    OConnectionLineData(const rtl::OUString& rSource, const rtl::OUString& rDestination)
        : m_aSourceFieldName(rSource), m_aDestFieldName(rDestination)
    {
    }
    rtl::OUString sourceFieldName() const { return m_aSourceFieldName; }
    rtl::OUString destinationFieldName() const { return m_aDestFieldName; }
    void setSourceFieldName(const rtl::OUString& rName) { m_aSourceFieldName = rName; }
    void setDestinationFieldName(const rtl::OUString& rName) { m_aDestFieldName = rName; }
    void clearFieldNames();

private:
    rtl::OUString m_aSourceFieldName;
    rtl::OUString m_aDestFieldName;
};
typedef std::shared_ptr<OConnectionLineData> OConnectionLineDataRef;
typedef std::vector<OConnectionLineDataRef> OConnectionLineDataVec;

/** The data of a table window: the table's property set and the name the window carries. */
class OTableWindowData
{
public:
    OTableWindowData(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable,
        const rtl::OUString& rWindowName);
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> tableObject() const;
    const rtl::OUString& windowName() const { return m_aWindowName; }

private:
    mutable osl::Mutex m_aMutex;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xTable;
    rtl::OUString m_aWindowName;
};
typedef std::shared_ptr<OTableWindowData> TTableWindowData;

/** The data of one connection between two table windows. */
class OTableConnectionData
{
public:
    OTableConnectionData() = default;
    OTableConnectionData(const TTableWindowData& pReferencing, const TTableWindowData& pReferenced);
    virtual ~OTableConnectionData();

    /** Becomes a copy of the other connection's data: both tables and all lines. */
    virtual void copyConnectionData(const OTableConnectionData& rSource);

    const TTableWindowData& referencingTableData() const { return m_pReferencingTable; }
    const TTableWindowData& referencedTableData() const { return m_pReferencedTable; }
    void setReferencingTableData(const TTableWindowData& p) { m_pReferencingTable = p; }
    void setReferencedTableData(const TTableWindowData& p) { m_pReferencedTable = p; }

    OConnectionLineDataVec& lineDataList() { return m_vConnLineData; }
    const OConnectionLineDataVec& lineDataList() const { return m_vConnLineData; }

private:
    TTableWindowData m_pReferencingTable;
    TTableWindowData m_pReferencedTable;
    OConnectionLineDataVec m_vConnLineData;
};
typedef std::shared_ptr<OTableConnectionData> TTableConnectionData;

/** A relation: a foreign key of the referencing table on the referenced one. */
class ORelationTableConnectionData : public OTableConnectionData
{
public:
    using OTableConnectionData::OTableConnectionData;

    void copyConnectionData(const OTableConnectionData& rSource) override;

    /** Moves the lines with an empty field name behind the complete ones, which keep their
        order. */
    void moveIncompleteLinesToEnd();

    sal_Int32 updateRules() const { return m_nUpdateRules; }
    sal_Int32 deleteRules() const { return m_nDeleteRules; }
    void setUpdateRules(sal_Int32 n) { m_nUpdateRules = n; }
    void setDeleteRules(sal_Int32 n) { m_nDeleteRules = n; }

private:
    sal_Int32 m_nUpdateRules = 0;
    sal_Int32 m_nDeleteRules = 0;
};

} // namespace dared
