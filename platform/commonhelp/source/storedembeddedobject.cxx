// An embedded object kept as its stored data and copied along with its document; a chart runs
// its document over that data.
#include "storedembeddedobject.hxx"

#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <cppo/exception.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/embed/UnreachableStateException.hxx>
#include <com/tav/quor/embed/WrongStateException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace awt = com::tav::quor::awt;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace comphelper
{
namespace ElementModes = embed::ElementModes;
namespace EmbedStates = embed::EmbedStates;
// The aspect of an object's content (the icon is aspect 4).
constexpr sal_Int64 ASPECT_CONTENT = 1;
// A one-stream object is a description, not a document: what runs it reads no more.
constexpr sal_Int32 STREAM_DOCUMENT_CEILING = 64 * 1024;

// Keeps an embedded object as an entry of a parent storage and, where its class has a document
// service, runs a document over that entry on demand. run() makes the document once, changeState
// moves it in and out of in-place editing, and storing either lets the running document write
// itself or copies the entry. m_nState counts only while the object is active in place; otherwise
// the presence of m_xComponent tells running from loaded. m_aMutex guards the members but is
// released before the view or the client is called. Until setPersistentEntry has been called there
// is no stored data to read or copy.
StoredEmbeddedObject::StoredEmbeddedObject(
    const orv::Sequence<sal_Int8>& rClassId,
    const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_aClassId(rClassId), m_xFactory(xFactory)
{
}

// The caller holds m_aMutex and has checked m_bStreamEntry. That flag becomes true only in
// setPersistentEntry, which also sets the parent, so m_xParent needs no test here.
orv::Sequence<sal_Int8> StoredEmbeddedObject::readStreamEntry()
{
    const orv::Reference<io::XStream> xStream =
        m_xParent->openStreamElement(m_aEntryName, ElementModes::READ);
    const orv::Reference<io::XInputStream> xIn = xStream.is() ? xStream->getInputStream() : nullptr;
    if (!xIn.is())
        throw io::IOException(u"the object's stream cannot be read",
                              static_cast<embed::XEmbeddedObject*>(this));
    orv::Sequence<sal_Int8> aAll, aChunk;
    while (xIn->readBytes(aChunk, 4096) > 0)
    {
        // The length is tested before the buffer grows, so it never exceeds the ceiling. Sixteen
        // full chunks of 4096 make exactly 65536 bytes and pass; one byte more throws.
        if (aAll.getLength() + aChunk.getLength() > STREAM_DOCUMENT_CEILING)
            throw io::IOException(u"the object's stream is too long for what runs it",
                                  static_cast<embed::XEmbeddedObject*>(this));
        const sal_Int32 nHad = aAll.getLength();
        aAll.realloc(nHad + aChunk.getLength());
        std::copy(aChunk.begin(), aChunk.end(), aAll.getArray() + nHad);
    }
    return aAll;
}

// The caller must hold m_aMutex. An existing document is returned as it is; an empty result means
// there is no factory, no service for the class, or data that could not be loaded. A failure is
// not remembered, so the next call tries again.
orv::Reference<lang::XComponent> StoredEmbeddedObject::run()
{
    if (m_xComponent.is() || !m_xFactory.is())
        return m_xComponent;
    const OUString aService = GetDocumentServiceOfClassID(m_aClassId);
    if (aService.isEmpty())
        return {};
    try
    {
        orv::Reference<lang::XComponent> xDocument(m_xFactory->createInstance(aService),
                                                   orv::QUERY);
        if (m_bStreamEntry)
        {
            // what runs a one-stream object is made with the stream's bytes
            const orv::Reference<lang::XInitialization> xInit(xDocument, orv::QUERY);
            // A document that cannot take the bytes would run without the object's data, so it is
            // given up and the object stays loaded.
            if (!xInit.is())
                return {};
            xInit->initialize({orv::Any(readStreamEntry())});
        }
        const orv::Reference<document::XStorageBasedDocument> xStored(xDocument, orv::QUERY);
        // Without an entry to read, the document still runs, just with nothing loaded into it. A
        // one-stream object has had its data above and has no sub-storage to open.
        if (!m_bStreamEntry && xStored.is() && m_xParent.is() && m_xParent->hasByName(m_aEntryName))
            xStored->loadFromStorage(openEntry(ElementModes::READ), {});
        // Assigned only after loading has succeeded: an exception above leaves the member empty,
        // and so the object counts as loaded rather than running with half-read data.
        m_xComponent = xDocument;
    }
    catch (const orv::Exception&)
    {
        // Data the document cannot read stays as it is, and the object does not run.
        cppo::logDroppedException();
    }
    return m_xComponent;
}

// Takes the lock that run() expects, so two threads asking at once get the same document.
orv::Reference<lang::XComponent> StoredEmbeddedObject::getComponent()
{
    osl::MutexGuard aGuard(m_aMutex);
    return run();
}

namespace
{
embed::UnreachableStateException unreachable(embed::XEmbeddedObject* pObject, sal_Int32 nCurrent,
                                             sal_Int32 nNext, const OUString& rWhy)
{
    embed::UnreachableStateException aError;
    aError.Message = rWhy;
    aError.Context = pObject;
    aError.CurrentState = nCurrent;
    aError.NextState = nNext;
    return aError;
}
} // namespace

void StoredEmbeddedObject::changeState(sal_Int32 nNewState)
{
    // getCurrentState takes and releases the lock itself; the transitions below lock again where
    // they need it, so that none of them calls the client with the lock held.
    const sal_Int32 nOld = getCurrentState();
    if (nNewState == nOld)
        return;
    switch (nNewState)
    {
    // As the document is kept, getCurrentState goes on answering RUNNING after this step, not
    // LOADED.
    case EmbedStates::LOADED:
        // the document stays, so that what was edited in it is stored with the container
        if (nOld >= EmbedStates::INPLACE_ACTIVE)
            deactivateInplace();
        return;
    case EmbedStates::RUNNING:
        // Coming down from an active state, the document exists already and only its view has to
        // go; coming up from loaded, run() has to make it.
        if (nOld >= EmbedStates::INPLACE_ACTIVE)
        {
            deactivateInplace();
            return;
        }
        {
            osl::MutexGuard aGuard(m_aMutex);
            if (run().is())
                return;
        }
        throw unreachable(this, nOld, nNewState, u"the object's class does not run in this office");
    case EmbedStates::INPLACE_ACTIVE:
    // Both active states take one path, and the requested one is merely recorded as the state.
    case EmbedStates::UI_ACTIVE:
        activateInplace(nNewState);
        return;
    default:
        // no window of its own is made for an object here
        throw unreachable(this, nOld, nNewState,
                          u"the object is shown only in its container's window");
    }
}

// Must be called without m_aMutex held. What is needed is copied under the lock, the checks that
// can refuse come next, and only then is the state changed, so that a refusal leaves nothing to
// undo.
void StoredEmbeddedObject::activateInplace(sal_Int32 nNewState)
{
    orv::Reference<embed::XInplaceDocument> xDocument;
    orv::Reference<embed::XInplaceClient> xClient;
    sal_Int32 nOld = EmbedStates::LOADED;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // run() makes the document if need be, so a loaded object can be activated without passing
        // through RUNNING first. The query comes out empty when the document has no in-place view.
        xDocument.set(run(), orv::QUERY);
        xClient = m_xClient;
        // Worked out after run(), so an object that was loaded on entry is reported as RUNNING in
        // a later exception if its document could be made.
        nOld = m_nState >= EmbedStates::INPLACE_ACTIVE ? m_nState
               : m_xComponent.is()                     ? EmbedStates::RUNNING
                                                       : EmbedStates::LOADED;
        if (nOld >= EmbedStates::INPLACE_ACTIVE && xDocument.is())
        {
            // the view is shown already; only the state's name changes
            m_nState = nNewState;
            return;
        }
    }
    if (!xDocument.is())
        throw unreachable(this, nOld, nNewState,
                          u"the object's class is not edited in place in this office");
    // A missing client and a client without a window end in the same refusal.
    const orv::Reference<com::tav::quor::awt::XWindow> xWindow =
        xClient.is() ? xClient->getWindow() : nullptr;
    if (!xWindow.is())
        throw unreachable(this, nOld, nNewState, u"the object has no window to be shown in");
    // The state is set first: the client, asked while the view comes up, sees it active.
    {
        // The lock covers only the assignment, so the client and the document are called without
        // it and may ask this object for its state from another thread.
        osl::MutexGuard aGuard(m_aMutex);
        m_nState = nNewState;
    }
    // The client is told before the view appears; if showing the view then fails, deactivatedUI
    // below balances this call.
    xClient->activatingUI();
    try
    {
        xDocument->showInplaceView(xWindow, xClient->getPlacement(), this);
    }
    catch (const orv::Exception& rError)
    {
        {
            osl::MutexGuard aGuard(m_aMutex);
            // Only the activation is undone. The document made for it stays, which is why the
            // state falls back to RUNNING and not to LOADED.
            m_nState = EmbedStates::RUNNING;
        }
        xClient->deactivatedUI();
        // Callers of changeState thus see the document's failure as an unreachable state, carrying
        // the document's own message.
        throw unreachable(this, nOld, nNewState, rError.Message);
    }
}

// Must be called without m_aMutex held. The steps run in a fixed order: the state drops, the view
// is hidden, the edits are stored, and the client is told.
void StoredEmbeddedObject::deactivateInplace()
{
    orv::Reference<embed::XInplaceDocument> xDocument;
    orv::Reference<embed::XInplaceClient> xClient;
    {
        osl::MutexGuard aGuard(m_aMutex);
        xDocument.set(m_xComponent, orv::QUERY);
        xClient = m_xClient;
        // Set before the view is hidden, so that setObjectRectangles refuses from here on instead
        // of moving a view that is going away.
        m_nState = EmbedStates::RUNNING;
    }
    if (xDocument.is())
        xDocument->hideInplaceView();
    // What was edited reaches the object's entry, which the container stores with itself.
    try
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A one-stream entry is left out because storeRunning opens its target as a sub-storage,
        // which a stream is not.
        if (m_xParent.is() && !m_bStreamEntry)
            storeRunning(m_xParent, m_aEntryName);
    }
    catch (const orv::Exception&)
    {
        // the entry keeps the data it had; the running document still holds the edits
        cppo::logDroppedException();
    }
    // Told last, so that a client which reacts by storing the container finds the edits already in
    // the entry, unless storing them failed.
    if (xClient.is())
        xClient->deactivatedUI();
}

sal_Int32 StoredEmbeddedObject::getCurrentState()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Below INPLACE_ACTIVE the value of m_nState is not used: it is still 0 after getComponent()
    // has made the document, yet the answer is then RUNNING.
    if (m_nState >= EmbedStates::INPLACE_ACTIVE)
        return m_nState;
    return m_xComponent.is() ? EmbedStates::RUNNING : EmbedStates::LOADED;
}

orv::Sequence<embed::VerbDescriptor> StoredEmbeddedObject::getSupportedVerbs()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Decided from the class and the factory alone; no document is made just to list the verbs.
    if (!m_xFactory.is() || GetDocumentServiceOfClassID(m_aClassId).isEmpty())
        return {};
    return {embed::VerbDescriptor{0, OUString(u"~Edit"), 0, 0}};
}

// While the object is active, setting the same client again is accepted, but another client or an
// empty reference throws. The object has to be deactivated first.
void StoredEmbeddedObject::setClientSite(const orv::Reference<embed::XInplaceClient>& xClient)
{
    osl::MutexGuard aGuard(m_aMutex);
    // the view shown through one client cannot move to another
    if (m_nState >= EmbedStates::INPLACE_ACTIVE && xClient != m_xClient)
        throw embed::WrongStateException(u"the object is active in place",
                                         static_cast<embed::XEmbeddedObject*>(this));
    m_xClient = xClient;
}

// Only the position rectangle is used; the clip rectangle is ignored. The document is fetched
// under the lock and called outside it.
void StoredEmbeddedObject::setObjectRectangles(const awt::Rectangle& rPosRect,
                                               const awt::Rectangle&)
{
    orv::Reference<embed::XInplaceDocument> xDocument;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_nState >= EmbedStates::INPLACE_ACTIVE)
            xDocument.set(m_xComponent, orv::QUERY);
    }
    if (!xDocument.is())
        throw embed::WrongStateException(u"the object is not active in place",
                                         static_cast<embed::XEmbeddedObject*>(this));
    xDocument->setInplaceArea(rPosRect);
}

orv::Reference<embed::XInplaceClient> StoredEmbeddedObject::getClientSite()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xClient;
}

orv::Sequence<sal_Int8> StoredEmbeddedObject::getClassID()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aClassId;
}

// The name given is the media type of the class. getClassID takes the lock, so none is taken here.
OUString StoredEmbeddedObject::getClassName()
{
    return GetMediaTypeOfClassID(getClassID());
}

// Takes no lock itself; run() and storeToEntry call it with m_aMutex held.
orv::Reference<embed::XStorage> StoredEmbeddedObject::openEntry(sal_Int32 nMode)
{
    if (!m_xParent.is())
        throw embed::WrongStateException(u"the object has no storage entry",
                                         static_cast<embed::XEmbeddedObject*>(this));
    return m_xParent->openStorageElement(m_aEntryName, nMode);
}

// An entry that exists decides by its kind whether the object is a stream or a sub-storage. A
// missing entry is created for a sub-storage object, but is an error for a stream object, whose
// bytes cannot be made up here. No data is moved; storeToEntry does that.
void StoredEmbeddedObject::setPersistentEntry(const orv::Reference<embed::XStorage>& xStorage,
                                              const OUString& rEntryName)
{
    if (!xStorage.is() || rEntryName.isEmpty())
        throw io::IOException(u"an embedded object needs a storage and an entry name",
                              static_cast<embed::XEmbeddedObject*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    if (xStorage->hasByName(rEntryName))
        m_bStreamEntry = xStorage->isStreamElement(rEntryName);
    else if (m_bStreamEntry)
        throw io::IOException(u"the object's stream is not in that storage",
                              static_cast<embed::XEmbeddedObject*>(this));
    else
    {
        // a new entry carries the class's media type, so that a reader knows what it holds
        orv::Reference<beans::XPropertySet> xProps(
            xStorage->openStorageElement(rEntryName, ElementModes::READWRITE), orv::QUERY);
        if (const OUString aType = GetMediaTypeOfClassID(m_aClassId);
            xProps.is() && !aType.isEmpty())
            xProps->setPropertyValue(u"MediaType", orv::Any(aType));
    }
    // Parent and name change together and last, so an exception above leaves the object attached
    // to its former entry.
    m_xParent = xStorage;
    m_aEntryName = rEntryName;
}

// The caller holds m_aMutex. False means that no document runs or that it cannot write to a
// storage; nothing has been touched then, and storeToEntry goes on to copy the stored data.
bool StoredEmbeddedObject::storeRunning(const orv::Reference<embed::XStorage>& xStorage,
                                        const OUString& rEntryName)
{
    const orv::Reference<document::XStorageBasedDocument> xStored(m_xComponent, orv::QUERY);
    if (!xStored.is())
        return false;
    // The object's own entry is rewritten in place. Another entry of the same name is removed
    // first, so that no element of its old content is left beside the new one.
    const bool bOwn = xStorage == m_xParent && rEntryName == m_aEntryName;
    if (!bOwn && xStorage->hasByName(rEntryName))
        xStorage->removeElement(rEntryName);
    const orv::Reference<embed::XStorage> xTarget =
        xStorage->openStorageElement(rEntryName, ElementModes::READWRITE);
    if (const orv::Reference<beans::XPropertySet> xProps(xTarget, orv::QUERY); xProps.is())
        xProps->setPropertyValue(u"MediaType", orv::Any(GetMediaTypeOfClassID(m_aClassId)));
    xStored->storeToStorage(xTarget, {});
    // A transacted storage holds back what was written until it is committed, so this has to
    // follow storeToStorage. The parent storage is not committed here; that is left to whoever
    // stores the container.
    if (const orv::Reference<embed::XTransactedObject> x(xTarget, orv::QUERY); x.is())
        x->commit();
    return true;
}

void StoredEmbeddedObject::storeToEntry(const orv::Reference<embed::XStorage>& xStorage,
                                        const OUString& rEntryName)
{
    if (!xStorage.is() || rEntryName.isEmpty())
        throw io::IOException(u"an embedded object needs a storage and an entry name",
                              static_cast<embed::XEmbeddedObject*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    // A running document writes itself, into its own entry as well.
    if (storeRunning(xStorage, rEntryName))
        return;
    // With no document running, the object's own entry already holds the current data. Leaving
    // here also keeps the code below from removing the very entry it is about to copy.
    if (xStorage == m_xParent && rEntryName == m_aEntryName)
        return;
    if (!m_xParent.is())
        throw embed::WrongStateException(u"the object has no storage entry",
                                         static_cast<embed::XEmbeddedObject*>(this));
    if (m_bStreamEntry)
    {
        // The target has to differ from the source at this point, which the test for the own entry
        // has ensured.
        if (xStorage->hasByName(rEntryName))
            xStorage->removeElement(rEntryName);
        CopyStreamElement(m_xParent, m_aEntryName, xStorage, rEntryName);
        return;
    }
    // The source is opened before the old target is removed, so if it cannot be opened, the target
    // keeps its content.
    orv::Reference<embed::XStorage> xSource = openEntry(ElementModes::READ);
    if (xStorage->hasByName(rEntryName))
        xStorage->removeElement(rEntryName);
    orv::Reference<embed::XStorage> xTarget =
        xStorage->openStorageElement(rEntryName, ElementModes::READWRITE);
    orv::Reference<beans::XPropertySet> xFrom(xSource, orv::QUERY);
    orv::Reference<beans::XPropertySet> xTo(xTarget, orv::QUERY);
    // The media type is a property of the storage and not an element inside it, so it is carried
    // over explicitly.
    if (xFrom.is() && xTo.is())
        xTo->setPropertyValue(u"MediaType", xFrom->getPropertyValue(u"MediaType"));
    CopyStorageContents(xSource, xTarget);
}

// Throws for an object without an entry instead of returning an empty name; hasEntry() answers
// that question without an exception.
OUString StoredEmbeddedObject::getEntryName()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_xParent.is())
        throw embed::WrongStateException(u"the object has no storage entry",
                                         static_cast<embed::XEmbeddedObject*>(this));
    return m_aEntryName;
}

bool StoredEmbeddedObject::hasEntry()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xParent.is();
}

// Looks only at a document that already runs and never calls run(), so asking for a size or a
// picture does not start one. The lock ends with this method, and callers use the result without
// it.
orv::Reference<embed::XVisualObject> StoredEmbeddedObject::documentVisual()
{
    osl::MutexGuard aGuard(m_aMutex);
    return orv::Reference<embed::XVisualObject>(m_xComponent, orv::QUERY);
}

// The size is only remembered here and not passed to a running document, whose own size can
// therefore still win for the content aspect.
void StoredEmbeddedObject::setVisualAreaSize(sal_Int64 nAspect, const awt::Size& rSize)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aVisualAreas[nAspect] = rSize;
}

awt::Size StoredEmbeddedObject::getVisualAreaSize(sal_Int64 nAspect)
{
    // a running document's content is as large as the document says
    if (const orv::Reference<embed::XVisualObject> xVisual = documentVisual();
        xVisual.is() && nAspect == ASPECT_CONTENT)
    {
        const awt::Size aSize = xVisual->getVisualAreaSize(nAspect);
        // A size without extent counts as no answer. If 8000 x 6000 was set and the document says
        // 5000 x 3000, the latter is returned; if it says 0 x 3000, the stored 8000 x 6000 is.
        if (aSize.Width > 0 && aSize.Height > 0)
            return aSize;
    }
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = m_aVisualAreas.find(nAspect);
    // An aspect for which no size was set gives a default Size, not an exception.
    return it == m_aVisualAreas.end() ? awt::Size() : it->second;
}

embed::VisualRepresentation
StoredEmbeddedObject::getPreferredVisualRepresentation(sal_Int64 nAspect)
{
    // only a running document that draws itself gives a picture
    if (const orv::Reference<embed::XVisualObject> xVisual = documentVisual(); xVisual.is())
        return xVisual->getPreferredVisualRepresentation(nAspect);
    // An empty representation tells the caller that there is no picture; the object is not started
    // to make one.
    return {};
}

} // namespace comphelper
