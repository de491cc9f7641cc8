// A print job's way out: the recorded pages replayed with cairo into a PDF (vector graphics,
// embedded fonts, so the text stays text), and the PDF given to CUPS. CUPS is asked each time:
// a queue that vanished between the dialog and the end of the job fails the job by name.

#include "printspool.hxx"

#include "cairorender.hxx"

#include <guikit/gdimtf.hxx>
#include <guikit/pdfextoutdevdata.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/print.hxx>

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cstring>
#include <map>
#include <string>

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
// A string of a tag's attributes, quoted as cairo reads it.
std::string quoted(const rtl::OUString& rText)
{
    std::string aOut = "'";
    for (const char c : std::string(rText.toUtf8().view()))
    {
        if (c == '\'' || c == '\\')
            aOut += '\\';
        aOut += c;
    }
    return aOut + "'";
}

// Where the export data's pixels lie on the PDF pages, in points.
struct PdfPlaces
{
    const Printer& rPrinter;
    double fK;

    double x(long nPixel) const { return (nPixel + rPrinter.GetPageOffsetPixel().X()) * fK; }
    double y(long nPixel) const { return (nPixel + rPrinter.GetPageOffsetPixel().Y()) * fK; }
};

// Every destination is one of cairo's internal named destinations, written on its page: a
// link to a page not written yet finds its target only so. Destinations at one place share
// the first one's name: cairo keeps one destination of a place, and links to the others
// would lead nowhere.
sal_Int32 firstAtPlace(const std::vector<PDFExtOutDevData::Dest>& rDests, sal_Int32 nDest)
{
    const PDFExtOutDevData::Dest& r = rDests[size_t(nDest)];
    for (sal_Int32 i = 0; i < nDest; ++i)
        if (rDests[size_t(i)].nPage == r.nPage &&
            rDests[size_t(i)].aPixels.TopLeft() == r.aPixels.TopLeft())
            return i;
    return nDest;
}

std::string destName(const std::vector<PDFExtOutDevData::Dest>& rDests, sal_Int32 nDest)
{
    return "dest" + std::to_string(firstAtPlace(rDests, nDest));
}

// The links and named destinations of one page, written while it is the current page.
void writePageData(cairo_t* pCairo, const PDFExtOutDevData& rData, const PdfPlaces& rPlaces,
                   sal_Int32 nPage, sal_Int32 nPageCount)
{
    for (const PDFExtOutDevData::Link& rLink : rData.GetLinks())
    {
        if (rLink.nPage != nPage)
            continue;
        std::string aTarget;
        if (rLink.nDest >= 0 && rData.GetDests()[size_t(rLink.nDest)].nPage < nPageCount)
            aTarget = "dest='" + destName(rData.GetDests(), rLink.nDest) + "'";
        else if (!rLink.aURL.isEmpty())
            aTarget = "uri=" + quoted(rLink.aURL);
        else
            continue;
        const Rectangle& r = rLink.aPixels;
        const std::string aAttributes =
            "rect=[" + std::to_string(rPlaces.x(r.Left())) + " " +
            std::to_string(rPlaces.y(r.Top())) + " " + std::to_string((r.GetWidth()) * rPlaces.fK) +
            " " + std::to_string((r.GetHeight()) * rPlaces.fK) + "] " + aTarget;
        cairo_tag_begin(pCairo, CAIRO_TAG_LINK, aAttributes.c_str());
        cairo_tag_end(pCairo, CAIRO_TAG_LINK);
    }
    const std::vector<PDFExtOutDevData::Dest>& rDests = rData.GetDests();
    for (sal_Int32 i = 0; i < sal_Int32(rDests.size()); ++i)
    {
        if (rDests[size_t(i)].nPage != nPage || firstAtPlace(rDests, i) != i)
            continue;
        const std::string aAttributes =
            "name='" + destName(rDests, i) +
            "' x=" + std::to_string(rPlaces.x(rDests[size_t(i)].aPixels.Left())) +
            " y=" + std::to_string(rPlaces.y(rDests[size_t(i)].aPixels.Top()));
        cairo_tag_begin(pCairo, CAIRO_TAG_DEST, aAttributes.c_str());
        cairo_tag_end(pCairo, CAIRO_TAG_DEST);
    }
    for (const PDFExtOutDevData::NamedDest& rNamed : rData.GetNamedDests())
    {
        const PDFExtOutDevData::Dest& rDest = rData.GetDests()[size_t(rNamed.nDest)];
        if (rDest.nPage != nPage)
            continue;
        const std::string aAttributes = "name=" + quoted(rNamed.aName) +
                                        " x=" + std::to_string(rPlaces.x(rDest.aPixels.Left())) +
                                        " y=" + std::to_string(rPlaces.y(rDest.aPixels.Top()));
        cairo_tag_begin(pCairo, CAIRO_TAG_DEST, aAttributes.c_str());
        cairo_tag_end(pCairo, CAIRO_TAG_DEST);
    }
}

// The outline, each entry under its parent (entries come after their parents).
void writeOutline(cairo_surface_t* pSurface, const PDFExtOutDevData& rData, sal_Int32 nPageCount)
{
    std::map<sal_Int32, int> aIds;
    const std::vector<PDFExtOutDevData::OutlineItem>& rItems = rData.GetOutline();
    for (sal_Int32 i = 0; i < sal_Int32(rItems.size()); ++i)
    {
        const PDFExtOutDevData::Dest& rDest = rData.GetDests()[size_t(rItems[size_t(i)].nDest)];
        if (rDest.nPage >= nPageCount)
            continue;
        const auto itParent = aIds.find(rItems[size_t(i)].nParent);
        const int nParent = itParent == aIds.end() ? CAIRO_PDF_OUTLINE_ROOT : itParent->second;
        aIds[i] = cairo_pdf_surface_add_outline(
            pSurface, nParent, std::string(rItems[size_t(i)].aText.toUtf8().view()).c_str(),
            ("dest='" + destName(rData.GetDests(), rItems[size_t(i)].nDest) + "'").c_str(),
            cairo_pdf_outline_flags_t(0));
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
    // What an export's rendering told beside the painting; copies of a print have none.
    const PDFExtOutDevData* pData = nCopies == 1 ? rPrinter.GetExtOutDevData() : nullptr;
    const PdfPlaces aPlaces{rPrinter, POINTS_PER_INCH / rPrinter.GetDPIX()};
    for (size_t i = 0; i < nCount; ++i)
    {
        // Each page on the paper it was printed on: the job may turn it between pages.
        const auto [fWidth, fHeight] = points(rPapers[i]);
        for (sal_uInt16 c = 0; c < nCopies; ++c)
        {
            cairo_pdf_surface_set_size(pSurface, fWidth, fHeight);
            if (pData)
            {
                // The paper painted white first: cairo drops the destinations of a page on
                // which nothing was painted, as on an empty slide.
                cairo_save(pCairo);
                cairo_set_source_rgb(pCairo, 1.0, 1.0, 1.0);
                cairo_paint(pCairo);
                cairo_restore(pCairo);
                writePageData(pCairo, *pData, aPlaces, sal_Int32(i), sal_Int32(nCount));
            }
            playPage(pSurface, rPrinter, i, fWidth, fHeight);
            cairo_show_page(pCairo);
        }
    }
    if (pData)
        writeOutline(pSurface, *pData, sal_Int32(nCount));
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
