/*
 * Checks how document shells load, save, convert, print, preview and draw their documents, mostly
 * with filters scripted by the test in place of real ones. The fixture resets the application,
 * creates the module object and installs a class-wide filter factory; each request to it is
 * recorded and answered with a filter that runs the test's callback. A test calls Install again to
 * script another outcome, and shells that exist already use the new factory too. It then compares
 * the shell's answer, error and change mark with the state of the model and with the recorded
 * requests. The package tests work on real files in a temporary directory.
 */
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <func/fusearch.hxx>
#include <viewshell/frameview.hxx>
#include <appframe/request.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storageobject.hxx>

#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>

#include <appframe/docfac.hxx>
#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/printer.hxx>
#include <appframe/progress.hxx>
#include <basetools/link.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/field.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

using rtl::OUString;

namespace
{
namespace docshelltest
{
using namespace qd;

// A filter that does what the test says and records what was asked of it.
struct StandInFilter : DocumentFilter
{
    // Has to be filled before Import or Export is called, since calling an empty std::function
    // throws.
    std::function<bool()> aRun;
    // Written while aRun runs, so GetError has the scripted error only after Import or Export has
    // returned.
    sal_uInt32 nError = 0;
    bool Import() override { return aRun(); }
    bool Export() override { return aRun(); }
    sal_uInt32 GetError() const override { return nError; }
};

// The installed factory keeps a pointer to the fixture, so it must not stay in place longer than
// the fixture lives; TearDown replaces it.
struct DocShellTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Runs once, ahead of the first SetUp, so the directory is known before a module object is
        // created.
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // The application is reset before the module object is created, and TearDown goes the
        // opposite way: module object first, application last.
        Application::ImplResetForTest();
        qd::InitModuleObject();
        // By default every filter succeeds and pages the document.
        Install(
            [](const FilterRequest& r)
            {
                // Only an import creates pages; an export has to find the document just as the
                // test left it.
                if (!r.bExport)
                    r.rShell.GetDoc()->CreateFirstPages();
                return std::pair<bool, sal_uInt32>(true, 0);
            });
    }
    void TearDown() override
    {
        // Drops the factory that points to this fixture. If it stayed, a later load would append
        // to a maRequests that no longer exists.
        DrawDocShell::SetFilterFactory(&CreateXmlPackageFilter);
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }
    // Replaces the factory for all shells. The callback gets the request and returns success and
    // error code as a pair; the pair's first part becomes the result of Import or Export, the
    // second what GetError answers.
    void Install(std::function<std::pair<bool, sal_uInt32>(const FilterRequest&)> aRun)
    {
        DrawDocShell::SetFilterFactory(
            [this, aRun](const FilterRequest& r) -> std::unique_ptr<DocumentFilter>
            {
                // Recorded when the filter is made, not when it runs, so requests whose filter
                // fails are counted as well.
                maRequests.push_back({r.bExport, r.eImport, r.eExport, r.nMode, r.nVersion});
                auto p = std::make_unique<StandInFilter>();
                // The callback needs the filter after p has been returned to the caller. The raw
                // pointer suffices because the filter itself holds the callback that uses it.
                StandInFilter* pRaw = p.get();
                p->aRun = [pRaw, aRun, r]()
                {
                    auto [bOk, nError] = aRun(r);
                    pRaw->nError = nError;
                    return bOk;
                };
                return p;
            });
    }
    // Keeps only the plain values of a request and not its shell, so the record can still be read
    // after the shell has ended.
    struct Request
    {
        bool bExport;
        ImportFilterKind eImport;
        ExportFilterKind eExport;
        sal_uInt16 nMode;
        sal_uInt32 nVersion;
    };
    // Grows over the whole test, also across calls of Install; a test that counts requests from
    // some point on has to clear it first.
    std::vector<Request> maRequests;
};

TEST(DocShellFilters, ChoiceByFilterName)
{
    // A common beginning does not decide: "MS PowerPoint 97 Vorlage" goes to PowerPoint, yet "MS
    // PowerPoint 97 AutoPlay" is a graphic. The empty name falls to the graphic filter too.
    const std::pair<const char16_t*, ImportFilterKind> aImports[] = {
        {u"MS PowerPoint 97", ImportFilterKind::PowerPoint},
        {u"MS PowerPoint 97 Vorlage", ImportFilterKind::PowerPoint},
        {u"MS PowerPoint 97 AutoPlay", ImportFilterKind::Graphic},
        {u"brevant8_template", ImportFilterKind::Xml8},
        {u"draw8", ImportFilterKind::Xml8},
        {u"QuorOffice XML (Brevant)", ImportFilterKind::XmlOlder},
        {u"QuorOffice XML (Draw) Template", ImportFilterKind::XmlOlder},
        {u"CGM - Computer Graphics Metafile", ImportFilterKind::Cgm},
        {u"PNG - Portable Network Graphic", ImportFilterKind::Graphic},
        {u"", ImportFilterKind::Graphic},
    };
    for (const auto& [pName, eKind] : aImports)
        EXPECT_EQ(eKind, ChooseImportFilter(pName)) << OUString(pName).toUtf8();
    // One name can hold several known parts. "draw8_graphic_HTML" and "MS_PowerPoint_97_draw8"
    // both contain draw8, but HTML and PowerPoint must win over the XML format. The "Vorlage" name
    // that PowerPoint imports is a graphic on export.
    const std::pair<const char16_t*, ExportFilterKind> aExports[] = {
        {u"draw8_graphic_HTML", ExportFilterKind::Html},
        {u"MS_PowerPoint_97_draw8", ExportFilterKind::PowerPoint},
        {u"MS PowerPoint 97", ExportFilterKind::PowerPoint},
        {u"MS PowerPoint 97 Vorlage", ExportFilterKind::Graphic},
        {u"CGM_Computer_Graphics_Metafile", ExportFilterKind::Cgm},
        {u"brevant8", ExportFilterKind::Xml8},
        {u"QuorOffice_XML_Draw", ExportFilterKind::XmlOlder},
        {u"draw_png_Export", ExportFilterKind::Graphic},
        {u"brevant_pdf_Export", ExportFilterKind::Pdf},
    };
    for (const auto& [pName, eKind] : aExports)
        EXPECT_EQ(eKind, ChooseExportFilter(pName)) << OUString(pName).toUtf8();
}

TEST_F(DocShellTest, ConstructionAndChangeMarks)
{
    // In this constructor the first number is the style family. The shell gets create mode 0 and
    // counts as a clipboard model.
    DrawDocShell aClip(5, false, DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ(0, aClip.GetCreateMode());
    EXPECT_TRUE(aClip.IsClipboardModel());
    EXPECT_EQ(5, aClip.GetStyleFamily());
    GraphicDocShell aDrawing;
    EXPECT_EQ(2, aDrawing.GetStyleFamily());
    EXPECT_EQ(DOCUMENT_TYPE_DRAW, aDrawing.GetDoc()->GetDocumentType());

    DrawDocShell aShell;
    QdDrawDocument& rDoc = *aShell.GetDoc();
    EXPECT_EQ(&aShell, rDoc.GetDocSh());
    EXPECT_TRUE(aShell.IsNewDocument());
    // Before the document is completed no change counts.
    rDoc.SetChanged(true);
    EXPECT_FALSE(rDoc.IsChanged());
    EXPECT_FALSE(aShell.IsModified());
    // InitNew completes the document without marking it; from here on SetChanged takes effect in
    // the model and in the shell.
    ASSERT_TRUE(aShell.InitNew());
    EXPECT_FALSE(rDoc.IsChanged());
    rDoc.SetChanged(true);
    EXPECT_TRUE(rDoc.IsChanged());
    EXPECT_TRUE(aShell.IsModified());
    // Clearing the mark on the shell clears it in the model as well, so the two can't drift apart.
    aShell.SetModified(false);
    EXPECT_FALSE(rDoc.IsChanged());
    // A shell that takes no marks keeps the model as it is.
    aShell.EnableSetModified(false);
    rDoc.SetChanged(true);
    EXPECT_FALSE(rDoc.IsChanged());
    EXPECT_FALSE(aShell.IsModified());
}

TEST_F(DocShellTest, LoadReportsTheImportsError)
{
    struct Case
    {
        bool bOk;
        sal_uInt32 nFilterError;
        sal_uInt32 nShellError;
    };
    // A wrong format is reported as 3878. A filter that fails without naming an error (the last
    // case) still leaves 283 in the shell, so a failed load can be told from a good one by its
    // error alone.
    for (const Case& rCase : {Case{true, 0, 0}, Case{false, DOCSHELL_ERR_WRONG_FORMAT, 3878},
                              Case{false, ERRCODE_IO_CANTREAD, 283}, Case{false, 0, 283}})
    {
        // The import pages the document before it ends, as a real one would part-way.
        Install(
            [&rCase](const FilterRequest& r)
            {
                r.rShell.GetDoc()->CreateFirstPages();
                return std::pair<bool, sal_uInt32>(rCase.bOk, rCase.nFilterError);
            });
        DrawDocShell aShell;
        // The file need not exist, because the scripted filter does not read it.
        QfxMedium aMedium(u"/nonexistent/deck.qbr", STREAM_STD_READ);
        EXPECT_EQ(rCase.bOk, aShell.Load(aMedium));
        EXPECT_EQ(rCase.nShellError, aShell.GetError());
        EXPECT_FALSE(aShell.IsNewDocument());
        // The callback creates pages in all four cases. After a failed load both slides and
        // masters must be gone again, so that no half-read document stays behind.
        EXPECT_EQ(rCase.bOk, aShell.GetDoc()->GetPageCount() > 0);
        EXPECT_EQ(rCase.bOk, aShell.GetDoc()->GetMasterPageCount() > 0);
    }
    ASSERT_FALSE(maRequests.empty());
    // The first request comes from a plain load, which asks with mode 0; LoadFrom in a later test
    // asks with mode 2.
    EXPECT_EQ(0, maRequests[0].nMode);
    EXPECT_EQ(6800u, maRequests[0].nVersion);

    // Without any filter nothing can be read: the general error, not a crash or a success.
    DrawDocShell::SetFilterFactory({});
    DrawDocShell aShell;
    QfxMedium aMedium(u"/nonexistent/deck.qbr", STREAM_STD_READ);
    EXPECT_FALSE(aShell.Load(aMedium));
    EXPECT_EQ(283u, aShell.GetError());
}

// A slide that links to the file the document was loaded from stays unlinked, however the name
// is written; a slide of another file links.
TEST_F(DocShellTest, APageNeverLinksToItsOwnDocument)
{
    struct Case
    {
        const char16_t* pLinkFile;
        sal_uInt16 nLinks;
    };
    // The first two names are the same file as the medium, once as a URL and once as a system
    // path, and give no link. The third differs only in the file name and gives one link, which
    // shows that the setup does create links.
    for (const Case& rCase :
         {Case{u"file:///nonexistent/deck.qbr", 0}, Case{u"/nonexistent/deck.qbr", 0},
          Case{u"file:///nonexistent/other.qbr", 1}})
    {
        Install(
            [&rCase](const FilterRequest& r)
            {
                QdDrawDocument& rDoc = *r.rShell.GetDoc();
                rDoc.CreateFirstPages();
                rDoc.CreateLinkManager();
                QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
                pSlide->SetFileName(OUString(rCase.pLinkFile));
                pSlide->SetBookmarkName(OUString(u"Intro"));
                // The slide's file and bookmark names are set before the document is completed, as
                // they would be when read from a file.
                rDoc.CompleteNewOrLoad(DOC_LOADED);
                return std::pair<bool, sal_uInt32>(true, 0);
            });
        DrawDocShell aShell;
        QfxMedium aMedium(u"/nonexistent/deck.qbr", STREAM_STD_READ);
        ASSERT_TRUE(aShell.Load(aMedium));
        // The medium was named by a system path and the shell answers a file URL, so comparing the
        // raw spellings would not recognise the slide's own document.
        EXPECT_EQ(OUString(u"file:///nonexistent/deck.qbr"), aShell.GetOrigURL());
        EXPECT_EQ(rCase.nLinks, aShell.GetDoc()->GetLinkCount())
            << OUString(rCase.pLinkFile).toUtf8().getStr();
    }
}

// A shell over a model it does not own leaves the model its own undo manager when it ends.
TEST_F(DocShellTest, AShellOverAModelGivesItsUndoManagerBack)
{
    // The manager is declared before the model and both before the shell, so each outlives
    // whatever points to it.
    UndoManager aOwn(5);
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.SetQdrUndoManager(&aOwn);
    {
        DrawDocShell aShell(&aDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
        // While the shell lives, the model records into the shell's manager instead of aOwn.
        EXPECT_EQ(aShell.GetUndoManager(), aDoc.GetQdrUndoManager());
    }
    EXPECT_EQ(&aOwn, aDoc.GetQdrUndoManager());
    // The model outlives the shell here, so a pointer left to the shell would dangle.
    EXPECT_EQ(nullptr, aDoc.GetDocSh());
}

TEST_F(DocShellTest, ConvertFromChoosesByFilterAndPagesFirst)
{
    QfxFilter aPowerPoint(u"MS PowerPoint 97 Vorlage", u"", 0, u"", u"");
    QfxFilter aPicture(u"PNG - Portable Network Graphic", u"", 0, u"", u"");
    // The start value differs from zero, so the first check also fails if the filter is not run at
    // all. The second block starts from the 0 left by the first and fails in the same way.
    sal_uInt16 nPagesBefore = 0xFFFF;
    Install(
        [&nPagesBefore](const FilterRequest& r)
        {
            nPagesBefore = r.rShell.GetDoc()->GetPageCount();
            return std::pair<bool, sal_uInt32>(true, 0);
        });
    {
        DrawDocShell aShell;
        QfxMedium aMedium(u"/tmp/a.ppt", STREAM_STD_READ, false, &aPowerPoint);
        EXPECT_TRUE(aShell.ConvertFrom(aMedium));
        // The PowerPoint filter gets an empty document and has to create the pages itself.
        EXPECT_EQ(0, nPagesBefore);
    }
    {
        DrawDocShell aShell;
        QfxMedium aMedium(u"/tmp/a.png", STREAM_STD_READ, false, &aPicture);
        EXPECT_TRUE(aShell.ConvertFrom(aMedium));
        // The graphic filter finds pages already there, so the shell must create them before it
        // runs the filter.
        EXPECT_LT(0, nPagesBefore);
    }
    ASSERT_EQ(2u, maRequests.size());
    EXPECT_EQ(ImportFilterKind::PowerPoint, maRequests[0].eImport);
    EXPECT_EQ(ImportFilterKind::Graphic, maRequests[1].eImport);
}

TEST_F(DocShellTest, SavingKeepsTheMarkUntilTheExportSucceeds)
{
    DrawDocShell aShell;
    aShell.InitNew();
    aShell.GetDoc()->CreateFirstPages();
    aShell.SetModified(true);
    // Replaces the default filter for the shell that exists already; the shell asks the factory at
    // each save, not when it is constructed.
    Install([](const FilterRequest&)
            { return std::pair<bool, sal_uInt32>(false, ERRCODE_IO_CANTWRITE); });
    QfxMedium aTarget(u"/tmp/out.qbr", STREAM_READWRITE);
    EXPECT_FALSE(aShell.SaveAs(aTarget));
    EXPECT_EQ(ERRCODE_IO_CANTWRITE, aShell.GetError());
    // The change mark survives the failed save, so the user's changes still count as unsaved.
    EXPECT_TRUE(aShell.IsModified());
    Install([](const FilterRequest&) { return std::pair<bool, sal_uInt32>(true, 0); });
    // The second save goes to the same medium. Its success clears the mark and also the error left
    // by the first attempt.
    EXPECT_TRUE(aShell.SaveAs(aTarget));
    EXPECT_FALSE(aShell.IsModified());
    EXPECT_EQ(0u, aShell.GetError());

    // No pages: nothing to export, and the filter is never asked.
    DrawDocShell aEmpty;
    // Forgets the two saves above, so that the checks below count only what ConvertTo asks for.
    maRequests.clear();
    QfxFilter aHtml(u"graphic_HTML", u"", 0, u"", u"");
    QfxMedium aHtmlTarget(u"/tmp/out.html", STREAM_READWRITE, false, &aHtml);
    EXPECT_FALSE(aEmpty.ConvertTo(aHtmlTarget));
    EXPECT_TRUE(maRequests.empty());
    // The other shell has pages, so the same target now reaches the filter, chosen by its name.
    EXPECT_TRUE(aShell.ConvertTo(aHtmlTarget));
    ASSERT_EQ(1u, maRequests.size());
    EXPECT_EQ(ExportFilterKind::Html, maRequests[0].eExport);
}

TEST_F(DocShellTest, PrinterFromThePrintOptions)
{
    QdModule::Get()->GetOptionsOfDocType(0)->GetOutputQuality();
    // Set before a printer exists, because the shell takes the draw mode from these options when
    // it creates the printer.
    QdModule::Get()->GetOptionsOfDocType(0)->SetOutputQuality(2);
    DrawDocShell aShell;
    // With false the shell only answers a printer it has; with true it creates one, and then owns
    // it.
    EXPECT_EQ(nullptr, aShell.GetPrinter(false));
    QfxPrinter* pPrinter = aShell.GetPrinter(true);
    ASSERT_NE(nullptr, pPrinter);
    EXPECT_EQ(0x1200105u, pPrinter->GetDrawMode());
    EXPECT_EQ(MAP_100TH_MM, pPrinter->GetMapMode().GetMapUnit());
    EXPECT_TRUE(aShell.OwnsPrinter());
    // The document's text is formatted for the printer; printer-independent layout for the
    // module's virtual device. The model and its outliners (there already or made later)
    // format for the same.
    QdDrawDocument& rDoc = *aShell.GetDoc();
    // Fetched before the layout mode changes, so the loop shows that an existing outliner is
    // switched over and not only set up correctly when it is made.
    QdrOutliner* pOutliner = rDoc.GetOrCreateOutliner();
    // Mode 1 formats for the printer and mode 2 for the module's device. The return to mode 1
    // checks that the switch works in both directions.
    for (const auto& [nMode, pDevice] : {std::pair<sal_Int32, OutputDevice*>{1, pPrinter},
                                         {2, qd::GetModuleRefDevice()},
                                         {1, pPrinter}})
    {
        SCOPED_TRACE(nMode);
        rDoc.SetPrinterIndependentLayoutMode(nMode);
        ASSERT_NE(nullptr, pDevice);
        EXPECT_EQ(pDevice, aShell.GetRefDevice());
        EXPECT_EQ(pDevice, rDoc.GetRefDevice());
        EXPECT_EQ(pDevice, pOutliner->GetRefDevice());
        EXPECT_EQ(pDevice, rDoc.GetInternalOutliner()->GetRefDevice());
    }

    // The same printer again changes nothing; another one is taken and not owned.
    aShell.OnDocumentPrinterChanged(pPrinter);
    EXPECT_TRUE(aShell.OwnsPrinter());
    // This printer lives on the stack, so a shell that took ownership of it would delete something
    // that was not allocated with new.
    QfxPrinter aOther(std::make_unique<QfxItemSet>(aShell.GetDoc()->GetItemPool()),
                      OUString(u"Other"));
    aShell.OnDocumentPrinterChanged(&aOther);
    EXPECT_EQ(&aOther, aShell.GetPrinter(false));
    EXPECT_FALSE(aShell.OwnsPrinter());
}

TEST_F(DocShellTest, TheModuleUnitFollowsTheCurrentDocumentsOptions)
{
    QdModule* pModule = QdModule::Get();
    // The call matters for its side effect: asking for the options is what puts the unit into the
    // module, provided that a matching document is current.
    pModule->GetOptionsOfDocType(0);
    EXPECT_EQ(nullptr, pModule->GetItem(QD_SID_ATTR_METRIC)); // no current document
    GraphicDocShell aDrawing;
    pModule->GetOptionsOfDocType(1)->SetMetric(FUNIT_INCH);
    QfxObjectShell::SetCurrent(&aDrawing);
    // A drawing is current, so asking for the options of type 0 must not put their unit into the
    // module.
    pModule->GetOptionsOfDocType(0);
    EXPECT_EQ(nullptr, pModule->GetItem(QD_SID_ATTR_METRIC)); // another type
    // Type 1 fits the current drawing, and its inch setting arrives as the module's item.
    pModule->GetOptionsOfDocType(1);
    const auto* pItem = dynamic_cast<const QfxUInt16Item*>(pModule->GetItem(QD_SID_ATTR_METRIC));
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(FUNIT_INCH, pItem->GetValue());
    // The current shell is a global pointer to a local object, so it is reset before aDrawing
    // ends.
    QfxObjectShell::SetCurrent(nullptr);
}

TEST_F(DocShellTest, AllocModelAndBookmarkDocuments)
{
    DrawDocShell aShell;
    QdDrawDocument& rDoc = *aShell.GetDoc();
    // Without an allocated shell the new model belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QdrModel> pPlain(rDoc.AllocModel());
    EXPECT_EQ(nullptr, static_cast<QdDrawDocument*>(pPlain.get())->GetDocSh());
    rDoc.SetAllocateShell(true);
    // This time the model belongs to the allocated shell and is held by a plain pointer; deleting
    // it here as well would free it twice.
    QdrModel* pWithShell = rDoc.AllocModel();
    ASSERT_NE(nullptr, rDoc.GetAllocatedShell());
    EXPECT_EQ(rDoc.GetAllocatedShell()->GetDoc(), pWithShell);
    EXPECT_TRUE(rDoc.GetAllocatedShell()->IsDataObject());
    // Switching this off gives up the allocated shell, so pWithShell must not be used from here
    // on.
    rDoc.SetAllocateShell(false);
    EXPECT_EQ(nullptr, rDoc.GetAllocatedShell());

    // The module reads bookmark files through the shell's filters.
    QdDrawDocument* pBookmarks = rDoc.OpenBookmarkDoc(u"/tmp/other.qbr");
    ASSERT_NE(nullptr, pBookmarks);
    EXPECT_LT(0, pBookmarks->GetPageCount());
    // The document stays open without the shell that read it, and must not keep a pointer to that
    // shell.
    EXPECT_EQ(nullptr, pBookmarks->GetDocSh());
    // Asking for the same name again answers the same document. It stays with rDoc, so the caller
    // does not delete it.
    EXPECT_EQ(pBookmarks, rDoc.OpenBookmarkDoc(u"/tmp/other.qbr"));
}
// No stand-in: the shell's own filter writes a package to the file and reads it back; a file
// that is no package is refused and leaves the document empty.
TEST_F(DocShellTest, ThePackageFilterSavesAndLoadsThroughTheShell)
{
    DrawDocShell::SetFilterFactory(&CreateXmlPackageFilter);
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char aTemplate[] = "/tmp/qdshellXXXXXX";
    ASSERT_TRUE(::mkdtemp(aTemplate));
    const std::string aDir = aTemplate;
    const OUString aPath = OUString::fromUtf8(aDir + "/deck.qbr");
    {
        DrawDocShell aShell;
        aShell.InitNew();
        QdDrawDocument* pDoc = aShell.GetDoc();
        pDoc->CreateFirstPages();
        pDoc->StopWorkStartupDelay();
        // The document now has two slides. The name given to the second shows after loading that
        // both content and order survived.
        pDoc->InsertNewSlide(0);
        pDoc->GetQdPage(1, PK_STANDARD)->SetName(u"Second thoughts");
        aShell.SetModified(true);
        // The block ends both medium and shell before the next block opens the same file, so
        // nothing is still being written then.
        QfxMedium aTarget(aPath, STREAM_WRITE);
        ASSERT_TRUE(aShell.SaveAs(aTarget)) << aShell.GetError();
        EXPECT_FALSE(aShell.IsModified());
    }
    {
        DrawDocShell aShell;
        QfxMedium aSource(aPath, STREAM_STD_READ);
        ASSERT_TRUE(aShell.Load(aSource)) << aShell.GetError();
        QdDrawDocument* pDoc = aShell.GetDoc();
        // Stops the test if the count is wrong, since the next line uses the second slide without
        // a check.
        ASSERT_EQ(2, pDoc->GetQdPageCount(PK_STANDARD));
        EXPECT_EQ(OUString(u"Second thoughts"), pDoc->GetQdPage(1, PK_STANDARD)->GetRealName());
    }
    {
        const std::string aText = aDir + "/notes.qbr";
        // The file has the usual extension but plain text inside, so the refusal has to come from
        // its content.
        FILE* f = std::fopen(aText.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("not a package", f);
        std::fclose(f);
        DrawDocShell aShell;
        QfxMedium aSource(OUString::fromUtf8(aText), STREAM_STD_READ);
        EXPECT_FALSE(aShell.Load(aSource));
        EXPECT_NE(0u, aShell.GetError());
        EXPECT_EQ(0, aShell.GetDoc()->GetPageCount());
        // rmdir removes only an empty directory, so both files have to go before it is called.
        std::remove(aText.c_str());
    }
    std::remove((aDir + "/deck.qbr").c_str());
    ::rmdir(aDir.c_str());
}

// The loader's preview and start-presentation arguments: the model learns them, and the
// medium is answered the view to open with, also when the load fails.
TEST_F(DocShellTest, LoadAnswersTheViewToOpenWith)
{
    // Lends its item pool to the argument sets below. It is declared first so that the pool
    // outlives them.
    DrawDocShell aPoolOwner;
    QfxItemPool& rPool = aPoolOwner.GetDoc()->GetItemPool();
    struct Case
    {
        bool bPreview, bStart, bLoads;
        sal_uInt16 nViewId; // 0: none answered
    };
    // Preview alone answers view 5 and start alone view 1. With both set, start wins and the
    // answer is 1. The last case fails to load and must still answer 5.
    for (const Case& rCase :
         {Case{false, false, true, 0}, Case{true, false, true, 5}, Case{false, true, true, 1},
          Case{true, true, true, 1}, Case{true, false, false, 5}})
    {
        Install(
            [&rCase](const FilterRequest& r)
            {
                r.rShell.GetDoc()->CreateFirstPages();
                return std::pair<bool, sal_uInt32>(rCase.bLoads, 0);
            });
        // The medium takes the set over, so it is not deleted here. The shell writes its answer
        // into the same set, which is read below while aMedium still lives.
        auto* pSet = new QfxAllItemSet(rPool);
        pSet->Put(QfxBoolItem(SID_PREVIEW, rCase.bPreview));
        pSet->Put(QfxBoolItem(SID_DOC_STARTPRESENTATION, rCase.bStart));
        QfxMedium aMedium(u"/nonexistent/deck.qbr", STREAM_STD_READ, false, nullptr, pSet);
        DrawDocShell aShell;
        EXPECT_EQ(rCase.bLoads, aShell.Load(aMedium));
        EXPECT_EQ(rCase.bPreview, aShell.IsPreview());
        EXPECT_EQ(rCase.bStart, aShell.GetDoc()->IsStartWithPresentation());
        // No item means that no view was answered, which the comparison treats as 0.
        const auto* pViewId = pSet->GetItem<QfxUInt16Item>(SID_VIEW_ID, false);
        EXPECT_EQ(rCase.nViewId, pViewId ? pViewId->GetValue() : 0)
            << rCase.bPreview << rCase.bStart << rCase.bLoads;
    }
    // A medium without arguments is read as before.
    Install([](const FilterRequest&) { return std::pair<bool, sal_uInt32>(true, 0); });
    // Without an argument set there is nowhere to look for the two flags, and the shell must not
    // take itself for a preview.
    DrawDocShell aShell;
    QfxMedium aPlain(u"/nonexistent/deck.qbr", STREAM_STD_READ);
    EXPECT_TRUE(aShell.Load(aPlain));
    EXPECT_FALSE(aShell.IsPreview());
}

TEST_F(DocShellTest, AnEmbeddedDocumentWithoutAreaShowsItsFirstSlide)
{
    const Rectangle aShape(Point(2000, 3000), Size(4000, 1500));
    Install(
        [&aShape](const FilterRequest& r)
        {
            QdDrawDocument* pDoc = r.rShell.GetDoc();
            pDoc->CreateFirstPages();
            pDoc->GetQdPage(0, PK_STANDARD)->InsertObject(new QdrRectObj(aShape));
            return std::pair<bool, sal_uInt32>(true, 0);
        });
    // Create mode 0 makes an embedded document; the standard one further down is created with 1.
    DrawDocShell aEmbedded(0);
    QfxMedium aMedium(u"/nonexistent/deck.qbr", STREAM_STD_READ);
    ASSERT_TRUE(aEmbedded.Load(aMedium));
    const Rectangle aArea = aEmbedded.GetVisArea(1);
    // The area is the bounding rectangle of all objects on the slide. That can be larger than the
    // shape itself, so the next check asks for containment and not for equality.
    EXPECT_EQ(aEmbedded.GetDoc()->GetQdPage(0, PK_STANDARD)->GetAllObjBoundRect(), aArea);
    EXPECT_TRUE(aArea.IsInside(aShape)) << aArea.GetWidth();

    // A stored area stays; a standard document keeps its own.
    DrawDocShell aStored(0);
    // Set before the load: an area that is already there must not be replaced by the slide's
    // bounds, although the same filter again inserts the shape.
    aStored.SetVisArea(Rectangle(Point(), Size(100, 200)));
    ASSERT_TRUE(aStored.Load(aMedium));
    EXPECT_EQ(Rectangle(Point(), Size(100, 200)), aStored.GetVisArea(1));
    DrawDocShell aStandard(1);
    ASSERT_TRUE(aStandard.Load(aMedium));
    // The same slide was loaded, but a standard document does not derive an area from it.
    EXPECT_TRUE(aStandard.GetVisArea(1).IsEmpty());
}

TEST_F(DocShellTest, LoadFromReadsOnlyStylesIntoACompletedDocument)
{
    sal_uInt16 nPagesBefore = 0;
    bool bHadStyles = false;
    Install(
        [&](const FilterRequest& r)
        {
            // Noted while the filter runs, because the point is what the filter finds: pages and a
            // default style sheet must exist before styles are read into the document.
            nPagesBefore = r.rShell.GetDoc()->GetPageCount();
            bHadStyles = r.rShell.GetDoc()->GetDefaultStyleSheet() != nullptr;
            return std::pair<bool, sal_uInt32>(true, 0);
        });
    DrawDocShell aShell;
    QfxMedium aMedium(u"/nonexistent/styles.qbr", STREAM_STD_READ);
    EXPECT_TRUE(aShell.LoadFrom(aMedium));
    EXPECT_FALSE(aShell.IsNewDocument());
    EXPECT_LT(0, nPagesBefore);
    EXPECT_TRUE(bHadStyles);
    ASSERT_EQ(1u, maRequests.size());
    EXPECT_FALSE(maRequests[0].bExport);
    // Mode 2 tells the filter to read only styles; the version is the same as for a plain load.
    EXPECT_EQ(2, maRequests[0].nMode);
    EXPECT_EQ(6800u, maRequests[0].nVersion);

    Install([](const FilterRequest&)
            { return std::pair<bool, sal_uInt32>(false, DOCSHELL_ERR_WRONG_FORMAT); });
    DrawDocShell aFailing;
    EXPECT_FALSE(aFailing.LoadFrom(aMedium));
    // The filter's error is passed on, so the caller can tell a wrong format from other failures.
    EXPECT_EQ(DOCSHELL_ERR_WRONG_FORMAT, aFailing.GetError());
}

TEST_F(DocShellTest, SavingAsTemplateNamesTheLayout)
{
    // Only this filter has the template flag. The first two saves below go to the same file name,
    // so the flag and not the extension decides whether the layout is renamed.
    QfxFilter aTemplate(u"brevant8_template", u"*.otp", QFX_FILTER_EXPORT | QFX_FILTER_TEMPLATEPATH,
                        u"", u"");
    QfxFilter aPlain(u"brevant8", u"*.odp", QFX_FILTER_EXPORT, u"", u"");
    // A layout name has the separator "~LT~" in it, and the part before it is the layout's own
    // name. The lambda relies on the separator being there, since indexOf would otherwise give -1
    // as the length.
    auto layoutOf = [](DrawDocShell& rShell)
    {
        const OUString aName = rShell.GetDoc()->GetQdPage(0, PK_STANDARD)->GetLayoutName();
        return aName.copy(0, aName.indexOf(u"~LT~"));
    };
    auto newShell = []
    {
        auto pShell = std::make_unique<DrawDocShell>();
        pShell->InitNew();
        pShell->GetDoc()->CreateFirstPages();
        return pShell;
    };
    {
        auto pShell = newShell();
        const OUString aBefore = layoutOf(*pShell);
        QfxMedium aMedium(u"/tmp/My%20Talk.otp", STREAM_WRITE, false, &aPlain);
        EXPECT_TRUE(pShell->SaveAsOwnFormat(aMedium));
        EXPECT_EQ(aBefore, layoutOf(*pShell));
    }
    {
        auto pShell = newShell();
        QfxMedium aMedium(u"/tmp/My%20Talk.otp", STREAM_WRITE, false, &aTemplate);
        EXPECT_TRUE(pShell->SaveAsOwnFormat(aMedium));
        // Without a given name the file name is used: "My%20Talk.otp" loses its extension and is
        // decoded to "My Talk".
        EXPECT_EQ(OUString(u"My Talk"), layoutOf(*pShell));
        // The master is renamed together with the slide's layout, as the two have to stay in step.
        EXPECT_EQ(OUString(u"My Talk"),
                  pShell->GetDoc()->GetMasterQdPage(0, PK_STANDARD)->GetName());
    }
    {
        auto pShell = newShell();
        auto* pSet = new QfxAllItemSet(pShell->GetDoc()->GetItemPool());
        // A template name among the arguments goes before the file name, so the layout is not
        // called "other".
        pSet->Put(QfxStringItem(SID_TEMPLATE_NAME, u"Quarterly"));
        QfxMedium aMedium(u"/tmp/other.otp", STREAM_WRITE, false, &aTemplate, pSet);
        EXPECT_TRUE(pShell->SaveAsOwnFormat(aMedium));
        EXPECT_EQ(OUString(u"Quarterly"), layoutOf(*pShell));
    }
    ASSERT_EQ(3u, maRequests.size());
    EXPECT_TRUE(maRequests[2].bExport);
}

TEST_F(DocShellTest, ClassIdsFormatsAndTypeNames)
{
    // The ids are spelled out, so a change to a class id shows up here and not only in documents
    // that refer to it.
    EXPECT_EQ(OUString(u"9176E48A-637A-4D1F-803B-99D9BFAC1047"),
              DrawDocShell::Factory().GetClassId().GetHexName());
    EXPECT_EQ(OUString(u"4BAB8970-8A3B-45B3-991C-CBEEAC6BD5E3"),
              GraphicDocShell::Factory().GetClassId().GetHexName());
    EXPECT_EQ(1u, DrawDocShell::Factory().GetFlags());
    EXPECT_EQ(OUString(u"qdraw"), GraphicDocShell::Factory().GetShortName());

    DrawDocShell aPresentation;
    GraphicDocShell aDrawing;
    struct Case
    {
        DrawDocShell* pShell;
        sal_Int32 nFileFormat;
        bool bTemplate;
        sal_uInt32 nFormat; // 0: not filled
        sal_uInt16 nFullName;
        sal_uInt16 nShortName;
    };
    // At 6800 a presentation is 128, or 135 as a template. At 6200 the drawing gets 110 although a
    // template is asked for. Format 5050 is not known: format, class and full name stay unfilled,
    // but the short name is still given.
    for (const Case& rCase : {Case{&aPresentation, 6200, false, 111, 20170, 20154},
                              Case{&aPresentation, 6800, false, 128, 20728, 20154},
                              Case{&aPresentation, 6800, true, 135, 20728, 20154},
                              Case{&aDrawing, 6200, true, 110, 20501, 20499},
                              Case{&aDrawing, 6800, false, 127, 20729, 20499},
                              Case{&aDrawing, 6800, true, 134, 20729, 20499},
                              Case{&aDrawing, 5050, false, 0, 0, 20499}})
    {
        QvGlobalName aClass;
        sal_uInt32 nFormat = 0;
        // The application name starts with a marker text, so the last check shows that FillClass
        // leaves this argument alone.
        OUString aApp(u"kept"), aFull, aShort;
        rCase.pShell->FillClass(&aClass, &nFormat, &aApp, &aFull, &aShort, rCase.nFileFormat,
                                rCase.bTemplate);
        const bool bDraw = rCase.pShell == &aDrawing;
        EXPECT_EQ(rCase.nFormat, nFormat) << rCase.nFileFormat << bDraw;
        EXPECT_EQ(rCase.nFormat
                      ? (bDraw ? GraphicDocShell::GetClassId() : DrawDocShell::GetClassId())
                      : QvGlobalName(),
                  aClass);
        // Both names are compared through their resource ids, so the test does not depend on the
        // language of the texts.
        EXPECT_EQ(rCase.nFullName ? QdResId(rCase.nFullName).toString() : OUString(), aFull);
        EXPECT_FALSE(aShort.isEmpty());
        EXPECT_EQ(QdResId(rCase.nShortName).toString(), aShort);
        EXPECT_EQ(OUString(u"kept"), aApp);
    }
}

// Only a search running on the document level is ended; another function stays current.
TEST_F(DocShellTest, CancelSearchingEndsOnlyTheSearch)
{
    // A function that does nothing of its own, just so that something other than a search can be
    // current.
    struct Other : FuPoor
    {
    };
    DrawDocShell aShell;
    QfxRequest aReq(10502, QFX_CALLMODE_SYNCHRON, aShell.GetDoc()->GetItemPool());
    auto xOther = std::make_shared<Other>();
    aShell.SetDocShellFunction(xOther);
    aShell.CancelSearching();
    EXPECT_EQ(xOther, aShell.GetDocShellFunction());
    EXPECT_FALSE(xOther->IsDisposed());
    // Without a view shell the search function has no outliner and searches nothing.
    const FunctionReference xSearch =
        FuSearch::Create(nullptr, nullptr, nullptr, aShell.GetDoc(), aReq);
    // Setting a new function disposes the one it replaces; cancelling, by contrast, left the other
    // function alone above.
    aShell.SetDocShellFunction(xSearch);
    EXPECT_TRUE(xOther->IsDisposed());
    aShell.CancelSearching();
    EXPECT_FALSE(aShell.GetDocShellFunction());
    EXPECT_TRUE(xSearch->IsDisposed());
    aShell.CancelSearching(); // nothing current: nothing happens
}

// The drawing layer's streams come from the storage of the package the document was read from.
TEST_F(DocShellTest, DocumentStreamsFromTheShellsStorage)
{
    namespace orv = com::tav::quor::orv;
    namespace embed = com::tav::quor::embed;
    char aTemplate[] = "/tmp/qdstreamXXXXXX";
    ASSERT_TRUE(::mkdtemp(aTemplate));
    const std::string aFile = std::string(aTemplate) + "/deck.qbr";
    {
        // The package is built in a block of its own, so the references to its storages are
        // released before a shell opens the file.
        orv::Reference<embed::XStorage> xRoot =
            storagekit::openStorageFile(OUString::fromUtf8(aFile), embed::ElementModes::READWRITE);
        orv::Reference<embed::XStorage> xPictures =
            xRoot->openStorageElement(u"Pictures", embed::ElementModes::READWRITE);
        const std::string aData = "picture bytes";
        xPictures->openStreamElement(u"p1.png", embed::ElementModes::READWRITE)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aData.data()),
                                                 sal_Int32(aData.size())));
        // The inner storage is committed first: that hands its changes to the root, and the root's
        // commit then writes them to the file. The other way round the picture would be missing
        // from the package.
        orv::Reference<embed::XTransactedObject>(xPictures, orv::QUERY_THROW)->commit();
        // Creates an empty stream at the top level. Further down it stands where a URL expects a
        // storage.
        xRoot->openStreamElement(u"content.xml", embed::ElementModes::READWRITE);
        orv::Reference<embed::XTransactedObject>(xRoot, orv::QUERY_THROW)->commit();
    }
    // Returns the text of the stream, or "(none)" when there is no stream, so that a missing
    // stream differs from an empty one.
    auto ask = [](const QdDrawDocument& rDoc, const char16_t* pURL, bool* pDelete = nullptr)
    {
        QdrDocumentStreamInfo aInfo;
        // Starts as true, so a refused request has to reset the flag. It may stay set only with a
        // stream, which the caller then deletes.
        aInfo.mbDeleteAfterUse = true;
        aInfo.maUserData = pURL;
        std::unique_ptr<QvStream> pStream = rDoc.GetDocumentStream(aInfo);
        if (pDelete)
            *pDelete = aInfo.mbDeleteAfterUse;
        EXPECT_EQ(pStream != nullptr, aInfo.mbDeleteAfterUse);
        std::string aText;
        char c;
        while (pStream && pStream->Read(&c, 1) == 1)
            aText += c;
        return pStream ? aText : std::string("(none)");
    };

    // A new document was not read from a package, so there is no storage to look in.
    DrawDocShell aNew;
    EXPECT_EQ("(none)", ask(*aNew.GetDoc(), u"vnd.tav.quor.Package:Pictures/p1.png"));

    DrawDocShell aShell;
    QfxMedium aMedium(OUString::fromUtf8(aFile), STREAM_STD_READ);
    ASSERT_TRUE(aShell.Load(aMedium));
    const QdDrawDocument& rDoc = *aShell.GetDoc();
    // Starts as false, so the true expected below can only come from the request.
    bool bDelete = false;
    EXPECT_EQ("picture bytes", ask(rDoc, u"vnd.tav.quor.Package:Pictures/p1.png", &bDelete));
    EXPECT_TRUE(bDelete);
    // Each of these must answer no stream and not fail: a storage without a stream name, a path
    // one level too deep, a missing stream, a missing storage, a stream in the place of a storage,
    // two other schemes and an empty URL.
    for (const char16_t* pURL :
         {u"vnd.tav.quor.Package:Pictures", u"vnd.tav.quor.Package:Pictures/p1.png/x",
          u"vnd.tav.quor.Package:Pictures/p2.png", u"vnd.tav.quor.Package:Nothing/p1.png",
          u"vnd.tav.quor.Package:content.xml/p1.png", u"http:Pictures/p1.png",
          u"file:///etc/Pictures/p1.png", u""})
        EXPECT_EQ("(none)", ask(rDoc, pURL)) << OUString(pURL).toUtf8();

    // A document read without shell (a bookmark document) asks nobody.
    QdDrawDocument aLoose(DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ("(none)", ask(aLoose, u"vnd.tav.quor.Package:Pictures/p1.png"));
    std::remove(aFile.c_str());
    ::rmdir(aTemplate);
}

// A guard made from the shell keeps the shell's switch and the model's changed flag.
TEST_F(DocShellTest, ModifiedStateGuardOverTheShell)
{
    DrawDocShell aShell;
    aShell.InitNew();
    QdDrawDocument* pDoc = aShell.GetDoc();
    pDoc->CreateFirstPages();
    for (bool bChangedBefore : {false, true})
    {
        aShell.SetModified(bChangedBefore);
        ASSERT_EQ(bChangedBefore, pDoc->IsChanged());
        {
            qd::ModifiedStateGuard aGuard(&aShell);
            EXPECT_FALSE(aShell.IsEnableSetModified());
            pDoc->InsertNewSlide(0);
            // Turns the flag to the opposite of its start value, so in both rounds the guard has
            // something to restore.
            pDoc->SetChanged(!bChangedBefore);
        }
        EXPECT_TRUE(aShell.IsEnableSetModified());
        EXPECT_EQ(bChangedBefore, pDoc->IsChanged());
    }
    // A switch that was off stays off.
    aShell.EnableSetModified(false);
    {
        qd::ModifiedStateGuard aGuard(pDoc);
    }
    EXPECT_FALSE(aShell.IsEnableSetModified());
    aShell.EnableSetModified(true);
    // A null shell is allowed: both making and ending the guard must then do nothing.
    qd::ModifiedStateGuard aNothing(static_cast<DrawDocShell*>(nullptr));
}

// The caller owns the box until it is inserted into a page. It has no line, so its red comes from
// the fill alone and ends at the rectangle.
QdrRectObj* redBox(QdDrawDocument& rDoc, const Rectangle& rRect)
{
    auto* pBox = new QdrRectObj(rRect);
    pBox->SetModel(&rDoc);
    pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pBox->SetMergedItem(XFillColorItem(OUString(), Color(COL_LIGHTRED)));
    pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
    return pBox;
}

// Takes x before y and swaps them for GetColor, which wants the row first. Access is acquired on a
// copy because the bitmap passed in is const. If there is none, as with an empty bitmap, the
// answer is transparent and so does not pass for red.
Color colourAt(const Bitmap& rBitmap, long x, long y)
{
    Bitmap aBitmap(rBitmap);
    BitmapReadAccess* pAccess = aBitmap.AcquireReadAccess();
    const Color aColor = pAccess ? Color(pAccess->GetColor(y, x)) : Color(COL_TRANSPARENT);
    aBitmap.ReleaseAccess(pAccess);
    return aColor;
}

TEST_F(DocShellTest, PagePreviewsAndDrawingIntoOutsideDevices)
{
    DrawDocShell aShell;
    QdDrawDocument& rDoc = *aShell.GetDoc();
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    rDoc.InsertNewSlide(0);
    QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
    ASSERT_TRUE(pSecond);
    // The master gets the same size as the slides. At 28000x21000 the ratio is 4:3, on which the
    // pixel numbers below rest.
    for (QdPage* p : {pFirst, pSecond, rDoc.GetMasterQdPage(0, PK_STANDARD)})
        p->SetSize(Size(28000, 21000));
    // The first slide's box is on its left, the second's on its right.
    pFirst->NbcInsertObject(redBox(rDoc, Rectangle(Point(0, 0), Size(14000, 21000))));
    pSecond->NbcInsertObject(redBox(rDoc, Rectangle(Point(14000, 0), Size(14000, 21000))));

    // A preview's longer edge has the pixels asked for.
    const Bitmap aPreview = aShell.GetPagePreviewBitmap(pSecond, 100);
    // The width is the longer edge and gets the 100 pixels; the height follows as 100 * 21000 /
    // 28000 = 75.
    EXPECT_EQ(Size(100, 75), aPreview.GetSizePixel());
    // Pixel 80 of 100 lies at 22400 on the slide, inside the box that starts at 14000. Pixel 20
    // lies at 5600, outside it.
    EXPECT_EQ(Color(COL_LIGHTRED), colourAt(aPreview, 80, 30));
    EXPECT_NE(Color(COL_LIGHTRED), colourAt(aPreview, 20, 30));
    EXPECT_TRUE(aShell.GetPagePreviewBitmap(nullptr, 100).IsEmpty());

    // Drawing paints the last selected slide, else the first, within the print aspect's area.
    auto drawn = [&]()
    {
        VirtualDevice aDevice;
        aDevice.SetMapMode(MapMode(MAP_100TH_MM));
        aDevice.SetOutputSizePixel(Size(56, 42));
        MapMode aMapMode(MAP_100TH_MM);
        // The scale is measured on the device, which still has the unscaled map mode. At 96 dpi,
        // for example, 28000 units are about 1058 pixels, and 56/1058 shrinks the slide to a width
        // of 56 pixels whatever the resolution.
        aMapMode.SetScaleX(Fraction(56, aDevice.LogicToPixel(Size(28000, 0)).Width()));
        aMapMode.SetScaleY(aMapMode.GetScaleX());
        aDevice.SetMapMode(aMapMode);
        aDevice.Erase();
        aShell.Draw(&aDevice, 8);
        // Back to pixels before the bitmap is taken, so that its position and size are not
        // converted with the scaled map mode.
        aDevice.SetMapMode(MapMode(MAP_PIXEL));
        const Bitmap aBitmap = aDevice.GetBitmap(Point(), aDevice.GetOutputSizePixel());
        // Pixel 10 of 56 lies at 5000 on the slide and pixel 46 at 23000, one in each half. "L"
        // therefore means the first slide, "R" the second, and an empty string that neither box
        // was painted.
        return std::string(colourAt(aBitmap, 10, 20) == Color(COL_LIGHTRED) ? "L" : "") +
               (colourAt(aBitmap, 46, 20) == Color(COL_LIGHTRED) ? "R" : "");
    };
    pFirst->SetSelected(false);
    pSecond->SetSelected(false);
    EXPECT_EQ("L", drawn());
    pSecond->SetSelected(true);
    EXPECT_EQ("R", drawn());

    // The slide the document's first frame view shows goes first; one of notes pages does not.
    pSecond->SetSelected(false);
    rDoc.AppendFrameView(std::make_unique<qd::FrameView>(&rDoc));
    rDoc.GetFrameView(0)->SetSelectedPage(1);
    EXPECT_EQ("R", drawn());
    rDoc.GetFrameView(0)->SetPageKind(PK_NOTES);
    EXPECT_EQ("L", drawn());
    // The page kind is put back first, so that the missing slide 7 is the only reason left for
    // falling back to the first slide.
    rDoc.GetFrameView(0)->SetPageKind(PK_STANDARD);
    rDoc.GetFrameView(0)->SetSelectedPage(7); // no such slide
    EXPECT_EQ("L", drawn());
}
// A progress lent to every document shell counts only with its link; releasing forgets both and
// deletes nothing.
TEST_F(DocShellTest, TheSpecialProgressIsClassWideAndCountsOnlyWithItsLink)
{
    DrawDocShell aShell;
    // Progress and link are local objects, so the class may only borrow them; deleting either one
    // would be an error.
    QfxProgress aProgress(&aShell, OUString(u"Importing"), 10);
    Link aLink;
    const struct
    {
        const char* what;
        QfxProgress* pProgress;
        Link* pLink;
        bool bHas;
    } CASES[] = {{"both", &aProgress, &aLink, true},
                 {"no link", &aProgress, nullptr, false},
                 {"no progress", nullptr, &aLink, false}};
    // Each round sets both pointers anew, so no case depends on the one before it.
    for (const auto& r : CASES)
    {
        SCOPED_TRACE(r.what);
        DrawDocShell::SetSpecialProgress(r.pProgress, r.pLink);
        EXPECT_EQ(r.bHas, DrawDocShell::HasSpecialProgress());
        EXPECT_EQ(r.bHas ? &aProgress : nullptr, DrawDocShell::GetSpecialProgress());
    }
    // The last case left no progress set, so both are set again; otherwise the release would have
    // nothing to forget.
    DrawDocShell::SetSpecialProgress(&aProgress, &aLink);
    DrawDocShell::ReleaseSpecialProgress();
    EXPECT_FALSE(DrawDocShell::HasSpecialProgress());
    // The pointers are class-wide and would outlast the test, so they have to be cleared before
    // the local progress and link end.
    EXPECT_EQ(nullptr, DrawDocShell::GetSpecialProgress());
}
} // namespace docshelltest
} // namespace
