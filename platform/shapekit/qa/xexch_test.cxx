// Fill exchange data: a fill set written and read back over another pool, records of other
// ids stepped over, and streams that are not fill exchange data, or lie about their lengths,
// refused with nothing read.
#include <shapekit/itemids.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/xexch.hxx>
#include <shapekit/xitems.hxx>

#include <basetools/stream.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

namespace
{
// Writer and reader have separate models, so the values must pass through the stream: nothing in
// the reader's pool could have supplied them. The name holds a non-ASCII letter, which also has to
// survive the text encoding used in the stream.
TEST(FillExchange, TheFillSetComesBackOverTheReadersPool)
{
    QdrModel aWriter, aReader;
    // The range starts at the line attributes, so this set really can hold the line colour put
    // below. A range of fill attributes alone would leave the last check with nothing to prove.
    QfxItemSet aSet(aWriter.GetItemPool(), XATTR_LINE_FIRST, XATTR_FILL_LAST);
    aSet.Put(XFillStyleItem(XFILL_SOLID));
    aSet.Put(XFillColorItem(u"Türkis", Color(0x12, 0x34, 0x56)));
    aSet.Put(XFillTransparenceItem(40));
    aSet.Put(XLineColorItem(u"Red", Color(COL_LIGHTRED)));
    QvMemoryStream aStream;
    XFillExchangeData(aSet).Write(aStream);
    // Writing leaves the position behind the data, so it goes back to the tag before reading.
    aStream.Seek(0);

    XFillExchangeData aRead(aReader.GetItemPool());
    ASSERT_TRUE(aRead.Read(aStream));
    const QfxItemSet& rRead = aRead.GetXFillAttrSet();
    EXPECT_EQ(rRead.GetPool(), &aReader.GetItemPool());
    EXPECT_EQ(static_cast<const XFillStyleItem&>(rRead.Get(XATTR_FILLSTYLE)).GetValue(),
              XFILL_SOLID);
    const auto& rColor = static_cast<const XFillColorItem&>(rRead.Get(XATTR_FILLCOLOR));
    EXPECT_EQ(rColor.GetColorValue(), Color(0x12, 0x34, 0x56));
    EXPECT_EQ(rColor.GetName(), u"Türkis");
    EXPECT_EQ(
        static_cast<const XFillTransparenceItem&>(rRead.Get(XATTR_FILLTRANSPARENCE)).GetValue(),
        40);
    EXPECT_NE(rRead.GetItemState(XATTR_LINECOLOR, false), QFX_ITEM_SET)
        << "only the fill attributes travel";
}

// The stream is laid out by hand: a 32-bit tag, a 16-bit record count, then for each record a
// 16-bit id, a 32-bit length and that many bytes.
TEST(FillExchange, RecordsOfOtherIdsAreSteppedOver)
{
    QvMemoryStream aStream;
    aStream << sal_uInt32(0x58464558) << sal_uInt16(2);
    // The length 3 is the only guide past this record. A reader that skipped too little would take
    // the payload bytes 1 and 2 for the next id and miss the fill style.
    aStream << sal_uInt16(XATTR_FILLGRADIENT) << sal_uInt32(3);
    aStream << sal_uInt8(1) << sal_uInt8(2) << sal_uInt8(3);
    aStream << sal_uInt16(XATTR_FILLSTYLE) << sal_uInt32(2) << sal_uInt16(XFILL_NONE);
    aStream.Seek(0);
    QdrModel aModel;
    XFillExchangeData aRead(aModel.GetItemPool());
    ASSERT_TRUE(aRead.Read(aStream));
    EXPECT_EQ(aRead.GetXFillAttrSet().GetItemState(XATTR_FILLSTYLE, false), QFX_ITEM_SET);
    EXPECT_EQ(
        static_cast<const XFillStyleItem&>(aRead.GetXFillAttrSet().Get(XATTR_FILLSTYLE)).GetValue(),
        XFILL_NONE);
    EXPECT_NE(aRead.GetXFillAttrSet().GetItemState(XATTR_FILLGRADIENT, false), QFX_ITEM_SET);
}

TEST(FillExchange, StreamsThatAreNoFillExchangeDataReadNothing)
{
    QdrModel aModel;
    struct Case
    {
        const char* pWhat;
        // A plain function pointer is enough because the lambdas capture nothing; each sees only
        // the stream it is given.
        void (*fWrite)(QvStream&);
    };
    // The cases fail at successive points: no header, a wrong tag, a count with no records behind
    // it, a length beyond the data, and fewer records than counted.
    const Case aCases[] = {
        {"empty", [](QvStream&) {}},
        {"another tag", [](QvStream& r) { r << sal_uInt32(0x12345678) << sal_uInt16(0); }},
        {"too many records",
         [](QvStream& r) { r << sal_uInt32(0x58464558) << sal_uInt16(0xFFFF); }},
        {"a length past the end",
         [](QvStream& r)
         {
             // The record claims 0x7FFFFFFF bytes while only two follow, so the length has to be
             // checked against what the stream still holds.
             r << sal_uInt32(0x58464558) << sal_uInt16(1) << sal_uInt16(XATTR_FILLSTYLE)
               << sal_uInt32(0x7FFFFFFF) << sal_uInt16(XFILL_SOLID);
         }},
        {"a record missing",
         [](QvStream& r)
         {
             // The first record is complete and valid; only the second of the two counted is
             // absent. The style already read must not remain in the set.
             r << sal_uInt32(0x58464558) << sal_uInt16(2) << sal_uInt16(XATTR_FILLSTYLE)
               << sal_uInt32(2) << sal_uInt16(XFILL_SOLID);
         }},
    };
    for (const Case& rCase : aCases)
    {
        QvMemoryStream aStream;
        rCase.fWrite(aStream);
        aStream.Seek(0);
        XFillExchangeData aRead(aModel.GetItemPool());
        // A set that starts with an item shows that a failed Read leaves it empty, and not merely
        // as it was before.
        aRead.GetXFillAttrSet().Put(XFillStyleItem(XFILL_HATCH));
        EXPECT_FALSE(aRead.Read(aStream)) << rCase.pWhat;
        EXPECT_EQ(aRead.GetXFillAttrSet().Count(), 0) << rCase.pWhat;
    }
}
} // namespace
