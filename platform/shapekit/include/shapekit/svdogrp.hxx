// A group: an object whose members live in its own list; its rectangles are their union.

#pragma once

#include <shapekit/svdpage.hxx>

class QdrObjGroup : public QdrObject
{
public:
    TYPEINFO_OVERRIDE();

    QdrObjGroup();
    ~QdrObjGroup() override;

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_GRUP; }
    QdrObjList* GetSubList() const override { return pSub.get(); }

    void SetModel(QdrModel* model) override;
    void SetPage(QdrPage* page) override;

    const Rectangle& GetLogicRect() const override { return GetCurrentBoundRect(); }
    const Rectangle& GetSnapRect() const override { return GetCurrentBoundRect(); }
    const Rectangle& GetCurrentBoundRect() const override;
    void NbcSetLogicRect(const Rectangle& rect) override;
    void NbcSetSnapRect(const Rectangle& rect) override { NbcSetLogicRect(rect); }
    void NbcMove(const Size& size) override;
    void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact) override;
    /** Turns every member about the same point. */
    void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs) override;
    void NbcSetLayer(QdrLayerID layer) override;
    /** The group's own data and each member's, so that undo gives every member back exactly. */
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;
    QdrObject* CheckHit(const Point& pnt, sal_uInt16 tol,
                        const SetOfByte* visibleLayers) const override;

protected:
    QdrObjGroup(const QdrObjGroup& r);

private:
    std::unique_ptr<QdrObjList> pSub;
    mutable Rectangle aBound;
};
