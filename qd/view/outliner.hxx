#pragma once
// The module's outliner: the drawing layer's outliner over a document's item pool. The document
// keeps two of them for text work outside views; the views grow it with their search and
// spelling work.

#include <docmodel/drawdoc.hxx>

#include <shapekit/outliner.hxx>

namespace qd
{

class Outliner : public QdrOutliner
{
public:
    Outliner(QdDrawDocument* pDoc, sal_uInt16 nMode)
        : QdrOutliner(&pDoc->GetItemPool(), nMode), mpDoc(pDoc)
    {
    }

    QdDrawDocument* GetDoc() const { return mpDoc; }

    // While above zero, the outline view neither reselects titles nor refills itself when
    // pages change: the change is its own.
    sal_Int32 GetIgnoreCurrentPageChangesLevel() const { return mnIgnoreCurrentPageChangesLevel; }
    void IncreIgnoreCurrentPageChangesLevel() { ++mnIgnoreCurrentPageChangesLevel; }
    void DecreIgnoreCurrentPageChangesLevel() { --mnIgnoreCurrentPageChangesLevel; }

    // The outline views that show this outliner: the first fills it, the last clears it.
    void AddOutlineView() { ++mnOutlineViews; }
    sal_uInt16 RemoveOutlineView() { return mnOutlineViews ? --mnOutlineViews : 0; }
    sal_uInt16 GetOutlineViewCount() const { return mnOutlineViews; }

private:
    QdDrawDocument* mpDoc;
    sal_uInt16 mnOutlineViews = 0;
    sal_Int32 mnIgnoreCurrentPageChangesLevel = 0;
};

} // namespace qd
