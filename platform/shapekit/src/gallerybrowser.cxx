// The gallery's browser: themes, their objects, and the pick handed to the view.
#include <shapekit/gallerybrowser.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/dlgcontrols.hxx>
#include <shapekit/gallery.hxx>

#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>

namespace
{
constexpr long GALLERY_MARGIN = 8;
constexpr long GALLERY_LIST_WIDTH = 160;
constexpr long GALLERY_LIST_HEIGHT = 150;
constexpr long GALLERY_BUTTON_HEIGHT = 24;
const Size GALLERY_DEFAULT_SIZE(3 * GALLERY_MARGIN + 2 * GALLERY_LIST_WIDTH,
                                3 * GALLERY_MARGIN + GALLERY_LIST_HEIGHT + GALLERY_BUTTON_HEIGHT);
} // namespace

GalleryBrowser::GalleryBrowser(Window* pParent, QfxBindings* pBindings)
    : Window(pParent), mpBindings(pBindings), mpGallery(GalleryExplorer::GetGallery())
{
    SetText(rtl::OUString(u"Gallery"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    mpThemes = shapekit::placeControl<ListBox>(this, LB_THEMES, GALLERY_MARGIN, GALLERY_MARGIN,
                                               GALLERY_LIST_WIDTH, GALLERY_LIST_HEIGHT);
    mpObjects =
        shapekit::placeControl<ListBox>(this, LB_OBJECTS, 2 * GALLERY_MARGIN + GALLERY_LIST_WIDTH,
                                        GALLERY_MARGIN, GALLERY_LIST_WIDTH, GALLERY_LIST_HEIGHT);
    mpInsert = shapekit::placeControl<PushButton>(
        this, BTN_INSERT, 2 * GALLERY_MARGIN + GALLERY_LIST_WIDTH,
        2 * GALLERY_MARGIN + GALLERY_LIST_HEIGHT, 90, GALLERY_BUTTON_HEIGHT, u"Insert");
    mpThemes->SetSelectHdl(Link(this, &GalleryBrowser::ThemeHdl));
    mpObjects->SetSelectHdl(Link(this, &GalleryBrowser::ObjectHdl));
    mpObjects->SetDoubleClickHdl(Link(this, &GalleryBrowser::InsertHdl));
    mpInsert->SetClickHdl(Link(this, &GalleryBrowser::InsertHdl));
    for (size_t n = 0; mpGallery && n < mpGallery->GetThemes().size(); ++n)
    {
        const GalleryTheme& rTheme = *mpGallery->GetThemes()[n];
        maThemeIds.push_back(rTheme.GetId());
        mpThemes->InsertEntry(rTheme.GetName());
    }
    if (!maThemeIds.empty())
        mpThemes->SelectEntryPos(0);
    ShowChosenTheme();
    SetOutputSizePixel(GALLERY_DEFAULT_SIZE);
}

void GalleryBrowser::ShowChosenTheme()
{
    mpObjects->Clear();
    const sal_uInt16 nTheme = mpThemes->GetSelectEntryPos();
    std::vector<rtl::OUString> aTitles;
    if (nTheme < maThemeIds.size())
        GalleryExplorer::FillObjListTitle(maThemeIds[nTheme], aTitles);
    for (const rtl::OUString& rTitle : aTitles)
        mpObjects->InsertEntry(rTitle);
    mpInsert->Enable(false);
}

bool GalleryBrowser::InsertChosenObject()
{
    const sal_uInt16 nTheme = mpThemes->GetSelectEntryPos();
    const sal_uInt16 nObject = mpObjects->GetSelectEntryPos();
    if (!mpGallery || nTheme >= maThemeIds.size() || nObject == LISTBOX_ENTRY_NOTFOUND)
        return false;
    const GalleryTheme* pTheme = mpGallery->FindTheme(maThemeIds[nTheme]);
    if (!pTheme || nObject >= pTheme->GetObjects().size() ||
        !mpGallery->SelectObject(maThemeIds[nTheme], nObject, false))
        return false;
    const sal_uInt32 nFormat = pTheme->GetObjects()[nObject].nFormat;
    shapekit::ExecuteFromWindow(mpBindings, SID_INSERT_GALLERY_PIC,
                                QfxUInt32Item(SID_INSERT_GALLERY_PIC, nFormat));
    return true;
}

long GalleryBrowser::ThemeHdl(void* pThis, void*)
{
    static_cast<GalleryBrowser*>(pThis)->ShowChosenTheme();
    return 0;
}

long GalleryBrowser::ObjectHdl(void* pThis, void*)
{
    auto* pBrowser = static_cast<GalleryBrowser*>(pThis);
    pBrowser->mpInsert->Enable(pBrowser->mpObjects->GetSelectEntryPos() != LISTBOX_ENTRY_NOTFOUND);
    return 0;
}

long GalleryBrowser::InsertHdl(void* pThis, void*)
{
    static_cast<GalleryBrowser*>(pThis)->InsertChosenObject();
    return 0;
}

void GalleryChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<GalleryChildWindow>(ID, bVisible, pModule, nFlags);
}

GalleryChildWindow::GalleryChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                       QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    // Docked along the frame's bottom, where it covers neither the menus nor the slide.
    SetAlignment(QFX_ALIGN_BOTTOM);
    auto* pBrowser = new GalleryBrowser(pParent, pBindings);
    shapekit::ShowAsSaved(*pBrowser, pInfo);
    SetWindow(pBrowser);
}
