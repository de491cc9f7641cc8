#include <viewshell/zoomlist.hxx>

#include <viewshell/viewshell.hxx>

#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_ZOOM_NEXT = 10402;
constexpr sal_uInt16 SID_ZOOM_PREV = 10403;
} // namespace

ZoomList::ZoomList(ViewShell* pViewShell) : m_pViewShell(pViewShell) {}

ZoomList::~ZoomList() = default;

void ZoomList::invalidateStates()
{
    if (QfxViewFrame* pFrame = m_pViewShell ? m_pViewShell->GetViewFrame() : nullptr)
    {
        pFrame->GetBindings().Invalidate(SID_ZOOM_NEXT);
        pFrame->GetBindings().Invalidate(SID_ZOOM_PREV);
    }
}

void ZoomList::InsertZoomRect(const Rectangle& rRect)
{
    if (m_aRects.size() >= MAX_ENTRIES)
        m_aRects.erase(m_aRects.begin());
    else if (!m_aRects.empty())
        ++m_nCurPos;
    else
        m_nCurPos = 0;
    // The position of a full list is kept; it may then lie one behind the last entry.
    m_nCurPos = std::min<sal_uInt32>(m_nCurPos, sal_uInt32(m_aRects.size()));
    m_aRects.insert(m_aRects.begin() + m_nCurPos, rRect);
    invalidateStates();
}

Rectangle ZoomList::GetNextZoomRect()
{
    if (m_aRects.empty())
        return Rectangle();
    if (m_nCurPos + 1 < m_aRects.size())
        ++m_nCurPos;
    invalidateStates();
    return m_aRects[m_nCurPos];
}

Rectangle ZoomList::GetPreviousZoomRect()
{
    if (m_aRects.empty())
        return Rectangle();
    if (m_nCurPos > 0)
        --m_nCurPos;
    invalidateStates();
    return m_aRects[m_nCurPos];
}

Rectangle ZoomList::GetCurrentZoomRect() const
{
    return m_nCurPos < m_aRects.size() ? m_aRects[m_nCurPos] : Rectangle();
}

bool ZoomList::IsNextPossible() const
{
    return !m_aRects.empty() && m_nCurPos + 1 < m_aRects.size();
}

bool ZoomList::IsPreviousPossible() const
{
    return m_nCurPos != 0;
}
} // namespace qd
