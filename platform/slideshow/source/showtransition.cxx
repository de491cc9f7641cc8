// The transition families the engine draws: fade (through a colour or across), bar wipe, push,
// cover (the slide wipe) and dissolve. Everything is computed from the two slide images, so a
// frame depends only on the progress and never on how often frames were asked for.
#include "showtransition.hxx"

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>

#include <cmath>
#include <vector>

namespace quorshow
{
namespace
{
namespace TT = com::tav::quor::animations::TransitionType;
namespace TST = com::tav::quor::animations::TransitionSubType;

// Every channel mix of one frame, looked up: the same rounding as computing each pixel, at a
// fraction of the cost for a full-screen fade.
class MixTable
{
public:
    explicit MixTable(double f) : maMix(256 * 256)
    {
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                maMix[size_t(a) << 8 | size_t(b)] = sal_uInt8(std::lround(a + (b - a) * f));
    }
    sal_uInt32 operator()(sal_uInt32 nFrom, sal_uInt32 nTo) const
    {
        sal_uInt32 nRet = 0;
        for (int nShift = 0; nShift <= 16; nShift += 8)
            nRet |=
                sal_uInt32(
                    maMix[size_t((nFrom >> nShift) & 0xFF) << 8 | size_t((nTo >> nShift) & 0xFF)])
                << nShift;
        return nRet;
    }

private:
    std::vector<sal_uInt8> maMix;
};

// A fixed threshold per pixel, evenly spread over [0, 1): the pixel shows the new slide once
// the progress passes it.
double dissolveThreshold(sal_Int32 x, sal_Int32 y)
{
    sal_uInt32 h = sal_uInt32(x) * 0x9E3779B1u ^ sal_uInt32(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return double(h & 0xFFFFFF) / double(0x1000000);
}

// Where the new slide comes from: 0 left, 1 top, 2 right, 3 bottom.
int entrySide(sal_Int16 nSubtype, bool bForward)
{
    int nSide = 0;
    switch (nSubtype)
    {
    case TST::FROM_TOP:
    case TST::TOP_TO_BOTTOM:
        nSide = 1;
        break;
    case TST::FROM_RIGHT:
        nSide = 2;
        break;
    case TST::FROM_BOTTOM:
        nSide = 3;
        break;
    default:
        break;
    }
    return bForward ? nSide : (nSide + 2) % 4;
}
} // namespace

bool IsDrawnTransition(sal_Int16 nType)
{
    return nType == TT::FADE || nType == TT::BAR_WIPE || nType == TT::PUSH_WIPE ||
           nType == TT::SLIDE_WIPE || nType == TT::DISSOLVE;
}

SlideImage ComposeTransition(const SlideImage& rOld, const SlideImage& rNew, sal_Int16 nType,
                             sal_Int16 nSubtype, bool bForward, sal_uInt32 nFadeColor,
                             double fProgress)
{
    const double p = fProgress < 0.0 ? 0.0 : fProgress > 1.0 ? 1.0 : fProgress;
    SlideImage aFrame = rNew;
    const sal_Int32 w = rNew.nWidth;
    const sal_Int32 h = rNew.nHeight;
    if (rOld.nWidth != w || rOld.nHeight != h || !IsDrawnTransition(nType))
        return aFrame;
    const auto oldAt = [&](sal_Int32 x, sal_Int32 y) { return rOld.aPixels[size_t(y) * w + x]; };
    const auto newAt = [&](sal_Int32 x, sal_Int32 y) { return rNew.aPixels[size_t(y) * w + x]; };
    const int nSide = entrySide(nSubtype, bForward);
    const bool bVertical = nSide == 1 || nSide == 3;
    const sal_Int32 nSpan = bVertical ? h : w;
    const sal_Int32 d = sal_Int32(std::floor(p * nSpan));
    const size_t nPixels = size_t(w) * size_t(h);
    if (nType == TT::FADE)
    {
        // Each family in its own loop: the inner loop has no decision left in it.
        if (nSubtype == TST::FADE_TO_COLOR || nSubtype == TST::FADE_FROM_COLOR ||
            nSubtype == TST::FADE_OVER_COLOR)
        {
            // The first half fades the old slide to the colour, the second the colour to the
            // new slide.
            if (p < 0.5)
            {
                const MixTable aMix(p * 2.0);
                for (size_t i = 0; i < nPixels; ++i)
                    aFrame.aPixels[i] = aMix(rOld.aPixels[i], nFadeColor);
            }
            else
            {
                const MixTable aMix(p * 2.0 - 1.0);
                for (size_t i = 0; i < nPixels; ++i)
                    aFrame.aPixels[i] = aMix(nFadeColor, rNew.aPixels[i]);
            }
        }
        else
        {
            const MixTable aMix(p);
            for (size_t i = 0; i < nPixels; ++i)
                aFrame.aPixels[i] = aMix(rOld.aPixels[i], rNew.aPixels[i]);
        }
        return aFrame;
    }
    for (sal_Int32 y = 0; y < h; ++y)
        for (sal_Int32 x = 0; x < w; ++x)
        {
            sal_uInt32& rOut = aFrame.aPixels[size_t(y) * w + x];
            // distance of the pixel from the side the new slide comes in at
            const sal_Int32 s =
                bVertical ? (nSide == 1 ? y : h - 1 - y) : (nSide == 0 ? x : w - 1 - x);
            // the image moved d pixels away from the entry side; the new one sits just
            // before the old one, so that its far edge is at d
            const auto shifted = [&](bool bNew)
            {
                const sal_Int32 nSign = (nSide == 0 || nSide == 1) ? -1 : 1;
                const sal_Int32 k = nSign * d - (bNew ? nSign * nSpan : 0);
                const sal_Int32 sx = bVertical ? x : x + k;
                const sal_Int32 sy = bVertical ? y + k : y;
                return bNew ? newAt(sx, sy) : oldAt(sx, sy);
            };
            switch (nType)
            {
            case TT::BAR_WIPE:
                rOut = s < d ? newAt(x, y) : oldAt(x, y);
                break;
            case TT::PUSH_WIPE:
                rOut = s < d ? shifted(true) : shifted(false);
                break;
            case TT::SLIDE_WIPE:
                rOut = s < d ? shifted(true) : oldAt(x, y);
                break;
            case TT::DISSOLVE:
                rOut = dissolveThreshold(x, y) < p ? newAt(x, y) : oldAt(x, y);
                break;
            default:
                break;
            }
        }
    return aFrame;
}
} // namespace quorshow
