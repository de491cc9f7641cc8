// The formula as an embedded object's document: its sub-storage written and read back, its
// picture, and its view in a container's window, typed into and ended with Escape.
#include <docsh.hxx>
#include <inplaceview.hxx>

#include <awtbridge/inplaceview.hxx>
#include <mathmodel.hxx>
#include <symbol.hxx>

#include <awtbridge/orvhelper.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/VerbDescriptor.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;

// The shell is created with a bare new and has no delete here: the constructor hands it to its
// model, and the destructor's dispose() ends that ownership. The members depend on their order,
// because the shell is built on aSymbols and xModel is taken from the shell.
struct EmbeddedFormula
{
    QmSymSetManager aSymbols;
    QmDocShell* pShell = new QmDocShell(aSymbols, QmDocShell::CreateMode::Embedded);
    rtl::Reference<QmModel> xModel{&pShell->GetModel()};

    EmbeddedFormula() { xModel->TakeObjectShell(); }
    // The body runs before the members are destroyed, so the model is disposed while the symbol
    // manager its shell was built on still exists.
    ~EmbeddedFormula() { xModel->dispose(); }
};

// An empty package opened for reading and writing, so one storage object can take a store and then
// serve the load, with no file path involved.
orv::Reference<embed::XStorage> newStorage()
{
    return storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                           embed::ElementModes::READWRITE);
}

// The object the view belongs to: it counts the requests to go back to running.
class Object : public cppo::WeakImplHelper<embed::XEmbeddedObject>
{
public:
    void changeState(sal_Int32 nState) override { aStates.push_back(nState); }
    // The same answer whatever changeState() was asked for: requests are recorded but not carried
    // out.
    sal_Int32 getCurrentState() override { return embed::EmbedStates::UI_ACTIVE; }
    orv::Sequence<sal_Int8> getClassID() override { return {}; }
    rtl::OUString getClassName() override { return {}; }
    orv::Sequence<embed::VerbDescriptor> getSupportedVerbs() override { return {}; }
    void setClientSite(const orv::Reference<embed::XInplaceClient>&) override {}
    orv::Reference<embed::XInplaceClient> getClientSite() override { return {}; }
    std::vector<sal_Int32> aStates;
};

// Sends one key event per char and leaves the key code at 0, so the character alone says what was
// typed; "b^2" gives three events. Each char is widened by itself, which suits ASCII text only.
void typeInto(Window& rWindow, const char* pText)
{
    for (const char* p = pText; *p; ++p)
        rWindow.KeyInput(KeyEvent(sal_Unicode(*p), KeyCode(0)));
}

TEST(EmbeddedFormula, TheFormulaIsWrittenToItsStorageAndReadBack)
{
    const auto xStorage = newStorage();
    {
        // The writing document lives in its own block and is disposed before the reading starts,
        // so the text read back can have come only from the storage.
        EmbeddedFormula aFormula;
        aFormula.pShell->SetFormulaText(u"x over y");
        aFormula.xModel->storeToStorage(xStorage, {});
    }
    for (const char16_t* pName : {u"content.xml", u"settings.xml", u"meta.xml"})
        EXPECT_TRUE(xStorage->hasByName(pName)) << rtl::OUString(pName);
    EmbeddedFormula aRead;
    aRead.xModel->loadFromStorage(xStorage, {});
    EXPECT_EQ(aRead.pShell->GetFormulaText(), u"x over y");

    // A content stream that is no formula changes nothing.
    const auto xBad = newStorage();
    const auto xStream = xBad->openStreamElement(u"content.xml", embed::ElementModes::READWRITE);
    // Two bytes, an opened tag that never ends, can't be parsed as XML. The output is closed
    // before the load so that the stream is complete when it is read.
    xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>{'<', 'x'});
    xStream->getOutputStream()->closeOutput();
    EXPECT_THROW(aRead.xModel->loadFromStorage(xBad, {}), com::tav::quor::io::IOException);
    EXPECT_EQ(aRead.pShell->GetFormulaText(), u"x over y");
}

TEST(EmbeddedFormula, ThePictureIsAPNGOfTheFormulasOwnSize)
{
    EmbeddedFormula aFormula;
    aFormula.pShell->SetFormulaText(u"x over y");
    const awt::Size aSize = aFormula.xModel->getVisualAreaSize(1);
    EXPECT_GT(aSize.Height, aSize.Width) << "a fraction is taller than wide";
    const embed::VisualRepresentation aPicture =
        aFormula.xModel->getPreferredVisualRepresentation(1);
    EXPECT_EQ(aPicture.Flavor.MimeType, u"image/png");
    orv::Sequence<sal_Int8> aBytes;
    ASSERT_TRUE(aPicture.Data >>= aBytes);
    Bitmap aBitmap;
    ASSERT_TRUE(DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray()),
                                  aBytes.getLength(), aBitmap));
    Bitmap::ScopedReadAccess pAcc(aBitmap);
    // Both loops stop at the first dark pixel. A red part below 100 counts as ink, so a blank
    // white picture, with 255 all over, fails.
    bool bInk = false;
    for (long y = 0; y < pAcc->Height() && !bInk; ++y)
        for (long x = 0; x < pAcc->Width() && !bInk; ++x)
            bInk = pAcc->GetColor(y, x).GetRed() < 100;
    EXPECT_TRUE(bInk) << "the formula is drawn";
}

TEST(EmbeddedFormula, TheViewTakesTypingAndEscapeAsksTheObjectToEnd)
{
    EmbeddedFormula aFormula;
    aFormula.pShell->SetFormulaText(u"a");
    auto pParent = std::make_unique<WorkWindow>(nullptr);
    pParent->SetOutputSizePixel(Size(400, 300));
    rtl::Reference<Object> xObject(new Object);
    // The rectangle is x, y, width and height in the parent's pixels, so 10, 20, 100, 50 places
    // the picture window at (10, 20) with a size of 100 by 50.
    aFormula.xModel->showInplaceView(ZAVOrvHelper::GetInterface(pParent.get()),
                                     awt::Rectangle{10, 20, 100, 50}, xObject.get());
    awtbridge::InplaceEditView* pView = aFormula.xModel->GetInplaceView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetPictureWindow().GetPosPixel(), Point(10, 20));
    EXPECT_EQ(pView->GetPictureWindow().GetSizePixel(), Size(100, 50));
    // the command line along the window's bottom, the whole text selected to be typed over
    EXPECT_EQ(pView->GetLine().GetPosPixel().Y() + pView->GetLine().GetSizePixel().Height(), 300);
    // Since the old text "a" is selected, the first key replaces it and the result is "b^2", not
    // "ab^2".
    typeInto(pView->GetLine(), "b^2");
    EXPECT_EQ(aFormula.pShell->GetFormulaText(), u"b^2");
    EXPECT_TRUE(aFormula.xModel->isModified()) << "the container learns of the edit";

    pView->GetLine().KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    EXPECT_TRUE(xObject->aStates.empty()) << "not inside the key's handler";
    // The key handler left the request pending; handling the waiting events delivers it, and the
    // comparison then allows exactly one entry.
    Application::Reschedule(true);
    EXPECT_EQ(xObject->aStates, std::vector<sal_Int32>{embed::EmbedStates::RUNNING});

    aFormula.xModel->hideInplaceView();
    EXPECT_FALSE(aFormula.xModel->isInplaceViewShown());
    EXPECT_EQ(pParent->GetChildCount(), 0u);
}

TEST(EmbeddedFormula, AContainerWindowThatGoesFirstTakesTheViewsWindows)
{
    EmbeddedFormula aFormula;
    auto pParent = std::make_unique<WorkWindow>(nullptr);
    aFormula.xModel->showInplaceView(ZAVOrvHelper::GetInterface(pParent.get()),
                                     awt::Rectangle{0, 0, 50, 50}, nullptr);
    // The parent is destroyed while the view is still shown, so the hideInplaceView() after it has
    // to work with child windows that are already gone.
    pParent.reset();
    aFormula.xModel->hideInplaceView();
    EXPECT_FALSE(aFormula.xModel->isInplaceViewShown());
    // A window of another office refuses the view.
    EXPECT_THROW(aFormula.xModel->showInplaceView(nullptr, awt::Rectangle{}, nullptr),
                 com::tav::quor::lang::IllegalArgumentException);
}
} // namespace
