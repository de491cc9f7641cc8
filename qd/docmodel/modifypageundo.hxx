#pragma once

// The undo actions of a page's name, layout and background layer visibility, and of a
// layout's name.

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

/** A layout renamed: undo gives its sheets, pages and masters the old name back. */
class RenameLayoutTemplateUndoAction : public QdUndoAction
{
public:
    /** The old name may be a full layout name; only its part before "~LT~" is kept. */
    RenameLayoutTemplateUndoAction(QdDrawDocument* pDoc, const rtl::OUString& rOldLayoutName,
                                   const rtl::OUString& rNewLayoutName);
    void Undo() override;
    void Redo() override;

private:
    rtl::OUString maOldName;
    rtl::OUString maNewName;
};
