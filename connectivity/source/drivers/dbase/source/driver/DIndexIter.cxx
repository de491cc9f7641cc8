// Walks one NDX index in key order, for all keys or for the keys a condition on the indexed column
// allows.
#include "DIndexIter.hxx"

#include "DIndex.hxx"

#include <com/tav/quor/qdbc/DataType.hxx>

#include <rtl/ustrbuf.hxx>

#include <cmath>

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

// A key as the left side of the condition's operator.
class OKeyOperand : public file::OOperandValue
{
public:
    OKeyOperand(const ORowSetValue& rValue, sal_Int32 eType) : OOperandValue(rValue, eType) {}
};

// The texts that equal rText ignoring ASCII case all start with one of these prefixes: its
// beginning up to the seventh letter, in every case. Upper case sorts before lower case, so
// counting up with a bit per letter (set: lower case) gives them in ascending order.
std::vector<rtl::OUString> caseVariantPrefixes(const rtl::OUString& rText)
{
    constexpr int LETTERS = 6;
    std::vector<sal_Int32> aLetters;
    sal_Int32 nEnd = rText.getLength();
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            continue;
        if (aLetters.size() == LETTERS)
        {
            nEnd = i;
            break;
        }
        aLetters.push_back(i);
    }
    std::vector<rtl::OUString> aPrefixes;
    const rtl::OUString aPrefix = rText.copy(0, nEnd);
    for (sal_uInt32 nBits = 0; nBits < (1u << aLetters.size()); ++nBits)
    {
        rtl::OUStringBuffer aBuffer(aPrefix);
        for (std::size_t k = 0; k < aLetters.size(); ++k)
        {
            const sal_Unicode c = aPrefix[aLetters[k]];
            const bool bLower = (nBits >> (aLetters.size() - 1 - k)) & 1;
            const sal_Unicode cUpper = c >= 'a' ? sal_Unicode(c - 'a' + 'A') : c;
            aBuffer[aLetters[k]] = bLower ? sal_Unicode(cUpper - 'A' + 'a') : cUpper;
        }
        aPrefixes.push_back(aBuffer.makeStringAndClear());
    }
    return aPrefixes;
}

// The literal characters a LIKE pattern starts with: every match begins with them.
rtl::OUString likePrefix(const rtl::OUString& rPattern, sal_Unicode cEscape)
{
    rtl::OUStringBuffer aBuffer;
    for (sal_Int32 i = 0; i < rPattern.getLength(); ++i)
    {
        const sal_Unicode c = rPattern[i];
        if (c == '%' || c == '_' || (cEscape && c == cEscape))
            break;
        aBuffer.append(c);
    }
    return aBuffer.makeStringAndClear();
}

} // namespace

OIndexIterator::OIndexIterator(ODbaseIndex* pIndex, std::shared_ptr<NdxFile> pFile,
                               file::OBoolOperator* pOp, const file::OOperand* pOperand)
    : m_xIndex(pIndex), m_pFile(std::move(pFile)), m_aCursor(*m_pFile), m_pOperator(pOp),
      m_pOperand(pOperand)
{
    plan();
}

OIndexIterator::~OIndexIterator() = default;

void OIndexIterator::plan()
{
    if (!m_pOperator)
        return;
    // The is-not-null test first: it is a kind of is-null.
    if (dynamic_cast<file::OOp_ISNOTNULL*>(m_pOperator))
    {
        // Numeric nulls are keys 0 like the number 0: only a character index can leave them out.
        m_bTest = !m_pFile->numeric();
        return;
    }
    if (dynamic_cast<file::OOp_ISNULL*>(m_pOperator))
    {
        planIsNull();
        return;
    }
    if (!m_pOperand || m_pOperand->getValue().isNull())
    {
        // An indexed column on the right of its operator, or a value not known yet.
        m_bUsable = false;
        return;
    }
    const ORowSetValue& rValue = m_pOperand->getValue();
    if (auto* pLike = dynamic_cast<file::OOp_LIKE*>(m_pOperator))
    {
        planLike(*pLike, rValue);
        return;
    }
    auto* pCompare = dynamic_cast<file::OOp_COMPARE*>(m_pOperator);
    if (!pCompare)
    {
        m_bUsable = false;
        return;
    }
    planCompare(pCompare->getPredicateType(), rValue);
}

void OIndexIterator::planIsNull()
{
    if (m_pFile->numeric())
    {
        m_bStartAtKey = true;
        m_aStart = NdxKey::ofNumber(0);
        m_eStop = Stop::AboveNumber;
        m_fBound = 0;
    }
    else
        m_eStop = Stop::FirstNotNull; // null keys lead the index
}

void OIndexIterator::planLike(const file::OOp_LIKE& rLike, const ORowSetValue& rValue)
{
    // A number matches a pattern by the digits of its field, which a numeric key lost.
    if (m_pFile->numeric())
    {
        m_bUsable = false;
        return;
    }
    m_bTest = true;
    if (dynamic_cast<const file::OOp_NOTLIKE*>(&rLike))
        return;
    // LIKE matches exact characters, as the index orders them: the matches share a range.
    const rtl::OUString aPrefix = likePrefix(rValue.getString(), rLike.getEscape());
    if (!aPrefix.isEmpty())
    {
        m_aPrefixes.push_back(aPrefix);
        m_eStop = Stop::NotPrefix;
    }
}

void OIndexIterator::planCompare(sal_Int32 nType, const ORowSetValue& rValue)
{
    if (nType < EQUAL || nType > GREATER_EQUAL)
    {
        m_bUsable = false;
        return;
    }
    m_bTest = true;
    if (m_pFile->numeric())
    {
        const double fValue = rValue.getDouble();
        if (std::isnan(fValue))
            return;
        m_fBound = fValue;
        switch (nType)
        {
        case EQUAL:
            m_bStartAtKey = true;
            m_aStart = NdxKey::ofNumber(fValue);
            m_eStop = Stop::AboveNumber;
            break;
        case LESS:
            m_eStop = Stop::AtOrAboveNumber;
            break;
        case LESS_EQUAL:
            m_eStop = Stop::AboveNumber;
            break;
        case GREATER:
        case GREATER_EQUAL:
            m_bStartAtKey = true;
            m_aStart = NdxKey::ofNumber(fValue);
            break;
        default:
            break; // not equal: every key, each tested
        }
        return;
    }
    // Text compares ignoring ASCII case while the keys are in exact order: the texts equal to
    // the value lie in the ranges of its case variants; for the other comparisons the matching
    // keys are scattered, so every key is tested.
    if (nType == EQUAL)
    {
        m_aPrefixes = caseVariantPrefixes(rValue.getString());
        m_eStop = Stop::NotPrefix;
    }
}

bool OIndexIterator::pastEnd(const NdxKey& rKey) const
{
    switch (m_eStop)
    {
    case Stop::None:
        return false;
    case Stop::AboveNumber:
        return rKey.number > m_fBound;
    case Stop::AtOrAboveNumber:
        return rKey.number >= m_fBound;
    // The start key is the prefix cut as a key is (trailing blanks, key length), so keys
    // before the prefix may come first.
    case Stop::NotPrefix:
    {
        const rtl::OUString& rPrefix = m_aPrefixes[m_nPrefix];
        return !rKey.text.startsWith(rPrefix) && rKey.text.compareTo(rPrefix) > 0;
    }
    case Stop::FirstNotNull:
        return !rKey.null;
    }
    return false;
}

bool OIndexIterator::accepts(const NdxKey& rKey) const
{
    ORowSetValue aValue;
    if (rKey.numeric)
        aValue = rKey.number;
    else if (!rKey.null)
        aValue = rKey.text;
    const OKeyOperand aKey(aValue, rKey.numeric ? DataType::DOUBLE : DataType::VARCHAR);
    return m_pOperator->operate(&aKey, m_pOperand);
}

bool OIndexIterator::startRange()
{
    if (!m_aPrefixes.empty())
        return m_aCursor.seek(NdxKey::ofText(m_aPrefixes[m_nPrefix]));
    return m_bStartAtKey ? m_aCursor.seek(m_aStart) : m_aCursor.first();
}

sal_uInt32 OIndexIterator::Find(bool bFirst)
{
    if (!bFirst && m_bEnd)
        return NODE_NOTFOUND;
    try
    {
        if (bFirst)
            m_nPrefix = 0;
        bool bOk = bFirst ? startRange() : m_aCursor.next();
        for (;;)
        {
            for (; bOk; bOk = m_aCursor.next())
            {
                const NdxKey& rKey = m_aCursor.key();
                if (pastEnd(rKey))
                    break;
                // Record 0 is no record (a damaged entry); it is passed over, not taken as the end.
                if (rKey.record == 0 || (m_bTest && !accepts(rKey)))
                    continue;
                m_bEnd = false;
                return rKey.record;
            }
            if (m_nPrefix + 1 >= m_aPrefixes.size())
                break;
            ++m_nPrefix;
            bOk = startRange();
        }
    }
    catch (const DbaseFileError& e)
    {
        m_bEnd = true;
        m_xIndex->throwFileError(e);
    }
    m_bEnd = true;
    return NODE_NOTFOUND;
}

} // namespace connectivity::dbase
