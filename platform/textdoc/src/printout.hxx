// Printing and PDF export: the document's text laid out in lines, in one font, on pages of its
// page style, and drawn into a printer's job.
#pragma once

#include <textdoc/textmodel.hxx>

#include <rtl/ustring.hxx>

#include <string_view>
#include <vector>

class Printer;

namespace textdoc
{
// The text as printed, one entry for each paragraph (a table row: its cells' texts side by
// side), hidden text and annotations' marks left out.
std::vector<std::u16string> printedParagraphs(const TextDocumentData& rData);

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
