// Saving a graphic shape's picture as a file the user chooses: the picture's own bytes when the
// chosen format is the picture's own, else the graphic provider converts it.
#include <filter/grf/grffilter.hxx>

#include <modulebase/qdresid.hxx>

#include <cppo/exception.hxx>
#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/graphic/GraphicType.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <itemstore/pathoptions.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/filter.hxx>

#include <map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace graphic = com::tav::quor::graphic;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{
// The media type of a graphic the toolkit holds without the file it came from.
constexpr char16_t TOOLKIT_GRAPHIC_MEDIA_TYPE[] = u"image/x-gktgraphic";
constexpr sal_uInt16 STR_SAVE_GRAPHIC_TITLE = 20716;

// Neither an empty type nor the toolkit's own type tells which file format the picture came in, so
// SaveGraphic goes on to its next source as long as this returns true.
bool isUnknownMediaType(const OUString& rType)
{
    return rType.isEmpty() || rType == TOOLKIT_GRAPHIC_MEDIA_TYPE;
}

beans::PropertyValue mediaProperty(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// What the provider tells of the shape's link or source stream.
OUString askProvider(const orv::Reference<graphic::XGraphicProvider>& xProvider,
                     const orv::Reference<beans::XPropertySet>& xShape)
{
    // The URL of a linked file has priority; the URL of the stream stands in when there is no
    // link. The stream itself goes to the provider in either case.
    OUString aURL;
    xShape->getPropertyValue(u"GraphicURL") >>= aURL;
    if (aURL.isEmpty())
        xShape->getPropertyValue(u"GraphicStreamURL") >>= aURL;
    const orv::Any aStream = xShape->getPropertyValue(u"GraphicStream");
    const orv::Reference<beans::XPropertySet> xDescriptor = xProvider->queryGraphicDescriptor(
        {mediaProperty(u"URL", orv::Any(aURL)), mediaProperty(u"InputStream", aStream)});
    OUString aType;
    // Without a descriptor the type stays empty, which isUnknownMediaType accepts, so SaveGraphic
    // falls back to mediaTypeOfKind.
    if (xDescriptor.is())
        xDescriptor->getPropertyValue(u"MimeType") >>= aType;
    return aType;
}

// Last resort of SaveGraphic, which judges by the kind of graphic alone. No branch returns an
// empty type, and the comparison with the chosen type in SaveGraphic depends on that.
OUString mediaTypeOfKind(const orv::Reference<beans::XPropertySet>& xGraphic)
{
    // EMPTY is preset so that a property that cannot be extracted ends in the default branch and
    // counts as PNG.
    sal_Int8 nType = graphic::GraphicType::EMPTY;
    xGraphic->getPropertyValue(u"GraphicType") >>= nType;
    switch (nType)
    {
    case graphic::GraphicType::PIXEL:
    {
        bool bAnimated = false;
        xGraphic->getPropertyValue(u"Animated") >>= bAnimated;
        return bAnimated ? u"image/gif" : u"image/png";
    }
    case graphic::GraphicType::VECTOR:
        return u"image/x-qvm";
    default:
        return u"image/png";
    }
}

// Offers the graphic filter's export formats, else the first import format of the graphic's
// type, and selects the one of that type (PNG when none is); rTypes maps names to types.
void fillFilters(qfx2::FileDialogHelper& rDialog, const OUString& rMediaType,
                 std::map<OUString, OUString>& rTypes)
{
    const GraphicFilter& rFilter = *GetGrfFilter();
    OUString aSelected;
    for (sal_uInt16 n = 0; n < rFilter.GetExportFormatCount(); ++n)
    {
        const OUString aName = rFilter.GetExportFormatName(n);
        rDialog.AddFilter(aName, rFilter.GetExportWildcard(n));
        rTypes[aName] = rFilter.GetExportFormatMediaType(n);
        // The first export format of the graphic's type is preselected; later ones of the same
        // type are still offered.
        if (aSelected.isEmpty() && rTypes[aName] == rMediaType)
            aSelected = aName;
    }
    // Entered only when no export format has the graphic's type. Such a type can be offered all
    // the same, because SaveGraphic copies the picture's own bytes for it. The first match sets
    // aSelected and so ends the loop.
    for (sal_uInt16 n = 0; aSelected.isEmpty() && n < rFilter.GetImportFormatCount(); ++n)
    {
        if (rFilter.GetImportFormatMediaType(n) != rMediaType)
            continue;
        aSelected = rFilter.GetImportFormatName(n);
        rDialog.AddFilter(aSelected, rFilter.GetImportWildcard(n));
        rTypes[aSelected] = rMediaType;
    }
    rDialog.SetCurrentFilter(aSelected.isEmpty() ? OUString(u"PNG - Portable Network Graphic")
                                                 : aSelected);
}

std::vector<sal_uInt8> readAll(const orv::Reference<io::XInputStream>& xStream)
{
    std::vector<sal_uInt8> aBytes;
    orv::Sequence<sal_Int8> aChunk;
    // The count returned, not the length of the chunk, says how much is valid; a short read
    // therefore adds only its n bytes, and 0 ends the loop.
    while (sal_Int32 n = xStream->readBytes(aChunk, 65536))
    {
        const auto* p = reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray());
        aBytes.insert(aBytes.end(), p, p + n);
    }
    return aBytes;
}
} // namespace

// The media type is sought in three steps: the graphic's property, then the provider, then the
// kind of graphic. The type of the filter chosen in the dialog then decides between copying and
// converting. A missing service or a cancelled dialog returns silently.
void QdGRFFilter::SaveGraphic(const orv::Reference<com::tav::quor::drawing::XShape>& xShape)
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is() || !xContext->getServiceManager().is())
            return;
        const orv::Reference<graphic::XGraphicProvider> xProvider(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.graphic.GraphicProvider", xContext),
            orv::QUERY);
        const orv::Reference<beans::XPropertySet> xShapeProps(xShape, orv::QUERY);
        if (!xProvider.is() || !xShapeProps.is())
            return;
        // A shape without a graphic makes QUERY_THROW raise, which ends in the handler below
        // before any dialog is shown.
        const orv::Reference<beans::XPropertySet> xGraphic(
            xShapeProps->getPropertyValue(u"Graphic"), orv::QUERY_THROW);
        OUString aMediaType;
        xGraphic->getPropertyValue(u"MimeType") >>= aMediaType;
        if (isUnknownMediaType(aMediaType))
            aMediaType = askProvider(xProvider, xShapeProps);
        if (isUnknownMediaType(aMediaType))
            aMediaType = mediaTypeOfKind(xGraphic);

        qfx2::FileDialogHelper aDialog(qfx2::FILESAVE_AUTOEXTENSION, 0);
        aDialog.SetTitle(QdResId(STR_SAVE_GRAPHIC_TITLE).toString());
        aDialog.SetDisplayDirectory(QvtPathOptions().GetGraphicPath());
        std::map<OUString, OUString> aTypes;
        fillFilters(aDialog, aMediaType, aTypes);
        if (aDialog.Execute() != ERRCODE_NONE)
            return;
        OUString aURL = aDialog.GetPath();
        // The dialog may return a system path, while the provider and the path conversion further
        // down take a file URL.
        if (!aURL.startsWith(u"file:"))
            osl::FileBase::getFileURLFromSystemPath(aDialog.GetPath(), aURL);
        // A filter name missing from the map yields an empty type. Since aMediaType is filled by
        // now, such a choice never takes the copying branch and goes to the provider.
        const OUString aChosenType = aTypes[aDialog.GetCurrentFilter()];
        orv::Reference<io::XInputStream> xSource;
        // With equal types the stream's bytes are taken as they are, so a JPEG, for example, is
        // not compressed a second time. A graphic that has no stream leaves xSource empty and is
        // converted after all.
        if (aChosenType == aMediaType)
            xShapeProps->getPropertyValue(u"GraphicStream") >>= xSource;
        if (!xSource.is())
        {
            xProvider->storeGraphic(orv::Reference<graphic::XGraphic>(xGraphic, orv::QUERY_THROW),
                                    {mediaProperty(u"URL", orv::Any(aURL)),
                                     mediaProperty(u"MimeType", orv::Any(aChosenType))});
            return;
        }
        OUString aPath;
        if (osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
            return;
        // The whole stream is in memory before the write begins, so a failing read throws while
        // the target file is still untouched.
        QotWriteFileSafely(std::string(aPath.toUtf8().view()), readAll(xSource));
    }
    catch (const orv::Exception&)
    {
        // The command reports nothing: a picture that cannot be saved leaves the file as it was.
        cppo::logDroppedException();
    }
    catch (const QotStorageError&)
    {
        // As above: the file written safely is left as it was.
        cppo::logDroppedException();
    }
}
