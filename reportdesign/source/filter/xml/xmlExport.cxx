// Writes one stream of the report XML package: attributes, functions, groups, sections, controls
// and styles.
#include "xmlExport.hxx"
#include "xmlNumberStyles.hxx"
#include "xmlStyleMaps.hxx"
#include "xmlUrls.hxx"

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/table/BorderLine.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/exception.hxx>
#include <odfio/attributelist.hxx>
#include <rtl/ref.hxx>
#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/xmleohlp.hxx>

#include <algorithm>

namespace rptxml
{
using namespace odfio;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
constexpr char16_t IMPL_EXPORT[] = u"com.tav.quor.comp.report.ExportFilter";
constexpr char16_t IMPL_SETTINGS[] = u"com.tav.quor.comp.report.XMLSettingsExporter";
constexpr char16_t IMPL_CONTENT[] = u"com.tav.quor.comp.report.XMLContentExporter";
constexpr char16_t IMPL_STYLES[] = u"com.tav.quor.comp.report.XMLStylesExporter";
constexpr char16_t IMPL_META[] = u"com.tav.quor.comp.report.XMLMetaExporter";
constexpr char16_t IMPL_FULL[] = u"com.tav.quor.comp.report.XMLFullExporter";

// Automatic style families of the report.
constexpr sal_Int32 FAMILY_PARAGRAPH = 100;
// A family's number has to be the same when it is registered, when styles are added to it and when
// the pool writes it, so these constants are the one place to change it.
constexpr sal_Int32 FAMILY_TABLE = 200;
constexpr sal_Int32 FAMILY_COLUMN = 202;
constexpr sal_Int32 FAMILY_ROW = 203;
constexpr sal_Int32 FAMILY_CELL = 204;

constexpr sal_Int16 NUMBER_FORMAT_TEXT = 256;

// exportPageLayout gives its layout this name and ExportMasterStyles_ refers to it. Both have to
// use the constant, or the master page would point at a layout that does not exist.
constexpr char PAGE_LAYOUT_NAME[] = "pm1";
// The settings of the report's view in settings.xml.
constexpr char VIEW_SETTINGS[] = "ooo:view-settings";
constexpr char MASTER_PAGE_NAME[] = "Standard";

std::string exportUtf8(const OUString& r)
{
    return std::string(r.toUtf8());
}

// Common end of the create functions, which differ only in the flags they pass. A null context
// leads to an exporter with a null factory and does not fail here.
orv::Reference<orv::XInterface> make(const orv::Reference<orv::XComponentContext>& xContext,
                                     std::uint16_t nFlags)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory;
    if (xContext.is())
        xFactory.set(xContext->getServiceManager(), orv::QUERY);
    // The cast settles which of the parents supplies the base interface. The returned reference
    // then owns the new object.
    return static_cast<cppo::OWeakObject*>(new ORptExport(xFactory, nFlags));
}

// An object without service information counts as not supporting the service, so the callers need
// no separate check for it.
bool supports(const orv::Reference<orv::XInterface>& x, const char16_t* pService)
{
    orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY);
    return xInfo.is() && xInfo->supportsService(OUString(pService));
}

// Takes a snapshot of the section's elements in index order. An entry that is no report component
// stays in the list as a null reference, so a caller has to test an element before using it. A
// section that cannot be indexed gives an empty list.
std::vector<orv::Reference<report::XReportComponent>>
elementsOf(const orv::Reference<report::XSection>& xSection)
{
    std::vector<orv::Reference<report::XReportComponent>> aElements;
    orv::Reference<container::XIndexAccess> xAccess(xSection, orv::QUERY);
    if (!xAccess.is())
        return aElements;
    const sal_Int32 nCount = xAccess->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<report::XReportComponent> xElement(xAccess->getByIndex(i), orv::QUERY);
        aElements.push_back(xElement);
    }
    return aElements;
}

// Splits the two ways an element is exported: shapes stay out of the table grid and go through the
// shape exporter, while the rest take part in the grid and get cell styles.
bool isShape(const orv::Reference<report::XReportComponent>& x)
{
    return orv::Reference<report::XShape>(x, orv::QUERY).is();
}

// A type with a preset is written with the preset's path, equations and handles, so that a
// reader without a table of types draws the same outline.
EnhancedGeometryData presetGeometry(const OUString& rType)
{
    EnhancedGeometryData aData;
    // A type without a preset gives empty data, with neither attributes nor elements.
    if (!qdr::FindCustomShapePreset(rType))
        return aData;
    // The geometry to complete starts with nothing but the type, so the result holds the preset's
    // values and none of the changes made to a particular shape.
    QdrCustomShapeGeometry aTyped;
    aTyped.Set(u"draw:type", rType);
    const auto utf8 = [](const QdrCustomShapeGeometry::Properties& rProperties)
    {
        EnhancedGeometryData::Attributes a;
        for (const auto& [aName, aValue] : rProperties)
            a.emplace_back(std::string(aName.toUtf8()), std::string(aValue.toUtf8()));
        return a;
    };
    const QdrCustomShapeGeometry aComplete = qdr::CompleteCustomShapeGeometry(aTyped);
    aData.aAttributes = utf8(aComplete.aProperties);
    for (const QdrCustomShapeGeometry::Element& e : aComplete.aElements)
        aData.aElements.push_back({std::string(e.aName.toUtf8()), utf8(e.aProperties)});
    return aData;
}

// The extent a vertical line reaches into its columns: half its width, truncated.
sal_Int32 rightEdgeOf(const orv::Reference<report::XReportComponent>& xElement)
{
    orv::Reference<report::XFixedLine> xLine(xElement, orv::QUERY);
    // A vertical line at 5000 with width 101 ends at 5000 + 50 = 5050. Any other element, a
    // horizontal line included, ends at its position plus its full width.
    if (xLine.is() && xLine->getOrientation() == 1)
        return xElement->getPositionX() + xElement->getWidth() / 2;
    return xElement->getPositionX() + xElement->getWidth();
}

// The list must be sorted, since the search is binary. The result is the index of the first border
// not less than the value: in {2000, 5000, 8000, 19000}, 5000 gives 1. A value beyond the last
// border gives the list's size, so a caller has to check the range.
sal_Int32 indexOf(const std::vector<sal_Int32>& rList, sal_Int32 nValue)
{
    return sal_Int32(std::lower_bound(rList.begin(), rList.end(), nValue) - rList.begin());
}

// Sorting comes first because std::unique drops only neighbouring duplicates: {5000, 0, 5000}
// becomes {0, 5000, 5000} and then {0, 5000}. Without this, two elements sharing an edge would
// produce a column or row of zero size.
void sortUnique(std::vector<sal_Int32>& rList)
{
    std::sort(rList.begin(), rList.end());
    rList.erase(std::unique(rList.begin(), rList.end()), rList.end());
}

// The result is a view into the caller's text and must not outlive it. Text made of nothing but
// blanks gives an empty view.
std::string_view trim(std::string_view a)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!a.empty() && isSpace(a.front()))
        a.remove_prefix(1);
    while (!a.empty() && isSpace(a.back()))
        a.remove_suffix(1);
    return a;
}

// A property's value; void when the object has no such property.
orv::Any propertyValue(const orv::Reference<beans::XPropertySet>& xSet, std::string_view aName)
{
    if (!xSet.is())
        return {};
    try
    {
        return xSet->getPropertyValue(OUString::fromUtf8(aName));
    }
    catch (const beans::UnknownPropertyException&)
    {
        return {}; // a line has the format record without its character attributes
    }
}

// A control's alignment (0 left, 1 centred, 2 right) as the paragraph style's code (0 left,
// 3 centred, 1 right); other codes stay as they are.
sal_Int16 styleAdjustOf(sal_Int16 nControl)
{
    switch (nControl)
    {
    case 1:
        return 3;
    case 2:
        return 1;
    default:
        return nControl;
    }
}

// Names each data style by its format key.
std::string dataStyleName(sal_Int32 nKey)
{
    // collectCellStyle refers to a data style by this name and exportDataStyles writes it, so both
    // have to build it here. Key 5 gives "N5".
    return "N" + std::to_string(nKey);
}

// The properties of a field's format in its number formats; null without them.
orv::Reference<beans::XPropertySet>
formatOf(const orv::Reference<com::tav::quor::report::XFormattedField>& xField)
{
    try
    {
        if (const auto xSupplier = xField->getFormatsSupplier(); xSupplier.is())
            if (const auto xFormats = xSupplier->getNumberFormats(); xFormats.is())
                return xFormats->getByKey(xField->getFormatKey());
    }
    catch (const orv::Exception&)
    {
        // a key the formats do not know is described as the general number format
        cppo::logDroppedException();
    }
    // Reached when the field has no formats supplier, the supplier has no formats, or the lookup
    // of the key throws. Callers then go on with an empty format code or a type of 0.
    return nullptr;
}
} // namespace

// ---- services

ORptExport::ORptExport(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                       std::uint16_t nExportFlags)
    : QvXMLExport(xFactory, OUString(IMPL_EXPORT), XML_REPORT,
                  std::uint16_t(nExportFlags | EXPORT_OASIS))
{
    // Read back from the base class, so the tests below see the flags in force, including the one
    // added to the argument above.
    const std::uint16_t nFlags = getExportFlags();
    XMLNamespaceMap& rMap = GetNamespaceMap();
    for (XMLNamespaceKey nKey :
         {XML_NAMESPACE_OFFICE, XML_NAMESPACE_TEXT, XML_NAMESPACE_TABLE, XML_NAMESPACE_DRAW,
          XML_NAMESPACE_NUMBER, XML_NAMESPACE_SVG, XML_NAMESPACE_FORM, XML_NAMESPACE_OFFICE_EXT,
          XML_NAMESPACE_REPORT})
        rMap.AddStandard(nKey);
    // The remaining prefixes are declared only for streams whose parts use them. A stream of
    // settings alone, for example, gets the xlink and config prefixes but neither style nor fo.
    if (nFlags & (EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES | EXPORT_CONTENT |
                  EXPORT_FONTDECLS))
        rMap.AddStandard(XML_NAMESPACE_STYLE);
    if (nFlags & (EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES | EXPORT_FONTDECLS))
        rMap.AddStandard(XML_NAMESPACE_FO);
    if (nFlags & (EXPORT_META | EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES |
                  EXPORT_CONTENT | EXPORT_SCRIPTS | EXPORT_SETTINGS))
        rMap.AddStandard(XML_NAMESPACE_XLINK);
    if (nFlags & EXPORT_SETTINGS)
        rMap.AddStandard(XML_NAMESPACE_CONFIG);

    // The families have to exist before collectAutoStyles adds the first style. The short text at
    // the end of each call is the prefix for the names the pool generates in that family.
    QvXMLAutoStylePool& rPool = GetAutoStylePool();
    rPool.AddFamily(FAMILY_PARAGRAPH, std::string(GetXMLToken(XML_PARAGRAPH)), "P");
    rPool.AddFamily(FAMILY_CELL, std::string(GetXMLToken(XML_TABLE_CELL)), "ce");
    rPool.AddFamily(FAMILY_COLUMN, std::string(GetXMLToken(XML_TABLE_COLUMN)), "co");
    rPool.AddFamily(FAMILY_ROW, std::string(GetXMLToken(XML_TABLE_ROW)), "ro");
    rPool.AddFamily(FAMILY_TABLE, std::string(GetXMLToken(XML_TABLE)), "ta");
    m_aShapeExport.AddFamily();
    m_aShapeExport.SetGeometryCompleter(presetGeometry);
    // The callback holds a bare pointer to this exporter. That works because the shape exporter is
    // a member and ends together with it.
    m_aShapeExport.SetObjectLinkWriter([this](const OUString& rName) { return objectLink(rName); });
}

OUString ORptExport::getImplementationName_Static()
{
    return OUString(IMPL_EXPORT);
}
OUString ORptExport::getSettingsImplementationName()
{
    return OUString(IMPL_SETTINGS);
}
OUString ORptExport::getContentImplementationName()
{
    return OUString(IMPL_CONTENT);
}
OUString ORptExport::getStylesImplementationName()
{
    return OUString(IMPL_STYLES);
}
OUString ORptExport::getMetaImplementationName()
{
    return OUString(IMPL_META);
}
OUString ORptExport::getFullImplementationName()
{
    return OUString(IMPL_FULL);
}

orv::Sequence<OUString> ORptExport::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.document.ExportFilter")};
}

orv::Reference<orv::XInterface>
ORptExport::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The plain filter covers the content with the fonts and automatic styles it refers to. Named
    // styles, settings and metadata have create functions of their own.
    return make(xContext, EXPORT_FONTDECLS | EXPORT_CONTENT | EXPORT_AUTOSTYLES);
}
orv::Reference<orv::XInterface>
ORptExport::createSettings(const orv::Reference<orv::XComponentContext>& xContext)
{
    return make(xContext, EXPORT_SETTINGS);
}
orv::Reference<orv::XInterface>
ORptExport::createContent(const orv::Reference<orv::XComponentContext>& xContext)
{
    return make(xContext, EXPORT_CONTENT);
}
orv::Reference<orv::XInterface>
ORptExport::createStyles(const orv::Reference<orv::XComponentContext>& xContext)
{
    // Master pages and automatic styles go together here: the page layout is written among the
    // automatic styles, but only when the master styles flag is set.
    return make(xContext, EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES |
                              EXPORT_FONTDECLS | EXPORT_OASIS);
}
orv::Reference<orv::XInterface>
ORptExport::createMeta(const orv::Reference<orv::XComponentContext>& xContext)
{
    return make(xContext, EXPORT_META);
}
orv::Reference<orv::XInterface>
ORptExport::createFull(const orv::Reference<orv::XComponentContext>& xContext)
{
    return make(xContext, EXPORT_ALL);
}

// Sorts the arguments by the interfaces they offer, not by position. The base class gets them
// first, and this class then keeps what it needs itself: the handler for data styles, the resolver
// for embedded objects and the base URI for image links.
void ORptExport::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    QvXMLExport::initialize(rArguments);
    bool bHandler = false;
    for (const orv::Any& r : rArguments)
    {
        orv::Reference<com::tav::quor::xml::sax::XDocumentHandler> xHandler;
        orv::Reference<beans::XPropertySet> xInfo;
        orv::Reference<document::XEmbeddedObjectResolver> xObjects;
        // Only the first handler in the list is kept. A later argument that is also a handler
        // falls through to the other two tests, so it can still serve as resolver or property set.
        if ((r >>= xHandler) && xHandler.is() && !bHandler)
        {
            m_xHandler = xHandler;
            bHandler = true;
        }
        else if ((r >>= xObjects) && xObjects.is())
            m_xObjectResolver = xObjects;
        else if ((r >>= xInfo) && xInfo.is())
            propertyValue(xInfo, "BaseURI") >>= m_aBaseURI;
    }
}

// Turns an object's persist name into the link written for it. The resolver's answer comes first;
// with no resolver, or when it throws, the link is built from the name alone, so "Object 1"
// becomes "./Object 1".
std::string ORptExport::objectLink(const OUString& rPersistName)
{
    if (m_xObjectResolver.is())
    {
        try
        {
            return exportUtf8(m_xObjectResolver->resolveEmbeddedObjectURL(
                OUString(qvx::EMBEDDED_OBJECT_URL_PREFIX) + rPersistName));
        }
        catch (const orv::Exception&)
        {
            // An object whose data is missing keeps its link, so that a later save finds it.
            cppo::logDroppedException();
        }
    }
    return "./" + exportUtf8(rPersistName);
}

// Has to run before the export hooks, which work on the definition stored here. For a document
// that is no report definition the reference ends up null, and collecting styles as well as
// writing the body then do nothing.
void ORptExport::setSourceDocument(const orv::Reference<lang::XComponent>& xDocument)
{
    m_xReportDefinition.set(xDocument, orv::QUERY);
    QvXMLExport::setSourceDocument(xDocument);
}

// An object can be reached through several interfaces whose pointers differ. Asking for the base
// interface gives one pointer per object, so an entry stored while styles are collected is found
// again when the body is written, whichever interface is at hand then.
ORptExport::Key ORptExport::keyOf(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<orv::XInterface> xNormal(x, orv::QUERY);
    return xNormal.get();
}

// Returns null for a section that was not collected. The pointer refers into the map and is valid
// as long as the section's entry stays there.
const ORptExport::SectionGrid*
ORptExport::getSectionGrid(const orv::Reference<report::XSection>& xSection) const
{
    auto it = m_aSectionGrids.find(keyOf(xSection));
    return it == m_aSectionGrids.end() ? nullptr : &it->second;
}

// The report's page style ("Default" of "PageStyles") holds the page; a definition that
// answers the page properties itself overrides it, and without either the office's default
// page (A4, 2 cm margins) serves.
ORptExport::PageGeometry ORptExport::getPageGeometry() const
{
    PageGeometry aPage;
    const auto read =
        [](const orv::Reference<beans::XPropertySet>& xSet, PageGeometry& rPage, bool bSize)
    {
        const orv::Reference<beans::XPropertySetInfo> xInfo =
            xSet.is() ? xSet->getPropertySetInfo() : nullptr;
        if (!xInfo.is())
            return;
        // Overwrites a value only if the property exists, converts to a number and is not
        // negative. In any other case the value set before stays, which is how the default page
        // shows through where a style is incomplete.
        const auto take = [&](const char16_t* pName, sal_Int32& rValue)
        {
            sal_Int32 n = 0;
            if (xInfo->hasPropertyByName(OUString(pName)) &&
                (xSet->getPropertyValue(OUString(pName)) >>= n) && n >= 0)
                rValue = n;
        };
        // The flag also covers background, numbering and page usage. It is set for the page style
        // and not for the definition, from which only the four margins are taken.
        if (bSize)
        {
            take(u"Width", rPage.nWidth);
            take(u"Height", rPage.nHeight);
            bool bTransparent = true;
            // -1 stands for no colour, so it is ruled out before the mask. The mask keeps the low
            // three bytes: 0x7F336699 becomes 0x336699, which is never negative, and so a negative
            // nBackground can mean that no colour is to be written.
            sal_Int32 nColor = -1;
            if (xInfo->hasPropertyByName(u"BackTransparent") &&
                xInfo->hasPropertyByName(u"BackColor") &&
                (xSet->getPropertyValue(u"BackTransparent") >>= bTransparent) && !bTransparent &&
                (xSet->getPropertyValue(u"BackColor") >>= nColor) && nColor != -1)
                rPage.nBackground = nColor & 0xFFFFFF;
        }
        if (bSize)
        {
            sal_Int16 nType = 0;
            if (xInfo->hasPropertyByName(u"NumberingType") &&
                (xSet->getPropertyValue(u"NumberingType") >>= nType))
                rPage.oNumbering = nType;
            style::PageStyleLayout eLayout{};
            if (xInfo->hasPropertyByName(u"PageStyleLayout") &&
                (xSet->getPropertyValue(u"PageStyleLayout") >>= eLayout))
                rPage.nUsage = static_cast<sal_Int16>(eLayout);
        }
        take(u"LeftMargin", rPage.nLeftMargin);
        take(u"RightMargin", rPage.nRightMargin);
        take(u"TopMargin", rPage.nTopMargin);
        take(u"BottomMargin", rPage.nBottomMargin);
    };
    try
    {
        // The definition is read after the page style, so margins it answers itself replace those
        // of the style.
        const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(m_xReportDefinition,
                                                                      orv::QUERY);
        if (xFamilies.is())
        {
            const orv::Reference<container::XNameAccess> xPages(
                xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY);
            if (xPages.is() && xPages->hasByName(u"Default"))
                read(orv::Reference<beans::XPropertySet>(xPages->getByName(u"Default"), orv::QUERY),
                     aPage, true);
        }
    }
    catch (const container::NoSuchElementException&)
    {
        // A definition without page styles keeps the default page.
        cppo::logDroppedException();
    }
    // This read is outside the try block, so it also takes place when the page styles are missing.
    read(orv::Reference<beans::XPropertySet>(m_xReportDefinition, orv::QUERY), aPage, false);
    return aPage;
}

// ---- formulas

std::string ORptExport::normaliseFormula(const OUString& rFormula)
{
    // A formula that consists of the bare prefix has no content and is treated as empty; any other
    // text passes unchanged.
    std::string a = exportUtf8(rFormula);
    return a == "rpt:" ? std::string() : a;
}

// Finds the marker anywhere in the formula, so a field that mixes text and page numbers is
// recognised as well as one holding the marker alone.
bool ORptExport::holdsPageMarker(std::string_view aFormula)
{
    return aFormula.find("PageNumber()") != std::string_view::npos ||
           aFormula.find("PageCount()") != std::string_view::npos;
}

// Returns true, and adds no attribute, when the formula contains a page marker. writeCellContent
// uses that answer to write the field as fixed content with page fields in its text. An empty
// formula still gets its attribute, with an empty value.
bool ORptExport::writeFormulaAttribute(XMLTokenEnum eName, const OUString& rFormula)
{
    const std::string aFormula = normaliseFormula(rFormula);
    if (holdsPageMarker(aFormula))
        return true;
    AddAttribute(XML_NAMESPACE_REPORT, eName, aFormula);
    return false;
}

// ---- the hooks

void ORptExport::SetBodyAttributes()
{
    // The attributes collected here go to the next element that is opened, so this hook must not
    // open one itself.
    writeReportAttributes(m_xReportDefinition);
}

void ORptExport::ExportFontDecls_()
{
    // The font pool is filled while the cell styles are collected. Collecting has to come first,
    // or the font declarations would lack the fonts used by the controls.
    collectAutoStyles();
    QvXMLExport::ExportFontDecls_();
}

void ORptExport::ExportStyles_(bool bUsed)
{
    // The base class writes its styles before the attribute is added. The other way round, the
    // attribute would land on the first element the base class opens.
    QvXMLExport::ExportStyles_(bUsed);
    // the default drawing style
    AddAttribute(XML_NAMESPACE_STYLE, XML_FAMILY, XML_GRAPHIC);
    QvXMLElementExport aDefault(*this, XML_NAMESPACE_STYLE, XML_DEFAULT_STYLE);
}

void ORptExport::ExportAutoStyles_()
{
    if (getExportFlags() & EXPORT_CONTENT)
    {
        // Does nothing if the font declarations have already triggered it. The call is still
        // needed for an export that writes no font declarations, since the pool would otherwise be
        // empty here.
        collectAutoStyles();
        for (sal_Int32 nFamily : {FAMILY_TABLE, FAMILY_COLUMN, FAMILY_ROW, FAMILY_CELL})
            GetAutoStylePool().exportXML(nFamily, *this);
        m_aShapeExport.exportAutoStyles();
        exportDataStyles();
    }
    // The layout belongs with the automatic styles but is needed only by the master page, hence
    // the separate flag.
    if (getExportFlags() & EXPORT_MASTERSTYLES)
        exportPageLayout();
}

void ORptExport::ExportMasterStyles_()
{
    // Attributes gather until the next element object is constructed, and that element is closed
    // when the object is destroyed. This order of attributes first and element second applies
    // throughout the exporter.
    AddAttribute(XML_NAMESPACE_STYLE, XML_NAME, MASTER_PAGE_NAME);
    AddAttribute(XML_NAMESPACE_STYLE, XML_PAGE_LAYOUT_NAME, PAGE_LAYOUT_NAME);
    QvXMLElementExport aMaster(*this, XML_NAMESPACE_STYLE, XML_MASTER_PAGE);
}

// The view data of the current controller, else the last view the report was handed or
// collected; a report without a view writes no settings.
void ORptExport::ExportSettings_()
{
    orv::Sequence<beans::PropertyValue> aView;
    const orv::Reference<frame::XModel> xModel(m_xReportDefinition, orv::QUERY);
    const orv::Reference<frame::XController> xController =
        xModel.is() ? xModel->getCurrentController() : nullptr;
    // A controller takes precedence even if its view data turns out empty: the stored views are
    // consulted only when there is no controller at all.
    if (xController.is())
        xController->getViewData() >>= aView;
    else if (const orv::Reference<document::XViewDataSupplier> xSupplier(m_xReportDefinition,
                                                                         orv::QUERY);
             xSupplier.is())
    {
        const orv::Reference<container::XIndexAccess> xViews = xSupplier->getViewData();
        // The last entry is taken, so with three stored views index 2 is read. The count is tested
        // first because an empty list would make the index -1.
        if (xViews.is() && xViews->getCount() > 0)
            xViews->getByIndex(xViews->getCount() - 1) >>= aView;
    }
    if (!aView.hasElements())
        return;
    exportSettingsSet(VIEW_SETTINGS, aView);
}

// A set of settings: booleans, numbers and texts as items, nested sets as sets; a value of
// another kind, or none, is left out.
void ORptExport::exportSettingsSet(const std::string& rName,
                                   const orv::Sequence<beans::PropertyValue>& rValues)
{
    AddAttribute(XML_NAMESPACE_CONFIG, XML_NAME, rName);
    // The set's element stays open until the method returns, so the items and the sets written by
    // the recursive call end up inside it.
    QvXMLElementExport aSet(*this, XML_NAMESPACE_CONFIG, XML_CONFIG_ITEM_SET);
    for (const beans::PropertyValue& r : rValues)
    {
        std::string aType, aValue;
        sal_Int32 nValue = 0;
        bool bValue = false;
        OUString sValue;
        orv::Sequence<beans::PropertyValue> aNested;
        if (r.Value >>= aNested)
        {
            exportSettingsSet(exportUtf8(r.Name), aNested);
            continue;
        }
        if (r.Value >>= bValue)
        {
            aType = "boolean";
            aValue = bValue ? "true" : "false";
        }
        else if (r.Value >>= nValue)
        {
            // Short values are widened to sal_Int32 when extracted, so the width has to be read
            // from the value's own type to keep "short" apart from "int".
            aType = r.Value.getValueTypeClass() == orv::TypeClass_SHORT ? "short" : "int";
            aValue = std::to_string(nValue);
        }
        else if (r.Value >>= sValue)
        {
            aType = "string";
            aValue = exportUtf8(sValue);
        }
        else
            continue;
        AddAttribute(XML_NAMESPACE_CONFIG, XML_NAME, exportUtf8(r.Name));
        AddAttribute(XML_NAMESPACE_CONFIG, XML_TYPE, aType);
        QvXMLElementExport aItem(*this, XML_NAMESPACE_CONFIG, XML_CONFIG_ITEM);
        Characters(aValue);
    }
}

void ORptExport::ExportContent_()
{
    writeReportBody(m_xReportDefinition);
}

// Writes two nested elements: the layout with its name and usage, and inside it the properties.
// The measures must be added after the first element is opened, or they would land on the layout
// itself.
void ORptExport::exportPageLayout()
{
    const PageGeometry aPage = getPageGeometry();
    const XMLUnitConverter& rConv = GetMM100UnitConverter();
    AddAttribute(XML_NAMESPACE_STYLE, XML_NAME, PAGE_LAYOUT_NAME);
    if (const auto oUsage = ExportEnum(GetPageUsageOptions(), aPage.nUsage))
        AddAttribute(XML_NAMESPACE_STYLE, XML_PAGE_USAGE, *oUsage);
    QvXMLElementExport aLayout(*this, XML_NAMESPACE_STYLE, XML_PAGE_LAYOUT);
    AddAttribute(XML_NAMESPACE_FO, XML_PAGE_WIDTH, rConv.ConvertMeasureToXML(aPage.nWidth));
    AddAttribute(XML_NAMESPACE_FO, XML_PAGE_HEIGHT, rConv.ConvertMeasureToXML(aPage.nHeight));
    AddAttribute(XML_NAMESPACE_FO, XML_MARGIN_LEFT, rConv.ConvertMeasureToXML(aPage.nLeftMargin));
    AddAttribute(XML_NAMESPACE_FO, XML_MARGIN_RIGHT, rConv.ConvertMeasureToXML(aPage.nRightMargin));
    AddAttribute(XML_NAMESPACE_FO, XML_MARGIN_TOP, rConv.ConvertMeasureToXML(aPage.nTopMargin));
    AddAttribute(XML_NAMESPACE_FO, XML_MARGIN_BOTTOM,
                 rConv.ConvertMeasureToXML(aPage.nBottomMargin));
    if (aPage.nBackground >= 0)
        AddAttribute(XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, ExportColor(aPage.nBackground));
    // An unset numbering type and a type without a matching format both leave the attribute out.
    if (const auto oFormat =
            aPage.oNumbering ? ExportPageNumbering(*aPage.oNumbering) : std::nullopt)
        AddAttribute(XML_NAMESPACE_STYLE, XML_NUM_FORMAT, *oFormat);
    QvXMLElementExport aProperties(*this, XML_NAMESPACE_STYLE, XML_PAGE_LAYOUT_PROPERTIES);
}

// Every key in use as the data style its format code describes; a code's further sections are
// styles of their own ("N<key>P1", "N<key>P2") that the key's style maps to. The
// library writes elements by token only, and these have none: they go to the handler directly.
void ORptExport::exportDataStyles()
{
    // The handler comes from initialize. Without one the data styles cannot be written, and the
    // method leaves the stream as it is.
    if (!m_xHandler.is())
        return;
    const XMLNamespaceMap& rMap = GetNamespaceMap();
    auto qname = [&](XMLNamespaceKey nKey, std::string_view aLocal)
    { return OUString::fromUtf8(rMap.GetQNameByKey(nKey, aLocal)); };
    // Writes an element without content. Since the library does not track elements sent straight
    // to the handler, start and end have to be paired here by hand.
    auto element = [&](XMLNamespaceKey nKey, std::string_view aLocal,
                       const std::vector<std::pair<OUString, std::string>>& rAttributes)
    {
        rtl::Reference<QvXMLAttributeList> xAttributes(new QvXMLAttributeList);
        for (const auto& [aName, aValue] : rAttributes)
            xAttributes->AddAttribute(aName, OUString::fromUtf8(aValue));
        m_xHandler->startElement(qname(nKey, aLocal), xAttributes.get());
        m_xHandler->endElement(qname(nKey, aLocal));
    };
    // Writes the parts in a fixed order: text colour, then the parts of the format code, then the
    // maps to other styles. An empty colour or an empty part text produces no output.
    auto writeStyle = [&](const std::string& rName, const NumberStyle& rStyle,
                          const std::vector<std::pair<std::string, std::string>>& rMaps)
    {
        rtl::Reference<QvXMLAttributeList> xStyleAttributes(new QvXMLAttributeList);
        xStyleAttributes->AddAttribute(qname(XML_NAMESPACE_STYLE, "name"),
                                       OUString::fromUtf8(rName));
        const OUString aStyleName = qname(XML_NAMESPACE_NUMBER, rStyle.aElement);
        m_xHandler->startElement(aStyleName, xStyleAttributes.get());
        if (!rStyle.aColor.empty())
            element(XML_NAMESPACE_STYLE, "text-properties",
                    {{qname(XML_NAMESPACE_FO, "color"), rStyle.aColor}});
        for (const NumberStylePart& rPart : rStyle.aParts)
        {
            rtl::Reference<QvXMLAttributeList> xAttributes(new QvXMLAttributeList);
            for (const auto& [aName, aValue] : rPart.aAttributes)
                xAttributes->AddAttribute(qname(XML_NAMESPACE_NUMBER, aName),
                                          OUString::fromUtf8(aValue));
            const OUString aName = qname(XML_NAMESPACE_NUMBER, rPart.aElement);
            m_xHandler->startElement(aName, xAttributes.get());
            if (!rPart.aText.empty())
                m_xHandler->characters(OUString::fromUtf8(rPart.aText));
            m_xHandler->endElement(aName);
        }
        for (const auto& [aCondition, aApplied] : rMaps)
            element(XML_NAMESPACE_STYLE, "map",
                    {{qname(XML_NAMESPACE_STYLE, "condition"), aCondition},
                     {qname(XML_NAMESPACE_STYLE, "apply-style-name"), aApplied}});
        m_xHandler->endElement(aStyleName);
    };
    for (const auto& [nKey, aCode] : m_aDataStyles)
    {
        // An empty code, stored when the format could not be read, is described as "General". The
        // list must hold at least one section, because its front is used below.
        const std::vector<NumberStyle> aSections = describeNumberFormatSections(
            aCode.isEmpty() ? std::string("General") : exportUtf8(aCode));
        std::vector<std::pair<std::string, std::string>> aMaps;
        // The loop starts at 1, as section 0 becomes the key's own style. With key 5 and three
        // sections, "N5P1" and "N5P2" are written first, and "N5" follows with two maps to them,
        // so a style is there before it is referred to.
        for (std::size_t i = 1; i < aSections.size(); ++i)
        {
            const std::string aName = dataStyleName(nKey) + "P" + std::to_string(i);
            writeStyle(aName, aSections[i], {});
            aMaps.emplace_back(aSections[i].aCondition, aName);
        }
        writeStyle(dataStyleName(nKey), aSections.front(), aMaps);
    }
}

// ---- style collection and the grid

void ORptExport::collectAutoStyles()
{
    // Two hooks call this method. A second pass would append the column and row style names to the
    // lists once more, and they would no longer match the grid.
    if (m_bStylesCollected)
        return;
    m_bStylesCollected = true;
    if (!m_xReportDefinition.is())
        return;
    // A definition whose parent is a section is itself a component of another report and gets a
    // cell style of its own. A report at the top has no such parent.
    orv::Reference<container::XChild> xChild(m_xReportDefinition, orv::QUERY);
    if (xChild.is() && orv::Reference<report::XSection>(xChild->getParent(), orv::QUERY).is())
        collectCellStyle(orv::Reference<beans::XPropertySet>(m_xReportDefinition, orv::QUERY), {});
    collectSectionStyles(m_xReportDefinition);
}

// Uses the same switches as writeReportBody. If the two got out of step, a section would be
// written without its grid, or a grid would be built for a section that does not appear.
void ORptExport::collectSectionStyles(const orv::Reference<report::XReportDefinition>& xReport)
{
    if (xReport->getReportHeaderOn())
        buildSectionGrid(xReport->getReportHeader());
    if (xReport->getPageHeaderOn())
        buildSectionGrid(xReport->getPageHeader());
    collectGroupStyles(xReport, 0);
    if (xReport->getPageFooterOn())
        buildSectionGrid(xReport->getPageFooter());
    if (xReport->getReportFooterOn())
        buildSectionGrid(xReport->getReportFooter());
}

void ORptExport::collectGroupStyles(const orv::Reference<report::XReportDefinition>& xReport,
                                    sal_Int32 nIndex)
{
    // Past the last group the recursion reaches the detail section. With two groups the order is
    // header 0, header 1, detail, footer 1, footer 0, the same as in writeGroupLevel.
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    if (!xGroups.is() || nIndex >= xGroups->getCount())
    {
        buildSectionGrid(xReport->getDetail());
        return;
    }
    orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(nIndex), orv::QUERY);
    if (!xGroup.is())
        return;
    if (xGroup->getHeaderOn())
        buildSectionGrid(xGroup->getHeader());
    collectGroupStyles(xReport, nIndex + 1);
    if (xGroup->getFooterOn())
        buildSectionGrid(xGroup->getFooter());
}

// Turns free positions into table cells. The edges of the elements become column and row borders,
// neighbouring borders give the widths and heights for the styles, and each element that fits is
// then placed in the cells between its own borders.
void ORptExport::buildSectionGrid(const orv::Reference<report::XSection>& xSection)
{
    if (!xSection.is())
        return;
    collectSectionStyle(xSection);

    const PageGeometry aPage = getPageGeometry();
    // With a page 21000 wide and margins of 2000 the borders start as {2000, 19000}. An element at
    // 5000 with width 3000 adds 5000 and 8000, which makes three columns of 3000, 3000 and 11000.
    // The rows start from 0 and the section's height and grow in the same way.
    std::vector<sal_Int32> aColumns{aPage.nLeftMargin, aPage.nWidth - aPage.nRightMargin};
    std::vector<sal_Int32> aRows{0, xSection->getHeight()};
    const auto aElements = elementsOf(xSection);
    for (const auto& xElement : aElements)
    {
        if (!xElement.is() || isShape(xElement))
            continue;
        const sal_Int32 nX = xElement->getPositionX();
        aColumns.push_back(nX);
        // A vertical line is placed up to half its width, so that point must be a border as well.
        // Otherwise the lookup further down would return the next border and the line would take
        // up too many columns.
        if (orv::Reference<report::XFixedLine> xLine(xElement, orv::QUERY);
            xLine.is() && xLine->getOrientation() == 1)
            aColumns.push_back(rightEdgeOf(xElement));
        aColumns.push_back(nX + xElement->getWidth());
        aRows.push_back(xElement->getPositionY());
        aRows.push_back(xElement->getPositionY() + xElement->getHeight());
    }
    sortUnique(aColumns);
    sortUnique(aRows);

    const Key nKey = keyOf(xSection);
    // n borders enclose n - 1 cells. Neither count can go below zero, since both lists start with
    // two values and keep at least one after duplicates are removed.
    const std::size_t nGridColumns = aColumns.size() - 1;
    const std::size_t nGridRows = aRows.size() - 1;
    auto [itGrid, bNew] = m_aSectionGrids.try_emplace(nKey);
    if (bNew)
        itGrid->second.assign(nGridRows, GridRow{false, std::vector<GridCell>(nGridColumns)});
    SectionGrid& rGrid = itGrid->second;

    QvXMLAutoStylePool& rPool = GetAutoStylePool();
    std::vector<std::string>& rColumnNames = m_aColumnStyleNames[nKey];
    for (std::size_t i = 0; i + 1 < aColumns.size(); ++i)
    {
        // The getter below answers any property name with this width. A further property in the
        // column map would therefore receive the width too. The row styles work the same way with
        // the height.
        const orv::Any aWidth(sal_Int32(aColumns[i + 1] - aColumns[i]));
        rColumnNames.push_back(
            rPool.Add(FAMILY_COLUMN, mapStates(GetColumnStyleProps(), XML_TABLE_COLUMN_PROPERTIES,
                                               {}, [&](std::string_view) { return aWidth; })));
    }
    std::vector<std::string>& rRowNames = m_aRowStyleNames[nKey];
    for (std::size_t i = 0; i + 1 < aRows.size(); ++i)
    {
        const orv::Any aHeight(sal_Int32(aRows[i + 1] - aRows[i]));
        rRowNames.push_back(
            rPool.Add(FAMILY_ROW, mapStates(GetRowStyleProps(), XML_TABLE_ROW_PROPERTIES, {},
                                            [&](std::string_view) { return aHeight; })));
    }

    for (const auto& xElement : aElements)
    {
        if (!xElement.is() || isShape(xElement))
            continue;
        // The borders were collected from the same positions, so the lookups hit them exactly. In
        // the example above, 5000 and 8000 give x1 = 1 and x2 = 2: one column, starting at index
        // 1.
        const sal_Int32 x1 = indexOf(aColumns, xElement->getPositionX());
        const sal_Int32 x2 = indexOf(aColumns, rightEdgeOf(xElement));
        const sal_Int32 y1 = indexOf(aRows, xElement->getPositionY());
        const sal_Int32 y2 = indexOf(aRows, xElement->getPositionY() + xElement->getHeight());
        // Leaves out elements without height and those reaching past the grid. This has to come
        // before the loops below, which index the rows and cells without further checks.
        if (y1 >= y2 || sal_Int32(rGrid.size()) < y2 || sal_Int32(rGrid[y1].aCells.size()) < x2)
            continue;
        // The first element in section order keeps its cells. A later one that would cover any of
        // them is left out of the table, since a cell can hold one element.
        bool bOverlaps = false;
        for (sal_Int32 y = y1; y < y2 && !bOverlaps; ++y)
            for (sal_Int32 x = x1; x < x2 && !bOverlaps; ++x)
                bOverlaps = rGrid[y].aCells[x].xElement.is();
        if (bOverlaps)
            continue;
        for (sal_Int32 y = y1; y < y2; ++y)
        {
            for (sal_Int32 x = x1; x < x2; ++x)
                rGrid[y].aCells[x] = GridCell();
            // Marks the whole block of rows. writeSectionGrid writes an unmarked row as a single
            // cell across the table, which would cut through an element that spans rows.
            rGrid[y].bHasContent = true;
        }
        if (x1 < x2)
        {
            // The element and its spans are stored in the top left cell only. A block of two
            // columns and three rows gets nColSpan 2 and nRowSpan 3 there, and its other cells
            // stay empty.
            GridCell& rCell = rGrid[y1].aCells[x1];
            rCell.nColSpan = x2 - x1;
            rCell.nRowSpan = y2 - y1;
            rCell.xElement = xElement;
        }
    }

    // A cell spanning rows passes its column span down, so the rows below it skip as many
    // columns.
    for (auto& [nSection, rEachGrid] : m_aSectionGrids)
        for (std::size_t y = 0; y < rEachGrid.size(); ++y)
        {
            if (!rEachGrid[y].bHasContent)
                continue;
            for (std::size_t x = 0; x < rEachGrid[y].aCells.size(); ++x)
            {
                // For a cell with nRowSpan 3 and nColSpan 2, k runs over 1 and 2, and the cells
                // below in the same column get nColSpan 2. Their element and row span are not
                // touched. The second condition stops the loop at the last row.
                const sal_Int32 n = rEachGrid[y].aCells[x].nRowSpan;
                for (sal_Int32 k = 1; k < n && y + k < rEachGrid.size(); ++k)
                    rEachGrid[y + k].aCells[x].nColSpan = rEachGrid[y].aCells[x].nColSpan;
            }
        }

    // Runs after the element loop and independently of it, so an element that found no place in
    // the grid still gets its style collected.
    collectComponentStyles(xSection);
}

void ORptExport::collectSectionStyle(const orv::Reference<report::XSection>& xSection)
{
    // The table family: the section's background (the text properties map has nothing a
    // section holds).
    std::vector<odfio::XMLPropertyState> aStates =
        mapStates(GetTableStyleProps(), XML_TABLE_PROPERTIES,
                  orv::Reference<beans::XPropertySet>(xSection, orv::QUERY), nullptr);
    // With no states there is no entry, and writeAutoStyleName later leaves the attribute out.
    if (!aStates.empty())
        m_aAutoStyleNames[keyOf(xSection)] =
            GetAutoStylePool().Add(FAMILY_TABLE, std::move(aStates));
}

void ORptExport::collectComponentStyles(const orv::Reference<report::XSection>& xSection)
{
    for (const auto& xElement : elementsOf(xSection))
    {
        if (!xElement.is())
            continue;
        if (isShape(xElement))
        {
            // drawing shapes carry graphic styles, none of the report's families
            m_aShapeExport.collectShapeAutoStyle(xElement);
            continue;
        }
        collectCellStyle(orv::Reference<beans::XPropertySet>(xElement, orv::QUERY), {});
        orv::Reference<report::XFormattedField> xField(xElement, orv::QUERY);
        orv::Reference<container::XIndexAccess> xConditions(xElement, orv::QUERY);
        if (!xField.is() || !xConditions.is())
            continue;
        // A format condition brings its own formatting but no number format. The field is passed
        // along so that collectCellStyle can take the format key from it.
        for (sal_Int32 i = 0; i < xConditions->getCount(); ++i)
            collectCellStyle(
                orv::Reference<beans::XPropertySet>(xConditions->getByIndex(i), orv::QUERY),
                xElement);
    }
}

// Builds one style out of cell, paragraph and text properties and stores its name under the
// object's key. xParentField is set for format conditions and null for an object that stands for
// itself.
void ORptExport::collectCellStyle(const orv::Reference<beans::XPropertySet>& xSet,
                                  const orv::Reference<report::XReportComponent>& xParentField)
{
    if (!xSet.is())
        return;
    orv::Reference<report::XReportControlFormat> xFormat(xSet, orv::QUERY);
    if (xFormat.is())
    {
        try
        {
            const com::tav::quor::awt::FontDescriptor aFont = xFormat->getFontDescriptor();
            GetFontAutoStylePool().Add({exportUtf8(aFont.Name), exportUtf8(aFont.StyleName),
                                        aFont.Family, aFont.Pitch, aFont.CharSet});
        }
        catch (const beans::UnknownPropertyException&)
        {
            // lines carry the format record without its font: they show no text
            cppo::logDroppedException();
        }
    }

    // The cell family: the cell map's properties (the number format goes on the style element
    // instead) and the paragraph extension's.
    std::vector<odfio::XMLPropertyState> aStates =
        mapStates(GetCellStyleProps(false), XML_TABLE_CELL_PROPERTIES, xSet, nullptr);
    const auto aParagraph = ExportParagraphProperties(
        [&](std::string_view aName)
        {
            orv::Any aValue = propertyValue(xSet, aName);
            sal_Int16 nAdjust = 0;
            // The control and the paragraph style number their alignments differently, so this one
            // property is converted on its way: a control's 2 for right goes out as 1. Other
            // values pass through unchanged.
            if (aName == "ParaAdjust" && (aValue >>= nAdjust))
                aValue <<= styleAdjustOf(nAdjust);
            return aValue;
        });
    orv::Reference<report::XFixedLine> xLine(xSet, orv::QUERY);
    if (xLine.is())
    {
        // A line shows as one border of its cell: a thin black line on the side it touches.
        const orv::Reference<report::XReportComponent> xComponent(xSet, orv::QUERY);
        // Lines are horizontal with a top border unless the tests below say otherwise. A vertical
        // line at position 0 uses the left border and one further in uses the right. A horizontal
        // line at 900 with height 100 in a section 1000 high ends at the lower edge and uses the
        // bottom border.
        const char16_t* pDrawn = u"BorderTop";
        if (xLine->getOrientation() == 1)
            pDrawn = xComponent->getPositionX() == 0 ? u"BorderLeft" : u"BorderRight";
        else
        {
            const orv::Reference<report::XSection> xSection = xComponent->getSection();
            if (xSection.is() &&
                xComponent->getPositionY() + xComponent->getHeight() == xSection->getHeight())
                pDrawn = u"BorderBottom";
        }
        // The border goes into a separate property set, so the report's own line is not changed by
        // the export.
        const orv::Reference<beans::XPropertySet> xBorders = GetBorderPropertySet();
        com::tav::quor::table::BorderLine aDrawn;
        aDrawn.OuterLineWidth = 2;
        xBorders->setPropertyValue(OUString(pDrawn), orv::Any(aDrawn));
        const auto aBorderStates =
            mapStates(GetCellStyleProps(false), XML_TABLE_CELL_PROPERTIES, xBorders, nullptr);
        aStates.insert(aStates.end(), aBorderStates.begin(), aBorderStates.end());
    }
    else
    {
        // Paragraph and text properties are added for anything but a line, which has no text to
        // format.
        aStates.insert(aStates.end(), aParagraph.begin(), aParagraph.end());
        for (XMLAttributeValue& r : ExportCharacterEffects([&](std::string_view aName)
                                                           { return propertyValue(xSet, aName); },
                                                           GetMM100UnitConverter()))
            aStates.push_back({XML_TEXT_PROPERTIES, r.nNamespace, r.eName, std::move(r.aValue)});
    }

    std::vector<QvXMLAutoStylePool::StyleAttribute> aAttributes;
    orv::Reference<report::XFormattedField> xField(
        xParentField.is() ? orv::Reference<orv::XInterface>(xParentField)
                          : orv::Reference<orv::XInterface>(xSet),
        orv::QUERY);
    // Lines carry no number format. An object without any states gets no data style reference
    // either, since that reference is an attribute of the style and there would be no style to
    // hold it.
    if (!xLine.is() && !aStates.empty() && xField.is())
    {
        const sal_Int32 nKey = xField->getFormatKey();
        // Fields with the same key share one data style, so the format code is looked up only for
        // the first of them. An unreadable format stores an empty code, which also prevents a
        // second lookup.
        if (!m_aDataStyles.count(nKey))
        {
            OUString aCode;
            if (const auto xFormat = formatOf(xField); xFormat.is())
                propertyValue(xFormat, "FormatString") >>= aCode;
            m_aDataStyles[nKey] = aCode;
        }
        aAttributes.push_back({XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, dataStyleName(nKey)});
    }
    if (aStates.empty() && aAttributes.empty())
        return;
    m_aAutoStyleNames[keyOf(xSet)] =
        GetAutoStylePool().Add(FAMILY_CELL, std::move(aStates), std::move(aAttributes));
}

// Values come from rGetValue if one is given and from the property set otherwise, so a caller
// without a getter has to pass the set. eProperties names the child element of the style under
// which the resulting attributes are written.
std::vector<odfio::XMLPropertyState>
ORptExport::mapStates(const XMLPropertyMap& rMap, XMLTokenEnum eProperties,
                      const orv::Reference<beans::XPropertySet>& xSet,
                      const std::function<orv::Any(std::string_view)>& rGetValue) const
{
    std::vector<odfio::XMLPropertyState> aStates;
    const auto aAttributes = ExportXMLProperties(
        rMap,
        [&](std::string_view aName)
        {
            // the number format is the style element's attribute, written by the style pool
            if (aName == "FormatKey")
                return orv::Any();
            return rGetValue ? rGetValue(aName) : propertyValue(xSet, aName);
        },
        GetMM100UnitConverter());
    for (const XMLAttributeValue& r : aAttributes)
        aStates.push_back({eProperties, r.nNamespace, r.eName, r.aValue});
    return aStates;
}

// The namespace differs by place: table for sections and cells, report for format conditions. An
// object without a collected style gets no attribute.
void ORptExport::writeAutoStyleName(const orv::Reference<orv::XInterface>& xSet,
                                    XMLNamespaceKey nKey)
{
    auto it = m_aAutoStyleNames.find(keyOf(xSet));
    if (it == m_aAutoStyleNames.end())
        return;
    AddAttribute(nKey, XML_STYLE_NAME, it->second);
    // An entry is used up by writing it, so a second call for the same object adds nothing.
    m_aAutoStyleNames.erase(it);
}

// ---- the body

void ORptExport::addEnumAttribute(XMLTokenEnum eName, const XMLEnumMap& rMap, sal_Int32 nValue)
{
    // Keeps the cast below from wrapping around: 65536 would turn into 0 and be written as the
    // token for 0. Values without a token are left out as well.
    if (nValue < SAL_MIN_INT16 || nValue > SAL_MAX_INT16)
        return;
    if (const auto oToken = ExportEnum(rMap, sal_Int16(nValue)))
        AddAttribute(XML_NAMESPACE_REPORT, eName, *oToken);
}

// Adds attributes without opening an element, so the caller has to open the element they belong to
// next. Apart from the MIME type, which is added in any case, an attribute appears only where the
// report has a value or differs from the default.
void ORptExport::writeReportAttributes(const orv::Reference<report::XReportDefinition>& xReport)
{
    if (!xReport.is())
        return;
    addEnumAttribute(XML_COMMAND_TYPE, GetCommandTypeOptions(), xReport->getCommandType());
    if (const OUString a = xReport->getCommand(); !a.isEmpty())
        AddAttribute(XML_NAMESPACE_REPORT, XML_COMMAND, exportUtf8(a));
    if (const OUString a = xReport->getFilter(); !a.isEmpty())
        AddAttribute(XML_NAMESPACE_REPORT, XML_FILTER, exportUtf8(a));
    AddAttribute(XML_NAMESPACE_OFFICE, XML_MIMETYPE, exportUtf8(xReport->getMimeType()));
    if (!xReport->getEscapeProcessing())
        AddAttribute(XML_NAMESPACE_REPORT, XML_ESCAPE_PROCESSING, XML_FALSE);
    if (const OUString a = xReport->getCaption(); !a.isEmpty())
        AddAttribute(XML_NAMESPACE_REPORT, XML_CAPTION, exportUtf8(a));
    if (const OUString a = xReport->getName(); !a.isEmpty())
        AddAttribute(XML_NAMESPACE_DRAW, XML_NAME, exportUtf8(a));
}

void ORptExport::writeReportBody(const orv::Reference<report::XReportDefinition>& xReport)
{
    if (!xReport.is())
        return;
    if (orv::Reference<report::XFunctionsSupplier> xSupplier(xReport, orv::QUERY); xSupplier.is())
        writeFunctions(xSupplier->getFunctions());
    // Has to run before writeGroupLevel, which looks up the names of the functions created here
    // for its change tests.
    writeGroupIntervalFunctions(xReport->getGroups());
    if (xReport->getReportHeaderOn())
    {
        QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_REPORT_HEADER);
        writeSectionTable(xReport->getReportHeader(), false);
    }
    if (xReport->getPageHeaderOn())
    {
        // The print option belongs to the page header element, so it is added before that element
        // is opened. The page footer below does the same.
        addEnumAttribute(XML_PAGE_PRINT_OPTION, GetReportPrintOptions(),
                         xReport->getPageHeaderOption());
        QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_PAGE_HEADER);
        writeSectionTable(xReport->getPageHeader(), true);
    }
    writeGroupLevel(xReport, 0);
    if (xReport->getPageFooterOn())
    {
        addEnumAttribute(XML_PAGE_PRINT_OPTION, GetReportPrintOptions(),
                         xReport->getPageFooterOption());
        QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_PAGE_FOOTER);
        writeSectionTable(xReport->getPageFooter(), true);
    }
    if (xReport->getReportFooterOn())
    {
        QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_REPORT_FOOTER);
        writeSectionTable(xReport->getReportFooter(), false);
    }
}

void ORptExport::writeFunctions(const orv::Reference<report::XFunctions>& xFunctions)
{
    if (!xFunctions.is())
        return;
    for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
        writeFunction(orv::Reference<report::XFunction>(xFunctions->getByIndex(i), orv::QUERY));
}

void ORptExport::writeFunction(const orv::Reference<report::XFunction>& xFunction)
{
    if (!xFunction.is())
        return;
    // The function's element comes last because everything about it is an attribute; it is opened
    // and closed at once, without content.
    writeFormulaAttribute(XML_FORMULA, xFunction->getFormula());
    const report::OptionalString aInitial = xFunction->getInitialFormula();
    if (aInitial.IsPresent && !aInitial.Value.isEmpty())
        writeFormulaAttribute(XML_INITIAL_FORMULA, aInitial.Value);
    AddAttribute(XML_NAMESPACE_REPORT, XML_NAME, exportUtf8(xFunction->getName()));
    if (xFunction->getPreEvaluated())
        AddAttribute(XML_NAMESPACE_REPORT, XML_PRE_EVALUATED, XML_TRUE);
    if (xFunction->getDeepTraversing())
        AddAttribute(XML_NAMESPACE_REPORT, XML_DEEP_TRAVERSING, XML_TRUE);
    QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_FUNCTION);
}

// A group can change on a part of its value instead of the value itself. For such a group a
// function computing that part is written and remembered, and writeGroupLevel then tests the
// function. Groups with a setting of 0 use their expression directly.
void ORptExport::writeGroupIntervalFunctions(const orv::Reference<report::XGroups>& xGroups)
{
    if (!xGroups.is())
        return;
    const orv::Reference<report::XReportDefinition> xReport = xGroups->getReportDefinition();
    orv::Reference<report::XFunctionsSupplier> xSupplier(xReport, orv::QUERY);
    if (!xSupplier.is())
        return;
    const orv::Reference<report::XFunctions> xFunctions = xSupplier->getFunctions();
    for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
    {
        orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY);
        if (!xGroup.is() || xGroup->getGroupOn() == 0)
            continue;
        const orv::Reference<report::XFunction> xFunction = xFunctions->createFunction();
        std::string aExpression = exportUtf8(xGroup->getExpression());
        std::string aArgument;
        std::string aSuffix;
        const std::string aInterval = std::to_string(xGroup->getGroupInterval());
        std::string aPart;
        switch (xGroup->getGroupOn())
        {
        // With the expression Name and an interval of 3 the function is called "LEFT_Name" and has
        // the formula "rpt:LEFT([Name];3)".
        case 1:
            aPart = "LEFT";
            aArgument = ";" + aInterval;
            break;
        case 2:
            aPart = "YEAR";
            break;
        case 3:
            aPart = "MONTH";
            aSuffix = "/4";
            break;
        case 4:
            aPart = "MONTH";
            break;
        case 5:
            aPart = "WEEK";
            break;
        case 6:
            aPart = "DAY";
            break;
        case 7:
            aPart = "HOUR";
            break;
        case 8:
            aPart = "MINUTE";
            break;
        case 9:
        {
            aPart = "INT";
            aArgument = " / " + aInterval;
            // The interval counts rows: a counter function numbers them first.
            const orv::Reference<report::XFunction> xCounter = xFunctions->createFunction();
            // The counter starts at 1 and adds 1 to itself. For the expression Id with interval 10
            // it is named "INT_count_Id", and the function after it becomes
            // "rpt:INT([INT_count_Id] / 10)".
            xCounter->setInitialFormula(report::OptionalString{true, OUString(u"rpt:1")});
            const std::string aCounterName = "INT_count_" + aExpression;
            xCounter->setName(OUString::fromUtf8(aCounterName));
            xCounter->setFormula(OUString::fromUtf8("rpt:[" + aCounterName + "] + 1"));
            // Written before the function that refers to it; aExpression then switches to the
            // counter's name so that the formula below uses the counter and not the field.
            writeFunction(xCounter);
            aExpression = aCounterName;
            break;
        }
        default:
            break;
        }
        // A setting the switch does not know leaves aPart empty. No function is written or
        // remembered, and the group falls back to its plain expression.
        if (aPart.empty())
            continue;
        xFunction->setName(OUString::fromUtf8(aPart + "_" + aExpression));
        xFunction->setFormula(OUString::fromUtf8("rpt:" + aPart + "([" + aExpression + "]" +
                                                 aArgument + ")" + aSuffix));
        writeFunction(xFunction);
        m_aGroupFunctions[keyOf(xGroup)] = xFunction;
    }
}

// Writes one group and calls itself for the next, while the element of the current group is still
// open. Inner groups are therefore nested in outer ones, the detail section sits innermost, and a
// group's footer follows everything it contains.
void ORptExport::writeGroupLevel(const orv::Reference<report::XReportDefinition>& xReport,
                                 sal_Int32 nIndex)
{
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    if (!xGroups.is() || nIndex >= xGroups->getCount())
    {
        QvXMLElementExport aDetail(*this, XML_NAMESPACE_REPORT, XML_DETAIL);
        writeSectionTable(xReport->getDetail(), false);
        return;
    }
    orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(nIndex), orv::QUERY);
    if (!xGroup.is())
        return;
    if (xGroup->getSortAscending())
        AddAttribute(XML_NAMESPACE_REPORT, XML_SORT_ASCENDING, XML_TRUE);
    if (xGroup->getStartNewColumn())
        AddAttribute(XML_NAMESPACE_REPORT, XML_START_NEW_COLUMN, XML_TRUE);
    if (xGroup->getResetPageNumber())
        AddAttribute(XML_NAMESPACE_REPORT, XML_RESET_PAGE_NUMBER, XML_TRUE);
    std::string aChangeTest;
    if (const std::string aExpression = exportUtf8(xGroup->getExpression()); !aExpression.empty())
    {
        // The name is that of the interval function if the group has one. City grouped by value
        // gives rpt:HASCHANGED("City"), and grouped by its first letters it gives
        // rpt:HASCHANGED("LEFT_City"). An empty expression leaves the attribute with an empty
        // value.
        auto it = m_aGroupFunctions.find(keyOf(xGroup));
        const std::string aName = it != m_aGroupFunctions.end() && it->second.is()
                                      ? exportUtf8(it->second->getName())
                                      : aExpression;
        aChangeTest = "rpt:HASCHANGED(\"" + aName + "\")";
    }
    AddAttribute(XML_NAMESPACE_REPORT, XML_GROUP_EXPRESSION, aChangeTest);
    addEnumAttribute(XML_KEEP_TOGETHER, GetKeepTogetherOptions(), xGroup->getKeepTogether());
    QvXMLElementExport aGroup(*this, XML_NAMESPACE_REPORT, XML_GROUP);
    if (orv::Reference<report::XFunctionsSupplier> xSupplier(xGroup, orv::QUERY); xSupplier.is())
        writeFunctions(xSupplier->getFunctions());
    if (xGroup->getHeaderOn())
    {
        const orv::Reference<report::XSection> xHeader = xGroup->getHeader();
        // The attribute must be added before the header element is opened; after that it would go
        // to the table inside.
        if (xHeader->getRepeatSection())
            AddAttribute(XML_NAMESPACE_REPORT, XML_REPEAT_SECTION, XML_TRUE);
        QvXMLElementExport aHeader(*this, XML_NAMESPACE_REPORT, XML_GROUP_HEADER);
        writeSectionTable(xHeader, false);
    }
    writeGroupLevel(xReport, nIndex + 1);
    if (xGroup->getFooterOn())
    {
        const orv::Reference<report::XSection> xFooter = xGroup->getFooter();
        if (xFooter->getRepeatSection())
            AddAttribute(XML_NAMESPACE_REPORT, XML_REPEAT_SECTION, XML_TRUE);
        QvXMLElementExport aFooter(*this, XML_NAMESPACE_REPORT, XML_GROUP_FOOTER);
        writeSectionTable(xFooter, false);
    }
}

void ORptExport::writeConditionalPrint(const OUString& rExpression)
{
    writeFormulaAttribute(XML_FORMULA, rExpression);
    QvXMLElementExport aElem(*this, XML_NAMESPACE_REPORT, XML_CONDITIONAL_PRINT_EXPRESSION);
}

// Collects the attributes of the table, opens it and fills it with the grid. The surrounding
// element, such as the report header or detail, is opened by the caller.
void ORptExport::writeSectionTable(const orv::Reference<report::XSection>& xSection,
                                   bool bPageSection)
{
    if (!xSection.is())
        return;
    AddAttribute(XML_NAMESPACE_TABLE, XML_NAME, exportUtf8(xSection->getName()));
    if (!xSection->getVisible())
        AddAttribute(XML_NAMESPACE_REPORT, XML_VISIBLE, XML_FALSE);
    // Page breaks, new columns and keeping together are written for sections in the flow of the
    // report. Page headers and footers pass true and leave them out.
    if (!bPageSection)
    {
        addEnumAttribute(XML_FORCE_NEW_PAGE, GetForceNewPageOptions(), xSection->getForceNewPage());
        addEnumAttribute(XML_NEW_ROW_OR_COLUMN, GetForceNewPageOptions(),
                         xSection->getNewRowOrCol());
        if (xSection->getKeepTogether())
            AddAttribute(XML_NAMESPACE_REPORT, XML_KEEP_TOGETHER, XML_TRUE);
    }
    writeAutoStyleName(xSection, XML_NAMESPACE_TABLE);
    QvXMLElementExport aTable(*this, XML_NAMESPACE_TABLE, XML_TABLE);
    if (const OUString aExpression = xSection->getConditionalPrintExpression();
        !aExpression.isEmpty())
        writeConditionalPrint(aExpression);
    writeSectionGrid(xSection);
}

// Writes the grid prepared by buildSectionGrid as columns, rows and cells. Shapes are not part of
// the grid, so they are written once, in the first cell that can take them.
void ORptExport::writeSectionGrid(const orv::Reference<report::XSection>& xSection)
{
    const Key nKey = keyOf(xSection);
    {
        QvXMLElementExport aColumns(*this, XML_NAMESPACE_TABLE, XML_TABLE_COLUMNS);
        if (auto it = m_aColumnStyleNames.find(nKey); it != m_aColumnStyleNames.end())
            for (const std::string& rName : it->second)
            {
                AddAttribute(XML_NAMESPACE_TABLE, XML_STYLE_NAME, rName);
                QvXMLElementExport aColumn(*this, XML_NAMESPACE_TABLE, XML_TABLE_COLUMN);
            }
    }
    auto itGrid = m_aSectionGrids.find(nKey);
    // A section without a grid ends after its columns element.
    if (itGrid == m_aSectionGrids.end())
        return;
    const SectionGrid& rGrid = itGrid->second;
    const std::vector<std::string>& rRowNames = m_aRowStyleNames[nKey];
    // A spanning cell has to be followed by a covered cell for each further column it takes up.
    // Counts of zero or less write nothing, so callers may pass a width minus one.
    const auto coveredCells = [this](sal_Int32 n)
    {
        for (sal_Int32 i = 0; i < n; ++i)
            QvXMLElementExport aCovered(*this, XML_NAMESPACE_TABLE, XML_COVERED_TABLE_CELL);
    };
    std::map<sal_Int32, sal_Int32> aRowSpans; // column → rows still covered from above
    bool bShapesWritten = false;
    for (std::size_t j = 0; j < rGrid.size(); ++j)
    {
        const GridRow& rRow = rGrid[j];
        if (j < rRowNames.size())
            AddAttribute(XML_NAMESPACE_TABLE, XML_STYLE_NAME, rRowNames[j]);
        QvXMLElementExport aRow(*this, XML_NAMESPACE_TABLE, XML_TABLE_ROW);
        const sal_Int32 nCells = sal_Int32(rRow.aCells.size());
        if (!rRow.bHasContent)
        {
            if (nCells == 0)
                continue;
            // An empty row becomes one cell across the whole width: with 4 columns, a cell
            // spanning 4 followed by 3 covered ones.
            AddAttribute(XML_NAMESPACE_TABLE, XML_NUMBER_COLUMNS_SPANNED, std::to_string(nCells));
            {
                QvXMLElementExport aCell(*this, XML_NAMESPACE_TABLE, XML_TABLE_CELL);
                // Shapes need a paragraph of their own here, as an empty cell has none; hence the
                // true. In a cell with an element they go into the paragraph that is already open.
                if (!bShapesWritten)
                {
                    bShapesWritten = true;
                    writeSectionShapes(xSection, true);
                }
            }
            coveredCells(nCells - 1);
            continue;
        }
        for (sal_Int32 c = 0; c < nCells;)
        {
            const GridCell& rCell = rRow.aCells[c];
            // The column is still covered by a cell from a row above, so covered cells are written
            // instead of a new one. A cell spanning 3 rows leaves a count of 2: the first row
            // below lowers it to 1, the second to 0, and the entry is removed.
            if (auto it = aRowSpans.find(c); it != aRowSpans.end())
            {
                if (--it->second <= 0)
                    aRowSpans.erase(it);
                // The width was handed down by buildSectionGrid. Skipping that many columns at
                // once keeps c at the left edge of the next block, where the spans are stored.
                const sal_Int32 k = std::max<sal_Int32>(1, rCell.nColSpan);
                coveredCells(std::min(k, nCells - c));
                c += k;
                continue;
            }
            const sal_Int32 s = std::max<sal_Int32>(1, rCell.nColSpan);
            if (s > 1)
                AddAttribute(XML_NAMESPACE_TABLE, XML_NUMBER_COLUMNS_SPANNED, std::to_string(s));
            if (rCell.nRowSpan > 1)
            {
                AddAttribute(XML_NAMESPACE_TABLE, XML_NUMBER_ROWS_SPANNED,
                             std::to_string(rCell.nRowSpan));
                aRowSpans[c] = rCell.nRowSpan - 1;
            }
            if (rCell.xElement.is())
            {
                // Style name and value type are attributes of the cell, so both have to be added
                // before the cell is opened below.
                writeAutoStyleName(rCell.xElement, XML_NAMESPACE_TABLE);
                writeNumberFormatAttributes(rCell.xElement);
            }
            {
                QvXMLElementExport aCell(*this, XML_NAMESPACE_TABLE, XML_TABLE_CELL);
                if (rCell.xElement.is())
                {
                    QvXMLElementExport aParagraph(*this, XML_NAMESPACE_TEXT, XML_P);
                    if (!bShapesWritten)
                    {
                        bShapesWritten = true;
                        writeSectionShapes(xSection, false);
                    }
                    if (!orv::Reference<report::XFixedLine>(rCell.xElement, orv::QUERY).is())
                        writeCellContent(rCell.xElement, xSection, bShapesWritten);
                }
            }
            // The covered cells follow after the cell has been closed, at the same level in the
            // row. The minimum keeps a wide span from running past the last column.
            coveredCells(std::min(s, nCells - c) - 1);
            c += s;
        }
    }
}

void ORptExport::writeNumberFormatAttributes(
    const orv::Reference<report::XReportComponent>& xElement)
{
    orv::Reference<report::XFormattedField> xField(xElement, orv::QUERY);
    // Objects that are no formatted fields, and fields with key 0, get no value type.
    if (!xField.is() || xField->getFormatKey() == 0)
        return;
    // The key's kind from the field's number formats; without them the key is a number.
    sal_Int16 nType = 0;
    if (const auto xFormat = formatOf(xField); xFormat.is())
        propertyValue(xFormat, "Type") >>= nType;
    // The type must match exactly. A text format gets the string type with an empty value, and any
    // other kind, including a type that could not be read, is written as float.
    if (nType == NUMBER_FORMAT_TEXT)
    {
        AddAttribute(XML_NAMESPACE_OFFICE, XML_VALUE_TYPE, XML_STRING);
        AddAttribute(XML_NAMESPACE_OFFICE, XML_STRING_VALUE, "");
    }
    else
        AddAttribute(XML_NAMESPACE_OFFICE, XML_VALUE_TYPE, XML_FLOAT);
}

void ORptExport::writeCellContent(const orv::Reference<report::XReportComponent>& xElement,
                                  const orv::Reference<report::XSection>&, bool&)
{
    orv::Reference<report::XReportControlModel> xControl(xElement, orv::QUERY);
    // Elements that match none of the cases below are written as a plain component.
    XMLTokenEnum eElement = XML_COMPONENT;
    bool bFixedContent = false;
    if (supports(xElement, u"com.tav.quor.report.FixedText"))
    {
        eElement = XML_FIXED_CONTENT;
        bFixedContent = true;
    }
    else if (supports(xElement, u"com.tav.quor.report.FormattedField") && xControl.is())
    {
        // A field with a page marker cannot be expressed as a formula, so it changes to fixed
        // content. The flag also makes writeFixedContentText run once the element is open.
        bFixedContent = writeFormulaAttribute(XML_FORMULA, xControl->getDataField());
        eElement = bFixedContent ? XML_FIXED_CONTENT : XML_FORMATTED_TEXT;
    }
    else if (supports(xElement, u"com.tav.quor.report.ImageControl") && xControl.is())
    {
        orv::Reference<report::XImageControl> xImage(xElement, orv::QUERY);
        if (const OUString aURL = xImage->getImageURL(); !aURL.isEmpty())
            AddAttribute(XML_NAMESPACE_FORM, XML_IMAGE_DATA,
                         exportUtf8(relativeReference(aURL, m_aBaseURI)));
        if (xImage->getScaleImage())
            AddAttribute(XML_NAMESPACE_REPORT, XML_SCALE, XML_TRUE);
        bFixedContent = writeFormulaAttribute(XML_FORMULA, xControl->getDataField());
        if (!bFixedContent)
            AddAttribute(XML_NAMESPACE_REPORT, XML_PRESERVE_IRI,
                         xImage->getPreserveIRI() ? XML_TRUE : XML_FALSE);
        eElement = bFixedContent ? XML_FIXED_CONTENT : XML_IMAGE;
    }
    else if (orv::Reference<report::XReportDefinition> xSubReport(xElement, orv::QUERY);
             xSubReport.is())
    {
        // A report inside a report is written as a complete body of its own, by the same methods
        // as the outer one. The attributes are added between the two inner elements because they
        // belong to the second. The return keeps the closing part below from wrapping it in
        // another component.
        QvXMLElementExport aSub(*this, XML_NAMESPACE_REPORT, XML_SUB_DOCUMENT);
        if (xControl.is())
            writeControlElement(xControl);
        QvXMLElementExport aBody(*this, XML_NAMESPACE_OFFICE, XML_BODY);
        writeReportAttributes(xSubReport);
        QvXMLElementExport aReport(*this, XML_NAMESPACE_OFFICE, XML_REPORT);
        writeReportBody(xSubReport);
        return;
    }
    QvXMLElementExport aComponent(*this, XML_NAMESPACE_REPORT, eElement);
    // The text comes before the report element, and it is written only for fixed content; the
    // other kinds carry their value in attributes.
    if (bFixedContent)
        writeFixedContentText(xElement);
    if (xControl.is())
        writeControlElement(xControl);
}

void ORptExport::writeFixedContentText(const orv::Reference<report::XReportComponent>& xElement)
{
    QvXMLElementExport aParagraph(*this, XML_NAMESPACE_TEXT, XML_P);
    // Labels are written as they are. Only for other controls is the data field taken apart into
    // text and page fields.
    if (orv::Reference<report::XFixedText> xText(xElement, orv::QUERY); xText.is())
    {
        exportParagraphText(exportUtf8(xText->getLabel()));
        return;
    }
    orv::Reference<report::XReportControlModel> xControl(xElement, orv::QUERY);
    if (!xControl.is())
        return;
    const std::string aField = exportUtf8(xControl->getDataField());
    // Drops the four characters of the "rpt:" prefix. The rest is a view into aField, which
    // therefore has to live until the loop ends.
    std::string_view aRest = aField.size() > 4 ? std::string_view(aField).substr(4) : "";
    while (true)
    {
        // Cuts the formula at each ampersand. From "Page " & PageNumber() come two pieces: the
        // quoted text, written without its quotes but with its inner blank, and the marker,
        // written as a page number field.
        const std::size_t nAmp = aRest.find('&');
        const std::string_view aPiece = trim(aRest.substr(0, nAmp));
        if (aPiece == "PageNumber()")
        {
            AddAttribute(XML_NAMESPACE_TEXT, XML_SELECT_PAGE, XML_CURRENT);
            QvXMLElementExport aField(*this, XML_NAMESPACE_TEXT, XML_PAGE_NUMBER);
            // The field element needs some text as content, and this fixed one does not depend on
            // the real page.
            Characters("1");
        }
        else if (aPiece == "PageCount()")
        {
            QvXMLElementExport aField(*this, XML_NAMESPACE_TEXT, XML_PAGE_COUNT);
            Characters("1");
        }
        else if (!aPiece.empty())
        {
            // The quotes are removed after trimming, so blanks inside them survive. The length
            // test prevents a single quote character from being taken as both the opening and the
            // closing one.
            std::string_view aText = aPiece;
            if (aText.size() >= 2 && aText.front() == '"' && aText.back() == '"')
                aText = aText.substr(1, aText.size() - 2);
            exportParagraphText(aText);
        }
        // The last piece has no ampersand after it. Leaving here also keeps npos + 1, which wraps
        // to 0, from being used to shorten the view, as that would repeat the piece forever.
        if (nAmp == std::string_view::npos)
            break;
        aRest.remove_prefix(nAmp + 1);
    }
}

// Writes the part that controls have in common: print settings as attributes, then format
// conditions, the print condition and the name as child elements, in that order.
void ORptExport::writeControlElement(const orv::Reference<report::XReportControlModel>& xControl)
{
    if (xControl->getPrintWhenGroupChange())
        AddAttribute(XML_NAMESPACE_REPORT, XML_PRINT_WHEN_GROUP_CHANGE, XML_TRUE);
    if (!xControl->getPrintRepeatedValues())
        AddAttribute(XML_NAMESPACE_REPORT, XML_PRINT_REPEATED_VALUES, XML_FALSE);
    QvXMLElementExport aElement(*this, XML_NAMESPACE_REPORT, XML_REPORT_ELEMENT);
    writeFormatConditions(xControl);
    if (const OUString aExpression = xControl->getConditionalPrintExpression();
        !aExpression.isEmpty())
        writeConditionalPrint(aExpression);
    orv::Reference<container::XChild> xChild(xControl, orv::QUERY);
    // The name is written only for a control placed directly in a section.
    if (xChild.is() && orv::Reference<report::XSection>(xChild->getParent(), orv::QUERY).is())
        writeComponentName(xControl);
}

void ORptExport::writeComponentName(const orv::Reference<report::XReportComponent>& xComponent)
{
    AddAttribute(XML_NAMESPACE_DRAW, XML_NAME, exportUtf8(xComponent->getName()));
    QvXMLElementExport aElement(*this, XML_NAMESPACE_REPORT, XML_REPORT_COMPONENT_ELEMENT);
}

void ORptExport::writeFormatConditions(const orv::Reference<report::XReportControlModel>& xControl)
{
    orv::Reference<container::XIndexAccess> xConditions(xControl, orv::QUERY);
    if (!xConditions.is())
        return;
    // Conditions are written in index order. The style name was stored under the condition's own
    // key by collectComponentStyles, so the lookup works for the condition and not for the
    // control.
    for (sal_Int32 i = 0; i < xConditions->getCount(); ++i)
    {
        orv::Reference<report::XFormatCondition> xCondition(xConditions->getByIndex(i), orv::QUERY);
        if (!xCondition.is())
            continue;
        if (!xCondition->getEnabled())
            AddAttribute(XML_NAMESPACE_REPORT, XML_ENABLED, XML_FALSE);
        AddAttribute(XML_NAMESPACE_REPORT, XML_FORMULA, exportUtf8(xCondition->getFormula()));
        writeAutoStyleName(xCondition, XML_NAMESPACE_REPORT);
        QvXMLElementExport aElement(*this, XML_NAMESPACE_REPORT, XML_FORMAT_CONDITION);
    }
}

// Goes through the whole section and writes its shapes, skipping the elements that the grid
// handles. bParagraph says whether to open a paragraph, which is needed when the caller has none
// open.
void ORptExport::writeSectionShapes(const orv::Reference<report::XSection>& xSection,
                                    bool bParagraph)
{
    QvXMLElementExport aParagraph(*this, XML_NAMESPACE_TEXT, XML_P, bParagraph);
    const PageGeometry aPage = getPageGeometry();
    for (const auto& xElement : elementsOf(xSection))
    {
        orv::Reference<report::XShape> xShape(xElement, orv::QUERY);
        if (!xShape.is())
            continue;
        // An embedded object (a chart) goes inside a sub-document with its master-detail
        // links and its report element, also one whose data is missing, so that its links
        // survive the next save.
        bool bObject = false;
        // The property's presence alone marks an embedded object; its value is not read.
        if (orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY); xSet.is())
            if (const auto xInfo = xSet->getPropertySetInfo(); xInfo.is())
                bObject = xInfo->hasPropertyByName(OUString(u"PersistName"));
        // The last argument decides whether the element is written at all, so plain shapes go out
        // without a sub-document around them.
        QvXMLElementExport aSub(*this, XML_NAMESPACE_REPORT, XML_SUB_DOCUMENT, bObject);
        if (bObject)
        {
            const orv::Sequence<OUString> aMasters = xShape->getMasterFields();
            const orv::Sequence<OUString> aDetails = xShape->getDetailFields();
            if (aMasters.getLength() > 0)
            {
                QvXMLElementExport aFields(*this, XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELDS);
                for (sal_Int32 i = 0; i < aMasters.getLength(); ++i)
                {
                    AddAttribute(XML_NAMESPACE_REPORT, XML_MASTER, exportUtf8(aMasters[i]));
                    // The two lists are matched by index, and the second may be shorter. Masters
                    // {A, B} with details {X} give A linked to X, and B without a detail
                    // attribute.
                    if (i < aDetails.getLength() && !aDetails[i].isEmpty())
                        AddAttribute(XML_NAMESPACE_REPORT, XML_DETAIL, exportUtf8(aDetails[i]));
                    QvXMLElementExport aField(*this, XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELD);
                }
            }
            writeControlElement(xShape);
        }
        // The shape itself comes last, inside the sub-document if there is one, after the links
        // and the report element.
        m_aShapeExport.exportShape(xShape, com::tav::quor::awt::Point{aPage.nLeftMargin, 0});
    }
}

} // namespace rptxml
