// Shape construction: the base that creates an object by a press, a drag and a release, and
// the rectangle function that makes rectangles, squares, ellipses, circles and lines. A
// function that is not permanent hands over to the selection tool after one object.
#pragma once

#include <func/fudraw.hxx>

class QfxItemSet;

namespace qd
{
class FuConstruct : public FuDraw
{
public:
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    void Deactivate() override;

protected:
    /** While a construction function is current the view creates objects. */
    bool IsCreateEditMode() const override { return true; }
    FuConstruct(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);
    /** A new object's style and fill: on a presentation's master its background objects
        style, filled or not by the slot; elsewhere an unfilled tool's object the graphic style
        without fill (or fill none where that style is missing). */
    void SetStyleSheet(QfxItemSet& rAttr, QdrObject* pObj) const;
    /** The object takes what SetStyleSheet gives. */
    void ApplyStyleSheet(QdrObject* pObj) const;
    /** A release of the left button ends the creation whatever the new object asks, then
        releases as every construction does; the selection follows a tool used once. */
    bool ForceEndCreationOnRelease(const MouseEvent& rMEvt);
    /** The creation protocol: the new function executes the request, then takes the flag. */
    template <class T>
    static FunctionReference MakeConstruction(T* pNew, QfxRequest& rReq, bool bPermanent)
    {
        std::shared_ptr<T> xFunc(pNew);
        xFunc->DoExecute(rReq);
        xFunc->SetPermanent(bPermanent);
        return xFunc;
    }

    bool mbSelectionChanged = false;
};

class FuConstructRectangle : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);

    void DoExecute(QfxRequest& rReq) override;
    void Activate() override;
    void Deactivate() override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** The object kind the slot creates. */
    static sal_uInt16 KindOfSlot(sal_uInt16 nSlotId);
    /** Slot-dependent attributes: the corner radius of rounded rectangles, a connector's kind. */
    void SetAttributes(QfxItemSet& rAttr, QdrObject* pObj) const;
    /** The line ends of the connectors and lines with arrows, circles or squares at their ends. */
    void SetLineEnds(QfxItemSet& rAttr, QdrObject* pObj) const;

protected:
    FuConstructRectangle(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq);

private:
    /** A new object's attributes: style sheet, slot attributes and line ends. */
    void ApplyAttributes(QdrObject* pObj) const;
    void putOnMeasureLayer(QdrObject& rObj) const;
};
} // namespace qd
