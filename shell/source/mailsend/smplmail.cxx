// Simple system mail: a message with attachments handed to the mail helper program as
// command-line switches (an argument vector, never a shell). The helper is the one the user
// configured or "docmailer" beside this library, which passes the message to xdg-email. The
// send waits for the helper's end, since only its exit status says whether a mail program took
// the message (xdg-email fails at once when none is set up, but may stay while the mail program
// it started is open): callers with a window send from a thread of their own.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/system/SimpleMailClientFlags.hxx>
#include <com/tav/quor/system/XSimpleMailClient.hxx>
#include <com/tav/quor/system/XSimpleMailClientSupplier.hxx>
#include <com/tav/quor/system/XSimpleMailMessage.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.h>
#include <osl/module.h>
#include <osl/mutex.hxx>
#include <rtl/bootstrap.hxx>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace sys = com::tav::quor::system;
using rtl::OUString;

namespace
{

// The names it is registered under; the object's own service information answers others.
constexpr char16_t SMPLMAIL_IMPL_NAME[] = u"com.tav.quor.system.SimpleSystemMail";
constexpr char MAIL_HELPER[] = "docmailer";
// The desktop's mail program, which the helper hands the message to.
constexpr char DESKTOP_MAILER[] = "xdg-email";

std::string toUtf8(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

bool onPath(const char* pProgram)
{
    const char* pPath = std::getenv("PATH");
    std::string aPath = pPath ? pPath : "";
    std::size_t nStart = 0;
    while (nStart <= aPath.size())
    {
        std::size_t nEnd = aPath.find(':', nStart);
        if (nEnd == std::string::npos)
            nEnd = aPath.size();
        const std::string aDir = aPath.substr(nStart, nEnd - nStart);
        if (!aDir.empty() && ::access((aDir + "/" + pProgram).c_str(), X_OK) == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

class CSmplMailMsg : public cppo::WeakImplHelper1<sys::XSimpleMailMessage>
{
public:
    void SAL_CALL setRecipient(const OUString& r) override { m_aRecipient = r; }
    OUString SAL_CALL getRecipient() override { return m_aRecipient; }
    void SAL_CALL setCcRecipient(const orv::Sequence<OUString>& r) override { m_aCc = r; }
    orv::Sequence<OUString> SAL_CALL getCcRecipient() override { return m_aCc; }
    void SAL_CALL setBccRecipient(const orv::Sequence<OUString>& r) override { m_aBcc = r; }
    orv::Sequence<OUString> SAL_CALL getBccRecipient() override { return m_aBcc; }
    void SAL_CALL setOriginator(const OUString& r) override { m_aOriginator = r; }
    OUString SAL_CALL getOriginator() override { return m_aOriginator; }
    void SAL_CALL setSubject(const OUString& r) override { m_aSubject = r; }
    OUString SAL_CALL getSubject() override { return m_aSubject; }
    void SAL_CALL setAttachement(const orv::Sequence<OUString>& r) override { m_aAttachments = r; }
    orv::Sequence<OUString> SAL_CALL getAttachement() override { return m_aAttachments; }

private:
    OUString m_aRecipient;
    OUString m_aOriginator;
    OUString m_aSubject;
    orv::Sequence<OUString> m_aCc;
    orv::Sequence<OUString> m_aBcc;
    orv::Sequence<OUString> m_aAttachments;
};

class CSmplMailClient : public cppo::WeakImplHelper1<sys::XSimpleMailClient>
{
public:
    orv::Reference<sys::XSimpleMailMessage> SAL_CALL createSimpleMailMessage() override
    {
        return new CSmplMailMsg;
    }
    void SAL_CALL sendSimpleMailMessage(const orv::Reference<sys::XSimpleMailMessage>& xMessage,
                                        sal_Int32 nFlags) override;

private:
    orv::Reference<orv::XInterface> context() { return static_cast<sys::XSimpleMailClient*>(this); }
    void ValidateMailParameters(const orv::Reference<sys::XSimpleMailMessage>& xMessage,
                                sal_Int32 nFlags);
    std::vector<std::string>
    BuildMailArguments(const orv::Reference<sys::XSimpleMailMessage>& xMessage, sal_Int32 nFlags);
};

void CSmplMailClient::ValidateMailParameters(
    const orv::Reference<sys::XSimpleMailMessage>& xMessage, sal_Int32 nFlags)
{
    if (!xMessage.is())
        throw lang::IllegalArgumentException(u"Empty mail message reference", context(), 1);
    if (nFlags < 0 || nFlags > (sys::SimpleMailClientFlags::NO_USER_INTERFACE |
                                sys::SimpleMailClientFlags::NO_LOGON_DIALOG))
        throw lang::IllegalArgumentException(u"Invalid flag value", context(), 2);
    if ((nFlags & sys::SimpleMailClientFlags::NO_USER_INTERFACE) &&
        xMessage->getRecipient().isEmpty())
        throw lang::IllegalArgumentException(u"No recipient specified", context(), 1);
}

// Every switch and every value is one argument of its own; the helper takes the argument after
// a switch as its value whatever it looks like.
std::vector<std::string>
CSmplMailClient::BuildMailArguments(const orv::Reference<sys::XSimpleMailMessage>& xMessage,
                                    sal_Int32 nFlags)
{
    std::vector<std::string> aArgs;
    auto add = [&](const char* pSwitch, const OUString& rValue)
    {
        aArgs.emplace_back(pSwitch);
        aArgs.push_back(toUtf8(rValue));
    };
    if (!xMessage->getRecipient().isEmpty())
        add("--to", xMessage->getRecipient());
    for (const OUString& r : xMessage->getCcRecipient())
        add("--cc", r);
    for (const OUString& r : xMessage->getBccRecipient())
        add("--bcc", r);
    if (!xMessage->getOriginator().isEmpty())
        add("--from", xMessage->getOriginator());
    if (!xMessage->getSubject().isEmpty())
        add("--subject", xMessage->getSubject());
    for (const OUString& r : xMessage->getAttachement())
    {
        OUString aPath;
        if (osl_getSystemPathFromFileURL(r.pData, &aPath.pData) != osl_File_E_None)
            throw lang::IllegalArgumentException(u"Invalid attachment file URL", context(), 1);
        add("--attach", aPath);
    }
    if (!(nFlags & sys::SimpleMailClientFlags::NO_USER_INTERFACE))
        aArgs.emplace_back("--mapi-dialog");
    if (!(nFlags & sys::SimpleMailClientFlags::NO_LOGON_DIALOG))
        aArgs.emplace_back("--mapi-logon-ui");
    return aArgs;
}

// The configured helper (the office's setting "SendAsEMailClient", a system path), else the
// helper beside this library; empty when neither can be named.
std::string GetMailHelper()
{
    OUString aSetting;
    if (rtl::Bootstrap::get(OUString(u"SendAsEMailClient"), aSetting) && !aSetting.isEmpty())
    {
        OUString aUrl;
        if (osl_getFileURLFromSystemPath(aSetting.pData, &aUrl.pData) == osl_File_E_None)
            return toUtf8(aSetting);
    }
    OUString aLibrary;
    if (!osl_getModuleURLFromFunctionAddress(reinterpret_cast<oslGenericFunction>(&GetMailHelper),
                                             &aLibrary.pData))
        return std::string();
    OUString aPath;
    if (osl_getSystemPathFromFileURL(aLibrary.pData, &aPath.pData) != osl_File_E_None)
        return std::string();
    const std::string aLib = toUtf8(aPath);
    return aLib.substr(0, aLib.rfind('/') + 1) + MAIL_HELPER;
}

// The last line the helper wrote to its error output, at most a few hundred bytes of it.
std::string LastLine(int nFd)
{
    constexpr off_t TAIL = 512;
    const off_t nSize = ::lseek(nFd, 0, SEEK_END);
    const off_t nFrom = nSize > TAIL ? nSize - TAIL : 0;
    std::string aText(std::size_t(nSize - nFrom), '\0');
    const ssize_t nRead = ::pread(nFd, aText.data(), aText.size(), nFrom);
    aText.resize(nRead > 0 ? std::size_t(nRead) : 0);
    while (!aText.empty() && (aText.back() == '\n' || aText.back() == '\r'))
        aText.pop_back();
    return aText.substr(aText.rfind('\n') == std::string::npos ? 0 : aText.rfind('\n') + 1);
}

// xdg-email's exit codes, which docmailer passes on (its own NoMailProgram when xdg-email cannot
// be started means the same).
enum class MailerExit
{
    FileMissing = 2,
    NoMailProgram = 3,
    OperationFailed = 4,
    FileUnreadable = 5,
};

// What the helper's exit status means for the person.
OUString ExitReason(int nCode)
{
    switch (MailerExit(nCode))
    {
    case MailerExit::FileMissing:
        return u"An attached file could not be found.";
    case MailerExit::NoMailProgram:
        return u"No mail program is set up to open the mail with.";
    case MailerExit::OperationFailed:
        return u"The mail program could not open the mail.";
    case MailerExit::FileUnreadable:
        return u"An attached file could not be read.";
    default:
        return u"The mail program ended with code " + OUString::number(nCode) + u".";
    }
}

// Runs the helper to its end, in a session of its own, its input and output on /dev/null and its
// error output in a file of its own (a mail program left running may keep a pipe open for
// ever). Empty when the helper ended well, else why not.
OUString RunMailHelper(const std::string& rHelper, const std::vector<std::string>& rArgs)
{
    if (rHelper.empty())
        return u"The mail helper program cannot be found.";
    std::vector<char*> aArgv{const_cast<char*>(rHelper.c_str())};
    for (const auto& r : rArgs)
        aArgv.push_back(const_cast<char*>(r.c_str()));
    aArgv.push_back(nullptr);
    const int nErrors = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (nErrors < 0)
        return u"No file for the mail helper's messages can be made.";
    posix_spawn_file_actions_t aActions;
    posix_spawnattr_t aAttributes;
    posix_spawn_file_actions_init(&aActions);
    posix_spawn_file_actions_addopen(&aActions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aActions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&aActions, nErrors, 2);
    posix_spawn_file_actions_addclosefrom_np(&aActions, 3);
    posix_spawnattr_init(&aAttributes);
    sigset_t aNone;
    sigemptyset(&aNone);
    posix_spawnattr_setsigmask(&aAttributes, &aNone);
    posix_spawnattr_setflags(&aAttributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t nHelper = 0;
    const int nStarted =
        ::posix_spawn(&nHelper, aArgv[0], &aActions, &aAttributes, aArgv.data(), environ);
    posix_spawn_file_actions_destroy(&aActions);
    posix_spawnattr_destroy(&aAttributes);
    OUString aWhy;
    if (nStarted != 0)
        aWhy = u"The mail helper program " + OUString::fromUtf8(rHelper) + u" cannot be started.";
    else
    {
        int nStatus = 0;
        while (::waitpid(nHelper, &nStatus, 0) < 0 && errno == EINTR)
        {
        }
        if (!WIFEXITED(nStatus))
            aWhy = u"The mail helper program ended abnormally.";
        else if (WEXITSTATUS(nStatus) == 127)
            aWhy =
                u"The mail helper program " + OUString::fromUtf8(rHelper) + u" cannot be started.";
        else if (WEXITSTATUS(nStatus) != 0)
        {
            aWhy = ExitReason(WEXITSTATUS(nStatus));
            const std::string aSaid = LastLine(nErrors);
            if (!aSaid.empty())
                aWhy += u" (" + OUString::fromUtf8(aSaid) + u")";
        }
    }
    ::close(nErrors);
    return aWhy;
}

void CSmplMailClient::sendSimpleMailMessage(const orv::Reference<sys::XSimpleMailMessage>& xMessage,
                                            sal_Int32 nFlags)
{
    ValidateMailParameters(xMessage, nFlags);
    const std::vector<std::string> aArgs = BuildMailArguments(xMessage, nFlags);
    const OUString aWhy = RunMailHelper(GetMailHelper(), aArgs);
    if (!aWhy.isEmpty())
        throw orv::Exception(aWhy, context());
}

class CSmplMailSupplBase
{
protected:
    osl::Mutex m_aMutex;
};

class CSmplMailSuppl
    : public CSmplMailSupplBase,
      public cppo::WeakComponentImplHelper2<sys::XSimpleMailClientSupplier, lang::XServiceInfo>
{
public:
    CSmplMailSuppl()
        : cppo::WeakComponentImplHelper2<sys::XSimpleMailClientSupplier, lang::XServiceInfo>(
              m_aMutex)
    {
    }

    // A mail system is there when the desktop has its mail program.
    orv::Reference<sys::XSimpleMailClient> SAL_CALL querySimpleMailClient() override
    {
        if (!onPath(DESKTOP_MAILER))
            return {};
        return new CSmplMailClient;
    }

    OUString SAL_CALL getImplementationName() override
    {
        return OUString(u"com.tav.quor.sys.shell.SimpleSystemMail");
    }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.sys.shell.SimpleSystemMail")};
    }
};

OUString registrationName()
{
    return SMPLMAIL_IMPL_NAME;
}

orv::Sequence<OUString> registrationServices()
{
    return {OUString(SMPLMAIL_IMPL_NAME)};
}

orv::Reference<orv::XInterface>
CreateSimpleSystemMailInstance(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return orv::Reference<orv::XInterface>(
        static_cast<sys::XSimpleMailClientSupplier*>(new CSmplMailSuppl));
}

} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI, registrationName,
                                         registrationServices, cppo::createOneInstanceFactory,
                                         CreateSimpleSystemMailInstance)
