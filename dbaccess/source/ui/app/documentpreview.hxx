// What the preview shows of a form or report: the picture its files keep of its first page and
// its document properties, both read from its storage in the database document.
#pragma once

#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <guikit/bitmap.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The picture of "Thumbnails/thumbnail.png"; empty when there is none or it is no readable
    PNG. */
Bitmap readDocumentThumbnail(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage);

/** The properties of "meta.xml"; empty (null) when the document keeps none or they cannot be
    read. */
orv::Reference<com::tav::quor::document::XDocumentProperties>
readDocumentInfo(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage);

/** The properties as the preview's lines, a label and its value each; values left empty are
    left out. */
std::vector<rtl::OUString>
describeDocumentInfo(const orv::Reference<com::tav::quor::document::XDocumentProperties>& xInfo);

} // namespace dared
