// Fitting a dialog's controls to their texts and placing the dialog over its parent, as every
// dialog is before it shows; and finding the controls whose text is cut, for tests.
#ifndef GUIKIT_DLGLAYOUT_HXX
#define GUIKIT_DLGLAYOUT_HXX

#include <guikit/window.hxx>

#include <vector>

class Dialog;

namespace guikit
{
struct UnfitControl
{
    const Window* pControl;
    Size aNeeded; // what its text needs, in the control's own font
    Size aHas;
};

// The shown controls in the tree under rTop whose text is cut: a label narrower than its
// text and too low for its wrapped lines, a check box, radio button, push button or titled
// line narrower than its mark and text.
std::vector<UnfitControl> FindUnfitControls(const Window& rTop);

// Widens each control whose text is cut into the free room to its right (up to the control
// beside it or its parent's edge), a label also into the free room below for more lines; the
// dialog grows to the right for controls that reach its own edge. Controls that fit are left
// as their owner placed them.
void FitControlsToText(Dialog& rDialog);

// A dialog its owner did not place (still at the origin) is centred over its parent; one with no
// parent over the top window that has the focus, else over the application window.
void CentreOverParent(Dialog& rDialog);
} // namespace guikit

#endif
