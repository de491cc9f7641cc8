// What the layers below the module object ask of it: the options of a document type, the field
// texts of its outliners, its reference device, the water-can mode, the search settings and the
// paintbrush and its number formatter. The module object's layer (module/qdmod.cxx) defines these.
#pragma once

#include <basetools/link.hxx>
#include <sal/types.h>

enum DocumentType : sal_Int32;
class QdOptions;
class QvNumberFormatter;
class QvxSearchItem;
class VirtualDevice;

namespace qd
{
/** The module object's options of the document type, made on first request; null without a
    module object (a clipboard or bookmark document in a test) or for an unknown type. */
QdOptions* GetModuleOptions(DocumentType eType);
/** The field-value handler of the module's outliners; it does nothing without a module object. */
Link GetModuleFieldTextLink();
/** A module object is there (none for a clipboard or bookmark document in a test). */
bool HasModuleObject();
/** The device text is laid out for when the layout is printer-independent; null without one. */
VirtualDevice* GetModuleRefDevice();
/** The style water-can mode of the draw views; off, and not to be switched on, without one. */
bool IsModuleWaterCan();
void SetModuleWaterCan(bool bWaterCan);
/** The current search and replace settings; null without a module object. */
QvxSearchItem* GetModuleSearchItem();
void SetModuleSearchItem(const QvxSearchItem& rItem);
/** The module's number formatter; the module object is made if there is none yet. */
const QvNumberFormatter& GetModuleNumberFormatter();
/** Before a document shell's slot runs: the module object ends a filled paintbrush. */
void EndModuleFormatPaintbrushOnSlot(sal_uInt16 nSlot);
} // namespace qd
