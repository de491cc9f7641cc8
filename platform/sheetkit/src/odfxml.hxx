// The reading side of the package's XML shared by the content reader and the cell styles:
// elements and attributes by namespace URI.
#pragma once

#include <libxml/tree.h>

#include <cstring>
#include <optional>
#include <string>

namespace sheetkit::odfxml
{

inline constexpr char NS_OFFICE[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr char NS_TABLE[] = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr char NS_TEXT[] = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr char NS_STYLE[] = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr char NS_NUMBER[] = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
inline constexpr char NS_DRAW[] = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr char NS_FO[] = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";

inline bool is(const xmlNode* p, const char* pNs, const char* pName)
{
    return p && p->type == XML_ELEMENT_NODE && p->ns && p->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(p->ns->href), pNs) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(p->name), pName) == 0;
}

// An attribute's value; nullopt when absent.
inline std::optional<std::string> attr(const xmlNode* p, const char* pNs, const char* pName)
{
    xmlChar* v = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(pNs));
    if (!v)
        return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

} // namespace sheetkit::odfxml
