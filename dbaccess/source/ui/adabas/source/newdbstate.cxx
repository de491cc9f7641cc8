// What the Adabas creation dialog decides apart from its window: proposed names and files, sizes
// and the checks before creation.
#include <adabasui/newdbstate.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>
#include <osl/file.hxx>
#include <osl/thread.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace adabasui
{

namespace
{

namespace fs = std::filesystem;

std::string toSystemText(const rtl::OUString& rText)
{
    return rtl::OUStringToOString(rText, osl_getThreadTextEncoding()).getStr();
}

rtl::OUString fromSystemText(const std::string& rText)
{
    return rtl::OUString(rText.data(), sal_Int32(rText.size()), osl_getThreadTextEncoding());
}

std::string pathOfURL(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    return toSystemText(aPath);
}

rtl::OUString urlOfPath(const rtl::OUString& rPath)
{
    rtl::OUString aURL;
    if (osl::FileBase::getFileURLFromSystemPath(rPath, aURL) != osl::FileBase::E_None)
        return rPath;
    return aURL;
}

/** The directory of the first variable that is set and can be made, as a URL; empty when
    neither works. bFailed tells that a set variable's directory could not be made. */
rtl::OUString findDirectory(const char* pVariable, bool& bFailed)
{
    for (const char* pName : {pVariable, "DBROOT"})
    {
        const char* pValue = std::getenv(pName);
        if (!pValue || !*pValue)
            continue;
        std::error_code ec;
        fs::create_directories(pValue, ec);
        if (!ec || fs::is_directory(pValue))
            return urlOfPath(fromSystemText(pValue));
        bFailed = true;
    }
    return rtl::OUString();
}

/** Creates a new file "<stem><n><extension>" (n left out first) in the directory; its name,
    or empty when none could be made. */
std::string createNewFile(const std::string& rDir, const std::string& rStem,
                          const std::string& rExtension, bool bNumberFirst)
{
    for (int n = bNumberFirst ? 1 : 0; n < 10000; ++n)
    {
        const std::string aName = rStem + (n ? std::to_string(n) : std::string()) + rExtension;
        int nFd =
            ::open((rDir + "/" + aName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (nFd >= 0)
        {
            ::close(nFd);
            return aName;
        }
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

beans::PropertyValue property(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(rtl::OUString(pName), 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

} // namespace

rtl::OUString checkSQLName(const rtl::OUString& rText, bool& rChanged)
{
    rtl::OUString aKept;
    rChanged = false;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            aKept += rtl::OUString(&c, 1);
        else
            rChanged = true;
    }
    return aKept;
}

void ONewDbState::initialize(std::vector<NewDbMessage>& rMessages)
{
    bool bFailed = false;
    m_aWorkDirectory = findDirectory("DBWORK", bFailed);
    m_aConfigDirectory = findDirectory("DBCONFIG", bFailed);
    if (bFailed)
        rMessages.emplace_back(NewDbResource::ErrorNoDirectory);
    if (m_aWorkDirectory.isEmpty() || m_aConfigDirectory.isEmpty())
        return;
    m_aWorkDirectory += u"/";
    m_aConfigDirectory += u"/";

    const std::string aConfig = pathOfURL(m_aConfigDirectory) + "config";
    std::error_code ec;
    fs::create_directories(aConfig, ec);
    const std::string aName = createNewFile(aConfig, "MYDB", "", true);
    aDatabaseNameText = fromSystemText(aName);
    m_aDatabaseName = aDatabaseNameText;

    const std::string aWork = pathOfURL(m_aWorkDirectory);
    rtl::OUString* const aPaths[] = {&aSysDevSpacePath, &aTransactionLogPath, &aDataDevSpacePath};
    const char* const aExtensions[] = {".sys", ".trs", ".dat"};
    bool bAllMade = !aName.empty();
    for (int i = 0; i < 3; ++i)
    {
        const std::string aFile = createNewFile(aWork, aName, aExtensions[i], false);
        if (aFile.empty())
            bAllMade = false;
        else
            *aPaths[i] = fromSystemText(aWork + aFile);
    }
    if (!bAllMade)
        rMessages.emplace_back(NewDbResource::ErrorNoDevspace);
    for (rtl::OUString* p : aPaths)
        if (p->getLength() > MAX_PATH_LENGTH)
        {
            for (rtl::OUString* q : aPaths)
                *q = rtl::OUString();
            rMessages.emplace_back(NewDbResource::ErrorPathsTooLong);
            break;
        }
    aControlUserName = rtl::OUString(u"CONTROL");
}

std::optional<NewDbMessage> ONewDbState::databaseNameChanged(const rtl::OUString& rText)
{
    aDatabaseNameText = rText;
    if (!rText.isEmpty() && fs::exists(pathOfURL(m_aConfigDirectory + u"config/" + rText)))
    {
        m_aDatabaseName = rtl::OUString();
        return NewDbMessage{NewDbResource::ErrorDatabaseExists};
    }
    m_aDatabaseName = rText;
    return std::nullopt;
}

std::optional<NewDbMessage> ONewDbState::setPassword(PasswordKind eKind,
                                                     const rtl::OUString& rPassword)
{
    const rtl::OUString aPassword = rPassword.toAsciiUpperCase();
    if (aPassword.isEmpty() || aPassword.indexOf(' ') >= 0)
        return NewDbMessage{NewDbResource::ErrorBadPassword};
    switch (eKind)
    {
    case PasswordKind::Control:
        m_aControlPassword = aPassword;
        m_nPasswordsCopied &= ~2;
        break;
    case PasswordKind::User:
        m_aUserPassword = aPassword;
        if (m_aDomainPassword.isEmpty())
        {
            m_aDomainPassword = aPassword;
            m_nPasswordsCopied |= 1;
        }
        if (m_aControlPassword.isEmpty())
        {
            m_aControlPassword = aPassword;
            m_nPasswordsCopied |= 2;
        }
        break;
    case PasswordKind::Domain:
        m_aDomainPassword = aPassword;
        m_nPasswordsCopied &= ~1;
        break;
    }
    return std::nullopt;
}

ONewDbState::Check ONewDbState::recheck() const
{
    Check aCheck;
    int nCount = 0;
    if (!m_aControlPassword.isEmpty() && !aControlUserName.isEmpty())
    {
        ++nCount;
        aCheck.eControlImage =
            (m_nPasswordsCopied & 2) ? NewDbResource::ImageCopied : NewDbResource::ImageReady;
    }
    if (!m_aUserPassword.isEmpty() && !aUserName.isEmpty())
    {
        ++nCount;
        aCheck.eUserImage = NewDbResource::ImageReady;
    }
    if (!m_aDomainPassword.isEmpty())
    {
        ++nCount;
        aCheck.eDomainImage =
            (m_nPasswordsCopied & 1) ? NewDbResource::ImageCopied : NewDbResource::ImageReady;
    }
    if (!aSysDevSpacePath.isEmpty() && !aTransactionLogPath.isEmpty() &&
        !aDataDevSpacePath.isEmpty() && aSysDevSpacePath != aTransactionLogPath &&
        aSysDevSpacePath != aDataDevSpacePath && aTransactionLogPath != aDataDevSpacePath)
        ++nCount;
    if (!m_aDatabaseName.isEmpty())
        ++nCount;
    aCheck.bOkEnabled = nCount == 5;
    return aCheck;
}

std::optional<NewDbMessage> ONewDbState::checkForCreation()
{
    for (const rtl::OUString* p : {&aSysDevSpacePath, &aTransactionLogPath, &aDataDevSpacePath})
        if (p->getLength() > MAX_PATH_LENGTH)
            return NewDbMessage{NewDbResource::InfoPathTooLong, "'#'", rtl::OUString(u"40")};
    if (aSysDevSpacePath.isEmpty())
        return NewDbMessage{NewDbResource::ErrorMissingPath, "$name$",
                            rtl::OUString(u"SYSDEVSPACE")};
    if (aTransactionLogPath.isEmpty())
        return NewDbMessage{NewDbResource::ErrorMissingPath, "$name$",
                            rtl::OUString(u"TRANSACTIONLOG")};
    if (aDataDevSpacePath.isEmpty())
        return NewDbMessage{NewDbResource::ErrorMissingPath, "$name$",
                            rtl::OUString(u"DATDEVSPACE")};
    if (aUserName == aControlUserName)
        return NewDbMessage{NewDbResource::ErrorSameUser};
    aDataDevSpacePath = urlOfPath(aDataDevSpacePath);
    aSysDevSpacePath = urlOfPath(aSysDevSpacePath);
    aTransactionLogPath = urlOfPath(aTransactionLogPath);
    return std::nullopt;
}

orv::Sequence<beans::PropertyValue> ONewDbState::buildRequest() const
{
    // One unit of a size field is a megabyte: 256 pages of 4096 bytes.
    return {property(u"ControlUser", orv::Any(aControlUserName.toAsciiUpperCase())),
            property(u"ControlPassword", orv::Any(m_aControlPassword)),
            property(u"User", orv::Any(aUserName.toAsciiUpperCase())),
            property(u"Password", orv::Any(m_aUserPassword)),
            property(u"DomainPassword", orv::Any(m_aDomainPassword)),
            property(u"CacheSize", orv::Any(rtl::OUString::number(nCacheSize * 256))),
            property(u"DatabaseName", orv::Any(aDatabaseNameText.toAsciiUpperCase())),
            property(u"DataDevSpace", orv::Any(aDataDevSpacePath)),
            property(u"SYSDEVSPACE", orv::Any(aSysDevSpacePath)),
            property(u"TRANSACTION_LOG", orv::Any(aTransactionLogPath)),
            property(u"DataDevSize", orv::Any(sal_Int32(nDataSize * 256))),
            property(u"LogDevSize", orv::Any(sal_Int32(nLogSize * 256)))};
}

ODatabaseCreator::ODatabaseCreator(const orv::Reference<qdbcxapi::XCreateCatalog>& xCreator,
                                   const orv::Sequence<beans::PropertyValue>& rRequest)
    : m_xCreator(xCreator), m_aRequest(rRequest)
{
}

void ODatabaseCreator::run()
{
    try
    {
        m_xCreator->createCatalog(m_aRequest);
    }
    catch (const orv::Exception& e)
    {
        // An SQL error and any other alike: the dialog must not end as if the database were
        // made.
        m_aError = e.Message;
    }
}

void ODatabaseCreator::onTerminated()
{
    if (m_aTerminate)
        m_aTerminate();
}

} // namespace adabasui
