// The export base of component documents: automatic styles, fonts, meta data and the root element
// of each stream.
#include <odfio/xmlexport.hxx>

#include <odfio/attributelist.hxx>
#include <odfio/xmlmeta.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace odfio
{
namespace sax = com::tav::quor::xml::sax;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// Writes a document as a stream of SAX events, with the parts that the export flags ask for.
// initialize takes the handler, filter checks that there is one and runs exportDoc, and exportDoc
// opens the root element and calls a hook for each part. Attributes gather in a shared list that
// the next StartElement empties, so they must be added before their element is opened. The pools
// collect automatic styles and fonts under names, and must be filled before exportDoc reaches the
// part that writes them.
constexpr char16_t EXPORT_FILTER_SERVICE[] = u"com.tav.quor.document.ExportFilter";

OUString fromUtf8(std::string_view a)
{
    return OUString::fromUtf8(std::string(a));
}

// The root element of a stream by the parts it holds.
XMLTokenEnum rootElementOf(std::uint16_t nFlags)
{
    // The mask is compared as a whole, because a plain test would already match on one shared bit.
    if ((nFlags & EXPORT_ALL) == EXPORT_ALL)
        return XML_DOCUMENT;
    // Content is tested before the style parts, since a content stream can carry automatic styles
    // and font declarations too: EXPORT_CONTENT with EXPORT_AUTOSTYLES gives XML_DOCUMENT_CONTENT,
    // EXPORT_AUTOSTYLES alone gives XML_DOCUMENT_STYLES.
    if (nFlags & EXPORT_CONTENT)
        return XML_DOCUMENT_CONTENT;
    if (nFlags & (EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES | EXPORT_FONTDECLS))
        return XML_DOCUMENT_STYLES;
    if (nFlags & EXPORT_SETTINGS)
        return XML_DOCUMENT_SETTINGS;
    return XML_DOCUMENT_META;
}
} // namespace

// The properties element comes first in the order, so sorting puts the states of one element side
// by side. QvXMLAutoStylePool::exportXML depends on this to write one element per run.
bool XMLPropertyState::operator<(const XMLPropertyState& r) const
{
    return std::tie(eProperties, nKey, eName, aValue) <
           std::tie(r.eProperties, r.nKey, r.eName, r.aValue);
}

// ---- the paragraph extension

std::vector<XMLPropertyState>
ExportParagraphProperties(const std::function<orv::Any(std::string_view)>& rGetValue)
{
    std::vector<XMLPropertyState> aStates;
    if (sal_Int16 nAdjust = 0; rGetValue("ParaAdjust") >>= nAdjust)
    {
        XMLTokenEnum eAlign = XML_START;
        switch (nAdjust)
        {
        case 1:
            eAlign = XML_END;
            break;
        case 2:
            eAlign = XML_JUSTIFY;
            break;
        case 3:
            eAlign = XML_CENTER;
            break;
        default:
            break;
        }
        aStates.push_back({XML_PARAGRAPH_PROPERTIES, XML_NAMESPACE_FO, XML_TEXT_ALIGN,
                           std::string(GetXMLToken(eAlign))});
    }
    if (OUString aName; (rGetValue("CharFontName") >>= aName) && !aName.isEmpty())
        aStates.push_back(
            {XML_TEXT_PROPERTIES, XML_NAMESPACE_STYLE, XML_FONT_NAME, std::string(aName.toUtf8())});
    if (float fHeight = 0; (rGetValue("CharHeight") >>= fHeight) && fHeight > 0)
    {
        // %g drops trailing zeros, so 12 becomes "12pt" and 10.5 becomes "10.5pt".
        char aBuf[32];
        std::snprintf(aBuf, sizeof aBuf, "%gpt", double(fHeight));
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_FO, XML_FONT_SIZE, aBuf});
    }
    // Weights collapse to two words with 150 as the border: 100 and 149 give normal, 150 and 200
    // give bold. Normal is written out as well; a weight of 0 or less is skipped.
    if (float fWeight = 0; (rGetValue("CharWeight") >>= fWeight) && fWeight > 0)
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_FO, XML_FONT_WEIGHT,
                           std::string(GetXMLToken(fWeight >= 150 ? XML_BOLD : XML_NORMAL))});
    // An upright posture is the default and stays unwritten.
    if (com::tav::quor::awt::FontSlant eSlant = com::tav::quor::awt::FontSlant_NONE;
        (rGetValue("CharPosture") >>= eSlant) && eSlant != com::tav::quor::awt::FontSlant_NONE)
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_FO, XML_FONT_STYLE,
                           eSlant == com::tav::quor::awt::FontSlant_ITALIC ||
                                   eSlant == com::tav::quor::awt::FontSlant_REVERSE_ITALIC
                               ? std::string(GetXMLToken(XML_ITALIC))
                               : std::string("oblique")});
    if (sal_Int32 nColor = -1; (rGetValue("CharColor") >>= nColor) && nColor >= 0)
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_FO, XML_COLOR, ExportColor(nColor)});
    if (sal_Int16 nUnderline = 0; (rGetValue("CharUnderline") >>= nUnderline) && nUnderline > 0)
    {
        const UnderlineSpelling aSpelling = ExportUnderline(nUnderline);
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_STYLE, XML_TEXT_UNDERLINE_STYLE,
                           std::string(aSpelling.aStyle)});
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_STYLE, XML_TEXT_UNDERLINE_TYPE,
                           std::string(aSpelling.aType)});
        aStates.push_back({XML_TEXT_PROPERTIES, XML_NAMESPACE_STYLE, XML_TEXT_UNDERLINE_WIDTH,
                           std::string(GetXMLToken(XML_AUTO))});
        aStates.push_back(
            {XML_TEXT_PROPERTIES, XML_NAMESPACE_STYLE, XML_TEXT_UNDERLINE_COLOR, "font-color"});
    }
    return aStates;
}

namespace
{
const struct
{
    sal_Int16 nUnderline;
    UnderlineSpelling aSpelling;
} g_aUnderlines[] = {{1, {"solid", "single"}},        {2, {"solid", "double"}},
                     {3, {"dotted", "single"}},       {5, {"dash", "single"}},
                     {6, {"long-dash", "single"}},    {7, {"dot-dash", "single"}},
                     {8, {"dot-dot-dash", "single"}}, {10, {"wave", "single"}}};
} // namespace

// A number without a row, such as 4 or 9, is written as the solid single line of the first row, so
// the text stays underlined even though the kind is lost.
UnderlineSpelling ExportUnderline(sal_Int16 nUnderline)
{
    for (const auto& r : g_aUnderlines)
        if (r.nUnderline == nUnderline)
            return r.aSpelling;
    return g_aUnderlines[0].aSpelling;
}

// Reverses ExportUnderline for the numbers in the table: "wave" with "single" gives 10, and
// "solid" with "double" gives 2. An empty style, or "none" in either place, means no underline and
// wins over everything else.
sal_Int16 ImportUnderline(std::string_view aStyle, std::string_view aType)
{
    if (aStyle.empty() || aStyle == "none" || aType == "none")
        return 0;
    // Double lines map to 2 whatever their style, since the table has a double form for the solid
    // line only.
    if (aType == "double")
        return 2;
    for (const auto& r : g_aUnderlines)
        if (r.aSpelling.aStyle == aStyle && r.aSpelling.aType == "single")
            return r.nUnderline;
    return 1;
}

// ---- automatic styles

void QvXMLAutoStylePool::AddFamily(std::int32_t nFamily, std::string aName, std::string aPrefix)
{
    // The family is created on first use. Registering the same number again changes its name and
    // prefix but keeps the styles already collected.
    Family& r = maFamilies[nFamily];
    r.aName = std::move(aName);
    r.aPrefix = std::move(aPrefix);
}

// Equal styles of a family share one name, which the caller gets back to refer to. A family that
// was not registered stores nothing and gives an empty name.
std::string QvXMLAutoStylePool::Add(std::int32_t nFamily, std::vector<XMLPropertyState> aStates,
                                    std::vector<StyleAttribute> aAttributes)
{
    auto it = maFamilies.find(nFamily);
    if (it == maFamilies.end())
        return {};
    // Sorting makes the comparison below independent of the order in which the states were
    // gathered, and prepares the runs for exportXML. The attributes are not sorted, so two lists
    // with the same attributes in another order count as different styles.
    std::sort(aStates.begin(), aStates.end());
    Family& rFamily = it->second;
    for (const Style& r : rFamily.aStyles)
        if (r.aStates == aStates && r.aAttributes == aAttributes)
            return r.aName;
    // Names number the styles from 1 within the family: with prefix "P" and two styles stored, the
    // next is "P3". The count gives no number twice because styles are appended and not removed.
    Style aStyle{rFamily.aPrefix + std::to_string(rFamily.aStyles.size() + 1), std::move(aStates),
                 std::move(aAttributes)};
    rFamily.aStyles.push_back(std::move(aStyle));
    return rFamily.aStyles.back().aName;
}

std::size_t QvXMLAutoStylePool::GetStyleCount(std::int32_t nFamily) const
{
    auto it = maFamilies.find(nFamily);
    return it == maFamilies.end() ? 0 : it->second.aStyles.size();
}

void QvXMLAutoStylePool::exportStyleAttributes(QvXMLExport& rExport, std::int32_t,
                                               const std::vector<StyleAttribute>& rAttributes) const
{
    for (const StyleAttribute& r : rAttributes)
        rExport.AddAttribute(r.nKey, r.eName, r.aValue);
}

void QvXMLAutoStylePool::exportXML(std::int32_t nFamily, QvXMLExport& rExport) const
{
    auto it = maFamilies.find(nFamily);
    if (it == maFamilies.end())
        return;
    for (const Style& rStyle : it->second.aStyles)
    {
        rExport.AddAttribute(XML_NAMESPACE_STYLE, XML_NAME, rStyle.aName);
        rExport.AddAttribute(XML_NAMESPACE_STYLE, XML_FAMILY, it->second.aName);
        exportStyleAttributes(rExport, nFamily, rStyle.aAttributes);
        QvXMLElementExport aStyle(rExport, XML_NAMESPACE_STYLE, XML_STYLE);
        // The states are sorted by their properties element: one element per run.
        for (std::size_t i = 0; i < rStyle.aStates.size();)
        {
            const XMLTokenEnum eProperties = rStyle.aStates[i].eProperties;
            // The inner loop moves i past the whole run, so the outer loop has no step of its own.
            // Two paragraph states followed by three text states give two elements, with two and
            // three attributes.
            for (; i < rStyle.aStates.size() && rStyle.aStates[i].eProperties == eProperties; ++i)
            {
                const XMLPropertyState& r = rStyle.aStates[i];
                rExport.AddAttribute(r.nKey, r.eName, r.aValue);
            }
            QvXMLElementExport aProperties(rExport, XML_NAMESPACE_STYLE, eProperties);
        }
    }
}

// ---- fonts

std::string QvXMLFontAutoStylePool::Add(const Font& rFont)
{
    if (rFont.aName.empty())
        return {};
    for (const Font& r : maFonts)
        if (r.aName == rFont.aName)
            return r.aName;
    maFonts.push_back(rFont);
    return rFont.aName;
}

void QvXMLFontAutoStylePool::exportXML(QvXMLExport& rExport) const
{
    QvXMLElementExport aDecls(rExport, XML_NAMESPACE_OFFICE, XML_FONT_FACE_DECLS);
    for (const Font& r : maFonts)
    {
        rExport.AddAttribute(XML_NAMESPACE_STYLE, XML_NAME, r.aName);
        rExport.AddAttribute(XML_NAMESPACE_SVG, XML_FONT_FAMILY, r.aName);
        QvXMLElementExport aFace(rExport, XML_NAMESPACE_STYLE, XML_FONT_FACE);
    }
}

// ---- the export base

QvXMLExport::QvXMLExport(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                         OUString aImplementationName, XMLTokenEnum eClass, std::uint16_t nFlags)
    : mxFactory(xFactory), maImplementationName(std::move(aImplementationName)), meClass(eClass),
      mnFlags(nFlags), maUnitConverter(XMLUnitConverter::MM_100TH, XMLUnitConverter::CM)
{
    // The meta element's names are the same for every document kind.
    if (mnFlags & EXPORT_META)
        for (XMLNamespaceKey nKey : {XML_NAMESPACE_DC, XML_NAMESPACE_META, XML_NAMESPACE_XLINK})
            maNamespaces.AddStandard(nKey);
}

// Writes into the meta element that exportDoc has open. A model without the supplier interface
// leaves that element empty. An exception that is no RuntimeException is left to the caller.
void QvXMLExport::ExportMeta_()
{
    orv::Reference<document::XDocumentPropertiesSupplier> xSupplier(mxModel, orv::QUERY);
    if (!xSupplier.is())
        return;
    orv::Reference<document::XDocumentProperties> xProps;
    try
    {
        xProps = xSupplier->getDocumentProperties();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // A model that cannot make its properties has none to write: the element stays empty,
        // so the stream still reads.
        return;
    }
    ExportDocumentProperties(*this, xProps);
}

QvXMLExport::~QvXMLExport() = default;

void QvXMLExport::setSourceDocument(const orv::Reference<lang::XComponent>& xDoc)
{
    mxModel = xDoc;
}

// Takes the first argument that holds a usable document handler and ignores the rest. If there is
// none, mxHandler stays as it was, and filter refuses to run while it is empty.
void QvXMLExport::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    for (const orv::Any& r : rArguments)
    {
        orv::Reference<sax::XDocumentHandler> xHandler;
        if ((r >>= xHandler) && xHandler.is())
        {
            mxHandler = xHandler;
            return;
        }
    }
}

bool QvXMLExport::filter(const orv::Sequence<beans::PropertyValue>&)
{
    if (!mxHandler.is())
        return false;
    try
    {
        exportDoc();
    }
    catch (const orv::Exception&)
    {
        return false; // the handler refused the stream or the model failed: nothing is kept
    }
    return true;
}

bool QvXMLExport::supportsService(const OUString& rName)
{
    return rName == EXPORT_FILTER_SERVICE;
}

orv::Sequence<OUString> QvXMLExport::getSupportedServiceNames()
{
    return {OUString(EXPORT_FILTER_SERVICE)};
}

const orv::Sequence<sal_Int8>& QvXMLExport::getTunnelId()
{
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

// Hands out the object's own address as a number to a caller that passes the tunnel id, and 0 to
// others. The number holds no reference, so the caller has to keep the object alive while using
// it.
sal_Int64 QvXMLExport::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return rId == getTunnelId() ? reinterpret_cast<sal_Int64>(this) : 0;
}

void QvXMLExport::AddAttribute(XMLNamespaceKey nKey, XMLTokenEnum eName, std::string_view aValue)
{
    maAttributes.emplace_back(maNamespaces.GetQName(nKey, eName), std::string(aValue));
}

void QvXMLExport::AddAttribute(XMLNamespaceKey nKey, XMLTokenEnum eName, XMLTokenEnum eValue)
{
    AddAttribute(nKey, eName, GetXMLToken(eValue));
}

void QvXMLExport::AddAttribute(const std::string& rQName, std::string_view aValue)
{
    maAttributes.emplace_back(rQName, std::string(aValue));
}

void QvXMLExport::flushAttributes(orv::Reference<sax::XAttributeList>& rList)
{
    rtl::Reference<QvXMLAttributeList> xList(new QvXMLAttributeList);
    for (const auto& r : maAttributes)
        xList->AddAttribute(fromUtf8(r.first), fromUtf8(r.second));
    maAttributes.clear();
    rList.set(static_cast<sax::XAttributeList*>(xList.get()));
    maAttributes.clear();
}

void QvXMLExport::StartElement(XMLNamespaceKey nKey, XMLTokenEnum eName)
{
    orv::Reference<sax::XAttributeList> xList;
    flushAttributes(xList);
    mxHandler->startElement(fromUtf8(maNamespaces.GetQName(nKey, eName)), xList);
}

void QvXMLExport::EndElement(XMLNamespaceKey nKey, XMLTokenEnum eName)
{
    mxHandler->endElement(fromUtf8(maNamespaces.GetQName(nKey, eName)));
}

void QvXMLExport::Characters(std::string_view aChars)
{
    if (!aChars.empty())
        mxHandler->characters(fromUtf8(aChars));
}

// Writes text so that its white space survives a reader that collapses runs of spaces, as ODF has
// it. Plain characters gather in aRun, which is sent ahead of each element so that text and
// elements keep their order.
void QvXMLExport::exportParagraphText(std::string_view aText)
{
    std::string aRun;
    bool bAfterSpace = true; // a space at the start collapses like one after a space
    for (std::size_t i = 0; i < aText.size();)
    {
        const char c = aText[i];
        if (c == ' ')
        {
            std::size_t n = 0;
            while (i + n < aText.size() && aText[i + n] == ' ')
                ++n;
            i += n;
            // The first space after a visible character can stay in the text. For an "a" followed
            // by three spaces, aRun becomes "a " and n drops to 2; the same three spaces at the
            // start of the text leave n at 3.
            if (!bAfterSpace)
            {
                aRun += ' ';
                --n;
            }
            if (n > 0)
            {
                Characters(aRun);
                aRun.clear();
                // The count is written from 2 up, since ODF takes a missing one as 1.
                if (n > 1)
                    AddAttribute(XML_NAMESPACE_TEXT, XML_C, std::to_string(n));
                QvXMLElementExport aSpace(*this, XML_NAMESPACE_TEXT, XML_S);
            }
            bAfterSpace = false;
            continue;
        }
        if (c == '\t' || c == '\n')
        {
            Characters(aRun);
            aRun.clear();
            QvXMLElementExport aBreak(*this, XML_NAMESPACE_TEXT,
                                      c == '\t' ? XML_TAB : XML_LINE_BREAK);
            // A space that follows a tab or line break collapses as well, so it has to become an
            // element.
            bAfterSpace = true;
            ++i;
            continue;
        }
        // The loop works on bytes, which suits UTF-8: the bytes of a longer character never equal
        // a space, tab or line feed, so it reaches aRun whole.
        aRun += c;
        bAfterSpace = false;
        ++i;
    }
    Characters(aRun);
}

QvXMLAutoStylePool& QvXMLExport::GetAutoStylePool()
{
    if (!mpAutoStylePool)
        mpAutoStylePool = CreateAutoStylePool();
    return *mpAutoStylePool;
}

QvXMLFontAutoStylePool& QvXMLExport::GetFontAutoStylePool()
{
    return maFontPool;
}

std::unique_ptr<QvXMLAutoStylePool> QvXMLExport::CreateAutoStylePool()
{
    return std::make_unique<QvXMLAutoStylePool>();
}

void QvXMLExport::ExportFontDecls_()
{
    maFontPool.exportXML(*this);
}

void QvXMLExport::ExportStyles_(bool) {}

// The parts follow the order ODF prescribes for them. Fonts come before automatic styles and these
// before the content, so a font or style that is first added to its pool while the content is
// written comes too late. Whatever the content needs has to be collected before this runs.
void QvXMLExport::exportDoc()
{
    mxHandler->startDocument();
    // The declarations are queued while no element is open, so they land on the root and hold for
    // the whole stream.
    for (const auto& [aName, aURI] : maNamespaces.GetDeclarations())
        AddAttribute(aName, aURI);
    AddAttribute(XML_NAMESPACE_OFFICE, XML_VERSION, "1.2");
    const XMLTokenEnum eRoot = rootElementOf(mnFlags);
    {
        QvXMLElementExport aRoot(*this, XML_NAMESPACE_OFFICE, eRoot);
        if (mnFlags & EXPORT_META)
        {
            QvXMLElementExport aMeta(*this, XML_NAMESPACE_OFFICE, XML_META);
            ExportMeta_();
        }
        if (mnFlags & EXPORT_SETTINGS)
        {
            QvXMLElementExport aSettings(*this, XML_NAMESPACE_OFFICE, XML_SETTINGS);
            ExportSettings_();
        }
        if (mnFlags & EXPORT_FONTDECLS)
            ExportFontDecls_();
        if (mnFlags & EXPORT_STYLES)
        {
            QvXMLElementExport aStyles(*this, XML_NAMESPACE_OFFICE, XML_STYLES);
            ExportStyles_(true);
        }
        if (mnFlags & EXPORT_AUTOSTYLES)
        {
            QvXMLElementExport aAuto(*this, XML_NAMESPACE_OFFICE, XML_AUTOMATIC_STYLES);
            ExportAutoStyles_();
        }
        if (mnFlags & EXPORT_MASTERSTYLES)
        {
            QvXMLElementExport aMaster(*this, XML_NAMESPACE_OFFICE, XML_MASTER_STYLES);
            ExportMasterStyles_();
        }
        if (mnFlags & EXPORT_CONTENT)
        {
            QvXMLElementExport aBody(*this, XML_NAMESPACE_OFFICE, XML_BODY);
            // The body element is already open here, so attributes queued by SetBodyAttributes go
            // on the meClass element inside it.
            SetBodyAttributes();
            QvXMLElementExport aClass(*this, XML_NAMESPACE_OFFICE, meClass);
            ExportContent_();
        }
    }
    mxHandler->endDocument();
}

} // namespace odfio
