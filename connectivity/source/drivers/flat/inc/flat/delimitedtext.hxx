// Reading delimited text files: lines by byte position, records that continue while a quoted
// field is open, fields split with quoting, column detection and the numbers of text fields.
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace connectivity::flat
{

// The text format of a connection's files; 0 switches a delimiter off.
struct TextFormat
{
    bool headerLine = true;
    char16_t fieldDelimiter = u';';
    char16_t stringDelimiter = u'"';
    char16_t decimalDelimiter = u',';
    char16_t thousandDelimiter = u'.';
    rtl_TextEncoding encoding = RTL_TEXTENCODING_UTF8;
};

// A record the reader refuses (too long to hold, or beyond the positions bookmarks can name).
class TextFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A read-only file read line by line at byte positions. A line ends at LF, CR LF or a lone CR;
// the line end is not part of the line and a last line without one is still read.
class LineFile
{
public:
    // Lines and records longer than the file's limit are refused with a TextFileError rather
    // than held in memory; this is the limit unless the opener gives a lower one.
    static constexpr std::size_t MAX_RECORD_BYTES = std::size_t(256) << 20;

    // Null when the file cannot be opened for reading.
    static std::unique_ptr<LineFile> open(const std::string& rPath,
                                          std::size_t nMaxRecordBytes = MAX_RECORD_BYTES);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    std::size_t maxRecordBytes() const { return m_nMaxRecordBytes; }
    std::int64_t size() const { return m_nSize; }
    std::int64_t tell() const { return m_nPos; }
    bool eof() const { return m_nPos >= m_nSize; }
    void seek(std::int64_t nPos);
    // One line without its end; false (and rLine empty) when the file is at its end.
    bool readLine(std::string& rLine);

private:
    LineFile(std::FILE* pFile, std::int64_t nSize, std::size_t nMaxRecordBytes);
    bool fill();

    std::FILE* m_pFile;
    std::int64_t m_nSize;
    std::size_t m_nMaxRecordBytes;
    std::int64_t m_nPos = 0;
    std::vector<char> m_aBuffer;
    std::int64_t m_nBufferStart = 0;
    std::size_t m_nBufferFill = 0;
};

// The text of a line in the file's character set; bytes invalid there become U+FFFD.
rtl::OUString decodeLine(std::string_view aBytes, rtl_TextEncoding eEncoding);

// Splits one record into fields. With a string delimiter, a field that begins with it is
// quoted: it runs to the next single delimiter (a doubled one stands for itself), and what
// follows the closing delimiter up to the next field delimiter is appended. A quote that never
// closes runs to the end of the record. A record with no characters has no fields.
std::vector<std::u16string> splitFields(std::u16string_view aRecord, char16_t cField,
                                        char16_t cString);

// The text of a record limit for error messages ("256 MiB", "100 bytes").
std::string recordLimitText(std::size_t nBytes);

// Reads the records of a file: a line, continued with LF while its string delimiters are odd;
// a record longer than the file's limit is a TextFileError.
class RecordReader
{
public:
    RecordReader(LineFile& rFile, const TextFormat& rFormat) : m_rFile(rFile), m_rFormat(rFormat) {}
    // Reads the record at the file's position; false when the file is at its end first.
    bool readRecord(rtl::OUString& rRecord);
    // With the header line on, skips empty lines and the header at the start of the file.
    // False when the file is at its end afterwards.
    bool skipHeader();

private:
    LineFile& m_rFile;
    const TextFormat& m_rFormat;
    std::string m_aLine;
};

// One detected column.
struct DetectedColumn
{
    rtl::OUString name;
    rtl::OUString typeName;
    std::int32_t type = 12; // qdbc DataType
    std::int32_t precision = 0;
    std::int32_t scale = 0;
};

// The qdbc type of a date, time or date and time text (DATE, TIME or TIMESTAMP), 0 for any
// other text: the office's number formatter knows these forms, the text reader does not.
using DateKindOf = std::function<std::int32_t(std::u16string_view)>;

// The columns from the header and first data line (the file is left at its start). Names
// compare with bCaseSensitive when made unique. A plain sample that is no number is a date or
// time where rDateKind (when given) says so.
std::vector<DetectedColumn> detectColumns(LineFile& rFile, const TextFormat& rFormat,
                                          bool bCaseSensitive, const DateKindOf& rDateKind = {});

// The type a sample field gives its column (text given raw, quoting not applied).
DetectedColumn typeOfSample(std::u16string_view aRaw, std::u16string_view aQuoted,
                            const TextFormat& rFormat, const DateKindOf& rDateKind = {});

// The number a numeric field's text holds, read the way the detected number columns read it.
double toNumber(std::u16string_view aText, const TextFormat& rFormat);

} // namespace connectivity::flat
