// Measure lines: the distance between two points drawn beside them with help lines and text.
#include <shapekit/svdomeasure.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>

#include <guikit/field.hxx>
#include <guikit/unittext.hxx>

#include <rtl/ustrbuf.hxx>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "svdfit.hxx"

TYPEINIT1(QdrMeasureObj, QdrTextObj);

namespace
{
struct QdrMeasureGeoData : QdrObjGeoData
{
    Point aPt[2];
};

Point offset(const Point& rPnt, double fX, double fY, double fBy)
{
    return Point(rPnt.X() + std::lround(fX * fBy), rPnt.Y() + std::lround(fY * fBy));
}

Rectangle boundOf(std::initializer_list<Point> aPoints)
{
    Rectangle aBound(*aPoints.begin(), *aPoints.begin());
    for (const Point& rPnt : aPoints)
        aBound.Union(Rectangle(rPnt, rPnt));
    return aBound;
}
} // namespace

QdrMeasureObj::QdrMeasureObj() : QdrTextObj(OBJ_MEASURE)
{
    updateRect();
}

QdrMeasureObj::QdrMeasureObj(const Point& rPt1, const Point& rPt2) : QdrTextObj(OBJ_MEASURE)
{
    maPt[0] = rPt1;
    maPt[1] = rPt2;
    updateRect();
}

void QdrMeasureObj::NbcSetPoint(const Point& rPnt, sal_uInt16 nNum)
{
    maPt[nNum ? 1 : 0] = rPnt;
    updateRect();
}

void QdrMeasureObj::SetPoint(const Point& rPnt, sal_uInt16 nNum)
{
    const Rectangle aOld(GetCurrentBoundRect());
    NbcSetPoint(rPnt, nNum);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, aOld);
}

QdrMeasureObj::Lines QdrMeasureObj::GetLines() const
{
    const double fDX = double(maPt[1].X() - maPt[0].X());
    const double fDY = double(maPt[1].Y() - maPt[0].Y());
    const double fLen = std::hypot(fDX, fDY);
    // Left of the way from the first point to the second; upwards for two equal points.
    const double fNX = fLen > 0 ? fDY / fLen : 0.0;
    const double fNY = fLen > 0 ? -fDX / fLen : -1.0;
    Lines aLines;
    aLines.aMainStart = offset(maPt[0], fNX, fNY, LINE_DISTANCE);
    aLines.aMainEnd = offset(maPt[1], fNX, fNY, LINE_DISTANCE);
    aLines.aHelp1Start = maPt[0];
    aLines.aHelp1End = offset(maPt[0], fNX, fNY, LINE_DISTANCE + HELPLINE_OVERHANG);
    aLines.aHelp2Start = maPt[1];
    aLines.aHelp2End = offset(maPt[1], fNX, fNY, LINE_DISTANCE + HELPLINE_OVERHANG);
    return aLines;
}

long QdrMeasureObj::GetLength() const
{
    return std::lround(
        std::hypot(double(maPt[1].X() - maPt[0].X()), double(maPt[1].Y() - maPt[0].Y())));
}

FieldUnit QdrMeasureObj::TextUnitOf(const QdrModel* pModel)
{
    const FieldUnit eUnit = pModel ? FieldUnit(pModel->GetUIUnit()) : FUNIT_MM;
    return guikit::FieldUnitText(eUnit).isEmpty() ? FUNIT_MM : eUnit;
}

FieldUnit QdrMeasureObj::GetTextUnit() const
{
    const auto* pOwn = dynamic_cast<const QdrMeasureUnitItem*>(&GetMergedItem(QDRATTR_MEASUREUNIT));
    const FieldUnit eOwn = pOwn ? FieldUnit(pOwn->GetValue()) : FUNIT_NONE;
    if (eOwn >= FUNIT_MM && eOwn <= FUNIT_MILE)
        return eOwn;
    return TextUnitOf(GetModel());
}

rtl::OUString QdrMeasureObj::GetMeasureText() const
{
    const FieldUnit eUnit = GetTextUnit();
    // Two decimals: the length goes in as hundredths of the model's unit.
    const sal_Int64 nValue =
        MetricField::ConvertValue(sal_Int64(GetLength()) * 100, 2, FUNIT_100TH_MM, eUnit);
    const sal_Int64 nAbs = std::llabs(nValue);
    rtl::OUStringBuffer aText;
    if (nValue < 0)
        aText.append(u'-');
    aText.append(rtl::OUString::number(nAbs / 100));
    aText.append(u'.');
    if (nAbs % 100 < 10)
        aText.append(u'0');
    aText.append(rtl::OUString::number(nAbs % 100));
    const auto* pShow =
        dynamic_cast<const QdrMeasureShowUnitItem*>(&GetMergedItem(QDRATTR_MEASURESHOWUNIT));
    if (pShow && pShow->GetValue())
    {
        aText.append(u' ');
        aText.append(guikit::FieldUnitText(eUnit));
    }
    return aText.makeStringAndClear();
}

void QdrMeasureObj::NbcSetOutlinerParaObject(OutlinerParaObject* pText)
{
    delete pText;
}

void QdrMeasureObj::updateRect()
{
    const Lines aLines = GetLines();
    aRect = boundOf({maPt[0], maPt[1], aLines.aHelp1End, aLines.aHelp2End});
    // The text stands beyond the measure line, centred on it.
    const double fDX = double(aLines.aHelp1End.X() - maPt[0].X());
    const double fDY = double(aLines.aHelp1End.Y() - maPt[0].Y());
    const double fLen = std::max(1.0, std::hypot(fDX, fDY));
    const double fBy = double(TEXT_ROOM - HELPLINE_OVERHANG);
    maBound = aRect;
    maBound.Union(boundOf({offset(aLines.aHelp1End, fDX / fLen, fDY / fLen, fBy),
                           offset(aLines.aHelp2End, fDX / fLen, fDY / fLen, fBy)}));
}

void QdrMeasureObj::NbcSetLogicRect(const Rectangle& rRect)
{
    Rectangle aNew(rRect);
    aNew.Justify();
    qdr::FitPoints(*this, Rectangle(aRect), aNew);
}

void QdrMeasureObj::NbcMove(const Size& rSize)
{
    for (Point& rPnt : maPt)
        rPnt = Point(rPnt.X() + rSize.Width(), rPnt.Y() + rSize.Height());
    updateRect();
}

void QdrMeasureObj::NbcResize(const Point& rRef, const Fraction& rXFact, const Fraction& rYFact)
{
    for (Point& rPnt : maPt)
        rPnt = Point(qdr::ScaleAbout(rPnt.X(), rRef.X(), rXFact),
                     qdr::ScaleAbout(rPnt.Y(), rRef.Y(), rYFact));
    updateRect();
}

void QdrMeasureObj::NbcRotate(const Point& rRef, sal_Int32 /*nAngle*/, double fSin, double fCos)
{
    for (Point& rPnt : maPt)
        RotatePoint(rPnt, rRef, fSin, fCos);
    updateRect();
}

QdrObjGeoData* QdrMeasureObj::GetGeoData() const
{
    auto* pGeo = new QdrMeasureGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrTextObj::GetGeoData());
    pGeo->aPt[0] = maPt[0];
    pGeo->aPt[1] = maPt[1];
    return pGeo;
}

void QdrMeasureObj::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrTextObj::SetGeoData(rGeo);
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureGeoData*>(&rGeo))
    {
        maPt[0] = pMeasure->aPt[0];
        maPt[1] = pMeasure->aPt[1];
        updateRect();
    }
    SetChanged();
}
