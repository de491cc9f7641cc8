// The search outliner's walk over the texts of a document or of a list of objects.
#include <view/outlineriterator.hxx>

#include <view/outliner.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>

#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

namespace qd::outliner
{
namespace
{
// Yields 0 for null and for an object that is no text object, as the cast then gives null. Callers
// that take count - 1 as the last text's index must therefore expect -1.
sal_Int32 textCountOf(const QdrObject* pObject)
{
    const auto* pText = dynamic_cast<const QdrTextObj*>(pObject);
    return pText ? pText->getTextCount() : 0;
}

// Any mode but EM_PAGE counts the master pages of the kind, matching how GoToPage picks between
// GetQdPage and GetMasterQdPage. The two must agree, since this count is the range check for those
// calls.
sal_Int32 pagesOfKindAndMode(const QdDrawDocument& rDoc, PageKind eKind, EditMode eMode)
{
    return eMode == EM_PAGE ? rDoc.GetQdPageCount(eKind) : rDoc.GetMasterQdPageCount(eKind);
}

// Null when the shell is gone or offers no DrawShellAccess. The local lock ends on return, so the
// pointer does not keep the shell alive: use it at once, while another owner holds the shell.
DrawShellAccess* drawShellOf(const std::weak_ptr<ViewShell>& rpShell)
{
    const std::shared_ptr<ViewShell> pShell = rpShell.lock();
    return dynamic_cast<DrawShellAccess*>(pShell.get());
}
} // namespace

// ---- ObjectPosition ---------------------------------------------------------------------------

ObjectPosition::ObjectPosition(QdrObject* pObject, sal_Int32 nText, sal_Int32 nPageIndex,
                               PageKind ePageKind, EditMode eEditMode)
    : mxObject(pObject), mnText(nText), mnPageIndex(nPageIndex), mePageKind(ePageKind),
      meEditMode(eEditMode)
{
}

// The objects are compared by identity. Two positions without an object can still differ by page
// index, kind or mode, which is how an empty page in the middle of a walk is told from its end.
bool ObjectPosition::operator==(const ObjectPosition& r) const
{
    return mxObject.get() == r.mxObject.get() && mnText == r.mnText &&
           mnPageIndex == r.mnPageIndex && mePageKind == r.mePageKind && meEditMode == r.meEditMode;
}

// ---- IteratorImplBase -------------------------------------------------------------------------

IteratorImplBase::IteratorImplBase(QdDrawDocument* pDocument,
                                   const std::weak_ptr<ViewShell>& rpViewShell,
                                   bool bDirectionIsForward)
    : mpDocument(pDocument), mpViewShellWeak(rpViewShell), mbDirectionIsForward(bDirectionIsForward)
{
    // Without a drawing shell the position keeps its default kind and mode.
    if (const DrawShellAccess* pDraw = drawShellOf(rpViewShell))
    {
        maPosition.mePageKind = pDraw->GetPageKind();
        maPosition.meEditMode = pDraw->GetEditMode();
    }
}

IteratorImplBase::IteratorImplBase(QdDrawDocument* pDocument,
                                   const std::weak_ptr<ViewShell>& rpViewShell,
                                   bool bDirectionIsForward, PageKind ePageKind, EditMode eEditMode)
    : mpDocument(pDocument), mpViewShellWeak(rpViewShell), mbDirectionIsForward(bDirectionIsForward)
{
    maPosition.mePageKind = ePageKind;
    maPosition.meEditMode = eEditMode;
}

// Only fills a target that a derived class has made; with null it makes nothing and returns null.
// Progress inside a page is not covered here, so ViewIteratorImpl::Clone restores that afterwards.
IteratorImplBase* IteratorImplBase::Clone(IteratorImplBase* pTarget) const
{
    if (pTarget)
    {
        pTarget->maPosition = maPosition;
        pTarget->mpDocument = mpDocument;
        pTarget->mpViewShellWeak = mpViewShellWeak;
        pTarget->mbDirectionIsForward = mbDirectionIsForward;
    }
    return pTarget;
}

bool IteratorImplBase::operator==(const IteratorImplBase& rOther) const
{
    return maPosition == rOther.maPosition;
}

// The second half of a comparison that starts in SelectionIteratorImpl::operator==. The kind is
// ignored here: for other iterators the position alone decides.
bool IteratorImplBase::EqualsOfKind(const IteratorImplBase& rOther, IteratorKind) const
{
    return maPosition == rOther.maPosition;
}

// ---- SelectionIteratorImpl --------------------------------------------------------------------

SelectionIteratorImpl::SelectionIteratorImpl(
    const std::vector<::tools::WeakReference<QdrObject>>& rObjectList, sal_Int32 nObjectIndex,
    QdDrawDocument* pDocument, const std::weak_ptr<ViewShell>& rpViewShell,
    bool bDirectionIsForward)
    : IteratorImplBase(pDocument, rpViewShell, bDirectionIsForward), mrObjectList(rObjectList),
      mnObjectIndex(nObjectIndex)
{
}

// Steps through the texts of one object before changing the index. Forwards over an object with 3
// texts, mnText goes 0, 1, 2; the step to 3 fails the test, so the next object starts at text 0.
// The index may end at the list's size or at -1, and those values are the ends the factory builds.
void SelectionIteratorImpl::Advance()
{
    const sal_Int32 nCount = sal_Int32(mrObjectList.size());
    // Must come before the clamp: for an empty list the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (nCount == 0)
        return;
    // An iterator standing at either end has an index outside the list, so it is pulled back in
    // before the list is read.
    mnObjectIndex = std::clamp<sal_Int32>(mnObjectIndex, 0, nCount - 1);
    const QdrObject* pObject = mrObjectList[mnObjectIndex].get();
    const bool bText = dynamic_cast<const QdrTextObj*>(pObject) != nullptr;
    if (mbDirectionIsForward)
    {
        if (bText && ++maPosition.mnText < textCountOf(pObject))
            return;
        maPosition.mnText = 0;
        ++mnObjectIndex;
    }
    else
    {
        if (bText && --maPosition.mnText >= 0)
            return;
        // -1 marks that the text index is still to be found: it depends on the object being moved
        // to, which is looked up below. The forward branch leaves 0 and so returns before that.
        maPosition.mnText = -1;
        --mnObjectIndex;
    }
    if (maPosition.mnText != -1)
        return;
    if (mnObjectIndex >= 0 && mnObjectIndex < nCount)
        maPosition.mnText = textCountOf(mrObjectList[mnObjectIndex].get()) - 1;
    // Still -1 when the walk left the list or the new object has no texts; 0 then keeps the index
    // from staying negative.
    if (maPosition.mnText == -1)
        maPosition.mnText = 0;
}

// The object is looked up only here, from the index, so Advance need not keep mxObject current.
// Outside the list it is null.
const ObjectPosition& SelectionIteratorImpl::GetPosition()
{
    const bool bInside = mnObjectIndex >= 0 && mnObjectIndex < sal_Int32(mrObjectList.size());
    maPosition.mxObject = bInside ? mrObjectList[mnObjectIndex].get() : nullptr;
    return maPosition;
}

IteratorImplBase* SelectionIteratorImpl::Clone(IteratorImplBase* pTarget) const
{
    if (pTarget)
        return pTarget;
    return new SelectionIteratorImpl(mrObjectList, mnObjectIndex, mpDocument, mpViewShellWeak,
                                     mbDirectionIsForward);
}

// Handed to the other side, so that both types count: another selection iterator compares list
// indexes, while one of another type falls to the base's comparison of positions.
bool SelectionIteratorImpl::operator==(const IteratorImplBase& rOther) const
{
    return rOther.EqualsOfKind(*this, IteratorKind::Selection);
}

// The text index takes no part: text 0 and text 2 of the same object compare equal. The end is
// recognised by the object index alone, whatever position the walk left behind.
bool SelectionIteratorImpl::EqualsOfKind(const IteratorImplBase& rOther, IteratorKind eKind) const
{
    const auto* pOther = dynamic_cast<const SelectionIteratorImpl*>(&rOther);
    return eKind == IteratorKind::Selection && pOther && mpDocument == pOther->mpDocument &&
           mnObjectIndex == pOther->mnObjectIndex;
}

// ---- ViewIteratorImpl -------------------------------------------------------------------------

ViewIteratorImpl::ViewIteratorImpl(sal_Int32 nPageIndex, QdDrawDocument* pDocument,
                                   const std::weak_ptr<ViewShell>& rpViewShell,
                                   bool bDirectionIsForward, PageKind ePageKind, EditMode eEditMode)
    : IteratorImplBase(pDocument, rpViewShell, bDirectionIsForward, ePageKind, eEditMode)
{
    // Needs the kind and mode the base constructor has just stored. An index outside the pages is
    // allowed and gives an iterator without page or object, as the end iterators have.
    GoToPage(nPageIndex);
}

ViewIteratorImpl::~ViewIteratorImpl() = default;

// A backward walk enters an object at its last text, so with 3 texts it starts at 2. Objects
// without text get 0.
void ViewIteratorImpl::setTextIndexForObject()
{
    maPosition.mnText = 0;
    if (!mbDirectionIsForward && dynamic_cast<const QdrTextObj*>(maPosition.mxObject.get()))
        maPosition.mnText = textCountOf(maPosition.mxObject.get()) - 1;
}

// The index is stored even when no such page exists; page, list iterator and object are then null.
// DocumentIteratorImpl::Advance relies on this to see that the walk has run off the pages of a
// kind.
void ViewIteratorImpl::GoToPage(sal_Int32 nPageIndex)
{
    mbPageChangeOccurred = maPosition.mnPageIndex != nPageIndex;
    maPosition.mnPageIndex = nPageIndex;
    // Taken again even at the same index: the kind or mode may have changed under it.
    const sal_Int32 nCount =
        pagesOfKindAndMode(*mpDocument, maPosition.mePageKind, maPosition.meEditMode);
    mpPage = nullptr;
    if (nPageIndex >= 0 && nPageIndex < nCount)
        mpPage = maPosition.meEditMode == EM_PAGE
                     ? mpDocument->GetQdPage(sal_uInt16(nPageIndex), maPosition.mePageKind)
                     : mpDocument->GetMasterQdPage(sal_uInt16(nPageIndex), maPosition.mePageKind);
    mpObjectIterator.reset(
        mpPage ? new QdrObjListIter(*mpPage, IM_DEEPNOGROUPS, !mbDirectionIsForward) : nullptr);
    maPosition.mxObject =
        mpObjectIterator && mpObjectIterator->IsMore() ? mpObjectIterator->Next() : nullptr;
    setTextIndexForObject();
}

// Tries the next text of the object, then the next object, then the neighbouring page. It moves at
// most one page a step, so an empty page gives a position with a null object; callers must not
// take that as the end.
void ViewIteratorImpl::Advance()
{
    if (dynamic_cast<const QdrTextObj*>(maPosition.mxObject.get()))
    {
        if (mbDirectionIsForward ? ++maPosition.mnText < textCountOf(maPosition.mxObject.get())
                                 : --maPosition.mnText >= 0)
            return;
    }
    maPosition.mxObject =
        mpObjectIterator && mpObjectIterator->IsMore() ? mpObjectIterator->Next() : nullptr;
    if (!maPosition.mxObject.get())
        GoToPage(maPosition.mnPageIndex + (mbDirectionIsForward ? 1 : -1));
    setTextIndexForObject();
}

// Rebuilds the list iterator for the current direction and consumes objects up to and including
// pObject, so that the following Next() gives its neighbour. With null nothing is consumed. If
// pObject is not on the page, the whole list is used up and the position holds its last object.
void ViewIteratorImpl::takeObjectsUpTo(const QdrObject* pObject)
{
    mpObjectIterator.reset(
        mpPage ? new QdrObjListIter(*mpPage, IM_DEEPNOGROUPS, !mbDirectionIsForward) : nullptr);
    maPosition.mxObject = nullptr;
    while (mpObjectIterator && mpObjectIterator->IsMore() && maPosition.mxObject.get() != pObject)
        maPosition.mxObject = mpObjectIterator->Next();
}

// The base goes first because the list iterator is built for the direction in force. With A, B, C
// on the page and the walk at B going forwards, the rebuilt iterator consumes C and B, and A comes
// next. The text index is kept.
void ViewIteratorImpl::Reverse()
{
    IteratorImplBase::Reverse();
    takeObjectsUpTo(maPosition.mxObject.get());
}

IteratorImplBase* ViewIteratorImpl::Clone(IteratorImplBase* pTarget) const
{
    if (!pTarget)
        pTarget = new ViewIteratorImpl(maPosition.mnPageIndex, mpDocument, mpViewShellWeak,
                                       mbDirectionIsForward, maPosition.mePageKind,
                                       maPosition.meEditMode);
    // Has to run before takeObjectsUpTo, which reads the target's direction.
    IteratorImplBase::Clone(pTarget);
    auto* pView = dynamic_cast<ViewIteratorImpl*>(pTarget);
    if (!pView)
        return pTarget;
    pView->mpPage = mpPage;
    // The list iterator is rebuilt and moved to the same object instead of being shared, so the
    // clone and the source advance independently.
    const sal_Int32 nText = maPosition.mnText;
    if (mpObjectIterator)
        pView->takeObjectsUpTo(maPosition.mxObject.get());
    else
        pView->mpObjectIterator.reset();
    pView->maPosition.mnText = nText;
    return pTarget;
}

// ---- DocumentIteratorImpl ---------------------------------------------------------------------

DocumentIteratorImpl::DocumentIteratorImpl(sal_Int32 nPageIndex, PageKind ePageKind,
                                           EditMode eEditMode, QdDrawDocument* pDocument,
                                           const std::weak_ptr<ViewShell>& rpViewShell,
                                           bool bDirectionIsForward)
    : ViewIteratorImpl(nPageIndex, pDocument, rpViewShell, bDirectionIsForward, ePageKind,
                       eEditMode),
      mnPageCount(pageCount())
{
}

// Holds for the current kind and mode only, so mnPageCount must be taken again whenever either
// changes.
sal_Int32 DocumentIteratorImpl::pageCount() const
{
    return pagesOfKindAndMode(*mpDocument, maPosition.mePageKind, maPosition.meEditMode);
}

// Extends the page walk over all kinds: standard pages, standard masters, notes pages, notes
// masters, handout pages, handout masters; backwards the reverse. Each step changes kind or mode
// at most once, so a combination without pages is passed by a further step, with a null object in
// between.
void DocumentIteratorImpl::Advance()
{
    ViewIteratorImpl::Advance();
    const PageKind eOldKind = maPosition.mePageKind;
    const EditMode eOldMode = maPosition.meEditMode;
    bool bPastTheLast = false;
    if (mbDirectionIsForward && maPosition.mnPageIndex >= mnPageCount)
    {
        if (maPosition.meEditMode == EM_PAGE)
            maPosition.meEditMode = EM_MASTERPAGE;
        else if (maPosition.mePageKind == PK_HANDOUT)
            bPastTheLast = true;
        else
        {
            maPosition.meEditMode = EM_PAGE;
            maPosition.mePageKind = maPosition.mePageKind == PK_STANDARD ? PK_NOTES : PK_HANDOUT;
        }
        if (!bPastTheLast)
        {
            mnPageCount = pageCount();
            GoToPage(0);
        }
    }
    else if (!mbDirectionIsForward && maPosition.mnPageIndex < 0)
    {
        if (maPosition.meEditMode == EM_MASTERPAGE)
        {
            maPosition.meEditMode = EM_PAGE;
            // Going backwards, the new combination is entered one past its last page: with 5 pages
            // the index becomes 5 with a null object, and the next step reaches page 4.
            bPastTheLast = true;
        }
        else if (maPosition.mePageKind == PK_STANDARD)
            GoToPage(-1); // the start of the document
        else
        {
            maPosition.meEditMode = EM_MASTERPAGE;
            maPosition.mePageKind = maPosition.mePageKind == PK_HANDOUT ? PK_NOTES : PK_STANDARD;
            bPastTheLast = true;
        }
    }
    // Must precede the GoToPage below, which would otherwise use the page count of the combination
    // just left.
    if (maPosition.mePageKind != eOldKind || maPosition.meEditMode != eOldMode)
        mnPageCount = pageCount();
    if (bPastTheLast)
        GoToPage(mnPageCount);
}

// Makes its own type before handing over: ViewIteratorImpl::Clone would create a plain page
// iterator, which never changes kind or mode. The constructor also works out mnPageCount, which
// the base clone does not copy.
IteratorImplBase* DocumentIteratorImpl::Clone(IteratorImplBase* pTarget) const
{
    if (!pTarget)
        pTarget = new DocumentIteratorImpl(maPosition.mnPageIndex, maPosition.mePageKind,
                                           maPosition.meEditMode, mpDocument, mpViewShellWeak,
                                           mbDirectionIsForward);
    return ViewIteratorImpl::Clone(pTarget);
}

// ---- ObjectIterator ---------------------------------------------------------------------------

ObjectIterator::ObjectIterator(const ObjectIterator& rIterator)
    : mpIterator(rIterator.mpIterator ? rIterator.mpIterator->Clone() : nullptr)
{
}

ObjectIterator& ObjectIterator::operator=(const ObjectIterator& rIterator)
{
    // Assigning to itself would otherwise delete the iterator before it is cloned.
    if (this != &rIterator)
    {
        mpIterator.reset();
        if (rIterator.mpIterator)
            mpIterator.reset(rIterator.mpIterator->Clone());
    }
    return *this;
}

const ObjectPosition& ObjectIterator::operator*() const
{
    // Static because a reference is returned; an empty iterator gives this default position.
    static const ObjectPosition aNone;
    return mpIterator ? mpIterator->GetPosition() : aNone;
}

ObjectIterator& ObjectIterator::operator++()
{
    if (mpIterator)
        mpIterator->Advance();
    return *this;
}

// Two empty iterators are equal, an empty and a filled one never. Otherwise the left side's
// implementation decides how to compare.
bool ObjectIterator::operator==(const ObjectIterator& rIterator) const
{
    if (!mpIterator || !rIterator.mpIterator)
        return !mpIterator && !rIterator.mpIterator;
    return *mpIterator == *rIterator.mpIterator;
}

void ObjectIterator::Reverse()
{
    if (mpIterator)
        mpIterator->Reverse();
}

// ---- IteratorFactory --------------------------------------------------------------------------

ObjectIterator IteratorFactory::begin()
{
    return createIterator(Location::Begin);
}

ObjectIterator IteratorFactory::end()
{
    return createIterator(Location::End);
}

ObjectIterator IteratorFactory::current()
{
    return createIterator(Location::Current);
}

ObjectIterator IteratorFactory::createIterator(Location eLocation)
{
    return mpOutliner->IsRestrictedToSelection() ? createSelectionIterator(eLocation)
                                                 : createDocumentIterator(eLocation);
}

// With 3 objects the walk runs from 0 to 3 forwards and from 2 to -1 backwards. For an empty list
// begin and end coincide in both directions. Current is treated like Begin, as the list has no
// notion of a shown object.
ObjectIterator IteratorFactory::createSelectionIterator(Location eLocation)
{
    const auto& rList = mpOutliner->GetMarkListCopy();
    const sal_Int32 nCount = sal_Int32(rList.size());
    const bool bForward = mpOutliner->IsDirectionForward();
    sal_Int32 nIndex = 0;
    if (bForward)
        nIndex = eLocation == Location::End ? nCount : 0;
    else
        nIndex = eLocation == Location::End ? -1 : nCount - 1;
    return ObjectIterator(new SelectionIteratorImpl(rList, nIndex, mpOutliner->GetDoc(),
                                                    mpOutliner->GetViewShellWeak(), bForward));
}

// Begin and End name the two ends of the walk, not of the document, so they swap with the
// direction. They must match the order and the final index of DocumentIteratorImpl::Advance, or a
// loop up to end() would not stop.
ObjectIterator IteratorFactory::createDocumentIterator(Location eLocation)
{
    const bool bForward = mpOutliner->IsDirectionForward();
    PageKind eKind = PK_STANDARD;
    EditMode eMode = EM_PAGE;
    switch (eLocation)
    {
    case Location::Begin:
        eKind = bForward ? PK_STANDARD : PK_HANDOUT;
        eMode = bForward ? EM_PAGE : EM_MASTERPAGE;
        break;
    case Location::End:
        eKind = bForward ? PK_HANDOUT : PK_STANDARD;
        eMode = bForward ? EM_MASTERPAGE : EM_PAGE;
        break;
    case Location::Current:
        // Without a drawing shell the current position falls back to the standard pages in page
        // mode.
        if (const DrawShellAccess* pDraw = drawShellOf(mpOutliner->GetViewShellWeak()))
        {
            eKind = pDraw->GetPageKind();
            eMode = pDraw->GetEditMode();
        }
        break;
    }
    return ObjectIterator(new DocumentIteratorImpl(pageIndex(eKind, eMode, eLocation), eKind, eMode,
                                                   mpOutliner->GetDoc(),
                                                   mpOutliner->GetViewShellWeak(), bForward));
}

// Zero-based, with the ends one step outside the pages: for 4 pages forwards 0 and 4, backwards 3
// and -1.
sal_Int32 IteratorFactory::pageIndex(PageKind eKind, EditMode eMode, Location eLocation) const
{
    const bool bForward = mpOutliner->IsDirectionForward();
    const sal_Int32 nCount = pagesOfKindAndMode(*mpOutliner->GetDoc(), eKind, eMode);
    switch (eLocation)
    {
    case Location::Begin:
        return bForward ? 0 : nCount - 1;
    case Location::End:
        return bForward ? nCount : -1;
    case Location::Current:
        break;
    }
    const std::shared_ptr<ViewShell> pShell = mpOutliner->GetViewShellWeak().lock();
    // The tab id counts from 1, the iterators from 0.
    if (const auto* pDraw = dynamic_cast<const DrawShellAccess*>(pShell.get()))
        return sal_Int32(pDraw->GetCurrentPageTabId()) - 1;
    const QdPage* pPage = pShell ? pShell->GetActualPage() : nullptr;
    // Page numbers 1 and 2 both give index 0, 3 and 4 both give 1, so two successive numbers share
    // an index. Number 0 gives -1 / 2, which C++ truncates to 0. Without a shell or page the walk
    // starts at the first page.
    return pPage ? (sal_Int32(pPage->GetPageNum()) - 1) / 2 : 0;
}

} // namespace qd::outliner
