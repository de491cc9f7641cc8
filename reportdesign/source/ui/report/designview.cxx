// The design view: the report window over the whole view.
#include <report/designview.hxx>

#include <report/reportwindow.hxx>
#include <report/viewswindow.hxx>

namespace rptui
{
ODesignView::ODesignView(
    Window* pParent, dared::IController& rController,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    IDesignHost& rHost)
    : ODataView(pParent, rController, xORB),
      m_pReportWindow(std::make_unique<OReportWindow>(this, rHost))
{
    m_pReportWindow->Show();
}

ODesignView::~ODesignView()
{
    m_pReportWindow.reset();
}

OViewsWindow& ODesignView::getViewsWindow() const
{
    return m_pReportWindow->getViewsWindow();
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
    m_pReportWindow->setRulerVisible(bVisible);
}

void ODesignView::setGridVisible(bool bVisible)
{
    getViewsWindow().setGridVisible(bVisible);
}

bool ODesignView::isGridVisible() const
{
    return getViewsWindow().isGridVisible();
}

void ODesignView::resizeDocumentView(Rectangle& rPlayground)
{
    m_pReportWindow->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
}
} // namespace rptui
