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
        m_aLocks.push_back(GetLayoutLockCount());
        if (m_bThrow)
            throw std::runtime_error("changed");
        QdPage::Changed(rObj, eType, rOldBoundRect);
    }

    std::vector<sal_uInt32> m_aLocks;
    bool m_bThrow = false;
};

OutlinerParaObject* makeText(const char16_t* pText)
{
    EditTextObject t;
    EEParaData aPara;
    aPara.aText = rtl::OUString(pText);
    t.paras().push_back(aPara);
    return new OutlinerParaObject(t);
}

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
        m_aModel.SetQdrUndoFactory(new qd::UndoFactory);
        m_aModel.SetQdrUndoManager(&m_aManager);
        m_pPage = new WatchingPage(m_aModel, nullptr, false);
        m_aModel.InsertPage(m_pPage);
    }
    ~UndoFixture() override
    {
        // actions hold item sets of the model's pool
        m_aModel.SetQdrUndoManager(nullptr);
        m_aManager.Clear();
    }

    QdrTextObj* addPlaceholder(PresObjKind eKind,
                               const Rectangle& rRect = Rectangle(1000, 1000, 5999, 2999))
    {
        auto* pObj =
            new QdrRectObj(eKind == PRESOBJ_TITLE ? OBJ_TITLETEXT : OBJ_OUTLINETEXT, rRect);
        m_pPage->InsertObject(pObj);
        if (eKind != PRESOBJ_NONE)
        {
            m_pPage->InsertPresObj(pObj, eKind);
            pObj->SetUserCall(m_pPage);
        }
        return pObj;
    }

    FmFormModel m_aModel;
    qd::UndoManager m_aManager;
    WatchingPage* m_pPage = nullptr;
};

TEST_F(UndoFixture, UndoOfRemovalRestoresObjectKindAndUserCall)
{
    enum Op
    {
        Remove,
        Delete
    };
    struct Case
    {
        Op m_eOp;
        PresObjKind m_eKind;
    };
    const Case aCases[] = {{Delete, PRESOBJ_TITLE},
                           {Delete, PRESOBJ_OUTLINE},
                           {Delete, PRESOBJ_NONE},
                           {Remove, PRESOBJ_TITLE},
                           {Remove, PRESOBJ_NONE}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.m_eOp << " kind " << c.m_eKind);
        addPlaceholder(PRESOBJ_NONE); // something before it, so that the position matters
        QdrTextObj* pObj = addPlaceholder(c.m_eKind);
        addPlaceholder(PRESOBJ_NONE);
        const sal_uInt32 nPos = pObj->GetOrdNum();
        QdrObjUserCall* const pCall = pObj->GetUserCall();

        QdrUndoFactory& rFactory = m_aModel.GetQdrUndoFactory();
        m_aModel.AddUndo(c.m_eOp == Delete ? rFactory.CreateUndoDeleteObject(*pObj)
                                           : rFactory.CreateUndoRemoveObject(*pObj));
        std::unique_ptr<QdrObject> pKept(m_pPage->RemoveObject(nPos));
        if (c.m_eOp == Delete)
            pKept.release(); // the action owns it now
        pObj->SetUserCall(nullptr);
        ASSERT_FALSE(m_pPage->IsPresObj(pObj));

        ASSERT_TRUE(m_aManager.Undo());
        EXPECT_EQ(m_pPage->GetObj(nPos), pObj);
        EXPECT_EQ(m_pPage->GetPresObjKind(pObj), c.m_eKind);
        EXPECT_EQ(m_pPage->IsPresObj(pObj), c.m_eKind != PRESOBJ_NONE);
        if (c.m_eKind != PRESOBJ_NONE)
        {
            EXPECT_EQ(m_pPage->GetPresObj(c.m_eKind), pObj);
        }
        EXPECT_EQ(pObj->GetUserCall(), pCall);

        ASSERT_TRUE(m_aManager.Redo());
        EXPECT_NE(m_pPage->GetObj(nPos), pObj);
        EXPECT_FALSE(m_pPage->IsPresObj(pObj));
        EXPECT_EQ(pObj->GetUserCall(), nullptr);

        ASSERT_TRUE(m_aManager.Undo()); // and back once more
        EXPECT_EQ(m_pPage->GetObj(nPos), pObj);
        EXPECT_EQ(m_pPage->GetPresObjKind(pObj), c.m_eKind);
        pKept.release(); // the page owns it again

        m_aManager.Clear();
        m_pPage->Clear();
    }
}

TEST_F(UndoFixture, UndoOfReplacementRestoresThePlaceholder)
{
    QdrTextObj* pTitle = addPlaceholder(PRESOBJ_TITLE);
    auto* pOther = new QdrRectObj(Rectangle(0, 0, 99, 99));
    m_aModel.AddUndo(m_aModel.GetQdrUndoFactory().CreateUndoReplaceObject(*pTitle, *pOther));
    m_pPage->ReplaceObject(pOther, pTitle->GetOrdNum()); // the action owns the title while replaced
    ASSERT_EQ(m_pPage->GetPresObj(PRESOBJ_TITLE), nullptr);

    ASSERT_TRUE(m_aManager.Undo());
    EXPECT_EQ(m_pPage->GetObj(0), pTitle);
    EXPECT_EQ(m_pPage->GetPresObj(PRESOBJ_TITLE), pTitle);
    EXPECT_EQ(pTitle->GetUserCall(), m_pPage);
    ASSERT_TRUE(m_aManager.Redo());
    EXPECT_EQ(m_pPage->GetObj(0), pOther);
    EXPECT_EQ(m_pPage->GetPresObj(PRESOBJ_TITLE), nullptr);
}

TEST_F(UndoFixture, ActionsOfADeadObjectDoNothing)
{
    using Make = std::function<QfxUndoAction*(QdrObject&)>;
    QdrUndoFactory& rFactory = m_aModel.GetQdrUndoFactory();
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
        std::unique_ptr<QfxUndoAction> pAction(make(*pObj));
        delete m_pPage->RemoveObject(pObj->GetOrdNum());
        addPlaceholder(PRESOBJ_OUTLINE);
        pAction->Undo();
        pAction->Redo();
        EXPECT_EQ(m_pPage->GetObjCount(), 1u);
        EXPECT_EQ(m_pPage->GetPresObj(PRESOBJ_TITLE), nullptr);
        m_pPage->Clear();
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

        m_aModel.AddUndo(m_aModel.GetQdrUndoFactory().CreateUndoObjectSetText(*pTitle, 0));
        pTitle->SetOutlinerParaObject(makeText(u"Budget"));
        pTitle->SetEmptyPresObj(false);

        pTitle->SetEmptyPresObj(bEmptyBeforeUndo);
        ASSERT_TRUE(m_aManager.Undo());
        EXPECT_EQ(textOf(*pTitle), rtl::OUString(u"Click to add title"));
        pTitle->SetEmptyPresObj(!bEmptyBeforeUndo); // whatever happens meanwhile
        ASSERT_TRUE(m_aManager.Redo());
        EXPECT_EQ(textOf(*pTitle), rtl::OUString(u"Budget"));
        EXPECT_EQ(pTitle->IsEmptyPresObj(), bEmptyBeforeUndo);

        m_aManager.Clear();
        m_pPage->Clear();
    }
}

TEST_F(UndoFixture, GeometryAndAttributeUndoRunUnderTheLayoutLock)
{
    QdrTextObj* pTitle = addPlaceholder(PRESOBJ_TITLE);
    const Rectangle aBefore = pTitle->GetLogicRect();
    QdrUndoFactory& rFactory = m_aModel.GetQdrUndoFactory();

    // Changed by the user, the placeholder would leave the auto layout: change it quietly.
    pTitle->SetUserCall(nullptr);
    m_aModel.AddUndo(rFactory.CreateUndoGeoObject(*pTitle));
    pTitle->Move(Size(500, 700));
    m_aModel.AddUndo(rFactory.CreateUndoAttrObject(*pTitle));
    pTitle->SetMergedItemSet(pTitle->GetMergedItemSet());
    pTitle->SetUserCall(m_pPage);

    m_pPage->m_aLocks.clear();
    ASSERT_TRUE(m_aManager.Undo(2));
    EXPECT_EQ(pTitle->GetLogicRect(), aBefore);
    ASSERT_TRUE(m_aManager.Redo(2));
    EXPECT_EQ(pTitle->GetLogicRect().TopLeft(), Point(1500, 1700));
    ASSERT_EQ(m_pPage->m_aLocks.size(), 4u); // attr undo, geo undo, geo redo, attr redo
    for (sal_uInt32 nLock : m_pPage->m_aLocks)
        EXPECT_EQ(nLock, 1u);
    EXPECT_EQ(m_pPage->GetLayoutLockCount(), 0u);
    EXPECT_EQ(pTitle->GetUserCall(), m_pPage); // still part of the auto layout

    // The lock is released also when the page fails while being told.
    m_pPage->m_bThrow = true;
    EXPECT_THROW(m_aManager.Undo(), std::runtime_error);
    EXPECT_EQ(m_pPage->GetLayoutLockCount(), 0u);
    m_pPage->m_bThrow = false;
}

TEST_F(UndoFixture, PresentationKindAndUserCallActionsSwapStates)
{
    QdrTextObj* pObj = addPlaceholder(PRESOBJ_TITLE);
    qd::UndoObjectPresentationKind aWasTitle(*pObj);
    qd::UndoObjectUserCall aHadPage(*pObj);
    EXPECT_EQ(aWasTitle.GetOldKind(), PRESOBJ_TITLE);

    m_pPage->RemovePresObj(pObj);
    m_pPage->InsertPresObj(pObj, PRESOBJ_OUTLINE);
    pObj->SetUserCall(nullptr);

    aWasTitle.Undo();
    aHadPage.Undo();
    EXPECT_EQ(m_pPage->GetPresObjKind(pObj), PRESOBJ_TITLE);
    EXPECT_EQ(pObj->GetUserCall(), m_pPage);
    aWasTitle.Redo();
    aHadPage.Redo();
    EXPECT_EQ(m_pPage->GetPresObjKind(pObj), PRESOBJ_OUTLINE);
    EXPECT_EQ(pObj->GetUserCall(), nullptr);

    // An object that was no presentation object leaves the list again on undo.
    QdrTextObj* pPlain = addPlaceholder(PRESOBJ_NONE);
    qd::UndoObjectPresentationKind aWasNone(*pPlain);
    m_pPage->InsertPresObj(pPlain, PRESOBJ_TEXT);
    aWasNone.Undo();
    EXPECT_FALSE(m_pPage->IsPresObj(pPlain));
    aWasNone.Redo();
    EXPECT_EQ(m_pPage->GetPresObjKind(pPlain), PRESOBJ_TEXT);
}

TEST_F(UndoFixture, ManagerKeepsTheNewestTwentyActions)
{
    QdrTextObj* pObj = addPlaceholder(PRESOBJ_NONE);
    for (int i = 0; i < 25; ++i)
    {
        m_aModel.AddUndo(m_aModel.GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
        pObj->Move(Size(100, 0));
    }
    EXPECT_EQ(m_aManager.GetUndoActionCount(), 20u);
    int nUndone = 0;
    while (m_aManager.Undo())
        ++nUndone;
    EXPECT_EQ(nUndone, 20);
    EXPECT_EQ(pObj->GetLogicRect().Left(), 1000 + 5 * 100);
}

/** A presentation with its first pages and layouts, the module's factory and undo manager. */
struct DocumentUndo : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    DocumentUndo()
    {
        m_aDoc.SetQdrUndoFactory(new qd::UndoFactory);
        m_aDoc.SetQdrUndoManager(&m_aManager);
        m_aDoc.CreateFirstPages();
        m_aDoc.StopWorkStartupDelay();
        m_pSlide = m_aDoc.GetQdPage(0, PK_STANDARD);
        m_pSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    }
    ~DocumentUndo() override
    {
        m_aDoc.SetQdrUndoManager(nullptr);
        m_aManager.Clear();
    }

    QdDrawDocument m_aDoc{DOCUMENT_TYPE_IMPRESS};
    qd::UndoManager m_aManager;
    QdPage* m_pSlide = nullptr;
};

TEST_F(DocumentUndo, AnUndeletedTitleIsTheLayoutsTitleAgain)
{
    QdrObject* pTitle = m_pSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    const sal_uInt32 nObjects = m_pSlide->GetObjCount();
    const Rectangle aArea = pTitle->GetLogicRect();

    m_aDoc.AddUndo(m_aDoc.GetQdrUndoFactory().CreateUndoDeleteObject(*pTitle));
    m_pSlide->RemoveObject(pTitle->GetOrdNum());
    ASSERT_TRUE(m_aManager.Undo());

    m_pSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, false);
    EXPECT_EQ(m_pSlide->GetPresObj(PRESOBJ_TITLE), pTitle);
    EXPECT_EQ(m_pSlide->GetPresObj(PRESOBJ_TITLE, 2), nullptr);
    EXPECT_EQ(m_pSlide->GetObjCount(), nObjects);
    EXPECT_EQ(pTitle->GetUserCall(), m_pSlide);
    EXPECT_EQ(pTitle->GetLogicRect(), aArea);
}

TEST_F(DocumentUndo, RedoOfAutoLayoutPositionsAppliesTheLayoutAgain)
{
    QdrObject* pTitle = m_pSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    const Rectangle aArea = pTitle->GetLogicRect();
    qd::UndoAutoLayoutPosAndSize aAction(*m_pSlide);
    pTitle->NbcSetLogicRect(
        Rectangle(Point(10, 10), Size(100, 100))); // moved behind the page's back
    aAction.Undo();
    EXPECT_EQ(pTitle->GetLogicRect(), Rectangle(Point(10, 10), Size(100, 100)));
    aAction.Redo();
    EXPECT_EQ(pTitle->GetLogicRect(), aArea);
}

} // namespace
