// The Adabas driver: ODBC over the Adabas client library, local databases kept ready and
// created through the Adabas command-line tools.

#pragma once

#include <odbc/ODriver.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDropCatalog.hxx>
#include <cppo/implbase.hxx>

#include <map>
#include <string>
#include <vector>

namespace connectivity::adabas
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcxapi = com::tav::quor::qdbcx;

/** The properties of a connection or creation request. */
struct TDatabaseDescriptor
{
    rtl::OUString sControlUser;
    rtl::OUString sControlPassword;
    rtl::OUString sSysUser;
    rtl::OUString sSysPassword;
    rtl::OUString sDomainPassword;
    rtl::OUString sCacheSize;
    rtl::OUString sBackupFile;
    rtl::OUString sDataDevName;
    rtl::OUString sSysDevSpace;
    rtl::OUString sTransLogName;
    rtl::OUString sDBName;
    sal_Int32 nDataIncrement = 0;
    sal_Int32 nDataSize = 0;
    sal_Int32 nLogSize = 0;
    bool bShutDown = false;
    bool bRestoreDatabase = false;
};

/** Fills the descriptor from the properties; names compare without ASCII case, values of
    another type are skipped, a later name wins. */
void fillDatabaseDescriptor(const orv::Sequence<beans::PropertyValue>& rInfo,
                            TDatabaseDescriptor& rDescriptor);

/** Whether the URL names a local database ("qdbc:adabas::NAME"); rName receives NAME. */
bool isLocalDatabaseURL(const rtl::OUString& rURL, rtl::OUString* pName = nullptr);

/** The data source name of a URL: everything after its second colon. */
rtl::OUString dataSourceOfURL(const rtl::OUString& rURL);

/** One run of an outside tool: the program (found on the search path), its arguments, what
    it reads on standard input. */
struct ToolRun
{
    std::vector<std::string> aArguments;
    std::string aInput;
};

/** Starts tools: as processes in the work directory, from an argument vector. */
class IToolRunner
{
public:
    enum class Outcome
    {
        Ran,
        NotFound,
        Failed
    };
    virtual ~IToolRunner() = default;
    /** Runs the tool to its end; pOutput receives its standard output when given. */
    virtual Outcome run(const ToolRun& rRun, const std::string& rWorkDir, sal_Int32& rExitCode,
                        std::string* pOutput) = 0;
};

using ODriver_BASE2 = cppo::ImplInheritanceHelper<odbc::ODBCDriver, qdbcxapi::XCreateCatalog,
                                                  qdbcxapi::XDataDefinitionSupplier,
                                                  lang::XEventListener, qdbcxapi::XDropCatalog>;

class ODriver : public ODriver_BASE2
{
public:
    explicit ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XDriver
    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override;
    sal_Int32 getMinorVersion() override;
    // XCreateCatalog
    void createCatalog(const orv::Sequence<beans::PropertyValue>& info) override;
    // XDropCatalog
    void dropCatalog(const rtl::OUString& catalogName,
                     const orv::Sequence<beans::PropertyValue>& info) override;
    // XDataDefinitionSupplier
    orv::Reference<qdbcxapi::XTablesSupplier>
    getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection) override;
    orv::Reference<qdbcxapi::XTablesSupplier>
    getDataDefinitionByURL(const rtl::OUString& url,
                           const orv::Sequence<beans::PropertyValue>& info) override;
    // XEventListener
    void disposing(const lang::EventObject& Source) override;

    SQLHANDLE AllocateEnvironmentHandle(rtl::OUString& rPath) override;
    odbc::OdbcEntryPoint getOdbcFunction(odbc::OdbcFunctionId nId) const override;

    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

protected:
    ~ODriver() override;
    void disposing() override;

private:
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XDriver*>(this); }

    // Server control and creation, run under the driver's mutex.
    void checkCreationRequest(const TDatabaseDescriptor& rDesc);
    void createDatabaseDirectories(const rtl::OUString& rDBName);
    void createDevSpaceFiles(const TDatabaseDescriptor& rDesc);
    void createDevSpaceFile(const rtl::OUString& rURL, sal_Int32 nSize);
    void createDatabase(const TDatabaseDescriptor& rDesc);
    void loadSystemTables(const TDatabaseDescriptor& rDesc);
    void ensureServerRunning(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc);
    void checkKernelVersion(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc);
    void checkDataCache(const rtl::OUString& rDBName, const TDatabaseDescriptor& rDesc);

    void stopConsole(const rtl::OUString& rDBName);
    void putParam(const rtl::OUString& rDBName, const rtl::OUString& rName,
                  const rtl::OUString& rValue);
    sal_Int32 startServer(const rtl::OUString& rDBName);
    sal_Int32 stopServer(const rtl::OUString& rDBName);
    void runXParam(const rtl::OUString& rDBName, const rtl::OUString& rUser,
                   const rtl::OUString& rPassword, const char* pCommand);
    void runXUtil(const std::vector<std::string>& rCommand, const rtl::OUString& rDBName,
                  const rtl::OUString& rUser, const rtl::OUString& rPassword);
    std::string showServer(const rtl::OUString& rDBName, const char* pWhat);
    bool isKernelVersion(const rtl::OUString& rDBName, const char* pVersion);
    bool isInstalledVersion(const char* pVersion);
    void loadScript(const rtl::OUString& rDBName, const rtl::OUString& rUser,
                    const rtl::OUString& rPassword, const rtl::OUString& rScriptPath,
                    const std::vector<rtl::OUString>& rScriptArguments = {});

    IToolRunner::Outcome runTool(const ToolRun& rRun, sal_Int32& rExitCode,
                                 std::string* pOutput = nullptr);
    [[noreturn]] void throwDevSpaceError(const rtl::OUString& rURL);
    [[noreturn]] void throwStartError(const rtl::OUString& rDBName);
    /** The text as an argument or input line; a value a tool would read differently (a line
        end, a NUL) is refused. */
    std::string toolText(const rtl::OUString& rValue, const char* pWhat);
    std::string workDirPath() const;

    std::map<rtl::OUString, TDatabaseDescriptor> m_aDatabaseMap;
    std::unique_ptr<IToolRunner> m_pToolRunner;
    rtl::OUString m_sDbWork;
    rtl::OUString m_sDbConfig;
    rtl::OUString m_sDbRoot;
    rtl::OUString m_sDbWorkURL;
    rtl::OUString m_sDbConfigURL;
    rtl::OUString m_sDbRootURL;
    rtl::OUString m_sDbRunDir;
    rtl::OUString m_sDelimit;
};

} // namespace connectivity::adabas
