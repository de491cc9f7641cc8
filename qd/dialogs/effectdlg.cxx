// The object effect dialog: one field per old-style effect item of the marked objects.

#include <dialogs/effectdlg.hxx>

#include <slots/animationattrs.hxx>

namespace qd
{
namespace
{
std::vector<QvxAttrField> effectFields()
{
    return {
        {ATTR_ANIMATION_ACTIVE, u"Effect on", QvxAttrFieldKind::Check},
        {ATTR_ANIMATION_EFFECT, u"Effect", QvxAttrFieldKind::Number, nullptr, 0, 200},
        {ATTR_ANIMATION_TEXTEFFECT, u"Text effect", QvxAttrFieldKind::Number, nullptr, 0, 200},
        {ATTR_ANIMATION_SPEED, u"Speed", QvxAttrFieldKind::Choice, u"Slow|Medium|Fast"},
        {ATTR_ANIMATION_FADEOUT, u"Dim after the effect", QvxAttrFieldKind::Check},
        {ATTR_ANIMATION_COLOR, u"Dim colour", QvxAttrFieldKind::Colour},
        {ATTR_ANIMATION_INVISIBLE, u"Hide after the effect", QvxAttrFieldKind::Check},
        {ATTR_ANIMATION_SOUNDON, u"Sound", QvxAttrFieldKind::Check},
        {ATTR_ANIMATION_SOUNDFILE, u"Sound file", QvxAttrFieldKind::Text},
        {ATTR_ANIMATION_PLAYFULL, u"Play the sound fully", QvxAttrFieldKind::Check},
        {ATTR_ACTION, u"Action on a click", QvxAttrFieldKind::Number, nullptr, 0, 20},
        {ATTR_ACTION_FILENAME, u"Target", QvxAttrFieldKind::Text},
        {ATTR_ACTION_EFFECT, u"Effect of the action", QvxAttrFieldKind::Number, nullptr, 0, 200},
        {ATTR_ACTION_EFFECTSPEED, u"Speed of the action", QvxAttrFieldKind::Choice,
         u"Slow|Medium|Fast"},
        {ATTR_ACTION_SOUNDON, u"Sound of the action", QvxAttrFieldKind::Check},
        {ATTR_ACTION_PLAYFULL, u"Play the action's sound fully", QvxAttrFieldKind::Check},
    };
}
} // namespace

QdObjectAnimationDlg::QdObjectAnimationDlg(Window* pParent, const QfxItemSet& rInAttrs)
    : QvxAttrFieldDialog(pParent, rtl::OUString(u"Interaction"), rInAttrs, effectFields())
{
}
} // namespace qd
