// A slide's shapes through the automation interface: their presentation properties and click
// event (values, conversions, refusals that change nothing), and the custom shows of a
// document as scripts make them.

#include <docmodel/anminfo.hxx>
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unopresshape.hxx>
#include <unoapi/unosearch.hxx>
#include <unoapi/unotextviewcursor.hxx>
#include <view/outliner.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/document/XEventsSupplier.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/presentation/XCustomPresentationSupplier.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <com/tav/quor/util/XReplaceable.hxx>
#include <com/tav/quor/view/XScreenCursor.hxx>
#include <com/tav/quor/util/XReplaceDescriptor.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace unoshowtest
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Drives shapes, click events, custom shows, text search and a text view cursor through the
// interfaces a script uses, and compares what they report with the objects underneath. Document
// owns a fresh document with its model and wraps drawing objects as shapes; a test writes through
// a property set or an event container and then looks up the animation info that the write did or
// did not leave behind. Many checks are tables run in a loop: some take a new shape or document
// per row to keep the rows apart, others share one shape on purpose to see that its state
// survives. The application is reset before and after each test, and a Document is a local of the
// test, so its model is disposed before the second reset.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Owns the document and holds the model over it. pDoc is declared first, so the model's reference
// is released before the document is deleted.
struct Document
{
    explicit Document(DocumentType eType = DOCUMENT_TYPE_IMPRESS)
        : pDoc(std::make_unique<QdDrawDocument>(eType))
    {
        pDoc->CompleteNewOrLoad(NEW_DOC);
        // The model gets a plain pointer; pDoc remains the owner. This has to follow the
        // completion of the document, since the first slide is requested through the model
        // straight away.
        xModel = new QdXBrevantDocument(pDoc.get(), false);
        (void)pages(); // a new document gets its first slide on the first request
    }
    // Disposes the model while the document still exists; the members are destroyed after this
    // body.
    ~Document()
    {
        if (xModel.is())
            xModel->dispose();
    }
    // Counts pages of the standard kind from 0. The result is dereferenced at once, so n must name
    // a slide that exists.
    QdPage& slide(sal_uInt16 n) { return *pDoc->GetQdPage(n, PK_STANDARD); }
    /** A rectangle on the slide, as the automation interface shows it. */
    orv::Reference<drawing::XShape> rectangle(sal_uInt16 nSlide = 0)
    {
        // The page takes the object over with InsertObject; nothing here deletes it.
        auto* pObj = new QdrRectObj(Rectangle(1000, 1000, 3000, 2000));
        slide(nSlide).InsertObject(pObj);
        return shapeOf(*pObj);
    }
    // Builds the shape in two layers: a QvxShape over the drawing object, then a QdXShape that
    // attaches itself to it and is found again through QdXShape::getImplementation. That is why
    // the result of the second new is not kept. Without the model the shape offers just the
    // drawing layer's properties, which one test uses on purpose.
    orv::Reference<drawing::XShape> shapeOf(QdrObject& rObj, bool bWithModel = true)
    {
        orv::Reference<drawing::XShape> xShape(new QvxShape(rObj));
        new QdXShape(*QvxShape::getImplementation(xShape), bWithModel ? xModel.get() : nullptr);
        return xShape;
    }
    // The query starts from the model's OWeakObject base and throws if the model does not offer
    // custom shows, so callers need no check for null.
    orv::Reference<container::XNameContainer> shows()
    {
        return orv::Reference<presentation::XCustomPresentationSupplier>(
                   static_cast<cppo::OWeakObject*>(xModel.get()), orv::QUERY_THROW)
            ->getCustomShows();
    }
    orv::Reference<drawing::XDrawPages> pages()
    {
        return orv::Reference<drawing::XDrawPagesSupplier>(xModel.get())->getPageCollection();
    }
    // Asking twice for the same slide has to give the same object: the custom show tests compare
    // the pointers of pages fetched by separate calls.
    orv::Reference<drawing::XDrawPage> page(sal_Int32 n)
    {
        orv::Reference<drawing::XDrawPage> x;
        pages()->getByIndex(n) >>= x;
        return x;
    }
    // Inserting at the current count appends, so the indexes of the slides already there do not
    // change.
    void addSlide() { pages()->insertNewPageAt(pages()->getCount()); }

    std::unique_ptr<QdDrawDocument> pDoc;
    rtl::Reference<QdXBrevantDocument> xModel;
};

orv::Reference<beans::XPropertySet> props(const orv::Reference<drawing::XShape>& x)
{
    return orv::Reference<beans::XPropertySet>(x, orv::QUERY_THROW);
}

// The resource directory is set once for the suite, while the application is reset around each
// test, so no test inherits what another left.
struct UnoShowTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
};

// ---------------------------------------------------------------------------------------------
// presentation properties

TEST_F(UnoShowTest, PresentationPropertiesReadBackWhatWasWritten)
{
    // Two values are kept per row because some properties convert, shorten or drop what they are
    // given. Verb shows the shortening: 65537 is 0x10001, and its low 16 bits are 1.
    struct Case
    {
        const char16_t* pName;
        orv::Any aWritten;
        orv::Any aRead;
    };
    // the effect, speed, dimming, order and sound are the main sequence's (tested with it)
    const Case aCases[] = {
        {u"OnClick", orv::Any(presentation::ClickAction_NEXTPAGE),
         orv::Any(presentation::ClickAction_NEXTPAGE)},
        // an integer is taken as the action of that number
        {u"OnClick", orv::Any(sal_Int16(3)), orv::Any(presentation::ClickAction_FIRSTPAGE)},
        {u"Verb", orv::Any(sal_Int32(65537)), orv::Any(sal_Int32(1))}, // 16 bits are kept
        {u"Bookmark", orv::Any(OUString(u"nowhere")), orv::Any(OUString(u"nowhere"))},
        // accepted and not stored
        {u"PlayFull", orv::Any(true), orv::Any(false)},
        {u"TransparentColor", orv::Any(sal_Int32(5)), orv::Any(sal_Int32(0xff00ff))},
        {u"IsAnimation", orv::Any(true), orv::Any(false)},
    };
    Document aDoc;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(s(c.pName));
        // A new rectangle per row starts without animation info, so what is read back comes from
        // this row's write alone.
        const orv::Reference<beans::XPropertySet> xSet = props(aDoc.rectangle());
        xSet->setPropertyValue(c.pName, c.aWritten);
        EXPECT_TRUE(xSet->getPropertyValue(c.pName) == c.aRead);
    }
}

TEST_F(UnoShowTest, WithoutAnimationInfoTheNeutralValuesAreRead)
{
    Document aDoc;
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    const orv::Reference<beans::XPropertySet> xSet = props(xShape);
    // White is the answer while there is no info. Once a write has made one, the same property
    // reads 0xff00ff, as the table of the previous test expects.
    EXPECT_TRUE(xSet->getPropertyValue(u"TransparentColor") == orv::Any(sal_Int32(0xFFFFFF)));
    EXPECT_TRUE(xSet->getPropertyValue(u"OnClick") == orv::Any(presentation::ClickAction_NONE));
    EXPECT_TRUE(xSet->getPropertyValue(u"Bookmark") == orv::Any(OUString()));
    EXPECT_FALSE(QdXShape::getImplementation(xShape)->IsPresObj());
    // reading made no info; a write does, even of a value it does not keep
    QdrObject* pObj = QvxShape::getImplementation(xShape)->GetQdrObject();
    // With false as second argument the lookup answers null for an object without info, so the
    // check does not itself create what it looks for.
    EXPECT_EQ(nullptr, qd::FindAnimationInfo(pObj, false));
    xSet->setPropertyValue(u"PlayFull", orv::Any(true));
    EXPECT_NE(nullptr, qd::FindAnimationInfo(pObj, false));
}

TEST_F(UnoShowTest, AValueOfTheWrongTypeIsRefusedAndNothingIsStored)
{
    struct Case
    {
        const char16_t* pName;
        orv::Any aValue;
    };
    // The rows cover near misses as well as foreign types: an empty value for a flag, a fraction
    // for an order, an integer for a flag. OnClick does accept integers, so 14 is refused for its
    // range and not for its type.
    const Case aCases[] = {
        {u"Effect", orv::Any(OUString(u"fade"))},
        {u"Speed", orv::Any(true)},
        {u"Bookmark", orv::Any(sal_Int32(1))},
        {u"OnClick", orv::Any(OUString(u"next"))},
        {u"OnClick", orv::Any(sal_Int32(14))}, // beyond the last action
        {u"Sound", orv::Any(sal_Int32(1))},
        {u"SoundOn", orv::Any(sal_Int32(1))},
        {u"Verb", orv::Any(OUString(u"1"))},
        {u"DimHide", orv::Any()},
        {u"PresentationOrder", orv::Any(3.5)},
        {u"IsEmptyPresentationObject", orv::Any(sal_Int32(1))},
        {u"NavigationOrder", orv::Any(OUString(u"1"))},
        {u"Style", orv::Any(sal_Int32(1))},
    };
    Document aDoc;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(s(c.pName));
        const orv::Reference<beans::XPropertySet> xSet = props(aDoc.rectangle());
        // Read before the attempt, so the comparison holds whatever the property's neutral value
        // is.
        const orv::Any aBefore = xSet->getPropertyValue(c.pName);
        EXPECT_THROW(xSet->setPropertyValue(c.pName, c.aValue), lang::IllegalArgumentException);
        EXPECT_TRUE(xSet->getPropertyValue(c.pName) == aBefore);
        // The rectangle is new, so an info found here could come from the refused write alone. The
        // value therefore has to be checked before an info is made, unlike an accepted write,
        // which makes one even for a value it does not keep.
        EXPECT_EQ(nullptr,
                  qd::FindAnimationInfo(QvxShape::getImplementation(xSet)->GetQdrObject(), false));
    }
}

TEST_F(UnoShowTest, TheDocumentKindChoosesThePropertiesAShapeHas)
{
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    const orv::Reference<drawing::XShape> xDrawn = aDrawing.rectangle();
    const orv::Reference<beans::XPropertySetInfo> xInfo = props(xDrawn)->getPropertySetInfo();
    for (const char16_t* pName : {u"Bookmark", u"OnClick", u"Style", u"NavigationOrder"})
        EXPECT_TRUE(xInfo->hasPropertyByName(pName)) << s(pName);
    for (const char16_t* pName : {u"Effect", u"Sound", u"IsPresentationObject"})
        EXPECT_FALSE(xInfo->hasPropertyByName(pName)) << s(pName);
    // The property information and the access have to agree: a name the information does not list
    // throws on reading instead of giving an empty value.
    EXPECT_THROW(props(xDrawn)->getPropertyValue(u"Effect"), beans::UnknownPropertyException);
    // a drawing's shape has no click event of its own
    EXPECT_FALSE(orv::Reference<document::XEventsSupplier>(xDrawn, orv::QUERY).is());

    // a shape without model has the drawing layer's properties only
    Document aPres;
    // Built by hand because rectangle() passes the model along, and this shape is to have none.
    auto* pObj = new QdrRectObj(Rectangle(0, 0, 10, 10));
    aPres.slide(0).InsertObject(pObj);
    const orv::Reference<drawing::XShape> xBare = aPres.shapeOf(*pObj, false);
    EXPECT_THROW(props(xBare)->getPropertyValue(u"Effect"), beans::UnknownPropertyException);

    // The counterpart in the same document: with the model, the effect property and the event
    // supplier are both present, so it is the model that makes the difference.
    const orv::Reference<drawing::XShape> xSlideShape = aPres.rectangle();
    EXPECT_TRUE(props(xSlideShape)->getPropertySetInfo()->hasPropertyByName(u"Effect"));
    EXPECT_TRUE(orv::Reference<document::XEventsSupplier>(xSlideShape, orv::QUERY).is());
}

TEST_F(UnoShowTest, TheMasterAddsToTheDrawingLayerShape)
{
    Document aDoc;
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    // Both layers are reachable from one reference: this finds the drawing layer's part, and
    // QdXShape::getImplementation below finds the master's.
    QvxShape* pInner = QvxShape::getImplementation(xShape);
    ASSERT_NE(nullptr, pInner);
    EXPECT_NE(nullptr, pInner->GetQdrObject());
    EXPECT_EQ(1000, xShape->getPosition().X);
    // the drawing layer's own properties pass through
    EXPECT_TRUE(props(xShape)->getPropertySetInfo()->hasPropertyByName(u"ZOrder"));
    EXPECT_THROW(props(xShape)->getPropertyValue(u"NoSuchProperty"),
                 beans::UnknownPropertyException);
    EXPECT_NE(nullptr, QdXShape::getImplementation(xShape));
    const orv::Reference<lang::XServiceInfo> xInfo(xShape, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.presentation.Shape"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.LinkTarget"));
    // The title service belongs to a title placeholder; a plain rectangle offers the general
    // presentation service without it.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.presentation.TitleTextShape"));
}

TEST_F(UnoShowTest, APlaceholderIsAPresentationObjectWithItsOwnService)
{
    Document aDoc;
    QdPage& rSlide = aDoc.slide(0);
    // The page makes this object itself as its title. A rectangle put in with InsertObject does
    // not become a presentation object, as the end of the test shows.
    QdrObject* pTitle = rSlide.CreateDefaultPresObj(PRESOBJ_TITLE, true);
    ASSERT_NE(nullptr, pTitle);
    const orv::Reference<drawing::XShape> xTitle = aDoc.shapeOf(*pTitle);
    const orv::Reference<beans::XPropertySet> xSet = props(xTitle);
    EXPECT_TRUE(xSet->getPropertyValue(u"IsPresentationObject") == orv::Any(true));
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xTitle, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.presentation.TitleTextShape"));
    // a placeholder that follows its layout
    EXPECT_TRUE(xSet->getPropertyValue(u"IsPlaceholderDependent") == orv::Any(true));
    xSet->setPropertyValue(u"IsPlaceholderDependent", orv::Any(false));
    // Dependence on the layout shows in the object's user call: null once the placeholder is
    // independent, and the slide again after the property is set back.
    EXPECT_EQ(nullptr, pTitle->GetUserCall());
    xSet->setPropertyValue(u"IsPlaceholderDependent", orv::Any(true));
    EXPECT_EQ(&rSlide, pTitle->GetUserCall());

    // a shape that is no presentation object does not become an empty one
    const orv::Reference<beans::XPropertySet> xRect = props(aDoc.rectangle());
    // The write is accepted without an exception and has no effect, so the value has to be read
    // back to see it.
    xRect->setPropertyValue(u"IsEmptyPresentationObject", orv::Any(true));
    EXPECT_TRUE(xRect->getPropertyValue(u"IsEmptyPresentationObject") == orv::Any(false));
}

TEST_F(UnoShowTest, ABookmarkNamesPagesByTheirAutomationNames)
{
    Document aDoc;
    aDoc.addSlide();
    const OUString aDisplayName = aDoc.slide(1).GetName();
    // With an empty display name the conversion from page2 could not be told from a lost name, so
    // the test stops here.
    ASSERT_FALSE(aDisplayName.isEmpty());
    // One shape serves all rows, so each write also has to replace the bookmark of the row before.
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    const orv::Reference<beans::XPropertySet> xSet = props(xShape);
    const QdAnimationInfo* pInfo = nullptr;
    struct Case
    {
        OUString aWritten, aStored;
    };
    // The automation names count from one, so page2 is slide(1), the slide added above. After a #
    // the part behind it is converted and the file name in front stays. A name that matches no
    // slide, or a web address, is stored as given.
    const Case aCases[] = {
        {u"page2", aDisplayName},
        {u"other.odp#page2", u"other.odp#" + aDisplayName},
        {u"page9", u"page9"}, // no such slide
        {u"http://example.org/", u"http://example.org/"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(s(c.aWritten));
        xSet->setPropertyValue(u"Bookmark", orv::Any(c.aWritten));
        pInfo = qd::FindAnimationInfo(QvxShape::getImplementation(xShape)->GetQdrObject(), false);
        ASSERT_NE(nullptr, pInfo);
        EXPECT_EQ(s(c.aStored), s(pInfo->maBookmark));
        // Reading converts back, so a script sees the name it wrote although the info holds the
        // display name.
        EXPECT_TRUE(xSet->getPropertyValue(u"Bookmark") == orv::Any(c.aWritten));
    }
}

// ---------------------------------------------------------------------------------------------
// the click event

using Props = std::vector<beans::PropertyValue>;

beans::PropertyValue pv(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
}

// An empty list gives a sequence of length 0, which the malformed cases use as their first row.
orv::Any descriptor(const Props& rProps)
{
    return orv::Any(orv::Sequence<beans::PropertyValue>(rProps.data(), sal_Int32(rProps.size())));
}

// If the value is no sequence of properties, aSeq stays empty and describe() yields an empty text,
// so the failure shows as a plain difference of texts.
Props read(const orv::Reference<container::XNameReplace>& xEvents)
{
    orv::Sequence<beans::PropertyValue> aSeq;
    xEvents->getByName(u"OnClick") >>= aSeq;
    return Props(aSeq.begin(), aSeq.end());
}

// Writes the entries as Name=value in their given order, so a comparison covers order and number
// as well as values. An enum is printed as its number, read from the stored 32 bits because its
// C++ type is not known here: NEXTPAGE gives 2. An entry with neither name nor value comes out as
// a lone =.
std::string describe(const Props& rProps)
{
    std::string a;
    for (const beans::PropertyValue& r : rProps)
    {
        a += (a.empty() ? "" : " ") + s(r.Name) + "=";
        OUString aText;
        sal_Int32 n = 0;
        bool b = false;
        if (r.Value >>= aText)
            a += s(aText);
        else if (r.Value.getValueTypeClass() == orv::TypeClass_ENUM)
            a += std::to_string(*static_cast<const sal_Int32*>(r.Value.getValue()));
        else if (r.Value >>= b)
            a += b ? "true" : "false";
        else if (r.Value >>= n)
            a += std::to_string(n);
    }
    return a;
}

orv::Reference<container::XNameReplace> eventsOf(const orv::Reference<drawing::XShape>& x)
{
    return orv::Reference<document::XEventsSupplier>(x, orv::QUERY_THROW)->getEvents();
}

TEST_F(UnoShowTest, AClickEventReadsBackAsItsActionNeedsIt)
{
    struct Case
    {
        Props aWritten;
        std::string aRead;
    };
    // What is read is rebuilt from the stored action, not echoed. The verb given with PROGRAM is
    // gone, and a VANISH written without a speed reads Speed=1. A macro named a.b comes back as
    // a.b. with an empty third part and the library filled in, and a MACRO action with a script
    // returns as an event of type Script.
    const Case aCases[] = {
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_NEXTPAGE))},
         "EventType=Presentation ClickAction=2"},
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_PROGRAM)),
          pv(u"Bookmark", orv::Any(OUString(u"file:///bin/tool"))),
          pv(u"Verb", orv::Any(sal_Int32(3)))}, // not used by this action
         "EventType=Presentation ClickAction=11 Bookmark=file:///bin/tool"},
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_VERB)),
          pv(u"Verb", orv::Any(sal_Int16(2)))},
         "EventType=Presentation ClickAction=9 Verb=2"},
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_SOUND)),
          pv(u"SoundURL", orv::Any(OUString(u"file:///s.wav"))), pv(u"PlayFull", orv::Any(true))},
         "EventType=Presentation ClickAction=8 SoundURL=file:///s.wav PlayFull=true"},
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_VANISH)),
          pv(u"Effect", orv::Any(presentation::AnimationEffect_FADE_FROM_TOP)),
          pv(u"SoundURL", orv::Any(OUString(u"file:///s.wav")))},
         "EventType=Presentation ClickAction=10 Effect=2 Speed=1 SoundURL=file:///s.wav "
         "PlayFull=false"},
        // without sound the effect's descriptor keeps two unnamed places
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_VANISH)),
          pv(u"Effect", orv::Any(presentation::AnimationEffect_FADE_FROM_TOP)),
          pv(u"Speed", orv::Any(presentation::AnimationSpeed_SLOW))},
         "EventType=Presentation ClickAction=10 Effect=2 Speed=0 = ="},
        {{pv(u"EventType", orv::Any(OUString(u"QuorBasic"))),
          pv(u"MacroName", orv::Any(OUString(u"a.b.c"))),
          pv(u"Library", orv::Any(OUString(u"QuorOffice")))},
         "EventType=QuorBasic MacroName=a.b.c Library=QuorOffice"},
        {{pv(u"EventType", orv::Any(OUString(u"QuorBasic"))),
          pv(u"MacroName", orv::Any(OUString(u"a.b")))},
         "EventType=QuorBasic MacroName=a.b. Library=QuorOffice"},
        {{pv(u"EventType", orv::Any(OUString(u"Script"))),
          pv(u"Script", orv::Any(OUString(u"vnd.tav.quor.script:L.M.f?language=Basic")))},
         "EventType=Script Script=vnd.tav.quor.script:L.M.f?language=Basic"},
        {{pv(u"EventType", orv::Any(OUString(u"Presentation"))),
          pv(u"ClickAction", orv::Any(presentation::ClickAction_MACRO)),
          pv(u"Script", orv::Any(OUString(u"vnd.tav.quor.script:L.M.f")))},
         "EventType=Script Script=vnd.tav.quor.script:L.M.f"},
    };
    Document aDoc;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aRead);
        // A new shape per row keeps a sound or effect of one row from showing up in the descriptor
        // of another.
        const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
        const orv::Reference<container::XNameReplace> xEvents = eventsOf(xShape);
        xEvents->replaceByName(u"OnClick", descriptor(c.aWritten));
        EXPECT_EQ(c.aRead, describe(read(xEvents)));
    }
    // the macro is kept in the order the show runs it
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    // Index 6 is the row with the macro a.b.c, counted from 0; a row inserted before it would
    // shift this.
    eventsOf(xShape)->replaceByName(u"OnClick", descriptor(aCases[6].aWritten));
    // The parts are stored in reverse with the language at the end: a.b.c becomes c.b.a.BASIC,
    // while the descriptor keeps showing a.b.c.
    EXPECT_EQ("c.b.a.BASIC",
              s(qd::FindAnimationInfo(QvxShape::getImplementation(xShape)->GetQdrObject(), false)
                    ->maBookmark));
    // the property shows the same action
    EXPECT_TRUE(props(xShape)->getPropertyValue(u"OnClick") ==
                orv::Any(presentation::ClickAction_MACRO));
}

TEST_F(UnoShowTest, AMalformedClickEventIsRefusedAndChangesNothing)
{
    const beans::PropertyValue aPres = pv(u"EventType", orv::Any(OUString(u"Presentation")));
    // The rows go from missing parts to contradictory ones: no event type, no action, an action
    // without the entry it needs, the same name twice even with equal values, an unknown name, a
    // wrong type, and a macro name together with a script. The action must be the enum itself: the
    // number 2 is refused here, although the OnClick property takes integers.
    const Props aCases[] = {
        {},
        {pv(u"ClickAction", orv::Any(presentation::ClickAction_NEXTPAGE))},
        {aPres},
        {aPres, pv(u"ClickAction", orv::Any(sal_Int32(2)))}, // no enum
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction(14)))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_BOOKMARK))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_SOUND))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_VERB))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_VANISH))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_MACRO))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_BOOKMARK)),
         pv(u"Bookmark", orv::Any(OUString(u"page1"))),
         pv(u"Bookmark", orv::Any(OUString(u"page1")))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_NEXTPAGE)),
         pv(u"Colour", orv::Any(sal_Int32(1)))},
        {aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_SOUND)),
         pv(u"SoundURL", orv::Any(sal_Int32(1)))},
        {pv(u"EventType", orv::Any(OUString(u"QuorBasic"))),
         pv(u"MacroName", orv::Any(OUString(u"a"))), pv(u"Script", orv::Any(OUString(u"b")))},
    };
    Document aDoc;
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    const orv::Reference<container::XNameReplace> xEvents = eventsOf(xShape);
    // Stores a valid action first, so there is something to lose. The descriptor then reads
    // EventType=Presentation ClickAction=9 Verb=7.
    xEvents->replaceByName(
        u"OnClick", descriptor({aPres, pv(u"ClickAction", orv::Any(presentation::ClickAction_VERB)),
                                pv(u"Verb", orv::Any(sal_Int32(7)))}));
    const std::string aBefore = describe(read(xEvents));
    for (const Props& c : aCases)
    {
        SCOPED_TRACE(describe(c));
        EXPECT_THROW(xEvents->replaceByName(u"OnClick", descriptor(c)),
                     lang::IllegalArgumentException);
        // Compared after each row on the same shape, so a refusal that had already stored part of
        // its descriptor is caught in the row that did it.
        EXPECT_EQ(aBefore, describe(read(xEvents)));
    }
    EXPECT_THROW(xEvents->replaceByName(u"OnClick", orv::Any(OUString(u"x"))),
                 lang::IllegalArgumentException);
    // The descriptor has no action and would be refused as malformed under OnClick. The other
    // exception expected here shows that the event name is checked before the content.
    EXPECT_THROW(xEvents->replaceByName(u"OnMouseOver", descriptor({aPres})),
                 container::NoSuchElementException);
    EXPECT_THROW(xEvents->getByName(u"OnMouseOver"), container::NoSuchElementException);
    EXPECT_TRUE(xEvents->hasByName(u"OnClick"));
    EXPECT_FALSE(xEvents->hasByName(u"OnMouseOver"));
    EXPECT_EQ(1, xEvents->getElementNames().getLength());
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xEvents, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.documents.Events"));
}

TEST_F(UnoShowTest, NoClickActionOnAShapeWithoutInfoMakesNone)
{
    Document aDoc;
    const orv::Reference<drawing::XShape> xShape = aDoc.rectangle();
    eventsOf(xShape)->replaceByName(
        u"OnClick", descriptor({pv(u"EventType", orv::Any(OUString(u"Presentation"))),
                                pv(u"ClickAction", orv::Any(presentation::ClickAction_NONE))}));
    // Asking for no action on a shape that has none is accepted but leaves no info behind; the
    // descriptor read next comes from the neutral value.
    EXPECT_EQ(nullptr,
              qd::FindAnimationInfo(QvxShape::getImplementation(xShape)->GetQdrObject(), false));
    EXPECT_EQ("EventType=Presentation ClickAction=0", describe(read(eventsOf(xShape))));
}

// ---------------------------------------------------------------------------------------------
// custom shows

std::vector<std::string> namesOf(const orv::Reference<container::XNameContainer>& xShows)
{
    // Keeps the order of the container, which the tests compare as well as the names.
    std::vector<std::string> a;
    for (const OUString& r : xShows->getElementNames())
        a.push_back(s(r));
    return a;
}

TEST_F(UnoShowTest, AScriptMakesFillsRenamesAndRemovesCustomShows)
{
    Document aDoc;
    aDoc.addSlide();
    const orv::Reference<container::XNameContainer> xShows = aDoc.shows();
    EXPECT_FALSE(xShows->hasElements());
    // The container of shows is also the factory for them. A new show is not in the list until
    // insertByName puts it there, but it can already be filled.
    const orv::Reference<container::XIndexContainer> xShow(
        orv::Reference<lang::XSingleServiceFactory>(xShows, orv::QUERY_THROW)->createInstance(),
        orv::QUERY_THROW);
    EXPECT_THROW(xShow->getByIndex(0), lang::IndexOutOfBoundsException);
    // The index may equal the count, which appends: 0 into the empty show, then 1. With two
    // entries 3 would leave a gap and is refused. The slides go in against the document's order,
    // so the show's own order can be told apart.
    xShow->insertByIndex(0, orv::Any(aDoc.page(1)));
    xShow->insertByIndex(1, orv::Any(aDoc.page(0)));
    EXPECT_THROW(xShow->insertByIndex(3, orv::Any(aDoc.page(0))), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xShow->insertByIndex(0, orv::Any(OUString(u"page1"))),
                 lang::IllegalArgumentException);
    xShows->insertByName(u"Short", orv::Any(xShow));
    EXPECT_EQ(std::vector<std::string>{"Short"}, namesOf(xShows));
    EXPECT_EQ(2, xShow->getCount());

    // a second show of the same name is refused; the list stays
    const orv::Reference<container::XIndexContainer> xOther(
        orv::Reference<lang::XSingleServiceFactory>(xShows, orv::QUERY_THROW)->createInstance(),
        orv::QUERY_THROW);
    xOther->insertByIndex(0, orv::Any(aDoc.page(0)));
    // Refused for a different show as well as for the one already listed under that name; xOther
    // stays usable and is inserted under another name afterwards.
    EXPECT_THROW(xShows->insertByName(u"Short", orv::Any(xOther)),
                 container::ElementExistException);
    EXPECT_THROW(xShows->insertByName(u"Short", orv::Any(xShow)), container::ElementExistException);
    xShows->insertByName(u"Long", orv::Any(xOther));
    EXPECT_EQ((std::vector<std::string>{"Short", "Long"}), namesOf(xShows));

    // The show is renamed through its own interface, not through the container, and the
    // container's lookup has to follow: the old name is gone and the new one finds the same
    // object.
    orv::Reference<container::XNamed>(xShow, orv::QUERY_THROW)->setName(u"Brief");
    EXPECT_TRUE(xShows->hasByName(u"Brief"));
    EXPECT_FALSE(xShows->hasByName(u"Short"));
    orv::Reference<container::XIndexContainer> xFound;
    xShows->getByName(u"Brief") >>= xFound;
    EXPECT_EQ(xShow.get(), xFound.get());

    // the same slide twice; removing the second entry keeps the first
    xShow->insertByIndex(2, orv::Any(aDoc.page(1)));
    // The show now holds slides 1, 0, 1. Removing index 2 has to leave 1, 0; a removal that
    // searched for the page would take the first entry instead.
    xShow->removeByIndex(2);
    ASSERT_EQ(2, xShow->getCount());
    orv::Reference<drawing::XDrawPage> xFirst;
    xShow->getByIndex(0) >>= xFirst;
    EXPECT_EQ(aDoc.page(1).get(), xFirst.get());
    EXPECT_THROW(xShow->removeByIndex(5), lang::IndexOutOfBoundsException);

    xShows->removeByName(u"Brief");
    EXPECT_EQ(std::vector<std::string>{"Long"}, namesOf(xShows));
    // Removal disposes the show although this reference still holds it, so a script that kept it
    // gets an exception instead of a stale count.
    EXPECT_THROW(xShow->getCount(), lang::DisposedException);
    EXPECT_THROW(xShows->removeByName(u"Brief"), container::NoSuchElementException);
    EXPECT_THROW(xShows->getByName(u"Brief"), container::NoSuchElementException);
    EXPECT_THROW(xShows->insertByName(u"X", orv::Any(OUString(u"show"))),
                 lang::IllegalArgumentException);
}

TEST_F(UnoShowTest, ADeletedSlideLeavesEveryShow)
{
    Document aDoc;
    aDoc.addSlide();
    const orv::Reference<container::XNameContainer> xShows = aDoc.shows();
    std::vector<orv::Reference<container::XIndexContainer>> aShows;
    for (const char16_t* pName : {u"A", u"B"})
    {
        orv::Reference<container::XIndexContainer> xShow(
            orv::Reference<lang::XSingleServiceFactory>(xShows, orv::QUERY_THROW)->createInstance(),
            orv::QUERY_THROW);
        // Slide 0 stands at the start and at the end of both shows, so its deletion has to clear
        // repeated entries and not stop at the first one or at the first show.
        xShow->insertByIndex(0, orv::Any(aDoc.page(0)));
        xShow->insertByIndex(1, orv::Any(aDoc.page(1)));
        xShow->insertByIndex(2, orv::Any(aDoc.page(0)));
        xShows->insertByName(pName, orv::Any(xShow));
        aShows.push_back(xShow);
    }
    // Fetched before the deletion, because the remaining slide moves from index 1 to 0.
    const orv::Reference<drawing::XDrawPage> xKept = aDoc.page(1);
    aDoc.pages()->remove(aDoc.page(0));
    for (const auto& xShow : aShows)
    {
        // Of the entries 0, 1, 0 just the middle one is left. The count is asserted first, since
        // the next lines read entry 0.
        ASSERT_EQ(1, xShow->getCount());
        orv::Reference<drawing::XDrawPage> xPage;
        xShow->getByIndex(0) >>= xPage;
        EXPECT_EQ(xKept.get(), xPage.get());
    }
}
// ---------------------------------------------------------------------------------------------
// search and replace

/** A text object with that text (paragraphs split at "\n") in the list. */
QdrTextObj* addText(QdDrawDocument& rDoc, QdrObjList& rList, const char* pText)
{
    auto* pObj = new QdrTextObj(OBJ_TEXT, Rectangle(0, 0, 1000, 1000));
    // The outliner is a local tool that splits the text into paragraphs; the object receives the
    // paragraph object made from it and does not need the outliner afterwards.
    qd::Outliner aOutl(&rDoc, OUTLINERMODE_TEXTOBJECT);
    aOutl.SetText(OUString::fromUtf8(pText));
    pObj->SetOutlinerParaObject(aOutl.CreateParaObject());
    rList.InsertObject(pObj);
    return pObj;
}

// The object must have text, since its paragraph object is used without a check. Paragraphs are
// joined with a bar: cat cat. and Cats give cat cat.|Cats.
std::string textOf(QdrTextObj* pObj)
{
    std::string a;
    const EditTextObject& rText = pObj->GetOutlinerParaObject()->GetTextObject();
    for (sal_uInt16 i = 0; i < rText.GetParagraphCount(); ++i)
        a += (i ? "|" : "") + s(rText.GetText(i));
    return a;
}

/** The found ranges' texts, each with the index of its object in the list given. */
std::string found(const orv::Reference<container::XIndexAccess>& xAll,
                  const std::vector<QdrObject*>& rObjects)
{
    std::string a;
    for (sal_Int32 i = 0; i < xAll->getCount(); ++i)
    {
        orv::Reference<text::XTextRange> xRange;
        xAll->getByIndex(i) >>= xRange;
        const QdOrvFoundRange* pRange = QdOrvFoundRange::getImplementation(xRange);
        const auto it = std::find(rObjects.begin(), rObjects.end(), pRange->GetObject());
        // The number is the object's place in the given list. An object missing from it gives the
        // list's length, for example @6 with six entries, and so shows up as a difference.
        a += (i ? " " : "") + s(xRange->getString()) + "@" + std::to_string(it - rObjects.begin());
    }
    return a;
}

// xPage has to be declared before xSearch: members are initialised in the order of declaration,
// and the search is created from the page.
struct SearchPage
{
    explicit SearchPage(Document& rDoc) : xPage(rDoc.page(0)), xSearch(CreatePageSearch(xPage)) {}
    orv::Reference<util::XReplaceDescriptor> descriptor(const char* pSearch, bool bCase = false,
                                                        bool bWords = false)
    {
        const orv::Reference<util::XReplaceDescriptor> xDesc = xSearch->createReplaceDescriptor();
        xDesc->setSearchString(OUString::fromUtf8(pSearch));
        xDesc->setPropertyValue(u"SearchCaseSensitive", orv::Any(bCase));
        xDesc->setPropertyValue(u"SearchWords", orv::Any(bWords));
        return xDesc;
    }
    orv::Reference<drawing::XDrawPage> xPage;
    orv::Reference<util::XReplaceable> xSearch;
};

TEST_F(UnoShowTest, FindAllHonoursCaseAndWholeWordsAcrossShapesAndGroups)
{
    Document aDoc;
    QdPage& rSlide = aDoc.slide(0);
    // The groups are listed too, at 1 and 3, so the numbers in the expected texts follow the order
    // in which the objects were made.
    std::vector<QdrObject*> aObjects;
    aObjects.push_back(addText(*aDoc.pDoc, rSlide, "Apple pie. apple\nAPPLES and ÄPPLE"));
    auto* pGroup = new QdrObjGroup;
    rSlide.InsertObject(pGroup);
    aObjects.push_back(pGroup);
    aObjects.push_back(addText(*aDoc.pDoc, *pGroup->GetSubList(), "inner apple"));
    auto* pInnerGroup = new QdrObjGroup;
    pGroup->GetSubList()->InsertObject(pInnerGroup);
    aObjects.push_back(pInnerGroup);
    aObjects.push_back(addText(*aDoc.pDoc, *pInnerGroup->GetSubList(), "deep apple."));
    aObjects.push_back(addText(*aDoc.pDoc, rSlide, "last apple"));
    auto* pEmpty = new QdrRectObj(Rectangle(0, 0, 10, 10));
    rSlide.InsertObject(pEmpty);

    struct Case
    {
        const char* pSearch;
        bool bCase, bWords;
        std::string aFound;
    };
    // Matches come in the order of the object tree, with a group's content before the shape that
    // follows the group. Without regard to case, apple is also found inside APPLES; as a whole
    // word it is not, because of the S, and the full stop rules out deep apple. as well. Case is
    // ignored for ASCII letters alone, so äpple does not find ÄPPLE. An empty search text matches
    // nothing.
    const Case aCases[] = {
        {"apple", false, false,
         "Apple@0 apple@0 APPLE@0 apple@2 apple@4 apple@5"}, // Ä is no ASCII letter
        {"apple", true, false, "apple@0 apple@2 apple@4 apple@5"},
        // a letter or a full stop after the match is no word end; a paragraph end is
        {"apple", false, true, "Apple@0 apple@0 apple@2 apple@5"},
        {"ÄPPLE", false, false, "ÄPPLE@0"},
        {"äpple", false, false, ""},
        {"pear", false, false, ""},
        {"", false, false, ""},
    };
    SearchPage aSearch(aDoc);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pSearch);
        const auto xDesc = aSearch.descriptor(c.pSearch, c.bCase, c.bWords);
        EXPECT_EQ(c.aFound, found(aSearch.xSearch->findAll(xDesc), aObjects));
        // going backwards is reported but searches the same way
        xDesc->setPropertyValue(u"SearchBackwards", orv::Any(true));
        EXPECT_TRUE(xDesc->getPropertyValue(u"SearchBackwards") == orv::Any(true));
        EXPECT_EQ(c.aFound, found(aSearch.xSearch->findAll(xDesc), aObjects));
    }
}

TEST_F(UnoShowTest, FindFirstAndNextWalkTheMatchesInOrder)
{
    Document aDoc;
    QdPage& rSlide = aDoc.slide(0);
    auto* pGraphicLike = new QdrRectObj(Rectangle(0, 0, 10, 10)); // a first shape without text
    rSlide.InsertObject(pGraphicLike);
    QdrTextObj* pFirst = addText(*aDoc.pDoc, rSlide, "one two one");
    QdrTextObj* pSecond = addText(*aDoc.pDoc, rSlide, "zero\none");
    SearchPage aSearch(aDoc);
    const auto xDesc = aSearch.descriptor("one");
    std::vector<std::pair<QdrObject*, sal_Int32>> aWalk;
    // Each result is the starting point for the next call, and an empty reference ends the walk.
    for (orv::Reference<orv::XInterface> x = aSearch.xSearch->findFirst(xDesc); x.is();
         x = aSearch.xSearch->findNext(x, xDesc))
    {
        const QdOrvFoundRange* pRange = QdOrvFoundRange::getImplementation(x);
        ASSERT_NE(nullptr, pRange);
        aWalk.emplace_back(pRange->GetObject(), pRange->GetStart());
        // Stops the loop if findNext kept returning a match without coming to an end.
        ASSERT_LT(aWalk.size(), 10u);
    }
    // Positions count within their paragraph: in one two one the matches start at 0 and 8, while
    // the match in zero and one is at 0 because it opens the second paragraph.
    const std::vector<std::pair<QdrObject*, sal_Int32>> aExpected = {
        {pFirst, 0}, {pFirst, 8}, {pSecond, 0}};
    EXPECT_EQ(aExpected, aWalk);
    // from a shape, its own text is searched first
    const orv::Reference<drawing::XShape> xSecond = aDoc.shapeOf(*pSecond);
    // The starting point may be a shape as well as a found range. From the range found here
    // nothing follows, as it is the last match on the page.
    const auto xFromShape = aSearch.xSearch->findNext(xSecond, xDesc);
    EXPECT_EQ(pSecond, QdOrvFoundRange::getImplementation(xFromShape)->GetObject());
    EXPECT_FALSE(aSearch.xSearch->findNext(xFromShape, xDesc).is());

    // a descriptor of another kind finds nothing
    struct Foreign : cppo::WeakImplHelper<util::XSearchDescriptor>
    {
        // Returns a text that does occur on the page, so the empty results below come from the
        // descriptor's class and not from a failed match.
        OUString getSearchString() override { return u"one"; }
        void setSearchString(const OUString&) override {}
        orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
        void setPropertyValue(const OUString&, const orv::Any&) override {}
        orv::Any getPropertyValue(const OUString&) override { return {}; }
        void
        addPropertyChangeListener(const OUString&,
                                  const orv::Reference<beans::XPropertyChangeListener>&) override
        {
        }
        void
        removePropertyChangeListener(const OUString&,
                                     const orv::Reference<beans::XPropertyChangeListener>&) override
        {
        }
        void
        addVetoableChangeListener(const OUString&,
                                  const orv::Reference<beans::XVetoableChangeListener>&) override
        {
        }
        void
        removeVetoableChangeListener(const OUString&,
                                     const orv::Reference<beans::XVetoableChangeListener>&) override
        {
        }
    };
    const orv::Reference<util::XSearchDescriptor> xForeign(new Foreign);
    EXPECT_FALSE(aSearch.xSearch->findFirst(xForeign).is());
    // A foreign descriptor gives no collection at all, whereas a search of the page's own kind
    // without a match gives an empty one.
    EXPECT_FALSE(aSearch.xSearch->findAll(xForeign).is());
    EXPECT_EQ(0, aSearch.xSearch->replaceAll(xForeign));
}

TEST_F(UnoShowTest, ReplaceAllCountsAndChangesEveryMatch)
{
    struct Case
    {
        const char* pSearch;
        const char* pReplace;
        bool bWords;
        sal_Int32 nCount;
        std::string aFirst, aSecond;
    };
    // Without regard to case, the first object holds three matches and the second one. The
    // replacement goes in as written, so Cats becomes dogs. With whole words, cat. drops out for
    // its full stop and Cats for its s, which leaves two.
    const Case aCases[] = {
        {"cat", "dog", false, 4, "dog dog.|dogs", "dog"},
        {"cat", "", false, 4, " .|s", ""},
        {"cat", "cat cat", false, 4, "cat cat cat cat.|cat cats", "cat cat"}, // no re-match
        {"cat", "dog", true, 2, "dog cat.|Cats", "dog"},
        {"cow", "dog", false, 0, "cat cat.|Cats", "cat"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pSearch) + " -> " + c.pReplace);
        // Replacing changes the text, so each row starts from a new document.
        Document aDoc;
        QdrTextObj* pFirst = addText(*aDoc.pDoc, aDoc.slide(0), "cat cat.\nCats");
        QdrTextObj* pSecond = addText(*aDoc.pDoc, aDoc.slide(0), "cat");
        SearchPage aSearch(aDoc);
        const auto xDesc = aSearch.descriptor(c.pSearch, false, c.bWords);
        xDesc->setReplaceString(OUString::fromUtf8(c.pReplace));
        EXPECT_EQ(c.nCount, aSearch.xSearch->replaceAll(xDesc));
        EXPECT_EQ(c.aFirst, textOf(pFirst));
        EXPECT_EQ(c.aSecond, textOf(pSecond));
    }
}

TEST_F(UnoShowTest, TheSearchDescriptorRefusesUnknownOptionsAndWrongTypes)
{
    Document aDoc;
    SearchPage aSearch(aDoc);
    const auto xDesc = aSearch.xSearch->createSearchDescriptor();
    EXPECT_TRUE(xDesc->getPropertyValue(u"SearchCaseSensitive") == orv::Any(false));
    // An unknown option and a wrong value type are told apart by the exception, so a script can
    // see whether the name or the value was at fault.
    EXPECT_THROW(xDesc->setPropertyValue(u"SearchRegularExpression", orv::Any(true)),
                 beans::UnknownPropertyException);
    EXPECT_THROW(xDesc->getPropertyValue(u"SearchSimilarity"), beans::UnknownPropertyException);
    EXPECT_THROW(xDesc->setPropertyValue(u"SearchWords", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    EXPECT_TRUE(xDesc->getPropertySetInfo()->hasPropertyByName(u"SearchWords"));
    const auto xAll = aSearch.xSearch->findAll(aSearch.descriptor("x"));
    EXPECT_FALSE(xAll->hasElements());
    EXPECT_THROW(xAll->getByIndex(0), lang::IndexOutOfBoundsException);
}
// ---------------------------------------------------------------------------------------------
// the text view cursor

TEST_F(UnoShowTest, TheTextViewCursorStaysWhereItIs)
{
    // Created without a view. The cursor has to exist all the same and answer calls, so it is
    // checked before the first use.
    const orv::Reference<text::XTextViewCursor> xCursor = CreateTextViewCursor(nullptr);
    ASSERT_TRUE(xCursor.is());
    EXPECT_TRUE(xCursor->isCollapsed());
    EXPECT_TRUE(xCursor->isVisible());
    EXPECT_EQ(0, xCursor->getPosition().X);
    EXPECT_EQ(0, xCursor->getPosition().Y);
    // Typing, hiding and selecting to the end are accepted without an exception, and the checks
    // below find the cursor as before: no text, collapsed, visible.
    xCursor->setString(u"typed");
    xCursor->setVisible(false);
    xCursor->gotoEnd(true);
    EXPECT_TRUE(xCursor->getString().isEmpty());
    EXPECT_FALSE(xCursor->goLeft(1, false));
    EXPECT_FALSE(xCursor->goRight(3, true));
    EXPECT_TRUE(xCursor->isCollapsed());
    EXPECT_TRUE(xCursor->isVisible());
    const orv::Reference<com::tav::quor::view::XScreenCursor> xScreen(xCursor, orv::QUERY_THROW);
    // Moves answer false, by screen as well as by character, so a script looping until a move
    // fails ends at once.
    EXPECT_FALSE(xScreen->screenDown());
    EXPECT_FALSE(xScreen->screenUp());
}
} // namespace unoshowtest
} // namespace
