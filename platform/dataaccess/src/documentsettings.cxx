// The database document's settings.xml: the data source's layout information as a
// config:config-item-set in the document's configuration settings, as other office documents
// keep their settings, so that other programs read it and skip what they do not know.
#include <dataaccess/databasedocument.hxx>

#include <storagekit/packagexml.hxx>

#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <rtl/strbuf.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OString;
using rtl::OUString;

namespace
{

// Turns the layout settings of a data source and of its queries into an XML settings document and
// back. Writing goes from writeDocumentSettings through settingsWriteValues and
// settingsWriteValue, which call each other once per nesting level; reading mirrors it with
// readDocumentSettings, settingsReadValues and settingsItemValue. Both directions share the set
// names and the depth limit, so a change on one side needs its counterpart on the other. What the
// format cannot hold is refused on writing with an IllegalArgumentException, while malformed
// content found on reading raises a WrongFormatException.
constexpr char SETTINGS_OFFICE_NS[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char SETTINGS_CONFIG_NS[] = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
// These four name the nested sets: layout-settings sits in ooo:configuration-settings, Queries in
// ooo:view-settings. The reader searches for the same constants, so renaming one loses the layouts
// of documents already written.
constexpr char SETTINGS_CONFIGURATION[] = "ooo:configuration-settings";
constexpr char SETTINGS_LAYOUT[] = "layout-settings";
constexpr char SETTINGS_VIEW[] = "ooo:view-settings";
constexpr char SETTINGS_QUERIES[] = "Queries";
// Deeper nesting than this is no layout but an attack on the reader's stack.
constexpr int SETTINGS_MAX_DEPTH = 16;

using Values = std::vector<beans::PropertyValue>;

// For values a caller passes in that cannot be written; faults in a document being read go to
// settingsBroken instead.
[[noreturn]] void settingsRefused(const OUString& rWhy)
{
    throw lang::IllegalArgumentException(rWhy, orv::Reference<orv::XInterface>(), 0);
}

[[noreturn]] void settingsBroken(const OUString& rWhy)
{
    throw io::WrongFormatException(u"settings.xml: " + rWhy, orv::Reference<orv::XInterface>());
}

// Serves element text and attribute values alike, which is why quotes are escaped as well.
void settingsEscape(rtl::OStringBuffer& rOut, const OUString& rText)
{
    const OString aUtf8 = rText.toUtf8();
    for (sal_Int32 i = 0; i < aUtf8.getLength(); ++i)
    {
        // Line breaks and tabs become character references, a newline for instance number 10,
        // since a parser turns raw ones in an attribute into spaces. The cast to unsigned char
        // further down keeps UTF-8 bytes from 0x80 up, negative where char is signed, from
        // counting as control characters.
        const char c = aUtf8[i];
        if (c == '&')
            rOut.append("&amp;");
        else if (c == '<')
            rOut.append("&lt;");
        else if (c == '>')
            rOut.append("&gt;");
        else if (c == '"')
            rOut.append("&quot;");
        else if (c == '\n' || c == '\r' || c == '\t')
            rOut.append("&#").append(sal_Int32(c)).append(';');
        else if (static_cast<unsigned char>(c) < 0x20)
            settingsRefused(OUString(u"The layout of a database document cannot hold control "
                                     u"characters."));
        else
            rOut.append(c);
    }
}

void settingsOpen(rtl::OStringBuffer& rOut, const char* pElement, const OUString& rName,
                  const char* pType = nullptr)
{
    rOut.append('<').append(pElement).append(" config:name=\"");
    settingsEscape(rOut, rName);
    rOut.append('"');
    if (pType)
        rOut.append(" config:type=\"").append(pType).append('"');
    rOut.append('>');
}

// The config:type and text of a single value; false for a value of another kind.
bool settingsScalar(const orv::Any& rValue, const char*& rType, OUString& rText)
{
    // The type names and C++ types must agree with the branches of settingsItemValue, which turn
    // the text back. On false neither output is touched.
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BOOLEAN:
        rType = "boolean";
        rText = OUString::createFromAscii(*static_cast<const bool*>(rValue.getValue()) ? "true"
                                                                                       : "false");
        return true;
    case orv::TypeClass_SHORT:
        rType = "short";
        rText = OUString::number(*static_cast<const sal_Int16*>(rValue.getValue()));
        return true;
    case orv::TypeClass_LONG:
        rType = "int";
        rText = OUString::number(*static_cast<const sal_Int32*>(rValue.getValue()));
        return true;
    case orv::TypeClass_HYPER:
        rType = "long";
        rText = OUString::number(*static_cast<const sal_Int64*>(rValue.getValue()));
        return true;
    case orv::TypeClass_DOUBLE:
        rType = "double";
        rText = OUString::number(*static_cast<const double*>(rValue.getValue()));
        return true;
    case orv::TypeClass_STRING:
        rType = "string";
        rText = *static_cast<const OUString*>(rValue.getValue());
        return true;
    default:
        return false;
    }
}

void settingsWriteValues(rtl::OStringBuffer& rOut, const Values& rValues, int nDepth);

void settingsWriteValue(rtl::OStringBuffer& rOut, const beans::PropertyValue& rValue, int nDepth)
{
    // settingsReadValues skips items without a name, so an unnamed one would be lost on the way
    // back.
    if (rValue.Name.isEmpty())
        settingsRefused(OUString(u"A layout setting of a database document needs a name."));
    const char* pType = nullptr;
    OUString aText;
    if (settingsScalar(rValue.Value, pType, aText))
    {
        settingsOpen(rOut, "config:config-item", rValue.Name, pType);
        settingsEscape(rOut, aText);
        rOut.append("</config:config-item>");
        return;
    }
    // Comes after the single values because only sets and lists open another level. A set at depth
    // 15 is written and its values stand at depth 16, which settingsReadValues still accepts; a
    // set at depth 16 is refused.
    if (nDepth >= SETTINGS_MAX_DEPTH)
        settingsRefused(u"The layout setting \"" + rValue.Name + u"\" is nested too deeply.");
    if (orv::Sequence<beans::PropertyValue> aSet; rValue.Value >>= aSet)
    {
        settingsOpen(rOut, "config:config-item-set", rValue.Name);
        settingsWriteValues(rOut, Values(aSet.begin(), aSet.end()), nDepth + 1);
        rOut.append("</config:config-item-set>");
        return;
    }
    // An entry has no name, only its position, and the order survives writing and reading. A list
    // and its entry together cost one level.
    if (orv::Sequence<orv::Sequence<beans::PropertyValue>> aList; rValue.Value >>= aList)
    {
        settingsOpen(rOut, "config:config-item-map-indexed", rValue.Name);
        for (const auto& rEntry : aList)
        {
            rOut.append("<config:config-item-map-entry>");
            settingsWriteValues(rOut, Values(rEntry.begin(), rEntry.end()), nDepth + 1);
            rOut.append("</config:config-item-map-entry>");
        }
        rOut.append("</config:config-item-map-indexed>");
        return;
    }
    settingsRefused(u"The layout setting \"" + rValue.Name + u"\" is of a type (" +
                    rValue.Value.getValueTypeName() + u") a database document cannot hold.");
}

void settingsWriteValues(rtl::OStringBuffer& rOut, const Values& rValues, int nDepth)
{
    for (const beans::PropertyValue& rValue : rValues)
        settingsWriteValue(rOut, rValue, nDepth);
}

// Compares the namespace by its URI, not by the prefix in the text, so a document that binds
// another prefix to it is read as well. A null node or one without a namespace is simply no match.
bool settingsIs(const xmlNode* pNode, const char* pNs, const char* pName)
{
    return pNode && pNode->type == XML_ELEMENT_NODE && pNode->ns && pNode->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(pNode->ns->href), pNs) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(pNode->name), pName) == 0;
}

OUString settingsName(const xmlNode* pNode)
{
    // xmlGetNsProp returns a copy the caller owns, so it is converted first and then released. A
    // missing attribute and an empty one both give an empty name.
    xmlChar* p = xmlGetNsProp(pNode, reinterpret_cast<const xmlChar*>("name"),
                              reinterpret_cast<const xmlChar*>(SETTINGS_CONFIG_NS));
    const OUString aName = p ? OUString::fromUtf8(reinterpret_cast<const char*>(p)) : OUString();
    xmlFree(p);
    return aName;
}

OString settingsType(const xmlNode* pNode)
{
    xmlChar* p = xmlGetNsProp(pNode, reinterpret_cast<const xmlChar*>("type"),
                              reinterpret_cast<const xmlChar*>(SETTINGS_CONFIG_NS));
    const OString aType = p ? OString(reinterpret_cast<const char*>(p)) : OString();
    xmlFree(p);
    return aType;
}

bool settingsInteger(const OString& rText, sal_Int64 nMin, sal_Int64 nMax, sal_Int64& rValue)
{
    const OString aTrimmed = rText.trim();
    // strtoll gives 0 for empty text and leaves pEnd at the terminator, so without this test an
    // empty item would read as zero.
    if (aTrimmed.isEmpty())
        return false;
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but does not clear it. The check matters for the 64-bit
    // range, where an overflowing number comes back as the largest or smallest long long and would
    // pass the limits. For a short, 40000 fails on nMax, 32767; 12x stops at the x and fails on
    // pEnd.
    errno = 0;
    const long long n = std::strtoll(aTrimmed.getStr(), &pEnd, 10);
    if (errno != 0 || *pEnd != '\0' || n < nMin || n > nMax)
        return false;
    rValue = n;
    return true;
}

// The value of a config:config-item; a type the reader does not know gives a void value.
orv::Any settingsItemValue(const xmlNode* pItem, const OUString& rName)
{
    xmlChar* pContent = xmlNodeGetContent(pItem);
    const OString aText(pContent ? reinterpret_cast<const char*>(pContent) : "");
    xmlFree(pContent);
    const OString aType = settingsType(pItem);
    sal_Int64 n = 0;
    // Strings keep their blanks, which may be part of the value; the other types are trimmed
    // before they are read.
    if (aType == "string")
        return orv::Any(OStringToOUString(aText, RTL_TEXTENCODING_UTF8));
    // A known type whose text does not fit drops out of its branch and reaches settingsBroken at
    // the end: an int of 12x stops the whole read. A type not listed returns a void value instead,
    // and settingsReadValues passes over that item.
    if (aType == "boolean")
    {
        const OString aTrimmed = aText.trim();
        if (aTrimmed == "true" || aTrimmed == "false")
            return orv::Any(aTrimmed == "true");
    }
    else if (aType == "short")
    {
        if (settingsInteger(aText, SAL_MIN_INT16, SAL_MAX_INT16, n))
            return orv::Any(sal_Int16(n));
    }
    else if (aType == "int")
    {
        if (settingsInteger(aText, SAL_MIN_INT32, SAL_MAX_INT32, n))
            return orv::Any(sal_Int32(n));
    }
    else if (aType == "long")
    {
        if (settingsInteger(aText, SAL_MIN_INT64, SAL_MAX_INT64, n))
            return orv::Any(sal_Int64(n));
    }
    else if (aType == "double")
    {
        const OString aTrimmed = aText.trim();
        char* pEnd = nullptr;
        const double f = std::strtod(aTrimmed.getStr(), &pEnd);
        if (!aTrimmed.isEmpty() && *pEnd == '\0')
            return orv::Any(f);
    }
    else
        return orv::Any();
    settingsBroken(u"the layout setting \"" + rName + u"\" is no " +
                   OStringToOUString(aType, RTL_TEXTENCODING_UTF8) + u".");
}

Values settingsReadValues(const xmlNode* pSet, int nDepth)
{
    // Checked before any child is visited, so the recursion ends here however deep the document
    // goes on.
    if (nDepth > SETTINGS_MAX_DEPTH)
        settingsBroken(OUString(u"the layout settings are nested too deeply."));
    Values aValues;
    for (const xmlNode* p = pSet->children; p; p = p->next)
    {
        if (p->type != XML_ELEMENT_NODE)
            continue;
        const OUString aName = settingsName(p);
        orv::Any aValue;
        if (settingsIs(p, SETTINGS_CONFIG_NS, "config-item"))
            aValue = settingsItemValue(p, aName);
        else if (settingsIs(p, SETTINGS_CONFIG_NS, "config-item-set"))
        {
            const Values aSet = settingsReadValues(p, nDepth + 1);
            aValue <<= orv::Sequence<beans::PropertyValue>(aSet.data(), sal_Int32(aSet.size()));
        }
        else if (settingsIs(p, SETTINGS_CONFIG_NS, "config-item-map-indexed"))
        {
            std::vector<orv::Sequence<beans::PropertyValue>> aList;
            for (const xmlNode* e = p->children; e; e = e->next)
                if (settingsIs(e, SETTINGS_CONFIG_NS, "config-item-map-entry"))
                {
                    const Values aEntry = settingsReadValues(e, nDepth + 1);
                    aList.emplace_back(aEntry.data(), sal_Int32(aEntry.size()));
                }
            aValue <<= orv::Sequence<orv::Sequence<beans::PropertyValue>>(aList.data(),
                                                                          sal_Int32(aList.size()));
        }
        // Items without a name, of a type or form the reader does not know, are skipped.
        if (aName.isEmpty() || !aValue.hasValue())
            continue;
        aValues.emplace_back(aName, 0, aValue, beans::PropertyState_DIRECT_VALUE);
    }
    return aValues;
}

// Lets a unique_ptr own the libxml tree, so that it is freed on a normal return and also when
// settingsBroken throws halfway through.
struct SettingsXmlFree
{
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};

// Returns the first match or null. A null parent is allowed so that two calls can be nested to go
// down two levels without a test in between.
const xmlNode* settingsChildSet(const xmlNode* pParent, const char* pName)
{
    for (const xmlNode* p = pParent ? pParent->children : nullptr; p; p = p->next)
        if (settingsIs(p, SETTINGS_CONFIG_NS, "config-item-set") &&
            settingsName(p) == OUString::createFromAscii(pName))
            return p;
    return nullptr;
}

} // namespace

// Runs the real writer into a buffer that is thrown away, so the check applies the writer's own
// rules, at the depth used for the data source's layout.
void checkLayoutInformation(const std::vector<beans::PropertyValue>& rLayout)
{
    rtl::OStringBuffer aScratch;
    settingsWriteValues(aScratch, rLayout, 0);
}

OString writeDocumentSettings(const std::vector<beans::PropertyValue>& rLayout,
                              const NamedLayouts& rQueryLayouts)
{
    rtl::OStringBuffer a(512);
    a.append(
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-settings xmlns:office=\"")
        .append(SETTINGS_OFFICE_NS)
        .append("\" xmlns:config=\"")
        .append(SETTINGS_CONFIG_NS)
        .append("\" xmlns:ooo=\"http://openoffice.org/2004/office\" office:version=\"1.2\">"
                "<office:settings><config:config-item-set config:name=\"")
        .append(SETTINGS_CONFIGURATION)
        .append("\"><config:config-item-set config:name=\"")
        .append(SETTINGS_LAYOUT)
        .append("\">");
    // The set for the layout is written even when rLayout is empty, unlike the one for the
    // queries, which appears only with the first query that has values.
    settingsWriteValues(a, rLayout, 0);
    a.append("</config:config-item-set></config:config-item-set>");
    bool bQueries = false;
    for (const auto& [rName, rQueryLayout] : rQueryLayouts)
    {
        if (rQueryLayout.empty())
            continue;
        if (!bQueries)
            a.append("<config:config-item-set config:name=\"")
                .append(SETTINGS_VIEW)
                .append("\"><config:config-item-set config:name=\"")
                .append(SETTINGS_QUERIES)
                .append("\">");
        bQueries = true;
        if (rName.isEmpty())
            settingsRefused(OUString(u"A query's layout needs the query's name."));
        settingsOpen(a, "config:config-item-set", rName);
        // Starts at depth 1, since the set named after the query already takes one level;
        // readDocumentSettings reads it at the same depth.
        settingsWriteValues(a, rQueryLayout, 1);
        a.append("</config:config-item-set>");
    }
    // Closes the two sets opened on the first query, and only if they were opened, or the XML
    // would not be well-formed.
    if (bQueries)
        a.append("</config:config-item-set></config:config-item-set>");
    a.append("</office:settings></office:document-settings>");
    return a.makeStringAndClear();
}

// Returns the data source's layout and appends the queries' layouts to pQueryLayouts, which may be
// null to leave them out and is not cleared here. A document without layout settings gives an
// empty result, not an error.
std::vector<beans::PropertyValue> readDocumentSettings(const OString& rXml,
                                                       NamedLayouts* pQueryLayouts)
{
    // No entities are substituted and the network stays off; a document type is refused.
    storagekit::QuietXmlErrors aQuiet;
    std::unique_ptr<xmlDoc, SettingsXmlFree> pDoc(
        xmlReadMemory(rXml.getStr(), rXml.getLength(), "settings.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!pDoc)
        settingsBroken(OUString(u"no well-formed XML."));
    if (pDoc->intSubset || pDoc->extSubset)
        settingsBroken(OUString(u"it declares a document type."));
    const xmlNode* pRoot = xmlDocGetRootElement(pDoc.get());
    if (!settingsIs(pRoot, SETTINGS_OFFICE_NS, "document-settings"))
        settingsBroken(OUString(u"no document settings."));
    for (const xmlNode* p = pRoot->children; p; p = p->next)
    {
        if (!settingsIs(p, SETTINGS_OFFICE_NS, "settings"))
            continue;
        // The queries come first because finding the layout below ends the function.
        if (pQueryLayouts)
            if (const xmlNode* pQueries =
                    settingsChildSet(settingsChildSet(p, SETTINGS_VIEW), SETTINGS_QUERIES))
                for (const xmlNode* q = pQueries->children; q; q = q->next)
                    if (settingsIs(q, SETTINGS_CONFIG_NS, "config-item-set") &&
                        !settingsName(q).isEmpty())
                        pQueryLayouts->emplace_back(settingsName(q), settingsReadValues(q, 1));
        if (const xmlNode* pLayout =
                settingsChildSet(settingsChildSet(p, SETTINGS_CONFIGURATION), SETTINGS_LAYOUT))
            return settingsReadValues(pLayout, 0);
    }
    return {};
}

} // namespace dataaccess
