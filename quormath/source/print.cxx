// Page printing of a formula: title block, formula text block, frames and the formula itself.
#include <view.hxx>

#include <cfgitem.hxx>
#include <docsh.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>

#include <appframe/printer.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/region.hxx>

#include <algorithm>
#include <vector>

namespace
{
// The lengths here are in hundredths of a millimetre, the map mode Print sets before it draws the
// page, so 650 is 6.5 mm.
constexpr long TITLE_HEIGHT = 650;
constexpr long DESCRIPTION_HEIGHT = 600;
constexpr long BORDER = 200;
constexpr long FRAME_GROWTH = 400;
// Between the title block or the text block and the formula's frame.
constexpr long TEXT_GAP = 300;
// Between the formula's frame and the formula's area.
constexpr long FORMULA_MARGIN = 100;

// Runs of tabs count as one and tabs at either end vanish, because empty pieces are not kept: "a",
// two tabs and "b" give two tokens. Empty text, or text of nothing but tabs, gives no token, which
// the callers handle separately.
std::vector<rtl::OUString> tabTokens(const rtl::OUString& rText)
{
    std::vector<rtl::OUString> aTokens;
    sal_Int32 nStart = 0;
    while (nStart <= rText.getLength())
    {
        sal_Int32 nTab = rText.indexOf(u'\t', nStart);
        if (nTab < 0)
            nTab = rText.getLength();
        if (nTab > nStart)
            aTokens.push_back(rText.copy(nStart, nTab - nStart));
        // Stepping past the tab also ends the loop: with no tab left, nTab is the text length and
        // nStart becomes one more than that.
        nStart = nTab + 1;
    }
    return aTokens;
}

long tabWidth(OutputDevice& rDev)
{
    // The width is used as a divisor when positions are rounded to tab stops, so it must not be 0,
    // even for a font that reports no width for the letter.
    return std::max<long>(1, 8 * rDev.GetTextWidth(rtl::OUString(u"n")));
}

rtl::OUString stripLeading(rtl::OUString aText, sal_Unicode c)
{
    sal_Int32 n = 0;
    while (n < aText.getLength() && aText[n] == c)
        ++n;
    return aText.copy(n);
}

// Carriage returns removed, line feeds at either end dropped.
rtl::OUString cleanLine(const rtl::OUString& rLine)
{
    rtl::OUStringBuffer aBuf;
    for (sal_Int32 i = 0; i < rLine.getLength(); ++i)
        if (rLine[i] != u'\r')
            aBuf.append(rLine[i]);
    rtl::OUString aText = aBuf.makeStringAndClear();
    sal_Int32 nFrom = 0;
    sal_Int32 nTo = aText.getLength();
    while (nFrom < nTo && aText[nFrom] == u'\n')
        ++nFrom;
    while (nTo > nFrom && aText[nTo - 1] == u'\n')
        --nTo;
    return aText.copy(nFrom, nTo - nFrom);
}

// There is one more entry than there are line feeds, so empty text still gives one empty line and
// a blank line in the middle of the text keeps its place.
std::vector<rtl::OUString> splitLines(const rtl::OUString& rText)
{
    std::vector<rtl::OUString> aLines;
    sal_Int32 nStart = 0;
    for (;;)
    {
        const sal_Int32 nLf = rText.indexOf(u'\n', nStart);
        aLines.push_back(
            cleanLine(rText.copy(nStart, (nLf < 0 ? rText.getLength() : nLf) - nStart)));
        if (nLf < 0)
            break;
        nStart = nLf + 1;
    }
    return aLines;
}

// The part of a too wide line up to its last blank before which the text still fits; the
// whole line when it has no such blank.
sal_Int32 fittingPart(OutputDevice& rDev, const rtl::OUString& rLine, long nMaxWidth)
{
    // A result of 0 is possible when the line starts with a blank. The callers still get ahead,
    // since stripBlanks then removes that blank; without a usable blank the whole line is taken,
    // so a single long word is not split.
    sal_Int32 nLast = -1;
    for (sal_Int32 i = 0; i < rLine.getLength(); ++i)
    {
        if (rLine[i] != u' ' && rLine[i] != u'\t')
            continue;
        // Widths do not shrink as the text grows, so the search can stop at the first blank whose
        // preceding text is too wide.
        if (QmMeasureTabbedLine(rDev, rLine.copy(0, i)).Width() >= nMaxWidth)
            break;
        nLast = i;
    }
    return nLast < 0 ? rLine.getLength() : nLast;
}

// Removes leading spaces, then tabs, then the spaces after those, so that a continued line does
// not begin with the blanks it was broken at.
rtl::OUString stripBlanks(const rtl::OUString& rText)
{
    return stripLeading(stripLeading(stripLeading(rText, u' '), u'\t'), u' ');
}
} // namespace

Size QmMeasureTabbedLine(OutputDevice& rDev, const rtl::OUString& rText)
{
    const std::vector<rtl::OUString> aTokens = tabTokens(rText);
    if (aTokens.empty())
        return Size(rDev.GetTextWidth(rText), rDev.GetTextHeight());
    const long nTab = tabWidth(rDev);
    long nX = 0;
    for (size_t i = 0; i < aTokens.size(); ++i)
    {
        // Moves to the next tab stop strictly after nX, even if nX is already on one: with stops
        // 800 apart, 500 goes to 800 and 800 goes to 1600.
        if (i > 0)
            nX = (nX / nTab + 1) * nTab;
        nX += rDev.GetTextWidth(aTokens[i]);
    }
    return Size(nX, rDev.GetTextHeight());
}

void QmDrawTabbedLine(OutputDevice& rDev, const Point& rPos, const rtl::OUString& rText)
{
    const std::vector<rtl::OUString> aTokens = tabTokens(rText);
    if (aTokens.empty())
    {
        rDev.DrawText(rPos, rText);
        return;
    }
    const long nTab = tabWidth(rDev);
    long nX = rPos.X();
    for (size_t i = 0; i < aTokens.size(); ++i)
    {
        if (i > 0)
            nX = (nX / nTab + 1) * nTab;
        rDev.DrawText(Point(nX, rPos.Y()), aTokens[i]);
        nX += rDev.GetTextWidth(aTokens[i]);
    }
}

// Measures with the font the device has at the time, so a caller must select the font before this
// call and select the same one again before drawing.
Size QmMeasureWrappedText(OutputDevice& rDev, const rtl::OUString& rText, long nMaxWidthIn)
{
    const long nMaxWidth = long(sal_uInt16(nMaxWidthIn));
    Size aSize(0, 0);
    for (rtl::OUString aLine : splitLines(rText))
    {
        const Size aLineSize = QmMeasureTabbedLine(rDev, aLine);
        if (aLineSize.Width() <= nMaxWidth)
        {
            aSize.Height() += aLineSize.Height();
            aSize.Width() = std::max(aSize.Width(), aLineSize.Width());
            continue;
        }
        while (!aLine.isEmpty())
        {
            const sal_Int32 nPart = fittingPart(rDev, aLine, nMaxWidth);
            const long nPartWidth = QmMeasureTabbedLine(rDev, aLine.copy(0, nPart)).Width();
            aSize.Height() += aLineSize.Height();
            aSize.Width() = std::max(aSize.Width(), std::min(nPartWidth, nMaxWidth));
            aLine = stripBlanks(aLine.copy(nPart));
        }
    }
    return aSize;
}

// rPos is moved down as lines are drawn, so the caller's point ends below the text. Its X stays
// the same, so every line starts at the same left edge and the block is centred as a whole, not
// line by line.
void QmDrawWrappedText(OutputDevice& rDev, Point& rPos, const rtl::OUString& rText,
                       long nMaxWidthIn)
{
    const long nMaxWidth = long(sal_uInt16(nMaxWidthIn));
    for (rtl::OUString aLine : splitLines(rText))
    {
        const long nLineHeight = QmMeasureTabbedLine(rDev, aLine).Height();
        // The width is tested again for each remainder, so the last piece that fits leaves the
        // loop and is drawn below.
        while (nMaxWidth < QmMeasureTabbedLine(rDev, aLine).Width())
        {
            const sal_Int32 nPart = fittingPart(rDev, aLine, nMaxWidth);
            QmDrawTabbedLine(rDev, rPos, aLine.copy(0, nPart));
            rPos.Y() += nLineHeight;
            aLine = stripBlanks(aLine.copy(nPart));
            if (aLine.isEmpty())
                break;
        }
        if (aLine.isEmpty() && nMaxWidth < QmMeasureTabbedLine(rDev, rtl::OUString()).Width())
            continue;
        if (!aLine.isEmpty() || nLineHeight > 0)
        {
            QmDrawTabbedLine(rDev, rPos, aLine);
            rPos.Y() += nLineHeight;
        }
    }
}

namespace
{
// The title block at the top of rOutRect: the document's name in bold over its description,
// both centred, framed when bFrame; rOutRect's top moves below the block.
void printTitleBlock(QmDocShell& rDoc, OutputDevice& rDev, Rectangle& rOutRect, bool bFrame)
{
    Font aFont(FAMILY_DONTKNOW, Size(0, DESCRIPTION_HEIGHT));
    aFont.SetAlign(ALIGN_TOP);
    aFont.SetColor(Color(COL_BLACK));
    auto useFont = [&](FontWeight eWeight, long nHeight)
    {
        aFont.SetWeight(eWeight);
        aFont.SetHeight(nHeight);
        rDev.SetFont(aFont);
    };
    // The title is measured in its own bold font and the description in the normal one, because
    // both heights are needed for the frame before any text is drawn.
    useFont(WEIGHT_BOLD, TITLE_HEIGHT);
    // The document's own title, else its name.
    const rtl::OUString aTitle =
        rDoc.GetDocumentMeta().aTitle.isEmpty() ? rDoc.GetName() : rDoc.GetDocumentMeta().aTitle;
    const Size aTitleSize = QmMeasureWrappedText(rDev, aTitle, rOutRect.GetWidth() - BORDER);
    useFont(WEIGHT_NORMAL, DESCRIPTION_HEIGHT);
    const rtl::OUString aDesc = rDoc.GetDocumentDescription();
    const Size aDescSize = QmMeasureWrappedText(rDev, aDesc, rOutRect.GetWidth() - BORDER);
    // The frame is drawn from the still unmoved top. Its extra 400 covers the border above the
    // title and the one between title and description: measured heights of 650 and 600 give a
    // frame 1650 high, and the top later moves by 1950, leaving 300 before the formula's frame.
    if (bFrame)
        rDev.DrawRect(Rectangle(
            rOutRect.TopLeft(),
            Size(rOutRect.GetWidth(), aTitleSize.Height() + aDescSize.Height() + FRAME_GROWTH)));
    rOutRect.Top() += BORDER;

    // Measuring the description left the normal font selected, so the title font has to be set
    // again.
    useFont(WEIGHT_BOLD, TITLE_HEIGHT);
    // Half of the unused width goes on the left. The text was measured against the width less the
    // border, so it keeps a distance from the frame at both sides.
    Point aPos(rOutRect.Left() + (rOutRect.GetWidth() - aTitleSize.Width()) / 2, rOutRect.Top());
    QmDrawWrappedText(rDev, aPos, aTitle, rOutRect.GetWidth() - BORDER);
    rOutRect.Top() += aTitleSize.Height() + BORDER;

    useFont(WEIGHT_NORMAL, DESCRIPTION_HEIGHT);
    aPos = Point(rOutRect.Left() + (rOutRect.GetWidth() - aDescSize.Width()) / 2, rOutRect.Top());
    QmDrawWrappedText(rDev, aPos, aDesc, rOutRect.GetWidth() - BORDER);
    rOutRect.Top() += aDescSize.Height() + TEXT_GAP;
}

// The formula text block at the bottom of rOutRect, centred, framed when bFrame; rOutRect's
// bottom moves above the block.
void printTextBlock(QmDocShell& rDoc, OutputDevice& rDev, Rectangle& rOutRect, bool bFrame)
{
    Font aFont;
    aFont.SetSize(Size(0, DESCRIPTION_HEIGHT));
    aFont.SetAlign(ALIGN_TOP);
    aFont.SetColor(Color(COL_BLACK));
    rDev.SetFont(aFont);
    const rtl::OUString& rText = rDoc.GetFormulaText();
    const Size aSize = QmMeasureWrappedText(rDev, rText, rOutRect.GetWidth() - BORDER);
    // The bottom moves up before anything is drawn, since the block hangs down from the new edge.
    // For a text 600 high it rises by 1200, the frame takes 1000 from there and the text starts
    // 300 below the frame's top.
    rOutRect.Bottom() -= aSize.Height() + 2 * TEXT_GAP;
    if (bFrame)
        rDev.DrawRect(Rectangle(rOutRect.BottomLeft(),
                                Size(rOutRect.GetWidth(), aSize.Height() + FRAME_GROWTH)));
    Point aPos(rOutRect.Left() + (rOutRect.GetWidth() - aSize.Width()) / 2,
               rOutRect.Bottom() + TEXT_GAP);
    QmDrawWrappedText(rDev, aPos, rText, rOutRect.GetWidth() - BORDER);
    // Leaves a strip of 200 between the formula's frame and the text block's upper edge.
    rOutRect.Bottom() -= BORDER;
}

// The map mode the formula prints in: its own size, scaled to fill rArea (25 to 800 percent,
// a little smaller than filling), or the configured zoom.
MapMode formulaMapMode(OutputDevice& rDev, sal_Int32 nPrintSizeMode, sal_uInt16 nZoom,
                       const Size& rFormula, const Rectangle& rArea, const Point& rZeroPoint)
{
    auto scaled = [&](long nPercent)
    { return MapMode(MAP_100TH_MM, rZeroPoint, Fraction(nPercent, 100), Fraction(nPercent, 100)); };
    const MapMode aMM(MAP_100TH_MM);
    switch (nPrintSizeMode)
    {
    case PRINT_SIZE_SCALED:
        // An empty formula would give no usable ratio, so it falls through to the unscaled mode.
        if (rFormula.Width() >= 1 && rFormula.Height() >= 1)
        {
            // Both sizes are turned into pixels first, so the ratio compares what the device
            // really shows.
            const Size aArea = rDev.LogicToPixel(rArea.GetSize(), aMM);
            const Size aForm = rDev.LogicToPixel(rFormula, aMM);
            const long nX = aForm.Width() > 0 ? 100 * aArea.Width() / aForm.Width() : 0;
            const long nY = aForm.Height() > 0 ? 100 * aArea.Height() / aForm.Height() : 0;
            // The smaller ratio decides, so that the formula fits both ways. An area of 1000 by
            // 600 pixels and a formula of 200 by 200 give 500 and 300, hence 290 percent. If a
            // side rounds to 0 pixels its ratio is 0, and the lower bound of 25 applies.
            return scaled(std::clamp<long>(std::min(nX, nY) - 10, 25, 800));
        }
        break;
    case PRINT_SIZE_ZOOMED:
        // The configured factor is a percentage: 150 gives a scale of 150/100 in both directions.
        // Unlike the fitted scale, it is not limited here.
        return scaled(nZoom);
    default:
        break;
    }
    return aMM;
}
} // namespace

void QmPrintFormulaPage(QmDocShell& rDoc, OutputDevice& rDev, sal_Int32 nPrintSizeMode,
                        Rectangle aOutRect, const Point& rZeroPoint)
{
    // Without a module there is no configuration, and the page is printed with title, text and
    // frame at 100 percent.
    QmModule* pMod = QmModule::Get();
    QmMathConfig* pConfig = pMod ? &pMod->Configuration() : nullptr;
    const bool bTitle = pConfig ? pConfig->GetPrintTitle() : true;
    const bool bText = pConfig ? pConfig->GetPrintFormulaText() : true;
    const bool bFrame = pConfig ? pConfig->GetPrintFrame() : true;
    const sal_uInt16 nZoom = pConfig ? pConfig->GetPrintZoomFactor() : 100;

    // The colours, fonts, map mode and clip region set below all fall between this Push and the
    // final Pop, so an early return added in between would leave the pair unbalanced.
    rDev.Push();
    rDev.SetLineColor(Color(COL_BLACK));
    rDev.SetFillColor();
    // The order matters: each block takes its strip off aOutRect, and the frame and the formula
    // then use what is left.
    if (bTitle)
        printTitleBlock(rDoc, rDev, aOutRect, bFrame);
    if (bText)
        printTextBlock(rDoc, rDev, aOutRect, bFrame);
    if (bFrame)
        rDev.DrawRect(aOutRect);
    // The frame is already drawn, so this shrinks just the area in which the formula is scaled,
    // centred and clipped.
    aOutRect.Left() += FORMULA_MARGIN;
    aOutRect.Top() += FORMULA_MARGIN;
    aOutRect.Right() -= FORMULA_MARGIN;
    aOutRect.Bottom() -= FORMULA_MARGIN;

    Size aFormula = rDoc.GetFormulaSize();
    const MapMode aMM(MAP_100TH_MM);
    // The scale must be known before the position is, because centring needs the size the formula
    // has once it is scaled.
    const MapMode aOutMap =
        formulaMapMode(rDev, nPrintSizeMode, nZoom, aFormula, aOutRect, rZeroPoint);
    // The printed extent of the formula, then its position and the area in the output mode.
    aFormula = rDev.PixelToLogic(rDev.LogicToPixel(aFormula, aOutMap), aMM);
    // Centred in plain hundredths of a millimetre. A formula larger than the area gets a negative
    // offset and sticks out equally on both sides, where the clip region cuts it off.
    Point aPos(aOutRect.Left() + (aOutRect.GetWidth() - aFormula.Width()) / 2,
               aOutRect.Top() + (aOutRect.GetHeight() - aFormula.Height()) / 2);
    // Pixels are the common ground between the two map modes. With a scale of 200 percent and the
    // origin at 0, a position of 3000 becomes 1500, which the output mode puts back at the same
    // spot on the page.
    aPos = rDev.PixelToLogic(rDev.LogicToPixel(aPos, aMM), aOutMap);
    const Point aTopLeft = rDev.PixelToLogic(rDev.LogicToPixel(aOutRect.TopLeft(), aMM), aOutMap);
    const Point aBottomRight =
        rDev.PixelToLogic(rDev.LogicToPixel(aOutRect.BottomRight(), aMM), aOutMap);

    // Set just now, because the blocks and the frame above are laid out in the mode the caller
    // chose. The clip rectangle was converted to this mode and would be misplaced under the former
    // one.
    rDev.SetMapMode(aOutMap);
    rDev.SetClipRegion(Region(Rectangle(aTopLeft, aBottomRight)));
    rDoc.DrawFormula(rDev, aPos);
    rDev.SetClipRegion();
    rDev.Pop();
}

// Paper, output and offset must share one unit, hundredths of a millimetre in Print. The result is
// relative to the printable area, whose origin lies rOffset inside the paper, and keeps at least
// 20 mm at top and bottom, 25 mm at the left and 15 mm at the right.
Rectangle QmPageOutputRect(const Size& rPaper, const Size& rOutput, const Point& rOffset)
{
    Rectangle aOutRect(Point(0, 0), rOutput);
    // The margins the page's printable area does not already give.
    if (rOffset.Y() < 2000)
        aOutRect.Top() += 2000 - rOffset.Y();
    // In the same example just about 500 remains below the output, so the bottom becomes 29700 -
    // 500 - 2000 = 27200.
    if (rPaper.Height() - aOutRect.Bottom() - rOffset.Y() < 2000)
        aOutRect.Bottom() = rPaper.Height() - rOffset.Y() - 2000;
    if (rOffset.X() < 2500)
        aOutRect.Left() += 2500 - rOffset.X();
    if (rPaper.Width() - aOutRect.Right() - rOffset.X() < 1500)
        aOutRect.Right() = rPaper.Width() - rOffset.X() - 1500;
    return aOutRect;
}

void QmViewShell::PrintInto(OutputDevice& rDev, sal_Int32 nPrintSizeMode, const Rectangle& rOutRect,
                            const Point& rZeroPoint)
{
    if (QmDocShell* pDoc = GetDoc())
        QmPrintFormulaPage(*pDoc, rDev, nPrintSizeMode, rOutRect, rZeroPoint);
}

// The progress, the flag and the dialog are ignored; this overload exists to reach the plain
// Print.
sal_uInt16 QmViewShell::Print(QfxProgress&, bool, PrintDialog*)
{
    return Print();
}

sal_uInt16 QmViewShell::Print()
{
    QmDocShell* pDoc = GetDoc();
    QfxPrinter* pPrinter = pDoc ? pDoc->GetFormattingPrinter() : nullptr;
    if (!pPrinter)
        return 0;
    // The printer belongs to the document and outlives this call, so its map mode is put back on
    // both ways out from here.
    const MapMode aOldMap = pPrinter->GetMapMode();
    pPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    // A print of its own is one job; a caller's running job gets one more page.
    const bool bOwnJob = !pPrinter->IsJobActive();
    // A result of 1 tells that the job could not be started; no page has been begun at that point.
    if (bOwnJob && !pPrinter->StartJob(rtl::OUString(u"Formula")))
    {
        pPrinter->SetMapMode(aOldMap);
        return 1;
    }
    pPrinter->StartPage();

    // The pixel values are converted under the map mode set above, which is what makes them
    // hundredths of a millimetre.
    const Rectangle aOutRect =
        QmPageOutputRect(pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel()),
                         pPrinter->PixelToLogic(pPrinter->GetOutputSizePixel()),
                         pPrinter->PixelToLogic(pPrinter->GetPageOffsetPixel()));

    QmModule* pMod = QmModule::Get();
    const sal_Int32 nMode = pMod ? pMod->Configuration().GetPrintSize() : 0;
    QmPrintFormulaPage(*pDoc, *pPrinter, nMode, aOutRect, Point(0, 0));
    pPrinter->EndPage();
    // A job that was already running is left open for the caller, who may still add pages.
    if (bOwnJob)
        pPrinter->EndJob();
    pPrinter->SetMapMode(aOldMap);
    return 0;
}
