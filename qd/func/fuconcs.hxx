// Custom shapes of a named shape type: the type comes with the command's text argument; a new
// shape takes the look of the gallery's drawing of that name, or else centred text in a frame
// that does not grow and the type's defaults.
#pragma once

#include <func/fuconstr.hxx>

#include <rtl/ustring.hxx>

class QdrObjCustomShape;

namespace qd
{
class FuConstructCustomShape : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);
    ~FuConstructCustomShape() override;

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** Whether shapes of the type are drawn with equal sides. */
    bool IsBasicShapeSlot() const;
    const rtl::OUString& GetShapeType() const { return maCustomShape; }
    /** The drawing tools that make custom shapes. */
    static bool IsCustomShapeSlot(sal_uInt16 nSlotId);

protected:
    FuConstructCustomShape(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                           QfxRequest& rReq);
    /** A new shape's attributes: centred text, no growth and the type's defaults. */
    virtual void ApplyShapeAttributes(QdrObject* pObj);
    /** The attributes and turn of the gallery's drawing of the shape type; false without one. */
    bool applyGalleryLook(QdrObjCustomShape& rShape);
    /** Turns a shape by the gallery drawing's angle still to apply, once. */
    void applyGalleryTurn(QdrObject& rShape, bool bBroadcast);
    /** The press and the attributes a new shape takes from it; false when no creation began. */
    bool beginShape(const MouseEvent& rMEvt, bool bNoLine);

    rtl::OUString maCustomShape;
    /** The gallery drawing's turn a shape being dragged takes at the end, 1/100 degree. */
    sal_Int32 mnGalleryTurn = 0;
};
} // namespace qd
