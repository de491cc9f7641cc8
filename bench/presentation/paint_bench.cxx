// Painting a slide of 200 shapes of one fill or line kind and showing it; see README.md.
#include "perop.hxx"

#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xfillplaceitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int SHAPES = 200;

struct Kind
{
    const char* pName;
    std::function<void(QdrObject&)> aSet;
};

Bitmap checker()
{
    Bitmap aBitmap(Size(16, 16), 24);
    Bitmap::ScopedWriteAccess pAcc(aBitmap);
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 16; ++x)
            pAcc->SetPixel(y, x,
                           (x < 8) != (y < 8) ? BitmapColor(0x33, 0x99, 0x33)
                                              : BitmapColor(0xEE, 0xEE, 0xEE));
    return aBitmap;
}

// Microseconds to paint the 200 shapes onto the device and render them into its bitmap.
double timePaint(const Kind& rKind, std::uint32_t nRounds)
{
    QdrModel aModel;
    std::vector<std::unique_ptr<QdrObject>> aShapes;
    for (int i = 0; i < SHAPES; ++i)
    {
        // A 20 x 10 grid of 1.2 x 1.8 cm frames over a 28 x 21 cm slide, every other an ellipse.
        const Rectangle aFrame(Point((i % 20) * 1400 + 100, (i / 20) * 2000 + 100),
                               Size(1200, 1800));
        QdrObject* pObj = i % 2 ? static_cast<QdrObject*>(new QdrCircObj(OBJ_CIRC, aFrame))
                                : new QdrRectObj(aFrame);
        pObj->SetModel(&aModel);
        rKind.aSet(*pObj);
        aShapes.emplace_back(pObj);
    }
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(1024, 768));
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(96, 100), Fraction(96, 100)));
    return perOp(nRounds,
                 [&](std::uint32_t)
                 {
                     aDev.SetOutputSizePixel(Size(1024, 768));
                     for (const auto& p : aShapes)
                         QdrPaintObject(aDev, *p, QdrPaintInfo());
                     aDev.EnableMapMode(false);
                     const Bitmap aShown = aDev.GetBitmap(Point(0, 0), Size(1024, 768));
                     aDev.EnableMapMode(true);
                     if (aShown.IsEmpty())
                         std::abort();
                 });
}
} // namespace

int main(int argc, char** argv)
{
    const std::uint32_t nRounds = argc > 1 ? std::uint32_t(std::atoi(argv[1])) : 20;
    XGradient aGradient;
    aGradient.aStartColor = Color(0x00, 0x33, 0x99);
    aGradient.aEndColor = Color(0xFF, 0xCC, 0x33);
    XGradient aSquare = aGradient;
    aSquare.eStyle = XGRAD_SQUARE;
    const Bitmap aChecker = checker();
    const Kind aKinds[] = {
        {"solid fill, hairline", [](QdrObject&) {}},
        {"linear gradient",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aGradient));
         }},
        {"square gradient",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aSquare));
         }},
        {"double hatch over the fill colour",
         [](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_HATCH));
             r.SetMergedItem(XFillHatchItem(rtl::OUString(),
                                            XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 100, 450}));
             r.SetMergedItem(XFillBackgroundItem(true));
         }},
        {"tiled bitmap",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_BITMAP));
             r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aChecker));
             r.SetMergedItem(XFillBmpSizeXItem(300));
             r.SetMergedItem(XFillBmpSizeYItem(300));
         }},
        {"linear gradient, turned 30 degrees",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aGradient));
             const double f = 3000 * M_PI / 18000.0;
             r.NbcRotate(r.GetSnapRect().Center(), 3000, std::sin(f), std::cos(f));
         }},
        {"50 % transparent fill", [](QdrObject& r) { r.SetMergedItem(XFillTransparenceItem(50)); }},
        {"wide dashed line, round joints",
         [](QdrObject& r)
         {
             r.SetMergedItem(XLineStyleItem(XLINE_DASH));
             r.SetMergedItem(XLineWidthItem(80));
             r.SetMergedItem(XLineDashItem(rtl::OUString(), XDash{XDASH_RECT, 1, 50, 1, 200, 80}));
         }},
        {"shadow",
         [](QdrObject& r)
         {
             r.SetMergedItem(QdrShadowItem(true));
             r.SetMergedItem(QdrShadowXDistItem(150));
             r.SetMergedItem(QdrShadowYDistItem(150));
         }},
        {"transparent shadow",
         [](QdrObject& r)
         {
             r.SetMergedItem(QdrShadowItem(true));
             r.SetMergedItem(QdrShadowXDistItem(150));
             r.SetMergedItem(QdrShadowYDistItem(150));
             r.SetMergedItem(QdrShadowTransparenceItem(50));
         }},
    };
    std::printf("%d shapes on a 1,024 x 768 device, %u rounds: milliseconds per paint and show\n",
                SHAPES, nRounds);
    timePaint(aKinds[0], 1); // warms the font and surface caches
    double fReference = 0;
    for (const Kind& rKind : aKinds)
    {
        double fBest = 1e300;
        for (int nRun = 0; nRun < 3; ++nRun)
            fBest = std::min(fBest, timePaint(rKind, nRounds));
        if (fReference == 0)
            fReference = fBest;
        std::printf("%-36s %8.2f ms  %5.2f x the solid fill\n", rKind.pName, fBest / 1000.0,
                    fBest / fReference);
    }
    return 0;
}
