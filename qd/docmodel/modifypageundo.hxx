#pragma once

// The undo action of a page's name, layout and background layer visibility.

#include <docmodel/qdundo.hxx>
#include <pres.hxx>

#include <basetools/weakbase.hxx>
#include <rtl/ustring.hxx>

class QdPage;
class QdrPage;
class QfxUndoManager;

#include <shapekit/svdtypes.hxx>

/** The ids of the background and background objects layers of the document. */
struct BackgroundLayerIds
{
    QdrLayerID nBackground;
    QdrLayerID nBackgroundObjects;
    static BackgroundLayerIds Of(const QdDrawDocument& rDoc);
};

/** The page's master-page visible layers; all set when it has no master page. */
SetOfByte VisibleMasterLayersOf(const QdrPage& rPage);

/** The page that follows a slide in the model: its notes page, or null. */
QdPage* NotesPageOf(const QdDrawDocument& rDoc, const QdPage& rPage);

class ModifyPageUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** Records the page's current values as the old ones. */
    ModifyPageUndoAction(QfxUndoManager* pManager, QdDrawDocument* pDoc, QdPage* pPage,
                         const rtl::OUString& rNewName, AutoLayout eNewLayout, bool bNewBackground,
                         bool bNewBackgroundObjects);
    void Undo() override;
    void Redo() override;

private:
    void apply(const rtl::OUString& rName, AutoLayout eLayout, bool bBackground,
               bool bBackgroundObjects, bool bRedo);

    QfxUndoManager* mpManager; // kept for the caller; the action does not use it
    tools::WeakReference<QdrPage> mxPage;
    rtl::OUString maOldName;
    rtl::OUString maNewName;
    AutoLayout meOldLayout;
    AutoLayout meNewLayout;
    bool mbOldBackground = false;
    bool mbNewBackground;
    bool mbOldBackgroundObjects = false;
    bool mbNewBackgroundObjects;
};
