// The formula format: every setting that shapes a formula's layout, and conversions between points
// and 1/100 mm.
#pragma once

#include <face.hxx>
#include <node.hxx>

#include <basetools/gen.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>

// Points to 1/100 mm with 72.27 points to the inch, rounded: 12 points give 422.
inline long QmPtsTo100thMm(long nPts)
{
    return nPts * 35 + (nPts * 1055 + 3613) / 7227;
}
// The inverse, rounded to the nearest point.
inline long Qm100thMmToPts(long n)
{
    return (n * 7227 + 127000) / 254000;
}

enum QmRelSize : sal_uInt16
{
    SIZ_TEXT = 0,
    SIZ_INDEX = 1,
    SIZ_FUNCTION = 2,
    SIZ_OPERATOR = 3,
    SIZ_LIMITS = 4
};
constexpr int QM_REL_SIZE_COUNT = 5;

enum QmDistance : sal_uInt16
{
    DIS_HORIZONTAL = 0,
    DIS_VERTICAL,
    DIS_ROOT,
    DIS_SUPERSCRIPT,
    DIS_SUBSCRIPT,
    DIS_NUMERATOR,
    DIS_DENOMINATOR,
    DIS_FRACTION,
    DIS_STROKEWIDTH,
    DIS_UPPERLIMIT,
    DIS_LOWERLIMIT,
    DIS_BRACKETSIZE,
    DIS_BRACKETSPACE,
    DIS_MATRIXROW,
    DIS_MATRIXCOL,
    DIS_ORNAMENTSIZE,
    DIS_ORNAMENTSPACE,
    DIS_OPERATORSIZE,
    DIS_OPERATORSPACE,
    DIS_LEFTSPACE,
    DIS_RIGHTSPACE,
    DIS_TOPSPACE,
    DIS_BOTTOMSPACE,
    DIS_NORMALBRACKETSIZE
};
constexpr int QM_DISTANCE_COUNT = 24;
constexpr int QM_FONT_COUNT = 8;

// The hint that a format or the configuration's print options changed.
constexpr sal_uInt32 QM_HINT_FORMATCHANGED = 10003;

// Every setting that shapes the layout of a formula. Its owner's listeners hear of a change
// when whoever changed it calls RequestApplyChanges; copies do not take the listeners along.
class QmFormat : public QfxBroadcaster
{
public:
    QmFormat();
    QmFormat(const QmFormat& r) : QfxBroadcaster() { *this = r; }
    QmFormat& operator=(const QmFormat& r);
    bool operator==(const QmFormat& r) const;
    bool operator!=(const QmFormat& r) const { return !(*this == r); }
    // Tells the listeners that the format changed (QM_HINT_FORMATCHANGED).
    void RequestApplyChanges();

    const Size& GetBaseSize() const { return maBaseSize; }
    void SetBaseSize(const Size& r) { maBaseSize = r; }

    const QmFace& GetFont(sal_uInt16 nIndex) const { return maFont[nIndex & 7]; }
    void SetFont(sal_uInt16 nIndex, const QmFace& rFace, bool bDefault = false);
    void SetDefaultFont(sal_uInt16 nIndex, bool bVal) { mbDefaultFont[nIndex & 7] = bVal; }
    bool IsDefaultFont(sal_uInt16 nIndex) const { return mbDefaultFont[nIndex & 7]; }

    sal_uInt16 GetRelSize(sal_uInt16 nIndex) const { return mnRelSize[nIndex % QM_REL_SIZE_COUNT]; }
    void SetRelSize(sal_uInt16 nIndex, sal_uInt16 nVal)
    {
        mnRelSize[nIndex % QM_REL_SIZE_COUNT] = nVal;
    }
    sal_uInt16 GetDistance(sal_uInt16 nIndex) const
    {
        return mnDistance[nIndex % QM_DISTANCE_COUNT];
    }
    void SetDistance(sal_uInt16 nIndex, sal_uInt16 nVal)
    {
        mnDistance[nIndex % QM_DISTANCE_COUNT] = nVal;
    }

    QmRectHorAlign GetHorAlign() const { return meHorAlign; }
    void SetHorAlign(QmRectHorAlign e) { meHorAlign = e; }
    bool IsTextmode() const { return mbTextmode; }
    void SetTextmode(bool b) { mbTextmode = b; }
    bool IsScaleNormalBrackets() const { return mbScaleNormalBrackets; }
    void SetScaleNormalBrackets(bool b) { mbScaleNormalBrackets = b; }

    // The name of the default font of a slot for a language: "QuorSymbol" for the math slot,
    // the platform's default font of the script's type for the others.
    static rtl::OUString DefaultFontName(sal_uInt16 nLanguage, sal_uInt16 nFontIndex);

private:
    QmFace maFont[QM_FONT_COUNT];
    bool mbDefaultFont[QM_FONT_COUNT] = {};
    Size maBaseSize;
    sal_uInt16 mnRelSize[QM_REL_SIZE_COUNT];
    sal_uInt16 mnDistance[QM_DISTANCE_COUNT];
    QmRectHorAlign meHorAlign = QmRectHorAlign::Center;
    bool mbTextmode = false;
    bool mbScaleNormalBrackets = false;
};
