// OLE compound storages read and written through libgsf, with the compound file's sectors checked
// before they are trusted.
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <osl/filecontents.hxx>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

QotClassName::QotClassName(sal_uInt32 n1, sal_uInt16 n2, sal_uInt16 n3, sal_uInt8 b8, sal_uInt8 b9,
                           sal_uInt8 b10, sal_uInt8 b11, sal_uInt8 b12, sal_uInt8 b13,
                           sal_uInt8 b14, sal_uInt8 b15)
    : nData1(n1), nData2(n2), nData3(n3), aData4{b8, b9, b10, b11, b12, b13, b14, b15}
{
}

// The bytes as a compound file stores them: the first three fields low byte first, the last eight
// as they stand. nData1 = 0x00020906 gives 06 09 02 00. FromBytes is the exact reverse, and the
// two must change together.
std::vector<sal_uInt8> QotClassName::GetBytes() const
{
    std::vector<sal_uInt8> a(16);
    for (int i = 0; i < 4; ++i)
        a[i] = sal_uInt8(nData1 >> (8 * i));
    a[4] = sal_uInt8(nData2);
    a[5] = sal_uInt8(nData2 >> 8);
    a[6] = sal_uInt8(nData3);
    a[7] = sal_uInt8(nData3 >> 8);
    std::memcpy(&a[8], aData4, 8);
    return a;
}

// p must point to 16 bytes. The bytes of nData1 are widened before the shift, since one of 0x80 or
// more shifted by 24 does not fit an int.
QotClassName QotClassName::FromBytes(const sal_uInt8* p)
{
    QotClassName a;
    a.nData1 =
        sal_uInt32(p[0]) | sal_uInt32(p[1]) << 8 | sal_uInt32(p[2]) << 16 | sal_uInt32(p[3]) << 24;
    a.nData2 = sal_uInt16(p[4] | p[5] << 8);
    a.nData3 = sal_uInt16(p[6] | p[7] << 8);
    std::memcpy(a.aData4, p + 8, 8);
    return a;
}

// Overwrites from the position on and grows the stream where needed. A position past the end
// leaves a gap of zeros: 3 bytes written at 10 into a stream of 4 make it 13 long. Writing nothing
// returns early and does not grow it.
sal_Size QotStorageStream::Write(const void* pData, sal_Size nSize)
{
    if (nSize == 0)
        return 0;
    if (mnPos + nSize > maData.size())
        maData.resize(mnPos + nSize);
    std::memcpy(maData.data() + mnPos, pData, nSize);
    mnPos += nSize;
    return nSize;
}

sal_Size QotStorageStream::Read(void* pData, sal_Size nSize)
{
    // A position past the end counts as nothing available; the bare subtraction would wrap to a
    // huge unsigned number.
    const sal_Size nAvail = mnPos < maData.size() ? maData.size() - mnPos : 0;
    const sal_Size n = std::min(nSize, nAvail);
    // An empty stream has no buffer at all, and memcpy may not be handed a null source.
    if (n)
        std::memcpy(pData, maData.data() + mnPos, n);
    mnPos += n;
    return n;
}

namespace
{
std::string toUtf8(const rtl::OUString& r)
{
    return rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8).getStr();
}
rtl::OUString fromUtf8(const char* p)
{
    return rtl::OUString(p, sal_Int32(std::strlen(p)), RTL_TEXTENCODING_UTF8);
}

[[noreturn]] void fail(const std::string& rWhat)
{
    throw QotStorageError(rWhat);
}

// The local static runs gsf_init once, and a second thread arriving meanwhile waits for it.
void initGsf()
{
    static const bool bInit = []
    {
        gsf_init();
        return true;
    }();
    (void)bInit;
}

// Holds one reference of a libgsf object; an output a failure left open is closed first.
template <typename T> class GsfRef
{
public:
    // Takes over the caller's reference. Null is allowed and releases nothing, so a libgsf result
    // can be wrapped first and tested afterwards.
    explicit GsfRef(T* p) : mp(p) {}
    ~GsfRef()
    {
        if (!mp)
            return;
        // libgsf expects an output to be closed before its last reference goes. The writing code
        // closes outfiles and children itself to see whether that worked; this catches those an
        // exception passed by.
        if constexpr (std::is_same_v<T, GsfOutput>)
            if (!gsf_output_is_closed(mp))
                gsf_output_close(mp);
        g_object_unref(mp);
    }
    GsfRef(const GsfRef&) = delete;
    GsfRef& operator=(const GsfRef&) = delete;
    T* get() const { return mp; }

private:
    T* mp;
};

sal_uInt32 readLE32(const sal_uInt8* p)
{
    return sal_uInt32(p[0]) | sal_uInt32(p[1]) << 8 | sal_uInt32(p[2]) << 16 |
           sal_uInt32(p[3]) << 24;
}

// The compound file header's fields and sector ids this reader needs (MS-CFB).
constexpr std::size_t HEADER_SECTOR_SHIFT = 0x1E;
constexpr std::size_t HEADER_FAT_SECTORS = 0x2C;
constexpr std::size_t HEADER_FIRST_DIRECTORY_SECTOR = 0x30;
constexpr std::size_t HEADER_FIRST_DIFAT_SECTOR = 0x44;
constexpr std::size_t HEADER_DIFAT = 0x4C;
// The list begins at byte 76 and ends at 76 + 109 * 4 = 512, the length that IsStorageFile has
// made sure of.
constexpr std::size_t HEADER_DIFAT_ENTRIES = 109;
constexpr std::size_t DIRECTORY_ENTRY_SIZE = 128;
// Ids above this are markers such as END_OF_CHAIN, not places in the file.
constexpr sal_uInt32 LAST_REGULAR_SECTOR = 0xFFFFFFF9;
constexpr sal_uInt32 END_OF_CHAIN = 0xFFFFFFFE;

// The sectors of a compound file and its allocation table, read as far as the directory's
// chain needs, so that the directory is measured before libgsf reads it.
class CompoundSectors
{
public:
    // Reads header fields without a length check of its own, so nSize must be at least 512;
    // CreateFromBytes calls IsStorageFile first. The bytes are borrowed and must outlive the
    // object.
    CompoundSectors(const sal_uInt8* pData, sal_Size nSize) : mpData(pData)
    {
        const sal_uInt16 nShift =
            sal_uInt16(pData[HEADER_SECTOR_SHIFT] | pData[HEADER_SECTOR_SHIFT + 1] << 8);
        // From 2^7 = 128 bytes on a sector holds at least one directory entry, so each step of the
        // count below adds something.
        if (nShift < 7 || nShift > 20)
            fail("no compound file that can be read: sectors of 2^" + std::to_string(nShift) +
                 " bytes");
        mnShift = nShift;
        mnSectors = nSize >> nShift;
        ReadFatSectors();
    }

    // Counts the directory's entries along its chain; throws past MAX_DIRECTORY_ENTRIES.
    void CheckDirectorySize() const
    {
        // One flag for each block of the file. Sector has to accept an id before it is used as an
        // index here, since it refuses those that would lie outside.
        std::vector<bool> aSeen(mnSectors);
        sal_uInt64 nEntries = 0;
        for (sal_uInt32 n = readLE32(mpData + HEADER_FIRST_DIRECTORY_SECTOR); n != END_OF_CHAIN;
             n = Next(n))
        {
            if (!Sector(n))
                damaged("its directory leaves the file");
            // Without this a chain that returns to itself would run on to the entry limit and be
            // reported as too large instead of damaged.
            if (aSeen[n])
                damaged("its directory's chain runs in a circle");
            aSeen[n] = true;
            // 4 entries for a sector of 512 bytes, 32 for one of 4096. Unused entries count too,
            // so the sum is an upper bound.
            nEntries += (sal_uInt64(1) << mnShift) / DIRECTORY_ENTRY_SIZE;
            if (nEntries > QotStorage::MAX_DIRECTORY_ENTRIES)
                fail("the compound file holds more than " +
                     std::to_string(QotStorage::MAX_DIRECTORY_ENTRIES) + " directory entries");
        }
    }

private:
    [[noreturn]] static void damaged(const std::string& rWhy)
    {
        fail("a damaged compound file: " + rWhy);
    }

    // The sector's bytes; null for a special id or one the file does not hold whole.
    const sal_uInt8* Sector(sal_uInt32 n) const
    {
        // Sector 0 begins after the header's block, so sector n needs n + 2 blocks. A file of 2048
        // bytes with 512-byte sectors has 4 blocks and thus the sectors 0 to 2. The sum is made in
        // 64 bits so that a large id cannot wrap.
        if (n > LAST_REGULAR_SECTOR || sal_uInt64(n) + 2 > mnSectors)
            return nullptr;
        return mpData + ((sal_uInt64(n) + 1) << mnShift);
    }

    // Looks up the id that follows n in the allocation table, 4 bytes an entry. With 512-byte
    // sectors a table sector covers 128 ids, so sector 300 is entry 300 - 256 = 44 of the third
    // one, at byte 176. The id returned is not checked here; the caller does that.
    sal_uInt32 Next(sal_uInt32 n) const
    {
        const sal_uInt32 nPerSector = sal_uInt32(1) << (mnShift - 2);
        const sal_uInt8* pFat =
            n / nPerSector < maFatSectors.size() ? Sector(maFatSectors[n / nPerSector]) : nullptr;
        if (!pFat)
            damaged("its allocation table does not cover sector " + std::to_string(n));
        return readLE32(pFat + 4 * (n % nPerSector));
    }

    // The allocation table's sectors: the header names the first 109, a chain of sectors
    // (whose last id links the next) the rest.
    void ReadFatSectors()
    {
        const sal_uInt32 nCount = readLE32(mpData + HEADER_FAT_SECTORS);
        // The count comes from the file, so it is held against the file's own size before the list
        // grows to it.
        if (nCount > mnSectors)
            damaged("it names more table sectors than it has");
        for (std::size_t i = 0; i < HEADER_DIFAT_ENTRIES && maFatSectors.size() < nCount; ++i)
            maFatSectors.push_back(readLE32(mpData + HEADER_DIFAT + 4 * i));
        const sal_uInt32 nPerSector = sal_uInt32(1) << (mnShift - 2);
        sal_uInt32 nDifat = readLE32(mpData + HEADER_FIRST_DIFAT_SECTOR);
        // With 512-byte sectors each list sector names 127 table sectors: 300 of them are 109 from
        // the header, 127 from the first list sector and 64 from the second. nRead stops a list
        // that links more sectors than the file has.
        for (sal_uInt64 nRead = 0; maFatSectors.size() < nCount; ++nRead)
        {
            const sal_uInt8* p = Sector(nDifat);
            if (!p || nRead >= mnSectors)
                damaged("the list of its table sectors is broken");
            for (sal_uInt32 i = 0; i + 1 < nPerSector && maFatSectors.size() < nCount; ++i)
                maFatSectors.push_back(readLE32(p + 4 * i));
            nDifat = readLE32(p + 4 * (nPerSector - 1));
        }
    }

    const sal_uInt8* mpData;
    unsigned mnShift = 9;
    sal_uInt64 mnSectors = 0; // sector-sized blocks of the file, the header's included
    std::vector<sal_uInt32> maFatSectors;
};
} // namespace

// Reading and writing through libgsf.
struct QotStorageIo
{
    // The root is depth 0, so 32 levels below it are read and the next one throws. This bounds the
    // recursion of Read.
    static constexpr int MAX_DEPTH = 32;

    // Copies the whole tree into rStorage, so the result does not depend on pIn afterwards. A
    // throw leaves rStorage partly filled; CreateFromBytes drops it then.
    static void Read(GsfInfile* pIn, QotStorage& rStorage, int nDepth)
    {
        if (nDepth > MAX_DEPTH)
            fail("the compound file nests storages deeper than " + std::to_string(MAX_DEPTH) +
                 " levels");
        guint8 aClsid[16];
        if (GSF_IS_INFILE_MSOLE(pIn) &&
            gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(pIn), aClsid))
            rStorage.maClass = QotClassName::FromBytes(aClsid);
        // libgsf finds a child by walking its list of children: one walk a child, its name
        // asked of the child, not looked up by index again.
        const int n = gsf_infile_num_children(pIn);
        for (int i = 0; i < n; ++i)
        {
            const GsfRef<GsfInput> xChild(gsf_infile_child_by_index(pIn, i));
            if (!xChild.get())
                fail("a damaged compound file: element " + std::to_string(i) + " cannot be opened");
            const char* pName = gsf_input_name(xChild.get());
            const rtl::OUString aName = fromUtf8(pName ? pName : "");
            // An element with children, or a directory without any, is a storage.
            if (GSF_IS_INFILE(xChild.get()) &&
                gsf_infile_num_children(GSF_INFILE(xChild.get())) >= 0)
            {
                // libgsf opens the streams of a compound file as GsfInfile objects too and reports
                // -1 children for them, so the count decides and not the type alone.
                auto pSub = std::make_unique<QotStorage>();
                Read(GSF_INFILE(xChild.get()), *pSub, nDepth + 1);
                rStorage.maStorages[aName] = std::move(pSub);
            }
            else
            {
                const gsf_off_t nSize = gsf_input_size(xChild.get());
                std::vector<sal_uInt8> aData(size_t(nSize > 0 ? nSize : 0));
                if (!aData.empty() && !gsf_input_read(xChild.get(), aData.size(), aData.data()))
                    fail("a damaged compound file: the stream \"" +
                         std::string(pName ? pName : "") + "\" cannot be read");
                auto pStream = std::make_unique<QotStorageStream>();
                pStream->SetData(std::move(aData));
                rStorage.maStreams[aName] = std::move(pStream);
            }
            // Keeps the order in which the file lists its elements; GetElementNames returns it and
            // Write follows it.
            rStorage.maOrder.push_back(aName);
        }
    }

    // The counterpart of Read, depth first. It goes by maOrder, so an element missing there is not
    // written, and a name found in neither map is passed over.
    static void Write(GsfOutfile* pOut, const QotStorage& rStorage)
    {
        const std::vector<sal_uInt8> aClsid = rStorage.maClass.GetBytes();
        if (GSF_IS_OUTFILE_MSOLE(pOut))
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(pOut), aClsid.data());
        for (const rtl::OUString& rName : rStorage.maOrder)
        {
            const std::string aName = toUtf8(rName);
            auto itStream = rStorage.maStreams.find(rName);
            auto itStorage = rStorage.maStorages.find(rName);
            const bool bStream = itStream != rStorage.maStreams.end();
            if (!bStream && itStorage == rStorage.maStorages.end())
                continue;
            const GsfRef<GsfOutput> xChild(gsf_outfile_new_child(pOut, aName.c_str(), !bStream));
            if (!xChild.get())
                fail("cannot write the element \"" + aName + "\" of a compound file");
            if (bStream)
            {
                const std::vector<sal_uInt8>& rData = itStream->second->GetData();
                if (!rData.empty() && !gsf_output_write(xChild.get(), rData.size(), rData.data()))
                    fail("cannot write the stream \"" + aName + "\" of a compound file");
            }
            else
                Write(GSF_OUTFILE(xChild.get()), *itStorage->second);
            // Closed here and not left to the wrapper, whose destructor would drop a failure
            // unseen.
            if (!gsf_output_close(xChild.get()))
                fail("cannot write the element \"" + aName + "\" of a compound file");
        }
    }
};

QotStorage::QotStorage() = default;
QotStorage::~QotStorage() = default;

// Asks for a whole 512-byte header besides the signature, because CompoundSectors reads that far.
bool QotStorage::IsStorageFile(const void* pData, sal_Size nSize)
{
    static const sal_uInt8 aMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return pData && nSize >= 512 && std::memcmp(pData, aMagic, 8) == 0;
}

// The bytes need to live only as long as the call: libgsf is told not to take them over (FALSE),
// and Read copies each stream's data out of them.
std::unique_ptr<QotStorage> QotStorage::CreateFromBytes(const void* pData, sal_Size nSize)
{
    if (!IsStorageFile(pData, nSize))
        fail("no compound file: the bytes lack its signature");
    // Measured before libgsf sees it: libgsf would recurse once per entry.
    CompoundSectors(static_cast<const sal_uInt8*>(pData), nSize).CheckDirectorySize();
    initGsf();
    const GsfRef<GsfInput> xInput(
        gsf_input_memory_new(static_cast<const guint8*>(pData), gsf_off_t(nSize), FALSE));
    if (!xInput.get())
        fail("out of memory reading a compound file");
    GError* pErr = nullptr;
    const GsfRef<GsfInfile> xInfile(gsf_infile_msole_new(xInput.get(), &pErr));
    if (!xInfile.get())
    {
        const std::string aWhy = pErr && pErr->message ? pErr->message : "libgsf cannot read it";
        if (pErr)
            g_error_free(pErr);
        fail("a damaged compound file: " + aWhy);
    }
    auto pStorage = std::make_unique<QotStorage>();
    QotStorageIo::Read(xInfile.get(), *pStorage, 0);
    return pStorage;
}

std::unique_ptr<QotStorage> QotStorage::CreateFromFile(const rtl::OUString& rSystemPath)
{
    const std::string aPath = toUtf8(rSystemPath);
    std::string aData;
    if (const osl::FileRead aRead = osl::readFileContents(aPath, aData); !aRead)
        fail(aRead.bOpened ? "cannot read " + aPath
                           : "cannot open " + aPath + ": " + std::strerror(aRead.nErrno));
    // The parser does not know the file, so its errors are thrown again with the path in front.
    try
    {
        return CreateFromBytes(aData.data(), aData.size());
    }
    catch (const QotStorageError& e)
    {
        fail(aPath + ": " + e.what());
    }
}

std::vector<rtl::OUString> QotStorage::GetElementNames() const
{
    return maOrder;
}

// The storage owns the stream, and the pointer holds until Remove or the storage's end. An
// existing stream is returned whatever nMode says, rewound for everyone who holds it. A new one
// needs Write without NoCreate, a name that is not empty, and no storage of that name, so that a
// name does not come to mean two things.
QotStorageStream* QotStorage::OpenQotStream(const rtl::OUString& rName, sal_uInt16 nMode)
{
    auto it = maStreams.find(rName);
    if (it != maStreams.end())
    {
        it->second->Seek(0);
        return it->second.get();
    }
    if ((nMode & QotMode::NoCreate) || !(nMode & QotMode::Write) || IsStorage(rName) ||
        rName.isEmpty())
        return nullptr;
    auto pStream = std::make_unique<QotStorageStream>();
    QotStorageStream* p = pStream.get();
    maStreams[rName] = std::move(pStream);
    maOrder.push_back(rName);
    return p;
}

// Follows the rules of OpenQotStream for ownership and creation, with streams and storages
// changing places.
QotStorage* QotStorage::OpenSubStorage(const rtl::OUString& rName, sal_uInt16 nMode)
{
    auto it = maStorages.find(rName);
    if (it != maStorages.end())
        return it->second.get();
    if ((nMode & QotMode::NoCreate) || !(nMode & QotMode::Write) || IsStream(rName) ||
        rName.isEmpty())
        return nullptr;
    auto pStorage = std::make_unique<QotStorage>();
    QotStorage* p = pStorage.get();
    maStorages[rName] = std::move(pStorage);
    maOrder.push_back(rName);
    return p;
}

// Invalidates the pointers handed out for the element and, for a storage, for all it holds.
// maOrder is cleaned together with the maps so that Write and GetElementNames agree with them.
bool QotStorage::Remove(const rtl::OUString& rName)
{
    const bool bFound = maStreams.erase(rName) + maStorages.erase(rName) > 0;
    if (bFound)
        std::erase(maOrder, rName);
    return bFound;
}

// Of the three values, Write puts the class id into the compound file.
void QotStorage::SetClass(const QotClassName& rClass, sal_uInt32 nClipFormat,
                          const rtl::OUString& rUserTypeName)
{
    maClass = rClass;
    mnClipFormat = nClipFormat;
    maUserTypeName = rUserTypeName;
}

std::vector<sal_uInt8> QotStorage::GetBytes() const
{
    initGsf();
    const GsfRef<GsfOutput> xMem(gsf_output_memory_new());
    const GsfRef<GsfOutput> xOut(GSF_OUTPUT(gsf_outfile_msole_new(xMem.get())));
    if (!xOut.get())
        fail("cannot start writing a compound file");
    QotStorageIo::Write(GSF_OUTFILE(xOut.get()), *this);
    // Closing the outfile writes the directory and the allocation tables.
    if (!gsf_output_close(xOut.get()))
        fail("cannot finish writing a compound file");
    // The buffer belongs to xMem, so its bytes are copied out before the wrapper releases it.
    const guint8* p = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(xMem.get()));
    const gsf_off_t n = gsf_output_size(xMem.get());
    if (!p || n <= 0)
        fail("libgsf wrote no compound file");
    return std::vector<sal_uInt8>(p, p + n);
}

void QotStorage::SaveToFile(const rtl::OUString& rSystemPath) const
{
    // GetBytes is evaluated first, so a tree that cannot be written out throws before the target
    // file is touched.
    QotWriteFileSafely(toUtf8(rSystemPath), GetBytes());
}
