// Unpacks a zip archive into a folder: folders, files, entry times and the read-only mark.
#pragma once

#include <sal/types.h>

#include <string>

/** Information about the current entry of an archive. */
struct ZipEntryInfo
{
    std::string aName; // every '\' turned into '/', the separator here
    std::string aComment;
    sal_uInt32 nVersionMadeBy = 0;
    sal_uInt32 nVersionNeeded = 0;
    sal_uInt32 nFlags = 0;
    sal_uInt32 nCompressionMethod = 0;
    sal_uInt32 nDosDateTime = 0; // date in the high 16 bits, time in the low 16 bits
    sal_uInt32 nCrc32 = 0;
    sal_uInt64 nCompressedSize = 0;
    sal_uInt64 nUncompressedSize = 0;
    sal_uInt32 nInternalAttributes = 0;
    sal_uInt32 nExternalAttributes = 0;
    bool bIsFolder = false;
};

/** Unpacks a zip archive into a folder: folders, files, entry times and the read-only mark.
    Entries are written only inside the target folder: names that are absolute, hold a ".."
    part, or stand for links or devices are refused, and the bytes written are bounded. */
class CUnzipper
{
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 1024;

    CUnzipper() = default;
    explicit CUnzipper(const std::string& rArchive) { OpenArchive(rArchive); }
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;
    ~CUnzipper() { CloseArchive(); }

    bool OpenArchive(const std::string& rArchive);
    bool CloseArchive();
    sal_uInt32 EntryCount() const;
    /** Moves to the first (next) entry, or with an extension (no dot, any case) to the first
        (next) entry having it. */
    bool FirstEntry(const std::string& rExtension = std::string());
    bool NextEntry(const std::string& rExtension = std::string());
    bool CurrentEntryInfo(ZipEntryInfo& rInfo) const;
    /** Extracts the current entry into rFolder (the default output folder when empty). */
    bool ExtractCurrent(const std::string& rFolder, bool bIgnoreFolders);
    /** Extracts every entry; false when there is none or the total size limit was reached. */
    bool ExtractAll(const std::string& rFolder, bool bIgnoreFolders);

    /** Bounds against archives that unpack to far more than they hold. */
    void SetLimits(sal_uInt64 nMaxEntrySize, sal_uInt64 nMaxTotalSize)
    {
        m_nMaxEntrySize = nMaxEntrySize;
        m_nMaxTotalSize = nMaxTotalSize;
    }
    bool TotalLimitReached() const { return m_bTotalLimitReached; }

    static bool EnsureFolder(const std::string& rFolder);
    static bool EnsureParentFolder(const std::string& rPath);
    static bool ApplyEntryTime(int nFd, sal_uInt32 nDosDateTime);
    /** The entry name as a relative path below the target, or empty when it must not be written. */
    static std::string SafeRelativeName(const ZipEntryInfo& rInfo);

private:
    bool MatchesExtension(const std::string& rExtension) const;

    void* m_pArchive = nullptr;
    std::string m_aDefaultFolder;
    sal_uInt64 m_nMaxEntrySize = sal_uInt64(256) << 20;
    sal_uInt64 m_nMaxTotalSize = sal_uInt64(1) << 30;
    sal_uInt64 m_nWrittenTotal = 0;
    bool m_bTotalLimitReached = false;
};

/** Opens rArchive and extracts all its entries into rFolder. */
bool ExtractZipTo(const std::string& rArchive, const std::string& rFolder, bool bIgnoreFolders);
