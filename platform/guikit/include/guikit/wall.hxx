// Wallpapers: a plain colour or a gradient behind a window.
#ifndef GUIKIT_WALL_HXX
#define GUIKIT_WALL_HXX

#include <basetools/color.hxx>
#include <guikit/gradient.hxx>

enum WallpaperStyle
{
    WALLPAPER_NULL = 0, // empty: nothing is painted
    WALLPAPER_TILE = 1,
    WALLPAPER_CENTER = 2,
    WALLPAPER_SCALE = 3,
    WALLPAPER_APPLICATIONGRADIENT = 12
};

// A background: a plain colour or a gradient. The empty wallpaper paints nothing.
class Wallpaper
{
public:
    Wallpaper() : maColor(COL_TRANSPARENT), meStyle(WALLPAPER_NULL), mbGradient(false) {}
    Wallpaper(const Color& rColor) : maColor(rColor), meStyle(WALLPAPER_TILE), mbGradient(false) {}
    Wallpaper(const Gradient& rGradient)
        : maColor(COL_TRANSPARENT), meStyle(WALLPAPER_TILE), maGradient(rGradient), mbGradient(true)
    {
    }

    void SetColor(const Color& r)
    {
        maColor = r;
        if (meStyle == WALLPAPER_NULL)
            meStyle = WALLPAPER_TILE;
    }
    const Color& GetColor() const { return maColor; }
    void SetStyle(WallpaperStyle e) { meStyle = e; }
    WallpaperStyle GetStyle() const { return meStyle; }
    void SetGradient(const Gradient& r)
    {
        maGradient = r;
        mbGradient = true;
        if (meStyle == WALLPAPER_NULL)
            meStyle = WALLPAPER_TILE;
    }
    bool IsGradient() const { return mbGradient; }
    const Gradient& GetGradient() const { return maGradient; }

    bool IsEmpty() const { return meStyle == WALLPAPER_NULL && !mbGradient; }

    bool operator==(const Wallpaper& r) const
    {
        return maColor == r.maColor && meStyle == r.meStyle && mbGradient == r.mbGradient &&
               (!mbGradient || maGradient == r.maGradient);
    }
    bool operator!=(const Wallpaper& r) const { return !(*this == r); }

private:
    Color maColor;
    WallpaperStyle meStyle;
    Gradient maGradient;
    bool mbGradient;
};

#endif
