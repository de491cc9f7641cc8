// The system shell execute: opens a document, a file URL or a link with the program the desktop
// associates with it. On this platform the desktop's opener is xdg-open, started with an
// argument vector (never through a shell).

#include "shellexec.hxx"
#include "winerror.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/system/SystemShellExecuteException.hxx>
#include <com/tav/quor/system/SystemShellExecuteFlags.hxx>
#include <com/tav/quor/system/XSystemShellExecute.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>
#include <osl/processexec.h>

#include <cerrno>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;

namespace
{

// The names it is registered under; the object's own service information answers others.
constexpr char16_t SYSSHEXEC_IMPL_NAME[] = u"com.tav.quor.system.SystemShellExecute";
constexpr char OPENER[] = "xdg-open";
constexpr sal_uInt32 ERROR_FILE_NOT_FOUND = 2;
constexpr sal_uInt32 ERROR_ACCESS_DENIED = 5;

class CSysShExecBase
{
protected:
    osl::Mutex m_aMutex;
};

class CSysShExec
    : public CSysShExecBase,
      public cppo::WeakComponentImplHelper2<sys::XSystemShellExecute, lang::XServiceInfo>
{
public:
    CSysShExec()
        : cppo::WeakComponentImplHelper2<sys::XSystemShellExecute, lang::XServiceInfo>(m_aMutex)
    {
    }

    void SAL_CALL execute(const OUString& rCommand, const OUString& rParameter,
                          sal_Int32 nFlags) override;

    OUString SAL_CALL getImplementationName() override
    {
        return OUString(u"com.tav.quor.sys.shell.SystemShellExecute");
    }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.sys.shell.SystemShellExecute")};
    }

private:
    // Fails as the original shell does: silently, unless the caller asked to hear of it.
    void Fail(sal_Int32 nFlags, sal_uInt32 nWinError)
    {
        if (!(nFlags & sys::SystemShellExecuteFlags::NO_SYSTEM_ERROR_MESSAGE))
            return;
        const sal_Int32 nError = nWinError == 0 ? -1 : MapWinErrorToFileError(nWinError);
        throw sys::SystemShellExecuteException(
            u"Error executing command", static_cast<sys::XSystemShellExecute*>(this), nError);
    }
};

void CSysShExec::execute(const OUString& rCommand, const OUString& rParameter, sal_Int32 nFlags)
{
    if (rCommand.isEmpty())
        throw lang::IllegalArgumentException(u"Empty command",
                                             static_cast<sys::XSystemShellExecute*>(this), 1);
    if (nFlags < sys::SystemShellExecuteFlags::DEFAULTS ||
        nFlags > sys::SystemShellExecuteFlags::NO_SYSTEM_ERROR_MESSAGE)
        throw lang::IllegalArgumentException(u"Invalid Flags specified",
                                             static_cast<sys::XSystemShellExecute*>(this), 3);

    const OUString aTarget = PrepareCommand(rCommand);
    // Documents ask to open documents and links; a program named by one is not started.
    if (IsProgram(aTarget))
        return Fail(nFlags, ERROR_ACCESS_DENIED);

    // The opener may run as long as the program it opens: the office does not wait for it, and
    // hears only whether it started.
    const std::vector<std::string> aArgs = OpenerArguments(OPENER, aTarget, rParameter);
    std::vector<const char*> aArgv;
    for (const auto& r : aArgs)
        aArgv.push_back(r.c_str());
    aArgv.push_back(nullptr);
    const int nError = osl_spawnDetached(aArgv.data());
    if (nError == ENOENT)
        return Fail(nFlags, ERROR_FILE_NOT_FOUND); // no opener: the shell's "file not found"
    if (nError != 0)
        return Fail(nFlags, 0);
}

OUString registrationName()
{
    return SYSSHEXEC_IMPL_NAME;
}

orv::Sequence<OUString> registrationServices()
{
    return {OUString(SYSSHEXEC_IMPL_NAME)};
}

orv::Reference<orv::XInterface>
CreateSystemShellExecuteInstance(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return orv::Reference<orv::XInterface>(static_cast<sys::XSystemShellExecute*>(new CSysShExec));
}

} // namespace

// Calls arrive one at a time on one thread, as the opener of the original platform needed.
OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI ":affine", registrationName,
                                         registrationServices, cppo::createOneInstanceFactory,
                                         CreateSystemShellExecuteInstance)
