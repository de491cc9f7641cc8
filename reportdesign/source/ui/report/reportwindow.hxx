// The scroll window and the report window: the report window shows the horizontal ruler over
// the page's width in centimetres (inches where the locale measures so) and, below it, the
// views window with the sections; the scroll window around it scrolls both when the report is
// larger than the view.
#pragma once

#include <utilkit/localedata.hxx>

#include <report/designhost.hxx>

#include <guikit/scrbar.hxx>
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
    /** The length the ruler counts in (1/100 mm): an inch where the locale measures in
        inches, else a centimetre. */
    static sal_Int32 unitOf(const LocaleDataWrapper& rLocale);
    static constexpr sal_Int32 INCH = 2540;
    sal_Int32 getUnit() const { return m_nUnit; }
    /** The pixels the report is scrolled to the left; the ruler follows. */
    void setScrollX(long nX);
    long getScrollX() const { return m_nScrollX; }

private:
    const OViewsWindow& m_rViews;
    long m_nScrollX = 0;
    sal_Int32 m_nUnit;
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
    long rulerHeight() const { return m_bRulerVisible ? RULER_HEIGHT : 0; }
    /** The report area's size in pixels: the section markers and the page's width across,
        the ruler and every section down. */
    Size contentSize() const;
    /** Shows the report area from this point (pixels) on. */
    void scrollToPosition(const Point& rPos);
    void Resize() override;

private:
    std::unique_ptr<OViewsWindow> m_pViews;
    std::unique_ptr<ORuler> m_pRuler;
    bool m_bRulerVisible = true;
};

/** The scroll bars around the report window: shown when the report is wider or taller than
    the view, moved by the wheel and by keys no section took. */
class OScrollWindowHelper : public Window
{
public:
    OScrollWindowHelper(Window* pParent, IDesignHost& rHost);
    ~OScrollWindowHelper() override;

    OReportWindow& getReportWindow() const { return *m_pReportWindow; }
    ScrollBar& getHScroll() const { return *m_pHScroll; }
    ScrollBar& getVScroll() const { return *m_pVScroll; }
    Point getScrollPosition() const;
    /** The bars' ranges again from the report window's content. */
    void updateScrollRange();
    /** Scrolls so that the rectangle (pixels of the views window) shows, as far as it fits. */
    void makeVisible(const Rectangle& rInViews);

    void Resize() override;
    void Command(const CommandEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

private:
    /** Shows the bars the content needs and places them; the size left for the report
        window. */
    Size layoutScrollBars();

    DECL_LINK(OnScroll, void*);

    std::unique_ptr<ScrollBar> m_pHScroll;
    std::unique_ptr<ScrollBar> m_pVScroll;
    std::unique_ptr<ScrollBarBox> m_pBox;
    std::unique_ptr<OReportWindow> m_pReportWindow;
    Size m_aContent;
    bool m_bLayouting = false;
};
} // namespace rptui
