// The report designer's bar item windows: the font name and size boxes and the font and
// background colour lists of the format tool bar, each running its command with the value
// chosen and showing the marked control's value, and the status bar's zoom slider.
#pragma once

#include <appframe/layoutmanager.hxx>

#include <guikit/lstbox.hxx>

#include <memory>

namespace rptui
{
/** The zoom slider's range (percent). */
constexpr sal_Int16 ZOOM_SLIDER_MIN = 20;
constexpr sal_Int16 ZOOM_SLIDER_MAX = 400;

/** Registers the item windows with the frame's layout manager (once). */
void registerReportToolBarItems();

/** An entry box of the tool bar: Return or a chosen entry runs the command with the text. */
class ReportToolBoxComboBox : public ComboBox
{
public:
    ReportToolBoxComboBox(Window* pParent, std::function<void()> aRun);
    void KeyInput(const KeyEvent& rEvent) override;
    void Select() override;

private:
    std::function<void()> m_aRun;
};

/** The colours' list of the tool bar: choosing an entry runs the command with its colour. */
class ReportToolBoxColourList : public ListBox
{
public:
    ReportToolBoxColourList(Window* pParent, const rtl::OUString& rNone,
                            std::function<void()> aRun);
    /** The entry's colour; -1 for the first entry (automatic or none). */
    sal_Int32 colourAt(sal_uInt16 nPos) const;
    void showColour(sal_Int32 nColor);
    void Select() override;

private:
    std::function<void()> m_aRun;
    bool m_bShowing = false;
};
/** The status bar's zoom slider: a click or a drag along it, or the arrow keys (10 % a step),
    set the zoom, run when the button is let go. */
class ReportZoomSlider : public Window
{
public:
    ReportZoomSlider(Window* pParent, std::function<void(sal_Int16)> aRun);
    sal_Int16 getValue() const { return m_nValue; }
    void setValue(sal_Int16 nPercent);
    /** The percentage a pixel across the slider stands for, and back. */
    sal_Int16 valueAt(long nX) const;
    long positionOf(sal_Int16 nPercent) const;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;
    void MouseButtonUp(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

private:
    std::function<void(sal_Int16)> m_aRun;
    sal_Int16 m_nValue = 100;
    bool m_bDragging = false;
};
} // namespace rptui
