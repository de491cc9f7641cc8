// The report's undo actions: one property value, one element of a container or section, and
// the drawing layer's undo factory that records report objects as section actions.
#pragma once

#include "reportmodel.hxx"

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <shapekit/svdundo.hxx>

// Lets changes to a report be taken back and repeated as actions that carry their own comment
// text. A property action keeps an old and a new value and asks getObject() where to set them, so
// the group and report variants replace only that lookup. A container action keeps an element and
// its container, and its subclasses replace the insert and remove hooks to reach a section through
// a group or report. OReportUndoFactory hands such actions to the drawing layer, and
// UndoManagerListAction bundles several into one. References keep report objects alive, while the
// controller, undo manager and inner factory are held without one.
class QfxUndoManager;

namespace rptui
{
// The module's resource ids of the undo comments.
constexpr sal_uInt16 RID_STR_UNDO_PROPERTY = 30783;
constexpr sal_uInt16 RID_STR_UNDO_NEW_CONTROL = 30791;
constexpr sal_uInt16 RID_STR_UNDO_DELETE_CONTROL = 30792;
constexpr sal_uInt16 RID_STR_UNDO_FUNCTION = 30796;

/** The "rptui" module's strings; a client keeps them loaded. */
class OModule
{
public:
    static void registerClient();
    static void revokeClient();
    /** The string with the id; empty for an unknown id. */
    static rtl::OUString getString(sal_uInt16 nId);
    static sal_Int32 getClientCount();
};

// Ties one registration to an object's lifetime, so the revoke still happens when an exception
// leaves the scope. Prefer a member or local of this type to calling the OModule pair by hand.
class OModuleClient
{
public:
    OModuleClient() { OModule::registerClient(); }
    ~OModuleClient() { OModule::revokeClient(); }
    // A copy would not run the registering constructor but would still revoke in its destructor,
    // so one registration would be given back twice.
    OModuleClient(const OModuleClient&) = delete;
    OModuleClient& operator=(const OModuleClient&) = delete;
};

// Tells what happened to the element when the action was recorded, not what an undo has to do. For
// ElementInserted an undo takes the element out and a redo puts it back; for ElementRemoved it is
// the other way round.
enum Action
{
    ElementInserted = 1,
    ElementRemoved = 2,
};

// Used directly, this changes nothing in the report, because Undo() and Redo() are empty. A
// subclass must override both to have an effect, but gets GetComment() for free.
class OCommentUndoAction : public QdrUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    OCommentUndoAction(QdrModel& rModel, sal_uInt16 nCommentId);
    OCommentUndoAction(const OCommentUndoAction&) = default;

    void Undo() override {}
    void Redo() override {}
    rtl::OUString GetComment() const override { return m_strComment; }

protected:
    // Kept as text and not as an id, so GetComment() does not depend on the module's strings still
    // being loaded when the undo list is shown.
    rtl::OUString m_strComment;
    // A plain pointer: it does not keep the controller alive, and a copied action shares it.
    IController* m_pController;
};

// Keeps both values as Any, so one class serves properties of every type. The values are those of
// a single change event, and an action never merges with a later change.
class ORptUndoPropertyAction : public OCommentUndoAction
{
public:
    ORptUndoPropertyAction(QdrModel& rModel,
                           const com::tav::quor::beans::PropertyChangeEvent& rEvent);
    ORptUndoPropertyAction(const ORptUndoPropertyAction&) = default;

    // Both directions share one setter: true picks the old value, false the new one. For a change
    // from 5 to 8, Undo() sets 5 and Redo() sets 8, however often they alternate.
    void Undo() override { setProperty(true); }
    void Redo() override { setProperty(false); }
    rtl::OUString GetComment() const override;

protected:
    // The object whose property is set. It is virtual so that a subclass can look the target up
    // when the action runs. Do not call it from this class's constructor, where an override would
    // not be reached yet.
    virtual com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getObject();

private:
    void setProperty(bool bOld);

    // This reference keeps the object alive for as long as the action sits on the undo stack.
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xObj;
    rtl::OUString m_aPropertyName;
    com::tav::quor::orv::Any m_aNewValue;
    com::tav::quor::orv::Any m_aOldValue;
};

/** Acts on the section that holds the place in the group when undone, not on the sender. */
class OUndoPropertyGroupSectionAction : public ORptUndoPropertyAction
{
public:
    OUndoPropertyGroupSectionAction(
        QdrModel& rModel, const com::tav::quor::beans::PropertyChangeEvent& rEvent,
        OGroupHelper::MemberFunction pMemberFunction,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& xGroup);

protected:
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getObject() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> m_xGroup;
    // Together with m_xGroup this is a route to the section, not the section itself, so a section
    // that has been replaced since the event is still found.
    OGroupHelper::MemberFunction m_pMemberFunction;
};

// The counterpart for sections that belong to the report itself: the target is looked up from the
// report through the member function, not taken from the event's sender.
class OUndoPropertyReportSectionAction : public ORptUndoPropertyAction
{
public:
    OUndoPropertyReportSectionAction(
        QdrModel& rModel, const com::tav::quor::beans::PropertyChangeEvent& rEvent,
        OReportHelper::MemberFunction pMemberFunction,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport);

protected:
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getObject() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    OReportHelper::MemberFunction m_pMemberFunction;
};

/** Re-inserts or re-removes one element; owns it (and disposes it at the end) while it is out. */
class OUndoContainerAction : public OCommentUndoAction
{
public:
    OUndoContainerAction(
        QdrModel& rModel, Action eAction,
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexContainer>&
            xContainer,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElem,
        sal_uInt16 nCommentId);
    // The outcome depends on the last step taken: an element that is out of the container at this
    // point belongs to the action, one that is back in belongs to the container and must survive.
    ~OUndoContainerAction() override;
    // Two copies would both count as owner of the same removed element, and each would dispose it.
    OUndoContainerAction(const OUndoContainerAction&) = delete;
    OUndoContainerAction& operator=(const OUndoContainerAction&) = delete;

    void Undo() override;
    void Redo() override;

protected:
    // The insert and remove halves are separate hooks, so a subclass can change where the element
    // goes without repeating the choice of direction.
    virtual void implReInsert();
    virtual void implReRemove();
    // bInsert is the direction of this one step, true for putting the element in. Which direction
    // an undo needs follows from m_eAction.
    void step(bool bInsert);

    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> m_xElement;
    // Separate from m_xElement, which names the element throughout: this one expresses ownership,
    // and so has to change whenever the element goes in or out.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> m_xOwnElement;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexContainer> m_xContainer;
    Action m_eAction;
};

// Works on a section of a group. It takes a group and a member function instead of a container,
// and overrides both hooks to use the section found that way.
class OUndoGroupSectionAction : public OUndoContainerAction
{
public:
    OUndoGroupSectionAction(
        QdrModel& rModel, Action eAction, OGroupHelper::MemberFunction pMemberFunction,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& xGroup,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElem,
        sal_uInt16 nCommentId);

protected:
    void implReInsert() override;
    void implReRemove() override;

private:
    // No member stores the section, so each step has to ask the group again and gets the section
    // that is there at that moment.
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> section();

    com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> m_xGroup;
    OGroupHelper::MemberFunction m_pMemberFunction;
};

// Does for the report's own sections what OUndoGroupSectionAction does for those of a group.
class OUndoReportSectionAction : public OUndoContainerAction
{
public:
    OUndoReportSectionAction(
        QdrModel& rModel, Action eAction, OReportHelper::MemberFunction pMemberFunction,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElem,
        sal_uInt16 nCommentId);

protected:
    /** Puts the component back where it was, whatever the section's add does to it. */
    void implReInsert() override;
    void implReRemove() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> section();

    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    OReportHelper::MemberFunction m_pMemberFunction;
};

/** Every creator goes to a plain factory, except the insertion and deletion of report drawing
    objects, which become section actions. */
class OReportUndoFactory : public QdrUndoFactory
{
public:
    OReportUndoFactory();
    ~OReportUndoFactory() override;
    // The inner factory is a plain pointer, so a memberwise copy would leave two objects sharing
    // one factory.
    OReportUndoFactory(const OReportUndoFactory&) = delete;
    OReportUndoFactory& operator=(const OReportUndoFactory&) = delete;

    QdrUndoAction* CreateUndoMoveObject(QdrObject& rObject, const Size& rDist) override;
    QdrUndoAction* CreateUndoMoveObject(QdrObject& rObject) override;
    QdrUndoAction* CreateUndoGeoObject(QdrObject& rObject) override;
    QdrUndoAction* CreateUndoAttrObject(QdrObject& rObject, bool bStyleSheet1 = false,
                                        bool bSaveText = false) override;
    QdrUndoAction* CreateUndoRemoveObject(QdrObject& rObject, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoInsertObject(QdrObject& rObject, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoDeleteObject(QdrObject& rObject, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoNewObject(QdrObject& rObject, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoCopyObject(QdrObject& rObject, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoObjectOrdNum(QdrObject& rObject, sal_uInt32 nOldOrdNum,
                                          sal_uInt32 nNewOrdNum) override;
    QdrUndoAction* CreateUndoReplaceObject(QdrObject& rOldObject, QdrObject& rNewObject,
                                           bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoObjectLayerChange(QdrObject& rObject, QdrLayerID aOldLayer,
                                               QdrLayerID aNewLayer) override;
    QdrUndoAction* CreateUndoObjectSetText(QdrObject& rNewObj, sal_Int32 nText) override;
    QdrUndoAction* CreateUndoNewLayer(sal_uInt16 nLayerNum, QdrLayerAdmin& rNewLayerAdmin,
                                      QdrModel& rNewModel) override;
    QdrUndoAction* CreateUndoDeleteLayer(sal_uInt16 nLayerNum, QdrLayerAdmin& rNewLayerAdmin,
                                         QdrModel& rNewModel) override;
    QdrUndoAction* CreateUndoMoveLayer(sal_uInt16 nLayerNum, QdrLayerAdmin& rNewLayerAdmin,
                                       QdrModel& rNewModel, sal_uInt16 nNeuPos1) override;
    QdrUndoAction* CreateUndoDeletePage(QdrPage& rPage) override;
    QdrUndoAction* CreateUndoNewPage(QdrPage& rPage) override;
    QdrUndoAction* CreateUndoCopyPage(QdrPage& rPage) override;
    QdrUndoAction* CreateUndoSetPageNum(QdrPage& rNewPg, sal_uInt16 nOldPageNum,
                                        sal_uInt16 nNewPageNum) override;
    QdrUndoAction* CreateUndoPageRemoveMasterPage(QdrPage& rChangedPage) override;
    QdrUndoAction* CreateUndoPageChangeMasterPage(QdrPage& rChangedPage) override;

private:
    // Members are destroyed after the destructor's body has run, so the strings stay registered
    // for the factory's whole life, including its clean-up.
    OModuleClient m_aModuleClient;
    QdrUndoFactory* m_pUndoFactory;
};

/** Groups the actions added in its scope into one list action. */
class UndoManagerListAction
{
public:
    // The list lasts as long as this object, so give it a name: an unnamed temporary would end
    // with its own statement and group nothing that follows. The manager is held by reference and
    // must outlive it.
    UndoManagerListAction(QfxUndoManager& rManager, const rtl::OUString& rListActionComment);
    ~UndoManagerListAction();
    UndoManagerListAction(const UndoManagerListAction&) = delete;
    UndoManagerListAction& operator=(const UndoManagerListAction&) = delete;

private:
    QfxUndoManager& m_rManager;
};

} // namespace rptui
