// Graphic objects: a graphic (embedded, or linked by file and filter name) in a frame.

#pragma once

#include <shapekit/svdotext.hxx>

#include <guikit/graphic.hxx>

#include <memory>
#include <vector>

class QdrGrafObj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrGrafObj();
    explicit QdrGrafObj(const Graphic& graphic);
    QdrGrafObj(const Graphic& graphic, const Rectangle& rect);

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_GRAF; }

    void SetGraphic(const Graphic& graphic);
    const Graphic& GetGraphic() const { return maGraphic; }
    GraphicType GetGraphicType() const { return maGraphic.GetType(); }

    void SetGraphicLink(const rtl::OUString& fileName, const rtl::OUString& filterName);
    void ReleaseGraphicLink();
    bool IsLinkedGraphic() const { return !maFileName.isEmpty(); }
    const rtl::OUString& GetFileName() const { return maFileName; }
    const rtl::OUString& GetFilterName() const { return maFilterName; }

    /** A picture the toolkit cannot draw (a Windows or Macintosh metafile) kept as its file's
        bytes with its media type ("image/x-wmf"), so that saving the document keeps it. */
    void SetNativePicture(std::shared_ptr<const std::vector<sal_uInt8>> data,
                          const rtl::OUString& mimeType)
    {
        mpNativePicture = std::move(data);
        maNativeMimeType = mimeType;
    }
    const std::shared_ptr<const std::vector<sal_uInt8>>& GetNativePicture() const
    {
        return mpNativePicture;
    }
    const rtl::OUString& GetNativePictureMimeType() const { return maNativeMimeType; }

    /** Fits the frame into maxRect keeping its proportions, centred; with shrinkOnly a frame
        that already fits stays as it is (centred only). */
    void AdjustToMaxRect(const Rectangle& maxRect, bool shrinkOnly = false);

protected:
    QdrGrafObj(const QdrGrafObj& r) = default;

private:
    Graphic maGraphic;
    rtl::OUString maFileName;
    rtl::OUString maFilterName;
    std::shared_ptr<const std::vector<sal_uInt8>> mpNativePicture;
    rtl::OUString maNativeMimeType;
};
