// Embedded objects' data between the package and the document's object storage (odfobjects.hxx).
#include "odfobjects.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>

#include <cppo/exception.hxx>
#include <shapekit/svdoole2.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <osl/filecontents.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <appframe/docfile.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>

#include <algorithm>
#include <charconv>
#include <cassert>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace awt = com::tav::quor::awt;

namespace qd::odf
{
namespace
{
// The content aspect, the one the objects are shown in.
constexpr sal_Int64 ASPECT_CONTENT = 1;
constexpr const char16_t* REPLACEMENTS = comphelper::OBJECT_REPLACEMENTS;
// The shapes the file writes as their links, with only their picture in the package.
constexpr odfio::ShapeKind LINKED_KINDS[] = {odfio::ShapeKind::FloatingFrame,
                                             odfio::ShapeKind::Applet};

// Every shape of the kind (objects unless said) of the pages, masters and notes, into groups.
void forEachObjectShape(const odfio::PresentationDocument& rDoc,
                        const std::function<void(const odfio::Shape&)>& rDo,
                        odfio::ShapeKind eKind = odfio::ShapeKind::Object)
{
    // A std::function because the lambda calls itself, through the reference it captures.
    const std::function<void(const std::vector<odfio::Shape>&)> walk =
        [&](const std::vector<odfio::Shape>& rShapes)
    {
        for (const odfio::Shape& s : rShapes)
        {
            // Groups are descended whatever their own kind, and a shape is reported before its
            // children, so objects nested at any depth are met in document order.
            if (s.eKind == eKind)
                rDo(s);
            walk(s.aChildren);
        }
    };
    for (const odfio::DrawPage& r : rDoc.aPages)
    {
        walk(r.aShapes);
        walk(r.aNotes.aShapes);
    }
    for (const odfio::MasterPage& r : rDoc.aMasterPages)
    {
        walk(r.aShapes);
        walk(r.aNotes.aShapes);
    }
}

// The name must stand for one element directly in its storage: "Object 1" passes, while "", "..",
// "a/b" and names with a backslash do not.
bool isElementName(const rtl::OUString& r)
{
    return !r.isEmpty() && r != u"." && r != u".." && r.indexOf(u'/') < 0 && r.indexOf(u'\\') < 0;
}

// The replacement picture's name in its folder ("./ObjectReplacements/Object 1" is
// "Object 1"); empty for a link elsewhere.
rtl::OUString replacementNameOfHref(const std::string& rHref)
{
    rtl::OUString aPath = rtl::OUString::fromUtf8(rHref);
    if (aPath.startsWith(u"./"))
        aPath = aPath.copy(2);
    // The slash is part of the prefix, so a folder whose name merely begins the same way does not
    // match. What follows must be a single name: a path going deeper yields an empty result.
    const rtl::OUString aPrefix = rtl::OUString(REPLACEMENTS) + u"/";
    if (!aPath.startsWith(aPrefix))
        return {};
    const rtl::OUString aName = aPath.copy(aPrefix.getLength());
    return isElementName(aName) ? aName : rtl::OUString();
}

// Copies the element, replacing one of the same name in the target.
void copyElement(const QotZipStorage& rFrom, const rtl::OUString& rName, QotZipStorage& rTo,
                 const rtl::OUString& rNewName)
{
    // The old element goes before the copy is made, so source and target must not be the same
    // element of the same storage, or there would be nothing left to copy.
    if (rTo.HasByName(rNewName))
        rTo.RemoveElement(rNewName);
    rFrom.CopyElementTo(rName, rTo, rNewName);
}

// With bCreate the folder comes into being on opening; without it an absent folder gives null, so
// a mere lookup does not add an empty folder to the storage.
QotZipStorage* replacementsOf(QotZipStorage& rStorage, bool bCreate)
{
    if (!rStorage.IsStorageElement(REPLACEMENTS) && !bCreate)
        return nullptr;
    return rStorage.OpenStorageElement(REPLACEMENTS, QotElementMode::READWRITE);
}

// The overload for reading, chosen when the storage is const. It never creates the folder and
// opens it only for READ; the const_cast is there because opening is not a const operation.
const QotZipStorage* replacementsOf(const QotZipStorage& rStorage)
{
    if (!rStorage.IsStorageElement(REPLACEMENTS))
        return nullptr;
    return const_cast<QotZipStorage&>(rStorage).OpenStorageElement(REPLACEMENTS,
                                                                   QotElementMode::READ);
}

// Hands out a writable storage even from a const model, which the reading functions here need in
// order to open streams. Callers get a reference and do not test it, so the model's storage must
// be a zip storage.
QotZipStorage& objectStorageOf(const QdDrawDocument& rModel)
{
    QotZipStorage* p = storagekit::getZipStorage(rModel.getStorage());
    assert(p && "the document's object storage is a package of storagekit");
    return *p;
}
} // namespace

// "./Object 1" and "Object 1" both give "Object 1". An address or any path with a slash in it
// gives an empty name, which callers take as no embedded object.
rtl::OUString ObjectNameOfHref(const std::string& rHref)
{
    rtl::OUString aName = rtl::OUString::fromUtf8(rHref);
    if (aName.startsWith(u"./"))
        aName = aName.copy(2);
    return isElementName(aName) ? aName : rtl::OUString();
}

void ReadEmbeddedObjects(const QotZipStorage& rPackage, odfio::PresentationDocument& rDoc,
                         QdDrawDocument& rModel)
{
    // Included here, so a caller must not run ReadLinkedObjectPictures as well: it appends to
    // rDoc.aPictures and would add every picture twice.
    ReadLinkedObjectPictures(rPackage, rDoc);
    QotZipStorage& rObjects = objectStorageOf(rModel);
    // Null when the package has no folder of pictures; the objects themselves are still copied.
    const QotZipStorage* pPictures = replacementsOf(rPackage);
    forEachObjectShape(
        rDoc,
        [&](const odfio::Shape& s)
        {
            const rtl::OUString aName = ObjectNameOfHref(s.aHref);
            // A shape whose link leads outside the package, or to an element that is not there,
            // keeps its href and brings no data along.
            if (aName.isEmpty() || !rPackage.HasByName(aName))
                return;
            copyElement(rPackage, aName, rObjects, aName);
            const rtl::OUString aPicture = replacementNameOfHref(s.aReplacementHref);
            // The picture may bear another name in the package but is stored under the object's:
            // "Object 1" with a picture "Pic 7" gets its picture as "Object 1".
            // DescribeEmbeddedObject and WriteEmbeddedObjects look for it only by that name. The
            // target folder is created only once there is a picture to put in.
            if (pPictures && !aPicture.isEmpty() && pPictures->IsStreamElement(aPicture))
                copyElement(*pPictures, aPicture, *replacementsOf(rObjects, true), aName);
        });
}

void ReadLinkedObjectPictures(const QotZipStorage& rPackage, odfio::PresentationDocument& rDoc)
{
    const QotZipStorage* pPictures = replacementsOf(rPackage);
    if (!pPictures)
        return;
    // Gathered apart while the shapes are walked through a const document, then appended in one
    // go.
    std::vector<odfio::PackagePicture> aFound;
    for (const odfio::ShapeKind eKind : LINKED_KINDS)
        forEachObjectShape(
            rDoc,
            [&](const odfio::Shape& s)
            {
                const rtl::OUString aName = replacementNameOfHref(s.aReplacementHref);
                if (aName.isEmpty() || !pPictures->IsStreamElement(aName))
                    return;
                const QotZipStream* pStream =
                    const_cast<QotZipStorage*>(pPictures)->OpenStreamElement(aName,
                                                                             QotElementMode::READ);
                odfio::PackagePicture& r = aFound.emplace_back();
                // Built from the folder and the plain name, so the path is the same whether or not
                // the shape's link began with "./".
                r.aPath = std::string(rtl::OUString(REPLACEMENTS).toUtf8().view()) + "/" +
                          std::string(aName.toUtf8().view());
                r.aMediaType = std::string(pStream->GetMediaType().toUtf8().view());
                // The bytes are copied, so the entry does not depend on the package staying open.
                r.aData.assign(pStream->GetData().begin(), pStream->GetData().end());
            },
            eKind);
    for (odfio::PackagePicture& r : aFound)
        rDoc.aPictures.push_back(std::move(r));
}

void DescribeEmbeddedObject(const QdDrawDocument& rModel, const rtl::OUString& rName,
                            odfio::Shape& rShape)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    // For an unknown name the shape is left untouched, including any replacement link it already
    // has.
    if (rName.isEmpty() || !rObjects.HasByName(rName))
        return;
    // The form of storage tells the two sorts apart: StoreForeignObject keeps a compound file as
    // one stream, which gives true, while StoreSubDocument opens a storage, which gives false.
    rShape.bOleObject = rObjects.IsStreamElement(rName);
    // The cast to const picks the overload that only reads; without it the call would need a
    // bCreate argument. The link written here has the form that replacementNameOfHref takes apart
    // on reading.
    if (const QotZipStorage* pPictures = replacementsOf(const_cast<const QotZipStorage&>(rObjects));
        pPictures && pPictures->IsStreamElement(rName))
        rShape.aReplacementHref = "./" + std::string(rtl::OUString(REPLACEMENTS).toUtf8().view()) +
                                  "/" + std::string(rName.toUtf8().view());
}

void WriteEmbeddedObjects(const QdDrawDocument& rModel, const odfio::PresentationDocument& rDoc,
                          QotZipStorage& rPackage)
{
    // An object whose document runs (one edited in place at this moment) writes itself first;
    // one that cannot is logged by the container, and its last stored state is saved.
    rModel.getEmbeddedObjectContainer().StoreChildren();
    // Bound as const so that replacementsOf below opens the model's pictures for reading and adds
    // no folder to a model that is only being saved.
    const QotZipStorage& rObjects = objectStorageOf(rModel);
    const QotZipStorage* pPictures = replacementsOf(rObjects);
    forEachObjectShape(rDoc,
                       [&](const odfio::Shape& s)
                       {
                           const rtl::OUString aName = ObjectNameOfHref(s.aHref);
                           // Shapes naming nothing in the object storage are passed over; the rest
                           // of the document is still written.
                           if (aName.isEmpty() || !rObjects.HasByName(aName))
                               return;
                           copyElement(rObjects, aName, rPackage, aName);
                           // In the model a picture always goes by the object's name, and it keeps
                           // that name in the package.
                           if (pPictures && pPictures->IsStreamElement(aName))
                               copyElement(*pPictures, aName, *replacementsOf(rPackage, true),
                                           aName);
                       });
    // A floating frame or applet is written as its address; only its picture goes into the
    // package.
    for (const odfio::ShapeKind eKind : LINKED_KINDS)
        forEachObjectShape(
            rDoc,
            [&](const odfio::Shape& s)
            {
                // For these kinds the picture's name comes from the replacement link, since aHref
                // is the address shown and not an element of the storage.
                const rtl::OUString aName = replacementNameOfHref(s.aReplacementHref);
                if (!aName.isEmpty() && pPictures && pPictures->IsStreamElement(aName))
                    copyElement(*pPictures, aName, *replacementsOf(rPackage, true), aName);
            },
            eKind);
}

rtl::OUString StoreForeignObject(QdDrawDocument& rModel,
                                 const std::vector<sal_uInt8>& rCompoundFile,
                                 const std::vector<sal_uInt8>* pPicture,
                                 const rtl::OUString& rPictureType)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    // The container picks a name none of its objects has, so the truncating open that follows does
    // not wipe out another object.
    const rtl::OUString aName = rModel.getEmbeddedObjectContainer().CreateUniqueObjectName();
    QotZipStream* pStream =
        rObjects.OpenStreamElement(aName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(rCompoundFile.data(), rCompoundFile.size());
    // The type marks the stream as a compound file. Floating frames and applets are streams of the
    // same storage, and readDescription tells them apart by this type alone.
    pStream->SetMediaType(COMPOUND_FILE_MEDIA_TYPE);
    // A null or empty picture stores none, and DescribeEmbeddedObject then gives the shape no
    // replacement link.
    if (pPicture && !pPicture->empty())
        StoreReplacement(rModel, aName, *pPicture, rPictureType);
    return aName;
}

// Works for a first picture and for a later one: the folder is created if need be, and truncation
// removes the rest of a longer old picture.
void StoreReplacement(QdDrawDocument& rModel, const rtl::OUString& rName,
                      const std::vector<sal_uInt8>& rPicture, const rtl::OUString& rType)
{
    QotZipStream* pStream =
        replacementsOf(objectStorageOf(rModel), true)
            ->OpenStreamElement(rName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(rPicture.data(), rPicture.size());
    pStream->SetMediaType(rType);
    // Told only after the new bytes and type are in place, so that a shape reading the picture
    // again finds the new one. Every shape of that persist name is told, as copies may share it.
    QdrForEachOle2Obj(rModel,
                      [&](const QdrOle2Obj& rObj)
                      {
                          if (rObj.GetPersistName() == rName)
                              rObj.ReplacementChanged();
                      });
}

void DiscardObject(QdDrawDocument& rModel, const rtl::OUString& rName)
{
    // The container lets go of the object first; what it leaves in the storage is then removed
    // here. The HasByName tests allow for an element that is already gone.
    rModel.getEmbeddedObjectContainer().RemoveEmbeddedObject(rName);
    QotZipStorage& rObjects = objectStorageOf(rModel);
    if (rObjects.HasByName(rName))
        rObjects.RemoveElement(rName);
    // Passes false, so discarding an object that never had a picture does not create the folder.
    if (QotZipStorage* pPictures = replacementsOf(rObjects, false);
        pPictures && pPictures->HasByName(rName))
        pPictures->RemoveElement(rName);
}

rtl::OUString StoreObjectData(QdDrawDocument& rModel, const std::vector<sal_uInt8>& rData)
{
    // Compound files are recognised by their first bytes and kept whole as one stream, without a
    // picture. Only what is not one is tried as a package.
    if (QotStorage::IsStorageFile(rData.data(), rData.size()))
        return StoreForeignObject(rModel, rData, nullptr, {});
    try
    {
        const auto pPackage = QotZipStorage::CreateFromBytes(rData.data(), rData.size());
        // A zip that states no media type is an ordinary archive and not a document, so it falls
        // through to the empty result.
        if (!pPackage->GetMediaType().isEmpty())
            return StoreSubDocument(rModel, *pPackage);
    }
    catch (const QotPackageError&)
    {
        // no package either: data this office cannot keep as an object
        cppo::logDroppedException();
    }
    // An empty name tells the caller that nothing was stored.
    return {};
}

rtl::OUString StoreObjectFile(QdDrawDocument& rModel, const rtl::OUString& rPath, sal_uInt64 nBound)
{
    // only a regular file within the bound: a FIFO with no writer must not hold the caller
    std::vector<sal_uInt8> aData;
    // The bound is 64 bits wide while size_t may have 32. Without the minimum a bound of 4 GiB
    // plus 1 would be cut to 1 there.
    if (!osl::readFileBytes(std::string(rPath.toUtf8().view()), aData,
                            std::size_t(std::min<sal_uInt64>(nBound, SIZE_MAX))))
        return rtl::OUString();
    // Decides by the contents alone; the file's name and extension play no part.
    return StoreObjectData(rModel, aData);
}

Size VisualAreaOrDefault(const orv::Reference<embed::XEmbeddedObject>& xObj)
{
    orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY);
    const awt::Size aSize = xVisual.is() ? xVisual->getVisualAreaSize(ASPECT_CONTENT) : awt::Size();
    // Both sides must be positive: an object reporting 0 by 500 gets the whole default size, not
    // just a new width. An object without XVisualObject ends up there as well.
    if (aSize.Width > 0 && aSize.Height > 0)
        return Size(aSize.Width, aSize.Height);
    const Size aDefault(DEFAULT_OBJECT_WIDTH, DEFAULT_OBJECT_HEIGHT);
    // The default is set on the object too, so that the object and the shape made from the
    // returned size agree.
    SetVisualArea(xObj, aDefault);
    return aDefault;
}

// An object without XVisualObject is left as it is, and the caller is not told.
void SetVisualArea(const orv::Reference<embed::XEmbeddedObject>& xObj, const Size& rSize)
{
    if (orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY); xVisual.is())
        xVisual->setVisualAreaSize(ASPECT_CONTENT,
                                   awt::Size{sal_Int32(rSize.Width()), sal_Int32(rSize.Height())});
}

rtl::OUString StoreSubDocument(QdDrawDocument& rModel, const QotZipStorage& rPackage)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    const rtl::OUString aName = rModel.getEmbeddedObjectContainer().CreateUniqueObjectName();
    QotZipStorage* pObject = rObjects.OpenStorageElement(aName, QotElementMode::READWRITE);
    // The media type is a property of the package and not one of its elements, so the loop below
    // would not bring it over.
    pObject->SetMediaType(rPackage.GetMediaType());
    // The target is new and empty, so elements are copied directly, without the removal
    // copyElement does first.
    for (const rtl::OUString& rElement : rPackage.GetElementNames())
        rPackage.CopyElementTo(rElement, *pObject, rElement);
    return aName;
}

// ---- floating frames --------------------------------------------------------------------------
// A floating frame is a stream of the object storage of its own media type: one "key=value"
// line per property. The file format writes it as draw:floating-frame, never as this stream.

namespace
{
// Used both ways, by describe to write the word and by parseDescription to find the mode, so the
// two cannot drift apart.
constexpr std::pair<QvxFloatingFrame::Scrolling, const char16_t*> SCROLLING_NAMES[] = {
    {QvxFloatingFrame::Scrolling::Yes, u"yes"},
    {QvxFloatingFrame::Scrolling::No, u"no"},
    {QvxFloatingFrame::Scrolling::Auto, u"auto"}};
// The largest description read back: a few lines of an address and a name.
constexpr std::size_t FLOATING_FRAME_CEILING = 64 * 1024;
// The replacement picture: the frame at 2 pixels per millimetre of its default size.
constexpr long PICTURE_WIDTH = 282, PICTURE_HEIGHT = 200, PICTURE_INSET = 8;

// A line break would end the value early; addresses and names have none.
rtl::OUString oneLine(const rtl::OUString& r)
{
    // Without this an address holding a line break followed by "Name=x" would be read back as a
    // second property.
    return r.replaceAll(u"\n", u"").replaceAll(u"\r", u"");
}

// Each "key=value" line of a description; lines without "=" are none.
void forEachLine(const rtl::OUString& rText,
                 const std::function<void(const rtl::OUString&, const rtl::OUString&)>& rDo)
{
    sal_Int32 nIndex = 0;
    // getToken sets the index to -1 after the last token, which ends the loop. The empty piece
    // after the closing line break has no "=" and is skipped.
    while (nIndex >= 0)
    {
        const rtl::OUString aLine = rText.getToken(0, u'\n', nIndex);
        // Split at the first "=" only, so a value may hold more of them: "URL=page?a=b" gives the
        // key "URL" and the value "page?a=b".
        const sal_Int32 nEquals = aLine.indexOf(u'=');
        if (nEquals >= 0)
            rDo(aLine.copy(0, nEquals), aLine.copy(nEquals + 1));
    }
}

// The description as a stream of the media type under a new persist name; that name.
rtl::OUString storeDescription(QdDrawDocument& rModel, const rtl::OUString& rText,
                               const char16_t* pMediaType)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    const rtl::OUString aName = rModel.getEmbeddedObjectContainer().CreateUniqueObjectName();
    // Held in a variable of its own so that the buffer lives until Write is done. The length
    // passed on is in UTF-8 bytes, not in characters.
    const rtl::OString aText = rText.toUtf8();
    QotZipStream* pStream =
        rObjects.OpenStreamElement(aName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(aText.getStr(), sal_Size(aText.getLength()));
    pStream->SetMediaType(rtl::OUString(pMediaType));
    return aName;
}

// The description of that persist name when it is a stream of the media type, not too long.
std::optional<rtl::OUString> readDescription(const QdDrawDocument& rModel,
                                             const rtl::OUString& rName, const char16_t* pMediaType)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    if (rName.isEmpty() || !rObjects.IsStreamElement(rName))
        return std::nullopt;
    const QotZipStream* pStream = rObjects.OpenStreamElement(rName, QotElementMode::READ);
    // The type is checked since compound files, frames and applets all lie in this storage as
    // streams. The length is checked before anything is converted: 65536 bytes are still read,
    // 65537 are not.
    if (!pStream || pStream->GetMediaType() != pMediaType ||
        pStream->GetLength() > FLOATING_FRAME_CEILING)
        return std::nullopt;
    const std::vector<sal_uInt8>& rData = pStream->GetData();
    return rtl::OUString::fromUtf8(
        std::string_view(reinterpret_cast<const char*>(rData.data()), rData.size()));
}

rtl::OUString describe(const QvxFloatingFrame& r)
{
    rtl::OUString aScrolling;
    // A mode the table does not know leaves the word empty; parseDescription then matches nothing
    // and keeps the default.
    for (const auto& [eMode, aName] : SCROLLING_NAMES)
        if (eMode == r.eScrolling)
            aScrolling = aName;
    // Only address and name can hold free text and go through oneLine; the other values are words
    // or numbers made here.
    return u"URL=" + oneLine(r.aURL) + u"\nName=" + oneLine(r.aName) + u"\nScrolling=" +
           aScrolling + u"\nBorder=" + (r.bBorder ? rtl::OUString(u"true") : u"false") +
           u"\nMarginWidth=" + rtl::OUString::number(r.nMarginWidth) + u"\nMarginHeight=" +
           rtl::OUString::number(r.nMarginHeight) + u"\n";
}

QvxFloatingFrame parseDescription(const rtl::OUString& rText)
{
    // Starts from a default frame, so a missing key keeps its default. Unknown keys are ignored,
    // the order of the lines does not matter, and of a repeated key the last one counts.
    QvxFloatingFrame aFrame;
    forEachLine(rText,
                [&aFrame](const rtl::OUString& aKey, const rtl::OUString& aValue)
                {
                    if (aKey == u"URL")
                        aFrame.aURL = aValue;
                    else if (aKey == u"Name")
                        aFrame.aName = aValue;
                    else if (aKey == u"Scrolling")
                    {
                        // A word outside the table leaves the mode as it was.
                        for (const auto& [eMode, aName] : SCROLLING_NAMES)
                            if (aValue == aName)
                                aFrame.eScrolling = eMode;
                    }
                    else if (aKey == u"Border")
                        aFrame.bBorder = aValue != u"false";
                    else if (aKey == u"MarginWidth")
                        aFrame.nMarginWidth = std::max<sal_Int32>(0, aValue.toInt32());
                    else if (aKey == u"MarginHeight")
                        aFrame.nMarginHeight = std::max<sal_Int32>(0, aValue.toInt32());
                });
    return aFrame;
}

// What shows the frame where its contents are not shown: a white page with the frame's
// border and the address it opens.
std::vector<sal_uInt8> linkPicture(const rtl::OUString& rText, bool bBorder)
{
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(PICTURE_WIDTH, PICTURE_HEIGHT));
    // Without a border the outline is drawn in white: the rectangle still has to be painted, as it
    // is also the background.
    aDevice.SetLineColor(bBorder ? Color(COL_GRAY) : Color(COL_WHITE));
    aDevice.SetFillColor(Color(COL_WHITE));
    aDevice.DrawRect(Rectangle(Point(0, 0), Size(PICTURE_WIDTH, PICTURE_HEIGHT)));
    aDevice.SetTextColor(Color(COL_BLACK));
    // The text is broken within the inset area, 266 by 184 pixels, so it stays clear of the
    // border.
    aDevice.DrawText(
        Rectangle(Point(PICTURE_INSET, PICTURE_INSET),
                  Size(PICTURE_WIDTH - 2 * PICTURE_INSET, PICTURE_HEIGHT - 2 * PICTURE_INSET)),
        rText, TEXT_DRAW_WORDBREAK | TEXT_DRAW_MULTILINE);
    std::vector<sal_uInt8> aPNG;
    EncodeBitmapToPNG(aDevice.GetBitmap(Point(0, 0), Size(PICTURE_WIDTH, PICTURE_HEIGHT)), aPNG);
    return aPNG;
}

std::vector<sal_uInt8> framePicture(const QvxFloatingFrame& r)
{
    return linkPicture(r.aURL, r.bBorder);
}
} // namespace

void WriteFrameDisplay(const QvxFloatingFrame& rFrame, odfio::PropertyList& rGraphic)
{
    // The attribute knows only true and false, so Auto is expressed by leaving it out.
    if (rFrame.eScrolling != QvxFloatingFrame::Scrolling::Auto)
        rGraphic.Set("draw:frame-display-scrollbar",
                     rFrame.eScrolling == QvxFloatingFrame::Scrolling::Yes ? "true" : "false");
    rGraphic.Set("draw:frame-display-border", rFrame.bBorder ? "true" : "false");
    // The unit must be written, as pixelsOf refuses a number without "px".
    rGraphic.Set("draw:frame-margin-horizontal", std::to_string(rFrame.nMarginWidth) + "px");
    rGraphic.Set("draw:frame-margin-vertical", std::to_string(rFrame.nMarginHeight) + "px");
}

namespace
{
// A pixel length ("8px"); nothing for another unit or no number.
std::optional<sal_Int32> pixelsOf(const std::string& rValue)
{
    sal_Int32 n = 0;
    const auto [pEnd, eError] = std::from_chars(rValue.data(), rValue.data() + rValue.size(), n);
    // pEnd may be viewed as a terminated string because a std::string ends in a null character.
    // "8px" gives 8; "8", "8 px", "8cm", "-8px" and a number too large for 32 bits give nothing.
    if (eError != std::errc() || n < 0 || std::string_view(pEnd) != "px")
        return std::nullopt;
    return n;
}
} // namespace

// Changes only what the attributes state. A missing scrollbar attribute leaves eScrolling alone,
// so Auto returns from a file only if rFrame already held it.
void ReadFrameDisplay(const odfio::PropertyList& rGraphic, QvxFloatingFrame& rFrame)
{
    if (const std::string* p = rGraphic.Find("draw:frame-display-scrollbar"))
        rFrame.eScrolling =
            *p == "true" ? QvxFloatingFrame::Scrolling::Yes : QvxFloatingFrame::Scrolling::No;
    if (const std::string* p = rGraphic.Find("draw:frame-display-border"))
        rFrame.bBorder = *p == "true";
    // A margin that is not in pixels keeps the frame's present one instead of becoming 0.
    if (const std::string* p = rGraphic.Find("draw:frame-margin-horizontal"))
        rFrame.nMarginWidth = pixelsOf(*p).value_or(rFrame.nMarginWidth);
    if (const std::string* p = rGraphic.Find("draw:frame-margin-vertical"))
        rFrame.nMarginHeight = pixelsOf(*p).value_or(rFrame.nMarginHeight);
}

namespace
{
// Set while a frame's document is read for its picture: a document read so holds frames whose
// documents are not read in turn (a frame showing its own document would never end).
bool g_bReadingFrameDocument = false;

// The first slide of the office's document at the local address; nothing for another address,
// a file that is no such document, or while another frame's document is read.
std::vector<sal_uInt8> documentPicture(const rtl::OUString& rURL)
{
    std::vector<sal_uInt8> aPNG;
    // While another frame's document is being read the result is empty, and StoreFloatingFrame
    // then falls back to the drawn picture with the address.
    if (g_bReadingFrameDocument || !rURL.startsWithIgnoreAsciiCase(u"file:"))
        return aPNG;
    // Has to be set before Load, since loading is what can come back here for the frames inside
    // that document, and cleared once the preview has been made.
    g_bReadingFrameDocument = true;
    DrawDocShell aShell(0, true, DOCUMENT_TYPE_IMPRESS);
    QfxMedium aMedium(rURL, STREAM_STD_READ);
    // The document is asked for only after a successful load. Any failure ends in a null page and
    // so in an empty picture, not in an error.
    QdPage* pFirst = aShell.Load(aMedium) && aShell.GetDoc()
                         ? aShell.GetDoc()->GetQdPage(0, PK_STANDARD)
                         : nullptr;
    if (pFirst)
        EncodeBitmapToPNG(aShell.GetPagePreviewBitmap(pFirst, sal_uInt16(PICTURE_WIDTH)), aPNG);
    g_bReadingFrameDocument = false;
    return aPNG;
}
} // namespace

rtl::OUString StoreFloatingFrame(QdDrawDocument& rModel, const QvxFloatingFrame& rFrame,
                                 FramePicture ePicture, const std::vector<sal_uInt8>* pPicture)
{
    // The description comes first because the name it is stored under is also the name of the
    // picture.
    const rtl::OUString aName =
        storeDescription(rModel, describe(rFrame), comphelper::FLOATING_FRAME_MEDIA_TYPE);
    std::vector<sal_uInt8> aPicture;
    // A picture handed in comes before one made from the contents. If it is empty, the contents
    // are not tried and the drawn picture below takes its place.
    if (pPicture)
        aPicture = *pPicture;
    else if (ePicture == FramePicture::Contents)
        aPicture = documentPicture(rFrame.aURL);
    if (aPicture.empty())
        aPicture = framePicture(rFrame);
    // The type is fixed, so a picture passed in by the caller has to be PNG data as well.
    if (!aPicture.empty())
        StoreReplacement(rModel, aName, aPicture, u"image/png");
    return aName;
}

std::optional<QvxFloatingFrame> ReadFloatingFrame(const QdDrawDocument& rModel,
                                                  const rtl::OUString& rName)
{
    const std::optional<rtl::OUString> oText =
        readDescription(rModel, rName, comphelper::FLOATING_FRAME_MEDIA_TYPE);
    // Empty for a name that is unknown or belongs to another sort of object, so callers can also
    // use this to ask whether an object is a floating frame.
    return oText ? std::optional(parseDescription(*oText)) : std::nullopt;
}

// ---- applets ---------------------------------------------------------------------------------
// An applet is a stream of the object storage as a floating frame is (its description is the
// drawing layer's, which runs it too). The file format writes it as draw:applet.

rtl::OUString StoreApplet(QdDrawDocument& rModel, const QvxApplet& rApplet,
                          const std::vector<sal_uInt8>* pPicture)
{
    const rtl::OUString aName =
        storeDescription(rModel, QvxDescribeApplet(rApplet), comphelper::APPLET_MEDIA_TYPE);
    // Unlike with floating frames, a picture that is handed in but empty is not replaced by a
    // drawn one; the applet then has no replacement picture.
    const std::vector<sal_uInt8> aPicture =
        pPicture ? *pPicture : linkPicture(u"Applet " + rApplet.aCode, true);
    if (!aPicture.empty())
        StoreReplacement(rModel, aName, aPicture, u"image/png");
    return aName;
}

std::optional<QvxApplet> ReadApplet(const QdDrawDocument& rModel, const rtl::OUString& rName)
{
    // The applet media type keeps this from reading a floating frame's stream, which lies in the
    // same storage and is opened by the same helper.
    const std::optional<rtl::OUString> oText =
        readDescription(rModel, rName, comphelper::APPLET_MEDIA_TYPE);
    return oText ? std::optional(QvxParseApplet(*oText)) : std::nullopt;
}

} // namespace qd::odf
