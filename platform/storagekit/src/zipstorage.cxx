// Zip package storages through minizip in memory: element names that cannot leave the package,
// bounded inflation and the manifest.
#include <storagekit/zipstorage.hxx>

#include <storagekit/packagexml.hxx>

#include "packagecrypt.hxx"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <osl/file.h>
#include <osl/filecontents.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
// Namespace that ApplyManifest and ReadEncryptionData demand of elements and attributes, and that
// Write declares for the manifest it generates.
constexpr char MANIFEST_NS[] = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
constexpr char MANIFEST_PATH[] = "META-INF/manifest.xml";
// Checked with a plain greater-than in Build, so a mimetype entry of 256 bytes still passes and
// one of 257 fails the package.
constexpr sal_uInt64 MAX_MIMETYPE_SIZE = 256;

std::string packageUtf8(const rtl::OUString& r)
{
    return rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8).getStr();
}

rtl::OUString fromPackageUtf8(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// Single exit for errors in this code. Being noreturn, it lets callers go on without a return or a
// break after it, as the switch in readFileBytes does.
[[noreturn]] void failPackage(const std::string& rWhat)
{
    throw QotPackageError(rWhat);
}

// One path segment of a package; refuses anything that could leave the package when extracted.
bool isSafeSegment(const std::string& s)
{
    if (s.empty() || s == "." || s == "..")
        return false;
    // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative in a signed char, fall
    // below 0x20 and make names with umlauts invalid. Control characters are refused, the null
    // byte included.
    for (unsigned char c : s)
        if (c < 0x20 || c == '\\' || c == '/')
            return false;
    return true;
}

// Gate for names given by callers, as CheckEntryPath is for names found in a zip. It refuses a
// slash too, so an element name is one segment and not a path.
void checkElementName(const rtl::OUString& rName)
{
    if (!isSafeSegment(packageUtf8(rName)))
        failPackage("invalid element name \"" + packageUtf8(rName) + "\"");
}

// A zip file in memory, for minizip's I/O hooks; reading and writing both go through it.
struct MemFile
{
    // Not owned: the vector has to outlive the MemFile and the minizip handle working on it. The
    // hooks keep nPos between 0 and the vector's size.
    std::vector<sal_uInt8>* pData;
    sal_uInt64 nPos = 0;
    bool bError = false;
};

voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int)
{
    // The opaque pointer set in memFuncs becomes the stream, so the other hooks receive the
    // MemFile through it. The file name is ignored, which is why the callers can pass a fixed word
    // as name.
    return opaque;
}

uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* p = static_cast<MemFile*>(stream);
    // This test comes before the subtraction below, which is unsigned and would wrap to a huge
    // count if the position lay past the end.
    if (p->nPos >= p->pData->size())
        return 0;
    // A short count signals the end of data. With 100 bytes held, position 90 and 64 asked, 10
    // bytes are copied and 10 is returned.
    const sal_uInt64 n = std::min<sal_uInt64>(size, p->pData->size() - p->nPos);
    std::memcpy(buf, p->pData->data() + p->nPos, n);
    p->nPos += n;
    return uLong(n);
}

uLong ZCALLBACK memWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    auto* p = static_cast<MemFile*>(stream);
    // The vector grows only when the write passes its end. minizip goes back to fill in sizes and
    // checksum in an entry's header once its data is written, and such writes must overwrite in
    // place without cutting what follows.
    if (p->nPos + size > p->pData->size())
        p->pData->resize(p->nPos + size);
    std::memcpy(p->pData->data() + p->nPos, buf, size);
    p->nPos += size;
    return size;
}

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream)
{
    return static_cast<MemFile*>(stream)->nPos;
}

long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* p = static_cast<MemFile*>(stream);
    sal_uInt64 nBase = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        nBase = p->nPos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        nBase = p->pData->size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // The sum is unsigned, so a result below the base means it wrapped around. Together with the
    // size test this keeps the position inside the data; seeking exactly to the end is allowed,
    // because appending starts there.
    const sal_uInt64 nNew = nBase + offset;
    if (nNew < nBase || nNew > p->pData->size())
        return -1;
    p->nPos = nNew;
    return 0;
}

int ZCALLBACK memClose(voidpf, voidpf)
{
    // Nothing to release, as the bytes belong to whoever made the MemFile and are still needed
    // after minizip closes.
    return 0;
}
int ZCALLBACK memError(voidpf, voidpf stream)
{
    return static_cast<MemFile*>(stream)->bError;
}

// The returned table holds the address of rFile, so rFile must stay in place until the zip handle
// made from the table is closed.
zlib_filefunc64_def memFuncs(MemFile& rFile)
{
    zlib_filefunc64_def aDef{};
    aDef.zopen64_file = memOpen;
    aDef.zread_file = memRead;
    aDef.zwrite_file = memWrite;
    aDef.ztell64_file = memTell;
    aDef.zseek64_file = memSeek;
    aDef.zclose_file = memClose;
    aDef.zerror_file = memError;
    aDef.opaque = &rFile;
    return aDef;
}

// Escapes text for attribute values set in double quotes, which is how the manifest writer uses
// it; apostrophes may therefore stay. The input is walked once, so the ampersands it adds are not
// escaped again.
std::string xmlEscape(const std::string& s)
{
    std::string aOut;
    for (char c : s)
    {
        switch (c)
        {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            aOut += "&gt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        default:
            aOut += c;
        }
    }
    return aOut;
}

// Keeps empty parts, so that isSafeSegment can refuse them later: "a/b" gives "a" and "b", "a//b"
// has an empty part in the middle and "a/" an empty one at the end. Even an empty path yields one
// part, so back() on the result is valid.
std::vector<std::string> splitPath(const std::string& rPath)
{
    std::vector<std::string> aParts;
    std::string::size_type nStart = 0;
    while (nStart <= rPath.size())
    {
        const auto nEnd = rPath.find('/', nStart);
        if (nEnd == std::string::npos)
        {
            aParts.push_back(rPath.substr(nStart));
            break;
        }
        aParts.push_back(rPath.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return aParts;
}

} // namespace

// The result of osl_replaceFileContents is taken as an errno value, with zero for success, and its
// text goes into the error.
void QotWriteFileSafely(const std::string& rPath, const std::vector<sal_uInt8>& rBytes)
{
    if (int nErr = osl_replaceFileContents(rPath.c_str(), rBytes.data(), rBytes.size()))
        failPackage("cannot write " + rPath + ": " + std::strerror(nErr));
}

// Static helpers that turn zip bytes into a tree of storages and back. Reading runs ReadEntries
// and then Build, which ends with ApplyManifest; writing runs Write, which calls WriteTree and
// AddEntry. Clone and CloneStream serve copying between storages.
struct QotZipIo
{
    struct Entry
    {
        // Package path in UTF-8. ReadEntries strips the trailing slash of a directory and records
        // it in bDirectory instead, so Build can split both kinds alike.
        std::string aPath;
        std::vector<sal_uInt8> aData;
        bool bDirectory = false;
        bool bCompressed = true;
    };

    // pLost: where an entry that cannot be read is left out instead of failing the package.
    static std::vector<Entry> ReadEntries(const void* pData, sal_Size nSize,
                                          const QotZipLimits& rLimits,
                                          std::vector<std::string>* pLost = nullptr)
    {
        // Copied because the hooks work on a vector they may also write to, while the caller's
        // data is const. The copy lives until this method returns, after the handle is closed.
        std::vector<sal_uInt8> aBytes(static_cast<const sal_uInt8*>(pData),
                                      static_cast<const sal_uInt8*>(pData) + nSize);
        MemFile aFile{&aBytes};
        zlib_filefunc64_def aFuncs = memFuncs(aFile);
        unzFile pZip = unzOpen2_64("package", &aFuncs);
        if (!pZip)
            failPackage("not a zip package (no readable central directory)");
        // Closes the handle on each way out, including the many throws below. It is declared after
        // aFile and aBytes and so destroyed before them, while the hooks can still reach the data.
        struct Closer
        {
            unzFile p;
            ~Closer() { unzClose(p); }
        } aCloser{pZip};

        unz_global_info64 aGlobal{};
        if (unzGetGlobalInfo64(pZip, &aGlobal) != UNZ_OK)
            failPackage("broken zip directory");
        // The directory's own count is tested first, which turns away an oversized package before
        // any entry is read. The loop tests again with the entries really gathered, as the count
        // is only a claim.
        if (aGlobal.number_entry > rLimits.nMaxEntries)
            failPackage("too many entries in the package");

        std::vector<Entry> aEntries;
        sal_uInt64 nTotal = 0;
        int nRet = unzGoToFirstFile(pZip);
        while (nRet == UNZ_OK)
        {
            if (aEntries.size() >= rLimits.nMaxEntries)
                failPackage("too many entries in the package");
            unz_file_info64 aInfo{};
            char aName[1024];
            if (unzGetCurrentFileInfo64(pZip, &aInfo, aName, sizeof aName, nullptr, 0, nullptr,
                                        0) != UNZ_OK)
                failPackage("broken zip directory entry");
            // minizip cuts a longer name to the buffer but reports its full length. Names up to
            // 1023 bytes are accepted; at 1024 there would be no room for the terminator.
            if (aInfo.size_filename >= sizeof aName)
                failPackage("entry name too long");
            Entry aEntry;
            // Assigned by length rather than up to the first null byte, so a null byte hidden in
            // the name stays in the string and CheckEntryPath refuses it.
            aEntry.aPath.assign(aName, aInfo.size_filename);
            CheckEntryPath(aEntry.aPath);
            // Bit 0 of the flags marks zip's own encryption. This is separate from the encryption
            // described in the manifest, whose streams look like ordinary entries here.
            if (aInfo.flag & 1)
                failPackage("encrypted entry " + aEntry.aPath + " is not supported");
            if (aInfo.compression_method != 0 && aInfo.compression_method != Z_DEFLATED)
                failPackage("entry " + aEntry.aPath + " uses an unsupported compression method");
            aEntry.bCompressed = aInfo.compression_method != 0;
            // The path cannot be empty here, since CheckEntryPath has refused that, so back() is
            // valid.
            aEntry.bDirectory = aEntry.aPath.back() == '/';
            if (aEntry.bDirectory)
                aEntry.aPath.pop_back();
            // This and the checks above stand outside the try block, so they fail the package even
            // when pLost is given. Only a failure while reading an entry's data counts as a lost
            // entry.
            if (aInfo.uncompressed_size > rLimits.nMaxEntrySize)
                failPackage("entry " + aEntry.aPath + " is larger than allowed");
            if (!aEntry.bDirectory)
            {
                try
                {
                    // nTotal runs across the whole package and also counts bytes of entries that
                    // end up lost.
                    ReadEntryData(pZip, aInfo.uncompressed_size, rLimits, nTotal, aEntry);
                }
                catch (const QotPackageError&)
                {
                    if (!pLost)
                        throw;
                    pLost->push_back(aEntry.aPath);
                    // The continue below skips the step at the end of the loop, so the move to the
                    // next entry has to happen here, or the same entry would be tried forever.
                    nRet = unzGoToNextFile(pZip);
                    continue;
                }
            }
            aEntries.push_back(std::move(aEntry));
            nRet = unzGoToNextFile(pZip);
        }
        // The loop stops on anything but UNZ_OK. Only the end-of-list code means that the whole
        // directory was walked; accepting another one would return a silently shortened package.
        if (nRet != UNZ_END_OF_LIST_OF_FILE)
            failPackage("broken zip directory");
        return aEntries;
    }

    // Takes the raw name, still with a directory's trailing slash. "a/b/" passes, while "/a",
    // "a//b", "a/../b" and names with a backslash are refused.
    static void CheckEntryPath(const std::string& rPath)
    {
        if (rPath.empty() || rPath.front() == '/' || rPath.find('\\') != std::string::npos)
            failPackage("unsafe entry name \"" + rPath + "\"");
        // One trailing slash is taken off before splitting, since it would otherwise produce an
        // empty last segment. "a//" still fails, because one slash remains.
        std::string aTrimmed = rPath;
        if (aTrimmed.back() == '/')
            aTrimmed.pop_back();
        for (const std::string& rSeg : splitPath(aTrimmed))
            if (!isSafeSegment(rSeg))
                failPackage("unsafe entry name \"" + rPath + "\"");
    }

    // Inflates the current entry into rEntry.aData and accepts it only if the size matches the
    // directory and the checksum holds. On failure it throws, and rTotal keeps what was counted so
    // far.
    static void ReadEntryData(unzFile pZip, sal_uInt64 nDeclared, const QotZipLimits& rLimits,
                              sal_uInt64& rTotal, Entry& rEntry)
    {
        if (unzOpenCurrentFile(pZip) != UNZ_OK)
            failPackage("cannot read entry " + rEntry.aPath);
        // The declared size is only a claim, so at most 1 MiB is reserved on its word. An entry
        // declaring 3 GiB gets 1 MiB here and grows only as real data arrives.
        rEntry.aData.reserve(std::min<sal_uInt64>(nDeclared, 1 << 20));
        char aBuf[65536];
        for (;;)
        {
            const int n = unzReadCurrentFile(pZip, aBuf, sizeof aBuf);
            if (n < 0)
            {
                // Closed before throwing, so the handle has no entry open when ReadEntries goes on
                // with the next one.
                unzCloseCurrentFile(pZip);
                failPackage("entry " + rEntry.aPath + " is damaged");
            }
            if (n == 0)
                break;
            rTotal += sal_uInt64(n);
            // A stream that inflates past what its header says, or past the limits, is refused
            // before it can fill memory.
            if (rEntry.aData.size() + n > nDeclared ||
                rEntry.aData.size() + n > rLimits.nMaxEntrySize || rTotal > rLimits.nMaxTotalSize)
            {
                unzCloseCurrentFile(pZip);
                failPackage("entry " + rEntry.aPath +
                            " inflates beyond its declared size or the limit");
            }
            rEntry.aData.insert(rEntry.aData.end(), aBuf, aBuf + n);
        }
        // minizip compares the checksum on closing, and only once the entry was read to its end.
        // That is why the loop runs until zero bytes come back even when the declared size is
        // already reached.
        if (unzCloseCurrentFile(pZip) != UNZ_OK)
            failPackage("entry " + rEntry.aPath + " fails its checksum");
        if (rEntry.aData.size() != nDeclared)
            failPackage("entry " + rEntry.aPath + " is shorter than declared");
    }

    // The storage at a path of segments, made as needed; a stream in the way is an error.
    static QotZipStorage& StorageAt(QotZipStorage& rRoot, const std::vector<std::string>& rSegs,
                                    size_t nCount, const std::string& rPath)
    {
        // Walks the first nCount segments down from the root. A count of zero returns the root
        // itself, which is how Build finds the parent of a top-level entry.
        QotZipStorage* pStorage = &rRoot;
        for (size_t i = 0; i < nCount; ++i)
        {
            const rtl::OUString aName = fromPackageUtf8(rSegs[i]);
            if (pStorage->IsStreamElement(aName))
                failPackage("entry " + rPath + " clashes with a stream of the same name");
            auto it = pStorage->maStorages.find(aName);
            if (it == pStorage->maStorages.end())
            {
                it = pStorage->maStorages
                         .emplace(aName, std::unique_ptr<QotZipStorage>(new QotZipStorage(true)))
                         .first;
                // maOrder lists each element's name once, next to the two maps. A name missing
                // here would not be written by WriteTree, and a name without an element would make
                // its lookup throw.
                pStorage->maOrder.push_back(aName);
            }
            pStorage = it->second.get();
        }
        return *pStorage;
    }

    // Lays the manifest's media types and encryption data over a tree that already holds the
    // streams. Entries with unusable paths or for streams that do not exist are skipped, whereas a
    // broken document fails the package.
    static void ApplyManifest(QotZipStorage& rRoot, const std::vector<sal_uInt8>& rXml,
                              sal_uInt64 nMaxPlainSize)
    {
        storagekit::QuietXmlErrors aQuiet;
        // NONET keeps the parser from fetching anything over the network, and the other two flags
        // silence its messages; the result is judged by the null test below.
        xmlDocPtr pDoc = xmlReadMemory(reinterpret_cast<const char*>(rXml.data()), int(rXml.size()),
                                       "manifest.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!pDoc)
            failPackage("META-INF/manifest.xml is not well-formed XML");
        struct DocFree
        {
            xmlDocPtr p;
            ~DocFree() { xmlFreeDoc(p); }
        } aFree{pDoc};
        // Attribute values are read with their entities expanded; a manifest declares none, so
        // any declaration (the way to a billion laughs) is refused rather than expanded.
        if (pDoc->intSubset && pDoc->intSubset->entities)
            failPackage("META-INF/manifest.xml declares entities");
        const xmlNode* pRoot = xmlDocGetRootElement(pDoc);
        // Compares by namespace and local name, so the prefix used in the document does not
        // matter. An element without a namespace does not match, nor do text nodes.
        const auto isManifest = [](const xmlNode* p, const char* pLocal)
        {
            return p->type == XML_ELEMENT_NODE && p->ns &&
                   std::strcmp(reinterpret_cast<const char*>(p->ns->href), MANIFEST_NS) == 0 &&
                   std::strcmp(reinterpret_cast<const char*>(p->name), pLocal) == 0;
        };
        if (!pRoot || !isManifest(pRoot, "manifest"))
            failPackage("META-INF/manifest.xml is no manifest");
        const auto xmlNs = reinterpret_cast<const xmlChar*>(MANIFEST_NS);
        for (const xmlNode* p = pRoot->children; p; p = p->next)
        {
            if (!isManifest(p, "file-entry"))
                continue;
            xmlChar* pPath = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>("full-path"), xmlNs);
            xmlChar* pType = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>("media-type"), xmlNs);
            const std::string aPath = pPath ? reinterpret_cast<const char*>(pPath) : "";
            const rtl::OUString aType =
                fromPackageUtf8(pType ? reinterpret_cast<const char*>(pType) : "");
            // xmlGetNsProp returns an allocated copy or null. Both values have been copied into
            // strings by now, and freeing null is harmless.
            xmlFree(pPath);
            xmlFree(pType);
            if (aPath == "/")
            {
                // Build sets the root's type from the mimetype entry before it calls this, so that
                // entry wins and the manifest's root type only fills the gap.
                if (rRoot.maMediaType.isEmpty())
                    rRoot.maMediaType = aType;
                continue;
            }
            if (aPath.empty() || aPath.front() == '/' || aPath.find('\\') != std::string::npos)
                continue; // an entry that names nothing in the package
            std::string aTrimmed = aPath;
            const bool bFolder = aTrimmed.back() == '/';
            if (bFolder)
                aTrimmed.pop_back();
            const std::vector<std::string> aSegs = splitPath(aTrimmed);
            if (!std::all_of(aSegs.begin(), aSegs.end(), isSafeSegment))
                continue;
            if (bFolder)
            {
                // A folder entry creates the storage if the zip has no entry below it, so empty
                // folders known only to the manifest survive. A path that runs into a stream fails
                // the package through StorageAt.
                StorageAt(rRoot, aSegs, aSegs.size(), aPath).maMediaType = aType;
                continue;
            }
            // For a file the parents are only looked up, not created: "a/b.xml" without a storage
            // "a" ends with a null pointer and is skipped. Using StorageAt here would leave empty
            // storages behind for streams that do not exist.
            QotZipStorage* pStorage = &rRoot;
            for (size_t i = 0; pStorage && i + 1 < aSegs.size(); ++i)
            {
                auto it = pStorage->maStorages.find(fromPackageUtf8(aSegs[i]));
                pStorage = it == pStorage->maStorages.end() ? nullptr : it->second.get();
            }
            if (!pStorage)
                continue;
            auto it = pStorage->maStreams.find(fromPackageUtf8(aSegs.back()));
            if (it == pStorage->maStreams.end())
                continue;
            it->second->maMediaType = aType;
            // Build hands down the limit for a single entry, which the stream keeps as its own
            // bound.
            it->second->mnMaxPlainSize = nMaxPlainSize;
            for (const xmlNode* c = p->children; c; c = c->next)
                if (isManifest(c, "encryption-data"))
                {
                    it->second->mbEncrypted = true;
                    it->second->maEncryption = ReadEncryptionData(p, c, isManifest);
                }
        }
    }

    // What the manifest tells of an encrypted stream; a value that cannot be read stays empty,
    // so decrypting it fails rather than reading the package.
    template <class IsManifest>
    static QotEncryptionData ReadEncryptionData(const xmlNode* pEntry, const xmlNode* pData,
                                                const IsManifest& isManifest)
    {
        // A missing attribute and an empty one both come back as an empty string.
        const auto attr = [](const xmlNode* p, const char* pName)
        {
            xmlChar* pValue = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pName),
                                           reinterpret_cast<const xmlChar*>(MANIFEST_NS));
            std::string aValue = pValue ? reinterpret_cast<const char*>(pValue) : "";
            xmlFree(pValue);
            return aValue;
        };
        // Accepts decimal digits only; "12a", "-5" and an empty string all give 0. The bound is
        // tested before each multiplication, so n never exceeds about ten times 2 to the 40th and
        // cannot overflow 64 bits.
        const auto number = [](const std::string& r) -> sal_Int64
        {
            sal_Int64 n = 0;
            for (char c : r)
            {
                if (c < '0' || c > '9' || n > (sal_Int64(1) << 40))
                    return 0;
                n = n * 10 + (c - '0');
            }
            return n;
        };
        QotEncryptionData aData;
        aData.nSize = sal_uInt64(number(attr(pEntry, "size")));
        aData.aChecksumType = attr(pData, "checksum-type");
        aData.aChecksum = storagekit::DecodeBase64(attr(pData, "checksum"));
        for (const xmlNode* c = pData->children; c; c = c->next)
        {
            if (isManifest(c, "algorithm"))
            {
                aData.aAlgorithm = attr(c, "algorithm-name");
                aData.aInitVector = storagekit::DecodeBase64(attr(c, "initialisation-vector"));
            }
            else if (isManifest(c, "key-derivation"))
            {
                aData.aKeyDerivation = attr(c, "key-derivation-name");
                // Without the attribute the default of nKeySize stays. A given value is capped at
                // 64, and one that cannot be read becomes 0.
                if (const std::string aSize = attr(c, "key-size"); !aSize.empty())
                    aData.nKeySize = sal_Int32(std::min<sal_Int64>(number(aSize), 64));
                // Clamped before the narrowing cast: a count of 3000000000 becomes SAL_MAX_INT32
                // rather than a negative number.
                aData.nIterations = sal_Int32(
                    std::min<sal_Int64>(number(attr(c, "iteration-count")), SAL_MAX_INT32));
                aData.aSalt = storagekit::DecodeBase64(attr(c, "salt"));
            }
            else if (isManifest(c, "start-key-generation"))
                aData.aStartKeyAlgorithm = attr(c, "start-key-generation-name");
        }
        return aData;
    }

    // Builds the tree from the entries and moves their data out, so rEntries holds no stream
    // contents afterwards. The tree is writable when it is returned; callers set the final access
    // with SetWritable.
    static std::unique_ptr<QotZipStorage> Build(std::vector<Entry>& rEntries,
                                                sal_uInt64 nMaxPlainSize)
    {
        std::unique_ptr<QotZipStorage> pRoot(new QotZipStorage(true));
        pRoot->mbRoot = true;
        // Points into rEntries, which is not resized here. The manifest is applied after the loop
        // because it may come before the streams it describes.
        const Entry* pManifest = nullptr;
        for (size_t n = 0; n < rEntries.size(); ++n)
        {
            Entry& rEntry = rEntries[n];
            if (rEntry.aPath == "mimetype" && !rEntry.bDirectory)
            {
                if (rEntry.aData.size() > MAX_MIMETYPE_SIZE)
                    failPackage("the mimetype entry is too long");
                // The mimetype entry becomes the root's media type and not a stream. Write makes
                // the entry again from that type, and the manifest likewise.
                pRoot->maMediaType =
                    fromPackageUtf8(std::string(rEntry.aData.begin(), rEntry.aData.end()));
                continue;
            }
            if (rEntry.aPath == MANIFEST_PATH && !rEntry.bDirectory)
            {
                pManifest = &rEntry;
                continue;
            }
            const std::vector<std::string> aSegs = splitPath(rEntry.aPath);
            if (rEntry.bDirectory)
            {
                StorageAt(*pRoot, aSegs, aSegs.size(), rEntry.aPath);
                continue;
            }
            // All segments but the last name the parent: "a/b/c.xml" makes or finds "a" and "b"
            // and then puts a stream "c.xml" into "b".
            QotZipStorage& rParent = StorageAt(*pRoot, aSegs, aSegs.size() - 1, rEntry.aPath);
            const rtl::OUString aName = fromPackageUtf8(aSegs.back());
            // Tests both maps, so it also catches a stream whose name is already taken by a
            // storage. The opposite case is caught in StorageAt.
            if (rParent.HasByName(aName))
                failPackage("entry " + rEntry.aPath + " appears twice");
            auto pStream = std::make_unique<QotZipStream>();
            pStream->maData = std::move(rEntry.aData);
            pStream->mbCompressed = rEntry.bCompressed;
            rParent.maStreams.emplace(aName, std::move(pStream));
            rParent.maOrder.push_back(aName);
        }
        if (pManifest)
            ApplyManifest(*pRoot, pManifest->aData, nMaxPlainSize);
        return pRoot;
    }

    // Writing -------------------------------------------------------------------------------

    static void AddEntry(zipFile pZip, const std::string& rPath, const sal_uInt8* pData,
                         sal_uInt64 nSize, bool bCompressed)
    {
        zip_fileinfo aInfo{};
        const std::time_t nNow = std::time(nullptr);
        std::tm aTm{};
        localtime_r(&nNow, &aTm);
        aInfo.tmz_date.tm_sec = aTm.tm_sec;
        aInfo.tmz_date.tm_min = aTm.tm_min;
        aInfo.tmz_date.tm_hour = aTm.tm_hour;
        aInfo.tmz_date.tm_mday = aTm.tm_mday;
        aInfo.tmz_date.tm_mon = aTm.tm_mon;
        // struct tm counts years from 1900, so 124 becomes 2024. The month stays zero-based, as
        // minizip expects it.
        aInfo.tmz_date.tm_year = aTm.tm_year + 1900;
        // Sizes that do not fit the 32-bit fields of a plain zip header need the zip64 form, and
        // this has to be decided before the data is written. The value 0xffffffff itself counts as
        // too large, since zip uses it as a marker.
        const int nZip64 = nSize >= 0xffffffffu ? 1 : 0;
        // Markup repeats itself: the fast levels pack it nearly as well as the default one in
        // a quarter of the time, and every save of a large document waits for it.
        constexpr int DEFLATE_LEVEL = 3;
        if (zipOpenNewFileInZip64(pZip, rPath.c_str(), &aInfo, nullptr, 0, nullptr, 0, nullptr,
                                  bCompressed ? Z_DEFLATED : 0, bCompressed ? DEFLATE_LEVEL : 0,
                                  nZip64) != ZIP_OK)
            failPackage("cannot add entry " + rPath);
        sal_uInt64 nDone = 0;
        while (nDone < nSize)
        {
            // minizip takes an unsigned int as length, so large data goes in pieces of at most 1
            // GiB: 2.5 GiB are written as 1, 1 and 0.5.
            const unsigned n = unsigned(std::min<sal_uInt64>(nSize - nDone, 1u << 30));
            if (zipWriteInFileInZip(pZip, pData + nDone, n) != ZIP_OK)
                failPackage("cannot write entry " + rPath);
            nDone += n;
        }
        if (zipCloseFileInZip(pZip) != ZIP_OK)
            failPackage("cannot finish entry " + rPath);
    }

    // Writes the elements in maOrder, depth first, and adds their manifest lines to rManifest on
    // the way. bPackage tells whether the root has a media type; without one, nothing is held back
    // and Write drops the gathered lines.
    static void WriteTree(zipFile pZip, const QotZipStorage& rStorage, const std::string& rPrefix,
                          bool bPackage, std::string& rManifest)
    {
        for (const rtl::OUString& rName : rStorage.maOrder)
        {
            const std::string aPath = rPrefix + packageUtf8(rName);
            // Write produces both entries itself, so a stream a caller made under one of these
            // names must not be written as a second entry of the same path.
            if (bPackage && (aPath == "mimetype" || aPath == MANIFEST_PATH))
                continue; // made from the media types
            if (auto it = rStorage.maStreams.find(rName); it != rStorage.maStreams.end())
            {
                const QotZipStream& rStream = *it->second;
                // Ciphertext is stored: it was packed before it was encrypted.
                AddEntry(pZip, aPath, rStream.maData.data(), rStream.maData.size(),
                         rStream.mbCompressed && !rStream.mbEncrypted);
                rManifest += " <manifest:file-entry manifest:full-path=\"" + xmlEscape(aPath) +
                             "\" manifest:media-type=\"" +
                             xmlEscape(packageUtf8(rStream.maMediaType)) + "\"";
                // The tag is still open at this point. EncryptionXml first adds the size attribute
                // and closes the tag, so the element then needs an end tag; a plain stream just
                // closes itself.
                rManifest += rStream.mbEncrypted
                                 ? EncryptionXml(rStream.maEncryption) + "</manifest:file-entry>\n"
                                 : std::string("/>\n");
                continue;
            }
            const QotZipStorage& rSub = *rStorage.maStorages.at(rName);
            // META-INF is left out, from the manifest too, when it is empty or holds nothing but
            // manifest.xml. With other content, such as signatures, it is written like any other
            // storage.
            if (bPackage && aPath == "META-INF" && !HasOtherThanManifest(rSub))
                continue;
            rManifest += " <manifest:file-entry manifest:full-path=\"" + xmlEscape(aPath) +
                         "/\" manifest:media-type=\"" + xmlEscape(packageUtf8(rSub.maMediaType)) +
                         "\"/>\n";
            // A zip has no folders of its own, only paths. Without this entry an empty storage
            // would leave no trace in the zip and be gone after reading it back.
            if (!rSub.HasElements())
                AddEntry(pZip, aPath + "/", nullptr, 0, false);
            WriteTree(pZip, rSub, aPath + "/", bPackage, rManifest);
        }
    }

    // The rest of an encrypted stream's manifest entry, from its size on.
    static std::string EncryptionXml(const QotEncryptionData& r)
    {
        using storagekit::EncodeBase64;
        // Starts with a space because it continues the attributes of the file-entry tag that
        // WriteTree left open.
        std::string a = " manifest:size=\"" + std::to_string(r.nSize) + "\">";
        a += "<manifest:encryption-data manifest:checksum-type=\"" + xmlEscape(r.aChecksumType) +
             "\" manifest:checksum=\"" + EncodeBase64(r.aChecksum) + "\">";
        a += "<manifest:algorithm manifest:algorithm-name=\"" + xmlEscape(r.aAlgorithm) +
             "\" manifest:initialisation-vector=\"" + EncodeBase64(r.aInitVector) + "\"/>";
        // The element is optional: ReadEncryptionData leaves the algorithm empty when it is
        // absent, and writing an empty name would change the entry's meaning.
        if (!r.aStartKeyAlgorithm.empty())
            a += "<manifest:start-key-generation manifest:start-key-generation-name=\"" +
                 xmlEscape(r.aStartKeyAlgorithm) + "\" manifest:key-size=\"32\"/>";
        a += "<manifest:key-derivation manifest:key-derivation-name=\"" +
             xmlEscape(r.aKeyDerivation) + "\" manifest:key-size=\"" + std::to_string(r.nKeySize) +
             "\" manifest:iteration-count=\"" + std::to_string(r.nIterations) +
             "\" manifest:salt=\"" + EncodeBase64(r.aSalt) + "\"/></manifest:encryption-data>";
        return a;
    }

    static bool HasOtherThanManifest(const QotZipStorage& rMetaInf)
    {
        return std::any_of(rMetaInf.maOrder.begin(), rMetaInf.maOrder.end(),
                           [](const rtl::OUString& r) { return r != "manifest.xml"; });
    }

    // Builds the whole package in memory and returns it only when complete. Any failure throws, so
    // a caller never gets half a zip.
    static std::vector<sal_uInt8> Write(const QotZipStorage& rRoot)
    {
        std::vector<sal_uInt8> aBytes;
        MemFile aFile{&aBytes};
        zlib_filefunc64_def aFuncs = memFuncs(aFile);
        zipFile pZip = zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &aFuncs);
        if (!pZip)
            failPackage("cannot start a zip package");
        // The media type decides the kind of output: with one, a package with mimetype entry and
        // manifest is written; without one, a plain zip of the elements.
        const bool bPackage = !rRoot.maMediaType.isEmpty();
        try
        {
            std::string aManifest;
            if (bPackage)
            {
                const std::string aType = packageUtf8(rRoot.maMediaType);
                // Must be the first entry and stored without compression, so the type can be read
                // at a fixed place near the start of the file.
                AddEntry(pZip, "mimetype", reinterpret_cast<const sal_uInt8*>(aType.data()),
                         aType.size(), false);
                aManifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<manifest:manifest xmlns:manifest=\"" +
                            std::string(MANIFEST_NS) +
                            "\" manifest:version=\"1.2\">\n"
                            " <manifest:file-entry manifest:full-path=\"/\" "
                            "manifest:version=\"1.2\" manifest:media-type=\"" +
                            xmlEscape(aType) + "\"/>\n";
            }
            WriteTree(pZip, rRoot, "", bPackage, aManifest);
            if (bPackage)
            {
                aManifest += "</manifest:manifest>\n";
                // Written last, because its text is complete only after WriteTree has visited all
                // elements.
                AddEntry(pZip, MANIFEST_PATH, reinterpret_cast<const sal_uInt8*>(aManifest.data()),
                         aManifest.size(), true);
            }
        }
        catch (...)
        {
            // Closing frees minizip's handle. Its result is ignored, since the bytes are thrown
            // away and the first error is the one to report.
            zipClose(pZip, nullptr);
            throw;
        }
        // The central directory is written only on closing, so the bytes are no valid zip before
        // this succeeds.
        if (zipClose(pZip, nullptr) != ZIP_OK)
            failPackage("cannot finish the zip package");
        return aBytes;
    }

    // Copies content and properties, but neither the read position nor the write permission, which
    // belong to an opened stream.
    static std::unique_ptr<QotZipStream> CloneStream(const QotZipStream& rFrom)
    {
        auto pCopy = std::make_unique<QotZipStream>();
        pCopy->maData = rFrom.maData;
        pCopy->maMediaType = rFrom.maMediaType;
        pCopy->mbCompressed = rFrom.mbCompressed;
        pCopy->mbEncrypted = rFrom.mbEncrypted;
        pCopy->maEncryption = rFrom.maEncryption;
        pCopy->mnMaxPlainSize = rFrom.mnMaxPlainSize;
        return pCopy;
    }

    // Deep copy of a storage with everything below it. mbRoot, the file path and the limits are
    // not taken over, so a copy is bound to no file.
    static std::unique_ptr<QotZipStorage> Clone(const QotZipStorage& rFrom)
    {
        std::unique_ptr<QotZipStorage> pNew(new QotZipStorage(true));
        pNew->maMediaType = rFrom.maMediaType;
        pNew->maOrder = rFrom.maOrder;
        for (const auto& [rName, rStream] : rFrom.maStreams)
            pNew->maStreams.emplace(rName, CloneStream(*rStream));
        for (const auto& [rName, rSub] : rFrom.maStorages)
            pNew->maStorages.emplace(rName, Clone(*rSub));
        return pNew;
    }
};

// QotZipStream ---------------------------------------------------------------------------------

sal_Int32 QotZipStream::Read(std::vector<sal_uInt8>& rData, sal_Int32 nBytes)
{
    rData.clear();
    if (nBytes <= 0 || mnPos >= maData.size())
        return 0;
    // Reads no further than the end: with 10 bytes held, position 8 and 5 asked, 2 bytes are
    // returned. At the end the result is 0 and rData is empty.
    const sal_uInt64 n = std::min<sal_uInt64>(sal_uInt64(nBytes), maData.size() - mnPos);
    rData.assign(maData.begin() + mnPos, maData.begin() + mnPos + n);
    mnPos += n;
    return sal_Int32(n);
}

void QotZipStream::CheckWritable() const
{
    if (!mbWritable)
        failPackage("the stream is open for reading only");
}

void QotZipStream::Write(const void* pData, sal_Size nSize)
{
    // Comes before the test for zero bytes, so a read-only stream refuses even an empty write.
    CheckWritable();
    // Nothing to copy: an empty stream has no buffer, and memcpy takes no null pointer.
    if (nSize == 0)
        return;
    // Overwrites from the position on and extends only if needed: 5 bytes written at position 8 of
    // a 10-byte stream make it 13 bytes long. Contents behind the written part stay, so replacing
    // a stream takes Truncate first.
    if (mnPos + nSize > maData.size())
        maData.resize(mnPos + nSize);
    std::memcpy(maData.data() + mnPos, pData, nSize);
    mnPos += nSize;
}

void QotZipStream::Seek(sal_uInt64 nPos)
{
    // The end itself is allowed, as appending starts there. Positions past it are refused, which
    // keeps mnPos within the data for Write.
    if (nPos > maData.size())
        failPackage("seek beyond the end of the stream");
    mnPos = nPos;
}

void QotZipStream::Truncate()
{
    CheckWritable();
    maData.clear();
    mnPos = 0;
}

void QotZipStream::SetMediaType(const rtl::OUString& r)
{
    CheckWritable();
    maMediaType = r;
}

void QotZipStream::SetCompressed(bool b)
{
    CheckWritable();
    mbCompressed = b;
}

// QotZipStorage --------------------------------------------------------------------------------

QotZipStorage::QotZipStorage(bool bWritable) : mbWritable(bWritable) {}

QotZipStorage::~QotZipStorage() = default;

std::unique_ptr<QotZipStorage> QotZipStorage::CreateEmpty()
{
    std::unique_ptr<QotZipStorage> p(new QotZipStorage(true));
    p->mbRoot = true;
    return p;
}

std::unique_ptr<QotZipStorage> QotZipStorage::CreateFromBytes(const void* pData, sal_Size nSize,
                                                              sal_Int32 nMode,
                                                              const QotZipLimits& rLimits)
{
    std::vector<QotZipIo::Entry> aEntries = QotZipIo::ReadEntries(pData, nSize, rLimits);
    // Reading is all or nothing here: without a list for lost entries, one damaged entry fails the
    // whole call.
    std::unique_ptr<QotZipStorage> pRoot = QotZipIo::Build(aEntries, rLimits.nMaxEntrySize);
    // Build leaves a writable tree, so the access asked for is set only now, for the whole tree at
    // once.
    pRoot->SetWritable((nMode & QotElementMode::WRITE) != 0);
    return pRoot;
}

namespace
{
// The file's bytes; false when it cannot be opened (rWhy says why). A FIFO or device might
// never end (or not in memory), so anything but a regular file within the limits fails.
bool readFileBytes(const std::string& rPath, std::vector<sal_uInt8>& rBytes,
                   const QotZipLimits& rLimits, osl::FileRead& rWhy)
{
    // The limit has 64 bits; clamping it keeps the cast from cutting it to a small number where
    // size_t is narrower.
    const std::size_t nMax = std::size_t(std::min<sal_uInt64>(rLimits.nMaxTotalSize, SIZE_MAX));
    rWhy = osl::readFileBytes(rPath, rBytes, nMax);
    switch (rWhy.eError)
    {
    case osl::FileReadError::None:
        return true;
    case osl::FileReadError::NoSuchFile:
    case osl::FileReadError::CannotOpen:
        // Returned rather than thrown, because OpenFile may treat a missing file as a new package.
        // The errno in rWhy lets it tell the cases apart.
        return false;
    case osl::FileReadError::NoRegularFile:
        failPackage("cannot read " + rPath + ": it is no regular file");
    case osl::FileReadError::TooLarge:
        failPackage("cannot read " + rPath + ": it is larger than a package may be");
    case osl::FileReadError::ReadFailed:
        break;
    }
    failPackage("cannot read " + rPath);
}
} // namespace

// Salvages what can be read of a damaged package and names the entries left out in rLost. It still
// throws if the file cannot be opened, the zip directory is broken or the remaining entries do not
// form a valid tree.
std::unique_ptr<QotZipStorage> QotZipStorage::ReadIntact(const rtl::OUString& rSystemPath,
                                                         std::vector<rtl::OUString>& rLost,
                                                         const QotZipLimits& rLimits)
{
    const std::string aPath = packageUtf8(rSystemPath);
    std::vector<sal_uInt8> aBytes;
    if (osl::FileRead aWhy; !readFileBytes(aPath, aBytes, rLimits, aWhy))
        failPackage("cannot open " + aPath + ": " + std::strerror(aWhy.nErrno));
    std::vector<std::string> aLost;
    std::vector<QotZipIo::Entry> aEntries =
        QotZipIo::ReadEntries(aBytes.data(), aBytes.size(), rLimits, &aLost);
    std::unique_ptr<QotZipStorage> pRoot = QotZipIo::Build(aEntries, rLimits.nMaxEntrySize);
    // Read-only, and no file path is set, so Commit and CommitTo refuse to write the incomplete
    // tree over the file it came from.
    pRoot->SetWritable(false);
    for (const std::string& r : aLost)
        rLost.push_back(fromPackageUtf8(r));
    return pRoot;
}

std::unique_ptr<QotZipStorage> QotZipStorage::OpenFile(const rtl::OUString& rSystemPath,
                                                       sal_Int32 nMode, const QotZipLimits& rLimits)
{
    const std::string aPath = packageUtf8(rSystemPath);
    const bool bWrite = (nMode & QotElementMode::WRITE) != 0;
    std::unique_ptr<QotZipStorage> pRoot;
    // When writing with truncation the old file is not read at all, so a damaged one does not
    // stand in the way.
    if (!(bWrite && (nMode & QotElementMode::TRUNCATE)))
    {
        std::vector<sal_uInt8> aBytes;
        if (osl::FileRead aWhy; readFileBytes(aPath, aBytes, rLimits, aWhy))
            pRoot = CreateFromBytes(aBytes.data(), aBytes.size(), nMode, rLimits);
        else if (!bWrite || aWhy.nErrno != ENOENT)
            failPackage("cannot open " + aPath + ": " + std::strerror(aWhy.nErrno));
    }
    if (!pRoot)
        pRoot = CreateEmpty();
    // Needed for the root from CreateEmpty, which is made writable. The file on disk is not
    // touched here; it changes only with Commit.
    pRoot->SetWritable(bWrite);
    pRoot->maFilePath = aPath;
    // Path, limits and mbRevertToEmpty are kept so that Revert can repeat this call with the same
    // terms.
    pRoot->maLimits = rLimits;
    pRoot->mbRevertToEmpty = bWrite && (nMode & QotElementMode::TRUNCATE);
    return pRoot;
}

bool QotZipStorage::HasEncryptedStreams() const
{
    return std::any_of(maStreams.begin(), maStreams.end(),
                       [](const auto& r) { return r.second->IsEncrypted(); }) ||
           std::any_of(maStorages.begin(), maStorages.end(),
                       [](const auto& r) { return r.second->HasEncryptedStreams(); });
}

// Collects bare pointers from this storage and all below it. They hold only as long as no stream
// is removed or replaced in the tree.
void QotZipStorage::CollectEncrypted(std::vector<QotZipStream*>& rOut)
{
    for (auto& [rName, pStream] : maStreams)
        if (pStream->IsEncrypted())
            rOut.push_back(pStream.get());
    for (auto& [rName, pSub] : maStorages)
        pSub->CollectEncrypted(rOut);
}

void QotZipStorage::DecryptStreams(const rtl::OUString& rPassword)
{
    std::vector<QotZipStream*> aEncrypted;
    CollectEncrypted(aEncrypted);
    // Each stream derives its own key: many streams of many rounds each are refused before
    // any work, as one stream of too many rounds is.
    constexpr sal_Int64 MAX_PACKAGE_ROUNDS = 50000000;
    sal_Int64 nRounds = 0;
    // Negative counts are taken as zero, so they cannot lower the sum. It has 64 bits, as two
    // counts near the 32-bit maximum would already overflow a smaller type.
    for (const QotZipStream* p : aEncrypted)
        nRounds += std::max<sal_Int32>(p->GetEncryptionData().nIterations, 0);
    if (nRounds > MAX_PACKAGE_ROUNDS)
        failPackage("the package's key derivations ask " + std::to_string(nRounds) +
                    " rounds in all, more than a package is read with");
    // Two passes: all streams are decrypted into aPlain before any is changed. If Decrypt throws
    // on one of them, the package remains encrypted as a whole rather than in part.
    std::vector<std::vector<sal_uInt8>> aPlain;
    aPlain.reserve(aEncrypted.size());
    for (const QotZipStream* p : aEncrypted)
        aPlain.push_back(p->Decrypt(rPassword));
    for (size_t i = 0; i < aEncrypted.size(); ++i)
    {
        QotZipStream& rStream = *aEncrypted[i];
        rStream.maData = std::move(aPlain[i]);
        // The plain data may have another length than the ciphertext, so an old position could lie
        // past its end.
        rStream.mnPos = 0;
        rStream.mbEncrypted = false;
        rStream.maEncryption = {};
    }
}

void QotZipStorage::EncryptStreams(const rtl::OUString& rPassword)
{
    for (auto& [rName, pStream] : maStreams)
        pStream->Encrypt(rPassword);
    for (auto& [rName, pSub] : maStorages)
        pSub->EncryptStreams(rPassword);
}

// Brings contents and media type back to the state of the file, or to empty. The old elements are
// destroyed, so pointers from earlier OpenStreamElement and OpenStorageElement calls must not be
// used afterwards.
void QotZipStorage::Revert()
{
    if (!mbRoot || maFilePath.empty())
        failPackage("the storage is bound to no file");
    // Read first: a file that went bad meanwhile leaves the storage as it is.
    const sal_Int32 nMode = mbWritable ? QotElementMode::READWRITE : QotElementMode::READ;
    // With mbRevertToEmpty the storage was opened with truncation and has not been committed
    // since, so reverting leads back to empty and not to the old file's contents.
    std::unique_ptr<QotZipStorage> pFresh =
        OpenFile(fromPackageUtf8(maFilePath),
                 mbRevertToEmpty ? nMode | QotElementMode::TRUNCATE : nMode, maLimits);
    // Only the contents are taken over. The file path, the limits, the access and mbRevertToEmpty
    // stay as they are in this storage.
    maStreams = std::move(pFresh->maStreams);
    maStorages = std::move(pFresh->maStorages);
    maOrder = std::move(pFresh->maOrder);
    maMediaType = pFresh->maMediaType;
}

// Sets the access of this storage and all storages below it, and withdraws the write permission
// from all streams in them, even when b is true.
void QotZipStorage::SetWritable(bool b)
{
    mbWritable = b;
    for (auto& [rName, rStream] : maStreams)
        rStream->mbWritable = false; // granted again by each writing open
    for (auto& [rName, rSub] : maStorages)
        rSub->SetWritable(b);
}

void QotZipStorage::CheckWritable() const
{
    if (!mbWritable)
        failPackage("the storage is open for reading only");
}

// Shared start of the two open methods. The name is checked first, then the access and then the
// kind; bOtherKind means that the name belongs to an element of the other kind. Returns whether
// writing was asked for.
bool QotZipStorage::CheckOpen(const rtl::OUString& rName, sal_Int32 nMode, bool bOtherKind,
                              const char* pKind) const
{
    checkElementName(rName);
    const bool bWrite = (nMode & QotElementMode::WRITE) != 0;
    if (bWrite)
        CheckWritable();
    if (bOtherKind)
        failPackage("\"" + packageUtf8(rName) + "\" is no " + pKind);
    return bWrite;
}

void QotZipStorage::SetMediaType(const rtl::OUString& r)
{
    CheckWritable();
    maMediaType = r;
}

std::vector<rtl::OUString> QotZipStorage::GetElementNames() const
{
    return maOrder;
}

bool QotZipStorage::HasByName(const rtl::OUString& rName) const
{
    return IsStreamElement(rName) || IsStorageElement(rName);
}

bool QotZipStorage::IsStreamElement(const rtl::OUString& rName) const
{
    return maStreams.count(rName) != 0;
}

bool QotZipStorage::IsStorageElement(const rtl::OUString& rName) const
{
    return maStorages.count(rName) != 0;
}

QotZipStream* QotZipStorage::OpenStreamElement(const rtl::OUString& rName, sal_Int32 nMode)
{
    const bool bWrite = CheckOpen(rName, nMode, IsStorageElement(rName), "stream");
    auto it = maStreams.find(rName);
    if (it == maStreams.end())
    {
        // A missing stream is made only when writing and without NOCREATE; in all other cases it
        // is an error.
        if (!bWrite || (nMode & QotElementMode::NOCREATE))
            failPackage("no stream \"" + packageUtf8(rName) + "\"");
        it = maStreams.emplace(rName, std::make_unique<QotZipStream>()).first;
        maOrder.push_back(rName);
    }
    QotZipStream& rStream = *it->second;
    // There is one object per stream, so opening it again changes the permission and rewinds the
    // position for earlier holders of the pointer too. It has to be set before Truncate, which
    // checks it.
    rStream.mbWritable = bWrite;
    rStream.mnPos = 0;
    if (bWrite && (nMode & QotElementMode::TRUNCATE))
        rStream.Truncate();
    // The storage keeps ownership. The pointer is valid until the stream is removed, its storage
    // is emptied or Revert replaces the contents.
    return &rStream;
}

QotZipStorage* QotZipStorage::OpenStorageElement(const rtl::OUString& rName, sal_Int32 nMode)
{
    const bool bWrite = CheckOpen(rName, nMode, IsStreamElement(rName), "storage");
    auto it = maStorages.find(rName);
    if (it == maStorages.end())
    {
        if (!bWrite || (nMode & QotElementMode::NOCREATE))
            failPackage("no storage \"" + packageUtf8(rName) + "\"");
        it = maStorages.emplace(rName, std::unique_ptr<QotZipStorage>(new QotZipStorage(true)))
                 .first;
        maOrder.push_back(rName);
    }
    QotZipStorage& rSub = *it->second;
    if (bWrite && (nMode & QotElementMode::TRUNCATE))
    {
        // The three containers are emptied together, because names left in maOrder would no longer
        // have an element. The media type stays.
        rSub.maStreams.clear();
        rSub.maStorages.clear();
        rSub.maOrder.clear();
    }
    return &rSub;
}

void QotZipStorage::RemoveElement(const rtl::OUString& rName)
{
    CheckWritable();
    // A name is in one map at most, so the second erase runs only if the first found nothing. This
    // destroys the element, and for a storage everything below it.
    if (!maStreams.erase(rName) && !maStorages.erase(rName))
        failPackage("no element \"" + packageUtf8(rName) + "\"");
    maOrder.erase(std::find(maOrder.begin(), maOrder.end(), rName));
}

void QotZipStorage::RenameElement(const rtl::OUString& rOld, const rtl::OUString& rNew)
{
    CheckWritable();
    checkElementName(rNew);
    if (!HasByName(rOld))
        failPackage("no element \"" + packageUtf8(rOld) + "\"");
    // Also refuses renaming an element to its own name, since that name exists.
    if (HasByName(rNew))
        failPackage("an element \"" + packageUtf8(rNew) + "\" exists already");
    if (auto it = maStreams.find(rOld); it != maStreams.end())
    {
        // Only the owning pointer moves to the new key. The object stays where it is, so pointers
        // from earlier opens remain valid.
        auto p = std::move(it->second);
        maStreams.erase(it);
        maStreams.emplace(rNew, std::move(p));
    }
    else
    {
        auto itS = maStorages.find(rOld);
        auto p = std::move(itS->second);
        maStorages.erase(itS);
        maStorages.emplace(rNew, std::move(p));
    }
    *std::find(maOrder.begin(), maOrder.end(), rOld) = rNew;
}

void QotZipStorage::CopyElementTo(const rtl::OUString& rName, QotZipStorage& rDest,
                                  const rtl::OUString& rNewName) const
{
    // The destination has to be writable, while the source may be read-only. All checks run before
    // anything is changed.
    rDest.CheckWritable();
    checkElementName(rNewName);
    if (!HasByName(rName))
        failPackage("no element \"" + packageUtf8(rName) + "\"");
    if (rDest.HasByName(rNewName))
        failPackage("an element \"" + packageUtf8(rNewName) + "\" exists already");
    if (auto it = maStreams.find(rName); it != maStreams.end())
        rDest.maStreams.emplace(rNewName, QotZipIo::CloneStream(*it->second));
    else
    {
        // Copied before it is hung in, so copying a storage into itself cannot recurse.
        auto pCopy = QotZipIo::Clone(*maStorages.at(rName));
        // Makes the copied storages writable and withdraws the permission from the copied streams,
        // which have to be opened for writing first.
        pCopy->SetWritable(true);
        rDest.maStorages.emplace(rNewName, std::move(pCopy));
    }
    // Added at the end of the destination's order, so the copy is written after the elements
    // already there.
    rDest.maOrder.push_back(rNewName);
}

// Works on any storage, not just a root: one with its own media type gives a complete package with
// itself at the top, any other a plain zip.
std::vector<sal_uInt8> QotZipStorage::GetBytes() const
{
    return QotZipIo::Write(*this);
}

void QotZipStorage::Commit()
{
    CheckWritable();
    if (!mbRoot || maFilePath.empty())
        failPackage("the storage is bound to no file");
    // GetBytes finishes before the write begins, so an error while building the package leaves the
    // file as it was.
    QotWriteFileSafely(maFilePath, GetBytes());
    // The file now holds this state, so a later Revert has to read it instead of going back to
    // empty.
    mbRevertToEmpty = false;
}

// Writes a copy and leaves the binding alone: later calls of Commit and Revert still use the old
// file. It needs no write access, so a read-only storage can be saved elsewhere.
void QotZipStorage::SaveToFile(const rtl::OUString& rSystemPath) const
{
    QotWriteFileSafely(packageUtf8(rSystemPath), GetBytes());
}

void QotZipStorage::CommitTo(const rtl::OUString& rSystemPath)
{
    CheckWritable();
    if (!mbRoot)
        failPackage("only a root storage is bound to a file");
    const std::string aPath = packageUtf8(rSystemPath);
    QotWriteFileSafely(aPath, GetBytes());
    // Bound to the new file only after it was written. If the write fails, the storage keeps its
    // old path and its old meaning of Revert.
    maFilePath = aPath;
    mbRevertToEmpty = false;
}
