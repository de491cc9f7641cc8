// The module's undo factory: each object action of the drawing layer made as the module's own kind.

#include <docmodel/undofactory.hxx>

#include <docmodel/undoobjects.hxx>

namespace qd
{

// Answers requests for object undo actions with newly allocated actions of this module, passing
// the arguments on unchanged. The geometry and attribute actions work under the page's layout
// lock; those for removing, deleting and replacing also carry user call and presentation kind. The
// text action looks after the empty-placeholder state.
QdrUndoAction* UndoFactory::CreateUndoGeoObject(QdrObject& rObj)
{
    return new UndoGeoObject(rObj);
}

QdrUndoAction* UndoFactory::CreateUndoAttrObject(QdrObject& rObj, bool bStyleSheet, bool bSaveText)
{
    return new UndoAttrObject(rObj, bStyleSheet, bSaveText);
}

QdrUndoAction* UndoFactory::CreateUndoRemoveObject(QdrObject& rObj, bool bOrdNumDirect)
{
    return new UndoRemoveObject(rObj, bOrdNumDirect);
}

QdrUndoAction* UndoFactory::CreateUndoDeleteObject(QdrObject& rObj, bool bOrdNumDirect)
{
    return new UndoDeleteObject(rObj, bOrdNumDirect);
}

// The order of the objects matters: the presentation state is recorded from the first, the old
// one.
QdrUndoAction* UndoFactory::CreateUndoReplaceObject(QdrObject& rOldObj, QdrObject& rNewObj,
                                                    bool bOrdNumDirect)
{
    return new UndoReplaceObject(rOldObj, rNewObj, bOrdNumDirect);
}

QdrUndoAction* UndoFactory::CreateUndoObjectSetText(QdrObject& rObj, sal_Int32 nText)
{
    return new UndoObjectSetText(rObj, nText);
}

} // namespace qd
