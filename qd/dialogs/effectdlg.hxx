// The object effect dialog: the marked objects' old-style entry effect, dimming, sounds and
// click action, each a field over its effect item.
#pragma once

#include <shapekit/attrfielddlg.hxx>

namespace qd
{
class QdObjectAnimationDlg : public QvxAttrFieldDialog
{
public:
    QdObjectAnimationDlg(Window* pParent, const QfxItemSet& rInAttrs);
};
} // namespace qd
