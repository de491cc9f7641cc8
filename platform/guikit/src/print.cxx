// Printers: job setup, paper geometry and recorded pages.

#include <guikit/print.hxx>

namespace
{
constexpr sal_Int32 PRINTER_DPI = 600;
constexpr long OFFSET_PIXEL = PRINTER_DPI / 4;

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

void Printer::ImplUpdateSize()
{
    Size aPaper = GetPaperSizePixel();
    ImplSetOutputSizePixel(Size(std::max<long>(aPaper.Width() - 2 * OFFSET_PIXEL, 0),
                                std::max<long>(aPaper.Height() - 2 * OFFSET_PIXEL, 0)));
}

bool Printer::SetJobSetup(const JobSetup& rSetup)
{
    if (mbPrinting || rSetup.nPaperWidth100thMM <= 0 || rSetup.nPaperHeight100thMM <= 0)
        return false;
    maJobSetup = rSetup;
    ImplUpdateSize();
    return true;
}

bool Printer::SetOrientation(Orientation eOrientation)
{
    if (mbPrinting)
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
    return Point(OFFSET_PIXEL, OFFSET_PIXEL);
}

bool Printer::StartJob(const rtl::OUString& rJobName)
{
    if (mbPrinting || IsDisplayPrinter())
        return false;
    mbPrinting = true;
    maJobName = rJobName;
    maPages.clear();
    return true;
}

bool Printer::StartPage()
{
    if (!mbPrinting || mbInPage)
        return false;
    mbInPage = true;
    maCurrentPage = GDIMetaFile();
    maCurrentPage.Record(this);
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
    mbPrinting = false;
    return true;
}
