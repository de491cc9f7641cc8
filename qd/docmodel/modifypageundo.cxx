// The undo actions of a page's name, auto layout and background layer visibility, of a layout
// template's name, and the renaming of a page with undo.

#include <docmodel/modifypageundo.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/docviewhooks.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <shapekit/svdlayer.hxx>

namespace
{
using qd::SID_SWITCHPAGE;
// Changes a page's name, auto layout and background layer visibility and records how to take the
// change back. RenamePageWithUndo hands an action to the document's undo manager before it touches
// the page, because the page action's constructor reads the old values from the page itself. Undo
// and Redo pass the old or new set of values to one shared apply, which holds the page weakly and
// gives up quietly if it is gone. Masters take another path: their shown name belongs to the
// layout, so that action keeps only names and works through the document.
constexpr sal_uInt16 STR_UNDO_MODIFY_PAGE = 20683;
} // namespace

BackgroundLayerIds BackgroundLayerIds::Of(const QdDrawDocument& rDoc)
{
    // The layers are looked up by name, using the resource strings, and the ids are fetched anew
    // at each use instead of being kept in the undo action.
    const QdrLayerAdmin& rAdmin = rDoc.GetLayerAdmin();
    return {rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString(), false),
            rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false)};
}

SetOfByte VisibleMasterLayersOf(const QdrPage& rPage)
{
    return rPage.TRG_HasMasterPage() ? rPage.TRG_GetMasterPageVisibleLayers() : SetOfByte(true);
}

QdPage* NotesPageOf(const QdDrawDocument& rDoc, const QdPage& rPage)
{
    // For a slide numbered 3 the candidate is page 4; with a page count of 4 the highest number is
    // 3, so the result is null. Only the position is tested, not the kind of page found, so
    // callers ask for this on PK_STANDARD pages only.
    const sal_uInt16 nNotes = rPage.GetPageNum() + 1;
    return dynamic_cast<QdPage*>(nNotes < rDoc.GetPageCount() ? rDoc.GetPage(nNotes) : nullptr);
}

rtl::OUString ShownPageName(QdPage& rPage)
{
    if (rPage.IsMasterPage())
        return QdLayoutMasterName(rPage.GetLayoutName());
    return rPage.GetRealName().isEmpty() ? rPage.GetName() : rPage.GetRealName();
}

bool IsPageNameTaken(const QdDrawDocument& rDoc, const rtl::OUString& rName)
{
    bool bMaster = false;
    // 0xFFFF is the lookup's answer for "not found". Whether the match was a master does not
    // matter here, so bMaster is only there to satisfy the call.
    if (rDoc.FindPageNumberByName(rName, bMaster) != 0xFFFF)
        return true;
    // Own names are compared exactly, including case. The loop runs over all pages of the
    // document, so the name of a notes page blocks a new name just as a slide's does.
    for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
        if (static_cast<const QdPage*>(rDoc.GetPage(i))->GetRealName() == rName)
            return true;
    for (sal_uInt16 i = 0; i < rDoc.GetMasterPageCount(); ++i)
        if (static_cast<const QdPage*>(rDoc.GetMasterPage(i))->GetRealName() == rName)
            return true;
    return false;
}

bool RenamePageWithUndo(QdDrawDocument& rDoc, QdPage& rPage, const rtl::OUString& rName)
{
    // The page being renamed is not left out of the search, so giving it the name it already bears
    // is refused too. Nothing has been recorded or changed at this point.
    if (rName.isEmpty() || IsPageNameTaken(rDoc, rName))
        return false;
    QfxUndoManager* pManager = rDoc.GetQdrUndoManager();
    if (rPage.IsMasterPage())
    {
        // Copied by value, since the rename below changes the page's layout name while the old one
        // is still needed as the key.
        const rtl::OUString aLayoutName = rPage.GetLayoutName();
        if (pManager)
            pManager->AddUndoAction(new RenameLayoutTemplateUndoAction(&rDoc, aLayoutName, rName));
        rDoc.RenameLayoutTemplate(aLayoutName, rName);
    }
    else
    {
        // The current layout and visibility are passed on as the new values, so old and new differ
        // in the name alone. The action must be built before SetName, or it would record the new
        // name as the old one.
        const BackgroundLayerIds aIds = BackgroundLayerIds::Of(rDoc);
        const SetOfByte aVisible = VisibleMasterLayersOf(rPage);
        if (pManager)
            pManager->AddUndoAction(new ModifyPageUndoAction(
                pManager, &rDoc, &rPage, rName, rPage.GetAutoLayout(),
                aVisible.IsSet(aIds.nBackground), aVisible.IsSet(aIds.nBackgroundObjects)));
        rPage.SetName(rName);
        if (rPage.GetPageKind() == PK_STANDARD)
            if (QdPage* pNotes = NotesPageOf(rDoc, rPage))
                pNotes->SetName(rName);
    }
    // Success is judged by what the page shows and not by the calls made; the document is marked
    // as changed only after this test.
    if (ShownPageName(rPage) != rName)
        return false;
    rDoc.SetChanged(true);
    return true;
}

TYPEINIT1(ModifyPageUndoAction, QdUndoAction);

// Must run while the page still has its old state, and needs a valid page. For a master the old
// name and visibility stay at their defaults, which does no harm because apply leaves both alone
// on masters.
ModifyPageUndoAction::ModifyPageUndoAction(QfxUndoManager* pManager, QdDrawDocument* pDoc,
                                           QdPage* pPage, const rtl::OUString& rNewName,
                                           AutoLayout eNewLayout, bool bNewBackground,
                                           bool bNewBackgroundObjects)
    : QdUndoAction(pDoc), mpManager(pManager), mxPage(pPage), maNewName(rNewName),
      meOldLayout(pPage->GetAutoLayout()), meNewLayout(eNewLayout), mbNewBackground(bNewBackground),
      mbNewBackgroundObjects(bNewBackgroundObjects)
{
    if (!pPage->IsMasterPage())
    {
        maOldName = pPage->GetRealName();
        const BackgroundLayerIds aIds = BackgroundLayerIds::Of(*pDoc);
        const SetOfByte aVisible = pPage->TRG_GetMasterPageVisibleLayers();
        mbOldBackground = aVisible.IsSet(aIds.nBackground);
        mbOldBackgroundObjects = aVisible.IsSet(aIds.nBackgroundObjects);
    }
    SetComment(QdResId(STR_UNDO_MODIFY_PAGE).toString());
}

void ModifyPageUndoAction::apply(const rtl::OUString& rName, AutoLayout eLayout, bool bBackground,
                                 bool bBackgroundObjects, bool bRedo)
{
    // The page may have gone with a later action that was not undone with this one.
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage || !mpDoc)
        return;
    // Marks on the page's objects would point at objects the layout may replace.
    if (auto pUnmark = qd::GetDocumentViewHooks().mpUnmarkActiveView)
        pUnmark(*mpDoc);

    // This is the only step that depends on the direction: redo and undo set the layout through
    // different calls.
    if (bRedo)
        pPage->SetAutoLayoutValue(eLayout);
    else
        pPage->SetAutoLayout(eLayout, false, false);

    if (!pPage->IsMasterPage())
    {
        // An action that changes only the layout or the visibility skips this, and so leaves the
        // name of the notes page alone as well.
        if (pPage->GetRealName() != rName)
        {
            pPage->SetName(rName);
            if (pPage->GetPageKind() == PK_STANDARD)
                if (QdPage* pNotes = NotesPageOf(*mpDoc, *pPage))
                    pNotes->SetName(rName);
        }
        const BackgroundLayerIds aIds = BackgroundLayerIds::Of(*mpDoc);
        // The set starts empty and replaces the page's whole set: with the background on and its
        // objects off, nBackground is the only layer left visible.
        SetOfByte aVisible;
        aVisible.Set(aIds.nBackground, bBackground);
        aVisible.Set(aIds.nBackgroundObjects, bBackgroundObjects);
        pPage->TRG_SetMasterPageVisibleLayers(aVisible);
    }
    // The switch is queued and runs after this step has returned. Without a current frame the page
    // is still changed, just not shown anew.
    if (QfxViewFrame* pFrame = QfxViewFrame::Current())
        if (QfxDispatcher* pDispatcher = pFrame->GetDispatcher())
            pDispatcher->Execute(SID_SWITCHPAGE, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}

void ModifyPageUndoAction::Undo()
{
    apply(maOldName, meOldLayout, mbOldBackground, mbOldBackgroundObjects, false);
}

void ModifyPageUndoAction::Redo()
{
    apply(maNewName, meNewLayout, mbNewBackground, mbNewBackgroundObjects, true);
}

TYPEINIT1(RenameLayoutTemplateUndoAction, QdUndoAction);

// The old name is cut to its bare part because Undo passes it as the new name, while the key that
// finds the layout is built as a full name.
RenameLayoutTemplateUndoAction::RenameLayoutTemplateUndoAction(QdDrawDocument* pDoc,
                                                               const rtl::OUString& rOldLayoutName,
                                                               const rtl::OUString& rNewName)
    : QdUndoAction(pDoc), maOldName(QdLayoutMasterName(rOldLayoutName)), maNewName(rNewName)
{
    SetComment(QdResId(STR_UNDO_MODIFY_PAGE).toString());
}

void RenameLayoutTemplateUndoAction::Undo()
{
    // The key must be the name in force at the moment. After a rename from A to B, undo looks up
    // the full name of B and sets A; redo looks up the full name of A and sets B.
    if (mpDoc)
        mpDoc->RenameLayoutTemplate(QdLayoutFullName(maNewName), maOldName);
}

void RenameLayoutTemplateUndoAction::Redo()
{
    if (mpDoc)
        mpDoc->RenameLayoutTemplate(QdLayoutFullName(maOldName), maNewName);
}
