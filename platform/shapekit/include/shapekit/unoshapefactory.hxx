// Making API shapes by service name: the one table from a shape service name
// ("com.tav.quor.drawing.RectangleShape", "com.tav.quor.presentation.TitleTextShape" ...) to the
// drawing object kind that stands behind it. Document factories answer their createInstance
// through it and raise their own error for a name it does not know; pages make the drawing
// object of an added shape from the same table.

#pragma once

#include <com/tav/quor/drawing/XShape.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QdrModel;
class QdrObject;

/** What a shape service name stands for: the drawing object's inventor and identifier. */
struct QvxShapeKind
{
    sal_uInt32 nInventor = 0;
    sal_uInt16 nIdentifier = 0;
};

/** The object kind of a shape service name; false (and rKind unchanged) for a name that is no
    shape service. Names are compared exactly. */
bool QvxLookUpShapeService(const rtl::OUString& rServiceName, QvxShapeKind& rKind);

/** Every shape service name the factory answers, drawing shapes first, then the presentation
    placeholders; a fixed order, the same on every call. */
const std::vector<rtl::OUString>& QvxGetShapeServiceNames();

/** A new API shape for the service name, which it reports as its shape type. With a model,
    the shape's drawing object is made in that model at once and belongs to the shape until a
    page takes it; without, the object is made when the shape is added to a page. Values set
    on the shape before either are kept and applied to the object then. An empty reference for
    a name that is no shape service: the caller raises its own error naming the service. */
com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
QvxCreateShapeByServiceName(const rtl::OUString& rServiceName, QdrModel* pModel = nullptr);

/** The API shape the drawing layer gives an object of that kind: a text shape for the text
    kinds, a group shape for groups, and so on. With pObject the shape shows that object (which
    its page or group owns); without, the shape stands alone until it is added to a page. The
    shape type is rShapeType when given, else the drawing layer's name for the kind. */
com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
CreateQvxShapeByTypeAndInventor(sal_uInt16 nIdentifier, sal_uInt32 nInventor,
                                QdrObject* pObject = nullptr,
                                const rtl::OUString& rShapeType = rtl::OUString());

/** A new drawing object for the shape kind in the model (which may be null); null for kinds
    the drawing layer does not make. */
QdrObject* QvxCreateQdrObject(const QvxShapeKind& rKind, QdrModel* pModel);
