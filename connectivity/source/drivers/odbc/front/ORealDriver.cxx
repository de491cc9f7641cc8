// The ODBC driver front: the system's ODBC driver manager bound once at run time.
#include "ORealDriver.hxx"

#include <office/componentlibrary.hxx>

#include <osl/module.h>
#include <osl/mutex.hxx>

#include <atomic>

namespace connectivity::odbc
{

namespace
{

// The binding belongs to the process: one module, loaded once and never unloaded.
oslModule s_hModule = nullptr;
// Set last, after the whole table is filled, so a thread that reads true without taking the mutex
// finds every entry point in place.
std::atomic<bool> s_bBound{false};
std::atomic<OdbcEntryPoint> s_aEntryPoints[ODBC_FUNCTION_COUNT];
osl::Mutex s_aBindMutex;

// Answers true once all the entry points are resolved. On failure rPath holds the library name;
// the flag stays false, so the next call tries again, with the module kept if it did load.
bool LoadOdbcLibrary(rtl::OUString& rPath)
{
    if (s_bBound)
        return true;
    rPath = rtl::OUString::createFromAscii(ORealObdcDriver::getLibraryName());
    // Threads that passed the check above together line up here; a later one skips the load and
    // stores the same addresses again.
    osl::MutexGuard aGuard(s_aBindMutex);
    if (!s_hModule)
    {
        s_hModule = osl_loadModuleAscii(ORealObdcDriver::getLibraryName(), SAL_LOADMODULE_NOW);
        if (!s_hModule)
            return false;
    }
    for (sal_Int32 nId = 1; nId <= ODBC_FUNCTION_COUNT; ++nId)
    {
        oslGenericFunction p = osl_getAsciiFunctionSymbol(s_hModule, getOdbcFunctionName(nId));
        if (!p)
            return false;
        // Ids count from 1 and slots from 0: AllocHandle (1) goes to slot 0, NativeSql (54) to
        // slot 53.
        s_aEntryPoints[nId - 1] = reinterpret_cast<OdbcEntryPoint>(p);
    }
    s_bBound = true;
    return true;
}

} // namespace

const char* ORealObdcDriver::getLibraryName()
{
    return "libodbc.so.2";
}

ORealObdcDriver::~ORealObdcDriver()
{
    if (m_pDriverHandle)
    {
        // Freed here and not in the base destructor, because ODBC_CALL needs getOdbcFunction,
        // which is pure virtual in ODBCDriver.
        ODBC_CALL(this, FreeHandle, SQL_HANDLE_ENV, m_pDriverHandle);
        m_pDriverHandle = SQL_NULL_HANDLE;
    }
}

OdbcEntryPoint ORealObdcDriver::getOdbcFunction(OdbcFunctionId nId) const
{
    sal_Int32 n = sal_Int32(nId);
    if (n < 1 || n > ODBC_FUNCTION_COUNT)
        return nullptr;
    return s_aEntryPoints[n - 1].load();
}

SQLHANDLE ORealObdcDriver::AllocateEnvironmentHandle(rtl::OUString& rPath)
{
    if (m_pDriverHandle)
        return m_pDriverHandle;
    if (!LoadOdbcLibrary(rPath))
        return SQL_NULL_HANDLE;
    SQLHANDLE hEnv = SQL_NULL_HANDLE;
    if (ODBC_CALL(this, AllocHandle, SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv) != SQL_SUCCESS)
        return SQL_NULL_HANDLE;
    m_pDriverHandle = hEnv;
    // ODBC wants the version declared before a connection handle is allocated on the environment.
    // The number itself travels in the pointer argument, not its address.
    ODBC_CALL(this, SetEnvAttr, hEnv, SQL_ATTR_ODBC_VERSION,
              reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_UINTEGER);
    return hEnv;
}

} // namespace connectivity::odbc

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

orv::Reference<orv::XInterface>
createOdbcDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::qdbc::XDriver*>(
        new connectivity::odbc::ORealObdcDriver(xFactory));
}

} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(
    COMPONENT_ENVIRONMENT_MSCI, connectivity::odbc::ODBCDriver::getImplementationName_Static,
    connectivity::odbc::ODBCDriver::getSupportedServiceNames_Static, cppo::createSingleFactory,
    createOdbcDriver)
