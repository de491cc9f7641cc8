// The framework's side of editing an embedded object in place in one view: the object's area
// in the document, the scale it is shown at, the activation of the object's own view over that
// area, and the notifications a client answers.
//
// The client is the object's client site: a verb makes the object UI-active, and the object's
// running document shows its view as a child of the client's window over the object's area.
// When the view goes (the person pressed Escape in it, or clicked outside), the client takes
// the object's new size and picture and tells the container.

#pragma once

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QfxObjectShell;
class QfxViewShell;
class Window;
namespace qfx
{
class InPlaceClientSite;
}

class QfxInPlaceClient
{
public:
    QfxInPlaceClient(QfxViewShell* pViewShell, Window* pDraw, sal_Int64 nAspect);
    virtual ~QfxInPlaceClient();
    QfxInPlaceClient(const QfxInPlaceClient&) = delete;
    QfxInPlaceClient& operator=(const QfxInPlaceClient&) = delete;

    QfxViewShell* GetViewShell() const { return mpViewShell; }
    Window* GetEditWin() const { return mpEditWin; }
    sal_Int64 GetAspect() const { return mnAspect; }

    /** The object the client shows, by the name the document keeps it under. */
    void SetObject(const rtl::OUString& rPersistName) { maObjectName = rPersistName; }
    const rtl::OUString& GetObjectName() const { return maObjectName; }
    /** The object itself; an object shown in place through another client keeps that one. */
    void SetObject(const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& x);
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& GetObject() const
    {
        return mxObject;
    }
    /** The size the object reports for its content, in 1/100 mm. */
    void SetObjectVisualAreaSize(const Size& rSize) { maVisualAreaSize = rSize; }
    const Size& GetObjectVisualAreaSize() const { return maVisualAreaSize; }

    /** The object's area in the document, as shown (scaled); an object shown in place moves
        its view there. */
    void SetObjArea(const Rectangle& rArea);
    const Rectangle& GetObjArea() const { return maObjArea; }
    void SetSizeScale(const Fraction& rScaleWidth, const Fraction& rScaleHeight);
    const Fraction& GetScaleWidth() const { return maScaleWidth; }
    const Fraction& GetScaleHeight() const { return maScaleHeight; }
    /** The object's view is shown over its area. */
    bool IsObjectInPlaceActive() const;
    bool IsObjectUIActive() const;

    /** The object's area in the edit window's pixels: the area, scaled. */
    Rectangle GetObjAreaPixel() const;

    /** Runs a verb of the object: the primary verb (0), "show" (-1) and "UI-activate" (-4)
        show the object's view over its area and give it the keys. 0 when the object is active
        now, else ERRCODE_SO_NOTIMPL (the object's class is not edited in place here, the object
        refused, or the client has no object or window). */
    sal_uInt32 DoVerb(long nVerb);
    /** The same; rWhy is the object's reason when it refused (empty when it gave none). A class
        that is not edited in place here (it does not run, or shows no view of its own) is no
        refusal: rWhy stays empty. */
    sal_uInt32 DoVerb(long nVerb, rtl::OUString& rWhy);
    static constexpr sal_uInt32 ERRCODE_SO_NOTIMPL = 0x10D;
    /** The object's view goes (nothing when none is shown); the object's new size and picture
        reach the container through OnViewChanged and ReplacementChanged. */
    void DeactivateObject();

    /** The clients of a view, in the order they were made. */
    static std::vector<QfxInPlaceClient*> GetClients(const QfxViewShell* pViewShell);
    /** The view's client whose object is UI-active, or null. */
    static QfxInPlaceClient* GetUIActiveClient(const QfxViewShell* pViewShell);
    /** Whether an object shown in a view of the document is UI-active. */
    static bool HasUIActiveObject(const QfxObjectShell* pDocShell);
    /** Deletes every client of the view (a dying view takes its clients with it). */
    static void DeleteClients(const QfxViewShell* pViewShell);

    // ---- the notifications, in their order --------------------------------------------------
    /** The framework changed the object area. */
    virtual void OnObjectAreaChanged() {}
    /** The object asks for a new area; the client may move or resize the rectangle. */
    virtual void AdjustRequestedArea(Rectangle&) {}
    /** The object's view changed. */
    virtual void OnViewChanged() {}
    /** The object must be brought into view. */
    virtual void MakeObjectVisible() {}

    // ---- the in-place activation's hooks ------------------------------------------------------
    /** The object's view is about to take the keys. */
    virtual void UIActivating() {}
    /** The object's view has gone. */
    virtual void UIDeactivated() {}
    /** What the person edited in the object's view changed the object: the container's
        document is changed too. */
    virtual void ObjectModified() {}
    /** The object's new picture after its view went (a PNG when rMediaType says so). */
    virtual void ReplacementChanged(const std::vector<sal_uInt8>& /*rPicture*/,
                                    const rtl::OUString& /*rMediaType*/)
    {
    }

private:
    friend class qfx::InPlaceClientSite;
    // what the object's client site hears, in the client's terms
    void ObjectUIActivating();
    void ObjectUIDeactivated();

    QfxViewShell* mpViewShell;
    Window* mpEditWin;
    sal_Int64 mnAspect;
    rtl::OUString maObjectName;
    Size maVisualAreaSize;
    Rectangle maObjArea;
    Fraction maScaleWidth{1, 1};
    Fraction maScaleHeight{1, 1};
    com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject> mxObject;
    rtl::Reference<qfx::InPlaceClientSite> mxSite;
};
