// The dBASE table file (.dbf): header, field descriptors and records, with its memo file.
//
// Everything read from disk is checked before it is used: a header, descriptor list or record
// count that does not fit the file raises DbaseFileError (InvalidFormat) naming the file.
#pragma once

#include <dbase/memofile.hxx>
#include <dbase/rawfile.hxx>

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace connectivity::dbase
{

struct DbfDate
{
    sal_Int32 year = 0;
    sal_Int32 month = 0;
    sal_Int32 day = 0;
};

// One field value as the file holds it.
struct DbfValue
{
    enum class Kind
    {
        Null,
        Text,
        Number,
        Bool,
        Date
    };
    Kind kind = Kind::Null;
    rtl::OUString text; // Text; for Number read from a file, the digits as stored
    double number = 0;
    bool flag = false;
    DbfDate date;

    bool isNull() const { return kind == Kind::Null; }
    static DbfValue makeText(const rtl::OUString& text);
    static DbfValue makeNumber(double number);
    static DbfValue makeBool(bool flag);
    static DbfValue makeDate(sal_Int32 year, sal_Int32 month, sal_Int32 day);
};

bool isAcceptedVersion(sal_uInt8 version);
// Version bytes above 4 carry a memo file; 0x30 and 0xF5 a FoxPro one (.fpt), the rest .dbt.
inline bool versionHasMemo(sal_uInt8 version)
{
    return version > 4;
}
inline bool versionHasFoxProMemo(sal_uInt8 version)
{
    return version == 0x30 || version == 0xF5;
}
// The text encoding a code page byte stands for; RTL_TEXTENCODING_DONTKNOW for other values.
rtl_TextEncoding encodingOfCodePageByte(sal_uInt8 byte);
// The code page byte written for an encoding; 0 when the table has none for it.
sal_uInt8 codePageByteOfEncoding(rtl_TextEncoding encoding);

// A DECIMAL column's precision from the field's length and decimal count, and back. The field
// length counts a sign and, with decimals, the point; the precision counts digits only.
sal_Int32 convertPrecisionToOdbc(sal_Int32 length, sal_Int32 scale);
sal_Int32 convertPrecisionToDbase(sal_Int32 precision, sal_Int32 scale);
// The number a text spells: blanks around, an optional sign, digits with an optional point and
// an optional exponent; nullopt for any other text and for numbers beyond a double.
std::optional<double> parseNumber(const rtl::OUString& text);

// The most digits a DECIMAL column offers, and so the widest number field a table is created
// with: convertPrecisionToDbase(MAX_DECIMAL_PRECISION, scale) bytes.
constexpr sal_Int32 MAX_DECIMAL_PRECISION = 20;

struct DbfHeader
{
    sal_uInt8 version = 0x03;
    sal_uInt8 date[3] = {0, 0, 0};
    sal_uInt32 recordCount = 0;
    sal_uInt16 headerLength = 0;
    sal_uInt16 recordLength = 0;
    sal_uInt8 reserved[20] = {};
};

struct DbfField
{
    rtl::OUString name;
    char type = 'C';
    sal_uInt8 length = 0;         // width in the record (see DbfTable::open)
    sal_uInt8 declaredLength = 0; // the descriptor's length byte
    sal_uInt8 decimals = 0;
    sal_uInt32 offset = 0; // within the record, after the deletion flag

    // The qdbc DataType the field's column reports (OTHER for types the driver does not read).
    sal_Int32 sqlType() const;
    sal_Int32 precision() const;
};

// A field of a table to be created.
struct DbfFieldSpec
{
    rtl::OUString name;
    char type = 'C';
    sal_uInt8 length = 0;
    sal_uInt8 decimals = 0;
};

// The code unit each of the 256 bytes decodes to on its own in the encoding (see
// DbfTable::byteDecoding); null when the encoding's texts do not decode byte by byte.
std::unique_ptr<sal_Unicode[]> makeByteDecoding(rtl_TextEncoding encoding);
// The text of bytes in the encoding, through such a table (may be null) where every byte has
// a code unit in it; NULs read as blanks when nulAsBlank is set.
rtl::OUString decodeText(const unsigned char* bytes, std::size_t n, rtl_TextEncoding encoding,
                         const sal_Unicode* table, bool nulAsBlank);

class DbfTable
{
public:
    struct Options
    {
        rtl_TextEncoding encoding = RTL_TEXTENCODING_MS_1252;
        // When false the header's code page byte may replace the encoding.
        bool encodingGiven = false;
        bool readOnly = false;
    };

    // What keeps a table that could be opened from being written.
    enum class Damage
    {
        None,
        // Header length, field descriptors and record length do not agree: where the records
        // and fields lie is uncertain, so the file is never written, not even rebuilt.
        Layout,
        // The header counts more records than the file holds (a file cut short): the records
        // that are there are read, and a rebuild writes a header that counts them.
        CutShort,
        // The file holds whole records after the ones the header counts, with no end-of-file
        // mark between (a writer stopped before it counted them): the counted records are read,
        // as other programs read them, and an append would write over the others. A rebuild
        // keeps the counted records.
        Uncounted
    };

    // Null when the file does not exist or cannot be opened; throws InvalidFormat when it is
    // damaged beyond reading. A file that cannot be opened for writing is opened read-only.
    // Field widths follow the type rules (D 8, L 1, M 10 bytes, N and F as their precision
    // gives) when those widths add up to the header's record length, else the descriptors'
    // widths: writers that give a D field 10 bytes, or Visual FoxPro's 4-byte memo fields,
    // would have the type rules read into the next field or past the record.
    static std::unique_ptr<DbfTable> open(const std::string& path, const Options& options);
    // Writes a new, empty table (version 0x03, or 0x83 with an empty memo file when a field is a
    // memo) whose code page byte names the encoding, 0 when none does. Refuses invalid field
    // lists and existing files.
    static void create(const std::string& path, const std::vector<DbfFieldSpec>& fields,
                       rtl_TextEncoding encoding);
    static std::string memoPathFor(const std::string& tablePath, sal_uInt8 version);

    ~DbfTable();

    const std::string& path() const { return m_pFile->path(); }
    bool writable() const { return m_pFile->writable(); }
    const DbfHeader& header() const { return m_aHeader; }
    const std::vector<DbfField>& fields() const { return m_aFields; }
    sal_uInt32 recordCount() const { return m_aHeader.recordCount; }
    rtl_TextEncoding encoding() const { return m_nEncoding; }
    MemoFile* memo() const { return m_pMemo.get(); }
    // The memo file the table's memo fields need when it is missing or cannot be opened; empty
    // otherwise. Such a table reads its memos as NULL and refuses every write to a memo field
    // (a NULL too, which would drop the memo's block number) and every rebuild.
    std::string missingMemoPath() const;
    Damage damage() const { return m_eDamage; }
    // What the damage is, naming the file; empty without damage.
    std::string damageText() const;
    // Records the header counts that the file does not hold; 0 unless the file is cut short.
    sal_uInt32 missingRecords() const { return m_nMissingRecords; }
    // ReadOnly for a file opened for reading only, InvalidFormat for a damaged one.
    void checkWritable() const;
    // Reads the header again when the file changed since this table last looked (written by
    // another table object of this process or another program, or replaced; see
    // RawFile::checkChanged), dropping the records kept: the next reads see the other writer's
    // rows and record count. One fstat when nothing changed. InvalidFormat, naming the file,
    // when the header no longer describes the fields read: then no record is read or written
    // until a refresh finds them again.
    void refresh();

    // The text a number is stored as in a number field: right-aligned digits with the field's
    // decimals; nullopt when the number is not finite or does not fit the field's width.
    static std::optional<std::string> formatNumber(const DbfField& field, double number);

    // Loads record n (from 1) into the record buffer; false when n is outside the records.
    bool readRecord(sal_uInt32 n);
    // For a reader that knows the records it will load next (an ordered result): reads the
    // first readAheadLimit() of them in file order, records close to each other in one read,
    // and keeps them for readRecord until the next readAhead or a write. Returns how many of
    // the records it took; those that do not exist or were not read in full are read by
    // readRecord as usual. The records kept are as the file was at the readAhead: changes by
    // other programs show from the next. No records release what was kept.
    // A reader that wants only the first `wanted` (a cursor that may stop soon) has those
    // taken, and the rest up to the limit as well when the records wanted lie so close
    // together on average that their reads take the whole file along anyway.
    std::size_t readAhead(const sal_Int32* records, std::size_t count,
                          std::size_t wanted = std::size_t(-1));
    // How many records one readAhead keeps: the file's size of them, within 256 KiB and
    // 32 MiB (an ordered read over all records of a file up to that size reads it about once;
    // with an eighth of the file it read the file about eight times).
    std::size_t readAheadLimit() const;
    // The bytes of records from `first` on as the file holds them, for a reader that tests
    // many records in turn without loading each: record `first` (its deletion flag first) and
    // the next, `count` whole records in all. Valid until the next read, write or refresh of
    // the table. Null (count 0) where readRecord would not read in place: past the records,
    // while readAhead keeps records, and for a record the file cuts short.
    const unsigned char* viewRecords(sal_uInt32 first, std::size_t& count);
    sal_uInt32 currentRecord() const { return m_nCurrent; }
    bool isDeleted() const;
    // readNumber false: a number field's value holds its digits only (number 0), for a reader
    // that keeps the digits.
    DbfValue value(std::size_t field, bool readNumber = true) const;
    // The text of value(field, false) of a number field of the loaded record, into text; false
    // (text as it was) for NULL. A text that text alone holds, of the digits' length, takes
    // them in place: a reader that fills one row value for every row allocates no new text.
    bool numberDigitsInto(std::size_t field, rtl::OUString& text) const;
    // What value() gives for a number field ('N' or 'F') whose bytes are these (the field's
    // length of them): it reads nothing else.
    static DbfValue numberValue(const DbfField& field, const unsigned char* bytes,
                                bool readNumber = true);
    // The code units of text field `field` of the loaded record as value() reads its text,
    // through byteDecoding() into out (room for 255 units); 0 units for NULL. nullopt for a
    // field that is no text field, or a byte that has no code unit of its own (value() then
    // decodes the text whole). Nothing is allocated: a sort reads its keys so.
    std::optional<std::size_t> textUnits(std::size_t field, sal_Unicode* out) const;
    // The bytes of the record readRecord loaded, the deletion flag first.
    const unsigned char* recordData() const { return m_aRecord.data(); }
    // The code unit each byte of the table's text decodes to on its own, NO_CODE_UNIT for a
    // byte that may start a longer sequence; null when no text of the encoding decodes byte
    // by byte. A text whose every byte has a code unit decodes to those code units (single-byte
    // encodings; in UTF-8 the ASCII bytes).
    const sal_Unicode* byteDecoding() const;
    static constexpr sal_Unicode NO_CODE_UNIT = 0xFFFF;

    // Writing: begin, set the fields, then commit; abandon undoes memo growth of a failed row.
    // A new record starts blank (every field null); an update starts from the record's bytes.
    void beginAppend();
    void beginUpdate(sal_uInt32 n);
    void setValue(std::size_t field, const DbfValue& value);
    // Writes the record; returns its number. On failure the table and memo files are cut back
    // to their sizes before the row and the error is raised.
    sal_uInt32 commit();
    void abandon();

    // Writes only the deletion flag.
    void setDeleted(sal_uInt32 n, bool deleted);
    // Takes back the last appended record (when what followed it failed).
    void undoAppend(sal_uInt32 n);

    // Writes a table with other fields beside the original, copies every live record into it
    // (sourceField[i] names the old field that fills new field i, or -1 for none), numbered
    // anew from 1, and only when every one was copied replaces the original and its memo file.
    // Deleted records are left out. A table cut short is rebuilt from the records it holds; one
    // whose layout is damaged, or whose memo file is missing, is refused. On any failure the
    // original files are left as they were and the error is raised.
    static void rebuild(const std::string& path, const std::vector<DbfFieldSpec>& fields,
                        const std::vector<int>& sourceField, const Options& options);

private:
    DbfTable() = default;
    [[noreturn]] void invalid(const std::string& detail) const;
    void readHeader();
    void readFields();
    // refresh's reading: the header and fields again, the same layout as before or InvalidFormat.
    void rereadHeader(bool replaced);
    // Places the fields in the record (see open) and notes a layout that does not agree.
    void layOutFields(bool terminated);
    void noteDamage(Damage damage, const std::string& detail);
    // Takes the record count from the file when the header gives none, and notes a shortfall.
    void settleRecordCount();
    // Refuses an append when the file's header counts other records than this table read.
    void checkAppendPosition();
    // Fills a field of the record buffer with the format's empty value: blanks, or binary
    // zeros for the fields that hold binary numbers.
    void fillEmpty(const DbfField& field, unsigned char* out) const;
    void openMemo(bool readOnly);
    sal_uInt64 recordOffset(sal_uInt32 n) const
    {
        return sal_uInt64(m_aHeader.headerLength) + sal_uInt64(n - 1) * m_aHeader.recordLength;
    }
    void encodeText(const DbfField& field, unsigned char* out, const rtl::OUString& text) const;
    sal_uInt32 memoBlockOf(const DbfField& field, const unsigned char* bytes) const;

    std::unique_ptr<RawFile> m_pFile;
    std::unique_ptr<MemoFile> m_pMemo;
    DbfHeader m_aHeader;
    std::vector<DbfField> m_aFields;
    rtl_TextEncoding m_nEncoding = RTL_TEXTENCODING_MS_1252;
    std::vector<unsigned char> m_aRecord;
    sal_uInt32 m_nCurrent = 0;
    // What readAhead read: the records in the reader's order, their bytes at the same
    // positions (recordLength each), and the positions in the order of the records.
    struct ReadAhead
    {
        std::vector<sal_uInt32> records;
        std::vector<unsigned char> bytes;
        std::vector<bool> held;
        std::vector<sal_uInt32> byRecord;
        std::size_t next = 0; // where the reader is expected next
    };
    ReadAhead m_aAhead;
    bool takeReadAhead(sal_uInt32 n);
    void forgetReadAhead();
    // byteDecoding's table, made on first use.
    mutable std::unique_ptr<sal_Unicode[]> m_pByteDecoding;
    mutable bool m_bByteDecodingKnown = false;
    Damage m_eDamage = Damage::None;
    std::string m_sDamage; // what the damage is, without the file
    sal_uInt32 m_nMissingRecords = 0;
    // While the last refresh failed on the file's format: the damage before it.
    std::optional<std::pair<Damage, std::string>> m_oDamageBeforeRefresh;

    enum class Pending
    {
        None,
        Append,
        Update
    };
    Pending m_ePending = Pending::None;
    sal_uInt32 m_nPendingRecord = 0;
    sal_uInt64 m_nMemoSizeBefore = 0;
};

} // namespace connectivity::dbase
