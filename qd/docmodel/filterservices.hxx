// What the views and the editing functions ask of the filters above them: the document's
// storage of embedded objects, a package read into a model of its own, the graphic filter's
// reports and its saving of a shape's picture. The filter layer defines these functions.
#pragma once

#include <docmodel/drawdoc.hxx>

#include <basetools/gen.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <orv/Reference.hxx>
#include <shapekit/applet.hxx>
#include <shapekit/floatingframe.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qd
{
/** A size larger than the area keeps its aspect ratio and fits into it; others stay. */
Size FitIntoArea(Size aSize, const Size& rArea);

namespace filters
{
/** The document a package's bytes hold, with its first pages; null for bytes that are no
    package the filter reads or a package beyond the model's limits. */
std::unique_ptr<QdDrawDocument> ReadPackageModel(const std::string& rData, DocumentType eType);
/** Reports a stream error, else a graphic filter error (0 reports nothing). */
void ReportGraphicFilterError(sal_uInt16 nFilterError, sal_uInt32 nStreamError);
/** Asks for a file and writes the graphic shape's graphic to it. */
void SaveShapeGraphic(
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);
} // namespace filters

namespace odf
{
/** An object's data as the document's: a compound file as another program's object, a package
    of this office's formats as a sub-document; its persist name, empty for other data. */
rtl::OUString StoreObjectData(QdDrawDocument& rModel, const std::vector<sal_uInt8>& rData);

/** The most an object file dropped or pasted may hold. */
inline constexpr sal_uInt64 OBJECT_FILE_CEILING = sal_uInt64(256) << 20;

/** StoreObjectData over the contents of the file at the system path; nothing (an empty name)
    for what is no regular file (a FIFO, a device) or holds more than nBound bytes. */
rtl::OUString StoreObjectFile(QdDrawDocument& rModel, const rtl::OUString& rPath,
                              sal_uInt64 nBound = OBJECT_FILE_CEILING);

/** The object of that persist name leaves the document: its data and its picture go from the
    document's object storage. For an object stored and then not inserted. */
void DiscardObject(QdDrawDocument& rModel, const rtl::OUString& rName);

/** The picture that shows the object of that persist name where the object cannot run. */
void StoreReplacement(QdDrawDocument& rModel, const rtl::OUString& rName,
                      const std::vector<sal_uInt8>& rPicture, const rtl::OUString& rType);

/** What shows a floating frame where its contents are not shown: a picture of the frame with
    the address it opens, or (for a document of the office's formats on this machine, when the
    person chose it) the document's first slide. */
enum class FramePicture
{
    Address,
    Contents
};
/** Puts a floating frame into the document's object storage under a new persist name, with a
    picture of the kind as its replacement (the PNG or JPEG pPicture when given: the one a file
    kept for it); that name. */
rtl::OUString StoreFloatingFrame(QdDrawDocument& rModel, const QvxFloatingFrame& rFrame,
                                 FramePicture ePicture = FramePicture::Address,
                                 const std::vector<sal_uInt8>* pPicture = nullptr);
/** The floating frame of that persist name; nothing for an object that is none. */
std::optional<QvxFloatingFrame> ReadFloatingFrame(const QdDrawDocument& rModel,
                                                  const rtl::OUString& rName);

/** Puts an applet into the document's object storage under a new persist name, with pPicture
    (a PNG a file kept for it) or a picture naming its class as its replacement; that name. */
rtl::OUString StoreApplet(QdDrawDocument& rModel, const QvxApplet& rApplet,
                          const std::vector<sal_uInt8>* pPicture = nullptr);
/** The applet of that persist name; nothing for an object that is none. */
std::optional<QvxApplet> ReadApplet(const QdDrawDocument& rModel, const rtl::OUString& rName);

/** What an object without a size of its own gets, in 1/100 mm. */
inline constexpr sal_Int32 DEFAULT_OBJECT_WIDTH = 14100, DEFAULT_OBJECT_HEIGHT = 10000;

/** The object's size for the content aspect in 1/100 mm (the map unit of the objects here); an
    empty one becomes the default size, which the object keeps. */
Size VisualAreaOrDefault(
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj);
/** Sets the object's size for the content aspect. */
void SetVisualArea(
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj,
    const Size& rSize);
} // namespace odf
} // namespace qd
