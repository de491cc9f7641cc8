// Auto layouts of slides, notes and handout pages: which placeholders they make, adopt or
// convert, where those go for several page sizes, and how undo restores the page.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/undofactory.hxx>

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
namespace autolayouttest
{

// ---------------------------------------------------------------- pages and their placeholders

struct Geometry
{
    // Brace initialisers fill these in this order, and shape() passes the first two as the size
    // and the other four as the border. In {25400, 19050, 1000, 800, 1200, 600} the border is
    // therefore 1000, 800, 1200, 600.
    long W, H, L, U, R, mnLo;
};

// Placeholders of each layout ("T" title, "O" outline, "X" text, "G" graphic, "B" object, "C"
// chart, "R" org chart, "K" table; lower case: vertical).
// clang-format off
const char* const LAYOUTS[32] = {
    "TX",  "TO", "TC",   "TOO", "TOC", "TR",   "TOG",  "TCO", "TK",    "TGO", // 0 .. 9
    "TOB", "TB", "TOBB", "TBO", "TBO", "TBBO", "TBBO", "TOB", "TBBBB", "T",   // 10 .. 19
    "",    "",   "",     "",    "",    "",     "",     "toC", "to",    "To",  // 20 .. 29
    "TGo", "",                                                                // 30, 31
};
// clang-format on

PresObjKind kindOf(char c)
{
    // Upper and lower case give the same kind, because the presentation object kind does not
    // record the writing direction; the slide test reads that from the letter itself. A letter
    // without a case gives PRESOBJ_NONE.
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

// Position first, then size, so the expected strings of the test cases read the same way: left
// 1400, top 837, width 25200 and height 3507 give "(1400,837 25200x3507)".
std::string str(const Rectangle& r)
{
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
           std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight()) + ")";
}

/** The rectangles one after the other, separated by spaces. */
std::string str(const std::vector<Rectangle>& rRects)
{
    // An empty list gives an empty string. The separator goes in front of every entry but the
    // first, so nothing trails at the end and the result can be compared with a literal.
    std::string sOut;
    for (const Rectangle& r : rRects)
        sOut += (sOut.empty() ? "" : " ") + str(r);
    return sOut;
}

// ---------------------------------------------------------------- fixture

/** The document's default writing mode, right to left or left to right. */
template <class D> void setRightToLeft(D& rDoc, bool bRtl)
{
    // The choice is made at compile time, and it works because D is a template parameter: the
    // branch not taken is discarded, so a document class without SetDefaultWritingMode still
    // compiles and gets the direction as a pool default. Both branches use 1 for right to left and
    // 0 for left to right.
    if constexpr (requires(D & d) { d.SetDefaultWritingMode(1); })
        rDoc.SetDefaultWritingMode(bRtl ? 1 : 0);
    else
        rDoc.GetItemPool().SetPoolDefaultItem(
            QvxFrameDirectionItem(bRtl ? 1 : 0, EE_PARA_WRITINGDIR));
}

// Holds one Impress document, an undo manager and plain pointers to the first slide, notes and
// handout page. Each test gets its own instance with a fresh document; a test that loops over
// cases can call makeDocument() to start again from an untouched one.
struct AutoLayoutTest : ::testing::Test
{
    // Runs once, before the first test of the suite, so the resource directory is set before any
    // document is made or any string is looked up with QdResId.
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
        // The first call, from SetUp, finds no document. On later calls the old document must let
        // go of the undo manager, and the recorded actions must be cleared, before that document
        // is destroyed below.
        if (mpDoc)
        {
            mpDoc->SetQdrUndoManager(nullptr);
            maUndo.Clear();
        }
        // The new document is built completely before the assignment destroys the old one. From
        // then until they are set again below, the three page pointers still point into the
        // destroyed document.
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpDoc->CreateFirstPages();
        mpSlide = mpDoc->GetQdPage(0, PK_STANDARD);
        mpNotes = mpDoc->GetQdPage(0, PK_NOTES);
        mpHandout = mpDoc->GetQdPage(0, PK_HANDOUT);
        // The pool makes a layout's sheets from the name before the separator.
        const rtl::OUString aLayout = mpSlide->GetLayoutName();
        // The sheets are asked for by the part of the name before the separator, so "Abc~LT~Def"
        // would give "Abc". The name has to contain the separator, since indexOf returns -1
        // without it and that is no length for copy.
        mpDoc->GetQdStyleSheetPool()->CreateLayoutSheets(
            aLayout.copy(0, aLayout.indexOf(rtl::OUString(u"~LT~"))));
    }
    void TearDown() override
    {
        // The same order as in makeDocument: detach the manager, drop its actions, then delete the
        // document. The application is reset last, when no document is left that could still use
        // it.
        mpDoc->SetQdrUndoManager(nullptr);
        maUndo.Clear();
        mpDoc.reset();
        Application::ImplResetForTest();
    }

    // Sets size, border and orientation of this one page and leaves its master alone. Orientation
    // is 1 when the page is wider than tall, else 0: 28000 x 21000 gives 1, 21000 x 28000 gives 0,
    // and a square page would give 0 too.
    static void shape(QdPage& rPage, const Geometry& g)
    {
        rPage.SetSize(Size(g.W, g.H));
        rPage.SetBorder(g.L, g.U, g.R, g.mnLo);
        rPage.SetOrientation(g.W > g.H ? 1 : 0);
    }
    // Gives the page and its master the same geometry, so that the expected areas do not depend on
    // which of the two the layout measures. The handout tests call shape() on the master directly.
    void shapeWithMaster(QdPage& rPage, const Geometry& g)
    {
        shape(rPage, g);
        shape(static_cast<QdPage&>(rPage.TRG_GetMasterPage()), g);
    }
    /** Records undo as a shell would: the manager in the model, one list action around. */
    void recordUndo()
    {
        // Opens no list action itself. A test that wants the change recorded has to put
        // EnterListAction and LeaveListAction around it; NothingIsRecordedOutsideAListAction
        // relies on none being open.
        mpDoc->SetQdrUndoManager(&maUndo);
        mpDoc->SetQdrUndoFactory(new qd::UndoFactory);
    }

    /** Object kinds of the page in object order, as letters of its presentation objects
        ("-" for an ordinary object). */
    static std::string objects(QdPage& rPage)
    {
        std::string sOut;
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        {
            // The numeric value of the kind is the index into this table, so the letters must keep
            // the order of the enum. There are 18 letters, which is the bound checked below; a
            // value outside gives "?" instead of reading past the end.
            static const char s_aLetters[] = "-TOXGBCRK-_PHN1234";
            const PresObjKind k = rPage.GetPresObjKind(rPage.GetObj(i));
            sOut += k >= 0 && k < 18 ? s_aLetters[k] : '?';
        }
        return sOut;
    }

    // Makes a placeholder count as filled. The object must already belong to a model, because the
    // outliner works with that model's item pool.
    static void setText(QdrObject& rObj, const rtl::OUString& rText)
    {
        Outliner aOut(&rObj.GetModel()->GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        aOut.SetText(rText);
        rObj.SetOutlinerParaObject(aOut.CreateParaObject());
        // The flag has to be cleared along with setting the text: a layout change treats a
        // placeholder marked as empty as disposable, and the tests that expect text to survive
        // need it marked as filled.
        rObj.SetEmptyPresObj(false);
    }

    // Declared before maUndo, so if both are left to the destructor the undo manager goes first
    // and the document after it.
    std::unique_ptr<QdDrawDocument> mpDoc;
    qd::UndoManager maUndo;
    // These pages belong to the document. The pointers are valid until the next makeDocument(),
    // which sets them again.
    QdPage* mpSlide = nullptr;
    QdPage* mpNotes = nullptr;
    QdPage* mpHandout = nullptr;
};

// The slide cases refer to these by index, so the order matters: landscape and portrait without a
// border, then landscape and portrait with one.
const Geometry GEOMETRIES[] = {
    {28000, 21000, 0, 0, 0, 0},
    {21000, 28000, 0, 0, 0, 0},
    {25400, 19050, 1000, 800, 1200, 600},
    {21590, 27940, 635, 1270, 635, 1905},
};

// ---------------------------------------------------------------- slide layouts

TEST_F(AutoLayoutTest, EverySlideLayoutPlacesItsPlaceholdersInTheirAreas)
{
    // One row of expectations: the index of the page geometry, the layout, and the placeholder
    // rectangles as str() writes them, in the order of the letters in LAYOUTS.
    struct Case
    {
        int mnGeometry;
        AutoLayout mnLayout;
        const char* mpAreas;
        const char* mpRtlAreas; // null: the same as left to right
    };
    const Case aCases[] = {
#include "autolayout_slide_cases.inc"
    };
    // Rows seen for each geometry. They are counted in the left to right pass alone, as each row
    // is run twice.
    int aCovered[std::size(GEOMETRIES)] = {};
    for (const Case& c : aCases)
        for (const bool bRtl : {false, true})
        {
            const Geometry& g = GEOMETRIES[c.mnGeometry];
            SCOPED_TRACE("layout " + std::to_string(c.mnLayout) + " page " + std::to_string(g.W) +
                         "x" + std::to_string(g.H) + (bRtl ? " rtl" : ""));
            // A fresh page each time, so nothing is left from the previous layout.
            makeDocument();
            // Direction and geometry have to be in place before SetAutoLayout, which computes the
            // areas from them. The direction is set again for each case because makeDocument() has
            // just replaced the document that held it.
            setRightToLeft(*mpDoc, bRtl);
            shapeWithMaster(*mpSlide, g);
            mpSlide->SetAutoLayout(c.mnLayout, true);

            const std::string sKinds = LAYOUTS[c.mnLayout];
            // Counts how often each kind has come up, because GetPresObj numbers placeholders
            // within their kind, starting at 1. "TBBO" thus asks for title 1, object 1, object 2
            // and outline 1.
            std::map<PresObjKind, int> aSeen;
            std::vector<Rectangle> aPlaced;
            for (std::size_t i = 0; i < sKinds.size(); ++i)
            {
                const PresObjKind eKind = kindOf(sKinds[i]);
                QdrObject* pObj = mpSlide->GetPresObj(eKind, ++aSeen[eKind]);
                // Ends the whole test if the placeholder is missing, since the lines below use the
                // pointer.
                ASSERT_NE(pObj, nullptr) << "placeholder " << i;
                aPlaced.push_back(pObj->GetLogicRect());
                // The page as user call marks a placeholder as still placed by the layout.
                // MovedPlaceholderStaysUntilTheNextInitialisingLayout shows how the link is lost.
                EXPECT_EQ(pObj->GetUserCall(), mpSlide);
                EXPECT_TRUE(pObj->IsEmptyPresObj());
                const bool bVertical = sKinds[i] == 't' || sKinds[i] == 'o';
                // Placeholders that are not text objects have no writing direction to check, so
                // they skip this test.
                if (auto* pText = dynamic_cast<QdrTextObj*>(pObj))
                {
                    EXPECT_EQ(pText->IsVerticalWriting(), bVertical) << "placeholder " << i;
                }
                if (bVertical)
                {
                    // Vertical text grows sideways.
                    const QfxItemSet& rSet = pObj->GetMergedItemSet();
                    EXPECT_TRUE(
                        static_cast<const QfxBoolItem&>(rSet.Get(QDRATTR_TEXT_AUTOGROWWIDTH))
                            .GetValue());
                    EXPECT_FALSE(
                        static_cast<const QfxBoolItem&>(rSet.Get(QDRATTR_TEXT_AUTOGROWHEIGHT))
                            .GetValue());
                    // The adjustment is checked for vertical outlines and not for vertical titles:
                    // text starts at the top and at the right edge, where the first column of
                    // vertical writing belongs.
                    if (sKinds[i] == 'o')
                    {
                        EXPECT_EQ(static_cast<const QdrTextVertAdjustItem&>(
                                      rSet.Get(QDRATTR_TEXT_VERTADJUST))
                                      .GetValue(),
                                  QDRTEXTVERTADJUST_TOP);
                        EXPECT_EQ(static_cast<const QdrTextHorzAdjustItem&>(
                                      rSet.Get(QDRATTR_TEXT_HORZADJUST))
                                      .GetValue(),
                                  QDRTEXTHORZADJUST_RIGHT);
                    }
                }
            }
            EXPECT_EQ(str(aPlaced), bRtl && c.mpRtlAreas ? c.mpRtlAreas : c.mpAreas);
            // The loop above looks for expected placeholders and would not notice extra ones; the
            // object count does.
            EXPECT_EQ(mpSlide->GetObjCount(), sKinds.size());
            EXPECT_EQ(mpSlide->GetAutoLayout(), c.mnLayout);
            if (!bRtl)
                ++aCovered[c.mnGeometry];
        }
    // Every layout but none, notes and handouts (they have their own tests), on every page.
    for (int n : aCovered)
        EXPECT_EQ(n, 25);
}

TEST_F(AutoLayoutTest, LayoutsWithoutPlaceholdersAndUnknownValues)
{
    // No layout on an empty page: only the master gets its placeholders.
    mpSlide->SetAutoLayout(AUTOLAYOUT_NONE, true, true);
    EXPECT_EQ(mpSlide->GetObjCount(), 0u);
    auto& rMaster = static_cast<QdPage&>(mpSlide->TRG_GetMasterPage());
    // background, title, outline, date, footer, slide number; a slide master has no header
    EXPECT_EQ(objects(rMaster), "_TO324");

    // an unknown value is stored as given and arranged like no layout: the empty placeholders
    // of the layout before go
    for (AutoLayout nOdd : {-1, 32, 45, 1000})
    {
        // Brings back empty placeholders before each odd value. The assertion makes sure there is
        // something to remove, otherwise the count of 0 below would prove nothing.
        mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true);
        ASSERT_NE(mpSlide->GetObjCount(), 0u);
        mpSlide->SetAutoLayout(nOdd, true);
        EXPECT_EQ(mpSlide->GetAutoLayout(), nOdd);
        EXPECT_EQ(mpSlide->GetObjCount(), 0u) << nOdd;
    }
    // Compares addresses, not contents: an unknown value must lead to the very table entry of
    // AUTOLAYOUT_NONE.
    EXPECT_EQ(&qd::GetAutoLayoutEntry(77), &qd::GetAutoLayoutEntry(AUTOLAYOUT_NONE));
}

TEST_F(AutoLayoutTest, MasterPageOnlyGetsItsOwnPlaceholders)
{
    auto& rMaster = static_cast<QdPage&>(mpSlide->TRG_GetMasterPage());
    // On a slide, layout 3 makes a title and two outlines. The master gets its background, one
    // title and one outline whatever the layout asks for, and the slide using it stays empty.
    rMaster.SetAutoLayout(3, true);
    EXPECT_EQ(rMaster.GetAutoLayout(), 3);
    EXPECT_EQ(objects(rMaster), "_TO");
    EXPECT_EQ(mpSlide->GetObjCount(), 0u);
}

// ---------------------------------------------------------------- adopt, convert, clean up

TEST_F(AutoLayoutTest, SwitchingLayoutsDeletesEmptyAndKeepsFilledPlaceholders)
{
    for (const bool bFilled : {false, true})
    {
        SCOPED_TRACE(bFilled ? "second outline has text" : "second outline empty");
        makeDocument();
        // Layout 3 has two outlines and layout 1 has one, so the switch below leaves the second
        // outline over.
        mpSlide->SetAutoLayout(3, true);
        QdrObject* pSecond = mpSlide->GetPresObj(PRESOBJ_OUTLINE, 2);
        ASSERT_NE(pSecond, nullptr);
        if (bFilled)
            setText(*pSecond, rtl::OUString(u"kept"));
        mpSlide->SetAutoLayout(1, true);
        // The filled outline stays on the page but turns into an ordinary object, hence the "-".
        // In the other pass it has been deleted, so pSecond is used again only under bFilled.
        EXPECT_EQ(objects(*mpSlide), bFilled ? "TO-" : "TO");
        EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE, 2), nullptr);
        if (bFilled)
        {
            QdrObject* pKept = mpSlide->GetObj(2);
            EXPECT_EQ(pKept, pSecond);
            EXPECT_FALSE(mpSlide->IsPresObj(pKept));
            // Without a user call the page no longer moves the object when the layout changes.
            EXPECT_EQ(pKept->GetUserCall(), nullptr);
            // The remaining outline still shows its prompt text: the user's text stayed with the
            // object it was typed into and was not moved over.
            EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_OUTLINE, 0),
                      rtl::OUString(u"\t") + QdResId(STR_PRESOBJ_OUTLINE).toString());
        }
    }
}

TEST_F(AutoLayoutTest, OutlineWithTextBecomesTheTitleSlidesText)
{
    mpSlide->SetAutoLayout(1, true);
    QdrObject* pOutline = mpSlide->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(pOutline, nullptr);
    setText(*pOutline, rtl::OUString(u"my subtitle"));
    mpSlide->SetAutoLayout(0, true);

    EXPECT_EQ(objects(*mpSlide), "TX");
    QdrObject* pText = mpSlide->GetPresObj(PRESOBJ_TEXT);
    ASSERT_NE(pText, nullptr);
    // The text placeholder is a new object that takes over the outline's text. From the switch on,
    // pOutline is compared but not dereferenced.
    EXPECT_NE(pText, pOutline);
    EXPECT_EQ(pText->GetObjIdentifier(), OBJ_TEXT);
    EXPECT_FALSE(pText->IsEmptyPresObj());
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TEXT, 0), rtl::OUString(u"my subtitle"));
    ASSERT_NE(pText->GetStyleSheet(), nullptr);
    // The style must follow the new kind; keeping the outline's style sheet would format the
    // subtitle as an outline.
    EXPECT_EQ(pText->GetStyleSheet(), mpSlide->GetStyleSheetForPresObj(PRESOBJ_TEXT));
    EXPECT_EQ(str(pText->GetLogicRect()), "(4900,11931 18447x5114)");

    // An empty outline is not adopted: it is deleted and a new text placeholder made.
    makeDocument();
    mpSlide->SetAutoLayout(1, true);
    mpSlide->SetAutoLayout(0, true);
    EXPECT_EQ(objects(*mpSlide), "TX");
    EXPECT_TRUE(mpSlide->GetPresObj(PRESOBJ_TEXT)->IsEmptyPresObj());
}

TEST_F(AutoLayoutTest, ExistingObjectsAreAdoptedForMissingPlaceholders)
{
    // A title text object the user drew becomes the title; an ordinary rectangle does not.
    auto* pTitle = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(10, 10), Size(100, 100)));
    // Inserted first, so it is object 0 and shows that adoption goes by the kind of object and not
    // by position: the result is "-T".
    mpSlide->InsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(50, 50))));
    mpSlide->InsertObject(pTitle);
    mpSlide->SetAutoLayout(19, true);
    EXPECT_EQ(objects(*mpSlide), "-T");
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE), pTitle);
    // Adopting also places the object: the 100x100 rectangle from above now fills the layout's
    // title area.
    EXPECT_EQ(str(pTitle->GetLogicRect()), "(1400,837 25200x3507)");
    EXPECT_EQ(pTitle->GetUserCall(), mpSlide);

    // A page preview already on the notes page serves as the notes layout's preview.
    auto* pPreview = new QdrPageObj(Rectangle(Point(0, 0), Size(10, 10)), mpSlide);
    mpNotes->InsertObject(pPreview);
    mpNotes->SetAutoLayout(AUTOLAYOUT_NOTES, true);
    // The existing preview is used as it is and just the missing notes text is added; a second
    // preview would show up as another "P".
    EXPECT_EQ(objects(*mpNotes), "PN");
    EXPECT_EQ(mpNotes->GetPresObj(PRESOBJ_PAGE), pPreview);
}

TEST_F(AutoLayoutTest, MovedPlaceholderStaysUntilTheNextInitialisingLayout)
{
    mpSlide->SetAutoLayout(1, true);
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    // Kept to compare with at the end. It stays the right answer because the master's outline is
    // moved below, but not its title.
    const Rectangle aArea = pTitle->GetLogicRect();
    const Rectangle aMoved(Point(500, 500), Size(3000, 2000));
    pTitle->SetLogicRect(aMoved); // as a user's drag would
    // Changing the rectangle cuts the link to the page. This is what keeps the title in place when
    // the master changes.
    EXPECT_EQ(pTitle->GetUserCall(), nullptr);

    // The master's title moves: the slide follows with its other placeholders only.
    auto& rMaster = static_cast<QdPage&>(mpSlide->TRG_GetMasterPage());
    QdrObject* pMasterOutline = rMaster.GetPresObj(PRESOBJ_OUTLINE);
    const Rectangle aNewOutlineArea(Point(2000, 6000), Size(20000, 12000));
    // No SetAutoLayout call follows: changing the master's placeholder is enough to make the
    // slide's linked outline take the same area.
    pMasterOutline->SetLogicRect(aNewOutlineArea);
    EXPECT_EQ(str(pTitle->GetLogicRect()), str(aMoved));
    EXPECT_EQ(str(mpSlide->GetPresObj(PRESOBJ_OUTLINE)->GetLogicRect()), str(aNewOutlineArea));

    // With true as second argument the layout is applied afresh, which moves the title back and
    // links it to the page again.
    mpSlide->SetAutoLayout(1, true);
    EXPECT_EQ(str(pTitle->GetLogicRect()), str(aArea));
    EXPECT_EQ(pTitle->GetUserCall(), mpSlide);
}

// ---------------------------------------------------------------- notes and handouts

TEST_F(AutoLayoutTest, NotesLayoutPlacesThePreviewAndTheNotes)
{
    // The slide preview (of a 28000 x 21000 slide) fills the upper area keeping the slide's
    // proportions, centred; the notes take the lower area.
    const struct
    {
        // In the first row the preview is 11137 high; times 28000/21000 that is 14849 wide, and
        // (21000 - 14849) / 2 leaves 3075 at the left. In the second row the border counts as
        // well: 1000 + (27700 - 9500) / 2 = 10100.
        Geometry g;
        const char* mpPreview;
        const char* mpNotes;
    } aCases[] = {
        {{21000, 29700, 0, 0, 0, 0}, "(3075,2257 14849x11137)", "(2100,14107 16800x13365)"},
        {{29700, 21000, 1000, 1000, 1000, 1000},
         "(10100,2444 9500x7125)",
         "(3770,10025 22160x8550)"},
        {{21590, 27940, 635, 1270, 635, 1905},
         "(4604,3152 12381x9286)",
         "(2667,13033 16256x11144)"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.g.W) + "x" + std::to_string(c.g.H));
        makeDocument();
        shapeWithMaster(*mpNotes, c.g);
        mpNotes->SetAutoLayout(AUTOLAYOUT_NOTES, true);
        EXPECT_EQ(objects(*mpNotes), "PN");

        auto* pPage = dynamic_cast<QdrPageObj*>(mpNotes->GetPresObj(PRESOBJ_PAGE));
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(str(pPage->GetLogicRect()), c.mpPreview);
        // The notes page has to show the slide it belongs to, here the first one.
        EXPECT_EQ(pPage->GetReferencedPage(), mpSlide);
        EXPECT_EQ(str(mpNotes->GetPresObj(PRESOBJ_NOTES)->GetLogicRect()), c.mpNotes);
    }
}

// Handout pages of the handout area cases; the slides are 28000 x 21000.
const Geometry HANDOUT_GEOMETRIES[] = {{21000, 29700, 0, 0, 0, 0},
                                       {29700, 21000, 500, 800, 300, 400}};

TEST_F(AutoLayoutTest, HandoutLayoutsMakeOnePreviewPerSlideArea)
{
    // More slides, so that the previews have pages to show.
    for (int i = 0; i < 6; ++i)
        mpDoc->InsertNewSlide(0);
    // The previews in list order: numbered down the columns, layout 24 only in every second
    // area of its grid.
    const struct
    {
        // Layout 22 on the portrait page: a margin of 1000 on both sides leaves 19000, the slide's
        // proportions make that 14250 high, and (29700 - 14250) / 2 = 7725 centres it. On the
        // landscape page the height of 16000 is the limit, giving a width of 21333.
        Geometry g;
        AutoLayout mnLayout;
        const char* mpPreviews;
    } aCases[] = {
        // clang-format off
        {{21000, 29700, 0, 0, 0, 0}, 22, "(1000,7725 19000x14250)"},
        {{21000, 29700, 0, 0, 0, 0}, 23, "(2590,2485 15820x11865) (2590,15350 15820x11865)"},
        {{21000, 29700, 0, 0, 0, 0}, 24, "(1000,2898 9000x6750) (1000,11474 9000x6750) (1000,20050 9000x6750)"},
        {{21000, 29700, 0, 0, 0, 0}, 25, "(1000,5042 9000x6750) (1000,17907 9000x6750) (11000,5042 9000x6750) (11000,17907 9000x6750)"},
        {{21000, 29700, 0, 0, 0, 0}, 26, "(1000,2898 9000x6750) (1000,11474 9000x6750) (1000,20050 9000x6750) (11000,2898 9000x6750) (11000,11474 9000x6750) (11000,20050 9000x6750)"},
        {{29700, 21000, 500, 500, 500, 500}, 22, "(4183,2500 21333x16000)"},
        {{29700, 21000, 500, 500, 500, 500}, 23, "(1500,5681 12850x9637) (15350,5681 12850x9637)"},
        {{29700, 21000, 500, 500, 500, 500}, 24, "(1500,3163 8233x6174) (10733,3163 8233x6174) (19966,3163 8233x6174)"},
        {{29700, 21000, 500, 500, 500, 500}, 25, "(2925,2500 10000x7500) (2925,11000 10000x7500) (16775,2500 10000x7500) (16775,11000 10000x7500)"},
        {{29700, 21000, 500, 500, 500, 500}, 26, "(1500,3163 8233x6174) (1500,11663 8233x6174) (10733,3163 8233x6174) (10733,11663 8233x6174) (19966,3163 8233x6174) (19966,11663 8233x6174)"},
        // clang-format on
    };
    // The document is kept from case to case, so this also tests switching: going from layout 26
    // to 22 has to reduce six previews to one.
    for (const auto& c : aCases)
    {
        SCOPED_TRACE("layout " + std::to_string(c.mnLayout) + " " + std::to_string(c.g.W) + "x" +
                     std::to_string(c.g.H));
        auto& rMaster = static_cast<QdPage&>(mpHandout->TRG_GetMasterPage());
        shape(rMaster, c.g);
        // Previews are made on the handout's master, not on the handout page, so the master is the
        // one shaped, arranged and searched.
        rMaster.SetAutoLayout(c.mnLayout, true);

        std::vector<QdrObject*> aPreviews;
        rMaster.GetPresObjects({PRESOBJ_HANDOUT}, aPreviews);
        std::vector<Rectangle> aPlaced;
        for (std::size_t i = 0; i < aPreviews.size(); ++i)
        {
            aPlaced.push_back(aPreviews[i]->GetLogicRect());
            auto* pPreview = dynamic_cast<QdrPageObj*>(aPreviews[i]);
            ASSERT_NE(pPreview, nullptr);
            // Slides and their notes pages alternate in the page list after the handout page, so
            // the slides have odd numbers: previews 0, 1 and 2 show pages 1, 3 and 5.
            EXPECT_EQ(pPreview->GetReferencedPage(), mpDoc->GetPage(sal_uInt16(1 + 2 * i)))
                << "preview " << i;
            EXPECT_TRUE(pPreview->IsResizeProtect());
        }
        EXPECT_EQ(str(aPlaced), c.mpPreviews);
    }
}

TEST_F(AutoLayoutTest, HandoutAreasByOrderAndDirection)
{
    struct Case
    {
        int mnGeometry;
        bool mbHorizontal;
        bool mbRtl;
        AutoLayout mnLayout;
        const char* mpAreas;
    };
    const Case aCases[] = {
#include "autolayout_handout_cases.inc"
    };
    auto& rMaster = static_cast<QdPage&>(mpHandout->TRG_GetMasterPage());
    for (const Case& c : aCases)
    {
        const Geometry& g = HANDOUT_GEOMETRIES[c.mnGeometry];
        SCOPED_TRACE("layout " + std::to_string(c.mnLayout) + " " + std::to_string(g.W) + "x" +
                     std::to_string(g.H) + (c.mbHorizontal ? " horizontal" : "") +
                     (c.mbRtl ? " rtl" : ""));
        // Set in both directions for every case, because all cases share one document and the
        // previous one may have left it right to left.
        setRightToLeft(*mpDoc, c.mbRtl);
        shape(rMaster, g);
        std::vector<Rectangle> aAreas;
        // The function gets the document and no page size, so the master has to be shaped before
        // the call.
        QdPage::CalculateHandoutAreas(*mpDoc, c.mnLayout, c.mbHorizontal, aAreas);
        EXPECT_EQ(str(aAreas), c.mpAreas);
    }
    // Both flags, both pages, the five handout layouts and two others.
    EXPECT_EQ(std::size(aCases), 2u * 2u * 2u * 7u);

    // Layout 25, numbered down the columns: 0 and 1 on the left, 2 and 3 on the right.
    setRightToLeft(*mpDoc, false);
    shape(rMaster, {21000, 29700, 0, 0, 0, 0});
    std::vector<Rectangle> aAreas;
    QdPage::CalculateHandoutAreas(*mpDoc, 25, false, aAreas);
    ASSERT_EQ(aAreas.size(), 4u);
    EXPECT_EQ(aAreas[0].Left(), aAreas[1].Left());
    EXPECT_LT(aAreas[0].Top(), aAreas[1].Top());
    EXPECT_LT(aAreas[1].Left(), aAreas[2].Left());
    // A handout narrower than tall with layout 26 has 2 columns and 3 rows.
    QdPage::CalculateHandoutAreas(*mpDoc, 26, true, aAreas);
    // The vector still held four areas from the call before; six, not ten, shows that the function
    // replaces its contents.
    ASSERT_EQ(aAreas.size(), 6u);
    // With the horizontal order areas 0 and 1 share the top row and area 2 starts the next one.
    EXPECT_EQ(aAreas[0].Top(), aAreas[1].Top());
    EXPECT_LT(aAreas[1].Top(), aAreas[2].Top());
}

TEST_F(AutoLayoutTest, HandoutAreasOfZeroSizedPagesStayFinite)
{
    auto& rMaster = static_cast<QdPage&>(mpHandout->TRG_GetMasterPage());
    auto& rSlideMaster = static_cast<QdPage&>(mpSlide->TRG_GetMasterPage());
    // Covers both sides zero, the smallest size, and a height of 0 with a real width, where a
    // ratio of width to height would divide by zero. Slide and handout master both get the size,
    // since the areas depend on both.
    for (const Size& rSize : {Size(0, 0), Size(1, 1), Size(28000, 0)})
    {
        rSlideMaster.SetSize(rSize);
        rMaster.SetSize(rSize);
        std::vector<Rectangle> aAreas;
        QdPage::CalculateHandoutAreas(*mpDoc, 25, true, aAreas);
        EXPECT_EQ(aAreas.size(), 4u);
        rMaster.SetAutoLayout(26, true); // must neither trap nor loop
    }
}

// ---------------------------------------------------------------- undo

TEST_F(AutoLayoutTest, UndoOfALayoutChangeRestoresThePage)
{
    // Sets up one placeholder for each thing undo must bring back: an empty outline that the
    // change deletes, a filled one that it releases, and a moved title that it puts back in place.
    mpSlide->SetAutoLayout(3, true);
    QdrObject* pSecond = mpSlide->GetPresObj(PRESOBJ_OUTLINE, 2);
    setText(*pSecond, rtl::OUString(u"kept"));
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    pTitle->SetLogicRect(Rectangle(Point(1, 1), Size(500, 500)));
    const std::string sBefore = objects(*mpSlide);
    const Rectangle aTitleBefore = pTitle->GetLogicRect();
    QdrObjUserCall* const pSecondCall = pSecond->GetUserCall();

    // Recording starts after the preparation, so a single Undo takes back the layout change and
    // nothing before it.
    recordUndo();
    maUndo.EnterListAction(rtl::OUString(u"layout"), rtl::OUString());
    mpSlide->SetAutoLayout(18, true);
    maUndo.LeaveListAction();
    // Layout 18 has no outline: the empty one goes, the filled one stays as "-" and moves up to
    // index 1, and the four new objects follow.
    EXPECT_EQ(objects(*mpSlide), "T-BBBB");
    EXPECT_EQ(pTitle->GetUserCall(), mpSlide);

    ASSERT_TRUE(maUndo.Undo());
    EXPECT_EQ(objects(*mpSlide), sBefore);
    // The same object, back at index 2, which requires the deleted outline to be inserted again in
    // front of it.
    EXPECT_EQ(mpSlide->GetObj(2), pSecond);
    EXPECT_EQ(mpSlide->GetPresObjKind(pSecond), PRESOBJ_OUTLINE);
    EXPECT_EQ(pSecond->GetUserCall(), pSecondCall);
    EXPECT_EQ(str(pTitle->GetLogicRect()), str(aTitleBefore));
    // The title was not linked to the page before the change, so undo has to remove the link again
    // as well as restore the rectangle.
    EXPECT_EQ(pTitle->GetUserCall(), nullptr);

    ASSERT_TRUE(maUndo.Redo());
    EXPECT_EQ(objects(*mpSlide), "T-BBBB");
}

TEST_F(AutoLayoutTest, NothingIsRecordedOutsideAListAction)
{
    recordUndo();
    mpSlide->SetAutoLayout(3, true);
    // There is nothing to take back, so Undo reports failure, and the layout applied above stays
    // on the page.
    EXPECT_FALSE(maUndo.Undo());
    EXPECT_EQ(objects(*mpSlide), "TOO");
}
} // namespace autolayouttest
} // namespace
