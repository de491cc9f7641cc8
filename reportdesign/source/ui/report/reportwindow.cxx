// The report window: ruler and views window, the ruler beginning where the sections do.
#include <report/reportwindow.hxx>

#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <guikit/font.hxx>

namespace rptui
{
namespace
{
constexpr ColorData RULER_COLOUR = RGB_COLORDATA(0xF4, 0xF4, 0xF4);
constexpr sal_Int32 CENTIMETRE = 1000; // 1/100 mm
constexpr long TICK_HEIGHT = 5;
constexpr long RULER_TEXT_HEIGHT = 10;
constexpr long RULER_TEXT_TOP = 4;
} // namespace

ORuler::ORuler(Window* pParent, const OViewsWindow& rViews) : Window(pParent), m_rViews(rViews) {}

void ORuler::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor();
    SetFillColor(Color(RULER_COLOUR));
    DrawRect(Rectangle(Point(0, 0), aSize));
    SetLineColor(Color(COL_GRAY));
    Font aFont = GetFont();
    aFont.SetHeight(RULER_TEXT_HEIGHT);
    SetFont(aFont);
    SetTextColor(Color(COL_GRAY));
    const SectionGeometry& rGeo = m_rViews.geometry();
    // Centimetres counted from the left margin, where the report's printed area starts.
    for (sal_Int32 n = 0;
         m_rViews.leftMargin() + n <= m_rViews.pageWidth() - m_rViews.rightMargin();
         n += CENTIMETRE)
    {
        const long x = OSectionWindow::MARKER_WIDTH + rGeo.toPixel(m_rViews.leftMargin() + n);
        DrawLine(Point(x, aSize.Height() - TICK_HEIGHT), Point(x, aSize.Height()));
        DrawText(Point(x + 2, RULER_TEXT_TOP), rtl::OUString::number(n / CENTIMETRE));
    }
    Pop();
}

OReportWindow::OReportWindow(Window* pParent, IDesignHost& rHost)
    : Window(pParent), m_pViews(std::make_unique<OViewsWindow>(this, rHost)),
      m_pRuler(std::make_unique<ORuler>(this, *m_pViews))
{
    m_pViews->Show();
    m_pRuler->Show();
}

OReportWindow::~OReportWindow()
{
    m_pRuler.reset();
    m_pViews.reset();
}

void OReportWindow::setRulerVisible(bool bVisible)
{
    m_bRulerVisible = bVisible;
    if (bVisible)
        m_pRuler->Show();
    else
        m_pRuler->Hide();
    Resize();
}

void OReportWindow::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nRuler = m_bRulerVisible ? RULER_HEIGHT : 0;
    m_pRuler->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), nRuler));
    m_pViews->SetPosSizePixel(Point(0, nRuler), Size(aSize.Width(), aSize.Height() - nRuler));
}
} // namespace rptui
