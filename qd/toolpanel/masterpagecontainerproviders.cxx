// The providers of master page objects and previews: a page rendered, a template's thumbnail
// read from its package, the container document's default master, a template's first master.

#include <toolpanel/masterpagecontainerproviders.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/previewrenderer.hxx>

#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <appframe/docfile.hxx>
#include <guikit/winrender.hxx>
#include <osl/file.hxx>
#include <storagekit/storageobject.hxx>

#include <vector>

namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace qd::toolpanel::controls
{
namespace
{
// Larger thumbnails are not read: a template's thumbnail is a small picture.
constexpr sal_Int32 MAX_THUMBNAIL_BYTES = 4 * 1024 * 1024;

/** The bytes of "thumbnail.png" in the sub storage; empty when it is missing. */
std::vector<sal_uInt8> readThumbnail(const orv::Reference<embed::XStorage>& xRoot,
                                     const OUString& rsStorageName)
{
    std::vector<sal_uInt8> aBytes;
    // Every failure comes back as an empty vector, so the caller can try another folder name
    // without handling exceptions itself.
    try
    {
        // Existence is asked before opening, so a package without a thumbnail takes the plain
        // return and not the exception path.
        if (!xRoot->isStorageElement(rsStorageName))
            return aBytes;
        const orv::Reference<embed::XStorage> xThumbnails =
            xRoot->openStorageElement(rsStorageName, embed::ElementModes::READ);
        if (!xThumbnails.is() || !xThumbnails->isStreamElement(u"thumbnail.png"))
            return aBytes;
        const orv::Reference<io::XStream> xStream =
            xThumbnails->openStreamElement(u"thumbnail.png", embed::ElementModes::READ);
        const orv::Reference<io::XInputStream> xInput =
            xStream.is() ? xStream->getInputStream() : orv::Reference<io::XInputStream>();
        orv::Sequence<sal_Int8> aChunk;
        while (xInput.is() && sal_Int32(aBytes.size()) < MAX_THUMBNAIL_BYTES)
        {
            const sal_Int32 nRead = xInput->readBytes(aChunk, 65536);
            if (nRead <= 0)
                break;
            // Just the nRead bytes of this round are appended, since a read may deliver fewer than
            // the 65536 asked for.
            aBytes.insert(aBytes.end(), aChunk.getConstArray(), aChunk.getConstArray() + nRead);
        }
    }
    catch (const orv::Exception&)
    {
        // Bytes read before the failure go too, or the caller would take half a picture for a
        // thumbnail and skip its second folder name.
        aBytes.clear(); // a damaged package has no thumbnail
    }
    return aBytes;
}

// An empty result means that the URL does not convert to a system path.
OUString systemPathOf(const OUString& rsURL)
{
    OUString sPath;
    if (osl::FileBase::getSystemPathFromFileURL(rsURL, sPath) != osl::FileBase::E_None)
        return OUString();
    return sPath;
}
} // namespace

// The page must have been made beforehand; without one the image is empty, which UpdatePreview()
// recognises by its width of 0.
Image PagePreviewProvider::CreatePreview(sal_Int32 nWidth, QdPage* pPage,
                                         PreviewRenderer& rRenderer)
{
    if (!pPage)
        return Image();
    return Image(rRenderer.RenderPage(pPage, int(nWidth), OUString()));
}

// Neither the wanted width nor the page plays a part: the picture comes from the file as it is,
// and UpdatePreview() scales it afterwards. No package, no thumbnail or no decodable PNG gives an
// empty image.
Image TemplatePreviewProvider::CreatePreview(sal_Int32, QdPage*, PreviewRenderer&)
{
    const OUString sPath = systemPathOf(msURL);
    if (sPath.isEmpty())
        return Image();
    std::vector<sal_uInt8> aBytes;
    try
    {
        const orv::Reference<embed::XStorage> xRoot =
            storagekit::openStorageFile(sPath, embed::ElementModes::READ);
        if (!xRoot.is())
            return Image();
        aBytes = readThumbnail(xRoot, u"Thumbnails");
        // Older template files name the folder in the singular.
        if (aBytes.empty())
            aBytes = readThumbnail(xRoot, u"Thumbnail");
    }
    catch (const orv::Exception&)
    {
        return Image(); // no package there: no thumbnail
    }
    Bitmap aBitmap;
    if (aBytes.empty() || !DecodePNGToBitmap(aBytes.data(), aBytes.size(), aBitmap))
        return Image();
    return Image(BitmapEx(aBitmap));
}

// Equal means the very same page object, not equal content.
bool ExistingPageProvider::IsEqual(PageObjectProvider& rProvider)
{
    auto* pOther = dynamic_cast<ExistingPageProvider*>(&rProvider);
    return pOther && pOther->mpPage == mpPage;
}

// Goes through the first standard slide to its master. TRG_HasMasterPage() is asked first because
// TRG_GetMasterPage() returns a reference and so cannot report a missing master.
QdPage* DefaultPageObjectProvider::GetPageObject(QdDrawDocument* pContainerDocument)
{
    QdPage* pSlide = pContainerDocument ? pContainerDocument->GetQdPage(0, PK_STANDARD) : nullptr;
    if (!pSlide || !pSlide->TRG_HasMasterPage())
        return nullptr;
    return dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage());
}

// The class has no state, so two providers of this type are equal.
bool DefaultPageObjectProvider::IsEqual(PageObjectProvider& rProvider)
{
    return dynamic_cast<DefaultPageObjectProvider*>(&rProvider) != nullptr;
}

TemplatePageObjectProvider::TemplatePageObjectProvider(const OUString& rsURL) : msURL(rsURL) {}

// Defined here because the header only forward-declares DrawDocShell, and the unique_ptr needs the
// complete type to delete it.
TemplatePageObjectProvider::~TemplatePageObjectProvider() = default;

// The returned page belongs to the document in mpDocumentShell. It is valid until the next call,
// which drops that document and loads the file again, or until the provider is destroyed.
QdPage* TemplatePageObjectProvider::GetPageObject(QdDrawDocument*)
{
    mpDocumentShell.reset();
    try
    {
        DrawDocShell* pShell = LoadDocument(msURL);
        QdDrawDocument* pDocument = pShell ? pShell->GetDoc() : nullptr;
        QdPage* pMaster = pDocument ? pDocument->GetMasterQdPage(0, PK_STANDARD) : nullptr;
        // A copy that no slide uses may later go from a document again.
        if (pMaster)
            pMaster->SetPrecious(false);
        return pMaster;
    }
    catch (const orv::RuntimeException&)
    {
        mpDocumentShell.reset();
        return nullptr; // the template gives no master
    }
}

// The shell moves into the member only after a load without error, so mpDocumentShell never holds
// a half-loaded document; on failure the local shell is destroyed on return.
DrawDocShell* TemplatePageObjectProvider::LoadDocument(const OUString& rsFileName)
{
    auto pShell = std::make_unique<DrawDocShell>();
    QfxMedium aMedium(rsFileName, STREAM_STD_READ);
    if (!pShell->Load(aMedium) || pShell->GetError() != 0)
        return nullptr;
    mpDocumentShell = std::move(pShell);
    return mpDocumentShell.get();
}

// Compares the URLs as given to the constructors; neither file is loaded.
bool TemplatePageObjectProvider::IsEqual(PageObjectProvider& rProvider)
{
    auto* pOther = dynamic_cast<TemplatePageObjectProvider*>(&rProvider);
    return pOther && pOther->msURL == msURL;
}
} // namespace qd::toolpanel::controls
