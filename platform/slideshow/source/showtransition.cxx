// The transition families the engine draws: fade (through a colour or across), push, cover and
// uncover (the slide wipe forwards and reversed), zoom, dissolve, and every wipe family as a mask
// over the unit square. Everything is computed from the two slide images, so a frame depends only
// on the progress and never on how often frames were asked for.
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

constexpr double WIPE_PI = 3.14159265358979323846;
constexpr int BLINDS = 6;       // bars of a blinds wipe
constexpr int CHECKERS = 8;     // squares across a checkerboard
constexpr int RANDOM_BARS = 64; // bars of a random bar wipe
constexpr int SNAKE_CELLS = 8;  // cells a side of the snake, spiral and box snake wipes

// The clockwise angle from twelve o'clock of (u, v) round (cx, cy), as a part of a turn.
double turnOf(double u, double v, double cx, double cy)
{
    double a = std::atan2(u - cx, cy - v) / (2.0 * WIPE_PI);
    return a < 0.0 ? a + 1.0 : a;
}

// Where a cell of a grid lies in the order a snake, spiral or box snake fills the grid.
int cellOrder(sal_Int16 nType, sal_Int16 nSubtype, int cx, int cy)
{
    const int n = SNAKE_CELLS;
    if (nType == TT::SPIRAL_WIPE)
    {
        // the ring from the outside in, then the place along the ring clockwise from top left
        const int nRing = std::min(std::min(cx, cy), std::min(n - 1 - cx, n - 1 - cy));
        int nBefore = 0;
        for (int r = 0; r < nRing; ++r)
            nBefore += 4 * (n - 2 * r - 1);
        const int m = n - 2 * nRing - 1, x = cx - nRing, y = cy - nRing;
        int k = 0;
        if (m == 0)
            k = 0;
        else if (y == 0)
            k = x;
        else if (x == m)
            k = m + y;
        else if (y == m)
            k = 2 * m + (m - x);
        else
            k = 3 * m + (m - y);
        const int nOrder = nBefore + k;
        const bool bFromCenter = nSubtype == TST::BOTTOM_RIGHT_CLOCKWISE ||
                                 nSubtype == TST::BOTTOM_LEFT_COUNTER_CLOCKWISE;
        return bFromCenter ? n * n - 1 - nOrder : nOrder;
    }
    const bool bVertical = nSubtype == TST::TOP_LEFT_VERTICAL || nSubtype == TST::VERTICAL ||
                           nSubtype == TST::VERTICAL_TOP_SAME;
    const int nMajor = bVertical ? cx : cy, nMinor = bVertical ? cy : cx;
    return nMajor * n + (nMajor % 2 ? n - 1 - nMinor : nMinor);
}

// Each family's mask at progress p (0 < p < 1): true where the new image shows.
bool maskAt(sal_Int16 nType, sal_Int16 nSubtype, double u, double v, double p)
{
    const double du = std::fabs(u - 0.5), dv = std::fabs(v - 0.5);
    switch (nType)
    {
    case TT::BAR_WIPE:
        return nSubtype == TST::TOP_TO_BOTTOM ? v < p : u < p;
    case TT::BOX_WIPE:
        switch (nSubtype)
        {
        case TST::TOP_RIGHT:
            return 1.0 - u < p && v < p;
        case TST::BOTTOM_RIGHT:
            return 1.0 - u < p && 1.0 - v < p;
        case TST::BOTTOM_LEFT:
            return u < p && 1.0 - v < p;
        case TST::TOP_CENTER:
            return du < p / 2.0 && v < p;
        case TST::RIGHT_CENTER:
            return 1.0 - u < p && dv < p / 2.0;
        case TST::BOTTOM_CENTER:
            return du < p / 2.0 && 1.0 - v < p;
        case TST::LEFT_CENTER:
            return u < p && dv < p / 2.0;
        default:
            return u < p && v < p;
        }
    case TT::FOUR_BOX_WIPE:
        if (nSubtype == TST::CORNERS_OUT)
            return std::fabs(du - 0.25) < p / 4.0 && std::fabs(dv - 0.25) < p / 4.0;
        return 0.5 - du < p / 2.0 && 0.5 - dv < p / 2.0; // from the corners in
    case TT::BARN_DOOR_WIPE:
        switch (nSubtype)
        {
        case TST::HORIZONTAL:
            return dv < p / 2.0;
        case TST::DIAGONAL_BOTTOM_LEFT:
            return std::fabs(u - v) / 2.0 < p / 2.0;
        case TST::DIAGONAL_TOP_LEFT:
            return std::fabs(u + v - 1.0) / 2.0 < p / 2.0;
        default:
            return du < p / 2.0;
        }
    case TT::DIAGONAL_WIPE:
        return nSubtype == TST::TOP_RIGHT ? (1.0 - u + v) / 2.0 < p : (u + v) / 2.0 < p;
    case TT::MISC_DIAGONAL_WIPE:
        if (nSubtype == TST::DOUBLE_DIAMOND)
            return std::fabs(du + dv - 0.5) < p / 2.0;
        return std::min(std::fabs(u - v), std::fabs(u + v - 1.0)) < p / 2.0;
    case TT::BOW_TIE_WIPE:
        return nSubtype == TST::HORIZONTAL ? dv < p * (0.5 + du) : du < p * (0.5 + dv);
    case TT::VEE_WIPE:
    case TT::ZIG_ZAG_WIPE:
        switch (nSubtype)
        {
        case TST::UP:
            return 1.0 - v < p * 1.5 - du;
        case TST::LEFT:
            return 1.0 - u < p * 1.5 - dv;
        case TST::RIGHT:
            return u < p * 1.5 - dv;
        default:
            return v < p * 1.5 - du;
        }
    case TT::BARN_VEE_WIPE:
    case TT::BARN_ZIG_ZAG_WIPE:
        return nSubtype == TST::HORIZONTAL ? dv < p / 2.0 + du * p / 2.0
                                           : du < p / 2.0 + dv * p / 2.0;
    case TT::IRIS_WIPE:
    case TT::ROUND_RECT_WIPE:
        if (nSubtype == TST::DIAMOND)
            return du + dv < p;
        return std::max(du, dv) < p / 2.0;
    case TT::TRIANGLE_WIPE:
    case TT::ARROW_HEAD_WIPE:
    case TT::PENTAGON_WIPE:
    case TT::HEXAGON_WIPE:
    case TT::STAR_WIPE:
    case TT::MISC_SHAPE_WIPE:
        // a shape that grows from the centre, drawn as a diamond
        return du + dv < p;
    case TT::ELLIPSE_WIPE:
    case TT::EYE_WIPE:
        if (nSubtype == TST::HORIZONTAL)
            return std::hypot(du / 1.4, dv / 0.7) < p * 0.72;
        if (nSubtype == TST::VERTICAL)
            return std::hypot(du / 0.7, dv / 1.4) < p * 0.72;
        return std::hypot(du, dv) < p * std::sqrt(0.5);
    case TT::CLOCK_WIPE:
    {
        double fStart = 0.0;
        if (nSubtype == TST::CLOCKWISE_THREE)
            fStart = 0.25;
        else if (nSubtype == TST::CLOCKWISE_SIX)
            fStart = 0.5;
        else if (nSubtype == TST::CLOCKWISE_NINE)
            fStart = 0.75;
        return std::fmod(turnOf(u, v, 0.5, 0.5) - fStart + 1.0, 1.0) < p;
    }
    case TT::PIN_WHEEL_WIPE:
    {
        int nBlades = 4;
        if (nSubtype == TST::TWO_BLADE_VERTICAL || nSubtype == TST::TWO_BLADE_HORIZONTAL)
            nBlades = 2;
        else if (nSubtype == TST::THREE_BLADE)
            nBlades = 3;
        else if (nSubtype == TST::EIGHT_BLADE)
            nBlades = 8;
        else if (nSubtype == TST::ONE_BLADE)
            nBlades = 1;
        const double fStart = nSubtype == TST::TWO_BLADE_HORIZONTAL ? 0.25 : 0.0;
        return std::fmod((turnOf(u, v, 0.5, 0.5) - fStart + 1.0) * nBlades, 1.0) < p;
    }
    case TT::SINGLE_SWEEP_WIPE:
        // a sweep round the top left corner, from the top edge down
        return std::atan2(v, u) / (WIPE_PI / 2.0) < p;
    case TT::FAN_WIPE:
    case TT::DOUBLE_FAN_WIPE:
        // a fan round the centre of the top edge, opening both ways from straight down
        return std::fabs(std::atan2(u - 0.5, v) / (WIPE_PI / 2.0)) < p;
    case TT::DOUBLE_SWEEP_WIPE:
    case TT::SALOON_DOOR_WIPE:
    case TT::WINDSHIELD_WIPE:
        // two doors hinged at the left and right edges, swinging in
        return std::atan2(dv, 0.5 - du + 1e-9) / (WIPE_PI / 2.0) > 1.0 - p ||
               std::atan2(0.5 - du, dv + 1e-9) / (WIPE_PI / 2.0) < p;
    case TT::SNAKE_WIPE:
    case TT::SPIRAL_WIPE:
    case TT::PARALLEL_SNAKES_WIPE:
    case TT::BOX_SNAKES_WIPE:
    {
        const int n = SNAKE_CELLS;
        const int cx = std::min(n - 1, int(u * n)), cy = std::min(n - 1, int(v * n));
        return cellOrder(nType, nSubtype, cx, cy) < p * n * n;
    }
    case TT::WATERFALL_WIPE:
        // columns fall one after another, each from the top
        return v < p * 2.0 - (nSubtype == TST::HORIZONTAL_RIGHT ? 1.0 - u : u);
    case TT::RANDOM_BAR_WIPE:
    {
        const bool bVertical = nSubtype == TST::VERTICAL;
        const int nBar = std::min(RANDOM_BARS - 1, int((bVertical ? u : v) * RANDOM_BARS));
        return dissolveThreshold(nBar, 7) < p;
    }
    case TT::CHECKER_BOARD_WIPE:
    {
        // squares wiped across (or down); each second row (or column) starts when the
        // others are half way
        const bool bDown = nSubtype == TST::DOWN;
        const double a = (bDown ? v : u) * CHECKERS, b = (bDown ? u : v) * CHECKERS;
        const bool bLate = int(b) % 2 == 1;
        return std::fmod(a, 1.0) < (bLate ? p * 2.0 - 1.0 : p * 2.0);
    }
    case TT::BLINDS_WIPE:
        return nSubtype == TST::HORIZONTAL ? std::fmod(v * BLINDS, 1.0) < p
                                           : std::fmod(u * BLINDS, 1.0) < p;
    case TT::DISSOLVE:
    case TT::RANDOM:
        return dissolveThreshold(sal_Int32(u * 4096), sal_Int32(v * 4096)) < p;
    default:
        return false;
    }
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
    return nType >= TT::BAR_WIPE && nType <= TT::ZOOM;
}

bool WipeReveals(sal_Int16 nType, sal_Int16 nSubtype, bool bForward, double u, double v,
                 double fProgress)
{
    const double p = fProgress < 0.0 ? 0.0 : fProgress > 1.0 ? 1.0 : fProgress;
    // a reversed wipe: the complement of the forward wipe played backwards
    if (!bForward)
        return !WipeReveals(nType, nSubtype, true, u, v, 1.0 - p) || p >= 1.0;
    if (p >= 1.0)
        return true;
    return maskAt(nType, nSubtype, u, v, p);
}

/* Contract: the frame is the new image at progress 1 and the old one at 0 (a fade through a
   colour passes through it at a half); images of different sizes and unknown types give the
   new image. */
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
    if (nType == TT::ZOOM)
    {
        // the new slide grows from the centre; reversed, the old one shrinks into it
        const double f = bForward ? p : 1.0 - p;
        const SlideImage& rMoving = bForward ? rNew : rOld;
        const SlideImage& rStill = bForward ? rOld : rNew;
        for (sal_Int32 y = 0; y < h; ++y)
            for (sal_Int32 x = 0; x < w; ++x)
            {
                const double sx = f > 0.0 ? (x + 0.5 - w / 2.0) / f + w / 2.0 : -1.0;
                const double sy = f > 0.0 ? (y + 0.5 - h / 2.0) / f + h / 2.0 : -1.0;
                const bool bInside = sx >= 0.0 && sy >= 0.0 && sx < w && sy < h;
                aFrame.aPixels[size_t(y) * w + x] =
                    bInside ? rMoving.aPixels[size_t(sy) * w + size_t(sx)]
                            : rStill.aPixels[size_t(y) * w + x];
            }
        return aFrame;
    }
    // uncover: the old slide moves away the way a cover's new slide comes in
    const bool bUncover = nType == TT::SLIDE_WIPE && !bForward;
    const int nMoveSide = bUncover ? entrySide(nSubtype, true) : nSide;
    const bool bMoveVertical = nMoveSide == 1 || nMoveSide == 3;
    const sal_Int32 nMoveSpan = bMoveVertical ? h : w;
    const sal_Int32 dMove = sal_Int32(std::floor(p * nMoveSpan));
    for (sal_Int32 y = 0; y < h; ++y)
        for (sal_Int32 x = 0; x < w; ++x)
        {
            sal_uInt32& rOut = aFrame.aPixels[size_t(y) * w + x];
            // distance of the pixel from the side the new slide comes in at
            const sal_Int32 s =
                bMoveVertical ? (nMoveSide == 1 ? y : h - 1 - y) : (nMoveSide == 0 ? x : w - 1 - x);
            // the image moved d pixels away from the entry side; the new one sits just
            // before the old one, so that its far edge is at d
            const auto shifted = [&](bool bNew)
            {
                const sal_Int32 nSign = (nMoveSide == 0 || nMoveSide == 1) ? -1 : 1;
                const sal_Int32 k = nSign * dMove - (bNew ? nSign * nMoveSpan : 0);
                const sal_Int32 sx = bMoveVertical ? x : x + k;
                const sal_Int32 sy = bMoveVertical ? y + k : y;
                return bNew ? newAt(sx, sy) : oldAt(sx, sy);
            };
            switch (nType)
            {
            case TT::PUSH_WIPE:
                rOut = s < dMove ? shifted(true) : shifted(false);
                break;
            case TT::SLIDE_WIPE:
                if (bUncover)
                    rOut = s < dMove ? newAt(x, y) : shifted(false);
                else
                    rOut = s < dMove ? shifted(true) : oldAt(x, y);
                break;
            case TT::DISSOLVE:
            case TT::RANDOM:
                rOut = dissolveThreshold(x, y) < p ? newAt(x, y) : oldAt(x, y);
                break;
            default:
                rOut = WipeReveals(nType, nSubtype, bForward, (x + 0.5) / w, (y + 0.5) / h, p)
                           ? newAt(x, y)
                           : oldAt(x, y);
                break;
            }
        }
    return aFrame;
}
} // namespace quorshow
