// A section window: the start marker with the section's name, its collapse button and a
// vertical ruler on the left, the section's drawing window beside it, the splitter band below
// it that the person drags to change the section's height, and the end marker at the report's
// right edge.
#pragma once

#include <com/tav/quor/report/XSection.hxx>
#include <rtl/ref.hxx>
#include <guikit/image.hxx>
#include <guikit/ruler.hxx>
#include <guikit/split.hxx>
#include <guikit/timer.hxx>
#include <guikit/window.hxx>

#include <memory>

namespace rptui
{
class OViewsWindow;
class OReportSection;
class OSectionWindow;
class OSectionHeightListener;

/** The ruler beside a section, in centimetres down from the section's top. It only measures:
    a press on it marks the section as one on the marker does. */
class OSectionRuler : public Ruler
{
public:
    explicit OSectionRuler(Window* pParent);
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent&) override {}
    void MouseButtonUp(const MouseEvent&) override {}
};

/** The marker: the section's name on a band, darker while its section is the marked one, with
    the button that collapses the section to this band and the ruler at its right. */
class OStartMarker : public Window
{
public:
    OStartMarker(OSectionWindow& rParent, const rtl::OUString& rTitle);
    ~OStartMarker() override;
    void setMarked(bool bMarked);
    bool isMarked() const { return m_bMarked; }
    const rtl::OUString& getTitle() const { return m_aTitle; }
    void setTitle(const rtl::OUString& rTitle);
    bool isCollapsed() const { return m_bCollapsed; }
    /** Collapses or expands the section as the button does. */
    void setCollapsed(bool bCollapsed);
    void setRulerVisible(bool bVisible);
    OSectionRuler& getRuler() const { return *m_pRuler; }
    /** The collapse button's rectangle (pixels of the marker). */
    Rectangle collapseButtonRect() const;
    /** The button's picture: the icon theme's arrow pointing right while collapsed, down
        while the section shows; empty where the theme has none (a triangle is drawn). */
    static Image collapseImage(bool bCollapsed);
    /** The height the marker needs for its title (pixels). */
    long minimumHeight() const;
    /** Makes the marker's section the one worked in. */
    void markSection();

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseButtonUp(const MouseEvent& rEvent) override;
    /** The title as a tip (it may be cut where the marker is narrow), also shown when the
        pointer rests on the marker. */
    void RequestHelp(const HelpEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;

private:
    void showRuler();

    OSectionWindow& m_rSection;
    std::unique_ptr<OSectionRuler> m_pRuler;
    rtl::OUString m_aTitle;
    bool m_bMarked = false;
    bool m_bCollapsed = false;
    bool m_bRulerShown = true;
    Timer m_aTipTimer;
    Point m_aRestingAt;
    bool m_bTipShown = false;
    void hideTip();
    DECL_LINK(TipHdl, void*);
};

/** The narrow bar at the report's right edge, in the marker's colours. */
class OEndMarker : public Window
{
public:
    explicit OEndMarker(OSectionWindow& rParent);
    void setMarked(bool bMarked);
    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;

private:
    OSectionWindow& m_rSection;
    bool m_bMarked = false;
};

/** The band below the section: dragged, it follows the mouse, and released it sets the
    section's height. The split position is the band's top, wherever in it the mouse took it. */
class OSectionSplitter : public Splitter
{
public:
    explicit OSectionSplitter(Window* pParent);
    long bandTop() const { return GetSplitPosPixel() - m_nGrab; }
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;

private:
    long m_nGrab = 0;
};

class OSectionWindow : public Window
{
public:
    // The markers' widths and the splitter band's height, in pixels.
    static constexpr long MARKER_WIDTH = 120;
    static constexpr long END_MARKER_WIDTH = 10;
    static constexpr long SPLITTER_HEIGHT = 6;

    OSectionWindow(OViewsWindow& rParent,
                   const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
                   const rtl::OUString& rTitle);
    ~OSectionWindow() override;

    OReportSection& getReportSection() const { return *m_pReportSection; }
    OStartMarker& getStartMarker() const { return *m_pStartMarker; }
    OEndMarker& getEndMarker() const { return *m_pEndMarker; }
    OSectionSplitter& getSplitter() const { return *m_pSplitter; }
    OViewsWindow& getViewsWindow() const { return m_rViews; }
    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& getSection() const;
    /** The height this window needs in pixels: the section's, or the marker's alone while
        collapsed, plus the splitter band. */
    long neededHeightPixel() const;
    void setMarked(bool bMarked);
    /** The marker's button was pressed: the contents show or hide and the stack follows. */
    void collapsedChanged();
    void Resize() override;
    void Paint(const Rectangle& rRect) override;

private:
    DECL_LINK(OnSplit, void*);
    DECL_LINK(OnEndSplit, void*);

    OViewsWindow& m_rViews;
    std::unique_ptr<OStartMarker> m_pStartMarker;
    std::unique_ptr<OReportSection> m_pReportSection;
    std::unique_ptr<OSectionSplitter> m_pSplitter;
    std::unique_ptr<OEndMarker> m_pEndMarker;
    /** Whoever changes the section's height (the properties, undo, a program), the stack
        follows. */
    rtl::Reference<OSectionHeightListener> m_xHeightListener;
};
} // namespace rptui
