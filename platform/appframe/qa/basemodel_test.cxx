/*
 * Drives QfxBaseModel through its component interfaces, with small shells, a listener and a
 * controller standing on the other side. A shell puts a model on itself when it is constructed,
 * and the tests reach that model by GetModel and query it for the interface they need. Calls on
 * the model are checked by their effect on the shell, and changes of the shell by what the model
 * answers. Ownership runs two ways: shells on the stack outrank their model, while TakeObjectShell
 * makes the model delete a shell from the heap.
 */
#include <appframe/basemodel.hxx>
#include <appframe/objsh.hxx>

#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;

// A document shell that counts the live ones, and hands out its model as documents do.
struct CountedShell : QfxObjectShell
{
    // Shared by the tests of the process, which compare it with plain 1 and 0, so a test must not
    // leave a shell alive for the next one.
    static int s_nAlive;
    CountedShell()
    {
        ++s_nAlive;
        // The model gets the shell's address but does not own it yet, which is why the tests may
        // put these shells on the stack. Only TakeObjectShell changes that.
        SetBaseModel(new QfxBaseModel(this));
    }
    ~CountedShell() override { --s_nAlive; }
};
int CountedShell::s_nAlive = 0;

// Hears everything a model tells, in order; vetoes closing when asked to.
class Listener : public cppo::WeakImplHelper<util::XModifyListener, util::XCloseListener>
{
public:
    std::vector<std::string> maHeard;
    bool mbVeto = false;

    void modified(const lang::EventObject&) override { maHeard.push_back("modified"); }
    void queryClosing(const lang::EventObject&, bool bOwnership) override
    {
        // Written down before the veto is thrown, so a refused close still leaves its question in
        // the list: close(true) gives "query+owner", close(false) gives "query".
        maHeard.push_back(bOwnership ? "query+owner" : "query");
        if (mbVeto)
            throw util::CloseVetoException();
    }
    void notifyClosing(const lang::EventObject&) override { maHeard.push_back("closing"); }
    // One override serves both listener interfaces, so an object registered in two roles is told
    // once for each and cannot tell the two calls apart.
    void disposing(const lang::EventObject&) override { maHeard.push_back("disposing"); }
};

// A controller with just enough behaviour to be connected. Its selection is the one answer that
// varies, and the model reaches it through XSelectionSupplier.
class Controller : public cppo::WeakImplHelper<frame::XController, view::XSelectionSupplier>
{
public:
    orv::Reference<orv::XInterface> mxSelection;
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    bool select(const orv::Any&) override { return false; }
    // With no selection set this is an Any that holds an empty reference, not an Any without a
    // value. The model has to turn it into an empty selection as well.
    orv::Any getSelection() override { return orv::Any(mxSelection); }
    void addSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }
    void
    removeSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }
};

TEST(BaseModel, ModifiedStateFollowsTheShellAndTellsItsListeners)
{
    CountedShell aShell;
    orv::Reference<frame::XModel> xModel = aShell.GetModel();
    ASSERT_TRUE(xModel.is());
    orv::Reference<util::XModifiable> xModifiable(xModel, orv::QUERY);
    ASSERT_TRUE(xModifiable.is());
    rtl::Reference<Listener> xListener(new Listener);
    xModifiable->addModifyListener(xListener.get());

    EXPECT_FALSE(xModifiable->isModified());
    xModifiable->setModified(true);
    EXPECT_TRUE(aShell.IsModified());
    // Changed on the shell behind the model's back: the second "modified" below shows that
    // listeners hear of the state change itself, not just of calls to setModified.
    aShell.SetModified(false);
    EXPECT_FALSE(xModifiable->isModified());
    EXPECT_EQ(xListener->maHeard, (std::vector<std::string>{"modified", "modified"}));

    // A read-only document refuses the mark; unmarking it is allowed.
    aShell.SetReadOnly(true);
    EXPECT_THROW(xModifiable->setModified(true), beans::PropertyVetoException);
    EXPECT_NO_THROW(xModifiable->setModified(false));
}

TEST(BaseModel, ControllersTheirLockAndTheCurrentSelection)
{
    CountedShell aShell;
    orv::Reference<frame::XModel> xModel = aShell.GetModel();
    rtl::Reference<Controller> xFirst(new Controller), xSecond(new Controller);
    orv::Reference<frame::XController> x1(xFirst.get()), x2(xSecond.get());

    // A controller has to be connected before it can be the current one. The same call succeeds
    // for x2 once connectController has run.
    EXPECT_THROW(xModel->setCurrentController(x1), container::NoSuchElementException);
    xModel->connectController(x1);
    xModel->connectController(x2);
    xModel->setCurrentController(x2);
    EXPECT_EQ(xModel->getCurrentController(), x2);
    EXPECT_FALSE(xModel->getCurrentSelection().is());
    // Any object will do as a selection, so the other controller is used. The cast goes through
    // OWeakObject because Controller inherits XInterface from two interfaces, and a direct
    // conversion would be ambiguous.
    xSecond->mxSelection = static_cast<cppo::OWeakObject*>(xFirst.get());
    EXPECT_EQ(xModel->getCurrentSelection(), xSecond->mxSelection);
    xModel->disconnectController(x2);
    // Disconnecting the current controller leaves none current: x1 is still connected but does not
    // move up.
    EXPECT_FALSE(xModel->getCurrentController().is());
    EXPECT_THROW(xModel->setCurrentController(x2), container::NoSuchElementException);

    EXPECT_FALSE(xModel->hasControllersLocked());
    xModel->lockControllers();
    xModel->lockControllers();
    xModel->unlockControllers();
    // Locks are counted: two locks and one unlock leave one, so the controllers are still locked.
    EXPECT_TRUE(xModel->hasControllersLocked());
    xModel->unlockControllers();
    xModel->unlockControllers(); // never below unlocked
    EXPECT_FALSE(xModel->hasControllersLocked());
    // Shows that the surplus unlock was not remembered. Had the count gone to -1, this lock would
    // only bring it back to 0 and the controllers would count as unlocked.
    xModel->lockControllers();
    EXPECT_TRUE(xModel->hasControllersLocked());

    beans::PropertyValue aArg;
    aArg.Name = u"ReadOnly";
    aArg.Value <<= true;
    EXPECT_TRUE(xModel->attachResource(u"file:///tmp/a.odf", {aArg}));
    EXPECT_EQ(xModel->getURL(), rtl::OUString(u"file:///tmp/a.odf"));
    ASSERT_EQ(xModel->getArgs().getLength(), 1);
    EXPECT_EQ(xModel->getArgs()[0].Name, rtl::OUString(u"ReadOnly"));
}

TEST(BaseModel, CloseAsksTellsAndDisposesAnOwnedShell)
{
    // Made with new because the model deletes the shell after TakeObjectShell. A shell on the
    // stack would be destroyed a second time at the end of its scope. The reference is taken
    // first, since afterwards it is what keeps model and shell alive.
    auto* pShell = new CountedShell;
    orv::Reference<frame::XModel> xModel = pShell->GetModel();
    pShell->GetBaseModel()->TakeObjectShell();
    ASSERT_EQ(CountedShell::s_nAlive, 1);
    EXPECT_EQ(QfxBaseModel::ObjectShellOf(xModel), pShell);
    // The tunnel hands out the shell's address as a 64-bit integer, but only for the class id of
    // object shells.
    EXPECT_EQ(reinterpret_cast<sal_Int64>(pShell),
              orv::Reference<lang::XOrvTunnel>(xModel, orv::QUERY)
                  ->getSomething(QfxBaseModel::ObjectShellClassId()));
    // Another id is answered with 0, so a caller must test the number before casting it back to a
    // pointer.
    EXPECT_EQ(0, orv::Reference<lang::XOrvTunnel>(xModel, orv::QUERY)
                     ->getSomething(orv::Sequence<sal_Int8>(16)));

    orv::Reference<util::XCloseable> xClose(xModel, orv::QUERY);
    ASSERT_TRUE(xClose.is());
    rtl::Reference<Listener> xListener(new Listener);
    xClose->addCloseListener(xListener.get());
    // The listener has two XEventListener bases, one from each interface it implements. The cast
    // picks one, as the bare pointer would be ambiguous.
    xModel->addEventListener(static_cast<util::XCloseListener*>(xListener.get()));

    xListener->mbVeto = true;
    // The veto comes out of close as an exception, before anyone hears "closing" and before the
    // shell is touched. The model stays usable and can be closed later.
    EXPECT_THROW(xClose->close(true), util::CloseVetoException);
    EXPECT_EQ(CountedShell::s_nAlive, 1);
    EXPECT_EQ(xListener->maHeard, std::vector<std::string>{"query+owner"});

    xListener->mbVeto = false;
    xListener->maHeard.clear();
    // The order matters: listeners are asked first, then told of the closing, and disposed of
    // last. The owned shell goes with it, although xModel still holds the model.
    xClose->close(false);
    // Once as event listener, once as close listener.
    EXPECT_EQ(xListener->maHeard,
              (std::vector<std::string>{"query", "closing", "disposing", "disposing"}));
    EXPECT_EQ(CountedShell::s_nAlive, 0);
    // The closed model remains a valid object for those who hold it. It has forgotten the deleted
    // shell and answers as unmodified instead of following a dangling pointer.
    EXPECT_EQ(QfxBaseModel::ObjectShellOf(xModel), nullptr);
    EXPECT_FALSE(orv::Reference<util::XModifiable>(xModel, orv::QUERY)->isModified());

    xListener->maHeard.clear();
    xClose->close(true); // closed: nothing more happens
    xModel->dispose();
    EXPECT_TRUE(xListener->maHeard.empty());
}

TEST(BaseModel, AnOwnedShellEndsWithTheLastReference)
{
    auto* pShell = new CountedShell;
    orv::Reference<frame::XModel> xModel = pShell->GetModel();
    pShell->GetBaseModel()->TakeObjectShell();
    EXPECT_EQ(CountedShell::s_nAlive, 1);
    // This was the last counted reference, so the model dies and takes its shell along without any
    // close. A counted reference from the owned shell back to its model would prevent that.
    xModel.clear();
    EXPECT_EQ(CountedShell::s_nAlive, 0);
}

TEST(BaseModel, AModelOutlivingItsShellHasNoShell)
{
    // Declared outside the block so that it outlives the shell, which the model does not own here.
    // The shell's end has to reach the model, or the calls below would use a destroyed object.
    orv::Reference<frame::XModel> xModel;
    {
        CountedShell aShell;
        xModel = aShell.GetModel();
    }
    EXPECT_EQ(QfxBaseModel::ObjectShellOf(xModel), nullptr);
    orv::Reference<util::XModifiable> xModifiable(xModel, orv::QUERY);
    EXPECT_FALSE(xModifiable->isModified());
    // Without a shell there is nothing to mark, and the refusal is the same exception a read-only
    // document gives. Reading the state, by contrast, simply answers false.
    EXPECT_THROW(xModifiable->setModified(true), beans::PropertyVetoException);
    xModel->dispose();
}

TEST(BaseModel, QueriesAndRuntimeIdentity)
{
    CountedShell aShell, aOther;
    orv::Reference<frame::XModel> xModel = aShell.GetModel();
    // Clients find these interfaces by query alone, so one left out of the model's type list would
    // fail only at run time. The message names the interface that is missing.
    for (const orv::Type& rType :
         {orv::typeOf<lang::XComponent>(), orv::typeOf<util::XModifiable>(),
          orv::typeOf<util::XModifyBroadcaster>(), orv::typeOf<util::XCloseable>(),
          orv::typeOf<util::XCloseBroadcaster>(), orv::typeOf<container::XChild>(),
          orv::typeOf<lang::XOrvTunnel>(), orv::typeOf<lang::XTypeProvider>(),
          orv::typeOf<document::XDocumentPropertiesSupplier>()})
        EXPECT_TRUE(xModel->queryInterface(rType).hasValue()) << rType.getTypeName();
    EXPECT_NE(aShell.GetBaseModel()->getRuntimeUID(), aOther.GetBaseModel()->getRuntimeUID());

    orv::Reference<container::XChild> xChild(xModel, orv::QUERY);
    xChild->setParent(aOther.GetModel());
    // The parent is recognised by the shell behind it, which ObjectShellOf finds from the plain
    // reference getParent returns.
    EXPECT_EQ(QfxBaseModel::ObjectShellOf(xChild->getParent()), &aOther);
}

TEST(BaseModel, HandsOutOneDocumentPropertiesObjectUntilDisposed)
{
    CountedShell aShell, aOther;
    orv::Reference<document::XDocumentPropertiesSupplier> xSupplier(aShell.GetModel(),
                                                                    orv::QUERY_THROW);
    const orv::Reference<document::XDocumentProperties> xProps = xSupplier->getDocumentProperties();
    ASSERT_TRUE(xProps.is());
    xProps->setTitle(u"Formula");
    // The same object has to come back at each call, since a fresh one would lose the title set
    // above.
    EXPECT_EQ(xSupplier->getDocumentProperties(), xProps);
    EXPECT_EQ(xSupplier->getDocumentProperties()->getTitle(), rtl::OUString(u"Formula"));
    EXPECT_NE(
        orv::Reference<document::XDocumentPropertiesSupplier>(aOther.GetModel(), orv::QUERY_THROW)
            ->getDocumentProperties(),
        xProps);
    // Disposing does not invalidate xSupplier, which still refers to the model. The call then has
    // to fail with DisposedException and not hand out properties of a finished document.
    aShell.GetModel()->dispose();
    EXPECT_THROW(xSupplier->getDocumentProperties(), lang::DisposedException);
}

// A shell that saves by recording where and how, and fails when told to.
struct SavingShell : QfxObjectShell
{
    SavingShell() { SetBaseModel(new QfxBaseModel(this)); }
    bool SaveDocumentTo(const rtl::OUString& rPath, const rtl::OUString& rFilter, bool bLocation,
                        const orv::Sequence<beans::PropertyValue>& rFilterData) override
    {
        // Logs path, a space, the filter name, and " location" when the document is to live there.
        // With an empty filter the two spaces meet, so "/tmp/doc.odf" becomes "/tmp/doc.odf
        // location". The entry is made before mbFail is looked at, so failed saves are logged too.
        maSaved.push_back(rPath.toUtf8().getStr() + std::string(" ") + rFilter.toUtf8().getStr() +
                          (bLocation ? " location" : ""));
        maFilterData = rFilterData;
        // Copied during the save, because the shell's own flag holds only while the store is
        // running.
        mbSelectionOnly = IsSaveSelectionOnly();
        return !mbFail;
    }
    // This text reaches the caller as the message of the IOException when SaveDocumentTo returns
    // false.
    rtl::OUString GetSaveFailure() const override { return u"disk full"; }
    std::vector<std::string> maSaved;
    orv::Sequence<beans::PropertyValue> maFilterData;
    bool mbSelectionOnly = false;
    bool mbFail = false;
};

// One store argument naming the filter. The value goes in as an OUString because the model refuses
// a FilterName of another type.
beans::PropertyValue filterArg(const char16_t* pName)
{
    beans::PropertyValue a;
    a.Name = u"FilterName";
    a.Value <<= rtl::OUString(pName);
    return a;
}

TEST(BaseModel, StoresThroughTheShellAndKeepsTheLocation)
{
    SavingShell aShell;
    orv::Reference<frame::XStorable> xStore(aShell.GetModel(), orv::QUERY);
    ASSERT_TRUE(xStore.is());
    EXPECT_FALSE(xStore->hasLocation());
    // A document that was never stored under a URL has no place for store to write to.
    EXPECT_THROW(xStore->store(), com::tav::quor::io::IOException);

    aShell.SetModified(true);
    xStore->storeToURL(u"file:///tmp/copy.mml", {filterArg(u"MathML")});
    EXPECT_FALSE(xStore->hasLocation());
    EXPECT_TRUE(aShell.IsModified()); // a copy leaves the document as it is

    // Unlike storeToURL, this adopts the URL as the document's location and clears the modified
    // mark. Without arguments the shell receives an empty filter name.
    xStore->storeAsURL(u"file:///tmp/doc.odf", {});
    EXPECT_EQ(xStore->getLocation(), rtl::OUString(u"file:///tmp/doc.odf"));
    EXPECT_FALSE(aShell.IsModified());
    aShell.SetModified(true);
    xStore->store();
    EXPECT_FALSE(aShell.IsModified());
    EXPECT_EQ(aShell.maSaved,
              (std::vector<std::string>{"/tmp/copy.mml MathML", "/tmp/doc.odf  location",
                                        "/tmp/doc.odf  location"}));

    // Failures say why and change nothing.
    aShell.SetModified(true);
    aShell.mbFail = true;
    try
    {
        // Written as try and catch because the message is examined too. The line after it reports
        // a store that wrongly succeeds.
        xStore->storeAsURL(u"file:///tmp/other.odf", {});
        ADD_FAILURE() << "no error";
    }
    catch (const com::tav::quor::io::IOException& e)
    {
        EXPECT_EQ(e.Message, rtl::OUString(u"disk full"));
    }
    // Location and mark may change only after the shell has saved. Otherwise a later store would
    // go to other.odf, which was never written.
    EXPECT_EQ(xStore->getLocation(), rtl::OUString(u"file:///tmp/doc.odf"));
    EXPECT_TRUE(aShell.IsModified());
    aShell.mbFail = false;
    // Another scheme, a bare path and an empty string: only file URLs are accepted for storing.
    for (const char16_t* pURL : {u"http://example.org/a.odf", u"/tmp/a.odf", u""})
        EXPECT_THROW(xStore->storeToURL(pURL, {}), com::tav::quor::io::IOException);
    beans::PropertyValue aBad;
    aBad.Name = u"FilterName";
    aBad.Value <<= sal_Int32(3);
    EXPECT_THROW(xStore->storeToURL(u"file:///tmp/b.odf", {aBad}), com::tav::quor::io::IOException);
    // Three good stores and the failed one to other.odf make 4. The refused URLs and the mistyped
    // filter name add nothing, so they were turned down before the shell was called.
    EXPECT_EQ(aShell.maSaved.size(), 4u);
    beans::PropertyValue aBadData;
    aBadData.Name = u"FilterData";
    aBadData.Value <<= rtl::OUString(u"Width=800");
    // FilterData must be a sequence of property values. A string is refused, again before the
    // shell is called, and the count stays at 4.
    EXPECT_THROW(xStore->storeToURL(u"file:///tmp/b.odf", {aBadData}),
                 com::tav::quor::io::IOException);
    EXPECT_EQ(aShell.maSaved.size(), 4u);

    aShell.SetReadOnly(true);
    EXPECT_TRUE(xStore->isReadonly());
    // The location is known and the shell would save, so it is the read-only state alone that
    // stops this store.
    EXPECT_THROW(xStore->store(), com::tav::quor::io::IOException);

    // A plain shell cannot save, and says so.
    CountedShell aPlain;
    orv::Reference<frame::XStorable> xPlain(aPlain.GetModel(), orv::QUERY);
    EXPECT_THROW(xPlain->storeToURL(u"file:///tmp/c.odf", {}), com::tav::quor::io::IOException);
}

TEST(BaseModel, StoreHandsTheFilterDataToTheShell)
{
    SavingShell aShell;
    orv::Reference<frame::XStorable> xStore(aShell.GetModel(), orv::QUERY);
    beans::PropertyValue aWidth;
    aWidth.Name = u"Width";
    aWidth.Value <<= sal_Int32(800);
    beans::PropertyValue aData;
    aData.Name = u"FilterData";
    // The options are nested: a sequence of property values packed as the value of a single
    // argument. The shell gets the inner sequence, already unpacked.
    aData.Value <<= orv::Sequence<beans::PropertyValue>{aWidth};
    xStore->storeToURL(u"file:///tmp/deck.html", {filterArg(u"brevant_graphic_HTML"), aData});
    ASSERT_EQ(aShell.maFilterData.getLength(), 1);
    EXPECT_EQ(aShell.maFilterData[0].Name, rtl::OUString(u"Width"));
    sal_Int32 nWidth = 0;
    // Extraction succeeds only if the number arrived with a fitting type. nWidth starts at 0, so
    // 800 must come from the argument.
    EXPECT_TRUE(aShell.maFilterData[0].Value >>= nWidth);
    EXPECT_EQ(nWidth, 800);
    // Without it the filter's defaults apply.
    xStore->storeToURL(u"file:///tmp/deck.html", {filterArg(u"brevant_graphic_HTML")});
    // The second store overwrites the recorded data with an empty sequence, so the width of the
    // first one is not carried over.
    EXPECT_EQ(aShell.maFilterData.getLength(), 0);
}

TEST(BaseModel, StoreTellsTheShellWhetherOnlyTheSelectionIsAskedFor)
{
    SavingShell aShell;
    orv::Reference<frame::XStorable> xStore(aShell.GetModel(), orv::QUERY);
    beans::PropertyValue aOnly;
    aOnly.Name = u"SelectionOnly";
    aOnly.Value <<= true;
    xStore->storeToURL(u"file:///tmp/shapes.png", {filterArg(u"brevant_png_Export"), aOnly});
    // Looks at the copy taken inside SaveDocumentTo, as the shell's flag has been reset by the
    // time storeToURL returns.
    EXPECT_TRUE(aShell.mbSelectionOnly);
    // Only for that store.
    EXPECT_FALSE(aShell.IsSaveSelectionOnly());
    xStore->storeToURL(u"file:///tmp/slide.png", {filterArg(u"brevant_png_Export")});
    EXPECT_FALSE(aShell.mbSelectionOnly);
    aOnly.Value <<= rtl::OUString(u"yes");
    // SelectionOnly must be a real bool. The text "yes" is refused, not read as true or ignored.
    EXPECT_THROW(xStore->storeToURL(u"file:///tmp/x.png", {aOnly}),
                 com::tav::quor::io::IOException);
}

} // namespace
