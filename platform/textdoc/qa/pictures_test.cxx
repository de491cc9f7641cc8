// Pictures in the text: stored as frames with their bytes under Pictures/ in the package, read
// by python3-odf and pandoc; pictures python3-odf put in a package are read back; links out of
// the package are not followed.
#include <textdoc/textmodel.hxx>

#include <storagekit/zipstorage.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <iterator>

namespace
{
namespace picturestest
{

const std::string PYTHON = "/usr/bin/python3";

// Returns the tool's output even after a failure, since a fatal gtest assertion is not possible in
// a function with a result. The caller's comparison then fails too and shows what was printed.
std::string runTool(const std::vector<std::string>& rArgs)
{
    std::string aOut;
    std::string aErr;
    const int nStatus = quortest::run(rArgs, &aOut, std::string(), &aErr);
    EXPECT_EQ(0, nStatus) << rArgs[0]
                          << " failed (install python3-odf, python3-pil and pandoc): " << aErr;
    return aOut;
}

// Opened in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector and no error, which is why the read-back test asserts that its picture is not empty
// before comparing.
std::vector<sal_uInt8> fileBytes(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aIn), {});
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so a tool
// started next finds the whole file.
void writeFile(const std::string& rPath, const std::vector<sal_uInt8>& rBytes)
{
    std::ofstream(rPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(rBytes.data()), std::streamsize(rBytes.size()));
}

// A 4 by 3 pixel PNG made by python3-pil.
std::string makePng(const quortest::TempDir& rDir)
{
    const std::string aPath = rDir.file("red.png");
    runTool({PYTHON, "-c",
             "import sys\nfrom PIL import Image\nImage.new('RGB', (4, 3), (255, 0, 0))"
             ".save(sys.argv[1])",
             aPath});
    return aPath;
}

// "Before", then "After" with a picture anchored at its start.
textdoc::TextDocumentData documentWithPicture(const std::vector<sal_uInt8>& rBytes)
{
    textdoc::TextDocumentData aDoc;
    // "Before" takes offsets 0 to 5 and the paragraph break offset 6, so "After" begins at 7,
    // where the picture is anchored below.
    aDoc.body->insert(0, u"Before\nAfter", {});
    auto pPicture = std::make_shared<textdoc::PictureData>();
    pPicture->name = u"Image1";
    // The bytes are held through a shared pointer to a const vector: several pictures can point to
    // one copy, and a change means setting a new pointer, not editing the bytes.
    pPicture->bytes = std::make_shared<const std::vector<sal_uInt8>>(rBytes);
    pPicture->mediaType = u"image/png";
    pPicture->width = 1234;
    pPicture->height = 567;
    aDoc.body->insertPicture(7, pPicture);
    return aDoc;
}

// Takes the document as argv[1] and the original picture as argv[2]. The entry is read straight
// from the zip and compared byte for byte; compress_type 0 is zipfile's value for an entry stored
// without compression.
constexpr char ODF_PICTURE_DUMP[] = R"(
import sys, zipfile
from odf.opendocument import load
from odf import draw, teletype
doc = load(sys.argv[1])
for f in doc.getElementsByType(draw.Frame):
    img = f.getElementsByType(draw.Image)[0]
    print('frame', f.getAttribute('name'), f.getAttribute('width'), f.getAttribute('height'),
          f.getAttribute('anchortype'), img.getAttribute('href'),
          '|', teletype.extractText(f.parentNode))
    href = img.getAttribute('href')
    z = zipfile.ZipFile(sys.argv[1])
    info = z.getinfo(href)
    same = z.read(href) == open(sys.argv[2], 'rb').read()
    print('entry', href, 'stored' if info.compress_type == 0 else 'deflated',
          'same' if same else 'different', doc.Pictures[href][2])
)";

TEST(TextPictures, AreStoredAsFramesWithTheirBytesInThePackageReadByOdfpy)
{
    quortest::TempDir aDir;
    const std::string aPng = makePng(aDir);
    writeFile(aDir.file("pic.odt"),
              textdoc::writeTextDocument(documentWithPicture(fileBytes(aPng))));
    // The text behind the bar is that of the frame's parent paragraph, so "After" without "Before"
    // shows that the picture hangs in the second paragraph. Widths are hundredths of a millimetre:
    // 1234 becomes 12.34mm.
    EXPECT_EQ("frame Image1 12.34mm 5.67mm paragraph Pictures/1.png | After\n"
              "entry Pictures/1.png stored same image/png\n",
              runTool({PYTHON, "-c", ODF_PICTURE_DUMP, aDir.file("pic.odt"), aPng}));
}

TEST(TextPictures, StoredDocumentIsReadByPandoc)
{
    quortest::TempDir aDir;
    writeFile(aDir.file("pic.odt"),
              textdoc::writeTextDocument(documentWithPicture(fileBytes(makePng(aDir)))));
    EXPECT_EQ("Before\n\n[]After\n",
              runTool({"pandoc", "-f", "odt", "-t", "plain", aDir.file("pic.odt")}));
    EXPECT_EQ("Before\n\n![](Pictures/1.png){width=\"12.34mm\" height=\"5.67mm\"}After\n",
              runTool({"pandoc", "-f", "odt", "-t", "markdown", aDir.file("pic.odt")}));
}

TEST(TextPictures, StoredPicturesReadBackTheSame)
{
    quortest::TempDir aDir;
    const std::vector<sal_uInt8> aPng = fileBytes(makePng(aDir));
    ASSERT_FALSE(aPng.empty());
    const std::vector<sal_uInt8> aPackage = textdoc::writeTextDocument(documentWithPicture(aPng));
    const textdoc::TextDocumentData aDoc =
        textdoc::readTextDocument(aPackage.data(), aPackage.size());
    ASSERT_EQ(1u, aDoc.body->pictures.size());
    const textdoc::PictureData& r = *aDoc.body->pictures.front();
    EXPECT_EQ(u"Image1", r.name);
    // The offset given to insertPicture. The picture takes no character of its own: the text read
    // back is still "Before\nAfter", and the anchor stays at 7.
    EXPECT_EQ(7, r.anchor->pos);
    EXPECT_EQ(1234, r.width);
    EXPECT_EQ(567, r.height);
    EXPECT_EQ(u"image/png", r.mediaType);
    EXPECT_EQ(aPng, *r.bytes);
    EXPECT_EQ(u"Before\nAfter", aDoc.body->text(0, aDoc.body->length()));
}

// Where a picture stands from its anchor, and how it is anchored, as python3-odf reads them.
TEST(TextPictures, PositionAndAnchorAreStoredReadByOdfpyAndReadBack)
{
    const struct
    {
        std::optional<std::pair<sal_Int32, sal_Int32>> position;
        const char16_t* pAnchor;
        const char* pOdfpy; // x y anchor as python3-odf reads them
    } aCases[] = {
        {std::nullopt, u"paragraph", "None None paragraph"},
        {std::pair{250, 1000}, u"paragraph", "2.50mm 10.00mm paragraph"},
        {std::pair{-1234, 0}, u"char", "-12.34mm 0.00mm char"},
        {std::pair{0, 1000000}, u"as-char", "0.00mm 10000.00mm as-char"},
    };
    quortest::TempDir aDir;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pOdfpy);
        // Four bytes that form no complete picture are enough here, because neither writing,
        // odfpy's loading nor reading back decodes them.
        textdoc::TextDocumentData aDoc = documentWithPicture({0x89, 'P', 'N', 'G'});
        aDoc.body->pictures.front()->position = c.position;
        aDoc.body->pictures.front()->anchorType = c.pAnchor;
        const std::vector<sal_uInt8> aPackage = textdoc::writeTextDocument(aDoc);
        writeFile(aDir.file("placed.odt"), aPackage);
        EXPECT_EQ(std::string(c.pOdfpy) + "\n", runTool({PYTHON, "-c", R"(
import sys
from odf.opendocument import load
from odf import draw
for f in load(sys.argv[1]).getElementsByType(draw.Frame):
    print(f.getAttribute('x'), f.getAttribute('y'), f.getAttribute('anchortype'))
)",
                                                         aDir.file("placed.odt")}));
        const textdoc::TextDocumentData aBack =
            textdoc::readTextDocument(aPackage.data(), aPackage.size());
        ASSERT_EQ(1u, aBack.body->pictures.size());
        EXPECT_EQ(c.position, aBack.body->pictures.front()->position);
        EXPECT_EQ(c.pAnchor, aBack.body->pictures.front()->anchorType);
    }
}

TEST(TextPictures, ReadsThePlacesOdfpyGaveAndDropsThoseBeyondBounds)
{
    const struct
    {
        const char* pAttributes; // of the frame
        std::optional<std::pair<sal_Int32, sal_Int32>> position;
        const char16_t* pAnchor;
    } aCases[] = {
        {"x='1cm', y='0.5in', anchortype='char'", std::pair{1000, 1270}, u"char"},
        {"y='2pt', anchortype='as-char'", std::pair{0, 71}, u"as-char"},
        {"x='-3mm'", std::pair{-300, 0}, u"paragraph"},
        {"x='1cm', y='2cm', anchortype='page'", std::pair{1000, 2000}, u"paragraph"},
        {"x='1001cm', y='0cm'", std::nullopt, u"paragraph"},
        {"x='0cm', y='-1000.01cm'", std::nullopt, u"paragraph"},
        {"anchortype='frame'", std::nullopt, u"paragraph"},
    };
    quortest::TempDir aDir;
    const std::string aPng = makePng(aDir);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pAttributes);
        // pAttributes is pasted into the script as keyword arguments of Frame, so it must be valid
        // Python. The second raw string begins with the bracket that closes that call.
        runTool({PYTHON, "-c",
                 std::string(R"(
import sys
from odf.opendocument import OpenDocumentText
from odf.text import P
from odf.draw import Frame, Image
doc = OpenDocumentText()
href = doc.addPicture(sys.argv[2])
p = P(text='Pic')
frame = Frame(name='Logo', width='2cm', height='1cm', )") +
                     c.pAttributes + R"()
frame.addElement(Image(href=href))
p.addElement(frame)
doc.text.addElement(p)
doc.save(sys.argv[1])
)",
                 aDir.file("placed.odt"), aPng});
        const std::vector<sal_uInt8> aPackage = fileBytes(aDir.file("placed.odt"));
        const textdoc::TextDocumentData aDoc =
            textdoc::readTextDocument(aPackage.data(), aPackage.size());
        ASSERT_EQ(1u, aDoc.body->pictures.size());
        EXPECT_EQ(c.position, aDoc.body->pictures.front()->position);
        EXPECT_EQ(c.pAnchor, aDoc.body->pictures.front()->anchorType);
    }
}

TEST(TextPictures, ReadsAPictureOdfpyPutInThePackage)
{
    quortest::TempDir aDir;
    const std::string aPng = makePng(aDir);
    runTool({PYTHON, "-c", R"(
import sys
from odf.opendocument import OpenDocumentText
from odf.text import P
from odf.draw import Frame, Image
doc = OpenDocumentText()
href = doc.addPicture(sys.argv[2])
p = P(text='Pic')
frame = Frame(name='Logo', width='2cm', height='1cm', anchortype='as-char')
frame.addElement(Image(href=href))
p.addElement(frame)
p.addText('ture')
doc.text.addElement(p)
doc.save(sys.argv[1])
)",
             aDir.file("odfpy.odt"), aPng});
    const std::vector<sal_uInt8> aPackage = fileBytes(aDir.file("odfpy.odt"));
    const textdoc::TextDocumentData aDoc =
        textdoc::readTextDocument(aPackage.data(), aPackage.size());
    ASSERT_EQ(1u, aDoc.body->pictures.size());
    const textdoc::PictureData& r = *aDoc.body->pictures.front();
    EXPECT_EQ(u"Logo", r.name);
    // The frame follows "Pic" and comes before "ture", so its anchor is 3 and the text joins up to
    // "Picture".
    EXPECT_EQ(3, r.anchor->pos);
    EXPECT_EQ(2000, r.width);
    EXPECT_EQ(1000, r.height);
    EXPECT_EQ(u"image/png", r.mediaType);
    EXPECT_EQ(fileBytes(aPng), *r.bytes);
    EXPECT_EQ(u"Picture", aDoc.body->text(0, aDoc.body->length()));
}

// A package whose one paragraph holds "A", the frames and "B", and a picture entry
// Pictures/1.png.
std::vector<sal_uInt8> packageWithFrames(const std::string& rFrames)
{
    const std::vector<sal_uInt8> aPicture{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The frames are pasted in as XML, without names or sizes, between "A" and "B"; whatever
    // becomes of a frame, the text must still read "AB".
    const std::string aContent =
        "<office:document-content"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<office:body><office:text><text:p>A" +
        rFrames + "B</text:p></office:text></office:body></office:document-content>";
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(u"application/vnd.oasis.opendocument.text");
    pStorage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)
        ->Write(aContent.data(), aContent.size());
    pStorage->OpenStorageElement(u"Pictures", QotElementMode::WRITE)
        ->OpenStreamElement(u"1.png", QotElementMode::READWRITE)
        ->Write(aPicture.data(), aPicture.size());
    return pStorage->GetBytes();
}

// pLink goes into the attribute unescaped, so it must hold no quote, ampersand or angle bracket.
std::string frameLinking(const char* pLink)
{
    return std::string("<draw:frame><draw:image xlink:href=\"") + pLink + "\"/></draw:frame>";
}

TEST(TextPictures, LinksOutOfThePackageAreNotFollowed)
{
    // Besides paths and URLs leading elsewhere, the list has "Pictures/../Pictures/1.png", which
    // would resolve to the entry that exists but is refused for its "..", one entry that is
    // missing, the folder itself and an empty link. In each case the picture is left out and the
    // document is still read.
    const char* const aLinks[] = {"../Pictures/1.png",
                                  "/etc/hostname",
                                  "file:///etc/hostname",
                                  "http://127.0.0.1:9/1.png",
                                  "Pictures/../Pictures/1.png",
                                  "Pictures/missing.png",
                                  "Pictures",
                                  ""};
    for (const char* pLink : aLinks)
    {
        SCOPED_TRACE(pLink);
        const std::vector<sal_uInt8> aPackage = packageWithFrames(frameLinking(pLink));
        const textdoc::TextDocumentData aDoc =
            textdoc::readTextDocument(aPackage.data(), aPackage.size());
        EXPECT_TRUE(aDoc.body->pictures.empty());
        EXPECT_EQ(u"AB", aDoc.body->text(0, aDoc.body->length()));
    }
}

TEST(TextPictures, FramesShowingOneEntryShareItsBytes)
{
    // The middle link carries a leading "./" and still finds the entry.
    const std::vector<sal_uInt8> aPackage =
        packageWithFrames(frameLinking("Pictures/1.png") + frameLinking("./Pictures/1.png") +
                          frameLinking("Pictures/1.png"));
    const textdoc::TextDocumentData aDoc =
        textdoc::readTextDocument(aPackage.data(), aPackage.size());
    ASSERT_EQ(3u, aDoc.body->pictures.size());
    EXPECT_EQ(u"image/png", aDoc.body->pictures[0]->mediaType);
    EXPECT_EQ(8u, aDoc.body->pictures[0]->bytes->size());
    // The same pointer, not just equal bytes: the first and third frame name the entry alike and
    // share one copy. For the middle one equal contents are checked.
    EXPECT_EQ(aDoc.body->pictures[0]->bytes.get(), aDoc.body->pictures[2]->bytes.get());
    EXPECT_EQ(*aDoc.body->pictures[0]->bytes, *aDoc.body->pictures[1]->bytes);
    // The frames had no names, so these are given by their order: the third picture is "Image3".
    EXPECT_EQ(u"Image1", aDoc.body->pictures[0]->name);
    EXPECT_EQ(u"Image3", aDoc.body->pictures[2]->name);
}

TEST(TextPictures, GoWithTheTextAroundTheirAnchorAndComeBackWithARestore)
{
    textdoc::TextDocumentData aDoc = documentWithPicture({1, 2, 3});
    const textdoc::TextSnapshot aBefore = aDoc.body->snapshot();
    // Both arguments are offsets, the second exclusive: 7 to 12 is "After". The anchor at 7 is the
    // start of the erased range, not inside it, so the picture survives; erasing 5 to 9 has 7
    // strictly inside and takes it.
    aDoc.body->erase(7, 12); // text from the anchor on: the picture stays
    EXPECT_EQ(1u, aDoc.body->pictures.size());
    aDoc.body->restore(aBefore);
    aDoc.body->erase(5, 9); // text around the anchor: the picture goes
    EXPECT_TRUE(aDoc.body->pictures.empty());
    aDoc.body->restore(aBefore);
    ASSERT_EQ(1u, aDoc.body->pictures.size());
    // This reference is used again after the restore below, so the restore must put the old
    // settings back into the same picture object. If it swapped in a new one, r would dangle.
    textdoc::PictureData& r = *aDoc.body->pictures.front();
    r.width = 1;
    r.name = u"Renamed";
    r.bytes = std::make_shared<const std::vector<sal_uInt8>>(std::vector<sal_uInt8>{9});
    aDoc.body->restore(aBefore); // its settings as they stood
    EXPECT_EQ(1234, r.width);
    EXPECT_EQ(u"Image1", r.name);
    EXPECT_EQ((std::vector<sal_uInt8>{1, 2, 3}), *r.bytes);
    // Restoring the same snapshot again must not add a second picture.
    aDoc.body->restore(aBefore);
    ASSERT_EQ(1u, aDoc.body->pictures.size());
    EXPECT_EQ(7, aDoc.body->pictures.front()->anchor->pos);
}

} // namespace picturestest
} // namespace
