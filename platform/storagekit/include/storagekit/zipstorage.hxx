// Zip package storages: streams with media types and compression, sub-storages, the limits on what
// a package may make us hold, and safe file writes.
#pragma once

#include <storagekit/storageerror.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Element open modes of a package storage, as the embed API numbers them.
namespace QotElementMode
{
constexpr sal_Int32 READ = 1;
constexpr sal_Int32 SEEKABLE = 2;
constexpr sal_Int32 SEEKABLEREAD = 3;
constexpr sal_Int32 WRITE = 4;
constexpr sal_Int32 READWRITE = 7;
constexpr sal_Int32 TRUNCATE = 8;
constexpr sal_Int32 NOCREATE = 16;
} // namespace QotElementMode

// Writes the bytes to a temporary file beside the path, syncs it and renames it over the path,
// so a failed write (full disk) leaves the old file; throws QotStorageError naming the path.
void QotWriteFileSafely(const std::string& rPath, const std::vector<sal_uInt8>& rBytes);

// Bounds on what a package read from outside may make us hold.
struct QotZipLimits
{
    sal_uInt64 nMaxEntrySize = sal_uInt64(1) << 30; // uncompressed bytes of one entry
    sal_uInt64 nMaxTotalSize = sal_uInt64(4) << 30; // uncompressed bytes of all entries
    sal_uInt32 nMaxEntries = 65536;
};

// A password that does not open an encrypted stream (or none where one is needed).
class QotWrongPasswordError : public QotPackageError
{
public:
    using QotPackageError::QotPackageError;
};

// How the manifest says an encrypted stream was made: the cipher and its vector, the key
// derived from the password (start key digest, then PBKDF2 with salt and iterations) and the
// digest of the first kilobyte that tells a right password from a wrong one. Names are the
// manifest's own; what is missing stays empty.
struct QotEncryptionData
{
    std::string aAlgorithm;
    std::vector<sal_uInt8> aInitVector;
    std::string aStartKeyAlgorithm; // empty: SHA1, as packages before version 1.2 did
    std::string aKeyDerivation;
    sal_Int32 nKeySize = 16;
    sal_Int32 nIterations = 0;
    std::vector<sal_uInt8> aSalt;
    std::string aChecksumType;
    std::vector<sal_uInt8> aChecksum;
    sal_uInt64 nSize = 0; // the plain stream's length (manifest:size), 0 when unsaid
};

// One stream element: bytes, a position, its media type and whether it is stored deflated.
class QotZipStream
{
public:
    sal_Int32 Read(std::vector<sal_uInt8>& rData, sal_Int32 nBytes);
    void Write(const void* pData, sal_Size nSize);
    void Seek(sal_uInt64 nPos);
    sal_uInt64 GetPosition() const { return mnPos; }
    sal_uInt64 GetLength() const { return maData.size(); }
    void Truncate();
    const std::vector<sal_uInt8>& GetData() const { return maData; }

    const rtl::OUString& GetMediaType() const { return maMediaType; }
    void SetMediaType(const rtl::OUString& r);
    bool IsCompressed() const { return mbCompressed; }
    void SetCompressed(bool b);
    // The manifest gives the stream encryption data: its bytes are ciphertext.
    bool IsEncrypted() const { return mbEncrypted; }
    const QotEncryptionData& GetEncryptionData() const { return maEncryption; }
    // The plain bytes of an encrypted stream, decrypted with the password and inflated within
    // the package's limits. A password that fails the stream's checksum throws
    // QotWrongPasswordError; a cipher or digest not known, or data that does not decrypt into a
    // stream, throws QotPackageError.
    std::vector<sal_uInt8> Decrypt(const rtl::OUString& rPassword) const;
    // Encrypts the stream for the password as packages of version 1.2 do (AES-256 in CBC mode,
    // a SHA-256 start key, PBKDF2 with a fresh salt and vector, the digest of the first
    // kilobyte), packed first when it is stored deflated. Written so, the manifest carries the
    // encryption data.
    void Encrypt(const rtl::OUString& rPassword);

private:
    friend class QotZipStorage;
    friend struct QotZipIo;
    void CheckWritable() const;
    std::vector<sal_uInt8> maData;
    sal_uInt64 mnPos = 0;
    rtl::OUString maMediaType;
    bool mbCompressed = true;
    bool mbWritable = false;
    bool mbEncrypted = false;
    QotEncryptionData maEncryption;
    sal_uInt64 mnMaxPlainSize = sal_uInt64(1) << 30; // the package's entry limit
};

// A hierarchical storage in a zip package: sub-storages and streams, each with a media type.
// The whole package is held in memory. A root opened from a file writes back by Commit(): the
// package goes to a temporary file beside the target, renamed over it only when complete, so a
// failed commit leaves the old file as it was. When the root has a media type the package gets
// a first entry "mimetype", stored uncompressed, and META-INF/manifest.xml listing every element.
class QotZipStorage
{
public:
    QotZipStorage(const QotZipStorage&) = delete;
    QotZipStorage& operator=(const QotZipStorage&) = delete;
    ~QotZipStorage();

    // An empty writable storage not bound to a file.
    static std::unique_ptr<QotZipStorage> CreateEmpty();
    // The package in these bytes, read-only unless nMode has WRITE; throws QotPackageError on a
    // broken or unsafe package and returns nothing half read.
    static std::unique_ptr<QotZipStorage> CreateFromBytes(const void* pData, sal_Size nSize,
                                                          sal_Int32 nMode = QotElementMode::READ,
                                                          const QotZipLimits& rLimits = {});
    // The package file at a system path. READ alone: the file must exist and stays untouched.
    // With WRITE an absent file gives an empty package; TRUNCATE ignores what the file holds.
    static std::unique_ptr<QotZipStorage>
    OpenFile(const rtl::OUString& rSystemPath, sal_Int32 nMode, const QotZipLimits& rLimits = {});
    // What can be read of a package whose entries are damaged: an entry that cannot be read (a
    // damaged or short stream, a failed checksum) is left out and its path added to rLost. Read
    // only and bound to no file. Throws as OpenFile does when the zip's directory cannot be
    // read or the package is unsafe: there is nothing to recover then.
    static std::unique_ptr<QotZipStorage> ReadIntact(const rtl::OUString& rSystemPath,
                                                     std::vector<rtl::OUString>& rLost,
                                                     const QotZipLimits& rLimits = {});

    bool IsReadOnly() const { return !mbWritable; }
    const rtl::OUString& GetMediaType() const { return maMediaType; }
    void SetMediaType(const rtl::OUString& r);

    std::vector<rtl::OUString> GetElementNames() const;
    bool HasElements() const { return !maOrder.empty(); }
    bool HasByName(const rtl::OUString& rName) const;
    bool IsStreamElement(const rtl::OUString& rName) const;
    bool IsStorageElement(const rtl::OUString& rName) const;

    // The stream element; made when absent unless the mode has NOCREATE or lacks WRITE.
    // TRUNCATE empties it. Throws on a missing element, a storage of that name, or a write to a
    // read-only storage.
    QotZipStream* OpenStreamElement(const rtl::OUString& rName, sal_Int32 nMode);
    QotZipStorage* OpenStorageElement(const rtl::OUString& rName, sal_Int32 nMode);
    void RemoveElement(const rtl::OUString& rName);
    void RenameElement(const rtl::OUString& rOld, const rtl::OUString& rNew);
    // Deep copy of an element into another (writable) storage under a new name.
    void CopyElementTo(const rtl::OUString& rName, QotZipStorage& rDest,
                       const rtl::OUString& rNewName) const;

    // Whether some stream of the tree holds ciphertext.
    bool HasEncryptedStreams() const;
    // Every encrypted stream of the tree replaced by its plain bytes (QotZipStream::Decrypt).
    // All are decrypted before any is replaced: a failure (a wrong password) changes nothing.
    void DecryptStreams(const rtl::OUString& rPassword);
    // Every stream of the tree encrypted for the password (QotZipStream::Encrypt).
    void EncryptStreams(const rtl::OUString& rPassword);

    // The package as zip bytes.
    std::vector<sal_uInt8> GetBytes() const;
    // Writes the root back to its file (see above). Throws on a read-only or unbound storage or
    // when writing fails.
    void Commit();
    // Drops every change since opening or the last commit: the root reads its file again (or
    // becomes empty when there was none). Elements opened before are gone with the changes.
    void Revert();
    // Writes the package to a path in the same safe way, for storages of any origin.
    void SaveToFile(const rtl::OUString& rSystemPath) const;
    // Writes the root to another file and binds it there: later commits and reverts go to that
    // file. A failed write throws and leaves the root bound where it was.
    void CommitTo(const rtl::OUString& rSystemPath);

private:
    friend struct QotZipIo;
    explicit QotZipStorage(bool bWritable);
    void CheckWritable() const;
    // Checks an element open; whether it writes.
    bool CheckOpen(const rtl::OUString& rName, sal_Int32 nMode, bool bOtherKind,
                   const char* pKind) const;
    void SetWritable(bool b);
    void CollectEncrypted(std::vector<QotZipStream*>& rOut);

    std::map<rtl::OUString, std::unique_ptr<QotZipStream>> maStreams;
    std::map<rtl::OUString, std::unique_ptr<QotZipStorage>> maStorages;
    std::vector<rtl::OUString> maOrder; // elements in the order they were made or read
    rtl::OUString maMediaType;
    bool mbWritable;
    bool mbRoot = false;
    std::string maFilePath; // bound file of a root opened by OpenFile
    QotZipLimits maLimits;
    bool mbRevertToEmpty = false; // opened truncated and not committed since
};
