// The presenter's services hand out toolkit bitmaps as bitmaps of the canvas they draw on.
#pragma once

#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>

class BitmapEx;

namespace qd::presenter
{
// The bitmap with its transparency as a bitmap of the canvas's device; empty for an empty
// bitmap or a canvas without a device.
com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap> CreateCanvasBitmap(
    const BitmapEx& rBitmap,
    const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>& xCanvas);
} // namespace qd::presenter
