#include <dbcommon/skipdeletedset.hxx>
#include <dbcommon/sortindex.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace connectivity;
namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

std::vector<sal_Int32> sortPositions(const std::vector<OKeyType>& aTypes,
                                     const std::vector<TAscendingOrder>& aDirs,
                                     const std::vector<std::vector<ORowSetValue>>& aRows)
{
    OSortIndex aIndex(aTypes, aDirs);
    sal_Int32 nPos = 1;
    for (const auto& rRow : aRows)
    {
        auto pKey = OKeyValue::createKeyValue(nPos++);
        for (const ORowSetValue& v : rRow)
            pKey->pushKey(ORowSetValueDecoratorRef(new ORowSetValueDecorator(v)));
        aIndex.AddKeyValue(std::move(pKey));
    }
    rtl::Reference<OKeySet> xSet = aIndex.CreateKeySet();
    EXPECT_TRUE(xSet->isFrozen());
    return xSet->get();
}

// The same rows given as a driver reads them from its storage, without row values.
std::vector<sal_Int32> sortPositionsOfRawKeys(const std::vector<OKeyType>& aTypes,
                                              const std::vector<TAscendingOrder>& aDirs,
                                              const std::vector<std::vector<ORowSetValue>>& aRows)
{
    OSortIndex aIndex(aTypes, aDirs);
    sal_Int32 nPos = 1;
    for (const auto& rRow : aRows)
    {
        std::vector<rtl::OUString> aTexts;
        aTexts.reserve(rRow.size());
        std::vector<OSortKey> aKeys;
        for (const ORowSetValue& v : rRow)
        {
            if (v.isNull())
                aKeys.push_back(OSortKey());
            else if (v.getTypeKind() == DataType::VARCHAR)
            {
                aTexts.push_back(v.getString());
                aKeys.push_back(OSortKey::text(std::u16string_view(
                    aTexts.back().getStr(), std::size_t(aTexts.back().getLength()))));
            }
            else
                aKeys.push_back(OSortKey::number(v.getDouble()));
        }
        aIndex.AddRow(nPos++, aKeys);
    }
    return aIndex.CreateKeySet()->get();
}

// The positions of the rows in the order of their optional keys, as the standard library's
// stable sort gives it: no key before every key ascending and after them descending, ties in
// the rows' order.
template <class Row, class Key>
std::vector<sal_Int32> stableKeyOrder(std::vector<Row> aRows, Key Row::*pKey, TAscendingOrder eDir)
{
    const bool bDesc = eDir == TAscendingOrder::DESC;
    std::stable_sort(aRows.begin(), aRows.end(),
                     [bDesc, pKey](const Row& rA, const Row& rB)
                     {
                         const Key& a = rA.*pKey;
                         const Key& b = rB.*pKey;
                         if (!a || !b)
                             return bDesc ? a && !b : !a && b;
                         return bDesc ? *b < *a : *a < *b;
                     });
    std::vector<sal_Int32> aOrder;
    for (const Row& r : aRows)
        aOrder.push_back(r.nPos);
    return aOrder;
}

ORowSetValue num(double f)
{
    return ORowSetValue(f);
}
ORowSetValue text(const char16_t* s)
{
    return ORowSetValue(rtl::OUString(s));
}

} // namespace

TEST(OSortIndex, OrdersByKeysAndDirectionsStably)
{
    using V = std::vector<std::vector<ORowSetValue>>;
    const auto ASC = TAscendingOrder::ASC;
    const auto DESC = TAscendingOrder::DESC;
    struct Case
    {
        std::vector<OKeyType> types;
        std::vector<TAscendingOrder> dirs;
        V rows;
        std::vector<sal_Int32> expected;
    };
    const Case aCases[] = {
        // numbers ascending, ties keep table order
        {{OKeyType::Double}, {ASC}, V{{num(3)}, {num(1)}, {num(2)}, {num(1)}}, {2, 4, 3, 1}},
        // descending, ties still keep table order
        {{OKeyType::Double}, {DESC}, V{{num(3)}, {num(1)}, {num(3)}}, {1, 3, 2}},
        // numeric, not textual: 10 after 9
        {{OKeyType::Double}, {ASC}, V{{text(u"10")}, {text(u"9")}}, {2, 1}},
        // strings by code unit: "B" before "a"
        {{OKeyType::String}, {ASC}, V{{text(u"a")}, {text(u"B")}, {text(u"")}}, {3, 2, 1}},
        // nulls first ascending, last descending
        {{OKeyType::Double}, {ASC}, V{{num(1)}, {ORowSetValue()}, {num(0)}}, {2, 3, 1}},
        {{OKeyType::Double}, {DESC}, V{{num(1)}, {ORowSetValue()}, {num(0)}}, {1, 3, 2}},
        // "no key" columns are equal: the second key decides
        {{OKeyType::None, OKeyType::Double},
         {ASC, DESC},
         V{{num(5), num(1)}, {num(1), num(2)}, {num(3), num(3)}},
         {3, 2, 1}},
        // two keys
        {{OKeyType::String, OKeyType::Double},
         {ASC, ASC},
         V{{text(u"b"), num(2)}, {text(u"a"), num(9)}, {text(u"b"), num(1)}},
         {2, 3, 1}},
        // nothing added
        {{OKeyType::Double}, {ASC}, V{}, {}},
    };
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        EXPECT_EQ(aCases[i].expected,
                  sortPositions(aCases[i].types, aCases[i].dirs, aCases[i].rows))
            << "case " << i;
        EXPECT_EQ(aCases[i].expected,
                  sortPositionsOfRawKeys(aCases[i].types, aCases[i].dirs, aCases[i].rows))
            << "case " << i << ", keys read without row values";
    }
}

TEST(OSortIndex, KeyValuesHoldCopies)
{
    ORowSetValueDecoratorRef xShared(new ORowSetValueDecorator(ORowSetValue(sal_Int32(2))));
    OSortIndex aIndex({OKeyType::Double}, {TAscendingOrder::ASC});
    auto p1 = OKeyValue::createKeyValue(1);
    p1->pushKey(xShared);
    aIndex.AddKeyValue(std::move(p1));
    // The shared holder is reused for the next row, as a fetch loop does.
    xShared->setValue(ORowSetValue(sal_Int32(1)));
    auto p2 = OKeyValue::createKeyValue(2);
    p2->pushKey(xShared);
    aIndex.AddKeyValue(std::move(p2));
    EXPECT_EQ((std::vector<sal_Int32>{2, 1}), aIndex.CreateKeySet()->get());
}

TEST(OSortIndex, TextKeysOrderByCodeUnitsWhateverTheirLengthAndWidth)
{
    using V = std::vector<std::vector<ORowSetValue>>;
    const auto ASC = TAscendingOrder::ASC;
    const auto DESC = TAscendingOrder::DESC;
    const auto TEXT = OKeyType::String;
    const ORowSetValue null;
    struct Case
    {
        std::vector<OKeyType> types;
        std::vector<TAscendingOrder> dirs;
        V rows;
        std::vector<sal_Int32> expected;
    };
    const Case aCases[] = {
        // Around 8 code units, a NUL in a text, a code unit above 127, NULL and the empty text.
        {{TEXT},
         {ASC},
         V{{text(u"k9")},
           {text(u"k10")},
           {null},
           {text(u"")},
           {text(u"abcdefghij")},
           {text(u"abcdefgh")},
           {text(u"abcdefghi")},
           {ORowSetValue(rtl::OUString(u"abcdefgh\0", 9))},
           {text(u"\u00E9")},
           {text(u"z")}},
         {3, 4, 6, 8, 7, 5, 2, 1, 10, 9}},
        // Descending: ties still in the order they came, NULL last.
        {{TEXT},
         {DESC},
         V{{text(u"b")}, {text(u"a")}, {text(u"b")}, {null}, {text(u"a")}},
         {1, 3, 2, 5, 4}},
        // Code units of 256 and more, before and after others.
        {{TEXT},
         {ASC},
         V{{text(u"b")}, {text(u"\u20AC")}, {text(u"a")}, {text(u"\u0101")}, {text(u"\u00E9")}},
         {3, 1, 5, 4, 2}},
        {{TEXT},
         {ASC},
         V{{text(u"abcdefghijk")}, {text(u"abcdefghij")}, {text(u"\u20AC")}, {text(u"abcdefgh")}},
         {4, 2, 1, 3}},
        // A "no key" column beside the one text key.
        {{OKeyType::None, TEXT}, {ASC, ASC}, V{{num(1), text(u"b")}, {num(2), text(u"a")}}, {2, 1}},
        // ... whose NULLs are no smaller than its other values.
        {{OKeyType::None, TEXT, OKeyType::Double},
         {ASC, ASC, ASC},
         V{{null, text(u"a"), num(2)}, {num(1), text(u"a"), num(1)}},
         {2, 1}},
    };
    for (std::size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aCases[i].expected,
                  sortPositions(aCases[i].types, aCases[i].dirs, aCases[i].rows))
            << "case " << i;
}

TEST(OSortIndex, RowsAddedAfterAKeySetSortWithTheOthers)
{
    OSortIndex aIndex({OKeyType::String}, {TAscendingOrder::ASC});
    auto add = [&](sal_Int32 nPos, const char16_t* pText)
    {
        const ORowSetValue aValue = text(pText);
        const ORowSetValue* aKeys[] = {&aValue};
        aIndex.AddKeys(nPos, aKeys);
    };
    add(1, u"b");
    add(2, u"a");
    EXPECT_EQ((std::vector<sal_Int32>{2, 1}), aIndex.CreateKeySet()->get());
    add(3, u"a");
    EXPECT_EQ((std::vector<sal_Int32>{2, 3, 1}), aIndex.CreateKeySet()->get());
    EXPECT_EQ(aIndex.Count(), 3u);
}

// Many rows of one text key against std::stable_sort of the texts (std::u16string orders by
// code unit, then length): heads shared over 8 code units, long tails, NULL, the empty text,
// NULs, both directions; positions in table order, in another order, a text of wide code
// units among them, and the same rows given as texts instead of row values.
TEST(OSortIndex, ManyTextKeysOrderAsTheirTexts)
{
    struct Row
    {
        sal_Int32 nPos;
        std::optional<std::u16string> aText;
    };
    std::vector<Row> aRows;
    sal_uInt32 nSeed = 12345;
    auto next = [&nSeed] { return nSeed = nSeed * 1103515245u + 12345u; };
    const std::u16string aStems[] = {u"", u"k", u"k1", u"abcdefgh", u"abcdefg", u"zz", u"\u00E9"};
    for (sal_Int32 n = 1; n <= 2000; ++n)
    {
        const sal_uInt32 r = next() >> 8;
        if (r % 17 == 0)
        {
            aRows.push_back({n, std::nullopt});
            continue;
        }
        std::u16string aText = aStems[r % std::size(aStems)];
        for (sal_uInt32 k = (r >> 4) % 6; k > 0; --k)
            aText.push_back(char16_t(u'0' + (next() >> 12) % 3));
        if (r % 29 == 0)
            aText.push_back(u'\0');
        aRows.push_back({n, std::move(aText)});
    }
    auto check = [](std::vector<Row> aInput, TAscendingOrder eDir, bool bAsTexts)
    {
        OSortIndex aIndex({OKeyType::String}, {eDir});
        for (const Row& r : aInput)
        {
            if (bAsTexts)
            {
                aIndex.AddText(r.nPos, r.aText ? std::optional<std::u16string_view>(*r.aText)
                                               : std::nullopt);
                continue;
            }
            const ORowSetValue aValue =
                r.aText ? ORowSetValue(rtl::OUString(r.aText->data(), sal_Int32(r.aText->size())))
                        : ORowSetValue();
            const ORowSetValue* aKeys[] = {&aValue};
            aIndex.AddKeys(r.nPos, aKeys);
        }
        return stableKeyOrder(std::move(aInput), &Row::aText, eDir) == aIndex.CreateKeySet()->get();
    };
    std::vector<Row> aShuffled = aRows;
    for (std::size_t i = aShuffled.size(); i > 1; --i)
        std::swap(aShuffled[i - 1], aShuffled[next() % i]);
    std::vector<Row> aWideLate = aRows;
    aWideLate[1500].aText = u"\u20AC";
    for (const auto eDir : {TAscendingOrder::ASC, TAscendingOrder::DESC})
        for (bool bAsTexts : {false, true})
        {
            EXPECT_TRUE(check(aRows, eDir, bAsTexts)) << int(eDir) << bAsTexts;
            EXPECT_TRUE(check(aShuffled, eDir, bAsTexts)) << int(eDir) << bAsTexts;
            EXPECT_TRUE(check(aWideLate, eDir, bAsTexts)) << int(eDir) << bAsTexts;
        }
}

// A key set whose first rows are put in order first holds the same order as one sorted at
// once: its first rows before the rest is sorted, all of them once anything asks for more.
// Single text and number keys (the short entries), a wide text (the key columns), two keys;
// both directions; many ties and nulls; positions in table order and shuffled.
TEST(OSortIndex, AKeySetSortedFirstRowsFirstHoldsTheSameOrder)
{
    const auto ASC = TAscendingOrder::ASC;
    const auto DESC = TAscendingOrder::DESC;
    struct Case
    {
        const char* what;
        std::vector<OKeyType> types;
        std::vector<TAscendingOrder> dirs;
        bool bShuffled, bWide;
    };
    const Case aCases[] = {
        {"text", {OKeyType::String}, {ASC}, false, false},
        {"text desc, shuffled", {OKeyType::String}, {DESC}, true, false},
        {"number", {OKeyType::Double}, {ASC}, false, false},
        {"number desc, shuffled", {OKeyType::Double}, {DESC}, true, false},
        {"wide text", {OKeyType::String}, {ASC}, false, true},
        {"number desc, text", {OKeyType::Double, OKeyType::String}, {DESC, ASC}, true, false},
    };
    constexpr sal_Int32 ROWS = 3000;
    for (const Case& c : aCases)
    {
        sal_uInt32 nSeed = 777;
        auto next = [&nSeed] { return (nSeed = nSeed * 1103515245u + 12345u) >> 8; };
        std::vector<sal_Int32> aPositions(ROWS);
        std::iota(aPositions.begin(), aPositions.end(), 1);
        if (c.bShuffled)
            for (std::size_t i = aPositions.size(); i > 1; --i)
                std::swap(aPositions[i - 1], aPositions[next() % i]);
        std::vector<std::vector<ORowSetValue>> aRows;
        for (sal_Int32 n = 0; n < ROWS; ++n)
        {
            std::vector<ORowSetValue> aRow;
            for (OKeyType eType : c.types)
            {
                const sal_uInt32 r = next();
                if (r % 13 == 0)
                    aRow.emplace_back();
                else if (eType == OKeyType::Double)
                    aRow.push_back(num(double(r % 50)));
                else
                    aRow.push_back(ORowSetValue(
                        rtl::OUString::number(sal_Int32(r % 97)) +
                        (c.bWide && n == ROWS / 2 ? rtl::OUString(u"\u20AC") : rtl::OUString())));
            }
            aRows.push_back(std::move(aRow));
        }
        auto makeIndex = [&]
        {
            auto pIndex = std::make_unique<OSortIndex>(c.types, c.dirs);
            for (sal_Int32 n = 0; n < ROWS; ++n)
            {
                std::vector<const ORowSetValue*> aKeys;
                for (const ORowSetValue& v : aRows[std::size_t(n)])
                    aKeys.push_back(&v);
                pIndex->AddKeys(aPositions[std::size_t(n)], aKeys);
            }
            return pIndex;
        };
        const std::vector<sal_Int32> aAll = makeIndex()->CreateKeySet()->get();
        for (const std::size_t nFirst :
             {std::size_t(1), std::size_t(64), std::size_t(ROWS / 16 + 1)})
        {
            SCOPED_TRACE(std::string(c.what) + ", first " + std::to_string(nFirst));
            const bool bLazy = nFirst <= ROWS / 16;
            rtl::Reference<OKeySet> xSet = OSortIndex::CreateKeySet(makeIndex(), nFirst);
            EXPECT_TRUE(xSet->isFrozen());
            EXPECT_EQ(xSet->count(), std::size_t(ROWS));
            EXPECT_EQ(xSet->settledCount(), bLazy ? nFirst : std::size_t(ROWS));
            const sal_Int32* pFirst = xSet->settled(nFirst);
            EXPECT_EQ(std::vector<sal_Int32>(pFirst, pFirst + nFirst),
                      std::vector<sal_Int32>(aAll.begin(), aAll.begin() + std::ptrdiff_t(nFirst)));
            EXPECT_EQ(xSet->settledCount(), bLazy ? nFirst : std::size_t(ROWS));
            // One row more, or the whole vector, sorts the rest.
            if (nFirst == 1)
            {
                EXPECT_EQ(xSet->settled(2)[1], aAll[1]);
            }
            EXPECT_EQ(xSet->get(), aAll);
            EXPECT_EQ(xSet->settledCount(), std::size_t(ROWS));
        }
    }
}

// Number keys of which only the first comes with each row, the others read when the order needs
// them: the same order as rows added with all their keys, for the first rows and for all, and
// for the first rows only the later keys of the rows whose first key ties with theirs are read.
// Two and three keys, both directions, ties, nulls, 0 and -0, infinities; a NaN or a text among
// the later keys, and a NaN first key part way (all keys are then read, and taken from there).
TEST(OSortIndex, LaterNumberKeysReadWhenTheOrderNeedsThemGiveTheSameOrder)
{
    const auto ASC = TAscendingOrder::ASC;
    const auto DESC = TAscendingOrder::DESC;
    const double INF = std::numeric_limits<double>::infinity();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    enum class Odd
    {
        None,
        LaterNaN,  // one row's second key is NaN
        LaterText, // one row's second key comes as a text
        FirstNaN   // a row part way has a NaN first key
    };
    struct Case
    {
        const char* what;
        std::vector<TAscendingOrder> dirs;
        Odd eOdd;
        bool bAllReadFirst; // the first rows need every row's later keys
    };
    const Case aCases[] = {
        {"desc, asc", {DESC, ASC}, Odd::None, false},
        {"asc, desc, asc", {ASC, DESC, ASC}, Odd::None, false},
        {"asc, asc", {ASC, ASC}, Odd::None, false},
        {"a NaN later key", {DESC, ASC}, Odd::LaterNaN, true},
        {"a text later key", {ASC, ASC}, Odd::LaterText, true},
        {"a NaN first key", {DESC, ASC}, Odd::FirstNaN, true},
    };
    constexpr std::size_t ROWS = 3000;
    const double aOddValues[] = {0.0, -0.0, INF, -INF, 1e300, -1e-300};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<OKeyType> aTypes(c.dirs.size(), OKeyType::Double);
        sal_uInt32 nSeed = 4242;
        auto next = [&nSeed] { return (nSeed = nSeed * 1103515245u + 12345u) >> 8; };
        std::vector<std::vector<OSortKey>> aRows(ROWS);
        for (std::size_t n = 0; n < ROWS; ++n)
            for (std::size_t k = 0; k < aTypes.size(); ++k)
            {
                const sal_uInt32 r = next();
                if (r % 17 == 0)
                    aRows[n].emplace_back();
                else if (r % 23 == 0)
                    aRows[n].push_back(OSortKey::number(aOddValues[r % std::size(aOddValues)]));
                else
                    aRows[n].push_back(OSortKey::number(double(r % (k == 0 ? 40 : 5))));
            }
        // The odd row lies among the first ones, where the first page reads later keys.
        std::vector<std::size_t> aBest(ROWS);
        std::iota(aBest.begin(), aBest.end(), std::size_t(0));
        const std::size_t nOdd = 7;
        const std::u16string aText(u"3");
        if (c.eOdd == Odd::LaterNaN)
            aRows[nOdd][1] = OSortKey::number(NaN);
        if (c.eOdd == Odd::LaterText)
            aRows[nOdd][1] = OSortKey::text(aText);
        if (c.eOdd == Odd::FirstNaN)
            aRows[ROWS / 2][0] = OSortKey::number(NaN);
        // The odd row's first key is the first (a null key ascending), so its row is read.
        if (c.eOdd == Odd::LaterNaN || c.eOdd == Odd::LaterText)
            aRows[nOdd][0] = c.dirs[0] == DESC ? OSortKey::number(INF) : OSortKey();
        auto allKeys = [&]
        {
            auto pIndex = std::make_unique<OSortIndex>(aTypes, c.dirs);
            for (std::size_t n = 0; n < ROWS; ++n)
                pIndex->AddRow(sal_Int32(n + 1), aRows[n]);
            return pIndex;
        };
        std::size_t nReads = 0;
        auto laterKeys = [&]
        {
            auto pIndex = std::make_unique<OSortIndex>(aTypes, c.dirs);
            pIndex->readLaterKeysThrough(
                [&](std::size_t nRow, std::span<OSortKey> aKeys)
                {
                    ++nReads;
                    std::copy(aRows[nRow].begin() + 1, aRows[nRow].end(), aKeys.begin());
                });
            EXPECT_TRUE(pIndex->readsLaterKeys());
            for (std::size_t n = 0; n < ROWS; ++n)
            {
                const OSortKey& rFirst = aRows[n][0];
                const bool bNull = rFirst.eKind == OSortKey::Kind::Null;
                if (pIndex->readsLaterKeys() &&
                    pIndex->AddFirstNumber(sal_Int32(n + 1),
                                           bNull ? std::nullopt : std::optional(rFirst.fNumber)))
                    continue;
                pIndex->AddRow(sal_Int32(n + 1), aRows[n]);
            }
            EXPECT_EQ(pIndex->readsLaterKeys(), c.eOdd != Odd::FirstNaN);
            return pIndex;
        };
        // Without a NaN, the order of a sort of all at once; with one, whatever the rows added
        // with all their keys give in the same steps (a NaN orders with nothing).
        const bool bNaN = c.eOdd == Odd::LaterNaN || c.eOdd == Odd::FirstNaN;
        const std::vector<sal_Int32> aAll = allKeys()->CreateKeySet()->get();
        nReads = 0;
        EXPECT_EQ(laterKeys()->CreateKeySet()->get(), aAll);
        // The NaN first key read the rows before it, the rows after it came whole.
        EXPECT_EQ(nReads, c.eOdd == Odd::FirstNaN ? ROWS / 2 : ROWS);
        for (const std::size_t nFirst : {std::size_t(1), std::size_t(64)})
        {
            SCOPED_TRACE(nFirst);
            rtl::Reference<OKeySet> xAll = OSortIndex::CreateKeySet(allKeys(), nFirst);
            const sal_Int32* pAll = xAll->settled(nFirst);
            const std::vector<sal_Int32> aFirst(pAll, pAll + nFirst);
            if (!bNaN)
            {
                EXPECT_EQ(aFirst, std::vector<sal_Int32>(aAll.begin(),
                                                         aAll.begin() + std::ptrdiff_t(nFirst)));
                EXPECT_EQ(xAll->get(), aAll);
            }
            nReads = 0;
            rtl::Reference<OKeySet> xSet = OSortIndex::CreateKeySet(laterKeys(), nFirst);
            const sal_Int32* pFirst = xSet->settled(nFirst);
            EXPECT_EQ(std::vector<sal_Int32>(pFirst, pFirst + nFirst), aFirst);
            if (c.bAllReadFirst)
            {
                EXPECT_GE(nReads, c.eOdd == Odd::FirstNaN ? ROWS / 2 : ROWS);
            }
            else
            {
                // The ties of the first rows' last first key and the rows before it: few.
                EXPECT_GT(nReads, 0u);
                EXPECT_LT(nReads, ROWS / 8);
            }
            EXPECT_EQ(xSet->get(), xAll->get());
        }
    }
}

// Many rows of one number key against std::stable_sort of the numbers: ties, 0 and -0 (equal),
// infinities, tiny and huge values, NULL, both directions; positions in table order and
// shuffled; given as numbers, as number values and as texts that read as numbers.
TEST(OSortIndex, ManyNumberKeysOrderAsTheirNumbers)
{
    struct Row
    {
        sal_Int32 nPos;
        std::optional<double> fNumber;
    };
    const double aValues[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              -2.25,
                              1e-300,
                              -1e-300,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(),
                              123456.78};
    std::vector<Row> aRows;
    sal_uInt32 nSeed = 777;
    auto next = [&nSeed] { return nSeed = nSeed * 1103515245u + 12345u; };
    for (sal_Int32 n = 1; n <= 3000; ++n)
    {
        const sal_uInt32 r = next() >> 8;
        if (r % 13 == 0)
            aRows.push_back({n, std::nullopt});
        else if (r % 3 == 0)
            aRows.push_back({n, aValues[(r >> 4) % std::size(aValues)]});
        else
            aRows.push_back({n, double(sal_Int32((r >> 4) % 2001) - 1000) / 8});
    }
    enum class As
    {
        Numbers,
        Values,
        Texts
    };
    auto check = [](std::vector<Row> aInput, TAscendingOrder eDir, As eAs)
    {
        OSortIndex aIndex({OKeyType::Double}, {eDir});
        for (const Row& r : aInput)
        {
            if (eAs == As::Numbers)
            {
                aIndex.AddNumber(r.nPos, r.fNumber);
                continue;
            }
            ORowSetValue aValue;
            if (r.fNumber && eAs == As::Values)
                aValue = ORowSetValue(*r.fNumber);
            else if (r.fNumber)
            {
                char aText[64];
                std::snprintf(aText, sizeof aText, "%.17g", *r.fNumber);
                aValue = ORowSetValue(rtl::OUString::createFromAscii(aText));
            }
            const ORowSetValue* aKeys[] = {&aValue};
            aIndex.AddKeys(r.nPos, aKeys);
        }
        return stableKeyOrder(std::move(aInput), &Row::fNumber, eDir) ==
               aIndex.CreateKeySet()->get();
    };
    std::vector<Row> aShuffled = aRows;
    for (std::size_t i = aShuffled.size(); i > 1; --i)
        std::swap(aShuffled[i - 1], aShuffled[next() % i]);
    for (const auto eDir : {TAscendingOrder::ASC, TAscendingOrder::DESC})
        for (As eAs : {As::Numbers, As::Values, As::Texts})
        {
            EXPECT_TRUE(check(aRows, eDir, eAs)) << int(eDir) << int(eAs);
            EXPECT_TRUE(check(aShuffled, eDir, eAs)) << int(eDir) << int(eAs);
        }
}

TEST(OSortIndex, ANaNNumberKeyLeavesEveryRowInTheResult)
{
    // NaN orders with nothing (it compares equal to every number); its row is still listed once.
    OSortIndex aIndex({OKeyType::Double}, {TAscendingOrder::ASC});
    aIndex.AddNumber(1, 3.0);
    aIndex.AddNumber(2, std::numeric_limits<double>::quiet_NaN());
    aIndex.AddNumber(3, std::nullopt);
    aIndex.AddNumber(4, 1.0);
    std::vector<sal_Int32> aOrder = aIndex.CreateKeySet()->get();
    std::sort(aOrder.begin(), aOrder.end());
    EXPECT_EQ(aOrder, (std::vector<sal_Int32>{1, 2, 3, 4}));
}

TEST(OSortIndex, NumberRowsAddedAfterAKeySetSortWithTheOthers)
{
    OSortIndex aIndex({OKeyType::Double}, {TAscendingOrder::DESC});
    aIndex.AddNumber(1, 1.0);
    aIndex.AddNumber(2, 2.0);
    EXPECT_EQ((std::vector<sal_Int32>{2, 1}), aIndex.CreateKeySet()->get());
    aIndex.AddNumber(3, 2.0);
    aIndex.AddNumber(0, std::nullopt);
    EXPECT_EQ((std::vector<sal_Int32>{2, 3, 1, 0}), aIndex.CreateKeySet()->get());
}

namespace
{

// Raw rows 1..n with a deleted mark each; position 0 is before the first, n + 1 after the last.
class FakeCursor : public IResultSetHelper
{
public:
    explicit FakeCursor(std::vector<bool> aDeleted) : m_aDeleted(std::move(aDeleted)) {}
    bool move(Movement e, sal_Int32 nOffset, bool) override
    {
        sal_Int32 n = sal_Int32(m_aDeleted.size());
        switch (e)
        {
        case NEXT:
            m_nPos = std::min(m_nPos + 1, n + 1);
            break;
        case PRIOR:
            m_nPos = std::max(m_nPos - 1, 0);
            break;
        case FIRST:
            m_nPos = n ? 1 : 1;
            break;
        case LAST:
            m_nPos = n;
            break;
        case RELATIVE:
            m_nPos += nOffset;
            break;
        case ABSOLUTE:
        case BOOKMARK:
            m_nPos = nOffset;
            break;
        }
        ++m_nMoves;
        return m_nPos >= 1 && m_nPos <= n;
    }
    sal_Int32 getDriverPos() const override { return m_nPos; }
    bool deletedVisible() const override { return m_bVisible; }
    bool isRowDeleted() const override
    {
        return m_nPos >= 1 && m_nPos <= sal_Int32(m_aDeleted.size()) &&
               m_aDeleted[std::size_t(m_nPos) - 1];
    }

    std::vector<bool> m_aDeleted;
    sal_Int32 m_nPos = 0;
    sal_Int32 m_nMoves = 0;
    bool m_bVisible = false;
};

} // namespace

TEST(OSkipDeletedSet, MovementsLeaveOutDeletedRows)
{
    // raw rows:      1      2     3      4     5      6
    FakeCursor aCursor({true, false, true, false, false, true});
    OSkipDeletedSet aSet(&aCursor);
    using H = IResultSetHelper;
    struct Step
    {
        H::Movement e;
        sal_Int32 offset;
        bool moved;
        sal_Int32 rawPos;
    };
    const Step aSteps[] = {
        {H::NEXT, 1, true, 2},      {H::NEXT, 1, true, 4},      {H::NEXT, 1, true, 5},
        {H::NEXT, 1, false, 7},     {H::PRIOR, 1, true, 5},     {H::FIRST, 0, true, 2},
        {H::LAST, 0, true, 5},      {H::ABSOLUTE, 2, true, 4},  {H::ABSOLUTE, -1, true, 5},
        {H::ABSOLUTE, -3, true, 2}, {H::ABSOLUTE, 4, false, 7}, {H::ABSOLUTE, 1, true, 2},
        {H::RELATIVE, 2, true, 5},  {H::RELATIVE, -1, true, 4}, {H::RELATIVE, -5, false, 0},
        {H::BOOKMARK, 4, true, 4},  {H::BOOKMARK, 3, false, 3},
    };
    for (std::size_t i = 0; i < std::size(aSteps); ++i)
    {
        const Step& s = aSteps[i];
        EXPECT_EQ(s.moved, aSet.skipDeleted(s.e, s.offset, true)) << "step " << i;
        EXPECT_EQ(s.rawPos, aCursor.m_nPos) << "step " << i;
    }
    EXPECT_EQ(1, aSet.getMappedPosition(2));
    EXPECT_EQ(3, aSet.getMappedPosition(5));
    EXPECT_EQ(-1, aSet.getMappedPosition(3));

    // A row deleted through the cursor drops out of the numbering; a new one is appended.
    aCursor.m_aDeleted[3] = true;
    aSet.deletePosition(4);
    EXPECT_EQ(2, aSet.getMappedPosition(5));
    aCursor.m_aDeleted.push_back(false);
    aSet.insertNewPosition(7);
    EXPECT_EQ(3, aSet.getMappedPosition(7));
    EXPECT_TRUE(aSet.skipDeleted(H::ABSOLUTE, 3, true));
    EXPECT_EQ(7, aCursor.m_nPos);
    // A row appended at a position below the known ones is still found, and so are the rest.
    aSet.insertNewPosition(3);
    EXPECT_EQ(4, aSet.getMappedPosition(3));
    EXPECT_EQ(1, aSet.getMappedPosition(2));
    EXPECT_EQ(3, aSet.getMappedPosition(7));
    EXPECT_EQ(-1, aSet.getMappedPosition(4));
    aSet.deletePosition(7);
    EXPECT_EQ(3, aSet.getMappedPosition(3));
}

TEST(OSkipDeletedSet, EdgeCases)
{
    using H = IResultSetHelper;
    {
        FakeCursor aAllDeleted({true, true});
        OSkipDeletedSet aSet(&aAllDeleted);
        EXPECT_FALSE(aSet.skipDeleted(H::FIRST, 0, true));
        EXPECT_FALSE(aSet.skipDeleted(H::LAST, 0, true));
        EXPECT_FALSE(aSet.skipDeleted(H::ABSOLUTE, 1, true));
        EXPECT_FALSE(aSet.skipDeleted(H::ABSOLUTE, -1, true));
    }
    {
        FakeCursor aEmpty({});
        OSkipDeletedSet aSet(&aEmpty);
        EXPECT_FALSE(aSet.skipDeleted(H::NEXT, 1, true));
        EXPECT_FALSE(aSet.skipDeleted(H::LAST, 0, true));
    }
    {
        // With deleted rows shown, the helper's own movement is used.
        FakeCursor aShown({true, false});
        aShown.m_bVisible = true;
        OSkipDeletedSet aSet(&aShown);
        EXPECT_TRUE(aSet.skipDeleted(H::NEXT, 1, true));
        EXPECT_EQ(1, aShown.m_nPos);
    }
}
