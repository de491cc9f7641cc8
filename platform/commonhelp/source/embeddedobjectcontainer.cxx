// The embedded objects of a document: their data in the document's storage, copied, renamed and
// removed with it.
#include <comphelper/embeddedobjectcontainer.hxx>
#include <comphelper/storagehelper.hxx>

#include "storedembeddedobject.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XEmbedPersist.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <cppo/exception.hxx>
#include <rtl/ref.hxx>

#include <array>
#include <cctype>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace comphelper
{
namespace ElementModes = embed::ElementModes;

namespace
{
// One row ties a class id to the media type its data is stored under and to the document service
// that handles it. The lookups below go through the rows in order and stop at the first match.
struct KnownClass
{
    const char16_t* pClassId;
    const char16_t* pMediaType;
    const char16_t* pDocumentService;
};
// The order of rows matters because both chart ids share one media type. From an id either row
// gives that type, but from the type the first row wins, so a stored chart is always read back as
// CHART_CLASSID. The floating frame has no document service, hence its empty text.
constexpr std::array<KnownClass, 5> KNOWN_CLASSES{{
    {CHART_CLASSID, u"application/vnd.oasis.opendocument.chart",
     u"com.tav.quor.chart2.ChartDocument"},
    // the class a presentation's Insert > Chart makes: the same chart document
    {u"12DCAE26-281F-416F-A234-C3086127382E", u"application/vnd.oasis.opendocument.chart",
     u"com.tav.quor.chart2.ChartDocument"},
    {FORMULA_CLASSID, u"application/vnd.oasis.opendocument.formula",
     u"com.tav.quor.formula.FormulaProperties"},
    {FLOATING_FRAME_CLASSID, FLOATING_FRAME_MEDIA_TYPE, u""},
    {APPLET_CLASSID, APPLET_MEDIA_TYPE, APPLET_DOCUMENT_SERVICE},
}};

// An unknown or empty media type gives an empty id, and GetEmbeddedObject still makes an object
// with it.
orv::Sequence<sal_Int8> classIdOfMediaType(const OUString& rType)
{
    for (const KnownClass& r : KNOWN_CLASSES)
        if (rType == r.pMediaType)
            return GetSequenceClassID(OUString(r.pClassId));
    return {};
}

// Does nothing if either side has no properties. Exceptions from reading or setting the property
// go on to the caller.
void copyStreamProperty(const orv::Reference<beans::XPropertySet>& xFrom,
                        const orv::Reference<beans::XPropertySet>& xTo, const char16_t* pName)
{
    if (xFrom.is() && xTo.is())
        xTo->setPropertyValue(pName, xFrom->getPropertyValue(pName));
}

} // namespace

// Turns the text form of a class id into its 16 bytes. Dashes are dropped wherever they stand, and
// what is left must be exactly 32 hex digits; anything else gives an empty sequence, not an
// exception.
orv::Sequence<sal_Int8> GetSequenceClassID(const OUString& rClassId)
{
    const OUString aDigits = rClassId.replaceAll(u"-", u"");
    if (aDigits.getLength() != 32)
        return {};
    // The range test must come before the cast: U+0130 cut down to one byte would be 0x30, the
    // digit 0, and would pass isxdigit.
    for (sal_Int32 i = 0; i < aDigits.getLength(); ++i)
        if (aDigits[i] > 0x7F || !std::isxdigit(static_cast<unsigned char>(aDigits[i])))
            return {};
    orv::Sequence<sal_Int8> aBytes(16);
    // Two digits make one byte, taken from position 2 * i. In "12DCAE26..." byte 0 is 0x12 and
    // byte 1 is 0xDC, which is 220 and is kept as -36 in the signed type.
    for (sal_Int32 i = 0; i < 16; ++i)
        aBytes.getArray()[i] = static_cast<sal_Int8>(aDigits.copy(2 * i, 2).toInt32(16));
    return aBytes;
}

void CopyStreamElement(const orv::Reference<embed::XStorage>& xSource, const OUString& rName,
                       const orv::Reference<embed::XStorage>& xTarget, const OUString& rNewName)
{
    orv::Reference<io::XStream> xFrom = xSource->openStreamElement(rName, ElementModes::READ);
    // TRUNCATE drops the content of an existing stream, so a shorter copy does not end in
    // leftovers of the old one.
    orv::Reference<io::XStream> xTo =
        xTarget->openStreamElement(rNewName, ElementModes::READWRITE | ElementModes::TRUNCATE);
    orv::Reference<io::XInputStream> xIn = xFrom.is() ? xFrom->getInputStream() : nullptr;
    orv::Reference<io::XOutputStream> xOut = xTo.is() ? xTo->getOutputStream() : nullptr;
    if (!xIn.is() || !xOut.is())
        throw io::IOException(u"a stream of an embedded object cannot be copied", {});
    orv::Sequence<sal_Int8> aChunk;
    // Copies in pieces of up to 64 KiB, so a large object is not held in memory as a whole; a read
    // of 0 bytes ends the loop.
    while (xIn->readBytes(aChunk, 65536) > 0)
        xOut->writeBytes(aChunk);
    xOut->closeOutput();
    orv::Reference<beans::XPropertySet> xFromProps(xFrom, orv::QUERY);
    orv::Reference<beans::XPropertySet> xToProps(xTo, orv::QUERY);
    copyStreamProperty(xFromProps, xToProps, u"MediaType");
    copyStreamProperty(xFromProps, xToProps, u"Compressed");
}

OUString GetMediaTypeOfClassID(const orv::Sequence<sal_Int8>& rClassId)
{
    // An empty id is turned away first, because GetSequenceClassID also returns an empty sequence
    // for text it cannot parse, and two empty sequences would compare equal.
    for (const KnownClass& r : KNOWN_CLASSES)
        if (rClassId.getLength() && rClassId == GetSequenceClassID(OUString(r.pClassId)))
            return OUString(r.pMediaType);
    return {};
}

// An empty result has two meanings: the class is not in the table, or it is there but has no
// document service, like the floating frame.
OUString GetDocumentServiceOfClassID(const orv::Sequence<sal_Int8>& rClassId)
{
    for (const KnownClass& r : KNOWN_CLASSES)
        if (rClassId.getLength() && rClassId == GetSequenceClassID(OUString(r.pClassId)))
            return OUString(r.pDocumentService);
    return {};
}

// Copies the elements one by one and goes down into sub-storages by calling itself. Elements of
// the target that the source does not have stay; those with the same name are replaced.
void CopyStorageContents(const orv::Reference<embed::XStorage>& xSource,
                         const orv::Reference<embed::XStorage>& xTarget)
{
    for (const OUString& rName : xSource->getElementNames())
    {
        if (xSource->isStreamElement(rName))
        {
            CopyStreamElement(xSource, rName, xTarget, rName);
            continue;
        }
        // A sub-storage is removed and built anew, since opening the existing one would mix its
        // old elements with the copied ones. Streams need no such step because CopyStreamElement
        // truncates them.
        if (xTarget->hasByName(rName))
            xTarget->removeElement(rName);
        orv::Reference<embed::XStorage> xFrom =
            xSource->openStorageElement(rName, ElementModes::READ);
        orv::Reference<embed::XStorage> xTo =
            xTarget->openStorageElement(rName, ElementModes::READWRITE);
        // The type belongs to the storage itself and is not among its elements, so it is copied
        // separately. GetEmbeddedObject reads it to find the class of a stored object.
        copyStreamProperty(orv::Reference<beans::XPropertySet>(xFrom, orv::QUERY),
                           orv::Reference<beans::XPropertySet>(xTo, orv::QUERY), u"MediaType");
        CopyStorageContents(xFrom, xTo);
    }
}

// Both factory members start out the same. m_xFactory makes the temporary storage in
// RemoveEmbeddedObject, while m_xDocumentFactory is passed to the objects.
EmbeddedObjectContainer::EmbeddedObjectContainer(
    const orv::Reference<embed::XStorage>& xStorage,
    const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xStorage(xStorage), m_xFactory(xFactory), m_xDocumentFactory(xFactory)
{
}

// Moves the container and its loaded objects to another storage. With a null storage the objects
// keep their entries and just the container lets go of its own.
void EmbeddedObjectContainer::SwitchPersistence(const orv::Reference<embed::XStorage>& xStorage)
{
    if (xStorage == m_xStorage)
        return;
    for (auto& [rName, xObj] : m_aObjects)
    {
        orv::Reference<embed::XEmbedPersist> xPersist(xObj, orv::QUERY);
        if (!xPersist.is() || !xStorage.is())
            continue;
        try
        {
            // An entry that already has the name is taken as this object's data and is not
            // overwritten, as after StoreAsChildren into the same storage. Otherwise the data is
            // stored first, while the object still has its old entry to take it from.
            if (!xStorage->hasByName(rName))
                xPersist->storeToEntry(xStorage, rName);
            xPersist->setPersistentEntry(xStorage, rName);
        }
        catch (const orv::Exception&)
        {
            // a storage that refuses the copy leaves the object with its old entry
            cppo::logDroppedException();
        }
    }
    // The container changes over even if single objects could not follow, so one failure does not
    // stop the switch.
    m_xStorage = xStorage;
}

// Tries "Object 1", "Object 2" and so on against the loaded objects and the storage. Both are
// needed because the storage may hold objects not loaded yet: with "Object 1" loaded and "Object
// 2" only stored, the result is "Object 3". The name is not reserved, so it must be used before
// the next call.
OUString EmbeddedObjectContainer::CreateUniqueObjectName() const
{
    for (sal_Int32 n = 1;; ++n)
    {
        const OUString aName = OUString(u"Object ") + OUString::number(n);
        if (m_aObjects.count(aName))
            continue;
        if (m_xStorage.is() && m_xStorage->hasByName(aName))
            continue;
        return aName;
    }
}

// Lists the objects in memory; an entry of the storage appears once GetEmbeddedObject has loaded
// it.
std::vector<OUString> EmbeddedObjectContainer::GetObjectNames() const
{
    std::vector<OUString> aNames;
    for (const auto& r : m_aObjects)
        aNames.push_back(r.first);
    return aNames;
}

bool EmbeddedObjectContainer::HasEmbeddedObject(const OUString& rName) const
{
    return m_aObjects.count(rName) != 0;
}

// Loads on demand: an object already in the map is returned as it is, so repeated calls with one
// name give the same object. Otherwise the entry's media type decides the class, and the new
// object is tied to the entry and kept in the map. Null means that neither the map nor the storage
// has the name.
orv::Reference<embed::XEmbeddedObject>
EmbeddedObjectContainer::GetEmbeddedObject(const OUString& rName)
{
    if (auto it = m_aObjects.find(rName); it != m_aObjects.end())
        return it->second;
    if (!m_xStorage.is() || rName.isEmpty() || !m_xStorage->hasByName(rName))
        return {};
    // an object of another program's kind (an OLE compound file) is one stream of the storage
    OUString aType;
    // Storages and streams are opened by different calls, so the kind of element is asked first.
    // xProps lives only for this statement, which drops the reference to the opened element before
    // setPersistentEntry is called for the same name.
    if (orv::Reference<beans::XPropertySet> xProps =
            m_xStorage->isStorageElement(rName)
                ? orv::Reference<beans::XPropertySet>(
                      m_xStorage->openStorageElement(rName, ElementModes::READ), orv::QUERY)
                : orv::Reference<beans::XPropertySet>(
                      m_xStorage->openStreamElement(rName, ElementModes::READ), orv::QUERY);
        xProps.is())
        xProps->getPropertyValue(u"MediaType") >>= aType;
    rtl::Reference<StoredEmbeddedObject> xObj(
        new StoredEmbeddedObject(classIdOfMediaType(aType), m_xDocumentFactory));
    xObj->setPersistentEntry(m_xStorage, rName);
    orv::Reference<embed::XEmbeddedObject> xResult(xObj.get());
    m_aObjects.emplace(rName, xResult);
    return xResult;
}

// Searches the objects by identity, one after the other. An empty name means that the container
// does not hold the object, which InsertEmbeddedObject relies on.
OUString EmbeddedObjectContainer::GetEmbeddedObjectName(
    const orv::Reference<embed::XEmbeddedObject>& xObj) const
{
    for (const auto& r : m_aObjects)
        if (r.second == xObj)
            return r.first;
    return {};
}

// rName is output only: what the caller put in is replaced by a fresh name. Without a storage the
// result is null and rName stays untouched.
orv::Reference<embed::XEmbeddedObject>
EmbeddedObjectContainer::CreateEmbeddedObject(const orv::Sequence<sal_Int8>& rClassId,
                                              OUString& rName)
{
    if (!m_xStorage.is())
        return {};
    rName = CreateUniqueObjectName();
    rtl::Reference<StoredEmbeddedObject> xObj(
        new StoredEmbeddedObject(rClassId, m_xDocumentFactory));
    xObj->setPersistentEntry(m_xStorage, rName);
    orv::Reference<embed::XEmbeddedObject> xResult(xObj.get());
    m_aObjects.emplace(rName, xResult);
    return xResult;
}

// rName is a wish going in and the real name coming out. It may have been changed even when the
// result is false.
bool EmbeddedObjectContainer::InsertEmbeddedObject(
    const orv::Reference<embed::XEmbeddedObject>& xObj, OUString& rName)
{
    orv::Reference<embed::XEmbedPersist> xPersist(xObj, orv::QUERY);
    if (!xPersist.is() || !m_xStorage.is())
        return false;
    // An object that is already held keeps its name and entry, so inserting it twice makes no
    // second copy.
    if (const OUString aHeld = GetEmbeddedObjectName(xObj); !aHeld.isEmpty())
    {
        rName = aHeld;
        return true;
    }
    // The wished name is kept only if it is free in the map and in the storage; the storage may
    // have an entry by that name that is not loaded.
    if (rName.isEmpty() || m_aObjects.count(rName) || m_xStorage->hasByName(rName))
        rName = CreateUniqueObjectName();
    try
    {
        // An object with data elsewhere has it stored here before its entry is switched. A new one
        // has no entry and so nothing to bring along.
        if (xPersist->hasEntry())
            xPersist->storeToEntry(m_xStorage, rName);
        xPersist->setPersistentEntry(m_xStorage, rName);
    }
    catch (const orv::Exception&)
    {
        // the object keeps its data where it was; the container does not take it
        return false;
    }
    m_aObjects.emplace(rName, xObj);
    return true;
}

// The source may belong to another container; it only needs an entry to copy from. Exceptions are
// not caught here, so a failed store reaches the caller before the map has changed.
orv::Reference<embed::XEmbeddedObject> EmbeddedObjectContainer::CopyAndGetEmbeddedObject(
    const orv::Reference<embed::XEmbeddedObject>& xObj, OUString& rName)
{
    orv::Reference<embed::XEmbedPersist> xPersist(xObj, orv::QUERY);
    if (!xPersist.is() || !m_xStorage.is() || !xPersist->hasEntry())
        return {};
    rName = CreateUniqueObjectName();
    xPersist->storeToEntry(m_xStorage, rName);
    // The copy is a separate object of the same class that takes its data from the entry just
    // written; the source stays with its own.
    rtl::Reference<StoredEmbeddedObject> xCopy(
        new StoredEmbeddedObject(xObj->getClassID(), m_xDocumentFactory));
    xCopy->setPersistentEntry(m_xStorage, rName);
    orv::Reference<embed::XEmbeddedObject> xResult(xCopy.get());
    m_aObjects.emplace(rName, xResult);
    return xResult;
}

// True means that the name was held and is now gone from the map, even if the data could not be
// taken out of the storage.
bool EmbeddedObjectContainer::RemoveEmbeddedObject(const OUString& rName)
{
    const auto it = m_aObjects.find(rName);
    if (it == m_aObjects.end())
        return false;
    // The reference is taken before the erase, which ends the iterator and drops the container's
    // hold on the object.
    orv::Reference<embed::XEmbedPersist> xPersist(it->second, orv::QUERY);
    m_aObjects.erase(it);
    // Without a factory there is no temporary storage to move the data to, so the entry stays
    // where it is.
    if (!xPersist.is() || !m_xFactory.is())
        return true;
    try
    {
        // The order protects the data: it is stored in the temporary storage, the object is tied
        // to that copy, and only then the document's entry goes. A failure on the way skips the
        // removal, and whoever still holds the object can go on using it.
        orv::Reference<embed::XStorage> xTemp = OStorageHelper::GetTemporaryStorage(m_xFactory);
        xPersist->storeToEntry(xTemp, rName);
        xPersist->setPersistentEntry(xTemp, rName);
        m_xStorage->removeElement(rName);
    }
    catch (const orv::Exception&)
    {
        // a storage that keeps the entry (read only) keeps the data there as well
        cppo::logDroppedException();
    }
    return true;
}

// Stops at the first object that cannot be stored and returns false; those before it have been
// stored by then. An empty container gives true.
bool EmbeddedObjectContainer::StoreChildren()
{
    // the objects here do not run, so their data already is in the document storage
    for (const auto& [rName, xObj] : m_aObjects)
    {
        orv::Reference<embed::XEmbedPersist> xPersist(xObj, orv::QUERY);
        if (!xPersist.is())
            return false;
        try
        {
            xPersist->storeToEntry(m_xStorage, rName);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            return false;
        }
    }
    return true;
}

// Writes the objects to another storage under their present names but leaves each tied to its own
// entry, as for saving a copy. To go on working in xTarget, SwitchPersistence has to follow; it
// finds the names there and does not store again.
bool EmbeddedObjectContainer::StoreAsChildren(const orv::Reference<embed::XStorage>& xTarget)
{
    if (!xTarget.is())
        return false;
    for (const auto& [rName, xObj] : m_aObjects)
    {
        orv::Reference<embed::XEmbedPersist> xPersist(xObj, orv::QUERY);
        if (!xPersist.is())
            return false;
        try
        {
            xPersist->storeToEntry(xTarget, rName);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            return false;
        }
    }
    return true;
}

} // namespace comphelper
