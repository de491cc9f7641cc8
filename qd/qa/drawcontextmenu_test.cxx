// The draw view shell's context menus, opened by posted context menu commands: the menu follows
// what is marked, the chosen entry runs through the dispatcher, from the keyboard the menu opens
// over the marked objects inside the window, and during a drag no menu opens.
#include "drawediting.hxx"

#include <view/bezierobjectbar.hxx>

#include <appframe/commonslots.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/menu.hxx>
#include <popupscript.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/obj3d.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DrawContextMenu : public qdtest::DrawEditingFixture
{
protected:
    void TearDown() override
    {
        PopupMenu::ResetScript();
        DrawEditingFixture::TearDown();
    }
    /** A context menu request at the pixel of the view window (from the mouse) or from the
        keyboard; the entries of the menu that opened, none when none did. */
    std::vector<sal_uInt16> contextMenu(const Point& rPixel, bool bMouse, sal_uInt16 nChoice)
    {
        std::vector<sal_uInt16> aItems;
        quortest::ScriptPopupMenus(aItems, nChoice);
        if (!bMouse)
            win().GrabFocus();
        mpFrame->GetWindow().DispatchCommand(
            CommandEvent(bMouse ? top(rPixel) : Point(), COMMAND_CONTEXTMENU, bMouse));
        settle();
        mpMenuWindow = PopupMenu::GetLastExecuteWindow();
        maMenuPos = PopupMenu::GetLastExecutePos();
        PopupMenu::ResetScript();
        return aItems;
    }
    /** Where the last menu opened. */
    ::Window* mpMenuWindow = nullptr;
    Point maMenuPos;
};

using Items = std::vector<sal_uInt16>;

TEST_F(DrawContextMenu, TheMenuFollowsWhatIsMarked)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(90, 80));
    QdrObject* pSecond = drawRect(Point(140, 40), Point(190, 80));
    auto* pText = new QdrRectObj(OBJ_TEXT, logicRect(Point(240, 40), Point(300, 70)));
    page().InsertObject(pText);
    auto* pGroupless = new QdrRectObj(OBJ_CAPTION, logicRect(Point(40, 200), Point(90, 240)));
    page().InsertObject(pGroupless);

    struct Case
    {
        std::vector<QdrObject*> aMarked;
        sal_uInt16 nMenu;
    };
    const Case aCases[] = {
        {{}, 20045},           {{pRect}, 20044},          {{pText}, 20043},
        {{pGroupless}, 20043}, {{pRect, pSecond}, 20049},
    };
    for (const Case& c : aCases)
    {
        view().UnmarkAllObj();
        for (QdrObject* p : c.aMarked)
            view().MarkObj(p, view().GetQdrPageView());
        EXPECT_EQ(c.nMenu, mpShell->GetContextMenuId()) << c.aMarked.size();
    }
    // An open text has the text menu.
    view().UnmarkAllObj();
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    EXPECT_EQ(20054, mpShell->GetContextMenuId());
    view().QdrEndTextEdit();
}

TEST_F(DrawContextMenu, AMarkedGluePointAndEditedPointsHaveTheirMenus)
{
    // A marked glue point under the pointer: the glue point menu, whose exits act on it.
    QdrObject* pRect = drawRect(Point(40, 40), Point(140, 120));
    ASSERT_TRUE(pRect);
    ASSERT_EQ(run(u".orv:GlueEditMode"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    QdrGluePoint aPoint;
    aPoint.SetAbsolutePos(logic(Point(90, 80)), *pRect);
    const sal_uInt16 nId = pRect->ForceGluePointList()->Insert(aPoint);
    const sal_uInt16 nGlueId = (*pRect->GetGluePointList())[nId].GetId();
    const Items aGlueMenu{27314, 27316, 27315, 27317, 27303, 27306,
                          27305, 27307, 27309, 27308, 27310};
    struct Case
    {
        const char* what;
        bool bMarked;
        Point aAt;
        sal_uInt16 nMenu;
    };
    const Case aCases[] = {
        {"the marked point", true, Point(90, 80), 20392},
        {"a point not marked", false, Point(90, 80), 20044},
        {"beside the marked point", true, Point(50, 110), 20044},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        view().UnmarkAllGluePoints();
        if (c.bMarked)
        {
            ASSERT_TRUE(view().MarkGluePoint(pRect, nGlueId));
        }
        moveTo(c.aAt);
        std::vector<sal_uInt16> aItems;
        quortest::ScriptPopupMenus(aItems, 0);
        mpFrame->GetWindow().DispatchCommand(CommandEvent(top(c.aAt), COMMAND_CONTEXTMENU, true));
        settle();
        PopupMenu::ResetScript();
        EXPECT_EQ(aItems == aGlueMenu, c.nMenu == 20392);
    }
    view().UnmarkAllGluePoints();
    ASSERT_TRUE(view().MarkGluePoint(pRect, nGlueId));
    moveTo(Point(90, 80));
    EXPECT_EQ(contextMenu(Point(90, 80), true, 27314), aGlueMenu);
    EXPECT_EQ((*pRect->GetGluePointList())[nId].GetEscDir(), QDRESC_LEFT);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);

    // A path whose points are edited: the point menu; Close Bezier closes it.
    Polygon aLine;
    for (const Point& r : {Point(2000, 4000), Point(4000, 4000), Point(6000, 6000)})
        aLine.Insert(POLY_APPEND, r);
    auto* pPath = new QdrPathObj(OBJ_PLIN, PolyPolygon(aLine));
    pPath->SetModel(&maDoc);
    ASSERT_TRUE(view().InsertObjectAtView(pPath));
    view().UnmarkAllObj();
    view().MarkObj(pPath, view().GetQdrPageView());
    EXPECT_EQ(mpShell->GetContextMenuId(), 20063) << "frame handles: the line's menu";
    ASSERT_EQ(run(u".orv:ToggleObjectBezierMode"), QfxDispatchError::None);
    ASSERT_EQ(view().GetContext(), QDRCONTEXT_POINTEDIT);
    EXPECT_EQ(mpShell->GetContextMenuId(), 20047);
    // The bar's shell the tool bar manager stacks for point editing.
    qd::BezierObjectBar aBar(mpShell.get(), &view());
    mpDispatcher->Push(aBar);
    const Point aOnPath = win().LogicToPixel(Point(4000, 4000));
    EXPECT_EQ(contextMenu(aOnPath, true, 10122),
              (Items{10121, 10119, 10120, 27065, 27066, 10123, 27067, 10122, 10127, 27030}));
    EXPECT_TRUE(pPath->IsClosedObj());
    mpDispatcher->Pop(aBar);
    mpDispatcher->Flush();
}

TEST_F(DrawContextMenu, ASceneInAnEnteredGroupOffersToLeaveIt)
{
    auto* pScene = new E3dScene;
    pScene->Insert3DObj(new E3dCubeObj);
    auto* pGroup = new QdrObjGroup;
    pGroup->GetSubList()->InsertObject(pScene);
    pGroup->GetSubList()->InsertObject(new QdrRectObj(logicRect(Point(40, 40), Point(90, 80))));
    page().InsertObject(pGroup);
    view().MarkObj(pGroup, view().GetQdrPageView());
    ASSERT_TRUE(view().EnterMarkedGroup());
    view().UnmarkAllObj();
    view().MarkObj(pScene, view().GetQdrPageView());
    EXPECT_EQ(mpShell->GetContextMenuId(), 20065);
    EXPECT_EQ(contextMenu(Point(), false, 27097), (Items{5710, 5711, 5713, 27097}));
    EXPECT_FALSE(view().IsGroupEntered());
}

TEST_F(DrawContextMenu, TheChosenEntryRunsAndIsUndone)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(90, 80));
    drawRect(Point(140, 40), Point(190, 80));
    view().UnmarkAllObj();
    maUndoManager.Clear();

    // Nothing marked: the page's menu; Select All marks both.
    EXPECT_EQ((Items{5712, 5723, 27014}), contextMenu(Point(300, 300), true, 5723));
    EXPECT_EQ(2u, marked());

    view().UnmarkAllObj();
    view().MarkObj(pRect, view().GetQdrPageView());
    EXPECT_EQ((Items{5710, 5711, 5712, 5713, 10286, 10287}),
              contextMenu(Point(60, 60), true, 5713));
    EXPECT_EQ(1u, page().GetObjCount());
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount());
    maUndoManager.Undo();
    EXPECT_EQ(2u, page().GetObjCount());

    // Closed without a choice: nothing happens.
    view().MarkObj(page().GetObj(0), view().GetQdrPageView());
    contextMenu(Point(60, 60), true, 0);
    EXPECT_EQ(2u, page().GetObjCount());
}

TEST_F(DrawContextMenu, FromTheKeyboardItOpensOverTheMarkedObjectsInsideTheWindow)
{
    const Size aSize = win().GetOutputSizePixel();
    // Nothing marked: the middle of the window.
    contextMenu(Point(), false, 0);
    EXPECT_EQ(&win(), mpMenuWindow);
    EXPECT_EQ(Point(aSize.Width() / 2, aSize.Height() / 2), maMenuPos);

    QdrObject* pRect = drawRect(Point(40, 40), Point(90, 80));
    view().MarkObj(pRect, view().GetQdrPageView());
    contextMenu(Point(), false, 0);
    const Point aCentre = win().LogicToPixel(pRect->GetLogicRect().Center());
    EXPECT_EQ(aCentre, maMenuPos);

    // Moved far beyond the window's right and bottom edges: the menu stays inside.
    pRect->Move(Size(win().PixelToLogic(Size(4000, 4000))));
    contextMenu(Point(), false, 0);
    EXPECT_EQ(Point(aSize.Width(), aSize.Height()), maMenuPos);
}

TEST_F(DrawContextMenu, ItemsShowTheirCommandsStates)
{
    // Nothing marked, nothing on the clipboard: Paste shows disabled, the others as the
    // dispatcher says their commands are.
    std::vector<std::pair<sal_uInt16, bool>> aShown;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
                if (const sal_uInt16 nId = rMenu.GetItemId(nPos))
                    aShown.emplace_back(nId, rMenu.IsItemEnabled(nId));
            return sal_uInt16(0);
        });
    mpFrame->GetWindow().DispatchCommand(
        CommandEvent(top(Point(80, 80)), COMMAND_CONTEXTMENU, true));
    PopupMenu::ResetScript();
    ASSERT_FALSE(aShown.empty());
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    bool bPasteSeen = false;
    for (const auto& [nId, bEnabled] : aShown)
    {
        const QfxPoolItem* pState = nullptr;
        const QfxItemState eState = rDispatcher.QueryState(nId, pState);
        EXPECT_EQ(bEnabled, eState != QFX_ITEM_DISABLED && eState != QFX_ITEM_UNKNOWN) << nId;
        if (nId == SID_PASTE)
        {
            bPasteSeen = true;
            EXPECT_FALSE(bEnabled);
        }
    }
    EXPECT_TRUE(bPasteSeen);
}

TEST_F(DrawContextMenu, DuringADragNoMenuOpens)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(90, 80));
    view().MarkObj(pRect, view().GetQdrPageView());
    press(Point(60, 60));
    moveTo(Point(80, 80));
    ASSERT_TRUE(view().IsAction());
    // No script is called: a menu would be a test failure of its own.
    PopupMenu::SetScript(
        [](PopupMenu&) -> sal_uInt16
        {
            ADD_FAILURE() << "a menu opened during the drag";
            return 0;
        });
    mpFrame->GetWindow().DispatchCommand(
        CommandEvent(top(Point(80, 80)), COMMAND_CONTEXTMENU, true));
    PopupMenu::ResetScript();
    release(Point(80, 80));
}

TEST_F(DrawContextMenu, ADateFieldInTheEditedTextHasItsFieldPopupWhichChangesIt)
{
    auto* pText = new QdrRectObj(OBJ_TEXT, logicRect(Point(40, 40), Point(300, 90)));
    page().InsertObject(pText);
    view().MarkObj(pText, view().GetQdrPageView());
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    OutlinerView& rOLV = *view().GetTextEditOutlinerView();
    rOLV.InsertText(rtl::OUString(u"On "));
    rOLV.InsertField(QvxFieldItem(QvxDateField(Date(Date::EMPTY), QVXFIELDTYPE_VAR, 5)));
    const auto dateAt = [&]()
    {
        const QvxFieldItem* pItem = rOLV.GetFieldAtSelection();
        return pItem ? dynamic_cast<const QvxDateField*>(pItem->GetField()) : nullptr;
    };
    // The caret before the field.
    rOLV.SetSelection(ESelection(0, 3, 0, 3));
    ASSERT_TRUE(dateAt());

    // Closed without a choice: the field stays; the menu is the field's, not the text's.
    EXPECT_EQ(contextMenu(Point(100, 60), true, 0), (Items{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(maMenuPos, Point(100, 60));
    ASSERT_TRUE(dateAt());
    EXPECT_EQ(dateAt()->GetType(), QVXFIELDTYPE_VAR);

    // "Fixed" from the keyboard: the menu at (20, 20); the field is replaced, the caret kept.
    contextMenu(Point(), false, 1);
    EXPECT_EQ(maMenuPos, Point(20, 20));
    EXPECT_EQ(rOLV.GetSelection(), ESelection(0, 3, 0, 3));
    ASSERT_TRUE(dateAt());
    EXPECT_EQ(dateAt()->GetType(), QVXFIELDTYPE_FIX);
    EXPECT_EQ(dateAt()->GetFormat(), 5);
    EXPECT_EQ(view().GetTextEditOutliner()->GetText(0).getLength(), 4) << "one field, not two";
    view().QdrEndTextEdit();
}

TEST_F(DrawContextMenu, AMarkedWordOfTheEditedTextHasTheSpellingPopupWhichLocksInput)
{
    auto* pText = new QdrRectObj(OBJ_TEXT, logicRect(Point(40, 40), Point(300, 90)));
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    rPara.aText = rtl::OUString(u"a qzxwv word");
    rPara.aWrongs = {EEWrongRange{2, 7}}; // as the online spelling marked it
    pText->SetOutlinerParaObject(new OutlinerParaObject(aEdit));
    page().InsertObject(pText);
    view().MarkObj(pText, view().GetQdrPageView());
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    OutlinerView& rOLV = *view().GetTextEditOutlinerView();

    // The caret beside the word: the text menu (cut, copy, paste).
    rOLV.SetSelection(ESelection(0, 10));
    EXPECT_EQ(contextMenu(Point(), false, 0), (Items{5710, 5711, 5712}));

    // In the word: the spelling popup, with input locked while it is open.
    rOLV.SetSelection(ESelection(0, 4));
    bool bLocked = false;
    std::vector<sal_uInt16> aIds;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            bLocked = mpShell->HasInputLock();
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aIds.push_back(rMenu.GetItemId(i));
            return EditView::SPELL_MENU_IGNORE;
        });
    win().GrabFocus();
    mpFrame->GetWindow().DispatchCommand(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    settle();
    EXPECT_TRUE(bLocked);
    EXPECT_FALSE(mpShell->HasInputLock());
    EXPECT_EQ(aIds, (Items{EditView::SPELL_MENU_IGNORE, EditView::SPELL_MENU_DIALOG}));
    // Ignored: its marks go (this fixture's document has no presentation document shell to
    // tell).
    EXPECT_TRUE(view().GetTextEditOutliner()->GetWrongList(0).empty());
    EXPECT_EQ(view().GetTextEditOutliner()->GetText(0), rtl::OUString(u"a qzxwv word"));
    view().QdrEndTextEdit();
}
} // namespace
