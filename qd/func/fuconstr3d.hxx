// 3D bodies: each drawing tool of the 3D tool box makes its body in a scene of its own, drawn
// by a drag or made from the keyboard in the default size.
#pragma once

#include <func/fuconstr.hxx>

class E3dCompoundObject;
class E3dScene;

namespace qd
{
class FuConstruct3dObject : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** The tools that make 3D bodies. */
    static bool Is3DSlot(sal_uInt16 nSlotId);

    /** The body of the slot (a cube for any other slot), with the view's default attributes. */
    E3dCompoundObject* CreateBasic3DShape() const;
    /** The scene's camera at the default distance beyond the body, and the turn the body is
        first seen with. */
    void PrepareScene(const E3dCompoundObject& rBody, E3dScene& rScene) const;

protected:
    FuConstruct3dObject(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                        QfxRequest& rReq);

private:
    /** A new body's attributes: no line, and no fill for the unfilled tools. */
    void SetBodyAttributes(E3dCompoundObject& rBody) const;
};
} // namespace qd
