// The embed API over a zip package storage: a document storage (XStorage with its transaction
// and property interfaces) and its stream elements (XStream with input, output and seeking).

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

class QotZipStorage;

namespace storagekit
{
/** The root storage object of a package held in memory and bound to no file: commit keeps the
    changes (there is nothing to write them to), revert drops them. */
com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>
createStorageObject(std::unique_ptr<QotZipStorage> pRoot, sal_Int32 nOpenMode);

/** The root storage object of the package file at a system path, opened with the element modes
    nOpenMode (READ alone: read-only). Its commit writes the file. Throws io::IOException with the
    package's message when the file cannot be opened. */
com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>
openStorageFile(const rtl::OUString& rSystemPath, sal_Int32 nOpenMode);

/** Writes the package of a root storage object to another file, under the package's lock (its
    streams may be written from other threads meanwhile). With bBind the root is bound to that
    file from then on (its later commits write there), which needs a root opened for writing;
    otherwise the root stays bound where it was. Throws io::IOException naming the file when it
    cannot be written, and nothing changes then. */
void saveStorageFile(const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xRoot,
                     const rtl::OUString& rSystemPath, bool bBind);

/** The package storage a storage object of this library stands for (a root or a sub-storage), so
    that code holding both kinds can copy elements between them; null for any other storage. The
    caller must not use it from several threads at once. */
QotZipStorage*
getZipStorage(const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage);
} // namespace storagekit
