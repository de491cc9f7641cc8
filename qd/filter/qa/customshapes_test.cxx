// Custom shapes and text in shapes beside another program: python3-odf writes a deck of custom
// shapes (one with a path of its own, others by their type alone) and text in shapes; the
// office loads and renders it, saves it, and Calligra Stage renders both files. Pixel probes at
// the shapes' centres and corners agree; the office's file carries every shape's enhanced path,
// as python3-odf reads it. The side-by-side pictures stay in the test output folder.

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/qdfilter.hxx>
#include "shelloftest.hxx"
#include <filter/xml/qdxmlwrp.hxx>

#include <appframe/docfile.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <odfio/services.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdotext.hxx>

#include <popplerpdf.hxx>
#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace customshapestest
{
const char PYTHON[] = "/usr/bin/python3";
// The probes' pictures: the 28 x 21 cm slide at 20 pixels a centimetre.
constexpr long WIDTH = 560, HEIGHT = 420;

// Seven custom shapes in a row of four and a row of three (8 x 6 cm cells from 0.5 cm), red
// with a black line: a diamond by its own path, five shapes by their type alone (a ring
// among them, whose hole stays open) and one whose
// path takes its width from an equation over a modifier (its left half). Then a rectangle and
// an ellipse with text, a rectangle whose paragraphs stand in a list, nested, and in the last
// cell a rectangle whose text fits its frame within distances of 1 cm.
const char FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import draw as D, text as T
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#ff0000", stroke="solid", strokecolor="#000000"))
doc.automaticstyles.addElement(red)
plain = Style(name="gr2", family="graphic")
plain.addElement(GraphicProperties(fill="none", stroke="solid", strokecolor="#000000"))
doc.automaticstyles.addElement(plain)
page = D.Page(name="p1", masterpagename=master)
doc.presentation.addElement(page)
def cell(i):
    return "%gcm" % (0.5 + (i % 4) * 7), "%gcm" % (0.5 + (i // 4) * 6.5)
def custom(i, **geometry):
    x, y = cell(i)
    shape = D.CustomShape(stylename=red, x=x, y=y, width="6cm", height="5cm")
    g = D.EnhancedGeometry(**geometry)
    shape.addElement(g)
    page.addElement(shape)
    return g
custom(0, type="diamond", viewbox="0 0 21600 21600", enhancedpath="M 10800 0 L 21600 10800 10800 21600 0 10800 Z N")
for i, kind in enumerate(["isosceles-triangle", "star5", "right-arrow", "ring", "ellipse"]):
    custom(i + 1, type=kind)
half = custom(6, type="mine", viewbox="0 0 21600 21600", enhancedpath="M 0 0 L ?f0 0 ?f0 21600 0 21600 Z N", modifiers="10800")
half.addElement(D.Equation(name="f0", formula="$0 * 1"))
box = D.Rect(stylename=plain, x="1cm", y="14cm", width="8cm", height="5cm")
box.addElement(T.P(text="box"))
page.addElement(box)
ring = D.Ellipse(stylename=plain, x="10cm", y="14cm", width="8cm", height="5cm")
ring.addElement(T.P(text="ring"))
page.addElement(ring)
listed = D.Rect(stylename=plain, x="19cm", y="14cm", width="8cm", height="5cm")
outer = T.List(); item = T.ListItem(); item.addElement(T.P(text="one")); outer.addElement(item)
item = T.ListItem(); inner = T.List(); sub = T.ListItem(); sub.addElement(T.P(text="two")); inner.addElement(sub); item.addElement(inner); outer.addElement(item)
listed.addElement(outer)
listed.addElement(T.P(text="three"))
page.addElement(listed)
fit = Style(name="gr3", family="graphic")
fit.addElement(GraphicProperties(fill="none", stroke="solid", strokecolor="#000000", fittosize="true", paddingleft="1cm", paddingright="1cm", textareaverticalalign="top"))
doc.automaticstyles.addElement(fit)
fitted = D.Rect(stylename=fit, x="21.5cm", y="7cm", width="6cm", height="5cm")
fitted.addElement(T.P(text="fit"))
page.addElement(fitted)
doc.save(sys.argv[1])
)";

// Each custom shape's type and whether it has an enhanced path, equations and handles, as
// python3-odf reads the file.
const char READER[] = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
for shape in doc.getElementsByType(draw.CustomShape):
    g = shape.getElementsByType(draw.EnhancedGeometry)[0]
    print(g.getAttribute("type"), bool(g.getAttribute("enhancedpath")),
          len(g.getElementsByType(draw.Equation)), len(g.getElementsByType(draw.Handle)))
)";

rtl::OUString u(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

using TestShell = OwnShellOfTest;

bool load(TestShell& rShell, const std::string& rPath)
{
    QfxMedium aMedium(u(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, rShell, true);
    ErrCode nError = ERRCODE_NONE;
    return aFilter.ImportDocument(nError);
}

bool save(TestShell& rShell, const std::string& rPath)
{
    QfxMedium aMedium(u(rPath), STREAM_WRITE);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, rShell, true);
    if (!aFilter.ExportDocument())
        return false;
    aFilterMedium.Commit();
    return true;
}

// The office's picture of the slide: the slide's 28 cm across WIDTH pixels, on white.
Bitmap officePicture(QdDrawDocument& rDoc, sal_uInt16 nPage = 0)
{
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(WIDTH, HEIGHT));
    // 1/100 mm at 96 dpi is 96/2540 pixel: scaled so that 28,000 of them are WIDTH pixels.
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(WIDTH * 2540, 96 * 28000),
                            Fraction(WIDTH * 2540, 96 * 28000)));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(28000, 21000)));
    QdrPaintPage(aDev, *rDoc.GetQdPage(nPage, PK_STANDARD), Rectangle());
    aDev.EnableMapMode(false);
    return aDev.GetBitmap(Point(0, 0), Size(WIDTH, HEIGHT));
}

std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

// Calligra's PDF of the file; false (with the reason recorded as a failure) without one.
bool calligraPdf(const std::string& rOdp, const std::string& rPdf)
{
    std::string aOut;
    const int nStatus = quortest::run({"/bin/bash", QUOR_CALLIGRA_PDF, rOdp, rPdf}, &aOut);
    EXPECT_EQ(nStatus, 0) << "Calligra Stage rendered no PDF (install calligrastage and dbus): "
                          << aOut;
    return nStatus == 0;
}

// A page of a PDF at the probes' size; empty when it could not be made.
Bitmap pdfPicture(const std::string& rPdf, int nPage, const std::string& rStem)
{
    if (!quortest::pdfPagePng(rPdf, nPage, WIDTH, HEIGHT, rStem))
        return Bitmap();
    const std::string aPng = readFile(rStem + ".png");
    Bitmap aBitmap;
    EXPECT_TRUE(
        DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPng.data()), aPng.size(), aBitmap))
        << rStem << ".png";
    return aBitmap;
}

// Calligra's picture of the file's first slide at the probes' size; empty (with the reason
// recorded as a failure) when it could not be made.
Bitmap calligraPicture(const std::string& rOdp, const std::string& rStem)
{
    return calligraPdf(rOdp, rStem + ".pdf") ? pdfPicture(rStem + ".pdf", 1, rStem) : Bitmap();
}

Color pixel(const Bitmap& rBitmap, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(const_cast<Bitmap&>(rBitmap));
    const BitmapColor c = pAcc->GetColor(y, x);
    return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
}

bool near(const Color& a, const Color& b, int nTolerance)
{
    return std::abs(a.GetRed() - b.GetRed()) <= nTolerance &&
           std::abs(a.GetGreen() - b.GetGreen()) <= nTolerance &&
           std::abs(a.GetBlue() - b.GetBlue()) <= nTolerance;
}

// A probe at a share of a shape's cell (the 6 x 5 cm shape of cell i): red inside, white
// outside.
struct Probe
{
    int nCell;
    double fX, fY;
    bool bInside;
    bool bOwnPath; // the shape has a path of its own, so Calligra draws the peer's file too
};

constexpr Probe PROBES[] = {
    {0, 0.5, 0.5, true, true},     {0, 0.06, 0.06, false, true}, {0, 0.94, 0.94, false, true},
    {0, 0.5, 0.05, true, true},    {1, 0.5, 0.7, true, false},   {1, 0.08, 0.1, false, false},
    {1, 0.92, 0.1, false, false},  {2, 0.5, 0.55, true, false},  {2, 0.06, 0.94, false, false},
    {2, 0.5, 0.15, true, false},   {3, 0.4, 0.5, true, false},   {3, 0.95, 0.06, false, false},
    {3, 0.95, 0.5, true, false},   {4, 0.5, 0.5, false, false},  {4, 0.04, 0.06, false, false},
    {4, 0.5, 0.1, true, false},    {5, 0.5, 0.5, true, false},   {5, 0.06, 0.06, false, false},
    {5, 0.94, 0.94, false, false}, {6, 0.25, 0.5, true, true},   {6, 0.75, 0.5, false, true},
};

Point probePixel(const Probe& r)
{
    const double fLeft = 0.5 + (r.nCell % 4) * 7, fTop = 0.5 + (r.nCell / 4) * 6.5;
    return Point(long((fLeft + 6 * r.fX) * 20), long((fTop + 5 * r.fY) * 20));
}

void checkProbes(const Bitmap& rPicture, const char* pWho, bool bOwnPathsOnly)
{
    ASSERT_FALSE(rPicture.IsEmpty()) << pWho;
    ASSERT_EQ(rPicture.GetSizePixel(), Size(WIDTH, HEIGHT)) << pWho;
    for (const Probe& r : PROBES)
    {
        if (bOwnPathsOnly && !r.bOwnPath)
            continue;
        const Point p = probePixel(r);
        const Color c = pixel(rPicture, p.X(), p.Y());
        EXPECT_TRUE(near(c, r.bInside ? Color(0xFF0000) : Color(COL_WHITE), 60))
            << pWho << ": shape " << r.nCell << " at " << r.fX << "," << r.fY << " (pixel " << p.X()
            << "," << p.Y() << ") is " << std::hex << c.GetRGBColor();
    }
}

// The dark pixels inside the area, as their bounding rectangle.
Rectangle inkIn(const Bitmap& rPicture, const Rectangle& rArea)
{
    Rectangle aInk;
    for (long y = rArea.Top() + 3; y <= rArea.Bottom() - 3; ++y)
        for (long x = rArea.Left() + 3; x <= rArea.Right() - 3; ++x)
            if (const Color c = pixel(rPicture, x, y); c.GetRed() < 90 && c.GetGreen() < 90)
            {
                const Rectangle aPixel(Point(x, y), Size(1, 1));
                if (aInk.IsEmpty())
                    aInk = aPixel;
                else
                    aInk.Union(aPixel);
            }
    return aInk;
}

// Pictures side by side, each with its width and a gap of grey between them.
void writeSideBySide(const std::vector<const Bitmap*>& rPictures, const std::string& rPath)
{
    constexpr long GAP = 8;
    Bitmap aAll(Size(long(rPictures.size()) * (WIDTH + GAP) - GAP, HEIGHT), 24);
    {
        Bitmap::ScopedWriteAccess pOut(aAll);
        for (long y = 0; y < HEIGHT; ++y)
            for (long x = 0; x < aAll.GetSizePixel().Width(); ++x)
                pOut->SetPixel(y, x, BitmapColor(0x80, 0x80, 0x80));
        for (size_t i = 0; i < rPictures.size(); ++i)
        {
            if (rPictures[i]->IsEmpty())
                continue;
            Bitmap::ScopedReadAccess pIn(const_cast<Bitmap&>(*rPictures[i]));
            for (long y = 0; y < HEIGHT; ++y)
                for (long x = 0; x < WIDTH; ++x)
                    pOut->SetPixel(y, long(i) * (WIDTH + GAP) + x, pIn->GetColor(y, x));
        }
    }
    EXPECT_TRUE(WriteBitmapToPNG(aAll, u(rPath))) << rPath;
}

struct CustomShapesBesideCalligra : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-customshapes");
        maDir = mpTempDir->path().string();
        std::filesystem::create_directories(QD_CUSTOMSHAPES_OUTPUT_DIR);
    }
    void TearDown() override
    {
        mpTempDir.reset();
        odfio::SetProcessServiceFactory(nullptr);
        Application::ImplResetForTest();
    }
    std::string file(const std::string& r) const { return maDir + "/" + r; }
    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
};

TEST_F(CustomShapesBesideCalligra, ShapesAgreeAtTheProbesAndTheSavedFileDrawsInCalligra)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", FIXTURE, file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("peer.odp")));
    const Bitmap aOffice = officePicture(aShell.aDoc);
    ASSERT_TRUE(save(aShell, file("ours.odp")));
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("ours.odp")));
    const Bitmap aOfficeAgain = officePicture(aAgain.aDoc);
    // The presets' paths written once are read and written again the same.
    ASSERT_TRUE(save(aAgain, file("again.odp")));
    EXPECT_EQ(quortest::run({PYTHON, "-c",
                             "import sys, zipfile\n"
                             "read = lambda p: zipfile.ZipFile(p).read('content.xml')\n"
                             "sys.exit(read(sys.argv[1]) != read(sys.argv[2]))",
                             file("ours.odp"), file("again.odp")},
                            &aOut),
              0)
        << "content.xml changed on the second save " << aOut;
    const Bitmap aCalligraPeer = calligraPicture(file("peer.odp"), file("calligra-peer"));
    const Bitmap aCalligraOurs = calligraPicture(file("ours.odp"), file("calligra-ours"));
    writeSideBySide({&aOffice, &aCalligraPeer, &aCalligraOurs},
                    std::string(QD_CUSTOMSHAPES_OUTPUT_DIR) + "/customshapes-office-calligra.png");

    checkProbes(aOffice, "the office, python3-odf's file", false);
    checkProbes(aOfficeAgain, "the office, its own file", false);
    // Calligra draws a custom shape by its path: in python3-odf's file only those with one.
    checkProbes(aCalligraPeer, "Calligra, python3-odf's file", true);
    checkProbes(aCalligraOurs, "Calligra, the office's file", false);

    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("ours.odp")}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "diamond True 0 0\n"
                    "isosceles-triangle True 2 1\n"
                    "star5 True 0 0\n"
                    "right-arrow True 2 1\n"
                    "ring True 3 1\n"
                    "ellipse True 0 0\n"
                    "mine True 1 0\n");
}

TEST_F(CustomShapesBesideCalligra, TextIsCentredAndOnlyListsHaveLevels)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", FIXTURE, file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("peer.odp")));
    const QdPage& rPage = *aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(rPage.GetObjCount(), 11u);
    const struct
    {
        size_t nObj;
        std::vector<sal_Int16> aDepths;
    } aCases[] = {{7, {-1}}, {8, {-1}}, {9, {0, 1, -1}}};
    for (const auto& r : aCases)
    {
        const OutlinerParaObject* pText = rPage.GetObj(r.nObj)->GetOutlinerParaObject();
        ASSERT_NE(pText, nullptr) << r.nObj;
        std::vector<sal_Int16> aDepths;
        for (sal_uInt16 i = 0; i < pText->GetTextObject().GetParagraphCount(); ++i)
            aDepths.push_back(pText->GetDepth(i));
        EXPECT_EQ(aDepths, r.aDepths) << r.nObj;
    }
    // The words stand in the middle of the rectangle and the ellipse, with no bullet before.
    const Bitmap aOffice = officePicture(aShell.aDoc);
    for (long nLeft : {1L, 10L})
    {
        const Rectangle aShape(Point(nLeft * 20, 14 * 20), Size(8 * 20, 5 * 20));
        // Inside the ellipse's outline too.
        const Rectangle aInk =
            inkIn(aOffice, Rectangle(Point(aShape.Left() + 30, aShape.Top() + 20),
                                     Point(aShape.Right() - 30, aShape.Bottom() - 20)));
        ASSERT_FALSE(aInk.IsEmpty()) << nLeft;
        EXPECT_NEAR(aInk.Center().X(), aShape.Center().X(), 4) << nLeft;
        EXPECT_NEAR(aInk.Center().Y(), aShape.Center().Y(), 5) << nLeft;
        EXPECT_LT(aInk.GetWidth(), 40) << "a bullet before the word widens its ink";
    }
    // The fitted word fills the frame's width between its distances, from its top.
    const QfxItemSet& rFit = rPage.GetObj(10)->GetMergedItemSet();
    EXPECT_EQ(static_cast<const QfxEnumItem&>(rFit.Get(QDRATTR_TEXT_FITTOSIZE)).GetValue(),
              QDRTEXTFIT_PROPORTIONAL);
    EXPECT_EQ(static_cast<const QfxInt32Item&>(rFit.Get(QDRATTR_TEXT_LEFTDIST)).GetValue(), 1000);
    const Rectangle aFitted = inkIn(aOffice, Rectangle(Point(430, 140), Point(550, 240)));
    ASSERT_FALSE(aFitted.IsEmpty());
    EXPECT_NEAR(aFitted.Left(), 450, 6);
    EXPECT_NEAR(aFitted.Right(), 530, 6);
    EXPECT_LT(aFitted.Top(), 160);

    // The saved file says where each shape's text stands, as python3-odf reads its styles, and
    // the office's own file draws the fitted text at the top again.
    ASSERT_TRUE(save(aShell, file("ours.odp")));
    ASSERT_EQ(quortest::run({PYTHON, "-c", R"(
import sys
from odf.opendocument import load
from odf import draw, style
doc = load(sys.argv[1])
props = {}
for st in doc.automaticstyles.getElementsByType(style.Style):
    for g in st.getElementsByType(style.GraphicProperties):
        props[st.getAttribute("name")] = g
for kind in (draw.Rect, draw.Ellipse):
    for shape in doc.getElementsByType(kind):
        g = props[shape.getAttribute("stylename")]
        print(g.getAttribute("textareaverticalalign"), g.getAttribute("textareahorizontalalign"))
)",
                             file("ours.odp")},
                            &aOut),
              0)
        << aOut;
    EXPECT_EQ(aOut, "middle center\nmiddle center\ntop center\nmiddle center\n");
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("ours.odp")));
    const Rectangle aFittedAgain =
        inkIn(officePicture(aAgain.aDoc), Rectangle(Point(430, 140), Point(550, 240)));
    ASSERT_FALSE(aFittedAgain.IsEmpty());
    EXPECT_LT(aFittedAgain.Top(), 160) << "the top anchor is kept";
}
// A custom shape 16 x 4 cm at 1,1 cm, drawn in a 10 x 10 view box stretched beyond x = 5: a
// darkened bar at the left (0 to 2) and a lightened bar at the right (8 to 10).
const char STRETCHED[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#ff0000", stroke="none"))
doc.automaticstyles.addElement(red)
page = D.Page(name="p1", masterpagename=master)
doc.presentation.addElement(page)
shape = D.CustomShape(stylename=red, x="1cm", y="1cm", width="16cm", height="4cm")
shape.addElement(D.EnhancedGeometry(type="mine", viewbox="0 0 10 10", pathstretchpointx="5",
    enhancedpath="H M 0 0 L 2 0 2 10 0 10 Z N K M 8 0 L 10 0 10 10 8 10 Z N"))
page.addElement(shape)
doc.save(sys.argv[1])
)";

// The shading commands and the stretch point are drawn, and saved as the file had them.
TEST_F(CustomShapesBesideCalligra, ShadesAndStretchPointsAreDrawnAndSaved)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", STRETCHED, file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("peer.odp")));
    ASSERT_TRUE(save(aShell, file("ours.odp")));
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("ours.odp")));
    for (TestShell* p : {&aShell, &aAgain})
    {
        // 20 pixels a centimetre: the shape keeps its 1:1 proportions at 4 cm a view box, so
        // the left bar is 0.8 cm wide and the right one stands at the shape's right end.
        const Bitmap aPicture = officePicture(p->aDoc);
        const struct
        {
            long x, y;
            Color aColour;
        } aProbes[] = {
            {20 + 8, 60, Color(0x99, 0, 0)},
            {20 + 20, 60, Color(COL_WHITE)},
            {340 - 8, 60, Color(0xFF, 0x66, 0x66)},
            {340 - 20, 60, Color(COL_WHITE)},
            {180, 60, Color(COL_WHITE)},
        };
        for (const auto& r : aProbes)
            EXPECT_TRUE(near(pixel(aPicture, r.x, r.y), r.aColour, 8))
                << r.x << "," << r.y << " is " << std::hex
                << pixel(aPicture, r.x, r.y).GetRGBColor();
    }
    ASSERT_EQ(quortest::run({PYTHON, "-c",
                             "import sys\n"
                             "from odf.opendocument import load\n"
                             "from odf import draw\n"
                             "g = load(sys.argv[1]).getElementsByType(draw.EnhancedGeometry)[0]\n"
                             "print(g.getAttribute('pathstretchpointx'))\n"
                             "print(g.getAttribute('enhancedpath'))",
                             file("ours.odp")},
                            &aOut),
              0)
        << aOut;
    EXPECT_EQ(aOut, "5\nH M 0 0 L 2 0 2 10 0 10 Z N K M 8 0 L 10 0 10 10 8 10 Z N\n");
}

// Shapes of the palettes by their type alone, red in the same cells as FIXTURE's, twelve a
// slide: the office draws them from its presets and writes their paths, which Calligra draws
// alike.
const char PALETTE_SHAPES[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#ff0000", stroke="solid", strokecolor="#000000"))
doc.automaticstyles.addElement(red)
for i, kind in enumerate(sys.argv[2:]):
    if i % 12 == 0:
        page = D.Page(name="p%d" % (i // 12 + 1), masterpagename=master)
        doc.presentation.addElement(page)
    cell = i % 12
    shape = D.CustomShape(stylename=red, x="%gcm" % (0.5 + (cell % 4) * 7), y="%gcm" % (0.5 + (cell // 4) * 6.5), width="6cm", height="5cm")
    shape.addElement(D.EnhancedGeometry(type=kind))
    page.addElement(shape)
doc.save(sys.argv[1])
)";

// The share of a cell's pixels (every other one, 3 pixels in from the cell's edges) that one
// picture has red and the other white; pixels of lines and edges, neither, do not count.
double disagreement(const Bitmap& rOne, const Bitmap& rOther, int nCell)
{
    const Point aTopLeft = probePixel({nCell, 0, 0, false, false});
    const Point aBottomRight = probePixel({nCell, 1, 1, false, false});
    long nCounted = 0, nDiffering = 0;
    for (long y = aTopLeft.Y() + 3; y < aBottomRight.Y() - 3; y += 2)
        for (long x = aTopLeft.X() + 3; x < aBottomRight.X() - 3; x += 2)
        {
            const Color a = pixel(rOne, x, y), b = pixel(rOther, x, y);
            const bool bRedA = near(a, Color(0xFF0000), 60), bRedB = near(b, Color(0xFF0000), 60);
            const bool bWhiteA = near(a, Color(COL_WHITE), 60);
            const bool bWhiteB = near(b, Color(COL_WHITE), 60);
            if ((bRedA || bWhiteA) && (bRedB || bWhiteB))
            {
                ++nCounted;
                nDiffering += bRedA != bRedB;
            }
        }
    return nCounted ? double(nDiffering) / double(nCounted) : 1.0;
}

// Forty-three of the palettes' shapes by their type alone, twelve a slide. The callouts are
// left out: Calligra draws the types named as callouts its own way even when their file gives
// a path.
TEST_F(CustomShapesBesideCalligra, ThePalettesShapesAreDrawnFromTheirPresetsAsCalligraDrawsThem)
{
    const char* aKinds[] = {"can",
                            "heart",
                            "moon",
                            "forbidden",
                            "cloud",
                            "smiley",
                            "sun",
                            "flowchart-document",
                            "quad-arrow",
                            "circular-arrow",
                            "doorplate",
                            "puzzle",
                            "block-arc",
                            "paper",
                            "lightning",
                            "flower",
                            "quad-bevel",
                            "octagon-bevel",
                            "diamond-bevel",
                            "up-right-arrow",
                            "up-right-down-arrow",
                            "corner-right-arrow",
                            "split-arrow",
                            "striped-right-arrow",
                            "split-round-arrow",
                            "s-sharped-arrow",
                            "bang",
                            "star24",
                            "concave-star6",
                            "vertical-scroll",
                            "horizontal-scroll",
                            "signet",
                            "flowchart-multidocument",
                            "flowchart-punched-tape",
                            "flowchart-summing-junction",
                            "flowchart-or",
                            "flowchart-collate",
                            "flowchart-sort",
                            "flowchart-stored-data",
                            "flowchart-sequential-access",
                            "flowchart-magnetic-disk",
                            "flowchart-direct-access-storage",
                            "flowchart-display"};
    // Shares of each cell of the first slide that the shape covers (true) or leaves white: the
    // can's corner above its top, the moon's hollow, the hole of the forbidden sign, the sun
    // between rays, the document's wave, the arrow's hollow, the doorplate's cut corner, the
    // puzzle's knob and socket.
    const Probe aProbes[] = {{0, 0.5, 0.5, true, false},    {0, 0.03, 0.02, false, false},
                             {1, 0.5, 0.5, true, false},    {1, 0.5, 0.05, false, false},
                             {1, 0.1, 0.9, false, false},   {2, 0.25, 0.5, true, false},
                             {2, 0.75, 0.5, false, false},  {3, 0.5, 0.5, true, false},
                             {3, 0.7, 0.3, false, false},   {3, 0.03, 0.03, false, false},
                             {4, 0.5, 0.5, true, false},    {4, 0.03, 0.03, false, false},
                             {5, 0.5, 0.5, true, false},    {5, 0.05, 0.05, false, false},
                             {6, 0.5, 0.5, true, false},    {6, 0.3, 0.05, false, false},
                             {7, 0.5, 0.3, true, false},    {7, 0.75, 0.95, false, false},
                             {8, 0.5, 0.5, true, false},    {8, 0.15, 0.15, false, false},
                             {9, 0.5, 0.15, true, false},   {9, 0.5, 0.4, false, false},
                             {10, 0.5, 0.5, true, false},   {10, 0.02, 0.02, false, false},
                             {11, 0.5, 0.5, true, false},   {11, 0.5, 0.1, true, false},
                             {11, 0.5, 0.78, false, false}, {11, 0.08, 0.08, false, false}};
    std::vector<std::string> aArgs = {PYTHON, "-c", PALETTE_SHAPES, file("peer.odp")};
    aArgs.insert(aArgs.end(), std::begin(aKinds), std::end(aKinds));
    std::string aOut;
    ASSERT_EQ(quortest::run(aArgs, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("peer.odp")));
    ASSERT_TRUE(save(aShell, file("ours.odp")));
    const std::string aPdf = file("calligra-palette.pdf");
    ASSERT_TRUE(calligraPdf(file("ours.odp"), aPdf));
    const size_t nSlides = (std::size(aKinds) + 11) / 12;
    std::vector<Bitmap> aOffice, aCalligra;
    for (size_t n = 0; n < nSlides; ++n)
    {
        const std::string aNumber = std::to_string(n + 1);
        aOffice.push_back(officePicture(aShell.aDoc, sal_uInt16(n)));
        aCalligra.push_back(pdfPicture(aPdf, int(n + 1), file("calligra-palette-" + aNumber)));
        writeSideBySide({&aOffice[n], &aCalligra[n]}, std::string(QD_CUSTOMSHAPES_OUTPUT_DIR) +
                                                          "/palette-shapes-" + aNumber + ".png");
        ASSERT_EQ(aCalligra[n].GetSizePixel(), Size(WIDTH, HEIGHT)) << "slide " << aNumber;
    }
    for (const auto& [pWho, pPicture] : {std::pair{"the office", &aOffice[0]},
                                         std::pair{"Calligra, the office's file", &aCalligra[0]}})
        for (const Probe& r : aProbes)
        {
            const Point p = probePixel(r);
            const Color c = pixel(*pPicture, p.X(), p.Y());
            EXPECT_TRUE(near(c, r.bInside ? Color(0xFF0000) : Color(COL_WHITE), 60))
                << pWho << ": " << aKinds[r.nCell] << " at " << r.fX << "," << r.fY << " is "
                << std::hex << c.GetRGBColor();
        }
    // Beyond the probes: the office reads each path as Calligra does, so every shape covers the
    // same pixels in both pictures but along its edges (they differ in half a percent of them at
    // most; a quadrant bent the wrong way makes the doorplate differ in 5 %).
    for (size_t i = 0; i < std::size(aKinds); ++i)
        EXPECT_LT(disagreement(aOffice[i / 12], aCalligra[i / 12], int(i % 12)), 0.02) << aKinds[i];
    // Every shape is written with its type and its preset's path.
    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("ours.odp")}, &aOut), 0) << aOut;
    std::istringstream aLines(aOut);
    std::vector<std::string> aRead;
    for (std::string aLine; std::getline(aLines, aLine);)
        aRead.push_back(aLine);
    ASSERT_EQ(aRead.size(), std::size(aKinds)) << aOut;
    for (size_t i = 0; i < aRead.size(); ++i)
        EXPECT_EQ(aRead[i].rfind(std::string(aKinds[i]) + " True ", 0), 0u) << aRead[i];
}
} // namespace customshapestest
} // namespace
