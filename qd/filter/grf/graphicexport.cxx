// The graphic export filter service: a page painted by the preview renderer, or shapes painted
// over white in their bound rectangle, at a pixel size and written by the graphic filter layer
// in the format the descriptor names.
#include <filter/grf/grffilter.hxx>

#include <docmodel/qdpage.hxx>
#include <docmodel/apiobjects.hxx>
#include <viewshell/previewrenderer.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/GraphicFilterRequest.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/unoshape.hxx>
#include <osl/file.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/filter.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace task = com::tav::quor::task;
namespace drawing = com::tav::quor::drawing;

namespace qd
{
namespace
{
// Larger images are refused rather than allocated: a descriptor's size is outside input.
constexpr sal_Int32 GRAPHIC_EXPORT_MAX_PIXELS = 8192;

class GraphicErrorRequest : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    explicit GraphicErrorRequest(sal_uInt16 nError) { maError.ErrCode = nError; }
    orv::Any getRequest() override { return orv::Any(maError); }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>> getContinuations() override
    {
        return {};
    }

private:
    com::tav::quor::drawing::GraphicFilterRequest maError;
};

class GraphicExportFilter : public cppo::WeakImplHelper<com::tav::quor::document::XExporter,
                                                        com::tav::quor::document::XFilter>
{
public:
    /** A page, a shape or a collection of shapes (a view's selection). */
    void setSourceDocument(const orv::Reference<com::tav::quor::lang::XComponent>& xDoc) override
    {
        maObjects.clear();
        if (qd::api::GetPageOfApiObject(xDoc))
        {
            mxSource = xDoc;
            return;
        }
        orv::Reference<drawing::XShapes> xShapes(xDoc, orv::QUERY);
        if (orv::Reference<drawing::XShape> xShape(xDoc, orv::QUERY); xShape.is())
            addShape(xShape);
        else if (xShapes.is())
            for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
                addShape(orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY));
        if (maObjects.empty())
        {
            com::tav::quor::lang::IllegalArgumentException aError;
            aError.Message = xShapes.is() || orv::Reference<drawing::XShape>(xDoc, orv::QUERY).is()
                                 ? u"the shapes have no drawing to write"
                                 : u"the graphic export writes pages and shapes only";
            throw aError;
        }
        mxSource = xDoc;
    }

    bool filter(const orv::Sequence<beans::PropertyValue>& rDescriptor) override;
    void cancel() override {}

private:
    /** Hands the error to the caller's handler and fails. */
    bool fail(sal_uInt16 nError)
    {
        if (mxHandler.is())
            mxHandler->handle(new GraphicErrorRequest(nError));
        return false;
    }

    void addShape(const orv::Reference<drawing::XShape>& xShape)
    {
        const QvxShape* pShape = QvxShape::getImplementation(xShape);
        if (const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
            pObj && !pObj->GetCurrentBoundRect().IsEmpty())
            maObjects.push_back(pObj);
    }
    /** The picture to write: the page, or the shapes in their bound rectangle. */
    BitmapEx render(const QdPage* pPage, const Size& rPixels) const;
    /** The size of what is written, in 1/100 mm. */
    Size sourceSize(const QdPage* pPage) const
    {
        return maObjects.empty() ? pPage->GetSize() : shapesBound().GetSize();
    }
    Rectangle shapesBound() const
    {
        Rectangle aBound;
        for (const QdrObject* pObj : maObjects)
            aBound.Union(pObj->GetCurrentBoundRect());
        return aBound;
    }

    orv::Reference<com::tav::quor::lang::XComponent> mxSource;
    std::vector<const QdrObject*> maObjects; // the shapes written instead of a page
    orv::Reference<task::XInteractionHandler> mxHandler;
};

BitmapEx GraphicExportFilter::render(const QdPage* pPage, const Size& rPixels) const
{
    if (maObjects.empty())
    {
        PreviewRenderer aRenderer(nullptr, false);
        return aRenderer.RenderPage(pPage, rPixels, rtl::OUString());
    }
    // The shapes as they are painted on their page, their bound rectangle filling the picture.
    const Rectangle aBound = shapesBound();
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(rPixels);
    MapMode aMap(MAP_100TH_MM);
    const Size aAtOne = aDevice.LogicToPixel(aBound.GetSize(), MapMode(MAP_100TH_MM));
    if (aAtOne.Width() <= 0 || aAtOne.Height() <= 0)
        return BitmapEx();
    aMap.SetScaleX(Fraction(rPixels.Width(), aAtOne.Width()));
    aMap.SetScaleY(Fraction(rPixels.Height(), aAtOne.Height()));
    aMap.SetOrigin(Point(-aBound.Left(), -aBound.Top()));
    aDevice.SetMapMode(aMap);
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    QdrPaintInfo aInfo;
    aInfo.pFieldPage = pPage;
    for (const QdrObject* pObj : maObjects)
        QdrPaintObject(aDevice, *pObj, aInfo);
    aDevice.EnableMapMode(false);
    return BitmapEx(aDevice.GetBitmap(Point(0, 0), rPixels));
}

/** Reads the descriptor ("URL", "FilterName" as a short name of the graphic filter,
    "FilterData" with "PixelWidth"/"PixelHeight" and the format's options, "InteractionHandler"),
    paints the source page at the size (without one: the page at 96 pixels an inch, the missing
    side from the page's proportions) and writes the file through a temporary file. */
bool GraphicExportFilter::filter(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    rtl::OUString aURL, aShortName;
    orv::Sequence<beans::PropertyValue> aFilterData;
    mxHandler.clear();
    for (const beans::PropertyValue& r : rDescriptor)
    {
        if (r.Name == u"URL")
            r.Value >>= aURL;
        else if (r.Name == u"FilterName")
            r.Value >>= aShortName;
        else if (r.Name == u"FilterData")
            r.Value >>= aFilterData;
        else if (r.Name == u"InteractionHandler")
            r.Value >>= mxHandler;
    }
    const QdPage* pPage = qd::api::GetPageOfApiObject(mxSource);
    if (!pPage && !maObjects.empty())
        pPage = dynamic_cast<const QdPage*>(maObjects.front()->GetPage());
    GraphicFilter* pFilter = GetGrfFilter();
    if (!pPage || !pFilter)
        return false;
    const sal_uInt16 nFormat = pFilter->GetExportFormatNumberForShortName(aShortName);
    rtl::OUString aPath;
    if (nFormat == GRFILTER_FORMAT_NOTFOUND)
        return fail(GRFILTER_FORMATERROR);
    if (osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
        return fail(GRFILTER_OPENERROR);

    sal_Int32 nWidth = 0, nHeight = 0;
    for (const beans::PropertyValue& r : aFilterData)
    {
        if (r.Name == u"PixelWidth")
            r.Value >>= nWidth;
        else if (r.Name == u"PixelHeight")
            r.Value >>= nHeight;
    }
    const Size aPageSize = sourceSize(pPage);
    if (aPageSize.Width() <= 0 || aPageSize.Height() <= 0)
        return fail(GRFILTER_FILTERERROR);
    if (nWidth <= 0 && nHeight <= 0)
    {
        const Size aPixel =
            OutputDevice::LogicToLogic(aPageSize, MapMode(MAP_100TH_MM), MapMode(MAP_PIXEL));
        nWidth = sal_Int32(aPixel.Width());
        nHeight = sal_Int32(aPixel.Height());
    }
    else if (nHeight <= 0)
        nHeight =
            sal_Int32(double(nWidth) * double(aPageSize.Height()) / double(aPageSize.Width()));
    else if (nWidth <= 0)
        nWidth =
            sal_Int32(double(nHeight) * double(aPageSize.Width()) / double(aPageSize.Height()));
    if (nWidth <= 0 || nHeight <= 0 || nWidth > GRAPHIC_EXPORT_MAX_PIXELS ||
        nHeight > GRAPHIC_EXPORT_MAX_PIXELS)
        return fail(GRFILTER_TOOBIG);

    const BitmapEx aImage = render(pPage, Size(nWidth, nHeight));
    if (aImage.IsEmpty())
        return fail(GRFILTER_FILTERERROR);
    QvMemoryStream aStream;
    const sal_uInt16 nError =
        pFilter->ExportGraphic(Graphic(aImage), aPath, aStream, nFormat, &aFilterData);
    if (nError != GRFILTER_OK)
        return fail(nError);
    aStream.Flush();
    const sal_uInt8* pBytes = static_cast<const sal_uInt8*>(aStream.GetData());
    const std::vector<sal_uInt8> aBytes(pBytes, pBytes + aStream.GetEndOfData());
    try
    {
        QotWriteFileSafely(std::string(aPath.toUtf8().view()), aBytes);
    }
    catch (const QotStorageError&)
    {
        // The handler hears of it as the graphic filter's own write error.
        return fail(GRFILTER_IOERROR);
    }
    return true;
}
} // namespace

orv::Reference<orv::XInterface> CreateGraphicExportFilterService()
{
    return static_cast<cppo::OWeakObject*>(new GraphicExportFilter);
}
} // namespace qd
