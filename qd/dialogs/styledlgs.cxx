// The style dialogs: the fields of a graphics style and of each presentation style, chosen by the
// dialog resource.

#include <dialogs/styledlgs.hxx>

#include <dialogs/textattrdlg.hxx>

#include <shapekit/drawattrdlgs.hxx>
#include <uitools/style.hxx>

namespace qd
{
namespace
{
// Lists of fields are put together from ready-made groups and passed, with the style's own item
// set, to QvxAttrFieldDialog, which does the rest for both dialogs. A graphics style gets one
// fixed list. For a presentation style the resource id is looked at first, and the kind counts
// just when the id is neither of the two backgrounds.
constexpr sal_uInt16 TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND = 846;
constexpr sal_uInt16 TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND_OBJECTS = 844;
constexpr sal_uInt16 PO_OUTLINE_1 = 3;
constexpr sal_uInt16 PO_OUTLINE_9 = 11;

void append(std::vector<QvxAttrField>& rTo, const std::vector<QvxAttrField>& rFields)
{
    rTo.insert(rTo.end(), rFields.begin(), rFields.end());
}

std::vector<QvxAttrField> graphicFields()
{
    std::vector<QvxAttrField> aFields = QvxLineAttrFields();
    append(aFields, QvxAreaAttrFields());
    append(aFields, CharacterFields());
    return aFields;
}

std::vector<QvxAttrField> layoutFields(sal_uInt16 nResId, sal_uInt16 nKind)
{
    std::vector<QvxAttrField> aFields;
    if (nResId == TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND)
        return QvxAreaAttrFields();
    if (nResId == TAB_PRES_LAYOUT_TEMPLATE_BACKGROUND_OBJECTS)
    {
        aFields = QvxLineAttrFields();
        append(aFields, QvxAreaAttrFields());
        return aFields;
    }
    // Whatever id is neither background ends up here, an unknown one included, and is treated as a
    // text style.
    aFields = CharacterFields();
    append(aFields, ParagraphFields());
    // Both ends are included: kinds 3 to 11 get the bullet fields, 2 and 12 do not.
    if (nKind >= PO_OUTLINE_1 && nKind <= PO_OUTLINE_9)
        append(aFields, BulletFields());
    return aFields;
}
} // namespace

QdTabTemplateDlg::QdTabTemplateDlg(Window* pParent, QfxStyleSheetBase& rStyle)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Graphics Styles: ") + rStyle.GetName(),
                         rStyle.GetItemSet(), graphicFields())
{
}

// The base class is constructed before mnResId and mnKind, so layoutFields has to work from the
// parameters and not from the members.
QdPresLayoutTemplateDlg::QdPresLayoutTemplateDlg(Window* pParent, sal_uInt16 nResId,
                                                 QfxStyleSheetBase& rStyle, sal_uInt16 nKind)
    : QvxAttrFieldDialog(pParent, rStyle.GetName(), rStyle.GetItemSet(),
                         layoutFields(nResId, nKind)),
      mnResId(nResId), mnKind(nKind)
{
}
} // namespace qd
