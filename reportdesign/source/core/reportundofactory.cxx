#include "undoactions.hxx"

namespace rptui
{

// No drawing object of the layer is a report drawing object yet, so the insertion and deletion
// creators have nothing to turn into section actions and record nothing for other objects.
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

QdrUndoAction* OReportUndoFactory::CreateUndoRemoveObject(QdrObject& rObject, bool bOrdNumDirect)
{
    return m_pUndoFactory->CreateUndoRemoveObject(rObject, bOrdNumDirect);
}

QdrUndoAction* OReportUndoFactory::CreateUndoInsertObject(QdrObject&, bool)
{
    return nullptr;
}

QdrUndoAction* OReportUndoFactory::CreateUndoDeleteObject(QdrObject&, bool)
{
    return nullptr;
}

QdrUndoAction* OReportUndoFactory::CreateUndoNewObject(QdrObject&, bool)
{
    return nullptr;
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
