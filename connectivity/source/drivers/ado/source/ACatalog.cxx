// The ADO driver's catalog: tables, views, columns, keys and indexes read from the connection's
// metadata (the provider's schema rowsets) and changed with data definition statements over
// the connection. Users and groups: none, as ADO's ODBC provider has none.
#include <ado/adodrv.hxx>

#include <enginecatalog/enginecatalog.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>

namespace connectivity::ado
{

namespace
{

class ATables : public OEngineTables
{
public:
    using OEngineTables::OEngineTables;

protected:
    connectivity::qdbcx::ObjectType newTable(const orv::Any&, const rtl::OUString& rCatalog,
                                             const rtl::OUString& rSchema,
                                             const rtl::OUString& rName, const rtl::OUString& rType,
                                             const rtl::OUString& rDescription) override
    {
        return new OTableHelper(this, m_rCatalog.getConnection(), true, rName, rType, rDescription,
                                rSchema, rCatalog);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new OTableHelper(this, m_rCatalog.getConnection(), true);
    }
    rtl::OUString typeCreatePattern() const override { return rtl::OUString(); }
};

class AViews : public OEngineViews
{
public:
    using OEngineViews::OEngineViews;

protected:
    connectivity::qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        rtl::OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        return new connectivity::qdbcx::OView(true, aTable, m_xMetaData, 0, rtl::OUString(),
                                              aSchema, aCatalog);
    }
};

// An empty collection that takes nothing: the provider knows no users or groups.
class ANobody : public connectivity::qdbcx::OCollection
{
public:
    ANobody(cppo::OWeakObject& rParent, osl::Mutex& rMutex)
        : connectivity::qdbcx::OCollection(rParent, true, rMutex, {})
    {
    }

protected:
    void impl_refresh() override {}
    connectivity::qdbcx::ObjectType createObject(const rtl::OUString&) override { return nullptr; }
    connectivity::qdbcx::ObjectType
    appendObject(const rtl::OUString&, const orv::Reference<beans::XPropertySet>&) override
    {
        dbtools::throwFeatureNotImplementedException("XAppend::appendByDescriptor", nullptr);
    }
};

class ACatalog : public OEngineCatalog
{
public:
    using OEngineCatalog::OEngineCatalog;

    void refreshUsers() override
    {
        if (!m_pUsers)
            m_pUsers = newUsers({});
    }

protected:
    rtl::OUString userListQuery() const override { return rtl::OUString(); }
    std::unique_ptr<OEngineTables> newTables(const std::vector<rtl::OUString>& rNames) override
    {
        return std::make_unique<ATables>(m_xMetaData, *this, m_aMutex, rNames);
    }
    std::unique_ptr<OEngineViews> newViews(const std::vector<rtl::OUString>& rNames) override
    {
        return std::make_unique<AViews>(m_xMetaData, *this, m_aMutex, rNames);
    }
    std::unique_ptr<connectivity::qdbcx::OCollection>
    newUsers(const std::vector<rtl::OUString>&) override
    {
        return std::make_unique<ANobody>(*this, m_aMutex);
    }
};

} // namespace

orv::Reference<qdbcx::XTablesSupplier> newCatalog(OConnection* pConnection)
{
    return new ACatalog(pConnection);
}

} // namespace connectivity::ado
