// The drawing layer's and the edit engine's attribute items: the pools' defaults and slots,
// identity and equality, value access by member, scaling, numbering rules and bullets.
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/boxitem.hxx>
#include <com/tav/quor/table/BorderLine.hxx>

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>

#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
namespace table = com::tav::quor::table;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::makeAny;

namespace
{
// Compares as pool items do (through the virtual equality of the base).
bool eq(const QfxPoolItem& a, const QfxPoolItem& b)
{
    // Both sides are base references, so the call reaches the virtual operator of the left item's
    // own class, and temporaries of any item class can be passed.
    return a.operator==(b);
}

template <class T> const T& as(const QfxPoolItem& item)
{
    // A mismatch is only recorded here, since a fatal assertion needs a function that returns
    // void. The cast below relies on the type being right, so callers that are unsure of it check
    // it first.
    EXPECT_TRUE(item.IsA(T::StaticType())) << "item " << item.Which() << " has another type";
    return static_cast<const T&>(item);
}

// ------------------------------------------------------------------------ pool defaults

struct DefaultCase
{
    // Asked of the pool, and also expected back from the Which() of the item it answers.
    sal_uInt16 which;
    // Compared with IsA(), so a class derived from this one would be accepted too.
    TypeId type;
    // Runs only after the type has been confirmed, because it casts the item through as<T>().
    std::function<bool(const QfxPoolItem&)> value;
    // Label for the failure message; nothing is decided by it.
    const char* what;
};

TEST(ShapeItems, PoolsRegisterEveryAttributeClassWithItsDefault)
{
    // Rows whose check just returns true, such as the fonts at 4006, 4022 and 4023, test the
    // registration but no value. A class can serve several ids with different expectations:
    // QvxFontHeightItem stands at 4007, where the height is checked, and at 4025, where the
    // proportion is.
    const std::vector<DefaultCase> cases = {
        {1000, XLineStyleItem::StaticType(),
         [](auto& i) { return as<XLineStyleItem>(i).GetValue() == XLINE_SOLID; }, "line solid"},
        {1002, XLineWidthItem::StaticType(),
         [](auto& i) { return as<XLineWidthItem>(i).GetValue() == 0; }, "hairline"},
        {1003, XLineColorItem::StaticType(),
         [](auto& i) { return as<XLineColorItem>(i).GetColorValue() == Color(COL_BLACK); },
         "black line"},
        {1001, XLineDashItem::StaticType(),
         [](auto& i) { return as<XLineDashItem>(i).GetDashValue() == XDash(); }, "plain dash"},
        {1004, XLineStartItem::StaticType(),
         [](auto& i) { return as<XLineStartItem>(i).GetLineEndValue().Count() == 0; },
         "no line start"},
        {1005, XLineEndItem::StaticType(),
         [](auto& i) { return as<XLineEndItem>(i).GetLineEndValue().Count() == 0; }, "no line end"},
        {1013, XFillStyleItem::StaticType(),
         [](auto& i) { return as<XFillStyleItem>(i).GetValue() == XFILL_SOLID; }, "solid fill"},
        {1015, XFillGradientItem::StaticType(),
         [](auto& i) { return as<XFillGradientItem>(i).GetGradientValue() == XGradient(); },
         "black to white"},
        {1016, XFillHatchItem::StaticType(),
         [](auto& i) { return as<XFillHatchItem>(i).GetHatchValue() == XHatch(); },
         "single black hatch"},
        {1017, XFillBitmapItem::StaticType(),
         [](auto& i) { return as<XFillBitmapItem>(i).GetName().isEmpty(); }, "no bitmap"},
        {1014, XFillColorItem::StaticType(),
         [](auto& i) { return as<XFillColorItem>(i).GetColorValue().GetColor() == 0x99CCFF; },
         "fill colour"},
        {1047, QdrShadowItem::StaticType(),
         [](auto& i) { return !as<QdrShadowItem>(i).GetValue(); }, "no shadow"},
        {1048, QdrShadowColorItem::StaticType(),
         [](auto& i) { return as<QdrShadowColorItem>(i).GetColorValue().GetColor() == 0x808080; },
         "grey shadow"},
        {1049, QdrShadowXDistItem::StaticType(),
         [](auto& i) { return as<QdrShadowXDistItem>(i).GetValue() == 0; }, "shadow x"},
        {1050, QdrShadowYDistItem::StaticType(),
         [](auto& i) { return as<QdrShadowYDistItem>(i).GetValue() == 0; }, "shadow y"},
        {1065, QdrTextMinFrameHeightItem::StaticType(),
         [](auto& i) { return as<QdrTextMinFrameHeightItem>(i).GetValue() == 0; }, "min height"},
        {1066, QdrTextAutoGrowHeightItem::StaticType(),
         [](auto& i) { return as<QdrTextAutoGrowHeightItem>(i).GetValue(); }, "grows in height"},
        {1072, QdrTextVertAdjustItem::StaticType(),
         [](auto& i) { return as<QdrTextVertAdjustItem>(i).GetValue() == QDRTEXTVERTADJUST_TOP; },
         "top"},
        {1074, QdrTextMinFrameWidthItem::StaticType(),
         [](auto& i) { return as<QdrTextMinFrameWidthItem>(i).GetValue() == 0; }, "min width"},
        {1076, QdrTextAutoGrowWidthItem::StaticType(),
         [](auto& i) { return !as<QdrTextAutoGrowWidthItem>(i).GetValue(); }, "fixed width"},
        {1085, QdrTextContourFrameItem::StaticType(),
         [](auto& i) { return !as<QdrTextContourFrameItem>(i).GetValue(); }, "frame text"},
        {1160, QvxWritingModeItem::StaticType(),
         [](auto& i) { return as<QvxWritingModeItem>(i).GetValue() == 0; }, "left to right"},
        {3989, QvxFrameDirectionItem::StaticType(),
         [](auto& i) { return as<QvxFrameDirectionItem>(i).GetValue() == 0; }, "direction"},
        {3994, QvxNumBulletItem::StaticType(),
         [](auto& i) { return as<QvxNumBulletItem>(i).GetNumRule().GetLevelCount() == 10; },
         "ten levels"},
        {3999, QvxBulletItem::StaticType(), [](auto&) { return true; }, "bullet"},
        {4000, QvxLRSpaceItem::StaticType(),
         [](auto& i) { return eq(as<QvxLRSpaceItem>(i), QvxLRSpaceItem()); }, "no indents"},
        {4001, QvxULSpaceItem::StaticType(),
         [](auto& i) { return as<QvxULSpaceItem>(i).GetUpper() == 0; }, "no spacing"},
        {4003, QvxAdjustItem::StaticType(),
         [](auto& i) { return as<QvxAdjustItem>(i).GetAdjust() == QVX_ADJUST_LEFT; }, "left"},
        {4005, QvxColorItem::StaticType(),
         [](auto& i) { return as<QvxColorItem>(i).GetValue().GetColor() == 0xFFFFFFFF; },
         "automatic colour"},
        {4006, QvxFontItem::StaticType(), [](auto&) { return true; }, "latin font"},
        {4022, QvxFontItem::StaticType(), [](auto&) { return true; }, "asian font"},
        {4023, QvxFontItem::StaticType(), [](auto&) { return true; }, "complex font"},
        {4007, QvxFontHeightItem::StaticType(),
         [](auto& i) { return as<QvxFontHeightItem>(i).GetHeight() == 847; }, "height"},
        {4025, QvxFontHeightItem::StaticType(),
         [](auto& i) { return as<QvxFontHeightItem>(i).GetProp() == 100; }, "complex height"},
        {4009, QvxWeightItem::StaticType(),
         [](auto& i) { return as<QvxWeightItem>(i).GetWeight() == WEIGHT_NORMAL; }, "weight"},
        {4027, QvxWeightItem::StaticType(),
         [](auto& i) { return as<QvxWeightItem>(i).GetWeight() == WEIGHT_NORMAL; },
         "complex weight"},
        {4010, QvxUnderlineItem::StaticType(),
         [](auto& i) { return as<QvxUnderlineItem>(i).GetLineStyle() == UNDERLINE_NONE; },
         "underline"},
        {4011, QvxCrossedOutItem::StaticType(),
         [](auto& i) { return as<QvxCrossedOutItem>(i).GetStrikeout() == STRIKEOUT_NONE; },
         "strikeout"},
        {4012, QvxPostureItem::StaticType(),
         [](auto& i) { return as<QvxPostureItem>(i).GetPosture() == ITALIC_NONE; }, "posture"},
        {4029, QvxPostureItem::StaticType(),
         [](auto& i) { return as<QvxPostureItem>(i).GetPosture() == ITALIC_NONE; },
         "complex posture"},
        {4013, QvxContourItem::StaticType(),
         [](auto& i) { return !as<QvxContourItem>(i).GetValue(); }, "contour"},
        {4014, QvxShadowedItem::StaticType(),
         [](auto& i) { return !as<QvxShadowedItem>(i).GetValue(); }, "shadowed"},
        {4016, QvxAutoKernItem::StaticType(),
         [](auto& i) { return !as<QvxAutoKernItem>(i).GetValue(); }, "kerning"},
        {4019, QvxLanguageItem::StaticType(),
         [](auto& i) { return as<QvxLanguageItem>(i).GetLanguage() == QVX_LANGUAGE_DONTKNOW; },
         "language"},
        {4021, QvxLanguageItem::StaticType(), [](auto&) { return true; }, "complex language"},
        {4030, QvxEmphasisMarkItem::StaticType(),
         [](auto& i) { return as<QvxEmphasisMarkItem>(i).GetValue() == 0; }, "emphasis"},
        {4031, QvxCharReliefItem::StaticType(),
         [](auto& i) { return as<QvxCharReliefItem>(i).GetRelief() == RELIEF_NONE; }, "relief"},
        {4034, QvxOverlineItem::StaticType(),
         [](auto& i) { return as<QvxOverlineItem>(i).GetLineStyle() == UNDERLINE_NONE; },
         "overline"},
    };

    // through a model: the pool it makes has the edit engine's behind it
    QdrModel model{rtl::OUString()};
    // This one pool is asked for every id in the list, so the caller need not know which pool of
    // the chain holds an item.
    QfxItemPool& pool = model.GetItemPool();
    EXPECT_EQ(pool.GetName(), rtl::OUString(u"QdrItemPool"));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(pool.GetSecondaryPool(), nullptr);
    EXPECT_EQ(pool.GetSecondaryPool()->GetName(), rtl::OUString(u"EditEngineItemPool"));
    for (const DefaultCase& c : cases)
    {
        const QfxPoolItem& item = pool.GetDefaultItem(c.which);
        // Needed beside the type check: with one class behind several ids, the type alone would
        // not show that a default sits under the wrong one.
        EXPECT_EQ(item.Which(), c.which) << c.what;
        // Stops the test here, since the row's check would otherwise cast an item of another
        // class.
        ASSERT_TRUE(item.IsA(c.type)) << c.what << " (" << c.which << ") has another type";
        EXPECT_TRUE(c.value(item)) << c.what;
        // A default has to know that it is one; comparing its value would not show that.
        EXPECT_TRUE(item.IsDefaultItem()) << c.what;
    }
}

TEST(ShapeItems, PoolsMapTheAttributeCommandsToSlots)
{
    QdrItemPool pool(true);
    // Pairs of which-id and slot. The loop checks each pair in both directions, so the mapping
    // must be one to one: two ids sharing a slot would fail on the way back.
    const std::pair<sal_uInt16, sal_uInt16> slots[] = {
        {1013, 10164}, {1014, 10165}, {1015, 10166}, {1016, 10167}, {1017, 10168},
        {1000, 10169}, {1001, 10170}, {1002, 10171}, {1003, 10172}, {1004, 10173},
        {1005, 10174}, {4000, 10043}, {4004, 10002},
    };
    for (const auto& [which, slot] : slots)
    {
        EXPECT_EQ(pool.GetSlotId(which), slot) << which;
        EXPECT_EQ(pool.GetWhich(slot), which) << slot;
    }
    // ids without a command keep their which-id
    EXPECT_EQ(pool.GetSlotId(1047), 1047);
    // Where GetSlotId() falls back to the which-id, GetTrueSlotId() reports the lack of a slot as
    // 0.
    EXPECT_EQ(pool.GetTrueSlotId(4007), 0);
}

TEST(ShapeItems, SetsShareEqualItemsAndFallBackToTheDefaults)
{
    QdrItemPool pool(true);
    // Both sets must use the same pool, because that is where equal items are shared; with a pool
    // for each set the two pointers could not be equal. The ranges are again pairs of first and
    // last id.
    QfxItemSet a(pool, {1000, 1300, 3989, 4040});
    QfxItemSet b(pool, {1000, 1300, 3989, 4040});
    // The argument is a temporary that is gone after this statement, so the returned pointer has
    // to refer to a stored copy.
    const QfxPoolItem* pa = a.Put(QvxFontHeightItem(1552, 100, EE_CHAR_FONTHEIGHT_CJK));
    const QfxPoolItem* pb = b.Put(QvxFontHeightItem(1552, 100, EE_CHAR_FONTHEIGHT_CJK));
    EXPECT_EQ(pa, pb) << "equal poolable items are one pooled copy";
    // Two Put() calls, one stored item: a second copy would make this 2.
    EXPECT_EQ(pool.GetItemCount(EE_CHAR_FONTHEIGHT_CJK), 1u);
    EXPECT_EQ(as<QvxFontHeightItem>(a.Get(EE_CHAR_FONTHEIGHT_CJK)).GetHeight(), 1552u);
    // an unset id answers the pool's default of the right class
    EXPECT_EQ(as<XFillStyleItem>(a.Get(XATTR_FILLSTYLE)).GetValue(), XFILL_SOLID);
    // Reading through Get() has put nothing into the set, so the id still counts as default.
    EXPECT_EQ(a.GetItemState(XATTR_FILLSTYLE, false), QFX_ITEM_DEFAULT);
}

// ----------------------------------------------------------------- identity and equality

struct EqualityCase
{
    // Shared rather than unique ownership, because the rows are copied out of an initializer list
    // into the vector.
    std::shared_ptr<QfxPoolItem> item;
    std::shared_ptr<QfxPoolItem> other; // differs in one value
    const char* what;
};

// Returns a base pointer so that items of different classes fit into one table. make_shared sets
// up the deletion for T, so the right destructor runs whatever type the pointer has.
template <class T, class... A> std::shared_ptr<QfxPoolItem> mk(A&&... args)
{
    return std::make_shared<T>(std::forward<A>(args)...);
}

// Every row checks two rules: a clone keeps class, id and value, and an item that differs in one
// value is unequal. A value that an operator== leaves out is noticed only if it has a row of its
// own, so a new member in an item class needs one here.
TEST(ShapeItems, ClonesAreEqualAndEveryValueCounts)
{
    Font bulletFont(u"QuorSymbol", Size(0, 1000));
    QvxNumRule rule(0x1A, 10, false);
    rule.SetLevel(0, QvxNumberFormat(QVX_NUM_CHAR_SPECIAL));
    // Copied from the first rule and then changed in level 1 alone, where the first rule has no
    // format of its own. The pair in the table therefore differs in a single level.
    QvxNumRule otherRule(rule);
    QvxNumberFormat indented(QVX_NUM_CHAR_SPECIAL);
    indented.SetAbsLSpace(1200);
    otherRule.SetLevel(1, indented);
    // Has the same line style as the plain underline it is paired with, so the colour alone
    // decides.
    QvxUnderlineItem coloured(UNDERLINE_SINGLE);
    coloured.SetColor(Color(COL_RED));
    // Same font and symbol as its partner in the table; only the width is set differently.
    QvxBulletItem narrow(bulletFont, 0x25CF);
    narrow.SetWidth(423);

    // Each pair isolates one value. The first two line colours are both black and differ in name
    // only; the two font heights are both 1128 and differ in proportion, 100 against 80. Where a
    // prepared item is handed to mk, its copy constructor is tested as well: a copy that lost the
    // underline colour would equal its partner and fail the row.
    const std::vector<EqualityCase> cases = {
        {mk<XLineStyleItem>(XLINE_NONE), mk<XLineStyleItem>(XLINE_DASH), "line style"},
        {mk<XLineWidthItem>(50), mk<XLineWidthItem>(51), "line width"},
        {mk<XLineColorItem>(u"a", Color(COL_BLACK)), mk<XLineColorItem>(u"b", Color(COL_BLACK)),
         "colour name"},
        {mk<XFillColorItem>(u"", Color(COL_RED)), mk<XFillColorItem>(u"", Color(COL_BLUE)),
         "colour value"},
        {mk<QdrShadowItem>(true), mk<QdrShadowItem>(false), "shadow"},
        {mk<QdrTextVertAdjustItem>(QDRTEXTVERTADJUST_CENTER),
         mk<QdrTextVertAdjustItem>(QDRTEXTVERTADJUST_BOTTOM), "vert adjust"},
        {mk<QvxFontItem>(FAMILY_SWISS, u"DejaVu Sans", u"", PITCH_VARIABLE,
                         RTL_TEXTENCODING_DONTKNOW, EE_CHAR_FONTINFO),
         mk<QvxFontItem>(FAMILY_SWISS, u"DejaVu Sans", u"Bold", PITCH_VARIABLE,
                         RTL_TEXTENCODING_DONTKNOW, EE_CHAR_FONTINFO),
         "font style"},
        {mk<QvxFontHeightItem>(1128, 100), mk<QvxFontHeightItem>(1128, 80), "height proportion"},
        {mk<QvxWeightItem>(WEIGHT_BOLD), mk<QvxWeightItem>(WEIGHT_NORMAL), "weight"},
        {mk<QvxUnderlineItem>(UNDERLINE_SINGLE), mk<QvxUnderlineItem>(coloured),
         "underline colour"},
        {mk<QvxColorItem>(Color(COL_AUTO)), mk<QvxColorItem>(Color(COL_BLACK)), "char colour"},
        {mk<QvxLRSpaceItem>(0, 0, 600, -600), mk<QvxLRSpaceItem>(0, 0, 600, -500), "first line"},
        {mk<QvxULSpaceItem>(500, 0), mk<QvxULSpaceItem>(400, 0), "upper space"},
        {mk<QvxAdjustItem>(QVX_ADJUST_CENTER), mk<QvxAdjustItem>(QVX_ADJUST_RIGHT), "adjust"},
        {mk<QvxNumBulletItem>(rule), mk<QvxNumBulletItem>(otherRule), "numbering level"},
        {mk<QvxBulletItem>(bulletFont, 0x25CF), mk<QvxBulletItem>(narrow), "bullet width"},
    };
    for (const EqualityCase& c : cases)
    {
        // Clone() hands over an object that the caller owns; the unique_ptr deletes it at the end
        // of each round.
        std::unique_ptr<QfxPoolItem> clone(c.item->Clone());
        EXPECT_EQ(clone->Type(), c.item->Type()) << c.what;
        // Checked on its own because equality does not cover the id: in the next test two font
        // heights with different ids compare equal.
        EXPECT_EQ(clone->Which(), c.item->Which()) << c.what;
        EXPECT_TRUE(*clone == *c.item) << c.what;
        EXPECT_FALSE(*c.other == *c.item) << c.what;
    }
}

// Equality has to compare the classes before the values. Otherwise two attributes that happen to
// hold the same number, switch or colour would pass for one.
TEST(ShapeItems, ItemsOfTheSameValueKindButAnotherClassDiffer)
{
    // the same length and the same switch under different attributes
    EXPECT_FALSE(eq(XLineWidthItem(300), QdrShadowXDistItem(300)));
    EXPECT_FALSE(eq(QdrShadowXDistItem(300), QdrShadowYDistItem(300)));
    // Both hold true, so nothing but the class separates them.
    EXPECT_FALSE(eq(QdrTextAutoGrowHeightItem(true), QdrTextAutoGrowWidthItem(true)));
    EXPECT_FALSE(
        eq(XLineColorItem(u"", Color(COL_GRAY)), QdrShadowColorItem(u"", Color(COL_GRAY))));
    EXPECT_FALSE(eq(QvxUnderlineItem(UNDERLINE_SINGLE), QvxOverlineItem(UNDERLINE_SINGLE)));
    // while the scripts' variants are the same class and compare by value only
    EXPECT_TRUE(eq(QvxFontHeightItem(705, 100, EE_CHAR_FONTHEIGHT),
                   QvxFontHeightItem(705, 100, EE_CHAR_FONTHEIGHT_CTL)));
    // IsA() accepts a base class too: a line width is a QdrMetricItem, and a shadow colour is an
    // XColorItem. An equality that only asked for the common base would therefore take the pairs
    // above for equal; it needs the exact type.
    EXPECT_TRUE(XLineWidthItem(0).IsA(QdrMetricItem::StaticType()));
    EXPECT_TRUE(QdrShadowColorItem().IsA(XColorItem::StaticType()));
}

// --------------------------------------------------------------------- values by member

struct ValueCase
{
    // The put changes this item, so every row builds its own and the order of the rows does not
    // matter.
    std::shared_ptr<QfxPoolItem> item;
    // In some rows combined with QFX_MEMBER_CONVERT. What a number selects depends on the class: 1
    // is the family name of a font but the whole structure of a dash.
    sal_uInt8 member;
    // The type counts as much as the content: a text offered for a length has to be refused.
    Any put;
    // In the refusal test below this is the value the item had before the put, so one struct
    // serves both tests.
    Any expect; // what the member reads after the put
    const char* what;
};

// Put and query get the same member id, flag included, so any conversion on the way in has to
// cancel out on the way back.
TEST(ShapeItems, MembersReadWhatWasPut)
{
    const drawing::LineDash aDash(drawing::DashStyle_RECTRELATIVE, 2, 50, 3, 120, 40);
    const awt::Gradient aGradient(awt::GradientStyle_RADIAL, 0x112233, 0xFFEEDD, 450, 10, 30, 70,
                                  90, 80, 16);
    const drawing::Hatch aHatch(drawing::HatchStyle_DOUBLE, 0x0000FF, 150, 450);
    const table::BorderLine aDouble(0xFF0000, 20, 40, 10);
    drawing::PolyPolygonBezierCoords aArrow;
    // A list of polygons, hence the double braces: one polygon with three points. The flags need
    // the same shape, one flag for each point.
    aArrow.Coordinates = {{awt::Point(10, 0), awt::Point(0, 30), awt::Point(20, 30)}};
    aArrow.Flags = {{drawing::PolygonFlags_NORMAL, drawing::PolygonFlags_CONTROL,
                     drawing::PolygonFlags_NORMAL}};
    // Where put and expected value differ, the item has normalised its input. A weight of 145
    // moves to the nearest known one, 150. Dash style 1 goes in as a plain number and comes out as
    // the enum value DashStyle_ROUND. A font height of 18 points is kept as 18 * 2540 / 72 = 635,
    // and 635 * 72 / 2540 gives 18 again.
    const std::vector<ValueCase> cases = {
        {mk<XLineWidthItem>(0), 0, makeAny(sal_Int32(150)), makeAny(sal_Int32(150)), "width"},
        {mk<XLineWidthItem>(0), 0 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(300)),
         makeAny(sal_Int32(300)), "width, converted"},
        {mk<XLineStyleItem>(), 0, makeAny(sal_Int32(2)), makeAny(sal_Int32(2)), "line style"},
        {mk<XFillColorItem>(), 0, makeAny(sal_Int32(0x00FF00)), makeAny(sal_Int32(0x00FF00)),
         "fill colour"},
        {mk<XFillColorItem>(), 16, makeAny(rtl::OUString(u"Blue 7")),
         makeAny(rtl::OUString(u"Blue 7")), "colour name"},
        {mk<QdrTextAutoGrowHeightItem>(), 0, makeAny(false), makeAny(false), "auto grow"},
        {mk<QvxFontItem>(), 1, makeAny(rtl::OUString(u"Liberation Serif")),
         makeAny(rtl::OUString(u"Liberation Serif")), "family name"},
        {mk<QvxFontItem>(), 2, makeAny(rtl::OUString(u"Italic")), makeAny(rtl::OUString(u"Italic")),
         "style name"},
        {mk<QvxFontItem>(), 3, makeAny(sal_Int16(FAMILY_ROMAN)), makeAny(sal_Int16(FAMILY_ROMAN)),
         "family"},
        {mk<QvxFontItem>(), 4, makeAny(sal_Int16(-1)), makeAny(sal_Int16(-1)), "unicode char set"},
        {mk<QvxFontItem>(), 5, makeAny(sal_Int16(PITCH_FIXED)), makeAny(sal_Int16(PITCH_FIXED)),
         "pitch"},
        {mk<QvxFontHeightItem>(), 1 | QFX_MEMBER_CONVERT, makeAny(18.0f),
         makeAny(float(635 * 72.0 / 2540.0)), "18 pt is 635"},
        {mk<QvxFontHeightItem>(), 2, makeAny(sal_Int16(75)), makeAny(sal_Int16(75)), "prop"},
        {mk<QvxWeightItem>(), 1, makeAny(150.0f), makeAny(150.0f), "bold"},
        {mk<QvxWeightItem>(), 1, makeAny(145.0f), makeAny(150.0f), "nearest is bold"},
        {mk<QvxPostureItem>(), 1, makeAny(sal_Int16(2)), makeAny(sal_Int32(2)), "italic"},
        {mk<QvxUnderlineItem>(), 1, makeAny(sal_Int16(2)), makeAny(sal_Int16(2)),
         "double underline"},
        {mk<QvxUnderlineItem>(), 2, makeAny(sal_Int32(0x0000FF)), makeAny(sal_Int32(0x0000FF)),
         "underline colour"},
        {mk<QvxCrossedOutItem>(), 0, makeAny(true), makeAny(true), "crossed out"},
        {mk<QvxCrossedOutItem>(), 1, makeAny(sal_Int16(2)), makeAny(sal_Int16(2)), "kind"},
        {mk<QvxColorItem>(), 0, makeAny(sal_Int32(-1)), makeAny(sal_Int32(-1)), "automatic"},
        {mk<QvxEscapementItem>(), 1, makeAny(sal_Int8(58)), makeAny(sal_Int8(58)),
         "escapement height"},
        {mk<QvxLRSpaceItem>(), 11 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(1200)),
         makeAny(sal_Int32(1200)), "text left"},
        {mk<QvxLRSpaceItem>(), 5 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(300)),
         makeAny(sal_Int32(300)), "right"},
        {mk<QvxLRSpaceItem>(), 8 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(-600)),
         makeAny(sal_Int32(-600)), "first line"},
        {mk<QvxULSpaceItem>(), 3 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(500)),
         makeAny(sal_Int32(500)), "top"},
        {mk<QvxULSpaceItem>(), 4 | QFX_MEMBER_CONVERT, makeAny(sal_Int32(250)),
         makeAny(sal_Int32(250)), "bottom"},
        {mk<QvxAdjustItem>(), 0, makeAny(sal_Int16(3)), makeAny(sal_Int16(3)), "centre"},
        {mk<QvxAdjustItem>(), 1, makeAny(sal_Int16(2)), makeAny(sal_Int16(2)), "last line"},
        {mk<XLineDashItem>(), 1, makeAny(aDash), makeAny(aDash), "whole dash"},
        {mk<XLineDashItem>(), 16, makeAny(rtl::OUString(u"Fine")), makeAny(rtl::OUString(u"Fine")),
         "dash name"},
        {mk<XLineDashItem>(), 6, makeAny(sal_Int32(90)), makeAny(sal_Int32(90)), "dash length"},
        {mk<XLineDashItem>(), 2, makeAny(sal_Int16(1)), makeAny(drawing::DashStyle_ROUND),
         "dash style by number"},
        {mk<XFillGradientItem>(), 1, makeAny(aGradient), makeAny(aGradient), "whole gradient"},
        {mk<XFillGradientItem>(), 5, makeAny(sal_Int16(900)), makeAny(sal_Int16(900)),
         "gradient angle"},
        {mk<XFillGradientItem>(), 4, makeAny(sal_Int32(0x00FF00)), makeAny(sal_Int32(0x00FF00)),
         "gradient end colour"},
        {mk<XFillHatchItem>(), 1, makeAny(aHatch), makeAny(aHatch), "whole hatch"},
        {mk<XFillHatchItem>(), 4, makeAny(sal_Int32(75)), makeAny(sal_Int32(75)), "hatch distance"},
        {mk<XLineStartItem>(), 1, makeAny(aArrow), makeAny(aArrow), "line start polygon"},
        {mk<XLineEndItem>(), 16, makeAny(rtl::OUString(u"Arrow")), makeAny(rtl::OUString(u"Arrow")),
         "line end name"},
        {mk<XFillBitmapItem>(), 32, makeAny(rtl::OUString(u"file:///tmp/tile.png")),
         makeAny(rtl::OUString(u"file:///tmp/tile.png")), "bitmap URL"},
        {mk<QvxBoxItem>(), 3, makeAny(aDouble), makeAny(aDouble), "double left line"},
        {mk<QvxBoxItem>(), 1, makeAny(table::BorderLine()), makeAny(table::BorderLine()),
         "no top line"},
    };
    for (const ValueCase& c : cases)
    {
        // Fatal, since after a refused put the comparison below would only report a second failure
        // with the same cause.
        ASSERT_TRUE(c.item->PutValue(c.put, c.member)) << c.what;
        // Declared inside the loop so that a result left over from the previous row cannot pass
        // for this one.
        Any read;
        ASSERT_TRUE(c.item->QueryValue(read, c.member)) << c.what;
        // Relies on the equality of Any alone, without a separate look at the type: the posture
        // row puts a sal_Int16 and expects a sal_Int32.
        EXPECT_TRUE(read == c.expect) << c.what;
    }
}

// A refused put has to return false and also leave the item as it was. A PutValue() that assigns
// first and checks afterwards would pass the first half and fail the second.
TEST(ShapeItems, MembersRefuseUnknownIdsAndWrongValues)
{
    // Two points but one flag. The item must refuse the value as a whole and stay without a
    // polygon, not take over the points alone.
    drawing::PolyPolygonBezierCoords aUneven;
    aUneven.Coordinates = {{awt::Point(0, 0), awt::Point(5, 5)}};
    aUneven.Flags = {{drawing::PolygonFlags_NORMAL}};
    // The old value comes either from the constructor, such as the width 7, or from the default of
    // the class, such as a dash distance of 20. Some inputs lie just past a limit: 3601 where a
    // full turn is 3600 tenths of a degree, and 101 for a percentage. An offset of 70000 does not
    // fit a signed 16-bit number, which ends at 32767. The font height 705 reads as 705 * 72 /
    // 2540, about 19.98 points.
    const std::vector<ValueCase> cases = {
        {mk<XLineWidthItem>(7), 3, makeAny(sal_Int32(1)), makeAny(sal_Int32(7)), "unknown member"},
        {mk<XLineWidthItem>(7), 0, makeAny(rtl::OUString(u"x")), makeAny(sal_Int32(7)),
         "text for a length"},
        {mk<XLineColorItem>(u"n", Color(COL_RED)), 16, makeAny(sal_Int32(1)),
         makeAny(rtl::OUString(u"n")), "number for a name"},
        {mk<QvxFontItem>(FAMILY_SWISS, u"A", u"", PITCH_FIXED, RTL_TEXTENCODING_DONTKNOW,
                         EE_CHAR_FONTINFO),
         3, makeAny(sal_Int16(99)), makeAny(sal_Int16(FAMILY_SWISS)), "family out of range"},
        {mk<QvxFontHeightItem>(705), 1, makeAny(-3.0f), makeAny(float(705 * 72.0 / 2540.0)),
         "negative height"},
        {mk<QvxFontHeightItem>(705), 2, makeAny(sal_Int16(0)), makeAny(sal_Int16(100)),
         "zero proportion"},
        {mk<QvxAdjustItem>(QVX_ADJUST_RIGHT), 0, makeAny(sal_Int16(9)), makeAny(sal_Int16(1)),
         "no such adjustment"},
        {mk<QvxULSpaceItem>(100, 0), 3, makeAny(sal_Int32(-5)), makeAny(sal_Int32(100)),
         "negative space"},
        {mk<QvxLRSpaceItem>(0, 0, 0, -10), 8, makeAny(sal_Int32(70000)), makeAny(sal_Int32(-10)),
         "offset beyond 16 bits"},
        {mk<XFillGradientItem>(), 5, makeAny(sal_Int16(3601)), makeAny(sal_Int16(0)),
         "angle beyond a turn"},
        {mk<XFillGradientItem>(), 9, makeAny(sal_Int16(101)), makeAny(sal_Int16(100)),
         "intensity above 100 %"},
        {mk<XFillGradientItem>(), 2, makeAny(sal_Int16(6)), makeAny(awt::GradientStyle_LINEAR),
         "no such gradient style"},
        {mk<XLineDashItem>(), 7, makeAny(sal_Int32(-1)), makeAny(sal_Int32(20)),
         "negative dash distance"},
        {mk<XFillHatchItem>(), 16, makeAny(sal_Int32(3)), makeAny(rtl::OUString()),
         "number for a hatch name"},
        {mk<XLineStartItem>(), 1, makeAny(aUneven), makeAny(drawing::PolyPolygonBezierCoords()),
         "a flag list shorter than its points"},
        {mk<QvxBoxItem>(), 2, makeAny(table::BorderLine(0, -1, 5, 0)), makeAny(table::BorderLine()),
         "negative width"},
    };
    for (const ValueCase& c : cases)
    {
        EXPECT_FALSE(c.item->PutValue(c.put, c.member)) << c.what;
        // A line width does not know member 3, so reading it would fail as well; that row reads
        // member 0 instead, which must still be 7. The class is part of the condition because 3 is
        // a valid member in the font and spacing rows, and those read it back directly.
        const sal_uInt8 readMember =
            c.member == 3 && c.item->IsA(XLineWidthItem::StaticType()) ? 0 : c.member;
        Any read;
        ASSERT_TRUE(c.item->QueryValue(read, readMember)) << c.what;
        EXPECT_TRUE(read == c.expect) << c.what << ": the value must be unchanged";
    }
    // Only an out parameter: both queries below have to fail, so its content is not looked at.
    Any ignored;
    EXPECT_FALSE(QvxFontHeightItem(705).QueryValue(ignored, QvxFontHeightItem::MID_DIFF));
    // Reading is as strict as writing: a line width answers member 0 but has no member 1.
    EXPECT_FALSE(XLineWidthItem(1).QueryValue(ignored, 1));
}

// -------------------------------------------------------------------- indents and scaling

TEST(ShapeItems, LeftMarginFollowsTextIndentAndNegativeFirstLine)
{
    struct Case
    {
        // The indent of the text, from which the item derives its left margin.
        long textLeft;
        // Offset of the first line against the text indent; a negative one lets the line hang out
        // to the left.
        short firstLine;
        // The expected margin: textLeft plus firstLine if firstLine is negative, otherwise
        // textLeft alone.
        long left;
    };
    // With 1200 and -600 the margin is 600, where the hanging first line begins. With +300 it
    // stays at 1200, since the other lines still begin there. The sum is not held at zero: 0 and
    // -900 give -900.
    const Case cases[] = {
        {0, 0, 0}, {1200, -600, 600}, {1200, 300, 1200}, {600, -600, 0}, {0, -900, -900}};
    for (const Case& c : cases)
    {
        QvxLRSpaceItem item;
        item.SetTxtLeft(c.textLeft);
        item.SetTxtFirstLineOfst(c.firstLine);
        EXPECT_EQ(item.GetLeft(), c.left) << c.textLeft << "/" << c.firstLine;
        // setting the left margin moves the text indent with it
        item.SetLeft(c.left + 100);
        // The same rule the other way round, with the first-line offset kept: for 1200 and -600
        // the margin goes from 600 to 700, so the text indent has to become 700 + 600 = 1300.
        EXPECT_EQ(item.GetTxtLeft(), c.textLeft + 100);
    }
}

TEST(ShapeItems, MetricsScaleTruncatedAndRefuseAZeroDivisor)
{
    XLineWidthItem width(100);
    EXPECT_TRUE(width.HasMetrics());
    // 100 * 2 / 3 is 66.67; the fraction is cut off, not rounded up to 67.
    EXPECT_TRUE(width.ScaleMetrics(2, 3));
    EXPECT_EQ(width.GetValue(), 66);
    // A zero divisor is reported by the return value, and the 66 from the first scaling stays.
    EXPECT_FALSE(width.ScaleMetrics(1, 0));
    EXPECT_EQ(width.GetValue(), 66);

    QvxFontHeightItem height(846);
    // 1128 / 846 is four thirds, and four thirds of 846 is exactly 1128, so truncation plays no
    // part here.
    EXPECT_TRUE(height.ScaleMetrics(1128, 846));
    EXPECT_EQ(height.GetHeight(), 1128u);

    // As the checks below show, the second argument is the right margin, the third the text indent
    // and the fourth the first-line offset.
    QvxLRSpaceItem lr(0, 400, 1200, -600);
    EXPECT_TRUE(lr.ScaleMetrics(1, 2));
    EXPECT_EQ(lr.GetTxtLeft(), 600);
    EXPECT_EQ(lr.GetTxtFirstLineOfst(), -300);
    EXPECT_EQ(lr.GetRight(), 200);
    // Follows from the scaled parts by the rule of the test above: 600 - 300 = 300.
    EXPECT_EQ(lr.GetLeft(), 300);

    QvxULSpaceItem ul(500, 101);
    EXPECT_TRUE(ul.ScaleMetrics(1, 2));
    EXPECT_EQ(ul.GetUpper(), 250);
    // Half of 101 is 50.5, cut to 50.
    EXPECT_EQ(ul.GetLower(), 50);
    // a result beyond 16 bits is refused and leaves the spacing as it was
    EXPECT_FALSE(ul.ScaleMetrics(1000, 1));
    // 250 * 1000 is 250000, while an unsigned 16-bit number ends at 65535. The result has to be
    // checked before it is stored, or the spacing would already be changed when the call reports
    // failure.
    EXPECT_EQ(ul.GetUpper(), 250);

    // A line style is not a length, so code that scales items can leave it out.
    EXPECT_FALSE(XLineStyleItem().HasMetrics());
}

// ------------------------------------------------------------------ numbering and bullets

TEST(ShapeItems, NumberingRuleKeepsLevelsWithinItsCount)
{
    QvxNumRule rule(0x5A, 10, false);
    EXPECT_EQ(rule.GetFeatureFlags(), 0x5A);
    // This feature is among the bits of the 0x5A handed to the constructor.
    EXPECT_TRUE(rule.IsFeature(QVX_NUM_NO_NUMBERS));
    // Get() marks a level without its own format by answering null, so its callers must check the
    // pointer. GetLevel() below gives a format in the same situation.
    EXPECT_EQ(rule.Get(3), nullptr);
    // a level without a format of its own answers the default format
    EXPECT_EQ(rule.GetLevel(3).GetNumberingType(), QVX_NUM_NUMBER_NONE);
    EXPECT_EQ(rule.GetLevel(3).GetAbsLSpace(), 0);

    Font font(u"QuorSymbol", Size(0, 846));
    QvxNumberFormat format(QVX_NUM_CHAR_SPECIAL);
    format.SetBulletChar(0x2013);
    format.SetBulletRelSize(75);
    format.SetBulletFont(&font);
    format.SetAbsLSpace(2400);
    // The level keeps the format as it is at this moment. When the same format object is changed
    // further down, this level still has its 2400.
    rule.SetLevel(1, format);
    // Levels count from 0, so in a rule of ten the last is 9, and 10 is the first one outside.
    rule.SetLevel(10, format); // beyond the count: ignored
    rule.SetLevel(99, format);
    // Fatal, like the font check after it, because the pointer is dereferenced on the next line.
    ASSERT_NE(rule.Get(1), nullptr);
    EXPECT_EQ(rule.Get(1)->GetBulletChar(), 0x2013);
    ASSERT_NE(rule.Get(1)->GetBulletFont(), nullptr);
    EXPECT_EQ(rule.Get(1)->GetBulletFont()->GetHeight(), 846);
    // Reading past the count is as tolerant as writing there: the default format comes back.
    EXPECT_EQ(rule.GetLevel(10).GetNumberingType(), QVX_NUM_NUMBER_NONE);

    // copies are deep: changing the copy leaves the original
    QvxNumRule copy(rule);
    EXPECT_TRUE(copy == rule);
    format.SetAbsLSpace(3600);
    copy.SetLevel(1, format);
    // One differing level, 3600 against 2400, is enough to make two rules unequal.
    EXPECT_FALSE(copy == rule);
    EXPECT_EQ(rule.Get(1)->GetAbsLSpace(), 2400);
    // Assignment has to replace the format that level 1 of the copy already holds, not just fill
    // levels that have none.
    copy = rule;
    EXPECT_TRUE(copy == rule);

    // a rule of fewer levels clamps, and more than ten is not possible
    EXPECT_EQ(QvxNumRule(0, 12, false).GetLevelCount(), QVX_MAX_NUM);
    // Only levels 0 to 2 exist here. Level 5 would be fine in a rule of ten, so the limit has to
    // be the rule's own count and not QVX_MAX_NUM.
    QvxNumRule three(0, 3, false);
    three.SetLevel(5, format);
    EXPECT_EQ(three.Get(5), nullptr);
}

// The valid mask of the source decides what is taken over; for the rest the target keeps its own
// values.
TEST(ShapeItems, BulletTakesOnlyTheValidPropertiesOfAnother)
{
    Font symbol(u"QuorSymbol", Size(0, 1000));
    symbol.SetColor(Color(COL_RED));
    // No start value is set here, so the 1 expected below is what a new bullet begins with.
    QvxBulletItem target(Font(u"DejaVu Sans", Size(0, 500)), 0x2022);
    target.SetScale(60);
    target.SetWidth(423);

    QvxBulletItem source(symbol, 0x25CF);
    source.SetScale(45);
    source.SetStart(3);
    source.SetWidth(999);
    // The start value 3 is set in the source but left out of the mask, so it must not reach the
    // target.
    source.SetValidMask(VALID_SYMBOL | VALID_SCALE);

    target.CopyValidProperties(source);
    EXPECT_EQ(target.GetSymbol(), 0x25CF);
    EXPECT_EQ(target.GetScale(), 45);
    EXPECT_EQ(target.GetFont().GetName(), rtl::OUString(u"DejaVu Sans"))
        << "font was not valid in the source";
    EXPECT_EQ(target.GetStart(), 1);
    EXPECT_EQ(target.GetWidth(), 423) << "the width is the target's own";

    // Now the font name alone is valid. The parts of a font are taken over one by one, so the
    // target gets the new name while the red of the source font stays behind.
    source.SetValidMask(VALID_FONTNAME);
    target.CopyValidProperties(source);
    EXPECT_EQ(target.GetFont().GetName(), rtl::OUString(u"QuorSymbol"));
    EXPECT_NE(target.GetFont().GetColor(), Color(COL_RED)) << "colour was not valid in the source";
}
} // namespace
