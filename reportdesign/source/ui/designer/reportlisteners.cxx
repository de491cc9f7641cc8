// The report's listeners: registered on the switches and the groups, passing every change on.
#include <designer/reportlisteners.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/frame/TitleChangedEvent.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
// start registers and stop deregisters by this same array, so a name added here is handled at both
// ends. A change of one of these is not in REPORT_DATA and so ends in changed().
constexpr const char16_t* REPORT_SWITCHES[] = {u"ReportHeaderOn", u"ReportFooterOn",
                                               u"PageHeaderOn", u"PageFooterOn"};
// The list serves twice: start and stop register by it, and propertyChange looks names up in it. A
// name added here therefore runs m_aDataChanged instead of m_aChanged.
constexpr const char16_t* REPORT_DATA[] = {u"Command", u"CommandType", u"Filter",
                                           u"EscapeProcessing"};
// The switches, and the expression the group's sections are titled with.
constexpr const char16_t* GROUP_PROPERTIES[] = {u"HeaderOn", u"FooterOn", u"Expression"};
// What of the page style the sections show.
constexpr const char16_t* PAGE_PROPERTIES[] = {u"Size", u"LeftMargin", u"RightMargin", u"BackColor",
                                               u"BackTransparent"};
} // namespace

// The style found when listening begins is kept in m_xPageStyle, so the later call with false
// deregisters from that same object without looking it up again.
void OReportListeners::listenToPageStyle(bool bListen)
{
    if (bListen)
    {
        const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(m_xReport, orv::QUERY);
        const orv::Reference<container::XNameAccess> xPages(
            xFamilies.is() ? xFamilies->getStyleFamilies()->getByName(u"PageStyles") : orv::Any(),
            orv::QUERY);
        // Without a style "Default" an empty Any is queried, which leaves m_xPageStyle empty; the
        // check below then returns before anything is registered.
        m_xPageStyle.set(xPages.is() && xPages->hasByName(u"Default")
                             ? xPages->getByName(u"Default")
                             : orv::Any(),
                         orv::QUERY);
    }
    if (!m_xPageStyle.is())
        return;
    for (const char16_t* pName : PAGE_PROPERTIES)
        if (bListen)
            m_xPageStyle->addPropertyChangeListener(pName, this);
        else
            m_xPageStyle->removePropertyChangeListener(pName, this);
    // Once cleared, the style no longer counts as an event source in propertyChange.
    if (!bListen)
        m_xPageStyle.clear();
}

// Callers pass the result of a query unchecked: an element that is no group arrives as an empty
// reference and is skipped here.
void OReportListeners::listenToGroup(const orv::Reference<report::XGroup>& xGroup, bool bListen)
{
    const orv::Reference<beans::XPropertySet> xProps(xGroup, orv::QUERY);
    if (!xProps.is())
        return;
    for (const char16_t* pName : GROUP_PROPERTIES)
        if (bListen)
            xProps->addPropertyChangeListener(pName, this);
        else
            xProps->removePropertyChangeListener(pName, this);
}

// Stop must come before a start on another report, since m_xReport holds a single one and stop
// deregisters from that one. A report lacking the property set or the groups container lets the
// exception out to the caller.
void OReportListeners::start(const orv::Reference<report::XReportDefinition>& xReport)
{
    m_xReport = xReport;
    const orv::Reference<beans::XPropertySet> xProps(xReport, orv::QUERY_THROW);
    for (const char16_t* pName : REPORT_SWITCHES)
        xProps->addPropertyChangeListener(pName, this);
    for (const char16_t* pName : REPORT_DATA)
        xProps->addPropertyChangeListener(pName, this);
    const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
    // The container tells of later insertions; the groups already there are registered one by one
    // in the loop.
    orv::Reference<container::XContainer>(xGroups, orv::QUERY_THROW)->addContainerListener(this);
    for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
        listenToGroup(orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY), true);
    if (const orv::Reference<frame::XTitleChangeBroadcaster> xTitles(xReport, orv::QUERY);
        xTitles.is())
        xTitles->addTitleChangeListener(this);
    // A failure here leaves the registrations made above in force.
    try
    {
        listenToPageStyle(true);
    }
    catch (const orv::Exception&)
    {
        // A report without a readable page style is laid out on the default page.
        cppo::logDroppedException();
    }
}

void OReportListeners::stop()
{
    // The callbacks go first, so a notification arriving during the removals below finds nothing
    // to run. They are given only to the constructor: a start after this would register again but
    // run nothing.
    m_aChanged = nullptr;
    m_aDataChanged = nullptr;
    m_aPageChanged = nullptr;
    m_aTitleChanged = nullptr;
    if (!m_xReport.is())
        return;
    // The local reference keeps the report for the removals, while the emptied member makes a
    // second stop return early.
    const orv::Reference<report::XReportDefinition> xReport = m_xReport;
    m_xReport.clear();
    try
    {
        const orv::Reference<beans::XPropertySet> xProps(xReport, orv::QUERY_THROW);
        for (const char16_t* pName : REPORT_SWITCHES)
            xProps->removePropertyChangeListener(pName, this);
        for (const char16_t* pName : REPORT_DATA)
            xProps->removePropertyChangeListener(pName, this);
        const orv::Reference<report::XGroups> xGroups = xReport->getGroups();
        orv::Reference<container::XContainer>(xGroups, orv::QUERY_THROW)
            ->removeContainerListener(this);
        // Groups inserted since start were registered by elementInserted and removed ones let go
        // by elementRemoved, so the groups present now are the ones to deregister.
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
            listenToGroup(orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY),
                          false);
        listenToPageStyle(false);
        if (const orv::Reference<frame::XTitleChangeBroadcaster> xTitles(xReport, orv::QUERY);
            xTitles.is())
            xTitles->removeTitleChangeListener(this);
    }
    catch (const orv::Exception&)
    {
        // A report already disposed keeps no listeners to remove.
        cppo::logDroppedException();
    }
}

void OReportListeners::changed()
{
    if (m_aChanged)
        m_aChanged();
}

// Sorts a change by name and source. "LeftMargin" of the page style runs m_aPageChanged and then
// changed(); its "BackColor" runs changed() alone; "Command" runs m_aDataChanged alone.
void OReportListeners::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    const bool bData = std::any_of(std::begin(REPORT_DATA), std::end(REPORT_DATA),
                                   [&](const char16_t* p) { return rEvent.PropertyName == p; });
    // The source has to be compared too: "HeaderOn" of a group would also pass the two name tests.
    // Both sides are compared as XInterface, the interface by which object identity is decided.
    const bool bPageGeometry =
        m_xPageStyle.is() &&
        rEvent.Source == orv::Reference<orv::XInterface>(m_xPageStyle, orv::QUERY) &&
        rEvent.PropertyName != u"BackColor" && rEvent.PropertyName != u"BackTransparent";
    if (bPageGeometry && m_aPageChanged)
        m_aPageChanged();
    if (!bData)
        changed();
    else if (m_aDataChanged)
        m_aDataChanged();
}

// The group is registered before the callback runs, so a switch changed from within the callback
// is already heard.
void OReportListeners::elementInserted(const container::ContainerEvent& rEvent)
{
    listenToGroup(orv::Reference<report::XGroup>(rEvent.Element, orv::QUERY), true);
    changed();
}

// A removed group may live on in an undo action. Were it still registered, putting it back would
// register it a second time.
void OReportListeners::elementRemoved(const container::ContainerEvent& rEvent)
{
    listenToGroup(orv::Reference<report::XGroup>(rEvent.Element, orv::QUERY), false);
    changed();
}

void OReportListeners::elementReplaced(const container::ContainerEvent&) {}

void OReportListeners::titleChanged(const frame::TitleChangedEvent&)
{
    if (m_aTitleChanged)
        m_aTitleChanged();
}

// The references to the report and its page style are kept until stop, which catches what a
// disposed report throws.
void OReportListeners::disposing(const com::tav::quor::lang::EventObject&) {}
} // namespace rptui
