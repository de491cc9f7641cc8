// A section window: the marker, the section's drawing window and the splitter band below.
#include <report/sectionwindow.hxx>

#include <report/reportsection.hxx>
#include <report/viewswindow.hxx>

#include <guikit/font.hxx>
#include <guikit/outdevstate.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
constexpr ColorData MARKER_COLOUR = RGB_COLORDATA(0xDC, 0xE6, 0xF0);
constexpr ColorData MARKED_MARKER_COLOUR = RGB_COLORDATA(0x9C, 0xB8, 0xD8);
constexpr ColorData SPLITTER_COLOUR = RGB_COLORDATA(0xA0, 0xA0, 0xA0);
constexpr long MARKER_TEXT_INDENT = 6;
constexpr long MARKER_TEXT_HEIGHT = 12;
} // namespace

OStartMarker::OStartMarker(Window* pParent, const OUString& rTitle)
    : Window(pParent), m_aTitle(rTitle)
{
}

void OStartMarker::setMarked(bool bMarked)
{
    if (m_bMarked == bMarked)
        return;
    m_bMarked = bMarked;
    Invalidate();
}

void OStartMarker::Paint(const Rectangle&)
{
    Push();
    SetLineColor();
    SetFillColor(Color(m_bMarked ? MARKED_MARKER_COLOUR : MARKER_COLOUR));
    const Size aSize = GetOutputSizePixel();
    DrawRect(Rectangle(Point(0, 0), aSize));
    Font aFont = GetFont();
    aFont.SetHeight(MARKER_TEXT_HEIGHT);
    SetFont(aFont);
    SetTextColor(Color(COL_BLACK));
    DrawText(Rectangle(Point(MARKER_TEXT_INDENT, 0),
                       Size(aSize.Width() - MARKER_TEXT_INDENT, MARKER_TEXT_HEIGHT * 2)),
             m_aTitle, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
    Pop();
}

void OStartMarker::MouseButtonDown(const MouseEvent& rEvent)
{
    // A click on the marker makes its section the one worked in.
    auto* pSection = static_cast<OSectionWindow*>(GetParent());
    pSection->getReportSection().getViewsWindow().setMarkedSection(&pSection->getReportSection());
    Window::MouseButtonDown(rEvent);
}

OSectionWindow::OSectionWindow(OViewsWindow& rParent,
                               const orv::Reference<report::XSection>& xSection,
                               const OUString& rTitle)
    : Window(&rParent), m_rViews(rParent),
      m_pStartMarker(std::make_unique<OStartMarker>(this, rTitle)),
      m_pReportSection(std::make_unique<OReportSection>(this, rParent, xSection))
{
    m_pStartMarker->Show();
    m_pReportSection->Show();
}

OSectionWindow::~OSectionWindow()
{
    m_pReportSection.reset();
    m_pStartMarker.reset();
}

const orv::Reference<report::XSection>& OSectionWindow::getSection() const
{
    return m_pReportSection->getSection();
}

long OSectionWindow::neededHeightPixel() const
{
    return m_rViews.geometry().toPixel(getSection()->getHeight()) + SPLITTER_HEIGHT;
}

void OSectionWindow::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nSection = std::max(0L, aSize.Height() - SPLITTER_HEIGHT);
    m_pStartMarker->SetPosSizePixel(Point(0, 0), Size(MARKER_WIDTH, nSection));
    m_pReportSection->SetPosSizePixel(Point(MARKER_WIDTH, 0),
                                      Size(std::max(0L, aSize.Width() - MARKER_WIDTH), nSection));
}

void OSectionWindow::Paint(const Rectangle& rRect)
{
    Push();
    SetLineColor();
    SetFillColor(Color(SPLITTER_COLOUR));
    DrawRect(rRect);
    Pop();
}
} // namespace rptui
