// The progress bar: a bar filled in proportion to its position within a range.
#ifndef GUIKIT_PRGSBAR_HXX
#define GUIKIT_PRGSBAR_HXX

#include <guikit/ctrl.hxx>

// A bar filled from the left in proportion to its position within its range. A position
// outside the range is kept as given and painted clamped; an empty range paints nothing filled.
class ProgressBar : public Control
{
public:
    explicit ProgressBar(Window* pParent, WinBits nStyle = WB_BORDER);

    void SetRange(sal_Int64 nMin, sal_Int64 nMax);
    sal_Int64 GetRangeMin() const { return mnMin; }
    sal_Int64 GetRangeMax() const { return mnMax; }
    void SetPosition(sal_Int64 nPos);
    sal_Int64 GetPosition() const { return mnPos; }
    // Width of the filled part for the current size, in pixels.
    long GetFilledWidth() const;

    void Paint(const Rectangle& rRect) override;

private:
    sal_Int64 mnMin = 0;
    sal_Int64 mnMax = 100;
    sal_Int64 mnPos = 0;
};

#endif
