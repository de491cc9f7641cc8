// The design view: the controller's view window, holding the report window; the design mode
// and the insertion kind pass down to every section window through it.
#pragma once

#include <report/designhost.hxx>

#include <controller/dataview.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>

namespace rptui
{
class OReportWindow;
class OScrollWindowHelper;
class OViewsWindow;

/** A broadcaster of the design editor's hints (`DlgEdHint`): its views' scrolling and
    marks, heard by the controller. */
class ODesignView : public dared::ODataView, public QfxBroadcaster
{
public:
    ODesignView(
        Window* pParent, dared::IController& rController,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        IDesignHost& rHost);
    ~ODesignView() override;

    OReportWindow& getReportWindow() const;
    OScrollWindowHelper& getScrollWindow() const { return *m_pScrollWindow; }
    OViewsWindow& getViewsWindow() const;

    void setDesignMode(DesignMode eMode);
    DesignMode getDesignMode() const;
    void setInsertKind(InsertKind eKind);
    InsertKind getInsertKind() const;
    void setRulersVisible(bool bVisible);
    void setGridVisible(bool bVisible);
    bool isGridVisible() const;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;
    /** The focus goes on into the marked section: the designer's keys (Ctrl+S ...) are looked
        up only for keys typed inside the view. */
    void GetFocus() override;
    /** A key bound to a command the designer shows disabled is the sections' key: it is not
        taken for the command. */
    bool isAcceleratorEnabled(const rtl::OUString& rCommand) const override;

private:
    IDesignHost& m_rHost;
    std::unique_ptr<OScrollWindowHelper> m_pScrollWindow;
};
} // namespace rptui
