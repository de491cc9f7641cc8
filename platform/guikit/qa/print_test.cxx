// Printers deliver their jobs: a PDF file that poppler reads page by page, copies, a queue of
// a private CUPS server, and failures that say where the job could not go.

#include <guikit/dialog.hxx>
#include <guikit/prndlg.hxx>
#include <guikit/print.hxx>
#include <guikit/svapp.hxx>

#include <cupstestserver.hxx>
#include <popplerpdf.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using rtl::OUString;

using quortest::pdfPageCount;
using quortest::pdfPageText;

// Two pages in 1/100 mm: a (dark, 0x800000) red square 2 cm from the printable area's corner with a
// word.
void printTwoPages(Printer& rPrinter)
{
    // A failing ASSERT leaves only this helper, not the test that called it, so callers check
    // EndJob themselves.
    ASSERT_TRUE(rPrinter.StartJob(OUString(u"Two pages")));
    rPrinter.SetMapMode(MapMode(MAP_100TH_MM));
    for (const char16_t* pWord : {u"Alpha", u"Beta"})
    {
        ASSERT_TRUE(rPrinter.StartPage());
        rPrinter.SetLineColor(Color(COL_RED));
        rPrinter.SetFillColor(Color(COL_RED));
        // Covers 2 to 6 cm both ways, so its centre lies 4 cm from the printable corner; the pixel
        // checks are computed from that.
        rPrinter.DrawRect(Rectangle(Point(2000, 2000), Size(4000, 4000)));
        Font aFont(OUString(u"DejaVu Sans"), Size(0, 800));
        rPrinter.SetFont(aFont);
        rPrinter.SetTextColor(Color(COL_BLACK));
        // The word differs per page, which lets the tests tell the pages and their order apart in
        // the finished file.
        rPrinter.DrawText(Point(2000, 8000), OUString(pWord));
        ASSERT_TRUE(rPrinter.EndPage());
    }
}

TEST(PrinterOutput, WritesEachPageIntoAPdfFile)
{
    quortest::TempDir aDir("printpdf");
    const std::string aPdf = aDir.file("out.pdf");
    Printer aPrinter;
    // A new printer has no target yet and counts as a display printer; naming a file ends that.
    ASSERT_TRUE(aPrinter.IsDisplayPrinter());
    ASSERT_TRUE(aPrinter.SetPrintFile(OUString::fromUtf8(aPdf)));
    EXPECT_FALSE(aPrinter.IsDisplayPrinter());
    printTwoPages(aPrinter);
    // The outcome of the job is known only here; recording pages succeeds even when the target
    // cannot be written.
    ASSERT_TRUE(aPrinter.EndJob()) << aPrinter.GetLastError();

    EXPECT_EQ(2, pdfPageCount(aPdf));
    // A4 is 210 by 297 mm, about 595.28 by 841.89 points. The whole string is compared, so even a
    // different rounding of the page size shows up.
    EXPECT_EQ("595.32 x 841.92 pts (A4)", quortest::pdfPageSize(aPdf));
    EXPECT_NE(std::string::npos, pdfPageText(aPdf, 1).find("Alpha"));
    EXPECT_NE(std::string::npos, pdfPageText(aPdf, 2).find("Beta"));
    // The square's centre: 1/4 inch offset + 4 cm, in points.
    const int nCentre = 18 + int(4.0 / 2.54 * 72);
    // 4 cm are 113 whole points, so with the offset of 18 the centre is at 131. COL_RED is
    // 0x800000, hence 128 and not 255.
    EXPECT_EQ("128 0 0", quortest::pdfPixelAt(aPdf, aDir, 1, nCentre, nCentre));
    // This point must stay unpainted: the square ends near 188 points, well left of 400.
    EXPECT_EQ("255 255 255", quortest::pdfPixelAt(aPdf, aDir, 1, 400, 700));
}

// The font and colours set before a page hold on it, as they do for what is measured: a word
// drawn on each page is as wide in the PDF as the printer measured it, the square as red.
TEST(PrinterOutput, EachPageStartsInTheStateSetBeforeIt)
{
    quortest::TempDir aDir("printstate");
    const std::string aPdf = aDir.file("state.pdf");
    Printer aPrinter;
    ASSERT_TRUE(aPrinter.SetPrintFile(OUString::fromUtf8(aPdf)));
    ASSERT_TRUE(aPrinter.StartJob(OUString(u"State")));
    // The state is set once, after StartJob but before the first page, and not repeated in the
    // loop below. The second page therefore shows whether it survives EndPage and StartPage.
    aPrinter.SetMapMode(MapMode(MAP_100TH_MM));
    aPrinter.SetLineColor(Color(COL_RED));
    aPrinter.SetFillColor(Color(COL_RED));
    aPrinter.SetFont(Font(OUString(u"DejaVu Sans"), Size(0, 800)));
    // Measured before a page is open, then turned from hundredths of a millimetre into points:
    // 2540 units are one inch or 72 points.
    const double fMeasured = aPrinter.GetTextWidth(OUString(u"Alphabet")) / 2540.0 * 72;
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        ASSERT_TRUE(aPrinter.StartPage());
        aPrinter.DrawRect(Rectangle(Point(2000, 2000), Size(4000, 4000)));
        aPrinter.DrawText(Point(2000, 8000), OUString(u"Alphabet"));
        ASSERT_TRUE(aPrinter.EndPage());
    }
    ASSERT_TRUE(aPrinter.EndJob()) << aPrinter.GetLastError();
    const int nCentre = 18 + int(4.0 / 2.54 * 72);
    for (int nPage = 1; nPage <= 2; ++nPage)
    {
        SCOPED_TRACE("page " + std::to_string(nPage));
        EXPECT_EQ("128 0 0", quortest::pdfPixelAt(aPdf, aDir, nPage, nCentre, nCentre));
        std::string aBoxes;
        // With -bbox pdftotext writes an element with its coordinates for each word; -f and -l
        // limit it to this page, and the final dash sends the result to standard output, where it
        // is captured.
        ASSERT_EQ(0, quortest::run({"/usr/bin/pdftotext", "-bbox", "-f", std::to_string(nPage),
                                    "-l", std::to_string(nPage), aPdf, "-"},
                                   &aBoxes));
        const std::size_t nWord = aBoxes.find(">Alphabet<");
        ASSERT_NE(std::string::npos, nWord) << aBoxes;
        // Searching backwards from the word finds the start of its own element, so the attributes
        // read next belong to this word and not to an earlier one.
        const std::size_t nStart = aBoxes.rfind("<word", nWord);
        const auto value = [&](const char* pName)
        {
            // Skips the attribute's name and the two characters =" after it; strtod then stops by
            // itself at the closing quote.
            const std::size_t n = aBoxes.find(pName, nStart) + std::strlen(pName) + 2;
            return std::strtod(aBoxes.c_str() + n, nullptr);
        };
        // Both sides are in points. One point of tolerance covers rounding but not a fallback to
        // another font size.
        EXPECT_NEAR(fMeasured, value("xMax") - value("xMin"), 1.0);
    }
}

TEST(PrinterOutput, FillsShapesWhicheverWayTheirOutlinesTurn)
{
    quortest::TempDir aDir("printfill");
    const std::string aPdf = aDir.file("fills.pdf");
    Printer aPrinter;
    ASSERT_TRUE(aPrinter.SetPrintFile(OUString::fromUtf8(aPdf)));
    ASSERT_TRUE(aPrinter.StartJob(OUString(u"Fills")));
    aPrinter.SetMapMode(MapMode(MAP_100TH_MM));
    ASSERT_TRUE(aPrinter.StartPage());
    aPrinter.SetLineColor(Color(COL_BLACK));
    aPrinter.SetFillColor(Color(COL_RED)); // 0x800000
    // 4 cm squares, their corners in the page's turn and against it, and an ellipse.
    const Point aWith[] = {Point(2000, 2000), Point(6000, 2000), Point(6000, 6000),
                           Point(2000, 6000)};
    // The second corner lies below the first instead of beside it, which makes this outline turn
    // the other way from the one above.
    const Point aAgainst[] = {Point(8000, 2000), Point(8000, 6000), Point(12000, 6000),
                              Point(12000, 2000)};
    aPrinter.DrawPolygon(Polygon(4, aWith));
    // The square turned the other way goes through DrawPolyPolygon, so that path is covered too.
    aPrinter.DrawPolyPolygon(PolyPolygon(Polygon(4, aAgainst)));
    aPrinter.DrawEllipse(Rectangle(Point(14000, 2000), Size(4000, 4000)));
    ASSERT_TRUE(aPrinter.EndPage());
    ASSERT_TRUE(aPrinter.EndJob()) << aPrinter.GetLastError();

    // Centres from the 1/4 inch printable corner, in points.
    const int nY = 18 + int(4.0 / 2.54 * 72);
    // The shapes span 2 to 6, 8 to 12 and 14 to 18 cm, which puts their centres at 4, 10 and 16 cm
    // on one common height. An outline filled only in one direction would leave a white pixel at
    // its centre.
    for (const double fX : {4.0, 10.0, 16.0})
        EXPECT_EQ("128 0 0", quortest::pdfPixelAt(aPdf, aDir, 1, 18 + int(fX / 2.54 * 72), nY))
            << fX << " cm";
}

TEST(PrinterOutput, UncollatedCopiesRepeatEachPageInAFile)
{
    struct Case
    {
        sal_uInt16 nCopies;
        bool bCollate;
        // The word expected on each page in order; its size is also the expected page count.
        std::vector<std::string> aWords;
    };
    // Collated copies are the caller's to repeat: the file then holds one.
    const Case aCases[] = {{2, false, {"Alpha", "Alpha", "Beta", "Beta"}},
                           {2, true, {"Alpha", "Beta"}},
                           {1, false, {"Alpha", "Beta"}}};
    for (const Case& c : aCases)
    {
        quortest::TempDir aDir("printcopies");
        const std::string aPdf = aDir.file("out.pdf");
        Printer aPrinter;
        aPrinter.SetPrintFile(OUString::fromUtf8(aPdf));
        // Copies and collation are set before the job starts, since printTwoPages runs it up to
        // its last page.
        ASSERT_TRUE(aPrinter.SetCopyCount(c.nCopies, c.bCollate));
        printTwoPages(aPrinter);
        ASSERT_TRUE(aPrinter.EndJob());
        // Stops before the loop when the count is off, as the loop reads one page per expected
        // word. Page numbers start at 1, the words at 0.
        ASSERT_EQ(int(c.aWords.size()), pdfPageCount(aPdf)) << c.nCopies << " " << c.bCollate;
        for (size_t i = 0; i < c.aWords.size(); ++i)
            EXPECT_NE(std::string::npos, pdfPageText(aPdf, int(i) + 1).find(c.aWords[i]));
    }
}

TEST(PrinterOutput, FailsByNameWhereTheJobCannotGo)
{
    quortest::TempDir aDir("printfail");
    Printer aToFile;
    // The temporary directory exists but the directories below it do not, so opening the file has
    // to fail.
    aToFile.SetPrintFile(OUString::fromUtf8(aDir.file("no/such/dir/out.pdf")));
    printTwoPages(aToFile);
    EXPECT_FALSE(aToFile.EndJob());
    // The message must name the target, so that a user can see which path failed.
    EXPECT_NE(-1, aToFile.GetLastError().indexOf(u"no/such/dir/out.pdf"));
    EXPECT_EQ(2u, aToFile.GetPrintedPages().size()); // nothing recorded is lost

    // A queue no print system knows (the server named here does not run).
    ::setenv("CUPS_SERVER", aDir.file("nocups.sock").c_str(), 1);
    Printer aGone(OUString(u"vanished"));
    // Choosing the queue succeeds although nothing answers for it; the failure appears only at
    // EndJob.
    ASSERT_TRUE(aGone.SetPrintToQueue());
    printTwoPages(aGone);
    EXPECT_FALSE(aGone.EndJob());
    EXPECT_NE(-1, aGone.GetLastError().indexOf(u"vanished")) << aGone.GetLastError();
    // An unreachable server gives an empty list of queues, not an error.
    EXPECT_TRUE(Printer::GetPrinterQueues().empty());
    ::unsetenv("CUPS_SERVER");
}

TEST(PrinterOutput, PrintsThroughAPrivateCupsQueue)
{
    quortest::CupsTestServer aCups;
    // An empty error text means the server is running. Without it the checks below would fail for
    // reasons that have nothing to do with the printer.
    ASSERT_TRUE(aCups.error().empty()) << aCups.error();
    const std::vector<OUString> aQueues = Printer::GetPrinterQueues();
    // Must hold before aQueues[0] is read. Exactly one queue also shows that the list comes from
    // the private server and not from the machine's own.
    ASSERT_EQ(1u, aQueues.size());
    EXPECT_EQ(OUString::fromUtf8(quortest::CupsTestServer::QUEUE), aQueues[0]);
    EXPECT_EQ(aQueues[0], Printer::GetDefaultPrinterName());

    Printer aPrinter(aQueues[0]);
    ASSERT_TRUE(aPrinter.SetPrintToQueue());
    printTwoPages(aPrinter);
    ASSERT_TRUE(aPrinter.EndJob()) << aPrinter.GetLastError();
    // EndJob hands the job to the server, which delivers it on its own time, so the output is read
    // only after this wait.
    ASSERT_TRUE(aCups.waitForOutput()) << aCups.errorLog();
    EXPECT_EQ(2, pdfPageCount(aCups.output()));
    EXPECT_NE(std::string::npos, pdfPageText(aCups.output(), 2).find("Beta"));
}

TEST(PrintDialogTest, OkSetsUpThePrinterForTheFile)
{
    quortest::TempDir aDir("printdlg");
    ::setenv("CUPS_SERVER", aDir.file("nocups.sock").c_str(), 1);
    // Declared before the dialog, which is given its address, so that the printer outlives it.
    Printer aPrinter;
    PrintDialog aDialog(nullptr, 2);
    aDialog.SetPrinter(&aPrinter);
    // Without a queue the file is the way out.
    EXPECT_TRUE(aDialog.IsPrintToFileChecked());
    aDialog.EnableRange(PRINTDIALOG_SELECTION, false);
    EXPECT_FALSE(aDialog.IsRangeEnabled(PRINTDIALOG_SELECTION));
    const std::string aPdf = aDir.file("dialog.pdf");
    // The script has to be queued before Execute, which runs it in place of a user. The cast
    // inside relies on the next dialog executed being the PrintDialog below.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = static_cast<PrintDialog&>(rDialog);
            r.SetPrintFileName(OUString::fromUtf8(aPdf));
            r.CheckRange(PRINTDIALOG_RANGE);
            r.SetRangeText(OUString(u"2-3"));
            r.SetCopyCount(3);
            r.CheckCollate(true);
            r.EndDialog(RET_OK);
        });
    // OK carries target, file name, copy count and collation over to the printer. The page range
    // is asked from the dialog instead.
    ASSERT_EQ(RET_OK, aDialog.Execute());
    EXPECT_EQ(PRINTDIALOG_RANGE, aDialog.GetCheckedRange());
    EXPECT_EQ(OUString(u"2-3"), aDialog.GetRangeText());
    EXPECT_EQ(PrintTarget::File, aPrinter.GetPrintTarget());
    EXPECT_EQ(OUString::fromUtf8(aPdf), aPrinter.GetPrintFile());
    EXPECT_EQ(3, aPrinter.GetCopyCount());
    EXPECT_TRUE(aPrinter.IsCollateCopy());

    // Cancel leaves the printer as it was.
    Printer aOther;
    PrintDialog aSecond(nullptr, 2);
    aSecond.SetPrinter(&aOther);
    // Queues just a result: the next Execute returns it without a script touching the dialog.
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_EQ(RET_CANCEL, aSecond.Execute());
    EXPECT_TRUE(aOther.IsDisplayPrinter());
    ::unsetenv("CUPS_SERVER");
}
} // namespace
