// Lays the text out greedily by words at the text area's width and draws line by line; a page
// is as many lines as the area's height holds.
#include "printout.hxx"

#include <guikit/print.hxx>

#include <algorithm>

namespace textdoc
{
namespace
{
// The printer's pixels begin 1/4 inch inside the paper.
constexpr long PAGE_OFFSET = 635;
constexpr long FONT_HEIGHT = 423; // 12 pt in 1/100 mm

// True for what leaves no character in the printout. A table's mark is not covered unless hidden;
// printedParagraphsAt handles that one before it asks here.
bool skipped(const TextBody& rBody, sal_Int32 nPos)
{
    const char16_t c = rBody.chars()[std::size_t(nPos)];
    return c == FIELD_MARK || rBody.formatAt(nPos).hidden;
}

// The paragraph's lines as offsets: at spaces where a word still fits, within a word too long
// for a line. A line never starts with the space it was broken at.
void wrap(const std::u16string& rText, long nWidth, const OutputDevice& rDevice,
          std::vector<std::pair<std::size_t, std::size_t>>& rLines)
{
    auto width = [&](std::size_t nFrom, std::size_t nTo)
    { return rDevice.GetTextWidth(rtl::OUString(rText.data() + nFrom, sal_Int32(nTo - nFrom))); };
    // The open line is nLineStart to nLineEnd and is written out once a word no longer fits. With
    // room for 5 equally wide characters, "ab cd efgh" grows the line to 0-2 and then 0-5; "efgh"
    // would make it 0-10, so 0-5 is written and 6-10 becomes the open line.
    std::size_t nLineStart = 0;
    std::size_t nLineEnd = 0; // the line is empty while it ends where it starts
    std::size_t nPos = 0;
    while (nPos < rText.size())
    {
        const std::size_t nSpace = rText.find(u' ', nPos);
        const std::size_t nEnd = nSpace == std::u16string::npos ? rText.size() : nSpace;
        std::size_t nWord = nPos;
        // Steps over the space. After the last word this lands one past the text's size, which the
        // loop condition ends on.
        nPos = nEnd + 1;
        // An open line is measured from its start, so the spaces between its words count. While
        // the line is empty the measure starts at the word, which drops spaces before it.
        const std::size_t nTry = nLineEnd > nLineStart ? nLineStart : nWord;
        if (width(nTry, nEnd) <= nWidth)
        {
            nLineStart = nTry;
            nLineEnd = nEnd;
            continue;
        }
        if (nLineEnd > nLineStart)
            rLines.emplace_back(nLineStart, nLineEnd);
        // A word wider than the line is cut where it no longer fits.
        while (width(nWord, nEnd) > nWidth && nEnd - nWord > 1)
        {
            // Takes at least one character per cut, so the loop moves on even if a single
            // character is wider than the line. With room for 5, an eight-letter word is cut into
            // 0-5 and the rest, 5-8.
            std::size_t nFit = 1;
            while (nFit < nEnd - nWord && width(nWord, nWord + nFit + 1) <= nWidth)
                ++nFit;
            rLines.emplace_back(nWord, nWord + nFit);
            nWord += nFit;
        }
        // The rest of the word opens a line instead of being written at once, so following words
        // can still join it.
        nLineStart = nWord;
        nLineEnd = nEnd;
    }
    // Written even when empty, so an empty paragraph takes up one blank line.
    rLines.emplace_back(nLineStart, nLineEnd);
}

std::vector<std::u16string> wrapLines(const std::u16string& rText, long nWidth,
                                      const OutputDevice& rDevice)
{
    std::vector<std::pair<std::size_t, std::size_t>> aOffsets;
    wrap(rText, nWidth, rDevice, aOffsets);
    std::vector<std::u16string> aLines;
    for (const auto& [nStart, nEnd] : aOffsets)
        aLines.push_back(rText.substr(nStart, nEnd - nStart));
    return aLines;
}
} // namespace

std::vector<PrintedParagraph> printedParagraphsAt(const TextDocumentData& rData)
{
    const TextBody& rBody = *rData.body;
    // Starts with one entry, so even an empty body gives a paragraph and, through wrap, a line.
    std::vector<PrintedParagraph> aParagraphs(1);
    // A cell's text has to stay on its row's line, so breaks inside the cell become spaces.
    auto textOf = [](const TextBody& rText)
    {
        std::u16string a;
        for (sal_Int32 n = 0; n < rText.length(); ++n)
            if (!skipped(rText, n))
            {
                const char16_t c = rText.chars()[std::size_t(n)];
                a += c == PARAGRAPH_BREAK || c == LINE_BREAK ? u' ' : c;
            }
        return a;
    };
    for (sal_Int32 n = 0; n < rBody.length(); ++n)
    {
        const char16_t c = rBody.chars()[std::size_t(n)];
        // Tested before skipped, so a break ends its entry even where its format is hidden. A line
        // break opens a new entry just as a paragraph break does.
        if (c == PARAGRAPH_BREAK || c == LINE_BREAK)
        {
            aParagraphs.back().end = n;
            aParagraphs.push_back(PrintedParagraph{{}, {}, n + 1, n + 1, false});
        }
        else if (c == OBJECT_MARK)
        {
            for (const auto& pTable : rBody.tables)
                if (pTable->anchor && pTable->anchor->pos == n)
                    for (sal_Int32 r = 0; r < pTable->rows; ++r)
                    {
                        // The rows stand where the table does.
                        PrintedParagraph aRow{{}, {}, n, n, true};
                        for (sal_Int32 col = 0; col < pTable->columns; ++col)
                            aRow.text += (col ? u"   " : u"") + textOf(*pTable->cell(col, r));
                        // Keeps positions as long as text, separators included, since layOutBody
                        // indexes it by text offset. Cells "a" and "b" give "a   b" and five times
                        // the table's position.
                        aRow.positions.assign(aRow.text.size(), n);
                        aParagraphs.push_back(std::move(aRow));
                    }
        }
        else if (!skipped(rBody, n))
        {
            // Text and positions grow together; where something was skipped, the positions have a
            // gap and the text has none.
            aParagraphs.back().text += c;
            aParagraphs.back().positions.push_back(n);
        }
    }
    aParagraphs.back().end = rBody.length();
    return aParagraphs;
}

std::vector<std::u16string> printedParagraphs(const TextDocumentData& rData)
{
    std::vector<std::u16string> aTexts;
    for (PrintedParagraph& r : printedParagraphsAt(rData))
        aTexts.push_back(std::move(r.text));
    return aTexts;
}

PageGeometry setUpPage(Printer& rPrinter, const PageFormat& rPage)
{
    // Changes a copy of the printer's own setup, so settings other than paper size and orientation
    // are kept. The orientation stays portrait for a wide page too, as width and height already
    // give its shape.
    JobSetup aSetup = rPrinter.GetJobSetup();
    aSetup.nPaperWidth100thMM = rPage.width;
    aSetup.nPaperHeight100thMM = rPage.height;
    aSetup.eOrientation = ORIENTATION_PORTRAIT;
    rPrinter.SetJobSetup(aSetup);
    // Map mode and font have to be set before GetTextHeight below and before wrap measures any
    // text, as both results depend on them.
    rPrinter.SetMapMode(MapMode(MAP_100TH_MM));
    rPrinter.SetFont(Font(rtl::OUString(u"DejaVu Sans"), Size(0, FONT_HEIGHT)));
    PageGeometry g;
    g.nTop = rPage.topMargin + rPage.headerHeight + rPage.headerBodyDistance;
    // The margins are not checked against the paper when they are set, so the difference can be
    // negative: 21000 wide with margins of 11000 each gives -1000. The floor of 1000 keeps a
    // usable width.
    g.nWidth = std::max<long>(rPage.width - rPage.leftMargin - rPage.rightMargin, 1000);
    const long nHeight =
        std::max<long>(rPage.height - rPage.topMargin - rPage.bottomMargin - rPage.headerHeight -
                           rPage.headerBodyDistance - rPage.footerBodyDistance,
                       1000);
    // At least 1, because the next line divides by it.
    g.nLineHeight = std::max<long>(rPrinter.GetTextHeight(), 1);
    // The division drops a line that would fit only in part: a height of 25000 at 490 per line
    // holds 51. It is at least 1 because printParagraphs divides by it.
    g.nPerPage = std::size_t(std::max<long>(nHeight / g.nLineHeight, 1));
    g.nPageHeight = rPage.height;
    return g;
}

BodyLayout layOutBody(const TextDocumentData& rData)
{
    BodyLayout aLayout;
    // Serves for measuring only; no job is started on it. Going through setUpPage and wrap, as
    // printParagraphs does, makes lines break by the same rules as in print.
    Printer aMeasure;
    aLayout.geometry = setUpPage(aMeasure, rData.page);
    std::vector<std::pair<std::size_t, std::size_t>> aOffsets;
    for (const PrintedParagraph& r : printedParagraphsAt(rData))
    {
        aOffsets.clear();
        wrap(r.text, aLayout.geometry.nWidth, aMeasure, aOffsets);
        for (const auto& [nStart, nEnd] : aOffsets)
        {
            // Turns text offsets into body positions. If "abc" stands at 10, 12 and 13 with a mark
            // at 11, its line runs from 10 to 14. An empty entry has no positions, so its line
            // starts and ends at the entry's end.
            const sal_Int32 nFirst = nStart < r.positions.size() ? r.positions[nStart] : r.end;
            aLayout.lines.push_back({nFirst, nEnd > nStart ? r.positions[nEnd - 1] + 1 : nFirst,
                                     r.start, r.end, r.tableRow});
        }
    }
    return aLayout;
}

bool parsePageSelection(std::u16string_view aText, sal_Int32 nCount, std::vector<sal_Int32>& rPages)
{
    rPages.clear();
    // One flag per page, all set from the start for an empty text, which the loop below then never
    // enters. A negative count is taken as 0.
    std::vector<bool> aChosen(std::size_t(std::max<sal_Int32>(nCount, 0)), aText.empty());
    std::size_t nPos = 0;
    auto number = [&](sal_Int64& rValue)
    {
        while (nPos < aText.size() && aText[nPos] == u' ')
            ++nPos;
        const std::size_t nStart = nPos;
        rValue = 0;
        // Stops taking digits once the value reaches SAL_MAX_INT32, so it cannot overflow. Of
        // eleven nines ten are read, and the eleventh then fails the separator test; ten nines
        // alone are a valid number beyond the count.
        while (nPos < aText.size() && aText[nPos] >= u'0' && aText[nPos] <= u'9' &&
               rValue < SAL_MAX_INT32)
            rValue = rValue * 10 + (aText[nPos++] - u'0');
        while (nPos < aText.size() && aText[nPos] == u' ')
            ++nPos;
        // Fails without a digit and for 0, since pages count from 1.
        return nPos > nStart && rValue > 0;
    };
    while (nPos < aText.size())
    {
        sal_Int64 nFirst = 0;
        if (!number(nFirst))
            return false;
        sal_Int64 nLast = nFirst;
        if (nPos < aText.size() && aText[nPos] == u'-')
        {
            ++nPos;
            if (!number(nLast) || nLast < nFirst)
                return false;
        }
        if (nPos < aText.size() && aText[nPos] != u',' && aText[nPos] != u';')
            return false;
        if (nPos < aText.size() && ++nPos == aText.size())
            return false; // a separator with nothing behind it
        // Capped at nCount, so the index stays inside aChosen and a huge range costs no more than
        // the pages there are. "3-9" of 4 pages sets 3 and 4.
        for (sal_Int64 n = nFirst; n <= std::min<sal_Int64>(nLast, nCount); ++n)
            aChosen[std::size_t(n - 1)] = true;
    }
    // Reading the flags in order sorts the pages and drops repeats: "5,1-3,2" gives 1, 2, 3, 5.
    for (std::size_t i = 0; i < aChosen.size(); ++i)
        if (aChosen[i])
            rPages.push_back(sal_Int32(i + 1));
    return true;
}

bool printParagraphs(const std::vector<std::u16string>& rParagraphs, const PageFormat& rPage,
                     std::u16string_view aPages, Printer& rPrinter, const rtl::OUString& rJobName,
                     rtl::OUString& rError)
{
    // Comes first because wrapLines below measures with the font and map mode set here.
    const PageGeometry g = setUpPage(rPrinter, rPage);
    rPrinter.SetTextColor(Color(COL_BLACK));
    // Drawing coordinates count from the printer's first pixel, not the paper's edge: a margin of
    // 2000 becomes 1365, and one below 635 becomes 0.
    const long nLeft = std::max<long>(rPage.leftMargin - PAGE_OFFSET, 0);
    const long nTop = std::max<long>(g.nTop - PAGE_OFFSET, 0);
    const long nLineHeight = g.nLineHeight;
    const std::size_t nPerPage = g.nPerPage;

    std::vector<std::u16string> aLines;
    for (const std::u16string& r : rParagraphs)
        for (std::u16string& rLine : wrapLines(r, g.nWidth, rPrinter))
            aLines.push_back(std::move(rLine));
    // Rounds up, so a partly filled page counts: 120 lines at 51 a page make 3 pages. Without any
    // paragraphs the count is 0, and the empty selection is refused below.
    const sal_Int32 nCount = sal_Int32((aLines.size() + nPerPage - 1) / nPerPage);
    std::vector<sal_Int32> aSelected;
    if (!parsePageSelection(aPages, nCount, aSelected))
    {
        rError = u"The pages to print are no page selection: " +
                 rtl::OUString(aPages.data(), sal_Int32(aPages.size()));
        return false;
    }
    // A well-formed selection can still name no page, such as "9" of 3 pages. Both selection
    // checks come before StartJob, so a refused one starts no job.
    if (aSelected.empty())
    {
        rError = u"The document has no page of the selection " +
                 rtl::OUString(aPages.data(), sal_Int32(aPages.size()));
        return false;
    }
    if (!rPrinter.StartJob(rJobName))
    {
        rError = u"The printer does not take a job";
        return false;
    }
    for (sal_Int32 nPage : aSelected)
    {
        rPrinter.StartPage();
        const std::size_t nFirst = std::size_t(nPage - 1) * nPerPage;
        for (std::size_t i = nFirst; i < std::min(aLines.size(), nFirst + nPerPage); ++i)
            rPrinter.DrawText(Point(nLeft, nTop + long(i - nFirst) * nLineHeight),
                              rtl::OUString(aLines[i].data(), sal_Int32(aLines[i].size())));
        rPrinter.EndPage();
    }
    if (!rPrinter.EndJob())
    {
        rError = rPrinter.GetLastError();
        return false;
    }
    return true;
}
} // namespace textdoc
