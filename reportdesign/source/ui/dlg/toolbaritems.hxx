// The report designer's tool bar item windows: the font name and size boxes and the font and
// background colour lists of the format tool bar, each running its command with the value
// chosen and showing the marked control's value.
#pragma once

#include <appframe/layoutmanager.hxx>

#include <guikit/lstbox.hxx>

#include <memory>

namespace rptui
{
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
} // namespace rptui
