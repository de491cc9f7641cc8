// The gallery: themes of pictures and sounds, each a numbered, named list of object URLs. A
// theme is a small text file in one of the folders of the gallery path; where two folders hold
// a theme of the same id the later one counts. The last folder is the user's: themes made or
// changed by the user (the user sound theme above all) are written there, the others are only
// read.
//
// A theme file: the line "QuorGalleryTheme", then "id N", "name TEXT" and one line
// "object FORMAT URL" per object, in order. Lines that say nothing of these are skipped.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <vector>

class Graphic;

// The themes the office's modules name by number.
inline constexpr sal_uInt32 GALLERY_THEME_SOUNDS = 18;
inline constexpr sal_uInt32 GALLERY_THEME_USERSOUNDS = 21;
// The theme whose drawings give custom shapes their look, by the shape type's name.
inline constexpr sal_uInt32 GALLERY_THEME_POWERPOINT = 16;

// What a gallery object is; the formats of `GalleryExplorer::InsertURL`.
inline constexpr sal_uInt32 SGA_FORMAT_GRAPHIC = 0x10;
inline constexpr sal_uInt32 SGA_FORMAT_SOUND = 0x100;

struct GalleryObject
{
    rtl::OUString aURL;
    sal_uInt32 nFormat = SGA_FORMAT_GRAPHIC;
};

class GalleryTheme
{
public:
    GalleryTheme(sal_uInt32 nId, const rtl::OUString& rName, const rtl::OUString& rFileURL);

    sal_uInt32 GetId() const { return mnId; }
    const rtl::OUString& GetName() const { return maName; }
    /** The URL of the file the theme is kept in. */
    const rtl::OUString& GetFileURL() const { return maFileURL; }
    const std::vector<GalleryObject>& GetObjects() const { return maObjects; }

    /** Appends the object unless the theme holds its URL already. */
    void InsertObject(const GalleryObject& rObject);

    /** Reads a theme file; null when it is none. */
    static std::unique_ptr<GalleryTheme> Read(const rtl::OUString& rFileURL);
    /** Writes the theme to its file (through a temporary file); false when it cannot. */
    bool Write() const;

private:
    sal_uInt32 mnId;
    rtl::OUString maName;
    rtl::OUString maFileURL;
    std::vector<GalleryObject> maObjects;
};

class Gallery
{
public:
    /** The gallery of the folders of the path (file URLs separated by ";"). */
    explicit Gallery(const rtl::OUString& rPath);

    /** The gallery of the office's gallery path; made again when that path changed. */
    static Gallery* GetGalleryInstance();

    /** The URL of the user's folder (the path's last); empty for an empty path. */
    const rtl::OUString& GetUserFolder() const { return maUserFolder; }
    const std::vector<std::unique_ptr<GalleryTheme>>& GetThemes() const { return maThemes; }
    GalleryTheme* FindTheme(sal_uInt32 nId) const;
    GalleryTheme* FindTheme(const rtl::OUString& rName) const;

    /** Adds the URL to the theme and writes the theme into the user's folder; a theme that does
        not exist yet is made there. False when the theme cannot be written. */
    bool InsertURL(sal_uInt32 nThemeId, const rtl::OUString& rURL, sal_uInt32 nFormat);

    /** Writes the bytes as a new file of the name into the user's folder and gives its URL. An
        existing file of that name is kept: the new file gets a name of its own ("name-2.wav").
        A name that is no plain file name, or a theme file's, gives no file; so does a failure.
        Empty then. */
    rtl::OUString WriteNewFile(const rtl::OUString& rName, const std::vector<sal_uInt8>& rData);

    // ---- the object the user picked in the theme browser, to insert it -------------------
    /** Picks the theme's object at the position, to be linked (bAsLink) or copied in; false
        (and nothing picked) when the theme or the position does not exist. */
    bool SelectObject(sal_uInt32 nThemeId, size_t nPos, bool bAsLink);
    /** Reads the picked graphic through the graphic filter; false (the graphic unchanged) when
        nothing is picked, it is no graphic or the file cannot be read. */
    bool GetGraphic(Graphic& rGraphic) const;
    /** Whether the picked object is to be linked to its file. */
    bool IsLinkage() const;
    /** The picked object's URL; empty when nothing is picked. */
    rtl::OUString GetURL() const;
    /** The graphic filter's name of the picked object's format; empty when unknown. */
    rtl::OUString GetFilterName() const;

private:
    void ReadFolder(const rtl::OUString& rFolder);

    rtl::OUString maPath;
    rtl::OUString maUserFolder;
    std::vector<std::unique_ptr<GalleryTheme>> maThemes;
    std::optional<GalleryObject> moSelected;
    bool mbSelectedAsLink = false;

    friend class GalleryExplorer;
};

/** The gallery as the modules reach it. */
class GalleryExplorer
{
public:
    /** The office's gallery; null when the office has no gallery path. */
    static Gallery* GetGallery();
    /** Appends the object URLs of the theme; false for a theme that does not exist. */
    static bool FillObjList(sal_uInt32 nThemeId, std::vector<rtl::OUString>& rObjList);
    static bool FillObjList(const rtl::OUString& rThemeName, std::vector<rtl::OUString>& rObjList);
    /** Appends the titles of the theme's objects (each the object's file name without its
        extension); false for a theme that does not exist. */
    static bool FillObjListTitle(sal_uInt32 nThemeId, std::vector<rtl::OUString>& rList);
    /** The URL of the theme's object at the position; empty when there is none. */
    static rtl::OUString GetObjURL(sal_uInt32 nThemeId, size_t nPos);
    /** Adds the URL to the theme as an object of the format; false when it cannot be kept. */
    static bool InsertURL(sal_uInt32 nThemeId, const rtl::OUString& rURL,
                          sal_uInt32 nSgaFormat = SGA_FORMAT_GRAPHIC);
};
