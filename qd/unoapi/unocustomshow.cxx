// The custom show automation objects: a show as an indexed list of draw pages with a name, and the
// document's shows by name.

#include <unoapi/unocustomshow.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Puts custom shows before automation clients in two layers: an object for one show, and a
// collection that finds, adds and deletes the shows in the document's list. A show object starts
// around an existing show or empty; an empty one makes its show when a page of a live document is
// inserted, or when the collection takes it in by name. Until the list takes such a show, the
// object owns it and listens to the document, so that removed pages and a cleared model reach it.
// Afterwards the object only points to it. Both layers hold the document model weakly, so each use
// has to look the model up again and allow for null.
orv::Reference<orv::XInterface> CreateCustomPresentationObject(QdCustomShow* pShow)
{
    return static_cast<cppo::OWeakObject*>(new QdXCustomPresentation(pShow, nullptr));
}

namespace
{
// The cast goes through cppo::OWeakObject because an implementation of several interfaces has more
// than one XInterface base, and a direct conversion would be ambiguous.
orv::Reference<orv::XInterface> selfOf(QdXBrevantDocument* pModel)
{
    if (!pModel)
        return {};
    return static_cast<cppo::OWeakObject&>(*pModel);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// one custom show

QdXCustomPresentation::QdXCustomPresentation(QdCustomShow* pShow, QdXBrevantDocument* pModel)
    : mpShow(pShow), mxModel(selfOf(pModel)), maListeners(maMutex)
{
}

QdXCustomPresentation::~QdXCustomPresentation()
{
    // a show of its own still here: its pages are the document's, the show itself is ours
    EndListeningAll();
}

// Yields null when no model was set or the model has gone, because mxModel does not keep it alive.
// Callers hold the returned reference while they use the model.
rtl::Reference<QdXBrevantDocument> QdXCustomPresentation::GetModel() const
{
    return QdXBrevantDocument::getImplementation(mxModel.get());
}

// Ownership passes to the object here, while mpShow stays the pointer the other methods work with.
// Both callers come here only while mpShow is null, so the reset never deletes a show still in
// use.
void QdXCustomPresentation::TakeShow(QdCustomShow* pShow, QdXBrevantDocument* pModel)
{
    mpOwnedShow.reset(pShow);
    mpShow = pShow;
    // From now on Notify has to hear about removed pages and the end of the document, as nothing
    // else keeps an unlisted show in step with them.
    if (pModel && pModel->GetDoc())
        StartListening(*pModel->GetDoc(), true);
}

// Gives up ownership without deleting. mpShow stays set, so the object goes on working on the same
// show, now as a mere user of it. For a show that was not its own there is nothing to do.
void QdXCustomPresentation::HandShowToList()
{
    if (!mpOwnedShow)
        return;
    (void)mpOwnedShow.release();
    EndListeningAll();
}

const orv::Sequence<sal_Int8>& QdXCustomPresentation::getOrvTunnelImplementationId()
{
    // Made once, on the first call, so that the id stays the same for the whole process; the
    // tunnel recognises the class by comparing it.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdXCustomPresentation*
QdXCustomPresentation::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdXCustomPresentation>(x);
}

// Only dispose sets the flag and nothing takes it back, so a disposed object refuses these calls
// for good.
void QdXCustomPresentation::CheckDisposed() const
{
    if (mbDisposing)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdXCustomPresentation*>(this)));
}

// Checks index and element first, then finds the document and, if needed, makes the show, and only
// then inserts the page.
void QdXCustomPresentation::insertByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    // The index may equal the count, which appends: with 3 entries, 0 to 3 are accepted and 4
    // raises the error. getCount takes the solar mutex again, which works because that mutex is
    // recursive.
    if (nIndex < 0 || nIndex > getCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    orv::Reference<drawing::XDrawPage> xPage;
    rElement >>= xPage;
    if (!xPage.is())
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 2);
    QdGenericDrawPage* pPageObject = QdGenericDrawPage::getImplementation(xPage);
    if (pPageObject && pPageObject->GetPage())
    {
        // An object made without a document adopts the one of the first page it is given. This has
        // to come before GetModel below, which would otherwise find nothing to make a show for.
        if (!mxModel.get().is())
            mxModel = selfOf(pPageObject->GetModel().get());
        const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
        // a page of another document has no place in this one's show
        if (!mpShow && xModel.is() && xModel->GetDoc())
        {
            // The new show is given this object as its automation object, so the two belong
            // together from the start.
            auto* pShow =
                new QdCustomShow(xModel->GetDoc(), static_cast<cppo::OWeakObject&>(*this));
            TakeShow(pShow, xModel.get());
        }
        // Comparing the documents, not just testing for a page, also covers a show that existed
        // before and so skipped the creation above.
        if (mpShow && xModel.is() && pPageObject->GetPage()->GetModel() == mpShow->GetDoc())
            mpShow->Insert(pPageObject->GetPage(), sal_uInt32(nIndex));
    }
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
        xModel->SetModified();
}

void QdXCustomPresentation::removeByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    if (mpShow)
    {
        (void)getByIndex(nIndex); // raises the index error
        // The entry itself: an earlier entry of the same page stays where it is.
        mpShow->Remove(sal_uInt32(nIndex));
    }
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
        xModel->SetModified();
}

// The entry goes first, so the new page lands at the same index: replacing 1 in A, B, C leaves A,
// C and then inserts between them. Each half takes the mutex and checks for disposal itself.
void QdXCustomPresentation::replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    removeByIndex(nIndex);
    insertByIndex(nIndex, rElement);
}

sal_Int32 QdXCustomPresentation::getCount()
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    // No show counts as an empty one, so a fresh object can be asked before it has any page.
    return mpShow ? sal_Int32(mpShow->Count()) : 0;
}

orv::Any QdXCustomPresentation::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    // Unlike insertion, the count itself is out of range: with 3 entries the last valid index is
    // 2. Without a show the count is 0, so every index is refused here and mpShow is never null
    // below.
    if (nIndex < 0 || nIndex >= getCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    QdPage* pPage = mpShow->GetObject(sal_uInt32(nIndex));
    return orv::Any(orv::Reference<drawing::XDrawPage>(pPage->getOrvPage(), orv::QUERY));
}

orv::Type QdXCustomPresentation::getElementType()
{
    return orv::typeOf<drawing::XDrawPage>();
}

bool QdXCustomPresentation::hasElements()
{
    return getCount() > 0;
}

OUString QdXCustomPresentation::getName()
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    return mpShow ? mpShow->GetName() : OUString();
}

// Without a show there is nothing to carry the name, so the call has no effect; insertion by name
// sets the name itself.
void QdXCustomPresentation::setName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    if (mpShow)
        mpShow->SetName(rName);
}

sal_Int64 QdXCustomPresentation::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Tells the listeners, then lets go of the show. A second call returns at once.
void QdXCustomPresentation::dispose()
{
    SolarMutexGuard aGuard;
    if (mbDisposing)
        return;
    // Set before the listeners are called, so that a listener or the ending show calling dispose
    // again finds the work already under way.
    mbDisposing = true;
    // Listeners may drop the last outside reference to this object during the call; this one keeps
    // it alive to the end of the method and is also the event's source.
    orv::Reference<orv::XInterface> xKeep(static_cast<cppo::OWeakObject&>(*this));
    maListeners.disposeAndClear(lang::EventObject(xKeep));
    mpShow = nullptr;
    EndListeningAll();
    // Deletes only a show the object still owns. One in the document's list is untouched, as
    // mpOwnedShow is then empty.
    mpOwnedShow.reset();
}

void QdXCustomPresentation::addEventListener(const orv::Reference<lang::XEventListener>& x)
{
    SolarMutexGuard aGuard;
    CheckDisposed();
    maListeners.addInterface(x);
}

// After disposal the container has already been cleared, so a late removal is accepted quietly
// instead of raising an error.
void QdXCustomPresentation::removeEventListener(const orv::Reference<lang::XEventListener>& x)
{
    SolarMutexGuard aGuard;
    if (!mbDisposing)
        maListeners.removeInterface(x);
}

OUString QdXCustomPresentation::getImplementationName()
{
    return u"QdXCustomPresentation";
}

bool QdXCustomPresentation::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdXCustomPresentation::getSupportedServiceNames()
{
    return {u"com.tav.quor.presentation.CustomPresentation"};
}

void QdXCustomPresentation::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    // Only an unlisted show is looked after here; once the list has it, mpOwnedShow is null and
    // the hint is passed on without effect on the show.
    if (pHint && mpOwnedShow)
    {
        // A cleared model ends the show. A page order hint also comes for pages that merely moved,
        // so only a page no longer inserted in the document is taken out of the show.
        if (pHint->GetKind() == HINT_MODELCLEARED)
        {
            // the pages go with their document
            EndListeningAll();
            // The plain pointer is cleared along with the owner, since it would otherwise point to
            // a deleted show.
            mpShow = nullptr;
            mpOwnedShow.reset();
        }
        else if (pHint->GetKind() == HINT_PAGEORDERCHG && pHint->GetPage() &&
                 !pHint->GetPage()->IsInserted())
            mpOwnedShow->RemovePage(static_cast<const QdPage*>(pHint->GetPage()));
    }
    QfxListener::Notify(rBC, rHint);
}

// ---------------------------------------------------------------------------------------------
// the document's custom shows

QdXCustomPresentationAccess::QdXCustomPresentationAccess(QdXBrevantDocument& rModel)
    : mxModel(selfOf(&rModel))
{
}

rtl::Reference<QdXBrevantDocument> QdXCustomPresentationAccess::GetModel() const
{
    return QdXBrevantDocument::getImplementation(mxModel.get());
}

// Null means that the model has gone, that it has no document left, or that no list exists and
// none was asked for.
QdCustomShowList* QdXCustomPresentationAccess::GetCustomShowList(bool bCreate) const
{
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    if (!xModel.is() || !xModel->GetDoc())
        return nullptr;
    return xModel->GetDoc()->GetCustomShowList(bCreate);
}

QdCustomShow* QdXCustomPresentationAccess::FindShowByName(const OUString& rName) const
{
    QdCustomShowList* pList = GetCustomShowList();
    if (!pList)
        return nullptr;
    for (sal_uInt32 i = 0; i < pList->Count(); ++i)
        if (pList->GetObject(i)->GetName() == rName)
            return pList->GetObject(i);
    return nullptr;
}

// Takes over a show object, with its show or with a new empty one, and passes ownership to the
// list as the last step.
void QdXCustomPresentationAccess::insertByName(const OUString& rName, const orv::Any& rElement)
{
    SolarMutexGuard aGuard;
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdCustomShowList* pList = GetCustomShowList(true);
    // With creation asked for, this also catches a model or document that has gone, so xModel can
    // be used below without a test of its own.
    if (!pList)
        throw orv::RuntimeException(OUString(), static_cast<cppo::OWeakObject*>(this));
    QdDrawDocument* pDoc = xModel->GetDoc();
    orv::Reference<container::XIndexContainer> xContainer;
    rElement >>= xContainer;
    // Only this implementation's own objects are accepted, because the show behind the interface
    // is needed; another index container gives null and is refused.
    QdXCustomPresentation* pObject = QdXCustomPresentation::getImplementation(xContainer);
    if (!pObject)
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 2);
    QdCustomShow* pShow = pObject->GetShow();
    if (pShow)
    {
        // A show that exists already refers to pages of its document, so it may only enter the
        // list of that same document.
        const rtl::Reference<QdXBrevantDocument> xOther = pObject->GetModel();
        if (!xOther.is() || *xOther != *xModel)
            throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this),
                                                 2);
    }
    else
    {
        // The object was still empty. It owns the new show until the hand-over, so an exception in
        // between does not leak it.
        pShow = new QdCustomShow(pDoc, xContainer);
        pObject->TakeShow(pShow, xModel.get());
    }
    pShow->SetName(rName);
    for (sal_uInt32 i = 0; i < pList->Count(); ++i)
    {
        // Refuses a show that is in the list already, which would otherwise stand there twice, as
        // well as a name another show has.
        const QdCustomShow* pOther = pList->GetObject(i);
        if (pOther == pShow || pOther->GetName() == rName)
            throw container::ElementExistException(OUString(),
                                                   static_cast<cppo::OWeakObject*>(this));
    }
    pList->Insert(pShow);
    // Follows the insertion directly: from here the list alone owns the show, and the object must
    // no longer delete it.
    pObject->HandShowToList();
    xModel->SetModified();
}

void QdXCustomPresentationAccess::removeByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdCustomShowList* pList = GetCustomShowList();
    QdCustomShow* pShow = FindShowByName(rName);
    if (!pList || !pShow)
        throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
    for (sal_uInt32 i = 0; i < pList->Count(); ++i)
        if (pList->GetObject(i) == pShow)
        {
            // Remove only takes the show out and returns it, so it has to be deleted here. The
            // loop ends at once, as the indexes behind it have shifted.
            delete pList->Remove(i);
            break;
        }
    GetModel()->SetModified();
}

// Removal comes first because insertByName refuses a name still in use. An unknown name raises its
// error before anything is inserted.
void QdXCustomPresentationAccess::replaceByName(const OUString& rName, const orv::Any& rElement)
{
    removeByName(rName);
    insertByName(rName, rElement);
}

orv::Any QdXCustomPresentationAccess::getByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdCustomShow* pShow = FindShowByName(rName);
    if (!pShow)
        throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
    return orv::Any(
        orv::Reference<container::XIndexContainer>(pShow->getOrvCustomShow(), orv::QUERY));
}

orv::Sequence<OUString> QdXCustomPresentationAccess::getElementNames()
{
    SolarMutexGuard aGuard;
    std::vector<OUString> aNames;
    // Names come in the order of the list; without a list the sequence is empty and none is
    // created just for asking.
    if (QdCustomShowList* pList = GetCustomShowList())
        for (sal_uInt32 i = 0; i < pList->Count(); ++i)
            aNames.push_back(pList->GetObject(i)->GetName());
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}

bool QdXCustomPresentationAccess::hasByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    return FindShowByName(rName) != nullptr;
}

orv::Type QdXCustomPresentationAccess::getElementType()
{
    return orv::typeOf<container::XIndexContainer>();
}

bool QdXCustomPresentationAccess::hasElements()
{
    SolarMutexGuard aGuard;
    QdCustomShowList* pList = GetCustomShowList();
    return pList && pList->Count() > 0;
}

// The object knows no document yet. It gets one from its first page, or from the collection when
// it is inserted by name.
orv::Reference<orv::XInterface> QdXCustomPresentationAccess::createInstance()
{
    return static_cast<cppo::OWeakObject*>(new QdXCustomPresentation(nullptr, nullptr));
}

// The arguments are ignored; the result is the same empty object.
orv::Reference<orv::XInterface>
QdXCustomPresentationAccess::createInstanceWithArguments(const orv::Sequence<orv::Any>&)
{
    return createInstance();
}

OUString QdXCustomPresentationAccess::getImplementationName()
{
    return u"QdXCustomPresentationAccess";
}

bool QdXCustomPresentationAccess::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdXCustomPresentationAccess::getSupportedServiceNames()
{
    return {u"com.tav.quor.presentation.CustomPresentationAccess"};
}
