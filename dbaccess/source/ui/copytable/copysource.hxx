// What the copy-table wizard and service copy from: a table or query of a connection, a table
// known by name only, or nothing (an import whose columns come from markup).

#pragma once

#include <misc/tablefielddesc.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <dataaccess/querycomposer.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

namespace dared
{

/** A column as the copy sees it: the design description and the type name the source gave. */
class OColumnDescription : public TableFieldDescription
{
public:
    const rtl::OUString& GetTypeName() const { return m_sTypeName; }
    void SetTypeName(const rtl::OUString& rName) { m_sTypeName = rName; }
    /** Takes the type and, when bAdjust, brings the size within its limits. */
    void adoptType(const TOTypeInfoSP& pType, bool bAdjust, bool bReset)
    {
        AdoptTypeInfo(pType, bAdjust, bReset);
        if (pType)
            m_sTypeName = pType->aTypeName;
    }

private:
    rtl::OUString m_sTypeName;
};

/** A prepared statement shared by its holders; disposed when the last one lets go. */
using SharedPreparedStatement =
    std::shared_ptr<com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>>;
SharedPreparedStatement makeSharedStatement(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>&);

/** The statement of a query as the driver runs it, with its parameters in binding order; no
    parameters (and the statement as written) when the parser cannot read it. */
dataaccess::DriverStatement driverStatementOf(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const rtl::OUString& rStatement);

class ICopyTableSourceObject
{
public:
    virtual ~ICopyTableSourceObject() = default;
    virtual rtl::OUString objectName() const = 0;
    virtual bool representsView() const = 0;
    virtual void copyDisplaySettingsTo(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable)
        const = 0;
    virtual std::vector<rtl::OUString> columnNames() const = 0;
    virtual std::vector<rtl::OUString> keyColumnNames() const = 0;
    /** A new description owned by the caller, or none. */
    virtual std::unique_ptr<OColumnDescription>
    describeColumn(const rtl::OUString& rName) const = 0;
    virtual rtl::OUString selectStatement() const = 0;
    virtual void copyFilterAndOrderTo(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable)
        const = 0;
    virtual SharedPreparedStatement preparedSelect() const = 0;
};

/** A table or query object of a connection (a property set with a columns supplier). */
class ObjectCopySource final : public ICopyTableSourceObject
{
public:
    ObjectCopySource(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xObject);

    rtl::OUString objectName() const override;
    bool representsView() const override;
    void copyDisplaySettingsTo(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable)
        const override;
    std::vector<rtl::OUString> columnNames() const override;
    std::vector<rtl::OUString> keyColumnNames() const override;
    std::unique_ptr<OColumnDescription> describeColumn(const rtl::OUString& rName) const override;
    rtl::OUString selectStatement() const override;
    void copyFilterAndOrderTo(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable)
        const override;
    SharedPreparedStatement preparedSelect() const override;

private:
    bool hasProperty(const char16_t* pName) const;

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> m_xMetaData;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xObject;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> m_xColumns;
};

/** A table known by its qualified name; its columns are those of "SELECT *" on it, read once.
    The errors of reading them (no such table) reach the creator. */
class NamedTableCopySource final : public ICopyTableSourceObject
{
public:
    NamedTableCopySource(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const rtl::OUString& rQualifiedName);
    /** A stored query: its name and statement; it has no key and is no view. */
    NamedTableCopySource(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const rtl::OUString& rQueryName, const rtl::OUString& rStatement);

    rtl::OUString objectName() const override { return m_sTableName; }
    bool representsView() const override;
    void copyDisplaySettingsTo(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>&) const override
    {
    }
    std::vector<rtl::OUString> columnNames() const override;
    std::vector<rtl::OUString> keyColumnNames() const override;
    std::unique_ptr<OColumnDescription> describeColumn(const rtl::OUString& rName) const override;
    rtl::OUString selectStatement() const override;
    void copyFilterAndOrderTo(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>&) const override
    {
    }
    SharedPreparedStatement preparedSelect() const override;

private:
    void readColumns();

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> m_xMetaData;
    rtl::OUString m_sTableName;
    rtl::OUString m_sCatalog;
    rtl::OUString m_sSchema;
    rtl::OUString m_sName;
    rtl::OUString m_sStatement;
    std::vector<OColumnDescription> m_aColumns;
    mutable SharedPreparedStatement m_pStatement;
};

/** The source of nothing, shared by the whole module. */
const ICopyTableSourceObject& emptySource();

} // namespace dared
