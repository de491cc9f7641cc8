// Controls fitted to their texts and dialogs centred, before a dialog shows.
//
// Dialogs are placed by their owners in pixels or application-font units that assume a narrower
// font than the control font measures: a label, check box or button placed for its text may be
// too small for it. Rather than cut the text, the control grows into the room its owner left
// free beside it (never over another control), a label also into the room below it for more
// lines, and the dialog grows for controls that stand at its own edge.

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dlglayout.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

namespace
{
// Kept free at a parent's edge, and between neighbours.
constexpr long EDGE = 6;
constexpr long GAP = 2;
// Room on either side of a push button's text.
constexpr long BUTTON_TEXT_INSET = 4;
// Room after the text of a titled line before its line.
constexpr long LINE_TEXT_GAP = 4;

long shownTextWidth(const Window& rWindow)
{
    return rWindow.GetTextWidth(GetNonMnemonicString(rWindow.GetText()));
}

// The width the control's text needs on one line; 0 for windows with no text to fit.
long neededWidth(const Window& rWindow)
{
    if (rWindow.GetText().isEmpty())
        return 0;
    if (const auto* p = dynamic_cast<const CheckBox*>(&rWindow))
        return p->GetOptimalSize().Width();
    if (const auto* p = dynamic_cast<const RadioButton*>(&rWindow))
        return p->GetOptimalSize().Width();
    if (const auto* p = dynamic_cast<const PushButton*>(&rWindow))
        return p->GetSymbol() == SYMBOL_NOSYMBOL ? shownTextWidth(*p) + 2 * BUTTON_TEXT_INSET : 0;
    if (const auto* p = dynamic_cast<const FixedText*>(&rWindow))
        return p->GetOptimalSize().Width();
    if (const auto* p = dynamic_cast<const FixedLine*>(&rWindow))
        return (p->GetStyle() & WB_VERT) ? 0 : shownTextWidth(*p) + LINE_TEXT_GAP;
    return 0;
}

// The height a label's text needs wrapped at the width; 0 for other controls.
long wrappedHeight(const Window& rWindow, long nWidth)
{
    const auto* p = dynamic_cast<const FixedText*>(&rWindow);
    return p ? p->GetOptimalSize(std::max(nWidth, 1L)).Height() : 0;
}

bool fits(const Window& rWindow, long nNeeded, const Size& rHas)
{
    if (nNeeded <= rHas.Width())
        return true;
    // A label wraps at its width; a word longer than that is cut all the same.
    const auto* pText = dynamic_cast<const FixedText*>(&rWindow);
    if (!pText)
        return false;
    const Size aWrapped = pText->GetOptimalSize(std::max(rHas.Width(), 1L));
    return aWrapped.Width() <= rHas.Width() && aWrapped.Height() <= rHas.Height();
}

Rectangle rectOf(const Window& rWindow)
{
    return Rectangle(rWindow.GetPosPixel(), rWindow.GetSizePixel());
}

bool overlapsVertically(const Rectangle& a, const Rectangle& b)
{
    return a.Top() <= b.Bottom() && b.Top() <= a.Bottom();
}

bool overlapsHorizontally(const Rectangle& a, const Rectangle& b)
{
    return a.Left() <= b.Right() && b.Left() <= a.Right();
}

enum class Side
{
    Right,
    Below
};

// The near edge of the nearest shown sibling wholly on that side of rControl (to the right on
// its rows, or below in its columns), or -1.
long nextOn(Side eSide, const Window& rParent, const Window& rControl)
{
    const Rectangle aOwn = rectOf(rControl);
    long nNext = -1;
    for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
    {
        const Window* pOther = rParent.GetChild(i);
        if (pOther == &rControl || !pOther->IsVisible())
            continue;
        const Rectangle aOther = rectOf(*pOther);
        const bool bBeyond =
            eSide == Side::Right
                ? aOther.Left() > aOwn.Right() && overlapsVertically(aOwn, aOther)
                : aOther.Top() > aOwn.Bottom() && overlapsHorizontally(aOwn, aOther);
        const long nEdge = eSide == Side::Right ? aOther.Left() : aOther.Top();
        if (bBeyond && (nNext < 0 || nEdge < nNext))
            nNext = nEdge;
    }
    return nNext;
}

void fitControl(Window& rParent, Window& rControl, long nNeeded)
{
    const Point aPos = rControl.GetPosPixel();
    Size aSize = rControl.GetSizePixel();
    const long nNext = nextOn(Side::Right, rParent, rControl);
    const long nRight =
        nNext >= 0 ? nNext - GAP : rParent.GetSizePixel().Width() - EDGE; // one past the room
    aSize.Width() = std::max(aSize.Width(), std::min(nNeeded, nRight - aPos.X()));
    rControl.SetSizePixel(aSize);
    if (fits(rControl, nNeeded, aSize) || !dynamic_cast<FixedText*>(&rControl))
        return;
    const long nBelow = nextOn(Side::Below, rParent, rControl);
    const long nBottom = nBelow >= 0 ? nBelow - GAP : rParent.GetSizePixel().Height() - EDGE;
    aSize.Height() = std::max(aSize.Height(),
                              std::min(wrappedHeight(rControl, aSize.Width()), nBottom - aPos.Y()));
    rControl.SetSizePixel(aSize);
}

void fitChildren(Window& rParent, bool bMayGrow)
{
    if (bMayGrow)
    {
        // First the parent grows for the controls that stand at its edge, so the others see
        // the room it has then.
        long nWidth = rParent.GetSizePixel().Width();
        for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
        {
            const Window& rChild = *rParent.GetChild(i);
            const long nNeeded = rChild.IsVisible() ? neededWidth(rChild) : 0;
            if (nNeeded > 0 && !fits(rChild, nNeeded, rChild.GetSizePixel()) &&
                nextOn(Side::Right, rParent, rChild) < 0)
                nWidth = std::max(nWidth, rChild.GetPosPixel().X() + nNeeded + EDGE);
        }
        if (nWidth > rParent.GetSizePixel().Width())
            rParent.SetSizePixel(Size(nWidth, rParent.GetSizePixel().Height()));
    }
    for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
    {
        Window& rChild = *rParent.GetChild(i);
        if (!rChild.IsVisible())
            continue;
        const long nNeeded = neededWidth(rChild);
        if (nNeeded > 0 && !fits(rChild, nNeeded, rChild.GetSizePixel()))
            fitControl(rParent, rChild, nNeeded);
        fitChildren(rChild, false);
    }
}

void collectUnfit(const Window& rWindow, std::vector<guikit::UnfitControl>& rUnfit)
{
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
    {
        const Window& rChild = *rWindow.GetChild(i);
        if (!rChild.IsVisible())
            continue;
        const long nNeeded = neededWidth(rChild);
        const Size aHas = rChild.GetSizePixel();
        if (nNeeded > 0 && !fits(rChild, nNeeded, aHas))
            rUnfit.push_back(
                {&rChild,
                 Size(nNeeded, std::max(aHas.Height(), wrappedHeight(rChild, aHas.Width()))),
                 aHas});
        collectUnfit(rChild, rUnfit);
    }
}
} // namespace

namespace guikit
{
std::vector<UnfitControl> FindUnfitControls(const Window& rTop)
{
    std::vector<UnfitControl> aUnfit;
    collectUnfit(rTop, aUnfit);
    return aUnfit;
}

void FitControlsToText(Dialog& rDialog)
{
    fitChildren(rDialog, true);
}

void CentreOverParent(Dialog& rDialog)
{
    if (rDialog.GetPosPixel() != Point())
        return;
    // A dialog's place is relative to its parent. One without a parent is a top window whose
    // place is on the screen: it shows over the top window the person works in (the focus's),
    // else over the application window.
    Window* pOver = rDialog.GetParent();
    Point aOrigin;
    if (!pOver)
    {
        pOver = Window::GetFocusWindow();
        while (pOver && pOver->GetParent())
            pOver = pOver->GetParent();
        if (!pOver)
            pOver = Application::GetAppWindow();
        if (!pOver || pOver == &rDialog || !pOver->IsVisible())
            return;
        aOrigin = pOver->GetPosPixel();
    }
    const Size aOver = pOver->GetSizePixel();
    const Size aSize = rDialog.GetSizePixel();
    rDialog.SetPosPixel(Point(aOrigin.X() + std::max(0L, (aOver.Width() - aSize.Width()) / 2),
                              aOrigin.Y() + std::max(0L, (aOver.Height() - aSize.Height()) / 2)));
}
} // namespace guikit
