// The cross-fading dialog of the module's dialog library: the number of steps between two
// objects, and whether their attributes fade and their orientation is kept. The values last
// confirmed are offered again.
#pragma once

#include <guikit/dialog.hxx>

class QdrObject;

namespace qd
{
class MorphDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_STEPS = 1,
        NUM_STEPS,
        CBX_ATTRIBUTES,
        CBX_ORIENTATION,
        BTN_OK,
        BTN_CANCEL
    };
    static constexpr sal_uInt16 MIN_STEPS = 1;
    static constexpr sal_uInt16 MAX_STEPS = 256;
    static constexpr sal_uInt16 DEFAULT_STEPS = 16;

    MorphDlg(Window* pParent, const QdrObject* pObj1, const QdrObject* pObj2);

    void SaveSettings() const;
    sal_uInt16 GetFadeSteps() const;
    bool IsAttributeFade() const;
    bool IsOrientationFade() const;
};
} // namespace qd
