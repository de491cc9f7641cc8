// The slide show settings dialog of the module's dialog library: which slides the show plays
// (all, a range from a first slide, or a custom show), how it runs (full screen or in a
// window, endless with a pause, manual changes, the pointer and pen) over the settings' item set.
#pragma once

#pragma once

#include <guikit/dialog.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QdCustomShowList;
class QfxItemSet;

namespace qd
{
class StartPresentationDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        RB_ALL = 1,
        RB_FROM,
        LB_FIRST_PAGE,
        RB_CUSTOM_SHOW,
        LB_CUSTOM_SHOW,
        RB_FULL_SCREEN,
        RB_WINDOW,
        RB_ENDLESS,
        FLD_PAUSE,
        CBX_SHOW_LOGO,
        CBX_MANUAL,
        CBX_MOUSE_VISIBLE,
        CBX_PEN,
        CBX_NAVIGATOR,
        CBX_ANIMATIONS,
        CBX_CHANGE_ON_CLICK,
        CBX_ALWAYS_ON_TOP,
        CBX_LOOP,
        BTN_OK,
        BTN_CANCEL
    };

    /** Shows the settings of the set (ids ATTR_PRESENT_START to ATTR_PRESENT_END); the first
        slide is chosen among the names, the custom show among the list's shows. */
    StartPresentationDialog(::Window* pParent, const QfxItemSet& rSet,
                            const std::vector<rtl::OUString>& rPageNames,
                            const QdCustomShowList* pCustomShows);
    /** The values shown, written over the same ids. */
    void GetAttr(QfxItemSet& rSet) const;
    /** The choices that need another one are offered only then. */
    void UpdateEnabling();

private:
    void placeControls();
    void showSettings(const QfxItemSet& rSet, const std::vector<rtl::OUString>& rPageNames,
                      const QdCustomShowList* pCustomShows);
};
} // namespace qd
