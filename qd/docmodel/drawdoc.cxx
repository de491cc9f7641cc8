#include <drawdoc.hxx>

#include <qdpage.hxx>
#include <qdresid.hxx>

#include <guikit/timer.hxx>

TYPEINIT1(QdDrawDocument, FmFormModel);

QdDrawDocument::QdDrawDocument(DocumentType type)
    : meDocType(type)
    , mxStyleSheetPool(new QdStyleSheetPool(GetItemPool(), this))
{
    SetScaleUnit(QFX_MAPUNIT_100TH_MM);
    SetDefaultFontHeight(847);
    SetStyleSheetPool(mxStyleSheetPool.get());
}

QdDrawDocument::~QdDrawDocument()
{
    mpWorkStartupTimer.reset();
    // Pages go before the pool their objects' style sheets belong to.
    ClearModel(true);
    SetStyleSheetPool(nullptr);
    mxStyleSheetPool->SetDocument(nullptr);
}

QdrPage* QdDrawDocument::AllocPage(bool masterPage) { return new QdPage(*this, nullptr, masterPage); }

QdrModel* QdDrawDocument::AllocModel() const { return new QdDrawDocument(meDocType); }

void QdDrawDocument::PageListChanged() { maDrawCache.valid = false; }

void QdDrawDocument::MasterPageListChanged() { maMasterCache.valid = false; }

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
        case PK_STANDARD: cache.standard.push_back(page); break;
        case PK_NOTES: cache.notes.push_back(page); break;
        case PK_HANDOUT: cache.handout = page; break;
        }
    }
    cache.valid = true;
}

QdPage* QdDrawDocument::lookup(PageCache& cache, bool masters, sal_uInt16 index, PageKind kind) const
{
    if (!cache.valid)
        rebuild(cache, masters);
    switch (kind)
    {
    case PK_STANDARD: return index < cache.standard.size() ? cache.standard[index] : nullptr;
    case PK_NOTES: return index < cache.notes.size() ? cache.notes[index] : nullptr;
    case PK_HANDOUT: return index == 0 ? cache.handout : nullptr;
    }
    return nullptr;
}

sal_uInt16 QdDrawDocument::count(PageCache& cache, bool masters, PageKind kind) const
{
    if (!cache.valid)
        rebuild(cache, masters);
    switch (kind)
    {
    case PK_STANDARD: return sal_uInt16(cache.standard.size());
    case PK_NOTES: return sal_uInt16(cache.notes.size());
    case PK_HANDOUT: return cache.handout ? 1 : 0;
    }
    return 0;
}

QdPage* QdDrawDocument::GetQdPage(sal_uInt16 index, PageKind kind) const
{
    return lookup(maDrawCache, false, index, kind);
}

sal_uInt16 QdDrawDocument::GetQdPageCount(PageKind kind) const { return count(maDrawCache, false, kind); }

QdPage* QdDrawDocument::GetMasterQdPage(sal_uInt16 index, PageKind kind) const
{
    return lookup(maMasterCache, true, index, kind);
}

sal_uInt16 QdDrawDocument::GetMasterQdPageCount(PageKind kind) const { return count(maMasterCache, true, kind); }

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

void QdDrawDocument::SetChanged(bool changed)
{
    // Without a document shell the model's own flag is all there is.
    FmFormModel::SetChanged(changed);
}

rtl::OUString QdDrawDocument::GetCurrentLayoutName() const
{
    QdPage* slide = GetQdPage(0, PK_STANDARD);
    return slide ? slide->GetLayoutName() : rtl::OUString();
}

namespace {

// Default paper (A4) and the screen slide, in 1/100 mm.
constexpr long PAPER_WIDTH = 21000;
constexpr long PAPER_HEIGHT = 29700;
constexpr long SCREEN_WIDTH = 28000;
constexpr long SCREEN_HEIGHT = 21000;

void copyGeometry(QdPage& to, const QdrPage& from)
{
    to.SetSize(from.GetSize());
    to.SetBorder(from.GetLftBorder(), from.GetUppBorder(), from.GetRgtBorder(), from.GetLwrBorder());
}

} // namespace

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
    handout->SetName(QdResId(STR_HANDOUT).toString());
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

sal_uInt16 QdDrawDocument::insertPair(const QdPage& prevSlide, QdPage* slide, QdPage* notes)
{
    const sal_uInt16 prevNum = prevSlide.GetPageNum();
    if (prevNum == QDRPAGE_NOTFOUND)
    {
        delete slide;
        delete notes;
        return 0xFFFF;
    }
    // The slide goes after the previous slide's notes page, the notes page after it.
    InsertPage(slide, prevNum + 2);
    InsertPage(notes, prevNum + 3);
    return sal_uInt16((prevNum + 2 - 1) / 2);
}

namespace {

// The previous slide and notes pair around the page the user works on.
bool findPair(const QdDrawDocument& doc, const QdPage& actual, QdPage*& slide, QdPage*& notes)
{
    const sal_uInt16 num = actual.GetPageNum();
    if (num == QDRPAGE_NOTFOUND || actual.IsMasterPage() || actual.GetPageKind() == PK_HANDOUT)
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
    return slide && notes && slide->GetPageKind() == PK_STANDARD && notes->GetPageKind() == PK_NOTES;
}

} // namespace

sal_uInt16 QdDrawDocument::InsertNewSlide(const QdPage& actualPage)
{
    QdPage* prevSlide = nullptr;
    QdPage* prevNotes = nullptr;
    if (!findPair(*this, actualPage, prevSlide, prevNotes))
        return 0xFFFF;
    AutoLayout standardLayout = prevSlide->GetAutoLayout();
    AutoLayout notesLayout = prevNotes->GetAutoLayout();
    if (actualPage.GetPageKind() == PK_NOTES)
        standardLayout = AUTOLAYOUT_TITLE_CONTENT;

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
    return insertPair(*prevSlide, slide, notes);
}

sal_uInt16 QdDrawDocument::DuplicateSlide(const QdPage& actualPage)
{
    QdPage* prevSlide = nullptr;
    QdPage* prevNotes = nullptr;
    if (!findPair(*this, actualPage, prevSlide, prevNotes))
        return 0xFFFF;
    auto* slide = static_cast<QdPage*>(prevSlide->Clone());
    auto* notes = static_cast<QdPage*>(prevNotes->Clone());
    return insertPair(*prevSlide, slide, notes);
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
