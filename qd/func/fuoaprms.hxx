// The old-style effect and click-action settings of the marked objects, edited at once in the
// object effect dialog or given by the request's arguments, each object's change one undo
// action of a single step.
#pragma once

#include <func/fupoor.hxx>

#include <rtl/ustring.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_ANIMATION_EFFECTS = 27063;      // "AnimationEffects"
inline constexpr sal_uInt16 SID_INSERT_ANIMATION_PARAM = 27531; // "InsertAnimationWithParam"
inline constexpr sal_uInt16 ID_VAL_ANIMATION_KIND = 27532;      // argument: the kind
inline constexpr sal_uInt16 ID_VAL_ANIMATION_URL = 27533;       // argument: the URL
// The settings' items.
inline constexpr sal_uInt16 ATTR_ANIMATION_ACTIVE = 28297;
inline constexpr sal_uInt16 ATTR_ANIMATION_EFFECT = 28298;
inline constexpr sal_uInt16 ATTR_ANIMATION_SPEED = 28299;
inline constexpr sal_uInt16 ATTR_ANIMATION_INVISIBLE = 28300;
inline constexpr sal_uInt16 ATTR_ANIMATION_FADEOUT = 28301;
inline constexpr sal_uInt16 ATTR_ANIMATION_COLOR = 28302;
inline constexpr sal_uInt16 ATTR_ANIMATION_SOUNDON = 28303;
inline constexpr sal_uInt16 ATTR_ANIMATION_SOUNDFILE = 28304;
inline constexpr sal_uInt16 ATTR_ANIMATION_PLAYFULL = 28305;
inline constexpr sal_uInt16 ATTR_ANIMATION_TEXTEFFECT = 28307;
inline constexpr sal_uInt16 ATTR_ACTION = 28308;
inline constexpr sal_uInt16 ATTR_ACTION_EFFECT = 28309;
inline constexpr sal_uInt16 ATTR_ACTION_EFFECTSPEED = 28310;
inline constexpr sal_uInt16 ATTR_ACTION_FILENAME = 28311;
inline constexpr sal_uInt16 ATTR_ACTION_SOUNDON = 28312;
inline constexpr sal_uInt16 ATTR_ACTION_PLAYFULL = 28313;
inline constexpr sal_uInt16 ATTR_ANIMATION_START = ATTR_ANIMATION_ACTIVE;
inline constexpr sal_uInt16 ATTR_ACTION_END = ATTR_ACTION_PLAYFULL;

class FuObjectAnimationParameters : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** With a kind and a URL (the settings an inserted animation brings). */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, sal_uInt32 nKind,
                                    const rtl::OUString& rUrl);
    void DoExecute(QfxRequest& rReq) override;
    void SetKindAndUrl(sal_uInt32 nKind, const rtl::OUString& rUrl)
    {
        mnKind = nKind;
        maUrl = rUrl;
    }

private:
    using FuPoor::FuPoor;
    sal_uInt32 mnKind = 0;
    rtl::OUString maUrl;
};
} // namespace qd
