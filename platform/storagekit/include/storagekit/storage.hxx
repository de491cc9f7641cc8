// OLE compound storages: class ids, streams and sub-storages of a compound file.
#pragma once

#include <storagekit/storageerror.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <vector>

// A class id of an OLE storage, in its binary layout (little-endian fields).
struct QotClassName
{
    sal_uInt32 nData1 = 0;
    sal_uInt16 nData2 = 0;
    sal_uInt16 nData3 = 0;
    sal_uInt8 aData4[8] = {};

    QotClassName() = default;
    QotClassName(sal_uInt32 n1, sal_uInt16 n2, sal_uInt16 n3, sal_uInt8 b8, sal_uInt8 b9,
                 sal_uInt8 b10, sal_uInt8 b11, sal_uInt8 b12, sal_uInt8 b13, sal_uInt8 b14,
                 sal_uInt8 b15);
    // The 16 bytes as stored in a compound file.
    std::vector<sal_uInt8> GetBytes() const;
    static QotClassName FromBytes(const sal_uInt8* p);
    bool operator==(const QotClassName&) const = default;
};

// One stream of a storage: its bytes and a position.
class QotStorageStream
{
public:
    const std::vector<sal_uInt8>& GetData() const { return maData; }
    void SetData(std::vector<sal_uInt8> aData) { maData = std::move(aData); }
    sal_Size Write(const void* pData, sal_Size nSize);
    sal_Size Read(void* pData, sal_Size nSize);
    void Seek(sal_Size nPos) { mnPos = nPos; }
    sal_Size Tell() const { return mnPos; }
    void SetSize(sal_Size n) { maData.resize(n); }

private:
    std::vector<sal_uInt8> maData;
    sal_Size mnPos = 0;
};

// Stream modes for opening elements.
namespace QotMode
{
constexpr sal_uInt16 Read = 0x0001;
constexpr sal_uInt16 Write = 0x0002;
constexpr sal_uInt16 NoCreate = 0x0004; // fail when the element does not exist
constexpr sal_uInt16 ShareDenyAll = 0x0008;
} // namespace QotMode

// An OLE compound storage (compound file, CFB), held in memory and read from and written to
// bytes or files through libgsf. Writing a file goes through a temporary file renamed into
// place, so a failed write leaves no partial storage behind. Failures throw QotStorageError.
class QotStorage
{
public:
    // Most directory entries (elements, the root and unused slots) a compound file from outside
    // may have: libgsf reads the directory by recursion and keeps each storage's children in a
    // sorted list, so more would cost stack and time out of proportion to the file.
    static constexpr sal_uInt32 MAX_DIRECTORY_ENTRIES = 4096;

    QotStorage();
    ~QotStorage();
    QotStorage(const QotStorage&) = delete;
    QotStorage& operator=(const QotStorage&) = delete;

    // The storage in compound file bytes; throws QotStorageError when they are no readable
    // compound file or hold more than MAX_DIRECTORY_ENTRIES entries, and returns nothing half
    // read.
    static std::unique_ptr<QotStorage> CreateFromBytes(const void* pData, sal_Size nSize);
    // The same for the file at a system path; the error names the path.
    static std::unique_ptr<QotStorage> CreateFromFile(const rtl::OUString& rSystemPath);
    // Whether the bytes start as a compound file does (a question, never an error).
    static bool IsStorageFile(const void* pData, sal_Size nSize);

    bool IsStream(const rtl::OUString& rName) const { return maStreams.count(rName) != 0; }
    bool IsStorage(const rtl::OUString& rName) const { return maStorages.count(rName) != 0; }
    bool IsContained(const rtl::OUString& rName) const
    {
        return IsStream(rName) || IsStorage(rName);
    }
    std::vector<rtl::OUString> GetElementNames() const;

    // The stream of that name; created when absent unless the mode says NoCreate (then none).
    QotStorageStream* OpenQotStream(const rtl::OUString& rName,
                                    sal_uInt16 nMode = QotMode::Read | QotMode::Write);
    QotStorage* OpenSubStorage(const rtl::OUString& rName,
                               sal_uInt16 nMode = QotMode::Read | QotMode::Write);
    bool Remove(const rtl::OUString& rName);

    void SetClass(const QotClassName& rClass, sal_uInt32 nClipFormat,
                  const rtl::OUString& rUserTypeName);
    const QotClassName& GetClassName() const { return maClass; }
    sal_uInt32 GetClipFormat() const { return mnClipFormat; }
    const rtl::OUString& GetUserTypeName() const { return maUserTypeName; }

    // The storage as compound file bytes; throws QotStorageError when libgsf cannot write them.
    std::vector<sal_uInt8> GetBytes() const;
    // Writes the compound file as QotWriteFileSafely does; on failure the file at the path is
    // left as it was and QotStorageError names the path.
    void SaveToFile(const rtl::OUString& rSystemPath) const;

private:
    friend struct QotStorageIo;
    std::map<rtl::OUString, std::unique_ptr<QotStorageStream>> maStreams;
    std::map<rtl::OUString, std::unique_ptr<QotStorage>> maStorages;
    std::vector<rtl::OUString> maOrder; // elements in the order they were made or read
    QotClassName maClass;
    sal_uInt32 mnClipFormat = 0;
    rtl::OUString maUserTypeName;
};
