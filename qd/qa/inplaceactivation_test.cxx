// An embedded object of a slide activated in place as a person does it: Return or a double
// click on the marked object shows its document's view over it in the content window, the
// view follows the object when InPlaceObjectResize gives it another area, and a click beside
// the object ends the activation.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/ipclient.hxx>
#include <awtbridge/orvhelper.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <cppo/implbase.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdoole2.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;

constexpr sal_uInt16 SID_OBJECTRESIZE = 6000;

// The document of the object: where its view is shown, if it is.
class Document
    : public cppo::WeakImplHelper<lang::XComponent, embed::XInplaceDocument, util::XModifiable>
{
public:
    bool isModified() override { return bModified; }
    void setModified(bool b) override { bModified = b; }
    void addModifyListener(const orv::Reference<util::XModifyListener>&) override {}
    void removeModifyListener(const orv::Reference<util::XModifyListener>&) override {}
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void showInplaceView(const orv::Reference<awt::XWindow>& xParent, const awt::Rectangle& rArea,
                         const orv::Reference<embed::XEmbeddedObject>&) override
    {
        if (!aRefusal.isEmpty())
            throw lang::IllegalArgumentException(aRefusal, nullptr, 0);
        pParent = ZAVOrvHelper::GetWindow(xParent);
        aArea = Rectangle(Point(rArea.X, rArea.Y), Size(rArea.Width, rArea.Height));
        bShown = true;
    }
    void setInplaceArea(const awt::Rectangle& rArea) override
    {
        aArea = Rectangle(Point(rArea.X, rArea.Y), Size(rArea.Width, rArea.Height));
    }
    void hideInplaceView() override { bShown = false; }
    bool isInplaceViewShown() override { return bShown; }

    ::Window* pParent = nullptr;
    Rectangle aArea;
    bool bShown = false;
    bool bModified = false;
    rtl::OUString aRefusal; // why the view does not come up, if it does not
};

// Makes the document for every class, or, once the chart component is gone, for all but the
// chart.
class Factory : public cppo::WeakImplHelper<lang::XMultiServiceFactory>
{
public:
    explicit Factory(Document* pDocument) : mxDocument(pDocument) {}
    orv::Reference<orv::XInterface> createInstance(const rtl::OUString& rName) override
    {
        if (bNoChart && rName == u"com.tav.quor.chart2.ChartDocument")
            return {};
        return static_cast<lang::XComponent*>(mxDocument.get());
    }
    bool bNoChart = false;
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const rtl::OUString& rName, const orv::Sequence<orv::Any>&) override
    {
        return createInstance(rName);
    }
    orv::Sequence<rtl::OUString> getAvailableServiceNames() override { return {}; }

private:
    rtl::Reference<Document> mxDocument;
};

class InPlaceActivation : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        mxDocument = new Document;
        QdDrawDocument& rDoc = *mpShell->GetDoc();
        mxFactory = new Factory(mxDocument.get());
        rDoc.getEmbeddedObjectContainer().SetDocumentFactory(mxFactory.get());
        rtl::OUString aName;
        mxObject = rDoc.getEmbeddedObjectContainer().CreateEmbeddedObject(
            comphelper::GetSequenceClassID(rtl::OUString(comphelper::FORMULA_CLASSID)), aName);
        ASSERT_TRUE(mxObject.is());
        const Rectangle aRect(logic(Point(60, 60)), logic(Point(200, 140)));
        mpOle = new QdrOle2Obj(aName, aRect);
        mpOle->SetModel(&rDoc);
        mpOle->SetObjRef(mxObject);
        page().InsertObject(mpOle);
        mpOle->Connect();
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        view().MarkObj(mpOle, view().GetQdrPageView());
    }
    // What the drawing view does after each change of its marks.
    void marksChanged() { mpShell->OnMarkListChanged(); }
    Rectangle pixelRect() { return win().LogicToPixel(mpOle->GetLogicRect()); }
    sal_Int32 state() { return mxObject->getCurrentState(); }

    rtl::Reference<Document> mxDocument;
    rtl::Reference<Factory> mxFactory;
    orv::Reference<embed::XEmbeddedObject> mxObject;
    QdrOle2Obj* mpOle = nullptr;
};

TEST_F(InPlaceActivation, ReturnShowsTheObjectsViewOverItAndAClickBesideItEndsIt)
{
    key(KEY_RETURN);
    ASSERT_TRUE(mxDocument->bShown);
    EXPECT_EQ(mxDocument->pParent, &win());
    EXPECT_EQ(mxDocument->aArea, pixelRect());
    EXPECT_EQ(state(), embed::EmbedStates::UI_ACTIVE);
    // A second activation while one is active is refused.
    EXPECT_FALSE(mpShell->ActivateObject(mpOle, 0));

    // What the person edited there is the presentation's change.
    mpShell->GetDoc()->SetChanged(false);
    mxDocument->bModified = true;
    click(Point(300, 250));
    marksChanged();
    EXPECT_TRUE(mpShell->GetDoc()->IsChanged());
    EXPECT_FALSE(mxDocument->bModified) << "the object stored its edits";
    EXPECT_FALSE(mxDocument->bShown);
    EXPECT_EQ(state(), embed::EmbedStates::RUNNING);
    EXPECT_EQ(mpShell->GetUIActiveClient(), nullptr);

    // Marked again, a double click on it activates it again.
    press(Point(100, 100), 0, 2);
    release(Point(100, 100), 0, 2);
    EXPECT_TRUE(mxDocument->bShown);
}

TEST_F(InPlaceActivation, InPlaceObjectResizeMovesTheActiveObjectAndItsView)
{
    const Rectangle aBefore = mpOle->GetLogicRect();
    const QfxRectangleItem aArea(SID_OBJECTRESIZE, Rectangle(Point(20, 30), Size(120, 60)));
    // Nothing active: the object stays where it is.
    mpDispatcher->Execute(SID_OBJECTRESIZE, QFX_CALLMODE_SYNCHRON, {&aArea});
    EXPECT_EQ(mpOle->GetLogicRect(), aBefore);

    key(KEY_RETURN);
    ASSERT_TRUE(mxDocument->bShown);
    ASSERT_NE(mpShell->GetUIActiveClient(), nullptr);
    mpDispatcher->Execute(SID_OBJECTRESIZE, QFX_CALLMODE_SYNCHRON, {&aArea});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(mpOle->GetLogicRect(), win().PixelToLogic(aArea.GetValue()));
    EXPECT_EQ(mxDocument->aArea, pixelRect()) << "the view follows the object";
    EXPECT_TRUE(mxDocument->bShown);
}

TEST_F(InPlaceActivation, TwoMarkedObjectsOfferNoVerbAndMarkingAnotherEndsTheActivation)
{
    marksChanged();
    ASSERT_EQ(mpBase->GetVerbs().getLength(), 1) << "the marked formula offers its Edit verb";
    EXPECT_EQ(mpBase->GetVerbs()[0].VerbID, 0);
    QdrObject* pRect = drawRect(Point(220, 60), Point(300, 140));
    ASSERT_NE(pRect, nullptr);
    view().MarkObj(mpOle, view().GetQdrPageView());
    view().MarkObj(pRect, view().GetQdrPageView());
    marksChanged();
    EXPECT_EQ(mpBase->GetVerbs().getLength(), 0);
    EXPECT_EQ(mpShell->DoVerb(0), QfxInPlaceClient::ERRCODE_SO_NOTIMPL);
    EXPECT_FALSE(mxDocument->bShown);

    view().UnmarkAllObj();
    view().MarkObj(mpOle, view().GetQdrPageView());
    EXPECT_EQ(mpShell->DoVerb(0), 0u);
    ASSERT_TRUE(mxDocument->bShown);
    view().UnmarkAllObj();
    view().MarkObj(pRect, view().GetQdrPageView());
    marksChanged();
    EXPECT_FALSE(mxDocument->bShown);
    EXPECT_EQ(state(), embed::EmbedStates::RUNNING);
}
} // namespace

namespace
{
TEST_F(InPlaceActivation, ANewFormulaOpensForEditingOnceInserted)
{
    const sal_uInt32 nBefore = page().GetObjCount();
    ASSERT_EQ(run(u".orv:InsertMath"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), nBefore + 1);
    auto* pNew = dynamic_cast<QdrOle2Obj*>(obj(nBefore));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetProgName(), u"QuorMath");
    EXPECT_TRUE(mxDocument->bShown);
    EXPECT_EQ(mxDocument->aArea, win().LogicToPixel(pNew->GetLogicRect()));
    EXPECT_EQ(pNew->GetObjRef()->getCurrentState(), embed::EmbedStates::UI_ACTIVE);
}
} // namespace

namespace
{
// Another slide shown while the object is active in place: the object's view goes with the
// slide it was on, what was edited in it kept.
TEST_F(InPlaceActivation, ASwitchToAnotherSlideEndsTheActivation)
{
    key(KEY_RETURN);
    ASSERT_TRUE(mxDocument->bShown);
    ASSERT_NE(mpShell->GetUIActiveClient(), nullptr);
    mpShell->GetDoc()->InsertNewSlide(0);
    // The slide shown already: nothing ends.
    ASSERT_TRUE(mpShell->SwitchPage(0));
    EXPECT_TRUE(mxDocument->bShown);

    mpShell->GetDoc()->SetChanged(false);
    mxDocument->bModified = true;
    ASSERT_TRUE(mpShell->SwitchPage(1));
    EXPECT_FALSE(mxDocument->bShown);
    EXPECT_EQ(mpShell->GetUIActiveClient(), nullptr);
    EXPECT_NE(state(), embed::EmbedStates::UI_ACTIVE);
    EXPECT_FALSE(mxDocument->bModified) << "the object stored its edits";
    EXPECT_TRUE(mpShell->GetDoc()->IsChanged()) << "and they are the presentation's change";
}
} // namespace

namespace
{
// An object whose view refuses to come up: the person who asked for it by a double click or
// Return is told the object's reason once, and the slide stays as it was; a program asking
// through the API hears it by the result alone.
TEST_F(InPlaceActivation, ARefusedActivationAskedByAPersonShowsTheReason)
{
    const rtl::OUString aWhy(u"an applet runs only from a folder at or below its document's own");
    mxDocument->aRefusal = aWhy;
    const Rectangle aRect = mpOle->GetLogicRect();
    const sal_uInt32 nCount = page().GetObjCount();
    const Point aOn = win().LogicToPixel(aRect.Center());
    struct Case
    {
        const char* pWay;
        std::function<void()> aAsk;
    };
    const Case aCases[] = {
        {"Return", [&] { key(KEY_RETURN); }},
        {"double click",
         [&]
         {
             press(aOn, 0, 2);
             release(aOn, 0, 2);
         }},
        {"Return again", [&] { key(KEY_RETURN); }},
    };
    mpShell->GetDoc()->SetChanged(false);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWay);
        view().UnmarkAllObj();
        view().MarkObj(mpOle, view().GetQdrPageView());
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        c.aAsk();
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"ErrorBox"));
        EXPECT_EQ(ModalScript::GetShown()[0].aMessage, aWhy);
        EXPECT_FALSE(mxDocument->bShown);
        EXPECT_NE(state(), embed::EmbedStates::UI_ACTIVE);
        EXPECT_EQ(mpShell->GetUIActiveClient(), nullptr);
        ASSERT_EQ(page().GetObjCount(), nCount);
        EXPECT_EQ(obj(nCount - 1), mpOle);
        EXPECT_EQ(mpOle->GetLogicRect(), aRect);
        EXPECT_FALSE(mpShell->GetDoc()->IsChanged());
    }

    ModalScript::Reset();
    EXPECT_FALSE(mpShell->ActivateObject(mpOle, 0));
    EXPECT_EQ(mpShell->DoVerb(0), QfxInPlaceClient::ERRCODE_SO_NOTIMPL);
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "a program is not shown a box";
    EXPECT_FALSE(mxDocument->bShown);

    // Once the object comes up, nothing is shown.
    mxDocument->aRefusal = rtl::OUString();
    key(KEY_RETURN);
    EXPECT_TRUE(mxDocument->bShown);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}
} // namespace

namespace
{
// A new object opens for editing as it is inserted. One whose view refuses tells its reason
// once; one whose class is not edited in place here (a spreadsheet, a chart without the chart
// component) opens as its picture, as by design, with nothing to tell. Either way the object
// is on the slide, and one Undo takes it away.
TEST_F(InPlaceActivation, ANewObjectThatDoesNotOpenSaysWhyOnlyWhenItRefused)
{
    const rtl::OUString aWhy(u"the formula's view would not come up");
    struct Case
    {
        const char* pWhat;
        const char16_t* pCommand;
        bool bNoChart;
        bool bRefuses;
    };
    const Case aCases[] = {
        {"a spreadsheet", u".orv:InsertSpreadsheet", false, false},
        {"a chart without the chart component", u".orv:InsertObjectChart", true, false},
        {"a formula whose view refuses", u".orv:InsertMath", false, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        mxFactory->bNoChart = c.bNoChart;
        mxDocument->aRefusal = c.bRefuses ? aWhy : rtl::OUString();
        view().UnmarkAllObj();
        maUndoManager.Clear();
        const sal_uInt32 nBefore = page().GetObjCount();
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        if (c.bRefuses)
        {
            ASSERT_EQ(ModalScript::GetShown().size(), 1u) << "the reason, once";
            EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"ErrorBox"));
            EXPECT_EQ(ModalScript::GetShown()[0].aMessage, aWhy);
        }
        else
            EXPECT_TRUE(ModalScript::GetShown().empty()) << "no box for a picture by design";
        ASSERT_EQ(page().GetObjCount(), nBefore + 1);
        auto* pNew = dynamic_cast<QdrOle2Obj*>(obj(nBefore));
        ASSERT_NE(pNew, nullptr);
        EXPECT_TRUE(pNew->GetObjRef().is());
        EXPECT_FALSE(mxDocument->bShown);
        EXPECT_EQ(mpShell->GetUIActiveClient(), nullptr);
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u) << "one undo step";
        ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(page().GetObjCount(), nBefore);
    }
}

// An object whose click action is a verb: a click on it in a presentation runs that verb, so
// the formula comes up in place, marked.
TEST_F(InPlaceActivation, AClickOnAnObjectWhoseActionIsItsVerbRunsTheVerb)
{
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(mpOle, true);
    pInfo->meClickAction = sal_Int32(com::tav::quor::presentation::ClickAction_VERB);
    pInfo->mnVerb = 0;
    view().UnmarkAllObj();
    click(pixelRect().Center());
    EXPECT_TRUE(mxDocument->bShown);
    EXPECT_EQ(state(), embed::EmbedStates::UI_ACTIVE);
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), mpOle);
}
} // namespace
