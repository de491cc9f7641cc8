// Formula packages and flat MathML files, checked against independent tools: unzip, xmllint
// and python3-odf (Debian's python).
#include <docsh.hxx>
#include <mathmodel.hxx>
#include <package.hxx>
#include <symbol.hxx>

#include <itemstore/saveoptions.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include "peertools.hxx"

#include <gtest/gtest.h>

#include <fifoguard.hxx>
#include <tempdir.hxx>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The path that the next look by name (stat) swaps for a FIFO nobody writes to, as another
// program might between a check of the name and its opening; empty when none is set. A plain
// array: stat is called before any constructor runs.
char aSwappedOnLook[4096];

// Arms the swap for one exact path; swapForFifo carries it out on the next stat of that path. A
// path of up to 4095 characters fits, because the copy takes the terminating null along. A longer
// one fails the assertion, which returns from this function alone: the array stays as it was and
// the calling test runs on.
void swapOnLook(const std::string& rPath)
{
    ASSERT_LT(rPath.size(), sizeof aSwappedOnLook);
    std::memcpy(aSwappedOnLook, rPath.c_str(), rPath.size() + 1);
}

// Runs after each stat in the test program, so it leaves at once unless a path is armed. The
// comparison is by text: the code under test has to look with the same spelling that swapOnLook
// was given, since "a/b" and "a//b" do not match.
void swapForFifo(const char* pPath)
{
    if (!aSwappedOnLook[0] || std::strcmp(aSwappedOnLook, pPath) != 0)
        return;
    // The FIFO is made under a neighbouring name and then renamed over the file. mkfifo refuses a
    // name that exists, while rename replaces it in one step, so the path is at no moment missing.
    // Being in the same folder keeps the rename within one file system.
    const std::string aFifo = std::string(pPath) + ".fifo";
    // Disarmed before anything is done to the file, so one arming gives at most one swap, even if
    // a later call looks at the same path again.
    aSwappedOnLook[0] = 0;
    if (::mkfifo(aFifo.c_str(), 0600) != 0 || std::rename(aFifo.c_str(), pPath) != 0)
        ADD_FAILURE() << "cannot swap a FIFO in for " << pPath;
}
} // namespace

// The system's stat, and a swap after it on the path a test names (the fault it shows is a
// look by name followed by an opening by name).
extern "C" int stat(const char* __restrict pPath, struct stat* __restrict pStat) noexcept
{
    using Stat = int (*)(const char*, struct stat*);
    // RTLD_NEXT finds the definition of stat that comes after this one in the library search
    // order; calling stat by name here would call this function again. The pointer is looked up on
    // the first call and kept.
    static const Stat pSystem = reinterpret_cast<Stat>(::dlsym(RTLD_NEXT, "stat"));
    // The real look comes first, so the caller is told about the regular file that was there, and
    // the name leads to the FIFO by the time it gets the answer.
    const int nResult = pSystem(pPath, pStat);
    swapForFifo(pPath);
    return nResult;
}

namespace
{
namespace packagetest
{
using namespace com::tav::quor;
// One formula document with all that the tests reach for. The order of the members matters: the
// shell is built on the symbol set, the model reference comes from the shell and the package works
// on the model. They are destroyed in the reverse order, so no member outlives what it refers to.
struct Document
{
    QmSymSetManager aSymbols;
    QmDocShell aShell{aSymbols};
    QmModel& aModel{aShell.GetModel()};
    QmFormulaPackage aPackage{aModel};
};

// A scratch folder for one test. aPath is taken from aDir and so has to stay declared after it.
// The operator lets a test write aDir / "f.odf" to get the full path as a string.
struct Scratch
{
    quortest::TempDir aDir{"quor-formula"};
    std::string aPath = aDir.path().string();
    std::string operator/(const std::string& r) const { return aDir.file(r); }
};

// Reads the whole file as bytes, zero bytes included. A file that cannot be opened gives an empty
// string, just as an empty file does, so a caller that indexes into the result checks its size
// first.
std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::stringstream a;
    a << aIn.rdbuf();
    return a.str();
}

// Replaces what the file held. The stream is a temporary that is destroyed at the end of the
// statement, which flushes and closes it, so another program started on the next line sees all the
// data.
void writeFile(const std::string& rPath, const std::string& rData)
{
    std::ofstream(rPath, std::ios::binary) << rData;
}

rtl::OUString path(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

// Converts byte for byte. A char that is negative where char is signed keeps its bit pattern:
// '\x93' becomes 0x93.
std::vector<sal_uInt8> bytesOf(const std::string& r)
{
    return std::vector<sal_uInt8>(r.begin(), r.end());
}

// A package made by hand from (name, data) streams.
std::string package(std::initializer_list<std::pair<const char16_t*, std::string>> aStreams)
{
    // The package is put together in memory, with no file involved. It is returned as a string
    // built from a pair of iterators, so zero bytes survive and a test can cut or patch it with
    // substr.
    auto p = QotZipStorage::CreateEmpty();
    p->SetMediaType(QM_FORMULA_MEDIA_TYPE);
    for (const auto& [pName, rData] : aStreams)
    {
        QotZipStream* s = p->OpenStreamElement(pName, QotElementMode::READWRITE);
        s->Write(rData.data(), rData.size());
        s->SetMediaType(u"text/xml");
    }
    const std::vector<sal_uInt8> a = p->GetBytes();
    return std::string(a.begin(), a.end());
}

// A package whose content stream the manifest says is encrypted, as a password-protected
// file has it (the bytes stand for ciphertext).
std::string encryptedPackage()
{
    // No media type is set on the storage here, unlike in package(): the manifest is written by
    // hand as an ordinary stream, since it has to carry the encryption entry for content.xml.
    auto p = QotZipStorage::CreateEmpty();
    const std::string aManifest =
        "<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.formula\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AA==\">"
        "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" "
        "manifest:initialisation-vector=\"AA==\"/></manifest:encryption-data>"
        "</manifest:file-entry></manifest:manifest>";
    // Each entry gives the folder, the stream name and the bytes. An empty folder name stands for
    // the root of the package.
    for (const auto& [pStorage, pName, rData] :
         {std::tuple{u"", u"content.xml", std::string("\x93\x11\xfe<math")},
          std::tuple{u"META-INF", u"manifest.xml", aManifest}})
    {
        // Looks at the first character of the folder name: for u"" that is the terminating null,
        // so the stream goes into the root; for u"META-INF" the folder is opened, and made if need
        // be, first.
        QotZipStorage* pIn =
            *pStorage ? p->OpenStorageElement(pStorage, QotElementMode::READWRITE) : p.get();
        pIn->OpenStreamElement(pName, QotElementMode::READWRITE)->Write(rData.data(), rData.size());
    }
    const std::vector<sal_uInt8> a = p->GetBytes();
    return std::string(a.begin(), a.end());
}

// The file loads into a new document with this formula text.
void expectLoads(const std::string& rFile, const char16_t* pText)
{
    // A new document for each call, so the text compared below can only come from the file. The
    // assertion on the load code returns from this helper alone; the calling test is marked as
    // failed but carries on.
    Document aDoc;
    const QmLoadResult aRes = aDoc.aPackage.ReadFromFile(path(rFile));
    ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
    EXPECT_EQ(rtl::OUString(pText), aDoc.aShell.GetFormulaText());
}

// The smallest formula the tests load. The markup and the annotation spell the same formula, so a
// successful load is expected to give the text "a + b".
const char MATHML[] = "<?xml version=\"1.0\"?><math xmlns=\"http://www.w3.org/1998/Math/MathML\">"
                      "<semantics><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>"
                      "<annotation encoding=\"QuorMath 5.0\">a + b</annotation></semantics></math>";

TEST(FormulaPackageTest, WrittenPackagePassesPeersAndLoadsBack)
{
    // The saved file is checked from the outside in: the archive as a whole, the raw bytes at its
    // start, each XML stream, the manifest, and last a load into a second document compared with
    // the first.
    Scratch aDir;
    Document aDoc;
    aDoc.aShell.SetFormulaText(u"sum from{i=1} to n i^2 = {n(n+1)(2n+1)} over 6");
    aDoc.aModel.setPropertyValue(u"BaseFontHeight", orv::makeAny(sal_Int16(14)));
    aDoc.aModel.setPropertyValue(u"Alignment", orv::makeAny(sal_Int16(0)));
    // The ampersand and the angle brackets have to be escaped when the settings are written as XML
    // and turned back on loading. A missing escape would show in xmllint as well as in the
    // comparison of the properties.
    aDoc.aModel.setPropertyValue(u"FontNameText", orv::makeAny(rtl::OUString(u"Serif & <Co>")));
    aDoc.aModel.setPropertyValue(u"IsTextMode", orv::makeAny(true));
    aDoc.aModel.setPropertyValue(u"PrinterName", orv::makeAny(rtl::OUString(u"Office Laser")));
    const std::string aFile = aDir / "sum.odf";
    rtl::OUString aMessage;
    ASSERT_TRUE(aDoc.aPackage.WriteToFile(path(aFile), aMessage)) << aMessage;

    const auto [nTest, aTestOut] = run("unzip -t '" + aFile + "'");
    // unzip -t unpacks each entry and compares its checksum, and exits with 0 when all agree. This
    // is an EXPECT, so the more detailed checks below still run and help to find the cause.
    EXPECT_EQ(0, nTest) << aTestOut;
    // "mimetype" first, stored, no extra field, holding the media type.
    const std::string aBytes = readFile(aFile);
    // A local zip header has 30 fixed bytes, then the 8 of the name "mimetype", so with no extra
    // field the data start at 38 and its 42 characters end at 80. The size is asserted first
    // because the lines below index into the string, and compare throws when its start lies beyond
    // the end.
    ASSERT_GT(aBytes.size(), 38u + 42u);
    EXPECT_EQ(0, aBytes.compare(30, 8, "mimetype"));
    EXPECT_EQ(0, aBytes[8] | aBytes[9]);   // compression method: stored
    EXPECT_EQ(0, aBytes[28] | aBytes[29]); // extra field length
    EXPECT_EQ(0, aBytes.compare(38, 42, "application/vnd.oasis.opendocument.formula"));
    // -Z -v prints the verbose listing of one entry. The text searched for below includes the run
    // of spaces that lines up the columns, so it has to match the tool's output character by
    // character.
    const auto [nList, aList] = run("unzip -Z -v '" + aFile + "' meta.xml");
    EXPECT_NE(std::string::npos,
              aList.find("compression method:                             none (stored)"))
        << aList;

    for (const char* pStream : {"content.xml", "meta.xml", "settings.xml", "META-INF/manifest.xml"})
    {
        // The status of a pipeline is that of its last command, so this tests xmllint. A stream
        // missing from the package is noticed too: unzip then passes on nothing, and xmllint
        // refuses an empty document.
        const auto [nLint, aLint] =
            run("unzip -p '" + aFile + "' " + pStream + " | xmllint --noout -");
        EXPECT_EQ(0, nLint) << pStream << ": " << aLint;
    }

    const std::string aScript = aDir / "peer.py";
    // The script looks for the manifest entries with their quotation marks, so "content.xml" has
    // to be a whole attribute value and not the end of a longer path. A failed assert ends Python
    // with a status other than 0.
    writeFile(aScript,
              "import sys, zipfile\n"
              "from odf.opendocument import load\n"
              "d = load(sys.argv[1])\n"
              "print(d.mimetype)\n"
              "z = zipfile.ZipFile(sys.argv[1])\n"
              "man = z.read('META-INF/manifest.xml').decode()\n"
              "for n in ('\"/\"', '\"content.xml\"', '\"meta.xml\"', '\"settings.xml\"'):\n"
              "    assert n in man, n\n"
              "print('manifest ok')\n");
    // The interpreter is named by its full path, so another python3 earlier in PATH, which may
    // lack the odf module, is not picked up.
    const auto [nOdf, aOdf] = run("/usr/bin/python3 '" + aScript + "' '" + aFile + "'");
    EXPECT_EQ(0, nOdf) << aOdf;
    EXPECT_NE(std::string::npos, aOdf.find("application/vnd.oasis.opendocument.formula")) << aOdf;
    EXPECT_NE(std::string::npos, aOdf.find("manifest ok")) << aOdf;

    Document aRead;
    const QmLoadResult aRes = aRead.aPackage.ReadFromFile(path(aFile));
    ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
    EXPECT_EQ(aDoc.aShell.GetFormulaText(), aRead.aShell.GetFormulaText());
    // Every setting the document's properties show comes back.
    for (const QmPropertyEntry& r : QmModel::PropertyTable())
    {
        // RuntimeUID is the one kind left out of the comparison. The loop runs over the table
        // itself, so a property added there is compared without a change here, and has to be saved
        // and loaded to pass.
        if (r.meKind != QmPropertyKind::RuntimeUID)
        {
            EXPECT_EQ(aDoc.aModel.getPropertyValue(r.maName),
                      aRead.aModel.getPropertyValue(r.maName))
                << r.maName;
        }
    }
    // Compared with the literal as well, because the loop above is content when both documents
    // agree: had setting the property done nothing, both sides would be equally without it.
    EXPECT_EQ(orv::Any(rtl::OUString(u"Office Laser")),
              aRead.aModel.getPropertyValue(u"PrinterName"));
    EXPECT_EQ(aDoc.aShell.GetVisArea(), aRead.aShell.GetVisArea());
}

TEST(FormulaPackageTest, PackageWrittenByOdfpyLoads)
{
    Scratch aDir;
    const std::string aScript = aDir / "make.py";
    // The markup handed to the script has no annotation with the formula's text. The expected text
    // follows from the elements: msup of x and 2 gives x^2, then come the operator and the number
    // 1.
    writeFile(aScript, odfpyFormulaScript(
                           "el('mrow', kids=[el('msup', kids=[el('mi', 'x'), el('mn', '2')]),\n"
                           "                 el('mo', '+'), el('mn', '1')])"));
    const std::string aFile = aDir / "peer.odf";
    const auto [nMake, aMake] = run("/usr/bin/python3 '" + aScript + "' '" + aFile + "'");
    ASSERT_EQ(0, nMake) << aMake;

    expectLoads(aFile, u"x^2 + 1");
}

// The title, description and further meta data of a file python3-odf wrote come back from
// the office's save of it, as python3-odf reads them.
TEST(FormulaPackageTest, MetaDataOfALoadedFileSurviveItsSave)
{
    Scratch aDir;
    std::string aMake = odfpyFormulaScript("el('mi', 'x')");
    // The lines go in just before the script saves, when the document object exists and can still
    // be changed. The script has to contain "doc.save(" literally: if find gave npos, insert would
    // throw.
    aMake.insert(aMake.find("doc.save("),
                 "from odf import dc, meta\n"
                 "doc.meta.addElement(dc.Title(text='Pythagoras & <co>'))\n"
                 "doc.meta.addElement(dc.Description(text='The sides of a right triangle'))\n"
                 "doc.meta.addElement(dc.Subject(text='Geometry'))\n"
                 "doc.meta.addElement(meta.Keyword(text='triangle'))\n"
                 "doc.meta.addElement(meta.Keyword(text='square'))\n"
                 "doc.meta.addElement(meta.InitialCreator(text='Euclid'))\n");
    writeFile(aDir / "make.py", aMake);
    const std::string aIn = aDir / "in.odf";
    // The division binds more tightly than the plus signs, so aDir / "make.py" is worked out first
    // and the quotation marks go around the finished path.
    const auto [nMake, aMade] = run("/usr/bin/python3 '" + aDir / "make.py" + "' '" + aIn + "'");
    ASSERT_EQ(0, nMake) << aMade;

    Document aDoc;
    const QmLoadResult aRes = aDoc.aPackage.ReadFromFile(path(aIn));
    ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
    EXPECT_EQ(rtl::OUString(u"The sides of a right triangle"),
              aDoc.aShell.GetDocumentDescription());
    // Changing the formula between load and save shows that the meta data are carried over by the
    // document and do not depend on the content staying the same.
    aDoc.aShell.SetFormulaText(u"x^2");
    const std::string aOut = aDir / "out.odf";
    rtl::OUString aMessage;
    ASSERT_TRUE(aDoc.aPackage.WriteToFile(path(aOut), aMessage)) << aMessage;

    writeFile(aDir / "read.py",
              "import sys\n"
              "from odf.opendocument import load\n"
              "from odf import dc, meta\n"
              "d = load(sys.argv[1])\n"
              "for name, kind in (('title', dc.Title), ('description', dc.Description),\n"
              "                   ('subject', dc.Subject), ('keyword', meta.Keyword),\n"
              "                   ('initial-creator', meta.InitialCreator)):\n"
              "    for e in d.meta.getElementsByType(kind):\n"
              "        print(name + '=' + str(e))\n");
    const auto [nRead, aRead] = run("/usr/bin/python3 '" + aDir / "read.py" + "' '" + aOut + "'");
    EXPECT_EQ(0, nRead) << aRead;
    // The whole output is compared, so an element that is lost, doubled or altered fails the test.
    // The two keywords have to come back as two elements in their first order, not joined or
    // reduced to one.
    EXPECT_EQ("title=Pythagoras & <co>\n"
              "description=The sides of a right triangle\n"
              "subject=Geometry\n"
              "keyword=triangle\n"
              "keyword=square\n"
              "initial-creator=Euclid\n",
              aRead);
}

TEST(FormulaPackageTest, FlatMathMLFile)
{
    Scratch aDir;
    Document aDoc;
    aDoc.aShell.SetFormulaText(u"sqrt{a} over b");
    // Has to come before WriteToFile, which otherwise writes a package. The reading side needs no
    // such switch: expectLoads uses a new document without it, so the reader tells the two forms
    // apart from the file.
    aDoc.aPackage.SetFlat(true);
    const std::string aFile = aDir / "f.mml";
    rtl::OUString aMessage;
    ASSERT_TRUE(aDoc.aPackage.WriteToFile(path(aFile), aMessage)) << aMessage;
    const std::string aText = readFile(aFile);
    EXPECT_NE(std::string::npos, aText.find("<!DOCTYPE math")) << aText;
    // Pretty printed whatever the save option: each element on a line of its own.
    EXPECT_NE(std::string::npos, aText.find("\n  <math:mfrac>\n   <math:msqrt>")) << aText;
    // With --noout alone xmllint checks that the file is well formed; it does not validate it
    // against the document type named in the first lines.
    const auto [nLint, aLint] = run("xmllint --noout '" + aFile + "'");
    EXPECT_EQ(0, nLint) << aLint;
    expectLoads(aFile, u"sqrt{a} over b");
}

TEST(FormulaPackageTest, PackageContentIsPrettyPrintedAsTheSaveOptionSays)
{
    Document aDoc;
    aDoc.aShell.SetFormulaText(u"a over b");
    // Unpacks content.xml from the package bytes. It returns a copy, because rData refers into the
    // storage, which is gone when the lambda ends. A temporary vector may be passed in, since it
    // lives until the end of the calling statement.
    const auto content = [](const std::vector<sal_uInt8>& rBytes)
    {
        auto pStorage =
            QotZipStorage::CreateFromBytes(rBytes.data(), rBytes.size(), QotElementMode::READ);
        const std::vector<sal_uInt8>& rData =
            pStorage->OpenStreamElement(u"content.xml", QotElementMode::READ)->GetData();
        return std::string(rData.begin(), rData.end());
    };
    const std::string aCompact = content(aDoc.aPackage.WriteToBytes());
    EXPECT_EQ(std::string::npos, aCompact.find("<math:mfrac>\n")) << aCompact;
    // The option is shared by the whole process. It is put back straight after the one write that
    // needs it and before the next check, so a failing assertion cannot leave it set for the tests
    // that follow.
    QvtSaveOptions::SetPrettyPrinting(true);
    const std::vector<sal_uInt8> aPrettyBytes = aDoc.aPackage.WriteToBytes();
    QvtSaveOptions::SetPrettyPrinting(false);
    const std::string aPretty = content(aPrettyBytes);
    EXPECT_NE(std::string::npos, aPretty.find("\n  <math:mfrac>\n   <math:mi")) << aPretty;
    Document aBack;
    // Loads the indented form, to show that the added line breaks and spaces do not find their way
    // into the formula.
    ASSERT_EQ(QM_LOAD_OK, aBack.aPackage.ReadFromBytes(aPrettyBytes).nCode);
    EXPECT_EQ(rtl::OUString(u"a over b"), aBack.aShell.GetFormulaText());
}

TEST(FormulaPackageTest, OlderStreamNameLoads)
{
    // The package holds nothing but the stream with the capital C, so the load can succeed only if
    // the reader goes on to that name when content.xml is absent.
    Document aDoc;
    const QmLoadResult aRes =
        aDoc.aPackage.ReadFromBytes(bytesOf(package({{u"Content.xml", MATHML}})));
    ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
    EXPECT_EQ(rtl::OUString(u"a + b"), aDoc.aShell.GetFormulaText());
}

TEST(FormulaPackageTest, OlderPackageFormGivesItsContentAlone)
{
    // As the office's older releases wrote a formula: streams with document type lines, meta
    // data and settings in the older namespaces, content as prefixed MathML.
    const std::string aMeta =
        "<?xml version=\"1.0\"?><!DOCTYPE office:document-meta PUBLIC "
        "\"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"office.dtd\">"
        "<office:document-meta xmlns:office=\"http://openoffice.org/2000/office\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.0\"><office:meta>"
        "<dc:title>Old</dc:title><dc:description>Kept elsewhere</dc:description>"
        "</office:meta></office:document-meta>";
    // The height of 30 is there to be noticed: if the reader took over these settings, the format
    // would differ from the default one compared at the end.
    const std::string aSettings =
        "<?xml version=\"1.0\"?><office:document-settings "
        "xmlns:office=\"http://openoffice.org/2000/office\" "
        "xmlns:config=\"http://openoffice.org/2001/config\"><office:settings>"
        "<config:config-item-set config:name=\"configuration-settings\">"
        "<config:config-item config:name=\"BaseFontHeight\" config:type=\"short\">30"
        "</config:config-item></config:config-item-set></office:settings>"
        "</office:document-settings>";
    // Here the elements and also the encoding attribute carry a prefix, which the MATHML constant
    // does without. The text expected is the same, "a + b".
    const std::string aContent =
        "<?xml version=\"1.0\"?><!DOCTYPE math:math PUBLIC "
        "\"-//OpenOffice.org//DTD Modified W3C MathML 1.01//EN\" \"math.dtd\">"
        "<math:math xmlns:math=\"http://www.w3.org/1998/Math/MathML\"><math:semantics>"
        "<math:mrow><math:mi>a</math:mi><math:mo>+</math:mo><math:mi>b</math:mi></math:mrow>"
        "<math:annotation math:encoding=\"StarMath 5.0\">a + b</math:annotation>"
        "</math:semantics></math:math>";
    Document aDoc;
    // A copy taken before the load, since the shell's own format is what a wrongly applied setting
    // would change.
    const QmFormat aDefault(aDoc.aShell.GetFormulaFormat());
    const QmLoadResult aRes = aDoc.aPackage.ReadFromBytes(bytesOf(
        package({{u"Meta.xml", aMeta}, {u"settings.xml", aSettings}, {u"Content.xml", aContent}})));
    ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
    EXPECT_EQ(rtl::OUString(u"a + b"), aDoc.aShell.GetFormulaText());
    EXPECT_TRUE(aDoc.aShell.GetDocumentDescription().isEmpty());
    EXPECT_TRUE(aDefault == aDoc.aShell.GetFormulaFormat());
}

TEST(FormulaPackageTest, BadInputLoadsNothingAndLeavesTheFileAlone)
{
    const std::string aGood = package({{u"content.xml", MATHML}});
    // Each level multiplies by ten: lol2 stands for 10 times "lol", 30 characters, and lol3 for 10
    // times lol2, 300 characters. That is small enough to do no harm if expanded, so the test
    // rests on the load being refused and not on running out of memory.
    const std::string aLaughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>";
    const std::string aMathLaughs =
        aLaughs + "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>&lol3;</mi></math>";
    // Each case gives the bytes and the code expected for them. Half a package lacks the central
    // directory, which a zip file has at its end. In the second case 30 bytes are overwritten: the
    // 22 of the end record and the last 8 of the directory before it, with the length unchanged.
    // Both count as broken packages, while input with no usable content gives the general error.
    struct Case
    {
        const char* pWhat;
        std::string aBytes;
        sal_uInt32 nCode;
    } aCases[] = {
        {"truncated package", aGood.substr(0, aGood.size() / 2), QM_LOAD_BROKEN_PACKAGE},
        {"damaged central directory", aGood.substr(0, aGood.size() - 30) + std::string(30, 'x'),
         QM_LOAD_BROKEN_PACKAGE},
        {"no content stream", package({{u"meta.xml", "<a/>"}}), QM_LOAD_GENERAL_ERROR},
        {"content not well formed", package({{u"content.xml", "<math><mi>a</math>"}}),
         QM_LOAD_GENERAL_ERROR},
        {"content with expanding entities", package({{u"content.xml", aMathLaughs}}),
         QM_LOAD_GENERAL_ERROR},
        {"flat file not well formed", "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>",
         QM_LOAD_GENERAL_ERROR},
        {"empty file", "", QM_LOAD_GENERAL_ERROR},
        {"password-protected content", encryptedPackage(), QM_LOAD_WRONG_PASSWORD},
    };
    Scratch aDir;
    for (const Case& c : aCases)
    {
        Document aDoc;
        aDoc.aShell.SetFormulaText(u"old");
        // Setting the text may mark the document as modified, so the flag is cleared here. If it
        // is set after the load, the refused file must have caused it.
        aDoc.aShell.SetModified(false);
        const QmFormat aFormat(aDoc.aShell.GetFormulaFormat());
        const std::string aFile = aDir / "bad.odf";
        writeFile(aFile, c.aBytes);
        const QmLoadResult aRes = aDoc.aPackage.ReadFromFile(path(aFile));
        EXPECT_EQ(c.nCode, aRes.nCode) << c.pWhat << ": " << aRes.aMessage;
        EXPECT_FALSE(aRes.aMessage.isEmpty()) << c.pWhat;
        EXPECT_EQ(rtl::OUString(u"old"), aDoc.aShell.GetFormulaText()) << c.pWhat;
        EXPECT_TRUE(aFormat == aDoc.aShell.GetFormulaFormat()) << c.pWhat;
        EXPECT_FALSE(aDoc.aShell.IsModified()) << c.pWhat;
        // Reading must not write: the file is compared with the bytes put there, also in the cases
        // where the package is damaged.
        EXPECT_EQ(c.aBytes, readFile(aFile)) << c.pWhat;
    }
    // The message says which step failed: a missing file does not open, a folder does not read.
    std::filesystem::create_directory(aDir / "sub");
    // On POSIX systems a folder can be opened for reading and fails at the first read, so the two
    // names reach two different steps and two different messages.
    for (const auto& [pFile, aSays] :
         {std::pair{"missing", u"cannot open "}, std::pair{"sub", u"cannot read "}})
    {
        Document aDoc;
        const QmLoadResult aRes = aDoc.aPackage.ReadFromFile(path(aDir / pFile));
        EXPECT_EQ(QM_LOAD_GENERAL_ERROR, aRes.nCode) << pFile;
        EXPECT_TRUE(aRes.aMessage.startsWith(rtl::OUString(aSays)))
            << std::string(aRes.aMessage.toUtf8().view());
    }
}

TEST(FormulaPackageTest, UnreadableMetaOrSettingsLeaveTheFormulaToOpen)
{
    // Apart from the entities this is a well formed settings stream. &lol2; would expand to 30
    // characters; the reader is expected to give up the settings and still load the formula.
    const std::string aSettingsLaughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
        "<office:document-settings "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">&lol2;"
        "</office:document-settings>";
    const std::pair<const char*, std::string> aCases[] = {
        {"settings not well formed",
         package({{u"settings.xml", "<office:document-settings"}, {u"content.xml", MATHML}})},
        {"settings with expanding entities",
         package({{u"settings.xml", aSettingsLaughs}, {u"content.xml", MATHML}})},
        {"meta not well formed", package({{u"meta.xml", "<<"}, {u"content.xml", MATHML}})},
    };
    for (const auto& [pWhat, rBytes] : aCases)
    {
        SCOPED_TRACE(pWhat);
        Document aDoc;
        const QmFormat aDefault(aDoc.aShell.GetFormulaFormat());
        const QmLoadResult aRes = aDoc.aPackage.ReadFromBytes(bytesOf(rBytes));
        // Here the load has to succeed, unlike with damaged content: the meta data and settings
        // can be done without. The failed stream must also leave no half-applied values behind,
        // which the comparison with the default format checks.
        ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
        EXPECT_EQ(rtl::OUString(u"a + b"), aDoc.aShell.GetFormulaText());
        EXPECT_TRUE(aDefault == aDoc.aShell.GetFormulaFormat());
    }
}

TEST(FormulaPackageTest, FailedSaveKeepsTheOldFile)
{
    Scratch aDir;
    Document aDoc;
    aDoc.aShell.SetFormulaText(u"a");
    rtl::OUString aMessage;
    // The folders in the path do not exist, and the save is expected to fail with a message
    // instead of making them.
    EXPECT_FALSE(aDoc.aPackage.WriteToFile(path(aDir / "no/such/dir/f.odf"), aMessage));
    EXPECT_FALSE(aMessage.isEmpty());

    // Saving over a file replaces it whole, leaving no temporary file behind.
    const std::string aFile = aDir / "f.odf";
    writeFile(aFile, "old contents");
    ASSERT_TRUE(aDoc.aPackage.WriteToFile(path(aFile), aMessage)) << aMessage;
    Document aRead;
    EXPECT_EQ(QM_LOAD_OK, aRead.aPackage.ReadFromFile(path(aFile)).nCode);
    // ls -A also lists names that begin with a dot, so a hidden temporary file would show. The
    // exact output proves as well that the failed save above left no folder "no" behind.
    const auto [nLs, aLs] = run("ls -A '" + aDir.aPath + "'");
    EXPECT_EQ("f.odf\n", aLs);
}

TEST(FormulaDocumentIoTest, ExportsByFilterAndConvertsBack)
{
    Scratch aDir;
    Document aDoc;
    ASSERT_TRUE(aDoc.aShell.InitNew());
    EXPECT_EQ(Size(2000, 1000), aDoc.aShell.GetVisArea().GetSize());
    aDoc.aShell.SetFormulaText(u"x = {-b +- sqrt{b^2 - 4ac}} over {2a}");
    // Read back from the shell instead of repeating the literal, so the loads below are compared
    // with the text as the document holds it.
    const rtl::OUString aText = aDoc.aShell.GetFormulaText();

    // The files written in this loop are the input of the loads further down, so a name changed
    // here has to be changed there too.
    struct Case
    {
        const char16_t* pFilter;
        const char* pFile;
        const char* pMagic; // first bytes of the file
    } aCases[] = {
        {u"QuorOffice XML (Math)", "p.odf", "PK\x03\x04"},
        {u"MathML XML (Math)", "f.mml", "<?xml"},
        {u"MathType 3.x", "m.bin", "\xD0\xCF\x11\xE0"},
    };
    for (const Case& c : aCases)
    {
        const std::string aFile = aDir / c.pFile;
        ASSERT_TRUE(aDoc.aShell.ConvertTo(path(aFile), c.pFilter)) << aDoc.aShell.GetIoMessage();
        // rfind with position 0 can match at the very start and nowhere else, so a result of 0
        // means that the file begins with these bytes. It does not search the rest of the file.
        EXPECT_EQ(0u, readFile(aFile).rfind(c.pMagic, 0)) << rtl::OUString(c.pFilter);
    }
    // A filter name that the formula document does not know has to be refused, not replaced by a
    // default format.
    EXPECT_FALSE(aDoc.aShell.ConvertTo(path(aDir / "x"), u"Writer 8"));

    Document aFlat;
    ASSERT_TRUE(aFlat.aShell.ConvertFrom(path(aDir / "f.mml"), u"MathML XML (Math)"))
        << aFlat.aShell.GetIoMessage();
    EXPECT_EQ(aText, aFlat.aShell.GetFormulaText());
    Document aMathType;
    ASSERT_TRUE(aMathType.aShell.ConvertFrom(path(aDir / "m.bin"), u"MathType 3.x"))
        << aMathType.aShell.GetIoMessage();
    // The MathType file is asked for some text only; the two XML forms have to give back exactly
    // the text that was saved.
    EXPECT_FALSE(aMathType.aShell.GetFormulaText().isEmpty());
    Document aPackage;
    ASSERT_TRUE(aPackage.aShell.Load(path(aDir / "p.odf"))) << aPackage.aShell.GetIoMessage();
    EXPECT_EQ(aText, aPackage.aShell.GetFormulaText());
}

TEST(FormulaDocumentIoTest, RefusedInputLeavesTheDocument)
{
    Scratch aDir;
    // A compound file without an equation stream.
    QotStorage aStorage;
    aStorage.OpenQotStream(u"Other");
    ASSERT_NO_THROW(aStorage.SaveToFile(path(aDir / "other.bin")));
    // A package whose "content.xml" is a folder.
    auto pFolder = QotZipStorage::CreateEmpty();
    // The media type is set so that the package passes as a formula and is refused for the folder
    // that stands where the content stream should be.
    pFolder->SetMediaType(QM_FORMULA_MEDIA_TYPE);
    pFolder->OpenStorageElement(u"content.xml", QotElementMode::READWRITE);
    pFolder->SaveToFile(path(aDir / "folder.odf"));
    writeFile(aDir / "plain.mml", MATHML);

    std::filesystem::create_directory(aDir / "sub");

    struct Case
    {
        const char* pFile;
        bool bLoad; // Load, else ConvertFrom as MathType
        sal_uInt32 nError;
        const char16_t* pSays; // the start of the message
    } aCases[] = {
        {"folder.odf", true, QM_LOAD_GENERAL_ERROR, u""},
        {"plain.mml", true, QM_LOAD_BROKEN_PACKAGE, u""}, // flat MathML is converted, not loaded
        {"other.bin", false, 0, u"no MathType equation"},
        {"plain.mml", false, 0, u"no MathType equation"},
        {"missing", false, 0, u"cannot open "},
        {"sub", false, 0, u"cannot read "},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pFile);
        Document aDoc;
        aDoc.aShell.SetFormulaText(u"old");
        const bool bOk = c.bLoad ? aDoc.aShell.Load(path(aDir / c.pFile))
                                 : aDoc.aShell.ConvertFrom(path(aDir / c.pFile), u"MathType 3.x");
        EXPECT_FALSE(bOk) << c.pFile;
        EXPECT_FALSE(aDoc.aShell.GetIoMessage().isEmpty()) << c.pFile;
        EXPECT_TRUE(aDoc.aShell.GetIoMessage().startsWith(rtl::OUString(c.pSays)))
            << std::string(aDoc.aShell.GetIoMessage().toUtf8().view());
        // The load error is compared after Load alone; for the ConvertFrom cases nError is not
        // used, and the message has to tell what went wrong.
        if (c.bLoad)
        {
            EXPECT_EQ(c.nError, aDoc.aShell.GetLoadError()) << c.pFile;
        }
        EXPECT_EQ(rtl::OUString(u"old"), aDoc.aShell.GetFormulaText()) << c.pFile;
    }

    Document aDoc;
    // Save needs a path from an earlier SaveAs or load. After SaveAs below, it writes to that same
    // file, which is why the file ends up with "b" and not "a".
    EXPECT_FALSE(aDoc.aShell.Save()); // no file yet
    aDoc.aShell.SetFormulaText(u"a");
    ASSERT_TRUE(aDoc.aShell.SaveAs(path(aDir / "s.odf")));
    aDoc.aShell.SetFormulaText(u"b");
    ASSERT_TRUE(aDoc.aShell.Save());
    expectLoads(aDir / "s.odf", u"b");
}

TEST(FormulaDocumentIoTest, OnlyRegularFilesOfABoundedSizeAreRead)
{
    // A FIFO or a device is never read (it might never end, or not in memory), nor a file
    // larger than any formula: every way in refuses it with the reason, the document as it was.
    Scratch aDir;
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait without end. The
    // refusal has to come before that.
    ASSERT_EQ(::mkfifo((aDir / "pipe.odf").c_str(), 0600), 0);
    // sparse: the size is there without the bytes
    writeFile(aDir / "big.mml", MATHML);
    // One byte over the limit is the smallest size that must be refused. The file starts with
    // valid MathML, so its size is the one thing wrong with it.
    std::filesystem::resize_file(std::filesystem::path(aDir / "big.mml"), QM_MAX_FILE_SIZE + 1);

    const struct
    {
        std::string aPath;
        const char16_t* pSays;
    } aFiles[] = {{aDir / "pipe.odf", u"it is no regular file"},
                  {"/dev/zero", u"it is no regular file"},
                  {aDir / "big.mml", u"it is larger than 256 MB"}};
    // each way answers why it refused (empty when it read the file)
    const auto said = [](QmDocShell& r, bool bOk)
    { return bOk ? rtl::OUString() : r.GetIoMessage(); };
    // Four ways in, each tried on three files, make 12 rounds. The first three leave their message
    // in the shell; the last one reads through a package object of its own and has the message in
    // the result it returns.
    const std::function<rtl::OUString(QmDocShell&, const rtl::OUString&)> aWays[] = {
        [&](QmDocShell& r, const rtl::OUString& rPath) { return said(r, r.Load(rPath)); },
        [&](QmDocShell& r, const rtl::OUString& rPath)
        { return said(r, r.ConvertFrom(rPath, u"MathML XML (Math)")); },
        [&](QmDocShell& r, const rtl::OUString& rPath)
        { return said(r, r.ConvertFrom(rPath, u"MathType 3.x")); },
        [](QmDocShell& r, const rtl::OUString& rPath)
        { return QmFormulaPackage(r.GetModel()).ReadFromFile(rPath).aMessage; }};
    for (const auto& f : aFiles)
        for (std::size_t nWay = 0; nWay < std::size(aWays); ++nWay)
        {
            SCOPED_TRACE(f.aPath + " way " + std::to_string(nWay));
            Document aDoc;
            aDoc.aShell.SetFormulaText(u"old");
            const rtl::OUString aSaid = aWays[nWay](aDoc.aShell, path(f.aPath));
            // The reason may stand anywhere in the message. A way that did read the file returns
            // an empty message, in which nothing is found, so the check fails then too.
            EXPECT_NE(aSaid.indexOf(f.pSays), -1) << std::string(aSaid.toUtf8().view());
            EXPECT_EQ(rtl::OUString(u"old"), aDoc.aShell.GetFormulaText());
        }
}

TEST(FormulaDocumentIoTest, WhatIsReadIsWhatWasOpened)
{
    // Every way in opens the file once and asks the open file what it is: a FIFO put in its
    // place after a look by name is never opened, so nothing waits for a writer.
    Scratch aDir;
    {
        Document aDoc;
        aDoc.aShell.SetFormulaText(u"a over b");
        ASSERT_TRUE(aDoc.aShell.SaveAs(path(aDir / "doc.odf")));
    }
    // The saved package is kept in memory and written out anew for each round, because a swap
    // destroys the file under its name.
    const std::string aPackage = readFile(aDir / "doc.odf");
    const struct
    {
        const char* pWhat;
        std::string aFile;
        const char16_t* pText;
        std::function<bool(Document&, const rtl::OUString&)> aWay;
    } aWays[] = {
        {"package loaded", aPackage, u"a over b",
         [](Document& r, const rtl::OUString& rPath) { return r.aShell.Load(rPath); }},
        {"package read", aPackage, u"a over b",
         [](Document& r, const rtl::OUString& rPath)
         { return r.aPackage.ReadFromFile(rPath).nCode == QM_LOAD_OK; }},
        {"MathML converted", MATHML, u"a + b",
         [](Document& r, const rtl::OUString& rPath)
         { return r.aShell.ConvertFrom(rPath, u"MathML XML (Math)"); }},
        {"MathML read", MATHML, u"a + b",
         [](Document& r, const rtl::OUString& rPath)
         { return r.aPackage.ReadFromFile(rPath).nCode == QM_LOAD_OK; }},
    };
    for (const auto& w : aWays)
    {
        SCOPED_TRACE(w.pWhat);
        const std::string aFile = aDir / "swapped";
        // An earlier round may have left a FIFO under this name, and writeFile would then wait for
        // a reader on opening it. In the first round there is nothing to remove, and the result is
        // ignored.
        std::remove(aFile.c_str());
        writeFile(aFile, w.aFile);
        Document aDoc;
        // Armed after the file is written and right before the read, so that no stat during the
        // preparation uses up the swap.
        swapOnLook(aFile);
        const bool bRead =
            quortest::withoutWaitingOn(aFile, [&] { return w.aWay(aDoc, path(aFile)); });
        // A way that does not look by name leaves the swap armed. It is cleared here, or a later
        // stat of the same path, in the next round for example, would set it off.
        aSwappedOnLook[0] = 0;
        EXPECT_TRUE(bRead) << std::string(aDoc.aShell.GetIoMessage().toUtf8().view());
        EXPECT_EQ(rtl::OUString(w.pText), aDoc.aShell.GetFormulaText());
    }
}

TEST(FormulaPackageTest, EmbeddedFormulaLeavesItsMetaDataToTheContainer)
{
    for (const auto& [pWhat, eMode, bMeta] :
         {std::tuple{"document of its own", QmDocShell::CreateMode::Standard, true},
          std::tuple{"embedded object", QmDocShell::CreateMode::Embedded, false}})
    {
        SCOPED_TRACE(pWhat);
        QmSymSetManager aSymbols;
        // Built by hand, since the Document helper leaves the creation mode at its default. The
        // symbol set is declared first because the shell refers to it.
        QmDocShell aShell(aSymbols, eMode);
        aShell.SetFormulaText(u"a over b");
        const std::vector<sal_uInt8> aBytes = QmFormulaPackage(aShell.GetModel()).WriteToBytes();
        auto pStorage =
            QotZipStorage::CreateFromBytes(aBytes.data(), aBytes.size(), QotElementMode::READ);
        // The mode decides about meta.xml alone; content and settings are expected in both forms.
        // The load below shows that a package without meta data still opens without an error.
        EXPECT_EQ(bMeta, pStorage->IsStreamElement(u"meta.xml"));
        EXPECT_TRUE(pStorage->IsStreamElement(u"content.xml"));
        EXPECT_TRUE(pStorage->IsStreamElement(u"settings.xml"));

        Document aRead;
        const QmLoadResult aRes = aRead.aPackage.ReadFromBytes(aBytes);
        ASSERT_EQ(QM_LOAD_OK, aRes.nCode) << aRes.aMessage;
        EXPECT_EQ(rtl::OUString(u"a over b"), aRead.aShell.GetFormulaText());
    }
}

TEST(FormulaPackageTest, UserSymbolsTravelInTheSettings)
{
    Document aDoc;
    aDoc.aSymbols.AddReplaceSymbol(QmSymbolDef(
        u"heart", Font(rtl::OUString(u"DejaVu Sans"), Size(0, 12)), u'\u2665', u"Cards & <more>"));
    QmSymbolDef aPredefined(u"alpha", Font(rtl::OUString(u"QuorSymbol"), Size()), u'\u03b1',
                            u"Greek", true);
    aDoc.aSymbols.AddReplaceSymbol(aPredefined);
    // The formula uses the user's symbol by name, so the file would be of little use to a reader
    // without its definition.
    aDoc.aShell.SetFormulaText(u"%heart");
    const std::vector<sal_uInt8> aBytes = aDoc.aPackage.WriteToBytes();

    Document aRead;
    ASSERT_EQ(QM_LOAD_OK, aRead.aPackage.ReadFromBytes(aBytes).nCode);
    // The second document has a symbol set of its own, so a heart found there was brought by the
    // file. The pointer is asserted before it is used, because the checks below go through it.
    const QmSymbolDef* pHeart = aRead.aSymbols.SymbolByName(u"heart");
    ASSERT_NE(nullptr, pHeart);
    EXPECT_EQ(u'\u2665', pHeart->GetCharacter());
    EXPECT_EQ(rtl::OUString(u"Cards & <more>"), pHeart->GetSetName());
    EXPECT_EQ(rtl::OUString(u"DejaVu Sans"), pHeart->GetFace().GetName());
    EXPECT_FALSE(pHeart->IsPredefined());
    // Predefined symbols come with the office, not with the document.
    EXPECT_EQ(nullptr, aRead.aSymbols.SymbolByName(u"alpha"));
}
} // namespace packagetest
} // namespace
