// Renders a metafile into a 24-bit bitmap with cairo.
#ifndef GUIKIT_MTFRASTER_HXX
#define GUIKIT_MTFRASTER_HXX

#include <basetools/color.hxx>
#include <basetools/gen.hxx>

class Bitmap;
class BitmapEx;
class GDIMetaFile;

// Renders a metafile (with cairo) into a 24-bit bitmap of the pixel size: the preferred area
// (preferred size in the preferred map mode, from the map mode's origin) fills the bitmap.
// Geometry is drawn without antialiasing so that simple shapes give exact pixels, except where
// the metafile's antialiasing comment asks for smooth edges; text is antialiased. An empty size or
// a metafile without preferred size gives an empty bitmap.
Bitmap RasterizeMetaFile(const GDIMetaFile& rMtf, const Size& rSizePixel,
                         const Color& rBackground = Color(COL_WHITE));

// The same with an alpha mask: transparent where nothing was drawn.
BitmapEx RasterizeMetaFileEx(const GDIMetaFile& rMtf, const Size& rSizePixel);

#endif
