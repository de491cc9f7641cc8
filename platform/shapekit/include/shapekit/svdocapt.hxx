// Captions: a text rectangle with a tail, a line from the frame to a point outside it that the
// caption tells about. The frame is the object's logic rectangle; the tail point goes with the
// object when it is moved, resized or turned, and alone when its handle is dragged.

#pragma once

#include <shapekit/svdhdl.hxx>
#include <shapekit/svdotext.hxx>

#include <basetools/poly.hxx>

#include <memory>

class QdrDragMethod;
class QdrMarkList;

class QdrCaptionObj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrCaptionObj();
    /** A caption in the frame whose tail ends at the point. */
    QdrCaptionObj(const Rectangle& rect, const Point& tail);

    QdrObject* Clone() const override { return new QdrCaptionObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_CAPTION; }

    const Point& GetTailPos() const { return maTailPos; }
    void NbcSetTailPos(const Point& pos);
    /** The same, broadcast as a change of the object. */
    void SetTailPos(const Point& pos);
    /** The tail's line: from the middle of the frame's side facing the tail point to that
        point; empty while the point lies in the frame. */
    Polygon GetTailPoly() const;

    // creation: the press gives the tail, the pointer the frame's top left corner
    /** Begins a caption at the point: its tail there, its frame of the size (none: the frame
        spans from the press to the pointer instead). */
    void BegCreate(const Point& press, const Size& size);
    void MovCreate(const Point& now);

    // the frame and the tail point together
    void NbcMove(const Size& size) override;
    void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact) override;
    void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs) override;
    /** The frame placed and sized there, the tail point carried along. */
    void NbcSetSnapRect(const Rectangle& rect) override;
    /** The frame and the tail. */
    const Rectangle& GetCurrentBoundRect() const override;
    /** Within tol of the frame or of the tail's line. */
    QdrObject* CheckHit(const Point& pnt, sal_uInt16 tol,
                        const SetOfByte* visibleLayers) const override;

    /** The frame data and the tail point. */
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& geo) override;

protected:
    QdrCaptionObj(const QdrCaptionObj& r) = default;

private:
    Point maTailPos;
    Point maCreateStart;
    Size maCreateSize;
    mutable Rectangle maBoundRect;
};

/** The handle of a marked caption's tail point. */
class QdrCaptionTailHdl : public QdrHdl
{
public:
    explicit QdrCaptionTailHdl(QdrCaptionObj& rCaption)
        : QdrHdl(rCaption.GetTailPos(), HDL_POLY), mrCaption(rCaption)
    {
    }
    QdrCaptionObj& GetCaption() const { return mrCaption; }

private:
    QdrCaptionObj& mrCaption;
};

/** The tail handle of the single marked object when it is a caption, added to the list. */
void QdrAddCaptionTailHdl(const QdrMarkList& rMarks, QdrHdlList& rList);

/** The drag of a caption's tail handle: the tail point follows the pointer, the frame stays;
    null for any other handle. */
std::unique_ptr<QdrDragMethod> QdrCreateCaptionTailDrag(const QdrHdl& rHdl, const Point& rStart);
