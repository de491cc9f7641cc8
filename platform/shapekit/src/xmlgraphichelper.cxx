// The graphic resolver of XML imports and exports (xmlgraphichelper.hxx).

#include <shapekit/xmlgraphichelper.hxx>

#include "packageresolver.hxx"

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>

#include <basetools/weakbase.hxx>
#include <guikit/graphic.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XGraphicObjectResolver.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Moves pictures between a package and a document, naming each by a digest of its PNG form. A
// reading helper decodes a package picture, puts it into a registry shared by the whole process
// and returns a URL with its id. A writing helper takes such a URL, finds the graphic in the
// registry or else in the model, and stores it as a PNG under "Pictures". Registry entries last
// only as long as a helper that read them, so by then the document must hold the graphic itself.
// Locks nest in one order: solar mutex, helper mutex, registry mutex.
constexpr char16_t PICTURES[] = u"Pictures";

// The graphics live reading helpers made, by id, each with the number of helpers holding it.
struct HeldGraphic
{
    Graphic aGraphic;
    int nHolders = 0;
};

// Guards the map that registry() returns; every use of that map must hold it, as helpers on
// different threads share the map.
std::mutex& registryMutex()
{
    static std::mutex s_aMutex;
    return s_aMutex;
}

std::map<OUString, HeldGraphic>& registry()
{
    static std::map<OUString, HeldGraphic> s_aGraphics;
    return s_aGraphics;
}

// FNV-1a over the PNG form: a stable id that equal pictures share.
OUString digestId(const std::vector<sal_uInt8>& rPNG)
{
    sal_uInt64 n = 14695981039346656037ull;
    for (sal_uInt8 c : rPNG)
        n = (n ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing null. The padding with zeros keeps all ids the same
    // length.
    char aHex[17];
    std::snprintf(aHex, sizeof aHex, "%016llx", static_cast<unsigned long long>(n));
    return OUString::createFromAscii(aHex);
}

// Gives false for an empty graphic without trying to encode it. Ids are digests of these bytes, so
// a change in the encoding changes every id.
bool pngOf(const Graphic& rGraphic, std::vector<sal_uInt8>& rPNG)
{
    return rGraphic.GetType() != GRAPHIC_NONE && EncodeBitmapToPNG(rGraphic.GetBitmap(), rPNG);
}

// Empty both for a foreign URL and for a bare prefix; callers treat the two alike.
OUString idOfURL(const OUString& rURL)
{
    if (!rURL.startsWith(qvx::GRAPHIC_OBJECT_URL_PREFIX))
        return {};
    return rURL.copy(sal_Int32(std::char_traits<char16_t>::length(qvx::GRAPHIC_OBJECT_URL_PREFIX)));
}

// A picture's place in the package: a stream at the root or in one folder ("Pictures/1.png",
// with or without "./"); empty parts and "." or ".." are no place.
bool splitPicturePath(const OUString& rURL, OUString& rFolder, OUString& rName)
{
    // "./Pictures/1.png" gives folder "Pictures" and name "1.png", and "1.png" gives an empty
    // folder. "a/b/1.png" leaves the name "b/1.png", whose slash makes it fail, and "/1.png" fails
    // for its empty folder.
    OUString aPath = rURL.startsWith(u"./") ? rURL.copy(2) : rURL;
    const sal_Int32 nSlash = aPath.indexOf(u'/');
    rFolder = nSlash < 0 ? OUString() : aPath.copy(0, nSlash);
    rName = nSlash < 0 ? aPath : aPath.copy(nSlash + 1);
    auto bad = [](const OUString& s)
    { return s.isEmpty() || s == u"." || s == u".." || s.indexOf(u'\\') >= 0; };
    return !bad(rName) && rName.indexOf(u'/') < 0 && (nSlash < 0 || !bad(rFolder));
}

std::vector<sal_uInt8> readAll(const orv::Reference<io::XInputStream>& xIn)
{
    std::vector<sal_uInt8> aBytes;
    orv::Sequence<sal_Int8> aChunk;
    // Reads until a call delivers 0 bytes; n and not the chunk size tells how much of a chunk
    // counts, since a read may deliver less than asked for.
    while (sal_Int32 n = xIn->readBytes(aChunk, 65536))
        aBytes.insert(aBytes.end(), reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()),
                      reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()) + n);
    return aBytes;
}

class GraphicHelper : public qvx::PackageResolver<document::XGraphicObjectResolver>
{
public:
    GraphicHelper(QvXMLGraphicHelperMode eMode, const orv::Reference<embed::XStorage>& xStorage,
                  const QdrModel* pModel)
        : PackageResolver(eMode == QvXMLGraphicHelperMode::Read, u"QvXMLGraphicHelper",
                          u"com.tav.quor.document.ImportGraphicObjectResolver",
                          u"com.tav.quor.document.ExportGraphicObjectResolver", xStorage),
          mxModel(const_cast<QdrModel*>(pModel))
    {
    }

    // Gives back each hold once. With two helpers on one picture the count goes from 2 to 1 and
    // the picture stays; the second helper takes it to 0 and the entry goes.
    ~GraphicHelper() override
    {
        std::lock_guard aGuard(registryMutex());
        for (const OUString& rId : maHeld)
            if (auto it = registry().find(rId);
                it != registry().end() && --it->second.nHolders == 0)
                registry().erase(it);
    }

    OUString resolveGraphicObjectURL(const OUString& rURL) override
    {
        // the solar mutex first, for the model, as every caller that holds both takes them
        SolarMutexGuard aSolar;
        std::lock_guard aGuard(maMutex);
        return mbRead ? readPicture(rURL) : writePicture(rURL);
    }

private:
    // Called only after the URL has proved usable, so a bad URL is reported as such even when
    // there is no storage.
    void needStorage(const OUString& rURL)
    {
        if (!mxStorage.is())
            refuse(u"no package to resolve \"" + rURL + u"\" in: give the resolver its storage");
    }

    OUString readPicture(const OUString& rURL)
    {
        OUString aFolder, aName;
        if (!splitPicturePath(rURL, aFolder, aName))
            refuse(u"\"" + rURL + u"\" is no picture of a package");
        needStorage(rURL);
        std::vector<sal_uInt8> aBytes;
        try
        {
            // Starts at the root and moves into the folder only if the path names one.
            orv::Reference<embed::XStorage> xFolder = mxStorage;
            if (!aFolder.isEmpty())
            {
                if (!mxStorage->hasByName(aFolder) || !mxStorage->isStorageElement(aFolder))
                    refuse(u"the package has no picture \"" + rURL + u"\"");
                xFolder = mxStorage->openStorageElement(aFolder, embed::ElementModes::READ);
            }
            if (!xFolder->hasByName(aName) || !xFolder->isStreamElement(aName))
                refuse(u"the package has no picture \"" + rURL + u"\"");
            orv::Reference<io::XStream> xStream =
                xFolder->openStreamElement(aName, embed::ElementModes::READ);
            aBytes = readAll(xStream->getInputStream());
        }
        catch (const io::IOException& e)
        {
            refuse(u"the picture \"" + rURL + u"\" cannot be read: " + e.Message);
        }
        catch (const container::NoSuchElementException&)
        {
            refuse(u"the package has no picture \"" + rURL + u"\"");
        }
        Bitmap aBitmap;
        if (!DecodePNGToBitmap(aBytes.data(), aBytes.size(), aBitmap))
            refuse(u"the picture \"" + rURL + u"\" is no PNG picture");
        const Graphic aGraphic(aBitmap);
        // The digest is taken over a fresh encoding and not over the bytes of the package, so the
        // id matches the one GraphicObjectURL and findInModel compute for the same picture.
        std::vector<sal_uInt8> aPNG;
        if (!pngOf(aGraphic, aPNG))
            refuse(u"the picture \"" + rURL + u"\" is empty");
        const OUString aId = digestId(aPNG);
        // A picture read twice by this helper is counted once, to match the single release in the
        // destructor.
        if (maHeld.insert(aId).second)
        {
            std::lock_guard aGuard(registryMutex());
            HeldGraphic& r = registry()[aId];
            r.aGraphic = aGraphic;
            ++r.nHolders;
        }
        return qvx::GRAPHIC_OBJECT_URL_PREFIX + aId;
    }

    OUString writePicture(const OUString& rURL)
    {
        const OUString aId = idOfURL(rURL);
        if (aId.isEmpty())
            refuse(u"\"" + rURL + u"\" names no graphic of the document");
        // A graphic used many times is written once; later calls return the same path without
        // touching the package.
        if (maWritten.count(aId))
            return PICTURES + (u"/" + aId) + u".png";
        Graphic aGraphic;
        if (!qvx::FindGraphicObject(rURL, mxModel.get(), aGraphic))
            refuse(u"no graphic \"" + rURL + u"\" in the document");
        needStorage(rURL);
        std::vector<sal_uInt8> aPNG;
        pngOf(aGraphic, aPNG);
        const OUString aName = aId + u".png";
        try
        {
            orv::Reference<embed::XStorage> xFolder =
                mxStorage->openStorageElement(PICTURES, embed::ElementModes::WRITE);
            // Truncating keeps the tail of a longer stream of the same name from staying behind
            // the new picture.
            orv::Reference<io::XStream> xStream = xFolder->openStreamElement(
                aName, embed::ElementModes::WRITE | embed::ElementModes::TRUNCATE);
            // The media type is set only where the stream offers properties; a stream without them
            // is written all the same.
            if (orv::Reference<beans::XPropertySet> xProps{xStream, orv::QUERY}; xProps.is())
                xProps->setPropertyValue(u"MediaType", orv::Any(OUString(u"image/png")));
            orv::Reference<io::XOutputStream> xOut = xStream->getOutputStream();
            xOut->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aPNG.data()),
                                                     sal_Int32(aPNG.size())));
            xOut->closeOutput();
        }
        catch (const io::IOException& e)
        {
            refuse(u"the picture of \"" + rURL + u"\" cannot be written: " + e.Message);
        }
        // Noted only after the stream is closed, so a picture whose writing failed is tried again
        // on the next call.
        maWritten.insert(aId);
        return PICTURES + (u"/" + aName);
    }

    tools::WeakReference<QdrModel> mxModel; // read under the solar mutex
    std::set<OUString> maHeld;              // ids this reading helper holds in the registry
    std::set<OUString> maWritten;           // ids this writing helper put into the package
};

// The model's embedded graphics, found by the id of their picture.
bool findInModel(const QdrModel& rModel, const OUString& rId, Graphic& rGraphic)
{
    auto search = [&](const QdrPage* pPage)
    {
        for (QdrObjListIter aIter(*pPage); aIter.IsMore();)
        {
            const auto* pGraf = dynamic_cast<const QdrGrafObj*>(aIter.Next());
            std::vector<sal_uInt8> aPNG;
            // Linked graphics are left out, as only embedded ones count here. Each candidate is
            // encoded and digested anew, so a search costs one encoding per embedded picture
            // passed.
            if (pGraf && !pGraf->IsLinkedGraphic() && pngOf(pGraf->GetGraphic(), aPNG) &&
                digestId(aPNG) == rId)
            {
                rGraphic = pGraf->GetGraphic();
                return true;
            }
        }
        return false;
    };
    // Pages come before master pages and the first match ends the search; equal pictures share an
    // id, so it does not matter which object supplies it.
    for (sal_uInt16 i = 0; i < rModel.GetPageCount(); ++i)
        if (search(rModel.GetPage(i)))
            return true;
    for (sal_uInt16 i = 0; i < rModel.GetMasterPageCount(); ++i)
        if (search(rModel.GetMasterPage(i)))
            return true;
    return false;
}
} // namespace

namespace qvx
{
// Registers nothing: the URL can be resolved only while the registry or the searched model has
// that picture. A graphic without a PNG form gives an empty URL.
OUString GraphicObjectURL(const Graphic& rGraphic)
{
    std::vector<sal_uInt8> aPNG;
    if (!pngOf(rGraphic, aPNG))
        return {};
    return GRAPHIC_OBJECT_URL_PREFIX + digestId(aPNG);
}

// Does not take the solar mutex itself, so a caller that passes a model must hold it, as
// writePicture does. Without a model only the registry is searched.
bool FindGraphicObject(const OUString& rURL, const QdrModel* pModel, Graphic& rGraphic)
{
    const OUString aId = idOfURL(rURL);
    if (aId.isEmpty())
        return false;
    {
        // The inner block frees the registry before the model is searched, so the slow encoding
        // there does not hold up other helpers.
        std::lock_guard aGuard(registryMutex());
        if (auto it = registry().find(aId); it != registry().end())
        {
            rGraphic = it->second.aGraphic;
            return true;
        }
    }
    return pModel && findInModel(*pModel, aId, rGraphic);
}
} // namespace qvx

orv::Reference<orv::XInterface>
QvXMLGraphicHelper_createInstance(QvXMLGraphicHelperMode eMode,
                                  const orv::Reference<embed::XStorage>& xStorage,
                                  const QdrModel* pModel)
{
    // The model may be null; a writing helper then finds only graphics that live reading helpers
    // hold.
    return static_cast<cppo::OWeakObject*>(new GraphicHelper(eMode, xStorage, pModel));
}
