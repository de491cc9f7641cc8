// How a line is stroked: style, width and dash pattern.
#ifndef GUIKIT_LINEINFO_HXX
#define GUIKIT_LINEINFO_HXX

// Holds how a line is stroked as plain values with independent setters. The dash fields are stored
// whatever the style is, so changing the style keeps a pattern already set.
enum LineStyle
{
    LINE_NONE = 0,
    LINE_SOLID = 1,
    LINE_DASH = 2
};

// How a line is stroked: style, width in logical units (0 = one pixel) and the dash pattern.
class LineInfo
{
public:
    // With both arguments left out this gives the solid line of width 0 for which IsDefault is
    // true. LineInfo(LINE_DASH, 5) still has counts and lengths of 0 until the setters fill in a
    // pattern.
    explicit LineInfo(LineStyle eStyle = LINE_SOLID, long nWidth = 0)
        : meStyle(eStyle), mnWidth(nWidth)
    {
    }

    void SetStyle(LineStyle e) { meStyle = e; }
    LineStyle GetStyle() const { return meStyle; }
    void SetWidth(long n) { mnWidth = n; }
    long GetWidth() const { return mnWidth; }
    void SetDashCount(unsigned short n) { mnDashCount = n; }
    unsigned short GetDashCount() const { return mnDashCount; }
    void SetDashLen(long n) { mnDashLen = n; }
    long GetDashLen() const { return mnDashLen; }
    void SetDotCount(unsigned short n) { mnDotCount = n; }
    unsigned short GetDotCount() const { return mnDotCount; }
    void SetDotLen(long n) { mnDotLen = n; }
    long GetDotLen() const { return mnDotLen; }
    void SetDistance(long n) { mnDistance = n; }
    long GetDistance() const { return mnDistance; }

    // Ignores the dash fields: a solid line of width 0 with a dash count of 2 is default here, yet
    // compares unequal to LineInfo().
    bool IsDefault() const { return meStyle == LINE_SOLID && mnWidth == 0; }

    bool operator==(const LineInfo& r) const
    {
        return meStyle == r.meStyle && mnWidth == r.mnWidth && mnDashCount == r.mnDashCount &&
               mnDashLen == r.mnDashLen && mnDotCount == r.mnDotCount && mnDotLen == r.mnDotLen &&
               mnDistance == r.mnDistance;
    }
    bool operator!=(const LineInfo& r) const { return !(*this == r); }

private:
    LineStyle meStyle;
    long mnWidth;
    unsigned short mnDashCount = 0;
    long mnDashLen = 0;
    unsigned short mnDotCount = 0;
    long mnDotLen = 0;
    long mnDistance = 0;
};

#endif
