// dBASE III index files: a B+ tree of 512-byte pages searched, walked and changed, with a bounded
// page cache.
#include <dbase/ndxfile.hxx>

#include <cppo/exception.hxx>
#include <dbase/dbffile.hxx>

#include <rtl/string.hxx>

#include <algorithm>
#include <cstring>

namespace connectivity::dbase
{

namespace
{
// Pages cached for reading before the cache starts over; bounds memory on long scans.
constexpr std::size_t CACHED_PAGES = 1024;
// Pages kept as read (2 MiB); when full the leaves go first, the inner pages every lookup
// passes stay.
constexpr std::size_t KEPT_RAW_PAGES = 4096;
// Pages a cursor lists before it marks them by number.
constexpr std::size_t FEW_PAGES = 64;
// No real tree is this deep: 1 entry per page would still address 2^64 records.
constexpr std::size_t MAX_DEPTH = 64;

// Puts the value together from little-endian bytes, so the host's byte order does not matter.
// memcpy moves the bits without breaking the aliasing rules.
double readDouble(const unsigned char* p)
{
    sal_uInt64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
void writeDouble(unsigned char* p, double d)
{
    sal_uInt64 bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = sal_uInt8(bits >> (8 * i));
}
} // namespace

// Empty text makes a null key, so a field that is blank on disk decodes to null.
NdxKey NdxKey::ofText(const rtl::OUString& text, sal_uInt32 record)
{
    NdxKey k;
    k.null = text.isEmpty();
    k.text = text;
    k.record = record;
    return k;
}

NdxKey NdxKey::ofNumber(double number, sal_uInt32 record)
{
    NdxKey k;
    k.null = false;
    k.numeric = true;
    k.number = number;
    k.record = record;
    return k;
}

// Orders by value, then by record. Null equals empty text and sorts before other text. Records
// count only when both sides have one: ("A", 5) comes before ("A", 7), but ("A", 0) equals both,
// which lets a search ask for a value alone. Both keys must be of the same kind, since numeric is
// taken from this side.
int NdxKey::compareTo(const NdxKey& other) const
{
    int result;
    if (null)
    {
        result = (other.null || (!numeric && other.text.isEmpty())) ? 0 : -1;
    }
    else if (other.null)
    {
        result = (!numeric && text.isEmpty()) ? 0 : 1;
    }
    else if (!numeric)
    {
        sal_Int32 c = text.compareTo(other.text);
        result = c > 0 ? 1 : c < 0 ? -1 : 0;
    }
    else
    {
        result = number > other.number ? 1 : number < other.number ? -1 : 0;
    }
    if (result == 0 && record != 0 && other.record != 0)
        result = record > other.record ? 1 : record < other.record ? -1 : 0;
    return result;
}

NdxFile::~NdxFile()
{
    // An exception that left the destructor would end the program.
    try
    {
        flushPages();
    }
    catch (const DbaseFileError&)
    {
        // Every change flushes its own pages and reports a failure; nothing is left to tell.
        cppo::logDroppedException();
    }
}

void NdxFile::invalid(const std::string& detail) const
{
    throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(), detail);
}

// Falls back to reading when the file cannot be opened for writing; insert, remove and build then
// refuse. Returns null when the file cannot be opened at all, while a header that fails its checks
// throws.
std::unique_ptr<NdxFile> NdxFile::open(const std::string& path, rtl_TextEncoding encoding,
                                       bool readOnly)
{
    std::unique_ptr<RawFile> file;
    if (!readOnly)
        file = RawFile::open(path, RawFile::Mode::ReadWrite);
    if (!file)
        file = RawFile::open(path, RawFile::Mode::ReadOnly);
    if (!file)
        return nullptr;
    std::unique_ptr<NdxFile> ndx(new NdxFile);
    ndx->m_pFile = std::move(file);
    ndx->m_pFile->setCacheSize(PAGE_LENGTH * 8);
    ndx->m_pFile->trackChanges();
    ndx->takeEncoding(encoding);
    ndx->readHeader();
    return ndx;
}

std::unique_ptr<NdxFile> NdxFile::create(const std::string& path, const std::string& expression,
                                         bool numeric, sal_uInt16 keyLength, bool unique,
                                         rtl_TextEncoding encoding)
{
    // Numbers are stored as 8-byte doubles, whatever length was passed in.
    if (numeric)
        keyLength = 8;
    // An entry is a 4-byte record number, the key and a 4-byte child page, and 504 bytes are left
    // after the 8-byte page head. A 10-byte key gives 18-byte entries, 28 to a page; 244 is the
    // longest key that still allows two.
    const sal_uInt32 entrySize = sal_uInt32(keyLength) + 8;
    if (keyLength == 0 || (PAGE_LENGTH - 8) / entrySize < 2)
        throw DbaseFileError(DbaseFileError::Kind::Unsupported, path,
                             "key length " + std::to_string(keyLength) +
                                 " leaves room for fewer than two keys a page");
    std::string why;
    auto file = RawFile::open(path, RawFile::Mode::CreateNew, &why);
    if (!file)
        throw DbaseFileError(DbaseFileError::Kind::Io, path, "cannot create: " + why);
    std::unique_ptr<NdxFile> ndx(new NdxFile);
    ndx->m_pFile = std::move(file);
    ndx->m_pFile->trackChanges();
    ndx->takeEncoding(encoding);
    Header& h = ndx->m_aHeader;
    // Page 0 is the header and page 1 the empty root, hence a count of 2.
    h.rootPage = 1;
    h.pageCount = 2;
    h.keyLength = keyLength;
    h.entrySize = sal_uInt16(entrySize);
    h.maxEntries = sal_uInt16((PAGE_LENGTH - 8) / entrySize);
    h.keyType = numeric ? 1 : 0;
    h.unique = unique;
    h.expression = expression.substr(0, 488);
    ndx->writeHeader();
    Page root;
    root.number = 1;
    ndx->writePage(root);
    ndx->m_aPages[1] = root;
    return ndx;
}

// Prepares two shortcuts. The byte table lets compareWithEntry compare without building strings.
// m_bAsciiKept lets normalise skip encoding and decoding, and is set only when the 128 ASCII
// characters keep their values in both directions; without a byte table it stays false.
void NdxFile::takeEncoding(rtl_TextEncoding encoding)
{
    m_nEncoding = encoding;
    m_pByteDecoding = makeByteDecoding(encoding);
    m_bAsciiKept = false;
    if (!m_pByteDecoding)
        return;
    sal_Unicode ascii[0x80];
    for (sal_Unicode c = 0; c < 0x80; ++c)
    {
        if (m_pByteDecoding[c] != c)
            return;
        ascii[c] = c;
    }
    const rtl::OString bytes = rtl::OUStringToOString(rtl::OUString(ascii, 0x80), encoding);
    m_bAsciiKept = bytes.getLength() == 0x80;
    for (sal_Int32 i = 0; m_bAsciiKept && i < 0x80; ++i)
        m_bAsciiKept = bytes[i] == char(i);
}

// Forgets the pages in memory, with changes not yet written, so that the next lookup reads the
// file. The dirty list has to go too, since its numbers refer to m_aPages.
void NdxFile::dropPages()
{
    m_aDirty.clear();
    m_aPages.clear();
    m_aRawPages.clear();
}

// Catches up when the file has changed underneath: the cached pages go and the header is read
// again. With no change the caches stay as they are.
void NdxFile::refresh()
{
    RawFile::Change change = RawFile::Change::Replaced;
    try
    {
        change = RawFile::follow(m_pFile);
    }
    catch (const DbaseFileError&)
    {
        // Whether the cached pages still match the file is unknown here, so they go before the
        // error is passed on.
        dropPages();
        throw;
    }
    if (change == RawFile::Change::None)
        return;
    dropPages();
    try
    {
        readHeader();
    }
    catch (const DbaseFileError&)
    {
        // Asked again next time rather than read with the old header.
        m_pFile->forgetState();
        throw;
    }
}

// Fills a local header and takes it over after the last check, so a failure leaves m_aHeader as it
// was. The page code relies on these limits when it steps through entries.
void NdxFile::readHeader()
{
    unsigned char raw[PAGE_LENGTH];
    if (m_pFile->readAt(0, raw, PAGE_LENGTH) < PAGE_LENGTH)
        invalid("index header shorter than 512 bytes");
    Header h;
    h.rootPage = readLE32(raw);
    h.pageCount = readLE32(raw + 4);
    h.keyLength = readLE16(raw + 12);
    h.maxEntries = readLE16(raw + 14);
    h.keyType = readLE16(raw + 16);
    h.entrySize = readLE16(raw + 18);
    h.unique = raw[23] != 0;
    const unsigned char* expr = raw + 24;
    // The expression ends at the first zero byte or, without one, fills the 488 bytes up to the
    // end of the page.
    h.expression.assign(reinterpret_cast<const char*>(expr),
                        std::size_t(std::find(expr, expr + 488, 0) - expr));
    if (h.keyType > 1)
        invalid("key type " + std::to_string(h.keyType));
    if (h.keyLength == 0 || h.keyLength > MAX_KEY_LENGTH || (h.keyType == 1 && h.keyLength != 8))
        invalid("key length " + std::to_string(h.keyLength));
    // The 8 bytes are the record number before the key and the child page after it. A larger entry
    // is accepted, because the child is read from the entry's last 4 bytes and padding may lie
    // between.
    if (h.entrySize < h.keyLength + 8u || h.entrySize > PAGE_LENGTH - 8)
        invalid("entry size " + std::to_string(h.entrySize) + " for key length " +
                std::to_string(h.keyLength));
    // Keeps the last entry inside the page: 28 entries of 18 bytes end at 8 + 504 = 512.
    if (h.maxEntries == 0 || 8u + std::size_t(h.maxEntries) * h.entrySize > PAGE_LENGTH)
        invalid("maximum of " + std::to_string(h.maxEntries) + " entries does not fit a page");
    // Page 0 is the header and cannot be the root. As the root is below the page count, the + 1 in
    // the next check cannot wrap.
    if (h.pageCount < 2 || h.rootPage == 0 || h.rootPage >= h.pageCount)
        invalid("root page " + std::to_string(h.rootPage) + " of " + std::to_string(h.pageCount) +
                " pages");
    if (sal_uInt64(h.rootPage + 1) * PAGE_LENGTH > m_pFile->size())
        invalid("root page " + std::to_string(h.rootPage) + " lies outside the file");
    m_aHeader = h;
}

// Rebuilds the whole page from m_aHeader, so bytes that readHeader does not take over are written
// as zero.
void NdxFile::writeHeader()
{
    unsigned char raw[PAGE_LENGTH] = {};
    writeLE32(raw, m_aHeader.rootPage);
    writeLE32(raw + 4, m_aHeader.pageCount);
    writeLE16(raw + 12, m_aHeader.keyLength);
    writeLE16(raw + 14, m_aHeader.maxEntries);
    writeLE16(raw + 16, m_aHeader.keyType);
    writeLE16(raw + 18, m_aHeader.entrySize);
    raw[23] = m_aHeader.unique ? 1 : 0;
    std::memcpy(raw + 24, m_aHeader.expression.data(),
                std::min<std::size_t>(m_aHeader.expression.size(), 488));
    m_pFile->writeAt(0, raw, PAGE_LENGTH);
    m_bHeaderDirty = false;
}

// Trailing blanks are padding, so "AB" and "AB  " are the same key. The bytes must cover the full
// key length.
NdxKey NdxFile::decodeKey(const unsigned char* bytes, sal_uInt32 record) const
{
    if (numeric())
        return NdxKey::ofNumber(readDouble(bytes), record);
    std::size_t length = m_aHeader.keyLength;
    while (length > 0 && bytes[length - 1] == ' ')
        --length;
    return NdxKey::ofText(decodeText(bytes, length, m_nEncoding, m_pByteDecoding.get(), false),
                          record);
}

void NdxFile::encodeKey(const NdxKey& key, unsigned char* out) const
{
    if (numeric())
    {
        // A null number is stored as eight zero bytes, which read back as 0.0; normalise turns
        // null into 0 to match.
        if (key.null)
            std::memset(out, 0, 8);
        else
            writeDouble(out, key.number);
        return;
    }
    // Sized by the key length, whatever it is (up to the 488 bytes a header can describe).
    std::memset(out, ' ', m_aHeader.keyLength);
    if (key.null)
        return;
    rtl::OString bytes = rtl::OUStringToOString(key.text, m_nEncoding);
    std::memcpy(out, bytes.getStr(),
                std::min<std::size_t>(std::size_t(bytes.getLength()), m_aHeader.keyLength));
}

// Keys from callers pass through here before they are compared with stored ones. With a key length
// of 4, "SMITH" has to be looked up as "SMIT", or it would not be found.
NdxKey NdxFile::normalise(const NdxKey& key) const
{
    // What the key reads back as once stored: cut to the key length, trailing blanks gone.
    if (numeric())
        return NdxKey::ofNumber(key.null ? 0 : key.number, key.record);
    // For ASCII text that fits the key, each character is one byte of the same value, so trimming
    // the blanks gives what encoding and decoding would.
    if (m_bAsciiKept && std::size_t(key.text.getLength()) <= m_aHeader.keyLength)
    {
        const sal_Unicode* text = key.text.getStr();
        sal_Int32 length = key.text.getLength();
        if (std::all_of(text, text + length, [](sal_Unicode c) { return c < 0x80; }))
        {
            while (length > 0 && text[length - 1] == ' ')
                --length;
            return NdxKey::ofText(
                length == key.text.getLength() ? key.text : key.text.copy(0, length), key.record);
        }
    }
    unsigned char bytes[MAX_KEY_LENGTH];
    encodeKey(key, bytes);
    return decodeKey(bytes, key.record);
}

// Checks the entry count and the child numbers before a page enters the cache, so code that walks
// the bytes need not do so again. A later call may evict the page and writePage erases it, so
// callers take what they need from the reference before then.
const NdxFile::RawPage& NdxFile::rawPage(sal_uInt32 number)
{
    auto it = m_aRawPages.find(number);
    if (it != m_aRawPages.end())
        return it->second;
    // The header may count more pages than the file holds, so the smaller number is the limit.
    const sal_uInt64 bound =
        std::min<sal_uInt64>(m_aHeader.pageCount, m_pFile->size() / PAGE_LENGTH);
    if (number == 0 || number >= bound)
        invalid("page " + std::to_string(number) + " lies outside the index");
    RawPage p;
    if (m_pFile->readAt(sal_uInt64(number) * PAGE_LENGTH, p.bytes.data(), PAGE_LENGTH) <
        PAGE_LENGTH)
        invalid("page " + std::to_string(number) + " is cut short");
    const sal_uInt32 count = p.count();
    if (count > m_aHeader.maxEntries)
        invalid("page " + std::to_string(number) + " claims " + std::to_string(count) +
                " entries, it has room for " + std::to_string(m_aHeader.maxEntries));
    // Leaves carry no children; other writers leave the slot after the last entry unset.
    if (!p.leaf())
    {
        // An inner page has one child more than it has entries, so i runs up to count: child 0 is
        // the leftmost one and child i belongs to entry i - 1.
        for (sal_uInt32 i = 0; i <= count; ++i)
        {
            const sal_uInt32 child = childOf(p, i);
            if ((i > 0 && child == 0) || child >= bound || child == number)
            {
                if (i == 0)
                    invalid("page " + std::to_string(number) + " has child " +
                            std::to_string(child));
                invalid("page " + std::to_string(number) + " entry " + std::to_string(i - 1) +
                        " has child " + std::to_string(child));
            }
        }
    }
    if (m_aRawPages.size() >= KEPT_RAW_PAGES)
    {
        for (auto k = m_aRawPages.begin(); k != m_aRawPages.end();)
            k = k->second.leaf() ? m_aRawPages.erase(k) : std::next(k);
        // When many inner pages are left, dropping the leaves has gained little and the cache
        // starts over: of 4096 pages with 3000 inner ones, none stay.
        if (m_aRawPages.size() >= KEPT_RAW_PAGES / 2)
            m_aRawPages.clear();
    }
    return m_aRawPages.emplace(number, p).first->second;
}

// Decodes a page into keys that insert and remove can change. Cursors work on the raw page instead
// and spare themselves the decoding.
const NdxFile::Page& NdxFile::page(sal_uInt32 number)
{
    auto it = m_aPages.find(number);
    if (it != m_aPages.end())
        return it->second;
    const RawPage& raw = rawPage(number);
    Page p;
    p.number = number;
    p.leftmost = readLE32(raw.bytes.data() + 4);
    const sal_uInt32 count = raw.count();
    p.entries.resize(count);
    for (sal_uInt32 i = 0; i < count; ++i)
    {
        const unsigned char* e = entryOf(raw, i);
        p.entries[i].key = decodeKey(e + 4, readLE32(e));
        if (!p.leaf())
            p.entries[i].child = readLE32(e + m_aHeader.entrySize - 4);
    }
    // Changed pages exist only here until flushPages, so the cache is not cleared while one is
    // waiting. Clearing would also pull pages from under the references that insert and rebalance
    // hold.
    if (m_aPages.size() >= CACHED_PAGES && m_aDirty.empty())
        m_aPages.clear();
    return m_aPages.emplace(number, std::move(p)).first->second;
}

// Gives what key.compareTo would give for the decoded entry, but without building a key at every
// step of a cursor's search. The key must have been through normalise, as a null number is not
// looked for here.
int NdxFile::compareWithEntry(const NdxKey& key, const unsigned char* entry) const
{
    const unsigned char* bytes = entry + 4;
    int result = 0;
    if (numeric())
    {
        const double number = readDouble(bytes);
        result = key.number > number ? 1 : key.number < number ? -1 : 0;
    }
    else
    {
        std::size_t length = m_aHeader.keyLength;
        while (length > 0 && bytes[length - 1] == ' ')
            --length;
        const sal_Unicode* text = key.text.getStr();
        const std::size_t textLength = std::size_t(key.text.getLength());
        const std::size_t common = std::min(length, textLength);
        // Without a byte table, or at a byte that has no single code unit in it, the whole
        // comparison falls back to decodeKey. That key gets record 0, so equal values are told
        // apart once, further down.
        bool decoded = m_pByteDecoding != nullptr;
        std::size_t i = 0;
        for (; decoded && i < common; ++i)
        {
            const sal_Unicode unit = m_pByteDecoding[bytes[i]];
            if (unit == DbfTable::NO_CODE_UNIT)
                decoded = false;
            else if (text[i] != unit)
                break;
        }
        // When the common part is equal the longer text is greater: "ABC" against a stored "AB  "
        // compares 3 with 2 and gives 1.
        if (!decoded)
            result = key.compareTo(decodeKey(bytes, 0));
        else if (i < common)
            result = text[i] < m_pByteDecoding[bytes[i]] ? -1 : 1;
        else
            result = textLength < length ? -1 : textLength > length ? 1 : 0;
    }
    const sal_uInt32 record = readLE32(entry);
    if (result == 0 && key.record != 0 && record != 0)
        result = key.record > record ? 1 : key.record < record ? -1 : 0;
    return result;
}

NdxFile::Page& NdxFile::pageForWrite(sal_uInt32 number)
{
    // Must come before m_aPages[number], which would otherwise create an empty page for a number
    // that is not loaded.
    page(number);
    if (std::find(m_aDirty.begin(), m_aDirty.end(), number) == m_aDirty.end())
        m_aDirty.push_back(number);
    return m_aPages[number];
}

void NdxFile::writePage(const Page& p)
{
    unsigned char raw[PAGE_LENGTH] = {};
    writeLE32(raw, sal_uInt32(p.entries.size()));
    writeLE32(raw + 4, p.leftmost);
    for (std::size_t i = 0; i < p.entries.size(); ++i)
    {
        unsigned char* e = raw + 8 + i * m_aHeader.entrySize;
        const Entry& entry = p.entries[i];
        // The separators of a unique index carry no record, so a search through them goes by value
        // alone.
        writeLE32(e, (m_aHeader.unique && !p.leaf()) ? 0 : entry.key.record);
        encodeKey(entry.key, e + 4);
        writeLE32(e + m_aHeader.entrySize - 4, entry.child);
    }
    // Cursors read raw pages, so the old copy has to go or they would not see the change.
    m_aRawPages.erase(p.number);
    m_pFile->writeAt(sal_uInt64(p.number) * PAGE_LENGTH, raw, PAGE_LENGTH);
}

// Pages go before the header, so the file does not name a new root that is not yet written. The
// list is swapped out first: if a write throws, the destructor does not try the remaining pages
// again.
void NdxFile::flushPages()
{
    if (!m_pFile)
        return;
    std::vector<sal_uInt32> dirty;
    dirty.swap(m_aDirty);
    for (sal_uInt32 number : dirty)
    {
        auto it = m_aPages.find(number);
        if (it != m_aPages.end())
            writePage(it->second);
    }
    if (m_bHeaderDirty)
        writeHeader();
}

// Takes the next number at the end; pages emptied by a merge are not used again. With a page count
// of 2 the new page is number 2 and the file grows to 1536 bytes. The page starts empty and is
// marked as changed.
sal_uInt32 NdxFile::allocatePage()
{
    if (m_aHeader.pageCount == 0xFFFFFFFFu)
        throw DbaseFileError(DbaseFileError::Kind::Unsupported, m_pFile->path(), "index full");
    sal_uInt32 number = m_aHeader.pageCount++;
    m_bHeaderDirty = true;
    Page p;
    p.number = number;
    m_aPages[number] = p;
    m_aDirty.push_back(number);
    // The file must cover the page before any read of it.
    if (m_pFile->size() < sal_uInt64(number + 1) * PAGE_LENGTH)
        m_pFile->resize(sal_uInt64(number + 1) * PAGE_LENGTH);
    return number;
}

// Returns a page and slot for each level from the root to a leaf. The slot is the first entry not
// less than the key and, in inner pages, also the child taken. A separator bounds the child on its
// left from above, so with separators 10 and 20 the key 10 goes to child 0, 15 to child 1 and 25
// to child 2. In the leaf the slot may be one past the last entry.
std::vector<std::pair<sal_uInt32, std::size_t>> NdxFile::findPath(const NdxKey& key)
{
    std::vector<std::pair<sal_uInt32, std::size_t>> path;
    sal_uInt32 number = m_aHeader.rootPage;
    for (;;)
    {
        // In a damaged file a child link can lead back up the tree; without this check the loop
        // would go on until the depth limit.
        for (const auto& level : path)
            if (level.first == number)
                invalid("page " + std::to_string(number) + " is its own descendant");
        if (path.size() >= MAX_DEPTH)
            invalid("tree deeper than " + std::to_string(MAX_DEPTH) + " pages");
        const Page& p = page(number);
        std::size_t i = 0;
        while (i < p.entries.size() && key.compareTo(p.entries[i].key) > 0)
            ++i;
        path.emplace_back(number, i);
        if (p.leaf())
            return path;
        number = p.child(i);
    }
}

// A key with record 0 is matched by value alone, which insert uses for unique indexes.
bool NdxFile::contains(const NdxKey& rawKey)
{
    NdxKey key = normalise(rawKey);
    auto path = findPath(key);
    const Page& leaf = page(path.back().first);
    std::size_t i = path.back().second;
    return i < leaf.entries.size() && key.compareTo(leaf.entries[i].key) == 0;
}

// Adds the key at its leaf and splits full pages up to the root (a new root when it splits);
// all changed pages are written together at the end. On failure the page cache is dropped.
bool NdxFile::insert(const NdxKey& rawKey)
{
    if (!m_pFile->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_pFile->path(),
                             "index opened for reading only");
    // With one key a page, splitting an inner page would leave the new page without entries.
    if (m_aHeader.maxEntries < 2)
        throw DbaseFileError(DbaseFileError::Kind::Unsupported, m_pFile->path(),
                             "pages hold fewer than two keys");
    NdxKey key = normalise(rawKey);
    if (m_aHeader.unique)
    {
        // Record 0 makes the search go by value, so the same value under another record also
        // counts as a duplicate.
        NdxKey any = key;
        any.record = 0;
        if (contains(any))
            return false;
    }
    auto path = findPath(key);
    {
        const Page& leaf = page(path.back().first);
        std::size_t i = path.back().second;
        // The same value with the same record is already there; nothing has been changed yet.
        if (i < leaf.entries.size() && key.compareTo(leaf.entries[i].key) == 0)
            return false;
    }
    Entry pending{key, 0};
    std::size_t level = path.size() - 1;
    std::size_t slot = path.back().second;
    const std::size_t max = m_aHeader.maxEntries;
    try
    {
        for (;;)
        {
            const sal_uInt32 number = path[level].first;
            Page& p = pageForWrite(number);
            // In memory the page may hold one entry more than fits; it is split below before it is
            // written.
            p.entries.insert(p.entries.begin() + std::ptrdiff_t(slot), pending);
            if (p.entries.size() <= max)
                break;
            // Split: the new page takes the upper part, the separator goes to the parent.
            const bool leaf = p.leaf();
            const sal_uInt32 qNumber = allocatePage();
            const bool rootSplit = level == 0;
            sal_uInt32 rootNumber = 0;
            if (rootSplit)
                rootNumber = allocatePage();
            // Both pages are looked up after the allocations, which add to m_aPages.
            Page& pp = m_aPages[number];
            Page& q = m_aPages[qNumber];
            Entry up;
            if (leaf)
            {
                // The old page keeps max - max / 2 of its max + 1 entries: with max 4, five
                // entries split into 2 and 3. The separator is a copy of the last key kept,
                // because in a leaf that entry still has to name its record.
                const std::size_t keep = max - max / 2;
                q.entries.assign(pp.entries.begin() + std::ptrdiff_t(keep), pp.entries.end());
                pp.entries.resize(keep);
                up = pp.entries.back();
            }
            else
            {
                // In an inner page the separator moves up instead of being copied. With max 4,
                // entries 0 and 1 stay, entry 2 goes to the parent, and 3 and 4 move to the new
                // page, whose leftmost child is the one entry 2 had.
                const std::size_t m = (max + 1) / 2;
                up = pp.entries[m];
                q.leftmost = up.child;
                q.entries.assign(pp.entries.begin() + std::ptrdiff_t(m) + 1, pp.entries.end());
                pp.entries.resize(m);
            }
            // The parent takes this entry at the slot the path went through, so the old page stays
            // on the separator's left and the new one follows on its right.
            up.child = qNumber;
            if (m_aHeader.unique)
                up.key.record = 0;
            pending = up;
            if (rootSplit)
            {
                // The old root keeps its number and becomes the left child, so the header must
                // name the new page as the root.
                Page& root = m_aPages[rootNumber];
                root.leftmost = number;
                root.entries.push_back(pending);
                m_aHeader.rootPage = rootNumber;
                m_bHeaderDirty = true;
                break;
            }
            --level;
            slot = path[level].second;
        }
        flushPages();
    }
    catch (...)
    {
        // Pages in memory may no longer match the file: read them again next time.
        dropPages();
        throw;
    }
    return true;
}

// After a removal, puts newKey in the separator that named oldKey. Where the path left through the
// last child there is no separator on its right, so the search goes one level higher.
void NdxFile::replaceSeparator(const std::vector<std::pair<sal_uInt32, std::size_t>>& path,
                               std::size_t level, const NdxKey& oldKey, const NdxKey& newKey)
{
    // The nearest ancestor where the path leaves through a child with a separator on its right.
    while (level > 0)
    {
        --level;
        const sal_uInt32 number = path[level].first;
        const std::size_t slot = path[level].second;
        if (slot < page(number).entries.size())
        {
            Page& p = pageForWrite(number);
            if (p.entries[slot].key.compareTo(oldKey) == 0)
            {
                sal_uInt32 child = p.entries[slot].child;
                p.entries[slot].key = newKey;
                if (m_aHeader.unique)
                    p.entries[slot].key.record = 0;
                p.entries[slot].child = child;
            }
            // Separators further up bound larger subtrees that end with another key, so the search
            // stops here whether or not this one matched.
            return;
        }
    }
}

// For trees with one entry a page, where rebalance has no half to work with.
void NdxFile::removeChild(std::vector<std::pair<sal_uInt32, std::size_t>>& path, std::size_t level)
{
    // The page at path[level] became empty: take it out of its parent.
    while (level > 0)
    {
        const std::size_t parentLevel = level - 1;
        Page& parent = pageForWrite(path[parentLevel].first);
        const std::size_t c = path[parentLevel].second;
        const std::size_t n = parent.entries.size();
        // Child c goes together with the separator on its right, and its right neighbour takes its
        // place: with children A, B, C and c = 1, entry 0 gets C and entry 1 is erased. The last
        // child has no separator on its right and goes with the one on its left.
        if (c < n)
        {
            if (c == 0)
                parent.leftmost = parent.entries[0].child;
            else
                parent.entries[c - 1].child = parent.entries[c].child;
            parent.entries.erase(parent.entries.begin() + std::ptrdiff_t(c));
        }
        else if (n > 0)
        {
            parent.entries.pop_back();
        }
        if (!parent.entries.empty())
            return;
        // A parent left with one child hands it to its own parent, or makes it the root.
        const sal_uInt32 only = parent.leftmost;
        if (parentLevel == 0)
        {
            m_aHeader.rootPage = only;
            m_bHeaderDirty = true;
            return;
        }
        Page& grand = pageForWrite(path[parentLevel - 1].first);
        // The remaining child takes the place its former parent had, so the separators around that
        // place still hold.
        const std::size_t g = path[parentLevel - 1].second;
        if (g == 0)
            grand.leftmost = only;
        else
            grand.entries[g - 1].child = only;
        return;
    }
}

// Works up from path[level]: an under-full page and its neighbour under the same parent (the
// right one, the left one for the last child) share their entries when together they fill two
// halves, else the right page is merged into the left one and the parent loses the separator
// between them, and may be under-full in turn. In leaves the separator becomes the left page's
// last key; in inner pages entries rotate through the parent's separator.
void NdxFile::rebalance(const std::vector<std::pair<sal_uInt32, std::size_t>>& path,
                        std::size_t level)
{
    // With 31 entries a page half is 15, so a page with 14 is under-full. The root at level 0 is
    // exempt and may hold fewer.
    const std::size_t half = m_aHeader.maxEntries / 2;
    for (; level > 0 && page(path[level].first).entries.size() < half; --level)
    {
        const sal_uInt32 parentNumber = path[level - 1].first;
        const std::size_t n = pageForWrite(parentNumber).entries.size();
        if (n == 0)
            return; // no neighbour: only a damaged tree has an inner page without entries
        const std::size_t c = path[level - 1].second;
        // Separator s lies between children s and s + 1. With three separators the last child is c
        // = 3, so s is 2 and its left neighbour is used.
        const std::size_t s = c < n ? c : n - 1;
        const sal_uInt32 leftNumber = m_aPages[parentNumber].child(s);
        const sal_uInt32 rightNumber = m_aPages[parentNumber].child(s + 1);
        if (leftNumber == rightNumber)
            invalid("page " + std::to_string(parentNumber) + " names page " +
                    std::to_string(leftNumber) + " twice");
        // Both pages are loaded and marked as changed before references to them are taken below.
        pageForWrite(leftNumber);
        pageForWrite(rightNumber);
        Page& parent = m_aPages[parentNumber];
        Page& left = m_aPages[leftNumber];
        Page& right = m_aPages[rightNumber];
        if (left.leaf() != right.leaf())
            invalid("pages " + std::to_string(leftNumber) + " and " + std::to_string(rightNumber) +
                    " lie at different depths");
        NdxKey& separator = parent.entries[s].key;
        const bool underLeft = leftNumber == path[level].first;
        // When there is too little to share, the merged page has at most 2 * half - 1 entries,
        // plus the separator in an inner page, and so still fits maxEntries.
        if (left.entries.size() + right.entries.size() >= 2 * half)
        {
            if (left.leaf())
            {
                if (underLeft)
                {
                    // With half 2, left [10] and right [20, 30, 40] become [10, 20] and [30, 40],
                    // and the separator becomes 20.
                    const std::size_t take = half - left.entries.size();
                    left.entries.insert(left.entries.end(), right.entries.begin(),
                                        right.entries.begin() + std::ptrdiff_t(take));
                    right.entries.erase(right.entries.begin(),
                                        right.entries.begin() + std::ptrdiff_t(take));
                }
                else
                {
                    const std::size_t take = half - right.entries.size();
                    right.entries.insert(right.entries.begin(),
                                         left.entries.end() - std::ptrdiff_t(take),
                                         left.entries.end());
                    left.entries.resize(left.entries.size() - take);
                }
                separator = left.entries.back().key;
                if (m_aHeader.unique)
                    separator.record = 0;
            }
            else if (underLeft)
            {
                // The separator moves down and the neighbour's first key moves up. With half 2,
                // left [10], separator 20 and right [30, 40, 50] become [10, 20], 30 and [40, 50];
                // the right page's former leftmost child goes along with 20.
                while (left.entries.size() < half)
                {
                    left.entries.push_back({separator, right.leftmost});
                    separator = right.entries.front().key;
                    right.leftmost = right.entries.front().child;
                    right.entries.erase(right.entries.begin());
                }
            }
            else
            {
                // The same the other way round: the separator comes down in front of the right
                // page with that page's former leftmost child, and the last child of the left page
                // becomes the new leftmost one.
                while (right.entries.size() < half)
                {
                    right.entries.insert(right.entries.begin(), {separator, right.leftmost});
                    separator = left.entries.back().key;
                    right.leftmost = left.entries.back().child;
                    left.entries.pop_back();
                }
            }
            return;
        }
        // Merged into the left page; the right one is left empty and unreachable.
        if (!left.leaf())
            left.entries.push_back({separator, right.leftmost});
        left.entries.insert(left.entries.end(), right.entries.begin(), right.entries.end());
        right.entries.clear();
        right.leftmost = 0;
        // Entry s holds both the old separator and the link to the right page. An inner page has
        // just taken that key in, to carry the right page's leftmost child; in leaves it was no
        // more than a bound and is dropped.
        parent.entries.erase(parent.entries.begin() + std::ptrdiff_t(s));
        // A root that lost its last separator has the merged page as its one child, so that page
        // becomes the root and the tree is one level lower.
        if (level == 1 && parent.entries.empty())
        {
            m_aHeader.rootPage = leftNumber;
            m_bHeaderDirty = true;
            return;
        }
    }
}

// Needs the record number unless the index is unique. The order matters: the entry goes, then the
// separator is put right, then pages are balanced, because the slots in path describe the tree
// before it is reshaped.
bool NdxFile::remove(const NdxKey& rawKey)
{
    if (!m_pFile->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_pFile->path(),
                             "index opened for reading only");
    NdxKey key = normalise(rawKey);
    auto path = findPath(key);
    const std::size_t level = path.size() - 1;
    const sal_uInt32 number = path[level].first;
    const std::size_t i = path[level].second;
    {
        const Page& leaf = page(number);
        if (i >= leaf.entries.size() || key.compareTo(leaf.entries[i].key) != 0)
            return false;
        if (key.record == 0 && !m_aHeader.unique)
            return false; // a value alone does not say which entry
    }
    try
    {
        Page& leaf = pageForWrite(number);
        // Has to be a copy, as the erase would leave a reference to another entry or to none.
        const NdxKey removed = leaf.entries[i].key;
        const bool wasLast = i + 1 == leaf.entries.size();
        leaf.entries.erase(leaf.entries.begin() + std::ptrdiff_t(i));
        // A removal before the last entry leaves the leaf's highest key as it was, so no separator
        // needs to change.
        if (level > 0 && wasLast)
        {
            // The separator that named the removed key names the key before it: the leaf's new
            // last key, or for an emptied leaf the last key of its left neighbour.
            std::optional<NdxKey> before;
            const std::size_t c = path[level - 1].second;
            if (!m_aPages[number].entries.empty())
                before = m_aPages[number].entries.back().key;
            else if (c > 0)
            {
                const Page& left = page(page(path[level - 1].first).child(c - 1));
                if (!left.entries.empty())
                    before = left.entries.back().key;
            }
            if (before)
                replaceSeparator(path, level, removed, *before);
        }
        if (m_aHeader.maxEntries / 2 == 0)
        {
            // Pages of a single entry have no half to keep: an emptied leaf just goes.
            if (level > 0 && m_aPages[number].entries.empty())
                removeChild(path, level);
        }
        else
            rebalance(path, level);
        // Written now: a deletion must not wait for a later insertion to reach the file.
        flushPages();
    }
    catch (...)
    {
        dropPages();
        throw;
    }
    return true;
}

// Writes the sorted keys as full leaves, then each inner level over the one below, up to a
// single root. A duplicate in a unique index is refused before anything is written.
void NdxFile::build(std::vector<NdxKey> keys)
{
    if (!m_pFile->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_pFile->path(),
                             "index opened for reading only");
    if (m_aHeader.maxEntries < 2)
        throw DbaseFileError(DbaseFileError::Kind::Unsupported, m_pFile->path(),
                             "pages hold fewer than two keys");
    // Comes before the sort and the duplicate test because shortening can make keys equal: with a
    // key length of 4, "SMITH" and "SMITS" both become "SMIT".
    for (auto& k : keys)
        k = normalise(k);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const NdxKey& a, const NdxKey& b) { return a.compareTo(b) < 0; });
    if (m_aHeader.unique)
        for (std::size_t i = 1; i < keys.size(); ++i)
        {
            // Records are cleared on copies, so equal values clash whatever their records, while
            // the keys to be written keep theirs.
            NdxKey a = keys[i - 1], b = keys[i];
            a.record = b.record = 0;
            if (a.compareTo(b) == 0)
                throw DbaseFileError(DbaseFileError::Kind::ValueTooLong, m_pFile->path(),
                                     "duplicate key in a unique index");
        }
    // From here the old tree is gone: the file is cut down to its header page and numbering starts
    // again at page 1. The header itself is written last, once the root is known.
    dropPages();
    m_pFile->resize(PAGE_LENGTH);
    m_aHeader.pageCount = 1;
    const std::size_t max = m_aHeader.maxEntries;
    struct Child
    {
        sal_uInt32 page;
        NdxKey last;
    };
    std::vector<Child> level;
    // Pages go straight to the file and not through m_aPages. Numbers are given in the order of
    // writing, so children have theirs before the parent that links to them is filled.
    auto emit = [&](Page& p)
    {
        p.number = m_aHeader.pageCount++;
        writePage(p);
    };
    std::size_t i = 0;
    // The body runs once even without keys, so an empty index still gets one empty leaf as its
    // root. With 31 entries a page, 70 keys make leaves of 31, 31 and 8.
    do
    {
        Page leaf;
        std::size_t end = std::min(keys.size(), i + max);
        for (; i < end; ++i)
            leaf.entries.push_back({keys[i], 0});
        emit(leaf);
        level.push_back({leaf.number, leaf.entries.empty() ? NdxKey() : leaf.entries.back().key});
    } while (i < keys.size());
    while (level.size() > 1)
    {
        std::vector<Child> upper;
        // An inner page with max separators has max + 1 children, and the division rounds up.
        // Children are spread evenly so that no page ends up with a single child and no separator:
        // with max 31, 33 children become 17 and 16, not 32 and 1.
        const std::size_t groups = (level.size() + max) / (max + 1);
        const std::size_t base = level.size() / groups, extra = level.size() % groups;
        std::size_t at = 0;
        for (std::size_t g = 0; g < groups; ++g)
        {
            const std::size_t take = base + (g < extra ? 1 : 0);
            Page inner;
            inner.leftmost = level[at].page;
            // The separator before child j is the last key under child j - 1. The last key of the
            // final child has no place in this page and is passed up in upper.
            for (std::size_t j = 1; j < take; ++j)
                inner.entries.push_back({level[at + j - 1].last, level[at + j].page});
            emit(inner);
            upper.push_back({inner.number, level[at + take - 1].last});
            at += take;
        }
        level.swap(upper);
    }
    m_aHeader.rootPage = level.front().page;
    writeHeader();
}

// Path and visited pages belong to one pass; if they were kept, a second pass would report its
// pages as reached twice.
void NdxFile::Cursor::start()
{
    m_aPath.clear();
    m_aVisited.clear();
    m_aVisitedMap.clear();
}

// Stops a damaged tree whose links loop or share a page from being walked without end. Up to 64
// pages a short list is searched, which suits a lookup; after that there is one flag a page, and a
// map that is not empty marks the change.
void NdxFile::Cursor::visit(sal_uInt32 number)
{
    if (m_aVisitedMap.empty())
    {
        if (std::find(m_aVisited.begin(), m_aVisited.end(), number) != m_aVisited.end())
            m_rFile.invalid("page " + std::to_string(number) + " is reached twice");
        if (m_aVisited.size() < FEW_PAGES)
        {
            m_aVisited.push_back(number);
            return;
        }
        // A scan: every page may come, each once.
        const sal_uInt64 pages = std::min<sal_uInt64>(m_rFile.m_aHeader.pageCount,
                                                      m_rFile.m_pFile->size() / PAGE_LENGTH);
        m_aVisitedMap.assign(std::max<std::size_t>(std::size_t(pages), number + 1), false);
        for (sal_uInt32 seen : m_aVisited)
            m_aVisitedMap[seen] = true;
        m_aVisited.clear();
    }
    // The map was sized when the scan began, and the index may have grown since.
    if (number >= m_aVisitedMap.size())
        m_aVisitedMap.resize(std::size_t(number) + 1, false);
    if (m_aVisitedMap[number])
        m_rFile.invalid("page " + std::to_string(number) + " is reached twice");
    m_aVisitedMap[number] = true;
}

// Goes from the given page down to a leaf and adds a level to the path for each page on the way.
// Without a key it takes position 0 throughout. rawPage comes before visit, so a number outside
// the index is refused before it can size the map.
void NdxFile::Cursor::descend(sal_uInt32 number, const NdxKey* key)
{
    for (;;)
    {
        if (m_aPath.size() >= MAX_DEPTH)
            m_rFile.invalid("tree deeper than " + std::to_string(MAX_DEPTH) + " pages");
        const RawPage& p = m_rFile.rawPage(number);
        visit(number);
        // The first entry not less than the key.
        std::size_t i = 0;
        if (key)
        {
            // Entries before i are less than the key and those from end on are not. With 10, 20,
            // 30 and key 20, middle 1 moves end to 1, then middle 0 moves i to 1, the answer.
            std::size_t end = p.count();
            while (i < end)
            {
                const std::size_t middle = i + (end - i) / 2;
                if (m_rFile.compareWithEntry(*key, m_rFile.entryOf(p, middle)) > 0)
                    i = middle + 1;
                else
                    end = middle;
            }
        }
        // The path keeps numbers and positions instead of pointers, because a raw page may be
        // evicted before the next step.
        m_aPath.push_back({number, i});
        if (p.leaf())
            return;
        number = m_rFile.childOf(p, i);
    }
}

// Moves forward from the present position to the next entry there is and decodes it into m_aKey.
// Returns false with an empty path once the tree is used up.
bool NdxFile::Cursor::settle()
{
    while (!m_aPath.empty())
    {
        Level& top = m_aPath.back();
        const RawPage& p = m_rFile.rawPage(top.page);
        if (p.leaf())
        {
            if (top.position < p.count())
            {
                const unsigned char* e = m_rFile.entryOf(p, top.position);
                m_aKey = m_rFile.decodeKey(e + 4, readLE32(e));
                return true;
            }
        }
        else if (top.position <= p.count())
        {
            // In an inner page the position is the child to enter next, and count is the last one,
            // so the test includes it. Without a key the descent starts at that child's first
            // entry.
            descend(m_rFile.childOf(p, top.position), nullptr);
            continue;
        }
        // This page is used up, so its parent moves on to the next child. A leaf of two entries at
        // position 2 is dropped, the parent goes from 0 to 1, and the next round enters child 1.
        // Empty leaves are passed over in the same way.
        m_aPath.pop_back();
        if (m_aPath.empty())
            return false;
        ++m_aPath.back().position;
    }
    return false;
}

bool NdxFile::Cursor::first()
{
    start();
    descend(m_rFile.m_aHeader.rootPage, nullptr);
    return settle();
}

// True means an entry at or after the key was found, not that it equals the key; m_aKey tells
// which. When the leaf ends before the key, settle goes on to the next leaf.
bool NdxFile::Cursor::seek(const NdxKey& rawKey)
{
    start();
    NdxKey key = m_rFile.normalise(rawKey);
    descend(m_rFile.m_aHeader.rootPage, &key);
    return settle();
}

bool NdxFile::Cursor::next()
{
    // The path is empty once the end was reached, so further calls keep returning false until
    // first or seek starts a new pass.
    if (m_aPath.empty())
        return false;
    ++m_aPath.back().position;
    return settle();
}

} // namespace connectivity::dbase
