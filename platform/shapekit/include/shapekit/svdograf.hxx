#pragma once

// Graphic objects: a graphic (embedded, or linked by file and filter name) in a frame.

#include <shapekit/svdotext.hxx>

#include <guikit/graphic.hxx>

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

    /** Fits the frame into maxRect keeping its proportions, centred; with shrinkOnly a frame
        that already fits stays as it is (centred only). */
    void AdjustToMaxRect(const Rectangle& maxRect, bool shrinkOnly = false);

protected:
    QdrGrafObj(const QdrGrafObj& r) = default;

private:
    Graphic maGraphic;
    rtl::OUString maFileName;
    rtl::OUString maFilterName;
};
