// Printers and the job setup a print job is made with.
#ifndef GUIKIT_PRINT_HXX
#define GUIKIT_PRINT_HXX

#include <guikit/gdimtf.hxx>
#include <guikit/outdev.hxx>
#include <rtl/ustring.hxx>

#include <vector>

enum Orientation
{
    ORIENTATION_PORTRAIT = 0,
    ORIENTATION_LANDSCAPE = 1
};

// What a print job is set up with: printer, paper and orientation. Jobs compare equal when
// all of it is the same.
struct JobSetup
{
    rtl::OUString aPrinterName;
    Orientation eOrientation = ORIENTATION_PORTRAIT;
    sal_uInt16 nPaperBin = 0;
    long nPaperWidth100thMM = 21000; // A4
    long nPaperHeight100thMM = 29700;

    bool operator==(const JobSetup& r) const
    {
        return aPrinterName == r.aPrinterName && eOrientation == r.eOrientation &&
               nPaperBin == r.nPaperBin && nPaperWidth100thMM == r.nPaperWidth100thMM &&
               nPaperHeight100thMM == r.nPaperHeight100thMM;
    }
    bool operator!=(const JobSetup& r) const { return !(*this == r); }
};

// A printer, headless: it has a name, a job setup, paper sizes in pixels at its resolution
// (600 dpi) with a page offset of 1/4 inch on every side, and records each printed page as a
// metafile. The printer without a name is the display printer: it formats, it never prints.
class Printer : public OutputDevice
{
public:
    Printer();
    explicit Printer(const rtl::OUString& rPrinterName);
    explicit Printer(const JobSetup& rJobSetup);
    ~Printer() override;

    const rtl::OUString& GetName() const { return maJobSetup.aPrinterName; }
    bool IsDisplayPrinter() const { return maJobSetup.aPrinterName.isEmpty(); }
    const JobSetup& GetJobSetup() const { return maJobSetup; }
    bool SetJobSetup(const JobSetup& rSetup);

    // Refused (false) while a job runs.
    bool SetOrientation(Orientation eOrientation);
    Orientation GetOrientation() const { return maJobSetup.eOrientation; }
    bool SetPaperBin(sal_uInt16 nBin);
    sal_uInt16 GetPaperBin() const { return maJobSetup.nPaperBin; }
    sal_uInt16 GetPaperBinCount() const { return 2; }
    // The paper in the current orientation, in pixels; the printable area is the output size.
    Size GetPaperSizePixel() const;
    Point GetPageOffsetPixel() const;

    // A job: pages between StartPage and EndPage are recorded; the display printer refuses.
    bool StartJob(const rtl::OUString& rJobName);
    bool EndJob();
    bool StartPage();
    bool EndPage();
    bool IsPrinting() const { return mbPrinting; }
    bool IsJobActive() const { return mbPrinting; }
    const rtl::OUString& GetJobName() const { return maJobName; }
    // The pages of the last job.
    const std::vector<GDIMetaFile>& GetPrintedPages() const { return maPages; }

private:
    void ImplUpdateSize();

    JobSetup maJobSetup;
    rtl::OUString maJobName;
    bool mbPrinting = false;
    bool mbInPage = false;
    GDIMetaFile maCurrentPage;
    std::vector<GDIMetaFile> maPages;
};

#endif
