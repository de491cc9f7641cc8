// A style sheet's attributes as named properties: the table, values, states and defaults.
#include "stylepooltesting.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/drawing/BitmapMode.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/style/TabStop.hxx>
#include <itemstore/itemprop.hxx>
#include <itemstore/itemset.hxx>
#include <orv/Sequence.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <cstring>
#include <functional>
#include <set>
#include <string>

using namespace com::tav::quor;

namespace
{
// The tests drive style sheets through their property calls and check the answers against the item
// set behind them, the states they report and the hints their listeners get. A test works on a
// fresh user style from userSheet or on a pool sheet looked up with sheet; layout and pseudo
// sheets have to be created in the pool before they can be looked up. Where hints are counted, a
// HintLog is attached after the setup calls, so that its count starts at the change under test.
class StyleProperties : public StylePool
{
protected:
    // Makes another user style on each call, so a test that needs a parent and a child calls it
    // twice. The caller gets a plain reference: once the local xSheet is released, the sheet lives
    // by the pool's hold on it.
    QdStyleSheet& userSheet(QfxStyleFamily eFamily = QFX_STYLE_FAMILY_PARA)
    {
        rtl::Reference<QdStyleSheet> xSheet = QdStyleSheet::CreateUserStyle(*mxPool, eFamily);
        mxPool->Insert(xSheet.get());
        return *xSheet;
    }
    // Looks a sheet up by name and family and casts it to the class that carries the property
    // calls. Several callers pass names computed from resources, so the name is printed when the
    // lookup fails.
    QdStyleSheet& sheet(const rtl::OUString& rName, QfxStyleFamily eFamily)
    {
        auto* pSheet = dynamic_cast<QdStyleSheet*>(find(rName, eFamily));
        EXPECT_NE(pSheet, nullptr) << rName.toUtf8();
        return *pSheet;
    }
};

// Compares the value types as well as the values, so a long 40 does not pass where a short 40 is
// expected.
bool sameValue(const orv::Any& a, const orv::Any& b)
{
    return a == b && a.getValueType().equals(b.getValueType());
}
} // namespace

// Walks the whole table once for its form, then checks sample rows both in the table and through
// the property set info, so that the two views of one property have to agree.
TEST_F(StyleProperties, TableNamesEveryPropertyWithItsItemTypeAndFlags)
{
    const QfxItemPropertyMap* pMap = QdStyleSheet::GetStylePropertyMap();
    std::set<std::string> aNames;
    int n = 0;
    // A null name or an empty one ends the table; the null test comes first because the second
    // test reads through the pointer. Afterwards n is the number of entries.
    for (; pMap[n].pName && *pMap[n].pName; ++n)
    {
        // The stored length has to follow the name when an entry is renamed. The insert answers
        // false for a name already seen, which is how a duplicate entry shows up.
        EXPECT_EQ(pMap[n].nNameLen, std::strlen(pMap[n].pName)) << pMap[n].pName;
        EXPECT_TRUE(aNames.insert(pMap[n].pName).second) << pMap[n].pName;
    }
    EXPECT_EQ(n, 163);
    // A second call answers the same address, not a newly built table.
    EXPECT_EQ(pMap, QdStyleSheet::GetStylePropertyMap());

    // Rows give the name, item id, member id, type name and attributes. Several properties may
    // share one item and differ in the member: LineDash and LineDashName are both 1001, with
    // members 1 and 16, and FillBitmap and FillBitmapURL are both 1017, with members 8 and 32.
    const struct
    {
        const char* mpName;
        sal_uInt16 mnWhich;
        sal_uInt8 mnMember;
        const char* mpType;
        sal_Int16 mnAttributes;
    } aCases[] = {
        {"Family", 7999, 0, "string", beans::PropertyAttribute::READONLY},
        {"DisplayName", 7998, 0, "string", beans::PropertyAttribute::READONLY},
        {"UserDefinedAttributes", 1087, 0, "com.tav.quor.container.XNameContainer", 0},
        {"ShadowXDistance", 1049, 64, "long", 0},
        {"ShadowTransparence", 1051, 0, "short", 0},
        {"LineDash", 1001, 1, "com.tav.quor.drawing.LineDash", 0},
        {"LineDashName", 1001, 16, "string", 0},
        {"LineEnd", 1005, 0, "com.tav.quor.drawing.PolyPolygonBezierCoords",
         beans::PropertyAttribute::MAYBEVOID},
        {"FillBitmapMode", 3945, 0, "com.tav.quor.drawing.BitmapMode", 0},
        {"FillBitmap", 1017, 8, "com.tav.quor.awt.XBitmap", 0},
        {"FillBitmapURL", 1017, 32, "string", 0},
        {"TextWritingMode", 1160, 0, "com.tav.quor.text.WritingMode", 0},
        {"CharHeight", 4007, 129, "float", 0},
        {"CharEscapementHeight", 4015, 1, "byte", 0},
        {"CharLocaleComplex", 4021, 1, "com.tav.quor.lang.Locale", 0},
        {"ParaTabStops", 4004, 0, "[]com.tav.quor.style.TabStop", 0},
        {"ParaLeftMargin", 4000, 75, "long", 0},
        {"MeasureDecimalPlaces", 1122, 0, "short", 0},
        {"EndPosition", 3941, 0, "com.tav.quor.awt.Point", 0},
    };
    QdStyleSheet& rSheet = userSheet();
    orv::Reference<beans::XPropertySetInfo> xInfo = rSheet.getPropertySetInfo();
    // The info object lists as many properties as the table has entries, so a new entry changes
    // this number and the one above together.
    EXPECT_EQ(xInfo->getProperties().getLength(), 163);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.mpName);
        const rtl::OUString aName = rtl::OUString::createFromAscii(c.mpName);
        const QfxItemPropertyMap* pEntry = QdStyleSheet::FindStylePropertyEntry(aName);
        // Stops the test here, as the next lines read through the pointer.
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->nWID, c.mnWhich);
        EXPECT_EQ(pEntry->nMemberId, c.mnMember);
        ASSERT_TRUE(xInfo->hasPropertyByName(aName));
        const beans::Property aProp = xInfo->getPropertyByName(aName);
        EXPECT_EQ(aProp.Type.getTypeName(), rtl::OUString::createFromAscii(c.mpType));
        EXPECT_EQ(aProp.Attributes, c.mnAttributes);
    }
    // The two lookups answer null and false for an unknown name, whereas the calls that read or
    // write a value raise an exception for one.
    EXPECT_EQ(QdStyleSheet::FindStylePropertyEntry(u"NoSuchProperty"), nullptr);
    EXPECT_FALSE(xInfo->hasPropertyByName(u"NoSuchProperty"));

    // The cast names XStyle as the base through which XInterface is reached. The queries then show
    // that the property set and property state interfaces can be got from that plain interface.
    orv::Reference<orv::XInterface> xSelf(static_cast<style::XStyle*>(&rSheet));
    EXPECT_TRUE(orv::Reference<beans::XPropertySet>(xSelf, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<beans::XPropertyState>(xSelf, orv::QUERY).is());
}

// Takes each property through the same round: default state, set, one hint, value read back with
// its type, direct state, and the item present in the sheet's set.
TEST_F(StyleProperties, ValuesGoIntoTheSheetsSetAndComeBack)
{
    // The expected value has its own column because of the last row, where stops at 3000 and 1000
    // go in and come back as 1000 and 3000. The other rows come back just as they were set.
    const struct
    {
        const char* mpName;
        orv::Any maValue;
        orv::Any maExpected;
    } aCases[] = {
        {"LineWidth", orv::Any(sal_Int32(35)), orv::Any(sal_Int32(35))},
        {"LineColor", orv::Any(sal_Int32(0x123456)), orv::Any(sal_Int32(0x123456))},
        {"FillColor", orv::Any(sal_Int32(0xFF0000)), orv::Any(sal_Int32(0xFF0000))},
        {"Shadow", orv::Any(true), orv::Any(true)},
        {"ShadowXDistance", orv::Any(sal_Int32(200)), orv::Any(sal_Int32(200))},
        // a short property answers a short whatever the item gives
        {"ShadowTransparence", orv::Any(sal_Int16(40)), orv::Any(sal_Int16(40))},
        {"TextAutoGrowHeight", orv::Any(false), orv::Any(false)},
        {"TextLeftDistance", orv::Any(sal_Int32(250)), orv::Any(sal_Int32(250))},
        {"CharHeight", orv::Any(float(18)), orv::Any(float(18))},
        {"CharColor", orv::Any(sal_Int32(0x00FF00)), orv::Any(sal_Int32(0x00FF00))},
        // enum properties take and answer their enum, as a script sets them
        {"FillStyle", orv::Any(drawing::FillStyle_GRADIENT), orv::Any(drawing::FillStyle_GRADIENT)},
        {"LineStyle", orv::Any(drawing::LineStyle_DASH), orv::Any(drawing::LineStyle_DASH)},
        // tab stops come back ordered by position
        {"ParaTabStops",
         orv::Any(orv::Sequence<style::TabStop>{
             style::TabStop(3000, style::TabAlign_RIGHT, u'.', u' '),
             style::TabStop(1000, style::TabAlign_DECIMAL, u',', u'-')}),
         orv::Any(orv::Sequence<style::TabStop>{
             style::TabStop(1000, style::TabAlign_DECIMAL, u',', u'-'),
             style::TabStop(3000, style::TabAlign_RIGHT, u'.', u' ')})},
    };
    // One sheet serves the whole table and each row first expects its property to be unset, so a
    // property can have only one row here.
    QdStyleSheet& rSheet = userSheet();
    HintLog aLog;
    aLog.StartListening(rSheet);
    int nHints = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.mpName);
        const rtl::OUString aName = rtl::OUString::createFromAscii(c.mpName);
        EXPECT_EQ(rSheet.getPropertyState(aName), beans::PropertyState_DEFAULT_VALUE);
        rSheet.setPropertyValue(aName, c.maValue);
        // Exactly one hint per set: the log keeps a running total, so it has to read 1 after the
        // first row, 2 after the second and so on. A missing hint and a doubled one both fail.
        EXPECT_EQ(aLog.mnDataChanged, ++nHints);
        const orv::Any aBack = rSheet.getPropertyValue(aName);
        // The type is printed on failure because a value can look right and still come back in the
        // wrong type.
        EXPECT_TRUE(sameValue(aBack, c.maExpected)) << aBack.getValueType().getTypeName().toUtf8();
        EXPECT_EQ(rSheet.getPropertyState(aName), beans::PropertyState_DIRECT_VALUE);
        const QfxItemPropertyMap* pEntry = QdStyleSheet::FindStylePropertyEntry(aName);
        // Looks past the property calls at the item itself, under the id the table gives for the
        // name.
        EXPECT_EQ(rSheet.GetItemSet().GetItemState(pEntry->nWID, false), QFX_ITEM_SET);
    }
}

TEST_F(StyleProperties, AnEnumOfAnotherTypeIsRefusedAndChangesNothing)
{
    QdStyleSheet& rSheet = userSheet();
    // A valid value goes in first, so that a refused call has something it could spoil; HATCH must
    // still be there at the end.
    rSheet.setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_HATCH));
    // The type of the enum decides, so an enumerator of LineStyle is refused for FillStyle
    // whatever its number.
    EXPECT_THROW(rSheet.setPropertyValue(u"FillStyle", orv::Any(drawing::LineStyle_DASH)),
                 lang::IllegalArgumentException);
    // A string that spells an enumerator is not converted either.
    EXPECT_THROW(rSheet.setPropertyValue(u"FillStyle", orv::Any(rtl::OUString(u"SOLID"))),
                 lang::IllegalArgumentException);
    EXPECT_EQ(rSheet.getPropertyValue(u"FillStyle"), orv::Any(drawing::FillStyle_HATCH));
}

// Nothing is set on the fresh sheet, so the values read are the ones it has without a setting.
// Only the type is tested: a long holding the same number would fail.
TEST_F(StyleProperties, ShortValuesAreNarrowedFromTheItemsLong)
{
    QdStyleSheet& rSheet = userSheet();
    for (const char* pName : {"ShadowTransparence", "LineTransparence", "FillTransparence"})
    {
        SCOPED_TRACE(pName);
        const orv::Any aValue = rSheet.getPropertyValue(rtl::OUString::createFromAscii(pName));
        EXPECT_TRUE(aValue.getValueType().equals(orv::TypeOf<sal_Int16>::get()));
    }
}

// Covers the properties that are worked out from the sheet and not stored as items, over layout,
// user, cell and pseudo sheets.
TEST_F(StyleProperties, FamilyIsTheLayoutNameOrTheFamilysName)
{
    // Both calls come before the table below, since its rows look up the title, outline and pseudo
    // sheets while it is being built.
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    QdStyleSheet& rCell = userSheet(QFX_STYLE_FAMILY_FRAME);
    // The two sheets of the page family answer the layout's name, Blue. The others answer the name
    // of a family: the cell style gives cell, and both the user style and the pseudo sheet give
    // graphics.
    const struct
    {
        QdStyleSheet* mpSheet;
        const char* mpFamily;
        const char* mpWhat;
    } aCases[] = {
        {&sheet(layoutSheet("Blue", STR_LAYOUT_TITLE), QFX_STYLE_FAMILY_PAGE), "Blue", "title"},
        {&sheet(outlineSheet("Blue", 4), QFX_STYLE_FAMILY_PAGE), "Blue", "outline"},
        {&userSheet(), "graphics", "graphic style"},
        {&rCell, "cell", "cell style"},
        {&sheet(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO), "graphics", "pseudo"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.mpWhat);
        EXPECT_EQ(c.mpSheet->getPropertyValue(u"Family"),
                  orv::Any(rtl::OUString::createFromAscii(c.mpFamily)));
        // Family counts as directly set on each of these sheets, although no call has set it and
        // none can.
        EXPECT_EQ(c.mpSheet->getPropertyState(u"Family"), beans::PropertyState_DIRECT_VALUE);
        // A read-only property raises a veto when it is set. The writing mode below behaves
        // differently: setting it is silently ignored.
        EXPECT_THROW(c.mpSheet->setPropertyValue(u"Family", orv::Any(rtl::OUString(u"x"))),
                     beans::PropertyVetoException);
        EXPECT_EQ(c.mpSheet->getPropertyValue(u"DisplayName"),
                  orv::Any(c.mpSheet->GetDisplayName()));
        // The answer is a boolean false, not a WritingMode enum, and unlike Family it is reported
        // as a default.
        EXPECT_EQ(c.mpSheet->getPropertyValue(u"TextWritingMode"), orv::Any(false));
        EXPECT_EQ(c.mpSheet->getPropertyState(u"TextWritingMode"),
                  beans::PropertyState_DEFAULT_VALUE);
    }
    // a layout sheet's default family is the graphic one
    QdStyleSheet& rTitle = sheet(layoutSheet("Blue", STR_LAYOUT_TITLE), QFX_STYLE_FAMILY_PAGE);
    // Value and default differ here: the title sheet's Family reads Blue, while its default is
    // graphics. For the cell style below the two are the same.
    EXPECT_EQ(rTitle.getPropertyDefault(u"Family"), orv::Any(rtl::OUString(u"graphics")));
    EXPECT_EQ(rCell.getPropertyDefault(u"Family"), orv::Any(rtl::OUString(u"cell")));
    EXPECT_EQ(rTitle.getPropertyDefault(u"TextWritingMode"), orv::Any(false));
    // the writing mode cannot be set and is ignored
    rTitle.setPropertyValue(u"TextWritingMode", orv::Any(sal_Int32(1)));
    // The 1 passed in the line above raised nothing and left no trace.
    EXPECT_EQ(rTitle.getPropertyValue(u"TextWritingMode"), orv::Any(false));
}

// One property stands over two items, stretch (1029) and tile (1020). Setting the property writes
// both, reading it combines them, and setting it to default clears both.
TEST_F(StyleProperties, FillBitmapModeIsStretchAndTileWithoutAHint)
{
    QdStyleSheet& rSheet = userSheet();
    HintLog aLog;
    aLog.StartListening(rSheet);
    // Before anything is set, the three questions get three different answers: the value is empty,
    // the state is ambiguous, and the default is REPEAT. Code that reads the value has to cope
    // with the empty one.
    EXPECT_FALSE(rSheet.getPropertyValue(u"FillBitmapMode").hasValue());
    EXPECT_EQ(rSheet.getPropertyState(u"FillBitmapMode"), beans::PropertyState_AMBIGUOUS_VALUE);
    EXPECT_EQ(rSheet.getPropertyDefault(u"FillBitmapMode"), orv::Any(drawing::BitmapMode_REPEAT));

    // How a mode maps to the two flags: STRETCH sets stretch alone, REPEAT sets tile alone, and
    // NO_REPEAT clears both. No row has both flags on.
    const struct
    {
        drawing::BitmapMode meMode;
        bool mbStretch, mbTile;
    } aCases[] = {
        {drawing::BitmapMode_NO_REPEAT, false, false},
        {drawing::BitmapMode_STRETCH, true, false},
        {drawing::BitmapMode_REPEAT, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(int(c.meMode));
        rSheet.setPropertyValue(u"FillBitmapMode", orv::Any(c.meMode));
        const QfxItemSet& rSet = rSheet.GetItemSet();
        // The flags are read under the ids of the real items; the id 3945 that the table gives for
        // FillBitmapMode is neither of them.
        EXPECT_EQ(static_cast<const XFillBmpStretchItem&>(rSet.Get(1029)).GetValue(), c.mbStretch);
        EXPECT_EQ(static_cast<const XFillBmpTileItem&>(rSet.Get(1020)).GetValue(), c.mbTile);
        EXPECT_EQ(rSheet.getPropertyValue(u"FillBitmapMode"), orv::Any(c.meMode));
        EXPECT_EQ(rSheet.getPropertyState(u"FillBitmapMode"), beans::PropertyState_DIRECT_VALUE);
    }
    // Three sets have gone by without a hint, unlike the properties in the round-trip test, which
    // send one per set.
    EXPECT_EQ(aLog.mnDataChanged, 0);

    // A plain number is refused in place of the enum, and the mode stays REPEAT, as the last row
    // above left it.
    EXPECT_THROW(rSheet.setPropertyValue(u"FillBitmapMode", orv::Any(sal_Int32(2))),
                 lang::IllegalArgumentException);
    EXPECT_EQ(rSheet.getPropertyValue(u"FillBitmapMode"), orv::Any(drawing::BitmapMode_REPEAT));

    // Going back to default does send a hint, the first one in this test, so the count goes from 0
    // to 1.
    rSheet.setPropertyToDefault(u"FillBitmapMode");
    EXPECT_EQ(rSheet.GetItemSet().GetItemState(1029, false), QFX_ITEM_DEFAULT);
    EXPECT_EQ(rSheet.GetItemSet().GetItemState(1020, false), QFX_ITEM_DEFAULT);
    EXPECT_EQ(aLog.mnDataChanged, 1);
}

// Follows one property through a parent and a child: the child's own value hides the parent's
// until it is cleared, and then the parent's shows through.
TEST_F(StyleProperties, ToDefaultLetsTheSheetInheritItsParentsValue)
{
    QdStyleSheet& rParent = userSheet();
    QdStyleSheet& rChild = userSheet();
    // The parent is given by name, so it must already be in the pool under that name.
    rChild.setParentStyle(rParent.getName());
    rParent.setPropertyValue(u"CharHeight", orv::Any(float(36)));
    rChild.setPropertyValue(u"CharHeight", orv::Any(float(18)));
    rChild.setPropertyValue(u"LineWidth", orv::Any(sal_Int32(70)));
    EXPECT_EQ(rChild.getPropertyValue(u"CharHeight"), orv::Any(float(18)));

    HintLog aLog;
    // Attached only now, so that the sets made above are not counted.
    aLog.StartListening(rChild);
    rChild.setPropertyToDefault(u"CharHeight");
    EXPECT_EQ(aLog.mnDataChanged, 1);
    // With the child's 18 gone, the parent's 36 is read through it. The state is still default,
    // since it tells whether the child itself has the value and not where the value comes from.
    EXPECT_EQ(rChild.getPropertyValue(u"CharHeight"), orv::Any(float(36)));
    EXPECT_EQ(rChild.getPropertyState(u"CharHeight"), beans::PropertyState_DEFAULT_VALUE);

    // states in the order asked, one per name
    const orv::Sequence<rtl::OUString> aNames{u"LineWidth", u"CharHeight", u"Family",
                                              u"TextWritingMode"};
    // LineWidth was set to 70 and is direct, CharHeight was just cleared and is default, and
    // Family and TextWritingMode answer their fixed states.
    const orv::Sequence<beans::PropertyState> aStates = rChild.getPropertyStates(aNames);
    // Guards the indexing below.
    ASSERT_EQ(aStates.getLength(), 4);
    EXPECT_EQ(aStates[0], beans::PropertyState_DIRECT_VALUE);
    EXPECT_EQ(aStates[1], beans::PropertyState_DEFAULT_VALUE);
    EXPECT_EQ(aStates[2], beans::PropertyState_DIRECT_VALUE);
    EXPECT_EQ(aStates[3], beans::PropertyState_DEFAULT_VALUE);

    // the default is the pool's, not the parent's
    EXPECT_EQ(rChild.getPropertyDefault(u"LineWidth"), orv::Any(sal_Int32(0)));
    // family and writing mode have no item: only the hint
    rChild.setPropertyToDefault(u"Family");
    // The second hint, after the one for CharHeight. The value itself stays graphics, because
    // there was nothing to clear.
    EXPECT_EQ(aLog.mnDataChanged, 2);
    EXPECT_EQ(rChild.getPropertyValue(u"Family"), orv::Any(rtl::OUString(u"graphics")));
}

// A pseudo sheet stands in for a sheet of the current layout: what is set on it is found on the
// real one.
TEST_F(StyleProperties, PseudoSheetChangesTheCurrentLayoutsSheet)
{
    // Names the current layout. The title sheet the write ends up in is the one of this layout, so
    // the name has to match the sheets created next.
    maDoc.maLayout = u"Blue";
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    QdStyleSheet& rPseudo = sheet(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO);
    QdStyleSheet& rReal = sheet(layoutSheet("Blue", STR_LAYOUT_TITLE), QFX_STYLE_FAMILY_PAGE);
    rPseudo.setPropertyValue(u"CharColor", orv::Any(sal_Int32(0x0000FF)));
    // Read from the real sheet, not from the pseudo sheet, which shows that the value went there.
    EXPECT_EQ(rReal.getPropertyValue(u"CharColor"), orv::Any(sal_Int32(0x0000FF)));
}

// The same unfit value, a plain number, goes to two outline levels. Level 1 raises an exception
// for it, which shows that the silence of level 3 comes from ignoring the property and not from
// accepting the number.
TEST_F(StyleProperties, OutlineNumberingIsTakenOnlyByTheFirstLevel)
{
    mxPool->CreateLayoutSheets(u"Blue");
    QdStyleSheet& rLevel3 = sheet(outlineSheet("Blue", 3), QFX_STYLE_FAMILY_PAGE);
    QdStyleSheet& rLevel1 = sheet(outlineSheet("Blue", 1), QFX_STYLE_FAMILY_PAGE);
    HintLog aLog;
    aLog.StartListening(rLevel3);
    // A copy, not a reference: a reference would compare the set with itself below and could never
    // fail.
    const QfxItemSet aBefore(rLevel3.GetItemSet());
    // levels 2 to 9 ignore any value, even one no numbering could take
    rLevel3.setPropertyValue(u"NumberingRules", orv::Any(sal_Int32(7)));
    EXPECT_EQ(aLog.mnDataChanged, 0);
    EXPECT_TRUE(rLevel3.GetItemSet() == aBefore);
    // the first level does not ignore it
    EXPECT_THROW(rLevel1.setPropertyValue(u"NumberingRules", orv::Any(sal_Int32(7))),
                 lang::IllegalArgumentException);
}

// Runs the failing calls first and checks at the end that they left no hint and no change behind.
// The one call that does send a hint therefore has to come after those checks.
TEST_F(StyleProperties, WrongNamesAndTypesRaiseAndChangeNothing)
{
    QdStyleSheet& rSheet = userSheet();
    // Set before the log is attached, so it adds no hint, and 50 is the value that must survive
    // the refused calls.
    rSheet.setPropertyValue(u"LineWidth", orv::Any(sal_Int32(50)));
    HintLog aLog;
    aLog.StartListening(rSheet);
    const QfxItemSet aBefore(rSheet.GetItemSet());

    // Each call is wrapped so that the loop below can run it inside its own try block; the lambdas
    // work on the sheet by reference.
    const struct
    {
        std::function<void()> maCall;
        const char* mpWhat;
    } aUnknown[] = {
        {[&] { rSheet.setPropertyValue(u"Nonsense", orv::Any(true)); }, "set"},
        {[&] { rSheet.getPropertyValue(u"Nonsense"); }, "get"},
        {[&] { rSheet.getPropertyState(u"Nonsense"); }, "state"},
        {[&] {
             // One unknown name spoils the whole request, even next to a known one: no partial
             // list of states comes back.
             rSheet.getPropertyStates({u"LineWidth", u"Nonsense"});
         },
         "states"},
        {[&] { rSheet.setPropertyToDefault(u"Nonsense"); }, "to default"},
        {[&] { rSheet.getPropertyDefault(u"Nonsense"); }, "default"},
        // names are exact
        {[&] { rSheet.getPropertyValue(u"linewidth"); }, "case"},
    };
    for (const auto& c : aUnknown)
    {
        SCOPED_TRACE(c.mpWhat);
        // Written out, not as EXPECT_THROW, because the exception's message is checked too.
        try
        {
            c.maCall();
            // Reached only when the call returns normally; without it, a call that raised nothing
            // would pass.
            ADD_FAILURE() << "no exception";
        }
        catch (const beans::UnknownPropertyException& e)
        {
            EXPECT_TRUE(e.Message.isEmpty());
        }
    }

    // Known names with values of the wrong type, in both directions: strings where a number or a
    // boolean belongs, and a number and a boolean where a name belongs.
    const struct
    {
        const char* mpName;
        orv::Any maValue;
    } aWrongTypes[] = {
        {"LineWidth", orv::Any(rtl::OUString(u"wide"))},
        {"Shadow", orv::Any(rtl::OUString(u"yes"))},
        {"CharHeight", orv::Any(rtl::OUString(u"big"))},
        {"LineDashName", orv::Any(sal_Int32(42))},
        {"FillGradientName", orv::Any(true)},
    };
    for (const auto& c : aWrongTypes)
    {
        SCOPED_TRACE(c.mpName);
        EXPECT_THROW(rSheet.setPropertyValue(rtl::OUString::createFromAscii(c.mpName), c.maValue),
                     lang::IllegalArgumentException);
    }
    // The string would be the right type for DisplayName, so it is the read-only flag that counts
    // here, and the exception is a veto and not an illegal argument.
    EXPECT_THROW(rSheet.setPropertyValue(u"DisplayName", orv::Any(rtl::OUString(u"x"))),
                 beans::PropertyVetoException);
    // Sums up the refused calls: no listener was told, the set equals the copy taken at the start,
    // and the width is still 50.
    EXPECT_EQ(aLog.mnDataChanged, 0);
    EXPECT_TRUE(rSheet.GetItemSet() == aBefore);
    EXPECT_EQ(rSheet.getPropertyValue(u"LineWidth"), orv::Any(sal_Int32(50)));

    // a name no table holds still puts the set back and tells the listeners
    rSheet.setPropertyValue(u"LineDashName", orv::Any(rtl::OUString(u"No such dash")));
    EXPECT_EQ(aLog.mnDataChanged, 1);
    // The unknown dash name raises nothing but is not stored, so the property still reads as
    // default.
    EXPECT_EQ(rSheet.getPropertyState(u"LineDashName"), beans::PropertyState_DEFAULT_VALUE);
}

// After dispose the property calls raise a DisposedException, even with a name that is known. The
// listener calls are the exception and return quietly.
TEST_F(StyleProperties, DisposedSheetRefusesEveryPropertyCall)
{
    // The test holds a reference of its own, so the object outlives dispose whatever the pool does
    // with it, and the calls below reach a live object.
    rtl::Reference<QdStyleSheet> xSheet(&userSheet());
    xSheet->dispose();
    const std::function<void()> aCalls[] = {
        [&] { xSheet->getPropertySetInfo(); },
        [&] { xSheet->setPropertyValue(u"LineWidth", orv::Any(sal_Int32(1))); },
        [&] { xSheet->getPropertyValue(u"LineWidth"); },
        [&] { xSheet->getPropertyState(u"LineWidth"); },
        [&] { xSheet->getPropertyStates({u"LineWidth"}); },
        [&] { xSheet->setPropertyToDefault(u"LineWidth"); },
        [&] { xSheet->getPropertyDefault(u"LineWidth"); },
    };
    int i = 0;
    for (const auto& aCall : aCalls)
    {
        // The calls have no names, so a failure is reported by its place in the array, 0 to 6.
        SCOPED_TRACE(i++);
        EXPECT_THROW(aCall(), lang::DisposedException);
    }
    // the listener calls accept and ignore
    xSheet->addPropertyChangeListener(u"LineWidth", nullptr);
    // Neither call minds the null listener or the disposed sheet.
    xSheet->removeVetoableChangeListener(u"LineWidth", nullptr);
}
