// Graphic object shapes in the text document: a picture the office's graphic provider read from
// a file python3-pil wrote, sized and put into the text in place of a range, stored as a frame
// python3-odf and pandoc read; shapes without a picture or with a bad size refused.
#include <textobjects.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextContent.hxx>
#include <com/tav/quor/text/XTextContentInsert.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/text/XTextDocument.hxx>
#include <osl/file.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

namespace
{
namespace graphicshapetest
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace graphic = com::tav::quor::graphic;
namespace lang = com::tav::quor::lang;
namespace text = com::tav::quor::text;
using rtl::OUString;

// A full path, so that a python3 found earlier on the PATH, which may lack the odf and PIL modules
// the scripts import, is not picked up instead.
const std::string PYTHON = "/usr/bin/python3";

// Uses EXPECT_EQ because gtest's fatal assertions need a function that returns void. After a
// failed run the output is still handed back, so the caller's comparison runs on it as well. rArgs
// must hold at least the program's name, since the message reads rArgs[0].
std::string runTool(const std::vector<std::string>& rArgs)
{
    std::string aOut;
    std::string aErr;
    const int nStatus = quortest::run(rArgs, &aOut, std::string(), &aErr);
    EXPECT_EQ(0, nStatus) << rArgs[0]
                          << " failed (install python3-odf, python3-pil and pandoc): " << aErr;
    return aOut;
}

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aURL);
    return aURL;
}

// The graphic of a 40 by 30 pixel PNG at 96 dpi, read by the office's graphic provider.
orv::Reference<graphic::XGraphic> pictureGraphic(const quortest::TempDir& rDir)
{
    const std::string aPath = rDir.file("blue.png");
    // The path travels as sys.argv[1] instead of being pasted into the script, so it needs no
    // quoting for Python.
    runTool({PYTHON, "-c",
             "import sys\nfrom PIL import Image\nImage.new('RGB', (40, 30), (0, 0, 255))"
             ".save(sys.argv[1])",
             aPath});
    office::OfficeSetup aSetup;
    aSetup.components = {u"libgraphicprovider.so"};
    // Static, so the office context is created at the first call from that call's setup and reused
    // by later calls; changing aSetup on a later call would have no effect.
    static const orv::Reference<orv::XComponentContext> xContext =
        office::createOfficeContext(aSetup);
    orv::Reference<graphic::XGraphicProvider> xProvider(
        orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.graphic.GraphicProvider"),
        orv::QUERY_THROW);
    return xProvider->queryGraphic({beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(aPath)),
                                                         beans::PropertyState_DIRECT_VALUE)});
}

// The members are initialised in the order they are declared: xText and xShape both start from
// xDoc, so xDoc must stay first. The shape comes from the document's own factory but stands
// nowhere in the text until insert() puts it there.
struct Fixture
{
    orv::Reference<text::XTextDocument> xDoc{textdoc::createTextDocument(), orv::QUERY_THROW};
    orv::Reference<text::XSimpleText> xText{xDoc->getText(), orv::QUERY_THROW};
    orv::Reference<drawing::XShape> xShape{
        orv::Reference<lang::XMultiServiceFactory>(xDoc, orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.drawing.GraphicObjectShape"),
        orv::QUERY_THROW};
    orv::Reference<beans::XPropertySet> props() const
    {
        return orv::Reference<beans::XPropertySet>(xShape, orv::QUERY_THROW);
    }
    // The text's characters [nStart, nEnd).
    orv::Reference<text::XTextCursor> range(sal_Int16 nStart, sal_Int16 nEnd) const
    {
        // One step places the cursor, the second extends it: range(6, 13) moves 6 characters
        // without selecting, then selects 13 - 6 = 7. The difference is an int after promotion,
        // hence the cast back.
        auto xCursor = xText->createTextCursor();
        xCursor->goRight(nStart, false);
        xCursor->goRight(sal_Int16(nEnd - nStart), true);
        return xCursor;
    }
    // bAbsorb decides what becomes of the text in xAt: true lets the picture take its place, false
    // puts the picture at the start of the range and leaves the text.
    void insert(const orv::Reference<text::XTextRange>& xAt, bool bAbsorb) const
    {
        orv::Reference<text::XTextContentInsert>(xText, orv::QUERY_THROW)
            ->insertTextContent(xAt, orv::Reference<text::XTextContent>(xShape, orv::QUERY_THROW),
                                bAbsorb);
    }
};

TEST(GraphicShape, APictureReplacesTheRangeItIsPutInWithAndIsStoredAsAFrame)
{
    quortest::TempDir aDir;
    Fixture f;
    f.xText->setString(u"Hello [field] world");
    // Set before the graphic and in a ratio unlike the picture's 40 by 30, so the later checks
    // would show if setting the graphic or inserting the shape changed the size. 2500 by 1200 is
    // stored as 25.00mm by 12.00mm.
    f.xShape->setSize(awt::Size(2500, 1200));
    f.props()->setPropertyValue(u"Graphic", orv::Any(pictureGraphic(aDir)));
    // Characters 6 to 13 are the seven of "[field]". The spaces on both sides stay, which is why
    // the text then reads "Hello  world" with two of them.
    f.insert(f.range(6, 13), true);
    EXPECT_EQ(u"Hello  world", f.xText->getString());
    EXPECT_EQ(awt::Size(2500, 1200), f.xShape->getSize());
    auto xAnchor = orv::Reference<text::XTextContent>(f.xShape, orv::QUERY_THROW)->getAnchor();
    ASSERT_TRUE(xAnchor.is());
    EXPECT_EQ(u"Hello ", f.range(0, 6)->getString());
    // The shape was given no name, so this one comes from putting it into the document.
    EXPECT_EQ(
        u"Image1",
        orv::Reference<com::tav::quor::container::XNamed>(f.xShape, orv::QUERY_THROW)->getName());

    const std::string aPath = aDir.file("picture.odt");
    orv::Reference<frame::XStorable>(f.xDoc, orv::QUERY_THROW)
        ->storeToURL(fileUrl(aPath),
                     {beans::PropertyValue(u"FilterName", 0, orv::Any(OUString(u"writer8")),
                                           beans::PropertyState_DIRECT_VALUE)});
    // The 40x30 comes from decoding the bytes found in the package, so the picture itself must
    // have been stored, not just a frame that names it.
    EXPECT_EQ("Image1 25.00mm 12.00mm Pictures/1.png image/png 40x30 | Hello  world\n",
              runTool({PYTHON, "-c", R"(
import sys, io
from odf.opendocument import load
from odf import draw, teletype
from PIL import Image
doc = load(sys.argv[1])
for f in doc.getElementsByType(draw.Frame):
    href = f.getElementsByType(draw.Image)[0].getAttribute('href')
    kind, data, mediatype = doc.Pictures[href]
    picture = Image.open(io.BytesIO(data))
    print(f.getAttribute('name'), f.getAttribute('width'), f.getAttribute('height'), href,
          mediatype, '%dx%d' % picture.size, '|', teletype.extractText(f.parentNode))
)",
                       aPath}));
    EXPECT_EQ("Hello ![](Pictures/1.png){width=\"25.00mm\" height=\"12.00mm\"} world\n",
              runTool({"pandoc", "-f", "odt", "-t", "markdown", aPath}));
}

TEST(GraphicShape, WithoutAbsorbingThePictureStandsAtTheRangesStartAndTheTextStays)
{
    quortest::TempDir aDir;
    Fixture f;
    f.xText->setString(u"Hello world");
    f.props()->setPropertyValue(u"Graphic", orv::Any(pictureGraphic(aDir)));
    f.insert(f.range(6, 11), false);
    EXPECT_EQ(u"Hello world", f.xText->getString());
    // No size was set, and none is derived from the picture's pixels.
    EXPECT_EQ(awt::Size(0, 0), f.xShape->getSize());
    // Disposing takes the shape out of the text: its anchor is then empty, although the fixture
    // still holds the object.
    orv::Reference<text::XTextContent>(f.xShape, orv::QUERY_THROW)->dispose();
    EXPECT_FALSE(orv::Reference<text::XTextContent>(f.xShape, orv::QUERY_THROW)->getAnchor().is());
}

TEST(GraphicShape, RefusesBadSizesPlacesGraphicsWithoutAPictureAndInsertingWithoutOne)
{
    Fixture f;
    f.xText->setString(u"Hello");
    // Refused are a negative width, a negative height and a width of 1000001. The size read
    // afterwards is still 0 by 0, so a refused call leaves nothing behind.
    for (const awt::Size& r : {awt::Size(-1, 10), awt::Size(10, -1), awt::Size(1000001, 10)})
        EXPECT_THROW(f.xShape->setSize(r), lang::IllegalArgumentException);
    EXPECT_EQ(awt::Size(0, 0), f.xShape->getSize());
    for (const awt::Point& r : {awt::Point(1000001, 0), awt::Point(0, -1000001)})
        EXPECT_THROW(f.xShape->setPosition(r), lang::IllegalArgumentException);
    EXPECT_EQ(awt::Point(0, 0), f.xShape->getPosition());
    // The bound itself is allowed: -1000000 is taken where -1000001 was refused. Unlike a size, a
    // position may be negative.
    f.xShape->setPosition(awt::Point(-1000000, 25));
    EXPECT_EQ(awt::Point(-1000000, 25), f.xShape->getPosition());
    // A void value, a number, a file name and a null reference of the right type: having the type
    // XGraphic is not enough without a picture in it.
    for (const orv::Any& a : {orv::Any(), orv::Any(sal_Int32(5)), orv::Any(OUString(u"x.png")),
                              orv::Any(orv::Reference<graphic::XGraphic>())})
        EXPECT_THROW(f.props()->setPropertyValue(u"Graphic", a), lang::IllegalArgumentException);
    // None of the values above was taken, so the shape still has no picture and cannot go into the
    // text.
    EXPECT_THROW(f.insert(f.range(0, 0), false), lang::IllegalArgumentException);
    EXPECT_EQ(u"Hello", f.xText->getString());
}

} // namespace graphicshapetest
} // namespace
