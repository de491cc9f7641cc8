// What the simple canvas draws on the toolkit's canvas, compared pixel by pixel with cairo
// drawing the same primitives directly; both pictures go through PNG files.
#include "simplecanvasfixture.hxx"

#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <functional>
#include <string>

namespace orv = com::tav::quor::orv;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
namespace fs = std::filesystem;

namespace
{
// Width and height differ, so mixing up x and y would show. The last pixel is (79, 59), which the
// scene with single pixels uses.
constexpr int WIDTH = 80;
constexpr int HEIGHT = 60;
// Antialiased edges may round differently by a level or two.
constexpr int TOLERANCE = 2;

using Points = orv::Sequence<orv::Sequence<geometry::RealPoint2D>>;

// One picture described twice. The cairo half gives the final device coordinates, worked out by
// hand, so it does not depend on the transformation or clipping code it is compared with.
struct Scene
{
    const char* name;
    std::function<void(rendering::XSimpleCanvas&)> drawSimple;
    std::function<void(cairo_t*)> drawCairo;
};

// Splits a color with red in the top byte and alpha in the lowest: 0x00FF0080 becomes green at 128
// / 255, about half opaque. The shifts bind tighter than the masks, so no brackets are needed.
void rgba(cairo_t* pCr, sal_uInt32 nColor)
{
    cairo_set_source_rgba(pCr, (nColor >> 24) / 255.0, (nColor >> 16 & 0xFF) / 255.0,
                          (nColor >> 8 & 0xFF) / 255.0, (nColor & 0xFF) / 255.0);
}

// Takes two opposite corners, whereas cairo wants a corner and a size. With corners on half
// coordinates a line one unit wide covers whole pixels and has no blurred edges.
void hairlineRect(cairo_t* pCr, double x1, double y1, double x2, double y2)
{
    cairo_set_line_width(pCr, 1.0);
    cairo_rectangle(pCr, x1, y1, x2 - x1, y2 - y1);
    cairo_stroke(pCr);
}

// A 3x2 bitmap, rows top to bottom, straight RGBA.
const unsigned char BITMAP[3 * 2 * 4] = {
    255, 0, 0, 255, 0,   255, 0, 255, 0, 0,   255, 255, //
    0,   0, 0, 255, 255, 255, 0, 128, 0, 255, 255, 0,
};

// Each scene draws on a fresh canvas, so it must set all the state it needs and can leave colors,
// clip or transformation behind.
const Scene SCENES[] = {
    {"filled and outlined rectangle",
     [](rendering::XSimpleCanvas& c)
     {
         c.setFillColor(0xFF0000FF);
         c.setPenColor(0x0000FFFF);
         c.drawRect(geometry::RealRectangle2D(10.5, 10.5, 50.5, 40.5));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0xFF0000FF);
         // The size is the difference of the corners: 50.5 - 10.5 = 40 and 40.5 - 10.5 = 30. The
         // fill comes before the outline, whose inner half lies over the edge of the fill.
         cairo_rectangle(pCr, 10.5, 10.5, 40, 30);
         cairo_fill(pCr);
         rgba(pCr, 0x0000FFFF);
         hairlineRect(pCr, 10.5, 10.5, 50.5, 40.5);
     }},
    {"translucent fill over an outline",
     [](rendering::XSimpleCanvas& c)
     {
         c.setPenColor(0x000000FF);
         c.drawRect(geometry::RealRectangle2D(5.5, 5.5, 60.5, 50.5));
         // A color of 0 is fully transparent and turns the outline off, so the second rectangle is
         // only filled. The black outline beneath must shine through its half opaque green.
         c.setPenColor(0);
         c.setFillColor(0x00FF0080);
         c.drawRect(geometry::RealRectangle2D(0, 0, 40, 30));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x000000FF);
         hairlineRect(pCr, 5.5, 5.5, 60.5, 50.5);
         rgba(pCr, 0x00FF0080);
         cairo_rectangle(pCr, 0, 0, 40, 30);
         cairo_fill(pCr);
     }},
    {"line under a transformation stays one pixel wide",
     [](rendering::XSimpleCanvas& c)
     {
         c.setPenColor(0x800000FF);
         // Doubles and then moves: (0, 0) goes to (20.5, 5.5) and (20, 10) to (60.5, 25.5), the
         // end points of the cairo line below.
         c.setTransformation(geometry::AffineMatrix2D(2, 0, 20.5, 0, 2, 5.5));
         c.drawLine(geometry::RealPoint2D(0, 0), geometry::RealPoint2D(20, 10));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x800000FF);
         // The points carry the scaling here, not the cairo matrix, so the pen stays one pixel
         // wide. A simple canvas that scaled its pen would draw two.
         cairo_set_line_width(pCr, 1.0);
         cairo_move_to(pCr, 20.5, 5.5);
         cairo_line_to(pCr, 60.5, 25.5);
         cairo_stroke(pCr);
     }},
    {"pixels",
     [](rendering::XSimpleCanvas& c)
     {
         c.setFillColor(0x102030FF);
         c.drawPixel(geometry::RealPoint2D(0, 0));
         // A position inside a pixel must fill that whole pixel: (79.9, 59.2) is pixel (79, 59),
         // with the fraction dropped and not rounded.
         c.drawPixel(geometry::RealPoint2D(79.9, 59.2));
         c.drawPixel(geometry::RealPoint2D(33.5, 12.0));
         // Only the last pixel is drawn under this shift: (3, 4) + (10, 20) = (13, 24).
         c.setTransformation(geometry::AffineMatrix2D(1, 0, 10, 0, 1, 20));
         c.drawPixel(geometry::RealPoint2D(3, 4));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x102030FF);
         for (auto [x, y] : {std::pair{0, 0}, {79, 59}, {33, 12}, {13, 24}})
             cairo_rectangle(pCr, x, y, 1, 1);
         cairo_fill(pCr);
     }},
    {"clip rectangle",
     [](rendering::XSimpleCanvas& c)
     {
         // What remains is the overlap of both rectangles, x from 10 to 30 and y from 10 to 25.
         // The cairo side draws that directly as 20 by 15 at (10, 10).
         c.setRectClip(geometry::RealRectangle2D(0, 0, 30, 25));
         c.setFillColor(0x0000FFFF);
         c.drawRect(geometry::RealRectangle2D(10, 10, 70, 50));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x0000FFFF);
         cairo_rectangle(pCr, 10, 10, 20, 15);
         cairo_fill(pCr);
     }},
    {"poly-polygon with a hole",
     [](rendering::XSimpleCanvas& c)
     {
         c.setFillColor(0xC08000FF);
         orv::Reference<rendering::XLinePolyPolygon2D> xPoly(
             c.getDevice()->createCompatibleLinePolyPolygon(
                 Points{{{5, 5}, {75, 5}, {75, 55}, {5, 55}}, {{20, 15}, {60, 15}, {40, 45}}}),
             orv::QUERY_THROW);
         // Index 0 is the outer rectangle and index 1 the triangle that becomes the hole.
         xPoly->setClosed(0, true);
         xPoly->setClosed(1, true);
         c.drawPolyPolygon(xPoly);
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0xC08000FF);
         // Both outlines run the same way round, so the default winding rule of cairo would fill
         // the triangle too. Under the even-odd rule it is covered twice and stays empty.
         cairo_set_fill_rule(pCr, CAIRO_FILL_RULE_EVEN_ODD);
         cairo_rectangle(pCr, 5, 5, 70, 50);
         cairo_move_to(pCr, 20, 15);
         cairo_line_to(pCr, 60, 15);
         cairo_line_to(pCr, 40, 45);
         cairo_close_path(pCr);
         cairo_fill(pCr);
     }},
    {"text",
     [](rendering::XSimpleCanvas& c)
     {
         c.setPenColor(0x202020FF);
         c.selectFont(u"DejaVu Sans", 20, true, false);
         // Starts at character 1 and takes 4, which leaves "Quor" out of "xQuor!". The cairo side
         // shows just those letters, so drawing the whole string would be noticed.
         c.drawText(rendering::StringContext(u"xQuor!", 1, 4), geometry::RealPoint2D(8, 40), 0);
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x202020FF);
         cairo_select_font_face(pCr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                CAIRO_FONT_WEIGHT_BOLD);
         cairo_set_font_size(pCr, 20);
         cairo_move_to(pCr, 8, 40);
         cairo_show_text(pCr, "Quor");
     }},
    {"bitmap over a dark ground",
     [](rendering::XSimpleCanvas& c)
     {
         c.setFillColor(0x202040FF);
         c.drawRect(geometry::RealRectangle2D(0, 0, 40, 40));
         // The sequence holds signed bytes, so 255 is seen as -1; the bits stay the same. sizeof
         // gives 3 * 2 * 4 = 24 bytes.
         const orv::Sequence<sal_Int8> aPixels(reinterpret_cast<const sal_Int8*>(BITMAP),
                                               sizeof BITMAP);
         c.drawBitmap(c.getDevice()->createCompatibleBitmap(geometry::IntegerSize2D(3, 2), aPixels),
                      geometry::RealPoint2D(5, 7));
         // The scale applies to the position as well as to the size: (5, 7) becomes (20, 28) and
         // each bitmap pixel a block of 4 by 4.
         c.setTransformation(geometry::AffineMatrix2D(4, 0, 0, 0, 4, 0));
         c.drawBitmap(c.getDevice()->createCompatibleBitmap(geometry::IntegerSize2D(3, 2), aPixels),
                      geometry::RealPoint2D(5, 7));
     },
     [](cairo_t* pCr)
     {
         rgba(pCr, 0x202040FF);
         cairo_rectangle(pCr, 0, 0, 40, 40);
         cairo_fill(pCr);
         // Draws each bitmap pixel as a filled square, first at scale 1 and then at 4. The
         // enlarged bitmap must therefore have hard edges between its pixels, without smoothing.
         for (int nScale : {1, 4})
             for (int y = 0; y < 2; ++y)
                 for (int x = 0; x < 3; ++x)
                 {
                     const unsigned char* p = BITMAP + (y * 3 + x) * 4;
                     cairo_set_source_rgba(pCr, p[0] / 255.0, p[1] / 255.0, p[2] / 255.0,
                                           p[3] / 255.0);
                     const int nLeft = nScale == 1 ? 5 : 20;
                     const int nTop = nScale == 1 ? 7 : 28;
                     cairo_rectangle(pCr, nLeft + x * nScale, nTop + y * nScale, nScale, nScale);
                     cairo_fill(pCr);
                 }
     }},
};

// The caller owns the surface and must destroy it. A failed read is reported but still returns a
// surface, since cairo gives back one in an error state and not null.
cairo_surface_t* readPng(const fs::path& rPath)
{
    cairo_surface_t* pSurface = cairo_image_surface_create_from_png(rPath.c_str());
    EXPECT_EQ(cairo_surface_status(pSurface), CAIRO_STATUS_SUCCESS) << rPath;
    return pSurface;
}

// Picks one byte out of a pixel, which cairo stores as a 32-bit word in the byte order of the
// machine. Reading it as a word makes the shifts mean the same on each platform: 0 is blue, 8
// green, 16 red and 24 alpha.
int channel(const unsigned char* pRow, int x, int nShift)
{
    return int(reinterpret_cast<const sal_uInt32*>(pRow)[x] >> nShift & 0xFF);
}

class SimpleCanvasPixels : public SimpleCanvasFixture
{
protected:
    // The base class goes first here and last in TearDown, so the directory exists only while the
    // base fixture is set up.
    void SetUp() override
    {
        SimpleCanvasFixture::SetUp();
        m_aDir = fs::temp_directory_path() /
                 ("simplecanvas-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_aDir);
    }
    void TearDown() override
    {
        fs::remove_all(m_aDir);
        SimpleCanvasFixture::TearDown();
    }

    fs::path m_aDir;
};

} // namespace

TEST_F(SimpleCanvasPixels, DrawsWhatCairoDrawsDirectly)
{
    // Numbers the files, because the scene names contain blanks. Both pictures of a scene carry
    // the same number.
    int nScene = 0;
    for (const Scene& rScene : SCENES)
    {
        SCOPED_TRACE(rScene.name);
        const fs::path aOurs = m_aDir / ("ours-" + std::to_string(nScene) + ".png");
        const fs::path aTheirs = m_aDir / ("cairo-" + std::to_string(nScene) + ".png");
        ++nScene;

        rtl::Reference<canvas::CairoCanvas> xCanvas(new canvas::CairoCanvas(WIDTH, HEIGHT));
        orv::Reference<rendering::XSimpleCanvas> xSimple =
            createOver(orv::Reference<rendering::XCanvas>(xCanvas.get()));
        rScene.drawSimple(*xSimple.get());
        // Our picture is written and read back just like the one from cairo, so whatever the PNG
        // format does to the colors happens to both.
        ASSERT_TRUE(xCanvas->writeToPng(aOurs.string()));

        cairo_surface_t* pDirect = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
        cairo_t* pCr = cairo_create(pDirect);
        // A new cairo surface is transparent, so it is painted white to match the ground of the
        // toolkit's canvas.
        cairo_set_source_rgb(pCr, 1, 1, 1);
        cairo_paint(pCr);
        rScene.drawCairo(pCr);
        cairo_destroy(pCr);
        ASSERT_EQ(cairo_surface_write_to_png(pDirect, aTheirs.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(pDirect);

        cairo_surface_t* pA = readPng(aOurs);
        cairo_surface_t* pB = readPng(aTheirs);
        ASSERT_EQ(cairo_image_surface_get_width(pA), WIDTH);
        ASSERT_EQ(cairo_image_surface_get_height(pB), HEIGHT);
        // Keeps the largest difference and its place, so a failing scene reports one position and
        // not thousands of lines.
        int nDrawn = 0, nWorst = 0, nWorstX = 0, nWorstY = 0;
        for (int y = 0; y < HEIGHT; ++y)
        {
            const unsigned char* pRowA =
                cairo_image_surface_get_data(pA) + y * cairo_image_surface_get_stride(pA);
            const unsigned char* pRowB =
                cairo_image_surface_get_data(pB) + y * cairo_image_surface_get_stride(pB);
            for (int x = 0; x < WIDTH; ++x)
            {
                bool bWhite = true;
                for (int nShift : {0, 8, 16, 24})
                {
                    const int nA = channel(pRowA, x, nShift);
                    const int nDiff = std::abs(nA - channel(pRowB, x, nShift));
                    // Any channel below 255 makes the pixel count as drawn. Without that count,
                    // two pictures that are both blank would agree and pass.
                    bWhite = bWhite && nA == 255;
                    // Strictly greater, so among equal differences the first one from the top left
                    // is reported.
                    if (nDiff > nWorst)
                    {
                        nWorst = nDiff;
                        nWorstX = x;
                        nWorstY = y;
                    }
                }
                nDrawn += bWhite ? 0 : 1;
            }
        }
        EXPECT_LE(nWorst, TOLERANCE) << "at (" << nWorstX << ", " << nWorstY << ")";
        EXPECT_GT(nDrawn, 0) << "the scene drew nothing";
        cairo_surface_destroy(pA);
        cairo_surface_destroy(pB);
    }
}

TEST_F(SimpleCanvasPixels, FreshObjectDrawsOnTheWholeCanvas)
{
    rtl::Reference<canvas::CairoCanvas> xCanvas(new canvas::CairoCanvas(WIDTH, HEIGHT));
    orv::Reference<rendering::XSimpleCanvas> xSimple =
        createOver(orv::Reference<rendering::XCanvas>(xCanvas.get()));
    // No clip has been set on this object, so the rectangle must reach the corners.
    xSimple->setFillColor(0x000000FF);
    xSimple->drawRect(geometry::RealRectangle2D(0, 0, WIDTH, HEIGHT));
    // getPixel has alpha in the top byte, unlike the colors given to the simple canvas: 0x000000FF
    // set above is read back as 0xFF000000, opaque black.
    for (auto [x, y] : {std::pair{0, 0}, {WIDTH - 1, HEIGHT - 1}, {40, 30}})
        EXPECT_EQ(xCanvas->getPixel(x, y), 0xFF000000u) << x << ", " << y;

    // An empty clip rectangle, once set, hides everything.
    xCanvas->clear();
    xSimple->setRectClip(geometry::RealRectangle2D(0, 0, 0, 0));
    xSimple->drawRect(geometry::RealRectangle2D(0, 0, WIDTH, HEIGHT));
    // The canvas is white after clear() and must stay so at the center, although the rectangle
    // drawn covers all of it.
    EXPECT_EQ(xCanvas->getPixel(40, 30), 0xFFFFFFFFu);
}
