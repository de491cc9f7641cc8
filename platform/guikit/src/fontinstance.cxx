// Font instances: a font request resolved to a face and sized for a device, with text measurement.
#include "fontinstance.hxx"
#include "fontface.hxx"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace guikit
{
// Sizes resolved font faces for a device and measures text with them. Get looks a request up in a
// process-wide cache and on a miss resolves a face through ResolveFontFace, with a built-in face
// of constant metrics when that gives none. The constructor converts the line metrics to logical
// units once. The text methods add up advances and ink in font units as doubles and scale only the
// running sums, so rounding errors do not pile up from one character to the next.
FontFace::~FontFace() = default;

namespace
{
class FixedFontFace final : public FontFace
{
public:
    double UnitsPerEm() const override { return 1000; }
    double Ascent() const override { return 800; }
    double Descent() const override { return 200; }
    double LineGap() const override { return 0; }
    Glyph GetGlyph(sal_uInt32 nChar) const override
    {
        Glyph g;
        g.fAdvance = 600;
        // Control characters and the three spaces keep the full advance of 600 but have no ink, so
        // a string made only of them gives false from GetInkBounds.
        if (nChar > 0x20 && nChar != 0xA0 && nChar != 0x3000)
        {
            g.bInk = true;
            g.fXMin = 0;
            g.fXMax = 600;
            g.fYMin = 0;
            g.fYMax = 700;
        }
        return g;
    }
    bool HasChar(sal_uInt32) const override { return true; }
    rtl::OUString GetFileName() const override { return rtl::OUString(); }
};

// Each character of the string as a code point, with the UTF-16 position it ends at.
template <class F> void forEachChar(const sal_Unicode* p, sal_Int32 n, F f)
{
    for (sal_Int32 i = 0; i < n; ++i)
    {
        sal_uInt32 c = p[i];
        // A surrogate pair gives one code point but two calls: first for the high half with the
        // flag true, then for the low half with it false. D83D DE00 becomes 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            f(c, i, true);
            ++i;
            f(c, i, false);
            continue;
        }
        // An unpaired surrogate also ends up here and is measured as a character with its own
        // value.
        f(c, i, false);
    }
}
struct InstanceKey
{
    rtl::OUString aName;
    long nHeight;
    long nWidth;
    int nWeight;
    int nItalic;
    int nFamily;
    int nPitch;
    bool operator==(const InstanceKey& r) const
    {
        // The numbers are compared first, the name only when all of them agree.
        return nHeight == r.nHeight && nWidth == r.nWidth && nWeight == r.nWeight &&
               nItalic == r.nItalic && nFamily == r.nFamily && nPitch == r.nPitch &&
               aName == r.aName;
    }
};

struct InstanceKeyHash
{
    std::size_t operator()(const InstanceKey& r) const
    {
        // Equal keys must hash equally, so only fields that operator== compares may be mixed in
        // here.
        std::size_t h = rtl::OUStringHash()(r.aName);
        for (long n : {r.nHeight, r.nWidth, long(r.nWeight), long(r.nItalic), long(r.nFamily),
                       long(r.nPitch)})
            h = h * 1000003u ^ std::hash<long>()(n);
        return h;
    }
};
} // namespace

std::shared_ptr<const FontFace> GetFixedFontFace()
{
    static const std::shared_ptr<const FontFace> pFace = std::make_shared<FixedFontFace>();
    return pFace;
}

// The metric initialisers call toLogicY, which reads mpFace and mnHeight, so those two must stay
// declared before the metrics in the class. With the fixed face and a height of 20 the ascent is
// 800 * 20 / 1000 = 16 and the descent 4.
FontInstance::FontInstance(std::shared_ptr<const FontFace> pFace, long nHeight, long nWidth,
                           bool bFakeBold, bool bFakeItalic)
    : mpFace(std::move(pFace)), mnHeight(nHeight), mnWidth(nWidth ? nWidth : nHeight),
      mbFakeBold(bFakeBold), mbFakeItalic(bFakeItalic), mnAscent(toLogicY(mpFace->Ascent())),
      mnDescent(toLogicY(mpFace->Descent())), mnExtLeading(toLogicY(mpFace->LineGap())),
      maFileName(mpFace->GetFileName())
{
    // Internal leading is what ascent plus descent take beyond the em, rounded once. With 2048
    // units per em, ascent 1900 and descent 450, 302 units are left over, which is 15 at a height
    // of 100.
    const double f = mpFace->Ascent() + mpFace->Descent() - mpFace->UnitsPerEm();
    mnIntLeading = f > 0 ? toLogicY(f) : 0;
}

std::shared_ptr<const FontInstance> FontInstance::Get(const Font& rFont, long nHeight, long nWidth,
                                                      bool bFixedMetric)
{
    // The sign is dropped before the key is built, so heights of -12 and 12 share one instance.
    nHeight = std::labs(nHeight);
    nWidth = std::labs(nWidth);
    if (bFixedMetric)
        return std::make_shared<const FontInstance>(GetFixedFontFace(), nHeight, nWidth, false,
                                                    false);
    // Layout switches between a few fonts and sizes very often: each request is resolved once.
    InstanceKey aKey{rFont.GetName(),
                     nHeight,
                     nWidth,
                     static_cast<int>(rFont.GetWeight()),
                     static_cast<int>(rFont.GetItalic()),
                     static_cast<int>(rFont.GetFamily()),
                     static_cast<int>(rFont.GetPitch())};
    static std::mutex aMutex;
    static std::unordered_map<InstanceKey, std::shared_ptr<const FontInstance>, InstanceKeyHash>
        aCache;
    {
        std::lock_guard aGuard(aMutex);
        auto it = aCache.find(aKey);
        if (it != aCache.end())
            return it->second;
    }
    bool bFakeBold = false;
    bool bFakeItalic = false;
    // Resolved without holding the lock, so that other threads can go on reading the cache. Two
    // threads may resolve the same request at once; emplace then keeps the first instance and the
    // other thread returns its own, equal one.
    std::shared_ptr<const FontFace> pFace = ResolveFontFace(rFont, bFakeBold, bFakeItalic);
    if (!pFace)
        pFace = GetFixedFontFace();
    auto pInstance = std::make_shared<const FontInstance>(std::move(pFace), nHeight, nWidth,
                                                          bFakeBold, bFakeItalic);
    std::lock_guard aGuard(aMutex);
    // Bounded: zooming through many sizes must not grow it without end.
    if (aCache.size() >= 4096)
        aCache.clear();
    aCache.emplace(std::move(aKey), pInstance);
    return pInstance;
}

long FontInstance::toLogicX(double f) const
{
    // Rounds to the nearest unit, halves away from zero.
    return static_cast<long>(std::lround(f * mnWidth / mpFace->UnitsPerEm()));
}

long FontInstance::toLogicY(double f) const
{
    return static_cast<long>(std::lround(f * mnHeight / mpFace->UnitsPerEm()));
}

sal_uInt32 FontInstance::MapChar(sal_Unicode c) const
{
    return mpFace->MapChar(c);
}

bool FontInstance::HasGlyph(sal_Unicode c) const
{
    // Takes a single UTF-16 unit, so a character above 0xFFFF cannot be asked for here.
    return mpFace->HasChar(mpFace->MapChar(c));
}

namespace
{
// Fake bold widens every glyph by 1/32 em, as a stroke would.
constexpr double FAKE_BOLD_EM = 1.0 / 32;
} // namespace

// Each offset is the rounded sum so far, not a sum of rounded widths. Three fixed-face letters at
// an em width of 11 end at 6.6, 13.2 and 19.8, stored as 7, 13 and 20.
long FontInstance::GetTextArray(const sal_Unicode* pStr, sal_Int32 nLen, sal_Int32* pDX) const
{
    double fSum = 0;
    const double fBold = mbFakeBold ? mpFace->UnitsPerEm() * FAKE_BOLD_EM : 0;
    forEachChar(pStr, nLen,
                [&](sal_uInt32 c, sal_Int32 nPos, bool bHigh)
                {
                    // The high half of a pair gets the offset where the previous character ended;
                    // the advance is added with the low half, so the pair counts once.
                    if (!bHigh)
                    {
                        const sal_uInt32 nMapped =
                            c < 0x10000 ? mpFace->MapChar(static_cast<sal_Unicode>(c)) : c;
                        FontFace::Glyph g = mpFace->GetGlyph(nMapped);
                        fSum += g.fAdvance + fBold;
                    }
                    if (pDX)
                        pDX[nPos] = static_cast<sal_Int32>(toLogicX(fSum));
                });
    return toLogicX(fSum);
}

long FontInstance::GetTextWidth(const sal_Unicode* pStr, sal_Int32 nLen) const
{
    return GetTextArray(pStr, nLen, nullptr);
}

bool FontInstance::GetInkBounds(const sal_Unicode* pStr, sal_Int32 nLen, Rectangle& rRect) const
{
    double fX = 0;
    bool bInk = false;
    double fL = 0, fR = 0, fT = 0, fB = 0;
    const double fBold = mbFakeBold ? mpFace->UnitsPerEm() * FAKE_BOLD_EM : 0;
    // A fake italic slants by 1/5 of the height above the baseline.
    const double fSlant = mbFakeItalic ? 0.2 : 0.0;
    forEachChar(pStr, nLen,
                [&](sal_uInt32 c, sal_Int32, bool bHigh)
                {
                    if (bHigh)
                        return;
                    const sal_uInt32 nMapped =
                        c < 0x10000 ? mpFace->MapChar(static_cast<sal_Unicode>(c)) : c;
                    FontFace::Glyph g = mpFace->GetGlyph(nMapped);
                    if (g.bInk)
                    {
                        // The slant shifts a point sideways by a fifth of its height. Ink from
                        // -200 to 700 reaches 40 further left at the bottom and 140 further right
                        // at the top.
                        const double l = fX + g.fXMin + std::min(0.0, g.fYMin * fSlant);
                        const double r = fX + g.fXMax + fBold + std::max(0.0, g.fYMax * fSlant);
                        // The first inked glyph sets the bounds; starting from zeros would pull
                        // the baseline origin into them.
                        if (!bInk)
                        {
                            fL = l;
                            fR = r;
                            fT = g.fYMax;
                            fB = g.fYMin;
                            bInk = true;
                        }
                        else
                        {
                            fL = std::min(fL, l);
                            fR = std::max(fR, r);
                            fT = std::max(fT, g.fYMax);
                            fB = std::min(fB, g.fYMin);
                        }
                    }
                    fX += g.fAdvance + fBold;
                });
    if (!bInk)
    {
        rRect = Rectangle();
        return false;
    }
    // Inclusive logical rectangle: y downwards, so the top is minus the highest ink.
    const long nLeft = static_cast<long>(std::floor(fL * mnWidth / mpFace->UnitsPerEm()));
    const long nRight = static_cast<long>(std::ceil(fR * mnWidth / mpFace->UnitsPerEm()));
    const long nTop = static_cast<long>(std::floor(-fT * mnHeight / mpFace->UnitsPerEm()));
    const long nBottom = static_cast<long>(std::ceil(-fB * mnHeight / mpFace->UnitsPerEm()));
    // The edges were rounded outwards, and the right and bottom ones are exclusive until 1 is
    // taken off. One fixed-face letter at 10 by 10 gives 0 to 5 across and -7 to -1 down. The max
    // calls keep at least one unit in each direction.
    rRect = Rectangle(nLeft, nTop, std::max(nLeft, nRight - 1), std::max(nTop, nBottom - 1));
    return true;
}
} // namespace guikit
