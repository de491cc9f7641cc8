// The embedded-object resolver an XML import or export is handed: the objects of a package
// ("./Object 1") as objects of the document's container ("vnd.tav.quor.EmbeddedObject:Object 1"),
// and back, their data copied into the package being written.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

class QdrModel;

enum class QvXMLEmbeddedObjectHelperMode
{
    Read,  // package objects to the container's
    Write, // the container's objects to the package
};

namespace qvx
{
inline constexpr char16_t EMBEDDED_OBJECT_URL_PREFIX[] = u"vnd.tav.quor.EmbeddedObject:";
}

/** A helper over the embedded-object container of the model's persist and the package storage
    (which may be empty, and be given later as the one argument of its XInitialization). Throws
    DisposedException when the model has no container. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvXMLEmbeddedObjectHelper_createInstance(
    QvXMLEmbeddedObjectHelperMode eMode, QdrModel& rModel,
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage);
