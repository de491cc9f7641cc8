// The document's named tables: the document object hands each out by its service name, once
// per document; a package's definitions go into the tables whether a style names them or not,
// and come back out on saving, where python3-odf and xmllint read them.

#include "xmlpackagetesting.hxx"

#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/xtable.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/style.hxx>

#include <runcommand.hxx>

#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace namedtablestest
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// An absolute path, so the system's interpreter runs whatever PATH names first; the odf module has
// to be importable by that one. The tests run three scripts with it: the fixture writer, the
// definition reader and the one of the last test.
const char PYTHON[] = "/usr/bin/python3";

// The tests pick services by index, so the order matters: index 2 must stay the hatch table,
// because the disposal test inserts a drawing::Hatch into it and then counts the entries of
// GetHatchList().
constexpr const char16_t* TABLE_SERVICES[] = {u"com.tav.quor.drawing.DashTable",
                                              u"com.tav.quor.drawing.GradientTable",
                                              u"com.tav.quor.drawing.HatchTable",
                                              u"com.tav.quor.drawing.BitmapTable",
                                              u"com.tav.quor.drawing.TransparencyGradientTable",
                                              u"com.tav.quor.drawing.MarkerTable"};

/** A new document with its automation model over it. */
struct Document
{
    // The model gets a plain pointer to the document, so the document has to exist and be
    // completed first, and pDoc stays its owner.
    explicit Document(DocumentType eType = DOCUMENT_TYPE_IMPRESS)
        : pDoc(std::make_unique<QdDrawDocument>(eType))
    {
        pDoc->CompleteNewOrLoad(NEW_DOC);
        xModel = new QdXBrevantDocument(pDoc.get(), false);
    }
    // The body runs before the members are destroyed, so the model is normally disposed while its
    // document still exists. The disposal test has by then disposed the model and deleted the
    // document itself, so a second dispose() has to be harmless.
    ~Document()
    {
        if (xModel.is())
            xModel->dispose();
    }
    // The cast to OWeakObject picks one base of the model to query from, since the model can reach
    // XInterface through several. QUERY_THROW turns a missing interface into an exception, so
    // callers need no null check.
    orv::Reference<lang::XMultiServiceFactory> factory()
    {
        return orv::Reference<lang::XMultiServiceFactory>(
            static_cast<cppo::OWeakObject*>(xModel.get()), orv::QUERY_THROW);
    }
    // Nothing is cached here: each call asks the document's factory again. That two calls work on
    // the same table rests on the rule the first test checks, one object per service and document.
    orv::Reference<container::XNameContainer> table(const char16_t* pService)
    {
        return orv::Reference<container::XNameContainer>(factory()->createInstance(pService),
                                                         orv::QUERY_THROW);
    }
    bool save(const std::string& rPath) { return qdtest::SavePackage(*pDoc, rPath); }
    // Loads into the document the constructor has already completed as a new one. The error code
    // is dropped, so a caller learns only whether loading worked.
    bool load(const std::string& rPath)
    {
        ErrCode nError = ERRCODE_NONE;
        return qdtest::LoadPackage(*pDoc, rPath, nError);
    }

    // Declared before xModel, so it is destroyed after it; the model must not be left with a
    // pointer to a deleted document while it is released.
    std::unique_ptr<QdDrawDocument> pDoc;
    rtl::Reference<QdXBrevantDocument> xModel;
};

// UTF-8 in a std::string compares with plain literals and prints readably in a failed check.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Joins the names in list order, so one comparison checks number, order and spelling together:
// entries Used and Sunset give "Used,Sunset", and an empty list gives an empty string.
template <class List> std::string names(const List& rList)
{
    std::string a;
    for (sal_Int32 i = 0; i < rList.Count(); ++i)
        a += (i ? "," : "") + s(rList.Get(i)->GetName());
    return a;
}

// Gives the bytes of styles.xml alone, so two packages can be compared by their definitions
// whatever differs in the rest of the archive.
std::string stylesStream(const std::string& rPackagePath)
{
    std::ifstream aIn(rPackagePath, std::ios::binary);
    // The extra parentheses round the first argument are needed: without them the line would
    // declare a function instead of reading the file.
    const std::string aPackage((std::istreambuf_iterator<char>(aIn)),
                               std::istreambuf_iterator<char>());
    auto pStorage = QotZipStorage::CreateFromBytes(aPackage.data(), aPackage.size());
    const auto& r = pStorage->OpenStreamElement(u"styles.xml", QotElementMode::READ)->GetData();
    return {r.begin(), r.end()};
}

struct NamedTablesTest : ::testing::Test
{
    // Resources are looked up relative to the program directory, so the suite does not depend on
    // the directory it is started from.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    // The application state is reset before and after each test, so nothing set by a neighbouring
    // test is seen. The directory is new for each test too, which lets two tests both write
    // "ours.odp".
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-namedtables");
        maDir = mpTempDir->path().string();
    }
    void TearDown() override
    {
        mpTempDir.reset();
        Application::ImplResetForTest();
    }
    std::string file(const std::string& r) const { return maDir + "/" + r; }
    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
};

TEST_F(NamedTablesTest, EachTableIsMadeOncePerDocumentUntilDisposal)
{
    for (DocumentType eType : {DOCUMENT_TYPE_IMPRESS, DOCUMENT_TYPE_DRAW})
    {
        Document aDoc(eType);
        orv::Reference<lang::XMultiServiceFactory> xFactory = aDoc.factory();
        const orv::Sequence<OUString> aAvailable = xFactory->getAvailableServiceNames();
        for (std::size_t i = 0; i < std::size(TABLE_SERVICES); ++i)
        {
            EXPECT_NE(std::find(aAvailable.begin(), aAvailable.end(), TABLE_SERVICES[i]),
                      aAvailable.end());
            // x holds the first object while the service is asked for again. An equal second
            // answer therefore means the same table, not a new object at the address of a released
            // one.
            const orv::Reference<orv::XInterface> x = xFactory->createInstance(TABLE_SERVICES[i]);
            ASSERT_TRUE(x.is()) << s(TABLE_SERVICES[i]);
            EXPECT_EQ(xFactory->createInstance(TABLE_SERVICES[i]), x) << s(TABLE_SERVICES[i]);
            EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(x, orv::QUERY_THROW)
                            ->supportsService(TABLE_SERVICES[i]));
        }
        // Six equal answers from one shared object would satisfy the loop above, so two services
        // are compared with each other as well.
        EXPECT_NE(xFactory->createInstance(TABLE_SERVICES[0]),
                  xFactory->createInstance(TABLE_SERVICES[1]));
        // Another document has tables of its own.
        Document aOther(eType);
        EXPECT_NE(aOther.factory()->createInstance(TABLE_SERVICES[1]),
                  xFactory->createInstance(TABLE_SERVICES[1]));

        // A name the document makes nothing for is not registered; tables take no arguments.
        EXPECT_THROW(xFactory->createInstance(u"com.tav.quor.presentation.Foo"),
                     lang::ServiceNotRegisteredException);
        // The package prefix the real tables share is not enough: an unknown name below it is
        // refused just like one of another package.
        EXPECT_THROW(xFactory->createInstance(u"com.tav.quor.drawing.Nothing"),
                     lang::ServiceNotRegisteredException);
        EXPECT_EQ(xFactory->createInstanceWithArguments(TABLE_SERVICES[0], {}),
                  xFactory->createInstance(TABLE_SERVICES[0]));
        // A known name with an argument fails differently from an unknown name: NoSupportException
        // here, ServiceNotRegisteredException above. An empty argument list counts as none.
        EXPECT_THROW(xFactory->createInstanceWithArguments(TABLE_SERVICES[0], {orv::Any(true)}),
                     lang::NoSupportException);

        // Disposal drops the tables; a table kept by a caller still works on the document.
        orv::Reference<container::XNameContainer> xKept = aDoc.table(TABLE_SERVICES[2]);
        // xFactory still refers to the model after this, so the calls below reach a disposed
        // object and have to be refused, instead of making a table anew.
        aDoc.xModel->dispose();
        EXPECT_THROW(xFactory->createInstance(TABLE_SERVICES[2]), lang::DisposedException);
        EXPECT_THROW(xFactory->getAvailableServiceNames(), lang::DisposedException);
        // The count of 1 shows two things: the kept table writes through to the document's own
        // list, and that list was empty in a new document.
        xKept->insertByName(u"Grid", orv::Any(drawing::Hatch()));
        EXPECT_EQ(aDoc.pDoc->GetHatchList().Count(), 1);
        // Now the document itself goes while xKept lives on. The table has to notice this and
        // throw, because it no longer has a list to read.
        aDoc.pDoc.reset();
        EXPECT_THROW(xKept->getElementNames(), lang::DisposedException);
    }
}

// Every kind of definition, most of them named by no style; a dash of a display name, and a
// gradient and a transparency gradient a style uses beside ones it does not.
const char UNUSED_FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
doc.styles.addElement(D.StrokeDash(name="Fine_20_Dashed", displayname="Fine Dashed", style="round", dots1="1", dots1length="0.2cm", dots2="2", dots2length="0.1cm", distance="0.15cm"))
doc.styles.addElement(D.Marker(name="Arrow", viewbox="0 0 20 30", d="M10 0l-10 30h20z"))
doc.styles.addElement(D.Gradient(name="Used", style="linear", startcolor="#000080", endcolor="#ffffff", angle="300", border="0%"))
doc.styles.addElement(D.Gradient(name="Sunset", style="radial", startcolor="#ff8000", endcolor="#400080", startintensity="90%", endintensity="80%", angle="450", border="10%", cx="30%", cy="70%"))
doc.styles.addElement(D.Hatch(name="Grid", style="double", color="#336699", distance="0.2cm", rotation="30deg"))
doc.styles.addElement(D.FillImage(name="Bricks", href="Pictures/bricks.png"))
doc.styles.addElement(D.Opacity(name="Fade", style="axial", start="30%", end="80%", angle="900", border="5%"))
doc.styles.addElement(D.Opacity(name="Haze", style="radial", start="100%", end="0%", cx="20%", cy="40%"))
plain = Style(name="Plain_20_fill", displayname="Plain fill", family="graphic")
plain.addElement(GraphicProperties(fill="gradient", fillgradientname="Used", opacityname="Haze"))
doc.styles.addElement(plain)
page = D.Page(name="One", masterpagename=master)
doc.presentation.addElement(page)
page.addElement(D.Rect(stylename=plain, x="1cm", y="1cm", width="4cm", height="3cm"))
doc.save(sys.argv[1])
)";

// The definitions of office:styles with the attributes that carry their values.
const char DEFINITION_READER[] = R"(
import sys
from odf.opendocument import load
doc = load(sys.argv[1])
keys = ('display-name', 'style', 'dots1-length', 'viewBox', 'd', 'start-color', 'angle', 'rotation', 'distance', 'href', 'start', 'end', 'border')
for e in doc.styles.childNodes:
    if e.tagName.startswith('draw:'):
        print(e.tagName, e.getAttribute('name'), [(k, v) for (ns, k), v in sorted(e.attributes.items(), key=lambda a: a[0][1]) if k in keys])
)";

// The definitions make a full round: python writes peer.odp, the document loads it and gets one
// more hatch, ours.odp is saved and read by xmllint and python, then loaded into a second document
// and saved as again.odp.
TEST_F(NamedTablesTest, DefinitionsNoStyleUsesSurviveLoadingAndSaving)
{
    const std::string aPeer = file("peer.odp"), aOurs = file("ours.odp"),
                      aAgain = file("again.odp");
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", UNUSED_FIXTURE, aPeer}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    Document aDoc;
    ASSERT_TRUE(aDoc.load(aPeer));
    QdDrawDocument& rDoc = *aDoc.pDoc;

    // Every definition is in its table, in the file's order, with its value.
    EXPECT_EQ(names(rDoc.GetDashList()), "Fine Dashed");
    // Lengths are held in hundredths of a millimetre: 0.2cm becomes 200, 0.1cm becomes 100 and the
    // distance of 0.15cm becomes 150. The 1 and 2 are the numbers of dots.
    EXPECT_EQ((rDoc.GetDashList().Get(0)->GetValue()), (XDash{XDASH_ROUND, 1, 200, 2, 100, 150}));
    EXPECT_EQ(names(rDoc.GetLineEndList()), "Arrow");
    // The path "M10 0l-10 30h20z" has the corners (10,0), (0,30) and (20,30); the fourth point
    // closes the outline.
    EXPECT_EQ(rDoc.GetLineEndList().Get(0)->GetValue()[0].GetSize(), 4);
    EXPECT_EQ(names(rDoc.GetGradientList()), "Used,Sunset");
    EXPECT_EQ(rDoc.GetGradientList().Get(1)->GetValue().nOfsY, 70);
    EXPECT_EQ(names(rDoc.GetHatchList()), "Grid");
    // The rotation of 30deg is held in tenths of a degree, hence 300, and the distance of 0.2cm as
    // 200.
    EXPECT_EQ(rDoc.GetHatchList().Get(0)->GetValue(),
              (XHatch{XHATCH_DOUBLE, Color(0x33, 0x66, 0x99), 200, 300}));
    EXPECT_EQ(names(rDoc.GetBitmapList()), "Bricks");
    EXPECT_EQ(s(rDoc.GetBitmapList().Get(0)->GetValue().aURL), "Pictures/bricks.png");
    // Opacity 30% and 80%: transparency 70% and 20% as grey levels.
    ASSERT_EQ(names(rDoc.GetTransGradientList()), "Fade,Haze");
    // A reference into this document's table, used again at the end of the test against the second
    // document, so aDoc has to live until then.
    const XGradient& rFade = rDoc.GetTransGradientList().Get(0)->GetValue();
    EXPECT_EQ(rFade.eStyle, XGRAD_AXIAL);
    // 70% of 255 is 178.5, rounded up to 179; 20% of 255 is exactly 51. A lighter grey means more
    // transparency.
    EXPECT_EQ(rFade.aStartColor, Color(179, 179, 179));
    EXPECT_EQ(rFade.aEndColor, Color(51, 51, 51));
    EXPECT_EQ(rFade.nAngle, 900);
    EXPECT_EQ(rFade.nBorder, 5);
    // The style that names one holds it switched on.
    QfxStyleSheetBase* pPlain =
        rDoc.GetStyleSheetPool()->Find(u"Plain fill", QFX_STYLE_FAMILY_PARA);
    // The style is found by its display name "Plain fill", not by the encoded "Plain_20_fill" that
    // the file uses as its name.
    ASSERT_TRUE(pPlain);
    const auto* pHaze = dynamic_cast<const XFillFloatTransparenceItem*>(
        pPlain->GetItemSet().GetItem(XATTR_FILLFLOATTRANSPARENCE, false));
    ASSERT_TRUE(pHaze);
    EXPECT_EQ(s(pHaze->GetName()), "Haze");
    EXPECT_TRUE(pHaze->IsEnabled());
    // Haze starts at 100% opacity, so at 0% transparency, which is black. Its cx of 20% is the
    // horizontal offset below.
    EXPECT_EQ(pHaze->GetGradientValue().aStartColor, Color(COL_BLACK));
    EXPECT_EQ(pHaze->GetGradientValue().nOfsX, 20);

    // A table's entries reach the file, also one added through the document's table object.
    aDoc.table(u"com.tav.quor.drawing.HatchTable")
        ->insertByName(u"Added lines",
                       orv::Any(drawing::Hatch(drawing::HatchStyle_SINGLE, 0xff0000, 100, 450)));
    ASSERT_TRUE(aDoc.save(aOurs));
    const std::string aStyles = stylesStream(aOurs);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(file("styles.xml"), std::ios::binary) << aStyles;
    // Without a schema xmllint checks that the stream is well formed; --noout keeps it from
    // printing the document and --nonet from fetching anything.
    ASSERT_EQ(quortest::run({"xmllint", "--noout", "--nonet", file("styles.xml")}, &aOut), 0)
        << aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", DEFINITION_READER, aOurs}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The order is table by table: the hatch added last stands behind Grid and before the image. A
    // name with a space is encoded, "Added lines" as Added_20_lines, and keeps its plain form as
    // display name. Angles get a unit, so 300 tenths is written as 30deg, and Haze, written
    // without angle and border, gets 0deg and 0%.
    EXPECT_EQ(
        aOut,
        "draw:stroke-dash Fine_20_Dashed [('display-name', 'Fine Dashed'), "
        "('distance', '0.150cm'), ('dots1-length', '0.200cm'), ('style', 'round')]\n"
        "draw:marker Arrow [('d', 'M 10 0 L 0 30 L 20 30 Z'), ('viewBox', '0 0 20 30')]\n"
        "draw:gradient Used [('angle', '30deg'), ('border', '0%'), "
        "('start-color', '#000080'), ('style', 'linear')]\n"
        "draw:gradient Sunset [('angle', '45deg'), ('border', '10%'), "
        "('start-color', '#ff8000'), ('style', 'radial')]\n"
        "draw:hatch Grid [('distance', '0.200cm'), ('rotation', '30deg'), "
        "('style', 'double')]\n"
        "draw:hatch Added_20_lines [('display-name', 'Added lines'), ('distance', '0.100cm'), "
        "('rotation', '45deg'), ('style', 'single')]\n"
        "draw:fill-image Bricks [('href', 'Pictures/bricks.png')]\n"
        "draw:opacity Fade [('angle', '90deg'), ('border', '5%'), ('end', '80%'), "
        "('start', '30%'), ('style', 'axial')]\n"
        "draw:opacity Haze [('angle', '0deg'), ('border', '0%'), ('end', '0%'), "
        "('start', '100%'), ('style', 'radial')]\n");

    // Loaded again the tables are the same, and saving again writes the same styles.
    Document aSecond;
    ASSERT_TRUE(aSecond.load(aOurs));
    EXPECT_EQ(names(aSecond.pDoc->GetHatchList()), "Grid,Added lines");
    EXPECT_EQ(aSecond.pDoc->GetTransGradientList().Get(0)->GetValue(), rFade);
    ASSERT_TRUE(aSecond.save(aAgain));
    // The first saving may spell values differently from the fixture, but from then on nothing may
    // change: loading what was written and saving it has to give the same bytes.
    EXPECT_EQ(stylesStream(aAgain), aStyles);
}

TEST_F(NamedTablesTest, AStyleTakesAnEntryByItsName)
{
    Document aDoc;
    aDoc.table(u"com.tav.quor.drawing.HatchTable")
        ->insertByName(u"Grid",
                       orv::Any(drawing::Hatch(drawing::HatchStyle_DOUBLE, 0x336699, 200, 300)));
    // Casting the address and not the reference makes a sheet of another class a null pointer,
    // which the assertion reports, instead of an exception.
    auto* pSheet = dynamic_cast<QdStyleSheet*>(
        &aDoc.pDoc->GetStyleSheetPool()->Make(u"Hatched", QFX_STYLE_FAMILY_PARA));
    ASSERT_TRUE(pSheet);
    // Only the name is passed. The style, colour, distance and angle checked below can come from
    // nowhere but the document's table.
    pSheet->setPropertyValue(u"FillHatchName", orv::Any(OUString(u"Grid")));
    const auto* pHatch =
        dynamic_cast<const XFillHatchItem*>(pSheet->GetItemSet().GetItem(XATTR_FILLHATCH, false));
    ASSERT_TRUE(pHatch);
    EXPECT_EQ(s(pHatch->GetName()), "Grid");
    EXPECT_EQ(pHatch->GetHatchValue(), (XHatch{XHATCH_DOUBLE, Color(0x33, 0x66, 0x99), 200, 300}));
    // A name the table does not hold leaves the entry as it was.
    pSheet->setPropertyValue(u"FillHatchName", orv::Any(OUString(u"Nothing")));
    // The call above must also return normally, since an exception escaping from it would fail the
    // test.
    EXPECT_EQ(
        s(static_cast<const XFillHatchItem&>(pSheet->GetItemSet().Get(XATTR_FILLHATCH)).GetName()),
        "Grid");
}

TEST_F(NamedTablesTest, AStyleNamingAChangedEntryKeepsItsOwnValue)
{
    // A style's entry carries its value: after its table entry changed, the style's is saved
    // under the next free name, and the table keeps the name.
    Document aDoc;
    QdDrawDocument& rDoc = *aDoc.pDoc;
    // The end state is built directly: the table holds Grid as a double hatch, while the style's
    // own entry of that name, put in below, is a single one.
    rDoc.GetHatchList().Insert({u"Grid", XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 100, 0}});
    QfxStyleSheetBase& rSheet =
        rDoc.GetStyleSheetPool()->Make(u"Hatched", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    rSheet.GetItemSet().Put(
        XFillHatchItem(u"Grid", XHatch{XHATCH_SINGLE, Color(COL_BLACK), 100, 0}));
    const std::string aPath = file("ours.odp");
    ASSERT_TRUE(aDoc.save(aPath));
    // Prints two lines: name and style of each hatch definition, then the hatch name that the
    // style Hatched refers to.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import style
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
print([(e.getAttribute('name'), e.getAttribute('style')) for e in doc.styles.childNodes if e.tagName == 'draw:hatch'])
for s in doc.styles.getElementsByType(style.Style):
    if s.getAttribute('name') == 'Hatched':
        print([g.attributes.get((DRAWNS, 'fill-hatch-name')) for g in s.getElementsByType(style.GraphicProperties)])
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // Grid is taken by the table's double hatch, so the style's single one becomes "Grid 2",
    // encoded as Grid_20_2. The second line shows that the style follows the new name; with the
    // old one it would be drawn with the table's hatch after loading.
    EXPECT_EQ(aOut, "[('Grid', 'double'), ('Grid_20_2', 'single')]\n['Grid_20_2']\n");
}
} // namespace namedtablestest
} // namespace
