// The design view: the scroll window with the report window over the whole view.
#include <report/designview.hxx>

#include <report/reportsection.hxx>
#include <report/reportwindow.hxx>
#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

namespace rptui
{
ODesignView::ODesignView(
    Window* pParent, dared::IController& rController,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    IDesignHost& rHost)
    : ODataView(pParent, rController, xORB), m_rHost(rHost),
      m_pScrollWindow(std::make_unique<OScrollWindowHelper>(this, rHost))
{
    getViewsWindow().setDesignBroadcaster(this);
    m_pScrollWindow->Show();
}

ODesignView::~ODesignView()
{
    getViewsWindow().setDesignBroadcaster(nullptr);
    m_pScrollWindow.reset();
}

OReportWindow& ODesignView::getReportWindow() const
{
    return m_pScrollWindow->getReportWindow();
}

OViewsWindow& ODesignView::getViewsWindow() const
{
    return getReportWindow().getViewsWindow();
}

void ODesignView::setDesignMode(DesignMode eMode)
{
    getViewsWindow().setDesignMode(eMode);
}

DesignMode ODesignView::getDesignMode() const
{
    return getViewsWindow().getDesignMode();
}

void ODesignView::setInsertKind(InsertKind eKind)
{
    getViewsWindow().setInsertKind(eKind);
}

InsertKind ODesignView::getInsertKind() const
{
    return getViewsWindow().getInsertKind();
}

void ODesignView::setRulersVisible(bool bVisible)
{
    getReportWindow().setRulerVisible(bVisible);
    getViewsWindow().setRulersVisible(bVisible);
    m_pScrollWindow->Resize();
}

void ODesignView::setGridVisible(bool bVisible)
{
    getViewsWindow().setGridVisible(bVisible);
}

bool ODesignView::isGridVisible() const
{
    return getViewsWindow().isGridVisible();
}

void ODesignView::GetFocus()
{
    ODataView::GetFocus();
    OViewsWindow& rViews = getViewsWindow();
    if (OReportSection* pSection = rViews.getMarkedSection())
        pSection->GrabFocus();
    else if (rViews.getSectionCount() > 0)
        rViews.getSectionWindow(size_t(0))->getReportSection().GrabFocus();
}

bool ODesignView::isAcceleratorEnabled(const rtl::OUString& rCommand) const
{
    return getCommandController().isCommandEnabled(rCommand);
}

void ODesignView::resizeDocumentView(Rectangle& rPlayground)
{
    m_pScrollWindow->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
    if (!rPlayground.IsEmpty())
        m_rHost.designLaidOut();
}
} // namespace rptui
