// Undo of a page's header and footer settings; the dialog library makes these actions too.
#pragma once

#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

class QdHeaderFooterUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** The page's current settings become the old ones. */
    QdHeaderFooterUndoAction(QdDrawDocument* pDoc, QdPage* pPage,
                             const qd::HeaderFooterSettings& rNewSettings);
    QdHeaderFooterUndoAction(const QdHeaderFooterUndoAction& rOther);
    ~QdHeaderFooterUndoAction() override;

    /** The settings go to the page, and the current view shows the page again. */
    void Undo() override;
    void Redo() override;

private:
    void apply(const qd::HeaderFooterSettings& rSettings);

    QdPage* mpPage;
    qd::HeaderFooterSettings maOldSettings;
    qd::HeaderFooterSettings maNewSettings;
};
