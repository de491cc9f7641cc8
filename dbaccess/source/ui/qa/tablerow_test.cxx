// Rows of the table design through the clipboard: the stream form field by field, numbers and
// texts as control defaults, a key column read back, and the format offered only for rows.
#include <misc/tablerowexchange.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/fmgridif.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

// A column as a driver describes it.
orv::Reference<beans::XPropertySet> column(const orv::Any& rControlDefault, bool bCurrency = false)
{
    // The bag is held by a counted reference while it is filled. The interface reference made in
    // the return statement takes its own count before x lets go, so the column outlives this
    // function.
    rtl::Reference<FmPropertyBag> x = new FmPropertyBag;
    x->declareProperty(u"Name", orv::typeOf<OUString>(), orv::Any(OUString(u"PRICE")));
    x->declareProperty(u"Description", orv::typeOf<OUString>(), orv::Any(OUString(u"net")));
    // The values differ from one another where they can, so that two fields swapped in the stream
    // show up in the list compared below.
    x->declareProperty(u"Type", orv::typeOf<sal_Int32>(), orv::Any(DataType::DECIMAL));
    x->declareProperty(u"Precision", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(8)));
    x->declareProperty(u"Scale", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(2)));
    x->declareProperty(u"IsNullable", orv::typeOf<sal_Int32>(), orv::Any(ColumnValue::NO_NULLS));
    x->declareProperty(u"FormatKey", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(4)));
    x->declareProperty(u"IsAutoIncrement", orv::typeOf<bool>(), orv::Any(false));
    x->declareProperty(u"IsCurrency", orv::typeOf<bool>(), orv::Any(bCurrency));
    // Declared without a fixed type, because the tests put integers, a double, a text and an empty
    // value here.
    x->declareProperty(u"ControlDefault", orv::Type(), rControlDefault);
    return x.get();
}

// The bytes the exchange offers for its rows.
std::vector<sal_Int8> offered(const std::vector<dared::OTableRowSP>& rRows,
                              std::vector<sal_uInt32>* pFormats = nullptr)
{
    // The exchange stays referenced here for as long as the helper reads from it.
    rtl::Reference<dared::OTableRowExchange> x = new dared::OTableRowExchange(rRows);
    const TransferableDataHelper aData(x.get());
    // The formats are copied before the bytes are fetched, so a caller gets the list even when the
    // row format is not among them and the function returns early with no bytes.
    if (pFormats)
        *pFormats = aData.GetFormats();
    orv::Sequence<sal_Int8> aBytes;
    if (!aData.GetSequence(QOT_FORMATSTR_ID_SBA_TABED, aBytes))
        return {};
    return std::vector<sal_Int8>(aBytes.begin(), aBytes.end());
}

TEST(TableRowExchange, RowsTravelFieldByFieldInTheirOrder)
{
    SolarMutexGuard aGuard;
    const std::vector<sal_Int8> aBytes =
        offered({std::make_shared<dared::OTableRow>(column(orv::Any(sal_Int32(5)), true)),
                 std::make_shared<dared::OTableRow>()});
    // Fatal, since the reads below make sense only with bytes to read.
    ASSERT_FALSE(aBytes.empty());
    QvMemoryStream aStream(aBytes.data(), aBytes.size());
    sal_Int32 nCount = 0, nPos = 0, nHas = 0, nKind = 0;
    // The stream opens with the number of rows. Each row then starts with its position and a flag
    // telling whether a description follows.
    aStream >> nCount >> nPos >> nHas;
    EXPECT_EQ(nCount, 2);
    // Neither row was given a position, and -1 is what travels for that.
    EXPECT_EQ(nPos, -1);
    EXPECT_EQ(nHas, 1);
    OUString aName, aDescription;
    aStream.ReadByteString(aName);
    aStream.ReadByteString(aDescription);
    EXPECT_EQ(aName, u"PRICE");
    EXPECT_EQ(aDescription, u"net");
    double fDefault = 0;
    aStream >> nKind >> fDefault;
    // The kind comes before the value and tells the reader what to read next: 1 announces a
    // double, so the sal_Int32 5 put in above arrives as 5.0.
    EXPECT_EQ(nKind, 1);
    EXPECT_EQ(fDefault, 5.0);
    // type, precision, scale, nullability, format, alignment, auto increment, key, currency
    std::vector<sal_Int32> aFields(9);
    for (sal_Int32& n : aFields)
        aStream >> n;
    // In order: DECIMAL is 3, precision 8, scale 2, NO_NULLS 0, format key 4, then alignment, auto
    // increment and key at 0, and the currency flag passed to column() as 1.
    EXPECT_EQ(aFields, (std::vector<sal_Int32>{3, 8, 2, 0, 4, 0, 0, 0, 1}));
    // the empty row: its position and no description
    aStream >> nPos >> nHas;
    EXPECT_EQ(nPos, -1);
    EXPECT_EQ(nHas, 0);
    EXPECT_FALSE(aStream.GetError());
    // With no stream error and the position at the end, the fields read above account for exactly
    // the bytes written, none missing and none left over.
    EXPECT_EQ(aStream.Tell(), aBytes.size());

    // A second stream over the same bytes, as the first one now stands at its end.
    QvMemoryStream aAgain(aBytes.data(), aBytes.size());
    const std::vector<dared::OTableRowSP> aRows = dared::ReadTableRows(aAgain);
    ASSERT_EQ(aRows.size(), 2u);
    ASSERT_NE(aRows[0]->GetActFieldDescr(), nullptr);
    const dared::TableFieldDescription& r = *aRows[0]->GetActFieldDescr();
    EXPECT_EQ(r.GetName(), u"PRICE");
    EXPECT_EQ(r.GetType(), DataType::DECIMAL);
    EXPECT_EQ(r.GetPrecision(), 8);
    EXPECT_EQ(r.GetScale(), 2);
    EXPECT_FALSE(r.IsNullable());
    EXPECT_TRUE(r.IsCurrency());
    EXPECT_EQ(r.GetControlDefault(), orv::Any(5.0));
    // A row without a description keeps its place in the list and comes back with a null
    // description, so callers have to test for it.
    EXPECT_EQ(aRows[1]->GetActFieldDescr(), nullptr);
}

TEST(TableRowExchange, ControlDefaultsAreNumbersOrTexts)
{
    SolarMutexGuard aGuard;
    // Numbers of whatever width come back as doubles. 4000000000 lies above the sal_Int32 maximum
    // of 2147483647 and so shows that the value is not forced through a signed 32-bit integer. An
    // empty value comes back as an empty text, not as an empty Any.
    const struct
    {
        orv::Any value;
        orv::Any readBack;
    } aCases[] = {
        {orv::Any(sal_uInt32(4000000000u)), orv::Any(4000000000.0)},
        {orv::Any(sal_Int16(-3)), orv::Any(-3.0)},
        {orv::Any(2.5), orv::Any(2.5)},
        {orv::Any(OUString(u"none yet")), orv::Any(OUString(u"none yet"))},
        {orv::Any(), orv::Any(OUString())},
    };
    for (const auto& c : aCases)
    {
        const std::vector<sal_Int8> aBytes =
            offered({std::make_shared<dared::OTableRow>(column(c.value))});
        QvMemoryStream aStream(aBytes.data(), aBytes.size());
        const auto aRows = dared::ReadTableRows(aStream);
        ASSERT_EQ(aRows.size(), 1u);
        EXPECT_EQ(aRows[0]->GetActFieldDescr()->GetControlDefault(), c.readBack)
            << c.value.getValueTypeName().toUtf8().getStr();
    }
}

TEST(TableRowExchange, AKeyColumnIsReadBackWithoutNullsAndNoRowsOfferNoFormat)
{
    SolarMutexGuard aGuard;
    auto pRow = std::make_shared<dared::OTableRow>(column(orv::Any()));
    // column() declares NO_NULLS. Allowing nulls first makes the false read back below a result of
    // the key mark and not of the declaration.
    pRow->GetActFieldDescr()->SetIsNullable(ColumnValue::NULLABLE);
    pRow->GetActFieldDescr()->SetPrimaryKey(true);
    const std::vector<sal_Int8> aBytes = offered({pRow});
    QvMemoryStream aStream(aBytes.data(), aBytes.size());
    const auto aRows = dared::ReadTableRows(aStream);
    ASSERT_EQ(aRows.size(), 1u);
    EXPECT_TRUE(aRows[0]->GetActFieldDescr()->IsPrimaryKey());
    EXPECT_FALSE(aRows[0]->GetActFieldDescr()->IsNullable());

    // Filled beforehand, so that an empty list afterwards proves it was overwritten.
    std::vector<sal_uInt32> aFormats{1};
    EXPECT_TRUE(offered({}, &aFormats).empty());
    EXPECT_TRUE(aFormats.empty());
    // a count the bytes do not hold reads the rows there are
    const sal_Int8 aShort[] = {9, 0, 0, 0};
    // The four bytes hold a count and nothing after it, so the reader has to stop at the end of
    // the stream instead of making rows up to the count.
    QvMemoryStream aTruncated(aShort, sizeof aShort);
    EXPECT_TRUE(dared::ReadTableRows(aTruncated).empty());
}

} // namespace
