// The items a ruler shows and sends: the long left and right (upper and lower) margins, the
// page's position and size, the marked object's edges and what of them is protected.

#pragma once

#include <basetools/gen.hxx>
#include <itemstore/poolitem.hxx>

inline constexpr sal_uInt16 SID_RULER_OBJECT = 10081;
inline constexpr sal_uInt16 SID_RULER_PAGE_POS = 10082;
inline constexpr sal_uInt16 SID_ATTR_LONG_ULSPACE = 10284;
inline constexpr sal_uInt16 SID_ATTR_LONG_LRSPACE = 10285;
inline constexpr sal_uInt16 SID_RULER_PROTECT = 10415;
// The edited paragraph's tab stops and indents as the ruler commands carry them.
inline constexpr sal_uInt16 SID_ATTR_TABSTOP = 10002;
inline constexpr sal_uInt16 SID_ATTR_PARA_LRSPACE = 10043;

/** A pair of distances from the two ends of what the ruler shows, in logic units. */
class QvxLongPairItem : public QfxPoolItem
{
public:
    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;

protected:
    QvxLongPairItem(sal_uInt16 which, long nFirst, long nSecond, sal_uInt8 nFirstMember,
                    sal_uInt8 nSecondMember)
        : QfxPoolItem(which), mnFirst(nFirst), mnSecond(nSecond), mnFirstMember(nFirstMember),
          mnSecondMember(nSecondMember)
    {
    }
    long mnFirst;
    long mnSecond;

private:
    long* member(sal_uInt8 memberId);
    sal_uInt8 mnFirstMember;
    sal_uInt8 mnSecondMember;
};

/** Members: 3 "Left", 70 "Right". */
class QvxLongLRSpaceItem : public QvxLongPairItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_LEFT = 3;
    static constexpr sal_uInt8 MID_RIGHT = 70;
    explicit QvxLongLRSpaceItem(long nLeft = 0, long nRight = 0,
                                sal_uInt16 which = SID_ATTR_LONG_LRSPACE)
        : QvxLongPairItem(which, nLeft, nRight, MID_LEFT, MID_RIGHT)
    {
    }
    long GetLeft() const { return mnFirst; }
    long GetRight() const { return mnSecond; }
    void SetLeft(long n) { mnFirst = n; }
    void SetRight(long n) { mnSecond = n; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Members: 77 "Upper", 61 "Lower". */
class QvxLongULSpaceItem : public QvxLongPairItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_UPPER = 77;
    static constexpr sal_uInt8 MID_LOWER = 61;
    explicit QvxLongULSpaceItem(long nUpper = 0, long nLower = 0,
                                sal_uInt16 which = SID_ATTR_LONG_ULSPACE)
        : QvxLongPairItem(which, nUpper, nLower, MID_UPPER, MID_LOWER)
    {
    }
    long GetUpper() const { return mnFirst; }
    long GetLower() const { return mnSecond; }
    void SetUpper(long n) { mnFirst = n; }
    void SetLower(long n) { mnSecond = n; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Where what the ruler shows starts, and its width and height. Members: 1 "XPos", 2 "YPos",
    5 "Width", 6 "Height". */
class QvxPagePosSizeItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_XPOS = 1;
    static constexpr sal_uInt8 MID_YPOS = 2;
    static constexpr sal_uInt8 MID_WIDTH = 5;
    static constexpr sal_uInt8 MID_HEIGHT = 6;
    explicit QvxPagePosSizeItem(const Point& rPos = Point(), long nWidth = 0, long nHeight = 0,
                                sal_uInt16 which = SID_RULER_PAGE_POS)
        : QfxPoolItem(which), maPos(rPos), mnWidth(nWidth), mnHeight(nHeight)
    {
    }
    const Point& GetPos() const { return maPos; }
    long GetWidth() const { return mnWidth; }
    long GetHeight() const { return mnHeight; }
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    long* member(sal_uInt8 memberId);
    Point maPos;
    long mnWidth;
    long mnHeight;
};

/** The edges of the marked objects along both rulers, and whether they are bounded. Members:
    1 "StartX", 2 "StartY", 3 "EndX", 4 "EndY", 5 "Limited". */
class QvxObjectItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_START_X = 1;
    static constexpr sal_uInt8 MID_START_Y = 2;
    static constexpr sal_uInt8 MID_END_X = 3;
    static constexpr sal_uInt8 MID_END_Y = 4;
    static constexpr sal_uInt8 MID_LIMIT = 5;
    QvxObjectItem(long nStartX = 0, long nEndX = 0, long nStartY = 0, long nEndY = 0,
                  bool bLimits = false, sal_uInt16 which = SID_RULER_OBJECT)
        : QfxPoolItem(which), mnStartX(nStartX), mnEndX(nEndX), mnStartY(nStartY), mnEndY(nEndY),
          mbLimits(bLimits)
    {
    }
    long GetStartX() const { return mnStartX; }
    long GetEndX() const { return mnEndX; }
    long GetStartY() const { return mnStartY; }
    long GetEndY() const { return mnEndY; }
    bool HasLimits() const { return mbLimits; }
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    long* member(sal_uInt8 memberId);
    long mnStartX;
    long mnEndX;
    long mnStartY;
    long mnEndY;
    bool mbLimits;
};

/** Whether the content, the size and the position may be changed from the ruler. */
class QvxProtectItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxProtectItem(sal_uInt16 which = SID_RULER_PROTECT) : QfxPoolItem(which) {}
    bool IsContentProtected() const { return mbContent; }
    bool IsSizeProtected() const { return mbSize; }
    bool IsPosProtected() const { return mbPos; }
    void SetContentProtect(bool b) { mbContent = b; }
    void SetSizeProtect(bool b) { mbSize = b; }
    void SetPosProtect(bool b) { mbPos = b; }
    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    bool mbContent = false;
    bool mbSize = false;
    bool mbPos = false;
};
