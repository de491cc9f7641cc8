// Animations: their frames inserted and replaced, transparency and conversion.
#include <guikit/animate.hxx>

#include <algorithm>

// Keeps a list of frames together with one still bitmap, a display size and a loop count, and
// answers questions about the whole. Insert is where the still bitmap and the display size follow
// from the frames, while Clear resets all four.
bool AnimationBitmap::operator==(const AnimationBitmap& r) const
{
    return aBmpEx == r.aBmpEx && aPosPix == r.aPosPix && aSizePix == r.aSizePix &&
           nWait == r.nWait && eDisposal == r.eDisposal && bUserInput == r.bUserInput;
}

bool Animation::operator==(const Animation& r) const
{
    return maFrames == r.maFrames && maBitmapEx == r.maBitmapEx &&
           maDisplaySize == r.maDisplaySize && mnLoopCount == r.mnLoopCount;
}

void Animation::Clear()
{
    maFrames.clear();
    maBitmapEx.SetEmpty();
    maDisplaySize = Size();
    mnLoopCount = 0;
}

bool Animation::Insert(const AnimationBitmap& rFrame)
{
    if (maFrames.size() >= MAX_FRAMES)
        return false;
    maFrames.push_back(rFrame);
    // The first frame inserted supplies the still bitmap; later frames leave it alone.
    if (maBitmapEx.IsEmpty())
        maBitmapEx = rFrame.aBmpEx;
    // The display grows to hold the frame's right and bottom edges and never shrinks here. With a
    // display of 100 x 50, a frame of 40 x 60 at (80, 10) gives 120 x 70.
    const long nRight = rFrame.aPosPix.X() + rFrame.aSizePix.Width();
    const long nBottom = rFrame.aPosPix.Y() + rFrame.aSizePix.Height();
    maDisplaySize =
        Size(std::max(maDisplaySize.Width(), nRight), std::max(maDisplaySize.Height(), nBottom));
    return true;
}

void Animation::Replace(const AnimationBitmap& rFrame, sal_uInt16 nIndex)
{
    // An index past the last frame is ignored without notice.
    if (nIndex < maFrames.size())
        maFrames[nIndex] = rFrame;
}

bool Animation::IsTransparent() const
{
    if (maBitmapEx.IsTransparent())
        return true;
    // A frame that leaves part of the display uncovered with background disposal shows through.
    for (const AnimationBitmap& rFrame : maFrames)
        if (rFrame.aBmpEx.IsTransparent() ||
            (rFrame.eDisposal == DISPOSE_BACK &&
             (rFrame.aPosPix != Point() || rFrame.aSizePix != maDisplaySize)))
            return true;
    return false;
}

sal_uInt64 Animation::GetSizeBytes() const
{
    sal_uInt64 n = maBitmapEx.GetSizeBytes();
    for (const AnimationBitmap& rFrame : maFrames)
        n += rFrame.aBmpEx.GetSizeBytes();
    return n;
}

bool Animation::Convert(BmpConversion eConversion)
{
    if (IsEmpty())
        return false;
    bool bRet = true;
    // Convert stands left of && so that the remaining frames are still converted after one has
    // failed. A false result can therefore leave some frames converted.
    for (AnimationBitmap& rFrame : maFrames)
        bRet = rFrame.aBmpEx.Convert(eConversion) && bRet;
    if (!maBitmapEx.IsEmpty())
        bRet = maBitmapEx.Convert(eConversion) && bRet;
    return bRet;
}
