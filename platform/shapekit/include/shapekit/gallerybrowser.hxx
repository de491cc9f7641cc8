// The gallery's browser, a child window of the view frame: the themes of the office's gallery
// in one list, the chosen theme's objects in the other; Insert (or a double click on an
// object) picks the object and hands it to the view (".orv:InsertGalleryPic" with the
// object's format), which puts the picture or sound on the page.

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/window.hxx>

#include <vector>

class Gallery;
class ListBox;
class PushButton;
class QfxBindings;
class QfxModule;

class GalleryBrowser : public Window
{
public:
    static constexpr sal_uInt16 LB_THEMES = 1;
    static constexpr sal_uInt16 LB_OBJECTS = 2;
    static constexpr sal_uInt16 BTN_INSERT = 3;
    static constexpr sal_uInt16 SID_INSERT_GALLERY_PIC = 10280;

    /** Shows the office's gallery, its first theme chosen. */
    GalleryBrowser(Window* pParent, QfxBindings* pBindings);

    ListBox& GetThemeList() const { return *mpThemes; }
    ListBox& GetObjectList() const { return *mpObjects; }
    PushButton& GetInsertButton() const { return *mpInsert; }
    /** The chosen theme's objects fill the object list; Insert waits for an object. */
    void ShowChosenTheme();
    /** Picks the chosen object and hands it to the view; false when nothing is chosen or the
        gallery no longer has it. */
    bool InsertChosenObject();

private:
    static long ThemeHdl(void* pThis, void*);
    static long ObjectHdl(void* pThis, void*);
    static long InsertHdl(void* pThis, void*);

    QfxBindings* mpBindings;
    Gallery* mpGallery;
    std::vector<sal_uInt32> maThemeIds;
    ListBox* mpThemes;
    ListBox* mpObjects;
    PushButton* mpInsert;
};

class GalleryChildWindow : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 5960;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    GalleryChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                       QfxChildWinInfo* pInfo);

    GalleryBrowser* GetBrowser() const { return static_cast<GalleryBrowser*>(GetWindow()); }
};
