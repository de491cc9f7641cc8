// The undo action of a page's name, layout and background layer visibility.
#pragma once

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

/** The name a page shows: a slide's own name, else the one made from its title or number; a
    master's is the name of its layout. */
rtl::OUString ShownPageName(QdPage& rPage);

/** Whether a page or master of the document goes by the name: the document's lookup finds the
    names slides show (made from titles or numbers), so a name a page bears as its own is looked
    for as well. */
bool IsPageNameTaken(const QdDrawDocument& rDoc, const rtl::OUString& rName);

/** Renames a slide with its notes page, a notes or handout page, or a master's layout, as one
    undo step; an empty name and one a page goes by are refused. True when the page shows the
    name afterwards (the document is then changed). */
bool RenamePageWithUndo(QdDrawDocument& rDoc, QdPage& rPage, const rtl::OUString& rName);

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

/** Renaming a master page's layout, the style sheets and pages that carry it with it. */
class RenameLayoutTemplateUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** The old name may be a full layout name; its part before the separator is kept. */
    RenameLayoutTemplateUndoAction(QdDrawDocument* pDoc, const rtl::OUString& rOldLayoutName,
                                   const rtl::OUString& rNewName);
    void Undo() override;
    void Redo() override;

private:
    rtl::OUString maOldName;
    rtl::OUString maNewName;
};
