#pragma once

#include <node.hxx>

#include <string>

// Compact dump of a node tree: Class:text for leaves, Class(children) for inner nodes, "_" for
// an empty slot between children. With bCollapse, groups of a single child (expressions and
// lines) are left out, which is what bracing for the parser's sake adds.
std::string DumpTree(const QmNode* pNode, bool bCollapse = false);

std::string ToUtf8(const rtl::OUString& r);
rtl::OUString FromUtf8(const std::string& r);
