// The document's automation model through its interfaces: page and master page collections,
// page objects with their names, master page and header and footer properties, and custom shows
// (their objects' binding to the shows, the document's removal of pages, disposal, and a show
// made through the interfaces that a saved and loaded package keeps); placeholder texts and shape
// places written through the interfaces, as another program reads them from the saved file.

#include "xmlpackagetesting.hxx"
#include "tempdir.hxx"

#include <docmodel/cusshow.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/xmlcnitm.hxx>

#include <appframe/docfile.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <runcommand.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/document/XEventsSupplier.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/XMasterPagesSupplier.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/presentation/XCustomPresentationSupplier.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/text/XTextField.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace text = com::tav::quor::text;
using rtl::OUString;

// Turns a string into UTF-8, so that the checks can compare it with plain literals and print it
// when they fail.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Counts how often the object it listens to is disposed. It is reference counted, so it is to be
// held by a reference and not put on the stack.
struct DisposeListener : cppo::WeakImplHelper<lang::XEventListener>
{
    void disposing(const lang::EventObject&) override { ++nDisposed; }
    int nDisposed = 0;
};

/** A presentation with its automation model over it, as a shell-less document has one. */
struct Presentation
{
    explicit Presentation(DocumentType eType = DOCUMENT_TYPE_IMPRESS)
        : pDoc(std::make_unique<QdDrawDocument>(eType))
    {
        // Completes the new document before a model is put over it.
        pDoc->CompleteNewOrLoad(NEW_DOC);
        xModel = new QdXBrevantDocument(pDoc.get(), false);
    }
    ~Presentation()
    {
        // The model is disposed while the document is still there, unless a test has already
        // destroyed the document; the model has to cope with that order as well.
        if (xModel.is())
            xModel->dispose();
    }
    // Asking for the collection is more than a getter: a new, empty document gets its first pages
    // by it. Some tests call this for that effect alone.
    orv::Reference<drawing::XDrawPages> slides()
    {
        return orv::Reference<drawing::XDrawPagesSupplier>(xModel.get())->getPageCollection();
    }
    // Wraps the page at that index. An index outside the collection throws before anything is
    // extracted.
    orv::Reference<drawing::XDrawPage> slide(sal_Int32 n)
    {
        orv::Reference<drawing::XDrawPage> x;
        slides()->getByIndex(n) >>= x;
        return x;
    }
    orv::Reference<container::XNameContainer> shows()
    {
        // Asked for at run time, because the model of a drawing document does not answer this
        // interface; QUERY_THROW then turns the missing interface into an exception.
        return orv::Reference<presentation::XCustomPresentationSupplier>(
                   static_cast<cppo::OWeakObject*>(xModel.get()), orv::QUERY_THROW)
            ->getCustomShows();
    }
    /** A new show object, from the document's factory. */
    orv::Reference<container::XIndexContainer> newShow()
    {
        // The collection of shows is also the factory for them. A show made here is not listed
        // until it is passed to insertByName.
        return orv::Reference<container::XIndexContainer>(
            orv::Reference<lang::XSingleServiceFactory>(shows(), orv::QUERY_THROW)
                ->createInstance(),
            orv::QUERY_THROW);
    }

    // Declared before the model, so the model's reference is given up first and the document is
    // destroyed after it.
    std::unique_ptr<QdDrawDocument> pDoc;
    rtl::Reference<QdXBrevantDocument> xModel;
};

/** The show's pages by their names. */
std::string pageNames(const orv::Reference<container::XIndexAccess>& xShow)
{
    std::string aNames;
    for (sal_Int32 i = 0; i < xShow->getCount(); ++i)
    {
        orv::Reference<container::XNamed> xPage;
        xShow->getByIndex(i) >>= xPage;
        // Names are joined by single spaces and a page listed twice appears twice, for example
        // "page1 page2 page1". Callers pass slide collections as well as shows.
        aNames += (i ? " " : "") + s(xPage->getName());
    }
    return aNames;
}

struct UnoApiTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    // The application state is reset on both sides of a test, so that neither an earlier suite nor
    // this test leaves anything for the next.
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
};

TEST_F(UnoApiTest, PresentationAndDrawingDocumentsAnswerTheirOwnServices)
{
    Presentation aPres;
    orv::Reference<lang::XServiceInfo> xInfo(aPres.xModel.get());
    EXPECT_EQ(s(xInfo->getImplementationName()), "QdXBrevantDocument");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.presentation.PresentationDocument"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.drawing.DrawingDocument"));
    // Queried without QUERY_THROW, because the answer itself is what is checked. The same query on
    // the drawing document below has to come back empty.
    EXPECT_TRUE(orv::Reference<presentation::XCustomPresentationSupplier>(
                    static_cast<cppo::OWeakObject*>(aPres.xModel.get()), orv::QUERY)
                    .is());

    Presentation aDrawing(DOCUMENT_TYPE_DRAW);
    orv::Reference<lang::XServiceInfo> xDrawInfo(aDrawing.xModel.get());
    EXPECT_TRUE(xDrawInfo->supportsService(u"com.tav.quor.drawing.DrawingDocument"));
    EXPECT_FALSE(xDrawInfo->supportsService(u"com.tav.quor.presentation.PresentationDocument"));
    EXPECT_FALSE(orv::Reference<presentation::XCustomPresentationSupplier>(
                     static_cast<cppo::OWeakObject*>(aDrawing.xModel.get()), orv::QUERY)
                     .is());
}

TEST_F(UnoApiTest, TheNamespaceMapHoldsThePrefixesOfTheKeptForeignAttributes)
{
    Presentation aPres;
    QfxItemPool& rPool = aPres.pDoc->GetItemPool();
    // The three items cover the places a foreign attribute can be kept: an object, a run of
    // characters and a paragraph. Prefix "a" is bound twice, to "urn:a" on the object and to
    // "urn:elsewhere" on the run, and one attribute has no prefix.
    QvxXMLAttrContainerItem aOnObject(QDRATTR_XMLATTRIBUTES);
    aOnObject.AddAttr(u"a", u"urn:a", u"x", u"1");
    aOnObject.AddAttr(u"b", u"urn:b", u"y", u"2");
    QvxXMLAttrContainerItem aOnRun(EE_CHAR_XMLATTRIBS);
    aOnRun.AddAttr(u"a", u"urn:elsewhere", u"z", u"3");
    aOnRun.AddAttr(u"", u"urn:none", u"w", u"4");
    QvxXMLAttrContainerItem aOnParagraph(EE_PARA_XMLATTRIBS);
    aOnParagraph.AddAttr(u"c", u"urn:c", u"v", u"5");
    // Being in the pool is enough for the map to find the attributes; no object on a page uses
    // them. The pooled items are remembered so that they can be taken out again below.
    const QfxPoolItem* pPut[] = {&rPool.Put(aOnObject), &rPool.Put(aOnRun),
                                 &rPool.Put(aOnParagraph)};

    // Creates a new map with each call, so that maps made before and after a change of the pool
    // can be compared.
    const auto xMake = [&]
    {
        return orv::Reference<container::XNameAccess>(
            aPres.xModel->createInstance(u"com.tav.quor.xml.NamespaceMap"), orv::QUERY_THROW);
    };
    const auto xMap = xMake();
    const auto aPrefixes = xMap->getElementNames();
    // Prefix "a" is listed once despite its two bindings.
    EXPECT_EQ((std::vector<OUString>{u"a", u"b", u"c"}),
              std::vector<OUString>(aPrefixes.begin(), aPrefixes.end()));
    // the object's attributes come first: their binding of a prefix wins
    EXPECT_EQ("urn:a", s(xMap->getByName(u"a").get<OUString>()));
    EXPECT_EQ("urn:c", s(xMap->getByName(u"c").get<OUString>()));
    // The attribute without a prefix adds no entry to the map.
    EXPECT_FALSE(xMap->hasByName(u""));
    EXPECT_THROW(xMap->getByName(u"d"), container::NoSuchElementException);
    // The document does not hand out one shared map, which is why a later one can differ.
    EXPECT_NE(xMap, xMake());

    // the attributes gone, a map made before keeps what it read; a new one is empty
    for (const QfxPoolItem* p : pPut)
        rPool.Remove(*p);
    // The map is a snapshot: it answers from what it read when it was made, even after the items
    // have left the pool.
    EXPECT_TRUE(xMap->hasByName(u"b"));
    EXPECT_FALSE(xMake()->hasElements());
}

// A graphic's image map is built from areas the document makes and kept on the object; other
// shapes have none.
TEST_F(UnoApiTest, AGraphicTakesAnImageMapOfAreasTheDocumentMakes)
{
    Presentation aPres;
    const orv::Reference<drawing::XShape> xGraphic(
        aPres.xModel->createInstance(u"com.tav.quor.drawing.GraphicObjectShape"), orv::QUERY_THROW);
    aPres.slide(0)->add(xGraphic);
    const orv::Reference<beans::XPropertySet> xProps(xGraphic, orv::QUERY_THROW);
    auto xMap =
        xProps->getPropertyValue(u"ImageMap").get<orv::Reference<container::XIndexContainer>>();
    // A graphic without areas gives an empty map rather than none, so a script can fill it right
    // away.
    ASSERT_TRUE(xMap.is());
    EXPECT_EQ(0, xMap->getCount());

    // Areas are not made by the map. The document's factory creates them by service name, here a
    // circle.
    const orv::Reference<beans::XPropertySet> xArea(
        aPres.xModel->createInstance(u"com.tav.quor.image.ImageMapCircleObject"), orv::QUERY_THROW);
    xArea->setPropertyValue(u"URL", orv::Any(OUString(u"#page2")));
    xArea->setPropertyValue(u"Radius", orv::Any(sal_Int32(500)));
    const auto xEvents =
        orv::Reference<document::XEventsSupplier>(xArea, orv::QUERY_THROW)->getEvents();
    const auto aEvents = xEvents->getElementNames();
    // The set of events is fixed by the area and can be read before any of them is bound.
    EXPECT_EQ((std::vector<OUString>{u"OnMouseOver", u"OnMouseOut"}),
              std::vector<OUString>(aEvents.begin(), aEvents.end()));
    xMap->insertByIndex(0, orv::Any(xArea));
    // Filling the map changes only the map in hand. The graphic gets its areas by this store.
    xProps->setPropertyValue(u"ImageMap", orv::Any(xMap));

    // the object keeps a copy: changing the area afterwards needs another store
    xArea->setPropertyValue(u"URL", orv::Any(OUString(u"#page3")));
    // Read again, because the map held so far still contains the area whose URL was just changed.
    xMap = xProps->getPropertyValue(u"ImageMap").get<orv::Reference<container::XIndexContainer>>();
    ASSERT_EQ(1, xMap->getCount());
    const auto xKept = xMap->getByIndex(0).get<orv::Reference<beans::XPropertySet>>();
    // The URL is the one at the time of the store, "#page2", which proves that the area was copied
    // along with the map.
    EXPECT_EQ("#page2", s(xKept->getPropertyValue(u"URL").get<OUString>()));
    EXPECT_EQ(500, xKept->getPropertyValue(u"Radius").get<sal_Int32>());

    // a value no map can be made of changes nothing
    for (const orv::Any& rBad : {orv::Any(sal_Int32(3)), orv::Any(xArea)})
        EXPECT_THROW(xProps->setPropertyValue(u"ImageMap", rBad), lang::IllegalArgumentException);
    // The refused values, a number and a bare area that is no map, leave the stored map with its
    // single area.
    EXPECT_EQ(1, xProps->getPropertyValue(u"ImageMap")
                     .get<orv::Reference<container::XIndexContainer>>()
                     ->getCount());

    const orv::Reference<beans::XPropertySet> xBox(
        aPres.xModel->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
    // The property is absent from the rectangle's list, not just empty, so a script can ask before
    // it reads.
    EXPECT_FALSE(xBox->getPropertySetInfo()->hasPropertyByName(u"ImageMap"));
    EXPECT_TRUE(xProps->getPropertySetInfo()->hasPropertyByName(u"ImageMap"));
}

TEST_F(UnoApiTest, SlidesAreInsertedRemovedAndNamedThroughTheCollection)
{
    Presentation aPres;
    // a new, empty document gets its first pages on the first request
    orv::Reference<drawing::XDrawPages> xSlides = aPres.slides();
    // The one slide comes from the request just made; nothing was inserted yet.
    ASSERT_EQ(xSlides->getCount(), 1);
    EXPECT_EQ(xSlides.get(), aPres.slides().get()) << "one collection while it is held";
    EXPECT_EQ(aPres.pDoc->GetQdPageCount(PK_NOTES), 1);

    // Held for the whole test, so that the identity checks below compare with a living object.
    const orv::Reference<drawing::XDrawPage> xFirst = aPres.slide(0);
    EXPECT_EQ(xFirst.get(), aPres.slide(0).get()) << "one object per page";
    // Inserts behind the slide at the index, not before it: the first slide is still at 0
    // afterwards.
    xSlides->insertNewPageAt(0);
    // An index past the end is not refused. The slide is appended, which makes three.
    xSlides->insertNewPageAt(10);
    ASSERT_EQ(xSlides->getCount(), 3);
    EXPECT_EQ(aPres.pDoc->GetQdPageCount(PK_NOTES), 3) << "each slide comes with its notes page";
    EXPECT_EQ(aPres.slide(0).get(), xFirst.get());
    EXPECT_THROW(xSlides->getByIndex(3), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xSlides->getByIndex(-1), lang::IndexOutOfBoundsException);
    // Slides without a name of their own are called by their position, counted from one.
    EXPECT_EQ(pageNames(xSlides), "page1 page2 page3");

    // names: a slide's own default name clears it, another one is kept, notes follow
    orv::Reference<container::XNamed> xSecond(aPres.slide(1), orv::QUERY_THROW);
    // "page3" is the default name of another position, not of this slide, so it is kept as a real
    // name.
    xSecond->setName(u"page3");
    EXPECT_EQ(s(aPres.pDoc->GetQdPage(1, PK_STANDARD)->GetRealName()), "page3");
    // At index 1 the default is "page2". Storing it would freeze the number, so the real name
    // becomes empty and the slide goes on being named by its place.
    xSecond->setName(u"page2");
    EXPECT_EQ(s(aPres.pDoc->GetQdPage(1, PK_STANDARD)->GetRealName()), "");
    xSecond->setName(u"Results");
    // The notes page follows its slide's name without being named itself.
    EXPECT_EQ(s(aPres.pDoc->GetQdPage(1, PK_NOTES)->GetRealName()), "Results");

    // the master page it shows
    orv::Reference<drawing::XDrawPage> xMaster;
    orv::Reference<drawing::XMasterPagesSupplier>(aPres.xModel.get())
        ->getMasterPageCollection()
        ->getByIndex(0) >>= xMaster;
    ASSERT_TRUE(xMaster.is());
    orv::Reference<drawing::XMasterPageTarget> xTarget(xFirst, orv::QUERY_THROW);
    // Both ways lead to the same object, so a script may compare master pages by identity.
    EXPECT_EQ(xTarget->getMasterPage().get(), xMaster.get());
    // a master is named by its layout
    EXPECT_EQ(s(orv::Reference<container::XNamed>(xMaster, orv::QUERY_THROW)->getName()),
              "Default");

    // removal takes the notes page too; the last slide stays
    xSlides->remove(aPres.slide(1));
    EXPECT_EQ(pageNames(xSlides), "page1 page2");
    EXPECT_EQ(aPres.pDoc->GetQdPageCount(PK_NOTES), 2);
    xSlides->remove(aPres.slide(1));
    // Only one slide is left by now. The request is ignored without an exception.
    xSlides->remove(aPres.slide(0));
    EXPECT_EQ(xSlides->getCount(), 1);
}

TEST_F(UnoApiTest, ThePageObjectsDieWithTheirDocument)
{
    // Held by pointers so that the document and the model can be ended separately and in the
    // unusual order.
    auto pPres = std::make_unique<Presentation>();
    orv::Reference<drawing::XDrawPages> xSlides = pPres->slides();
    orv::Reference<drawing::XDrawPage> xSlide = pPres->slide(0);
    orv::Reference<beans::XPropertySet> xProps(xSlide, orv::QUERY_THROW);
    // The document goes first, with the model and the page objects still referenced from outside.
    // They remain valid objects, but a call that needs the document has to throw instead of
    // reaching into freed pages.
    pPres->pDoc.reset();
    EXPECT_THROW(xSlide->getCount(), lang::DisposedException);
    EXPECT_THROW(xProps->getPropertyValue(u"FooterText"), lang::DisposedException);
    EXPECT_THROW(xSlides->getCount(), lang::DisposedException);
    // Disposes the model after its document is gone. The collection must answer as before.
    pPres.reset();
    EXPECT_THROW(xSlides->getCount(), lang::DisposedException);
}

TEST_F(UnoApiTest, HeaderAndFooterPropertiesWriteThroughOnlyWhenChanged)
{
    Presentation aPres;
    orv::Reference<beans::XPropertySet> xSlide(aPres.slide(0), orv::QUERY_THROW);
    // The page behind the interface, used to see whether a value really arrived there.
    QdPage& rSlide = *aPres.pDoc->GetQdPage(0, PK_STANDARD);
    // The slide's header and footer are shown through its master, so the repaints are counted
    // there.
    QdrPage& rMaster = rSlide.TRG_GetMasterPage();

    // a slide has no header; its notes page and the handout have all nine settings
    EXPECT_EQ(xSlide->getPropertySetInfo()->getProperties().getLength(), 39);
    EXPECT_FALSE(xSlide->getPropertySetInfo()->hasPropertyByName(u"HeaderText"));
    EXPECT_THROW(xSlide->getPropertyValue(u"HeaderText"), beans::UnknownPropertyException);
    // Notes pages are not in the slide collection, so the interface is fetched from the page
    // itself.
    orv::Reference<beans::XPropertySet> xNotes(aPres.pDoc->GetQdPage(0, PK_NOTES)->getOrvPage(),
                                               orv::QUERY_THROW);
    EXPECT_EQ(xNotes->getPropertySetInfo()->getProperties().getLength(), 23);

    EXPECT_EQ(xSlide->getPropertyValue(u"IsFooterVisible"), orv::Any(true));
    EXPECT_EQ(xSlide->getPropertyValue(u"DateTimeFormat"), orv::Any(sal_Int32(4)));
    // Cleared so that the flag checked below can only come from the write that follows.
    aPres.pDoc->SetChanged(false);
    const sal_uInt32 nRepaints = rMaster.GetActionChangedCount();
    xSlide->setPropertyValue(u"FooterText", orv::Any(OUString(u"Confidential")));
    EXPECT_EQ(s(rSlide.getHeaderFooterSettings().footerText), "Confidential");
    // One write of a new value costs one repaint of the master.
    EXPECT_EQ(rMaster.GetActionChangedCount(), nRepaints + 1);
    EXPECT_TRUE(aPres.pDoc->IsChanged());

    // the same value again: no write, no repaint, but the document counts as changed
    aPres.pDoc->SetChanged(false);
    xSlide->setPropertyValue(u"FooterText", orv::Any(OUString(u"Confidential")));
    // This value was not written before, and still no repaint follows: a fixed date is already the
    // setting of a new slide.
    xSlide->setPropertyValue(u"IsDateTimeFixed", orv::Any(true));
    EXPECT_EQ(rMaster.GetActionChangedCount(), nRepaints + 1);
    EXPECT_TRUE(aPres.pDoc->IsChanged());

    // A short integer is accepted, although the property reads back as a long one.
    xSlide->setPropertyValue(u"DateTimeFormat", orv::Any(sal_Int16(7)));
    xSlide->setPropertyValue(u"IsPageNumberVisible", orv::Any(true));
    EXPECT_EQ(rSlide.getHeaderFooterSettings().dateTimeFormat, 7);
    EXPECT_TRUE(rSlide.getHeaderFooterSettings().pageNumberVisible);
    // Numbers do not count as truth values, nor as text in the next check. Both writes are
    // refused.
    EXPECT_THROW(xSlide->setPropertyValue(u"IsFooterVisible", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xSlide->setPropertyValue(u"FooterText", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    // The refused write left the earlier text in place.
    EXPECT_EQ(s(rSlide.getHeaderFooterSettings().footerText), "Confidential");

    // the handout page shares its master's settings
    orv::Reference<beans::XPropertySet> xHandout(aPres.pDoc->GetQdPage(0, PK_HANDOUT)->getOrvPage(),
                                                 orv::QUERY_THROW);
    // Written on the handout page but looked up on the handout's master, which holds the settings
    // of both.
    xHandout->setPropertyValue(u"HeaderText", orv::Any(OUString(u"Handout")));
    EXPECT_EQ(s(aPres.pDoc->GetMasterQdPage(0, PK_HANDOUT)->getHeaderFooterSettings().headerText),
              "Handout");
}

// A slide's transition duration reads back as stored (not halved) from any number.
TEST_F(UnoApiTest, TransitionDurationReadsBackWhatWasWritten)
{
    Presentation aPres;
    orv::Reference<beans::XPropertySet> xSlide(aPres.slide(0), orv::QUERY_THROW);
    QdPage& rSlide = *aPres.pDoc->GetQdPage(0, PK_STANDARD);
    // The declared type is double, whatever number type a caller writes.
    EXPECT_EQ(xSlide->getPropertySetInfo()->getPropertyByName(u"TransitionDuration").Type,
              orv::typeOf<double>());
    // A new slide starts with two seconds.
    EXPECT_EQ(xSlide->getPropertyValue(u"TransitionDuration"), orv::Any(2.0));
    // Covers floating point and the integer types. The float 0.5 has an exact binary form, so the
    // comparison as double needs no tolerance.
    const std::pair<orv::Any, double> CASES[] = {{orv::Any(2.0), 2.0},
                                                 {orv::Any(0.5f), 0.5},
                                                 {orv::Any(sal_Int32(3)), 3.0},
                                                 {orv::Any(sal_Int16(1)), 1.0},
                                                 {orv::Any(sal_Int64(4)), 4.0}};
    for (const auto& [aValue, fSeconds] : CASES)
    {
        // Reset in each round. The first case writes the two seconds the slide already has, and
        // even that counts as a change of the document.
        aPres.pDoc->SetChanged(false);
        xSlide->setPropertyValue(u"TransitionDuration", aValue);
        EXPECT_DOUBLE_EQ(rSlide.getTransitionDuration(), fSeconds);
        EXPECT_EQ(xSlide->getPropertyValue(u"TransitionDuration"), orv::Any(fSeconds));
        EXPECT_TRUE(aPres.pDoc->IsChanged());
    }
    // Text is not parsed as a number, and a truth value is not taken for one.
    EXPECT_THROW(xSlide->setPropertyValue(u"TransitionDuration", orv::Any(OUString(u"2"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xSlide->setPropertyValue(u"TransitionDuration", orv::Any(true)),
                 lang::IllegalArgumentException);
    // The last value of the table, still there after the two refused writes.
    EXPECT_DOUBLE_EQ(rSlide.getTransitionDuration(), 4.0);
    // notes pages and masters have no transition
    orv::Reference<beans::XPropertySet> xNotes(aPres.pDoc->GetQdPage(0, PK_NOTES)->getOrvPage(),
                                               orv::QUERY_THROW);
    EXPECT_THROW(xNotes->getPropertyValue(u"TransitionDuration"), beans::UnknownPropertyException);
    orv::Reference<beans::XPropertySet> xHandout(
        aPres.pDoc->GetMasterQdPage(0, PK_HANDOUT)->getOrvPage(), orv::QUERY_THROW);
    // Asked of the property list here, whereas the notes page above was asked for the value. Both
    // have to deny the property.
    EXPECT_FALSE(xHandout->getPropertySetInfo()->hasPropertyByName(u"TransitionDuration"));
}

TEST_F(UnoApiTest, AShowObjectGetsItsShowFromItsFirstPageAndItsNameByInsertion)
{
    Presentation aPres;
    // Makes a second slide, so that the shows below can mix two pages.
    aPres.slides()->insertNewPageAt(0);
    const orv::Reference<drawing::XDrawPage> xP = aPres.slide(0), xQ = aPres.slide(1);
    orv::Reference<container::XNameContainer> xShows = aPres.shows();
    EXPECT_FALSE(xShows->hasElements());
    EXPECT_EQ(xShows->getElementNames().getLength(), 0);

    // Has no pages yet and so no show behind it. It must still answer: no pages, an empty name,
    // and an exception for any index.
    orv::Reference<container::XIndexContainer> xShow = aPres.newShow();
    EXPECT_EQ(xShow->getCount(), 0);
    EXPECT_EQ(s(orv::Reference<container::XNamed>(xShow, orv::QUERY_THROW)->getName()), "");
    EXPECT_THROW(xShow->getByIndex(0), lang::IndexOutOfBoundsException);
    // A page belongs to a document, so the first one inserted is what gives the object its show.
    xShow->insertByIndex(0, orv::Any(xP));
    xShow->insertByIndex(1, orv::Any(xQ));
    xShow->insertByIndex(2, orv::Any(xP)); // index = count appends
    // With three entries, 3 would still append and 4 is out of range.
    EXPECT_THROW(xShow->insertByIndex(4, orv::Any(xP)), lang::IndexOutOfBoundsException);
    // Something that is no page is refused and the entries stay as they are.
    EXPECT_THROW(xShow->insertByIndex(0, orv::Any(OUString(u"no page"))),
                 lang::IllegalArgumentException);
    EXPECT_EQ(pageNames(xShow), "page1 page2 page1");
    // the entry at the index goes, not an earlier one of the same page
    xShow->removeByIndex(2);
    EXPECT_EQ(pageNames(xShow), "page1 page2");
    // Two entries are left, so 1 is the last valid index.
    EXPECT_THROW(xShow->removeByIndex(2), lang::IndexOutOfBoundsException);
    // The order is now page2 page1 page2. Removing index 2 must take the last entry; a search for
    // the page itself would hit the one at 0 and leave "page1 page2".
    xShow->insertByIndex(0, orv::Any(xQ));
    xShow->removeByIndex(2);
    EXPECT_EQ(pageNames(xShow), "page2 page1");

    // The show is named by this call. Until then its name was empty.
    xShows->insertByName(u"A", orv::Any(xShow));
    EXPECT_EQ(xShows->getElementNames().getLength(), 1);
    orv::Reference<container::XIndexContainer> xFound;
    xShows->getByName(u"A") >>= xFound;
    EXPECT_EQ(xFound.get(), xShow.get()) << "the show keeps the object that made it";

    // a second "A" is refused, yet keeps the name
    orv::Reference<container::XIndexContainer> xOther = aPres.newShow();
    xOther->insertByIndex(0, orv::Any(xQ));
    EXPECT_THROW(xShows->insertByName(u"A", orv::Any(xOther)), container::ElementExistException);
    EXPECT_EQ(s(orv::Reference<container::XNamed>(xOther, orv::QUERY_THROW)->getName()), "A");
    // The refused show did not get into the list, whatever its name is now.
    EXPECT_EQ(xShows->getElementNames().getLength(), 1);
    EXPECT_THROW(xShows->insertByName(u"A again", orv::Any(xShow)),
                 container::ElementExistException)
        << "a show already listed";
    // the name is given before the check
    EXPECT_TRUE(xShows->hasByName(u"A again"));

    // Taking a show out of the list ends it. Its object is disposed, although a reference is still
    // held here.
    xShows->removeByName(u"A again");
    EXPECT_THROW(xShow->getCount(), lang::DisposedException);
    EXPECT_THROW(xShows->removeByName(u"A again"), container::NoSuchElementException);
    // No show is called "A" any more: the listed one had been renamed before its removal, and the
    // refused one was never listed.
    EXPECT_THROW(xShows->getByName(u"A"), container::NoSuchElementException);
}

TEST_F(UnoApiTest, APageListedTwiceLeavesEveryShowEntirely)
{
    Presentation aPres;
    aPres.slides()->insertNewPageAt(0);
    aPres.slides()->insertNewPageAt(1);
    const orv::Reference<drawing::XDrawPage> xP = aPres.slide(0), xQ = aPres.slide(1);
    orv::Reference<container::XIndexContainer> xListed = aPres.newShow();
    orv::Reference<container::XIndexContainer> xUnlisted = aPres.newShow();
    // Both shows get the pages P, Q, P. Inserting at the current count appends, so the order is
    // that of the list.
    for (const auto& xShow : {xListed, xUnlisted})
        for (const auto& xPage : {xP, xQ, xP})
            xShow->insertByIndex(xShow->getCount(), orv::Any(xPage));
    aPres.shows()->insertByName(u"Listed", orv::Any(xListed));

    // Both entries of P have to go, which leaves one of three. A removal that stopped at the first
    // hit would leave two, one of them pointing to a page that is gone.
    aPres.slides()->remove(xP);
    EXPECT_EQ(xListed->getCount(), 1);
    EXPECT_EQ(xUnlisted->getCount(), 1) << "also a show no list holds yet";
    // The remaining slide was "page2" and has moved up, so its default name has changed.
    EXPECT_EQ(pageNames(xListed), "page1");
    orv::Reference<container::XNamed> xLeft;
    xListed->getByIndex(0) >>= xLeft;
    // As the name alone has shifted, identity shows that the page left over is Q.
    EXPECT_EQ(xLeft.get(), orv::Reference<container::XNamed>(xQ, orv::QUERY).get());
}

TEST_F(UnoApiTest, CopyingAShowDoesNotShareItsObjectButAssigningDoes)
{
    Presentation aPres;
    // Called only to make the document create its first pages, which the show needs below.
    aPres.slides();
    QdCustomShow aShow(aPres.pDoc.get());
    aShow.SetName(u"Original");
    aShow.Insert(aPres.pDoc->GetQdPage(0, PK_STANDARD));
    // The object is made on the first request. The reference keeps it alive for the comparisons.
    const orv::Reference<orv::XInterface> xApi = aShow.getOrvCustomShow();
    EXPECT_EQ(aShow.getOrvCustomShow().get(), xApi.get()) << "made once, then remembered";

    // The copy takes the pages and the name, but makes an interface object of its own when asked.
    // Sharing one would let two shows answer through the same object.
    QdCustomShow aCopy(aShow);
    EXPECT_EQ(aCopy.Count(), 1u);
    EXPECT_EQ(s(aCopy.GetName()), "Original");
    EXPECT_NE(aCopy.getOrvCustomShow().get(), xApi.get());

    QdCustomShow aAssigned(aPres.pDoc.get());
    // Assignment hands over the interface object as well, so whoever holds it also reaches the
    // assigned show.
    aAssigned = aShow;
    EXPECT_EQ(aAssigned.getOrvCustomShow().get(), xApi.get());
    EXPECT_EQ(aAssigned.Count(), 1u);
}

TEST_F(UnoApiTest, DestroyingAShowDisposesItsObject)
{
    Presentation aPres;
    aPres.slides();
    // Held by a pointer so that the show can be destroyed while its object is still referenced.
    auto pShow = std::make_unique<QdCustomShow>(aPres.pDoc.get());
    pShow->Insert(aPres.pDoc->GetQdPage(0, PK_STANDARD));
    orv::Reference<container::XIndexContainer> xShow(pShow->getOrvCustomShow(), orv::QUERY_THROW);
    rtl::Reference<DisposeListener> xListener = new DisposeListener;
    orv::Reference<lang::XComponent>(xShow, orv::QUERY_THROW)->addEventListener(xListener.get());
    EXPECT_EQ(xShow->getCount(), 1);
    pShow.reset();
    // Exactly once: the end of the show disposes its object, and nothing does so a second time.
    EXPECT_EQ(xListener->nDisposed, 1);
    EXPECT_THROW(xShow->getCount(), lang::DisposedException);
    // A disposed object still answers the query for an interface; it is the call on it that
    // throws.
    EXPECT_THROW(orv::Reference<container::XNamed>(xShow, orv::QUERY_THROW)->getName(),
                 lang::DisposedException);

    // the document's end ends the shows it holds, and their objects
    orv::Reference<container::XIndexContainer> xListed = aPres.newShow();
    xListed->insertByIndex(0, orv::Any(aPres.slide(0)));
    aPres.shows()->insertByName(u"Listed", orv::Any(xListed));
    // Never put into the list, so it cannot be ended by way of the list.
    orv::Reference<container::XIndexContainer> xUnlisted = aPres.newShow();
    xUnlisted->insertByIndex(0, orv::Any(aPres.slide(0)));
    // Ends the document while both objects are still held, one listed and one not.
    aPres.pDoc.reset();
    EXPECT_THROW(xListed->getCount(), lang::DisposedException);
    EXPECT_THROW(xUnlisted->getCount(), lang::DisposedException)
        << "a show of its own ends with the document its pages belong to";
}

TEST_F(UnoApiTest, AShowMadeThroughTheInterfacesSurvivesSavingAndLoading)
{
    const quortest::TempDir aTempDir("qd-unoapi");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/shows.odp";
    {
        // The first presentation lives in its own block and is closed before the file is loaded,
        // so nothing can be shared between the two.
        Presentation aPres;
        aPres.slides()->insertNewPageAt(0);
        aPres.slides()->insertNewPageAt(1);
        // One slide gets a real name and the others keep their defaults, so both kinds have to be
        // found again as entries of a show.
        orv::Reference<container::XNamed>(aPres.slide(1), orv::QUERY_THROW)->setName(u"Results");
        orv::Reference<container::XIndexContainer> xShow = aPres.newShow();
        // Out of order and with a repeated slide, since a package that kept a mere set of pages
        // would lose exactly this.
        for (sal_Int32 n : {2, 0, 2})
            xShow->insertByIndex(xShow->getCount(), orv::Any(aPres.slide(n)));
        aPres.shows()->insertByName(u"Short", orv::Any(xShow));
        orv::Reference<container::XIndexContainer> xOther = aPres.newShow();
        xOther->insertByIndex(0, orv::Any(aPres.slide(1)));
        aPres.shows()->insertByName(u"Only results", orv::Any(xOther));

        ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    }

    // A fresh presentation to load into; its shows can only come from the file.
    Presentation aLoaded;
    ErrCode nError = ERRCODE_NONE;
    // The error code is filled by the loader and printed when loading fails.
    ASSERT_TRUE(qdtest::LoadPackage(*aLoaded.pDoc, aPath, nError)) << nError;
    orv::Reference<container::XNameContainer> xShows = aLoaded.shows();
    const orv::Sequence<OUString> aNames = xShows->getElementNames();
    ASSERT_EQ(aNames.getLength(), 2);
    // The order of insertion is kept, not an alphabetical one, which would put "Only results"
    // first.
    EXPECT_EQ(s(aNames[0]) + "," + s(aNames[1]), "Short,Only results");
    orv::Reference<container::XIndexContainer> xShow;
    xShows->getByName(u"Short") >>= xShow;
    // The second and third names are defaults derived from the position, and the repeated slide is
    // still there twice.
    EXPECT_EQ(pageNames(xShow), "page3 page1 page3");
    xShows->getByName(u"Only results") >>= xShow;
    EXPECT_EQ(pageNames(xShow), "Results");

    // another program reads the same shows
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import presentation, draw
doc = load(sys.argv[1])
names = [p.getAttribute('name') for p in doc.getElementsByType(draw.Page)]
for show in doc.getElementsByType(presentation.Show):
    pages = show.getAttribute('pages').split(',')
    print(show.getAttribute('name'), [names.index(p) for p in pages])
)";
    std::string aOut;
    // The file path reaches the script as its first argument. A missing python3 or odf module
    // makes the test fail, it is not skipped.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The script prints zero-based positions of the slides named in each show, so "Short" gives 2,
    // 0, 2, the very indexes used when it was made.
    EXPECT_EQ(aOut, "Short [2, 0, 2]\nOnly results [1]\n");
}

/** The page's first shape of that type. */
orv::Reference<drawing::XShape> shapeOfType(const orv::Reference<drawing::XDrawPage>& xPage,
                                            const OUString& rType)
{
    // Goes through the page in its stacking order, so of several shapes of one type the lowest is
    // found.
    for (sal_Int32 i = 0; i < xPage->getCount(); ++i)
    {
        orv::Reference<drawing::XShape> xShape;
        xPage->getByIndex(i) >>= xShape;
        if (xShape.is() && xShape->getShapeType() == rType)
            return xShape;
    }
    // An empty reference means that there is no such shape. The callers query it with QUERY_THROW,
    // so a missing placeholder ends the test with an exception rather than a call on nothing.
    return {};
}

// A script fills a layout's placeholders and places a shape of its own, as a user does: the
// placeholder's prompt is no text of it, the text written becomes its content, and a shape
// placed before it is sized keeps its place; all of it reaches the file.
TEST_F(UnoApiTest, PlaceholderTextsAndShapePlacesWrittenThroughTheInterfacesAreSaved)
{
    const quortest::TempDir aTempDir("qd-unoapi");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/filled.odp";
    {
        Presentation aPres;
        orv::Reference<drawing::XDrawPage> xSlide = aPres.slide(0);
        // Chooses the layout with a title and a subtitle, the two placeholders fetched next.
        orv::Reference<beans::XPropertySet>(xSlide, orv::QUERY_THROW)
            ->setPropertyValue(u"Layout", orv::Any(sal_Int16(0)));
        orv::Reference<text::XSimpleText> xTitle(
            shapeOfType(xSlide, u"com.tav.quor.presentation.TitleTextShape"), orv::QUERY_THROW);
        orv::Reference<text::XSimpleText> xSubtitle(
            shapeOfType(xSlide, u"com.tav.quor.presentation.SubtitleShape"), orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet> xTitleProps(xTitle, orv::QUERY_THROW);
        EXPECT_EQ(s(xTitle->getString()), "") << "the prompt is no text of the placeholder";
        // Reading an empty string is not enough to tell a placeholder from an emptied shape; this
        // flag says that the prompt is still showing.
        EXPECT_EQ(xTitleProps->getPropertyValue(u"IsEmptyPresentationObject"), orv::Any(true));
        xTitle->setString(u"Quarterly figures");
        EXPECT_EQ(s(xTitle->getString()), "Quarterly figures");
        // Writing text also has to clear the flag, or the title would be saved as an unfilled
        // placeholder and its text taken for a prompt.
        EXPECT_EQ(xTitleProps->getPropertyValue(u"IsEmptyPresentationObject"), orv::Any(false));
        orv::Reference<beans::XPropertySet> xSubtitleProps(xSubtitle, orv::QUERY_THROW);
        // The subtitle is left alone on purpose, so that the file holds one filled and one empty
        // placeholder.
        EXPECT_EQ(xSubtitleProps->getPropertyValue(u"IsEmptyPresentationObject"), orv::Any(true));

        orv::Reference<drawing::XShape> xBox(
            aPres.xModel->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
        xSlide->add(xBox);
        xBox->setPosition(awt::Point(2000, 3000)); // before it has a size
        // Sizing has to keep the upper left corner. The checks below would catch a size that was
        // applied from another origin.
        xBox->setSize(awt::Size(6000, 4000));
        EXPECT_EQ(xBox->getPosition().X, 2000);
        EXPECT_EQ(xBox->getPosition().Y, 3000);
        EXPECT_EQ(xBox->getSize().Width, 6000);
        orv::Reference<text::XSimpleText>(xBox, orv::QUERY_THROW)->setString(u"box");
        // Checked once more, because setting a text could make the shape fit itself to it and
        // shift.
        EXPECT_EQ(xBox->getPosition().X, 2000);

        ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    }

    // another program reads the texts and the place
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
from odf.namespaces import PRESENTATIONNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for frame in page.getElementsByType(draw.Frame):
    print(frame.getAttrNS(PRESENTATIONNS, 'class'), frame.getAttrNS(PRESENTATIONNS, 'placeholder'),
          repr(teletype.extractText(frame)))
for rect in page.getElementsByType(draw.Rect):
    print('rect', rect.getAttribute('x'), rect.getAttribute('y'), rect.getAttribute('width'), repr(teletype.extractText(rect)))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // "None" shows that the filled title no longer carries the placeholder attribute. The lines
    // are searched for singly, so further frames on the page do not matter.
    EXPECT_NE(aOut.find("title None 'Quarterly figures'\n"), std::string::npos) << aOut;
    // The empty subtitle is marked as a placeholder and its prompt is not written as text.
    EXPECT_NE(aOut.find("subtitle true ''\n"), std::string::npos) << aOut;
    // The interface counts in hundredths of a millimetre: 2000 becomes 2.000cm, 3000 becomes
    // 3.000cm and the width of 6000 becomes 6.000cm.
    EXPECT_NE(aOut.find("rect 2.000cm 3.000cm 6.000cm 'box'\n"), std::string::npos) << aOut;
}

// Text fields the document makes stand in a shape's text and reach the file as fields, where
// another program reads them.
TEST_F(UnoApiTest, TextFieldsTheDocumentMakesAreSavedInTheShapesText)
{
    const quortest::TempDir aTempDir("qd-unoapi");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/fields.odp";
    {
        Presentation aPres;
        const orv::Reference<drawing::XShape> xBox(
            aPres.xModel->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
        aPres.slide(0)->add(xBox);
        xBox->setSize(awt::Size(8000, 2000));
        const orv::Reference<text::XSimpleText> xText(xBox, orv::QUERY_THROW);
        // Plain text comes first, so the fields have to be added behind existing content without
        // replacing it.
        xText->setString(u"From ");
        for (const char16_t* pService : {u"com.tav.quor.presentation.TextField.Header",
                                         u"com.tav.quor.presentation.TextField.Footer",
                                         u"com.tav.quor.presentation.TextField.DateTime",
                                         u"com.tav.quor.text.TextField.DateTime"})
        {
            const orv::Reference<text::XTextField> xField(aPres.xModel->createInstance(pService),
                                                          orv::QUERY_THROW);
            // A new cursor for each field, moved to the end without selecting anything. With the
            // text selected, attaching would be a replacement, and with the cursor at the start
            // the order would be reversed.
            const orv::Reference<text::XTextCursor> xEnd = xText->createTextCursor();
            xEnd->gotoEnd(false);
            xField->attach(xEnd);
            // A field has an anchor only once it stands in a text, so this confirms that attaching
            // worked.
            EXPECT_TRUE(xField->getAnchor().is()) << s(pService);
        }
        // the document makes them, but does not list them
        const auto aNames = aPres.xModel->getAvailableServiceNames();
        EXPECT_EQ(aNames.end(), std::find(aNames.begin(), aNames.end(),
                                          OUString(u"com.tav.quor.presentation.TextField.Footer")));
        ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    }
    // The script walks down from each rectangle in document order and notes the element names
    // without their namespaces. Of these it prints only the field elements, so paragraphs and
    // spans around them do not count.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
def walk(node, out):
    for child in node.childNodes:
        if child.nodeType == child.ELEMENT_NODE:
            out.append(child.qname[1])
            walk(child, out)
for rect in page.getElementsByType(draw.Rect):
    names = []
    walk(rect, names)
    print(' '.join(n for n in names if n in ('header', 'footer', 'date-time', 'date')))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The order is that of attaching. The two date services differ in the file: the presentation
    // one becomes date-time, the general text one becomes date.
    EXPECT_EQ("header footer date-time date\n", aOut);
}

// A slide's own background, set through its interface, reaches the file, where another
// program reads it, and comes back as the slide's background when the file is loaded.
TEST_F(UnoApiTest, ASlidesOwnBackgroundIsSavedAndLoadedBack)
{
    const quortest::TempDir aTempDir("qd-unoapi");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/background.odp";
    {
        Presentation aPres;
        // The second slide gets the background and the first stays without, so the two can be told
        // apart in the file and after loading.
        aPres.slides()->insertNewPageAt(0);
        // The background is an object of its own from the document's factory, filled first and
        // then given to the slide as one value.
        orv::Reference<beans::XPropertySet> xBack(
            aPres.xModel->createInstance(u"com.tav.quor.drawing.Background"), orv::QUERY_THROW);
        // The colour alone would not make a filled background; the style has to say that the fill
        // is solid.
        xBack->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_SOLID));
        xBack->setPropertyValue(u"FillColor", orv::Any(sal_Int32(0x336699)));
        orv::Reference<beans::XPropertySet>(aPres.slide(1), orv::QUERY_THROW)
            ->setPropertyValue(u"Background", orv::Any(xBack));
        ASSERT_TRUE(qdtest::SavePackage(*aPres.pDoc, aPath));
    }

    // A page's fill is found in two steps: the script collects the drawing page properties of the
    // automatic styles by style name, then looks up the style each page refers to. A page whose
    // style has no such properties is printed as a pair of None.
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, style
doc = load(sys.argv[1])
fills = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.DrawingPageProperties):
        fills[s.getAttribute('name')] = (p.getAttribute('fill'), p.getAttribute('fillcolor'))
for page in doc.getElementsByType(draw.Page):
    print(fills.get(page.getAttribute('stylename'), (None, None)))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The first slide names no fill of its own, and the second has the colour 0x336699 written as
    // #336699.
    EXPECT_EQ(aOut, "(None, None)\n('solid', '#336699')\n");

    Presentation aLoaded;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(*aLoaded.pDoc, aPath, nError)) << nError;
    // Queried without throwing, so that a slide that lost its background fails at the check below
    // with a clear message.
    orv::Reference<beans::XPropertySet> xRead(
        orv::Reference<beans::XPropertySet>(aLoaded.slide(1), orv::QUERY_THROW)
            ->getPropertyValue(u"Background"),
        orv::QUERY);
    ASSERT_TRUE(xRead.is()) << "the loaded slide has its background";
    EXPECT_EQ(xRead->getPropertyValue(u"FillColor"), orv::Any(sal_Int32(0x336699)));
    EXPECT_EQ(xRead->getPropertyValue(u"FillStyle"), orv::Any(drawing::FillStyle_SOLID));
    // A slide without its own background gives a value that holds nothing, not a background with
    // default settings.
    EXPECT_FALSE(orv::Reference<beans::XPropertySet>(aLoaded.slide(0), orv::QUERY_THROW)
                     ->getPropertyValue(u"Background")
                     .hasValue());
}

} // namespace
