// The columns of a dBASE table: descriptors while it is defined, the file's fields after.
#include "DColumns.hxx"

#include "DTable.hxx"

namespace connectivity::dbase
{

ODbaseColumns::ODbaseColumns(ODbaseTable* pTable, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames)
    : OColumns(pTable, rMutex, rNames)
{
}

ODbaseTable* ODbaseColumns::table() const
{
    return static_cast<ODbaseTable*>(m_pTable);
}

void ODbaseColumns::impl_refresh()
{
    table()->refreshColumns();
}

qdbcx::ObjectType ODbaseColumns::createObject(const rtl::OUString& rName)
{
    return findTableColumn(rName);
}

orv::Reference<beans::XPropertySet> ODbaseColumns::createDescriptor()
{
    return new qdbcx::OColumn(isCaseSensitive());
}

qdbcx::ObjectType
ODbaseColumns::appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    if (table()->isNew())
        return cloneDescriptor(xDescriptor);
    // The element comes from the rebuilt file, so that it shows the column as stored.
    table()->addColumn(xDescriptor);
    return createObject(rName);
}

void ODbaseColumns::dropObject(sal_Int32 nPos, const rtl::OUString&)
{
    if (!table()->isNew())
        table()->dropColumn(nPos);
}

} // namespace connectivity::dbase
