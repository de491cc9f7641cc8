// MathML presentation markup read into and written from the formula node tree.
#pragma once

#include <string>

#include <node.hxx>

#include <rtl/string.hxx>
#include <rtl/ustring.hxx>

#include <cstddef>
#include <memory>

// MathML 1.01 presentation markup to and from the node tree.

struct QmMathMLImportResult
{
    std::unique_ptr<QmNode> tree;
    // The annotation's formula text, else the text regenerated from the tree.
    rtl::OUString text;
    // Why nothing was imported; empty on success.
    rtl::OUString error;
};

// Reads a MathML document (UTF-8 or as declared). External entities, DTDs and the network are
// never loaded; a document that is not well formed or leaves no node imports nothing.
bool QmImportMathML(const char* pData, size_t nSize, QmMathMLImportResult& rResult);

// Appends UTF-8 text escaped for XML content, or for a quoted attribute value with bAttr.
void QmEscapeXML(std::string& rOut, const std::string& rText, bool bAttr);

// Writes the tree (and, when not empty, the formula text as annotation) as a MathML document;
// bPretty puts each element other than a token on an indented line of its own.
rtl::OString QmExportMathML(const QmNode* pTree, const rtl::OUString& rText, bool bDocType = false,
                            bool bPretty = false);
