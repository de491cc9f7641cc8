// The filters' view of a document shell for tests, benches and fuzzers: one over a real shell's
// document, one that owns a fresh document of its own.
#pragma once

#include <docshell/drawdocshell.hxx>
#include <filter/qdfilter.hxx>

#include <appframe/docprops.hxx>

class ShellOfTest : public qd::FilterShell
{
public:
    explicit ShellOfTest(qd::DrawDocShell& rShell) : mrShell(rShell) {}
    QdDrawDocument* GetDoc() override { return mrShell.GetDoc(); }
    DocumentType GetDocumentType() const override { return mrShell.GetDocumentType(); }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}

private:
    qd::DrawDocShell& mrShell;
};

// Owns the document a file is loaded into or exported from.
struct OwnShellOfTest : qd::FilterShell
{
    explicit OwnShellOfTest(DocumentType eType = DOCUMENT_TYPE_IMPRESS) : aDoc(eType) {}
    QdDrawDocument* GetDoc() override { return &aDoc; }
    DocumentType GetDocumentType() const override { return aDoc.GetDocumentType(); }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
    GetDocumentProperties() override
    {
        return xProps;
    }
    QdDrawDocument aDoc;
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> xProps =
        new QfxDocumentProperties;
};
