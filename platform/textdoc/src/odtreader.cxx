// Reads an OpenDocument text package into a text body: paragraphs, headings and lists,
// sections, frames with text boxes, spans with their styles (named ones through their parents,
// automatic ones), links, spaces by the OpenDocument rules, bookmarks, annotations and tables.
// What the model does not know is kept as the file had it, to be stored again: notes and
// drawings where they stand, style properties, named, list, table and page styles, headers and
// footers, meta data items, form controls and the package's other entries. Fields read as the
// text they show. Outside input: no document type declarations, no network, and characters,
// cells and space runs are bounded by TextLoadLimits.
#include "odtformat.hxx"

#include <textdoc/textmodel.hxx>

#include <storagekit/packagexml.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/FontWeight.hxx>
#include <rtl/ustring.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>

namespace textdoc
{
namespace
{

// Elements and attributes are matched by these URIs and not by their prefixes, since a file may
// bind any prefix it likes to a namespace.
constexpr char NS_OFFICE[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char NS_STYLE[] = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr char NS_TEXT[] = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr char NS_TABLE[] = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr char NS_FO[] = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr char NS_SVG[] = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr char NS_DC[] = "http://purl.org/dc/elements/1.1/";
constexpr char NS_DRAW[] = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr char NS_XLINK[] = "http://www.w3.org/1999/xlink";
constexpr char NS_XML[] = "http://www.w3.org/XML/1998/namespace";
constexpr char NS_DR3D[] = "urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0";
// The levels of lists a list style gives.
constexpr std::size_t MAX_LIST_LEVELS = 10;

// A null pointer reads as an empty text, so the result of a libxml2 call that may be null can be
// passed straight in.
std::u16string fromUtf8(const char* p)
{
    const rtl::OUString s = rtl::OUString::fromUtf8(p ? p : "");
    return std::u16string(s.getStr(), std::size_t(s.getLength()));
}

// True only for an element of this namespace and local name. Null, text nodes and elements without
// a namespace give false, so callers need not test for them first.
bool is(const xmlNode* p, const char* pNs, const char* pName)
{
    return p && p->type == XML_ELEMENT_NODE && p->ns && p->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(p->ns->href), pNs) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(p->name), pName) == 0;
}

// Nothing for a missing attribute but an empty string for an empty one; callers rely on the
// difference, for instance to let a current value go before an initial one. xmlGetNsProp hands out
// a copy, which is freed here once the string holds it.
std::optional<std::string> attr(const xmlNode* p, const char* pNs, const char* pName)
{
    xmlChar* v = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(pNs));
    if (!v)
        return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Attributes by namespace and local name.
using AttributeNames = std::vector<std::pair<const char*, const char*>>;

// An element as the file had it, standing on its own: the namespaces it uses from its ancestors
// are declared on it, so it can be stored anywhere. bChildren false copies the element alone;
// the attributes rDropped names (namespace, local name) are left out.
bool isStoredNamespace(const xmlNs& r)
{
    // Prefix and URI both have to agree with a stored declaration. A known URI under another
    // prefix still needs its own declaration, because the kept text goes on using the file's
    // prefix. A default namespace has no prefix and so does not match.
    const auto& rStored = odt::storedNamespaces();
    return r.prefix && r.href &&
           std::any_of(rStored.begin(), rStored.end(),
                       [&](const odt::Namespace& n)
                       {
                           return std::strcmp(n.pPrefix, reinterpret_cast<const char*>(r.prefix)) ==
                                      0 &&
                                  std::strcmp(n.pUri, reinterpret_cast<const char*>(r.href)) == 0;
                       });
}

// The element is copied into a document of its own, the dropped attributes are removed from the
// copy, and the copy is written out without added line breaks, so the tree being read stays as it
// was. Throws TextDocumentError when the copy or the output cannot be made.
std::u16string keptElement(const xmlNode* p, bool bChildren, const AttributeNames& rDropped = {})
{
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> pDoc(
        xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc);
    // The last argument 1 copies the whole subtree; 2 copies the element with its attributes and
    // namespaces but without children, which is what keptAttributes needs. The copy also gets
    // declarations for the prefixes it took from its ancestors.
    xmlNodePtr pCopy = xmlDocCopyNode(const_cast<xmlNode*>(p), pDoc.get(), bChildren ? 1 : 2);
    if (!pDoc || !pCopy)
        throw TextDocumentError("out of memory keeping an element");
    // As the root of pDoc the copy belongs to that document and is freed with it, on the paths
    // that throw as well.
    xmlDocSetRootElement(pDoc.get(), pCopy);
    for (const auto& [pNs, pName] : rDropped)
        if (xmlAttrPtr a = xmlHasNsProp(pCopy, reinterpret_cast<const xmlChar*>(pName),
                                        reinterpret_cast<const xmlChar*>(pNs)))
            xmlRemoveProp(a);
    // The declarations the root of a stored stream makes are left out while the copy is
    // written, then given back to it to be freed with it.
    xmlNsPtr pAll = pCopy->nsDef;
    // ppKept points to the link to be filled next: first the head of the copy's list, then the
    // next field of the declaration just added. The filtered list so keeps the order of the file,
    // while pAll holds on to the full one.
    xmlNsPtr* ppKept = &pCopy->nsDef;
    for (xmlNsPtr n = pAll; n; n = n->next)
        if (!isStoredNamespace(*n))
        {
            *ppKept = xmlCopyNamespace(n);
            if (!*ppKept)
                break;
            ppKept = &(*ppKept)->next;
        }
    *ppKept = nullptr;
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> pBuffer(xmlBufferCreate(), xmlBufferFree);
    const bool bDumped = pBuffer && xmlNodeDump(pBuffer.get(), pDoc.get(), pCopy, 0, 0) >= 0;
    // Only the filtered declarations are freed here. The elements and attributes of the copy still
    // point into the list of pAll, so that list has to stay alive during the dump and be back in
    // place before anything throws, or pDoc would not free it.
    xmlFreeNsList(pCopy->nsDef);
    pCopy->nsDef = pAll;
    if (!bDumped)
        throw TextDocumentError("out of memory keeping an element");
    return fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(pBuffer.get())));
}

// The attributes of an element the model does not know, with the namespaces they use, as they
// are written in its start tag (" a:b=\"c\""); those rDropped names are left out.
std::u16string keptAttributes(const xmlNode* p, const AttributeNames& rDropped)
{
    // Copied without children, the element is written as one empty tag, so the text ends in a
    // slash and a closing bracket. The substring below depends on that.
    const std::u16string a = keptElement(p, false, rDropped); // <q:name .../>
    const std::size_t nStart = a.find_first_of(u" \t\r\n");
    // Without white space there is no attribute and no declaration: the name is followed directly
    // by the end of the tag.
    if (nStart == std::u16string::npos || a.size() < 2)
        return {};
    // The blank before the first attribute is kept and the two closing characters are cut. A tag
    // t:p with the attribute t:x of value 1 is 14 characters long with its blank at 4, which
    // leaves 14 - 2 - 4 = 8 characters.
    return a.substr(nStart, a.size() - 2 - nStart);
}

// Calls f for the child elements in document order, passing over text and comments. It does not go
// deeper by itself, and a null parent counts as one without children.
template <class F> void forChildren(const xmlNode* p, F&& f)
{
    for (xmlNode* c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            f(c);
}

// The first match among the direct children. A null parent gives null, so calls can be nested
// without a test between them, as readForms does.
const xmlNode* child(const xmlNode* p, const char* pNs, const char* pName)
{
    for (const xmlNode* c = p ? p->children : nullptr; c; c = c->next)
        if (is(c, pNs, pName))
            return c;
    return nullptr;
}

using XmlDoc = storagekit::PackageXml<TextDocumentError>;

// A style as written: its parent and the attributes of its property elements.
using OtherPropertiesCache = std::map<std::pair<std::string, const void*>,
                                      std::shared_ptr<const std::map<std::string, std::string>>>;

// Properties are held as the file spells them and are turned into formats only along a chain of
// styles, by applyText and applyParagraph. A property the style does not set is missing from its
// map, which is how the value of a parent shows through.
struct StyleEntry
{
    std::string parent;
    std::map<std::string, std::string> text; // "ns-local" names, e.g. "fo:font-weight"
    std::map<std::string, std::string> paragraph;
    std::map<std::string, std::string> graphic;
};

// Takes the word bold and the weights in hundreds. What has no entry, such as normal, 400 or 500,
// comes out as NORMAL.
float weightValue(const std::string& r)
{
    namespace FontWeight = com::tav::quor::awt::FontWeight;
    if (r == "bold" || r == "700")
        return FontWeight::BOLD;
    static const std::pair<const char*, float> aWeights[] = {
        {"100", FontWeight::THIN},     {"200", FontWeight::ULTRALIGHT}, {"300", FontWeight::LIGHT},
        {"600", FontWeight::SEMIBOLD}, {"800", FontWeight::ULTRABOLD},  {"900", FontWeight::BLACK}};
    for (const auto& [p, f] : aWeights)
        if (r == p)
            return f;
    return FontWeight::NORMAL;
}

sal_Int16 postureValue(const std::string& r)
{
    return r == "italic" ? 2 : r == "oblique" ? 1 : 0;
}

// Only a hash sign with six digits is a color: #ff8000 gives 0xff8000, that is 16744448. Words
// such as transparent give nothing, and the caller then leaves the color it has.
std::optional<sal_Int32> colorValue(const std::string& r)
{
    if (r.size() != 7 || r[0] != '#')
        return std::nullopt;
    char* pEnd = nullptr;
    const long n = std::strtol(r.c_str() + 1, &pEnd, 16);
    return *pEnd ? std::nullopt : std::optional<sal_Int32>(sal_Int32(n));
}

// Takes away one pair of equal quotes, single or double, around a family name. The length test
// keeps a text of one lone quote from counting as both ends of a pair.
std::u16string unquoted(const std::string& r)
{
    std::string s = r;
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return fromUtf8(s.c_str());
}

class Reader
{
public:
    // The limits are held by reference, so they have to outlive the reader.
    Reader(const TextLoadLimits& rLimits) : m_rLimits(rLimits) {}

    // Called for styles.xml first and then by readContent for content.xml, so that the automatic
    // styles of the text find their parents among the named ones. Only styles below office:styles
    // enter m_aNamedStyles, by which namedStyle tells them from automatic ones.
    void readStyles(const xmlNode* pRoot)
    {
        forChildren(pRoot,
                    [&](const xmlNode* p)
                    {
                        if (is(p, NS_OFFICE, "font-face-decls"))
                            forChildren(p, [&](const xmlNode* f) { readFontFace(f); });
                        if (is(p, NS_OFFICE, "styles") || is(p, NS_OFFICE, "automatic-styles"))
                            forChildren(p, [&](const xmlNode* s) { readStyle(s); });
                        if (is(p, NS_OFFICE, "styles"))
                            forChildren(p,
                                        [&](const xmlNode* s)
                                        {
                                            if (is(s, NS_STYLE, "style"))
                                                m_aNamedStyles.insert(
                                                    attr(s, NS_STYLE, "name").value_or(""));
                                        });
                    });
    }

    // The page layout of the master page "Standard" (else the first one); lengths that are
    // none or negative keep the default.
    static void readPage(const xmlNode* pRoot, PageFormat& rPage)
    {
        // Two passes are needed: the master page names its layout, and only with that name can the
        // layout be found among the automatic styles.
        std::optional<std::string> aLayout;
        forChildren(pRoot,
                    [&](const xmlNode* p)
                    {
                        if (is(p, NS_OFFICE, "master-styles"))
                            forChildren(p,
                                        [&](const xmlNode* m)
                                        {
                                            if (!is(m, NS_STYLE, "master-page"))
                                                return;
                                            // The first master page sets the name, and one called
                                            // Standard replaces it wherever it stands in the list.
                                            // keepPageStyles chooses in the same way and has to go
                                            // on doing so.
                                            if (!aLayout || attr(m, NS_STYLE, "name") == "Standard")
                                                aLayout = attr(m, NS_STYLE, "page-layout-name");
                                        });
                    });
        if (!aLayout)
            return;
        // The target is written only when a usable length is there, so what rPage held before
        // stands otherwise. 21cm is about 595.28 points and arrives as 21000 hundredths of a
        // millimetre.
        auto length = [](const xmlNode* p, const char* pNs, const char* pName, sal_Int32& rValue)
        {
            if (auto a = attr(p, pNs, pName))
                if (auto f = odt::lengthInPoints(*a); f && *f >= 0)
                    rValue = odt::hundredthsOfMm(*f);
        };
        // The space between header and text is the header's bottom margin, that between text and
        // footer the footer's top margin; hence the name of the margin as a parameter. A null
        // pHeight means that only the distance is wanted, as for the footer.
        auto headerFooter =
            [&](const xmlNode* p, const char* pMargin, sal_Int32* pHeight, sal_Int32& rDistance)
        {
            forChildren(p,
                        [&](const xmlNode* h)
                        {
                            if (!is(h, NS_STYLE, "header-footer-properties"))
                                return;
                            if (pHeight)
                                length(h, NS_FO, "min-height", *pHeight);
                            length(h, NS_FO, pMargin, rDistance);
                        });
        };
        auto layout = [&](const xmlNode* l)
        {
            forChildren(l,
                        [&](const xmlNode* c)
                        {
                            if (is(c, NS_STYLE, "page-layout-properties"))
                            {
                                length(c, NS_FO, "page-width", rPage.width);
                                length(c, NS_FO, "page-height", rPage.height);
                                length(c, NS_FO, "margin-top", rPage.topMargin);
                                length(c, NS_FO, "margin-bottom", rPage.bottomMargin);
                                length(c, NS_FO, "margin-left", rPage.leftMargin);
                                length(c, NS_FO, "margin-right", rPage.rightMargin);
                                rPage.gridDisplay =
                                    attr(c, NS_STYLE, "layout-grid-display") == "true";
                            }
                            else if (is(c, NS_STYLE, "header-style"))
                                headerFooter(c, "margin-bottom", &rPage.headerHeight,
                                             rPage.headerBodyDistance);
                            else if (is(c, NS_STYLE, "footer-style"))
                                headerFooter(c, "margin-top", nullptr, rPage.footerBodyDistance);
                        });
        };
        forChildren(pRoot,
                    [&](const xmlNode* p)
                    {
                        if (is(p, NS_OFFICE, "automatic-styles"))
                            forChildren(p,
                                        [&](const xmlNode* l)
                                        {
                                            if (is(l, NS_STYLE, "page-layout") &&
                                                attr(l, NS_STYLE, "name") == aLayout)
                                                layout(l);
                                        });
                    });
    }

    // The order matters: styles and changed regions are read before the text, because paragraphs
    // look up their styles and a text:change needs its region. Throws when the root is no document
    // content or holds no text body. Without a tracked-changes element rRecordChanges stays as the
    // caller set it.
    void readContent(const xmlNode* pRoot, TextBody& rBody, bool& rRecordChanges)
    {
        if (!is(pRoot, NS_OFFICE, "document-content"))
            throw TextDocumentError("content.xml holds no document content");
        readStyles(pRoot);
        const xmlNode* pText = nullptr;
        forChildren(pRoot,
                    [&](const xmlNode* p)
                    {
                        if (is(p, NS_OFFICE, "body"))
                            forChildren(p,
                                        [&](const xmlNode* b)
                                        {
                                            if (is(b, NS_OFFICE, "text"))
                                                pText = b;
                                        });
                    });
        if (!pText)
            throw TextDocumentError("content.xml holds no text body");
        forChildren(pText,
                    [&](const xmlNode* p)
                    {
                        if (!is(p, NS_TEXT, "tracked-changes"))
                            return;
                        // Recording is on unless the document says otherwise.
                        rRecordChanges = attr(p, NS_TEXT, "track-changes") != "false";
                        // The regions point to nodes of this document, which therefore has to stay
                        // alive until readText below is done.
                        forChildren(p, [&](const xmlNode* c) { readChangedRegion(c); });
                    });
        readText(pText, rBody);
    }

private:
    // What is known of one text while it is being read. The main text, each frame and each table
    // cell get a state of their own through readText, so open bookmarks, open changes and list
    // levels do not reach from one text into another.
    struct BodyState
    {
        explicit BodyState(TextBody& r) : rBody(r) {}
        TextBody& rBody;
        bool bStarted = false;       // a paragraph has been read
        bool bFreeParagraph = false; // the empty paragraph after a table waits to be filled
        sal_Int32 nBlocks = 0;       // paragraphs and tables read
        std::map<std::u16string, sal_Int32> aOpenBookmarks;
        std::map<std::string, sal_Int32> aOpenChanges; // change-start read, change-end not yet
        // Ranges ending where the text read so far ends are made once it is read whole: a mark
        // there would move behind the text read next.
        std::vector<std::function<void()>> aAtEnd;
        std::vector<ListLevel> aLists; // those the paragraphs read now stand in
        std::shared_ptr<const std::vector<ListLevel>> pLists; // aLists, once a paragraph took it
    };

    // Reads one whole text into rBody. It is entered again through readFrame and readTable for the
    // texts standing inside another one, each time with a fresh state.
    void readText(const xmlNode* pParent, TextBody& rBody)
    {
        BodyState aState{rBody};
        readBlocks(pParent, aState);
        // These functions hold references to rBody and run in the order they were added. A section
        // is added after its content is read, so inner sections are made before the ones around
        // them.
        for (const auto& f : aState.aAtEnd)
            f();
    }

    // A changed region: what changed, by whom and when; a deletion's text is read where its
    // text:change stands, once.
    struct Region
    {
        ChangeKind eKind = ChangeKind::Insertion;
        ChangeInfo aInfo;
        // A node of the content document, not owned here; readDeletion takes the deleted
        // paragraphs from it.
        const xmlNode* pChange = nullptr;
        bool bRead = false;
    };

    // The text of the element and of everything below it, without markup. xmlNodeGetContent
    // returns a new string, which has to be freed here.
    static std::u16string elementText(const xmlNode* p)
    {
        xmlChar* v = xmlNodeGetContent(p);
        std::u16string a = fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return a;
    }

    void readChangedRegion(const xmlNode* p)
    {
        // Change marks in the text refer to a region by this id; text:id goes before xml:id when
        // both are there. An element with neither is passed over, as no mark could reach it.
        auto aId = attr(p, NS_TEXT, "id");
        if (!aId)
            aId = attr(p, "http://www.w3.org/XML/1998/namespace", "id");
        if (!is(p, NS_TEXT, "changed-region") || !aId)
            return;
        forChildren(p,
                    [&](const xmlNode* c)
                    {
                        // Made anew for each child, so the author and date of one change do not
                        // run over into the next.
                        Region aRegion;
                        if (is(c, NS_TEXT, "insertion"))
                            aRegion.eKind = ChangeKind::Insertion;
                        else if (is(c, NS_TEXT, "deletion"))
                            aRegion.eKind = ChangeKind::Deletion;
                        else if (is(c, NS_TEXT, "format-change"))
                            aRegion.eKind = ChangeKind::Format;
                        else
                            return;
                        aRegion.pChange = c;
                        forChildren(c,
                                    [&](const xmlNode* i)
                                    {
                                        if (!is(i, NS_OFFICE, "change-info"))
                                            return;
                                        forChildren(i,
                                                    [&](const xmlNode* d)
                                                    {
                                                        if (is(d, NS_DC, "creator"))
                                                            aRegion.aInfo.author = elementText(d);
                                                        else if (is(d, NS_DC, "date"))
                                                            aRegion.aInfo.date = elementText(d);
                                                    });
                                    });
                        m_aRegions.emplace(*aId, aRegion); // the first of an id holds it
                    });
    }

    // A change-start or change-end at the body's end; a change whose end comes before its start
    // or that has no region is passed over.
    void readChangeMark(const xmlNode* p, BodyState& r, sal_Int32 nPos)
    {
        // Marks are paired by their change-id within one text. A start only notes its position;
        // the matching end makes the change, reaching from there to nPos.
        const std::string aId = attr(p, NS_TEXT, "change-id").value_or("");
        if (is(p, NS_TEXT, "change-start"))
        {
            // A second start with the same id replaces the position of the first.
            r.aOpenChanges[aId] = nPos;
            return;
        }
        auto itOpen = r.aOpenChanges.find(aId);
        auto itRegion = m_aRegions.find(aId);
        // Deletions are left out here because their text does not stand between two marks but in
        // the region, from where readDeletion puts it in.
        if (itOpen == r.aOpenChanges.end() || itRegion == m_aRegions.end() ||
            itRegion->second.eKind == ChangeKind::Deletion)
            return;
        // The noted start is given up once used, so a second end with the same id finds none and
        // adds nothing.
        r.rBody.addChange(itRegion->second.eKind, itRegion->second.aInfo, itOpen->second, nPos);
        r.aOpenChanges.erase(itOpen);
    }

    // The deleted text of a text:change's region put in where it stands, marked as deleted.
    void readDeletion(const xmlNode* p, const CharFormat& rFormat, BodyState& r)
    {
        auto it = m_aRegions.find(attr(p, NS_TEXT, "change-id").value_or(""));
        if (it == m_aRegions.end() || it->second.eKind != ChangeKind::Deletion || it->second.bRead)
            return;
        it->second.bRead = true; // also keeps a region from standing inside itself
        // The deleted text goes in at the end of what has been read, so the range of the change is
        // simply the body's length before and after.
        const sal_Int32 nStart = r.rBody.length();
        bool bFirst = true;
        // The first deleted paragraph continues the paragraph the mark stands in, and a break goes
        // in front of each further one. Deleted paragraphs ab and cd so add five characters: ab, a
        // break, cd.
        forChildren(it->second.pChange,
                    [&](const xmlNode* c)
                    {
                        if (!is(c, NS_TEXT, "p") && !is(c, NS_TEXT, "h"))
                            return;
                        if (!bFirst)
                            append(r, std::u16string_view(&PARAGRAPH_BREAK, 1), rFormat);
                        bFirst = false;
                        // Every deleted paragraph starts with fresh white space state, so blanks
                        // at its beginning are dropped as in an ordinary paragraph.
                        InlineState aInline;
                        readInline(c,
                                   charFormat(attr(c, NS_TEXT, "style-name").value_or(""), rFormat),
                                   r, aInline);
                    });
        r.rBody.addChange(ChangeKind::Deletion, it->second.aInfo, nStart, r.rBody.length());
    }

    // Links the name that style:font-name refers to with the family it stands for. A later
    // declaration of the same name replaces the earlier one, so those of content.xml go before
    // those of styles.xml.
    void readFontFace(const xmlNode* p)
    {
        if (!is(p, NS_STYLE, "font-face"))
            return;
        auto aName = attr(p, NS_STYLE, "name");
        auto aFamily = attr(p, NS_SVG, "font-family");
        if (aName && aFamily)
            m_aFontFaces[*aName] = unquoted(*aFamily);
    }

    // Files the attributes under fixed prefixes, whatever prefixes the file uses, so that lookups
    // such as fo:font-weight work. Attributes of other namespaces and those with an empty value
    // are left out.
    static void readProperties(const xmlNode* p, std::map<std::string, std::string>& rOut)
    {
        for (const xmlAttr* a = p->properties; a; a = a->next)
        {
            if (!a->ns || !a->children || !a->children->content)
                continue;
            const char* pHref = reinterpret_cast<const char*>(a->ns->href);
            const char* pPrefix = std::strcmp(pHref, NS_FO) == 0      ? "fo:"
                                  : std::strcmp(pHref, NS_STYLE) == 0 ? "style:"
                                  : std::strcmp(pHref, NS_TEXT) == 0  ? "text:"
                                                                      : nullptr;
            if (pPrefix)
                rOut[std::string(pPrefix) + reinterpret_cast<const char*>(a->name)] =
                    reinterpret_cast<const char*>(a->children->content);
        }
    }

    void readStyle(const xmlNode* p)
    {
        if (!is(p, NS_STYLE, "style"))
            return;
        auto aName = attr(p, NS_STYLE, "name");
        if (!aName)
            return;
        // The entry stays at its address when more styles are added to the map, which the pointers
        // handed out by chain depend on.
        StyleEntry& r = m_aStyles[*aName];
        r.parent = attr(p, NS_STYLE, "parent-style-name").value_or("");
        forChildren(p,
                    [&](const xmlNode* c)
                    {
                        if (is(c, NS_STYLE, "text-properties"))
                            readProperties(c, r.text);
                        else if (is(c, NS_STYLE, "paragraph-properties"))
                            readProperties(c, r.paragraph);
                        else if (is(c, NS_STYLE, "graphic-properties"))
                            readProperties(c, r.graphic);
                    });
    }

    // The chain from the outermost parent down to the style; a cycle or a depth past 32 ends it.
    // The named style a style is or comes from; empty for none or the standard one.
    std::string namedStyle(const std::string& rName) const
    {
        // An automatic style is followed up through its parents to the first one listed in
        // m_aNamedStyles. With P1 based on Title, P1 gives Title, and Title gives itself without a
        // step. A parent that is not known gives an empty name.
        std::string aName = rName;
        for (int n = 0; n < 32 && !aName.empty() && !m_aNamedStyles.count(aName); ++n)
        {
            auto it = m_aStyles.find(aName);
            aName = it == m_aStyles.end() ? std::string() : it->second.parent;
        }
        return aName == "Standard" ? std::string() : aName;
    }

    // Parents come first, so that whoever applies the entries in order lets the nearer style win:
    // for P1 based on Title based on Standard the order is Standard, Title, P1. An unknown name
    // ends the chain.
    std::vector<const StyleEntry*> chain(const std::string& rName) const
    {
        std::vector<const StyleEntry*> aChain;
        std::string aName = rName;
        // Without the bound of 32 entries, two styles naming each other as parent would keep this
        // loop running for ever.
        while (!aName.empty() && aChain.size() < 32)
        {
            auto it = m_aStyles.find(aName);
            if (it == m_aStyles.end())
                break;
            aChain.insert(aChain.begin(), &it->second);
            aName = it->second.parent;
        }
        return aChain;
    }

    // A name that no font face declares is taken for the family name itself.
    std::u16string fontName(const std::string& rName) const
    {
        auto it = m_aFontFaces.find(rName);
        return it != m_aFontFaces.end() ? it->second : fromUtf8(rName.c_str());
    }

    // Only properties present in the map touch the format. What an outer style of the chain or the
    // surrounding text has set stays as it is, which makes inheritance work.
    void applyText(const std::map<std::string, std::string>& r, CharFormat& rFormat) const
    {
        auto get = [&](const char* p) -> const std::string*
        {
            auto it = r.find(p);
            return it == r.end() ? nullptr : &it->second;
        };
        if (auto* p = get("fo:font-weight"))
            rFormat.weight = weightValue(*p);
        if (auto* p = get("style:font-weight-asian"))
            rFormat.weightAsian = weightValue(*p);
        if (auto* p = get("fo:font-style"))
            rFormat.posture = postureValue(*p);
        if (auto* p = get("style:font-style-asian"))
            rFormat.postureAsian = postureValue(*p);
        // Type and width are looked at only beside a style in the same map. Missing ones are
        // handed on as empty texts, which underlineValue reads as single and auto.
        if (auto* p = get("style:text-underline-style"))
        {
            auto* pType = get("style:text-underline-type");
            auto* pWidth = get("style:text-underline-width");
            rFormat.underline = odt::underlineValue(*p, pType ? *pType : "", pWidth ? *pWidth : "");
        }
        if (auto* p = get("fo:font-family"))
            rFormat.fontName = unquoted(*p);
        // Applied after fo:font-family, so the declared font wins when one style has both.
        if (auto* p = get("style:font-name"))
            rFormat.fontName = fontName(*p);
        if (auto* p = get("style:font-name-asian"))
            rFormat.fontNameAsian = fontName(*p);
        // A percentage such as 120% is no length for lengthInPoints, so the height already in the
        // format stays. The same goes for sizes of 0 and from 10000 points on.
        if (auto* p = get("fo:font-size"))
            if (auto f = odt::lengthInPoints(*p); f && *f > 0 && *f < 10000)
                rFormat.height = float(*f);
        if (auto* p = get("style:font-size-asian"))
            if (auto f = odt::lengthInPoints(*p); f && *f > 0 && *f < 10000)
                rFormat.heightAsian = float(*f);
        if (auto* p = get("fo:color"))
            if (auto n = colorValue(*p))
                rFormat.color = *n;
        if (auto* p = get("text:display"))
            rFormat.hidden = *p == "none";
    }

    // Lays the properties of one style over rFormat; readParagraph calls it for each style of the
    // chain, outermost first. A value that cannot be read leaves the field as the outer styles set
    // it.
    static void applyParagraph(const std::map<std::string, std::string>& r, ParaFormat& rFormat)
    {
        if (auto it = r.find("fo:text-align"); it != r.end())
            if (auto n = odt::alignValue(it->second))
                rFormat.adjust = *n;
        if (auto it = r.find("style:page-number"); it != r.end())
        {
            // "auto" or a number from 1 on; another text is none.
            char* pEnd = nullptr;
            // For auto, strtol stops at the first letter, so *pEnd is not 0 and no number is set.
            // The text 3 sets 3, while 0 and 40000 lie outside the range and set nothing.
            const long n = std::strtol(it->second.c_str(), &pEnd, 10);
            if (pEnd && *pEnd == 0 && n >= 1 && n <= SAL_MAX_INT16)
                rFormat.pageNumber = sal_Int16(n);
        }
        if (auto it = r.find("fo:text-indent"); it != r.end())
            if (auto f = odt::lengthInPoints(it->second))
                rFormat.firstLineIndent = odt::hundredthsOfMm(*f);
        // nMode is the mode stored for a length, except that fo:line-height passes 0 and stores 3.
        // There 150% gives mode 0 with height 150, and 0.5cm gives mode 3 with height 500. A word
        // such as normal is neither and changes nothing.
        auto spacing = [&](const char* pName, sal_Int16 nMode)
        {
            auto it = r.find(pName);
            if (it == r.end())
                return;
            const std::string& v = it->second;
            if (nMode == 0 && !v.empty() && v.back() == '%')
            {
                const long n = std::strtol(v.c_str(), nullptr, 10);
                rFormat.lineSpacingMode = 0;
                // The clamp keeps the percentage between 1 and 1000, well inside the 16-bit field;
                // lengths below are likewise held at 32767, which is 32.767 cm.
                rFormat.lineSpacingHeight = sal_Int16(std::clamp(n, 1L, 1000L));
            }
            else if (auto f = odt::lengthInPoints(v))
            {
                rFormat.lineSpacingMode = nMode == 0 ? 3 : nMode;
                rFormat.lineSpacingHeight =
                    sal_Int16(std::clamp(odt::hundredthsOfMm(*f), 0, 32767));
            }
        };
        // All three write the same two fields, so when one style sets several of them, the last
        // one here that can be read decides.
        spacing("fo:line-height", 0);
        spacing("style:line-height-at-least", 1);
        spacing("style:line-spacing", 2);
    }

    // aBase is a copy that comes back with the style's chain laid over it: the surrounding format
    // for a span, a default one for a paragraph. Fields no text property touches, such as the
    // link, pass through unchanged. With an unknown or empty style the base returns as it came.
    CharFormat charFormat(const std::string& rStyle, CharFormat aBase) const
    {
        const auto aChain = chain(rStyle);
        for (const StyleEntry* p : aChain)
            applyText(p->text, aBase);
        // The names the model covers; every other one goes into otherProperties. A property newly
        // handled by applyText belongs in this set too, or it would be held twice.
        static const std::set<std::string> MODELLED = {"fo:color",
                                                       "fo:font-family",
                                                       "fo:font-size",
                                                       "fo:font-style",
                                                       "fo:font-weight",
                                                       "style:font-name",
                                                       "style:font-name-asian",
                                                       "style:font-size-asian",
                                                       "style:font-style-asian",
                                                       "style:font-weight-asian",
                                                       "style:text-underline-style",
                                                       "style:text-underline-type",
                                                       "style:text-underline-width",
                                                       "style:text-underline-color",
                                                       "text:display"};
        aBase.otherProperties = otherProperties(
            rStyle, aBase.otherProperties, aChain, [](const StyleEntry& r) { return &r.text; },
            MODELLED, m_aOtherText);
        return aBase;
    }

    // The properties of a style's chain beside those the model knows, over those of pBase; one
    // map for each style and base, shared.
    template <class Properties>
    static std::shared_ptr<const std::map<std::string, std::string>>
    otherProperties(const std::string& rStyle,
                    const std::shared_ptr<const std::map<std::string, std::string>>& pBase,
                    const std::vector<const StyleEntry*>& rChain, Properties&& properties,
                    const std::set<std::string>& rModelled, OtherPropertiesCache& rCache)
    {
        // No style applies, so the text shares the map of its surroundings.
        if (rChain.empty())
            return pBase;
        // The base is part of the key because the same style gives another result inside another
        // span. Its address can serve as key since the bases come out of this cache, which keeps
        // them alive, so an address is not reused for a different map.
        auto& pMap = rCache[{rStyle, pBase.get()}];
        if (pMap)
            return pMap;
        std::map<std::string, std::string> aOther =
            pBase ? *pBase : std::map<std::string, std::string>();
        // The chain runs from the outermost parent inwards, so a nearer style overwrites the value
        // of its parent, and both overwrite that of the base.
        for (const StyleEntry* p : rChain)
            for (const auto& [rKey, rValue] : *properties(*p))
                if (!rModelled.count(rKey))
                    aOther[rKey] = rValue;
        // An empty result stays a null pointer, so callers have one form to test for when there
        // are no other properties.
        if (!aOther.empty())
            pMap = std::make_shared<const std::map<std::string, std::string>>(std::move(aOther));
        return pMap;
    }

    // One running total for the whole document: frames and cells are read by the same reader, and
    // names and annotation texts count as well. Throws as soon as the limit is passed, while a
    // document of exactly that many characters still reads.
    void count(sal_Int64 nMore)
    {
        m_nCharacters += nMore;
        if (m_nCharacters > m_rLimits.nMaxCharacters)
            throw TextDocumentError("the document holds more than " +
                                    std::to_string(m_rLimits.nMaxCharacters) + " characters");
    }

    void append(BodyState& r, std::u16string_view aText, const CharFormat& rFormat)
    {
        // Counted before the insertion, so a piece that passes the limit does not get into the
        // body any more.
        count(sal_Int64(aText.size()));
        r.rBody.insert(r.rBody.length(), aText, rFormat);
    }

    void startParagraph(BodyState& r, const ParaFormat& rFormat, const CharFormat& rBase)
    {
        // The first paragraph of a text and the one left empty behind a table are there already
        // and only need filling. In every other case a break opens the new paragraph.
        if (r.bStarted && !r.bFreeParagraph)
            append(r, std::u16string_view(&PARAGRAPH_BREAK, 1), rBase);
        r.bStarted = true;
        r.bFreeParagraph = false;
        // Counted even when no character was added, which is how readSection notices an empty
        // paragraph.
        ++r.nBlocks;
        // The last paragraph is the one just opened or still to be filled, so the format goes
        // there before any of its text is read.
        r.rBody.paragraph(r.rBody.paragraphCount() - 1) = rFormat;
    }

    void readBlocks(const xmlNode* pParent, BodyState& r)
    {
        // An element without a branch of its own is entered in search of paragraphs. An element
        // whose content must not turn into text therefore has to be named before the last branch.
        forChildren(
            pParent,
            [&](const xmlNode* p)
            {
                if (is(p, NS_TEXT, "p") || is(p, NS_TEXT, "h"))
                    readParagraph(p, r);
                else if (is(p, NS_TABLE, "table"))
                    readTable(p, r);
                else if (is(p, NS_TEXT, "section"))
                    readSection(p, r);
                else if (is(p, NS_TEXT, "list"))
                    readList(p, r);
                else if (is(p, NS_TEXT, "change-start"))
                    // Between paragraphs: the change starts with the next one.
                    readChangeMark(p, r,
                                   r.rBody.length() + (r.bStarted && !r.bFreeParagraph ? 1 : 0));
                else if (is(p, NS_TEXT, "change-end"))
                    readChangeMark(p, r, r.rBody.length());
                else if (is(p, NS_TEXT, "change"))
                    return; // deleted paragraphs between paragraphs are not kept
                else if (is(p, NS_TEXT, "tracked-changes") || is(p, NS_TEXT, "sequence-decls") ||
                         is(p, NS_TEXT, "variable-decls") || is(p, NS_TEXT, "user-field-decls") ||
                         is(p, NS_OFFICE, "forms") || is(p, NS_TEXT, "index-title"))
                    return; // declarations, not text
                else
                    readBlocks(p, r); // lists, indexes: the paragraphs they hold
            });
    }

    // A list's items, each with the paragraphs and lists it holds; their ids are not kept, as
    // a list may be stored in several pieces.
    void readList(const xmlNode* p, BodyState& r)
    {
        if (r.aLists.size() >= MAX_LIST_LEVELS) // deeper ones read as their paragraphs
        {
            // The eleventh level is not pushed, so its paragraphs carry the ten levels standing
            // around them.
            forChildren(p, [&](const xmlNode* c) { readBlocks(c, r); });
            return;
        }
        // One object serves all items of the list: the number and attributes of the list stay the
        // same, while item, header and item attributes are set anew for each. Lists and items draw
        // on one counter, so no two of them share a number.
        ListLevel aLevel;
        aLevel.list = ++m_nListElements;
        aLevel.listAttributes =
            std::make_shared<const std::u16string>(keptAttributes(p, {{NS_XML, "id"}}));
        forChildren(p,
                    [&](const xmlNode* c)
                    {
                        // Set before the test because a list header counts as an item as well; any
                        // other child of the list is passed over.
                        aLevel.header = is(c, NS_TEXT, "list-header");
                        if (!aLevel.header && !is(c, NS_TEXT, "list-item"))
                            return;
                        aLevel.item = ++m_nListElements;
                        aLevel.itemAttributes = std::make_shared<const std::u16string>(
                            keptAttributes(c, {{NS_XML, "id"}}));
                        r.aLists.push_back(aLevel);
                        // pLists is a shared copy of aLists, so it has to be given up whenever
                        // aLists changes, here and after the pop. Otherwise paragraphs following a
                        // nested list would still claim to stand in it.
                        r.pLists.reset();
                        readBlocks(c, r);
                        r.aLists.pop_back();
                        r.pLists.reset();
                    });
    }

    // A section of the paragraphs it holds; one holding none is not kept.
    void readSection(const xmlNode* p, BodyState& r)
    {
        // Where the first paragraph of the section is going to start. After the text abc the
        // length is 3, the break takes position 3 and the section starts at 4. At the very
        // beginning and behind a table no break is added, hence no 1.
        const sal_Int32 nStart = r.rBody.length() + (r.bStarted && !r.bFreeParagraph ? 1 : 0);
        const sal_Int32 nBlocks = r.nBlocks;
        readBlocks(p, r);
        // The body's length would not tell: an empty paragraph at the start of a text adds no
        // character, yet the section holds it.
        if (r.nBlocks == nBlocks)
            return;
        auto pSection = std::make_shared<SectionData>();
        pSection->name = uniqueName(attr(p, NS_TEXT, "name"), u"Section", m_aSectionNames);
        pSection->visible = attr(p, NS_TEXT, "display") != "none";
        pSection->isProtected = attr(p, NS_TEXT, "protected") == "true";
        // Ending with a table, it ends in the table's paragraph.
        const sal_Int32 nEnd = r.rBody.length() - (r.bFreeParagraph ? 1 : 0);
        TextBody& rBody = r.rBody;
        // The function holds the data, start and end by value, as it runs only after this call has
        // returned; just the body is a reference.
        r.aAtEnd.push_back([&rBody, pSection, nStart, nEnd]
                           { rBody.insertSection(nStart, nEnd, pSection); });
    }

    // The name as written, or the first free one with the prefix for a name missing or taken.
    std::u16string uniqueName(const std::optional<std::string>& rName, std::u16string_view aPrefix,
                              std::set<std::u16string>& rTaken)
    {
        std::u16string aName = fromUtf8(rName.value_or("").c_str());
        // Names take memory just as text does, so they count towards the character limit.
        count(sal_Int64(aName.size()));
        if (aName.empty() || rTaken.count(aName))
            aName =
                freeName(aPrefix, [&](const std::u16string& a) { return rTaken.count(a) != 0; });
        // Names made up here are entered too, so a name written later in the file that equals one
        // of them counts as taken.
        rTaken.insert(aName);
        return aName;
    }

    // A frame with a text box: its text read as a text of its own.
    void readFrame(const xmlNode* p, const xmlNode* pBox, BodyState& r)
    {
        // The text in the box goes into a body of its own, and only the finished frame is put in
        // at the end of the surrounding text.
        auto pFrame = std::make_shared<FrameData>();
        pFrame->name = uniqueName(attr(p, NS_DRAW, "name"), u"Frame", m_aFrameNames);
        // The chain runs from the outermost parent inwards, so the nearest style that sets the
        // property decides. If none does, the default of FrameData stays.
        for (const StyleEntry* s : chain(attr(p, NS_DRAW, "style-name").value_or("")))
            if (auto it = s->graphic.find("style:flow-with-text"); it != s->graphic.end())
                pFrame->followTextFlow = it->second == "true";
        // The size is checked to be a length but kept in the file's own spelling, so 5cm stays
        // 5cm.
        for (auto [pName, pValue] :
             {std::pair{"width", &pFrame->width}, {"height", &pFrame->height}})
            if (auto a = attr(p, NS_SVG, pName); a && odt::lengthInPoints(*a))
                *pValue = fromUtf8(a->c_str());
        pFrame->text = std::make_shared<TextBody>();
        readText(pBox, *pFrame->text);
        r.rBody.insertFrame(r.rBody.length(), pFrame);
    }

public:
    // The package pictures are read from.
    void setPackage(QotZipStorage* pPackage) { m_pPackage = pPackage; }

private:
    // The bytes of a package entry a picture's link names; nothing for a link out of the package
    // (another file, a server, a path climbing out), which this office does not follow.
    std::vector<sal_uInt8> pictureBytes(const std::string& rHref, std::u16string& rMediaType) const
    {
        // For ./Pictures/a.png the first two characters go, the loop below opens the storage
        // Pictures, and what is left names the stream a.png in it.
        std::string aPath = rHref.rfind("./", 0) == 0 ? rHref.substr(2) : rHref;
        // A colon marks a link with a scheme or a drive letter, and a leading slash an absolute
        // path. Without a package there is nothing to look in either.
        if (!m_pPackage || aPath.empty() || aPath.front() == '/' ||
            aPath.find(':') != std::string::npos)
            return {};
        QotZipStorage* pStorage = m_pPackage;
        std::size_t nFrom = 0;
        // Each part before the last has to name a storage that exists. Empty parts, a single dot
        // and two dots are refused before anything is opened, so the walk only leads downwards.
        for (std::size_t nSlash; (nSlash = aPath.find('/', nFrom)) != std::string::npos;
             nFrom = nSlash + 1)
        {
            const rtl::OUString aName =
                rtl::OUString::fromUtf8(aPath.substr(nFrom, nSlash - nFrom));
            if (aName.isEmpty() || aName == u"." || aName == u".." ||
                !pStorage->IsStorageElement(aName))
                return {};
            pStorage = pStorage->OpenStorageElement(aName, QotElementMode::READ);
        }
        const rtl::OUString aName = rtl::OUString::fromUtf8(aPath.substr(nFrom));
        if (aName.isEmpty() || aName == u".." || !pStorage->IsStreamElement(aName))
            return {};
        QotZipStream* pStream = pStorage->OpenStreamElement(aName, QotElementMode::READ);
        const rtl::OUString aType = pStream->GetMediaType();
        // This is the type the package states and may be empty; readPicture then goes by the first
        // bytes.
        rMediaType.assign(aType.getStr(), std::size_t(aType.getLength()));
        return pStream->GetData();
    }

    // A picture's media type by its first bytes.
    static std::u16string sniffedMediaType(const std::vector<sal_uInt8>& r)
    {
        // Data shorter than the signature does not match. The bytes are compared as sal_uInt8,
        // because 0xff held in a signed char is -1 and would not equal the 255 of the data.
        auto startsWith = [&](std::string_view a)
        {
            return r.size() >= a.size() &&
                   std::equal(a.begin(), a.end(), r.begin(),
                              [](char c, sal_uInt8 b) { return sal_uInt8(c) == b; });
        };
        if (startsWith("\x89PNG\r\n\x1a\n"))
            return u"image/png";
        if (startsWith("\xff\xd8\xff"))
            return u"image/jpeg";
        if (startsWith("GIF8"))
            return u"image/gif";
        if (startsWith("BM"))
            return u"image/bmp";
        return {};
    }

    // A frame with a picture of the package; a frame whose picture is not in the package is
    // not kept.
    void readPicture(const xmlNode* p, const xmlNode* pImage, BodyState& r)
    {
        auto pPicture = std::make_shared<PictureData>();
        // Frames showing one entry share its bytes, so that a document repeating a picture
        // holds it once.
        const std::string aHref = attr(pImage, NS_XLINK, "href").value_or("");
        // The reference stays valid while other links are added. A link that leads to nothing is
        // entered with empty bytes, so it is looked up only once however many frames use it.
        auto& rRead = m_aPictureEntries[aHref];
        // Null means the link has not been tried yet; a link tried in vain has a vector, only an
        // empty one.
        if (!rRead.first)
        {
            auto aBytes = pictureBytes(aHref, rRead.second);
            if (rRead.second.empty())
                rRead.second = sniffedMediaType(aBytes);
            rRead.first = std::make_shared<const std::vector<sal_uInt8>>(std::move(aBytes));
        }
        if (rRead.first->empty())
            return;
        // The type stated by the package goes first, then the one recognised by the first bytes,
        // and last what the image element says. The last is taken per frame and so is not stored
        // with the shared entry.
        std::u16string aType = rRead.second;
        if (aType.empty())
            aType = fromUtf8(attr(pImage, NS_DRAW, "mime-type").value_or("").c_str());
        pPicture->name = uniqueName(attr(p, NS_DRAW, "name"), u"Image", m_aPictureNames);
        pPicture->mediaType = aType;
        pPicture->bytes = rRead.first;
        // Unlike the size of a text frame this one is converted. A length that is unreadable, not
        // above 0 or from 1e6 points on leaves the field at its default; 72pt gives 2540.
        for (auto [pName, pValue] :
             {std::pair{"width", &pPicture->width}, {"height", &pPicture->height}})
            if (auto a = attr(p, NS_SVG, pName))
                if (auto f = odt::lengthInPoints(*a); f && *f > 0 && *f < 1e6)
                    *pValue = odt::hundredthsOfMm(*f);
        // A place within the bounds a shape takes; one beyond them or unreadable is not kept.
        sal_Int32 aPlace[2] = {0, 0};
        bool bPlaced = false;
        bool bWithin = true;
        // One coordinate is enough, the other then counts as 0. The bound of 1000000 hundredths of
        // a millimetre is 10 metres either way, and one coordinate that fails gives up the whole
        // place.
        for (int i = 0; i < 2; ++i)
            if (const auto a = attr(p, NS_SVG, i ? "y" : "x"))
            {
                const auto f = odt::lengthInPoints(*a);
                aPlace[i] = f ? odt::hundredthsOfMm(*f) : 0;
                bPlaced = true;
                bWithin = bWithin && f && std::abs(aPlace[i]) <= 1000000;
            }
        if (bPlaced && bWithin)
            pPicture->position.emplace(aPlace[0], aPlace[1]);
        const auto aAnchor = attr(p, NS_TEXT, "anchor-type").value_or("");
        // Other anchor types, and a missing one, leave the default of PictureData.
        if (aAnchor == "char" || aAnchor == "as-char")
            pPicture->anchorType = fromUtf8(aAnchor.c_str());
        r.rBody.insertPicture(r.rBody.length(), pPicture);
    }

    // Not owned. As long as it is null no picture is found, so setPackage has to be called before
    // the text is read.
    QotZipStorage* m_pPackage = nullptr;
    std::set<std::u16string> m_aPictureNames;
    // The bytes and media type of each entry read for a picture, by link.
    std::map<std::string, std::pair<std::shared_ptr<const std::vector<sal_uInt8>>, std::u16string>>
        m_aPictureEntries;

    // State of white space within one paragraph, shared by all spans in it: when one span ends in
    // a blank and the next begins with one, the text gets a single space.
    struct InlineState
    {
        bool bSpaceBefore = true; // whitespace at a paragraph's start is dropped
        bool bCollapsedAtEnd = false;
    };

    // The formats are worked out first, then the paragraph is opened, and its text is read last.
    // Opening has to come before reading, because append adds to whatever paragraph is the last of
    // the body.
    void readParagraph(const xmlNode* p, BodyState& r)
    {
        const std::string aStyle = attr(p, NS_TEXT, "style-name").value_or("");
        ParaFormat aPara;
        const auto aChain = chain(aStyle);
        for (const StyleEntry* s : aChain)
            applyParagraph(s->paragraph, aPara);
        // These are the names applyParagraph reads. One that is handled there but missing here
        // would be kept among the other properties as well.
        static const std::set<std::string> MODELLED = {
            "fo:text-align",      "fo:text-indent",
            "fo:line-height",     "style:line-height-at-least",
            "style:line-spacing", "style:page-number"};
        // A paragraph has no base to inherit from, so one map serves all paragraphs of a style.
        aPara.otherProperties = otherProperties(
            aStyle, nullptr, aChain, [](const StyleEntry& r) { return &r.paragraph; }, MODELLED,
            m_aOtherParagraph);
        if (is(p, NS_TEXT, "h"))
        {
            // A level of 3 gives 3; a missing one, 0 or a text without a number gives 1, and 12 is
            // held at 10. Paragraphs that are no headings keep the default level.
            const long n =
                std::strtol(attr(p, NS_TEXT, "outline-level").value_or("1").c_str(), nullptr, 10);
            aPara.outlineLevel = sal_Int16(std::clamp(n, 1L, 10L));
        }
        // Made for the first paragraph after a change of levels and shared by those that follow.
        // Outside any list pLists stays null.
        if (!r.aLists.empty() && !r.pLists)
            r.pLists = std::make_shared<const std::vector<ListLevel>>(r.aLists);
        aPara.lists = r.pLists;
        if (const std::string aNamed = namedStyle(aStyle); !aNamed.empty())
        {
            aPara.styleName = fromUtf8(aNamed.c_str());
            // The format is that of the named style alone, without what the automatic style adds
            // on top. emplace keeps the first entry, so the paragraphs of one style leave a single
            // format.
            m_aNamedFormats.emplace(aPara.styleName, charFormat(aNamed, CharFormat()));
        }
        const CharFormat aBase = charFormat(aStyle, CharFormat());
        startParagraph(r, aPara, aBase);
        InlineState aInline;
        readInline(p, aBase, r, aInline);
        // Whitespace at a paragraph's end is dropped too.
        if (aInline.bCollapsedAtEnd)
            r.rBody.erase(r.rBody.length() - 1, r.rBody.length());
    }

    static bool isSpace(xmlChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void readCharacters(const char* pText, const CharFormat& rFormat, BodyState& r, InlineState& s)
    {
        std::string aCollapsed;
        // The loop can go byte by byte through UTF-8, because every byte of a character beyond
        // ASCII is 0x80 or higher and so is not mistaken for white space.
        for (const char* c = pText; *c; ++c)
        {
            if (isSpace(xmlChar(*c)))
            {
                if (!s.bSpaceBefore)
                    aCollapsed += ' ';
                s.bSpaceBefore = true;
                s.bCollapsedAtEnd = true;
                continue;
            }
            aCollapsed += *c;
            s.bSpaceBefore = false;
            s.bCollapsedAtEnd = false;
        }
        append(r, fromUtf8(aCollapsed.c_str()), rFormat);
    }

    // Walks the nodes in order and comes back here through readInlineElement for nested elements.
    // The same InlineState is handed down, while the format may change at each level.
    void readInline(const xmlNode* pParent, const CharFormat& rFormat, BodyState& r, InlineState& s)
    {
        for (const xmlNode* p = pParent->children; p; p = p->next)
        {
            if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE)
            {
                // A CDATA section is read like plain text, white space included.
                readCharacters(reinterpret_cast<const char*>(p->content), rFormat, r, s);
                continue;
            }
            if (p->type != XML_ELEMENT_NODE)
                continue;
            readInlineElement(p, rFormat, r, s);
        }
    }

    void readInlineElement(const xmlNode* p, const CharFormat& rFormat, BodyState& r,
                           InlineState& s)
    {
        // For characters the file writes as elements, which are not subject to collapsing. bSpace
        // says whether white space read next is dropped: it is after a line break, but not after a
        // tab or a text:s.
        auto literal = [&](std::u16string_view a, bool bSpace)
        {
            append(r, a, rFormat);
            s.bSpaceBefore = bSpace;
            s.bCollapsedAtEnd = false;
        };
        if (is(p, NS_TEXT, "span"))
            readInline(p, charFormat(attr(p, NS_TEXT, "style-name").value_or(""), rFormat), r, s);
        else if (is(p, NS_TEXT, "s"))
        {
            // Without a count the element is one space, and a count below 1 reads as one too. The
            // upper bound is tested before the string is built, so a huge number takes no memory.
            const long n = std::strtol(attr(p, NS_TEXT, "c").value_or("1").c_str(), nullptr, 10);
            if (n > m_rLimits.nMaxSpaceRun)
                throw TextDocumentError("a run of " + std::to_string(n) +
                                        " spaces is more than this office reads");
            literal(std::u16string(std::size_t(std::max(n, 1L)), u' '), false);
        }
        else if (is(p, NS_TEXT, "tab"))
            literal(u"\t", false);
        else if (is(p, NS_TEXT, "line-break"))
            literal(std::u16string_view(&LINE_BREAK, 1), true);
        else if (is(p, NS_OFFICE, "annotation"))
        {
            readAnnotation(p, r);
            s.bCollapsedAtEnd = false; // its character ends the paragraph, no space
        }
        else if (is(p, NS_TEXT, "bookmark") || is(p, NS_TEXT, "bookmark-start") ||
                 is(p, NS_TEXT, "bookmark-end"))
            readBookmark(p, r);
        else if (is(p, NS_TEXT, "change-start") || is(p, NS_TEXT, "change-end"))
            readChangeMark(p, r, r.rBody.length());
        else if (is(p, NS_TEXT, "change"))
        {
            // White space behind the mark follows text of this paragraph, so the next blank is
            // kept as a space.
            readDeletion(p, rFormat, r);
            s.bSpaceBefore = false;
            s.bCollapsedAtEnd = false;
        }
        else if (const xmlNode* pBox =
                     is(p, NS_DRAW, "frame") ? child(p, NS_DRAW, "text-box") : nullptr)
        {
            // This test and the one for pictures have to stand before isKeptDrawing, which takes
            // any frame. A frame holding both a text box and an image is read as a text frame.
            readFrame(p, pBox, r);
            s.bCollapsedAtEnd = false;
        }
        else if (const xmlNode* pImage =
                     is(p, NS_DRAW, "frame") ? child(p, NS_DRAW, "image") : nullptr)
        {
            readPicture(p, pImage, r);
            s.bCollapsedAtEnd = false;
        }
        else if (is(p, NS_TEXT, "note") || isKeptDrawing(p))
        {
            // Not part of this text: kept where it stands.
            r.rBody.insertKept(r.rBody.length(), keptElement(p, true));
            s.bCollapsedAtEnd = false;
        }
        else if (is(p, NS_OFFICE, "annotation-end") || is(p, NS_TEXT, "soft-page-break"))
            return;
        else if (is(p, NS_TEXT, "a"))
        {
            // A link is a property of characters here. The changed copy of the format is handed
            // down, so spans within the link carry it too, and the text behind it goes on with
            // rFormat.
            CharFormat aLinked = rFormat;
            aLinked.link = std::make_shared<const std::u16string>(keptAttributes(p, {}));
            readInline(p, aLinked, r, s);
        }
        else
            readInline(p, rFormat, r, s); // fields: the text they show
    }

    // Drawings in the text the model does not read (shapes, frames of other objects); control
    // shapes go with their forms.
    static bool isKeptDrawing(const xmlNode* p)
    {
        // Any element of the drawing or 3D namespace is accepted below, so the control shape has
        // to be ruled out first.
        if (!p->ns || !p->ns->href || is(p, NS_DRAW, "control"))
            return false;
        const char* pNs = reinterpret_cast<const char*>(p->ns->href);
        return std::strcmp(pNs, NS_DRAW) == 0 || std::strcmp(pNs, NS_DR3D) == 0;
    }

    void readAnnotation(const xmlNode* p, BodyState& r)
    {
        // The note is held beside the text: its words go into pData, and the body only gets a
        // character at the place where it stands.
        auto pData = std::make_shared<AnnotationData>();
        forChildren(p,
                    [&](const xmlNode* c)
                    {
                        if (is(c, NS_DC, "creator") || is(c, NS_DC, "date"))
                        {
                            xmlChar* v = xmlNodeGetContent(c);
                            (is(c, NS_DC, "creator") ? pData->author : pData->date) =
                                fromUtf8(reinterpret_cast<const char*>(v));
                            xmlFree(v);
                        }
                        else if (is(c, NS_TEXT, "p"))
                        {
                            xmlChar* v = xmlNodeGetContent(c);
                            if (!pData->content.empty())
                                pData->content += u'\n';
                            pData->content += fromUtf8(reinterpret_cast<const char*>(v));
                            xmlFree(v);
                        }
                    });
        // The 1 stands for that character in the body. Neither it nor the content passes through
        // append, so both are counted here.
        count(sal_Int64(pData->content.size()) + 1);
        r.rBody.insertAnnotation(r.rBody.length(), pData);
    }

    void readBookmark(const xmlNode* p, BodyState& r)
    {
        // bookmark-start only notes its position. The plain bookmark and an end without a start
        // find none noted and get an empty range at nPos.
        const std::u16string aName = fromUtf8(attr(p, NS_TEXT, "name").value_or("").c_str());
        const sal_Int32 nPos = r.rBody.length();
        if (is(p, NS_TEXT, "bookmark-start"))
        {
            r.aOpenBookmarks[aName] = nPos;
            return;
        }
        sal_Int32 nStart = nPos;
        if (auto it = r.aOpenBookmarks.find(aName); it != r.aOpenBookmarks.end())
        {
            nStart = it->second;
            // The start is given up before the test for a taken name, so an end repeated later
            // does not reach back to it.
            r.aOpenBookmarks.erase(it);
        }
        // Only bookmarks of this body are compared; a cell or a frame has its own list.
        for (const auto& b : r.rBody.bookmarks)
            if (b->name == aName)
                return; // the first of a name holds it
        auto pBookmark = std::make_shared<BookmarkData>(BookmarkData{aName, {}, {}});
        // Entered at once, so that a later bookmark of the same name finds it, while its range
        // waits until the whole text is there.
        r.rBody.bookmarks.push_back(pBookmark);
        TextBody& rBody = r.rBody;
        r.aAtEnd.push_back([&rBody, pBookmark, nStart, nPos]
                           { pBookmark->setRange(rBody, nStart, nPos); });
    }

    static sal_Int64 repeat(const xmlNode* p, const char* pName)
    {
        // A missing, unreadable, zero or negative count reads as 1, so an element that is there
        // gives at least one cell or row.
        const long n = std::strtol(attr(p, NS_TABLE, pName).value_or("1").c_str(), nullptr, 10);
        return std::max(n, 1L);
    }

    // The rows of a table, and of its heading (the header rows standing before any other).
    void collectRows(const xmlNode* pParent, std::vector<std::vector<const xmlNode*>>& rRows,
                     sal_Int64& rCells, sal_Int32* pHeaderRows = nullptr)
    {
        // Flattens groups of rows into one list. Each row is a list of cell nodes with repeated
        // columns written out, and a covered cell is a null pointer, so that the cells behind it
        // keep their column.
        forChildren(
            pParent,
            [&](const xmlNode* p)
            {
                const bool bHeader = is(p, NS_TABLE, "table-header-rows");
                if (bHeader || is(p, NS_TABLE, "table-rows") || is(p, NS_TABLE, "table-row-group"))
                {
                    // Header rows count only when no row stands before them. The nested call gets
                    // no pHeaderRows, so header rows inside a group are read as ordinary rows.
                    const bool bFirst = rRows.empty();
                    collectRows(p, rRows, rCells);
                    if (bHeader && bFirst && pHeaderRows)
                        *pHeaderRows = sal_Int32(rRows.size());
                }
                if (!is(p, NS_TABLE, "table-row"))
                    return;
                std::vector<const xmlNode*> aRow;
                forChildren(p,
                            [&](const xmlNode* c)
                            {
                                const bool bCovered = is(c, NS_TABLE, "covered-table-cell");
                                if (!bCovered && !is(c, NS_TABLE, "table-cell"))
                                    return;
                                // A cell repeated three times puts the same node into the row
                                // three times, and readTable then reads it for each of the three.
                                const sal_Int64 n = repeat(c, "number-columns-repeated");
                                rCells += n;
                                if (rCells > m_rLimits.nMaxTableCells)
                                    throw TextDocumentError(
                                        "a table has more cells than this office reads");
                                aRow.insert(aRow.end(), std::size_t(n), bCovered ? nullptr : c);
                            });
                const sal_Int64 nRepeat = repeat(p, "number-rows-repeated");
                // The first copy was counted cell by cell above, so only the others are added: a
                // row of 3 cells repeated 4 times counts 3 + 3 * 3 = 12.
                rCells += sal_Int64(aRow.size()) * (nRepeat - 1);
                if (rCells > m_rLimits.nMaxTableCells)
                    throw TextDocumentError("a table has more cells than this office reads");
                for (sal_Int64 n = 0; n < nRepeat; ++n)
                    rRows.push_back(aRow);
            });
    }

    // What the model stores of a cell; repeats and spans are read as the cells they give.
    static AttributeNames modelledCellAttributes()
    {
        // The repeat count has to go because the repeats are written out: a cell repeated three
        // times is now three cells, and keeping the 3 on each of them would make nine.
        AttributeNames a = {{NS_TABLE, "protected"},
                            {NS_TABLE, "number-columns-repeated"},
                            {NS_TABLE, "number-columns-spanned"},
                            {NS_TABLE, "number-rows-spanned"}};
        for (const char* pName : {"value-type", "value", "date-value", "time-value",
                                  "boolean-value", "string-value", "currency"})
            a.push_back({NS_OFFICE, pName});
        return a;
    }

    // Collects the rows first, makes a table as wide as the widest row, and then reads every cell
    // node into its cell. Covered cells, and those a shorter row lacks, stay as makeCells made
    // them.
    void readTable(const xmlNode* p, BodyState& r)
    {
        std::vector<std::vector<const xmlNode*>> aRows;
        sal_Int64 nCells = 0;
        sal_Int32 nHeaderRows = 0;
        collectRows(p, aRows, nCells, &nHeaderRows);
        auto pTable = std::make_shared<TableData>();
        pTable->headerRows = nHeaderRows;
        // The name is left out because the table holds it by itself and may have been given
        // another one.
        pTable->keptAttributes = keptAttributes(p, {{NS_TABLE, "name"}});
        forChildren(p,
                    [&](const xmlNode* c)
                    {
                        if (is(c, NS_TABLE, "table-column") || is(c, NS_TABLE, "table-columns") ||
                            is(c, NS_TABLE, "table-header-columns"))
                            pTable->keptColumns += keptElement(c, true);
                    });
        // Keyed by node, so all cells that come from one repeated element share one string of
        // attributes.
        std::map<const xmlNode*, std::shared_ptr<const std::u16string>> aCellAttributes;
        pTable->name = fromUtf8(attr(p, NS_TABLE, "name").value_or("").c_str());
        if (pTable->name.empty() || m_aTableNames.count(pTable->name))
            pTable->name = u"Table" + fromUtf8(std::to_string(m_aTableNames.size() + 1).c_str());
        m_aTableNames.insert({pTable->name, 0});
        // A table has at least one row and one column here, even when the file gives it none.
        pTable->rows = std::max<sal_Int32>(1, sal_Int32(aRows.size()));
        std::size_t nColumns = 1;
        for (const auto& rRow : aRows)
            nColumns = std::max(nColumns, rRow.size());
        pTable->columns = sal_Int32(nColumns);
        // collectRows counted the cells the file gives, but filling every row up to the widest can
        // take more: rows of 100 and 1 cells count 101 and need 200. The test has to come before
        // makeCells.
        if (sal_Int64(pTable->rows) * pTable->columns > m_rLimits.nMaxTableCells)
            throw TextDocumentError("a table has more cells than this office reads");
        pTable->makeCells();
        for (std::size_t nRow = 0; nRow < aRows.size(); ++nRow)
            for (std::size_t nColumn = 0; nColumn < aRows[nRow].size(); ++nColumn)
                if (const xmlNode* pCell = aRows[nRow][nColumn])
                {
                    TextBody& rCell = *pTable->cell(sal_Int32(nColumn), sal_Int32(nRow));
                    // A repeated cell is read again for each copy. Every copy so gets a text of
                    // its own, and its characters count each time.
                    readText(pCell, rCell);
                    rCell.cellProtected = attr(pCell, NS_TABLE, "protected") == "true";
                    auto& pKept = aCellAttributes[pCell];
                    if (!pKept)
                        pKept = std::make_shared<const std::u16string>(
                            keptAttributes(pCell, modelledCellAttributes()));
                    rCell.cellAttributes = pKept;
                }
        count(3);
        r.rBody.insertTable(r.rBody.length(), pTable);
        // The table leaves an empty paragraph behind it. With both flags set, startParagraph fills
        // that one instead of adding a break, and readSection knows that it does not belong to the
        // section.
        r.bStarted = true;
        r.bFreeParagraph = true;
        ++r.nBlocks;
    }

    const TextLoadLimits& m_rLimits;
    std::map<std::string, StyleEntry> m_aStyles;
    std::map<std::string, std::u16string> m_aFontFaces;
    std::map<std::u16string, int> m_aTableNames;
    std::set<std::string> m_aNamedStyles; // those of office:styles
    // Mutable because charFormat is const: filling the cache does not change what it returns.
    mutable OtherPropertiesCache m_aOtherText;
    OtherPropertiesCache m_aOtherParagraph;
    std::map<std::u16string, CharFormat> m_aNamedFormats; // their characters' of those used

public:
    // Moves the map out, so it is to be called once, and only after readContent has filled it.
    std::map<std::u16string, CharFormat> takeNamedFormats() { return std::move(m_aNamedFormats); }

private:
    std::set<std::u16string> m_aSectionNames;
    sal_Int32 m_nListElements = 0; // lists and items read, telling them apart
    std::set<std::u16string> m_aFrameNames;
    std::map<std::string, Region> m_aRegions;
    sal_Int64 m_nCharacters = 0;
};

std::vector<sal_uInt8> streamBytes(QotZipStorage& rStorage, const char16_t* pName)
{
    return rStorage.OpenStreamElement(pName, QotElementMode::READ)->GetData();
}

constexpr char NS_META[] = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
// Subject, keywords, description and the user fields, in the order stored; true when p was one.
bool readMetaItem(const xmlNode* p, TextDocumentData& rDoc, std::size_t& rUserField)
{
    // pText leads to the field the element's content belongs in and is still null at the end for
    // an element of another kind. readMeta then tries its own names.
    std::u16string* pText = is(p, NS_DC, "subject")       ? &rDoc.subject
                            : is(p, NS_DC, "description") ? &rDoc.description
                                                          : nullptr;
    if (!pText && is(p, NS_META, "keyword"))
        pText = &rDoc.keywords.emplace_back();
    if (!pText && is(p, NS_META, "user-defined"))
    {
        // The fields beyond the four are not the document information's, but the file's.
        auto& rField = rUserField < std::size(rDoc.userFields) ? rDoc.userFields[rUserField]
                                                               : rDoc.moreUserFields.emplace_back();
        // Counts the fields of the whole file: the first four go into the array at 0 to 3, the
        // fifth and later ones into moreUserFields in their order.
        ++rUserField;
        const auto aName = attr(p, NS_META, "name");
        // A field without a name is kept under an empty one, so that its value is not lost.
        rField.first = aName ? fromUtf8(aName->c_str()) : std::u16string();
        pText = &rField.second;
    }
    if (!pText)
        return false;
    xmlChar* v = xmlNodeGetContent(p);
    *pText = fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return true;
}

std::u16string textOf(const xmlNode* p)
{
    xmlChar* v = xmlNodeGetContent(p);
    std::u16string a = fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return a;
}

// The document information, the generator and date; every other item kept as it was.
void readMeta(const xmlNode* pRoot, TextDocumentData& rDoc)
{
    // Lives outside the lambda because the count of user fields has to run on from one item to the
    // next.
    std::size_t nUserField = 0;
    auto item = [&](const xmlNode* p)
    {
        // Items go through readMetaItem, then through the names below, and only what neither knows
        // is kept as an element. No item is therefore both read and kept.
        if (readMetaItem(p, rDoc, nUserField))
            return;
        std::u16string* pText = is(p, NS_DC, "title")         ? &rDoc.title
                                : is(p, NS_DC, "creator")     ? &rDoc.author
                                : is(p, NS_DC, "date")        ? &rDoc.date
                                : is(p, NS_META, "generator") ? &rDoc.generator
                                                              : nullptr;
        if (pText)
            *pText = textOf(p);
        else
            rDoc.keptMeta.push_back(keptElement(p, true));
    };
    forChildren(pRoot,
                [&](const xmlNode* pMeta)
                {
                    if (is(pMeta, NS_OFFICE, "meta"))
                        forChildren(pMeta, item);
                });
}

constexpr char NS_FORM[] = "urn:oasis:names:tc:opendocument:xmlns:form:1.0";
// Positions of list items are 16-bit; the controls of the forms are bounded alike.
constexpr std::size_t MAX_FORM_CONTROLS = 10000;
// With at most 32767 items the positions run from 0 to 32766 and fit into sal_Int16.
constexpr std::size_t MAX_LIST_ITEMS = 0x7fff;

// A missing attribute and an empty one both give an empty text here; where the difference matters,
// attr has to be used.
std::u16string attrText(const xmlNode* p, const char* pNs, const char* pName)
{
    const auto a = attr(p, pNs, pName);
    return a ? fromUtf8(a->c_str()) : std::u16string();
}

// The control shapes of the text, wherever they stand, by the id of the control they show.
void collectControlShapes(const xmlNode* p, std::map<std::string, const xmlNode*>& rShapes)
{
    // Goes down through paragraphs, tables and frames, but not into the forms, whose controls are
    // no shapes. When several shapes show one control, emplace keeps the first.
    forChildren(p,
                [&](const xmlNode* c)
                {
                    if (is(c, NS_DRAW, "control"))
                    {
                        if (const auto aId = attr(c, NS_DRAW, "control"))
                            rShapes.emplace(*aId, c);
                    }
                    else if (!is(c, NS_OFFICE, "forms"))
                        collectControlShapes(c, rShapes);
                });
}

// A date ("2024-01-31", a time after it left out) as YYYYMMDD, a time ("10:30:00.25" or
// "PT10H30M0.25S") as HHMMSShh; nothing for a value that is none.
std::optional<sal_Int32> dateOrTimeValue(FormControlKind eKind, const std::string& r)
{
    int a = 0, b = 0, n = 0;
    double f = 0;
    // sscanf stops behind the day, so a time following it is not looked at. 2024-01-31 gives 2024
    // * 10000 + 1 * 100 + 31 = 20240131.
    if (eKind == FormControlKind::Date)
    {
        if (std::sscanf(r.c_str(), "%4d-%2d-%2d", &a, &b, &n) != 3 || b < 1 || b > 12 || n < 1 ||
            n > 31)
            return std::nullopt;
        return sal_Int32(a * 10000 + b * 100 + n);
    }
    // The spelling with colons is tried first and then the duration. Both need all three parts, so
    // PT10H alone is no value.
    if (std::sscanf(r.c_str(), "%2d:%2d:%lf", &a, &b, &f) != 3 &&
        std::sscanf(r.c_str(), "PT%dH%dM%lfS", &a, &b, &f) != 3)
        return std::nullopt;
    // The seconds are tested in negated form, because a NaN fails every comparison and is refused
    // only this way.
    if (a < 0 || a > 23 || b < 0 || b > 59 || !(f >= 0 && f < 60))
        return std::nullopt;
    // 59.999 seconds would round to 6000 hundredths, a sixtieth second, and are held at 5999.
    // 10:30:00.25 gives 10 * 1000000 + 30 * 10000 + 25 = 10300025.
    const int nHundredths = std::min(int(std::lround(f * 100)), 5999); // SShh
    return sal_Int32(a * 1000000 + b * 10000 + nHundredths);
}

// The paragraphs of a rich text area, one a line.
std::u16string paragraphLines(const xmlNode* pArea)
{
    // The flag, and not an empty result, decides on the newline, so an empty first paragraph still
    // gives a line: three paragraphs come to two newlines.
    std::u16string a;
    bool bFirst = true;
    forChildren(pArea,
                [&](const xmlNode* p)
                {
                    if (!is(p, NS_TEXT, "p"))
                        return;
                    xmlChar* v = xmlNodeGetContent(p);
                    a += (bFirst ? u"" : u"\n") + fromUtf8(reinterpret_cast<const char*>(v));
                    xmlFree(v);
                    bFirst = false;
                });
    return a;
}

// The attributes the model stores of a control of its kind (the others are kept).
AttributeNames modelledAttributes(FormControlKind eKind)
{
    // What is listed here is left out of a control's kept attributes, as the model holds it by
    // itself. Initial values such as form:value, form:state and form:selected are not listed and
    // so stay among the kept ones.
    AttributeNames a = {{NS_FORM, "id"}, {NS_XML, "id"}, {NS_FORM, "name"}, {NS_FORM, "disabled"}};
    switch (eKind)
    {
    case FormControlKind::Text:
    case FormControlKind::TextArea:
    case FormControlKind::Date:
    case FormControlKind::Time:
        a.insert(a.end(), {{NS_FORM, "readonly"}, {NS_FORM, "current-value"}});
        break;
    case FormControlKind::CheckBox:
        a.insert(a.end(), {{NS_FORM, "label"}, {NS_FORM, "current-state"}});
        break;
    case FormControlKind::Radio:
        a.insert(a.end(), {{NS_FORM, "label"}, {NS_FORM, "current-selected"}});
        break;
    case FormControlKind::ListBox:
        a.push_back({NS_FORM, "multiple"});
        break;
    }
    return a;
}

std::optional<std::string> controlId(const xmlNode* p)
{
    // xml:id goes before form:id when a control has both; the shape is then looked up by that one
    // alone.
    auto aId = attr(p, NS_XML, "id");
    return aId ? aId : attr(p, NS_FORM, "id");
}

// The ids of the controls in an element kept as it was (a control, or a form holding some), and
// the shapes showing them.
void keepControlIds(const xmlNode* p, const std::map<std::string, const xmlNode*>& rShapes,
                    std::set<std::u16string>& rIds, FormData& rForm)
{
    // Both kinds of id are entered. insert tells whether the id is new, so when both hold the same
    // id, its shape is kept only once.
    for (const char* pNs : {NS_XML, NS_FORM})
        if (const auto aId = attr(p, pNs, "id"); aId && rIds.insert(fromUtf8(aId->c_str())).second)
            if (const auto it = rShapes.find(*aId); it != rShapes.end())
                rForm.keptShapes.push_back(keptElement(it->second, true));
    // Goes on into the children, since an element kept whole may be a form with controls of its
    // own.
    forChildren(p, [&](const xmlNode* c) { keepControlIds(c, rShapes, rIds, rForm); });
}

std::optional<FormControlKind> modelledKind(const xmlNode* p)
{
    static const std::pair<const char*, FormControlKind> aKinds[] = {
        {"text", FormControlKind::Text},       {"textarea", FormControlKind::TextArea},
        {"listbox", FormControlKind::ListBox}, {"checkbox", FormControlKind::CheckBox},
        {"radio", FormControlKind::Radio},     {"date", FormControlKind::Date},
        {"time", FormControlKind::Time}};
    // Other elements give nothing, and readForm then keeps them whole instead of reading them.
    for (const auto& [pName, eKind] : aKinds)
        if (is(p, NS_FORM, pName))
            return eKind;
    return std::nullopt;
}

// The values a control of a modelled kind stores, current ones before the initial ones.
void readControlValues(const xmlNode* p, FormControlData& rControl)
{
    auto flag = [&](const char* pName, const char* pCurrent)
    {
        // The current attribute decides as soon as it is there, even when it says false; the
        // initial one only stands in for a missing one.
        const auto a = attr(p, NS_FORM, pCurrent);
        const auto b = a ? a : attr(p, NS_FORM, pName);
        return b && *b == "true";
    };
    switch (rControl.kind)
    {
    case FormControlKind::TextArea:
        // An area with paragraphs is rich text and takes its text from them. Without any it goes
        // on into the case below and is read from its attributes like a plain text field.
        rControl.richText = child(p, NS_TEXT, "p") != nullptr;
        if (rControl.richText)
        {
            rControl.text = paragraphLines(p);
            break;
        }
        [[fallthrough]];
    case FormControlKind::Text:
        // The test is for presence and not for content, so an empty current value stays empty
        // instead of falling back to the initial one.
        rControl.text =
            attrText(p, NS_FORM, attr(p, NS_FORM, "current-value") ? "current-value" : "value");
        break;
    case FormControlKind::Date:
    case FormControlKind::Time:
    {
        const auto a = attr(p, NS_FORM, "current-value");
        const auto b = a ? a : attr(p, NS_FORM, "value");
        // Without either attribute the field keeps its default; a value that is no date or time
        // sets it to nothing.
        if (b)
            rControl.value = dateOrTimeValue(rControl.kind, *b);
        break;
    }
    case FormControlKind::CheckBox:
    {
        const auto a = attr(p, NS_FORM, "current-state");
        const auto b = a ? a : attr(p, NS_FORM, "state");
        // 1 stands for checked, 2 for unknown, and 0 for everything else, a missing state
        // included.
        rControl.state = b == "checked" ? 1 : b == "unknown" ? 2 : 0;
        break;
    }
    case FormControlKind::Radio:
        rControl.state = flag("selected", "current-selected") ? 1 : 0;
        break;
    case FormControlKind::ListBox:
        rControl.multiSelection = attr(p, NS_FORM, "multiple") == "true";
        forChildren(p,
                    [&](const xmlNode* o)
                    {
                        if (!is(o, NS_FORM, "option"))
                            return;
                        // Tested before the item is added, because its position is cast to
                        // sal_Int16 below.
                        if (rControl.items.size() >= MAX_LIST_ITEMS)
                            throw TextDocumentError(
                                "content.xml holds a list box of too many items");
                        const auto a = attr(o, NS_FORM, "current-selected");
                        const auto b = a ? a : attr(o, NS_FORM, "selected");
                        // The number of items before this one is added is its position, so the
                        // first option has position 0. Several selected options are all noted,
                        // whatever multiSelection says.
                        if (b == "true")
                            rControl.selected.push_back(sal_Int16(rControl.items.size()));
                        rControl.items.push_back(attrText(o, NS_FORM, "label"));
                        // The label is stored beside the attributes it came with, so the two stay
                        // together as a pair. The initial selection is not dropped and stays among
                        // the attributes.
                        rControl.keptItems.emplace_back(
                            rControl.items.back(),
                            keptAttributes(o, {{NS_FORM, "label"}, {NS_FORM, "current-selected"}}));
                    });
        break;
    }
}

// One form with its text fields and areas, list boxes, check boxes, option buttons, date and
// time fields and the sizes of the shapes that show them; what else it holds (other controls,
// forms in it, properties) and what the model does not know of these is kept as it was.
FormData readForm(const xmlNode* pForm, const std::map<std::string, const xmlNode*>& rShapes,
                  std::size_t& rControls, std::set<std::u16string>& rKeptIds)
{
    // Only the direct children are sorted here: controls of a modelled kind are read and
    // everything else is kept whole, nested forms included. rControls and rKeptIds run on from
    // form to form, so both cover the whole document.
    FormData aForm;
    if (const auto aName = attr(pForm, NS_FORM, "name"))
        aForm.name = fromUtf8(aName->c_str());
    aForm.keptAttributes = keptAttributes(pForm, {{NS_FORM, "name"}});
    forChildren(pForm,
                [&](const xmlNode* p)
                {
                    // Counts every child element of a form, those kept unread as well. Elements
                    // inside a kept one are not counted.
                    if (++rControls > MAX_FORM_CONTROLS)
                        throw TextDocumentError("content.xml holds too many form controls");
                    const auto eKind = modelledKind(p);
                    if (!eKind)
                    {
                        // The number of controls read so far marks the place among them: an
                        // element standing behind the second control is kept with 2.
                        aForm.kept.push_back({aForm.controls.size(), keptElement(p, true)});
                        keepControlIds(p, rShapes, rKeptIds, aForm);
                        return;
                    }
                    auto pControl = std::make_shared<FormControlData>();
                    pControl->kind = *eKind;
                    pControl->name = attrText(p, NS_FORM, "name");
                    pControl->label = attrText(p, NS_FORM, "label");
                    pControl->enabled = attr(p, NS_FORM, "disabled") != "true";
                    pControl->readOnly = attr(p, NS_FORM, "readonly") == "true";
                    readControlValues(p, *pControl);
                    pControl->keptAttributes = keptAttributes(p, modelledAttributes(*eKind));
                    // Options of a list box and paragraphs of a rich text area have been read by
                    // readControlValues, which has to run before this because it sets richText.
                    // All other children are kept.
                    forChildren(p,
                                [&](const xmlNode* c)
                                {
                                    const bool bModelled =
                                        (*eKind == FormControlKind::ListBox &&
                                         is(c, NS_FORM, "option")) ||
                                        (pControl->richText && is(c, NS_TEXT, "p"));
                                    if (!bModelled)
                                        pControl->keptChildren.push_back(keptElement(c, true));
                                });
                    const auto aId = controlId(p);
                    // An id that an element kept so far already uses is not given to this control,
                    // whose own id then stays at its default.
                    if (aId && !rKeptIds.count(fromUtf8(aId->c_str())))
                        pControl->id = fromUtf8(aId->c_str());
                    // The shape only supplies the size, in the file's spelling. A control without
                    // an id or without a shape keeps its default size.
                    const auto itShape = aId ? rShapes.find(*aId) : rShapes.end();
                    if (itShape != rShapes.end())
                    {
                        if (const auto a = attr(itShape->second, NS_SVG, "width"))
                            pControl->width = fromUtf8(a->c_str());
                        if (const auto a = attr(itShape->second, NS_SVG, "height"))
                            pControl->height = fromUtf8(a->c_str());
                    }
                    aForm.controls.push_back(pControl);
                });
    return aForm;
}

// Every form of the text, in its order.
void readForms(const xmlNode* pRoot, TextDocumentData& rDoc)
{
    // child hands a null on, so a document without a body, a text or forms ends in the same null
    // and the test below covers all three.
    const xmlNode* pText = child(child(pRoot, NS_OFFICE, "body"), NS_OFFICE, "text");
    const xmlNode* pForms = child(pText, NS_OFFICE, "forms");
    if (!pForms)
        return;
    std::map<std::string, const xmlNode*> aShapes;
    // Done before any form is read, since the shapes stand in the text behind the forms while
    // readForm already looks them up.
    collectControlShapes(pText, aShapes);
    std::size_t nControls = 0; // of all forms
    // The attributes belong to the element around all forms, so they are kept with the document
    // and not with one form.
    rDoc.formsAttributes = keptAttributes(pForms, {});
    forChildren(pForms,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_FORM, "form"))
                        rDoc.forms.push_back(readForm(p, aShapes, nControls, rDoc.keptControlIds));
                });
}

// The master pages of a styles.xml and its automatic styles beside the page layout of the
// master page the page format is read from ("Standard", else the first).
void keepPageStyles(const xmlNode* pRoot, TextDocumentData& rDoc)
{
    // The choice has to agree with readPage: the first master page, unless one is called Standard.
    // Otherwise the layout left out below would not be the one the page format was read from.
    const xmlNode* pMaster = nullptr;
    forChildren(child(pRoot, NS_OFFICE, "master-styles"),
                [&](const xmlNode* m)
                {
                    if (is(m, NS_STYLE, "master-page") &&
                        (!pMaster || attr(m, NS_STYLE, "name") == "Standard"))
                        pMaster = m;
                });
    const std::string aLayout =
        pMaster ? attr(pMaster, NS_STYLE, "page-layout-name").value_or("") : std::string();
    // Everything but the chosen layout is kept together with its name. A style without a name goes
    // in under an empty one.
    forChildren(child(pRoot, NS_OFFICE, "automatic-styles"),
                [&](const xmlNode* p)
                {
                    const auto aName = attr(p, NS_STYLE, "name");
                    if (!(is(p, NS_STYLE, "page-layout") && aName == aLayout))
                        rDoc.keptPageStyles.emplace_back(fromUtf8(aName.value_or("").c_str()),
                                                         keptElement(p, true));
                });
    forChildren(child(pRoot, NS_OFFICE, "master-styles"),
                [&](const xmlNode* m)
                {
                    // The chosen master page gives only what it holds, joined into one text in the
                    // file's order, while the others are kept as whole elements.
                    if (m != pMaster)
                        rDoc.keptMasterPages.push_back(keptElement(m, true));
                    else
                        forChildren(m, [&](const xmlNode* c)
                                    { rDoc.keptMasterPageContent += keptElement(c, true); });
                });
}

// The named styles of a styles.xml, and the fonts it declares.
void keepStyles(const xmlNode* pRoot, TextDocumentData& rDoc)
{
    forChildren(child(pRoot, NS_OFFICE, "font-face-decls"),
                [&](const xmlNode* p) { rDoc.keptFontFaces.push_back(keptElement(p, true)); });
    forChildren(child(pRoot, NS_OFFICE, "styles"),
                [&](const xmlNode* p)
                {
                    // The family is part of the key because a name is unique only within its
                    // family: a paragraph style Title goes in as the word paragraph, a blank and
                    // Title.
                    rDoc.keptStyles.emplace_back(attrText(p, NS_STYLE, "family") + u" " +
                                                     attrText(p, NS_STYLE, "name"),
                                                 keptElement(p, true));
                });
}

// The list styles of content.xml and its styles of tables, columns, rows and cells, as the file
// had them.
void keepListStyles(const xmlNode* pRoot, TextDocumentData& rDoc)
{
    forChildren(child(pRoot, NS_OFFICE, "automatic-styles"),
                [&](const xmlNode* p)
                {
                    if (is(p, NS_TEXT, "list-style"))
                        rDoc.keptListStyles.push_back(keptElement(p, true));
                    const auto aFamily = attr(p, NS_STYLE, "family").value_or("");
                    // Paragraph and text styles are not kept here, as the Reader has worked them
                    // into the formats of the text that uses them.
                    if (is(p, NS_STYLE, "style") &&
                        (aFamily == "table" || aFamily == "table-column" ||
                         aFamily == "table-row" || aFamily == "table-cell"))
                        rDoc.keptTableStyles.push_back(keptElement(p, true));
                });
}

std::u16string u16(const rtl::OUString& s)
{
    return std::u16string(s.getStr(), std::size_t(s.getLength()));
}

// The entries of a storage the model does not read, storages before what they hold.
void keepEntries(QotZipStorage& rStorage, const std::u16string& rPrefix, TextDocumentData& rDoc)
{
    for (const rtl::OUString& rName : rStorage.GetElementNames())
    {
        // The names are left out at the top level only. For an inner storage the prefix is not
        // empty, so Object 1/content.xml is kept although the package's own content.xml is not.
        if (rPrefix.empty() &&
            (rName == u"content.xml" || rName == u"styles.xml" || rName == u"meta.xml" ||
             rName == u"Pictures" || rName == u"Thumbnails" || rName == u"META-INF" ||
             rName == u"mimetype"))
            continue;
        KeptEntry aEntry;
        aEntry.path = rPrefix + u16(rName);
        if (rStorage.IsStorageElement(rName))
        {
            QotZipStorage* pInner = rStorage.OpenStorageElement(rName, QotElementMode::READ);
            aEntry.storage = true;
            aEntry.mediaType = u16(pInner->GetMediaType());
            // Entered before the call below, so whoever goes through the list meets a storage
            // ahead of its entries. The media type is read first because aEntry is moved away
            // here.
            rDoc.keptEntries.push_back(std::move(aEntry));
            keepEntries(*pInner, rPrefix + u16(rName) + u"/", rDoc);
            continue;
        }
        QotZipStream* pStream = rStorage.OpenStreamElement(rName, QotElementMode::READ);
        aEntry.mediaType = u16(pStream->GetMediaType());
        aEntry.compressed = pStream->IsCompressed();
        aEntry.bytes = pStream->GetData();
        rDoc.keptEntries.push_back(std::move(aEntry));
    }
}

} // namespace

TextDocumentData readTextDocument(const void* pData, std::size_t nSize,
                                  const TextLoadLimits& rLimits)
{
    // Filled step by step: styles, text, forms, other entries and meta data. Only content.xml has
    // to be there; styles.xml and meta.xml may be missing, and their fields then stay at their
    // defaults.
    TextDocumentData aDoc;
    try
    {
        QotZipLimits aZipLimits;
        // 256 shifted by 20 is 268435456 bytes, or 256 MiB, for one entry, and 1 shifted by 30 is
        // 1 GiB for all together. The limits go into the call that opens the package, so they have
        // to be set before it.
        aZipLimits.nMaxEntrySize = sal_uInt64(256) << 20;
        aZipLimits.nMaxTotalSize = sal_uInt64(1) << 30;
        aZipLimits.nMaxEntries = 10000;
        auto pStorage = QotZipStorage::CreateFromBytes(pData, sal_Size(nSize), QotElementMode::READ,
                                                       aZipLimits);
        const rtl::OUString aMediaType = pStorage->GetMediaType();
        // A package that states no media type is let through and judged by its content.xml; a
        // template is read like a document.
        if (!aMediaType.isEmpty() && aMediaType != u"application/vnd.oasis.opendocument.text" &&
            aMediaType != u"application/vnd.oasis.opendocument.text-template")
            throw TextDocumentError("the package is no text document but \"" +
                                    std::string(aMediaType.toUtf8().getStr()) + "\"");
        if (!pStorage->IsStreamElement(u"content.xml"))
            throw TextDocumentError("the package has no content.xml");
        Reader aReader(rLimits);
        // pStorage is made before the reader and so outlives it, as the reader only borrows the
        // pointer.
        aReader.setPackage(pStorage.get());
        if (pStorage->IsStreamElement(u"styles.xml"))
        {
            XmlDoc aStyles(streamBytes(*pStorage, u"styles.xml"), "styles.xml");
            // The reader copies names and properties into strings, so the XML of styles.xml can go
            // at the end of this block while its styles serve the text below.
            aReader.readStyles(aStyles.root());
            Reader::readPage(aStyles.root(), aDoc.page);
            keepStyles(aStyles.root(), aDoc);
            keepPageStyles(aStyles.root(), aDoc);
        }
        XmlDoc aContent(streamBytes(*pStorage, u"content.xml"), "content.xml");
        // Comes after styles.xml because paragraphs look up their named styles while being read.
        // aContent stays alive beyond this call, as the changed regions and the functions below
        // use its nodes.
        aReader.readContent(aContent.root(), *aDoc.body, aDoc.recordChanges);
        keepListStyles(aContent.root(), aDoc);
        // Only now complete: the formats are collected while the paragraphs that use the styles
        // are read.
        aDoc.namedStyleFormats = aReader.takeNamedFormats();
        readForms(aContent.root(), aDoc);
        keepEntries(*pStorage, {}, aDoc);
        if (pStorage->IsStreamElement(u"meta.xml"))
        {
            XmlDoc aMeta(streamBytes(*pStorage, u"meta.xml"), "meta.xml");
            readMeta(aMeta.root(), aDoc);
        }
    }
    catch (const QotPackageError& e)
    {
        // Errors of the package layer are turned into the reader's own kind, so a caller meets one
        // type for both. A TextDocumentError thrown above is not caught here and passes on
        // unchanged.
        throw TextDocumentError(std::string("broken package: ") + e.what());
    }
    return aDoc;
}

} // namespace textdoc
