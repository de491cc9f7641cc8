// The columns of a dBASE table: descriptors while the table is being defined, the fields of
// its file once it exists (adding and dropping one rebuilds the file).
#pragma once

#include <file/FCatalog.hxx>

namespace connectivity::dbase
{

class ODbaseTable;

class ODbaseColumns : public file::OColumns
{
public:
    ODbaseColumns(ODbaseTable* pTable, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nPos, const rtl::OUString& rName) override;

private:
    // The table the base class holds, which is always a dBASE one.
    ODbaseTable* table() const;
};

} // namespace connectivity::dbase
