// The section undo action: copies of the components taken before the section goes, put
// back (with the section's height and colours) when it comes again.
#include <designer/sectionundo.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
// The section's settings a restored section gets back.
constexpr const char16_t* SECTION_PROPERTIES[] = {u"Height", u"BackColor",    u"BackTransparent",
                                                  u"Name",   u"KeepTogether", u"Visible"};
} // namespace

OReportSectionUndo::OReportSectionUndo(QdrModel& rModel, dared::IController& rController,
                                       sal_uInt16 nCommandId,
                                       OReportHelper::MemberFunction pAccessor,
                                       const orv::Reference<report::XReportDefinition>& xReport,
                                       Action eAction, const OUString& rComment)
    : OCommentUndoAction(rModel, 0), m_rController(rController), m_nCommandId(nCommandId),
      m_aReport(xReport), m_pAccessor(pAccessor), m_eAction(eAction)
{
    m_strComment = rComment;
    if (eAction == ElementRemoved)
        collectControls();
}

orv::Reference<report::XSection> OReportSectionUndo::section()
{
    return (m_aReport.*m_pAccessor)();
}

void OReportSectionUndo::collectControls()
{
    m_aControls.clear();
    m_aValues.clear();
    const orv::Reference<report::XSection> xSection = section();
    const orv::Reference<beans::XPropertySet> xProps(xSection, orv::QUERY);
    if (!xProps.is())
        return;
    for (const char16_t* pName : SECTION_PROPERTIES)
    {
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

void OReportSectionUndo::reInsert()
{
    m_rController.executeChecked(m_nCommandId, {});
    const orv::Reference<report::XSection> xSection = section();
    if (!xSection.is())
        return;
    const orv::Reference<beans::XPropertySet> xProps(xSection, orv::QUERY);
    for (const beans::PropertyValue& r : m_aValues)
    {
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
    const orv::Reference<drawing::XShapes> xShapes(xSection, orv::QUERY);
    for (const auto& xControl : m_aControls)
        if (xControl.is() && xShapes.is())
            xShapes->add(xControl);
    m_aControls.clear();
}

void OReportSectionUndo::reRemove()
{
    collectControls();
    m_rController.executeChecked(m_nCommandId, {});
}

void OReportSectionUndo::Undo()
{
    if (m_eAction == ElementRemoved)
        reInsert();
    else
        reRemove();
}

void OReportSectionUndo::Redo()
{
    if (m_eAction == ElementRemoved)
        reRemove();
    else
        reInsert();
}
} // namespace rptui
