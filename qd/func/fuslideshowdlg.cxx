// The slide show settings function: the document's settings put into the dialog's items, and the
// confirmed items taken back.

#include <func/fuslideshowdlg.hxx>
#include <viewshell/window.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <pres.hxx>

#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <memory>
#include <vector>

namespace qd
{
namespace
{
// The pen colour is kept as RGB.
constexpr sal_uInt32 PEN_COLOR_MASK = 0xFFFFFF;

// The boolean settings as the dialog's items show them; some the document keeps inverted.
struct FlagEntry
{
    sal_uInt16 nId;
    // A pointer to member lets one loop read and write every flag of whichever settings object it
    // is given.
    bool SlideShowSettings::*pFlag;
    bool bInverted;
};
// One table serves both directions, so a flag added here is both shown and taken back. Comparing
// with bInverted by != undoes itself: mbLockedPages true gives the item true != true, false;
// coming back, false != true gives true again.
constexpr FlagEntry FLAGS[] = {
    {ATTR_PRESENT_SHOW_ALL, &SlideShowSettings::mbAll, false},
    {ATTR_PRESENT_CUSTOM_SHOW, &SlideShowSettings::mbCustomShow, false},
    {ATTR_PRESENT_LOOP, &SlideShowSettings::mbLoop, false},
    {ATTR_PRESENT_ENDLESS, &SlideShowSettings::mbEndless, false},
    {ATTR_PRESENT_AUTOMATIC, &SlideShowSettings::mbManual, false},
    {ATTR_PRESENT_MOUSE_VISIBLE, &SlideShowSettings::mbMouseVisible, false},
    {ATTR_PRESENT_USE_PEN, &SlideShowSettings::mbMouseAsPen, false},
    {ATTR_PRESENT_NAVIGATOR, &SlideShowSettings::mbStartWithNavigator, false},
    {ATTR_PRESENT_CHANGE_ON_CLICK, &SlideShowSettings::mbLockedPages, true},
    {ATTR_PRESENT_ANIMATIONS_OFF, &SlideShowSettings::mbAnimationAllowed, true},
    {ATTR_PRESENT_ALWAYS_ON_TOP, &SlideShowSettings::mbAlwaysOnTop, false},
    {ATTR_PRESENT_FULL_SCREEN, &SlideShowSettings::mbFullScreen, false},
    {ATTR_PRESENT_SHOW_LOGO, &SlideShowSettings::mbShowPauseLogo, false},
};

QdOptions* optionsOf(DocumentType eType)
{
    return GetModuleOptions(eType);
}

// The names the dialog offers, and the first and last slide it shows chosen.
struct PageChoice
{
    // In slide order, though the slides are visited backwards.
    std::vector<rtl::OUString> aNames;
    rtl::OUString aFirst, aLast;
};

// Example with slides A, B, C, where B and C are selected: without a stored name, C becomes both
// first and last, and B no longer counts because aFirst is filled. With A stored as first slide, A
// replaces C when the loop reaches it.
PageChoice choosePages(QdDrawDocument& rDoc, const SlideShowSettings& rSettings)
{
    PageChoice a;
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    // From the last slide: a slide of the stored name wins, else the last selected slide
    // starts and the last slide ends the show.
    for (sal_uInt16 n = nCount; n-- > 0;)
    {
        QdPage* pPage = rDoc.GetQdPage(n, PK_STANDARD);
        // An unnamed slide gets a text with its number, counted from 1, so aName is never empty
        // and an empty stored name matches no slide.
        rtl::OUString aName = pPage->GetName();
        if (aName.isEmpty())
            aName = QdResId(STR_PAGE_NUMBERED).toString() + " " + rtl::OUString::number(n + 1);
        a.aNames.insert(a.aNames.begin(), aName);
        if (aName == rSettings.maPresPage)
            a.aFirst = rSettings.maPresPage;
        else if (pPage->IsSelected() && a.aFirst.isEmpty())
            a.aFirst = aName;
        // The first slide visited is the last of the show, so it fills aLast at once; only a
        // stored name found later replaces it.
        if (aName == rSettings.maPresLastPage)
            a.aLast = rSettings.maPresLastPage;
        else if (a.aLast.isEmpty())
            a.aLast = aName;
    }
    // No stored name matched and no slide is selected: the show starts at the first slide. Without
    // any slides both names stay empty.
    if (a.aFirst.isEmpty() && !a.aNames.empty())
        a.aFirst = a.aNames.front();
    return a;
}

void putSettings(QfxItemSet& rSet, const SlideShowSettings& rSettings, const PageChoice& rPages,
                 DocumentType eType)
{
    // This loop must run before the show-all item is put again below, or the document's own flag
    // would overwrite that correction.
    for (const FlagEntry& r : FLAGS)
        rSet.Put(QfxBoolItem(r.nId, rSettings.*r.pFlag != r.bInverted));
    rSet.Put(QfxStringItem(ATTR_PRESENT_FIRST_PAGE, rPages.aFirst));
    rSet.Put(QfxStringItem(ATTR_PRESENT_LAST_PAGE, rPages.aLast));
    rSet.Put(QfxUInt32Item(ATTR_PRESENT_PEN_COLOR, sal_uInt32(rSettings.mnPenColor)));
    rSet.Put(QfxUInt32Item(ATTR_PRESENT_PAUSE, sal_uInt32(rSettings.mnPauseTimeout)));
    // The start option comes from the options of the document's own type, while the display
    // further down comes from the presentation options for every type. Missing options give false
    // and display 0.
    const QdOptions* pOptions = optionsOf(eType);
    rSet.Put(
        QfxBoolItem(ATTR_PRESENT_START_CURRENT, pOptions && pOptions->IsStartWithActualPage()));
    // A stored first slide no slide bears any more: the dialog offers every slide.
    if (rSettings.maPresPage != rPages.aFirst && !rSettings.mbAll)
        rSet.Put(QfxBoolItem(ATTR_PRESENT_SHOW_ALL, true));
    const QdOptions* pPresentation = optionsOf(DOCUMENT_TYPE_IMPRESS);
    rSet.Put(QfxInt32Item(ATTR_PRESENT_DISPLAY, pPresentation ? pPresentation->GetDisplay() : 0));
}

// Copies what the dialog changed; true when anything did.
bool takeSettings(const QfxItemSet& rSet, SlideShowSettings& rSettings)
{
    bool bChanged = false;
    // Assigns only on a real difference, so bChanged tells whether the document has to be marked
    // as changed.
    const auto take = [&bChanged](auto& rTarget, auto aValue)
    {
        if (rTarget == aValue)
            return;
        rTarget = aValue;
        bChanged = true;
    };
    // An item absent from the set leaves its setting as it was; the same holds for every item
    // below.
    if (const auto* p = rSet.GetItem<QfxStringItem>(ATTR_PRESENT_FIRST_PAGE))
        take(rSettings.maPresPage, p->GetValue());
    if (const auto* p = rSet.GetItem<QfxStringItem>(ATTR_PRESENT_LAST_PAGE))
        take(rSettings.maPresLastPage, p->GetValue());
    // Compared in the same unsigned form putSettings used, so an untouched colour counts as no
    // change. A new one loses its top eight bits: 0x01FF8000 is stored as 0xFF8000.
    if (const auto* p = rSet.GetItem<QfxUInt32Item>(ATTR_PRESENT_PEN_COLOR);
        p && p->GetValue() != sal_uInt32(rSettings.mnPenColor))
    {
        rSettings.mnPenColor = sal_Int32(p->GetValue() & PEN_COLOR_MASK);
        bChanged = true;
    }
    for (const FlagEntry& r : FLAGS)
        if (const auto* p = rSet.GetItem<QfxBoolItem>(r.nId))
            take(rSettings.*r.pFlag, p->GetValue() != r.bInverted);
    if (const auto* p = rSet.GetItem<QfxUInt32Item>(ATTR_PRESENT_PAUSE))
        take(rSettings.mnPauseTimeout, sal_Int32(p->GetValue()));
    return bChanged;
}
} // namespace

FuSlideShowDlg::FuSlideShowDlg(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

// The dialog runs inside this call, so the function returned has already done its work.
FunctionReference FuSlideShowDlg::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                         QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuSlideShowDlg(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuSlideShowDlg::DoExecute(QfxRequest&)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    // A reference into the document: takeSettings writes straight to it, so nothing may be taken
    // over before the dialog is confirmed.
    SlideShowSettings& rSettings = pDoc->getPresentationSettings();
    const PageChoice aPages = choosePages(*pDoc, rSettings);
    QfxItemSet aSet(pDoc->GetItemPool(), ATTR_PRESENT_START, ATTR_PRESENT_END);
    putSettings(aSet, rSettings, aPages, pDoc->GetDocumentType());
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdStartPresentationDialog> pDlg(
        pFactory ? pFactory->CreateStartPresentationDialog(GetWindow(), aSet, aPages.aNames,
                                                           pDoc->GetCustomShowList(true))
                 : nullptr);
    // Without a dialog, or with any result but 1, the document and the options stay untouched.
    if (!pDlg || pDlg->Execute() != 1)
        return;
    // The dialog's values go into the set that held the starting values, and takeSettings compares
    // that set with the settings.
    pDlg->GetAttr(aSet);
    const bool bChanged = takeSettings(aSet, rSettings);
    // The display is kept in the module's options and not in the document, so changing it alone
    // does not mark the document as changed.
    if (QdOptions* pPresentation = optionsOf(DOCUMENT_TYPE_IMPRESS))
        if (const auto* p = aSet.GetItem<QfxInt32Item>(ATTR_PRESENT_DISPLAY))
            pPresentation->SetDisplay(p->GetValue());
    if (bChanged)
        pDoc->SetChanged(true);
}
} // namespace qd
