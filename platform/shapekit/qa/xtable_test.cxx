// The model's named tables and their name containers: entries in order with the first of a
// name winning, values converted and checked as their items check them, the model told of each
// change, a table outliving its model, and named attributes resolved through the tables.
#include <shapekit/itemids.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoxtable.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace awt = com::tav::quor::awt;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
namespace xtabletest
{

// Joins the names with commas, putting one before each entry but the first: two entries give
// "One,Two" and an empty sequence gives an empty string. Order matters in the comparisons made
// with it.
OUString names(const orv::Sequence<OUString>& r)
{
    OUString a;
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
        a += (i ? OUString(u",") : OUString()) + r[i];
    return a;
}

// The list itself accepts a name twice. Lookup by name goes to the lowest index, so a later entry
// of that name stays hidden until the earlier one is gone.
TEST(XPropertyList, EntriesKeepTheirOrderAndTheFirstOfANameWins)
{
    XHatchList aList;
    aList.Insert({u"Grid", XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 100, 450}});
    aList.Insert({u"Lines", XHatch()});
    aList.Insert({u"Grid", XHatch{XHATCH_TRIPLE, Color(COL_WHITE), 50, 0}});
    // Inserting at 0 moves the others up, so the first "Grid" is found at index 1 afterwards.
    aList.Insert({u"First", XHatch()}, 0);
    // A position beyond the end appends. The list is now First, Grid (double), Lines, Grid
    // (triple), Last.
    aList.Insert({u"Last", XHatch()}, 99);
    ASSERT_EQ(aList.Count(), 5);
    EXPECT_EQ(aList.Get(0)->GetName(), OUString(u"First"));
    EXPECT_EQ(aList.Get(4)->GetName(), OUString(u"Last"));
    EXPECT_EQ(aList.GetIndex(u"Grid"), 1);
    EXPECT_EQ(aList.Get(u"Grid")->GetValue().eStyle, XHATCH_DOUBLE);
    // Names are compared with regard to case, and an unknown name gives -1 where Get gives null.
    EXPECT_EQ(aList.GetIndex(u"grid"), -1);
    EXPECT_EQ(aList.Get(u"Nothing"), nullptr);
    EXPECT_EQ(aList.Get(5), nullptr);
    EXPECT_EQ(aList.Get(-1), nullptr);

    // Replace swaps the name along with the value. Index 1 stops being "Grid", and the lookup now
    // reaches the triple hatch at index 3.
    EXPECT_TRUE(aList.Replace({u"Other", XHatch()}, 1));
    EXPECT_EQ(aList.Get(u"Grid")->GetValue().eStyle, XHATCH_TRIPLE);
    // Index 5 equals the count, one past the last entry. Unlike Insert, Replace does not append
    // there but refuses.
    EXPECT_FALSE(aList.Replace({u"Far", XHatch()}, 5));
    EXPECT_FALSE(aList.Remove(-1));
    // The entries behind the removed one move down, which brings "Other" from index 1 to 0.
    EXPECT_TRUE(aList.Remove(0));
    EXPECT_EQ(aList.Count(), 4);
    EXPECT_EQ(aList.Get(0)->GetName(), OUString(u"Other"));

    // A new model's tables are empty.
    QdrModel aModel;
    // No count can be below zero, so the sum is zero only if each of the seven tables is empty.
    EXPECT_EQ(aModel.GetDashList().Count() + aModel.GetLineEndList().Count() +
                  aModel.GetGradientList().Count() + aModel.GetHatchList().Count() +
                  aModel.GetBitmapList().Count() + aModel.GetTransGradientList().Count() +
                  aModel.GetColorTable().Count(),
              0);
}

// One row per table: its maker, service, what its model list holds, an element and what the
// element reads back as.
struct TableCase
{
    const char* pWhat;
    // Has the signature of the factory functions, so each row can name its own directly.
    orv::Reference<orv::XInterface> (*pMake)(QdrModel*);
    const char16_t* pService;
    // Counts in the model's own list, not through the name container, so a test can tell that a
    // change reached the model.
    std::function<sal_Int32(QdrModel&)> count;
    orv::Any aElement;
    // Holds a value of a type that the row's table does not take; inserting or replacing with it
    // must be refused.
    orv::Any aWrongType;
    orv::Any aOutOfRange; // void when every value of the type is taken
};

// Three corners make four points, because the first is repeated at the end to close the outline.
// There is one flag for each point.
drawing::PolyPolygonBezierCoords triangle()
{
    drawing::PolyPolygonBezierCoords a;
    a.Coordinates = {{awt::Point(10, 0), awt::Point(0, 30), awt::Point(20, 30), awt::Point(10, 0)}};
    a.Flags = {{drawing::PolygonFlags_NORMAL, drawing::PolygonFlags_NORMAL,
                drawing::PolygonFlags_NORMAL, drawing::PolygonFlags_NORMAL}};
    return a;
}

std::vector<TableCase> tableCases()
{
    awt::Gradient aGradient;
    aGradient.Style = awt::GradientStyle_RADIAL;
    aGradient.StartColor = 0x102030;
    aGradient.EndColor = 0xffffff;
    aGradient.Angle = 450;
    aGradient.Border = 10;
    aGradient.XOffset = 30;
    aGradient.YOffset = 70;
    aGradient.StartIntensity = 100;
    aGradient.EndIntensity = 90;
    aGradient.StepCount = 0;
    // Differs from the accepted gradient in Border alone, so a refusal can only come from the
    // check of that field. With 101 against the accepted 10, it lies just above 100.
    awt::Gradient aBadGradient = aGradient;
    aBadGradient.Border = 101;
    drawing::PolyPolygonBezierCoords aUneven = triangle();
    // Keeps the four points but has a single flag, so the two sequences no longer match in length.
    aUneven.Flags = {{drawing::PolygonFlags_NORMAL}};
    // Each out-of-range value differs from its row's good element in one respect: -1 for 1 in the
    // dash, 3601 for 300 in the hatch, the border or the flags. The bitmap row takes any string
    // and so has a void value there.
    return {
        {"dash", &QvxOrvDashTable_createInstance, u"com.tav.quor.drawing.DashTable",
         [](QdrModel& r) { return r.GetDashList().Count(); },
         orv::Any(drawing::LineDash(drawing::DashStyle_ROUND, 1, 200, 2, 100, 150)),
         orv::Any(sal_Int32(3)),
         orv::Any(drawing::LineDash(drawing::DashStyle_ROUND, -1, 200, 2, 100, 150))},
        {"gradient", &QvxOrvGradientTable_createInstance, u"com.tav.quor.drawing.GradientTable",
         [](QdrModel& r) { return r.GetGradientList().Count(); }, orv::Any(aGradient),
         orv::Any(drawing::Hatch()), orv::Any(aBadGradient)},
        {"transparency gradient", &QvxOrvTransGradientTable_createInstance,
         u"com.tav.quor.drawing.TransparencyGradientTable",
         [](QdrModel& r) { return r.GetTransGradientList().Count(); }, orv::Any(aGradient),
         orv::Any(OUString(u"x")), orv::Any(aBadGradient)},
        {"hatch", &QvxOrvHatchTable_createInstance, u"com.tav.quor.drawing.HatchTable",
         [](QdrModel& r) { return r.GetHatchList().Count(); },
         orv::Any(drawing::Hatch(drawing::HatchStyle_DOUBLE, 0x336699, 200, 300)),
         orv::Any(aGradient),
         orv::Any(drawing::Hatch(drawing::HatchStyle_DOUBLE, 0x336699, 200, 3601))},
        {"bitmap", &QvxOrvBitmapTable_createInstance, u"com.tav.quor.drawing.BitmapTable",
         [](QdrModel& r) { return r.GetBitmapList().Count(); },
         orv::Any(OUString(u"Pictures/bricks.png")), orv::Any(sal_Int32(1)), orv::Any()},
        {"marker", &QvxOrvMarkerTable_createInstance, u"com.tav.quor.drawing.MarkerTable",
         [](QdrModel& r) { return r.GetLineEndList().Count(); }, orv::Any(triangle()),
         orv::Any(aGradient), orv::Any(aUneven)},
    };
}

TEST(QvxOrvNameTables, EveryTableKeepsNamedValuesOnItsModel)
{
    for (const TableCase& c : tableCases())
    {
        SCOPED_TRACE(c.pWhat);
        // A new model for each row starts with empty lists, so counts and the changed flag owe
        // nothing to the row before.
        QdrModel aModel;
        orv::Reference<container::XNameContainer> x(c.pMake(&aModel), orv::QUERY);
        // A failed ASSERT leaves the whole test, so the remaining rows are not run; the trace
        // names the row it happened in.
        ASSERT_TRUE(x.is());
        orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        EXPECT_TRUE(xInfo->supportsService(c.pService));
        // The type the table reports must be that of the row's element, which ties the declared
        // type to what insertByName accepts.
        EXPECT_EQ(x->getElementType(), c.aElement.getValueType());
        EXPECT_FALSE(x->hasElements());

        x->insertByName(u"One", c.aElement);
        x->insertByName(u"Two", c.aElement);
        EXPECT_TRUE(aModel.IsChanged());
        EXPECT_EQ(c.count(aModel), 2);
        EXPECT_EQ(names(x->getElementNames()), OUString(u"One,Two"));
        // The value was converted to the model's own form and back. Equality shows that no field
        // was lost or rounded on the way.
        EXPECT_EQ(x->getByName(u"Two"), c.aElement);
        EXPECT_TRUE(x->hasByName(u"One"));
        EXPECT_FALSE(x->hasByName(u"one"));

        // Refused: a taken or empty name, a value of another type or out of range, an unknown
        // name; each leaves the table as it was.
        EXPECT_THROW(x->insertByName(u"One", c.aElement), container::ElementExistException);
        EXPECT_THROW(x->insertByName(OUString(), c.aElement), lang::IllegalArgumentException);
        EXPECT_THROW(x->insertByName(u"Three", c.aWrongType), lang::IllegalArgumentException);
        EXPECT_THROW(x->replaceByName(u"One", c.aWrongType), lang::IllegalArgumentException);
        // The bitmap row has no such value, and passing its void one would only test the wrong
        // type again.
        if (c.aOutOfRange.hasValue())
        {
            EXPECT_THROW(x->insertByName(u"Three", c.aOutOfRange), lang::IllegalArgumentException);
        }
        EXPECT_THROW(x->getByName(u"Three"), container::NoSuchElementException);
        EXPECT_THROW(x->replaceByName(u"Three", c.aElement), container::NoSuchElementException);
        EXPECT_THROW(x->removeByName(u"Three"), container::NoSuchElementException);
        // Still two entries after every refused call, so the checks come before any change to the
        // list.
        EXPECT_EQ(c.count(aModel), 2);

        x->removeByName(u"One");
        EXPECT_EQ(names(x->getElementNames()), OUString(u"Two"));
        // The inserts have already marked the model as changed; without this reset the check after
        // the replacement would pass whatever replaceByName did.
        aModel.SetChanged(false);
        // The new value equals the old one, and the model is still told of a change: replacing
        // does not compare first.
        x->replaceByName(u"Two", c.aElement);
        EXPECT_TRUE(aModel.IsChanged());
    }
}

TEST(QvxOrvNameTables, ATableOutlivingItsModelIsDisposed)
{
    // Declared outside the block so that the container is still referenced after the model is
    // destroyed at the closing brace.
    orv::Reference<container::XNameContainer> x;
    {
        QdrModel aModel;
        x.set(QvxOrvDashTable_createInstance(&aModel), orv::QUERY);
        x->insertByName(u"Fine", orv::Any(drawing::LineDash()));
    }
    // The element type is fixed for the kind of table and needs no model, so it is still answered
    // while access to the entries throws.
    EXPECT_EQ(x->getElementType(), orv::typeOf<drawing::LineDash>());
    EXPECT_THROW(x->getElementNames(), lang::DisposedException);
    EXPECT_THROW(x->insertByName(u"Again", orv::Any(drawing::LineDash())), lang::DisposedException);
    EXPECT_THROW(x->hasElements(), lang::DisposedException);
}

TEST(QvxOrvNameTables, ValuesChangedThroughATableAreWhatTheModelHolds)
{
    QdrModel aModel;
    orv::Reference<container::XNameContainer> xGradients(
        QvxOrvGradientTable_createInstance(&aModel), orv::QUERY);
    // The values are chosen so that a mix-up shows: the two colours differ in each channel, and
    // 0xff8000 must arrive as red 0xff, green 0x80 and blue 0x00.
    awt::Gradient a;
    a.Style = awt::GradientStyle_AXIAL;
    a.StartColor = 0xff8000;
    a.EndColor = 0x400080;
    a.Angle = 900;
    a.Border = 0;
    a.XOffset = 50;
    a.YOffset = 50;
    a.StartIntensity = 100;
    a.EndIntensity = 100;
    a.StepCount = 16;
    xGradients->insertByName(u"Dusk", orv::Any(a));
    // Only the style, colours, angle and step count are set. The comparison covers the other
    // fields through XGradient's defaults, which must therefore match the border 0, offsets 50 and
    // intensities 100 put above; changing those defaults breaks this test.
    XGradient aExpected;
    aExpected.eStyle = XGRAD_AXIAL;
    aExpected.aStartColor = Color(0xff, 0x80, 0x00);
    aExpected.aEndColor = Color(0x40, 0x00, 0x80);
    aExpected.nAngle = 900;
    aExpected.nStepCount = 16;
    // Get returns null for an unknown name, so this has to stop the test before the next line
    // dereferences the result.
    ASSERT_TRUE(aModel.GetGradientList().Get(u"Dusk"));
    EXPECT_EQ(aModel.GetGradientList().Get(u"Dusk")->GetValue(), aExpected);

    orv::Reference<container::XNameContainer> xBitmaps(QvxOrvBitmapTable_createInstance(&aModel),
                                                       orv::QUERY);
    xBitmaps->insertByName(u"Bricks", orv::Any(OUString(u"Pictures/bricks.png")));
    // A bitmap entry keeps the string it was given as its URL.
    EXPECT_EQ(aModel.GetBitmapList().Get(u"Bricks")->GetValue().aURL,
              OUString(u"Pictures/bricks.png"));
    // Transparency gradients have a table of their own.
    EXPECT_EQ(aModel.GetTransGradientList().Count(), 0);
}

// Each attribute id selects the table in which the name is looked up, and the entry found is put
// into the set as an item carrying that name and value.
TEST(QvxShapeFillAttribute, NamesResolveThroughTheModelsTables)
{
    QdrModel aModel;
    const XDash aDash{XDASH_ROUND, 2, 50, 1, 300, 100};
    aModel.GetDashList().Insert({u"Morse", aDash});
    PolyPolygon aArrow;
    aArrow.Insert(Polygon(Rectangle(Point(0, 0), Size(10, 10))));
    aModel.GetLineEndList().Insert({u"Square", aArrow});
    aModel.GetHatchList().Insert({u"Grid", XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 100, 450}});
    aModel.GetBitmapList().Insert({u"Bricks", XFillBitmap{Bitmap(), u"Pictures/bricks.png"}});
    aModel.GetGradientList().Insert({u"Plain", XGradient()});

    // No ranges are given, so the set must take both line and fill attributes from the pool.
    QfxItemSet aSet(aModel.GetItemPool());
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_LINEDASH, u"Morse", aSet, &aModel));
    // The checked cast on the item from the set itself makes sure that an item is there and has
    // the right type before its name and value are read.
    const auto* pDash = dynamic_cast<const XLineDashItem*>(aSet.GetItem(XATTR_LINEDASH, false));
    ASSERT_TRUE(pDash);
    EXPECT_EQ(pDash->GetName(), OUString(u"Morse"));
    EXPECT_EQ(pDash->GetDashValue(), aDash);
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_LINEEND, u"Square", aSet, &aModel));
    EXPECT_EQ(static_cast<const XLineEndItem&>(aSet.Get(XATTR_LINEEND)).GetLineEndValue(), aArrow);
    // Line start and line end share one table, so the same entry serves both ids.
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_LINESTART, u"Square", aSet, &aModel));
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_FILLHATCH, u"Grid", aSet, &aModel));
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_FILLGRADIENT, u"Plain", aSet, &aModel));
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_FILLBITMAP, u"Bricks", aSet, &aModel));
    // The entry was inserted with an empty Bitmap, so the item must hand on the URL and not depend
    // on pixels.
    EXPECT_EQ(static_cast<const XFillBitmapItem&>(aSet.Get(XATTR_FILLBITMAP)).GetGraphicURL(),
              OUString(u"Pictures/bricks.png"));
    // A transparency gradient comes switched on.
    XGradient aFade;
    aFade.aStartColor = Color(0x80, 0x80, 0x80);
    aModel.GetTransGradientList().Insert({u"Fade", aFade});
    EXPECT_TRUE(QvxShape::SetFillAttribute(XATTR_FILLFLOATTRANSPARENCE, u"Fade", aSet, &aModel));
    const auto& rFade =
        static_cast<const XFillFloatTransparenceItem&>(aSet.Get(XATTR_FILLFLOATTRANSPARENCE));
    EXPECT_TRUE(rFade.IsEnabled());
    EXPECT_EQ(rFade.GetGradientValue(), aFade);

    // An unknown name, a table of another kind, no model: the set stays as it was.
    QfxItemSet aEmpty(aModel.GetItemPool());
    // "Grid" does exist, but as a hatch. A name found in another table must not count for a dash.
    EXPECT_FALSE(QvxShape::SetFillAttribute(XATTR_LINEDASH, u"Grid", aEmpty, &aModel));
    EXPECT_FALSE(QvxShape::SetFillAttribute(XATTR_FILLHATCH, u"Nothing", aEmpty, &aModel));
    // The name is known, but without a model there is no table to look in; the call returns false
    // instead of failing on the null pointer.
    EXPECT_FALSE(QvxShape::SetFillAttribute(XATTR_LINEDASH, u"Morse", aEmpty, nullptr));
    // "Plain" is an ordinary gradient, and the transparency gradients are looked up in their own
    // list, though both hold the same kind of value.
    EXPECT_FALSE(
        QvxShape::SetFillAttribute(XATTR_FILLFLOATTRANSPARENCE, u"Plain", aEmpty, &aModel));
    EXPECT_EQ(aEmpty.Count(), 0);
}

// The item carries an enabled flag beside its gradient. The test walks through what may switch it
// on: not the default, not a single member, not a refused value, only a whole one.
TEST(XFillFloatTransparenceItem, IsOffUntilAWholeValueIsPut)
{
    QdrModel aModel;
    const auto& rDefault = static_cast<const XFillFloatTransparenceItem&>(
        aModel.GetItemPool().GetDefaultItem(XATTR_FILLFLOATTRANSPARENCE));
    // The cast above is unchecked, so the type is confirmed here before a member of the derived
    // class is called.
    ASSERT_TRUE(rDefault.IsA(XFillFloatTransparenceItem::StaticType()));
    EXPECT_FALSE(rDefault.IsEnabled());

    XFillFloatTransparenceItem aItem;
    // a part of the value leaves it off; a refused value changes nothing
    EXPECT_TRUE(aItem.PutValue(orv::Any(sal_Int16(450)), XFillGradientItem::MID_GRADIENT_ANGLE));
    EXPECT_FALSE(aItem.IsEnabled());
    awt::Gradient aBad;
    // A border of 200 is out of range. Member id 0 stands for the whole gradient, so this would
    // have switched the item on had it been accepted.
    aBad.Border = 200;
    EXPECT_FALSE(aItem.PutValue(orv::Any(aBad), 0));
    EXPECT_FALSE(aItem.IsEnabled());
    orv::Any aWhole;
    // The item's own gradient is read out and put back, so what changes is the flag and not the
    // value. The angle of 450 is still there afterwards.
    ASSERT_TRUE(aItem.QueryValue(aWhole, 0));
    EXPECT_TRUE(aItem.PutValue(aWhole, 0));
    EXPECT_TRUE(aItem.IsEnabled());
    EXPECT_EQ(aItem.GetGradientValue().nAngle, 450);

    // Built from the same gradient but switched off, so the comparison has to take the flag into
    // account to tell the two apart.
    XFillFloatTransparenceItem aOff(OUString(), aItem.GetGradientValue(), false);
    EXPECT_FALSE(aItem.operator==(aOff));
    // The caller owns the clone, and the unique_ptr deletes it. The clone must keep the flag as
    // well as the gradient, or it would not equal its source.
    std::unique_ptr<QfxPoolItem> pClone(aItem.Clone());
    EXPECT_TRUE(pClone->operator==(aItem));
    EXPECT_EQ(pClone->Which(), XATTR_FILLFLOATTRANSPARENCE);
}
} // namespace xtabletest
} // namespace
