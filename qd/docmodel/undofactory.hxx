// The module's undo factory: the drawing layer asks it for object actions, and it answers with
// actions that also restore the presentation state of the objects (<undoobjects.hxx>).
#pragma once

#include <shapekit/svdundo.hxx>

namespace qd
{

class UndoFactory : public QdrUndoFactory
{
public:
    QdrUndoAction* CreateUndoGeoObject(QdrObject& rObj) override;
    QdrUndoAction* CreateUndoAttrObject(QdrObject& rObj, bool bStyleSheet = false,
                                        bool bSaveText = false) override;
    QdrUndoAction* CreateUndoRemoveObject(QdrObject& rObj, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoDeleteObject(QdrObject& rObj, bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoReplaceObject(QdrObject& rOldObj, QdrObject& rNewObj,
                                           bool bOrdNumDirect = false) override;
    QdrUndoAction* CreateUndoObjectSetText(QdrObject& rObj, sal_Int32 nText) override;
};

} // namespace qd
