// A connection of a file driver: the folder whose files are the tables, and its settings.
#include <file/FConnection.hxx>

#include <file/FCatalog.hxx>
#include <file/FDatabaseMetaData.hxx>
#include <file/FDriver.hxx>
#include <file/FPreparedStatement.hxx>
#include <file/FStatement.hxx>

#include <dbcommon/dbexception.hxx>

#include <basetools/urlobj.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <osl/file.h>
#include <osl/thread.h>

#include <algorithm>
#include <filesystem>

namespace connectivity::file
{

OConnection::OConnection(OFileDriver* pDriver)
    : OSubComponent<OConnection, OMetaConnection_BASE>(static_cast<qdbc::XDriver*>(pDriver), this),
      m_pDriver(pDriver)
{
}

OConnection::~OConnection()
{
    // close starts with a disposed check, so a connection that is already closed must not go
    // through it again.
    if (!isClosed())
        close();
}

void OConnection::release() noexcept
{
    relase_ChildImpl();
}

namespace
{

rtl::OUString systemPathOf(const rtl::OUString& rFileURL)
{
    rtl::OUString aPath;
    // Failure is reported as an empty string, which construct tests for before it accepts the
    // folder.
    if (osl_getSystemPathFromFileURL(rFileURL.pData, &aPath.pData) != osl_File_E_None)
        return rtl::OUString();
    return aPath;
}

std::filesystem::path fsPath(const rtl::OUString& rPath)
{
    // Paths travel as UTF-8 bytes; getDir turns the file names it finds back with fromUtf8, so the
    // two conversions must stay a pair.
    rtl::OString a = rPath.toUtf8();
    return std::filesystem::path(std::string(a.getStr(), std::size_t(a.getLength())));
}

} // namespace

void OConnection::construct(const rtl::OUString& rURL,
                            const orv::Sequence<beans::PropertyValue>& rInfo)
{
    // The count is raised while construct runs, because a temporary reference to this object, such
    // as the error context from self(), would otherwise take it back to zero on release and
    // destroy the object. The guard lowers the count on every exit, including the throws, and does
    // so without calling release.
    osl_atomic_increment(&m_refCount);
    struct Decrement
    {
        oslInterlockedCount& r;
        ~Decrement() { osl_atomic_decrement(&r); }
    } aDecrement{m_refCount};

    rtl::OUString aExtension;
    for (const beans::PropertyValue& rProp : rInfo)
    {
        if (rProp.Name == u"Extension")
            rProp.Value >>= aExtension;
        else if (rProp.Name == u"CharSet")
        {
            rtl::OUString aCharSet;
            rProp.Value >>= aCharSet;
            OCharsetMap aMap;
            auto it = aMap.find(aCharSet);
            // An unknown character set name is not an error: it becomes DONTKNOW and is replaced
            // by the thread's encoding further down.
            m_nTextEncoding = it != aMap.end() ? it->getEncoding() : RTL_TEXTENCODING_DONTKNOW;
        }
        else if (rProp.Name == u"ShowDeleted")
            rProp.Value >>= m_bShowDeleted;
        else if (rProp.Name == u"EnableSQL92Check")
            rProp.Value >>= m_bCheckSQL92;
    }

    // The folder is everything after the second colon ("qdbc:file:<folder>").
    sal_Int32 nFirst = rURL.indexOf(':');
    sal_Int32 nSecond = nFirst >= 0 ? rURL.indexOf(':', nFirst + 1) : -1;
    // For "qdbc:file:/home/data" the colons are at 4 and 9, so the copy from 10 gives
    // "/home/data". With fewer than two colons the folder is empty.
    rtl::OUString aFolder = nSecond >= 0 ? rURL.copy(nSecond + 1) : rtl::OUString();

    INetURLObject aURL;
    aURL.SetSmartProtocol(INET_PROT_FILE);
    // A plain absolute path is first turned into a file URL; text that already starts with "file:"
    // goes to the parser as it is.
    if (!aFolder.startsWith(u"file:") && aFolder.startsWith(u"/"))
    {
        rtl::OUString aFileURL;
        osl_getFileURLFromSystemPath(aFolder.pData, &aFileURL.pData);
        aFolder = aFileURL;
    }
    aURL.SetSmartURL(aFolder);
    if (aURL.HasError() || aURL.GetProtocol() != INET_PROT_FILE)
        throwUrlNotValid(aFolder, rtl::OUString());
    // The URL is stored before the path checks, since they read it back through getURL, also for
    // their error messages.
    setURL(aURL.GetMainURL(INetURLObject::NO_DECODE));

    if (m_nTextEncoding == RTL_TEXTENCODING_DONTKNOW)
    {
        // m_bDefaultTextEncoding records that the encoding was taken from the thread and not from
        // the settings.
        m_nTextEncoding = osl_getThreadTextEncoding();
        m_bDefaultTextEncoding = true;
    }
    // An empty or absent setting keeps the extension the member already holds.
    if (!aExtension.isEmpty())
        m_aFilenameExtension = aExtension;

    rtl::OUString aPath = systemPathOf(getURL());
    std::error_code ec;
    std::filesystem::path aFsPath = fsPath(aPath);
    if (aPath.isEmpty())
        throwUrlNotValid(getURL(), rtl::OUString());
    // With the error_code forms a path that cannot be inspected answers false instead of raising a
    // filesystem error, so it ends in the SQL error of the last branch.
    if (std::filesystem::is_directory(aFsPath, ec))
    {
        m_aFolderURL = getURL();
        m_aFolderPath = aPath;
    }
    else if (std::filesystem::is_regular_file(aFsPath, ec))
    {
        // A URL naming a document: its folder holds the tables.
        sal_Int32 nSlash = getURL().lastIndexOf('/');
        m_aFolderURL = getURL().copy(0, nSlash);
        m_aFolderPath = systemPathOf(m_aFolderURL);
    }
    else
        throwUrlNotValid(getURL(), rtl::OUString(u"The folder does not exist."));
    if (m_aFolderPath.isEmpty())
        throwUrlNotValid(getURL(), rtl::OUString());

    // Extensions are compared as plain text, in matchesExtension as in getTables, so a wildcard
    // would not work as a pattern and is refused here.
    if (m_aFilenameExtension.indexOf('*') >= 0 || m_aFilenameExtension.indexOf('?') >= 0)
        throw qdbc::SQLException();
}

std::vector<rtl::OUString> OConnection::getDir() const
{
    std::vector<rtl::OUString> aNames;
    // The path is empty after disposing, so a closed connection lists no files instead of reading
    // some other folder.
    if (m_aFolderPath.isEmpty())
        return aNames;
    std::error_code ec;
    // An error while opening or advancing ends the loop and keeps the names found so far. An entry
    // that cannot be inspected is only skipped, because increment sets the error code anew before
    // the loop tests it.
    for (std::filesystem::directory_iterator it(fsPath(m_aFolderPath), ec), end; !ec && it != end;
         it.increment(ec))
    {
        if (!it->is_regular_file(ec))
            continue;
        std::string aName = it->path().filename().string();
        aNames.push_back(rtl::OUString::fromUtf8(aName));
    }
    // The order of a directory iterator is unspecified; sorting gives callers the same order on
    // each call. The comparison is by character code, so "B" comes before "a".
    std::sort(aNames.begin(), aNames.end(),
              [](const rtl::OUString& a, const rtl::OUString& b) { return a.compareTo(b) < 0; });
    return aNames;
}

bool OConnection::matchesExtension(const rtl::OUString& rExtension) const
{
    // ODatabaseMetaData::getTables sets this flag once it has probed the folder. When it is false,
    // "DBF" matches "dbf"; only ASCII letters are folded.
    if (m_bCaseSensitiveExtension)
        return rExtension == m_aFilenameExtension;
    return rExtension.toAsciiLowerCase() == m_aFilenameExtension.toAsciiLowerCase();
}

void OConnection::throwUrlNotValid(const rtl::OUString& rURL, const rtl::OUString& rMessage)
{
    qdbc::SQLException aError;
    aError.Message = m_aResources.getResourceStringWithSubstitution(
        ResourceId::STR_URI_SYNTAX_ERROR, "$URL$", rURL);
    aError.SQLState = rtl::OUString(u"S1000");
    aError.ErrorCode = 0;
    aError.Context = self();
    // The outer message has a fixed text around the URL, so a more exact reason travels as the
    // chained NextException. This method does not return.
    if (!rMessage.isEmpty())
        aError.NextException =
            orv::Any(dbtools::createSQLException(rMessage, rtl::OUString(), self()));
    throw aError;
}

rtl::OUString OConnection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.drivers.file.Connection");
}
bool OConnection::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}
orv::Sequence<rtl::OUString> OConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

orv::Reference<qdbcxapi::XTablesSupplier> OConnection::createCatalog()
{
    return catalogOf<OFileCatalog>(this);
}

orv::Reference<qdbc::XDatabaseMetaData> OConnection::getMetaData()
{
    return metaDataOf<ODatabaseMetaData>();
}

orv::Reference<qdbc::XStatement> OConnection::createStatement()
{
    return newStatement<OStatement>();
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareStatement(const rtl::OUString& sql)
{
    return newPreparedStatement<OPreparedStatement>(sql);
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareCall(const rtl::OUString&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", self());
}

rtl::OUString OConnection::nativeSQL(const rtl::OUString& sql)
{
    return sql;
}

void OConnection::setAutoCommit(bool autoCommit)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    m_bAutoCommit = autoCommit;
}

bool OConnection::getAutoCommit()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    return m_bAutoCommit;
}

// There are no transactions: writes cannot be taken back, whatever setAutoCommit has stored. The
// metadata says the same through supportsTransactions.
void OConnection::commit() {}
void OConnection::rollback() {}

bool OConnection::isClosed()
{
    // Unlike its neighbours this has no disposed check, since it must be able to answer for a
    // closed connection; the destructor relies on that.
    osl::MutexGuard aGuard(m_aMutex);
    return rBHelper.bDisposed;
}

void OConnection::setReadOnly(bool readOnly)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    m_bReadOnly = readOnly;
}

bool OConnection::isReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    return m_bReadOnly;
}

void OConnection::setCatalog(const rtl::OUString&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::setCatalog", self());
}

rtl::OUString OConnection::getCatalog()
{
    return rtl::OUString();
}

void OConnection::setTransactionIsolation(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XConnection::setTransactionIsolation", self());
}

sal_Int32 OConnection::getTransactionIsolation()
{
    return 0;
}
orv::Reference<container::XNameAccess> OConnection::getTypeMap()
{
    return {};
}
void OConnection::setTypeMap(const orv::Reference<container::XNameAccess>&) {}

void OConnection::close()
{
    {
        // The inner block gives the lock back before dispose runs, so close does not hold it
        // during the teardown. A second close ends at the check.
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
    }
    dispose();
}

orv::Any OConnection::getWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_aWarnings.empty())
        return {};
    // The chain is built from the back: for warnings A, B, C it starts with C, hangs it on a copy
    // of B, then that on a copy of A, and returns A. The stored warnings stay unchanged, so
    // repeated calls give the same chain.
    qdbc::SQLWarning aChain = m_aWarnings.back();
    for (auto it = m_aWarnings.rbegin() + 1; it != m_aWarnings.rend(); ++it)
    {
        qdbc::SQLWarning aWarning = *it;
        aWarning.NextException = orv::Any(aChain);
        aChain = aWarning;
    }
    return orv::Any(aChain);
}

void OConnection::clearWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aWarnings.clear();
}

void OConnection::appendWarning(const qdbc::SQLWarning& rWarning)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Messages alone decide what is a duplicate: a warning with a known text is dropped even if
    // its state or code differs. This keeps a problem that repeats from filling the list.
    for (const qdbc::SQLWarning& rHeld : m_aWarnings)
        if (rHeld.Message == rWarning.Message)
            return;
    m_aWarnings.push_back(rWarning);
}

orv::Sequence<sal_Int8> OConnection::getOrvTunnelImplementationId()
{
    // One id serves all connections for the life of the process; getSomething compares against it
    // to hand out the object behind an interface.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return OMetaConnection::getSomething(rId);
}

void OConnection::disposing()
{
    // dispose leads here. Clearing the folder path makes getDir return nothing from now on, and
    // dropping m_xCatalog releases the connection's reference to its catalog. dispose_ChildImpl
    // comes last, after the connection's own state is gone.
    osl::MutexGuard aGuard(m_aMutex);
    OMetaConnection::disposing();
    m_bClosed = true;
    m_aFolderURL = rtl::OUString();
    m_aFolderPath = rtl::OUString();
    m_xCatalog = orv::Reference<qdbcxapi::XTablesSupplier>();
    dispose_ChildImpl();
}

} // namespace connectivity::file
