/*
 * Checks that undo and redo restore drawing objects, pages and their text, and that the text
 * engines below keep paragraphs, depths and attributes. The undo tests start from a model with one
 * page of three named rectangles, create actions through the model's factory and mostly hand them
 * to the model, then step back and forth and compare the result. An action that saves old state is
 * created before the change it covers, while one for a new object or page follows the insertion.
 * The text tests carry content from one engine to another through text objects and compare both
 * ends.
 */
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

#include <itemstore/items.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace undotexttest
{

rtl::OUString u(const char* s)
{
    return rtl::OUString::fromUtf8(s);
}

std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().view());
}

/** The names of the page's objects in list order; each order number must be its index. */
std::string objects(const QdrPage& page)
{
    std::string out;
    for (sal_uInt32 i = 0; i < page.GetObjCount(); ++i)
    {
        // EXPECT lets the loop run on after a wrong order number, so the returned names still show
        // the whole list.
        EXPECT_EQ(page.GetObj(i)->GetOrdNum(), i);
        out += str(page.GetObj(i)->GetName());
    }
    return out;
}

// A model whose first page lists "a", "b" and "c" at indices 0 to 2. The page and the objects are
// handed over on insertion, so Doc deletes none of them.
struct Doc
{
    QdrModel model;
    QdrPage* page;
    Doc()
    {
        page = model.AllocPage(false);
        model.InsertPage(page);
        for (const char* name : {"a", "b", "c"})
        {
            auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100)));
            obj->SetName(u(name));
            page->InsertObject(obj);
        }
    }
    QdrUndoFactory& factory() { return model.GetQdrUndoFactory(); }
};

TEST(QdrUndo, InsertDeleteAndReplaceRestoreTheList)
{
    Doc doc;
    QdrPage& page = *doc.page;

    // delete "b": the action owns it while it is out
    doc.model.BegUndo(u("Delete"));
    QdrObject* b = page.GetObj(1);
    // Created while "b" still stands at index 1, the place to which Undo must return it.
    doc.model.AddUndo(doc.factory().CreateUndoDeleteObject(*b));
    page.RemoveObject(1);
    doc.model.EndUndo();
    EXPECT_EQ(objects(page), "ac");

    // insert "n" at the front
    auto* n = new QdrRectObj;
    n->SetName(u("n"));
    page.InsertObject(n, 0);
    // Created after the insertion, the reverse of the delete case, and outside any bracket, so it
    // forms an undo step of its own.
    doc.model.AddUndo(doc.factory().CreateUndoNewObject(*n));
    EXPECT_EQ(objects(page), "nac");

    // replace "c" by "r"
    auto* r = new QdrRectObj;
    r->SetName(u("r"));
    QdrObject* c = page.GetObj(2);
    // The list is "nac" here, so index 2 is "c"; the action gets both objects while the old one is
    // still on the page.
    doc.model.AddUndo(doc.factory().CreateUndoReplaceObject(*c, *r));
    page.ReplaceObject(r, 2);
    EXPECT_EQ(objects(page), "nar");

    // Undo runs newest first: "r" gives way to "c" (nac), "n" leaves (ac), and "b" returns (abc).
    // A fourth call finds nothing and returns false.
    const char* undone[] = {"nac", "ac", "abc"};
    for (const char* expected : undone)
    {
        ASSERT_TRUE(doc.model.Undo());
        EXPECT_EQ(objects(page), expected);
    }
    EXPECT_FALSE(doc.model.Undo());
    EXPECT_EQ(page.GetObj(1), b); // the very object came back
    const char* redone[] = {"ac", "nac", "nar"};
    for (const char* expected : redone)
    {
        ASSERT_TRUE(doc.model.Redo());
        EXPECT_EQ(objects(page), expected);
    }
    // The index counts back from the newest step: 0 is the replacement, 1 the insertion and 2 the
    // "Delete" bracket. All three are on the undo side again because each was redone.
    EXPECT_EQ(doc.model.GetActiveUndoManager().GetUndoActionComment(2), u("Delete"));
}

TEST(QdrUndo, AttributesGeometryLayerAndTextRestoreTheObject)
{
    Doc doc;
    QdrObject& obj = *doc.page->GetObj(0);
    obj.SetMergedItem(QfxUInt16Item(1013, 1));
    // The engine and the text object made in the lambda are gone after this statement, yet the
    // text "before" is still expected after Undo.
    auto* text = new OutlinerParaObject(*std::unique_ptr<EditTextObject>(
        []
        {
            EditEngine engine(nullptr);
            engine.SetText(u("before"));
            return engine.CreateTextObject();
        }()));
    obj.NbcSetOutlinerParaObject(text);

    doc.model.BegUndo(u("Change"));
    // The actions are created before the first change because they have to capture the old state.
    // The text changes too but gets no action of its own, so one of these three must carry it.
    doc.model.AddUndo(doc.factory().CreateUndoAttrObject(obj, false, true));
    doc.model.AddUndo(doc.factory().CreateUndoGeoObject(obj));
    // This action is given both layers, the old 0 and the new 3, so the later SetLayer call must
    // use the same 3.
    doc.model.AddUndo(doc.factory().CreateUndoObjectLayerChange(obj, 0, 3));
    obj.SetMergedItem(QfxUInt16Item(1013, 2));
    obj.SetMergedItem(QfxUInt32Item(1014, 5));
    obj.SetLogicRect(Rectangle(Point(50, 60), Size(10, 20)));
    obj.SetLayer(3);
    {
        EditEngine engine(nullptr);
        engine.SetText(u("after"));
        std::unique_ptr<EditTextObject> t(engine.CreateTextObject());
        obj.SetOutlinerParaObject(new OutlinerParaObject(*t));
    }
    doc.model.EndUndo();
    // The three actions share one bracket and count as a single step, so one Undo has to restore
    // everything checked below.
    EXPECT_EQ(doc.model.GetActiveUndoManager().GetUndoActionCount(), 1);

    ASSERT_TRUE(doc.model.Undo());
    EXPECT_EQ(static_cast<const QfxUInt16Item&>(obj.GetMergedItem(1013)).GetValue(), 1);
    // Item 1014 was not set before the change, so Undo must return it to the default state and not
    // merely to some earlier value.
    EXPECT_EQ(obj.GetMergedItemSet().GetItemState(1014), QFX_ITEM_DEFAULT);
    // Edges are inclusive: a width of 100 starting at 0 ends at 99.
    EXPECT_EQ(obj.GetLogicRect(), Rectangle(0, 0, 99, 99));
    EXPECT_EQ(obj.GetLayer(), 0);
    EXPECT_EQ(obj.GetOutlinerParaObject()->GetTextObject().GetText(0), u("before"));

    ASSERT_TRUE(doc.model.Redo());
    EXPECT_EQ(static_cast<const QfxUInt16Item&>(obj.GetMergedItem(1013)).GetValue(), 2);
    EXPECT_EQ(static_cast<const QfxUInt32Item&>(obj.GetMergedItem(1014)).GetValue(), 5u);
    // Point (50, 60) with size 10 by 20 gives right = 50 + 10 - 1 = 59 and bottom = 60 + 20 - 1 =
    // 79.
    EXPECT_EQ(obj.GetLogicRect(), Rectangle(50, 60, 59, 79));
    EXPECT_EQ(obj.GetLayer(), 3);
    EXPECT_EQ(obj.GetOutlinerParaObject()->GetTextObject().GetText(0), u("after"));
}

TEST(QdrUndo, ActionsOfDeletedObjectsDoNothing)
{
    Doc doc;
    QdrObject* obj = doc.page->GetObj(0);
    // These actions are kept out of the model's undo stack, so the test can call each one directly
    // after its object is gone.
    std::unique_ptr<QdrUndoAction> actions[] = {
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoAttrObject(*obj)),
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoGeoObject(*obj)),
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoMoveObject(*obj, Size(5, 5))),
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoObjectSetText(*obj, 0)),
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoRemoveObject(*obj)),
        std::unique_ptr<QdrUndoAction>(doc.factory().CreateUndoObjectLayerChange(*obj, 0, 1)),
    };
    // RemoveObject hands the object back to the caller; deleting it leaves the six actions
    // referring to an object that no longer exists.
    delete doc.page->RemoveObject(0);
    for (auto& action : actions)
    {
        action->Undo();
        action->Redo();
    }
    // An Undo of the remove action that still acted would put an entry back in front of "b".
    EXPECT_EQ(objects(*doc.page), "bc");
}

TEST(QdrUndo, PagesAndTheRoutesActionsTake)
{
    Doc doc;
    QdrPage* second = doc.model.AllocPage(false);
    doc.model.InsertPage(second);
    doc.model.AddUndo(doc.factory().CreateUndoNewPage(*second));
    QdrPage* first = doc.model.GetPage(0);
    doc.model.AddUndo(doc.factory().CreateUndoDeletePage(*first));
    doc.model.RemovePage(0);
    ASSERT_EQ(doc.model.GetPageCount(), 1);
    // Removing page 0 moves the second page down, and its page number must follow from 1 to 0.
    EXPECT_EQ(second->GetPageNum(), 0);

    ASSERT_TRUE(doc.model.Undo()); // the deleted page comes back first
    EXPECT_EQ(doc.model.GetPage(0), first);
    EXPECT_EQ(second->GetPageNum(), 1);
    ASSERT_TRUE(doc.model.Undo());
    EXPECT_EQ(doc.model.GetPageCount(), 1);
    // Both steps are undone by now, so Redo starts with the older one and brings back the very
    // same second page at index 1.
    ASSERT_TRUE(doc.model.Redo());
    EXPECT_EQ(doc.model.GetPage(1), second);

    // an installed manager gets the actions instead of the model's own
    QfxUndoManager manager(20);
    doc.model.SetQdrUndoManager(&manager);
    // Only the outermost bracket makes a step: the action added inside "Inner" ends up in one
    // entry that bears the comment "Outer".
    doc.model.BegUndo(u("Outer"));
    doc.model.BegUndo(u("Inner"));
    doc.model.AddUndo(doc.factory().CreateUndoGeoObject(*first->GetObj(0)));
    doc.model.EndUndo();
    doc.model.EndUndo();
    EXPECT_EQ(manager.GetUndoActionCount(), 1);
    EXPECT_EQ(manager.GetUndoActionComment(), u("Outer"));

    // with a handler set, every bracket arrives as one group
    struct Sink
    {
        std::vector<std::unique_ptr<QfxUndoAction>> got;
    } sink;
    struct Stub
    {
        static long call(void* inst, void* action)
        {
            // The handler receives a bare pointer and becomes its owner; the unique_ptr frees the
            // action together with the sink.
            static_cast<Sink*>(inst)->got.emplace_back(static_cast<QdrUndoAction*>(action));
            return 0;
        }
    };
    doc.model.SetNotifyUndoActionHdl(Link(&sink, &Stub::call));
    doc.model.BegUndo(u("Group"));
    doc.model.AddUndo(doc.factory().CreateUndoGeoObject(*first->GetObj(0)));
    doc.model.AddUndo(doc.factory().CreateUndoAttrObject(*first->GetObj(0)));
    doc.model.EndUndo();
    // A bracket without actions delivers nothing. The sink therefore holds two entries: the
    // "Group" bracket and the single action added after it.
    doc.model.BegUndo(u("Empty"));
    doc.model.EndUndo();
    doc.model.AddUndo(doc.factory().CreateUndoGeoObject(*first->GetObj(0)));
    ASSERT_EQ(sink.got.size(), 2u);
    auto* group = dynamic_cast<QdrUndoGroup*>(sink.got[0].get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetActionCount(), 2u);
    EXPECT_EQ(group->GetComment(), u("Group"));
    // Still the one step from before: while the handler is set, actions go to it and not to the
    // manager.
    EXPECT_EQ(manager.GetUndoActionCount(), 1);
    // Sink and manager are locals declared after doc and die before it, so the model has to let go
    // of both first.
    doc.model.SetNotifyUndoActionHdl(Link());
    doc.model.SetQdrUndoManager(nullptr);
    manager.Clear();
}

TEST(QdrUndo, FactoryCreatorsCanBeReplaced)
{
    // Overrides one creator, counts the call and passes it on to the base class, so the caller
    // still gets a working action.
    struct CountingFactory : public QdrUndoFactory
    {
        int* count;
        explicit CountingFactory(int* c) : count(c) {}
        QdrUndoAction* CreateUndoGeoObject(QdrObject& obj) override
        {
            ++*count;
            return QdrUndoFactory::CreateUndoGeoObject(obj);
        }
    };
    Doc doc;
    int count = 0;
    doc.model.SetQdrUndoFactory(new CountingFactory(&count));
    doc.model.AddUndo(doc.model.GetQdrUndoFactory().CreateUndoGeoObject(*doc.page->GetObj(0)));
    doc.model.AddUndo(doc.model.GetQdrUndoFactory().CreateUndoAttrObject(*doc.page->GetObj(0)));
    // Two actions were created, but the attribute one comes from the creator that was not
    // overridden, so the count stays at 1.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(doc.model.HasUndoActions());
}

// ---- text model

struct DepthLog
{
    std::vector<std::pair<sal_Int16, sal_Int16>> changes; // previous, new
    std::vector<sal_uInt16> inserted;
    std::vector<sal_uInt16> removing;
    // The handlers are static because a Link takes a plain function and an instance pointer. The
    // previous depth and the paragraph concerned are read from the outliner during the call.
    static long depth(void* inst, void* caller)
    {
        auto* o = static_cast<Outliner*>(caller);
        static_cast<DepthLog*>(inst)->changes.emplace_back(o->GetPrevDepth(),
                                                           o->GetHdlParagraph()->GetDepth());
        return 0;
    }
    static long insert(void* inst, void* caller)
    {
        auto* o = static_cast<Outliner*>(caller);
        static_cast<DepthLog*>(inst)->inserted.push_back(o->GetAbsPos(o->GetHdlParagraph()));
        return 0;
    }
    static long remove(void* inst, void* caller)
    {
        auto* o = static_cast<Outliner*>(caller);
        // The position is read while the paragraph is still in the list, so removing paragraph 2
        // logs 2.
        static_cast<DepthLog*>(inst)->removing.push_back(o->GetAbsPos(o->GetHdlParagraph()));
        return 0;
    }
};

TEST(OutlinerText, ParagraphsWithDepthFlagsAndNotifications)
{
    QdrModel model;
    Outliner outliner(&model.GetItemPool(), OUTLINERMODE_OUTLINEVIEW);
    DepthLog log;
    outliner.SetDepthChangedHdl(Link(&log, &DepthLog::depth));
    outliner.SetParaInsertedHdl(Link(&log, &DepthLog::insert));
    outliner.SetParaRemovingHdl(Link(&log, &DepthLog::remove));

    struct Row
    {
        const char* text;
        sal_Int16 depth;
        // Depths are limited to the range -1 to 9: the 14 asked for becomes 9, and the -5 becomes
        // -1.
        sal_Int16 expected;
    } rows[] = {{"Title one", -1, -1}, {"point", 0, 0}, {"deep", 14, 9}, {"Title two", -5, -1}};
    for (const Row& row : rows)
        outliner.Insert(u(row.text), EE_PARA_ALL, row.depth);
    ASSERT_EQ(outliner.GetParagraphCount(), 4); // the first took the empty paragraph
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(outliner.GetDepth(i), rows[i].expected) << i;
        EXPECT_EQ(outliner.GetText(i), u(rows[i].text));
    }
    outliner.SetParaFlag(outliner.GetParagraph(0), PARAFLAG_ISPAGE);
    outliner.SetParaFlag(outliner.GetParagraph(3), PARAFLAG_ISPAGE);
    EXPECT_EQ(log.inserted, (std::vector<sal_uInt16>{1, 2, 3}));

    // Drops whatever the insertions logged, so that only the two SetDepth calls below are counted.
    log.changes.clear();
    outliner.SetDepth(outliner.GetParagraph(1), 2);
    outliner.SetDepth(outliner.GetParagraph(1), 2); // no change, no notification
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0], (std::pair<sal_Int16, sal_Int16>(0, 2)));

    // a text object keeps depths and flags and brings them back
    std::unique_ptr<OutlinerParaObject> para(outliner.CreateParaObject());
    ASSERT_EQ(para->Count(), 4);
    EXPECT_EQ(para->GetDepth(1), 2);
    EXPECT_TRUE(para->GetParagraphData(3).nFlags & PARAFLAG_ISPAGE);
    // The part holds paragraphs 1 and 2 and numbers them from 0 again, so its index 1 is "deep".
    std::unique_ptr<OutlinerParaObject> part(outliner.CreateParaObject(1, 2));
    ASSERT_EQ(part->Count(), 2);
    EXPECT_EQ(part->GetTextObject().GetText(1), u("deep"));
    // Index 4 is one past the last paragraph; the result is null and there is nothing to free.
    EXPECT_EQ(outliner.CreateParaObject(4), nullptr);

    outliner.RemoveParagraph(2);
    EXPECT_EQ(log.removing, (std::vector<sal_uInt16>{2}));
    Outliner other(&model.GetItemPool(), OUTLINERMODE_OUTLINEVIEW);
    // The text object was taken before paragraph 2 was removed, so this outliner gets all four
    // paragraphs although the first one now has three.
    other.SetText(*para);
    std::unique_ptr<OutlinerParaObject> again(other.CreateParaObject());
    EXPECT_EQ(*again, *para);
    EXPECT_EQ(other.GetText(), u("Title one\npoint\ndeep\nTitle two"));

    // a title object knows only depth -1; an outline object none below 0
    other.Init(OUTLINERMODE_TITLEOBJECT);
    EXPECT_EQ(other.GetDepth(2), -1);
    other.Init(OUTLINERMODE_OUTLINEOBJECT);
    // Title mode has already flattened the depths, so the text is set again; otherwise the 9 of
    // paragraph 2 could not be checked.
    other.SetText(*para);
    EXPECT_EQ(other.GetDepth(0), 0);
    EXPECT_EQ(other.GetDepth(2), 9);
}

TEST(EditEngineText, EditingKeepsParagraphsAndAttributes)
{
    QdrModel model;
    EditEngine engine(&model.GetItemPool());
    engine.SetText(u("one\ntwo\nthree"));
    ASSERT_EQ(engine.GetParagraphCount(), 3);
    // The caret stands after the "t" of "two", and the line break splits that paragraph into "tX"
    // and "Ywo".
    engine.QuickInsertText(u("X\nY"), ESelection(1, 1));
    EXPECT_EQ(engine.GetText(), u("one\ntX\nYwo\nthree"));
    // Deletes from behind "on" in paragraph 0 up to behind the "Y" in paragraph 2. Paragraph 1
    // disappears, and the rests join as "on" + "wo".
    engine.QuickDelete(ESelection(0, 2, 2, 1));
    EXPECT_EQ(engine.GetText(), u("onwo\nthree"));
    EXPECT_EQ(engine.GetText(ESelection(0, 1, 1, 2)), u("nwo\nth"));
    // Positions beyond the end are cut back to it, so 0xFFFF selects through to the last
    // character.
    EXPECT_EQ(engine.GetText(ESelection(0, 0, 0xFFFF, 0xFFFF)), engine.GetText());

    QfxItemSet set(engine.GetEmptyItemSet());
    set.Put(QfxUInt16Item(4003, 3)); // a paragraph attribute
    set.Put(QfxUInt16Item(4009, 8)); // a character attribute
    // The selection covers three of the five letters in "three". The paragraph attribute applies
    // to the whole paragraph, the character attribute only to 0 to 3.
    engine.QuickSetAttribs(set, ESelection(1, 0, 1, 3));
    EXPECT_TRUE(engine.HasParaAttrib(1, 4003));
    EXPECT_FALSE(engine.HasParaAttrib(0, 4003));
    ASSERT_EQ(engine.GetCharAttribs(1).size(), 1u);
    EXPECT_EQ(engine.GetCharAttribs(1)[0].nEnd, 3);

    std::unique_ptr<EditTextObject> text(engine.CreateTextObject());
    EditEngine copy(&model.GetItemPool());
    copy.SetText(*text);
    std::unique_ptr<EditTextObject> text2(copy.CreateTextObject());
    EXPECT_TRUE(*text == *text2);
    copy.QuickRemoveCharAttribs(1);
    std::unique_ptr<EditTextObject> text3(copy.CreateTextObject());
    // The text is the same in both, so the difference shows that the comparison takes character
    // attributes into account.
    EXPECT_FALSE(*text == *text3);
}
} // namespace undotexttest
} // namespace
