// Makes the report's undo actions for the drawing objects that stand for components.
#include "undoactions.hxx"

#include <rptobject.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

namespace
{
// Inserting and deleting a report drawing object is inserting and removing its component in
// its section; other objects record nothing.
QdrUndoAction* createSectionAction(QdrObject& rObject, Action eAction, sal_uInt16 nCommentId)
{
    // The cast finds objects that are also an OObjectBase, whatever their concrete class. A plain
    // drawing object, or one without a model, ends in a null action, so callers of the insert,
    // delete and new methods must accept null.
    auto* pObject = dynamic_cast<OObjectBase*>(&rObject);
    if (!pObject || !rObject.GetModel())
        return nullptr;
    const orv::Reference<report::XReportComponent>& xComponent = pObject->getReportComponent();
    // getSection goes through the page the object lies on. The action must therefore be made while
    // the object is on its report page; off it the section is null and nothing is recorded.
    orv::Reference<report::XSection> xSection = pObject->getSection();
    if (!xSection.is())
        return nullptr;
    // A section that belongs to a group is described to the action by its group and by what
    // OGroupHelper finds for the section, not by the section itself. A section whose getGroup is
    // null falls through to the report action below.
    if (orv::Reference<report::XGroup> xGroup = xSection->getGroup(); xGroup.is())
        return new OUndoGroupSectionAction(*rObject.GetModel(), eAction,
                                           OGroupHelper::getMemberFunction(xSection), xGroup,
                                           xComponent, nCommentId);
    // Here the report definition takes the place of the group as the owner through which the
    // action is told of its section. The component and the text id are passed on as in the group
    // case.
    return new OUndoReportSectionAction(*rObject.GetModel(), eAction,
                                        OReportHelper::getMemberFunction(xSection),
                                        xSection->getReportDefinition(), xComponent, nCommentId);
}
} // namespace

// The default factory is created here and owned by this object until the destructor deletes it.
// The methods that need nothing special for reports hand their arguments to it unchanged and
// return its result.
OReportUndoFactory::OReportUndoFactory() : m_pUndoFactory(new QdrUndoFactory) {}

OReportUndoFactory::~OReportUndoFactory()
{
    delete m_pUndoFactory;
}

QdrUndoAction* OReportUndoFactory::CreateUndoMoveObject(QdrObject& rObject, const Size& rDist)
{
    return m_pUndoFactory->CreateUndoMoveObject(rObject, rDist);
}

QdrUndoAction* OReportUndoFactory::CreateUndoMoveObject(QdrObject& rObject)
{
    return m_pUndoFactory->CreateUndoMoveObject(rObject);
}

QdrUndoAction* OReportUndoFactory::CreateUndoGeoObject(QdrObject& rObject)
{
    return m_pUndoFactory->CreateUndoGeoObject(rObject);
}

QdrUndoAction* OReportUndoFactory::CreateUndoAttrObject(QdrObject& rObject, bool bStyleSheet1,
                                                        bool bSaveText)
{
    return m_pUndoFactory->CreateUndoAttrObject(rObject, bStyleSheet1, bSaveText);
}

// Removing goes to the default factory and takes part in no section action. CreateUndoDeleteObject
// is the one that records the component leaving its section, so the two cannot stand in for each
// other.
QdrUndoAction* OReportUndoFactory::CreateUndoRemoveObject(QdrObject& rObject, bool bOrdNumDirect)
{
    return m_pUndoFactory->CreateUndoRemoveObject(rObject, bOrdNumDirect);
}

// The flag is left unnamed because a section action has no use for it: what is recorded is the
// component entering its section, not the object's order number. The result is null for an object
// that createSectionAction turns down.
QdrUndoAction* OReportUndoFactory::CreateUndoInsertObject(QdrObject& rObject, bool)
{
    return createSectionAction(rObject, ElementInserted, RID_STR_UNDO_NEW_CONTROL);
}

// This has to be called before the object is taken off its page, since createSectionAction finds
// the section through the page.
QdrUndoAction* OReportUndoFactory::CreateUndoDeleteObject(QdrObject& rObject, bool)
{
    return createSectionAction(rObject, ElementRemoved, RID_STR_UNDO_DELETE_CONTROL);
}

// A new object is recorded exactly like an inserted one, with the same action and text. Recording
// both for one object would note the same component's insertion twice.
QdrUndoAction* OReportUndoFactory::CreateUndoNewObject(QdrObject& rObject, bool)
{
    return createSectionAction(rObject, ElementInserted, RID_STR_UNDO_NEW_CONTROL);
}

QdrUndoAction* OReportUndoFactory::CreateUndoCopyObject(QdrObject& rObject, bool bOrdNumDirect)
{
    return m_pUndoFactory->CreateUndoCopyObject(rObject, bOrdNumDirect);
}

QdrUndoAction* OReportUndoFactory::CreateUndoObjectOrdNum(QdrObject& rObject, sal_uInt32 nOldOrdNum,
                                                          sal_uInt32 nNewOrdNum)
{
    return m_pUndoFactory->CreateUndoObjectOrdNum(rObject, nOldOrdNum, nNewOrdNum);
}

// Neither the old nor the new object gets a section action here, as the replacement is left wholly
// to the default factory.
QdrUndoAction* OReportUndoFactory::CreateUndoReplaceObject(QdrObject& rOldObject,
                                                           QdrObject& rNewObject,
                                                           bool bOrdNumDirect)
{
    return m_pUndoFactory->CreateUndoReplaceObject(rOldObject, rNewObject, bOrdNumDirect);
}

QdrUndoAction* OReportUndoFactory::CreateUndoObjectLayerChange(QdrObject& rObject,
                                                               QdrLayerID aOldLayer,
                                                               QdrLayerID aNewLayer)
{
    return m_pUndoFactory->CreateUndoObjectLayerChange(rObject, aOldLayer, aNewLayer);
}

QdrUndoAction* OReportUndoFactory::CreateUndoObjectSetText(QdrObject& rNewObj, sal_Int32 nText)
{
    return m_pUndoFactory->CreateUndoObjectSetText(rNewObj, nText);
}

QdrUndoAction* OReportUndoFactory::CreateUndoNewLayer(sal_uInt16 nLayerNum,
                                                      QdrLayerAdmin& rNewLayerAdmin,
                                                      QdrModel& rNewModel)
{
    return m_pUndoFactory->CreateUndoNewLayer(nLayerNum, rNewLayerAdmin, rNewModel);
}

QdrUndoAction* OReportUndoFactory::CreateUndoDeleteLayer(sal_uInt16 nLayerNum,
                                                         QdrLayerAdmin& rNewLayerAdmin,
                                                         QdrModel& rNewModel)
{
    return m_pUndoFactory->CreateUndoDeleteLayer(nLayerNum, rNewLayerAdmin, rNewModel);
}

QdrUndoAction* OReportUndoFactory::CreateUndoMoveLayer(sal_uInt16 nLayerNum,
                                                       QdrLayerAdmin& rNewLayerAdmin,
                                                       QdrModel& rNewModel, sal_uInt16 nNeuPos1)
{
    return m_pUndoFactory->CreateUndoMoveLayer(nLayerNum, rNewLayerAdmin, rNewModel, nNeuPos1);
}

QdrUndoAction* OReportUndoFactory::CreateUndoDeletePage(QdrPage& rPage)
{
    return m_pUndoFactory->CreateUndoDeletePage(rPage);
}

QdrUndoAction* OReportUndoFactory::CreateUndoNewPage(QdrPage& rPage)
{
    return m_pUndoFactory->CreateUndoNewPage(rPage);
}

QdrUndoAction* OReportUndoFactory::CreateUndoCopyPage(QdrPage& rPage)
{
    return m_pUndoFactory->CreateUndoCopyPage(rPage);
}

QdrUndoAction* OReportUndoFactory::CreateUndoSetPageNum(QdrPage& rNewPg, sal_uInt16 nOldPageNum,
                                                        sal_uInt16 nNewPageNum)
{
    return m_pUndoFactory->CreateUndoSetPageNum(rNewPg, nOldPageNum, nNewPageNum);
}

QdrUndoAction* OReportUndoFactory::CreateUndoPageRemoveMasterPage(QdrPage& rChangedPage)
{
    return m_pUndoFactory->CreateUndoPageRemoveMasterPage(rChangedPage);
}

QdrUndoAction* OReportUndoFactory::CreateUndoPageChangeMasterPage(QdrPage& rChangedPage)
{
    return m_pUndoFactory->CreateUndoPageChangeMasterPage(rChangedPage);
}

} // namespace rptui
