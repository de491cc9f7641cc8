// Undo of object changes through the module's undo factory and undo manager: the actions also
// restore presentation kinds, user calls, empty-placeholder state and keep the page's layout
// still while they run.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/undofactory.hxx>
#include <docmodel/undoobjects.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

/** A page that records the layout lock it sees whenever one of its objects tells it of a
    change, and can be made to fail there. */
class WatchingPage : public QdPage
{
public:
    using QdPage::QdPage;

    void Changed(const QdrObject& rObj, QdrUserCallType eType,
                 const Rectangle& rOldBoundRect) override
    {
        // Recorded before the throw below, so a notification that fails is counted too. The base
        // class reacts only when nothing is thrown.
        maLocks.push_back(GetLayoutLockCount());
        if (mbThrow)
            throw std::runtime_error("changed");
        QdPage::Changed(rObj, eType, rOldBoundRect);
    }

    std::vector<sal_uInt32> maLocks;
    bool mbThrow = false;
};

// Makes a text of one paragraph. The result is a new object that the tests pass on to
// SetOutlinerParaObject.
OutlinerParaObject* makeText(const char16_t* pText)
{
    EditTextObject t;
    EEParaData aPara;
    aPara.aText = rtl::OUString(pText);
    t.paras().push_back(aPara);
    return new OutlinerParaObject(t);
}

// Gives the first paragraph only, and an empty string for an object without text or without
// paragraphs.
rtl::OUString textOf(const QdrObject& rObj)
{
    const OutlinerParaObject* t = rObj.GetOutlinerParaObject();
    return t && t->GetTextObject().GetParagraphCount() ? t->GetTextObject().GetText(0)
                                                       : rtl::OUString();
}

/** A model with the module's factory and undo manager installed, and one slide. */
struct UndoFixture : ::testing::Test
{
    UndoFixture()
    {
        maModel.SetQdrUndoFactory(new qd::UndoFactory);
        // The manager is a member of the fixture and only lent to the model, while the factory is
        // created for the model.
        maModel.SetQdrUndoManager(&maManager);
        mpPage = new WatchingPage(maModel, nullptr, false);
        maModel.InsertPage(mpPage);
    }
    ~UndoFixture() override
    {
        // actions hold item sets of the model's pool
        maModel.SetQdrUndoManager(nullptr);
        // The model is detached first, because the manager is declared after it and so is
        // destroyed before it.
        maManager.Clear();
    }

    // Puts a new text object on the page, which owns it. For a kind other than PRESOBJ_NONE the
    // page also lists it as a presentation object and becomes its user call, so that it hears of
    // later changes. PRESOBJ_NONE gets neither, and any kind but the title is made as an outline
    // text.
    QdrTextObj* addPlaceholder(PresObjKind eKind,
                               const Rectangle& rRect = Rectangle(1000, 1000, 5999, 2999))
    {
        auto* pObj =
            new QdrRectObj(eKind == PRESOBJ_TITLE ? OBJ_TITLETEXT : OBJ_OUTLINETEXT, rRect);
        mpPage->InsertObject(pObj);
        if (eKind != PRESOBJ_NONE)
        {
            mpPage->InsertPresObj(pObj, eKind);
            pObj->SetUserCall(mpPage);
        }
        return pObj;
    }

    FmFormModel maModel;
    qd::UndoManager maManager;
    WatchingPage* mpPage = nullptr;
};

TEST_F(UndoFixture, UndoOfRemovalRestoresObjectKindAndUserCall)
{
    // The two operations differ in who owns the object while it is off the page: the action after
    // Delete, the caller after Remove.
    enum Op
    {
        Remove,
        Delete
    };
    struct Case
    {
        Op meOp;
        PresObjKind meKind;
    };
    const Case aCases[] = {{Delete, PRESOBJ_TITLE},
                           {Delete, PRESOBJ_OUTLINE},
                           {Delete, PRESOBJ_NONE},
                           {Remove, PRESOBJ_TITLE},
                           {Remove, PRESOBJ_NONE}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.meOp << " kind " << c.meKind);
        addPlaceholder(PRESOBJ_NONE); // something before it, so that the position matters
        QdrTextObj* pObj = addPlaceholder(c.meKind);
        addPlaceholder(PRESOBJ_NONE);
        // With one object before it and one behind, the position is neither the first nor the
        // last, so an undo that merely appended the object would be noticed.
        const sal_uInt32 nPos = pObj->GetOrdNum();
        QdrObjUserCall* const pCall = pObj->GetUserCall();

        QdrUndoFactory& rFactory = maModel.GetQdrUndoFactory();
        // Made while the object is still on the page with its kind and user call, since these are
        // what the undo has to bring back.
        maModel.AddUndo(c.meOp == Delete ? rFactory.CreateUndoDeleteObject(*pObj)
                                         : rFactory.CreateUndoRemoveObject(*pObj));
        // Holds the object after a Remove, which leaves it without an owner. In the Delete case
        // the pointer is given up again just below, or the object would be deleted twice.
        std::unique_ptr<QdrObject> pKept(mpPage->RemoveObject(nPos));
        if (c.meOp == Delete)
            pKept.release(); // the action owns it now
        // Cleared by hand so that the later check proves the undo restored the call rather than
        // found it untouched.
        pObj->SetUserCall(nullptr);
        ASSERT_FALSE(mpPage->IsPresObj(pObj));

        ASSERT_TRUE(maManager.Undo());
        EXPECT_EQ(mpPage->GetObj(nPos), pObj);
        EXPECT_EQ(mpPage->GetPresObjKind(pObj), c.meKind);
        EXPECT_EQ(mpPage->IsPresObj(pObj), c.meKind != PRESOBJ_NONE);
        if (c.meKind != PRESOBJ_NONE)
        {
            EXPECT_EQ(mpPage->GetPresObj(c.meKind), pObj);
        }
        EXPECT_EQ(pObj->GetUserCall(), pCall);

        ASSERT_TRUE(maManager.Redo());
        // The object that stood behind it has moved up to this position, so the comparison is with
        // a real neighbour.
        EXPECT_NE(mpPage->GetObj(nPos), pObj);
        EXPECT_FALSE(mpPage->IsPresObj(pObj));
        EXPECT_EQ(pObj->GetUserCall(), nullptr);

        // A second undo shows that the redo stored nothing wrong and that the action can go back
        // and forth.
        ASSERT_TRUE(maManager.Undo()); // and back once more
        EXPECT_EQ(mpPage->GetObj(nPos), pObj);
        EXPECT_EQ(mpPage->GetPresObjKind(pObj), c.meKind);
        // Without this the Remove case would delete an object the page owns. In the Delete case
        // the pointer is already empty and nothing happens.
        pKept.release(); // the page owns it again

        // The actions go before the objects they refer to, and the empty page gives the next case
        // the same positions.
        maManager.Clear();
        mpPage->Clear();
    }
}

TEST_F(UndoFixture, UndoOfReplacementRestoresThePlaceholder)
{
    QdrTextObj* pTitle = addPlaceholder(PRESOBJ_TITLE);
    auto* pOther = new QdrRectObj(Rectangle(0, 0, 99, 99));
    // Has to be made before the replacement, while the title is still listed on the page.
    maModel.AddUndo(maModel.GetQdrUndoFactory().CreateUndoReplaceObject(*pTitle, *pOther));
    mpPage->ReplaceObject(pOther, pTitle->GetOrdNum()); // the action owns the title while replaced
    ASSERT_EQ(mpPage->GetPresObj(PRESOBJ_TITLE), nullptr);

    ASSERT_TRUE(maManager.Undo());
    EXPECT_EQ(mpPage->GetObj(0), pTitle);
    EXPECT_EQ(mpPage->GetPresObj(PRESOBJ_TITLE), pTitle);
    // Being back on the page is not enough: without the user call the page would no longer hear of
    // changes to its title.
    EXPECT_EQ(pTitle->GetUserCall(), mpPage);
    ASSERT_TRUE(maManager.Redo());
    EXPECT_EQ(mpPage->GetObj(0), pOther);
    EXPECT_EQ(mpPage->GetPresObj(PRESOBJ_TITLE), nullptr);
}

TEST_F(UndoFixture, ActionsOfADeadObjectDoNothing)
{
    using Make = std::function<QfxUndoAction*(QdrObject&)>;
    QdrUndoFactory& rFactory = maModel.GetQdrUndoFactory();
    // Four actions come from the factory and two are built directly. Each is made for a live
    // title, which is then deleted under it.
    const std::vector<std::pair<const char*, Make>> aMakers = {
        {"geo", [&](QdrObject& o) { return rFactory.CreateUndoGeoObject(o); }},
        {"attr", [&](QdrObject& o) { return rFactory.CreateUndoAttrObject(o, true, true); }},
        {"remove", [&](QdrObject& o) { return rFactory.CreateUndoRemoveObject(o); }},
        {"text", [&](QdrObject& o) { return rFactory.CreateUndoObjectSetText(o, 0); }},
        {"usercall", [](QdrObject& o) { return new qd::UndoObjectUserCall(o); }},
        {"kind", [](QdrObject& o) { return new qd::UndoObjectPresentationKind(o); }},
    };
    for (const auto& [name, make] : aMakers)
    {
        SCOPED_TRACE(name);
        QdrTextObj* pObj = addPlaceholder(PRESOBJ_TITLE);
        // Kept outside the manager so that Undo and Redo can be called on it directly.
        std::unique_ptr<QfxUndoAction> pAction(make(*pObj));
        delete mpPage->RemoveObject(pObj->GetOrdNum());
        // Takes the place of the dead object. An action that worked by position, or restored the
        // kind regardless, would show up as a changed object count or a title on the page.
        addPlaceholder(PRESOBJ_OUTLINE);
        pAction->Undo();
        pAction->Redo();
        EXPECT_EQ(mpPage->GetObjCount(), 1u);
        EXPECT_EQ(mpPage->GetPresObj(PRESOBJ_TITLE), nullptr);
        mpPage->Clear();
    }
}

TEST_F(UndoFixture, RedoOfATextChangeRestoresTheEmptyStateBeforeTheUndo)
{
    for (bool bEmptyBeforeUndo : {true, false})
    {
        SCOPED_TRACE(bEmptyBeforeUndo);
        QdrTextObj* pTitle = addPlaceholder(PRESOBJ_TITLE);
        pTitle->SetOutlinerParaObject(makeText(u"Click to add title"));
        pTitle->SetEmptyPresObj(true);

        // Made before the text is replaced, so it holds the prompt as the old text.
        maModel.AddUndo(maModel.GetQdrUndoFactory().CreateUndoObjectSetText(*pTitle, 0));
        pTitle->SetOutlinerParaObject(makeText(u"Budget"));
        pTitle->SetEmptyPresObj(false);

        // This is the state the undo meets and has to remember. Both values are tried, although
        // the text is a real one in either case.
        pTitle->SetEmptyPresObj(bEmptyBeforeUndo);
        ASSERT_TRUE(maManager.Undo());
        EXPECT_EQ(textOf(*pTitle), rtl::OUString(u"Click to add title"));
        // Turned to the opposite, so a redo that left the flag alone would fail. With true before
        // the undo, the flag is false here and the redo must make it true again.
        pTitle->SetEmptyPresObj(!bEmptyBeforeUndo); // whatever happens meanwhile
        ASSERT_TRUE(maManager.Redo());
        EXPECT_EQ(textOf(*pTitle), rtl::OUString(u"Budget"));
        EXPECT_EQ(pTitle->IsEmptyPresObj(), bEmptyBeforeUndo);

        maManager.Clear();
        mpPage->Clear();
    }
}

TEST_F(UndoFixture, GeometryAndAttributeUndoRunUnderTheLayoutLock)
{
    QdrTextObj* pTitle = addPlaceholder(PRESOBJ_TITLE);
    const Rectangle aBefore = pTitle->GetLogicRect();
    QdrUndoFactory& rFactory = maModel.GetQdrUndoFactory();

    // Changed by the user, the placeholder would leave the auto layout: change it quietly.
    pTitle->SetUserCall(nullptr);
    maModel.AddUndo(rFactory.CreateUndoGeoObject(*pTitle));
    // Shifts the corner from (1000, 1000) to (1500, 1700), the point the redo has to reach again.
    pTitle->Move(Size(500, 700));
    maModel.AddUndo(rFactory.CreateUndoAttrObject(*pTitle));
    // Sets the attributes the title already has. The action alone matters here, since its undo and
    // redo still tell the page of a change.
    pTitle->SetMergedItemSet(pTitle->GetMergedItemSet());
    // Given back before the undo, otherwise the page would not be told and would record no lock.
    pTitle->SetUserCall(mpPage);

    // Drops what was recorded during the setup, so that the four entries below come from undo and
    // redo alone.
    mpPage->maLocks.clear();
    ASSERT_TRUE(maManager.Undo(2));
    EXPECT_EQ(pTitle->GetLogicRect(), aBefore);
    ASSERT_TRUE(maManager.Redo(2));
    EXPECT_EQ(pTitle->GetLogicRect().TopLeft(), Point(1500, 1700));
    ASSERT_EQ(mpPage->maLocks.size(), 4u); // attr undo, geo undo, geo redo, attr redo
    // One means that the lock is held while the page is told, and that it is not taken twice.
    // Without it the page would treat the undo as a change by the user.
    for (sal_uInt32 nLock : mpPage->maLocks)
        EXPECT_EQ(nLock, 1u);
    EXPECT_EQ(mpPage->GetLayoutLockCount(), 0u);
    EXPECT_EQ(pTitle->GetUserCall(), mpPage); // still part of the auto layout

    // The lock is released also when the page fails while being told.
    mpPage->mbThrow = true;
    // The newest action, the attribute change, meets the failing page. Its exception gets through,
    // but a lock left behind would keep the layout still from then on.
    EXPECT_THROW(maManager.Undo(), std::runtime_error);
    EXPECT_EQ(mpPage->GetLayoutLockCount(), 0u);
    // Switched off so that no later notification throws while the fixture is taken down.
    mpPage->mbThrow = false;
}

TEST_F(UndoFixture, PresentationKindAndUserCallActionsSwapStates)
{
    QdrTextObj* pObj = addPlaceholder(PRESOBJ_TITLE);
    // Both actions record the state at their construction: the title kind, and the page as user
    // call.
    qd::UndoObjectPresentationKind aWasTitle(*pObj);
    qd::UndoObjectUserCall aHadPage(*pObj);
    EXPECT_EQ(aWasTitle.GetOldKind(), PRESOBJ_TITLE);

    // Taken off the list under the old kind before it is listed under the new one.
    mpPage->RemovePresObj(pObj);
    mpPage->InsertPresObj(pObj, PRESOBJ_OUTLINE);
    pObj->SetUserCall(nullptr);

    // The undo also has to note the state it replaces, the outline kind and the empty user call,
    // because that is what the redo brings back.
    aWasTitle.Undo();
    aHadPage.Undo();
    EXPECT_EQ(mpPage->GetPresObjKind(pObj), PRESOBJ_TITLE);
    EXPECT_EQ(pObj->GetUserCall(), mpPage);
    aWasTitle.Redo();
    aHadPage.Redo();
    EXPECT_EQ(mpPage->GetPresObjKind(pObj), PRESOBJ_OUTLINE);
    EXPECT_EQ(pObj->GetUserCall(), nullptr);

    // An object that was no presentation object leaves the list again on undo.
    QdrTextObj* pPlain = addPlaceholder(PRESOBJ_NONE);
    qd::UndoObjectPresentationKind aWasNone(*pPlain);
    mpPage->InsertPresObj(pPlain, PRESOBJ_TEXT);
    aWasNone.Undo();
    EXPECT_FALSE(mpPage->IsPresObj(pPlain));
    // The redo lists the object under the kind it had just before the undo, not under the one at
    // construction.
    aWasNone.Redo();
    EXPECT_EQ(mpPage->GetPresObjKind(pPlain), PRESOBJ_TEXT);
}

TEST_F(UndoFixture, ManagerKeepsTheNewestTwentyActions)
{
    QdrTextObj* pObj = addPlaceholder(PRESOBJ_NONE);
    for (int i = 0; i < 25; ++i)
    {
        // Made ahead of each move, so that it holds the place from which the move starts.
        maModel.AddUndo(maModel.GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
        pObj->Move(Size(100, 0));
    }
    EXPECT_EQ(maManager.GetUndoActionCount(), 20u);
    int nUndone = 0;
    // Undo answers false when nothing is left, which ends the loop.
    while (maManager.Undo())
        ++nUndone;
    EXPECT_EQ(nUndone, 20);
    // The moves bring the left edge from 1000 to 3500. Undoing the newest twenty takes back 2000
    // and leaves 1500, the place after the first five.
    EXPECT_EQ(pObj->GetLogicRect().Left(), 1000 + 5 * 100);
}

/** A presentation with its first pages and layouts, the module's factory and undo manager. */
struct DocumentUndo : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // The resources are looked up beside the test program. This runs once, before a document
        // is built.
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    DocumentUndo()
    {
        maDoc.SetQdrUndoFactory(new qd::UndoFactory);
        maDoc.SetQdrUndoManager(&maManager);
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        mpSlide = maDoc.GetQdPage(0, PK_STANDARD);
        // Gives the slide its title and content placeholders, which the tests below look up by
        // kind.
        mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    }
    ~DocumentUndo() override
    {
        // As in the fixture above, the document lets go of the manager before the actions are
        // cleared.
        maDoc.SetQdrUndoManager(nullptr);
        maManager.Clear();
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    qd::UndoManager maManager;
    QdPage* mpSlide = nullptr;
};

TEST_F(DocumentUndo, AnUndeletedTitleIsTheLayoutsTitleAgain)
{
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    const Rectangle aArea = pTitle->GetLogicRect();

    maDoc.AddUndo(maDoc.GetQdrUndoFactory().CreateUndoDeleteObject(*pTitle));
    // The result is dropped on purpose: the delete action owns the title until the undo puts it
    // back.
    mpSlide->RemoveObject(pTitle->GetOrdNum());
    ASSERT_TRUE(maManager.Undo());

    // Applying the same layout again is the real check. Had the title lost its kind, the layout
    // would find none and could add a second one, and the object count would differ.
    mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, false);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE), pTitle);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE, 2), nullptr);
    EXPECT_EQ(mpSlide->GetObjCount(), nObjects);
    EXPECT_EQ(pTitle->GetUserCall(), mpSlide);
    EXPECT_EQ(pTitle->GetLogicRect(), aArea);
}

TEST_F(DocumentUndo, RedoOfAutoLayoutPositionsAppliesTheLayoutAgain)
{
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    const Rectangle aArea = pTitle->GetLogicRect();
    qd::UndoAutoLayoutPosAndSize aAction(*mpSlide);
    // Set without telling the page, so the title keeps its place in the layout and is only
    // standing in the wrong spot.
    pTitle->NbcSetLogicRect(
        Rectangle(Point(10, 10), Size(100, 100))); // moved behind the page's back
    aAction.Undo();
    // The undo leaves the position alone. Only the redo applies the layout, which takes the title
    // back to its area.
    EXPECT_EQ(pTitle->GetLogicRect(), Rectangle(Point(10, 10), Size(100, 100)));
    aAction.Redo();
    EXPECT_EQ(pTitle->GetLogicRect(), aArea);
}

} // namespace
