// Page scaling: objects follow a new page format, text heights and layout sheets follow the new
// height, and the background placeholder covers the page or its inner area.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <itemstore/hint.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
namespace pagescaletest
{

rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

/** A connector as the drawing layer identifies it. */
class Connector : public QdrRectObj
{
public:
    explicit Connector(const Rectangle& rRect) : QdrRectObj(rRect) {}
    // Scaling tells connectors by this identifier, so a plain rectangle object is enough and its
    // logic rectangle stays easy to compare.
    sal_uInt16 GetObjIdentifier() const override { return OBJ_EDGE; }
};

// Counts data change hints, so a test can tell whether and how often a sheet announced that it was
// altered.
class HintCounter : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        // Other hint classes may arrive too; the cast gives null for them and they are not
        // counted.
        if (auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint))
            if (pSimple->GetId() == QFX_HINT_DATACHANGED)
                ++mnCount;
    }
    int mnCount = 0;
};

OutlinerParaObject* makeText(const char16_t* pText)
{
    EditTextObject t;
    EEParaData aPara;
    aPara.aText = rtl::OUString(pText);
    t.paras().push_back(aPara);
    return new OutlinerParaObject(t);
}

// The cast is unchecked, so nWhich must be one of the three font height ids.
sal_uInt32 heightOf(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return static_cast<const QvxFontHeightItem&>(rSet.Get(nWhich)).GetHeight();
}

// Holds the page width and height, then the left, upper, right and lower borders, in the order
// SetBorder takes them.
struct PageFormat
{
    long w, h, l, u, r, mnLo;
};

// Starts with an empty document. Loops over cases add a new page for each case, so no case sees
// objects or formats left by another.
struct ScaleFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    ScaleFixture() : mxPool(maModel.GetQdStyleSheetPool()) {}

    // The format is set before any object is added, so a later ScaleObjects call measures from
    // exactly these values.
    QdPage* addPage(bool bMaster, const PageFormat& f)
    {
        auto* pPage = new QdPage(maModel, nullptr, bMaster);
        if (bMaster)
            maModel.InsertMasterPage(pPage);
        else
            maModel.InsertPage(pPage);
        pPage->SetSize(Size(f.w, f.h));
        pPage->SetBorder(f.l, f.u, f.r, f.mnLo);
        return pPage;
    }

    // The object type is a parameter so that a test can insert a Connector and get it back with
    // its own type.
    template <class Obj = QdrRectObj> Obj* addObject(QdPage& rPage, const Rectangle& rRect)
    {
        auto* pObj = new Obj(rRect);
        rPage.InsertObject(pObj);
        return pObj;
    }

    // The placeholder kind and the text kind are separate: a notes placeholder, for example, is
    // registered as notes but is an ordinary text object. The object is put on the page before it
    // is registered.
    QdrTextObj* addPresObj(QdPage& rPage, PresObjKind eKind, QdrObjKind eTextKind,
                           const Rectangle& rRect)
    {
        auto* pObj = new QdrRectObj(eTextKind, rRect);
        rPage.InsertObject(pObj);
        rPage.InsertPresObj(pObj, eKind);
        return pObj;
    }

    QdDrawDocument maModel{DOCUMENT_TYPE_IMPRESS};
    QdStyleSheetPool* mxPool;
};

/** Where the algorithm puts an object's logic rectangle, computed from the format change. */
Rectangle expectedRect(const PageFormat& rFrom, const PageFormat& rTo, const Rectangle& r)
{
    // Factors come from the area inside the borders, not from the page size.
    const long nOldW = rFrom.w - rFrom.l - rFrom.r, nOldH = rFrom.h - rFrom.u - rFrom.mnLo;
    const long nNewW = rTo.w - rTo.l - rTo.r, nNewH = rTo.h - rTo.u - rTo.mnLo;
    // An axis whose old or new inner length is zero or negative is not scaled. This also keeps the
    // divisions below from dividing by zero.
    const bool bSx = nOldW > 0 && nNewW > 0, bSy = nOldH > 0 && nNewH > 0;
    // Sizes are rounded to the nearest unit. A height of 3333 going from an inner 25700 to 18590
    // comes to 2410.9 and gives 2411.
    const long nWidth = bSx ? std::lround(double(r.GetWidth()) * nNewW / nOldW) : r.GetWidth();
    const long nHeight = bSy ? std::lround(double(r.GetHeight()) * nNewH / nOldH) : r.GetHeight();
    // Positions are measured from the old border, scaled, cut towards zero and moved to the new
    // border. Left 2345 with border 2000 is 345 in; times 25440/17000 that is 516.3, cut to 516,
    // and a new border of 1000 gives 1516. The product is formed in long long so that it has room
    // where long has 32 bits.
    const long x =
        (bSx ? long((long long)(r.Left() - rFrom.l) * nNewW / nOldW) : r.Left() - rFrom.l) + rTo.l;
    const long y =
        (bSy ? long((long long)(r.Top() - rFrom.u) * nNewH / nOldH) : r.Top() - rFrom.u) + rTo.u;
    return Rectangle(Point(x, y), Size(nWidth, nHeight));
}

TEST_F(ScaleFixture, ObjectsFollowTheFormatChange)
{
    struct Case
    {
        PageFormat maFrom, maTo;
        Rectangle maObj;
    };
    // In the second case the object lies 2600 in from the left and 1900 from the top. The factors
    // turn these into 2000 and 2700, so with borders of 500 it lands at (2500, 3200) with size
    // 2000 x 2700.
    const Case aCases[] = {
        // doubling the width of a page without borders doubles width and distance from the left
        {{10000, 8000, 0, 0, 0, 0},
         {20000, 8000, 0, 0, 0, 0},
         Rectangle(Point(1000, 1000), Size(2000, 1000))},
        // landscape to portrait with new borders: factors 20000/26000 and 27000/19000
        {{28000, 21000, 1000, 1000, 1000, 1000},
         {21000, 28000, 500, 500, 500, 500},
         Rectangle(Point(3600, 2900), Size(2600, 1900))},
        // a ratio that does not come out even
        {{21000, 29700, 2000, 2000, 2000, 2000},
         {27940, 21590, 1000, 1250, 1500, 1750},
         Rectangle(Point(2345, 6789), Size(7777, 3333))},
        // shrinking
        {{30000, 30000, 0, 0, 0, 0},
         {10000, 15000, 0, 0, 0, 0},
         Rectangle(Point(3000, 6000), Size(9000, 3000))},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.maTo.w << "x" << c.maTo.h);
        QdPage* pPage = addPage(false, c.maFrom);
        QdrRectObj* pObj = addObject(*pPage, c.maObj);
        // The rectangle is not an area: its four values carry the left, upper, right and lower
        // borders.
        pPage->ScaleObjects(Size(c.maTo.w, c.maTo.h),
                            Rectangle(c.maTo.l, c.maTo.u, c.maTo.r, c.maTo.mnLo), true);
        EXPECT_EQ(pObj->GetLogicRect(), expectedRect(c.maFrom, c.maTo, c.maObj));
        EXPECT_TRUE(pPage->IsScaleObjects());
        // A count of zero shows that any layout lock taken while scaling was released again.
        EXPECT_EQ(pPage->GetLayoutLockCount(), 0u);
    }
}

TEST_F(ScaleFixture, WithoutScaleAllOnlyTheFlagChanges)
{
    QdPage* pPage = addPage(false, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    QdrRectObj* pObj = addObject(*pPage, r);
    // Both the size and the borders differ from the page's, so any scaling would move or resize
    // the object.
    pPage->ScaleObjects(Size(20000, 16000), Rectangle(100, 100, 100, 100), false);
    EXPECT_FALSE(pPage->IsScaleObjects());
    EXPECT_EQ(pObj->GetLogicRect(), r);
    EXPECT_EQ(pPage->GetSize(), Size(10000, 8000)); // the caller sets the format afterwards
}

TEST_F(ScaleFixture, NegativeValuesKeepTheCurrentFormat)
{
    // The inner area is 9200 x 7400.
    QdPage* pPage = addPage(false, {10000, 8000, 500, 400, 300, 200});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    QdrRectObj* pObj = addObject(*pPage, r);
    // A value of -1 means "as the page has it", so old and new format are equal and both factors
    // are 1.
    pPage->ScaleObjects(Size(-1, -1), Rectangle(-1, -1, -1, -1), true);
    EXPECT_EQ(pObj->GetLogicRect(), r);
    // Only the height changes: the width stays as it was.
    pPage->ScaleObjects(Size(-1, 15800), Rectangle(-1, -1, -1, -1), true); // inner 7400 -> 15200
    EXPECT_EQ(pObj->GetLogicRect().GetWidth(), 2000);
    EXPECT_EQ(pObj->GetLogicRect().Left(), 1000);
    // The new inner height is 15800 - 400 - 200 = 15200, so 1000 becomes 2054. The borders given
    // as -1 have to be filled in before the factor is worked out.
    EXPECT_EQ(pObj->GetLogicRect().GetHeight(), std::lround(1000.0 * 15200 / 7400));
}

TEST_F(ScaleFixture, ZeroSizesScaleByOne)
{
    struct Case
    {
        PageFormat maFrom, maTo;
    };
    // In the third case the old inner area is 10000 - 5000 - 5000 = 0 wide and 8000 - 4000 - 4000
    // = 0 high. In the fourth the new one is -2000 in both directions, so a test for zero alone
    // would not be enough.
    const Case aCases[] = {
        {{0, 0, 0, 0, 0, 0}, {20000, 10000, 0, 0, 0, 0}},                    // never sized
        {{10000, 8000, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},                     // to nothing
        {{10000, 8000, 5000, 4000, 5000, 4000}, {20000, 10000, 0, 0, 0, 0}}, // borders eat the page
        {{10000, 8000, 0, 0, 0, 0},
         {10000, 8000, 6000, 5000, 6000, 5000}}, // borders larger than it
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.maFrom.w << " -> " << c.maTo.w);
        QdPage* pPage = addPage(false, c.maFrom);
        const Rectangle r(Point(1000, 1000), Size(2000, 1000));
        QdrRectObj* pObj = addObject(*pPage, r);
        pPage->ScaleObjects(Size(c.maTo.w, c.maTo.h),
                            Rectangle(c.maTo.l, c.maTo.u, c.maTo.r, c.maTo.mnLo), true);
        // Only the size is compared, because the new borders may still move the object.
        EXPECT_EQ(pObj->GetLogicRect().GetSize(), r.GetSize());
        EXPECT_EQ(pPage->GetLayoutLockCount(), 0u);
    }
}

TEST_F(ScaleFixture, ObjectsAreKeptInsideTheNewBorders)
{
    // Old and new format are the same, so the factors are 1 and any movement comes from keeping
    // the object inside.
    struct Case
    {
        Rectangle maObj;
        Point maExpected;
    };
    // Page 10000 x 10000 keeps its format; the borders are 1000 on the left and top.
    const Case aCases[] = {
        {Rectangle(Point(9000, 3000), Size(2000, 500)),
         Point(8000, 3000)}, // beyond the right border
        {Rectangle(Point(-500, 3000), Size(2000, 500)),
         Point(1000, 3000)}, // left of the left border
        {Rectangle(Point(3000, 9800), Size(500, 600)), Point(3000, 9400)}, // below the bottom
        {Rectangle(Point(3000, 3000), Size(500, 600)), Point(3000, 3000)}, // inside: stays
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.maObj);
        QdPage* pPage = addPage(false, {10000, 10000, 1000, 1000, 0, 0});
        QdrRectObj* pObj = addObject(*pPage, c.maObj);
        pPage->ScaleObjects(Size(10000, 10000), Rectangle(1000, 1000, 0, 0), true);
        EXPECT_EQ(pObj->GetLogicRect().TopLeft(), c.maExpected);
        // An object is pushed back inside, not cut to fit.
        EXPECT_EQ(pObj->GetLogicRect().GetSize(), c.maObj.GetSize());
    }
}

TEST_F(ScaleFixture, ConnectorsKeepTheirGeometry)
{
    QdPage* pPage = addPage(false, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(3000, 2000));
    Connector* pEdge = addObject<Connector>(*pPage, r);
    // A box with the same rectangle is the control: it doubles, so the connector's unchanged
    // geometry is not due to a call that did nothing.
    QdrRectObj* pBox = addObject(*pPage, r);
    pPage->ScaleObjects(Size(20000, 16000), Rectangle(0, 0, 0, 0), true);
    EXPECT_EQ(pEdge->GetLogicRect(), r);
    EXPECT_EQ(pBox->GetLogicRect(), Rectangle(Point(2000, 2000), Size(6000, 4000)));
}

TEST_F(ScaleFixture, TextHeightsFollowTheHeightInTheScriptOfTheText)
{
    struct Case
    {
        const char16_t* mpText;
        sal_uInt16 mnWhich;
    };
    // Latin, Japanese and Hebrew text stand for the three script groups, each with its own font
    // height item.
    const Case aCases[] = {
        {u"Quarterly figures", EE_CHAR_FONTHEIGHT},
        {u"\u65e5\u672c\u8a9e", EE_CHAR_FONTHEIGHT_CJK},
        {u"\u05e9\u05dc\u05d5\u05dd", EE_CHAR_FONTHEIGHT_CTL},
    };
    const sal_uInt16 aAll[] = {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mnWhich);
        QdPage* pPage = addPage(false, {10000, 8000, 0, 0, 0, 0});
        auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(100, 100), Size(2000, 1000)));
        pPage->InsertObject(pText);
        pText->SetOutlinerParaObject(makeText(c.mpText));
        // All three heights start at 600, so the check below can tell the one that was scaled from
        // the two that must stay.
        for (sal_uInt16 nWhich : aAll)
            pText->SetMergedItem(QvxFontHeightItem(600, 100, nWhich));
        auto* pTitle = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(100, 3000), Size(2000, 1000)));
        pPage->InsertObject(pTitle);
        pTitle->SetOutlinerParaObject(makeText(c.mpText));
        pTitle->SetMergedItem(QvxFontHeightItem(600, 100, c.mnWhich));

        // The page goes from 8000 to 4000 high, so a height of 600 becomes 300.
        pPage->ScaleObjects(Size(10000, 4000), Rectangle(0, 0, 0, 0), true); // half the height
        for (sal_uInt16 nWhich : aAll)
            EXPECT_EQ(heightOf(pText->GetMergedItemSet(), nWhich),
                      nWhich == c.mnWhich ? 300u : 600u);
        EXPECT_EQ(heightOf(pTitle->GetMergedItemSet(), c.mnWhich),
                  600u); // titles follow their sheet

        // Keeping the height keeps the text heights.
        pPage->ScaleObjects(Size(20000, 8000), Rectangle(0, 0, 0, 0), true);
        // ScaleObjects leaves the page's own size alone, so the page is still 8000 high here and
        // the vertical factor is 1. Measured from 4000 instead, the text would have gone back to
        // 600.
        EXPECT_EQ(heightOf(pText->GetMergedItemSet(), c.mnWhich), 300u);
    }
}

TEST_F(ScaleFixture, MasterPageScalesItsLayoutSheets)
{
    const rtl::OUString aLayout = rtl::OUString(u"Default~LT~") + res(STR_LAYOUT_OUTLINE);
    // The sheets have to exist before the page is asked for the sheets of its placeholders.
    mxPool->CreateLayoutSheets(rtl::OUString(u"Default"));
    QdPage* pMaster = addPage(true, {28000, 21000, 0, 0, 0, 0});
    // The page finds its placeholder sheets through this name, so it is set before the lookups
    // below.
    pMaster->SetLayoutName(aLayout);
    addPresObj(*pMaster, PRESOBJ_TITLE, OBJ_TITLETEXT,
               Rectangle(Point(1400, 837), Size(25200, 3507)));
    addPresObj(*pMaster, PRESOBJ_OUTLINE, OBJ_OUTLINETEXT,
               Rectangle(Point(1400, 4914), Size(25200, 13860)));
    // Half of its 9450 height is a whole number, 4725, which the notes font height is derived from
    // further down.
    QdrTextObj* pNotes = addPresObj(*pMaster, PRESOBJ_NOTES, OBJ_TEXT,
                                    Rectangle(Point(2800, 10000), Size(22400, 9450)));

    QfxStyleSheet* pTitleSheet = pMaster->GetStyleSheetForPresObj(PRESOBJ_TITLE);
    QfxStyleSheet* pNotesSheet = pMaster->GetStyleSheetForPresObj(PRESOBJ_NOTES);
    ASSERT_TRUE(pTitleSheet && pNotesSheet);
    // Two scripts get a height and the third is cleared, to show that scaling changes the heights
    // a sheet sets but does not add one it lacks.
    pTitleSheet->GetItemSet().Put(QvxFontHeightItem(1552, 100, EE_CHAR_FONTHEIGHT));
    pTitleSheet->GetItemSet().Put(QvxFontHeightItem(1400, 100, EE_CHAR_FONTHEIGHT_CJK));
    pTitleSheet->GetItemSet().ClearItem(EE_CHAR_FONTHEIGHT_CTL);
    std::vector<QfxStyleSheet*> aOutlineSheets;
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
    {
        auto* pSheet = dynamic_cast<QfxStyleSheet*>(
            mxPool->Find(aLayout + " " + rtl::OUString::number(nLevel), QFX_STYLE_FAMILY_PAGE));
        ASSERT_TRUE(pSheet);
        // Each level gets its own height, from 1100 to 1900. A level that took its parent's height
        // or was scaled twice would give a different number.
        pSheet->GetItemSet().Put(QvxFontHeightItem(1000 + 100 * nLevel, 100, EE_CHAR_FONTHEIGHT));
        aOutlineSheets.push_back(pSheet);
    }
    // Index 1 is level 2. Its text indent is 1000 and its first line offset -600, next to a font
    // height of 1200.
    aOutlineSheets[1]->GetItemSet().Put(QvxLRSpaceItem(400, 0, 1000, -600, EE_PARA_LRSPACE));
    // Listening starts after the sheets are prepared, so the Put calls above are not counted.
    HintCounter aTitleHints, aNotesHints, aLevel5Hints;
    aTitleHints.StartListening(*pTitleSheet);
    aNotesHints.StartListening(*pNotesSheet);
    aLevel5Hints.StartListening(*aOutlineSheets[4]);

    pMaster->ScaleObjects(Size(28000, 10500), Rectangle(0, 0, 0, 0), true); // half the height
    // Both set heights halve: 1552 to 776 and 1400 to 700.
    EXPECT_EQ(heightOf(pTitleSheet->GetItemSet(), EE_CHAR_FONTHEIGHT), 776u);
    EXPECT_EQ(heightOf(pTitleSheet->GetItemSet(), EE_CHAR_FONTHEIGHT_CJK), 700u);
    EXPECT_NE(pTitleSheet->GetItemSet().GetItemState(EE_CHAR_FONTHEIGHT_CTL, false), QFX_ITEM_SET);
    // Level 3, for example, goes from 1300 to 650.
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
        EXPECT_EQ(heightOf(aOutlineSheets[nLevel - 1]->GetItemSet(), EE_CHAR_FONTHEIGHT),
                  sal_uInt32((1000 + 100 * nLevel) / 2))
            << nLevel;
    // Indents of an outline level follow its new font height (1200 -> 600).
    const auto& rLr =
        static_cast<const QvxLRSpaceItem&>(aOutlineSheets[1]->GetItemSet().Get(EE_PARA_LRSPACE));
    EXPECT_EQ(rLr.GetTxtLeft(), 500);
    EXPECT_EQ(rLr.GetTxtFirstLineOfst(), -300);
    // The notes sheet is not scaled from its old height. It is set from the placeholder's height
    // after scaling: 0.0741 * 4725 = 350.1, cut to 350.
    const sal_uInt32 nNotesHeight = sal_uInt32(0.0741 * double(pNotes->GetLogicRect().GetHeight()));
    EXPECT_EQ(pNotes->GetLogicRect().GetHeight(), 4725);
    // All three scripts get the same value, although none was set on this sheet beforehand.
    for (sal_uInt16 nWhich : {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        EXPECT_EQ(heightOf(pNotesSheet->GetItemSet(), nWhich), nNotesHeight);
    // One hint for the whole sheet, although two of its heights changed.
    EXPECT_EQ(aTitleHints.mnCount, 1);
    EXPECT_EQ(aNotesHints.mnCount, 1);
    EXPECT_GE(aLevel5Hints.mnCount, 1); // it also hears of its parents' changes
}

TEST_F(ScaleFixture, BackgroundCoversTheInnerAreaOrTheWholePage)
{
    QdPage* pMaster = addPage(true, {28000, 21000, 1000, 2000, 3000, 4000});
    // A tiny rectangle that matches neither the page nor its inner area, so a fit cannot go
    // unnoticed.
    QdrRectObj* pBackground = addObject(*pMaster, Rectangle(Point(5, 5), Size(10, 10)));
    pMaster->InsertPresObj(pBackground, PRESOBJ_BACKGROUND);
    // Fitting has to work on a protected object and leave both protections on, which the loop
    // checks after each step.
    pBackground->SetMoveProtect(true);
    pBackground->SetResizeProtect(true);

    struct Step
    {
        const char* mpWhat;
        std::function<void()> maRun;
        Rectangle maExpected;
    };
    // The inner area is one unit larger than size less borders: 28001 - 4000 = 24001 wide and
    // 21001 - 6000 = 15001 high. Full size uses the page size without that extra unit.
    const Rectangle aInner(Point(1000, 2000),
                           Size(28000 + 1 - 1000 - 3000, 21000 + 1 - 2000 - 4000));
    // The steps build on each other, so their order matters. "one border", for example, relies on
    // the 21000 x 28000 page and the three other borders left by the steps before it, giving 18001
    // x 22001.
    const Step aSteps[] = {
        {"full size", [&] { pMaster->SetBackgroundFullSize(true); },
         Rectangle(Point(0, 0), Size(28000, 21000))},
        {"new size", [&] { pMaster->SetSize(Size(21000, 28000)); },
         Rectangle(Point(0, 0), Size(21000, 28000))},
        {"inner again", [&] { pMaster->SetBackgroundFullSize(false); },
         Rectangle(Point(1000, 2000), Size(21000 + 1 - 1000 - 3000, 28000 + 1 - 2000 - 4000))},
        {"one border", [&] { pMaster->SetLftBorder(0); },
         Rectangle(Point(0, 2000), Size(21000 + 1 - 3000, 28000 + 1 - 2000 - 4000))},
        {"all borders", [&] { pMaster->SetBorder(0, 0, 0, 0); },
         Rectangle(Point(0, 0), Size(21001, 28001))},
    };
    // These are the borders the page already has, so the background is not fitted.
    pMaster->SetBorder(1000, 2000, 3000, 4000);
    EXPECT_EQ(pBackground->GetLogicRect(),
              Rectangle(Point(5, 5), Size(10, 10))); // borders unchanged
    // Changing a border and putting it back triggers the fit while the borders end as they began.
    pMaster->SetRgtBorder(3001);
    pMaster->SetRgtBorder(3000);
    EXPECT_EQ(pBackground->GetLogicRect(), aInner);
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(s.mpWhat);
        s.maRun();
        EXPECT_EQ(pBackground->GetLogicRect(), s.maExpected);
        EXPECT_TRUE(pBackground->IsMoveProtect());
        EXPECT_TRUE(pBackground->IsResizeProtect());
        EXPECT_EQ(pMaster->GetLayoutLockCount(), 0u);
    }
    // Setting the same values again does not fit it again.
    pBackground->SetLogicRect(Rectangle(Point(7, 7), Size(3, 3)));
    // Size, borders and full size flag all repeat what the last step left behind. A fit on any of
    // these calls would overwrite the small rectangle.
    pMaster->SetSize(Size(21000, 28000));
    pMaster->SetBorder(0, 0, 0, 0);
    pMaster->SetBackgroundFullSize(false);
    EXPECT_EQ(pBackground->GetLogicRect(), Rectangle(Point(7, 7), Size(3, 3)));
}

TEST_F(ScaleFixture, MasterBackgroundMovesButKeepsItsSize)
{
    QdPage* pMaster = addPage(true, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    // Placed with the same rectangle as the second background, so the two results differ just by
    // how each is treated.
    QdrRectObj* pBackground = addObject(*pMaster, r);
    pMaster->InsertPresObj(pBackground, PRESOBJ_BACKGROUND);
    QdrRectObj* pSecond = addObject(*pMaster, r); // only the first background is left unscaled
    pMaster->InsertPresObj(pSecond, PRESOBJ_BACKGROUND);
    pMaster->ScaleObjects(Size(20000, 16000), Rectangle(0, 0, 0, 0), true);
    // The position doubles from (1000, 1000) to (2000, 2000) like that of any other object here,
    // while the size stays.
    EXPECT_EQ(pBackground->GetLogicRect(), Rectangle(Point(2000, 2000), Size(2000, 1000)));
    EXPECT_EQ(pSecond->GetLogicRect(), Rectangle(Point(2000, 2000), Size(4000, 2000)));
}
} // namespace pagescaletest
} // namespace
