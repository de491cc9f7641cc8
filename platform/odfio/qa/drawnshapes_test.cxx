// Shapes drawn from geometry (ellipses and their parts, lines, polylines, polygons, paths,
// custom shapes, connectors), text fields and date styles: what python3-odf writes is read
// with its geometry, what we write python3-odf reads back, and save, load, save is stable.

#include <odfio/package.hxx>
#include <odfio/services.hxx>

#include <storagekit/zipstorage.hxx>

#include "../src/pathdata.hxx"

#include <runcommand.hxx>

#include "odfiotest.hxx"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace drawnshapestest
{

using odfiotest::packageStreams;
using odfiotest::PYTHON;
using odfiotest::readFile;
using odfiotest::TempDir;

// Carries presentation documents through WritePackage and ReadPackage and holds both against
// python3-odf. Python scripts kept as raw strings write a peer package; the fixtures read it into
// maDoc in SetUp, so a TEST_F body starts from a document already read. The tests compare the
// model with what the script set, save it with packageBytes, load that and save again, and then
// let unzip, xmllint or a reading script look at the file. The PathData tests need no package and
// call the odfio::pathdata functions directly. Lengths in the model are 1/100 mm and angles 1/100
// degree, so 1cm is 1000 and 45 degrees are 4500.
std::string packageBytes(const odfio::PresentationDocument& rDoc)
{
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(rDoc, *pStorage);
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

// One slide with every drawn kind, a frame with fields, date and time styles, and a master
// whose ellipse holds a page number.
const char FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties, TextProperties
from odf.text import P, Span, PageNumber, PageCount, Date, Time, FileName, AuthorName
from odf.draw import Page, Ellipse, Circle, Line, Polyline, Polygon, Path, CustomShape, EnhancedGeometry, Equation, Handle, Connector, Frame, TextBox
from odf.presentation import Header, Footer, DateTime
from odf.number import DateStyle, Day, Month, Year, Text as NText, TimeStyle, Hours, Minutes
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
green = Style(name="gr1", family="graphic")
green.addElement(GraphicProperties(fill="solid", fillcolor="#00ff00", stroke="solid", strokecolor="#000080"))
doc.automaticstyles.addElement(green)
ds = DateStyle(name="N1")
ds.addElement(Month(style="long")); ds.addElement(NText(text="/")); ds.addElement(Day(style="long")); ds.addElement(NText(text="/")); ds.addElement(Year(style="long"))
doc.automaticstyles.addElement(ds)
ts = TimeStyle(name="N2")
ts.addElement(Hours(style="long")); ts.addElement(NText(text=":")); ts.addElement(Minutes(style="long"))
doc.automaticstyles.addElement(ts)
foot = Ellipse(x="1cm", y="19cm", width="6cm", height="1cm")
fp = P(text="page "); fp.addElement(PageNumber(selectpage="current", text="<number>")); foot.addElement(fp)
mp.addElement(foot)
page = Page(name="Shapes", masterpagename=mp)
doc.presentation.addElement(page)
e = Ellipse(stylename=green, x="1cm", y="2cm", width="4cm", height="3cm", id="e1")
e.addElement(P(text="oval"))
page.addElement(e)
page.addElement(Ellipse(x="6cm", y="2cm", width="4cm", height="4cm", kind="section", startangle="45", endangle="180.5"))
page.addElement(Circle(cx="12cm", cy="4cm", r="1cm", id="c1"))
page.addElement(Line(x1="1cm", y1="8cm", x2="5cm", y2="6cm"))
page.addElement(Polyline(x="1cm", y="10cm", width="2cm", height="1cm", viewbox="0 0 2000 1000", points="0,0 1000,1000 2000,0"))
page.addElement(Polygon(x="5cm", y="10cm", width="4cm", height="2cm", viewbox="0 0 200 100", points="0,0 200,0 100,100"))
page.addElement(Path(x="10cm", y="10cm", width="2cm", height="2cm", viewbox="0 0 2000 2000", d="M 0 0 C 0 1000 1000 2000 2000 2000 L 2000 0 Z"))
cs = CustomShape(x="14cm", y="2cm", width="4cm", height="4cm")
cs.addElement(P(text="star"))
eg = EnhancedGeometry(type="star5", viewbox="0 0 21600 21600", enhancedpath="M 10800 0 L 21600 21600 0 21600 Z N", modifiers="5000")
eg.addElement(Equation(name="f0", formula="$0 *2"))
eg.addElement(Handle(handleposition="$0 top"))
cs.addElement(eg)
page.addElement(cs)
page.addElement(Connector(x1="5cm", y1="3.5cm", x2="11cm", y2="4cm", startshape="e1", startgluepoint="1", endshape="c1", endgluepoint="3", type="line", viewbox="5000 3500 6000 500"))
f = Frame(x="1cm", y="14cm", width="20cm", height="4cm")
tb = TextBox(); f.addElement(tb)
p = P(text="Slide "); p.addElement(PageNumber(selectpage="current", text="1")); p.addText(" of "); p.addElement(PageCount(text="1")); tb.addElement(p)
p2 = P(); p2.addElement(Date(datastylename="N1", fixed="true", datevalue="2024-03-01", text="03/01/2024")); p2.addText(" at "); p2.addElement(Time(datastylename="N2", fixed="true", timevalue="14:05:00", text="14:05")); tb.addElement(p2)
p3 = P(); p3.addElement(FileName(display="name-and-extension", fixed="true", text="talk.odp")); p3.addText(" by "); p3.addElement(AuthorName(fixed="true", text="Ann Lee")); tb.addElement(p3)
p4 = P(); p4.addElement(Header()); p4.addElement(Footer()); p4.addElement(DateTime()); tb.addElement(p4)
page.addElement(f)
doc.save(sys.argv[1])
)";

// Googletest builds a new object of this type for each test, so maDir and maDoc are not shared
// between tests. Derived fixtures override SetUp to run another script through readPeer, and
// FIXTURE is then not run for them.
struct DrawnShapesTest : ::testing::Test
{
    void SetUp() override { readPeer(FIXTURE); }
    // What the python3-odf script writes, read.
    void readPeer(const char* pScript)
    {
        const std::string aPath = maDir.file("peer.odp");
        std::string aOut;
        // With -c the path arrives in the script as sys.argv[1]. A failed ASSERT returns from this
        // helper alone and leaves maDoc as it was; when that happens within SetUp, googletest
        // skips the test body.
        ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
            << "python3-odf could not write the fixture (install python3-odf): " << aOut;
        const std::string aBytes = readFile(aPath);
        maDoc = odfio::ReadPackage(aBytes.data(), aBytes.size());
    }
    // The package's stream, taken out with unzip, is well-formed for xmllint.
    void expectWellFormed(const std::string& rPackage, const std::string& rStream) const
    {
        std::string aOut, aXml;
        // With -p unzip sends the stream's content to standard output instead of a file, which is
        // how it gets into aXml.
        ASSERT_EQ(quortest::run({"unzip", "-p", rPackage, rStream}, &aXml), 0);
        // The stream name doubles as the file name in maDir, which works for names without a
        // folder such as content.xml and styles.xml. The temporary ofstream closes at the end of
        // the statement, before xmllint opens the file.
        std::ofstream(maDir.file(rStream), std::ios::binary) << aXml;
        // With --noout xmllint prints no document, just its messages, so aOut is worth showing on
        // failure. The --nonet option keeps it from fetching anything.
        EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", maDir.file(rStream)}, &aOut), 0)
            << aOut;
    }
    TempDir maDir;
    odfio::PresentationDocument maDoc;
};

// Builds the expected points of an outline made of corners alone, in path order. Outlines with
// curves have control points and are spelled out as PathPoint lists instead.
std::vector<odfio::PathPoint> points(std::initializer_list<std::pair<int, int>> r)
{
    std::vector<odfio::PathPoint> a;
    for (auto [x, y] : r)
        a.push_back({x, y, false});
    return a;
}

TEST_F(DrawnShapesTest, ReadsTheGeometryOfEveryKind)
{
    ASSERT_EQ(maDoc.aPages.size(), 1u);
    const auto& rShapes = maDoc.aPages[0].aShapes;
    // The checks below use fixed indices up to 9, so the test must stop here if a shape is lost or
    // added.
    ASSERT_EQ(rShapes.size(), 10u);
    using K = odfio::ShapeKind;
    // The kinds stand in the order in which the script adds its elements to the page. The third
    // element is a draw:circle, which the model also holds as an Ellipse; bCircle tells the two
    // apart.
    const K aKinds[] = {K::Ellipse, K::Ellipse, K::Ellipse,     K::Line,      K::Polyline,
                        K::Polygon, K::Path,    K::CustomShape, K::Connector, K::TextFrame};
    for (std::size_t i = 0; i < rShapes.size(); ++i)
        EXPECT_EQ(rShapes[i].eKind, aKinds[i]) << i;

    const odfio::Shape& rOval = rShapes[0];
    EXPECT_EQ(rOval.aId, "e1");
    EXPECT_EQ(rOval.aStyle, "gr1");
    EXPECT_EQ(std::tie(rOval.nX, rOval.nY, rOval.nWidth, rOval.nHeight),
              std::make_tuple(1000, 2000, 4000, 3000));
    ASSERT_EQ(rOval.aText.size(), 1u);
    EXPECT_EQ(rOval.aText[0].aSpans[0].aText, "oval");
    // The script sets no draw:kind on this ellipse, and the model shows that by an empty
    // aCircleKind rather than by a default name.
    EXPECT_TRUE(rOval.aCircleKind.empty());
    // A sector with a fractional end angle; a circle by centre and radius.
    EXPECT_EQ(rShapes[1].aCircleKind, "section");
    // Angles are held in hundredths of a degree, so 45 becomes 4500 and the fractional 180.5
    // becomes 18050 without loss.
    EXPECT_EQ(rShapes[1].nStartAngle, 4500);
    EXPECT_EQ(rShapes[1].nEndAngle, 18050);
    const odfio::Shape& rCircle = rShapes[2];
    EXPECT_TRUE(rCircle.bCircle);
    // Centre (12 cm, 4 cm) and radius 1 cm become a rectangle: 12000 - 1000 = 11000, 4000 - 1000 =
    // 3000, and twice the radius for both sides.
    EXPECT_EQ(std::tie(rCircle.nX, rCircle.nY, rCircle.nWidth, rCircle.nHeight),
              std::make_tuple(11000, 3000, 2000, 2000));

    ASSERT_EQ(rShapes[3].aPath.size(), 1u);
    // The line runs upwards from (1 cm, 8 cm) to (5 cm, 6 cm). Its path keeps that direction,
    // while the rectangle checked next is the box around both ends and so starts at the smaller y,
    // 6000.
    EXPECT_EQ(rShapes[3].aPath[0].aPoints, points({{1000, 8000}, {5000, 6000}}));
    EXPECT_EQ(std::tie(rShapes[3].nX, rShapes[3].nY, rShapes[3].nWidth, rShapes[3].nHeight),
              std::make_tuple(1000, 6000, 4000, 2000));
    // View box units scale into the shape's rectangle.
    ASSERT_EQ(rShapes[4].aPath.size(), 1u);
    // Here the view box of 2000 by 1000 equals the size in 1/100 mm, so the points just move by
    // the corner (1000, 10000): 1000,1000 becomes (2000, 11000).
    EXPECT_EQ(rShapes[4].aPath[0].aPoints, points({{1000, 10000}, {2000, 11000}, {3000, 10000}}));
    EXPECT_FALSE(rShapes[4].aPath[0].bClosed);
    ASSERT_EQ(rShapes[5].aPath.size(), 1u);
    // The view box is 200 by 100 for a shape of 4000 by 2000, a factor of 20 both ways. The point
    // 100,100 becomes 5000 + 2000 = 7000 and 10000 + 2000 = 12000.
    EXPECT_EQ(rShapes[5].aPath[0].aPoints, points({{5000, 10000}, {9000, 10000}, {7000, 12000}}));
    EXPECT_TRUE(rShapes[5].aPath[0].bClosed);
    ASSERT_EQ(rShapes[6].aPath.size(), 1u);
    // One cubic curve is two control points followed by its end point, after the corner it starts
    // from. The closing Z sets bClosed and adds no copy of the first point, which is why five
    // points are expected.
    const std::vector<odfio::PathPoint> aCurve = {{10000, 10000, false},
                                                  {10000, 11000, true},
                                                  {11000, 12000, true},
                                                  {12000, 12000, false},
                                                  {12000, 10000, false}};
    EXPECT_EQ(rShapes[6].aPath[0].aPoints, aCurve);
    EXPECT_TRUE(rShapes[6].aPath[0].bClosed);

    const odfio::Shape& rStar = rShapes[7];
    // A custom shape's geometry is kept as the text of its attributes and not worked out into a
    // path, so formulas, modifiers and handle positions must match what the script set letter by
    // letter.
    EXPECT_EQ(rStar.aGeometry.Get("draw:type"), "star5");
    EXPECT_EQ(rStar.aGeometry.Get("svg:viewBox"), "0 0 21600 21600");
    EXPECT_EQ(rStar.aGeometry.Get("draw:modifiers"), "5000");
    ASSERT_EQ(rStar.aGeometryElements.size(), 2u);
    // Element names are held without their prefix, while attribute names keep theirs. Equations
    // and handles share one list in document order, the equation first here.
    EXPECT_EQ(rStar.aGeometryElements[0].aName, "equation");
    EXPECT_EQ(rStar.aGeometryElements[0].aAttributes.Get("draw:formula"), "$0 *2");
    EXPECT_EQ(rStar.aGeometryElements[1].aAttributes.Get("draw:handle-position"), "$0 top");
    ASSERT_EQ(rStar.aText.size(), 1u);
    EXPECT_EQ(rStar.aText[0].aSpans[0].aText, "star");

    const odfio::Shape& rLink = rShapes[8];
    EXPECT_EQ(rLink.aStartShape, "e1");
    EXPECT_EQ(rLink.aEndShape, "c1");
    // The glue points of the two ends are held as numbers beside the ids of the shapes they belong
    // to: e1 is the oval and c1 the circle.
    EXPECT_EQ(rLink.nStartGlue, 1);
    EXPECT_EQ(rLink.nEndGlue, 3);
    EXPECT_EQ(rLink.aConnectorType, "line");
    ASSERT_EQ(rLink.aPath.size(), 1u);
    // The script gives this connector no svg:d, so its path is the straight line between its ends,
    // (5 cm, 3.5 cm) and (11 cm, 4 cm).
    EXPECT_EQ(rLink.aPath[0].aPoints, points({{5000, 3500}, {11000, 4000}}));
}

TEST_F(DrawnShapesTest, ReadsFieldsAndDateStyles)
{
    // The frame is the tenth shape added. This test has no check of the shape count, so at() is
    // used, which throws if the frame is not there.
    const odfio::Shape& rFrame = maDoc.aPages[0].aShapes.at(9);
    ASSERT_EQ(rFrame.aText.size(), 4u);
    // Turns a paragraph into one string so that span order, field names and shown text are
    // compared together. Plain text goes in square brackets and a field in angle ones, as in
    // [Slide ]<text:page-number:1>. An empty aField marks plain text.
    auto fields = [](const odfio::TextParagraph& p)
    {
        std::string a;
        for (const odfio::TextSpan& s : p.aSpans)
            a += s.aField.empty() ? "[" + s.aText + "]" : "<" + s.aField + ":" + s.aText + ">";
        return a;
    };
    EXPECT_EQ(fields(rFrame.aText[0]), "[Slide ]<text:page-number:1>[ of ]<text:page-count:1>");
    EXPECT_EQ(fields(rFrame.aText[1]), "<text:date:03/01/2024>[ at ]<text:time:14:05>");
    EXPECT_EQ(fields(rFrame.aText[2]), "<text:file-name:talk.odp>[ by ]<text:author-name:Ann Lee>");
    // The script gives these three fields no text, so nothing follows the colon; the spans must
    // still be there, in order.
    EXPECT_EQ(fields(rFrame.aText[3]),
              "<presentation:header:><presentation:footer:><presentation:date-time:>");
    const odfio::TextSpan& rDate = rFrame.aText[1].aSpans[0];
    // A field's attributes stay as written. The style is referred to by name, which is the aName
    // of the first entry of aDataStyles checked below.
    EXPECT_EQ(rDate.aFieldAttributes.Get("style:data-style-name"), "N1");
    EXPECT_EQ(rDate.aFieldAttributes.Get("text:date-value"), "2024-03-01");
    EXPECT_EQ(rDate.aFieldAttributes.Get("text:fixed"), "true");

    ASSERT_EQ(maDoc.aDataStyles.size(), 2u);
    const odfio::DataStyle& rN1 = maDoc.aDataStyles[0];
    EXPECT_EQ(rN1.aName, "N1");
    // Date styles and time styles share one list, and bTime tells them apart.
    EXPECT_FALSE(rN1.bTime);
    // Month, slash, day, slash and year give five parts: the literal text between the date parts
    // counts as a part of its own, held in aText.
    ASSERT_EQ(rN1.aParts.size(), 5u);
    EXPECT_EQ(rN1.aParts[0].aElement, "month");
    EXPECT_EQ(rN1.aParts[0].aAttributes.Get("number:style"), "long");
    EXPECT_EQ(rN1.aParts[1].aText, "/");
    EXPECT_TRUE(maDoc.aDataStyles[1].bTime);

    // The master's shape holds a page number field.
    ASSERT_EQ(maDoc.aMasterPages.size(), 1u);
    ASSERT_EQ(maDoc.aMasterPages[0].aShapes.size(), 1u);
    // The field's text is itself <number>, escaped in the XML and plain again after reading. The
    // lambda puts its own brackets around it, hence the two closing ones at the end.
    EXPECT_EQ(fields(maDoc.aMasterPages[0].aShapes[0].aText.at(0)),
              "[page ]<text:page-number:<number>>");
}

// The first save is compared with the second and not with the peer's package, because writing may
// change the form while keeping the meaning: the polygon's view box 0 0 200 100 is written as 0 0
// 4000 2000.
TEST_F(DrawnShapesTest, SaveLoadSaveKeepsEverything)
{
    const std::string aFirst = packageBytes(maDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aFirst.data(), aFirst.size());
    // The models are compared before the streams, so a failure shows whether reading lost
    // something or whether the same model was written differently.
    EXPECT_EQ(aBack.aPages, maDoc.aPages);
    EXPECT_EQ(aBack.aMasterPages, maDoc.aMasterPages);
    EXPECT_EQ(aBack.aDataStyles, maDoc.aDataStyles);
    EXPECT_EQ(packageStreams(packageBytes(aBack)), packageStreams(aFirst))
        << "save, load, save changed the package";
}

TEST_F(DrawnShapesTest, PythonOdfReadsWhatWeWrite)
{
    const std::string aPath = maDir.file("ours.odp");
    std::ofstream(aPath, std::ios::binary) << packageBytes(maDoc);
    std::string aOut;
    // With -t unzip reads every entry and checks its checksum without writing files, so a damaged
    // archive shows up here rather than as an error from python.
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0) << "unzip -t: " << aOut;
    // An ASSERT that fails inside the helper returns from the helper alone. The wrapper is what
    // stops this test as well.
    ASSERT_NO_FATAL_FAILURE(expectWellFormed(aPath, "content.xml"));
    // The script prints the attributes in the fixed order of its two lists and drops those that
    // are absent. That is why the connector's line starts with its view box: viewBox comes before
    // x1 in the list. Children are printed by tag name, with python3-odf naming plain text Text.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, number
from odf.namespaces import DRAWNS, SVGNS, TEXTNS, PRESENTATIONNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for s in page.childNodes:
    a = dict(((ns, n), v) for (ns, n), v in s.attributes.items())
    geo = [a.get((SVGNS, k)) for k in ('x', 'y', 'width', 'height', 'viewBox', 'x1', 'y1', 'x2', 'y2', 'd')]
    geo += [a.get((DRAWNS, k)) for k in ('points', 'kind', 'start-angle', 'end-angle', 'id', 'start-shape', 'end-shape')]
    print(s.tagName, [g for g in geo if g is not None], [teletype.extractText(p) for p in s.getElementsByType(text.P)])
eg = doc.getElementsByType(draw.EnhancedGeometry)[0]
print('geometry', eg.getAttribute('type'), eg.getAttribute('enhancedpath'), [c.tagName for c in eg.childNodes])
for p in page.getElementsByType(draw.Frame)[0].getElementsByType(text.P):
    print('fields', [c.tagName for c in p.childNodes if hasattr(c, 'tagName')])
print('styles', [(d.tagName, d.getAttribute('name')) for d in doc.automaticstyles.childNodes if d.tagName.startswith('number:')])
)";
    // The string aOut still holds the unzip report at this point. The exact comparison below
    // therefore counts on run replacing the string and not appending to it.
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the package (install python3-odf): " << aOut;
    // The expected text records the forms we write. The circle comes with x, y, width and height
    // instead of a centre and radius, whole angles have no decimals, and the polygon's points are
    // in 1/100 mm from its own corner, so 100,100 became 2000,2000. The connector carries a path
    // on the page, M 5000 3500 L 11000 4000, although the script gave none.
    EXPECT_EQ(aOut,
              "draw:ellipse ['1.000cm', '2.000cm', '4.000cm', '3.000cm', 'e1'] ['oval']\n"
              "draw:ellipse ['6.000cm', '2.000cm', '4.000cm', '4.000cm', 'section', '45', "
              "'180.5'] []\n"
              "draw:circle ['11.000cm', '3.000cm', '2.000cm', '2.000cm', 'c1'] []\n"
              "draw:line ['1.000cm', '8.000cm', '5.000cm', '6.000cm'] []\n"
              "draw:polyline ['1.000cm', '10.000cm', '2.000cm', '1.000cm', '0 0 2000 1000', "
              "'0,0 1000,1000 2000,0'] []\n"
              "draw:polygon ['5.000cm', '10.000cm', '4.000cm', '2.000cm', '0 0 4000 2000', "
              "'0,0 4000,0 2000,2000'] []\n"
              "draw:path ['10.000cm', '10.000cm', '2.000cm', '2.000cm', '0 0 2000 2000', "
              "'M 0 0 C 0 1000 1000 2000 2000 2000 L 2000 0 Z'] []\n"
              "draw:custom-shape ['14.000cm', '2.000cm', '4.000cm', '4.000cm'] ['star']\n"
              "draw:connector ['5000 3500 6000 500', '5.000cm', '3.500cm', '11.000cm', '4.000cm', "
              "'M 5000 3500 L 11000 4000', 'e1', 'c1'] []\n"
              "draw:frame ['1.000cm', '14.000cm', '20.000cm', '4.000cm'] ['Slide 1 of 1', "
              "'03/01/2024 at 14:05', 'talk.odp by Ann Lee', '']\n"
              "geometry star5 M 10800 0 L 21600 21600 0 21600 Z N ['draw:equation', "
              "'draw:handle']\n"
              "fields ['Text', 'text:page-number', 'Text', 'text:page-count']\n"
              "fields ['text:date', 'Text', 'text:time']\n"
              "fields ['text:file-name', 'Text', 'text:author-name']\n"
              "fields ['presentation:header', 'presentation:footer', 'presentation:date-time']\n"
              "styles [('number:date-style', 'N1'), ('number:time-style', 'N2')]\n");
}

using namespace odfio::pathdata;

// Path text of other programs: relative and smooth commands, number forms, and text that is
// no path (which gives no points rather than some).
// Dashes, markers, gradients, hatches and fill images of office:styles, and a graphic style
// naming them.
const char NAMED_FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, GraphicProperties
from odf.draw import Page, Rect, StrokeDash, Marker, Gradient, Hatch, FillImage
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
doc.styles.addElement(StrokeDash(name="Fine_20_Dashed", displayname="Fine Dashed", style="round", dots1="1", dots1length="0.2cm", dots2="2", dots2length="0.1cm", distance="0.15cm"))
doc.styles.addElement(Marker(name="Arrow", viewbox="0 0 20 30", d="M10 0l-10 30h20z"))
doc.styles.addElement(Gradient(name="Sunset", style="radial", startcolor="#ff8000", endcolor="#400080", startintensity="90%", endintensity="80%", angle="450", border="10%", cx="30%", cy="70%"))
doc.styles.addElement(Hatch(name="Grid", style="double", color="#336699", distance="0.2cm", rotation="300"))
doc.styles.addElement(FillImage(name="Bricks", href="Pictures/bricks.png"))
st = Style(name="Fancy", family="graphic")
st.addElement(GraphicProperties(stroke="dash", strokedash="Fine_20_Dashed", markerstart="Arrow", markerstartwidth="0.3cm", markerstartcenter="true", fill="gradient", fillgradientname="Sunset"))
doc.styles.addElement(st)
page = Page(name="One", masterpagename=mp)
doc.presentation.addElement(page)
page.addElement(Rect(stylename=st, x="1cm", y="1cm", width="4cm", height="3cm"))
doc.save(sys.argv[1])
)";

// Runs NAMED_FIXTURE in place of the drawn shapes and inherits the helpers. It is a type of its
// own because googletest wants one fixture class for all tests of a suite.
struct NamedDefinitionsTest : DrawnShapesTest
{
    void SetUp() override { readPeer(NAMED_FIXTURE); }
};

TEST_F(NamedDefinitionsTest, ReadsEveryKindWithItsAttributes)
{
    using D = odfio::DrawDefinition;
    // The script puts six elements into the named styles. The graphic style Fancy is one of them
    // but belongs in aStyles, which leaves five definitions.
    ASSERT_EQ(maDoc.aDefinitions.size(), 5u);
    // Definitions of different kinds share one list in the order the script adds them, so kinds
    // and names can be checked by the same index.
    const D::Kind aKinds[] = {D::StrokeDash, D::Marker, D::Gradient, D::Hatch, D::FillImage};
    const char* aNames[] = {"Fine_20_Dashed", "Arrow", "Sunset", "Grid", "Bricks"};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(maDoc.aDefinitions[i].eKind, aKinds[i]) << i;
        EXPECT_EQ(maDoc.aDefinitions[i].aName, aNames[i]) << i;
    }
    const D& rDash = maDoc.aDefinitions[0];
    // The name and the shown name are separate: references use Fine_20_Dashed, in which _20_
    // stands for the space of Fine Dashed.
    EXPECT_EQ(rDash.aDisplayName, "Fine Dashed");
    EXPECT_EQ(rDash.aAttributes.Get("draw:style"), "round");
    EXPECT_EQ(rDash.aAttributes.Get("draw:dots2-length"), "0.1cm");
    // The name has its own member and is kept out of the attribute list, so it is not held twice.
    // Find returns null for an attribute that is not in the list.
    EXPECT_EQ(rDash.aAttributes.Find("draw:name"), nullptr);
    // The marker's outline is its path in view box units; the view box stays as written.
    const D& rArrow = maDoc.aDefinitions[1];
    EXPECT_EQ(rArrow.aAttributes.Get("svg:viewBox"), "0 0 20 30");
    // The outline is taken out of the attributes once it is parsed into aPath. A caller that
    // changes aPath therefore has no second copy as text to keep in step.
    EXPECT_EQ(rArrow.aAttributes.Find("svg:d"), nullptr);
    ASSERT_EQ(rArrow.aPath.size(), 1u);
    EXPECT_TRUE(rArrow.aPath[0].bClosed);
    // The script writes M10 0l-10 30h20z with relative commands. From (10, 0) the step -10, 30
    // leads to (0, 30), and 20 to the right of that is (20, 30).
    EXPECT_EQ(rArrow.aPath[0].aPoints, points({{10, 0}, {0, 30}, {20, 30}}));
    // Percentages and angles of definitions stay as text, so 70% and 300 come back as the script
    // wrote them, with no change of unit.
    EXPECT_EQ(maDoc.aDefinitions[2].aAttributes.Get("draw:cy"), "70%");
    EXPECT_EQ(maDoc.aDefinitions[3].aAttributes.Get("draw:rotation"), "300");
    EXPECT_EQ(maDoc.aDefinitions[4].aAttributes.Get("xlink:href"), "Pictures/bricks.png");
    // The graphic style keeps the names it refers by.
    const auto it = std::find_if(maDoc.aStyles.begin(), maDoc.aStyles.end(),
                                 [](const odfio::Style& r) { return r.aName == "Fancy"; });
    // The style is looked up by name, so its place in the list does not matter. The check must be
    // fatal because the iterator is dereferenced right after it.
    ASSERT_NE(it, maDoc.aStyles.end());
    EXPECT_EQ(it->aGraphic.Get("draw:stroke-dash"), "Fine_20_Dashed");
    EXPECT_EQ(it->aGraphic.Get("draw:marker-start"), "Arrow");
    EXPECT_EQ(it->aGraphic.Get("draw:fill-gradient-name"), "Sunset");
}

TEST_F(NamedDefinitionsTest, WrittenAndReadAgainAndReadByPythonOdf)
{
    const std::string aBytes = packageBytes(maDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aBytes.data(), aBytes.size());
    // The pages are not compared here, but the streams of both saves are, which covers whatever
    // else the package holds.
    EXPECT_EQ(aBack.aDefinitions, maDoc.aDefinitions);
    EXPECT_EQ(packageStreams(packageBytes(aBack)), packageStreams(aBytes));

    const std::string aPath = maDir.file("ours.odp");
    std::ofstream(aPath, std::ios::binary) << aBytes;
    std::string aOut;
    // The definitions are written to styles.xml, so that is the stream to check here, not
    // content.xml.
    ASSERT_NO_FATAL_FAILURE(expectWellFormed(aPath, "styles.xml"));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS, XLINKNS
doc = load(sys.argv[1])
for e in doc.styles.childNodes:
    a = e.attributes
    print(e.tagName, a.get((DRAWNS, 'name')), a.get((DRAWNS, 'display-name')), a.get((SVGNS, 'd')), a.get((DRAWNS, 'angle')), a.get((XLINKNS, 'href')))
)";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The marker's relative path comes out in absolute commands, and its two names are the same.
    // The last line is the style Fancy: its name is a style:name, not a draw:name, so the script
    // finds nothing to print for it. Its place after the definitions is part of what is checked.
    EXPECT_EQ(aOut, "draw:stroke-dash Fine_20_Dashed Fine Dashed None None None\n"
                    "draw:marker Arrow Arrow M 10 0 L 0 30 L 20 30 Z None None\n"
                    "draw:gradient Sunset Sunset None 450 None\n"
                    "draw:hatch Grid Grid None None None\n"
                    "draw:fill-image Bricks Bricks None None Pictures/bricks.png\n"
                    "style:style None None None None None\n");
}

// Curves end up as cubic ones whatever command drew them. For Q 30 30 60 0 the controls lie two
// thirds of the way from each end to the point 30,30, which gives 20,20 and 40,20. S and T mirror
// the last control point about the current point: 10,10 about 10,0 becomes 10,-10.
TEST(PathData, PathsOfOtherPrograms)
{
    // With a default Mapping coordinates keep their values and are just rounded to whole numbers,
    // so the expected strings can be read in the units of the path text.
    const Mapping aIdentity;
    // Rounding takes halves away from zero: .5 becomes 1 and -2.5 becomes -3. A quarter arc puts
    // its controls about 0.5523 of the radius from its ends, so for radius 5 the distance 2.76
    // shows as 3 and 5 - 2.76 = 2.24 as 2. A radius of 1 between ends 10 apart grows to 5. An arc
    // flag other than 0 or 1, numbers without a command, numbers after Z and a value too large for
    // a double are refused.
    const struct
    {
        const char* pText;
        bool bOk;
        const char* pPoints; // x,y with '*' for a control point; polygons split by '|'
    } aCases[] = {
        {"M0,0 L10,0 10,10z", true, "0,0 10,0 10,10 Z"},
        {"m 5 5 l 10 0 v 10 h -10 z", true, "5,5 15,5 15,15 5,15 Z"},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", true, "0,0 *0,10 *10,10 10,0 *10,-10 *20,-10 20,0"},
        {"M0 0 Q 30 30 60 0", true, "0,0 *20,20 *40,20 60,0"},
        // Arcs become quarter curves; flags may run together; radii too small to reach the
        // end grow until they do; an arc without radius is a line, one to its start nothing.
        {"M0 0 A 5 5 0 1 0 10 0", true, "0,0 *0,3 *2,5 5,5 *8,5 *10,3 10,0"},
        {"M0 0 A 5 5 0 10 10 0", true, "0,0 *0,3 *2,5 5,5 *8,5 *10,3 10,0"},
        {"M0 0 A 1 1 0 0 1 10 0", true, "0,0 *0,-3 *2,-5 5,-5 *8,-5 *10,-3 10,0"},
        {"M 10 0 A 10 10 0 0 1 0 10", true, "10,0 *10,6 *6,10 0,10"},
        {"M 10 0 a 10 10 0 0 1 -10 10", true, "10,0 *10,6 *6,10 0,10"},
        {"M 0 0 A 10 5 90 0 1 0 20", true, "0,0 *3,0 *5,4 5,10 *5,16 *3,20 0,20"},
        {"M0 0 A 0 5 0 0 1 10 0", true, "0,0 10,0"},
        {"M0 0 A 5 5 0 0 1 0 0 L 10 0", true, "0,0 10,0"},
        {"M0 0 A 5 5 0 2 0 10 0", false, ""},
        {"M0 0 A 5 5 0 1 0 10", false, ""},
        {"M0 0 Q 30 30 60 0 T 120 0", true, "0,0 *20,20 *40,20 60,0 *80,-20 *100,-20 120,0"},
        {"M0 0 T 30 0", true, "0,0 *0,0 *10,0 30,0"},
        {"M1e1 .5 L-2.5e0,3", true, "10,1 -3,3"},
        {"M0 0 L10 0 M 20 20 L 30 30", true, "0,0 10,0|20,20 30,30"},
        {"", true, ""},
        {"L 10 10", true, "0,0 10,10"},
        {"M 0", false, ""},
        {"M 0 0 X 1 1", false, ""},
        {"10 10", false, ""},
        {"M 0 0 Z 5 5", false, ""},
        {"M 1e400 0", false, ""},
    };
    for (const auto& c : aCases)
    {
        // A new vector for each case keeps the polygons of one text out of the next.
        std::vector<odfio::PathPolygon> aPath;
        EXPECT_EQ(ParsePath(c.pText, aIdentity, aPath), c.bOk) << c.pText;
        // For refused text the result of ParsePath is the whole check; pPoints is not looked at.
        if (!c.bOk)
            continue;
        std::string aGot;
        // Writes the polygons in the notation of pPoints. Two polygons of two corners each give
        // 0,0 10,0|20,20 30,30, so a break between subpaths cannot be mistaken for a line.
        for (const odfio::PathPolygon& r : aPath)
        {
            if (!aGot.empty())
                aGot += '|';
            // The std::string around the star is needed: two character pointers cannot be added,
            // while a pointer and a string can.
            for (std::size_t i = 0; i < r.aPoints.size(); ++i)
                aGot += (i ? " " : "") + std::string(r.aPoints[i].bControl ? "*" : "") +
                        std::to_string(r.aPoints[i].nX) + "," + std::to_string(r.aPoints[i].nY);
            if (r.bClosed)
                aGot += " Z";
        }
        EXPECT_EQ(aGot, c.pPoints) << c.pText;
    }
}

TEST(PathData, PointListsViewBoxesAndAngles)
{
    // A Mapping holds the source box and the rectangle it is stretched into. The two directions
    // scale separately, here by 2 across (200 to 400) and by 1 down (100 to 100).
    Mapping aMap;
    ASSERT_TRUE(ParseViewBox("0 0 200 100", aMap.aBox));
    aMap.nX = 1000, aMap.nY = 2000, aMap.nWidth = 400, aMap.nHeight = 100;
    odfio::PathPolygon aPoly;
    // Commas and spaces may both separate the numbers, even within one list.
    ASSERT_TRUE(ParsePoints("0,0 200,100 100 50", aMap, aPoly));
    // The point 100 50 is mapped to 1000 + 100 * 2 = 1200 and 2000 + 50 = 2050. FormatPoints takes
    // the corner off again, which leaves 200,50: points are written relative to the shape but in
    // 1/100 mm, not in the units of the old view box.
    EXPECT_EQ(FormatPoints(aPoly, 1000, 2000), "0,0 400,100 200,50");
    // Three numbers leave an x without its y, and the whole list is refused.
    EXPECT_FALSE(ParsePoints("0,0 1", aMap, aPoly));
    // A view box takes exactly four numbers; three and five are both refused.
    EXPECT_FALSE(ParseViewBox("0 0 10", aMap.aBox));
    EXPECT_FALSE(ParseViewBox("0 0 10 10 10", aMap.aBox));
    // A curve written and read again is the same curve.
    std::vector<odfio::PathPolygon> aPath(1), aBack;
    // Two control points followed by a corner form a curve. The last control point, 9,9, has no
    // partner and no end point, so it cannot be part of one.
    aPath[0].aPoints = {{0, 0, false}, {5, 5, true}, {10, 5, true}, {20, 0, false}, {9, 9, true}};
    aPath[0].bClosed = true;
    // FormatPath writes the lone control point as a line to it, L 9 9, instead of dropping it.
    EXPECT_EQ(FormatPath(aPath, 0, 0), "M 0 0 C 5 5 10 5 20 0 L 9 9 Z");
    ASSERT_TRUE(ParsePath(FormatPath(aPath, 0, 0), Mapping(), aBack));
    // The path text cannot carry the flag of a lone control point, so the expected value is
    // changed to match before the comparison.
    aPath[0].aPoints.back().bControl = false; // a lone control point is a corner
    EXPECT_EQ(aBack, aPath);

    // Angles are brought into one turn: -90 becomes 270 degrees and 450deg becomes 90. A bare
    // number is in degrees, 100grad is a quarter turn, and pi in rad is half of one. The third
    // decimal is rounded, 12.345 to 1235. A unit that is not known refuses the text, even after a
    // good number.
    const struct
    {
        const char* pText;
        bool bOk;
        std::int32_t n;
    } aAngles[] = {{"45", true, 4500},     {"180.5", true, 18050},  {"-90", true, 27000},
                   {"450deg", true, 9000}, {"100grad", true, 9000}, {"3.14159265rad", true, 18000},
                   {"12.345", true, 1235}, {"fortyfive", false, 0}, {"45 turns", false, 0}};
    for (const auto& c : aAngles)
    {
        std::int32_t n = 0;
        EXPECT_EQ(ParseAngle(c.pText, n), c.bOk) << c.pText;
        if (c.bOk)
        {
            EXPECT_EQ(n, c.n) << c.pText;
        }
    }
    // Zeros at the end of the fraction are dropped, and the point with them when nothing is left,
    // but a zero inside stays: 1205 is 12.05.
    EXPECT_EQ(FormatAngle(4500), "45");
    EXPECT_EQ(FormatAngle(18050), "180.5");
    EXPECT_EQ(FormatAngle(1205), "12.05");
}

// A Transform holds a turn and the place where the shape's own origin lands. Positive angles turn
// counterclockwise on a page whose y runs down, so a quarter turn takes (x, y) to (y, -x). The
// last check shows it: (10, 0) becomes (0, -10) and, moved by (100, 100), ends at (100, 90) with
// its control flag kept.
TEST(PathData, TransformsOfOtherPrograms)
{
    // The steps apply from left to right, so order matters: scale before translate leaves the move
    // at 1000, scale(2) after it doubles it to 2000. Bare angles are radians and bare lengths
    // 1/100 mm, while 1in is 2540. The matrix with 0 -1 1 0 is the quarter turn in another form.
    // Unknown names or units, a wrong number of arguments, trailing text and values out of range,
    // such as 3e9 for a 32-bit place, are refused.
    const struct
    {
        const char* pText;
        bool bOk;
        std::int32_t nAngle, nX, nY;
    } aCases[] = {
        {"rotate(0.5235987755982988) translate(5cm 6cm)", true, 3000, 5000, 6000},
        {"rotate (1.5707963267949) translate (2cm 10cm)", true, 9000, 2000, 10000},
        {"rotate(-1.5707963267948966) translate(1cm,0cm)", true, 27000, 1000, 0},
        {"rotate(90deg) translate(100 200)", true, 9000, 100, 200}, // plain: 1/100 mm
        {"translate(1in 2mm)", true, 0, 2540, 200},
        {"translate(1cm)", true, 0, 1000, 0},
        {"skewX(0.3) rotate(0.5235987755982988) translate(5cm 6cm)", true, 3000, 5000, 6000},
        {"scale(2 3) translate(1cm 1cm)", true, 0, 1000, 1000},
        {"translate(1cm 1cm) scale(2)", true, 0, 2000, 2000},
        // Turning after moving turns the origin about the page's: a quarter turn takes
        // (1 cm, 0) up to (0, -1 cm).
        {"translate(1cm 0cm) rotate(1.5707963267948966)", true, 9000, 0, -1000},
        {"matrix(0 -1 1 0 1cm 2cm)", true, 9000, 1000, 2000},
        {"", false, 0, 0, 0},
        {"rotate(1", false, 0, 0, 0},
        {"spin(1)", false, 0, 0, 0},
        {"rotate(1 2)", false, 0, 0, 0},
        {"translate(1cm 2furlong)", false, 0, 0, 0},
        {"rotate(1e400)", false, 0, 0, 0},
        {"translate(3e9 0)", false, 0, 0, 0},
        {"rotate(0.1) junk", false, 0, 0, 0},
    };
    for (const auto& c : aCases)
    {
        Transform t;
        EXPECT_EQ(ParseTransform(c.pText, t), c.bOk) << c.pText;
        // Angle and place are compared for accepted text alone; the zeros in the refused rows are
        // fillers.
        if (c.bOk)
        {
            EXPECT_EQ(std::make_tuple(t.nAngle, t.nX, t.nY), std::make_tuple(c.nAngle, c.nX, c.nY))
                << c.pText;
        }
    }
    // Written and read again, every angle comes back.
    for (std::int32_t n : {1, 3000, 9000, 17999, 33000, 35999})
    {
        Transform t;
        // Angles are written in radians, so the digits must be enough for rounding to find the
        // same hundredth of a degree, even for 1 and 35999 at the ends of the range. Lengths lose
        // nothing, as three decimals of a centimetre are exactly 1/100 mm.
        ASSERT_TRUE(ParseTransform(FormatTransform({n, -1234, 5678}), t)) << n;
        EXPECT_EQ(std::make_tuple(t.nAngle, t.nX, t.nY), std::make_tuple(n, -1234, 5678));
    }
    // A point of the shape's own goes where the transform puts it.
    EXPECT_EQ((Transform{9000, 100, 100}.Apply({10, 0, true})), (odfio::PathPoint{100, 90, true}));
}
// Rotated shapes in the forms other programs write their transforms, glue points of a shape's
// own with a connector on one, and a path of elliptic arcs.
const char PLACED_FIXTURE[] = R"PY(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout
from odf.draw import Page, Rect, Frame, TextBox, Ellipse, Polygon, Path, CustomShape, EnhancedGeometry, GluePoint, Connector
from odf.text import P
doc = OpenDocumentPresentation()
# python3-odf takes lengths only for a glue point's place; percentages are set as they stand.
from odf.namespaces import SVGNS
def glue(x, y, **kw):
    g = GluePoint(check_grammar=False, **kw)
    g.attributes[(SVGNS, 'x')] = x
    g.attributes[(SVGNS, 'y')] = y
    return g
pl = PageLayout(name="PM1")
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = Page(name="Turned", masterpagename=mp)
doc.presentation.addElement(page)
page.addElement(Rect(x="9cm", y="9cm", width="4cm", height="2cm", transform="rotate(0.5235987755982988) translate(5cm 6cm)"))
f = Frame(width="6cm", height="1cm", transform="rotate (1.5707963267949) translate (2cm 10cm)")
tb = TextBox(); tb.addElement(P(text="upwards")); f.addElement(tb)
page.addElement(f)
page.addElement(Ellipse(width="3cm", height="2cm", transform="scale(2) skewX(0.1) rotate(-0.5235987755982988) translate(1cm 1cm)"))
page.addElement(Polygon(width="1cm", height="0.5cm", viewbox="0 0 1000 500", points="0,0 1000,0 1000,500", transform="rotate(1.5707963267948966) translate(10cm 10cm)"))
cs = CustomShape(x="14cm", y="2cm", width="4cm", height="2cm", id="hub")
cs.addElement(glue("50%", "-25%", id="4", escapedirection="right"))
cs.addElement(glue("1cm", "0.5cm", id="5", align="top-left", escapedirection="down"))
cs.addElement(glue("1cm", "50%", id="6", escapedirection="up"))
cs.addElement(EnhancedGeometry(type="rectangle", viewbox="0 0 21600 21600"))
page.addElement(cs)
page.addElement(Connector(x1="1cm", y1="1cm", x2="15cm", y2="2.5cm", endshape="hub", endgluepoint="5", viewbox="0 0 14000 1500"))
page.addElement(Path(x="1cm", y="15cm", width="2cm", height="1cm", viewbox="0 0 2000 1000", d="M 0 1000 A 1000 1000 0 0 1 2000 1000 Z"))
doc.save(sys.argv[1])
)PY";

// Checks the shape count once in SetUp, so the tests can use the indices 0 to 6 without checking
// again. The order is rectangle, text frame, ellipse, polygon, custom shape, connector and path.
struct PlacedShapesTest : DrawnShapesTest
{
    void SetUp() override
    {
        // A failed ASSERT inside readPeer would return from readPeer alone, and the size checks
        // below would then add a misleading failure about an empty document.
        ASSERT_NO_FATAL_FAILURE(readPeer(PLACED_FIXTURE));
        ASSERT_EQ(maDoc.aPages.size(), 1u);
        ASSERT_EQ(maDoc.aPages[0].aShapes.size(), 7u);
    }
    // The reference points into maDoc and stays valid as long as a test does not change the pages
    // or shapes.
    const odfio::Shape& shape(std::size_t i) const { return maDoc.aPages[0].aShapes.at(i); }
};

TEST_F(PlacedShapesTest, ReadsRotationsGluePointsAndArcs)
{
    // The transform places the shape: svg:x and svg:y are not used.
    auto place = [](const odfio::Shape& s)
    { return std::make_tuple(s.nRotateAngle, s.nX, s.nY, s.nWidth, s.nHeight); };
    // The rectangle has x and y of 9cm, yet it is expected at the (5 cm, 6 cm) of its transform.
    // The angle 0.5235987755982988 is 30 degrees in radians, hence 3000.
    EXPECT_EQ(place(shape(0)), std::make_tuple(3000, 5000, 6000, 4000, 2000));
    EXPECT_EQ(shape(1).eKind, odfio::ShapeKind::TextFrame);
    EXPECT_EQ(place(shape(1)), std::make_tuple(9000, 2000, 10000, 6000, 1000));
    // Scaling and skewing change nothing of the size or the turn.
    EXPECT_EQ(place(shape(2)), std::make_tuple(33000, 1000, 1000, 3000, 2000));
    // A polygon's points carry its rotation: a quarter turn about (10 cm, 10 cm).
    ASSERT_EQ(shape(3).aPath.size(), 1u);
    // The turn is worked into the points, so nRotateAngle must be 0; a turn kept here as well
    // would be applied twice.
    EXPECT_EQ(shape(3).nRotateAngle, 0);
    // Before the turn the points are (0, 0), (1000, 0) and (1000, 500) from the corner. Taking (x,
    // y) to (y, -x) gives (0, 0), (0, -1000) and (500, -1000), and adding (10000, 10000) gives the
    // values below.
    EXPECT_EQ(shape(3).aPath[0].aPoints, points({{10000, 10000}, {10000, 9000}, {10500, 9000}}));

    const auto& rGlue = shape(4).aGluePoints;
    // A point given by a length and a percentage has no place: it is left out.
    ASSERT_EQ(rGlue.size(), 2u);
    // The flag says that the place is a share of the shape's size, in 1/100 percent: 50% is 5000
    // and -25% is -2500. The next point has the flag off and holds lengths, 1cm as 1000 and 0.5cm
    // as 500, together with the corner they are measured from.
    EXPECT_EQ(rGlue[0], (odfio::GluePoint{4, true, 5000, -2500, "", "right"}));
    EXPECT_EQ(rGlue[1], (odfio::GluePoint{5, false, 1000, 500, "top-left", "down"}));
    EXPECT_EQ(shape(5).aEndShape, "hub");
    // The connector refers to the glue point by its id, 5, not by its position in the list, where
    // that point is the second.
    EXPECT_EQ(shape(5).nEndGlue, 5);

    // A half circle over the bottom edge: two quarter curves through the top middle.
    ASSERT_EQ(shape(6).aPath.size(), 1u);
    // The radius is 1000, so the controls lie 552 from the ends of each quarter: 16000 - 552 =
    // 15448 and 2000 - 552 = 1448, mirrored on the right as 2000 + 552 = 2552.
    const std::vector<odfio::PathPoint> aArch = {
        {1000, 16000, false}, {1000, 15448, true}, {1448, 15000, true}, {2000, 15000, false},
        {2552, 15000, true},  {3000, 15448, true}, {3000, 16000, false}};
    EXPECT_EQ(shape(6).aPath[0].aPoints, aArch);
    EXPECT_TRUE(shape(6).aPath[0].bClosed);
}

TEST_F(PlacedShapesTest, WrittenAsOtherProgramsReadThemAndStable)
{
    const std::string aFirst = packageBytes(maDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aFirst.data(), aFirst.size());
    // Equality here also covers rounding: turned places and arc points have to come back as the
    // same whole numbers after being written as text.
    EXPECT_EQ(aBack.aPages, maDoc.aPages);
    EXPECT_EQ(packageStreams(packageBytes(aBack)), packageStreams(aFirst))
        << "save, load, save changed the package";

    const std::string aPath = maDir.file("ours.odp");
    std::ofstream(aPath, std::ios::binary) << aFirst;
    std::string aOut;
    ASSERT_NO_FATAL_FAILURE(expectWellFormed(aPath, "content.xml"));
    // The script prints the first five shapes, which leaves out the connector and the path, and
    // then the glue points. Its two replaced converters must be in place before load, since load
    // is what converts the attributes.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS
# python3-odf knows glue points placed by lengths only: percentages are taken as written.
import odf.attrconverters as ac
for k in ('x', 'y'):
    ac.attrconverters[((SVGNS, k), (DRAWNS, 'glue-point'))] = lambda a, v, e: v
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for s in page.childNodes[:5]:
    a = s.attributes
    print(s.tagName, a.get((SVGNS, 'x')), a.get((DRAWNS, 'transform')), a.get((SVGNS, 'width')))
for g in page.getElementsByType(draw.GluePoint):
    a = g.attributes
    print('glue', a.get((DRAWNS, 'id')), a.get((SVGNS, 'x')), a.get((SVGNS, 'y')), a.get((DRAWNS, 'align')), a.get((DRAWNS, 'escape-direction')))
)";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the package (install python3-odf): " << aOut;
    // Turned shapes have no svg:x, as the transform alone places them, and -30 degrees is written
    // as 330 in radians. The polygon has no transform, since its points are already turned: it is
    // written with the box around them, from 10000 to 10500, so 0.500cm wide although the script
    // made it 1cm. Glue point 6 was left out on reading and does not come back.
    EXPECT_EQ(aOut, "draw:rect None rotate(0.5235987755982988) translate(5.000cm 6.000cm) 4.000cm\n"
                    "draw:frame None rotate(1.5707963267948966) translate(2.000cm 10.000cm) "
                    "6.000cm\n"
                    "draw:ellipse None rotate(5.759586531581288) translate(1.000cm 1.000cm) "
                    "3.000cm\n"
                    "draw:polygon 10.000cm None 0.500cm\n"
                    "draw:custom-shape 14.000cm None 4.000cm\n"
                    "glue 4 50% -25% None right\n"
                    "glue 5 1.000cm 0.500cm top-left down\n");
}
// Every kind of shape carries its event listeners, in order, through writing and reading, and
// the streams stay well-formed.
TEST(ShapeEvents, EveryKindKeepsItsListeners)
{
    using odfio::ShapeKind;
    // The listeners fill different members, so that one written under the wrong attribute or
    // dropped shows up in the comparison. This one has an effect, a direction, a speed and a
    // sound, the next a target, and aVerb a number.
    odfio::ShapeEvent aFade{"dom:click", "fade-out",    "",  "", "fade", "from-left",
                            "fast",      "../bell.wav", true};
    odfio::ShapeEvent aJump{"dom:click", "show", "#Results", "", "", "", "", "", false};
    odfio::ShapeEvent aVerb{"dom:click", "verb", "", "2", "", "", "", "", false};
    odfio::ShapeEvent aHover{"dom:mouseover", "stop", "", "", "", "", "", "", false};
    odfio::PresentationDocument aDoc;
    odfio::DrawPage& rPage = aDoc.aPages.emplace_back();
    rPage.aName = "page1";
    // The order matters below: index 1 is the rectangle, 3 the image and 8 the group.
    const ShapeKind KINDS[] = {
        ShapeKind::TextFrame, ShapeKind::Rectangle,   ShapeKind::PageThumbnail,
        ShapeKind::Image,     ShapeKind::Object,      ShapeKind::Plugin,
        ShapeKind::Ellipse,   ShapeKind::CustomShape, ShapeKind::Group};
    for (ShapeKind e : KINDS)
    {
        // The reference holds until the next emplace_back, which may move the shapes. It is not
        // used beyond its own round of the loop.
        odfio::Shape& r = rPage.aShapes.emplace_back();
        r.eKind = e;
        r.nWidth = r.nHeight = 1000;
        // Both listeners answer the same dom:click, so this also checks that two for one event are
        // kept, and in their order.
        r.aEvents = {aFade, aJump};
        r.aGluePoints.push_back({4, true, 2500, 0, "", "auto"});
        r.aText.push_back({"", -1, {odfio::TextSpan("text")}, "", ""});
    }
    // The image map hangs on the image beside its listeners, so both have to survive as children
    // of one frame.
    rPage.aShapes[3].aImageMap.push_back({});
    rPage.aShapes[3].aHref = "Pictures/1.png";
    // The group is given no glue points or text of its own, just listeners and a child. Its
    // listeners differ from those of the other shapes, so that the child's cannot pass for the
    // group's.
    rPage.aShapes[8].aGluePoints.clear();
    rPage.aShapes[8].aText.clear();
    rPage.aShapes[8].aEvents = {aVerb, aHover};
    // The child is a copy of the rectangle with its listeners, which shows that shapes inside a
    // group keep theirs too.
    rPage.aShapes[8].aChildren.push_back(rPage.aShapes[1]);

    const std::string aBytes = packageBytes(aDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aBytes.data(), aBytes.size());
    ASSERT_EQ(aBack.aPages.size(), 1u);
    const auto& rShapes = aBack.aPages[0].aShapes;
    // The loop indexes both lists with one counter, so the counts must agree before it starts.
    ASSERT_EQ(rShapes.size(), std::size(KINDS));
    for (std::size_t i = 0; i < rShapes.size(); ++i)
        EXPECT_EQ(rShapes[i].aEvents, rPage.aShapes[i].aEvents) << "shape " << i;
    ASSERT_EQ(rShapes[8].aChildren.size(), 1u);
    EXPECT_EQ(rShapes[8].aChildren[0].aEvents, rPage.aShapes[1].aEvents);
    EXPECT_EQ(rShapes[1].aGluePoints.size(), 1u);
    EXPECT_EQ(rShapes[3].aImageMap.size(), 1u);

    TempDir aDir;
    const std::string aPath = aDir.file("events.odp");
    std::ofstream(aPath, std::ios::binary) << aBytes;
    std::string aXml, aOut;
    ASSERT_EQ(quortest::run({"unzip", "-p", aPath, "content.xml"}, &aXml), 0);
    // The same check as expectWellFormed makes, spelled out here because a plain TEST has no
    // fixture to take it from.
    std::ofstream(aDir.file("content.xml"), std::ios::binary) << aXml;
    EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aDir.file("content.xml")}, &aOut), 0)
        << aOut;
}

// Hyperlinks: a field span whose text is what the link shows, its spans, spaces and breaks
// included; what fields and links inside a link show is part of its text.
TEST(HyperlinkText, LinksKeepTheirAddressTargetAndTextThroughSaveAndLoad)
{
    // The script nests what a link can hold: repeated spaces, a styled span, a line break, a page
    // number and a second link. The False in the inner addElement turns off python3-odf's grammar
    // check, which otherwise refuses a link within a link.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, TextProperties
from odf import draw as D, text as T
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
bold = Style(name="T1", family="text")
bold.addElement(TextProperties(fontweight="bold"))
doc.automaticstyles.addElement(bold)
page = D.Page(name="One", masterpagename=mp)
doc.presentation.addElement(page)
f = D.Frame(x="1cm", y="1cm", width="20cm", height="5cm")
tb = D.TextBox(); f.addElement(tb)
p = T.P(text="Go ")
a = T.A(href="http://example.org/?q=1&r=<2>", targetframename="_self", type="simple", text="two")
a.addElement(T.S(c=2)); a.addElement(T.Span(stylename=bold, text="words")); a.addElement(T.LineBreak())
a.addElement(T.PageNumber(text="7")); a.addElement(T.A(href="inner", text="in"), False)
p.addElement(a)
s = T.Span(stylename=bold, text="; ")
s.addElement(T.A(href="mailto:ann@example.org", text="mail"))
p.addElement(s)
p.addElement(T.A(href="empty"))
tb.addElement(p)
page.addElement(f)
doc.save(sys.argv[1]))";
    TempDir aDir;
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aDir.file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    const std::string aBytes = readFile(aDir.file("peer.odp"));
    const odfio::PresentationDocument aDoc = odfio::ReadPackage(aBytes.data(), aBytes.size());
    const auto& rSpans = aDoc.aPages.at(0).aShapes.at(0).aText.at(0).aSpans;
    // Plain text, the long link, styled text, the link within that styled span, and the link
    // without text make five spans. The parts nested in the long link add none of their own.
    ASSERT_EQ(rSpans.size(), 5u);
    EXPECT_EQ(rSpans[0].aText, "Go ");
    EXPECT_EQ(rSpans[1].aField, "text:a");
    // The pieces are joined in order: two, two spaces from the one space element, words, a newline
    // for the break, 7 from the page number, and in from the inner link.
    EXPECT_EQ(rSpans[1].aText, "two  words\n7in");
    // The address is held unescaped, with a plain ampersand and angle brackets; it is escaped
    // again when it is written to XML.
    EXPECT_EQ(rSpans[1].aFieldAttributes.Get("xlink:href"), "http://example.org/?q=1&r=<2>");
    EXPECT_EQ(rSpans[1].aFieldAttributes.Get("office:target-frame-name"), "_self");
    EXPECT_EQ(rSpans[2].aText, "; ");
    EXPECT_EQ(rSpans[3].aField, "text:a");
    // The link sits inside a styled span and takes over that span's style, since spans in the
    // model are a flat list and cannot nest.
    EXPECT_EQ(rSpans[3].aStyle, "T1");
    EXPECT_EQ(rSpans[3].aText, "mail");
    EXPECT_EQ(rSpans[4].aField, "text:a");
    // A link that shows nothing keeps its span, so its address is not lost.
    EXPECT_EQ(rSpans[4].aText, "");

    const std::string aFirst = packageBytes(aDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aFirst.data(), aFirst.size());
    EXPECT_EQ(aBack.aPages, aDoc.aPages);
    EXPECT_EQ(packageStreams(packageBytes(aBack)), packageStreams(aFirst))
        << "save, load, save changed the package";
}

// Tables: what python3-odf writes (a design, options, repeated columns and cells, a row shorter
// than the table, a cell with two paragraphs) is read, a repeat count far beyond any table is
// bounded, and what we write python3-odf reads with the same design, options and texts.
TEST(TableFrames, TablesKeepDesignOptionsAndCellsThroughPeersAndSaves)
{
    // The table declares three columns. The second row has a single cell with two paragraphs, and
    // the third has one cell repeated two million times, which tests the bound.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf import draw as D, text as T, table as TB
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = D.Page(name="One", masterpagename=mp)
doc.presentation.addElement(page)
f = D.Frame(name="Sales", x="1cm", y="2cm", width="14cm", height="3cm")
t = TB.Table(templatename="orange", usefirstrowstyles="true", uselastcolumnstyles="true")
t.addElement(TB.TableColumn(numbercolumnsrepeated="2")); t.addElement(TB.TableColumn())
r = TB.TableRow(); t.addElement(r)
for s in ["a", "b", "c"]:
    c = TB.TableCell(); c.addElement(T.P(text=s)); r.addElement(c)
r = TB.TableRow(); t.addElement(r)
c = TB.TableCell(); c.addElement(T.P(text="x")); c.addElement(T.P(text="y")); r.addElement(c)
r = TB.TableRow(); t.addElement(r)
r.addElement(TB.TableCell(numbercolumnsrepeated="2000000"))
f.addElement(t)
page.addElement(f)
doc.save(sys.argv[1]))";
    TempDir aDir;
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aDir.file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    const std::string aBytes = readFile(aDir.file("peer.odp"));
    const odfio::PresentationDocument aDoc = odfio::ReadPackage(aBytes.data(), aBytes.size());
    const odfio::Shape& rShape = aDoc.aPages.at(0).aShapes.at(0);
    // The checks that follow read aTable, which has a meaning for this kind of shape, so another
    // kind ends the test.
    ASSERT_EQ(rShape.eKind, odfio::ShapeKind::Table);
    EXPECT_EQ(rShape.aName, "Sales");
    EXPECT_EQ(rShape.nWidth, 14000);
    const odfio::Table& rTable = rShape.aTable;
    EXPECT_EQ(rTable.aTemplate, "orange");
    // Two options are set in the script, the first row and the last column, and they sit at
    // positions 0 and 4; the rest must read as off.
    const bool aOptions[] = {true, false, false, false, true, false};
    for (int i = 0; i < odfio::Table::OptionCount; ++i)
        EXPECT_EQ(rTable.aOptions[i], aOptions[i]) << i;
    // the repeated cell is bounded, and every row is as wide as the widest
    EXPECT_EQ(rTable.nColumns, 1024);
    ASSERT_EQ(rTable.aRows.size(), 3u);
    for (const auto& rRow : rTable.aRows)
        EXPECT_EQ(rRow.size(), 1024u);
    // Cells are addressed by row and then column, and each cell is a list of paragraphs.
    EXPECT_EQ(rTable.aRows[0][2].at(0).aSpans.at(0).aText, "c");
    ASSERT_EQ(rTable.aRows[1][0].size(), 2u);
    EXPECT_EQ(rTable.aRows[1][0][1].aSpans.at(0).aText, "y");
    // The row has one cell in the file; the places added to fill it up to the full width are cells
    // without paragraphs.
    EXPECT_TRUE(rTable.aRows[1][1].empty());

    // a small table of our own, saved and read by python3-odf and by ourselves
    odfio::PresentationDocument aSmall = aDoc;
    // The reference goes into the copy, so aDoc keeps the wide table.
    odfio::Table& rSmall = aSmall.aPages[0].aShapes[0].aTable;
    // The width is stored apart from the rows, so it has to be cut together with them.
    rSmall.nColumns = 3;
    // Drops the row with the repeated cell, the one that made the table 1024 wide; two rows
    // remain.
    rSmall.aRows.pop_back();
    for (auto& rRow : rSmall.aRows)
        rRow.resize(3);
    // The spans and the styles are grids beside aRows with one entry per cell. They are cut to the
    // same two rows of three, so that the model matches what reading the saved table gives.
    rSmall.aCellSpans.pop_back();
    for (auto& rRow : rSmall.aCellSpans)
        rRow.resize(3);
    rSmall.aCellStyles.pop_back();
    for (auto& rRow : rSmall.aCellStyles)
        rRow.resize(3);
    // This option was off in the peer's table, so the script below can see that a change made in
    // the model reaches the file.
    rSmall.aOptions[odfio::Table::BandingColumns] = true;
    const std::string aFirst = packageBytes(aSmall);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aFirst.data(), aFirst.size());
    EXPECT_EQ(aBack.aPages, aSmall.aPages);
    EXPECT_EQ(packageStreams(packageBytes(aBack)), packageStreams(aFirst))
        << "save, load, save changed the package";
    const std::string aPath = aDir.file("ours.odp");
    std::ofstream(aPath, std::ios::binary) << aFirst;
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import table as TB, teletype
doc = load(sys.argv[1])
t = doc.getElementsByType(TB.Table)[0]
print(t.getAttribute("templatename"), t.getAttribute("usefirstrowstyles"),
      t.getAttribute("usebandingcolumnsstyles"), t.getAttribute("usebandingrowsstyles"))
for r in t.getElementsByType(TB.TableRow):
    print("|".join(" ".join(teletype.extractText(p) for p in c.childNodes) for c in r.getElementsByType(TB.TableCell))))";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pRead, aPath}, &aOut), 0) << aOut;
    // The unset row banding prints as None. In the last line the two paragraphs of the first cell
    // are joined by a space, and the two bars show that the empty cells are written too.
    EXPECT_EQ(aOut, "orange true true None\na|b|c\nx y||\n");
}

// Merged cells: python3-odf's spans and covered cells are read, written back the same way, and
// read by python3-odf again.
TEST(TableFrames, MergedCellsKeepTheirSpansThroughPeersAndSaves)
{
    // The merged cell covers two columns and two rows. The places it hides are covered cells: one
    // beside it, and below it a single element repeated twice.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf import draw as D, text as T, table as TB
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Plain", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = D.Page(name="One", masterpagename=mp)
doc.presentation.addElement(page)
f = D.Frame(x="1cm", y="2cm", width="9cm", height="2cm")
t = TB.Table()
t.addElement(TB.TableColumn(numbercolumnsrepeated="3"))
r = TB.TableRow(); t.addElement(r)
c = TB.TableCell(numbercolumnsspanned="2", numberrowsspanned="2"); c.addElement(T.P(text="m"))
r.addElement(c); r.addElement(TB.CoveredTableCell()); r.addElement(TB.TableCell())
r = TB.TableRow(); t.addElement(r)
r.addElement(TB.CoveredTableCell(numbercolumnsrepeated="2")); r.addElement(TB.TableCell())
f.addElement(t)
page.addElement(f)
doc.save(sys.argv[1]))";
    TempDir aDir;
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aDir.file("peer.odp")}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    const std::string aBytes = readFile(aDir.file("peer.odp"));
    const odfio::PresentationDocument aDoc = odfio::ReadPackage(aBytes.data(), aBytes.size());
    const odfio::Table& rTable = aDoc.aPages.at(0).aShapes.at(0).aTable;
    using Span = odfio::Table::CellSpan;
    // The cell that spans holds {2, 2}, a cell hidden under it {0, 0} and an ordinary cell {1, 1}.
    // The repeated covered cell of the second row is expanded into two entries, so the grid stays
    // three wide.
    const std::vector<std::vector<Span>> aSpans = {{{2, 2}, {0, 0}, {1, 1}},
                                                   {{0, 0}, {0, 0}, {1, 1}}};
    EXPECT_EQ(rTable.aCellSpans, aSpans);
    EXPECT_EQ(rTable.aRows.at(0).at(0).at(0).aSpans.at(0).aText, "m");

    const std::string aFirst = packageBytes(aDoc);
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aFirst.data(), aFirst.size());
    const odfio::Table& rBack = aBack.aPages.at(0).aShapes.at(0).aTable;
    // Spans, cells and width are compared one by one, so a failure names the part that changed.
    EXPECT_EQ(rBack.aCellSpans, aSpans);
    EXPECT_EQ(rBack.aRows, rTable.aRows);
    EXPECT_EQ(rBack.nColumns, rTable.nColumns);
    const std::string aPath = aDir.file("ours.odp");
    std::ofstream(aPath, std::ios::binary) << aFirst;
    // A cell without span attributes gives None, which the script prints as 1. It goes over the
    // row's children, since getElementsByType for plain cells would pass over the covered ones.
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import table as TB
doc = load(sys.argv[1])
for r in doc.getElementsByType(TB.TableRow):
    print(" ".join("covered" if c.qname[1] == "covered-table-cell" else "%s,%s" % (
        c.getAttribute("numbercolumnsspanned") or 1, c.getAttribute("numberrowsspanned") or 1)
        for c in r.childNodes)))";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pRead, aPath}, &aOut), 0) << aOut;
    // The second row shows the word covered twice, so the hidden cells are written as separate
    // elements and not as one with a repeat count, as the peer had them.
    EXPECT_EQ(aOut, "2,2 covered 1,1\ncovered covered 1,1\n");
}
} // namespace drawnshapestest
} // namespace
