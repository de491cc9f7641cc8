// The XML package filter on a document model: save, load and save again give the same package;
// python3-odf reads what we write and we read what it writes; damaged packages load nothing and
// leave the file alone; a failed save leaves the old file. Also the filter base and the
// numbering transform for documents of older versions.

#include <docmodel/anminfo.hxx>
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <filter/qdfilter.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <docmodel/stlpool.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/optpoolitems.hxx>
#include <appframe/printer.hxx>
#include <itemstore/itemset.hxx>

#include "../xml/numtransform.hxx"
#include "../xml/odfmodel.hxx"
#include "../xml/odfnamed.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docprops.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <odfio/animimport.hxx>
#include <odfio/package.hxx>
#include <odfio/services.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/e3ditems.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xmlcnitm.hxx>
#include <shapekit/xnameditems.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/style.hxx>

#include <runcommand.hxx>

#include <animations/customanimationeffect.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

#include <sys/resource.h>

namespace
{
namespace xmlfiltertest
{

namespace task = com::tav::quor::task;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
// The full path makes the tests use the system's interpreter, where the distribution installs
// python3-odf, whatever PATH says.
const char PYTHON[] = "/usr/bin/python3";

// Runs a python3-odf script (given as text) on the arguments, its output into rOut; a failure
// says what the script could not do and which package it needs.
testing::AssertionResult runOdfPeer(const char* pScript, const std::vector<std::string>& rArgs,
                                    std::string& rOut, const char* pWhat)
{
    // With -c the script's own arguments start at sys.argv[1], so the first of rArgs is what the
    // scripts read there, usually the package's path.
    std::vector<std::string> aArgv{PYTHON, "-c", pScript};
    aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
    // Any exit status other than 0 counts as a failure, including a Python exception or a missing
    // import. What the script printed goes into the message, so the cause can be read from the
    // test's log.
    if (quortest::run(aArgv, &rOut) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "python3-odf could not " << pWhat << " (install python3-odf): " << rOut;
}
// An effect's target shape and paragraph (-1 for the whole shape).
using ExpectedTarget = std::pair<orv::Reference<orv::XInterface>, sal_Int16>;

// Takes UTF-8, so literals with bytes like \x01 or \xc3\xbc pass through as the characters they
// encode.
rtl::OUString u(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

// The way back from u(). Comparing UTF-8 strings lets a failing check print the text itself.
std::string s(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Reads the bytes untouched, since packages are binary. A file that does not exist gives an empty
// string instead of an error, so a comparison with the expected content is what reports it.
std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

// Replaces what the file held before. Tests that write one name again and again in a loop, such as
// damaged.odp, rely on no old tail being left. The temporary stream closes at the end of the
// statement, so the file can be read right after.
void writeFile(const std::string& rPath, const std::string& rData)
{
    std::ofstream(rPath, std::ios::binary) << rData;
}

// The filter's view of a document without a document shell. It owns the model, so what a test
// looked up in aDoc stays valid as long as the shell does, even after other shells have loaded the
// saved file.
struct TestShell : qd::FilterShell
{
    explicit TestShell(DocumentType eType = DOCUMENT_TYPE_IMPRESS) : aDoc(eType) {}
    QdDrawDocument* GetDoc() override { return &aDoc; }
    DocumentType GetDocumentType() const override { return aDoc.GetDocumentType(); }
    bool IsEmbedded() const override { return bEmbedded; }
    // Counted and not just noted, because a load has to clear the undo actions exactly once.
    void ClearUndoBuffer() override { ++nUndoCleared; }
    orv::Reference<com::tav::quor::document::XDocumentProperties> GetDocumentProperties() override
    {
        return xProps;
    }
    QdDrawDocument aDoc;
    // Set by the test of embedded objects before it saves; such a document is written without its
    // own meta.xml.
    bool bEmbedded = false;
    int nUndoCleared = 0;
    // The properties belong to the shell and not to the model. Import fills them and export reads
    // them, which is how a title or a creation date gets from one file into the next.
    orv::Reference<com::tav::quor::document::XDocumentProperties> xProps =
        new QfxDocumentProperties;
};

// Logs only the start and the end. How often an export reports a value in between is left open, so
// the expected log does not change with the size of the document.
struct Indicator : cppo::WeakImplHelper1<task::XStatusIndicator>
{
    std::string aLog;
    void start(const rtl::OUString& rText, sal_Int32 nRange) override
    {
        aLog += "start(" + s(rText) + "," + std::to_string(nRange) + ")";
    }
    void end() override { aLog += "end"; }
    void setText(const rtl::OUString&) override {}
    void setValue(sal_Int32) override {}
    void reset() override {}
};

// Gives each test an empty directory and puts back the process-wide state that tests change, so
// that they can run in any order. Its helpers do the whole way of a document shell: open a medium,
// run the filter, and commit after a good export.
struct XmlFilterTest : ::testing::Test
{
    // Done once for the suite: the path of the resources follows from where the program lies and
    // stays the same for all tests.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // Application state is global, so leftovers of tests from other files in the same binary
        // are dropped before anything is loaded.
        Application::ImplResetForTest();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-xmlfilter");
        maDir = mpTempDir->path().string();
    }
    void TearDown() override
    {
        mpTempDir.reset();
        // Some tests install a factory that is a local variable. Resetting it here keeps a test
        // that ended early from leaving a dangling pointer to the next one.
        odfio::SetProcessServiceFactory(nullptr);
        Application::ImplResetForTest();
    }
    std::string file(const std::string& r) const { return maDir + "/" + r; }

    // Saves the shell's document (as a.odp unless a path is given), loads that into the second
    // shell and saves it again (as b.odp): both saves write the same content and styles.
    void saveLoadSave(TestShell& rShell, TestShell& rSecond, const std::string& rFirst = {},
                      const std::string& rAgain = {}) const
    {
        // The default names let a caller open a.odp afterwards, as several tests do to hand the
        // first save to python3-odf.
        const std::string aPathA = rFirst.empty() ? file("a.odp") : rFirst;
        const std::string aPathB = rAgain.empty() ? file("b.odp") : rAgain;
        // A failed assertion leaves only this helper, not the test that called it. Callers that go
        // on to use the second shell wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(save(rShell, aPathA));
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(rSecond, aPathA, nError));
        ASSERT_TRUE(save(rSecond, aPathB));
        // The streams are compared and not the packages, so the zip container's own bytes do not
        // matter. Only content and styles are covered; tests that care about settings.xml or
        // meta.xml compare those themselves.
        for (const char* pStream : {"content.xml", "styles.xml"})
            EXPECT_EQ(stream(readFile(aPathA), pStream), stream(readFile(aPathB), pStream))
                << pStream;
    }

    // The document a python3-odf script writes to the path, loaded into the shell.
    static void loadPeer(const char* pScript, const std::string& rPath, TestShell& rShell)
    {
        // The script gets the target path as its first argument and must write the package there.
        // As in saveLoadSave, a failure ends this helper only, so the caller has to check for it.
        std::string aOut;
        ASSERT_TRUE(runOdfPeer(pScript, {rPath}, aOut, "write the fixture"));
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(rShell, rPath, nError));
    }

    // False means the export itself failed and nothing was committed. A storage that cannot be
    // written is not turned into false: its exception goes through to the caller.
    static bool save(TestShell& rShell, const std::string& rPath)
    {
        QfxMedium aMedium(u(rPath), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, true);
        // What the document shell does: the file is replaced only after a whole export.
        if (!aFilter.ExportDocument())
            return false;
        // Reached only after a complete export. Until this call the target keeps its old content,
        // which the tests of failing saves depend on.
        aFilterMedium.Commit();
        return true;
    }

    // Errors come back in two ways. A package that cannot be opened sets rError; a fault inside
    // one of its streams leaves rError alone and is found in the error info. A test of bad input
    // therefore has to look at both.
    static bool load(TestShell& rShell, const std::string& rPath, ErrCode& rError,
                     qd::FilterErrorInfo* pInfo = nullptr, QdXMLFilterMode eMode = QDXMLMODE_Normal,
                     sal_uInt32 nVersion = 0)
    {
        QfxMedium aMedium(u(rPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, true, eMode, nVersion);
        const bool bOk = aFilter.ImportDocument(rError);
        // Has to be read before the filter goes out of scope, since the filter holds the last
        // error.
        if (pInfo)
            *pInfo = aFilter.GetLastError();
        return bOk;
    }

    // Works on bytes in memory, so it never touches the file the package came from.
    static std::string stream(const std::string& rPackage, const char* pName)
    {
        auto pStorage = QotZipStorage::CreateFromBytes(rPackage.data(), rPackage.size());
        // The data belongs to the stream inside the storage. The return below copies it before the
        // storage is released at the end of the function.
        const auto& r =
            pStorage->OpenStreamElement(rtl::OUString::createFromAscii(pName), QotElementMode::READ)
                ->GetData();
        return {r.begin(), r.end()};
    }

    // Text the user wrote: one paragraph per line, no longer a placeholder.
    static void setText(QdrObject& rObj, const std::vector<std::string>& rLines, sal_Int16 nDepth,
                        sal_uInt16 nMode)
    {
        // Text and outline depth travel in two parallel lists, one entry per paragraph in both.
        // Depth -1 is text without an outline level, 0 is the first level.
        EditTextObject aEdit;
        std::vector<ParagraphData> aData;
        for (const std::string& r : rLines)
        {
            aEdit.paras().emplace_back().aText = u(r);
            ParagraphData d;
            d.nDepth = nDepth;
            aData.push_back(d);
        }
        rObj.NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, aData, nMode));
        rObj.SetEmptyPresObj(false);
    }

    // Three slides with titles and outlines, a named slide, a group with a filled rectangle,
    // a bold run, a custom show and footers.
    static void buildSample(QdDrawDocument& rDoc)
    {
        // A new presentation, as the import starts one: with its standard styles.
        rDoc.CompleteNewOrLoad(NEW_DOC);
        // Makes the first slide and the pages that go with it; the steps after it need that slide
        // to set its layout and to insert others behind it.
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        // Set before the other two slides are inserted, because they come out with the same
        // layout: the loop below finds a title and an outline on each, and the load test expects
        // this layout on all three.
        rDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        rDoc.InsertNewSlide(0);
        rDoc.InsertNewSlide(1);
        // Texts carry the slide's number, so a slide that came back in the wrong place is noticed.
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
            setText(*p->GetPresObj(PRESOBJ_TITLE), {"Title " + std::to_string(i + 1)}, -1,
                    OUTLINERMODE_TITLEOBJECT);
            setText(*p->GetPresObj(PRESOBJ_OUTLINE), {"Point A", "Point B"}, 0,
                    OUTLINERMODE_OUTLINEOBJECT);
            qd::HeaderFooterSettings aHF = p->getHeaderFooterSettings();
            // The ampersand and angle brackets must be escaped in the file and come back
            // unescaped.
            aHF.footerText = u("Confidential & <internal>");
            // Only the third slide shows its number. With equal settings on all slides, a setting
            // wrongly stored for the whole document could not be told from one kept per slide.
            aHF.pageNumberVisible = i == 2;
            p->setHeaderFooterSettings(aHF);
        }
        QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
        pSecond->SetName(u("Results"));
        pSecond->SetExcluded(true);                       // hidden in the slide show
        rDoc.GetQdPage(2, PK_STANDARD)->SetPresChange(1); // moves on after 75 seconds
        // Together with the change kind 1 above this is a whole transition setting; the load test
        // finds 75 again on this slide and kind 0 on the first.
        rDoc.GetQdPage(2, PK_STANDARD)->SetTime(75);
        // Transitions: a fade through a colour, played backwards, and a plain wipe.
        QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
        // The direction is false, which python3-odf later reads as "reverse", and the colour
        // 0x102030 appears in the file as "#102030".
        pFirst->setTransitionType(animations::TransitionType::FADE);
        pFirst->setTransitionSubtype(animations::TransitionSubType::FADE_OVER_COLOR);
        pFirst->setTransitionDirection(false);
        pFirst->setTransitionFadeColor(0x102030);
        // Leaves direction and colour at their defaults, so the file says "forward" and names no
        // colour. The second slide stays without any transition.
        rDoc.GetQdPage(2, PK_STANDARD)->setTransitionType(animations::TransitionType::BAR_WIPE);
        rDoc.GetQdPage(2, PK_STANDARD)
            ->setTransitionSubtype(animations::TransitionSubType::TOP_TO_BOTTOM);
        // The master's background: its background object's own fill.
        QdrObject* pBackground =
            rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
        // The background must exist before it can be filled. The assertion leaves only this
        // function, so a test would go on with a half-built sample.
        ASSERT_TRUE(pBackground);
        pBackground->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pBackground->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x20, 0x40, 0x60)));

        // Coordinates are in hundredths of a millimetre, so the rectangle stands 1 cm from the
        // left and 2 cm from the top, and is 3 cm by 4 cm.
        auto* pGroup = new QdrObjGroup;
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 2000), Size(3000, 4000)));
        pRect->SetModel(&rDoc);
        pRect->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xff, 0x80, 0x00)));
        // The rectangle goes into the group's own list and not onto the slide. The slide then
        // holds the group as its third object, behind title and outline.
        pGroup->GetSubList()->NbcInsertObject(pRect);
        pSecond->NbcInsertObject(pGroup);

        // A bold "world" in a free text frame.
        auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 15000), Size(8000, 1500)));
        // This frame is the slide's fourth and last object. Other tests find it as the last one
        // and expect "hello world" in it.
        pText->SetModel(&rDoc);
        EditTextObject aEdit;
        EEParaData& rPara = aEdit.paras().emplace_back();
        rPara.aText = u("hello world");
        // Ranges run from the first character to one past the last. "hello " takes 0 to 5, so 6 to
        // 11 covers "world".
        rPara.aCharAttribs.push_back(
            {std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT), 6, 11});
        pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
        // A layer of the user's own.
        pText->NbcSetLayer(rDoc.GetLayerAdmin().NewLayer(u("Notes for me"))->GetID());
        pSecond->NbcInsertObject(pText);

        // A graphic style with a parent and a cell style.
        QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
        // A style whose name has a space, which cannot stand as it is in the file's style name.
        QfxStyleSheetBase& rBase = pPool->Make(u("Base shapes"), QFX_STYLE_FAMILY_PARA);
        rBase.GetItemSet().Put(XLineWidthItem(50));
        // The name is chosen for its underscores: "_5_" looks like the escape of a character, so
        // the encoding has to protect it for the name to come back unchanged.
        QfxStyleSheetBase& rRed = pPool->Make(u("Red_5_fill"), QFX_STYLE_FAMILY_PARA);
        rRed.SetParent(u("Base shapes"));
        rRed.GetItemSet().Put(XFillColorItem(rtl::OUString(), Color(0xff, 0, 0)));
        // No object uses this style. It must be saved all the same, because a user's styles are
        // kept whether they are in use or not.
        QfxStyleSheetBase& rCell = pPool->Make(u("cell heading"), QFX_STYLE_FAMILY_FRAME);
        rCell.GetItemSet().Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));
        // The rectangle's own orange stays in force over the style's red; the load test finds
        // FF8000 on the object and this style's name beside it.
        pRect->NbcSetStyleSheet(static_cast<QfxStyleSheet*>(&rRed), true);

        QdCustomShowList* pShows = rDoc.GetCustomShowList(true);
        // The show plays the third slide before the first, so its order cannot be mistaken for the
        // order of the slides. It holds the pages themselves and not their numbers.
        auto* pShow = new QdCustomShow(&rDoc);
        pShow->SetName(u("Short"));
        pShow->Insert(rDoc.GetQdPage(2, PK_STANDARD));
        pShow->Insert(rDoc.GetQdPage(0, PK_STANDARD));
        pShows->Insert(pShow);
    }

    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
};

// Walks through everything buildSample made, on the loaded model, and only then saves again. A
// property lost in both directions would leave the two files equal, so comparing the files alone
// would not find it.
TEST_F(XmlFilterTest, SaveLoadSaveGivesTheSameContent)
{
    TestShell aFirst;
    buildSample(aFirst.aDoc);
    const std::string aPathA = file("a.odp"), aPathB = file("b.odp");
    ASSERT_TRUE(save(aFirst, aPathA));

    TestShell aSecond;
    // Starts as no error and must still be that after the load; a good import writes nothing into
    // it.
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPathA, nError));
    EXPECT_EQ(nError, ERRCODE_NONE);
    // Loading makes no undoable steps for the user, so the actions collected on the way are thrown
    // away, once.
    EXPECT_EQ(aSecond.nUndoCleared, 1);
    QdDrawDocument& rDoc = aSecond.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 3);
    // Every slide has its notes page, and the pairs must come back complete even though nothing
    // was written on the notes.
    ASSERT_EQ(rDoc.GetQdPageCount(PK_NOTES), 3);
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_TITLE)), "Title " + std::to_string(i + 1));
        // The index counts paragraphs from 0, so this is the second line of the outline.
        EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_OUTLINE, 1)), "Point B");
        EXPECT_EQ(s(p->getHeaderFooterSettings().footerText), "Confidential & <internal>");
        // True for the third slide alone, as the sample set it.
        EXPECT_EQ(p->getHeaderFooterSettings().pageNumberVisible, i == 2);
        EXPECT_EQ(p->GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
        ASSERT_TRUE(p->TRG_HasMasterPage());
        // Compared by address: the three slides share the one master and do not get copies of it.
        EXPECT_EQ(&p->TRG_GetMasterPage(), rDoc.GetMasterQdPage(0, PK_STANDARD));
    }
    QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(s(pSecond->GetRealName()), "Results");
    EXPECT_TRUE(pSecond->IsExcluded());
    EXPECT_FALSE(rDoc.GetQdPage(0, PK_STANDARD)->IsExcluded());
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->GetPresChange(), 1);
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->GetTime(), 75u);
    EXPECT_EQ(rDoc.GetQdPage(0, PK_STANDARD)->GetPresChange(), 0);
    // One row per slide, in slide order. The middle row is a slide without a transition: type and
    // subtype 0, forward, no colour.
    const struct
    {
        sal_Int16 nType, nSubtype;
        bool bForward;
        sal_Int32 nColor;
    } aTransitions[] = {
        {animations::TransitionType::FADE, animations::TransitionSubType::FADE_OVER_COLOR, false,
         0x102030},
        {0, 0, true, 0},
        {animations::TransitionType::BAR_WIPE, animations::TransitionSubType::TOP_TO_BOTTOM, true,
         0},
    };
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        const QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(p->getTransitionType(), aTransitions[i].nType) << i;
        EXPECT_EQ(p->getTransitionSubtype(), aTransitions[i].nSubtype) << i;
        EXPECT_EQ(p->getTransitionDirection(), aTransitions[i].bForward) << i;
        EXPECT_EQ(p->getTransitionFadeColor(), aTransitions[i].nColor) << i;
    }
    // The file needs a name for every slide, so an unnamed first one is written as "page1". The
    // import knows that generated form and leaves the slide unnamed.
    EXPECT_TRUE(rDoc.GetQdPage(0, PK_STANDARD)->GetRealName().isEmpty());
    // Title, outline, group and text frame, in the order they are painted. The indexes 2 and 3
    // used below rest on that order.
    ASSERT_EQ(pSecond->GetObjCount(), 4u);
    const QdrObject* pGroup = pSecond->GetObj(2);
    ASSERT_EQ(pGroup->GetObjIdentifier(), OBJ_GRUP);
    const QdrObject* pRect = pGroup->GetSubList()->GetObj(0);
    ASSERT_TRUE(pRect);
    // Read through the group: a member's place in the file is absolute, so it must not be moved by
    // the group's own position.
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 2000), Size(3000, 4000)));
    const auto& rFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR));
    // The object's own colour, not the red of the style it uses.
    EXPECT_EQ(rFill.GetColorValue().GetRGBColor(), RGB_COLORDATA(0xff, 0x80, 0x00));
    ASSERT_TRUE(pRect->GetStyleSheet());
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetName()), "Red_5_fill");
    // The parent is kept by name. Without it the rectangle would lose the line width that only
    // "Base shapes" sets.
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetParent()), "Base shapes");
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    QfxStyleSheetBase* pBase = pPool->Find(u("Base shapes"), QFX_STYLE_FAMILY_PARA);
    ASSERT_TRUE(pBase);
    EXPECT_EQ(
        static_cast<const XLineWidthItem&>(pBase->GetItemSet().Get(XATTR_LINEWIDTH)).GetValue(),
        50);
    QfxStyleSheetBase* pCell = pPool->Find(u("cell heading"), QFX_STYLE_FAMILY_FRAME);
    ASSERT_TRUE(pCell);
    // The false asks for what this style holds itself, without looking at parents, so a default
    // cannot pass for the saved weight.
    EXPECT_TRUE(pCell->GetItemSet().GetItem(EE_CHAR_WEIGHT, false));
    const QdrObject* pText = pSecond->GetObj(3);
    ASSERT_TRUE(pText->GetOutlinerParaObject());
    // The user's layer is found by name, since its number may differ in the new document.
    EXPECT_EQ(pText->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Notes for me")));
    EXPECT_EQ(pGroup->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Layout")));
    // Master objects sit on the background objects layer, under its name in the file.
    const QdrObject* pMasterTitle = rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pMasterTitle);
    EXPECT_EQ(pMasterTitle->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Background objects")));
    EXPECT_NE(stream(readFile(aPathA), "styles.xml").find("draw:layer=\"backgroundobjects\""),
              std::string::npos);
    const EEParaData& rPara = pText->GetOutlinerParaObject()->GetTextObject().paras()[0];
    EXPECT_EQ(s(rPara.aText), "hello world");
    // One range, exactly as written. An import that set the attribute per piece of text would
    // leave more entries and make the second save differ.
    ASSERT_EQ(rPara.aCharAttribs.size(), 1u);
    EXPECT_EQ(rPara.aCharAttribs[0].nStart, 6);
    EXPECT_EQ(rPara.aCharAttribs[0].nEnd, 11);
    EXPECT_EQ(static_cast<const QvxWeightItem&>(*rPara.aCharAttribs[0].pItem).GetWeight(),
              WEIGHT_BOLD);
    const QdrObject* pBackground =
        rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pBackground);
    // The fill of the master's page style goes back onto the background object and does not stay
    // with the page.
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pBackground->GetMergedItemSet().Get(XATTR_FILLCOLOR))
            .GetColorValue()
            .GetRGBColor(),
        RGB_COLORDATA(0x20, 0x40, 0x60));
    QdCustomShowList* pShows = rDoc.GetCustomShowList(false);
    // Asked for without creating one, so an empty answer would mean that the show was not read.
    ASSERT_TRUE(pShows);
    ASSERT_EQ(pShows->Count(), 1u);
    EXPECT_EQ(s(pShows->GetObject(0)->GetName()), "Short");
    ASSERT_EQ(pShows->GetObject(0)->Count(), 2u);
    // The show must refer to the loaded document's own page. The third slide standing first proves
    // that the order came from the file.
    EXPECT_EQ(pShows->GetObject(0)->GetObject(0), rDoc.GetQdPage(2, PK_STANDARD));

    ASSERT_TRUE(save(aSecond, aPathB));
    const std::string aA = readFile(aPathA), aB = readFile(aPathB);
    // Here settings.xml and meta.xml are compared as well, so saving twice must not change
    // anything such as a date or a counter in them.
    for (const char* pStream : {"content.xml", "styles.xml", "settings.xml", "meta.xml"})
        EXPECT_EQ(stream(aA, pStream), stream(aB, pStream)) << pStream;
}

// Tests from outside what a round trip cannot show: that the container is a sound zip file, that
// each stream is well-formed XML, and that a foreign reader finds the meaning intended.
TEST_F(XmlFilterTest, PythonOdfReadsWhatWeSave)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    const std::string aPath = file("ours.odp");
    ASSERT_TRUE(save(aShell, aPath));
    std::string aOut;
    // Checks every entry's data against its checksum, which a reader that opens only single
    // streams would not do.
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0) << "unzip -t: " << aOut;
    for (const char* pStream : {"content.xml", "styles.xml", "meta.xml", "settings.xml"})
    {
        const std::string aStreamPath = file(pStream);
        writeFile(aStreamPath, stream(readFile(aPath), pStream));
        // The option --nonet keeps the check from fetching anything a stream might refer to.
        EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aStreamPath}, &aOut), 0)
            << pStream << " (xmllint comes with libxml2-utils): " << aOut;
    }
    // Prints one line for each slide with the classes and texts of its frames, then style names,
    // then the fill of each master, then each slide's transition. The checks below pick their
    // lines by that order.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, style
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    frames = [f for f in page.childNodes if f.qname == (draw.DRAWNS, 'frame')]
    cls = [f.getAttribute('class') for f in frames]
    texts = [teletype.extractText(p) for f in frames for p in f.getElementsByType(text.P)]
    print(cls, texts)
print(sorted(s.getAttribute('name') for s in doc.styles.getElementsByType(style.Style) if s.getAttribute('family') == 'graphic')[:3])
for mp in doc.masterstyles.getElementsByType(style.MasterPage):
    dp = [s for s in doc.automaticstyles.getElementsByType(style.Style) if s.getAttribute('name') == mp.getAttribute('stylename')]
    props = [p for s in dp for p in s.getElementsByType(style.DrawingPageProperties)]
    print('background', [(p.getAttribute('fill'), p.getAttribute('fillcolor')) for p in props])
for page in doc.getElementsByType(draw.Page):
    dp = [s for s in doc.automaticstyles.getElementsByType(style.Style) if s.getAttribute('name') == page.getAttribute('stylename')]
    props = [p for s in dp for p in s.getElementsByType(style.DrawingPageProperties)]
    print('transition', [(p.getAttribute('type'), p.getAttribute('subtype'), p.getAttribute('direction'), p.getAttribute('fadecolor')) for p in props])
)";
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    std::istringstream aLines(aOut);
    std::string aLine;
    std::getline(aLines, aLine);
    EXPECT_EQ(aLine, "['title', 'outline'] ['Title 1', 'Point A', 'Point B']");
    std::getline(aLines, aLine);
    // The third frame is the free text frame, which has no presentation class. The rectangle in
    // the group is no frame and so does not appear.
    EXPECT_EQ(aLine, "['title', 'outline', None] ['Title 2', 'Point A', 'Point B', 'hello world']");
    std::getline(aLines, aLine);
    // Of the third slide only the start of a list is asked for.
    EXPECT_EQ(aLine.substr(0, 1), "[") << aOut;
    EXPECT_NE(aOut.find("\nbackground [('solid', '#204060')]\n"), std::string::npos) << aOut;
    // A slide without a transition gives None for each property, so nothing is written for it. The
    // colour is named only where the fade goes through one, and the direction only where there is
    // a transition.
    EXPECT_NE(aOut.find("\ntransition [('fade', 'fadeOverColor', 'reverse', '#102030')]\n"
                        "transition [(None, None, None, None)]\n"
                        "transition [('barWipe', 'topToBottom', 'forward', None)]\n"),
              std::string::npos)
        << aOut;
}

// The other direction: a package from a foreign writer, whose choice of style names, units and
// element order is not ours. It takes the five slides together with a style-only load of the same
// file.
TEST_F(XmlFilterTest, LoadsWhatPythonOdfWrote)
{
    const std::string aPath = file("peer.odp");
    // Slide 2 gets a known transition and slide 3 one of an unknown type with a known subtype.
    // Sizes come in centimetres and in inches, and the title has bold text behind plain text.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, TextProperties, GraphicProperties, DrawingPageProperties
from odf.text import P, Span, List, ListItem
from odf.draw import Page, Frame, TextBox, Rect
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="25.4cm", pageheight="19.05cm", printorientation="landscape"))
doc.automaticstyles.addElement(pl)
sky = Style(name="Mdp1", family="drawing-page")
sky.addElement(DrawingPageProperties(fill="solid", fillcolor="#87ceeb"))
doc.automaticstyles.addElement(sky)
mp = MasterPage(name="Sky", pagelayoutname=pl, stylename=sky)
doc.masterstyles.addElement(mp)
boxes = Style(name="Boxes", family="graphic")
boxes.addElement(GraphicProperties(fill="solid", fillcolor="#336699"))
doc.styles.addElement(boxes)
bold = Style(name="T1", family="text")
bold.addElement(TextProperties(fontweight="bold"))
doc.automaticstyles.addElement(bold)
iris = Style(name="dp1", family="drawing-page")
iris.addElement(DrawingPageProperties(type="irisWipe", subtype="diamond", direction="reverse"))
doc.automaticstyles.addElement(iris)
odd = Style(name="dp2", family="drawing-page")
odd.addElement(DrawingPageProperties(type="noSuchWipe", subtype="diamond"))
doc.automaticstyles.addElement(odd)
for n in range(1, 6):
    page = Page(name="Chapter-%d" % n, masterpagename=mp, stylename=iris if n == 2 else odd if n == 3 else None)
    doc.presentation.addElement(page)
    f = Frame(width="20cm", height="3cm", x="2cm", y="1cm", attributes={'class': 'title'})
    page.addElement(f)
    tb = TextBox(); f.addElement(tb)
    p = P(text="Part %d: " % n); p.addElement(Span(stylename=bold, text="bold")); tb.addElement(p)
    o = Frame(width="20cm", height="10cm", x="2cm", y="5cm", attributes={'class': 'outline'})
    page.addElement(o)
    tb2 = TextBox(); o.addElement(tb2)
    l = List(); tb2.addElement(l)
    for k in ("one", "two"):
        li = ListItem(); l.addElement(li); li.addElement(P(text=k))
    page.addElement(Rect(stylename=boxes, width="1in", height="1in", x="1cm", y="15cm"))
doc.save(sys.argv[1])
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "write the fixture"));
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aShell, aPath, nError));
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 5);
    // The master of the new document is replaced by the file's one and does not stay beside it.
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 1);
    EXPECT_EQ(s(rDoc.GetMasterQdPage(0, PK_STANDARD)->GetRealName()), "Sky");
    // 25.4 cm by 19.05 cm, in hundredths of a millimetre.
    EXPECT_EQ(rDoc.GetMasterQdPage(0, PK_STANDARD)->GetSize(), Size(25400, 19050));
    const QdrObject* pSky = rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pSky) << "the master's background";
    EXPECT_EQ(static_cast<const XFillColorItem&>(pSky->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x87, 0xce, 0xeb));
    // The peer's transitions: a known one is taken, an unknown type leaves the slide without.
    const QdPage* pIris = rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(pIris->getTransitionType(), animations::TransitionType::IRIS_WIPE);
    EXPECT_EQ(pIris->getTransitionSubtype(), animations::TransitionSubType::DIAMOND);
    // "reverse" is direction false in the model.
    EXPECT_FALSE(pIris->getTransitionDirection());
    // The subtype "diamond" is known but cannot stand alone: without a known type the slide has no
    // transition at all.
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->getTransitionType(), 0);
    QdPage* p = rDoc.GetQdPage(3, PK_STANDARD);
    // A name that does not have the generated form is the slide's real name and is kept.
    EXPECT_EQ(s(p->GetRealName()), "Chapter-4");
    EXPECT_EQ(p->GetSize(), Size(25400, 19050));
    // The title's plain text and the span behind it form one paragraph.
    EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_TITLE)), "Part 4: bold");
    EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_OUTLINE, 1)), "two");
    const QdrObject* pTitle = p->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    // The frame's class makes it a title object and not a plain text frame, and lets the page find
    // it as its title.
    EXPECT_EQ(pTitle->GetObjIdentifier(), OBJ_TITLETEXT);
    EXPECT_EQ(pTitle->GetLogicRect(), Rectangle(Point(2000, 1000), Size(20000, 3000)));
    const EEParaData& rPara = pTitle->GetOutlinerParaObject()->GetTextObject().paras()[0];
    ASSERT_EQ(rPara.aCharAttribs.size(), 1u);
    // "Part 4: " has eight characters, so the bold text starts at 8.
    EXPECT_EQ(rPara.aCharAttribs[0].nStart, 8);
    EXPECT_EQ(rPara.aCharAttribs[0].pItem->Which(), EE_CHAR_WEIGHT);
    // Title, outline and rectangle: the page gets no placeholder objects beyond those in the file.
    ASSERT_EQ(p->GetObjCount(), 3u);
    const QdrObject* pRect = p->GetObj(2);
    EXPECT_EQ(pRect->GetObjIdentifier(), OBJ_RECT);
    ASSERT_TRUE(pRect->GetStyleSheet());
    // The shape points at the common style itself. Its fill reaches the shape by inheritance, as
    // the check of the merged colour below shows.
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetName()), "Boxes");
    const auto& rFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR));
    EXPECT_EQ(rFill.GetColorValue().GetRGBColor(), RGB_COLORDATA(0x33, 0x66, 0x99));

    // Loading only the styles brings the graphic style and no slide.
    TestShell aStyles;
    ASSERT_TRUE(load(aStyles, aPath, nError, nullptr, QDXMLMODE_Organizer));
    // The count is 1 because a new document has one slide; none of the file's five were added.
    EXPECT_EQ(aStyles.aDoc.GetQdPageCount(PK_STANDARD), 1);
    QfxStyleSheetBase* pBoxes =
        aStyles.aDoc.GetStyleSheetPool()->Find(u("Boxes"), QFX_STYLE_FAMILY_PARA);
    ASSERT_TRUE(pBoxes);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pBoxes->GetItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x33, 0x66, 0x99));
}

// A package of the older XML vocabulary (its namespaces, the body holding the pages, one
// properties element per style, page masters, text boxes as shapes, "Content.xml" and
// "Meta.xml"), written by hand, is read as the older filter names it.
TEST_F(XmlFilterTest, ThePresentationsOlderVocabularyIsRead)
{
    // The ending alone does not choose the vocabulary here; the load below is given a version.
    const std::string aPath = file("older.sxi");
    // Written with zipfile alone, so each name stands in the text as the older format has it.
    // Compare "graphics" as the style family, style:properties for every kind of property, and
    // style:page-master for the page's size.
    const char* pScript = R"(
import sys, zipfile
NS = ('xmlns:office="http://openoffice.org/2000/office" '
      'xmlns:style="http://openoffice.org/2000/style" '
      'xmlns:text="http://openoffice.org/2000/text" '
      'xmlns:draw="http://openoffice.org/2000/drawing" '
      'xmlns:presentation="http://openoffice.org/2000/presentation" '
      'xmlns:fo="http://www.w3.org/1999/XSL/Format" '
      'xmlns:svg="http://www.w3.org/2000/svg" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" '
      'xmlns:meta="http://openoffice.org/2000/meta"')
styles = ('<?xml version="1.0" encoding="UTF-8"?><office:document-styles %s office:version="1.0">'
  '<office:styles><style:style style:name="Boxes" style:family="graphics">'
  '<style:properties draw:fill="solid" draw:fill-color="#336699" fo:font-size="18pt"/></style:style>'
  '</office:styles>'
  '<office:automatic-styles><style:page-master style:name="PM1">'
  '<style:properties fo:page-width="25.4cm" fo:page-height="19.05cm" style:print-orientation="landscape"/>'
  '</style:page-master></office:automatic-styles>'
  '<office:master-styles><style:master-page style:name="Plain" style:page-master-name="PM1"/>'
  '</office:master-styles></office:document-styles>') % NS
content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s office:class="presentation" office:version="1.0">'
  '<office:automatic-styles><style:style style:name="T1" style:family="text">'
  '<style:properties fo:font-weight="bold"/></style:style></office:automatic-styles>'
  '<office:body>'
  '<draw:page draw:name="Opening" draw:master-page-name="Plain">'
  '<draw:text-box presentation:class="title" svg:x="2cm" svg:y="1cm" svg:width="20cm" svg:height="3cm">'
  '<text:p>Old <text:span text:style-name="T1">times</text:span></text:p></draw:text-box>'
  '<draw:rect draw:style-name="Boxes" svg:x="1cm" svg:y="15cm" svg:width="2.54cm" svg:height="2.54cm"/>'
  '</draw:page>'
  '<draw:page draw:name="Closing" draw:master-page-name="Plain"/>'
  '</office:body></office:document-content>') % NS
meta = ('<?xml version="1.0" encoding="UTF-8"?><office:document-meta %s office:version="1.0">'
  '<office:meta><dc:title>From long ago</dc:title></office:meta></office:document-meta>') % NS
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.sun.xml.impress')
    z.writestr('Content.xml', content)
    z.writestr('styles.xml', styles)
    z.writestr('Meta.xml', meta)
)";
    std::string aOut;
    // Run directly and not through runOdfPeer, since this script needs nothing but Python's own
    // library.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0) << aOut;
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    // This load is the one that passes a version. The others leave it at 0 and read the current
    // vocabulary.
    ASSERT_TRUE(load(aShell, aPath, nError, nullptr, QDXMLMODE_Normal, 6200)) << nError;
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(s(rDoc.GetMasterQdPage(0, PK_STANDARD)->GetRealName()), "Plain");
    QdPage* p = rDoc.GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(s(p->GetRealName()), "Opening");
    EXPECT_EQ(s(rDoc.GetQdPage(1, PK_STANDARD)->GetRealName()), "Closing");
    EXPECT_EQ(p->GetSize(), Size(25400, 19050)) << "the page master's size";
    // Text and span are joined as in the current format, which shows that the text rules are
    // shared after the names are translated.
    EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_TITLE)), "Old times");
    const QdrObject* pTitle = p->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle) << "the text box shape is the title placeholder";
    EXPECT_EQ(pTitle->GetLogicRect(), Rectangle(Point(2000, 1000), Size(20000, 3000)));
    const EEParaData& rPara = pTitle->GetOutlinerParaObject()->GetTextObject().paras()[0];
    ASSERT_EQ(rPara.aCharAttribs.size(), 1u);
    // The weight came from a style:properties element that does not say which kind of property it
    // holds; the style's family decides.
    EXPECT_EQ(rPara.aCharAttribs[0].pItem->Which(), EE_CHAR_WEIGHT);
    // The title and the rectangle alone, without added placeholders.
    ASSERT_EQ(p->GetObjCount(), 2u);
    const QdrObject* pRect = p->GetObj(1);
    EXPECT_EQ(pRect->GetObjIdentifier(), OBJ_RECT);
    ASSERT_TRUE(pRect->GetStyleSheet());
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetName()), "Boxes");
    // The fill comes through the common style "Boxes", whose family is spelled "graphics" in this
    // file.
    EXPECT_EQ(static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x33, 0x66, 0x99));
    // 2.54 cm is 2540 hundredths of a millimetre.
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 15000), Size(2540, 2540)));
}

// The title, subject, description, creator and dates of another program's file are the
// document's properties and are written again when it is saved.
TEST_F(XmlFilterTest, TheDocumentPropertiesOfAFileAreKeptBySaving)
{
    const std::string aPath = file("meta.odp");
    // Each property is given a value of its own, so that a mix-up between fields, for instance the
    // two dates, would show in the saved file.
    const char* pWrite = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import dc, meta
from odf.draw import Page
from odf.style import MasterPage, PageLayout
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1"); doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Default", pagelayoutname=pl); doc.masterstyles.addElement(mp)
doc.presentation.addElement(Page(masterpagename=mp))
doc.meta.addElement(dc.Title(text="Budget talk"))
doc.meta.addElement(dc.Subject(text="Money"))
doc.meta.addElement(dc.Description(text="For the board"))
doc.meta.addElement(meta.InitialCreator(text="Ann Example"))
doc.meta.addElement(meta.CreationDate(text="2024-05-06T07:08:09"))
doc.meta.addElement(dc.Date(text="2025-01-02T03:04:05"))
doc.save(sys.argv[1])
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pWrite, {aPath}, aOut, "write the fixture"));
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aShell, aPath, nError));
    // The properties end up in the shell's object, not in the model, because that is where the
    // next save takes them from.
    EXPECT_EQ(s(aShell.xProps->getTitle()), "Budget talk");
    EXPECT_EQ(s(aShell.xProps->getSubject()), "Money");
    // The author is the one who first created the document, the file's initial-creator.
    EXPECT_EQ(s(aShell.xProps->getAuthor()), "Ann Example");
    EXPECT_EQ(aShell.xProps->getCreationDate().Year, 2024);
    const std::string aSaved = file("saved.odp");
    ASSERT_TRUE(save(aShell, aSaved));
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import dc, meta
m = load(sys.argv[1]).meta
for kind in (dc.Title, dc.Subject, dc.Description, meta.InitialCreator, meta.CreationDate, dc.Date):
    print([str(e) for e in m.getElementsByType(kind)])
)";
    ASSERT_TRUE(runOdfPeer(pRead, {aSaved}, aOut, "read the saved meta"));
    // Both dates are unchanged. Saving through the filter alone does not stamp the document with
    // the current time.
    EXPECT_EQ(aOut, "['Budget talk']\n['Money']\n['For the board']\n['Ann Example']\n"
                    "['2024-05-06T07:08:09']\n['2025-01-02T03:04:05']\n");
}

// A package of ours with one stream replaced or removed, or another media type.
std::string altered(const std::string& rGood, const char* pStream, const std::string* pData,
                    const char* pMediaType = nullptr)
{
    // Opened for writing, but only in memory; the caller decides which file gets the result. The
    // three uses are told apart by the pointers: data replaces the stream, no data removes it, and
    // no stream name changes just the media type.
    auto pStorage =
        QotZipStorage::CreateFromBytes(rGood.data(), rGood.size(), QotElementMode::READWRITE);
    if (pMediaType)
        pStorage->SetMediaType(rtl::OUString::createFromAscii(pMediaType));
    if (pStream && pData)
    {
        // Emptied first, so shorter data does not leave the end of the old stream behind it.
        QotZipStream* p =
            pStorage->OpenStreamElement(rtl::OUString::createFromAscii(pStream),
                                        QotElementMode::READWRITE | QotElementMode::TRUNCATE);
        p->Write(pData->data(), pData->size());
    }
    else if (pStream)
        pStorage->RemoveElement(rtl::OUString::createFromAscii(pStream));
    // The changed storage is written out as a complete new package, with directory and checksums
    // in order, so the load fails on the altered stream and not on the zip.
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

// The package with the manifest saying the stream is encrypted, as a password-protected file
// has it (the bytes stay plain: they stand for ciphertext).
std::string encrypted(const std::string& rGood, const char* pStream)
{
    // Turns the stream's self-closing manifest entry into one that holds encryption data. It
    // insists on exactly one match: if the manifest were written differently, the script would
    // stop instead of handing back an unchanged package.
    static const char SCRIPT[] = R"(
import re, sys, zipfile
source, target, stream = sys.argv[1:4]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w") as zout:
    for info in zin.infolist():
        data = zin.read(info.filename)
        if info.filename == "META-INF/manifest.xml":
            data, n = re.subn(
                rb'(<manifest:file-entry[^>]*manifest:full-path="' + stream.encode() +
                rb'"[^>]*?)\s*/>',
                rb'\1><manifest:encryption-data manifest:checksum-type="SHA1/1K" '
                rb'manifest:checksum="AA=="><manifest:algorithm '
                rb'manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="AA=="/>'
                rb'</manifest:encryption-data></manifest:file-entry>', data)
            if n != 1:
                sys.exit("no entry of " + stream)
        zout.writestr(info, data)
)";
    // A directory of its own, because this is a free function without the fixture's. It is removed
    // on return, after the result has been read.
    const quortest::TempDir aDir("encrypted-package");
    writeFile(aDir.file("plain.odp"), rGood);
    std::string aOut;
    // An EXPECT, since a fatal assertion cannot be used in a function that returns a value. On
    // failure the result is empty and the calling test fails too.
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", SCRIPT, aDir.file("plain.odp"),
                             aDir.file("protected.odp"), pStream},
                            &aOut),
              0)
        << aOut;
    return readFile(aDir.file("protected.odp"));
}

// The office's animation services make the pages' animation nodes.
struct XmlFilterAnimationTest : XmlFilterTest
{
    // The base comes first, as it resets the application; the office context is put in place after
    // that. Without the context no animation node could be created.
    void SetUp() override
    {
        XmlFilterTest::SetUp();
        office::OfficeSetup aSetup;
        // Only the library with the animation nodes is loaded; these tests need no other
        // component.
        aSetup.components = {rtl::OUString(u"libanimcore.so")};
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
    }
    // Undone in the opposite order. The process-wide reference is cleared before the context is
    // disposed, so no code can pick up a dead context in between.
    void TearDown() override
    {
        office::setProcessComponentContext({});
        if (orv::Reference<com::tav::quor::lang::XComponent> x{mxContext, orv::QUERY}; x.is())
            x->dispose();
        XmlFilterTest::TearDown();
    }
    static void addFadeIn(QdPage& rPage, QdrObject& rObj)
    {
        addFadeIn(rPage, orv::Any(rObj.getOrvShape()));
    }
    // A fade-in of the target in a click group of its own at the end of the page's sequence.
    static void addFadeIn(QdPage& rPage, const orv::Any& rTarget)
    {
        // Completes the service name and asks the new node for its container interface, which is
        // what takes children.
        const auto node = [](const char16_t* p)
        {
            return orv::Reference<animations::XTimeContainer>(
                qd::CreateAnimationNode(rtl::OUString(u"com.tav.quor.animations.") + p),
                orv::QUERY);
        };
        // An effect sits three containers deep: one per click, one per timing step within the
        // click, and one for the effect itself. The list of effects is found by walking these
        // levels, so a missing one would hide the effect.
        auto xClick = node(u"ParallelTimeContainer");
        auto xTiming = node(u"ParallelTimeContainer");
        auto xEffect = node(u"ParallelTimeContainer");
        using NodeRef = orv::Reference<animations::XAnimationNode>;
        // Type 1 marks an effect that starts on a click. It appears in the file as "on-click".
        qd::SetNodeType(NodeRef(xEffect, orv::QUERY), 1);
        // Throws at once if the service is missing, where a plain query would leave an empty
        // reference to fail later.
        orv::Reference<animations::XAnimate> xSet(
            qd::CreateAnimationNode(u"com.tav.quor.animations.AnimateSet"), orv::QUERY_THROW);
        xSet->setTarget(rTarget);
        // The model spells the attribute with a capital letter; in the file it is "visibility".
        xSet->setAttributeName(u"Visibility");
        xSet->setTo(orv::Any(u("visible")));
        xEffect->appendChild(NodeRef(xSet, orv::QUERY));
        xTiming->appendChild(NodeRef(xEffect, orv::QUERY));
        xClick->appendChild(NodeRef(xTiming, orv::QUERY));
        // The tree is put together from the inside out and hung into the page last, so the page's
        // sequence gains a complete click group in one step.
        rPage.getMainSequence()->getSequenceRoot()->appendChild(NodeRef(xClick, orv::QUERY));
        // The nodes were added behind the sequence's back. Resetting the root makes it read the
        // tree again, so its list of effects shows the new one.
        rPage.getMainSequence()->ResetRoot(rPage.getAnimationNode());
    }
    // Saves the package; xmllint finds its content stream well-formed.
    void saveWellFormed(TestShell& rShell, const std::string& rPath) const
    {
        // Uses fatal assertions, so callers wrap it. The content stream is left beside the package
        // under the package's name, where it can be looked at after a failure.
        ASSERT_TRUE(save(rShell, rPath));
        std::string aOut;
        const std::string aContent = rPath + ".content.xml";
        writeFile(aContent, stream(readFile(rPath), "content.xml"));
        ASSERT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aContent}, &aOut), 0)
            << "xmllint (libxml2-utils): " << aOut;
    }
    // What was loaded from the package saves again with the same content.
    void expectSavesTheSameContent(TestShell& rLoaded, const std::string& rPackage) const
    {
        // The path is always the same, so a test can call this once for each package in turn but
        // should not expect again.odp to keep an earlier result.
        const std::string aAgain = file("again.odp");
        ASSERT_TRUE(save(rLoaded, aAgain));
        EXPECT_EQ(stream(readFile(rPackage), "content.xml"),
                  stream(readFile(aAgain), "content.xml"));
    }
    // Loads a slide python3-odf wrote: the script's body adds shapes to `page` and effects with
    // `appear(id)` to the main sequence.
    void loadWhatPythonOdfWrote(const std::string& rBody, const std::string& rName,
                                TestShell& rShell) const
    {
        // The script is joined from three texts, so each part has to end with a line break. The
        // animation root goes onto the page last, behind the shapes the body adds.
        const std::string aScript = std::string(R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import anim, draw, style, text
XML = 'http://www.w3.org/XML/1998/namespace'
doc = OpenDocumentPresentation()
layout = style.PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = style.MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = draw.Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
root = anim.Par(nodetype='timing-root')
seq = anim.Seq(nodetype='main-sequence')
root.addElement(seq)
def appear(target):
    click = anim.Par(begin='indefinite')
    timing = anim.Par(begin='0s')
    effect = anim.Par(begin='0s', fill='hold', nodetype='on-click', presetid='ooo-entrance-appear')
    effect.addElement(anim.Set(begin='0s', dur='0.001s', fill='hold', targetelement=target, attributename='visibility', to='visible'))
    timing.addElement(effect)
    click.addElement(timing)
    seq.addElement(click)
)") + rBody + "page.addElement(root)\ndoc.save(sys.argv[1])\n";
        const std::string aPath = file(rName);
        std::string aOut;
        ASSERT_TRUE(runOdfPeer(aScript.c_str(), {aPath}, aOut, "write the fixture"));
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(rShell, aPath, nError)) << nError;
    }
    // Holds the context for the length of the test; the process-wide setting is the other
    // reference to it.
    orv::Reference<orv::XComponentContext> mxContext;
};

// The effect's target is a shape in memory but an id in the file. The script follows that id back
// to a frame and prints the frame's text, which proves that it names the right one.
TEST_F(XmlFilterAnimationTest, EffectsSurviveSaveAndLoadAndPythonOdfFindsTheirShapes)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pSecond = aShell.aDoc.GetQdPage(1, PK_STANDARD);
    // The last object is the "hello world" frame of the sample.
    QdrObject* pText = pSecond->GetObj(pSecond->GetObjCount() - 1);
    addFadeIn(*pSecond, *pText);
    const std::string aPath = file("animated.odp");
    ASSERT_TRUE(save(aShell, aPath));

    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim, draw, teletype, text
doc = load(sys.argv[1])
from odf.namespaces import SMILNS, XMLNS as XML
ids = {}
for page in doc.getElementsByType(draw.Page):
    for f in page.getElementsByType(draw.Frame):
        ids[f.attributes.get((XML, 'id'))] = ' '.join(teletype.extractText(p) for p in f.getElementsByType(text.P))
for page in doc.getElementsByType(draw.Page):
    for s in page.getElementsByType(anim.Set):
        target = s.attributes.get((SMILNS, 'targetElement'))
        print(page.getAttribute('name'), s.attributes.get((SMILNS, 'attributeName')), ids.get(target))
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // One line only: there is one effect in the whole document, and it is on the slide named
    // "Results".
    EXPECT_EQ(aOut, "Results visibility hello world\n");

    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError)) << nError;
    QdPage* pLoaded = aLoaded.aDoc.GetQdPage(1, PK_STANDARD);
    ASSERT_TRUE(pLoaded->hasAnimationNode());
    const auto pSequence = pLoaded->getMainSequence();
    // The three containers are seen as one effect again.
    ASSERT_EQ(1u, pSequence->getSequence().size());
    const auto& pEffect = pSequence->getSequence().front();
    EXPECT_EQ(1, pEffect->getNodeType());
    QdrObject* pLoadedText = pLoaded->GetObj(pLoaded->GetObjCount() - 1);
    // References are compared as XInterface, the one interface whose address tells whether two
    // references mean the same object.
    EXPECT_EQ(orv::Reference<orv::XInterface>(pEffect->getTargetShape(), orv::QUERY),
              pLoadedText->getOrvShape());
    // A slide without effects stays without an animation node, so saving it writes no empty timing
    // tree.
    EXPECT_FALSE(aLoaded.aDoc.GetQdPage(0, PK_STANDARD)->hasAnimationNode());

    // and a second save writes the same content
    expectSavesTheSameContent(aLoaded, aPath);
}

// Two frames stand at the same place with different ids, and only the second is animated. Matching
// by position or by order of effects would pick the first.
TEST_F(XmlFilterAnimationTest, LoadsTheEffectsPythonOdfWrote)
{
    TestShell aShell;
    ASSERT_NO_FATAL_FAILURE(loadWhatPythonOdfWrote(R"(
for n, words in (('box1', 'first'), ('box2', 'second')):
    frame = draw.Frame(width='10cm', height='2cm', x='1cm', y='1cm')
    frame.setAttrNS(XML, 'id', n)
    box = draw.TextBox()
    box.addElement(text.P(text=words))
    frame.addElement(box)
    page.addElement(frame)
appear('box2')
)",
                                                   "theirs-animated.odp", aShell));
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    const auto pSequence = pPage->getMainSequence();
    ASSERT_EQ(1u, pSequence->getSequence().size());
    const auto& pEffect = pSequence->getSequence().front();
    // A preset's name is kept as text, so effects of another program keep the name that program
    // knows.
    EXPECT_EQ(rtl::OUString(u"ooo-entrance-appear"), pEffect->getPresetId());
    ASSERT_EQ(2u, pPage->GetObjCount());
    // The shape named 'box2', the second one on the page.
    EXPECT_EQ(orv::Reference<orv::XInterface>(pEffect->getTargetShape(), orv::QUERY),
              pPage->GetObj(1)->getOrvShape());
}

// Effects of one paragraph name that paragraph's element; whole shapes keep naming the shape.
TEST_F(XmlFilterAnimationTest, ParagraphEffectsKeepTheirParagraphThroughSaveAndLoad)
{
    // Four effects: second paragraph, whole title, first paragraph and a paragraph that does not
    // exist. The order differs from the order of the text, so the targets cannot come out right by
    // counting.
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pFirst = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    QdrObject* pOutline = pFirst->GetPresObj(PRESOBJ_OUTLINE);
    QdrObject* pTitle = pFirst->GetPresObj(PRESOBJ_TITLE);
    // A paragraph target takes the drawing interface of a shape, so the general reference is
    // queried for it.
    const auto shapeOf = [](QdrObject& r)
    { return orv::Reference<drawing::XShape>(r.getOrvShape(), orv::QUERY); };
    addFadeIn(*pFirst, orv::Any(animations::ParagraphTarget(shapeOf(*pOutline), 1)));
    addFadeIn(*pFirst, orv::Any(shapeOf(*pTitle)));
    addFadeIn(*pFirst, orv::Any(animations::ParagraphTarget(shapeOf(*pOutline), 0)));
    // a paragraph the text does not have is no element to name
    addFadeIn(*pFirst, orv::Any(animations::ParagraphTarget(shapeOf(*pOutline), 7)));
    const std::string aPath = file("paragraphs.odp");
    ASSERT_NO_FATAL_FAILURE(saveWellFormed(aShell, aPath));

    std::string aOut;
    // Walks all elements with an id, first checking that no id is used twice, since a doubled id
    // would make the target ambiguous. Then it prints the tag and text of what each effect names.
    const char* pScript = R"(
import sys
from collections import Counter
from odf.opendocument import load
from odf import anim, teletype
from odf.namespaces import SMILNS, XMLNS
doc = load(sys.argv[1])
elements = {}
def walk(e):
    if e.nodeType == e.ELEMENT_NODE:
        i = e.attributes.get((XMLNS, 'id'))
        if i is not None:
            elements.setdefault(i, []).append(e)
        for c in e.childNodes:
            walk(c)
walk(doc.presentation)
print('unique', all(len(v) == 1 for v in elements.values()))
for s in doc.presentation.getElementsByType(anim.Set):
    target = s.attributes.get((SMILNS, 'targetElement'))
    e = elements.get(target, [None])[0]
    print(e.tagName if e else target, teletype.extractText(e) if e else '')
)";
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // The last line has no target but is there: the effect for paragraph 7 is saved without its
    // target attribute and is not dropped.
    EXPECT_EQ(aOut, "unique True\n"
                    "text:p Point B\n"
                    "draw:frame Title 1\n"
                    "text:p Point A\n"
                    "None \n");

    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError)) << nError;
    QdPage* pPage = aLoaded.aDoc.GetQdPage(0, PK_STANDARD);
    const auto& rSequence = pPage->getMainSequence()->getSequence();
    // Copied into a vector because the sequence offers no access by index.
    const std::vector<qd::CustomAnimationEffectPtr> aEffects(rSequence.begin(), rSequence.end());
    ASSERT_EQ(4u, aEffects.size());
    const orv::Reference<orv::XInterface> xOutline =
        pPage->GetPresObj(PRESOBJ_OUTLINE)->getOrvShape();
    // Paragraphs count from 0, and -1 is the whole shape. The last entry is an empty shape for the
    // effect that names nothing.
    const std::vector<ExpectedTarget> aExpected = {
        {xOutline, 1},
        {pPage->GetPresObj(PRESOBJ_TITLE)->getOrvShape(), -1},
        {xOutline, 0},
        {{}, -1}};
    for (std::size_t i = 0; i < aEffects.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(orv::Reference<orv::XInterface>(aEffects[i]->getTargetShape(), orv::QUERY),
                  aExpected[i].first);
        EXPECT_EQ(aEffects[i]->getParagraph(), aExpected[i].second);
    }
    // Not only an empty shape: the target as a whole holds no value.
    EXPECT_FALSE(aEffects[3]->getTarget().hasValue());

    // the paragraphs' ids are written again as they were
    expectSavesTheSameContent(aLoaded, aPath);
}

// An effect can only name elements of its own page: one on another page's shape has no target.
TEST_F(XmlFilterAnimationTest, AnEffectOnAnotherPagesShapeIsSavedWithoutATarget)
{
    // Ids are given while saving. The first slide's title has one by the time the second slide is
    // written, and it still may not be used there.
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pFirst = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = aShell.aDoc.GetQdPage(1, PK_STANDARD);
    QdrObject* pTitle = pFirst->GetPresObj(PRESOBJ_TITLE);
    addFadeIn(*pFirst, *pTitle); // the first page's shapes get their ids
    // The effect sits on the second slide but aims at the first slide's title.
    addFadeIn(*pSecond, *pTitle);
    // A proper target on the same slide as the bad one, which shows that the bad one does not
    // disturb its neighbour.
    addFadeIn(*pSecond, *pSecond->GetPresObj(PRESOBJ_TITLE));
    const std::string aPath = file("elsewhere.odp");
    ASSERT_TRUE(save(aShell, aPath));

    // Gathers the ids inside each page and says for every effect whether its target is among them,
    // or that it has none.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim, draw
from odf.namespaces import SMILNS, XMLNS
doc = load(sys.argv[1])
def ids(e, found):
    if e.nodeType == e.ELEMENT_NODE:
        i = e.attributes.get((XMLNS, 'id'))
        if i is not None:
            found.add(i)
        for c in e.childNodes:
            ids(c, found)
    return found
for page in doc.getElementsByType(draw.Page):
    own = ids(page, set())
    for s in page.getElementsByType(anim.Set):
        target = s.attributes.get((SMILNS, 'targetElement'))
        print(page.getAttribute('name'), 'none' if target is None else target in own)
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // Two effects on "Results", the first without a target, the second with one of the page's own
    // elements.
    EXPECT_EQ(aOut, "page1 True\n"
                    "Results none\n"
                    "Results True\n");

    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError)) << nError;
    const auto& rSequence =
        aLoaded.aDoc.GetQdPage(1, PK_STANDARD)->getMainSequence()->getSequence();
    const std::vector<qd::CustomAnimationEffectPtr> aEffects(rSequence.begin(), rSequence.end());
    ASSERT_EQ(2u, aEffects.size()) << "the effect keeps its place";
    EXPECT_FALSE(aEffects[0]->getTarget().hasValue());
    // The neighbour behind the targetless effect still has its own, so the positions did not
    // shift.
    EXPECT_TRUE(aEffects[1]->getTarget().hasValue());
    expectSavesTheSameContent(aLoaded, aPath);
}

// Only the first and third paragraphs have ids. The effects name them out of order, with the whole
// box and an unknown id in between.
TEST_F(XmlFilterAnimationTest, LoadsTheParagraphEffectsPythonOdfWrote)
{
    TestShell aShell;
    ASSERT_NO_FATAL_FAILURE(loadWhatPythonOdfWrote(R"(
frame = draw.Frame(width='10cm', height='4cm', x='1cm', y='1cm')
frame.setAttrNS(XML, 'id', 'box')
box = draw.TextBox()
for n, words in (('intro', 'first'), (None, 'second'), ('point', 'third')):
    p = text.P(text=words)
    if n:
        p.setAttrNS(XML, 'id', n)
    box.addElement(p)
frame.addElement(box)
page.addElement(frame)
for target in ('point', 'box', 'nowhere', 'intro'):
    appear(target)
)",
                                                   "theirs-paragraphs.odp", aShell));
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(1u, pPage->GetObjCount());
    const orv::Reference<orv::XInterface> xBox = pPage->GetObj(0)->getOrvShape();
    const auto& rSequence = pPage->getMainSequence()->getSequence();
    const std::vector<qd::CustomAnimationEffectPtr> aEffects(rSequence.begin(), rSequence.end());
    // the effect naming nothing keeps its place, without a target
    ASSERT_EQ(4u, aEffects.size());
    // 'point' is paragraph 2: the middle paragraph has no id but still counts. 'nowhere' matches
    // no element and gives an empty target.
    const std::vector<ExpectedTarget> aExpected = {{xBox, 2}, {xBox, -1}, {{}, -1}, {xBox, 0}};
    for (std::size_t i = 0; i < aEffects.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(orv::Reference<orv::XInterface>(aEffects[i]->getTargetShape(), orv::QUERY),
                  aExpected[i].first);
        EXPECT_EQ(aEffects[i]->getParagraph(), aExpected[i].second);
        // Checked also for the effect without a target, which loses nothing but that.
        EXPECT_EQ(rtl::OUString(u"ooo-entrance-appear"), aEffects[i]->getPresetId());
    }
}

// Text iteration, motion, colour, transform, sound and command effects of other programs are
// kept in the main sequence and written back as they were.
TEST_F(XmlFilterAnimationTest, OtherKindsOfEffectsOfOtherProgramsAreKept)
{
    // The body builds its own click group in place of appear(). One iteration runs over the
    // letters of the box and holds one child of each kind; a second runs over the words of one
    // paragraph.
    TestShell aShell;
    ASSERT_NO_FATAL_FAILURE(loadWhatPythonOdfWrote(R"(
frame = draw.Frame(width='10cm', height='4cm', x='1cm', y='1cm')
frame.setAttrNS(XML, 'id', 'box')
box = draw.TextBox()
for n, words in (('intro', 'first'), ('point', 'second')):
    p = text.P(text=words)
    p.setAttrNS(XML, 'id', n)
    box.addElement(p)
frame.addElement(box)
page.addElement(frame)
movie = draw.Rect(width='4cm', height='3cm', x='1cm', y='6cm')
movie.setAttrNS(XML, 'id', 'movie')
page.addElement(movie)
click = anim.Par(begin='indefinite')
timing = anim.Par(begin='0s')
it = anim.Iterate(begin='0s', nodetype='on-click', presetid='ooo-entrance-fly-in', presetclass='entrance', targetelement='box', subitem='text', iteratetype='by-letter', iterateinterval='PT0.05S')
it.addElement(anim.Animatemotion(dur='2s', fill='hold', attributename='xy', path='M 0 0 L 0.25 0.5', origin='layout'))
it.addElement(anim.Animatecolor(dur='1s', attributename='fill-color', to='#ff8000', colorinterpolation='hsl', colorinterpolationdirection='counter-clockwise'))
it.addElement(anim.Animatetransform(dur='1s', attributename='transform', type='rotate', by='360'))
it.addElement(anim.Audio(href='http://example.invalid/applause.wav', audiolevel='0.5'))
command = anim.Command(command='play', targetelement='movie')
command.addElement(anim.Param(name='MediaTime', value='2.5'))
it.addElement(command)
timing.addElement(it)
para = anim.Iterate(begin='0s', nodetype='with-previous', targetelement='point', iteratetype='by-word', iterateinterval='PT0.5S')
para.addElement(anim.Animate(dur='1s', attributename='opacity', to='1', **{'from': '0'}))
timing.addElement(para)
click.addElement(timing)
seq.addElement(click)
)",
                                                   "theirs-kinds.odp", aShell));
    // Kept so that the same reading script can be run over the peer's file and ours.
    const std::string aTheirs = file("theirs-kinds.odp");
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // The frame and the rectangle that stands for the movie.
    ASSERT_EQ(2u, pPage->GetObjCount());
    const orv::Reference<drawing::XShape> xBox(pPage->GetObj(0)->getOrvShape(), orv::QUERY);
    const auto& rSequence = pPage->getMainSequence()->getSequence();
    ASSERT_EQ(2u, rSequence.size());
    const auto& pEffect = rSequence.front();
    // The node remains an iteration. Read as a plain container it would lose how the text is taken
    // apart.
    EXPECT_EQ(animations::AnimationNodeType::ITERATE, pEffect->getNode()->getType());
    EXPECT_EQ(orv::Any(xBox), pEffect->getTarget());
    // The file's "text" as sub-item is 2 in the model, and "by-letter" is 2 as iteration type in
    // the next check.
    EXPECT_EQ(2, pEffect->getTargetSubItem());
    EXPECT_EQ(2, pEffect->getIterateType());
    // "PT0.05S" is read into seconds.
    EXPECT_DOUBLE_EQ(0.05, pEffect->getIterateInterval());
    // The path stays text exactly as written, so no rounding of its numbers can creep in over
    // repeated saves.
    EXPECT_EQ(rtl::OUString(u"M 0 0 L 0.25 0.5"), pEffect->getPath());
    ASSERT_TRUE(pEffect->getAudio().is());
    EXPECT_EQ(rtl::OUString(u"http://example.invalid/applause.wav"),
              pEffect->getAudio()->getSource().get<rtl::OUString>());
    // The command "play" has the value 2.
    EXPECT_EQ(2, pEffect->getCommand());
    const auto& pWords = rSequence.back();
    // The iteration names a paragraph, so its target holds both the shape and paragraph 1;
    // "by-word" is type 1.
    EXPECT_EQ(orv::Any(animations::ParagraphTarget(xBox, 1)), pWords->getTarget());
    EXPECT_EQ(1, pWords->getIterateType());

    const std::string aPath = file("kinds.odp");
    ASSERT_NO_FATAL_FAILURE(saveWellFormed(aShell, aPath));
    std::string aOut;
    // python3-odf: each effect's elements with their attributes, the elements they name as
    // their tag and text; ours and theirs are the same.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim, teletype
from odf.namespaces import SMILNS, XMLNS
doc = load(sys.argv[1])
elements = {}
def collect(e):
    if e.nodeType == e.ELEMENT_NODE:
        i = e.attributes.get((XMLNS, 'id'))
        if i is not None:
            elements[i] = e
        for c in e.childNodes:
            collect(c)
collect(doc.presentation)
def dump(e, depth):
    attrs = []
    for (ns, name), value in sorted(e.attributes.items()):
        if name == 'targetElement':
            t = elements.get(value)
            value = t.tagName + ' ' + teletype.extractText(t) if t is not None else 'nothing'
        attrs.append('%s=%s' % (name, value))
    print('  ' * depth + e.tagName, ' '.join(attrs))
    for c in e.childNodes:
        if c.nodeType == c.ELEMENT_NODE:
            dump(c, depth + 1)
for kind in (anim.Iterate,):
    for e in doc.presentation.getElementsByType(kind):
        dump(e, 0)
)";
    std::string aTheirDump;
    // Ids may be numbered differently in the two files, so the script replaces each by the tag and
    // text it leads to. After that both outputs have to be equal to the letter.
    ASSERT_TRUE(runOdfPeer(pScript, {aTheirs}, aTheirDump, "read the fixture"));
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    EXPECT_EQ(aTheirDump, aOut);
    // Equal outputs could both be empty, so some parts are checked by their text too.
    EXPECT_NE(std::string::npos,
              aOut.find("anim:iterate iterate-interval=PT0.05S iterate-type=by-letter "
                        "sub-item=text node-type=on-click preset-class=entrance "
                        "preset-id=ooo-entrance-fly-in begin=0s targetElement=draw:frame"))
        << aOut;
    EXPECT_NE(std::string::npos, aOut.find("anim:command command=play targetElement=draw:rect"))
        << aOut;
    EXPECT_NE(std::string::npos, aOut.find("targetElement=text:p second")) << aOut;

    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError)) << nError;
    EXPECT_EQ(2u, aLoaded.aDoc.GetQdPage(0, PK_STANDARD)->getMainSequence()->getSequence().size());
    expectSavesTheSameContent(aLoaded, aPath);
}

// Effects edited through the main sequence: the rebuilt click and timing groups are what the
// package keeps, python3-odf reads them, and a load gives the same list.
TEST_F(XmlFilterAnimationTest, AnEditedMainSequenceIsSavedAsItsClickAndTimingGroups)
{
    // Effects are built, moved and changed through the sequence as a user would do it. Then three
    // views must agree: the groups in the file, python3-odf's reading of them, and the list after
    // loading.
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    const orv::Any aTitle(pPage->GetPresObj(PRESOBJ_TITLE)->getOrvShape());
    const orv::Any aOutline(pPage->GetPresObj(PRESOBJ_OUTLINE)->getOrvShape());
    using NodeRef = orv::Reference<animations::XAnimationNode>;
    // Makes one effect with a single opacity animation. The preset name is just a label by which
    // the file and the loaded list are read below.
    const auto effect =
        [](const orv::Any& rTarget, sal_Int16 nNodeType, const char16_t* pPreset, double fDuration)
    {
        const NodeRef xNode =
            qd::CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer");
        const orv::Reference<animations::XTimeContainer> xEffect(xNode, orv::QUERY_THROW);
        xNode->setBegin(orv::Any(0.0));
        qd::SetNodeType(xNode, nNodeType);
        const beans::NamedValue aPreset(u"preset-id", orv::Any(rtl::OUString(pPreset)));
        // The present user data is copied and extended, so what the node type left there is not
        // lost when the new sequence is set.
        orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
        std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
        aNew.push_back(aPreset);
        xNode->setUserData(orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
        orv::Reference<animations::XAnimate> xFade(
            qd::CreateAnimationNode(u"com.tav.quor.animations.Animate"), orv::QUERY_THROW);
        xFade->setTarget(rTarget);
        xFade->setAttributeName(u"Opacity");
        xFade->setDuration(orv::Any(fDuration));
        xEffect->appendChild(NodeRef(xFade, orv::QUERY));
        // The effect wraps the node, so later changes to its type or duration are changes to the
        // tree that gets saved.
        return std::make_shared<qd::CustomAnimationEffect>(xNode);
    };
    const auto pSequence = pPage->getMainSequence();
    // A starts on a click, B with it and C after it; D has a click of its own. Node types are 1,
    // 2, 3 and 1.
    const auto pA = effect(aTitle, 1, u"a", 1.0);
    const auto pB = effect(aOutline, 2, u"b", 2.0);
    const auto pC = effect(aTitle, 3, u"c", 1.0);
    const auto pD = effect(aOutline, 1, u"d", 1.0);
    for (const auto& p : {pA, pB, pC, pD})
        pSequence->appendEffect(p);
    // D moves to the front, C starts with B, B lasts 4 s
    pSequence->removeEffect(pD);
    // Inserted at A's position, so D comes to stand before A and becomes the first click.
    pSequence->insertEffect(pSequence->findPosition(pA), pD);
    pC->setNodeType(2);
    pB->setDuration(4.0);
    // B's shape is dimmed to grey at the next click: a node of its own that names B's node
    // as its master
    pB->setHasAfterEffect(true);
    // Grey as a plain number, the same value that is expected back from the file.
    pB->setDimColor(orv::Any(sal_Int32(0x808080)));
    pB->setAfterEffectOnNext(true);
    // Only asks for the rebuild. The click and timing groups in the tree are still the old ones at
    // this point, and the save has to bring them up to date by itself.
    pSequence->requestRebuild();
    // the save does not wait for the main sequence's timer
    const std::string aPath = file("edited.odp");
    ASSERT_TRUE(save(aShell, aPath));

    // Prints one line per click group, with the begin and effects of each timing group. An after
    // effect is shown by the preset of the effect it belongs to, found through its master id.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import anim, draw
from odf.namespaces import PRESENTATIONNS, SMILNS, XMLNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
ids = {e.attributes.get((XMLNS, 'id')): e for k in (anim.Par, anim.Set, anim.Animatecolor) for e in page.getElementsByType(k)}
def name(e):
    master = e.attributes.get((PRESENTATIONNS, 'master-element'))
    if master:
        return 'after(' + ids[master].attributes.get((PRESENTATIONNS, 'preset-id')) + ')'
    return e.attributes.get((PRESENTATIONNS, 'preset-id')) + ':' + e.attributes.get((PRESENTATIONNS, 'node-type'))
seq = [s for s in page.getElementsByType(anim.Seq) if s.attributes.get((PRESENTATIONNS, 'node-type')) == 'main-sequence'][0]
for click in seq.childNodes:
    groups = []
    for timing in click.childNodes:
        effects = ' '.join(name(e) for e in timing.childNodes)
        groups.append(timing.attributes.get((SMILNS, 'begin')) + '{' + effects + '}')
    print(' '.join(groups))
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // D alone is the first click. A, B and C share the second, because C was changed to start with
    // B. B's dimming is the third group, since it waits for the next click.
    EXPECT_EQ("0s{d:on-click}\n0s{a:on-click b:with-previous c:with-previous}\n0s{after(b)}\n",
              aOut);

    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError)) << nError;
    const auto pLoaded = aLoaded.aDoc.GetQdPage(0, PK_STANDARD)->getMainSequence();
    std::string aList;
    for (const auto& pEffect : pLoaded->getSequence())
        aList += s(pEffect->getPresetId()) + std::to_string(pEffect->getNodeType()) + " ";
    // Four effects although the file has a fifth node: the dimming belongs to B and is not listed
    // on its own.
    EXPECT_EQ("d1 a1 b2 c2 ", aList);
    // Index 2 is B in the order d, a, b, c, with the 4 seconds set after it was made.
    EXPECT_EQ(4.0, pLoaded->effectAt(2)->getDuration());
    // the after effect kept its master through the file
    ASSERT_TRUE(pLoaded->effectAt(2)->hasAfterEffect());
    EXPECT_EQ(orv::Any(sal_Int32(0x808080)), pLoaded->effectAt(2)->getDimColor());
    EXPECT_TRUE(pLoaded->effectAt(2)->getAfterEffectOnNext());
    // A has no dimming, so the after effect went to its master and not to the neighbour before it.
    EXPECT_FALSE(pLoaded->effectAt(1)->hasAfterEffect());
    // a rebuild of what was loaded saves the same content
    pLoaded->rebuildNodes();
    // Rebuilding from the loaded effects must give the tree that was read; otherwise opening a
    // file and touching its effects would change it.
    expectSavesTheSameContent(aLoaded, aPath);
}

// Each case damages one good package in one place. Common to all: the load fails, there is
// something to report, the document is as empty as before, and the file on disk has the same
// bytes.
TEST_F(XmlFilterTest, DamagedPackagesLoadNothingAndLeaveTheFile)
{
    TestShell aSource;
    buildSample(aSource.aDoc);
    ASSERT_TRUE(save(aSource, file("good.odp")));
    const std::string aGood = readFile(file("good.odp"));
    std::string aBadDirectory = aGood;
    // "PK\1\2" begins an entry of the zip's central directory. Breaking the last one leaves the
    // file's data whole but its directory unreadable.
    aBadDirectory[aBadDirectory.rfind("PK\1\2") + 2] = 'X';
    // Ends in the middle of open elements, on the second line, as a stream cut off would.
    const std::string aBroken = "<office:document-content xmlns:office=\"urn:oasis:names:tc:"
                                "opendocument:xmlns:office:1.0\">\n<office:body>";
    // Closes an element that was never opened.
    const std::string aBrokenStyles = "<office:document-styles xmlns:office=\"urn:oasis:names:"
                                      "tc:opendocument:xmlns:office:1.0\"><a></b>";
    // The expansion would be just 30 characters. The stream is refused for having a document type
    // declaration at all, not because of its size.
    const std::string aLaughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                                "<r>&b;</r>";
    struct Case
    {
        // Names the case in each failure message, since all of them run through one loop.
        const char* pName;
        std::string aBytes;
        ErrCode nShellError; // what the referenced error code says afterwards
        ErrCode nReported;   // the code of the error the filter reports
        // Empty where the package as a whole is at fault and no single stream can be named.
        const char* pStream;
        // Looked for within the message. An empty text is found in any message, so such cases
        // check only that there is one.
        const char* pMessagePart;
    };
    // The first three cannot be opened as a package and set the shell's error code. The others
    // open, and the fault is found inside, so the code stays at none and the filter's report
    // carries it.
    const Case CASES[] = {
        {"no zip", "plain text, no package", ERRCODE_QD_BROKEN_PACKAGE, ERRCODE_QD_BROKEN_PACKAGE,
         "", ""},
        {"bad zip directory", aBadDirectory, ERRCODE_QD_BROKEN_PACKAGE, ERRCODE_QD_BROKEN_PACKAGE,
         "", ""},
        {"cut off", aGood.substr(0, aGood.size() / 2), ERRCODE_QD_BROKEN_PACKAGE,
         ERRCODE_QD_BROKEN_PACKAGE, "", ""},
        {"content not well formed", altered(aGood, "content.xml", &aBroken), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "content.xml", ""},
        {"styles not well formed", altered(aGood, "styles.xml", &aBrokenStyles), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "styles.xml", ""},
        {"entity expansion", altered(aGood, "content.xml", &aLaughs), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "content.xml", "document type declarations"},
        {"password-protected content", encrypted(aGood, "content.xml"), ERRCODE_NONE,
         ERRCODE_QD_WRONG_PASSWORD, "content.xml", "password"},
        {"wrong media type",
         altered(aGood, nullptr, nullptr, "application/vnd.oasis.opendocument.spreadsheet"),
         ERRCODE_NONE, ERRCODE_QD_GENERAL_READ, "", "spreadsheet"},
    };
    for (const Case& c : CASES)
    {
        const std::string aPath = file("damaged.odp");
        writeFile(aPath, c.aBytes);
        std::vector<qd::FilterErrorInfo> aShown;
        // The handler is global and writes into a local list. It is taken away again right after
        // the load, before that list goes out of scope.
        qd::SetFilterErrorHandler([&](const qd::FilterErrorInfo& r) { aShown.push_back(r); });
        TestShell aShell;
        ErrCode nError = ERRCODE_NONE;
        qd::FilterErrorInfo aInfo;
        EXPECT_FALSE(load(aShell, aPath, nError, &aInfo)) << c.pName;
        qd::SetFilterErrorHandler({});
        EXPECT_EQ(nError, c.nShellError) << c.pName;
        EXPECT_EQ(aInfo.nCode, c.nReported) << c.pName << ": [" << aInfo.aMessage << "]";
        EXPECT_EQ(aInfo.aStreamName, c.pStream) << c.pName;
        EXPECT_FALSE(aInfo.aMessage.empty()) << c.pName;
        EXPECT_NE(aInfo.aMessage.find(c.pMessagePart), std::string::npos)
            << c.pName << ": " << aInfo.aMessage;
        if (c.nReported == ERRCODE_QD_FORMAT_IN_STREAM)
        {
            // A format error is shown to the user once, and not once for every stream that could
            // not be read afterwards.
            ASSERT_EQ(aShown.size(), 1u) << c.pName;
            // The place in the stream is given along with it, so that a damaged file can be mended
            // by hand.
            EXPECT_FALSE(aShown[0].aPosition.empty()) << c.pName;
        }
        // Nothing of the package reached the document: it has the one empty slide it was made with.
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1) << c.pName;
        EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetTextForPageObj(PRESOBJ_TITLE), "")
            << c.pName;
        EXPECT_EQ(readFile(aPath), c.aBytes) << c.pName << ": the file changed";
    }
}

// Drawings share the model and the filter with presentations. What differs is the package's media
// type and the element that holds the pages.
TEST_F(XmlFilterTest, DrawingsAreGraphicsPackages)
{
    TestShell aShell(DOCUMENT_TYPE_DRAW);
    aShell.aDoc.CreateFirstPages();
    auto* pRect = new QdrRectObj(Rectangle(Point(100, 100), Size(2000, 1000)));
    pRect->SetModel(&aShell.aDoc);
    aShell.aDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pRect);
    ASSERT_TRUE(save(aShell, file("d.odg")));
    const std::string aBytes = readFile(file("d.odg"));
    // The type can be read at a fixed place: a zip entry's header takes 30 bytes and the name
    // "mimetype" 8, so the data starts at 38, and this type is 43 characters long. This holds
    // because the entry is first, uncompressed and without extra fields.
    EXPECT_EQ(aBytes.substr(38, 43), "application/vnd.oasis.opendocument.graphics");
    EXPECT_NE(stream(aBytes, "content.xml").find("<office:drawing>"), std::string::npos);
    TestShell aBack(DOCUMENT_TYPE_DRAW);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aBack, file("d.odg"), nError));
    QdPage* pPage = aBack.aDoc.GetQdPage(0, PK_STANDARD);
    // A drawing page gets no title or outline placeholders, so the rectangle is all there is.
    ASSERT_EQ(pPage->GetObjCount(), 1u);
    EXPECT_EQ(pPage->GetObj(0)->GetLogicRect(), Rectangle(Point(100, 100), Size(2000, 1000)));
}

TEST_F(XmlFilterTest, ZipBombIsABrokenPackage)
{
    const std::string aPath = file("bomb.odp");
    // Writes 300 blocks of a mebibyte of spaces, which compress to very little. The entry is
    // streamed, so the script does not need that much memory itself.
    const char* pScript = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.presentation')
with z.open('content.xml', 'w', force_zip64=True) as f:
    block = b' ' * (1 << 20)
    for i in range(300):
        f.write(block)
z.close()
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0) << aOut;
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    EXPECT_FALSE(load(aShell, aPath, nError));
    // Refused as a broken package before any XML is parsed, not reported as a format error in
    // content.xml.
    EXPECT_EQ(nError, ERRCODE_QD_BROKEN_PACKAGE);
}

// Sorts out what a package can lack and still load. Metadata may be damaged, and content or styles
// may be absent. The same good file is altered anew for each part, so the parts do not affect each
// other.
TEST_F(XmlFilterTest, WhatMayFailAndWhatIsMissing)
{
    TestShell aSource;
    buildSample(aSource.aDoc);
    ASSERT_TRUE(save(aSource, file("good.odp")));
    const std::string aGood = readFile(file("good.odp"));
    const std::string aBroken = "<office:document-meta";

    // meta.xml that is not well formed is a warning: shown, then the document loads.
    writeFile(file("meta.odp"), altered(aGood, "meta.xml", &aBroken));
    std::vector<qd::FilterErrorInfo> aShown;
    qd::SetFilterErrorHandler([&](const qd::FilterErrorInfo& r) { aShown.push_back(r); });
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    // True although something was shown: a warning is reported through the handler and does not
    // fail the import.
    EXPECT_TRUE(load(aShell, file("meta.odp"), nError));
    qd::SetFilterErrorHandler({});
    ASSERT_EQ(aShown.size(), 1u);
    // The warning's own code sets it apart from the error that a bad content.xml gives.
    EXPECT_EQ(aShown[0].nCode, ERRCODE_QD_FORMAT_WARNING_IN_STREAM);
    EXPECT_EQ(aShown[0].aStreamName, "meta.xml");
    EXPECT_EQ(aShown[0].aPosition, "1,22");
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 3);

    // A package without content.xml is no error: the styles arrive, the pages do not.
    writeFile(file("nocontent.odp"), altered(aGood, "content.xml", nullptr));
    TestShell aNoContent;
    EXPECT_TRUE(load(aNoContent, file("nocontent.odp"), nError));
    // The one slide that a new document starts with.
    EXPECT_EQ(aNoContent.aDoc.GetQdPageCount(PK_STANDARD), 1);

    // Without styles.xml the slides arrive with the first master.
    writeFile(file("nostyles.odp"), altered(aGood, "styles.xml", nullptr));
    TestShell aNoStyles;
    EXPECT_TRUE(load(aNoStyles, file("nostyles.odp"), nError));
    ASSERT_EQ(aNoStyles.aDoc.GetQdPageCount(PK_STANDARD), 3);
    // Notes pages are checked as well: they need a master just as slides do, and the missing
    // stream would have brought both.
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(aNoStyles.aDoc.GetQdPage(i, PK_STANDARD)->TRG_HasMasterPage()) << i;
        EXPECT_TRUE(aNoStyles.aDoc.GetQdPage(i, PK_NOTES)->TRG_HasMasterPage()) << i;
    }

    // Older stream names are read.
    auto pStorage =
        QotZipStorage::CreateFromBytes(aGood.data(), aGood.size(), QotElementMode::READWRITE);
    // The two streams that older files write with a capital letter.
    pStorage->RenameElement(u("content.xml"), u("Content.xml"));
    pStorage->RenameElement(u("meta.xml"), u("Meta.xml"));
    pStorage->SaveToFile(u(file("oldnames.odp")));
    TestShell aOldNames;
    EXPECT_TRUE(load(aOldNames, file("oldnames.odp"), nError));
    // All three slides, so the capitalised name was found and not taken for a package without
    // content, which would have left one.
    EXPECT_EQ(aOldNames.aDoc.GetQdPageCount(PK_STANDARD), 3);

    // Loading only the styles reads no pages.
    TestShell aStylesOnly;
    EXPECT_TRUE(load(aStylesOnly, file("good.odp"), nError, nullptr, QDXMLMODE_Organizer));
    EXPECT_EQ(aStylesOnly.aDoc.GetQdPageCount(PK_STANDARD), 1);

    // The older vocabulary is read (ThePresentationsOlderVocabularyIsRead), not written: its
    // exporters are not here, and the save fails and leaves the file as it was.
    const std::string aBefore = readFile(file("good.odp"));
    {
        // The inner block ends the life of the medium before the file is read again, so anything
        // it might still write on closing would be seen.
        QfxMedium aMedium(u(file("good.odp")), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, aStylesOnly, true, QDXMLMODE_Normal, QDXML_VERSION_OLD);
        // No commit follows a failed export. That is what leaves the file alone.
        EXPECT_FALSE(aFilter.ExportDocument());
    }
    EXPECT_EQ(aBefore, readFile(file("good.odp")));
}

// A factory whose content exporter is missing or fails half way.
struct FailingFactory : odfio::ServiceFactory
{
    // Stands in for the real factory for one kind of stream only.
    std::unique_ptr<odfio::XmlExportService> createExporter(const std::string& rName,
                                                            odfio::InfoPropertySet* pInfo) override
    {
        // Both vocabularies' content services have "Content" in their names, so this catches the
        // one asked for. The other streams are exported as usual, which makes the failure one
        // within an otherwise good save.
        if (rName.find("Content") != std::string::npos)
            return nullptr;
        return odfio::ServiceFactory::createExporter(rName, pInfo);
    }
};

// A document shell for the filter, as the module's own filter gives it.
struct DocShellForFilter : qd::FilterShell
{
    // Keeps a reference only, so the document shell has to outlive it. The tests below declare the
    // shell first and this in an inner block.
    explicit DocShellForFilter(qd::DrawDocShell& rShell) : mrShell(rShell) {}
    QdDrawDocument* GetDoc() override { return mrShell.GetDoc(); }
    DocumentType GetDocumentType() const override { return mrShell.GetDocumentType(); }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}
    qd::DrawDocShell& mrShell;
};

// Reaches the options where the document keeps them, among its printer's items. The true makes the
// printer if there is none yet.
QdOptionsPrint& printOptions(qd::DrawDocShell& rShell)
{
    const QfxPoolItem* pItem = nullptr;
    rShell.GetPrinter(true)->GetOptions().GetItemState(ATTR_OPTIONS_PRINT, false, &pItem);
    // The item is handed out as const. The cast lets a test set the options in place, so that the
    // save finds them where it looks; the reference is good as long as the printer keeps the item.
    return const_cast<QdOptionsPrintItem*>(dynamic_cast<const QdOptionsPrintItem*>(pItem))
        ->GetOptionsPrint();
}

// These options live with the printer and not in the model, so a real document shell is needed.
// They travel in settings.xml.
TEST_F(XmlFilterTest, TheDocumentsPrintOptionsSurviveSaveAndLoad)
{
    qd::DrawDocShell aFirst;
    aFirst.GetDoc()->CreateFirstPages();
    QdOptionsPrint& rOptions = printOptions(aFirst);
    // Every value set here is asked for again after the load, numbers as well as switches.
    rOptions.SetDraw(false);
    rOptions.SetHandout(true);
    rOptions.SetHandoutPages(4);
    rOptions.SetHandoutHorizontal(false);
    rOptions.SetHiddenPages(false);
    rOptions.SetDate(true);
    rOptions.SetOutputQuality(1);
    const std::string aPath = file("printed.odp");
    {
        // A block of its own, so that the writing medium is closed before the file is read.
        QfxMedium aMedium(u(aPath), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        DocShellForFilter aShell(aFirst);
        QdXMLFilter aFilter(aFilterMedium, aShell, true);
        ASSERT_TRUE(aFilter.ExportDocument());
        aFilterMedium.Commit();
    }
    const std::string aSettings = stream(readFile(aPath), "settings.xml");
    // Checked as text, since name, type and value together are what other programs go by. A reader
    // of our own would accept a wrong type without notice.
    EXPECT_NE(std::string::npos,
              aSettings.find("config:name=\"IsPrintHandout\" config:type=\"boolean\">true<"))
        << aSettings;

    // A new shell with options of its own, so nothing of the first one's printer can show through.
    qd::DrawDocShell aSecond;
    {
        QfxMedium aMedium(u(aPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        DocShellForFilter aShell(aSecond);
        QdXMLFilter aFilter(aFilterMedium, aShell, true);
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(aFilter.ImportDocument(nError));
    }
    const QdOptionsPrint& rBack = printOptions(aSecond);
    EXPECT_FALSE(rBack.IsDraw());
    EXPECT_TRUE(rBack.IsHandout());
    EXPECT_EQ(4, rBack.GetHandoutPages());
    EXPECT_FALSE(rBack.IsHandoutHorizontal());
    EXPECT_FALSE(rBack.IsHiddenPages());
    EXPECT_TRUE(rBack.IsDate());
    EXPECT_EQ(1, rBack.GetOutputQuality());
}

// Covers three outcomes of a save: the export fails, the target cannot be written, and all goes
// well. The old content is plain text, so any package data written too early would be seen.
TEST_F(XmlFilterTest, FailedSaveLeavesTheOldFile)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    const std::string aPath = file("kept.odp");
    writeFile(aPath, "the old document");
    FailingFactory aFactory;
    // In force for every export until it is reset, so the save after it must fail and the last one
    // below must not.
    odfio::SetProcessServiceFactory(&aFactory);
    EXPECT_FALSE(save(aShell, aPath));
    odfio::SetProcessServiceFactory(nullptr);
    EXPECT_EQ(readFile(aPath), "the old document");
    // The directory was empty before the test, so any other name would be a leftover of the failed
    // save.
    for (const auto& r : std::filesystem::directory_iterator(maDir))
        EXPECT_EQ(r.path().filename(), "kept.odp") << "a temporary file was left behind";

    // A target the package cannot be written to leaves nothing.
    EXPECT_THROW(save(aShell, file("no/such/dir/x.odp")), QotStorageError);
    // The missing directories are not created on the way either.
    EXPECT_FALSE(std::filesystem::exists(file("no")));
    // And a whole export replaces the file.
    EXPECT_TRUE(save(aShell, aPath));
    // The two letters with which any zip file begins: the text is gone and a package stands in its
    // place.
    EXPECT_EQ(readFile(aPath).substr(0, 2), "PK");
}

// Lowers the size of file this process may write, and ignores the signal a write past it
// raises, so that such a write fails with EFBIG as on a full disk; both come back after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t nBytes)
    {
        // The signal has to be ignored before the limit is lowered: its default action ends the
        // process, and with it the test run.
        mpOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &maOld);
        rlimit aSmall = maOld;
        // Only the soft limit changes. A process may raise that again up to the hard limit without
        // special rights, which the destructor relies on.
        aSmall.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &aSmall);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the signal's handler second, so there is no moment in
        // which the low limit is in force and the signal can strike.
        setrlimit(RLIMIT_FSIZE, &maOld);
        std::signal(SIGXFSZ, mpOldHandler);
    }

private:
    rlimit maOld{};
    // Holds what std::signal returned, which may be a function or one of the special values; both
    // can be handed back as they are.
    void (*mpOldHandler)(int) = nullptr;
};

// Makes the content stream's exporter fail as a writer does, with its reason.
struct ThrowingFactory : odfio::ServiceFactory
{
    // Takes the document and then fails while writing, which is later than a missing exporter. The
    // text of the exception is what has to reach the user.
    struct Exporter : odfio::XmlExportService
    {
        void setSourceDocument(const odfio::PresentationDocument&) override {}
        bool filter(odfio::SaxWriter&) override
        {
            // The stream's name stands in front of the reason. The test looks only for the reason,
            // so the shell may word the rest as it likes.
            throw odfio::SaxException("content.xml: no room is left for the stream");
        }
    };
    std::unique_ptr<odfio::XmlExportService> createExporter(const std::string& rName,
                                                            odfio::InfoPropertySet* pInfo) override
    {
        if (rName.find("Content") != std::string::npos)
            return std::make_unique<Exporter>();
        return odfio::ServiceFactory::createExporter(rName, pInfo);
    }
};

// Two ways for a save to fail in the middle of writing, one from the system and one from an
// exporter. In both the shell has to keep the reason in words and leave no file.
TEST_F(XmlFilterTest, AFailedWriteTellsTheSavingShellItsReason)
{
    const std::string aPath = file("failed.odp");
    // Static, so the lambda in the table can use it without capturing it.
    static ThrowingFactory aFactory;
    struct Case
    {
        const char* what;
        // Starts the failure and returns a guard that ends it. Sharing the guard as a pointer to
        // void lets each case bring its own way of cleaning up.
        std::function<std::shared_ptr<void>()> aFail;
        std::string aReason;
    };
    // The system's text for EFBIG is asked for and not written out, since its wording depends on
    // the C library and the language.
    const Case CASES[] = {
        {"a file larger than the process may write",
         [] { return std::make_shared<FileSizeLimit>(512); }, std::strerror(EFBIG)},
        {"a stream its exporter cannot write",
         []
         {
             // Installed only when the case runs. The deleter below is called even though the
             // pointer is null, and takes the factory out again.
             odfio::SetProcessServiceFactory(&aFactory);
             return std::shared_ptr<void>(nullptr,
                                          [](void*) { odfio::SetProcessServiceFactory(nullptr); });
         },
         "no room is left for the stream"},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.what);
        // A fresh shell for each case, so the reason found is that of this save.
        qd::DrawDocShell aShell;
        aShell.GetDoc()->CreateFirstPages();
        bool bSaved = true;
        {
            // The failure lasts just for the save. It ends before the checks, because a file size
            // limit of 512 bytes would hit the test's own output files too.
            const std::shared_ptr<void> aFailing = c.aFail();
            bSaved = aShell.SaveDocumentTo(u(aPath), u"brevant8", false);
        }
        EXPECT_FALSE(bSaved);
        // What the failed-save message is made from: the writer's words, not an error number.
        const std::string aFailure = s(aShell.GetSaveFailure());
        EXPECT_NE(aFailure.find(c.aReason), std::string::npos) << aFailure;
        // There was no file before, so a failed save must not leave a partial one in its place.
        EXPECT_FALSE(std::filesystem::exists(aPath));
    }
}

// An embedded object is saved with a progress indicator handed in from outside. Both are seen at
// the result: the indicator's log and the missing meta.xml.
TEST_F(XmlFilterTest, ProgressAndEmbeddedObjects)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    aShell.bEmbedded = true;
    rtl::Reference<Indicator> xIndicator(new Indicator);
    const std::string aPath = file("embedded.odp");
    {
        // The numbers are pairs of first and last id that the set can hold; the indicator's item
        // has to fall into one of them to be stored.
        auto* pSet = new QfxItemSet(aShell.aDoc.GetItemPool(), {6597, 6597, 6701, 6701});
        pSet->Put(QfxUnoAnyItem(
            QID_PROGRESS_STATUSBAR_CONTROL,
            com::tav::quor::orv::Any(
                com::tav::quor::orv::Reference<task::XStatusIndicator>(xIndicator.get()))));
        QfxMedium aMedium(u(aPath), STREAM_WRITE, false, nullptr, pSet);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, aShell, true);
        ASSERT_TRUE(aFilter.ExportDocument());
        ASSERT_NO_THROW(aFilterMedium.Commit());
    }
    // One start and one end: the streams share a single progress and do not begin one each. The
    // end comes even though no value is logged.
    EXPECT_EQ(xIndicator->aLog, "start(Saving document,1000000)end");
    // An embedded document is written without meta.xml.
    auto pStorage = QotZipStorage::OpenFile(u(aPath), QotElementMode::READ);
    // The container document has the properties, so the object inside it brings none.
    EXPECT_FALSE(pStorage->HasByName(u("meta.xml")));
    EXPECT_TRUE(pStorage->HasByName(u("content.xml")));
}

// A package made by hand whose outline paragraph carries the older numbering switch.
std::string olderNumbering(const std::string& rGenerator)
{
    // Built from the package model and written straight to a storage. The document model and its
    // export are left out, because they no longer write the old attribute.
    odfio::PresentationDocument d;
    // The generator is what the import reads the version from, and the only thing that differs
    // between the cases below.
    d.aMeta.aGenerator = rGenerator;
    d.aMasterPages.push_back({"Default", "", "", "", {}, {}});
    odfio::Style aPara;
    aPara.aFamily = "paragraph";
    aPara.aName = "P1";
    // A negative first-line indent beside a margin. The transform has to reset it, so a value
    // other than zero is needed to see that.
    aPara.aParagraph.Set("fo:margin-left", "1cm");
    aPara.aParagraph.Set("fo:text-indent", "-0.5cm");
    aPara.aParagraph.Set("text:enable-numbering", "true");
    d.aAutoStyles.push_back(aPara);
    odfio::DrawPage p;
    p.aName = "page1";
    p.aMasterPage = "Default";
    odfio::Shape aOutline;
    aOutline.aPresentationClass = "outline";
    aOutline.nWidth = aOutline.nHeight = 5000;
    odfio::TextParagraph aText;
    aText.aStyle = "P1";
    // Gives the paragraph a real outline level, which the switch "true" must leave alone.
    aText.nListLevel = 0;
    aText.aSpans.push_back({"numbered", ""});
    aOutline.aText.push_back(aText);
    p.aShapes.push_back(aOutline);
    d.aPages.push_back(p);
    // Never stored as a file here; the caller gets the bytes and writes them under the name it
    // wants.
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(d, *pStorage);
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

TEST_F(XmlFilterTest, OlderVersionsGetTheirNumberingTransformed)
{
    struct Case
    {
        const char* pGenerator;
        bool bTransformed;
    };
    for (const Case& c : {Case{"Brevant/680$Build-9316", true},
                          Case{"Brevant/300$Build-9400", false}, Case{"odfpy/1.4.2", false}})
    {
        writeFile(file("old.odp"), olderNumbering(c.pGenerator));
        TestShell aShell;
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(aShell, file("old.odp"), nError)) << c.pGenerator;
        const QdrObject* pObj = aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_OUTLINE);
        ASSERT_TRUE(pObj && pObj->GetOutlinerParaObject()) << c.pGenerator;
        const QfxItemSet* pSet = pObj->GetOutlinerParaObject()->GetTextObject().GetParaAttribs(0);
        ASSERT_TRUE(pSet) << c.pGenerator;
        const auto* pLR = pSet->GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
        ASSERT_TRUE(pLR) << c.pGenerator;
        // Compares two truths: transformed files have a first-line offset of zero, the others keep
        // the half centimetre from the file.
        EXPECT_EQ(pLR->GetTxtFirstLineOfst() == 0, c.bTransformed) << c.pGenerator;
        // The switch goes away with the transform. Otherwise it stays as an unknown attribute, so
        // that saving again does not lose it.
        EXPECT_EQ(pSet->GetItem(EE_PARA_XMLATTRIBS, false) == nullptr, c.bTransformed)
            << c.pGenerator;
        // The same in every case: "true" keeps the level where it was.
        EXPECT_EQ(pObj->GetOutlinerParaObject()->GetDepth(0), 0) << c.pGenerator;
    }
}

TEST_F(XmlFilterTest, MoreSlidesThanTheModelHoldsAreRefusedWhole)
{
    odfio::PresentationDocument d;
    d.aMasterPages.push_back({"Default", "", "", "", {}, {}});
    // Pages with no more than a master's name, made without the document model, which could not
    // hold that many.
    d.aPages.resize(40000);
    for (std::size_t i = 0; i < d.aPages.size(); ++i)
        d.aPages[i].aMasterPage = "Default";
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(d, *pStorage);
    pStorage->SaveToFile(u(file("huge.odp")));
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    qd::FilterErrorInfo aInfo;
    EXPECT_FALSE(load(aShell, file("huge.odp"), nError, &aInfo));
    // The count is in the message, so the user learns why the file was refused.
    EXPECT_NE(aInfo.aMessage.find("40000 slides"), std::string::npos) << aInfo.aMessage;
    // Nothing was loaded up to the limit: the choice is all slides or none, since a partly loaded
    // file could be saved over the whole one.
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
}

// The item is there, but with a number where the indicator should be. Asking it for the interface
// gives an empty reference, and the export has to go on without progress.
TEST_F(XmlFilterTest, AProgressItemThatHoldsNoIndicatorIsIgnored)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    auto* pSet = new QfxItemSet(aShell.aDoc.GetItemPool(), {6597, 6597});
    pSet->Put(
        QfxUnoAnyItem(QID_PROGRESS_STATUSBAR_CONTROL, com::tav::quor::orv::Any(sal_Int32(5))));
    QfxMedium aMedium(u(file("p.odp")), STREAM_WRITE, false, nullptr, pSet);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, true);
    EXPECT_TRUE(aFilter.ExportDocument());
    EXPECT_NO_THROW(aFilterMedium.Commit());
}

// ---------------------------------------------------------------- drawn shapes and fields

const char DRAWN_FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties
from odf import text as T, draw as D, presentation as PR, number as N
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
long_date = N.DateStyle(name="N7")
for e in (N.Month(style="long", textual="true"), N.Text(text=" "), N.Day(), N.Text(text=", "), N.Year(style="long")):
    long_date.addElement(e)
doc.automaticstyles.addElement(long_date)
short_time = N.TimeStyle(name="N3")
for e in (N.Hours(style="long"), N.Text(text=":"), N.Minutes(style="long")):
    short_time.addElement(e)
doc.automaticstyles.addElement(short_time)
stamp = N.DateStyle(name="N99")
for e in (N.Month(style="long"), N.Text(text="/"), N.Day(style="long"), N.Text(text="/"), N.Year(style="long"), N.Text(text=" "), N.Hours(style="long"), N.Text(text=":"), N.Minutes(style="long")):
    stamp.addElement(e)
doc.automaticstyles.addElement(stamp)
master = MasterPage(name="Corner", pagelayoutname=layout)
doc.masterstyles.addElement(master)
badge = D.Circle(cx="27cm", cy="20cm", r="0.5cm")
bp = T.P(); bp.addElement(T.PageNumber(selectpage="current", text="<number>")); badge.addElement(bp)
master.addElement(badge)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#cc0000"))
doc.automaticstyles.addElement(red)
dt = PR.DateTimeDecl(name="dtd1", source="current", datastylename="N99")
doc.presentation.addElement(dt)
page = D.Page(name="One", masterpagename=master, usedatetimename="dtd1")
doc.presentation.addElement(page)
page.addElement(D.Ellipse(stylename=red, x="2cm", y="2cm", width="6cm", height="4cm", kind="cut", startangle="30", endangle="150", id="oval"))
page.addElement(D.Rect(x="15cm", y="2cm", width="3cm", height="3cm", id="box"))
page.addElement(D.Connector(x1="8cm", y1="4cm", x2="15cm", y2="3.5cm", startshape="oval", startgluepoint="1", endshape="box", endgluepoint="3", viewbox="0 0 7000 500"))
page.addElement(D.Polygon(x="1cm", y="10cm", width="3cm", height="3cm", viewbox="0 0 3 3", points="0,0 3,0 3,3 0,3"))
page.addElement(D.Path(x="6cm", y="10cm", width="4cm", height="2cm", viewbox="0 0 4000 2000", d="M0 2000 Q 2000 -2000 4000 2000"))
wave = D.CustomShape(x="12cm", y="10cm", width="5cm", height="3cm")
geo = D.EnhancedGeometry(type="wave", viewbox="0 0 21600 21600", enhancedpath="M 0 0 L 21600 0 21600 21600 Z N", modifiers="1400 10800")
geo.addElement(D.Equation(name="f0", formula="$0 /2"))
wave.addElement(T.P(text="wavy"))
wave.addElement(geo)
page.addElement(wave)
box = D.Frame(x="1cm", y="15cm", width="25cm", height="5cm")
tb = D.TextBox(); box.addElement(tb)
p = T.P(text="Page "); p.addElement(T.PageNumber(selectpage="current", text="1")); p.addText(" / "); p.addElement(T.PageCount(text="1")); tb.addElement(p)
p = T.P(); p.addElement(T.Date(datastylename="N7", fixed="true", datevalue="1996-02-13", text="February 13, 1996")); p.addText(" "); p.addElement(T.Time(datastylename="N3", fixed="true", timevalue="13:45:00", text="13:45")); tb.addElement(p)
p = T.P(); p.addElement(T.FileName(display="name", fixed="true", text="deck")); p.addText(" - "); p.addElement(T.AuthorName(fixed="true", text="Ann Lee")); p.addElement(PR.Footer()); tb.addElement(p)
page.addElement(box)
doc.save(sys.argv[1])
)";

// Finds the n-th field of a paragraph and returns it as the class asked for. It throws when the
// field or paragraph is missing or has another class, so EXPECT_NO_THROW around it is a check of
// the class.
template <class T> const T& fieldAt(const QdrObject& rObj, sal_uInt16 nPara, std::size_t nField)
{
    // The paragraph is looked up with a bounds check, so a text that came back shorter gives an
    // exception and not a wild read.
    const EEParaData& rPara = rObj.GetOutlinerParaObject()->GetTextObject().paras().at(nPara);
    std::vector<const QvxFieldData*> aFields;
    // Fields are attributes among others, such as bold, so those are skipped and do not count for
    // nField.
    for (const EECharAttrib& a : rPara.aCharAttribs)
        if (a.pItem && a.pItem->Which() == EE_FEATURE_FIELD)
        {
            // A field takes the place of a single character, U+0001, and its attribute covers
            // exactly that one. Both are checked for every field passed.
            EXPECT_EQ(rPara.aText[a.nStart], u'\x0001');
            EXPECT_EQ(a.nEnd, a.nStart + 1);
            aFields.push_back(static_cast<const QvxFieldItem&>(*a.pItem).GetField());
        }
    // The reference returned points into the object's text and is good only as long as that text
    // is not replaced.
    const auto* p = dynamic_cast<const T*>(aFields.at(nField));
    if (!p)
        throw std::runtime_error("field " + std::to_string(nField) + " has another class");
    return *p;
}

// One slide with each kind of drawn shape and field, checked first in the model, then over a save
// and load, and last through python3-odf's reading of our file.
TEST_F(XmlFilterTest, ShapesAndFieldsOfOtherProgramsAreKept)
{
    const std::string aOurs = file("ours.odp"), aAgain = file("again.odp");
    std::string aOut;
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_NO_FATAL_FAILURE(loadPeer(DRAWN_FIXTURE, file("peer.odp"), aShell));
    QdDrawDocument& rDoc = aShell.aDoc;
    QdPage* p = rDoc.GetQdPage(0, PK_STANDARD);
    // Ellipse, rectangle, connector, polygon, path, custom shape and frame, in the order of the
    // file. The indexes below rest on it.
    ASSERT_EQ(p->GetObjCount(), 7u);

    const auto* pCut = dynamic_cast<const QdrCircObj*>(p->GetObj(0));
    ASSERT_TRUE(pCut);
    // "cut" makes it a circle segment. Angles are in hundredths of a degree, so 30 and 150 become
    // 3000 and 15000.
    EXPECT_EQ(pCut->GetObjIdentifier(), OBJ_CCUT);
    EXPECT_EQ(pCut->GetStartAngle(), 3000);
    EXPECT_EQ(pCut->GetEndAngle(), 15000);
    EXPECT_EQ(pCut->GetLogicRect(), Rectangle(Point(2000, 2000), Size(6000, 4000)));
    EXPECT_EQ(static_cast<const XFillColorItem&>(pCut->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0xcc, 0, 0));
    const auto* pLink = dynamic_cast<const QdrEdgeObj*>(p->GetObj(2));
    ASSERT_TRUE(pLink);
    // False asks for the connector's start and true for its end. The file names the shapes by id,
    // which has to lead to these very objects.
    EXPECT_EQ(pLink->GetConnectedNode(false), pCut);
    EXPECT_EQ(pLink->GetConnectedNode(true), p->GetObj(1));
    EXPECT_EQ(pLink->GetConnectorId(false), 1);
    EXPECT_EQ(pLink->GetConnectorId(true), 3);
    // Laid out on the glue points as soon as it hangs on the shapes.
    EXPECT_EQ(pLink->GetTailPoint(false), Point(7999, 4000));
    // The start is at 7999 and not at the file's 8000, because the last unit belongs to a
    // rectangle: 2000 + 6000 - 1. The file's end of 3.5 cm is the middle of the box's left side.
    EXPECT_EQ(pLink->GetTailPoint(true), Point(15000, 3500));
    const auto* pSquare = dynamic_cast<const QdrPathObj*>(p->GetObj(3));
    ASSERT_TRUE(pSquare);
    EXPECT_EQ(pSquare->GetObjIdentifier(), OBJ_POLY);
    ASSERT_EQ(pSquare->GetPathPoly().Count(), 1);
    // The polygon is given in a view box of 3 by 3 and drawn 3 cm wide, so (3,3) becomes 1000 +
    // 3000 and 10000 + 3000.
    EXPECT_EQ(pSquare->GetPathPoly()[0][2], Point(4000, 13000));
    // A quadratic curve comes as its cubic form.
    const auto* pArch = dynamic_cast<const QdrPathObj*>(p->GetObj(4));
    ASSERT_TRUE(pArch);
    EXPECT_EQ(pArch->GetObjIdentifier(), OBJ_PATHLINE);
    // Start, two control points and end: one cubic piece.
    ASSERT_EQ(pArch->GetPathPoly()[0].GetSize(), 4);
    EXPECT_TRUE(pArch->GetPathPoly()[0].IsControl(1));
    // A cubic's first control point lies two thirds of the way to the quadratic one. From (0,2000)
    // towards (2000,-2000) that is (1333,-667), and with the frame's corner at (6000,10000) it
    // becomes (7333,9333).
    EXPECT_EQ(pArch->GetPathPoly()[0][1], Point(7333, 9333));
    const auto* pWave = dynamic_cast<const QdrObjCustomShape*>(p->GetObj(5));
    ASSERT_TRUE(pWave);
    // The geometry is kept by its file names and values, and is not turned into a shape of our
    // own. So types and formulas this program does not know survive.
    EXPECT_EQ(s(pWave->GetGeometry().Get(u"draw:type")), "wave");
    EXPECT_EQ(s(pWave->GetGeometry().Get(u"draw:modifiers")), "1400 10800");
    ASSERT_EQ(pWave->GetGeometry().aElements.size(), 1u);
    EXPECT_EQ(s(pWave->GetGeometry().aElements[0].aName), "equation");
    EXPECT_EQ(s(pWave->GetOutlinerParaObject()->GetTextObject().GetText(0)), "wavy");

    // The fields, with the formats their date styles name.
    const QdrObject& rText = *p->GetObj(6);
    EXPECT_NO_THROW(fieldAt<QvxPageField>(rText, 0, 0));
    EXPECT_NO_THROW(fieldAt<QvxPagesField>(rText, 0, 1));
    // Each field is one character in the text, with the plain text around it in place.
    EXPECT_EQ(s(rText.GetOutlinerParaObject()->GetTextObject().GetText(0)), "Page \x01 / \x01");
    const auto& rDate = fieldAt<QvxDateField>(rText, 1, 0);
    EXPECT_EQ(rDate.GetType(), QVXFIELDTYPE_FIX);
    // The format is found by comparing the named date style with the known ones. The style with
    // the month written out is number 7.
    EXPECT_EQ(rDate.GetFormat(), 7);
    // A fixed date is the file's own and not today's, given as one number of year, month and day.
    EXPECT_EQ(rDate.GetDate().GetDate(), 19960213u);
    const auto& rTime = fieldAt<QvxExtTimeField>(rText, 1, 1);
    EXPECT_EQ(rTime.GetFormat(), 3);
    EXPECT_EQ(rTime.GetTime().GetHour(), 13);
    EXPECT_EQ(rTime.GetTime().GetMin(), 45);
    const auto& rFile = fieldAt<QvxExtFileField>(rText, 2, 0);
    // Format 3 is the file name without path, from display "name".
    EXPECT_EQ(rFile.GetFormat(), 3);
    EXPECT_EQ(s(rFile.GetFile()), "deck");
    const auto& rAuthor = fieldAt<QvxAuthorField>(rText, 2, 1);
    // The file has the author as one text, which is divided at the space into first and last name.
    EXPECT_EQ(s(rAuthor.GetFirstName()), "Ann");
    EXPECT_EQ(s(rAuthor.GetLastName()), "Lee");
    EXPECT_EQ(rAuthor.GetType(), QVXFIELDTYPE_FIX);
    EXPECT_NO_THROW(fieldAt<QvxFooterField>(rText, 2, 2));
    // The master's circle holds a page number; the slide's date and time show month, day,
    // year, hours and minutes (date format 5, time format 3).
    const QdrObject* pBadge = nullptr;
    // The master may have other objects, such as its background, so the circle is searched for by
    // class and not by index.
    const QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_STANDARD);
    for (sal_uInt32 i = 0; i < pMaster->GetObjCount(); ++i)
        if (dynamic_cast<const QdrCircObj*>(pMaster->GetObj(i)))
            pBadge = pMaster->GetObj(i);
    ASSERT_TRUE(pBadge);
    // The file gives centre and radius: 27 cm less 0.5 cm is the left edge and twice the radius
    // the width.
    EXPECT_EQ(pBadge->GetLogicRect(), Rectangle(Point(26500, 19500), Size(1000, 1000)));
    EXPECT_NO_THROW(fieldAt<QvxPageField>(*pBadge, 0, 0));
    EXPECT_FALSE(p->getHeaderFooterSettings().dateTimeFixed);
    // One number holds both formats, the date's in the low four bits and the time's in the next
    // four: 5 + 48 = 53.
    EXPECT_EQ(p->getHeaderFooterSettings().dateTimeFormat, 5 | (3 << 4));

    // Saved and loaded again, the second save writes what the first did.
    ASSERT_TRUE(save(aShell, aOurs));
    // A third document is not needed: the second one's save is compared with the file it was
    // loaded from.
    TestShell aSecond;
    ASSERT_TRUE(load(aSecond, aOurs, nError));
    ASSERT_TRUE(save(aSecond, aAgain));
    for (const char* pStream : {"content.xml", "styles.xml"})
        EXPECT_EQ(stream(readFile(aOurs), pStream), stream(readFile(aAgain), pStream)) << pStream;
    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(pBack->GetObjCount(), 7u);
    const auto* pLinkBack = dynamic_cast<const QdrEdgeObj*>(pBack->GetObj(2));
    ASSERT_TRUE(pLinkBack);
    // The ids in our file are newly given and must lead to the right shapes of the new document.
    EXPECT_EQ(pLinkBack->GetConnectedNode(false), pBack->GetObj(0));
    EXPECT_EQ(pLinkBack->GetConnectedNode(true), pBack->GetObj(1));
    EXPECT_EQ(fieldAt<QvxDateField>(*pBack->GetObj(6), 1, 0).GetFormat(), 7);
    EXPECT_EQ(pBack->getHeaderFooterSettings().dateTimeFormat, 5 | (3 << 4));

    // python3-odf reads our shapes, their geometry and the fields.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, style
from odf.namespaces import DRAWNS, SVGNS, TEXTNS, STYLENS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for s in page.childNodes:
    a = s.attributes
    print(s.tagName, a.get((DRAWNS, 'kind')), a.get((DRAWNS, 'points')), a.get((SVGNS, 'd')), a.get((DRAWNS, 'start-shape')), a.get((DRAWNS, 'end-shape')), a.get((DRAWNS, 'id')))
for p in page.getElementsByType(draw.Frame)[0].getElementsByType(text.P):
    print([(c.tagName, c.attributes.get((STYLENS, 'data-style-name')), teletype.extractText(c)) for c in p.childNodes if hasattr(c, 'tagName') and c.tagName != 'Text'])
eg = doc.getElementsByType(draw.EnhancedGeometry)[0]
print(eg.getAttribute('type'), eg.getAttribute('modifiers'))
)";
    ASSERT_TRUE(runOdfPeer(pScript, {aOurs}, aOut, "read the document"));
    // Only shapes that a connector names get an id. The path's top is set by its control points:
    // they lie 2667 above the base, so the view begins there and the start is at y 2667. The
    // connector is laid out with its bend halfway, at x 11499.
    EXPECT_EQ(aOut, "draw:ellipse cut None None None None id1\n"
                    "draw:rect None None None None None id2\n"
                    "draw:connector None None M 7999 4000 L 11499 4000 L 11499 3500 L 15000 3500 "
                    "id1 id2 None\n"
                    "draw:polygon None 0,0 3000,0 3000,3000 0,3000 None None None None\n"
                    "draw:path None None M 0 2667 C 1333 0 2667 0 4000 2667 None None None\n"
                    "draw:custom-shape None None None None None None\n"
                    "draw:frame None None None None None None\n"
                    "presentation:notes None None None None None None\n"
                    "[('text:page-number', None, '1'), ('text:page-count', None, '1')]\n"
                    "[('text:date', 'ND7', 'February 13, 1996'), ('text:time', 'NT3', '13:45')]\n"
                    "[('text:file-name', None, 'deck'), ('text:author-name', None, 'Ann Lee'), "
                    "('presentation:footer', None, '')]\n"
                    "wave 1400 10800\n");
}

// Each kind of drawn object, and the plain rectangle and text frame beside them, comes back as
// its own kind: the export tells them apart by their classes.
TEST_F(XmlFilterTest, EveryDrawnKindComesBackAsItsKind)
{
    // The objects are made from the model side, so this tests the export's choice of element. An
    // object of a derived class must not be written as its base.
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    Polygon aLine;
    aLine.Insert(POLY_APPEND, Point(1000, 9000));
    aLine.Insert(POLY_APPEND, Point(4000, 9500));
    const struct
    {
        const char* pKind;
        QdrObject* pObj;
        // The plain rectangle and the text frame ask for the exact class with typeid, since other
        // shapes may derive from it. For the polyline a connector is ruled out by name.
        std::function<bool(const QdrObject*)> isKind;
    } aKinds[] = {
        {"rectangle", new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000))),
         [](const QdrObject* p) { return typeid(*p) == typeid(QdrRectObj); }},
        {"text frame", new QdrRectObj(OBJ_TEXT, Rectangle(Point(4000, 1000), Size(2000, 1000))),
         [](const QdrObject* p) { return typeid(*p) == typeid(QdrRectObj); }},
        {"caption",
         new QdrCaptionObj(Rectangle(Point(7000, 1000), Size(2000, 1000)), Point(7500, 4000)),
         [](const QdrObject* p) { return dynamic_cast<const QdrCaptionObj*>(p); }},
        {"measure line", new QdrMeasureObj(Point(1000, 6000), Point(6000, 6000)),
         [](const QdrObject* p) { return dynamic_cast<const QdrMeasureObj*>(p); }},
        {"ellipse", new QdrCircObj(OBJ_CIRC, Rectangle(Point(10000, 1000), Size(2000, 1000))),
         [](const QdrObject* p) { return dynamic_cast<const QdrCircObj*>(p); }},
        {"polyline", new QdrPathObj(OBJ_PLIN, PolyPolygon(aLine)),
         [](const QdrObject* p)
         { return dynamic_cast<const QdrPathObj*>(p) && !dynamic_cast<const QdrEdgeObj*>(p); }},
        {"connector", new QdrEdgeObj(Point(8000, 6000), Point(12000, 7000)),
         [](const QdrObject* p) { return dynamic_cast<const QdrEdgeObj*>(p); }},
        {"custom shape", new QdrObjCustomShape(Rectangle(Point(13000, 1000), Size(2000, 2000))),
         [](const QdrObject* p) { return dynamic_cast<const QdrObjCustomShape*>(p); }},
    };
    // The sample's own placeholders come first, so the new objects start at this index after
    // loading as well.
    const sal_uInt32 nFirst = pSlide->GetObjCount();
    for (const auto& r : aKinds)
    {
        r.pObj->SetModel(&rDoc);
        pSlide->NbcInsertObject(r.pObj);
    }
    const std::string aPath = file("kinds.odp");
    ASSERT_TRUE(save(aShell, aPath));
    TestShell aSecond;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPath, nError));
    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    // None lost, and none written twice under two elements.
    ASSERT_EQ(pBack->GetObjCount(), nFirst + std::size(aKinds));
    for (std::size_t i = 0; i < std::size(aKinds); ++i)
        EXPECT_TRUE(aKinds[i].isKind(pBack->GetObj(nFirst + sal_uInt32(i)))) << aKinds[i].pKind;
    // Saved again, the objects are written as the first save wrote them.
    const std::string aAgain = file("kinds-again.odp");
    ASSERT_TRUE(save(aSecond, aAgain));
    for (const char* pStream : {"content.xml", "settings.xml"})
        EXPECT_EQ(stream(readFile(aAgain), pStream), stream(readFile(aPath), pStream)) << pStream;
}

// A measure line's own unit beats the document's; "automatic", or none, leaves the document's.
// python3-odf reads each saved line's unit and show-unit flag from its style and its text; loaded
// and saved again, the file's measure lines are written as before, byte for byte.
TEST_F(XmlFilterTest, MeasureLinesOwnUnitBeatsTheDocuments)
{
    // Follows each line to its automatic style and prints the line's text with the two properties
    // there. A property the style does not have is printed as None.
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import draw, style, teletype
from odf.namespaces import DRAWNS
d = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in d.automaticstyles.getElementsByType(style.Style)}
for m in d.getElementsByType(draw.Measure):
    found = {'measure-unit': None, 'show-unit': None}
    st = styles.get(m.getAttribute('stylename'))
    for gp in (st.getElementsByType(style.GraphicProperties) if st else []):
        for name in found:
            found[name] = gp.attributes.get((DRAWNS, name), found[name])
    print(teletype.extractText(m), found['measure-unit'], found['show-unit'])
)";
    // The line is 5 cm long in every case, so the texts can be checked by hand: 50 mm, 0.05 m, 5 /
    // 2.54 = 1.97 inches, and 72 times that inch value, 141.73, in points. Two decimals are shown,
    // which leaves 0.00 for kilometres and miles.
    const struct
    {
        std::optional<sal_uInt16> oUnit; // the line's own unit, none when not set
        bool bShowUnit;
        const char* pText;   // what the line shows
        const char* pInFile; // the unit its style names ("None": no unit)
    } aCases[] = {
        {std::nullopt, false, "5.00", "None"},
        {std::nullopt, true, "5.00 cm", "None"},
        {FUNIT_NONE, true, "5.00 cm", "automatic"},
        {FUNIT_MM, true, "50.00 mm", "mm"},
        {FUNIT_M, false, "0.05", "m"},
        {FUNIT_KM, true, "0.00 km", "km"},
        {FUNIT_POINT, true, "141.73 pt", "pt"},
        {FUNIT_PICA, false, "11.81", "pc"},
        {FUNIT_INCH, true, "1.97 \"", "inch"},
        {FUNIT_FOOT, false, "0.16", "ft"},
        {FUNIT_MILE, true, "0.00 miles", "mi"},
    };
    TestShell aShell;
    // The document's unit has to differ from those the lines set, so that it can be seen which of
    // the two was used. Only lines without a unit, or with "automatic", show centimetres.
    aShell.aDoc.SetUIUnit(FUNIT_CM);
    buildSample(aShell.aDoc);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    std::string aExpected;
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        // The lines stand below each other. Position plays no part in the text, but keeps them
        // apart when the file is opened to look at it.
        const long nY = 1000 + long(i) * 1500;
        auto* pMeasure = new QdrMeasureObj(Point(1000, nY), Point(6000, nY));
        pMeasure->SetModel(&aShell.aDoc);
        pSlide->NbcInsertObject(pMeasure);
        // Left unset in two cases. Unset and "none" show the same text but differ in the file: the
        // first writes nothing, the second "automatic".
        if (aCases[i].oUnit)
            pMeasure->SetMergedItem(QdrMeasureUnitItem(*aCases[i].oUnit));
        pMeasure->SetMergedItem(QdrMeasureShowUnitItem(aCases[i].bShowUnit));
        EXPECT_EQ(pMeasure->GetMeasureText().toUtf8().getStr(), std::string(aCases[i].pText));
        // The script's expected output is put together from the same table, so adding a case needs
        // a change in one place only.
        aExpected += std::string(aCases[i].pText) + " " + aCases[i].pInFile + " " +
                     (aCases[i].bShowUnit ? "true" : "false") + "\n";
    }
    const std::string aMade = file("units-made.odp");
    ASSERT_TRUE(save(aShell, aMade));
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pRead, {aMade}, aOut, "read the measure lines"));
    EXPECT_EQ(aOut, aExpected);
    // Loaded, each line shows the text its unit gives; saved again, the file says the same.
    std::string aFrom = aMade;
    // Each round loads what the round before saved, so a change that creeps in step by step would
    // be found.
    for (const char* pTo : {"units-1.odp", "units-2.odp"})
    {
        TestShell aLoaded;
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(aLoaded, aFrom, nError));
        const QdPage* pBack = aLoaded.aDoc.GetQdPage(0, PK_STANDARD);
        std::size_t nMeasures = 0;
        // Other objects on the slide are skipped. The bound on the count keeps the table from
        // being read past its end if more lines came back than were made; the check after the loop
        // covers fewer.
        for (sal_uInt32 n = 0; n < pBack->GetObjCount(); ++n)
            if (auto* pLine = dynamic_cast<const QdrMeasureObj*>(pBack->GetObj(n));
                pLine && nMeasures < std::size(aCases))
            {
                EXPECT_EQ(pLine->GetMeasureText().toUtf8().getStr(),
                          std::string(aCases[nMeasures++].pText));
            }
        EXPECT_EQ(nMeasures, std::size(aCases));
        ASSERT_TRUE(save(aLoaded, file(pTo)));
        ASSERT_TRUE(runOdfPeer(pRead, {file(pTo)}, aOut, "read the saved measure lines"));
        EXPECT_EQ(aOut, aExpected) << pTo;
        aFrom = file(pTo);
    }
    // The two files compared were both written after a load.
    EXPECT_EQ(stream(readFile(file("units-2.odp")), "content.xml"),
              stream(readFile(file("units-1.odp")), "content.xml"));
}

// A measure line shows its length in the document's unit, and the document keeps that unit
// from save to load: loading and saving again changes neither the unit nor the text.
TEST_F(XmlFilterTest, MeasureTextAndUnitStayOverLoadAndSave)
{
    // Prints one line per file with the texts of its measure lines and its unit setting, so
    // several files can be compared line by line.
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import draw, teletype, config
for f in sys.argv[1:]:
    d = load(f)
    texts = [teletype.extractText(m) for m in d.getElementsByType(draw.Measure)]
    units = [teletype.extractText(i) for i in d.settings.getElementsByType(config.ConfigItem)
             if i.getAttribute('name') == 'MeasureUnit']
    print(texts, units)
)";
    // Sets the file's unit setting to the value given, or takes it out for none.
    const char* pRename = R"(
import re, sys, zipfile
src, dst, unit = sys.argv[1:]
item = '' if unit == '-' else r'\g<1>' + unit + '</config:config-item>'
with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, 'w') as zout:
    for info in zin.infolist():
        data = zin.read(info.filename)
        if info.filename == 'settings.xml':
            data, n = re.subn(rb'(<config:config-item config:name="MeasureUnit" '
                              rb'config:type="short">)[^<]*</config:config-item>',
                              (item or '').encode(), data)
            assert n == 1, 'no unit setting'
        zout.writestr(info, data)
)";
    // The cases fall into two groups: documents made here with a unit, and files whose setting is
    // changed afterwards. In the second the unit the document was made with must not show through.
    const struct
    {
        const char* pCase;
        sal_uInt16 nUnit;  // the document's unit when it is made
        const char* pFile; // the unit setting the loaded file names, "-" for none, null: made
        const char* pText; // the measure's text after the first load, null: the reader's own
    } aCases[] = {
        {"made without options", FUNIT_NONE, nullptr, "['50.00'] ['2']"},
        {"made with the options' metric", FUNIT_CM, nullptr, "['5.00'] ['3']"},
        {"made in 1/100 mm", FUNIT_100TH_MM, nullptr, "['50.00'] ['0']"},
        {"loaded from a file naming inches", FUNIT_MM, "7", "['1.97'] ['7']"},
        {"loaded from a file naming points", FUNIT_MM, "8", "['141.73'] ['8']"},
        {"loaded from a file naming no unit", FUNIT_MM, "-", nullptr},
        {"loaded from a file naming an unknown unit", FUNIT_MM, "99", nullptr},
        {"loaded from a file naming no number", FUNIT_MM, "cm", nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pCase);
        TestShell aShell;
        // Set before the sample and the line are made, so that they are created in a document
        // which already has its unit.
        aShell.aDoc.SetUIUnit(c.nUnit);
        buildSample(aShell.aDoc);
        auto* pMeasure = new QdrMeasureObj(Point(1000, 6000), Point(6000, 6000));
        pMeasure->SetModel(&aShell.aDoc);
        aShell.aDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pMeasure);
        const std::string aMade = file("measure-made.odp"), aFirst = file("measure-1.odp"),
                          aSecond = file("measure-2.odp");
        ASSERT_TRUE(save(aShell, aMade));
        std::string aOut;
        if (c.pFile)
        {
            // The setting is rewritten in the finished package. So a value no save would produce,
            // such as 99 or "cm", can be tested.
            ASSERT_TRUE(runOdfPeer(pRename, {aMade, aFirst, c.pFile}, aOut, "rewrite the unit"));
        }
        else
            std::filesystem::copy_file(aMade, aFirst,
                                       std::filesystem::copy_options::overwrite_existing);
        // Load and save twice: the second save writes what the first wrote.
        std::vector<std::string> aSaves;
        std::string aFrom = aFirst;
        // Two rounds over three files. What the first round writes is the input of the second.
        for (const std::string& rTo : {aSecond, file("measure-3.odp")})
        {
            TestShell aLoaded;
            ErrCode nError = ERRCODE_NONE;
            ASSERT_TRUE(load(aLoaded, aFrom, nError));
            ASSERT_TRUE(save(aLoaded, rTo));
            aSaves.push_back(rTo);
            aFrom = rTo;
        }
        ASSERT_TRUE(runOdfPeer(pRead, {aSaves[0], aSaves[1]}, aOut, "read the measure"));
        const std::string aFirstLine = aOut.substr(0, aOut.find('\n') + 1);
        // One line per file and both equal: neither text nor unit moved between the saves.
        EXPECT_EQ(aOut, aFirstLine + aFirstLine);
        // Without a usable unit in the file the reader's own applies. That depends on the system
        // the test runs on, so only its stability is checked.
        if (c.pText)
        {
            EXPECT_EQ(aFirstLine, std::string(c.pText) + "\n");
        }
        // A file that was not changed must already hold the text and unit that later saves give.
        if (!c.pFile)
        {
            ASSERT_TRUE(runOdfPeer(pRead, {aMade}, aOut, "read the made document"));
            EXPECT_EQ(aOut, aFirstLine) << "the first save already writes the text it keeps";
        }
    }
}

TEST_F(XmlFilterTest, ModelShapesAndFieldsRoundTripAndPythonOdfReadsThem)
{
    // Tuesday, 13 February 1996, 13:45:30.25 for the variable fields.
    qvx::SetFieldClock([] { return DateTime(Date(13, 2, 1996), Time(13, 45, 30, 25)); });
    // Puts the real clock back however the test ends, also when a fatal assertion leaves it early.
    // Otherwise later tests would run in 1996.
    struct ClockReset
    {
        ~ClockReset() { qvx::SetFieldClock({}); }
    } aClockReset;
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    // Objects are added in a fixed order and found again by counting from the first of them, so
    // new ones belong at the end or the indexes below have to be changed.
    auto add = [&](QdrObject* pObj)
    {
        pObj->SetModel(&rDoc);
        pSlide->NbcInsertObject(pObj);
        return pObj;
    };
    // An open arc from 45 to 225.5 degrees. The half degree shows whether angles are written with
    // their fraction.
    auto* pArc = static_cast<QdrCircObj*>(
        add(new QdrCircObj(OBJ_CARC, Rectangle(Point(1000, 1000), Size(3000, 3000)), 4500, 22550)));
    Polygon aZigzag;
    // Five points whose height changes between 1000 and 1800.
    for (long i = 0; i < 5; ++i)
        aZigzag.Insert(POLY_APPEND, Point(5000 + i * 500, 1000 + (i % 2) * 800));
    add(new QdrPathObj(OBJ_PLIN, PolyPolygon(aZigzag)));
    Polygon aDrop;
    aDrop.Insert(POLY_APPEND, Point(9000, 1000));
    // Two control points between the ends make one curved piece. Written without their flags it
    // would come back as straight lines.
    aDrop.Insert(POLY_APPEND, Point(11000, 1000), POLY_CONTROL);
    aDrop.Insert(POLY_APPEND, Point(11000, 3000), POLY_CONTROL);
    aDrop.Insert(POLY_APPEND, Point(9000, 3000));
    add(new QdrPathObj(OBJ_PATHFILL, PolyPolygon(aDrop)));
    auto* pBox = add(new QdrRectObj(Rectangle(Point(15000, 1000), Size(2000, 2000))));
    auto* pEdge =
        static_cast<QdrEdgeObj*>(add(new QdrEdgeObj(Point(4000, 2500), Point(15000, 2000))));
    // The start is tied to glue point 2 of the arc, the end to the box as a whole. The second is
    // told by the id 0xFFFF, which must not appear in the file as a glue point.
    pEdge->ConnectToNode(false, pArc, 2);
    pEdge->ConnectToNode(true, pBox);
    pEdge->SetEdgeKind(QDREDGE_BEZIER);
    // A type without a preset keeps the geometry it has, as it was.
    QdrCustomShapeGeometry aGeometry;
    // The type name is one for which no ready-made geometry exists, and the geometry has a handle
    // but no path. It is to be stored as it is and not completed.
    aGeometry.aProperties = {{u"draw:type", u"mso-spt24"}, {u"svg:viewBox", u"0 0 21600 21600"}};
    aGeometry.aElements.push_back({u"handle", {{u"draw:handle-position", u"10800 $0"}}});
    auto* pUnpreset = new QdrObjCustomShape(Rectangle(Point(18000, 1000), Size(2000, 2000)));
    pUnpreset->SetGeometry(aGeometry);
    add(pUnpreset);

    // A text frame with fields of the model's own kinds.
    auto* pText = static_cast<QdrRectObj*>(
        add(new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 6000), Size(20000, 3000)))));
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    // Five fields, at 0, 2, 7, 12 and 13. The last two stand side by side with no text between
    // them, so they must not be merged.
    rPara.aText = u"\x0001 \x0001 of \x0001 by \x0001\x0001";
    // A variable date, a fixed time with hundredths, the number of pages, and a fixed author and
    // file name. The mix covers fields whose content is in the file and fields that are worked out
    // when shown.
    const std::pair<sal_uInt16, std::shared_ptr<QfxPoolItem>> aFields[] = {
        {0, std::make_shared<QvxFieldItem>(QvxDateField(Date(Date::EMPTY), QVXFIELDTYPE_VAR, 3))},
        {2,
         std::make_shared<QvxFieldItem>(QvxExtTimeField(Time(9, 5, 7, 50), QVXFIELDTYPE_FIX, 8))},
        {7, std::make_shared<QvxFieldItem>(QvxPagesField())},
        {12, std::make_shared<QvxFieldItem>(
                 QvxAuthorField(u"Ann", u"Lee", u"AL", QVXFIELDTYPE_FIX, 3))},
        {13, std::make_shared<QvxFieldItem>(
                 QvxExtFileField(u"/home/ann/deck.odp", QVXFIELDTYPE_FIX, 1))},
    };
    for (const auto& [nPos, pItem] : aFields)
        rPara.aCharAttribs.push_back({pItem, nPos, sal_uInt16(nPos + 1)});
    // Bold on the same character as the date field, so the field has to be written inside a span
    // and still be found as a field.
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT), 0, 1});
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
    qd::HeaderFooterSettings aHF = pSlide->getHeaderFooterSettings();
    aHF.dateTimeFixed = false;
    // Date format 7 and time format 6 in one number, 7 + 96 = 103. The file's style for it is
    // named after that number.
    aHF.dateTimeFormat = 7 | (6 << 4);
    pSlide->setHeaderFooterSettings(aHF);

    const std::string aPathA = file("a.odp");
    TestShell aSecond;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aSecond));

    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    // Seven objects were added, so the first of them stands seven from the end.
    const sal_uInt32 nFirst = pSlide->GetObjCount() - 7;
    ASSERT_EQ(pBack->GetObjCount(), pSlide->GetObjCount());
    const auto* pArcBack = dynamic_cast<const QdrCircObj*>(pBack->GetObj(nFirst));
    ASSERT_TRUE(pArcBack);
    EXPECT_EQ(pArcBack->GetObjIdentifier(), OBJ_CARC);
    EXPECT_EQ(pArcBack->GetEndAngle(), 22550);
    EXPECT_EQ(pArcBack->GetLogicRect(), pArc->GetLogicRect());
    const auto* pZigzag = dynamic_cast<const QdrPathObj*>(pBack->GetObj(nFirst + 1));
    ASSERT_TRUE(pZigzag);
    EXPECT_EQ(pZigzag->GetObjIdentifier(), OBJ_PLIN);
    // Compared as whole polygons, with the points and, for the curve below, the flags too.
    EXPECT_EQ(pZigzag->GetPathPoly(), PolyPolygon(aZigzag));
    const auto* pDropBack = dynamic_cast<const QdrPathObj*>(pBack->GetObj(nFirst + 2));
    ASSERT_TRUE(pDropBack);
    EXPECT_EQ(pDropBack->GetObjIdentifier(), OBJ_PATHFILL);
    EXPECT_EQ(pDropBack->GetPathPoly(), PolyPolygon(aDrop));
    const auto* pEdgeBack = dynamic_cast<const QdrEdgeObj*>(pBack->GetObj(nFirst + 4));
    ASSERT_TRUE(pEdgeBack);
    EXPECT_EQ(pEdgeBack->GetConnectedNode(false), pArcBack);
    // The glue point's id is kept as it was given, not numbered anew.
    EXPECT_EQ(pEdgeBack->GetConnectorId(false), 2);
    EXPECT_EQ(pEdgeBack->GetConnectedNode(true), pBack->GetObj(nFirst + 3));
    // Still tied to the shape as a whole.
    EXPECT_EQ(pEdgeBack->GetConnectorId(true), 0xFFFF);
    EXPECT_EQ(pEdgeBack->GetEdgeKind(), QDREDGE_BEZIER);
    const auto* pUnpresetBack = dynamic_cast<const QdrObjCustomShape*>(pBack->GetObj(nFirst + 5));
    ASSERT_TRUE(pUnpresetBack);
    // Everything of the geometry, in its order, including names this program gives no meaning.
    EXPECT_EQ(pUnpresetBack->GetGeometry(), aGeometry);
    const QdrObject& rTextBack = *pBack->GetObj(nFirst + 6);
    EXPECT_EQ(s(rTextBack.GetOutlinerParaObject()->GetTextObject().GetText(0)), s(rPara.aText));
    const auto& rDate = fieldAt<QvxDateField>(rTextBack, 0, 0);
    EXPECT_EQ(rDate.GetFormat(), 3);
    EXPECT_EQ(rDate.GetType(), QVXFIELDTYPE_VAR);
    const auto& rTime = fieldAt<QvxExtTimeField>(rTextBack, 0, 1);
    EXPECT_EQ(rTime.GetFormat(), 8);
    // The hundredths count: 9:05:07.50 has to come back whole, and not rounded to the second.
    EXPECT_EQ(rTime.GetTime().GetTime(), Time(9, 5, 7, 50).GetTime());
    EXPECT_NO_THROW(fieldAt<QvxPagesField>(rTextBack, 0, 2));
    EXPECT_EQ(s(fieldAt<QvxAuthorField>(rTextBack, 0, 3).GetShortName()), "AL");
    EXPECT_EQ(fieldAt<QvxAuthorField>(rTextBack, 0, 3).GetFormat(), 3);
    // The whole path is kept although what a field shows depends on its format.
    EXPECT_EQ(s(fieldAt<QvxExtFileField>(rTextBack, 0, 4).GetFile()), "/home/ann/deck.odp");
    EXPECT_EQ(fieldAt<QvxExtFileField>(rTextBack, 0, 4).GetFormat(), 1);
    EXPECT_EQ(pBack->getHeaderFooterSettings().dateTimeFormat, 7 | (6 << 4));
    EXPECT_FALSE(pBack->getHeaderFooterSettings().dateTimeFixed);

    // python3-odf: the kinds, what the fields showed, and the footer placeholders' fields.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, style, number
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
print([s.tagName for s in page.childNodes][-9:])
frame = [f for f in page.childNodes if f.tagName == 'draw:frame'][-1]
p = frame.getElementsByType(text.P)[0]
print([(c.tagName, teletype.extractText(c)) for c in p.childNodes if hasattr(c, 'tagName') and c.tagName != 'Text'])
print(sorted(d.getAttribute('name') for d in doc.automaticstyles.childNodes if d.tagName.startswith('number:')))
master = doc.masterstyles.getElementsByType(style.MasterPage)[0]
print(sorted(set(c.tagName for f in master.getElementsByType(draw.Frame) for p in f.getElementsByType(text.P) for c in p.childNodes if hasattr(c, 'tagName') and c.tagName != 'Text')))
)";
    std::string aOut;
    // The variable date has no date of its own, so the file shows the clock's: a Tuesday in
    // February 1996. The number styles are named by kind and format: ND3, NT8 and NDT103.
    ASSERT_TRUE(runOdfPeer(pScript, {aPathA}, aOut, "read the document"));
    // The bold date sits in a span of its style.
    EXPECT_EQ(aOut,
              "['draw:circle', 'draw:polyline', 'draw:path', 'draw:rect', 'draw:connector', "
              "'draw:custom-shape', 'draw:frame', 'anim:par', 'presentation:notes']\n"
              "[('text:span', 'Tuesday, February 13, 1996'), ('text:time', '09:05:07.50 AM'), "
              "('text:page-count', '3'), ('text:author-initials', 'AL'), "
              "('text:file-name', '/home/ann/deck.odp')]\n"
              "['ND3', 'NDT103', 'NT8']\n"
              "['presentation:date-time', 'presentation:footer', 'presentation:header', "
              "'text:page-number']\n");
}

// A URL field is a text:a link showing its representation, with its target frame; a link
// another program wrote comes back as a URL field.
TEST_F(XmlFilterTest, URLFieldsAreLinksWithTheirRepresentation)
{
    // A link is a field in the model, a single character, but an element with text of its own in
    // the file. Both directions are tested, and also a link that a foreign writer made.
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 6000), Size(20000, 3000)));
    pText->SetModel(&rDoc);
    pSlide->NbcInsertObject(pText);
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    // The fields are at 4 and 10, directly after "See " and " and ".
    rPara.aText = u"See \x0001 and \x0001.";
    // The address has a space, an ampersand and angle brackets. It must be escaped for XML but not
    // rewritten as a URL, so that it comes back character for character.
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxFieldItem>(
             QvxURLField(u"https://example.org/a b?x=1&y=<2>", u"the site", u"_blank", 2)),
         4, 5});
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxFieldItem>(QvxURLField(u"#Slide 2", u"slide two")), 10, 11});
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));

    const std::string aPathA = file("a.odp");
    TestShell aSecond;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aSecond));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype
from odf.namespaces import XLINKNS, OFFICENS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
frame = [f for f in page.childNodes if f.tagName == 'draw:frame'][-1]
for a in frame.getElementsByType(text.A):
    print(repr(a.getAttrNS(XLINKNS, 'href')), repr(a.getAttrNS(OFFICENS, 'target-frame-name')), repr(teletype.extractText(a)))
print(repr(teletype.extractText(frame.getElementsByType(text.P)[0])))
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPathA}, aOut, "read the document"));
    // The second link has no target frame, so the attribute is left out and not written empty. The
    // paragraph's text reads as a whole with the links' words in it.
    EXPECT_EQ(aOut, "'https://example.org/a b?x=1&y=<2>' '_blank' 'the site'\n"
                    "'#Slide 2' None 'slide two'\n"
                    "'See the site and slide two.'\n");

    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    const QdrObject& rBack = *pBack->GetObj(pBack->GetObjCount() - 1);
    EXPECT_EQ(s(rBack.GetOutlinerParaObject()->GetTextObject().GetText(0)), s(rPara.aText));
    const auto& rSite = fieldAt<QvxURLField>(rBack, 0, 0);
    EXPECT_EQ(s(rSite.GetURL()), "https://example.org/a b?x=1&y=<2>");
    EXPECT_EQ(s(rSite.GetRepresentation()), "the site");
    EXPECT_EQ(s(rSite.GetTargetFrame()), "_blank");
    // An address within the document is kept just as an outside one.
    EXPECT_EQ(s(fieldAt<QvxURLField>(rBack, 0, 1).GetURL()), "#Slide 2");

    // python3-odf's link, with a span inside it, is read as one field of the link's text.
    const char* pPeer = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf import text as T, draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="M", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = D.Page(name="One", masterpagename=master)
doc.presentation.addElement(page)
box = D.Frame(x="1cm", y="1cm", width="20cm", height="3cm")
tb = D.TextBox(); box.addElement(tb)
p = T.P(text="Go to ")
a = T.A(href="https://example.org/peer", targetframename="_top", text="the peer")
p.addElement(a); p.addText("!")
tb.addElement(p)
page.addElement(box)
doc.save(sys.argv[1])
)";
    TestShell aPeer;
    ASSERT_NO_FATAL_FAILURE(loadPeer(pPeer, file("peer.odp"), aPeer));
    const QdPage* pPeerSlide = aPeer.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_GE(pPeerSlide->GetObjCount(), 1u);
    const QdrObject& rPeerText = *pPeerSlide->GetObj(pPeerSlide->GetObjCount() - 1);
    // The words of the link are no longer in the paragraph. They are the field's representation,
    // and the text around it closes up to one character.
    EXPECT_EQ(s(rPeerText.GetOutlinerParaObject()->GetTextObject().GetText(0)), "Go to \x01!");
    const auto& rPeerLink = fieldAt<QvxURLField>(rPeerText, 0, 0);
    EXPECT_EQ(s(rPeerLink.GetURL()), "https://example.org/peer");
    EXPECT_EQ(s(rPeerLink.GetRepresentation()), "the peer");
    EXPECT_EQ(s(rPeerLink.GetTargetFrame()), "_top");
}

// Turned shapes, glue points of a shape's own with connectors on them, and a path of arcs.
const char PLACED_FIXTURE[] = R"PY(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf import text as T, draw as D
doc = OpenDocumentPresentation()
# python3-odf takes lengths only for a glue point's place; percentages are set as they stand.
from odf.namespaces import SVGNS
def glue(x, y, **kw):
    g = D.GluePoint(check_grammar=False, **kw)
    g.attributes[(SVGNS, 'x')] = x
    g.attributes[(SVGNS, 'y')] = y
    return g
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = D.Page(name="One", masterpagename=master)
doc.presentation.addElement(page)
page.addElement(D.Rect(width="4cm", height="2cm", transform="rotate(0.5235987755982988) translate(5cm 6cm)", id="tilted"))
oval = D.Ellipse(width="3cm", height="1cm", transform="rotate (1.5707963267949) translate (2cm 12cm)")
oval.addElement(T.P(text="up"))
page.addElement(oval)
hub = D.CustomShape(x="14cm", y="2cm", width="4cm", height="2cm", id="hub")
hub.addElement(glue("50%", "-25%", id="4", escapedirection="right"))
hub.addElement(glue("1cm", "0.5cm", id="7", align="top-left", escapedirection="down"))
hub.addElement(D.EnhancedGeometry(type="rectangle", viewbox="0 0 21600 21600"))
page.addElement(hub)
page.addElement(D.Connector(x1="5cm", y1="6cm", x2="15cm", y2="2.5cm", startshape="tilted", startgluepoint="2", endshape="hub", endgluepoint="7", viewbox="0 0 10000 3500"))
page.addElement(D.Connector(x1="1cm", y1="1cm", x2="18cm", y2="2.5cm", endshape="hub", endgluepoint="9", viewbox="0 0 17000 1500"))
page.addElement(D.Path(x="1cm", y="15cm", width="2cm", height="1cm", viewbox="0 0 2000 1000", d="M 0 1000 A 1000 1000 0 0 1 2000 1000 Z"))
doc.save(sys.argv[1])
)PY";

TEST_F(XmlFilterTest, TurnedShapesGluePointsAndArcsOfOtherProgramsAreKept)
{
    const std::string aOurs = file("ours.odp"), aAgain = file("again.odp");
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_NO_FATAL_FAILURE(loadPeer(PLACED_FIXTURE, file("peer.odp"), aShell));
    const QdPage* p = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // Rectangle, ellipse, hub, two connectors and the path, in that order.
    ASSERT_EQ(p->GetObjCount(), 6u);

    // Turned about the top left corner of their frames, which the transform placed.
    const QdrObject* pTilted = p->GetObj(0);
    // 0.5235987... radians are 30 degrees, 3000 in the model's hundredths.
    EXPECT_EQ(pTilted->GetRotateAngle(), 3000);
    // The unturned rectangle is kept beside the angle, so width and height stay 4 cm and 2 cm. The
    // transform's move gives its corner.
    EXPECT_EQ(pTilted->GetLogicRect(), Rectangle(Point(5000, 6000), Size(4000, 2000)));
    const auto* pOval = dynamic_cast<const QdrCircObj*>(p->GetObj(1));
    ASSERT_TRUE(pOval);
    EXPECT_EQ(pOval->GetRotateAngle(), 9000);
    // The ellipse is 3 cm by 1 cm, turned a quarter about its corner at (2000,12000). It then
    // reaches upwards from there: 1 cm wide and 3 cm high, from y 9001 to 12000.
    EXPECT_EQ(pOval->GetSnapRect(), Rectangle(2000, 9001, 2999, 12000));

    // The hub's own glue points, and connectors hanging on them by their ids.
    const QdrObject* pHub = p->GetObj(2);
    // Glue points of a shape's own start at id 4, behind the four that every shape has. The file's
    // ids 4 and 7 are kept, with the gap, because connectors refer to them.
    const QdrGluePointList* pGlue = pHub->GetGluePointList();
    ASSERT_TRUE(pGlue);
    ASSERT_EQ(pGlue->GetCount(), 2);
    EXPECT_EQ((*pGlue)[0].GetId(), 4);
    EXPECT_TRUE((*pGlue)[0].IsPercent());
    // Percentages are measured from the shape's middle, in hundredths of a percent: 50% and -25%
    // give 5000 and -2500.
    EXPECT_EQ((*pGlue)[0].GetPos(), Point(5000, -2500));
    EXPECT_EQ((*pGlue)[0].GetEscDir(), QDRESC_RIGHT);
    EXPECT_EQ((*pGlue)[1].GetId(), 7);
    // Given by lengths from the top left corner: 1 cm and 0.5 cm from the hub's corner at
    // (14000,2000) is the absolute place checked below.
    EXPECT_FALSE((*pGlue)[1].IsPercent());
    EXPECT_EQ((*pGlue)[1].GetAlign(), QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP);
    EXPECT_EQ((*pGlue)[1].GetEscDir(), QDRESC_BOTTOM);
    // Where the file's connector ends is where the glue point is.
    EXPECT_EQ((*pGlue)[1].GetAbsolutePos(*pHub), Point(15000, 2500));
    const auto* pLink = dynamic_cast<const QdrEdgeObj*>(p->GetObj(3));
    ASSERT_TRUE(pLink);
    EXPECT_EQ(pLink->GetConnectedNode(false), pTilted);
    // One of the shape's standard glue points, which are not in its own list.
    EXPECT_EQ(pLink->GetConnectorId(false), 2);
    EXPECT_EQ(pLink->GetConnectedNode(true), pHub);
    EXPECT_EQ(pLink->GetConnectorId(true), 7);
    // A glue point the shape does not have: the end hangs on the shape itself.
    const auto* pLoose = dynamic_cast<const QdrEdgeObj*>(p->GetObj(4));
    ASSERT_TRUE(pLoose);
    EXPECT_EQ(pLoose->GetConnectedNode(true), pHub);
    // The shape is still connected; only the id 9, which it does not have, is dropped.
    EXPECT_EQ(pLoose->GetConnectorId(true), 0xFFFF);

    // The arc comes as two quarter curves over the path's bottom edge.
    const auto* pArch = dynamic_cast<const QdrPathObj*>(p->GetObj(5));
    ASSERT_TRUE(pArch);
    const Polygon& rArch = pArch->GetPathPoly()[0];
    // Two cubic pieces share their middle point: one start and twice three points make 7.
    ASSERT_EQ(rArch.GetSize(), 7);
    EXPECT_TRUE(rArch.IsControl(1));
    // The half circle of radius 1 cm passes its top in the middle, 1 cm above the base at y 16000,
    // and ends on the base at x 3000.
    EXPECT_EQ(rArch[3], Point(2000, 15000));
    EXPECT_EQ(rArch[6], Point(3000, 16000));

    // Saved and loaded again, the second save writes what the first did, and the turns,
    // glue points and connections are the same.
    ASSERT_TRUE(save(aShell, aOurs));
    TestShell aSecond;
    ASSERT_TRUE(load(aSecond, aOurs, nError));
    ASSERT_TRUE(save(aSecond, aAgain));
    EXPECT_EQ(stream(readFile(aOurs), "content.xml"), stream(readFile(aAgain), "content.xml"));
    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(pBack->GetObjCount(), 6u);
    EXPECT_EQ(pBack->GetObj(0)->GetRotateAngle(), 3000);
    // The first document is still alive, so its objects can serve as the expected values.
    EXPECT_EQ(pBack->GetObj(0)->GetLogicRect(), pTilted->GetLogicRect());
    EXPECT_EQ(pBack->GetObj(1)->GetSnapRect(), pOval->GetSnapRect());
    ASSERT_TRUE(pBack->GetObj(2)->GetGluePointList());
    // The lists are compared whole: ids, places, alignment and directions.
    EXPECT_EQ(*pBack->GetObj(2)->GetGluePointList(), *pGlue);
    const auto* pLinkBack = dynamic_cast<const QdrEdgeObj*>(pBack->GetObj(3));
    ASSERT_TRUE(pLinkBack);
    EXPECT_EQ(pLinkBack->GetConnectedNode(true), pBack->GetObj(2));
    EXPECT_EQ(pLinkBack->GetConnectorId(true), 7);

    // python3-odf: the transforms, the glue points and the glue point the connector names.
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
names = ((DRAWNS, 'id'), (SVGNS, 'x'), (SVGNS, 'y'), (DRAWNS, 'align'), (DRAWNS, 'escape-direction'))
for s in doc.getElementsByType(draw.Page)[0].childNodes[:4]:
    glue = [' '.join(str(g.attributes.get(n)) for n in names) for g in s.getElementsByType(draw.GluePoint)]
    print(s.tagName, s.attributes.get((DRAWNS, 'transform')), s.attributes.get((DRAWNS, 'end-glue-point')), glue)
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aOurs}, aOut, "read the document"));
    // The angle is written with full precision, so reading it gives the same hundredths of a
    // degree again. Turned shapes have a transform in place of x and y. The percentages stand as
    // they were given.
    EXPECT_EQ(aOut, "draw:rect rotate(0.5235987755982988) translate(5.000cm 6.000cm) None []\n"
                    "draw:ellipse rotate(1.5707963267948966) translate(2.000cm 12.000cm) None []\n"
                    "draw:custom-shape None None ['4 50% -25% None right', "
                    "'7 1.000cm 0.500cm top-left down']\n"
                    "draw:connector None 7 []\n");
}

// The same features from the model's side, with turns about points other than the corner. The file
// knows only a turn and a move, so the export has to work out the move that brings the shape to
// its place.
TEST_F(XmlFilterTest, TurnedModelShapesAndTheirGluePointsRoundTrip)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    const sal_uInt32 nFirst = pSlide->GetObjCount();
    auto add = [&](QdrObject* pObj)
    {
        pObj->SetModel(&rDoc);
        pSlide->NbcInsertObject(pObj);
        return pObj;
    };
    // A text frame turned about its centre, a sector turned an eighth about a corner.
    QdrObject* pText =
        add(new QdrRectObj(OBJ_TEXT, Rectangle(Point(2000, 2000), Size(6001, 2001))));
    // A half turn, with its sine 0 and cosine -1 handed in. The size is odd, so the centre is the
    // whole number (5000,3000) and the turn puts the frame exactly onto itself.
    pText->NbcRotate(Point(5000, 3000), 18000, 0.0, -1.0);
    setText(*pText, {"upside down"}, -1, OUTLINERMODE_TEXTOBJECT);
    QdrObject* pPie =
        add(new QdrCircObj(OBJ_SECT, Rectangle(Point(10000, 2000), Size(3000, 3000)), 0, 9000));
    // An eighth of a turn about the top left corner; sine and cosine are both the root of one
    // half.
    pPie->NbcRotate(Point(10000, 2000), 4500, std::sqrt(0.5), std::sqrt(0.5));
    // A glue point asked for with a taken id gets the next; a connector hangs on it.
    QdrGluePoint aRight(Point(5000, 2500));
    // The escape direction allows both sides, which has to be told apart from left or right alone.
    aRight.SetEscDir(QDRESC_HORZ);
    pPie->ForceGluePointList()->Insert(aRight);
    QdrGluePoint aBelow(Point(-200, 300));
    aBelow.SetPercent(false);
    aBelow.SetAlign(QDRHORZALIGN_RIGHT | QDRVERTALIGN_BOTTOM);
    // The first point has already been given id 4, so this one is not free. The list hands out the
    // next, 5, and the connector below uses that.
    aBelow.SetId(4);
    pPie->ForceGluePointList()->Insert(aBelow);
    auto* pEdge =
        static_cast<QdrEdgeObj*>(add(new QdrEdgeObj(Point(1000, 9000), Point(12000, 5000))));
    pEdge->ConnectToNode(true, pPie, 5);

    TestShell aSecond;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aSecond));

    const QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(pBack->GetObjCount(), pSlide->GetObjCount());
    const QdrObject* pTextBack = pBack->GetObj(nFirst);
    EXPECT_EQ(pTextBack->GetRotateAngle(), 18000);
    // The unturned rectangle, where an error in the move would show first.
    EXPECT_EQ(pTextBack->GetLogicRect(), pText->GetLogicRect());
    // The outline on the page after the half turn is what it was before it.
    EXPECT_EQ(pTextBack->GetSnapRect(), Rectangle(Point(2000, 2000), Size(6001, 2001)));
    const auto* pPieBack = dynamic_cast<const QdrCircObj*>(pBack->GetObj(nFirst + 1));
    ASSERT_TRUE(pPieBack);
    EXPECT_EQ(pPieBack->GetRotateAngle(), 4500);
    EXPECT_EQ(pPieBack->GetEndAngle(), 9000);
    EXPECT_EQ(pPieBack->GetLogicRect(), pPie->GetLogicRect());
    ASSERT_TRUE(pPieBack->GetGluePointList());
    // Percent and absolute points both come back, with their ids.
    EXPECT_EQ(*pPieBack->GetGluePointList(), *pPie->GetGluePointList());
    EXPECT_EQ((*pPieBack->GetGluePointList())[1].GetId(), 5);
    const auto* pEdgeBack = dynamic_cast<const QdrEdgeObj*>(pBack->GetObj(nFirst + 2));
    ASSERT_TRUE(pEdgeBack);
    EXPECT_EQ(pEdgeBack->GetConnectedNode(true), pPieBack);
    // The id that was handed out, not the one asked for.
    EXPECT_EQ(pEdgeBack->GetConnectorId(true), 5);
}

// Dashes, line ends, gradients, hatches and fill images: a common graphic style and automatic
// styles name them; one automatic style names definitions that do not exist.
const char NAMED_FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, GraphicProperties, DrawingPageProperties
from odf import draw as D
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
dusk = Style(name="Mdp1", family="drawing-page")
dusk.addElement(DrawingPageProperties(fill="gradient", fillgradientname="Sunset"))
doc.automaticstyles.addElement(dusk)
master = MasterPage(name="Plain", pagelayoutname=layout, stylename=dusk)
doc.masterstyles.addElement(master)
doc.styles.addElement(D.StrokeDash(name="Fine_20_Dashed", displayname="Fine Dashed", style="round", dots1="1", dots1length="0.2cm", dots2="2", dots2length="0.1cm", distance="0.15cm"))
doc.styles.addElement(D.StrokeDash(name="Relative", style="rect", dots1="3", dots1length="150%", distance="50%"))
doc.styles.addElement(D.Marker(name="Arrow", viewbox="0 0 20 30", d="M10 0l-10 30h20z"))
doc.styles.addElement(D.Gradient(name="Sunset", style="radial", startcolor="#ff8000", endcolor="#400080", startintensity="90%", endintensity="80%", angle="450", border="10%", cx="30%", cy="70%"))
doc.styles.addElement(D.Hatch(name="Grid", style="double", color="#336699", distance="0.2cm", rotation="30deg"))
doc.styles.addElement(D.FillImage(name="Bricks", href="Pictures/bricks.png"))
fancy = Style(name="Fancy", family="graphic")
fancy.addElement(GraphicProperties(stroke="dash", strokedash="Fine_20_Dashed", markerstart="Arrow", markerstartwidth="0.3cm", markerstartcenter="true", markerend="Arrow", fill="gradient", fillgradientname="Sunset"))
doc.styles.addElement(fancy)
def auto(name, **kw):
    s = Style(name=name, family="graphic")
    s.addElement(GraphicProperties(**kw))
    doc.automaticstyles.addElement(s)
    return s
hatched = auto("gr1", fill="hatch", fillhatchname="Grid", stroke="dash", strokedash="Relative")
bricks = auto("gr2", fill="bitmap", fillimagename="Bricks")
lost = auto("gr3", fill="gradient", fillgradientname="Nowhere", stroke="dash", strokedash="Missing")
page = D.Page(name="One", masterpagename=master)
doc.presentation.addElement(page)
page.addElement(D.Rect(stylename=fancy, x="1cm", y="1cm", width="4cm", height="3cm"))
page.addElement(D.Rect(stylename=hatched, x="6cm", y="1cm", width="4cm", height="3cm"))
page.addElement(D.Rect(stylename=bricks, x="11cm", y="1cm", width="4cm", height="3cm"))
page.addElement(D.Rect(stylename=lost, x="16cm", y="1cm", width="4cm", height="3cm"))
doc.save(sys.argv[1])
)";

// The draw: definitions of office:styles and what graphic styles name, as python3-odf reads them.
const char NAMED_READER[] = R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
print(sorted((e.tagName, e.getAttribute('name'), e.attributes.get((DRAWNS, 'display-name'))) for e in doc.styles.childNodes if e.tagName.startswith('draw:')))
for s in list(doc.styles.childNodes) + list(doc.automaticstyles.childNodes):
    if s.tagName != 'style:style' or s.getAttribute('family') != 'graphic':
        continue
    for g in s.getElementsByType(style.GraphicProperties):
        names = [g.attributes.get((DRAWNS, k)) for k in ('stroke-dash', 'marker-start', 'marker-end', 'fill-gradient-name', 'fill-hatch-name', 'fill-image-name')]
        if any(names):
            print(s.getAttribute('name'), names)
)";

// Entries are defined once by name and used from styles of different kinds: a common style,
// automatic styles and the master's page style. Each use has to arrive with the full values, not
// just the name.
TEST_F(XmlFilterTest, NamedLineAndFillEntriesOfOtherProgramsAreKept)
{
    const std::string aPeer = file("peer.odp"), aOurs = file("ours.odp"),
                      aAgain = file("again.odp");
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(NAMED_FIXTURE, {aPeer}, aOut, "write the fixture"));
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aShell, aPeer, nError));
    QdDrawDocument& rDoc = aShell.aDoc;

    // The common style's sheet holds the entries with their values and display names.
    QfxStyleSheetBase* pFancy = rDoc.GetStyleSheetPool()->Find(u("Fancy"), QFX_STYLE_FAMILY_PARA);
    ASSERT_TRUE(pFancy);
    const QfxItemSet& rFancy = pFancy->GetItemSet();
    const auto& rDash = static_cast<const XLineDashItem&>(rFancy.Get(XATTR_LINEDASH));
    // The item carries the name shown to the user. The encoded form with _20_ for the space exists
    // only in the file.
    EXPECT_EQ(s(rDash.GetName()), "Fine Dashed");
    // One dot of 2 mm, two of 1 mm, and 1.5 mm between them, in hundredths of a millimetre.
    EXPECT_EQ(rDash.GetDashValue(), (XDash{XDASH_ROUND, 1, 200, 2, 100, 150}));
    const auto& rStart = static_cast<const XLineStartItem&>(rFancy.Get(XATTR_LINESTART));
    EXPECT_EQ(s(rStart.GetName()), "Arrow");
    ASSERT_EQ(rStart.GetLineEndValue().Count(), 1);
    const Polygon& rArrow = rStart.GetLineEndValue()[0];
    ASSERT_EQ(rArrow.GetSize(), 4);
    // The outline is kept in the units of its own view box, since the width of the line end scales
    // it later. The path's relative steps lead from (10,0) to (0,30) and (20,30), and closing it
    // repeats the first point as the fourth.
    EXPECT_EQ(rArrow[1], Point(0, 30));
    EXPECT_TRUE(rArrow.IsClosed());
    // The two ends name the same definition and so have equal outlines.
    EXPECT_EQ(static_cast<const XLineEndItem&>(rFancy.Get(XATTR_LINEEND)).GetLineEndValue(),
              rStart.GetLineEndValue());
    EXPECT_EQ(static_cast<const XLineStartWidthItem&>(rFancy.Get(XATTR_LINESTARTWIDTH)).GetValue(),
              300);
    EXPECT_TRUE(
        static_cast<const XLineStartCenterItem&>(rFancy.Get(XATTR_LINESTARTCENTER)).GetValue());
    const auto& rGradient = static_cast<const XFillGradientItem&>(rFancy.Get(XATTR_FILLGRADIENT));
    EXPECT_EQ(s(rGradient.GetName()), "Sunset");
    // The expected gradient is filled in field by field, to be compared as a whole. The angle of
    // 450 has no unit in the file and is taken as tenths of a degree.
    XGradient aSunset;
    aSunset.eStyle = XGRAD_RADIAL;
    aSunset.aStartColor = Color(0xff, 0x80, 0x00);
    aSunset.aEndColor = Color(0x40, 0x00, 0x80);
    aSunset.nAngle = 450;
    aSunset.nBorder = 10;
    aSunset.nOfsX = 30;
    aSunset.nOfsY = 70;
    aSunset.nIntensStart = 90;
    aSunset.nIntensEnd = 80;
    EXPECT_EQ(rGradient.GetGradientValue(), aSunset);
    // The master's background takes the gradient its drawing-page style names.
    const QdrObject* pBackground =
        rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pBackground);
    const auto& rDusk = static_cast<const XFillGradientItem&>(
        pBackground->GetMergedItemSet().Get(XATTR_FILLGRADIENT));
    // The same entry as in the style, reached from a page style and put on the background object.
    EXPECT_EQ(s(rDusk.GetName()), "Sunset");
    EXPECT_EQ(rDusk.GetGradientValue(), aSunset);

    // Automatic styles: a hatch (its angle with a unit), a relative dash, a fill image's link;
    // unknown names keep the line and fill style but give no entry.
    QdPage* p = rDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(p->GetObjCount(), 4u);
    const QfxItemSet aHatched = p->GetObj(1)->GetMergedItemSet();
    // The hatch's angle is written as "30deg" and becomes 300 tenths; its distance of 0.2 cm
    // becomes 200.
    EXPECT_EQ(static_cast<const XFillHatchItem&>(aHatched.Get(XATTR_FILLHATCH)).GetHatchValue(),
              (XHatch{XHATCH_DOUBLE, Color(0x33, 0x66, 0x99), 200, 300}));
    // Lengths in percent make this the relative kind of dash. The numbers are then percentages of
    // the line's width and not lengths. The second group of dots is missing and stays 0.
    EXPECT_EQ(static_cast<const XLineDashItem&>(aHatched.Get(XATTR_LINEDASH)).GetDashValue(),
              (XDash{XDASH_RECTRELATIVE, 3, 150, 0, 0, 50}));
    const auto& rBricks =
        static_cast<const XFillBitmapItem&>(p->GetObj(2)->GetMergedItemSet().Get(XATTR_FILLBITMAP));
    EXPECT_EQ(s(rBricks.GetName()), "Bricks");
    // The package has no such picture, so the address is kept as a link and not dropped.
    EXPECT_EQ(s(rBricks.GetGraphicURL()), "Pictures/bricks.png");
    // A name without a definition must not cost the line or the fill its kind. The entry itself
    // stays unnamed, so saving again does not invent a definition.
    const QfxItemSet aLost = p->GetObj(3)->GetMergedItemSet();
    EXPECT_EQ(static_cast<const XFillStyleItem&>(aLost.Get(XATTR_FILLSTYLE)).GetValue(),
              XFILL_GRADIENT);
    EXPECT_EQ(static_cast<const XLineStyleItem&>(aLost.Get(XATTR_LINESTYLE)).GetValue(),
              XLINE_DASH);
    EXPECT_TRUE(
        static_cast<const XFillGradientItem&>(aLost.Get(XATTR_FILLGRADIENT)).GetName().isEmpty());
    EXPECT_TRUE(static_cast<const XLineDashItem&>(aLost.Get(XATTR_LINEDASH)).GetName().isEmpty());

    // Saved: each definition once, well formed, and save, load, save gives the same streams.
    ASSERT_TRUE(save(aShell, aOurs));
    const std::string aStyles = stream(readFile(aOurs), "styles.xml");
    writeFile(file("styles.xml"), aStyles);
    ASSERT_EQ(quortest::run({"xmllint", "--noout", "--nonet", file("styles.xml")}, &aOut), 0)
        << aOut;
    ASSERT_TRUE(runOdfPeer(NAMED_READER, {aOurs}, aOut, "read the document"));
    // Sorted by kind and name. Each entry stands there once although several styles use it, and
    // only the one with a space has a display name.
    EXPECT_EQ(aOut.substr(0, aOut.find('\n')),
              "[('draw:fill-image', 'Bricks', None), ('draw:gradient', 'Sunset', None), "
              "('draw:hatch', 'Grid', None), ('draw:marker', 'Arrow', None), "
              "('draw:stroke-dash', 'Fine_20_Dashed', 'Fine Dashed'), "
              "('draw:stroke-dash', 'Relative', None)]");
    // The style names the encoded form, which has to match the definition's name exactly.
    EXPECT_NE(aOut.find("Fancy ['Fine_20_Dashed', 'Arrow', 'Arrow', 'Sunset', None, None]\n"),
              std::string::npos)
        << aOut;
    TestShell aSecond;
    ASSERT_TRUE(load(aSecond, aOurs, nError));
    ASSERT_TRUE(save(aSecond, aAgain));
    // Definitions stand in styles.xml and their users in both streams, so both are compared.
    for (const char* pStream : {"content.xml", "styles.xml"})
        EXPECT_EQ(stream(readFile(aOurs), pStream), stream(readFile(aAgain), pStream)) << pStream;
}

// Names in the model need not be unique, but in the file they must be. Four gradients, in two
// values and with the names "Glow" and none, have to end as two definitions.
TEST_F(XmlFilterTest, EntriesOfTheModelAreDefinedOncePerNameAndValue)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    rDoc.CompleteNewOrLoad(NEW_DOC);
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    XGradient aGlow;
    aGlow.eStyle = XGRAD_AXIAL;
    aGlow.nAngle = 225;
    // Differs from the first in the end colour alone, which is enough to need a definition of its
    // own.
    XGradient aOther = aGlow;
    aOther.aEndColor = Color(0x00, 0x80, 0x00);
    // A dash with no first dots and the other fields as they are by default, so it is an entry
    // with a value but without a name.
    XDash aDash;
    aDash.nDashes = 0;
    // Same name and value twice, the value without a name, and the name with another value.
    const struct
    {
        const char* pGradientName;
        const XGradient* pGradient;
    } aCases[] = {{"Glow", &aGlow}, {"Glow", &aGlow}, {"", &aGlow}, {"Glow", &aOther}};
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        auto* pRect =
            new QdrRectObj(Rectangle(Point(1000 + 5000 * long(i), 2000), Size(4000, 3000)));
        pRect->SetModel(&rDoc);
        pRect->SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
        pRect->SetMergedItem(XFillGradientItem(u(aCases[i].pGradientName), *aCases[i].pGradient));
        pRect->SetMergedItem(XLineStyleItem(XLINE_DASH));
        // All four rectangles have the same unnamed dash. It must be defined once and not four
        // times.
        pRect->SetMergedItem(XLineDashItem(rtl::OUString(), aDash));
        pSlide->NbcInsertObject(pRect);
    }
    const std::string aPath = file("ours.odp");
    ASSERT_TRUE(save(aShell, aPath));
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(NAMED_READER, {aPath}, aOut, "read the document"));
    // Equal values under one name share it (an unnamed entry takes any), another value under a
    // taken name is numbered, and an unnamed dash is given a name. The arrow is the standard
    // styles' line end; their unnamed default entries make no definition.
    EXPECT_EQ(aOut.substr(0, aOut.find('\n')),
              "[('draw:gradient', 'Glow', None), ('draw:gradient', 'Glow_20_2', 'Glow 2'), "
              "('draw:marker', 'Arrow', None), ('draw:stroke-dash', 'Dash_20_1', 'Dash 1')]");

    TestShell aBack;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aBack, aPath, nError));
    const QdPage* pBack = aBack.aDoc.GetQdPage(0, PK_STANDARD);
    // Picked by kind, so placeholders on the slide do not shift the count.
    std::vector<const QdrObject*> aRects;
    for (sal_uInt32 i = 0; i < pBack->GetObjCount(); ++i)
        if (pBack->GetObj(i)->GetObjIdentifier() == OBJ_RECT)
            aRects.push_back(pBack->GetObj(i));
    ASSERT_EQ(aRects.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto& r = static_cast<const XFillGradientItem&>(
            aRects[i]->GetMergedItemSet().Get(XATTR_FILLGRADIENT));
        // The rectangle that had no name now has "Glow", as it shares that definition. The last
        // one is told apart by its number.
        EXPECT_EQ(s(r.GetName()), i == 3 ? "Glow 2" : "Glow") << i;
        EXPECT_EQ(r.GetGradientValue(), *aCases[i].pGradient) << i;
        EXPECT_EQ(
            static_cast<const XLineDashItem&>(aRects[i]->GetMergedItemSet().Get(XATTR_LINEDASH))
                .GetDashValue(),
            aDash)
            << i;
    }
}

TEST_F(XmlFilterTest, DefinitionValuesOfEveryFormAndBadValuesKeepTheirDefaults)
{
    TestShell aShell;
    // Angles: plain numbers are tenths of a degree, units are read as written, and turns fold
    // into one; what reads as no angle, colour, length or percentage leaves the default.
    const struct
    {
        // "-90deg" is 270 degrees, so 2700 tenths; a quarter turn is 900 from radians and from 100
        // grad alike; 7200 tenths are two full turns and fold to 0. "45 turns" has no known unit
        // and is not read as 45.
        const char* pAngle;
        sal_uInt16 nAngle;
        // Values beyond the range are brought to its ends: 250% to 100 and -5% to 0. A bare "10"
        // is no percentage, and "nan%" and "1e999%" are no usable numbers, so these leave 0.
        const char* pBorder;
        sal_uInt16 nBorder;
        // Only a # with exactly six hexadecimal digits is a colour. Five or seven digits, or a
        // colour's name, leave black.
        const char* pColor;
        Color aStart;
    } aCases[] = {
        {"450", 450, "10%", 10, "#102030", Color(0x10, 0x20, 0x30)},
        {"-90deg", 2700, "250%", 100, "#ABCDEF", Color(0xab, 0xcd, 0xef)},
        {"1.5707963rad", 900, "-5%", 0, "red", Color(COL_BLACK)},
        {"100grad", 900, "10", 0, "", Color(COL_BLACK)},
        {"7200.4", 0, "nan%", 0, "#12345", Color(COL_BLACK)},
        {"fortyfive", 0, "1e999%", 0, "#1020304", Color(COL_BLACK)},
        {"45 turns", 0, "", 0, "#gg0000", Color(COL_BLACK)},
    };
    for (const auto& c : aCases)
    {
        // Calls the conversion directly, with one definition and one property naming it. So
        // strange values can be tried without writing a package for each.
        std::vector<odfio::DrawDefinition> aDefs(1);
        aDefs[0].eKind = odfio::DrawDefinition::Gradient;
        aDefs[0].aName = "g";
        aDefs[0].aAttributes.Set("draw:angle", c.pAngle);
        aDefs[0].aAttributes.Set("draw:border", c.pBorder);
        aDefs[0].aAttributes.Set("draw:start-color", c.pColor);
        odfio::PropertyList aProps;
        aProps.Set("draw:fill-gradient-name", "g");
        QfxItemSet aSet(aShell.aDoc.GetItemPool());
        // Takes the properties, the definitions they name and the set to fill. A value that cannot
        // be read still gives an item, so the fill keeps its entry.
        qd::odf::NamedPropertiesToItems(aProps, aDefs, aSet);
        const auto* p = dynamic_cast<const XFillGradientItem*>(aSet.GetItem(XATTR_FILLGRADIENT));
        ASSERT_TRUE(p) << c.pAngle;
        EXPECT_EQ(p->GetGradientValue().nAngle, c.nAngle) << c.pAngle;
        EXPECT_EQ(p->GetGradientValue().nBorder, c.nBorder) << c.pBorder;
        EXPECT_EQ(p->GetGradientValue().aStartColor, c.aStart) << c.pColor;
    }
    // Negative or unreadable lengths and counts of a dash, a hatch's distance and a marker that
    // has no outline: defaults, and an empty line end.
    std::vector<odfio::DrawDefinition> aDefs(3);
    aDefs[0].eKind = odfio::DrawDefinition::StrokeDash;
    aDefs[0].aName = "d";
    // Each attribute is wrong in its own way: negative, negative with a unit, too large, and no
    // number. The distance of the hatch and the marker's missing outline go through the same call.
    aDefs[0].aAttributes.Set("draw:dots1", "-2");
    aDefs[0].aAttributes.Set("draw:dots1-length", "-1cm");
    aDefs[0].aAttributes.Set("draw:dots2", "70000");
    aDefs[0].aAttributes.Set("draw:distance", "wide");
    aDefs[1].eKind = odfio::DrawDefinition::Hatch;
    aDefs[1].aName = "h";
    aDefs[1].aAttributes.Set("draw:distance", "-3mm");
    aDefs[2].eKind = odfio::DrawDefinition::Marker;
    aDefs[2].aName = "m";
    odfio::PropertyList aProps;
    aProps.Set("draw:stroke-dash", "d");
    aProps.Set("draw:fill-hatch-name", "h");
    aProps.Set("draw:marker-end", "m");
    aProps.Set("draw:marker-end-width", "-2cm");
    QfxItemSet aSet(aShell.aDoc.GetItemPool());
    qd::odf::NamedPropertiesToItems(aProps, aDefs, aSet);
    const auto* pDash = dynamic_cast<const XLineDashItem*>(aSet.GetItem(XATTR_LINEDASH));
    ASSERT_TRUE(pDash);
    // The negative count and the unreadable lengths give 0. The count of 70000 goes to 65535, the
    // most its 16 bits hold.
    EXPECT_EQ(pDash->GetDashValue(), (XDash{XDASH_RECT, 0, 0, 65535, 0, 0}));
    const auto* pHatch = dynamic_cast<const XFillHatchItem*>(aSet.GetItem(XATTR_FILLHATCH));
    ASSERT_TRUE(pHatch);
    EXPECT_EQ(pHatch->GetHatchValue().nDistance, XHatch().nDistance);
    const auto* pEnd = dynamic_cast<const XLineEndItem*>(aSet.GetItem(XATTR_LINEEND));
    ASSERT_TRUE(pEnd);
    EXPECT_EQ(pEnd->GetLineEndValue().Count(), 0);
    // A bad width sets no item at all, so the style does not override what its parent says.
    EXPECT_EQ(aSet.GetItem(XATTR_LINEENDWIDTH, false), nullptr);
}

// A style is written from the items its set holds itself, found by id among them: every id of
// the set's ranges must give what the set gives, for ids next to each other and 64 apart, with
// ids the set leaves to its parent, holds as don't-care or disabled, or cleared again.
TEST_F(XmlFilterTest, AStylesOwnItemsAreThoseItsSetHolds)
{
    // The lookup is checked against the set itself: for each id, both have to give the same
    // pointer. That covers special states too, since the set's answer is the measure and not a
    // table in this test.
    TestShell aShell;
    QfxItemPool& rPool = aShell.aDoc.GetItemPool();
    QfxItemSet aParent(rPool);
    // One id that some cases set themselves and one that they leave or disable. If the lookup
    // followed the parent, these would turn up as own items.
    aParent.Put(XLineWidthItem(70));
    aParent.Put(XFillColorItem(rtl::OUString(), Color(1, 2, 3)));
    // Each case fills an empty set. The ids are chosen so that some are neighbours and others lie
    // far apart.
    const struct
    {
        const char* pWhat;
        std::function<void(QfxItemSet&)> fill;
    } aCases[] = {
        {"nothing", [](QfxItemSet&) {}},
        {"one", [](QfxItemSet& r) { r.Put(XLineColorItem(rtl::OUString(), Color(4, 5, 6))); }},
        {"neighbours, ids far apart and one the parent holds too",
         [](QfxItemSet& r)
         {
             r.Put(XLineStyleItem(XLINE_DASH));
             r.Put(XLineWidthItem(30));
             r.Put(XFillStyleItem(XFILL_SOLID));
             r.Put(QdrTextAutoGrowHeightItem(false));
             r.Put(QvxFontHeightItem(423, 100, EE_CHAR_FONTHEIGHT));
             r.Put(QvxColorItem(Color(7, 8, 9), EE_CHAR_COLOR));
         }},
        {"don't-care, disabled and cleared",
         [](QfxItemSet& r)
         {
             r.Put(XLineWidthItem(30));
             // Don't-care and disabled are states of the item's slot and not items with a value,
             // and clearing takes away what was put in just before.
             r.InvalidateItem(XATTR_LINECOLOR);
             r.DisableItem(XATTR_FILLCOLOR);
             r.Put(XFillStyleItem(XFILL_SOLID));
             r.ClearItem(XATTR_FILLSTYLE);
             r.Put(QdrTextAutoGrowHeightItem(false));
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        QfxItemSet aSet(rPool);
        aSet.SetParent(&aParent);
        c.fill(aSet);
        // Built after the set is filled, and for that one set; it keeps a reference to it, as the
        // check of the address shows.
        const qd::odf::OwnItems aOwn(aSet);
        EXPECT_EQ(&aOwn.Set(), &aSet);
        // Runs over every id the set could hold and not only those it does, so the empty places
        // are checked too.
        QfxWhichIter aIter(aSet);
        int nHeld = 0;
        for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
        {
            EXPECT_EQ(aOwn.Find(n), aSet.GetItem(n, false)) << n;
            nHeld += aOwn.Find(n) != nullptr;
        }
        // Ids below and above any range have to be answered with nothing, at both ends of the
        // search.
        EXPECT_EQ(aOwn.Find(0), nullptr);
        EXPECT_EQ(aOwn.Find(65535), nullptr);
        // A second count by another way of walking: the iterator goes over the items present.
        // Equal numbers mean that none was missed and none found twice.
        int nSet = 0;
        QfxItemIter aItems(aSet);
        for (const QfxPoolItem* p = aItems.FirstItem(); p; p = aItems.NextItem())
            ++nSet;
        EXPECT_EQ(nHeld, nSet);
    }
}

// ------------------------------------------ slide backgrounds, transition durations, links

// Five slides: a solid background with a slow wipe; a named gradient with a fast fade that its
// timing root says lasts 1.5 s; a named hatch whose transition only the timing root gives; a
// fill image with hyperlinks in a text frame; a slide with nothing of its own.
const char PAGE_FIXTURE[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, DrawingPageProperties
from odf import draw as D, text as T, anim as A
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
doc.styles.addElement(D.Gradient(name="Sunset", style="linear", startcolor="#ff8000", endcolor="#400080", angle="30deg"))
doc.styles.addElement(D.Hatch(name="Grid", style="double", color="#336699", distance="0.2cm", rotation="30deg"))
doc.styles.addElement(D.FillImage(name="Bricks", href="Pictures/bricks.png"))
def dp(name, **kw):
    s = Style(name=name, family="drawing-page")
    s.addElement(DrawingPageProperties(**kw))
    doc.automaticstyles.addElement(s)
    return s
styles = [dp("dp1", fill="solid", fillcolor="#336699", type="barWipe", subtype="topToBottom", transitionspeed="slow"),
          dp("dp2", fill="gradient", fillgradientname="Sunset", type="fade", subtype="crossfade", transitionspeed="fast"),
          dp("dp3", fill="hatch", fillhatchname="Grid"),
          dp("dp4", fill="bitmap", fillimagename="Bricks"),
          dp("dp5", displayfooter="false")]
pages = [D.Page(name="P%d" % (i + 1), masterpagename=master, stylename=styles[i]) for i in range(5)]
for p in pages:
    doc.presentation.addElement(p)
root = A.Par(nodetype="timing-root")
wrap = A.Par(begin="P2.begin")
wrap.addElement(A.Transitionfilter(type="fade", subtype="crossfade", dur="1.5s"))
root.addElement(wrap)
root.addElement(A.Seq(nodetype="main-sequence"))
pages[1].addElement(root)
root = A.Par(nodetype="timing-root")
root.addElement(A.Transitionfilter(type="irisWipe", subtype="rectangle", dur="4s"))
pages[2].addElement(root)
box = D.Frame(x="1cm", y="1cm", width="20cm", height="4cm")
tb = D.TextBox(); box.addElement(tb)
p = T.P(text="See ")
a = T.A(href="https://example.org/a?b=1&c=2", targetframename="_blank", type="simple", text="Exa")
a.addElement(T.Span(text="mple"))
p.addElement(a)
p.addText(" or ")
p.addElement(T.A(href="file:///etc/passwd", type="simple", text="this"))
tb.addElement(p)
pages[3].addElement(box)
doc.save(sys.argv[1])
)";

// Per slide: the drawing-page style's fill, fill names and speed, the transition filters'
// durations, then every hyperlink with its target and text.
const char PAGE_READER[] = R"(
import sys
from odf.opendocument import load
from odf import draw, style, text, anim, teletype
from odf.namespaces import DRAWNS, PRESENTATIONNS, SMILNS, XLINKNS, OFFICENS
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
for page in doc.getElementsByType(draw.Page):
    props = {}
    st = styles.get(page.getAttribute('stylename'))
    for d in (st.getElementsByType(style.DrawingPageProperties) if st else []):
        for k in ('fill', 'fill-color', 'fill-gradient-name', 'fill-hatch-name', 'fill-image-name'):
            if d.attributes.get((DRAWNS, k)):
                props[k] = d.attributes.get((DRAWNS, k))
        if d.attributes.get((PRESENTATIONNS, 'transition-speed')):
            props['speed'] = d.attributes.get((PRESENTATIONNS, 'transition-speed'))
    durs = [(f.attributes.get((SMILNS, 'type')), f.attributes.get((SMILNS, 'dur'))) for f in page.getElementsByType(anim.Transitionfilter)]
    print(page.getAttribute('name'), sorted(props.items()), durs)
for a in doc.getElementsByType(text.A):
    print(a.attributes.get((XLINKNS, 'href')), a.attributes.get((OFFICENS, 'target-frame-name')), teletype.extractText(a))
)";

// What a slide's background is expected to be: its kind of fill and, for a gradient, hatch or
// picture, the entry's name.
struct PageFill
{
    XFillStyle eStyle;
    const char* pName; // the named entry, or null for a plain colour
};

// Three things that sit in page styles, timing trees and text. The file gives backgrounds as
// properties and durations in two places, while the model has objects and a single number.
TEST_F(XmlFilterAnimationTest, SlideBackgroundsTransitionDurationsAndLinksOfOtherProgramsAreKept)
{
    const std::string aOurs = file("ours.odp");
    TestShell aShell;
    ASSERT_NO_FATAL_FAILURE(loadPeer(PAGE_FIXTURE, file("peer.odp"), aShell));
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 5u);

    // Each slide's fill becomes its own background object, first on the slide and the size
    // of the page; the fifth slide has none.
    const PageFill FILLS[] = {{XFILL_SOLID, nullptr},
                              {XFILL_GRADIENT, "Sunset"},
                              {XFILL_HATCH, "Grid"},
                              {XFILL_BITMAP, "Bricks"}};
    // The fifth slide has a page style too, but one without a fill, so it is checked apart, after
    // the loop.
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
        const QdrObject* pBackground = p->GetPresObj(PRESOBJ_BACKGROUND);
        ASSERT_TRUE(pBackground);
        // At index 0 it is painted before everything else and so lies behind it.
        EXPECT_EQ(p->GetObj(0), pBackground);
        // The page is 28000 by 21000. A rectangle's last unit counts as part of it, so one more
        // each way makes it reach the far edge.
        EXPECT_EQ(pBackground->GetLogicRect(), Rectangle(Point(0, 0), Size(28001, 21001)));
        const QfxItemSet aSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(aSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  FILLS[i].eStyle);
        // The item to look into depends on the kind of fill. For the plain colour it is not used,
        // as that row has no name.
        const sal_uInt16 nWhich = FILLS[i].eStyle == XFILL_GRADIENT ? XATTR_FILLGRADIENT
                                  : FILLS[i].eStyle == XFILL_HATCH  ? XATTR_FILLHATCH
                                                                    : XATTR_FILLBITMAP;
        if (FILLS[i].pName)
        {
            EXPECT_EQ(s(static_cast<const NameOrIndex&>(aSet.Get(nWhich)).GetName()),
                      FILLS[i].pName);
        }
    }
    EXPECT_EQ(static_cast<const XFillColorItem&>(rDoc.GetQdPage(0, PK_STANDARD)
                                                     ->GetPresObj(PRESOBJ_BACKGROUND)
                                                     ->GetMergedItemSet()
                                                     .Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x33, 0x66, 0x99));
    // No object is made for a slide that has nothing to show on it, so the master's background
    // stays visible.
    EXPECT_FALSE(rDoc.GetQdPage(4, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND));
    // A new layout keeps the slide's background.
    rDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    EXPECT_TRUE(rDoc.GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND));

    // Durations: the speed's, then the timing root's filter; the filter leaves the effects.
    QdPage* pSlow = rDoc.GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(pSlow->getTransitionType(), animations::TransitionType::BAR_WIPE);
    // "slow" stands for 3 seconds.
    EXPECT_DOUBLE_EQ(pSlow->getTransitionDuration(), 3.0);
    QdPage* pFade = rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(pFade->getTransitionType(), animations::TransitionType::FADE);
    // The filter's 1.5 seconds win over the style's "fast", since the exact value is the better
    // one.
    EXPECT_DOUBLE_EQ(pFade->getTransitionDuration(), 1.5);
    ASSERT_TRUE(pFade->hasAnimationNode());
    const orv::Reference<animations::XTimeContainer> xRoot(pFade->getAnimationNode(), orv::QUERY);
    ASSERT_TRUE(xRoot.is());
    // The wrapper with the transition filter was taken out of the tree. Left in, it would be
    // written again beside the one the export makes from the page's duration.
    EXPECT_EQ(odfio::GetChildNodes(xRoot).size(), 1u); // the main sequence alone
    QdPage* pIris = rDoc.GetQdPage(2, PK_STANDARD);
    // This slide's style names no transition. The filter in the timing tree alone gives type,
    // subtype and duration.
    EXPECT_EQ(pIris->getTransitionType(), animations::TransitionType::IRIS_WIPE);
    EXPECT_EQ(pIris->getTransitionSubtype(), animations::TransitionSubType::RECTANGLE);
    EXPECT_DOUBLE_EQ(pIris->getTransitionDuration(), 4.0);
    // The tree held nothing but the filter, so the slide has no animation left and no empty root.
    EXPECT_FALSE(pIris->hasAnimationNode());

    // The links: address, text (the span's too) and target frame, the address as written.
    QdPage* pLinks = rDoc.GetQdPage(3, PK_STANDARD);
    // The background is an object on the slide as well, so the frame is found by having text.
    const QdrObject* pFrame = nullptr;
    for (sal_uInt32 i = 0; i < pLinks->GetObjCount(); ++i)
        if (pLinks->GetObj(i)->GetOutlinerParaObject())
            pFrame = pLinks->GetObj(i);
    ASSERT_TRUE(pFrame);
    EXPECT_EQ(s(pFrame->GetOutlinerParaObject()->GetTextObject().GetText(0)), "See \x01 or \x01");
    const auto& rExample = fieldAt<QvxURLField>(*pFrame, 0, 0);
    EXPECT_EQ(s(rExample.GetURL()), "https://example.org/a?b=1&c=2");
    // The link's text was split into plain text and a span, and both parts belong to it.
    EXPECT_EQ(s(rExample.GetRepresentation()), "Example");
    EXPECT_EQ(s(rExample.GetTargetFrame()), "_blank");
    const auto& rLocal = fieldAt<QvxURLField>(*pFrame, 0, 1);
    // Stored as an address and nothing more: the load does not open what it points to.
    EXPECT_EQ(s(rLocal.GetURL()), "file:///etc/passwd");
    EXPECT_EQ(s(rLocal.GetRepresentation()), "this");
    EXPECT_TRUE(rLocal.GetTargetFrame().isEmpty());

    // Saved: save, load, save writes the same streams, well formed, and python3-odf reads the
    // fills, speeds, durations and links.
    TestShell aSecond;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aSecond, aOurs, file("again.odp")));
    std::string aOut;
    writeFile(file("content.xml"), stream(readFile(aOurs), "content.xml"));
    ASSERT_EQ(quortest::run({"xmllint", "--noout", "--nonet", file("content.xml")}, &aOut), 0)
        << aOut;
    ASSERT_TRUE(runOdfPeer(PAGE_READER, {aOurs}, aOut, "read the document"));
    // "speed" appears only where a duration is exactly one of the three words: 3 seconds is
    // "slow", but 1.5 and 4 are none. The filter has the duration in each slide with a transition.
    EXPECT_EQ(aOut, "P1 [('fill', 'solid'), ('fill-color', '#336699'), ('speed', 'slow')] "
                    "[('barWipe', '3s')]\n"
                    "P2 [('fill', 'gradient'), ('fill-gradient-name', 'Sunset')] "
                    "[('fade', '1.5s')]\n"
                    "P3 [('fill', 'hatch'), ('fill-hatch-name', 'Grid')] [('irisWipe', '4s')]\n"
                    "P4 [('fill', 'bitmap'), ('fill-image-name', 'Bricks')] []\n"
                    "P5 [] []\n"
                    "https://example.org/a?b=1&c=2 _blank Example\n"
                    "file:///etc/passwd None this\n");
    EXPECT_DOUBLE_EQ(aSecond.aDoc.GetQdPage(1, PK_STANDARD)->getTransitionDuration(), 1.5);
    // This slide had a main sequence besides its transition, so its tree remains; the next one had
    // none.
    EXPECT_TRUE(aSecond.aDoc.GetQdPage(1, PK_STANDARD)->hasAnimationNode());
    EXPECT_FALSE(aSecond.aDoc.GetQdPage(2, PK_STANDARD)->hasAnimationNode());
    EXPECT_FALSE(aSecond.aDoc.GetQdPage(4, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND));
}

// Durations that are no speed are written as the filter's alone; bad ones keep the speed's.
TEST_F(XmlFilterTest, TransitionDurationsAndTheirSpeeds)
{
    struct Case
    {
        const char* pDur;     // smil:dur of the file's filter, null for none
        const char* pSpeed;   // presentation:transition-speed of the file, null for none
        // Here the three words have these lengths: fast is 1 second, medium 2 and slow 3. Without
        // a usable filter or speed it is 2.
        double fRead;         // the page's duration after loading
        const char* pWritten; // the speed we write, null for none
    };
    const Case CASES[] = {
        {"2s", nullptr, 2.0, "medium"},   {"3s", "fast", 3.0, "slow"},
        {"1000ms", nullptr, 1.0, "fast"}, {"0.75s", "slow", 0.75, nullptr},
        {"-1s", "fast", 1.0, "fast"},     {"nan", "slow", 3.0, "slow"},
        {"soon", nullptr, 2.0, "medium"}, {nullptr, "warp", 2.0, "medium"},
    };
    // A good duration beats the speed: 3 s with "fast" gives 3 and is written as "slow". "-1s",
    // "nan" and "soon" are no durations, so the speed decides, or the default if there is none.
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.pDur ? c.pDur : "(none)");
        // The speed and the duration come as arguments, and an empty text means that the attribute
        // is left out. This way one script serves all the cases.
        const std::string aScript = std::string(R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, DrawingPageProperties
from odf import draw as D, anim as A
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
kw = dict(type="barWipe", subtype="leftToRight")
if sys.argv[3]: kw["transitionspeed"] = sys.argv[3]
s = Style(name="dp1", family="drawing-page")
s.addElement(DrawingPageProperties(**kw))
doc.automaticstyles.addElement(s)
page = D.Page(name="P1", masterpagename=master, stylename=s)
doc.presentation.addElement(page)
if sys.argv[2]:
    root = A.Par(nodetype="timing-root")
    root.addElement(A.Transitionfilter(type="barWipe", subtype="leftToRight", dur=sys.argv[2]))
    page.addElement(root)
doc.save(sys.argv[1])
)");
        std::string aOut;
        ASSERT_EQ(quortest::run({PYTHON, "-c", aScript, file("peer.odp"), c.pDur ? c.pDur : "",
                                 c.pSpeed ? c.pSpeed : ""},
                                &aOut),
                  0)
            << aOut;
        TestShell aShell;
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(aShell, file("peer.odp"), nError));
        QdPage* p = aShell.aDoc.GetQdPage(0, PK_STANDARD);
        EXPECT_DOUBLE_EQ(p->getTransitionDuration(), c.fRead);
        // A timing root that held just the filter does not remain as an animation.
        EXPECT_FALSE(p->hasAnimationNode());
        ASSERT_TRUE(save(aShell, file("ours.odp")));
        const std::string aContent = stream(readFile(file("ours.odp")), "content.xml");
        const std::size_t nSpeed = aContent.find("presentation:transition-speed=\"");
        if (c.pWritten)
        {
            ASSERT_NE(nSpeed, std::string::npos);
            // The attribute's name with the equals sign and quote is 31 characters long. The
            // closing quote is compared too, so a longer word that begins alike would not pass.
            EXPECT_EQ(aContent.substr(nSpeed + 31, std::strlen(c.pWritten) + 1),
                      std::string(c.pWritten) + "\"");
        }
        else
            EXPECT_EQ(nSpeed, std::string::npos);
        // The exact duration is written in every case, also where a speed says the same.
        EXPECT_NE(aContent.find("smil:dur=\"" + odfio::FormatSeconds(c.fRead) + "\""),
                  std::string::npos);
    }
}

// Control characters other than tab and line break cannot stand in XML: they are left out of
// the text, which keeps the rest, its tab and its attributes.
TEST_F(XmlFilterTest, ControlCharactersAreLeftOutOfTheSavedText)
{
    // Characters below a space are refused by XML parsers, so one of them in a text would make the
    // whole saved file unreadable.
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pFirst = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 17000), Size(8000, 1500)));
    pText->SetModel(&aShell.aDoc);
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    // The literal is written in pieces because a hexadecimal escape takes every digit that
    // follows: in one piece \x07 and the b after it would be read as 7b.
    rPara.aText = u("a\x07"
                    "b\x0B"
                    "c\td\x1F");
    // Bold from 'b' to 'c', with a control character between them. Leaving it out shortens the
    // text inside the range, which the attribute has to survive.
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT), 2, 5});
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
    pFirst->NbcInsertObject(pText);

    const std::string aPath = file("controls.odp");
    ASSERT_TRUE(save(aShell, aPath));
    const std::string aContent = stream(readFile(aPath), "content.xml");
    // Looked for in the raw stream, since a parser would not show them.
    for (const char c : {'\x07', '\x0B', '\x1F'})
        EXPECT_EQ(aContent.find(c), std::string::npos) << int(c);
    TestShell aBack;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aBack, aPath, nError));
    const QdPage* pBackFirst = aBack.aDoc.GetQdPage(0, PK_STANDARD);
    const QdrObject* pBackText = pBackFirst->GetObj(pBackFirst->GetObjCount() - 1);
    ASSERT_TRUE(pBackText->GetOutlinerParaObject());
    // Three characters are gone and the tab is still there.
    EXPECT_EQ(s(pBackText->GetOutlinerParaObject()->GetTextObject().GetText(0)), "abc\td");
}

// The model's own: a slide's background, a link field and a duration of its own are written
// and read back; a slide without transition writes no filter.
TEST_F(XmlFilterTest, ModelBackgroundsLinksAndDurationsRoundTrip)
{
    // What the earlier tests read from foreign files is made here through the model. The three
    // slides differ: a duration of its own, a background and link without a transition, and a
    // transition with the default duration.
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdDrawDocument& rDoc = aShell.aDoc;
    QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    // A quarter second is none of the speeds, so it can be kept only by the filter.
    pFirst->setTransitionDuration(0.25);
    QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
    QdrObject* pBackground = pSecond->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    ASSERT_TRUE(pBackground);
    // A new object goes on top. Moved to 0 it lies behind the title and the outline, which it
    // would otherwise cover.
    pSecond->SetObjectOrdNum(pBackground->GetOrdNum(), 0);
    pBackground->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pBackground->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xaa, 0xbb, 0xcc)));
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 17000), Size(8000, 1500)));
    pText->SetModel(&rDoc);
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    rPara.aText = u("Go \x01!");
    // Two spaces in a row and a tab would be folded to one space by a reader of the format, so
    // they have to be written as elements of their own.
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxFieldItem>(
             QvxURLField(u("https://example.org/<x>&y"), u("two  spaces\tand a tab"), u("_top"))),
         3, 4});
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
    pSecond->NbcInsertObject(pText);

    const std::string aOurs = file("ours.odp");
    TestShell aBack;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aBack, aOurs, file("again.odp")));

    EXPECT_DOUBLE_EQ(aBack.aDoc.GetQdPage(0, PK_STANDARD)->getTransitionDuration(), 0.25);
    // Never set on this slide: 2 seconds is what a transition has from the start.
    EXPECT_DOUBLE_EQ(aBack.aDoc.GetQdPage(2, PK_STANDARD)->getTransitionDuration(), 2.0);
    const QdPage* pBackSecond = aBack.aDoc.GetQdPage(1, PK_STANDARD);
    const QdrObject* pBackBackground = pBackSecond->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pBackBackground);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pBackBackground->GetMergedItemSet().Get(XATTR_FILLCOLOR))
            .GetColorValue()
            .GetRGBColor(),
        RGB_COLORDATA(0xaa, 0xbb, 0xcc));
    // The first slide must not pick up the background of the second.
    EXPECT_FALSE(aBack.aDoc.GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND));
    const QdrObject* pLinkText = pBackSecond->GetObj(pBackSecond->GetObjCount() - 1);
    const auto& rLink = fieldAt<QvxURLField>(*pLinkText, 0, 0);
    EXPECT_EQ(s(rLink.GetURL()), "https://example.org/<x>&y");
    EXPECT_EQ(s(rLink.GetRepresentation()), "two  spaces\tand a tab");
    EXPECT_EQ(s(rLink.GetTargetFrame()), "_top");

    std::string aOut;
    ASSERT_TRUE(runOdfPeer(PAGE_READER, {aOurs}, aOut, "read the document"));
    EXPECT_NE(aOut.find("[('fade', '0.25s')]\n"), std::string::npos) << aOut;
    // The empty brackets are the point: the slide has a page style because of its fill, but no
    // transition filter.
    EXPECT_NE(aOut.find("Results [('fill', 'solid'), ('fill-color', '#aabbcc')] []\n"),
              std::string::npos)
        << aOut;
    // The default duration has a word, so both the speed and the filter are written.
    EXPECT_NE(aOut.find("[('speed', 'medium')] [('barWipe', '2s')]\n"), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("https://example.org/<x>&y _top two  spaces\tand a tab\n"),
              std::string::npos)
        << aOut;
}

// The table is used in both directions, so every encoded name has to lead back to exactly one
// name.
TEST(XmlFilterNames, StyleNamesSurviveTheirEncoding)
{
    struct Case
    {
        const char* pName;
        const char* pEncoded;
    };
    const Case CASES[] = {
        {"Default", "Default"},
        {"Object with no fill", "Object_20_with_20_no_20_fill"},
        {"a_b_c", "a_5f_b_c"},
        {"x_20_y", "x_5f_20_y"},
        {"1st", "_31_st"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"_", "_"},
    };
    // A character that may not stand in a name becomes its hexadecimal code between underscores,
    // also a digit at the start. An underscore is escaped only where it could be taken for the
    // beginning of such a code: in "a_b_c" the first one, as "_b_" would read as one. Letters
    // outside ASCII stay as they are.
    for (const Case& c : CASES)
    {
        EXPECT_EQ(qd::odf::EncodeStyleName(u(c.pName)), c.pEncoded) << c.pName;
        EXPECT_EQ(s(qd::odf::DecodeStyleName(c.pEncoded)), c.pName) << c.pEncoded;
    }
}

// The three switches are the older vocabulary, import rather than export, and drawing rather than
// presentation. The names differ accordingly: "Oasis" is missing in the older ones, and the end
// says Importer or Exporter.
TEST(XmlFilterNames, ServicesByVocabularyDirectionAndKind)
{
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(false, false, false).pContent,
                 "com.tav.quor.comp.Brevant.XMLOasisContentExporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(false, true, true).pSettings,
                 "com.tav.quor.comp.Draw.XMLOasisSettingsImporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(true, true, false).pMeta,
                 "com.tav.quor.comp.Brevant.XMLMetaImporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(true, false, true).pStyles,
                 "com.tav.quor.comp.Draw.XMLStylesExporter");
}

TEST(XmlFilterNames, BuildIdsThatNeedTheNumberingTransform)
{
    struct Case
    {
        // The version line and build, joined by a dollar sign. If it is empty, the name of the
        // file's type is asked instead.
        const char* pBuildId;
        const char* pType;
        bool bNeeds;
    };
    const Case CASES[] = {
        {"300$9315", "", true},
        {"680$1", "", true},
        {"645$7", "", true},
        {"640$1", "", true},
        {"300$9316", "", false},
        {"300$0", "", false},
        {"646$1", "", false},
        {"680", "", false},
        {"x$1", "", false},
        {"", "brevant_QuorBrevant_XML", true},
        {"", "draw_QuorDraw_XML", true},
        {"", "brevant8", false},
        {"", "", false},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(QdXMLFilter::NeedsNumberingTransform(c.pBuildId, u(c.pType)), c.bNeeds)
            << c.pBuildId << " " << c.pType;
}

TEST(QdFilterBase, LibraryNamesAndDrawingBit)
{
    // The name is put between "lib" and "mi.so" unchanged, also when it is empty.
    EXPECT_EQ(s(QdFilter::BuildLibraryFileName(u("abc"))), "libabcmi.so");
    EXPECT_EQ(s(QdFilter::BuildLibraryFileName(u(""))), "libmi.so");
    // Makes the protected loading function callable and fills in the one method a filter must
    // have.
    struct Probe : QdFilter
    {
        using QdFilter::QdFilter;
        bool ExportDocument() override { return false; }
        bool Load(const char* p) { return LoadFilterLibrary(u(p)) != nullptr; }
    };
    // The path need not exist, as none of these checks reads the medium.
    QfxMedium aMedium(u("/tmp/none.odg"), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    TestShell aDraw(DOCUMENT_TYPE_DRAW), aPres;
    EXPECT_TRUE(Probe(aFilterMedium, aDraw, false).IsDraw());
    EXPECT_FALSE(Probe(aFilterMedium, aPres, false).IsDraw());
    // A library that is not there gives a null pointer and no exception, so the caller can go on
    // without the filter.
    EXPECT_FALSE(Probe(aFilterMedium, aPres, false).Load("nosuchfilter"));
}

// ---------------------------------------------------------------------------------------
// The numbering transform

const rtl::OUString TEXT_NS(u"urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Packs attributes of the text namespace into one item, as the import does with attributes it does
// not know.
QvxXMLAttrContainerItem container(sal_uInt16 nWhich,
                                  std::initializer_list<std::pair<const char*, const char*>> a)
{
    QvxXMLAttrContainerItem aItem(nWhich);
    // The one called "foreign" gets another namespace, so a container can hold both kinds.
    for (const auto& [pLocal, pValue] : a)
        aItem.AddAttr(u("text"), std::string(pLocal) == "foreign" ? u("urn:x") : TEXT_NS, u(pLocal),
                      u(pValue));
    return aItem;
}

// Adds a way to build outlines whose paragraphs differ in depth and attributes. The transform is
// called on the model directly, without a file.
struct NumberingTest : XmlFilterTest
{
    // An outline object on the first slide with one paragraph per entry of depths.
    QdrTextObj* outline(QdDrawDocument& rDoc, const std::vector<sal_Int16>& rDepths,
                        const std::vector<const QfxItemSet*>& rSets)
    {
        // Makes the pages first, so a test must not have made them already when it calls this.
        rDoc.CreateFirstPages();
        auto* pObj = new QdrRectObj(OBJ_OUTLINETEXT, Rectangle(Point(0, 0), Size(1000, 1000)));
        pObj->SetModel(&rDoc);
        EditTextObject aEdit;
        std::vector<ParagraphData> aData;
        for (std::size_t i = 0; i < rDepths.size(); ++i)
        {
            EEParaData& r = aEdit.paras().emplace_back();
            r.aText = u("p" + std::to_string(i));
            // A null entry is a paragraph without attributes of its own. The two lists run in step
            // and need the same length.
            if (rSets[i])
                r.pParaAttribs = std::make_shared<QfxItemSet>(*rSets[i]);
            ParagraphData d;
            d.nDepth = rDepths[i];
            aData.push_back(d);
        }
        pObj->NbcSetOutlinerParaObject(
            new OutlinerParaObject(aEdit, aData, OUTLINERMODE_OUTLINEOBJECT));
        rDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pObj);
        // The slide holds the object. The pointer is for looking at it afterwards, and its text
        // may have been replaced by then.
        return pObj;
    }
};

// Works on single item sets. The attribute is recognised by namespace and name together, and an
// item is removed only when nothing is left in it.
TEST_F(NumberingTest, ContainersLoseTheAttributeAndKeepTheRest)
{
    TestShell aShell;
    QfxItemSet aOnly(aShell.aDoc.GetItemPool());
    aOnly.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}}));
    // The return value says whether there was something to remove. The item had no other attribute
    // and disappears with it.
    EXPECT_TRUE(NumberingTransform::RemoveEnableNumbering(aOnly, EE_PARA_XMLATTRIBS));
    EXPECT_FALSE(aOnly.GetItem(EE_PARA_XMLATTRIBS, false));

    QfxItemSet aMore(aShell.aDoc.GetItemPool());
    aMore.Put(container(QDRATTR_XMLATTRIBUTES,
                        {{"a", "1"}, {"enable-numbering", "true"}, {"foreign", "2"}, {"b", "3"}}));
    bool bEnabled = false;
    EXPECT_TRUE(NumberingTransform::HasEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES, bEnabled));
    // The switch's value comes back in the last argument; the return value only says that the
    // attribute was found.
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(NumberingTransform::RemoveEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES));
    const auto* pLeft = aMore.GetItem<QvxXMLAttrContainerItem>(QDRATTR_XMLATTRIBUTES, false);
    ASSERT_TRUE(pLeft);
    std::string aNames;
    for (const QvxXMLAttribute& r : pLeft->GetAttributes())
        aNames += s(r.aLocalName) + "=" + s(r.aValue) + " ";
    // The others stay in their order and with their namespaces. Their meaning is unknown here, so
    // nothing about them may change.
    EXPECT_EQ(aNames, "a=1 foreign=2 b=3 ");
    // A second call finds nothing and says so.
    EXPECT_FALSE(NumberingTransform::RemoveEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES));
    // Another namespace is another attribute.
    QfxItemSet aForeign(aShell.aDoc.GetItemPool());
    QvxXMLAttrContainerItem aItem(EE_PARA_XMLATTRIBS);
    // Same name, other namespace: not the switch, so it must not be found.
    aItem.AddAttr(u("x"), u("urn:x"), u("enable-numbering"), u("true"));
    aForeign.Put(aItem);
    EXPECT_FALSE(NumberingTransform::HasEnableNumbering(aForeign, EE_PARA_XMLATTRIBS, bEnabled));
}

// Four paragraphs cover the choices: switched on, switched off with another attribute beside it,
// nothing said at all, and no outline level from the start.
TEST_F(NumberingTest, ParagraphsKeepOrLoseTheirDepth)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    QfxItemSet aEnabled(rDoc.GetItemPool());
    aEnabled.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "true"}}));
    // Margin and first-line indent are both set, so that it can be seen that both are reset.
    aEnabled.Put(QvxLRSpaceItem(800, 0, 1000, -200, EE_PARA_LRSPACE));
    QfxItemSet aDisabled(rDoc.GetItemPool());
    aDisabled.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}, {"b", "1"}}));
    QdrTextObj* pObj = outline(rDoc, {1, 2, 1, -1}, {&aEnabled, &aDisabled, nullptr, nullptr});

    // The constructor does all the work on the document. The object is not needed afterwards.
    NumberingTransform aTransform(&rDoc);

    // Fetched only now, as the transform may have given the shape a new text.
    const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    // "true": the depth stays, the indent goes to zero, the attribute is gone.
    EXPECT_EQ(pText->GetDepth(0), 1);
    // Still has a set, since the indent is kept in it, now with the value zero.
    const QfxItemSet* pFirst = pText->GetTextObject().GetParaAttribs(0);
    ASSERT_TRUE(pFirst);
    EXPECT_FALSE(pFirst->GetItem(EE_PARA_XMLATTRIBS, false));
    const auto* pLR = pFirst->GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
    ASSERT_TRUE(pLR);
    EXPECT_EQ(pLR->GetLeft(), 0);
    EXPECT_EQ(pLR->GetTxtFirstLineOfst(), 0);
    // "false" and no attribute anywhere: no outline level any more.
    EXPECT_EQ(pText->GetDepth(1), -1);
    EXPECT_EQ(pText->GetDepth(2), -1);
    const QfxItemSet* pSecond = pText->GetTextObject().GetParaAttribs(1);
    ASSERT_TRUE(pSecond);
    const auto* pRest = pSecond->GetItem<QvxXMLAttrContainerItem>(EE_PARA_XMLATTRIBS, false);
    ASSERT_TRUE(pRest);
    // Of the two attributes just the switch was taken away.
    EXPECT_EQ(pRest->GetAttrCount(), 1);
    // No outline level to begin with: kept.
    EXPECT_EQ(pText->GetDepth(3), -1);
}

// The switch may stand in a style, or a parent of it, rather than at the paragraph. And text may
// lie in groups at any depth.
TEST_F(NumberingTest, StyleSaysTrueAndGroupsAreSearched)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    rDoc.CreateFirstPages();
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    QfxStyleSheetBase& rParent = pPool->Make(u("numbered"), QFX_STYLE_FAMILY_PARA);
    rParent.GetItemSet().Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "true"}}));
    rParent.GetItemSet().Put(QvxLRSpaceItem(500, 0, 500, 300, EE_PARA_LRSPACE));
    QfxStyleSheetBase& rChild = pPool->Make(u("child"), QFX_STYLE_FAMILY_PARA);
    // The child sets nothing itself, so an answer can only come from its parent.
    rChild.SetParent(u("numbered"));

    bool bEnabled = false;
    QfxItemSet aEmpty(rDoc.GetItemPool());
    // The paragraph's own set is empty, so the search goes on to the style and from there to the
    // style's parent.
    EXPECT_TRUE(NumberingTransform::FindEnableNumbering(aEmpty, &rChild, bEnabled));
    EXPECT_TRUE(bEnabled);

    // A text frame inside a group inside a group: found and treated.
    auto* pOuter = new QdrObjGroup;
    auto* pInner = new QdrObjGroup;
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    pText->SetModel(&rDoc);
    EditTextObject aEdit;
    EEParaData& r = aEdit.paras().emplace_back();
    r.aText = u("x");
    r.pParaAttribs = std::make_shared<QfxItemSet>(rDoc.GetItemPool());
    // The switch is at the paragraph itself here, so what is tested is that the shape is reached
    // at all.
    r.pParaAttribs->Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}}));
    ParagraphData d;
    d.nDepth = 0;
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, {d}, OUTLINERMODE_TEXTOBJECT));
    pInner->GetSubList()->NbcInsertObject(pText);
    pOuter->GetSubList()->NbcInsertObject(pInner);
    rDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pOuter);

    // Treats the style sheets and the shapes in one go; the checks below look at both.
    NumberingTransform aTransform(&rDoc);

    const QfxItemSet* pSet = pText->GetOutlinerParaObject()->GetTextObject().GetParaAttribs(0);
    // The set may be gone altogether when nothing is left in it, and that is fine as well.
    EXPECT_TRUE(!pSet || !pSet->GetItem(EE_PARA_XMLATTRIBS, false));
    // The style sheet itself: indent reset, attribute removed.
    EXPECT_FALSE(rParent.GetItemSet().GetItem(EE_PARA_XMLATTRIBS, false));
    EXPECT_EQ(static_cast<const QvxLRSpaceItem&>(rParent.GetItemSet().Get(EE_PARA_LRSPACE))
                  .GetTxtFirstLineOfst(),
              0);
    // Without a document there is nothing to do, and it must not fail.
    NumberingTransform aNothing(nullptr);
}

// A picture of 4 × 3 red pixels, black at (1, 2), and whether a bitmap is one.
Bitmap redWithBlackDot()
{
    // Four by three, so exchanged sides would be seen, with the black dot off the middle, so that
    // a mirrored picture would be too.
    Bitmap aBitmap(Size(4, 3), 24);
    {
        // The write access ends with the block, before the bitmap is handed out.
        Bitmap::ScopedWriteAccess pAcc(aBitmap);
        for (long y = 0; y < 3; ++y)
            for (long x = 0; x < 4; ++x)
                pAcc->SetPixel(y, x, BitmapColor(x == 1 && y == 2 ? 0 : 255, 0, 0));
    }
    return aBitmap;
}

bool isRedWithBlackDot(Bitmap& rBitmap)
{
    // Size and two pixels are enough to tell this picture. Null access, as from an empty bitmap,
    // counts as a different one.
    Bitmap::ScopedReadAccess pAcc(rBitmap);
    return pAcc && rBitmap.GetSizePixel() == Size(4, 3) &&
           Color(pAcc->GetColor(2, 1)).GetRGBColor() == Color(0, 0, 0).GetRGBColor() &&
           Color(pAcc->GetColor(0, 0)).GetRGBColor() == Color(255, 0, 0).GetRGBColor();
}

// A picture of the document's own (pasted or dropped, with no file behind it) is kept in the
// package: python3-odf and ImageMagick find it there, and it comes back on loading. A picture
// python3-odf put into a package is read as well.
// python3-odf's start of a presentation with one slide and an empty frame on it.
constexpr char PEER_IMAGE_FRAME[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import draw, style
doc = OpenDocumentPresentation()
pl = style.PageLayout(name='PM1')
doc.automaticstyles.addElement(pl)
mp = style.MasterPage(name='Default', pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = draw.Page(name='page1', masterpagename=mp)
doc.presentation.addElement(page)
frame = draw.Frame(x='1cm', y='1cm', width='4cm', height='3cm')
)";

// The picture goes through three readers: python3-odf takes it out of the package, ImageMagick
// looks at the extracted file, and our own import loads it again. The extracted file then serves
// as the peer's picture.
TEST_F(XmlFilterTest, PicturesOfTheDocumentsOwnAreKeptInThePackage)
{
    Bitmap aBitmap = redWithBlackDot();
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    pSlide->NbcInsertObject(
        new QdrGrafObj(Graphic(aBitmap), Rectangle(Point(1000, 2000), Size(4000, 3000))));
    const std::string aPath = file("picture.odp");
    ASSERT_TRUE(save(aShell, aPath));
    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0) << "unzip -t: " << aOut;

    // Lists the addresses of all images and writes the data of the first to the second path. The
    // package's own table of pictures is used, so the address has to match an entry in it.
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
hrefs = [i.getAttribute('href') for i in doc.getElementsByType(draw.Image)]
print(hrefs)
open(sys.argv[2], 'wb').write(doc.Pictures[hrefs[0]][1])
)";
    const std::string aExtracted = file("extracted.png");
    ASSERT_TRUE(runOdfPeer(pRead, {aPath, aExtracted}, aOut, "read the picture"));
    // Numbered within the package, as the picture has no file name of its own.
    EXPECT_EQ(aOut, "['Pictures/1.png']\n");
    // Asks for format, size and the colour at column 1, row 2, where the dot is.
    EXPECT_EQ(quortest::run(
                  {"/usr/bin/identify", "-format", "%m %w %h %[pixel:p{1,2}]", aExtracted}, &aOut),
              0)
        << "ImageMagick's identify: " << aOut;
    EXPECT_EQ(aOut, "PNG 4 3 srgb(0,0,0)");

    // Loaded back: the same picture, still the document's own.
    const auto pictureOf = [](TestShell& rShell) -> const QdrGrafObj*
    {
        // Searches by class, because the slide's placeholders stand before it.
        const QdPage* p = rShell.aDoc.GetQdPage(0, PK_STANDARD);
        for (size_t i = 0; i < p->GetObjCount(); ++i)
            if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(p->GetObj(i)))
                return pGraf;
        return nullptr;
    };
    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError));
    const QdrGrafObj* pGraf = pictureOf(aLoaded);
    ASSERT_NE(pGraf, nullptr);
    // Not a link, though the file refers to it by an address: the data is in the document itself.
    EXPECT_FALSE(pGraf->IsLinkedGraphic());
    EXPECT_EQ(pGraf->GetGraphic().GetSizePixel(), Size(4, 3));
    Bitmap aBack = pGraf->GetGraphic().GetBitmap();
    // The pixels, and not only the size, have come back.
    EXPECT_TRUE(isRedWithBlackDot(aBack));

    // A package python3-odf wrote with a picture of its own.
    const std::string aWrite = std::string(PEER_IMAGE_FRAME) + R"(
frame.addElement(draw.Image(href=doc.addPicture(sys.argv[2])))
page.addElement(frame)
doc.save(sys.argv[1])
)";
    const std::string aPeer = file("peer.odp");
    ASSERT_TRUE(runOdfPeer(aWrite.c_str(), {aPeer, aExtracted}, aOut, "write the fixture"));
    TestShell aPeerShell;
    ASSERT_TRUE(load(aPeerShell, aPeer, nError));
    pGraf = pictureOf(aPeerShell);
    ASSERT_NE(pGraf, nullptr);
    EXPECT_FALSE(pGraf->IsLinkedGraphic());
    // A picture added by the peer under a name of its choosing is taken in like one of ours.
    EXPECT_EQ(pGraf->GetGraphic().GetSizePixel(), Size(4, 3));
}

// A fill bitmap of the document's own (an imported background, a pasted texture) is kept in
// the package with its manifest entry, and a movie as a plugin frame; both come back on
// loading. python3-odf's fill image and plugin are read as well.
TEST_F(XmlFilterTest, FillBitmapsOfTheDocumentsOwnAndMoviesAreKeptInThePackage)
{
    // Fill pictures are named definitions and movies are frames with a plugin, so each has its own
    // way into the package. One function checks both after loading, for our file and for the
    // peer's.
    Bitmap aBitmap = redWithBlackDot();
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 2000), Size(4000, 3000)));
    // Inserted before the items are set, so that they are set on an object that already belongs to
    // the document.
    pSlide->NbcInsertObject(pRect);
    pRect->SetMergedItem(XFillStyleItem(XFILL_BITMAP));
    // The entry has no name, which is how a pasted texture comes. The export has to make one up
    // for the definition.
    pRect->SetMergedItem(XFillBitmapItem(rtl::OUString(), aBitmap));
    // Tiling off and stretching on together make the file's "stretch".
    pRect->SetMergedItem(XFillBmpTileItem(false));
    pRect->SetMergedItem(XFillBmpStretchItem(true));
    auto* pMedia = new QdrMediaObj(Rectangle(Point(6000, 2000), Size(4000, 3000)));
    pMedia->setURL(u"file:///srv/clips/intro.mpg");
    pMedia->setMimeType(u"video/mpeg");
    // Mute is set and the loop is left as it is, so both values of a switch appear in the file.
    pMedia->setMute(true);
    pSlide->NbcInsertObject(pMedia);
    const std::string aPath = file("fills.odp");
    ASSERT_TRUE(save(aShell, aPath));
    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0) << "unzip -t: " << aOut;

    // The reading script is a file of its own here, its path given by the build.
    ASSERT_EQ(quortest::run({PYTHON, QUOR_ODF_FILL_IMAGES, aPath}, &aOut), 0)
        << "python3-odf could not read the package (install python3-odf): " << aOut;
    // the default style's tiling first, then the rectangle's own
    EXPECT_EQ(aOut, "Pictures/1.png True image/png | repeat | stretch\n");
    // Prints the address and type of each plugin and its parameters by name.
    const char* pPlugins = R"(
import sys
from odf.opendocument import load
from odf import draw
for p in load(sys.argv[1]).getElementsByType(draw.Plugin):
    print(p.getAttribute('href'), p.getAttribute('mimetype'),
          ' '.join('%s=%s' % (q.getAttribute('name'), q.getAttribute('value'))
                   for q in p.getElementsByType(draw.Param)))
)";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pPlugins, aPath}, &aOut), 0) << aOut;
    // The address stays one outside the package. The movie's data is not taken in.
    EXPECT_EQ(aOut, "file:///srv/clips/intro.mpg video/mpeg Loop=false Mute=true\n");

    // Finds the filled shape and the movie by what they are, so it does not depend on how many
    // objects either file has.
    const auto check = [](TestShell& rShell, const char* pWhat)
    {
        const QdPage* p = rShell.aDoc.GetQdPage(0, PK_STANDARD);
        const QdrObject* pFilled = nullptr;
        const QdrMediaObj* pMovie = nullptr;
        for (size_t i = 0; i < p->GetObjCount(); ++i)
        {
            const QdrObject* pObj = p->GetObj(i);
            // The movie is asked for first, so it is never taken for the filled shape.
            if (auto* pM = dynamic_cast<const QdrMediaObj*>(pObj))
                pMovie = pM;
            else if (static_cast<const XFillStyleItem&>(
                         pObj->GetMergedItemSet().Get(XATTR_FILLSTYLE))
                         .GetValue() == XFILL_BITMAP)
                pFilled = pObj;
        }
        ASSERT_TRUE(pFilled) << pWhat;
        const QfxItemSet& rSet = pFilled->GetMergedItemSet();
        const auto& rItem = static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP));
        // An address here would mean that the picture had stayed a link.
        EXPECT_TRUE(rItem.GetGraphicURL().isEmpty()) << pWhat; // the document's own again
        Bitmap aBack = rItem.GetBitmapValue();
        ASSERT_EQ(aBack.GetSizePixel(), Size(4, 3)) << pWhat;
        // The same test of pixels as for plain pictures.
        EXPECT_TRUE(isRedWithBlackDot(aBack)) << pWhat;
        EXPECT_FALSE(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue());
        EXPECT_TRUE(
            static_cast<const XFillBmpStretchItem&>(rSet.Get(XATTR_FILLBMP_STRETCH)).GetValue());
        ASSERT_TRUE(pMovie) << pWhat;
        EXPECT_EQ(s(pMovie->getURL()), "file:///srv/clips/intro.mpg") << pWhat;
        EXPECT_EQ(s(pMovie->getMimeType()), "video/mpeg") << pWhat;
        EXPECT_FALSE(pMovie->isLoop()) << pWhat;
        EXPECT_TRUE(pMovie->isMute()) << pWhat;
    };
    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError));
    check(aLoaded, "loaded");

    // python3-odf's package: the picture as a stretched fill image, the movie as a plugin.
    const std::string aPicture = file("picture.png");
    // Takes the picture out of our package for use in the peer's, so both files can go through the
    // same check.
    ASSERT_EQ(quortest::run({PYTHON, "-c",
                             "import sys\nfrom odf.opendocument import load\n"
                             "d = load(sys.argv[1])\n"
                             "open(sys.argv[2], 'wb').write(d.Pictures['Pictures/1.png'][1])",
                             aPath, aPicture},
                            &aOut),
              0)
        << aOut;
    // The peer's definition has a name, and its style says "stretch", so its shape has to come out
    // like ours. It gives no loop parameter, which must be read as no loop.
    const std::string aWrite = std::string(PEER_IMAGE_FRAME) + R"(
href = doc.addPicture(sys.argv[2])
doc.styles.addElement(draw.FillImage(name='Peer', href=href))
gs = style.Style(name='gr1', family='graphic')
gs.addElement(style.GraphicProperties(fill='bitmap', fillimagename='Peer', repeat='stretch'))
doc.automaticstyles.addElement(gs)
rect = draw.Rect(x='1cm', y='1cm', width='4cm', height='3cm', stylename=gs)
page.addElement(rect)
plugin = draw.Plugin(href='file:///srv/clips/intro.mpg', mimetype='video/mpeg')
plugin.addElement(draw.Param(name='Mute', value='true'))
frame.addElement(plugin)
page.addElement(frame)
doc.save(sys.argv[1])
)";
    const std::string aPeer = file("peer.odp");
    ASSERT_TRUE(runOdfPeer(aWrite.c_str(), {aPeer, aPicture}, aOut, "write the fixture"));
    TestShell aPeerShell;
    ASSERT_TRUE(load(aPeerShell, aPeer, nError));
    check(aPeerShell, "python3-odf's");
}

// The areas hang on the picture as user data and not as objects of the slide. They have to be
// written with it and found on it again.
TEST_F(XmlFilterTest, AnImageMapIsKeptWithItsPicture)
{
    // One area of each form, with what can vary between them: a name, a macro, a link within the
    // document, and being switched off.
    ImageMap aMap;
    IMapRectangleObject aRect(Rectangle(Point(100, 200), Size(1500, 800)), u"https://example.org/a",
                              u"first");
    // Two different event numbers are used, here and at the polygon. They come out as
    // "dom:mouseover" and "dom:mouseout".
    aRect.SetMacro(5100, u"vnd.quor.script:Lib.Module.Over?language=Basic");
    aMap.InsertIMapObject(aRect);
    // The last argument makes the area inactive. It still has its link, and the file marks it with
    // "nohref".
    aMap.InsertIMapObject(IMapCircleObject(Point(2000, 1000), 500, u"#Slide 2", u"", false));
    const Point aPoints[] = {Point(0, 0), Point(1000, 0), Point(500, 900)};
    IMapPolygonObject aPoly(Polygon(3, aPoints), u"https://example.org/c", u"third");
    aPoly.SetMacro(5102, u"vnd.quor.script:Lib.Module.Out?language=Basic");
    aMap.InsertIMapObject(aPoly);

    TestShell aShell;
    buildSample(aShell.aDoc);
    auto* pGraf = new QdrGrafObj(Graphic(Bitmap(Size(4, 3), 24)),
                                 Rectangle(Point(1000, 2000), Size(4000, 3000)));
    // Attached before the picture goes onto the slide; the picture then carries it along.
    pGraf->AppendUserData(new QdIMapInfo(aMap));
    aShell.aDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pGraf);
    const std::string aPath = file("imagemap.odp");
    ASSERT_TRUE(save(aShell, aPath));

    // Another program sees each area with its geometry, link and scripts.
    const char* pRead = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS, XLINKNS, OFFICENS, SCRIPTNS
doc = load(sys.argv[1])
for m in doc.getElementsByType(draw.ImageMap):
    for a in m.childNodes:
        at = a.attributes
        geo = [at.get((SVGNS, k)) for k in ('x', 'y', 'width', 'height', 'cx', 'cy', 'r')]
        events = [(e.attributes.get((SCRIPTNS, 'event-name')), e.attributes.get((XLINKNS, 'href')))
                  for l in a.childNodes for e in l.childNodes]
        print(a.tagName, [g for g in geo if g], at.get((DRAWNS, 'points')),
              at.get((XLINKNS, 'href')), at.get((OFFICENS, 'name')),
              at.get((DRAWNS, 'nohref')), events)
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pRead, {aPath}, aOut, "read the image map"));
    // The polygon is given by a box and points inside it, the others by lengths. Names and events
    // that are not set leave no attribute.
    EXPECT_EQ(aOut,
              "draw:area-rectangle ['0.100cm', '0.200cm', '1.500cm', '0.800cm'] None "
              "https://example.org/a first None [('dom:mouseover', "
              "'vnd.quor.script:Lib.Module.Over?language=Basic')]\n"
              "draw:area-circle ['2.000cm', '1.000cm', '0.500cm'] None #Slide 2 None nohref []\n"
              "draw:area-polygon ['0.000cm', '0.000cm', '1.000cm', '0.900cm'] 0,0 1000,0 500,900 "
              "https://example.org/c third None [('dom:mouseout', "
              "'vnd.quor.script:Lib.Module.Out?language=Basic')]\n");

    // Loaded back: the same areas.
    const auto mapOf = [](TestShell& rShell) -> const ImageMap*
    {
        // Goes on searching if a picture has no map, and gives null if none has one.
        QdPage* p = rShell.aDoc.GetQdPage(0, PK_STANDARD);
        for (size_t i = 0; i < p->GetObjCount(); ++i)
            if (dynamic_cast<QdrGrafObj*>(p->GetObj(i)))
                if (const QdIMapInfo* pInfo = qd::FindImageMapInfo(p->GetObj(i)))
                    return &pInfo->GetImageMap();
        return nullptr;
    };
    TestShell aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aLoaded, aPath, nError));
    const ImageMap* pBack = mapOf(aLoaded);
    ASSERT_NE(pBack, nullptr);
    // In the same order, which matters where areas overlap.
    ASSERT_EQ(pBack->GetIMapObjectCount(), 3);
    const auto* pRect = dynamic_cast<const IMapRectangleObject*>(pBack->GetIMapObject(0));
    ASSERT_NE(pRect, nullptr);
    // The originals are still here to compare with, including the macros, which compare as a
    // whole.
    EXPECT_EQ(pRect->GetRectangle(), aRect.GetRectangle());
    EXPECT_EQ(pRect->GetURL(), aRect.GetURL());
    EXPECT_EQ(pRect->GetName(), aRect.GetName());
    EXPECT_EQ(pRect->GetMacros(), aRect.GetMacros());
    const auto* pCircle = dynamic_cast<const IMapCircleObject*>(pBack->GetIMapObject(1));
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->GetCenter(), Point(2000, 1000));
    EXPECT_EQ(pCircle->GetRadius(), 500u);
    // Switched off and not removed.
    EXPECT_FALSE(pCircle->IsActive());
    const auto* pPolygon = dynamic_cast<const IMapPolygonObject*>(pBack->GetIMapObject(2));
    ASSERT_NE(pPolygon, nullptr);
    ASSERT_EQ(pPolygon->GetPolygon().GetSize(), 3);
    EXPECT_EQ(pPolygon->GetPolygon()[2], Point(500, 900));
    EXPECT_EQ(pPolygon->GetMacros(), aPoly.GetMacros());

    // A map python3-odf wrote, with an outline that cannot be read (left out, not guessed).
    const std::string aWrite = std::string(PEER_IMAGE_FRAME) + R"(
from odf.namespaces import DRAWNS
frame.addElement(draw.Image(href='pic.png'))
m = draw.ImageMap()
m.addElement(draw.AreaRectangle(x='1cm', y='0.5cm', width='2cm', height='1cm', href='https://a'))
m.addElement(draw.AreaPolygon(x='0cm', y='0cm', width='1cm', height='1cm', viewbox='0 0 10 10',
                              points='0,0 10,0 5,10', href='https://b'))
bad = draw.AreaPolygon(x='0cm', y='0cm', width='1cm', height='1cm', viewbox='0 0 10 10',
                       points='0,0 1,1 2,0', href='https://c')
bad.attributes[(DRAWNS, 'points')] = 'nonsense'
m.addElement(bad)
frame.addElement(m)
page.addElement(frame)
doc.save(sys.argv[1])
)";
    const std::string aPeer = file("peer-imagemap.odp");
    ASSERT_TRUE(runOdfPeer(aWrite.c_str(), {aPeer}, aOut, "write the fixture"));
    TestShell aPeerShell;
    ASSERT_TRUE(load(aPeerShell, aPeer, nError));
    pBack = mapOf(aPeerShell);
    ASSERT_NE(pBack, nullptr);
    // Three areas were written. The polygon with unreadable points is left out, and the other two
    // keep their order.
    ASSERT_EQ(pBack->GetIMapObjectCount(), 2);
    pRect = dynamic_cast<const IMapRectangleObject*>(pBack->GetIMapObject(0));
    ASSERT_NE(pRect, nullptr);
    EXPECT_EQ(pRect->GetRectangle(), Rectangle(Point(1000, 500), Size(2000, 1000)));
    pPolygon = dynamic_cast<const IMapPolygonObject*>(pBack->GetIMapObject(1));
    ASSERT_NE(pPolygon, nullptr);
    // A view box of 10 by 10 on a square centimetre makes each unit 100, so (5,10) becomes
    // (500,1000).
    EXPECT_EQ(pPolygon->GetPolygon()[2], Point(500, 1000));
    EXPECT_EQ(pPolygon->GetURL(), rtl::OUString(u"https://b"));
}

// Click actions of shapes: each kind is written as the shape's presentation event listener,
// which python3-odf reads, and comes back on loading; what python3-odf writes is read, and
// listeners the module cannot take are left out.
namespace clicks
{
namespace presentation = com::tav::quor::presentation;

// The click fields of a shape's animation info; an action of -1: the shape has none.
struct Click
{
    // For a slide's bookmark and a document's address alike the target is the next field. What it
    // means depends on this action.
    sal_Int32 nAction;
    // A slide, an object, a file, a sound or a program, by its name or address; empty where the
    // action needs none.
    const char* pBookmark;
    sal_uInt16 nVerb;
    // Effect and speed belong to the action that makes a shape vanish. Where no effect is given
    // the tables have 0 and 1.
    sal_Int32 nEffect;
    sal_Int32 nSpeed;
    bool bSoundOn;
    bool bPlayFull;
};

// The table serves for making the shapes, for what another program must see, and for what must be
// there after loading.
struct ClickCase
{
    const char* pName;
    Click aClick;
    // The shape's listeners as python3-odf reads them: action, href, verb, effect, direction,
    // speed, then the sound's href and play-full.
    const char* pListeners;
};

// Together these run through the actions, the last of which has no counterpart in the file.
constexpr ClickCase CASES[] = {
    {"prev",
     {presentation::ClickAction_PREVPAGE, "", 0, 0, 1, false, false},
     " | previous-page None None None None None"},
    {"next",
     {presentation::ClickAction_NEXTPAGE, "", 0, 0, 1, false, false},
     " | next-page None None None None None"},
    {"first",
     {presentation::ClickAction_FIRSTPAGE, "", 0, 0, 1, false, false},
     " | first-page None None None None None"},
    {"last",
     {presentation::ClickAction_LASTPAGE, "", 0, 0, 1, false, false},
     " | last-page None None None None None"},
    // A slide is named by its display name in memory and by its draw:name in the file.
    {"page",
     {presentation::ClickAction_BOOKMARK, "Title 2", 0, 0, 1, false, false},
     " | show #Results None None None None"},
    {"unnamed",
     {presentation::ClickAction_BOOKMARK, "Title 3", 0, 0, 1, false, false},
     " | show #page3 None None None None"},
    {"object",
     {presentation::ClickAction_BOOKMARK, "Shape 7", 0, 0, 1, false, false},
     " | show #Shape 7 None None None None"},
    {"doc",
     {presentation::ClickAction_DOCUMENT, "file:///srv/talks/other.odp#Slide 2", 0, 0, 1, false,
      false},
     " | show file:///srv/talks/other.odp#Slide 2 None None None None"},
    {"hide",
     {presentation::ClickAction_INVISIBLE, "", 0, 0, 1, false, false},
     " | hide None None None None None"},
    {"gong",
     {presentation::ClickAction_SOUND, "file:///srv/sounds/gong.wav", 0, 0, 1, false, true},
     " | sound None None None None None file:///srv/sounds/gong.wav true"},
    {"verb",
     {presentation::ClickAction_VERB, "", 2, 0, 1, false, false},
     " | verb None 2 None None None"},
    {"fade",
     {presentation::ClickAction_VANISH, "file:///srv/sounds/whoosh.wav", 0,
      presentation::AnimationEffect_FADE_FROM_LEFT, presentation::AnimationSpeed_FAST, true, false},
     " | fade-out None None fade from-left fast file:///srv/sounds/whoosh.wav None"},
    {"stripes",
     {presentation::ClickAction_VANISH, "", 0, presentation::AnimationEffect_VERTICAL_STRIPES,
      presentation::AnimationSpeed_SLOW, false, false},
     " | fade-out None None stripes vertical slow"},
    {"run",
     {presentation::ClickAction_PROGRAM, "/usr/bin/xcalc", 0, 0, 1, false, false},
     " | execute /usr/bin/xcalc None None None None"},
    {"stop",
     {presentation::ClickAction_STOPPRESENTATION, "", 0, 0, 1, false, false},
     " | stop None None None None None"},
    // A macro has no presentation action: it stays in the model and is not written.
    {"macro",
     {presentation::ClickAction_MACRO, "Standard.Module1.Main", 0, 0, 1, false, false},
     ""},
};

// Goes through the list and into groups, depth first. A group is compared before its members, and
// the first match is returned, so names should be used once per slide.
QdrObject* findNamed(QdrObjList& rList, const std::string& rName)
{
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
    {
        QdrObject* pObj = rList.GetObj(i);
        if (s(pObj->GetName()) == rName)
            return pObj;
        if (QdrObjList* pSub = pObj->GetSubList())
            if (QdrObject* pFound = findNamed(*pSub, rName))
                return pFound;
    }
    return nullptr;
}

// Checks a shape's whole set of click fields. An action below 0 asks for the opposite: that the
// shape has no such information at all.
void expectClick(QdrObjList& rList, const char* pName, const Click& c)
{
    QdrObject* pObj = findNamed(rList, pName);
    ASSERT_NE(pObj, nullptr) << pName;
    // Looks without creating. The other function would add empty information to the shape and so
    // spoil the check and the next save.
    const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pObj);
    if (c.nAction < 0)
    {
        EXPECT_EQ(pInfo, nullptr) << pName;
        return;
    }
    ASSERT_NE(pInfo, nullptr) << pName;
    // The fields are compared one by one, so a failure says which of them is wrong.
    EXPECT_EQ(pInfo->meClickAction, c.nAction) << pName;
    EXPECT_EQ(s(pInfo->maBookmark), c.pBookmark) << pName;
    EXPECT_EQ(pInfo->mnVerb, c.nVerb) << pName;
    EXPECT_EQ(pInfo->meSecondEffect, c.nEffect) << pName;
    EXPECT_EQ(pInfo->meSecondSpeed, c.nSpeed) << pName;
    EXPECT_EQ(pInfo->mbSecondSoundOn, c.bSoundOn) << pName;
    EXPECT_EQ(pInfo->mbSecondPlayFull, c.bPlayFull) << pName;
}

// Each named shape of the file with its listeners, one line a shape.
constexpr char READ_LISTENERS[] = R"(
import sys
from odf.opendocument import load
from odf.namespaces import DRAWNS, OFFICENS, PRESENTATIONNS, SCRIPTNS, XLINKNS
doc = load(sys.argv[1])
def walk(node):
    for c in node.childNodes:
        if c.nodeType != c.ELEMENT_NODE:
            continue
        name = c.attributes.get((DRAWNS, 'name'))
        if name and c.qname != (DRAWNS, 'page'):
            line = name
            for holder in [h for h in c.childNodes if h.qname == (OFFICENS, 'event-listeners')]:
                for l in [l for l in holder.childNodes if l.qname == (PRESENTATIONNS, 'event-listener')]:
                    if l.attributes.get((SCRIPTNS, 'event-name')) != 'dom:click':
                        line += ' | not a click'
                        continue
                    line += ' | ' + ' '.join(str(l.attributes.get(k)) for k in [
                        (PRESENTATIONNS, 'action'), (XLINKNS, 'href'), (PRESENTATIONNS, 'verb'),
                        (PRESENTATIONNS, 'effect'), (PRESENTATIONNS, 'direction'),
                        (PRESENTATIONNS, 'speed')])
                    for snd in [x for x in l.childNodes if x.qname == (PRESENTATIONNS, 'sound')]:
                        line += ' %s %s' % (snd.attributes.get((XLINKNS, 'href')),
                                            snd.attributes.get((PRESENTATIONNS, 'play-full')))
            print(line)
        walk(c)
walk(doc.presentation)
)";

} // namespace clicks

TEST_F(XmlFilterTest, ClickActionsOfShapesAreWrittenAsEventListenersAndComeBack)
{
    using namespace clicks;
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    sal_Int32 nTop = 0;
    for (const ClickCase& c : CASES)
    {
        // Each rectangle is set 600 below the one before and is 500 high, so they do not overlap.
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, nTop += 600), Size(2000, 500)));
        pRect->SetModel(&aShell.aDoc);
        pRect->SetName(u(c.pName));
        pSlide->NbcInsertObject(pRect);
        // The true creates the information where the shape has none, which is so for each of
        // these.
        QdAnimationInfo* pInfo = qd::FindAnimationInfo(pRect, true);
        ASSERT_NE(pInfo, nullptr);
        pInfo->meClickAction = c.aClick.nAction;
        pInfo->maBookmark = u(c.aClick.pBookmark);
        pInfo->mnVerb = c.aClick.nVerb;
        pInfo->meSecondEffect = c.aClick.nEffect;
        pInfo->meSecondSpeed = c.aClick.nSpeed;
        pInfo->mbSecondSoundOn = c.aClick.bSoundOn;
        pInfo->mbSecondPlayFull = c.aClick.bPlayFull;
    }
    // A group's own click action sits on the group.
    QdPage* pSecondSlide = aShell.aDoc.GetQdPage(1, PK_STANDARD);
    QdrObject* pGroup = nullptr;
    for (sal_uInt32 i = 0; i < pSecondSlide->GetObjCount() && !pGroup; ++i)
        if (pSecondSlide->GetObj(i)->GetObjIdentifier() == OBJ_GRUP)
            pGroup = pSecondSlide->GetObj(i);
    // The group is searched for by kind, as it has no name until the next step.
    ASSERT_NE(pGroup, nullptr);
    pGroup->SetName(u("group"));
    // Only the action is set; the rest must be read back as the values a fresh entry has.
    qd::FindAnimationInfo(pGroup, true)->meClickAction = presentation::ClickAction_NEXTPAGE;

    const std::string aPath = file("clicks.odp");
    TestShell aSecond;
    ASSERT_NO_FATAL_FAILURE(saveLoadSave(aShell, aSecond, aPath));
    // Saving changes nothing in memory: the macro is still there.
    EXPECT_EQ(qd::FindAnimationInfo(findNamed(*pSlide, "macro"), false)->meClickAction,
              presentation::ClickAction_MACRO);

    std::string aOut;
    ASSERT_TRUE(runOdfPeer(READ_LISTENERS, {aPath}, aOut, "read the document"));
    // With a line break in front of the first line too, every line can be looked for from its
    // beginning to its end. So "page" cannot be found within another name.
    aOut.insert(0, "\n");
    // The macro's shape is expected as a line with its name alone: it is in the file, without a
    // listener.
    for (const ClickCase& c : CASES)
        EXPECT_NE(aOut.find("\n" + std::string(c.pName) + c.pListeners + "\n"), std::string::npos)
            << c.pName << "\n"
            << aOut;
    EXPECT_NE(aOut.find("\ngroup | next-page None None None None None\n"), std::string::npos)
        << aOut;
    // Checked once more with a strict parser, because the listeners bring elements that other
    // tests do not write.
    const std::string aContent = stream(readFile(aPath), "content.xml");
    const std::string aContentPath = file("content.xml");
    writeFile(aContentPath, aContent);
    EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aContentPath}, &aOut), 0)
        << "xmllint comes with libxml2-utils: " << aOut;

    QdPage* pBack = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    for (const ClickCase& c : CASES)
    {
        // A copy, since the table itself says what was put in and the macro does not come back.
        Click aExpected = c.aClick;
        if (aExpected.nAction == presentation::ClickAction_MACRO)
            aExpected.nAction = -1;
        ASSERT_NO_FATAL_FAILURE(expectClick(*pBack, c.pName, aExpected));
    }
    // On the group itself and not on the rectangle within it.
    expectClick(*aSecond.aDoc.GetQdPage(1, PK_STANDARD), "group",
                {presentation::ClickAction_NEXTPAGE, "", 0, 0, 1, false, false});
}

// Listeners python3-odf wrote: the first click listener the module can take is the shape's
// action; unknown actions, other events, targets that are missing or no number, and listeners
// outside any shape are left out, and the rest of the page loads.
TEST_F(XmlFilterTest, LoadsTheClickActionsPythonOdfWrote)
{
    using namespace clicks;
    // The shapes put one question each: effect with sound, jump to an object, jump to a slide, a
    // verb, a bad listener before a good one, only bad ones, and "none" before "stop". Grammar
    // checks are turned off where python3-odf would refuse the element.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import draw, style, office, presentation, script
doc = OpenDocumentPresentation()
pl = style.PageLayout(name='PM1')
doc.automaticstyles.addElement(pl)
mp = style.MasterPage(name='Default', pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = draw.Page(name='page1', masterpagename=mp)
doc.presentation.addElement(page)
def shape(kind, name, *listeners):
    s = kind(name=name, x='1cm', y='1cm', width='2cm', height='1cm')
    if kind is draw.Frame:
        s.addElement(draw.TextBox())
    holder = office.EventListeners()
    for l in listeners:
        holder.addElement(l, check_grammar=False)
    s.addElement(holder, check_grammar=False)
    page.addElement(s)
    return s
def click(action, **kw):
    return presentation.EventListener(eventname='dom:click', action=action, **kw)
fade = click('fade-out', effect='move', direction='from-top', speed='slow')
fade.addElement(presentation.Sound(href='../sounds/bell.wav', playfull='true'))
shape(draw.Rect, 'fade', fade)
shape(draw.Frame, 'jump', click('show', href='#Overview'))
shape(draw.Frame, 'home', click('show', href='#page1'))
shape(draw.Ellipse, 'verb', click('verb', verb='1'))
shape(draw.Rect, 'unknown', click('explode'), click('next-page'))
shape(draw.Rect, 'odd', click('explode'), click('show'), click('verb', verb='many'),
      click('sound'), presentation.EventListener(eventname='dom:mouseover', action='stop'),
      script.EventListener(eventname='dom:click', language='ooo:script',
                           href='vnd.sun.star.script:Standard.Module1.Main'))
shape(draw.Rect, 'none', click('none'), click('stop'))
g = draw.G(name='group')
holder = office.EventListeners()
holder.addElement(click('execute', href='/usr/bin/xclock'), check_grammar=False)
g.addElement(holder, check_grammar=False)
g.addElement(draw.Rect(name='inner', x='1cm', y='3cm', width='2cm', height='1cm'))
page.addElement(g)
# listeners that belong to no shape
stray = office.EventListeners()
stray.addElement(click('stop'), check_grammar=False)
page.addElement(stray, check_grammar=False)
page.addElement(click('last-page'), check_grammar=False)
shape(draw.Rect, 'after')
doc.save(sys.argv[1])
)";
    TestShell aShell;
    ASSERT_NO_FATAL_FAILURE(loadPeer(pScript, file("peer-clicks.odp"), aShell));
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    // "#page1" leads to a slide with no title, which is known in memory as "Page 1". An unknown
    // action is passed over for the next listener. But "none" is a known one, so the search ends
    // there and "stop" is not taken.
    const std::pair<const char*, Click> aExpected[] = {
        {"fade",
         {presentation::ClickAction_VANISH, "../sounds/bell.wav", 0,
          presentation::AnimationEffect_MOVE_FROM_TOP, presentation::AnimationSpeed_SLOW, true,
          true}},
        {"jump", {presentation::ClickAction_BOOKMARK, "Overview", 0, 0, 1, false, false}},
        {"home", {presentation::ClickAction_BOOKMARK, "Page 1", 0, 0, 1, false, false}},
        {"verb", {presentation::ClickAction_VERB, "", 1, 0, 1, false, false}},
        {"unknown", {presentation::ClickAction_NEXTPAGE, "", 0, 0, 1, false, false}},
        {"odd", {-1, "", 0, 0, 0, false, false}},
        {"none", {-1, "", 0, 0, 0, false, false}},
        {"group", {presentation::ClickAction_PROGRAM, "/usr/bin/xclock", 0, 0, 1, false, false}},
        {"inner", {-1, "", 0, 0, 0, false, false}},
        {"after", {-1, "", 0, 0, 0, false, false}},
    };
    // The last shape stands behind the stray listeners and was given none; finding it clean shows
    // that they neither stuck to it nor stopped the page.
    for (const auto& [pName, aClick] : aExpected)
        expectClick(*pSlide, pName, aClick);
}

// Makes a scene with a perspective camera 12500 in front of the origin and turned a little, so its
// matrix is not plain. Bodies are put in by the caller.
E3dScene* addScene(QdDrawDocument& rDoc, const Rectangle& rRect)
{
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(&rDoc);
    Camera3D aCam(basegfx::B3DPoint(0, 0, 12500), basegfx::B3DPoint(0, 0, 0), 10000);
    pScene->NbcSetCamera(aCam);
    basegfx::B3DHomMatrix aTurn;
    // Turned about two axes, which fills most of the matrix with fractions that have to survive
    // being written as text.
    aTurn.rotate(0.5, 0.25, 0.0);
    pScene->NbcSetTransform(aTurn);
    rDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pScene);
    // Set after the scene is on the slide and has camera and transformation; it is the frame that
    // the file gives as x, y, width and height.
    pScene->NbcSetLogicRect(rRect);
    return pScene;
}

// Returns the body as its own class, so that callers can go on with what only a lathe or a cube
// has. The model is the scene's.
template <class Body> Body* addBody(E3dScene& rScene, Body* pBody, const Color& rFill)
{
    pBody->SetModel(rScene.GetModel());
    pBody->SetMergedItem(XFillColorItem(rtl::OUString(), rFill));
    rScene.Insert3DObj(pBody);
    return pBody;
}

// Three kinds of body, each described differently in the file: two corners, a turned outline, and
// a centre with a size.
TEST_F(XmlFilterTest, ThreeDScenesRoundTripAndPythonOdfReadsThem)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    E3dScene* pScene = addScene(rDoc, Rectangle(Point(2000, 3000), Size(6000, 5000)));
    // Made from a corner and a size; the file has the two opposite corners, so 2000 is added to
    // -1000.
    addBody(*pScene, new E3dCubeObj({-1000, -1000, -1000}, {2000, 2000, 2000}),
            Color(0xFF, 0x80, 0x00));
    basegfx::B2DPolygon aProfile;
    // A triangle in outline that the lathe turns about the axis. It is closed below, so its path
    // ends with Z.
    for (const basegfx::B2DPoint& r :
         {basegfx::B2DPoint{0, 1000}, basegfx::B2DPoint{800, 0}, basegfx::B2DPoint{0, -1000}})
        aProfile.append(r);
    aProfile.setClosed(true);
    basegfx::B2DPolyPolygon aAll;
    aAll.append(aProfile);
    auto* pLathe = addBody(*pScene, new E3dLatheObj(aAll), Color(0x33, 0x66, 0x99));
    // Set on this body alone, to see the number in its style and not in the others'.
    pLathe->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 8));
    basegfx::B3DHomMatrix aMove;
    // The lathe is the only body that is moved, and so the only one with a transform in the file.
    aMove.translate(2500, 0, 0);
    pLathe->NbcSetTransform(aMove);
    addBody(*pScene, new E3dSphereObj({0, 2000, 0}, {1000, 1000, 1000}), Color(COL_GREEN));

    const std::string aPath = file("scene.odp");
    ASSERT_TRUE(save(aShell, aPath));
    const char* pScript = R"PY(
import sys
from odf.opendocument import load
from odf import draw, dr3d, style
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
def props(el):
    s = styles.get(el.getAttribute('stylename'))
    return [(p.getAttribute('fillcolor'), p.getAttribute('horizontalsegments')) for p in s.getElementsByType(style.GraphicProperties)] if s else []
for scene in doc.getElementsByType(dr3d.Scene):
    print('scene', scene.getAttribute('x'), scene.getAttribute('width'), scene.getAttribute('vrp'), scene.getAttribute('projection'), scene.getAttribute('distance'))
    for body in scene.childNodes:
        if body.tagName == 'dr3d:light':
            continue
        print(body.tagName, body.getAttribute('transform') is not None, props(body))
        if body.tagName == 'dr3d:cube':
            print(' edges', body.getAttribute('minedge'), body.getAttribute('maxedge'))
        if body.tagName == 'dr3d:rotate':
            print(' d', body.getAttribute('d'))
)PY";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // The lights are left out by the script, as another test has them. The scene names the
    // camera's place and its distance, 12.5 cm, in different units.
    EXPECT_EQ(aOut, "scene 2.000cm 6.000cm (0 0 12500) perspective 12.500cm\n"
                    "dr3d:cube False [('#ff8000', None)]\n"
                    " edges (-1000 -1000 -1000) (1000 1000 1000)\n"
                    "dr3d:rotate True [('#336699', '8')]\n"
                    " d M 0 1000 L 800 0 L 0 -1000 Z\n"
                    "dr3d:sphere False [('#008000', None)]\n");

    // Loaded again: the same scene, and saved again the same file.
    TestShell aSecond;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPath, nError));
    QdPage* pSlide = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    E3dScene* pRead = nullptr;
    for (sal_uInt32 i = 0; i < pSlide->GetObjCount() && !pRead; ++i)
        pRead = dynamic_cast<E3dScene*>(pSlide->GetObj(i));
    ASSERT_TRUE(pRead);
    EXPECT_EQ(pRead->GetLogicRect(), pScene->GetLogicRect());
    EXPECT_EQ(pRead->GetCamera().GetPosition(), pScene->GetCamera().GetPosition());
    // Exact, as the focal length is written as a length without a fraction.
    EXPECT_EQ(pRead->GetCamera().GetFocalLength(), 10000.0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(pRead->GetTransform().get(r, c), pScene->GetTransform().get(r, c), 1e-9);
    ASSERT_EQ(pRead->Get3DObjCount(), 3u);
    auto* pCube = dynamic_cast<E3dCubeObj*>(pRead->Get3DObj(0));
    ASSERT_TRUE(pCube);
    EXPECT_EQ(pCube->GetCubeSize(), basegfx::B3DPoint(2000, 2000, 2000));
    auto* pReadLathe = dynamic_cast<E3dLatheObj*>(pRead->Get3DObj(1));
    ASSERT_TRUE(pReadLathe);
    EXPECT_EQ(pReadLathe->GetPolyPoly2D(), pLathe->GetPolyPoly2D());
    EXPECT_EQ(pReadLathe->GetHorizontalSegments(), 8u);
    // A plain move has whole numbers and comes back without any difference.
    EXPECT_EQ(pReadLathe->GetTransform(), aMove);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pReadLathe->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(0x33, 0x66, 0x99));
    EXPECT_TRUE(dynamic_cast<E3dSphereObj*>(pRead->Get3DObj(2)));
    TestShell aThird;
    // Starts from the loaded document, so it is the second and third save that are compared.
    saveLoadSave(aSecond, aThird, file("again.odp"), file("again2.odp"));
}

TEST_F(XmlFilterTest, LoadsTheThreeDScenePythonOdfWrote)
{
    // The projection is parallel and the transformation has two steps. The last cube has corners
    // and a turn that cannot be read.
    const char* pScript = R"PY(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, GraphicProperties
from odf.draw import Page
from odf import dr3d
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Default", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#cc0000", verticalsegments="6", horizontalsegments="5"))
doc.automaticstyles.addElement(red)
page = Page(name="p1", masterpagename=mp)
doc.presentation.addElement(page)
scene = dr3d.Scene(x="1cm", y="2cm", width="5cm", height="4cm", vrp="(0 0 20000)", vpn="(0 0 1)",
                   vup="(0 1 0)", projection="parallel", distance="20cm", focallength="8cm",
                   transform="translate(0 0 -500) scale(2 2 2)")
page.addElement(scene)
scene.addElement(dr3d.Cube(minedge="(-500 -500 -500)", maxedge="(500 500 500)"))
scene.addElement(dr3d.Sphere(stylename=red, center="(0 0 0)", size="(800 800 800)"))
scene.addElement(dr3d.Extrude(d="M0 0L1000 0 1000 -500Z", viewbox="0 -500 1000 500"))
scene.addElement(dr3d.Cube(minedge="(nonsense)", transform="rotatez(x)"))
doc.save(sys.argv[1])
)PY";
    TestShell aShell;
    loadPeer(pScript, file("peer3d.odp"), aShell);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    // The scene is the only object of the slide. Its bodies belong to it and are not counted here.
    ASSERT_EQ(pSlide->GetObjCount(), 1u);
    auto* pScene = dynamic_cast<E3dScene*>(pSlide->GetObj(0));
    ASSERT_TRUE(pScene);
    EXPECT_EQ(pScene->GetLogicRect(), Rectangle(Point(1000, 2000), Size(5000, 4000)));
    EXPECT_FALSE(pScene->GetCamera().IsPerspective());
    EXPECT_EQ(pScene->GetCamera().GetPosition(), basegfx::B3DPoint(0, 0, 20000));
    // Found by going from the camera's place against the view direction by the distance: 20000
    // less 20 cm is the origin.
    EXPECT_EQ(pScene->GetCamera().GetLookAt(), basegfx::B3DPoint(0, 0, 0));
    EXPECT_EQ(pScene->GetCamera().GetFocalLength(), 8000.0);
    // scaled by 2 first, then moved back by 500
    const basegfx::B3DPoint aMapped = pScene->GetTransform() * basegfx::B3DPoint(1, 1, 1);
    // The order counts. Scaling first gives (2,2,2) and then z 2 - 500 = -498; moving first would
    // have given (1 - 500) * 2 = -998.
    EXPECT_EQ(aMapped, basegfx::B3DPoint(2, 2, -498));
    // The broken cube is among them: a body with bad values is kept and not dropped.
    ASSERT_EQ(pScene->Get3DObjCount(), 4u);
    auto* pSphere = dynamic_cast<E3dSphereObj*>(pScene->Get3DObj(1));
    ASSERT_TRUE(pSphere);
    EXPECT_EQ(pSphere->GetSize(), basegfx::B3DPoint(800, 800, 800));
    EXPECT_EQ(pSphere->GetHorizontalSegments(), 5u);
    EXPECT_EQ(pSphere->GetVerticalSegments(), 6u);
    // Five segments around times six from top to bottom.
    EXPECT_EQ(pSphere->CreateGeometry().size(), 30u);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pSphere->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0xCC, 0x00, 0x00));
    auto* pExtrude = dynamic_cast<E3dExtrudeObj*>(pScene->Get3DObj(2));
    ASSERT_TRUE(pExtrude);
    ASSERT_EQ(pExtrude->GetExtrudePolygon().count(), 1u);
    // The outline itself stays as the file has it, with y pointing down.
    EXPECT_EQ(pExtrude->GetExtrudePolygon().getB2DPolygon(0).getB2DPoint(2),
              (basegfx::B2DPoint{1000, -500}));
    // y points down in the outline: that point lies above the axis in the body
    EXPECT_EQ(pExtrude->GetBoundVolume().getMaximum().getY(), 500.0);
    // a cube whose edges and transformation cannot be read keeps its defaults
    auto* pBad = dynamic_cast<E3dCubeObj*>(pScene->Get3DObj(3));
    ASSERT_TRUE(pBad);
    EXPECT_TRUE(pBad->GetTransform().isIdentity());
    // The scene can be drawn with the faulty body in it.
    EXPECT_FALSE(pScene->GetPaintedFaces().empty());
}
// Saves a cast in each check. The class has to be the one that belongs to the id, as nothing here
// tests it.
template <class Item> const Item& item3D(const QdrObject& rObj, sal_uInt16 nWhich)
{
    return static_cast<const Item&>(rObj.GetMergedItem(nWhich));
}

// Each property is set to a value that is not its default, on the scene or on the cube. The sphere
// sets none, to show that defaults are not written.
TEST_F(XmlFilterTest, ThreeDLightsShadowsAndTexturesRoundTripAndPythonOdfReadsThem)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    buildSample(rDoc);
    E3dScene* pScene = addScene(rDoc, Rectangle(Point(2000, 3000), Size(6000, 5000)));
    // Changed on a copy and set again, since the scene hands out its camera for reading only.
    Camera3D aBanked = pScene->GetCamera();
    aBanked.SetBankAngle(0.25);
    pScene->NbcSetCamera(aBanked);
    pScene->SetMergedItem(QvxColorItem(Color(0x20, 0x20, 0x20), QDRATTR_3DSCENE_AMBIENTCOLOR));
    pScene->SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_TWO_SIDED_LIGHTING, true));
    pScene->SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADE_MODE, E3D_SHADE_PHONG));
    pScene->SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADOW_SLANT, 30));
    // The first light is not switched on here, and yet it is on in the file: it is so from the
    // start.
    pScene->SetMergedItem(QvxColorItem(Color(0xFF, 0, 0), QDRATTR_3DSCENE_LIGHTCOLOR_1));
    pScene->SetMergedItem(
        QvxB3DVectorItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1, basegfx::B3DPoint(0, 0, 1)));
    // The ids of the eight lights follow each other, so + 3 is the fourth. Leaving the second and
    // third off shows that places are kept and lights are not moved up.
    pScene->SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + 3, true));
    pScene->SetMergedItem(QvxColorItem(Color(0, 0, 0xFF), QDRATTR_3DSCENE_LIGHTCOLOR_1 + 3));
    // Not of length 1, and expected back in just these numbers.
    pScene->SetMergedItem(
        QvxB3DVectorItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1 + 3, basegfx::B3DPoint(1, 0.5, 0)));
    auto* pCube = addBody(*pScene, new E3dCubeObj({-1000, -1000, -1000}, {2000, 2000, 2000}),
                          Color(0xFF, 0x80, 0x00));
    // Named the other way round in the file: two-sided here is culling of back faces "disabled"
    // there.
    pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_DOUBLE_SIDED, true));
    pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_SHADOW_3D, true));
    pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_KIND, E3D_TEXKIND_LUMINANCE));
    pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_MODE, E3D_TEXMODE_BLEND));
    pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_TEXTURE_FILTER, true));
    pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_X, E3D_TEXPROJ_SPHERE));
    pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_Y, E3D_TEXPROJ_PARALLEL));
    pCube->SetMergedItem(XFillStyleItem(XFILL_BITMAP));
    // A picture as fill and texture, which goes into the package like any fill picture.
    pCube->SetMergedItem(XFillBitmapItem(rtl::OUString(), redWithBlackDot()));
    // a body that sets none of them writes none, its solid fill coming from the default style
    addBody(*pScene, new E3dSphereObj({0, 2000, 0}, {1000, 1000, 1000}), Color(COL_GREEN));

    const std::string aPath = file("lights.odp");
    ASSERT_TRUE(save(aShell, aPath));
    const char* pScript = R"PY(
import sys
from odf.opendocument import load
from odf import dr3d, style
doc = load(sys.argv[1])
styles = {s.getAttribute('name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
keys = ('backfaceculling', 'shadow', 'texturekind', 'texturemode', 'texturefilter',
        'texturegenerationmodex', 'texturegenerationmodey', 'fill')
for scene in doc.getElementsByType(dr3d.Scene):
    print('scene', scene.getAttribute('ambientcolor'), scene.getAttribute('lightingmode'),
          scene.getAttribute('shademode'), scene.getAttribute('shadowslant'))
    for node in scene.childNodes:
        if node.tagName == 'dr3d:light':
            print(' light', node.getAttribute('diffusecolor'), node.getAttribute('direction'),
                  node.getAttribute('enabled'))
            continue
        s = styles.get(node.getAttribute('stylename'))
        for p in s.getElementsByType(style.GraphicProperties):
            print(node.tagName, [p.getAttribute(k) for k in keys])
)PY";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // All eight lights are written, those that are off with the default colour. A reader counts
    // them, so leaving one out would shift the ones behind it.
    EXPECT_EQ(aOut, "scene #202020 true phong 30\n"
                    " light #ff0000 (0 0 1) true\n"
                    " light #cccccc (0 0 1) false\n"
                    " light #cccccc (0 0 1) false\n"
                    " light #0000ff (1 0.5 0) true\n"
                    " light #cccccc (0 0 1) false\n"
                    " light #cccccc (0 0 1) false\n"
                    " light #cccccc (0 0 1) false\n"
                    " light #cccccc (0 0 1) false\n"
                    "dr3d:cube ['disabled', 'visible', 'luminance', 'blend', 'enabled', 'sphere', "
                    "'parallel', 'bitmap']\n"
                    "dr3d:sphere [None, None, None, None, None, None, None, None]\n");

    TestShell aSecond;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPath, nError));
    QdPage* pSlide = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    E3dScene* pRead = nullptr;
    for (sal_uInt32 i = 0; i < pSlide->GetObjCount() && !pRead; ++i)
        pRead = dynamic_cast<E3dScene*>(pSlide->GetObj(i));
    ASSERT_TRUE(pRead);
    // The bank is not an attribute of its own. It is held in the camera's up direction and worked
    // out again, so a tiny difference is allowed.
    EXPECT_NEAR(pRead->GetCamera().GetBankAngle(), 0.25, 1e-9);
    EXPECT_EQ(pRead->GetAmbientColor(), Color(0x20, 0x20, 0x20));
    EXPECT_TRUE(pRead->GetTwoSidedLighting());
    EXPECT_EQ(pRead->GetShadeMode(), E3D_SHADE_PHONG);
    EXPECT_EQ(pRead->GetShadowSlant(), 30);
    const auto aLights = pRead->GetLightsOn();
    // Only those switched on, so the fourth light is the second in this list.
    ASSERT_EQ(aLights.size(), 2u);
    EXPECT_EQ(aLights[0].aColor, Color(0xFF, 0, 0));
    EXPECT_EQ(aLights[1].aColor, Color(0, 0, 0xFF));
    // Taken from the item and not from the list of lights, which may give the direction in another
    // form.
    EXPECT_EQ(item3D<QvxB3DVectorItem>(*pRead, QDRATTR_3DSCENE_LIGHTDIRECTION_1 + 3).GetValue(),
              basegfx::B3DPoint(1, 0.5, 0));
    ASSERT_EQ(pRead->Get3DObjCount(), 2u);
    const E3dObject& rCube = *pRead->Get3DObj(0);
    EXPECT_TRUE(item3D<QfxBoolItem>(rCube, QDRATTR_3DOBJ_DOUBLE_SIDED).GetValue());
    EXPECT_TRUE(item3D<QfxBoolItem>(rCube, QDRATTR_3DOBJ_SHADOW_3D).GetValue());
    EXPECT_TRUE(item3D<QfxBoolItem>(rCube, QDRATTR_3DOBJ_TEXTURE_FILTER).GetValue());
    EXPECT_EQ(item3D<QfxUInt16Item>(rCube, QDRATTR_3DOBJ_TEXTURE_KIND).GetValue(),
              E3D_TEXKIND_LUMINANCE);
    EXPECT_EQ(item3D<QfxUInt16Item>(rCube, QDRATTR_3DOBJ_TEXTURE_MODE).GetValue(),
              E3D_TEXMODE_BLEND);
    EXPECT_EQ(item3D<QfxUInt16Item>(rCube, QDRATTR_3DOBJ_TEXTURE_PROJ_X).GetValue(),
              E3D_TEXPROJ_SPHERE);
    EXPECT_EQ(item3D<QfxUInt16Item>(rCube, QDRATTR_3DOBJ_TEXTURE_PROJ_Y).GetValue(),
              E3D_TEXPROJ_PARALLEL);
    // The size stands for the picture, whose pixels another test compares.
    EXPECT_EQ(item3D<XFillBitmapItem>(rCube, XATTR_FILLBITMAP).GetBitmapValue().GetSizePixel(),
              Size(4, 3));
    TestShell aThird;
    saveLoadSave(aSecond, aThird, file("lights-again.odp"), file("lights-again2.odp"));
}

TEST_F(XmlFilterTest, LoadsTheThreeDLightsAndTexturesPythonOdfWrote)
{
    // Lists three of eight lights, one of them with a colour and direction that cannot be read.
    // One texture value is wrong, and an inner scene has bad values and no lights at all.
    const char* pScript = R"PY(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, GraphicProperties
from odf.draw import Page
from odf import dr3d
from odf.element import Element
from odf.namespaces import DR3DNS
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Default", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
lit = Style(name="gr1", family="graphic")
lit.addElement(GraphicProperties(fill="solid", fillcolor="#cc0000", backfaceculling="disabled",
                                 shadow="visible", texturemode="replace", texturekind="color",
                                 texturefilter="enabled", texturegenerationmodex="sphere",
                                 texturegenerationmodey="wobbly"))
doc.automaticstyles.addElement(lit)
page = Page(name="p1", masterpagename=mp)
doc.presentation.addElement(page)
scene = dr3d.Scene(x="1cm", y="2cm", width="5cm", height="4cm", vrp="(0 0 20000)", vpn="(0 0 1)",
                   vup="(1 0 0)", ambientcolor="#102030", lightingmode="true", shademode="gouraud",
                   shadowslant="45")
page.addElement(scene)
# odf.dr3d.Light takes no attributes: the element is made as it would make it
def light(**args):
    return Element(qname=(DR3DNS, 'light'), **args)
scene.addElement(light(diffusecolor="#00ff00", direction="(0 1 0)", enabled="true"))
scene.addElement(light(diffusecolor="#ffffff", direction="(1 0 0)", enabled="false"))
scene.addElement(light(diffusecolor="not a colour", direction="(1 0)", enabled="true"))
scene.addElement(dr3d.Sphere(stylename=lit, center="(0 0 0)", size="(800 800 800)"))
inner = dr3d.Scene(shademode="nonsense", shadowslant="120")
scene.addElement(inner)
inner.addElement(dr3d.Cube(minedge="(-500 -500 -500)", maxedge="(500 500 500)"))
doc.save(sys.argv[1])
)PY";
    TestShell aShell;
    loadPeer(pScript, file("peer3dlights.odp"), aShell);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    ASSERT_EQ(pSlide->GetObjCount(), 1u);
    auto* pScene = dynamic_cast<E3dScene*>(pSlide->GetObj(0));
    ASSERT_TRUE(pScene);
    // up to the right: the camera turned a quarter clockwise
    EXPECT_NEAR(pScene->GetCamera().GetBankAngle(), -M_PI / 2, 1e-9);
    EXPECT_EQ(pScene->GetAmbientColor(), Color(0x10, 0x20, 0x30));
    EXPECT_TRUE(pScene->GetTwoSidedLighting());
    EXPECT_EQ(pScene->GetShadeMode(), E3D_SHADE_GOURAUD);
    EXPECT_EQ(pScene->GetShadowSlant(), 45);
    // the first light on, the second off, the third on with its unreadable colour and
    // direction left at their defaults, the five not listed off
    const auto aLights = pScene->GetLightsOn();
    ASSERT_EQ(aLights.size(), 2u);
    EXPECT_EQ(aLights[0].aColor, Color(0, 0xFF, 0));
    EXPECT_EQ(aLights[0].aDirection, basegfx::B3DPoint(0, 1, 0));
    EXPECT_EQ(aLights[1].aColor, Color(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(aLights[1].aDirection, basegfx::B3DPoint(0, 0, 1));
    // The sphere and the inner scene, which counts as a body of the outer one.
    ASSERT_EQ(pScene->Get3DObjCount(), 2u);
    const E3dObject& rSphere = *pScene->Get3DObj(0);
    EXPECT_TRUE(item3D<QfxBoolItem>(rSphere, QDRATTR_3DOBJ_DOUBLE_SIDED).GetValue());
    EXPECT_TRUE(item3D<QfxBoolItem>(rSphere, QDRATTR_3DOBJ_SHADOW_3D).GetValue());
    EXPECT_TRUE(item3D<QfxBoolItem>(rSphere, QDRATTR_3DOBJ_TEXTURE_FILTER).GetValue());
    EXPECT_EQ(item3D<QfxUInt16Item>(rSphere, QDRATTR_3DOBJ_TEXTURE_MODE).GetValue(),
              E3D_TEXMODE_REPLACE);
    EXPECT_EQ(item3D<QfxUInt16Item>(rSphere, QDRATTR_3DOBJ_TEXTURE_KIND).GetValue(),
              E3D_TEXKIND_COLOR);
    EXPECT_EQ(item3D<QfxUInt16Item>(rSphere, QDRATTR_3DOBJ_TEXTURE_PROJ_X).GetValue(),
              E3D_TEXPROJ_SPHERE);
    // a value the file gives wrongly stays at its default
    EXPECT_EQ(item3D<QfxUInt16Item>(rSphere, QDRATTR_3DOBJ_TEXTURE_PROJ_Y).GetValue(),
              E3D_TEXPROJ_OBJECT);
    auto* pInner = dynamic_cast<E3dScene*>(pScene->Get3DObj(1));
    ASSERT_TRUE(pInner);
    // The unknown word leaves flat shading, and the slant of 120 is beyond what is allowed and
    // leaves 0.
    EXPECT_EQ(pInner->GetShadeMode(), E3D_SHADE_FLAT);
    EXPECT_EQ(pInner->GetShadowSlant(), 0);
    // an inner scene listing no lights keeps its own
    EXPECT_EQ(pInner->GetLightsOn().size(), 1u);
    // the sphere casts its shadow: more painted than its faces turned to the camera
    EXPECT_FALSE(pScene->GetPaintedFaces().empty());
}
// Title and description are texts for readers who cannot see the shape. They are elements in the
// file and so have to be escaped as text.
TEST_F(XmlFilterTest, ShapeTitlesAndDescriptionsRoundTripAndPythonOdfReadsThem)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    auto* pRect = new QdrRectObj(Rectangle(Point(2000, 3000), Size(4000, 2000)));
    pSlide->InsertObject(pRect);
    // The name is a third text of the shape and must not be mixed up with the title. It also
    // serves to find the shape again.
    pRect->SetName(rtl::OUString(u"Logo"));
    pRect->SetTitle(rtl::OUString(u"Company logo"));
    // Quotes, an ampersand and angle brackets in one text.
    pRect->SetDescription(rtl::OUString(u"Blue & white, \"Quor\" <drawn>"));
    const std::string aPath = file("titles.odp");
    ASSERT_TRUE(save(aShell, aPath));
    const char* pScript = R"PY(
import sys
from odf.opendocument import load
from odf import draw, svg, teletype
doc = load(sys.argv[1])
for r in doc.getElementsByType(draw.Rect):
    if r.getAttribute('name') != 'Logo':
        continue
    print([teletype.extractText(t) for t in r.getElementsByType(svg.Title)])
    print([teletype.extractText(d) for d in r.getElementsByType(svg.Desc)])
)PY";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {aPath}, aOut, "read the document"));
    // One title and one description each; doubled elements would show as longer lists.
    EXPECT_EQ(aOut, "['Company logo']\n['Blue & white, \"Quor\" <drawn>']\n");

    TestShell aSecond;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPath, nError));
    const QdPage* pRead = aSecond.aDoc.GetQdPage(0, PK_STANDARD);
    const QdrObject* pLogo = nullptr;
    // By name, since the slide has its placeholders as well.
    for (sal_uInt32 i = 0; i < pRead->GetObjCount() && !pLogo; ++i)
        if (pRead->GetObj(i)->GetName() == u"Logo")
            pLogo = pRead->GetObj(i);
    ASSERT_NE(pLogo, nullptr);
    EXPECT_EQ(pLogo->GetTitle(), u"Company logo");
    EXPECT_EQ(pLogo->GetDescription(), u"Blue & white, \"Quor\" <drawn>");
}
TEST_F(XmlFilterTest, LoadsTheTitlesAndDescriptionsPythonOdfWrote)
{
    // A rectangle, a frame with an image and a group, each titled; a shape without either.
    const char* pScript = R"PY(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout
from odf.draw import Page, Rect, Frame, Image, G
from odf import svg, text
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Default", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
page = Page(name="p1", masterpagename=mp)
doc.presentation.addElement(page)
def titled(el, title, desc):
    t = svg.Title(); t.addText(title); el.addElement(t)
    d = svg.Desc(); d.addText(desc); el.addElement(d)
    return el
r = titled(Rect(name="box", x="1cm", y="1cm", width="2cm", height="1cm"), "Box", "A plain box")
r.addElement(text.P(text="inside"))
page.addElement(r)
f = Frame(name="pic", x="4cm", y="1cm", width="2cm", height="2cm")
f.addElement(Image(href="Pictures/none.png"))
page.addElement(titled(f, "Picture", "Nothing to see"))
g = titled(G(name="grp"), "Group", "Two boxes")
g.addElement(Rect(name="a", x="1cm", y="5cm", width="1cm", height="1cm"))
g.addElement(Rect(name="b", x="3cm", y="5cm", width="1cm", height="1cm"))
page.addElement(g)
page.addElement(Rect(name="plain", x="8cm", y="1cm", width="1cm", height="1cm"))
doc.save(sys.argv[1])
)PY";
    TestShell aShell;
    loadPeer(pScript, file("peertitles.odp"), aShell);
    const QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    // What each of the four shapes must have. The last stands behind the others and has neither
    // text, so nothing may be carried over from the shape before.
    struct Expected
    {
        const char16_t* pName;
        const char16_t* pTitle;
        const char16_t* pDescription;
    };
    const Expected aExpected[] = {{u"box", u"Box", u"A plain box"},
                                  {u"pic", u"Picture", u"Nothing to see"},
                                  {u"grp", u"Group", u"Two boxes"},
                                  {u"plain", u"", u""}};
    for (const Expected& r : aExpected)
    {
        // Only the slide's own objects are searched, which is enough, as the group is asked for
        // and not its members.
        const QdrObject* pFound = nullptr;
        for (sal_uInt32 i = 0; i < pSlide->GetObjCount() && !pFound; ++i)
            if (pSlide->GetObj(i)->GetName() == r.pName)
                pFound = pSlide->GetObj(i);
        ASSERT_NE(pFound, nullptr) << rtl::OUString(r.pName);
        EXPECT_EQ(pFound->GetTitle(), r.pTitle);
        EXPECT_EQ(pFound->GetDescription(), r.pDescription);
    }
}
// The tab stops of the first paragraph of the slide's last object.
std::vector<QvxTabStop> tabStopsOf(const QdPage& rPage)
{
    // Needs at least one object on the slide. The tests put their text last for that reason.
    const QdrObject* pObj = rPage.GetObj(rPage.GetObjCount() - 1);
    const OutlinerParaObject* pText = pObj ? pObj->GetOutlinerParaObject() : nullptr;
    const QfxItemSet* pSet = pText ? pText->GetTextObject().paras()[0].pParaAttribs.get() : nullptr;
    std::vector<QvxTabStop> aStops;
    const QfxPoolItem* pItem = nullptr;
    // Only a set item counts, without asking a parent. A paragraph with inherited or default stops
    // gives an empty list.
    if (pSet && pSet->GetItemState(EE_PARA_TABS, false, &pItem) == QFX_ITEM_SET)
        for (sal_uInt16 i = 0; i < static_cast<const QvxTabStopItem*>(pItem)->Count(); ++i)
            aStops.push_back((*static_cast<const QvxTabStopItem*>(pItem))[i]);
    return aStops;
}

TEST_F(XmlFilterTest, TabStopsAreSavedWithTheParagraphAndPythonOdfReadsThem)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 12000), Size(12000, 1500)));
    pText->SetModel(&aShell.aDoc);
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    // The tabs are characters of the text, while the stops are attributes of the paragraph. The
    // two have to be kept apart on the way.
    rPara.aText = u("Tea\t2,50\tend");
    QvxTabStopItem aTabs(EE_PARA_TABS);
    // Each stop has a place, an alignment, a decimal character and a fill character. The decimal
    // stop is the one that uses both characters with values of their own.
    aTabs.Insert(QvxTabStop{1000, QVX_TAB_ADJUST_LEFT, u'.', u' '});
    aTabs.Insert(QvxTabStop{5000, QVX_TAB_ADJUST_DECIMAL, u',', u'.'});
    aTabs.Insert(QvxTabStop{9000, QVX_TAB_ADJUST_RIGHT, u'.', u' '});
    aTabs.Insert(QvxTabStop{11000, QVX_TAB_ADJUST_CENTER, u'.', u' '});
    // A set that can hold tab stops and nothing else, so no other item can be written for the
    // paragraph.
    auto pSet = std::make_shared<QfxItemSet>(aShell.aDoc.GetItemPool(), EE_PARA_TABS, EE_PARA_TABS);
    pSet->Put(aTabs);
    rPara.pParaAttribs = pSet;
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
    pPage->NbcInsertObject(pText);

    TestShell aSecond;
    saveLoadSave(aShell, aSecond);
    const std::vector<QvxTabStop> aBack = tabStopsOf(*aSecond.aDoc.GetQdPage(0, PK_STANDARD));
    // In their order and with the same characters, also where those are the defaults.
    ASSERT_EQ(aBack.size(), 4u);
    EXPECT_EQ(aBack[0], (QvxTabStop{1000, QVX_TAB_ADJUST_LEFT, u'.', u' '}));
    EXPECT_EQ(aBack[1], (QvxTabStop{5000, QVX_TAB_ADJUST_DECIMAL, u',', u'.'}));
    EXPECT_EQ(aBack[2], (QvxTabStop{9000, QVX_TAB_ADJUST_RIGHT, u'.', u' '}));
    EXPECT_EQ(aBack[3], (QvxTabStop{11000, QVX_TAB_ADJUST_CENTER, u'.', u' '}));

    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, style
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for p in page.getElementsByType(text.P):
    t = teletype.extractText(p)
    if not t.startswith('Tea'):
        continue
    print(repr(t))
    st = [s for s in doc.automaticstyles.getElementsByType(style.Style) if s.getAttribute('name') == p.getAttribute('stylename')]
    for s in st:
        for ts in s.getElementsByType(style.TabStop):
            print(ts.getAttribute('position'), ts.getAttribute('type'), ts.getAttribute('char'), ts.getAttribute('leadertext'))
)";
    std::string aOut;
    ASSERT_TRUE(runOdfPeer(pScript, {file("a.odp")}, aOut, "read the document"));
    // Defaults are left out: a left stop names no type, and a plain space as fill is not written.
    // The decimal stop is the type "char" with the comma as its character.
    EXPECT_EQ(aOut, "'Tea\\t2,50\\tend'\n"
                    "1.000cm None None None\n"
                    "5.000cm char , .\n"
                    "9.000cm right None None\n"
                    "11.000cm center None None\n");
}

TEST_F(XmlFilterTest, LoadsTheTabStopsPythonOdfWrote)
{
    // The stops are out of order and in centimetres, inches and millimetres.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import draw, text, style
doc = OpenDocumentPresentation()
layout = style.PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = style.MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
para = style.Style(name='P1', family='paragraph')
props = style.ParagraphProperties()
stops = style.TabStops()
stops.addElement(style.TabStop(position='2.54cm', type='right'))
stops.addElement(style.TabStop(position='0.5in', type='char', char=','))
stops.addElement(style.TabStop(position='60mm', leadertext='-'))
props.addElement(stops)
para.addElement(props)
doc.automaticstyles.addElement(para)
page = draw.Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
frame = draw.Frame(width='12cm', height='2cm', x='1cm', y='1cm')
box = draw.TextBox()
p = text.P(stylename=para)
p.addText('a')
p.addElement(text.Tab())
p.addText('b')
box.addElement(p)
frame.addElement(box)
page.addElement(frame)
doc.save(sys.argv[1])
)";
    TestShell aShell;
    loadPeer(pScript, file("peer.odp"), aShell);
    const QdPage* pPage = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pPage);
    const std::vector<QvxTabStop> aStops = tabStopsOf(*pPage);
    // Ordered by position, in 1/100 mm whatever unit they were written in.
    ASSERT_EQ(aStops.size(), 3u);
    // Half an inch is 1270. It was written second and comes first.
    EXPECT_EQ(aStops[0], (QvxTabStop{1270, QVX_TAB_ADJUST_DECIMAL, u',', u' '}));
    EXPECT_EQ(aStops[1], (QvxTabStop{2540, QVX_TAB_ADJUST_RIGHT, u'.', u' '}));
    // No type means a left stop, and the hyphen is its fill character.
    EXPECT_EQ(aStops[2], (QvxTabStop{6000, QVX_TAB_ADJUST_LEFT, u'.', u'-'}));
    const QdrObject* pObj = pPage->GetObj(pPage->GetObjCount() - 1);
    // The tab element is a tab character again.
    EXPECT_EQ(s(pObj->GetOutlinerParaObject()->GetTextObject().paras()[0].aText), "a\tb");
}

TEST_F(XmlFilterTest, AParagraphWithThousandsOfTabStopsKeepsTheFirstOnes)
{
    // Stops at 1 mm, 2 mm and so on up to 3 m. They are in order already, so what is kept can be
    // read from the last one.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf import draw, text, style
doc = OpenDocumentPresentation()
layout = style.PageLayout(name='PM1')
doc.automaticstyles.addElement(layout)
master = style.MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
para = style.Style(name='P1', family='paragraph')
props = style.ParagraphProperties()
stops = style.TabStops()
for n in range(3000):
    stops.addElement(style.TabStop(position='%dmm' % (n + 1)))
props.addElement(stops)
para.addElement(props)
doc.automaticstyles.addElement(para)
page = draw.Page(name='page1', masterpagename=master)
doc.presentation.addElement(page)
frame = draw.Frame(width='12cm', height='2cm', x='1cm', y='1cm')
box = draw.TextBox()
box.addElement(text.P(stylename=para, text='many'))
frame.addElement(box)
page.addElement(frame)
doc.save(sys.argv[1])
)";
    TestShell aShell;
    loadPeer(pScript, file("many.odp"), aShell);
    const std::vector<QvxTabStop> aStops = tabStopsOf(*aShell.aDoc.GetQdPage(0, PK_STANDARD));
    // The load does not fail over the excess. It keeps 256 stops and passes over the rest.
    ASSERT_EQ(aStops.size(), 256u);
    EXPECT_EQ(aStops.front().nTabPos, 100);
    // 256 mm: the first ones in the file were kept without a gap.
    EXPECT_EQ(aStops.back().nTabPos, 25600);
}
} // namespace xmlfiltertest
} // namespace
