// The title bar: text boxes by type, the painted background, the indicator triangle and the
// focus frame.

#include <toolpanel/titlebar.hxx>

#include <guikit/event.hxx>
#include <guikit/font.hxx>

#include <basetools/poly.hxx>

#include <algorithm>

namespace qd::toolpanel
{
namespace
{
// Left of the text: room for the indicator, or a small margin without one.
constexpr long INDICATOR_ROOM = 16, TEXT_MARGIN = 3, INDICATOR_SIZE = 9;
// The same style serves for measuring and for drawing, so the text wraps in PaintText just where
// CalculateTextBoundingBox expected it.
constexpr sal_uInt16 TITLE_TEXT_STYLE =
    TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK;
constexpr ColorData CONTROL_TITLE_TOP = RGB_COLORDATA(0xCB, 0xDF, 0xF8);
constexpr ColorData CONTROL_TITLE_EDGE = RGB_COLORDATA(0x95, 0xAD, 0xCF);
constexpr ColorData HEADLINE_FILL = RGB_COLORDATA(0xBD, 0xD3, 0xF7);
} // namespace

TitleBar::TitleBar(::Window* pParent, const rtl::OUString& rsTitle, TitleBarType eType,
                   bool bIsExpandable)
    : Control(pParent), TreeNode(nullptr), meType(eType), msTitle(rsTitle),
      mbIsExpandable(bIsExpandable)
{
    SetAccessibleName(rsTitle);
}

// Decides both the indent of the text and whether the triangle is painted, so the two agree. A
// window title has no indicator even when it is expandable.
bool TitleBar::HasExpansionIndicator() const
{
    return mbIsExpandable && meType != TBT_WINDOW_TITLE;
}

bool TitleBar::Expand(bool bFlag)
{
    // The result tells whether the state changed; an unchanged state causes no repaint.
    if (mbExpanded == bFlag)
        return false;
    mbExpanded = bFlag;
    Invalidate();
    return true;
}

void TitleBar::SetFocus(bool bFlag)
{
    mbHasFocus = bFlag;
    Invalidate();
}

Rectangle TitleBar::CalculateTextBoundingBox(sal_Int32 nAvailableWidth, bool bEmphasizeExpanded)
{
    Font aFont(GetFont());
    // The weight is set before anything is measured, and the font stays set on the control, so
    // PaintText draws with the font measured here.
    aFont.SetWeight(bEmphasizeExpanded && mbExpanded ? WEIGHT_BOLD : WEIGHT_NORMAL);
    SetFont(aFont);
    if (nAvailableWidth == 0)
        nAvailableWidth = GetTextWidth(msTitle);
    Rectangle aBox(Point(0, 0), Size(nAvailableWidth, TITLE_HEIGHT));
    // Centres one line in the style height: with a text height of 12, the top is (22 - 12) / 2 =
    // 5. Further lines grow downwards from there.
    aBox.Top() += (aBox.GetHeight() - GetTextHeight()) / 2;
    aBox.Left() += HasExpansionIndicator() ? INDICATOR_ROOM : TEXT_MARGIN;
    aBox.Right() -= 1;
    return GetTextRect(aBox, msTitle, TITLE_TEXT_STYLE);
}

Rectangle TitleBar::CalculateTitleBarBox(const Rectangle& rTextBox, sal_Int32 nAvailableWidth) const
{
    Rectangle aBox(rTextBox);
    switch (meType)
    {
    case TBT_WINDOW_TITLE:
    case TBT_CONTROL_TITLE:
        // Repeats the gap above the text below it: text from 5 to 16 gives a bar from 0 to 21, 22
        // high, and a second line of 12 makes it 34.
        aBox.Bottom() += aBox.Top();
        aBox.Top() = 0;
        break;
    case TBT_SUB_CONTROL_HEADLINE:
        // A headline gets three pixels above and below instead: text from 5 to 16 gives 2 to 19.
        // The top need not be 0, so Paint shifts the result.
        aBox.Top() -= 3;
        aBox.Bottom() += 3;
        break;
    }
    aBox.Left() = 0;
    // The box is only ever widened, so text that needs more than the available width keeps its
    // size. The right edge is inclusive: a width of 100 ends at 99.
    if (aBox.GetWidth() < nAvailableWidth)
        aBox.Right() = nAvailableWidth - 1;
    return aBox;
}

Size TitleBar::GetPreferredSize()
{
    const sal_Int32 nWidth = GetOutputSizePixel().Width();
    return CalculateTitleBarBox(CalculateTextBoundingBox(nWidth, true), nWidth).GetSize();
}

sal_Int32 TitleBar::GetPreferredWidth(sal_Int32)
{
    // The height argument is ignored; a width of 0 makes the text's own width the starting point.
    return CalculateTitleBarBox(CalculateTextBoundingBox(0, true), 0).GetWidth();
}

sal_Int32 TitleBar::GetPreferredHeight(sal_Int32 nWidth)
{
    return CalculateTitleBarBox(CalculateTextBoundingBox(nWidth, true), nWidth).GetHeight();
}

void TitleBar::PaintBackground(const Rectangle& rBox)
{
    switch (meType)
    {
    case TBT_WINDOW_TITLE:
        break;
    case TBT_CONTROL_TITLE:
        SetLineColor(Color(CONTROL_TITLE_EDGE));
        SetFillColor(Color(CONTROL_TITLE_TOP));
        DrawRect(rBox);
        break;
    case TBT_SUB_CONTROL_HEADLINE:
    {
        Color aFill(HEADLINE_FILL);
        // An expanded headline is darkened to eight tenths per channel in whole numbers: red 0xBD,
        // which is 189, becomes 151.
        if (mbExpanded)
            aFill = Color(sal_uInt8(aFill.GetRed() * 8 / 10), sal_uInt8(aFill.GetGreen() * 8 / 10),
                          sal_uInt8(aFill.GetBlue() * 8 / 10));
        SetLineColor();
        SetFillColor(aFill);
        DrawRect(rBox);
        break;
    }
    }
}

Rectangle TitleBar::PaintExpansionIndicator(const Rectangle& rTextBox)
{
    if (!HasExpansionIndicator())
        return Rectangle();
    // A triangle pointing down when expanded, right when collapsed.
    const long nX = meType == TBT_SUB_CONTROL_HEADLINE ? 3 : 0;
    // Centres the triangle on the first text line, even when the text wraps: with a top of 5 and a
    // text height of 12 it starts at 5 + (12 - 9) / 2 = 6.
    const long nY = rTextBox.Top() + (GetTextHeight() - INDICATOR_SIZE) / 2;
    const Rectangle aBox(Point(nX + 3, nY), Size(INDICATOR_SIZE, INDICATOR_SIZE));
    const Point aPoints[3] = {
        aBox.TopLeft(), mbExpanded ? aBox.TopRight() : Point(aBox.Right(), aBox.Center().Y()),
        mbExpanded ? Point(aBox.Center().X(), aBox.Bottom()) : aBox.BottomLeft()};
    SetLineColor(Color(guikit::look::TEXT));
    SetFillColor(Color(guikit::look::TEXT));
    DrawPolygon(Polygon(3, aPoints));
    return aBox;
}

void TitleBar::PaintText(const Rectangle& rTextBox)
{
    SetTextColor(Color(guikit::look::TEXT));
    DrawText(rTextBox, msTitle, TITLE_TEXT_STYLE);
}

void TitleBar::PaintFocusIndicator(const Rectangle& rBox)
{
    if (!mbHasFocus)
        return;
    // Without a fill colour only the frame is drawn, and the text already painted inside it stays
    // visible.
    SetFillColor();
    SetLineColor(Color(guikit::look::TEXT));
    DrawRect(rBox);
}

void TitleBar::Paint(const Rectangle&)
{
    const sal_Int32 nWidth = GetOutputSizePixel().Width();
    Rectangle aTextBox = CalculateTextBoundingBox(nWidth, true);
    switch (meType)
    {
    case TBT_WINDOW_TITLE:
        PaintText(aTextBox);
        PaintFocusIndicator(aTextBox);
        break;
    case TBT_CONTROL_TITLE:
    {
        PaintBackground(CalculateTitleBarBox(aTextBox, nWidth));
        Rectangle aFocusBox = PaintExpansionIndicator(aTextBox);
        PaintText(aTextBox);
        aFocusBox.Union(aTextBox);
        aFocusBox.Left() += 2;
        PaintFocusIndicator(aFocusBox);
        break;
    }
    case TBT_SUB_CONTROL_HEADLINE:
    {
        Rectangle aTitleBox = CalculateTitleBarBox(aTextBox, nWidth);
        const long nTop = aTitleBox.Top();
        // Both boxes move up by the same amount, so the bar starts at 0 and the text keeps its
        // place in it. With a top of 2, the bar goes from 2..19 to 0..17, which fits the height of
        // 18 that GetPreferredHeight reports.
        aTextBox.Move(0, -nTop);
        aTitleBox.Move(0, -nTop);
        PaintBackground(aTitleBox);
        Rectangle aFocusBox = PaintExpansionIndicator(aTextBox);
        PaintText(aTextBox);
        aFocusBox.Union(aTextBox);
        aFocusBox.Left() -= 2;
        aFocusBox.Right() += 1;
        PaintFocusIndicator(aFocusBox);
        break;
    }
    }
}

void TitleBar::MouseButtonUp(const MouseEvent& rMEvt)
{
    CallEventListeners(VCLEVENT_WINDOW_MOUSEBUTTONUP, const_cast<MouseEvent*>(&rMEvt));
}
} // namespace qd::toolpanel
