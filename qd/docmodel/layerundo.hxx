// Undo of a change of a layer's name, title, description, visibility, lock and printability,
// applied through the draw view shell that shows the document.
#pragma once

#include <docmodel/qdundo.hxx>

#include <rtl/ustring.hxx>

class QdrLayer;

/** The comment of a change of a layer, and of moving objects onto another layer. */
inline constexpr sal_uInt16 STR_UNDO_MODIFY_LAYER = 20038;

/** What a layer is, as the layer commands change it. */
struct QdLayerAttributes
{
    rtl::OUString aName;
    rtl::OUString aTitle;
    rtl::OUString aDescription;
    bool bVisible = true;
    bool bLocked = false;
    bool bPrintable = true;
};

class QdLayerModifyUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** The comment is the text of resource 20038. */
    QdLayerModifyUndoAction(QdDrawDocument* pDoc, QdrLayer* pLayer, const QdLayerAttributes& rOld,
                            const QdLayerAttributes& rNew);

    /** Without a document shell showing a draw view shell nothing happens. */
    void Undo() override;
    void Redo() override;

private:
    void apply(const QdLayerAttributes& rValues);

    QdrLayer* mpLayer;
    QdLayerAttributes maOld;
    QdLayerAttributes maNew;
};
