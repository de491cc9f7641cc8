// The frame view's settings as user data: the entries written, read back, the snap line text
// and the connection count that ends its life.
#include "viewframetest.hxx"

#include <viewshell/frameview.hxx>
#include <filter/xml/odfmodel.hxx>
#include <docmodel/drawdoc.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

using com::tav::quor::beans::PropertyValue;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::Sequence;

namespace
{
// Fixture for tests that need a document. Its document is an Impress one, so settings that are
// read differently for drawings need a second document, as in ReadsWhatItKnowsAndIgnoresTheRest.
class FrameViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { Application::ImplResetForTest(); }
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
};

// Returns a pointer into rData, so the sequence must outlive the result. The first entry of that
// name wins; null means the entry is absent, which PaneWidthsAreKeptOnceSetAndReadWithinBounds
// uses as its check.
const PropertyValue* find(const Sequence<PropertyValue>& rData, const char16_t* pName)
{
    for (const PropertyValue& r : rData)
        if (r.Name == rtl::OUString(pName))
            return &r;
    return nullptr;
}

Sequence<PropertyValue> entries(std::initializer_list<std::pair<const char16_t*, Any>> aList)
{
    Sequence<PropertyValue> aData(sal_Int32(aList.size()));
    sal_Int32 n = 0;
    for (const auto& r : aList)
    {
        aData[n].Name = rtl::OUString(r.first);
        // The increment sits in the second assignment, so name and value land in the same element
        // before n moves on.
        aData[n++].Value = r.second;
    }
    return aData;
}

TEST(SnapLines, TextFormatRoundTripsAndStopsAtTheFirstFault)
{
    using qd::SnapLine;
    // The letter gives the kind: P takes two numbers with a comma between, V an x, H a y. The
    // coordinate a line does not have is 0, so V300 becomes (300, 0) and H-50 becomes (0, -50).
    const qd::SnapLineList aLines = qd::ReadSnapLines(rtl::OUString(u"P100,200V300H-50"));
    EXPECT_EQ(aLines, (qd::SnapLineList{{SnapLine::POINT, Point(100, 200)},
                                        {SnapLine::VERTICAL, Point(300, 0)},
                                        {SnapLine::HORIZONTAL, Point(0, -50)}}));
    EXPECT_EQ(qd::WriteSnapLines(aLines), rtl::OUString(u"P100,200V300H-50"));

    // Lines before a fault are kept and nothing after it is read: "V1X2" gives V1 alone. "P1V2"
    // lacks the comma and "P1,V2" the second number, so the V2 behind them is not picked up. Signs
    // are accepted, and 99999999999 is beyond 32 bits.
    struct Case
    {
        const char16_t* pText;
        size_t nLines;
    } const aCases[] = {
        {u"", 0},       {u"V1X2", 1}, {u"P1V2", 0}, {u"P1,V2", 0},
        {u"H+7V-3", 2}, {u"V", 0},    {u"V12H", 1}, {u"V99999999999", 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(qd::ReadSnapLines(rtl::OUString(c.pText)).size(), c.nLines)
            << rtl::OUString(c.pText).toUtf8();
}

TEST_F(FrameViewTest, WritesItsSettingsInOrder)
{
    qd::FrameView aView(&maDoc);
    Sequence<PropertyValue> aData(1);
    aData[0].Name = rtl::OUString(u"ViewId");
    aView.WriteUserDataSequence(aData);
    ASSERT_EQ(aData.getLength(), 1 + 41); // appended; no snap lines
    // Index 0 still holds the caller's ViewId; the view's own 41 entries run from index 1 to 41,
    // and checking both ends pins their order.
    EXPECT_EQ(aData[1].Name, rtl::OUString(u"GridIsVisible"));
    EXPECT_EQ(aData[41].Name, rtl::OUString(u"SnapAngle"));

    // An empty visible area is written as 0 by 0.
    sal_Int32 n = -1;
    // n starts at -1, so a width of another type, which would leave n untouched, cannot pass for
    // 0.
    find(aData, u"VisibleAreaWidth")->Value >>= n;
    EXPECT_EQ(n, 0);
    find(aData, u"VisibleAreaHeight")->Value >>= n;
    EXPECT_EQ(n, 0);

    // One line in each of the three lists adds one entry per list: 41 + 3 = 44, this time written
    // into an empty sequence.
    aView.GetStandardHelpLines().push_back({qd::SnapLine::VERTICAL, Point(5, 0)});
    aView.GetNotesHelpLines().push_back({qd::SnapLine::HORIZONTAL, Point(0, 6)});
    aView.GetHandoutHelpLines().push_back({qd::SnapLine::POINT, Point(7, 8)});
    aView.SetVisArea(Rectangle(Point(10, 20), Size(300, 400)));
    Sequence<PropertyValue> aFull;
    aView.WriteUserDataSequence(aFull);
    EXPECT_EQ(aFull.getLength(), 44);
    find(aFull, u"VisibleAreaWidth")->Value >>= n;
    EXPECT_EQ(n, 300);

    // Read back into a fresh view, the settings are the same.
    qd::FrameView aCopy(&maDoc);
    aCopy.ReadUserDataSequence(aFull);
    EXPECT_EQ(aCopy.GetVisArea(), aView.GetVisArea());
    EXPECT_EQ(aCopy.GetHandoutHelpLines(), aView.GetHandoutHelpLines());
    Sequence<PropertyValue> aAgain;
    aCopy.WriteUserDataSequence(aAgain);
    // Comparing a second writing as a whole also covers the entries that no getter above looks at.
    EXPECT_EQ(aAgain, aFull);
}

// The settings a view writes come back the same through the items of settings.xml.
TEST_F(FrameViewTest, ItsSettingsComeBackFromTheItemsOfSettingsXml)
{
    qd::FrameView aView(&maDoc);
    aView.GetStandardHelpLines().push_back({qd::SnapLine::POINT, Point(100, 200)});
    aView.SetVisArea(Rectangle(Point(-10, 20), Size(3000, 4000)));
    // The caller supplies the ViewId, as the view appends its settings behind whatever the
    // sequence holds. That makes it item 0 of the export.
    Sequence<PropertyValue> aData(1);
    aData[0].Name = rtl::OUString(u"ViewId");
    aData[0].Value <<= rtl::OUString(u"view1");
    aView.WriteUserDataSequence(aData);
    const auto aItems = qd::odf::ExportViews({aData});
    ASSERT_EQ(aItems.size(), 1u);
    // One item comes out per property, in the same order; an entry of a type that cannot be
    // exported would show up here as a lower count.
    ASSERT_EQ(aItems[0].size(), std::size_t(aData.getLength()));
    EXPECT_EQ(aItems[0][0], (odfio::ConfigItem{"ViewId", "string", "view1"}));
    const auto aBack = qd::odf::ImportViews(aItems);
    ASSERT_EQ(aBack.size(), 1u);
    // The comparison covers the types of the values too, which survive because each item names its
    // type beside its text.
    EXPECT_EQ(aBack[0], aData);
}

// Values that do not read as their type stand for nothing; the others keep their type.
TEST_F(FrameViewTest, SettingsXmlItemsThatDoNotReadAreLeftOut)
{
    // A to F fall out: trailing text, 70000 above the short's 32767, a word other than true or
    // false, characters outside base64, a type that is not taken, and an empty number.
    const auto aBack = qd::odf::ImportViews({{{"A", "int", "12x"},
                                              {"B", "short", "70000"},
                                              {"C", "boolean", "yes"},
                                              {"D", "base64Binary", "@@@@"},
                                              {"E", "double", "1.5"},
                                              {"F", "int", ""},
                                              {"G", "int", "-5"},
                                              {"H", "long", "9000000000"},
                                              {"I", "short", "-32768"},
                                              {"J", "boolean", "true"},
                                              {"K", "base64Binary", "AQI="}},
                                             {}});
    ASSERT_EQ(aBack.size(), 2u);
    // A view without items still gives an empty sequence, so the views keep their positions.
    EXPECT_EQ(aBack[1].getLength(), 0);
    const Sequence<sal_Int8> aBytes{1, 2};
    // 9000000000 needs 64 bits and -32768 is the lowest short, so both show that the full range of
    // a type is accepted.
    const Sequence<PropertyValue> aExpected{{u"G", 0, Any(sal_Int32(-5)), {}},
                                            {u"H", 0, Any(sal_Int64(9000000000)), {}},
                                            {u"I", 0, Any(sal_Int16(-32768)), {}},
                                            {u"J", 0, Any(true), {}},
                                            {u"K", 0, Any(aBytes), {}}};
    EXPECT_EQ(aBack[0], aExpected);
}

TEST_F(FrameViewTest, ReadsWhatItKnowsAndIgnoresTheRest)
{
    qd::FrameView aView(&maDoc);
    // Remembered before reading, because the 32 zero bytes given as LockedLayers must leave this
    // set as it was.
    const qd::LayerSet aLayersBefore = aView.GetLockedLayers();
    aView.ReadUserDataSequence(entries({
        {u"ViewId", Any(rtl::OUString(u"view1"))},
        {u"PageKind", Any(sal_Int16(1))},
        {u"SelectedPage", Any(sal_Int16(3))},
        {u"EditModeNotes", Any(sal_Int32(1))},
        {u"VisibleAreaLeft", Any(sal_Int32(100))},
        {u"VisibleAreaWidth", Any(sal_Int32(0))},
        {u"SlidesPerRow", Any(rtl::OUString(u"wrong type"))},
        {u"NoSuchKey", Any(sal_Int32(5))},
        {u"LockedLayers", Any(Sequence<sal_Int8>(32))},
        {u"GridSnapWidthXDenominator", Any(sal_Int32(0))},
        {u"ActiveLayer", Any(rtl::OUString(u"mine"))},
    }));
    EXPECT_EQ(aView.GetPageKind(), PK_NOTES);
    EXPECT_EQ(aView.GetPageKindOnLoad(), PK_NOTES);
    EXPECT_EQ(aView.GetSelectedPageOnLoad(), 3);
    EXPECT_EQ(aView.GetEditModeOnLoad(), qd::EM_MASTERPAGE); // the notes' mode
    EXPECT_EQ(aView.GetVisArea().Left(), 100);
    EXPECT_EQ(aView.GetVisArea().Right(), 99); // width 0: right is left - 1
    // A string does not convert to the number wanted here, so the default of 4 stays.
    EXPECT_EQ(aView.GetSlidesPerRow(), 4);
    EXPECT_EQ(aView.GetLockedLayers(), aLayersBefore); // not read for presentations
    // A denominator of 0 makes no valid fraction; the entry is ignored and 1000/1 remains.
    EXPECT_EQ(aView.GetSettings().aSnapGridWidthX, Fraction(1000, 1));
    EXPECT_EQ(aView.GetActiveLayer(), rtl::OUString(u"mine"));

    // In a drawing the layer sets are read: the same 32 zero bytes now give the empty set.
    QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
    qd::FrameView aDrawView(&aDrawing);
    aDrawView.ReadUserDataSequence(entries({{u"VisibleLayers", Any(Sequence<sal_Int8>(32))}}));
    EXPECT_EQ(aDrawView.GetVisibleLayers(), qd::LayerSet{});
}

TEST_F(FrameViewTest, CopiesAnotherViewAndDiesWithItsLastHolder)
{
    // Counts its own destruction in the test's counter. Objects of it that get disconnected must
    // come from new, since the last Disconnect deletes them.
    struct Counted : qd::FrameView
    {
        Counted(QdDrawDocument* pDoc, int& rDeaths) : qd::FrameView(pDoc), mrDeaths(rDeaths) {}
        ~Counted() override { ++mrDeaths; }
        int& mrDeaths;
    };
    int nDeaths = 0;
    auto* pView = new Counted(&maDoc, nDeaths);
    EXPECT_EQ(pView->GetEditModeOfPageKind(PK_HANDOUT), qd::EM_MASTERPAGE);
    EXPECT_EQ(pView->GetPresViewShellId(), 5630);
    EXPECT_EQ(pView->GetSlotId(), 10128);
    pView->SetEditModeOfPageKind(qd::EM_MASTERPAGE, PK_STANDARD);
    pView->SetDrawMode(0x364);
    // The copy takes over edit modes and draw mode. It is a plain FrameView on the stack, so its
    // end does not count in nDeaths.
    qd::FrameView aCopy(&maDoc, pView);
    EXPECT_EQ(aCopy.GetEditModeOfPageKind(PK_STANDARD), qd::EM_MASTERPAGE);
    EXPECT_EQ(aCopy.GetDrawMode(), 0x364u);

    // Two connections need two disconnections: the first brings the count from 2 to 1, the second
    // to 0, which deletes the view. pView must not be used after that.
    pView->Connect();
    pView->Connect();
    pView->Disconnect();
    EXPECT_EQ(nDeaths, 0);
    pView->Disconnect();
    EXPECT_EQ(nDeaths, 1);

    // Never connected, the first disconnection ends it.
    (new Counted(&maDoc, nDeaths))->Disconnect();
    EXPECT_EQ(nDeaths, 2);
}
} // namespace

// The side panes' widths are written once a person set them and come back within bounds.
TEST_F(FrameViewTest, PaneWidthsAreKeptOnceSetAndReadWithinBounds)
{
    qd::FrameView aView(&maDoc);
    Sequence<PropertyValue> aUnset;
    aView.WriteUserDataSequence(aUnset);
    // Unset widths write no entry, which is also why WritesItsSettingsInOrder counts just 41.
    EXPECT_EQ(nullptr, find(aUnset, u"LeftPaneWidth"));
    EXPECT_EQ(nullptr, find(aUnset, u"RightPaneWidth"));

    aView.SetLeftPaneWidth(320);
    aView.SetRightPaneWidth(250);
    Sequence<PropertyValue> aData;
    aView.WriteUserDataSequence(aData);
    qd::FrameView aBack(&maDoc);
    // The widths take the whole way here: properties, items of settings.xml, properties again,
    // then a fresh view. Index 0 is the single view exported.
    aBack.ReadUserDataSequence(qd::odf::ImportViews(qd::odf::ExportViews({aData}))[0]);
    EXPECT_EQ(320, aBack.GetLeftPaneWidth());
    EXPECT_EQ(250, aBack.GetRightPaneWidth());
    qd::FrameView aCopy(&maDoc, &aBack);
    EXPECT_EQ(320, aCopy.GetLeftPaneWidth());

    // Widths are clamped to 0 through 16384: -40 becomes 0, 2000000000 becomes 16384, and the
    // values on or inside the bounds pass unchanged.
    const struct
    {
        sal_Int32 nStored, nRead;
    } aCases[] = {{-40, 0}, {0, 0}, {1, 1}, {16384, 16384}, {2000000000, 16384}};
    for (const auto& r : aCases)
    {
        // A fresh view for each case, so an entry that was ignored could not hide behind the width
        // read before it.
        qd::FrameView aRead(&maDoc);
        aRead.ReadUserDataSequence(entries({{u"LeftPaneWidth", Any(r.nStored)}}));
        EXPECT_EQ(r.nRead, aRead.GetLeftPaneWidth()) << r.nStored;
    }
}
