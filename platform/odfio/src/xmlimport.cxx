// The import base: import contexts, token maps and the style contexts that SAX events are read
// into.
#include <odfio/xmlimport.hxx>

#include <functional>

namespace odfio
{

// Turns the SAX events of a stream into context objects. QvXMLImport keeps the open elements on a
// stack: startElement asks the top context for a child and pushes it, characters go to the top,
// and endElement pops it and lets it finish. The children of the root element come from
// CreateContext, and a null answer is replaced by a plain context, so the stack stays in step with
// the elements. Style contexts also remain in the list of their QvXMLStylesContext, where they can
// be found by family and name after their elements have ended.
QvXMLImportContext::QvXMLImportContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                                       std::string_view aLocalName)
    : mrImport(rImport), mnPrefix(nPrefix), maLocalName(aLocalName)
{
}

QvXMLImportContext::~QvXMLImportContext() = default;

// An element that no derived class claims still gets a context, so its own children and text have
// somewhere to go.
QvXMLImportContextRef QvXMLImportContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                             std::string_view aLocalName,
                                                             const XMLAttributeList&)
{
    return std::make_shared<QvXMLImportContext>(mrImport, nPrefix, aLocalName);
}

QvXMLTokenMap::QvXMLTokenMap(const std::vector<Entry>& rEntries)
{
    // emplace keeps the entry that is already there, so of two entries for one name the first sets
    // the token.
    for (const Entry& r : rEntries)
        maMap.emplace(std::pair(r.nPrefix, std::string(GetXMLToken(r.eLocalName))), r.nToken);
}

std::uint16_t QvXMLTokenMap::Get(XMLNamespaceKey nPrefix, std::string_view aLocalName) const
{
    auto it = maMap.find(std::pair(nPrefix, std::string(aLocalName)));
    return it == maMap.end() ? XML_TOK_UNKNOWN : it->second;
}

// Styles

QvXMLStyleContext::QvXMLStyleContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                                     std::string_view aLocalName, const XMLAttributeList& rAttribs,
                                     QvXMLStylesContext& rStyles, std::uint16_t nFamily,
                                     bool bDefault)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), mrStyles(rStyles), mnFamily(nFamily),
      mbDefault(bDefault), maAttributes(rAttribs)
{
    // The qualified call names this class's own SetAttribute: while this constructor runs, the
    // derived part of the object does not exist yet.
    for (const XMLAttribute& r : rAttribs)
        QvXMLStyleContext::SetAttribute(r.nKey, r.aLocalName, r.aValue);
}

void QvXMLStyleContext::ReadAttributes(const XMLAttributeList& rAttribs)
{
    for (const XMLAttribute& r : rAttribs)
        SetAttribute(r.nKey, r.aLocalName, r.aValue);
}

void QvXMLStyleContext::SetAttribute(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                     std::string_view aValue)
{
    if (nPrefix != XML_NAMESPACE_STYLE)
        return;
    if (IsXMLToken(aLocalName, XML_NAME))
        maName = aValue;
    else if (IsXMLToken(aLocalName, XML_PARENT_STYLE_NAME))
        maParentName = aValue;
}

// The suffix has 11 characters, and the size test demands something before it: "text-properties"
// has 15, so the comparison starts at position 4. The attributes of all such children run together
// in maProperties, in stream order.
QvXMLImportContextRef QvXMLStyleContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                            std::string_view aLocalName,
                                                            const XMLAttributeList& rAttribs)
{
    // Every *-properties element of the style namespace contributes its attributes.
    if (nPrefix == XML_NAMESPACE_STYLE && aLocalName.size() > 11 &&
        aLocalName.substr(aLocalName.size() - 11) == "-properties")
        maProperties.insert(maProperties.end(), rAttribs.begin(), rAttribs.end());
    // The child is a plain context, so what is nested inside a properties element adds nothing to
    // maProperties.
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// The family is fixed to XML_STYLE_FAMILY_DATA, which FindDataStyle relies on for its cast. The
// key is taken from the import as soon as the element starts.
QvXMLNumberStyleContext::QvXMLNumberStyleContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                                                 std::string_view aLocalName,
                                                 const XMLAttributeList& rAttribs,
                                                 QvXMLStylesContext& rStyles)
    : QvXMLStyleContext(rImport, nPrefix, aLocalName, rAttribs, rStyles, XML_STYLE_FAMILY_DATA),
      mnKey(rImport.NextDataStyleKey())
{
}

QvXMLImportContextRef QvXMLNumberStyleContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                                  std::string_view aLocalName,
                                                                  const XMLAttributeList& rAttribs)
{
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

QvXMLStylesContext::QvXMLStylesContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                                       std::string_view aLocalName, bool bAutomatic)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), mbAutomatic(bAutomatic)
{
}

// A family that is not known here leads to no style context at all: the two functions below return
// null for it, and CreateChildContext falls back to a plain context.
std::uint16_t QvXMLStylesContext::GetFamily(std::string_view aFamily) const
{
    if (IsXMLToken(aFamily, XML_PARAGRAPH))
        return XML_STYLE_FAMILY_TEXT_PARAGRAPH;
    if (IsXMLToken(aFamily, XML_GRAPHIC))
        return XML_STYLE_FAMILY_SD_GRAPHICS;
    return XML_STYLE_FAMILY_UNKNOWN;
}

std::shared_ptr<QvXMLStyleContext>
QvXMLStylesContext::CreateStyleStyleChildContext(std::uint16_t nFamily, XMLNamespaceKey nPrefix,
                                                 std::string_view aLocalName,
                                                 const XMLAttributeList& rAttribs)
{
    if (nFamily == XML_STYLE_FAMILY_UNKNOWN)
        return nullptr;
    return std::make_shared<QvXMLStyleContext>(GetImport(), nPrefix, aLocalName, rAttribs, *this,
                                               nFamily);
}

std::shared_ptr<QvXMLStyleContext> QvXMLStylesContext::CreateDefaultStyleStyleChildContext(
    std::uint16_t nFamily, XMLNamespaceKey nPrefix, std::string_view aLocalName,
    const XMLAttributeList& rAttribs)
{
    if (nFamily == XML_STYLE_FAMILY_UNKNOWN)
        return nullptr;
    return std::make_shared<QvXMLStyleContext>(GetImport(), nPrefix, aLocalName, rAttribs, *this,
                                               nFamily, true);
}

QvXMLImportContextRef QvXMLStylesContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                             std::string_view aLocalName,
                                                             const XMLAttributeList& rAttribs)
{
    std::shared_ptr<QvXMLStyleContext> xStyle;
    // Takes the first style:family attribute; without one the family is unknown. It is called just
    // for styles and default styles, because page layouts and number styles have their family
    // fixed.
    auto familyOf = [&]
    {
        for (const XMLAttribute& r : rAttribs)
            if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_FAMILY))
                return GetFamily(r.aValue);
        return XML_STYLE_FAMILY_UNKNOWN;
    };
    if (nPrefix == XML_NAMESPACE_STYLE && IsXMLToken(aLocalName, XML_STYLE))
        xStyle = CreateStyleStyleChildContext(familyOf(), nPrefix, aLocalName, rAttribs);
    else if (nPrefix == XML_NAMESPACE_STYLE && IsXMLToken(aLocalName, XML_DEFAULT_STYLE))
        xStyle = CreateDefaultStyleStyleChildContext(familyOf(), nPrefix, aLocalName, rAttribs);
    else if (nPrefix == XML_NAMESPACE_STYLE && IsXMLToken(aLocalName, XML_PAGE_LAYOUT))
        xStyle = std::make_shared<QvXMLStyleContext>(GetImport(), nPrefix, aLocalName, rAttribs,
                                                     *this, XML_STYLE_FAMILY_PAGE_MASTER);
    else if (nPrefix == XML_NAMESPACE_NUMBER && IsXMLToken(aLocalName, XML_NUMBER_STYLE))
        xStyle = std::make_shared<QvXMLNumberStyleContext>(GetImport(), nPrefix, aLocalName,
                                                           rAttribs, *this);
    if (!xStyle)
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    // The list shares ownership with the import's stack, which lets go of the context when the
    // element ends.
    maStyles.push_back(xStyle);
    return xStyle;
}

// Default styles are passed over, so one cannot be mistaken for a named style even if both have an
// empty name. Of several styles with the same family and name the first in the stream is found.
// The pointer belongs to maStyles, so the caller must not keep it beyond the life of this context.
const QvXMLStyleContext* QvXMLStylesContext::FindStyleChildContext(std::uint16_t nFamily,
                                                                   std::string_view aName) const
{
    for (const auto& x : maStyles)
        if (x->GetFamily() == nFamily && x->GetName() == aName && !x->IsDefaultStyle())
            return x.get();
    return nullptr;
}

// The static cast holds because the data family is given to QvXMLNumberStyleContext alone. A
// derived class that hands out this family with another type would break it.
const QvXMLNumberStyleContext* QvXMLStylesContext::FindDataStyle(std::string_view aName) const
{
    for (const auto& x : maStyles)
        if (x->GetFamily() == XML_STYLE_FAMILY_DATA && x->GetName() == aName)
            return static_cast<const QvXMLNumberStyleContext*>(x.get());
    return nullptr;
}

// Settings

XMLDocumentSettingsContext::XMLDocumentSettingsContext(QvXMLImport& rImport,
                                                       XMLNamespaceKey nPrefix,
                                                       std::string_view aLocalName,
                                                       std::string aPath)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), maPath(std::move(aPath)),
      mbItem(nPrefix == XML_NAMESPACE_CONFIG && IsXMLToken(aLocalName, XML_CONFIG_ITEM))
{
}

QvXMLImportContextRef
XMLDocumentSettingsContext::CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                               const XMLAttributeList& rAttribs)
{
    if (nPrefix != XML_NAMESPACE_CONFIG || mbItem)
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    std::string aName;
    for (const XMLAttribute& r : rAttribs)
        if (r.nKey == XML_NAMESPACE_CONFIG && IsXMLToken(r.aLocalName, XML_NAME))
            aName = r.aValue;
    // Paths are names joined by slashes: an empty path and the name "view" give "view", and below
    // it the name "Zoom" gives "view/Zoom". The test for an empty path avoids a leading slash. An
    // element without a name adds an empty part.
    return std::make_shared<XMLDocumentSettingsContext>(
        GetImport(), nPrefix, aLocalName, maPath.empty() ? aName : maPath + "/" + aName);
}

void XMLDocumentSettingsContext::EndElement()
{
    if (mbItem)
        GetImport().AddSetting(maPath, std::move(maText));
}

// The import

namespace
{
// The root element: its children go to the import's CreateContext.
class RootContextImpl : public QvXMLImportContext
{
public:
    using QvXMLImportContext::QvXMLImportContext;
    // Must be set before the first child arrives, since calling an empty std::function throws.
    // startElement does so straight after construction.
    std::function<QvXMLImportContextRef(XMLNamespaceKey, std::string_view, const XMLAttributeList&)>
        maCreate;
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override
    {
        QvXMLImportContextRef x = maCreate(nPrefix, aLocalName, rAttribs);
        return x ? x : QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    }
};
} // namespace

QvXMLImport::QvXMLImport(std::uint16_t nImportFlags) : mnImportFlags(nImportFlags)
{
    // Registers the known namespaces so that GetKeyByURI can turn the URIs of the stream into
    // keys, whatever prefixes the stream uses.
    for (const XMLNamespaceEntry& r : GetXMLNamespaces())
        maNamespaceMap.AddStandard(r.nKey);
}

QvXMLImport::~QvXMLImport() = default;

void QvXMLImport::startDocument()
{
    // Drops contexts that a run broken off earlier may have left, which would otherwise be taken
    // as parents of the new root.
    maContexts.clear();
}

void QvXMLImport::endDocument()
{
    maContexts.clear();
}

XMLAttributeList QvXMLImport::ConvertAttributes(const SaxAttributes& rAttribs) const
{
    XMLAttributeList aList;
    aList.reserve(rAttribs.items().size());
    for (const SaxAttribute& r : rAttribs.items())
        aList.push_back({r.aNamespace.empty() ? XML_NAMESPACE_UNKNOWN
                                              : maNamespaceMap.GetKeyByURI(r.aNamespace),
                         r.aLocalName, r.aValue});
    return aList;
}

void QvXMLImport::startElement(std::string_view aNamespace, std::string_view aLocal,
                               const SaxAttributes& rAttribs)
{
    const XMLNamespaceKey nKey =
        aNamespace.empty() ? XML_NAMESPACE_UNKNOWN : maNamespaceMap.GetKeyByURI(aNamespace);
    const XMLAttributeList aAttribs = ConvertAttributes(rAttribs);
    QvXMLImportContextRef xContext;
    if (maContexts.empty())
    {
        auto xRoot = std::make_shared<RootContextImpl>(*this, nKey, aLocal);
        xRoot->maCreate = [this](XMLNamespaceKey n, std::string_view a, const XMLAttributeList& r)
        { return CreateContext(n, a, r); };
        xContext = xRoot;
    }
    else
        xContext = maContexts.back()->CreateChildContext(nKey, aLocal, aAttribs);
    if (!xContext)
        xContext = std::make_shared<QvXMLImportContext>(*this, nKey, aLocal);
    maContexts.push_back(xContext);
    xContext->StartElement(aAttribs);
}

void QvXMLImport::endElement(std::string_view, std::string_view)
{
    if (maContexts.empty())
        return;
    // The context leaves the stack before its EndElement runs, and the local pointer keeps it
    // alive until that is done. The element names are not compared, because a SAX parser reports
    // the ends in matching order.
    QvXMLImportContextRef xContext = std::move(maContexts.back());
    maContexts.pop_back();
    xContext->EndElement();
}

void QvXMLImport::characters(std::string_view aChars)
{
    // A parser may deliver one text in several pieces, so a context has to append what it gets.
    if (!maContexts.empty())
        maContexts.back()->Characters(aChars);
}

void QvXMLImport::AddSetting(std::string aPath, std::string aValue)
{
    // A path that comes twice keeps the later value.
    maSettings[std::move(aPath)] = std::move(aValue);
}

QvXMLImportContextRef QvXMLImport::CreateContext(XMLNamespaceKey, std::string_view,
                                                 const XMLAttributeList&)
{
    return nullptr;
}

} // namespace odfio
