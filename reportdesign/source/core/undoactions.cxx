// The report's undo actions: a property value, an element of a container or section, and a group's
// sections.
#include "undoactions.hxx"

#include "undoenv.hxx"

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <uitools/undo.hxx>

#include <functional>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

namespace
{
IController* controllerOf(QdrModel& rModel)
{
    auto* pReportModel = dynamic_cast<OReportModel*>(&rModel);
    return pReportModel ? pReportModel->getController() : nullptr;
}

OXUndoEnvironment* undoEnvOf(QdrModel& rModel)
{
    auto* pReportModel = dynamic_cast<OReportModel*>(&rModel);
    return pReportModel ? &pReportModel->GetUndoEnv() : nullptr;
}

/** Holds the environment's lock, if the model has one, while a step changes the report. */
class EnvLock
{
public:
    explicit EnvLock(QdrModel& rModel) : m_pEnv(undoEnvOf(rModel))
    {
        if (m_pEnv)
            m_pEnv->Lock();
    }
    ~EnvLock()
    {
        if (m_pEnv)
            m_pEnv->UnLock();
    }
    EnvLock(const EnvLock&) = delete;
    EnvLock& operator=(const EnvLock&) = delete;

private:
    OXUndoEnvironment* m_pEnv;
};

/** Adds the component to the section (keeping its place and size when asked) or removes it,
    with the environment locked; a failure leaves the section as it was. */
void changeSection(QdrModel& rModel,
                   const std::function<orv::Reference<report::XSection>()>& rSection,
                   const orv::Reference<orv::XInterface>& xElement, bool bInsert, bool bKeepPlace)
{
    EnvLock aLock(rModel);
    try
    {
        orv::Reference<drawing::XShapes> xSection(rSection(), orv::QUERY);
        if (!xSection.is())
            return;
        if (!bInsert)
        {
            xSection->remove(orv::Reference<drawing::XShape>(xElement, orv::QUERY));
            return;
        }
        orv::Reference<drawing::XShape> xShape(xElement, orv::QUERY_THROW);
        const com::tav::quor::awt::Point aPos = xShape->getPosition();
        const com::tav::quor::awt::Size aSize = xShape->getSize();
        xSection->add(xShape);
        if (bKeepPlace)
        {
            xShape->setPosition(aPos);
            xShape->setSize(aSize);
        }
    }
    catch (const orv::Exception&)
    {
        // ownership changes all the same, as the section may have taken the component
        cppo::logDroppedException();
    }
}
} // namespace

TYPEINIT1(OCommentUndoAction, QdrUndoAction);

OCommentUndoAction::OCommentUndoAction(QdrModel& rModel, sal_uInt16 nCommentId)
    : QdrUndoAction(rModel), m_pController(controllerOf(rModel))
{
    if (nCommentId != 0)
        m_strComment = OModule::getString(nCommentId);
}

ORptUndoPropertyAction::ORptUndoPropertyAction(QdrModel& rModel,
                                               const beans::PropertyChangeEvent& rEvent)
    : OCommentUndoAction(rModel, 0), m_xObj(rEvent.Source, orv::QUERY),
      m_aPropertyName(rEvent.PropertyName), m_aNewValue(rEvent.NewValue),
      m_aOldValue(rEvent.OldValue)
{
}

orv::Reference<beans::XPropertySet> ORptUndoPropertyAction::getObject()
{
    return m_xObj;
}

void ORptUndoPropertyAction::setProperty(bool bOld)
{
    // a section action's accessor may fail: that leaves Undo and Redo, as the caller should see
    orv::Reference<beans::XPropertySet> xObj = getObject();
    if (!xObj.is())
        return;
    try
    {
        xObj->setPropertyValue(m_aPropertyName, bOld ? m_aOldValue : m_aNewValue);
    }
    catch (const orv::Exception&)
    {
        // an object that no longer takes the value stays as it is
        cppo::logDroppedException();
    }
}

rtl::OUString ORptUndoPropertyAction::GetComment() const
{
    return OModule::getString(RID_STR_UNDO_PROPERTY).replaceFirst(u"#", m_aPropertyName);
}

OUndoPropertyGroupSectionAction::OUndoPropertyGroupSectionAction(
    QdrModel& rModel, const beans::PropertyChangeEvent& rEvent,
    OGroupHelper::MemberFunction pMemberFunction, const orv::Reference<report::XGroup>& xGroup)
    : ORptUndoPropertyAction(rModel, rEvent), m_xGroup(xGroup), m_pMemberFunction(pMemberFunction)
{
}

orv::Reference<beans::XPropertySet> OUndoPropertyGroupSectionAction::getObject()
{
    OGroupHelper aHelper(m_xGroup);
    return orv::Reference<beans::XPropertySet>((aHelper.*m_pMemberFunction)(), orv::QUERY);
}

OUndoPropertyReportSectionAction::OUndoPropertyReportSectionAction(
    QdrModel& rModel, const beans::PropertyChangeEvent& rEvent,
    OReportHelper::MemberFunction pMemberFunction,
    const orv::Reference<report::XReportDefinition>& xReport)
    : ORptUndoPropertyAction(rModel, rEvent), m_xReport(xReport), m_pMemberFunction(pMemberFunction)
{
}

orv::Reference<beans::XPropertySet> OUndoPropertyReportSectionAction::getObject()
{
    OReportHelper aHelper(m_xReport);
    return orv::Reference<beans::XPropertySet>((aHelper.*m_pMemberFunction)(), orv::QUERY);
}

OUndoContainerAction::OUndoContainerAction(
    QdrModel& rModel, Action eAction, const orv::Reference<container::XIndexContainer>& xContainer,
    const orv::Reference<orv::XInterface>& xElem, sal_uInt16 nCommentId)
    : OCommentUndoAction(rModel, nCommentId), m_xElement(xElem), m_xContainer(xContainer),
      m_eAction(eAction)
{
    if (m_eAction == ElementRemoved)
        m_xOwnElement = m_xElement;
}

OUndoContainerAction::~OUndoContainerAction()
{
    orv::Reference<lang::XComponent> xComponent(m_xOwnElement, orv::QUERY);
    if (!xComponent.is())
        return;
    orv::Reference<container::XChild> xChild(m_xOwnElement, orv::QUERY);
    if (!xChild.is() || xChild->getParent().is())
        return;
    // out of the report for good: the last action that held it takes it down
    if (OXUndoEnvironment* pEnv = undoEnvOf(rMod))
        pEnv->RemoveElement(m_xOwnElement);
    try
    {
        xComponent->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // a failing dispose leaves nothing for an undo action to do
        cppo::logDroppedException();
    }
}

void OUndoContainerAction::step(bool bInsert)
{
    if (!m_xElement.is())
        return;
    try
    {
        if (bInsert)
            implReInsert();
        else
            implReRemove();
    }
    catch (const orv::Exception&)
    {
        // the report refused the change; the action stays as it is
        cppo::logDroppedException();
    }
}

void OUndoContainerAction::Undo()
{
    step(m_eAction == ElementRemoved);
}

void OUndoContainerAction::Redo()
{
    step(m_eAction == ElementInserted);
}

void OUndoContainerAction::implReInsert()
{
    if (m_xContainer.is())
        m_xContainer->insertByIndex(m_xContainer->getCount(), orv::Any(m_xElement));
    m_xOwnElement.clear();
}

void OUndoContainerAction::implReRemove()
{
    {
        EnvLock aLock(rMod);
        try
        {
            if (m_xContainer.is())
            {
                const orv::Reference<orv::XInterface> xWanted(m_xElement, orv::QUERY);
                for (sal_Int32 i = 0; i < m_xContainer->getCount(); ++i)
                {
                    orv::Reference<orv::XInterface> xHas(m_xContainer->getByIndex(i), orv::QUERY);
                    if (xHas.get() == xWanted.get())
                    {
                        m_xContainer->removeByIndex(i);
                        break;
                    }
                }
            }
        }
        catch (const orv::Exception&)
        {
            // the element stays where it is; the action still owns what it took
            cppo::logDroppedException();
        }
    }
    m_xOwnElement = m_xElement;
}

OUndoGroupSectionAction::OUndoGroupSectionAction(QdrModel& rModel, Action eAction,
                                                 OGroupHelper::MemberFunction pMemberFunction,
                                                 const orv::Reference<report::XGroup>& xGroup,
                                                 const orv::Reference<orv::XInterface>& xElem,
                                                 sal_uInt16 nCommentId)
    : OUndoContainerAction(rModel, eAction, {}, xElem, nCommentId), m_xGroup(xGroup),
      m_pMemberFunction(pMemberFunction)
{
}

orv::Reference<report::XSection> OUndoGroupSectionAction::section()
{
    OGroupHelper aHelper(m_xGroup);
    return (aHelper.*m_pMemberFunction)();
}

void OUndoGroupSectionAction::implReInsert()
{
    changeSection(
        rMod, [this] { return section(); }, m_xElement, true, false);
    m_xOwnElement.clear();
}

void OUndoGroupSectionAction::implReRemove()
{
    changeSection(
        rMod, [this] { return section(); }, m_xElement, false, false);
    m_xOwnElement = m_xElement;
}

OUndoReportSectionAction::OUndoReportSectionAction(
    QdrModel& rModel, Action eAction, OReportHelper::MemberFunction pMemberFunction,
    const orv::Reference<report::XReportDefinition>& xReport,
    const orv::Reference<orv::XInterface>& xElem, sal_uInt16 nCommentId)
    : OUndoContainerAction(rModel, eAction, {}, xElem, nCommentId), m_xReport(xReport),
      m_pMemberFunction(pMemberFunction)
{
}

orv::Reference<report::XSection> OUndoReportSectionAction::section()
{
    OReportHelper aHelper(m_xReport);
    return (aHelper.*m_pMemberFunction)();
}

void OUndoReportSectionAction::implReInsert()
{
    changeSection(
        rMod, [this] { return section(); }, m_xElement, true, true);
    m_xOwnElement.clear();
}

void OUndoReportSectionAction::implReRemove()
{
    changeSection(
        rMod, [this] { return section(); }, m_xElement, false, false);
    m_xOwnElement = m_xElement;
}

UndoManagerListAction::UndoManagerListAction(QfxUndoManager& rManager,
                                             const rtl::OUString& rListActionComment)
    : m_rManager(rManager)
{
    m_rManager.EnterListAction(rListActionComment, rtl::OUString(), 0);
}

UndoManagerListAction::~UndoManagerListAction()
{
    m_rManager.LeaveListAction();
}

} // namespace rptui
