// One change of a style sheet's attributes, undone and redone by writing the recorded old or
// new attributes back and telling the sheet's listeners.
#pragma once

#include <docmodel/qdundo.hxx>

#include <memory>

class QdStyleSheet;
class QfxItemSet;
class QfxStyleSheetBase;

class StyleSheetUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** Records the sheet's current attributes and the new ones; does not change the sheet. */
    StyleSheetUndoAction(QdDrawDocument* pDoc, QfxStyleSheetBase* pStyleSheet,
                         const QfxItemSet* pNewSet);
    ~StyleSheetUndoAction() override;

    void Undo() override;
    void Redo() override;

private:
    void Restore(const QfxItemSet& rSet);

    QfxStyleSheetBase* mpStyleSheet;
    std::unique_ptr<QfxItemSet> mpNewSet;
    std::unique_ptr<QfxItemSet> mpOldSet;
};
