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

private:
    QdDrawDocument* mpDoc;
};

} // namespace qd
