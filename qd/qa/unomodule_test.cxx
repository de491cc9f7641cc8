// The module's implementation table as the registry receives it, the creation flags of its
// document factories, and the weak list of automation objects.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unomodule.hxx>
#include <unoapi/weakapiobjectlist.hxx>

#include <cppo/implbase.hxx>
#include <office/registry.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/beans/XPropertyAccess.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>

#include <gtest/gtest.h>

namespace
{
namespace unomoduletest
{
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

// The copy into std::string happens in the same expression as toUtf8(), because the view points
// into a temporary that is gone once the statement ends.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

TEST(ModuleEntry, WritesEveryImplementationWithItsServicesInOrder)
{
    const auto xRegistry = office::createSimpleRegistry();
    // The root key is fetched only after this call, since WriteModuleInfo writes its entries below
    // that key and the checks read them back from it.
    xRegistry->open(OUString(), false, true);
    const auto xRoot = xRegistry->getRootKey();
    EXPECT_TRUE(qd::WriteModuleInfo(xRoot));
    struct Case
    {
        const char* pImplementation;
        std::vector<std::string> aServices;
    };
    // The service lists are compared as vectors, so a missing, additional or swapped name fails.
    // Each list must follow the order in which getKeyNames returns the keys.
    const Case aCases[] = {
        {"com.tav.quor.comp.draw.QdHtmlOptionsDialog",
         {"com.tav.quor.ui.dialog.FilterOptionsDialog"}},
        {"com.tav.quor.comp.Draw.DrawingDocument",
         {"com.tav.quor.drawing.DrawingDocument", "com.tav.quor.drawing.DrawingDocumentFactory"}},
        {"com.tav.quor.comp.Draw.PresentationDocument",
         {"com.tav.quor.drawing.DrawingDocumentFactory",
          "com.tav.quor.presentation.PresentationDocument"}},
        {"com.tav.quor.comp.Draw.DrawingModule", {"com.tav.quor.drawing.ModuleDispatcher"}},
        {"qd::RandomAnimationNode", {"com.tav.quor.comp.qd.RandomAnimationNode"}},
        {"com.tav.quor.comp.Draw.framework.ResourceId",
         {"com.tav.quor.drawing.framework.ResourceId"}},
        {"com.tav.quor.comp.Draw.PresenterCanvasFactory", {"com.tav.quor.rendering.Canvas"}},
        {"com.tav.quor.comp.Draw.PresenterHelper", {"com.tav.quor.drawing.PresenterHelper"}},
        {"com.tav.quor.comp.Draw.PresenterPreviewCache",
         {"com.tav.quor.drawing.PresenterPreviewCache"}},
        {"com.tav.quor.comp.Draw.PresenterTextView", {"com.tav.quor.drawing.PresenterTextView"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pImplementation);
        // For "qd::RandomAnimationNode" the key is "/qd::RandomAnimationNode/ORV/SERVICES". Each
        // service is a subkey below it.
        const auto xServices =
            xRoot->openKey("/" + OUString::createFromAscii(c.pImplementation) + "/ORV/SERVICES");
        // A fatal check, because the loop below dereferences the key. A missing entry therefore
        // ends the whole test and the remaining cases are not run.
        ASSERT_TRUE(xServices.is());
        std::vector<std::string> aNames;
        // Key names carry their path, so only the part after the last slash is kept: a name ending
        // in "/SERVICES/com.tav.quor.rendering.Canvas" gives "com.tav.quor.rendering.Canvas".
        // Without a slash lastIndexOf returns -1, and the copy from 0 keeps the whole name.
        for (const OUString& rName : xServices->getKeyNames())
            aNames.push_back(s(rName.copy(rName.lastIndexOf('/') + 1)));
        EXPECT_EQ(c.aServices, aNames);
    }
    // without a key nothing is written, and that is no failure
    EXPECT_TRUE(qd::WriteModuleInfo({}));
}

/** A service manager that makes nothing: the factories only keep it. */
struct NoServices : cppo::WeakImplHelper<lang::XMultiServiceFactory>
{
    orv::Reference<orv::XInterface> createInstance(const OUString&) override { return {}; }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString&, const orv::Sequence<orv::Any>&) override
    {
        return {};
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
};

TEST(ModuleEntry, HandsOutFactoriesByImplementationNameOnly)
{
    const orv::Reference<lang::XMultiServiceFactory> xManager(new NoServices);
    struct Case
    {
        const char* pImplementation;
        // True expects a factory that answers to XSingleServiceFactory, false one that answers to
        // XSingleComponentFactory. The two checks below also require that the other interface is
        // absent, so no factory may offer both.
        bool bOldKind;
    };
    for (const Case& c :
         {Case{"com.tav.quor.comp.Draw.PresentationDocument", true},
          Case{"com.tav.quor.comp.draw.QdHtmlOptionsDialog", true},
          Case{"com.tav.quor.comp.Draw.DrawingModule", true}, Case{"qd::RandomAnimationNode", true},
          Case{"com.tav.quor.comp.Draw.framework.BasicViewFactory", false}})
    {
        SCOPED_TRACE(c.pImplementation);
        const auto xFactory = qd::GetModuleFactory(c.pImplementation, xManager);
        ASSERT_TRUE(xFactory.is());
        EXPECT_EQ(c.bOldKind,
                  orv::Reference<lang::XSingleServiceFactory>(xFactory, orv::QUERY).is());
        EXPECT_EQ(!c.bOldKind,
                  orv::Reference<lang::XSingleComponentFactory>(xFactory, orv::QUERY).is());
        // Comparing against a std::string makes this a comparison of contents, not of char
        // pointers. QUERY_THROW raises an exception if the factory lacks XServiceInfo, instead of
        // calling through an empty reference.
        EXPECT_EQ(c.pImplementation,
                  s(orv::Reference<lang::XServiceInfo>(xFactory, orv::QUERY_THROW)
                        ->getImplementationName()));
        // A known name is not enough: without a service manager the result is an empty reference.
        EXPECT_FALSE(qd::GetModuleFactory(c.pImplementation, {}).is());
    }
    EXPECT_FALSE(qd::GetModuleFactory("com.tav.quor.comp.Draw.NoSuchThing", xManager).is());
    // A null name is accepted as input and gives no factory, just like an unknown name.
    EXPECT_FALSE(qd::GetModuleFactory(nullptr, xManager).is());

    // the presentation's factory makes a new presentation each time
    const orv::Reference<lang::XSingleServiceFactory> xDocuments(
        qd::GetModuleFactory("com.tav.quor.comp.Draw.PresentationDocument", xManager),
        orv::QUERY_THROW);
    const auto xFirst = xDocuments->createInstance();
    const auto xSecond = xDocuments->createInstance();
    // References compare by object identity, so this proves two separate documents rather than one
    // shared instance.
    EXPECT_NE(xFirst, xSecond);
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xFirst, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.presentation.PresentationDocument"));
    // Both documents were created here, so both are disposed here. Each is queried for XComponent
    // first, because createInstance returns a plain XInterface.
    for (const auto& x : {xFirst, xSecond})
        orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
}

// This program has no dialog library beside it: the options dialog cancels and keeps the
// filter data it was given.
TEST(ModuleEntry, TheHtmlOptionsDialogCancelsWithoutItsDialogLibrary)
{
    namespace dialogs = com::tav::quor::ui::dialogs;
    namespace beans = com::tav::quor::beans;
    const orv::Reference<lang::XMultiServiceFactory> xManager(new NoServices);
    const orv::Reference<lang::XSingleServiceFactory> xFactory(
        qd::GetModuleFactory("com.tav.quor.comp.draw.QdHtmlOptionsDialog", xManager),
        orv::QUERY_THROW);
    const orv::Reference<dialogs::XExecutableDialog> xDialog(xFactory->createInstance(),
                                                             orv::QUERY_THROW);
    // Queried from the dialog itself, so the values set here and read back after execute() belong
    // to the same object.
    const orv::Reference<beans::XPropertyAccess> xAccess(xDialog, orv::QUERY_THROW);
    beans::PropertyValue aWidth;
    aWidth.Name = u"Width";
    aWidth.Value <<= sal_Int32(800);
    beans::PropertyValue aData;
    aData.Name = u"FilterData";
    // The filter data is nested: the outer property "FilterData" holds a sequence of properties,
    // here the single entry Width = 800. The pointer and the count 1 build a sequence from one
    // element.
    aData.Value <<= orv::Sequence<beans::PropertyValue>(&aWidth, 1);
    xAccess->setPropertyValues(orv::Sequence<beans::PropertyValue>(&aData, 1));
    xDialog->setTitle(u"Publish");
    EXPECT_EQ(dialogs::ExecutableDialogResults::CANCEL, xDialog->execute());
    const orv::Sequence<beans::PropertyValue> aDescriptor = xAccess->getPropertyValues();
    // The length is asserted before element 0 is read, here and for the inner sequence, because
    // indexing an empty sequence is not allowed.
    ASSERT_EQ(1, aDescriptor.getLength());
    orv::Sequence<beans::PropertyValue> aKept;
    ASSERT_TRUE(aDescriptor[0].Value >>= aKept);
    ASSERT_EQ(1, aKept.getLength());
    sal_Int32 nWidth = 0;
    // Extraction returns false when the Any holds another type, and nWidth starts at 0, so only a
    // value that really came back as 800 passes.
    EXPECT_TRUE((aKept[0].Value >>= nWidth) && nWidth == 800);
}

/** A document made with the flags, and its shell. */
qd::DrawDocShell* shellOf(const orv::Reference<orv::XInterface>& xModel)
{
    // Yields null when the interface is not backed by a QdXBrevantDocument, and shellOf passes
    // that on as a null shell. The returned pointer holds no reference, so callers use it before
    // they dispose the model.
    QdXBrevantDocument* pModel = QdXBrevantDocument::getImplementation(xModel);
    return pModel ? pModel->GetDocShell() : nullptr;
}

TEST(ModuleEntry, CreationFlagsChooseTheCreateMode)
{
    struct Case
    {
        sal_uInt64 nFlags;
        sal_uInt16 nCreateMode;
    };
    // Among these cases only CREATE_EMBEDDED changes the mode, from 1 to 0. CREATE_NO_MACROS makes
    // no difference alone or combined, and the bit 0x100 leaves the mode at 1.
    for (const Case& c : {Case{0, 1}, Case{qd::CREATE_EMBEDDED, 0}, Case{qd::CREATE_NO_MACROS, 1},
                          Case{qd::CREATE_EMBEDDED | qd::CREATE_NO_MACROS, 0}, Case{0x100, 1}})
    {
        SCOPED_TRACE(c.nFlags);
        // Both creation functions share one signature, so the same checks run through a function
        // pointer, which also tells the two apart when the document type is compared.
        for (auto* pMake : {&qd::CreatePresentationDocument, &qd::CreateDrawingDocument})
        {
            const auto xModel = pMake({}, c.nFlags);
            qd::DrawDocShell* pShell = shellOf(xModel);
            ASSERT_NE(nullptr, pShell);
            EXPECT_EQ(c.nCreateMode, pShell->GetCreateMode());
            EXPECT_EQ(pMake == &qd::CreatePresentationDocument ? DOCUMENT_TYPE_IMPRESS
                                                               : DOCUMENT_TYPE_DRAW,
                      pShell->GetDocumentType());
            // Comes last in the round, since pShell was obtained from this model and is read in
            // the checks above.
            orv::Reference<lang::XComponent>(xModel, orv::QUERY_THROW)->dispose();
        }
    }
}

// A minimal component for the list tests. It counts dispose() calls and ignores listeners, so
// nothing but the test's own references decides how long it lives.
struct Thing : cppo::WeakImplHelper<lang::XComponent>
{
    void dispose() override { ++nDisposed; }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    int nDisposed = 0;
};

orv::Reference<orv::XInterface> strong(Thing* p)
{
    // Thing inherits XInterface along more than one base, so a direct conversion would be
    // ambiguous. Going through OWeakObject picks one path, and a null pointer gives an empty
    // reference.
    return orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(p));
}

orv::WeakReferenceHelper weak(const rtl::Reference<Thing>& x)
{
    // The strong reference is a temporary that is released on return, so the result does not keep
    // the object alive.
    return orv::WeakReferenceHelper(strong(x.get()));
}

bool isThing(const orv::WeakReferenceHelper& rElement, void* pData)
{
    // The void pointer must have been made from a Thing*, as xC.get() is, for the cast back to be
    // valid. An element whose object has died yields an empty reference and so matches no live
    // Thing.
    return rElement.get() == strong(static_cast<Thing*>(pData));
}

TEST(WeakApiObjectList, KeepsEachLiveObjectOnce)
{
    WeakApiObjectList aList;
    rtl::Reference<Thing> xA(new Thing), xB(new Thing);
    aList.Insert(weak(xA));
    // The second insertion of the same object is ignored, which leaves xA and xB and a size of 2.
    aList.Insert(weak(xA));
    aList.Insert(weak(xB));
    EXPECT_EQ(2u, aList.size());
    aList.Remove(weak(xA));
    EXPECT_EQ(1u, aList.size());

    // a dead element drops out on the next walk
    rtl::Reference<Thing> xC(new Thing);
    aList.Insert(weak(xC));
    // This drops the last strong reference to the object, yet size() still counts its entry: the
    // list holds the dead xB and the live xC, so 2.
    xB.clear();
    EXPECT_EQ(2u, aList.size());
    // Insert walks the list, removes the dead entry and appends xA. One out and one in keeps the
    // size at 2, now with xC and xA.
    aList.Insert(weak(xA));
    EXPECT_EQ(2u, aList.size());

    orv::WeakReferenceHelper aFound;
    EXPECT_TRUE(aList.FindFirst(aFound, xC.get(), &isThing));
    EXPECT_EQ(strong(xC.get()), aFound.get());
    rtl::Reference<Thing> xStranger(new Thing);
    // A failed search leaves the output argument untouched, so aFound still refers to xC from the
    // search before. Callers must go by the return value, not by aFound.
    EXPECT_FALSE(aList.FindFirst(aFound, xStranger.get(), &isThing));
    EXPECT_EQ(strong(xC.get()), aFound.get());
}

TEST(WeakApiObjectList, FindsNothingInAnEmptyListAndDisposesOnlyLiveObjects)
{
    WeakApiObjectList aList;
    orv::WeakReferenceHelper aFound;
    rtl::Reference<Thing> xA(new Thing);
    EXPECT_FALSE(aList.FindFirst(aFound, xA.get(), &isThing));
    EXPECT_FALSE(aFound.get().is());

    rtl::Reference<Thing> xDead(new Thing);
    aList.Insert(weak(xA));
    aList.Insert(weak(xDead));
    xDead.clear();
    // The list now has one live and one dead entry. The dead one is skipped, and xA is disposed
    // exactly once.
    aList.DisposeAll();
    EXPECT_EQ(1, xA->nDisposed);
    // disposing walks without dropping
    EXPECT_EQ(2u, aList.size());
    // xDead was cleared above, so weak(xDead) wraps a null pointer. Two references that lead to no
    // object count as equal, while a live object and an empty reference do not.
    EXPECT_TRUE(WeakReferencesEqual(orv::WeakReferenceHelper(), weak(xDead)));
    EXPECT_FALSE(WeakReferencesEqual(weak(xA), orv::WeakReferenceHelper()));
}
TEST(PageCollection, TheFirstSlideOfAnEmptyDocumentComesWithItsHandoutAndNotesPages)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    // clipboard content: asking for the pages makes none
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CompleteNewOrLoad(NEW_DOC);
    // The model works on aDoc through a plain pointer, so aDoc is declared first and outlives it.
    rtl::Reference<QdXBrevantDocument> xModel(new QdXBrevantDocument(&aDoc, true));
    const auto xSlides =
        orv::Reference<drawing::XDrawPagesSupplier>(xModel.get())->getPageCollection();
    ASSERT_EQ(0, xSlides->getCount());
    ASSERT_EQ(0, aDoc.GetPageCount());

    ASSERT_TRUE(xSlides->insertNewPageAt(0).is());
    // The two counts differ on purpose: the collection counts slides only, while the document
    // counts every page, so one slide means three pages.
    EXPECT_EQ(1, xSlides->getCount());
    ASSERT_EQ(3, aDoc.GetPageCount());
    // The handout page stays at index 0, then each slide is followed by its notes page. Slide n,
    // counted from 0, is at 2n + 1 and its notes at 2n + 2, so slide 1 is page 3 with notes at 4.
    EXPECT_EQ(PK_HANDOUT, static_cast<QdPage*>(aDoc.GetPage(0))->GetPageKind());
    EXPECT_EQ(PK_STANDARD, static_cast<QdPage*>(aDoc.GetPage(1))->GetPageKind());
    EXPECT_EQ(PK_NOTES, static_cast<QdPage*>(aDoc.GetPage(2))->GetPageKind());
    // the next slide follows the first and its notes page
    ASSERT_TRUE(xSlides->insertNewPageAt(5).is());
    // Position 5 lies beyond the single existing slide, yet the insertion succeeds and the slide
    // goes to the end. Only a slide and its notes page are added, with no second handout: 3 + 2 =
    // 5.
    ASSERT_EQ(5, aDoc.GetPageCount());
    EXPECT_EQ(PK_STANDARD, static_cast<QdPage*>(aDoc.GetPage(3))->GetPageKind());
    EXPECT_EQ(PK_NOTES, static_cast<QdPage*>(aDoc.GetPage(4))->GetPageKind());
    xModel->dispose();
}
} // namespace unomoduletest
} // namespace
