// The section and group undo actions: the components taken out before a section goes, put
// back (with the section's height and colours) when it comes again; a group put back at its
// place.
#include <designer/sectionundo.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// The section's settings a restored section gets back.
constexpr const char16_t* SECTION_PROPERTIES[] = {u"Height", u"BackColor",    u"BackTransparent",
                                                  u"Name",   u"KeepTogether", u"Visible"};
} // namespace

// The section is held as a function and asked for anew at each use, because switching it off and
// on may leave a different object in its place. With ElementRemoved the action must be constructed
// while the section still exists, as its components are taken out right here; with ElementInserted
// nothing is collected before Undo. The controller is held by reference and has to outlive the
// action.
OSectionUndo::OSectionUndo(QdrModel& rModel, dared::IController& rController, sal_uInt16 nCommandId,
                           Section aSection, Arguments aOnArgs, Arguments aOffArgs, Action eAction,
                           const OUString& rComment)
    : OCommentUndoAction(rModel, 0), m_rController(rController), m_nCommandId(nCommandId),
      m_aSection(std::move(aSection)), m_aOnArgs(std::move(aOnArgs)),
      m_aOffArgs(std::move(aOffArgs)), m_eAction(eAction)
{
    m_strComment = rComment;
    if (eAction == ElementRemoved)
        collectControls();
}

// Empties both lists first, so repeated redoing does not pile up components or values. When the
// function yields no section, both stay empty.
void OSectionUndo::collectControls()
{
    m_aControls.clear();
    m_aValues.clear();
    const orv::Reference<report::XSection> xSection = m_aSection();
    const orv::Reference<beans::XPropertySet> xProps(xSection, orv::QUERY);
    if (!xProps.is())
        return;
    for (const char16_t* pName : SECTION_PROPERTIES)
    {
        // Each property has its own try, so a missing one does not cost those after it: without
        // "KeepTogether", "Visible" is still read.
        try
        {
            m_aValues.push_back(beans::PropertyValue(pName, 0, xProps->getPropertyValue(pName),
                                                     beans::PropertyState_DIRECT_VALUE));
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A page section has no "KeepTogether": nothing of it to keep.
            cppo::logDroppedException();
        }
    }
    try
    {
        // The components leave the section before it goes, which would dispose them with it.
        const orv::Reference<drawing::XShapes> xShapes(xSection, orv::QUERY_THROW);
        // All components are gathered before the first is removed. Removing inside the index loop
        // would shift the rest: of three, taking out index 0 moves the second to 0, and i = 1
        // would then skip it.
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
            m_aControls.emplace_back(xShapes->getByIndex(i), orv::QUERY);
        for (const auto& xControl : m_aControls)
            xShapes->remove(xControl);
    }
    catch (const orv::Exception&)
    {
        // A section already gone has nothing to keep; switching it back gives an empty one.
        cppo::logDroppedException();
    }
}

// The order matters: the command brings the section back, and only then is there an object to take
// the settings and the components.
void OSectionUndo::reInsert()
{
    m_rController.executeChecked(m_nCommandId, m_aOnArgs);
    const orv::Reference<report::XSection> xSection = m_aSection();
    if (!xSection.is())
        return;
    const orv::Reference<beans::XPropertySet> xProps(xSection, orv::QUERY);
    for (const beans::PropertyValue& r : m_aValues)
    {
        // The try stands inside the loop, so one refused setting does not keep the following ones
        // from being applied.
        try
        {
            xProps->setPropertyValue(r.Name, r.Value);
        }
        catch (const orv::Exception&)
        {
            // A setting the section refuses keeps the section's default.
            cppo::logDroppedException();
        }
    }
    // The components are added in the order they were gathered by index, which keeps their order
    // among themselves.
    const orv::Reference<drawing::XShapes> xShapes(xSection, orv::QUERY);
    for (const auto& xControl : m_aControls)
        if (xControl.is() && xShapes.is())
            xShapes->add(xControl);
    // The section has the components again, so the action lets go of them; the next
    // collectControls gathers whatever is there by then.
    m_aControls.clear();
}

// Collecting has to come before the command, which takes the section away. It reads the section as
// it is now, not as it was when the action was made.
void OSectionUndo::reRemove()
{
    collectControls();
    m_rController.executeChecked(m_nCommandId, m_aOffArgs);
}

// The action names what was done at first: undoing ElementRemoved puts the section back, undoing
// ElementInserted takes it out. Redo is the mirror image.
void OSectionUndo::Undo()
{
    if (m_eAction == ElementRemoved)
        reInsert();
    else
        reRemove();
}

void OSectionUndo::Redo()
{
    if (m_eAction == ElementRemoved)
        reRemove();
    else
        reInsert();
}

// Both argument lists are empty, so the same bare command is executed for switching on and for
// switching off. The helper is captured by value, and the lambda is mutable because the captured
// copy would otherwise be const.
OReportSectionUndo::OReportSectionUndo(QdrModel& rModel, dared::IController& rController,
                                       sal_uInt16 nCommandId,
                                       OReportHelper::MemberFunction pAccessor,
                                       const orv::Reference<report::XReportDefinition>& xReport,
                                       Action eAction, const OUString& rComment)
    : OSectionUndo(
          rModel, rController, nCommandId,
          [aReport = OReportHelper(xReport), pAccessor]() mutable
          { return (aReport.*pAccessor)(); },
          {}, {}, eAction, rComment)
{
}

namespace
{
// Spells out the wanted state: with bHeader true and bOn false the arguments are the group and
// "HeaderOn" = false.
OSectionUndo::Arguments groupArgs(const orv::Reference<report::XGroup>& xGroup, bool bHeader,
                                  bool bOn)
{
    return {beans::PropertyValue(u"Group", 0, orv::Any(xGroup), beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(bHeader ? u"HeaderOn" : u"FooterOn", 0, orv::Any(bOn),
                                 beans::PropertyState_DIRECT_VALUE)};
}
} // namespace

// The captured reference keeps the group alive even while it is out of the report. OGroupUndo puts
// the same group object back, so this action still reaches the right header or footer afterwards.
OGroupSectionUndo::OGroupSectionUndo(QdrModel& rModel, dared::IController& rController,
                                     sal_uInt16 nCommandId, bool bHeader,
                                     const orv::Reference<report::XGroup>& xGroup, Action eAction,
                                     const OUString& rComment)
    : OSectionUndo(
          rModel, rController, nCommandId,
          [xGroup, bHeader] { return bHeader ? xGroup->getHeader() : xGroup->getFooter(); },
          groupArgs(xGroup, bHeader, true), groupArgs(xGroup, bHeader, false), eAction, rComment)
{
}

// For ElementRemoved, nPosition must be the index the group had, since the first Undo inserts
// there. For ElementInserted, the first Undo finds the group and overwrites the position.
OGroupUndo::OGroupUndo(QdrModel& rModel, const orv::Reference<report::XGroup>& xGroup,
                       const orv::Reference<report::XReportDefinition>& xReport, Action eAction,
                       sal_Int32 nPosition, const OUString& rComment)
    : OCommentUndoAction(rModel, 0), m_xGroup(xGroup), m_xReport(xReport), m_eAction(eAction),
      m_nPosition(nPosition)
{
    m_strComment = rComment;
}

void OGroupUndo::insertGroup()
{
    try
    {
        const orv::Reference<container::XIndexContainer> xGroups(m_xReport->getGroups(),
                                                                 orv::QUERY_THROW);
        // The position is capped at the count, in case there are fewer groups now: position 3 with
        // two groups left becomes 2, which appends.
        xGroups->insertByIndex(std::min(m_nPosition, xGroups->getCount()), orv::Any(m_xGroup));
    }
    catch (const orv::Exception&)
    {
        // A report that refuses the group keeps its groups as they are.
        cppo::logDroppedException();
    }
}

// Looks for the group itself rather than trusting the stored position, since other groups may have
// come or gone. If it is not found, the groups and m_nPosition stay unchanged.
void OGroupUndo::removeGroup()
{
    try
    {
        const orv::Reference<container::XIndexContainer> xGroups(m_xReport->getGroups(),
                                                                 orv::QUERY_THROW);
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
            if (orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY) == m_xGroup)
            {
                // The index is noted before the removal, so that insertGroup later puts the group
                // back where it was last.
                m_nPosition = i;
                xGroups->removeByIndex(i);
                return;
            }
    }
    catch (const orv::Exception&)
    {
        // A group already gone has nothing to remove.
        cppo::logDroppedException();
    }
}

void OGroupUndo::Undo()
{
    if (m_eAction == ElementInserted)
        removeGroup();
    else
        insertGroup();
}

// Redo after Undo relies on what the other one left behind: for ElementInserted, insertGroup uses
// the position that removeGroup recorded.
void OGroupUndo::Redo()
{
    if (m_eAction == ElementInserted)
        insertGroup();
    else
        removeGroup();
}

} // namespace rptui
