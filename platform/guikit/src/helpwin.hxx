// The window that shows a quick help text on the display.
#ifndef GUIKIT_SRC_HELPWIN_HXX
#define GUIKIT_SRC_HELPWIN_HXX

#include <guikit/dialog.hxx>

namespace guikit
{
// A small framed window with one line of text, placed by the office below what it is about
// (no window manager places it) and taking no focus.
class HelpTextWindow : public Dialog
{
public:
    HelpTextWindow(Window* pParent, const rtl::OUString& rText);
    void Paint(const Rectangle& rRect) override;
    // Placed by its owner, not centred as a dialog is.
    void StateChanged(StateChangedType nStateChange) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Label; }
};
} // namespace guikit

#endif
