#pragma once
// The module's outliner: the drawing layer's outliner over a document's item pool. The document
// keeps two of them for text work outside views; the views grow it with their search and
// spelling work.

#include <drawdoc.hxx>

#include <shapekit/outliner.hxx>

namespace qd
{

class Outliner : public QdrOutliner
{
public:
    Outliner(QdDrawDocument* doc, sal_uInt16 mode)
        : QdrOutliner(&doc->GetItemPool(), mode), mpDoc(doc)
    {
    }

    QdDrawDocument* GetDoc() const { return mpDoc; }

private:
    QdDrawDocument* mpDoc;
};

} // namespace qd
