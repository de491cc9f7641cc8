// The drags of the marked objects beyond moving and resizing: turning them about the view's
// rotation centre, slanting them by an edge, mirroring them about the view's axis, bending them
// along an arc, moving the start or the end of their gradient or transparence, and cropping a
// picture by the sides of its frame. A drag only follows the pointer; the model changes at its
// end, in one undo step.

#pragma once

#include <shapekit/svdhdl.hxx>
#include <shapekit/svdview.hxx>

#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <sal/types.h>

#include <memory>

class QdrObject;
class QdrUndoAction;

class QdrDragMethod
{
public:
    virtual ~QdrDragMethod() = default;
    /** The method a press on the handle begins in the view's drag mode; null when that handle
        only moves or resizes there, or the marked objects do not allow what it does. */
    static std::unique_ptr<QdrDragMethod> Create(const QdrView& rView, const QdrHdl& rHdl,
                                                 const Point& rStart);
    /** Whether a press on a handle of the kind begins the mode's method (and so neither moves
        nor resizes, even where the marked objects do not allow the method). */
    static bool IsMethodHandle(QdrDragMode eMode, QdrHdlKind eKind);
    /** What the method does, as the drag mode that does it alone (a rotate mode's edges
        slant). */
    virtual QdrDragMode GetKind() const = 0;
    /** The pointer stands at the point now. */
    void Mov(const Point& rNow) { maNow = rNow; }
    /** Whether ending the drag here changes the objects. */
    virtual bool IsChanging() const = 0;
    /** What the drag does to one object; the view brackets them in one undo step. */
    virtual void Apply(QdrObject& rObj) const = 0;
    /** The undo action that takes back what Apply does to the object. */
    virtual QdrUndoAction* MakeUndo(QdrObject& rObj) const;
    /** The point a point of the objects would reach. */
    virtual Point Transform(const Point& rPnt) const = 0;
    /** The outline the drag shows for the object: its outline (its rectangle where it has
        none), closed where the object is, with every point carried; none while the method changes
       no geometry. */
    PolyPolygon GetDraggedOutline(const QdrObject& rObj) const;
    /** The bound of the marked objects' dragged outlines. */
    Rectangle GetActionRect(const QdrMarkList& rMarks) const;

protected:
    explicit QdrDragMethod(const Point& rStart) : maStart(rStart), maNow(rStart) {}
    Point maStart;
    Point maNow;
};

/** The start and the end handle of an interactive gradient (or transparence) of the object's
    fill, in logical units: both along the gradient's direction across the object's rectangle,
    the start inset by its border; for radial kinds the start is the centre. */
void QdrGetGradientHandles(const QdrObject& rObj, bool bTransparence, Point& rStart, Point& rEnd);

/** An undo action that restores the object's whole geometry, its members' in a group included
    (the points of paths, the angles of ellipse parts, frames and turning). */
QdrUndoAction* QdrCreateUndoGeometry(QdrObject& rObj);
