// What the document model asks of the module object above it: the options of a document type and
// the field texts of its outliners. The module object's layer (module/qdmod.cxx) defines these.
#pragma once

#include <basetools/link.hxx>
#include <sal/types.h>

enum DocumentType : sal_Int32;
class QdOptions;

namespace qd
{
/** The module object's options of the document type, made on first request; null without a
    module object (a clipboard or bookmark document in a test) or for an unknown type. */
QdOptions* GetModuleOptions(DocumentType eType);
/** The field-value handler of the module's outliners; it does nothing without a module object. */
Link GetModuleFieldTextLink();
} // namespace qd
