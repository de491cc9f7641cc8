#pragma once
// The module's undo factory: the drawing layer asks it for object actions, and it answers with
// actions that also restore the presentation state of the objects (<undoobjects.hxx>).

#include <shapekit/svdundo.hxx>

namespace qd
{

class UndoFactory : public QdrUndoFactory
{
public:
    QdrUndoAction* CreateUndoGeoObject(QdrObject& obj) override;
    QdrUndoAction* CreateUndoAttrObject(QdrObject& obj, bool styleSheet = false,
                                        bool saveText = false) override;
    QdrUndoAction* CreateUndoRemoveObject(QdrObject& obj, bool ordNumDirect = false) override;
    QdrUndoAction* CreateUndoDeleteObject(QdrObject& obj, bool ordNumDirect = false) override;
    QdrUndoAction* CreateUndoReplaceObject(QdrObject& oldObj, QdrObject& newObj,
                                           bool ordNumDirect = false) override;
    QdrUndoAction* CreateUndoObjectSetText(QdrObject& obj, sal_Int32 text) override;
};

} // namespace qd
