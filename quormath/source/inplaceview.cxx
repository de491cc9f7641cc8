// The formula's pictures for its container (inplaceview.hxx).
#include <inplaceview.hxx>

#include <docsh.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

namespace
{
// The map mode that fits the formula's own size into the pixels given.
MapMode fittingMapMode(QmDocShell& rDoc, const Size& rPixels)
{
    const Size aOwn = rDoc.GetFormulaSize();
    VirtualDevice aScreen;
    aScreen.SetMapMode(MapMode(MAP_100TH_MM));
    const Size aOwnPixels = aScreen.LogicToPixel(aOwn);
    MapMode aMode(MAP_100TH_MM);
    if (aOwnPixels.Width() <= 0 || aOwnPixels.Height() <= 0 || rPixels.Width() <= 0 ||
        rPixels.Height() <= 0)
        return aMode;
    // the smaller of the two scales, so that the whole formula shows
    const bool bByWidth = sal_Int64(rPixels.Width()) * aOwnPixels.Height() <=
                          sal_Int64(rPixels.Height()) * aOwnPixels.Width();
    const Fraction aScale = bByWidth ? Fraction(rPixels.Width(), aOwnPixels.Width())
                                     : Fraction(rPixels.Height(), aOwnPixels.Height());
    aMode.SetScaleX(aScale);
    aMode.SetScaleY(aScale);
    return aMode;
}
} // namespace

std::vector<sal_uInt8> QmRenderFormulaPNG(QmDocShell& rDoc)
{
    VirtualDevice aDevice;
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    const Size aPixels = aDevice.LogicToPixel(rDoc.GetFormulaSize());
    if (aPixels.Width() <= 0 || aPixels.Height() <= 0 || !aDevice.SetOutputSizePixel(aPixels))
        return {};
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    Point aPos(0, 0);
    rDoc.DrawFormula(aDevice, aPos);
    std::vector<sal_uInt8> aPNG;
    // the picture is taken in pixels
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    if (!EncodeBitmapToPNG(aDevice.GetBitmap(Point(0, 0), aPixels), aPNG))
        return {};
    return aPNG;
}

void QmPaintFormulaFitted(QmDocShell& rDoc, Window& rWindow)
{
    rWindow.SetMapMode(fittingMapMode(rDoc, rWindow.GetOutputSizePixel()));
    Point aPos(0, 0);
    rDoc.DrawFormula(rWindow, aPos);
}
