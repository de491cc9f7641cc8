// The framework's side of editing an embedded object in place in one view: the object's area
// in the document, the scale it is shown at, and the notifications a client answers.
//
// Simulated: no embedded object runs here. The client keeps what the object reports (its own
// visual area size, in 1/100 mm) as it is given; the framework's in-place activation is not
// built, so the notifications are called by whoever drives the object.

#pragma once

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class QfxViewShell;
class Window;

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
    /** The size the object reports for its content, in 1/100 mm. */
    void SetObjectVisualAreaSize(const Size& rSize) { maVisualAreaSize = rSize; }
    const Size& GetObjectVisualAreaSize() const { return maVisualAreaSize; }

    /** The object's area in the document, as shown (scaled). */
    void SetObjArea(const Rectangle& rArea) { maObjArea = rArea; }
    const Rectangle& GetObjArea() const { return maObjArea; }
    void SetSizeScale(const Fraction& rScaleWidth, const Fraction& rScaleHeight);
    const Fraction& GetScaleWidth() const { return maScaleWidth; }
    const Fraction& GetScaleHeight() const { return maScaleHeight; }
    bool IsObjectInPlaceActive() const { return false; }

    // ---- the notifications, in their order --------------------------------------------------
    /** The framework changed the object area. */
    virtual void OnObjectAreaChanged() {}
    /** The object asks for a new area; the client may move or resize the rectangle. */
    virtual void AdjustRequestedArea(Rectangle&) {}
    /** The object's view changed. */
    virtual void OnViewChanged() {}
    /** The object must be brought into view. */
    virtual void MakeObjectVisible() {}

private:
    QfxViewShell* mpViewShell;
    Window* mpEditWin;
    sal_Int64 mnAspect;
    rtl::OUString maObjectName;
    Size maVisualAreaSize;
    Rectangle maObjArea;
    Fraction maScaleWidth{1, 1};
    Fraction maScaleHeight{1, 1};
};
