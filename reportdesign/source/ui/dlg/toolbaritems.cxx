// The report designer's bar item windows and their registration.
#include <dlg/toolbaritems.hxx>

#include <dlg/areadialog.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/status.hxx>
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
        qfx::RegisterStatusBarItemWindow(
            u".orv:ZoomSlider", [](StatusBar& rBar, qfx::ToolBarItemDispatch aDispatch)
            { return std::make_unique<ZoomSliderItem>(rBar, aDispatch); });
        return true;
    }();
    (void)s_bRegistered;
}
} // namespace rptui
