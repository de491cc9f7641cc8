/*
 * Exercises single items without a pool: type tokens, equality, access by member id, stream round
 * trips, and the items that hold enumerations, bytes or a global name. Items are mostly handled
 * through the base class, since that is where cloning, comparing, storing and creating have to
 * pick the derived behaviour. The last tests cover two helpers that use no items: the conversion
 * between dBASE field lengths and ODBC precision, and the replacement of variables in path texts.
 */
#include <itemstore/items.hxx>

#include <basetools/stream.hxx>
#include <orv/Sequence.hxx>

#include <gtest/gtest.h>

#include <memory>

using com::tav::quor::orv::Any;
using com::tav::quor::orv::makeAny;
using com::tav::quor::orv::Sequence;

namespace
{
// Enumeration items are abstract: each type says how many values it has.
struct ThreeItem : public QfxEnumItem
{
    ThreeItem(sal_uInt16 which, sal_uInt16 value = 0) : QfxEnumItem(which, value) {}
    sal_uInt16 GetValueCount() const override { return 3; }
    QfxPoolItem* Clone(QfxItemPool* = nullptr) const override { return new ThreeItem(*this); }
};

// Takes both operands as the base type, so that items of two different classes can meet in one
// comparison.
bool same(const QfxPoolItem& a, const QfxPoolItem& b)
{
    return a == b;
}
} // namespace

// A derived item's first value starts after the base, not inside its padding.
TEST(QfxPoolItem, DerivedValuesDoNotShareTheBasesPadding)
{
    struct Tail : QfxPoolItem
    {
        // Some ABIs place a derived class's first member in the unused bytes at the end of its
        // base. A single char would then fit without making the object larger, and the two sizes
        // would be equal.
        char c = 0;
        QfxPoolItem* Clone(QfxItemPool* = nullptr) const override { return new Tail(*this); }
    };
    EXPECT_GT(sizeof(Tail), sizeof(QfxPoolItem));
}

TEST(QfxPoolItem, TypeTokensFollowTheHierarchy)
{
    QfxAllEnumItem all(1);
    ThreeItem plain(1);
    QfxBoolItem flag(1);
    EXPECT_TRUE(all.IsA(TYPE(QfxAllEnumItem)));
    EXPECT_TRUE(all.IsA(TYPE(QfxEnumItem)));
    EXPECT_TRUE(all.IsA(TYPE(QfxEnumItemInterface)));
    EXPECT_TRUE(all.IsA(TYPE(QfxPoolItem)));
    // The relation holds upwards only: a sibling enumeration is not a QfxAllEnumItem, and the bool
    // item lies outside the enumeration branch altogether.
    EXPECT_FALSE(plain.IsA(TYPE(QfxAllEnumItem)));
    EXPECT_FALSE(flag.IsA(TYPE(QfxEnumItem)));
    EXPECT_NE(TYPE(QfxInt16Item), TYPE(QfxUInt16Item));
    // The checked cast gives the object itself when the type fits and null when it does not, so
    // the result has to be tested before use.
    EXPECT_EQ(PTR_CAST(QfxEnumItem, static_cast<QfxPoolItem*>(&all)), &all);
    EXPECT_EQ(PTR_CAST(QfxEnumItem, static_cast<QfxPoolItem*>(&flag)), nullptr);
}

TEST(QfxPoolItem, EqualityNeedsTypeAndValue)
{
    EXPECT_TRUE(QfxUInt16Item(1, 5) == QfxUInt16Item(2, 5)); // the which-id is not compared
    EXPECT_FALSE(QfxUInt16Item(1, 5) == QfxUInt16Item(1, 6));
    EXPECT_FALSE(same(QfxUInt16Item(1, 5), QfxInt16Item(1, 5)));
    EXPECT_TRUE(QfxVoidItem(1) == QfxVoidItem(2));
    EXPECT_TRUE(QfxStringItem(1, rtl::OUString(u"a")) == QfxStringItem(1, rtl::OUString(u"a")));
    std::unique_ptr<QfxPoolItem> clone(QfxRectangleItem(9, Rectangle(1, 2, 3, 4)).Clone());
    // The clone keeps the which-id 9, yet it equals the item with id 0 below because only type and
    // value count.
    EXPECT_EQ(clone->Which(), 9);
    EXPECT_TRUE(*clone == QfxRectangleItem(0, Rectangle(1, 2, 3, 4)));
    EXPECT_EQ(QfxInt32Item(1, -3).Compare(QfxInt32Item(1, 2)), -1);
}

TEST(QfxPoolItem, ValuesByMemberId)
{
    QfxPointItem point(1, Point(3, 4));
    Any v;
    ASSERT_TRUE(point.QueryValue(v, QfxPointItem::MID_Y));
    sal_Int32 n = 0;
    EXPECT_TRUE(v >>= n);
    EXPECT_EQ(n, 4);
    // The convert flag is combined with the member id and must not hide it: X is still the member
    // addressed, and Y keeps its 4.
    EXPECT_TRUE(point.PutValue(makeAny(sal_Int32(-8)), QfxPointItem::MID_X | QFX_MEMBER_CONVERT));
    EXPECT_EQ(point.GetValue(), Point(-8, 4));
    EXPECT_FALSE(point.QueryValue(v, 7));

    // Members 3 to 6 are left, top, width and height. The edges are inclusive, so a width of 5
    // from 10 ends at 14 and a height of 6 from 20 ends at 25.
    QfxRectangleItem rect(1, Rectangle(Point(10, 20), Size(5, 6)));
    struct Case
    {
        sal_uInt8 member;
        sal_Int32 value;
    } const cases[] = {{3, 10}, {4, 20}, {5, 5}, {6, 6}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(rect.QueryValue(v, c.member));
        EXPECT_TRUE(v >>= n);
        EXPECT_EQ(n, c.value) << int(c.member);
    }
    // Setting the width moves the right edge and leaves the left one: 10 + 50 - 1 = 59.
    EXPECT_TRUE(rect.PutValue(makeAny(sal_Int32(50)), QfxRectangleItem::MID_WIDTH));
    EXPECT_EQ(rect.GetValue(), Rectangle(10, 20, 59, 25));

    QfxUInt16Item u16(1);
    EXPECT_TRUE(u16.PutValue(makeAny(sal_Int32(65535))));
    EXPECT_EQ(u16.GetValue(), 65535);
    EXPECT_FALSE(u16.PutValue(makeAny(sal_Int32(70000)))); // does not fit
    EXPECT_FALSE(u16.PutValue(makeAny(rtl::OUString(u"x"))));
    // Neither the number that is too large nor the text has changed the item; a refused value
    // leaves the old one in place.
    EXPECT_EQ(u16.GetValue(), 65535);

    QfxBoolItem flag(1);
    EXPECT_TRUE(flag.PutValue(makeAny(true)));
    EXPECT_TRUE(flag.GetValue());

    QfxStringListItem list(1);
    // The final line break ends the second entry and does not start an empty third one, so the
    // text put together again has no break at its end.
    list.SetString(rtl::OUString(u"one\ntwo\n"));
    ASSERT_EQ(list.GetList().size(), 2u);
    EXPECT_EQ(list.GetString(), rtl::OUString(u"one\ntwo"));
    ASSERT_TRUE(list.QueryValue(v));
    Sequence<rtl::OUString> seq;
    EXPECT_TRUE(v >>= seq);
    EXPECT_EQ(seq.getLength(), 2);
}

TEST(QfxPoolItem, StoreAndCreateRoundTrip)
{
    // The four items are stored back to back and read in the same order. One that reads a
    // different number of bytes than it wrote would spoil those after it.
    QvMemoryStream s;
    const QfxUInt32Item u(1, 0xDEADBEEF);
    const QfxStringItem str(2, rtl::OUString(u"\u00e9x"));
    // The value 4 lies beyond the three values the type counts; storing keeps it all the same.
    const ThreeItem e(3, 4);
    const QfxBoolItem b(4, true);
    u.Store(s, 0);
    str.Store(s, 0);
    e.Store(s, 0);
    b.Store(s, 0);
    s.Seek(0);
    // Create is called on an item only for its type; the value comes from the stream. The
    // enumeration is read by another class than the one that wrote it, so both must share one
    // stored form. The initialisers run from left to right, which keeps the reads in the order of
    // the writes.
    std::unique_ptr<QfxPoolItem> u2(u.Create(s, 0)), str2(str.Create(s, 0)),
        e2(QfxAllEnumItem(3).Create(s, 0)), b2(b.Create(s, 0));
    EXPECT_TRUE(*u2 == u);
    EXPECT_TRUE(*str2 == str);
    EXPECT_EQ(static_cast<QfxEnumItem&>(*e2).GetValue(), 4);
    EXPECT_TRUE(*b2 == b);
    EXPECT_TRUE(s.good());

    // A truncated stream gives a zero value, not garbage.
    const unsigned char shortData[] = {1};
    // A 32-bit value needs four bytes and only one is there. That byte must not show up as a
    // partial value of 1.
    QvMemoryStream t(shortData, 1);
    std::unique_ptr<QfxPoolItem> cut(QfxUInt32Item(1).Create(t, 0));
    EXPECT_EQ(static_cast<QfxUInt32Item&>(*cut).GetValue(), 0u);
    EXPECT_TRUE(t.IsEof());
}

TEST(QfxAllEnumItem, ValuesAndTextsAtRunTime)
{
    QfxAllEnumItem item(1, 20);
    // The values arrive unsorted but are kept in ascending order, 10, 20, 30, so 10 is at position
    // 0 and 30 at position 2. The second insertion of 20 replaces its text and adds no fourth
    // entry.
    item.InsertValue(30, rtl::OUString(u"thirty"));
    item.InsertValue(10, rtl::OUString(u"ten"));
    item.InsertValue(20, rtl::OUString(u"twenty"));
    item.InsertValue(20, rtl::OUString(u"TWENTY"));
    EXPECT_EQ(item.GetValueCount(), 3);
    EXPECT_EQ(item.GetValueByPos(0), 10);
    EXPECT_EQ(item.GetPosByValue(30), 2);
    // 0xFFFF is the answer for a value that is not listed; it must not be used as a position.
    EXPECT_EQ(item.GetPosByValue(99), 0xFFFF);
    rtl::OUString text;
    item.GetPresentation(QFX_ITEM_PRESENTATION_NAMELESS, QFX_MAPUNIT_100TH_MM, QFX_MAPUNIT_100TH_MM,
                         text);
    EXPECT_EQ(text, rtl::OUString(u"TWENTY"));
    item.RemoveValue(10);
    EXPECT_EQ(item.GetValueCount(), 2);
}

TEST(QfxLockBytesItem, HoldsTheBytes)
{
    QfxLockBytesItem item(10443);
    const signed char raw[] = {'r', 't', 'f'};
    EXPECT_TRUE(
        item.PutValue(makeAny(Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(raw), 3))));
    ASSERT_NE(item.GetValue(), nullptr);
    char buf[8];
    sal_Size got = 0;
    // The buffer has room for 8 bytes but only 3 are held, so the text is built from the count
    // returned and not from the buffer's size.
    item.GetValue()->ReadAt(0, buf, sizeof buf, &got);
    EXPECT_EQ(std::string(buf, got), "rtf");
    std::unique_ptr<QfxPoolItem> copy(item.Clone());
    EXPECT_TRUE(*copy == item); // the same lock bytes
}

TEST(QfxGlobalNameItem, ValueIsSixteenBytes)
{
    const QvGlobalName id(0x12345678, 0x9ABC, 0xDEF0, 1, 2, 3, 4, 5, 6, 7, 8);
    QfxGlobalNameItem item(5, id);
    Any v;
    ASSERT_TRUE(item.QueryValue(v));
    QfxGlobalNameItem back(5);
    EXPECT_TRUE(back.PutValue(v));
    EXPECT_EQ(back.GetValue(), id);
    // A global name takes exactly 16 bytes, so a sequence of 3 is refused. The comparison after it
    // shows that the refusal left the earlier value alone.
    EXPECT_FALSE(back.PutValue(makeAny(Sequence<sal_Int8>(3))));
    EXPECT_TRUE(same(item, back));
}

#include <itemstore/dbaseconverter.hxx>

TEST(QvDbaseConverter, ConversionsAreInverse)
{
    // Length 10 with 2 decimals holds "-123456.78": sign, point and 8 digits.
    EXPECT_EQ(QvDbaseConverter::ConvertPrecisionToOdbc(10, 2), 8);
    // Without decimals no place goes to the point, so only the one for the sign is taken off.
    EXPECT_EQ(QvDbaseConverter::ConvertPrecisionToOdbc(10, 0), 9);
    // Every length a descriptor byte can hold, with and without decimals.
    for (sal_Int32 length = 1; length <= 255; ++length)
        for (sal_Int32 decimals : {0, 1, 2, 15})
        {
            // The smallest lengths matter here: with 2 decimals, lengths 1 and 2 leave no room for
            // digits. If the precision were cut off at zero, both would give the same result and
            // the way back could not tell them apart.
            const sal_Int32 precision = QvDbaseConverter::ConvertPrecisionToOdbc(length, decimals);
            EXPECT_EQ(QvDbaseConverter::ConvertPrecisionToDbase(precision, decimals), length)
                << length << "," << decimals;
        }
}

#include <itemstore/pathoptions.hxx>

#include <cstdlib>

TEST(QvtPathOptions, SubstitutesKnownVariables)
{
    ::setenv("HOME", "/home/tester", 1);
    ::setenv("TMPDIR", "/var/tmp x", 1);
    // Built after the environment is set, so the result does not depend on whether the variables
    // are read on construction or on use.
    QvtPathOptions options;
    // Names are matched without regard to case. Most variables give a file URL, where the blank
    // becomes %20, while $(temppath) gives the system path with the blank as it is. An unknown
    // name and a bracket that is not closed stay in the text unchanged.
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
    } const cases[] = {
        {u"$(home)/data", u"file:///home/tester/data"},
        {u"$(HOME)", u"file:///home/tester"},
        {u"$(work)", u"file:///home/tester"},
        {u"$(temp)/a", u"file:///var/tmp%20x/a"},
        {u"$(temppath)/a", u"/var/tmp x/a"},
        {u"$(homeurl)", u"file:///home/tester"},
        {u"$(unknown)/x", u"$(unknown)/x"},
        {u"$(home", u"$(home"},
        {u"plain", u"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(options.SubstituteVariable(rtl::OUString(c.in)), rtl::OUString(c.out))
            << rtl::OUString(c.in);
    // The program directory is where the office's libraries lie.
    EXPECT_TRUE(options.GetVariable(rtl::OUString(u"prog")).startsWith(rtl::OUString(u"file:///")));
    // Only the scheme is compared, because the directory depends on where the test runs.
    EXPECT_TRUE(options.SubstituteVariable(rtl::OUString(u"$(inst)"))
                    .startsWith(rtl::OUString(u"file:///")));
}
