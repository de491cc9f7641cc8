// Cell formatting by attribute: read through a cell style's parents (the content's automatic
// styles and styles.xml's common styles and default), and set by giving cells an automatic
// style made from the one they had with the one attribute changed; such styles are made once
// for each style and change.
#include <sheetkit/sheetmodel.hxx>

#include "odfxml.hxx"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace sheetkit
{
namespace
{

using namespace odfxml;

// Says where a cell attribute is kept in a style's XML. Reading (ownAttribute) and writing
// (deriveStyle) both go through it, so an attribute is looked for in the place it was written to.
struct AttributeName
{
    const char* element; // the style's properties element
    const char* ns;
    const char* name;
    const char* alternative; // another attribute (of the style namespace) that says the same
};

// The Asian variants are in the style namespace while their Western counterparts are in fo. Only
// the two font names have an alternative. The names must stay distinct from one another, because
// deriveStyle uses them in its cache key without the namespace.
AttributeName nameOf(CellAttribute e)
{
    switch (e)
    {
    case CellAttribute::CharFontName:
        return {"text-properties", NS_FO, "font-family", "font-name"};
    case CellAttribute::CharFontNameAsian:
        return {"text-properties", NS_STYLE, "font-family-asian", "font-name-asian"};
    case CellAttribute::CharHeight:
        return {"text-properties", NS_FO, "font-size", nullptr};
    case CellAttribute::CharHeightAsian:
        return {"text-properties", NS_STYLE, "font-size-asian", nullptr};
    case CellAttribute::CharWeight:
        return {"text-properties", NS_FO, "font-weight", nullptr};
    case CellAttribute::CharWeightAsian:
        return {"text-properties", NS_STYLE, "font-weight-asian", nullptr};
    case CellAttribute::CharPosture:
        return {"text-properties", NS_FO, "font-style", nullptr};
    case CellAttribute::CharPostureAsian:
        return {"text-properties", NS_STYLE, "font-style-asian", nullptr};
    case CellAttribute::CharColor:
        return {"text-properties", NS_FO, "color", nullptr};
    case CellAttribute::ParaAdjust:
        return {"paragraph-properties", NS_FO, "text-align", nullptr};
    case CellAttribute::CellBackColor:
        return {"table-cell-properties", NS_FO, "background-color", nullptr};
    }
    return {};
}

using XmlDocPtr = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// Parses XML this document holds (kept from a file that was read, or made here): no network,
// no entities.
XmlDocPtr parse(const void* p, std::size_t n)
{
    // Malformed XML gives a null document with no message printed, so callers test the pointer
    // before asking for the root.
    return XmlDocPtr(xmlReadMemory(static_cast<const char*>(p), int(n), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                     xmlFreeDoc);
}

const xmlNode* child(const xmlNode* p, const char* pNs, const char* pName)
{
    for (const xmlNode* c = p->children; c; c = c->next)
        if (is(c, pNs, pName))
            return c;
    return nullptr;
}

// The attribute a style element gives itself; nothing when it does not.
std::optional<std::string> ownAttribute(const xmlNode* pStyle, const AttributeName& a)
{
    const xmlNode* pProperties = child(pStyle, NS_STYLE, a.element);
    if (!pProperties)
        return std::nullopt;
    // The main attribute wins when both are present; the alternative is asked only when the main
    // one is missing.
    if (auto v = attr(pProperties, a.ns, a.name))
        return v;
    if (a.alternative)
        return attr(pProperties, NS_STYLE, a.alternative);
    return std::nullopt;
}

// The cell styles of the document by name, and the default cell style's element.
class StyleIndex
{
public:
    // The order matters: add() keeps the first style of a name, so the automatic styles must be
    // entered before those of styles.xml.
    explicit StyleIndex(const DocumentData& rDoc)
    {
        for (const StyleEntry& r : rDoc.automaticStyles)
            if (r.family == "table-cell")
                add(parse(r.xml.data(), r.xml.size()), false);
        auto it = rDoc.keptStreams.find("styles.xml");
        if (it != rDoc.keptStreams.end())
            add(parse(it->second.data(), it->second.size()), true);
    }

    // Walks from the style towards its ancestors and returns the first value found, so a style's
    // own value hides its parent's. When the chain ends without one, the default cell style is
    // asked, and only then is there no value.
    std::optional<std::string> lookup(std::string aStyle, const AttributeName& a) const
    {
        // A cell without a style name is looked up as "Default".
        if (aStyle.empty())
            aStyle = "Default";
        // The limit of 16 steps ends the walk when styles name each other as parents in a circle.
        // An unknown style or parent ends it too, and the default style still gets its turn.
        for (int nDepth = 0; nDepth < 16; ++nDepth)
        {
            auto it = m_aStyles.find(aStyle);
            if (it == m_aStyles.end())
                break;
            if (auto v = ownAttribute(it->second, a))
                return v;
            auto aParent = attr(it->second, NS_STYLE, "parent-style-name");
            if (!aParent)
                break;
            aStyle = *aParent;
        }
        return m_pDefault ? ownAttribute(m_pDefault, a) : std::nullopt;
    }

private:
    void add(XmlDocPtr pDoc, bool bCommon)
    {
        const xmlNode* pRoot = pDoc ? xmlDocGetRootElement(pDoc.get()) : nullptr;
        if (!pRoot)
            return;
        auto addStyle = [&](const xmlNode* p)
        {
            if (is(p, NS_STYLE, "default-style") &&
                attr(p, NS_STYLE, "family").value_or("") == "table-cell")
                m_pDefault = p;
            if (!is(p, NS_STYLE, "style") ||
                attr(p, NS_STYLE, "family").value_or("") != "table-cell")
                return;
            if (auto aName = attr(p, NS_STYLE, "name"))
                m_aStyles.emplace(*aName, p); // an automatic style goes before a common one
        };
        // An automatic style's XML is the style element itself, so its root is entered directly.
        // In styles.xml the styles are children of the office "styles" element, which the loop
        // below looks for.
        if (!bCommon)
            addStyle(pRoot);
        for (const xmlNode* p = pRoot->children; p; p = p->next)
            if (is(p, NS_OFFICE, "styles"))
                for (const xmlNode* c = p->children; c; c = c->next)
                    addStyle(c);
        m_aDocs.push_back(std::move(pDoc));
    }

    // The node pointers in the map and m_pDefault point into these trees, so the documents must
    // live as long as the index. Moving the owning pointer into the vector leaves the nodes where
    // they are.
    std::vector<XmlDocPtr> m_aDocs;
    std::map<std::string, const xmlNode*> m_aStyles;
    const xmlNode* m_pDefault = nullptr;
};

const xmlChar* x(const char* p)
{
    return reinterpret_cast<const xmlChar*>(p);
}

xmlNs* namespaceOf(xmlNode* pRoot, const char* pUri, const char* pPrefix)
{
    // A namespace already declared is used again under whatever prefix it has; pPrefix matters
    // only for a new declaration. That is put on the root, so it is written out with the style.
    if (xmlNs* pNs = xmlSearchNsByHref(pRoot->doc, pRoot, x(pUri)))
        return pNs;
    return xmlNewNs(pRoot, x(pUri), x(pPrefix));
}

// The style's properties element of the kind, made in its place (cell, paragraph, then text
// properties) when it has none.
xmlNode* propertiesOf(xmlNode* pStyle, xmlNs* pStyleNs, const char* pElement)
{
    static constexpr const char* ORDER[] = {"table-cell-properties", "paragraph-properties",
                                            "text-properties"};
    for (xmlNode* c = pStyle->children; c; c = c->next)
        if (is(c, NS_STYLE, pElement))
            return c;
    // Gives an element's place in ORDER. Names not listed there rank after all the listed ones, so
    // properties are put before any other kind of child.
    const auto nRank = [](const char* p)
    {
        for (std::size_t i = 0; i < std::size(ORDER); ++i)
            if (std::strcmp(ORDER[i], p) == 0)
                return i;
        return std::size(ORDER);
    };
    xmlNode* pNew = xmlNewNode(pStyleNs, x(pElement));
    // The new element goes before the first one of higher rank. With cell (0) and text (2)
    // properties present, paragraph properties (1) land between them; with none higher they go
    // last.
    for (xmlNode* c = pStyle->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE &&
            nRank(reinterpret_cast<const char*>(c->name)) > nRank(pElement))
            return xmlAddPrevSibling(c, pNew);
    return xmlAddChild(pStyle, pNew);
}

bool styleNameTaken(const DocumentData& rDoc, const std::string& rName)
{
    for (const StyleEntry& r : rDoc.automaticStyles)
        if (r.name == rName)
            return true;
    return false;
}

// An automatic cell style that is rBase with the attribute set (or removed, for an empty value).
std::string deriveStyle(DocumentData& rDoc, const std::string& rBase, CellAttribute e,
                        const std::string& rValue)
{
    const AttributeName a = nameOf(e);
    // The key holds the base, the attribute and the value, so formatting many cells that share a
    // style makes one new style, not one for each cell.
    const std::string aKey = rBase + '\n' + a.name + '=' + rValue;
    if (auto it = rDoc.derivedStyles.find(aKey); it != rDoc.derivedStyles.end())
        return it->second;
    std::string aXml;
    // An automatic base is copied, not made the parent: the new style keeps the base's attributes
    // and its parent-style-name. The text is copied out of the list, which grows further down.
    for (const StyleEntry& r : rDoc.automaticStyles)
        if (r.name == rBase && r.family == "table-cell")
            aXml = r.xml;
    if (aXml.empty())
    {
        // A common style (or none) is the new style's parent.
        XmlDocPtr pNew(xmlNewDoc(x("1.0")), xmlFreeDoc);
        xmlNode* pRoot = xmlNewNode(nullptr, x("style"));
        xmlDocSetRootElement(pNew.get(), pRoot);
        xmlNs* pNs = xmlNewNs(pRoot, x(NS_STYLE), x("style"));
        xmlSetNs(pRoot, pNs);
        xmlSetNsProp(pRoot, pNs, x("family"), x("table-cell"));
        if (!rBase.empty())
            xmlSetNsProp(pRoot, pNs, x("parent-style-name"), x(rBase.c_str()));
        xmlBufferPtr pBuffer = xmlBufferCreate();
        // Dumping the node rather than the document leaves out the XML declaration, so the text
        // has the form of a bare style element, and the parse below serves both cases.
        xmlNodeDump(pBuffer, pNew.get(), pRoot, 0, 0);
        aXml.assign(reinterpret_cast<const char*>(xmlBufferContent(pBuffer)),
                    std::size_t(xmlBufferLength(pBuffer)));
        xmlBufferFree(pBuffer);
    }
    XmlDocPtr pDoc = parse(aXml.data(), aXml.size());
    xmlNode* pRoot = pDoc ? xmlDocGetRootElement(pDoc.get()) : nullptr;
    if (!pRoot)
        throw SheetEditError("the cell style \"" + rBase + "\" cannot be read");
    std::string aName;
    // The count of styles only gives a first guess: with three styles it tries "ce_q4", then
    // "ce_q5" if that is taken, and so on until a name is free.
    for (std::size_t n = rDoc.automaticStyles.size() + 1;
         aName.empty() || styleNameTaken(rDoc, aName); ++n)
        aName = "ce_q" + std::to_string(n);
    xmlNs* pStyleNs = namespaceOf(pRoot, NS_STYLE, "style");
    // The copy still carries its base's name, which must be replaced, or two styles would answer
    // to the same one. A display name would likewise be the base's.
    xmlSetNsProp(pRoot, pStyleNs, x("name"), x(aName.c_str()));
    xmlUnsetNsProp(pRoot, pStyleNs, x("display-name"));
    xmlNode* pProperties = propertiesOf(pRoot, pStyleNs, a.element);
    xmlNs* pNs = a.ns == NS_FO ? namespaceOf(pRoot, NS_FO, "fo") : pStyleNs;
    // Removal affects only what this style says itself. A value from its parent or the default
    // style shows through again, as lookup() goes on to them.
    if (rValue.empty())
        xmlUnsetNsProp(pProperties, pNs, x(a.name));
    else
        xmlSetNsProp(pProperties, pNs, x(a.name), x(rValue.c_str()));
    // The alternative goes in both cases: left in place, it would contradict the new value, or
    // ownAttribute would still find it after a removal.
    if (a.alternative)
        xmlUnsetNsProp(pProperties, pStyleNs, x(a.alternative));
    // An alignment of its own holds only where the cell does not align by its value's type.
    if (e == CellAttribute::ParaAdjust)
        xmlSetNsProp(propertiesOf(pRoot, pStyleNs, "table-cell-properties"), pStyleNs,
                     x("text-align-source"), x(rValue.empty() ? "value-type" : "fix"));
    xmlBufferPtr pBuffer = xmlBufferCreate();
    xmlNodeDump(pBuffer, pDoc.get(), pRoot, 0, 0);
    std::string aOut(reinterpret_cast<const char*>(xmlBufferContent(pBuffer)),
                     std::size_t(xmlBufferLength(pBuffer)));
    xmlBufferFree(pBuffer);
    // Once in the list, the new style can itself be the base of the next change, so setting weight
    // and then colour on a cell builds up both.
    rDoc.automaticStyles.push_back({aName, "table-cell", std::move(aOut)});
    rDoc.derivedStyles.emplace(aKey, aName);
    return aName;
}

} // namespace

std::optional<std::string> cellStyleAttribute(const DocumentData& rDoc, const std::string& rStyle,
                                              CellAttribute e)
{
    // The index is built anew for each call, so styles just derived are seen, at the price of
    // parsing every automatic cell style and styles.xml each time.
    return StyleIndex(rDoc).lookup(rStyle, nameOf(e));
}

// Changes one attribute on each cell of the range and leaves the rest of its formatting. The range
// must have its ends in order, as parseRangeName gives them, and includes both: A1:C3 is 3 * 3 = 9
// cells.
void setCellAttribute(DocumentData& rDoc, const RangeAddress& r, CellAttribute e,
                      const std::string& rValue)
{
    if (r.sheet < 0 || std::size_t(r.sheet) >= rDoc.sheets.size())
        throw SheetEditError("the document has no sheet " + std::to_string(r.sheet));
    // Each factor is widened before multiplying, as a range of whole columns and rows can exceed
    // 32 bits. The limit is tested before any cell is touched.
    const sal_Int64 nCells =
        sal_Int64(r.endColumn - r.startColumn + 1) * sal_Int64(r.endRow - r.startRow + 1);
    if (nCells > MAXFORMATTEDCELLS)
        throw SheetEditError(std::to_string(nCells) +
                             " cells are more than can be formatted at once");
    SheetData& rSheet = rDoc.sheets[std::size_t(r.sheet)];
    for (sal_Int32 nRow = r.startRow; nRow <= r.endRow; ++nRow)
        for (sal_Int32 nColumn = r.startColumn; nColumn <= r.endColumn; ++nColumn)
        {
            // Each cell's new style comes from the one in effect for that very cell, so a range of
            // mixed formatting keeps its differences.
            const std::string aStyle =
                deriveStyle(rDoc, effectiveCellStyle(rSheet, nColumn, nRow), e, rValue);
            rSheet.rows[nRow][nColumn].style = aStyle;
        }
    // The used area only grows, so that it takes in cells that now have a style but may have no
    // content.
    rSheet.usedEndColumn = std::max(rSheet.usedEndColumn, r.endColumn);
    rSheet.usedEndRow = std::max(rSheet.usedEndRow, r.endRow);
    rDoc.modified = true;
}

} // namespace sheetkit
