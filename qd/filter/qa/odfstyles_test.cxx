// Files other programs read as the office means them: python3-odf writes a deck of a rectangle
// of no style, a solid, a gradient and a hatch fill and an outline of two levels; the office
// loads and saves it, and python3-odf resolves every shape's fill and line through the saved
// styles, their parents and the default style alone (no reader's own default may decide), and
// finds the gradient, the hatch and the list styles by name. Calligra Stage renders the saved
// file with the same colours at the shapes' centres as the office and bullets instead of
// numbers; the side-by-side picture stays in the test output folder. The office's own deck
// (the thinnest outline, a shape of no style sheet, the master's fields) is read and drawn by
// both as the office draws it.

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/qdfilter.hxx>
#include "shelloftest.hxx"
#include <filter/xml/qdxmlwrp.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <modulebase/qdresid.hxx>
#include <odfio/services.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>

#include <popplerpdf.hxx>
#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
namespace odfstylestest
{
namespace animations = com::tav::quor::animations;
const char PYTHON[] = "/usr/bin/python3";
constexpr long WIDTH = 560, HEIGHT = 420; // the 28 x 21 cm slide at 20 pixels a centimetre

// Four 5 cm squares from 1 cm, 7 cm apart: no style, solid red, a red-to-blue gradient with a
// green line, a green hatch; below them an outline of two levels.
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
doc.styles.addElement(D.Gradient(name="Sunrise", style="linear", startcolor="#ff0000", endcolor="#0000ff", angle="0", border="0%"))
doc.styles.addElement(D.Hatch(name="Grid", style="double", color="#008000", distance="0.1cm", rotation="0"))
def graphic(name, **properties):
    s = Style(name=name, family="graphic")
    s.addElement(GraphicProperties(**properties))
    doc.automaticstyles.addElement(s)
    return s
styles = [None, graphic("gr1", fill="solid", fillcolor="#ff0000", stroke="none"),
          graphic("gr2", fill="gradient", fillgradientname="Sunrise", stroke="solid", strokecolor="#00ff00"),
          graphic("gr3", fill="hatch", fillhatchname="Grid", stroke="none")]
page = D.Page(name="p1", masterpagename=master)
doc.presentation.addElement(page)
for i, s in enumerate(styles):
    box = D.Rect(x="%gcm" % (1 + i * 7), y="1cm", width="5cm", height="5cm")
    if s is not None:
        box.setAttribute("stylename", s)
    page.addElement(box)
frame = D.Frame(x="1cm", y="8cm", width="20cm", height="10cm")
from odf.namespaces import PRESENTATIONNS
frame.setAttrNS(PRESENTATIONNS, "class", "outline")
textbox = D.TextBox()
outer = T.List(); item = T.ListItem(); item.addElement(T.P(text="one")); outer.addElement(item)
item = T.ListItem(); inner = T.List(); sub = T.ListItem(); sub.addElement(T.P(text="two")); inner.addElement(sub); item.addElement(inner); outer.addElement(item)
textbox.addElement(outer)
frame.addElement(textbox)
page.addElement(frame)
doc.save(sys.argv[1])
)";

// Each shape of the first page: its fill and line as resolved through the file's styles
// ("IMPLICIT" where only a reader's own default would decide), the gradient or hatch its
// name finds, and the first two levels of the list style its lists name.
const char READER[] = R"(
import sys
from odf.opendocument import load
from odf import draw, text
from odf.namespaces import DRAWNS, SVGNS, TEXTNS, STYLENS, PRESENTATIONNS
doc = load(sys.argv[1])
def elements(part, qname):
    return [e for e in part.childNodes if e.qname == qname]
def by_name(part):
    return {(e.attributes.get((STYLENS, "family")), e.attributes.get((STYLENS, "name"))): e for e in elements(part, (STYLENS, "style"))}
auto, common = by_name(doc.automaticstyles), by_name(doc.styles)
defaults = {e.attributes.get((STYLENS, "family")): e for e in elements(doc.styles, (STYLENS, "default-style"))}
lists = {e.attributes.get((STYLENS, "name")): e for part in (doc.automaticstyles, doc.styles) for e in elements(part, (TEXTNS, "list-style"))}
def own(e, kind):
    found = elements(e, kind)
    return found[0].attributes if found else {}
# A property as a reader finds it: the style, its parents, then the family's default style.
def resolve(family, name, local, ns=DRAWNS):
    e, hops = auto.get((family, name)) or common.get((family, name)), 0
    while e is not None and hops < 20:
        if (ns, local) in own(e, (STYLENS, "graphic-properties")):
            return own(e, (STYLENS, "graphic-properties"))[(ns, local)]
        parent = e.attributes.get((STYLENS, "parent-style-name"))
        e, hops = common.get((family, parent)) if parent else None, hops + 1
    d = defaults.get("graphic")
    return own(d, (STYLENS, "graphic-properties")).get((ns, local), "IMPLICIT") if d is not None else "IMPLICIT"
def definition(kind, name):
    found = [e for e in elements(doc.styles, (DRAWNS, kind)) if e.attributes.get((DRAWNS, "name")) == name]
    return found[0].attributes if found else None
page = doc.presentation.getElementsByType(draw.Page)[0]
for shape in page.childNodes:
    if shape.qname[0] != DRAWNS:
        continue
    family, name = "graphic", shape.attributes.get((DRAWNS, "style-name"))
    if name is None:
        family, name = "presentation", shape.attributes.get((PRESENTATIONNS, "style-name"))
    fill, stroke = resolve(family, name, "fill"), resolve(family, name, "stroke")
    facts = [shape.qname[1], "fill=" + fill]
    if fill == "solid":
        facts.append(resolve(family, name, "fill-color"))
    elif fill == "gradient":
        g = definition("gradient", resolve(family, name, "fill-gradient-name"))
        facts.append("MISSING" if g is None else "%s %s-%s" % (g[(DRAWNS, "style")], g[(DRAWNS, "start-color")], g[(DRAWNS, "end-color")]))
    elif fill == "hatch":
        h = definition("hatch", resolve(family, name, "fill-hatch-name"))
        facts.append("MISSING" if h is None else "%s %s" % (h[(DRAWNS, "style")], h[(DRAWNS, "color")]))
    facts.append("stroke=" + stroke)
    if stroke != "none":
        facts.append(resolve(family, name, "stroke-color", SVGNS))
    for l in shape.getElementsByType(text.List):
        if (TEXTNS, "style-name") in l.attributes:
            ls = lists.get(l.attributes[(TEXTNS, "style-name")])
            if ls is None:
                facts.append("list MISSING")
                continue
            levels = [e for e in ls.childNodes if e.qname[0] == TEXTNS]
            facts.append("list " + " ".join(e.qname[1].split("-")[-1] + ":" + (e.attributes.get((TEXTNS, "bullet-char")) or e.attributes.get((STYLENS, "num-format"), "")) for e in levels[:2]))
    print(" ".join(facts))
)";

// Another writer's deck: a master with a red background that the first slide hides, the second
// slide's transition by its older style name alone, and rectangles filled with SVG gradients as
// Calligra writes them: a linear one from red to blue left to right, a radial one, and broken
// ones (no stops, stops of no colour the format has, a vector that is no number) and a name no
// definition has; last a rectangle whose list follows a list style of dashes and letters.
const char OTHER_WRITER[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties, DrawingPageProperties
from odf import draw as D, svg as S
from odf.namespaces import PRESENTATIONNS, SVGNS
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
red = Style(name="Mdp1", family="drawing-page")
red.addElement(DrawingPageProperties(fill="solid", fillcolor="#ff0000"))
doc.automaticstyles.addElement(red)
master = MasterPage(name="M", pagelayoutname=layout, stylename=red)
doc.masterstyles.addElement(master)
def page_style(name, **presentation):
    s, p = Style(name=name, family="drawing-page"), DrawingPageProperties()
    for key, value in presentation.items():
        p.setAttrNS(PRESENTATIONNS, key, value)
    s.addElement(p)
    doc.automaticstyles.addElement(s)
    return s
hidden = page_style("dp1", **{"background-visible": "false", "background-objects-visible": "false"})
older = page_style("dp2", **{"transition-style": "fade-from-left", "transition-speed": "fast"})
def gradient(kind, name, stops, **vector):
    g = kind(name=name)
    for key, value in vector.items():  # as written, unchecked: some are broken on purpose
        g.attributes[(SVGNS, key)] = value
    for offset, colour in stops:
        stop = S.Stop(offset="0")
        stop.attributes.update({(SVGNS, "offset"): offset, (SVGNS, "stop-color"): colour})
        g.addElement(stop)
    doc.styles.addElement(g)
gradient(S.Lineargradient, "lin", [("0", "#ff0000"), ("1", "#0000ff")], x1="0%", y1="0%", x2="100%", y2="0%")
gradient(S.Radialgradient, "rad", [("0", "#00ff00"), ("1", "#000080")], cx="50%", cy="50%")
gradient(S.Lineargradient, "nostops", [])
gradient(S.Lineargradient, "badstops", [("x", "red"), ("1", "#12")])
gradient(S.Lineargradient, "badvector", [("0", "#ff0000"), ("1", "#0000ff")], x1="abc", y1="1e999", x2="", y2="%")
page = D.Page(name="p1", masterpagename=master, stylename=hidden)
doc.presentation.addElement(page)
for i, name in enumerate(["lin", "rad", "nostops", "badstops", "badvector", "unknown"]):
    s = Style(name="gr%d" % i, family="graphic")
    s.addElement(GraphicProperties(fill="gradient", fillgradientname=name, stroke="none"))
    doc.automaticstyles.addElement(s)
    page.addElement(D.Rect(stylename=s, x="%gcm" % (1 + (i % 3) * 9), y="%gcm" % (1 + (i // 3) * 10), width="8cm", height="8cm"))
from odf import text as T
from odf.style import ListLevelProperties, TextProperties
dashes = T.ListStyle(name="LX")
level = T.ListLevelStyleBullet(level=1, bulletchar="\u2013")
level.addElement(ListLevelProperties(spacebefore="0.5cm", minlabelwidth="0.7cm"))
level.addElement(TextProperties(fontsize="80%"))
dashes.addElement(level)
dashes.addElement(T.ListLevelStyleNumber(level=2, numformat="a", numsuffix=chr(41)))
doc.automaticstyles.addElement(dashes)
plain = Style(name="grl", family="graphic")
plain.addElement(GraphicProperties(fill="none", stroke="solid", strokecolor="#000000"))
doc.automaticstyles.addElement(plain)
listed = D.Rect(stylename=plain, x="1cm", y="19.5cm", width="8cm", height="1.5cm")
outer = T.List(stylename=dashes); item = T.ListItem(); item.addElement(T.P(text="one")); outer.addElement(item)
item = T.ListItem(); inner = T.List(); sub = T.ListItem(); sub.addElement(T.P(text="two")); inner.addElement(sub); item.addElement(inner); outer.addElement(item)
listed.addElement(outer)
page.addElement(listed)
doc.presentation.addElement(D.Page(name="p2", masterpagename=master, stylename=older))
doc.save(sys.argv[1])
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

// The office's picture of the first slide: the slide's 28 cm across WIDTH pixels, on white.
Bitmap officePicture(QdDrawDocument& rDoc)
{
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(WIDTH, HEIGHT));
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(WIDTH * 2540, 96 * 28000),
                            Fraction(WIDTH * 2540, 96 * 28000)));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(28000, 21000)));
    QdrPaintPage(aDev, *rDoc.GetQdPage(0, PK_STANDARD), Rectangle());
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

struct OdfStylesForOtherPrograms : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-odfstyles");
        maDir = mpTempDir->path().string();
        std::string aOut;
        ASSERT_EQ(quortest::run({PYTHON, "-c", FIXTURE, file("peer.odp")}, &aOut), 0)
            << "python3-odf could not write the fixture (install python3-odf): " << aOut;
        ASSERT_TRUE(load(maShell, file("peer.odp")));
        ASSERT_TRUE(save(maShell, file("ours.odp")));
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
    TestShell maShell;
};

TEST_F(OdfStylesForOtherPrograms, EveryFillLineGradientHatchAndListResolvesInTheFile)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("ours.odp")}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "rect fill=solid #99ccff stroke=solid #000000\n"
                    "rect fill=solid #ff0000 stroke=none\n"
                    "rect fill=gradient linear #ff0000-#0000ff stroke=solid #00ff00\n"
                    "rect fill=hatch double #008000 stroke=none\n"
                    "frame fill=none stroke=none list bullet:\u25cf bullet:\u25cf "
                    "list bullet:\u25cf bullet:\u25cf\n");
}

Color pixel(Bitmap& rBitmap, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(rBitmap);
    const BitmapColor c = pAcc->GetColor(y, x);
    return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
}

// The office's and Calligra's pictures side by side, with a grey gap, for a person to look at.
void writeSideBySide(Bitmap& rLeft, Bitmap& rRight, const std::string& rPath)
{
    constexpr long GAP = 8;
    std::filesystem::create_directories(std::filesystem::path(rPath).parent_path());
    Bitmap aAll(Size(2 * WIDTH + GAP, HEIGHT), 24);
    {
        Bitmap::ScopedWriteAccess pOut(aAll);
        for (long y = 0; y < HEIGHT; ++y)
            for (long x = 0; x < 2 * WIDTH + GAP; ++x)
                pOut->SetPixel(y, x, BitmapColor(0x80, 0x80, 0x80));
        for (int i = 0; i < 2; ++i)
        {
            Bitmap::ScopedReadAccess pIn(i == 0 ? rLeft : rRight);
            for (long y = 0; y < HEIGHT; ++y)
                for (long x = 0; x < WIDTH; ++x)
                    pOut->SetPixel(y, i * (WIDTH + GAP) + x, pIn->GetColor(y, x));
        }
    }
    EXPECT_TRUE(WriteBitmapToPNG(aAll, u(rPath))) << rPath;
}

TEST_F(OdfStylesForOtherPrograms, CalligraDrawsTheSavedFillsAndBulletsNotNumbers)
{
    std::string aOut;
    const std::string aPdf = file("ours.pdf");
    ASSERT_EQ(quortest::run({"/bin/bash", QUOR_CALLIGRA_PDF, file("ours.odp"), aPdf}, &aOut), 0)
        << "Calligra Stage rendered no PDF (install calligrastage and dbus): " << aOut;
    ASSERT_TRUE(quortest::pdfPagePng(aPdf, 1, WIDTH, HEIGHT, file("ours")));
    const std::string aPng = readFile(file("ours.png"));
    Bitmap aCalligra;
    ASSERT_TRUE(
        DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPng.data()), aPng.size(), aCalligra));
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("ours.odp")));
    Bitmap aOffice = officePicture(aAgain.aDoc);
    writeSideBySide(aOffice, aCalligra,
                    std::string(QD_ODFSTYLES_OUTPUT_DIR) + "/odfstyles-office-calligra.png");
    // The squares' centres: the default fill, red, the gradient's middle between red and blue.
    const struct
    {
        int nCell;
        Color aExpected;
    } aProbes[] = {{0, Color(0x99CCFF)}, {1, Color(0xFF0000)}, {2, Color(0x800080)}};
    for (Bitmap* pPicture : {&aOffice, &aCalligra})
        for (const auto& r : aProbes)
        {
            const Color c = pixel(*pPicture, (1 + 7 * r.nCell) * 20 + 50, 70);
            EXPECT_LE(std::abs(c.GetRed() - r.aExpected.GetRed()) +
                          std::abs(c.GetGreen() - r.aExpected.GetGreen()) +
                          std::abs(c.GetBlue() - r.aExpected.GetBlue()),
                      90)
                << (pPicture == &aOffice ? "the office" : "Calligra") << ": square " << r.nCell
                << " is " << std::hex << c.GetRGBColor();
        }
    aOut = quortest::pdfText(aPdf);
    EXPECT_NE(aOut.find("one"), std::string::npos) << aOut;
    EXPECT_EQ(aOut.find("1."), std::string::npos) << "Calligra numbers the outline: " << aOut;
}

// Frames of no style as other writers leave them, 12 x 4 cm each: a text box, a title
// placeholder, a text box whose own style fills it green, and a rectangle and an ellipse.
const char NO_STYLES[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import draw as D, text as T
from odf.namespaces import PRESENTATIONNS
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
green = Style(name="gr1", family="graphic")
green.addElement(GraphicProperties(fill="solid", fillcolor="#00c000", stroke="none"))
doc.automaticstyles.addElement(green)
page = D.Page(name="p1", masterpagename=master)
doc.presentation.addElement(page)
def frame(x, y, words, cls=None, style=None):
    f = D.Frame(x="%gcm" % x, y="%gcm" % y, width="12cm", height="4cm")
    if cls:
        f.setAttrNS(PRESENTATIONNS, "class", cls)
    if style:
        f.setAttribute("stylename", style)
    box = D.TextBox()
    box.addElement(T.P(text=words))
    f.addElement(box)
    page.addElement(f)
frame(1, 1, "a text box")
frame(15, 1, "a title", "title")
frame(1, 15, "a green box", style=green)
page.addElement(D.Rect(x="1cm", y="8cm", width="12cm", height="4cm"))
page.addElement(D.Ellipse(x="15cm", y="8cm", width="12cm", height="4cm"))
doc.save(sys.argv[1])
)";

// The darkest of the pixels across a frame's left edge, in the sum of the three channels.
int darkestAcross(Bitmap& rPicture, long x, long y)
{
    int nDarkest = 3 * 255;
    for (long dx = -2; dx <= 2; ++dx)
    {
        const Color c = pixel(rPicture, x + dx, y);
        nDarkest = std::min(nDarkest, c.GetRed() + c.GetGreen() + c.GetBlue());
    }
    return nDarkest;
}

// A text box and a placeholder of no style show their text alone, as Calligra draws them; a
// text box whose style fills it keeps its fill; a rectangle of no style keeps the standard
// look. Saved and read again, the office draws the same, and python3-odf reads the frames
// unfilled and unlined.
TEST_F(OdfStylesForOtherPrograms, TextBoxesOfNoStyleShowNeitherFillNorLine)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", NO_STYLES, file("boxes.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    const std::string aPdf = file("calligra.pdf");
    ASSERT_EQ(quortest::run({"/bin/bash", QUOR_CALLIGRA_PDF, file("boxes.odp"), aPdf}, &aOut), 0)
        << "Calligra Stage rendered no PDF (install calligrastage and dbus): " << aOut;
    ASSERT_TRUE(quortest::pdfPagePng(aPdf, 1, WIDTH, HEIGHT, file("calligra")))
        << "install poppler-utils";
    const std::string aPng = readFile(file("calligra.png"));
    Bitmap aCalligra;
    ASSERT_TRUE(
        DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPng.data()), aPng.size(), aCalligra));
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("boxes.odp")));
    Bitmap aOffice = officePicture(aShell.aDoc);
    ASSERT_TRUE(save(aShell, file("ours.odp")));
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("ours.odp")));
    Bitmap aReread = officePicture(aAgain.aDoc);
    writeSideBySide(aOffice, aCalligra,
                    std::string(QD_ODFSTYLES_OUTPUT_DIR) + "/textboxes-office-calligra.png");

    // 20 pixels a centimetre: inside each frame below its text, and across its left edge
    const struct
    {
        const char* pWhat;
        long nInsideX, nInsideY, nEdgeX, nEdgeY;
        sal_uInt32 nInside;
    } aFrames[] = {{"the text box", 220, 90, 20, 60, 0xFFFFFF},
                   {"the title", 500, 90, 300, 60, 0xFFFFFF},
                   {"the green box", 220, 370, -1, -1, 0x00C000}};
    const struct
    {
        const char* pWho;
        Bitmap* pPicture;
    } aPictures[] = {{"the office", &aOffice}, {"Calligra", &aCalligra}, {"saved", &aReread}};
    for (const auto& rPicture : aPictures)
        for (const auto& r : aFrames)
        {
            SCOPED_TRACE(std::string(rPicture.pWho) + ": " + r.pWhat);
            const Color c = pixel(*rPicture.pPicture, r.nInsideX, r.nInsideY);
            const Color aExpected(r.nInside);
            EXPECT_LE(std::abs(c.GetRed() - aExpected.GetRed()) +
                          std::abs(c.GetGreen() - aExpected.GetGreen()) +
                          std::abs(c.GetBlue() - aExpected.GetBlue()),
                      30)
                << "inside is " << std::hex << c.GetRGBColor();
            if (r.nEdgeX >= 0)
            {
                EXPECT_GT(darkestAcross(*rPicture.pPicture, r.nEdgeX, r.nEdgeY), 3 * 240)
                    << "a line at the edge";
            }
        }
    for (Bitmap* pPicture : {&aOffice, &aReread})
    {
        EXPECT_EQ(pixel(*pPicture, 140, 200).GetRGBColor(), 0x99CCFFu) << "the rectangle's fill";
        EXPECT_LT(darkestAcross(*pPicture, 20, 200), 3 * 100) << "the rectangle's line";
    }

    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("ours.odp")}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "frame fill=none stroke=none\n"
                    "frame fill=none stroke=none\n"
                    "frame fill=solid #00c000 stroke=none\n"
                    "rect fill=solid #99ccff stroke=solid #000000\n"
                    "ellipse fill=solid #99ccff stroke=solid #000000\n");
}

TEST_F(OdfStylesForOtherPrograms, AnotherWritersBackgroundsTransitionsAndSvgGradientsAreRead)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", OTHER_WRITER, file("other.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("other.odp")));
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 2u);
    const QdrLayerAdmin& rLayers = rDoc.GetLayerAdmin();
    for (sal_uInt16 nLayer : {STR_LAYER_BCKGRND, STR_LAYER_BCKGRNDOBJ})
    {
        const QdrLayerID nId = rLayers.GetLayerID(QdResId(nLayer).toString());
        ASSERT_NE(nId, QDRLAYER_NOTFOUND);
        EXPECT_FALSE(rDoc.GetQdPage(0, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(nId));
        EXPECT_TRUE(rDoc.GetQdPage(1, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(nId));
    }
    const QdPage& rOlder = *rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(rOlder.getTransitionType(), animations::TransitionType::BAR_WIPE);
    EXPECT_EQ(rOlder.getTransitionSubtype(), animations::TransitionSubType::LEFT_TO_RIGHT);
    EXPECT_TRUE(rOlder.getTransitionDirection());

    // The gradients as the rectangles' fills; broken ones fall back to black to white.
    const struct
    {
        XGradientStyle eStyle;
        Color aStart, aEnd;
        sal_uInt16 nAngle;
    } aGradients[] = {
        {XGRAD_LINEAR, Color(0xFF0000), Color(0x0000FF), 900},
        {XGRAD_RADIAL, Color(0x000080), Color(0x00FF00), 0}, // the format's radial ends inside
        {XGRAD_LINEAR, Color(COL_BLACK), Color(COL_WHITE), 900},
        {XGRAD_LINEAR, Color(COL_BLACK), Color(COL_WHITE), 900},
        {XGRAD_LINEAR, Color(0xFF0000), Color(0x0000FF), 900},
    };
    const QdPage& rFirst = *rDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(rFirst.GetObjCount(), 7u);
    for (size_t i = 0; i < std::size(aGradients); ++i)
    {
        const auto& rItem = static_cast<const XFillGradientItem&>(
            rFirst.GetObj(i)->GetMergedItem(XATTR_FILLGRADIENT));
        const XGradient& g = rItem.GetGradientValue();
        EXPECT_EQ(g.eStyle, aGradients[i].eStyle) << i;
        EXPECT_EQ(g.aStartColor, aGradients[i].aStart) << i;
        EXPECT_EQ(g.aEndColor, aGradients[i].aEnd) << i;
        if (g.eStyle == XGRAD_LINEAR)
        {
            EXPECT_EQ(g.nAngle, aGradients[i].nAngle) << i;
        }
    }

    // The list keeps the writer's dashes, letters and indents, and so does the office's file.
    const auto& rRule =
        static_cast<const QvxNumBulletItem&>(rFirst.GetObj(6)->GetMergedItem(EE_PARA_NUMBULLET))
            .GetNumRule();
    EXPECT_EQ(rRule.GetLevel(0).GetNumberingType(), QVX_NUM_CHAR_SPECIAL);
    EXPECT_EQ(rRule.GetLevel(0).GetBulletChar(), 0x2013);
    EXPECT_EQ(rRule.GetLevel(0).GetAbsLSpace(), 1200);
    EXPECT_EQ(rRule.GetLevel(0).GetFirstLineOffset(), -700);
    EXPECT_EQ(rRule.GetLevel(0).GetBulletRelSize(), 80);
    EXPECT_EQ(rRule.GetLevel(1).GetNumberingType(), QVX_NUM_CHARS_LOWER_LETTER);
    EXPECT_EQ(rRule.GetLevel(1).GetSuffix(), rtl::OUString(u")"));
    ASSERT_TRUE(save(aShell, file("again.odp")));
    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("again.odp")}, &aOut), 0) << aOut;
    EXPECT_NE(aOut.find("list bullet:\u2013 number:a\n"), std::string::npos) << aOut;

    // What the office draws: the linear gradient red at its left, blue at its right; the master's
    // red nowhere beside the shapes.
    const Bitmap aOffice = officePicture(rDoc);
    const struct
    {
        long x, y;
        Color aExpected;
    } aProbes[] = {{25, 100, Color(0xFF0000)},
                   {175, 100, Color(0x0000FF)},
                   {280, 100, Color(0x00FF00)},
                   {190, 100, Color(COL_WHITE)},
                   {550, 410, Color(COL_WHITE)}};
    for (const auto& r : aProbes)
    {
        const Color c = pixel(const_cast<Bitmap&>(aOffice), r.x, r.y);
        EXPECT_LE(std::abs(c.GetRed() - r.aExpected.GetRed()) +
                      std::abs(c.GetGreen() - r.aExpected.GetGreen()) +
                      std::abs(c.GetBlue() - r.aExpected.GetBlue()),
                  90)
            << r.x << "," << r.y << " is " << std::hex << c.GetRGBColor();
    }
}

// The office's own deck as others read it: an outline of the thinnest line and no fill, a
// rectangle of no style sheet, and the master's date, footer and slide number with the slide's
// texts. python3-odf finds the thinnest line wider than nothing, every shape's style on the
// default style, the master's fields and the slide's texts for them; Calligra draws the outline
// and the fields where the office does.
const char OWN_DECK_READER[] = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS, STYLENS, PRESENTATIONNS, TEXTNS
doc = load(sys.argv[1])
def elements(part, qname):
    return [e for e in part.childNodes if e.qname == qname]
styles = {e.attributes.get((STYLENS, "name")): e for part in (doc.automaticstyles, doc.styles) for e in elements(part, (STYLENS, "style"))}
default = [e for e in elements(doc.styles, (STYLENS, "default-style")) if e.attributes.get((STYLENS, "family")) == "graphic"]
def props(e, kind="graphic-properties"):
    found = elements(e, (STYLENS, kind))
    return found[0].attributes if found else {}
def resolve(name, ns, local):
    e, hops = styles.get(name), 0
    while e is not None and hops < 20:
        if (ns, local) in props(e):
            return props(e)[(ns, local)]
        parent = e.attributes.get((STYLENS, "parent-style-name"))
        e, hops = styles.get(parent) if parent else None, hops + 1
    return props(default[0]).get((ns, local), "IMPLICIT") if default else "IMPLICIT"
page = doc.presentation.getElementsByType(draw.Page)[0]
for shape in page.childNodes:
    if shape.qname != (DRAWNS, "rect"):
        continue
    name = shape.attributes.get((DRAWNS, "style-name"))
    print("rect parent=%s fill=%s stroke=%s width=%s" % (styles[name].attributes.get((STYLENS, "parent-style-name")),
          resolve(name, DRAWNS, "fill"), resolve(name, DRAWNS, "stroke"), resolve(name, SVGNS, "stroke-width")))
pageprops = props(styles[page.attributes[(DRAWNS, "style-name")]], "drawing-page-properties")
print("page", " ".join("%s=%s" % (k, pageprops.get((PRESENTATIONNS, k))) for k in ("display-footer", "display-date-time", "display-page-number", "background-objects-visible")))
decls = {e.attributes.get((PRESENTATIONNS, "name")): str(e) for e in doc.presentation.childNodes if e.qname[0] == PRESENTATIONNS and e.qname[1].endswith("-decl")}
print("footer", decls.get(page.attributes.get((PRESENTATIONNS, "use-footer-name"))), "date", decls.get(page.attributes.get((PRESENTATIONNS, "use-date-time-name"))))
master = doc.masterstyles.getElementsByType(draw.Frame)
for frame in master:
    cls = frame.attributes.get((PRESENTATIONNS, "class"))
    if cls in ("date-time", "footer", "page-number"):
        fields = [e.qname[1] for e in frame.getElementsByType(draw.TextBox)[0].childNodes[0].childNodes if hasattr(e, "qname")]
        print("master", cls, fields, "fill=" + resolve(frame.attributes.get((DRAWNS, "style-name")), DRAWNS, "fill"))
)";

struct OwnDeckForOtherPrograms : OdfStylesForOtherPrograms
{
    // The slide is 28 x 21 cm; the outline 5 cm square at (2 cm, 2 cm), the plain one at
    // (9 cm, 2 cm).
    static void makeDeck(QdDrawDocument& rDoc)
    {
        rDoc.CreateFirstPages();
        rDoc.CompleteNewOrLoad(NEW_DOC);
        for (QdPage* pPage : {rDoc.GetQdPage(0, PK_STANDARD), rDoc.GetMasterQdPage(0, PK_STANDARD)})
        {
            pPage->SetSize(Size(28000, 21000));
            pPage->SetBorder(0, 0, 0, 0);
        }
        QdPage& rSlide = *rDoc.GetQdPage(0, PK_STANDARD);
        rSlide.SetAutoLayout(AUTOLAYOUT_NONE, true, true);
        auto* pOutline = new QdrRectObj(Rectangle(Point(2000, 2000), Size(5000, 5000)));
        rSlide.NbcInsertObject(pOutline);
        pOutline->SetMergedItem(XFillStyleItem(XFILL_NONE));
        pOutline->SetMergedItem(XLineWidthItem(0));
        rSlide.NbcInsertObject(new QdrRectObj(Rectangle(Point(9000, 2000), Size(5000, 5000))));
        // The thinnest line over a style of wide ones.
        QfxStyleSheetBase& rWide =
            rDoc.GetStyleSheetPool()->Make(u"Wide lines", QFX_STYLE_FAMILY_PARA);
        rWide.GetItemSet().Put(XLineWidthItem(150));
        auto* pThin = new QdrRectObj(Rectangle(Point(16000, 2000), Size(5000, 5000)));
        rSlide.NbcInsertObject(pThin);
        pThin->NbcSetStyleSheet(static_cast<QfxStyleSheet*>(&rWide), true);
        pThin->SetMergedItem(XLineWidthItem(0));
        qd::HeaderFooterSettings a = rSlide.getHeaderFooterSettings();
        a.footerVisible = a.dateTimeVisible = a.pageNumberVisible = true;
        a.footerText = u"Quarterly review";
        a.dateTimeFixed = true;
        a.dateTimeText = u"Launch day";
        rSlide.setHeaderFooterSettings(a);
    }
    void SetUp() override
    {
        OdfStylesForOtherPrograms::SetUp();
        qd::InitDrawModule();
    }
    void TearDown() override
    {
        qd::ExitDrawModule();
        OdfStylesForOtherPrograms::TearDown();
    }
};

// Whether a pixel of the rectangle (in pixels) is drawn on, not white: a thinnest line may be
// drawn light, smoothed over the pixels it crosses.
bool holdsDrawing(Bitmap& rBitmap, const Rectangle& r)
{
    for (long y = r.Top(); y <= r.Bottom(); ++y)
        for (long x = r.Left(); x <= r.Right(); ++x)
        {
            const Color c = pixel(rBitmap, x, y);
            if (c.GetRed() + c.GetGreen() + c.GetBlue() < 3 * 235)
                return true;
        }
    return false;
}

TEST_F(OwnDeckForOtherPrograms, HairlinesFieldsAndStyleLessShapesAreWhatOthersSee)
{
    TestShell aOwn;
    makeDeck(aOwn.aDoc);
    ASSERT_TRUE(save(aOwn, file("own.odp")));
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", OWN_DECK_READER, file("own.odp")}, &aOut), 0) << aOut;
    // The thinnest line, width 0 as the model has it, is left to the readers' thinnest line: no
    // style writes a width that would draw thinner (or, as 0, draw nothing elsewhere).
    EXPECT_EQ(aOut, "rect parent=Default fill=none stroke=solid width=IMPLICIT\n"
                    "rect parent=Default fill=solid stroke=solid width=IMPLICIT\n"
                    "rect parent=Wide_20_lines fill=solid stroke=solid width=0.000cm\n"
                    "page display-footer=true display-date-time=true display-page-number=true "
                    "background-objects-visible=true\n"
                    "footer Quarterly review date Launch day\n"
                    "master date-time ['date-time'] fill=none\n"
                    "master footer ['footer'] fill=none\n"
                    "master page-number ['page-number'] fill=none\n");

    // Read back, the outline is the thinnest line again, on the default style.
    TestShell aAgain;
    ASSERT_TRUE(load(aAgain, file("own.odp")));
    const QdrObject* pOutline = aAgain.aDoc.GetQdPage(0, PK_STANDARD)->GetObj(0);
    ASSERT_NE(pOutline, nullptr);
    EXPECT_EQ(
        static_cast<const XLineWidthItem&>(pOutline->GetMergedItem(XATTR_LINEWIDTH)).GetValue(), 0);
    ASSERT_NE(pOutline->GetStyleSheet(), nullptr);
    EXPECT_EQ(pOutline->GetStyleSheet(), aAgain.aDoc.GetDefaultStyleSheet());
    const QdrObject* pThin = aAgain.aDoc.GetQdPage(0, PK_STANDARD)->GetObj(2);
    ASSERT_NE(pThin, nullptr);
    EXPECT_EQ(static_cast<const XLineWidthItem&>(pThin->GetMergedItem(XATTR_LINEWIDTH)).GetValue(),
              0);

    const std::string aPdf = file("own.pdf");
    ASSERT_EQ(quortest::run({"/bin/bash", QUOR_CALLIGRA_PDF, file("own.odp"), aPdf}, &aOut), 0)
        << "Calligra Stage rendered no PDF (install calligrastage and dbus): " << aOut;
    ASSERT_TRUE(quortest::pdfPagePng(aPdf, 1, WIDTH, HEIGHT, file("own")));
    const std::string aPng = readFile(file("own.png"));
    Bitmap aCalligra;
    ASSERT_TRUE(
        DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPng.data()), aPng.size(), aCalligra));
    Bitmap aOffice = officePicture(aAgain.aDoc);
    writeSideBySide(aOffice, aCalligra,
                    std::string(QD_ODFSTYLES_OUTPUT_DIR) + "/owndeck-office-calligra.png");
    aOut = quortest::pdfText(aPdf);
    EXPECT_NE(aOut.find("Quarterly review"), std::string::npos) << "Calligra: " << aOut;
    EXPECT_NE(aOut.find("Launch day"), std::string::npos) << "Calligra: " << aOut;

    // Probes at 20 pixels a centimetre: the outline's left and top edges (two pixels either
    // side), its empty inside, the plain rectangle's default fill, the master's three fields
    // and the empty band between them.
    const QdPage& rMaster = *aAgain.aDoc.GetMasterQdPage(0, PK_STANDARD);
    const auto band = [&rMaster](PresObjKind eKind)
    {
        const Rectangle r = rMaster.GetPresObj(eKind)->GetLogicRect();
        return Rectangle(r.Left() / 50, r.Top() / 50, r.Right() / 50, r.Bottom() / 50);
    };
    const struct
    {
        const char* pWhat;
        Rectangle aArea;
        bool bDrawn;
    } aProbes[] = {
        {"outline left edge", Rectangle(38, 60, 42, 80), true},
        {"outline top edge", Rectangle(60, 38, 80, 42), true},
        {"outline inside", Rectangle(60, 60, 120, 120), false},
        {"date", band(PRESOBJ_DATETIME), true},
        {"footer", band(PRESOBJ_FOOTER), true},
        {"slide number", band(PRESOBJ_SLIDENUMBER), true},
        {"between the fields",
         Rectangle(band(PRESOBJ_DATETIME).Right() + 2, 300, band(PRESOBJ_FOOTER).Left() - 2, 340),
         false},
    };
    for (Bitmap* pPicture : {&aOffice, &aCalligra})
        for (const auto& r : aProbes)
            EXPECT_EQ(holdsDrawing(*pPicture, r.aArea), r.bDrawn)
                << (pPicture == &aOffice ? "the office: " : "Calligra: ") << r.pWhat;
    for (Bitmap* pPicture : {&aOffice, &aCalligra})
    {
        const Color c = pixel(*pPicture, 230, 90);
        EXPECT_LE(std::abs(c.GetRed() - 0x99) + std::abs(c.GetGreen() - 0xCC) +
                      std::abs(c.GetBlue() - 0xFF),
                  60)
            << (pPicture == &aOffice ? "the office" : "Calligra") << ": the plain rectangle is "
            << std::hex << c.GetRGBColor();
    }
}

// Another writer's default graphic style: no fill and a red outline for every shape of no style.
const char DEFAULT_STYLE_WRITER[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, DefaultStyle, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties, TextProperties
from odf import draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PL")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm", margin="0cm"))
doc.automaticstyles.addElement(layout)
default = DefaultStyle(family="graphic")
default.addElement(GraphicProperties(fill="none", stroke="solid", strokecolor="#ff0000", strokewidth="0.1cm"))
default.addElement(TextProperties(fontsize="12pt"))
doc.styles.addElement(default)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = D.Page(name="p1", masterpagename=master)
doc.presentation.addElement(page)
page.addElement(D.Rect(x="2cm", y="2cm", width="5cm", height="5cm"))
from odf import text as T
frame = D.Frame(x="9cm", y="2cm", width="5cm", height="5cm")
box = D.TextBox(); box.addElement(T.P(text="boxed")); frame.addElement(box)
page.addElement(frame)
doc.save(sys.argv[1])
)";

// The default style's outline frames the text box of no style as well.
TEST_F(OdfStylesForOtherPrograms, AnotherWritersDefaultStyleFormatsItsStyleLessShapes)
{
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", DEFAULT_STYLE_WRITER, file("default.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, file("default.odp")));
    Bitmap aOffice = officePicture(aShell.aDoc);
    // At 20 pixels a centimetre: the square's empty middle and its red left edge.
    const Color aMiddle = pixel(aOffice, 90, 90);
    EXPECT_EQ(aMiddle, Color(COL_WHITE)) << std::hex << aMiddle.GetRGBColor();
    bool bRed = false;
    for (long x = 37; x <= 43; ++x)
        bRed = bRed || pixel(aOffice, x, 90) == Color(0xFF0000);
    EXPECT_TRUE(bRed) << "no red outline";
    bool bBoxRed = false;
    for (long x = 177; x <= 183; ++x)
        bBoxRed = bBoxRed || pixel(aOffice, x, 120) == Color(0xFF0000);
    EXPECT_TRUE(bBoxRed) << "no red outline round the text box";
    EXPECT_EQ(pixel(aOffice, 250, 120), Color(COL_WHITE));

    // Saved again, python3-odf resolves the same fill and line for it.
    ASSERT_TRUE(save(aShell, file("default-again.odp")));
    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, file("default-again.odp")}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "rect fill=none stroke=solid #ff0000\nframe fill=none stroke=solid #ff0000\n");
}
} // namespace odfstylestest
} // namespace
