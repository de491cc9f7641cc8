// The older XML vocabulary of the package's streams, read by the current importers.
#pragma once

#include <odfio/services.hxx>

#include <memory>

namespace odfio
{
/** An importer of a stream in the older vocabulary: its events, translated to the current
    vocabulary (namespaces, the body's kind of document, a style's one properties element as
    its family's, a text box shape as a frame with its text box), go to the given importer. */
std::unique_ptr<XmlImportService> ReadOlderVocabulary(std::unique_ptr<XmlImportService> pInner,
                                                      bool bDrawing);
} // namespace odfio
