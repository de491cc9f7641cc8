// The ADO driver's catalog: tables, views, keys and indexes read from the connection's metadata
// (the provider's schema rowsets), a table's columns from the provider's ADOX table, changed
// with data definition statements over the connection. Users and groups: none, as ADO's ODBC
// provider has none.
#include <ado/adodrv.hxx>

#include <enginecatalog/enginecatalog.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>

namespace connectivity::ado
{

namespace
{

// The column names of the provider's ADOX table of that name, in its order; false when the
// provider cannot tell (no such table, or several of that name in different schemas).
bool adoxColumnNames(_ADOConnection* pAdo, const rtl::OUString& rTable,
                     std::vector<rtl::OUString>& rNames)
{
    CComPtr<_ADOCatalog> pCatalog;
    CComPtr<ADOTables> pTables;
    if (!pAdo ||
        FAILED(CoCreateInstance(CLSID_CADOCatalog, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCatalog,
                                reinterpret_cast<void**>(&pCatalog))) ||
        FAILED(pCatalog->putref_ActiveConnection(pAdo)) || FAILED(pCatalog->get_Tables(&pTables)))
        return false;
    LONG nTables = 0;
    pTables->get_Count(&nTables);
    CComPtr<_ADOTable> pFound;
    for (LONG i = 0; i < nTables; ++i)
    {
        CComPtr<_ADOTable> pTable;
        CComBSTR aName;
        if (FAILED(pTables->get_Item(CComVariant(i), &pTable)) || FAILED(pTable->get_Name(&aName)))
            return false;
        if (rtl::OUString(aName.m_str, sal_Int32(aName.Length())) != rTable)
            continue;
        if (pFound)
            return false;
        pFound = pTable;
    }
    CComPtr<ADOColumns> pColumns;
    LONG nColumns = 0;
    if (!pFound || FAILED(pFound->get_Columns(&pColumns)) || FAILED(pColumns->get_Count(&nColumns)))
        return false;
    for (LONG i = 0; i < nColumns; ++i)
    {
        CComPtr<_ADOColumn> pColumn;
        CComBSTR aName;
        if (FAILED(pColumns->get_Item(CComVariant(i), &pColumn)) ||
            FAILED(pColumn->get_Name(&aName)))
            return false;
        rNames.emplace_back(aName.m_str, sal_Int32(aName.Length()));
    }
    return true;
}

class ATable : public OTableHelper
{
public:
    using OTableHelper::OTableHelper;

    void refreshColumns() override
    {
        auto* pConnection = dynamic_cast<OConnection*>(getConnection().get());
        std::vector<rtl::OUString> aNames;
        // A descriptor, or a table the provider's catalog cannot tell, reads the metadata.
        if (isNew() || !pConnection ||
            !adoxColumnNames(pConnection->getConnection(), m_Name, aNames))
        {
            OTableHelper::refreshColumns();
            return;
        }
        if (m_pColumns)
            m_pColumns->reFill(aNames);
        else
            m_pColumns = newColumnsCollection(aNames);
    }
};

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
        return new ATable(this, m_rCatalog.getConnection(), true, rName, rType, rDescription,
                          rSchema, rCatalog);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new ATable(this, m_rCatalog.getConnection(), true);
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
