// The image map editor window: the object's graphic, its areas drawn and edited, and their targets.
#include <shapekit/imapdlg.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/items.hxx>

#include <algorithm>

namespace
{
// Shows a graphic fitted into the window and turns rectangles dragged over it into areas of an
// image map. Update replaces the graphic, map and target list; Paint draws the picture, then the
// areas, then a drag in progress. Areas are kept in 1/100 mm of the graphic, while mouse and
// drawing work in pixels; toGraphic and toPixels convert between them using GetPictureArea and
// GetGraphicSize. Apply only sends a SID_IMAP_EXEC request holding true, so the edited map itself
// stays in maImageMap.
constexpr long MARGIN = 6;
constexpr long TOOL_ROW = 36;
const Size DEFAULT_SIZE(400, 320);

} // namespace

QvxIMapDlg::QvxIMapDlg(Window* pParent, QfxBindings* pBindings)
    : Window(pParent), mpBindings(pBindings)
{
    SetText(rtl::OUString(u"ImageMap Editor"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    mpApply = shapekit::placeControl<PushButton>(this, BTN_APPLY, MARGIN, MARGIN, 60, 24, u"Apply");
    mpApply->SetClickHdl(Link(this, &QvxIMapDlg::ApplyHdl));
    mpURL = shapekit::placeControl<Edit>(this, ED_URL, MARGIN + 66, MARGIN, 200, 24);
    SetOutputSizePixel(DEFAULT_SIZE);
}

QvxIMapDlg::~QvxIMapDlg() = default;

// Graphic, map and target list are copied, and a null map or list resets the member to an empty
// one. pEditingObj is kept as a bare pointer. A running drag is dropped because its pixel points
// belong to the previous picture.
void QvxIMapDlg::Update(const Graphic& rGraphic, const ImageMap* pImageMap,
                        const std::vector<rtl::OUString>* pTargetList, void* pEditingObj)
{
    maGraphic = rGraphic;
    maImageMap = pImageMap ? *pImageMap : ImageMap();
    maTargetList = pTargetList ? *pTargetList : std::vector<rtl::OUString>();
    mpEditingObj = pEditingObj;
    mbDragging = false;
    Invalidate();
}

Size QvxIMapDlg::GetGraphicSize() const
{
    const MapMode aPrefMode = maGraphic.GetPrefMapMode();
    // Pixel-sized graphics are converted with a plain pixel map mode, others with their own, so
    // callers get 1/100 mm either way.
    return OutputDevice::LogicToLogic(maGraphic.GetPrefSize(),
                                      aPrefMode.GetMapUnit() == MAP_PIXEL ? MapMode(MAP_PIXEL)
                                                                          : aPrefMode,
                                      MapMode(MAP_100TH_MM));
}

// Gives the pixels the picture covers below the tool row. An empty rectangle means that the
// graphic has no size or the window has no room; Paint then stops before toPixels would divide by
// the graphic's size.
Rectangle QvxIMapDlg::GetPictureArea() const
{
    const Size aPref = GetGraphicSize();
    const Size aOut = GetOutputSizePixel();
    const long nW = aOut.Width() - 2 * MARGIN;
    const long nH = aOut.Height() - TOOL_ROW - 2 * MARGIN;
    if (aPref.Width() <= 0 || aPref.Height() <= 0 || nW <= 0 || nH <= 0)
        return Rectangle();
    // The larger side that fits, the other by the graphic's proportions.
    long nShowW = nW;
    // Full width is tried first. At 400 x 320 the room is 388 x 272: a 2000 x 1000 graphic becomes
    // 388 x 194, while a 1000 x 1000 one would need a height of 388 and is cut back to 272 x 272
    // below.
    long nShowH = long(double(nW) * aPref.Height() / aPref.Width());
    if (nShowH > nH)
    {
        nShowH = nH;
        nShowW = long(double(nH) * aPref.Width() / aPref.Height());
    }
    // Half of the unused room goes before the picture. The 272 pixel wide example starts at 6 +
    // (388 - 272) / 2 = 64.
    const Point aTopLeft(MARGIN + (nW - nShowW) / 2, TOOL_ROW + MARGIN + (nH - nShowH) / 2);
    // A very flat or narrow graphic can round down to 0 pixels; one pixel is the least shown.
    return Rectangle(aTopLeft, Size(std::max(nShowW, 1L), std::max(nShowH, 1L)));
}

Point QvxIMapDlg::toGraphic(const Point& rPixel) const
{
    const Rectangle aArea = GetPictureArea();
    const Size aPref = GetGraphicSize();
    // Clamping puts a point outside the picture on its nearest edge, so a drag may end anywhere.
    // With the picture at 6, 388 wide and the graphic 2000 wide, pixel 200 becomes 194 * 2000 /
    // 388 = 1000.
    const long x = std::clamp(rPixel.X(), aArea.Left(), aArea.Right()) - aArea.Left();
    const long y = std::clamp(rPixel.Y(), aArea.Top(), aArea.Bottom()) - aArea.Top();
    return Point(long(double(x) * aPref.Width() / aArea.GetWidth()),
                 long(double(y) * aPref.Height() / aArea.GetHeight()));
}

// Reverses the scaling of toGraphic but does not clamp: 1000 of 2000 units in the same picture
// gives 6 + 194 = 200.
Rectangle QvxIMapDlg::toPixels(const Rectangle& rGraphic) const
{
    const Rectangle aArea = GetPictureArea();
    const Size aPref = GetGraphicSize();
    auto px = [&](const Point& p)
    {
        return Point(aArea.Left() + long(double(p.X()) * aArea.GetWidth() / aPref.Width()),
                     aArea.Top() + long(double(p.Y()) * aArea.GetHeight() / aPref.Height()));
    };
    return Rectangle(px(rGraphic.TopLeft()), px(rGraphic.BottomRight()));
}

void QvxIMapDlg::Resize()
{
    // The picture area is worked out anew from the output size whenever it is needed, so a repaint
    // is all that a new size takes.
    Invalidate();
}

void QvxIMapDlg::paintArea(const IMapObject& rObj)
{
    SetLineColor(Color(rObj.IsActive() ? COL_LIGHTRED : COL_GRAY));
    // Without a fill colour the shapes are outlines and the picture stays visible inside them.
    SetFillColor();
    switch (rObj.GetType())
    {
    case IMAP_OBJ_RECTANGLE:
        DrawRect(toPixels(static_cast<const IMapRectangleObject&>(rObj).GetRectangle()));
        break;
    case IMAP_OBJ_CIRCLE:
    {
        const auto& rCircle = static_cast<const IMapCircleObject&>(rObj);
        // The circle is converted through its bounding square: centre (500, 500) and radius 100
        // give the corners (400, 400) and (600, 600).
        const long r = long(rCircle.GetRadius());
        const Point& c = rCircle.GetCenter();
        DrawEllipse(toPixels(Rectangle(Point(c.X() - r, c.Y() - r), Point(c.X() + r, c.Y() + r))));
        break;
    }
    case IMAP_OBJ_POLYGON:
    {
        // The points are converted in a local copy, so the stored map keeps its graphic units.
        // toPixels takes rectangles, hence the one-unit rectangle around a point, of which only
        // the top left corner is used.
        Polygon aPoly(static_cast<const IMapPolygonObject&>(rObj).GetPolygon());
        for (sal_uInt16 i = 0; i < aPoly.GetSize(); ++i)
            aPoly.SetPoint(toPixels(Rectangle(aPoly.GetPoint(i), Size(1, 1))).TopLeft(), i);
        DrawPolygon(aPoly);
        break;
    }
    default:
        break;
    }
}

void QvxIMapDlg::Paint(const Rectangle&)
{
    const Rectangle aArea = GetPictureArea();
    if (aArea.IsEmpty())
        return;
    // The picture goes first or it would cover the areas. Without a bitmap the areas are still
    // drawn.
    const BitmapEx aBitmap = maGraphic.GetBitmapEx();
    if (!aBitmap.IsEmpty())
        DrawBitmapEx(aArea.TopLeft(), aArea.GetSize(), aBitmap);
    for (sal_uInt16 i = 0; i < maImageMap.GetIMapObjectCount(); ++i)
        paintArea(*maImageMap.GetIMapObject(i));
    if (mbDragging)
    {
        SetLineColor(Color(COL_BLUE));
        SetFillColor();
        // The drag points are already in pixels. Justify puts the corners in order when the user
        // drags left or up.
        Rectangle aDrag(maDragStart, maDragEnd);
        aDrag.Justify();
        DrawRect(aDrag);
    }
}

void QvxIMapDlg::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft() || !GetPictureArea().IsInside(rMEvt.GetPosPixel()))
        return;
    mbDragging = true;
    maDragStart = maDragEnd = rMEvt.GetPosPixel();
}

void QvxIMapDlg::MouseMove(const MouseEvent& rMEvt)
{
    if (!mbDragging)
        return;
    maDragEnd = rMEvt.GetPosPixel();
    // The repaint also wipes the outline drawn for the previous mouse position.
    Invalidate();
}

void QvxIMapDlg::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mbDragging)
        return;
    // Cleared first, so the repaint requested below no longer shows the drag outline.
    mbDragging = false;
    // From here on the rectangle is in graphic units, and so is the minimum size tested below. The
    // new area takes the address that stands in the URL field at the moment of release.
    Rectangle aRect(toGraphic(maDragStart), toGraphic(rMEvt.GetPosPixel()));
    aRect.Justify();
    // A click without a drag makes no area.
    if (aRect.GetWidth() > 1 && aRect.GetHeight() > 1)
        maImageMap.InsertIMapObject(IMapRectangleObject(aRect, mpURL->GetText()));
    Invalidate();
}

long QvxIMapDlg::ApplyHdl(void* pThis, void*)
{
    shapekit::ExecuteFromWindow(static_cast<QvxIMapDlg*>(pThis)->mpBindings, SID_IMAP_EXEC,
                                QfxBoolItem(SID_IMAP_EXEC, true));
    return 0;
}

void QvxIMapDlgChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<QvxIMapDlgChildWindow>(ID, bVisible, pModule, nFlags);
}

QvxIMapDlgChildWindow::QvxIMapDlgChildWindow(Window* pParent, sal_uInt16 nId,
                                             QfxBindings* pBindings, QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    auto* pDlg = new QvxIMapDlg(pParent, pBindings);
    shapekit::ShowAsSaved(*pDlg, pInfo);
    // The base class is given the window only after ShowAsSaved has handled it with pInfo.
    SetWindow(pDlg);
}
