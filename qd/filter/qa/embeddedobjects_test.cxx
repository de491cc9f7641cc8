// Embedded objects of a presentation through open and save: a chart sub-document and another
// program's object (an OLE compound file written by libgsf's gsf), each with its replacement
// picture, in a package python3-odf writes; python3-odf, python3-olefile and unzip read what we
// save. Copies get their own data, in the document and into another one.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/xml/odfobjects.hxx>
#include "xmlpackagetesting.hxx"

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <office/loader.hxx>
#include <office/context.hxx>
#include <office/resource.hxx>
#include <shapekit/applet.hxx>
#include <shapekit/floatingframe.hxx>
#include <shapekit/svdoole2.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <docmodel/filterservices.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdundo.hxx>
#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace embeddedobjectstest
{
// The interpreter is named by its full path, so a python3 elsewhere on PATH, which might lack the
// odf and olefile modules, is not the one that runs.
const char PYTHON[] = "/usr/bin/python3";

// Turns document strings into UTF-8 for comparing and for failure messages. The view points into
// the temporary that toUtf8() returns, so it is copied into a std::string within the same
// statement. The char16_t literals of the expected values also pass through here, converted to an
// OUString on the way in.
std::string s(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

// One document per instance. A test that needs two documents at once makes two shells, and
// pointers to pages and objects are usable only while the shell they came from lives.
struct TestShell
{
    QdDrawDocument aDoc{DOCUMENT_TYPE_IMPRESS};
};

// A slide with a chart (draw:object, a sub-document) and another program's object
// (draw:object-ole, the compound file given), each with a PNG replacement picture.
const char WRITE_FIXTURE[] = R"(
import sys, struct, zlib
from odf.opendocument import OpenDocumentPresentation, OpenDocumentChart
from odf.style import MasterPage, PageLayout
from odf.draw import Page, Frame, Object, ObjectOle, Image
from odf.chart import Chart, PlotArea
def png(r, g, b):
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    raw = b'\x00' + bytes([r, g, b])
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
doc = OpenDocumentPresentation()
layout = PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
chart = OpenDocumentChart()
c = Chart(width='8cm', height='6cm', attributes={'class': 'chart:bar'})
c.addElement(PlotArea())
chart.chart.addElement(c)
href = doc.addObject(chart)
doc.addPicture('ObjectReplacements/Object 1', 'image/png', png(255, 0, 0))
doc.addPicture('Object 2', 'application/x-ole-storage', open(sys.argv[2], 'rb').read())
doc.addPicture('ObjectReplacements/Object 2', 'image/png', png(0, 0, 255))
f = Frame(width='8cm', height='6cm', x='1cm', y='2cm')
f.addElement(Object(href=href))
f.addElement(Image(href='./ObjectReplacements/Object 1'))
page.addElement(f)
f = Frame(width='5cm', height='4cm', x='12cm', y='2cm')
f.addElement(ObjectOle(href='./Object 2'))
f.addElement(Image(href='./ObjectReplacements/Object 2'))
page.addElement(f)
doc.save(sys.argv[1])
)";

// What python3-odf finds in a saved package: each frame's object and picture links, the
// manifest's entries of the objects, whether each object entry has the bytes it has in the
// original, and the streams python3-olefile reads in the other program's object.
const char DUMP[] = R"(
import sys, zipfile, io, olefile
from odf.opendocument import load
from odf import draw
from odf.namespaces import XLINKNS, MANIFESTNS
import xml.etree.ElementTree as ET
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    for f in page.getElementsByType(draw.Frame):
        kids = [k for k in f.childNodes if k.qname[0] == 'urn:oasis:names:tc:opendocument:xmlns:drawing:1.0']
        print(' '.join(k.qname[1] + '=' + k.getAttrNS(XLINKNS, 'href') for k in kids))
saved = zipfile.ZipFile(sys.argv[1])
m = ET.fromstring(saved.read('META-INF/manifest.xml'))
entries = [(e.get('{%s}full-path' % MANIFESTNS), e.get('{%s}media-type' % MANIFESTNS)) for e in m]
for p, t in sorted(entries):
    if p.startswith('Object') and t:
        print('manifest', p, t)
original = zipfile.ZipFile(sys.argv[2])
inside = lambda z: sorted(n for n in z.namelist() if n.startswith('Object 1/'))
print('sub-document entries', 'same' if inside(saved) == inside(original) else 'differ')
for name in sys.argv[3:]:
    print(name, 'same' if saved.read(name) == original.read(name) else 'differs')
)";

// Takes the package and the name of one entry in it. The entry's bytes are wrapped in BytesIO
// because olefile reads from a seekable file. It prints one line per stream, path and then
// content, and decodes the content as text, so it suits streams that hold plain text such as the
// fixture's note.
const char OLE_STREAMS[] = R"(
import sys, zipfile, io, olefile
ole = olefile.OleFileIO(io.BytesIO(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])))
for e in ole.listdir():
    print('/'.join(e), ole.openstream(e).read().decode())
)";

// Whether two entries of two packages hold the same bytes.
const char SAME_BYTES[] = R"(
import sys, zipfile
a = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])
b = zipfile.ZipFile(sys.argv[3]).read(sys.argv[4])
print('same' if a == b else 'differs', len(a))
)";

// Gives each test a temporary directory of its own and the steps the tests share: write a package
// with a script, load it, list its objects, save it, and have other programs read the result.
// Helpers that return a value cannot use ASSERT macros, which need a void function, so they report
// with ADD_FAILURE or EXPECT and hand back something their caller checks.
struct EmbeddedObjectsTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Done once for the suite, before its first test, as the directory is the same for every
        // test here.
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-embedded");
        // The path is kept as a string so that file() can build names from it. It is meaningful
        // only between SetUp and TearDown.
        maDir = mpTempDir->path().string();
    }
    void TearDown() override
    {
        mpTempDir.reset();
        Application::ImplResetForTest();
    }
    std::string file(const std::string& r) const { return maDir + "/" + r; }

    // The fixture package; its OLE object holds one stream "note.txt" saying "hello".
    void writeFixture(const std::string& rPath) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream would still be open when gsf reads the file below, and the text could still
        // sit in its buffer.
        std::ofstream(file("note.txt")) << "hello";
        std::string aOut;
        // A failing ASSERT leaves only this method, not the test that called it. Callers have to
        // notice by themselves, through HasFatalFailure or because the package then does not load.
        ASSERT_EQ(quortest::run({"gsf", "createole", file("object.ole"), file("note.txt")}, &aOut),
                  0)
            << "gsf could not write the compound file (install libgsf-bin): " << aOut;
        // With "-c" the script's own arguments start at sys.argv[1]: the package to write comes
        // first, the compound file to put into it second.
        ASSERT_EQ(quortest::run({PYTHON, "-c", WRITE_FIXTURE, rPath, file("object.ole")}, &aOut), 0)
            << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    }

    // The first slide of the fixture, written as "theirs.odp" and loaded; null when that failed.
    QdPage* loadFixture(TestShell& rShell) const
    {
        // The fatal failure check comes before the load, so a fixture that could not be written is
        // reported as just that and not also as a load that failed. The page returned belongs to
        // rShell's document.
        writeFixture(file("theirs.odp"));
        if (::testing::Test::HasFatalFailure() || !load(rShell, file("theirs.odp")))
            return nullptr;
        return rShell.aDoc.GetQdPage(0, PK_STANDARD);
    }

    static bool load(TestShell& rShell, const std::string& rPath)
    {
        // LoadPackage wants somewhere to put its error code. Only its success is passed on, so a
        // failed load tells the caller nothing of the cause.
        ErrCode nError = ERRCODE_NONE;
        return qdtest::LoadPackage(rShell.aDoc, rPath, nError);
    }

    static bool save(TestShell& rShell, const std::string& rPath)
    {
        return qdtest::SavePackage(rShell.aDoc, rPath);
    }

    // Lists the page's OLE objects in the order of its object list and skips shapes of other
    // kinds. The tests index the result by that order: for the fixture, 0 is the chart and 1 the
    // compound file. The vector is a snapshot of pointers, so shapes inserted or removed later do
    // not change it, and the page's objects are not copied.
    static std::vector<QdrOle2Obj*> objectsOf(QdPage& rPage)
    {
        std::vector<QdrOle2Obj*> a;
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
            if (auto* p = dynamic_cast<QdrOle2Obj*>(rPage.GetObj(i)))
                a.push_back(p);
        return a;
    }

    // The objects of the first slide of the file the python3-odf script writes at rPath, once
    // loaded; none (with the failure said) when that fails.
    std::vector<QdrOle2Obj*> objectsWrittenBy(TestShell& rShell, const std::string& rScript,
                                              const std::string& rPath) const
    {
        std::string aOut;
        if (quortest::run({PYTHON, "-c", rScript, rPath}, &aOut) != 0)
        {
            // The empty list returned here makes the caller's check of the size stop the test, so
            // no test indexes into a list that was never filled.
            ADD_FAILURE() << "python3-odf could not write the file (install python3-odf): " << aOut;
            return {};
        }
        // The page is asked for only after a successful load; a failed load and a document without
        // a first slide both end in the same failure below.
        QdPage* pSlide = load(rShell, rPath) ? rShell.aDoc.GetQdPage(0, PK_STANDARD) : nullptr;
        if (!pSlide)
        {
            ADD_FAILURE() << "the file written did not load";
            return {};
        }
        return objectsOf(*pSlide);
    }

    static std::string python(const char* pScript, const std::vector<std::string>& rArgs)
    {
        // The script text goes in as the argument of "-c", so rArgs[0] is the script's
        // sys.argv[1], rArgs[1] its sys.argv[2], and so on.
        std::vector<std::string> aArgv{PYTHON, "-c", pScript};
        aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
        std::string aOut;
        // A script that exits with an error fails the test but does not stop it. What was captured
        // is still returned, so the caller's comparison runs and shows how far the script came.
        EXPECT_EQ(quortest::run(aArgv, &aOut), 0)
            << "python3-odf or python3-olefile could not read the package: " << aOut;
        return aOut;
    }

    static void expectIntactZip(const std::string& rPath)
    {
        // unzip -t unpacks each entry in memory and checks it against its stored CRC, so a package
        // with a damaged entry is caught even if no script reads that entry.
        std::string aOut;
        EXPECT_EQ(quortest::run({"unzip", "-t", rPath}, &aOut), 0)
            << "unzip -t (install unzip): " << aOut;
    }

    // Owns the directory that maDir names. It is created anew in SetUp and let go in TearDown.
    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
};

TEST_F(EmbeddedObjectsTest, AnotherProgramsObjectsSurviveOpenAndSave)
{
    const std::string aTheirs = file("theirs.odp"), aOurs = file("ours.odp");
    TestShell aShell;
    QdPage* pSlide = loadFixture(aShell);
    ASSERT_TRUE(pSlide);
    // The pointers are used only for checks before the save; what was written is judged from the
    // file alone.
    const std::vector<QdrOle2Obj*> aObjects = objectsOf(*pSlide);
    ASSERT_EQ(aObjects.size(), 2u);
    for (QdrOle2Obj* p : aObjects)
    {
        EXPECT_TRUE(p->IsConnected()) << s(p->GetPersistName());
        EXPECT_TRUE(p->GetObjRef().is()) << s(p->GetPersistName());
    }
    // The persist names are the entry names of the package itself, which the frames link to as
    // "./Object 1" and "./Object 2". Later lookups of data and pictures go by these names.
    EXPECT_EQ(s(aObjects[0]->GetPersistName()), "Object 1");
    EXPECT_EQ(s(aObjects[1]->GetPersistName()), "Object 2");

    ASSERT_TRUE(save(aShell, aOurs));
    expectIntactZip(aOurs);
    // The script gets our package, the original, and then the entries to compare byte by byte. The
    // manifest lines are sorted as strings, which puts "Object 2" before "ObjectReplacements/"
    // because a space sorts before "R". Entries without a media type are left out of the dump, so
    // this text does not speak for them.
    EXPECT_EQ(python(DUMP, {aOurs, aTheirs, "Object 1/content.xml", "Object 2",
                            "ObjectReplacements/Object 1", "ObjectReplacements/Object 2"}),
              "object=./Object 1 image=./ObjectReplacements/Object 1\n"
              "object-ole=./Object 2 image=./ObjectReplacements/Object 2\n"
              "manifest Object 1/ application/vnd.oasis.opendocument.chart\n"
              "manifest Object 1/content.xml text/xml\n"
              "manifest Object 1/styles.xml text/xml\n"
              "manifest Object 2 application/x-ole-storage\n"
              "manifest ObjectReplacements/Object 1 image/png\n"
              "manifest ObjectReplacements/Object 2 image/png\n"
              "sub-document entries same\n"
              "Object 1/content.xml same\n"
              "Object 2 same\n"
              "ObjectReplacements/Object 1 same\n"
              "ObjectReplacements/Object 2 same\n");
    // The entry is already known to have the original's bytes; this shows that they also open as a
    // compound file with its one stream.
    EXPECT_EQ(python(OLE_STREAMS, {aOurs, "Object 2"}), "note.txt hello\n");
}

// The colour an object paints in the middle of its frame, drawn as 100 by 100 pixels.
std::string middleColourOf(QdrObject& rObj)
{
    // Painting changes the object: its rectangle becomes 100 by 100 at the origin and stays so. A
    // test that checks an object's size must do that before it asks for the colour. The fixture's
    // pictures are one pixel each, stretched over the frame, so the pixel at (50, 50) has the
    // picture's colour.
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(100, 100));
    rObj.SetLogicRect(Rectangle(Point(0, 0), Size(100, 100)));
    QdrPaintObject(aDevice, rObj, QdrPaintInfo());
    Bitmap aBitmap = aDevice.GetBitmap(Point(0, 0), Size(100, 100));
    // Declared after the bitmap, so the access is released before the bitmap it reads from is
    // destroyed.
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    const BitmapColor c = pAccess->GetColor(50, 50);
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
           std::to_string(c.GetBlue());
}

TEST_F(EmbeddedObjectsTest, AnObjectShowsItsReplacementPicture)
{
    TestShell aShell;
    QdPage* pSlide = loadFixture(aShell);
    ASSERT_TRUE(pSlide);
    const std::vector<QdrOle2Obj*> aObjects = objectsOf(*pSlide);
    ASSERT_EQ(aObjects.size(), 2u);
    // python3-odf's package gives the sub-document a red picture, the compound file a blue one
    EXPECT_EQ(middleColourOf(*aObjects[0]), "255,0,0");
    // The two objects get different colours so that a mix-up of their pictures would show, which
    // one shared colour would hide.
    EXPECT_EQ(middleColourOf(*aObjects[1]), "0,0,255");
    // a JPEG picture, as binary presentations give, shows too (python3-pil writes it)
    std::string aOut;
    // The picture is one flat colour, 16 by 16 pixels, so every part of it should decode to nearly
    // the same green.
    ASSERT_EQ(quortest::run({PYTHON, "-c",
                             "import sys\nfrom PIL import Image\n"
                             "Image.new('RGB', (16, 16), (0, 160, 0)).save(sys.argv[1], 'JPEG')",
                             file("green.jpg")},
                            &aOut),
              0)
        << "python3-pil could not write the picture (install python3-pil): " << aOut;
    std::ifstream aJpeg(file("green.jpg"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function. The stream is opened as binary so that the picture's bytes arrive
    // unchanged.
    const std::vector<sal_uInt8> aPicture((std::istreambuf_iterator<char>(aJpeg)),
                                          std::istreambuf_iterator<char>());
    // Stored under the name of the object that was painted blue just before. The green expected
    // next therefore also shows that a picture already painted once gives way to a newer one.
    qd::odf::StoreReplacement(aShell.aDoc, u"Object 2", aPicture, u"image/jpeg");
    const std::string aGreen = middleColourOf(*aObjects[1]);
    // The values start at -1, outside the range of a colour, and the conversion has to fill all
    // three: "0,160,0" gives 3 fields.
    int nRed = -1, nGreen = -1, nBlue = -1;
    ASSERT_EQ(std::sscanf(aGreen.c_str(), "%d,%d,%d", &nRed, &nGreen, &nBlue), 3) << aGreen;
    EXPECT_LE(nRed, 8) << aGreen;
    // JPEG is lossy, so an exact match would be too strict. Green may lie from 152 to 168, and red
    // and blue may reach 8, which still rules out the blue of the picture replaced and the white
    // of an empty frame.
    EXPECT_NEAR(nGreen, 160, 8) << aGreen;
    EXPECT_LE(nBlue, 8) << aGreen;
    // an object of a name without a picture only shows where it is
    QdrOle2Obj aBare(u"Object 9", Rectangle());
    // This object stands on no page, so nothing else gives it a document. The model is set by
    // hand, so that its name is looked up in this document.
    aBare.SetModel(&aShell.aDoc);
    EXPECT_EQ(middleColourOf(aBare), "255,255,255");
    // Detached again while the document still exists. Both are locals of this test, and the object
    // is destroyed before the shell because it was declared later.
    aBare.SetModel(nullptr);
}

TEST_F(EmbeddedObjectsTest, ACopyHasItsOwnDataAndARemovedObjectKeepsItsDataForUndo)
{
    const std::string aTheirs = file("theirs.odp"), aOurs = file("ours.odp");
    TestShell aShell;
    QdPage* pSlide = loadFixture(aShell);
    ASSERT_TRUE(pSlide);
    // Taken before anything is copied, so the loop below clones the two originals and not the
    // copies it inserts.
    std::vector<QdrOle2Obj*> aObjects = objectsOf(*pSlide);
    ASSERT_EQ(aObjects.size(), 2u);

    // Copies of both objects on the same slide: each its own entry with the original's data.
    for (QdrOle2Obj* p : aObjects)
        pSlide->InsertObject(p->Clone());
    // The chart removed as a delete does, with its undo action, which puts it back.
    QdrOle2Obj* pChart = aObjects[0];
    // The undo action is made while the chart is still on the slide, before its removal takes away
    // its page and position.
    auto pUndo = std::make_unique<QdrUndoDelObj>(*pChart);
    // Takes the chart off the page without destroying it; the undo action needs the same object to
    // put it back.
    pSlide->RemoveObject(pChart->GetOrdNum());
    pUndo->Undo();
    // Two originals and two copies. Had the undo not put the chart back, there would be three.
    ASSERT_EQ(objectsOf(*pSlide).size(), 4u);

    ASSERT_TRUE(save(aShell, aOurs));
    expectIntactZip(aOurs);
    std::vector<std::string> aNames;
    for (QdrOle2Obj* p : objectsOf(*pSlide))
        aNames.push_back(s(p->GetPersistName()));
    // The names come in the order of the page. "Object 1" in first place shows that the undo
    // returned the chart to its old position and not to the end, and the copies follow with new
    // names in the order they were cloned.
    EXPECT_EQ(aNames, (std::vector<std::string>{"Object 1", "Object 2", "Object 3", "Object 4"}));
    // Each case pairs an entry of our package with the entry of the original it must equal. Object
    // 3 is the copy of the chart and Object 4 the copy of the compound file, so they are compared
    // with Object 1 and Object 2.
    const struct
    {
        const char* pOurs;
        const char* pTheirs;
    } CASES[] = {
        {"Object 1/content.xml", "Object 1/content.xml"},
        {"Object 3/content.xml", "Object 1/content.xml"},
        {"Object 2", "Object 2"},
        {"Object 4", "Object 2"},
        {"ObjectReplacements/Object 3", "ObjectReplacements/Object 1"},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(python(SAME_BYTES, {aOurs, c.pOurs, aTheirs, c.pTheirs}).substr(0, 5), "same ")
            << c.pOurs;
}

TEST_F(EmbeddedObjectsTest, AnObjectCopiedIntoAnotherDocumentTakesItsDataAlong)
{
    const std::string aTheirs = file("theirs.odp"), aOurs = file("ours.odp");
    // Called directly, since this test needs the document as well as the page. If the fixture
    // could not be written, the load asserted below fails and ends the test.
    writeFixture(aTheirs);
    TestShell aSource;
    ASSERT_TRUE(load(aSource, aTheirs));
    TestShell aTarget;
    // The target starts empty. It has to be completed as a new document and given its first pages
    // before there is a slide 0 to copy to.
    aTarget.aDoc.CompleteNewOrLoad(NEW_DOC);
    aTarget.aDoc.CreateFirstPages();
    aTarget.aDoc.StopWorkStartupDelay();
    QdPage* pFrom = aSource.aDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pTo = aTarget.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pFrom && pTo);
    for (QdrOle2Obj* p : objectsOf(*pFrom))
    {
        QdrObject* pCopy = p->Clone();
        // The clone comes from the source document, so it is given the target's model before the
        // target's page takes it. All of this happens while the source still has its data.
        pCopy->SetModel(&aTarget.aDoc);
        pTo->InsertObject(pCopy);
    }
    // The source goes first: the copies must not need its storage.
    aSource.aDoc.ClearModel(true);

    // From here on pFrom and the source's objects must not be used, as their document has been
    // cleared. pTo belongs to the target and stays valid.
    ASSERT_TRUE(save(aTarget, aOurs));
    expectIntactZip(aOurs);
    std::vector<std::string> aNames;
    for (QdrOle2Obj* p : objectsOf(*pTo))
    {
        // Checked after the source was cleared, so a copy that still leaned on the source's
        // storage would show here.
        EXPECT_TRUE(p->IsConnected());
        aNames.push_back(s(p->GetPersistName()));
    }
    // The names themselves are not prescribed, because the target hands them out; the comparisons
    // below use whatever each copy was called. The order is that of the source: chart first,
    // compound file second.
    ASSERT_EQ(aNames.size(), 2u);
    // The chart is a sub-document, a folder of entries, so one entry inside it is compared. The
    // compound file is a single entry and is compared whole under its own name.
    EXPECT_EQ(
        python(SAME_BYTES, {aOurs, aNames[0] + "/content.xml", aTheirs, "Object 1/content.xml"})
            .substr(0, 5),
        "same ");
    EXPECT_EQ(python(SAME_BYTES, {aOurs, aNames[1], aTheirs, "Object 2"}).substr(0, 5), "same ");
    EXPECT_EQ(python(OLE_STREAMS, {aOurs, aNames[1]}), "note.txt hello\n");
}

// Two floating frames python3-odf writes: one with every display property in its style, one
// with none (automatic scroll bars, a border, no spacing).
const char WRITE_FRAMES[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, Style, GraphicProperties
from odf.draw import Page, Frame, FloatingFrame
doc = OpenDocumentPresentation()
layout = PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
st = Style(name='fr1', family='graphic')
st.addElement(GraphicProperties(attributes={'framedisplayscrollbar': 'false',
    'framedisplayborder': 'false', 'framemarginhorizontal': '7px',
    'framemarginvertical': '3px'}))
doc.automaticstyles.addElement(st)
page = Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
f = Frame(width='10cm', height='6cm', x='1cm', y='2cm', stylename=st)
f.addElement(FloatingFrame(href='https://example.org/news', framename='news'))
page.addElement(f)
f = Frame(width='4cm', height='3cm', x='12cm', y='2cm')
f.addElement(FloatingFrame(href='../plan.odp'))
page.addElement(f)
doc.save(sys.argv[1])
)";

// Each frame's floating frame as python3-odf reads it: its link, name and the display
// properties of its style, and the picture beside it.
const char DUMP_FRAMES[] = R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import XLINKNS, DRAWNS
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
names = ['frame-display-scrollbar', 'frame-display-border', 'frame-margin-horizontal',
         'frame-margin-vertical']
for page in doc.getElementsByType(draw.Page):
    for f in page.getElementsByType(draw.Frame):
        for ff in f.getElementsByType(draw.FloatingFrame):
            out = [ff.getAttrNS(XLINKNS, 'href'), ff.getAttrNS(DRAWNS, 'frame-name') or '-']
            st = styles.get(f.getAttrNS(DRAWNS, 'style-name'))
            props = st.getElementsByType(style.GraphicProperties) if st else []
            for n in names:
                out.append(n + '=' + ((props[0].getAttrNS(DRAWNS, n) if props else None) or '-'))
            out.append('picture' if f.getElementsByType(draw.Image) else 'no picture')
            print(' '.join(out))
)";

TEST_F(EmbeddedObjectsTest, FloatingFramesKeepTheirAddressNameAndDisplayThroughOpenAndSave)
{
    const std::string aOurs = file("ours.odp");
    TestShell aShell;
    const std::vector<QdrOle2Obj*> aObjects =
        objectsWrittenBy(aShell, WRITE_FRAMES, file("frames.odp"));
    ASSERT_EQ(aObjects.size(), 2u);
    // The first case repeats what the style "fr1" sets: 'false' for scroll bars becomes No, and
    // margins of 7px and 3px become 7 and 3. The second frame has no style, so it shows the
    // defaults. Sizes are in hundredths of a millimetre: 10cm by 6cm is 10000 by 6000.
    const struct
    {
        const char16_t* pURL;
        const char16_t* pName;
        QvxFloatingFrame::Scrolling eScrolling;
        bool bBorder;
        sal_Int32 nMarginWidth, nMarginHeight;
        Size aSize;
    } CASES[] = {
        {u"https://example.org/news", u"news", QvxFloatingFrame::Scrolling::No, false, 7, 3,
         Size(10000, 6000)},
        {u"../plan.odp", u"", QvxFloatingFrame::Scrolling::Auto, true, 0, 0, Size(4000, 3000)},
    };
    for (size_t i = 0; i < std::size(CASES); ++i)
    {
        SCOPED_TRACE(s(CASES[i].pURL));
        // The frame's settings are found through the document and the object's persist name, not
        // through the shape itself, so this also shows that the name leads to the right data.
        const std::optional<QvxFloatingFrame> oFrame =
            qd::odf::ReadFloatingFrame(aShell.aDoc, aObjects[i]->GetPersistName());
        ASSERT_TRUE(oFrame);
        EXPECT_EQ(s(CASES[i].pURL), s(oFrame->aURL));
        EXPECT_EQ(s(CASES[i].pName), s(oFrame->aName));
        EXPECT_TRUE(CASES[i].eScrolling == oFrame->eScrolling);
        EXPECT_EQ(CASES[i].bBorder, oFrame->bBorder);
        EXPECT_EQ(CASES[i].nMarginWidth, oFrame->nMarginWidth);
        EXPECT_EQ(CASES[i].nMarginHeight, oFrame->nMarginHeight);
        EXPECT_EQ(CASES[i].aSize, aObjects[i]->GetLogicRect().GetSize());
        // Asserted, because the next check goes through the reference to ask for the class.
        ASSERT_TRUE(aObjects[i]->GetObjRef().is());
        EXPECT_TRUE(aObjects[i]->GetObjRef()->getClassID() ==
                    comphelper::GetSequenceClassID(comphelper::FLOATING_FRAME_CLASSID));
    }

    ASSERT_TRUE(save(aShell, aOurs));
    expectIntactZip(aOurs);
    // A "-" stands for an attribute that is absent. Automatic scroll bars are written by leaving
    // the attribute out, whereas the default border and margins are written in full, as true and
    // 0px. Both frames end with "picture" although the script that wrote them gave them none.
    EXPECT_EQ(python(DUMP_FRAMES, {aOurs}),
              "https://example.org/news news frame-display-scrollbar=false "
              "frame-display-border=false frame-margin-horizontal=7px "
              "frame-margin-vertical=3px picture\n"
              "../plan.odp - frame-display-scrollbar=- frame-display-border=true "
              "frame-margin-horizontal=0px frame-margin-vertical=0px picture\n");
    // The saved package holds no object of the frames': they are their links and pictures.
    EXPECT_EQ(python(R"(
import sys, zipfile
print(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('Object')))
)",
                     {aOurs}),
              "['ObjectReplacements/Object 1', 'ObjectReplacements/Object 2']\n");
}

// A floating frame's picture that the file keeps is what the frame shows after opening, and what
// it saves again.
TEST_F(EmbeddedObjectsTest, AFloatingFramesPictureFromTheFileIsKept)
{
    const std::string aTheirs = file("framepic.odp"), aOurs = file("ours.odp");
    std::string aOut;
    // The picture is called "Object 7" in the file, a number a package with one frame would hardly
    // arrive at by counting from 1. The saved name may differ, so the test looks it up below and
    // compares only the bytes.
    ASSERT_EQ(quortest::run({PYTHON, "-c", R"(
import sys, struct, zlib
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout
from odf.draw import Page, Frame, FloatingFrame, Image
def png(r, g, b):
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    raw = b'\x00' + bytes([r, g, b])
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
doc = OpenDocumentPresentation()
layout = PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
doc.addPicture('ObjectReplacements/Object 7', 'image/png', png(0, 128, 0))
f = Frame(width='10cm', height='6cm', x='1cm', y='2cm')
f.addElement(FloatingFrame(href='https://example.org/'))
f.addElement(Image(href='./ObjectReplacements/Object 7'))
page.addElement(f)
doc.save(sys.argv[1])
)",
                             aTheirs},
                            &aOut),
              0)
        << "python3-odf could not write the frame (install python3-odf): " << aOut;
    TestShell aShell;
    ASSERT_TRUE(load(aShell, aTheirs));
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    const std::vector<QdrOle2Obj*> aObjects = objectsOf(*pSlide);
    ASSERT_EQ(aObjects.size(), 1u);
    // Painting also shrinks the frame before the save, which does not matter here because only the
    // picture is compared afterwards.
    EXPECT_EQ(middleColourOf(*aObjects[0]), "0,128,0") << "the file's picture shows the frame";
    ASSERT_TRUE(save(aShell, aOurs));
    const std::string aSaved = python(R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import XLINKNS
doc = load(sys.argv[1])
for f in doc.getElementsByType(draw.Frame):
    for i in f.getElementsByType(draw.Image):
        print(i.getAttrNS(XLINKNS, 'href'))
)",
                                      {aOurs});
    // With empty output the next line would start past the end of the string, and substr would
    // throw instead of the test failing with a message.
    ASSERT_FALSE(aSaved.empty());
    // Drops the leading "./", which links carry but package entries do not, and the newline that
    // print adds. "./ObjectReplacements/Object 1" with its newline has 30 characters, and the 27
    // from position 2 are the entry's name.
    const std::string aHref = aSaved.substr(2, aSaved.size() - 3); // "./…\n"
    EXPECT_EQ(
        python(SAME_BYTES, {aOurs, aHref, aTheirs, "ObjectReplacements/Object 7"}).substr(0, 5),
        "same ");
}

// A presentation of one slide, "page", to which a script adds its shapes before saving it at
// sys.argv[1].
const char ONE_SLIDE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout
from odf.draw import Page, Frame, Applet, Param
doc = OpenDocumentPresentation()
layout = PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
)";

// Two applets python3-odf writes: one with a code base, a name and parameters (one with an
// empty value), one with only its class.
const std::string WRITE_APPLETS = std::string(ONE_SLIDE) + R"(
f = Frame(width='8cm', height='5cm', x='1cm', y='2cm', name='clock')
a = Applet(code='Clock.class', href='file:///opt/applets/')
a.addElement(Param(name='colour', value='red'))
a.addElement(Param(name='speed', value=''))
f.addElement(a)
page.addElement(f)
f = Frame(width='4cm', height='3cm', x='12cm', y='2cm')
f.addElement(Applet(code='Hello'))
page.addElement(f)
doc.save(sys.argv[1])
)";

// Each frame's applet as python3-odf reads it: the frame's name, the class, the code base and
// the parameters, and whether a picture is beside it.
const char DUMP_APPLETS[] = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import XLINKNS, DRAWNS
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    for f in page.getElementsByType(draw.Frame):
        for a in f.getElementsByType(draw.Applet):
            out = [f.getAttrNS(DRAWNS, 'name') or '-', a.getAttrNS(DRAWNS, 'code'),
                   a.getAttrNS(XLINKNS, 'href') or '-']
            for p in a.getElementsByType(draw.Param):
                out.append(p.getAttrNS(DRAWNS, 'name') + '=' + (p.getAttrNS(DRAWNS, 'value') or ''))
            out.append('picture' if f.getElementsByType(draw.Image) else 'no picture')
            print(' '.join(out))
)";

TEST_F(EmbeddedObjectsTest, AppletsKeepTheirClassCodeBaseNameAndParametersThroughOpenAndSave)
{
    const std::string aOurs = file("ours.odp");
    TestShell aShell;
    const std::vector<QdrOle2Obj*> aObjects =
        objectsWrittenBy(aShell, WRITE_APPLETS, file("applets.odp"));
    ASSERT_EQ(aObjects.size(), 2u);
    // In order: class, code base, name and parameters. The name comes from the frame around the
    // applet, not from the applet's own element. The parameter with an empty value has to stay in
    // the list, and what the file leaves out is expected as an empty string.
    const QvxApplet EXPECTED[] = {
        {u"Clock.class", u"file:///opt/applets/", u"clock", {{u"colour", u"red"}, {u"speed", u""}}},
        {u"Hello", u"", u"", {}},
    };
    for (size_t i = 0; i < std::size(EXPECTED); ++i)
    {
        SCOPED_TRACE(s(EXPECTED[i].aCode));
        const std::optional<QvxApplet> oApplet =
            qd::odf::ReadApplet(aShell.aDoc, aObjects[i]->GetPersistName());
        ASSERT_TRUE(oApplet);
        // The whole applet is compared at once, parameters and their order in the list included.
        // The message prints the class, code base and name, so when these three look right the
        // difference is in the parameters.
        EXPECT_TRUE(EXPECTED[i] == *oApplet)
            << s(oApplet->aCode) << " " << s(oApplet->aCodeBase) << " " << s(oApplet->aName);
        ASSERT_TRUE(aObjects[i]->GetObjRef().is());
        EXPECT_TRUE(aObjects[i]->GetObjRef()->getClassID() ==
                    comphelper::GetSequenceClassID(comphelper::APPLET_CLASSID));
        // Applets and floating frames are both OLE objects looked up by persist name, so the
        // reader of one kind must return nothing for the name of the other.
        EXPECT_FALSE(qd::odf::ReadFloatingFrame(aShell.aDoc, aObjects[i]->GetPersistName()));
    }
    EXPECT_EQ(Size(8000, 5000), aObjects[0]->GetLogicRect().GetSize());

    ASSERT_TRUE(save(aShell, aOurs));
    expectIntactZip(aOurs);
    // "speed=" shows that the parameter with an empty value was written. The script prints a
    // missing value the same way, so this line proves the parameter's presence, not that its value
    // attribute is there. The second applet has neither frame name nor code base, hence its two
    // dashes.
    EXPECT_EQ(python(DUMP_APPLETS, {aOurs}),
              "clock Clock.class file:///opt/applets/ colour=red speed= picture\n"
              "- Hello - picture\n");
    // The applets are their elements and pictures: no object of theirs is in the package.
    EXPECT_EQ(python(R"(
import sys, zipfile
print(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('Object')))
)",
                     {aOurs}),
              "['ObjectReplacements/Object 1', 'ObjectReplacements/Object 2']\n");
}

} // namespace embeddedobjectstest
} // namespace
