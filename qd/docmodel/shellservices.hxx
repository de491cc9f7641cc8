// What the document model asks of the document shell above it that owns it: its flags, its
// storage, its reference device, and a new data-object shell. The shell's layer
// (docshell/shellservices.cxx) defines these functions.
#pragma once

#include <docmodel/drawdoc.hxx>

#include <appframe/objsh.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace qd
{
class DrawDocShell;

namespace shell
{
/** The shell as the framework's object shell: its modified and read-only flags. */
QfxObjectShell& GetObjectShell(DrawDocShell& rShell);
const QfxObjectShell& GetObjectShell(const DrawDocShell& rShell);
/** The document the shell owns. */
QdDrawDocument* GetDocument(const DrawDocShell& rShell);
/** The storage the shell's document was read from or written to; empty without one. */
com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> GetStorage(DrawDocShell& rShell);
/** The URL the shell's document was loaded from; empty for a new one. */
rtl::OUString GetOrigURL(const DrawDocShell& rShell);
/** The shell lays its document out again for the document's printer-independence mode. */
void UpdateRefDevice(DrawDocShell& rShell);

/** A new data-object shell of the type (a drawing's graphic shell, else a presentation's) with
    its new document, which the shell owns. */
std::unique_ptr<DrawDocShell, DocShellDeleter> CreateDataShell(DocumentType eType);
} // namespace shell
} // namespace qd
