// Form controls drawn by a drag: the control's inventor and identifier come with the request,
// and while the function is current new objects go to the controls layer.
#pragma once

#include <func/fuconstr.hxx>

#include <rtl/ustring.hxx>

namespace qd
{
class FuConstructOrvControl : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    void Deactivate() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

protected:
    FuConstructOrvControl(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                          QfxRequest& rReq);

private:
    rtl::OUString maOldLayer;
    sal_uInt32 mnInventor = 0;
    sal_uInt16 mnIdentifier = 0;
    sal_uInt16 mnSavedPointer = 0;
};
} // namespace qd
