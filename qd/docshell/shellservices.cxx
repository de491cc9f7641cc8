// The document shell's answers to what the document model that it owns asks of it.

#include <docmodel/shellservices.hxx>

#include <docshell/drawdocshell.hxx>

namespace qd::shell
{
// Passes the document model's requests on to the document shell as free functions, most of them a
// single forwarded call; the one that builds a shell hands over ownership.
QfxObjectShell& GetObjectShell(DrawDocShell& rShell)
{
    return rShell;
}

const QfxObjectShell& GetObjectShell(const DrawDocShell& rShell)
{
    return rShell;
}

QdDrawDocument* GetDocument(const DrawDocShell& rShell)
{
    return rShell.GetDoc();
}

com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> GetStorage(DrawDocShell& rShell)
{
    return rShell.GetStorage();
}

rtl::OUString GetOrigURL(const DrawDocShell& rShell)
{
    return rShell.GetOrigURL();
}

void UpdateRefDevice(DrawDocShell& rShell)
{
    rShell.UpdateRefDevice();
}

// Only DOCUMENT_TYPE_DRAW gets a GraphicDocShell. InitNew has already run when the caller receives
// the shell.
std::unique_ptr<DrawDocShell, DocShellDeleter> CreateDataShell(DocumentType eType)
{
    std::unique_ptr<DrawDocShell, DocShellDeleter> pShell(eType == DOCUMENT_TYPE_DRAW
                                                              ? new GraphicDocShell(0, true, eType)
                                                              : new DrawDocShell(0, true, eType));
    pShell->InitNew();
    return pShell;
}
} // namespace qd::shell

// Deleting needs the complete shell type, which this source includes.
void qd::DocShellDeleter::operator()(DrawDocShell* pShell) const
{
    delete pShell;
}
