// The designer's undo actions for a section switched on or off (a report or page header or
// footer, a group's header or footer) and for a group inserted or removed. A section action
// keeps the section's components (taken out before the section goes) and settings, and runs
// the controller's command that switches the section to bring it back or take it away.
#pragma once

#include <controller/icontroller.hxx>

#include <reportmodel.hxx>
#include <undoactions.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/report/XGroup.hxx>

#include <functional>
#include <vector>

namespace rptui
{
class OSectionUndo : public OCommentUndoAction
{
public:
    using Section =
        std::function<com::tav::quor::orv::Reference<com::tav::quor::report::XSection>()>;
    using Arguments = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

    /** eAction: ElementRemoved when the section is about to be switched off (its components
        are kept now), ElementInserted when it was just switched on. The command with
        rOnArgs switches the section on, with rOffArgs off. */
    OSectionUndo(QdrModel& rModel, dared::IController& rController, sal_uInt16 nCommandId,
                 Section aSection, Arguments aOnArgs, Arguments aOffArgs, Action eAction,
                 const rtl::OUString& rComment);

    void Undo() override;
    void Redo() override;

private:
    void collectControls();
    /** Switches the section on and gives it back its components and settings. */
    void reInsert();
    /** Keeps the components and switches the section off. */
    void reRemove();

    dared::IController& m_rController;
    sal_uInt16 m_nCommandId;
    Section m_aSection;
    Arguments m_aOnArgs;
    Arguments m_aOffArgs;
    Action m_eAction;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>> m_aControls;
    std::vector<com::tav::quor::beans::PropertyValue> m_aValues;
};

/** A report or page header or footer; its command toggles the one section. */
class OReportSectionUndo : public OSectionUndo
{
public:
    OReportSectionUndo(
        QdrModel& rModel, dared::IController& rController, sal_uInt16 nCommandId,
        OReportHelper::MemberFunction pAccessor,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        Action eAction, const rtl::OUString& rComment);
};

/** A group's header or footer; its command takes the group and "HeaderOn" or "FooterOn". */
class OGroupSectionUndo : public OSectionUndo
{
public:
    OGroupSectionUndo(QdrModel& rModel, dared::IController& rController, sal_uInt16 nCommandId,
                      bool bHeader,
                      const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& xGroup,
                      Action eAction, const rtl::OUString& rComment);
};

/** A group inserted into or removed from the report's groups, at its position. */
class OGroupUndo : public OCommentUndoAction
{
public:
    OGroupUndo(
        QdrModel& rModel,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& xGroup,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        Action eAction, sal_Int32 nPosition, const rtl::OUString& rComment);

    void Undo() override;
    void Redo() override;

private:
    void insertGroup();
    void removeGroup();

    com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> m_xGroup;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    Action m_eAction;
    sal_Int32 m_nPosition;
};
} // namespace rptui
