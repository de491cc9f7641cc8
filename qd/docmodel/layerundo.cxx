#include <docmodel/layerundo.hxx>

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <module/qdresid.hxx>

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
    qd::DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    auto* pShell =
        dynamic_cast<qd::DrawViewShell*>(pDocShell ? pDocShell->GetActiveViewShell() : nullptr);
    if (pShell)
        pShell->ApplyLayerAttributes(mpLayer, rValues);
}

void QdLayerModifyUndoAction::Undo()
{
    apply(maOld);
}

void QdLayerModifyUndoAction::Redo()
{
    apply(maNew);
}
