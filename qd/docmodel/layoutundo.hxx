// Undo actions of layout changes: style sheets that came into or left the pool, and a page's
// presentation layout with its auto layout.
#pragma once

#include <pres.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlpool.hxx>

#include <basetools/weakbase.hxx>

#include <vector>

class QdPage;

/** Style sheets inserted into (or removed from) the document's pool: undo takes them out again
    (or puts them back with their children's parents); each undo and redo turns the direction. */
class QdMoveStyleSheetsUndoAction : public QdUndoAction
{
public:
    /** Takes the sheets over, leaving the list empty. */
    QdMoveStyleSheetsUndoAction(QdDrawDocument* pDoc, QdStyleSheetPool::SheetVector& rSheets,
                                bool bInserted);
    void Undo() override;
    void Redo() override;
    const QdStyleSheetPool::SheetVector& GetSheets() const { return maSheets; }

private:
    void Move(bool bInsert);

    struct Entry
    {
        rtl::Reference<QdStyleSheet> mxSheet;
        QdStyleSheetPool::SheetVector maChildren; // the sheets naming it as parent
    };
    QdStyleSheetPool::SheetVector maSheets;
    std::vector<Entry> maEntries;
    bool mbInserted;
};

/** A page's presentation layout and, with the flag, its auto layout. */
class QdPresentationLayoutUndoAction : public QdUndoAction
{
public:
    QdPresentationLayoutUndoAction(QdDrawDocument* pDoc, const rtl::OUString& rOldLayout,
                                   const rtl::OUString& rNewLayout, AutoLayout eOldAutoLayout,
                                   AutoLayout eNewAutoLayout, bool bSetAutoLayout, QdPage* pPage);
    void Undo() override;
    void Redo() override;

private:
    rtl::OUString maOldLayout;
    rtl::OUString maNewLayout;
    AutoLayout meOldAutoLayout;
    AutoLayout meNewAutoLayout;
    bool mbSetAutoLayout;
    tools::WeakReference<QdrPage> mxPage;
};
