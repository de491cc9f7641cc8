// The master page container: one shared implementation per module, entries by token, page
// objects and previews made by cost (cheap ones at once, the rest by the preview queue), the
// hidden container document that template masters are copied into, and change events.

#include <toolpanel/masterpagecontainer.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdglobalresourcecontainer.hxx>
#include <modulebase/qdresid.hxx>
#include <toolpanel/masterpagecontainerfiller.hxx>
#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagecontainerqueue.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <tools/timerbasedtaskexecution.hxx>
#include <viewshell/previewrenderer.hxx>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace qd::toolpanel::controls
{
namespace
{
// The substitution texts: no preview can be made, and one is being made.
constexpr sal_uInt16 STR_PREVIEW_NOT_AVAILABLE = 20711, STR_PREVIEW_PREPARING = 20712;
constexpr sal_Int32 SMALL_WIDTH = 74, LARGE_WIDTH = 146;
// The filler's pace: 5 ms between ticks, at most 50 ms of steps a tick.
constexpr sal_uInt32 FILLER_DELAY = 5, FILLER_BUDGET = 50;
} // namespace

// The state shared by the container handles: the list of entries, the hidden document and the
// preview queue. Through its two adapter bases the filler and the queue call back into it, so new
// entries and finished previews pass through the same methods that the handles use.
class MasterPageContainer::Implementation : public QdGlobalResource,
                                            public MasterPageContainerFiller::ContainerAdapter,
                                            public MasterPageContainerQueue::ContainerAdapter
{
public:
    static std::shared_ptr<Implementation> Instance();
    ~Implementation() override;

    void LateInit();
    Token InsertOrUpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor) override;
    void FillingDone() override;
    bool UpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor, bool bForcePageObject,
                          bool bForcePreview, bool bSendEvents) override;

    Size GetPreviewSizePixel(PreviewSize eSize) const;
    SharedMasterPageDescriptor GetDescriptor(Token aToken) const;
    void ReleaseDescriptor(Token aToken);
    PreviewState GetPreviewState(Token aToken);
    bool RequestPreview(Token aToken);
    void InvalidatePreview(Token aToken);
    Image GetPreviewForToken(Token aToken, PreviewSize eSize);
    QdDrawDocument* GetDocument();
    void FireContainerChange(MasterPageContainerChangeEvent::EventType eType, Token aToken);
    void AddChangeListener(const Link& rLink);
    void RemoveChangeListener(const Link& rLink);
    template <class Predicate> Token FindToken(Predicate aPredicate) const;
    std::recursive_mutex& GetMutex() const { return maMutex; }
    std::vector<SharedMasterPageDescriptor>& GetEntries() { return maContainer; }

private:
    Implementation();
    void UpdatePreviewSizePixel();
    void CleanContainer();
    Image GetPreviewSubstitution(sal_uInt16 nId, PreviewSize eSize);

    // Recursive because locked methods call each other: GetPreviewForToken holds it while
    // GetPreviewState takes it again, and that calls GetDescriptor, which takes it a third time.
    // Events are also sent while it is held, so a listener may call back on the same thread.
    mutable std::recursive_mutex maMutex;
    // A token is an index into this list. A released entry leaves a null pointer in its slot, so
    // code that walks the list has to test each element.
    std::vector<SharedMasterPageDescriptor> maContainer;
    // 0 before LateInit, 1 while it runs, 2 when the queue and the filler task exist.
    int mnInitializationState = 0;
    std::shared_ptr<MasterPageContainerQueue> mpRequestQueue;
    std::unique_ptr<DrawDocShell> mpContainerShell;
    // Belongs to mpContainerShell and stays null until GetDocument is first called. Code that must
    // have a document calls GetDocument instead of reading this.
    QdDrawDocument* mpDocument = nullptr;
    PreviewRenderer maPreviewRenderer{nullptr, true};
    // Set once UpdatePreviewSizePixel has found an entry with a page object. Until then each newly
    // made page object makes UpdateDescriptor compute the preview sizes again.
    bool mbFirstPageObjectSeen = false;
    std::map<std::pair<sal_uInt16, PreviewSize>, Image> maSubstitutions;
    std::vector<Link> maChangeListeners;
    std::weak_ptr<tools::TimerBasedTaskExecution> mpFillerTask;
    Size maSmallPreviewSizePixel;
    Size maLargePreviewSizePixel;
};

// ---- the implementation ----

std::shared_ptr<MasterPageContainer::Implementation> MasterPageContainer::Implementation::Instance()
{
    static std::weak_ptr<Implementation> s_pInstance;
    static std::mutex s_aMutex;
    // The constructor runs under this non-recursive mutex and before s_pInstance is set, so it
    // must not call Instance() itself. Work that needs the shared pointer is left to LateInit.
    std::lock_guard aGuard(s_aMutex);
    if (std::shared_ptr<Implementation> pInstance = s_pInstance.lock())
        return pInstance;
    // The constructor is private, which std::make_shared could not reach; hence the plain new.
    std::shared_ptr<Implementation> pInstance(new Implementation());
    // The module keeps it to its end; without a module it lives as long as its handles.
    if (QdGlobalResourceContainer* pResources = QdGlobalResourceContainer::Instance())
        pResources->AddResource(std::shared_ptr<QdGlobalResource>(pInstance));
    s_pInstance = pInstance;
    return pInstance;
}

MasterPageContainer::Implementation::Implementation()
{
    UpdatePreviewSizePixel();
}

MasterPageContainer::Implementation::~Implementation()
{
    // The order matters. The filler works on a plain reference to this object, so its task ends
    // first, then the queue. The entries hold plain pointers to pages and are dropped before the
    // shell that owns the hidden document.
    tools::TimerBasedTaskExecution::ReleaseTask(mpFillerTask);
    mpRequestQueue.reset();
    maContainer.clear();
    mpDocument = nullptr;
    mpContainerShell.reset();
}

void MasterPageContainer::Implementation::LateInit()
{
    std::lock_guard aGuard(maMutex);
    // Every new handle calls this, but the work is done once. Since the state becomes 1 before the
    // helpers are created, a nested call on the same thread returns here instead of creating them
    // twice.
    if (mnInitializationState != 0)
        return;
    mnInitializationState = 1;
    // Neither helper keeps the implementation alive: the queue holds it weakly, the filler's
    // execution is released when the implementation ends.
    std::shared_ptr<Implementation> pSelf = Instance();
    mpRequestQueue.reset(MasterPageContainerQueue::Create(
        std::static_pointer_cast<MasterPageContainerQueue::ContainerAdapter>(pSelf)));
    mpFillerTask = tools::TimerBasedTaskExecution::Create(
        std::make_shared<MasterPageContainerFiller>(*this), FILLER_DELAY, FILLER_BUDGET);
    mnInitializationState = 2;
}

void MasterPageContainer::Implementation::UpdatePreviewSizePixel()
{
    std::lock_guard aGuard(maMutex);
    // Proportions of 4:3 apply until an entry has a page object with a usable size.
    long nWidth = 4, nHeight = 3;
    for (const SharedMasterPageDescriptor& pDescriptor : maContainer)
        if (pDescriptor && pDescriptor->mpMasterPage)
        {
            const Size aPageSize = pDescriptor->mpMasterPage->GetSize();
            // A page without extent keeps the 4:3 default, which also keeps a zero width out of
            // the division below.
            if (aPageSize.Width() > 0 && aPageSize.Height() > 0)
            {
                nWidth = aPageSize.Width();
                nHeight = aPageSize.Height();
            }
            mbFirstPageObjectSeen = true;
            // The first entry with a page object decides for the whole container; pages of other
            // proportions further down the list have no influence.
            break;
        }
    // Two pixels are left out of the scaling and added again afterwards. With 4:3 the small height
    // is 3 * 72 / 4 + 2 = 56 and the large one 3 * 144 / 4 + 2 = 110. The multiplication has to
    // come first, as the integer division 3 / 4 would give 0.
    const Size aSmall(SMALL_WIDTH, nHeight * (SMALL_WIDTH - 2) / nWidth + 2);
    const Size aLarge(LARGE_WIDTH, nHeight * (LARGE_WIDTH - 2) / nWidth + 2);
    // The widths are constants, so comparing heights is enough to notice a change. Listeners hear
    // nothing when the new proportions lead to the same pixel sizes.
    if (aSmall.Height() != maSmallPreviewSizePixel.Height() ||
        aLarge.Height() != maLargePreviewSizePixel.Height())
    {
        maSmallPreviewSizePixel = aSmall;
        maLargePreviewSizePixel = aLarge;
        FireContainerChange(MasterPageContainerChangeEvent::PREVIEW_SIZE_CHANGED, NO_TOKEN);
    }
}

Size MasterPageContainer::Implementation::GetPreviewSizePixel(PreviewSize eSize) const
{
    std::lock_guard aGuard(maMutex);
    return eSize == SIZE_SMALL ? maSmallPreviewSizePixel : maLargePreviewSizePixel;
}

MasterPageContainer::Token MasterPageContainer::Implementation::InsertOrUpdateDescriptor(
    const SharedMasterPageDescriptor& rpDescriptor)
{
    std::lock_guard aGuard(maMutex);
    // Gives the descriptor whatever can be made cheaply before it is compared with the entries. No
    // events are sent, because it may not have a token yet.
    UpdateDescriptor(rpDescriptor, false, false, false);
    const auto it = std::find_if(maContainer.begin(), maContainer.end(),
                                 [&rpDescriptor](const SharedMasterPageDescriptor& p)
                                 { return rpDescriptor->IsSameEntry(p); });
    if (it == maContainer.end())
    {
        // A descriptor with neither a page object provider nor a URL is refused: there would be
        // nothing to get its page from.
        if (!rpDescriptor->mpPageObjectProvider && rpDescriptor->msURL.isEmpty())
            return NO_TOKEN;
        // Empty slots at the end go first, so that the size is the index push_back will use. With
        // the slots A, empty, C, empty the list shrinks to three and the new token is 3; the gap
        // at 1 stays.
        CleanContainer();
        const Token aToken = Token(maContainer.size());
        rpDescriptor->SetToken(aToken);
        // Template and default entries are never released.
        if (rpDescriptor->meOrigin == ORIGIN_TEMPLATE || rpDescriptor->meOrigin == ORIGIN_DEFAULT)
            ++rpDescriptor->mnUseCount;
        maContainer.push_back(rpDescriptor);
        // Sent only after the entry is in the list, so that a listener can already look up the
        // token.
        FireContainerChange(MasterPageContainerChangeEvent::ENTRY_ADDED, aToken);
        return aToken;
    }
    // A copy of the pointer, not the iterator: the events below may lead listeners to insert
    // entries, and a growing vector would invalidate the iterator.
    const SharedMasterPageDescriptor pEntry = *it;
    if (auto aEvents = pEntry->MergeFrom(rpDescriptor))
    {
        // The merge may have brought in new providers or data, so the existing entry is updated
        // before listeners are told of the merged changes. The passed descriptor itself is not
        // stored.
        UpdateDescriptor(pEntry, false, false, true);
        for (const MasterPageContainerChangeEvent::EventType eType : *aEvents)
            FireContainerChange(eType, pEntry->maToken);
    }
    return pEntry->maToken;
}

void MasterPageContainer::Implementation::FillingDone()
{
    std::lock_guard aGuard(maMutex);
    if (mpRequestQueue)
        mpRequestQueue->ProcessAllRequests();
}

// Makes the page object and then the preview, each only if the cost threshold allows it or it is
// forced. The result is true when either one changed, so a caller interested in the preview has to
// look at the preview itself.
bool MasterPageContainer::Implementation::UpdateDescriptor(
    const SharedMasterPageDescriptor& rpDescriptor, bool bForcePageObject, bool bForcePreview,
    bool bSendEvents)
{
    std::lock_guard aGuard(maMutex);
    // A preview drawn from the page cannot be forced while the page is missing, so forcing the
    // preview forces the page object as well.
    if (bForcePreview && rpDescriptor->mpPreviewProvider &&
        rpDescriptor->mpPreviewProvider->NeedsPageObject() && !rpDescriptor->mpMasterPage)
        bForcePageObject = true;
    // The threshold is 5 while no requests are waiting, or before the queue exists, and 0 while
    // the queue has work, so that less is done directly then. Forced updates pass -1 instead.
    const sal_Int32 nCostThreshold = !mpRequestQueue || mpRequestQueue->IsEmpty() ? 5 : 0;
    // The hidden document is created only for a forced page object. Otherwise the current pointer
    // is passed on, which may still be null.
    QdDrawDocument* pDocument = bForcePageObject ? GetDocument() : mpDocument;
    const bool bPageObjectChanged =
        rpDescriptor->UpdatePageObject(bForcePageObject ? -1 : nCostThreshold, pDocument);
    if (bPageObjectChanged)
    {
        if (bSendEvents)
            FireContainerChange(MasterPageContainerChangeEvent::ENTRY_DATA_CHANGED,
                                rpDescriptor->maToken);
        // Comes before the preview is made, so that the first page's proportions already apply to
        // it. The search covers only entries in the list; a descriptor still being inserted is not
        // found, and the flag then stays false for a later try.
        if (!mbFirstPageObjectSeen)
            UpdatePreviewSizePixel();
    }
    const bool bPreviewChanged =
        rpDescriptor->UpdatePreview(bForcePreview ? -1 : nCostThreshold, maSmallPreviewSizePixel,
                                    maLargePreviewSizePixel, maPreviewRenderer);
    if (bPreviewChanged && bSendEvents)
        FireContainerChange(MasterPageContainerChangeEvent::ENTRY_PREVIEW_CHANGED,
                            rpDescriptor->maToken);
    return bPageObjectChanged || bPreviewChanged;
}

SharedMasterPageDescriptor MasterPageContainer::Implementation::GetDescriptor(Token aToken) const
{
    std::lock_guard aGuard(maMutex);
    if (aToken < 0 || aToken >= Token(maContainer.size()))
        return {};
    // The returned pointer shares ownership, so a caller can go on using the descriptor even if
    // its slot is emptied meanwhile.
    return maContainer[aToken];
}

void MasterPageContainer::Implementation::ReleaseDescriptor(Token aToken)
{
    std::lock_guard aGuard(maMutex);
    // The slot is emptied but not erased, since erasing would shift the later entries and change
    // what their tokens mean.
    if (aToken >= 0 && aToken < Token(maContainer.size()))
        maContainer[aToken].reset();
}

void MasterPageContainer::Implementation::CleanContainer()
{
    // Empty slots in the middle stay, so that later tokens keep their meaning.
    while (!maContainer.empty() && !maContainer.back())
        maContainer.pop_back();
}

// The checks run from the best state down: a large preview counts as ready even if a request is
// still waiting, and without a preview provider nothing is possible. PREVIEW_POSSIBLE means that a
// preview could be made but nobody has requested it.
MasterPageContainer::PreviewState MasterPageContainer::Implementation::GetPreviewState(Token aToken)
{
    std::lock_guard aGuard(maMutex);
    const SharedMasterPageDescriptor pDescriptor = GetDescriptor(aToken);
    if (!pDescriptor)
        return PREVIEW_NONE;
    if (pDescriptor->maLargePreview.GetSizePixel().Width() != 0)
        return PREVIEW_READY;
    if (!pDescriptor->mpPreviewProvider)
        return PREVIEW_NONE;
    if (mpRequestQueue && mpRequestQueue->HasRequest(aToken))
        return PREVIEW_PENDING;
    return PREVIEW_POSSIBLE;
}

bool MasterPageContainer::Implementation::RequestPreview(Token aToken)
{
    std::lock_guard aGuard(maMutex);
    const SharedMasterPageDescriptor pDescriptor = GetDescriptor(aToken);
    return pDescriptor && mpRequestQueue && mpRequestQueue->RequestPreview(pDescriptor);
}

void MasterPageContainer::Implementation::InvalidatePreview(Token aToken)
{
    std::lock_guard aGuard(maMutex);
    if (const SharedMasterPageDescriptor pDescriptor = GetDescriptor(aToken))
    {
        // Both images are cleared before the request, because GetPreviewState reports
        // PREVIEW_READY as long as the large one has a width.
        pDescriptor->maSmallPreview = Image();
        pDescriptor->maLargePreview = Image();
        RequestPreview(aToken);
    }
}

Image MasterPageContainer::Implementation::GetPreviewForToken(Token aToken, PreviewSize eSize)
{
    std::lock_guard aGuard(maMutex);
    PreviewState eState = GetPreviewState(aToken);
    const SharedMasterPageDescriptor pDescriptor = GetDescriptor(aToken);
    if (!pDescriptor)
        return Image();
    // A cheap preview is made on the spot. The width is tested as well because UpdateDescriptor
    // also returns true when only the page object changed. An expensive preview is not requested
    // here: the caller gets the "preparing" image and calls RequestPreview.
    if (eState == PREVIEW_POSSIBLE && UpdateDescriptor(pDescriptor, false, false, true) &&
        pDescriptor->maLargePreview.GetSizePixel().Width() != 0)
        eState = PREVIEW_READY;
    switch (eState)
    {
    case PREVIEW_READY:
        return pDescriptor->GetPreview(eSize);
    case PREVIEW_POSSIBLE:
    case PREVIEW_PENDING:
        return GetPreviewSubstitution(STR_PREVIEW_PREPARING, eSize);
    case PREVIEW_NONE:
        break;
    }
    // The substitute is stored in the descriptor like a real preview. Once the large one is
    // stored, GetPreviewState answers PREVIEW_READY, and later calls return it directly until
    // InvalidatePreview clears it.
    Image aImage = GetPreviewSubstitution(STR_PREVIEW_NOT_AVAILABLE, eSize);
    (eSize == SIZE_SMALL ? pDescriptor->maSmallPreview : pDescriptor->maLargePreview) = aImage;
    return aImage;
}

Image MasterPageContainer::Implementation::GetPreviewSubstitution(sal_uInt16 nId, PreviewSize eSize)
{
    if (nId != STR_PREVIEW_NOT_AVAILABLE && nId != STR_PREVIEW_PREPARING)
        return Image();
    // The lookup inserts an empty image for a new pair of text and size; its zero width is the
    // sign that it still has to be rendered. Later calls reuse the result for every entry.
    Image& rImage = maSubstitutions[{nId, eSize}];
    if (rImage.GetSizePixel().Width() == 0)
        rImage = Image(maPreviewRenderer.RenderSubstitution(GetPreviewSizePixel(eSize),
                                                            QdResId(nId).toString()));
    return rImage;
}

QdDrawDocument* MasterPageContainer::Implementation::GetDocument()
{
    std::lock_guard aGuard(maMutex);
    // The shell, not the document, marks that creation was tried, so this block runs once and
    // later calls return the same pointer.
    if (!mpContainerShell)
    {
        // A hidden presentation of one slide: its master is the default master page.
        mpContainerShell = std::make_unique<DrawDocShell>();
        mpContainerShell->InitNew();
        mpDocument = mpContainerShell->GetDoc();
        if (mpDocument)
        {
            mpDocument->CreateFirstPages();
            if (QdPage* pSlide = mpDocument->GetQdPage(0, PK_STANDARD))
                pSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true, false);
            // Creating the pages and setting the layout should not leave the hidden document
            // marked as modified.
            mpDocument->SetChanged(false);
        }
    }
    return mpDocument;
}

void MasterPageContainer::Implementation::FireContainerChange(
    MasterPageContainerChangeEvent::EventType eType, Token aToken)
{
    // A copy: listeners may add or remove listeners.
    const std::vector<Link> aListeners = maChangeListeners;
    // The event lives on the stack and is passed by address, so a listener may use it only during
    // the call and has to copy what it wants to keep.
    MasterPageContainerChangeEvent aEvent{eType, aToken};
    for (const Link& rListener : aListeners)
        rListener.Call(&aEvent);
}

void MasterPageContainer::Implementation::AddChangeListener(const Link& rLink)
{
    std::lock_guard aGuard(maMutex);
    // A link is registered at most once, so a single RemoveChangeListener undoes any number of
    // calls with the same link.
    if (std::find(maChangeListeners.begin(), maChangeListeners.end(), rLink) ==
        maChangeListeners.end())
        maChangeListeners.push_back(rLink);
}

void MasterPageContainer::Implementation::RemoveChangeListener(const Link& rLink)
{
    std::lock_guard aGuard(maMutex);
    const auto it = std::find(maChangeListeners.begin(), maChangeListeners.end(), rLink);
    if (it != maChangeListeners.end())
        maChangeListeners.erase(it);
}

// Returns the lowest token whose entry satisfies the predicate and skips released slots. The mutex
// is held while the predicate runs, so it should be a simple comparison.
template <class Predicate>
MasterPageContainer::Token
MasterPageContainer::Implementation::FindToken(Predicate aPredicate) const
{
    std::lock_guard aGuard(maMutex);
    for (const SharedMasterPageDescriptor& pDescriptor : maContainer)
        if (pDescriptor && aPredicate(*pDescriptor))
            return pDescriptor->maToken;
    return NO_TOKEN;
}

// ---- the handle ----

MasterPageContainer::MasterPageContainer() : mpImpl(Implementation::Instance())
{
    // Cannot move into the implementation's constructor: LateInit calls Instance(), which needs
    // the finished object that mpImpl already keeps alive.
    mpImpl->LateInit();
}

MasterPageContainer::~MasterPageContainer() = default;

void MasterPageContainer::AddChangeListener(const Link& rLink)
{
    mpImpl->AddChangeListener(rLink);
}

void MasterPageContainer::RemoveChangeListener(const Link& rLink)
{
    mpImpl->RemoveChangeListener(rLink);
}

void MasterPageContainer::SetPreviewSize(PreviewSize eSize)
{
    mePreviewSize = eSize;
    // The size belongs to this handle alone, but the event reaches the listeners of all handles,
    // as the listener list is shared.
    mpImpl->FireContainerChange(MasterPageContainerChangeEvent::PREVIEW_SIZE_CHANGED, NO_TOKEN);
}

Size MasterPageContainer::GetPreviewSizePixel() const
{
    return mpImpl->GetPreviewSizePixel(mePreviewSize);
}

MasterPageContainer::Token
MasterPageContainer::InsertOrUpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor)
{
    return mpImpl->InsertOrUpdateDescriptor(rpDescriptor);
}

void MasterPageContainer::AcquireToken(Token aToken)
{
    if (const SharedMasterPageDescriptor pDescriptor = mpImpl->GetDescriptor(aToken))
        ++pDescriptor->mnUseCount;
}

void MasterPageContainer::ReleaseToken(Token aToken)
{
    const SharedMasterPageDescriptor pDescriptor = mpImpl->GetDescriptor(aToken);
    if (!pDescriptor)
        return;
    --pDescriptor->mnUseCount;
    // Only entries of a document vanish with their last user. If such an entry has a count of 2,
    // the first release leaves 1 and the second empties the slot; entries of other origins stay in
    // the list whatever their count.
    if (pDescriptor->mnUseCount <= 0 && pDescriptor->meOrigin == ORIGIN_DOCUMENT)
        mpImpl->ReleaseDescriptor(aToken);
}

int MasterPageContainer::GetTokenCount() const
{
    std::lock_guard aGuard(mpImpl->GetMutex());
    // Counts released slots too, so it is the upper bound for a loop over indices, not the number
    // of live entries. With three slots of which one is empty the result is 3.
    return int(mpImpl->GetEntries().size());
}

bool MasterPageContainer::HasToken(Token aToken) const
{
    return mpImpl->GetDescriptor(aToken) != nullptr;
}

MasterPageContainer::Token MasterPageContainer::GetTokenForIndex(int nIndex)
{
    // Index and token are the same number; the check turns released slots and indices outside the
    // list into NO_TOKEN.
    return HasToken(Token(nIndex)) ? Token(nIndex) : NO_TOKEN;
}

MasterPageContainer::Token MasterPageContainer::GetTokenForURL(const rtl::OUString& rsURL)
{
    // An empty text must not be searched for: it would match the first entry that has no URL. The
    // lookups by page name and style name guard against the same.
    if (rsURL.isEmpty())
        return NO_TOKEN;
    return mpImpl->FindToken([&rsURL](const MasterPageDescriptor& r) { return r.msURL == rsURL; });
}

MasterPageContainer::Token MasterPageContainer::GetTokenForPageName(const rtl::OUString& rsName)
{
    if (rsName.isEmpty())
        return NO_TOKEN;
    return mpImpl->FindToken([&rsName](const MasterPageDescriptor& r)
                             { return r.msPageName == rsName; });
}

MasterPageContainer::Token MasterPageContainer::GetTokenForStyleName(const rtl::OUString& rsName)
{
    if (rsName.isEmpty())
        return NO_TOKEN;
    return mpImpl->FindToken([&rsName](const MasterPageDescriptor& r)
                             { return r.msStyleName == rsName; });
}

MasterPageContainer::Token MasterPageContainer::GetTokenForPageObject(const QdPage* pPage)
{
    if (!pPage)
        return NO_TOKEN;
    return mpImpl->FindToken([pPage](const MasterPageDescriptor& r)
                             { return r.mpMasterPage == pPage; });
}

rtl::OUString MasterPageContainer::GetURLForToken(Token aToken)
{
    const SharedMasterPageDescriptor p = mpImpl->GetDescriptor(aToken);
    return p ? p->msURL : rtl::OUString();
}

rtl::OUString MasterPageContainer::GetPageNameForToken(Token aToken)
{
    const SharedMasterPageDescriptor p = mpImpl->GetDescriptor(aToken);
    return p ? p->msPageName : rtl::OUString();
}

rtl::OUString MasterPageContainer::GetStyleNameForToken(Token aToken)
{
    const SharedMasterPageDescriptor p = mpImpl->GetDescriptor(aToken);
    return p ? p->msStyleName : rtl::OUString();
}

MasterPageContainer::Origin MasterPageContainer::GetOriginForToken(Token aToken)
{
    const SharedMasterPageDescriptor p = mpImpl->GetDescriptor(aToken);
    return p ? p->meOrigin : ORIGIN_UNKNOWN;
}

sal_Int32 MasterPageContainer::GetTemplateIndexForToken(Token aToken)
{
    const SharedMasterPageDescriptor p = mpImpl->GetDescriptor(aToken);
    return p ? p->mnTemplateIndex : -1;
}

SharedMasterPageDescriptor MasterPageContainer::GetDescriptorForToken(Token aToken)
{
    return mpImpl->GetDescriptor(aToken);
}

QdPage* MasterPageContainer::GetPageObjectForToken(Token aToken, bool bLoad)
{
    std::lock_guard aGuard(mpImpl->GetMutex());
    const SharedMasterPageDescriptor pDescriptor = mpImpl->GetDescriptor(aToken);
    if (!pDescriptor)
        return nullptr;
    if (!pDescriptor->mpMasterPage)
    {
        if (bLoad)
            mpImpl->GetDocument();
        // Without bLoad only a cheap page object is made, so the result may be null. With it the
        // page is forced, whatever it costs. Listeners are told if the entry changes.
        mpImpl->UpdateDescriptor(pDescriptor, bLoad, false, true);
    }
    return pDescriptor->mpMasterPage;
}

QdPage* MasterPageContainer::GetSlideForToken(Token aToken, bool bLoad)
{
    const SharedMasterPageDescriptor pDescriptor = mpImpl->GetDescriptor(aToken);
    if (!pDescriptor)
        return nullptr;
    // The slide has no loader of its own: it is read again from the same descriptor after the page
    // object has been loaded, and may still be null then.
    if (!pDescriptor->mpSlide && bLoad)
        GetPageObjectForToken(aToken, true);
    return pDescriptor->mpSlide;
}

Image MasterPageContainer::GetPreviewForToken(Token aToken)
{
    return mpImpl->GetPreviewForToken(aToken, mePreviewSize);
}

MasterPageContainer::PreviewState MasterPageContainer::GetPreviewState(Token aToken)
{
    return mpImpl->GetPreviewState(aToken);
}

bool MasterPageContainer::RequestPreview(Token aToken)
{
    return mpImpl->RequestPreview(aToken);
}

void MasterPageContainer::InvalidatePreview(Token aToken)
{
    mpImpl->InvalidatePreview(aToken);
}
} // namespace qd::toolpanel::controls
