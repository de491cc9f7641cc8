// The scan of a media descriptor and the write-back of what a deep type detection learnt, shared by
// the detectors.
#include "detectframe.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>
#include <ucbhelper/commandenvironment.hxx>
#include <ucbhelper/content.hxx>

#include <com/tav/quor/document/BrokenPackageRequest.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ucb/InteractiveAppException.hxx>
#include <rtl/ref.hxx>
#include <rtl/uri.hxx>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace detectframe
{
namespace
{
// Reads a media descriptor, finds out the type of its medium and records what was learnt on the
// way. The order is scan, which picks out entries and their positions, then takeMedium and
// openPackage, which gather results in an Outcome, and last writeBack, the one step that changes
// the descriptor. Positions in a Scan hold only while descriptor entries are not moved or removed
// in between. A package that does not open normally may be repaired with a person's consent;
// packageType turns the state reached into a type name. Compound files take a separate way through
// readCompoundFile.
constexpr sal_uInt64 COMPOUND_FILE_LIMIT = 256 * 1024 * 1024;
constexpr sal_uInt8 COMPOUND_FILE_MAGIC[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

void store(orv::Sequence<beans::PropertyValue>& rDescriptor, sal_Int32 nIndex,
           const char16_t* pName, const orv::Any& rValue)
{
    // A negative index stands for an entry that is not there yet: with three entries the new one
    // goes to index 3 and gets its name. An existing entry keeps its name and place and only
    // changes its value.
    if (nIndex < 0)
    {
        nIndex = rDescriptor.getLength();
        rDescriptor.realloc(nIndex + 1);
        rDescriptor.getArray()[nIndex].Name = pName;
    }
    rDescriptor.getArray()[nIndex].Value = rValue;
}

// The medium's file as a stream, opened when first read, so that the descriptor can carry it
// without holding the file open for a detection that does not need it.
class FileInputStream final : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    explicit FileInputStream(std::string aPath) : m_aPath(std::move(aPath)) {}
    ~FileInputStream() override
    {
        if (m_pFile)
            std::fclose(m_pFile);
    }

    sal_Int32 SAL_CALL readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nBytes) override
    {
        // Called before rData is touched, so a closed stream or a file that cannot be opened
        // throws and leaves the caller's buffer as it was.
        FILE* pFile = file();
        // Sized for the whole request, then cut to what came: asking for 100 bytes with 30 left
        // returns 30 and a sequence of 30, and at the end of the file both are 0. A negative count
        // reads nothing.
        rData.realloc(std::max<sal_Int32>(nBytes, 0));
        const std::size_t n =
            std::fread(rData.getArray(), 1, std::size_t(rData.getLength()), pFile);
        if (std::ferror(pFile))
            throw io::IOException(u"cannot read " + OUString::fromUtf8(m_aPath), *this);
        rData.realloc(sal_Int32(n));
        return sal_Int32(n);
    }
    sal_Int32 SAL_CALL readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // The interface allows fewer bytes than nMax, but a regular file does not keep its reader
        // waiting for more, so the full read serves here too.
        return readBytes(rData, nMax);
    }
    void SAL_CALL skipBytes(sal_Int32 nBytes) override
    {
        // fseek may go past the end of a file without failing; the next read then gives 0 bytes. A
        // negative count skips nothing, so the stream cannot be moved backwards.
        if (std::fseek(file(), std::max<sal_Int32>(nBytes, 0), SEEK_CUR) != 0)
            throw io::IOException(u"cannot skip in " + OUString::fromUtf8(m_aPath), *this);
    }
    sal_Int32 SAL_CALL available() override
    {
        FILE* pFile = file();
        // Measures by going to the end and back, which leaves the reading position as it was. The
        // clamp answers 0 for a position past the end, and keeps a rest larger than SAL_MAX_INT32
        // from overflowing the cast.
        const long nHere = std::ftell(pFile);
        std::fseek(pFile, 0, SEEK_END);
        const long nEnd = std::ftell(pFile);
        std::fseek(pFile, nHere, SEEK_SET);
        return sal_Int32(std::clamp<long>(nEnd - nHere, 0, SAL_MAX_INT32));
    }
    void SAL_CALL closeInput() override
    {
        // The first close succeeds even when nothing was read and no file was ever opened; a
        // second one throws.
        if (!m_pFile && m_bClosed)
            throw io::NotConnectedException(u"the stream is closed", *this);
        if (m_pFile)
            std::fclose(m_pFile);
        m_pFile = nullptr;
        m_bClosed = true;
    }

private:
    FILE* file()
    {
        // Has to come before the opening below: m_pFile is null after closeInput too, and the file
        // would be opened afresh from its start.
        if (m_bClosed)
            throw io::NotConnectedException(u"the stream is closed", *this);
        ErrCode nError = ERRCODE_NONE;
        if (!m_pFile)
            m_pFile = QvOpenRegularFile(m_aPath, nError);
        if (!m_pFile)
            throw io::IOException(u"cannot open " + OUString::fromUtf8(m_aPath) +
                                      (nError == ERRCODE_IO_NOTAFILE
                                           ? OUString(u": it is no regular file")
                                           : OUString()),
                                  *this);
        return m_pFile;
    }

    std::string m_aPath;
    FILE* m_pFile = nullptr;
    bool m_bClosed = false;
};

// Remembers that the handler picked this answer. The asker keeps a reference of its own and looks
// at isSelected once handle has returned.
template <class Interface> class Continuation final : public cppo::WeakImplHelper<Interface>
{
public:
    void SAL_CALL select() override { m_bSelected = true; }
    bool isSelected() const { return m_bSelected; }

private:
    bool m_bSelected = false;
};

// A request around an exception value with the continuations on offer.
class Request final : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    Request(orv::Any aRequest,
            orv::Sequence<orv::Reference<task::XInteractionContinuation>> aContinuations)
        : m_aRequest(std::move(aRequest)), m_aContinuations(std::move(aContinuations))
    {
    }
    orv::Any SAL_CALL getRequest() override { return m_aRequest; }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>>
        SAL_CALL getContinuations() override
    {
        return m_aContinuations;
    }

private:
    orv::Any m_aRequest;
    orv::Sequence<orv::Reference<task::XInteractionContinuation>> m_aContinuations;
};

// Asks about the broken package; whether the person approved. A notice offers approve only.
bool askAboutBrokenPackage(const orv::Reference<task::XInteractionHandler>& xHandler,
                           const OUString& rTitle, bool bQuestion)
{
    com::tav::quor::document::BrokenPackageRequest aWhat;
    aWhat.Message = bQuestion ? u"\"" + rTitle +
                                    u"\" is damaged. Should the office open what can still be "
                                    u"read of it?"
                              : u"\"" + rTitle + u"\" is damaged and cannot be opened.";
    aWhat.Title = rTitle;
    // Held by its class and not by its interface, because isSelected is no part of what the
    // handler sees.
    rtl::Reference<Continuation<task::XInteractionApprove>> xApprove =
        new Continuation<task::XInteractionApprove>;
    std::vector<orv::Reference<task::XInteractionContinuation>> aOffered{xApprove.get()};
    if (bQuestion)
        aOffered.push_back(new Continuation<task::XInteractionDisapprove>);
    xHandler->handle(new Request(orv::Any(aWhat), {aOffered.data(), sal_Int32(aOffered.size())}));
    // Disapproving and picking nothing at all both come out as false.
    return xApprove->isSelected();
}

// The error a package that cannot be read at all is shown with; the handler's failure to show
// it changes nothing of the detection.
void showStorageError(const orv::Reference<task::XInteractionHandler>& xHandler, ErrCode nError)
{
    com::tav::quor::ucb::InteractiveAppException aWhat;
    aWhat.Code = sal_uInt32(nError);
    rtl::Reference<Continuation<task::XInteractionApprove>> xApprove =
        new Continuation<task::XInteractionApprove>;
    try
    {
        const orv::Reference<task::XInteractionContinuation> xOnly(xApprove.get());
        xHandler->handle(new Request(orv::Any(aWhat), {&xOnly, 1}));
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException(); // shown or not, the package stays unread
    }
}

// The last segment of the medium's URL (a final slash ignored), decoded as UTF-8.
OUString titleOf(const QfxMedium& rMedium)
{
    OUString aURL = rMedium.GetURLObject().GetMainURL();
    if (aURL.endsWith(u"/"))
        aURL = aURL.copy(0, aURL.getLength() - 1);
    // The segment is cut out before it is decoded, so an encoded slash stays in the name:
    // a%2Fb.odt becomes a/b.odt and not b.odt. Without a slash lastIndexOf gives -1, and the copy
    // starts at 0 with the whole text.
    return rtl::Uri::decode(aURL.copy(aURL.lastIndexOf('/') + 1), rtl_UriDecodeWithCharset,
                            RTL_TEXTENCODING_UTF8);
}
} // namespace

// One pass over the entries; names it does not know are passed over, and of two entries with the
// same name the later one counts. A value of another type than its field leaves the field
// unchanged, as >>= then assigns nothing.
Scan scan(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    Scan s;
    for (sal_Int32 i = 0; i < rDescriptor.getLength(); ++i)
    {
        const beans::PropertyValue& r = rDescriptor[i];
        // URL wins wherever it stands: it overwrites a FileName read earlier, while a FileName
        // that comes later is taken only as long as aURL is empty.
        if (r.Name == u"URL")
            r.Value >>= s.aURL;
        else if (s.aURL.isEmpty() && r.Name == u"FileName")
            r.Value >>= s.aURL;
        else if (r.Name == u"TypeName")
            r.Value >>= s.aTypeName;
        else if (r.Name == u"FilterName")
            r.Value >>= s.aFilterName;
        else if (r.Name == u"InputStream")
            s.nInputStream = i;
        else if (r.Name == u"ReadOnly")
        {
            s.nReadOnly = i;
            r.Value >>= s.bReadOnlyRequest;
        }
        else if (r.Name == u"UCBContent")
            s.nUCBContent = i;
        else if (r.Name == u"AsTemplate")
        {
            r.Value >>= s.bAsTemplate;
            s.nAsTemplate = i;
        }
        else if (r.Name == u"RepairPackage")
            r.Value >>= s.bRepairRequested;
        else if (r.Name == u"DocumentTitle")
            s.nDocumentTitle = i;
        else if (r.Name == u"InteractionHandler")
            r.Value >>= s.xHandler;
    }
    return s;
}

void takeMedium(const QfxMedium& rMedium, const Scan& rScan, Outcome& rOutcome)
{
    const OUString aPath = rMedium.GetPhysicalName();
    // Set even when the medium has no local path, since writeBack reports a read-only state only
    // for a medium that was opened.
    rOutcome.bOpened = true;
    // Either reason is enough: the caller asked for read-only, or the file cannot be written. An
    // empty path counts as not writable.
    rOutcome.bReadOnly = rScan.bReadOnlyRequest || !isWritable(aPath);
    if (aPath.isEmpty())
        return;
    rOutcome.xInputStream = new FileInputStream(aPath.toUtf8().getStr());
    ucbhelper::Content aContent;
    // A content that cannot be created does not stop the detection: xContent stays as it was, and
    // writeBack adds no UCBContent for an empty one.
    if (ucbhelper::Content::create(rMedium.GetURLObject().GetMainURL(),
                                   new ucbhelper::CommandEnvironment(rScan.xHandler), aContent))
        rOutcome.xContent = aContent.get();
}

void writeBack(orv::Sequence<beans::PropertyValue>& rDescriptor, const Scan& rScan,
               const Outcome& rOutcome)
{
    // A stream or content that the caller supplied stays in place, even when the medium gave one
    // as well.
    if (rScan.nInputStream < 0 && rOutcome.xInputStream.is())
        store(rDescriptor, -1, u"InputStream", orv::Any(rOutcome.xInputStream));
    if (rScan.nUCBContent < 0 && rOutcome.xContent.is())
        store(rDescriptor, -1, u"UCBContent", orv::Any(rOutcome.xContent));
    // Without a medium no read-only state was reported: a request is answered false.
    const bool bReported = rOutcome.bOpened && rOutcome.bReadOnly;
    // Written only when it differs from the request. Without a request, a writable file leaves the
    // descriptor alone, while a write-protected one gains a ReadOnly entry set to true.
    if (bReported != rScan.bReadOnlyRequest)
        store(rDescriptor, rScan.nReadOnly, u"ReadOnly", orv::Any(bReported));
    const bool bRepair = !rScan.bRepairRequested && rOutcome.bRepairAllowed;
    if (bRepair)
        store(rDescriptor, -1, u"RepairPackage", orv::Any(true));
    // A repaired document is opened as a new one: saving must not replace what is left of it.
    if (rScan.bAsTemplate || bRepair)
        store(rDescriptor, rScan.nAsTemplate, u"AsTemplate", orv::Any(true));
    // An empty title is not written, so a DocumentTitle already in the descriptor is not wiped.
    if (!rOutcome.aDocumentTitle.isEmpty())
        store(rDescriptor, rScan.nDocumentTitle, u"DocumentTitle",
              orv::Any(rOutcome.aDocumentTitle));
}

bool isFactoryUrl(const OUString& rURL)
{
    const OUString aPrefix(FACTORY_PREFIX);
    // The bare prefix names no factory, so at least one more character has to follow it.
    return rURL.startsWith(aPrefix) && rURL.getLength() > aPrefix.getLength();
}

bool namesFactory(const OUString& rURL, const char16_t* pFactory)
{
    const OUString aName = OUString(FACTORY_PREFIX) + pFactory;
    sal_Int32 n = std::min(rURL.getLength(), aName.getLength());
    return rURL.copy(0, n) == aName.copy(0, n);
}

const QfxFilter* importLookupInFactory(const char16_t* pFactory, const OUString& rTypeName)
{
    // The default filter serves only to get at the factory's service name, which the matcher is
    // built for; what is returned is the filter found for rTypeName. Null comes back for a factory
    // without a default filter and for an empty type name.
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(OUString(FACTORY_PREFIX) + pFactory);
    if (!pDefault || rTypeName.isEmpty())
        return nullptr;
    return QfxFilterMatcher(pDefault->GetServiceName())
        .GetFilter4EA(rTypeName, QFX_FILTER_IMPORT, QFX_FILTER_NOTINSTALLED);
}

bool isWritable(const OUString& rSystemPath)
{
    // access answers for the process's real user and for the moment of the call. A path that does
    // not exist counts as not writable.
    return ::access(rtl::OUStringToOString(rSystemPath, RTL_TEXTENCODING_UTF8).getStr(), W_OK) == 0;
}

bool looksLikePackage(const sal_uInt8* pStart, sal_Size nLength)
{
    // Matches the signature of a ZIP file's local header. The length is tested first, so a shorter
    // buffer is not read past its end. An archive without entries starts with a different record
    // and is not recognised here.
    return nLength >= 4 && std::memcmp(pStart, "PK\x03\x04", 4) == 0;
}

// Tries the normal open, then a read of whatever is still intact, and only then asks a person. On
// return Opened and Repaired come with a storage and the other states without one; packageType
// relies on that when it dereferences the storage of an opened package.
Package openPackage(const QfxMedium& rMedium, const Scan& rScan, Outcome& rOutcome)
{
    const OUString aPath = rMedium.GetPhysicalName();
    Package aPackage;
    try
    {
        aPackage.pStorage = QotZipStorage::OpenFile(aPath, QotElementMode::READ);
        aPackage.eState = PackageState::Opened;
        return aPackage;
    }
    catch (const QotPackageError&)
    {
        // damaged, or no package at all: which of the two, the intact read tells
        cppo::logDroppedException();
    }
    std::vector<OUString> aLost;
    try
    {
        aPackage.pStorage = QotZipStorage::ReadIntact(aPath, aLost);
    }
    catch (const QotPackageError&)
    {
        // Reached only when both reads have failed, so there is nothing to offer for repair; the
        // state keeps its initial value.
        if (rScan.xHandler.is())
            showStorageError(rScan.xHandler, ERRCODE_IO_WRONGFORMAT);
        return aPackage;
    }
    aPackage.eState = PackageState::Broken;
    if (rScan.aTypeName.isEmpty())
    {
        aPackage.pStorage.reset(); // nobody asked for a type it could be repaired as
        return aPackage;
    }
    if (rScan.xHandler.is())
    {
        // Set before the questions, since both messages quote it; writeBack later puts it into the
        // descriptor.
        rOutcome.aDocumentTitle = titleOf(rMedium);
        if (!rScan.bRepairRequested)
            rOutcome.bRepairAllowed =
                askAboutBrokenPackage(rScan.xHandler, rOutcome.aDocumentTitle, true);
        if (!rOutcome.bRepairAllowed)
            askAboutBrokenPackage(rScan.xHandler, rOutcome.aDocumentTitle, false);
    }
    // Without consent what was salvaged is given up and the state stays Broken, for which
    // packageType answers an empty type.
    if (!rOutcome.bRepairAllowed)
        aPackage.pStorage.reset();
    else
        aPackage.eState = PackageState::Repaired;
    return aPackage;
}

OUString typeFromStorage(const QotZipStorage& rStorage, bool bTemplate,
                         const QfxFilter* pPreselected)
{
    const OUString& rMedia = rStorage.GetMediaType();
    if (rMedia.isEmpty())
        return OUString();
    // Several filters can share a media type, so a preselected one that fits settles the matter
    // without a search.
    if (pPreselected && pPreselected->GetMimeType() == rMedia)
        return pPreselected->GetTypeName();
    const QfxFilter* pFound = nullptr;
    // Keeps the first importable filter of this media type. For a template a later one takes its
    // place only if it is allowed as a template and the kept one is not: with A no template and B
    // and C both allowed, a template gets B and any other document A.
    for (const auto& p : QfxFilter::GetFilters())
        if (p->GetMimeType() == rMedia && p->CanImport())
            if (!pFound ||
                (bTemplate && p->IsAllowedAsTemplate() && !pFound->IsAllowedAsTemplate()))
                pFound = p.get();
    return pFound ? pFound->GetTypeName() : OUString();
}

OUString packageType(const Package& rPackage, const Scan& rScan, bool bTemplate,
                     const QfxFilter* pPreselected)
{
    switch (rPackage.eState)
    {
    case PackageState::Opened:
        return typeFromStorage(*rPackage.pStorage, bTemplate, pPreselected);
    case PackageState::Repaired:
        // openPackage reaches Repaired only when the descriptor names a type, so this is not
        // empty. The salvaged storage is not asked, as its media type may be among what was lost.
        return rScan.aTypeName;
    case PackageState::NotOpened:
    case PackageState::Broken:
        break;
    }
    return OUString();
}

std::unique_ptr<QotStorage> readCompoundFile(QvStream& rStream)
{
    sal_uInt8 aMagic[8] = {};
    // The stream may have been read before, so the start is sought first. A stream of fewer than
    // eight bytes fails the next test like one with other leading bytes.
    rStream.Seek(0);
    if (rStream.Read(aMagic, sizeof aMagic) != sizeof aMagic ||
        std::memcmp(aMagic, COMPOUND_FILE_MAGIC, sizeof aMagic) != 0)
        return nullptr;
    // The eight bytes already read go in front, so the copy holds the whole file without seeking
    // back.
    std::vector<sal_uInt8> aBytes(aMagic, aMagic + sizeof aMagic);
    sal_uInt8 aBuffer[65536];
    for (sal_Size n; (n = rStream.Read(aBuffer, sizeof aBuffer)) > 0;)
    {
        aBytes.insert(aBytes.end(), aBuffer, aBuffer + n);
        // Tested after each block, so the copy exceeds the limit by at most 65536 bytes before it
        // is given up. A file of exactly 268435456 bytes still passes.
        if (aBytes.size() > COMPOUND_FILE_LIMIT)
            return nullptr;
    }
    try
    {
        return QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
    }
    catch (const QotStorageError&)
    {
        return nullptr; // a damaged or oversized compound file is of none of the types
    }
}

} // namespace detectframe
