// The distribution dialog: how the drawing view spreads three or more marked objects, chosen
// per direction by radio buttons.

#pragma once

#include <basetools/gen.hxx>
#include <guikit/dialog.hxx>

#include <vector>

class RadioButton;

enum class QvxDistributeHorizontal : sal_uInt16
{
    None,
    Left,
    Center,
    Distance,
    Right
};

enum class QvxDistributeVertical : sal_uInt16
{
    None,
    Top,
    Center,
    Distance,
    Bottom
};

/** How far each rectangle moves (across, down) so that, per direction, their edges, middles or
    the gaps between them are spread evenly between the two outermost, which stay; no move
    for fewer than three. */
std::vector<Size> QvxDistributeOffsets(const std::vector<Rectangle>& rRects,
                                       QvxDistributeHorizontal eHor, QvxDistributeVertical eVer);

class QvxDistributeDialog : public Dialog
{
public:
    // Local ids of the controls; each direction's buttons in the order of its enum.
    enum : sal_uInt16
    {
        FL_HORIZONTAL = 1,
        BTN_HOR_NONE,
        BTN_HOR_LEFT,
        BTN_HOR_CENTER,
        BTN_HOR_DISTANCE,
        BTN_HOR_RIGHT,
        FL_VERTICAL,
        BTN_VER_NONE,
        BTN_VER_TOP,
        BTN_VER_CENTER,
        BTN_VER_DISTANCE,
        BTN_VER_BOTTOM,
        BTN_OK,
        BTN_CANCEL
    };

    QvxDistributeDialog(Window* pParent, QvxDistributeHorizontal eHor, QvxDistributeVertical eVer);
    ~QvxDistributeDialog() override;

    QvxDistributeHorizontal GetDistributeHor() const;
    QvxDistributeVertical GetDistributeVer() const;

private:
    RadioButton* button(sal_uInt16 nId) const;
};
