// Sorts row positions by their key values and keeps the ordered positions as a key set.
#include <dbcommon/sortindex.hxx>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace connectivity
{

std::unique_ptr<OKeyValue> OKeyValue::createKeyValue(sal_Int32 nPos)
{
    return std::make_unique<OKeyValue>(nPos);
}

void OKeyValue::pushKey(const ORowSetValueDecoratorRef& rValue)
{
    m_aKeys.push_back(rValue.is() ? rValue->getValue() : ORowSetValue());
}

void OKeyValue::pushKey(const ORowSetValue& rValue)
{
    m_aKeys.push_back(rValue);
}

namespace
{

sal_Int32 sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

sal_Int32 compareNumbers(double fX, double fY)
{
    return fX < fY ? -1 : (fY < fX ? 1 : 0);
}

// Code unit order, then length, as OUString::compareTo; the units of each side are bytes or
// UTF-16 code units.
template <class A, class B>
sal_Int32 compareUnits(const A* pA, std::size_t nA, const B* pB, std::size_t nB)
{
    const std::size_t n = std::min(nA, nB);
    if constexpr (std::is_same_v<A, unsigned char> && std::is_same_v<B, unsigned char>)
    {
        if (int c = std::memcmp(pA, pB, n))
            return sign(c);
    }
    else
    {
        for (std::size_t i = 0; i < n; ++i)
            if (sal_uInt32(pA[i]) != sal_uInt32(pB[i]))
                return sal_uInt32(pA[i]) < sal_uInt32(pB[i]) ? -1 : 1;
    }
    return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

// A key's text, nullopt for a null key; a value of another kind through its text in rCopy.
std::optional<std::u16string_view> textOf(const ORowSetValue* pValue, rtl::OUString& rCopy)
{
    if (!pValue || pValue->isNull())
        return std::nullopt;
    // A text is read in place.
    const rtl::OUString* pText = std::get_if<rtl::OUString>(&pValue->storage());
    if (!pText)
    {
        rCopy = pValue->getString();
        pText = &rCopy;
    }
    return std::u16string_view(pText->getStr(), std::size_t(pText->getLength()));
}

} // namespace

// One key of every row added, in the form it is compared in.
struct OSortIndex::KeyColumn
{
    explicit KeyColumn(OKeyType eKeyType) : eType(eKeyType) {}

    OKeyType eType;
    std::vector<bool> aNull;
    std::vector<double> aNumbers;
    // Texts: row n's code units are [aStarts[n], aStarts[n + 1]) of aNarrow, or of aWide once
    // a code unit of 256 or more came.
    std::vector<sal_uInt32> aStarts{0};
    std::vector<unsigned char> aNarrow;
    std::vector<sal_Unicode> aWide;
    bool bWide = false;

    std::size_t textSize() const { return bWide ? aWide.size() : aNarrow.size(); }

    void widen()
    {
        aWide.assign(aNarrow.begin(), aNarrow.end());
        std::vector<unsigned char>().swap(aNarrow);
        bWide = true;
    }

    void appendText(std::u16string_view aText)
    {
        if (!bWide && std::any_of(aText.begin(), aText.end(), [](char16_t c) { return c > 0xFF; }))
            widen();
        if (bWide)
            aWide.insert(aWide.end(), aText.begin(), aText.end());
        else
            for (char16_t c : aText)
                aNarrow.push_back(static_cast<unsigned char>(c));
    }

    void add(const ORowSetValue* pValue)
    {
        switch (eType)
        {
        case OKeyType::None:
            return;
        case OKeyType::Double:
        {
            const bool bNull = !pValue || pValue->isNull();
            aNull.push_back(bNull);
            aNumbers.push_back(bNull ? 0.0 : pValue->getDouble());
            return;
        }
        case OKeyType::String:
        {
            rtl::OUString aCopy;
            addText(textOf(pValue, aCopy));
            return;
        }
        }
    }

    void addText(std::optional<std::u16string_view> aText)
    {
        assert(eType == OKeyType::String);
        aNull.push_back(!aText);
        if (aText)
            appendText(*aText);
        if (textSize() > std::numeric_limits<sal_uInt32>::max())
            throw std::length_error("sort keys beyond 4 Gi code units");
        aStarts.push_back(sal_uInt32(textSize()));
    }

    sal_Int32 compareTexts(sal_uInt32 nA, sal_uInt32 nB) const
    {
        const std::size_t nStartA = aStarts[nA], nSizeA = aStarts[nA + 1] - nStartA;
        const std::size_t nStartB = aStarts[nB], nSizeB = aStarts[nB + 1] - nStartB;
        if (bWide)
            return compareUnits(aWide.data() + nStartA, nSizeA, aWide.data() + nStartB, nSizeB);
        return compareUnits(aNarrow.data() + nStartA, nSizeA, aNarrow.data() + nStartB, nSizeB);
    }

    sal_Int32 compare(sal_uInt32 nA, sal_uInt32 nB) const
    {
        if (eType == OKeyType::None)
            return 0;
        const bool bNullA = aNull[nA], bNullB = aNull[nB];
        if (bNullA || bNullB)
            return bNullA == bNullB ? 0 : (bNullA ? -1 : 1);
        switch (eType)
        {
        case OKeyType::None:
            return 0;
        case OKeyType::Double:
            return compareNumbers(aNumbers[nA], aNumbers[nB]);
        case OKeyType::String:
            return compareTexts(nA, nB);
        }
        return 0;
    }
};

// The rows of a single text key as entries that order like their texts: the first 8 code
// units (bytes) big-endian, and a rank: 0 NULL, 1 + length for texts of at most 8 code units,
// LONG for longer ones, which are then decided by the rest of their text. Equal heads make a
// shorter text a prefix of the longer, so ranks order them as texts are ordered.
// A single number key: the head is the number's bits, flipped so that they order as unsigned
// integers as the numbers do (0 and -0 alike), rank 1; NULL is head 0, rank 0, below them all.
struct OSortIndex::ShortKeys
{
    static constexpr std::size_t HEAD = 8;
    static constexpr sal_uInt32 LONG = HEAD + 2;
    static constexpr sal_uInt32 RANK_BITS = 4;
    static constexpr std::size_t MAX_ROWS = std::size_t(1) << (32 - RANK_BITS);
    static constexpr sal_uInt64 SIGN = sal_uInt64(1) << 63;

    struct Entry
    {
        sal_uInt32 nHigh, nLow; // the head
        sal_uInt32 nRowRank;    // the row added as nRowRank >> RANK_BITS, and the rank
        sal_uInt32 row() const { return nRowRank >> RANK_BITS; }
        sal_uInt32 rank() const { return nRowRank & ((1u << RANK_BITS) - 1); }
    };
    static_assert(sizeof(Entry) == 12);

    explicit ShortKeys(bool bNumberKeys) : bNumbers(bNumberKeys) {}

    bool bNumbers;
    std::vector<Entry> aEntries;
    // The texts longer than HEAD, whole: row n's at [aLongStarts[n], aLongStarts[n + 1]), kept
    // from the first long text on (empty for every other row).
    std::vector<unsigned char> aLong;
    std::vector<sal_uInt32> aLongStarts;

    // Adds the entry of row nRow (its number, or its position: see OSortIndex). False when the
    // text has a code unit of 256 or more, or nRow does not fit an entry. A text longer than
    // HEAD must come with the row's number.
    bool add(std::optional<std::u16string_view> aText, sal_uInt32 nRow)
    {
        if (nRow >= MAX_ROWS)
            return false;
        Entry aEntry{0, 0, nRow << RANK_BITS};
        if (aText)
        {
            const char16_t* p = aText->data();
            const std::size_t n = aText->size();
            if (std::any_of(p, p + n, [](char16_t c) { return c > 0xFF; }))
                return false;
            unsigned char aHead[HEAD] = {};
            for (std::size_t i = 0; i < std::min(n, HEAD); ++i)
                aHead[i] = static_cast<unsigned char>(p[i]);
            aEntry.nHigh = sal_uInt32(aHead[0]) << 24 | sal_uInt32(aHead[1]) << 16 |
                           sal_uInt32(aHead[2]) << 8 | aHead[3];
            aEntry.nLow = sal_uInt32(aHead[4]) << 24 | sal_uInt32(aHead[5]) << 16 |
                          sal_uInt32(aHead[6]) << 8 | aHead[7];
            aEntry.nRowRank |= n > HEAD ? LONG : sal_uInt32(n) + 1;
            if (n > HEAD)
            {
                assert(nRow == aEntries.size());
                if (aLongStarts.empty())
                    aLongStarts.assign(nRow + 1, 0);
                if (aLong.size() + n > std::numeric_limits<sal_uInt32>::max())
                    throw std::length_error("sort keys beyond 4 Gi code units");
                for (std::size_t i = 0; i < n; ++i)
                    aLong.push_back(static_cast<unsigned char>(p[i]));
            }
        }
        if (!aLongStarts.empty())
            aLongStarts.push_back(sal_uInt32(aLong.size()));
        aEntries.push_back(aEntry);
        return true;
    }

    // Adds the entry of a number (see add); false for NaN, which orders with nothing, or a row
    // that does not fit an entry.
    bool addNumber(std::optional<double> fNumber, sal_uInt32 nRow)
    {
        if (nRow >= MAX_ROWS || (fNumber && std::isnan(*fNumber)))
            return false;
        Entry aEntry{0, 0, nRow << RANK_BITS};
        if (fNumber)
        {
            const sal_uInt64 nBits = std::bit_cast<sal_uInt64>(*fNumber == 0 ? 0.0 : *fNumber);
            const sal_uInt64 nKey = nBits & SIGN ? ~nBits : nBits | SIGN;
            aEntry.nHigh = sal_uInt32(nKey >> 32);
            aEntry.nLow = sal_uInt32(nKey);
            aEntry.nRowRank |= 1;
        }
        if (!aLongStarts.empty())
            aLongStarts.push_back(sal_uInt32(aLong.size()));
        aEntries.push_back(aEntry);
        return true;
    }

    // The number of an entry of a number (not NULL), for the key column it moves to.
    static double number(const Entry& rEntry)
    {
        const sal_uInt64 nKey = sal_uInt64(rEntry.nHigh) << 32 | rEntry.nLow;
        return std::bit_cast<double>(nKey & SIGN ? nKey & ~SIGN : ~nKey);
    }

    sal_Int32 compare(const Entry& a, const Entry& b) const
    {
        if (a.nHigh != b.nHigh)
            return a.nHigh < b.nHigh ? -1 : 1;
        if (a.nLow != b.nLow)
            return a.nLow < b.nLow ? -1 : 1;
        if (a.rank() != b.rank())
            return a.rank() < b.rank() ? -1 : 1;
        if (a.rank() != LONG)
            return 0;
        const std::size_t nStartA = aLongStarts[a.row()], nStartB = aLongStarts[b.row()];
        return compareUnits(aLong.data() + nStartA, aLongStarts[a.row() + 1] - nStartA,
                            aLong.data() + nStartB, aLongStarts[b.row() + 1] - nStartB);
    }

    // The text of an entry, for the key column it moves to.
    std::u16string text(const Entry& rEntry) const
    {
        if (rEntry.rank() == LONG)
            return std::u16string(aLong.begin() + aLongStarts[rEntry.row()],
                                  aLong.begin() + aLongStarts[rEntry.row() + 1]);
        std::u16string aText;
        const unsigned char aHead[HEAD] = {static_cast<unsigned char>(rEntry.nHigh >> 24),
                                           static_cast<unsigned char>(rEntry.nHigh >> 16),
                                           static_cast<unsigned char>(rEntry.nHigh >> 8),
                                           static_cast<unsigned char>(rEntry.nHigh),
                                           static_cast<unsigned char>(rEntry.nLow >> 24),
                                           static_cast<unsigned char>(rEntry.nLow >> 16),
                                           static_cast<unsigned char>(rEntry.nLow >> 8),
                                           static_cast<unsigned char>(rEntry.nLow)};
        for (sal_uInt32 i = 0; i + 1 < rEntry.rank(); ++i)
            aText.push_back(aHead[i]);
        return aText;
    }
};

namespace
{
using Entry = OSortIndex::ShortKeys::Entry;

unsigned headByte(const Entry& r, std::size_t nByte)
{
    const sal_uInt32 nWord = nByte < 4 ? r.nHigh : r.nLow;
    return (nWord >> (24 - 8 * (nByte % 4))) & 0xFF;
}

// Sorts [pFirst, pLast) as aBefore orders them, which is by their heads' bytes first: an
// in-place radix sort on the heads from byte nByte on (descending: high bytes first), down to
// runs small enough for comparisons or whose heads are equal. No memory beyond the entries;
// each byte costs two passes over a run, where comparison sorts compare some 18 times an entry
// at 200,000 rows, each comparison following the entries' texts.
template <class Before>
void sortByHeads(Entry* pFirst, Entry* pLast, std::size_t nByte, bool bDescending,
                 const Before& aBefore)
{
    constexpr std::ptrdiff_t SMALL_RUN = 48;
    const std::size_t nSize = std::size_t(pLast - pFirst);
    std::array<std::size_t, 256> aCount{};
    for (;;)
    {
        if (pLast - pFirst <= SMALL_RUN || nByte == OSortIndex::ShortKeys::HEAD)
        {
            std::sort(pFirst, pLast, aBefore);
            return;
        }
        aCount.fill(0);
        for (const Entry* p = pFirst; p != pLast; ++p)
            ++aCount[headByte(*p, nByte)];
        if (aCount[headByte(*pFirst, nByte)] != nSize)
            break;
        ++nByte; // one value of the byte in the whole run
    }
    std::array<std::size_t, 256> aNext, aEnd;
    std::size_t nAt = 0;
    for (unsigned k = 0; k < 256; ++k)
    {
        const unsigned b = bDescending ? 255 - k : k;
        aNext[b] = nAt;
        nAt += aCount[b];
        aEnd[b] = nAt;
    }
    const std::array<std::size_t, 256> aStart = aNext;
    // Each entry moves straight to the next free place of its byte's bucket.
    for (unsigned b = 0; b < 256; ++b)
        while (aNext[b] < aEnd[b])
        {
            Entry aEntry = pFirst[aNext[b]];
            for (unsigned c = headByte(aEntry, nByte); c != b; c = headByte(aEntry, nByte))
                std::swap(aEntry, pFirst[aNext[c]++]);
            pFirst[aNext[b]++] = aEntry;
        }
    for (unsigned b = 0; b < 256; ++b)
        if (aCount[b] > 1)
            sortByHeads(pFirst + aStart[b], pFirst + aEnd[b], nByte + 1, bDescending, aBefore);
}
} // namespace

OSortIndex::OSortIndex(std::vector<OKeyType> aKeyTypes, std::vector<TAscendingOrder> aAscending)
    : m_aKeyTypes(std::move(aKeyTypes)), m_aAscending(std::move(aAscending))
{
    // Missing directions mean ascending.
    m_aAscending.resize(m_aKeyTypes.size(), TAscendingOrder::ASC);
    m_aColumns.reserve(m_aKeyTypes.size());
    for (OKeyType eType : m_aKeyTypes)
        m_aColumns.emplace_back(eType);
    const auto nCompared = std::count_if(m_aKeyTypes.begin(), m_aKeyTypes.end(),
                                         [](OKeyType e) { return e != OKeyType::None; });
    const auto itKey = std::find_if(m_aKeyTypes.begin(), m_aKeyTypes.end(),
                                    [](OKeyType e) { return e != OKeyType::None; });
    if (nCompared == 1)
    {
        m_pShortKeys = std::make_unique<ShortKeys>(*itKey == OKeyType::Double);
        m_nShortKey = std::size_t(itKey - m_aKeyTypes.begin());
        m_bPositionsInEntries = true;
    }
}

void OSortIndex::keepPositionsApart()
{
    if (!m_bPositionsInEntries)
        return;
    m_bPositionsInEntries = false;
    // The entries may have been sorted: back to the order the rows came in, which is the
    // order of their positions.
    std::vector<ShortKeys::Entry>& rEntries = m_pShortKeys->aEntries;
    std::sort(rEntries.begin(), rEntries.end(),
              [](const ShortKeys::Entry& a, const ShortKeys::Entry& b)
              { return a.row() < b.row(); });
    m_aPositions.reserve(std::max(rEntries.capacity(), rEntries.size() + 1));
    for (std::size_t i = 0; i < rEntries.size(); ++i)
    {
        m_aPositions.push_back(sal_Int32(rEntries[i].row()));
        rEntries[i].nRowRank = sal_uInt32(i) << ShortKeys::RANK_BITS | rEntries[i].rank();
    }
}

sal_uInt32 OSortIndex::nextEntryRow(sal_Int32 nPos, bool bLongText)
{
    if (m_bPositionsInEntries &&
        (bLongText || nPos < 0 || std::size_t(nPos) >= ShortKeys::MAX_ROWS ||
         (m_nRows > 0 && nPos <= m_nLastPosition)))
        keepPositionsApart();
    return m_bPositionsInEntries ? sal_uInt32(nPos) : sal_uInt32(m_nRows);
}

bool OSortIndex::addShortText(sal_Int32 nPos, std::optional<std::u16string_view> aText)
{
    assert(!m_pShortKeys->bNumbers);
    const sal_uInt32 nRow = nextEntryRow(nPos, aText && aText->size() > ShortKeys::HEAD);
    if (m_pShortKeys->add(aText, nRow))
        return true;
    leaveShortKeys();
    return false;
}

bool OSortIndex::addShortNumber(sal_Int32 nPos, std::optional<double> fNumber)
{
    assert(m_pShortKeys->bNumbers);
    if (m_pShortKeys->addNumber(fNumber, nextEntryRow(nPos, false)))
        return true;
    leaveShortKeys();
    return false;
}

void OSortIndex::addPosition(sal_Int32 nPos)
{
    if (!m_bPositionsInEntries)
        m_aPositions.push_back(nPos);
    m_nLastPosition = nPos;
    ++m_nRows;
}

void OSortIndex::leaveShortKeys()
{
    keepPositionsApart();
    // The entries may have been sorted: back to the order the rows came in.
    std::vector<ShortKeys::Entry>& rEntries = m_pShortKeys->aEntries;
    std::sort(rEntries.begin(), rEntries.end(),
              [](const ShortKeys::Entry& a, const ShortKeys::Entry& b)
              { return a.row() < b.row(); });
    KeyColumn& rColumn = m_aColumns[m_nShortKey];
    for (const ShortKeys::Entry& rEntry : rEntries)
    {
        if (rEntry.rank() == 0)
            rColumn.add(nullptr);
        else if (m_pShortKeys->bNumbers)
        {
            const ORowSetValue aValue(ShortKeys::number(rEntry));
            rColumn.add(&aValue);
        }
        else
        {
            const std::u16string aText = m_pShortKeys->text(rEntry);
            const ORowSetValue aValue(rtl::OUString(aText.data(), sal_Int32(aText.size())));
            rColumn.add(&aValue);
        }
    }
    m_pShortKeys.reset();
}

OSortIndex::~OSortIndex() = default;

void OSortIndex::reserve(std::size_t nRows)
{
    if (!m_bPositionsInEntries)
        m_aPositions.reserve(nRows);
    if (m_pShortKeys)
    {
        m_pShortKeys->aEntries.reserve(nRows);
        return;
    }
    for (KeyColumn& rColumn : m_aColumns)
    {
        rColumn.aNull.reserve(nRows);
        switch (rColumn.eType)
        {
        case OKeyType::None:
            break;
        case OKeyType::Double:
            rColumn.aNumbers.reserve(nRows);
            break;
        case OKeyType::String:
            rColumn.aStarts.reserve(nRows + 1);
            break;
        }
    }
}

void OSortIndex::AddKeys(sal_Int32 nPos, std::span<const ORowSetValue* const> aKeys)
{
    readLaterKeysNow();
    checkRoom();
    auto key = [&](std::size_t i) { return i < aKeys.size() ? aKeys[i] : nullptr; };
    bool bShortKey = false;
    if (m_pShortKeys && m_pShortKeys->bNumbers)
    {
        const ORowSetValue* pKey = key(m_nShortKey);
        bShortKey =
            addShortNumber(nPos, pKey && !pKey->isNull() ? std::optional<double>(pKey->getDouble())
                                                         : std::nullopt);
    }
    else if (m_pShortKeys)
    {
        rtl::OUString aCopy;
        bShortKey = addShortText(nPos, textOf(key(m_nShortKey), aCopy));
    }
    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
        if (!bShortKey || i != m_nShortKey)
            m_aColumns[i].add(key(i));
    addPosition(nPos);
}

void OSortIndex::AddText(sal_Int32 nPos, std::optional<std::u16string_view> aText)
{
    if (m_aKeyTypes.size() != 1 || m_aKeyTypes[0] != OKeyType::String)
    {
        // Another kind of index reads the text as a row value.
        std::optional<ORowSetValue> aValue;
        if (aText)
            aValue.emplace(rtl::OUString(aText->data(), sal_Int32(aText->size())));
        const ORowSetValue* pKey = aValue ? &*aValue : nullptr;
        AddKeys(nPos, std::span<const ORowSetValue* const>(&pKey, 1));
        return;
    }
    checkRoom();
    if (!m_pShortKeys || !addShortText(nPos, aText))
        m_aColumns[0].addText(aText);
    addPosition(nPos);
}

void OSortIndex::AddNumber(sal_Int32 nPos, std::optional<double> fNumber)
{
    if (m_aKeyTypes.size() != 1 || m_aKeyTypes[0] != OKeyType::Double)
    {
        // Another kind of index reads the number as a row value.
        std::optional<ORowSetValue> aValue;
        if (fNumber)
            aValue.emplace(*fNumber);
        const ORowSetValue* pKey = aValue ? &*aValue : nullptr;
        AddKeys(nPos, std::span<const ORowSetValue* const>(&pKey, 1));
        return;
    }
    checkRoom();
    if (!m_pShortKeys || !addShortNumber(nPos, fNumber))
    {
        const std::optional<ORowSetValue> aValue =
            fNumber ? std::optional<ORowSetValue>(*fNumber) : std::nullopt;
        m_aColumns[0].add(aValue ? &*aValue : nullptr);
    }
    addPosition(nPos);
}

void OSortIndex::AddRow(sal_Int32 nPos, std::span<const OSortKey> aKeys)
{
    readLaterKeysNow();
    auto key = [&](std::size_t i) { return i < aKeys.size() ? aKeys[i] : OSortKey(); };
    // A key of another kind than its column, and the single-key entries, go the row value way.
    bool bDirect = !m_pShortKeys;
    for (std::size_t i = 0; bDirect && i < m_aKeyTypes.size(); ++i)
    {
        const OSortKey::Kind eKind = key(i).eKind;
        if (eKind == OSortKey::Kind::Number && m_aKeyTypes[i] == OKeyType::String)
            bDirect = false;
        if (eKind == OSortKey::Kind::Text && m_aKeyTypes[i] == OKeyType::Double)
            bDirect = false;
    }
    if (!bDirect)
    {
        std::vector<std::optional<ORowSetValue>> aValues(m_aKeyTypes.size());
        std::vector<const ORowSetValue*> aPointers(m_aKeyTypes.size(), nullptr);
        for (std::size_t i = 0; i < m_aKeyTypes.size(); ++i)
        {
            const OSortKey aKey = key(i);
            if (aKey.eKind == OSortKey::Kind::Number)
                aValues[i].emplace(aKey.fNumber);
            else if (aKey.eKind == OSortKey::Kind::Text)
                aValues[i].emplace(rtl::OUString(aKey.aText.data(), sal_Int32(aKey.aText.size())));
            if (aValues[i])
                aPointers[i] = &*aValues[i];
        }
        AddKeys(nPos, aPointers);
        return;
    }
    checkRoom();
    pushColumns(aKeys);
    addPosition(nPos);
}

void OSortIndex::pushColumns(std::span<const OSortKey> aKeys)
{
    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
    {
        KeyColumn& rColumn = m_aColumns[i];
        const OSortKey aKey = i < aKeys.size() ? aKeys[i] : OSortKey();
        switch (rColumn.eType)
        {
        case OKeyType::None:
            break;
        case OKeyType::Double:
            rColumn.aNull.push_back(aKey.eKind == OSortKey::Kind::Null);
            rColumn.aNumbers.push_back(aKey.eKind == OSortKey::Kind::Null ? 0.0 : aKey.fNumber);
            break;
        case OKeyType::String:
            rColumn.addText(aKey.eKind == OSortKey::Kind::Null
                                ? std::nullopt
                                : std::optional<std::u16string_view>(aKey.aText));
            break;
        }
    }
}

namespace
{
// A number key as an unsigned integer that orders as the keys compare (0 and -0 alike), a null
// key 0 below them all; not for NaN.
sal_uInt64 numberOrder(std::optional<double> fNumber)
{
    if (!fNumber)
        return 0;
    constexpr sal_uInt64 SIGN = sal_uInt64(1) << 63;
    const sal_uInt64 nBits = std::bit_cast<sal_uInt64>(*fNumber == 0 ? 0.0 : *fNumber);
    return nBits & SIGN ? ~nBits : nBits | SIGN;
}

std::optional<double> numberOfOrder(sal_uInt64 nKey)
{
    constexpr sal_uInt64 SIGN = sal_uInt64(1) << 63;
    if (nKey == 0)
        return std::nullopt;
    return std::bit_cast<double>(nKey & SIGN ? nKey & ~SIGN : ~nKey);
}
} // namespace

void OSortIndex::readLaterKeysThrough(LaterKeys aRead)
{
    const bool bNumbers =
        m_aKeyTypes.size() >= 2 && std::all_of(m_aKeyTypes.begin(), m_aKeyTypes.end(),
                                               [](OKeyType e) { return e == OKeyType::Double; });
    if (!bNumbers || m_nRows > 0 || m_pShortKeys || !aRead)
        return;
    m_aReadLater = std::move(aRead);
    m_aFirstKeys.reserve(m_aPositions.capacity());
}

bool OSortIndex::AddFirstNumber(sal_Int32 nPos, std::optional<double> fFirst)
{
    if (!m_aReadLater || (fFirst && std::isnan(*fFirst)))
    {
        readLaterKeysNow();
        return false;
    }
    checkRoom();
    m_aFirstKeys.push_back(numberOrder(fFirst));
    addPosition(nPos);
    return true;
}

void OSortIndex::readLaterKeysNow()
{
    if (!m_aReadLater)
        return;
    const LaterKeys aRead = std::move(m_aReadLater);
    m_aReadLater = nullptr;
    std::vector<OSortKey> aKeys(m_aKeyTypes.size());
    for (std::size_t nRow = 0; nRow < m_aFirstKeys.size(); ++nRow)
    {
        const std::optional<double> fFirst = numberOfOrder(m_aFirstKeys[nRow]);
        aKeys[0] = fFirst ? OSortKey::number(*fFirst) : OSortKey();
        std::fill(aKeys.begin() + 1, aKeys.end(), OSortKey());
        aRead(nRow, std::span<OSortKey>(aKeys).subspan(1));
        // A text for a number key counts by its numeric reading, as AddRow takes it.
        for (OSortKey& rKey : aKeys)
            if (rKey.eKind == OSortKey::Kind::Text)
                rKey = OSortKey::number(
                    ORowSetValue(rtl::OUString(rKey.aText.data(), sal_Int32(rKey.aText.size())))
                        .getDouble());
        pushColumns(aKeys);
    }
    std::vector<sal_uInt64>().swap(m_aFirstKeys);
}

void OSortIndex::checkRoom() const
{
    // The rows are numbered as positions are, in 32 bits.
    if (m_nRows >= std::size_t(std::numeric_limits<sal_Int32>::max()))
        throw std::length_error("more sort rows than a key set holds");
}

void OSortIndex::AddKeyValue(std::unique_ptr<OKeyValue> pKeyValue)
{
    if (!pKeyValue)
        return;
    std::vector<const ORowSetValue*> aKeys(pKeyValue->getKeyCount());
    for (std::size_t i = 0; i < aKeys.size(); ++i)
        aKeys[i] = &pKeyValue->getKeyValue(i);
    AddKeys(pKeyValue->getValue(), aKeys);
}

sal_Int32 OSortIndex::compare(const OKeyValue& a, const OKeyValue& b) const
{
    static const ORowSetValue s_aNull;
    for (std::size_t i = 0; i < m_aKeyTypes.size(); ++i)
    {
        if (m_aKeyTypes[i] == OKeyType::None)
            continue;
        const ORowSetValue& x = i < a.getKeyCount() ? a.getKeyValue(i) : s_aNull;
        const ORowSetValue& y = i < b.getKeyCount() ? b.getKeyValue(i) : s_aNull;
        sal_Int32 n = 0;
        if (x.isNull() || y.isNull())
            n = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
        else if (m_aKeyTypes[i] == OKeyType::String)
            n = x.getString().compareTo(y.getString());
        else
            n = compareNumbers(x.getDouble(), y.getDouble());
        if (n != 0)
            return m_aAscending[i] == TAscendingOrder::DESC ? -n : n;
    }
    return 0;
}

sal_Int32 OSortIndex::compareRows(sal_uInt32 nA, sal_uInt32 nB) const
{
    assert(!m_pShortKeys && !m_aReadLater);
    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
    {
        const sal_Int32 n = m_aColumns[i].compare(nA, nB);
        if (n != 0)
            return m_aAscending[i] == TAscendingOrder::DESC ? -n : n;
    }
    return 0;
}

namespace
{
// The key set's order of single keys: by the key, ties in the order the rows came in (a total
// order, so that a selection of the first rows gives the rows a stable sort of all puts first).
auto shortOrder(const OSortIndex::ShortKeys& rKeys, bool bDescending)
{
    return [&rKeys, bDescending](const Entry& a, const Entry& b)
    {
        const sal_Int32 n = rKeys.compare(a, b);
        if (n != 0)
            return bDescending ? n > 0 : n < 0;
        return a.row() < b.row();
    };
}
} // namespace

rtl::Reference<OKeySet> OSortIndex::CreateKeySet()
{
    if (m_pShortKeys)
    {
        // Texts and numbers alike: the heads order as the keys do.
        const bool bDescending = m_aAscending[m_nShortKey] == TAscendingOrder::DESC;
        std::vector<ShortKeys::Entry>& rEntries = m_pShortKeys->aEntries;
        const auto aBefore = shortOrder(*m_pShortKeys, bDescending);
        sortByHeads(rEntries.data(), rEntries.data() + rEntries.size(), 0, bDescending, aBefore);
        rtl::Reference<OKeySet> xSet(new OKeySet);
        xSet->get().reserve(rEntries.size());
        for (const ShortKeys::Entry& rEntry : rEntries)
            xSet->get().push_back(m_bPositionsInEntries ? sal_Int32(rEntry.row())
                                                        : m_aPositions[rEntry.row()]);
        xSet->setFrozen();
        return xSet;
    }
    readLaterKeysNow();
    // The rows are sorted as numbers into the key set's own vector, which then receives the
    // positions in place: no second vector of the result's size.
    rtl::Reference<OKeySet> xSet(new OKeySet);
    std::vector<sal_Int32>& rOrder = xSet->get();
    rOrder.resize(m_aPositions.size());
    std::iota(rOrder.begin(), rOrder.end(), sal_Int32(0));
    auto aBefore = [this](sal_Int32 a, sal_Int32 b)
    { return compareRows(sal_uInt32(a), sal_uInt32(b)) < 0; };
    // The merge sort reads the keys in runs, which keeps it faster than an in-place sort here.
    std::stable_sort(rOrder.begin(), rOrder.end(), aBefore);
    for (sal_Int32& r : rOrder)
        r = m_aPositions[std::size_t(r)];
    xSet->setFrozen();
    return xSet;
}

rtl::Reference<OKeySet> OSortIndex::CreateKeySet(std::unique_ptr<OSortIndex> pIndex,
                                                 std::size_t nFirst)
{
    // Below this many rows for each row wanted first, sorting all at once costs hardly more.
    constexpr std::size_t ROWS_PER_FIRST_ROW = 16;
    if (nFirst == 0 || pIndex->Count() / ROWS_PER_FIRST_ROW < nFirst)
        return pIndex->CreateKeySet();
    rtl::Reference<OKeySet> xSet(new OKeySet);
    pIndex->settleFirst(xSet->get(), nFirst);
    xSet->setFrozen();
    std::shared_ptr<OSortIndex> pShared(std::move(pIndex));
    xSet->sortRestLater(nFirst, [pShared, nFirst](std::vector<sal_Int32>& rSet)
                        { pShared->settleRest(rSet, nFirst); });
    return xSet;
}

void OSortIndex::settleFirst(std::vector<sal_Int32>& rSet, std::size_t nFirst)
{
    // A heap of the first rows while the rest passes by it: about one comparison a row.
    rSet.resize(m_nRows);
    if (m_pShortKeys)
    {
        const bool bDescending = m_aAscending[m_nShortKey] == TAscendingOrder::DESC;
        std::vector<ShortKeys::Entry>& rEntries = m_pShortKeys->aEntries;
        const auto aBefore = shortOrder(*m_pShortKeys, bDescending);
        std::partial_sort(rEntries.begin(), rEntries.begin() + std::ptrdiff_t(nFirst),
                          rEntries.end(), aBefore);
        for (std::size_t i = 0; i < nFirst; ++i)
            rSet[i] = m_bPositionsInEntries ? sal_Int32(rEntries[i].row())
                                            : m_aPositions[rEntries[i].row()];
        return;
    }
    if (m_aReadLater && settleFirstByFirstKeys(rSet, nFirst))
        return;
    readLaterKeysNow();
    std::iota(rSet.begin(), rSet.end(), sal_Int32(0));
    auto aBefore = [this](sal_Int32 a, sal_Int32 b)
    {
        const sal_Int32 n = compareRows(sal_uInt32(a), sal_uInt32(b));
        return n != 0 ? n < 0 : a < b;
    };
    std::partial_sort(rSet.begin(), rSet.begin() + std::ptrdiff_t(nFirst), rSet.end(), aBefore);
    // The rest keeps row numbers until settleRest.
    for (std::size_t i = 0; i < nFirst; ++i)
        rSet[i] = m_aPositions[std::size_t(rSet[i])];
}

void OSortIndex::settleRest(std::vector<sal_Int32>& rSet, std::size_t nFirst)
{
    // Every row of the rest comes after the first ones: sorting the rest alone completes it.
    if (m_pShortKeys)
    {
        const bool bDescending = m_aAscending[m_nShortKey] == TAscendingOrder::DESC;
        std::vector<ShortKeys::Entry>& rEntries = m_pShortKeys->aEntries;
        const auto aBefore = shortOrder(*m_pShortKeys, bDescending);
        sortByHeads(rEntries.data() + nFirst, rEntries.data() + rEntries.size(), 0, bDescending,
                    aBefore);
        for (std::size_t i = nFirst; i < rEntries.size(); ++i)
            rSet[i] = m_bPositionsInEntries ? sal_Int32(rEntries[i].row())
                                            : m_aPositions[rEntries[i].row()];
        return;
    }
    readLaterKeysNow();
    auto aBefore = [this](sal_Int32 a, sal_Int32 b)
    {
        const sal_Int32 n = compareRows(sal_uInt32(a), sal_uInt32(b));
        return n != 0 ? n < 0 : a < b;
    };
    std::stable_sort(rSet.begin() + std::ptrdiff_t(nFirst), rSet.end(), aBefore);
    for (std::size_t i = nFirst; i < rSet.size(); ++i)
        rSet[i] = m_aPositions[std::size_t(rSet[i])];
}

bool OSortIndex::settleFirstByFirstKeys(std::vector<sal_Int32>& rSet, std::size_t nFirst)
{
    // Every row whose first key comes after the nFirst-th best comes after the first rows:
    // only the others' later keys are read (the ties of the last first key among them).
    const bool bDescending = m_aAscending[0] == TAscendingOrder::DESC;
    auto aFirstBefore = [bDescending](sal_uInt64 a, sal_uInt64 b)
    { return bDescending ? a > b : a < b; };
    const std::vector<sal_uInt64>& rKeys = m_aFirstKeys;
    if (nFirst == 0 || nFirst > rKeys.size())
        return false;
    std::vector<sal_uInt64> aHeap(rKeys.begin(), rKeys.begin() + std::ptrdiff_t(nFirst));
    std::make_heap(aHeap.begin(), aHeap.end(), aFirstBefore);
    for (std::size_t nRow = nFirst; nRow < rKeys.size(); ++nRow)
        if (aFirstBefore(rKeys[nRow], aHeap.front()))
        {
            std::pop_heap(aHeap.begin(), aHeap.end(), aFirstBefore);
            aHeap.back() = rKeys[nRow];
            std::push_heap(aHeap.begin(), aHeap.end(), aFirstBefore);
        }
    const sal_uInt64 nLast = aHeap.front();
    std::vector<sal_uInt32> aRows;
    for (std::size_t nRow = 0; nRow < rKeys.size(); ++nRow)
        if (!aFirstBefore(nLast, rKeys[nRow]))
            aRows.push_back(sal_uInt32(nRow));
    const std::size_t nLater = m_aKeyTypes.size() - 1;
    std::vector<OSortKey> aLater(aRows.size() * nLater);
    for (std::size_t i = 0; i < aRows.size(); ++i)
    {
        const std::span<OSortKey> aKeys = std::span<OSortKey>(aLater).subspan(i * nLater, nLater);
        m_aReadLater(aRows[i], aKeys);
        // A NaN orders with nothing, a text is no number key: the key columns decide then.
        for (const OSortKey& rKey : aKeys)
            if (rKey.eKind == OSortKey::Kind::Text ||
                (rKey.eKind == OSortKey::Kind::Number && std::isnan(rKey.fNumber)))
                return false;
    }
    // The order compareRows gives, then the order the rows came in.
    std::vector<sal_uInt32> aOrder(aRows.size());
    std::iota(aOrder.begin(), aOrder.end(), sal_uInt32(0));
    auto aBefore = [&](sal_uInt32 a, sal_uInt32 b)
    {
        const sal_uInt32 nA = aRows[a], nB = aRows[b];
        if (rKeys[nA] != rKeys[nB])
            return aFirstBefore(rKeys[nA], rKeys[nB]);
        for (std::size_t k = 0; k < nLater; ++k)
        {
            const OSortKey& x = aLater[a * nLater + k];
            const OSortKey& y = aLater[b * nLater + k];
            const bool bNullX = x.eKind == OSortKey::Kind::Null;
            const bool bNullY = y.eKind == OSortKey::Kind::Null;
            sal_Int32 n = bNullX || bNullY ? (bNullX == bNullY ? 0 : (bNullX ? -1 : 1))
                                           : compareNumbers(x.fNumber, y.fNumber);
            if (n != 0)
                return (m_aAscending[k + 1] == TAscendingOrder::DESC ? -n : n) < 0;
        }
        return nA < nB;
    };
    std::partial_sort(aOrder.begin(), aOrder.begin() + std::ptrdiff_t(nFirst), aOrder.end(),
                      aBefore);
    // The rest keeps row numbers, in any order, until settleRest.
    std::vector<bool> aTaken(m_nRows);
    for (std::size_t i = 0; i < nFirst; ++i)
    {
        rSet[i] = m_aPositions[aRows[aOrder[i]]];
        aTaken[aRows[aOrder[i]]] = true;
    }
    std::size_t nAt = nFirst;
    for (std::size_t nRow = 0; nRow < m_nRows; ++nRow)
        if (!aTaken[nRow])
            rSet[nAt++] = sal_Int32(nRow);
    return true;
}

} // namespace connectivity
