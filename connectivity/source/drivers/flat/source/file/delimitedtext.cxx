// Reads delimited text files: lines by byte position, quoted records across lines, fields and
// column detection.
#include <flat/delimitedtext.hxx>

#include <rtl/textcvt.h>
#include <osl/log.hxx>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace connectivity::flat
{

std::unique_ptr<LineFile> LineFile::open(const std::string& rPath, std::size_t nMaxRecordBytes)
{
    std::FILE* pFile = std::fopen(rPath.c_str(), "rb");
    if (!pFile)
        return nullptr;
    // Writers that lock are kept out while the table reads the file: a shared lock of this
    // open file, released when it closes. A file a writer holds locked is read all the same.
    struct flock aLock = {};
    aLock.l_type = F_RDLCK;
    aLock.l_whence = SEEK_SET;
    if (::fcntl(fileno(pFile), F_OFD_SETLK, &aLock) != 0)
        osl::log(osl::LogLevel::Info, "flatdrv", "reading %s without a lock: %s", rPath.c_str(),
                 std::strerror(errno));
    if (std::fseek(pFile, 0, SEEK_END) != 0)
    {
        std::fclose(pFile);
        return nullptr;
    }
    const long nSize = std::ftell(pFile);
    if (nSize < 0)
    {
        std::fclose(pFile);
        return nullptr;
    }
    return std::unique_ptr<LineFile>(
        new LineFile(pFile, nSize, std::min(nMaxRecordBytes, MAX_RECORD_BYTES)));
}

LineFile::LineFile(std::FILE* pFile, std::int64_t nSize, std::size_t nMaxRecordBytes)
    : m_pFile(pFile), m_nSize(nSize), m_nMaxRecordBytes(nMaxRecordBytes)
{
    // The buffer grows with the file, as scans of large files gain from larger reads.
    std::size_t nBuffer = 1024;
    if (nSize > 1000000)
        nBuffer = 32768;
    else if (nSize > 100000)
        nBuffer = 16384;
    else if (nSize > 10000)
        nBuffer = 4096;
    m_aBuffer.resize(nBuffer);
}

LineFile::~LineFile()
{
    std::fclose(m_pFile);
}

void LineFile::seek(std::int64_t nPos)
{
    m_nPos = nPos < 0 ? 0 : (nPos > m_nSize ? m_nSize : nPos);
}

bool LineFile::fill()
{
    if (m_nPos >= m_nBufferStart && m_nPos < m_nBufferStart + std::int64_t(m_nBufferFill))
        return true;
    if (m_nPos >= m_nSize)
        return false;
    if (std::fseek(m_pFile, long(m_nPos), SEEK_SET) != 0)
        return false;
    m_nBufferStart = m_nPos;
    m_nBufferFill = std::fread(m_aBuffer.data(), 1, m_aBuffer.size(), m_pFile);
    if (m_nBufferFill == 0)
    {
        // The file shrank under us: what is left of it is its end.
        m_nSize = m_nPos;
        return false;
    }
    return true;
}

bool LineFile::readLine(std::string& rLine)
{
    rLine.clear();
    if (eof())
        return false;
    while (fill())
    {
        const char* pStart = m_aBuffer.data() + (m_nPos - m_nBufferStart);
        const std::size_t nAvail = m_nBufferFill - std::size_t(m_nPos - m_nBufferStart);
        const void* pEnd = nullptr;
        std::size_t nTake = nAvail;
        for (std::size_t i = 0; i < nAvail; ++i)
            if (pStart[i] == '\n' || pStart[i] == '\r')
            {
                pEnd = pStart + i;
                nTake = i;
                break;
            }
        if (rLine.size() + nTake > m_nMaxRecordBytes)
            throw TextFileError("a line is longer than " + recordLimitText(m_nMaxRecordBytes) +
                                " at byte " + std::to_string(m_nPos));
        rLine.append(pStart, nTake);
        m_nPos += std::int64_t(nTake);
        if (!pEnd)
            continue;
        const char cEnd = *static_cast<const char*>(pEnd);
        ++m_nPos;
        if (cEnd == '\r' && fill() && m_aBuffer[std::size_t(m_nPos - m_nBufferStart)] == '\n')
            ++m_nPos;
        return true;
    }
    return true;
}

std::string recordLimitText(std::size_t nBytes)
{
    if (nBytes != 0 && nBytes % (std::size_t(1) << 20) == 0)
        return std::to_string(nBytes >> 20) + " MiB";
    return std::to_string(nBytes) + " bytes";
}

rtl::OUString decodeLine(std::string_view aBytes, rtl_TextEncoding eEncoding)
{
    if (aBytes.empty())
        return rtl::OUString();
    return rtl::OUString(aBytes.data(), sal_Int32(aBytes.size()), eEncoding,
                         RTL_TEXTTOUNICODE_FLAGS_DEFAULTS);
}

namespace
{
// Splits from nPos to the end of the next field; nPos ends after its delimiter (or past the end).
std::u16string nextField(std::u16string_view aRecord, std::size_t& nPos, char16_t cField,
                         char16_t cString)
{
    std::u16string aField;
    const std::size_t nLen = aRecord.size();
    if (cString && nPos < nLen && aRecord[nPos] == cString)
    {
        ++nPos;
        while (nPos < nLen)
        {
            const char16_t c = aRecord[nPos];
            if (c == cString)
            {
                if (nPos + 1 < nLen && aRecord[nPos + 1] == cString)
                {
                    aField += c;
                    nPos += 2;
                    continue;
                }
                ++nPos;
                break;
            }
            aField += c;
            ++nPos;
        }
    }
    while (nPos < nLen && aRecord[nPos] != cField)
        aField += aRecord[nPos++];
    ++nPos; // the field delimiter, or one past the end
    return aField;
}
} // namespace

std::vector<std::u16string> splitFields(std::u16string_view aRecord, char16_t cField,
                                        char16_t cString)
{
    std::vector<std::u16string> aFields;
    std::size_t nPos = 0;
    while (nPos < aRecord.size())
        aFields.push_back(nextField(aRecord, nPos, cField, cString));
    // A delimiter as the last character leaves one empty field after it.
    if (!aRecord.empty() && aRecord.back() == cField && (aFields.empty() || nPos == aRecord.size()))
        aFields.emplace_back();
    return aFields;
}

namespace
{
std::u16string_view view(const rtl::OUString& s)
{
    return std::u16string_view(s.getStr(), std::size_t(s.getLength()));
}

bool oddDelimiters(const rtl::OUString& s, char16_t c)
{
    std::size_t n = 0;
    for (char16_t x : view(s))
        n += x == c;
    return n % 2 != 0;
}

// A UTF-8 byte order mark opens the first line of some files; it is no part of the text.
void dropBom(std::string& rLine, bool bAtStart, rtl_TextEncoding eEncoding)
{
    if (bAtStart && eEncoding == RTL_TEXTENCODING_UTF8 && rLine.size() >= 3 &&
        rLine.compare(0, 3, "\xEF\xBB\xBF") == 0)
        rLine.erase(0, 3);
}
} // namespace

bool RecordReader::readRecord(rtl::OUString& rRecord)
{
    rRecord = rtl::OUString();
    if (m_rFile.eof())
        return false;
    const bool bAtStart = m_rFile.tell() == 0;
    m_rFile.readLine(m_aLine);
    dropBom(m_aLine, bAtStart, m_rFormat.encoding);
    rRecord = decodeLine(m_aLine, m_rFormat.encoding);
    if (!m_rFormat.stringDelimiter || !oddDelimiters(rRecord, m_rFormat.stringDelimiter))
        return true;
    // Continued while a quoted field is open; the count grows line by line, so a long record
    // is scanned once.
    std::u16string aRecord(view(rRecord));
    bool bOdd = true;
    while (bOdd && !m_rFile.eof())
    {
        m_rFile.readLine(m_aLine);
        if (aRecord.size() + m_aLine.size() + 1 > m_rFile.maxRecordBytes())
            throw TextFileError("a record is longer than " +
                                recordLimitText(m_rFile.maxRecordBytes()));
        const rtl::OUString aLine = decodeLine(m_aLine, m_rFormat.encoding);
        bOdd = bOdd != oddDelimiters(aLine, m_rFormat.stringDelimiter);
        aRecord += u'\n';
        aRecord += view(aLine);
    }
    rRecord = rtl::OUString(aRecord.data(), sal_Int32(aRecord.size()));
    return true;
}

bool RecordReader::skipHeader()
{
    if (m_rFile.tell() != 0 || !m_rFormat.headerLine)
        return true;
    while (m_rFile.readLine(m_aLine) && m_aLine.empty())
    {
    }
    return !m_rFile.eof();
}

namespace
{
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Every fourth position from the end of the integer part must hold the thousand delimiter.
bool separatorsInPlace(std::u16string_view aInteger, char16_t cThousand)
{
    for (std::int64_t p = std::int64_t(aInteger.size()) - 4; p >= 0; p -= 4)
        if (aInteger[std::size_t(p)] != cThousand || p == 0)
            return false;
    return true;
}
} // namespace

DetectedColumn typeOfSample(std::u16string_view aRaw, std::u16string_view aQuoted,
                            const TextFormat& rFormat, const DateKindOf& rDateKind)
{
    DetectedColumn aColumn;
    bool bNumeric = false;
    bool bDecimalSeen = false;
    const bool bPlainSample =
        !aRaw.empty() && !(rFormat.stringDelimiter && aRaw.front() == rFormat.stringDelimiter) &&
        !aQuoted.empty();
    if (bPlainSample)
    {
        bNumeric = true;
        std::size_t nDecimals = 0;
        for (char16_t c : aQuoted)
        {
            if (rFormat.decimalDelimiter && c == rFormat.decimalDelimiter)
            {
                ++nDecimals;
                bDecimalSeen = true;
                continue;
            }
            if (rFormat.thousandDelimiter && c == rFormat.thousandDelimiter)
                continue;
            if (!isDigit(c))
            {
                bNumeric = false;
                break;
            }
        }
        if (nDecimals > 1)
            bNumeric = false;
        if (bNumeric && rFormat.thousandDelimiter)
        {
            std::u16string_view aInteger = aQuoted;
            if (rFormat.decimalDelimiter)
                aInteger = aInteger.substr(0, aInteger.find(rFormat.decimalDelimiter));
            bNumeric = separatorsInPlace(aInteger, rFormat.thousandDelimiter);
        }
    }
    if (bNumeric && !rFormat.decimalDelimiter)
    {
        aColumn.type = 4;
        aColumn.typeName = u"INTEGER";
    }
    else if (bNumeric && bDecimalSeen)
    {
        aColumn.type = 3;
        aColumn.typeName = u"DECIMAL";
        aColumn.precision = 15;
        aColumn.scale = 2;
    }
    else if (bNumeric)
    {
        aColumn.type = 8;
        aColumn.typeName = u"DOUBLE";
    }
    else if (const std::int32_t nKind = bPlainSample && rDateKind ? rDateKind(aQuoted) : 0;
             nKind == 91 || nKind == 92 || nKind == 93)
    {
        aColumn.type = nKind;
        aColumn.typeName = nKind == 91 ? u"DATE" : nKind == 92 ? u"TIME" : u"TIMESTAMP";
        if (bDecimalSeen)
        {
            aColumn.precision = 15;
            aColumn.scale = 2;
        }
    }
    else
    {
        aColumn.type = 12;
        aColumn.typeName = u"VARCHAR";
    }
    return aColumn;
}

namespace
{
// Makes column names unique in the order they come: a name already taken becomes the first of
// name1, name2, ... that is free. A name once taken stays taken, so each name remembers the
// number its search stopped at and the next search goes on from there: a header of many equal
// names costs a lookup or two per name, not a scan of every name before it per number tried.
class UniqueNames
{
public:
    explicit UniqueNames(bool bCaseSensitive) : m_bCaseSensitive(bCaseSensitive) {}

    rtl::OUString take(const rtl::OUString& rName)
    {
        rtl::OUString aName = rName;
        std::u16string aKey = key(aName);
        if (m_aTaken.count(aKey))
        {
            sal_Int32& rNext = m_aNextNumber.try_emplace(std::move(aKey), 1).first->second;
            for (;; ++rNext)
            {
                aName = rName + rtl::OUString::number(rNext);
                aKey = key(aName);
                if (!m_aTaken.count(aKey))
                    break;
            }
        }
        m_aTaken.insert(std::move(aKey));
        return aName;
    }

private:
    // Names compare as equalsIgnoreAsciiCase does unless case-sensitive.
    std::u16string key(const rtl::OUString& rName) const
    {
        std::u16string aKey(view(rName));
        if (!m_bCaseSensitive)
            for (char16_t& c : aKey)
                if (c >= u'A' && c <= u'Z')
                    c = char16_t(c - u'A' + u'a');
        return aKey;
    }

    bool m_bCaseSensitive;
    std::unordered_set<std::u16string> m_aTaken;
    std::unordered_map<std::u16string, sal_Int32> m_aNextNumber;
};

// The header line and the first data line, as column detection reads them. The sample is one
// line, as read: a quoted field over several lines is not followed. Without a header line, or
// with an empty one, the sample's fields name the columns.
std::pair<rtl::OUString, rtl::OUString> readHeaderAndSample(LineFile& rFile,
                                                            const TextFormat& rFormat)
{
    rFile.seek(0);
    rtl::OUString aHeader;
    std::string aLine;
    if (rFormat.headerLine)
    {
        while (rFile.readLine(aLine) && aLine.empty())
        {
        }
        dropBom(aLine, true, rFormat.encoding);
        aHeader = decodeLine(aLine, rFormat.encoding);
    }
    const bool bSampleAtStart = rFile.tell() == 0;
    rFile.readLine(aLine);
    if (!rFormat.headerLine || aHeader.isEmpty())
        while (aLine.empty() && rFile.readLine(aLine))
        {
        }
    dropBom(aLine, bSampleAtStart, rFormat.encoding);
    const rtl::OUString aSample = decodeLine(aLine, rFormat.encoding);
    if (!rFormat.headerLine || aHeader.isEmpty())
        aHeader = aSample;
    return {aHeader, aSample};
}
} // namespace

std::vector<DetectedColumn> detectColumns(LineFile& rFile, const TextFormat& rFormat,
                                          bool bCaseSensitive, const DateKindOf& rDateKind)
{
    const auto [aHeader, aSample] = readHeaderAndSample(rFile, rFormat);
    const auto aHeaderNames =
        splitFields(view(aHeader), rFormat.fieldDelimiter, rFormat.stringDelimiter);
    const auto aRaw = splitFields(view(aSample), rFormat.fieldDelimiter, 0);
    const auto aQuoted =
        rFormat.stringDelimiter
            ? splitFields(view(aSample), rFormat.fieldDelimiter, rFormat.stringDelimiter)
            : aRaw;
    UniqueNames aNames(bCaseSensitive);

    std::vector<DetectedColumn> aColumns;
    aColumns.reserve(aHeaderNames.size());
    // The quoted reading of the sample walks its own field position; a raw field that is empty
    // or quoted resets it to the raw reading's, so both stay on the same field.
    std::size_t nQuoted = 0;
    for (std::size_t i = 0; i < aHeaderNames.size(); ++i)
    {
        const std::u16string aRawField = i < aRaw.size() ? aRaw[i] : std::u16string();
        const bool bPlain = !aRawField.empty() && !(rFormat.stringDelimiter &&
                                                    aRawField.front() == rFormat.stringDelimiter);
        const std::u16string aValue =
            bPlain && nQuoted < aQuoted.size() ? aQuoted[nQuoted] : std::u16string();
        ++nQuoted;
        if (!bPlain)
            nQuoted = i + 1;
        DetectedColumn aColumn = typeOfSample(aRawField, aValue, rFormat, rDateKind);
        rtl::OUString aName;
        if (rFormat.headerLine && !aHeaderNames[i].empty())
            aName = rtl::OUString(aHeaderNames[i].data(), sal_Int32(aHeaderNames[i].size()));
        else
            aName = u"C" + rtl::OUString::number(sal_Int32(i + 1));
        aColumn.name = aNames.take(aName);
        aColumns.push_back(std::move(aColumn));
    }
    rFile.seek(0);
    return aColumns;
}

double toNumber(std::u16string_view aText, const TextFormat& rFormat)
{
    std::string aPlain;
    aPlain.reserve(aText.size());
    for (char16_t c : aText)
    {
        if (rFormat.decimalDelimiter && c == rFormat.decimalDelimiter)
            aPlain += '.';
        else if (c == u'.' || (rFormat.thousandDelimiter && c == rFormat.thousandDelimiter))
            continue;
        else
            aPlain += c < 0x80 ? char(c) : '\x7f';
    }
    // Leading blanks, a sign, digits with ',' as group separator, a fraction, an exponent; the
    // number ends at the first character that fits none of these.
    std::size_t i = 0;
    while (i < aPlain.size() && (aPlain[i] == ' ' || aPlain[i] == '\t'))
        ++i;
    std::string aNumber;
    if (i < aPlain.size() && (aPlain[i] == '-' || aPlain[i] == '+'))
        aNumber += aPlain[i++];
    bool bDigits = false;
    while (i < aPlain.size() &&
           ((aPlain[i] >= '0' && aPlain[i] <= '9') || (aPlain[i] == ',' && bDigits)))
    {
        if (aPlain[i] != ',')
        {
            aNumber += aPlain[i];
            bDigits = true;
        }
        ++i;
    }
    if (i < aPlain.size() && aPlain[i] == '.')
    {
        aNumber += aPlain[i++];
        while (i < aPlain.size() && aPlain[i] >= '0' && aPlain[i] <= '9')
        {
            aNumber += aPlain[i++];
            bDigits = true;
        }
    }
    if (!bDigits)
        return 0.0;
    if (i < aPlain.size() && (aPlain[i] == 'e' || aPlain[i] == 'E'))
    {
        std::size_t j = i + 1;
        std::string aExp = "e";
        if (j < aPlain.size() && (aPlain[j] == '-' || aPlain[j] == '+'))
            aExp += aPlain[j++];
        if (j < aPlain.size() && aPlain[j] >= '0' && aPlain[j] <= '9')
        {
            while (j < aPlain.size() && aPlain[j] >= '0' && aPlain[j] <= '9')
                aExp += aPlain[j++];
            aNumber += aExp;
        }
    }
    return std::strtod(aNumber.c_str(), nullptr);
}

} // namespace connectivity::flat
