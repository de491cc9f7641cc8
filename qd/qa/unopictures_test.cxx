// Pictures and fills chosen through the shapes' properties, as another program reads them from
// the saved package: a graphic from the graphic provider and a picture file named by its URL
// are embedded; a gradient, a hatch, a fill bitmap and a transparency are written with their
// definitions. Names and files the document cannot use are refused and change nothing.

#include "xmlpackagetesting.hxx"

#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdograf.hxx>
#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace graphic = com::tav::quor::graphic;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Sets graphics and fills on shapes through their property sets, then judges the result from
// outside: the document is saved as a package and a Python script reads it with PIL and the odf
// module, so the program's own import takes no part. The fixture writes small picture files into a
// temporary directory, completes a new Impress document, puts a model over it and fetches the
// first slide from that model. Shapes made by add() go onto this slide in the order of the calls,
// and both tests rely on that order. One test goes through the save and compares the script's
// output as a single text; the other stays in memory and checks that refused values leave the
// shapes as they were.
const char PYTHON[] = "/usr/bin/python3";

// Two pictures: blue.png 40 x 30 pixels, red.png 20 x 10; and a file that is no picture.
const char PICTURES[] = R"(
import sys
from PIL import Image
Image.new('RGB', (40, 30), (0, 0, 255)).save(sys.argv[1] + '/blue.png')
Image.new('RGB', (20, 10), (255, 0, 0)).save(sys.argv[1] + '/red.png')
open(sys.argv[1] + '/words.png', 'w').write('no picture')
)";

// Each shape of the first page: an image's picture as PIL sees it in the package, or a
// rectangle's fill with the definition its name finds (in the package for a fill image) and
// an opacity of its own.
const char READER[] = R"(
import io, sys, zipfile
from PIL import Image
from odf.opendocument import load
from odf.namespaces import DRAWNS, STYLENS, XLINKNS
from odf import draw
path = sys.argv[1]
package = zipfile.ZipFile(path)
doc = load(path)
styles = {e.attributes.get((STYLENS, "name")): e for e in doc.automaticstyles.childNodes
          if e.qname == (STYLENS, "style")}
defs = {(e.qname[1], e.attributes.get((DRAWNS, "name"))): e for e in doc.styles.childNodes
        if e.qname[0] == DRAWNS}
def picture(href):
    image = Image.open(io.BytesIO(package.read(href))).convert('RGB')
    return "%dx%d %02x%02x%02x" % (image.size + image.getpixel((image.size[0] // 2, image.size[1] // 2)))
page = doc.presentation.getElementsByType(draw.Page)[0]
for shape in page.childNodes:
    if shape.qname == (DRAWNS, "frame"):
        image = shape.getElementsByType(draw.Image)[0]
        print("image", picture(image.attributes[(XLINKNS, "href")]))
        continue
    if (DRAWNS, "style-name") not in shape.attributes:
        continue  # the slide's placeholders
    props = [e for e in styles[shape.attributes[(DRAWNS, "style-name")]].childNodes
             if e.qname == (STYLENS, "graphic-properties")][0].attributes
    fill = props[(DRAWNS, "fill")]
    facts = ["rect", fill]
    for kind, key in (("gradient", "fill-gradient-name"), ("hatch", "fill-hatch-name"),
                      ("fill-image", "fill-image-name")):
        if fill == kind.split("-")[-1].replace("image", "bitmap"):
            d = defs.get((kind, props.get((DRAWNS, key))))
            if d is None:
                facts.append("MISSING")
            elif kind == "gradient":
                facts.append("%s %s-%s" % (d.attributes[(DRAWNS, "style")], d.attributes[(DRAWNS, "start-color")], d.attributes[(DRAWNS, "end-color")]))
            elif kind == "hatch":
                facts.append("%s %s" % (d.attributes[(DRAWNS, "style")], d.attributes[(DRAWNS, "color")]))
            else:
                facts.append(picture(d.attributes[(XLINKNS, "href")]))
    if (DRAWNS, "opacity") in props:
        facts.append("opacity=" + props[(DRAWNS, "opacity")])
    print(" ".join(facts))
)";

// Takes the path as UTF-8 bytes and gives the URL form that the picture properties and the graphic
// provider expect; the conversion hands its result back through aURL.
OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aURL);
    return aURL;
}

// Loads a picture through the provider service, so that a test can hand the Graphic property an
// object instead of a URL. The table of refused values also calls this for words.png, outside
// EXPECT_THROW: there the call has to return normally, and the refusal is expected from
// setPropertyValue.
orv::Reference<graphic::XGraphic> providerGraphic(const std::string& rPath)
{
    office::OfficeSetup aSetup;
    aSetup.components = {u"libgraphicprovider.so"};
    // The static context is made once, by the first call, and shared by the later ones; they fill
    // aSetup again, but the initialiser no longer runs.
    static const orv::Reference<orv::XComponentContext> xContext =
        office::createOfficeContext(aSetup);
    orv::Reference<graphic::XGraphicProvider> xProvider(
        orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.graphic.GraphicProvider"),
        orv::QUERY_THROW);
    return xProvider->queryGraphic({beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(rPath)),
                                                         beans::PropertyState_DIRECT_VALUE)});
}

// GoogleTest makes a new fixture object for each test, so directory, document, model and shape
// counter start afresh. Members are destroyed in reverse order of declaration: the slide and the
// model are released before mpDoc, which the model was given as a plain pointer, and the temporary
// directory goes last.
struct UnoPicturesTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        std::string aOut;
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs, at a
        // time when no model has been made.
        ASSERT_EQ(quortest::run({PYTHON, "-c", PICTURES, maDir.path().string()}, &aOut), 0)
            << "python3-pil could not write the pictures (install python3-pil): " << aOut;
        // The document is completed before the model is put on it, because the slide is asked for
        // through the model right afterwards.
        mpDoc->CompleteNewOrLoad(NEW_DOC);
        mxModel = new QdXBrevantDocument(mpDoc.get(), false);
        orv::Reference<drawing::XDrawPagesSupplier>(mxModel.get())
            ->getPageCollection()
            ->getByIndex(0) >>= mxSlide;
    }
    void TearDown() override
    {
        // The model is empty if SetUp stopped at the pictures, hence the check. Disposing comes
        // before the application reset and while mpDoc still exists.
        if (mxModel.is())
            mxModel->dispose();
        Application::ImplResetForTest();
    }
    // A shape of the service on the slide, with its size, in a row of 4 cm cells.
    orv::Reference<beans::XPropertySet> add(const char16_t* pService)
    {
        const orv::Reference<drawing::XShape> xShape(mxModel->createInstance(pService),
                                                     orv::QUERY_THROW);
        mxSlide->add(xShape);
        // The counter rises after use, so the shapes start at x = 1000, 5000, 9000 and so on. With
        // a width of 3000 a gap of 1000 stays between neighbours and no two shapes overlap.
        xShape->setPosition(awt::Point(1000 + 4000 * mnShapes++, 1000));
        xShape->setSize(awt::Size(3000, 3000));
        return orv::Reference<beans::XPropertySet>(xShape, orv::QUERY_THROW);
    }
    // The file need not exist: the refusal test names missing.png this way.
    OUString url(const char* pName) const { return fileUrl(maDir.file(pName)); }

    quortest::TempDir maDir{"qd-unopictures"};
    std::unique_ptr<QdDrawDocument> mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdXBrevantDocument> mxModel;
    orv::Reference<drawing::XDrawPage> mxSlide;
    int mnShapes = 0;
};

TEST_F(UnoPicturesTest, PicturesAndFillsSetThroughTheShapesAreSavedWithTheirDefinitions)
{
    // The two pictures differ in size and colour, 40 x 30 blue against 20 x 10 red, so the
    // reader's output tells which one arrived in which shape.
    add(u"com.tav.quor.drawing.GraphicObjectShape")
        ->setPropertyValue(u"Graphic", orv::Any(providerGraphic(maDir.file("blue.png"))));
    add(u"com.tav.quor.drawing.GraphicObjectShape")
        ->setPropertyValue(u"GraphicURL", orv::Any(url("red.png")));

    // The empty braces value-initialise the structure, so the members not assigned below have
    // defined values.
    awt::Gradient aGradient{};
    aGradient.Style = awt::GradientStyle_LINEAR;
    aGradient.StartColor = 0xFF0000;
    aGradient.EndColor = 0x0000FF;
    aGradient.StartIntensity = aGradient.EndIntensity = 100;
    const auto xGradient = add(u"com.tav.quor.drawing.RectangleShape");
    xGradient->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_GRADIENT));
    xGradient->setPropertyValue(u"FillGradient", orv::Any(aGradient));
    // The property counts transparency while the package stores opacity, its complement: 25 here
    // is expected as 75% in the saved file.
    xGradient->setPropertyValue(u"FillTransparence", orv::Any(sal_Int16(25)));

    const auto xHatch = add(u"com.tav.quor.drawing.RectangleShape");
    xHatch->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_HATCH));
    // The reader prints the hatch's style and colour; the last two numbers of the structure are
    // not compared.
    xHatch->setPropertyValue(
        u"FillHatch", orv::Any(drawing::Hatch{drawing::HatchStyle_DOUBLE, 0x008000, 200, 450}));

    const auto xBitmap = add(u"com.tav.quor.drawing.RectangleShape");
    xBitmap->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_BITMAP));
    // This is the picture the first shape already shows. The reader follows the fill image's own
    // link, so it has to resolve to the same blue pixels independently of the image.
    xBitmap->setPropertyValue(u"FillBitmapURL", orv::Any(url("blue.png")));

    // what the properties read back
    EXPECT_EQ(xGradient->getPropertyValue(u"FillGradient").get<awt::Gradient>().EndColor, 0x0000FF);
    EXPECT_EQ(xGradient->getPropertyValue(u"FillTransparence").get<sal_Int16>(), 25);
    EXPECT_EQ(xHatch->getPropertyValue(u"FillHatch").get<drawing::Hatch>().Color, 0x008000);
    // The text of the URL is left open and just has to be there; the picture behind it is checked
    // in the package.
    EXPECT_FALSE(xBitmap->getPropertyValue(u"FillBitmapURL").get<OUString>().isEmpty());

    const std::string aPath = maDir.file("saved.odp");
    ASSERT_TRUE(qdtest::SavePackage(*mpDoc, aPath));
    std::string aOut;
    // An uncaught Python exception, such as a missing module or attribute, gives a nonzero status
    // and stops the test before partial output is compared. The reader matches a definition to a
    // fill by the last part of its element name: fill-image gives image, which it turns into
    // bitmap, while gradient and hatch stay as they are.
    ASSERT_EQ(quortest::run({PYTHON, "-c", READER, aPath}, &aOut), 0)
        << "python3-odf or python3-pil could not read the package: " << aOut;
    // One line per shape, in the order they were added. The colour is that of the middle pixel,
    // (20, 15) in the 40 x 30 picture, and a fill whose name finds no definition would print
    // MISSING.
    EXPECT_EQ(aOut, "image 40x30 0000ff\n"
                    "image 20x10 ff0000\n"
                    "rect gradient linear #ff0000-#0000ff opacity=75%\n"
                    "rect hatch double #008000\n"
                    "rect bitmap 40x30 0000ff\n");
}

// A name the document has no entry of, a file that holds no picture or is missing, a value of
// the wrong type: refused, and the shape keeps what it had.
TEST_F(UnoPicturesTest, UnknownNamesAndFilesWithoutAPictureAreRefused)
{
    const auto xGraphic = add(u"com.tav.quor.drawing.GraphicObjectShape");
    // Gives the shape a valid picture first, so that the refused ones below have something they
    // could wrongly replace.
    xGraphic->setPropertyValue(u"GraphicURL", orv::Any(url("red.png")));
    const auto xBox = add(u"com.tav.quor.drawing.RectangleShape");
    xBox->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_SOLID));
    // The rows share two shapes and run one after the other, so a value that slipped through would
    // still be there for the checks after the loop. The transparency of 101 has the right type and
    // lies just above full transparency.
    const struct
    {
        orv::Reference<beans::XPropertySet> xShape;
        const char16_t* pName;
        orv::Any aValue;
    } aCases[] = {
        {xBox, u"FillGradientName", orv::Any(OUString(u"No such gradient"))},
        {xBox, u"FillHatchName", orv::Any(OUString(u"No such hatch"))},
        {xBox, u"FillBitmapName", orv::Any(OUString(u"No such bitmap"))},
        {xBox, u"FillGradientName", orv::Any(sal_Int32(7))},
        {xBox, u"FillBitmapURL", orv::Any(url("words.png"))},
        {xBox, u"FillBitmapURL", orv::Any(url("missing.png"))},
        {xBox, u"FillTransparence", orv::Any(sal_Int16(101))},
        {xGraphic, u"GraphicURL", orv::Any(url("words.png"))},
        {xGraphic, u"GraphicURL", orv::Any(url("missing.png"))},
        {xGraphic, u"Graphic", orv::Any(providerGraphic(maDir.file("words.png")))},
    };
    for (const auto& r : aCases)
    {
        EXPECT_THROW(r.xShape->setPropertyValue(r.pName, r.aValue), lang::IllegalArgumentException)
            << std::string(OUString(r.pName).toUtf8().view());
    }
    EXPECT_EQ(xBox->getPropertyValue(u"FillStyle").get<drawing::FillStyle>(),
              drawing::FillStyle_SOLID);
    EXPECT_EQ(xBox->getPropertyValue(u"FillGradientName").get<OUString>(), OUString());
    EXPECT_EQ(xBox->getPropertyValue(u"FillTransparence").get<sal_Int16>(), 0);
    // Looks at the drawing object itself instead of asking the interface again. Index 0 is the
    // graphic shape because it was added first; the cast gives null for an object of another
    // class, so that is asserted before use.
    const auto* pGraphic =
        dynamic_cast<const QdrGrafObj*>(mpDoc->GetQdPage(0, PK_STANDARD)->GetObj(0));
    ASSERT_NE(pGraphic, nullptr);
    // 20 x 10 is the size of red.png, so neither refused file has emptied or replaced the graphic.
    EXPECT_EQ(pGraphic->GetGraphic().GetSizePixel(), Size(20, 10));
}
} // namespace
