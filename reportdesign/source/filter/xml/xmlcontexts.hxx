// The import contexts of the report body (report, groups, sections, functions), of the section
// grid (table, rows and columns, cells), of the report controls and of the report's styles.

#pragma once

#include "xmlNumberStyles.hxx"
#include "xmlStyleMaps.hxx"
#include "xmlfilterimport.hxx"

#include <optional>
#include <vector>

#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XSection.hxx>

namespace rptxml
{
using odfio::QvXMLImportContext;
using odfio::QvXMLImportContextRef;
using odfio::XMLAttributeList;
using odfio::XMLNamespaceKey;

// office:body: its children go to the filter's document dispatch.
class OXMLBodyContext : public QvXMLImportContext
{
public:
    OXMLBodyContext(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
};

// Styles

class OReportStylesContext;

// One style of the families "table", "table-column", "table-row", "table-cell".
class OControlStyleContext : public odfio::QvXMLStyleContext
{
public:
    OControlStyleContext(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                         const XMLAttributeList& rAttribs, OReportStylesContext& rStyles,
                         sal_uInt16 nFamily);
    // Sets the style's properties that the target knows.
    void FillPropertySet(const orv::Reference<com::tav::quor::beans::XPropertySet>& xTarget) const;
    const std::string& GetDataStyleName() const { return m_aDataStyleName; }

protected:
    void SetAttribute(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                      std::string_view aValue) override;

private:
    ORptFilter& m_rImport;
    std::string m_aDataStyleName;
    mutable sal_Int32 m_nNumberFormat = -1;
};

// A data style: its description, and the key of its code in the report's number formats.
class OReportStylesContext;

class OReportDataStyleContext : public QvXMLImportContext
{
public:
    OReportDataStyleContext(ORptFilter& rImport, const OReportStylesContext& rStyles,
                            XMLNamespaceKey nPrefix, std::string_view aLocalName,
                            const XMLAttributeList& rAttribs);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    const std::string& GetName() const { return m_aName; }
    const NumberStyle& GetStyle() const { return m_aStyle; }
    // The code of the style with the sections its maps apply (positive, negative, zero).
    std::string GetCode() const;
    // The format's key, found or added on first request; -1 when the report has no number
    // formats or they refuse the code.
    sal_Int32 GetKey() const;

private:
    ORptFilter& m_rImport;
    const OReportStylesContext& m_rStyles;
    std::string m_aName;
    NumberStyle m_aStyle;
    // the style:map children: condition and the name of the style applied
    std::vector<std::pair<std::string, std::string>> m_aMaps;
    mutable std::optional<sal_Int32> m_oKey;
};

class OReportStylesContext : public odfio::QvXMLStylesContext
{
public:
    OReportStylesContext(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                         bool bAutomatic);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    sal_uInt16 GetFamily(std::string_view aFamily) const override;
    const OReportDataStyleContext* FindReportDataStyle(std::string_view aName) const;
    // The property map of a family of this context; null for another family.
    static const XMLPropertyMap* GetPropertyMap(sal_uInt16 nFamily);

protected:
    std::shared_ptr<odfio::QvXMLStyleContext>
    CreateStyleStyleChildContext(sal_uInt16 nFamily, XMLNamespaceKey nPrefix,
                                 std::string_view aLocalName,
                                 const XMLAttributeList& rAttribs) override;

private:
    ORptFilter& m_rImport;
    std::vector<std::shared_ptr<OReportDataStyleContext>> m_aDataStyles;
};

// Fills the target from the "table-cell" style of that name in rStyles, with its font and
// paragraph settings.
void applyCellStyleToControl(bool bOldFormat, const std::string& rStyleName,
                             const odfio::QvXMLStylesContext* pStyles,
                             const orv::Reference<com::tav::quor::beans::XPropertySet>& xTarget);

// Body

class OXMLTable;

class OXMLReportElementBase : public QvXMLImportContext
{
public:
    OXMLReportElementBase(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                          const orv::Reference<report::XReportComponent>& xComponent,
                          OXMLTable* pContainer);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;

protected:
    virtual QvXMLImportContextRef CreateComponentChildContext(XMLNamespaceKey nPrefix,
                                                              std::string_view aLocalName,
                                                              const XMLAttributeList& rAttribs);
    ORptFilter& m_rImport;
    OXMLTable* m_pContainer;
    orv::Reference<report::XReportComponent> m_xComponent;
    // what the form properties element sets: the component's, or the report's own
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xProperties;
};

// What a master-detail fields element hands its pairs to.
class IMasterDetailFieds
{
public:
    virtual void addMasterDetailPair(const rtl::OUString& rMaster,
                                     const rtl::OUString& rDetail) = 0;

protected:
    ~IMasterDetailFieds() = default;
};

class OXMLReport : public OXMLReportElementBase, public IMasterDetailFieds
{
public:
    OXMLReport(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
               const XMLAttributeList& rAttribs,
               const orv::Reference<report::XReportDefinition>& xReport);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;
    void addMasterDetailPair(const rtl::OUString& rMaster, const rtl::OUString& rDetail) override;

private:
    orv::Reference<report::XReportDefinition> m_xReport;
    std::vector<rtl::OUString> m_aMasterFields;
    std::vector<rtl::OUString> m_aDetailFields;
};

class OXMLGroup : public QvXMLImportContext
{
public:
    OXMLGroup(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
              const XMLAttributeList& rAttribs);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;

private:
    void parseExpression(const rtl::OUString& rValue);
    ORptFilter& m_rImport;
    orv::Reference<report::XGroups> m_xGroups;
    orv::Reference<report::XGroup> m_xGroup;
};

class OXMLSection : public QvXMLImportContext
{
public:
    OXMLSection(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                const XMLAttributeList& rAttribs, const orv::Reference<report::XSection>& xSection,
                bool bPageHeader);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

private:
    ORptFilter& m_rImport;
    orv::Reference<report::XSection> m_xSection;
};

class OXMLFunction : public QvXMLImportContext
{
public:
    OXMLFunction(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                 const XMLAttributeList& rAttribs,
                 const orv::Reference<report::XFunctionsSupplier>& xSupplier, bool bAddToReport);
    void EndElement() override;

private:
    ORptFilter& m_rImport;
    orv::Reference<report::XFunctions> m_xFunctions;
    orv::Reference<report::XFunction> m_xFunction;
    bool m_bAddToReport;
};

class OXMLMasterFields : public QvXMLImportContext
{
public:
    OXMLMasterFields(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     const XMLAttributeList& rAttribs, IMasterDetailFieds& rReceiver);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

private:
    ORptFilter& m_rImport;
    IMasterDetailFieds& m_rReceiver;
};

// Grid

class OXMLCell;

class OXMLTable : public QvXMLImportContext
{
public:
    struct Cell
    {
        sal_Int32 nWidth = 0;
        sal_Int32 nHeight = 0;
        sal_Int32 nColSpan = 1;
        sal_Int32 nRowSpan = 1;
        std::vector<orv::Reference<report::XReportComponent>> aComponents;
    };

    OXMLTable(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
              const XMLAttributeList& rAttribs, const orv::Reference<report::XSection>& xSection);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;

    const orv::Reference<report::XSection>& getSection() const { return m_xSection; }
    void startRow();
    void nextColumn() { ++m_nColumnIndex; }
    void addCell(const orv::Reference<report::XReportComponent>& xComponent);
    void setColumnSpan(sal_Int32 n) { m_nColSpan = n; }
    void setRowSpan(sal_Int32 n) { m_nRowSpan = n; }
    void addWidth(sal_Int32 n) { m_aWidth.push_back(n); }
    void addHeight(sal_Int32 n) { m_aHeight.push_back(n); }
    // Adds the component's shape to the section.
    void addToSection(const orv::Reference<report::XReportComponent>& xComponent);
    // How many shapes the section holds, and the one at a position as a component.
    sal_Int32 getShapeCount() const;
    orv::Reference<report::XReportComponent> getShapeAt(sal_Int32 nIndex) const;
    // The context of a drawing shape element of a cell, adding its shape to the section.
    QvXMLImportContextRef createShapeContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs);

private:
    ORptFilter& m_rImport;
    orv::Reference<report::XSection> m_xSection;
    std::string m_aStyleName;
    std::vector<std::vector<Cell>> m_aGrid;
    std::vector<sal_Int32> m_aHeight;
    std::vector<sal_Int32> m_aWidth;
    sal_Int32 m_nColSpan = 1;
    sal_Int32 m_nRowSpan = 0;
    sal_Int32 m_nRowIndex = 0;
    sal_Int32 m_nColumnIndex = 0;
};

class OXMLRowColumn : public QvXMLImportContext
{
public:
    OXMLRowColumn(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                  const XMLAttributeList& rAttribs, OXMLTable& rTable);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

private:
    ORptFilter& m_rImport;
    OXMLTable& m_rTable;
};

class OXMLCell : public QvXMLImportContext
{
public:
    OXMLCell(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
             const XMLAttributeList& rAttribs, OXMLTable& rTable, OXMLCell* pContainer);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;
    void Characters(std::string_view aChars) override;
    void setComponent(const orv::Reference<report::XReportComponent>& xComponent);
    // Records the section's shape count before the first shape of this cell.
    void noteShapesStart();
    void setShapesImported() { m_bShapes = true; }

private:
    ORptFilter& m_rImport;
    OXMLTable& m_rTable;
    OXMLCell* m_pContainer;
    orv::Reference<report::XReportComponent> m_xComponent;
    std::string m_aStyleName;
    rtl::OUString m_aExpression;
    sal_Int32 m_nShapeStart = 0;
    bool m_bShapes = false;
};

// A sub-document: an embedded object's frame whose report settings are read into a placeholder
// field first and carried over to the object the frame made.
class OXMLSubDocument : public OXMLReportElementBase, public IMasterDetailFieds
{
public:
    OXMLSubDocument(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                    const orv::Reference<report::XReportComponent>& xPlaceholder, OXMLTable& rTable,
                    OXMLCell& rCell);
    void EndElement() override;
    void addMasterDetailPair(const rtl::OUString& rMaster, const rtl::OUString& rDetail) override;

protected:
    QvXMLImportContextRef CreateComponentChildContext(XMLNamespaceKey nPrefix,
                                                      std::string_view aLocalName,
                                                      const XMLAttributeList& rAttribs) override;

private:
    OXMLTable& m_rTable;
    OXMLCell& m_rCell;
    std::vector<rtl::OUString> m_aMasterFields;
    std::vector<rtl::OUString> m_aDetailFields;
    sal_Int32 m_nShapeStart = 0;
    bool m_bObject = false;
};

// Controls

class OXMLFixedContent : public OXMLReportElementBase
{
public:
    OXMLFixedContent(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     OXMLCell& rCell, OXMLTable& rTable, OXMLFixedContent* pParent);
    void EndElement() override;
    void Characters(std::string_view aChars) override;
    void addText(const rtl::OUString& rText);

protected:
    QvXMLImportContextRef CreateComponentChildContext(XMLNamespaceKey nPrefix,
                                                      std::string_view aLocalName,
                                                      const XMLAttributeList& rAttribs) override;

private:
    OXMLCell& m_rCell;
    OXMLTable& m_rTable;
    OXMLFixedContent* m_pParent;
    rtl::OUString m_aLabel;
    rtl::OUString m_aExpression;
    bool m_bFormattedField = false;
};

class OXMLFormattedField : public OXMLReportElementBase
{
public:
    OXMLFormattedField(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                       const XMLAttributeList& rAttribs,
                       const orv::Reference<report::XReportComponent>& xComponent,
                       OXMLTable* pContainer);
};

class OXMLImage : public OXMLReportElementBase
{
public:
    OXMLImage(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
              const XMLAttributeList& rAttribs,
              const orv::Reference<report::XReportComponent>& xComponent, OXMLTable* pContainer);
};

class OXMLReportElement : public QvXMLImportContext
{
public:
    OXMLReportElement(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                      const XMLAttributeList& rAttribs,
                      const orv::Reference<report::XReportControlModel>& xControl);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

private:
    ORptFilter& m_rImport;
    orv::Reference<report::XReportControlModel> m_xControl;
};

class OXMLFormatCondition : public QvXMLImportContext
{
public:
    OXMLFormatCondition(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                        const XMLAttributeList& rAttribs,
                        const orv::Reference<report::XFormatCondition>& xCondition);
    void EndElement() override;

private:
    ORptFilter& m_rImport;
    orv::Reference<report::XFormatCondition> m_xCondition;
    std::string m_aStyleName;
};

// form:properties, a property inside it and a value inside a property.
class OXMLControlProperty : public QvXMLImportContext
{
public:
    enum class ValueType
    {
        Void,
        Boolean,
        Double,
        String,
        Int32,
        Int16,
        Date,
        Time
    };
    OXMLControlProperty(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                        const XMLAttributeList& rAttribs,
                        const orv::Reference<com::tav::quor::beans::XPropertySet>& xTarget,
                        OXMLControlProperty* pParent);
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;
    void Characters(std::string_view aChars) override;

private:
    orv::Any convert(std::string_view aText) const;
    ORptFilter& m_rImport;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xTarget;
    OXMLControlProperty* m_pParent;
    rtl::OUString m_aName;
    orv::Any m_aValue;
    ValueType m_eType = ValueType::Void;
    bool m_bList = false;
    std::vector<orv::Any> m_aValues;
};

class OXMLCondPrtExpr : public QvXMLImportContext
{
public:
    OXMLCondPrtExpr(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                    const XMLAttributeList& rAttribs,
                    const orv::Reference<com::tav::quor::beans::XPropertySet>& xTarget);
    void Characters(std::string_view aChars) override;

private:
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xTarget;
};

} // namespace rptxml
