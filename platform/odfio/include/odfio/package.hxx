// A whole document package read or written in one go through the XML services: the streams
// meta.xml, settings.xml, styles.xml and content.xml of a zip package storage.
#pragma once

#include <odfio/presdoc.hxx>

#include <storagekit/zipstorage.hxx>

#include <stdexcept>
#include <string>

namespace odfio
{

inline constexpr char PRESENTATION_MEDIA_TYPE[] = "application/vnd.oasis.opendocument.presentation";
inline constexpr char DRAWING_MEDIA_TYPE[] = "application/vnd.oasis.opendocument.graphics";

// Why a package could not be read: a damaged zip, a media type that is no presentation or
// drawing, or a stream that is not well-formed (its name and position in the message).
class PackageReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws PackageReadError; returns nothing half read.
// The limits bound what a zip bomb can make us inflate.
QotZipLimits DefaultPackageLimits();
PresentationDocument ReadPackage(const void* pData, std::size_t nSize,
                                 const QotZipLimits& rLimits = DefaultPackageLimits());
PresentationDocument ReadPackage(const QotZipStorage& rStorage);
// Fills an empty writable storage.
void WritePackage(const PresentationDocument& rDoc, QotZipStorage& rStorage,
                  bool bPrettyPrint = false);

} // namespace odfio
