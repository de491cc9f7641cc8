// The framework's document model over a document shell: resources, controllers, modification, and
// the shell's hand-over when either side goes.
#include <appframe/basemodel.hxx>

#include <appframe/docprops.hxx>

#include <appframe/objsh.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/EventObject.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/document/XEventListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/tunnel.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;
namespace document = com::tav::quor::document;
using rtl::OUString;

namespace
{
// Presents a document shell as a component model that outside code can load, store, modify, watch
// and close. The shell pointer may be owned by the model or merely borrowed, and it becomes null
// once either side goes, so methods test it before use. Storing runs through StoreTo(), closing
// runs from the listeners' query to dispose(), and dispose() tells the listeners before it
// detaches the shell. Methods call each other while holding the SolarMutex, so the guard must be
// able to nest. Listener lists are copied before they are walked, because a listener may change
// them.
std::atomic<sal_uInt32> s_nNextRuntimeUID{1};

// Null references and listeners already in the list are ignored, so a listener is called once per
// event however often it was added.
template <class T> void addOnce(std::vector<orv::Reference<T>>& rList, const orv::Reference<T>& x)
{
    if (x.is() && std::find(rList.begin(), rList.end(), x) == rList.end())
        rList.push_back(x);
}

template <class T>
void removeFrom(std::vector<orv::Reference<T>>& rList, const orv::Reference<T>& x)
{
    // An unknown listener is no error. Erasing one entry is enough, since addOnce() lets no
    // duplicates in.
    const auto it = std::find(rList.begin(), rList.end(), x);
    if (it != rList.end())
        rList.erase(it);
}
} // namespace

QfxBaseModel::QfxBaseModel(QfxObjectShell* pObjectShell)
    : mpObjectShell(pObjectShell), maRuntimeUID(OUString::number(s_nNextRuntimeUID++))
{
}

QfxBaseModel::~QfxBaseModel()
{
    // Covers a model that was never disposed; after dispose() there is nothing left to detach.
    DetachObjectShell();
}

void QfxBaseModel::DetachObjectShell()
{
    // A shell the model does not own keeps holding the model it made, so that what it handed
    // out stays valid; it only loses its way back to the shell.
    std::unique_ptr<QfxObjectShell> pOwned = std::move(mpOwnedShell);
    // Both members are emptied before the shell is deleted, so code reached from its destructor
    // finds a model without a shell.
    mpObjectShell = nullptr;
    if (pOwned)
    {
        // The shell ends after it let go of the model, so it does not call back.
        pOwned->ForgetBaseModel(this);
        pOwned.reset();
    }
}

void QfxBaseModel::TakeObjectShell()
{
    SolarMutexGuard aGuard;
    // Does nothing without a shell or when the shell is already owned, so a second call can't
    // create a second owner.
    if (!mpObjectShell || mpOwnedShell)
        return;
    mpOwnedShell.reset(mpObjectShell);
    // The shell keeps knowing its model without holding it: the model holds the shell.
    mpObjectShell->ReleaseModelReference();
}

void QfxBaseModel::ObjectShellGone()
{
    // Called when the shell ends by itself. release() gives up the pointer without deleting, as
    // the shell is already being destroyed.
    mpObjectShell = nullptr;
    // A shell the model owns is only deleted by the model, which detached it first.
    (void)mpOwnedShell.release();
}

const orv::Sequence<sal_Int8>& QfxBaseModel::ObjectShellClassId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        static const sal_uInt8 aBytes[16] = {0x9E, 0xAB, 0xA5, 0xC3, 0xB2, 0x32, 0x43, 0x09,
                                             0x84, 0x5F, 0x5F, 0x15, 0xEA, 0x50, 0xD0, 0x74};
        return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aBytes), 16);
    }();
    return s_aId;
}

QfxObjectShell* QfxBaseModel::ObjectShellOf(const orv::Reference<orv::XInterface>& xObject)
{
    // An object of another kind lacks the tunnel or answers 0 to the id, and both give nullptr.
    // The pointer is borrowed and is good only while the shell lives.
    orv::Reference<lang::XOrvTunnel> xTunnel(xObject, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    return reinterpret_cast<QfxObjectShell*>(xTunnel->getSomething(ObjectShellClassId()));
}

orv::Reference<orv::XInterface> QfxBaseModel::GetSelf()
{
    // Going through one fixed base class yields the same interface pointer each time, so listeners
    // can compare event sources.
    return static_cast<cppo::OWeakObject*>(this);
}

void QfxBaseModel::NotifyModified()
{
    // A listener added during the round is not in the copy and first hears of the next
    // modification.
    const std::vector<orv::Reference<util::XModifyListener>> aListeners = maModifyListeners;
    const lang::EventObject aEvent(GetSelf());
    for (const auto& x : aListeners)
        x->modified(aEvent);
}

namespace
{
// The arguments the document keeps: an operation's progress indicator belongs to the window
// that asked for the operation, and goes with the operation.
orv::Sequence<beans::PropertyValue>
lastingArguments(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The order of the other arguments is kept: FilterName, StatusIndicator, Overwrite becomes
    // FilterName, Overwrite.
    std::vector<beans::PropertyValue> aKept;
    for (const beans::PropertyValue& r : rArgs)
        if (r.Name != u"StatusIndicator")
            aKept.push_back(r);
    return orv::Sequence<beans::PropertyValue>(aKept.data(), sal_Int32(aKept.size()));
}
} // namespace

bool QfxBaseModel::attachResource(const OUString& rURL,
                                  const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    // Only records where the document came from; nothing is loaded here. store() later writes to
    // this URL with these arguments.
    maURL = rURL;
    maArgs = lastingArguments(rArgs);
    return true;
}

OUString QfxBaseModel::getURL()
{
    SolarMutexGuard aGuard;
    return maURL;
}

orv::Sequence<beans::PropertyValue> QfxBaseModel::getArgs()
{
    SolarMutexGuard aGuard;
    return maArgs;
}

void QfxBaseModel::connectController(const orv::Reference<frame::XController>& xController)
{
    SolarMutexGuard aGuard;
    maControllers.connect(xController);
}

void QfxBaseModel::disconnectController(const orv::Reference<frame::XController>& xController)
{
    SolarMutexGuard aGuard;
    maControllers.disconnect(xController);
}

void QfxBaseModel::lockControllers()
{
    SolarMutexGuard aGuard;
    maControllers.lock();
}

void QfxBaseModel::unlockControllers()
{
    SolarMutexGuard aGuard;
    maControllers.unlock();
}

bool QfxBaseModel::hasControllersLocked()
{
    SolarMutexGuard aGuard;
    return maControllers.isLocked();
}

orv::Reference<frame::XController> QfxBaseModel::getCurrentController()
{
    SolarMutexGuard aGuard;
    return maControllers.current();
}

void QfxBaseModel::setCurrentController(const orv::Reference<frame::XController>& xController)
{
    SolarMutexGuard aGuard;
    maControllers.setCurrent(xController);
}

orv::Reference<orv::XInterface> QfxBaseModel::getCurrentSelection()
{
    SolarMutexGuard aGuard;
    // With no current controller, or one without selection support, the query gives an empty
    // reference and so does the method. The same holds when the selection is not an interface.
    orv::Reference<view::XSelectionSupplier> xSupplier(maControllers.current(), orv::QUERY);
    orv::Reference<orv::XInterface> xSelection;
    if (xSupplier.is())
        xSupplier->getSelection() >>= xSelection;
    return xSelection;
}

void QfxBaseModel::dispose()
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
        return;
    // Set before anyone is told, so a listener that calls dispose() again returns at once, and one
    // that adds itself meanwhile is not put in a list.
    mbDisposed = true;
    // Whoever is told may let go of the model: it lives to the end of this call.
    orv::Reference<orv::XInterface> xKeep(GetSelf());
    const lang::EventObject aEvent(xKeep);
    // All five lists are merged into one and emptied before the first call, so listeners can add
    // or remove freely. The merge does not drop duplicates: an object that is both a modify and a
    // close listener hears disposing() twice.
    std::vector<orv::Reference<lang::XEventListener>> aListeners;
    aListeners.swap(maEventListeners);
    for (const auto& x : maModifyListeners)
        aListeners.push_back(x.get());
    for (const auto& x : maCloseListeners)
        aListeners.push_back(x.get());
    for (const auto& x : maDocumentEventListeners)
        aListeners.push_back(x.get());
    for (const auto& x : maDocEventListeners)
        aListeners.push_back(x.get());
    maModifyListeners.clear();
    maCloseListeners.clear();
    maDocumentEventListeners.clear();
    maDocEventListeners.clear();
    for (const auto& x : aListeners)
        x->disposing(aEvent);
    maControllers.clear();
    mxParent.clear();
    // Comes last, so listeners can still reach the shell through the model while they are being
    // told.
    DetachObjectShell();
}

void QfxBaseModel::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
    {
        if (xListener.is())
            xListener->disposing(lang::EventObject(GetSelf()));
        return;
    }
    addOnce(maEventListeners, xListener);
}

void QfxBaseModel::removeEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    removeFrom(maEventListeners, xListener);
}

namespace
{
// A listener added to a disposed model hears at once that it is.
template <class T>
bool tellDisposed(bool bDisposed, const orv::Reference<T>& xListener,
                  const orv::Reference<orv::XInterface>& xSelf)
{
    // Returns the disposed flag itself, so the caller adds the listener only on false. A null
    // listener on a disposed model is passed over.
    if (bDisposed && xListener.is())
        xListener->disposing(lang::EventObject(xSelf));
    return bDisposed;
}

// Tells one listener; false when it says it is gone, so that it is let go.
template <class F> bool tellListener(F&& fTell)
{
    // A disposed listener is caught ahead of the general runtime error, because only the first
    // case removes it. A listener that fails otherwise is logged and stays registered. Exceptions
    // of other types pass through to the sender.
    try
    {
        fTell();
    }
    catch (const lang::DisposedException&)
    {
        // the listener has gone: it is let go, and nothing else is lost
        return false;
    }
    catch (const orv::RuntimeException&)
    {
        // one failing listener keeps neither the others nor the event's sender from going on
        cppo::logDroppedException();
    }
    return true;
}
} // namespace

void QfxBaseModel::addDocumentEventListener(
    const orv::Reference<document::XDocumentEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    if (!tellDisposed(mbDisposed, xListener, GetSelf()))
        addOnce(maDocumentEventListeners, xListener);
}

void QfxBaseModel::removeDocumentEventListener(
    const orv::Reference<document::XDocumentEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    removeFrom(maDocumentEventListeners, xListener);
}

void QfxBaseModel::addEventListener(const orv::Reference<document::XEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    if (!tellDisposed(mbDisposed, xListener, GetSelf()))
        addOnce(maDocEventListeners, xListener);
}

void QfxBaseModel::removeEventListener(const orv::Reference<document::XEventListener>& xListener)
{
    SolarMutexGuard aGuard;
    removeFrom(maDocEventListeners, xListener);
}

void QfxBaseModel::notifyDocumentEvent(const OUString& rEventName,
                                       const orv::Reference<frame::XController2>& xController,
                                       const orv::Any& rSupplement)
{
    SolarMutexGuard aGuard;
    // Outside callers get an exception from a disposed model, whereas BroadcastDocumentEvent()
    // returns silently.
    if (mbDisposed)
        throw lang::DisposedException(OUString(), GetSelf());
    if (rEventName.isEmpty())
        throw lang::IllegalArgumentException(u"A document event needs a name.", GetSelf(), 0);
    // The empty source makes the model itself the source of the event.
    BroadcastDocumentEvent(rEventName, {}, xController, rSupplement);
}

bool QfxBaseModel::HasDocumentEventListeners() const
{
    return !maDocumentEventListeners.empty() || !maDocEventListeners.empty();
}

void QfxBaseModel::BroadcastDocumentEvent(const OUString& rEventName,
                                          const orv::Reference<orv::XInterface>& xSource,
                                          const orv::Reference<frame::XController2>& xController,
                                          const orv::Any& rSupplement)
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
        return;
    // A listener may remove itself or dispose the model: the lists are walked as copies.
    orv::Reference<orv::XInterface> xKeep(GetSelf());
    // Without a source of its own, the event names the model.
    const orv::Reference<orv::XInterface> xEventSource = xSource.is() ? xSource : xKeep;
    const document::DocumentEvent aEvent(xEventSource, rEventName, xController, rSupplement);
    const auto aNewer = maDocumentEventListeners;
    for (const auto& x : aNewer)
        if (!tellListener([&] { x->documentEventOccured(aEvent); }))
            removeFrom(maDocumentEventListeners, x);
    const document::EventObject aOlder(xEventSource, rEventName);
    // Copied only after the newer listeners were told. If one of them disposed the model, this
    // list is already empty and nobody is called after disposing().
    const auto aOlderListeners = maDocEventListeners;
    for (const auto& x : aOlderListeners)
        if (!tellListener([&] { x->notifyEvent(aOlder); }))
            removeFrom(maDocEventListeners, x);
}

bool QfxBaseModel::isModified()
{
    SolarMutexGuard aGuard;
    // A model without a shell counts as unmodified.
    return mpObjectShell && mpObjectShell->IsModified();
}

void QfxBaseModel::setModified(bool bModified)
{
    SolarMutexGuard aGuard;
    // A shell that does not allow modification refuses only the setting of the flag; clearing it
    // still works. Without a shell both are refused.
    if (!mpObjectShell || (bModified && !mpObjectShell->IsEnableSetModified()))
        throw beans::PropertyVetoException();
    mpObjectShell->SetModified(bModified);
}

void QfxBaseModel::addModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    SolarMutexGuard aGuard;
    // Unlike the event listeners, one added to a disposed model is dropped without being told.
    if (!mbDisposed)
        addOnce(maModifyListeners, xListener);
}

void QfxBaseModel::removeModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    SolarMutexGuard aGuard;
    removeFrom(maModifyListeners, xListener);
}

void QfxBaseModel::close(bool bDeliverOwnership)
{
    SolarMutexGuard aGuard;
    // The closing flag stops a listener that calls close() from within the query or the
    // notification from starting a second round.
    if (mbDisposed || mbClosing)
        return;
    orv::Reference<orv::XInterface> xKeep(GetSelf());
    const lang::EventObject aEvent(xKeep);
    // Taken before the query, so a listener that removes itself while being queried is still
    // notified.
    const std::vector<orv::Reference<util::XCloseListener>> aListeners = maCloseListeners;
    mbClosing = true;
    try
    {
        QueryClosing(bDeliverOwnership);
    }
    catch (...)
    {
        // A veto arrives as an exception. The flag is cleared so that a later close() can try
        // again, and the caller gets the veto; no listener has been notified of closing yet.
        mbClosing = false;
        throw;
    }
    for (const auto& x : aListeners)
        x->notifyClosing(aEvent);
    mbClosing = false;
    dispose();
}

void QfxBaseModel::QueryClosing(bool bDeliverOwnership)
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
        return;
    orv::Reference<orv::XInterface> xKeep(GetSelf());
    const lang::EventObject aEvent(xKeep);
    const std::vector<orv::Reference<util::XCloseListener>> aListeners = maCloseListeners;
    // The first listener that throws ends the round, and those after it are not asked.
    for (const auto& x : aListeners)
        x->queryClosing(aEvent, bDeliverOwnership);
}

void QfxBaseModel::addCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    SolarMutexGuard aGuard;
    if (!mbDisposed)
        addOnce(maCloseListeners, xListener);
}

void QfxBaseModel::removeCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    SolarMutexGuard aGuard;
    removeFrom(maCloseListeners, xListener);
}

bool QfxBaseModel::hasLocation()
{
    SolarMutexGuard aGuard;
    return !maURL.isEmpty();
}

OUString QfxBaseModel::getLocation()
{
    SolarMutexGuard aGuard;
    return maURL;
}

bool QfxBaseModel::isReadonly()
{
    SolarMutexGuard aGuard;
    // Without a shell nothing can be saved, so the model reports read-only.
    return !mpObjectShell || mpObjectShell->IsReadOnly();
}

void QfxBaseModel::store()
{
    SolarMutexGuard aGuard;
    // A document that was never given a URL has to go through storeAsURL() first. With no shell
    // the read-only test is skipped and StoreTo() reports the closed document.
    if (maURL.isEmpty())
        throw io::IOException(u"the document has no location", GetSelf());
    if (mpObjectShell && mpObjectShell->IsReadOnly())
        throw io::IOException(u"the document is read-only", GetSelf());
    StoreTo(maURL, maArgs, true);
}

void QfxBaseModel::storeAsURL(const OUString& rURL,
                              const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    // Throws on failure, so the URL and arguments below change only after a successful save, and a
    // failed one leaves the old location in place.
    StoreTo(rURL, rArgs, true);
    maURL = rURL;
    maArgs = lastingArguments(rArgs);
}

void QfxBaseModel::storeToURL(const OUString& rURL,
                              const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    // Writes a copy: location, arguments and modified state stay as they were.
    StoreTo(rURL, rArgs, false);
}

void QfxBaseModel::StoreTo(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs,
                           bool bBecomesLocation)
{
    if (!mpObjectShell)
        throw io::IOException(u"the document is closed", GetSelf());
    OUString aPath;
    // The scheme is tested first, so an http: URL is refused without trying to convert it to a
    // path.
    if (!rURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        throw io::IOException(u"not a local file URL: " + rURL, GetSelf());
    OUString aFilter;
    orv::Sequence<beans::PropertyValue> aFilterData;
    // Existing files are overwritten unless the arguments say otherwise.
    bool bOverwrite = true;
    bool bSelectionOnly = false;
    for (const beans::PropertyValue& r : rArgs)
    {
        // A known name with a value of the wrong type stops the save before anything is written.
        // Unknown names are skipped, and of two entries with one name the later wins: Overwrite
        // true, then false, gives false.
        if (r.Name == u"SelectionOnly" && !(r.Value >>= bSelectionOnly))
            throw io::IOException(u"\"SelectionOnly\" is not a boolean", GetSelf());
        if (r.Name == u"FilterName" && !(r.Value >>= aFilter))
            throw io::IOException(u"the filter name is not a string", GetSelf());
        if (r.Name == u"FilterData" && !(r.Value >>= aFilterData))
            throw io::IOException(u"\"FilterData\" is not a sequence of property values",
                                  GetSelf());
        if (r.Name == u"Overwrite" && !(r.Value >>= bOverwrite))
            throw io::IOException(u"\"Overwrite\" is not a boolean", GetSelf());
    }
    osl::DirectoryItem aItem;
    // The file is looked up only when overwriting is forbidden; E_None means that something exists
    // at the URL.
    if (!bOverwrite && osl::DirectoryItem::get(rURL, aItem) == osl::FileBase::E_None)
        throw io::IOException(u"the file exists and \"Overwrite\" is false: " + rURL, GetSelf());
    mpObjectShell->SetSaveSelectionOnly(bSelectionOnly);
    const bool bSaved =
        mpObjectShell->SaveDocumentTo(aPath, aFilter, bBecomesLocation, aFilterData);
    // The selection flag lives in the shell, so it is reset before the result is tested; otherwise
    // the next full save would write only the selection.
    mpObjectShell->SetSaveSelectionOnly(false);
    if (!bSaved)
        throw io::IOException(mpObjectShell->GetSaveFailure(), GetSelf());
    // Only a save to the document's own location makes it unmodified. After storing a copy, the
    // changes are still unsaved there.
    if (bBecomesLocation)
        mpObjectShell->SetModified(false);
}

orv::Reference<orv::XInterface> QfxBaseModel::getParent()
{
    SolarMutexGuard aGuard;
    return mxParent;
}

void QfxBaseModel::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    SolarMutexGuard aGuard;
    mxParent = xParent;
}

sal_Int64 QfxBaseModel::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Hands the shell's address out as a number, which ObjectShellOf() turns back into a pointer.
    // 0 stands for a foreign id or a model without a shell.
    if (mpObjectShell && cppo::isTunnelId(rId, ObjectShellClassId()))
        return reinterpret_cast<sal_Int64>(mpObjectShell);
    return 0;
}

orv::Reference<document::XDocumentProperties> QfxBaseModel::getDocumentProperties()
{
    SolarMutexGuard aGuard;
    // Tested before the member, so a disposed model refuses even if its properties were created
    // earlier.
    if (mbDisposed)
        throw lang::DisposedException(u"The document model is disposed", GetSelf());
    // Created on first request; later calls return the same object, so changes made through one
    // reference show in the others.
    if (!mxDocumentProperties.is())
        mxDocumentProperties = new QfxDocumentProperties;
    return mxDocumentProperties;
}
