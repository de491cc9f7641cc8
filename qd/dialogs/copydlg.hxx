// The duplicate dialog of the module's dialog library: how many copies, how far each one moves,
// turns and grows, and the colours the copies' fill runs from and to.
#pragma once

#include <guikit/dialog.hxx>
#include <shapekit/xtable.hxx>

class QfxItemSet;

namespace qd
{
class CopyDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_COPIES = 1,
        NUM_COPIES,
        FT_MOVE_X,
        MTR_MOVE_X,
        FT_MOVE_Y,
        MTR_MOVE_Y,
        FT_ANGLE,
        NUM_ANGLE,
        FT_WIDTH,
        MTR_WIDTH,
        FT_HEIGHT,
        MTR_HEIGHT,
        FT_START_COLOR,
        LB_START_COLOR,
        FT_END_COLOR,
        LB_END_COLOR,
        BTN_OK,
        BTN_CANCEL
    };

    /** The controls show the set's duplicate items; the colour lists hold the table's colours,
        both choosing the set's start colour when the table has it. */
    CopyDlg(Window* pParent, const QfxItemSet& rInAttrs, const XColorTable* pColorTable);

    /** The values shown, as the duplicate items (lengths in 1/100 mm); a colour only when one
        is chosen. */
    void GetAttr(QfxItemSet& rOutAttrs) const;

private:
    XColorTable maColors;
};
} // namespace qd
