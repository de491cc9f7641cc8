// Embedded objects between a package and the document's object storage: a sub-document
// (draw:object) is a sub-storage of the package, another program's object (draw:object-ole) a
// stream holding its compound file; each may have a picture in "ObjectReplacements".
#pragma once

#include <docmodel/filterservices.hxx>
#include <odfio/presdoc.hxx>

#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <basetools/gen.hxx>
#include <orv/Reference.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QdDrawDocument;
class QotZipStorage;

namespace qd::odf
{

/** The persist name a package-relative object link names ("./Object 1" is "Object 1"); empty
    for a link that names no single element of the package. */
rtl::OUString ObjectNameOfHref(const std::string& rHref);

/** Copies the data of every object the shapes name, with its replacement picture, from the
    package into the document's object storage. Objects the package lacks stay names only.
    The pictures of floating frames and applets join the document's pictures
    (ReadLinkedObjectPictures). */
void ReadEmbeddedObjects(const QotZipStorage& rPackage, odfio::PresentationDocument& rDoc,
                         QdDrawDocument& rModel);

/** Adds the pictures of the floating frames and applets (in the package's replacement folder)
    to the document's pictures under their paths, for them to show them again. */
void ReadLinkedObjectPictures(const QotZipStorage& rPackage, odfio::PresentationDocument& rDoc);

/** Says in the shape of an object of that persist name whether its data is a stream and which
    replacement picture the document keeps for it. */
void DescribeEmbeddedObject(const QdDrawDocument& rModel, const rtl::OUString& rName,
                            odfio::Shape& rShape);

/** Copies the data and pictures of every object the shapes name into the package. */
void WriteEmbeddedObjects(const QdDrawDocument& rModel, const odfio::PresentationDocument& rDoc,
                          QotZipStorage& rPackage);

/** The media type of another program's object kept as its compound file. */
inline constexpr char16_t COMPOUND_FILE_MEDIA_TYPE[] = u"application/x-ole-storage";

/** Puts another program's object, its compound file, into the document's object storage under
    a new persist name, with its picture (pPicture may be null) as the replacement; that name. */
rtl::OUString StoreForeignObject(QdDrawDocument& rModel,
                                 const std::vector<sal_uInt8>& rCompoundFile,
                                 const std::vector<sal_uInt8>* pPicture,
                                 const rtl::OUString& rPictureType);

/** Puts a package of this office's formats into the document's object storage as a
    sub-document under a new persist name, with the package's media type; that name. */
rtl::OUString StoreSubDocument(QdDrawDocument& rModel, const QotZipStorage& rPackage);

/** A floating frame's scroll bars (draw:frame-display-scrollbar, absent for automatic), border
    (draw:frame-display-border) and spacing (draw:frame-margin-horizontal and -vertical, in
    pixels) as graphic style properties. */
void WriteFrameDisplay(const QvxFloatingFrame& rFrame, odfio::PropertyList& rGraphic);
/** Those of the properties that the style gives, read into the frame. */
void ReadFrameDisplay(const odfio::PropertyList& rGraphic, QvxFloatingFrame& rFrame);

// StoreObjectData, StoreObjectFile, StoreReplacement and the objects' visual areas are declared
// with the services the views ask of the filters (docmodel/filterservices.hxx).

} // namespace qd::odf
