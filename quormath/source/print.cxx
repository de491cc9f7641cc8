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
constexpr long TITLE_HEIGHT = 650;
constexpr long DESCRIPTION_HEIGHT = 600;
constexpr long BORDER = 200;
constexpr long FRAME_GROWTH = 400;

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
        nStart = nTab + 1;
    }
    return aTokens;
}

long tabWidth(OutputDevice& rDev)
{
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
    sal_Int32 nLast = -1;
    for (sal_Int32 i = 0; i < rLine.getLength(); ++i)
    {
        if (rLine[i] != u' ' && rLine[i] != u'\t')
            continue;
        if (QmMeasureTabbedLine(rDev, rLine.copy(0, i)).Width() >= nMaxWidth)
            break;
        nLast = i;
    }
    return nLast < 0 ? rLine.getLength() : nLast;
}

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

void QmDrawWrappedText(OutputDevice& rDev, Point& rPos, const rtl::OUString& rText,
                       long nMaxWidthIn)
{
    const long nMaxWidth = long(sal_uInt16(nMaxWidthIn));
    for (rtl::OUString aLine : splitLines(rText))
    {
        const long nLineHeight = QmMeasureTabbedLine(rDev, aLine).Height();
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

void QmPrintFormulaPage(QmDocShell& rDoc, OutputDevice& rDev, sal_Int32 nPrintSizeMode,
                        Rectangle aOutRect, const Point& rZeroPoint)
{
    QmModule* pMod = QmModule::Get();
    QmMathConfig* pConfig = pMod ? &pMod->Configuration() : nullptr;
    const bool bTitle = pConfig ? pConfig->GetPrintTitle() : true;
    const bool bText = pConfig ? pConfig->GetPrintFormulaText() : true;
    const bool bFrame = pConfig ? pConfig->GetPrintFrame() : true;
    const sal_uInt16 nZoom = pConfig ? pConfig->GetPrintZoomFactor() : 100;

    rDev.Push();
    rDev.SetLineColor(Color(COL_BLACK));
    rDev.SetFillColor();

    if (bTitle)
    {
        Font aFont(FAMILY_DONTKNOW, Size(0, DESCRIPTION_HEIGHT));
        aFont.SetAlign(ALIGN_TOP);
        aFont.SetWeight(WEIGHT_BOLD);
        aFont.SetHeight(TITLE_HEIGHT);
        aFont.SetColor(Color(COL_BLACK));
        rDev.SetFont(aFont);
        const rtl::OUString aTitle = rDoc.GetName();
        const Size aTitleSize = QmMeasureWrappedText(rDev, aTitle, aOutRect.GetWidth() - BORDER);
        aFont.SetWeight(WEIGHT_NORMAL);
        aFont.SetHeight(DESCRIPTION_HEIGHT);
        rDev.SetFont(aFont);
        const rtl::OUString aDesc = rDoc.GetDocumentDescription();
        const Size aDescSize = QmMeasureWrappedText(rDev, aDesc, aOutRect.GetWidth() - BORDER);
        if (bFrame)
            rDev.DrawRect(Rectangle(aOutRect.TopLeft(),
                                    Size(aOutRect.GetWidth(),
                                         aTitleSize.Height() + aDescSize.Height() + FRAME_GROWTH)));
        aOutRect.Top() += BORDER;

        aFont.SetWeight(WEIGHT_BOLD);
        aFont.SetHeight(TITLE_HEIGHT);
        rDev.SetFont(aFont);
        Point aPos(aOutRect.Left() + (aOutRect.GetWidth() - aTitleSize.Width()) / 2,
                   aOutRect.Top());
        QmDrawWrappedText(rDev, aPos, aTitle, aOutRect.GetWidth() - BORDER);
        aOutRect.Top() += aTitleSize.Height() + BORDER;

        aFont.SetWeight(WEIGHT_NORMAL);
        aFont.SetHeight(DESCRIPTION_HEIGHT);
        rDev.SetFont(aFont);
        aPos =
            Point(aOutRect.Left() + (aOutRect.GetWidth() - aDescSize.Width()) / 2, aOutRect.Top());
        QmDrawWrappedText(rDev, aPos, aDesc, aOutRect.GetWidth() - BORDER);
        aOutRect.Top() += aDescSize.Height() + 300;
    }

    if (bText)
    {
        Font aFont;
        aFont.SetSize(Size(0, DESCRIPTION_HEIGHT));
        aFont.SetAlign(ALIGN_TOP);
        aFont.SetColor(Color(COL_BLACK));
        rDev.SetFont(aFont);
        const rtl::OUString& rText = rDoc.GetFormulaText();
        const Size aSize = QmMeasureWrappedText(rDev, rText, aOutRect.GetWidth() - BORDER);
        aOutRect.Bottom() -= aSize.Height() + 600;
        if (bFrame)
            rDev.DrawRect(Rectangle(aOutRect.BottomLeft(),
                                    Size(aOutRect.GetWidth(), aSize.Height() + FRAME_GROWTH)));
        Point aPos(aOutRect.Left() + (aOutRect.GetWidth() - aSize.Width()) / 2,
                   aOutRect.Bottom() + 300);
        QmDrawWrappedText(rDev, aPos, rText, aOutRect.GetWidth() - BORDER);
        aOutRect.Bottom() -= BORDER;
    }

    if (bFrame)
        rDev.DrawRect(aOutRect);
    aOutRect.Left() += 100;
    aOutRect.Top() += 100;
    aOutRect.Right() -= 100;
    aOutRect.Bottom() -= 100;

    Size aFormula = rDoc.GetFormulaSize();
    const MapMode aMM(MAP_100TH_MM);
    MapMode aOutMap(MAP_100TH_MM);
    auto scaled = [&](long nPercent)
    {
        MapMode aMap(MAP_100TH_MM, rZeroPoint, Fraction(nPercent, 100), Fraction(nPercent, 100));
        return aMap;
    };
    switch (nPrintSizeMode)
    {
    case 1:
        if (aFormula.Width() >= 1 && aFormula.Height() >= 1)
        {
            const Size aArea = rDev.LogicToPixel(aOutRect.GetSize(), aMM);
            const Size aForm = rDev.LogicToPixel(aFormula, aMM);
            const long nX = aForm.Width() > 0 ? 100 * aArea.Width() / aForm.Width() : 0;
            const long nY = aForm.Height() > 0 ? 100 * aArea.Height() / aForm.Height() : 0;
            aOutMap = scaled(std::clamp<long>(std::min(nX, nY) - 10, 25, 800));
        }
        break;
    case 2:
        aOutMap = scaled(nZoom);
        break;
    default:
        break;
    }
    // The printed extent of the formula, then its position and the area in the output mode.
    aFormula = rDev.PixelToLogic(rDev.LogicToPixel(aFormula, aOutMap), aMM);
    Point aPos(aOutRect.Left() + (aOutRect.GetWidth() - aFormula.Width()) / 2,
               aOutRect.Top() + (aOutRect.GetHeight() - aFormula.Height()) / 2);
    aPos = rDev.PixelToLogic(rDev.LogicToPixel(aPos, aMM), aOutMap);
    const Point aTopLeft = rDev.PixelToLogic(rDev.LogicToPixel(aOutRect.TopLeft(), aMM), aOutMap);
    const Point aBottomRight =
        rDev.PixelToLogic(rDev.LogicToPixel(aOutRect.BottomRight(), aMM), aOutMap);

    rDev.SetMapMode(aOutMap);
    rDev.SetClipRegion(Region(Rectangle(aTopLeft, aBottomRight)));
    rDoc.DrawFormula(rDev, aPos);
    rDev.SetClipRegion();
    rDev.Pop();
}

Rectangle QmPageOutputRect(const Size& rPaper, const Size& rOutput, const Point& rOffset)
{
    Rectangle aOutRect(Point(0, 0), rOutput);
    // The margins the page's printable area does not already give.
    if (rOffset.Y() < 2000)
        aOutRect.Top() += 2000 - rOffset.Y();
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

sal_uInt16 QmViewShell::Print()
{
    QmDocShell* pDoc = GetDoc();
    QfxPrinter* pPrinter = pDoc ? pDoc->GetFormattingPrinter() : nullptr;
    if (!pPrinter)
        return 0;
    const MapMode aOldMap = pPrinter->GetMapMode();
    pPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    // A print of its own is one job; a caller's running job gets one more page.
    const bool bOwnJob = !pPrinter->IsJobActive();
    if (bOwnJob && !pPrinter->StartJob(rtl::OUString(u"Formula")))
    {
        pPrinter->SetMapMode(aOldMap);
        return 1;
    }
    pPrinter->StartPage();

    const Rectangle aOutRect =
        QmPageOutputRect(pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel()),
                         pPrinter->PixelToLogic(pPrinter->GetOutputSizePixel()),
                         pPrinter->PixelToLogic(pPrinter->GetPageOffsetPixel()));

    QmModule* pMod = QmModule::Get();
    const sal_Int32 nMode = pMod ? pMod->Configuration().GetPrintSize() : 0;
    QmPrintFormulaPage(*pDoc, *pPrinter, nMode, aOutRect, Point(0, 0));
    pPrinter->EndPage();
    if (bOwnJob)
        pPrinter->EndJob();
    pPrinter->SetMapMode(aOldMap);
    return 0;
}
