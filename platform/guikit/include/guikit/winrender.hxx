// Paints a window tree and composes it onto one surface with cairo.
#ifndef GUIKIT_WINRENDER_HXX
#define GUIKIT_WINRENDER_HXX

#include <basetools/gen.hxx>
#include <guikit/bitmap.hxx>
#include <rtl/ustring.hxx>

#include <cstddef>
#include <vector>

class Window;

// Told to a window's event listeners once it painted an area of itself; the data is that
// area, a Rectangle in the window's pixels.
#define VCLEVENT_WINDOW_PAINT ((sal_uInt32)1025)

// Paints a window tree and composes it onto one surface (with cairo): every really visible
// window is painted (its background, then Paint) where it is invalid, and the windows are
// laid over each other in tree and z-order, each clipped to its parents. A window without
// a background of its own lets its parent show through where it paints nothing.
Bitmap RenderWindow(Window& rWindow);

// A window's picture kept as a display keeps it: Update paints what is invalid in the window
// tree and composes only that area again (all of it the first time and after a resize).
class WindowPicture
{
public:
    explicit WindowPicture(Window& rWindow) : mrWindow(rWindow) {}
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // The area composed again (pixels of the window), empty when nothing was invalid.
    Rectangle Update();
    // The picture as it was last composed; empty before the first Update.
    Bitmap GetBitmap() const;

private:
    Window& mrWindow;
    struct _cairo_surface* mpPicture = nullptr;
};

// Renders the window and writes it as a PNG file; false (with nothing written) when the
// window is empty or the file cannot be written.
bool RenderWindowToPNG(Window& rWindow, const rtl::OUString& rSystemPath);

// Writes a 24-bit bitmap as a PNG file.
bool WriteBitmapToPNG(const Bitmap& rBitmap, const rtl::OUString& rSystemPath);
// The same PNG into memory; false (rPNG unchanged) for an empty bitmap.
bool EncodeBitmapToPNG(const Bitmap& rBitmap, std::vector<sal_uInt8>& rPNG);
// The 24-bit bitmap of a PNG in memory (transparency dropped); false (rBitmap unchanged) when
// the bytes are no readable PNG or the image is too large for a bitmap.
bool DecodePNGToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap);

#endif
