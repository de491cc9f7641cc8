// Undo of object changes through the module's undo factory and undo manager: the actions also
// restore presentation kinds, user calls, empty-placeholder state and keep the page's layout
// still while they run.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdundo.hxx>
#include <undofactory.hxx>
#include <undoobjects.hxx>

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

    void Changed(const QdrObject& obj, QdrUserCallType type, const Rectangle& oldBoundRect) override
    {
        maLocks.push_back(GetLayoutLockCount());
        if (mbThrow)
            throw std::runtime_error("changed");
        QdPage::Changed(obj, type, oldBoundRect);
    }

    std::vector<sal_uInt32> maLocks;
    bool mbThrow = false;
};

OutlinerParaObject* makeText(const char16_t* text)
{
    EditTextObject t;
    EEParaData para;
    para.aText = rtl::OUString(text);
    t.paras().push_back(para);
    return new OutlinerParaObject(t);
}

rtl::OUString textOf(const QdrObject& obj)
{
    const OutlinerParaObject* t = obj.GetOutlinerParaObject();
    return t && t->GetTextObject().GetParagraphCount() ? t->GetTextObject().GetText(0)
                                                       : rtl::OUString();
}

/** A model with the module's factory and undo manager installed, and one slide. */
struct UndoFixture : ::testing::Test
{
    UndoFixture()
    {
        model.SetQdrUndoFactory(new qd::UndoFactory);
        model.SetQdrUndoManager(&manager);
        page = new WatchingPage(model, nullptr, false);
        model.InsertPage(page);
    }
    ~UndoFixture() override
    {
        // actions hold item sets of the model's pool
        model.SetQdrUndoManager(nullptr);
        manager.Clear();
    }

    QdrTextObj* addPlaceholder(PresObjKind kind,
                               const Rectangle& rect = Rectangle(1000, 1000, 5999, 2999))
    {
        auto* obj = new QdrRectObj(kind == PRESOBJ_TITLE ? OBJ_TITLETEXT : OBJ_OUTLINETEXT, rect);
        page->InsertObject(obj);
        if (kind != PRESOBJ_NONE)
        {
            page->InsertPresObj(obj, kind);
            obj->SetUserCall(page);
        }
        return obj;
    }

    FmFormModel model;
    qd::UndoManager manager;
    WatchingPage* page = nullptr;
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
        Op op;
        PresObjKind kind;
    };
    const Case cases[] = {{Delete, PRESOBJ_TITLE},
                          {Delete, PRESOBJ_OUTLINE},
                          {Delete, PRESOBJ_NONE},
                          {Remove, PRESOBJ_TITLE},
                          {Remove, PRESOBJ_NONE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " kind " << c.kind);
        addPlaceholder(PRESOBJ_NONE); // something before it, so that the position matters
        QdrTextObj* obj = addPlaceholder(c.kind);
        addPlaceholder(PRESOBJ_NONE);
        const sal_uInt32 pos = obj->GetOrdNum();
        QdrObjUserCall* const call = obj->GetUserCall();

        QdrUndoFactory& factory = model.GetQdrUndoFactory();
        model.AddUndo(c.op == Delete ? factory.CreateUndoDeleteObject(*obj)
                                     : factory.CreateUndoRemoveObject(*obj));
        std::unique_ptr<QdrObject> kept(page->RemoveObject(pos));
        if (c.op == Delete)
            kept.release(); // the action owns it now
        obj->SetUserCall(nullptr);
        ASSERT_FALSE(page->IsPresObj(obj));

        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(page->GetObj(pos), obj);
        EXPECT_EQ(page->GetPresObjKind(obj), c.kind);
        EXPECT_EQ(page->IsPresObj(obj), c.kind != PRESOBJ_NONE);
        if (c.kind != PRESOBJ_NONE)
        {
            EXPECT_EQ(page->GetPresObj(c.kind), obj);
        }
        EXPECT_EQ(obj->GetUserCall(), call);

        ASSERT_TRUE(manager.Redo());
        EXPECT_NE(page->GetObj(pos), obj);
        EXPECT_FALSE(page->IsPresObj(obj));
        EXPECT_EQ(obj->GetUserCall(), nullptr);

        ASSERT_TRUE(manager.Undo()); // and back once more
        EXPECT_EQ(page->GetObj(pos), obj);
        EXPECT_EQ(page->GetPresObjKind(obj), c.kind);
        kept.release(); // the page owns it again

        manager.Clear();
        page->Clear();
    }
}

TEST_F(UndoFixture, UndoOfReplacementRestoresThePlaceholder)
{
    QdrTextObj* title = addPlaceholder(PRESOBJ_TITLE);
    auto* other = new QdrRectObj(Rectangle(0, 0, 99, 99));
    model.AddUndo(model.GetQdrUndoFactory().CreateUndoReplaceObject(*title, *other));
    page->ReplaceObject(other, title->GetOrdNum()); // the action owns the title while replaced
    ASSERT_EQ(page->GetPresObj(PRESOBJ_TITLE), nullptr);

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(page->GetObj(0), title);
    EXPECT_EQ(page->GetPresObj(PRESOBJ_TITLE), title);
    EXPECT_EQ(title->GetUserCall(), page);
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(page->GetObj(0), other);
    EXPECT_EQ(page->GetPresObj(PRESOBJ_TITLE), nullptr);
}

TEST_F(UndoFixture, ActionsOfADeadObjectDoNothing)
{
    using Make = std::function<QfxUndoAction*(QdrObject&)>;
    QdrUndoFactory& factory = model.GetQdrUndoFactory();
    const std::vector<std::pair<const char*, Make>> makers = {
        {"geo", [&](QdrObject& o) { return factory.CreateUndoGeoObject(o); }},
        {"attr", [&](QdrObject& o) { return factory.CreateUndoAttrObject(o, true, true); }},
        {"remove", [&](QdrObject& o) { return factory.CreateUndoRemoveObject(o); }},
        {"text", [&](QdrObject& o) { return factory.CreateUndoObjectSetText(o, 0); }},
        {"usercall", [](QdrObject& o) { return new qd::UndoObjectUserCall(o); }},
        {"kind", [](QdrObject& o) { return new qd::UndoObjectPresentationKind(o); }},
    };
    for (const auto& [name, make] : makers)
    {
        SCOPED_TRACE(name);
        QdrTextObj* obj = addPlaceholder(PRESOBJ_TITLE);
        std::unique_ptr<QfxUndoAction> action(make(*obj));
        delete page->RemoveObject(obj->GetOrdNum());
        addPlaceholder(PRESOBJ_OUTLINE);
        action->Undo();
        action->Redo();
        EXPECT_EQ(page->GetObjCount(), 1u);
        EXPECT_EQ(page->GetPresObj(PRESOBJ_TITLE), nullptr);
        page->Clear();
    }
}

TEST_F(UndoFixture, RedoOfATextChangeRestoresTheEmptyStateBeforeTheUndo)
{
    for (bool emptyBeforeUndo : {true, false})
    {
        SCOPED_TRACE(emptyBeforeUndo);
        QdrTextObj* title = addPlaceholder(PRESOBJ_TITLE);
        title->SetOutlinerParaObject(makeText(u"Click to add title"));
        title->SetEmptyPresObj(true);

        model.AddUndo(model.GetQdrUndoFactory().CreateUndoObjectSetText(*title, 0));
        title->SetOutlinerParaObject(makeText(u"Budget"));
        title->SetEmptyPresObj(false);

        title->SetEmptyPresObj(emptyBeforeUndo);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(textOf(*title), rtl::OUString(u"Click to add title"));
        title->SetEmptyPresObj(!emptyBeforeUndo); // whatever happens meanwhile
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(textOf(*title), rtl::OUString(u"Budget"));
        EXPECT_EQ(title->IsEmptyPresObj(), emptyBeforeUndo);

        manager.Clear();
        page->Clear();
    }
}

TEST_F(UndoFixture, GeometryAndAttributeUndoRunUnderTheLayoutLock)
{
    QdrTextObj* title = addPlaceholder(PRESOBJ_TITLE);
    const Rectangle before = title->GetLogicRect();
    QdrUndoFactory& factory = model.GetQdrUndoFactory();

    // Changed by the user, the placeholder would leave the auto layout: change it quietly.
    title->SetUserCall(nullptr);
    model.AddUndo(factory.CreateUndoGeoObject(*title));
    title->Move(Size(500, 700));
    model.AddUndo(factory.CreateUndoAttrObject(*title));
    title->SetMergedItemSet(title->GetMergedItemSet());
    title->SetUserCall(page);

    page->maLocks.clear();
    ASSERT_TRUE(manager.Undo(2));
    EXPECT_EQ(title->GetLogicRect(), before);
    ASSERT_TRUE(manager.Redo(2));
    EXPECT_EQ(title->GetLogicRect().TopLeft(), Point(1500, 1700));
    ASSERT_EQ(page->maLocks.size(), 4u); // attr undo, geo undo, geo redo, attr redo
    for (sal_uInt32 lock : page->maLocks)
        EXPECT_EQ(lock, 1u);
    EXPECT_EQ(page->GetLayoutLockCount(), 0u);
    EXPECT_EQ(title->GetUserCall(), page); // still part of the auto layout

    // The lock is released also when the page fails while being told.
    page->mbThrow = true;
    EXPECT_THROW(manager.Undo(), std::runtime_error);
    EXPECT_EQ(page->GetLayoutLockCount(), 0u);
    page->mbThrow = false;
}

TEST_F(UndoFixture, PresentationKindAndUserCallActionsSwapStates)
{
    QdrTextObj* obj = addPlaceholder(PRESOBJ_TITLE);
    qd::UndoObjectPresentationKind wasTitle(*obj);
    qd::UndoObjectUserCall hadPage(*obj);
    EXPECT_EQ(wasTitle.GetOldKind(), PRESOBJ_TITLE);

    page->RemovePresObj(obj);
    page->InsertPresObj(obj, PRESOBJ_OUTLINE);
    obj->SetUserCall(nullptr);

    wasTitle.Undo();
    hadPage.Undo();
    EXPECT_EQ(page->GetPresObjKind(obj), PRESOBJ_TITLE);
    EXPECT_EQ(obj->GetUserCall(), page);
    wasTitle.Redo();
    hadPage.Redo();
    EXPECT_EQ(page->GetPresObjKind(obj), PRESOBJ_OUTLINE);
    EXPECT_EQ(obj->GetUserCall(), nullptr);

    // An object that was no presentation object leaves the list again on undo.
    QdrTextObj* plain = addPlaceholder(PRESOBJ_NONE);
    qd::UndoObjectPresentationKind wasNone(*plain);
    page->InsertPresObj(plain, PRESOBJ_TEXT);
    wasNone.Undo();
    EXPECT_FALSE(page->IsPresObj(plain));
    wasNone.Redo();
    EXPECT_EQ(page->GetPresObjKind(plain), PRESOBJ_TEXT);
}

TEST_F(UndoFixture, ManagerKeepsTheNewestTwentyActions)
{
    QdrTextObj* obj = addPlaceholder(PRESOBJ_NONE);
    for (int i = 0; i < 25; ++i)
    {
        model.AddUndo(model.GetQdrUndoFactory().CreateUndoGeoObject(*obj));
        obj->Move(Size(100, 0));
    }
    EXPECT_EQ(manager.GetUndoActionCount(), 20u);
    int undone = 0;
    while (manager.Undo())
        ++undone;
    EXPECT_EQ(undone, 20);
    EXPECT_EQ(obj->GetLogicRect().Left(), 1000 + 5 * 100);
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
        doc.SetQdrUndoFactory(new qd::UndoFactory);
        doc.SetQdrUndoManager(&manager);
        doc.CreateFirstPages();
        doc.StopWorkStartupDelay();
        slide = doc.GetQdPage(0, PK_STANDARD);
        slide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    }
    ~DocumentUndo() override
    {
        doc.SetQdrUndoManager(nullptr);
        manager.Clear();
    }

    QdDrawDocument doc{DOCUMENT_TYPE_IMPRESS};
    qd::UndoManager manager;
    QdPage* slide = nullptr;
};

TEST_F(DocumentUndo, AnUndeletedTitleIsTheLayoutsTitleAgain)
{
    QdrObject* title = slide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(title);
    const sal_uInt32 objects = slide->GetObjCount();
    const Rectangle area = title->GetLogicRect();

    doc.AddUndo(doc.GetQdrUndoFactory().CreateUndoDeleteObject(*title));
    slide->RemoveObject(title->GetOrdNum());
    ASSERT_TRUE(manager.Undo());

    slide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, false);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE), title);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE, 2), nullptr);
    EXPECT_EQ(slide->GetObjCount(), objects);
    EXPECT_EQ(title->GetUserCall(), slide);
    EXPECT_EQ(title->GetLogicRect(), area);
}

TEST_F(DocumentUndo, RedoOfAutoLayoutPositionsAppliesTheLayoutAgain)
{
    QdrObject* title = slide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(title);
    const Rectangle area = title->GetLogicRect();
    qd::UndoAutoLayoutPosAndSize action(*slide);
    title->NbcSetLogicRect(
        Rectangle(Point(10, 10), Size(100, 100))); // moved behind the page's back
    action.Undo();
    EXPECT_EQ(title->GetLogicRect(), Rectangle(Point(10, 10), Size(100, 100)));
    action.Redo();
    EXPECT_EQ(title->GetLogicRect(), area);
}

} // namespace
