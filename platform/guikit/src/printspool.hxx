// What leaves the process of a print job: its recorded pages as a PDF (cairo), and that PDF
// handed to a queue of the print system (CUPS).

#ifndef GUIKIT_SRC_PRINTSPOOL_HXX
#define GUIKIT_SRC_PRINTSPOOL_HXX

#include <string>
#include <vector>

class Printer;

namespace guikit
{
// Writes the printer's recorded pages into a PDF file, each page at the paper size it was
// printed on; with bMakeCopies uncollated copies repeat each page (a file has no printer to
// make them). False with the reason in rError.
bool WritePrintedPagesPDF(const Printer& rPrinter, const std::string& rPath, bool bMakeCopies,
                          std::string& rError);

// The print system's queues, the default first; empty without a print system.
std::vector<std::string> ListPrintQueues();

// Spools a PDF file to the queue with the copy count; false with the reason (no such queue,
// the server refused).
bool SpoolPDFToQueue(const std::string& rQueue, const std::string& rPdfPath,
                     const std::string& rTitle, int nCopies, bool bCollate, std::string& rError);
} // namespace guikit

#endif
