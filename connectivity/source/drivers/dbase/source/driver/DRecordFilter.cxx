// Tests a statement's condition on a record's bytes before the row is decoded.
#include "DRecordFilter.hxx"

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/util/Date.hxx>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace connectivity::dbase
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
using file::SQLFilterOperator::EQUAL;
using file::SQLFilterOperator::GREATER;
using file::SQLFilterOperator::GREATER_EQUAL;
using file::SQLFilterOperator::LESS;
using file::SQLFilterOperator::LESS_EQUAL;
using file::SQLFilterOperator::NOT_EQUAL;

namespace
{

bool isBlank(unsigned char c)
{
    return c == ' ' || c == 0;
}

// As the condition's comparison decides from the sign of a comparison.
bool holds(sal_Int32 nOperator, int nCompare)
{
    switch (nOperator)
    {
    case EQUAL:
        return nCompare == 0;
    case NOT_EQUAL:
        return nCompare != 0;
    case LESS:
        return nCompare < 0;
    case GREATER:
        return nCompare > 0;
    case LESS_EQUAL:
        return nCompare <= 0;
    case GREATER_EQUAL:
        return nCompare >= 0;
    default:
        return false;
    }
}

// As the condition compares numbers: NaN is unequal to everything and unordered.
bool holdsForNumbers(sal_Int32 nOperator, double fLeft, double fRight)
{
    switch (nOperator)
    {
    case EQUAL:
        return fLeft == fRight;
    case NOT_EQUAL:
        return !(fLeft == fRight);
    case LESS:
        return fLeft < fRight;
    case GREATER:
        return fLeft > fRight;
    case LESS_EQUAL:
        return fLeft <= fRight;
    case GREATER_EQUAL:
        return fLeft >= fRight;
    default:
        return false;
    }
}

sal_uInt32 asciiLower(sal_uInt32 c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

template <class T> bool is(const file::OCode* pCode)
{
    return pCode && typeid(*pCode) == typeid(T);
}

// The parts of a plain decimal (a '-', digits with at most one point, nothing else) of 1 to 15
// digits; false for anything else.
struct PlainDigits
{
    sal_uInt64 nDigits = 0;
    int nDecimals = 0;
    bool bNegative = false;
};

constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr sal_uInt64 NO_DIGITS_ABOVE = 1000000000000000; // 10^15: more than 15 digits hold

// The first byte from p on that is no blank, pEnd when there is none. Eight bytes at a time
// where they are there: a blank is the one byte besides NUL that is 0 with bit 5 cleared.
inline const unsigned char* skipBlanks(const unsigned char* p, const unsigned char* pEnd)
{
    if constexpr (std::endian::native == std::endian::little)
        for (; pEnd - p >= 8; p += 8)
        {
            sal_uInt64 nWord;
            std::memcpy(&nWord, p, 8);
            nWord &= 0xDFDFDFDFDFDFDFDFu;
            if (nWord != 0)
                return p + std::countr_zero(nWord) / 8;
        }
    while (p < pEnd && isBlank(*p))
        ++p;
    return p;
}

// Reads the digits from p on into rDigits; returns where they end.
const unsigned char* readDigits(const unsigned char* p, const unsigned char* pEnd,
                                sal_uInt64& rDigits)
{
    for (unsigned nDigit; p < pEnd && (nDigit = unsigned(*p) - '0') <= 9; ++p)
        rDigits = rDigits * 10 + nDigit;
    return p;
}

// A number field's bytes as a plain decimal between blanks (blanks, an optional '+', then the
// parts above, then blanks), read in one pass; false for anything else.
bool readPlainField(const unsigned char* p, const unsigned char* pEnd, PlainDigits& rOut)
{
    p = skipBlanks(p, pEnd);
    if (p < pEnd && *p == '+')
        ++p;
    rOut.bNegative = p < pEnd && *p == '-';
    if (rOut.bNegative)
        ++p;
    sal_uInt64 nDigits = 0;
    const unsigned char* pPoint = readDigits(p, pEnd, nDigits);
    std::ptrdiff_t nCount = pPoint - p;
    int nDecimals = 0;
    p = pPoint;
    if (p < pEnd && *p == '.')
    {
        p = readDigits(p + 1, pEnd, nDigits);
        nDecimals = int(p - pPoint - 1);
        nCount += nDecimals;
    }
    if (nCount == 0 || nCount > 15 || (p != pEnd && skipBlanks(p, pEnd) != pEnd))
        return false;
    rOut.nDigits = nDigits;
    rOut.nDecimals = nDecimals;
    return true;
}

// The number of a plain decimal: its digits divided by a power of ten. Both are exact doubles
// and one division rounds correctly, so this is what std::from_chars reads (the usual fast path
// of decimal reading).
double plainValue(sal_uInt64 nDigits, int nDecimals)
{
    return double(nDigits) / POWERS_OF_TEN[nDecimals];
}

// The least digits n (of at most 15) whose n / 10^d is at least (bStrict: above) fValue; 10^15
// when there are none. n / 10^d grows with n, as a correctly rounded division does, so a
// search finds it.
sal_uInt64 leastDigitsReaching(double fValue, int nDecimals, bool bStrict)
{
    sal_uInt64 nLow = 0, nHigh = NO_DIGITS_ABOVE;
    while (nLow < nHigh)
    {
        const sal_uInt64 nMiddle = nLow + (nHigh - nLow) / 2;
        const double f = plainValue(nMiddle, nDecimals);
        if (bStrict ? f > fValue : f >= fValue)
            nHigh = nMiddle;
        else
            nLow = nMiddle + 1;
    }
    return nLow;
}

// The comparison seen from the other side of a negation: -x op v is x mirror(op) -v.
sal_Int32 mirrored(sal_Int32 nOperator)
{
    switch (nOperator)
    {
    case LESS:
        return GREATER;
    case GREATER:
        return LESS;
    case LESS_EQUAL:
        return GREATER_EQUAL;
    case GREATER_EQUAL:
        return LESS_EQUAL;
    default:
        return nOperator;
    }
}

} // namespace

// The code runs on a stack: each code's value is computed by the codes from start[i] to i.
// The top-level ANDs are taken apart down to their operands, each of which becomes a term
// when it is a comparison of a field with a literal or a parameter.
ORecordFilter::ORecordFilter(const file::OCodeList& rCode, const DbfTable& rTable)
{
    if (rCode.empty())
        return;
    std::vector<std::size_t> aStart(rCode.size());
    std::vector<std::size_t> aStack;
    for (std::size_t i = 0; i < rCode.size(); ++i)
    {
        file::OCode* pCode = rCode[i];
        // Argument lists (a stop operand and its function) take any number of operands.
        if (!pCode || pCode->isStop())
            return;
        if (pCode->asOperand())
        {
            aStart[i] = i;
            aStack.push_back(i);
            continue;
        }
        file::OOperator* pOperator = pCode->asOperator();
        if (!pOperator)
            return;
        const std::size_t nOperands = pOperator->getRequestedOperands();
        if (nOperands == 0 || aStack.size() < nOperands)
            return;
        aStart[i] = aStart[aStack[aStack.size() - nOperands]];
        aStack.resize(aStack.size() - nOperands);
        aStack.push_back(i);
    }
    if (aStack.size() != 1)
        return;

    m_bComplete = true;
    std::vector<std::size_t> aPending{rCode.size() - 1};
    while (!aPending.empty())
    {
        const std::size_t nEnd = aPending.back();
        aPending.pop_back();
        if (is<file::OOp_AND>(rCode[nEnd]))
        {
            // The right operand ends just before the AND, the left one just before that.
            aPending.push_back(nEnd - 1);
            aPending.push_back(aStart[nEnd - 1] - 1);
            continue;
        }
        if (!addTerm(rCode, aStart[nEnd], nEnd + 1, rTable))
            m_bComplete = false;
    }
    m_pByteDecoding = rTable.byteDecoding();
    m_nFields = rTable.fields().size();
    m_nRecordLength = rTable.header().recordLength;
}

bool ORecordFilter::fits(const DbfTable& rTable) const
{
    const std::vector<DbfField>& rFields = rTable.fields();
    if (rFields.size() != m_nFields || rTable.header().recordLength != m_nRecordLength)
        return false;
    return std::all_of(m_aTerms.begin(), m_aTerms.end(),
                       [&](const Term& rTerm)
                       {
                           const DbfField& rField = rFields[rTerm.nField];
                           return rField.type == rTerm.cType && rField.offset == rTerm.nOffset &&
                                  rField.length == rTerm.nLength;
                       });
}

bool ORecordFilter::addTerm(const file::OCodeList& rCode, std::size_t nBegin, std::size_t nEnd,
                            const DbfTable& rTable)
{
    if (nEnd - nBegin != 3 || !is<file::OOp_COMPARE>(rCode[nEnd - 1]))
        return false;
    const auto* pColumn = dynamic_cast<const file::OOperandAttr*>(rCode[nBegin]);
    const auto* pValue = dynamic_cast<const file::OOperand*>(rCode[nBegin + 1]);
    const bool bParameter = dynamic_cast<const file::OOperandParam*>(pValue) != nullptr;
    if (!pColumn || !pValue || (!bParameter && !dynamic_cast<const file::OOperandConst*>(pValue)))
        return false;
    const sal_Int32 nOperator =
        static_cast<const file::OOp_COMPARE*>(rCode[nEnd - 1])->getPredicateType();
    if (nOperator < EQUAL || nOperator > GREATER_EQUAL)
        return false;
    // Row slot n holds field n - 1.
    const std::size_t nSlot = pColumn->getRowPos();
    if (nSlot < 1 || nSlot > rTable.fields().size())
        return false;
    const DbfField& rField = rTable.fields()[nSlot - 1];
    Term aTerm;
    // The column's type decides how the condition compares; it must be the field's.
    const sal_Int32 nType = pColumn->getDBType();
    if (rField.type == 'C' && (nType == DataType::VARCHAR || nType == DataType::CHAR))
        aTerm.eKind = FieldKind::Text;
    else if ((rField.type == 'N' || rField.type == 'F') && nType == DataType::DECIMAL)
        aTerm.eKind = FieldKind::Number;
    else if (rField.type == 'D' && nType == DataType::DATE)
        aTerm.eKind = FieldKind::Date;
    else
        return false;
    aTerm.nField = nSlot - 1;
    aTerm.cType = rField.type;
    aTerm.nOffset = rField.offset;
    aTerm.nLength = rField.length;
    aTerm.nOperator = nOperator;
    if (bParameter)
        aTerm.pParameter = pValue;
    else
        takeValue(aTerm, pValue->getValue());
    m_aTerms.push_back(std::move(aTerm));
    return true;
}

void ORecordFilter::takeValue(Term& rTerm, const ORowSetValue& rValue)
{
    rTerm.bNullValue = rValue.isNull();
    if (rTerm.bNullValue)
        return;
    switch (rTerm.eKind)
    {
    case FieldKind::Text:
        rTerm.aTakenText = rValue.getString();
        rTerm.aText.assign(rTerm.aTakenText.getStr(), std::size_t(rTerm.aTakenText.getLength()));
        return;
    case FieldKind::Number:
    case FieldKind::Date:
        rTerm.fValue = rValue.getDouble();
        rTerm.aRanges.fill(DigitRange());
        return;
    }
}

namespace
{
// A number field's text: its bytes [b, e) without the blanks around them, and [p, pEnd) past an
// optional '+'.
struct NumberText
{
    std::size_t b, e;
    const char* p;
    const char* pEnd;
};

NumberText numberText(const unsigned char* pField, std::size_t nLength)
{
    std::size_t b = 0, e = nLength;
    while (e > b && isBlank(pField[e - 1]))
        --e;
    while (b < e && isBlank(pField[b]))
        ++b;
    const char* p = reinterpret_cast<const char*>(pField) + b;
    const char* pEnd = reinterpret_cast<const char*>(pField) + e;
    if (p < pEnd && *p == '+')
        ++p;
    return {b, e, p, pEnd};
}
} // namespace

std::optional<double> ORecordFilter::plainNumber(const unsigned char* pField, std::size_t nLength)
{
    PlainDigits d;
    if (!readPlainField(pField, pField + nLength, d))
        return std::nullopt;
    const double fNumber = plainValue(d.nDigits, d.nDecimals);
    return d.bNegative ? -fNumber : fNumber;
}

inline ORecordFilter::Outcome ORecordFilter::testTerm(Term& rTerm,
                                                      const unsigned char* pRecord) const
{
    if (rTerm.pParameter)
    {
        // A parameter may be given another value while the result is read.
        const ORowSetValue& rValue = rTerm.pParameter->getValue();
        const auto* pText = std::get_if<rtl::OUString>(&rValue.storage());
        const bool bSameText = rTerm.eKind == FieldKind::Text && !rValue.isNull() && pText &&
                               pText->pData == rTerm.aTakenText.pData;
        if (!bSameText)
            takeValue(rTerm, rValue);
    }
    // A comparison with NULL holds for no row.
    if (rTerm.bNullValue)
        return Outcome::Failed;
    const unsigned char* pField = pRecord + rTerm.nOffset;
    switch (rTerm.eKind)
    {
    case FieldKind::Text:
        return testText(rTerm, pField);
    case FieldKind::Number:
        return testNumber(rTerm, pField);
    case FieldKind::Date:
        return testDate(rTerm, pField);
    }
    return Outcome::Unknown;
}

ORecordFilter::Verdict ORecordFilter::test(const unsigned char* pRecord)
{
    bool bAllHeld = true;
    for (Term& rTerm : m_aTerms)
    {
        switch (testTerm(rTerm, pRecord))
        {
        case Outcome::Failed:
            return Verdict::Refused;
        case Outcome::Unknown:
            bAllHeld = false;
            break;
        case Outcome::Held:
            break;
        }
    }
    return m_bComplete && bAllHeld ? Verdict::Accepted : Verdict::Undecided;
}

// The field's text is its bytes without the blanks after them; the comparison ignores ASCII
// case. Bytes before the first that is not in the byte table decode one to one, so a
// difference among them decides.
ORecordFilter::Outcome ORecordFilter::testText(const Term& rTerm, const unsigned char* pField) const
{
    std::size_t n = rTerm.nLength;
    while (n > 0 && isBlank(pField[n - 1]))
        --n;
    if (n == 0)
        return Outcome::Failed;
    if (!m_pByteDecoding)
        return Outcome::Unknown;
    const std::u16string& rText = rTerm.aText;
    const std::size_t nCommon = std::min(n, rText.size());
    int nCompare = 0;
    for (std::size_t i = 0; i < nCommon && nCompare == 0; ++i)
    {
        const sal_Unicode c = m_pByteDecoding[pField[i]];
        if (c == DbfTable::NO_CODE_UNIT)
            return Outcome::Unknown;
        const sal_uInt32 a = asciiLower(c), b = asciiLower(rText[i]);
        if (a != b)
            nCompare = a < b ? -1 : 1;
    }
    if (nCompare == 0)
    {
        // The lengths decide, once the rest of the field is known to decode byte by byte.
        for (std::size_t i = nCommon; i < n; ++i)
            if (m_pByteDecoding[pField[i]] == DbfTable::NO_CODE_UNIT)
                return Outcome::Unknown;
        nCompare = n == rText.size() ? 0 : (n < rText.size() ? -1 : 1);
    }
    return holds(rTerm.nOperator, nCompare) ? Outcome::Held : Outcome::Failed;
}

ORecordFilter::DigitRange ORecordFilter::digitRange(const Term& rTerm, int nDecimals,
                                                    bool bNegative)
{
    // -n / 10^d meets "op v" as n / 10^d meets "mirrored op -v".
    const double fValue = bNegative ? -rTerm.fValue : rTerm.fValue;
    const sal_Int32 nOperator = bNegative ? mirrored(rTerm.nOperator) : rTerm.nOperator;
    const sal_uInt64 nAtLeast = leastDigitsReaching(fValue, nDecimals, false);
    const sal_uInt64 nAbove = leastDigitsReaching(fValue, nDecimals, true);
    DigitRange r;
    r.bKnown = true;
    switch (nOperator)
    {
    case EQUAL:
        r.nFrom = nAtLeast;
        r.nTo = nAbove;
        break;
    case NOT_EQUAL:
        r.nFrom = nAtLeast;
        r.nTo = nAbove;
        r.bInside = false;
        break;
    case LESS:
        r.nTo = nAtLeast;
        break;
    case GREATER:
        r.nFrom = nAbove;
        r.nTo = NO_DIGITS_ABOVE;
        break;
    case LESS_EQUAL:
        r.nTo = nAbove;
        break;
    case GREATER_EQUAL:
        r.nFrom = nAtLeast;
        r.nTo = NO_DIGITS_ABOVE;
        break;
    default: // holds for no digits
        break;
    }
    return r;
}

// The field's text is its bytes without the blanks around them (asterisks alone are NULL);
// it reads as a number as the row value reads its text: an optional '+', then the longest
// number at the start, 0 when there is none. Other bytes than printable ASCII are left to the
// full reading.
ORecordFilter::Outcome ORecordFilter::testNumber(Term& rTerm, const unsigned char* pField)
{
    PlainDigits d;
    const bool bPlain = readPlainField(pField, pField + rTerm.nLength, d);
    // A plain decimal is compared by its digits against the bounds the value sets for them
    // (the same verdict as its number's, without a division a row); NaN orders with nothing.
    if (bPlain && !std::isnan(rTerm.fValue))
    {
        DigitRange& rRange = rTerm.aRanges[std::size_t(d.nDecimals) * 2 + d.bNegative];
        if (!rRange.bKnown)
            rRange = digitRange(rTerm, d.nDecimals, d.bNegative);
        const bool bHolds =
            (d.nDigits - rRange.nFrom < rRange.nTo - rRange.nFrom) == rRange.bInside;
        return bHolds ? Outcome::Held : Outcome::Failed;
    }
    double fNumber = 0;
    if (bPlain)
        fNumber =
            d.bNegative ? -plainValue(d.nDigits, d.nDecimals) : plainValue(d.nDigits, d.nDecimals);
    else
    {
        const NumberText t = numberText(pField, rTerm.nLength);
        if (t.b == t.e ||
            std::all_of(pField + t.b, pField + t.e, [](unsigned char c) { return c == '*'; }))
            return Outcome::Failed;
        if (!std::all_of(pField + t.b, pField + t.e,
                         [](unsigned char c) { return c > ' ' && c < 0x7f; }))
            return Outcome::Unknown;
        // The longest number at the start, 0 when there is none.
        if (std::from_chars(t.p, t.pEnd, fNumber).ec != std::errc())
            fNumber = 0;
    }
    return holdsForNumbers(rTerm.nOperator, fNumber, rTerm.fValue) ? Outcome::Held
                                                                   : Outcome::Failed;
}

// Eight digits without the blanks around them are a date, anything else NULL; a date compares
// as its day number.
ORecordFilter::Outcome ORecordFilter::testDate(const Term& rTerm, const unsigned char* pField)
{
    std::size_t b = 0, e = rTerm.nLength;
    while (e > b && isBlank(pField[e - 1]))
        --e;
    while (b < e && isBlank(pField[b]))
        ++b;
    if (e - b != 8 ||
        !std::all_of(pField + b, pField + e, [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return Outcome::Failed;
    auto number = [&](std::size_t nFrom, std::size_t nCount)
    {
        sal_Int32 nValue = 0;
        for (std::size_t i = b + nFrom; i < b + nFrom + nCount; ++i)
            nValue = nValue * 10 + (pField[i] - '0');
        return nValue;
    };
    const ORowSetValue aDay(
        util::Date(sal_uInt16(number(6, 2)), sal_uInt16(number(4, 2)), sal_Int16(number(0, 4))));
    return holdsForNumbers(rTerm.nOperator, aDay.getDouble(), rTerm.fValue) ? Outcome::Held
                                                                            : Outcome::Failed;
}

} // namespace connectivity::dbase
