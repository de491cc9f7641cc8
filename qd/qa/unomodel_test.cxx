// The presentation and drawing documents as a client of the office meets them: made by service
// name through the office's service manager, then their objects by service name, page
// collections, link targets, properties and settings, all through the component interfaces.
#include "documenteventlog.hxx"
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <officefixture.hxx>

#include <office/context.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <osl/file.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/document/XEventBroadcaster.hxx>
#include <com/tav/quor/document/XLinkTargetSupplier.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPageDuplicator.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/XMasterPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/presentation/XCustomPresentationSupplier.hxx>
#include <com/tav/quor/presentation/XHandoutMasterSupplier.hxx>
#include <com/tav/quor/container/XIndexReplace.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/ucb/XAnyCompare.hxx>
#include <com/tav/quor/ucb/XAnyCompareFactory.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace ucb = com::tav::quor::ucb;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Each name is used twice: Create hands it to the service factory, and the tests expect the
// finished document to report it through supportsService. Both kinds come from one implementation
// class, so the service name is what tells them apart.
constexpr char16_t PRESENTATION[] = u"com.tav.quor.presentation.PresentationDocument";
constexpr char16_t DRAWING[] = u"com.tav.quor.drawing.DrawingDocument";

// Turns the office's UTF-16 strings into UTF-8 std::string, which gtest compares and prints
// readably. toUtf8() returns a temporary, so its view has to be copied before the statement ends;
// returning the view itself would leave it dangling.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Starts the office for each test and ends every document made through Create before the office
// goes down. Tests should make their documents through Create, because one made directly with the
// service factory would not be disposed here.
class DocumentApi : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        StartOffice({OUString(u"libpdmodule.so"), OUString(u"libdocservices.so")});
    }
    void TearDown() override
    {
        // An entry is empty when the service could not be made or has no XComponent, hence the
        // check. Some tests dispose their document themselves, and it is still listed here, so
        // dispose has to bear a second call on the same document.
        for (const auto& xDocument : maDocuments)
            if (xDocument.is())
                xDocument->dispose();
        // The fixture's references are dropped while the office still runs; the base class's
        // TearDown must stay last, because releasing a document may still run code that needs the
        // office.
        maDocuments.clear();
        OfficeFixture::TearDown();
    }

    /** A new document made by service name, as a remote client makes one. */
    orv::Reference<lang::XMultiServiceFactory> Create(const char16_t* pService)
    {
        // QUERY gives an empty reference instead of throwing when the service is missing or lacks
        // the interface. A test that wants a clear message checks is() on the result; most go
        // straight to a QUERY_THROW helper, which fails there.
        orv::Reference<lang::XMultiServiceFactory> xDocument(
            ServiceFactory()->createInstance(pService), orv::QUERY);
        maDocuments.emplace_back(xDocument, orv::QUERY);
        return xDocument;
    }

    // Holds each document under the interface that can dispose it. It also keeps a document alive
    // for the whole test when the caller drops its own reference at once, as in
    // settingsOf(Create(...)).
    std::vector<orv::Reference<lang::XComponent>> maDocuments;
};

// QUERY_THROW makes a missing interface an exception, which gtest reports as a failure of that
// test, where an empty reference would be called through. Asking for the collection has an effect
// too: it gives a new document its first slide and master.
orv::Reference<drawing::XDrawPages> slides(const orv::Reference<orv::XInterface>& xDocument)
{
    return orv::Reference<drawing::XDrawPagesSupplier>(xDocument, orv::QUERY_THROW)
        ->getPageCollection();
}

// Works on a document whose slides were never asked for: the test of the masters calls this first
// and already finds one master in use.
orv::Reference<drawing::XDrawPages> masters(const orv::Reference<orv::XInterface>& xDocument)
{
    return orv::Reference<drawing::XMasterPagesSupplier>(xDocument, orv::QUERY_THROW)
        ->getMasterPageCollection();
}

// Serves slides and masters alike, since both collections hand out draw pages. A bad index throws
// IndexOutOfBoundsException from getByIndex, before the query for the page's interface is reached.
orv::Reference<drawing::XDrawPage> slideAt(const orv::Reference<drawing::XDrawPages>& xPages,
                                           sal_Int32 nIndex)
{
    return orv::Reference<drawing::XDrawPage>(xPages->getByIndex(nIndex), orv::QUERY_THROW);
}

OUString nameOf(const orv::Reference<orv::XInterface>& xPage)
{
    return orv::Reference<container::XNamed>(xPage, orv::QUERY_THROW)->getName();
}

/** The settings of a document, which is begun as a new one (its pages asked for) first. */
orv::Reference<beans::XPropertySet> settingsOf(const orv::Reference<lang::XMultiServiceFactory>& x)
{
    // Called for its effect alone, and before the settings object is made. Each call of settingsOf
    // makes a new settings object on the same document, which the tests use to show that two such
    // objects share their values.
    slides(x);
    return orv::Reference<beans::XPropertySet>(x->createInstance(u"com.tav.quor.document.Settings"),
                                               orv::QUERY_THROW);
}

TEST_F(DocumentApi, DocumentsComeByServiceNameEachNew)
{
    // pOwn is the service the document must claim and pOther the one it must deny. bCustomShows
    // says whether it must offer custom slide shows, which is expected of the presentation only.
    struct Case
    {
        const char16_t* pService;
        const char16_t* pOwn;
        const char16_t* pOther;
        bool bCustomShows;
    };
    for (const Case& c : {Case{PRESENTATION, PRESENTATION, DRAWING, true},
                          Case{DRAWING, DRAWING, PRESENTATION, false}})
    {
        SCOPED_TRACE(s(c.pService));
        const auto xFirst = Create(c.pService);
        const auto xSecond = Create(c.pService);
        ASSERT_TRUE(xFirst.is());
        ASSERT_TRUE(xSecond.is());
        // Two references mean the same object exactly when their XInterface references are equal,
        // so both sides are queried for XInterface before they are compared. Other interfaces of
        // one object may have different addresses.
        EXPECT_NE(orv::Reference<orv::XInterface>(xFirst, orv::QUERY),
                  orv::Reference<orv::XInterface>(xSecond, orv::QUERY));
        const orv::Reference<lang::XServiceInfo> xInfo(xFirst, orv::QUERY_THROW);
        // The implementation name is the same for a presentation and a drawing, so code that must
        // tell them apart has to ask supportsService, as the next two checks do.
        EXPECT_EQ("QdXBrevantDocument", s(xInfo->getImplementationName()));
        EXPECT_TRUE(xInfo->supportsService(c.pOwn));
        EXPECT_FALSE(xInfo->supportsService(c.pOther));
        for (const char16_t* pCommon : {u"com.tav.quor.document.OfficeDocument",
                                        u"com.tav.quor.drawing.GenericDrawingDocument",
                                        u"com.tav.quor.drawing.DrawingDocumentFactory"})
            EXPECT_TRUE(xInfo->supportsService(pCommon)) << s(pCommon);
        // The query yields an empty reference for a drawing, so is() turns the presence of the
        // interface into the bool that the case expects.
        EXPECT_EQ(
            c.bCustomShows,
            orv::Reference<presentation::XCustomPresentationSupplier>(xFirst, orv::QUERY).is());
        // a new document gets its first slide and master when its pages are first asked for
        EXPECT_EQ(1, slides(xFirst)->getCount());
        EXPECT_EQ(1, masters(xFirst)->getCount());
    }
}

// Keeps the state of each result in order, so comparing the whole vector checks both how often the
// listener was called and with what. It holds no reference to the dispatcher, so it has nothing to
// let go when disposing is called.
struct ResultListener : cppo::WeakImplHelper<frame::XDispatchResultListener>
{
    void dispatchFinished(const frame::DispatchResultEvent& rEvent) override
    {
        maStates.push_back(rEvent.State);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<sal_Int16> maStates;
};

// Fills in Complete only; the parsed parts of the URL stay empty because no URL transformer runs
// over it. The dispatcher is therefore expected to recognise a command by its complete text.
util::URL url(const char16_t* pCommand)
{
    util::URL aURL;
    aURL.Complete = pCommand;
    return aURL;
}

TEST_F(DocumentApi, TheModuleDispatcherAnswersItsOwnCommandsOnly)
{
    const orv::Reference<frame::XDispatchProvider> xProvider(
        ServiceFactory()->createInstance(u"com.tav.quor.drawing.ModuleDispatcher"), orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    EXPECT_EQ("com.tav.quor.comp.Draw.DrawingModule",
              s(orv::Reference<lang::XServiceInfo>(xProvider, orv::QUERY_THROW)
                    ->getImplementationName()));
    EXPECT_TRUE(xProvider->queryDispatch(url(u".orv:SpellOnline"), OUString(), 0).is());
    EXPECT_FALSE(xProvider->queryDispatch(url(u".orv:NoSuchCommand"), OUString(), 0).is());

    // No descriptors give an empty sequence, neither an error nor an entry without a dispatch.
    EXPECT_EQ(0, xProvider->queryDispatches({}).getLength());
    frame::DispatchDescriptor aKnown, aUnknown;
    aKnown.FeatureURL = url(u".orv:SpellOnline");
    aUnknown.FeatureURL = url(u".orv:NoSuchCommand");
    // Answers stand at the position of their request: known, unknown, known gives three entries
    // with an empty one in the middle. An unknown command must not shorten the list, and asking
    // for the same command twice gives a dispatch at both places.
    const auto aDispatches = xProvider->queryDispatches({aKnown, aUnknown, aKnown});
    ASSERT_EQ(3, aDispatches.getLength());
    EXPECT_TRUE(aDispatches[0].is());
    EXPECT_FALSE(aDispatches[1].is());
    EXPECT_TRUE(aDispatches[2].is());

    // an unknown command fails quietly, and a listener hears of the failure
    const orv::Reference<frame::XNotifyingDispatch> xDispatch(xProvider, orv::QUERY_THROW);
    // dispatch has no return value through which to report an unknown command, so the caller
    // merely sees that nothing was thrown. The notifying form below is the way to learn of the
    // failure.
    EXPECT_NO_THROW(xDispatch->dispatch(url(u".orv:NoSuchCommand"), {}));
    rtl::Reference<ResultListener> xListener(new ResultListener);
    xDispatch->dispatchWithNotification(url(u".orv:NoSuchCommand"), {}, xListener.get());
    // A vector of one 0 means exactly one notification, carrying the state for failure. A listener
    // never called would leave the vector empty, and one called twice would leave two entries.
    EXPECT_EQ(std::vector<sal_Int16>{0}, xListener->maStates);
}

// Holds the list of service names and the factory together: a name added to the list without a way
// to make it fails here, as does a name listed twice.
TEST_F(DocumentApi, MakesEveryServiceItLists)
{
    struct Case
    {
        const char16_t* pDocument;
        const char16_t* pSettings;
    };
    for (const Case& c : {Case{PRESENTATION, u"com.tav.quor.presentation.DocumentSettings"},
                          Case{DRAWING, u"com.tav.quor.drawing.DocumentSettings"}})
    {
        SCOPED_TRACE(s(c.pDocument));
        const auto xDocument = Create(c.pDocument);
        const auto aNames = xDocument->getAvailableServiceNames();
        // A set drops repeated names, so its size equals the length of the sequence only if every
        // name is listed once.
        const std::set<OUString> aUnique(aNames.begin(), aNames.end());
        EXPECT_EQ(std::size_t(aNames.getLength()), aUnique.size());
        EXPECT_TRUE(aUnique.count(c.pSettings));
        EXPECT_TRUE(aUnique.count(u"com.tav.quor.drawing.GradientTable"));
        // the object resolvers too: the document keeps its embedded objects in a container
        for (const OUString& rName : aNames)
            EXPECT_TRUE(xDocument->createInstance(rName).is()) << s(rName);
    }
}

TEST_F(DocumentApi, TablesAreTheDocumentsOwnSettingsAndShapesAreNew)
{
    const auto xDocument = Create(PRESENTATION);
    for (const char16_t* pTable :
         {u"com.tav.quor.drawing.DashTable", u"com.tav.quor.drawing.GradientTable",
          u"com.tav.quor.drawing.HatchTable", u"com.tav.quor.drawing.BitmapTable",
          u"com.tav.quor.drawing.TransparencyGradientTable", u"com.tav.quor.drawing.MarkerTable"})
    {
        // xTable keeps the first object alive while the second is asked for. Were a new table made
        // on each call, the two would have different addresses and the comparison would fail.
        const auto xTable = xDocument->createInstance(pTable);
        ASSERT_TRUE(xTable.is()) << s(pTable);
        EXPECT_EQ(xTable, xDocument->createInstance(pTable)) << s(pTable);
    }
    // Both new objects live until the comparison is done, so the second cannot take over the
    // address of the first and look like the same object.
    for (const char16_t* pNew :
         {u"com.tav.quor.document.Settings", u"com.tav.quor.presentation.TitleTextShape",
          u"com.tav.quor.drawing.RectangleShape"})
        EXPECT_NE(xDocument->createInstance(pNew), xDocument->createInstance(pNew)) << s(pNew);
    // a placeholder reports the service it was asked for
    const orv::Reference<drawing::XShape> xTitle(
        xDocument->createInstance(u"com.tav.quor.presentation.TitleTextShape"), orv::QUERY_THROW);
    // The title shape has to remember the service name it was made under; a client reads the type
    // back to tell a placeholder from an ordinary text shape.
    EXPECT_EQ("com.tav.quor.presentation.TitleTextShape", s(xTitle->getShapeType()));
}

TEST_F(DocumentApi, UnknownNamesRaiseAnErrorNamingThem)
{
    struct Case
    {
        const char16_t* pDocument;
        const char16_t* pName;
    };
    // Besides plain misspellings, the list has the settings service of the other kind of document,
    // which must be as unknown as a name that exists nowhere, and the empty name.
    for (const Case& c : {Case{PRESENTATION, u"com.tav.quor.presentation.Foo"},
                          Case{PRESENTATION, u"com.tav.quor.drawing.NoSuchShape"},
                          Case{PRESENTATION, u"com.tav.quor.drawing.DocumentSettings"},
                          Case{DRAWING, u"com.tav.quor.presentation.DocumentSettings"},
                          Case{DRAWING, u""}, Case{DRAWING, u"bogus"}})
    {
        SCOPED_TRACE(s(c.pDocument) + " " + s(c.pName));
        const auto xDocument = Create(c.pDocument);
        try
        {
            xDocument->createInstance(c.pName);
            // Without this line a call that throws nothing would pass. The try block stands in
            // place of EXPECT_THROW because the message is examined too; an exception of another
            // type leaves the test and fails it.
            ADD_FAILURE() << "no error";
        }
        catch (const lang::ServiceNotRegisteredException& e)
        {
            // The name is looked for with its quotation marks, so the empty name still asks for
            // something: two marks side by side.
            EXPECT_NE(std::string::npos, s(e.Message).find('"' + s(c.pName) + '"')) << s(e.Message);
        }
    }
}

TEST_F(DocumentApi, SlidesAreInsertedAfterTheirReferenceAndNamedByNumber)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xSlides = slides(xDocument);
    ASSERT_EQ(1, xSlides->getCount());
    const auto xFirst = slideAt(xSlides, 0);
    // Only this slide gets a name of its own. The others report a name built from their place,
    // counted from one, so inserting in front of them changes what they are called.
    orv::Reference<container::XNamed>(xFirst, orv::QUERY_THROW)->setName(u"Intro");
    ASSERT_TRUE(xSlides->insertNewPageAt(0).is());
    ASSERT_TRUE(xSlides->insertNewPageAt(0).is());
    // index 0 puts the new slide second; an index past the end appends
    const auto xLast = xSlides->insertNewPageAt(10);
    // The order is now Intro, the slide made by the second call, the one made by the first call,
    // then xLast. The second call's slide stands at index 1 and is page2, though it was made after
    // the slide now called page3.
    ASSERT_EQ(4, xSlides->getCount());
    EXPECT_EQ(xFirst, slideAt(xSlides, 0));
    EXPECT_EQ(xLast, slideAt(xSlides, 3));

    const orv::Reference<container::XNameAccess> xByName(xSlides, orv::QUERY_THROW);
    const auto aNames = xByName->getElementNames();
    ASSERT_EQ(4, aNames.getLength());
    EXPECT_EQ("Intro", s(aNames[0]));
    EXPECT_EQ("page2", s(aNames[1]));
    EXPECT_EQ("page4", s(aNames[3]));
    EXPECT_TRUE(xByName->hasByName(u"page3"));
    EXPECT_FALSE(xByName->hasByName(u"page5"));
    // An empty name matches no slide, even though three of the slides have no name set by the
    // caller.
    EXPECT_FALSE(xByName->hasByName(u""));
    EXPECT_EQ(orv::Reference<orv::XInterface>(xLast, orv::QUERY),
              orv::Reference<orv::XInterface>(xByName->getByName(u"page4"), orv::QUERY));
    // Lookup is by exact case: intro does not find the slide called Intro. page9 has the right
    // form but a number beyond the four slides.
    for (const char16_t* pMissing : {u"", u"page9", u"intro"})
        EXPECT_THROW(xByName->getByName(pMissing), container::NoSuchElementException)
            << s(pMissing);
    // Valid indexes are 0 to 3 here, so -1 and 4 are the nearest bad ones on either side.
    for (sal_Int32 nBad : {-1, 4, 100000})
        EXPECT_THROW(xSlides->getByIndex(nBad), lang::IndexOutOfBoundsException) << nBad;
}

TEST_F(DocumentApi, RemovingKeepsTheLastSlideAndDuplicatingCopiesAfterTheOriginal)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xSlides = slides(xDocument);
    const auto xOnly = slideAt(xSlides, 0);
    // The mark is cleared first so that the check after the removal shows what remove itself did.
    // Taking away the only slide leaves it in place and throws nothing, yet still marks the
    // document modified.
    orv::Reference<util::XModifiable>(xDocument, orv::QUERY_THROW)->setModified(false);
    xSlides->remove(xOnly);
    EXPECT_EQ(1, xSlides->getCount());
    EXPECT_TRUE(orv::Reference<util::XModifiable>(xDocument, orv::QUERY_THROW)->isModified());

    orv::Reference<container::XNamed>(xOnly, orv::QUERY_THROW)->setName(u"Original");
    const orv::Reference<drawing::XDrawPageDuplicator> xDuplicator(xDocument, orv::QUERY_THROW);
    const auto xCopy = xDuplicator->duplicate(xOnly);
    ASSERT_TRUE(xCopy.is());
    ASSERT_EQ(2, xSlides->getCount());
    EXPECT_EQ(xCopy, slideAt(xSlides, 1));
    // The copy does not take over the name Original. It reports the name of its place instead,
    // index 1 giving page2, so no two slides answer to the same set name.
    EXPECT_EQ("page2", s(nameOf(xCopy)));
    // a master page is no slide to duplicate
    EXPECT_FALSE(xDuplicator->duplicate(slideAt(masters(xDocument), 0)).is());

    // The same call that left the only slide alone now works, because the copy remains.
    xSlides->remove(xOnly);
    ASSERT_EQ(1, xSlides->getCount());
    EXPECT_EQ(xCopy, slideAt(xSlides, 0));
    // a page of another document is left alone
    const auto xOther = Create(PRESENTATION);
    // Both documents get a second slide before the foreign page is handed over. With one slide
    // each, the rule that keeps the last slide could explain why nothing was removed, and the test
    // would prove nothing about foreign pages.
    slides(xOther)->insertNewPageAt(0);
    xSlides->insertNewPageAt(0);
    xSlides->remove(slideAt(slides(xOther), 0));
    EXPECT_EQ(2, xSlides->getCount());
    EXPECT_EQ(2, slides(xOther)->getCount());
}

TEST_F(DocumentApi, MastersAreNamedApartAndRemovedOnlyUnused)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xMasters = masters(xDocument);
    // The master a new document starts with is the one its first slide uses, which is why it
    // serves as the master that cannot be removed.
    const auto xUsed = slideAt(xMasters, 0);
    const auto xSecond = xMasters->insertNewPageAt(1);
    const auto xThird = xMasters->insertNewPageAt(2);
    ASSERT_EQ(3, xMasters->getCount());
    // Read from the document instead of being spelled out, so the test checks the numbering and
    // not the wording. The added masters take the first one's name followed by 1 and 2.
    const std::string aDefault = s(nameOf(xUsed));
    EXPECT_EQ(aDefault + " 1", s(nameOf(xSecond)));
    EXPECT_EQ(aDefault + " 2", s(nameOf(xThird)));

    // Removing a master that a slide uses is ignored without an exception; a caller only sees it
    // from the count, which stays at 3. Removing the unused second one brings it to 2, and the
    // third moves up from index 2 to 1.
    xMasters->remove(xUsed);
    EXPECT_EQ(3, xMasters->getCount());
    xMasters->remove(xSecond);
    ASSERT_EQ(2, xMasters->getCount());
    EXPECT_EQ(xThird, slideAt(xMasters, 1));
}

TEST_F(DocumentApi, LinkTargetsListEveryPageOfAPresentationButOnlySlidesOfADrawing)
{
    const auto xPresentation = Create(PRESENTATION);
    slides(xPresentation)->insertNewPageAt(0);
    const auto xLinks =
        orv::Reference<document::XLinkTargetSupplier>(xPresentation, orv::QUERY_THROW)->getLinks();
    // Asking twice must give the same collection, so a client may keep it for as long as the
    // document lives.
    EXPECT_EQ(
        xLinks,
        orv::Reference<document::XLinkTargetSupplier>(xPresentation, orv::QUERY_THROW)->getLinks());
    // handout, two slides with their notes; handout master, one master with its notes
    EXPECT_EQ(5 + 3, xLinks->getElementNames().getLength());
    EXPECT_TRUE(xLinks->hasElements());
    // handout, slide 1, its notes, slide 2: a slide's element is its page object
    const auto aNames = xLinks->getElementNames();
    EXPECT_TRUE(xLinks->hasByName(aNames[3]));
    EXPECT_EQ(orv::Reference<orv::XInterface>(slideAt(slides(xPresentation), 1), orv::QUERY),
              orv::Reference<orv::XInterface>(xLinks->getByName(aNames[3]), orv::QUERY));
    EXPECT_THROW(xLinks->getByName(u"no such page"), container::NoSuchElementException);

    const auto xDrawing = Create(DRAWING);
    slides(xDrawing)->insertNewPageAt(0);
    // The drawing has two pages here, the one it began with and the one inserted, and lists three
    // targets. The same steps give the presentation eight.
    EXPECT_EQ(3, orv::Reference<document::XLinkTargetSupplier>(xDrawing, orv::QUERY_THROW)
                     ->getLinks()
                     ->getElementNames()
                     .getLength());

    orv::Reference<lang::XComponent>(xPresentation, orv::QUERY_THROW)->dispose();
    // The collection is still held by this test after its document has ended. It must refuse with
    // DisposedException and not reach into the document that is gone.
    EXPECT_THROW(xLinks->hasElements(), lang::DisposedException);
}

TEST_F(DocumentApi, DocumentPropertiesCheckTheirValues)
{
    const auto xDocument = Create(PRESENTATION);
    const orv::Reference<beans::XPropertySet> xProps(xDocument, orv::QUERY_THROW);
    const orv::Reference<util::XModifiable> xModifiable(xDocument, orv::QUERY_THROW);

    namespace awt = com::tav::quor::awt;
    // The width and height come back one unit smaller than they were set: 1000 gives 999 and 500
    // gives 499. The checks below fix this as the expected result.
    xProps->setPropertyValue(u"VisibleArea", orv::Any(awt::Rectangle(0, 0, 1000, 500)));
    awt::Rectangle aArea;
    ASSERT_TRUE(xProps->getPropertyValue(u"VisibleArea") >>= aArea);
    EXPECT_EQ(999, aArea.Width);
    EXPECT_EQ(499, aArea.Height);

    // Sets a known value before the refusals: 1250 must still be there at the end, after a
    // negative number and a text were offered. The modified mark is cleared afterwards, so that
    // only the later calls could set it.
    xProps->setPropertyValue(u"TabStop", orv::Any(sal_Int32(1250)));
    xModifiable->setModified(false);
    xProps->setPropertyValue(u"BuildId", orv::Any(OUString(u"build 7")));
    EXPECT_EQ("build 7", s(xProps->getPropertyValue(u"BuildId").get<OUString>()));
    // BuildId can be written without the document counting as changed, unlike the properties a
    // user would have to save.
    EXPECT_FALSE(xModifiable->isModified());

    // Illegal is a value of the wrong type or out of range, Veto a property that can only be read,
    // and Unknown a name the document does not have. A client has to be able to tell these three
    // apart by the exception type.
    struct Refusal
    {
        const char16_t* pName;
        orv::Any aValue;
        enum
        {
            Illegal,
            Veto,
            Unknown
        } eError;
    };
    // MapUnit is offered 0, the value it already has, and is still vetoed: being read-only does
    // not depend on the value. ForbiddenCharacters is unknown here on the document, although the
    // settings object accepts it.
    const Refusal aRefusals[] = {
        {u"TabStop", orv::Any(sal_Int32(-1)), Refusal::Illegal},
        {u"TabStop", orv::Any(OUString(u"wide")), Refusal::Illegal},
        {u"VisibleArea", orv::Any(awt::Rectangle(0, 0, -1, 5)), Refusal::Illegal},
        {u"AutomaticControlFocus", orv::Any(sal_Int32(1)), Refusal::Illegal},
        {u"MapUnit", orv::Any(sal_Int16(0)), Refusal::Veto},
        {u"RuntimeUID", orv::Any(OUString(u"x")), Refusal::Veto},
        {u"ForbiddenCharacters", orv::Any(), Refusal::Unknown},
        {u"HasValidSignatures", orv::Any(true), Refusal::Unknown},
        {u"NoSuchProperty", orv::Any(true), Refusal::Unknown},
    };
    for (const Refusal& r : aRefusals)
    {
        SCOPED_TRACE(s(r.pName));
        switch (r.eError)
        {
        case Refusal::Illegal:
            EXPECT_THROW(xProps->setPropertyValue(r.pName, r.aValue),
                         lang::IllegalArgumentException);
            break;
        case Refusal::Veto:
            EXPECT_THROW(xProps->setPropertyValue(r.pName, r.aValue), beans::PropertyVetoException);
            break;
        case Refusal::Unknown:
            EXPECT_THROW(xProps->setPropertyValue(r.pName, r.aValue),
                         beans::UnknownPropertyException);
            break;
        }
    }
    EXPECT_EQ(1250, xProps->getPropertyValue(u"TabStop").get<sal_Int32>());
    // None of the refused calls may mark the document modified; a failed write that did so would
    // make the office ask to save a document nobody changed.
    EXPECT_FALSE(xModifiable->isModified());
    // The count covers the whole property set, so adding or removing a document property means
    // changing this number as well.
    EXPECT_EQ(12, xProps->getPropertySetInfo()->getProperties().getLength());
    EXPECT_EQ(0, xProps->getPropertyValue(u"MapUnit").get<sal_Int16>()); // 1/100 mm
}

TEST_F(DocumentApi, SettingsOfEachKindOfDocument)
{
    // pOwn is a setting only this kind of document has, pOther one that belongs to the other kind,
    // and pOtherService the settings service that goes with it.
    struct Case
    {
        const char16_t* pDocument;
        const char16_t* pOwn;
        const char16_t* pOther;
        const char16_t* pOtherService;
    };
    for (const Case& c : {Case{PRESENTATION, u"IsPrintNotes", u"MeasureUnit",
                               u"com.tav.quor.drawing.DocumentSettings"},
                          Case{DRAWING, u"MeasureUnit", u"IsPrintNotes",
                               u"com.tav.quor.presentation.DocumentSettings"}})
    {
        SCOPED_TRACE(s(c.pDocument));
        const auto xSettings = settingsOf(Create(c.pDocument));
        const auto xInfo = xSettings->getPropertySetInfo();
        EXPECT_TRUE(xInfo->hasPropertyByName(c.pOwn));
        EXPECT_FALSE(xInfo->hasPropertyByName(c.pOther));
        EXPECT_TRUE(xInfo->hasPropertyByName(u"DefaultTabStop"));
        const orv::Reference<lang::XServiceInfo> xService(xSettings, orv::QUERY_THROW);
        EXPECT_TRUE(xService->supportsService(u"com.tav.quor.document.Settings"));
        EXPECT_FALSE(xService->supportsService(c.pOtherService));
        // The name is judged before the value: for the presentation a bool is offered as
        // MeasureUnit, and the error must still be that the property is unknown, not that the
        // value is illegal.
        EXPECT_THROW(xSettings->setPropertyValue(c.pOther, orv::Any(true)),
                     beans::UnknownPropertyException);
    }
}

TEST_F(DocumentApi, SettingsRefuseValuesOutOfRange)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xSettings = settingsOf(xDocument);
    struct Case
    {
        const char16_t* pName;
        orv::Any aValue;
        bool bAccepted;
    };
    // The rows run in this order on one settings object, so an accepted value is what the
    // following rows start from. For SlidesPerHandout the accepted 9 and 1 sit right beside the
    // refused 10 and 0. Types are not converted: the integer 1 is refused for the boolean
    // IsPrintNotes.
    const Case aCases[] = {
        {u"SlidesPerHandout", orv::Any(sal_Int16(9)), true},
        {u"SlidesPerHandout", orv::Any(sal_Int16(1)), true},
        {u"SlidesPerHandout", orv::Any(sal_Int16(10)), false},
        {u"SlidesPerHandout", orv::Any(sal_Int16(0)), false},
        {u"PageNumberFormat", orv::Any(sal_Int32(7)), true},
        {u"PageNumberFormat", orv::Any(sal_Int32(8)), false},
        {u"PageNumberFormat", orv::Any(sal_Int32(-1)), false},
        {u"DefaultTabStop", orv::Any(sal_Int32(0)), true},
        {u"DefaultTabStop", orv::Any(sal_Int32(-5)), false},
        {u"IsPrintNotes", orv::Any(sal_Int32(1)), false},
        {u"PrinterName", orv::Any(true), false},
        {u"PrinterSetup", orv::Any(orv::Sequence<sal_Int8>()), true},
        {u"PrinterSetup", orv::Any(orv::Sequence<sal_Int8>{1, 2, 3}), false},
        {u"ColorTableURL", orv::Any(OUString(u"file:///tmp/standard.qoc")), false},
        {u"ForbiddenCharacters", orv::Any(), true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(s(c.pName));
        // Read anew for each row, because earlier rows change the values. After a refusal the same
        // reading must come back, which shows that the value was checked before anything was
        // stored.
        const orv::Any aBefore = xSettings->getPropertyValue(c.pName);
        if (c.bAccepted)
        {
            EXPECT_NO_THROW(xSettings->setPropertyValue(c.pName, c.aValue));
            continue;
        }
        EXPECT_THROW(xSettings->setPropertyValue(c.pName, c.aValue),
                     lang::IllegalArgumentException);
        EXPECT_EQ(aBefore, xSettings->getPropertyValue(c.pName));
    }
    // The last accepted rows decide: 9 and then 1 leaves 1 slide per handout, and 7 stays although
    // 8 and -1 were offered after it.
    EXPECT_EQ(1, xSettings->getPropertyValue(u"SlidesPerHandout").get<sal_Int16>());
    EXPECT_EQ(7, xSettings->getPropertyValue(u"PageNumberFormat").get<sal_Int32>());
}

TEST_F(DocumentApi, SettingsWorkOnTheDocumentAndMarkItModified)
{
    const auto xDocument = Create(PRESENTATION);
    const orv::Reference<util::XModifiable> xModifiable(xDocument, orv::QUERY_THROW);
    const auto xSettings = settingsOf(xDocument);
    // one object's values are another's: the settings hold none of their own
    xSettings->setPropertyValue(u"IsPrintNotes", orv::Any(true));
    // A second settings object is made for the reading; had the first one kept the value to
    // itself, this one would not see it. Setting it back to false below rules out that true was
    // merely the default.
    EXPECT_TRUE(settingsOf(xDocument)->getPropertyValue(u"IsPrintNotes").get<bool>());
    xSettings->setPropertyValue(u"IsPrintNotes", orv::Any(false));
    EXPECT_FALSE(settingsOf(xDocument)->getPropertyValue(u"IsPrintNotes").get<bool>());
    xSettings->setPropertyValue(u"DefaultTabStop", orv::Any(sal_Int32(777)));
    // DefaultTabStop of the settings and TabStop of the document are two names for one value, so a
    // change through either shows in the other.
    EXPECT_EQ(777, orv::Reference<beans::XPropertySet>(xDocument, orv::QUERY_THROW)
                       ->getPropertyValue(u"TabStop")
                       .get<sal_Int32>());

    xModifiable->setModified(false);
    // This setting is stored without marking the document modified, while ParagraphSummation just
    // below does mark it. Whether the mark is set is thus a matter of the single setting, not of
    // the settings object.
    xSettings->setPropertyValue(u"CharacterCompressionType", orv::Any(sal_Int16(1)));
    EXPECT_EQ(1, xSettings->getPropertyValue(u"CharacterCompressionType").get<sal_Int16>());
    EXPECT_FALSE(xModifiable->isModified());
    xSettings->setPropertyValue(u"ParagraphSummation", orv::Any(true));
    EXPECT_TRUE(xSettings->getPropertyValue(u"ParagraphSummation").get<bool>());
    EXPECT_TRUE(xModifiable->isModified());

    // a refused entry keeps what the entries before it did, and the document knows it changed
    xModifiable->setModified(false);
    const orv::Reference<beans::XMultiPropertySet> xMulti(xSettings, orv::QUERY_THROW);
    // Names and values go together by position and are applied in turn. The tab stop goes from 777
    // to 500, then 12 slides per handout is beyond the limit of 9 and throws. There is no way back
    // to 777, so a caller that catches the exception must expect part of its list to be in force.
    EXPECT_THROW(xMulti->setPropertyValues({u"DefaultTabStop", u"SlidesPerHandout"},
                                           {orv::Any(sal_Int32(500)), orv::Any(sal_Int16(12))}),
                 lang::IllegalArgumentException);
    EXPECT_EQ(500, xSettings->getPropertyValue(u"DefaultTabStop").get<sal_Int32>());
    EXPECT_TRUE(xModifiable->isModified());
}

TEST_F(DocumentApi, ParagraphSummationOfADrawingChangesNothingButTheMark)
{
    const auto xDocument = Create(DRAWING);
    const orv::Reference<util::XModifiable> xModifiable(xDocument, orv::QUERY_THROW);
    const auto xSettings = settingsOf(xDocument);
    xModifiable->setModified(false);
    xSettings->setPropertyValue(u"ParagraphSummation", orv::Any(true));
    // The drawing accepts the call without an exception but keeps false, so a client must read the
    // value back to learn whether it took effect. The modified mark is set all the same.
    EXPECT_FALSE(xSettings->getPropertyValue(u"ParagraphSummation").get<bool>());
    EXPECT_TRUE(xModifiable->isModified());
    // measure unit: centimetres (3) come back; a unit without field unit is refused
    xSettings->setPropertyValue(u"MeasureUnit", orv::Any(sal_Int16(3)));
    EXPECT_EQ(3, xSettings->getPropertyValue(u"MeasureUnit").get<sal_Int16>());
    EXPECT_THROW(xSettings->setPropertyValue(u"MeasureUnit", orv::Any(sal_Int16(1))),
                 lang::IllegalArgumentException);
    // The scale is set in two calls, and the second must leave the first one's part alone. 3 and 4
    // have no common factor, so both come back as given even if the pair is held as a reduced
    // fraction.
    xSettings->setPropertyValue(u"ScaleNumerator", orv::Any(sal_Int32(3)));
    xSettings->setPropertyValue(u"ScaleDenominator", orv::Any(sal_Int32(4)));
    EXPECT_EQ(3, xSettings->getPropertyValue(u"ScaleNumerator").get<sal_Int32>());
    EXPECT_EQ(4, xSettings->getPropertyValue(u"ScaleDenominator").get<sal_Int32>());
    // Zero is refused since a scale with that denominator would be a division by zero.
    EXPECT_THROW(xSettings->setPropertyValue(u"ScaleDenominator", orv::Any(sal_Int32(0))),
                 lang::IllegalArgumentException);
}

TEST_F(DocumentApi, DefaultsAreThePoolsAndTheirLanguagesTheDocuments)
{
    const auto xDocument = Create(PRESENTATION);
    slides(xDocument);
    const orv::Reference<beans::XPropertySet> xDefaults(
        xDocument->createInstance(u"com.tav.quor.drawing.Defaults"), orv::QUERY_THROW);
    // There is one defaults object for a document, unlike the settings, where each request makes a
    // new object.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xDefaults, orv::QUERY),
              xDocument->createInstance(u"com.tav.quor.drawing.Defaults"));
    const orv::Reference<beans::XPropertySet> xDocumentProps(xDocument, orv::QUERY_THROW);

    // the western default language is the document's language too
    lang::Locale aGerman;
    aGerman.Language = u"de";
    aGerman.Country = u"DE";
    // Set on the defaults and read on the document: the two must not drift apart, because a client
    // may ask either for the language of western text.
    xDefaults->setPropertyValue(u"CharLocale", orv::Any(aGerman));
    lang::Locale aRead;
    ASSERT_TRUE(xDefaults->getPropertyValue(u"CharLocale") >>= aRead);
    EXPECT_EQ("de", s(aRead.Language));
    ASSERT_TRUE(xDocumentProps->getPropertyValue(u"CharLocale") >>= aRead);
    EXPECT_EQ("de", s(aRead.Language));
    // a value that holds no locale changes no language of the document
    try
    {
        // Both outcomes are allowed here, acceptance and IllegalArgumentException. What counts is
        // the check after it, that the document's language is still de.
        xDefaults->setPropertyValue(u"CharLocale", orv::Any(OUString(u"de")));
    }
    catch (const lang::IllegalArgumentException&)
    {
        // whether the pool takes such a value is the pool's item's to say
    }
    // aRead still holds de from the reading above, and a failed extraction would leave it so. The
    // extraction therefore has to be asserted, or the comparison below could pass on the old
    // value.
    ASSERT_TRUE(xDocumentProps->getPropertyValue(u"CharLocale") >>= aRead);
    EXPECT_EQ("de", s(aRead.Language));

    // another default is the pool's alone
    xDefaults->setPropertyValue(u"ShadowColor", orv::Any(sal_Int32(0x123456)));
    EXPECT_EQ(0x123456, xDefaults->getPropertyValue(u"ShadowColor").get<sal_Int32>());
    const orv::Reference<beans::XPropertyState> xState(xDefaults, orv::QUERY_THROW);
    // A value set on the defaults counts as a direct value even when nothing uses it yet. Putting
    // it back to its default is the only thing that changes the state again, so the state tells
    // whether the pool's own value was overridden.
    EXPECT_EQ(beans::PropertyState_DIRECT_VALUE, xState->getPropertyState(u"ShadowColor"));
    xState->setPropertyToDefault(u"ShadowColor");
    EXPECT_EQ(beans::PropertyState_DEFAULT_VALUE, xState->getPropertyState(u"ShadowColor"));
    EXPECT_THROW(xDefaults->getPropertyValue(u"Family"), beans::UnknownPropertyException);

    orv::Reference<lang::XComponent>(xDocument, orv::QUERY_THROW)->dispose();
    // The defaults object is held beyond the end of its document and has to notice that the pool
    // it worked on is gone.
    EXPECT_THROW(xDefaults->getPropertyValue(u"ShadowColor"), lang::DisposedException);
}

TEST_F(DocumentApi, ADisposedDocumentsCollectionsRefuseWork)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xSlides = slides(xDocument);
    // The same collection comes back on each request, so the one kept here is the one the document
    // knows and can cut off when it ends.
    EXPECT_EQ(xSlides, slides(xDocument));
    orv::Reference<lang::XComponent>(xDocument, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(xSlides->getCount(), lang::DisposedException);
    EXPECT_THROW(xDocument->createInstance(u"com.tav.quor.drawing.GradientTable"),
                 lang::DisposedException);
    // The query for XPropertySet still succeeds on the ended document; it is reading the value
    // that throws. If the query failed instead, the exception would be of another type and the
    // check would fail.
    EXPECT_THROW(orv::Reference<beans::XPropertySet>(xDocument, orv::QUERY_THROW)
                     ->getPropertyValue(u"TabStop"),
                 lang::DisposedException);
    // What the object is can still be asked after its end, since the answer needs none of the
    // document's data.
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xDocument, orv::QUERY_THROW)
                    ->supportsService(PRESENTATION));
}
// Listeners of either kind hear what the document tells: its shapes coming, changing and going,
// with the shape as source, and the events others tell through it; none after its end.
TEST_F(DocumentApi, DocumentEventsReachTheirListenersOfBothKinds)
{
    const auto xDocument = Create(PRESENTATION);
    const auto xSlide = slideAt(slides(xDocument), 0);
    // One object listens in both ways, and Names(true) gives what came through the newer
    // interface, Names(false) what came through the older one. A single log makes it simple to
    // compare the two.
    const rtl::Reference<qdtest::DocumentEventLog> xLog = new qdtest::DocumentEventLog;
    const orv::Reference<document::XDocumentEventBroadcaster> xNewer(xDocument, orv::QUERY_THROW);
    const orv::Reference<document::XEventBroadcaster> xOlder(xDocument, orv::QUERY_THROW);
    xNewer->addDocumentEventListener(xLog.get());
    xOlder->addEventListener(orv::Reference<document::XEventListener>(xLog.get()));

    const orv::Reference<drawing::XShape> xShape(
        xDocument->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
    xSlide->add(xShape);
    ASSERT_FALSE(xLog->maHeard.empty());
    // Only the first event is examined, because inserting a shape may be followed by others. Its
    // source is the shape and not the document, which is how a listener learns which shape came.
    EXPECT_EQ("ShapeInserted", xLog->maHeard.front().aName);
    EXPECT_EQ(orv::Reference<orv::XInterface>(xShape, orv::QUERY), xLog->maHeard.front().xSource);
    // Cleared before each step, so that the names seen afterwards belong to that step alone.
    xLog->maHeard.clear();
    xShape->setPosition(awt::Point(1000, 2000));
    ASSERT_FALSE(xLog->Names(true).empty());
    EXPECT_EQ("ShapeModified", xLog->Names(true).front());
    EXPECT_EQ(xLog->Names(true), xLog->Names(false)) << "both kinds hear the same";
    xLog->maHeard.clear();
    xSlide->remove(xShape);
    ASSERT_FALSE(xLog->Names(true).empty());
    // The last event is taken here, as others may come before the shape is finally gone.
    EXPECT_EQ("ShapeRemoved", xLog->Names(true).back());

    xLog->maHeard.clear();
    xNewer->notifyDocumentEvent(u"OnFocus", {}, {});
    EXPECT_EQ((std::vector<std::string>{"OnFocus"}), xLog->Names(true));
    EXPECT_EQ((std::vector<std::string>{"OnFocus"}), xLog->Names(false));
    // An event told through the document without a source of its own has the document as its
    // source, in contrast to the shape events above.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xDocument, orv::QUERY), xLog->maHeard[0].xSource);
    // An empty name is refused outright, so no listener has to deal with an event that has no
    // name.
    EXPECT_THROW(xNewer->notifyDocumentEvent(OUString(), {}, {}), lang::IllegalArgumentException);

    // Only the older registration is taken back. The next event must still arrive through the
    // newer one, which shows that the two lists of listeners are kept apart.
    xOlder->removeEventListener(orv::Reference<document::XEventListener>(xLog.get()));
    xLog->maHeard.clear();
    xNewer->notifyDocumentEvent(u"OnUnfocus", {}, {});
    EXPECT_EQ((std::vector<std::string>{"OnUnfocus"}), xLog->Names(true));
    EXPECT_TRUE(xLog->Names(false).empty()) << "a removed listener hears nothing";

    orv::Reference<lang::XComponent>(xDocument, orv::QUERY_THROW)->dispose();
    // One call and not two: the older registration was removed above, so only the newer one is
    // left to be told of the end.
    EXPECT_EQ(1, xLog->mnDisposings) << "the end lets the listener go";
    EXPECT_THROW(xNewer->notifyDocumentEvent(u"OnFocus", {}, {}), lang::DisposedException);
    // Joining an ended document throws nothing. The listener is told of the end on the spot, which
    // takes the count from 1 to 2, so it does not wait for events that cannot come.
    xNewer->addDocumentEventListener(xLog.get());
    EXPECT_EQ(2, xLog->mnDisposings) << "a listener of an ended document hears so at once";
}

// A presentation stored as PDF keeps what a reader follows: its shapes' click actions as links
// (to the next slide, one a bookmark names, a web address; the last slide's next is itself),
// each slide's name as a named destination and as an outline entry, an empty slide's too.
// Read back with pypdf.
TEST_F(DocumentApi, APresentationStoredAsPdfKeepsItsLinksDestinationsAndOutline)
{
    // the slides' names ("Page 2") come from the module's resources
    office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    const auto xDocument = Create(PRESENTATION);
    const auto xSlides = slides(xDocument);
    // The document starts with one slide, so each index given is past the end and the new slide is
    // appended, which makes three.
    xSlides->insertNewPageAt(1);
    xSlides->insertNewPageAt(2);
    ASSERT_EQ(3, xSlides->getCount());
    // Puts an inch-wide rectangle with a click action on a slide, nX from its left edge. The
    // bookmark is left unset when it is null, as the action to the next slide needs none.
    const auto clickable = [&](sal_Int32 nSlide, sal_Int32 nX, presentation::ClickAction eAction,
                               const char16_t* pBookmark)
    {
        const orv::Reference<drawing::XShape> xShape(
            xDocument->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
        slideAt(xSlides, nSlide)->add(xShape);
        xShape->setPosition(awt::Point(nX, 2000));
        // Lengths are in 1/100 mm, 2540 to the inch, so the shape is 72 by 36 points. The left
        // edges 2540, 7620 and 12700 become 72, 216 and 360 points in the PDF.
        xShape->setSize(awt::Size(2540, 1270));
        const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY_THROW);
        xProps->setPropertyValue(u"OnClick", orv::Any(eAction));
        if (pBookmark)
            xProps->setPropertyValue(u"Bookmark", orv::Any(OUString(pBookmark)));
    };
    clickable(0, 2540, presentation::ClickAction_NEXTPAGE, nullptr);
    // page3 is the name the third slide has by its place, since no slide is named here. The script
    // counts pages from zero, so the link is expected to lead to page 2.
    clickable(0, 7620, presentation::ClickAction_BOOKMARK, u"page3");
    clickable(0, 12700, presentation::ClickAction_DOCUMENT, u"https://www.example.org/talk");
    // The third slide is the last, so there is no next one and the link leads back to the slide it
    // is on, page 2 counted from zero.
    clickable(2, 2540, presentation::ClickAction_NEXTPAGE, nullptr);

    quortest::TempDir aDir;
    const std::string aPdf = aDir.file("talk.pdf");
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPdf), aUrl);
    beans::PropertyValue aFilter;
    aFilter.Name = u"FilterName";
    aFilter.Value <<= OUString(u"brevant_pdf_Export");
    orv::Reference<frame::XStorable>(xDocument, orv::QUERY_THROW)->storeToURL(aUrl, {aFilter});

    // Prints one line for each link, outline entry and the list of names, for comparison as a
    // whole. A link inside the document may give its target as a name or as an array that begins
    // with the page, so both are resolved to a page number; otherwise it is a web address. The
    // second slide has no shape and so no link line, yet it appears in the outline and among the
    // names.
    const char* pScript = R"(
import sys
from pypdf import PdfReader
reader = PdfReader(sys.argv[1])
pages = [p.indirect_reference for p in reader.pages]
print(len(pages), reader.pages[0].mediabox.width, reader.pages[0].mediabox.height)
for n, page in enumerate(reader.pages):
    for annot in page.get('/Annots') or []:
        a = annot.get_object()
        if a['/Subtype'] != '/Link':
            continue
        rect = [round(float(v)) for v in a['/Rect']]
        if '/Dest' in a:
            dest = a['/Dest']
            if isinstance(dest, str):
                dest = reader.named_destinations[dest]
                target = 'page %d' % reader.get_destination_page_number(dest)
            else:
                target = 'page %d' % pages.index(dest[0])
        else:
            target = a['/A']['/URI']
        print(n, rect, target)
for item in reader.outline:
    print('outline', item.title, reader.get_destination_page_number(item))
# the export's own destinations, which its links lead to, are named "dest" and a number
print('names', sorted(n for n in reader.named_destinations if not n.startswith('dest')))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPdf}, &aOut), 0)
        << "pypdf could not read the PDF (apt-get install python3-pypdf): " << aOut;
    // 72 points to the inch: the shapes are an inch wide and half an inch high, 2 cm down
    EXPECT_EQ("3 793.68 595.32\n"
              "0 [72, 502, 145, 539] page 1\n"
              "0 [216, 502, 289, 539] page 2\n"
              "0 [360, 502, 433, 539] https://www.example.org/talk\n"
              "2 [72, 502, 145, 539] page 2\n"
              "outline Page 1 0\noutline Page 2 1\noutline Page 3 2\n"
              "names ['Page 1', 'Page 2', 'Page 3']\n",
              aOut);
}

// The document compares numbering rules for whoever asks (the property name does not matter):
// equal rules are the same, a changed level or another kind of value is not.
TEST_F(DocumentApi, NumberingRulesCompareByTheirLevels)
{
    for (const char16_t* pService : {PRESENTATION, DRAWING})
    {
        SCOPED_TRACE(s(pService));
        const auto xDocument = Create(pService);
        const orv::Reference<ucb::XAnyCompareFactory> xFactory(xDocument, orv::QUERY);
        ASSERT_TRUE(xFactory.is());
        const orv::Reference<ucb::XAnyCompare> xCompare =
            xFactory->createAnyCompare(u"NumberingRules");
        ASSERT_TRUE(xCompare.is());
        // Makes a separate object with the default levels on each call. That the first two compare
        // as equal shows that the contents count and not the identity of the objects.
        const auto rules = [&]
        {
            return orv::Reference<container::XIndexReplace>(
                xDocument->createInstance(u"com.tav.quor.text.NumberingRules"), orv::QUERY_THROW);
        };
        const auto xFirst = rules();
        const auto xSecond = rules();
        EXPECT_EQ(0, xCompare->compare(orv::Any(xFirst), orv::Any(xSecond)));
        orv::Sequence<beans::PropertyValue> aLevel;
        // Asserts that a level really is a list of property values before one is written back in
        // that form.
        ASSERT_TRUE(xSecond->getByIndex(0) >>= aLevel);
        beans::PropertyValue aPrefix;
        aPrefix.Name = u"Prefix";
        aPrefix.Value <<= OUString(u"(");
        // The new list names only the prefix of level 0. That single difference must be enough to
        // make the rules unequal.
        xSecond->replaceByIndex(0, orv::Any(orv::Sequence<beans::PropertyValue>{aPrefix}));
        EXPECT_NE(0, xCompare->compare(orv::Any(xFirst), orv::Any(xSecond)));
        // A value that holds no rules at all is answered as different and must not throw, since
        // callers may compare any two values.
        EXPECT_NE(0, xCompare->compare(orv::Any(xFirst), orv::Any(sal_Int32(1))));
        // Scripting clients and bridges learn an object's interfaces from this list and not by
        // querying, so an interface that answers queries but is missing here would be out of their
        // reach.
        const orv::Sequence<orv::Type> aTypes =
            orv::Reference<lang::XTypeProvider>(xDocument, orv::QUERY_THROW)->getTypes();
        EXPECT_NE(std::find(aTypes.begin(), aTypes.end(), orv::typeOf<ucb::XAnyCompareFactory>()),
                  aTypes.end());
    }
}

// What a caller hands in as view data: whatever its elements are.
class ViewList : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    // Takes any mixture of values, so a test can hand in elements that are no view at all.
    explicit ViewList(std::vector<orv::Any> aItems) : maItems(std::move(aItems)) {}
    sal_Int32 getCount() override { return sal_Int32(maItems.size()); }
    // A negative index turns into a very large one in the conversion, so at() throws
    // std::out_of_range for it just as for an index past the end.
    orv::Any getByIndex(sal_Int32 n) override { return maItems.at(std::size_t(n)); }
    orv::Type getElementType() override { return orv::typeOf<orv::Any>(); }
    bool hasElements() override { return !maItems.empty(); }

private:
    std::vector<orv::Any> maItems;
};

// Elements that are no list of property values stand for no view; none given clears them.
TEST_F(DocumentApi, ViewDataKeepsTheListsGivenAndLeavesOutTheRest)
{
    // the list handed back is made by service name, as in the office
    struct ProcessContext
    {
        // Sets the fixture's context for the whole process while the test runs. As a local object
        // it is undone on every way out, including an ASSERT that returns early; otherwise later
        // tests would find the context of an office already stopped. Declared first, it is
        // destroyed after the references below it.
        explicit ProcessContext(const orv::Reference<orv::XComponentContext>& x)
        {
            office::setProcessComponentContext(x);
        }
        ~ProcessContext() { office::setProcessComponentContext({}); }
    } aContext(m_xContext);
    const orv::Reference<document::XViewDataSupplier> xViews(Create(PRESENTATION),
                                                             orv::QUERY_THROW);
    // A document without views gives an empty reference, not an empty list, so callers have to
    // check before they count.
    EXPECT_FALSE(xViews->getViewData().is());
    using Settings = orv::Sequence<beans::PropertyValue>;
    // The two lists differ in length and in ViewId, so an exchanged or merged entry would show in
    // the comparisons below.
    const Settings aFirst{beans::PropertyValue(u"ViewId", 0, orv::Any(OUString(u"view1")), {}),
                          beans::PropertyValue(u"PageKind", 0, orv::Any(sal_Int16(1)), {})};
    const Settings aSecond{beans::PropertyValue(u"ViewId", 0, orv::Any(OUString(u"view2")), {})};
    // Of the four elements the second and third are a number and a text. The kept ones close up in
    // their order: what was given at 0 and 3 comes back at 0 and 1, so indexes of the given list
    // do not hold for the returned one.
    xViews->setViewData(new ViewList({orv::Any(aFirst), orv::Any(sal_Int32(5)),
                                      orv::Any(OUString(u"no view")), orv::Any(aSecond)}));
    const orv::Reference<container::XIndexAccess> xData = xViews->getViewData();
    ASSERT_TRUE(xData.is());
    ASSERT_EQ(2, xData->getCount());
    EXPECT_EQ(orv::Any(aFirst), xData->getByIndex(0));
    EXPECT_EQ(orv::Any(aSecond), xData->getByIndex(1));
    // An empty reference brings the document back to the state it was in before any view data was
    // set.
    xViews->setViewData({});
    EXPECT_FALSE(xViews->getViewData().is());
}
} // namespace
