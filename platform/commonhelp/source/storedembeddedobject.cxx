// An embedded object kept as its stored data and copied along with its document; a chart runs
// its document over that data.
#include "storedembeddedobject.hxx"

#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <cppo/exception.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/UnreachableStateException.hxx>
#include <com/tav/quor/embed/WrongStateException.hxx>
#include <com/tav/quor/io/IOException.hxx>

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

StoredEmbeddedObject::StoredEmbeddedObject(
    const orv::Sequence<sal_Int8>& rClassId,
    const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_aClassId(rClassId), m_xFactory(xFactory)
{
}

orv::Reference<lang::XComponent> StoredEmbeddedObject::run()
{
    if (m_xComponent.is() || !m_xFactory.is() || m_bStreamEntry)
        return m_xComponent;
    const OUString aService = GetDocumentServiceOfClassID(m_aClassId);
    if (aService.isEmpty())
        return {};
    try
    {
        orv::Reference<lang::XComponent> xDocument(m_xFactory->createInstance(aService),
                                                   orv::QUERY);
        const orv::Reference<document::XStorageBasedDocument> xStored(xDocument, orv::QUERY);
        if (xStored.is() && m_xParent.is() && m_xParent->hasByName(m_aEntryName))
            xStored->loadFromStorage(openEntry(ElementModes::READ), {});
        m_xComponent = xDocument;
    }
    catch (const orv::Exception&)
    {
        // Data the document cannot read stays as it is, and the object does not run.
        cppo::logDroppedException();
    }
    return m_xComponent;
}

orv::Reference<lang::XComponent> StoredEmbeddedObject::getComponent()
{
    osl::MutexGuard aGuard(m_aMutex);
    return run();
}

void StoredEmbeddedObject::changeState(sal_Int32 nNewState)
{
    if (nNewState == EmbedStates::LOADED)
        return;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (nNewState == EmbedStates::RUNNING && run().is())
            return;
    }
    embed::UnreachableStateException aError;
    aError.Message = u"the object's class does not run in this office";
    aError.Context = static_cast<embed::XEmbeddedObject*>(this);
    aError.CurrentState = EmbedStates::LOADED;
    aError.NextState = nNewState;
    throw aError;
}

sal_Int32 StoredEmbeddedObject::getCurrentState()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xComponent.is() ? EmbedStates::RUNNING : EmbedStates::LOADED;
}

orv::Sequence<sal_Int8> StoredEmbeddedObject::getClassID()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aClassId;
}

OUString StoredEmbeddedObject::getClassName()
{
    return GetMediaTypeOfClassID(getClassID());
}

orv::Reference<embed::XStorage> StoredEmbeddedObject::openEntry(sal_Int32 nMode)
{
    if (!m_xParent.is())
        throw embed::WrongStateException(u"the object has no storage entry",
                                         static_cast<embed::XEmbeddedObject*>(this));
    return m_xParent->openStorageElement(m_aEntryName, nMode);
}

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
    m_xParent = xStorage;
    m_aEntryName = rEntryName;
}

void StoredEmbeddedObject::storeToEntry(const orv::Reference<embed::XStorage>& xStorage,
                                        const OUString& rEntryName)
{
    if (!xStorage.is() || rEntryName.isEmpty())
        throw io::IOException(u"an embedded object needs a storage and an entry name",
                              static_cast<embed::XEmbeddedObject*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    // A running document writes itself, into its own entry as well.
    if (const orv::Reference<document::XStorageBasedDocument> xStored(m_xComponent, orv::QUERY);
        xStored.is())
    {
        const bool bOwn = xStorage == m_xParent && rEntryName == m_aEntryName;
        if (!bOwn && xStorage->hasByName(rEntryName))
            xStorage->removeElement(rEntryName);
        const orv::Reference<embed::XStorage> xTarget =
            xStorage->openStorageElement(rEntryName, ElementModes::READWRITE);
        if (const orv::Reference<beans::XPropertySet> xProps(xTarget, orv::QUERY); xProps.is())
            xProps->setPropertyValue(u"MediaType", orv::Any(GetMediaTypeOfClassID(m_aClassId)));
        xStored->storeToStorage(xTarget, {});
        if (const orv::Reference<embed::XTransactedObject> x(xTarget, orv::QUERY); x.is())
            x->commit();
        return;
    }
    if (xStorage == m_xParent && rEntryName == m_aEntryName)
        return;
    if (!m_xParent.is())
        throw embed::WrongStateException(u"the object has no storage entry",
                                         static_cast<embed::XEmbeddedObject*>(this));
    if (m_bStreamEntry)
    {
        if (xStorage->hasByName(rEntryName))
            xStorage->removeElement(rEntryName);
        CopyStreamElement(m_xParent, m_aEntryName, xStorage, rEntryName);
        return;
    }
    orv::Reference<embed::XStorage> xSource = openEntry(ElementModes::READ);
    if (xStorage->hasByName(rEntryName))
        xStorage->removeElement(rEntryName);
    orv::Reference<embed::XStorage> xTarget =
        xStorage->openStorageElement(rEntryName, ElementModes::READWRITE);
    orv::Reference<beans::XPropertySet> xFrom(xSource, orv::QUERY);
    orv::Reference<beans::XPropertySet> xTo(xTarget, orv::QUERY);
    if (xFrom.is() && xTo.is())
        xTo->setPropertyValue(u"MediaType", xFrom->getPropertyValue(u"MediaType"));
    CopyStorageContents(xSource, xTarget);
}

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

void StoredEmbeddedObject::setVisualAreaSize(sal_Int64 nAspect, const awt::Size& rSize)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aVisualAreas[nAspect] = rSize;
}

awt::Size StoredEmbeddedObject::getVisualAreaSize(sal_Int64 nAspect)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = m_aVisualAreas.find(nAspect);
    return it == m_aVisualAreas.end() ? awt::Size() : it->second;
}

embed::VisualRepresentation StoredEmbeddedObject::getPreferredVisualRepresentation(sal_Int64)
{
    // no picture of the object is made here
    return {};
}

} // namespace comphelper
