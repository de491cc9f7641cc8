// Page scaling: objects follow a new page format, text heights and layout sheets follow the new
// height, and the background placeholder covers the page or its inner area.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>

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

rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

/** A connector as the drawing layer identifies it. */
class Connector : public QdrRectObj
{
public:
    explicit Connector(const Rectangle& rect) : QdrRectObj(rect) {}
    sal_uInt16 GetObjIdentifier() const override { return OBJ_EDGE; }
};

class HintCounter : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& hint) override
    {
        if (auto* simple = dynamic_cast<const QfxSimpleHint*>(&hint))
            if (simple->GetId() == QFX_HINT_DATACHANGED)
                ++mnCount;
    }
    int mnCount = 0;
};

OutlinerParaObject* makeText(const char16_t* text)
{
    EditTextObject t;
    EEParaData para;
    para.aText = rtl::OUString(text);
    t.paras().push_back(para);
    return new OutlinerParaObject(t);
}

sal_uInt32 heightOf(const QfxItemSet& set, sal_uInt16 which)
{
    return static_cast<const QvxFontHeightItem&>(set.Get(which)).GetHeight();
}

struct PageFormat
{
    long w, h, l, u, r, lo;
};

struct ScaleFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    ScaleFixture() : mxPool(model.GetQdStyleSheetPool()) {}

    QdPage* addPage(bool master, const PageFormat& f)
    {
        auto* page = new QdPage(model, nullptr, master);
        if (master)
            model.InsertMasterPage(page);
        else
            model.InsertPage(page);
        page->SetSize(Size(f.w, f.h));
        page->SetBorder(f.l, f.u, f.r, f.lo);
        return page;
    }

    template <class Obj = QdrRectObj> Obj* addObject(QdPage& page, const Rectangle& rect)
    {
        auto* obj = new Obj(rect);
        page.InsertObject(obj);
        return obj;
    }

    QdrTextObj* addPresObj(QdPage& page, PresObjKind kind, QdrObjKind textKind,
                           const Rectangle& rect)
    {
        auto* obj = new QdrRectObj(textKind, rect);
        page.InsertObject(obj);
        page.InsertPresObj(obj, kind);
        return obj;
    }

    QdDrawDocument model{DOCUMENT_TYPE_IMPRESS};
    QdStyleSheetPool* mxPool;
};

/** Where the algorithm puts an object's logic rectangle, computed from the format change. */
Rectangle expectedRect(const PageFormat& from, const PageFormat& to, const Rectangle& r)
{
    const long oldW = from.w - from.l - from.r, oldH = from.h - from.u - from.lo;
    const long newW = to.w - to.l - to.r, newH = to.h - to.u - to.lo;
    const bool sx = oldW > 0 && newW > 0, sy = oldH > 0 && newH > 0;
    const long width = sx ? std::lround(double(r.GetWidth()) * newW / oldW) : r.GetWidth();
    const long height = sy ? std::lround(double(r.GetHeight()) * newH / oldH) : r.GetHeight();
    const long x =
        (sx ? long((long long)(r.Left() - from.l) * newW / oldW) : r.Left() - from.l) + to.l;
    const long y =
        (sy ? long((long long)(r.Top() - from.u) * newH / oldH) : r.Top() - from.u) + to.u;
    return Rectangle(Point(x, y), Size(width, height));
}

TEST_F(ScaleFixture, ObjectsFollowTheFormatChange)
{
    struct Case
    {
        PageFormat from, to;
        Rectangle obj;
    };
    const Case cases[] = {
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
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.to.w << "x" << c.to.h);
        QdPage* page = addPage(false, c.from);
        QdrRectObj* obj = addObject(*page, c.obj);
        page->ScaleObjects(Size(c.to.w, c.to.h), Rectangle(c.to.l, c.to.u, c.to.r, c.to.lo), true);
        EXPECT_EQ(obj->GetLogicRect(), expectedRect(c.from, c.to, c.obj));
        EXPECT_TRUE(page->IsScaleObjects());
        EXPECT_EQ(page->GetLayoutLockCount(), 0u);
    }
}

TEST_F(ScaleFixture, WithoutScaleAllOnlyTheFlagChanges)
{
    QdPage* page = addPage(false, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    QdrRectObj* obj = addObject(*page, r);
    page->ScaleObjects(Size(20000, 16000), Rectangle(100, 100, 100, 100), false);
    EXPECT_FALSE(page->IsScaleObjects());
    EXPECT_EQ(obj->GetLogicRect(), r);
    EXPECT_EQ(page->GetSize(), Size(10000, 8000)); // the caller sets the format afterwards
}

TEST_F(ScaleFixture, NegativeValuesKeepTheCurrentFormat)
{
    QdPage* page = addPage(false, {10000, 8000, 500, 400, 300, 200});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    QdrRectObj* obj = addObject(*page, r);
    page->ScaleObjects(Size(-1, -1), Rectangle(-1, -1, -1, -1), true);
    EXPECT_EQ(obj->GetLogicRect(), r);
    // Only the height changes: the width stays as it was.
    page->ScaleObjects(Size(-1, 15800), Rectangle(-1, -1, -1, -1), true); // inner 7400 -> 15200
    EXPECT_EQ(obj->GetLogicRect().GetWidth(), 2000);
    EXPECT_EQ(obj->GetLogicRect().Left(), 1000);
    EXPECT_EQ(obj->GetLogicRect().GetHeight(), std::lround(1000.0 * 15200 / 7400));
}

TEST_F(ScaleFixture, ZeroSizesScaleByOne)
{
    struct Case
    {
        PageFormat from, to;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {20000, 10000, 0, 0, 0, 0}},                    // never sized
        {{10000, 8000, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},                     // to nothing
        {{10000, 8000, 5000, 4000, 5000, 4000}, {20000, 10000, 0, 0, 0, 0}}, // borders eat the page
        {{10000, 8000, 0, 0, 0, 0},
         {10000, 8000, 6000, 5000, 6000, 5000}}, // borders larger than it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from.w << " -> " << c.to.w);
        QdPage* page = addPage(false, c.from);
        const Rectangle r(Point(1000, 1000), Size(2000, 1000));
        QdrRectObj* obj = addObject(*page, r);
        page->ScaleObjects(Size(c.to.w, c.to.h), Rectangle(c.to.l, c.to.u, c.to.r, c.to.lo), true);
        EXPECT_EQ(obj->GetLogicRect().GetSize(), r.GetSize());
        EXPECT_EQ(page->GetLayoutLockCount(), 0u);
    }
}

TEST_F(ScaleFixture, ObjectsAreKeptInsideTheNewBorders)
{
    struct Case
    {
        Rectangle obj;
        Point expected;
    };
    // Page 10000 x 10000 keeps its format; the borders are 1000 on the left and top.
    const Case cases[] = {
        {Rectangle(Point(9000, 3000), Size(2000, 500)),
         Point(8000, 3000)}, // beyond the right border
        {Rectangle(Point(-500, 3000), Size(2000, 500)),
         Point(1000, 3000)}, // left of the left border
        {Rectangle(Point(3000, 9800), Size(500, 600)), Point(3000, 9400)}, // below the bottom
        {Rectangle(Point(3000, 3000), Size(500, 600)), Point(3000, 3000)}, // inside: stays
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.obj);
        QdPage* page = addPage(false, {10000, 10000, 1000, 1000, 0, 0});
        QdrRectObj* obj = addObject(*page, c.obj);
        page->ScaleObjects(Size(10000, 10000), Rectangle(1000, 1000, 0, 0), true);
        EXPECT_EQ(obj->GetLogicRect().TopLeft(), c.expected);
        EXPECT_EQ(obj->GetLogicRect().GetSize(), c.obj.GetSize());
    }
}

TEST_F(ScaleFixture, ConnectorsKeepTheirGeometry)
{
    QdPage* page = addPage(false, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(3000, 2000));
    Connector* edge = addObject<Connector>(*page, r);
    QdrRectObj* box = addObject(*page, r);
    page->ScaleObjects(Size(20000, 16000), Rectangle(0, 0, 0, 0), true);
    EXPECT_EQ(edge->GetLogicRect(), r);
    EXPECT_EQ(box->GetLogicRect(), Rectangle(Point(2000, 2000), Size(6000, 4000)));
}

TEST_F(ScaleFixture, TextHeightsFollowTheHeightInTheScriptOfTheText)
{
    struct Case
    {
        const char16_t* text;
        sal_uInt16 which;
    };
    const Case cases[] = {
        {u"Quarterly figures", EE_CHAR_FONTHEIGHT},
        {u"\u65e5\u672c\u8a9e", EE_CHAR_FONTHEIGHT_CJK},
        {u"\u05e9\u05dc\u05d5\u05dd", EE_CHAR_FONTHEIGHT_CTL},
    };
    const sal_uInt16 all[] = {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.which);
        QdPage* page = addPage(false, {10000, 8000, 0, 0, 0, 0});
        auto* text = new QdrRectObj(OBJ_TEXT, Rectangle(Point(100, 100), Size(2000, 1000)));
        page->InsertObject(text);
        text->SetOutlinerParaObject(makeText(c.text));
        for (sal_uInt16 which : all)
            text->SetMergedItem(QvxFontHeightItem(600, 100, which));
        auto* title = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(100, 3000), Size(2000, 1000)));
        page->InsertObject(title);
        title->SetOutlinerParaObject(makeText(c.text));
        title->SetMergedItem(QvxFontHeightItem(600, 100, c.which));

        page->ScaleObjects(Size(10000, 4000), Rectangle(0, 0, 0, 0), true); // half the height
        for (sal_uInt16 which : all)
            EXPECT_EQ(heightOf(text->GetMergedItemSet(), which), which == c.which ? 300u : 600u);
        EXPECT_EQ(heightOf(title->GetMergedItemSet(), c.which), 600u); // titles follow their sheet

        // Keeping the height keeps the text heights.
        page->ScaleObjects(Size(20000, 8000), Rectangle(0, 0, 0, 0), true);
        EXPECT_EQ(heightOf(text->GetMergedItemSet(), c.which), 300u);
    }
}

TEST_F(ScaleFixture, MasterPageScalesItsLayoutSheets)
{
    const rtl::OUString layout = rtl::OUString(u"Default~LT~") + res(STR_LAYOUT_OUTLINE);
    mxPool->CreateLayoutSheets(rtl::OUString(u"Default"));
    QdPage* master = addPage(true, {28000, 21000, 0, 0, 0, 0});
    master->SetLayoutName(layout);
    addPresObj(*master, PRESOBJ_TITLE, OBJ_TITLETEXT,
               Rectangle(Point(1400, 837), Size(25200, 3507)));
    addPresObj(*master, PRESOBJ_OUTLINE, OBJ_OUTLINETEXT,
               Rectangle(Point(1400, 4914), Size(25200, 13860)));
    QdrTextObj* notes = addPresObj(*master, PRESOBJ_NOTES, OBJ_TEXT,
                                   Rectangle(Point(2800, 10000), Size(22400, 9450)));

    QfxStyleSheet* titleSheet = master->GetStyleSheetForPresObj(PRESOBJ_TITLE);
    QfxStyleSheet* notesSheet = master->GetStyleSheetForPresObj(PRESOBJ_NOTES);
    ASSERT_TRUE(titleSheet && notesSheet);
    titleSheet->GetItemSet().Put(QvxFontHeightItem(1552, 100, EE_CHAR_FONTHEIGHT));
    titleSheet->GetItemSet().Put(QvxFontHeightItem(1400, 100, EE_CHAR_FONTHEIGHT_CJK));
    titleSheet->GetItemSet().ClearItem(EE_CHAR_FONTHEIGHT_CTL);
    std::vector<QfxStyleSheet*> outlineSheets;
    for (int level = 1; level <= 9; ++level)
    {
        auto* sheet = dynamic_cast<QfxStyleSheet*>(
            mxPool->Find(layout + " " + rtl::OUString::number(level), QFX_STYLE_FAMILY_PAGE));
        ASSERT_TRUE(sheet);
        sheet->GetItemSet().Put(QvxFontHeightItem(1000 + 100 * level, 100, EE_CHAR_FONTHEIGHT));
        outlineSheets.push_back(sheet);
    }
    outlineSheets[1]->GetItemSet().Put(QvxLRSpaceItem(400, 0, 1000, -600, EE_PARA_LRSPACE));
    HintCounter titleHints, notesHints, level5Hints;
    titleHints.StartListening(*titleSheet);
    notesHints.StartListening(*notesSheet);
    level5Hints.StartListening(*outlineSheets[4]);

    master->ScaleObjects(Size(28000, 10500), Rectangle(0, 0, 0, 0), true); // half the height
    EXPECT_EQ(heightOf(titleSheet->GetItemSet(), EE_CHAR_FONTHEIGHT), 776u);
    EXPECT_EQ(heightOf(titleSheet->GetItemSet(), EE_CHAR_FONTHEIGHT_CJK), 700u);
    EXPECT_NE(titleSheet->GetItemSet().GetItemState(EE_CHAR_FONTHEIGHT_CTL, false), QFX_ITEM_SET);
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(heightOf(outlineSheets[level - 1]->GetItemSet(), EE_CHAR_FONTHEIGHT),
                  sal_uInt32((1000 + 100 * level) / 2))
            << level;
    // Indents of an outline level follow its new font height (1200 -> 600).
    const auto& lr =
        static_cast<const QvxLRSpaceItem&>(outlineSheets[1]->GetItemSet().Get(EE_PARA_LRSPACE));
    EXPECT_EQ(lr.GetTxtLeft(), 500);
    EXPECT_EQ(lr.GetTxtFirstLineOfst(), -300);
    const sal_uInt32 notesHeight = sal_uInt32(0.0741 * double(notes->GetLogicRect().GetHeight()));
    EXPECT_EQ(notes->GetLogicRect().GetHeight(), 4725);
    for (sal_uInt16 which : {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        EXPECT_EQ(heightOf(notesSheet->GetItemSet(), which), notesHeight);
    EXPECT_EQ(titleHints.mnCount, 1);
    EXPECT_EQ(notesHints.mnCount, 1);
    EXPECT_GE(level5Hints.mnCount, 1); // it also hears of its parents' changes
}

TEST_F(ScaleFixture, BackgroundCoversTheInnerAreaOrTheWholePage)
{
    QdPage* master = addPage(true, {28000, 21000, 1000, 2000, 3000, 4000});
    QdrRectObj* background = addObject(*master, Rectangle(Point(5, 5), Size(10, 10)));
    master->InsertPresObj(background, PRESOBJ_BACKGROUND);
    background->SetMoveProtect(true);
    background->SetResizeProtect(true);

    struct Step
    {
        const char* what;
        std::function<void()> run;
        Rectangle expected;
    };
    const Rectangle inner(Point(1000, 2000),
                          Size(28000 + 1 - 1000 - 3000, 21000 + 1 - 2000 - 4000));
    const Step steps[] = {
        {"full size", [&] { master->SetBackgroundFullSize(true); },
         Rectangle(Point(0, 0), Size(28000, 21000))},
        {"new size", [&] { master->SetSize(Size(21000, 28000)); },
         Rectangle(Point(0, 0), Size(21000, 28000))},
        {"inner again", [&] { master->SetBackgroundFullSize(false); },
         Rectangle(Point(1000, 2000), Size(21000 + 1 - 1000 - 3000, 28000 + 1 - 2000 - 4000))},
        {"one border", [&] { master->SetLftBorder(0); },
         Rectangle(Point(0, 2000), Size(21000 + 1 - 3000, 28000 + 1 - 2000 - 4000))},
        {"all borders", [&] { master->SetBorder(0, 0, 0, 0); },
         Rectangle(Point(0, 0), Size(21001, 28001))},
    };
    master->SetBorder(1000, 2000, 3000, 4000);
    EXPECT_EQ(background->GetLogicRect(),
              Rectangle(Point(5, 5), Size(10, 10))); // borders unchanged
    master->SetRgtBorder(3001);
    master->SetRgtBorder(3000);
    EXPECT_EQ(background->GetLogicRect(), inner);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(background->GetLogicRect(), s.expected);
        EXPECT_TRUE(background->IsMoveProtect());
        EXPECT_TRUE(background->IsResizeProtect());
        EXPECT_EQ(master->GetLayoutLockCount(), 0u);
    }
    // Setting the same values again does not fit it again.
    background->SetLogicRect(Rectangle(Point(7, 7), Size(3, 3)));
    master->SetSize(Size(21000, 28000));
    master->SetBorder(0, 0, 0, 0);
    master->SetBackgroundFullSize(false);
    EXPECT_EQ(background->GetLogicRect(), Rectangle(Point(7, 7), Size(3, 3)));
}

TEST_F(ScaleFixture, MasterBackgroundMovesButKeepsItsSize)
{
    QdPage* master = addPage(true, {10000, 8000, 0, 0, 0, 0});
    const Rectangle r(Point(1000, 1000), Size(2000, 1000));
    QdrRectObj* background = addObject(*master, r);
    master->InsertPresObj(background, PRESOBJ_BACKGROUND);
    QdrRectObj* second = addObject(*master, r); // only the first background is left unscaled
    master->InsertPresObj(second, PRESOBJ_BACKGROUND);
    master->ScaleObjects(Size(20000, 16000), Rectangle(0, 0, 0, 0), true);
    EXPECT_EQ(background->GetLogicRect(), Rectangle(Point(2000, 2000), Size(2000, 1000)));
    EXPECT_EQ(second->GetLogicRect(), Rectangle(Point(2000, 2000), Size(4000, 2000)));
}

} // namespace
