#include <drawdoc.hxx>

#include <DrawViewShell.hxx>

#include <Outliner.hxx>
#include <cusshow.hxx>
#include <pglink.hxx>
#include <qdglob.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>
#include <qdundo.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/timer.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <appframe/linkmgr.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

TYPEINIT1(QdDrawDocument, FmFormModel);

QdDrawDocument* QdDrawDocument::spDocLockedInsertingLinks = nullptr;

namespace
{

rtl::OUString resString(sal_uInt16 id)
{
    return QdResId(id).toString();
}

/** The master part of a layout name ("Name~LT~Outline" gives "Name"). */
rtl::OUString layoutPrefix(const rtl::OUString& layoutName)
{
    const sal_Int32 pos = layoutName.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return pos < 0 ? layoutName : layoutName.copy(0, pos);
}

// The standard layers: programmatic name and display-name resource, in creation order.
struct StandardLayer
{
    const char16_t* programmatic;
    sal_uInt16 resource;
};
constexpr StandardLayer STANDARD_LAYERS[] = {
    {u"LAYER_LAYOUT", STR_LAYER_LAYOUT},
    {u"LAYER_BCKGRND", STR_LAYER_BCKGRND},
    {u"LAYER_BACKGRNDOBJ", STR_LAYER_BCKGRNDOBJ},
    {u"LAYER_CONTROLS", STR_LAYER_CONTROLS},
    {u"LAYER_MEASURELINES", STR_LAYER_MEASURELINES},
};

// Default paper (A4) and the screen slide, in 1/100 mm.
constexpr long PAPER_WIDTH = 21000;
constexpr long PAPER_HEIGHT = 29700;
constexpr long SCREEN_WIDTH = 28000;
constexpr long SCREEN_HEIGHT = 21000;

void copyGeometry(QdPage& to, const QdrPage& from)
{
    to.SetSize(from.GetSize());
    to.SetBorder(from.GetLftBorder(), from.GetUppBorder(), from.GetRgtBorder(),
                 from.GetLwrBorder());
}

void setControlBit(EditEngine& engine, sal_uInt32 bit, bool on)
{
    const sal_uInt32 word = engine.GetControlWord();
    engine.SetControlWord(on ? word | bit : word & ~bit);
}

} // namespace

QdDrawDocument::QdDrawDocument(DocumentType type)
    : meDocType(type), mxStyleSheetPool(new QdStyleSheetPool(GetItemPool(), this)),
      meLanguage(MsLangId::LANGUAGE_SYSTEM), meLanguageCJK(MsLangId::LANGUAGE_SYSTEM),
      meLanguageCTL(MsLangId::LANGUAGE_SYSTEM)
{
    // Without the module's options a presentation and a drawing both show 1:1.
    SetUIScale(Fraction(1, 1));
    SetScaleUnit(QFX_MAPUNIT_100TH_MM);
    SetDefaultFontHeight(847);
    GetItemPool().SetDefaultMetric(QFX_MAPUNIT_100TH_MM);
    GetItemPool().FreezeIdRanges();

    SetStyleSheetPool(mxStyleSheetPool.get());

    // The linguistic defaults are those of the system until options say otherwise.
    const sal_uInt16 western = MsLangId::getRealLanguage(MsLangId::getSystemLanguage());
    SetScriptLanguage(western, EE_CHAR_LANGUAGE);
    SetScriptLanguage(MsLangId::LANGUAGE_DONTKNOW, EE_CHAR_LANGUAGE_CJK);
    SetScriptLanguage(MsLangId::LANGUAGE_DONTKNOW, EE_CHAR_LANGUAGE_CTL);
    maLocale = MsLangId::convertLanguageToLocaleWithFallback(MsLangId::getRealLanguage(meLanguage));

    const sal_uInt16 uiLanguage = MsLangId::getRealLanguage(MsLangId::getSystemUILanguage());
    // Japanese and Korean text sets no extra space between scripts.
    if (uiLanguage == 1041 || uiLanguage == 1042 || uiLanguage == 2066)
        GetItemPool().SetPoolDefaultItem(QvxScriptSpaceItem(false));

    // Both outliners start without online spelling and without summed paragraph spacing (a
    // drawing never sums it; a presentation takes the option, off by default).
    for (QdrOutliner* outliner : {&GetDrawOutliner(), &GetHitTestOutliner()})
    {
        outliner->SetStyleSheetPool(mxStyleSheetPool.get());
        outliner->SetDefaultLanguage(uiLanguage);
        outliner->SetControlWord((outliner->GetControlWord() | EE_CNTRL_DOCUMENT_BASE) &
                                 ~(EE_CNTRL_ONLINESPELLING | EE_CNTRL_ULSPACESUMMATION));
    }

    SetPrinterIndependentLayoutMode(1);

    QdrLayerAdmin& layers = GetLayerAdmin();
    for (const StandardLayer& layer : STANDARD_LAYERS)
        layers.NewLayer(resString(layer.resource));
    layers.SetControlLayerName(resString(STR_LAYER_CONTROLS));
}

QdDrawDocument::~QdDrawDocument()
{
    Broadcast(QdrHint(HINT_MODELCLEARED));
    mpWorkStartupTimer.reset();
    CloseBookmarkDoc();
    // Pages go before the pool their objects' style sheets belong to.
    ClearModel(true);
    if (mpLinkManager)
    {
        mpLinkManager->RemoveAllLinks();
        maPageLinks.clear();
        mpLinkManager.reset();
    }
    mpCustomShowList.reset();
    mpOutliner.reset();
    mpInternalOutliner.reset();
    if (spDocLockedInsertingLinks == this)
        spDocLockedInsertingLinks = nullptr;
    SetStyleSheetPool(nullptr);
    mxStyleSheetPool->SetDocument(nullptr);
}

QdrPage* QdDrawDocument::AllocPage(bool masterPage)
{
    return new QdPage(*this, nullptr, masterPage);
}

QdrModel* QdDrawDocument::AllocModel() const
{
    return new QdDrawDocument(meDocType);
}

qd::UndoManager* QdDrawDocument::GetDocUndoManager() const
{
    return dynamic_cast<qd::UndoManager*>(GetQdrUndoManager());
}

// ---------------------------------------------------------------------------------------------
// page list hooks

void QdDrawDocument::InsertPage(QdrPage* page, sal_uInt16 pos)
{
    FmFormModel::InsertPage(page, pos);
    if (!page)
        return;
    if (auto* qdPage = dynamic_cast<QdPage*>(page))
        ConnectPageLink(*qdPage);
    // pos may ask to append: the page knows where it went
    updatePageObjectsInNotes(page->GetPageNum());
}

void QdDrawDocument::DeletePage(sal_uInt16 pos)
{
    FmFormModel::DeletePage(pos);
    updatePageObjectsInNotes(pos);
}

QdrPage* QdDrawDocument::RemovePage(sal_uInt16 pos)
{
    QdrPage* page = FmFormModel::RemovePage(pos);
    if (auto* qdPage = dynamic_cast<QdPage*>(page))
    {
        DisconnectPageLink(*qdPage);
        if (mpCustomShowList)
            mpCustomShowList->RemovePage(qdPage);
    }
    updatePageObjectsInNotes(pos);
    return page;
}

void QdDrawDocument::MovePage(sal_uInt16 pos, sal_uInt16 newPos)
{
    FmFormModel::MovePage(pos, newPos);
    updatePageObjectsInNotes(std::min(pos, newPos));
}

void QdDrawDocument::InsertMasterPage(QdrPage* page, sal_uInt16 pos)
{
    FmFormModel::InsertMasterPage(page, pos);
    auto* master = dynamic_cast<QdPage*>(page);
    if (master && master->IsMasterPage() && master->GetPageKind() == PK_STANDARD)
        mxStyleSheetPool->AddLayoutFamily(*master);
}

QdrPage* QdDrawDocument::RemoveMasterPage(sal_uInt16 pos)
{
    QdrPage* page = GetMasterPage(pos);
    if (!page || !page->IsMasterPage())
        return nullptr;
    auto* master = dynamic_cast<QdPage*>(page);
    if (master && master->GetPageKind() == PK_STANDARD)
        mxStyleSheetPool->RemoveLayoutFamily(*master);
    return FmFormModel::RemoveMasterPage(pos);
}

void QdDrawDocument::updatePageObjectsInNotes(sal_uInt16 startPos)
{
    // A notes page shows the slide right before it; page 0 and 1 never hold such a notes page.
    if (startPos == 0)
        return;
    const sal_uInt16 n = GetPageCount();
    for (sal_uInt16 i = std::max<sal_uInt16>(startPos, 2); i < n; ++i)
    {
        auto* notes = dynamic_cast<QdPage*>(GetPage(i));
        if (!notes || notes->GetPageKind() != PK_NOTES)
            continue;
        for (sal_uInt32 k = 0; k < notes->GetObjCount(); ++k)
        {
            QdrObject* obj = notes->GetObj(k);
            if (obj->GetObjInventor() == QdrInventor && obj->GetObjIdentifier() == OBJ_PAGE)
                static_cast<QdrPageObj*>(obj)->SetReferencedPage(GetPage(i - 1));
        }
    }
}

void QdDrawDocument::PageListChanged()
{
    maDrawCache.valid = false;
}

void QdDrawDocument::MasterPageListChanged()
{
    maMasterCache.valid = false;
}

// ---------------------------------------------------------------------------------------------
// page access

void QdDrawDocument::rebuild(PageCache& cache, bool masters) const
{
    cache.standard.clear();
    cache.notes.clear();
    cache.handout = nullptr;
    const sal_uInt16 n = masters ? GetMasterPageCount() : GetPageCount();
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        QdPage* page = dynamic_cast<QdPage*>(masters ? GetMasterPage(i) : GetPage(i));
        if (!page)
            continue;
        switch (page->GetPageKind())
        {
        case PK_STANDARD:
            cache.standard.push_back(page);
            break;
        case PK_NOTES:
            cache.notes.push_back(page);
            break;
        case PK_HANDOUT:
            cache.handout = page;
            break;
        }
    }
    cache.valid = true;
}

QdPage* QdDrawDocument::lookup(PageCache& cache, bool masters, sal_uInt16 index,
                               PageKind kind) const
{
    if (!cache.valid)
        rebuild(cache, masters);
    switch (kind)
    {
    case PK_STANDARD:
        return index < cache.standard.size() ? cache.standard[index] : nullptr;
    case PK_NOTES:
        return index < cache.notes.size() ? cache.notes[index] : nullptr;
    case PK_HANDOUT:
        return index == 0 ? cache.handout : nullptr;
    }
    return nullptr;
}

sal_uInt16 QdDrawDocument::count(PageCache& cache, bool masters, PageKind kind) const
{
    if (!cache.valid)
        rebuild(cache, masters);
    switch (kind)
    {
    case PK_STANDARD:
        return sal_uInt16(cache.standard.size());
    case PK_NOTES:
        return sal_uInt16(cache.notes.size());
    case PK_HANDOUT:
        return cache.handout ? 1 : 0;
    }
    return 0;
}

QdPage* QdDrawDocument::GetQdPage(sal_uInt16 index, PageKind kind) const
{
    return lookup(maDrawCache, false, index, kind);
}

sal_uInt16 QdDrawDocument::GetQdPageCount(PageKind kind) const
{
    return count(maDrawCache, false, kind);
}

QdPage* QdDrawDocument::GetMasterQdPage(sal_uInt16 index, PageKind kind) const
{
    return lookup(maMasterCache, true, index, kind);
}

sal_uInt16 QdDrawDocument::GetMasterQdPageCount(PageKind kind) const
{
    return count(maMasterCache, true, kind);
}

sal_uInt16 QdDrawDocument::GetPageNumber(const QdrPage& page) const
{
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == &page)
            return i;
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        if (GetMasterPage(i) == &page)
            return i;
    return 0xFFFF;
}

sal_uInt16 QdDrawDocument::FindPageNumberByName(const rtl::OUString& name, bool& master) const
{
    master = false;
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
    {
        QdPage* page = dynamic_cast<QdPage*>(GetPage(i));
        if (page && page->GetPageKind() != PK_HANDOUT && page->GetName() == name)
            return i;
    }
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
    {
        QdPage* page = dynamic_cast<QdPage*>(GetMasterPage(i));
        if (page && page->GetName() == name)
        {
            master = true;
            return i;
        }
    }
    return 0xFFFF;
}

QdrObject* QdDrawDocument::FindOleObjectByName(const rtl::OUString& name) const
{
    auto search = [&name](const QdrPage* page) -> QdrObject*
    {
        if (!page)
            return nullptr;
        QdrObjListIter iter(*page, IM_DEEPWITHGROUPS);
        while (QdrObject* obj = iter.Next())
        {
            if (obj->GetName() == name)
                return obj;
            if (obj->GetObjInventor() == QdrInventor && obj->GetObjIdentifier() == OBJ_OLE2 &&
                static_cast<QdrOle2Obj*>(obj)->GetPersistName() == name)
                return obj;
        }
        return nullptr;
    };
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        if (QdrObject* obj = search(GetPage(i)))
            return obj;
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        if (QdrObject* obj = search(GetMasterPage(i)))
            return obj;
    return nullptr;
}

void QdDrawDocument::SetChanged(bool changed)
{
    // Without a document shell the model's own flag is all there is.
    FmFormModel::SetChanged(changed);
}

rtl::OUString QdDrawDocument::GetCurrentLayoutName() const
{
    // The page the user looks at wins: the current draw view showing this document.
    if (qd::ViewShellBase* base = qd::ViewShellBase::GetViewShellBase(QfxViewShell::Current()))
    {
        std::shared_ptr<qd::ViewShell> main = base->GetMainViewShell();
        if (main && main->IsA(qd::DrawViewShell::StaticType()) && main->GetDoc() == this)
            if (QdPage* page = main->GetCurrentPage())
                return page->GetLayoutName();
    }
    QdPage* slide = GetQdPage(0, PK_STANDARD);
    return slide ? slide->GetLayoutName() : rtl::OUString();
}

// ---------------------------------------------------------------------------------------------
// languages, settings, layers

void QdDrawDocument::SetScriptLanguage(sal_uInt16 language, sal_uInt16 which)
{
    sal_uInt16* stored = nullptr;
    switch (which)
    {
    case EE_CHAR_LANGUAGE:
        stored = &meLanguage;
        break;
    case EE_CHAR_LANGUAGE_CJK:
        stored = &meLanguageCJK;
        break;
    case EE_CHAR_LANGUAGE_CTL:
        stored = &meLanguageCTL;
        break;
    default:
        return;
    }
    if (*stored == language)
        return;
    *stored = language;
    const sal_uInt16 uiLanguage = MsLangId::getRealLanguage(MsLangId::getSystemUILanguage());
    GetDrawOutliner().SetDefaultLanguage(uiLanguage);
    GetHitTestOutliner().SetDefaultLanguage(uiLanguage);
    GetItemPool().SetPoolDefaultItem(QvxLanguageItem(language, which));
    SetChanged(true);
}

sal_uInt16 QdDrawDocument::GetScriptLanguage(sal_uInt16 which) const
{
    switch (which)
    {
    case EE_CHAR_LANGUAGE_CJK:
        return meLanguageCJK;
    case EE_CHAR_LANGUAGE_CTL:
        return meLanguageCTL;
    default:
        return meLanguage;
    }
}

void QdDrawDocument::SetPrinterIndependentLayoutMode(sal_Int32 mode)
{
    if (mode != 1 && mode != 2)
        return;
    // With a shell the shell's reference device would follow here.
    mnPrinterIndependentLayout = mode;
}

void QdDrawDocument::SetUiLayerNames()
{
    QdrLayerAdmin& admin = GetLayerAdmin();
    for (sal_uInt16 i = 0; i < admin.GetLayerCount(); ++i)
    {
        QdrLayer* layer = admin.GetLayer(i);
        for (const StandardLayer& standard : STANDARD_LAYERS)
            if (layer->GetName() == rtl::OUString(standard.programmatic))
            {
                layer->SetName(resString(standard.resource));
                break;
            }
    }
}

void QdDrawDocument::SetProgrammaticLayerNames()
{
    QdrLayerAdmin& admin = GetLayerAdmin();
    rtl::OUString display[std::size(STANDARD_LAYERS)];
    for (std::size_t k = 0; k < std::size(STANDARD_LAYERS); ++k)
        display[k] = resString(STANDARD_LAYERS[k].resource);
    // Only the standard layers' places: a user layer named like one keeps its name.
    const sal_uInt16 n =
        std::min<sal_uInt16>(admin.GetLayerCount(), sal_uInt16(std::size(STANDARD_LAYERS)));
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        QdrLayer* layer = admin.GetLayer(i);
        for (std::size_t k = 0; k < std::size(STANDARD_LAYERS); ++k)
            if (layer->GetName() == display[k])
            {
                layer->SetName(rtl::OUString(STANDARD_LAYERS[k].programmatic));
                break;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// outliners, custom shows

void QdDrawDocument::setupOutliner(qd::Outliner& outliner) const
{
    outliner.SetDefTab(GetDefaultTabulator());
    outliner.SetStyleSheetPool(mxStyleSheetPool.get());
}

qd::Outliner* QdDrawDocument::GetOrCreateOutliner(bool create)
{
    if (!mpOutliner && create)
    {
        mpOutliner = std::make_unique<qd::Outliner>(this, OUTLINERMODE_TEXTOBJECT);
        setupOutliner(*mpOutliner);
    }
    return mpOutliner.get();
}

qd::Outliner* QdDrawDocument::GetInternalOutliner(bool create)
{
    if (!mpInternalOutliner && create)
    {
        mpInternalOutliner = std::make_unique<qd::Outliner>(this, OUTLINERMODE_TEXTOBJECT);
        // Model-level text work: nothing to show and nothing the user undoes.
        mpInternalOutliner->SetUpdateMode(false);
        mpInternalOutliner->EnableUndo(false);
        setupOutliner(*mpInternalOutliner);
    }
    return mpInternalOutliner.get();
}

void QdDrawDocument::EnableOnlineSpelling(bool on)
{
    mbOnlineSpell = on;
    if (mpOutliner)
        setControlBit(*mpOutliner, EE_CNTRL_ONLINESPELLING, on);
    if (mpInternalOutliner)
        setControlBit(*mpInternalOutliner, EE_CNTRL_ONLINESPELLING, on);
    setControlBit(GetDrawOutliner(), EE_CNTRL_ONLINESPELLING, on);
}

QdCustomShowList* QdDrawDocument::GetCustomShowList(bool create)
{
    if (!mpCustomShowList && create)
        mpCustomShowList = std::make_unique<QdCustomShowList>();
    return mpCustomShowList.get();
}

// ---------------------------------------------------------------------------------------------
// links and the bookmark document

void QdDrawDocument::CreateLinkManager()
{
    if (!mpLinkManager)
        mpLinkManager = std::make_unique<qfx2::LinkManager>();
}

sal_uInt16 QdDrawDocument::GetLinkCount() const
{
    return mpLinkManager ? mpLinkManager->GetLinkCount() : 0;
}

void QdDrawDocument::UpdateAllLinks()
{
    if (spDocLockedInsertingLinks || !mpLinkManager || !mpLinkManager->GetLinkCount())
        return;
    spDocLockedInsertingLinks = this;
    // The link manager asks the user before any file the links name is read.
    mpLinkManager->UpdateAllLinks(true, true, false, nullptr);
    if (spDocLockedInsertingLinks == this)
        spDocLockedInsertingLinks = nullptr;
}

QdPageLink* QdDrawDocument::GetPageLink(const QdPage& page) const
{
    auto it = maPageLinks.find(&page);
    return it == maPageLinks.end() ? nullptr : it->second;
}

void QdDrawDocument::ConnectPageLink(QdPage& page)
{
    if (!mpLinkManager || GetPageLink(page) || page.GetModel() != this)
        return;
    const rtl::OUString fileName = page.GetFileName();
    const rtl::OUString bookmarkName = page.GetBookmarkName();
    if (fileName.isEmpty() || bookmarkName.isEmpty() || page.GetPageKind() != PK_STANDARD ||
        page.IsMasterPage() || !mbNewOrLoadCompleted)
        return;
    auto* link = new QdPageLink(page, fileName, bookmarkName);
    const rtl::OUString filterName = resString(STR_IMPRESS_DOCUMENT);
    mpLinkManager->InsertFileLink(*link, qfx2::OBJECT_CLIENT_FILE, fileName, &filterName,
                                  &bookmarkName);
    maPageLinks[&page] = link;
    link->GetRealObject();
}

void QdDrawDocument::DisconnectPageLink(QdPage& page)
{
    auto it = maPageLinks.find(&page);
    if (it == maPageLinks.end())
        return;
    QdPageLink* link = it->second;
    maPageLinks.erase(it);
    if (mpLinkManager)
        mpLinkManager->Remove(link);
}

QdDrawDocument* QdDrawDocument::OpenBookmarkDoc(const rtl::OUString& fileName)
{
    if (fileName.isEmpty() || fileName == maBookmarkFile)
        return mpBookmarkDoc.get();
    // Loading another file takes a document shell and its import filters; without them no
    // filter is found for the file, which is the read error.
    ErrorBox(nullptr, WB_OK, resString(STR_READ_DATA_ERROR)).Execute();
    CloseBookmarkDoc();
    return nullptr;
}

void QdDrawDocument::ForEachBookmarkMaster(QdDrawDocument& bookmarkDoc,
                                           const std::vector<rtl::OUString>* names,
                                           sal_uInt16 slideCount,
                                           InsertBookmarkAsPage_PageFunctorBase& functor)
{
    auto masterOf = [&bookmarkDoc](sal_uInt16 slideIndex) -> QdPage*
    {
        QdPage* slide = bookmarkDoc.GetQdPage(slideIndex, PK_STANDARD);
        return slide && slide->TRG_HasMasterPage()
                   ? dynamic_cast<QdPage*>(&slide->TRG_GetMasterPage())
                   : nullptr;
    };
    if (names)
    {
        for (const rtl::OUString& name : *names)
        {
            bool master = false;
            const sal_uInt16 pos = bookmarkDoc.FindPageNumberByName(name, master);
            auto* page =
                pos == 0xFFFF || master ? nullptr : dynamic_cast<QdPage*>(bookmarkDoc.GetPage(pos));
            if (!page || page->GetPageKind() != PK_STANDARD)
                continue;
            if (QdPage* masterPage = masterOf(sal_uInt16((pos - 1) / 2)))
                functor(*this, *masterPage);
        }
        return;
    }
    for (sal_uInt16 i = 0; i < slideCount; ++i)
        if (QdPage* masterPage = masterOf(i))
            functor(*this, *masterPage);
}

void QdDrawDocument::CloseBookmarkDoc()
{
    mpBookmarkDoc.reset();
    maBookmarkFile = rtl::OUString();
}

// ---------------------------------------------------------------------------------------------
// completion of a new or loaded document

void QdDrawDocument::CompleteNewOrLoad(DocCreationMode mode)
{
    if (mode == NEW_DOC)
        mxStyleSheetPool->EnsurePseudoSheets();
    else
    {
        RepairMasterPageOrder();
        for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        {
            auto* page = dynamic_cast<QdPage*>(GetPage(i));
            auto* master = page && page->TRG_HasMasterPage()
                               ? dynamic_cast<QdPage*>(&page->TRG_GetMasterPage())
                               : nullptr;
            if (master && master->GetLayoutName() != page->GetLayoutName())
                page->SetLayoutName(master->GetLayoutName());
        }
        for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        {
            auto* master = dynamic_cast<QdPage*>(GetMasterPage(i));
            if (!master)
                continue;
            const rtl::OUString name = layoutPrefix(master->GetLayoutName());
            if (master->GetRealName() != name)
                master->SetName(name);
            QdrObject* background = master->GetPresObj(PRESOBJ_BACKGROUND);
            if (!background)
                continue;
            if (master->GetPageKind() != PK_STANDARD)
            {
                // Only slides show a background object.
                master->RemovePresObj(background);
                delete master->RemoveObject(background->GetOrdNum());
            }
            else if (background->GetOrdNum() != 0)
                master->SetObjectOrdNum(background->GetOrdNum(), 0);
        }
        SetUiLayerNames();
        mxStyleSheetPool->LocalizeStandardNames();
        mxStyleSheetPool->EnsurePseudoSheets();
    }

    SetDefaultStyleSheet(dynamic_cast<QfxStyleSheet*>(
        mxStyleSheetPool->Find(resString(STR_STANDARD_STYLESHEET_NAME), QFX_STYLE_FAMILY_PARA)));
    QdrOutliner& drawOutliner = GetDrawOutliner();
    drawOutliner.SetStyleSheetPool(mxStyleSheetPool.get());
    setControlBit(drawOutliner, EE_CNTRL_ONLINESPELLING, mbOnlineSpell);
    GetHitTestOutliner().SetStyleSheetPool(mxStyleSheetPool.get());
    if (mpOutliner)
        mpOutliner->SetStyleSheetPool(mxStyleSheetPool.get());
    if (mpInternalOutliner)
        mpInternalOutliner->SetStyleSheetPool(mxStyleSheetPool.get());

    if (mode == DOC_LOADED)
    {
        for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        {
            auto* master = dynamic_cast<QdPage*>(GetMasterPage(i));
            if (master && master->GetPageKind() == PK_STANDARD)
                mxStyleSheetPool->CreateLayoutSheets(master->GetRealName());
        }
        for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
            if (auto* page = dynamic_cast<QdPage*>(GetPage(i)))
                fixPresentationObjects(*page);
        for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
            if (auto* master = dynamic_cast<QdPage*>(GetMasterPage(i)))
                fixPresentationObjects(*master);
    }

    mbNewOrLoadCompleted = true;

    // Slides loaded as links connect now that the document is complete.
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<QdPage*>(GetPage(i));
        if (page && page->GetPageKind() == PK_STANDARD && !page->GetFileName().isEmpty() &&
            !page->GetBookmarkName().isEmpty())
        {
            DisconnectPageLink(*page);
            ConnectPageLink(*page);
        }
    }

    UpdateAllLinks();
    SetChanged(false);
}

void QdDrawDocument::fixPresentationObjects(QdPage& page)
{
    qd::ShapeList& list = page.GetPresentationShapeList();
    if (list.IsEmpty())
        return;
    const rtl::OUString layout = layoutPrefix(page.GetLayoutName());
    QfxStyleSheet* titleSheet =
        dynamic_cast<QfxStyleSheet*>(mxStyleSheetPool->FindTitleSheet(layout));
    const std::vector<QfxStyleSheetBase*> outlineSheets =
        mxStyleSheetPool->CollectOutlineSheets(layout);

    for (QdrObject* obj = list.NextObjectAfter(nullptr); obj; obj = list.NextObjectAfter(obj))
    {
        if (obj->GetObjInventor() != QdrInventor)
            continue;
        OutlinerParaObject* text = obj->GetOutlinerParaObject();
        const sal_uInt16 id = obj->GetObjIdentifier();
        if (id == OBJ_TITLETEXT)
        {
            if (text && text->GetOutlinerMode() == OUTLINERMODE_DONTKNOW)
                text->SetOutlinerMode(OUTLINERMODE_TITLEOBJECT);
            if (titleSheet)
                obj->NbcSetStyleSheet(titleSheet, true);
        }
        else if (id == OBJ_OUTLINETEXT)
        {
            if (text && text->GetOutlinerMode() == OUTLINERMODE_DONTKNOW)
                text->SetOutlinerMode(OUTLINERMODE_OUTLINEOBJECT);
            for (std::size_t level = 0; level < outlineSheets.size(); ++level)
            {
                auto* sheet = dynamic_cast<QfxStyleSheet*>(outlineSheets[level]);
                if (!sheet)
                    continue;
                obj->StartListening(*sheet);
                if (level == 0)
                    obj->NbcSetStyleSheet(sheet, true);
            }
        }
        auto* textObj = dynamic_cast<QdrTextObj*>(obj);
        if (textObj && obj->IsEmptyPresObj())
        {
            const PresObjKind kind = page.GetPresObjKind(obj);
            const rtl::OUString prompt = page.GetPresObjText(kind);
            if (!prompt.isEmpty())
            {
                qd::Outliner* outliner = GetInternalOutliner();
                page.SetObjText(textObj, outliner, kind, prompt);
                obj->NbcSetStyleSheet(page.GetStyleSheetForPresObj(kind), true);
                outliner->Clear();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// first pages and the start-up delay

void QdDrawDocument::CreateFirstPages(const QdDrawDocument* refDoc)
{
    const sal_uInt16 pageCount = GetPageCount();
    if (pageCount > 1)
        return;
    const Size defaultSize(PAPER_WIDTH, PAPER_HEIGHT);

    auto* handout = static_cast<QdPage*>(AllocPage(false));
    handout->SetPageKind(PK_HANDOUT);
    QdPage* refHandout = refDoc ? refDoc->GetQdPage(0, PK_HANDOUT) : nullptr;
    if (refHandout)
        copyGeometry(*handout, *refHandout);
    else
    {
        handout->SetSize(defaultSize);
        handout->SetBorder(0, 0, 0, 0);
    }
    handout->SetName(resString(STR_HANDOUT));
    InsertPage(handout, 0);

    auto* handoutMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*handoutMaster, *handout);
    handoutMaster->SetPageKind(PK_HANDOUT);
    InsertMasterPage(handoutMaster, 0);
    handout->TRG_SetMasterPage(*handoutMaster);

    QdPage* slide = nullptr;
    const bool hadPage = pageCount == 1;
    if (hadPage)
        slide = dynamic_cast<QdPage*>(GetPage(1));
    if (!slide)
    {
        slide = static_cast<QdPage*>(AllocPage(false));
        QdPage* refSlide = refDoc ? refDoc->GetQdPage(0, PK_STANDARD) : nullptr;
        if (refSlide)
            copyGeometry(*slide, *refSlide);
        else if (meDocType == DOCUMENT_TYPE_DRAW)
        {
            // Without a printer the borders are the fixed 10 mm.
            slide->SetSize(defaultSize);
            slide->SetBorder(1000, 1000, 1000, 1000);
        }
        else
        {
            slide->SetSize(Size(SCREEN_WIDTH, SCREEN_HEIGHT));
            slide->SetBorder(0, 0, 0, 0);
        }
        InsertPage(slide, 1);
    }

    auto* slideMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*slideMaster, *slide);
    InsertMasterPage(slideMaster, 1);
    slide->TRG_SetMasterPage(*slideMaster);
    if (hadPage)
        slideMaster->SetLayoutName(slide->GetLayoutName());

    auto* notes = static_cast<QdPage*>(AllocPage(false));
    QdPage* refNotes = refDoc ? refDoc->GetQdPage(0, PK_NOTES) : nullptr;
    if (refNotes)
        copyGeometry(*notes, *refNotes);
    else
    {
        Size size = defaultSize;
        if (size.Height() < size.Width())
            size = Size(size.Height(), size.Width());
        notes->SetSize(size);
        notes->SetBorder(0, 0, 0, 0);
    }
    notes->SetPageKind(PK_NOTES);
    InsertPage(notes, 2);
    if (hadPage)
        notes->SetLayoutName(slide->GetLayoutName());

    auto* notesMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*notesMaster, *notes);
    notesMaster->SetPageKind(PK_NOTES);
    InsertMasterPage(notesMaster, 2);
    notes->TRG_SetMasterPage(*notesMaster);
    if (hadPage)
        notesMaster->SetLayoutName(slide->GetLayoutName());

    mpWorkStartupTimer = std::make_unique<Timer>();
    mpWorkStartupTimer->SetTimeout(2000);
    mpWorkStartupTimer->SetTimeoutHdl(LINK(this, QdDrawDocument, WorkStartupHdl));
    mpWorkStartupTimer->Start();
    SetChanged(false);
}

IMPL_LINK_NOARG(QdDrawDocument, WorkStartupHdl)
{
    const bool changed = IsChanged();
    if (QdPage* handoutMaster = GetMasterQdPage(0, PK_HANDOUT))
        if (handoutMaster->GetAutoLayout() == AUTOLAYOUT_NONE)
            handoutMaster->SetAutoLayout(AUTOLAYOUT_HANDOUT6, true, true);
    // The first slide's layout depends on the shell's application; without a shell it stays.
    if (QdPage* notes = GetQdPage(0, PK_NOTES))
        if (notes->GetAutoLayout() == AUTOLAYOUT_NONE)
            notes->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
    SetChanged(changed);
    return 0;
}

bool QdDrawDocument::IsStartupDelayRunning() const
{
    return mpWorkStartupTimer && mpWorkStartupTimer->IsActive();
}

void QdDrawDocument::StopWorkStartupDelay()
{
    if (!mpWorkStartupTimer)
        return;
    if (mpWorkStartupTimer->IsActive())
    {
        mpWorkStartupTimer->Stop();
        WorkStartupHdl(nullptr);
    }
    mpWorkStartupTimer.reset();
}

// ---------------------------------------------------------------------------------------------
// new and duplicated slides

namespace
{

// The previous slide and notes pair around the page the user works on.
bool findPair(const QdDrawDocument& doc, const QdPage& actual, QdPage*& slide, QdPage*& notes)
{
    const sal_uInt16 num = actual.GetPageNum();
    if (num == QDRPAGE_NOTFOUND || actual.IsMasterPage() || actual.GetModel() != &doc ||
        actual.GetPageKind() == PK_HANDOUT)
        return false;
    if (actual.GetPageKind() == PK_NOTES)
    {
        notes = const_cast<QdPage*>(&actual);
        slide = num > 0 ? dynamic_cast<QdPage*>(doc.GetPage(num - 1)) : nullptr;
    }
    else
    {
        slide = const_cast<QdPage*>(&actual);
        notes = dynamic_cast<QdPage*>(doc.GetPage(num + 1));
    }
    return slide && notes && slide->GetPageKind() == PK_STANDARD &&
           notes->GetPageKind() == PK_NOTES;
}

// The ids of the background and the background-objects layers; QDRLAYER_NOTFOUND for a missing one.
void backgroundLayerIds(const QdrLayerAdmin& admin, QdrLayerID& background, QdrLayerID& objects)
{
    background = admin.GetLayerID(resString(STR_LAYER_BCKGRND), false);
    objects = admin.GetLayerID(resString(STR_LAYER_BCKGRNDOBJ), false);
}

} // namespace

void QdDrawDocument::setupNewPage(const QdPage& reference, QdPage* page, const rtl::OUString& name,
                                  sal_uInt16 pos, bool backgroundVisible,
                                  bool backgroundObjectsVisible)
{
    // The page is the reference's copy or has its geometry already.
    page->SetName(name);
    InsertPage(page, pos);
    SetOfByte visible = reference.TRG_GetMasterPageVisibleLayers();
    QdrLayerID background;
    QdrLayerID backgroundObjects;
    backgroundLayerIds(GetLayerAdmin(), background, backgroundObjects);
    if (background != QDRLAYER_NOTFOUND)
        visible.Set(background, backgroundVisible);
    if (backgroundObjects != QDRLAYER_NOTFOUND)
        visible.Set(backgroundObjects, backgroundObjectsVisible);
    page->TRG_SetMasterPageVisibleLayers(visible);
}

sal_uInt16 QdDrawDocument::insertSlidePair(const QdPage& actualPage, QdPage& prevSlide,
                                           QdPage& prevNotes, QdPage* slide, QdPage* notes,
                                           const rtl::OUString& standardName,
                                           const rtl::OUString& notesName, bool backgroundVisible,
                                           bool backgroundObjectsVisible)
{
    rtl::OUString notesPageName = notesName;
    sal_uInt16 slidePos;
    if (actualPage.GetPageKind() == PK_NOTES)
        slidePos = sal_uInt16(prevNotes.GetPageNum() + 1);
    else
    {
        slidePos = sal_uInt16(prevSlide.GetPageNum() + 2);
        notesPageName = standardName;
    }
    setupNewPage(prevSlide, slide, standardName, slidePos, backgroundVisible,
                 backgroundObjectsVisible);
    notes->SetPageKind(PK_NOTES);
    setupNewPage(prevNotes, notes, notesPageName, sal_uInt16(slidePos + 1), backgroundVisible,
                 backgroundObjectsVisible);
    return sal_uInt16(slide->GetPageNum() / 2);
}

sal_uInt16 QdDrawDocument::InsertNewSlide(const QdPage& actualPage, PageKind,
                                          const rtl::OUString& standardName,
                                          const rtl::OUString& notesName, AutoLayout standardLayout,
                                          AutoLayout notesLayout, bool backgroundVisible,
                                          bool backgroundObjectsVisible)
{
    QdPage* prevSlide = nullptr;
    QdPage* prevNotes = nullptr;
    if (!findPair(*this, actualPage, prevSlide, prevNotes))
        return 0xFFFF;
    if (actualPage.GetPageKind() == PK_NOTES)
        standardLayout = AUTOLAYOUT_TITLE_CONTENT;
    else
        notesLayout = prevNotes->GetAutoLayout();

    auto* slide = static_cast<QdPage*>(AllocPage(false));
    copyGeometry(*slide, *prevSlide);
    if (prevSlide->TRG_HasMasterPage())
        slide->TRG_SetMasterPage(prevSlide->TRG_GetMasterPage());
    slide->SetLayoutName(prevSlide->GetLayoutName());
    slide->SetAutoLayout(standardLayout, true);
    slide->setHeaderFooterSettings(prevSlide->getHeaderFooterSettings());
    slide->setTransitionType(prevSlide->getTransitionType());
    slide->setTransitionSubtype(prevSlide->getTransitionSubtype());
    slide->setTransitionDirection(prevSlide->getTransitionDirection());
    slide->setTransitionFadeColor(prevSlide->getTransitionFadeColor());
    slide->setTransitionDuration(prevSlide->getTransitionDuration());
    slide->SetPresChange(prevSlide->GetPresChange());
    slide->SetTime(prevSlide->GetTime());

    auto* notes = static_cast<QdPage*>(AllocPage(false));
    copyGeometry(*notes, *prevNotes);
    notes->SetPageKind(PK_NOTES);
    if (prevNotes->TRG_HasMasterPage())
        notes->TRG_SetMasterPage(prevNotes->TRG_GetMasterPage());
    notes->SetLayoutName(prevNotes->GetLayoutName());
    notes->SetAutoLayout(notesLayout, true);
    notes->setHeaderFooterSettings(prevNotes->getHeaderFooterSettings());
    return insertSlidePair(actualPage, *prevSlide, *prevNotes, slide, notes, standardName,
                           notesName, backgroundVisible, backgroundObjectsVisible);
}

sal_uInt16 QdDrawDocument::DuplicateSlide(const QdPage& actualPage, PageKind,
                                          const rtl::OUString& standardName,
                                          const rtl::OUString& notesName, AutoLayout, AutoLayout,
                                          bool backgroundVisible, bool backgroundObjectsVisible)
{
    QdPage* prevSlide = nullptr;
    QdPage* prevNotes = nullptr;
    if (!findPair(*this, actualPage, prevSlide, prevNotes))
        return 0xFFFF;
    auto* slide = static_cast<QdPage*>(prevSlide->Clone());
    auto* notes = static_cast<QdPage*>(prevNotes->Clone());
    return insertSlidePair(actualPage, *prevSlide, *prevNotes, slide, notes, standardName,
                           notesName, backgroundVisible, backgroundObjectsVisible);
}

namespace
{

// Whether the slide's master shows the background and the background-objects layers.
void visibleBackgroundLayers(const QdDrawDocument& doc, const QdPage& slide, bool& background,
                             bool& objects)
{
    const SetOfByte& visible = slide.TRG_GetMasterPageVisibleLayers();
    QdrLayerID bg;
    QdrLayerID bgObj;
    backgroundLayerIds(doc.GetLayerAdmin(), bg, bgObj);
    background = bg != QDRLAYER_NOTFOUND && visible.IsSet(bg);
    objects = bgObj != QDRLAYER_NOTFOUND && visible.IsSet(bgObj);
}

} // namespace

sal_uInt16 QdDrawDocument::InsertNewSlide(sal_uInt16 slideIndex)
{
    QdPage* slide = GetQdPage(slideIndex, PK_STANDARD);
    if (!slide)
        return 0xFFFF;
    bool background = false;
    bool objects = false;
    visibleBackgroundLayers(*this, *slide, background, objects);
    return InsertNewSlide(*slide, PK_STANDARD, rtl::OUString(), rtl::OUString(),
                          slide->GetAutoLayout(), slide->GetAutoLayout(), background, objects);
}

sal_uInt16 QdDrawDocument::DuplicateSlide(sal_uInt16 slideIndex)
{
    QdPage* slide = GetQdPage(slideIndex, PK_STANDARD);
    if (!slide)
        return 0xFFFF;
    bool background = false;
    bool objects = false;
    visibleBackgroundLayers(*this, *slide, background, objects);
    return DuplicateSlide(*slide, PK_STANDARD, rtl::OUString(), rtl::OUString(),
                          slide->GetAutoLayout(), slide->GetAutoLayout(), background, objects);
}

// ---------------------------------------------------------------------------------------------
// moving, selecting, repairing

bool QdDrawDocument::movePageWithUndo(sal_uInt16 from, sal_uInt16 to)
{
    QdrPage* page = GetPage(from);
    if (!page || to >= GetPageCount())
        return false;
    AddUndo(GetQdrUndoFactory().CreateUndoSetPageNum(*page, from, to));
    MovePage(from, to);
    return true;
}

bool QdDrawDocument::MoveSelectedPages(sal_uInt16 target)
{
    BegUndo(resString(STR_UNDO_MOVEPAGES));
    std::vector<QdPage*> selected;
    const sal_uInt16 slides = GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < slides; ++i)
    {
        QdPage* slide = GetQdPage(i, PK_STANDARD);
        if (slide->IsSelected())
            selected.push_back(slide);
    }

    if (target != 0xFFFF && GetQdPage(target, PK_STANDARD))
    {
        while (target > 0 && GetQdPage(target, PK_STANDARD)->IsSelected())
            --target;
        if (target == 0 && GetQdPage(0, PK_STANDARD)->IsSelected())
            target = 0xFFFF;
    }

    bool moved = false;
    if (target == 0xFFFF)
    {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        {
            const sal_uInt16 pos = (*it)->GetPageNum();
            if (!movePageWithUndo(pos, 1) || !movePageWithUndo(sal_uInt16(pos + 1), 2))
                break;
            moved = true;
        }
    }
    else
    {
        sal_uInt16 targetPos = sal_uInt16(2 * target + 1);
        for (QdPage* slide : selected)
        {
            const sal_uInt16 pos = slide->GetPageNum();
            if (pos == QDRPAGE_NOTFOUND)
                break;
            if (pos > targetPos)
            {
                targetPos = sal_uInt16(targetPos + 2);
                if (pos != targetPos)
                {
                    if (!movePageWithUndo(pos, targetPos) ||
                        !movePageWithUndo(sal_uInt16(pos + 1), sal_uInt16(targetPos + 1)))
                        break;
                    moved = true;
                }
            }
            else if (pos < targetPos)
            {
                if (!movePageWithUndo(sal_uInt16(pos + 1), sal_uInt16(targetPos + 1)) ||
                    !movePageWithUndo(pos, targetPos))
                    break;
                moved = true;
            }
            targetPos = slide->GetPageNum();
        }
    }
    EndUndo();
    return moved;
}

void QdDrawDocument::SetPageSelection(QdPage& page, bool selected)
{
    const sal_uInt16 num = page.GetPageNum();
    if (page.IsMasterPage() || page.GetModel() != this || num == QDRPAGE_NOTFOUND)
    {
        if (page.GetPageKind() != PK_HANDOUT)
            page.SetSelected(selected);
        return;
    }
    switch (page.GetPageKind())
    {
    case PK_STANDARD:
    {
        page.SetSelected(selected);
        auto* notes = dynamic_cast<QdPage*>(GetPage(num + 1));
        if (notes && notes->GetPageKind() == PK_NOTES)
            notes->SetSelected(selected);
        break;
    }
    case PK_NOTES:
    {
        page.GetPresObjNotes(num >= 2 ? sal_uInt16((num - 2) / 2) : 0);
        page.SetSelected(selected);
        auto* slide = num > 0 ? dynamic_cast<QdPage*>(GetPage(num - 1)) : nullptr;
        if (slide && slide->GetPageKind() == PK_STANDARD)
            slide->SetSelected(selected);
        break;
    }
    case PK_HANDOUT:
        break;
    }
}

void QdDrawDocument::RepairMasterPageOrder()
{
    sal_uInt16 n = GetMasterPageCount();
    if (n < 2)
        return;
    auto kindAt = [this](sal_uInt16 pos)
    {
        auto* page = dynamic_cast<QdPage*>(GetMasterPage(pos));
        return page ? page->GetPageKind() : PageKind(-1);
    };
    bool ordered = true;
    for (sal_uInt16 i = 1; i < n && ordered; ++i)
        ordered = kindAt(i) == (i % 2 ? PK_STANDARD : PK_NOTES);
    if (ordered)
        return;

    sal_uInt16 s = 1;
    bool endedEarly = false;
    while (s < n)
    {
        if (kindAt(s) != PK_STANDARD)
        {
            sal_uInt16 found = 0xFFFF;
            for (sal_uInt16 k = sal_uInt16(s + 1); k < n && found == 0xFFFF; ++k)
                if (kindAt(k) == PK_STANDARD)
                    found = k;
            if (found == 0xFFFF)
            {
                endedEarly = true;
                break;
            }
            MoveMasterPage(found, s);
        }
        auto* standard = static_cast<QdPage*>(GetMasterPage(s));
        const rtl::OUString layout = standard->GetLayoutName();
        auto isNotesOf = [&](sal_uInt16 pos)
        {
            auto* page = dynamic_cast<QdPage*>(GetMasterPage(pos));
            return page && page->GetPageKind() == PK_NOTES && page->GetLayoutName() == layout;
        };
        const sal_uInt16 notesSlot = sal_uInt16(s + 1);
        if (!(notesSlot < n && isNotesOf(notesSlot)))
        {
            sal_uInt16 found = 0xFFFF;
            for (sal_uInt16 k = sal_uInt16(s + 2); k < n && found == 0xFFFF; ++k)
                if (isNotesOf(k))
                    found = k;
            if (found != 0xFFFF)
                MoveMasterPage(found, notesSlot);
            else
            {
                auto* notes = static_cast<QdPage*>(AllocPage(true));
                notes->SetPageKind(PK_NOTES);
                for (sal_uInt16 k = 0; k < n; ++k)
                    if (kindAt(k) == PK_NOTES)
                    {
                        copyGeometry(*notes, *GetMasterPage(k));
                        break;
                    }
                InsertMasterPage(notes, notesSlot);
                ++n;
                notes->SetLayoutName(layout);
                notes->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
            }
        }
        s = sal_uInt16(s + 2);
    }
    if (endedEarly)
        while (GetMasterPageCount() > s)
            DeleteMasterPage(sal_uInt16(GetMasterPageCount() - 1));
}

bool QdDrawDocument::AssignImportedPageKinds()
{
    const sal_uInt16 n = GetPageCount();
    if (!n)
        return false;
    auto* handoutMaster = dynamic_cast<QdPage*>(GetMasterPage(0));
    auto* handout = dynamic_cast<QdPage*>(GetPage(0));
    if (handoutMaster)
        handoutMaster->SetPageKind(PK_HANDOUT);
    if (handout)
    {
        handout->SetPageKind(PK_HANDOUT);
        if (handoutMaster)
            handout->TRG_SetMasterPage(*handoutMaster);
    }
    for (sal_uInt16 i = 1; i < n; i = sal_uInt16(i + 2))
    {
        QdrPage* slide = GetPage(i);
        if (!slide->TRG_HasMasterPage() && GetMasterPage(1))
            slide->TRG_SetMasterPage(*GetMasterPage(1));
        auto* notes = dynamic_cast<QdPage*>(GetPage(i + 1));
        if (!notes)
            continue;
        notes->SetPageKind(PK_NOTES);
        if (slide->TRG_HasMasterPage())
            if (QdrPage* notesMaster =
                    GetMasterPage(sal_uInt16(slide->TRG_GetMasterPage().GetPageNum() + 1)))
                notes->TRG_SetMasterPage(*notesMaster);
    }
    PageListChanged();
    MasterPageListChanged();
    StopWorkStartupDelay();
    SetChanged(false);
    return true;
}

bool QdDrawDocument::MoveSlide(sal_uInt16 index, sal_uInt16 newIndex)
{
    const sal_uInt16 slides = GetQdPageCount(PK_STANDARD);
    if (index >= slides || newIndex >= slides)
        return false;
    if (index == newIndex)
        return true;
    const sal_uInt16 from = sal_uInt16(2 * index + 1);
    const sal_uInt16 to = sal_uInt16(2 * newIndex + 1);
    // Slide and notes move together; moving down, each move shifts the pair's next page up.
    if (to > from)
    {
        MovePage(from, to + 1);
        MovePage(from, to + 1);
    }
    else
    {
        MovePage(from, to);
        MovePage(from + 1, to + 1);
    }
    return true;
}

bool QdDrawDocument::RemoveSlide(sal_uInt16 index)
{
    if (index >= GetQdPageCount(PK_STANDARD) || GetQdPageCount(PK_STANDARD) < 2)
        return false;
    const sal_uInt16 pos = sal_uInt16(2 * index + 1);
    DeletePage(pos + 1);
    DeletePage(pos);
    return true;
}
