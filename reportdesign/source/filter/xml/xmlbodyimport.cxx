// The report body: report, groups, sections, functions, the section grid and the controls.
#include "xmlcontexts.hxx"

#include "xmlStyleMaps.hxx"
#include "xmlUrls.hxx"

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/table/BorderLine.hxx>
#include <comphelper/property.hxx>
#include <cppo/exception.hxx>
#include <odfio/shapeio.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace rptxml
{
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using namespace odfio;
using rtl::OUString;

namespace
{
OUString str(std::string_view a)
{
    return OUString::fromUtf8(a);
}
// Any word other than the one for true reads as false, without an error.
bool isTrue(std::string_view a)
{
    return IsXMLToken(a, XML_TRUE);
}
bool is(XMLNamespaceKey nPrefix, std::string_view aLocal, XMLNamespaceKey nWant, XMLTokenEnum e)
{
    return nPrefix == nWant && IsXMLToken(aLocal, e);
}

// Leading spaces skipped, digits up to the first other character; none reads as 0.
sal_Int32 readDecimal(const OUString& r)
{
    // A sign or a letter ends the number: "12pt" reads as 12 and "-5" as 0. The value is capped at
    // 0x7FFFFFFF after each digit, so the 64-bit sum cannot overflow however long the text is.
    sal_Int32 i = 0;
    while (i < r.getLength() && r[i] == ' ')
        ++i;
    sal_Int64 n = 0;
    for (; i < r.getLength() && r[i] >= '0' && r[i] <= '9'; ++i)
        n = std::min<sal_Int64>(n * 10 + (r[i] - '0'), 0x7FFFFFFF);
    return sal_Int32(n);
}

// The text after the first cOpen up to the next cClose; empty when either is missing.
OUString between(const OUString& r, sal_Unicode cOpen, sal_Unicode cClose)
{
    const sal_Int32 nStart = r.indexOf(cOpen);
    if (nStart < 0)
        return OUString();
    const sal_Int32 nEnd = r.indexOf(cClose, nStart + 1);
    if (nEnd < 0)
        return OUString();
    return r.copy(nStart + 1, nEnd - nStart - 1);
}

// A span is at least 1, also for "0" or text without digits, so a cell covers at least itself when
// OXMLTable::EndElement adds up sizes.
sal_Int32 readSpan(std::string_view a)
{
    const sal_Int32 n = readDecimal(str(a));
    return std::max<sal_Int32>(n, 1);
}

// Quoted text joined to an expression of page fields with " & ".
void appendQuoted(OUString& rExpression, const OUString& rText)
{
    // Empty text adds nothing, so no empty operand enters the expression. The callers append page
    // fields themselves with their own " & ": "Page " followed by a page number gives "Page " &
    // PageNumber(), with the text in quotes.
    if (rText.isEmpty())
        return;
    if (!rExpression.isEmpty())
        rExpression += u" & ";
    rExpression += u"\"" + rText + u"\"";
}

// The result is empty when the object made is no report component, so callers test it before they
// use it.
orv::Reference<report::XReportComponent> createComponent(ORptFilter& rImport,
                                                         const char16_t* pService)
{
    return orv::Reference<report::XReportComponent>(rImport.createInstance(pService), orv::QUERY);
}
} // namespace

OXMLBodyContext::OXMLBodyContext(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                 std::string_view aLocalName)
    : QvXMLImportContext(rImport, nPrefix, aLocalName)
{
}

// The report is entered only when content is being imported and a report definition exists.
// OXMLReport and OXMLGroup rely on that check and use the definition without testing it again.
// Anything else goes to the base class.
QvXMLImportContextRef OXMLBodyContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                          std::string_view aLocalName,
                                                          const XMLAttributeList& rAttribs)
{
    auto& rImport = static_cast<ORptFilter&>(GetImport());
    if (rImport.documentTokenMap().Get(nPrefix, aLocalName) == ORptFilter::XML_TOK_DOC_REPORT &&
        (rImport.getImportFlags() & ImportFlags::CONTENT) && rImport.getReportDefinition().is())
    {
        rImport.advanceProgress();
        return std::make_shared<OXMLReport>(rImport, nPrefix, aLocalName, rAttribs,
                                            rImport.getReportDefinition());
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// OXMLReportElementBase

OXMLReportElementBase::OXMLReportElementBase(
    ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
    const orv::Reference<report::XReportComponent>& xComponent, OXMLTable* pContainer)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport),
      m_pContainer(pContainer), m_xComponent(xComponent)
{
}

// Derived classes add their own children by overriding CreateComponentChildContext. Null from
// there means that the element was not taken, and the base class then supplies the context.
QvXMLImportContextRef OXMLReportElementBase::CreateChildContext(XMLNamespaceKey nPrefix,
                                                                std::string_view aLocalName,
                                                                const XMLAttributeList& rAttribs)
{
    if (QvXMLImportContextRef x = CreateComponentChildContext(nPrefix, aLocalName, rAttribs))
        return x;
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

QvXMLImportContextRef OXMLReportElementBase::CreateComponentChildContext(
    XMLNamespaceKey nPrefix, std::string_view aLocalName, const XMLAttributeList& rAttribs)
{
    // The property set is looked up when a child arrives and not in the constructor, because
    // OXMLFixedContent gets its component only after one of its paragraphs has ended. OXMLReport
    // passes no component at all and fills m_xProperties itself.
    if (!m_xProperties.is())
        m_xProperties.set(m_xComponent, orv::QUERY);
    if (is(nPrefix, aLocalName, XML_NAMESPACE_FORM, XML_PROPERTIES) && m_xProperties.is())
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLControlProperty>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                     m_xProperties, nullptr);
    }
    if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_REPORT_ELEMENT))
    {
        // Without a control model behind the component the element is not taken here, and null is
        // returned.
        orv::Reference<report::XReportControlModel> xControl(m_xComponent, orv::QUERY);
        if (xControl.is())
        {
            m_rImport.advanceProgress();
            return std::make_shared<OXMLReportElement>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                       xControl);
        }
    }
    return nullptr;
}

// The component joins the section when its element ends, after its attributes and children have
// been read. A null container means that the component is not added here; OXMLSubDocument uses
// this to keep its placeholder out of the section.
void OXMLReportElementBase::EndElement()
{
    if (m_pContainer && m_xComponent.is())
        m_pContainer->addToSection(m_xComponent);
}

// OXMLReport

OXMLReport::OXMLReport(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                       const XMLAttributeList& rAttribs,
                       const orv::Reference<report::XReportDefinition>& xReport)
    : OXMLReportElementBase(rImport, nPrefix, aLocalName, nullptr, nullptr), m_xReport(xReport)
{
    // The report definition stands in for the component, so that a form:properties element
    // directly below the report sets properties of the definition.
    m_xProperties = xReport;
    try
    {
        // This value holds for a report without a command type attribute; an unknown word gives
        // the same one. It has a try block of its own, so a refusal here does not cost the
        // attributes read below.
        m_xReport->setCommandType(COMMAND_TYPE_OTHER);
    }
    catch (const orv::Exception&)
    {
        // the command type keeps the model's value
        cppo::logDroppedException();
    }
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_COMMAND_TYPE))
                m_xReport->setCommandType(
                    ImportEnum(GetCommandTypeOptions(), r.aValue, COMMAND_TYPE_OTHER));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_COMMAND))
                m_xReport->setCommand(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FILTER))
                m_xReport->setFilter(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_CAPTION))
                m_xReport->setCaption(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_ESCAPE_PROCESSING))
                m_xReport->setEscapeProcessing(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_OFFICE, XML_MIMETYPE))
                m_xReport->setMimeType(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_DRAW, XML_NAME))
                m_xReport->setName(str(r.aValue));
        }
    }
    catch (const orv::Exception&)
    {
        // a value the model refuses ends the attributes of this element
        cppo::logDroppedException();
    }
}

QvXMLImportContextRef OXMLReport::CreateChildContext(XMLNamespaceKey nPrefix,
                                                     std::string_view aLocalName,
                                                     const XMLAttributeList& rAttribs)
{
    // The shared children, control properties and report elements, are tried before the report's
    // own. This override replaces the base version of the method, so it has to make that call
    // itself.
    if (QvXMLImportContextRef x = CreateComponentChildContext(nPrefix, aLocalName, rAttribs))
        return x;
    if (nPrefix != XML_NAMESPACE_REPORT)
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    // The flag only selects which option of the report a page print attribute of the section sets:
    // the page header's for true, the page footer's for false. Of the sections opened here only
    // the page footer passes false.
    auto section = [&](const orv::Reference<report::XSection>& xSection, bool bPageHeader)
    {
        return std::make_shared<OXMLSection>(m_rImport, nPrefix, aLocalName, rAttribs, xSection,
                                             bPageHeader);
    };
    if (IsXMLToken(aLocalName, XML_REPORT_HEADER))
    {
        m_rImport.advanceProgress();
        // The header is switched on before it is fetched, and the other optional sections below
        // follow the same order. The detail section has no switch.
        m_xReport->setReportHeaderOn(true);
        return section(m_xReport->getReportHeader(), true);
    }
    if (IsXMLToken(aLocalName, XML_PAGE_HEADER))
    {
        m_rImport.advanceProgress();
        m_xReport->setPageHeaderOn(true);
        return section(m_xReport->getPageHeader(), true);
    }
    if (IsXMLToken(aLocalName, XML_GROUP))
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLGroup>(m_rImport, nPrefix, aLocalName, rAttribs);
    }
    if (IsXMLToken(aLocalName, XML_DETAIL))
    {
        m_rImport.advanceProgress();
        return section(m_xReport->getDetail(), true);
    }
    if (IsXMLToken(aLocalName, XML_PAGE_FOOTER))
    {
        m_rImport.advanceProgress();
        m_xReport->setPageFooterOn(true);
        return section(m_xReport->getPageFooter(), false);
    }
    if (IsXMLToken(aLocalName, XML_REPORT_FOOTER))
    {
        m_rImport.advanceProgress();
        m_xReport->setReportFooterOn(true);
        return section(m_xReport->getReportFooter(), true);
    }
    if (IsXMLToken(aLocalName, XML_FUNCTION))
    {
        m_rImport.advanceProgress();
        // The flag true sends the finished function to the import's own list and not straight into
        // the report. Groups that follow can then find it there by name, see
        // OXMLGroup::parseExpression.
        return std::make_shared<OXMLFunction>(
            m_rImport, nPrefix, aLocalName, rAttribs,
            orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY), true);
    }
    if (IsXMLToken(aLocalName, XML_MASTER_DETAIL_FIELDS))
    {
        m_rImport.advanceProgress();
        // The report itself receives the field pairs, through addMasterDetailPair.
        return std::make_shared<OXMLMasterFields>(m_rImport, nPrefix, aLocalName, rAttribs, *this);
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// The functions are inserted only now because the groups, being children of the report, have ended
// by this point. Those that served only to express a grouping have been removed from the list by
// OXMLGroup::parseExpression, and what is left belongs to the report.
void OXMLReport::EndElement()
{
    orv::Reference<report::XFunctionsSupplier> xSupplier(m_xReport, orv::QUERY);
    if (xSupplier.is())
    {
        orv::Reference<report::XFunctions> xFunctions = xSupplier->getFunctions();
        for (const auto& [aName, xFunction] : m_rImport.getFunctions())
            xFunctions->insertByIndex(xFunctions->getCount(), orv::Any(xFunction));
    }
    // The setters are called only when there are pairs, so a report without any keeps the model's
    // own lists.
    if (!m_aMasterFields.empty())
        m_xReport->setMasterFields(
            orv::Sequence<OUString>(m_aMasterFields.data(), sal_Int32(m_aMasterFields.size())));
    if (!m_aDetailFields.empty())
        m_xReport->setDetailFields(
            orv::Sequence<OUString>(m_aDetailFields.data(), sal_Int32(m_aDetailFields.size())));
}

// Both lists grow together, so the entries at one index form a link. Code that fills only one of
// them would shift all later links.
void OXMLReport::addMasterDetailPair(const OUString& rMaster, const OUString& rDetail)
{
    m_aMasterFields.push_back(rMaster);
    m_aDetailFields.push_back(rDetail);
}

// OXMLGroup

OXMLGroup::OXMLGroup(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     const XMLAttributeList& rAttribs)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport)
{
    // createGroup only makes the group; it enters the report's list in EndElement. The attributes
    // and the header and footer are thus set on a group that is not yet in that list.
    m_xGroups = rImport.getReportDefinition()->getGroups();
    m_xGroup = m_xGroups->createGroup();
    // A group whose element has no sort attribute is therefore descending.
    m_xGroup->setSortAscending(false);
    for (const XMLAttribute& r : rAttribs)
    {
        if (r.nKey != XML_NAMESPACE_REPORT)
            continue;
        // The try block sits inside the loop, so a refused value costs one attribute and the rest
        // are still read. OXMLReport and OXMLSection stop at the first refusal instead.
        try
        {
            if (IsXMLToken(r.aLocalName, XML_START_NEW_COLUMN))
                m_xGroup->setStartNewColumn(isTrue(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_RESET_PAGE_NUMBER))
                m_xGroup->setResetPageNumber(isTrue(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_SORT_ASCENDING))
                m_xGroup->setSortAscending(isTrue(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_KEEP_TOGETHER))
                m_xGroup->setKeepTogether(ImportEnum(GetKeepTogetherOptions(), r.aValue, 0));
            else if (IsXMLToken(r.aLocalName, XML_GROUP_EXPRESSION))
                parseExpression(str(r.aValue));
        }
        catch (const orv::Exception&)
        {
            // only this attribute is lost
            cppo::logDroppedException();
        }
    }
}

// Turns the stored expression back into a field name, a grouping kind and an interval. The
// expression names either a field or a function read earlier; in the second case the function's
// formula tells the field and the kind. The lookup finds only functions whose elements ended
// before this group began, so their order in the document matters.
void OXMLGroup::parseExpression(const OUString& rValue)
{
    if (rValue.isEmpty())
        return;
    static const OUString aChanged(u"rpt:HASCHANGED(\"");
    const sal_Int32 nLen = rValue.getLength();
    OUString aName;
    if (rValue.indexOf(aChanged) >= 0)
    {
        if (nLen < 18)
            return; // no name inside the wrapping
        // The prefix is 16 characters long and the closing quote and bracket take 2 more, 18 in
        // all. In rpt:HASCHANGED("Name"), 22 characters long, the 4 characters from position 16
        // are the name.
        aName = rValue.copy(16, nLen - 18);
    }
    else
    {
        if (nLen < 6)
            return;
        // The other form is a plain field: from "rpt:[City]", 10 characters long, the first 5 and
        // the last 1 are dropped, which leaves "City".
        aName = rValue.copy(5, nLen - 6);
    }
    const auto& rFunctions = m_rImport.getFunctions();
    auto it = rFunctions.find(aName);
    if (it == rFunctions.end())
    {
        // No function has this name, so it is the field to group by, and the grouping kind stays
        // as the model has it.
        m_xGroup->setExpression(aName);
        return;
    }
    // The formula is copied out before removeFunction takes entries from the list, so nothing
    // below depends on the iterator any more. For "rpt:LEFT([Name];3)" the field is "Name", the
    // word before the bracket is "rpt:LEFT", the kind is 1 and the interval 3.
    const OUString aFormula = it->second->getFormula();
    OUString aField = between(aFormula, '[', ']');
    const sal_Int32 nParen = aFormula.indexOf('(');
    const OUString aWord = nParen >= 0 ? aFormula.copy(0, nParen) : aFormula;
    // A word that matches none of the cases keeps 0. The group is then still made on the field
    // found in the formula, and the function is removed all the same.
    sal_Int16 nGroupOn = 0;
    if (aWord == u"rpt:LEFT")
    {
        nGroupOn = 1;
        m_xGroup->setGroupInterval(readDecimal(between(aFormula, ';', ')')));
    }
    else if (aWord == u"rpt:YEAR")
        nGroupOn = 2;
    else if (aWord == u"rpt:MONTH")
        nGroupOn = aFormula.endsWithIgnoreAsciiCase(u"/4") ? 3 : 4;
    else if (aWord == u"rpt:WEEK")
        nGroupOn = 5;
    else if (aWord == u"rpt:DAY")
        nGroupOn = 6;
    else if (aWord == u"rpt:HOUR")
        nGroupOn = 7;
    else if (aWord == u"rpt:MINUTE")
        nGroupOn = 8;
    else if (aWord == u"rpt:INT")
    {
        // This grouping uses two functions: the one named by the group and a counter that its
        // formula refers to. For "rpt:INT([INT_count_Id]/5)" the counter "INT_count_Id" is
        // removed, the field becomes "Id" and the interval 5. The counter must be removed before
        // the prefix is cut off, since it is listed under its full name.
        nGroupOn = 9;
        m_rImport.removeFunction(aField);
        if (aField.getLength() >= 10)
            aField = aField.copy(10); // the counter's "INT_count_" prefix
        m_xGroup->setGroupInterval(readDecimal(between(aFormula, '/', ')')));
    }
    m_xGroup->setGroupOn(nGroupOn);
    // The function only carried the grouping, which the group now holds itself. Left in the list,
    // it would be inserted as a function of the report when OXMLReport ends.
    m_rImport.removeFunction(aName);
    m_xGroup->setExpression(aField);
}

QvXMLImportContextRef OXMLGroup::CreateChildContext(XMLNamespaceKey nPrefix,
                                                    std::string_view aLocalName,
                                                    const XMLAttributeList& rAttribs)
{
    if (nPrefix != XML_NAMESPACE_REPORT)
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    if (IsXMLToken(aLocalName, XML_GROUP_HEADER))
    {
        m_rImport.advanceProgress();
        // As in the report, the section is switched on first and fetched afterwards.
        m_xGroup->setHeaderOn(true);
        return std::make_shared<OXMLSection>(m_rImport, nPrefix, aLocalName, rAttribs,
                                             m_xGroup->getHeader(), true);
    }
    if (IsXMLToken(aLocalName, XML_GROUP))
    {
        m_rImport.advanceProgress();
        // Groups nest in the document but are siblings in the model: the inner context puts its
        // group into the same list of the report, and EndElement takes care of the order.
        return std::make_shared<OXMLGroup>(m_rImport, nPrefix, aLocalName, rAttribs);
    }
    if (IsXMLToken(aLocalName, XML_DETAIL))
    {
        m_rImport.advanceProgress();
        // The detail element stands inside a group, yet it fills the one detail section of the
        // report definition.
        return std::make_shared<OXMLSection>(m_rImport, nPrefix, aLocalName, rAttribs,
                                             m_rImport.getReportDefinition()->getDetail(), true);
    }
    if (IsXMLToken(aLocalName, XML_GROUP_FOOTER))
    {
        m_rImport.advanceProgress();
        m_xGroup->setFooterOn(true);
        return std::make_shared<OXMLSection>(m_rImport, nPrefix, aLocalName, rAttribs,
                                             m_xGroup->getFooter(), true);
    }
    if (IsXMLToken(aLocalName, XML_FUNCTION))
    {
        m_rImport.advanceProgress();
        // The flag false makes the function go straight into this group's own functions when it
        // ends. It never enters the import's list, so no group expression can refer to it.
        return std::make_shared<OXMLFunction>(
            m_rImport, nPrefix, aLocalName, rAttribs,
            orv::Reference<report::XFunctionsSupplier>(m_xGroup, orv::QUERY), false);
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// An inner group ends before the one around it, so inserting at the front puts the outermost
// first. With B inside A, B is inserted first and then A before it, which gives A, B.
void OXMLGroup::EndElement()
{
    try
    {
        m_xGroups->insertByIndex(0, orv::Any(m_xGroup));
    }
    catch (const orv::Exception&)
    {
        // the group is then not in the report
        cppo::logDroppedException();
    }
}

// OXMLSection

OXMLSection::OXMLSection(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                         const XMLAttributeList& rAttribs,
                         const orv::Reference<report::XSection>& xSection, bool bPageHeader)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_xSection(xSection)
{
    // Without a section no attribute is read. The table below is handed the same empty reference
    // and tests it as well.
    if (!m_xSection.is())
        return;
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_REPEAT_SECTION))
                m_xSection->setRepeatSection(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_PAGE_PRINT_OPTION))
            {
                // This option belongs to the report and not to the section, so it is set on the
                // section's report definition. A word the table does not know gives 0.
                const sal_Int16 n = ImportEnum(GetReportPrintOptions(), r.aValue, 0);
                if (bPageHeader)
                    m_xSection->getReportDefinition()->setPageHeaderOption(n);
                else
                    m_xSection->getReportDefinition()->setPageFooterOption(n);
            }
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this section
        cppo::logDroppedException();
    }
}

QvXMLImportContextRef OXMLSection::CreateChildContext(XMLNamespaceKey nPrefix,
                                                      std::string_view aLocalName,
                                                      const XMLAttributeList& rAttribs)
{
    // The name, visibility and paging of a section are attributes of its table element, so
    // OXMLTable reads them and sets them on this section.
    if (is(nPrefix, aLocalName, XML_NAMESPACE_TABLE, XML_TABLE))
        return std::make_shared<OXMLTable>(m_rImport, nPrefix, aLocalName, rAttribs, m_xSection);
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// OXMLFunction

OXMLFunction::OXMLFunction(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                           std::string_view aLocalName, const XMLAttributeList& rAttribs,
                           const orv::Reference<report::XFunctionsSupplier>& xSupplier,
                           bool bAddToReport)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport),
      m_bAddToReport(bAddToReport)
{
    // Without a supplier no function is made; EndElement sees the empty reference and does
    // nothing.
    if (!xSupplier.is())
        return;
    m_xFunctions = xSupplier->getFunctions();
    m_xFunction = m_xFunctions->createFunction();
    for (const XMLAttribute& r : rAttribs)
    {
        if (r.nKey != XML_NAMESPACE_REPORT)
            continue;
        try
        {
            if (IsXMLToken(r.aLocalName, XML_NAME))
                m_xFunction->setName(str(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_FORMULA))
                m_xFunction->setFormula(str(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_PRE_EVALUATED))
                m_xFunction->setPreEvaluated(isTrue(r.aValue));
            else if (IsXMLToken(r.aLocalName, XML_INITIAL_FORMULA))
            {
                // An empty attribute is treated like a missing one: the initial formula stays
                // unset and does not become present with empty text.
                if (!r.aValue.empty())
                {
                    report::OptionalString aInitial;
                    aInitial.IsPresent = true;
                    aInitial.Value = str(r.aValue);
                    m_xFunction->setInitialFormula(aInitial);
                }
            }
            else if (IsXMLToken(r.aLocalName, XML_DEEP_TRAVERSING))
                m_xFunction->setDeepTraversing(isTrue(r.aValue));
        }
        catch (const orv::Exception&)
        {
            // only this attribute is lost
            cppo::logDroppedException();
        }
    }
}

// A function of the report goes to the import's list, where groups can look it up or remove it,
// and reaches the model in OXMLReport::EndElement. A function of a group is appended to that group
// at once, so it keeps its place in document order.
void OXMLFunction::EndElement()
{
    if (!m_xFunction.is())
        return;
    if (m_bAddToReport)
        m_rImport.insertFunction(m_xFunction);
    else
    {
        try
        {
            m_xFunctions->insertByIndex(m_xFunctions->getCount(), orv::Any(m_xFunction));
        }
        catch (const orv::Exception&)
        {
            // the function is then not in its group
            cppo::logDroppedException();
        }
    }
    // Once the reference is cleared, a further call returns at the top and cannot insert the
    // function twice.
    m_xFunction.clear();
}

// OXMLMasterFields

OXMLMasterFields::OXMLMasterFields(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                   std::string_view aLocalName, const XMLAttributeList& rAttribs,
                                   IMasterDetailFieds& rReceiver)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_rReceiver(rReceiver)
{
    OUString aMaster, aDetail;
    for (const XMLAttribute& r : rAttribs)
    {
        if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_MASTER))
            aMaster = str(r.aValue);
        else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_DETAIL))
            aDetail = str(r.aValue);
    }
    // A link that names only the master field joins fields of the same name: a master "Id" alone
    // gives the pair "Id", "Id".
    if (aDetail.isEmpty())
        aDetail = aMaster;
    // The class serves both the enclosing element and the single fields in it. The enclosing
    // element names no master and so adds no pair, while its children report theirs to the same
    // receiver.
    if (!aMaster.isEmpty())
        m_rReceiver.addMasterDetailPair(aMaster, aDetail);
}

QvXMLImportContextRef OXMLMasterFields::CreateChildContext(XMLNamespaceKey nPrefix,
                                                           std::string_view aLocalName,
                                                           const XMLAttributeList& rAttribs)
{
    if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELD))
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLMasterFields>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                  m_rReceiver);
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// OXMLTable

OXMLTable::OXMLTable(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     const XMLAttributeList& rAttribs,
                     const orv::Reference<report::XSection>& xSection)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_xSection(xSection)
{
    if (!m_xSection.is())
        return;
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            // The table element carries the section's attributes. Its keep-together is a plain
            // true or false, whereas a group's is looked up in a value table. The new row or
            // column attribute shares the words of the forced page break. The style name is only
            // remembered here and is applied in EndElement.
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_TABLE, XML_NAME))
                m_xSection->setName(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_VISIBLE))
                m_xSection->setVisible(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FORCE_NEW_PAGE))
                m_xSection->setForceNewPage(ImportEnum(GetForceNewPageOptions(), r.aValue, 0));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_NEW_ROW_OR_COLUMN))
                m_xSection->setNewRowOrCol(ImportEnum(GetForceNewPageOptions(), r.aValue, 0));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_KEEP_TOGETHER))
                m_xSection->setKeepTogether(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_TABLE, XML_STYLE_NAME))
                m_aStyleName = r.aValue;
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this table
        cppo::logDroppedException();
    }
}

QvXMLImportContextRef OXMLTable::CreateChildContext(XMLNamespaceKey nPrefix,
                                                    std::string_view aLocalName,
                                                    const XMLAttributeList& rAttribs)
{
    if (nPrefix == XML_NAMESPACE_TABLE)
    {
        // OXMLRowColumn handles the enclosing elements as well as the single rows and columns, so
        // tables with and without the enclosing elements read alike.
        if (IsXMLToken(aLocalName, XML_TABLE_COLUMNS) || IsXMLToken(aLocalName, XML_TABLE_ROWS))
            return std::make_shared<OXMLRowColumn>(m_rImport, nPrefix, aLocalName, rAttribs, *this);
        if (IsXMLToken(aLocalName, XML_TABLE_COLUMN))
        {
            m_rImport.advanceProgress();
            return std::make_shared<OXMLRowColumn>(m_rImport, nPrefix, aLocalName, rAttribs, *this);
        }
        if (IsXMLToken(aLocalName, XML_TABLE_ROW))
        {
            // A row directly below the table starts here, and one inside a rows element starts in
            // OXMLRowColumn::CreateChildContext. Each row must pass through exactly one of the
            // two, or the grid rows and the row heights no longer match.
            startRow();
            m_rImport.advanceProgress();
            return std::make_shared<OXMLRowColumn>(m_rImport, nPrefix, aLocalName, rAttribs, *this);
        }
    }
    if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_CONDITIONAL_PRINT_EXPRESSION) &&
        m_xSection.is())
        return std::make_shared<OXMLCondPrtExpr>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                 m_xSection);
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// The indexes count from 1, and column 0 means that no cell has begun. The new row gets one cell
// for each width known at this moment, so the columns have to be read before the rows. With no
// widths yet, the row is empty and addCell records nothing in it.
void OXMLTable::startRow()
{
    ++m_nRowIndex;
    m_nColumnIndex = 0;
    m_aGrid.emplace_back(m_aWidth.size());
}

// Records a component at the current row and column for the layout in EndElement. A null component
// is allowed and stands for a covered cell: it adds no object, but it gives the cell its width and
// height, which spans over it need.
void OXMLTable::addCell(const orv::Reference<report::XReportComponent>& xComponent)
{
    const bool bShape = orv::Reference<report::XShape>(xComponent, orv::QUERY).is();
    // A cell beyond the known columns is not recorded. Its component may still be in the section,
    // but the layout does not place it.
    if (m_nRowIndex >= 1 && m_nColumnIndex >= 1 && std::size_t(m_nRowIndex - 1) < m_aGrid.size() &&
        std::size_t(m_nColumnIndex - 1) < m_aGrid[m_nRowIndex - 1].size())
    {
        Cell& rCell = m_aGrid[m_nRowIndex - 1][m_nColumnIndex - 1];
        if (xComponent.is())
            rCell.aComponents.push_back(xComponent);
        // A shape brings its own size and position, so it leaves the measures of the cell alone
        // and does not use up the pending spans.
        if (!bShape)
        {
            rCell.nWidth = m_aWidth[m_nColumnIndex - 1];
            rCell.nHeight =
                std::size_t(m_nRowIndex - 1) < m_aHeight.size() ? m_aHeight[m_nRowIndex - 1] : 0;
            rCell.nColSpan = m_nColSpan;
            rCell.nRowSpan = m_nRowSpan;
        }
    }
    // OXMLCell leaves its spans in the table until the cell is recorded. They are reset here so
    // that they do not carry over to the next cell.
    if (!bShape)
    {
        m_nColSpan = 1;
        m_nRowSpan = 1;
    }
}

void OXMLTable::addToSection(const orv::Reference<report::XReportComponent>& xComponent)
{
    try
    {
        // This is separate from the grid: a component has to be added to the section to exist
        // there, and recorded by addCell to be placed.
        orv::Reference<drawing::XShapes> xShapes(m_xSection, orv::QUERY);
        if (xShapes.is() && xComponent.is())
            xShapes->add(xComponent);
    }
    catch (const orv::Exception&)
    {
        // a component the section refuses stays outside it
        cppo::logDroppedException();
    }
}

// The section is read as an indexed list of its shapes. Callers take the count before an import
// and compare it later, to find the shapes that were added in between.
sal_Int32 OXMLTable::getShapeCount() const
{
    orv::Reference<container::XIndexAccess> xShapes(m_xSection, orv::QUERY);
    return xShapes.is() ? xShapes->getCount() : 0;
}

orv::Reference<report::XReportComponent> OXMLTable::getShapeAt(sal_Int32 nIndex) const
{
    orv::Reference<container::XIndexAccess> xShapes(m_xSection, orv::QUERY);
    if (!xShapes.is() || nIndex < 0 || nIndex >= xShapes->getCount())
        return {};
    return orv::Reference<report::XReportComponent>(xShapes->getByIndex(nIndex), orv::QUERY);
}

QvXMLImportContextRef OXMLTable::createShapeContext(XMLNamespaceKey nPrefix,
                                                    std::string_view aLocalName,
                                                    const XMLAttributeList& rAttribs)
{
    // A frame holds an embedded object (a chart), made by the report document so that it
    // finds its data in the document's storage; every other shape is a report shape.
    ORptFilter& rImport = m_rImport;
    return QvXMLShapeImportHelper::CreateGroupChildContext(
        m_rImport, nPrefix, aLocalName, rAttribs,
        orv::Reference<drawing::XShapes>(m_xSection, orv::QUERY),
        [&rImport](XMLTokenEnum eElement)
        {
            if (eElement == XML_FRAME)
            {
                orv::Reference<lang::XMultiServiceFactory> xDocument(rImport.getReportDefinition(),
                                                                     orv::QUERY);
                // When the report document offers no service factory, a frame falls through to the
                // plain report shape below.
                if (xDocument.is())
                    return orv::Reference<drawing::XShape>(
                        xDocument->createInstance(u"com.tav.quor.drawing.OLE2Shape"), orv::QUERY);
            }
            return orv::Reference<drawing::XShape>(
                rImport.createInstance(u"com.tav.quor.report.Shape"), orv::QUERY);
        },
        [&rImport](std::string_view aHref) { return rImport.objectNameOf(aHref); });
}

// The layout waits for the end of the table, when all widths, heights and cells are known. With a
// left margin of 1000, widths of 3000 and 2000 and heights of 500 and 700, the section becomes
// 1200 high, and the cell in the second row and second column is placed at x 4000, y 500.
void OXMLTable::EndElement()
{
    if (!m_xSection.is())
        return;
    try
    {
        if (!m_aStyleName.empty() && m_rImport.GetAutoStyles())
        {
            auto* pStyle = dynamic_cast<const OControlStyleContext*>(
                m_rImport.GetAutoStyles()->FindStyleChildContext(XML_STYLE_FAMILY_TABLE_TABLE,
                                                                 m_aStyleName));
            if (pStyle)
                pStyle->FillPropertySet(m_xSection);
        }
        // The sum is kept in 64 bits and then limited to the range of the property, so many tall
        // rows cannot wrap round to a negative height.
        sal_Int64 nHeight = 0;
        for (sal_Int32 n : m_aHeight)
            nHeight += n;
        m_xSection->setHeight(sal_Int32(std::clamp<sal_Int64>(nHeight, 0, 0x7FFFFFFF)));

        const sal_Int32 nLeftMargin = m_rImport.getLeftMargin();
        // A column without a known width counts as 0, which also covers the look at the column
        // after the last one further down.
        auto widthAt = [&](std::size_t i) -> sal_Int32
        { return i < m_aWidth.size() ? m_aWidth[i] : 0; };
        sal_Int32 nPosY = 0;
        for (std::size_t nRow = 0; nRow < m_aGrid.size(); ++nRow)
        {
            sal_Int32 nPosX = nLeftMargin;
            const std::vector<Cell>& rRow = m_aGrid[nRow];
            for (std::size_t nCol = 0; nCol < rRow.size(); ++nCol)
            {
                const Cell& rCell = rRow[nCol];
                for (const auto& xComponent : rCell.aComponents)
                {
                    try
                    {
                        if (orv::Reference<report::XShape>(xComponent, orv::QUERY).is())
                        {
                            // A shape has its position already. Only the left margin is added to
                            // it, and its size is left as it is.
                            xComponent->setPositionX(xComponent->getPositionX() + nLeftMargin);
                            continue;
                        }
                        sal_Int32 nWidth = rCell.nWidth;
                        // A span adds up the widths stored in the cells, not the list of column
                        // widths. The covered cells must therefore have been recorded, which is
                        // why OXMLRowColumn adds them with a null component. With widths 3000 and
                        // 2000, a cell spanning 2 columns becomes 5000 wide. Spans reaching past
                        // the end of the row stop there.
                        for (sal_Int32 i = 1; i < rCell.nColSpan && nCol + i < rRow.size(); ++i)
                            nWidth += rRow[nCol + i].nWidth;
                        sal_Int32 nHeightOf = rCell.nHeight;
                        // The row span works the same way down the column. Rows can differ in
                        // length, so each is tested before its cell is read.
                        for (sal_Int32 i = 1; i < rCell.nRowSpan && nRow + i < m_aGrid.size(); ++i)
                            if (nCol < m_aGrid[nRow + i].size())
                                nHeightOf += m_aGrid[nRow + i][nCol].nHeight;
                        orv::Reference<report::XFixedLine> xLine(xComponent, orv::QUERY);
                        if (xLine.is())
                        {
                            // A line of orientation 1 also takes in the width of the next column
                            // and is at least 80 wide; with any other orientation it is at least
                            // 20 high. Without these limits a line in a very narrow column or low
                            // row could end up with a size of 0.
                            if (xLine->getOrientation() == 1)
                                nWidth = std::max<sal_Int32>(nWidth + widthAt(nCol + 1), 80);
                            else
                                nHeightOf = std::max<sal_Int32>(nHeightOf, 20);
                        }
                        xComponent->setSize(awt::Size{nWidth, nHeightOf});
                        xComponent->setPosition(awt::Point{nPosX, nPosY});
                    }
                    catch (const beans::PropertyVetoException&)
                    {
                        // this component keeps its geometry
                        cppo::logDroppedException();
                    }
                }
                // The position moves on by the column's own width, whatever the spans, so an empty
                // cell still takes its room.
                nPosX += widthAt(nCol);
            }
            if (nRow < m_aHeight.size())
                nPosY += m_aHeight[nRow];
        }
    }
    catch (const orv::Exception&)
    {
        // the layout ends here; what was placed keeps its place
        cppo::logDroppedException();
    }
}

// OXMLRowColumn

OXMLRowColumn::OXMLRowColumn(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                             std::string_view aLocalName, const XMLAttributeList& rAttribs,
                             OXMLTable& rTable)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_rTable(rTable)
{
    const auto& xStyles = rImport.GetAutoStyles();
    for (const XMLAttribute& r : rAttribs)
    {
        if (!is(r.nKey, r.aLocalName, XML_NAMESPACE_TABLE, XML_STYLE_NAME) || r.aValue.empty() ||
            !xStyles)
            continue;
        // The style's family decides the list, not the element that names it.
        if (auto* pColumn = dynamic_cast<const OControlStyleContext*>(
                xStyles->FindStyleChildContext(XML_STYLE_FAMILY_TABLE_COLUMN, r.aValue)))
        {
            // FillPropertySet writes into a property set, so a small one with just this property
            // is made to receive the style's value. A style that sets no width leaves the 0 given
            // here. The widths are appended in document order, which is what ties them to the
            // columns.
            auto xSet = createGenericPropertySet(
                {{u"Width", orv::typeOf<sal_Int32>(), 0, orv::Any(sal_Int32(0))}});
            pColumn->FillPropertySet(xSet);
            m_rTable.addWidth(xSet->getPropertyValue(u"Width").get<sal_Int32>());
        }
        else if (auto* pRow = dynamic_cast<const OControlStyleContext*>(
                     xStyles->FindStyleChildContext(XML_STYLE_FAMILY_TABLE_ROW, r.aValue)))
        {
            // The row's height is appended while its context is being made, before any of its
            // cells is read. addCell depends on this when it looks up the height for the current
            // row.
            auto xSet = createGenericPropertySet(
                {{u"Height", orv::typeOf<sal_Int32>(), 0, orv::Any(sal_Int32(0))}});
            pRow->FillPropertySet(xSet);
            m_rTable.addHeight(xSet->getPropertyValue(u"Height").get<sal_Int32>());
        }
    }
}

QvXMLImportContextRef OXMLRowColumn::CreateChildContext(XMLNamespaceKey nPrefix,
                                                        std::string_view aLocalName,
                                                        const XMLAttributeList& rAttribs)
{
    if (nPrefix == XML_NAMESPACE_TABLE)
    {
        if (IsXMLToken(aLocalName, XML_TABLE_COLUMN))
        {
            m_rImport.advanceProgress();
            return std::make_shared<OXMLRowColumn>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                   m_rTable);
        }
        if (IsXMLToken(aLocalName, XML_TABLE_ROW))
        {
            m_rTable.startRow();
            m_rImport.advanceProgress();
            return std::make_shared<OXMLRowColumn>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                   m_rTable);
        }
        if (IsXMLToken(aLocalName, XML_TABLE_CELL))
        {
            // The column is counted before the cell's context is made, so that the spans and
            // components it reports go to this column.
            m_rTable.nextColumn();
            m_rImport.advanceProgress();
            return std::make_shared<OXMLCell>(m_rImport, nPrefix, aLocalName, rAttribs, m_rTable,
                                              nullptr);
        }
        if (IsXMLToken(aLocalName, XML_COVERED_TABLE_CELL))
        {
            // A covered cell lies under the span of another. It is still counted, and recorded
            // without a component, so that the following cells keep their columns and the spanning
            // cell can add this one's size to its own.
            m_rTable.nextColumn();
            m_rTable.addCell(nullptr);
        }
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// OXMLCell

OXMLCell::OXMLCell(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                   const XMLAttributeList& rAttribs, OXMLTable& rTable, OXMLCell* pContainer)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_rTable(rTable),
      m_pContainer(pContainer ? pContainer : this)
{
    // The spans are handed to the table and wait there until addCell records the cell. The class
    // serves a cell and the paragraphs in it: a cell is its own container, while a paragraph has
    // the cell as its container.
    for (const XMLAttribute& r : rAttribs)
    {
        if (r.nKey != XML_NAMESPACE_TABLE)
            continue;
        if (IsXMLToken(r.aLocalName, XML_STYLE_NAME))
            m_aStyleName = r.aValue;
        else if (IsXMLToken(r.aLocalName, XML_NUMBER_COLUMNS_SPANNED))
            m_rTable.setColumnSpan(readSpan(r.aValue));
        else if (IsXMLToken(r.aLocalName, XML_NUMBER_ROWS_SPANNED))
            m_rTable.setRowSpan(readSpan(r.aValue));
    }
}

// The component is set on this context and on its container. A paragraph that makes a component
// thus also passes it to the cell, which applies its style to it when the cell ends.
void OXMLCell::setComponent(const orv::Reference<report::XReportComponent>& xComponent)
{
    m_pContainer->m_xComponent = xComponent;
    m_xComponent = xComponent;
}

QvXMLImportContextRef OXMLCell::CreateChildContext(XMLNamespaceKey nPrefix,
                                                   std::string_view aLocalName,
                                                   const XMLAttributeList& rAttribs)
{
    QvXMLImportContextRef xContext;
    if (is(nPrefix, aLocalName, XML_NAMESPACE_TEXT, XML_P))
        xContext =
            std::make_shared<OXMLCell>(m_rImport, nPrefix, aLocalName, rAttribs, m_rTable, this);
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_FIXED_CONTENT))
    {
        m_rImport.advanceProgress();
        // The content gets the container and not this paragraph, and it records its component in
        // the grid itself. No component exists yet at this point.
        xContext = std::make_shared<OXMLFixedContent>(m_rImport, nPrefix, aLocalName, *m_pContainer,
                                                      m_rTable, nullptr);
    }
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_FORMATTED_TEXT))
    {
        m_rImport.advanceProgress();
        auto xField = createComponent(m_rImport, u"com.tav.quor.report.FormattedField");
        if (xField.is())
        {
            // The component is made here and shared: the cell keeps it for its style, the grid for
            // its place, and the new context fills it and adds it to the section when it ends.
            setComponent(xField);
            xContext = std::make_shared<OXMLFormattedField>(m_rImport, nPrefix, aLocalName,
                                                            rAttribs, xField, &m_rTable);
        }
    }
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_IMAGE))
    {
        m_rImport.advanceProgress();
        auto xImage = createComponent(m_rImport, u"com.tav.quor.report.ImageControl");
        if (xImage.is())
        {
            setComponent(xImage);
            xContext = std::make_shared<OXMLImage>(m_rImport, nPrefix, aLocalName, rAttribs, xImage,
                                                   &m_rTable);
        }
    }
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_SUB_DOCUMENT))
    {
        m_rImport.advanceProgress();
        // The number of shapes has to be taken before the context that may add some is made, or
        // the new ones could not be told from the old.
        noteShapesStart();
        auto xPlaceholder = createComponent(m_rImport, u"com.tav.quor.report.FormattedField");
        // The placeholder is not set as the cell's component. It only collects what the element
        // says until OXMLSubDocument can pass it on to the object.
        if (xPlaceholder.is())
            xContext = std::make_shared<OXMLSubDocument>(m_rImport, nPrefix, aLocalName,
                                                         xPlaceholder, m_rTable, *this);
    }
    else if (QvXMLShapeImportHelper::IsShapeElement(nPrefix, aLocalName))
    {
        noteShapesStart();
        xContext = m_rTable.createShapeContext(nPrefix, aLocalName, rAttribs);
        m_bShapes = true;
    }
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_TEXT, XML_PAGE_NUMBER))
        m_aExpression += u" &  PageNumber()";
    else if (is(nPrefix, aLocalName, XML_NAMESPACE_TEXT, XML_PAGE_COUNT))
        m_aExpression += u" &  PageCount()";

    // The component is recorded now, while the table still stands at this cell's row and column
    // and holds its spans.
    if (m_xComponent.is())
        m_rTable.addCell(m_xComponent);
    return xContext ? xContext
                    : QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

void OXMLCell::Characters(std::string_view aChars)
{
    // white space that only lays out the elements of a cell is no text of it
    if (aChars.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return;
    // The text becomes a quoted part of the expression. It is used only by a paragraph without a
    // component, for which EndElement makes a field.
    appendQuoted(m_aExpression, str(aChars));
}

void OXMLCell::noteShapesStart()
{
    // Only the first shape of a cell sets the start; a later one must not move it, or the earlier
    // shapes would be missed when the cell ends.
    if (!m_bShapes)
        m_nShapeStart = m_rTable.getShapeCount();
}

// First the shapes imported for this cell are recorded in the grid. Then one of three cases
// applies: a paragraph with an expression and no component becomes a field, a cell with a style
// and no component becomes a line, and a cell with a component has its style applied to that
// component.
void OXMLCell::EndElement()
{
    if (m_bShapes)
        for (sal_Int32 i = m_nShapeStart, n = m_rTable.getShapeCount(); i < n; ++i)
            if (auto xShape = m_rTable.getShapeAt(i); xShape.is())
                m_rTable.addCell(xShape);
    if (m_pContainer != this && !m_aExpression.isEmpty() && !m_xComponent.is())
    {
        orv::Reference<report::XFormattedField> xField(
            m_rImport.createInstance(u"com.tav.quor.report.FormattedField"), orv::QUERY);
        if (xField.is())
        {
            // A paragraph with the text "Page " and a page number gets the data field rpt:"Page "
            // &  PageNumber().
            xField->setDataField(u"rpt:" + m_aExpression);
            setComponent(xField);
            // No child context owns this field, so both steps are done here: it is added to the
            // section and recorded in the grid.
            m_rTable.addToSection(xField);
            m_rTable.addCell(xField);
        }
    }
    else if (!m_aStyleName.empty() && !m_xComponent.is() && m_pContainer == this)
    {
        orv::Reference<report::XFixedLine> xLine(
            m_rImport.createInstance(u"com.tav.quor.report.FixedLine"), orv::QUERY);
        if (!xLine.is())
            return;
        m_xComponent = xLine;
        m_rTable.addToSection(xLine);
        m_rTable.addCell(xLine);
        try
        {
            const auto& xStyles = m_rImport.GetAutoStyles();
            auto* pStyle =
                xStyles ? dynamic_cast<const OControlStyleContext*>(xStyles->FindStyleChildContext(
                              XML_STYLE_FAMILY_TABLE_CELL, m_aStyleName))
                        : nullptr;
            if (pStyle)
            {
                // The cell style is filled into a bare set of the four borders, only to see which
                // of them have a width. A left or right border makes the orientation 1, anything
                // else 0; a cell with only a top border gives 0.
                auto xBorders = GetBorderPropertySet();
                pStyle->FillPropertySet(xBorders);
                auto outer = [&](const char16_t* p) {
                    return xBorders->getPropertyValue(p)
                        .get<com::tav::quor::table::BorderLine>()
                        .OuterLineWidth;
                };
                xLine->setOrientation(outer(u"BorderRight") != 0 || outer(u"BorderLeft") != 0 ? 1
                                                                                              : 0);
            }
        }
        catch (const orv::Exception&)
        {
            // the line keeps the model's orientation
            cppo::logDroppedException();
        }
    }
    else if (m_pContainer == this && m_xComponent.is())
        applyCellStyleToControl(m_rImport.usesOldFormat(), m_aStyleName,
                                m_rImport.GetAutoStyles().get(),
                                orv::Reference<beans::XPropertySet>(m_xComponent, orv::QUERY));
}

// OXMLSubDocument

OXMLSubDocument::OXMLSubDocument(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                 std::string_view aLocalName,
                                 const orv::Reference<report::XReportComponent>& xPlaceholder,
                                 OXMLTable& rTable, OXMLCell& rCell)
    : OXMLReportElementBase(rImport, nPrefix, aLocalName, xPlaceholder, nullptr), m_rTable(rTable),
      m_rCell(rCell)
{
}

QvXMLImportContextRef OXMLSubDocument::CreateComponentChildContext(XMLNamespaceKey nPrefix,
                                                                   std::string_view aLocalName,
                                                                   const XMLAttributeList& rAttribs)
{
    // The base class comes first, so that control properties and report elements inside the
    // sub-document are applied to the placeholder.
    if (QvXMLImportContextRef x =
            OXMLReportElementBase::CreateComponentChildContext(nPrefix, aLocalName, rAttribs))
        return x;
    if (is(nPrefix, aLocalName, XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELDS))
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLMasterFields>(m_rImport, nPrefix, aLocalName, rAttribs, *this);
    }
    if (is(nPrefix, aLocalName, XML_NAMESPACE_DRAW, XML_FRAME))
    {
        // Only the first frame notes the position, and EndElement takes the shape at that index as
        // the object. The cell is told as well, having taken its own count before this context was
        // made.
        if (!m_bObject)
            m_nShapeStart = m_rTable.getShapeCount();
        m_bObject = true;
        m_rCell.setShapesImported();
        return m_rTable.createShapeContext(nPrefix, aLocalName, rAttribs);
    }
    return nullptr;
}

// The pairs are kept until the element ends, since the object they belong to may not have been
// read yet.
void OXMLSubDocument::addMasterDetailPair(const OUString& rMaster, const OUString& rDetail)
{
    m_aMasterFields.push_back(rMaster);
    m_aDetailFields.push_back(rDetail);
}

void OXMLSubDocument::EndElement()
{
    // the placeholder never joins the section or the grid
    if (!m_bObject)
        return;
    // The object is the first shape added since the first frame began. If there is none, what the
    // placeholder collected is dropped.
    orv::Reference<report::XReportComponent> xObject = m_rTable.getShapeAt(m_nShapeStart);
    if (!xObject.is() || !m_xComponent.is())
        return;
    try
    {
        if (!m_aMasterFields.empty())
            xObject->setMasterFields(
                orv::Sequence<OUString>(m_aMasterFields.data(), sal_Int32(m_aMasterFields.size())));
        if (!m_aDetailFields.empty())
            xObject->setDetailFields(
                orv::Sequence<OUString>(m_aDetailFields.data(), sal_Int32(m_aDetailFields.size())));
        // The name and the repeat setting were read into the placeholder, through the report
        // element below it, and move to the object here.
        xObject->setName(m_xComponent->getName());
        xObject->setPrintRepeatedValues(m_xComponent->getPrintRepeatedValues());
        // the placeholder's format conditions go to the end of the object's
        orv::Reference<report::XReportControlModel> xFrom(m_xComponent, orv::QUERY);
        orv::Reference<report::XReportControlModel> xTo(xObject, orv::QUERY);
        orv::Reference<container::XIndexAccess> xSource(xFrom, orv::QUERY);
        orv::Reference<container::XIndexContainer> xTarget(xTo, orv::QUERY);
        if (xSource.is() && xTarget.is())
            for (sal_Int32 i = 0; i < xSource->getCount(); ++i)
            {
                // Each condition is copied property by property into a new one made by the
                // object's own model, so the two controls do not share conditions. If none can be
                // made, that condition is skipped and the next is tried.
                orv::Reference<report::XFormatCondition> xCondition = xTo->makeFormatCondition();
                if (!xCondition.is())
                    continue;
                comphelper::copyProperties(
                    orv::Reference<beans::XPropertySet>(xSource->getByIndex(i), orv::QUERY),
                    orv::Reference<beans::XPropertySet>(xCondition, orv::QUERY));
                xTarget->insertByIndex(xTarget->getCount(), orv::Any(xCondition));
            }
    }
    catch (const orv::Exception&)
    {
        // the object keeps what it had
        cppo::logDroppedException();
    }
}

// OXMLFixedContent

OXMLFixedContent::OXMLFixedContent(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                   std::string_view aLocalName, OXMLCell& rCell, OXMLTable& rTable,
                                   OXMLFixedContent* pParent)
    : OXMLReportElementBase(rImport, nPrefix, aLocalName, nullptr, &rTable), m_rCell(rCell),
      m_rTable(rTable), m_pParent(pParent)
{
}

QvXMLImportContextRef
OXMLFixedContent::CreateComponentChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                              const XMLAttributeList& rAttribs)
{
    if (QvXMLImportContextRef x =
            OXMLReportElementBase::CreateComponentChildContext(nPrefix, aLocalName, rAttribs))
        return x;
    // Null lets OXMLReportElementBase::CreateChildContext fall back to the base class.
    if (nPrefix != XML_NAMESPACE_TEXT)
        return nullptr;
    if (IsXMLToken(aLocalName, XML_P))
    {
        m_rImport.advanceProgress();
        // The paragraph gets this object as its parent. That is what separates the two uses of the
        // class: the outer element has no parent and makes no component, and the paragraph makes
        // one when it ends.
        return std::make_shared<OXMLFixedContent>(m_rImport, nPrefix, aLocalName, m_rCell, m_rTable,
                                                  this);
    }
    if (IsXMLToken(aLocalName, XML_PAGE_NUMBER) || IsXMLToken(aLocalName, XML_PAGE_COUNT))
    {
        m_rImport.advanceProgress();
        m_aExpression +=
            IsXMLToken(aLocalName, XML_PAGE_NUMBER) ? u" &  PageNumber()" : u" &  PageCount()";
        // One page field is enough to turn the whole paragraph into a formatted field, since a
        // fixed text cannot compute a value.
        m_bFormattedField = true;
        // the field's own text ("1") is no part of the label
        return std::make_shared<QvXMLImportContext>(m_rImport, nPrefix, aLocalName);
    }
    if (IsXMLToken(aLocalName, XML_TAB))
    {
        m_rImport.advanceProgress();
        addText(u"\t");
    }
    else if (IsXMLToken(aLocalName, XML_LINE_BREAK))
    {
        m_rImport.advanceProgress();
        addText(u"\n");
    }
    else if (IsXMLToken(aLocalName, XML_S))
    {
        m_rImport.advanceProgress();
        // Without a count the element stands for one space. The count is kept between 1 and 1000,
        // so "0" gives one space and a huge number cannot build a huge text.
        sal_Int32 nCount = 1;
        for (const XMLAttribute& r : rAttribs)
            if (r.nKey == XML_NAMESPACE_TEXT && IsXMLToken(r.aLocalName, XML_C))
                nCount = std::clamp(readDecimal(str(r.aValue)), 1, 1000);
        OUString aSpaces;
        for (sal_Int32 i = 0; i < nCount; ++i)
            aSpaces += u" ";
        addText(aSpaces);
    }
    // Tabs, line breaks and spaces have added their text above; the base class supplies the
    // context for the element.
    return nullptr;
}

// The text is kept in two forms, because only the end of the paragraph tells which one is needed.
// "Page " followed by a page number leaves the label "Page " and the expression "Page " &
// PageNumber(), and the second is then used.
void OXMLFixedContent::addText(const OUString& rText)
{
    m_aLabel += rText;
    appendQuoted(m_aExpression, rText);
}

void OXMLFixedContent::Characters(std::string_view aChars)
{
    // White space counts here, unlike in OXMLCell::Characters, since the text of a paragraph is
    // its label.
    addText(str(aChars));
}

void OXMLFixedContent::EndElement()
{
    // The outer element has nothing to add: its paragraphs have already put their components into
    // the section.
    if (!m_pParent)
        return;
    orv::Reference<report::XReportComponent> xComponent;
    if (m_bFormattedField)
    {
        orv::Reference<report::XFormattedField> xField(
            m_rImport.createInstance(u"com.tav.quor.report.FormattedField"), orv::QUERY);
        if (xField.is())
            xField->setDataField(u"rpt:" + m_aExpression);
        xComponent = xField;
    }
    else
    {
        orv::Reference<report::XFixedText> xText(
            m_rImport.createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY);
        if (xText.is())
            xText->setLabel(m_aLabel);
        xComponent = xText;
    }
    if (!xComponent.is())
        return;
    // The parent gets the component so that properties and report elements following the paragraph
    // can reach it. It must also be set on this object before the base class's EndElement runs,
    // because that is what adds it to the section. If there are several paragraphs, the parent and
    // the cell keep the last component.
    m_pParent->m_xComponent = xComponent;
    m_xComponent = xComponent;
    m_rTable.addCell(xComponent);
    m_rCell.setComponent(xComponent);
    OXMLReportElementBase::EndElement();
}

// OXMLFormattedField, OXMLImage

OXMLFormattedField::OXMLFormattedField(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                       std::string_view aLocalName,
                                       const XMLAttributeList& rAttribs,
                                       const orv::Reference<report::XReportComponent>& xComponent,
                                       OXMLTable* pContainer)
    : OXMLReportElementBase(rImport, nPrefix, aLocalName, xComponent, pContainer)
{
    orv::Reference<report::XFormattedField> xField(xComponent, orv::QUERY);
    if (!xField.is())
        return;
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            // Both attributes set the data field, so the one that comes later wins. The page
            // attribute counts by being there; its value is not read.
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FORMULA))
                xField->setDataField(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_SELECT_PAGE))
                xField->setDataField(u"rpt:PageNumber()");
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this field
        cppo::logDroppedException();
    }
}

OXMLImage::OXMLImage(ORptFilter& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     const XMLAttributeList& rAttribs,
                     const orv::Reference<report::XReportComponent>& xComponent,
                     OXMLTable* pContainer)
    : OXMLReportElementBase(rImport, nPrefix, aLocalName, xComponent, pContainer)
{
    orv::Reference<report::XImageControl> xImage(xComponent, orv::QUERY);
    if (!xImage.is())
        return;
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            // Path variables are replaced first and the result is then made absolute against the
            // document's base. With an unknown variable the first step returns empty text, which
            // the second leaves as it is, so the image gets an empty address and not a wrong path.
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_FORM, XML_IMAGE_DATA))
                xImage->setImageURL(absoluteReference(substitutePathVariables(str(r.aValue)),
                                                      rImport.getBaseURI()));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_SCALE))
                xImage->setScaleImage(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FORMULA))
                xImage->setDataField(str(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_PRESERVE_IRI))
                xImage->setPreserveIRI(isTrue(r.aValue));
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this image
        cppo::logDroppedException();
    }
}

// OXMLReportElement

OXMLReportElement::OXMLReportElement(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                     std::string_view aLocalName, const XMLAttributeList& rAttribs,
                                     const orv::Reference<report::XReportControlModel>& xControl)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_xControl(xControl)
{
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_PRINT_WHEN_GROUP_CHANGE))
                m_xControl->setPrintWhenGroupChange(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_PRINT_REPEATED_VALUES))
                m_xControl->setPrintRepeatedValues(isTrue(r.aValue));
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this element
        cppo::logDroppedException();
    }
}

QvXMLImportContextRef OXMLReportElement::CreateChildContext(XMLNamespaceKey nPrefix,
                                                            std::string_view aLocalName,
                                                            const XMLAttributeList& rAttribs)
{
    if (nPrefix == XML_NAMESPACE_REPORT)
    {
        if (IsXMLToken(aLocalName, XML_CONDITIONAL_PRINT_EXPRESSION))
        {
            m_rImport.advanceProgress();
            // The control is passed as a property set, so the same context class serves the print
            // expression of controls and of sections.
            return std::make_shared<OXMLCondPrtExpr>(
                m_rImport, nPrefix, aLocalName, rAttribs,
                orv::Reference<beans::XPropertySet>(m_xControl, orv::QUERY));
        }
        if (IsXMLToken(aLocalName, XML_REPORT_COMPONENT_ELEMENT))
        {
            m_rImport.advanceProgress();
            // This element has no context class of its own. Its name is read here, and the base
            // class handles the rest.
            for (const XMLAttribute& r : rAttribs)
            {
                try
                {
                    if (is(r.nKey, r.aLocalName, XML_NAMESPACE_DRAW, XML_NAME))
                        m_xControl->setName(str(r.aValue));
                }
                catch (const orv::Exception&)
                {
                    // only this attribute is lost
                    cppo::logDroppedException();
                }
            }
            return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
        }
        if (IsXMLToken(aLocalName, XML_FORMAT_CONDITION))
        {
            orv::Reference<report::XFormatCondition> xCondition = m_xControl->makeFormatCondition();
            orv::Reference<container::XIndexContainer> xConditions(m_xControl, orv::QUERY);
            if (xCondition.is() && xConditions.is())
            {
                // The condition is inserted before its attributes are read, which keeps the
                // conditions in document order. The new context then fills the condition already
                // in the list.
                xConditions->insertByIndex(xConditions->getCount(), orv::Any(xCondition));
                m_rImport.advanceProgress();
                return std::make_shared<OXMLFormatCondition>(m_rImport, nPrefix, aLocalName,
                                                             rAttribs, xCondition);
            }
        }
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// OXMLControlProperty

OXMLControlProperty::OXMLControlProperty(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                         std::string_view aLocalName,
                                         const XMLAttributeList& rAttribs,
                                         const orv::Reference<beans::XPropertySet>& xTarget,
                                         OXMLControlProperty* pParent)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_xTarget(xTarget),
      m_pParent(pParent)
{
    // Several words can mean one type: float and double both give Double. A word that is not
    // listed leaves the type at its initial value.
    static const std::pair<XMLTokenEnum, ValueType> aTypes[] = {
        {XML_BOOLEAN, ValueType::Boolean}, {XML_FLOAT, ValueType::Double},
        {XML_DOUBLE, ValueType::Double},   {XML_STRING, ValueType::String},
        {XML_INT, ValueType::Int32},       {XML_SHORT, ValueType::Int16},
        {XML_DATE, ValueType::Date},       {XML_TIME, ValueType::Time},
        {XML_VOID, ValueType::Void},
    };
    for (const XMLAttribute& r : rAttribs)
    {
        if (is(r.nKey, r.aLocalName, XML_NAMESPACE_FORM, XML_PROPERTY_NAME))
            m_aName = str(r.aValue);
        else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_OFFICE_EXT, XML_VALUE_TYPE))
        {
            for (const auto& [eWord, eType] : aTypes)
                if (IsXMLToken(r.aValue, eWord))
                    m_eType = eType;
        }
        else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_FORM, XML_LIST_PROPERTY))
            m_bList = isTrue(r.aValue);
    }
}

QvXMLImportContextRef OXMLControlProperty::CreateChildContext(XMLNamespaceKey nPrefix,
                                                              std::string_view aLocalName,
                                                              const XMLAttributeList& rAttribs)
{
    // The class plays three parts: the enclosing element without a name, the property with a name
    // and a type, and the value. Only a value gets a parent, and it stores what it reads there.
    if (is(nPrefix, aLocalName, XML_NAMESPACE_FORM, XML_PROPERTY))
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLControlProperty>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                     m_xTarget, nullptr);
    }
    if (is(nPrefix, aLocalName, XML_NAMESPACE_OFFICE_EXT, XML_VALUE))
    {
        m_rImport.advanceProgress();
        return std::make_shared<OXMLControlProperty>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                     m_xTarget, this);
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

orv::Any OXMLControlProperty::convert(std::string_view aText) const
{
    // The view need not end in a null character, which strtoll and strtod need, so the text is
    // copied.
    const std::string aCopy(aText);
    switch (m_eType)
    {
    case ValueType::Boolean:
        return orv::Any(IsXMLToken(aText, XML_TRUE));
    case ValueType::Int32:
    case ValueType::Int16:
    {
        char* pEnd = nullptr;
        errno = 0;
        const long long n = std::strtoll(aCopy.c_str(), &pEnd, 10);
        // The whole text must be one number within 32 bits. Empty text, "12x" or an overflow gives
        // a void value and not a partial one.
        if (pEnd == aCopy.c_str() || *pEnd || errno || n < INT32_MIN || n > INT32_MAX)
            return orv::Any();
        // A short keeps the low 16 bits of the number, so 65535 becomes -1.
        if (m_eType == ValueType::Int16)
            return orv::Any(sal_Int16(n & 0xFFFF));
        return orv::Any(sal_Int32(n));
    }
    case ValueType::Double:
    {
        char* pEnd = nullptr;
        const double f = std::strtod(aCopy.c_str(), &pEnd);
        if (pEnd == aCopy.c_str() || *pEnd)
            return orv::Any();
        return orv::Any(f);
    }
    case ValueType::String:
        return orv::Any(str(aText));
    default:
        return orv::Any(); // dates and times are not read
    }
}

void OXMLControlProperty::Characters(std::string_view aChars)
{
    // Text counts only inside a value element. The type is the parent's, because the property
    // element declares it. A property of type void ignores its text and is set to a void value
    // when it ends.
    if (!m_pParent || m_pParent->m_eType == ValueType::Void)
        return;
    orv::Any aValue = m_pParent->convert(aChars);
    if (m_pParent->m_bList)
        m_pParent->m_aValues.push_back(std::move(aValue));
    else
        m_pParent->m_aValue = std::move(aValue);
}

void OXMLControlProperty::EndElement()
{
    // The enclosing element and the value elements have no name and stop here, so each property is
    // set once, by its own element, after its values have been read.
    if (m_aName.isEmpty() || !m_xTarget.is())
        return;
    try
    {
        // The single values are gathered into one sequence. Integers and strings get a sequence of
        // their own type, so the values "1" and "2" of an int list become a sequence of sal_Int32;
        // other types are passed as a sequence of Any.
        if (m_bList)
        {
            // a list of one type: the type of its values
            if (m_eType == ValueType::Int32)
            {
                orv::Sequence<sal_Int32> aSeq(sal_Int32(m_aValues.size()));
                for (std::size_t i = 0; i < m_aValues.size(); ++i)
                    m_aValues[i] >>= aSeq.getArray()[i];
                m_aValue <<= aSeq;
            }
            else if (m_eType == ValueType::String)
            {
                orv::Sequence<OUString> aSeq(sal_Int32(m_aValues.size()));
                for (std::size_t i = 0; i < m_aValues.size(); ++i)
                    m_aValues[i] >>= aSeq.getArray()[i];
                m_aValue <<= aSeq;
            }
            else
                m_aValue <<= orv::Sequence<orv::Any>(m_aValues.data(), sal_Int32(m_aValues.size()));
        }
        m_xTarget->setPropertyValue(m_aName, m_aValue);
    }
    catch (const orv::Exception&)
    {
        // a property the control does not have, or a value it refuses, is left out
        cppo::logDroppedException();
    }
}

// OXMLFormatCondition, OXMLCondPrtExpr

OXMLFormatCondition::OXMLFormatCondition(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                         std::string_view aLocalName,
                                         const XMLAttributeList& rAttribs,
                                         const orv::Reference<report::XFormatCondition>& xCondition)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_xCondition(xCondition)
{
    try
    {
        for (const XMLAttribute& r : rAttribs)
        {
            // The style is only remembered here, and its name stands in the report namespace,
            // unlike that of a cell.
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_STYLE_NAME))
                m_aStyleName = r.aValue;
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_ENABLED))
                m_xCondition->setEnabled(isTrue(r.aValue));
            else if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FORMULA))
                m_xCondition->setFormula(str(r.aValue));
        }
    }
    catch (const orv::Exception&)
    {
        // a refused value ends the attributes of this condition
        cppo::logDroppedException();
    }
}

// A condition takes its formatting from a cell style, through the same function as the controls,
// with the condition itself as the target.
void OXMLFormatCondition::EndElement()
{
    applyCellStyleToControl(m_rImport.usesOldFormat(), m_aStyleName,
                            m_rImport.GetAutoStyles().get(), m_xCondition);
}

OXMLCondPrtExpr::OXMLCondPrtExpr(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                 std::string_view aLocalName, const XMLAttributeList& rAttribs,
                                 const orv::Reference<beans::XPropertySet>& xTarget)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_xTarget(xTarget)
{
    try
    {
        // The expression can stand in this attribute or in the element's text. The text is read
        // later, in Characters, so it replaces the attribute when both are present.
        for (const XMLAttribute& r : rAttribs)
            if (is(r.nKey, r.aLocalName, XML_NAMESPACE_REPORT, XML_FORMULA))
                m_xTarget->setPropertyValue(u"ConditionalPrintExpression", orv::Any(str(r.aValue)));
    }
    catch (const orv::Exception&)
    {
        // the expression keeps the model's value
        cppo::logDroppedException();
    }
}

void OXMLCondPrtExpr::Characters(std::string_view aChars)
{
    try
    {
        // The target is a section or a control, reached by property name, so no separate code is
        // needed for the two.
        m_xTarget->setPropertyValue(u"ConditionalPrintExpression", orv::Any(str(aChars)));
    }
    catch (const orv::Exception&)
    {
        // the expression keeps the model's value
        cppo::logDroppedException();
    }
}

} // namespace rptxml
