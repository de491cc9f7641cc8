// Unpacks zip archives with minizip, refusing names and links that could leave the target folder
// and entries over their limits.
#include "unzipper.hxx"

#include <unzip.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::size_t COPY_CHUNK = 2048;
constexpr sal_uInt32 ATTRIBUTE_READONLY = 0x01;
constexpr sal_uInt32 ATTRIBUTE_FOLDER = 0x10;
constexpr sal_uInt32 HOST_UNIX = 3;

unzFile archive(void* p)
{
    return static_cast<unzFile>(p);
}

std::string withoutTrailing(std::string aPath)
{
    while (!aPath.empty() && (std::isspace(static_cast<unsigned char>(aPath.back()))))
        aPath.pop_back();
    while (aPath.size() > 1 && aPath.back() == '/')
        aPath.pop_back();
    return aPath;
}

// Creates each folder of rRelative below the existing rBase; an existing part must be a real
// folder, never a link that could lead out of the target.
bool ensureBelow(const std::string& rBase, const std::string& rRelative)
{
    std::string aPath = rBase;
    std::size_t nPos = 0;
    while (nPos < rRelative.size())
    {
        std::size_t nSlash = rRelative.find('/', nPos);
        if (nSlash == std::string::npos)
            nSlash = rRelative.size();
        aPath += '/';
        aPath.append(rRelative, nPos, nSlash - nPos);
        nPos = nSlash + 1;
        struct stat aStat;
        if (::lstat(aPath.c_str(), &aStat) == 0)
        {
            if (!S_ISDIR(aStat.st_mode))
                return false;
        }
        else if (::mkdir(aPath.c_str(), 0755) != 0)
            return false;
    }
    return true;
}
} // namespace

bool CUnzipper::OpenArchive(const std::string& rArchive)
{
    CloseArchive();
    m_pArchive = unzOpen64(rArchive.c_str());
    if (!m_pArchive)
        return false;
    std::size_t nDot = rArchive.rfind('.');
    std::size_t nSlash = rArchive.rfind('/');
    m_aDefaultFolder = (nDot != std::string::npos && (nSlash == std::string::npos || nDot > nSlash))
                           ? rArchive.substr(0, nDot)
                           : rArchive;
    m_nWrittenTotal = 0;
    m_bTotalLimitReached = false;
    return true;
}

bool CUnzipper::CloseArchive()
{
    if (!m_pArchive)
        return false;
    unzCloseCurrentFile(archive(m_pArchive));
    int nResult = unzClose(archive(m_pArchive));
    m_pArchive = nullptr;
    m_aDefaultFolder.clear();
    return nResult == UNZ_OK;
}

sal_uInt32 CUnzipper::EntryCount() const
{
    unz_global_info64 aInfo;
    if (!m_pArchive || unzGetGlobalInfo64(archive(m_pArchive), &aInfo) != UNZ_OK)
        return 0;
    return sal_uInt32(aInfo.number_entry);
}

bool CUnzipper::MatchesExtension(const std::string& rExtension) const
{
    ZipEntryInfo aInfo;
    if (!CurrentEntryInfo(aInfo))
        return false;
    std::size_t nDot = aInfo.aName.rfind('.');
    if (nDot == std::string::npos || aInfo.aName.find('/', nDot) != std::string::npos)
        return false;
    const std::string aExt = aInfo.aName.substr(nDot + 1);
    if (aExt.size() != rExtension.size())
        return false;
    for (std::size_t i = 0; i < aExt.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(aExt[i])) !=
            std::tolower(static_cast<unsigned char>(rExtension[i])))
            return false;
    return true;
}

bool CUnzipper::FirstEntry(const std::string& rExtension)
{
    if (!m_pArchive || unzGoToFirstFile(archive(m_pArchive)) != UNZ_OK)
        return false;
    if (rExtension.empty() || MatchesExtension(rExtension))
        return true;
    return NextEntry(rExtension);
}

bool CUnzipper::NextEntry(const std::string& rExtension)
{
    if (!m_pArchive)
        return false;
    for (;;)
    {
        if (unzGoToNextFile(archive(m_pArchive)) != UNZ_OK)
            return false;
        if (rExtension.empty() || MatchesExtension(rExtension))
            return true;
    }
}

bool CUnzipper::CurrentEntryInfo(ZipEntryInfo& rInfo) const
{
    rInfo = ZipEntryInfo();
    if (!m_pArchive)
        return false;
    unz_file_info64 aRaw;
    std::vector<char> aName(MAX_NAME_LENGTH + 1), aComment(256);
    if (unzGetCurrentFileInfo64(archive(m_pArchive), &aRaw, aName.data(), uLong(aName.size()),
                                nullptr, 0, aComment.data(), uLong(aComment.size())) != UNZ_OK)
        return false;
    if (aRaw.size_filename > MAX_NAME_LENGTH)
        return false; // a cut name would name another file
    rInfo.aName.assign(aName.data(), aRaw.size_filename);
    for (char& c : rInfo.aName)
        if (c == '\\')
            c = '/';
    rInfo.aComment = aComment.data();
    rInfo.nVersionMadeBy = sal_uInt32(aRaw.version);
    rInfo.nVersionNeeded = sal_uInt32(aRaw.version_needed);
    rInfo.nFlags = sal_uInt32(aRaw.flag);
    rInfo.nCompressionMethod = sal_uInt32(aRaw.compression_method);
    rInfo.nDosDateTime = sal_uInt32(aRaw.dosDate);
    rInfo.nCrc32 = sal_uInt32(aRaw.crc);
    rInfo.nCompressedSize = aRaw.compressed_size;
    rInfo.nUncompressedSize = aRaw.uncompressed_size;
    rInfo.nInternalAttributes = sal_uInt32(aRaw.internal_fa);
    rInfo.nExternalAttributes = sal_uInt32(aRaw.external_fa);
    rInfo.bIsFolder = (rInfo.nExternalAttributes & ATTRIBUTE_FOLDER) != 0 ||
                      (!rInfo.aName.empty() && rInfo.aName.back() == '/');
    return true;
}

std::string CUnzipper::SafeRelativeName(const ZipEntryInfo& rInfo)
{
    const std::string& rName = rInfo.aName;
    if (rName.empty() || rName.front() == '/' || (rName.size() > 1 && rName[1] == ':'))
        return std::string();
    if ((rInfo.nVersionMadeBy >> 8) == HOST_UNIX)
    {
        sal_uInt32 nType = (rInfo.nExternalAttributes >> 16) & S_IFMT;
        if (nType != 0 && nType != S_IFREG && nType != S_IFDIR)
            return std::string(); // links, devices and pipes are never made
    }
    std::string aRelative;
    std::size_t nPos = 0;
    while (nPos <= rName.size())
    {
        std::size_t nSlash = rName.find('/', nPos);
        if (nSlash == std::string::npos)
            nSlash = rName.size();
        const std::string aPart = rName.substr(nPos, nSlash - nPos);
        nPos = nSlash + 1;
        if (aPart.empty() || aPart == ".")
            continue;
        if (aPart == ".." || aPart.find('\0') != std::string::npos)
            return std::string();
        if (!aRelative.empty())
            aRelative += '/';
        aRelative += aPart;
    }
    return aRelative;
}

bool CUnzipper::EnsureFolder(const std::string& rFolder)
{
    const std::string aPath = withoutTrailing(rFolder);
    if (aPath.empty())
        return false;
    struct stat aStat;
    if (::stat(aPath.c_str(), &aStat) == 0)
        return S_ISDIR(aStat.st_mode);
    std::size_t nSlash = aPath.rfind('/');
    if (nSlash != std::string::npos && nSlash > 0 && !EnsureFolder(aPath.substr(0, nSlash)))
        return false;
    return ::mkdir(aPath.c_str(), 0755) == 0 || errno == EEXIST;
}

bool CUnzipper::EnsureParentFolder(const std::string& rPath)
{
    std::size_t nSlash = rPath.rfind('/');
    if (nSlash == std::string::npos)
        return false;
    return nSlash == 0 || EnsureFolder(rPath.substr(0, nSlash));
}

bool CUnzipper::ApplyEntryTime(int nFd, sal_uInt32 nDosDateTime)
{
    // The DOS fields count years from 1980, months from 1 and seconds in steps of two; they
    // hold local time.
    std::tm aTime{};
    aTime.tm_year = int((nDosDateTime >> 25) & 0x7f) + 80;
    aTime.tm_mon = int((nDosDateTime >> 21) & 0x0f) - 1;
    aTime.tm_mday = int((nDosDateTime >> 16) & 0x1f);
    aTime.tm_hour = int((nDosDateTime >> 11) & 0x1f);
    aTime.tm_min = int((nDosDateTime >> 5) & 0x3f);
    aTime.tm_sec = int(nDosDateTime & 0x1f) * 2;
    aTime.tm_isdst = -1;
    std::time_t nSeconds = std::mktime(&aTime);
    if (nSeconds == std::time_t(-1))
        return false;
    timespec aTimes[2];
    aTimes[0].tv_sec = 0;
    aTimes[0].tv_nsec = UTIME_OMIT; // the last access stays
    aTimes[1].tv_sec = nSeconds;
    aTimes[1].tv_nsec = 0;
    return ::futimens(nFd, aTimes) == 0;
}

bool CUnzipper::ExtractCurrent(const std::string& rFolder, bool bIgnoreFolders)
{
    if (!m_pArchive)
        return false;
    const std::string aTarget = withoutTrailing(rFolder.empty() ? m_aDefaultFolder : rFolder);
    if (!EnsureFolder(aTarget))
        return false;
    ZipEntryInfo aInfo;
    if (!CurrentEntryInfo(aInfo))
        return false;
    std::string aRelative = SafeRelativeName(aInfo);
    if (aRelative.empty())
        return false;
    if (aInfo.bIsFolder)
        return bIgnoreFolders || ensureBelow(aTarget, aRelative);
    if (bIgnoreFolders)
        aRelative = aRelative.substr(aRelative.rfind('/') + 1);
    std::size_t nSlash = aRelative.rfind('/');
    if (nSlash != std::string::npos && !ensureBelow(aTarget, aRelative.substr(0, nSlash)))
        return false;
    const std::string aPath = aTarget + '/' + aRelative;
    struct stat aStat;
    if (::lstat(aPath.c_str(), &aStat) == 0 && !S_ISREG(aStat.st_mode))
        return false; // never write through a link or over a folder

    // The entry goes to a new file beside its place and replaces it only when complete.
    std::string aTemp = aPath + ".XXXXXX";
    int nFd = ::mkstemp(aTemp.data());
    if (nFd < 0)
        return false;
    bool bOk = unzOpenCurrentFile(archive(m_pArchive)) == UNZ_OK;
    if (bOk)
    {
        sal_uInt64 nEntryBytes = 0;
        char aChunk[COPY_CHUNK];
        for (;;)
        {
            int nRead = unzReadCurrentFile(archive(m_pArchive), aChunk, sizeof aChunk);
            if (nRead == 0)
                break;
            if (nRead < 0)
            {
                bOk = false;
                break;
            }
            nEntryBytes += sal_uInt64(nRead);
            m_nWrittenTotal += sal_uInt64(nRead);
            if (m_nWrittenTotal > m_nMaxTotalSize)
                m_bTotalLimitReached = true;
            if (nEntryBytes > m_nMaxEntrySize || m_bTotalLimitReached ||
                ::write(nFd, aChunk, std::size_t(nRead)) != nRead)
            {
                bOk = false;
                break;
            }
        }
        // A bad checksum shows at the close of the entry.
        if (unzCloseCurrentFile(archive(m_pArchive)) != UNZ_OK)
            bOk = false;
    }
    if (bOk)
    {
        bool bReadOnly =
            (aInfo.nExternalAttributes & ATTRIBUTE_READONLY) != 0 ||
            ((aInfo.nVersionMadeBy >> 8) == HOST_UNIX && (aInfo.nExternalAttributes >> 16) != 0 &&
             ((aInfo.nExternalAttributes >> 16) & S_IWUSR) == 0);
        bOk =
            ::fchmod(nFd, bReadOnly ? 0444 : 0644) == 0 && ApplyEntryTime(nFd, aInfo.nDosDateTime);
    }
    if (::close(nFd) != 0)
        bOk = false;
    if (bOk && std::rename(aTemp.c_str(), aPath.c_str()) != 0)
        bOk = false;
    if (!bOk)
        ::unlink(aTemp.c_str());
    return bOk;
}

bool CUnzipper::ExtractAll(const std::string& rFolder, bool bIgnoreFolders)
{
    if (EntryCount() == 0 || !FirstEntry())
        return false;
    do
    {
        ExtractCurrent(rFolder, bIgnoreFolders); // one bad entry does not stop the others
        if (m_bTotalLimitReached)
            return false;
    } while (NextEntry());
    return true;
}

bool ExtractZipTo(const std::string& rArchive, const std::string& rFolder, bool bIgnoreFolders)
{
    CUnzipper aUnzipper;
    if (!aUnzipper.OpenArchive(rArchive))
        return false;
    return aUnzipper.ExtractAll(rFolder, bIgnoreFolders);
}
