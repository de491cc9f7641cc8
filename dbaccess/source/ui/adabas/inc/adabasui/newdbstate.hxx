// What the Adabas creation dialog knows and decides, apart from its window: the proposed
// directories, names and devspace files, the checks made while the user types, the password
// rules, the checks of OK and the creation request handed to the driver.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <orv/Reference.hxx>
#include <osl/thread.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace adabasui
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbcxapi = com::tav::quor::qdbcx;

/** Resource ids of the dialog's messages and status images. */
enum class NewDbResource : sal_uInt32
{
    InfoPathTooLong = 20000,  ///< "'#'" replaced by the limit
    ImageReady = 20000,       ///< status image: entered
    ImageMissing = 20001,     ///< status image: still needed
    ImageCopied = 20002,      ///< status image: taken over from another password
    ErrorSameUser = 20002,    ///< the user is the control user
    ErrorMissingPath = 20003, ///< "$name$" replaced by the devspace kind
    ErrorNoDirectory = 20013, ///< a work or configuration directory cannot be made
    ErrorDatabaseExists = 20017,
    ErrorPathsTooLong = 20018,
    ErrorNoDevspace = 20019,
    ErrorBadPassword = 20021,
    ErrorNotStarted = 20022,    ///< the creator thread could not be started
    ErrorCreationFailed = 20023 ///< the driver failed without an SQL error
};

/** A message the dialog shows: its resource id and the placeholder replaced in it. */
struct NewDbMessage
{
    explicit NewDbMessage(NewDbResource eMessage, const char* pName = nullptr,
                          const rtl::OUString& rValue = rtl::OUString())
        : eId(eMessage), pPlaceholder(pName), aValue(rValue)
    {
    }
    NewDbResource eId;
    const char* pPlaceholder;
    rtl::OUString aValue;
};

/** Which password button was pressed. */
enum class PasswordKind
{
    Control,
    User,
    Domain
};

/** Keeps only ASCII letters, digits and "_"; rChanged tells whether anything was removed. */
rtl::OUString checkSQLName(const rtl::OUString& rText, bool& rChanged);

class ONewDbState
{
public:
    static constexpr sal_Int32 MAX_PATH_LENGTH = 40;

    /** Finds the work and configuration directories (DBWORK, DBCONFIG, each falling back to
        DBROOT), proposes a database name and its three devspace files; the messages to show
        are appended to rMessages. */
    void initialize(std::vector<NewDbMessage>& rMessages);

    // The entries, as the window's controls give them.
    rtl::OUString aDatabaseNameText;
    rtl::OUString aUserName;
    rtl::OUString aControlUserName = rtl::OUString(u"CONTROL");
    rtl::OUString aSysDevSpacePath;
    rtl::OUString aTransactionLogPath;
    rtl::OUString aDataDevSpacePath;
    sal_Int64 nLogSize = 20;
    sal_Int64 nDataSize = 20;
    sal_Int64 nCacheSize = 4;

    /** The database name edit changed; an existing database gives the message. */
    std::optional<NewDbMessage> databaseNameChanged(const rtl::OUString& rText);

    /** A password from the password dialog; an empty one or one with a blank is refused. */
    std::optional<NewDbMessage> setPassword(PasswordKind eKind, const rtl::OUString& rPassword);

    struct Check
    {
        bool bOkEnabled = false;
        NewDbResource eControlImage = NewDbResource::ImageMissing;
        NewDbResource eUserImage = NewDbResource::ImageMissing;
        NewDbResource eDomainImage = NewDbResource::ImageMissing;
    };
    /** Whether OK may be pressed, and the three status images. */
    Check recheck() const;

    /** The checks of OK; converts the paths to file URLs. The message of the first failure. */
    std::optional<NewDbMessage> checkForCreation();
    /** The creation request handed to the driver's createCatalog. */
    orv::Sequence<beans::PropertyValue> buildRequest() const;

    const rtl::OUString& getDatabaseName() const { return m_aDatabaseName; }
    const rtl::OUString& getControlPassword() const { return m_aControlPassword; }
    const rtl::OUString& getUserPassword() const { return m_aUserPassword; }
    const rtl::OUString& getDomainPassword() const { return m_aDomainPassword; }
    const rtl::OUString& getWorkDirectory() const { return m_aWorkDirectory; }
    const rtl::OUString& getConfigDirectory() const { return m_aConfigDirectory; }

private:
    rtl::OUString m_aDatabaseName;
    rtl::OUString m_aControlPassword;
    rtl::OUString m_aUserPassword;
    rtl::OUString m_aDomainPassword;
    rtl::OUString m_aWorkDirectory;   ///< URL ending in "/"
    rtl::OUString m_aConfigDirectory; ///< URL ending in "/"
    sal_uInt8 m_nPasswordsCopied = 0; ///< bit 0: domain from user, bit 1: control from user
};

/** Runs the creation request through the driver on a thread of its own. */
class ODatabaseCreator : public osl::Thread
{
public:
    ODatabaseCreator(const orv::Reference<qdbcxapi::XCreateCatalog>& xCreator,
                     const orv::Sequence<beans::PropertyValue>& rRequest);

    /** Called on the creator thread when it ends. */
    void setTerminateHandler(std::function<void()> aHandler) { m_aTerminate = std::move(aHandler); }
    /** The error the creation raised (empty when it said nothing), kept for display. */
    const std::optional<rtl::OUString>& getError() const { return m_aError; }

protected:
    void run() override;
    void onTerminated() override;

private:
    orv::Reference<qdbcxapi::XCreateCatalog> m_xCreator;
    orv::Sequence<beans::PropertyValue> m_aRequest;
    std::optional<rtl::OUString> m_aError;
    std::function<void()> m_aTerminate;
};

} // namespace adabasui
