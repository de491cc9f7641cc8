// Animations: frames of bitmaps with position, wait time and disposal, a display size and a
// loop count (0 = endless).

#pragma once

#include <basetools/gen.hxx>
#include <guikit/bitmapex.hxx>

#include <vector>

/** What happens to a frame's area before the next frame is shown. */
enum Disposal
{
    DISPOSE_NOT,     // leave it
    DISPOSE_BACK,    // restore to the background
    DISPOSE_FULL,    // clear the whole display
    DISPOSE_PREVIOUS // restore what was there before the frame
};

/** The wait time meaning "until the user clicks". */
constexpr long ANIMATION_TIMEOUT_ON_CLICK = 2147483647L;

struct AnimationBitmap
{
    BitmapEx aBmpEx;
    Point aPosPix;
    Size aSizePix;
    /** Wait time in hundredths of a second. */
    long nWait = 0;
    Disposal eDisposal = DISPOSE_NOT;
    bool bUserInput = false;

    AnimationBitmap() = default;
    AnimationBitmap(const BitmapEx& rBmpEx, const Point& rPosPix, const Size& rSizePix,
                    long nWaitTime = 0, Disposal eDisp = DISPOSE_NOT)
        : aBmpEx(rBmpEx), aPosPix(rPosPix), aSizePix(rSizePix), nWait(nWaitTime), eDisposal(eDisp)
    {
    }
    bool operator==(const AnimationBitmap& r) const;
    bool operator!=(const AnimationBitmap& r) const { return !(*this == r); }
};

class Animation
{
public:
    /** At most this many frames are kept. */
    static constexpr sal_uInt16 MAX_FRAMES = 0xFFFF;

    Animation() = default;

    bool operator==(const Animation& r) const;
    bool operator!=(const Animation& r) const { return !(*this == r); }

    bool IsEmpty() const { return maFrames.empty() && maBitmapEx.IsEmpty(); }
    void Clear();

    /** Appends a frame; false when the animation is full. The first frame also becomes the
        replacement bitmap when none is set, and the display size grows to hold the frame. */
    bool Insert(const AnimationBitmap& rFrame);
    const AnimationBitmap& Get(sal_uInt16 nIndex) const { return maFrames[nIndex]; }
    void Replace(const AnimationBitmap& rFrame, sal_uInt16 nIndex);
    sal_uInt16 Count() const { return static_cast<sal_uInt16>(maFrames.size()); }

    const Size& GetDisplaySizePixel() const { return maDisplaySize; }
    void SetDisplaySizePixel(const Size& rSize) { maDisplaySize = rSize; }

    /** The still picture shown where animation is off. */
    const BitmapEx& GetBitmapEx() const { return maBitmapEx; }
    void SetBitmapEx(const BitmapEx& rBmpEx) { maBitmapEx = rBmpEx; }

    sal_uInt32 GetLoopCount() const { return mnLoopCount; }
    void SetLoopCount(sal_uInt32 nLoopCount) { mnLoopCount = nLoopCount; }

    bool IsTransparent() const;
    sal_uInt64 GetSizeBytes() const;
    /** Converts every frame and the replacement bitmap. */
    bool Convert(BmpConversion eConversion);

private:
    std::vector<AnimationBitmap> maFrames;
    BitmapEx maBitmapEx;
    Size maDisplaySize;
    sal_uInt32 mnLoopCount = 0;
};
