// The office's desktop with the document kinds and detectors that exist: new documents by
// factory, files by URL with the filter the detectors choose, storing with a filter and loading
// back, refused URLs and files, the frames list, close and terminate vetoes.
#include <officefixture.hxx>
#include <basetools/urlhistory.hxx>
#include <runcommand.hxx>
#include <detectiontest.hxx>
#include <fifoguard.hxx>
#include <tempdir.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <guikit/window.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/frame/TerminationVetoException.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDesktop.hxx>
#include <com/tav/quor/frame/FrameSearchFlag.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameTree.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/task/DocumentPasswordRequest.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionPassword.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextDocument.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/file.hxx>
#include <rtl/ref.hxx>
#include <storagekit/zipstorage.hxx>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace sheet = com::tav::quor::sheet;
namespace task = com::tav::quor::task;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Starts an office for the desktop tests and checks the desktop through its interfaces.
// DesktopTest keeps the desktop in mxLoader, and load() and frames() go through it. Tests make
// documents by factory or write files into maDir, load them by URL and compare what comes back
// with what was put in. Peer files come from pandoc or python3-odf run as child processes, so
// these must be installed. The listener and handler classes count, veto or answer the calls that
// come back from the office, and counts of frames and temporary copies show that nothing is left
// behind.
constexpr char16_t FORMULA[] = u"com.tav.quor.formula.FormulaProperties";
constexpr char16_t SPREADSHEET[] = u"com.tav.quor.sheet.SpreadsheetDocument";

// Makes the argument sequence of a load or store from pairs of name and value. The handle and
// state of each PropertyValue keep their defaults; an empty list gives an empty sequence.
orv::Sequence<beans::PropertyValue> args(std::initializer_list<std::pair<OUString, orv::Any>> l)
{
    orv::Sequence<beans::PropertyValue> aArgs(static_cast<sal_Int32>(l.size()));
    sal_Int32 i = 0;
    for (const auto& [aName, aValue] : l)
    {
        aArgs[i].Name = aName;
        // The index advances here, after the name was set, so that name and value of one pair land
        // in the same element.
        aArgs[i++].Value = aValue;
    }
    return aArgs;
}

OUString fileURL(const std::string& rPath)
{
    OUString aURL;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. A path
    // that cannot be converted fails the test, but the function still returns.
    EXPECT_EQ(osl::FileBase::E_None,
              osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aURL));
    return aURL;
}

std::string utf8(const OUString& r)
{
    // The UTF-8 string is a temporary; the std::string returned is built from its pointer before
    // the temporary goes.
    return r.toUtf8().getStr();
}

void writeFile(const std::string& rPath, const std::string& rBytes)
{
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file when the function returns. Binary mode keeps them as given.
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

orv::Reference<drawing::XDrawPages> slidesOf(const orv::Reference<lang::XComponent>& xDoc)
{
    // QUERY_THROW makes a document without pages, or a null one, end in an exception here and not
    // in a call on a null reference.
    return orv::Reference<drawing::XDrawPagesSupplier>(xDoc, orv::QUERY_THROW)->getPageCollection();
}

// Each slide's name and the types of its shapes, in order: "name: type type ...".
std::vector<std::string> slideSummary(const orv::Reference<lang::XComponent>& xDoc)
{
    std::vector<std::string> aSummary;
    orv::Reference<drawing::XDrawPages> xSlides = slidesOf(xDoc);
    for (sal_Int32 i = 0; i < xSlides->getCount(); ++i)
    {
        orv::Reference<drawing::XDrawPage> xSlide(xSlides->getByIndex(i), orv::QUERY_THROW);
        // The blank goes before each type and not after it, so an empty slide "Thanks" gives
        // "Thanks:" and a slide "Closing" with a rectangle gives "Closing:
        // com.tav.quor.drawing.RectangleShape".
        std::string aLine =
            utf8(orv::Reference<container::XNamed>(xSlide, orv::QUERY_THROW)->getName()) + ":";
        for (sal_Int32 n = 0; n < xSlide->getCount(); ++n)
            aLine +=
                " " + utf8(orv::Reference<drawing::XShape>(xSlide->getByIndex(n), orv::QUERY_THROW)
                               ->getShapeType());
        aSummary.push_back(aLine);
    }
    return aSummary;
}

// Counts how often the desktop asks and how often it tells that it ends, and refuses when made
// with bVeto. Tests hold it by rtl::Reference to read the counters afterwards.
class TerminateListener : public cppo::WeakImplHelper<frame::XTerminateListener>
{
public:
    explicit TerminateListener(bool bVeto) : mbVeto(bVeto) {}
    void queryTermination(const lang::EventObject&) override
    {
        // Counted before the veto is thrown, so that a refused termination still shows that the
        // listener was asked.
        ++mnQueries;
        if (mbVeto)
            throw frame::TerminationVetoException(u"still working", {});
    }
    void notifyTermination(const lang::EventObject&) override { ++mnNotified; }
    void disposing(const lang::EventObject&) override {}

    bool mbVeto;
    int mnQueries = 0;
    int mnNotified = 0;
};

// Counts the disposing calls a document makes to its event listeners.
class DisposingCounter : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override { ++mnDisposed; }
    int mnDisposed = 0;
};

// Refuses to close for as long as it is registered, whoever would own the document after the veto.
// A test has to remove it before the document can close.
class VetoingCloseListener : public cppo::WeakImplHelper<util::XCloseListener>
{
public:
    void queryClosing(const lang::EventObject&, bool) override
    {
        throw util::CloseVetoException(u"the document is in use", {});
    }
    void notifyClosing(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}
};

// Gives each test its own office, desktop and temporary directory. Derived from OfficeFixture,
// which starts the office and ends it again in TearDown.
class DesktopTest : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure inside StartOffice returns only from StartOffice; the macro makes SetUp
        // stop as well, so no test runs on an office that did not start.
        ASSERT_NO_FATAL_FAILURE(StartOffice(
            {u"libdesktop.so", u"libformulaed.so", u"libformuladetect.so", u"libsheetkit.so",
             u"libsheetdetect.so", u"libpdmodule.so", u"libpresdetect.so", u"libtextdoc.so"}));
        // The service is made by name and then asked for its loader interface. If either step
        // gives nothing the reference is null, and the ASSERT below keeps the test body from
        // running.
        mxLoader.set(ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
        ASSERT_TRUE(mxLoader.is());
    }

    // Loads into a frame of its own: with the target "_blank" two loads give two frames and the
    // second does not replace the first. Exceptions of the desktop pass through to the test, which
    // checks their kind.
    orv::Reference<lang::XComponent> load(const OUString& rURL,
                                          const orv::Sequence<beans::PropertyValue>& rArgs = {})
    {
        return mxLoader->loadComponentFromURL(rURL, u"_blank", 0, rArgs);
    }

    // Asks the desktop anew on each call, so that a count taken after a close shows the state of
    // that moment.
    orv::Reference<frame::XFrames> frames()
    {
        return orv::Reference<frame::XFramesSupplier>(mxLoader, orv::QUERY_THROW)->getFrames();
    }

    // A formula document made by its factory, with its text, saved to the path in the filter's
    // format.
    void saveFormula(const OUString& rText, const std::string& rPath, const OUString& rFilter)
    {
        // The document is made empty, given its text, written and closed in this order; a later
        // load of the path therefore reads the file and not a document that is still open.
        orv::Reference<beans::XPropertySet> xDoc(load(u"private:factory/qmath"), orv::QUERY_THROW);
        xDoc->setPropertyValue(u"Formula", orv::Any(rText));
        orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
            ->storeToURL(fileURL(rPath), args({{u"FilterName", orv::Any(rFilter)}}));
        orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);
    }

    // Declared before mxLoader and so destroyed after it: the directory outlives the fixture's
    // reference to the desktop.
    quortest::TempDir maDir{"desktop-test"};
    // The desktop by its loader interface. Tests query it for the frames supplier and the
    // terminate interface; it is set anew in SetUp.
    orv::Reference<frame::XComponentLoader> mxLoader;
};

TEST_F(DesktopTest, FactoriesMakeNewDocumentsOfTheirKind)
{
    struct Case
    {
        const char16_t* pURL;
        const char16_t* pService;
    };
    // The second URL carries a parameter behind the factory's name; it must not keep the factory
    // from being found.
    for (const Case& c :
         {Case{u"private:factory/qmath", FORMULA}, Case{u"private:factory/qmath?slot=1", FORMULA},
          Case{u"private:factory/qkolv", SPREADSHEET}})
    {
        SCOPED_TRACE(utf8(c.pURL));
        orv::Reference<lang::XServiceInfo> xInfo(load(c.pURL), orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        EXPECT_TRUE(xInfo->supportsService(c.pService));
    }
    orv::Reference<beans::XPropertySet> xFormula(load(u"private:factory/qmath"), orv::QUERY);
    // The expected value is an Any that holds an empty string, not an empty Any: a new formula has
    // a text, and the text has no characters.
    EXPECT_EQ(orv::Any(OUString()), xFormula->getPropertyValue(u"Formula"));
    orv::Reference<sheet::XSpreadsheetDocument> xSheet(load(u"private:factory/qkolv"), orv::QUERY);
    // A new spreadsheet has one empty sheet.
    const auto aNames = xSheet->getSheets()->getElementNames();
    // Fatal, because the next line reads the first element, which an empty sequence does not have.
    ASSERT_EQ(1, aNames.getLength());
    EXPECT_EQ(u"Sheet1", aNames[0]);
}

TEST_F(DesktopTest, TextDocumentsFromTheFactoryStoreAndLoadByTheirType)
{
    orv::Reference<text::XTextDocument> xDoc(load(u"private:factory/qwriter"), orv::QUERY);
    ASSERT_TRUE(xDoc.is());
    EXPECT_EQ(u"", xDoc->getText()->getString());
    orv::Reference<text::XSimpleText>(xDoc->getText(), orv::QUERY_THROW)->setString(u"Stored text");
    const std::string aPath = maDir.file("stored.odt");
    orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
        ->storeToURL(fileURL(aPath), args({{u"FilterName", orv::Any(OUString(u"writer8"))}}));
    // Closed before the file is loaded below, so that the text found there can only come from the
    // package.
    orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);
    // Without a filter name the type detection finds OpenDocument text; pandoc's files too.
    quortest::writeFile(maDir.file("in.md"), "Written by *pandoc*.\n");
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "markdown", "-t", "odt", "-o",
                                maDir.file("pandoc.odt"), maDir.file("in.md")}))
        << "pandoc is needed";
    // The emphasis in the Markdown source becomes formatting of the text, so the string read back
    // is "Written by pandoc." without the asterisks.
    for (auto [pFile, pText] :
         {std::pair{"stored.odt", u"Stored text"}, std::pair{"pandoc.odt", u"Written by pandoc."}})
    {
        orv::Reference<text::XTextDocument> xLoaded(load(fileURL(maDir.file(pFile))), orv::QUERY);
        ASSERT_TRUE(xLoaded.is()) << pFile;
        EXPECT_EQ(pText, xLoaded->getText()->getString()) << pFile;
    }
}

// Stores a new, unchanged document of each kind and lets another ODF implementation name its type.
// An error shared by the office's own writer and reader would not show in a round trip.
TEST_F(DesktopTest, PresentationsAndDrawingsFromTheirFactoriesStoreAsTheirPackages)
{
    struct Case
    {
        const char16_t* pFactory;
        const char16_t* pService;
        const char16_t* pFilter;
        const char* pFile;
        const char* pMediaType;
    };
    for (const Case& c :
         {Case{u"private:factory/qbrevant", u"com.tav.quor.presentation.PresentationDocument",
               u"brevant8", "slides.odp", "application/vnd.oasis.opendocument.presentation"},
          Case{u"private:factory/qdraw", u"com.tav.quor.drawing.DrawingDocument", u"draw8",
               "drawing.odg", "application/vnd.oasis.opendocument.graphics"}})
    {
        SCOPED_TRACE(c.pFile);
        orv::Reference<lang::XComponent> xDoc;
        // Caught here so that the failure carries the message of the office's exception and the
        // trace of the case.
        try
        {
            xDoc = load(c.pFactory);
        }
        catch (const orv::Exception& e)
        {
            FAIL() << utf8(e.Message);
        }
        orv::Reference<lang::XServiceInfo> xInfo(xDoc, orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        EXPECT_TRUE(xInfo->supportsService(c.pService));
        const std::string aPath = maDir.file(c.pFile);
        orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
            ->storeToURL(fileURL(aPath), args({{u"FilterName", orv::Any(OUString(c.pFilter))}}));
        // python3-odf reads the package as a document of its kind.
        std::string aOut;
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys\n"
                                    "from odf.opendocument import load\n"
                                    "print(load(sys.argv[1]).mimetype)\n",
                                    aPath},
                                   &aOut))
            << "python3-odf could not read the package (install python3-odf): " << aOut;
        // The newline is the one Python's print puts behind the media type.
        EXPECT_EQ(std::string(c.pMediaType) + "\n", aOut);
        orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);
    }
}

// Round trip of two slides, written and read by the office itself: the kind of document, its URL,
// the slides' names and order, and a shape's type and size must come back.
TEST_F(DesktopTest, PresentationsAndDrawingsSavedThroughTheApiLoadBackByURL)
{
    struct Case
    {
        const char16_t* pFactory;
        const char16_t* pService;
        const char16_t* pFilter;
        const char* pFile;
        const char* pFirstSlide; // a new presentation begins with a title slide's placeholders
    };
    for (const Case& c :
         {Case{u"private:factory/qbrevant", u"com.tav.quor.presentation.PresentationDocument",
               u"brevant8", "talk.odp",
               "Opening: com.tav.quor.presentation.TitleTextShape "
               "com.tav.quor.presentation.SubtitleShape"},
          Case{u"private:factory/qdraw", u"com.tav.quor.drawing.DrawingDocument", u"draw8",
               "plan.odg", "Opening:"}})
    {
        SCOPED_TRACE(c.pFile);
        orv::Reference<lang::XComponent> xDoc = load(c.pFactory);
        orv::Reference<drawing::XDrawPages> xSlides = slidesOf(xDoc);
        ASSERT_EQ(1, xSlides->getCount()); // a new document has its first slide
        // The document now has the pages 0 and 1. The loop names them by position, "Opening" for
        // the one it began with and "Closing" for the one just inserted.
        xSlides->insertNewPageAt(1);
        for (sal_Int32 i = 0; i < 2; ++i)
            orv::Reference<container::XNamed>(xSlides->getByIndex(i), orv::QUERY_THROW)
                ->setName(i == 0 ? u"Opening" : u"Closing");
        // The document is itself the factory of its shapes, so the rectangle is asked of xDoc and
        // not of the office's service manager.
        orv::Reference<lang::XMultiServiceFactory> xFactory(xDoc, orv::QUERY_THROW);
        orv::Reference<drawing::XShape> xBox(
            xFactory->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
        orv::Reference<drawing::XDrawPage> xClosing(xSlides->getByIndex(1), orv::QUERY_THROW);
        xClosing->add(xBox);
        // Width and height differ, so that a reader or writer that swapped them would fail the
        // checks at the end.
        xBox->setSize(awt::Size(3000, 4000));
        const std::string aPath = maDir.file(c.pFile);
        orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
            ->storeToURL(fileURL(aPath), args({{u"FilterName", orv::Any(OUString(c.pFilter))}}));
        // The document in memory goes first; what the load below gives is then read from the file.
        orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);

        orv::Reference<lang::XComponent> xLoaded;
        try
        {
            xLoaded = load(fileURL(aPath));
        }
        catch (const orv::Exception& e)
        {
            FAIL() << utf8(e.Message);
        }
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xLoaded, orv::QUERY_THROW)
                        ->supportsService(c.pService));
        EXPECT_EQ(fileURL(aPath), orv::Reference<frame::XModel>(xLoaded, orv::QUERY)->getURL());
        // For the presentation the first line is "Opening:" with the title and subtitle shapes,
        // for the drawing just "Opening:", as a new drawing has no placeholders. The rectangle has
        // to be on the second slide in both.
        EXPECT_EQ((std::vector<std::string>{c.pFirstSlide,
                                            "Closing: com.tav.quor.drawing.RectangleShape"}),
                  slideSummary(xLoaded));
        orv::Reference<drawing::XShape> xRead(
            orv::Reference<drawing::XDrawPage>(slidesOf(xLoaded)->getByIndex(1), orv::QUERY_THROW)
                ->getByIndex(0),
            orv::QUERY_THROW);
        // Compared exactly: the OpenDocument package has to keep the size, unlike the binary
        // format, whose test allows a small difference.
        EXPECT_EQ(3000, xRead->getSize().Width);
        EXPECT_EQ(4000, xRead->getSize().Height);
        orv::Reference<util::XCloseable>(xLoaded, orv::QUERY_THROW)->close(true);
    }
}

// One filter name must serve both ways for the binary format: the file is stored under it,
// inspected by python3-olefile and then loaded with no filter named, so that detection has to
// recognise it.
TEST_F(DesktopTest, BinaryPresentationsAreWrittenUnderTheFilterNameTheyAreReadWith)
{
    orv::Reference<lang::XComponent> xDoc = load(u"private:factory/qbrevant");
    orv::Reference<drawing::XDrawPages> xSlides = slidesOf(xDoc);
    xSlides->insertNewPageAt(1);
    orv::Reference<drawing::XShape> xBox(
        orv::Reference<lang::XMultiServiceFactory>(xDoc, orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.drawing.RectangleShape"),
        orv::QUERY_THROW);
    // The rectangle goes on the second slide. A reader that lost a slide, or put the shapes of
    // both on one, would fail the counts below.
    orv::Reference<drawing::XDrawPage>(xSlides->getByIndex(1), orv::QUERY_THROW)->add(xBox);
    xBox->setSize(awt::Size(3000, 4000));
    orv::Reference<frame::XStorable> xStore(xDoc, orv::QUERY_THROW);
    const std::string aPath = maDir.file("talk.ppt");
    try
    {
        xStore->storeToURL(fileURL(aPath),
                           args({{u"FilterName", orv::Any(OUString(u"MS PowerPoint 97"))}}));
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
    // Templates are only read.
    EXPECT_THROW(xStore->storeToURL(
                     fileURL(maDir.file("talk.pot")),
                     args({{u"FilterName", orv::Any(OUString(u"MS PowerPoint 97 Vorlage"))}})),
                 io::IOException);
    // The refused template store has left the document usable; it is closed here so that the load
    // below is from the file.
    orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);

    // python3-olefile finds the streams of a binary presentation.
    std::string aStreams;
    // listdir gives each stream's path as a list of names. The script joins them with slashes and
    // prints the sorted list as Python writes it, with each name in quotes.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys, olefile\n"
                                "print(sorted('/'.join(e) for e in "
                                "olefile.OleFileIO(sys.argv[1]).listdir()))\n",
                                aPath},
                               &aStreams))
        << "python3-olefile could not read the file (apt-get install python3-olefile): "
        << aStreams;
    // The search includes Python's quotes, so it matches the whole name of a stream at the top
    // level and not a part of a longer path.
    EXPECT_NE(std::string::npos, aStreams.find("'Current User'")) << aStreams;
    EXPECT_NE(std::string::npos, aStreams.find("'PowerPoint Document'")) << aStreams;
    // Detected and read back: both slides, the rectangle of the second in its size (to the
    // file's master units).
    orv::Reference<lang::XComponent> xLoaded = load(fileURL(aPath));
    // Fatal, since the second slide is fetched next and would not exist in a file read as one
    // slide.
    ASSERT_EQ(2, slidesOf(xLoaded)->getCount());
    orv::Reference<drawing::XDrawPage> xSecond(slidesOf(xLoaded)->getByIndex(1), orv::QUERY_THROW);
    ASSERT_EQ(1, xSecond->getCount());
    orv::Reference<drawing::XShape> xRead(xSecond->getByIndex(0), orv::QUERY_THROW);
    EXPECT_EQ("com.tav.quor.drawing.RectangleShape", utf8(xRead->getShapeType()));
    // EXPECT_NEAR includes its bounds: a width from 2998 to 3002 and a height from 3998 to 4002
    // pass, which leaves room for rounding to whole units of the file.
    EXPECT_NEAR(3000, xRead->getSize().Width, 2);
    EXPECT_NEAR(4000, xRead->getSize().Height, 2);
    orv::Reference<util::XCloseable>(xLoaded, orv::QUERY_THROW)->close(true);
}

// A presentation of three slides, "Welcome" (a text frame), "Agenda" (a text frame and a
// rectangle) and "Thanks" (empty), as python3-odf writes it.
void writePeerPresentation(const std::string& rPath)
{
    // The number beside each name in the script decides the shapes: from 1 a text frame, from 2 a
    // rectangle after it, with 0 nothing. "Agenda" with 2 thus has the frame first and the
    // rectangle second, the order PEER_SLIDES expects.
    std::string aOut;
    const int nStatus = quortest::run(
        {"/usr/bin/python3", "-c",
         "import sys\n"
         "from odf.opendocument import OpenDocumentPresentation\n"
         "from odf.style import MasterPage, PageLayout, PageLayoutProperties\n"
         "from odf.draw import Page, Frame, TextBox, Rect\n"
         "from odf.text import P\n"
         "doc = OpenDocumentPresentation()\n"
         "pl = PageLayout(name='PM1')\n"
         "pl.addElement(PageLayoutProperties(pagewidth='28cm', pageheight='21cm'))\n"
         "doc.automaticstyles.addElement(pl)\n"
         "mp = MasterPage(name='Plain', pagelayoutname=pl)\n"
         "doc.masterstyles.addElement(mp)\n"
         "for name, shapes in (('Welcome', 1), ('Agenda', 2), ('Thanks', 0)):\n"
         "    page = Page(name=name, masterpagename=mp)\n"
         "    doc.presentation.addElement(page)\n"
         "    if shapes >= 1:\n"
         "        f = Frame(width='20cm', height='3cm', x='2cm', y='1cm')\n"
         "        tb = TextBox(); tb.addElement(P(text=name)); f.addElement(tb)\n"
         "        page.addElement(f)\n"
         "    if shapes >= 2:\n"
         "        page.addElement(Rect(width='2cm', height='1cm', x='1cm', y='9cm'))\n"
         "doc.save(sys.argv[1])\n",
         rPath},
        &aOut);
    // The ASSERT returns only from this function. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, or they would go on to load a file that was not written.
    ASSERT_EQ(0, nStatus) << "python3-odf could not write the presentation (install python3-odf): "
                          << aOut;
}

// What slideSummary gives for the file of writePeerPresentation: a text frame reads as a
// TextShape, a rect as a RectangleShape. The list and the script have to change together.
const std::vector<std::string> PEER_SLIDES{
    "Welcome: com.tav.quor.drawing.TextShape",
    "Agenda: com.tav.quor.drawing.TextShape com.tav.quor.drawing.RectangleShape", "Thanks:"};

// The file comes from another writer, so the import is tested on its own, without the office's
// export. The last check needs the load to have succeeded, as it is opening the document that
// enters its URL in the history.
TEST_F(DesktopTest, LoadsAPresentationWrittenByPythonOdf)
{
    const std::string aPath = maDir.file("peer.odp");
    ASSERT_NO_FATAL_FAILURE(writePeerPresentation(aPath));
    orv::Reference<lang::XComponent> xDoc;
    try
    {
        xDoc = load(fileURL(aPath));
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xDoc, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.presentation.PresentationDocument"));
    EXPECT_EQ(PEER_SLIDES, slideSummary(xDoc));
    // Opened, the document is one that links to it show as visited.
    EXPECT_TRUE(INetURLHistory::GetOrCreate().QueryUrl(INetURLObject(fileURL(aPath))));
}

namespace
{
// Answers password requests from a list (empty: cancel) and records each request's mode.
class PasswordAnswers final : public cppo::WeakImplHelper<task::XInteractionHandler>
{
public:
    // The answers are given in order, one to a request; a request beyond the end of the list is
    // aborted.
    explicit PasswordAnswers(std::vector<const char16_t*> aAnswers) : maAnswers(std::move(aAnswers))
    {
    }
    // Picks one kind of continuation for each password request: the password one while answers are
    // left, the abort one after that. A request of any other kind is left without a choice and is
    // not recorded.
    void handle(const orv::Reference<task::XInteractionRequest>& xRequest) override
    {
        task::DocumentPasswordRequest aWhat;
        if (!(xRequest->getRequest() >>= aWhat))
            return;
        // Recorded before an answer is looked up, so that the size of maModes is the number of the
        // current request, counted from 1.
        maModes.push_back(aWhat.Mode == task::PasswordRequestMode_PASSWORD_REENTER ? "again"
                                                                                   : "enter");
        maNames.push_back(utf8(aWhat.Name));
        // With two answers the first request compares 1 <= 2 and the second 2 <= 2, and both are
        // answered; a third would compare 3 <= 2 and be aborted. An empty list aborts the first.
        const bool bAnswer = maModes.size() <= maAnswers.size();
        for (const orv::Reference<task::XInteractionContinuation>& x : xRequest->getContinuations())
        {
            if (orv::Reference<task::XInteractionPassword> xPassword(x, orv::QUERY);
                xPassword.is() && bAnswer)
            {
                // The password is put into the continuation before it is selected. The index is
                // one less than the request's number, so the first request takes answer 0.
                xPassword->setPassword(maAnswers[maModes.size() - 1]);
                xPassword->select();
            }
            else if (orv::Reference<task::XInteractionAbort>(x, orv::QUERY).is() && !bAnswer)
                x->select();
        }
    }
    // Set once by the constructor and only read after that; maModes and maNames grow by one entry
    // for each password request and are read by the test after the load.
    std::vector<const char16_t*> maAnswers;
    std::vector<std::string> maModes;
    std::vector<std::string> maNames;
};
} // namespace

// A presentation encrypted by another program opens with its password, given by the caller or
// asked of the person until it fits; without it nothing opens.
TEST_F(DesktopTest, AProtectedPresentationOpensWithItsPassword)
{
    const std::string aPlain = maDir.file("plain.odp");
    ASSERT_NO_FATAL_FAILURE(writePeerPresentation(aPlain));
    // Both protected files are made from the same plain one with the same password and differ only
    // in the cipher, so the same slides are expected from either.
    for (const char* pKind : {"aes", "blowfish"})
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ENCRYPT_PACKAGE, aPlain,
                                    maDir.file(std::string(pKind) + ".odp"), "sesame", pKind}))
            << "python3-cryptography is needed";
    struct Case
    {
        const char* pWhat;
        const char* pFile;
        const char16_t* pPassword; // the caller's, or null
        bool bHandler;
        std::vector<const char16_t*> aAnswers;
        std::vector<std::string> aModes; // the handler's requests
        bool bOpens;
    };
    // A wrong password from the caller counts as the first try: the handler's first request is
    // then already "again". In "cancelled" the one answer is wrong, so the second request finds
    // none left and aborts. Without a handler no request can be recorded, and the password given
    // decides alone.
    const Case aCases[] = {
        {"the caller's password", "aes.odp", u"sesame", false, {}, {}, true},
        {"the older cipher", "blowfish.odp", u"sesame", false, {}, {}, true},
        {"asked", "aes.odp", nullptr, true, {u"sesame"}, {"enter"}, true},
        {"asked again", "aes.odp", nullptr, true, {u"open", u"sesame"}, {"enter", "again"}, true},
        {"the caller's was wrong", "aes.odp", u"open", true, {u"sesame"}, {"again"}, true},
        {"cancelled", "aes.odp", nullptr, true, {u"open"}, {"enter", "again"}, false},
        {"nobody to ask", "aes.odp", nullptr, false, {}, {}, false},
        {"wrong, nobody to ask", "aes.odp", u"open", false, {}, {}, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // Made for every case, even when it is not passed to the load. In the cases without a
        // handler its list of modes then has to stay empty.
        rtl::Reference<PasswordAnswers> xHandler = new PasswordAnswers(c.aAnswers);
        std::vector<std::pair<const char16_t*, orv::Any>> aArgs;
        if (c.pPassword)
            aArgs.push_back({u"Password", orv::Any(OUString(c.pPassword))});
        if (c.bHandler)
            aArgs.push_back({u"InteractionHandler",
                             orv::Any(orv::Reference<task::XInteractionHandler>(xHandler.get()))});
        // Filled one by one, as a case may pass neither, one or both of the arguments. Each turn
        // makes room for one more and writes the last element.
        orv::Sequence<beans::PropertyValue> aSeq;
        for (const auto& [pName, aValue] : aArgs)
        {
            aSeq.realloc(aSeq.getLength() + 1);
            aSeq.getArray()[aSeq.getLength() - 1] =
                beans::PropertyValue(pName, 0, aValue, beans::PropertyState_DIRECT_VALUE);
        }
        orv::Reference<lang::XComponent> xDoc;
        std::string aMessage;
        // Only an IOException is an expected refusal. Any other kind leaves the loop and fails the
        // test, even in a case that must not open.
        try
        {
            xDoc = load(fileURL(maDir.file(c.pFile)), aSeq);
        }
        catch (const io::IOException& e)
        {
            aMessage = utf8(e.Message);
        }
        EXPECT_EQ(c.aModes, xHandler->maModes);
        // The request names the file alone, such as "aes.odp", without its folder or URL.
        for (const std::string& rName : xHandler->maNames)
            EXPECT_EQ(rName, c.pFile);
        if (!c.bOpens)
        {
            EXPECT_FALSE(xDoc.is());
            // A refusal has to give the password as its reason, so that it can be told from one of
            // a damaged file.
            EXPECT_NE(aMessage.find("password"), std::string::npos) << aMessage;
            continue;
        }
        ASSERT_TRUE(xDoc.is()) << aMessage;
        EXPECT_EQ(PEER_SLIDES, slideSummary(xDoc));
        orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);
    }

    // Saved, it stays protected by the password it was opened with: its streams are
    // encrypted, nothing opens it without the password, the password does.
    orv::Reference<lang::XComponent> xOpened =
        load(fileURL(maDir.file("aes.odp")), args({{u"Password", orv::Any(OUString(u"sesame"))}}));
    const std::string aSaved = maDir.file("saved.odp");
    // Stored without any argument: neither filter nor password is named, so both the format and
    // the protection must come from the opened document.
    orv::Reference<frame::XStorable>(xOpened, orv::QUERY_THROW)->storeToURL(fileURL(aSaved), {});
    orv::Reference<util::XCloseable>(xOpened, orv::QUERY_THROW)->close(true);
    std::string aOut;
    // The script requires at least two encryption entries in the manifest and no readable element
    // start in content.xml. A failed Python assert ends the process with a status other than 0,
    // and its text arrives in aOut.
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "m = z.read('META-INF/manifest.xml').decode()\n"
                                "assert m.count('encryption-data') >= 2, m\n"
                                "assert b'<office:' not in z.read('content.xml')\n",
                                aSaved},
                               &aOut))
        << aOut;
    // Neither password nor handler is given, so this load has no way to get one and must be
    // refused.
    EXPECT_THROW(load(fileURL(aSaved)), io::IOException);
    orv::Reference<lang::XComponent> xSaved =
        load(fileURL(aSaved), args({{u"Password", orv::Any(OUString(u"sesame"))}}));
    EXPECT_EQ(PEER_SLIDES, slideSummary(xSaved));
    orv::Reference<util::XCloseable>(xSaved, orv::QUERY_THROW)->close(true);
}

// Stores the same formula in each format and loads it with no filter named. The text must come
// back character for character, blanks included.
TEST_F(DesktopTest, FormulaStoredWithAFilterLoadsBackByDetection)
{
    struct Case
    {
        const char* pFile;
        const char16_t* pFilter;
    };
    for (const Case& c : {Case{"pythagoras.odf", u"QuorOffice XML (Math)"},
                          Case{"pythagoras.mml", u"MathML XML (Math)"},
                          // The detectors look at the content, not at the name.
                          Case{"pythagoras-package.txt", u"QuorOffice XML (Math)"}})
    {
        SCOPED_TRACE(c.pFile);
        const std::string aPath = maDir.file(c.pFile);
        ASSERT_NO_FATAL_FAILURE(saveFormula(u"a^2 + b^2 = c^2", aPath, c.pFilter));
        orv::Reference<lang::XComponent> xLoaded = load(fileURL(aPath));
        orv::Reference<beans::XPropertySet> xProps(xLoaded, orv::QUERY);
        ASSERT_TRUE(xProps.is());
        EXPECT_EQ(orv::Any(OUString(u"a^2 + b^2 = c^2")), xProps->getPropertyValue(u"Formula"));
        // The model must know the URL it was loaded from, whatever the ending of the file's name.
        EXPECT_EQ(fileURL(aPath), orv::Reference<frame::XModel>(xLoaded, orv::QUERY)->getURL());
    }
}

// Tells the two ways of storing apart: storeAsURL makes the new file the document's location,
// storeToURL writes elsewhere and leaves the location alone.
TEST_F(DesktopTest, StoreAsMovesTheLocationAndOverwriteFalseKeepsAFile)
{
    const std::string aFirst = maDir.file("first.odf");
    ASSERT_NO_FATAL_FAILURE(saveFormula(u"x", aFirst, u"QuorOffice XML (Math)"));
    orv::Reference<lang::XComponent> xDoc = load(fileURL(aFirst));
    orv::Reference<frame::XStorable> xStore(xDoc, orv::QUERY_THROW);
    // Changed in memory only. From here on the first file holds "x" and the document "y", which
    // tells at the end which of them was written where.
    orv::Reference<beans::XPropertySet>(xDoc, orv::QUERY_THROW)
        ->setPropertyValue(u"Formula", orv::Any(OUString(u"y")));

    const std::string aSecond = maDir.file("second.odf");
    // No arguments: the filter is not named again and has to follow from the document as it was
    // loaded.
    xStore->storeAsURL(fileURL(aSecond), {});
    EXPECT_EQ(fileURL(aSecond), xStore->getLocation());
    // The file that exists stays as it is when overwriting is refused.
    EXPECT_THROW(xStore->storeToURL(fileURL(aFirst), args({{u"Overwrite", orv::Any(false)}})),
                 io::IOException);
    // Read anew from the file. "x" shows both that storeAsURL did not touch the old location and
    // that the refused store wrote nothing.
    orv::Reference<beans::XPropertySet> xFirst(load(fileURL(aFirst)), orv::QUERY);
    EXPECT_EQ(orv::Any(OUString(u"x")), xFirst->getPropertyValue(u"Formula"));
    orv::Reference<beans::XPropertySet> xSecond(load(fileURL(aSecond)), orv::QUERY);
    EXPECT_EQ(orv::Any(OUString(u"y")), xSecond->getPropertyValue(u"Formula"));
}

TEST_F(DesktopTest, LoadsASpreadsheetWrittenByPythonOdf)
{
    const std::string aPath = maDir.file("fruit.ods");
    std::string aOut;
    const int nStatus = quortest::run(
        {"/usr/bin/python3", "-c",
         "import sys\n"
         "from odf.opendocument import OpenDocumentSpreadsheet\n"
         "from odf.table import Table, TableRow, TableCell\n"
         "from odf.text import P\n"
         "doc = OpenDocumentSpreadsheet()\n"
         "t = Table(name='Fruit')\n"
         "r = TableRow(); c = TableCell(); c.addElement(P(text='apple')); r.addElement(c)\n"
         "t.addElement(r); doc.spreadsheet.addElement(t); doc.save(sys.argv[1])\n",
         aPath},
        &aOut);
    ASSERT_EQ(0, nStatus) << "python3-odf could not write the spreadsheet (install python3-odf): "
                          << aOut;
    orv::Reference<sheet::XSpreadsheetDocument> xDoc(load(fileURL(aPath)), orv::QUERY);
    ASSERT_TRUE(xDoc.is());
    EXPECT_TRUE(xDoc->getSheets()->hasByName(u"Fruit"));
    // Exactly one sheet: loading must not add a default sheet beside the one in the file.
    EXPECT_EQ(1, xDoc->getSheets()->getElementNames().getLength());
}

// The bytes of a file as a stream that is nothing else (no seeking, no file name).
class BytesStream : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    explicit BytesStream(std::string aBytes) : maBytes(std::move(aBytes)) {}
    // Gives at most what is left and counts a negative request as 0. With 10 bytes, 8 of them
    // read, a request for 5 gives 2 and the next one gives 0, which tells the reader that the
    // stream has ended.
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        const std::size_t n = std::min<std::size_t>(std::max(nCount, 0), maBytes.size() - mnAt);
        rData = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(maBytes.data() + mnAt),
                                        static_cast<sal_Int32>(n));
        mnAt += n;
        return static_cast<sal_Int32>(n);
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // All bytes are in memory, so there is nothing to wait for and a partial read is the same
        // as a full one.
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        // Limited like a read: skipping past the end stops at the end, and a negative count skips
        // nothing.
        mnAt += std::min<std::size_t>(std::max(nCount, 0), maBytes.size() - mnAt);
    }
    sal_Int32 available() override { return static_cast<sal_Int32>(maBytes.size() - mnAt); }
    void closeInput() override {}

private:
    std::string maBytes;
    // The position of the next byte. It stays at or below the size of maBytes, as both places that
    // move it limit the step; otherwise the unsigned subtractions would wrap to huge counts.
    std::size_t mnAt = 0;
};

// Gives the whole file as bytes. A file that cannot be opened gives an empty string and no error.
std::string readFile(const std::string& rPath)
{
    std::ifstream aFile(rPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

// The office's temporary copies of that kind: "quorstream" (streams), "quorrepair" (what is
// intact of a damaged package).
std::size_t streamCopies(const char* pPrefix = "quorstream")
{
    // The temporary directory is shared, so other programs' files may be counted too. Callers take
    // a count beforehand and compare with that, not with 0.
    std::size_t n = 0;
    std::error_code aError;
    // With the error code a directory that cannot be read gives no entries and so 0, instead of an
    // exception. Searching backwards from position 0 finds the prefix only at the very start of a
    // name.
    for (const auto& r :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(aError), aError))
        n += r.path().filename().string().rfind(pPrefix, 0) == 0;
    return n;
}

// A spreadsheet of one empty sheet, "Pears", as python3-odf writes it.
void writePeerSpreadsheet(const std::string& rPath)
{
    // The sheet's name is the mark the tests look for: "Pears" can come only from this file, not
    // from a new document's default sheet.
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentSpreadsheet\n"
                                "from odf.table import Table\n"
                                "doc = OpenDocumentSpreadsheet()\n"
                                "doc.spreadsheet.addElement(Table(name='Pears'))\n"
                                "doc.save(sys.argv[1])\n",
                                rPath},
                               &aOut))
        << "python3-odf could not write the spreadsheet (install python3-odf): " << aOut;
}

// Covers the life of the temporary copy made of a given stream: it exists while the document does,
// goes with it, and does not stay behind when the load fails.
TEST_F(DesktopTest, ADocumentGivenAsAStreamLoadsFromItUnderAnyLocation)
{
    const std::string aPath = maDir.file("fruit.ods");
    ASSERT_NO_FATAL_FAILURE(writePeerSpreadsheet(aPath));
    // Taken before the first load and used throughout the test; every step must come back to this
    // number.
    const std::size_t nCopies = streamCopies();
    // A web address the desktop cannot open itself: the stream is what is read.
    orv::Reference<lang::XComponent> xComponent =
        load(u"http://127.0.0.1:9/fruit.ods",
             args({{u"InputStream",
                    orv::Any(orv::Reference<io::XInputStream>(new BytesStream(readFile(aPath))))},
                   {u"ReadOnly", orv::Any(false)}}));
    orv::Reference<sheet::XSpreadsheetDocument> xDoc(xComponent, orv::QUERY);
    ASSERT_TRUE(xDoc.is());
    EXPECT_TRUE(xDoc->getSheets()->hasByName(u"Pears"));
    // A BytesStream can neither seek nor be opened by name, so the document reads from a temporary
    // copy. There must be exactly one.
    EXPECT_EQ(nCopies + 1, streamCopies()) << "the document reads its copy";
    // Stored, it goes where its caller named it, never into the copy that goes with it.
    orv::Reference<frame::XStorable> xStore(xComponent, orv::QUERY);
    ASSERT_TRUE(xStore.is());
    EXPECT_EQ(xStore->getLocation(), u"http://127.0.0.1:9/fruit.ods");
    // store() aims at the web address, which cannot be written. It has to fail and not quietly
    // save into the temporary copy.
    EXPECT_THROW(xStore->store(), io::IOException);
    xComponent->dispose();
    xDoc.clear();
    xComponent.clear();
    // xStore still refers to the document here, so the copy has to go when the document is
    // disposed and not just when its last reference does.
    EXPECT_EQ(nCopies, streamCopies()) << "the copy goes with its document";

    // A stream of no location gives a document without one: saving asks where.
    xComponent =
        load(u"private:stream", args({{u"InputStream", orv::Any(orv::Reference<io::XInputStream>(
                                                           new BytesStream(readFile(aPath))))}}));
    xStore.set(xComponent, orv::QUERY);
    ASSERT_TRUE(xStore.is());
    // The URL only stands for "a stream" and must not become the document's location.
    EXPECT_FALSE(xStore->hasLocation());
    xComponent->dispose();
    xStore.clear();
    xComponent.clear();
    EXPECT_EQ(nCopies, streamCopies());

    // Bytes of no document: refused as a file of no format would be, and no copy is left.
    EXPECT_THROW(load(u"http://127.0.0.1:9/x.bin",
                      args({{u"InputStream", orv::Any(orv::Reference<io::XInputStream>(
                                                 new BytesStream("no document")))}})),
                 lang::IllegalArgumentException);
    // Half a package under a name that promises a spreadsheet: damaged.
    const std::string aBytes = readFile(aPath);
    EXPECT_THROW(
        load(u"http://127.0.0.1:9/half.ods",
             args({{u"InputStream", orv::Any(orv::Reference<io::XInputStream>(
                                        new BytesStream(aBytes.substr(0, aBytes.size() / 2))))}})),
        io::IOException);
    EXPECT_EQ(nCopies, streamCopies());
}

// A package with a damaged entry, its type named by its extension: the load's interaction
// handler is asked whether to repair it; agreed, what is intact of it opens as a new document
// (no location, so saving asks where), the damaged file stays as it was and the copy read goes
// with the document. Refused, or with nothing of a zip left, the load fails as for any damaged
// file.
TEST_F(DesktopTest, ADamagedPackageIsRepairedIntoANewDocumentWhenThePersonAgrees)
{
    const std::string aSlides = maDir.file("slides.odp");
    ASSERT_NO_FATAL_FAILURE(writePeerPresentation(aSlides));
    const std::string aBroken = maDir.file("broken slides.odp");
    const std::string aCut = maDir.file("cut.odp");
    // Two kinds of damage to the same presentation: one copy has a bad entry and can still be
    // repaired, the other no longer passes as a zip. Both keep the ending .odp, which names the
    // type.
    quortest::damagedCopy(aSlides, aBroken, "styles.xml");
    quortest::damagedCopy(aSlides, aCut, "-directory");
    const std::size_t nCopies = streamCopies("quorrepair");
    struct Case
    {
        const char* pWhat;
        // Refers to aBroken or aCut, which outlive the table of cases.
        const std::string& rPath;
        bool bHandler, bApprove;
        bool bRepaired;                  // else an IOException
        std::vector<std::string> aAsked; // the handler's kinds of request: "question", "other"
    };
    // The first two cases differ only in the answer. After a refusal the failure is reported too,
    // hence "other" behind "question". With no zip left there is nothing to repair, so the
    // question is not asked although the handler would agree.
    const Case aCases[] = {
        {"repair agreed", aBroken, true, true, true, {"question"}},
        {"repair refused", aBroken, true, false, false, {"question", "other"}},
        {"nobody to ask", aBroken, false, false, false, {}},
        {"no zip left", aCut, true, true, false, {"other"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // Read before the load, to compare the file's bytes after it in every case, repaired or
        // not.
        const std::string aBefore = readFile(c.rPath);
        rtl::Reference<quortest::ScriptedInteraction> xHandler =
            new quortest::ScriptedInteraction(c.bApprove);
        orv::Sequence<beans::PropertyValue> aArgs;
        if (c.bHandler)
            aArgs = args({{u"InteractionHandler",
                           orv::Any(orv::Reference<task::XInteractionHandler>(xHandler.get()))}});
        orv::Reference<lang::XComponent> xDoc;
        std::string aMessage;
        try
        {
            xDoc = load(fileURL(c.rPath), aArgs);
        }
        catch (const io::IOException& e)
        {
            aMessage = utf8(e.Message);
        }
        // Every detector that reads the file may tell that it cannot: each kind once.
        std::vector<std::string> aAsked;
        // Keeps the first request of each kind in the order they came. The requests question,
        // other, other become question, other, so the number of detectors that report does not
        // matter.
        for (const auto& r : xHandler->asked())
            if (const char* p = r.bQuestion ? "question" : "other";
                std::find(aAsked.begin(), aAsked.end(), p) == aAsked.end())
                aAsked.push_back(p);
        EXPECT_EQ(c.aAsked, aAsked);
        // Checked only if the first request was the repair question; the question is titled with
        // the file's name, without the folder and with its blank unescaped.
        if (!aAsked.empty() && xHandler->asked()[0].bQuestion)
        {
            EXPECT_EQ(xHandler->asked()[0].aTitle, u"broken slides.odp");
        }
        EXPECT_EQ(aBefore, readFile(c.rPath)) << "the damaged file is never written";
        if (!c.bRepaired)
        {
            EXPECT_FALSE(xDoc.is());
            // The message must name the file by its URL and call it damaged, whether the repair
            // was refused, could not be offered or had nothing to work on.
            EXPECT_NE(aMessage.find(utf8(fileURL(c.rPath))), std::string::npos) << aMessage;
            EXPECT_NE(aMessage.find("damaged"), std::string::npos) << aMessage;
            EXPECT_EQ(nCopies, streamCopies("quorrepair"));
            continue;
        }
        ASSERT_TRUE(xDoc.is()) << aMessage;
        EXPECT_EQ(PEER_SLIDES, slideSummary(xDoc)) << "the intact content is read";
        const orv::Reference<frame::XModel> xModel(xDoc, orv::QUERY_THROW);
        // Neither the damaged file nor the temporary copy may become the document's location, or a
        // plain save would write over the one or get lost with the other.
        EXPECT_TRUE(xModel->getURL().isEmpty());
        EXPECT_FALSE(orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)->hasLocation());
        bool bAsTemplate = false;
        OUString aTitle;
        // With an empty URL, what the document knows of its origin is in its load arguments: that
        // it is new, and the title to show.
        for (const beans::PropertyValue& r : xModel->getArgs())
        {
            if (r.Name == u"AsTemplate")
                r.Value >>= bAsTemplate;
            else if (r.Name == u"DocumentTitle")
                r.Value >>= aTitle;
        }
        EXPECT_TRUE(bAsTemplate) << "the document is opened as a new one";
        EXPECT_EQ(aTitle, u"broken slides.odp") << "titled as the damaged file";
        EXPECT_EQ(nCopies + 1, streamCopies("quorrepair")) << "the document reads its copy";
        orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true);
        // The reference is dropped after the close and before the count, so that this variable
        // does not hold the document when the copy must be gone.
        xDoc.clear();
        EXPECT_EQ(nCopies, streamCopies("quorrepair")) << "the copy goes with its document";
    }
    // The repaired document was closed and the refused loads must not have left a frame.
    EXPECT_EQ(0, frames()->getCount());

    // A spreadsheet, as its detector asks too.
    const std::string aSheet = maDir.file("fruit.ods");
    ASSERT_NO_FATAL_FAILURE(writePeerSpreadsheet(aSheet));
    const std::string aBrokenSheet = maDir.file("broken fruit.ods");
    quortest::damagedCopy(aSheet, aBrokenSheet, "styles.xml");
    const orv::Reference<sheet::XSpreadsheetDocument> xSheet(
        load(fileURL(aBrokenSheet),
             args({{u"InteractionHandler", orv::Any(orv::Reference<task::XInteractionHandler>(
                                               new quortest::ScriptedInteraction(true)))}})),
        orv::QUERY);
    ASSERT_TRUE(xSheet.is());
    EXPECT_TRUE(xSheet->getSheets()->hasByName(u"Pears"));
    EXPECT_FALSE(orv::Reference<frame::XStorable>(xSheet, orv::QUERY_THROW)->hasLocation());
    orv::Reference<lang::XComponent>(xSheet, orv::QUERY_THROW)->dispose();
}

// A frame made by name lives in the window it is given: it names that window and is no top
// frame, is made with one window only, loads only components, and goes with its window.
TEST_F(DesktopTest, AFrameLivesInTheWindowItIsGiven)
{
    // Owned by a pointer so that the test can destroy the window while the frame is still referred
    // to.
    auto pWindow = std::make_unique<WorkWindow>(nullptr);
    const orv::Reference<awt::XWindow> xWindow = ZAVOrvHelper::GetInterface(pWindow.get());
    const orv::Reference<lang::XInitialization> xMade(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.Frame"), orv::QUERY);
    ASSERT_TRUE(xMade.is());
    // Refused without a window, the frame is still unset and may be initialized on the next line.
    EXPECT_THROW(xMade->initialize({}), lang::IllegalArgumentException);
    // Here the window comes as a named value; the test of the named children passes it bare. The
    // frame has to accept both.
    xMade->initialize({orv::Any(beans::NamedValue(u"ContainerWindow", orv::Any(xWindow)))});
    const orv::Reference<frame::XWindowFrame> xFrame(xMade, orv::QUERY_THROW);
    EXPECT_EQ(xFrame->getContainerWindow(), xWindow);
    EXPECT_FALSE(xFrame->isTop());
    EXPECT_FALSE(xFrame->getController().is());
    // The frame already has its window. A second call is refused even though the argument would do
    // for a new frame.
    EXPECT_THROW(xMade->initialize({orv::Any(xWindow)}), lang::IllegalArgumentException);
    // The URL names a file, and the frame refuses it as an argument that is not for it, not with
    // the IOException of a file that cannot be read.
    EXPECT_THROW(orv::Reference<frame::XComponentLoader>(xMade, orv::QUERY_THROW)
                     ->loadComponentFromURL(u"file:///tmp/some.odt", OUString(), 0, {}),
                 lang::IllegalArgumentException);
    const rtl::Reference<DisposingCounter> xGone = new DisposingCounter;
    orv::Reference<lang::XComponent>(xMade, orv::QUERY_THROW)->addEventListener(xGone.get());
    pWindow.reset();
    // Destroying the window has to dispose the frame exactly once and take the window out of it.
    // The test's own references keep the frame object alive, so it can still be asked.
    EXPECT_EQ(xGone->mnDisposed, 1);
    EXPECT_FALSE(xFrame->getContainerWindow().is());
}

// A frame finds the frames made inside its window by their names, and theirs, but not frames
// that went: a task frame holds a named frame, which holds another.
TEST_F(DesktopTest, AFrameFindsItsNamedChildren)
{
    namespace Flag = frame::FrameSearchFlag;
    const orv::Reference<lang::XSingleServiceFactory> xCreator(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.TaskCreator"), orv::QUERY_THROW);
    const orv::Reference<frame::XFrameTree> xTop(xCreator->createInstanceWithArguments({}),
                                                 orv::QUERY_THROW);
    xTop->setName(u"top");
    auto pOuter = std::make_unique<WorkWindow>(nullptr);
    auto pInner = std::make_unique<WorkWindow>(nullptr);
    // Makes a frame in the window and names it. The window is taken by reference and stays owned
    // by the test, as the frame is meant to lose it later.
    const auto makeFrame = [&](WorkWindow& rWindow, const char16_t* pName)
    {
        const orv::Reference<lang::XInitialization> xMade(
            ServiceFactory()->createInstance(u"com.tav.quor.frame.Frame"), orv::QUERY_THROW);
        xMade->initialize({orv::Any(ZAVOrvHelper::GetInterface(&rWindow))});
        const orv::Reference<frame::XFrameTree> xTree(xMade, orv::QUERY_THROW);
        xTree->setName(pName);
        return xTree;
    };
    // The tree is xTop, in it xOuter named "QueryPreview", in that xInner named "inner". Appending
    // is what links them; the windows do not contain each other.
    const orv::Reference<frame::XFrameTree> xOuter = makeFrame(*pOuter, u"QueryPreview");
    orv::Reference<frame::XFrameTree> xInner = makeFrame(*pInner, u"inner");
    xTop->appendFrame(orv::Reference<frame::XFrame>(xOuter, orv::QUERY_THROW));
    xOuter->appendFrame(orv::Reference<frame::XFrame>(xInner, orv::QUERY_THROW));
    // Queried for XInterface, since two references belong to the same object exactly if these are
    // equal. Not found stays a null reference and compares equal to xNone.
    const auto found =
        [](const orv::Reference<frame::XFrameTree>& xIn, const char16_t* pName, sal_Int32 nFlags)
    { return orv::Reference<orv::XInterface>(xIn->findFrame(pName, nFlags), orv::QUERY); };
    const orv::Reference<orv::XInterface> xNone;
    {
        struct Case
        {
            const char* what;
            orv::Reference<frame::XFrameTree> in;
            const char16_t* name;
            sal_Int32 flags;
            orv::Reference<orv::XInterface> expected;
        };
        // The flags say where to look: SELF is the frame asked, CHILDREN the frames below it at
        // any depth, and neither leads upwards to the parent. An empty name matches nothing. The
        // table refers to the frames, so it must end with this block, before xWeak is checked for
        // the last reference.
        const Case aCases[] = {
            {"a child", xTop, u"QueryPreview", Flag::CHILDREN, xOuter},
            {"a child's child", xTop, u"inner", Flag::CHILDREN, xInner},
            {"itself", xTop, u"top", Flag::SELF | Flag::CHILDREN, xTop},
            {"itself, asked for children only", xTop, u"top", Flag::CHILDREN, xNone},
            {"a child, asked for itself only", xTop, u"QueryPreview", Flag::SELF, xNone},
            {"a name no frame has", xTop, u"other", Flag::SELF | Flag::CHILDREN, xNone},
            {"no name", xTop, u"", Flag::SELF | Flag::CHILDREN, xNone},
            {"a parent, from its child", xOuter, u"top", Flag::CHILDREN, xNone},
        };
        for (const Case& rCase : aCases)
            EXPECT_EQ(found(rCase.in, rCase.name, rCase.flags), rCase.expected) << rCase.what;
    }
    // A frame whose window went is not found, nor one let go of while its window stays (whose
    // window then goes without telling it).
    pOuter.reset();
    EXPECT_FALSE(found(xTop, u"QueryPreview", Flag::CHILDREN).is());
    // Watches xInner without keeping it alive. Once the test's own reference is cleared, a frame
    // still reachable here would mean that something else holds it.
    const orv::WeakReference<frame::XFrameTree> xWeak(xInner);
    xInner.clear();
    pInner.reset();
    EXPECT_FALSE(xWeak.get().is());
    // The search has to pass over both lost frames without calling into them.
    EXPECT_FALSE(found(xTop, u"inner", Flag::CHILDREN).is());
    orv::Reference<lang::XComponent>(xTop, orv::QUERY_THROW)->dispose();
}

// Every refusal has to be of the right kind, name the URL and give its reason, and the desktop
// must still work after all of them.
TEST_F(DesktopTest, RefusesWhatItCannotLoadAndKeepsServing)
{
    writeFile(maDir.file("notes.txt"), "just some words\n");
    writeFile(maDir.file("garbage.odf"), "just some words\n");
    {
        // A formula package whose content is no XML.
        auto pPackage = QotZipStorage::CreateEmpty();
        pPackage->SetMediaType(u"application/vnd.oasis.opendocument.formula");
        // The package and its media type are in order, so detection takes it for a formula and the
        // load fails only when the content is parsed.
        pPackage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)->Write("<<<", 3);
        const auto aBytes = pPackage->GetBytes();
        writeFile(maDir.file("broken.odf"), std::string(aBytes.begin(), aBytes.end()));
    }
    {
        // A presentation package whose content stops in the middle of its first slide.
        auto pPackage = QotZipStorage::CreateEmpty();
        pPackage->SetMediaType(u"application/vnd.oasis.opendocument.presentation");
        const std::string aContent =
            "<?xml version=\"1.0\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">"
            "<office:body><office:presentation><draw:page draw:name=\"One\">";
        pPackage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)
            ->Write(aContent.data(), aContent.size());
        const auto aBytes = pPackage->GetBytes();
        writeFile(maDir.file("broken.odp"), std::string(aBytes.begin(), aBytes.end()));
    }
    // A FIFO nobody writes to would hold the detectors for ever, a device might never end.
    const std::string aFifo = maDir.file("pipe.odp");
    // Made without a writer. Opening such a FIFO for reading would block, so the desktop has to
    // look at the kind of file before it opens it.
    ASSERT_EQ(0, ::mkfifo(aFifo.c_str(), 0600));
    const OUString aMissing = fileURL(maDir.file("missing.odf"));
    // The two kinds of refusal: Illegal for a URL, filter or format the office does not handle, IO
    // for something it should be able to read but cannot.
    enum class Refusal
    {
        Illegal,
        IO
    };
    struct Case
    {
        OUString aURL;
        orv::Sequence<beans::PropertyValue> aArgs;
        Refusal eRefusal;
        const char* pReason;
    };
    // The text notes.txt and garbage.odf hold the same words, but only the second has an ending
    // that promises a formula. It is therefore refused as damaged with an IOException, the first
    // as of no format.
    const Case aCases[] = {
        {u"http://example.com/a.odf", {}, Refusal::Illegal, "neither a file URL"},
        {u"private:stuff", {}, Refusal::Illegal, "no document of this office"},
        {u"private:factory/qwhat", {}, Refusal::Illegal, "no document factory"},
        {aMissing, {}, Refusal::IO, "no such file"},
        {maDir.url(), {}, Refusal::IO, "folder"},
        {fileURL(aFifo), {}, Refusal::IO, "it is no regular file"},
        {u"file:///dev/zero", {}, Refusal::IO, "it is no regular file"},
        {fileURL(maDir.file("notes.txt")), {}, Refusal::Illegal, "no format"},
        {fileURL(maDir.file("notes.txt")),
         args({{u"FilterName", orv::Any(OUString(u"no such filter"))}}), Refusal::Illegal,
         "no filter \"no such filter\""},
        // Named as a formula, but nothing of one: damaged, not unknown.
        {fileURL(maDir.file("garbage.odf")), {}, Refusal::IO, "damaged"},
        {fileURL(maDir.file("broken.odf")), {}, Refusal::IO, "cannot load"},
        {fileURL(maDir.file("broken.odp")), {}, Refusal::IO, "is damaged or incomplete"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.aURL));
        std::string aMessage;
        bool bIllegal = false, bIO = false;
        try
        {
            quortest::withoutWaitingOn(aFifo, [&] { return load(c.aURL, c.aArgs); });
        }
        catch (const lang::IllegalArgumentException& e)
        {
            bIllegal = true;
            aMessage = utf8(e.Message);
        }
        catch (const io::IOException& e)
        {
            bIO = true;
            aMessage = utf8(e.Message);
        }
        // Both flags are compared, so a load that succeeds fails one of the two checks: with
        // neither exception both flags are false, while one of them is expected to be true.
        EXPECT_EQ(c.eRefusal == Refusal::Illegal, bIllegal) << aMessage;
        EXPECT_EQ(c.eRefusal == Refusal::IO, bIO) << aMessage;
        // The message names the URL as the caller gave it, which tells the failed load among
        // several.
        EXPECT_NE(aMessage.find(utf8(c.aURL)), std::string::npos) << aMessage;
        EXPECT_NE(aMessage.find(c.pReason), std::string::npos) << aMessage;
    }
    EXPECT_EQ(0, frames()->getCount()); // nothing half loaded stays
    EXPECT_TRUE(load(u"private:factory/qmath").is());
}

// Follows the frames list from two loads down to none, and the links between a frame, its
// controller and the document's model.
TEST_F(DesktopTest, FramesListTheLoadedDocumentsUntilTheyClose)
{
    // One desktop for every caller.
    EXPECT_EQ(orv::Reference<orv::XInterface>(mxLoader, orv::QUERY),
              ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"));
    orv::Reference<lang::XComponent> xFirst = load(u"private:factory/qmath");
    orv::Reference<lang::XComponent> xSecond = load(u"private:factory/qkolv");
    orv::Reference<frame::XFrames> xFrames = frames();
    ASSERT_EQ(2, xFrames->getCount());
    // The list is in the order of loading, so index 0 is the formula and index 1 the spreadsheet,
    // which is the newest.
    orv::Reference<frame::XFrame> xFrame(xFrames->getByIndex(0), orv::QUERY);
    ASSERT_TRUE(xFrame.is());
    // Compared as XInterface, because references to different interfaces of one object need not be
    // equal themselves.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xFirst, orv::QUERY),
              orv::Reference<orv::XInterface>(xFrame->getController()->getModel(), orv::QUERY));
    // The link must hold both ways: from the frame to the controller and back to the same frame.
    EXPECT_EQ(xFrame, xFrame->getController()->getFrame());
    EXPECT_FALSE(xFrame->isActive());
    orv::Reference<frame::XFrame> xNewest(xFrames->getByIndex(1), orv::QUERY);
    // Only the frame loaded last is active; the load has taken this from the first one.
    EXPECT_TRUE(xNewest->isActive());
    // The spreadsheet is a model without a view of its own: the frame gives it a controller.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xSecond, orv::QUERY),
              orv::Reference<orv::XInterface>(xNewest->getController()->getModel(), orv::QUERY));
    EXPECT_THROW(xFrames->getByIndex(2), lang::IndexOutOfBoundsException);

    // Closed by the document itself or through its frame, a document leaves the list.
    orv::Reference<util::XCloseable>(xFirst, orv::QUERY_THROW)->close(true);
    EXPECT_EQ(1, frames()->getCount());
    orv::Reference<util::XCloseable>(xNewest, orv::QUERY_THROW)->close(true);
    EXPECT_EQ(0, frames()->getCount());
}

// A veto must stop the close before anything is taken apart, and once the listener is gone the
// same close must go through.
TEST_F(DesktopTest, ACloseListenerVetoKeepsTheDocumentAndItsFrame)
{
    orv::Reference<lang::XComponent> xDoc = load(u"private:factory/qmath");
    orv::Reference<util::XCloseable> xFrame(frames()->getByIndex(0), orv::QUERY_THROW);
    orv::Reference<util::XCloseListener> xVeto(new VetoingCloseListener);
    // Registered at the frame, yet closing the document has to ask it too: both ways of closing
    // below are refused.
    xFrame->addCloseListener(xVeto);
    EXPECT_THROW(xFrame->close(true), util::CloseVetoException);
    EXPECT_THROW(orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->close(true),
                 util::CloseVetoException);
    ASSERT_EQ(1, frames()->getCount());
    // A change shows that the document still works after two refused closes and is not half
    // disposed.
    orv::Reference<beans::XPropertySet>(xDoc, orv::QUERY_THROW)
        ->setPropertyValue(u"Formula", orv::Any(OUString(u"still here")));

    xFrame->removeCloseListener(xVeto);
    xFrame->close(true);
    EXPECT_EQ(0, frames()->getCount());
}

// Ending is asked of the terminate listeners first, then of the documents. One veto from either
// keeps everything open, and notifyTermination comes only when all have agreed.
TEST_F(DesktopTest, TerminateAsksItsListenersThenClosesEveryDocument)
{
    orv::Reference<frame::XDesktop> xDesktop(mxLoader, orv::QUERY_THROW);
    orv::Reference<lang::XComponent> xDoc = load(u"private:factory/qmath");
    rtl::Reference<TerminateListener> xWatcher(new TerminateListener(false));
    rtl::Reference<TerminateListener> xVeto(new TerminateListener(true));
    // The watcher agrees and is registered before the one that refuses, so the checks below show
    // that agreeing alone does not get a listener notified.
    xDesktop->addTerminateListener(xWatcher.get());
    xDesktop->addTerminateListener(xVeto.get());

    EXPECT_FALSE(xDesktop->terminate());
    EXPECT_EQ(1, xVeto->mnQueries);
    EXPECT_EQ(0, xWatcher->mnNotified);
    EXPECT_EQ(1, frames()->getCount());

    // A document that refuses to close also keeps the office running.
    xDesktop->removeTerminateListener(xVeto.get());
    orv::Reference<util::XCloseListener> xCloseVeto(new VetoingCloseListener);
    orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->addCloseListener(xCloseVeto);
    // The terminate listener left agrees, so the refusal can come only from the document's close
    // listener. The watcher must still not be told that the office ends.
    EXPECT_FALSE(xDesktop->terminate());
    EXPECT_EQ(0, xWatcher->mnNotified);
    orv::Reference<util::XCloseable>(xDoc, orv::QUERY_THROW)->removeCloseListener(xCloseVeto);

    EXPECT_TRUE(xDesktop->terminate());
    EXPECT_EQ(1, xWatcher->mnNotified);
    // The successful termination has closed the document that was left open.
    EXPECT_EQ(0, frames()->getCount());
    // The listeners were told once; the office still loads.
    EXPECT_TRUE(xDesktop->terminate());
    // Still 1: the second terminate() succeeds but must not notify the listener again.
    EXPECT_EQ(1, xWatcher->mnNotified);
    EXPECT_TRUE(load(u"private:factory/qmath").is());
}

// The office ending (its service manager disposed) shuts its desktop down, and with it the
// documents nobody closed: a spreadsheet and a presentation hold their frame as a listener, so
// left open they would outlive the office with it.
TEST_F(DesktopTest, TheOfficesEndDisposesTheDocumentsLeftOpen)
{
    // One counter serves both documents, so the 2 at the end stands for one disposal of each, if
    // none is told twice.
    rtl::Reference<DisposingCounter> xCounter(new DisposingCounter);
    for (const char16_t* pURL : {u"private:factory/qkolv", u"private:factory/qbrevant"})
    {
        SCOPED_TRACE(utf8(pURL));
        orv::Reference<lang::XComponent> xDoc = load(pURL);
        ASSERT_TRUE(xDoc.is());
        // xDoc goes out of scope at the end of each turn without closing the document. The office
        // alone keeps it from here on.
        xDoc->addEventListener(xCounter.get());
    }
    // The test gives up its own reference to the desktop first, so that the office's end does not
    // meet one held from outside.
    mxLoader.clear();
    // Called here to end the office inside the test body, where the counter can still be checked.
    // The framework calls TearDown again after the test, so the fixture has to bear a second call.
    OfficeFixture::TearDown();
    EXPECT_EQ(2, xCounter->mnDisposed);
}
} // namespace
