// The writer of one stream of the report XML package: the report's attributes, functions,
// groups and sections, each section as a table whose grid comes from the components' geometry,
// and the automatic styles of sections, grid columns and rows, and components.

#pragma once

#include <odfio/shapeio.hxx>
#include <odfio/xmlexport.hxx>

#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rptxml
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
struct XMLPropertyMapEntry;
struct XMLEnumMapEntry;

class ORptExport : public odfio::QvXMLExport
{
public:
    struct GridCell
    {
        sal_Int32 nColSpan = 1;
        sal_Int32 nRowSpan = 1;
        orv::Reference<report::XReportComponent> xElement;
    };
    struct GridRow
    {
        bool bHasContent = false;
        std::vector<GridCell> aCells;
    };
    using SectionGrid = std::vector<GridRow>;

    // The page geometry the grid's margins come from, in hundredths of a millimetre.
    struct PageGeometry
    {
        sal_Int32 nWidth = 21000;
        sal_Int32 nHeight = 29700;
        sal_Int32 nLeftMargin = 2000;
        sal_Int32 nRightMargin = 2000;
        sal_Int32 nTopMargin = 2000;
        sal_Int32 nBottomMargin = 2000;
        // The page's colour (0xRRGGBB); -1 while it is transparent.
        sal_Int32 nBackground = -1;
        // The page style's numbering type (none read: not written) and page usage.
        std::optional<sal_Int16> oNumbering;
        sal_Int16 nUsage = 0;
    };

    ORptExport(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
               std::uint16_t nExportFlags);

    // The six services differ only in their flags; every one answers the same implementation
    // name.
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static orv::Reference<orv::XInterface>
    createSettings(const orv::Reference<orv::XComponentContext>& xContext);
    static orv::Reference<orv::XInterface>
    createContent(const orv::Reference<orv::XComponentContext>& xContext);
    static orv::Reference<orv::XInterface>
    createStyles(const orv::Reference<orv::XComponentContext>& xContext);
    static orv::Reference<orv::XInterface>
    createMeta(const orv::Reference<orv::XComponentContext>& xContext);
    static orv::Reference<orv::XInterface>
    createFull(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getSettingsImplementationName();
    static rtl::OUString getContentImplementationName();
    static rtl::OUString getStylesImplementationName();
    static rtl::OUString getMetaImplementationName();
    static rtl::OUString getFullImplementationName();

    void
    setSourceDocument(const orv::Reference<com::tav::quor::lang::XComponent>& xDocument) override;
    // The document handler, as the base takes it, and the "BaseURI" of an export-info set,
    // against which image links are made relative.
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    // The grid built for a section (null before style collection built it).
    const SectionGrid* getSectionGrid(const orv::Reference<report::XSection>& xSection) const;

    // A formula as written: exactly "rpt:" becomes empty.
    static std::string normaliseFormula(const rtl::OUString& rFormula);
    static bool holdsPageMarker(std::string_view aFormula);

protected:
    void SetBodyAttributes() override;
    void ExportFontDecls_() override;
    void ExportStyles_(bool bUsed) override;
    void ExportAutoStyles_() override;
    void ExportMasterStyles_() override;
    void ExportSettings_() override;
    void ExportContent_() override;

private:
    void exportSettingsSet(
        const std::string& rName,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rValues);
    using Key = const void*;
    static Key keyOf(const orv::Reference<orv::XInterface>& x);

    PageGeometry getPageGeometry() const;

    void collectAutoStyles();
    void collectSectionStyles(const orv::Reference<report::XReportDefinition>& xReport);
    void collectGroupStyles(const orv::Reference<report::XReportDefinition>& xReport,
                            sal_Int32 nIndex);
    void buildSectionGrid(const orv::Reference<report::XSection>& xSection);
    void collectSectionStyle(const orv::Reference<report::XSection>& xSection);
    void collectComponentStyles(const orv::Reference<report::XSection>& xSection);
    void collectCellStyle(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSet,
                          const orv::Reference<report::XReportComponent>& xParentField);
    // The states of a style family's map: values by property name from the set, or from
    // rGetValue when given.
    std::vector<odfio::XMLPropertyState>
    mapStates(const std::vector<XMLPropertyMapEntry>& rMap, odfio::XMLTokenEnum eProperties,
              const orv::Reference<com::tav::quor::beans::XPropertySet>& xSet,
              const std::function<orv::Any(std::string_view)>& rGetValue) const;
    void addEnumAttribute(odfio::XMLTokenEnum eName, const std::vector<XMLEnumMapEntry>& rMap,
                          sal_Int32 nValue);
    void exportDataStyles();
    void exportPageLayout();

    void writeReportAttributes(const orv::Reference<report::XReportDefinition>& xReport);
    void writeReportBody(const orv::Reference<report::XReportDefinition>& xReport);
    void writeFunctions(const orv::Reference<report::XFunctions>& xFunctions);
    void writeFunction(const orv::Reference<report::XFunction>& xFunction);
    void writeGroupIntervalFunctions(const orv::Reference<report::XGroups>& xGroups);
    void writeGroupLevel(const orv::Reference<report::XReportDefinition>& xReport,
                         sal_Int32 nIndex);
    void writeSectionTable(const orv::Reference<report::XSection>& xSection, bool bPageSection);
    void writeSectionGrid(const orv::Reference<report::XSection>& xSection);
    void writeCellContent(const orv::Reference<report::XReportComponent>& xElement,
                          const orv::Reference<report::XSection>& xSection, bool& rShapesWritten);
    void writeControlElement(const orv::Reference<report::XReportControlModel>& xControl);
    void writeComponentName(const orv::Reference<report::XReportComponent>& xComponent);
    void writeFormatConditions(const orv::Reference<report::XReportControlModel>& xControl);
    void writeConditionalPrint(const rtl::OUString& rExpression);
    void writeFixedContentText(const orv::Reference<report::XReportComponent>& xControl);
    void writeSectionShapes(const orv::Reference<report::XSection>& xSection, bool bParagraph);
    void writeNumberFormatAttributes(const orv::Reference<report::XReportComponent>& xElement);
    // Adds the style name of that object's automatic style, once: the name is consumed.
    void writeAutoStyleName(const orv::Reference<orv::XInterface>& xSet,
                            odfio::XMLNamespaceKey nKey);
    // The link of a frame's embedded object, through the object resolver when there is one.
    std::string objectLink(const rtl::OUString& rPersistName);
    // True when the formula held a page marker (then nothing is written).
    bool writeFormulaAttribute(odfio::XMLTokenEnum eName, const rtl::OUString& rFormula);

    orv::Reference<report::XReportDefinition> m_xReportDefinition;
    std::map<Key, SectionGrid> m_aSectionGrids;
    std::map<Key, std::vector<std::string>> m_aColumnStyleNames;
    std::map<Key, std::vector<std::string>> m_aRowStyleNames;
    std::map<Key, std::string> m_aAutoStyleNames;
    std::map<Key, orv::Reference<report::XFunction>> m_aGroupFunctions;
    // the format code of each number format key in use
    std::map<sal_Int32, rtl::OUString> m_aDataStyles;
    orv::Reference<com::tav::quor::xml::sax::XDocumentHandler> m_xHandler;
    rtl::OUString m_aBaseURI;
    // the package's object resolver: writes the embedded objects the frames link to
    orv::Reference<com::tav::quor::document::XEmbeddedObjectResolver> m_xObjectResolver;
    odfio::QvXMLShapeExport m_aShapeExport{*this};
    bool m_bStylesCollected = false;
};

} // namespace rptxml
