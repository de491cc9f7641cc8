// The image map editor, a child window of the view frame: the graphic of the object it works
// on with the clickable areas of its image map outlined over it. A drag over the picture adds
// a rectangle that links to the address typed above it; Apply hands the map to the view,
// which gives it to the object (the application's ".orv:ImageMapExecute").

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/graphic.hxx>
#include <guikit/window.hxx>
#include <uitools/imap.hxx>

#include <rtl/ustring.hxx>

#include <vector>

class Edit;
class PushButton;
class QfxBindings;
class QfxModule;

class QvxIMapDlg : public Window
{
public:
    static constexpr sal_uInt16 BTN_APPLY = 1;
    static constexpr sal_uInt16 ED_URL = 2;
    /** The command Apply runs; the view answers it. */
    static constexpr sal_uInt16 SID_IMAP_EXEC = 10374;

    QvxIMapDlg(Window* pParent, QfxBindings* pBindings);
    ~QvxIMapDlg() override;

    /** The editor works on the object from now on: its graphic, its map (none: an empty one)
        and the frames its links may open in. The object is only compared, never used. */
    void Update(const Graphic& rGraphic, const ImageMap* pImageMap,
                const std::vector<rtl::OUString>* pTargetList, void* pEditingObj);
    /** The map as edited, in hundredths of a millimetre of the graphic's preferred size, as
        the document hit-tests it. */
    const ImageMap& GetImageMap() const { return maImageMap; }
    /** The graphic's preferred size in hundredths of a millimetre. */
    Size GetGraphicSize() const;
    void* GetEditingObject() const { return mpEditingObj; }
    const Graphic& GetGraphic() const { return maGraphic; }
    const std::vector<rtl::OUString>& GetTargetList() const { return maTargetList; }
    /** Where the graphic is shown, in the window's pixels: fitted below the tool row with its
        proportions kept; empty without a graphic. */
    Rectangle GetPictureArea() const;

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    static long ApplyHdl(void* pThis, void*);
    /** A pixel of the picture area in the graphic's coordinates. */
    Point toGraphic(const Point& rPixel) const;
    Rectangle toPixels(const Rectangle& rGraphic) const;
    void paintArea(const IMapObject& rObj);

    QfxBindings* mpBindings;
    Edit* mpURL;
    PushButton* mpApply;
    Graphic maGraphic;
    ImageMap maImageMap;
    std::vector<rtl::OUString> maTargetList;
    void* mpEditingObj = nullptr;
    bool mbDragging = false;
    Point maDragStart;
    Point maDragEnd;
};

class QvxIMapDlgChildWindow : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10371;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    QvxIMapDlgChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                          QfxChildWinInfo* pInfo);

    QvxIMapDlg* GetIMapDlg() const { return static_cast<QvxIMapDlg*>(GetWindow()); }
};
