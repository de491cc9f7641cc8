// The dBASE table file: header, field descriptors and records read and written, with the memo file
// and code pages.
#include <dbase/dbffile.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/exception.hxx>
#include <rtl/string.hxx>
#include <rtl/textcvt.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <utility>

#include <unistd.h>

namespace connectivity::dbase
{

namespace DataType = com::tav::quor::qdbc::DataType;

namespace
{

// The table file's layout: a header of HEADER_SIZE bytes, one descriptor of DESCRIPTOR_SIZE
// bytes per field, DESCRIPTORS_END, then the records from the header length on.
constexpr std::size_t HEADER_SIZE = 32;
constexpr std::size_t DESCRIPTOR_SIZE = 32;
constexpr unsigned char DESCRIPTORS_END = 0x0D;
// Where the header holds what (little-endian numbers); the reserved bytes run to its end.
constexpr std::size_t HEADER_DATE_AT = 1;
constexpr std::size_t HEADER_RECORD_COUNT_AT = 4;
constexpr std::size_t HEADER_HEADER_LENGTH_AT = 8;
constexpr std::size_t HEADER_RECORD_LENGTH_AT = 10;
constexpr std::size_t HEADER_RESERVED_AT = 12;
constexpr std::size_t HEADER_CODE_PAGE_AT = 29;
// Where a descriptor holds what; the name is NUL-padded, with a NUL after the longest.
constexpr std::size_t DESCRIPTOR_NAME_BYTES = 11;
constexpr std::size_t DESCRIPTOR_TYPE_AT = 11;
constexpr std::size_t DESCRIPTOR_LENGTH_AT = 16;
constexpr std::size_t DESCRIPTOR_DECIMALS_AT = 17;
static_assert(HEADER_RESERVED_AT + sizeof(DbfHeader::reserved) == HEADER_SIZE);

// What writers put after the last record; bytes after it are no records.
constexpr unsigned char EOF_MARK = 0x1A;

constexpr sal_uInt8 ACCEPTED_VERSIONS[] = {0x03, 0x04, 0x05, 0x30, 0x43,
                                           0x83, 0x8B, 0x8E, 0xB3, 0xF5};

struct CodePage
{
    sal_uInt8 byte;
    rtl_TextEncoding encoding;
};
constexpr CodePage CODE_PAGES[] = {
    {0x01, RTL_TEXTENCODING_IBM_437},        {0x02, RTL_TEXTENCODING_IBM_850},
    {0x03, RTL_TEXTENCODING_MS_1252},        {0x04, RTL_TEXTENCODING_APPLE_ROMAN},
    {0x64, RTL_TEXTENCODING_IBM_852},        {0x65, RTL_TEXTENCODING_IBM_865},
    {0x66, RTL_TEXTENCODING_IBM_866},        {0x67, RTL_TEXTENCODING_IBM_861},
    {0x6A, RTL_TEXTENCODING_IBM_737},        {0x6B, RTL_TEXTENCODING_IBM_857},
    {0x96, RTL_TEXTENCODING_APPLE_CYRILLIC}, {0x97, RTL_TEXTENCODING_APPLE_CENTEURO},
    {0x98, RTL_TEXTENCODING_APPLE_GREEK},    {0xC8, RTL_TEXTENCODING_MS_1250},
    {0xC9, RTL_TEXTENCODING_MS_1251},        {0xCA, RTL_TEXTENCODING_MS_1254},
    {0xCB, RTL_TEXTENCODING_MS_1253},
};

std::size_t fieldWidthForSpec(const DbfFieldSpec& f)
{
    return f.length;
}

bool isBlank(unsigned char c)
{
    return c == ' ' || c == 0;
}

// Fields whose bytes are binary numbers, not text: Visual FoxPro's integer, currency,
// date-time, double, varbinary and blob fields and its 4-byte memo, general and picture
// pointers; dBASE 7's autoincrement, double and timestamp fields; the null flags. Their empty
// value is binary zero: blanks would read as 538976288 or a nonsense date.
bool holdsBinary(const DbfField& f)
{
    switch (f.type)
    {
    case 'I':
    case 'Y':
    case 'T':
    case 'O':
    case '+':
    case '@':
    case '0':
    case 'Q':
    case 'W':
        return true;
    case 'B': // a double in Visual FoxPro; dBASE's binary memo holds 10 block digits
        return f.length == 8;
    case 'M':
    case 'G':
    case 'P':
        return f.length == 4;
    default:
        return false;
    }
}

// The width the type rules give a field; see DbfTable::open.
sal_uInt32 typeRuleWidth(const DbfField& f)
{
    switch (f.type)
    {
    case 'D':
        return 8;
    case 'L':
        return 1;
    case 'M':
        return 10;
    case 'F':
    case 'N':
        return sal_uInt32(convertPrecisionToDbase(
            convertPrecisionToOdbc(f.declaredLength, f.decimals), f.decimals));
    default:
        return f.declaredLength;
    }
}

} // namespace

DbfValue DbfValue::makeText(const rtl::OUString& text)
{
    DbfValue v;
    v.kind = Kind::Text;
    v.text = text;
    return v;
}
DbfValue DbfValue::makeNumber(double number)
{
    DbfValue v;
    v.kind = Kind::Number;
    v.number = number;
    return v;
}
DbfValue DbfValue::makeBool(bool flag)
{
    DbfValue v;
    v.kind = Kind::Bool;
    v.flag = flag;
    return v;
}
DbfValue DbfValue::makeDate(sal_Int32 year, sal_Int32 month, sal_Int32 day)
{
    DbfValue v;
    v.kind = Kind::Date;
    v.date = {year, month, day};
    return v;
}

bool isAcceptedVersion(sal_uInt8 version)
{
    return std::find(std::begin(ACCEPTED_VERSIONS), std::end(ACCEPTED_VERSIONS), version) !=
           std::end(ACCEPTED_VERSIONS);
}

rtl_TextEncoding encodingOfCodePageByte(sal_uInt8 byte)
{
    for (const auto& c : CODE_PAGES)
        if (c.byte == byte)
            return c.encoding;
    return RTL_TEXTENCODING_DONTKNOW;
}

sal_uInt8 codePageByteOfEncoding(rtl_TextEncoding encoding)
{
    for (const auto& c : CODE_PAGES)
        if (c.encoding == encoding)
            return c.byte;
    return 0;
}

sal_Int32 convertPrecisionToOdbc(sal_Int32 length, sal_Int32 scale)
{
    // One place for the sign, and one for the point when there are decimals.
    return std::max<sal_Int32>(length - 1 - (scale > 0 ? 1 : 0), 1);
}

sal_Int32 convertPrecisionToDbase(sal_Int32 precision, sal_Int32 scale)
{
    return precision + 1 + (scale > 0 ? 1 : 0);
}

sal_Int32 DbfField::sqlType() const
{
    switch (type)
    {
    case 'C':
        return DataType::VARCHAR;
    case 'D':
        return DataType::DATE;
    case 'F':
    case 'N':
        return DataType::DECIMAL;
    case 'L':
        return DataType::BIT;
    case 'M':
        return DataType::LONGVARCHAR;
    default:
        return DataType::OTHER;
    }
}

sal_Int32 DbfField::precision() const
{
    switch (type)
    {
    case 'F':
    case 'N':
        return convertPrecisionToOdbc(declaredLength, decimals);
    case 'M':
        return 65535;
    default:
        return declaredLength;
    }
}

std::optional<double> parseNumber(const rtl::OUString& text)
{
    const rtl::OString ascii = rtl::OUStringToOString(text.trim(), RTL_TEXTENCODING_UTF8);
    const char* p = ascii.getStr();
    const char* const end = p + ascii.getLength();
    auto digits = [&]
    {
        const char* start = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        return p > start;
    };
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    bool any = digits();
    if (p < end && *p == '.')
    {
        ++p;
        any = digits() || any;
    }
    if (!any)
        return std::nullopt;
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (!digits())
            return std::nullopt;
    }
    if (p != end)
        return std::nullopt;
    const double number = text.trim().toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

DbfTable::~DbfTable() = default;

void DbfTable::invalid(const std::string& detail) const
{
    throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(), detail);
}

namespace
{
std::string withoutExtension(const std::string& path)
{
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot);
    return path;
}
} // namespace

std::string DbfTable::memoPathFor(const std::string& tablePath, sal_uInt8 version)
{
    return withoutExtension(tablePath) + (versionHasFoxProMemo(version) ? ".fpt" : ".dbt");
}

std::unique_ptr<DbfTable> DbfTable::open(const std::string& path, const Options& options)
{
    std::unique_ptr<RawFile> file;
    if (!options.readOnly)
        file = RawFile::open(path, RawFile::Mode::ReadWrite);
    if (!file)
        file = RawFile::open(path, RawFile::Mode::ReadOnly);
    if (!file)
        return nullptr;
    std::unique_ptr<DbfTable> table(new DbfTable);
    table->m_pFile = std::move(file);
    table->m_pFile->trackChanges();
    table->m_nEncoding = options.encoding;
    table->readHeader();
    // The code page byte, when the two reserved bytes after it are clear.
    const sal_uInt8* codePage =
        table->m_aHeader.reserved + (HEADER_CODE_PAGE_AT - HEADER_RESERVED_AT);
    if (!options.encodingGiven && table->m_aHeader.version != 0x8B && codePage[0] != 0 &&
        codePage[1] == 0 && codePage[2] == 0)
    {
        rtl_TextEncoding fromHeader = encodingOfCodePageByte(codePage[0]);
        if (fromHeader != RTL_TEXTENCODING_DONTKNOW)
            table->m_nEncoding = fromHeader;
    }
    if (versionHasMemo(table->m_aHeader.version))
        table->openMemo(options.readOnly || !table->m_pFile->writable());
    table->readFields();

    const sal_uInt64 size = table->m_pFile->size();
    const DbfHeader& h = table->m_aHeader;
    if (h.recordLength == 0 && !table->m_aFields.empty())
        table->invalid("record length 0");
    table->settleRecordCount();
    std::size_t cache = size <= 10000     ? 1024
                        : size <= 100000  ? 4096
                        : size <= 1000000 ? 16384
                                          : 32768;
    table->m_pFile->setCacheSize(std::max<std::size_t>(cache, h.recordLength));
    table->m_aRecord.assign(h.recordLength, ' ');
    return table;
}

void DbfTable::readHeader()
{
    unsigned char raw[HEADER_SIZE];
    if (m_pFile->readAt(0, raw, HEADER_SIZE) < HEADER_SIZE)
        invalid("header shorter than " + std::to_string(HEADER_SIZE) + " bytes");
    m_aHeader.version = raw[0];
    std::memcpy(m_aHeader.date, raw + HEADER_DATE_AT, sizeof m_aHeader.date);
    m_aHeader.recordCount = readLE32(raw + HEADER_RECORD_COUNT_AT);
    m_aHeader.headerLength = readLE16(raw + HEADER_HEADER_LENGTH_AT);
    m_aHeader.recordLength = readLE16(raw + HEADER_RECORD_LENGTH_AT);
    std::memcpy(m_aHeader.reserved, raw + HEADER_RESERVED_AT, sizeof m_aHeader.reserved);
    // Compared as it stands: the descriptor slots are counted from it later, and a length
    // below one would wrap that count round to an allocation of every byte there is.
    if (m_aHeader.headerLength < HEADER_SIZE + DESCRIPTOR_SIZE + 1)
        invalid("not a valid dBASE file: its header length is " +
                std::to_string(m_aHeader.headerLength) + ", which leaves no room for a field");
    if (!isAcceptedVersion(m_aHeader.version))
    {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", m_aHeader.version);
        invalid(std::string("unknown version byte ") + hex);
    }
    if (m_aHeader.headerLength > m_pFile->size())
        invalid("header length " + std::to_string(m_aHeader.headerLength) + " exceeds the file");
}

void DbfTable::readFields()
{
    // The descriptor slots the header length leaves room for, after the header.
    const std::size_t slots = (m_aHeader.headerLength - 1) / DESCRIPTOR_SIZE - 1;
    std::vector<unsigned char> raw(slots * DESCRIPTOR_SIZE + 1);
    std::size_t got = m_pFile->readAt(HEADER_SIZE, raw.data(), raw.size());
    m_aFields.clear();
    m_aFields.reserve(slots);
    bool terminated = false;
    for (std::size_t i = 0; i < slots; ++i)
    {
        if (i * DESCRIPTOR_SIZE >= got)
            break;
        if (raw[i * DESCRIPTOR_SIZE] == DESCRIPTORS_END)
        {
            terminated = true;
            break;
        }
        if (i * DESCRIPTOR_SIZE + DESCRIPTOR_SIZE > got)
            invalid("field descriptor " + std::to_string(i + 1) + " is cut short");
        const unsigned char* d = raw.data() + i * DESCRIPTOR_SIZE;
        DbfField f;
        std::size_t nameLength = std::size_t(std::find(d, d + DESCRIPTOR_NAME_BYTES, 0) - d);
        f.name =
            rtl::OUString(reinterpret_cast<const char*>(d), sal_Int32(nameLength), m_nEncoding);
        f.type = char(d[DESCRIPTOR_TYPE_AT]);
        f.declaredLength = d[DESCRIPTOR_LENGTH_AT];
        f.decimals = d[DESCRIPTOR_DECIMALS_AT];
        m_aFields.push_back(f);
    }
    // The terminator normally follows the last descriptor the header length leaves room for.
    const std::size_t end = m_aFields.size() * DESCRIPTOR_SIZE;
    if (!terminated && end < got && HEADER_SIZE + end < m_aHeader.headerLength)
        terminated = raw[end] == DESCRIPTORS_END;
    layOutFields(terminated);
}

// Widths by the type rules when they fill the record exactly, else by the descriptors; the
// fields must fit the record either way. A layout whose widths do not add up to the record
// length, or a descriptor list the header length cuts before its terminator, leaves the
// table readable as far as its fields go but never writable.
void DbfTable::layOutFields(bool terminated)
{
    sal_uInt64 declared = 1, typed = 1;
    for (const DbfField& f : m_aFields)
    {
        declared += f.declaredLength;
        typed += typeRuleWidth(f);
    }
    const bool byType = typed == m_aHeader.recordLength;
    sal_uInt32 offset = 1;
    for (std::size_t i = 0; i < m_aFields.size(); ++i)
    {
        DbfField& f = m_aFields[i];
        const sal_uInt32 width = byType ? typeRuleWidth(f) : f.declaredLength;
        if (sal_uInt64(offset) + width > m_aHeader.recordLength)
            invalid("field " + std::to_string(i + 1) + " runs past the record length " +
                    std::to_string(m_aHeader.recordLength));
        if (width == 0 && f.type != '0')
            invalid("field " + std::to_string(i + 1) + " has width 0");
        f.length = sal_uInt8(width);
        f.offset = offset;
        offset += width;
    }
    if (!terminated)
        noteDamage(Damage::Layout, "header length " + std::to_string(m_aHeader.headerLength) +
                                       " cuts the field descriptors short of their terminator");
    else if (!byType && declared != m_aHeader.recordLength)
        noteDamage(Damage::Layout, "the fields take " + std::to_string(declared - 1) +
                                       " bytes, the record length " +
                                       std::to_string(m_aHeader.recordLength) + " leaves " +
                                       std::to_string(int(m_aHeader.recordLength) - 1));
}

void DbfTable::noteDamage(Damage damage, const std::string& detail)
{
    // A layout in doubt outweighs a shortfall: the first is never written, the second rebuilt.
    if (m_eDamage == Damage::Layout)
        return;
    m_eDamage = damage;
    m_sDamage = detail;
}

std::string DbfTable::damageText() const
{
    if (m_eDamage == Damage::None)
        return {};
    return DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(), m_sDamage).what();
}

void DbfTable::settleRecordCount()
{
    const DbfHeader& h = m_aHeader;
    if (h.recordLength == 0)
        return;
    const sal_uInt64 size = m_pFile->size();
    const sal_uInt64 available = std::min<sal_uInt64>(
        size > h.headerLength ? (size - h.headerLength) / h.recordLength : 0, 0xFFFFFFFFu);
    if (h.recordCount == 0)
        m_aHeader.recordCount = sal_uInt32(available);
    else if (h.recordCount > available)
    {
        m_nMissingRecords = h.recordCount - sal_uInt32(available);
        noteDamage(Damage::CutShort,
                   "header claims " + std::to_string(h.recordCount) + " records, the file holds " +
                       std::to_string(available) +
                       "; writes are refused until the table is rebuilt from the records that "
                       "are there (a column change rebuilds it)");
        m_aHeader.recordCount = sal_uInt32(available);
    }
    else if (h.recordCount < available)
    {
        // Bytes after an end-of-file mark are no records; writers leave padding there.
        unsigned char mark = 0;
        if (m_pFile->readAt(recordOffset(h.recordCount + 1), &mark, 1) == 1 && mark != EOF_MARK)
            noteDamage(Damage::Uncounted,
                       "header counts " + std::to_string(h.recordCount) +
                           " records, the file holds " + std::to_string(available) +
                           "; writes are refused so that the records after the counted ones are "
                           "not written over; a rebuild keeps the counted records (a column "
                           "change rebuilds the table)");
    }
}

void DbfTable::checkWritable() const
{
    if (!m_pFile->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_pFile->path(),
                             "table opened for reading only");
    switch (m_eDamage)
    {
    case Damage::None:
        return;
    case Damage::Layout:
    case Damage::CutShort:
    case Damage::Uncounted:
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(), m_sDamage);
    }
}

void DbfTable::refresh()
{
    if (m_ePending != Pending::None)
        return;
    const RawFile::Change change = RawFile::follow(m_pFile);
    if (change == RawFile::Change::None)
        return;
    forgetReadAhead();
    try
    {
        rereadHeader(change == RawFile::Change::Replaced);
    }
    catch (const DbaseFileError&)
    {
        // Asked again next time rather than read with the old header.
        m_pFile->forgetState();
        throw;
    }
}

namespace
{
bool sameLayout(const DbfHeader& a, const DbfHeader& b)
{
    return a.version == b.version && a.headerLength == b.headerLength &&
           a.recordLength == b.recordLength;
}

bool sameFields(const std::vector<DbfField>& a, const std::vector<DbfField>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DbfField& x, const DbfField& y)
                      {
                          return x.name == y.name && x.type == y.type && x.length == y.length &&
                                 x.declaredLength == y.declaredLength && x.decimals == y.decimals &&
                                 x.offset == y.offset;
                      });
}
} // namespace

void DbfTable::rereadHeader(bool replaced)
{
    const DbfHeader header = m_aHeader;
    const std::vector<DbfField> fields = m_aFields;
    const Damage entryDamage = m_eDamage;
    const std::string entryDetail = m_sDamage;
    const sal_uInt32 missing = m_nMissingRecords;
    const auto entryFailed = m_oDamageBeforeRefresh;
    // The damage as the file was last read in full: a failed refresh's is taken back.
    const Damage damage = entryFailed ? entryFailed->first : entryDamage;
    const std::string damageDetail = entryFailed ? entryFailed->second : entryDetail;
    m_oDamageBeforeRefresh.reset();
    // A shortfall is looked at anew: another writer may have been caught between writing
    // records and counting them. A layout in doubt stays, as the fields read stay.
    const bool layout = damage == Damage::Layout;
    m_eDamage = layout ? Damage::Layout : Damage::None;
    m_sDamage = layout ? damageDetail : std::string();
    m_nMissingRecords = 0;
    try
    {
        readHeader();
        if (!sameLayout(header, m_aHeader))
            invalid("the header changed since the table was opened; open it again");
        readFields();
        if (!sameFields(fields, m_aFields))
            invalid("the fields changed since the table was opened; open it again");
        settleRecordCount();
        if (replaced || !m_pMemo)
        {
            m_pMemo.reset();
            if (versionHasMemo(m_aHeader.version))
                openMemo(!m_pFile->writable());
        }
        else
            m_pMemo->refreshSize();
    }
    catch (const DbaseFileError& e)
    {
        m_aHeader = header;
        m_aFields = fields;
        if (e.kind() != DbaseFileError::Kind::InvalidFormat)
        {
            m_eDamage = entryDamage;
            m_sDamage = entryDetail;
            m_nMissingRecords = missing;
            m_oDamageBeforeRefresh = entryFailed;
            throw;
        }
        // The file may now hold another layout: nothing is read or written through the old one
        // until a refresh finds the fields read again.
        m_oDamageBeforeRefresh.emplace(damage, damageDetail);
        m_aHeader.recordCount = 0;
        m_eDamage = Damage::Layout;
        m_sDamage = e.detail();
        m_nMissingRecords = 0;
        throw;
    }
}

void DbfTable::openMemo(bool readOnly)
{
    m_pMemo = MemoFile::open(memoPathFor(m_pFile->path(), m_aHeader.version), m_aHeader.version,
                             readOnly);
}

std::string DbfTable::missingMemoPath() const
{
    if (m_pMemo || std::none_of(m_aFields.begin(), m_aFields.end(),
                                [](const DbfField& f) { return f.type == 'M'; }))
        return {};
    return memoPathFor(m_pFile->path(), m_aHeader.version);
}

bool DbfTable::readRecord(sal_uInt32 n)
{
    if (m_ePending != Pending::None)
        abandon();
    if (n == 0 || n > m_aHeader.recordCount || m_aHeader.recordLength == 0)
        return false;
    if (!takeReadAhead(n) &&
        m_pFile->readAt(recordOffset(n), m_aRecord.data(), m_aRecord.size()) < m_aRecord.size())
        invalid("record " + std::to_string(n) + " is cut short");
    m_nCurrent = n;
    return true;
}

const unsigned char* DbfTable::viewRecords(sal_uInt32 first, std::size_t& count)
{
    count = 0;
    if (m_ePending != Pending::None)
        abandon();
    const std::size_t length = m_aHeader.recordLength;
    if (first == 0 || first > m_aHeader.recordCount || length == 0 || !m_aAhead.records.empty())
        return nullptr;
    const sal_uInt64 records = sal_uInt64(m_aHeader.recordCount - first) + 1;
    std::size_t available = 0;
    const unsigned char* bytes = m_pFile->view(recordOffset(first), length, available);
    count = std::size_t(std::min<sal_uInt64>(available / length, records));
    return count ? bytes : nullptr;
}

namespace
{
// A read of records ahead spans at most this many bytes, and takes the bytes between two
// records along when there are at most GAP of them: a read costs as much as copying some
// thousand bytes more.
constexpr std::size_t READ_AHEAD_SPAN = 256 * 1024;
constexpr sal_uInt64 READ_AHEAD_GAP = 16 * 1024;

// Fills byRecord with the positions 0..n-1 ordered by records[position], equal records in
// position order. A read ahead of a sorted result holds thousands of records in key order: a
// comparison sort through the positions was an eighth of reading such a result, where two or
// three counting passes over the record numbers' bits do.
void orderByRecord(const std::vector<sal_uInt32>& records, sal_uInt32 highest,
                   std::vector<sal_uInt32>& byRecord)
{
    const std::size_t n = records.size();
    byRecord.resize(n);
    std::iota(byRecord.begin(), byRecord.end(), sal_uInt32(0));
    if (n < 256)
    {
        std::stable_sort(byRecord.begin(), byRecord.end(),
                         [&](sal_uInt32 x, sal_uInt32 y) { return records[x] < records[y]; });
        return;
    }
    constexpr unsigned DIGIT = 11;
    constexpr std::size_t BUCKETS = std::size_t(1) << DIGIT;
    const unsigned bits = unsigned(std::bit_width(highest));
    // Each entry carries its record beside its position, so a pass reads no other array.
    std::vector<sal_uInt64> entries(n), other(n);
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = (sal_uInt64(records[i]) << 32) | i;
    std::vector<std::size_t> count(BUCKETS);
    for (unsigned shift = 32; shift < 32 + bits; shift += DIGIT)
    {
        std::fill(count.begin(), count.end(), 0);
        for (sal_uInt64 e : entries)
            ++count[(e >> shift) & (BUCKETS - 1)];
        std::size_t at = 0;
        for (std::size_t& c : count)
            at += std::exchange(c, at);
        for (sal_uInt64 e : entries)
            other[count[(e >> shift) & (BUCKETS - 1)]++] = e;
        entries.swap(other);
    }
    for (std::size_t i = 0; i < n; ++i)
        byRecord[i] = sal_uInt32(entries[i]);
}
} // namespace

// See the header. The records are visited in file order; each read covers a run of records
// whose gaps are small, and only records read in full are kept.
std::size_t DbfTable::readAhead(const sal_Int32* records, std::size_t count, std::size_t wanted)
{
    const std::size_t length = m_aHeader.recordLength;
    if (count == 0 || length == 0)
    {
        forgetReadAhead();
        return count;
    }
    std::size_t take = std::min(count, readAheadLimit());
    // Wanted records further apart than that are read a span each: more would cost more reads.
    if (wanted < take && m_pFile->size() / std::max<std::size_t>(wanted, 1) > READ_AHEAD_GAP)
        take = wanted;
    ReadAhead& a = m_aAhead;
    const sal_uInt32 last = m_aHeader.recordCount;
    a.next = 0;
    a.records.resize(take);
    for (std::size_t i = 0; i < take; ++i)
        a.records[i] =
            records[i] > 0 && sal_uInt32(records[i]) <= last ? sal_uInt32(records[i]) : 0;
    a.held.assign(take, false);
    a.bytes.resize(take * length);
    orderByRecord(a.records, last, a.byRecord);

    std::vector<unsigned char> span;
    std::size_t k = 0;
    while (k < take && a.records[a.byRecord[k]] == 0)
        ++k;
    while (k < take)
    {
        const sal_uInt64 start = recordOffset(a.records[a.byRecord[k]]);
        sal_uInt64 end = start + length;
        std::size_t j = k + 1;
        for (; j < take; ++j)
        {
            const sal_uInt64 offset = recordOffset(a.records[a.byRecord[j]]);
            if (offset > end + READ_AHEAD_GAP || offset + length - start > READ_AHEAD_SPAN)
                break;
            end = std::max(end, offset + length);
        }
        span.resize(std::size_t(end - start));
        const std::size_t got = m_pFile->readAt(start, span.data(), span.size());
        for (; k < j; ++k)
        {
            const sal_uInt32 position = a.byRecord[k];
            const std::size_t at = std::size_t(recordOffset(a.records[position]) - start);
            if (at + length > got)
                continue;
            std::memcpy(a.bytes.data() + std::size_t(position) * length, span.data() + at, length);
            a.held[position] = true;
        }
    }
    return take;
}

std::size_t DbfTable::readAheadLimit() const
{
    constexpr sal_uInt64 LEAST = 256 * 1024, MOST = 32 * 1024 * 1024;
    const sal_uInt64 budget = std::clamp<sal_uInt64>(m_pFile->size(), LEAST, MOST);
    // A record kept costs its bytes and two numbers.
    const std::size_t perRecord = std::size_t(m_aHeader.recordLength) + 2 * sizeof(sal_uInt32);
    return std::max<std::size_t>(1, std::size_t(budget / perRecord));
}

bool DbfTable::takeReadAhead(sal_uInt32 n)
{
    ReadAhead& a = m_aAhead;
    if (a.records.empty())
        return false;
    std::size_t position = a.next;
    if (position >= a.records.size() || a.records[position] != n)
    {
        auto it =
            std::lower_bound(a.byRecord.begin(), a.byRecord.end(), n,
                             [&](sal_uInt32 p, sal_uInt32 value) { return a.records[p] < value; });
        if (it == a.byRecord.end() || a.records[*it] != n)
            return false;
        position = *it;
    }
    if (!a.held[position])
        return false;
    const std::size_t length = m_aRecord.size();
    std::memcpy(m_aRecord.data(), a.bytes.data() + position * length, length);
    a.next = position + 1;
    return true;
}

void DbfTable::forgetReadAhead()
{
    // Dropped with its memory: a write may come long before the next ordered read.
    m_aAhead = ReadAhead();
}

bool DbfTable::isDeleted() const
{
    return !m_aRecord.empty() && m_aRecord[0] == '*';
}

sal_uInt32 DbfTable::memoBlockOf(const DbfField& field, const unsigned char* bytes) const
{
    if (field.length == 4) // binary block numbers of Visual FoxPro tables
        return readLE32(bytes);
    sal_uInt64 block = 0;
    for (std::size_t i = 0; i < field.length; ++i)
    {
        unsigned char c = bytes[i];
        if (isBlank(c))
            continue;
        if (c < '0' || c > '9')
            invalid("memo field " + std::string(field.name.toUtf8().getStr()) +
                    " holds no block number");
        block = block * 10 + sal_uInt64(c - '0');
        if (block > 0xFFFFFFFFull)
            invalid("memo block number out of range");
    }
    return sal_uInt32(block);
}

namespace
{

// The bytes of a field without the blanks (spaces and NULs) after them, and before them when
// leading is set.
std::pair<const unsigned char*, std::size_t> withoutBlanks(const unsigned char* bytes,
                                                           std::size_t length, bool leading)
{
    std::size_t b = 0, e = length;
    while (e > b && isBlank(bytes[e - 1]))
        --e;
    if (leading)
        while (b < e && isBlank(bytes[b]))
            ++b;
    return {bytes + b, e - b};
}

const sal_Unicode* asciiByteDecoding()
{
    static const std::unique_ptr<sal_Unicode[]> s_pTable =
        makeByteDecoding(RTL_TEXTENCODING_ASCII_US);
    return s_pTable.get();
}

} // namespace

// The text of bytes in the encoding; through the byte table when every byte is in it, which
// gives what the converter gives. A number field's digits read NULs as blanks.
rtl::OUString decodeText(const unsigned char* bytes, std::size_t n, rtl_TextEncoding encoding,
                         const sal_Unicode* table, bool nulAsBlank)
{
    if (table && n <= 256)
    {
        sal_Unicode units[256];
        std::size_t i = 0;
        for (; i < n; ++i)
        {
            const unsigned char c = nulAsBlank && bytes[i] == 0 ? ' ' : bytes[i];
            units[i] = table[c];
            if (units[i] == DbfTable::NO_CODE_UNIT)
                break;
        }
        if (i == n)
            return rtl::OUString(units, sal_Int32(n));
    }
    std::string s(reinterpret_cast<const char*>(bytes), n);
    if (nulAsBlank)
        std::replace(s.begin(), s.end(), '\0', ' ');
    return rtl::OUString(s.data(), sal_Int32(s.size()), encoding);
}

// A table only when decoding the 256 bytes one by one gives what decoding them together
// gives, so that no byte changes how the next one reads; a byte that decodes to the
// replacement character (a lead or invalid byte) has no code unit.
std::unique_ptr<sal_Unicode[]> makeByteDecoding(rtl_TextEncoding encoding)
{
    auto table = std::make_unique<sal_Unicode[]>(256);
    char all[256];
    for (int b = 0; b < 256; ++b)
    {
        all[b] = char(b);
        const rtl::OUString one(&all[b], 1, encoding);
        if (one.getLength() != 1)
            return nullptr;
        table[b] = one[0];
    }
    const rtl::OUString whole(all, 256, encoding);
    if (whole.getLength() != 256 || !std::equal(table.get(), table.get() + 256, whole.getStr()))
        return nullptr;
    for (int b = 0; b < 256; ++b)
        if (table[b] == 0xFFFD)
            table[b] = DbfTable::NO_CODE_UNIT;
    return table;
}

const sal_Unicode* DbfTable::byteDecoding() const
{
    if (!m_bByteDecodingKnown)
    {
        m_pByteDecoding = makeByteDecoding(m_nEncoding);
        m_bByteDecodingKnown = true;
    }
    return m_pByteDecoding.get();
}

std::optional<std::size_t> DbfTable::textUnits(std::size_t index, sal_Unicode* out) const
{
    const DbfField& field = m_aFields.at(index);
    const sal_Unicode* table = byteDecoding();
    if (field.type != 'C' || !table)
        return std::nullopt;
    const auto [text, n] = withoutBlanks(m_aRecord.data() + field.offset, field.length, false);
    for (std::size_t i = 0; i < n; ++i)
    {
        out[i] = table[text[i]];
        if (out[i] == NO_CODE_UNIT)
            return std::nullopt;
    }
    return n;
}

// Decodes the field of the record buffer by field type (a dispatch); blanks read as NULL.
DbfValue DbfTable::value(std::size_t index, bool readNumber) const
{
    const DbfField& field = m_aFields.at(index);
    const unsigned char* bytes = m_aRecord.data() + field.offset;
    switch (field.type)
    {
    case 'C':
    {
        const auto [text, n] = withoutBlanks(bytes, field.length, false);
        if (n == 0)
            return {};
        return DbfValue::makeText(decodeText(text, n, m_nEncoding, byteDecoding(), false));
    }
    case 'L':
    {
        const auto [text, n] = withoutBlanks(bytes, field.length, true);
        if (n == 0)
            return {};
        const char c = char(text[0]);
        return DbfValue::makeBool(c == 'J' || c == 'T' || c == 'Y');
    }
    case 'M':
    {
        if (field.length != 4 && withoutBlanks(bytes, field.length, true).second == 0)
            return {};
        sal_uInt32 block = memoBlockOf(field, bytes);
        if (block == 0 || !m_pMemo)
            return {};
        auto text = m_pMemo->read(block);
        if (!text)
            return {};
        return DbfValue::makeText(
            rtl::OUString(text->data(), sal_Int32(text->size()), m_nEncoding));
    }
    case 'F':
    case 'N':
        return numberValue(field, bytes, readNumber);
    case 'D':
    {
        const auto [digits, n] = withoutBlanks(bytes, field.length, true);
        if (n != 8 ||
            !std::all_of(digits, digits + n, [](unsigned char c) { return c >= '0' && c <= '9'; }))
            return {};
        // The lambda takes the digits as an argument: clang 14 cannot capture a structured binding.
        auto number = [](const unsigned char* pDigits, std::size_t from, std::size_t count)
        {
            sal_Int32 value = 0;
            for (std::size_t i = from; i < from + count; ++i)
                value = value * 10 + (pDigits[i] - '0');
            return value;
        };
        return DbfValue::makeDate(number(digits, 0, 4), number(digits, 4, 2), number(digits, 6, 2));
    }
    default:
        return {};
    }
}

DbfValue DbfTable::numberValue(const DbfField& field, const unsigned char* bytes, bool readNumber)
{
    const auto [digits, n] = withoutBlanks(bytes, field.length, true);
    // Asterisks fill a number field that holds NULL (shapelib) or an overflow (dBASE).
    if (n == 0 || std::all_of(digits, digits + n, [](unsigned char c) { return c == '*'; }))
        return {};
    DbfValue v = DbfValue::makeNumber(0);
    v.text = decodeText(digits, n, RTL_TEXTENCODING_ASCII_US, asciiByteDecoding(), true);
    if (readNumber)
        v.number = v.text.toDouble();
    return v;
}

bool DbfTable::numberDigitsInto(std::size_t field, rtl::OUString& text) const
{
    const DbfField& f = m_aFields[field];
    const auto [digits, n] = withoutBlanks(m_aRecord.data() + f.offset, f.length, true);
    if (n == 0 || std::all_of(digits, digits + n, [](unsigned char c) { return c == '*'; }))
        return false;
    if (!std::all_of(digits, digits + n, [](unsigned char c) { return c < 0x80; }))
    {
        text = decodeText(digits, n, RTL_TEXTENCODING_ASCII_US, asciiByteDecoding(), true);
        return true;
    }
    // ASCII bytes are their own code units (NUL read as a blank, as decodeText reads it).
    rtl_uString* p = text.pData;
    // Written over only where text alone holds its storage: every other holder (a copy, an any,
    // a sequence) counts, the shared empty text and other static ones carry a flag that keeps the
    // count from 1, and no string is interned. Acquire: a copy another thread released was done
    // reading before its count dropped (releases count down acquire-release).
    if (__atomic_load_n(&p->refCount, __ATOMIC_ACQUIRE) != 1 || p->length != sal_Int32(n))
    {
        p = rtl_uString_alloc(sal_Int32(n));
        text = rtl::OUString(p, SAL_NO_ACQUIRE);
    }
    for (std::size_t i = 0; i < n; ++i)
        p->buffer[i] = digits[i] == 0 ? u' ' : sal_Unicode(digits[i]);
    return true;
}

void DbfTable::beginAppend()
{
    checkWritable();
    forgetReadAhead();
    if (m_ePending != Pending::None)
        abandon();
    std::fill(m_aRecord.begin(), m_aRecord.end(), ' ');
    for (const DbfField& f : m_aFields)
        fillEmpty(f, m_aRecord.data() + f.offset);
    m_ePending = Pending::Append;
    m_nPendingRecord = m_aHeader.recordCount + 1;
    m_nMemoSizeBefore = m_pMemo ? m_pMemo->size() : 0;
}

void DbfTable::beginUpdate(sal_uInt32 n)
{
    checkWritable();
    forgetReadAhead();
    if (!readRecord(n))
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(),
                             "record " + std::to_string(n) + " does not exist");
    m_ePending = Pending::Update;
    m_nPendingRecord = n;
    m_nMemoSizeBefore = m_pMemo ? m_pMemo->size() : 0;
}

void DbfTable::fillEmpty(const DbfField& field, unsigned char* out) const
{
    std::memset(out, holdsBinary(field) ? 0 : ' ', field.length);
}

std::optional<std::string> DbfTable::formatNumber(const DbfField& field, double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    // to_chars writes what printf's "%.*f" writes, without the locale and format parsing that
    // made printf a sixth of an append.
    char text[400];
    const std::to_chars_result written = std::to_chars(
        text, text + sizeof text, number, std::chars_format::fixed, int(field.decimals));
    if (written.ec != std::errc())
        return std::nullopt;
    const std::size_t n = std::size_t(written.ptr - text);
    if (n > field.length)
        return std::nullopt;
    // Right-aligned with leading blanks, as dBASE and every other reader expect.
    std::string padded(field.length - n, ' ');
    padded.append(text, n);
    return padded;
}

void DbfTable::encodeText(const DbfField& field, unsigned char* out,
                          const rtl::OUString& text) const
{
    rtl::OString bytes;
    if (!text.convertToString(&bytes, m_nEncoding,
                              RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                  RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
        throw DbaseFileError(DbaseFileError::Kind::Unencodable, m_pFile->path(),
                             "field " + std::string(field.name.toUtf8().getStr()));
    if (bytes.getLength() > field.length)
        throw DbaseFileError(DbaseFileError::Kind::ValueTooLong, m_pFile->path(),
                             "field " + std::string(field.name.toUtf8().getStr()) + " holds " +
                                 std::to_string(field.length) + " bytes, the text needs " +
                                 std::to_string(bytes.getLength()));
    std::memset(out, ' ', field.length);
    std::memcpy(out, bytes.getStr(), std::size_t(bytes.getLength()));
}

// Encodes the value into the field's bytes of the pending record, by field type (a dispatch).
// A value that does not fit raises ValueTooLong or Unencodable and leaves the record as it was.
void DbfTable::setValue(std::size_t index, const DbfValue& value)
{
    if (m_ePending == Pending::None)
        throw std::logic_error("DbfTable::setValue outside a write");
    const DbfField& field = m_aFields.at(index);
    unsigned char* out = m_aRecord.data() + field.offset;
    // Only error messages name the field: converting the name for every value cost a tenth of
    // an append.
    auto fieldName = [&field] { return std::string(field.name.toUtf8().getStr()); };
    auto tooLong = [&](const std::string& what)
    {
        throw DbaseFileError(DbaseFileError::Kind::ValueTooLong, m_pFile->path(),
                             "field " + fieldName() + ": " + what);
    };
    if (field.type == 'M' && !m_pMemo)
        throw DbaseFileError(DbaseFileError::Kind::Missing, missingMemoPath(),
                             "memo field " + fieldName() + " of " + m_pFile->path() +
                                 " is not written without its memo file");
    if (value.isNull())
    {
        fillEmpty(field, out);
        return;
    }
    switch (field.type)
    {
    case 'L':
    {
        bool flag = value.kind == DbfValue::Kind::Bool     ? value.flag
                    : value.kind == DbfValue::Kind::Number ? value.number != 0
                                                           : value.text.toBoolean();
        std::memset(out, ' ', field.length);
        out[0] = flag ? 'T' : 'F';
        return;
    }
    case 'F':
    case 'N':
    {
        double number = 0;
        switch (value.kind)
        {
        case DbfValue::Kind::Number:
            number = value.number;
            break;
        case DbfValue::Kind::Bool:
            number = value.flag ? 1.0 : 0.0;
            break;
        case DbfValue::Kind::Text:
        {
            const std::optional<double> parsed = parseNumber(value.text);
            if (!parsed)
                throw DbaseFileError(DbaseFileError::Kind::Unconvertible, m_pFile->path(),
                                     "field " + fieldName() + ": \"" +
                                         std::string(value.text.toUtf8().getStr()) +
                                         "\" is not a number");
            number = *parsed;
            break;
        }
        case DbfValue::Kind::Date:
        case DbfValue::Kind::Null:
            throw DbaseFileError(DbaseFileError::Kind::Unconvertible, m_pFile->path(),
                                 "field " + fieldName() + ": not a number");
        }
        if (!std::isfinite(number))
            tooLong("not a finite number");
        const std::optional<std::string> text = formatNumber(field, number);
        if (!text)
        {
            char digits[400];
            std::snprintf(digits, sizeof digits, "%.*f", int(field.decimals), number);
            tooLong(std::string(digits) + " is wider than " + std::to_string(field.length));
        }
        std::memcpy(out, text->data(), field.length);
        return;
    }
    case 'D':
    {
        DbfDate d = value.date;
        if (value.kind != DbfValue::Kind::Date)
            tooLong("not a date");
        if (d.year < 0 || d.year > 9999 || d.month < 0 || d.month > 99 || d.day < 0 || d.day > 99)
            tooLong("date out of range");
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", int(d.year), int(d.month), int(d.day));
        std::memset(out, ' ', field.length);
        std::memcpy(out, text, std::min<std::size_t>(8, field.length));
        return;
    }
    case 'M':
    {
        rtl::OString bytes;
        if (!value.text.convertToString(&bytes, m_nEncoding,
                                        RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                            RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
            throw DbaseFileError(DbaseFileError::Kind::Unencodable, m_pFile->path(),
                                 "field " + fieldName());
        sal_uInt32 block = 0;
        if (m_ePending == Pending::Update)
        {
            block = memoBlockOf(field, out);
            // A block that no longer exists gets a fresh one rather than a write past the file.
            if (sal_uInt64(block) * m_pMemo->blockSize() >= m_pMemo->size())
                block = 0;
        }
        block = m_pMemo->write(std::string(bytes.getStr(), std::size_t(bytes.getLength())), block);
        if (field.length == 4)
        {
            writeLE32(out, block);
        }
        else
        {
            std::string digits = std::to_string(block);
            if (digits.size() > field.length)
                tooLong("memo block number");
            std::memset(out, '0', field.length);
            std::memcpy(out + field.length - digits.size(), digits.data(), digits.size());
        }
        return;
    }
    default:
    {
        rtl::OUString text = value.text;
        if (value.kind == DbfValue::Kind::Number && text.isEmpty())
            text = rtl::OUString::number(value.number);
        else if (value.kind == DbfValue::Kind::Date)
        {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%04d%02d%02d", int(value.date.year),
                          int(value.date.month), int(value.date.day));
            text = rtl::OUString::createFromAscii(digits);
        }
        else if (value.kind == DbfValue::Kind::Bool)
            text = value.flag ? rtl::OUString("1") : rtl::OUString("0");
        if (field.type != 'C')
            throw DbaseFileError(DbaseFileError::Kind::Unsupported, m_pFile->path(),
                                 "field " + fieldName() + " of type " + std::string(1, field.type) +
                                     " is not written");
        encodeText(field, out, text);
        return;
    }
    }
}

sal_uInt32 DbfTable::commit()
{
    if (m_ePending == Pending::None)
        throw std::logic_error("DbfTable::commit outside a write");
    const sal_uInt32 n = m_nPendingRecord;
    if (m_ePending == Pending::Append)
        checkAppendPosition();
    const sal_uInt64 sizeBefore = m_pFile->size();
    try
    {
        m_pFile->writeAt(recordOffset(n), m_aRecord.data(), m_aRecord.size());
        if (m_ePending == Pending::Append)
        {
            unsigned char count[4];
            writeLE32(count, m_aHeader.recordCount + 1);
            m_pFile->writeAt(HEADER_RECORD_COUNT_AT, count, sizeof count);
            ++m_aHeader.recordCount;
        }
    }
    catch (...)
    {
        try
        {
            if (m_ePending == Pending::Append && m_pFile->size() > sizeBefore)
                m_pFile->resize(sizeBefore);
        }
        catch (const DbaseFileError&)
        {
            // The record count was not raised, so readers ignore the bytes past the records.
            cppo::logDroppedException();
        }
        abandon();
        throw;
    }
    m_ePending = Pending::None;
    m_nCurrent = n;
    return n;
}

void DbfTable::checkAppendPosition()
{
    // Another program may have appended since the header was read: its records lie where this
    // one would go.
    // Four bytes from the file: a read through the cache, which every write empties, fetched a
    // whole block for them on every append.
    unsigned char raw[4];
    if (m_pFile->readFresh(HEADER_RECORD_COUNT_AT, raw, sizeof raw) < sizeof raw ||
        readLE32(raw) != m_aHeader.recordCount)
    {
        const std::string counted = std::to_string(m_aHeader.recordCount);
        abandon();
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(),
                             "the header no longer counts the " + counted +
                                 " records read (another program changed the table); the "
                                 "record is not written, open the table again");
    }
}

void DbfTable::abandon()
{
    if (m_ePending == Pending::None)
        return;
    m_ePending = Pending::None;
    if (m_pMemo && m_pMemo->writable() && m_pMemo->size() > m_nMemoSizeBefore)
    {
        try
        {
            m_pMemo->truncate(m_nMemoSizeBefore);
        }
        catch (const DbaseFileError&)
        {
            // Abandoning runs on an error's way out; the grown blocks are merely unused.
            cppo::logDroppedException();
        }
    }
}

void DbfTable::setDeleted(sal_uInt32 n, bool deleted)
{
    checkWritable();
    forgetReadAhead();
    if (n == 0 || n > m_aHeader.recordCount)
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(),
                             "record " + std::to_string(n) + " does not exist");
    unsigned char flag = deleted ? '*' : ' ';
    m_pFile->writeAt(recordOffset(n), &flag, 1);
    if (m_nCurrent == n && !m_aRecord.empty())
        m_aRecord[0] = flag;
}

void DbfTable::undoAppend(sal_uInt32 n)
{
    forgetReadAhead();
    if (n == 0 || n != m_aHeader.recordCount)
        throw std::logic_error("DbfTable::undoAppend of a record that is not the last");
    m_pFile->resize(recordOffset(n));
    unsigned char count[4];
    writeLE32(count, n - 1);
    m_pFile->writeAt(HEADER_RECORD_COUNT_AT, count, sizeof count);
    m_aHeader.recordCount = n - 1;
    if (m_nCurrent == n)
        m_nCurrent = 0;
}

// See the header: copy into a new table beside the old, then swap the files; any failure
// before the swap removes the new files and leaves the old ones untouched.
void DbfTable::rebuild(const std::string& path, const std::vector<DbfFieldSpec>& fields,
                       const std::vector<int>& sourceField, const Options& options)
{
    if (sourceField.size() != fields.size())
        throw std::logic_error("DbfTable::rebuild: one source per new field");
    auto source = open(path, options);
    if (!source)
        throw DbaseFileError(DbaseFileError::Kind::Io, path, "cannot open the table to rebuild");
    if (!source->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, path, "table opened for reading only");
    switch (source->damage())
    {
    case Damage::None:
    case Damage::CutShort: // the rebuild is the repair: its header counts what was copied
    case Damage::Uncounted:
        break;
    case Damage::Layout:
        source->checkWritable();
        break;
    }
    for (int f : sourceField)
        if (f >= int(source->fields().size()))
            throw std::logic_error("DbfTable::rebuild: no such source field");
    // Its memos read as NULL: a rebuild would write them so for good.
    if (const std::string memo = source->missingMemoPath(); !memo.empty())
        throw DbaseFileError(DbaseFileError::Kind::Missing, memo,
                             path + " is not rebuilt without its memo file");

    const std::string base = withoutExtension(path);
    const std::string temp = base + "-rebuild-" + std::to_string(::getpid()) + ".dbf";
    const sal_uInt8 oldVersion = source->header().version;
    const std::string oldMemo =
        versionHasMemo(oldVersion) ? memoPathFor(path, oldVersion) : std::string();
    std::string tempMemo, newMemo;
    auto removeTemp = [&]
    {
        std::remove(temp.c_str());
        if (!tempMemo.empty())
            std::remove(tempMemo.c_str());
    };
    try
    {
        create(temp, fields, source->encoding());
        Options targetOptions;
        targetOptions.encoding = source->encoding();
        targetOptions.encodingGiven = true;
        auto target = open(temp, targetOptions);
        if (!target)
            throw DbaseFileError(DbaseFileError::Kind::Io, temp, "cannot open the new table");
        if (versionHasMemo(target->header().version))
        {
            tempMemo = memoPathFor(temp, target->header().version);
            newMemo = memoPathFor(path, target->header().version);
        }
        for (sal_uInt32 n = 1; n <= source->recordCount(); ++n)
        {
            if (!source->readRecord(n))
                throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, path,
                                     "record " + std::to_string(n) + " is missing");
            if (source->isDeleted())
                continue;
            target->beginAppend();
            try
            {
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (sourceField[i] >= 0)
                        target->setValue(i, source->value(std::size_t(sourceField[i])));
            }
            catch (...)
            {
                target->abandon();
                throw;
            }
            target->commit();
        }
        target.reset();
        source.reset();
    }
    catch (...)
    {
        removeTemp();
        throw;
    }
    // Every row is in the new files: put them in place, keeping the old memo until the table
    // itself has been replaced.
    const std::string backup = base + "-rebuild-" + std::to_string(::getpid()) + ".old";
    const bool hadMemo = !oldMemo.empty() && std::filesystem::exists(oldMemo);
    auto fail = [&](const std::string& what)
    { throw DbaseFileError(DbaseFileError::Kind::Io, path, what + ": " + std::strerror(errno)); };
    if (hadMemo && std::rename(oldMemo.c_str(), backup.c_str()) != 0)
    {
        removeTemp();
        fail("cannot move the memo file aside");
    }
    if ((!tempMemo.empty() && std::rename(tempMemo.c_str(), newMemo.c_str()) != 0) ||
        std::rename(temp.c_str(), path.c_str()) != 0)
    {
        const int saved = errno;
        if (!tempMemo.empty())
            std::remove(newMemo.c_str());
        if (hadMemo)
            std::rename(backup.c_str(), oldMemo.c_str());
        removeTemp();
        errno = saved;
        fail("cannot replace the table");
    }
    if (hadMemo)
        std::remove(backup.c_str());
}

// See the header: validates the whole field list first, then writes header, descriptors and
// terminator (and an empty memo file when needed); a failed write removes what was written.
void DbfTable::create(const std::string& path, const std::vector<DbfFieldSpec>& fields,
                      rtl_TextEncoding encoding)
{
    auto refuse = [&](const std::string& why)
    { throw DbaseFileError(DbaseFileError::Kind::Unsupported, path, why); };
    if (fields.empty() || fields.size() > 254)
        refuse("a table needs 1 to 254 fields");
    bool hasMemo = false;
    std::size_t recordLength = 1;
    std::vector<unsigned char> head(HEADER_SIZE + DESCRIPTOR_SIZE * fields.size() + 1, 0);
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const DbfFieldSpec& f = fields[i];
        rtl::OString name;
        if (f.name.isEmpty() ||
            !f.name.convertToString(&name, encoding,
                                    RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                        RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR) ||
            name.getLength() >= sal_Int32(DESCRIPTOR_NAME_BYTES))
            refuse("field name " + std::string(f.name.toUtf8().getStr()) +
                   " is empty, too long or not encodable");
        bool ok = false;
        switch (f.type)
        {
        case 'C':
            ok = f.length >= 1 && f.decimals == 0;
            break;
        case 'N':
        case 'F':
            ok = f.length >= 1 &&
                 f.length <= convertPrecisionToDbase(MAX_DECIMAL_PRECISION, f.decimals) &&
                 (f.decimals == 0 || f.decimals + 2 <= f.length);
            break;
        case 'D':
            ok = f.length == 8 && f.decimals == 0;
            break;
        case 'L':
            ok = f.length == 1 && f.decimals == 0;
            break;
        case 'M':
            ok = f.length == 10 && f.decimals == 0;
            hasMemo = true;
            break;
        default:
            break;
        }
        if (!ok)
            refuse("field " + std::string(name.getStr()) + ": type " + std::string(1, f.type) +
                   " with width " + std::to_string(f.length) + "." + std::to_string(f.decimals) +
                   " is not valid");
        unsigned char* d = head.data() + HEADER_SIZE + DESCRIPTOR_SIZE * i;
        std::memcpy(d, name.getStr(), std::size_t(name.getLength()));
        d[DESCRIPTOR_TYPE_AT] = sal_uInt8(f.type);
        d[DESCRIPTOR_LENGTH_AT] = f.length;
        d[DESCRIPTOR_DECIMALS_AT] = f.decimals;
        recordLength += fieldWidthForSpec(f);
    }
    if (recordLength > 0xFFFF)
        refuse("record longer than 65535 bytes");
    const sal_uInt8 version = hasMemo ? 0x83 : 0x03;
    head[0] = version;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    head[HEADER_DATE_AT] = sal_uInt8(tm.tm_year % 100);
    head[HEADER_DATE_AT + 1] = sal_uInt8(tm.tm_mon + 1);
    head[HEADER_DATE_AT + 2] = sal_uInt8(tm.tm_mday);
    writeLE16(head.data() + HEADER_HEADER_LENGTH_AT, sal_uInt16(head.size()));
    writeLE16(head.data() + HEADER_RECORD_LENGTH_AT, sal_uInt16(recordLength));
    head[HEADER_CODE_PAGE_AT] = codePageByteOfEncoding(encoding);
    head.back() = DESCRIPTORS_END;

    std::string why;
    auto file = RawFile::open(path, RawFile::Mode::CreateNew, &why);
    if (!file)
        throw DbaseFileError(DbaseFileError::Kind::Io, path, "cannot create: " + why);
    try
    {
        file->writeAt(0, head.data(), head.size());
        if (hasMemo)
            MemoFile::create(memoPathFor(path, version));
    }
    catch (...)
    {
        file.reset();
        std::remove(path.c_str());
        throw;
    }
}

} // namespace connectivity::dbase
