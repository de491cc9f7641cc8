// The chart edited in place (chartview.hxx): its picture over the object's area, redrawn after
// every change of the title line, which ends the editing on Escape.
#include "chartview.hxx"

#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <algorithm>

namespace chartmodel
{
namespace
{
constexpr long BARS = 3;
constexpr ColorData FRAME_COLOUR = 0x808080;
constexpr ColorData BAR_COLOUR = 0x729FCF;
} // namespace

void PaintChart(OutputDevice& rOut, const Rectangle& rPixel, const rtl::OUString& rTitle)
{
    rOut.SetLineColor(Color(FRAME_COLOUR));
    rOut.SetFillColor(Color(COL_WHITE));
    rOut.DrawRect(rPixel);
    const long nWidth = rPixel.GetWidth(), nHeight = rPixel.GetHeight();
    rOut.SetLineColor();
    rOut.SetFillColor(Color(BAR_COLOUR));
    for (long i = 0; i < BARS; ++i)
    {
        const long nLeft = rPixel.Left() + nWidth * (2 * i + 1) / (2 * BARS + 1);
        const long nTop = rPixel.Top() + nHeight * (BARS - i) / (BARS + 2);
        rOut.DrawRect(Rectangle(Point(nLeft, nTop), Point(nLeft + nWidth / (2 * BARS + 1),
                                                          rPixel.Bottom() - nHeight / 10)));
    }
    if (rTitle.isEmpty())
        return;
    Font aFont = rOut.GetFont();
    aFont.SetHeight(std::max<long>(8, nHeight / 10));
    rOut.SetFont(aFont);
    rOut.SetTextColor(Color(COL_BLACK));
    rOut.DrawText(Rectangle(rPixel.Left(), rPixel.Top() + 2, rPixel.Right(), rPixel.Bottom()),
                  rTitle, TEXT_DRAW_CENTER | TEXT_DRAW_TOP);
}

std::vector<sal_uInt8> RenderChartPNG(const Size& rPixels, const rtl::OUString& rTitle)
{
    VirtualDevice aDevice;
    if (rPixels.Width() <= 0 || rPixels.Height() <= 0 || !aDevice.SetOutputSizePixel(rPixels))
        return {};
    PaintChart(aDevice, Rectangle(Point(0, 0), rPixels), rTitle);
    std::vector<sal_uInt8> aPNG;
    if (!EncodeBitmapToPNG(aDevice.GetBitmap(Point(0, 0), rPixels), aPNG))
        return {};
    return aPNG;
}

// The chart over the object's area; a click puts the keys into the title line.
class ChartInplaceView::Picture : public Window
{
public:
    Picture(ChartInplaceView& rView, Window& rParent) : Window(&rParent), m_rView(rView) {}
    void Paint(const Rectangle&) override
    {
        PaintChart(*this, Rectangle(Point(0, 0), GetOutputSizePixel()),
                   m_rView.GetTitleLine().GetText());
    }
    void MouseButtonDown(const MouseEvent&) override { m_rView.GetTitleLine().GrabFocus(); }

private:
    ChartInplaceView& m_rView;
};

// The chart's title: each change reaches the chart at once, Escape ends the editing.
class ChartInplaceView::TitleLine : public Edit
{
public:
    TitleLine(ChartInplaceView& rView, Window& rParent) : Edit(&rParent), m_rView(rView) {}
    void KeyInput(const KeyEvent& rKEvt) override
    {
        if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        {
            m_rView.RequestEnd();
            return;
        }
        Edit::KeyInput(rKEvt);
    }
    void Modify() override
    {
        Edit::Modify();
        m_rView.TitleChanged();
    }

private:
    ChartInplaceView& m_rView;
};

ChartInplaceView::ChartInplaceView(Window& rParent, const Rectangle& rArea,
                                   const rtl::OUString& rTitle,
                                   std::function<void(const rtl::OUString&)> aTitleChanged,
                                   std::function<void()> aEnd)
    : m_rParent(rParent), m_aTitleChanged(std::move(aTitleChanged)), m_aEnd(std::move(aEnd)),
      m_pPicture(std::make_unique<Picture>(*this, rParent)),
      m_pTitle(std::make_unique<TitleLine>(*this, rParent))
{
    m_pTitle->SetText(rTitle, Selection(0, rTitle.getLength()));
    SetArea(rArea);
    m_pPicture->Show();
    m_pTitle->Show();
    m_pTitle->GrabFocus();
}

ChartInplaceView::~ChartInplaceView()
{
    if (m_nEndEvent)
        Application::RemoveUserEvent(m_nEndEvent);
    // A container's window that went first took the view's windows with it.
    if (!Window::IsAlive(m_pPicture.get()))
        static_cast<void>(m_pPicture.release());
    if (!Window::IsAlive(m_pTitle.get()))
        static_cast<void>(m_pTitle.release());
    if (!Window::IsAlive(&m_rParent))
        return;
    m_pPicture.reset();
    m_pTitle.reset();
    m_rParent.Invalidate();
}

void ChartInplaceView::SetArea(const Rectangle& rArea)
{
    m_pPicture->SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
    m_pPicture->Invalidate();
    const Size aParent = m_rParent.GetOutputSizePixel();
    const long nHeight = std::min(TITLE_LINE_HEIGHT, aParent.Height());
    m_pTitle->SetPosSizePixel(Point(0, aParent.Height() - nHeight), Size(aParent.Width(), nHeight));
}

Window& ChartInplaceView::GetChartWindow() const
{
    return *m_pPicture;
}

Edit& ChartInplaceView::GetTitleLine() const
{
    return *m_pTitle;
}

void ChartInplaceView::TitleChanged()
{
    if (m_aTitleChanged)
        m_aTitleChanged(m_pTitle->GetText());
    m_pPicture->Invalidate();
}

void ChartInplaceView::RequestEnd()
{
    if (!m_nEndEvent)
        m_nEndEvent = Application::PostUserEvent(LINK(this, ChartInplaceView, EndHdl));
}

IMPL_LINK_NOARG(ChartInplaceView, EndHdl)
{
    m_nEndEvent = 0;
    if (m_aEnd)
        m_aEnd();
    return 0;
}
} // namespace chartmodel
