// A presentation's slide played by the office's slide-show engine: the engine paints the slide
// through the document's page rendering and times an effect on one of its objects; an effect on
// an object that has left the slide is refused; a URL field in a text is painted as its
// representation and clicking it reports its link.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <officefixture.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <com/tav/quor/presentation/XSlideShowView.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <showview.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

// Fixture that starts the office with the slide-show engine, builds a one-slide document with a
// red box on it, and attaches a view whose canvas the tests read pixel by pixel. Tests change the
// slide or build an effect first, then call showSlide, and for later moments advance the clock and
// call tick.
class ShowEngineOnASlide : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
        // A fatal assertion inside StartOffice only leaves that function; the wrapper makes SetUp
        // stop as well, so nothing below runs without an office.
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({OUString(u"libslideshow.so"), OUString(u"libanimcore.so")}));
        office::setProcessComponentContext(m_xContext);
        qd::InitModuleObject();
        mpShell = std::make_unique<qd::DrawDocShell>();
        QdDrawDocument& rDoc = *mpShell->GetDoc();
        rDoc.CreateFirstPages();
        mxModel = QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
        mpSlide = rDoc.GetQdPage(0, PK_STANDARD);
        // Sizes are in hundredths of a millimetre, so the slide is 100 × 50 mm. On the 100 × 50
        // pixel view one pixel is 100 units, and the tests can use millimetres as pixel
        // coordinates.
        mpSlide->SetSize(Size(10000, 5000));
        mpSlide->SetBorder(0, 0, 0, 0);
        // a red box, 60 … 90 mm across and 10 … 40 mm down
        mpBox = new QdrRectObj(Rectangle(Point(6000, 1000), Size(3000, 3000)));
        mpBox->SetModel(&rDoc);
        mpBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        mpBox->SetMergedItem(XFillColorItem(OUString(), Color(COL_LIGHTRED)));
        // Without an outline the box paints nothing but its fill, so a sampled pixel is either red
        // or the slide's white.
        mpBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
        // From here the slide holds the box, and mpBox only points at it. A test that takes the
        // box out again has to delete it and clear the pointer.
        mpSlide->NbcInsertObject(mpBox);

        // A plain query leaves the reference empty when the service or its interface is lacking,
        // so the assertion below can report it; the QUERY_THROW used elsewhere would throw
        // instead.
        mxShow.set(ServiceFactory()->createInstance(u"com.tav.quor.presentation.SlideShow"),
                   orv::QUERY);
        ASSERT_TRUE(mxShow.is()) << "the engine is not registered";
        beans::PropertyValue aDoc;
        aDoc.Name = u"Document";
        aDoc.Value <<=
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(mxModel.get()));
        // The engine gets the document and the view before any test calls showSlide; both calls
        // report failure through their result, which would make every pixel check pointless.
        ASSERT_TRUE(mxShow->applyProperty(aDoc));
        ASSERT_TRUE(mxShow->attachView(mxView.get()));
    }
    // Runs even when SetUp stopped half way, so each step must cope with members that are still
    // empty. The order is the reverse of SetUp: the engine goes first, then the reference to the
    // model, then the document, and the office itself last.
    void TearDown() override
    {
        if (orv::Reference<lang::XComponent> x{mxShow, orv::QUERY}; x.is())
            x->dispose();
        mxShow.clear();
        mxModel.clear();
        mpShell.reset();
        qd::ExitModuleObject();
        office::setProcessComponentContext({});
        OfficeFixture::TearDown();
        Application::ImplResetForTest();
    }
    orv::Reference<drawing::XDrawPage> Slide()
    {
        return orv::Reference<drawing::XDrawPage>(mpSlide->getOrvPage(), orv::QUERY_THROW);
    }
    // One appear effect on the box, as a lone set of its visibility.
    orv::Reference<animations::XAnimationNode> AppearOfBox()
    {
        // The node's target is the box's API shape, not the drawing object, so the effect must be
        // built while the box exists. No target value is set here; the fly-in test adds one to the
        // same node.
        orv::Reference<animations::XAnimate> xSet(
            ServiceFactory()->createInstance(u"com.tav.quor.animations.AnimateSet"),
            orv::QUERY_THROW);
        xSet->setTarget(
            orv::Any(orv::Reference<drawing::XShape>(mpBox->getOrvShape(), orv::QUERY)));
        xSet->setAttributeName(u"Visibility");
        // Half a second; the first test reads this number back as the waiting time that tick
        // reports.
        xSet->setDuration(orv::Any(0.5));
        return orv::Reference<animations::XAnimationNode>(xSet, orv::QUERY_THROW);
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
    rtl::Reference<QdXBrevantDocument> mxModel;
    // Neither pointer owns anything: the slide belongs to the document in mpShell, and the box to
    // the slide.
    QdPage* mpSlide = nullptr;
    QdrObject* mpBox = nullptr;
    orv::Reference<presentation::XSlideShow> mxShow;
    // The slide area is 100 × 50 pixels, one per millimetre.
    rtl::Reference<quortest::SlideView> mxView = new quortest::SlideView(100, 50);
};

TEST_F(ShowEngineOnASlide, PaintsTheSlideAndTimesTheEffectsOnItsObjects)
{
    const auto xEffect = AppearOfBox();
    mxShow->showSlide(Slide(), xEffect, {});
    const quortest::FrameCanvas& rFrame = *mxView->m_xCanvas;
    ASSERT_EQ(rFrame.m_aSize.Width, 100);
    // Pixels are 0xRRGGBB. The box covers columns 60 to 90 and rows 10 to 40, so (75, 25) is its
    // centre, while (61, 11) and (88, 38) lie just inside two opposite corners and catch a wrong
    // position or scale.
    EXPECT_EQ(rFrame.At(75, 25), 0xFF0000u) << "inside the box";
    EXPECT_EQ(rFrame.At(61, 11), 0xFF0000u);
    EXPECT_EQ(rFrame.At(88, 38), 0xFF0000u);
    EXPECT_EQ(rFrame.At(30, 25), 0xFFFFFFu) << "left of it";
    EXPECT_EQ(rFrame.At(75, 45), 0xFFFFFFu) << "below it";
    double fWait = 0;
    // tick returns true while the show still has something to do, and writes the seconds until
    // then into its argument. No time has passed on the clock, so the whole duration is left.
    ASSERT_TRUE(mxShow->tick(fWait));
    EXPECT_DOUBLE_EQ(fWait, 0.5) << "the effect runs for half a second";
}

TEST_F(ShowEngineOnASlide, AFlyInMovesTheBoxFromTheLeftEdgeToItsPlace)
{
    // shown at the start, its centre moving from off the slide's left edge in one second
    const orv::Reference<animations::XTimeContainer> xEffect(
        ServiceFactory()->createInstance(u"com.tav.quor.animations.ParallelTimeContainer"),
        orv::QUERY_THROW);
    const orv::Reference<animations::XAnimationNode> xAppear = AppearOfBox();
    orv::Reference<animations::XAnimate>(xAppear, orv::QUERY_THROW)
        ->setTo(orv::Any(OUString(u"visible")));
    // Replaces the half second from AppearOfBox, so the box is visible practically from the start
    // of the move. Both nodes are children of a parallel container and begin together.
    xAppear->setDuration(orv::Any(0.001));
    xAppear->setFill(3); // hold
    xEffect->appendChild(xAppear);
    const orv::Reference<animations::XAnimate> xMove(
        ServiceFactory()->createInstance(u"com.tav.quor.animations.Animate"), orv::QUERY_THROW);
    xMove->setTarget(orv::Any(orv::Reference<drawing::XShape>(mpBox->getOrvShape(), orv::QUERY)));
    xMove->setAttributeName(u"X");
    // Both values are formulas for the centre. The box is 30 mm wide, so the first gives 0 - 30/2
    // = -15 mm, with the right edge exactly on the slide's left edge; the second is the box's own
    // place, 75 mm.
    xMove->setValues({orv::Any(OUString(u"0-width/2")), orv::Any(OUString(u"x"))});
    const orv::Reference<animations::XAnimationNode> xMoveNode(xMove, orv::QUERY_THROW);
    xMoveNode->setDuration(orv::Any(1.0));
    xMoveNode->setFill(3);
    xEffect->appendChild(xMoveNode);

    mxShow->showSlide(Slide(), orv::Reference<animations::XAnimationNode>(xEffect, orv::QUERY), {});
    const quortest::FrameCanvas& rFrame = *mxView->m_xCanvas;
    // the box's centre goes from -15 mm to 75 mm: at half time it is at 30 mm, 15 … 45 across
    Application::AdvanceTime(500);
    double fWait = 0;
    mxShow->tick(fWait);
    EXPECT_EQ(rFrame.At(30, 25), 0xFF0000u) << "half way";
    EXPECT_EQ(rFrame.At(75, 25), 0xFFFFFFu) << "not yet in its place";
    // Together with the first step this makes the full second of the move. The box is back at
    // columns 60 to 90, so the two samples swap colours.
    Application::AdvanceTime(500);
    mxShow->tick(fWait);
    EXPECT_EQ(rFrame.At(75, 25), 0xFF0000u) << "in its place";
    EXPECT_EQ(rFrame.At(30, 25), 0xFFFFFFu);
}

// A text's parts shown one after another, a second apart from the slide's start: the rows and
// columns of the frame with dark (text) pixels half a second in, and once all have come.
TEST_F(ShowEngineOnASlide, ATextAppearsParagraphByParagraphAndLetterByLetter)
{
    // two paragraphs of four letters, 15 mm high
    mpBox->SetLogicRect(Rectangle(Point(9000, 4000), Size(500, 500)));
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 500), Size(9000, 4000)));
    pText->SetModel(mpShell->GetDoc());
    pText->SetMergedItem(QvxFontHeightItem(1500, 100, EE_CHAR_FONTHEIGHT));
    // With neither fill nor line, the text object paints only its characters, which are what
    // lastDark looks for.
    pText->SetMergedItem(XFillStyleItem(XFILL_NONE));
    pText->SetMergedItem(XLineStyleItem(XLINE_NONE));
    ::Outliner aOutliner(&mpShell->GetDoc()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    // Each Insert adds a paragraph, so the text has two lines, one below the other.
    aOutliner.Insert(u"HHHH");
    aOutliner.Insert(u"HHHH");
    pText->SetOutlinerParaObject(aOutliner.CreateParaObject());
    mpSlide->NbcInsertObject(pText);
    const quortest::FrameCanvas& rFrame = *mxView->m_xCanvas;
    // the last dark row and column
    const auto lastDark = [&]
    {
        // Row and column are tracked separately and may come from different pixels. Both stay -1
        // when nothing dark is found. Only the red channel is tested, so neither the white slide
        // nor the small red box (both 0xFF there) counts as dark.
        sal_Int32 nRow = -1, nColumn = -1;
        for (sal_Int32 y = 0; y < 50; ++y)
            for (sal_Int32 x = 0; x < 100; ++x)
                if ((rFrame.At(x, y) >> 16) < 0x80)
                {
                    nRow = std::max(nRow, y);
                    nColumn = std::max(nColumn, x);
                }
        return std::pair(nRow, nColumn);
    };
    // Both rounds use the same slide and the same frame; the second showSlide starts the show over
    // with the new effect.
    for (const sal_Int16 nIterateType : {sal_Int16(0), sal_Int16(2)})
    {
        SCOPED_TRACE(nIterateType == 0 ? "by paragraph" : "by letter");
        const orv::Reference<animations::XIterateContainer> xIterate(
            ServiceFactory()->createInstance(u"com.tav.quor.animations.IterateContainer"),
            orv::QUERY_THROW);
        xIterate->setTarget(
            orv::Any(orv::Reference<drawing::XShape>(pText->getOrvShape(), orv::QUERY)));
        xIterate->setSubItem(2); // the text
        xIterate->setIterateType(nIterateType);
        xIterate->setIterateInterval(1.0);
        // This node gets no target of its own: the container has the text as target and applies
        // the child to one part after another.
        const orv::Reference<animations::XAnimate> xSet(
            ServiceFactory()->createInstance(u"com.tav.quor.animations.AnimateSet"),
            orv::QUERY_THROW);
        xSet->setAttributeName(u"Visibility");
        xSet->setTo(orv::Any(OUString(u"visible")));
        orv::Reference<animations::XAnimationNode>(xSet, orv::QUERY_THROW)
            ->setDuration(orv::Any(0.001));
        // The set itself is over after a millisecond; holding its end state keeps each part
        // visible while the later ones arrive.
        orv::Reference<animations::XAnimationNode>(xSet, orv::QUERY_THROW)->setFill(3); // hold
        xIterate->appendChild(orv::Reference<animations::XAnimationNode>(xSet, orv::QUERY));

        mxShow->showSlide(Slide(), orv::Reference<animations::XAnimationNode>(xIterate, orv::QUERY),
                          {});
        double fWait = 0;
        // Looks at 0.5, 1.5 and 21.5 seconds after the start. Parts begin at 0, 1, 2 … seconds, so
        // the first look falls between the first and second part, the next between the second and
        // third, and the last long after the eight letters have come.
        Application::AdvanceTime(500);
        mxShow->tick(fWait);
        const auto [nFirstRow, nFirstColumn] = lastDark();
        Application::AdvanceTime(1000);
        mxShow->tick(fWait);
        const sal_Int32 nSecondColumn = lastDark().second;
        Application::AdvanceTime(20000);
        mxShow->tick(fWait);
        const auto [nAllRow, nAllColumn] = lastDark();
        ASSERT_GE(nFirstRow, 0) << "the first part shows";
        // The five rows of margin are well below the height of a 15 mm line, yet more than a
        // blurred glyph edge could account for.
        EXPECT_LT(nFirstRow + 5, nAllRow) << "the second paragraph came later, below";
        if (nIterateType == 2)
        {
            // a second later one more letter (of the first paragraph, the bullet being one)
            EXPECT_GT(nSecondColumn, nFirstColumn + 3) << "the next letter came";
            EXPECT_LT(nSecondColumn + 10, nAllColumn) << "letters on the right come later";
        }
    }
}

TEST_F(ShowEngineOnASlide, AnEffectOnAnObjectThatLeftTheSlideIsRefused)
{
    const auto xEffect = AppearOfBox();
    // Removing the box hands it back to the test. It stays alive until the engine has refused the
    // effect, so what is tested is an existing object that is no longer on the slide.
    QdrObject* pGone = mpSlide->RemoveObject(mpBox->GetOrdNum());
    ASSERT_EQ(pGone, mpBox);
    EXPECT_THROW(mxShow->showSlide(Slide(), xEffect, {}), lang::IllegalArgumentException);
    delete pGone;
    mpBox = nullptr;
    // The refusal must not spoil the engine: the same show then displays the slide without an
    // effect, and the place where the box was is white.
    mxShow->showSlide(Slide(), {}, {});
    EXPECT_EQ(mxView->m_xCanvas->At(75, 25), 0xFFFFFFu) << "the slide without the box";
}

// Hears the engine's link reports.
struct LinkLog : cppo::WeakImplHelper<presentation::XSlideShowListener>
{
    // The listener interface wants all of these implemented; the empty ones are events the test
    // has no use for.
    void beginEvent(const orv::Reference<animations::XAnimationNode>&) override {}
    void endEvent(const orv::Reference<animations::XAnimationNode>&) override {}
    void repeat(const orv::Reference<animations::XAnimationNode>&, sal_Int32) override {}
    void paused() override {}
    void resumed() override {}
    void slideTransitionStarted() override {}
    void slideTransitionEnded() override {}
    void slideAnimationsEnded() override {}
    void slideEnded() override {}
    // Keeps every report in order, so the number of entries also shows whether a click was
    // reported at all.
    void hyperLinkClicked(const OUString& rUrl) override { maLinks.push_back(rUrl); }
    void disposing(const lang::EventObject&) override {}
    std::vector<OUString> maLinks;
};

TEST_F(ShowEngineOnASlide, AURLFieldShowsItsTextAndAClickOnItReportsItsLink)
{
    // "Go there now", 15 mm high, with "there" a link; the red box is in the way of nothing
    mpBox->SetLogicRect(Rectangle(Point(9000, 4000), Size(500, 500)));
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 500), Size(9000, 2500)));
    pText->SetModel(mpShell->GetDoc());
    pText->SetMergedItem(QvxFontHeightItem(1500, 100, EE_CHAR_FONTHEIGHT));
    ::Outliner aOutliner(&mpShell->GetDoc()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"Go  now");
    // The empty selection at position 3 of paragraph 0 is an insertion point between the two
    // blanks of "Go  now", which is why the text was given two: one stays on each side of the
    // field.
    aOutliner.QuickInsertField(
        QvxFieldItem(QvxURLField(u"https://example.org/x", u"there", OUString(), 2)),
        ESelection(0, 3, 0, 3));
    pText->SetOutlinerParaObject(aOutliner.CreateParaObject());
    mpSlide->NbcInsertObject(pText);
    const rtl::Reference<LinkLog> xLog = new LinkLog;
    // Attached before the slide is shown; xLog keeps the listener alive so its entries can be read
    // afterwards.
    mxShow->attachShowListener(xLog.get());
    mxShow->showSlide(Slide(), {}, {});

    // The link is painted in a colour of its own, blue rather than grey.
    const quortest::FrameCanvas& rFrame = *mxView->m_xCanvas;
    ASSERT_EQ(rFrame.m_aSize.Width, 100);
    // The bounds start inside out, left at 100 and right at -1, so if no link pixel is found left
    // stays greater than right and the assertion after the loop fails.
    long nLeft = 100, nRight = -1, nTop = 50, nBottom = -1, nDark = 0;
    for (sal_Int32 y = 0; y < 50; ++y)
        for (sal_Int32 x = 0; x < 100; ++x)
        {
            const sal_uInt32 c = rFrame.At(x, y);
            const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            // Blue must exceed both other channels by more than 60. A grey such as 0x404040 has
            // equal channels and fails, and so does the red box; a dark blue such as 0x000080
            // passes.
            if (b > r + 60 && b > g + 60)
            {
                nLeft = std::min<long>(nLeft, x);
                nRight = std::max<long>(nRight, x);
                nTop = std::min<long>(nTop, y);
                nBottom = std::max<long>(nBottom, y);
            }
            else if (r < 100 && g < 100 && b < 100 && x < 12)
                ++nDark;
        }
    ASSERT_LE(nLeft, nRight) << "no link coloured pixels";
    EXPECT_GT(nDark, 0) << "\"Go\" is painted before the link";
    EXPECT_GT(nLeft, 12);
    // The address is about four times as long as the word "there" and at this height would reach
    // much further right.
    EXPECT_LT(nRight, 70) << "the representation, not the address, is shown";

    // A click in the middle of the link's text reports it; one on "Go" reports nothing.
    const sal_Int32 nX = sal_Int32((nLeft + nRight) / 2), nY = sal_Int32((nTop + nBottom) / 2);
    mxView->Press(nX, nY);
    mxView->Release(nX, nY);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(xLog->maLinks.size(), 1u);
    EXPECT_EQ(xLog->maLinks[0], OUString(u"https://example.org/x"));
    // Column 7 lies in the strip left of 12 where the dark pixels of "Go" were counted, on the
    // same row as the link. The count must stay at the one earlier report.
    mxView->Press(7, nY);
    mxView->Release(7, nY);
    EXPECT_EQ(xLog->maLinks.size(), 1u);
}
} // namespace
