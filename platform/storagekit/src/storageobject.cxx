// Storage and stream objects over QotZipStorage. Every object of one package shares the package's
// lock: stream elements are read and written from several threads (a database engine's own
// threads among them). Listeners are told without the lock held, since they may use the storage.

#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/InvalidStorageException.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/embed/XTransactionBroadcaster.hxx>
#include <com/tav/quor/embed/XTransactionListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace embed = com::tav::quor::embed;

namespace storagekit
{
namespace
{
// Declared ahead because Package lists these objects while they in turn hold the Package.
class StreamObject;

// What all objects of one package share.
struct Package
{
    // Recursive because methods call each other while holding it: getByName locks and then calls
    // openStreamElement, which locks again.
    std::recursive_mutex aLock;
    // Owns the tree into which the objects point with bare pointers. Each of them holds the
    // Package by shared_ptr, so the root lives until the last one is gone.
    std::unique_ptr<QotZipStorage> pRoot;
    // Whether commit and revert reach a file. It stays false for a storage handed to
    // createStorageObject until saveStorageFile binds it.
    bool bFileBound = false;
    // Stream objects alive, so that removing or reverting their element cuts them off.
    std::vector<StreamObject*> aLiveStreams;
};

// Carries the package layer's message over into the exception of the io interfaces. Being
// noreturn, it can end the catch blocks of methods that return a value.
[[noreturn]] void throwIO(const std::string& rWhat, const orv::Reference<orv::XInterface>& xContext)
{
    throw io::IOException(rtl::OUString::fromUtf8(rWhat), xContext);
}

// One opening of a stream element. Input, output and seeking are the same object with one
// position, so reading moves the place where the next write goes. Several objects may stand on one
// element, each with its own position and write permission. Nothing is buffered here: a write
// changes the element at once, and the root storage's commit brings it to the file.
class StreamObject
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          io::XStream, io::XInputStream, io::XOutputStream, io::XSeekable, beans::XPropertySet>>
{
public:
    StreamObject(std::shared_ptr<Package> pPackage, QotZipStorage* pParent, QotZipStream* pStream,
                 rtl::OUString aName, bool bWritable)
        : mpPackage(std::move(pPackage)), mpParent(pParent), mpStream(pStream),
          maName(std::move(aName)), mbWritable(bWritable)
    {
        mpPackage->aLiveStreams.push_back(this); // the caller holds the lock
    }

    // Waits for the lock, since removeElement, renameElement and revert walk the list under it.
    // The object must be off the list before its memory goes.
    ~StreamObject() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        auto& r = mpPackage->aLiveStreams;
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }

    // Called under the package lock when the element goes away.
    void cutOff() { mpStream = nullptr; }
    // Parent and name together identify the element, as the same name may occur in several
    // folders. The name has to follow a rename because writeBytes opens the element by it.
    bool belongsTo(const QotZipStorage* pParent, const rtl::OUString& rName) const
    {
        return mpParent == pParent && maName == rName;
    }
    void renamed(const rtl::OUString& rName) { maName = rName; }

    // XStream
    orv::Reference<io::XInputStream> getInputStream() override { return this; }
    orv::Reference<io::XOutputStream> getOutputStream() override
    {
        return mbWritable ? orv::Reference<io::XOutputStream>(this) : nullptr;
    }

    // XInputStream
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nBytes) override
    {
        if (nBytes < 0)
            throw io::BufferSizeExceededException(u"negative count", getSelf());
        std::lock_guard aGuard(mpPackage->aLock);
        QotZipStream& r = stream(mbInputClosed);
        sal_uInt64 nLength = r.GetLength();
        // A position past the end counts as 0 bytes left, where the unsigned difference would
        // wrap. With 10 bytes left and 64 asked for, rData shrinks to 10 and 10 is returned; at
        // the end both are 0, which tells the caller to stop.
        sal_uInt64 nAvailable = mnPos < nLength ? nLength - mnPos : 0;
        sal_Int32 n = sal_Int32(std::min<sal_uInt64>(nAvailable, sal_uInt64(nBytes)));
        rData.realloc(n);
        if (n > 0)
            std::memcpy(rData.getArray(), r.GetData().data() + mnPos, std::size_t(n));
        mnPos += sal_uInt64(n);
        return n;
    }
    // The data is all in memory, so there is nothing to wait for and no shorter answer to give.
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nBytes) override
    {
        return readBytes(rData, nBytes);
    }
    void skipBytes(sal_Int32 nBytes) override
    {
        if (nBytes < 0)
            throw io::BufferSizeExceededException(u"negative count", getSelf());
        std::lock_guard aGuard(mpPackage->aLock);
        QotZipStream& r = stream(mbInputClosed);
        // Skipping stops at the end: from 90 in a stream of 100, skipping 20 gives 100.
        mnPos = std::min<sal_uInt64>(mnPos + sal_uInt64(nBytes), r.GetLength());
    }
    sal_Int32 available() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        QotZipStream& r = stream(mbInputClosed);
        sal_uInt64 nLength = r.GetLength();
        // The result has 32 bits, so 3 GB left are reported as 2147483647 and not as a negative
        // number.
        return sal_Int32(std::min<sal_uInt64>(mnPos < nLength ? nLength - mnPos : 0, 0x7fffffff));
    }
    void closeInput() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        // Closes the reading side only. Writing goes on until closeOutput, and the object stays in
        // aLiveStreams until it is destroyed.
        mbInputClosed = true;
    }

    // XOutputStream
    void writeBytes(const orv::Sequence<sal_Int8>& rData) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        // Called for its check alone, so that a closed stream or one whose element is gone does
        // not get as far as opening the element by name.
        stream(mbOutputClosed);
        if (!mbWritable)
            throwIO("the stream is open for reading only", getSelf());
        try
        {
            // The element keeps one position and the write access of its latest opening, shared
            // by every object on it: this one keeps its own position and opens for writing again.
            QotZipStream& r = *mpParent->OpenStreamElement(
                maName, embed::ElementModes::WRITE | embed::ElementModes::NOCREATE);
            // At the length a write appends. A position beyond it is refused, so no gap arises.
            if (mnPos > r.GetLength())
                throwIO("the position is beyond the end of the stream", getSelf());
            r.Seek(mnPos);
            r.Write(rData.getConstArray(), sal_Size(rData.getLength()));
            // Taken back from the element, so that the next read or write goes on behind the bytes
            // just written.
            mnPos = r.GetPosition();
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
    }
    void flush() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        // Nothing is held back that needs flushing; the call only reports a closed or cut-off
        // stream.
        stream(mbOutputClosed);
    }
    void closeOutput() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        mbOutputClosed = true;
    }

    // XSeekable
    void seek(sal_Int64 nLocation) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        // Passing false leaves the closed flags out: seeking, position and length still work after
        // either side is closed, as long as the element exists.
        QotZipStream& r = stream(false);
        // The length itself is allowed, being the place where writeBytes appends.
        if (nLocation < 0 || sal_uInt64(nLocation) > r.GetLength())
            throw lang::IllegalArgumentException(u"the position is outside the stream", getSelf(),
                                                 0);
        mnPos = sal_uInt64(nLocation);
    }
    sal_Int64 getPosition() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        stream(false);
        return sal_Int64(mnPos);
    }
    sal_Int64 getLength() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        return sal_Int64(stream(false).GetLength());
    }

    // XPropertySet: the element's "MediaType" and "Compressed", set only when open for writing.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return nullptr; }
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override
    {
        rtl::OUString aType;
        bool bCompressed = false;
        const bool bMediaType = rName == u"MediaType";
        if (!bMediaType && rName != u"Compressed")
            throw beans::UnknownPropertyException(rName, getSelf());
        // Unpacked before the lock is taken, so a value of the wrong type is refused before the
        // element is opened for writing.
        if (bMediaType ? !(rValue >>= aType) : !(rValue >>= bCompressed))
            throw lang::IllegalArgumentException(rName + u" takes another type", getSelf(), 1);
        std::lock_guard aGuard(mpPackage->aLock);
        stream(false);
        if (!mbWritable)
            throw beans::PropertyVetoException(u"the stream is open for reading only", getSelf());
        try
        {
            // As for writing: the element takes changes through a writing opening.
            QotZipStream& r = *mpParent->OpenStreamElement(
                maName, embed::ElementModes::WRITE | embed::ElementModes::NOCREATE);
            if (bMediaType)
                r.SetMediaType(aType);
            else
                r.SetCompressed(bCompressed);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
    }
    orv::Any getPropertyValue(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        if (rName == u"MediaType")
            return orv::Any(stream(false).GetMediaType());
        if (rName == u"Compressed")
            return orv::Any(stream(false).IsCompressed());
        throw beans::UnknownPropertyException(rName, getSelf());
    }

private:
    // XInterface is reached through each of the interfaces, so the conversion has to name one of
    // them to be unambiguous.
    orv::Reference<orv::XInterface> getSelf() { return static_cast<io::XStream*>(this); }

    // The gate to the element, to be passed with the package lock held. A removed element and a
    // closed side both end in NotConnectedException. The reference should not be kept beyond the
    // lock, since another thread may then remove the element.
    QotZipStream& stream(bool bClosed)
    {
        if (!mpStream || bClosed)
            throw io::NotConnectedException(u"the stream is closed or its element is gone",
                                            getSelf());
        return *mpStream;
    }

    std::shared_ptr<Package> mpPackage;
    QotZipStorage* mpParent;
    // Set to null by cutOff and not set again, so an object whose element was removed stays dead
    // even if a new element takes the name.
    QotZipStream* mpStream;
    rtl::OUString maName;
    sal_uInt64 mnPos = 0;
    bool mbWritable;
    bool mbInputClosed = false;
    bool mbOutputClosed = false;
};

// Wraps one folder of the package, or its root, with the mode it was opened in. Two locks are at
// work: m_aMutex serves disposal and the listeners, the package lock guards the tree. BaseMutex
// stands first among the bases because m_aMutex must exist before it is passed to the next base's
// constructor.
class StorageObject
    : public cppo::BaseMutex,
      public cppo::SilentProperties<
          cppo::WeakComponentImplHelper<embed::XStorage, embed::XTransactedObject,
                                        embed::XTransactionBroadcaster, beans::XPropertySet>>
{
public:
    StorageObject(std::shared_ptr<Package> pPackage, QotZipStorage* pStorage, sal_Int32 nMode,
                  bool bRoot)
        : SilentProperties(m_aMutex), mpPackage(std::move(pPackage)), mpStorage(pStorage),
          mnMode(nMode), mbRoot(bRoot), maTransactionListeners(m_aMutex)
    {
    }

    // Null after disposal, so that getZipStorage gives out nothing from a disposed object.
    QotZipStorage* zipStorage() { return rBHelper.bDisposed ? nullptr : mpStorage; }

    // With bBind the package counts as bound to the file from then on and commit writes, which
    // takes write access. Without it a copy is written, which a storage open for reading allows as
    // well.
    void saveTo(const rtl::OUString& rSystemPath, bool bBind)
    {
        checkAlive();
        if (!mbRoot)
            throwIO("only a root storage is written to a file", getSelf());
        std::lock_guard aGuard(mpPackage->aLock);
        if (bBind && !(mnMode & embed::ElementModes::WRITE))
            throwIO("the storage is open for reading only", getSelf());
        try
        {
            if (bBind)
            {
                mpPackage->pRoot->CommitTo(rSystemPath);
                // Set only after CommitTo has returned, so a failed save does not make an unbound
                // package count as bound.
                mpPackage->bFileBound = true;
            }
            else
                mpPackage->pRoot->SaveToFile(rSystemPath);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
    }

    // XElementAccess
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        return storage().HasElements();
    }

    // XNameAccess
    orv::Any getByName(const rtl::OUString& rName) override
    {
        // One lock spans the check and the opening, so the element cannot vanish in between. The
        // result is open for reading only; writing takes openStreamElement or openStorageElement
        // with a writing mode.
        std::lock_guard aGuard(mpPackage->aLock);
        if (!storage().HasByName(rName))
            throw container::NoSuchElementException(rName, getSelf());
        if (storage().IsStreamElement(rName))
            return orv::Any(openStreamElement(rName, embed::ElementModes::READ));
        return orv::Any(openStorageElement(rName, embed::ElementModes::READ));
    }
    orv::Sequence<rtl::OUString> getElementNames() override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        std::vector<rtl::OUString> a = storage().GetElementNames();
        return orv::Sequence<rtl::OUString>(a.data(), sal_Int32(a.size()));
    }
    bool hasByName(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        return storage().HasByName(rName);
    }

    // XStorage
    orv::Reference<io::XStream> openStreamElement(const rtl::OUString& rName,
                                                  sal_Int32 nMode) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        bool bWrite = (nMode & embed::ElementModes::WRITE) != 0;
        if (bWrite && !(mnMode & embed::ElementModes::WRITE))
            throwIO("the storage is open for reading only", getSelf());
        try
        {
            QotZipStream* p = storage().OpenStreamElement(rName, nMode);
            // Created with the lock still held, because the constructor adds the object to
            // aLiveStreams.
            return new StreamObject(mpPackage, mpStorage, p, rName, bWrite);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
    }
    orv::Reference<embed::XStorage> openStorageElement(const rtl::OUString& rName,
                                                       sal_Int32 nMode) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        if ((nMode & embed::ElementModes::WRITE) && !(mnMode & embed::ElementModes::WRITE))
            throwIO("the storage is open for reading only", getSelf());
        try
        {
            QotZipStorage* p = storage().OpenStorageElement(rName, nMode);
            // The child keeps only the mode bits that its parent has as well, so rights can shrink
            // from folder to folder but not grow. It is no root, so its commit leaves the file
            // alone.
            return new StorageObject(mpPackage, p, nMode & mnMode, false);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
    }
    bool isStreamElement(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        // An unknown name throws, which leaves false to mean an element of another kind.
        if (!storage().HasByName(rName))
            throw container::NoSuchElementException(rName, getSelf());
        return storage().IsStreamElement(rName);
    }
    bool isStorageElement(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        if (!storage().HasByName(rName))
            throw container::NoSuchElementException(rName, getSelf());
        return storage().IsStorageElement(rName);
    }
    void removeElement(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        if (!storage().HasByName(rName))
            throw container::NoSuchElementException(rName, getSelf());
        try
        {
            storage().RemoveElement(rName);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
        for (StreamObject* p : mpPackage->aLiveStreams)
            if (p->belongsTo(mpStorage, rName))
                p->cutOff();
    }
    void renameElement(const rtl::OUString& rOld, const rtl::OUString& rNew) override
    {
        std::lock_guard aGuard(mpPackage->aLock);
        if (!storage().HasByName(rOld))
            throw container::NoSuchElementException(rOld, getSelf());
        // Renaming an element to its own name ends here too, since that name is taken.
        if (storage().HasByName(rNew))
            throw container::ElementExistException(rNew, getSelf());
        try
        {
            storage().RenameElement(rOld, rNew);
        }
        catch (const QotPackageError& e)
        {
            throwIO(e.what(), getSelf());
        }
        // Reached only when the rename has worked. Open streams go on under the new name, which
        // writeBytes needs to find their element.
        for (StreamObject* p : mpPackage->aLiveStreams)
            if (p->belongsTo(mpStorage, rOld))
                p->renamed(rNew);
    }

    // XTransactedObject: a sub-storage's changes live in its root at once; the root writes them.
    void commit() override
    {
        checkAlive();
        lang::EventObject aEvent(getSelf());
        // Called before the lock is taken, so a listener may still change elements, and those
        // changes are part of this commit. An exception from a listener ends the commit before
        // anything is written.
        for (const auto& x : listeners())
            x->preCommit(aEvent);
        if (mbRoot)
        {
            std::lock_guard aGuard(mpPackage->aLock);
            if (!(mnMode & embed::ElementModes::WRITE))
                throwIO("the storage is open for reading only", getSelf());
            try
            {
                // A root with no file behind it writes nothing, yet its listeners are told of the
                // commit all the same.
                if (mpPackage->bFileBound)
                    mpPackage->pRoot->Commit();
            }
            catch (const QotPackageError& e)
            {
                throwIO(e.what(), getSelf());
            }
        }
        // Fetched again, as preCommit may have added or removed listeners. This is not reached
        // when writing fails, so a listener can see preCommit without commited after it.
        for (const auto& x : listeners())
            x->commited(aEvent);
    }
    void revert() override
    {
        checkAlive();
        lang::EventObject aEvent(getSelf());
        for (const auto& x : listeners())
            x->preRevert(aEvent);
        if (mbRoot)
        {
            std::lock_guard aGuard(mpPackage->aLock);
            try
            {
                if (mpPackage->bFileBound)
                    mpPackage->pRoot->Revert();
            }
            catch (const QotPackageError& e)
            {
                throwIO(e.what(), getSelf());
            }
            // Cuts off the streams of the whole package, whichever folder opened them, even when
            // no file is bound. They have to be opened again.
            for (StreamObject* p : mpPackage->aLiveStreams)
                p->cutOff();
        }
        for (const auto& x : listeners())
            x->reverted(aEvent);
    }

    // XTransactionBroadcaster
    void addTransactionListener(const orv::Reference<embed::XTransactionListener>& x) override
    {
        checkAlive();
        maTransactionListeners.addInterface(x);
    }
    void removeTransactionListener(const orv::Reference<embed::XTransactionListener>& x) override
    {
        maTransactionListeners.removeInterface(x);
    }

    // XPropertySet: "OpenMode", read only; "MediaType", the package's or folder's media type.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return nullptr; }
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override
    {
        if (rName != u"MediaType")
            throw beans::UnknownPropertyException(rName, getSelf());
        rtl::OUString aType;
        if (!(rValue >>= aType))
            throw lang::IllegalArgumentException(u"MediaType takes a string", getSelf(), 1);
        std::lock_guard aGuard(mpPackage->aLock);
        if (!(mnMode & embed::ElementModes::WRITE))
            throw beans::PropertyVetoException(u"the storage is open for reading only", getSelf());
        storage().SetMediaType(aType);
    }
    orv::Any getPropertyValue(const rtl::OUString& rName) override
    {
        if (rName == u"MediaType")
        {
            std::lock_guard aGuard(mpPackage->aLock);
            return orv::Any(storage().GetMediaType());
        }
        if (rName != u"OpenMode")
            throw beans::UnknownPropertyException(rName, getSelf());
        // Set at construction and not changed later, so no lock is needed to read it.
        return orv::Any(mnMode);
    }

private:
    void disposing() override
    {
        // Lets go of the listeners only; the tree stays for the other objects that share the
        // Package.
        maTransactionListeners.disposeAndClear(lang::EventObject(getSelf()));
    }

    orv::Reference<orv::XInterface> getSelf() { return static_cast<embed::XStorage*>(this); }

    void checkAlive() const { checkDisposed("StorageObject"); }

    // Callers hold the package lock. The disposal check sits here, so methods that reach the tree
    // this way need none of their own.
    QotZipStorage& storage()
    {
        checkAlive();
        return *mpStorage;
    }

    // A copy with typed references. The listeners are called from it without a lock and may add or
    // remove themselves meanwhile.
    std::vector<orv::Reference<embed::XTransactionListener>> listeners()
    {
        std::vector<orv::Reference<embed::XTransactionListener>> a;
        for (const auto& x : maTransactionListeners.getElements())
            a.emplace_back(x, orv::QUERY);
        return a;
    }

    std::shared_ptr<Package> mpPackage;
    QotZipStorage* mpStorage;
    sal_Int32 mnMode;
    bool mbRoot;
    // Works with m_aMutex and not the package lock, so listeners can come and go while another
    // thread is busy with the tree.
    cppo::OInterfaceContainerHelper maTransactionListeners;
};
} // namespace

// bFileBound stays false here, so commit writes nothing until saveStorageFile binds a path.
orv::Reference<embed::XStorage> createStorageObject(std::unique_ptr<QotZipStorage> pRoot,
                                                    sal_Int32 nOpenMode)
{
    auto pPackage = std::make_shared<Package>();
    pPackage->pRoot = std::move(pRoot);
    // Fetched before pPackage is moved from, since the order in which the constructor's arguments
    // are evaluated is not fixed.
    QotZipStorage* p = pPackage->pRoot.get();
    return new StorageObject(std::move(pPackage), p, nOpenMode, true);
}

// The pointer is borrowed and needs an object of the package to stay alive; work done through it
// does not take the package lock by itself. Null comes back for a null reference, another
// implementation of XStorage or a disposed object.
QotZipStorage* getZipStorage(const orv::Reference<embed::XStorage>& xStorage)
{
    auto* pObject = dynamic_cast<StorageObject*>(xStorage.get());
    return pObject ? pObject->zipStorage() : nullptr;
}

void saveStorageFile(const orv::Reference<embed::XStorage>& xRoot, const rtl::OUString& rSystemPath,
                     bool bBind)
{
    auto* pObject = dynamic_cast<StorageObject*>(xRoot.get());
    // A null reference ends here too, because the cast of a null pointer gives null.
    if (!pObject)
        throwIO("the storage is no package of this library", xRoot);
    pObject->saveTo(rSystemPath, bBind);
}

orv::Reference<embed::XStorage> openStorageFile(const rtl::OUString& rSystemPath,
                                                sal_Int32 nOpenMode)
{
    auto pPackage = std::make_shared<Package>();
    try
    {
        pPackage->pRoot = QotZipStorage::OpenFile(rSystemPath, nOpenMode);
    }
    catch (const QotPackageError& e)
    {
        // No storage object exists yet that could be named as the context.
        throwIO(e.what(), nullptr);
    }
    pPackage->bFileBound = true;
    QotZipStorage* p = pPackage->pRoot.get();
    return new StorageObject(std::move(pPackage), p, nOpenMode, true);
}
} // namespace storagekit
