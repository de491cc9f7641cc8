// An embedded object activated in place through its client: the running document's view shown
// in the client's window over the object's area, and what the container learns when it goes.

#include <appframe/ipclient.hxx>

#include <awtbridge/orvhelper.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <cppo/implbase.hxx>
#include <guikit/window.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/UnreachableStateException.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/embed/XInplaceClient.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace lang = com::tav::quor::lang;
namespace EmbedStates = embed::EmbedStates;

// A document that edits itself in place: it records what it was asked.
class Document : public cppo::WeakImplHelper<lang::XComponent, embed::XInplaceDocument,
                                             document::XStorageBasedDocument, embed::XVisualObject>
{
public:
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    // A refusal is thrown before anything is recorded, so bShown and the other fields stay as they
    // were. Otherwise the parent is turned back from its interface into the Window, which lets a
    // test compare it with its own window by address.
    void showInplaceView(const orv::Reference<awt::XWindow>& xParent, const awt::Rectangle& rArea,
                         const orv::Reference<embed::XEmbeddedObject>& xObject) override
    {
        if (!aRefusal.isEmpty())
            throw lang::IllegalArgumentException(aRefusal, nullptr, 0);
        pParent = ZAVOrvHelper::GetWindow(xParent);
        aArea = rArea;
        xShownFor = xObject;
        bShown = true;
    }
    void setInplaceArea(const awt::Rectangle& rArea) override { aArea = rArea; }
    // Clears just the flag. The area, the parent and the object stay on record for checks made
    // after the view has gone.
    void hideInplaceView() override { bShown = false; }
    bool isInplaceViewShown() override { return bShown; }

    void loadFromStorage(const orv::Reference<embed::XStorage>&,
                         const orv::Sequence<beans::PropertyValue>&) override
    {
    }
    // Writes the four bytes "edit" as content.xml. TRUNCATE makes a repeated store replace the old
    // content, and the count goes up only after the stream is closed, so a store that throws is
    // not counted.
    void storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                        const orv::Sequence<beans::PropertyValue>&) override
    {
        const orv::Reference<com::tav::quor::io::XStream> xStream = xStorage->openStreamElement(
            u"content.xml", embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
        xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>{'e', 'd', 'i', 't'});
        xStream->getOutputStream()->closeOutput();
        ++nStored;
    }
    void switchToStorage(const orv::Reference<embed::XStorage>&) override {}
    orv::Reference<embed::XStorage> getDocumentStorage() override { return {}; }
    void addStorageChangeListener(const orv::Reference<document::XStorageChangeListener>&) override
    {
    }
    void
    removeStorageChangeListener(const orv::Reference<document::XStorageChangeListener>&) override
    {
    }

    void setVisualAreaSize(sal_Int64, const awt::Size&) override {}
    // The size differs from the object areas set in the tests, so a client that reports 1234 by
    // 567 must have got it from the document.
    awt::Size getVisualAreaSize(sal_Int64) override { return awt::Size{1234, 567}; }
    // The three bytes are no real picture; they are there to be recognised when they arrive at the
    // client.
    embed::VisualRepresentation getPreferredVisualRepresentation(sal_Int64) override
    {
        embed::VisualRepresentation aPicture;
        aPicture.Flavor.MimeType = u"image/png";
        aPicture.Data <<= orv::Sequence<sal_Int8>{1, 2, 3};
        return aPicture;
    }
    sal_Int32 getMapUnit(sal_Int64) override { return 0; }

    Window* pParent = nullptr;
    awt::Rectangle aArea;
    orv::Reference<embed::XEmbeddedObject> xShownFor;
    bool bShown = false;
    int nStored = 0;
    rtl::OUString aRefusal; // why the view does not come up, if it does not
};

// What runs a chart here in this test: a document with no view of its own.
class ViewlessDocument : public cppo::WeakImplHelper<lang::XComponent>
{
public:
    // The class offers XComponent and no XInplaceDocument, so a query for an in-place view finds
    // nothing on it.
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
};

// What runs a one-stream object: made with the stream's bytes, which it records.
class StreamDocument
    : public cppo::WeakImplHelper<lang::XComponent, embed::XInplaceDocument, lang::XInitialization>
{
public:
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void showInplaceView(const orv::Reference<awt::XWindow>&, const awt::Rectangle&,
                         const orv::Reference<embed::XEmbeddedObject>& xObject) override
    {
        xShownFor = xObject;
        bShown = true;
    }
    void setInplaceArea(const awt::Rectangle&) override {}
    void hideInplaceView() override { bShown = false; }
    bool isInplaceViewShown() override { return bShown; }
    // Each call counts, whatever its arguments. The bytes are taken from a single argument, and
    // the extraction leaves aBytes unchanged if that argument holds another type.
    void initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        ++nMade;
        if (rArgs.getLength() == 1)
            rArgs[0] >>= aBytes;
    }
    orv::Sequence<sal_Int8> aBytes;
    orv::Reference<embed::XEmbeddedObject> xShownFor;
    bool bShown = false;
    int nMade = 0;
};

// Makes the document for the formula's service and the applet's, a document without a view for
// the chart's, nothing for any other.
class Factory : public cppo::WeakImplHelper<lang::XMultiServiceFactory>
{
public:
    // The references keep both documents alive as long as the factory. Without an applet document
    // its service name yields an empty reference, like an unknown one.
    explicit Factory(Document* pDocument, StreamDocument* pApplet = nullptr)
        : mxDocument(pDocument), mxApplet(pApplet)
    {
    }
    // The formula and applet services hand out the same instance at each call, so the test can
    // inspect what the object runs; the chart's document is new each time. The cast to XComponent
    // picks one of several bases that lead to XInterface, since a direct conversion would be
    // ambiguous.
    orv::Reference<orv::XInterface> createInstance(const rtl::OUString& rName) override
    {
        if (rName == u"com.tav.quor.formula.FormulaProperties")
            return static_cast<lang::XComponent*>(mxDocument.get());
        if (rName == comphelper::APPLET_DOCUMENT_SERVICE && mxApplet.is())
            return static_cast<lang::XComponent*>(mxApplet.get());
        if (rName == u"com.tav.quor.chart2.ChartDocument")
            return static_cast<lang::XComponent*>(new ViewlessDocument);
        return {};
    }
    // Drops the arguments. The bytes found later in StreamDocument can therefore have come only
    // through a call of initialize on the finished document.
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const rtl::OUString& rName, const orv::Sequence<orv::Any>&) override
    {
        return createInstance(rName);
    }
    orv::Sequence<rtl::OUString> getAvailableServiceNames() override { return {}; }

private:
    rtl::Reference<Document> mxDocument;
    rtl::Reference<StreamDocument> mxApplet;
};

// A client that counts what the framework tells it.
class Client : public QfxInPlaceClient
{
public:
    // The client belongs to no view, which is why the tests ask GetUIActiveClient for nullptr and
    // why the site has no parent document.
    explicit Client(Window* pWindow) : QfxInPlaceClient(nullptr, pWindow, 1) {}
    void OnViewChanged() override { ++nViewChanged; }
    void UIActivating() override { ++nActivating; }
    void UIDeactivated() override { ++nDeactivated; }
    // Keeps copies, so the picture can still be checked after the call that delivered it.
    void ReplacementChanged(const std::vector<sal_uInt8>& rPicture,
                            const rtl::OUString& rMediaType) override
    {
        aPicture = rPicture;
        aMediaType = rMediaType;
    }
    int nViewChanged = 0, nActivating = 0, nDeactivated = 0;
    std::vector<sal_uInt8> aPicture;
    rtl::OUString aMediaType;
};

// The members are made in the order of their declaration: the container needs the storage before
// it. They go in reverse, and the clients, being locals of the tests, go before the window they
// point to.
class InPlaceClientTest : public testing::Test
{
protected:
    InPlaceClientTest()
        : mxStorage(storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                    embed::ElementModes::READWRITE)),
          maContainer(mxStorage), mxDocument(new Document), maWindow(nullptr)
    {
        maContainer.SetDocumentFactory(new Factory(mxDocument.get()));
        maWindow.SetOutputSizePixel(Size(400, 300));
    }

    // Makes an object of the class whose id is given as text. The name the container assigns is
    // dropped here; a test that needs it asks the container for it by the object.
    orv::Reference<embed::XEmbeddedObject> newObject(const char16_t* pClass)
    {
        rtl::OUString aName;
        return maContainer.CreateEmbeddedObject(
            comphelper::GetSequenceClassID(rtl::OUString(pClass)), aName);
    }

    orv::Reference<embed::XStorage> mxStorage;
    comphelper::EmbeddedObjectContainer maContainer;
    rtl::Reference<Document> mxDocument;
    WorkWindow maWindow;
};

// The whole path of an activation: the client passes its window and scaled area through the object
// to the document, and object and client both end up UI active.
TEST_F(InPlaceClientTest, TheVerbShowsTheDocumentsViewOverTheObjectsAreaInTheClientsWindow)
{
    Client aClient(&maWindow);
    const auto xObj = newObject(comphelper::FORMULA_CLASSID);
    aClient.SetObject(xObj);
    // shown at half its own size, in the window's pixels
    aClient.SetObjArea(Rectangle(Point(10, 20), Size(30, 40)));
    // The scale applies to the size and not to the position: 30 by 40 becomes 15 by 20, while the
    // corner stays at 10, 20.
    aClient.SetSizeScale(Fraction(1, 2), Fraction(1, 2));
    ASSERT_EQ(aClient.DoVerb(0), 0u);

    EXPECT_TRUE(mxDocument->bShown);
    EXPECT_EQ(mxDocument->pParent, &maWindow);
    EXPECT_EQ(mxDocument->aArea.X, 10);
    EXPECT_EQ(mxDocument->aArea.Y, 20);
    EXPECT_EQ(mxDocument->aArea.Width, 15);
    EXPECT_EQ(mxDocument->aArea.Height, 20);
    EXPECT_EQ(mxDocument->xShownFor, xObj);
    EXPECT_EQ(xObj->getCurrentState(), EmbedStates::UI_ACTIVE);
    EXPECT_TRUE(aClient.IsObjectUIActive());
    EXPECT_EQ(aClient.nActivating, 1);
    EXPECT_EQ(aClient.nDeactivated, 0);
    EXPECT_EQ(QfxInPlaceClient::GetUIActiveClient(nullptr), &aClient);
}

// An applet object is one stream of the storage: what runs it is made with the stream's bytes
// and shows its view in place; the client's site names the client's document as its parent. A
// stream longer than a description is not read, and nothing runs.
TEST_F(InPlaceClientTest, AOneStreamObjectRunsWithTheStreamsBytes)
{
    rtl::Reference<StreamDocument> xApplet(new StreamDocument);
    // Replaces the fixture's factory by one that also knows the applet's document; it has to be in
    // place before the object is run.
    maContainer.SetDocumentFactory(new Factory(mxDocument.get(), xApplet.get()));
    // Writes the bytes as a stream of the container's storage, marks it with the applet's media
    // type and then asks the container for the object of that name. QUERY_THROW turns a stream
    // without properties into an exception instead of a null call.
    auto stream = [this](const rtl::OUString& rName, const orv::Sequence<sal_Int8>& rBytes)
    {
        const orv::Reference<com::tav::quor::io::XStream> xStream = mxStorage->openStreamElement(
            rName, embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
        xStream->getOutputStream()->writeBytes(rBytes);
        xStream->getOutputStream()->closeOutput();
        orv::Reference<beans::XPropertySet>(xStream, orv::QUERY_THROW)
            ->setPropertyValue(u"MediaType",
                               orv::Any(rtl::OUString(comphelper::APPLET_MEDIA_TYPE)));
        return maContainer.GetEmbeddedObject(rName);
    };
    const orv::Sequence<sal_Int8> aDescription{'C', 'o', 'd', 'e', '=', 'X'};
    {
        // The block ends the first client before the second object is tried, so the later checks
        // concern the long stream alone.
        Client aClient(&maWindow);
        const auto xObj = stream(u"Applet 1", aDescription);
        ASSERT_TRUE(xObj.is());
        ASSERT_EQ(xObj->getSupportedVerbs().getLength(), 1) << "the Edit verb";
        aClient.SetObject(xObj);
        aClient.SetObjArea(Rectangle(Point(10, 20), Size(30, 40)));
        ASSERT_EQ(aClient.DoVerb(0), 0u);
        EXPECT_EQ(xApplet->aBytes, aDescription);
        EXPECT_TRUE(xApplet->bShown);
        EXPECT_EQ(xApplet->xShownFor, xObj);
        // The site is the client as the object sees it. Its parent can be asked for but not set,
        // which is why setParent has to throw.
        const orv::Reference<com::tav::quor::container::XChild> xSite(xObj->getClientSite(),
                                                                      orv::QUERY);
        ASSERT_TRUE(xSite.is()) << "the object finds its container's document through its site";
        EXPECT_FALSE(xSite->getParent().is()) << "a client of no view has no document";
        EXPECT_THROW(xSite->setParent(nullptr), lang::NoSupportException);
        aClient.DeactivateObject();
        EXPECT_FALSE(xApplet->bShown);
        // Activating, showing and hiding the view made the document just once.
        EXPECT_EQ(xApplet->nMade, 1);
    }
    Client aClient(&maWindow);
    // 64 * 1024 + 1 gives 65537 bytes, which is already too long. The object itself is still
    // created; the refusal comes when the verb is run.
    const auto xLong = stream(u"Applet 2", orv::Sequence<sal_Int8>(64 * 1024 + 1));
    xApplet->bShown = false;
    aClient.SetObject(xLong);
    EXPECT_NE(aClient.DoVerb(0), 0u);
    EXPECT_FALSE(xApplet->bShown);
    // The count is still the one from the first object, so the long stream was turned down before
    // initialize was reached.
    EXPECT_EQ(xApplet->nMade, 1) << "nothing was made of the long stream";
}

TEST_F(InPlaceClientTest, WhenTheViewGoesTheContainerGetsTheEditsTheSizeAndThePicture)
{
    // The container ends the editing (a click beside the object), or the document asks its
    // object to (Escape in its view): the same end either way.
    for (const bool bByDocument : {false, true})
    {
        SCOPED_TRACE(bByDocument ? "ended by the document" : "ended by the container");
        // A new client for each round starts its counters at zero. The document is shared by both
        // rounds, so its stores are compared with the count taken before the end of the editing.
        Client aClient(&maWindow);
        const auto xObj = newObject(comphelper::FORMULA_CLASSID);
        aClient.SetObject(xObj);
        aClient.SetObjArea(Rectangle(Point(0, 0), Size(50, 50)));
        ASSERT_EQ(aClient.DoVerb(0), 0u);
        // Taken after the verb has run, so a store made while the object was created or activated
        // is not mistaken for the one that saves the edits.
        const int nStoredBefore = mxDocument->nStored;
        // The document reaches its object through the reference it got in showInplaceView. Moving
        // that object to RUNNING must tell the client as much as DeactivateObject does.
        if (bByDocument)
            mxDocument->xShownFor->changeState(EmbedStates::RUNNING);
        else
            aClient.DeactivateObject();

        EXPECT_FALSE(mxDocument->bShown);
        EXPECT_EQ(xObj->getCurrentState(), EmbedStates::RUNNING);
        EXPECT_FALSE(aClient.IsObjectInPlaceActive());
        EXPECT_EQ(mxDocument->nStored, nStoredBefore + 1);
        const rtl::OUString aName = maContainer.GetEmbeddedObjectName(xObj);
        // Opens the object's own entry in the container's storage, read only, to see that the
        // store went there and not just into the document.
        const auto xEntry = mxStorage->openStorageElement(aName, embed::ElementModes::READ);
        EXPECT_TRUE(xEntry->hasByName(u"content.xml")) << "the edits are in the object's entry";
        EXPECT_EQ(aClient.aPicture, (std::vector<sal_uInt8>{1, 2, 3}));
        EXPECT_EQ(aClient.aMediaType, u"image/png");
        EXPECT_EQ(aClient.GetObjectVisualAreaSize(), Size(1234, 567));
        // Exactly one notice of each kind: the end of the editing must not be reported twice,
        // whichever side began it.
        EXPECT_EQ(aClient.nViewChanged, 1);
        EXPECT_EQ(aClient.nDeactivated, 1);
        EXPECT_EQ(QfxInPlaceClient::GetUIActiveClient(nullptr), nullptr);
    }
}

TEST_F(InPlaceClientTest, WhatCannotBeShownInPlaceIsRefusedAndNothingIsShown)
{
    // Each row stops the activation at another point: the verb, the class, the missing view, the
    // missing window, or the document itself. The error code is the same for all five; the reason
    // and the client's counters tell them apart.
    struct Case
    {
        const char* what;
        const char16_t* pClass;
        long nVerb;
        bool bWindow;
        const char16_t* pRefusal; // why the document's view does not come up
        // the object's reason: none where the client refuses first, or where the class is not
        // edited in place here (that is no refusal)
        const char16_t* pWhy;
    };
    const char16_t* const pNo = u"an applet runs only from a folder at or below its document's own";
    const Case aCases[] = {
        {"a verb that opens no view", comphelper::FORMULA_CLASSID, 3, true, u"", u""},
        {"a class with no document here", u"47BBB4CB-CE4C-4E80-A591-42D9AE74950F", 0, true, u"",
         u""},
        {"a class whose document shows no view", u"12DCAE26-281F-416F-A234-C3086127382E", 0, true,
         u"", u""},
        {"a client without a window", comphelper::FORMULA_CLASSID, 0, false, u"", u""},
        {"a document that refuses its view", comphelper::FORMULA_CLASSID, 0, true, pNo, pNo},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        mxDocument->aRefusal = c.pRefusal;
        Client aClient(c.bWindow ? &maWindow : nullptr);
        const auto xObj = newObject(c.pClass);
        aClient.SetObject(xObj);
        EXPECT_EQ(aClient.DoVerb(c.nVerb), QfxInPlaceClient::ERRCODE_SO_NOTIMPL);
        // Starts with a stale text, so the comparison below fails if DoVerb leaves the reason
        // untouched.
        rtl::OUString aWhy(u"left from before");
        EXPECT_EQ(aClient.DoVerb(c.nVerb, aWhy), QfxInPlaceClient::ERRCODE_SO_NOTIMPL);
        EXPECT_EQ(aWhy, rtl::OUString(c.pWhy));
        EXPECT_FALSE(mxDocument->bShown);
        EXPECT_FALSE(aClient.IsObjectInPlaceActive());
        // The states are ordered, so this one comparison rules out both in-place active and UI
        // active.
        EXPECT_LT(xObj->getCurrentState(), EmbedStates::INPLACE_ACTIVE);
        // Where the document refuses, the client may already have been told to make room for the
        // object's bars. Each such UIActivating needs its UIDeactivated, even over the two
        // attempts made here; in the other rows the activation ends before that notice.
        if (*c.pRefusal)
            EXPECT_EQ(aClient.nActivating, aClient.nDeactivated) << "the container's bars are back";
        else
            EXPECT_EQ(aClient.nActivating, 0);
    }
    // The object says why when asked directly.
    mxDocument->aRefusal = rtl::OUString();
    // This object was never given to a client, so it has no place to show a view. The document's
    // refusal is cleared first, so it cannot be the cause of the exceptions.
    const auto xObj = newObject(comphelper::FORMULA_CLASSID);
    EXPECT_THROW(xObj->changeState(EmbedStates::UI_ACTIVE), embed::UnreachableStateException);
    EXPECT_THROW(xObj->changeState(EmbedStates::ACTIVE), embed::UnreachableStateException);
}

TEST_F(InPlaceClientTest, AnActiveObjectStaysWithItsClient)
{
    Client aFirst(&maWindow);
    Client aSecond(&maWindow);
    const auto xObj = newObject(comphelper::FORMULA_CLASSID);
    aFirst.SetObject(xObj);
    // Both clients take the object while it is inactive, and that is allowed. The conflict arises
    // when the second one runs the verb on an object already active in the first.
    aSecond.SetObject(xObj);
    ASSERT_EQ(aFirst.DoVerb(0), 0u);
    rtl::OUString aWhy;
    EXPECT_EQ(aSecond.DoVerb(0, aWhy), QfxInPlaceClient::ERRCODE_SO_NOTIMPL);
    EXPECT_EQ(aWhy, rtl::OUString(u"the object is active in place"));
    // The failed attempt must not disturb the editing under way: the first client stays UI active
    // and the second does not become active at all.
    EXPECT_TRUE(aFirst.IsObjectUIActive());
    EXPECT_FALSE(aSecond.IsObjectInPlaceActive());
}

TEST_F(InPlaceClientTest, AClientThatGoesTakesTheObjectsViewWithIt)
{
    // The reference is held outside the block, so the object outlives its client and can be
    // examined afterwards.
    const auto xObj = newObject(comphelper::FORMULA_CLASSID);
    {
        Client aClient(&maWindow);
        aClient.SetObject(xObj);
        ASSERT_EQ(aClient.DoVerb(0), 0u);
    }
    // No DeactivateObject was called: the end of the client alone hid the view and took the object
    // back to RUNNING.
    EXPECT_FALSE(mxDocument->bShown);
    EXPECT_EQ(xObj->getCurrentState(), EmbedStates::RUNNING);
    // The object must let go of its site too, or it would go on pointing to a client that no
    // longer exists.
    EXPECT_FALSE(xObj->getClientSite().is());
}
} // namespace
