// The page objects through their interfaces: the property map of each kind of page, what
// writing a property does to the document (borders and sizes on every page of the kind,
// transitions, sounds, bookmarks, backgrounds) and what it refuses; shapes of every service added,
// moved and removed, placeholders made by adding their shapes; the navigation order; the layer
// manager and its layers; notes pages; a slide's links listed and relocated; and pages rendered
// into a device, checked by their pixels.

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <pres.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unohyperlinks.hxx>
#include <unoapi/unolayer.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unorender.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <awtbridge/device.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/unoshapegroup.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/animations/XAnimationNodeSupplier.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XIndexReplace.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/document/XLinkTargetSupplier.hxx>
#include <com/tav/quor/drawing/BitmapMode.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XLayer.hxx>
#include <com/tav/quor/drawing/XLayerManager.hxx>
#include <com/tav/quor/drawing/XLayerSupplier.hxx>
#include <com/tav/quor/drawing/XShapeBinder.hxx>
#include <com/tav/quor/drawing/XShapeCombiner.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/XPresentationPage.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/view/PaperOrientation.hxx>
#include <com/tav/quor/util/XSearchHyperlink_MR4V.hxx>
#include <com/tav/quor/view/XRenderable.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace
{
namespace unopagetest
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace style = com::tav::quor::style;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;
using orv::Any;
using rtl::OUString;

// Gives a std::string copy of the text in UTF-8, so that gtest prints readable text when a
// comparison fails and so that SCOPED_TRACE can take it. The copy is complete before the temporary
// returned by toUtf8 goes away at the end of the statement.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

/** A document with its automation model over it, as a shell-less document has one. */
struct Document
{
    // The document must be completed before the model is laid over it: CompleteNewOrLoad runs
    // first, then the model is built on the raw pointer and initialised. The unique_ptr stays the
    // owner; the model merely refers to the document.
    explicit Document(DocumentType eType = DOCUMENT_TYPE_IMPRESS)
        : pDoc(std::make_unique<QdDrawDocument>(eType))
    {
        pDoc->CompleteNewOrLoad(NEW_DOC);
        xModel = new QdXBrevantDocument(pDoc.get(), false);
        xModel->initializeDocument();
    }
    // Disposes the model while the document it points to still exists, since members are destroyed
    // after this body has run. Some tests dispose the model themselves, so this call can be the
    // second one on the same model and has to be harmless then.
    ~Document()
    {
        if (xModel.is())
            xModel->dispose();
    }
    // The index counts from zero among the pages of one kind, so page(1) and page(1, PK_NOTES) are
    // the second slide and the second notes page. The pointer is dereferenced unchecked: the page
    // has to exist, which for index 1 means calling addSlide first.
    QdPage& page(sal_uInt16 n, PageKind eKind = PK_STANDARD) { return *pDoc->GetQdPage(n, eKind); }
    QdPage& master(sal_uInt16 n, PageKind eKind = PK_STANDARD)
    {
        return *pDoc->GetMasterQdPage(n, eKind);
    }
    // QUERY_THROW turns a page without the property interface into an exception at this point,
    // instead of a null reference that would crash in the caller.
    static orv::Reference<beans::XPropertySet> props(QdPage& rPage)
    {
        return orv::Reference<beans::XPropertySet>(rPage.getOrvPage(), orv::QUERY_THROW);
    }
    orv::Reference<beans::XPropertySet> slide(sal_uInt16 n) { return props(page(n)); }
    // Adds a slide through the model's page collection, the way a client of the interfaces would.
    // The index 99 lies far beyond the one slide a new document has; afterwards the tests reach
    // the slides as 0 and 1, with a notes page for the second one too.
    void addSlide()
    {
        orv::Reference<drawing::XDrawPagesSupplier>(xModel.get())
            ->getPageCollection()
            ->insertNewPageAt(99);
    }

    // Declared before xModel on purpose: members are destroyed in reverse order, so the model's
    // reference is released before the document is deleted.
    std::unique_ptr<QdDrawDocument> pDoc;
    rtl::Reference<QdXBrevantDocument> xModel;
};

// Common ground for the tests that need a document. The resource directory is set once for the
// suite because expected names are read with QdResId, and the application's global state is reset
// before and after each test so that one test cannot leave state to the next.
struct UnoPageTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
};

// Pins the size of each property map as a literal count. Adding or removing a property for one
// kind of page has to be followed by changing its number here, and a count that changes for
// another kind as well shows that the maps got mixed.
TEST_F(UnoPageTest, EachKindOfPageOffersItsOwnMap)
{
    Document aPres;
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    struct Case
    {
        const char* pWhat;
        QdPage* pPage;
        sal_Int32 nCount;
        bool bBackground;
    };
    QdDrawDocument& rP = *aPres.pDoc;
    // The table holds raw page pointers into aPres and aDrawing, so both documents have to outlive
    // the loop below.
    const Case aCases[] = {
        {"slide", rP.GetQdPage(0, PK_STANDARD), 39, true},
        {"notes page", rP.GetQdPage(0, PK_NOTES), 23, false},
        {"handout page", rP.GetQdPage(0, PK_HANDOUT), 24, true},
        {"slide master", rP.GetMasterQdPage(0, PK_STANDARD), 14, true},
        {"notes master", rP.GetMasterQdPage(0, PK_NOTES), 13, false},
        {"handout master", rP.GetMasterQdPage(0, PK_HANDOUT), 19, false},
        {"drawing page", aDrawing.pDoc->GetQdPage(0, PK_STANDARD), 17, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // An assertion and not an expectation, because the next statement dereferences the
        // pointer.
        ASSERT_NE(c.pPage, nullptr);
        const orv::Reference<beans::XPropertySetInfo> xInfo =
            Document::props(*c.pPage)->getPropertySetInfo();
        const orv::Sequence<beans::Property> aProps = xInfo->getProperties();
        ASSERT_EQ(aProps.getLength(), c.nCount);
        // Having a Background is not a matter of page against master: the handout page has the
        // property and the handout master has not, and neither notes pages nor notes masters offer
        // it.
        EXPECT_EQ(xInfo->hasPropertyByName(u"Background"), c.bBackground);
    }
    const beans::Property aNumber =
        aPres.slide(0)->getPropertySetInfo()->getPropertyByName(u"Number");
    // Handle, type and attributes are part of what clients see, so they are compared literally.
    // The read-only attribute goes together with the veto that writing Number meets in
    // BadValuesAreRefusedAndChangeNothing.
    EXPECT_EQ(aNumber.Handle, 9);
    EXPECT_EQ(aNumber.Type, orv::typeOf<sal_Int16>());
    EXPECT_EQ(aNumber.Attributes, beans::PropertyAttribute::READONLY);
    EXPECT_EQ(aPres.slide(0)->getPropertySetInfo()->getPropertyByName(u"Orientation").Type,
              orv::typeOf<view::PaperOrientation>());
}

TEST_F(UnoPageTest, ABorderOrSizeChangesEveryPageAndMasterOfTheKind)
{
    Document aPres;
    aPres.addSlide();
    // Read before the write below, so that the later comparison shows that the notes pages kept
    // the border they had, whatever its default is.
    const sal_Int32 nNotesLeft = aPres.page(0, PK_NOTES).GetLftBorder();
    // Written through the second slide, yet the first slide and the slide master must show 1234 as
    // well. The value is passed as a 16-bit integer here and as a 32-bit one further down; the
    // property takes both widths.
    aPres.slide(1)->setPropertyValue(u"BorderLeft", Any(sal_Int16(1234)));
    for (sal_uInt16 i = 0; i < 2; ++i)
        EXPECT_EQ(aPres.page(i).GetLftBorder(), 1234);
    EXPECT_EQ(aPres.master(0).GetLftBorder(), 1234);
    EXPECT_EQ(aPres.page(0, PK_NOTES).GetLftBorder(), nNotesLeft) << "another kind";

    // The write goes through slide 0 and the reads go to slide 1, the master and slide 1's own
    // property, so a width stored for the written page alone would be noticed.
    aPres.slide(0)->setPropertyValue(u"Width", Any(sal_Int32(30000)));
    EXPECT_EQ(aPres.page(1).GetWdt(), 30000);
    EXPECT_EQ(aPres.master(0).GetWdt(), 30000);
    EXPECT_EQ(aPres.slide(1)->getPropertyValue(u"Width"), Any(sal_Int32(30000)));

    // Writing the same value again changes nothing and still marks the document changed.
    aPres.pDoc->SetChanged(false);
    aPres.slide(0)->setPropertyValue(u"BorderLeft", Any(sal_Int32(1234)));
    EXPECT_TRUE(aPres.pDoc->IsChanged());

    // The same spreading for the notes kind: the first notes page is written, the second one and
    // the notes master are read. The model's own orientation is merely compared with zero, while
    // the exact value is checked through the property.
    Document::props(aPres.page(0, PK_NOTES))
        ->setPropertyValue(u"Orientation", Any(view::PaperOrientation_LANDSCAPE));
    EXPECT_NE(aPres.page(1, PK_NOTES).GetOrientation(), 0);
    EXPECT_NE(aPres.master(0, PK_NOTES).GetOrientation(), 0);
    EXPECT_EQ(Document::props(aPres.page(1, PK_NOTES))->getPropertyValue(u"Orientation"),
              Any(view::PaperOrientation_LANDSCAPE));
}

// The number is one more than the index among slides, so the slide at index 1 reads 2, and its
// notes page reads the same 2 and not a count of its own.
TEST_F(UnoPageTest, NumbersCountSlidesAndTheHandoutIsZero)
{
    Document aPres;
    aPres.addSlide();
    EXPECT_EQ(Document::props(aPres.page(0, PK_HANDOUT))->getPropertyValue(u"Number"),
              Any(sal_Int16(0)));
    EXPECT_EQ(aPres.slide(1)->getPropertyValue(u"Number"), Any(sal_Int16(2)));
    EXPECT_EQ(Document::props(aPres.page(1, PK_NOTES))->getPropertyValue(u"Number"),
              Any(sal_Int16(2)));
}

// Speed has no value of its own apart from the duration: writing SLOW gives 3.0 seconds, and
// writing a duration of 2.0 makes Speed read MEDIUM. The steps therefore depend on their order,
// since each write changes what the other property reads.
TEST_F(UnoPageTest, SpeedAndTransitionValuesGoToThePage)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    QdPage& rSlide = aPres.page(0);
    xSlide->setPropertyValue(u"Speed", Any(presentation::AnimationSpeed_SLOW));
    EXPECT_DOUBLE_EQ(rSlide.getTransitionDuration(), 3.0);
    EXPECT_EQ(xSlide->getPropertyValue(u"Speed"), Any(presentation::AnimationSpeed_SLOW));
    xSlide->setPropertyValue(u"TransitionDuration", Any(2.0));
    EXPECT_EQ(xSlide->getPropertyValue(u"Speed"), Any(presentation::AnimationSpeed_MEDIUM));
    xSlide->setPropertyValue(u"Speed", Any(sal_Int32(2))); // an integer stands for the value
    EXPECT_DOUBLE_EQ(rSlide.getTransitionDuration(), 1.0);

    // These go straight to the page's fields. The subtype is passed as an 8-bit integer and the
    // type as a 16-bit one, which shows that the width of an integer does not matter to the
    // conversion.
    xSlide->setPropertyValue(u"TransitionType", Any(sal_Int16(3)));
    xSlide->setPropertyValue(u"TransitionSubtype", Any(sal_Int8(4)));
    xSlide->setPropertyValue(u"TransitionDirection", Any(false));
    xSlide->setPropertyValue(u"TransitionFadeColor", Any(sal_Int32(0x112233)));
    EXPECT_EQ(rSlide.getTransitionType(), 3);
    EXPECT_EQ(rSlide.getTransitionSubtype(), 4);
    EXPECT_FALSE(rSlide.getTransitionDirection());
    EXPECT_EQ(xSlide->getPropertyValue(u"TransitionFadeColor"), Any(sal_Int32(0x112233)));

    xSlide->setPropertyValue(u"Duration", Any(sal_uInt16(7)));
    xSlide->setPropertyValue(u"Change", Any(sal_Int32(1)));
    // Visible is the reverse of the model's excluded flag: false here must set IsExcluded to true,
    // and reading the property turns it round again.
    xSlide->setPropertyValue(u"Visible", Any(false));
    xSlide->setPropertyValue(u"LoopSound", Any(true));
    EXPECT_EQ(rSlide.GetTime(), 7u);
    EXPECT_EQ(rSlide.GetPresChange(), 1);
    EXPECT_TRUE(rSlide.IsExcluded());
    EXPECT_EQ(xSlide->getPropertyValue(u"Visible"), Any(false));
    EXPECT_TRUE(rSlide.IsLoopSound());
}

// One property carries two types. Text names a sound file, and a boolean is the flag that stops
// the running sound; what is read back therefore changes type with what was written, true giving a
// boolean and false an empty text.
TEST_F(UnoPageTest, SoundIsAFileOrTheStopFlag)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    QdPage& rSlide = aPres.page(0);
    xSlide->setPropertyValue(u"Sound", Any(OUString(u"file:///tmp/ding.wav")));
    EXPECT_TRUE(rSlide.IsSoundOn());
    EXPECT_EQ(xSlide->getPropertyValue(u"Sound"), Any(OUString(u"file:///tmp/ding.wav")));
    // Empty text switches the sound off again and is read back as empty text, so clients see a
    // string and not an empty Any when a slide has no sound.
    xSlide->setPropertyValue(u"Sound", Any(OUString()));
    EXPECT_FALSE(rSlide.IsSoundOn());
    EXPECT_EQ(xSlide->getPropertyValue(u"Sound"), Any(OUString()));
    xSlide->setPropertyValue(u"Sound", Any(true));
    EXPECT_EQ(xSlide->getPropertyValue(u"Sound"), Any(true));
    // Clears the stop flag set just before. With neither flag nor file left, the property falls
    // back to the empty text, not to a boolean false.
    xSlide->setPropertyValue(u"Sound", Any(false));
    EXPECT_EQ(xSlide->getPropertyValue(u"Sound"), Any(OUString()));
    // Integers stand in for other types elsewhere, as with Speed, but here they are refused:
    // neither the text nor the flag accepts one.
    EXPECT_THROW(xSlide->setPropertyValue(u"Sound", Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
}

TEST_F(UnoPageTest, BookmarkURLNeedsBothAFileAndAPage)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    QdPage& rSlide = aPres.page(0);
    EXPECT_EQ(xSlide->getPropertyValue(u"BookmarkURL"), Any(OUString()));
    // Three incomplete forms: a file with an empty page, a page with no file, and a file without
    // the separator. They are tried before any valid address is written, so an empty file name
    // afterwards really means that each of them was ignored, without an exception.
    for (const char16_t* pIgnored : {u"other.odp#", u"#page3", u"other.odp"})
    {
        xSlide->setPropertyValue(u"BookmarkURL", Any(OUString(pIgnored)));
        EXPECT_TRUE(rSlide.GetFileName().isEmpty()) << s(pIgnored);
    }
    xSlide->setPropertyValue(u"BookmarkURL", Any(OUString(u"other.odp#page3")));
    EXPECT_EQ(s(rSlide.GetFileName()), "other.odp");
    // The page is stored under the name the user sees, in the language of the resources: "page3"
    // becomes the localised word, a blank and 3. Reading the property turns it back, so the
    // address survives the round trip unchanged.
    EXPECT_EQ(rSlide.GetBookmarkName(), QdResId(STR_PAGE_NUMBERED).toString() + " 3");
    EXPECT_EQ(xSlide->getPropertyValue(u"BookmarkURL"), Any(OUString(u"other.odp#page3")));
}

TEST_F(UnoPageTest, PageNamesConvertBetweenTheApiAndTheUserInterface)
{
    // The localised word for a page with the blank behind it. The expected values are built from
    // the resource, which keeps the test independent of the interface language.
    const OUString aSlide = QdResId(STR_PAGE_NUMBERED).toString() + " ";
    // An address part as the interfaces know it, and the name the user interface shows for it.
    struct Case
    {
        OUString aApi;
        OUString aUi;
    };
    // clang-format off
    const Case aToUi[] = {
        {u"page3", aSlide + "3"}, {u"page", aSlide}, {u"page007", aSlide + "007"},
        {u"page3a", u"page3a"},  {u"Intro", u"Intro"},
    };
    // clang-format on
    for (const Case& c : aToUi)
        EXPECT_EQ(QdGenericDrawPage::ApiNameToUiName(c.aApi), c.aUi) << s(c.aApi);
    // The way back: a name that begins with the localised word and a number gets the fixed word
    // again, and a name of the user's own passes through unchanged.
    EXPECT_EQ(QdGenericDrawPage::UiNameToApiName(aSlide + "12"), OUString(u"page12"));
    EXPECT_EQ(QdGenericDrawPage::UiNameToApiName(u"Intro"), OUString(u"Intro"));
}

// Three ways to refuse a write, told apart by exception: a value of the wrong type for a known
// property, a read-only property, and a name that this kind of page does not have.
TEST_F(UnoPageTest, BadValuesAreRefusedAndChangeNothing)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    const sal_Int32 nWidth = aPres.page(0).GetWdt();
    struct Case
    {
        const char16_t* pName;
        Any aValue;
        // Selects the exception that the row expects; the switch below needs a branch for each
        // value, because EXPECT_THROW takes the exception type at compile time.
        enum
        {
            ILLEGAL,
            VETO,
            UNKNOWN
        } eError;
    };
    // Widening an integer is accepted elsewhere, but neither text nor a fraction such as 2.5
    // becomes a width, and an integer is no truth value for Visible. Preview counts as unknown for
    // writing although a slide does let it be read.
    const Case aCases[] = {
        {u"Width", Any(OUString(u"wide")), Case::ILLEGAL},
        {u"Width", Any(2.5), Case::ILLEGAL},
        {u"Layout", Any(sal_Int32(1)), Case::ILLEGAL},
        {u"Visible", Any(sal_Int32(1)), Case::ILLEGAL},
        {u"BookmarkURL", Any(true), Case::ILLEGAL},
        {u"TransitionDuration", Any(OUString(u"2")), Case::ILLEGAL},
        {u"NavigationOrder", Any(sal_Int32(0)), Case::ILLEGAL},
        {u"UserDefinedAttributes", Any(sal_Int32(0)), Case::ILLEGAL},
        {u"Number", Any(sal_Int16(4)), Case::VETO},
        {u"IsBackgroundDark", Any(true), Case::VETO},
        {u"LinkDisplayName", Any(OUString(u"x")), Case::VETO},
        {u"Preview", Any(orv::Sequence<sal_Int8>()), Case::UNKNOWN},
        {u"HeaderText", Any(OUString(u"slides have none")), Case::UNKNOWN},
        {u"NoSuchProperty", Any(true), Case::UNKNOWN},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(s(c.pName));
        switch (c.eError)
        {
        case Case::ILLEGAL:
            EXPECT_THROW(xSlide->setPropertyValue(c.pName, c.aValue),
                         lang::IllegalArgumentException);
            break;
        case Case::VETO:
            EXPECT_THROW(xSlide->setPropertyValue(c.pName, c.aValue), beans::PropertyVetoException);
            break;
        case Case::UNKNOWN:
            EXPECT_THROW(xSlide->setPropertyValue(c.pName, c.aValue),
                         beans::UnknownPropertyException);
            break;
        }
    }
    // The first two rows tried to write the width, so an unchanged width shows that a refused
    // value leaves the page as it was.
    EXPECT_EQ(aPres.page(0).GetWdt(), nWidth);
    // A name that the slide's map lacks is refused for reading just as it is for writing.
    EXPECT_THROW(xSlide->getPropertyValue(u"HeaderText"), beans::UnknownPropertyException);
}

/** A free-standing background, as the document's factory makes one. */
orv::Reference<beans::XPropertySet> newBackground(Document& rDoc)
{
    // The result belongs to no page yet. QUERY_THROW makes a factory that does not know the
    // service fail here and not in the test that uses the background.
    return orv::Reference<beans::XPropertySet>(
        rDoc.xModel->createInstance(u"com.tav.quor.drawing.Background"), orv::QUERY_THROW);
}

// Covers both sides of the factory: the service names it lists and the objects it makes for them.
// A client that looks a name up in the list has to be able to create it.
TEST_F(UnoPageTest, TheDocumentMakesNewBackgroundsAndNumberingRulesAndListsThem)
{
    Document aPres;
    const orv::Sequence<OUString> aNames = aPres.xModel->getAvailableServiceNames();
    for (const char16_t* pService :
         {u"com.tav.quor.drawing.Background", u"com.tav.quor.text.NumberingRules"})
    {
        SCOPED_TRACE(s(pService));
        EXPECT_NE(std::find(aNames.begin(), aNames.end(), OUString(pService)), aNames.end());
        const orv::Reference<orv::XInterface> xOne = aPres.xModel->createInstance(pService);
        ASSERT_TRUE(xOne.is());
        // xOne is still held while the second object is made, so a different reference proves a
        // different object; had the first been released, the second could have reused its address.
        EXPECT_NE(aPres.xModel->createInstance(pService), xOne) << "a new one each time";
        // A background is created under one service name and reports support for another,
        // PageBackground, while numbering rules answer to the name they were made by. The
        // comparison is made with an OUString, so it compares the text and not the pointers.
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xOne, orv::QUERY_THROW)
                        ->supportsService(pService == OUString(u"com.tav.quor.drawing.Background")
                                              ? u"com.tav.quor.drawing.PageBackground"
                                              : pService));
    }
    const orv::Reference<container::XIndexReplace> xRules(
        aPres.xModel->createInstance(u"com.tav.quor.text.NumberingRules"), orv::QUERY_THROW);
    // Ten entries, one for each numbering level the rules hold.
    EXPECT_EQ(xRules->getCount(), 10);
}

// Follows one background object through its life: free-standing, refused, taken, read back,
// changed, passed to another page and removed. The steps build on each other, so moving one
// changes what the later ones find.
TEST_F(UnoPageTest, ASlidesBackgroundIsAFillOfItsOwnTakenFromAnyPropertySet)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    // No value at all, not an empty background object, is how a slide says that it has no fill of
    // its own.
    EXPECT_FALSE(xSlide->getPropertyValue(u"Background").hasValue()) << "it shows its master's";
    EXPECT_FALSE(xSlide->getPropertyValue(u"IsBackgroundDark").get<bool>());

    const orv::Reference<beans::XPropertySet> xBack = newBackground(aPres);
    EXPECT_NE(newBackground(aPres), xBack) << "a new one each time";
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xBack, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.drawing.PageBackground"));
    // Unbound, it keeps what it is given and checks nothing yet ...
    xBack->setPropertyValue(u"FillColor", Any(OUString(u"dark blue")));
    EXPECT_EQ(xBack->getPropertyValue(u"FillColor"), Any(OUString(u"dark blue")));
    // Names are checked from the start even though values are not: a background knows the fill
    // properties, and a line property is refused at once.
    EXPECT_THROW(xBack->setPropertyValue(u"LineColor", Any(sal_Int32(0))),
                 beans::UnknownPropertyException);
    // ... a page checks it when it takes it, and stays as it was when the value is wrong.
    EXPECT_THROW(xSlide->setPropertyValue(u"Background", Any(xBack)),
                 lang::IllegalArgumentException);
    EXPECT_FALSE(xSlide->getPropertyValue(u"Background").hasValue());
    // An empty Any does not clear the background. The way to remove it is a background object
    // without any fill, shown at the end of this test.
    EXPECT_THROW(xSlide->setPropertyValue(u"Background", Any()), lang::IllegalArgumentException);

    // Replaces the text that made the page refuse the object. The same background object is used
    // again, so the earlier refusal must not have left it unusable.
    xBack->setPropertyValue(u"FillColor", Any(sal_Int32(0x102030)));
    xBack->setPropertyValue(u"FillStyle", Any(drawing::FillStyle_SOLID));
    // a bitmap's address that is no text is not taken over
    xBack->setPropertyValue(u"FillBitmapURL", Any(sal_Int32(7)));
    // Taken before the background is set, to show below that the fill is kept apart from the
    // page's list of objects.
    const sal_uInt32 nObjects = aPres.page(0).GetObjCount();
    xSlide->setPropertyValue(u"Background", Any(xBack));
    const orv::Reference<beans::XPropertySet> xRead(xSlide->getPropertyValue(u"Background"),
                                                    orv::QUERY_THROW);
    EXPECT_EQ(xRead->getPropertyValue(u"FillColor"), Any(sal_Int32(0x102030)));
    EXPECT_EQ(xRead->getPropertyValue(u"FillStyle"), Any(drawing::FillStyle_SOLID));
    // The integer stored as the address was dropped without refusing the whole background: the
    // colour and the style above arrived, and the address reads as empty text.
    EXPECT_EQ(xRead->getPropertyValue(u"FillBitmapURL"), Any(OUString()));
    // Was false at the start of the test; the dark fill 0x102030 of the slide itself now decides
    // it.
    EXPECT_TRUE(xSlide->getPropertyValue(u"IsBackgroundDark").get<bool>());
    const QdrObject* pBack = aPres.page(0).GetBackgroundObj();
    ASSERT_NE(pBack, nullptr);
    // The background covers the page inside its left and right borders and not the whole sheet, so
    // a change of the borders matters to it.
    EXPECT_EQ(pBack->GetLogicRect().Left(), aPres.page(0).GetLftBorder());
    EXPECT_EQ(pBack->GetLogicRect().Right(), aPres.page(0).GetWdt() - aPres.page(0).GetRgtBorder());
    EXPECT_EQ(aPres.page(0).GetObjCount(), nObjects) << "the background is no object of the page";

    // Bound now: values are checked and converted; the bitmap mode is a pair of items.
    const orv::Reference<beans::XPropertyState> xState(xRead, orv::QUERY_THROW);
    // The mode is stored in two items, seen as FillBitmapStretch and FillBitmapTile, so it has no
    // single state to report and answers ambiguous even when neither was written. The colour was
    // set and reads direct; the transparence was not and reads default.
    EXPECT_EQ(xState->getPropertyState(u"FillBitmapMode"), beans::PropertyState_AMBIGUOUS_VALUE);
    EXPECT_EQ(xState->getPropertyDefault(u"FillBitmapMode"), Any(drawing::BitmapMode_REPEAT));
    EXPECT_EQ(xState->getPropertyState(u"FillColor"), beans::PropertyState_DIRECT_VALUE);
    EXPECT_EQ(xState->getPropertyState(u"FillTransparence"), beans::PropertyState_DEFAULT_VALUE);
    EXPECT_THROW(xRead->setPropertyValue(u"FillColor", Any(OUString(u"red"))),
                 lang::IllegalArgumentException);
    // NO_REPEAT is the case in which both items are off, which the two reads after this one check
    // separately.
    xRead->setPropertyValue(u"FillBitmapMode", Any(drawing::BitmapMode_NO_REPEAT));
    EXPECT_EQ(xRead->getPropertyValue(u"FillBitmapMode"), Any(drawing::BitmapMode_NO_REPEAT));
    EXPECT_EQ(xRead->getPropertyValue(u"FillBitmapStretch"), Any(false));
    EXPECT_EQ(xRead->getPropertyValue(u"FillBitmapTile"), Any(false));
    // Going back to the default does not make the state DEFAULT_VALUE: a pair of items stays
    // ambiguous, as it was before the mode was written.
    xState->setPropertyToDefault(u"FillBitmapMode");
    EXPECT_EQ(xState->getPropertyState(u"FillBitmapMode"), beans::PropertyState_AMBIGUOUS_VALUE);

    // Any property set serves, by the fill properties it has: another page's background ...
    aPres.addSlide();
    // The background of the first slide is already bound to it, and still serves as a source: the
    // second slide takes over its fill.
    aPres.slide(1)->setPropertyValue(u"Background", Any(xRead));
    const orv::Reference<beans::XPropertySet> xSecond(
        aPres.slide(1)->getPropertyValue(u"Background"), orv::QUERY_THROW);
    EXPECT_EQ(xSecond->getPropertyValue(u"FillColor"), Any(sal_Int32(0x102030)));
    // ... and one that holds no fill at all gives the page its master's background back.
    xSlide->setPropertyValue(u"Background", Any(newBackground(aPres)));
    EXPECT_FALSE(xSlide->getPropertyValue(u"Background").hasValue());
    EXPECT_EQ(aPres.page(0).GetBackgroundObj(), nullptr);
    // A slide is a property set too, but not one of fill properties. The first slide has no
    // background at this point, so this shows that such a source is accepted without an exception
    // and does not produce a fill.
    xSlide->setPropertyValue(u"Background", Any(aPres.slide(1)));
    EXPECT_FALSE(xSlide->getPropertyValue(u"Background").hasValue());
}

// Writing a master's background changes a style, and reading it gives that style, whereas a slide
// keeps a fill of its own. In a drawing, which has no such style, the same property works on the
// master's background object.
TEST_F(UnoPageTest, AMastersBackgroundIsItsLayoutsBackgroundStyle)
{
    Document aPres;
    const orv::Reference<beans::XPropertySet> xMaster = Document::props(aPres.master(0));
    const orv::Reference<beans::XPropertySet> xBack = newBackground(aPres);
    xBack->setPropertyValue(u"FillColor", Any(sal_Int32(0x00FF00)));
    xBack->setPropertyValue(u"FillStyle", Any(drawing::FillStyle_SOLID));
    xMaster->setPropertyValue(u"Background", Any(xBack));
    const orv::Reference<beans::XPropertySet> xStyle(xMaster->getPropertyValue(u"Background"),
                                                     orv::QUERY_THROW);
    EXPECT_TRUE(orv::Reference<style::XStyle>(xStyle, orv::QUERY).is()) << "the style itself";
    EXPECT_EQ(xStyle->getPropertyValue(u"FillColor"), Any(sal_Int32(0x00FF00)));
    // a slide showing this master is filled by it
    EXPECT_FALSE(aPres.slide(0)->getPropertyValue(u"IsBackgroundDark").get<bool>());
    // As for a slide, neither an empty Any nor a value that is no property set is accepted.
    EXPECT_THROW(xMaster->setPropertyValue(u"Background", Any()), lang::IllegalArgumentException);
    EXPECT_THROW(xMaster->setPropertyValue(u"Background", Any(sal_Int32(1))),
                 lang::IllegalArgumentException);

    // In a drawing a master without that style fills its background object.
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    const orv::Reference<beans::XPropertySet> xDrawMaster = Document::props(aDrawing.master(0));
    const orv::Reference<beans::XPropertySet> xDrawBack = newBackground(aDrawing);
    // Only the colour is set, no fill style; that colour is what must come back from the master's
    // background object.
    xDrawBack->setPropertyValue(u"FillColor", Any(sal_Int32(0x000080)));
    xDrawMaster->setPropertyValue(u"Background", Any(xDrawBack));
    const orv::Reference<beans::XPropertySet> xRead(xDrawMaster->getPropertyValue(u"Background"),
                                                    orv::QUERY_THROW);
    EXPECT_EQ(xRead->getPropertyValue(u"FillColor"), Any(sal_Int32(0x000080)));
}

TEST_F(UnoPageTest, SlidesAndSlideMastersNameTheirNotesPages)
{
    Document aPres;
    aPres.addSlide();
    // Gives the notes page, or a null reference when the page has no presentation interface. The
    // comparisons below would therefore fail, and not crash, if a page lost that interface.
    const auto notesOf = [](QdPage& rPage)
    {
        orv::Reference<presentation::XPresentationPage> x(rPage.getOrvPage(), orv::QUERY);
        return x.is() ? x->getNotesPage() : orv::Reference<drawing::XDrawPage>();
    };
    // The expected side of the comparison: the page's own interface object, so that equality means
    // the same page and not merely a similar one.
    const auto api = [](QdPage& rPage)
    { return orv::Reference<drawing::XDrawPage>(rPage.getOrvPage(), orv::QUERY_THROW); };
    // The second slide is used and not the first, because a lookup that returned the first notes
    // page for any slide would pass with index 0.
    EXPECT_EQ(notesOf(aPres.page(1)), api(aPres.page(1, PK_NOTES)));
    // A notes page also has the interface, and names itself.
    EXPECT_EQ(notesOf(aPres.page(1, PK_NOTES)), api(aPres.page(1, PK_NOTES))) << "its own";
    EXPECT_EQ(notesOf(aPres.master(0)), api(aPres.master(0, PK_NOTES)));
    // the handout page and its master have none, nor has a drawing
    EXPECT_FALSE(orv::Reference<presentation::XPresentationPage>(
                     aPres.page(0, PK_HANDOUT).getOrvPage(), orv::QUERY)
                     .is());
    EXPECT_FALSE(orv::Reference<presentation::XPresentationPage>(
                     aPres.master(0, PK_HANDOUT).getOrvPage(), orv::QUERY)
                     .is());
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    EXPECT_FALSE(
        orv::Reference<presentation::XPresentationPage>(aDrawing.page(0).getOrvPage(), orv::QUERY)
            .is());
    // the shapes reached through it are the page's own: a slide master's background stays hidden
    const orv::Reference<presentation::XPresentationPage> xMaster(aPres.master(0).getOrvPage(),
                                                                  orv::QUERY_THROW);
    // The presentation interface and the plain page interface must count alike; if one of them
    // went straight to the model's list, it would count one more, as the next check shows.
    EXPECT_EQ(xMaster->getCount(), api(aPres.master(0))->getCount());
    EXPECT_EQ(xMaster->getCount() + 1, sal_Int32(aPres.master(0).GetObjCount()));
}

/** A text object holding the text, with a URL field over the character at nField (-1: none). */
QdrObject* textWithField(QdDrawDocument& rDoc, const OUString& rText, sal_Int32 nField,
                         const OUString& rURL)
{
    // The object is returned as a raw pointer that the caller has to hand on to a page.
    QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_TEXT, nullptr, &rDoc);
    EditTextObject aText;
    EEParaData aPara;
    aPara.aText = rText;
    // The attribute covers the single character from nField up to but not including nField + 1, so
    // the text needs a character there to stand for the field: in "See \x01 here" that is position
    // 4. With -1 the paragraph stays plain text.
    if (nField >= 0)
        aPara.aCharAttribs.push_back({std::make_shared<QvxFieldItem>(QvxURLField(rURL, u"link")),
                                      sal_uInt16(nField), sal_uInt16(nField + 1)});
    aText.paras().push_back(aPara);
    pObj->SetOutlinerParaObject(new OutlinerParaObject(aText));
    return pObj;
}

// With a null target the picture gets no animation info at all, which is a different case from an
// info with an empty bookmark. Otherwise the second argument asks for the info to be made, and its
// bookmark is set.
QdrObject* pictureWithTarget(QdDrawDocument& rDoc, const OUString* pBookmark)
{
    QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_GRAF, nullptr, &rDoc);
    if (pBookmark)
        qd::FindAnimationInfo(pObj, true)->maBookmark = *pBookmark;
    return pObj;
}

// Hyperlinks, click targets and movies are listed and moved by three separate pairs of calls, and
// they treat an entry without a folder differently. The order of insertion decides the order in
// the lists, so the expected texts depend on it.
TEST_F(UnoPageTest, ASlidesLinksAreListedAndMovedIntoANewFolder)
{
    Document aPres;
    aPres.addSlide();
    QdPage& rSlide = aPres.page(1);
    QdDrawDocument& rDoc = *aPres.pDoc;
    // two buttons (texts of one URL field each), a field among other text, a picture with no
    // click target and three with one, the second of which has no folder to leave
    rSlide.InsertObject(textWithField(rDoc, u"\x01", 0, u"file:///talks/notes.odt"));
    rSlide.InsertObject(textWithField(rDoc, u"See \x01 here", 4, u"http://example.org/a.html"));
    rSlide.InsertObject(textWithField(rDoc, u"\x01", 0, u"C:\\slides\\old/clip.mpg"));
    // Plain text, which must not leave even an empty entry in the list.
    rSlide.InsertObject(textWithField(rDoc, u"no link", -1, OUString()));
    const OUString aTargets[] = {u"sounds/ping.wav", u"page3", u"file:///media/intro.png"};
    rSlide.InsertObject(pictureWithTarget(rDoc, nullptr));
    for (const OUString& rTarget : aTargets)
        rSlide.InsertObject(pictureWithTarget(rDoc, &rTarget));
    // three movies, the second with no folder to leave
    for (const char16_t* pMovie : {u"file:///media/intro.avi", u"clip.mpg", u"C:\\film\\end.avi"})
    {
        // The movie object is created here and passed to the slide, which keeps it; no pointer to
        // it is held in the test.
        auto* pMedia = new QdrMediaObj(Rectangle(Point(), Size(100, 100)));
        pMedia->setURL(pMovie);
        rSlide.InsertObject(pMedia);
    }

    // asked through any page of the document: the slide goes by its index
    const orv::Reference<util::XSearchHyperlink_MR4V> xLinks(aPres.page(0).getOrvPage(),
                                                             orv::QUERY_THROW);
    // Each entry ends with a bar, the last one too. Three entries come from four text objects, in
    // the order in which they were inserted, and the picture targets and movies are absent.
    EXPECT_EQ(s(xLinks->GetHyperlinkList(1)),
              "file:///talks/notes.odt|http://example.org/a.html|C:\\slides\\old/clip.mpg|");
    EXPECT_EQ(s(xLinks->GetGraphicBookmarkList(1)),
              "sounds/ping.wav|page3|file:///media/intro.png|");
    EXPECT_EQ(s(xLinks->GetMediaUrlList(1)), "file:///media/intro.avi|clip.mpg|C:\\film\\end.avi|");
    // The slide without objects gives an empty text and not an error.
    EXPECT_EQ(s(xLinks->GetHyperlinkList(0)), "");

    // For "C:\slides\old/clip.mpg" the part behind the last backslash is "old/clip.mpg", so the
    // result keeps the folder "old" under the new base; the file address is cut at its last slash
    // and keeps just "notes.odt".
    xLinks->RelocateHyperlinks(1, u"file:///moved/");
    EXPECT_EQ(s(xLinks->GetHyperlinkList(1)),
              "file:///moved/notes.odt|http://example.org/a.html|file:///moved/old/clip.mpg|")
        << "only the buttons move; a path keeps what follows its last backslash";
    // "page3" names a page and has no folder, so it is passed over; "intro.png" behind it must
    // still be moved.
    xLinks->RelocateGraphicBookmarks(1, u"file:///moved/");
    EXPECT_EQ(s(xLinks->GetGraphicBookmarkList(1)),
              "file:///moved/ping.wav|page3|file:///moved/intro.png|")
        << "a target with no folder stays, the ones after it still move";
    // Unlike the click targets, the movies are handled up to the first one without a folder:
    // "clip.mpg" ends the run, and "end.avi" keeps its path although it has a folder.
    xLinks->RelocateMediaUrls(1, u"file:///moved/");
    EXPECT_EQ(s(xLinks->GetMediaUrlList(1)), "file:///moved/intro.avi|clip.mpg|C:\\film\\end.avi|")
        << "a movie with no folder stops the move: it and the ones after it stay";

    // There are two slides, so index 2 is the first one outside, and the listing and relocating
    // calls both refuse an index before doing anything.
    EXPECT_THROW(xLinks->GetHyperlinkList(2), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xLinks->RelocateGraphicBookmarks(-1, u"x"), lang::IndexOutOfBoundsException);
    // Without a text in editing there is nowhere to put a link; the call is expected to return
    // quietly, and an exception would fail the test.
    xLinks->InsertHyperlink(u"http://example.org", OUString()); // no text is being edited
}

// Tests the plain string function behind the relocation, so it needs no document and uses no
// fixture.
TEST(HyperlinkRelocation, LocalFilesMoveAndWebAndRemoteAddressesStay)
{
    struct Case
    {
        const char16_t* pURL;
        const char16_t* pBase;
        const char16_t* pExpected;
    };
    // The last part of a local path is put behind the base with no separator added, which is why
    // "/new" gives "/newa.png". A file address with a host name after its two slashes counts as
    // remote and stays, as do the web schemes; a bare name has no folder to replace.
    const Case aCases[] = {
        {u"file:///home/me/a.png", u"file:///new/", u"file:///new/a.png"},
        {u"file:///home/me/a.png", u"/new", u"/newa.png"}, // the base is taken as given
        {u"D:\\pics\\a.png", u"/new/", u"/new/a.png"},
        {u"relative/dir/a.png", u"/new/", u"/new/a.png"},
        {u"httpx://host/a.png", u"/new/", u"/new/a.png"}, // no web scheme
        {u"http://host/a.png", u"/new/", u"http://host/a.png"},
        {u"https://host/a.png", u"/new/", u"https://host/a.png"},
        {u"ftp://host/a.png", u"/new/", u"ftp://host/a.png"},
        {u"file://server/share/a.png", u"/new/", u"file://server/share/a.png"},
        {u"a.png", u"/new/", u"a.png"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(s(qd::hyperlinks::Relocate(c.pURL, c.pBase)), s(c.pExpected)) << s(c.pURL);
}

// Two kinds of bad input are treated differently here: a name the page does not know is skipped,
// but lists of unequal length are refused as a whole.
TEST_F(UnoPageTest, MultiplePropertiesSkipUnknownNamesButNotAShortList)
{
    Document aPres;
    orv::Reference<beans::XMultiPropertySet> xSlide(aPres.slide(0), orv::QUERY_THROW);
    // The unknown name stands between two known ones, so a loop that stopped at it would leave the
    // bottom border unset.
    xSlide->setPropertyValues({u"BorderTop", u"HeaderText", u"BorderBottom"},
                              {Any(sal_Int32(111)), Any(OUString(u"x")), Any(sal_Int32(222))});
    EXPECT_EQ(aPres.page(0).GetUppBorder(), 111);
    EXPECT_EQ(aPres.page(0).GetLwrBorder(), 222);
    // Two names but one value. The top border has a value waiting for it and must still read 111
    // afterwards, so the lengths have to be compared before the first write.
    EXPECT_THROW(xSlide->setPropertyValues({u"BorderTop", u"BorderBottom"}, {Any(sal_Int32(5))}),
                 lang::IllegalArgumentException);
    EXPECT_EQ(aPres.page(0).GetUppBorder(), 111) << "nothing set before the refusal";
    // The result keeps one place for each name asked for, with an empty Any for the unknown one;
    // otherwise the third value would move to the second place and the caller could not match
    // them.
    const orv::Sequence<Any> aValues =
        xSlide->getPropertyValues({u"BorderTop", u"HeaderText", u"BorderBottom"});
    ASSERT_EQ(aValues.getLength(), 3);
    EXPECT_EQ(aValues[0], Any(sal_Int32(111)));
    EXPECT_FALSE(aValues[1].hasValue());
    EXPECT_EQ(aValues[2], Any(sal_Int32(222)));
}

TEST_F(UnoPageTest, ARemovedPageRefusesEveryCall)
{
    Document aPres;
    aPres.addSlide();
    // Both references are taken while the page is still in the document; after the removal it
    // could no longer be reached by its index. Being held, the interface object lives on and has
    // to answer for itself.
    orv::Reference<beans::XPropertySet> xSlide = aPres.slide(1);
    orv::Reference<drawing::XDrawPage> xPage(xSlide, orv::QUERY_THROW);
    orv::Reference<drawing::XDrawPagesSupplier>(aPres.xModel.get())
        ->getPageCollection()
        ->remove(xPage);
    // Reads, writes and the shape count all have to report that the page is gone instead of
    // reaching into it.
    EXPECT_THROW(xSlide->getPropertyValue(u"Width"), lang::DisposedException);
    EXPECT_THROW(xSlide->setPropertyValue(u"Width", Any(sal_Int32(1))), lang::DisposedException);
    EXPECT_THROW(xPage->getCount(), lang::DisposedException);
}

// Slides and slide masters of a presentation offer the interface. Notes pages, notes masters and
// the pages of a drawing must not, so that a client can find out by querying for it.
TEST_F(UnoPageTest, OnlySlidesOfPresentationsHaveAnAnimationNode)
{
    Document aPres;
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    orv::Reference<animations::XAnimationNodeSupplier> xSlide(aPres.slide(0), orv::QUERY);
    ASSERT_TRUE(xSlide.is());
    // The call itself is tested, not just the query: the node is made available without an
    // exception on a slide that has no effects.
    EXPECT_NO_THROW(xSlide->getAnimationNode());
    EXPECT_TRUE(
        orv::Reference<animations::XAnimationNodeSupplier>(aPres.master(0).getOrvPage(), orv::QUERY)
            .is());
    for (QdPage* pPage : {&aPres.page(0, PK_NOTES), &aPres.master(0, PK_NOTES), &aDrawing.page(0)})
        EXPECT_FALSE(
            orv::Reference<animations::XAnimationNodeSupplier>(pPage->getOrvPage(), orv::QUERY)
                .is());
}

/** A shape of that service made in the document and placed on the page. */
orv::Reference<drawing::XShape> addShape(Document& rDoc, QdPage& rPage, const OUString& rService)
{
    // The shape is made with the document's model but belongs to no page until add is called; from
    // then on the page counts it.
    orv::Reference<drawing::XShape> xShape = QvxCreateShapeByServiceName(rService, rDoc.pDoc.get());
    orv::Reference<drawing::XShapes>(rPage.getOrvPage(), orv::QUERY_THROW)->add(xShape);
    return xShape;
}

// Takes the services from the factory's own list, so a new shape service is tested here without
// further work. Each round ends with the page as it began, which is what lets the count be
// compared with nBefore throughout.
TEST_F(UnoPageTest, EveryShapeServiceIsAddedMovedAndRemoved)
{
    Document aPres;
    QdPage& rSlide = aPres.page(0);
    orv::Reference<drawing::XShapes> xPage(rSlide.getOrvPage(), orv::QUERY_THROW);
    const sal_Int32 nBefore = xPage->getCount();
    // These take their place and size from their points (or members), which a new one lacks.
    const std::set<std::string> aByPoints = {
        "ClosedBezierShape", "ClosedFreeHandShape",  "ConnectorShape",    "GroupShape",
        "LineShape",         "OpenBezierShape",      "OpenFreeHandShape", "PolyLinePathShape",
        "PolyLineShape",     "PolyPolygonPathShape", "PolyPolygonShape"};
    for (const OUString& rService : QvxGetShapeServiceNames())
    {
        SCOPED_TRACE(s(rService));
        orv::Reference<drawing::XShape> xShape = addShape(aPres, rSlide, rService);
        // An assertion, because the rest of the test relies on the count; a shape that was not
        // added would make the removal meaningless.
        ASSERT_EQ(xPage->getCount(), nBefore + 1);
        // Cuts the service name behind its last dot, for example "com.tav.quor.drawing.LineShape"
        // to "LineShape", to look it up in the set.
        const std::string aName = s(rService.copy(rService.lastIndexOf('.') + 1));
        if (aByPoints.count(aName))
        {
            xPage->remove(xShape);
            EXPECT_EQ(xPage->getCount(), nBefore);
            continue;
        }
        xShape->setSize(awt::Size(3000, 1500));
        xShape->setPosition(awt::Point(1000, 2000));
        EXPECT_EQ(xShape->getSize().Width, 3000);
        EXPECT_EQ(xShape->getPosition().X, 1000);
        EXPECT_EQ(xShape->getPosition().Y, 2000);
        xPage->remove(xShape);
        EXPECT_EQ(xPage->getCount(), nBefore);
    }
}

// Uses the two internal calls that translate between shapes and objects: _CreateQdrObject turns a
// bare shape into an object of the page, and _CreateShape makes a shape for an object that is
// there. They are not part of the interfaces, hence the implementation pointer.
TEST_F(UnoPageTest, APlaceholderShapeTakesItsAreaAndBecomesThePagesPlaceholder)
{
    Document aPres;
    QdPage& rSlide = aPres.page(0);
    QdGenericDrawPage* pPage = QdGenericDrawPage::getImplementation(rSlide.getOrvPage());
    ASSERT_NE(pPage, nullptr);
    const sal_uInt32 nBefore = rSlide.GetObjCount();

    // This shape has no object behind it yet. The service name alone tells the page which
    // placeholder to make.
    orv::Reference<drawing::XShape> xTitle(
        new QvxShape(u"com.tav.quor.presentation.TitleTextShape"));
    QdrObject* pTitle = pPage->_CreateQdrObject(xTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(rSlide.GetPresObjKind(pTitle), PRESOBJ_TITLE);
    // The object is already in the page when the call returns, so it must not be added a second
    // time.
    EXPECT_EQ(rSlide.GetObjCount(), nBefore + 1);
    // The shape was given neither place nor size, so what it reports now comes from the page's
    // title area.
    EXPECT_EQ(xTitle->getPosition().X, rSlide.GetTitleRect().Left());
    EXPECT_EQ(xTitle->getSize().Width, rSlide.GetTitleRect().GetWidth());

    // A footer goes into the layout area, not the footer's.
    orv::Reference<drawing::XShape> xFooter(new QvxShape(u"com.tav.quor.presentation.FooterShape"));
    QdrObject* pFooter = pPage->_CreateQdrObject(xFooter);
    ASSERT_NE(pFooter, nullptr);
    EXPECT_EQ(rSlide.GetPresObjKind(pFooter), PRESOBJ_FOOTER);
    // The top edge is what tells the layout area from a footer line at the bottom of the page.
    EXPECT_EQ(xFooter->getPosition().Y, rSlide.GetLayoutRect().Top());

    // The shape of a placeholder names its kind and carries the presentation properties.
    const orv::Reference<drawing::XShape> xShape = pPage->_CreateShape(pFooter);
    EXPECT_EQ(s(xShape->getShapeType()), "com.tav.quor.presentation.FooterShape");
    EXPECT_TRUE(orv::Reference<beans::XPropertySet>(xShape, orv::QUERY_THROW)
                    ->getPropertySetInfo()
                    ->hasPropertyByName(u"IsEmptyPresentationObject"));
    EXPECT_EQ(s(pPage->_CreateShape(pTitle)->getShapeType()),
              "com.tav.quor.presentation.TitleTextShape");
    // On a notes master the title is its page image.
    QdPage& rNotesMaster = aPres.master(0, PK_NOTES);
    QdGenericDrawPage* pNotesMaster =
        QdGenericDrawPage::getImplementation(rNotesMaster.getOrvPage());
    orv::Reference<drawing::XShape> xImage(new QvxShape(u"com.tav.quor.presentation.PageShape"));
    QdrObject* pImage = pNotesMaster->_CreateQdrObject(xImage);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(rNotesMaster.GetPresObjKind(pImage), PRESOBJ_TITLE);

    // Removing a placeholder's shape takes it off the placeholder list first.
    orv::Reference<drawing::XShapes> xPage(rSlide.getOrvPage(), orv::QUERY_THROW);
    const sal_Int32 nCount = xPage->getCount();
    // The shape removed is the one made by _CreateShape, not the one that created the footer; both
    // stand for the same object. If the object stayed on the placeholder list, the lookup below
    // would return a pointer to something no longer on the page.
    xPage->remove(xShape);
    EXPECT_EQ(xPage->getCount(), nCount - 1);
    EXPECT_EQ(rSlide.GetPresObj(PRESOBJ_FOOTER), nullptr);
}

/** A shape of that service on the slide, at that place and size. */
orv::Reference<drawing::XShape> placeShape(Document& rDoc, QdPage& rPage, const OUString& rService,
                                           sal_Int32 nX, sal_Int32 nY)
{
    // The fixed size of 1000 by 1000 is what the tests on combining and binding base their
    // expected measures on.
    orv::Reference<drawing::XShape> xShape = addShape(rDoc, rPage, rService);
    xShape->setSize(awt::Size(1000, 1000));
    xShape->setPosition(awt::Point(nX, nY));
    return xShape;
}

orv::Reference<drawing::XShapes>
shapeCollection(std::initializer_list<orv::Reference<drawing::XShape>> aShapes)
{
    // The collection is no page: adding shapes to it gathers them as an argument and leaves them
    // where they are on the slide. An empty list is valid and gives an empty collection.
    orv::Reference<drawing::XShapes> xCollection(new QvxShapeCollection);
    for (const auto& xShape : aShapes)
        xCollection->add(xShape);
    return xCollection;
}

// The shape counts run through the whole test relative to nBefore, so each step relies on the ones
// before it.
TEST_F(UnoPageTest, CombiningOnASlideGivesOneShapeAndMarksTheDocumentChanged)
{
    Document aPres;
    QdPage& rSlide = aPres.page(0);
    orv::Reference<drawing::XShapes> xPage(rSlide.getOrvPage(), orv::QUERY_THROW);
    const orv::Reference<drawing::XShapeCombiner> xCombiner(xPage, orv::QUERY_THROW);
    const sal_Int32 nBefore = xPage->getCount();
    const orv::Reference<drawing::XShape> xRect =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.RectangleShape", 1000, 1000);
    const orv::Reference<drawing::XShape> xEllipse =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.EllipseShape", 3000, 1000);
    const orv::Reference<drawing::XShape> xTriangle =
        addShape(aPres, rSlide, u"com.tav.quor.drawing.PolyPolygonShape");
    // A new poly-polygon has no points, so it gets its outline here: a triangle from 5000 to 6000
    // across, closed by repeating the first point.
    orv::Reference<beans::XPropertySet>(xTriangle, orv::QUERY_THROW)
        ->setPropertyValue(u"PolyPolygon", Any(orv::Sequence<orv::Sequence<awt::Point>>{
                                               {awt::Point(5000, 1000), awt::Point(6000, 1000),
                                                awt::Point(5000, 2000), awt::Point(5000, 1000)}}));

    aPres.pDoc->SetChanged(false);
    const orv::Reference<drawing::XShape> xJoined =
        xCombiner->combine(shapeCollection({xRect, xEllipse, xTriangle}));
    ASSERT_TRUE(xJoined.is());
    EXPECT_EQ(s(xJoined->getShapeType()), "com.tav.quor.drawing.PolyPolygonShape");
    // Three shapes were added and one is left in their place.
    EXPECT_EQ(xPage->getCount(), nBefore + 1);
    EXPECT_TRUE(aPres.pDoc->IsChanged());
    // the three outlines side by side: from the rectangle's left to the triangle's right, both
    // ends inclusive
    EXPECT_EQ(xJoined->getPosition().X, 1000);
    // From 1000 to 6000 with both ends counted: 6000 - 1000 + 1 = 5001.
    EXPECT_EQ(xJoined->getSize().Width, 5001);
    const orv::Sequence<orv::Sequence<awt::Point>> aPolys =
        orv::Reference<beans::XPropertySet>(xJoined, orv::QUERY_THROW)
            ->getPropertyValue(u"PolyPolygon")
            .get<orv::Sequence<orv::Sequence<awt::Point>>>();
    // One outline for the rectangle, one for the ellipse and one for the triangle; combining
    // collects them and does not merge them into a single contour.
    EXPECT_EQ(aPolys.getLength(), 3);

    // shapes without an outline stay apart: no shape comes back, yet the document is changed
    const orv::Reference<drawing::XShape> xText =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.TextShape", 1000, 5000);
    const orv::Reference<drawing::XShape> xOtherText =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.TextShape", 3000, 5000);
    aPres.pDoc->SetChanged(false);
    EXPECT_FALSE(xCombiner->combine(shapeCollection({xText, xOtherText})).is());
    // The joined shape and the two texts, both still on the slide.
    EXPECT_EQ(xPage->getCount(), nBefore + 3);
    EXPECT_TRUE(aPres.pDoc->IsChanged());

    // an empty collection does nothing at all
    aPres.pDoc->SetChanged(false);
    // Unlike the texts before, which mark the document changed without any result, an empty
    // collection has to return before the document is touched.
    EXPECT_FALSE(xCombiner->combine(shapeCollection({})).is());
    EXPECT_FALSE(aPres.pDoc->IsChanged());

    xCombiner->split(xJoined);
    // The joined shape is replaced by its three outlines: three shapes less one plus three gives
    // five.
    EXPECT_EQ(xPage->getCount(), nBefore + 5);
    EXPECT_TRUE(aPres.pDoc->IsChanged());
}

TEST_F(UnoPageTest, BindingOnASlideMakesOneLineAndARemovedSlideRefusesIt)
{
    Document aPres;
    aPres.addSlide();
    QdPage& rSlide = aPres.page(1);
    orv::Reference<drawing::XShapes> xPage(rSlide.getOrvPage(), orv::QUERY_THROW);
    const orv::Reference<drawing::XShapeBinder> xBinder(xPage, orv::QUERY_THROW);
    const orv::Reference<drawing::XShape> xRect =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.RectangleShape", 1000, 1000);
    const orv::Reference<drawing::XShape> xOther =
        placeShape(aPres, rSlide, u"com.tav.quor.drawing.RectangleShape", 3000, 1000);
    // Includes the two rectangles, so the expected counts below are this number less what they
    // turn into.
    const sal_Int32 nCount = xPage->getCount();
    const orv::Reference<drawing::XShape> xBound = xBinder->bind(shapeCollection({xRect, xOther}));
    ASSERT_TRUE(xBound.is());
    EXPECT_EQ(s(xBound->getShapeType()), "com.tav.quor.drawing.PolyLineShape");
    EXPECT_EQ(xPage->getCount(), nCount - 1);
    // two closed outlines of five corners each, one line of ten points and nine segments
    xBinder->unbind(xBound);
    // The two rectangles became one line, which breaks up into its segments: ten points in a row
    // have nine segments between them.
    EXPECT_EQ(xPage->getCount(), nCount - 2 + 9);
    // The first position behind what was on the slide before the rectangles; the segments must be
    // found from there to the end, each of them a line.
    for (sal_Int32 i = nCount - 2; i < xPage->getCount(); ++i)
    {
        orv::Reference<drawing::XShape> xShape;
        ASSERT_TRUE(xPage->getByIndex(i) >>= xShape);
        EXPECT_EQ(s(xShape->getShapeType()), "com.tav.quor.drawing.LineShape");
    }

    orv::Reference<drawing::XDrawPage> xSlide(xPage, orv::QUERY_THROW);
    orv::Reference<drawing::XDrawPagesSupplier>(aPres.xModel.get())
        ->getPageCollection()
        ->remove(xSlide);
    // The interface was queried while the slide was in the document, so the refusal has to come
    // from the call itself, whatever its argument is.
    EXPECT_THROW(xBinder->bind(shapeCollection({xRect})), lang::DisposedException);
    EXPECT_THROW(xBinder->unbind(xRect), lang::DisposedException);
}

TEST_F(UnoPageTest, ASlideMastersBackgroundObjectIsNoShapeOfIt)
{
    Document aPres;
    QdPage& rMaster = aPres.master(0);
    orv::Reference<container::XIndexAccess> xMaster(rMaster.getOrvPage(), orv::QUERY_THROW);
    // A shape put first is no background object and stays.
    ASSERT_EQ(rMaster.GetObjCount(), 0u);
    // The master starts with no objects, so this rectangle is at index 0, the place where a
    // background object would be. What is hidden has to be decided by the kind of the object and
    // not by its position alone.
    addShape(aPres, rMaster, u"com.tav.quor.drawing.RectangleShape");
    EXPECT_EQ(xMaster->getCount(), 1);
    // RemoveObject gives the object back to the caller, who has to delete it.
    delete rMaster.RemoveObject(0);

    // The background is created before the title, so that it takes index 0; the assertion on its
    // kind below makes sure of that.
    ASSERT_NE(rMaster.CreateDefaultPresObj(PRESOBJ_BACKGROUND, true), nullptr);
    ASSERT_NE(rMaster.CreateDefaultPresObj(PRESOBJ_TITLE, true), nullptr);
    ASSERT_EQ(rMaster.GetPresObjKind(rMaster.GetObj(0)), PRESOBJ_BACKGROUND);
    EXPECT_EQ(xMaster->getCount(), sal_Int32(rMaster.GetObjCount()) - 1);
    orv::Reference<drawing::XShape> xFirst;
    ASSERT_TRUE(xMaster->getByIndex(0) >>= xFirst);
    // Indexes seen through the interface are shifted by one against the model's: shape 0 is object
    // 1. Any code that mixes the two has to allow for it.
    EXPECT_EQ(QvxShape::getImplementation(xFirst)->GetQdrObject(), rMaster.GetObj(1));
    // The count is already the reduced one, so the last object is not reachable under an extra
    // index at the end.
    EXPECT_THROW(xMaster->getByIndex(xMaster->getCount()), lang::IndexOutOfBoundsException);

    // A notes master shows every object it holds.
    QdPage& rNotesMaster = aPres.master(0, PK_NOTES);
    addShape(aPres, rNotesMaster, u"com.tav.quor.drawing.RectangleShape");
    orv::Reference<container::XIndexAccess> xNotes(rNotesMaster.getOrvPage(), orv::QUERY_THROW);
    EXPECT_EQ(xNotes->getCount(), sal_Int32(rNotesMaster.GetObjCount()));
    EXPECT_GT(xNotes->getCount(), 0);
}

// Goes from the default, in which the page itself serves as the order, to an order that was
// written, and checks that the page's own list can be written back without being stored as a
// separate order.
TEST_F(UnoPageTest, NavigationOrderIsThePageUntilAnOrderIsWritten)
{
    Document aPres;
    QdPage& rSlide = aPres.page(0);
    const orv::Reference<beans::XPropertySet> xSlide = aPres.slide(0);
    orv::Reference<container::XIndexAccess> xPage(xSlide, orv::QUERY_THROW);
    // Fills the slide up to at least three shapes, whatever it has from its layout, so that the
    // reversed order below is really a different one.
    while (xPage->getCount() < 3)
        addShape(aPres, rSlide, u"com.tav.quor.drawing.RectangleShape");
    const sal_Int32 nCount = xPage->getCount();
    orv::Reference<container::XIndexAccess> xOrder;
    ASSERT_TRUE(xSlide->getPropertyValue(u"NavigationOrder") >>= xOrder);
    EXPECT_EQ(xOrder, xPage);
    // Reading and writing back is a common round trip. The page recognises itself as the value and
    // does not start to keep an explicit order.
    xSlide->setPropertyValue(u"NavigationOrder", Any(xOrder)); // the drawing order stays
    EXPECT_FALSE(rSlide.HasObjectNavigationOrder());

    // The page's shapes backwards, as an index access of another kind.
    struct Reversed : cppo::WeakImplHelper<container::XIndexAccess>
    {
        explicit Reversed(const orv::Reference<container::XIndexAccess>& x, sal_Int32 nDrop = 0)
            : mx(x), mnDrop(nDrop)
        {
        }
        // With nDrop the list claims to be shorter than the page but still serves its shapes from
        // the end; with three shapes and a drop of one, it offers the third and the second. That
        // is the incomplete order the page has to refuse.
        sal_Int32 getCount() override { return mx->getCount() - mnDrop; }
        Any getByIndex(sal_Int32 i) override { return mx->getByIndex(mx->getCount() - 1 - i); }
        orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
        bool hasElements() override { return true; }
        orv::Reference<container::XIndexAccess> mx;
        sal_Int32 mnDrop;
    };
    // The list has to name as many shapes as the page holds; the check comes before anything is
    // stored, as the next line shows.
    EXPECT_THROW(xSlide->setPropertyValue(
                     u"NavigationOrder",
                     Any(orv::Reference<container::XIndexAccess>(new Reversed(xPage, 1)))),
                 lang::IllegalArgumentException);
    EXPECT_FALSE(rSlide.HasObjectNavigationOrder()) << "a short list changes nothing";
    xSlide->setPropertyValue(u"NavigationOrder",
                             Any(orv::Reference<container::XIndexAccess>(new Reversed(xPage))));
    ASSERT_TRUE(xSlide->getPropertyValue(u"NavigationOrder") >>= xOrder);
    // An assertion, since the comparisons after it would mean nothing if the page itself came
    // back.
    ASSERT_NE(xOrder, xPage);
    ASSERT_EQ(xOrder->getCount(), nCount);
    // The first entry of the written order is the last shape of the page, and the page's own
    // drawing order is unchanged.
    EXPECT_EQ(xOrder->getByIndex(0), xPage->getByIndex(nCount - 1));
    EXPECT_EQ(xOrder->getByIndex(nCount - 1), xPage->getByIndex(0));
    EXPECT_THROW(xOrder->getByIndex(nCount), lang::IndexOutOfBoundsException);
    // The order read is a snapshot.
    addShape(aPres, rSlide, u"com.tav.quor.drawing.EllipseShape");
    // The list read earlier still has the old number of entries although the page has one shape
    // more, so a caller who walks it is not disturbed by changes to the page.
    EXPECT_EQ(xOrder->getCount(), nCount);
}

TEST_F(UnoPageTest, LinkTargetsAreThePagesNamedShapes)
{
    Document aDrawing(DOCUMENT_TYPE_DRAW);
    QdPage& rPage = aDrawing.page(0);
    // Makes a box with the given name, or an unnamed one for empty text. Ownership passes to the
    // page or group it is inserted into.
    const auto box = [&](const char16_t* pName)
    {
        auto* pBox = new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100)));
        pBox->SetModel(aDrawing.pDoc.get());
        pBox->SetName(pName);
        return pBox;
    };
    rPage.NbcInsertObject(box(u""));
    rPage.NbcInsertObject(box(u"Box"));
    auto* pGroup = new QdrObjGroup;
    pGroup->SetModel(aDrawing.pDoc.get());
    pGroup->SetName(u"Pair");
    // Goes into the group's own list and not into the page's, so finding "Inner" means that groups
    // are searched.
    pGroup->GetSubList()->NbcInsertObject(box(u"Inner"));
    pGroup->GetSubList()->NbcInsertObject(box(u""));
    rPage.NbcInsertObject(pGroup);
    rPage.NbcInsertObject(new QdrOle2Obj(u"Object 1", Rectangle(Point(0, 0), Size(10, 10))));
    rPage.NbcInsertObject(box(u"Box"));

    orv::Reference<document::XLinkTargetSupplier> xSupplier(rPage.getOrvPage(), orv::QUERY_THROW);
    const orv::Reference<container::XNameAccess> xLinks = xSupplier->getLinks();
    std::vector<std::string> aNames;
    for (const OUString& r : xLinks->getElementNames())
        aNames.push_back(s(r));
    // Page order with a group's members directly behind the group itself. The two unnamed boxes
    // are left out and the repeated name is kept, so this list can hold duplicates.
    EXPECT_EQ(aNames, (std::vector<std::string>{"Box", "Pair", "Inner", "Object 1", "Box"}));
    EXPECT_TRUE(xLinks->hasElements());
    EXPECT_TRUE(xLinks->hasByName(u"Object 1"));
    EXPECT_FALSE(xLinks->hasByName(u""));
    orv::Reference<beans::XPropertySet> xFirst;
    ASSERT_TRUE(xLinks->getByName(u"Box") >>= xFirst);
    // Index 1, because the unnamed box was inserted at index 0. Of the two shapes called "Box",
    // the one that comes first on the page is found.
    EXPECT_EQ(QvxShape::getImplementation(xFirst)->GetQdrObject(), rPage.GetObj(1))
        << "the first of two shapes of one name";
    EXPECT_THROW(xLinks->getByName(u"Missing"), container::NoSuchElementException);
    // xLinks is still held, so the comparison cannot be fooled by a reused address.
    EXPECT_NE(xSupplier->getLinks(), xLinks) << "a new access each time";

    Document aEmpty(DOCUMENT_TYPE_DRAW);
    orv::Reference<document::XLinkTargetSupplier> xNone(aEmpty.page(0).getOrvPage(),
                                                        orv::QUERY_THROW);
    EXPECT_FALSE(xNone->getLinks()->hasElements());
}

// ---------------------------------------------------------------------------------------------
// layers

TEST_F(UnoPageTest, TheStandardLayersGoByFixedNames)
{
    Document aPres;
    // Made directly on the model and not asked for through the document, so the test has to
    // dispose it itself, at its end and while the model is alive.
    rtl::Reference<QdLayerManager> xLayers(new QdLayerManager(*aPres.xModel));
    const orv::Sequence<OUString> aNames = xLayers->getElementNames();
    std::vector<std::string> aFound;
    for (const OUString& r : aNames)
        aFound.push_back(s(r));
    EXPECT_EQ(aFound, (std::vector<std::string>{"layout", "background", "backgroundobjects",
                                                "controls", "measurelines"}));
    EXPECT_TRUE(xLayers->hasByName(u"layout"));
    // A layer answers to its fixed name and to the localised one that the model stores; the lookup
    // is sensitive to case, as the next line shows.
    EXPECT_TRUE(xLayers->hasByName(QdResId(STR_LAYER_BCKGRNDOBJ).toString()));
    EXPECT_FALSE(xLayers->hasByName(u"BACKGROUND"));
    EXPECT_THROW(xLayers->getByName(u"nothing"), container::NoSuchElementException);
    // Five layers, so 4 is the last valid index.
    EXPECT_THROW(xLayers->getByIndex(5), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xLayers->getByIndex(-1), lang::IndexOutOfBoundsException);

    // One object per layer while it is referenced.
    orv::Reference<drawing::XLayer> xFirst;
    // xFirst keeps the layer's object alive, which is what makes the following lookups by index
    // and by name return the same one.
    ASSERT_TRUE(xLayers->getByIndex(1) >>= xFirst);
    EXPECT_EQ(xLayers->getByIndex(1), Any(xFirst));
    EXPECT_EQ(xLayers->getByName(u"background"), Any(xFirst));
    EXPECT_EQ(xFirst->getPropertyValue(u"Name"), Any(OUString(u"background")));

    // Renamed to a fixed name, a layer gets the localised name behind it.
    orv::Reference<drawing::XLayer> xNew = xLayers->insertNewByIndex(99);
    // The new layer was added behind the five standard ones and is therefore number 5 in the
    // model. The name is translated on writing, so the model holds the localised text and not
    // "measurelines".
    xNew->setPropertyValue(u"Name", Any(OUString(u"measurelines")));
    EXPECT_EQ(aPres.pDoc->GetLayerAdmin().GetLayer(5)->GetName(),
              QdResId(STR_LAYER_MEASURELINES).toString());
    xLayers->dispose();
}

TEST_F(UnoPageTest, TheDocumentKeepsOneManagerAndDisposesItsLayers)
{
    Document aPres;
    orv::Reference<drawing::XLayerSupplier> xSupplier(
        static_cast<cppo::OWeakObject*>(aPres.xModel.get()), orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> xLayers = xSupplier->getLayerManager();
    // Asked twice, the document must give the same manager, or clients would hold different layer
    // objects for one layer.
    EXPECT_EQ(xSupplier->getLayerManager(), xLayers);
    EXPECT_TRUE(orv::Reference<drawing::XLayerManager>(xLayers, orv::QUERY).is());
    orv::Reference<drawing::XLayer> xLayout;
    ASSERT_TRUE(xLayers->getByName(u"layout") >>= xLayout);
    // Disposing the document has to reach the manager and, through it, the layer that was handed
    // out; both refuse calls afterwards instead of using the model.
    aPres.xModel->dispose();
    EXPECT_THROW(xLayout->getPropertyValue(u"Name"), lang::DisposedException);
    EXPECT_THROW(xLayers->getElementNames(), lang::DisposedException);
}

TEST_F(UnoPageTest, NewLayersAreNumberedFromTheCountLessOne)
{
    Document aPres;
    rtl::Reference<QdLayerManager> xLayers(new QdLayerManager(*aPres.xModel));
    // The localised word that the default names begin with; the expected names below are this word
    // followed directly by the number.
    const OUString aWord = QdResId(20158).toString();
    aPres.pDoc->SetChanged(false);
    // Five layers are there, and 5 - 1 = 4 gives the number; with the sixth in place the next one
    // gets 5. The index 99 is beyond the end and simply means the last place.
    orv::Reference<drawing::XLayer> x4 = xLayers->insertNewByIndex(99);
    EXPECT_TRUE(aPres.pDoc->IsChanged());
    EXPECT_EQ(x4->getPropertyValue(u"Name"), Any(aWord + "4"));
    // The position does not affect the number: inserted at index 2, the layer is still named with
    // a 5.
    orv::Reference<drawing::XLayer> x5 = xLayers->insertNewByIndex(2);
    EXPECT_EQ(x5->getPropertyValue(u"Name"), Any(aWord + "5"));
    EXPECT_EQ(xLayers->getByIndex(2), Any(x5));
    // The five standard layers and the two new ones.
    EXPECT_EQ(xLayers->getCount(), 7);
    x4->setPropertyValue(u"Title", Any(OUString(u"Notes")));
    x4->setPropertyValue(u"Description", Any(OUString(u"for the speaker")));
    EXPECT_EQ(x4->getPropertyValue(u"Title"), Any(OUString(u"Notes")));
    EXPECT_EQ(x4->getPropertyValue(u"Description"), Any(OUString(u"for the speaker")));
    xLayers->dispose();
}

TEST_F(UnoPageTest, ShapesMoveBetweenLayers)
{
    Document aPres;
    rtl::Reference<QdLayerManager> xLayers(new QdLayerManager(*aPres.xModel));
    orv::Reference<drawing::XShape> xShape =
        addShape(aPres, aPres.page(0), u"com.tav.quor.drawing.RectangleShape");
    orv::Reference<drawing::XLayer> xLayer = xLayers->insertNewByIndex(99);
    // Changes the layer of the object behind the shape; the shape stays on its page.
    xLayers->attachShapeToLayer(xShape, xLayer);
    EXPECT_EQ(xLayers->getLayerForShape(xShape), xLayer);
    // A shape without object has no layer.
    EXPECT_FALSE(
        xLayers->getLayerForShape(new QvxShape(u"com.tav.quor.drawing.RectangleShape")).is());
    // A foreign layer argument does nothing.
    xLayers->attachShapeToLayer(xShape, nullptr);
    EXPECT_EQ(xLayers->getLayerForShape(xShape), xLayer);
    // Without a document view nothing is removed.
    xLayers->remove(xLayer);
    EXPECT_EQ(xLayers->getCount(), 6);
    xLayers->dispose();
}

TEST_F(UnoPageTest, LayerPropertiesCheckTheirValues)
{
    Document aPres;
    rtl::Reference<QdLayerManager> xLayers(new QdLayerManager(*aPres.xModel));
    orv::Reference<drawing::XLayer> xLayer;
    ASSERT_TRUE(xLayers->getByName(u"layout") >>= xLayer);
    // No view and no frame view: no flag is set, and integers are taken as flags.
    EXPECT_EQ(xLayer->getPropertyValue(u"IsPrintable"), Any(false));
    // Zero is taken for false. There is no view to store it in, so what is shown is that the
    // integer is accepted, whereas the text on the next line is refused.
    xLayer->setPropertyValue(u"IsVisible", Any(sal_Int32(0)));
    EXPECT_THROW(xLayer->setPropertyValue(u"IsVisible", Any(OUString(u"no"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xLayer->setPropertyValue(u"Name", Any(true)), lang::IllegalArgumentException);
    EXPECT_THROW(xLayer->getPropertyValue(u"Colour"), beans::UnknownPropertyException);
    orv::Reference<container::XChild> xChild(xLayer, orv::QUERY_THROW);
    // Both sides are compared as XInterface, the one interface by which two references can be told
    // to be the same object.
    EXPECT_EQ(xChild->getParent(),
              orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xLayers.get())));
    // A layer belongs to its manager for good; its parent can be read but not replaced.
    EXPECT_THROW(xChild->setParent(nullptr), lang::NoSupportException);

    // The manager's disposal disposes its layers.
    xLayers->dispose();
    EXPECT_THROW(xLayer->getPropertyValue(u"Name"), lang::DisposedException);
    EXPECT_THROW(xLayers->getCount(), lang::DisposedException);
}

TEST_F(UnoPageTest, ALayerDeletedBehindItsObjectIsNotReached)
{
    Document aPres;
    rtl::Reference<QdLayerManager> xLayers(new QdLayerManager(*aPres.xModel));
    orv::Reference<drawing::XLayer> xLayer = xLayers->insertNewByIndex(99);
    QdrLayerAdmin& rAdmin = aPres.pDoc->GetLayerAdmin();
    // The new layer was inserted at the end, so the last entry is the one xLayer stands for. It is
    // deleted directly in the model, without the manager being told.
    rAdmin.DeleteLayer(rAdmin.GetLayer(rAdmin.GetLayerCount() - 1));
    // The layer object cannot rely on its pointer any more. It has to notice that its layer has
    // left the model and report itself as disposed, before reading anything from it.
    EXPECT_THROW(xLayer->getPropertyValue(u"Name"), lang::DisposedException);
    xLayers->dispose();
}

// ---------------------------------------------------------------------------------------------
// rendering

QdrRectObj* filledBox(QdDrawDocument& rDoc, const Rectangle& rRect, ColorData nColor)
{
    // The line is switched off so that the coloured pixels end with the rectangle; an outline
    // would colour pixels around it and upset the checks at its edges. The box is returned
    // unowned, for a page to take over.
    auto* pBox = new QdrRectObj(rRect);
    pBox->SetModel(&rDoc);
    pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pBox->SetMergedItem(XFillColorItem(OUString(), Color(nColor)));
    pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
    return pBox;
}

// Adds a document with a shell, because rendering gives nothing without one, and a device whose
// pixels can be read back. The page measures 10000 by 5000 units and a pixel covers 10 units, so a
// place on the page divided by 10 is its pixel.
struct RenderTest : UnoPageTest
{
    void SetUp() override
    {
        UnoPageTest::SetUp();
        // The module has to exist before a shell is made on it; TearDown goes the opposite way and
        // lets the shell go before the module.
        qd::InitModuleObject();
        mpShell = std::make_unique<qd::DrawDocShell>();
        QdDrawDocument& rDoc = *mpShell->GetDoc();
        rDoc.CreateFirstPages();
        mxModel = QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
        QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
        pSlide->SetSize(Size(10000, 5000));
        pSlide->SetBorder(0, 0, 0, 0);
        // a red box on the right half of the slide, 1 cm in from each edge
        pSlide->NbcInsertObject(
            filledBox(rDoc, Rectangle(Point(6000, 1000), Size(3000, 3000)), COL_LIGHTRED));
        maDevice.SetReferenceDPI(254, 254); // 1 pixel for 0.1 mm, 10 units
        // The slide takes 1000 by 500 of these pixels. The strip left at the right and at the
        // bottom is there to see whether anything is painted outside the page.
        maDevice.SetOutputSizePixel(Size(1200, 600));
        maDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
        // Without this the new background colour would not be on the device yet, and the checks
        // for white would read whatever it held.
        maDevice.Erase();
        mxDevice = new ZAVXDevice(&maDevice);
    }
    void TearDown() override
    {
        // The wrapper is reference counted and may be held elsewhere, while maDevice goes away
        // with the fixture; detaching it keeps the wrapper from pointing at a destroyed device.
        mxDevice->SetOutputDevice(nullptr);
        mxModel.clear();
        mpShell.reset();
        qd::ExitModuleObject();
        UnoPageTest::TearDown();
    }
    // The options arrive as named values, the way an export passes them. The device is handed over
    // as an interface and the notes flag is present in both cases, merely with a different value.
    qd::render::Options Options(bool bNotes = false) const
    {
        beans::PropertyValue aDevice;
        aDevice.Name = u"RenderDevice";
        aDevice.Value <<= orv::Reference<awt::XDevice>(mxDevice.get());
        beans::PropertyValue aNotes;
        aNotes.Name = u"ExportNotesPages";
        aNotes.Value <<= bNotes;
        return {aDevice, aNotes};
    }
    // The model itself as the selection, which stands for the whole document.
    Any Self() const
    {
        return Any(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(mxModel.get())));
    }
    // Rendering leaves the device in hundredths of a millimetre, so mapping is switched off to
    // read by pixel and then put back as it was. GetColor takes the row first and the column
    // second, and the colour is copied before the access is released.
    Color At(long x, long y)
    {
        const bool bMap = maDevice.IsMapModeEnabled();
        maDevice.EnableMapMode(false);
        Bitmap aBitmap = maDevice.GetBitmap(Point(0, 0), maDevice.GetOutputSizePixel());
        maDevice.EnableMapMode(bMap);
        BitmapReadAccess* pAccess = aBitmap.AcquireReadAccess();
        const Color aColor(pAccess->GetColor(y, x));
        aBitmap.ReleaseAccess(pAccess);
        return aColor;
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
    rtl::Reference<QdXBrevantDocument> mxModel;
    VirtualDevice maDevice;
    rtl::Reference<ZAVXDevice> mxDevice;
};

// The notes flag does not add pages to the count: two slides give two with it and without it. An
// empty selection gives none.
TEST_F(RenderTest, OneRendererPerSlideWhateverTheNotesFlag)
{
    mxModel->InsertStandardPage(0, false);
    EXPECT_EQ(qd::render::countRenderPages(*mxModel, Self(), Options()), 2);
    EXPECT_EQ(qd::render::countRenderPages(*mxModel, Self(), Options(true)), 2);
    EXPECT_EQ(qd::render::countRenderPages(*mxModel, Any(), Options()), 0);
    // The description holds a single value, the page size in the units of the document.
    const qd::render::Options aPage =
        qd::render::describeRenderPage(*mxModel, 0, Self(), Options());
    ASSERT_EQ(aPage.getLength(), 1);
    EXPECT_EQ(s(aPage[0].Name), "PageSize");
    awt::Size aSize;
    ASSERT_TRUE(aPage[0].Value >>= aSize);
    EXPECT_EQ(aSize.Width, 10000);
    EXPECT_EQ(aSize.Height, 5000);

    // A document without shell renders nothing; a disposed one refuses.
    Document aLoose;
    EXPECT_EQ(qd::render::countRenderPages(*aLoose.xModel, Any(), {}), 0);
    EXPECT_EQ(qd::render::describeRenderPage(*aLoose.xModel, 0, Any(), {}).getLength(), 0);
    // The loose model is disposed here so that the calls after it meet a disposed model, and the
    // destructor will dispose it once more.
    aLoose.xModel->dispose();
    EXPECT_THROW(qd::render::countRenderPages(*aLoose.xModel, Any(), {}), lang::DisposedException);
    EXPECT_THROW(qd::render::renderToDevice(*aLoose.xModel, 0, Any(), {}), lang::DisposedException);
}

TEST_F(RenderTest, ASlideIsPaintedAtItsPlaceInHundredthsOfAMillimetre)
{
    // a blue box that reaches past the page's right edge, under the red one
    QdPage* pSlide = mpShell->GetDoc()->GetQdPage(0, PK_STANDARD);
    // Inserted at position 0, below the red box. It covers pixels 950 to 1149 across and 420 to
    // 469 down, so the page edge at 1000 runs through it and the clipping can be seen.
    pSlide->NbcInsertObject(
        filledBox(*mpShell->GetDoc(), Rectangle(Point(9500, 4200), Size(2000, 500)), COL_BLUE), 0);
    qd::render::renderToDevice(*mxModel, 0, Self(), Options());
    EXPECT_EQ(maDevice.GetMapMode().GetMapUnit(), MAP_100TH_MM);
    // 0.1 mm per pixel: the box covers pixels 600..899 across and 100..399 down; the page
    // ends at 1000 and 500.
    EXPECT_EQ(At(750, 250), Color(COL_LIGHTRED)) << "inside the box";
    // Sampled one pixel inside the corners, and the white samples further down lie a few pixels
    // outside, which leaves room for rounding at the edge itself.
    EXPECT_EQ(At(601, 101), Color(COL_LIGHTRED));
    EXPECT_EQ(At(898, 398), Color(COL_LIGHTRED));
    EXPECT_EQ(At(300, 250), Color(COL_WHITE)) << "left of it";
    EXPECT_EQ(At(750, 450), Color(COL_WHITE)) << "below it";
    EXPECT_EQ(At(595, 250), Color(COL_WHITE));
    EXPECT_EQ(At(905, 250), Color(COL_WHITE));
    EXPECT_EQ(At(970, 450), Color(COL_BLUE)) << "on the page";
    EXPECT_EQ(At(1050, 450), Color(COL_WHITE)) << "clipped to the page";
}

// The same rendering reached through XRenderable, as an exporting client does it; the pixel in the
// middle of the red box shows that the arguments arrive.
TEST_F(RenderTest, TheDocumentRendersThroughItsInterface)
{
    orv::Reference<view::XRenderable> xRender(static_cast<cppo::OWeakObject*>(mxModel.get()),
                                              orv::QUERY_THROW);
    EXPECT_EQ(xRender->countRenderPages(Self(), Options()), 1);
    xRender->renderToDevice(0, Self(), Options());
    EXPECT_EQ(At(750, 250), Color(COL_LIGHTRED));
}

// The page's previews as other programs read them: the Windows metafile by libwmf's wmf2svg,
// the thumbnail (a device-independent bitmap without file header) by Pillow; both show the red
// box on the right half. A document without a shell has none.
TEST_F(RenderTest, ThePagesPreviewsAreAMetafileAndAThumbnailOtherProgramsRead)
{
    quortest::TempDir aDir;
    const orv::Reference<beans::XPropertySet> xSlide =
        Document::props(*mpShell->GetDoc()->GetQdPage(0, PK_STANDARD));
    // Stores a byte sequence in a file and returns its path. The checks inside are expectations
    // because gtest's assertions cannot be used in a function that returns a value.
    const auto write = [&](const char* pName, const Any& rValue)
    {
        orv::Sequence<sal_Int8> aBytes;
        EXPECT_TRUE(rValue >>= aBytes) << pName << " is a byte sequence";
        const std::string aPath = aDir.file(pName);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before another program opens the file.
        std::ofstream(aPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength());
        return aPath;
    };

    const std::string aWmf = write("preview.wmf", xSlide->getPropertyValue(u"Preview"));
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/wmf2svg", aWmf}, &aOut), 0)
        << "wmf2svg could not read the preview (install libwmf-bin): " << aOut;
    std::smatch aSize;
    ASSERT_TRUE(
        std::regex_search(aOut, aSize, std::regex("<svg width=\"([0-9]+)\" height=\"([0-9]+)\"")))
        << aOut;
    // The slide is 10000 by 5000, twice as wide as high; the ratio is compared because the
    // absolute size depends on the units the converter writes.
    EXPECT_EQ(std::stol(aSize[1]), 2 * std::stol(aSize[2])) << "the slide's proportions";
    EXPECT_NE(aOut.find("<image"), std::string::npos) << "the page's picture: " << aOut;

    const std::string aDib = write("thumbnail.dib", xSlide->getPropertyValue(u"PreviewBitmap"));
    const char* pScript = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
print(image.format, image.size, image.convert('RGB').getpixel((120, 40)),
      image.convert('RGB').getpixel((40, 40)))
)";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aDib}, &aOut), 0)
        << "Pillow could not read the thumbnail (apt-get install python3-pil): " << aOut;
    // At 160 by 80 pixels the red box covers about 96 to 143 across and 16 to 63 down. The pixel
    // (120, 40) is in the middle of it, and (40, 40) is on the empty left half.
    EXPECT_EQ(aOut, "DIB (160, 80) (255, 0, 0) (255, 255, 255)\n");

    Document aLoose;
    EXPECT_FALSE(aLoose.slide(0)->getPropertyValue(u"Preview").hasValue());
    EXPECT_FALSE(aLoose.slide(0)->getPropertyValue(u"PreviewBitmap").hasValue());
    // The property can be read on this slide, yet writing it is refused as an unknown name and not
    // with a veto.
    EXPECT_THROW(xSlide->setPropertyValue(u"Preview", Any()), beans::UnknownPropertyException);
}

// What the show and the PDF and picture exports get: the master's footer on the slide with the
// slide's text, gone when the slide hides it.
TEST_F(RenderTest, TheMastersFooterShowsTheSlidesTextUnlessTheSlideHidesIt)
{
    QdDrawDocument& rDoc = *mpShell->GetDoc();
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_STANDARD);
    // The master gets the size and borders of the slide so that its footer's rectangle is at the
    // same place when the slide is painted. This comes before the layout is set.
    pMaster->SetSize(Size(10000, 5000));
    pMaster->SetBorder(0, 0, 0, 0);
    pSlide->SetAutoLayout(AUTOLAYOUT_NONE, true, true);
    const QdrObject* pFooter = pMaster->GetPresObj(PRESOBJ_FOOTER);
    ASSERT_NE(pFooter, nullptr);
    // 0.1 mm a pixel
    const Rectangle r = pFooter->GetLogicRect();
    // The footer's area in pixels: ten units to a pixel, the same scale as for the rest of the
    // fixture.
    const Rectangle aPixels(r.Left() / 10, r.Top() / 10, r.Right() / 10, r.Bottom() / 10);
    // Looks for a single dark pixel within the footer's area; the sum of the three colour parts
    // below 300 tells text from the white ground, for which it is 765. Mapping is off while the
    // bitmap is fetched, so that the size is in pixels.
    const auto inked = [&]
    {
        maDevice.EnableMapMode(false);
        Bitmap aBitmap = maDevice.GetBitmap(Point(0, 0), maDevice.GetOutputSizePixel());
        maDevice.EnableMapMode(true);
        Bitmap::ScopedReadAccess pAccess(aBitmap);
        for (long y = aPixels.Top(); y <= aPixels.Bottom(); ++y)
            for (long x = aPixels.Left(); x <= aPixels.Right(); ++x)
                if (const BitmapColor c = pAccess->GetColor(y, x);
                    c.GetRed() + c.GetGreen() + c.GetBlue() < 300)
                    return true;
        return false;
    };
    qd::HeaderFooterSettings a = pSlide->getHeaderFooterSettings();
    a.footerVisible = true;
    a.footerText = u"Quarterly review";
    pSlide->setHeaderFooterSettings(a);
    qd::render::renderToDevice(*mxModel, 0, Self(), Options());
    EXPECT_TRUE(inked()) << "no footer text";

    maDevice.EnableMapMode(false);
    // Wipes the text of the first rendering; otherwise the second check would find the old ink and
    // fail.
    maDevice.Erase();
    a.footerVisible = false;
    pSlide->setHeaderFooterSettings(a);
    qd::render::renderToDevice(*mxModel, 0, Self(), Options());
    EXPECT_FALSE(inked()) << "a hidden footer is painted";
}

TEST_F(RenderTest, NothingIsPaintedOutOfRangeOrWithoutADevice)
{
    // Probes the middle of the red box, which is red after any successful rendering. The device is
    // not erased between the calls, so each check also covers the calls before it.
    const auto untouched = [this] { return At(750, 250) == Color(COL_WHITE); };
    qd::render::renderToDevice(*mxModel, 1, Self(), Options());
    EXPECT_TRUE(untouched()) << "a second slide that is not there";
    qd::render::renderToDevice(*mxModel, -1, Self(), Options());
    EXPECT_TRUE(untouched());
    // Without options there is no device to paint on; the call has to return without an exception.
    qd::render::renderToDevice(*mxModel, 0, Self(), {});
    EXPECT_TRUE(untouched()) << "no device";
    // Text is neither the document nor a set of shapes, and must not be taken for the whole
    // document.
    qd::render::renderToDevice(*mxModel, 0, Any(OUString(u"everything")), Options());
    EXPECT_TRUE(untouched()) << "a selection of another kind";
}

TEST_F(RenderTest, SelectedShapesArePaintedAlone)
{
    QdPage* pSlide = mpShell->GetDoc()->GetQdPage(0, PK_STANDARD);
    // Added last, so it is the shape with the highest index, which the selection below picks. It
    // covers pixels 50 to 249 in both directions, apart from the red box.
    pSlide->NbcInsertObject(
        filledBox(*mpShell->GetDoc(), Rectangle(Point(500, 500), Size(2000, 2000)), COL_GREEN));
    orv::Reference<container::XIndexAccess> xPage(pSlide->getOrvPage(), orv::QUERY_THROW);
    // a selection of the green box alone
    struct Selection : cppo::WeakImplHelper<drawing::XShapes>
    {
        // A collection of one shape, as small as the interface allows: it ignores the index and
        // the attempts to add or remove, because the renderer is expected only to read it.
        explicit Selection(const Any& rShape) : maShape(rShape) {}
        void add(const orv::Reference<drawing::XShape>&) override {}
        void remove(const orv::Reference<drawing::XShape>&) override {}
        sal_Int32 getCount() override { return 1; }
        Any getByIndex(sal_Int32) override { return maShape; }
        orv::Type getElementType() override { return orv::typeOf<drawing::XShape>(); }
        bool hasElements() override { return true; }
        Any maShape;
    };
    const Any aSelection(
        orv::Reference<drawing::XShapes>(new Selection(xPage->getByIndex(xPage->getCount() - 1))));
    // A selection of shapes makes one page, however many slides the document has.
    EXPECT_EQ(qd::render::countRenderPages(*mxModel, aSelection, Options()), 1);
    qd::render::renderToDevice(*mxModel, 0, aSelection, Options());
    EXPECT_EQ(At(150, 150), Color(COL_GREEN));
    EXPECT_EQ(At(750, 250), Color(COL_WHITE)) << "the red box is not selected";
}
// Text of automatic colour shows light on a dark slide and dark on a light one, whether the
// slide's own background or its master's makes it so.
TEST_F(RenderTest, AutomaticTextFollowsTheBackgroundItIsPrintedOn)
{
    QdDrawDocument& rDoc = *mpShell->GetDoc();
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_STANDARD);
    // No colour is set on the text, so it has the automatic one, which is what this test is about.
    QdrObject* pText = textWithField(rDoc, u"WWWW", -1, u"");
    // In pixels the frame covers 100 to 499 across and 100 to 299 down, which are the limits of
    // the counting loops below. The red box of the fixture begins at 600 and is not counted.
    pText->SetLogicRect(Rectangle(Point(1000, 1000), Size(4000, 2000)));
    pSlide->NbcInsertObject(pText);
    QdrObject* pMasterBack = pMaster->GetPresObj(PRESOBJ_BACKGROUND);
    // The background object may be missing on the master; it is then made once and gets a new fill
    // in each case.
    if (!pMasterBack)
        pMasterBack = pMaster->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    ASSERT_NE(pMasterBack, nullptr);
    // Without a colour the object stays but has no fill, so the same object can go from filled to
    // empty between the cases.
    const auto fill = [](QdrObject& rObj, const std::optional<Color>& oColour)
    {
        rObj.SetMergedItem(XFillStyleItem(oColour ? XFILL_SOLID : XFILL_NONE));
        if (oColour)
            rObj.SetMergedItem(XFillColorItem(OUString(), *oColour));
    };
    // A missing colour means no fill at that level; bLight is the brightness expected of the
    // letters, not of the ground.
    struct Case
    {
        const char* pWhat;
        std::optional<Color> oSlide, oMaster;
        bool bLight;
    };
    // The third row is the one that tells the two levels apart: the slide's own light background
    // covers the dark master, so the letters must be dark. The last row is plain white paper.
    const Case aCases[] = {
        {"a dark slide", Color(0x00, 0x00, 0x80), std::nullopt, true},
        {"a dark master", std::nullopt, Color(0x10, 0x10, 0x10), true},
        {"a light slide over a dark master", Color(0xFF, 0xFF, 0xC0), Color(0x10, 0x10, 0x10),
         false},
        {"no background", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : aCases)
    {
        // The slide's background is set anew for each case, or taken away, so that nothing stays
        // from the row before and the master's fill shows when the slide has none.
        if (c.oSlide)
        {
            QdrObject* pBack = filledBox(rDoc, Rectangle(Point(), pSlide->GetSize()), COL_WHITE);
            fill(*pBack, c.oSlide);
            pSlide->SetBackgroundObj(pBack);
        }
        else
            pSlide->SetBackgroundObj(nullptr);
        fill(*pMasterBack, c.oMaster);
        // Rendering left mapping on in the round before. The device is wiped in pixels, so that
        // letters of one case are not counted in the next.
        maDevice.EnableMapMode(false);
        maDevice.Erase();
        qd::render::renderToDevice(*mxModel, 0, Self(), Options());
        // The letters lie in the frame's top left, 0.1 mm a pixel.
        maDevice.EnableMapMode(false);
        Bitmap aBitmap = maDevice.GetBitmap(Point(0, 0), maDevice.GetOutputSizePixel());
        Bitmap::ScopedReadAccess pAccess(aBitmap);
        // Counts the pixels that are clearly light or clearly dark and leaves out the smoothed
        // edges between 60 and 200. Each case looks at the count opposite to its background, since
        // the ground itself would fill the other one.
        long nLight = 0, nDark = 0;
        for (long y = 100; y < 300; ++y)
            for (long x = 100; x < 500; ++x)
            {
                const sal_uInt8 nLuminance = Color(pAccess->GetColor(y, x)).GetLuminance();
                nLight += nLuminance >= 200;
                nDark += nLuminance <= 60;
            }
        if (c.bLight)
            EXPECT_GT(nLight, 100) << "no light letters on " << c.pWhat;
        else
            EXPECT_GT(nDark, 100) << "no dark letters on " << c.pWhat;
    }
}
} // namespace unopagetest
} // namespace
