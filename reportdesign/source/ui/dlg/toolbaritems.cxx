// The report designer's bar item windows and their registration.
#include <dlg/toolbaritems.hxx>

#include <dlg/areadialog.hxx>
#include <misc/commandtable.hxx>
#include <report/reportsection.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <uitools/ctrltool.hxx>

#include <algorithm>
#include <cmath>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
constexpr long ITEM_WINDOW_HEIGHT = 22;
constexpr long FONT_NAME_WIDTH = 160;
constexpr long FONT_HEIGHT_WIDTH = 56;
// A colour button, its picture and the bar of its colour; the palette's cells (pixels).
constexpr long COLOUR_BUTTON_WIDTH = 34;
constexpr long COLOUR_PICTURE = 14;
constexpr long COLOUR_BAR_HEIGHT = 4;
constexpr long COLOUR_CELL = 22;
constexpr long COLOUR_INSET = 3;
// The slider's ends keep this far from its edges; its knob is this wide (pixels).
constexpr long SLIDER_INSET = 8;
constexpr long SLIDER_KNOB_WIDTH = 6;
// In percent, for one press of the Left or Right key.
constexpr sal_Int16 SLIDER_KEY_STEP = 10;
// A shape family's button and its palette's cells (pixels); the palette's columns.
constexpr long SHAPE_BUTTON_WIDTH = 34;
constexpr long SHAPE_CELL = 28;
constexpr long SHAPE_INSET = 4;
// This is for the shape palette alone; the colour palette lays out its cells by its own COLUMNS.
constexpr sal_uInt16 PALETTE_COLUMNS = 6;
constexpr ColorData SHAPE_PICTURE_FILL = RGB_COLORDATA(0x72, 0x9F, 0xCF);
constexpr ColorData SHAPE_PICTURE_LINE = RGB_COLORDATA(0x34, 0x65, 0xA4);

// Each item sends its new value as a single property. The name may be empty, as the background
// colour's is.
orv::Sequence<beans::PropertyValue> oneArgument(const char16_t* pName, const orv::Any& rValue)
{
    return {beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE)};
}

// The window an item shows, deleted with the item unless its tool box took it along.
template <class W> class OwnedItemWindow : public qfx::ToolBarItemWindow
{
public:
    // Takes ownership of a window made with new. The tool box is the window's parent too, hence
    // the check in the destructor.
    explicit OwnedItemWindow(W* pWindow) : m_pWindow(pWindow) {}
    ~OwnedItemWindow() override
    {
        // The window may already have been destroyed through its parent; without this test it
        // would be deleted twice.
        if (Window::IsAlive(m_pWindow))
            delete m_pWindow;
    }
    // To be called only while the window lives, since the pointer is dereferenced unchecked.
    Window& GetWindow() override { return *m_pWindow; }

protected:
    W* m_pWindow;
};

class FontNameItem : public OwnedItemWindow<ReportToolBoxComboBox>
{
public:
    // The lambda captures this before the base has stored the window. That works because m_pWindow
    // is read only when the lambda runs, on Return or on a selection, and by then construction is
    // over.
    FontNameItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(new ReportToolBoxComboBox(
              &rBox,
              [this, aDispatch]
              {
                  // The box is read at the moment of running, so typed and selected names take the
                  // same way. A name of nothing but blanks sends nothing.
                  const OUString aName = m_pWindow->GetText().trim();
                  if (!aName.isEmpty())
                      aDispatch(oneArgument(u"CharFontName", orv::Any(aName)));
              }))
    {
        const FontList aFonts(nullptr);
        for (sal_uInt16 i = 0; i < aFonts.GetFontNameCount(); ++i)
            m_pWindow->InsertEntry(aFonts.GetFontName(i).GetName());
        m_pWindow->SetSizePixel(Size(FONT_NAME_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(u"Font Name");
    }
    // A value that is not a string empties the box, so no stale name stays in view.
    void StateChanged(bool, const orv::Any& rValue) override
    {
        OUString aName;
        m_pWindow->SetText((rValue >>= aName) ? aName : OUString());
    }
};

class FontHeightItem : public OwnedItemWindow<ReportToolBoxComboBox>
{
public:
    FontHeightItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(new ReportToolBoxComboBox(
              &rBox,
              [this, aDispatch]
              {
                  // Whole and half points from 1 to 999; other text runs nothing.
                  const double f = m_pWindow->GetText().trim().toDouble();
                  // Text that is no number converts to 0 and fails this test, as 0.5 does.
                  // Doubling, rounding and halving gives the nearest half point: 10.3 becomes
                  // 20.6, then 21, then 10.5.
                  if (f >= 1 && f <= 999)
                      aDispatch(oneArgument(u"FontHeight", orv::Any(float(std::round(f * 2) / 2))));
              }))
    {
        // The standard sizes come in tenths of a point: 105 is listed as 10.5, while 120 is
        // divided as an integer and listed as 12.
        for (long nTenths : FontList::GetStdSizes())
            m_pWindow->InsertEntry(nTenths % 10 ? OUString::number(double(nTenths) / 10)
                                                : OUString::number(sal_Int64(nTenths / 10)));
        m_pWindow->SetSizePixel(Size(FONT_HEIGHT_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(u"Font Size");
    }
    // A missing or non-positive height empties the box. A whole height is written as an integer,
    // so 12 appears in the same form as in the list, and 10.5 keeps its fraction.
    void StateChanged(bool, const orv::Any& rValue) override
    {
        float f = 0;
        if (!(rValue >>= f) || !(f > 0))
            m_pWindow->SetText(OUString());
        else if (std::floor(f) == f)
            m_pWindow->SetText(OUString::number(sal_Int64(f)));
        else
            m_pWindow->SetText(OUString::number(double(f)));
    }
};

// The font colour sends "FontColor", the background colour its colour alone (-1: none).
class ColourItem : public OwnedItemWindow<ReportColourButton>
{
public:
    // One class serves both colours: bFont picks the argument's name, the help text and, in the
    // button, the look and the palette's first entry.
    ColourItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch, bool bFont)
        : OwnedItemWindow(new ReportColourButton(
              &rBox, bFont,
              [aDispatch, bFont](sal_Int32 nColor)
              { aDispatch(oneArgument(bFont ? u"FontColor" : u"", orv::Any(nColor))); }))
    {
        m_pWindow->SetQuickHelpText(bFont ? u"Font Color" : u"Background Color");
    }
    void StateChanged(bool, const orv::Any& rValue) override
    {
        // Stays -1, meaning automatic or no fill, when the state carries no colour.
        sal_Int32 nColor = -1;
        rValue >>= nColor;
        m_pWindow->showState(nColor);
    }
};
// A family's button sends its shape with the family's command; the state names the shape
// being inserted while it is one of the family's.
class ShapeFamilyItem : public OwnedItemWindow<ReportShapeButton>
{
public:
    // The button takes its own copy of the family's types and default, so the item keeps no
    // reference to rFamily.
    ShapeFamilyItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch,
                    const ShapeFamilyInfo& rFamily, std::string aTitle)
        : OwnedItemWindow(
              new ReportShapeButton(&rBox, std::move(aTitle), rFamily.aTypes, rFamily.aDefault,
                                    [aDispatch](const OUString& rType)
                                    { aDispatch(oneArgument(u"ShapeType", orv::Any(rType))); }))
    {
    }
    void StateChanged(bool bEnabled, const orv::Any& rValue) override
    {
        // Stays empty when the state names no shape, and an empty name leaves the button
        // unchecked.
        OUString aShape;
        rValue >>= aShape;
        m_pWindow->showState(bEnabled && !aShape.isEmpty(), aShape);
    }
};

class ZoomSliderItem : public OwnedItemWindow<ReportZoomSlider>
{
public:
    ZoomSliderItem(StatusBar& rBar, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(
              new ReportZoomSlider(&rBar, [aDispatch](sal_Int16 nPercent)
                                   { aDispatch(oneArgument(u"ZoomSlider", orv::Any(nPercent))); }))
    {
        m_pWindow->SetQuickHelpText(u"Zoom");
    }
    // A state without a percentage leaves the slider where it is. setValue runs no command, so
    // showing a state does not send it back.
    void StateChanged(bool, const orv::Any& rValue) override
    {
        if (sal_Int16 nPercent = 0; rValue >>= nPercent)
            m_pWindow->setValue(nPercent);
    }
};
} // namespace

// The shared part of the drop-down palettes: placing, focus, highlight and closing. A derived
// palette supplies the items through getCount, getItemRect and getTip, and handles painting, mouse
// and keys itself. A closed palette is only hidden, so it can be shown again.
ReportPalettePopup::ReportPalettePopup(Window* pParent, const OUString& rTitle) : Dialog(pParent, 0)
{
    SetText(rTitle);
}

ReportPalettePopup::~ReportPalettePopup()
{
    // The very link that was added: a listener left behind would be called by the base's
    // dying notice on a palette no longer there.
    if (m_aPressListener.IsSet())
        Application::RemoveEventListener(m_aPressListener);
}

void ReportPalettePopup::showAt(const Point& rPos)
{
    SetPosPixel(rPos);
    // Only a hidden palette records the focus. Were it recorded while the palette is open, the
    // palette could note itself as the window to return to.
    if (!IsVisible())
        m_pOldFocus = Window::GetFocusWindow();
    Show();
    GrabFocus();
    // Showing an open palette again must not add a second listener, as close removes just one.
    if (!m_bListening)
    {
        m_aPressListener = LINK(this, ReportPalettePopup, OnPressElsewhere);
        Application::AddEventListener(m_aPressListener);
    }
    m_bListening = true;
}

// Returns getCount() when the point is on no item, such as the frame or an unfilled last row. Both
// setHighlight and the palettes' choose ignore that value.
sal_uInt16 ReportPalettePopup::itemAt(const Point& rPos) const
{
    for (sal_uInt16 i = 0; i < getCount(); ++i)
        if (getItemRect(i).IsInside(rPos))
            return i;
    return getCount();
}

// Positions out of range are ignored, so the last highlight stays when the pointer leaves the
// items. An unchanged position is ignored too, which spares a repaint on each small mouse move.
void ReportPalettePopup::setHighlight(sal_uInt16 nPos)
{
    if (nPos >= getCount() || nPos == m_nHighlight)
        return;
    m_nHighlight = nPos;
    SetQuickHelpText(getTip(nPos));
    Invalidate();
}

// May be called on a palette that is already hidden: the listener goes if there is one, and the
// rest is skipped.
void ReportPalettePopup::close()
{
    if (m_bListening)
        Application::RemoveEventListener(m_aPressListener);
    // Clearing the link tells the destructor that there is nothing left to remove.
    m_aPressListener = Link();
    m_bListening = false;
    if (!IsVisible())
        return;
    Hide();
    // The keys go back where they went before the palette opened.
    if (Window::IsAlive(m_pOldFocus) && m_pOldFocus->IsInputReachable())
        m_pOldFocus->GrabFocus();
    // Forgotten once used; the next showAt records the focus afresh.
    m_pOldFocus = nullptr;
}

IMPL_LINK(ReportPalettePopup, OnPressElsewhere, void*, pData)
{
    // A press anywhere but in the palette closes it; the press goes on to its window. Its
    // button closes it itself, so that a second press there does not open it again.
    const auto* pEvent = static_cast<VclWindowEvent*>(pData);
    // The listener hears the whole application, so other kinds of event arrive here as well and
    // are passed over. The parent is the button that opened the palette.
    if (pEvent->GetId() == VCLEVENT_WINDOW_MOUSEBUTTONDOWN &&
        !IsWindowOrChild(pEvent->GetWindow()) && pEvent->GetWindow() != GetParent())
        close();
    return 0;
}

ReportShapePalette::ReportShapePalette(Window* pParent, const std::vector<std::string>& rTypes,
                                       std::function<void(const OUString&)> aChosen)
    : ReportPalettePopup(pParent, u"Shapes"), m_aTypes(rTypes), m_aChosen(std::move(aChosen))
{
    // Rounds up to whole rows: 13 types give (13 + 5) / 6 = 3 rows and a window of 170 by 86
    // pixels. The 2 extra pixels are the frame, one on each side.
    const long nRows = long((m_aTypes.size() + PALETTE_COLUMNS - 1) / PALETTE_COLUMNS);
    SetOutputSizePixel(Size(PALETTE_COLUMNS * SHAPE_CELL + 2, nRows * SHAPE_CELL + 2));
}

// A position past the end gives an empty string, so callers need not check first.
OUString ReportShapePalette::getType(sal_uInt16 nPos) const
{
    return nPos < m_aTypes.size() ? OUString::fromUtf8(m_aTypes[nPos].c_str()) : OUString();
}

// Cells fill row by row inside the one-pixel frame. Position 8 is column 2 of row 1, so its corner
// is at (57, 29).
Rectangle ReportShapePalette::getItemRect(sal_uInt16 nPos) const
{
    return Rectangle(
        Point(1 + (nPos % PALETTE_COLUMNS) * SHAPE_CELL, 1 + (nPos / PALETTE_COLUMNS) * SHAPE_CELL),
        Size(SHAPE_CELL, SHAPE_CELL));
}

// Highlights the given type, or the first cell when this palette does not have it. The highlight
// is set before showing, so the palette first appears with the right cell marked.
void ReportShapePalette::popup(const Point& rPos, const OUString& rType)
{
    const auto it = std::find(m_aTypes.begin(), m_aTypes.end(), std::string(rType.toUtf8()));
    setHighlight(sal_uInt16(it == m_aTypes.end() ? 0 : it - m_aTypes.begin()));
    showAt(rPos);
}

void ReportShapePalette::choose(sal_uInt16 nPos)
{
    if (nPos >= getCount())
        return;
    // Closing comes first, so the focus is back at its former window before the command runs.
    close();
    // The choice may close the frame and this palette with it: nothing of it is used after.
    const std::function<void(const OUString&)> aChosen = m_aChosen;
    // The type is read before the call starts, and the local copy keeps the function alive even if
    // the palette is destroyed during it.
    aChosen(getType(nPos));
}

void ReportShapePalette::Paint(const Rectangle&)
{
    Push();
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::FIELD));
    DrawRect(Rectangle(Point(0, 0), GetOutputSizePixel()));
    for (sal_uInt16 i = 0; i < getCount(); ++i)
    {
        // A copy of the cell: the highlight fills it whole, then it is shrunk by 4 pixels on each
        // side for the picture, which leaves a rim of the highlight visible.
        Rectangle aCell = getItemRect(i);
        if (i == m_nHighlight)
        {
            SetLineColor(Color(guikit::look::HIGHLIGHT));
            SetFillColor(Color(guikit::look::CHECKED));
            DrawRect(aCell);
        }
        aCell.Left() += SHAPE_INSET;
        aCell.Top() += SHAPE_INSET;
        aCell.Right() -= SHAPE_INSET;
        aCell.Bottom() -= SHAPE_INSET;
        paintCustomShapeOutline(*this, getType(i), aCell, Color(SHAPE_PICTURE_FILL),
                                Color(SHAPE_PICTURE_LINE));
    }
    Pop();
}

// A press between or beyond the cells gives getCount() and chooses nothing.
void ReportShapePalette::MouseButtonDown(const MouseEvent& rEvent)
{
    if (rEvent.IsLeft())
        choose(itemAt(rEvent.GetPosPixel()));
}

void ReportShapePalette::MouseMove(const MouseEvent& rEvent)
{
    setHighlight(itemAt(rEvent.GetPosPixel()));
}

void ReportShapePalette::KeyInput(const KeyEvent& rEvent)
{
    const long nCount = getCount();
    // Signed and wider than a position, so a step before the first cell shows as a negative number
    // and is refused below. Up from position 2 gives -4, and the highlight stays.
    long nPos = m_nHighlight;
    switch (rEvent.GetKeyCode().GetCode())
    {
    case KEY_ESCAPE:
        close();
        return;
    case KEY_RETURN:
    case KEY_SPACE:
        // Returns at once, since the choice may have destroyed this palette.
        choose(m_nHighlight);
        return;
    // Left and Right step through the cells in order, so they cross from one row's end to the next
    // row's start.
    case KEY_LEFT:
        --nPos;
        break;
    case KEY_RIGHT:
        ++nPos;
        break;
    case KEY_UP:
        nPos -= PALETTE_COLUMNS;
        break;
    case KEY_DOWN:
        nPos += PALETTE_COLUMNS;
        break;
    case KEY_HOME:
        nPos = 0;
        break;
    case KEY_END:
        nPos = nCount - 1;
        break;
    default:
        Dialog::KeyInput(rEvent);
        return;
    }
    // A step out of range is dropped, not moved to the nearest cell: with 13 shapes, Down from
    // position 9 gives 15 and does nothing.
    if (nPos >= 0 && nPos < nCount)
        setHighlight(sal_uInt16(nPos));
}

// A button in two parts: the picture runs m_aShape again, the arrow opens the palette to pick
// another. The family's default is the first m_aShape.
ReportShapeButton::ReportShapeButton(Window* pParent, std::string aTitle,
                                     std::vector<std::string> aTypes, const std::string& rDefault,
                                     std::function<void(const OUString&)> aRun)
    : Window(pParent), m_aTypes(std::move(aTypes)), m_aRun(std::move(aRun)),
      m_aShape(OUString::fromUtf8(rDefault.c_str()))
{
    SetSizePixel(Size(SHAPE_BUTTON_WIDTH, ITEM_WINDOW_HEIGHT));
    SetQuickHelpText(OUString::fromUtf8(aTitle.c_str()));
}

// The palette is a member, so it is destroyed before the Window base that is its parent.
ReportShapeButton::~ReportShapeButton() = default;

// The shape changes only for a checked state that names one of this family's types. Otherwise the
// last shape stays on the button, ready to be sent again.
void ReportShapeButton::showState(bool bChecked, const OUString& rShape)
{
    if (bChecked &&
        std::find(m_aTypes.begin(), m_aTypes.end(), std::string(rShape.toUtf8())) != m_aTypes.end())
        m_aShape = rShape;
    m_bChecked = bChecked;
    Invalidate();
}

// Works as a switch: a second call closes an open palette. This relies on OnPressElsewhere leaving
// presses on this button alone; otherwise the palette would be closed there and opened again here.
void ReportShapeButton::openPalette()
{
    if (m_pPalette && m_pPalette->IsVisible())
    {
        m_pPalette->close();
        return;
    }
    // Made at the first opening and then kept for later ones.
    if (!m_pPalette)
        m_pPalette = std::make_unique<ReportShapePalette>(this, m_aTypes,
                                                          [this](const OUString& rType)
                                                          {
                                                              // The button takes on the new shape before the
                                                              // command runs, and nothing of the button is used
                                                              // after it.
                                                              m_aShape = rType;
                                                              Invalidate();
                                                              m_aRun(rType);
                                                          });
    // Opens at the button's lower left corner, with the current shape highlighted.
    m_pPalette->popup(Point(0, GetOutputSizePixel().Height()), m_aShape);
}

void ReportShapeButton::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor(m_bChecked ? Color(guikit::look::HIGHLIGHT) : Color(guikit::look::SHADOW));
    SetFillColor(m_bChecked ? Color(guikit::look::CHECKED) : Color(guikit::look::FACE));
    DrawRect(Rectangle(Point(0, 0), aSize));
    // The picture is a square as high as the button less its insets: 22 - 2 * 4 = 14 pixels. It
    // never falls below 1, even in a button squeezed flat.
    const long nPicture = std::max(1L, aSize.Height() - 2 * SHAPE_INSET);
    paintCustomShapeOutline(*this, m_aShape,
                            Rectangle(Point(SHAPE_INSET, SHAPE_INSET), Size(nPicture, nPicture)),
                            Color(SHAPE_PICTURE_FILL), Color(SHAPE_PICTURE_LINE));
    // The arrow that opens the palette.
    SetLineColor(Color(guikit::look::TEXT));
    const long nX = aSize.Width() - ARROW_WIDTH / 2 - 1;
    const long nY = aSize.Height() / 2 - 1;
    // Three lines shrink toward nX: from nX - 2 to nX + 2, then from nX - 1 to nX + 1, then nX
    // alone, which makes a triangle pointing down.
    for (long i = 0; i < 3; ++i)
        DrawLine(Point(nX - 2 + i, nY + i), Point(nX + 2 - i, nY + i));
    Pop();
}

void ReportShapeButton::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft() || !IsEnabled())
        return;
    // The rightmost ARROW_WIDTH pixels belong to the arrow. Paint centres the arrow by the same
    // constant, so the two must change together.
    if (rEvent.GetPosPixel().X() >= GetOutputSizePixel().Width() - ARROW_WIDTH)
        openPalette();
    else
        m_aRun(m_aShape);
}

// Down stands for a press on the arrow, Return and Space for a press on the picture.
void ReportShapeButton::KeyInput(const KeyEvent& rEvent)
{
    switch (rEvent.GetKeyCode().GetCode())
    {
    case KEY_DOWN:
        openPalette();
        return;
    case KEY_RETURN:
    case KEY_SPACE:
        m_aRun(m_aShape);
        return;
    default:
        Window::KeyInput(rEvent);
    }
}

ReportZoomSlider::ReportZoomSlider(Window* pParent, std::function<void(sal_Int16)> aRun)
    : Window(pParent), m_aRun(std::move(aRun))
{
}

// Clamps into the slider's range and repaints only on a change. It does not run the command; the
// mouse and key handlers do that themselves, so states can be shown through here too.
void ReportZoomSlider::setValue(sal_Int16 nPercent)
{
    const sal_Int16 nValue = std::clamp(nPercent, ZOOM_SLIDER_MIN, ZOOM_SLIDER_MAX);
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    Invalidate();
}

// Turns a pixel into the nearest percentage; adding nTrack / 2 makes the integer division round.
// In a slider 116 pixels wide the track is 100: x up to 8 gives the minimum, 58 the middle of the
// range and 108 or more the maximum.
sal_Int16 ReportZoomSlider::valueAt(long nX) const
{
    // At least 1, as the track is a divisor and a slider narrower than its insets would make it
    // zero or negative.
    const long nTrack = std::max(1L, GetOutputSizePixel().Width() - 2 * SLIDER_INSET);
    const long nOffset = std::clamp(nX - SLIDER_INSET, 0L, nTrack);
    return sal_Int16(ZOOM_SLIDER_MIN +
                     (nOffset * (ZOOM_SLIDER_MAX - ZOOM_SLIDER_MIN) + nTrack / 2) / nTrack);
}

// The reverse of valueAt, used for painting. It rounds down where valueAt rounds to the nearest,
// so a value taken from a pixel may be drawn slightly to the left of it.
long ReportZoomSlider::positionOf(sal_Int16 nPercent) const
{
    const long nTrack = std::max(1L, GetOutputSizePixel().Width() - 2 * SLIDER_INSET);
    return SLIDER_INSET +
           (long(std::clamp(nPercent, ZOOM_SLIDER_MIN, ZOOM_SLIDER_MAX)) - ZOOM_SLIDER_MIN) *
               nTrack / (ZOOM_SLIDER_MAX - ZOOM_SLIDER_MIN);
}

void ReportZoomSlider::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    const long nMiddle = aSize.Height() / 2;
    Push();
    // No outline for the background, so the slider blends into the bar.
    SetLineColor();
    SetFillColor(Color(guikit::look::FACE));
    DrawRect(Rectangle(Point(0, 0), aSize));
    SetLineColor(Color(guikit::look::SHADOW));
    DrawLine(Point(SLIDER_INSET, nMiddle), Point(aSize.Width() - SLIDER_INSET, nMiddle));
    // A mark at 100 %.
    const long nHundred = positionOf(100);
    DrawLine(Point(nHundred, nMiddle - 3), Point(nHundred, nMiddle + 3));
    SetLineColor(Color(COL_BLACK));
    SetFillColor(Color(COL_GRAY));
    const long nKnob = positionOf(m_nValue);
    // The knob is centred on its position, 3 pixels to either side, and keeps 2 pixels free at the
    // top and bottom. At the minimum it starts at x = 5, still inside the window because the inset
    // is wider than half the knob.
    DrawRect(Rectangle(Point(nKnob - SLIDER_KNOB_WIDTH / 2, 2),
                       Size(SLIDER_KNOB_WIDTH, std::max(1L, aSize.Height() - 4))));
    Pop();
}

// The knob jumps to the pressed place at once. From here to the release only the picture follows
// the mouse; no command runs yet.
void ReportZoomSlider::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft() || !IsEnabled())
        return;
    m_bDragging = true;
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // slider, so a drag does not hang.
    CaptureMouse();
    setValue(valueAt(rEvent.GetPosPixel().X()));
}

void ReportZoomSlider::MouseMove(const MouseEvent& rEvent)
{
    if (m_bDragging)
        setValue(valueAt(rEvent.GetPosPixel().X()));
}

void ReportZoomSlider::MouseButtonUp(const MouseEvent& rEvent)
{
    // A release counts only after a press that started a drag; one that follows a right click or a
    // press on a disabled slider runs nothing.
    if (!m_bDragging)
        return;
    m_bDragging = false;
    ReleaseMouse();
    setValue(valueAt(rEvent.GetPosPixel().X()));
    // One command for the whole drag, sent with the final value even when that equals the value
    // before it.
    m_aRun(m_nValue);
}

void ReportZoomSlider::KeyInput(const KeyEvent& rEvent)
{
    const sal_uInt16 nCode = rEvent.GetKeyCode().GetCode();
    if (nCode != KEY_LEFT && nCode != KEY_RIGHT)
    {
        Window::KeyInput(rEvent);
        return;
    }
    // setValue stops at the range's ends. The command runs even then, with the unchanged value.
    setValue(sal_Int16(m_nValue + (nCode == KEY_RIGHT ? SLIDER_KEY_STEP : -SLIDER_KEY_STEP)));
    m_aRun(m_nValue);
}

// The function gets no argument: the item that owns the box reads the text itself when it is
// called.
ReportToolBoxComboBox::ReportToolBoxComboBox(Window* pParent, std::function<void()> aRun)
    : ComboBox(pParent), m_aRun(std::move(aRun))
{
}

void ReportToolBoxComboBox::KeyInput(const KeyEvent& rEvent)
{
    // Plain Return runs the command and goes no further; with a modifier held it is left to the
    // base.
    if (rEvent.GetKeyCode().GetCode() == KEY_RETURN && !rEvent.GetKeyCode().GetModifier())
    {
        m_aRun();
        return;
    }
    ComboBox::KeyInput(rEvent);
}

// The base finishes its own handling first, then the command reads the text.
void ReportToolBoxComboBox::Select()
{
    ComboBox::Select();
    m_aRun();
}

// Position 0 is the entry for no colour, named by rNone, and the colours follow from position 1.
// The functions below all share this shift by one.
ReportColourPalette::ReportColourPalette(Window* pParent, const OUString& rNone,
                                         std::function<void(sal_Int32)> aChosen)
    : ReportPalettePopup(pParent, u"Colors"), m_aNone(rNone), m_aChosen(std::move(aChosen))
{
    // The colours' rows are rounded up to whole ones; the height then counts one row more, for the
    // entry on top.
    const long nRows = long((reportPalette().size() + COLUMNS - 1) / COLUMNS);
    SetOutputSizePixel(Size(COLUMNS * COLOUR_CELL + 2, (nRows + 1) * COLOUR_CELL + 2));
}

sal_uInt16 ReportColourPalette::getCount() const
{
    return sal_uInt16(reportPalette().size() + 1);
}

// Gives -1 for position 0 and equally for positions past the end; position 1 is the first colour
// of the list.
sal_Int32 ReportColourPalette::getColour(sal_uInt16 nPos) const
{
    const std::vector<NamedColour>& rPalette = reportPalette();
    return nPos >= 1 && nPos <= rPalette.size() ? rPalette[nPos - 1].nColor : -1;
}

OUString ReportColourPalette::getName(sal_uInt16 nPos) const
{
    if (nPos == 0)
        return m_aNone;
    return nPos < getCount() ? OUString(reportPalette()[nPos - 1].pName) : OUString();
}

// Position 0 spans the full width of the top row. The grid lies one row lower, so position 1 has
// its corner at (1, 23), and position COLUMNS + 1 starts the next row at (1, 45).
Rectangle ReportColourPalette::getItemRect(sal_uInt16 nPos) const
{
    if (nPos == 0)
        return Rectangle(Point(1, 1), Size(COLUMNS * COLOUR_CELL, COLOUR_CELL));
    const long nIndex = nPos - 1;
    return Rectangle(
        Point(1 + (nIndex % COLUMNS) * COLOUR_CELL, 1 + (nIndex / COLUMNS + 1) * COLOUR_CELL),
        Size(COLOUR_CELL, COLOUR_CELL));
}

void ReportColourPalette::popup(const Point& rPos, sal_Int32 nColour)
{
    // Stays at the top entry for -1 and for a colour the palette does not have. If several entries
    // have the same colour, the last one is highlighted.
    sal_uInt16 nPos = 0;
    for (sal_uInt16 i = 1; i < getCount(); ++i)
        if (getColour(i) == nColour)
            nPos = i;
    setHighlight(nPos);
    showAt(rPos);
}

void ReportColourPalette::choose(sal_uInt16 nPos)
{
    if (nPos >= getCount())
        return;
    close();
    // The choice may close the frame and this palette with it: nothing of it is used after.
    const std::function<void(sal_Int32)> aChosen = m_aChosen;
    aChosen(getColour(nPos));
}

void ReportColourPalette::Paint(const Rectangle&)
{
    Push();
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::FIELD));
    DrawRect(Rectangle(Point(0, 0), GetOutputSizePixel()));
    for (sal_uInt16 i = 0; i < getCount(); ++i)
    {
        Rectangle aCell = getItemRect(i);
        // Drawn before the swatch, which is 3 pixels smaller on each side, so the highlight shows
        // as a rim around the colour.
        if (i == m_nHighlight)
        {
            SetLineColor(Color(guikit::look::HIGHLIGHT));
            SetFillColor(Color(guikit::look::CHECKED));
            DrawRect(aCell);
        }
        if (i == 0)
        {
            SetTextColor(Color(guikit::look::TEXT));
            DrawText(aCell, m_aNone, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
            continue;
        }
        aCell.Left() += COLOUR_INSET;
        aCell.Top() += COLOUR_INSET;
        aCell.Right() -= COLOUR_INSET;
        aCell.Bottom() -= COLOUR_INSET;
        // Set again for each swatch, because the highlight may have changed both colours.
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor(Color(ColorData(getColour(i))));
        DrawRect(aCell);
    }
    Pop();
}

void ReportColourPalette::MouseButtonDown(const MouseEvent& rEvent)
{
    if (rEvent.IsLeft())
        choose(itemAt(rEvent.GetPosPixel()));
}

void ReportColourPalette::MouseMove(const MouseEvent& rEvent)
{
    setHighlight(itemAt(rEvent.GetPosPixel()));
}

void ReportColourPalette::KeyInput(const KeyEvent& rEvent)
{
    // Up from the grid's first row, and Down from the row above it, cross between the two.
    long nPos = m_nHighlight;
    switch (rEvent.GetKeyCode().GetCode())
    {
    case KEY_ESCAPE:
        close();
        return;
    case KEY_RETURN:
    case KEY_SPACE:
        choose(m_nHighlight);
        return;
    case KEY_LEFT:
        --nPos;
        break;
    case KEY_RIGHT:
        ++nPos;
        break;
    case KEY_UP:
        // Positions 1 to COLUMNS are the grid's first row, so Up from there leads to 0, and Up at
        // 0 stays there. From COLUMNS + 3 it leads to 3.
        nPos = nPos <= COLUMNS ? 0 : nPos - COLUMNS;
        break;
    case KEY_DOWN:
        // The top entry has no column, so Down from it starts at the first colour. Down from the
        // last row runs past the end and is ignored below.
        nPos = nPos == 0 ? 1 : nPos + COLUMNS;
        break;
    case KEY_HOME:
        nPos = 0;
        break;
    case KEY_END:
        nPos = getCount() - 1;
        break;
    default:
        Dialog::KeyInput(rEvent);
        return;
    }
    if (nPos >= 0 && nPos < getCount())
        setHighlight(sal_uInt16(nPos));
}

// Until another colour is set, the main part sends red for text and yellow for a background. With
// bClickAutomatic it sends -1 instead, whatever colour is shown.
ReportColourButton::ReportColourButton(Window* pParent, bool bFont,
                                       std::function<void(sal_Int32)> aRun, bool bClickAutomatic)
    : Window(pParent), m_bFont(bFont), m_bClickAutomatic(bClickAutomatic), m_aRun(std::move(aRun)),
      m_nColour(bFont ? sal_Int32(0xFF0000) : sal_Int32(0xFFFF00))
{
    SetSizePixel(Size(COLOUR_BUTTON_WIDTH, ITEM_WINDOW_HEIGHT));
}

ReportColourButton::~ReportColourButton() = default;

void ReportColourButton::openPalette()
{
    if (m_pPalette && m_pPalette->IsVisible())
    {
        m_pPalette->close();
        return;
    }
    // Built once, on first use; the top entry's name depends on bFont, which is why it is passed
    // in here.
    if (!m_pPalette)
        m_pPalette = std::make_unique<ReportColourPalette>(
            this, m_bFont ? OUString(u"Automatic") : OUString(u"No Fill"),
            [this](sal_Int32 nColour)
            {
                // The chosen colour, -1 included, becomes the one that a later press on the main
                // part sends. The command runs last, after the button is up to date.
                m_nColour = nColour;
                Invalidate();
                m_aRun(nColour);
            });
    // The highlight follows m_nState, not m_nColour, the colour that the main part sends.
    m_pPalette->popup(Point(0, GetOutputSizePixel().Height()), m_nState);
}

void ReportColourButton::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::FACE));
    DrawRect(Rectangle(Point(0, 0), aSize));
    // Centres the picture vertically: (22 - 14) / 2 = 4 pixels from the top, or 0 in a button
    // lower than the picture.
    const long nTop = std::max(0L, (aSize.Height() - COLOUR_PICTURE) / 2);
    const Rectangle aPicture(Point(SHAPE_INSET, nTop), Size(COLOUR_PICTURE, COLOUR_PICTURE));
    // Automatic text is black; no fill shows the field's white, crossed out.
    const Color aShown(m_nColour >= 0 ? ColorData(m_nColour)
                                      : (m_bFont ? COL_BLACK : guikit::look::FIELD));
    if (m_bFont)
    {
        SetTextColor(Color(guikit::look::TEXT));
        DrawText(
            Rectangle(aPicture.TopLeft(), Size(COLOUR_PICTURE, COLOUR_PICTURE - COLOUR_BAR_HEIGHT)),
            u"A", TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
        SetLineColor();
        SetFillColor(aShown);
        // The letter has the picture's upper 10 pixels and the bar the lower 4. The + 1 is there
        // because Bottom() is itself the last row of the picture.
        DrawRect(Rectangle(Point(aPicture.Left(), aPicture.Bottom() - COLOUR_BAR_HEIGHT + 1),
                           Size(COLOUR_PICTURE, COLOUR_BAR_HEIGHT)));
    }
    else
    {
        SetLineColor(Color(guikit::look::TEXT));
        SetFillColor(aShown);
        DrawRect(aPicture);
        if (m_nColour < 0)
            DrawLine(aPicture.BottomLeft(), aPicture.TopRight());
    }
    // The arrow that opens the palette.
    SetLineColor(Color(guikit::look::TEXT));
    const long nX = aSize.Width() - ARROW_WIDTH / 2 - 1;
    const long nY = aSize.Height() / 2 - 1;
    for (long i = 0; i < 3; ++i)
        DrawLine(Point(nX - 2 + i, nY + i), Point(nX + 2 - i, nY + i));
    Pop();
}

void ReportColourButton::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft() || !IsEnabled())
        return;
    // The same split as on the shape button: the arrow's strip opens the palette, the rest sends
    // the colour at once.
    if (rEvent.GetPosPixel().X() >= GetOutputSizePixel().Width() - ARROW_WIDTH)
        openPalette();
    else
        m_aRun(m_bClickAutomatic ? -1 : m_nColour);
}

void ReportColourButton::KeyInput(const KeyEvent& rEvent)
{
    switch (rEvent.GetKeyCode().GetCode())
    {
    case KEY_DOWN:
        openPalette();
        return;
    case KEY_RETURN:
    case KEY_SPACE:
        m_aRun(m_bClickAutomatic ? -1 : m_nColour);
        return;
    default:
        Window::KeyInput(rEvent);
    }
}

// Ties each command to a function that makes its item for a given bar. The static's initialiser
// runs once, so calling this again registers nothing twice.
void registerReportToolBarItems()
{
    static const bool s_bRegistered = []
    {
        qfx::RegisterToolBarItemWindow(u".orv:CharFontName",
                                       [](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                                       { return std::make_unique<FontNameItem>(rBox, aDispatch); });
        qfx::RegisterToolBarItemWindow(u".orv:FontHeight",
                                       [](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch) {
                                           return std::make_unique<FontHeightItem>(rBox, aDispatch);
                                       });
        // bFont is captured by value, so each of the two registrations keeps its own setting after
        // the loop.
        for (const bool bFont : {true, false})
            qfx::RegisterToolBarItemWindow(
                bFont ? u".orv:FontColor" : u".orv:BackgroundColor",
                [bFont](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                { return std::make_unique<ColourItem>(rBox, aDispatch, bFont); });
        // One title for each family, in the order of customShapeFamilies(). The loop takes its
        // count from the families, so a family added there needs a title here too.
        const char* const aTitles[] = {"Basic Shapes",      "Symbol Shapes",    "Block Arrows",
                                       "Stars and Banners", "Flowchart Shapes", "Callouts"};
        for (size_t i = 0; i < customShapeFamilies().size(); ++i)
        {
            const ShapeFamilyInfo& rFamily = customShapeFamilies()[i];
            const std::string aTitle = aTitles[i];
            // The function keeps a reference to the family but its own copy of the title. The
            // family table must therefore last as long as items can be made.
            qfx::RegisterToolBarItemWindow(
                OUString::fromUtf8(rFamily.aURL.c_str()),
                [&rFamily, aTitle](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                { return std::make_unique<ShapeFamilyItem>(rBox, aDispatch, rFamily, aTitle); });
        }
        // The slider sits in the status bar, so it is registered separately and its function is
        // given a StatusBar as the parent.
        qfx::RegisterStatusBarItemWindow(
            u".orv:ZoomSlider", [](StatusBar& rBar, qfx::ToolBarItemDispatch aDispatch)
            { return std::make_unique<ZoomSliderItem>(rBar, aDispatch); });
        return true;
    }();
    (void)s_bRegistered;
}
} // namespace rptui
