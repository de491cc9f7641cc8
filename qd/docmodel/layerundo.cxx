// The undo action of a layer's settings: the old or new values applied through the draw view shell.

#include <docmodel/layerundo.hxx>

#include <docmodel/docviewhooks.hxx>
#include <modulebase/qdresid.hxx>

TYPEINIT1(QdLayerModifyUndoAction, QdUndoAction);

QdLayerModifyUndoAction::QdLayerModifyUndoAction(QdDrawDocument* pDoc, QdrLayer* pLayer,
                                                 const QdLayerAttributes& rOld,
                                                 const QdLayerAttributes& rNew)
    : QdUndoAction(pDoc), mpLayer(pLayer), maOld(rOld), maNew(rNew)
{
    SetComment(QdResId(STR_UNDO_MODIFY_LAYER).toString());
}

void QdLayerModifyUndoAction::apply(const QdLayerAttributes& rValues)
{
    if (auto pApply = qd::GetDocumentViewHooks().mpApplyLayerAttributes; pApply && mpDoc)
        pApply(*mpDoc, mpLayer, rValues);
}

void QdLayerModifyUndoAction::Undo()
{
    apply(maOld);
}

void QdLayerModifyUndoAction::Redo()
{
    apply(maNew);
}
