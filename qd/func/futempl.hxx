// The style commands of the stylist and the format menu on the document's style sheets: new,
// edit, delete and apply a style, a style from the selection or updated from it, and the
// watering can.
#pragma once

#include <func/fupoor.hxx>
#include <slots/editslots.hxx>

class QfxStyleSheetBase;

namespace qd
{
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
