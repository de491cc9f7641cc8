// The designer's undo action for a report or page header or footer switched on or off: it
// keeps the section's components (taken out before the section goes) and settings, and runs the
// controller's command that switches the section to bring it back or take it away.
#pragma once

#include <controller/icontroller.hxx>

#include <reportmodel.hxx>
#include <undoactions.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/XShape.hxx>

#include <vector>

namespace rptui
{
class OReportSectionUndo : public OCommentUndoAction
{
public:
    /** eAction: ElementRemoved when the section is about to be switched off (its components
        are kept now), ElementInserted when it was just switched on. */
    OReportSectionUndo(
        QdrModel& rModel, dared::IController& rController, sal_uInt16 nCommandId,
        OReportHelper::MemberFunction pAccessor,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        Action eAction, const rtl::OUString& rComment);

    void Undo() override;
    void Redo() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> section();
    void collectControls();
    /** Switches the section on and gives it back its components and settings. */
    void reInsert();
    /** Keeps the components and switches the section off. */
    void reRemove();

    dared::IController& m_rController;
    sal_uInt16 m_nCommandId;
    OReportHelper m_aReport;
    OReportHelper::MemberFunction m_pAccessor;
    Action m_eAction;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>> m_aControls;
    std::vector<com::tav::quor::beans::PropertyValue> m_aValues;
};
} // namespace rptui
