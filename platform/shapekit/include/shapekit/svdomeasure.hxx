// Measure lines: the distance between two points, drawn as a line beside them with a help line
// from each point, arrow ends as the attributes give, and the length as text in the model's
// unit. The points are the object's geometry; its rectangle bounds what it draws.

#pragma once

#include <shapekit/svdhdl.hxx>
#include <shapekit/svdotext.hxx>

#include <guikit/field.hxx>

#include <rtl/ustring.hxx>

class QdrMeasureObj : public QdrTextObj
{
public:
    TYPEINFO_OVERRIDE();

    /** How far the measure line stands from the measured points, on the left of the way from
        the first to the second (above a line drawn left to right). */
    static constexpr long LINE_DISTANCE = 800;
    /** How far the help lines reach past the measure line. */
    static constexpr long HELPLINE_OVERHANG = 200;
    /** The room beyond the measure line its text takes. */
    static constexpr long TEXT_ROOM = 1000;

    QdrMeasureObj();
    QdrMeasureObj(const Point& rPt1, const Point& rPt2);

    QdrObject* Clone() const override { return new QdrMeasureObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_MEASURE; }
    bool IsClosedObj() const override { return false; }

    /** The measured points: 0 the start, 1 the end. */
    const Point& GetPoint(sal_uInt16 nNum) const { return maPt[nNum ? 1 : 0]; }
    void NbcSetPoint(const Point& rPnt, sal_uInt16 nNum);
    /** Sets the point, with the change told to the model and the views. */
    void SetPoint(const Point& rPnt, sal_uInt16 nNum);

    /** What is drawn: the measure line and the help lines, each from its measured point. */
    struct Lines
    {
        Point aMainStart, aMainEnd;
        Point aHelp1Start, aHelp1End;
        Point aHelp2Start, aHelp2End;
    };
    Lines GetLines() const;
    /** The length between the points in the model's unit (1/100 mm), rounded. */
    long GetLength() const;
    /** The length as shown: in its text unit with two decimals, followed by that unit when
        QdrMeasureShowUnitItem says so. */
    rtl::OUString GetMeasureText() const;
    /** The unit of its text: its own (QdrMeasureUnitItem) when that is a length, else its
        model's (TextUnitOf). */
    FieldUnit GetTextUnit() const;
    /** The unit the measure lines of a model show their lengths in: its user unit,
        millimetres where that is no length (or there is no model). */
    static FieldUnit TextUnitOf(const QdrModel* pModel);
    /** Its text is its length: it keeps no text of its own, the text given is dropped. */
    void NbcSetOutlinerParaObject(OutlinerParaObject* pText) override;

    /** The points are scaled into the rectangle set. */
    void NbcSetLogicRect(const Rectangle& rRect) override;
    const Rectangle& GetSnapRect() const override { return aRect; }
    void NbcSetSnapRect(const Rectangle& rRect) override { NbcSetLogicRect(rRect); }
    /** With the text beyond the measure line. */
    const Rectangle& GetCurrentBoundRect() const override { return maBound; }
    void NbcMove(const Size& rSize) override;
    void NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact) override;
    /** The points turn; the object keeps no angle. */
    void NbcRotate(const Point& rRef, sal_Int32 nAngle, double fSin, double fCos) override;
    sal_Int32 GetRotateAngle() const override { return 0; }
    /** With the points, which the geometry undo restores. */
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;

protected:
    QdrMeasureObj(const QdrMeasureObj& r) = default;

private:
    void updateRect();

    Point maPt[2];
    Rectangle maBound;
};

/** The handle of one of a marked measure line's points; dragging it moves that point. */
class QdrMeasureHdl : public QdrHdl
{
public:
    QdrMeasureHdl(const Point& rPos, QdrMeasureObj& rObj, sal_uInt16 nNum)
        : QdrHdl(rPos, HDL_POLY), mrObj(rObj), mnNum(nNum)
    {
    }
    QdrMeasureObj& GetObj() const { return mrObj; }
    sal_uInt16 GetPointNum() const { return mnNum; }

private:
    QdrMeasureObj& mrObj;
    sal_uInt16 mnNum;
};
