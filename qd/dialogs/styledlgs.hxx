// The style dialogs of the module's dialog library: a graphics style (line, area, font) and a
// presentation style, whose pages follow the dialog resource it is opened with: the outline and
// text styles show font, paragraph and (for the outline) bullets, the background its area, the
// background objects line and area.
#pragma once

#include <shapekit/attrfielddlg.hxx>

class QfxStyleSheetBase;

namespace qd
{
class QdTabTemplateDlg : public QvxAttrFieldDialog
{
public:
    QdTabTemplateDlg(Window* pParent, QfxStyleSheetBase& rStyle);
};

class QdPresLayoutTemplateDlg : public QvxAttrFieldDialog
{
public:
    QdPresLayoutTemplateDlg(Window* pParent, sal_uInt16 nResId, QfxStyleSheetBase& rStyle,
                            sal_uInt16 nKind);
    sal_uInt16 GetResId() const { return mnResId; }
    sal_uInt16 GetKind() const { return mnKind; }

private:
    sal_uInt16 mnResId;
    sal_uInt16 mnKind;
};
} // namespace qd
