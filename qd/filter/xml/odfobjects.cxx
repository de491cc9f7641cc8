// Embedded objects' data between the package and the document's object storage (odfobjects.hxx).
#include "odfobjects.hxx"

#include <docmodel/drawdoc.hxx>

#include <cppo/exception.hxx>
#include <shapekit/svdoole2.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <osl/filecontents.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>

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

// Every object shape of the pages, masters and notes, into groups.
void forEachObjectShape(const odfio::PresentationDocument& rDoc,
                        const std::function<void(const odfio::Shape&)>& rDo)
{
    const std::function<void(const std::vector<odfio::Shape>&)> walk =
        [&](const std::vector<odfio::Shape>& rShapes)
    {
        for (const odfio::Shape& s : rShapes)
        {
            if (s.eKind == odfio::ShapeKind::Object)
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
    if (rTo.HasByName(rNewName))
        rTo.RemoveElement(rNewName);
    rFrom.CopyElementTo(rName, rTo, rNewName);
}

QotZipStorage* replacementsOf(QotZipStorage& rStorage, bool bCreate)
{
    if (!rStorage.IsStorageElement(REPLACEMENTS) && !bCreate)
        return nullptr;
    return rStorage.OpenStorageElement(REPLACEMENTS, QotElementMode::READWRITE);
}

const QotZipStorage* replacementsOf(const QotZipStorage& rStorage)
{
    if (!rStorage.IsStorageElement(REPLACEMENTS))
        return nullptr;
    return const_cast<QotZipStorage&>(rStorage).OpenStorageElement(REPLACEMENTS,
                                                                   QotElementMode::READ);
}

QotZipStorage& objectStorageOf(const QdDrawDocument& rModel)
{
    QotZipStorage* p = storagekit::getZipStorage(rModel.getStorage());
    assert(p && "the document's object storage is a package of storagekit");
    return *p;
}
} // namespace

rtl::OUString ObjectNameOfHref(const std::string& rHref)
{
    rtl::OUString aName = rtl::OUString::fromUtf8(rHref);
    if (aName.startsWith(u"./"))
        aName = aName.copy(2);
    return isElementName(aName) ? aName : rtl::OUString();
}

void ReadEmbeddedObjects(const QotZipStorage& rPackage, const odfio::PresentationDocument& rDoc,
                         QdDrawDocument& rModel)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    const QotZipStorage* pPictures = replacementsOf(rPackage);
    forEachObjectShape(
        rDoc,
        [&](const odfio::Shape& s)
        {
            const rtl::OUString aName = ObjectNameOfHref(s.aHref);
            if (aName.isEmpty() || !rPackage.HasByName(aName))
                return;
            copyElement(rPackage, aName, rObjects, aName);
            const rtl::OUString aPicture = replacementNameOfHref(s.aReplacementHref);
            if (pPictures && !aPicture.isEmpty() && pPictures->IsStreamElement(aPicture))
                copyElement(*pPictures, aPicture, *replacementsOf(rObjects, true), aName);
        });
}

void DescribeEmbeddedObject(const QdDrawDocument& rModel, const rtl::OUString& rName,
                            odfio::Shape& rShape)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    if (rName.isEmpty() || !rObjects.HasByName(rName))
        return;
    rShape.bOleObject = rObjects.IsStreamElement(rName);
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
    const QotZipStorage& rObjects = objectStorageOf(rModel);
    const QotZipStorage* pPictures = replacementsOf(rObjects);
    forEachObjectShape(rDoc,
                       [&](const odfio::Shape& s)
                       {
                           const rtl::OUString aName = ObjectNameOfHref(s.aHref);
                           if (aName.isEmpty() || !rObjects.HasByName(aName))
                               return;
                           copyElement(rObjects, aName, rPackage, aName);
                           if (pPictures && pPictures->IsStreamElement(aName))
                               copyElement(*pPictures, aName, *replacementsOf(rPackage, true),
                                           aName);
                       });
}

rtl::OUString StoreForeignObject(QdDrawDocument& rModel,
                                 const std::vector<sal_uInt8>& rCompoundFile,
                                 const std::vector<sal_uInt8>* pPicture,
                                 const rtl::OUString& rPictureType)
{
    QotZipStorage& rObjects = objectStorageOf(rModel);
    const rtl::OUString aName = rModel.getEmbeddedObjectContainer().CreateUniqueObjectName();
    QotZipStream* pStream =
        rObjects.OpenStreamElement(aName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(rCompoundFile.data(), rCompoundFile.size());
    pStream->SetMediaType(COMPOUND_FILE_MEDIA_TYPE);
    if (pPicture && !pPicture->empty())
        StoreReplacement(rModel, aName, *pPicture, rPictureType);
    return aName;
}

void StoreReplacement(QdDrawDocument& rModel, const rtl::OUString& rName,
                      const std::vector<sal_uInt8>& rPicture, const rtl::OUString& rType)
{
    QotZipStream* pStream =
        replacementsOf(objectStorageOf(rModel), true)
            ->OpenStreamElement(rName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(rPicture.data(), rPicture.size());
    pStream->SetMediaType(rType);
    QdrForEachOle2Obj(rModel,
                      [&](const QdrOle2Obj& rObj)
                      {
                          if (rObj.GetPersistName() == rName)
                              rObj.ReplacementChanged();
                      });
}

void DiscardObject(QdDrawDocument& rModel, const rtl::OUString& rName)
{
    rModel.getEmbeddedObjectContainer().RemoveEmbeddedObject(rName);
    QotZipStorage& rObjects = objectStorageOf(rModel);
    if (rObjects.HasByName(rName))
        rObjects.RemoveElement(rName);
    if (QotZipStorage* pPictures = replacementsOf(rObjects, false);
        pPictures && pPictures->HasByName(rName))
        pPictures->RemoveElement(rName);
}

rtl::OUString StoreObjectData(QdDrawDocument& rModel, const std::vector<sal_uInt8>& rData)
{
    if (QotStorage::IsStorageFile(rData.data(), rData.size()))
        return StoreForeignObject(rModel, rData, nullptr, {});
    try
    {
        const auto pPackage = QotZipStorage::CreateFromBytes(rData.data(), rData.size());
        if (!pPackage->GetMediaType().isEmpty())
            return StoreSubDocument(rModel, *pPackage);
    }
    catch (const QotPackageError&)
    {
        // no package either: data this office cannot keep as an object
        cppo::logDroppedException();
    }
    return {};
}

rtl::OUString StoreObjectFile(QdDrawDocument& rModel, const rtl::OUString& rPath, sal_uInt64 nBound)
{
    // only a regular file within the bound: a FIFO with no writer must not hold the caller
    std::vector<sal_uInt8> aData;
    if (!osl::readFileBytes(std::string(rPath.toUtf8().view()), aData,
                            std::size_t(std::min<sal_uInt64>(nBound, SIZE_MAX))))
        return rtl::OUString();
    return StoreObjectData(rModel, aData);
}

Size VisualAreaOrDefault(const orv::Reference<embed::XEmbeddedObject>& xObj)
{
    orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY);
    const awt::Size aSize = xVisual.is() ? xVisual->getVisualAreaSize(ASPECT_CONTENT) : awt::Size();
    if (aSize.Width > 0 && aSize.Height > 0)
        return Size(aSize.Width, aSize.Height);
    const Size aDefault(DEFAULT_OBJECT_WIDTH, DEFAULT_OBJECT_HEIGHT);
    SetVisualArea(xObj, aDefault);
    return aDefault;
}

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
    pObject->SetMediaType(rPackage.GetMediaType());
    for (const rtl::OUString& rElement : rPackage.GetElementNames())
        rPackage.CopyElementTo(rElement, *pObject, rElement);
    return aName;
}

} // namespace qd::odf
