// The task pane's list of animation schemes, with its buttons and check box below: how its
// controls are placed in the pane's size and which of them follow the pane's enable flag.
#pragma once

#include <guikit/ctrl.hxx>

class CheckBox;
class FixedLine;
class ListBox;
class PushButton;

namespace qd
{
class AnimationSchemesPane : public Control
{
public:
    // Local ids of the controls in the pane's resource.
    enum : sal_uInt16
    {
        FL_TOP = 1,
        LB_SCHEMES,
        FL_MIDDLE,
        PB_APPLY_TO_ALL,
        PB_PLAY,
        PB_SLIDE_SHOW,
        FL_BOTTOM,
        CB_AUTO_PREVIEW
    };

    /** The controls from the module's resource, the list's first entry, the check box on, laid
        out once; throws DialogResourceError when the resource lacks a control. */
    explicit AnimationSchemesPane(Window* pParent);

    /** Places the controls from the pane's bottom edge up; the list takes the height left. */
    void UpdateLayout();
    /** The list, the first two buttons and the check box take the enable flag. */
    void EnableControls();
    void Resize() override;

    void SetEnabledFlag(bool bEnabled) { mbEnabled = bEnabled; }
    bool IsEnabledFlag() const { return mbEnabled; }

private:
    template <class T> T& control(sal_uInt16 nId);

    bool mbEnabled = false;
};
} // namespace qd
