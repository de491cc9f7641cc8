// Auto layouts of slides, notes and handout pages: which placeholders they make, adopt or
// convert, where those go for several page sizes, and how undo restores the page.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>
#include <qdundo.hxx>
#include <undofactory.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// ---------------------------------------------------------------- expected areas, from the ratios

long t(double v)
{
    return long(v);
}
Rectangle at(long x, long y, long w, long h)
{
    return Rectangle(Point(x, y), Size(w, h));
}

struct Geometry
{
    long W, H, L, U, R, Lo;
    long w() const { return W - L - R; }
    long h() const { return H - U - Lo; }
};

Rectangle slideTitle(const Geometry& g)
{
    return at(g.L + t(0.05 * g.w()), g.U + t(0.0399 * g.h()), t(0.9 * g.w()), t(0.167 * g.h()));
}
Rectangle slideLayout(const Geometry& g)
{
    return at(g.L + t(0.05 * g.w()), g.U + t(0.234 * g.h()), t(0.9 * g.w()), t(0.66 * g.h()));
}

// Placeholders of each layout ("T" title, "O" outline, "X" text, "G" graphic, "B" object, "C"
// chart, "R" org chart, "K" table; lower case: vertical) and the arrangement of its areas.
struct LayoutCase
{
    const char* kinds;
    int arrangement;
};
const LayoutCase kLayouts[32] = {
    {"TX", 0},  {"TO", 0},   {"TC", 0},   {"TOO", 1}, {"TOC", 1},   {"TR", 0},   {"TOG", 1},
    {"TCO", 1}, {"TK", 0},   {"TGO", 1},  {"TOB", 1}, {"TB", 0},    {"TOBB", 2}, {"TBO", 1},
    {"TBO", 4}, {"TBBO", 3}, {"TBBO", 5}, {"TOB", 4}, {"TBBBB", 6}, {"T", 0},    {"", 0},
    {"", 0},    {"", 0},     {"", 0},     {"", 0},    {"", 0},      {"", 0},     {"toC", 7},
    {"to", 8},  {"To", 0},   {"TGo", 9},  {"", 0},
};

PresObjKind kindOf(char c)
{
    switch (c)
    {
    case 'T':
    case 't':
        return PRESOBJ_TITLE;
    case 'O':
    case 'o':
        return PRESOBJ_OUTLINE;
    case 'X':
        return PRESOBJ_TEXT;
    case 'G':
        return PRESOBJ_GRAPHIC;
    case 'B':
        return PRESOBJ_OBJECT;
    case 'C':
        return PRESOBJ_CHART;
    case 'R':
        return PRESOBJ_ORGCHART;
    case 'K':
        return PRESOBJ_TABLE;
    default:
        return PRESOBJ_NONE;
    }
}

/** The five areas of a slide layout, written from the layout geometry's ratios. */
std::vector<Rectangle> expectedAreas(int layout, const Geometry& g, bool landscape, bool rtl)
{
    Rectangle ta = slideTitle(g), la = slideLayout(g);
    std::vector<Rectangle> a(5, la);
    a[0] = ta;
    if (layout == 0)
    {
        ta = Rectangle(t(0.05 * g.W), t(0.04 * g.H), t(0.95 * g.W), t(0.207 * g.H));
        la = Rectangle(t(0.05 * g.W), t(0.234 * g.H), t(0.95 * g.W), t(0.894 * g.H));
        const double tx = ta.Left(), ty = ta.Top(), tw = ta.GetWidth(), th = ta.GetHeight();
        const double x = la.Left(), y = la.Top(), lw = la.GetWidth(), lh = la.GetHeight();
        if (landscape)
        {
            a[0] = at(t(2 * tx), t(8.325 * ty), t(0.897 * tw), t(1.216 * th));
            a[1] = at(t(3.5 * x), t(2.428 * y), t(0.732 * lw), t(0.369 * lh));
        }
        else
        {
            a[0] = at(t(2.114 * tx), t(8.018 * ty), t(0.91 * tw), t(1.204 * th));
            a[1] = at(t(3.762 * x), t(2.371 * y), t(0.741 * lw), t(0.364 * lh));
        }
        return a;
    }
    const long tx = ta.Left(), ty = ta.Top(), tw = ta.GetWidth(), th = ta.GetHeight();
    const long x = la.Left(), y = la.Top(), lw = la.GetWidth(), lh = la.GetHeight();
    const long cw = t(0.488 * lw), ch = t(0.477 * lh);
    const long x2 = t(1.05 * cw + x), y2 = t(1.095 * ch + y);
    // Mirrored columns: the left column's areas stand at the second column and the other way.
    const long left = rtl ? x2 : x, right = rtl ? x : x2;
    switch (kLayouts[layout].arrangement)
    {
    case 1:
        a[1] = at(rtl ? x2 : x, y, cw, lh);
        a[2] = at(rtl ? x : x2, y, cw, lh);
        break;
    case 9:
        a[1] = at(x, y, cw, lh);
        a[2] = at(x2, y, cw, lh);
        break;
    case 2:
        a[1] = at(left, y, cw, lh);
        a[2] = at(right, y, cw, ch);
        a[3] = at(right, y2, cw, ch);
        break;
    case 3:
        a[1] = at(left, y, cw, ch);
        a[2] = at(left, y2, cw, ch);
        a[3] = at(right, y, cw, lh);
        break;
    case 4:
        a[1] = at(x, y, lw, ch);
        a[2] = at(x, y2, lw, ch);
        break;
    case 5:
        a[1] = at(x, y, cw, ch);
        a[2] = at(x2, y, cw, ch);
        a[3] = at(x, y2, t(cw / 0.488), ch);
        break;
    case 6:
        a[1] = at(x, y, cw, ch);
        a[2] = at(x2, y, cw, ch);
        a[3] = at(x, y2, cw, ch);
        a[4] = at(x2, y2, cw, ch);
        break;
    case 7:
        a[0] = at(t((landscape ? 15.379 : 15.381) * tx), ty, t(0.219 * tw),
                  t((landscape ? 5.111 : 5.104) * th));
        a[1] = at(x, t(0.171 * y), t(0.778 * lw), t(0.628 * lh));
        a[2] = at(x, t((landscape ? 2.043 : 2.044) * y), t(0.778 * lw), t(0.628 * lh));
        break;
    case 8:
        a[0] = at(t((landscape ? 15.379 : 15.381) * tx), ty, t(0.219 * tw),
                  t((landscape ? 5.111 : 5.112) * th));
        a[1] = at(x, t(0.171 * y), t(0.778 * lw), t(1.294 * lh));
        break;
    default:
        break;
    }
    return a;
}

std::string str(const Rectangle& r)
{
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
           std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight()) + ")";
}

// ---------------------------------------------------------------- fixture

/** The document's default writing mode, right to left or left to right. */
template <class D> void setRightToLeft(D& doc, bool rtl)
{
    if constexpr (requires(D & d) { d.SetDefaultWritingMode(1); })
        doc.SetDefaultWritingMode(rtl ? 1 : 0);
    else
        doc.GetItemPool().SetPoolDefaultItem(
            QvxFrameDirectionItem(rtl ? 1 : 0, EE_PARA_WRITINGDIR));
}

struct AutoLayoutTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        makeDocument();
    }
    /** A new document with its first pages and the layout's style sheets. */
    void makeDocument()
    {
        if (doc)
        {
            doc->SetQdrUndoManager(nullptr);
            undo.Clear();
        }
        doc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        doc->CreateFirstPages();
        slide = doc->GetQdPage(0, PK_STANDARD);
        notes = doc->GetQdPage(0, PK_NOTES);
        handout = doc->GetQdPage(0, PK_HANDOUT);
        // The pool makes a layout's sheets from the name before the separator.
        const rtl::OUString layout = slide->GetLayoutName();
        doc->GetQdStyleSheetPool()->CreateLayoutSheets(
            layout.copy(0, layout.indexOf(rtl::OUString(u"~LT~"))));
    }
    void TearDown() override
    {
        doc->SetQdrUndoManager(nullptr);
        undo.Clear();
        doc.reset();
        Application::ImplResetForTest();
    }

    static void shape(QdPage& page, const Geometry& g)
    {
        page.SetSize(Size(g.W, g.H));
        page.SetBorder(g.L, g.U, g.R, g.Lo);
        page.SetOrientation(g.W > g.H ? 1 : 0);
    }
    void shapeWithMaster(QdPage& page, const Geometry& g)
    {
        shape(page, g);
        shape(static_cast<QdPage&>(page.TRG_GetMasterPage()), g);
    }
    /** Records undo as a shell would: the manager in the model, one list action around. */
    void recordUndo()
    {
        doc->SetQdrUndoManager(&undo);
        doc->SetQdrUndoFactory(new qd::UndoFactory);
    }

    /** Object kinds of the page in object order, as letters of its presentation objects
        ("-" for an ordinary object). */
    static std::string objects(QdPage& page)
    {
        std::string out;
        for (sal_uInt32 i = 0; i < page.GetObjCount(); ++i)
        {
            static const char letters[] = "-TOXGBCRK-_PHN1234";
            const PresObjKind k = page.GetPresObjKind(page.GetObj(i));
            out += k >= 0 && k < 18 ? letters[k] : '?';
        }
        return out;
    }

    static void setText(QdrObject& obj, const rtl::OUString& text)
    {
        Outliner out(&obj.GetModel()->GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        out.SetText(text);
        obj.SetOutlinerParaObject(out.CreateParaObject());
        obj.SetEmptyPresObj(false);
    }

    std::unique_ptr<QdDrawDocument> doc;
    qd::UndoManager undo;
    QdPage* slide = nullptr;
    QdPage* notes = nullptr;
    QdPage* handout = nullptr;
};

const Geometry kGeometries[] = {
    {28000, 21000, 0, 0, 0, 0},
    {21000, 28000, 0, 0, 0, 0},
    {25400, 19050, 1000, 800, 1200, 600},
    {21590, 27940, 635, 1270, 635, 1905},
};

// ---------------------------------------------------------------- slide layouts

TEST_F(AutoLayoutTest, EverySlideLayoutPlacesItsPlaceholdersInTheirAreas)
{
    for (const bool rtl : {false, true})
    {
        for (const Geometry& g : kGeometries)
            for (int layout = 0; layout < 32; ++layout)
            {
                if (layout >= 20 && layout <= 26)
                    continue; // none, notes and handouts have their own tests
                SCOPED_TRACE("layout " + std::to_string(layout) + " page " + std::to_string(g.W) +
                             "x" + std::to_string(g.H) + (rtl ? " rtl" : ""));
                // A fresh page each time, so nothing is left from the previous layout.
                makeDocument();
                setRightToLeft(*doc, rtl);
                shapeWithMaster(*slide, g);
                slide->SetAutoLayout(layout, true);

                const std::vector<Rectangle> areas = expectedAreas(layout, g, g.W > g.H, rtl);
                const std::string kinds = kLayouts[layout].kinds;
                std::map<PresObjKind, int> seen;
                for (std::size_t i = 0; i < kinds.size(); ++i)
                {
                    const PresObjKind kind = kindOf(kinds[i]);
                    QdrObject* obj = slide->GetPresObj(kind, ++seen[kind]);
                    ASSERT_NE(obj, nullptr) << "placeholder " << i;
                    EXPECT_EQ(str(obj->GetLogicRect()), str(areas[i])) << "placeholder " << i;
                    EXPECT_EQ(obj->GetUserCall(), slide);
                    EXPECT_TRUE(obj->IsEmptyPresObj());
                    const bool vertical = kinds[i] == 't' || kinds[i] == 'o';
                    if (auto* text = dynamic_cast<QdrTextObj*>(obj))
                    {
                        EXPECT_EQ(text->IsVerticalWriting(), vertical) << "placeholder " << i;
                    }
                    if (vertical)
                    {
                        // Vertical text grows sideways.
                        const QfxItemSet& set = obj->GetMergedItemSet();
                        EXPECT_TRUE(
                            static_cast<const QfxBoolItem&>(set.Get(QDRATTR_TEXT_AUTOGROWWIDTH))
                                .GetValue());
                        EXPECT_FALSE(
                            static_cast<const QfxBoolItem&>(set.Get(QDRATTR_TEXT_AUTOGROWHEIGHT))
                                .GetValue());
                        if (kinds[i] == 'o')
                        {
                            EXPECT_EQ(static_cast<const QdrTextVertAdjustItem&>(
                                          set.Get(QDRATTR_TEXT_VERTADJUST))
                                          .GetValue(),
                                      QDRTEXTVERTADJUST_TOP);
                            EXPECT_EQ(static_cast<const QdrTextHorzAdjustItem&>(
                                          set.Get(QDRATTR_TEXT_HORZADJUST))
                                          .GetValue(),
                                      QDRTEXTHORZADJUST_RIGHT);
                        }
                    }
                }
                EXPECT_EQ(slide->GetObjCount(), kinds.size());
                EXPECT_EQ(slide->GetAutoLayout(), layout);
            }
    }
}

TEST_F(AutoLayoutTest, LayoutsWithoutPlaceholdersAndUnknownValues)
{
    // No layout on an empty page: only the master gets its placeholders.
    slide->SetAutoLayout(AUTOLAYOUT_NONE, true, true);
    EXPECT_EQ(slide->GetObjCount(), 0u);
    auto& master = static_cast<QdPage&>(slide->TRG_GetMasterPage());
    // background, title, outline, date, footer, slide number; a slide master has no header
    EXPECT_EQ(objects(master), "_TO324");

    for (AutoLayout odd : {-1, 32, 1000})
    {
        slide->SetAutoLayout(odd, true);
        EXPECT_EQ(slide->GetAutoLayout(), AUTOLAYOUT_NONE) << odd;
        EXPECT_EQ(slide->GetObjCount(), 0u) << odd;
    }
    EXPECT_EQ(&qd::GetAutoLayoutEntry(77), &qd::GetAutoLayoutEntry(AUTOLAYOUT_NONE));
}

TEST_F(AutoLayoutTest, MasterPageOnlyGetsItsOwnPlaceholders)
{
    auto& master = static_cast<QdPage&>(slide->TRG_GetMasterPage());
    master.SetAutoLayout(3, true);
    EXPECT_EQ(master.GetAutoLayout(), 3);
    EXPECT_EQ(objects(master), "_TO");
    EXPECT_EQ(slide->GetObjCount(), 0u);
}

// ---------------------------------------------------------------- adopt, convert, clean up

TEST_F(AutoLayoutTest, SwitchingLayoutsDeletesEmptyAndKeepsFilledPlaceholders)
{
    for (const bool filled : {false, true})
    {
        SCOPED_TRACE(filled ? "second outline has text" : "second outline empty");
        makeDocument();
        slide->SetAutoLayout(3, true);
        QdrObject* second = slide->GetPresObj(PRESOBJ_OUTLINE, 2);
        ASSERT_NE(second, nullptr);
        if (filled)
            setText(*second, rtl::OUString(u"kept"));
        slide->SetAutoLayout(1, true);
        EXPECT_EQ(objects(*slide), filled ? "TO-" : "TO");
        EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE, 2), nullptr);
        if (filled)
        {
            QdrObject* kept = slide->GetObj(2);
            EXPECT_EQ(kept, second);
            EXPECT_FALSE(slide->IsPresObj(kept));
            EXPECT_EQ(kept->GetUserCall(), nullptr);
            EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_OUTLINE, 0),
                      rtl::OUString(u"\t") + QdResId(STR_PRESOBJ_OUTLINE).toString());
        }
    }
}

TEST_F(AutoLayoutTest, OutlineWithTextBecomesTheTitleSlidesText)
{
    slide->SetAutoLayout(1, true);
    QdrObject* outline = slide->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(outline, nullptr);
    setText(*outline, rtl::OUString(u"my subtitle"));
    slide->SetAutoLayout(0, true);

    EXPECT_EQ(objects(*slide), "TX");
    QdrObject* text = slide->GetPresObj(PRESOBJ_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, outline);
    EXPECT_EQ(text->GetObjIdentifier(), OBJ_TEXT);
    EXPECT_FALSE(text->IsEmptyPresObj());
    EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_TEXT, 0), rtl::OUString(u"my subtitle"));
    ASSERT_NE(text->GetStyleSheet(), nullptr);
    EXPECT_EQ(text->GetStyleSheet(), slide->GetStyleSheetForPresObj(PRESOBJ_TEXT));
    EXPECT_EQ(str(text->GetLogicRect()),
              str(expectedAreas(0, {28000, 21000, 0, 0, 0, 0}, true, false)[1]));

    // An empty outline is not adopted: it is deleted and a new text placeholder made.
    makeDocument();
    slide->SetAutoLayout(1, true);
    slide->SetAutoLayout(0, true);
    EXPECT_EQ(objects(*slide), "TX");
    EXPECT_TRUE(slide->GetPresObj(PRESOBJ_TEXT)->IsEmptyPresObj());
}

TEST_F(AutoLayoutTest, ExistingObjectsAreAdoptedForMissingPlaceholders)
{
    // A title text object the user drew becomes the title; an ordinary rectangle does not.
    auto* title = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(10, 10), Size(100, 100)));
    slide->InsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(50, 50))));
    slide->InsertObject(title);
    slide->SetAutoLayout(19, true);
    EXPECT_EQ(objects(*slide), "-T");
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE), title);
    EXPECT_EQ(str(title->GetLogicRect()), str(slideTitle({28000, 21000, 0, 0, 0, 0})));
    EXPECT_EQ(title->GetUserCall(), slide);

    // A page preview already on the notes page serves as the notes layout's preview.
    auto* preview = new QdrPageObj(Rectangle(Point(0, 0), Size(10, 10)), slide);
    notes->InsertObject(preview);
    notes->SetAutoLayout(AUTOLAYOUT_NOTES, true);
    EXPECT_EQ(objects(*notes), "PN");
    EXPECT_EQ(notes->GetPresObj(PRESOBJ_PAGE), preview);
}

TEST_F(AutoLayoutTest, MovedPlaceholderStaysUntilTheNextInitialisingLayout)
{
    slide->SetAutoLayout(1, true);
    QdrObject* title = slide->GetPresObj(PRESOBJ_TITLE);
    const Rectangle area = title->GetLogicRect();
    const Rectangle moved(Point(500, 500), Size(3000, 2000));
    title->SetLogicRect(moved); // as a user's drag would
    EXPECT_EQ(title->GetUserCall(), nullptr);

    // The master's title moves: the slide follows with its other placeholders only.
    auto& master = static_cast<QdPage&>(slide->TRG_GetMasterPage());
    QdrObject* masterOutline = master.GetPresObj(PRESOBJ_OUTLINE);
    const Rectangle newOutlineArea(Point(2000, 6000), Size(20000, 12000));
    masterOutline->SetLogicRect(newOutlineArea);
    EXPECT_EQ(str(title->GetLogicRect()), str(moved));
    EXPECT_EQ(str(slide->GetPresObj(PRESOBJ_OUTLINE)->GetLogicRect()), str(newOutlineArea));

    slide->SetAutoLayout(1, true);
    EXPECT_EQ(str(title->GetLogicRect()), str(area));
    EXPECT_EQ(title->GetUserCall(), slide);
}

// ---------------------------------------------------------------- notes and handouts

TEST_F(AutoLayoutTest, NotesLayoutPlacesThePreviewAndTheNotes)
{
    const Geometry noteGeometries[] = {{21000, 29700, 0, 0, 0, 0},
                                       {29700, 21000, 1000, 1000, 1000, 1000},
                                       {21590, 27940, 635, 1270, 635, 1905}};
    for (const Geometry& g : noteGeometries)
    {
        SCOPED_TRACE(std::to_string(g.W) + "x" + std::to_string(g.H));
        makeDocument();
        shapeWithMaster(*notes, g);
        notes->SetAutoLayout(AUTOLAYOUT_NOTES, true);
        EXPECT_EQ(objects(*notes), "PN");

        // The slide preview fills the upper area keeping the slide's proportions, centred.
        const double sw = slide->GetWdt(), sh = slide->GetHgt();
        const long avail = t(0.375 * g.h());
        double f = g.w() / sw;
        if (avail / sh < f)
            f = avail / sh;
        const long pw = t(sw * f), ph = t(sh * f);
        const Rectangle preview =
            at(g.L + (g.w() - pw) / 2, g.U + t(0.076 * g.h()) + (avail - ph) / 2, pw, ph);
        auto* page = dynamic_cast<QdrPageObj*>(notes->GetPresObj(PRESOBJ_PAGE));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(str(page->GetLogicRect()), str(preview));
        EXPECT_EQ(page->GetReferencedPage(), slide);
        EXPECT_EQ(
            str(notes->GetPresObj(PRESOBJ_NOTES)->GetLogicRect()),
            str(at(g.L + t(0.1 * g.w()), g.U + t(0.475 * g.h()), t(0.8 * g.w()), t(0.45 * g.h()))));
    }
}

/** Handout previews: grid by layout and shape of the area, numbering down the columns. */
std::vector<Rectangle> expectedHandout(int layout, const Geometry& g, long slideW, long slideH,
                                       bool horizontal = false, bool rtl = false)
{
    const long band = t(0.05 * g.h());
    const long aw = g.W - g.R - g.L - 2000, ah = g.h() - 2 * band - 2000;
    const bool wide = aw > ah;
    int cols = 3, rows = 3;
    if (layout == 22)
        cols = rows = 1;
    else if (layout == 23)
        cols = wide ? 2 : 1, rows = wide ? 1 : 2;
    else if (layout == 24 || layout == 26)
        cols = wide ? 3 : 2, rows = wide ? 2 : 3;
    else if (layout == 25)
        cols = rows = 2;
    const bool byColumn =
        (layout == 24 && wide) ||
        (!horizontal && (layout == 25 || layout == 26 || layout < 22 || layout > 26));
    const long cw = (aw - (cols - 1) * 1000) / cols, ch = (ah - (rows - 1) * 1000) / rows;
    long pw = cw, ph = t(double(slideH) * cw / slideW);
    if (ph > ch)
        pw = t(double(slideW) * ch / slideH), ph = ch;
    const long x0 = g.L + 1000 + (cw - pw) / 2, y0 = g.U + band + 1000 + (ch - ph) / 2;
    std::vector<Rectangle> out(std::size_t(cols * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            // Right to left, the first column visited is the rightmost.
            const long x = rtl ? x0 + (cols - 1 - c) * (cw + 1000) : x0 + c * (cw + 1000);
            out[std::size_t(byColumn ? c * rows + r : r * cols + c)] =
                at(x, y0 + r * (ch + 1000), pw, ph);
        }
    return out;
}

TEST_F(AutoLayoutTest, HandoutLayoutsMakeOnePreviewPerSlideArea)
{
    // More slides, so that the previews have pages to show.
    for (int i = 0; i < 6; ++i)
        doc->InsertNewSlide(0);
    const Geometry handoutGeometries[] = {{21000, 29700, 0, 0, 0, 0},
                                          {29700, 21000, 500, 500, 500, 500}};
    for (const Geometry& g : handoutGeometries)
        for (int layout = 22; layout <= 26; ++layout)
        {
            SCOPED_TRACE("layout " + std::to_string(layout) + " " + std::to_string(g.W) + "x" +
                         std::to_string(g.H));
            auto& master = static_cast<QdPage&>(handout->TRG_GetMasterPage());
            shape(master, g);
            master.SetAutoLayout(layout, true);
            const std::vector<Rectangle> cells =
                expectedHandout(layout, g, slide->GetWdt(), slide->GetHgt());

            std::vector<QdrObject*> previews;
            master.GetPresObjects({PRESOBJ_HANDOUT}, previews);
            const std::size_t step = layout == 24 ? 2 : 1;
            ASSERT_EQ(previews.size(), (cells.size() + step - 1) / step);
            for (std::size_t i = 0; i < previews.size(); ++i)
            {
                EXPECT_EQ(str(previews[i]->GetLogicRect()), str(cells[i * step]))
                    << "preview " << i;
                auto* preview = dynamic_cast<QdrPageObj*>(previews[i]);
                ASSERT_NE(preview, nullptr);
                EXPECT_EQ(preview->GetReferencedPage(), doc->GetPage(sal_uInt16(1 + 2 * i)))
                    << "preview " << i;
                EXPECT_TRUE(preview->IsResizeProtect());
            }
        }
}

TEST_F(AutoLayoutTest, HandoutAreasByOrderAndDirection)
{
    const Geometry geometries[] = {{21000, 29700, 0, 0, 0, 0}, {29700, 21000, 500, 800, 300, 400}};
    auto& master = static_cast<QdPage&>(handout->TRG_GetMasterPage());
    for (const bool rtl : {false, true})
        for (const bool horizontal : {false, true})
            for (const Geometry& g : geometries)
                for (int layout : {22, 23, 24, 25, 26, 0, 31})
                {
                    SCOPED_TRACE("layout " + std::to_string(layout) + " " + std::to_string(g.W) +
                                 "x" + std::to_string(g.H) + (horizontal ? " horizontal" : "") +
                                 (rtl ? " rtl" : ""));
                    setRightToLeft(*doc, rtl);
                    shape(master, g);
                    std::vector<Rectangle> areas;
                    QdPage::CalculateHandoutAreas(*doc, layout, horizontal, areas);
                    const std::vector<Rectangle> expected = expectedHandout(
                        layout, g, slide->GetWdt(), slide->GetHgt(), horizontal, rtl);
                    ASSERT_EQ(areas.size(), expected.size());
                    for (std::size_t i = 0; i < areas.size(); ++i)
                        EXPECT_EQ(str(areas[i]), str(expected[i])) << "area " << i;
                }

    // Layout 25, numbered down the columns: 0 and 1 on the left, 2 and 3 on the right.
    setRightToLeft(*doc, false);
    shape(master, {21000, 29700, 0, 0, 0, 0});
    std::vector<Rectangle> areas;
    QdPage::CalculateHandoutAreas(*doc, 25, false, areas);
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0].Left(), areas[1].Left());
    EXPECT_LT(areas[0].Top(), areas[1].Top());
    EXPECT_LT(areas[1].Left(), areas[2].Left());
    // A handout narrower than tall with layout 26 has 2 columns and 3 rows.
    QdPage::CalculateHandoutAreas(*doc, 26, true, areas);
    ASSERT_EQ(areas.size(), 6u);
    EXPECT_EQ(areas[0].Top(), areas[1].Top());
    EXPECT_LT(areas[1].Top(), areas[2].Top());
}

TEST_F(AutoLayoutTest, HandoutAreasOfZeroSizedPagesStayFinite)
{
    auto& master = static_cast<QdPage&>(handout->TRG_GetMasterPage());
    auto& slideMaster = static_cast<QdPage&>(slide->TRG_GetMasterPage());
    for (const Size& size : {Size(0, 0), Size(1, 1), Size(28000, 0)})
    {
        slideMaster.SetSize(size);
        master.SetSize(size);
        std::vector<Rectangle> areas;
        QdPage::CalculateHandoutAreas(*doc, 25, true, areas);
        EXPECT_EQ(areas.size(), 4u);
        master.SetAutoLayout(26, true); // must neither trap nor loop
    }
}

// ---------------------------------------------------------------- undo

TEST_F(AutoLayoutTest, UndoOfALayoutChangeRestoresThePage)
{
    slide->SetAutoLayout(3, true);
    QdrObject* second = slide->GetPresObj(PRESOBJ_OUTLINE, 2);
    setText(*second, rtl::OUString(u"kept"));
    QdrObject* title = slide->GetPresObj(PRESOBJ_TITLE);
    title->SetLogicRect(Rectangle(Point(1, 1), Size(500, 500)));
    const std::string before = objects(*slide);
    const Rectangle titleBefore = title->GetLogicRect();
    QdrObjUserCall* const secondCall = second->GetUserCall();

    recordUndo();
    undo.EnterListAction(rtl::OUString(u"layout"), rtl::OUString());
    slide->SetAutoLayout(18, true);
    undo.LeaveListAction();
    EXPECT_EQ(objects(*slide), "T-BBBB");
    EXPECT_EQ(title->GetUserCall(), slide);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(objects(*slide), before);
    EXPECT_EQ(slide->GetObj(2), second);
    EXPECT_EQ(slide->GetPresObjKind(second), PRESOBJ_OUTLINE);
    EXPECT_EQ(second->GetUserCall(), secondCall);
    EXPECT_EQ(str(title->GetLogicRect()), str(titleBefore));
    EXPECT_EQ(title->GetUserCall(), nullptr);

    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(objects(*slide), "T-BBBB");
}

TEST_F(AutoLayoutTest, NothingIsRecordedOutsideAListAction)
{
    recordUndo();
    slide->SetAutoLayout(3, true);
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(objects(*slide), "TOO");
}

} // namespace
