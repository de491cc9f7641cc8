// The office's storage factory: package storages by URL, from an input stream, or empty in
// memory, as the embed API's document storages.
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <office/componentlibrary.hxx>

#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{
// Makes package storages for callers that know only the component interfaces. The component table
// at the end leads to create, which makes a StorageFactory; a call without arguments gives an
// empty writable package, and otherwise the type of the first argument sends the call to openURL
// or openStream. Both end in a storagekit function that returns the storage object. The factory
// keeps no state between calls, and what it refuses itself is thrown as an exception naming the
// factory as its source.
OUString implementationName()
{
    return u"com.tav.quor.comp.embed.StorageFactory";
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(u"com.tav.quor.embed.StorageFactory")};
}

class StorageFactory : public cppo::WeakImplHelper<lang::XSingleServiceFactory, lang::XServiceInfo>
{
public:
    // A new, empty package in memory.
    orv::Reference<orv::XInterface> createInstance() override
    {
        return storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                               embed::ElementModes::READWRITE);
    }

    // (source, mode): the source a file URL, an input stream or a stream; the mode the element
    // modes, read when absent.
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>& rArguments) override
    {
        // An empty sequence gives a new READWRITE package, while a source without a mode is opened
        // with READ.
        if (rArguments.getLength() == 0)
            return createInstance();
        sal_Int32 nMode = embed::ElementModes::READ;
        if (rArguments.getLength() > 1 && !(rArguments[1] >>= nMode))
            throw lang::IllegalArgumentException(u"the open mode is no number", getSelf(), 2);
        OUString aURL;
        // A string is settled here: one that is no file URL fails in openURL and is never tried as
        // a stream.
        if (rArguments[0] >>= aURL)
            return openURL(aURL, nMode);
        orv::Reference<io::XInputStream> xInput;
        // An XStream is asked for its input side; an empty one leaves xInput null, so it ends in
        // the same exception as an argument of the wrong type.
        if (orv::Reference<io::XStream> xStream; rArguments[0] >>= xStream)
            xInput = xStream.is() ? xStream->getInputStream() : nullptr;
        else
            rArguments[0] >>= xInput;
        if (!xInput.is())
            throw lang::IllegalArgumentException(u"the source is neither a URL nor a stream",
                                                 getSelf(), 1);
        // Changes to a package read from a stream have nowhere to go: such a storage is for
        // reading only.
        if (nMode & embed::ElementModes::WRITE)
            throw io::IOException(u"a storage on a stream is opened for reading only", getSelf());
        // The mode is checked before this call, so a refused request has read nothing from the
        // caller's stream.
        return openStream(xInput);
    }

    OUString getImplementationName() override { return implementationName(); }
    bool supportsService(const OUString& rName) override
    {
        // The same literal stands in serviceNames(); change both together, or the factory denies a
        // service it lists.
        return rName == u"com.tav.quor.embed.StorageFactory";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return serviceNames(); }

private:
    // The class inherits XInterface through more than one base, so the cast names OWeakObject to
    // make the conversion unambiguous.
    orv::Reference<orv::XInterface> getSelf() { return static_cast<cppo::OWeakObject*>(this); }

    orv::Reference<orv::XInterface> openURL(const OUString& rURL, sal_Int32 nMode)
    {
        OUString aPath;
        // The scheme is tested first, in any case, so "FILE:" passes too; aPath is used only after
        // the conversion has succeeded.
        if (!rURL.startsWithIgnoreAsciiCase(u"file:") ||
            osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
            throw io::IOException(u"only local file URLs can be opened: " + rURL, getSelf());
        return storagekit::openStorageFile(aPath, nMode);
    }

    orv::Reference<orv::XInterface> openStream(const orv::Reference<io::XInputStream>& xInput)
    {
        std::vector<sal_uInt8> aBytes;
        orv::Sequence<sal_Int8> aChunk;
        // Only a read of zero bytes ends the loop, a short one does not: 150000 bytes may arrive
        // as 65536, 65536 and 18928, then 0. Only the n bytes reported are appended.
        while (sal_Int32 n = xInput->readBytes(aChunk, 65536))
            aBytes.insert(aBytes.end(), aChunk.begin(), aChunk.begin() + n);
        try
        {
            return storagekit::createStorageObject(
                QotZipStorage::CreateFromBytes(aBytes.data(), aBytes.size(),
                                               embed::ElementModes::READ),
                embed::ElementModes::READ);
        }
        catch (const QotPackageError& e)
        {
            // Callers get the package error as an IOException with its text; exceptions from
            // readBytes lie outside the try and pass unchanged.
            throw io::IOException(OUString::fromUtf8(e.what()), getSelf());
        }
    }
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new StorageFactory);
}

// The row of null pointers marks the end of the table and must stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
