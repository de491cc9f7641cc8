// The help tip of the picker: a listener's help text for a custom control, in a small framed
// window with a shadow above the control, closed by the next key or mouse button.

#pragma once

#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class Point;
class Size;
class Window;
class HelpTipPopup;

class CHelpTipWindow
{
public:
    // Texts longer than this many characters wrap within this many average character widths.
    static constexpr sal_Int32 SINGLE_LINE_LIMIT = 55;

    CHelpTipWindow();
    ~CHelpTipWindow();
    // Answers the previous parent.
    Window* setParent(Window* pParent);
    void setText(const rtl::OUString& rText) { m_aText = rText; }
    // Shows the tip centred above the point (the parent's pixels), kept inside the parent.
    void show(const Point& rPos);
    void close();
    bool isShown() const { return m_pPopup != nullptr; }
    // The shown tip's window, null when none.
    Window* getWindow() const;
    // The lines of the text as the tip breaks them.
    const std::vector<rtl::OUString>& getLines() const { return m_aLines; }

private:
    Window* m_pParent = nullptr;
    rtl::OUString m_aText;
    std::vector<rtl::OUString> m_aLines;
    std::unique_ptr<HelpTipPopup> m_pPopup;
};
