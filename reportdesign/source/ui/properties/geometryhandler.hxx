// The inspector's handler of the report model's own properties: position and size within the
// section, page and print options, formulas, colours, media type, and the data field with the
// report functions (counters, accumulations, minimum and maximum) it may create.
#pragma once

#include <properties/metadata.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/inspection/LineDescriptor.hxx>
#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/interfacecontainer.hxx>

#include <map>
#include <optional>
#include <vector>

class Window;

namespace rptui
{
/** The kind of a data field, the value of the pseudo-property Type. */
enum DataFieldKind : sal_Int32
{
    DATA_OR_FORMULA = 0,
    FUNCTION = 1,
    COUNTER = 2,
    USER_DEF_FUNCTION = 3,
    UNDEF_DATA = 4,
};

struct FunctionTemplate
{
    std::optional<rtl::OUString> aInitialFormula;
    rtl::OUString sName;
    rtl::OUString sSearchPattern;
    rtl::OUString sFormula;
    bool bPreEvaluated = false;
    bool bDeepTraversing = false;
};

struct IndexedFunction
{
    com::tav::quor::orv::Reference<com::tav::quor::report::XFunction> xFunction;
    com::tav::quor::orv::Reference<com::tav::quor::report::XFunctionsSupplier> xSupplier;
};

struct OUStringLess
{
    bool operator()(const rtl::OUString& a, const rtl::OUString& b) const
    {
        return a.compareTo(b) < 0;
    }
};
/** Bracketed function names to their functions; equal keys keep their insertion order. */
using FunctionIndex = std::multimap<rtl::OUString, IndexedFunction, OUStringLess>;

using GeometryHandler_Base =
    cppo::WeakComponentImplHelper<com::tav::quor::inspection::XPropertyHandler,
                                  com::tav::quor::beans::XPropertyChangeListener,
                                  com::tav::quor::lang::XServiceInfo>;

class GeometryHandler : private cppo::BaseMutex, public GeometryHandler_Base
{
public:
    explicit GeometryHandler(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    ~GeometryHandler() override;

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    // XPropertyHandler
    void inspect(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::inspection::LineDescriptor
    describePropertyLine(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any
    convertToPropertyValue(const rtl::OUString& rName,
                           const com::tav::quor::orv::Any& rControlValue) override;
    com::tav::quor::orv::Any
    convertToControlValue(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue,
                          const com::tav::quor::orv::Type& rControlType) override;
    void addPropertyChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void removePropertyChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::Property>
    getSupportedProperties() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupersededProperties() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getActuatingProperties() override;
    bool isComposable(const rtl::OUString& rName) override;
    sal_Int32 onInteractivePropertySelection(
        const rtl::OUString& rName, bool bPrimary, com::tav::quor::orv::Any& rData,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI)
        override;
    void actuatingPropertyChanged(
        const rtl::OUString& rName, const com::tav::quor::orv::Any& rNew,
        const com::tav::quor::orv::Any& rOld,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI,
        bool bFirstTimeInit) override;
    bool suspend(bool bSuspend) override;

    // XPropertyChangeListener: the inspected component's DataField changed from outside.
    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject&) override {}

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }

    /** Whether the new geometry may stand in the component's section; throws the veto. */
    void validateGeometry(const com::tav::quor::awt::Point& rPos,
                          const com::tav::quor::awt::Size& rSize);

private:
    /** The window the dialogs of the lines' buttons go over: the context's
        "DialogParentWindow". */
    Window* dialogParent() const;
    /** The filter dialog over the report's content on its connection; the filter it puts
        together, or nothing when cancelled. */
    std::optional<rtl::OUString> editFilter(Window* pParent);
    using Guard = osl::ResettableMutexGuard;
    void disposing() override;

    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> section() const;
    void readColumnNames();
    /** Whether the inspected object is the report itself (not a sub-report in a section). */
    bool isReport() const;
    /** Whether the inspected component is a report shape with a fill of its own (not a chart). */
    bool isFilledShape() const;
    void collectVisibleFunctions(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    sal_Int32 visibleGroupLimit(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection) const;
    bool isColumnOrParameter(const rtl::OUString& rName) const;
    rtl::OUString dataFieldContent() const;
    sal_Int32 classifyDataField(const rtl::OUString& rText);
    bool matchTemplateFunction(
        const rtl::OUString& rName, rtl::OUString& rColumn,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFunctionsSupplier>& xFilter,
        bool bUpdate);
    bool matchCounter(const rtl::OUString& rName, rtl::OUString& rScope) const;
    bool decomposeByTemplate(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFunction>& xFunction,
        rtl::OUString& rColumn, rtl::OUString& rTemplateName) const;
    rtl::OUString supplierScope(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFunctionsSupplier>& x) const;
    void resolveScopeSupplier(
        com::tav::quor::orv::Reference<com::tav::quor::report::XFunctionsSupplier>& rSupplier,
        rtl::OUString& rNamePart);
    void createFunctionFromTemplate(const rtl::OUString& rName, const rtl::OUString& rColumn,
                                    const FunctionTemplate& rTemplate);
    void dropNewFunction();
    void bindTemplateFunction(Guard& rGuard, const rtl::OUString& rTemplateName,
                              const rtl::OUString& rColumn);
    void bindCounter();
    void announceFunctionState(Guard& rGuard, const rtl::OUString& rOldName,
                               const rtl::OUString& rOldScope, sal_Int32 nOldKind);
    void firePropertyChange(const rtl::OUString& rName, const com::tav::quor::orv::Any& rOld,
                            const com::tav::quor::orv::Any& rNew);
    void writeDataField(const rtl::OUString& rValue);
    std::vector<rtl::OUString> listScopes();
    /** The output media types the inspected report offers, as its list shows them (the
        office keeps no names of its own for them); empty for any other object. */
    std::vector<rtl::OUString> availableMimeTypes() const;
    std::vector<rtl::OUString> listFormulaEntries() const;

    com::tav::quor::orv::Any readDataFieldPseudo(const rtl::OUString& rName);
    void writeType(Guard& rGuard, sal_Int32 nKind);
    void writeDataFieldProperty(Guard& rGuard, const com::tav::quor::orv::Any& rValue);
    void writeFormulaList(Guard& rGuard, const rtl::OUString& rFunction);
    void writeScope(Guard& rGuard, const com::tav::quor::orv::Any& rValue);
    /** The stored form of a typed data field or formula; an expression that does not parse
        is refused (IllegalArgumentException saying why). */
    rtl::OUString toStoredFormula(const rtl::OUString& rText) const;
    sal_Int32 leftMargin() const;
    void actuateType(
        const com::tav::quor::orv::Any& rNew,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI);
    /** The report's data lines: its content type, its content (the connection's tables or
        queries to choose from, else a statement to type) and its filter. */
    com::tav::quor::inspection::LineDescriptor describeReportDataLine(const rtl::OUString& rName);
    /** The names the report's content can be chosen from for its content type. */
    std::vector<rtl::OUString> commandChoices() const;
    void describeGeometryLimits(const rtl::OUString& rName,
                                com::tav::quor::inspection::LineDescriptor& rLine) const;
    void pageGeometry(sal_Int32& rWidth, sal_Int32& rLeft, sal_Int32& rRight) const;
    com::tav::quor::orv::Any genericToProperty(const rtl::OUString& rName,
                                               const com::tav::quor::orv::Any& rControlValue);

    cppo::OInterfaceContainerHelper m_aPropertyListeners;
    std::vector<rtl::OUString> m_aColumnNames;
    std::vector<rtl::OUString> m_aParameterNames;
    FunctionIndex m_aFunctionIndex;
    std::vector<FunctionTemplate> m_aDefaultFunctions;
    FunctionTemplate m_aCounterFunction;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    com::tav::quor::orv::Reference<com::tav::quor::report::XFunction> m_xFunction;
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>
        m_xFormComponentHandler;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xReportComponent;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xRowSet;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> m_xConnection;
    OPropertyInfoService m_aPropertyInfo;
    rtl::OUString m_sDefaultFunction;
    rtl::OUString m_sScope;
    sal_Int32 m_nDataFieldType = DATA_OR_FORMULA;
    bool m_bNewFunction = false;
    bool m_bIn = false;
};
} // namespace rptui
