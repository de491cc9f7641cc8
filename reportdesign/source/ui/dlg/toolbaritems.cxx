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
constexpr long COLOUR_LIST_WIDTH = 110;
// The slider's ends keep this far from its edges; its knob is this wide (pixels).
constexpr long SLIDER_INSET = 8;
constexpr long SLIDER_KNOB_WIDTH = 6;
constexpr sal_Int16 SLIDER_KEY_STEP = 10;
// A shape family's button and its palette's cells (pixels); the palette's columns.
constexpr long SHAPE_BUTTON_WIDTH = 34;
constexpr long SHAPE_CELL = 28;
constexpr long SHAPE_INSET = 4;
constexpr sal_uInt16 PALETTE_COLUMNS = 6;
constexpr ColorData SHAPE_PICTURE_FILL = RGB_COLORDATA(0x72, 0x9F, 0xCF);
constexpr ColorData SHAPE_PICTURE_LINE = RGB_COLORDATA(0x34, 0x65, 0xA4);

orv::Sequence<beans::PropertyValue> oneArgument(const char16_t* pName, const orv::Any& rValue)
{
    return {beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE)};
}

// The window an item shows, deleted with the item unless its tool box took it along.
template <class W> class OwnedItemWindow : public qfx::ToolBarItemWindow
{
public:
    explicit OwnedItemWindow(W* pWindow) : m_pWindow(pWindow) {}
    ~OwnedItemWindow() override
    {
        if (Window::IsAlive(m_pWindow))
            delete m_pWindow;
    }
    Window& GetWindow() override { return *m_pWindow; }

protected:
    W* m_pWindow;
};

class FontNameItem : public OwnedItemWindow<ReportToolBoxComboBox>
{
public:
    FontNameItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(new ReportToolBoxComboBox(
              &rBox,
              [this, aDispatch]
              {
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
                  if (f >= 1 && f <= 999)
                      aDispatch(oneArgument(u"FontHeight", orv::Any(float(std::round(f * 2) / 2))));
              }))
    {
        for (long nTenths : FontList::GetStdSizes())
            m_pWindow->InsertEntry(nTenths % 10 ? OUString::number(double(nTenths) / 10)
                                                : OUString::number(sal_Int64(nTenths / 10)));
        m_pWindow->SetSizePixel(Size(FONT_HEIGHT_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(u"Font Size");
    }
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
class ColourItem : public OwnedItemWindow<ReportToolBoxColourList>
{
public:
    ColourItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch, bool bFont)
        : OwnedItemWindow(new ReportToolBoxColourList(
              &rBox, bFont ? OUString(u"Automatic") : OUString(u"No Fill"),
              [this, aDispatch, bFont]
              {
                  const sal_Int32 nColor = m_pWindow->colourAt(m_pWindow->GetSelectEntryPos());
                  aDispatch(oneArgument(bFont ? u"FontColor" : u"", orv::Any(nColor)));
              }))
    {
        m_pWindow->SetSizePixel(Size(COLOUR_LIST_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(bFont ? u"Font Color" : u"Background Color");
    }
    void StateChanged(bool, const orv::Any& rValue) override
    {
        sal_Int32 nColor = -1;
        rValue >>= nColor;
        m_pWindow->showColour(nColor);
    }
};
// A family's button sends its shape with the family's command; the state names the shape
// being inserted while it is one of the family's.
class ShapeFamilyItem : public OwnedItemWindow<ReportShapeButton>
{
public:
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
    void StateChanged(bool, const orv::Any& rValue) override
    {
        if (sal_Int16 nPercent = 0; rValue >>= nPercent)
            m_pWindow->setValue(nPercent);
    }
};
} // namespace

ReportShapePalette::ReportShapePalette(Window* pParent, const std::vector<std::string>& rTypes,
                                       std::function<void(const OUString&)> aChosen)
    : Dialog(pParent, 0), m_aTypes(rTypes), m_aChosen(std::move(aChosen))
{
    SetText(u"Shapes");
    const long nRows = long((m_aTypes.size() + PALETTE_COLUMNS - 1) / PALETTE_COLUMNS);
    SetOutputSizePixel(Size(PALETTE_COLUMNS * SHAPE_CELL + 2, nRows * SHAPE_CELL + 2));
}

ReportShapePalette::~ReportShapePalette()
{
    // The very link that was added: a listener left behind would be called by the base's
    // dying notice on a palette no longer there.
    if (m_aPressListener.IsSet())
        Application::RemoveEventListener(m_aPressListener);
}

OUString ReportShapePalette::getType(sal_uInt16 nPos) const
{
    return nPos < m_aTypes.size() ? OUString::fromUtf8(m_aTypes[nPos].c_str()) : OUString();
}

Rectangle ReportShapePalette::getItemRect(sal_uInt16 nPos) const
{
    return Rectangle(
        Point(1 + (nPos % PALETTE_COLUMNS) * SHAPE_CELL, 1 + (nPos / PALETTE_COLUMNS) * SHAPE_CELL),
        Size(SHAPE_CELL, SHAPE_CELL));
}

sal_uInt16 ReportShapePalette::itemAt(const Point& rPos) const
{
    for (sal_uInt16 i = 0; i < getCount(); ++i)
        if (getItemRect(i).IsInside(rPos))
            return i;
    return getCount();
}

void ReportShapePalette::setHighlight(sal_uInt16 nPos)
{
    if (nPos >= getCount() || nPos == m_nHighlight)
        return;
    m_nHighlight = nPos;
    SetQuickHelpText(getType(nPos));
    Invalidate();
}

void ReportShapePalette::popup(const Point& rPos, const OUString& rType)
{
    const auto it = std::find(m_aTypes.begin(), m_aTypes.end(), std::string(rType.toUtf8()));
    setHighlight(sal_uInt16(it == m_aTypes.end() ? 0 : it - m_aTypes.begin()));
    SetPosPixel(rPos);
    if (!IsVisible())
        m_pOldFocus = Window::GetFocusWindow();
    Show();
    GrabFocus();
    if (!m_bListening)
    {
        m_aPressListener = LINK(this, ReportShapePalette, OnPressElsewhere);
        Application::AddEventListener(m_aPressListener);
    }
    m_bListening = true;
}

void ReportShapePalette::close()
{
    if (m_bListening)
        Application::RemoveEventListener(m_aPressListener);
    m_aPressListener = Link();
    m_bListening = false;
    if (!IsVisible())
        return;
    Hide();
    // The keys go back where they went before the palette opened.
    if (Window::IsAlive(m_pOldFocus) && m_pOldFocus->IsInputReachable())
        m_pOldFocus->GrabFocus();
    m_pOldFocus = nullptr;
}

IMPL_LINK(ReportShapePalette, OnPressElsewhere, void*, pData)
{
    // A press anywhere but in the palette closes it; the press goes on to its window. Its
    // button closes it itself, so that a second press there does not open it again.
    const auto* pEvent = static_cast<VclWindowEvent*>(pData);
    if (pEvent->GetId() == VCLEVENT_WINDOW_MOUSEBUTTONDOWN &&
        !IsWindowOrChild(pEvent->GetWindow()) && pEvent->GetWindow() != GetParent())
        close();
    return 0;
}

void ReportShapePalette::choose(sal_uInt16 nPos)
{
    if (nPos >= getCount())
        return;
    close();
    // The choice may close the frame and this palette with it: nothing of it is used after.
    const std::function<void(const OUString&)> aChosen = m_aChosen;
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
    if (nPos >= 0 && nPos < nCount)
        setHighlight(sal_uInt16(nPos));
}

ReportShapeButton::ReportShapeButton(Window* pParent, std::string aTitle,
                                     std::vector<std::string> aTypes, const std::string& rDefault,
                                     std::function<void(const OUString&)> aRun)
    : Window(pParent), m_aTypes(std::move(aTypes)), m_aRun(std::move(aRun)),
      m_aShape(OUString::fromUtf8(rDefault.c_str()))
{
    SetSizePixel(Size(SHAPE_BUTTON_WIDTH, ITEM_WINDOW_HEIGHT));
    SetQuickHelpText(OUString::fromUtf8(aTitle.c_str()));
}

ReportShapeButton::~ReportShapeButton() = default;

void ReportShapeButton::showState(bool bChecked, const OUString& rShape)
{
    if (bChecked &&
        std::find(m_aTypes.begin(), m_aTypes.end(), std::string(rShape.toUtf8())) != m_aTypes.end())
        m_aShape = rShape;
    m_bChecked = bChecked;
    Invalidate();
}

void ReportShapeButton::openPalette()
{
    if (m_pPalette && m_pPalette->IsVisible())
    {
        m_pPalette->close();
        return;
    }
    if (!m_pPalette)
        m_pPalette = std::make_unique<ReportShapePalette>(this, m_aTypes,
                                                          [this](const OUString& rType)
                                                          {
                                                              m_aShape = rType;
                                                              Invalidate();
                                                              m_aRun(rType);
                                                          });
    m_pPalette->popup(Point(0, GetOutputSizePixel().Height()), m_aShape);
}

void ReportShapeButton::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor(m_bChecked ? Color(guikit::look::HIGHLIGHT) : Color(guikit::look::SHADOW));
    SetFillColor(m_bChecked ? Color(guikit::look::CHECKED) : Color(guikit::look::FACE));
    DrawRect(Rectangle(Point(0, 0), aSize));
    const long nPicture = std::max(1L, aSize.Height() - 2 * SHAPE_INSET);
    paintCustomShapeOutline(*this, m_aShape,
                            Rectangle(Point(SHAPE_INSET, SHAPE_INSET), Size(nPicture, nPicture)),
                            Color(SHAPE_PICTURE_FILL), Color(SHAPE_PICTURE_LINE));
    // The arrow that opens the palette.
    SetLineColor(Color(guikit::look::TEXT));
    const long nX = aSize.Width() - ARROW_WIDTH / 2 - 1;
    const long nY = aSize.Height() / 2 - 1;
    for (long i = 0; i < 3; ++i)
        DrawLine(Point(nX - 2 + i, nY + i), Point(nX + 2 - i, nY + i));
    Pop();
}

void ReportShapeButton::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft() || !IsEnabled())
        return;
    if (rEvent.GetPosPixel().X() >= GetOutputSizePixel().Width() - ARROW_WIDTH)
        openPalette();
    else
        m_aRun(m_aShape);
}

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

void ReportZoomSlider::setValue(sal_Int16 nPercent)
{
    const sal_Int16 nValue = std::clamp(nPercent, ZOOM_SLIDER_MIN, ZOOM_SLIDER_MAX);
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    Invalidate();
}

sal_Int16 ReportZoomSlider::valueAt(long nX) const
{
    const long nTrack = std::max(1L, GetOutputSizePixel().Width() - 2 * SLIDER_INSET);
    const long nOffset = std::clamp(nX - SLIDER_INSET, 0L, nTrack);
    return sal_Int16(ZOOM_SLIDER_MIN +
                     (nOffset * (ZOOM_SLIDER_MAX - ZOOM_SLIDER_MIN) + nTrack / 2) / nTrack);
}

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
    DrawRect(Rectangle(Point(nKnob - SLIDER_KNOB_WIDTH / 2, 2),
                       Size(SLIDER_KNOB_WIDTH, std::max(1L, aSize.Height() - 4))));
    Pop();
}

void ReportZoomSlider::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft() || !IsEnabled())
        return;
    m_bDragging = true;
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
    if (!m_bDragging)
        return;
    m_bDragging = false;
    ReleaseMouse();
    setValue(valueAt(rEvent.GetPosPixel().X()));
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
    setValue(sal_Int16(m_nValue + (nCode == KEY_RIGHT ? SLIDER_KEY_STEP : -SLIDER_KEY_STEP)));
    m_aRun(m_nValue);
}

ReportToolBoxComboBox::ReportToolBoxComboBox(Window* pParent, std::function<void()> aRun)
    : ComboBox(pParent), m_aRun(std::move(aRun))
{
}

void ReportToolBoxComboBox::KeyInput(const KeyEvent& rEvent)
{
    if (rEvent.GetKeyCode().GetCode() == KEY_RETURN && !rEvent.GetKeyCode().GetModifier())
    {
        m_aRun();
        return;
    }
    ComboBox::KeyInput(rEvent);
}

void ReportToolBoxComboBox::Select()
{
    ComboBox::Select();
    m_aRun();
}

ReportToolBoxColourList::ReportToolBoxColourList(Window* pParent, const OUString& rNone,
                                                 std::function<void()> aRun)
    : ListBox(pParent, WB_DROPDOWN | WB_BORDER | WB_TABSTOP), m_aRun(std::move(aRun))
{
    InsertEntry(rNone);
    for (const NamedColour& r : reportPalette())
        InsertEntry(r.pName);
}

sal_Int32 ReportToolBoxColourList::colourAt(sal_uInt16 nPos) const
{
    const std::vector<NamedColour>& rPalette = reportPalette();
    return nPos >= 1 && nPos <= rPalette.size() ? rPalette[nPos - 1].nColor : -1;
}

void ReportToolBoxColourList::showColour(sal_Int32 nColor)
{
    // Showing the state runs no command.
    m_bShowing = true;
    SetNoSelection();
    for (sal_uInt16 i = 0; i < GetEntryCount(); ++i)
        if (colourAt(i) == nColor)
            SelectEntryPos(i);
    m_bShowing = false;
}

void ReportToolBoxColourList::Select()
{
    ListBox::Select();
    if (!m_bShowing && GetSelectEntryPos() != LISTBOX_ENTRY_NOTFOUND)
        m_aRun();
}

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
        for (const bool bFont : {true, false})
            qfx::RegisterToolBarItemWindow(
                bFont ? u".orv:FontColor" : u".orv:BackgroundColor",
                [bFont](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                { return std::make_unique<ColourItem>(rBox, aDispatch, bFont); });
        const char* const aTitles[] = {"Basic Shapes",      "Symbol Shapes",    "Block Arrows",
                                       "Stars and Banners", "Flowchart Shapes", "Callouts"};
        for (size_t i = 0; i < customShapeFamilies().size(); ++i)
        {
            const ShapeFamilyInfo& rFamily = customShapeFamilies()[i];
            const std::string aTitle = aTitles[i];
            qfx::RegisterToolBarItemWindow(
                OUString::fromUtf8(rFamily.aURL.c_str()),
                [&rFamily, aTitle](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                { return std::make_unique<ShapeFamilyItem>(rBox, aDispatch, rFamily, aTitle); });
        }
        qfx::RegisterStatusBarItemWindow(
            u".orv:ZoomSlider", [](StatusBar& rBar, qfx::ToolBarItemDispatch aDispatch)
            { return std::make_unique<ZoomSliderItem>(rBar, aDispatch); });
        return true;
    }();
    (void)s_bRegistered;
}
} // namespace rptui
