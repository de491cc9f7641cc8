// The style commands of the stylist and the format menu on the document's style sheets: new,
// edit, delete and apply a style, a style from the selection or updated from it, and the
// watering can.
#pragma once

#include <func/fupoor.hxx>

class QfxStyleSheetBase;

namespace qd
{
inline constexpr sal_uInt16 SID_STYLE_NEW = 5549;               // "NewStyle"
inline constexpr sal_uInt16 SID_STYLE_EDIT = 5550;              // "EditStyle"
inline constexpr sal_uInt16 SID_STYLE_DELETE = 5551;            // "DeleteStyle"
inline constexpr sal_uInt16 SID_STYLE_APPLY = 5552;             // "StyleApply"
inline constexpr sal_uInt16 SID_STYLE_FAMILY = 5553;            // "ActualStyleFamily"
inline constexpr sal_uInt16 SID_STYLE_WATERCAN = 5554;          // "StyleWatercanMode"
inline constexpr sal_uInt16 SID_STYLE_NEW_BY_EXAMPLE = 5555;    // "StyleNewByExample"
inline constexpr sal_uInt16 SID_STYLE_UPDATE_BY_EXAMPLE = 5556; // "StyleUpdateByExample"
inline constexpr sal_uInt16 SID_STYLE_FAMILYNAME = 5566;        // argument: the family's name
inline constexpr sal_uInt16 SID_STYLE_REFERENCE = 6602;         // argument: the parent's name
inline constexpr sal_uInt16 SID_APPLY_STYLE = 6703;             // argument: the style's name

class FuTemplate : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    void Activate() override {}
    void Deactivate() override {}
    /** Whether the slot is one of the style commands. */
    static bool IsStyleSlot(sal_uInt16 nSlot);

private:
    using FuPoor::FuPoor;
    /** NewStyle and EditStyle: the style's dialog; false when it was cancelled or none fits. */
    bool editInDialog(QfxStyleSheetBase& rStyle, sal_uInt16& rRetMask);
    void applyStyle(QfxStyleSheetBase* pStyle);
    void watercan(QfxRequest& rReq, sal_uInt16 nFamily);
    sal_uInt16 newByExample(QfxStyleSheetBase& rStyle);
    sal_uInt16 updateByExample();
};
} // namespace qd
