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
    // The whole paper is printable (no page offset): a page exported as it is.
    bool bBorderless = false;

    bool operator==(const JobSetup& r) const
    {
        return aPrinterName == r.aPrinterName && eOrientation == r.eOrientation &&
               nPaperBin == r.nPaperBin && nPaperWidth100thMM == r.nPaperWidth100thMM &&
               nPaperHeight100thMM == r.nPaperHeight100thMM && bBorderless == r.bBorderless;
    }
    bool operator!=(const JobSetup& r) const { return !(*this == r); }
};

enum DuplexMode
{
    DUPLEX_UNKNOWN = 0,
    DUPLEX_OFF = 1,
    DUPLEX_ON = 2
};

// How a printer treats what is drawn on it, beside its job setup.
class PrinterOptions
{
public:
    // Transparent objects are drawn opaque, without what lies beneath showing through: some
    // printers print transparency slowly or not at all.
    bool IsReduceTransparency() const { return mbReduceTransparency; }
    void SetReduceTransparency(bool bReduce) { mbReduceTransparency = bReduce; }

    bool operator==(const PrinterOptions& r) const
    {
        return mbReduceTransparency == r.mbReduceTransparency;
    }

private:
    bool mbReduceTransparency = false;
};

// Where the pages of a job go when it ends. Every job records its pages as metafiles; a job
// for a file writes them as a PDF there, a job for a queue of the print system (CUPS) spools
// that PDF to the queue.
enum class PrintTarget
{
    Record,
    File,
    Queue
};

// A printer: it has a name, a job setup, paper sizes in pixels at its resolution (600 dpi)
// with a page offset of 1/4 inch on every side (none for a borderless job setup), and records each
// printed page as a metafile. The printer without a name and without a file is the display printer:
// it formats, it never prints.
class Printer : public OutputDevice
{
public:
    // The queues of the print system (its default server, or the one CUPS_SERVER names), the
    // default first; empty when there is no print system to ask.
    static std::vector<rtl::OUString> GetPrinterQueues();
    static rtl::OUString GetDefaultPrinterName();

    Printer();
    explicit Printer(const rtl::OUString& rPrinterName);
    explicit Printer(const JobSetup& rJobSetup);
    ~Printer() override;

    const rtl::OUString& GetName() const { return maJobSetup.aPrinterName; }
    bool IsDisplayPrinter() const
    {
        return maJobSetup.aPrinterName.isEmpty() && meTarget != PrintTarget::File;
    }
    // The next job writes a PDF file (a system path), not changed while a job runs.
    bool SetPrintFile(const rtl::OUString& rSystemPath);
    const rtl::OUString& GetPrintFile() const { return maPrintFile; }
    // The next job goes to the print system's queue of the printer's name.
    bool SetPrintToQueue();
    // Pages are only recorded again.
    bool SetPrintToRecord();
    PrintTarget GetPrintTarget() const { return meTarget; }
    // Copies the printer makes of every page (at least 1); collated copies keep the pages'
    // order in each copy. Refused while a job runs.
    bool SetCopyCount(sal_uInt16 nCopies, bool bCollate);
    sal_uInt16 GetCopyCount() const { return mnCopyCount; }
    bool IsCollateCopy() const { return mbCollateCopy; }
    void SetDuplexMode(DuplexMode eMode) { meDuplex = eMode; }
    DuplexMode GetDuplexMode() const { return meDuplex; }
    // The number the next page of the job gets: 1 before the first.
    sal_uInt16 GetCurPage() const { return sal_uInt16(maPages.size() + (mbInPage ? 1 : 0) + 1); }
    // Why the last EndJob failed: the file or queue it could not reach; empty after success.
    const rtl::OUString& GetLastError() const { return maLastError; }
    const JobSetup& GetJobSetup() const { return maJobSetup; }
    bool SetJobSetup(const JobSetup& rSetup);
    const PrinterOptions& GetPrinterOptions() const { return maOptions; }
    void SetPrinterOptions(const PrinterOptions& rOptions) { maOptions = rOptions; }
    // Whether what is drawn on the device is to be drawn without its transparency: a printer
    // whose options reduce it.
    static bool IsReducingTransparency(const OutputDevice& rOut);

    // Refused (false) while a page is being printed: a job may turn the paper between pages.
    bool SetOrientation(Orientation eOrientation);
    Orientation GetOrientation() const { return maJobSetup.eOrientation; }
    bool SetPaperBin(sal_uInt16 nBin);
    sal_uInt16 GetPaperBin() const { return maJobSetup.nPaperBin; }
    sal_uInt16 GetPaperBinCount() const { return 2; }
    // The paper in the current orientation, in pixels; the printable area is the output size.
    Size GetPaperSizePixel() const;
    Point GetPageOffsetPixel() const;

    // A job: pages between StartPage and EndPage are recorded; the display printer refuses.
    // EndJob delivers the pages to the target; false when the file cannot be written or the
    // queue does not take the job (the pages stay recorded).
    bool StartJob(const rtl::OUString& rJobName);
    bool EndJob();
    // Ends a job without delivering it.
    void AbortJob();
    bool StartPage();
    bool EndPage();
    bool IsPrinting() const { return mbPrinting; }
    bool IsJobActive() const { return mbPrinting; }
    const rtl::OUString& GetJobName() const { return maJobName; }
    // The pages of the last job.
    const std::vector<GDIMetaFile>& GetPrintedPages() const { return maPages; }
    // The map mode, draw mode and paper (pixels, as oriented) each page began with.
    const std::vector<MapMode>& GetPageMapModes() const { return maPageMapModes; }
    const std::vector<Size>& GetPagePaperSizes() const { return maPagePaperSizes; }
    const std::vector<sal_uInt32>& GetPageDrawModes() const { return maPageDrawModes; }

private:
    void ImplUpdateSize();
    bool ImplDeliver();

    JobSetup maJobSetup;
    PrinterOptions maOptions;
    rtl::OUString maJobName;
    bool mbPrinting = false;
    bool mbInPage = false;
    GDIMetaFile maCurrentPage;
    std::vector<GDIMetaFile> maPages;
    std::vector<MapMode> maPageMapModes;
    std::vector<sal_uInt32> maPageDrawModes;
    std::vector<Size> maPagePaperSizes;
    PrintTarget meTarget = PrintTarget::Record;
    rtl::OUString maPrintFile;
    rtl::OUString maLastError;
    sal_uInt16 mnCopyCount = 1;
    bool mbCollateCopy = false;
    DuplexMode meDuplex = DUPLEX_UNKNOWN;
};

#endif
