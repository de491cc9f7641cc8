// The package resolvers: pictures of a package as graphics (one name per picture, kept while a
// reader or the model holds it) written back into another package; embedded objects of the
// model's container by their package names; bad names refused without a change.
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xmleohlp.hxx>
#include <shapekit/xmlgraphichelper.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/document/XGraphicObjectResolver.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Turns a string into UTF-8 so that it can be streamed into a failure message.
std::string u8(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

constexpr sal_Int32 READWRITE = embed::ElementModes::READWRITE;

// Each call makes a new empty package, so a folder found in one can only have been put there by
// the test that holds it.
orv::Reference<embed::XStorage> newStorage()
{
    return storagekit::createStorageObject(QotZipStorage::CreateEmpty(), READWRITE);
}

// Every pixel has the one colour, so two calls with the same value give equal pictures and
// different values give different ones.
Graphic solid(sal_uInt32 nColour)
{
    Bitmap aBitmap(Size(3, 2), 24);
    aBitmap.Erase(Color(nColour));
    return Graphic(aBitmap);
}

// An empty folder name puts the stream at the root of the package. Otherwise the folder is opened
// for writing, which creates it when the package does not have it yet.
void putStream(const orv::Reference<embed::XStorage>& xStorage, const OUString& rFolder,
               const OUString& rName, const std::vector<sal_uInt8>& rBytes)
{
    orv::Reference<embed::XStorage> xFolder =
        rFolder.isEmpty() ? xStorage : xStorage->openStorageElement(rFolder, READWRITE);
    orv::Reference<io::XStream> xStream = xFolder->openStreamElement(rName, READWRITE);
    xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>(
        reinterpret_cast<const sal_Int8*>(rBytes.data()), sal_Int32(rBytes.size())));
}

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. After a failed encoding the test goes on with whatever the vector holds.
std::vector<sal_uInt8> png(const Graphic& rGraphic)
{
    std::vector<sal_uInt8> aPNG;
    EXPECT_TRUE(EncodeBitmapToPNG(rGraphic.GetBitmap(), aPNG));
    return aPNG;
}

// QUERY_THROW makes a helper without the resolver interface fail here, before a test can call
// through an empty reference. The model is optional; without it the resolver has only pictures
// held by readers to go by.
orv::Reference<document::XGraphicObjectResolver>
graphicHelper(QvXMLGraphicHelperMode eMode, const orv::Reference<embed::XStorage>& xStorage,
              const QdrModel* pModel = nullptr)
{
    return {QvXMLGraphicHelper_createInstance(eMode, xStorage, pModel), orv::QUERY_THROW};
}

// Follows one picture from a package to its name, and from the name into a second package, then
// decodes the written stream to compare the pixels.
TEST(GraphicResolver, APackagesPictureIsOneGraphicWrittenIntoAnotherPackage)
{
    const Graphic aRed = solid(0xCC2211);
    const orv::Reference<embed::XStorage> xSource = newStorage();
    putStream(xSource, u"Pictures", u"red.png", png(aRed));
    // The same pixels under a second stream name: both must resolve to one URL, since the name
    // comes from the picture and not from its path.
    putStream(xSource, u"Pictures", u"again.png", png(aRed));
    putStream(xSource, u"", u"top.png", png(solid(0x0000FF)));

    const auto xReader = graphicHelper(QvXMLGraphicHelperMode::Read, xSource);
    const OUString aURL = xReader->resolveGraphicObjectURL(u"Pictures/red.png");
    EXPECT_TRUE(aURL.startsWith(qvx::GRAPHIC_OBJECT_URL_PREFIX)) << u8(aURL);
    // one picture, one name, however the package names or stores it
    EXPECT_EQ(aURL, xReader->resolveGraphicObjectURL(u"./Pictures/red.png"));
    EXPECT_EQ(aURL, xReader->resolveGraphicObjectURL(u"Pictures/again.png"));
    const OUString aBlue = xReader->resolveGraphicObjectURL(u"top.png");
    EXPECT_NE(aURL, aBlue);
    // The name computed from the graphic in memory equals the one from the package, so encoding to
    // PNG and decoding again does not alter what the name is made from.
    EXPECT_EQ(aURL, qvx::GraphicObjectURL(aRed));
    Graphic aFound;
    // No model is passed, so the picture is found only because xReader is still alive and holds
    // it.
    ASSERT_TRUE(qvx::FindGraphicObject(aURL, nullptr, aFound));
    EXPECT_TRUE(aFound == aRed);

    const orv::Reference<embed::XStorage> xTarget = newStorage();
    // The writer gets no model either and depends on xReader in the same way. Releasing the reader
    // before this point would make the URL unknown to the writer.
    const auto xWriter = graphicHelper(QvXMLGraphicHelperMode::Write, xTarget);
    const OUString aWritten = xWriter->resolveGraphicObjectURL(aURL);
    // The stream name is built from what follows the colon in the URL: a URL ending in ":ID" is
    // written as "Pictures/ID.png".
    EXPECT_EQ(u"Pictures/" + aURL.copy(aURL.indexOf(u':') + 1) + u".png", aWritten);
    // Asking again for a picture already written gives the same package name and no second one.
    EXPECT_EQ(aWritten, xWriter->resolveGraphicObjectURL(aURL));
    // The 9 is the length of "Pictures/", which leaves the bare stream name to look up inside the
    // folder.
    const orv::Reference<io::XStream> xStream =
        xTarget->openStorageElement(u"Pictures", embed::ElementModes::READ)
            ->openStreamElement(aWritten.copy(9), embed::ElementModes::READ);
    OUString aMediaType;
    orv::Reference<beans::XPropertySet>(xStream, orv::QUERY_THROW)
        ->getPropertyValue(u"MediaType") >>= aMediaType;
    EXPECT_EQ(OUString(u"image/png"), aMediaType);
    orv::Sequence<sal_Int8> aBytes;
    // The count is only an upper limit, far above the size of a picture of 3 by 2 pixels; the
    // sequence takes the length actually read.
    xStream->getInputStream()->readBytes(aBytes, 1 << 20);
    Bitmap aBack;
    ASSERT_TRUE(DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray()),
                                  std::size_t(aBytes.getLength()), aBack));
    EXPECT_TRUE(Graphic(aBack) == aRed);
}

TEST(GraphicResolver, ANameLastsWhileAReaderOrAGraphicOfTheModelHoldsIt)
{
    const Graphic aGreen = solid(0x22AA33);
    const OUString aURL = qvx::GraphicObjectURL(aGreen);
    Graphic aFound;
    // Computing a URL does not register the picture. This check needs a colour that nothing still
    // alive in the process holds, so another test must not leave a holder of it behind.
    EXPECT_FALSE(qvx::FindGraphicObject(aURL, nullptr, aFound));
    {
        // The block bounds the life of the readers: xFirst is cleared by hand, xSecond goes at the
        // closing brace, and the next lookup must then fail.
        const orv::Reference<embed::XStorage> xSource = newStorage();
        putStream(xSource, u"Pictures", u"green.png", png(aGreen));
        auto xFirst = graphicHelper(QvXMLGraphicHelperMode::Read, xSource);
        const auto xSecond = graphicHelper(QvXMLGraphicHelperMode::Read, xSource);
        ASSERT_EQ(aURL, xFirst->resolveGraphicObjectURL(u"Pictures/green.png"));
        ASSERT_EQ(aURL, xSecond->resolveGraphicObjectURL(u"Pictures/green.png"));
        xFirst.clear();
        EXPECT_TRUE(qvx::FindGraphicObject(aURL, nullptr, aFound)); // the second holds it
    }
    EXPECT_FALSE(qvx::FindGraphicObject(aURL, nullptr, aFound));

    QdrModel aModel;
    QdrPage* pPage = aModel.AllocPage(false);
    aModel.InsertPage(pPage);
    pPage->InsertObject(new QdrGrafObj(aGreen, Rectangle(Point(0, 0), Size(100, 100))));
    // Both readers are gone by now, so it is the model passed here, with its graphic object on the
    // page, that supplies the picture.
    ASSERT_TRUE(qvx::FindGraphicObject(aURL, &aModel, aFound));
    EXPECT_TRUE(aFound == aGreen);
    // a writer of the model's document finds it there
    const orv::Reference<embed::XStorage> xTarget = newStorage();
    EXPECT_TRUE(graphicHelper(QvXMLGraphicHelperMode::Write, xTarget, &aModel)
                    ->resolveGraphicObjectURL(aURL)
                    .startsWith(u"Pictures/"));
}

TEST(GraphicResolver, BadNamesAndMissingStoragesAreRefusedWithoutAChange)
{
    const orv::Reference<embed::XStorage> xSource = newStorage();
    // This stream exists and has a fitting name, but its bytes are no picture. It makes
    // "Pictures/text.png" fail on decoding, where the missing names fail on lookup.
    putStream(xSource, u"Pictures", u"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    const auto xReader = graphicHelper(QvXMLGraphicHelperMode::Read, xSource);
    // The names cover an empty one, a step to the parent, a folder without a stream, a second
    // folder level, a backslash, a missing stream, a missing folder and a folder named as if it
    // were a stream.
    for (const char16_t* pBad :
         {u"", u"../x.png", u"Pictures/", u"Pictures/a/b.png", u"./", u"Pictures\\x.png",
          u"Pictures/missing.png", u"Missing/x.png", u"Pictures/text.png", u"Pictures"})
        EXPECT_THROW(xReader->resolveGraphicObjectURL(pBad), lang::IllegalArgumentException)
            << u8(pBad);

    const orv::Reference<embed::XStorage> xTarget = newStorage();
    const auto xWriter = graphicHelper(QvXMLGraphicHelperMode::Write, xTarget);
    // A writer takes object URLs, so a package path is refused, as are the prefix with no id and
    // an id that no reader or model holds.
    for (const char16_t* pBad : {u"", u"Pictures/x.png", u"vnd.tav.quor.GraphicObject:",
                                 u"vnd.tav.quor.GraphicObject:0123456789abcdef"})
        EXPECT_THROW(xWriter->resolveGraphicObjectURL(pBad), lang::IllegalArgumentException)
            << u8(pBad);
    // The picture has to be found before the folder is created; otherwise a refused name would
    // leave an empty "Pictures" in the target.
    EXPECT_FALSE(xTarget->hasByName(u"Pictures"));

    // without a storage nothing is resolved, until one is given, once
    const auto xLate = graphicHelper(QvXMLGraphicHelperMode::Read, {});
    EXPECT_THROW(xLate->resolveGraphicObjectURL(u"Pictures/text.png"),
                 lang::IllegalArgumentException);
    orv::Reference<lang::XInitialization> xInit(xLate, orv::QUERY_THROW);
    // An argument of the wrong type is refused without using up the one initialization, since the
    // call with a storage below still succeeds.
    EXPECT_THROW(xInit->initialize({orv::Any(sal_Int32(1))}), lang::IllegalArgumentException);
    // The stream is added after xLate was created but before it gets the storage, so the lookup
    // finds it at the time of the call.
    putStream(xSource, u"Pictures", u"dot.png", png(solid(0x101010)));
    xInit->initialize({orv::Any(xSource)});
    EXPECT_TRUE(xLate->resolveGraphicObjectURL(u"Pictures/dot.png").getLength() > 0);
    // A second initialization is refused even with the very same storage.
    EXPECT_THROW(xInit->initialize({orv::Any(xSource)}), lang::IllegalArgumentException);
}

// A document whose embedded objects live in a container over its storage.
class EmbeddingDocument : public comphelper::IEmbeddedHelper
{
public:
    explicit EmbeddingDocument(const orv::Reference<embed::XStorage>& xStorage)
        : mxStorage(xStorage), maContainer(xStorage)
    {
    }
    // The interface wants a const method that returns a container the caller may change, which is
    // why the member behind it is mutable.
    comphelper::EmbeddedObjectContainer& getEmbeddedObjectContainer() const override
    {
        return maContainer;
    }
    orv::Reference<embed::XStorage> getStorage() const override { return mxStorage; }

private:
    orv::Reference<embed::XStorage> mxStorage;
    mutable comphelper::EmbeddedObjectContainer maContainer;
};

// The model is taken by reference because the helper reaches the document's container through it.
// The storage may be empty, as it is for the readers below.
orv::Reference<document::XEmbeddedObjectResolver>
objectHelper(QvXMLEmbeddedObjectHelperMode eMode, QdrModel& rModel,
             const orv::Reference<embed::XStorage>& xStorage)
{
    return {QvXMLEmbeddedObjectHelper_createInstance(eMode, rModel, xStorage), orv::QUERY_THROW};
}

TEST(EmbeddedObjectResolver, ObjectsOfThePackageAreTheContainersAndTheirDataIsCopied)
{
    // This model has no document set, so creating the helper already throws; no resolver comes
    // into being.
    QdrModel aBare;
    EXPECT_THROW(objectHelper(QvXMLEmbeddedObjectHelperMode::Read, aBare, {}),
                 lang::DisposedException);

    const orv::Reference<embed::XStorage> xDocumentStorage = newStorage();
    // An embedded object is a folder of the document storage with its streams inside, here a
    // single stream of four bytes.
    putStream(xDocumentStorage, u"Object 1", u"content.xml", {'<', 'x', '/', '>'});
    EmbeddingDocument aDocument(xDocumentStorage);
    QdrModel aModel;
    // The model refers to the document by pointer. The document is declared first and therefore
    // destroyed last, so the pointer stays valid for as long as the model lives.
    aModel.SetPersist(&aDocument);

    const auto xReader = objectHelper(QvXMLEmbeddedObjectHelperMode::Read, aModel, {});
    EXPECT_EQ(OUString(u"vnd.tav.quor.EmbeddedObject:Object 1"),
              xReader->resolveEmbeddedObjectURL(u"./Object 1"));
    // The names are an object the container lacks, two with no object name, a step to the parent
    // and a path that goes below the object.
    for (const char16_t* pBad : {u"./Object 2", u"", u"./", u"../Object 1", u"./Object 1/x"})
        EXPECT_THROW(xReader->resolveEmbeddedObjectURL(pBad), lang::IllegalArgumentException)
            << u8(pBad);

    const orv::Reference<embed::XStorage> xTarget = newStorage();
    const auto xWriter = objectHelper(QvXMLEmbeddedObjectHelperMode::Write, aModel, xTarget);
    // Writing maps the other way, from the object URL to "./Object 1", and the same call copies
    // the object's data into the target, which is read back next.
    EXPECT_EQ(OUString(u"./Object 1"),
              xWriter->resolveEmbeddedObjectURL(u"vnd.tav.quor.EmbeddedObject:Object 1"));
    orv::Sequence<sal_Int8> aBytes;
    xTarget->openStorageElement(u"Object 1", embed::ElementModes::READ)
        ->openStreamElement(u"content.xml", embed::ElementModes::READ)
        ->getInputStream()
        ->readBytes(aBytes, 100);
    // Up to 100 bytes were asked for and exactly the four written at the start came back, so the
    // copy is neither cut short nor padded.
    EXPECT_EQ(4, aBytes.getLength());
    // For a writer, the package form "./Object 1" is as wrong as an unknown object or a prefix
    // with no name behind it.
    for (const char16_t* pBad :
         {u"vnd.tav.quor.EmbeddedObject:Object 2", u"./Object 1", u"vnd.tav.quor.EmbeddedObject:"})
        EXPECT_THROW(xWriter->resolveEmbeddedObjectURL(pBad), lang::IllegalArgumentException)
            << u8(pBad);
    EXPECT_FALSE(xTarget->hasByName(u"Object 2"));

    // the document gone, its resolvers say so
    aModel.SetPersist(nullptr);
    // The same name resolved earlier through the same resolver, so the document is looked up on
    // each call and not remembered from creation.
    EXPECT_THROW(xReader->resolveEmbeddedObjectURL(u"./Object 1"), lang::DisposedException);
}
} // namespace
