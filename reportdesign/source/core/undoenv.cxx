// The undo environment: listens below the registered sections and records each change as an undo
// action.
#include "undoenv.hxx"

#include "reportmodel.hxx"
#include "undoactions.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/util/XModifyBroadcaster.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>

#include <algorithm>
#include <memory>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;

namespace
{
// the drawing model's hint that its mode (design or read-only) changed
constexpr sal_uInt32 HINT_MODECHANGED = 128;

orv::XInterface* identity(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY).get();
}
} // namespace

OXUndoEnvironment::OXUndoEnvironment(OReportModel& rModel)
    : m_pModel(&rModel), m_aFormatAssigner(rModel)
{
    StartListening(rModel);
}

OXUndoEnvironment::~OXUndoEnvironment() = default;

void OXUndoEnvironment::AddSection(const orv::Reference<report::XSection>& xSection)
{
    Lock();
    try
    {
        m_aSections.emplace_back(xSection, orv::QUERY);
        AddElement(xSection);
    }
    catch (const orv::Exception&)
    {
        // a section that cannot be listened to is simply not recorded
        cppo::logDroppedException();
    }
    UnLock();
}

void OXUndoEnvironment::RemoveSection(const orv::Reference<report::XSection>& xSection)
{
    Lock();
    try
    {
        orv::XInterface* pWanted = identity(xSection);
        std::erase_if(m_aSections, [pWanted](const orv::Reference<container::XChild>& x)
                      { return identity(x) == pWanted; });
        RemoveElement(xSection);
    }
    catch (const orv::Exception&)
    {
        // as in AddSection
        cppo::logDroppedException();
    }
    UnLock();
}

void OXUndoEnvironment::RemoveSection(OReportPage* pPage)
{
    if (pPage)
        RemoveElement(pPage->getSection());
}

void OXUndoEnvironment::AddElement(const orv::Reference<orv::XInterface>& xElement)
{
    if (!IsLocked())
        m_aFormatAssigner.elementAdded(xElement);
    if (orv::Reference<container::XIndexAccess>(xElement, orv::QUERY).is())
        switchContainerListening(xElement, Listening::Start);
    switchListening(xElement, Listening::Start);
}

void OXUndoEnvironment::RemoveElement(const orv::Reference<orv::XInterface>& xElement)
{
    if (!m_aPropertyAttributeCache.empty())
        m_aPropertyAttributeCache.erase(identity(xElement));
    switchListening(xElement, Listening::Stop);
    if (orv::Reference<container::XIndexAccess>(xElement, orv::QUERY).is())
        switchContainerListening(xElement, Listening::Stop);
}

void OXUndoEnvironment::switchContainerListening(const orv::Reference<orv::XInterface>& xContainer,
                                                 Listening eMode)
{
    try
    {
        orv::Reference<container::XIndexAccess> xAccess(xContainer, orv::QUERY);
        const sal_Int32 nCount = xAccess->getCount();
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            orv::Reference<orv::XInterface> xChild(xAccess->getByIndex(i), orv::QUERY);
            if (eMode == Listening::Start)
                AddElement(xChild);
            else
                RemoveElement(xChild);
        }
        orv::Reference<container::XContainer> xNotifier(xContainer, orv::QUERY);
        if (xNotifier.is())
        {
            if (eMode == Listening::Start)
                xNotifier->addContainerListener(this);
            else
                xNotifier->removeContainerListener(this);
        }
    }
    catch (const orv::Exception&)
    {
        // an element that went away while being walked ends this branch
        cppo::logDroppedException();
    }
}

void OXUndoEnvironment::switchListening(const orv::Reference<orv::XInterface>& xElement,
                                        Listening eMode)
{
    try
    {
        if (!m_bReadOnly)
        {
            orv::Reference<beans::XPropertySet> xProps(xElement, orv::QUERY);
            if (xProps.is())
            {
                if (eMode == Listening::Start)
                    xProps->addPropertyChangeListener(rtl::OUString(), this);
                else
                    xProps->removePropertyChangeListener(rtl::OUString(), this);
            }
        }
        orv::Reference<util::XModifyBroadcaster> xBroadcaster(xElement, orv::QUERY);
        if (xBroadcaster.is())
        {
            if (eMode == Listening::Start)
                xBroadcaster->addModifyListener(this);
            else
                xBroadcaster->removeModifyListener(this);
        }
    }
    catch (const orv::Exception&)
    {
        // as in switchContainerListening
        cppo::logDroppedException();
    }
}

orv::Reference<container::XChild>
OXUndoEnvironment::getSection(const orv::Reference<container::XChild>& xChild) const
{
    orv::Reference<container::XChild> xCurrent = xChild;
    while (xCurrent.is())
    {
        orv::XInterface* pCurrent = identity(xCurrent);
        auto it = std::find_if(m_aSections.begin(), m_aSections.end(),
                               [pCurrent](const orv::Reference<container::XChild>& x)
                               { return identity(x) == pCurrent; });
        if (it != m_aSections.end())
            return *it;
        xCurrent.set(xCurrent->getParent(), orv::QUERY);
    }
    return {};
}

bool OXUndoEnvironment::isReadOnlyOrTransient(const orv::Reference<beans::XPropertySet>& xSource,
                                              const rtl::OUString& rName)
{
    auto& rNames = m_aPropertyAttributeCache[identity(xSource)];
    auto it = rNames.find(rName);
    if (it != rNames.end())
        return it->second;
    // an unknown name raises here and reaches the element that broadcast it
    const beans::Property aProperty = xSource->getPropertySetInfo()->getPropertyByName(rName);
    const bool bSkip = (aProperty.Attributes & (beans::PropertyAttribute::READONLY |
                                                beans::PropertyAttribute::TRANSIENT)) != 0;
    rNames.emplace(rName, bSkip);
    return bSkip;
}

void OXUndoEnvironment::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (IsLocked() || !m_pModel)
            return;
        orv::Reference<beans::XPropertySet> xSource(rEvent.Source, orv::QUERY);
        if (!xSource.is() || !m_pModel->getController())
            return;
        const bool bSkip = isReadOnlyOrTransient(xSource, rEvent.PropertyName);
        m_pModel->SetModified(true);
        if (bSkip)
            return;
        m_aFormatAssigner.notifyPropertyChange(rEvent);
        m_aConditionUpdater.notifyPropertyChange(rEvent);
    }

    SolarMutexGuard aSolarGuard;
    IController* pController = m_pModel ? m_pModel->getController() : nullptr;
    if (!pController)
        return;
    std::unique_ptr<QdrUndoAction> pAction;
    try
    {
        orv::Reference<report::XSection> xSection(rEvent.Source, orv::QUERY);
        if (xSection.is())
        {
            orv::Reference<report::XGroup> xGroup = xSection->getGroup();
            if (xGroup.is())
                pAction = std::make_unique<OUndoPropertyGroupSectionAction>(
                    *m_pModel, rEvent, OGroupHelper::getMemberFunction(xSection), xGroup);
            else
                pAction = std::make_unique<OUndoPropertyReportSectionAction>(
                    *m_pModel, rEvent, OReportHelper::getMemberFunction(xSection),
                    xSection->getReportDefinition());
        }
    }
    catch (const orv::Exception&)
    {
        // a section that cannot say where it sits is recorded as a plain object
        cppo::logDroppedException();
    }
    if (!pAction)
        pAction = std::make_unique<ORptUndoPropertyAction>(*m_pModel, rEvent);
    pController->addUndoActionAndInvalidate(pAction.release());
    pController->InvalidateAll();
}

void OXUndoEnvironment::recordContainerChange(const container::ContainerEvent& rEvent,
                                              bool bInserted)
{
    orv::Reference<report::XFunctions> xFunctions(rEvent.Source, orv::QUERY);
    IController* pController = m_pModel->getController();
    if (!xFunctions.is() || !pController)
        return;
    orv::Reference<orv::XInterface> xElement(rEvent.Element, orv::QUERY);
    pController->addUndoActionAndInvalidate(
        new OUndoContainerAction(*m_pModel, bInserted ? ElementInserted : ElementRemoved,
                                 orv::Reference<container::XIndexContainer>(xFunctions, orv::QUERY),
                                 xElement, RID_STR_UNDO_FUNCTION));
}

void OXUndoEnvironment::passToPage(const orv::Reference<container::XChild>& xSection,
                                   const orv::Reference<orv::XInterface>& xComponent, bool bInsert)
{
    Lock();
    try
    {
        if (OReportPage* pPage =
                m_pModel->getPage(orv::Reference<report::XSection>(xSection, orv::QUERY)))
        {
            if (bInsert)
                pPage->insertObject(xComponent);
            else
                pPage->removeQdrObject(xComponent);
        }
    }
    catch (const orv::Exception&)
    {
        // the component stays as the page has it; the lock is released all the same
        cppo::logDroppedException();
    }
    UnLock();
}

void OXUndoEnvironment::elementInserted(const container::ContainerEvent& rEvent)
{
    if (!m_pModel)
        return;
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<orv::XInterface> xElement(rEvent.Element, orv::QUERY);
    if (!IsLocked())
    {
        if (orv::Reference<report::XReportComponent>(xElement, orv::QUERY).is())
        {
            orv::Reference<container::XChild> xSection =
                getSection(orv::Reference<container::XChild>(rEvent.Source, orv::QUERY));
            if (xSection.is())
                passToPage(xSection, xElement, true);
        }
        else
            recordContainerChange(rEvent, true);
    }
    AddElement(xElement);
    m_pModel->SetModified(true);
}

void OXUndoEnvironment::elementRemoved(const container::ContainerEvent& rEvent)
{
    if (!m_pModel)
        return;
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<orv::XInterface> xElement(rEvent.Element, orv::QUERY);
    if (!IsLocked())
    {
        orv::Reference<container::XChild> xSection =
            getSection(orv::Reference<container::XChild>(rEvent.Source, orv::QUERY));
        if (xSection.is() && orv::Reference<report::XReportComponent>(xElement, orv::QUERY).is())
            passToPage(xSection, xElement, false);
        else
            recordContainerChange(rEvent, false);
    }
    if (xElement.is())
        RemoveElement(xElement);
    m_pModel->SetModified(true);
}

void OXUndoEnvironment::elementReplaced(const container::ContainerEvent& rEvent)
{
    if (!m_pModel)
        return;
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    RemoveElement(orv::Reference<orv::XInterface>(rEvent.ReplacedElement, orv::QUERY));
    AddElement(orv::Reference<orv::XInterface>(rEvent.Element, orv::QUERY));
    m_pModel->SetModified(true);
}

void OXUndoEnvironment::modified(const lang::EventObject&)
{
    if (m_pModel)
        m_pModel->SetModified(true);
}

void OXUndoEnvironment::disposing(const lang::EventObject& rEvent)
{
    orv::Reference<beans::XPropertySet> xProps(rEvent.Source, orv::QUERY);
    if (!xProps.is())
        return;
    orv::Reference<report::XSection> xSection(xProps, orv::QUERY);
    if (xSection.is())
        RemoveSection(xSection);
    else
        RemoveElement(xProps);
}

void OXUndoEnvironment::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (pSimple && pSimple->GetId() == HINT_MODECHANGED)
        ModeChanged();
}

void OXUndoEnvironment::ModeChanged()
{
    if (!m_pModel)
        return;
    m_bReadOnly = !m_bReadOnly;
    if (m_bReadOnly)
        EndListening(*m_pModel);
    else
        StartListening(*m_pModel);
}

void OXUndoEnvironment::Clear(const Accessor&)
{
    if (!m_pModel)
        return;
    Lock();
    m_aPropertyAttributeCache.clear();
    for (sal_uInt16 i = 0; i < m_pModel->GetPageCount(); ++i)
        if (auto* pPage = dynamic_cast<OReportPage*>(m_pModel->GetPage(i)))
            RemoveSection(pPage->getSection());
    for (sal_uInt16 i = 0; i < m_pModel->GetMasterPageCount(); ++i)
        if (auto* pPage = dynamic_cast<OReportPage*>(m_pModel->GetMasterPage(i)))
            RemoveSection(pPage->getSection());
    m_aSections.clear();
    if (IsListening(*m_pModel))
        EndListening(*m_pModel);
    UnLock();
}

void OXUndoEnvironment::ModelGone(const Accessor& rAccessor)
{
    Clear(rAccessor);
    m_pModel = nullptr;
}

} // namespace rptui
