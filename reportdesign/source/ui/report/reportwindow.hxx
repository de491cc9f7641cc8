// The report window: the horizontal ruler over the page's width in centimetres and, below
// it, the views window with the sections.
#pragma once

#include <report/designhost.hxx>

#include <guikit/window.hxx>

#include <memory>

namespace rptui
{
class OViewsWindow;

class ORuler : public Window
{
public:
    ORuler(Window* pParent, const OViewsWindow& rViews);
    void Paint(const Rectangle& rRect) override;

private:
    const OViewsWindow& m_rViews;
};

class OReportWindow : public Window
{
public:
    static constexpr long RULER_HEIGHT = 20;

    OReportWindow(Window* pParent, IDesignHost& rHost);
    ~OReportWindow() override;
    OViewsWindow& getViewsWindow() const { return *m_pViews; }
    ORuler& getRuler() const { return *m_pRuler; }
    void setRulerVisible(bool bVisible);
    void Resize() override;

private:
    std::unique_ptr<OViewsWindow> m_pViews;
    std::unique_ptr<ORuler> m_pRuler;
    bool m_bRulerVisible = true;
};
} // namespace rptui
