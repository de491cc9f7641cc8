// A window split in two by a movable splitter, side by side or one above the other.
#include <control/splitterview.hxx>

#include <misc/stylecolors.hxx>

#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/split.hxx>

namespace dared
{

OSplitterView::OSplitterView(Window* pParent, bool bVertical)
    : Window(pParent), m_bVertical(bVertical)
{
    ImplInitSettings();
}

OSplitterView::~OSplitterView()
{
    m_pFirst = m_pSecond = nullptr;
    m_pSplitter = nullptr;
}

void OSplitterView::ImplInitSettings()
{
    if (IsControlForeground())
        SetTextColor(GetControlForeground());
    else
        SetTextColor(Color(COL_BLACK));
    if (IsControlBackground())
        SetBackground(Wallpaper(GetControlBackground()));
    else
        SetBackground(Wallpaper(Color(DATAVIEW_FACE_COLOR)));
}

void OSplitterView::setSplitter(Splitter* pSplitter)
{
    m_pSplitter = pSplitter;
    if (!m_pSplitter)
        return;
    m_pSplitter->SetSplitPosPixel(LogicToPixel(Size(80, 0), MapMode(MAP_APPFONT)).Width());
    m_pSplitter->SetSplitHdl(LINK(this, OSplitterView, OnSplit));
    m_pSplitter->Show();
    LINK(this, OSplitterView, OnSplit).Call(m_pSplitter);
}

void OSplitterView::set(Window* pSecond, Window* pFirst)
{
    m_pSecond = pSecond;
    m_pFirst = pFirst;
}

IMPL_LINK(OSplitterView, OnSplit, Splitter*, /*pSplitter*/)
{
    if (!m_pSplitter)
        return 0;
    const long nPos = m_pSplitter->GetSplitPosPixel();
    Point aPos = m_pSplitter->GetPosPixel();
    if (m_bVertical)
        aPos.X() = nPos;
    else
        aPos.Y() = nPos;
    m_pSplitter->SetPosPixel(aPos);
    Resize();
    return 0;
}

void OSplitterView::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nWidth = aSize.Width();
    const long nHeight = aSize.Height();
    Point aSplitPos;
    Size aSplitSize;
    if (m_pFirst && m_pFirst->IsVisible() && m_pSplitter)
    {
        aSplitPos = m_pSplitter->GetPosPixel();
        aSplitSize = m_pSplitter->GetOutputSizePixel();
        if (m_bVertical)
        {
            aSplitPos.Y() = 0;
            if (nWidth < aSplitPos.X() + aSplitSize.Width())
                aSplitPos.X() = nWidth - aSplitSize.Width();
            if (aSplitPos.X() <= 0)
                aSplitPos.X() = long(nWidth * 0.3);
            m_pFirst->SetPosSizePixel(Point(0, 0), Size(aSplitPos.X(), nHeight));
            m_pSplitter->SetPosSizePixel(aSplitPos, Size(aSplitSize.Width(), nHeight));
        }
        else
        {
            aSplitPos.X() = 0;
            if (nHeight < aSplitPos.Y() + aSplitSize.Height())
                aSplitPos.Y() = nHeight - aSplitSize.Height();
            if (aSplitPos.Y() <= 0)
                aSplitPos.Y() = long(nHeight * 0.3);
            m_pFirst->SetPosSizePixel(Point(0, 0), Size(nWidth, aSplitPos.Y()));
            m_pSplitter->SetPosSizePixel(aSplitPos, Size(nWidth, aSplitSize.Height()));
        }
        m_pSplitter->SetDragRectPixel(Rectangle(Point(0, 0), aSize));
    }
    else
    {
        aSplitSize = Size(0, 0);
    }
    if (!m_pSecond)
        return;
    if (m_bVertical)
        m_pSecond->SetPosSizePixel(Point(aSplitPos.X() + aSplitSize.Width(), 0),
                                   Size(nWidth - aSplitSize.Width() - aSplitPos.X(), nHeight));
    else
        m_pSecond->SetPosSizePixel(Point(0, aSplitPos.Y() + aSplitSize.Height()),
                                   Size(nWidth, nHeight - aSplitSize.Height() - aSplitPos.Y()));
}

void OSplitterView::GetFocus()
{
    Window::GetFocus();
    if (m_pFirst)
        m_pFirst->GrabFocus();
    else if (m_pSecond)
        m_pSecond->GrabFocus();
}

void OSplitterView::DataChanged(const DataChangedEvent& rEvent)
{
    Window::DataChanged(rEvent);
    if (rEvent.GetType() == DATACHANGED_SETTINGS && (rEvent.GetFlags() & SETTINGS_STYLE))
    {
        ImplInitSettings();
        Invalidate();
    }
}

} // namespace dared
