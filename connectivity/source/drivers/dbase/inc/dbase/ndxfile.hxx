// dBASE III single-column index files (.ndx): a B+ tree of 512-byte pages.
//
// Page 0 is the header; every other page holds a count, the leftmost child and entries of
// record number, key and right child. Leaves hold every key with its record; inner entries
// repeat the largest key of the subtree on their left. Pages read from disk are checked
// (count within the page, children inside the file, no page twice on a path or in a scan).
// Pages are kept as read, and keys are compared on their bytes; an object is meant to stay
// open between uses, calling refresh before each to see what others wrote.
#pragma once

#include <dbase/rawfile.hxx>

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace connectivity::dbase
{

// A key in memory: a text (character index) or a number (numeric index), and the record.
struct NdxKey
{
    bool null = true;
    bool numeric = false;
    rtl::OUString text;
    double number = 0;
    sal_uInt32 record = 0;

    static NdxKey ofText(const rtl::OUString& text, sal_uInt32 record = 0);
    static NdxKey ofNumber(double number, sal_uInt32 record = 0);

    // -1, 0 or 1. Record numbers decide between equal values only when both are non-zero,
    // so a key with record 0 finds any entry of its value.
    int compareTo(const NdxKey& other) const;
};

class NdxFile
{
public:
    static constexpr std::size_t PAGE_LENGTH = 512;
    static constexpr sal_uInt16 MAX_KEY_LENGTH = 488;

    struct Header
    {
        sal_uInt32 rootPage = 0;
        sal_uInt32 pageCount = 0;
        sal_uInt16 keyLength = 0;
        sal_uInt16 maxEntries = 0;
        sal_uInt16 keyType = 0; // 0 character, 1 numeric
        sal_uInt16 entrySize = 0;
        bool unique = false;
        std::string expression; // raw bytes of the key expression
    };

    // Null when the file does not exist; InvalidFormat when its header is unusable.
    static std::unique_ptr<NdxFile> open(const std::string& path, rtl_TextEncoding encoding,
                                         bool readOnly = false);
    // A new index file with an empty root leaf; an existing file is refused, never overwritten.
    // Refuses key lengths whose pages could not hold two entries (a tree needs two to split).
    static std::unique_ptr<NdxFile> create(const std::string& path, const std::string& expression,
                                           bool numeric, sal_uInt16 keyLength, bool unique,
                                           rtl_TextEncoding encoding);
    ~NdxFile();

    const Header& header() const { return m_aHeader; }
    const std::string& path() const { return m_pFile->path(); }
    bool numeric() const { return m_aHeader.keyType == 1; }
    bool unique() const { return m_aHeader.unique; }

    // Forgets the pages kept when the file changed since this object last read or wrote it
    // (another program, another object of this process, or another file put at the path), and
    // reads the header again; InvalidFormat when it no longer holds, Io when the file is gone.
    void refresh();

    // True when an entry equal to the key exists (record 0 matches any record of the value).
    bool contains(const NdxKey& key);
    // False when the index is unique and the value is present, or when the exact entry exists.
    bool insert(const NdxKey& key);
    // False when the exact entry (value and record) is not present. A page left with fewer
    // than half a page of entries takes entries from its neighbour, or is merged with it when
    // both fit one page; a root left with a single child hands the root to it.
    bool remove(const NdxKey& key);
    // Replaces the whole tree by the sorted keys, packed into full leaves.
    void build(std::vector<NdxKey> keys);

    // Ordered reading. Every call checks the pages it loads.
    class Cursor
    {
    public:
        explicit Cursor(NdxFile& file) : m_rFile(file) {}
        // Positions on the first entry; false when the index is empty.
        bool first();
        // Positions on the first entry not less than the key; false when there is none.
        bool seek(const NdxKey& key);
        bool next();
        const NdxKey& key() const { return m_aKey; }
        sal_uInt32 record() const { return m_aKey.record; }

    private:
        void start();
        void descend(sal_uInt32 page, const NdxKey* key);
        bool settle();
        // Refuses a page reached before since first or seek (a cycle or a shared page).
        void visit(sal_uInt32 page);
        NdxFile& m_rFile;
        struct Level
        {
            sal_uInt32 page;
            std::size_t position;
        };
        std::vector<Level> m_aPath;
        // The pages reached, listed while they are few (a seek reaches one path), then marked
        // by number: a seek never pays for the size of the file.
        std::vector<sal_uInt32> m_aVisited;
        std::vector<bool> m_aVisitedMap;
        NdxKey m_aKey;
    };

private:
    struct Entry
    {
        NdxKey key;
        sal_uInt32 child = 0;
    };
    struct Page
    {
        sal_uInt32 number = 0;
        sal_uInt32 leftmost = 0;
        std::vector<Entry> entries;
        bool leaf() const { return leftmost == 0; }
        sal_uInt32 child(std::size_t i) const { return i == 0 ? leftmost : entries[i - 1].child; }
    };

    // A page as the file holds it, checked when read.
    struct RawPage
    {
        std::array<unsigned char, PAGE_LENGTH> bytes;
        bool leaf() const { return readLE32(bytes.data() + 4) == 0; }
        sal_uInt32 count() const { return readLE32(bytes.data()); }
    };

    NdxFile() = default;
    [[noreturn]] void invalid(const std::string& detail) const;
    const RawPage& rawPage(sal_uInt32 number);
    const unsigned char* entryOf(const RawPage& page, std::size_t i) const
    {
        return page.bytes.data() + 8 + i * m_aHeader.entrySize;
    }
    sal_uInt32 childOf(const RawPage& page, std::size_t i) const
    {
        return i == 0 ? readLE32(page.bytes.data() + 4)
                      : readLE32(entryOf(page, i - 1) + m_aHeader.entrySize - 4);
    }
    // key.compareTo(the entry's key) for a key as normalise gives it, on the entry's bytes.
    int compareWithEntry(const NdxKey& key, const unsigned char* entry) const;
    void takeEncoding(rtl_TextEncoding encoding);
    void dropPages();
    void readHeader();
    void writeHeader();
    const Page& page(sal_uInt32 number);
    Page& pageForWrite(sal_uInt32 number);
    void writePage(const Page& page);
    void flushPages();
    sal_uInt32 allocatePage();
    NdxKey decodeKey(const unsigned char* bytes, sal_uInt32 record) const;
    void encodeKey(const NdxKey& key, unsigned char* out) const;
    NdxKey normalise(const NdxKey& key) const;
    // The path from the root to the leaf where the key belongs: page numbers and child slots.
    std::vector<std::pair<sal_uInt32, std::size_t>> findPath(const NdxKey& key);
    void replaceSeparator(const std::vector<std::pair<sal_uInt32, std::size_t>>& path,
                          std::size_t level, const NdxKey& oldKey, const NdxKey& newKey);
    void removeChild(std::vector<std::pair<sal_uInt32, std::size_t>>& path, std::size_t level);
    // Refills the pages on the path from path[level] up that hold fewer than half a page.
    void rebalance(const std::vector<std::pair<sal_uInt32, std::size_t>>& path, std::size_t level);

    std::unique_ptr<RawFile> m_pFile;
    Header m_aHeader;
    rtl_TextEncoding m_nEncoding = RTL_TEXTENCODING_MS_1252;
    // Code units of single bytes for comparing text keys on their bytes; null when the
    // encoding needs the converter.
    std::unique_ptr<sal_Unicode[]> m_pByteDecoding;
    // Whether ASCII texts encode to their own code units, a byte each.
    bool m_bAsciiKept = false;
    std::unordered_map<sal_uInt32, RawPage> m_aRawPages;
    // Decoded pages, for changing the tree.
    std::map<sal_uInt32, Page> m_aPages;
    std::vector<sal_uInt32> m_aDirty;
    bool m_bHeaderDirty = false;
};

} // namespace connectivity::dbase
