#include <undofactory.hxx>

#include <undoobjects.hxx>

namespace qd
{

QdrUndoAction* UndoFactory::CreateUndoGeoObject(QdrObject& obj)
{
    return new UndoGeoObject(obj);
}

QdrUndoAction* UndoFactory::CreateUndoAttrObject(QdrObject& obj, bool styleSheet, bool saveText)
{
    return new UndoAttrObject(obj, styleSheet, saveText);
}

QdrUndoAction* UndoFactory::CreateUndoRemoveObject(QdrObject& obj, bool ordNumDirect)
{
    return new UndoRemoveObject(obj, ordNumDirect);
}

QdrUndoAction* UndoFactory::CreateUndoDeleteObject(QdrObject& obj, bool ordNumDirect)
{
    return new UndoDeleteObject(obj, ordNumDirect);
}

QdrUndoAction* UndoFactory::CreateUndoReplaceObject(QdrObject& oldObj, QdrObject& newObj,
                                                    bool ordNumDirect)
{
    return new UndoReplaceObject(oldObj, newObj, ordNumDirect);
}

QdrUndoAction* UndoFactory::CreateUndoObjectSetText(QdrObject& obj, sal_Int32 text)
{
    return new UndoObjectSetText(obj, text);
}

} // namespace qd
