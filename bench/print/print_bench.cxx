// 500 slides of three shapes and a text printed to PDF through File > Print (the print dialog,
// the print manager, the printer's PDF), against a C program writing the same pages with cairo
// directly; see README.md.
#include "presentationframe.hxx"

#include <benchtiming.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <printnav/printdialog.hxx>

#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <tempdir.hxx>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
constexpr int SLIDES = 500;
constexpr int ROUNDS = 5;

using benchtiming::Clock;
using benchtiming::msSince;
using rtl::OUString;

void fill(QdrObject& rObj, const Color& rColor)
{
    rObj.SetMergedItem(XFillColorItem(OUString(), rColor));
    rObj.SetMergedItem(XFillStyleItem(XFILL_SOLID));
}

// The shapes the C program draws at the same places: a red rectangle, a blue ellipse, a
// green line and a text frame saying which slide it is.
void addShapes(QdDrawDocument& rDoc, QdPage& rSlide, int nNumber)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(2000, 3000), Size(8000, 6000)));
    rSlide.InsertObject(pRect);
    fill(*pRect, Color(0xFF, 0, 0));
    auto* pEllipse = new QdrCircObj(OBJ_CIRC, Rectangle(Point(14000, 3000), Size(8000, 6000)));
    rSlide.InsertObject(pEllipse);
    fill(*pEllipse, Color(0, 0, 0xFF));
    auto* pLine = new QdrPathObj(Point(2000, 12000), Point(26000, 12000));
    rSlide.InsertObject(pLine);
    pLine->SetMergedItem(XLineColorItem(OUString(), Color(0, 0x80, 0)));
    pLine->SetMergedItem(XLineWidthItem(70));
    auto* pText = new QdrTextObj(OBJ_TEXT, Rectangle(Point(2000, 15000), Size(20000, 2000)));
    rSlide.InsertObject(pText);
    // as the office makes and reads text frames: the text alone, as the C program draws it
    pText->SetMergedItem(XLineStyleItem(XLINE_NONE));
    pText->SetMergedItem(XFillStyleItem(XFILL_NONE));
    pText->SetMergedItem(QvxFontHeightItem(847)); // 24 pt
    Outliner aOutliner(&rDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(OUString(u"Slide ") + OUString::number(nNumber));
    pText->SetOutlinerParaObject(aOutliner.CreateParaObject());
}

int pdfPages(const std::string& rPdf)
{
    const std::string aCommand = "pdfinfo '" + rPdf + "' 2>/dev/null";
    FILE* pPipe = ::popen(aCommand.c_str(), "r");
    if (!pPipe)
        return -1;
    char aLine[512];
    int nPages = -1;
    while (std::fgets(aLine, sizeof aLine, pPipe))
        std::sscanf(aLine, "Pages: %d", &nPages);
    ::pclose(pPipe);
    return nPages;
}

// Through the print dialog as File > Print shows it: to the file, the slides.
bool officePrint(benchframe::PresentationFrame& rFrame, const std::string& rPdf)
{
    DialogScript::Push(
        [=](Dialog& rDialog)
        {
            auto& r = dynamic_cast<QdPrintDialog&>(rDialog);
            r.CheckPrintToFile(true);
            r.SetPrintFileName(OUString::fromUtf8(rPdf));
            r.GetContentList()->SelectEntryPos(QDPRINT_CONTENT_SLIDES);
            r.EndDialog(RET_OK);
        });
    const sal_uInt32 nError = rFrame.mpBase->ExecutePrint(true, true);
    if (nError)
        std::fprintf(stderr, "print_bench: the office printed nothing (%u): %s\n", nError,
                     rFrame.mpBase->GetPrintError().toUtf8().getStr());
    return nError == 0;
}

bool cairoPrint(const std::string& rProgram, const std::string& rPdf)
{
    const std::string aCommand = "'" + rProgram + "' '" + rPdf + "' " + std::to_string(SLIDES);
    const int nStatus = std::system(aCommand.c_str());
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : ROUNDS;
    // The C program lies beside this one.
    const std::string aSelf = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string aCairo = aSelf.substr(0, aSelf.rfind('/')) + "/print_cairo_pages";
    quortest::TempDir aDir("printbench");

    benchframe::PresentationFrame aFrame;
    QdDrawDocument& rDoc = *aFrame.maDocShell.GetDoc();
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    for (int n = 1; n < SLIDES; ++n)
        rDoc.InsertNewSlide(sal_uInt16(n - 1));
    for (int n = 0; n < SLIDES; ++n)
        addShapes(rDoc, *rDoc.GetQdPage(sal_uInt16(n), PK_STANDARD), n + 1);
    aFrame.open(Size(1024, 768));

    std::vector<double> aOffice, aDirect;
    int nResult = 0;
    for (int i = 0; i < nRounds && !nResult; ++i)
    {
        // Interleaved so that both see the same machine.
        const std::string aOfficePdf = aDir.file("office" + std::to_string(i) + ".pdf");
        const std::string aCairoPdf = aDir.file("cairo" + std::to_string(i) + ".pdf");
        auto aStart = Clock::now();
        const bool bOffice = officePrint(aFrame, aOfficePdf);
        aOffice.push_back(msSince(aStart));
        aStart = Clock::now();
        const bool bCairo = cairoPrint(aCairo, aCairoPdf);
        aDirect.push_back(msSince(aStart));
        for (const std::string* p : {&aOfficePdf, &aCairoPdf})
            if (pdfPages(*p) != SLIDES)
            {
                std::fprintf(stderr, "print_bench: %s has %d pages, not %d\n", p->c_str(),
                             pdfPages(*p), SLIDES);
                nResult = 1;
            }
        if (!bOffice || !bCairo)
            nResult = 1;
    }
    aFrame.close();
    // A folder to keep the last round's PDFs in, to look at them.
    if (argc > 2 && !nResult)
        for (const char* pName : {"office", "cairo"})
            std::filesystem::copy_file(aDir.file(pName + std::to_string(nRounds - 1) + ".pdf"),
                                       std::string(argv[2]) + "/" + pName + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
    const double fOffice = benchtiming::median(aOffice);
    const double fDirect = benchtiming::median(aDirect);
    std::printf("%d slides of three shapes and a text to PDF (median of %d rounds)\n", SLIDES,
                nRounds);
    std::printf("office, File > Print: %9.1f ms\n", fOffice);
    std::printf("cairo directly (C):   %9.1f ms\n", fDirect);
    std::printf("ratio: %.2f (target 1.5)\n", fDirect > 0 ? fOffice / fDirect : 0.0);
    return nResult;
}
