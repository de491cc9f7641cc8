// The driver manager bound at run time for as long as connections use it.
#include "odbcapi.hxx"

#include <dlfcn.h>

#include <mutex>

namespace ado::provider
{

namespace
{

// Guards the handle, the user count and the table together, so that two connections cannot bind or
// release at once; odbc() hands out the table without taking it.
std::mutex s_aMutex;
void* s_pModule = nullptr;
int s_nUsers = 0;
OdbcApi s_aApi;

} // namespace

const OdbcApi& odbc()
{
    return s_aApi;
}

bool acquireOdbc(std::string& rError)
{
    std::lock_guard aGuard(s_aMutex);
    if (s_nUsers > 0)
    {
        ++s_nUsers;
        return true;
    }
    void* p = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!p)
    {
        const char* pWhy = dlerror();
        rError = std::string("The ODBC driver manager libodbc.so.2 (unixODBC) cannot be loaded: ") +
                 (pWhy ? pWhy : "");
        return false;
    }
    // The table is filled locally first, so a library that lacks even one function leaves s_aApi
    // as it was.
    OdbcApi aApi;
    bool bAll = true;
#define ADO_ODBC_BIND(NAME)                                                                        \
    aApi.NAME = reinterpret_cast<decltype(aApi.NAME)>(dlsym(p, #NAME));                            \
    bAll = bAll && aApi.NAME;
    ADO_ODBC_FUNCTIONS(ADO_ODBC_BIND)
#undef ADO_ODBC_BIND
    if (!bAll)
    {
        dlclose(p);
        rError = "The ODBC driver manager libodbc.so.2 lacks an entry point.";
        return false;
    }
    s_aApi = aApi;
    s_pModule = p;
    s_nUsers = 1;
    return true;
}

void releaseOdbc()
{
    std::lock_guard aGuard(s_aMutex);
    // A release without a user does nothing. The last one clears the table before the library is
    // closed, so that no pointer into unloaded code stays behind.
    if (s_nUsers == 0 || --s_nUsers > 0)
        return;
    s_aApi = OdbcApi();
    dlclose(s_pModule);
    s_pModule = nullptr;
}

} // namespace ado::provider
