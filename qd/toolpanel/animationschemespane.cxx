// The animation schemes pane: its list, buttons and check box placed in the pane's size and enabled
// together.

#include <toolpanel/animationschemespane.hxx>

#include <modulebase/qdresid.hxx>

#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>

#include <algorithm>
#include <string>

namespace qd
{
namespace
{
// Builds the pane from a text resource and places its controls by hand for the pane's current
// size. No control is kept as a member: each use looks it up by local id through control(), which
// throws when the id is absent or has another class. The children must therefore exist before the
// first layout, which looks up all eight.
constexpr sal_uInt16 RID_ANIMATION_SCHEMES_PANE = 20875;
// The list's entry before any scheme is read.
constexpr sal_uInt16 STR_NO_SCHEME = 20876;
} // namespace

template <class T> T& AnimationSchemesPane::control(sal_uInt16 nId)
{
    T* pControl = dynamic_cast<T*>(FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the animation schemes pane " +
                                  std::to_string(RID_ANIMATION_SCHEMES_PANE) + " has no control " +
                                  std::to_string(nId));
    return *pControl;
}

AnimationSchemesPane::AnimationSchemesPane(Window* pParent) : Control(pParent)
{
    std::string aLabel;
    const rtl::OUString aText = ReadWindowResource(QdResId(RID_ANIMATION_SCHEMES_PANE), aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Control");
    SetSizePixel(Size(aHead.nWidth, aHead.nHeight));
    // The results are dropped: the calls only prove that each id exists with the class the layout
    // asks for. The list and the check box get the same test from their first use below.
    for (sal_uInt16 nId : {FL_TOP, FL_MIDDLE, FL_BOTTOM})
        control<FixedLine>(nId);
    for (sal_uInt16 nId : {PB_APPLY_TO_ALL, PB_PLAY, PB_SLIDE_SHOW})
        control<PushButton>(nId);
    control<ListBox>(LB_SCHEMES).InsertEntry(QdResId(STR_NO_SCHEME).toString());
    control<CheckBox>(CB_AUTO_PREVIEW).Check();
    UpdateLayout();
}

void AnimationSchemesPane::Resize()
{
    UpdateLayout();
}

void AnimationSchemesPane::UpdateLayout()
{
    const Size aPane = GetSizePixel();
    const Point aMargin = LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT));
    const long mx = aMargin.X(), my = aMargin.Y();
    const long p = LogicToPixel(Point(6, 1), MapMode(MAP_APPFONT)).X();
    const long w = aPane.Width() - 2 * mx;
    const auto place = [](Window& rWin, long x, long y, long nWidth, long nHeight)
    { rWin.SetPosSizePixel(Point(x, y), Size(nWidth, nHeight)); };
    // From here y is the top edge of the control placed last; each step subtracts the next height,
    // plus my where a gap is wanted.
    long y = aPane.Height() - my;

    CheckBox& rCheck = control<CheckBox>(CB_AUTO_PREVIEW);
    y -= rCheck.GetSizePixel().Height();
    place(rCheck, mx, y, rCheck.GetOptimalSize(w).Width(), rCheck.GetSizePixel().Height());

    FixedLine& rBottom = control<FixedLine>(FL_BOTTOM);
    y -= rBottom.GetSizePixel().Height();
    place(rBottom, mx, y, w, rBottom.GetSizePixel().Height());

    PushButton& rSecond = control<PushButton>(PB_PLAY);
    PushButton& rThird = control<PushButton>(PB_SLIDE_SHOW);
    const long b2 = rSecond.GetOptimalSize(0).Width() + 2 * p;
    const long b3 = rThird.GetOptimalSize(0).Width() + 2 * p;
    // With mx 6 and w 200, widths 90 and 100 need 196 and share a row, the third button starting
    // at 6 + 90 + 6 = 102; widths 90 and 110 need 206 and are stacked.
    if (b2 + b3 + mx <= w)
    {
        // One row: the third button takes the second's height.
        const long h = rSecond.GetSizePixel().Height();
        y -= h;
        place(rSecond, mx, y, b2, h);
        place(rThird, mx + b2 + mx, y, b3, h);
    }
    else
    {
        // Stacked, the third button goes in first because it is the lower one. Both branches end
        // with y at the second button's top, where the first button's placement carries on.
        y -= rThird.GetSizePixel().Height();
        place(rThird, mx, y, b3, rThird.GetSizePixel().Height());
        y -= rSecond.GetSizePixel().Height() + my;
        place(rSecond, mx, y, b2, rSecond.GetSizePixel().Height());
    }

    PushButton& rFirst = control<PushButton>(PB_APPLY_TO_ALL);
    y -= rFirst.GetSizePixel().Height() + my;
    place(rFirst, mx, y, rFirst.GetOptimalSize(w).Width() + 2 * p, rFirst.GetSizePixel().Height());

    FixedLine& rMiddle = control<FixedLine>(FL_MIDDLE);
    y -= rMiddle.GetSizePixel().Height();
    place(rMiddle, mx, y, w, rMiddle.GetSizePixel().Height());

    FixedLine& rTop = control<FixedLine>(FL_TOP);
    const long h1 = rTop.GetSizePixel().Height();
    place(rTop, mx, my, w, h1);

    // A pane too low for the rest leaves the list no height rather than a negative one.
    const long nTop = my + h1 + my;
    const long nBottom = y - my;
    place(control<ListBox>(LB_SCHEMES), mx, nTop, w, std::max(0L, nBottom - nTop));
}

// SetEnabledFlag() only stores the flag, so a change shows after this call. The slide show button
// is left out and keeps its own state.
void AnimationSchemesPane::EnableControls()
{
    for (sal_uInt16 nId : {LB_SCHEMES, PB_APPLY_TO_ALL, PB_PLAY, CB_AUTO_PREVIEW})
        control<Window>(nId).Enable(mbEnabled, true);
}
} // namespace qd
