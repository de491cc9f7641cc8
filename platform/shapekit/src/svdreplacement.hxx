// Where an embedded object's picture for those who cannot run it lies: the stream of its persist
// name in the "ObjectReplacements" folder of the document's object storage.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace qdr
{
/** The storage's replacement folder, opened to read, when it holds a stream of the name; null
    otherwise. What the storage throws passes through. */
com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> ReplacementFolderWith(
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
    const rtl::OUString& rName);
} // namespace qdr
