// A print job's way out: the recorded pages replayed with cairo into a PDF (vector graphics,
// embedded fonts, so the text stays text), and the PDF given to CUPS. CUPS is asked each time:
// a queue that vanished between the dialog and the end of the job fails the job by name.

#include "printspool.hxx"

#include "cairorender.hxx"

#include <guikit/gdimtf.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/print.hxx>

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cstring>

namespace guikit
{
namespace
{
constexpr double POINTS_PER_INCH = 72.0;

// Paints the page with its colours taken to grey: the saturation of a grey over everything.
void desaturate(cairo_t* pCairo)
{
    cairo_save(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_HSL_SATURATION);
    cairo_set_source_rgb(pCairo, 0.5, 0.5, 0.5);
    cairo_paint(pCairo);
    cairo_restore(pCairo);
}

void playPage(cairo_surface_t* pSurface, const Printer& rPrinter, size_t nPage, double fWidth,
              double fHeight)
{
    const double fK = POINTS_PER_INCH / rPrinter.GetDPIX();
    const Point aOffset = rPrinter.GetPageOffsetPixel();
    {
        CairoRenderer aRenderer(pSurface, long(fWidth + 0.5), long(fHeight + 0.5));
        aRenderer.SetFrame(rPrinter.GetDPIX(), rPrinter.GetDPIY(), fK, fK, aOffset.X() * fK,
                           aOffset.Y() * fK);
        aRenderer.SetMapMode(rPrinter.GetPageMapModes()[nPage]);
        aRenderer.Play(rPrinter.GetPrintedPages()[nPage]);
    }
    if (rPrinter.GetPageDrawModes()[nPage] & (DRAWMODE_GRAYFILL | DRAWMODE_BLACKFILL))
    {
        cairo_t* pCairo = cairo_create(pSurface);
        desaturate(pCairo);
        cairo_destroy(pCairo);
    }
}
} // namespace

bool WritePrintedPagesPDF(const Printer& rPrinter, const std::string& rPath, bool bMakeCopies,
                          std::string& rError)
{
    const auto points = [&rPrinter](const Size& rPaper)
    {
        return std::make_pair(rPaper.Width() * POINTS_PER_INCH / rPrinter.GetDPIX(),
                              rPaper.Height() * POINTS_PER_INCH / rPrinter.GetDPIY());
    };
    const std::vector<Size>& rPapers = rPrinter.GetPagePaperSizes();
    const auto [fFirstWidth, fFirstHeight] =
        points(rPapers.empty() ? rPrinter.GetPaperSizePixel() : rPapers.front());
    cairo_surface_t* pSurface = cairo_pdf_surface_create(rPath.c_str(), fFirstWidth, fFirstHeight);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    {
        rError =
            "cannot write " + rPath + ": " + cairo_status_to_string(cairo_surface_status(pSurface));
        cairo_surface_destroy(pSurface);
        return false;
    }
    const size_t nCount = rPrinter.GetPrintedPages().size();
    const sal_uInt16 nCopies =
        bMakeCopies && !rPrinter.IsCollateCopy() ? rPrinter.GetCopyCount() : 1;
    cairo_t* pCairo = cairo_create(pSurface);
    for (size_t i = 0; i < nCount; ++i)
    {
        // Each page on the paper it was printed on: the job may turn it between pages.
        const auto [fWidth, fHeight] = points(rPapers[i]);
        for (sal_uInt16 c = 0; c < nCopies; ++c)
        {
            cairo_pdf_surface_set_size(pSurface, fWidth, fHeight);
            playPage(pSurface, rPrinter, i, fWidth, fHeight);
            cairo_show_page(pCairo);
        }
    }
    cairo_destroy(pCairo);
    cairo_surface_finish(pSurface);
    const cairo_status_t eStatus = cairo_surface_status(pSurface);
    cairo_surface_destroy(pSurface);
    if (eStatus != CAIRO_STATUS_SUCCESS)
    {
        rError = "cannot write " + rPath + ": " + cairo_status_to_string(eStatus);
        return false;
    }
    return true;
}

std::vector<std::string> ListPrintQueues()
{
    // The server is looked up anew each time: CUPS_SERVER may name another since the last.
    cupsSetServer(nullptr);
    cups_dest_t* pDests = nullptr;
    const int nDests = cupsGetDests2(CUPS_HTTP_DEFAULT, &pDests);
    std::vector<std::string> aQueues;
    for (int i = 0; i < nDests; ++i)
    {
        if (pDests[i].instance)
            continue;
        if (pDests[i].is_default)
            aQueues.insert(aQueues.begin(), pDests[i].name);
        else
            aQueues.emplace_back(pDests[i].name);
    }
    cupsFreeDests(nDests, pDests);
    return aQueues;
}

bool SpoolPDFToQueue(const std::string& rQueue, const std::string& rPdfPath,
                     const std::string& rTitle, int nCopies, bool bCollate, std::string& rError)
{
    cupsSetServer(nullptr);
    cups_dest_t* pDest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, rQueue.c_str(), nullptr);
    if (!pDest)
    {
        rError = "the printer " + rQueue + " is not available";
        return false;
    }
    cupsFreeDests(1, pDest);
    cups_option_t* pOptions = nullptr;
    int nOptions = 0;
    const std::string aCopies = std::to_string(nCopies < 1 ? 1 : nCopies);
    nOptions = cupsAddOption("copies", aCopies.c_str(), nOptions, &pOptions);
    nOptions = cupsAddOption("collate", bCollate ? "true" : "false", nOptions, &pOptions);
    nOptions = cupsAddOption("document-format", "application/pdf", nOptions, &pOptions);
    const int nJob = cupsPrintFile2(CUPS_HTTP_DEFAULT, rQueue.c_str(), rPdfPath.c_str(),
                                    rTitle.c_str(), nOptions, pOptions);
    cupsFreeOptions(nOptions, pOptions);
    if (nJob == 0)
    {
        const char* pWhy = cupsLastErrorString();
        rError = "the printer " + rQueue + " did not take the job: " + (pWhy ? pWhy : "");
        return false;
    }
    return true;
}
} // namespace guikit
