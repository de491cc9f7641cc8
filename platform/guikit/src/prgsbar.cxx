// The progress bar's range, position and painting.
// Progress bars.

#include <guikit/prgsbar.hxx>

#include <algorithm>

// Draws a bar filled in proportion to a position within a range. SetRange and SetPosition store
// their values unchecked and ask for a repaint; Paint then takes the width from GetFilledWidth,
// which does the clamping.
ProgressBar::ProgressBar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
}

void ProgressBar::SetRange(sal_Int64 nMin, sal_Int64 nMax)
{
    mnMin = nMin;
    mnMax = nMax;
    Invalidate();
}

void ProgressBar::SetPosition(sal_Int64 nPos)
{
    mnPos = nPos;
    Invalidate();
}

long ProgressBar::GetFilledWidth() const
{
    const long nInner = std::max<long>(GetSizePixel().Width() - 2, 0);
    if (mnMax <= mnMin || nInner == 0)
        return 0;
    // A position outside the range counts as its nearer end. With 102 pixels of width, a range of
    // 0 to 200 and position 50, the result is 25.
    const sal_Int64 nDone = std::clamp(mnPos, mnMin, mnMax) - mnMin;
    // In long double: a 64-bit range times the width must not overflow.
    return long(static_cast<long double>(nDone) * nInner / static_cast<long double>(mnMax - mnMin));
}

void ProgressBar::Paint(const Rectangle&)
{
    const Size aSize = GetSizePixel();
    ImplDrawField(Rectangle(Point(), aSize));
    const long nFilled = GetFilledWidth();
    if (nFilled <= 0 || aSize.Height() <= 2)
        return;
    SetLineColor();
    SetFillColor(Color(guikit::look::HIGHLIGHT));
    DrawRect(Rectangle(Point(1, 1), Size(nFilled, aSize.Height() - 2)));
}
