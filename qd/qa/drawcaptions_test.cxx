// The caption tools as a user draws with them: the tail where the press was and the frame where
// the pointer let go, each tool's text attributes, a caption from the keyboard, the tail's
// handle, the caption on the screen, and the caption with its text frame attributes in the saved
// package as another program reads and writes it.
#include "drawediting.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <tempdir.hxx>
#include <uitools/langoptions.hxx>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
using qdtest::DrawEditingFixture;

// Drawn captions go through the tools with pixel positions, while addCaption builds one straight
// in the model with logic positions. px() and logic() lead from one to the other.
class DrawCaptions : public DrawEditingFixture
{
protected:
    // The vertical caption is offered with Asian text support only.
    void SetUp() override
    {
        // Set before the base class builds the view, so that the vertical caption is available
        // from the start.
        QvtLanguageOptions().SetAsianSupport(true);
        DrawEditingFixture::SetUp();
    }
    void TearDown() override
    {
        DrawEditingFixture::TearDown();
        // The setting lives longer than the short-lived options object that sets it, so it has to
        // be put back for the tests that follow.
        QvtLanguageOptions().SetAsianSupport(false);
    }
    Point px(const Point& rLogic) { return win().LogicToPixel(rLogic); }
    // The object added last. Null if the page is empty or if that object is no caption, which lets
    // the tests check both with one ASSERT.
    QdrCaptionObj* last()
    {
        return page().GetObjCount() ? dynamic_cast<QdrCaptionObj*>(obj(page().GetObjCount() - 1))
                                    : nullptr;
    }
    // These readers cast without a check, so the id has to belong to an item of the kind read: a
    // length here, a switch or an enumeration in the next two. The merged item includes defaults,
    // so a value comes back even for an attribute that was not set.
    static sal_Int32 metric(const QdrObject& rObj, sal_uInt16 nWhich)
    {
        return static_cast<const QdrMetricItem&>(rObj.GetMergedItem(nWhich)).GetValue();
    }
    static bool yes(const QdrObject& rObj, sal_uInt16 nWhich)
    {
        return static_cast<const QdrYesNoItem&>(rObj.GetMergedItem(nWhich)).GetValue();
    }
    static sal_uInt16 enumOf(const QdrObject& rObj, sal_uInt16 nWhich)
    {
        return static_cast<const QfxEnumItem&>(rObj.GetMergedItem(nWhich)).GetValue();
    }
    static sal_uInt16 writingMode(const QdrObject& rObj)
    {
        return static_cast<const QvxWritingModeItem&>(rObj.GetMergedItem(QDRATTR_TEXTDIRECTION))
            .GetValue();
    }
    // Searches all pages, since a loaded document may have others besides the one with the
    // caption. Null if there is none.
    static const QdrCaptionObj* firstCaption(QdDrawDocument& rDoc)
    {
        for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
            for (size_t n = 0; n < rDoc.GetPage(i)->GetObjCount(); ++n)
                if (auto* p = dynamic_cast<const QdrCaptionObj*>(rDoc.GetPage(i)->GetObj(n)))
                    return p;
        return nullptr;
    }
    // The tail is an absolute point on the page here, whereas a file gives it relative to the
    // frame. The caption goes to the page without passing the view, so it is neither marked nor
    // recorded as an undo step.
    QdrCaptionObj* addCaption(const Rectangle& rFrame, const Point& rTail, const char16_t* pText)
    {
        auto* pCaption = new QdrCaptionObj(rFrame, rTail);
        pCaption->SetModel(&maDoc);
        EditTextObject aEdit;
        // One paragraph with the given text. The caption takes over the new text object, and the
        // page takes over the caption.
        aEdit.paras().emplace_back().aText = rtl::OUString(pText);
        pCaption->SetOutlinerParaObject(new OutlinerParaObject(aEdit));
        page().InsertObject(pCaption);
        return pCaption;
    }
};

// The text attributes each tool leaves on a drawn caption.
struct ToolCase
{
    const char16_t* pCommand;
    bool bVertical;
    bool bGrowHeight;
    // The two adjustments hold values of the QDRTEXTVERTADJUST and QDRTEXTHORZADJUST enumerations,
    // in the type that enumOf() returns.
    sal_uInt16 nVertAdjust;
    sal_uInt16 nHorzAdjust;
    // 0 for the horizontal caption and 2 for the vertical one.
    sal_uInt16 nWritingMode;
};

TEST_F(DrawCaptions, EachCaptionToolDrawsFromTheTailToTheFrame)
{
    const ToolCase aCases[] = {
        {u".orv:DrawCaption", false, true, QDRTEXTVERTADJUST_TOP, QDRTEXTHORZADJUST_BLOCK, 0},
        {u".orv:VerticalCaption", true, false, QDRTEXTVERTADJUST_CENTER, QDRTEXTHORZADJUST_RIGHT,
         2},
    };
    for (const ToolCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        // Each round must start with an empty page, as it expects exactly one object and takes the
        // last for its own.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // Pixels: pressed at (100, 200) and let go at (220, 80), to the right and above. The tail
        // therefore ends up below and to the left of the frame, and mixing up the two ends would
        // show.
        drag(Point(100, 200), Point(220, 80));
        ASSERT_EQ(page().GetObjCount(), 1u);
        QdrCaptionObj* pCaption = last();
        ASSERT_TRUE(pCaption);
        EXPECT_EQ(pCaption->GetObjIdentifier(), OBJ_CAPTION);
        // The press is the tail; the frame of the first size hangs from the pointer.
        EXPECT_EQ(pCaption->GetTailPos(), logic(Point(100, 200)));
        // The size does not depend on the length of the drag: the frame is 846 units square with
        // its top left corner at the release point.
        EXPECT_EQ(pCaption->GetLogicRect(), Rectangle(logic(Point(220, 80)), Size(846, 846)));
        // The minimum size equals the first size, so a caption that grows with its text does not
        // start out smaller than it was drawn.
        EXPECT_EQ(metric(*pCaption, QDRATTR_TEXT_MINFRAMEHEIGHT), 846);
        EXPECT_EQ(metric(*pCaption, QDRATTR_TEXT_MINFRAMEWIDTH), 846);
        EXPECT_TRUE(yes(*pCaption, QDRATTR_TEXT_AUTOGROWWIDTH));
        EXPECT_EQ(yes(*pCaption, QDRATTR_TEXT_AUTOGROWHEIGHT), r.bGrowHeight);
        EXPECT_EQ(enumOf(*pCaption, QDRATTR_TEXT_VERTADJUST), r.nVertAdjust);
        EXPECT_EQ(enumOf(*pCaption, QDRATTR_TEXT_HORZADJUST), r.nHorzAdjust);
        // The paragraphs are centred by both tools, whatever the horizontal adjustment of the text
        // area is.
        EXPECT_EQ(enumOf(*pCaption, EE_PARA_JUST), QVX_ADJUST_CENTER);
        // 100 units are one millimetre on each of the four sides.
        for (sal_uInt16 nWhich : {QDRATTR_TEXT_LEFTDIST, QDRATTR_TEXT_RIGHTDIST,
                                  QDRATTR_TEXT_UPPERDIST, QDRATTR_TEXT_LOWERDIST})
            EXPECT_EQ(metric(*pCaption, nWhich), 100) << nWhich;
        EXPECT_EQ(pCaption->IsVerticalWriting(), r.bVertical);
        EXPECT_EQ(writingMode(*pCaption), r.nWritingMode);
        // One caption per choice of tool: after the drag the selection is active again, which is
        // why each round runs its command anew.
        EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
    }
}

TEST_F(DrawCaptions, AClickWithoutMovingDrawsNoCaption)
{
    ASSERT_EQ(run(u".orv:DrawCaption"), QfxDispatchError::None);
    // Press and release at the same point give no distance between tail and frame, so nothing may
    // be added, not even a caption of the minimum size.
    click(Point(150, 150));
    EXPECT_EQ(page().GetObjCount(), 0u);
}

TEST_F(DrawCaptions, ACaptionFromTheKeyboardHasItsTailUpAndLeftOfTheFrame)
{
    // The two caption tools by slot number, horizontal first. The numbers are plain ints in the
    // pair and are cast for Execute.
    for (const auto& [nSlot, bVertical] : {std::pair{10254, false}, std::pair{10906, true}})
    {
        SCOPED_TRACE(nSlot);
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        // The modifier is what tells the command to put a caption on the page at once instead of
        // waiting for a drag.
        mpDispatcher->Execute(sal_uInt16(nSlot), QFX_CALLMODE_SYNCHRON, {}, KEY_MOD1);
        // Lets pending work finish before the page is looked at.
        settle();
        QdrCaptionObj* pCaption = last();
        ASSERT_TRUE(pCaption);
        const Rectangle aFrame = pCaption->GetLogicRect();
        // With an empty frame the half sizes below would say nothing about the tail.
        ASSERT_FALSE(aFrame.IsEmpty());
        // Half the frame's size to the left of and above its top left corner.
        EXPECT_EQ(pCaption->GetTailPos(), Point(aFrame.Left() - aFrame.GetWidth() / 2,
                                                aFrame.Top() - aFrame.GetHeight() / 2));
        // The minimum width follows the frame made here and not the 846 units of a drawn caption.
        EXPECT_EQ(metric(*pCaption, QDRATTR_TEXT_MINFRAMEWIDTH), aFrame.GetWidth());
        EXPECT_EQ(pCaption->IsVerticalWriting(), bVertical);
        EXPECT_EQ(enumOf(*pCaption, QDRATTR_TEXT_HORZADJUST),
                  bVertical ? QDRTEXTHORZADJUST_RIGHT : QDRTEXTHORZADJUST_BLOCK);
        // The tool's own vertical adjustment follows the keyboard's centring.
        EXPECT_EQ(enumOf(*pCaption, QDRATTR_TEXT_VERTADJUST),
                  bVertical ? QDRTEXTVERTADJUST_BLOCK : QDRTEXTVERTADJUST_TOP);
    }
}

TEST_F(DrawCaptions, TheTailHandleMovesTheTailAloneAndUndoBringsItBack)
{
    QdrCaptionObj* pCaption =
        addCaption(Rectangle(Point(4000, 4000), Size(3000, 2000)), Point(1000, 1000), u"note");
    // Only a marked object has handles to drag, and addCaption leaves the caption unmarked.
    view().MarkObj(pCaption, view().GetQdrPageView());
    const Rectangle aFrame = pCaption->GetLogicRect();
    // The tail's handle is there besides the frame's.
    const Point aHandle = px(Point(1000, 1000));
    // The tail lies well outside the frame, which begins at 4000, so the press can only hit the
    // tail's handle.
    drag(aHandle, aHandle + Point(40, 20));
    // By as far as the pointer went.
    const Point aWent = logic(aHandle + Point(40, 20)), aPressed = logic(aHandle);
    // A pixel covers several logic units, so the press does not convert back to exactly 1000.
    // Comparing the distance between the two converted points keeps that rounding out of the
    // result.
    EXPECT_EQ(pCaption->GetTailPos(),
              Point(1000 + aWent.X() - aPressed.X(), 1000 + aWent.Y() - aPressed.Y()));
    EXPECT_EQ(pCaption->GetLogicRect(), aFrame);
    // The drag is the only step, as addCaption records none.
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    maUndoManager.Undo();
    EXPECT_EQ(pCaption->GetTailPos(), Point(1000, 1000));

    // Dragging the frame takes the tail along.
    const Point aTail = pCaption->GetTailPos();
    // The middle of the frame: 4000 + 3000 / 2 and 4000 + 2000 / 2. That is away from the handles
    // on its edge, so the drag moves the caption as a whole.
    const Point aFrom = px(Point(5500, 5000));
    drag(aFrom, aFrom + Point(30, 10));
    const Point aMoved = logic(aFrom + Point(30, 10)), aStart = logic(aFrom);
    const Size aBy(aMoved.X() - aStart.X(), aMoved.Y() - aStart.Y());
    EXPECT_EQ(pCaption->GetLogicRect().TopLeft(),
              Point(aFrame.Left() + aBy.Width(), aFrame.Top() + aBy.Height()));
    // Frame and tail shift by the same amount, so the distance between them is kept.
    EXPECT_EQ(pCaption->GetTailPos(), Point(aTail.X() + aBy.Width(), aTail.Y() + aBy.Height()));
    maUndoManager.Undo();
    // A single undo has to bring back both, since the move was one step.
    EXPECT_EQ(pCaption->GetTailPos(), Point(1000, 1000));
    EXPECT_EQ(pCaption->GetLogicRect(), aFrame);
}

TEST_F(DrawCaptions, ACaptionIsPaintedAsItsFrameTailAndText)
{
    // The tail's y of 4499 is about half way down the frame, which runs from 3000 to 6000. The
    // tail's line is therefore level, and any point between x = 1000 and 6000 at that height lies
    // on it.
    QdrCaptionObj* pCaption =
        addCaption(Rectangle(Point(6000, 3000), Size(6000, 3000)), Point(1000, 4499), u"Here");
    pCaption->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pCaption->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    pCaption->SetMergedItem(XLineStyleItem(XLINE_SOLID));
    pCaption->SetMergedItem(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
    // Width 0 is the thinnest line, so the black point below is hit only if the line runs exactly
    // where it should.
    pCaption->SetMergedItem(XLineWidthItem(0));
    Bitmap aPicture = RenderWindow(win());
    // The picture is written for a look at it by eye; the checks read the bitmap in memory.
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-caption.png"));
    // Inside the frame near its corner, on the tail's line, and beside it.
    EXPECT_EQ(colourAt(aPicture, Point(6300, 3300)), Color(COL_LIGHTRED));
    EXPECT_EQ(colourAt(aPicture, Point(3000, 4499)), Color(COL_BLACK));
    EXPECT_EQ(colourAt(aPicture, Point(3000, 2500)), Color(COL_WHITE));
}

TEST_F(DrawCaptions, ACaptionIsSavedWithItsTailPointForAnotherReader)
{
    addCaption(Rectangle(Point(5000, 4000), Size(4000, 2000)), Point(2000, 1000), u"look here");
    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
from odf.namespaces import DRAWNS, SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for c in page.getElementsByType(draw.Caption):
    a = c.attributes
    print(a.get((SVGNS, 'x')), a.get((SVGNS, 'y')), a.get((SVGNS, 'width')),
          a.get((SVGNS, 'height')), a.get((DRAWNS, 'caption-point-x')),
          a.get((DRAWNS, 'caption-point-y')), teletype.extractText(c))
)");
    // The tail is saved relative to the frame's top left corner: 2000 - 5000 and 1000 - 4000 both
    // give -3000, written as -3.000cm.
    EXPECT_EQ(aOut, "5.000cm 4.000cm 4.000cm 2.000cm -3.000cm -3.000cm look here\n");
}

TEST_F(DrawCaptions, ATurnedCaptionKeepsItsTailThroughSaveAndLoad)
{
    QdrCaptionObj* pCaption =
        addCaption(Rectangle(Point(5000, 6000), Size(4000, 2000)), Point(4000, 9000), u"turned");
    // A quarter turn about the frame's corner: the tail goes to (8000, 7000).
    pCaption->NbcRotate(Point(5000, 6000), 9000, 1.0, 0.0);
    // From the corner (5000, 6000) the tail lies at (-1000, 3000). The quarter turn with sine 1
    // and cosine 0 takes that to (3000, 1000), which makes (8000, 7000). It is checked before
    // saving, so that a failure later on is one of saving or loading.
    ASSERT_EQ(pCaption->GetTailPos(), Point(8000, 7000));
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
    const QdrCaptionObj* pBack = firstCaption(aLoaded);
    ASSERT_TRUE(pBack);
    // Angles are in hundredths of a degree, so 9000 is the quarter turn.
    EXPECT_EQ(pBack->GetRotateAngle(), 9000);
    // The logic rectangle is that of the caption before it is turned, so it is unchanged by the
    // rotation.
    EXPECT_EQ(pBack->GetLogicRect(), Rectangle(Point(5000, 6000), Size(4000, 2000)));
    EXPECT_EQ(pBack->GetTailPos(), Point(8000, 7000));
}

TEST_F(DrawCaptions, ACaptionWrittenByAnotherToolIsLoadedWithItsTail)
{
    quortest::TempDir aDir("qd-caption");
    const std::string aPath = aDir.file("written.odp");
    // The helper returns an error text, and an empty one means the script ran. The script relies
    // on doc and mp, which it does not define itself.
    ASSERT_EQ("", qdtest::writeWithOdf(aPath, R"(
from odf.draw import Page, Caption
from odf.text import P
page = Page(name='one', masterpagename=mp)
c = Caption(x='6cm', y='5cm', width='5cm', height='2cm', captionpointx='-2cm',
            captionpointy='4.5cm')
c.addElement(P(text='the door'))
page.addElement(c)
doc.presentation.addElement(page)
)"));
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    const QdrCaptionObj* pCaption = firstCaption(aLoaded);
    ASSERT_TRUE(pCaption);
    EXPECT_EQ(pCaption->GetLogicRect(), Rectangle(Point(6000, 5000), Size(5000, 2000)));
    // The saved point counts from the frame's corner, and the loader has to add it: 6cm - 2cm =
    // 4cm and 5cm + 4.5cm = 9.5cm.
    EXPECT_EQ(pCaption->GetTailPos(), Point(4000, 9500));
    EXPECT_EQ(qdtest::textOf(pCaption), "the door");
}

// A text frame attribute of a caption, its value in the model and as saved.
struct FrameCase
{
    // Points to one of the constants below; its Which() also says which attribute to read back.
    // Null in the unused places at the end of a row.
    const QfxPoolItem* pItem;
    sal_Int32 nValue; // a length, 0 or 1 for a switch, else the alignment
    // The qualified name in the file. The loops test this pointer for null to skip the places a
    // shorter row leaves empty, since each row has room for ten.
    const char* pAttribute;
    // The text expected in the file, with lengths in centimetres to three places: 1500 is
    // "1.500cm".
    const char* pSaved;
};

// These are objects with names because the table stores their addresses. The four distances all
// differ, so two sides mixed up in saving or loading are noticed.
const QdrTextAutoGrowHeightItem GROW_HEIGHT_OFF(false);
const QdrTextAutoGrowWidthItem GROW_WIDTH_ON(true);
const QdrTextMinFrameHeightItem MIN_HEIGHT(1500);
const QdrTextMinFrameWidthItem MIN_WIDTH(2500);
const QdrTextLeftDistItem LEFT_DIST(100);
const QdrTextRightDistItem RIGHT_DIST(200);
const QdrTextUpperDistItem UPPER_DIST(300);
const QdrTextLowerDistItem LOWER_DIST(450);
const QdrTextHorzAdjustItem HORZ_CENTER(QDRTEXTHORZADJUST_CENTER);
const QdrTextHorzAdjustItem HORZ_LEFT(QDRTEXTHORZADJUST_LEFT);
const QdrTextHorzAdjustItem HORZ_RIGHT(QDRTEXTHORZADJUST_RIGHT);
const QdrTextVertAdjustItem VERT_BOTTOM(QDRTEXTVERTADJUST_BOTTOM);
const QdrTextVertAdjustItem VERT_MIDDLE(QDRTEXTVERTADJUST_CENTER);
const QdrTextVertAdjustItem VERT_BLOCK(QDRTEXTVERTADJUST_BLOCK);

// Every attribute away from its default on the first caption, other alignments on the others.
const FrameCase FRAME_CASES[][10] = {
    {{&GROW_HEIGHT_OFF, 0, "draw:auto-grow-height", "false"},
     {&GROW_WIDTH_ON, 1, "draw:auto-grow-width", "true"},
     {&MIN_HEIGHT, 1500, "fo:min-height", "1.500cm"},
     {&MIN_WIDTH, 2500, "fo:min-width", "2.500cm"},
     {&LEFT_DIST, 100, "fo:padding-left", "0.100cm"},
     {&RIGHT_DIST, 200, "fo:padding-right", "0.200cm"},
     {&UPPER_DIST, 300, "fo:padding-top", "0.300cm"},
     {&LOWER_DIST, 450, "fo:padding-bottom", "0.450cm"},
     {&HORZ_CENTER, QDRTEXTHORZADJUST_CENTER, "draw:textarea-horizontal-align", "center"},
     {&VERT_BOTTOM, QDRTEXTVERTADJUST_BOTTOM, "draw:textarea-vertical-align", "bottom"}},
    {{&HORZ_LEFT, QDRTEXTHORZADJUST_LEFT, "draw:textarea-horizontal-align", "left"},
     {&VERT_MIDDLE, QDRTEXTVERTADJUST_CENTER, "draw:textarea-vertical-align", "middle"}},
    {{&HORZ_RIGHT, QDRTEXTHORZADJUST_RIGHT, "draw:textarea-horizontal-align", "right"},
     {&VERT_BLOCK, QDRTEXTVERTADJUST_BLOCK, "draw:textarea-vertical-align", "justify"}},
};

// The attribute's value in the model, as the table gives it.
sal_Int32 frameValue(const QdrObject& rObj, sal_uInt16 nWhich)
{
    // The item's own type decides how it is read, so one function serves the whole table. The last
    // cast is not checked: anything that is neither a switch nor an enumeration has to be a
    // length.
    const QfxPoolItem& r = rObj.GetMergedItem(nWhich);
    if (auto* p = dynamic_cast<const QfxBoolItem*>(&r))
        return p->GetValue() ? 1 : 0;
    if (auto* p = dynamic_cast<const QfxEnumItem*>(&r))
        return p->GetValue();
    return static_cast<const QdrMetricItem&>(r).GetValue();
}

std::vector<const QdrCaptionObj*> captionsOf(QdDrawDocument& rDoc)
{
    std::vector<const QdrCaptionObj*> aCaptions;
    // The first slide only, so that captions are found in the order they were added, which is the
    // order of the table's rows. Without a slide the list stays empty and the caller's count
    // fails.
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    for (size_t n = 0; pSlide && n < pSlide->GetObjCount(); ++n)
        if (auto* p = dynamic_cast<const QdrCaptionObj*>(pSlide->GetObj(n)))
            aCaptions.push_back(p);
    return aCaptions;
}

/** Each caption as the table's row for it has it; the last caption keeps the defaults. */
void expectFrameCases(const std::vector<const QdrCaptionObj*>& rCaptions)
{
    // The extra one is the caption with the defaults. The count guards the indexing below, though
    // a failure here ends only this helper and not the test.
    ASSERT_EQ(rCaptions.size(), std::size(FRAME_CASES) + 1);
    for (std::size_t i = 0; i < std::size(FRAME_CASES); ++i)
        for (const FrameCase& r : FRAME_CASES[i])
            if (r.pAttribute)
            {
                // The caption's number and the attribute's name are added because all cases fail
                // on this same line.
                EXPECT_EQ(frameValue(*rCaptions[i], r.pItem->Which()), r.nValue)
                    << "caption " << i << ": " << r.pAttribute;
            }
    // These expectations serve two cases: attributes explicitly set to their default, and values
    // in a file that cannot be used.
    const std::pair<sal_uInt16, sal_Int32> aDefaults[] = {
        {QDRATTR_TEXT_AUTOGROWHEIGHT, 1},
        {QDRATTR_TEXT_AUTOGROWWIDTH, 0},
        {QDRATTR_TEXT_MINFRAMEHEIGHT, 0},
        {QDRATTR_TEXT_LEFTDIST, 0},
        {QDRATTR_TEXT_LOWERDIST, 0},
        {QDRATTR_TEXT_VERTADJUST, QDRTEXTVERTADJUST_TOP},
        {QDRATTR_TEXT_HORZADJUST, QDRTEXTHORZADJUST_BLOCK},
    };
    for (const auto& [nWhich, nValue] : aDefaults)
        EXPECT_EQ(frameValue(*rCaptions.back(), nWhich), nValue) << "defaults: " << nWhich;
}

// The python3-odf lines of the saved captions: each caption's text frame attributes that its
// graphic style holds, "name=value" in the table's order, space between them.
constexpr const char* PRINT_FRAME_ATTRIBUTES = R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import DRAWNS, FONS
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
names = [(DRAWNS, 'auto-grow-height'), (DRAWNS, 'auto-grow-width'), (FONS, 'min-height'),
         (FONS, 'min-width'), (FONS, 'padding-left'), (FONS, 'padding-right'),
         (FONS, 'padding-top'), (FONS, 'padding-bottom'),
         (DRAWNS, 'textarea-horizontal-align'), (DRAWNS, 'textarea-vertical-align')]
prefix = {DRAWNS: 'draw:', FONS: 'fo:'}
page = doc.getElementsByType(draw.Page)[0]
for c in page.getElementsByType(draw.Caption):
    found = []
    s = styles.get(c.getAttribute('stylename'))
    for p in (s.getElementsByType(style.GraphicProperties) if s else []):
        found += [prefix[n[0]] + n[1] + '=' + p.attributes[n] for n in names if n in p.attributes]
    print(' '.join(found))
)";

// The line the script above prints for the table's row.
std::string savedLine(const FrameCase (&rRow)[10])
{
    // The parts stand in the table's order, which must stay the order of the names in the script.
    // The third row gives "draw:textarea-horizontal-align=right
    // draw:textarea-vertical-align=justify".
    std::string aLine;
    for (const FrameCase& r : rRow)
        if (r.pAttribute)
            aLine += std::string(aLine.empty() ? "" : " ") + r.pAttribute + "=" + r.pSaved;
    return aLine;
}
} // namespace

// The same table is used three ways: saved and read by the script, saved and loaded again, and
// written by the script and loaded. It is the same check of the model for the last two.
class DrawCaptionFrames : public DrawCaptions
{
protected:
    // A caption for each row of the table, and one whose attributes are set to their defaults.
    void addFrameCaptions()
    {
        // The captions stand at 1000, 4000, 7000 and 10000. With a height of 2000 each they do not
        // overlap.
        sal_Int32 nY = 1000;
        for (const auto& rRow : FRAME_CASES)
        {
            QdrCaptionObj* pCaption = addCaption(Rectangle(Point(6000, nY), Size(5000, 2000)),
                                                 Point(1000, nY), u"framed");
            // SetMergedItem gets the item by reference from the table, so each row's attributes
            // become the caption's own.
            for (const FrameCase& r : rRow)
                if (r.pAttribute)
                    pCaption->SetMergedItem(*r.pItem);
            nY += 3000;
        }
        QdrCaptionObj* pPlain =
            addCaption(Rectangle(Point(6000, nY), Size(5000, 2000)), Point(1000, nY), u"plain");
        // Setting a default by hand differs from not setting it at all: the caption then holds the
        // item, and saving has to compare its value to leave it out.
        pPlain->SetMergedItem(QdrTextAutoGrowHeightItem(true));
        pPlain->SetMergedItem(QdrTextLeftDistItem(0));
        pPlain->SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_BLOCK));
    }
};

TEST_F(DrawCaptionFrames, TheTextFrameAttributesAreSavedForAnotherReaderWhereNotDefault)
{
    addFrameCaptions();
    std::string aExpected;
    for (const auto& rRow : FRAME_CASES)
        aExpected += savedLine(rRow) + "\n";
    // The script prints a line for each caption, also for one without any of the attributes, so
    // the plain caption appears as an empty line.
    aExpected += "\n"; // the defaults are not written
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_FRAME_ATTRIBUTES), aExpected);
}

TEST_F(DrawCaptionFrames, TheTextFrameAttributesComeBackThroughSaveAndLoad)
{
    addFrameCaptions();
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
    // The plain caption has to come back with its defaults, although nothing about them was in the
    // file.
    expectFrameCases(captionsOf(aLoaded));
}

TEST_F(DrawCaptionFrames, TextFrameAttributesWrittenByAnotherToolAreLoaded)
{
    // One graphic style per row, its attributes as the table saves them; a last caption
    // without, and a padding below zero and an unknown alignment, which are left out.
    std::string aScript = R"(
from odf.draw import Page, Caption
from odf.style import Style, GraphicProperties
from odf.text import P
page = Page(name='one', masterpagename=mp)
rows = [
)";
    // The rows of the script are made from the same table, so what is written here and what is
    // expected after loading cannot drift apart.
    for (const auto& rRow : FRAME_CASES)
    {
        aScript += "    {";
        for (const FrameCase& r : rRow)
            if (r.pAttribute)
            {
                // python3-odf takes attributes as keywords without prefix and hyphens:
                // "draw:auto-grow-height" becomes "auto-grow-height" and then "autogrowheight".
                std::string aName(std::strchr(r.pAttribute, ':') + 1);
                aName.erase(std::remove(aName.begin(), aName.end(), '-'), aName.end());
                // Each entry ends in a comma, also the last of a row, which Python allows in a
                // dictionary.
                aScript += "'" + aName + "': '" + r.pSaved + "', ";
            }
        aScript += "},\n";
    }
    // This last row takes the place of the plain caption. The padding of -1cm must load as 0 and
    // 'sideways' as the block alignment, both of which are among the defaults checked. The
    // captions are placed 3cm apart, the first at 1cm.
    aScript += R"(    {'paddingleft': '-1cm', 'textareahorizontalalign': 'sideways'},
]
for i, attributes in enumerate(rows):
    st = Style(name='frame%d' % i, family='graphic')
    st.addElement(GraphicProperties(**attributes))
    doc.automaticstyles.addElement(st)
    c = Caption(stylename=st, x='6cm', y='%dcm' % (1 + 3 * i), width='5cm', height='2cm',
                captionpointx='-5cm', captionpointy='0cm')
    c.addElement(P(text='framed'))
    page.addElement(c)
doc.presentation.addElement(page)
)";
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // The result is the error text of the script or of loading, so comparing it with "" shows the
    // reason when it fails.
    ASSERT_EQ("", qdtest::loadWithOdf(aLoaded, aScript.c_str()));
    expectFrameCases(captionsOf(aLoaded));
}
