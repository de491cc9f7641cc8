// A content over a file URL the system layer can map to a path, with its identifier, for the
// office's file access; its "IsFolder", "IsDocument", "Title", "TargetURL", "TargetDirURL" and
// "TypeDescription" properties, and "open" on a folder as a listing of its children.
#include <ucbhelper/content.hxx>
#include <ucbhelper/listing.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ucb/CommandAbortedException.hxx>
#include <com/tav/quor/ucb/InteractiveIOException.hxx>
#include <com/tav/quor/ucb/OpenCommandArgument2.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{

// Serves file URLs as contents whose commands read the file system, and gives callers a plain
// interface over them. Content::create makes a FileContent; the queries on Content then pack their
// question into a Command and run it through the content's command processor with the environment
// stored at creation. Both commands answer through createListing: one row for property values, one
// row per child for an opened folder. Failures end a command with CommandAbortedException, and a
// caller's interaction handler hears first about a path that getPropertyValues cannot examine.
class ContentIdentifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    explicit ContentIdentifier(const OUString& rURL) : m_aURL(rURL) {}

    OUString SAL_CALL getContentIdentifier() override { return m_aURL; }
    OUString SAL_CALL getContentProviderScheme() override
    {
        const sal_Int32 nColon = m_aURL.indexOf(u':');
        return nColon < 0 ? OUString() : m_aURL.copy(0, nColon).toAsciiLowerCase();
    }

private:
    OUString m_aURL;
};

// Gives an empty path when the URL cannot be mapped. Content::create makes the same conversion
// before it builds a FileContent, so contents made there have a URL that passed it.
fs::path pathOf(const OUString& rURL)
{
    OUString aPath;
    if (osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        return {};
    return fs::path(std::string(aPath.toUtf8().view()));
}

OUString urlOf(const fs::path& rPath)
{
    const OUString aPath = OUString::fromUtf8(rPath.string());
    OUString aURL;
    osl_getFileURLFromSystemPath(aPath.pData, &aURL.pData);
    return aURL;
}

/** The media type a package names in its first entry "mimetype", stored uncompressed as the
    package format asks; empty for any other file. */
OUString packageMediaType(const fs::path& rPath)
{
    // The fixed part of the entry header and the eight characters of the name are read in one go,
    // 38 bytes; a shorter file fails the read and has no media type. MAX_TYPE bounds the buffer
    // allocated below, since its size comes from the file.
    constexpr std::size_t HEADER = 30, NAME_LENGTH = 8, MAX_TYPE = 256;
    std::ifstream aIn(rPath, std::ios::binary);
    unsigned char aHeader[HEADER + NAME_LENGTH] = {};
    if (!aIn.read(reinterpret_cast<char*>(aHeader), sizeof aHeader))
        return OUString();
    // Numbers are stored low byte first. The bytes 50 4B 03 04 give u16(0) = 0x4B50 and u16(2) =
    // 0x0403, which u32(0) joins to 0x04034B50.
    auto u16 = [&aHeader](std::size_t n) { return unsigned(aHeader[n] | aHeader[n + 1] << 8); };
    auto u32 = [&u16](std::size_t n) { return u16(n) | u16(n + 2) << 16; };
    const bool bLocalHeader = u32(0) == 0x04034b50;
    const unsigned nMethod = u16(8), nSize = u32(18), nName = u16(26), nExtra = u16(28);
    if (!bLocalHeader || nMethod != 0 || nName != NAME_LENGTH || nSize == 0 || nSize > MAX_TYPE ||
        std::string_view(reinterpret_cast<char*>(aHeader) + HEADER, NAME_LENGTH) != "mimetype")
        return OUString();
    std::string aType(nSize, '\0');
    // The value follows the name and an extra field of variable length: with nExtra = 4 it starts
    // at byte 42.
    aIn.seekg(std::streamoff(HEADER + NAME_LENGTH + nExtra));
    if (!aIn.read(aType.data(), nSize))
        return OUString();
    return OUString::fromUtf8(aType);
}

orv::Any propertyOf(const fs::path& rPath, const OUString& rURL, const OUString& rName)
{
    // The error_code overloads keep a missing or unreadable path from throwing; both kinds then
    // read as false. Links are followed, so a link to a folder counts as a folder.
    std::error_code aError;
    const bool bFolder = fs::is_directory(rPath, aError);
    const bool bDocument = fs::is_regular_file(rPath, aError);
    if (rName == u"IsFolder")
        return orv::makeAny(bFolder);
    if (rName == u"IsDocument")
        return orv::makeAny(bDocument);
    if (rName == u"Title")
        return orv::makeAny(OUString::fromUtf8(rPath.filename().string()));
    if (rName == u"TargetURL" || rName == u"TargetDirURL")
        return orv::makeAny(rURL);
    // Only a regular file is opened to look for a media type; folders and other kinds answer an
    // empty string.
    if (rName == u"TypeDescription")
        return orv::makeAny(bDocument ? packageMediaType(rPath) : OUString());
    return orv::makeAny(OUString());
}

/** Why a path's kind cannot be told: NOT_EXISTING for one that is not there, GENERAL for one
    the system cannot examine (a loop of links, a name too long); none when it can. */
std::optional<ucb::IOErrorCode> ioErrorOf(const fs::path& rPath)
{
    std::error_code aError;
    const fs::file_status aStatus = fs::status(rPath, aError);
    // This test comes before the one on aError because a missing path can set the error too, and
    // would then be reported as GENERAL.
    if (aStatus.type() == fs::file_type::not_found)
        return ucb::IOErrorCode_NOT_EXISTING;
    if (aError)
        return ucb::IOErrorCode_GENERAL;
    return std::nullopt;
}

/** A failure handed to the caller's handler; it offers no way on: the command aborts. */
class IORequest : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    explicit IORequest(const ucb::InteractiveIOException& rError) : m_aError(rError) {}
    orv::Any SAL_CALL getRequest() override { return orv::makeAny(m_aError); }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>>
        SAL_CALL getContinuations() override
    {
        return {};
    }

private:
    ucb::InteractiveIOException m_aError;
};

// Keeps the URL but no file state: each command maps the URL to a path and looks at the disk
// again, so two calls can give different answers if the file changed in between.
class FileContent : public cppo::WeakImplHelper<ucb::XContent, ucb::XCommandProcessor>
{
public:
    explicit FileContent(const OUString& rURL)
        : m_aURL(rURL), m_xIdentifier(new ContentIdentifier(rURL))
    {
    }

    orv::Reference<ucb::XContentIdentifier> SAL_CALL getIdentifier() override
    {
        return m_xIdentifier;
    }
    OUString SAL_CALL getContentType() override
    {
        return OUString(u"application/vnd.tav.quor-file");
    }

    sal_Int32 SAL_CALL createCommandIdentifier() override { return ++m_nCommands; }
    // There is nothing to interrupt by identifier: execute does its work before it returns and
    // ignores the identifier it is given.
    void SAL_CALL abort(sal_Int32) override {}
    orv::Any SAL_CALL execute(const ucb::Command& rCommand, sal_Int32,
                              const orv::Reference<ucb::XCommandEnvironment>& rEnv) override
    {
        if (rCommand.Name == u"getPropertyValues")
        {
            // This must run before any property is read: with a handler, a missing path aborts
            // here, while without one the command goes on and answers false for both kinds.
            reportUnreadablePath(rEnv);
            orv::Sequence<beans::Property> aProperties;
            rCommand.Argument >>= aProperties;
            ucbhelper::ListingRow aRow{m_aURL, {}};
            for (const beans::Property& rProperty : aProperties)
                aRow.values.push_back(propertyOf(pathOf(m_aURL), m_aURL, rProperty.Name));
            orv::Reference<qdbc::XResultSet> xValues = ucbhelper::createListing({aRow});
            // Moves onto the single row, so that the caller can read the columns through XRow
            // without stepping the cursor itself.
            xValues->next();
            return orv::makeAny(orv::Reference<qdbc::XRow>(xValues, orv::QUERY));
        }
        if (rCommand.Name == u"open")
            return orv::makeAny(open(rCommand.Argument));
        throw ucb::CommandAbortedException(u"unsupported command " + rCommand.Name, *this);
    }

private:
    /** A caller with a handler hears why the path's kind cannot be told, and the command ends. */
    void reportUnreadablePath(const orv::Reference<ucb::XCommandEnvironment>& rEnv)
    {
        orv::Reference<task::XInteractionHandler> xHandler;
        if (rEnv.is())
            xHandler = rEnv->getInteractionHandler();
        // Without a handler nobody can be told, so the command carries on instead of aborting.
        if (!xHandler.is())
            return;
        const std::optional<ucb::IOErrorCode> oCode = ioErrorOf(pathOf(m_aURL));
        if (!oCode)
            return;
        const OUString aMessage =
            (*oCode == ucb::IOErrorCode_NOT_EXISTING ? OUString(u"there is nothing at ")
                                                     : OUString(u"the path cannot be examined: ")) +
            m_aURL;
        // The handler is told first, then the command aborts whatever the handler did, as the
        // request offers no continuations to choose from.
        xHandler->handle(new IORequest(ucb::InteractiveIOException(aMessage, *this, *oCode)));
        throw ucb::CommandAbortedException(aMessage, *this);
    }

    /** The children, by name so that a listing does not depend on the file system's order. */
    orv::Reference<qdbc::XResultSet> open(const orv::Any& rArgument)
    {
        ucb::OpenCommandArgument2 aOpen;
        rArgument >>= aOpen;
        const fs::path aFolder = pathOf(m_aURL);
        std::error_code aError;
        if (!fs::is_directory(aFolder, aError))
            throw ucb::CommandAbortedException(u"no folder: " + m_aURL, *this);
        std::vector<fs::path> aChildren;
        // A folder that cannot be opened yields an end iterator, so its listing is empty.
        for (const fs::directory_entry& rEntry : fs::directory_iterator(aFolder, aError))
        {
            const bool bFolder = rEntry.is_directory(aError);
            const bool bDocument = rEntry.is_regular_file(aError);
            // With OPEN_MODE_ALL neither test applies, so a child that is neither folder nor
            // regular file, such as a dangling link, is listed; the other two modes both drop it.
            if ((aOpen.Mode == ucbhelper::OPEN_MODE_FOLDERS && !bFolder) ||
                (aOpen.Mode == ucbhelper::OPEN_MODE_DOCUMENTS && !bDocument))
                continue;
            aChildren.push_back(rEntry.path());
        }
        // The children share one parent, so comparing whole paths orders them by file name, and by
        // character code: "B.txt" comes before "a.txt".
        std::sort(aChildren.begin(), aChildren.end());
        std::vector<ucbhelper::ListingRow> aRows;
        for (const fs::path& rChild : aChildren)
        {
            ucbhelper::ListingRow aRow{urlOf(rChild), {}};
            // Values are added in the order the properties were asked for, which fixes the column
            // numbers: the first property is column 1.
            for (const beans::Property& rProperty : aOpen.Properties)
                aRow.values.push_back(propertyOf(rChild, aRow.identifier, rProperty.Name));
            aRows.push_back(std::move(aRow));
        }
        return ucbhelper::createListing(std::move(aRows));
    }

    OUString m_aURL;
    orv::Reference<ucb::XContentIdentifier> m_xIdentifier;
    // The last identifier handed out; the first command gets 1.
    sal_Int32 m_nCommands = 0;
};

// Callers can use the result without a null check, as a content lacking the command interface
// raises here.
orv::Reference<ucb::XCommandProcessor> processorOf(const orv::Reference<ucb::XContent>& rContent)
{
    orv::Reference<ucb::XCommandProcessor> xProcessor(rContent, orv::QUERY);
    if (!xProcessor.is())
        throw ucb::CommandAbortedException(u"the content runs no commands", rContent);
    return xProcessor;
}

} // namespace

namespace ucbhelper
{

Content::Content(const orv::Reference<ucb::XContent>& rContent,
                 const orv::Reference<ucb::XCommandEnvironment>& rEnv)
    : m_xContent(rContent), m_xEnv(rEnv)
{
}

bool Content::create(const OUString& rURL, const orv::Reference<ucb::XCommandEnvironment>& rEnv,
                     Content& rContent)
{
    // A file URL the system layer can map to a path is served, existing or not, as a file
    // may be made at that place.
    if (!rURL.startsWithIgnoreAsciiCase(OUString(u"file:")))
        return false;
    // Only the success of the mapping matters here; the path is dropped and pathOf works it out
    // again when a command runs. rContent is assigned after both checks, so it keeps its old value
    // on false.
    OUString aPath;
    if (osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        return false;
    rContent.m_xContent = new FileContent(rURL);
    rContent.m_xEnv = rEnv;
    return true;
}

orv::Any Content::getPropertyValue(const OUString& rName)
{
    orv::Reference<ucb::XCommandProcessor> xProcessor = processorOf(m_xContent);
    ucb::Command aCommand;
    aCommand.Name = u"getPropertyValues";
    orv::Sequence<beans::Property> aProperties(1);
    aProperties[0].Name = rName;
    aCommand.Argument <<= aProperties;
    orv::Reference<qdbc::XRow> xRow;
    xProcessor->execute(aCommand, xProcessor->createCommandIdentifier(), m_xEnv) >>= xRow;
    // One property was asked for, so its value is in column 1. An answer that holds no row gives
    // an empty Any.
    return xRow.is() ? xRow->getObject(1, {}) : orv::Any();
}

bool Content::isFolder()
{
    // The extraction leaves the variable alone when the value is no boolean, so the starting false
    // is the answer then.
    bool bFolder = false;
    getPropertyValue(u"IsFolder") >>= bFolder;
    return bFolder;
}

bool Content::isDocument()
{
    bool bDocument = false;
    getPropertyValue(u"IsDocument") >>= bDocument;
    return bDocument;
}

orv::Reference<qdbc::XResultSet> Content::createCursor(const orv::Sequence<OUString>& rNames,
                                                       ResultSetInclude eMode)
{
    // Asking first gives an empty cursor for a non-folder, where "open" would raise. It also
    // brings in the handler, which "open" does not consult: a missing path raises here if m_xEnv
    // has a handler, and returns empty if not.
    if (!isFolder())
        return {};
    orv::Reference<ucb::XCommandProcessor> xProcessor = processorOf(m_xContent);
    ucb::OpenCommandArgument2 aOpen;
    // The two enumerations number their values differently, so a cast would not do:
    // INCLUDE_FOLDERS_ONLY is 0, which as an open mode means everything.
    aOpen.Mode = eMode == INCLUDE_FOLDERS_ONLY     ? OPEN_MODE_FOLDERS
                 : eMode == INCLUDE_DOCUMENTS_ONLY ? OPEN_MODE_DOCUMENTS
                                                   : OPEN_MODE_ALL;
    aOpen.Properties.realloc(rNames.getLength());
    // Keeps the caller's order of names, on which the column numbers of the cursor depend.
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aOpen.Properties[i].Name = rNames[i];
    ucb::Command aCommand;
    aCommand.Name = u"open";
    aCommand.Argument <<= aOpen;
    orv::Reference<qdbc::XResultSet> xResult;
    xProcessor->execute(aCommand, xProcessor->createCommandIdentifier(), m_xEnv) >>= xResult;
    return xResult;
}

} // namespace ucbhelper
