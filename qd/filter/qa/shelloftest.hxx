// The filters' view of a document shell, for the filter tests that run a filter on a shell's
// document.
#pragma once

#include <docshell/drawdocshell.hxx>
#include <filter/qdfilter.hxx>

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
