// The help tip: the text broken into lines of at most 55 average character widths, a tooltip
// face with a black frame, and a shadow of every other pixel along the right and bottom edges.

#include "helptip.hxx"

#include <guikit/window.hxx>

#include <algorithm>

using rtl::OUString;

namespace
{
const Color TIP_FACE(0xFF, 0xFF, 0xE1);
const Color TIP_INNER_FRAME(212, 208, 200);
constexpr long SHADOW = 6;
constexpr long MARGIN_EXTRA = 10;
constexpr long ABOVE_POINT = 20;
constexpr char16_t AVERAGE_SAMPLE[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

long averageCharWidth(const Window& rWindow)
{
    const OUString aSample(AVERAGE_SAMPLE);
    return std::max(1L, rWindow.GetTextWidth(aSample) / aSample.getLength());
}

// Words onto lines no wider than nWidth; a word wider than that stands on a line of its own.
std::vector<OUString> breakLines(const Window& rWindow, const OUString& rText, long nWidth)
{
    std::vector<OUString> aLines;
    OUString aLine;
    sal_Int32 nIndex = 0;
    do
    {
        const OUString aWord = rText.getToken(0, ' ', nIndex);
        const OUString aTry = aLine.isEmpty() ? aWord : aLine + u" " + aWord;
        if (!aLine.isEmpty() && rWindow.GetTextWidth(aTry) > nWidth)
        {
            aLines.push_back(aLine);
            aLine = aWord;
        }
        else
            aLine = aTry;
    } while (nIndex >= 0);
    if (!aLine.isEmpty())
        aLines.push_back(aLine);
    return aLines;
}
} // namespace

class HelpTipPopup : public Window
{
public:
    HelpTipPopup(Window* pParent, const std::vector<OUString>& rLines, long nMarginX, long nMarginY)
        : Window(pParent), m_rLines(rLines), m_nMarginX(nMarginX), m_nMarginY(nMarginY)
    {
    }
    void Paint(const Rectangle&) override
    {
        const Size aSize = GetSizePixel();
        const long nRight = aSize.Width() - SHADOW;
        const long nBottom = aSize.Height() - SHADOW;
        SetFillColor(TIP_FACE);
        SetLineColor(Color(COL_BLACK));
        DrawRect(Rectangle(Point(1, 1), Point(nRight, nBottom)));
        SetFillColor();
        SetLineColor(TIP_INNER_FRAME);
        DrawRect(Rectangle(Point(2, 2), Point(nRight - 1, nBottom - 1)));
        SetTextColor(Color(COL_BLACK));
        long nY = m_nMarginY / 2 + 3;
        for (const OUString& rLine : m_rLines)
        {
            DrawText(Point(m_nMarginX + 3, nY), rLine);
            nY += GetTextHeight();
        }
        // The shadow darkens every other pixel.
        for (long y = SHADOW; y < aSize.Height(); ++y)
            for (long x = nRight + 1; x < aSize.Width(); ++x)
                if ((x + y) % 2 == 0)
                    DrawPixel(Point(x, y), Color(COL_GRAY));
        for (long y = nBottom + 1; y < aSize.Height(); ++y)
            for (long x = SHADOW; x <= nRight; ++x)
                if ((x + y) % 2 == 0)
                    DrawPixel(Point(x, y), Color(COL_GRAY));
    }

private:
    const std::vector<OUString>& m_rLines;
    long m_nMarginX;
    long m_nMarginY;
};

CHelpTipWindow::CHelpTipWindow() = default;

CHelpTipWindow::~CHelpTipWindow() = default;

Window* CHelpTipWindow::setParent(Window* pParent)
{
    Window* pOld = m_pParent;
    if (pParent != m_pParent)
        close();
    m_pParent = pParent;
    return pOld;
}

void CHelpTipWindow::close()
{
    m_pPopup.reset();
}

Window* CHelpTipWindow::getWindow() const
{
    return m_pPopup.get();
}

void CHelpTipWindow::show(const Point& rPos)
{
    close();
    if (!m_pParent || m_aText.isEmpty())
        return;
    const long nAverage = averageCharWidth(*m_pParent);
    const long nLineHeight = m_pParent->GetTextHeight();
    const long nMarginX = nAverage;
    const long nMarginY = nLineHeight;
    if (m_aText.getLength() > SINGLE_LINE_LIMIT)
        m_aLines = breakLines(*m_pParent, m_aText, SINGLE_LINE_LIMIT * nAverage);
    else
        m_aLines = {m_aText};
    long nTextWidth = 0;
    for (const OUString& rLine : m_aLines)
        nTextWidth = std::max(nTextWidth, m_pParent->GetTextWidth(rLine));
    const long nWidth = nTextWidth + 2 * nAverage + MARGIN_EXTRA;
    const long nHeight = long(m_aLines.size()) * nLineHeight + nMarginY + MARGIN_EXTRA;
    const Size aParent = m_pParent->GetSizePixel();
    const long nX = std::clamp(rPos.X() - nWidth / 2, 0L, std::max(0L, aParent.Width() - nWidth));
    const long nY =
        std::clamp(rPos.Y() - ABOVE_POINT, 0L, std::max(0L, aParent.Height() - nHeight));
    m_pPopup = std::make_unique<HelpTipPopup>(m_pParent, m_aLines, nMarginX, nMarginY);
    m_pPopup->SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    m_pPopup->Show();
}
