// Printers: job setup, paper geometry and recorded pages.

#include <guikit/print.hxx>

#include "printspool.hxx"

#include <guikit/metaact.hxx>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
// Records print jobs page by page and delivers them at the end. A job runs through StartJob, then
// StartPage and EndPage for each page, then EndJob, which hands the pages to ImplDeliver for a PDF
// file, a print queue or mere keeping. mbPrinting and mbInPage guard this order: calls that come
// at the wrong time return false and change nothing. Page map modes, draw modes and paper sizes
// lie in lists beside maPages, matched by index.
constexpr sal_Int32 PRINTER_DPI = 600;
constexpr long OFFSET_PIXEL = PRINTER_DPI / 4;

// There are 2540 hundredths of a millimetre to the inch, and adding half of that rounds to the
// nearest pixel: 21000 gives 12601270 / 2540, so 4961.
long toPixel(long n100thMM)
{
    return (n100thMM * PRINTER_DPI + 1270) / 2540;
}
} // namespace

Printer::Printer() : Printer(JobSetup()) {}

Printer::Printer(const rtl::OUString& rPrinterName) : Printer(JobSetup{rPrinterName}) {}

Printer::Printer(const JobSetup& rJobSetup) : OutputDevice(OUTDEV_PRINTER), maJobSetup(rJobSetup)
{
    ImplSetDPI(PRINTER_DPI, PRINTER_DPI);
    ImplUpdateSize();
}

Printer::~Printer()
{
    // The page being recorded dies with this object: disconnect it first.
    if (mbInPage)
        maCurrentPage.Stop();
}

// The type test has to come first, as the cast is valid for a printer alone.
bool Printer::IsReducingTransparency(const OutputDevice& rOut)
{
    return rOut.GetOutDevType() == OUTDEV_PRINTER &&
           static_cast<const Printer&>(rOut).maOptions.IsReduceTransparency();
}

// The output area is the paper less the offset on both sides: 4961 pixels with an offset of 150
// leave 4661. Run it after a change to paper size, orientation or borderless setting.
void Printer::ImplUpdateSize()
{
    Size aPaper = GetPaperSizePixel();
    const long nOffset = GetPageOffsetPixel().X();
    ImplSetOutputSizePixel(Size(std::max<long>(aPaper.Width() - 2 * nOffset, 0),
                                std::max<long>(aPaper.Height() - 2 * nOffset, 0)));
}

bool Printer::SetJobSetup(const JobSetup& rSetup)
{
    if (mbPrinting || rSetup.nPaperWidth100thMM <= 0 || rSetup.nPaperHeight100thMM <= 0)
        return false;
    maJobSetup = rSetup;
    ImplUpdateSize();
    return true;
}

// Unlike the other setters, this one works during a job as long as no page is open, so pages of
// one job can differ in orientation.
bool Printer::SetOrientation(Orientation eOrientation)
{
    if (mbInPage)
        return false;
    maJobSetup.eOrientation = eOrientation;
    ImplUpdateSize();
    return true;
}

bool Printer::SetPaperBin(sal_uInt16 nBin)
{
    if (mbPrinting || nBin >= GetPaperBinCount())
        return false;
    maJobSetup.nPaperBin = nBin;
    return true;
}

Size Printer::GetPaperSizePixel() const
{
    long w = toPixel(maJobSetup.nPaperWidth100thMM);
    long h = toPixel(maJobSetup.nPaperHeight100thMM);
    return maJobSetup.eOrientation == ORIENTATION_LANDSCAPE ? Size(h, w) : Size(w, h);
}

Point Printer::GetPageOffsetPixel() const
{
    const long nOffset = maJobSetup.bBorderless ? 0 : OFFSET_PIXEL;
    return Point(nOffset, nOffset);
}

namespace
{
std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}
} // namespace

std::vector<rtl::OUString> Printer::GetPrinterQueues()
{
    std::vector<rtl::OUString> aNames;
    for (const std::string& rName : guikit::ListPrintQueues())
        aNames.push_back(rtl::OUString::fromUtf8(rName));
    return aNames;
}

// ListPrintQueues puts the default queue first. The name is empty when there are no queues.
rtl::OUString Printer::GetDefaultPrinterName()
{
    const std::vector<rtl::OUString> aQueues = GetPrinterQueues();
    return aQueues.empty() ? rtl::OUString() : aQueues.front();
}

bool Printer::SetPrintFile(const rtl::OUString& rSystemPath)
{
    if (mbPrinting || rSystemPath.isEmpty())
        return false;
    maPrintFile = rSystemPath;
    meTarget = PrintTarget::File;
    return true;
}

bool Printer::SetPrintToQueue()
{
    if (mbPrinting || maJobSetup.aPrinterName.isEmpty())
        return false;
    meTarget = PrintTarget::Queue;
    return true;
}

bool Printer::SetPrintToRecord()
{
    if (mbPrinting)
        return false;
    meTarget = PrintTarget::Record;
    return true;
}

bool Printer::SetCopyCount(sal_uInt16 nCopies, bool bCollate)
{
    if (mbPrinting || nCopies == 0)
        return false;
    mnCopyCount = nCopies;
    mbCollateCopy = bCollate;
    return true;
}

// The pages of the previous job stay readable until this point, where they are dropped.
bool Printer::StartJob(const rtl::OUString& rJobName)
{
    if (mbPrinting || IsDisplayPrinter())
        return false;
    mbPrinting = true;
    maJobName = rJobName;
    maLastError = rtl::OUString();
    maPages.clear();
    maPageMapModes.clear();
    maPageDrawModes.clear();
    maPagePaperSizes.clear();
    return true;
}

// An open page is stopped without being added to maPages, and nothing is delivered.
void Printer::AbortJob()
{
    if (mbInPage)
    {
        mbInPage = false;
        maCurrentPage.Stop();
    }
    mbPrinting = false;
}

bool Printer::ImplDeliver()
{
    std::string aError;
    switch (meTarget)
    {
    case PrintTarget::Record:
        return true;
    case PrintTarget::File:
        // The argument true lets the PDF writer repeat pages for uncollated copies. The queue case
        // passes false, because there the copy count goes to the spooler.
        if (guikit::WritePrintedPagesPDF(*this, utf8(maPrintFile), true, aError))
            return true;
        break;
    case PrintTarget::Queue:
    {
        char aTemp[] = "/tmp/quorprintXXXXXX";
        const int nFd = mkstemp(aTemp);
        if (nFd < 0)
        {
            aError = "cannot make a spool file in /tmp";
            break;
        }
        // mkstemp is used for the unique name; the PDF writer opens the file by its path.
        close(nFd);
        // Spooling is skipped if the PDF could not be written, and aError then tells of the first
        // failure. The temporary file is removed either way.
        const bool bDone = guikit::WritePrintedPagesPDF(*this, aTemp, false, aError) &&
                           guikit::SpoolPDFToQueue(utf8(GetName()), aTemp, utf8(maJobName),
                                                   mnCopyCount, mbCollateCopy, aError);
        std::remove(aTemp);
        if (bDone)
            return true;
        break;
    }
    }
    maLastError = rtl::OUString::fromUtf8(aError);
    return false;
}

bool Printer::StartPage()
{
    if (!mbPrinting || mbInPage)
        return false;
    mbInPage = true;
    // These three are noted at the start of the page, since the PDF writer needs the values of
    // this page, not those at the end of the job.
    maPageMapModes.push_back(IsMapModeEnabled() ? GetMapMode() : MapMode(MAP_PIXEL));
    maPageDrawModes.push_back(GetDrawMode());
    maPagePaperSizes.push_back(GetPaperSizePixel());
    maCurrentPage = GDIMetaFile();
    maCurrentPage.Record(this);
    // The page starts in the device's state: a font or colour set before it holds on it, as it
    // does for what is measured (otherwise the page is drawn in the default font, wider than
    // the text was laid out for).
    maCurrentPage.AddAction(std::make_unique<MetaFontAction>(GetFont()));
    maCurrentPage.AddAction(std::make_unique<MetaTextColorAction>(GetTextColor()));
    maCurrentPage.AddAction(std::make_unique<MetaLineColorAction>(GetLineColor(), IsLineColor()));
    maCurrentPage.AddAction(std::make_unique<MetaFillColorAction>(GetFillColor(), IsFillColor()));
    return true;
}

bool Printer::EndPage()
{
    if (!mbInPage)
        return false;
    mbInPage = false;
    maCurrentPage.Stop();
    maCurrentPage.SetPrefSize(PixelToLogic(GetOutputSizePixel()));
    maCurrentPage.SetPrefMapMode(IsMapModeEnabled() ? GetMapMode() : MapMode(MAP_PIXEL));
    maPages.push_back(maCurrentPage);
    return true;
}

bool Printer::EndJob()
{
    if (!mbPrinting)
        return false;
    if (mbInPage)
        EndPage();
    // Cleared before delivery, so a failed delivery leaves the printer ready for another StartJob,
    // with the reason in maLastError.
    mbPrinting = false;
    return ImplDeliver();
}
