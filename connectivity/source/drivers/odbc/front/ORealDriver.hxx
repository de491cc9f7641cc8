// The ODBC driver front: binds the system's ODBC driver manager at run time.

#pragma once

#include <odbc/ODriver.hxx>

namespace connectivity::odbc
{

class ORealObdcDriver : public ODBCDriver
{
public:
    explicit ORealObdcDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
        : ODBCDriver(xFactory)
    {
    }

    SQLHANDLE AllocateEnvironmentHandle(rtl::OUString& rPath) override;
    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const override;

    /** The driver manager library this front binds. */
    static const char* getLibraryName();

protected:
    ~ORealObdcDriver() override;
};

} // namespace connectivity::odbc
