// The inspector's handler of the report model's own properties.
#include <properties/geometryhandler.hxx>

#include <reportformula.hxx>
#include <reportjob/formulaparser.hxx>

#include <dbcommon/dbtools.hxx>
#include <misc/reportdata.hxx>
#include <dlg/areadialog.hxx>
#include <dlg/chardialog.hxx>
#include <dlg/formula.hxx>
#include <awtbridge/orvhelper.hxx>
// Its dataaccess names come with the data source header.
#include <dataaccess/datasource.hxx>
#include <dataaccess/fixedobjects.hxx>
#include <dataaccess/querycomposer.hxx>
#include <guikit/dialog.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/inspection/PropertyControlType.hxx>
#include <com/tav/quor/inspection/XObjectInspectorUI.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/NullPointerException.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <regex>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
// A function name in brackets. The report's formulas come from documents: the name's letters
// run in one class so that matching stays linear (no nested repetition).
const char16_t g_aName[] = u"\\[[[:alpha:]][[:alnum:][:space:]]*\\]";
// Put between the parts of every search pattern below, so that formulas typed with or without
// blanks are recognised alike: "[A]+[B]" as well as "[A] + [B]".
const char16_t g_aSpace[] = u"[[:space:]]*";

// Copies one UTF-16 unit to one wide character and does not join surrogate pairs. A position found
// in the result is therefore also an index into the OUString, which firstBracketedName relies on
// when it cuts the name out of the original text.
std::wstring wide(const OUString& s)
{
    return std::wstring(s.getStr(), s.getStr() + s.getLength());
}

/** Whether the pattern covers the whole text. */
bool matchesWhole(const OUString& rPattern, const OUString& rText)
{
    // The regex library throws both for a pattern it cannot compile and for a match that grows too
    // costly. Either way the answer is "no match", so the formula is simply not taken for one of
    // the templates.
    try
    {
        const std::wregex aRegex(wide(rPattern), std::regex::ECMAScript);
        // regex_match, not regex_search: a formula that merely contains a template's shape must
        // not count as that template. "rpt:[A] + [B]" fits the accumulation pattern, "rpt:[A] +
        // [B] * 2" does not.
        return std::regex_match(wide(rText), aRegex);
    }
    catch (const std::regex_error&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Finds the first name in brackets and returns it bare, or an empty string when there is none. In
// "rpt:[Price] + [Total]" the match starts at 4 and is 7 long, so copy(5, 5) gives "Price".
OUString firstBracketedName(const OUString& rText)
{
    const std::wregex aRegex(wide(OUString(g_aName)), std::regex::ECMAScript);
    const std::wstring aText = wide(rText);
    std::wsmatch aMatch;
    if (!std::regex_search(aText, aMatch, aRegex))
        return OUString();
    // Without the brackets.
    return rText.copy(static_cast<sal_Int32>(aMatch.position(0)) + 1,
                      static_cast<sal_Int32>(aMatch.length(0)) - 2);
}

// Builds the pattern for a formula that keeps the smaller or larger of two values. The back
// references \1 and \2 demand that the result branches repeat the compared names in the same
// order: "rpt:IF([A] < [B];[A];[B])" matches, "rpt:IF([A] < [B];[B];[A])" does not. The operator
// goes in unescaped, so it must hold no character special to a regex.
OUString comparisonPattern(const char16_t* pOperator)
{
    const OUString aName(g_aName);
    const OUString aSpace(g_aSpace);
    return u"rpt:IF\\((" + aName + u")" + aSpace + OUString(pOperator) + aSpace + u"(" + aName +
           u");" + aSpace + u"\\1" + aSpace + u";" + aSpace + u"\\2" + aSpace + u"\\)";
}

// Tolerates a null set and a set without info. The handler asks here first because inspected
// objects differ in what they have, and reading a name a property set does not know raises an
// exception.
bool hasProperty(const orv::Reference<beans::XPropertySet>& x, const OUString& rName)
{
    if (!x.is())
        return false;
    const orv::Reference<beans::XPropertySetInfo> xInfo = x->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(rName);
}

// Turns a key of the function index, the name with its brackets, into the complete formula a
// DataField stores. dataFieldContent() goes the other way, and its result is looked up in the
// index as it comes, so both must keep the brackets.
OUString storedKey(const OUString& rBracketed)
{
    return ReportFormula(ReportFormula::Expression, rBracketed).getCompleteFormula();
}

// Ties a property to the string list its line shows. The position of an entry is the property's
// value, so the order in the string list must follow the order of the constants; genericToProperty
// and convertToControlValue both count on it.
struct EnumerationList
{
    const char16_t* pProperty;
    ResourceId nList;
};

// KeepTogether is absent on purpose: its list depends on whether the inspected object is a group,
// which listOf decides.
const EnumerationList g_aEnumerations[] = {
    {u"ForceNewPage", RID_STRLIST_FORCENEWPAGE},
    {u"NewRowOrCol", RID_STRLIST_FORCENEWPAGE},
    {u"GroupKeepTogether", RID_STRLIST_GROUPKEEPTOGETHER},
    {u"PageHeaderOption", RID_STRLIST_REPORTPRINTOPTION},
    {u"PageFooterOption", RID_STRLIST_REPORTPRINTOPTION},
};

// Properties shown with the shared yes/no list. That list holds the text for false at 0 and for
// true at 1, as textToType and valueToText read it.
const char16_t* const g_aBooleanLists[] = {
    u"CanGrow",         u"CanShrink",           u"RepeatSection",   u"PreserveIRI",
    u"Visible",         u"PrintRepeatedValues", u"StartNewColumn",  u"PrintWhenGroupChange",
    u"DeepTraversing",  u"PreEvaluated",        u"BackTransparent", u"ControlBackgroundTransparent",
    u"ResetPageNumber",
};

// Names offered when the inspected object has them, in this order; getSupportedProperties checks
// each against the object's property info. DataField also brings in the lines for Type,
// FormulaList and Scope. A name added here gets a plain text field unless describePropertyLine,
// listOf or the property info knows better.
const char16_t* const g_aOwnProperties[] = {
    u"ForceNewPage",
    u"KeepTogether",
    u"CanGrow",
    u"CanShrink",
    u"RepeatSection",
    u"PrintRepeatedValues",
    u"ConditionalPrintExpression",
    u"StartNewColumn",
    u"ResetPageNumber",
    u"PrintWhenGroupChange",
    u"Visible",
    u"PageHeaderOption",
    u"PageFooterOption",
    u"ControlLabel",
    u"PositionX",
    u"PositionY",
    u"Width",
    u"Height",
    u"PreEvaluated",
    u"DeepTraversing",
    u"Formula",
    u"InitialFormula",
    u"PreserveIRI",
    u"DataField",
    u"CharFontName",
    u"BackColor",
    u"BackTransparent",
    u"ControlBackground",
    u"ControlBackgroundTransparent",
    u"Label",
    u"MimeType",
};

// The report's data settings. The office has no form component handler to offer them, so the
// report's own handler does: without them a report could not be given its rows.
struct ReportDataLine
{
    // The property as the report definition knows it; the text beside it is shown as the label of
    // the line.
    const char16_t* pName;
    const char16_t* pDisplayName;
};
// The order here is the order in which getSupportedProperties appends the lines.
const ReportDataLine g_aReportDataLines[] = {
    {u"CommandType", u"Content type"},
    {u"Command", u"Content"},
    {u"Filter", u"Filter"},
};
// In the order of the command type's values: a table, a stored query, a statement.
const char16_t* const g_aCommandTypes[] = {u"Table", u"Query", u"SQL command"};

// Null for a name that is none of the report's data settings. describeReportDataLine uses the
// result without a test, so its caller must have asked here first.
const ReportDataLine* reportDataLine(const OUString& rName)
{
    for (const ReportDataLine& r : g_aReportDataLines)
        if (rName == r.pName)
            return &r;
    return nullptr;
}

// The position in the vector is the command type's value: choosing "Query" gives 1. Reordering the
// names would change what is written into reports.
std::vector<OUString> commandTypeNames()
{
    return std::vector<OUString>(std::begin(g_aCommandTypes), std::end(g_aCommandTypes));
}

// These properties hold a formula in its stored form but are shown undecorated. getPropertyValue
// and convertToControlValue strip the decoration, toStoredFormula puts it back and checks the
// syntax.
bool isFormulaProperty(const OUString& rName)
{
    return rName == u"Formula" || rName == u"ConditionalPrintExpression" ||
           rName == u"InitialFormula";
}

// Changes to these pass through validateGeometry before they are written, and their lines get
// numeric limits.
bool isGeometryProperty(const OUString& rName)
{
    return rName == u"PositionX" || rName == u"PositionY" || rName == u"Width" ||
           rName == u"Height";
}

// For these a stored -1 stands for "no colour" and appears in the control as a void value; the
// conversion both ways must agree on this.
bool isColorProperty(const OUString& rName)
{
    return rName == u"BackColor" || rName == u"ControlBackground";
}

// Lines whose value is worked out from the DataField formula and the current kind. DataField
// itself is a real property but belongs here, because what it shows depends on the kind: a column
// name for a template function, nothing for a counter.
bool isDataFieldPseudo(const OUString& rName)
{
    return rName == u"Type" || rName == u"DataField" || rName == u"FormulaList" ||
           rName == u"Scope";
}
} // namespace

GeometryHandler::GeometryHandler(const orv::Reference<orv::XComponentContext>& xContext)
    : GeometryHandler_Base(m_aMutex), m_aPropertyListeners(m_aMutex), m_xContext(xContext)
{
    try
    {
        // The form component handler is optional. When the service is absent or creating it fails,
        // the member stays empty, and the methods that forward to it have to test it first.
        if (m_xContext.is() && m_xContext->getServiceManager().is())
            m_xFormComponentHandler.set(
                m_xContext->getServiceManager()->createInstanceWithContext(
                    u"com.tav.quor.form.inspection.FormComponentPropertyHandler", m_xContext),
                orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Without the form's handler the report's own properties are still shown.
        cppo::logDroppedException();
    }
    const OUString aName(g_aName);
    const OUString aSpace(g_aSpace);
    // The template behind the Counter kind. It starts at 1 and adds 1 to its own last value, so a
    // function named CounterSales gets the formula "rpt:[CounterSales] + 1". It uses no column,
    // which is why it stays apart from the list below.
    m_aCounterFunction = {OUString(u"rpt:1"),
                          u"Counter",
                          u"rpt:" + aName + aSpace + u"\\+" + aSpace + u"[[:digit:]]*",
                          u"rpt:[%FunctionName] + 1",
                          false,
                          false};
    // Templates offered for the Function kind. A function is recognised later by its formula, not
    // by its name, so each search pattern must match what its own formula text produces once the
    // placeholders are filled. The column must also stay the first bracketed name, since
    // decomposeByTemplate reads it from there.
    m_aDefaultFunctions = {
        {OUString(u"rpt:[%Column]"), u"Accumulation",
         u"rpt:" + aName + aSpace + u"\\+" + aSpace + aName, u"rpt:[%Column] + [%FunctionName]",
         true, false},
        {OUString(u"rpt:[%Column]"), u"Minimum", comparisonPattern(u"<"),
         u"rpt:IF([%Column] < [%FunctionName];[%Column];[%FunctionName])", true, false},
        {OUString(u"rpt:[%Column]"), u"Maximum", comparisonPattern(u">"),
         u"rpt:IF([%Column] > [%FunctionName];[%Column];[%FunctionName])", true, false},
    };
}

GeometryHandler::~GeometryHandler() = default;

OUString GeometryHandler::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.GeometryHandler";
}

orv::Sequence<OUString> GeometryHandler::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.report.inspection.GeometryHandler"};
}

orv::Reference<orv::XInterface>
GeometryHandler::create(const orv::Reference<orv::XComponentContext>& x)
{
    // The new object has no reference yet; converting the pointer to the returned Reference takes
    // the first one and so keeps the object alive.
    return static_cast<cppo::OWeakObject*>(new GeometryHandler(x));
}

bool GeometryHandler::supportsService(const OUString& rName)
{
    // Comparing with element 0 is enough as long as the list holds a single name; a second service
    // name would need a search here.
    return rName == getSupportedServiceNames_static()[0];
}

void GeometryHandler::disposing()
{
    // The form component handler was created by this object's constructor, so it is disposed here
    // together with it, if it supports disposal. The references are dropped afterwards so that the
    // inspected model is no longer held.
    const orv::Reference<lang::XComponent> xForm(m_xFormComponentHandler, orv::QUERY);
    if (xForm.is())
        xForm->dispose();
    m_xFormComponentHandler.clear();
    m_xReportComponent.clear();
    m_xRowSet.clear();
    m_xFunction.clear();
    m_aFunctionIndex.clear();
}

bool GeometryHandler::isReport() const
{
    // A sub-report's data comes from its own frame's settings, not these lines.
    const orv::Reference<container::XChild> xChild(m_xReportComponent, orv::QUERY);
    // The parent decides: a report definition placed in a section is a sub-report and gives false,
    // while one without a parent, or with a parent that is no section, counts as the main report.
    return orv::Reference<report::XReportDefinition>(m_xReportComponent, orv::QUERY).is() &&
           !(xChild.is() && orv::Reference<report::XSection>(xChild->getParent(), orv::QUERY).is());
}

orv::Reference<report::XSection> GeometryHandler::section() const
{
    // The inspected object may be the section itself or a component lying in one. For anything
    // else, such as a group, the result is null, so callers have to test it.
    orv::Reference<report::XSection> xSection(m_xReportComponent, orv::QUERY);
    if (xSection.is())
        return xSection;
    const orv::Reference<report::XReportComponent> xComponent(m_xReportComponent, orv::QUERY);
    return xComponent.is() ? xComponent->getSection() : nullptr;
}

// Inspection

void GeometryHandler::inspect(const orv::Reference<orv::XInterface>& xObject)
{
    // What was learned about the previous object is forgotten before the new one is read;
    // otherwise its function or scope would show up in the new object's lines.
    Guard aGuard(m_aMutex);
    m_sDefaultFunction = OUString();
    m_sScope = OUString();
    m_nDataFieldType = DATA_OR_FORMULA;
    m_bNewFunction = false;
    m_xFunction.clear();
    m_aFunctionIndex.clear();
    try
    {
        // Must come before m_xReportComponent is replaced below: afterwards the old component
        // could no longer be reached, and its changes would still arrive here.
        if (hasProperty(m_xReportComponent, u"DataField"))
            m_xReportComponent->removePropertyChangeListener(u"DataField", this);
        // An object that is null or no name container throws here. Like other failures in this
        // block, the caller gets it as a NullPointerException.
        const orv::Reference<container::XNameAccess> xObjectAsContainer(xObject, orv::QUERY_THROW);
        m_xReportComponent.set(xObjectAsContainer->getByName(u"ReportComponent"), orv::QUERY);
        m_xConnection.clear();
        if (xObjectAsContainer->hasByName(u"ActiveConnection"))
            m_xConnection.set(xObjectAsContainer->getByName(u"ActiveConnection"), orv::QUERY);
        if (xObjectAsContainer->hasByName(u"RowSet"))
        {
            m_xRowSet.set(xObjectAsContainer->getByName(u"RowSet"), orv::QUERY);
            // The form component handler learns the row set before it is asked to inspect the
            // component at the end of this method.
            if (hasProperty(
                    orv::Reference<beans::XPropertySet>(m_xFormComponentHandler, orv::QUERY),
                    u"RowSet"))
                orv::Reference<beans::XPropertySet>(m_xFormComponentHandler, orv::QUERY)
                    ->setPropertyValue(u"RowSet", orv::Any(m_xRowSet));
            // Uses the connection and the row set, so both have to be in place by now.
            readColumnNames();
            if (hasProperty(m_xReportComponent, u"DataField"))
                m_xReportComponent->addPropertyChangeListener(u"DataField", this);
        }
        // Objects outside a section, such as a group, get no function index; for them the lookups
        // by name find nothing.
        if (const orv::Reference<report::XSection> xSection = section(); xSection.is())
            collectVisibleFunctions(xSection);
    }
    catch (const orv::Exception&)
    {
        throw lang::NullPointerException();
    }
    // The lock is given up before calling into the other handler, which may call back or take
    // locks of its own.
    aGuard.clear();
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->inspect(m_xReportComponent);
}

void GeometryHandler::readColumnNames()
{
    // Cleared first, so that each early return and each failure below leaves an empty list instead
    // of the columns of an earlier row set.
    m_aColumnNames.clear();
    try
    {
        OUString sCommand;
        if (m_xRowSet.is())
            m_xRowSet->getPropertyValue(u"Command") >>= sCommand;
        // The connection handed to inspect() has precedence; the row set's own is the fallback.
        orv::Reference<com::tav::quor::qdbc::XConnection> xConnection(m_xConnection, orv::QUERY);
        if (!xConnection.is() && hasProperty(m_xRowSet, u"ActiveConnection"))
            xConnection.set(m_xRowSet->getPropertyValue(u"ActiveConnection"), orv::QUERY);
        // This also guards the row set's use below: without a row set the command is still empty
        // and the method ends here.
        if (sCommand.isEmpty() || !xConnection.is())
            return;
        // A command type that is void or not a number is treated as 2, a statement, by the order
        // of g_aCommandTypes. The value is set again after a failed extraction to make the default
        // hold in any case.
        sal_Int32 nCommandType = 2;
        if (!(m_xRowSet->getPropertyValue(u"CommandType") >>= nCommandType))
            nCommandType = 2;
        // The columns are asked for the command that resolveCommand returns, type and text
        // together, and not for the row set's own pair.
        const ResolvedCommand aCommand = resolveCommand(xConnection, nCommandType, sCommand);
        m_aColumnNames = dbtools::getFieldNamesByCommandDescriptor(
            xConnection, aCommand.nCommandType, aCommand.sCommand);
    }
    catch (const orv::Exception&)
    {
        // A data source that cannot tell its columns leaves the data field free text.
        cppo::logDroppedException();
    }
}

sal_Int32 GeometryHandler::visibleGroupLimit(const orv::Reference<report::XSection>& xSection) const
{
    // Gives the index of the last group whose functions the section may use, or -1 when it may use
    // none but the report's. With three groups, a section of the second gives 1 (groups 0 and 1)
    // and the detail gives 2. Callers loop with i <= limit, so -1 skips the loop.
    const orv::Reference<report::XReportDefinition> xReport = xSection->getReportDefinition();
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    const orv::Reference<report::XGroup> xGroup = xSection->getGroup();
    if (xGroup.is())
    {
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
            if (orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY) == xGroup)
                return i;
        // The section names a group that the report's list does not hold: no group functions are
        // visible.
        return -1;
    }
    // The detail lies inside all groups. Without groups this gives 0 - 1 = -1, the same answer as
    // for page and report sections.
    if (xSection == xReport->getDetail())
        return xGroups->getCount() - 1;
    return -1;
}

void GeometryHandler::collectVisibleFunctions(const orv::Reference<report::XSection>& xSection)
{
    // Indexes the functions of the groups visible from the section and then those of the report,
    // which every section can see. Functions of different suppliers may bear the same name, so
    // lookups walk equal_range and compare the supplier where it matters.
    const orv::Reference<report::XReportDefinition> xReport = xSection->getReportDefinition();
    if (!xReport.is())
        return;
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    auto indexFunctions = [this](const orv::Reference<report::XFunctionsSupplier>& xSupplier)
    {
        const orv::Reference<report::XFunctions> xFunctions = xSupplier->getFunctions();
        for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
        {
            const orv::Reference<report::XFunction> xFunction(xFunctions->getByIndex(i),
                                                              orv::QUERY_THROW);
            // The key carries the brackets because the undecorated content of a data field that
            // refers to a function has them too. The supplier is kept beside the function: it
            // gives the scope, and dropNewFunction needs it to remove the function again.
            m_aFunctionIndex.emplace(u"[" + xFunction->getName() + u"]",
                                     IndexedFunction{xFunction, xSupplier});
        }
    };
    const sal_Int32 nLimit = visibleGroupLimit(xSection);
    for (sal_Int32 i = 0; i <= nLimit; ++i)
        indexFunctions(
            orv::Reference<report::XFunctionsSupplier>(xGroups->getByIndex(i), orv::QUERY_THROW));
    indexFunctions(orv::Reference<report::XFunctionsSupplier>(xReport, orv::QUERY_THROW));
}

bool GeometryHandler::isColumnOrParameter(const OUString& rName) const
{
    // An exact comparison, case included. The answer decides whether a typed text is stored as a
    // field or as an expression, see toStoredFormula.
    return std::find(m_aColumnNames.begin(), m_aColumnNames.end(), rName) != m_aColumnNames.end() ||
           std::find(m_aParameterNames.begin(), m_aParameterNames.end(), rName) !=
               m_aParameterNames.end();
}

OUString GeometryHandler::dataFieldContent() const
{
    // Empty when the object has no DataField or its value is no string, so callers need just one
    // test for "nothing bound".
    OUString sDataField;
    if (hasProperty(m_xReportComponent, u"DataField"))
        m_xReportComponent->getPropertyValue(u"DataField") >>= sDataField;
    return ReportFormula(sDataField).getUndecoratedContent();
}

// Data field kinds and report functions

sal_Int32 GeometryHandler::classifyDataField(const OUString& rText)
{
    // Sorts a formula content into a kind; an empty argument means the component's current data
    // field. The order of tests matters: columns win over functions of the same text, and template
    // functions are recognised before the general index lookup, which would also find them. Text
    // that is in neither place is a free formula, DATA_OR_FORMULA.
    const OUString sText = rText.isEmpty() ? dataFieldContent() : rText;
    // UNDEF_DATA tells the caller that nothing can be concluded. Callers then keep the kind they
    // have, so a kind just chosen survives an empty data field.
    if (sText.isEmpty())
        return UNDEF_DATA;
    if (isColumnOrParameter(sText))
        return DATA_OR_FORMULA;
    OUString sColumn;
    // Although it is told not to update, a successful match still sets m_xFunction.
    if (matchTemplateFunction(sText, sColumn, nullptr, false))
        return FUNCTION;
    if (m_aFunctionIndex.find(sText) == m_aFunctionIndex.end())
        return DATA_OR_FORMULA;
    // The scope is needed just for the call; matchCounter alone tells a counter from a function
    // someone wrote by hand.
    OUString sScope;
    return matchCounter(sText, sScope) ? COUNTER : USER_DEF_FUNCTION;
}

OUString
GeometryHandler::supplierScope(const orv::Reference<report::XFunctionsSupplier>& xSupplier) const
{
    // This text is both what the Scope line shows and the identity by which resolveScopeSupplier
    // finds the supplier again. Scopes must therefore be worded here and nowhere else, or the
    // comparison there fails. A supplier that is neither group nor report gives an empty text.
    const orv::Reference<report::XGroup> xGroup(xSupplier, orv::QUERY);
    if (xGroup.is())
        return reportResourceText(RID_STR_SCOPE_GROUP).replaceAll(u"%1", xGroup->getExpression());
    const orv::Reference<report::XReportDefinition> xReport(xSupplier, orv::QUERY);
    return xReport.is() ? xReport->getName() : OUString();
}

bool GeometryHandler::matchTemplateFunction(
    const OUString& rName, OUString& rColumn,
    const orv::Reference<report::XFunctionsSupplier>& xFilter, bool bUpdate)
{
    try
    {
        // Looks for a function under the bracketed name that fits one of the default templates,
        // optionally from one supplier. On success rColumn holds the column and m_xFunction the
        // function; with bUpdate the template's name and the scope are also stored in the members.
        // The first candidate that passes the two filters decides; later ones are not tried.
        auto aRange = m_aFunctionIndex.equal_range(rName);
        for (auto it = aRange.first; it != aRange.second; ++it)
        {
            if (xFilter.is() && it->second.xSupplier != xFilter)
                continue;
            // The default templates all set an initial formula, so a function without one cannot
            // stem from them.
            if (!it->second.xFunction->getInitialFormula().IsPresent)
                continue;
            OUString sTemplate;
            if (!decomposeByTemplate(it->second.xFunction, rColumn, sTemplate))
                return false;
            // Set regardless of bUpdate: convertToPropertyValue calls with false and then reads
            // the function from this member.
            m_xFunction = it->second.xFunction;
            if (bUpdate)
            {
                m_sDefaultFunction = sTemplate;
                m_sScope = supplierScope(it->second.xSupplier);
            }
            return true;
        }
    }
    catch (const orv::Exception&)
    {
        // A function that cannot be read is no template function.
        cppo::logDroppedException();
    }
    return false;
}

bool GeometryHandler::decomposeByTemplate(const orv::Reference<report::XFunction>& xFunction,
                                          OUString& rColumn, OUString& rTemplateName) const
{
    try
    {
        // Works back from the formula text to the template and the column, without looking at the
        // function's name. "rpt:[Price] + [AccumulationPriceSales]" gives Accumulation and
        // "Price". The output parameters stay untouched when no template fits.
        const OUString sFormula = xFunction->getFormula();
        for (const FunctionTemplate& r : m_aDefaultFunctions)
            if (matchesWhole(r.sSearchPattern, sFormula))
            {
                // In each template the column stands before the function's own name, so the first
                // bracketed name is the column.
                rColumn = firstBracketedName(sFormula);
                rTemplateName = r.sName;
                return true;
            }
    }
    catch (const orv::Exception&)
    {
        // An unreadable formula matches no template.
        cppo::logDroppedException();
    }
    return false;
}

bool GeometryHandler::matchCounter(const OUString& rName, OUString& rScope) const
{
    // Unlike matchTemplateFunction, a candidate whose formula does not fit is passed over and the
    // search goes on under the same name. rScope is written just on success; callers pass m_sScope
    // itself and rely on its staying unchanged otherwise.
    auto aRange = m_aFunctionIndex.equal_range(rName);
    for (auto it = aRange.first; it != aRange.second; ++it)
    {
        if (!it->second.xFunction->getInitialFormula().IsPresent)
            continue;
        if (matchesWhole(m_aCounterFunction.sSearchPattern, it->second.xFunction->getFormula()))
        {
            rScope = supplierScope(it->second.xSupplier);
            return true;
        }
    }
    return false;
}

void GeometryHandler::resolveScopeSupplier(orv::Reference<report::XFunctionsSupplier>& rSupplier,
                                           OUString& rNamePart)
{
    // Translates m_sScope into the group or report that should own a function, plus the text that
    // makes its name distinct per scope. An empty result means that there is no section or that
    // the scope fits nothing. With an empty m_sScope it picks a default and stores it there, so a
    // call can change the member.
    rSupplier.clear();
    const orv::Reference<report::XSection> xSection = section();
    if (!xSection.is())
        return;
    const orv::Reference<report::XReportDefinition> xReport = xSection->getReportDefinition();
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    if (!m_sScope.isEmpty())
    {
        // The report is compared first; a group's scope text comes from its expression through
        // supplierScope.
        if (m_sScope == xReport->getName())
        {
            rSupplier.set(xReport, orv::QUERY);
            rNamePart = xReport->getName();
            return;
        }
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
        {
            const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY);
            if (supplierScope(orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY)) ==
                m_sScope)
            {
                rSupplier.set(xGroup, orv::QUERY);
                rNamePart = xGroup->getExpression();
                return;
            }
        }
        // A scope text was given but belongs to no group: the supplier stays empty instead of
        // falling back to the default, which would put the function somewhere the user did not
        // choose.
        return;
    }
    // Default scope: the section's own group; for the detail the last group, index 1 when there
    // are two; for the remaining sections the report.
    orv::Reference<report::XGroup> xGroup = xSection->getGroup();
    if (!xGroup.is() && xSection == xReport->getDetail() && xGroups->getCount() > 0)
        xGroup.set(xGroups->getByIndex(xGroups->getCount() - 1), orv::QUERY);
    if (xGroup.is())
    {
        rSupplier.set(xGroup, orv::QUERY);
        rNamePart = xGroup->getExpression();
        // The choice is remembered, so that the Scope line shows it and the next call resolves to
        // the same supplier.
        m_sScope = supplierScope(orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY));
        return;
    }
    rSupplier.set(xReport, orv::QUERY);
    rNamePart = xReport->getName();
    m_sScope = rNamePart;
}

void GeometryHandler::createFunctionFromTemplate(const OUString& rName, const OUString& rColumn,
                                                 const FunctionTemplate& rTemplate)
{
    // Trying several functions in a row must not fill the report with leftovers: the one made for
    // the previous choice goes before the next is created. Functions that were there before are
    // not touched, because m_bNewFunction is set just for those made here.
    if (m_bNewFunction)
        dropNewFunction();
    if (!m_xContext.is() || !m_xContext->getServiceManager().is())
        throw orv::DeploymentException(u"component context fails to supply service manager",
                                       m_xContext);
    m_xFunction.set(m_xContext->getServiceManager()->createInstanceWithContext(
                        u"com.tav.quor.report.Function", m_xContext),
                    orv::QUERY);
    if (!m_xFunction.is())
        throw orv::DeploymentException(
            u"component context fails to supply service com.tav.quor.report.Function of type "
            u"com.tav.quor.report.XFunction",
            m_xContext);
    // Fills the placeholders. For the column Price and the name AccumulationPriceSales,
    // "rpt:[%Column] + [%FunctionName]" becomes "rpt:[Price] + [AccumulationPriceSales]", and the
    // initial formula becomes "rpt:[Price]".
    auto fill = [&](const OUString& rText)
    { return rText.replaceAll(u"%Column", rColumn).replaceAll(u"%FunctionName", rName); };
    m_xFunction->setName(rName);
    m_xFunction->setFormula(fill(rTemplate.sFormula));
    m_xFunction->setPreEvaluated(rTemplate.bPreEvaluated);
    m_xFunction->setDeepTraversing(rTemplate.bDeepTraversing);
    // The initial formula is optional in the template; marking it as present is what lets the
    // match methods recognise the function later.
    if (rTemplate.aInitialFormula)
        m_xFunction->setInitialFormula(
            report::OptionalString(true, fill(*rTemplate.aInitialFormula)));
    orv::Reference<report::XFunctionsSupplier> xSupplier;
    OUString sNamePart;
    resolveScopeSupplier(xSupplier, sNamePart);
    // Without a supplier the function is neither inserted nor indexed, and m_bNewFunction stays
    // false, so dropNewFunction will not look for it.
    if (!xSupplier.is())
        return;
    const orv::Reference<report::XFunctions> xFunctions = xSupplier->getFunctions();
    // Appended at the end; dropNewFunction removes the last entry and depends on this position.
    xFunctions->insertByIndex(xFunctions->getCount(), orv::Any(m_xFunction));
    m_aFunctionIndex.emplace(u"[" + rName + u"]", IndexedFunction{m_xFunction, xSupplier});
    m_bNewFunction = true;
}

void GeometryHandler::dropNewFunction()
{
    // Takes the function made last out of its supplier and out of the index. m_xFunction keeps its
    // reference: writeScope drops the function first and then still reads its name and formula to
    // make the same one in the new scope.
    if (!m_xFunction.is())
        return;
    auto aRange = m_aFunctionIndex.equal_range(u"[" + m_xFunction->getName() + u"]");
    for (auto it = aRange.first; it != aRange.second; ++it)
    {
        // The name alone is not enough, since another supplier may hold a function of that name;
        // the object itself is compared.
        if (it->second.xFunction != m_xFunction)
            continue;
        const orv::Reference<report::XFunctions> xFunctions = it->second.xSupplier->getFunctions();
        // Holds because createFunctionFromTemplate appended the function. Code that adds further
        // functions behind it must clear m_bNewFunction or remove by position.
        xFunctions->removeByIndex(xFunctions->getCount() - 1);
        m_aFunctionIndex.erase(it);
        m_bNewFunction = false;
        // Erasing has made the iterator invalid, so the loop must end here.
        return;
    }
}

void GeometryHandler::writeDataField(const OUString& rValue)
{
    // The component reports this write to propertyChange like any other. The flag makes that
    // method ignore it, as the caller settles kind, function and scope itself.
    m_bIn = true;
    try
    {
        m_xReportComponent->setPropertyValue(u"DataField", orv::Any(rValue));
    }
    catch (...)
    {
        // Reset on failure too: a flag left set would make the handler deaf to later changes of
        // the data field.
        m_bIn = false;
        throw;
    }
    m_bIn = false;
}

void GeometryHandler::bindTemplateFunction(Guard& rGuard, const OUString& rTemplateName,
                                           const OUString& rColumn)
{
    try
    {
        // Resolved first, because the name part goes into the function's name and an empty scope
        // is given its default here.
        orv::Reference<report::XFunctionsSupplier> xSupplier;
        OUString sNamePart;
        resolveScopeSupplier(xSupplier, sNamePart);
        // Template names come from the FormulaList line. A name that is none of them leaves
        // everything as it is.
        auto itTemplate =
            std::find_if(m_aDefaultFunctions.begin(), m_aDefaultFunctions.end(),
                         [&](const FunctionTemplate& r) { return r.sName == rTemplateName; });
        if (itTemplate == m_aDefaultFunctions.end())
            return;
        // The name is put together from template, column and scope, so the same choice leads to
        // the same function again: Accumulation, Price and a report named Sales give
        // "AccumulationPriceSales".
        const OUString sName = rTemplateName + rColumn + sNamePart;
        const OUString sKey = u"[" + sName + u"]";
        const OUString sOldScope = m_sScope;
        auto aRange = m_aFunctionIndex.equal_range(sKey);
        // A function of that name is reused if it belongs to the chosen supplier; a namesake in
        // another scope calculates over other rows and does not count.
        auto it = std::find_if(aRange.first, aRange.second,
                               [&](const auto& r) { return r.second.xSupplier == xSupplier; });
        if (it != aRange.second)
        {
            m_xFunction = it->second.xFunction;
            OUString sFound;
            matchTemplateFunction(sKey, sFound, nullptr, true);
        }
        else
            createFunctionFromTemplate(sName, rColumn, *itTemplate);
        // Stays set while the listeners run below, so that what they cause on the data field is
        // not taken for a change from outside.
        m_bIn = true;
        m_xReportComponent->setPropertyValue(u"DataField", orv::Any(storedKey(sKey)));
        const OUString sNewScope = m_sScope;
        // Listeners are called without the lock. It is taken again afterwards because the caller
        // goes on working with the members.
        rGuard.clear();
        firePropertyChange(u"Scope", orv::Any(sOldScope), orv::Any(sNewScope));
        rGuard.reset();
        m_bIn = false;
    }
    catch (const orv::Exception&)
    {
        // The function cannot be made in that scope: the data field stays as it was.
        m_bIn = false;
        cppo::logDroppedException();
    }
}

void GeometryHandler::bindCounter()
{
    // Points the data field at the scope's counter and creates it if needed. A function that
    // merely has the counter's name is not enough: matchCounter also checks its formula. The
    // column stays empty since the counter template has no %Column.
    orv::Reference<report::XFunctionsSupplier> xSupplier;
    OUString sNamePart;
    resolveScopeSupplier(xSupplier, sNamePart);
    const OUString sName = u"Counter" + sNamePart;
    const OUString sKey = u"[" + sName + u"]";
    OUString sScope;
    if (m_aFunctionIndex.find(sKey) == m_aFunctionIndex.end() || !matchCounter(sKey, sScope))
        createFunctionFromTemplate(sName, OUString(), m_aCounterFunction);
    writeDataField(storedKey(sKey));
}

void GeometryHandler::firePropertyChange(const OUString& rName, const orv::Any& rOld,
                                         const orv::Any& rNew)
{
    // Tells the registered listeners, usually the inspector, that a line of this handler has
    // changed. Callers release the lock first, since a listener may come straight back for the new
    // value.
    beans::PropertyChangeEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.PropertyName = rName;
    aEvent.PropertyHandle = 0;
    aEvent.OldValue = rOld;
    aEvent.NewValue = rNew;
    m_aPropertyListeners.notifyEach(&beans::XPropertyChangeListener::propertyChange, aEvent);
}

void GeometryHandler::announceFunctionState(Guard& rGuard, const OUString& rOldName,
                                            const OUString& rOldScope, sal_Int32 nOldKind)
{
    // Copies taken under the lock: once it is released a listener may change the members, and the
    // later events would otherwise report mixed states.
    const OUString sName = m_sDefaultFunction;
    const OUString sScope = m_sScope;
    const sal_Int32 nKind = m_nDataFieldType;
    rGuard.clear();
    // Just real differences are announced. The kind goes first, as the function and scope lines
    // depend on it.
    if (nKind != nOldKind)
        firePropertyChange(u"Type", orv::Any(nOldKind), orv::Any(nKind));
    if (sName != rOldName)
        firePropertyChange(u"FormulaList", orv::Any(rOldName), orv::Any(sName));
    if (sScope != rOldScope)
        firePropertyChange(u"Scope", orv::Any(rOldScope), orv::Any(sScope));
    // The caller gets the guard back locked, as it handed it over.
    rGuard.reset();
}

std::vector<OUString> GeometryHandler::availableMimeTypes() const
{
    // Empty for anything but a report definition; describePropertyLine then falls through to its
    // other cases.
    const orv::Reference<report::XReportDefinition> xReport(m_xReportComponent, orv::QUERY);
    if (!xReport.is())
        return {};
    const orv::Sequence<OUString> aTypes = xReport->getAvailableMimeTypes();
    std::vector<OUString> aList;
    for (const OUString& r : aTypes)
        if (!r.isEmpty())
            aList.push_back(r);
    return aList;
}

std::vector<OUString> GeometryHandler::listScopes()
{
    std::vector<OUString> aList;
    try
    {
        // The scopes visible from the section: its groups up to the limit, then the report. For
        // the second of three groups that is two group entries and the report's name. The texts
        // come from supplierScope or equal the report's name, which is how resolveScopeSupplier
        // finds the chosen one again.
        const orv::Reference<report::XSection> xSection = section();
        if (!xSection.is())
            return aList;
        const orv::Reference<report::XReportDefinition> xReport = xSection->getReportDefinition();
        const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
        const sal_Int32 nLimit = visibleGroupLimit(xSection);
        for (sal_Int32 i = 0; i <= nLimit; ++i)
            aList.push_back(supplierScope(
                orv::Reference<report::XFunctionsSupplier>(xGroups->getByIndex(i), orv::QUERY)));
        aList.push_back(xReport->getName());
    }
    catch (const orv::Exception&)
    {
        // The list as far as it was read.
        cppo::logDroppedException();
    }
    return aList;
}

std::vector<OUString> GeometryHandler::listFormulaEntries() const
{
    // Template names for the Function kind, bracketed index keys for user-defined functions,
    // nothing for the other kinds. writeFormulaList reads the chosen entry in the same way, so the
    // two must stay in step.
    std::vector<OUString> aList;
    if (m_nDataFieldType == FUNCTION)
        for (const FunctionTemplate& r : m_aDefaultFunctions)
            aList.push_back(r.sName);
    else if (m_nDataFieldType == USER_DEF_FUNCTION)
        for (const auto& r : m_aFunctionIndex)
            aList.push_back(r.first);
    return aList;
}

OUString GeometryHandler::toStoredFormula(const OUString& rText) const
{
    // Empty text means that there is no formula and is stored as it is, without decoration or
    // check.
    if (rText.isEmpty())
        return rText;
    // Text that already is a complete formula is kept. Otherwise a known column or parameter
    // becomes a field and the rest an expression: "Price" is stored as a field if there is such a
    // column, "[Price] * 2" as an expression.
    const ReportFormula aFormula(rText);
    const OUString aStored =
        aFormula.isValid() ? rText
                           : ReportFormula(isColumnOrParameter(rText) ? ReportFormula::Field
                                                                      : ReportFormula::Expression,
                                           rText)
                                 .getCompleteFormula();
    // An expression the engine cannot read would fail every run of the report: refused here,
    // where the person typed it, with what is wrong.
    const ReportFormula aStoredFormula(aStored);
    // The parser gets the expression without a leading "="; what is stored keeps it.
    OUString aExpression = aStoredFormula.getExpression();
    if (aExpression.startsWith(u"="))
        aExpression = aExpression.copy(1);
    std::vector<FormulaToken> aTokens;
    FormulaParseError aError;
    // Fields are not parsed, as their names need not follow the formula syntax, and a blank
    // expression passes as "nothing entered".
    if (aStoredFormula.getType() == ReportFormula::Expression && !aExpression.trim().isEmpty() &&
        !FormulaParser().parseFormula(aExpression, aTokens, aError))
        throw lang::IllegalArgumentException(
            u"The formula cannot be read: " + aError.sMessage + u".", nullptr, 0);
    return aStored;
}

// Reading and writing values

orv::Any GeometryHandler::readDataFieldPseudo(const OUString& rName)
{
    // Reading is not free of effects here: Type settles m_nDataFieldType, and FormulaList and
    // Scope refresh their members from the matched function.
    const OUString c = dataFieldContent();
    OUString sColumn;
    if (rName == u"Type")
    {
        const sal_Int32 nKind = classifyDataField(OUString());
        // After a kind is chosen, writeType leaves the data field empty. Keeping the member then
        // makes the line show the choice instead of falling back.
        if (nKind != UNDEF_DATA)
            m_nDataFieldType = nKind;
        return orv::Any(m_nDataFieldType);
    }
    if (rName == u"DataField")
    {
        if (m_nDataFieldType == FUNCTION)
        {
            // A template function shows the column it works on, not its own name. Until a function
            // is bound, the field holds the column itself and is shown as it is.
            if (matchTemplateFunction(c, sColumn, nullptr, false))
                return orv::Any(sColumn);
            return c.isEmpty() ? orv::Any() : orv::Any(c);
        }
        // A counter has no column, and a user-defined function appears in the FormulaList line
        // instead.
        if (m_nDataFieldType == COUNTER || m_nDataFieldType == USER_DEF_FUNCTION)
            return orv::Any();
        return orv::Any(c);
    }
    if (m_nDataFieldType == FUNCTION && matchTemplateFunction(c, sColumn, nullptr, true))
        return orv::Any(rName == u"FormulaList" ? m_sDefaultFunction : m_sScope);
    // matchCounter writes the scope it finds straight into the member that is returned.
    if (m_nDataFieldType == COUNTER && rName == u"Scope" && matchCounter(c, m_sScope))
        return orv::Any(m_sScope);
    if (m_nDataFieldType == USER_DEF_FUNCTION && rName == u"FormulaList" && !c.isEmpty())
        return orv::Any(c);
    return orv::Any();
}

orv::Any GeometryHandler::getPropertyValue(const OUString& rName)
{
    // Lines computed here come first, then the component's own properties, and the form component
    // handler gets what is left. A name nobody knows raises UnknownPropertyException.
    Guard aGuard(m_aMutex);
    if (!m_xReportComponent.is())
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    if (isDataFieldPseudo(rName))
        return readDataFieldPseudo(rName);
    // The Area line has no value of its own; it exists for its button, which opens the area
    // dialog.
    if (rName == u"Area" && isFilledShape())
        return orv::Any();
    if (!hasProperty(m_xReportComponent, rName))
    {
        aGuard.clear();
        if (m_xFormComponentHandler.is())
            return m_xFormComponentHandler->getPropertyValue(rName);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any aValue = m_xReportComponent->getPropertyValue(rName);
    if (isFormulaProperty(rName))
    {
        OUString sFormula;
        aValue >>= sFormula;
        return orv::Any(ReportFormula(sFormula).getUndecoratedContent());
    }
    if (isColorProperty(rName))
    {
        // A colour of -1 is handed out as void, which the colour list shows as no choice.
        sal_Int32 nColor = 0;
        if ((aValue >>= nColor) && nColor == -1)
            return orv::Any();
    }
    return aValue;
}

void GeometryHandler::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // The write methods called here receive the guard itself, because they release it around
    // notifications. The value is expected in property form, that is, after
    // convertToPropertyValue.
    Guard aGuard(m_aMutex);
    if (!m_xReportComponent.is())
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    sal_Int32 nKind = 0;
    OUString sText;
    if (rName == u"Type" && (rValue >>= nKind))
        return writeType(aGuard, nKind);
    if (rName == u"DataField")
        return writeDataFieldProperty(aGuard, rValue);
    if (rName == u"FormulaList")
    {
        // A void value leaves the text empty, which writeFormulaList takes as "no function".
        rValue >>= sText;
        return writeFormulaList(aGuard, sText);
    }
    if (rName == u"Scope")
        return writeScope(aGuard, rValue);
    if (!hasProperty(m_xReportComponent, rName))
    {
        aGuard.clear();
        if (m_xFormComponentHandler.is())
            return m_xFormComponentHandler->setPropertyValue(rName, rValue);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    const orv::Reference<report::XReportComponent> xComponent(m_xReportComponent, orv::QUERY);
    sal_Int32 nValue = 0;
    // One side of the rectangle changes while the other three values are read from the component,
    // so that the check sees the complete rectangle. It runs before the write: a veto leaves the
    // component unchanged.
    if (isGeometryProperty(rName) && xComponent.is() && (rValue >>= nValue))
    {
        awt::Point aPos = xComponent->getPosition();
        awt::Size aSize = xComponent->getSize();
        if (rName == u"PositionX")
            aPos.X = nValue;
        else if (rName == u"PositionY")
            aPos.Y = nValue;
        else if (rName == u"Width")
            aSize.Width = nValue;
        else
            aSize.Height = nValue;
        validateGeometry(aPos, aSize);
    }
    m_xReportComponent->setPropertyValue(rName, rValue);
}

void GeometryHandler::validateGeometry(const awt::Point& rPos, const awt::Size& rSize)
{
    // Shapes may overlap and lie freely, so they are exempt. A component outside a section, or an
    // object that is no report component, has nothing to collide with.
    const orv::Reference<report::XReportComponent> xComponent(m_xReportComponent, orv::QUERY);
    const orv::Reference<report::XShape> xShape(m_xReportComponent, orv::QUERY);
    if (!xComponent.is() || xShape.is())
        return;
    const orv::Reference<report::XSection> xSection = xComponent->getSection();
    if (!xSection.is())
        return;
    const orv::Reference<orv::XInterface> xContext(xComponent, orv::QUERY);
    if (rPos.X < 0 || rPos.Y < 0)
        throw beans::PropertyVetoException(reportResourceText(RID_STR_ILLEGAL_POSITION), xContext);
    const orv::Reference<container::XIndexAccess> xElements(xSection, orv::QUERY_THROW);
    const sal_Int32 nRight = rPos.X + rSize.Width;
    const sal_Int32 nBottom = rPos.Y + rSize.Height;
    for (sal_Int32 i = 0; i < xElements->getCount(); ++i)
    {
        // Elements that are no report components are passed over, and so is the component itself,
        // which would otherwise collide with its own old place.
        const orv::Reference<report::XReportComponent> xOther(xElements->getByIndex(i), orv::QUERY);
        if (!xOther.is() || xOther == xComponent)
            continue;
        const awt::Point aPos = xOther->getPosition();
        const awt::Size aSize = xOther->getSize();
        // Rectangles that only touch do not overlap.
        const sal_Int32 nLeft = std::max(rPos.X, aPos.X);
        const sal_Int32 nTop = std::max(rPos.Y, aPos.Y);
        const sal_Int32 nInterRight = std::min(nRight, aPos.X + aSize.Width);
        const sal_Int32 nInterBottom = std::min(nBottom, aPos.Y + aSize.Height);
        // Example: one control spans X 0 to 1000, its neighbour 1000 to 2000. nLeft is 1000 and
        // nInterRight is 1000, so there is no overlap; at a width of 1001 there is, provided that
        // they also share some height.
        if (nInterRight > nLeft && nInterBottom > nTop)
            throw beans::PropertyVetoException(reportResourceText(RID_STR_OVERLAP_OTHER_CONTROL),
                                               xContext);
    }
}

void GeometryHandler::writeType(Guard& rGuard, sal_Int32 nKind)
{
    // Changing the kind starts afresh. A counter can be bound at once because it needs no column;
    // for the other kinds the data field is emptied and waits for the next choice. The scope is
    // cleared before bindCounter so that the default scope applies.
    m_nDataFieldType = nKind;
    const OUString sOldFunction = m_sDefaultFunction;
    const OUString sOldScope = m_sScope;
    m_sDefaultFunction = OUString();
    m_sScope = OUString();
    if (nKind == COUNTER)
        bindCounter();
    else
    {
        // A function made for the former kind would stay in the report unused.
        if (m_bNewFunction)
            dropNewFunction();
        m_xFunction.clear();
        writeDataField(OUString());
    }
    // The new kind is passed as the old one, so no Type event is fired: the change came from that
    // line. FormulaList and Scope are announced if they differ.
    announceFunctionState(rGuard, sOldFunction, sOldScope, nKind);
}

void GeometryHandler::writeDataFieldProperty(Guard& rGuard, const orv::Any& rValue)
{
    // The flag covers the announcements as well, not just the write.
    m_bIn = true;
    m_xReportComponent->setPropertyValue(u"DataField", rValue);
    const OUString sOldFunction = m_sDefaultFunction;
    const OUString sOldScope = m_sScope;
    const sal_Int32 nOldKind = m_nDataFieldType;
    m_sDefaultFunction = OUString();
    m_sScope = OUString();
    m_xFunction.clear();
    OUString sValue;
    rValue >>= sValue;
    const OUString c = ReportFormula(sValue).getUndecoratedContent();
    if (!c.isEmpty())
    {
        OUString sColumn;
        // The kind changes if the value names a function: one that fits a template gives FUNCTION,
        // another indexed one USER_DEF_FUNCTION. A column or free formula keeps the kind, so
        // choosing a column under Function leaves it a Function, ready for a choice in
        // FormulaList.
        if (matchTemplateFunction(c, sColumn, nullptr, true))
            m_nDataFieldType = FUNCTION;
        else if (m_aFunctionIndex.find(c) != m_aFunctionIndex.end())
            m_nDataFieldType = USER_DEF_FUNCTION;
    }
    announceFunctionState(rGuard, sOldFunction, sOldScope, nOldKind);
    m_bIn = false;
}

void GeometryHandler::writeFormulaList(Guard& rGuard, const OUString& f)
{
    // For a user-defined function the argument is an index key, for the Function kind a template
    // name; an empty argument takes the function away.
    if (!f.isEmpty() && m_nDataFieldType == USER_DEF_FUNCTION)
    {
        m_bIn = true;
        const sal_Int32 d = classifyDataField(f);
        // The list holds all indexed functions, so the choice may turn out to be a counter or a
        // template function. The kind then follows the choice, and the other lines are told.
        if (d != UNDEF_DATA && d != m_nDataFieldType)
        {
            const OUString sOldFunction = m_sDefaultFunction;
            const OUString sOldScope = m_sScope;
            const sal_Int32 nOldKind = m_nDataFieldType;
            m_sDefaultFunction = OUString();
            m_sScope = OUString();
            m_xFunction.clear();
            OUString sColumn;
            if (d == COUNTER)
                matchCounter(f, m_sScope);
            else
            {
                // The scope was just cleared, so this gives the default supplier, and the match is
                // limited to it.
                orv::Reference<report::XFunctionsSupplier> xSupplier;
                OUString sNamePart;
                resolveScopeSupplier(xSupplier, sNamePart);
                matchTemplateFunction(f, sColumn, xSupplier, true);
            }
            m_nDataFieldType = d;
            m_xReportComponent->setPropertyValue(u"DataField", orv::Any(storedKey(f)));
            announceFunctionState(rGuard, sOldFunction, sOldScope, nOldKind);
        }
        else
            m_xReportComponent->setPropertyValue(u"DataField", orv::Any(storedKey(f)));
        m_bIn = false;
    }
    else if (!f.isEmpty() && m_nDataFieldType == FUNCTION)
    {
        // The column comes from the function already bound, or else is the content itself.
        // Switching from Accumulation over Price to Minimum takes "Price" out of the old formula
        // and binds the Minimum function for the same column.
        OUString c = dataFieldContent();
        OUString sColumn;
        const bool bTemplate = matchTemplateFunction(c, sColumn, nullptr, false);
        // The same function chosen again: nothing to make, and the bound one must not be dropped.
        if (bTemplate && f == m_sDefaultFunction)
            return;
        if (m_bNewFunction)
            dropNewFunction();
        bindTemplateFunction(rGuard, f, bTemplate ? sColumn : c);
        m_sDefaultFunction = f;
    }
    else if (f.isEmpty() && m_nDataFieldType == FUNCTION)
    {
        // The data field is not written here; just the function, its scope and a function made by
        // the handler go. The guard stays released after the event, as nothing follows that needs
        // it.
        m_sDefaultFunction = OUString();
        if (m_bNewFunction)
            dropNewFunction();
        m_xFunction.clear();
        const OUString sOldScope = m_sScope;
        m_sScope = OUString();
        rGuard.clear();
        firePropertyChange(u"Scope", orv::Any(sOldScope), orv::Any(OUString()));
    }
    else if (f.isEmpty() && m_nDataFieldType == USER_DEF_FUNCTION)
        writeDataField(OUString());
}

void GeometryHandler::writeScope(Guard& rGuard, const orv::Any& rValue)
{
    OUString s;
    // A void value clears the remembered scope and leaves the bound function alone.
    if (!(rValue >>= s))
    {
        m_sScope = OUString();
        return;
    }
    // Has to be set before the calls below, because resolveScopeSupplier, and bindCounter through
    // it, read the wanted scope from this member.
    m_sScope = s;
    if (m_bNewFunction)
        dropNewFunction();
    if (m_nDataFieldType == COUNTER)
        return bindCounter();
    orv::Reference<report::XFunctionsSupplier> xSupplier;
    OUString sNamePart;
    resolveScopeSupplier(xSupplier, sNamePart);
    // No function is chosen yet: the scope is kept for the one to come.
    if (!m_xFunction.is())
        return;
    OUString sColumn;
    // The new scope already has a matching function. It was not made by this choice, so the flag
    // is cleared and a later change will not remove it.
    if (matchTemplateFunction(u"[" + m_xFunction->getName() + u"]", sColumn, xSupplier, true))
    {
        m_bNewFunction = false;
        return;
    }
    OUString sTemplate;
    // Otherwise the same calculation is bound in the new scope, with template and column read from
    // the function so far, which m_xFunction still holds even if it was dropped above.
    if (decomposeByTemplate(m_xFunction, sColumn, sTemplate))
    {
        m_sDefaultFunction = sTemplate;
        bindTemplateFunction(rGuard, sTemplate, sColumn);
    }
}

void GeometryHandler::propertyChange(const beans::PropertyChangeEvent&)
{
    // Follows changes of the data field made elsewhere: the kind, the function and the scope are
    // derived again from the new formula and announced. Writes of this handler are filtered out by
    // m_bIn.
    Guard aGuard(m_aMutex);
    if (m_bIn)
        return;
    const sal_Int32 nOldKind = m_nDataFieldType;
    const OUString sOldFunction = m_sDefaultFunction;
    const OUString sOldScope = m_sScope;
    m_sDefaultFunction = OUString();
    m_sScope = OUString();
    const sal_Int32 nKind = classifyDataField(OUString());
    // An emptied data field tells nothing about the kind, so the current one stays.
    if (nKind != UNDEF_DATA)
        m_nDataFieldType = nKind;
    const OUString c = dataFieldContent();
    OUString sColumn;
    if (m_nDataFieldType == FUNCTION)
        matchTemplateFunction(c, sColumn, nullptr, true);
    else if (m_nDataFieldType == COUNTER)
        matchCounter(c, m_sScope);
    announceFunctionState(aGuard, sOldFunction, sOldScope, nOldKind);
}

beans::PropertyState GeometryHandler::getPropertyState(const OUString& rName)
{
    // The form component handler's answer is used for own properties too; without it each value
    // counts as set directly.
    if (m_xFormComponentHandler.is())
        return m_xFormComponentHandler->getPropertyState(rName);
    return beans::PropertyState_DIRECT_VALUE;
}

// Describing lines

namespace
{
inspection::LineDescriptor listLine(const std::vector<OUString>& rEntries)
{
    inspection::LineDescriptor aLine;
    aLine.ControlType = inspection::PropertyControlType::ListBox;
    aLine.ListEntries =
        orv::Sequence<OUString>(rEntries.data(), static_cast<sal_Int32>(rEntries.size()));
    return aLine;
}

ResourceId listOf(const OUString& rName, bool bGroup)
{
    // Gives the string list of a property, or 0 if it has none; callers use the result as a
    // condition. KeepTogether is a choice of several options on a group and a plain yes/no
    // elsewhere.
    for (const EnumerationList& r : g_aEnumerations)
        if (rName == OUString(r.pProperty))
            return r.nList;
    if (rName == u"KeepTogether")
        return bGroup ? RID_STRLIST_GROUPKEEPTOGETHER_CONST : RID_STRLIST_BOOLEAN;
    for (const char16_t* p : g_aBooleanLists)
        if (rName == OUString(p))
            return RID_STRLIST_BOOLEAN;
    return ResourceId(0);
}
} // namespace

void GeometryHandler::pageGeometry(sal_Int32& rWidth, sal_Int32& rLeft, sal_Int32& rRight) const
{
    // Defaults for an object whose report offers no page style named Default. Lengths are in
    // hundredths of a millimetre: 21000 is 21 cm, 2000 is 2 cm.
    rWidth = 21000;
    rLeft = rRight = 2000;
    const orv::Reference<report::XSection> xSection = section();
    const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(
        xSection.is() ? xSection->getReportDefinition() : nullptr, orv::QUERY);
    if (!xFamilies.is())
        return;
    const orv::Reference<container::XNameAccess> xPages(
        xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY);
    const orv::Reference<beans::XPropertySet> xStyle(
        xPages.is() && xPages->hasByName(u"Default") ? xPages->getByName(u"Default") : orv::Any(),
        orv::QUERY);
    if (!xStyle.is())
        return;
    awt::Size aSize;
    // Extraction leaves its target alone when the value has another type, so width and margins
    // keep their defaults in that case.
    if (xStyle->getPropertyValue(u"Size") >>= aSize)
        rWidth = aSize.Width;
    xStyle->getPropertyValue(u"LeftMargin") >>= rLeft;
    xStyle->getPropertyValue(u"RightMargin") >>= rRight;
}

sal_Int32 GeometryHandler::leftMargin() const
{
    const orv::Reference<report::XReportComponent> xComponent(m_xReportComponent, orv::QUERY);
    // The horizontal position is shown relative to the left margin but stored from the page's
    // edge. Outside a section there is no such shift and the margin counts as 0.
    if (!xComponent.is() || !xComponent->getSection().is())
        return 0;
    sal_Int32 nWidth = 0, nLeft = 0, nRight = 0;
    pageGeometry(nWidth, nLeft, nRight);
    return nLeft;
}

std::vector<OUString> GeometryHandler::commandChoices() const
{
    // An empty result means that the content is typed, not that something went wrong. That is the
    // case for a statement, without a connection and when the connection cannot list its objects.
    const orv::Reference<report::XReportDefinition> xReport(m_xReportComponent, orv::QUERY);
    const orv::Reference<qdbc::XConnection> xConnection(m_xConnection, orv::QUERY);
    if (!xReport.is() || !xConnection.is())
        return {};
    try
    {
        if (xReport->getCommandType() == REPORT_COMMAND_TABLE)
            return tableNamesOf(xConnection);
        if (xReport->getCommandType() == REPORT_COMMAND_QUERY)
            return queryNamesOf(xConnection);
    }
    catch (const orv::Exception&)
    {
        // A connection that cannot list its objects leaves the content to be typed.
        cppo::logDroppedException();
    }
    return {};
}

inspection::LineDescriptor GeometryHandler::describeReportDataLine(const OUString& rName)
{
    inspection::LineDescriptor aLine;
    aLine.ControlType = inspection::PropertyControlType::TextField;
    if (rName == u"CommandType")
        aLine = listLine(commandTypeNames());
    else if (rName == u"Command")
    {
        // With choices the text field becomes a list; without them it stays free text.
        const std::vector<OUString> aChoices = commandChoices();
        if (!aChoices.empty())
            aLine = listLine(aChoices);
    }
    else if (rName == u"Filter")
    {
        // Typed, or put together in the filter dialog over the report's columns.
        aLine.HasPrimaryButton = true;
        aLine.PrimaryButtonId = u"64507";
    }
    // Relies on the caller having checked that the name is one of g_aReportDataLines.
    aLine.DisplayName = reportDataLine(rName)->pDisplayName;
    aLine.Category = u"Data";
    return aLine;
}

inspection::LineDescriptor GeometryHandler::describePropertyLine(const OUString& rName)
{
    // Handled before the general case, so these lines keep the labels and the category given with
    // them and are not overwritten from the property info below.
    if (isReport() && reportDataLine(rName))
        return describeReportDataLine(rName);
    inspection::LineDescriptor aLine;
    aLine.ControlType = inspection::PropertyControlType::TextField;
    const bool bGroup = orv::Reference<report::XGroup>(m_xReportComponent, orv::QUERY).is();
    if (const ResourceId nList = listOf(rName, bGroup))
        aLine = listLine(loadStringList(nList));
    else if (isFormulaProperty(rName))
    {
        aLine.ControlType = inspection::PropertyControlType::MultiLineTextField;
        aLine.HasPrimaryButton = true;
        aLine.PrimaryButtonId = u"64531";
    }
    else if (rName == u"CharFontName" || rName == u"Area")
    {
        // Read-only because the value is changed in the dialog behind the button, not by typing.
        aLine.ReadOnly = true;
        aLine.HasPrimaryButton = true;
        aLine.PrimaryButtonId = rName == u"Area" ? u"64489" : u"64525";
    }
    else if (isColorProperty(rName))
        aLine.ControlType = inspection::PropertyControlType::ColorListBox;
    else if (rName == u"Type")
        aLine = listLine(loadStringList(RID_STRLIST_TYPE));
    else if (rName == u"DataField")
    {
        std::vector<OUString> aEntries;
        // The entries follow the kind: function keys for a user-defined function, otherwise
        // columns and parameters.
        if (m_nDataFieldType == USER_DEF_FUNCTION)
            for (const auto& r : m_aFunctionIndex)
                aEntries.push_back(r.first);
        else
        {
            aEntries = m_aColumnNames;
            aEntries.insert(aEntries.end(), m_aParameterNames.begin(), m_aParameterNames.end());
        }
        aLine = listLine(aEntries);
        // Here a formula may be typed as well, hence a combo box with the button for the formula
        // dialog. For the other kinds it stays a plain list. This must follow listLine, which sets
        // the control type to a list box.
        if (m_nDataFieldType == DATA_OR_FORMULA)
        {
            aLine.ControlType = inspection::PropertyControlType::ComboBox;
            aLine.HasPrimaryButton = true;
            aLine.PrimaryButtonId = u"64531";
        }
    }
    else if (rName == u"MimeType" && !availableMimeTypes().empty())
        aLine = listLine(availableMimeTypes());
    else if (rName == u"FormulaList")
        aLine = listLine(listFormulaEntries());
    else if (rName == u"Scope")
        aLine = listLine(listScopes());
    else if (m_xFormComponentHandler.is() && !hasProperty(m_xReportComponent, rName))
        aLine = m_xFormComponentHandler->describePropertyLine(rName);
    // The property info has the last word on label, category and help, even over what the form
    // component handler described. Without an entry there, a line that has no label yet shows the
    // property's own name.
    const sal_Int32 nId = m_aPropertyInfo.idOf(rName);
    if (nId != -1)
    {
        aLine.Category =
            (m_aPropertyInfo.uiFlagsOf(nId) & PROP_FLAG_DATA_PROPERTY) ? u"Data" : u"General";
        aLine.HelpURL = helpURL(m_aPropertyInfo.helpIdOf(nId));
        aLine.DisplayName = m_aPropertyInfo.displayNameOf(nId);
    }
    else if (aLine.DisplayName.isEmpty())
    {
        aLine.DisplayName = rName;
        aLine.Category = u"General";
    }
    // Done last, as it replaces the control type chosen above.
    if (isGeometryProperty(rName))
        describeGeometryLimits(rName, aLine);
    return aLine;
}

void GeometryHandler::describeGeometryLimits(const OUString& rName,
                                             inspection::LineDescriptor& rLine) const
{
    // Without further knowledge the range is 0 to the largest 32-bit number; the cases below
    // narrow it.
    rLine.ControlType = inspection::PropertyControlType::NumericField;
    rLine.DecimalDigits = 2;
    rLine.HasNumericLimits = true;
    rLine.MinValue = 0;
    rLine.MaxValue = SAL_MAX_INT32;
    const orv::Reference<report::XReportComponent> xComponent(m_xReportComponent, orv::QUERY);
    if (xComponent.is() && xComponent->getSection().is())
    {
        // A component's height gets no upper bound from the page.
        if (rName == u"Height")
            return;
        sal_Int32 nWidth = 0, nLeft = 0, nRight = 0;
        pageGeometry(nWidth, nLeft, nRight);
        // The width between the margins: 21000 - 2000 - 2000 = 17000 with the default page. It
        // bounds PositionX, PositionY and Width alike.
        rLine.MaxValue = nWidth - nLeft - nRight;
        const orv::Reference<report::XFixedLine> xLine(xComponent, orv::QUERY);
        // A vertical line keeps the smallest width it can be drawn with (0.08 cm).
        if (rName == u"Width" && xLine.is() && xLine->getOrientation() == 1)
            rLine.MinValue = 80;
        return;
    }
    const orv::Reference<report::XSection> xSection(m_xReportComponent, orv::QUERY);
    // What remains is a section's own height. It may not shrink above the lower edge of its lowest
    // element: elements ending at 1200 and at 500 + 1000 give a minimum of 1500. An empty section
    // may shrink to 0.
    if (rName != u"Height" || !xSection.is())
        return;
    const orv::Reference<container::XIndexAccess> xElements(xSection, orv::QUERY_THROW);
    sal_Int32 nLowest = 0;
    for (sal_Int32 i = 0; i < xElements->getCount(); ++i)
    {
        const orv::Reference<report::XReportComponent> x(xElements->getByIndex(i), orv::QUERY);
        if (x.is())
            nLowest = std::max(nLowest, x->getPositionY() + x->getHeight());
    }
    rLine.MinValue = nLowest;
}

// Conversions

namespace
{
/** A control's text as a value of the type class; void when it does not read as one. */
orv::Any textToType(const OUString& rText, orv::TypeClass eClass,
                    const std::vector<OUString>& rBooleanList)
{
    switch (eClass)
    {
    case orv::TypeClass_BOOLEAN:
        // Entry 1 of the list is the word for true, entry 0 the word for false. Other text is
        // compared with "true". A list that is not empty must have both entries.
        if (!rBooleanList.empty() && rText == rBooleanList[1])
            return orv::Any(true);
        if (!rBooleanList.empty() && rText == rBooleanList[0])
            return orv::Any(false);
        return orv::Any(rText.equalsIgnoreAsciiCase(u"true"));
    case orv::TypeClass_SHORT:
        return orv::Any(static_cast<sal_Int16>(rText.trim().toInt32()));
    case orv::TypeClass_LONG:
        return orv::Any(rText.trim().toInt32());
    case orv::TypeClass_DOUBLE:
        return orv::Any(rText.trim().toDouble());
    case orv::TypeClass_STRING:
        return orv::Any(rText);
    default:
        return orv::Any();
    }
}

OUString valueToText(const orv::Any& rValue, const std::vector<OUString>& rBooleanList)
{
    // Counterpart of textToType. The list must hold both words, as it is indexed without a check;
    // types not named here give an empty text.
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BOOLEAN:
        return rBooleanList[rValue.get<bool>() ? 1 : 0];
    case orv::TypeClass_SHORT:
        return OUString::number(rValue.get<sal_Int16>());
    case orv::TypeClass_LONG:
        return OUString::number(rValue.get<sal_Int32>());
    case orv::TypeClass_DOUBLE:
        return OUString::number(rValue.get<double>());
    case orv::TypeClass_STRING:
        return rValue.get<OUString>();
    default:
        return OUString();
    }
}
} // namespace

orv::Any GeometryHandler::genericToProperty(const OUString& rName, const orv::Any& rControlValue)
{
    // A void value, a name the component does not know and a value already of the property's type
    // pass unchanged; just text needs converting.
    if (!rControlValue.hasValue() || !hasProperty(m_xReportComponent, rName))
        return rControlValue;
    const orv::Type aTarget =
        m_xReportComponent->getPropertySetInfo()->getPropertyByName(rName).Type;
    if (rControlValue.getValueType() == aTarget)
        return rControlValue;
    OUString sText;
    if (rControlValue >>= sText)
    {
        const bool bGroup = orv::Reference<report::XGroup>(m_xReportComponent, orv::QUERY).is();
        const ResourceId nList = listOf(rName, bGroup);
        const std::vector<OUString> aEntries =
            nList ? loadStringList(nList) : std::vector<OUString>();
        // The yes/no list is excluded because its entries stand for a boolean, which textToType
        // handles, and not for a number.
        if (nList && nList != RID_STRLIST_BOOLEAN)
        {
            // An enumeration: the entry's position is its value.
            auto it = std::find(aEntries.begin(), aEntries.end(), sText);
            if (it == aEntries.end())
                return rControlValue;
            const sal_Int32 nPos = static_cast<sal_Int32>(it - aEntries.begin());
            // The detour through text gives the number the property's own integer type: the third
            // entry becomes "2" and then a 16-bit or 32-bit 2, as the property asks.
            return textToType(OUString::number(nPos), aTarget.getTypeClass(), {});
        }
        return textToType(sText, aTarget.getTypeClass(), loadStringList(RID_STRLIST_BOOLEAN));
    }
    return rControlValue;
}

orv::Any GeometryHandler::convertToPropertyValue(const OUString& rName,
                                                 const orv::Any& rControlValue)
{
    // Turns what a control holds into what setPropertyValue expects. An entry of a list becomes
    // its position, a typed formula its stored form, and a text that is refused raises
    // IllegalArgumentException before anything is written.
    Guard aGuard(m_aMutex);
    OUString sText;
    rControlValue >>= sText;
    if (rName == u"Type")
    {
        const std::vector<OUString> aList = loadStringList(RID_STRLIST_TYPE);
        auto it = std::find(aList.begin(), aList.end(), sText);
        // The list's order is the order of the data field kinds, so the position is the kind.
        return it == aList.end() ? rControlValue
                                 : orv::Any(static_cast<sal_Int32>(it - aList.begin()));
    }
    if (rName == u"CommandType" && isReport())
    {
        const std::vector<OUString> aList = commandTypeNames();
        auto it = std::find(aList.begin(), aList.end(), sText);
        if (it == aList.end())
            throw lang::IllegalArgumentException(u"The content type is not one of the list.",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        return orv::Any(static_cast<sal_Int32>(it - aList.begin()));
    }
    if (rName == u"DataField")
    {
        OUString sColumn;
        // The text may be the key of a template function; the match has then set m_xFunction, and
        // the reference to it is stored. Otherwise the text is a column or a formula and goes
        // through the syntax check.
        if (matchTemplateFunction(sText, sColumn, nullptr, false) && m_xFunction.is())
            return orv::Any(storedKey(u"[" + m_xFunction->getName() + u"]"));
        return orv::Any(toStoredFormula(sText));
    }
    if (isFormulaProperty(rName))
        return orv::Any(toStoredFormula(sText));
    if (rName == u"MimeType" &&
        orv::Reference<report::XReportDefinition>(m_xReportComponent, orv::QUERY).is())
    {
        // The entry chosen names its media type; a text no entry shows is refused.
        const std::vector<OUString> aTypes = availableMimeTypes();
        const auto it = std::find(aTypes.begin(), aTypes.end(), sText);
        if (it == aTypes.end())
            throw lang::IllegalArgumentException(u"The output is not one of the list.",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        return orv::Any(*it);
    }
    // These stay the text of their entry; writeFormulaList and writeScope compare it with the
    // texts the lists were made from.
    if (rName == u"FormulaList" || rName == u"Scope" || rName == u"Area" || rName == u"MimeType")
        return rControlValue;
    if (isColorProperty(rName) && !rControlValue.hasValue())
        return orv::Any(sal_Int32(-1));
    orv::Any aValue = genericToProperty(rName, rControlValue);
    sal_Int32 nValue = 0;
    // Back from the margin to the page's edge: with a left margin of 2000 a shown 500 is stored as
    // 2500. convertToControlValue subtracts the same amount.
    if (rName == u"PositionX" && (aValue >>= nValue))
        aValue <<= nValue + leftMargin();
    return aValue;
}

orv::Any GeometryHandler::convertToControlValue(const OUString& rName, const orv::Any& rValue,
                                                const orv::Type&)
{
    if (!rValue.hasValue())
        return rValue;
    Guard aGuard(m_aMutex);
    if (rName == u"Type")
    {
        const std::vector<OUString> aList = loadStringList(RID_STRLIST_TYPE);
        // The kind comes from the member, not from the value passed in; a kind outside the list
        // falls back to that value.
        return m_nDataFieldType >= 0 && m_nDataFieldType < sal_Int32(aList.size())
                   ? orv::Any(aList[m_nDataFieldType])
                   : rValue;
    }
    sal_Int32 nCommandType = -1;
    if (rName == u"CommandType" && isReport() && (rValue >>= nCommandType))
        return nCommandType >= 0 && nCommandType < sal_Int32(std::size(g_aCommandTypes))
                   ? orv::Any(OUString(g_aCommandTypes[nCommandType]))
                   : orv::Any(OUString());
    OUString sText;
    rValue >>= sText;
    if (rName == u"DataField")
    {
        OUString sColumn;
        // A bound template function appears as its column, in line with readDataFieldPseudo. Other
        // content is shown undecorated, or as it stands if stripping would leave nothing.
        if (matchTemplateFunction(sText, sColumn, nullptr, false))
            return orv::Any(sColumn);
        return orv::Any(ReportFormula(sText).getUndecoratedContent().isEmpty()
                            ? sText
                            : ReportFormula(sText).getUndecoratedContent());
    }
    if (isFormulaProperty(rName))
        return orv::Any(ReportFormula(sText).getUndecoratedContent());
    // This and Scope are answered from the members, which the match methods keep current.
    if (rName == u"FormulaList")
        return orv::Any(m_sDefaultFunction);
    if (rName == u"Scope")
        return orv::Any(m_sScope);
    if (rName == u"Area")
        return orv::Any();
    if (rName == u"MimeType")
        return rValue;
    sal_Int32 nColor = 0;
    if (isColorProperty(rName) && (rValue >>= nColor) && nColor == -1)
        return orv::Any();
    orv::Any aValue = rValue;
    sal_Int32 nValue = 0;
    // Done before the conversion to text at the end, which needs the final number.
    if (rName == u"PositionX" && (aValue >>= nValue))
        aValue <<= nValue - leftMargin();
    const bool bGroup = orv::Reference<report::XGroup>(m_xReportComponent, orv::QUERY).is();
    const ResourceId nList = listOf(rName, bGroup);
    sal_Int16 nPos = 0;
    // Enumeration values are read as 16-bit numbers and used as positions in the list. A number
    // beyond the list is returned as it is.
    if (nList && nList != RID_STRLIST_BOOLEAN && (aValue >>= nPos))
    {
        const std::vector<OUString> aList = loadStringList(nList);
        return nPos >= 0 && nPos < sal_Int16(aList.size()) ? orv::Any(aList[nPos]) : aValue;
    }
    return orv::Any(valueToText(aValue, loadStringList(RID_STRLIST_BOOLEAN)));
}

// Listeners, supported properties, interaction

void GeometryHandler::addPropertyChangeListener(
    const orv::Reference<beans::XPropertyChangeListener>& x)
{
    Guard aGuard(m_aMutex);
    // The listener is registered on both sides, because changes of the form component handler's
    // own properties are fired there. removePropertyChangeListener has to mirror this.
    m_aPropertyListeners.addInterface(x);
    aGuard.clear();
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->addPropertyChangeListener(x);
}

void GeometryHandler::removePropertyChangeListener(
    const orv::Reference<beans::XPropertyChangeListener>& x)
{
    Guard aGuard(m_aMutex);
    m_aPropertyListeners.removeInterface(x);
    aGuard.clear();
    if (m_xFormComponentHandler.is())
        m_xFormComponentHandler->removePropertyChangeListener(x);
}

bool GeometryHandler::isFilledShape() const
{
    // A chart is a report shape too, over an embedded object; its own document fills it.
    const orv::Reference<lang::XServiceInfo> xInfo(m_xReportComponent, orv::QUERY);
    return orv::Reference<report::XShape>(m_xReportComponent, orv::QUERY).is() &&
           !(xInfo.is() && xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape"));
}

orv::Sequence<beans::Property> GeometryHandler::getSupportedProperties()
{
    // Collects the lines in order: those of the form component handler, the object's own, the Area
    // line and the main report's data settings. Without an inspected component just the first
    // group is left.
    std::vector<beans::Property> aProperties;
    m_aPropertyInfo.collectOfferedFormProperties(aProperties, m_xFormComponentHandler);
    if (!m_xReportComponent.is())
        return orv::Sequence<beans::Property>(aProperties.data(),
                                              static_cast<sal_Int32>(aProperties.size()));
    const orv::Reference<beans::XPropertySetInfo> xInfo = m_xReportComponent->getPropertySetInfo();
    for (const char16_t* p : g_aOwnProperties)
    {
        const OUString sName(p);
        // The pseudo lines have no counterpart on the component, so they are described here with a
        // void type. They depend on the data field and appear together with it.
        if (sName == u"DataField" && xInfo.is() && xInfo->hasPropertyByName(sName))
            for (const char16_t* pPseudo : {u"FormulaList", u"Scope", u"Type"})
                aProperties.push_back(beans::Property(pPseudo, 0, orv::Type(), 0));
        if (xInfo.is() && xInfo->hasPropertyByName(sName))
            aProperties.push_back(xInfo->getPropertyByName(sName));
    }
    // A shape's fill, edited in the area dialog through the line's button.
    if (isFilledShape())
        aProperties.push_back(beans::Property(u"Area", 0, orv::Type(), 0));
    // The form component handler may have offered these already; a name is added just once.
    if (isReport() && xInfo.is())
        for (const ReportDataLine& r : g_aReportDataLines)
            if (xInfo->hasPropertyByName(r.pName) &&
                std::none_of(aProperties.begin(), aProperties.end(),
                             [&](const beans::Property& p) { return p.Name == r.pName; }))
                aProperties.push_back(xInfo->getPropertyByName(r.pName));
    return orv::Sequence<beans::Property>(aProperties.data(),
                                          static_cast<sal_Int32>(aProperties.size()));
}

orv::Sequence<OUString> GeometryHandler::getSupersededProperties()
{
    const orv::Reference<report::XReportDefinition> xReport(m_xReportComponent, orv::QUERY);
    const orv::Reference<container::XChild> xChild(m_xReportComponent, orv::QUERY);
    // A sub-report lies in a section like a control and keeps its position, size and data field
    // lines. For a main report these names are superseded.
    const bool bSubReport =
        xChild.is() && orv::Reference<report::XSection>(xChild->getParent(), orv::QUERY).is();
    if (xReport.is() && !bSubReport)
        return {u"PositionX", u"PositionY", u"Width", u"Height", u"DataField"};
    return {};
}

orv::Sequence<OUString> GeometryHandler::getActuatingProperties()
{
    // Changes of these properties are passed to actuatingPropertyChanged. Each name added by this
    // handler has its branch there; the form component handler's names are forwarded to it.
    std::vector<OUString> aNames;
    if (m_xFormComponentHandler.is())
        for (const OUString& s : m_xFormComponentHandler->getActuatingProperties())
            aNames.push_back(s);
    for (const char16_t* p : {u"BackTransparent", u"ControlBackgroundTransparent", u"FormulaList",
                              u"Type", u"DataField", u"CommandType"})
        aNames.emplace_back(p);
    return orv::Sequence<OUString>(aNames.data(), static_cast<sal_Int32>(aNames.size()));
}

bool GeometryHandler::isComposable(const OUString& rName)
{
    return m_aPropertyInfo.isComposableProperty(rName, m_xFormComponentHandler);
}

sal_Int32 GeometryHandler::onInteractivePropertySelection(
    const OUString& rName, bool bPrimary, orv::Any& rData,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI)
{
    if (!xUI.is())
        throw lang::NullPointerException();
    Guard aGuard(m_aMutex);
    // References are taken under the lock, since another object may be inspected while a dialog is
    // open.
    const orv::Reference<beans::XPropertySet> xComponent = m_xReportComponent;
    const orv::Reference<beans::XPropertySet> xRowSet = m_xRowSet;
    const orv::Reference<qdbc::XConnection> xConnection(m_xConnection, orv::QUERY);
    Window* pParent = dialogParent();
    // The dialogs run without the lock: what they write comes back here as changes.
    if (isFormulaProperty(rName) || rName == u"DataField")
    {
        // The stored formula, as the component holds it.
        OUString sFormula;
        // Read from the component directly, because this handler's getPropertyValue would hand out
        // the undecorated text.
        if (hasProperty(xComponent, rName))
            xComponent->getPropertyValue(rName) >>= sFormula;
        aGuard.clear();
        if (!runFormulaDialog(sFormula, pParent, xRowSet, xConnection))
            return inspection::InteractiveSelectionResult::Cancelled;
        rData <<= sFormula;
        return inspection::InteractiveSelectionResult::ObtainedValue;
    }
    if (rName == u"CharFontName")
    {
        const orv::Reference<report::XReportControlFormat> xFormat(xComponent, orv::QUERY);
        aGuard.clear();
        // The dialog writes what it changed to the control itself, as one step.
        return pParent && xFormat.is() && runCharacterDialog(pParent, {xFormat}, nullptr)
                   ? inspection::InteractiveSelectionResult::ObtainedValue
                   : inspection::InteractiveSelectionResult::Cancelled;
    }
    if (rName == u"Area")
    {
        const orv::Reference<report::XShape> xShape(xComponent, orv::QUERY);
        aGuard.clear();
        if (!pParent || !xShape.is() || !runShapeAreaDialog(pParent, xShape, nullptr))
            return inspection::InteractiveSelectionResult::Cancelled;
        // The dialog writes the fill to the shape itself, so the handler has to announce it. The
        // old value is not known at this point and is sent as void.
        const orv::Any aFill = xComponent->getPropertyValue(u"FillColor");
        firePropertyChange(u"FillColor", orv::Any(), aFill);
        return inspection::InteractiveSelectionResult::ObtainedValue;
    }
    if (rName == u"Filter" && isReport())
    {
        aGuard.clear();
        // No value means cancelled, while an empty string is a valid result: it removes the
        // filter.
        const std::optional<OUString> oFilter = editFilter(pParent);
        if (!oFilter)
            return inspection::InteractiveSelectionResult::Cancelled;
        rData <<= *oFilter;
        return inspection::InteractiveSelectionResult::ObtainedValue;
    }
    // Copied before the lock is released, so that a disposal in between cannot take the handler
    // away during the call.
    const orv::Reference<inspection::XPropertyHandler> xForm = m_xFormComponentHandler;
    aGuard.clear();
    if (xForm.is())
        return xForm->onInteractivePropertySelection(rName, bPrimary, rData, xUI);
    return inspection::InteractiveSelectionResult::Cancelled;
}

Window* GeometryHandler::dialogParent() const
{
    // The window comes from the component context. The font and area dialogs are not run without
    // it; the formula and filter dialogs get what was found.
    const orv::Reference<awt::XWindow> xParent(
        m_xContext.is() ? m_xContext->getValueByName(u"DialogParentWindow") : orv::Any(),
        orv::QUERY);
    return ZAVOrvHelper::GetWindow(xParent);
}

std::optional<OUString> GeometryHandler::editFilter(Window* pParent)
{
    const orv::Reference<report::XReportDefinition> xReport(m_xReportComponent, orv::QUERY);
    orv::Reference<qdbc::XConnection> xConnection(
        m_xContext.is() ? m_xContext->getValueByName(u"ActiveConnection") : orv::Any(), orv::QUERY);
    // The connection of the context is preferred, the one handed to inspect() is second choice.
    if (!xConnection.is())
        xConnection.set(m_xConnection, orv::QUERY);
    if (!xReport.is() || !xConnection.is() || !m_xContext.is())
        return std::nullopt;
    // The filter dialog over what the report runs: its content and filter on its connection.
    const rtl::Reference<dataaccess::OFixedValues> xRowSet =
        new dataaccess::OFixedValues({{u"ActiveConnection", orv::Any(xConnection)},
                                      {u"Command", orv::Any(xReport->getCommand())},
                                      {u"CommandType", orv::Any(xReport->getCommandType())},
                                      {u"Filter", orv::Any(xReport->getFilter())},
                                      {u"HavingClause", orv::Any(OUString())},
                                      {u"Order", orv::Any(OUString())}});
    // The dialog works on a set of fixed values and not on the report, so cancelling it needs no
    // undoing. The set lives in a local reference until the method returns.
    const orv::Reference<beans::XPropertySet> xDialog(
        m_xContext->getServiceManager()->createInstanceWithContext(u"com.tav.quor.qdb.FilterDialog",
                                                                   m_xContext),
        orv::QUERY);
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xRun(xDialog, orv::QUERY);
    // A missing dialog is reported as an error; returning no value would look as if the user had
    // cancelled.
    if (!xRun.is())
        throw orv::RuntimeException(
            u"The filter dialog (com.tav.quor.qdb.FilterDialog) is not available.",
            static_cast<cppo::OWeakObject*>(this));
    // The dialog has to know its rows and its parent window before it is run.
    xDialog->setPropertyValue(u"RowSet",
                              orv::Any(orv::Reference<beans::XPropertySet>(xRowSet.get())));
    if (const orv::Reference<lang::XInitialization> xInit(xDialog, orv::QUERY); xInit.is())
        xInit->initialize({orv::Any(
            beans::PropertyValue(u"ParentWindow", 0, orv::Any(ZAVOrvHelper::GetInterface(pParent)),
                                 beans::PropertyState_DIRECT_VALUE))});
    if (xRun->execute() != RET_OK)
        return std::nullopt;
    orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> xComposer;
    // Asked after OK, when the composer holds the conditions the user put together.
    xDialog->getPropertyValue(u"QueryComposer") >>= xComposer;
    // The dialog's composer is the front end's own: its filter as the statement writes it.
    auto* pComposer = dynamic_cast<dataaccess::OSingleSelectQueryComposer*>(xComposer.get());
    // Another implementation of the composer cannot be asked this way, and the filter then stays
    // as it was.
    if (!pComposer)
        return std::nullopt;
    return pComposer->getFilter();
}

void GeometryHandler::actuatingPropertyChanged(
    const OUString& rName, const orv::Any& rNew, const orv::Any& rOld,
    const orv::Reference<inspection::XObjectInspectorUI>& xUI, bool bFirstTimeInit)
{
    if (!xUI.is())
        throw lang::NullPointerException();
    Guard aGuard(m_aMutex);
    if (rName == u"BackTransparent" || rName == u"ControlBackgroundTransparent")
    {
        // A void value counts as not transparent. Both colour lines are switched together,
        // whichever of the two flags has changed.
        bool bTransparent = false;
        rNew >>= bTransparent;
        xUI->enablePropertyUI(u"BackColor", !bTransparent);
        xUI->enablePropertyUI(u"ControlBackground", !bTransparent);
    }
    else if (rName == u"Type")
        actuateType(rNew, xUI);
    else if (rName == u"CommandType" && isReport())
        // Tables and queries are chosen from a list, a statement is typed.
        xUI->rebuildPropertyUI(u"Command");
    else if (rName == u"DataField")
    {
        // True for template and user-defined functions. The function list is of use once the data
        // field holds something; then both lines are rebuilt, as their entries and values depend
        // on each other.
        const bool bFunction = m_nDataFieldType != DATA_OR_FORMULA && m_nDataFieldType != COUNTER;
        if (bFunction && !dataFieldContent().isEmpty())
        {
            xUI->enablePropertyUI(u"FormulaList", true);
            xUI->rebuildPropertyUI(u"DataField");
            xUI->rebuildPropertyUI(u"FormulaList");
        }
        else
            xUI->enablePropertyUI(u"FormulaList", false);
    }
    else if (rName == u"FormulaList")
        xUI->enablePropertyUI(u"Scope",
                              m_nDataFieldType == FUNCTION || m_nDataFieldType == COUNTER);
    else if (m_xFormComponentHandler.is())
    {
        // Released before handing over, as with the other calls to that handler.
        aGuard.clear();
        m_xFormComponentHandler->actuatingPropertyChanged(rName, rNew, rOld, xUI, bFirstTimeInit);
    }
}

void GeometryHandler::actuateType(const orv::Any& rNew,
                                  const orv::Reference<inspection::XObjectInspectorUI>& xUI)
{
    // Starts at -1, so a value that is no number falls into the default case and changes nothing.
    sal_Int32 nKind = -1;
    rNew >>= nKind;
    switch (nKind)
    {
    // A column or formula stands alone: neither function nor scope applies.
    case DATA_OR_FORMULA:
        xUI->rebuildPropertyUI(u"DataField");
        xUI->enablePropertyUI(u"DataField", true);
        xUI->enablePropertyUI(u"FormulaList", false);
        xUI->enablePropertyUI(u"Scope", false);
        break;
    case FUNCTION:
        xUI->rebuildPropertyUI(u"DataField");
        xUI->rebuildPropertyUI(u"FormulaList");
        xUI->enablePropertyUI(u"DataField", true);
        // Right after the kind is chosen both members are empty, so these lines start disabled.
        // Choosing a column enables the function list through the DataField branch of
        // actuatingPropertyChanged, and choosing a function then enables the scope.
        xUI->enablePropertyUI(u"FormulaList", !m_sDefaultFunction.isEmpty());
        xUI->enablePropertyUI(u"Scope", !m_sScope.isEmpty());
        break;
    case COUNTER:
        // A counter needs no column and no function name, just the scope in which it counts.
        xUI->enablePropertyUI(u"DataField", false);
        xUI->enablePropertyUI(u"FormulaList", false);
        xUI->enablePropertyUI(u"Scope", true);
        break;
    case USER_DEF_FUNCTION:
        // The function is chosen by name; its column and scope are fixed by its own definition.
        xUI->enablePropertyUI(u"DataField", false);
        xUI->enablePropertyUI(u"FormulaList", true);
        xUI->rebuildPropertyUI(u"FormulaList");
        xUI->enablePropertyUI(u"Scope", false);
        break;
    default:
        break;
    }
}

bool GeometryHandler::suspend(bool bSuspend)
{
    // This handler has nothing of its own that could object, so without the form component handler
    // it agrees.
    return m_xFormComponentHandler.is() ? m_xFormComponentHandler->suspend(bSuspend) : true;
}
} // namespace rptui
