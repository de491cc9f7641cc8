// The simple canvas's calls into its canvas: which calls, with which states, how often the
// derived objects are made.
#include "simplecanvasfixture.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XServiceName.hxx>
#include <com/tav/quor/rendering/CompositeOperation.hxx>
#include <com/tav/quor/rendering/XCanvasFont.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>
#include <cppo/implbase.hxx>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace
{
using Points = orv::Sequence<orv::Sequence<geometry::RealPoint2D>>;

// Every call of the simple canvas into the canvas and its device, in order; the drawing itself
// is done by the toolkit's canvas.
struct Recording
{
    // Names only, from the canvas and its device in one sequence. clear, getDevice and
    // createCompatibleBitmap are passed on without an entry.
    std::vector<std::string> aCalls;
    // Gets one entry for each drawing call, together with aViewStates, so the same index in both
    // belongs to the same call. Calls that create objects add nothing here, so these indexes do
    // not match those of aCalls.
    std::vector<rendering::RenderState> aRenderStates;
    std::vector<rendering::ViewState> aViewStates;
    std::vector<rendering::FontRequest> aFontRequests;
};

// Passes requests to the real device and logs the making of polygons, which shows how often the
// simple canvas builds a clip or a rectangle. The objects returned are the real ones, so the
// toolkit's canvas can draw them.
class RecordingDevice : public cppo::WeakImplHelper<rendering::XGraphicDevice>
{
public:
    RecordingDevice(Recording& rLog, const orv::Reference<rendering::XGraphicDevice>& xInner)
        : mrLog(rLog), mxInner(xInner)
    {
    }
    orv::Reference<rendering::XLinePolyPolygon2D>
        SAL_CALL createCompatibleLinePolyPolygon(const Points& rPoints) override
    {
        mrLog.aCalls.push_back("device.createCompatibleLinePolyPolygon");
        return mxInner->createCompatibleLinePolyPolygon(rPoints);
    }
    orv::Reference<rendering::XBitmap>
        SAL_CALL createCompatibleBitmap(const geometry::IntegerSize2D& rSize,
                                        const orv::Sequence<sal_Int8>& rPixels) override
    {
        // Not logged, so a test can make its bitmap in the middle of a case without changing the
        // calls it expects.
        return mxInner->createCompatibleBitmap(rSize, rPixels);
    }

private:
    // The same log the canvas writes to, which keeps calls on both objects in their true order.
    Recording& mrLog;
    orv::Reference<rendering::XGraphicDevice> mxInner;
};

// Sits between the simple canvas and a real one: each drawing call is logged with its states and
// then carried out, so errors raised by the real canvas still reach the simple one.
class RecordingCanvas : public cppo::WeakImplHelper<rendering::XCanvas>
{
public:
    // The device wrapper asks mxInner for its device, so mxInner must be declared before
    // m_xDevice: members are initialized in the order of their declaration, not of this list.
    explicit RecordingCanvas(Recording& rLog)
        : mrLog(rLog), mxInner(new canvas::CairoCanvas(40, 30)),
          m_xDevice(new RecordingDevice(rLog, mxInner->getDevice()))
    {
    }

    void SAL_CALL clear() override { mxInner->clear(); }
    void SAL_CALL drawPoint(const geometry::RealPoint2D& rPoint, const rendering::ViewState& rView,
                            const rendering::RenderState& rRender) override
    {
        record("drawPoint", rView, rRender);
        mxInner->drawPoint(rPoint, rView, rRender);
    }
    void SAL_CALL drawLine(const geometry::RealPoint2D& rStart, const geometry::RealPoint2D& rEnd,
                           const rendering::ViewState& rView,
                           const rendering::RenderState& rRender) override
    {
        record("drawLine", rView, rRender);
        mxInner->drawLine(rStart, rEnd, rView, rRender);
    }
    void SAL_CALL drawPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                  const rendering::ViewState& rView,
                                  const rendering::RenderState& rRender) override
    {
        record("drawPolyPolygon", rView, rRender);
        mxInner->drawPolyPolygon(xPoly, rView, rRender);
    }
    void SAL_CALL fillPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                  const rendering::ViewState& rView,
                                  const rendering::RenderState& rRender) override
    {
        record("fillPolyPolygon", rView, rRender);
        mxInner->fillPolyPolygon(xPoly, rView, rRender);
    }
    orv::Reference<rendering::XCanvasFont>
        SAL_CALL createFont(const rendering::FontRequest& rRequest,
                            const orv::Sequence<com::tav::quor::beans::PropertyValue>& rProperties,
                            const geometry::Matrix2D& rMatrix) override
    {
        mrLog.aCalls.push_back("createFont");
        mrLog.aFontRequests.push_back(rRequest);
        // Checked at each font made in any test: the simple canvas is expected to pass no extra
        // properties and a matrix of zeros.
        EXPECT_EQ(rProperties.getLength(), 0);
        EXPECT_TRUE(rMatrix == geometry::Matrix2D(0, 0, 0, 0));
        return mxInner->createFont(rRequest, rProperties, rMatrix);
    }
    void SAL_CALL drawText(const rendering::StringContext& rText,
                           const orv::Reference<rendering::XCanvasFont>& xFont,
                           const rendering::ViewState& rView, const rendering::RenderState& rRender,
                           sal_Int8 nDirection) override
    {
        record("drawText", rView, rRender);
        mxInner->drawText(rText, xFont, rView, rRender, nDirection);
    }
    void SAL_CALL drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                             const rendering::ViewState& rView,
                             const rendering::RenderState& rRender) override
    {
        record("drawBitmap", rView, rRender);
        mxInner->drawBitmap(xBitmap, rView, rRender);
    }
    // Hands out the wrapper and not the real device, otherwise polygons made by the simple canvas
    // would bypass the log. It is the same object on each call.
    orv::Reference<rendering::XGraphicDevice> SAL_CALL getDevice() override { return m_xDevice; }

private:
    // Called before the drawing is passed on, so a call that throws is in the log too. The states
    // are copied and do not change with later calls.
    void record(const char* pName, const rendering::ViewState& rView,
                const rendering::RenderState& rRender)
    {
        mrLog.aCalls.push_back(pName);
        mrLog.aViewStates.push_back(rView);
        mrLog.aRenderStates.push_back(rRender);
    }

    Recording& mrLog;
    rtl::Reference<canvas::CairoCanvas> mxInner;
    orv::Reference<rendering::XGraphicDevice> m_xDevice;
};

using Calls = std::vector<std::string>;

// A simple canvas over a recording one. A test sets state, draws, and compares take() and the
// recorded states with what it expects.
class SimpleCanvasCalls : public SimpleCanvasFixture
{
protected:
    void SetUp() override
    {
        SimpleCanvasFixture::SetUp();
        m_xCanvas = new RecordingCanvas(m_aLog);
        m_xSimple = createOver(m_xCanvas);
        m_aLog.aCalls.clear(); // what construction did is not under test here
    }
    // Returns the calls since the last take() and leaves that list empty. Render states, view
    // states and font requests are not touched; a test that reads those by index must clear them
    // itself or count from the start.
    Calls take()
    {
        Calls aCalls;
        aCalls.swap(m_aLog.aCalls);
        return aCalls;
    }
    // A single opaque black pixel: -1 is the byte 255 in the alpha place.
    orv::Reference<rendering::XBitmap> smallBitmap()
    {
        return m_xCanvas->getDevice()->createCompatibleBitmap(geometry::IntegerSize2D(1, 1),
                                                              orv::Sequence<sal_Int8>{0, 0, 0, -1});
    }

    // Declared before the two references, and so destroyed after them, because the recording
    // canvas and its device write to it by reference.
    Recording m_aLog;
    orv::Reference<rendering::XCanvas> m_xCanvas;
    orv::Reference<rendering::XSimpleCanvas> m_xSimple;
};

// Row by row: x' = 1x + 0y + 0 and y' = 0x + 1y + 0.
const geometry::AffineMatrix2D IDENTITY(1, 0, 0, 0, 1, 0);

// Copies the points of a shape that must consist of a single polygon. More than one is reported as
// a failure; the fatal form cannot be used in a function that returns a value.
std::vector<geometry::RealPoint2D> pointsOf(const orv::Reference<rendering::XPolyPolygon2D>& x)
{
    orv::Reference<rendering::XLinePolyPolygon2D> xLines(x, orv::QUERY_THROW);
    const Points aPoints = xLines->getPoints();
    EXPECT_EQ(aPoints.getLength(), 1);
    return std::vector<geometry::RealPoint2D>(aPoints[0].begin(), aPoints[0].end());
}

} // namespace

TEST_F(SimpleCanvasFixture, RefusesToBeMadeWithoutACanvas)
{
    // Four ways not to pass a canvas: nothing at all, a reference of the right type that is empty,
    // an object without the canvas interface, and a value that is no object.
    const struct
    {
        const char* what;
        orv::Sequence<orv::Any> aArguments;
    } aCases[] = {
        {"no argument", {}},
        {"an empty reference", {orv::Any(orv::Reference<rendering::XCanvas>())}},
        {"an interface that is no canvas", {orv::Any(m_xContext)}},
        {"a number", {orv::Any(sal_Int32(7))}},
    };
    for (const auto& c : aCases)
    {
        // Written out in place of EXPECT_THROW because the exception itself is examined: its
        // message must be empty. Another type of exception would leave the loop and fail the test.
        try
        {
            createWith(c.aArguments);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << c.what << ": made";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.Message.getLength(), 0) << c.what;
        }
    }
}

TEST_F(SimpleCanvasFixture, NamesItsServiceAndImplementation)
{
    orv::Reference<rendering::XCanvas> xCanvas(new canvas::CairoCanvas(4, 4));
    orv::Reference<rendering::XSimpleCanvas> xSimple = createOver(xCanvas);
    orv::Reference<lang::XServiceName> xName(xSimple, orv::QUERY_THROW);
    EXPECT_EQ(xName->getServiceName(), OUString(u"com.tav.quor.rendering.SimpleCanvas"));
    orv::Reference<lang::XServiceInfo> xInfo(xSimple, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(),
              OUString(u"com.tav.quor.comp.rendering.SimpleCanvas"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.rendering.SimpleCanvas"));
    EXPECT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    // The simple canvas must return the canvas it was given, and for the device the one that
    // canvas returns.
    EXPECT_TRUE(xSimple->getCanvas() == xCanvas);
    EXPECT_TRUE(xSimple->getDevice() == xCanvas->getDevice());
}

TEST_F(SimpleCanvasCalls, WithoutColorsPolygonsDrawNothingButOtherPrimitivesDo)
{
    const rendering::StringContext aText(u"x", 0, 1);
    // Chooses a font but is not expected to create it yet, which is why createFont appears in the
    // text case below, just before drawText.
    m_xSimple->selectFont(u"DejaVu Sans", 10, false, false);
    // No color is set in this test, so both stay at their transparent initial value. A rectangle
    // still has its polygon built, but neither it nor a poly-polygon may reach the canvas; points,
    // lines, text and bitmaps do.
    const struct
    {
        const char* what;
        std::function<void()> draw;
        Calls aExpected;
    } aCases[] = {
        {"poly-polygon",
         [&]
         {
             m_xSimple->drawPolyPolygon(m_xCanvas->getDevice()->createCompatibleLinePolyPolygon(
                 Points{{geometry::RealPoint2D(0, 0), geometry::RealPoint2D(5, 5)}}));
         },
         {"device.createCompatibleLinePolyPolygon"}}, // the test's own polygon
        {"rectangle",
         [&] { m_xSimple->drawRect(geometry::RealRectangle2D(1, 1, 5, 5)); },
         {"device.createCompatibleLinePolyPolygon"}},
        {"pixel", [&] { m_xSimple->drawPixel(geometry::RealPoint2D(1, 1)); }, {"drawPoint"}},
        {"line",
         [&] { m_xSimple->drawLine(geometry::RealPoint2D(1, 1), geometry::RealPoint2D(4, 4)); },
         {"drawLine"}},
        {"text",
         [&] { m_xSimple->drawText(aText, geometry::RealPoint2D(2, 20), 0); },
         {"createFont", "drawText"}},
        {"bitmap",
         [&] { m_xSimple->drawBitmap(smallBitmap(), geometry::RealPoint2D(3, 3)); },
         {"drawBitmap"}},
    };
    for (const auto& c : aCases)
    {
        // Drops whatever was logged before this case, so each expectation stands alone.
        take();
        c.draw();
        EXPECT_EQ(take(), c.aExpected) << c.what;
    }
}

TEST_F(SimpleCanvasCalls, RectanglesAndPolyPolygonsAreFilledThenOutlinedInTheirColors)
{
    // A color of 0 stands for no drawing. The third case has both colors and fixes the order: fill
    // first, then the outline, which would otherwise be partly covered.
    const struct
    {
        sal_uInt32 nPen, nFill;
        Calls aDrawn;
        std::vector<sal_uInt32> aColorsDrawn; // in order of the calls
    } aCases[] = {
        {0x000000FF, 0, {"drawPolyPolygon"}, {0x000000FF}},
        {0, 0x00FF00FF, {"fillPolyPolygon"}, {0x00FF00FF}},
        {0x000000FF, 0x00FF00FF, {"fillPolyPolygon", "drawPolyPolygon"}, {0x00FF00FF, 0x000000FF}},
    };
    for (const auto& c : aCases)
    {
        m_xSimple->setPenColor(c.nPen);
        m_xSimple->setFillColor(c.nFill);
        // The same expectations hold for a rectangle in the first round and a poly-polygon in the
        // second.
        for (int nPolygon = 0; nPolygon < 2; ++nPolygon)
        {
            // Cleared separately because take() empties only the names of the calls, and the check
            // below counts from index 0.
            m_aLog.aRenderStates.clear();
            take();
            if (nPolygon == 0)
                m_xSimple->drawRect(geometry::RealRectangle2D(2, 3, 10, 12));
            else
                m_xSimple->drawPolyPolygon(m_xSimple->getDevice()->createCompatibleLinePolyPolygon(
                    Points{{geometry::RealPoint2D(0, 0), geometry::RealPoint2D(5, 5),
                            geometry::RealPoint2D(0, 5)}}));
            // One polygon is made in both rounds: by the simple canvas for the rectangle, and by
            // the test itself for the poly-polygon, through the same logging device.
            Calls aExpected{"device.createCompatibleLinePolyPolygon"};
            aExpected.insert(aExpected.end(), c.aDrawn.begin(), c.aDrawn.end());
            EXPECT_EQ(take(), aExpected) << "pen " << c.nPen << " fill " << c.nFill;
            // Fatal, because the loop below uses the same index on both lists.
            ASSERT_EQ(m_aLog.aRenderStates.size(), c.aColorsDrawn.size());
            for (std::size_t i = 0; i < c.aColorsDrawn.size(); ++i)
            {
                const sal_uInt32 n = c.aColorsDrawn[i];
                // For 0x00FF00FF this gives 0, 1, 0, 1, in the order red, green, blue, alpha.
                const orv::Sequence<double> aExpectedColor{
                    (n >> 24) / 255.0, (n >> 16 & 0xFF) / 255.0, (n >> 8 & 0xFF) / 255.0,
                    (n & 0xFF) / 255.0};
                EXPECT_TRUE(m_aLog.aRenderStates[i].DeviceColor == aExpectedColor) << i;
            }
        }
    }
}

TEST_F(SimpleCanvasCalls, ColorBytesBecomeDeviceColorsFromTheMostSignificant)
{
    const struct
    {
        sal_uInt32 nColor;
        double aExpected[4];
    } aCases[] = {
        {0xFF000080, {1.0, 0.0, 0.0, 128.0 / 255.0}},
        {0x00FF00FF, {0.0, 1.0, 0.0, 1.0}},
        {0x01020304, {1.0 / 255.0, 2.0 / 255.0, 3.0 / 255.0, 4.0 / 255.0}},
        {0, {0.0, 0.0, 0.0, 0.0}},
    };
    for (const auto& c : aCases)
    {
        m_xSimple->setPenColor(c.nColor);
        // The complement differs from the pen color in each byte, so mixing up the two colors
        // cannot go unnoticed. A byte b becomes 255 - b and its component 1 - b / 255: 0xFF000080
        // turns into 0x00FFFF7F, with alpha 127 / 255.
        m_xSimple->setFillColor(~c.nColor);
        EXPECT_EQ(m_xSimple->getCurrentPenColor(), c.nColor);
        EXPECT_EQ(m_xSimple->getCurrentFillColor(), ~c.nColor);
        // False asks for the state used for lines, with the pen color; true for the one used to
        // fill.
        const orv::Sequence<double> aPen = m_xSimple->getCurrentRenderState(false).DeviceColor;
        const orv::Sequence<double> aFill = m_xSimple->getCurrentRenderState(true).DeviceColor;
        ASSERT_EQ(aPen.getLength(), 4);
        ASSERT_EQ(aFill.getLength(), 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_DOUBLE_EQ(aPen[i], c.aExpected[i]) << std::hex << c.nColor << " " << i;
            EXPECT_DOUBLE_EQ(aFill[i], 1.0 - c.aExpected[i]) << std::hex << c.nColor << " " << i;
        }
    }
}

TEST_F(SimpleCanvasCalls, RenderStatesCarryTransformationClipColorAndOver)
{
    // Before any clip is set there is none (not an empty rectangle that hides everything).
    EXPECT_FALSE(m_xSimple->getCurrentRenderState(false).Clip.is());
    const rendering::ViewState aView = m_xSimple->getCurrentViewState();
    EXPECT_TRUE(aView.AffineTransform == IDENTITY);
    EXPECT_FALSE(aView.Clip.is());
    EXPECT_TRUE(m_xSimple->getCurrentTransformation() == IDENTITY);

    const geometry::AffineMatrix2D aTransform(2, 0, 5, 0, 3, 7);
    m_xSimple->setTransformation(aTransform);
    m_xSimple->setRectClip(geometry::RealRectangle2D(1, 2, 30, 20));
    m_xSimple->setFillColor(0x11223344);
    // Forgets the calls made so far, so that only what the two states below need is counted.
    take();
    for (bool bFill : {true, false})
    {
        const rendering::RenderState aState = m_xSimple->getCurrentRenderState(bFill);
        EXPECT_EQ(aState.CompositeOperation, rendering::CompositeOperation::OVER);
        EXPECT_TRUE(aState.AffineTransform == aTransform);
        EXPECT_EQ(aState.DeviceColor.getLength(), 4);
        // Only the fill color was set, to a red of 0x11. The pen is still 0, so a state that took
        // the wrong color would show here.
        EXPECT_DOUBLE_EQ(aState.DeviceColor[0], bFill ? 0x11 / 255.0 : 0.0);
        ASSERT_TRUE(aState.Clip.is());
        EXPECT_TRUE(aState.Clip->isClosed(0));
        // The corners are those of the clip rectangle itself, untouched by the transformation,
        // which the state carries separately.
        const std::vector<geometry::RealPoint2D> aCorners{{1, 2}, {30, 2}, {30, 20}, {1, 20}};
        EXPECT_TRUE(pointsOf(aState.Clip) == aCorners);
    }
    // Two states were asked for but a single polygon was made, so the second must have reused the
    // clip.
    EXPECT_EQ(take(), Calls{"device.createCompatibleLinePolyPolygon"}) << "the clip is made once";
    EXPECT_TRUE(m_xSimple->getCurrentClipRect() == geometry::RealRectangle2D(1, 2, 30, 20));

    // A new transformation dirties nothing and shows in the next state.
    const geometry::AffineMatrix2D aOther(1, 0, -4, 0, 1, 9);
    m_xSimple->setTransformation(aOther);
    EXPECT_TRUE(m_xSimple->getCurrentRenderState(true).AffineTransform == aOther);
    EXPECT_TRUE(m_xSimple->getCurrentTransformation() == aOther);
    // The clip is still set and part of the new state, yet no polygon may be made for it again.
    EXPECT_EQ(take(), Calls{});
}

TEST_F(SimpleCanvasCalls, TextAndBitmapsAreMovedToTheirPositionBeforeTheTransformation)
{
    m_xSimple->setTransformation(geometry::AffineMatrix2D(2, 0, 5, 0, 2, 1));
    m_xSimple->setPenColor(0x000000FF);
    m_xSimple->selectFont(u"DejaVu Sans", 8, false, false);
    m_xSimple->drawText(rendering::StringContext(u"ab", 0, 2), geometry::RealPoint2D(3, 4), 2);
    m_xSimple->drawBitmap(smallBitmap(), geometry::RealPoint2D(-1, 6));
    // Selecting and making the font adds no state, so index 0 is the text and index 1 the bitmap.
    ASSERT_EQ(m_aLog.aRenderStates.size(), 2u);
    // (x, y) -> transformation(x + 3, y + 4) = (2x + 11, 2y + 9)
    EXPECT_TRUE(m_aLog.aRenderStates[0].AffineTransform ==
                geometry::AffineMatrix2D(2, 0, 11, 0, 2, 9));
    // The bitmap is placed at (-1, 6): 2 * -1 + 5 = 3 and 2 * 6 + 1 = 13.
    EXPECT_TRUE(m_aLog.aRenderStates[1].AffineTransform ==
                geometry::AffineMatrix2D(2, 0, 3, 0, 2, 13));
    // The fill color was never set and has an alpha of 0, so an alpha of 1 can only come from the
    // pen.
    EXPECT_EQ(m_aLog.aRenderStates[0].DeviceColor[3], 1.0) << "text takes the pen color";
    EXPECT_TRUE(m_xSimple->getCurrentTransformation() == geometry::AffineMatrix2D(2, 0, 5, 0, 2, 1))
        << "the object's own transformation stays";
}

TEST_F(SimpleCanvasCalls, FontIsMadeOnceUntilSelectedAgain)
{
    const rendering::StringContext aText(u"Quor", 0, 4);
    m_xSimple->selectFont(u"DejaVu Serif", 12.5, true, true);
    m_xSimple->drawText(aText, geometry::RealPoint2D(1, 20), 0);
    m_xSimple->drawText(aText, geometry::RealPoint2D(1, 25), 0);
    orv::Reference<rendering::XCanvasFont> xFont = m_xSimple->getCurrentFont();
    // The result is dropped on purpose: the call is here to show that asking for metrics does not
    // make another font.
    m_xSimple->getFontMetrics();
    EXPECT_EQ(take(), (Calls{"createFont", "drawText", "drawText"}));

    ASSERT_EQ(m_aLog.aFontRequests.size(), 1u);
    // Refers into the vector and is valid only until the next request is added, so it must not be
    // used after getFontMetrics() further down.
    const rendering::FontRequest& rRequest = m_aLog.aFontRequests[0];
    EXPECT_EQ(rRequest.FontDescription.FamilyName, OUString(u"DejaVu Serif"));
    EXPECT_EQ(rRequest.CellSize, 12.5);
    EXPECT_EQ(rRequest.ReferenceAdvancement, 0.0);
    // Selected bold and italic, which must arrive as weight 8 and letterform 9. The plain font
    // further down has 6 and 0.
    EXPECT_EQ(rRequest.FontDescription.FontDescription.Weight, 8);
    EXPECT_EQ(rRequest.FontDescription.FontDescription.Letterform, 9);
    EXPECT_EQ(rRequest.FontDescription.FontDescription.FamilyType, 0);
    EXPECT_TRUE(xFont->getFontRequest() == rRequest);

    // Equal values again still make a new font at the next use.
    m_xSimple->selectFont(u"DejaVu Serif", 12.5, false, false);
    // Selected twice without use in between. One createFont is expected, because the font is made
    // when it is needed and not when it is selected.
    m_xSimple->selectFont(u"DejaVu Serif", 12.5, false, false);
    const rendering::FontMetrics aMetrics = m_xSimple->getFontMetrics();
    EXPECT_EQ(take(), Calls{"createFont"});
    EXPECT_EQ(m_aLog.aFontRequests.back().FontDescription.FontDescription.Weight, 6);
    EXPECT_EQ(m_aLog.aFontRequests.back().FontDescription.FontDescription.Letterform, 0);
    EXPECT_GT(aMetrics.Ascent, 0.0);
    EXPECT_GT(aMetrics.Descent, 0.0);
    // xFont is held up to this point, so the old font still exists and a new one cannot have taken
    // its address.
    EXPECT_FALSE(m_xSimple->getCurrentFont() == xFont);
}

TEST_F(SimpleCanvasCalls, CanvasErrorsReachTheCaller)
{
    m_xSimple->selectFont(u"DejaVu Sans", 8, false, false);
    // Five characters from position 1 run past the end of a text of two.
    EXPECT_THROW(
        m_xSimple->drawText(rendering::StringContext(u"ab", 1, 5), geometry::RealPoint2D(0, 0), 0),
        lang::IllegalArgumentException);
    // Needed for the next check: without any color a polygon is not passed to the canvas at all,
    // as an earlier test expects, and this call is meant to get past that point with an empty
    // reference.
    m_xSimple->setFillColor(0x000000FF);
    EXPECT_THROW(m_xSimple->drawPolyPolygon({}), lang::IllegalArgumentException);
    // The object's mutex was released on the way out.
    m_xSimple->drawPixel(geometry::RealPoint2D(0, 0));
}
