// The rectangle tools' rounded rectangles and connectors as a user draws them: the corner radius
// and the fill of each rounded tool, the connector kind and line ends of each connector tool and
// of the lines with ends, a rounded rectangle on the screen, and both kept in the saved package
// as another program reads and writes it.
#include "drawediting.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>
#include <tempdir.hxx>
#include <uitools/style.hxx>

namespace
{
using qdtest::DrawEditingFixture;

// Tools are started by command and used with a drag in window pixels; the helpers then read the
// result from the page. The static readers ask for merged items, so a value counts whether the
// object has it itself or takes it from its style or the pool's default.
class DrawRectangles : public DrawEditingFixture
{
protected:
    Point px(const Point& rLogic) { return win().LogicToPixel(rLogic); }
    // New objects go to the end of the page's list, so the last index is the one just drawn. An
    // empty page gives null, which callers check before use.
    QdrObject* last() { return page().GetObjCount() ? obj(page().GetObjCount() - 1) : nullptr; }
    void clearPage()
    {
        // RemoveObject hands the object back to the caller, who has to delete it. Index 0 is right
        // every time because the remaining objects move down.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
    }
    static sal_Int32 radiusOf(const QdrObject& rObj)
    {
        // The cast relies on the attribute's number standing for this item type. Values are
        // hundredths of a millimetre: 500 is written as 0.500cm in the saving test below.
        return static_cast<const QdrEckenradiusItem&>(rObj.GetMergedItem(QDRATTR_ECKENRADIUS))
            .GetValue();
    }
    static sal_uInt16 fillStyleOf(const QdrObject& rObj)
    {
        return static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue();
    }
    static std::string nameOf(const QdrObject& rObj, sal_uInt16 nWhich)
    {
        // Start and end items share this base class, so one reader serves both; nWhich has to be
        // XATTR_LINESTART or XATTR_LINEEND.
        return static_cast<const XLineEndBaseItem&>(rObj.GetMergedItem(nWhich))
            .GetName()
            .toUtf8()
            .getStr();
    }
    /** The named line ends (empty for none), each present one as wide as given. */
    static void expectEnds(const QdrObject& rObj, const char* pStart, const char* pEnd,
                           sal_Int32 nWidth)
    {
        EXPECT_EQ(nameOf(rObj, XATTR_LINESTART), pStart);
        EXPECT_EQ(nameOf(rObj, XATTR_LINEEND), pEnd);
        // An end without a name has no shape to measure, so its width is left unchecked.
        for (const auto& [pName, nWhich] :
             {std::pair{pStart, XATTR_LINESTARTWIDTH}, std::pair{pEnd, XATTR_LINEENDWIDTH}})
            if (*pName)
            {
                EXPECT_EQ(static_cast<const QdrMetricItem&>(rObj.GetMergedItem(nWhich)).GetValue(),
                          nWidth)
                    << pName;
            }
    }
};

// One tool with the corner radius and fill its object must show.
struct RoundedCase
{
    const char16_t* pCommand;
    sal_Int32 nRadius;
    sal_uInt16 nFill;
};

TEST_F(DrawRectangles, TheRoundedToolsDrawWithACornerRadiusOf500)
{
    // The two plain rectangle tools are the counter-check: they must give radius 0, so a radius
    // that leaked into every rectangle would fail here.
    const RoundedCase aCases[] = {
        {u".orv:Rect_Rounded", 500, XFILL_SOLID},
        {u".orv:Rect_Rounded_Unfilled", 500, XFILL_NONE},
        {u".orv:Square_Rounded", 500, XFILL_SOLID},
        {u".orv:Square_Rounded_Unfilled", 500, XFILL_NONE},
        {u".orv:Rect", 0, XFILL_SOLID},
        {u".orv:Rect_Unfilled", 0, XFILL_NONE},
    };
    for (const RoundedCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        // Every case starts from an empty page, so the count of 1 and last() refer to this tool's
        // object.
        clearPage();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // The drag is 120 by 80 pixels, also for the square tools. Their equal sides are not
        // checked here but in the keyboard test.
        drag(Point(100, 100), Point(220, 180));
        ASSERT_EQ(page().GetObjCount(), 1u);
        const QdrObject* pObj = last();
        EXPECT_EQ(pObj->GetObjIdentifier(), OBJ_RECT);
        EXPECT_EQ(radiusOf(*pObj), r.nRadius);
        EXPECT_EQ(fillStyleOf(*pObj), r.nFill);
        // Used once, the tool hands over to the selection.
        EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
    }
}

TEST_F(DrawRectangles, ARoundedRectangleFromTheKeyboardHasTheRadiusToo)
{
    // With Ctrl passed as the modifier, the command creates the object at once, without a drag,
    // which is why last() can be read directly afterwards.
    mpDispatcher->Execute(10381, QFX_CALLMODE_SYNCHRON, {}, KEY_MOD1); // Square_Rounded
    settle();
    const QdrObject* pObj = last();
    ASSERT_TRUE(pObj);
    EXPECT_EQ(radiusOf(*pObj), 500);
    const Rectangle aRect = pObj->GetLogicRect();
    EXPECT_EQ(aRect.GetWidth(), aRect.GetHeight());
}

TEST_F(DrawRectangles, ARoundedRectangleIsPaintedWithRoundCorners)
{
    // A rounded and a square-cornered rectangle side by side: 250 units in from each corner,
    // well outside a radius of 1500, one shows the page, the other itself.
    const Rectangle aRounded(2000, 2000, 9000, 7000), aPlain(11000, 2000, 18000, 7000);
    // The arc's centre lies 1500 in from both edges. A sample 250 in is 1250 away from it in each
    // direction, about 1768 along the diagonal, and so some 268 units outside the arc: the rounded
    // rectangle must show the page there.
    for (const auto& [aRect, nRadius] : {std::pair{aRounded, 1500}, std::pair{aPlain, 0}})
    {
        // The page takes the object over on insertion. It is built directly, without a tool, so
        // the radius can be large enough to leave several pixels between arc and sample.
        auto* pRect = new QdrRectObj(aRect);
        pRect->SetModel(&maDoc);
        pRect->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pRect->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
        pRect->SetMergedItem(QdrEckenradiusItem(nRadius));
        page().InsertObject(pRect);
    }
    Bitmap aPicture = RenderWindow(win());
    // Written for a person to look at; the checks below read the bitmap itself.
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-rounded.png"));
    // Declared after the bitmap, so it is released before the bitmap is destroyed.
    Bitmap::ScopedReadAccess pAcc(aPicture);
    auto colourAt = [&](const Point& rLogic)
    {
        const Point aPixel = px(rLogic);
        // The accessor takes the row first, so Y comes before X; swapped, the samples would come
        // from the wrong places.
        const BitmapColor c = pAcc->GetColor(aPixel.Y(), aPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    // Steps 250 inwards on both axes, with the sign chosen by which edge the corner lies on. The
    // top right corner (9000, 2000) gives (8750, 2250).
    auto inFrom = [](const Rectangle& rRect, const Point& rCorner)
    {
        return Point(rCorner.X() + (rCorner.X() == rRect.Left() ? 250 : -250),
                     rCorner.Y() + (rCorner.Y() == rRect.Top() ? 250 : -250));
    };
    // Eight samples in all. The square-cornered rectangle proves that the sample points do lie
    // within a rectangle's outline, so white in the other one comes from the rounding.
    for (const auto& [rRect, aColour] :
         {std::pair{aRounded, Color(COL_WHITE)}, std::pair{aPlain, Color(COL_LIGHTRED)}})
        for (const Point& rCorner :
             {rRect.TopLeft(), rRect.TopRight(), rRect.BottomLeft(), rRect.BottomRight()})
        {
            const Point aIn = inFrom(rRect, rCorner);
            EXPECT_EQ(colourAt(aIn), aColour) << aIn.X() << "," << aIn.Y();
        }
    // Inside each edge's middle and in the centre, the rounded one is filled too.
    for (const Point& rIn : {Point(5500, 2250), Point(2250, 4500), Point(8750, 4500),
                             Point(5500, 6750), Point(5500, 4500)})
        EXPECT_EQ(colourAt(rIn), Color(COL_LIGHTRED)) << rIn.X() << "," << rIn.Y();
}

// One connector tool with the line kind and ends expected of it.
struct ConnectorCase
{
    const char16_t* pCommand;
    QdrEdgeKind eKind;
    const char* pStart; // the named line ends, empty for none
    const char* pEnd;
};

TEST_F(DrawRectangles, EachConnectorToolDrawsItsKindWithItsLineEnds)
{
    // Three tools for each of the four kinds, among them one without ends and others with an end
    // at the start only, at the end only or at both, so that swapped ends show up.
    const ConnectorCase aCases[] = {
        {u".orv:Connector", QDREDGE_ORTHOLINES, "", ""},
        {u".orv:ConnectorArrowStart", QDREDGE_ORTHOLINES, "Arrow", ""},
        {u".orv:ConnectorCircles", QDREDGE_ORTHOLINES, "Circle", "Circle"},
        {u".orv:ConnectorLine", QDREDGE_ONELINE, "", ""},
        {u".orv:ConnectorLineArrowEnd", QDREDGE_ONELINE, "", "Arrow"},
        {u".orv:ConnectorLineCircles", QDREDGE_ONELINE, "Circle", "Circle"},
        {u".orv:ConnectorCurve", QDREDGE_BEZIER, "", ""},
        {u".orv:ConnectorCurveArrows", QDREDGE_BEZIER, "Arrow", "Arrow"},
        {u".orv:ConnectorCurveCircleStart", QDREDGE_BEZIER, "Circle", ""},
        {u".orv:ConnectorLines", QDREDGE_THREELINES, "", ""},
        {u".orv:ConnectorLinesCircleEnd", QDREDGE_THREELINES, "", "Circle"},
        {u".orv:ConnectorLinesArrowStart", QDREDGE_THREELINES, "Arrow", ""},
    };
    for (const ConnectorCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clearPage();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // Drawn from the bottom right to the top left: the connector keeps its direction.
        drag(Point(300, 240), Point(120, 110));
        // The cast also yields null for an empty page, so a drag that drew nothing fails at the
        // assertion rather than in the calls after it.
        auto* pEdge = dynamic_cast<QdrEdgeObj*>(last());
        ASSERT_TRUE(pEdge);
        EXPECT_EQ(pEdge->GetEdgeKind(), r.eKind);
        // GetTailPoint(false) is where the drag began, GetTailPoint(true) where it ended. If the
        // points were sorted into a rectangle, the two would come out exchanged here.
        EXPECT_EQ(pEdge->GetTailPoint(false), logic(Point(300, 240)));
        EXPECT_EQ(pEdge->GetTailPoint(true), logic(Point(120, 110)));
        expectEnds(*pEdge, r.pStart, r.pEnd, 300);
        EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
    }
}

TEST_F(DrawRectangles, AConnectorFromTheKeyboardRunsFromTopLeftToBottomRight)
{
    // Ctrl again stands in for the drag. No pointer gives a direction, so only the order of the
    // two ends is checked, not their place.
    mpDispatcher->Execute(27135, QFX_CALLMODE_SYNCHRON, {}, KEY_MOD1); // ConnectorCurveArrows
    settle();
    auto* pEdge = dynamic_cast<QdrEdgeObj*>(last());
    ASSERT_TRUE(pEdge);
    EXPECT_EQ(pEdge->GetEdgeKind(), QDREDGE_BEZIER);
    const Point aStart = pEdge->GetTailPoint(false), aEnd = pEdge->GetTailPoint(true);
    EXPECT_LT(aStart.X(), aEnd.X());
    EXPECT_LT(aStart.Y(), aEnd.Y());
    expectEnds(*pEdge, "Arrow", "Arrow", 300);
}

TEST_F(DrawRectangles, LinesWithEndsTakeTheDocumentsShapesAndThreeTimesTheLineWidth)
{
    // The document's own square; arrows and circles fall back to the built-in shapes.
    const Point aSquare[] = {Point(0, 0), Point(40, 0), Point(40, 40), Point(0, 40), Point(0, 0)};
    // Entered in the document's list under the name that the tools look up. Arrow and Circle are
    // not added, which is what makes them fall back.
    maDoc.GetLineEndList().Insert(XLineEndEntry(u"Square", PolyPolygon(Polygon(5, aSquare))));
    // Set as the pool's default before any tool runs, so that each new line takes it over. The
    // expected width of the ends is then 3 * 70 = 210.
    maDoc.GetItemPool().SetPoolDefaultItem(XLineWidthItem(70));
    struct LineCase
    {
        const char16_t* pCommand;
        const char* pStart;
        const char* pEnd;
    };
    const LineCase aCases[] = {
        {u".orv:LineArrowStart", "Arrow", ""},        {u".orv:LineArrowEnd", "", "Arrow"},
        {u".orv:LineArrows", "Arrow", "Arrow"},       {u".orv:LineArrowCircle", "Arrow", "Circle"},
        {u".orv:LineCircleArrow", "Circle", "Arrow"}, {u".orv:LineArrowSquare", "Arrow", "Square"},
        {u".orv:LineSquareArrow", "Square", "Arrow"},
    };
    for (const LineCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clearPage();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        drag(Point(100, 100), Point(260, 180));
        const QdrObject* pLine = last();
        ASSERT_TRUE(pLine);
        EXPECT_EQ(pLine->GetObjIdentifier(), OBJ_LINE);
        expectEnds(*pLine, r.pStart, r.pEnd, 210);
        const auto& rStart =
            static_cast<const XLineStartItem&>(pLine->GetMergedItem(XATTR_LINESTART));
        const auto& rEnd = static_cast<const XLineEndItem&>(pLine->GetMergedItem(XATTR_LINEEND));
        for (const XLineEndBaseItem* pItem : {static_cast<const XLineEndBaseItem*>(&rStart),
                                              static_cast<const XLineEndBaseItem*>(&rEnd)})
        {
            const std::string aName = pItem->GetName().toUtf8().getStr();
            // The name alone cannot tell which shape was used, so its extent is compared: 40 by 40
            // is the square entered above, 20 by 30 the built-in arrow, and 500 across around the
            // origin the built-in circle.
            const Rectangle aBound = pItem->GetLineEndValue().GetBoundRect();
            const Rectangle aExpected = aName == "Square"   ? Rectangle(0, 0, 40, 40)
                                        : aName == "Arrow"  ? Rectangle(0, 0, 20, 30)
                                        : aName == "Circle" ? Rectangle(-250, -250, 250, 250)
                                                            : Rectangle();
            // An end without a name was matched with an empty rectangle above; it has no shape to
            // compare.
            if (!aName.empty())
            {
                EXPECT_EQ(aBound, aExpected) << aName;
            }
        }
    }
}

TEST_F(DrawRectangles, TheCornerRadiusAndTheConnectorKindAreSavedForAnotherReader)
{
    // The order of drawing matters: the script goes through the page's children in sequence, so
    // its output lines follow it.
    ASSERT_EQ(run(u".orv:Rect_Rounded"), QfxDispatchError::None);
    drag(Point(100, 100), Point(220, 180));
    ASSERT_EQ(run(u".orv:ConnectorCurve"), QfxDispatchError::None);
    drag(Point(240, 100), Point(320, 200));
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    drag(Point(100, 220), Point(200, 260));
    ASSERT_EQ(page().GetObjCount(), 3u);
    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    a = node.attributes
    if node.qname[1] == 'rect':
        print('rect', a.get((DRAWNS, 'corner-radius')))
    elif node.qname[1] == 'connector':
        print('connector', a.get((DRAWNS, 'type')))
)");
    // A radius of 500 becomes 0.500cm, and QDREDGE_BEZIER becomes the type curve. The plain
    // rectangle has no corner-radius attribute at all, which the script prints as None.
    EXPECT_EQ(aOut, "rect 0.500cm\nconnector curve\nrect None\n");
}

TEST_F(DrawRectangles, ACornerRadiusWrittenByAnotherToolIsLoaded)
{
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // An empty string means success; otherwise the text returned appears in the failure message.
    // The script uses doc and mp without defining them, so the helper has to provide both.
    ASSERT_EQ("", qdtest::loadWithOdf(aLoaded, R"(
from odf.draw import Page, Rect
page = Page(name='one', masterpagename=mp)
page.addElement(Rect(x='1cm', y='1cm', width='6cm', height='4cm', cornerradius='0.3cm'))
page.addElement(Rect(x='1cm', y='6cm', width='6cm', height='4cm'))
doc.presentation.addElement(page)
)"));
    // All pages are searched, so the test need not know at which index the loaded slide ends up.
    // Objects other than rectangles are passed over.
    std::vector<sal_Int32> aRadii;
    for (sal_uInt16 i = 0; i < aLoaded.GetPageCount(); ++i)
        for (size_t n = 0; n < aLoaded.GetPage(i)->GetObjCount(); ++n)
            if (const QdrObject* pObj = aLoaded.GetPage(i)->GetObj(n);
                pObj->GetObjIdentifier() == OBJ_RECT)
                aRadii.push_back(radiusOf(*pObj));
    // In the order of the file: 0.3cm is read as 300, and a missing attribute as 0.
    EXPECT_EQ(aRadii, (std::vector<sal_Int32>{300, 0}));
}
} // namespace

namespace
{
// Builds a text frame with one paragraph. The caller owns the result until it inserts it in a
// page.
QdrObject* roundableTextFrame(const Rectangle& rRect, const char16_t* pText, sal_Int32 nRadius)
{
    auto* pFrame = new QdrRectObj(OBJ_TEXT, rRect);
    EditTextObject aText;
    EEParaData aPara;
    aPara.aText = rtl::OUString(pText);
    aText.paras().push_back(aPara);
    // The frame takes over the text object, so it is not deleted here.
    pFrame->NbcSetOutlinerParaObject(new OutlinerParaObject(aText));
    // A radius of 0 sets no attribute at all, so the square frame is one that never had a radius,
    // not one with an explicit zero.
    if (nRadius)
        pFrame->SetMergedItem(QdrEckenradiusItem(nRadius));
    return pFrame;
}

// Lists the text and radius of each text frame on the first slide, in page order; other objects
// are skipped.
std::vector<std::pair<std::string, sal_Int32>> textFramesWithRadius(QdDrawDocument& rDoc)
{
    std::vector<std::pair<std::string, sal_Int32>> aFrames;
    // Without a slide the loop does not run and the list stays empty, so the caller's comparison
    // fails instead of the test crashing.
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    for (size_t n = 0; pSlide && n < pSlide->GetObjCount(); ++n)
        if (const QdrObject* pObj = pSlide->GetObj(n); pObj->GetObjIdentifier() == OBJ_TEXT)
            aFrames.emplace_back(qdtest::textOf(pObj), static_cast<const QdrEckenradiusItem&>(
                                                           pObj->GetMergedItem(QDRATTR_ECKENRADIUS))
                                                           .GetValue());
    return aFrames;
}
} // namespace

TEST_F(DrawRectangles, ATextFrameKeepsItsCornerRadiusInTheSavedPackage)
{
    // Inserted directly in the page, which owns the frames from here on. The order, round before
    // square, comes back in both results below.
    page().InsertObject(
        roundableTextFrame(Rectangle(Point(1000, 1000), Size(6000, 2000)), u"round", 400));
    page().InsertObject(
        roundableTextFrame(Rectangle(Point(1000, 4000), Size(6000, 2000)), u"square", 0));
    // Another reader finds text frames with their text, the radius on the text box.
    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype, text
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    if node.qname != (DRAWNS, 'frame'):
        continue
    box = node.getElementsByType(draw.TextBox)[0]
    print(node.qname[1], box.attributes.get((DRAWNS, 'corner-radius')),
          teletype.extractText(box.getElementsByType(text.P)[0]))
)");
    // In the file the radius belongs to the text box inside the frame, not to the frame, so that
    // is where the script reads it: 400 becomes 0.400cm, and the other box has no attribute.
    EXPECT_EQ(aOut, "frame 0.400cm round\nframe None square\n");

    // The second half sends the same document through the program's own loader, which must turn
    // the attribute back into 400 and its absence into 0.
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
    EXPECT_EQ(textFramesWithRadius(aLoaded),
              (std::vector<std::pair<std::string, sal_Int32>>{{"round", 400}, {"square", 0}}));
}

TEST_F(DrawRectangles, TextFramesWrittenByAnotherToolLoadWithOrWithoutACornerRadius)
{
    quortest::TempDir aDir("qd-roundframe");
    const std::string aPath = aDir.file("written.odp");
    // One box has the attribute and the other lacks it entirely. As with loading, an empty string
    // returned means the file was written.
    ASSERT_EQ("", qdtest::writeWithOdf(aPath, R"(
from odf.draw import Page, Frame, TextBox
from odf.text import P
page = Page(name='one', masterpagename=mp)
for name, y, radius in (('round', '1cm', '0.25cm'), ('plain', '6cm', None)):
    frame = Frame(x='1cm', y=y, width='6cm', height='2cm')
    box = TextBox(cornerradius=radius) if radius else TextBox()
    box.addElement(P(text=name))
    frame.addElement(box)
    page.addElement(frame)
doc.presentation.addElement(page)
)"));
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    // 0.25cm is read as 250, and the box without the attribute gets 0.
    EXPECT_EQ(textFramesWithRadius(aLoaded),
              (std::vector<std::pair<std::string, sal_Int32>>{{"round", 250}, {"plain", 0}}));
}

namespace
{
// One drawing tool on a slide or its master, with the style and fill expected of the new object.
struct ToolStyleCase
{
    const char16_t* pCommand;
    bool bOnMaster;
    bool bSheetUnfilled; // the master's background objects style has fill none
    // The name of the object's style sheet, empty where it has none.
    const char* pStyle;
    sal_uInt16 nFill;
};
} // namespace

TEST_F(DrawRectangles, FilledAndUnfilledToolsTakeTheStyleOfThePageTheyDrawOn)
{
    // On a slide the unfilled tools take a style of their own. On the master, filled and unfilled
    // tools share the background objects style, so the fill must hold against it: Rect stays solid
    // though the style says none, and Rect_Unfilled stays empty though the style does not. Line
    // sets no fill itself and shows the style's none.
    const ToolStyleCase aCases[] = {
        {u".orv:Rect", false, false, "", XFILL_SOLID},
        {u".orv:Rect_Unfilled", false, false, "Object without fill", XFILL_NONE},
        {u".orv:Ellipse_Unfilled", false, false, "Object without fill", XFILL_NONE},
        {u".orv:Rect", true, false, "Default~LT~Background objects", XFILL_SOLID},
        {u".orv:Rect_Unfilled", true, false, "Default~LT~Background objects", XFILL_NONE},
        {u".orv:Rect", true, true, "Default~LT~Background objects", XFILL_SOLID},
        {u".orv:Rect_Unfilled", true, true, "Default~LT~Background objects", XFILL_NONE},
        // A tool that is neither filled nor unfilled takes the master's style as it is.
        {u".orv:Line", true, true, "Default~LT~Background objects", XFILL_NONE},
    };
    // The document's standard styles, as a new document has them (the tests above draw
    // without: an unfilled tool then gives fill none by itself).
    maDoc.CreateDefaultGraphicStyles();
    // Found only after the default styles have been created, hence the order. The pointer is kept
    // because each case changes this sheet in place.
    QfxStyleSheetBase* pBackground =
        maDoc.GetStyleSheetPool()->Find(u"Default~LT~Background objects", QFX_STYLE_FAMILY_PAGE);
    ASSERT_NE(pBackground, nullptr);
    for (const ToolStyleCase& r : aCases)
    {
        SCOPED_TRACE(std::string(rtl::OUString(r.pCommand).toUtf8().getStr()) +
                     (r.bOnMaster ? " on the master" : " on the slide") +
                     (r.bSheetUnfilled ? ", style unfilled" : ""));
        // The mode comes before clearPage() because page() follows it: the other way round, the
        // page just left would be emptied and objects on the new one would upset the count.
        mpShell->ChangeEditMode(r.bOnMaster ? qd::EM_MASTERPAGE : qd::EM_PAGE);
        ASSERT_EQ(page().IsMasterPage(), r.bOnMaster);
        clearPage();
        // Each case either sets or clears the fill, so the sheet's state does not carry over from
        // the case before.
        if (r.bSheetUnfilled)
            pBackground->GetItemSet().Put(XFillStyleItem(XFILL_NONE));
        else
            pBackground->GetItemSet().ClearItem(XATTR_FILLSTYLE);
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        drag(Point(100, 100), Point(220, 180));
        ASSERT_EQ(page().GetObjCount(), 1u);
        const QdrObject* pObj = last();
        const QfxStyleSheet* pSheet = pObj->GetStyleSheet();
        // An object without a style sheet is compared as an empty name, which is what the first
        // case expects.
        EXPECT_EQ(pSheet ? std::string(pSheet->GetName().toUtf8().getStr()) : "", r.pStyle);
        EXPECT_EQ(fillStyleOf(*pObj), r.nFill);
    }
    pBackground->GetItemSet().ClearItem(XATTR_FILLSTYLE);
}
