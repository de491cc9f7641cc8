// Printing and PDF export: the document's text laid out in lines, in one font, on pages of its
// page style, and drawn into a printer's job.
#pragma once

#include <textdoc/textmodel.hxx>

#include <rtl/ustring.hxx>

#include <cstddef>
#include <string_view>
#include <vector>

class Printer;

namespace textdoc
{
// The text as printed, one entry for each paragraph (a table row: its cells' texts side by
// side), hidden text and annotations' marks left out.
std::vector<std::u16string> printedParagraphs(const TextDocumentData& rData);

// A paragraph as printed, with the body position each of its characters stands at, and where
// the body paragraph it shows starts and ends (a table's rows: the table's place).
struct PrintedParagraph
{
    std::u16string text;
    std::vector<sal_Int32> positions;
    sal_Int32 start = 0;
    sal_Int32 end = 0;
    bool tableRow = false;
};
std::vector<PrintedParagraph> printedParagraphsAt(const TextDocumentData& rData);

// The text area of a page in the print font, in 1/100 mm: where its first line's top stands
// below the paper's top, its width, a line's height and the lines a page holds.
struct PageGeometry
{
    long nTop = 0;
    long nWidth = 0;
    long nLineHeight = 1;
    std::size_t nPerPage = 1;
    long nPageHeight = 0;
};
// Sets the printer up for pages of rPage in the print font.
PageGeometry setUpPage(Printer& rPrinter, const PageFormat& rPage);

// The body laid out as printing lays it out: each line's first body position, the position
// behind its last character, and the body paragraph it belongs to; a page is
// geometry.nPerPage lines.
struct BodyLine
{
    sal_Int32 start;
    sal_Int32 end;
    sal_Int32 paragraphStart;
    sal_Int32 paragraphEnd;
    bool tableRow; // a row of the table standing at start, after the table's own line
};
struct BodyLayout
{
    std::vector<BodyLine> lines; // never empty
    PageGeometry geometry;
};
BodyLayout layOutBody(const TextDocumentData& rData);

// The pages (from 1, ascending, each once) a selection such as "1-3,5" names among nCount;
// empty text: every page. False for a text that is no selection; pages beyond the count are
// dropped.
bool parsePageSelection(std::u16string_view aText, sal_Int32 nCount,
                        std::vector<sal_Int32>& rPages);

// Lays the paragraphs out on pages of rPage and prints the selected ones as a job of the
// printer, which delivers it to its target. False, with why, when the selection names no page
// or the job cannot be delivered.
bool printParagraphs(const std::vector<std::u16string>& rParagraphs, const PageFormat& rPage,
                     std::u16string_view aPages, Printer& rPrinter, const rtl::OUString& rJobName,
                     rtl::OUString& rError);
} // namespace textdoc
