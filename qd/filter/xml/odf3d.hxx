// Between the drawing layer's 3D scenes and bodies and the file's dr3d: shapes: the camera,
// the transformations, each body's geometry.
#pragma once

#include <odfio/presdoc.hxx>

#include <functional>

class QdrModel;
class QdrObject;

namespace qd::odf
{
/** Kind, geometry, camera and transformation of a 3D scene, with its bodies and inner scenes
    as children (each given its style by the callback); false for other objects. */
bool Export3DScene(const QdrObject& rObj, odfio::Shape& rShape,
                   const std::function<void(const QdrObject&, odfio::Shape&)>& rStyle);

/** A new scene for a dr3d:scene shape with the bodies it holds (each in the model, given its
    style by the callback before the scene is fitted to them); null for other kinds. What cannot
    be read is left at its default: a transformation that does not parse is none, a body
    without geometry shows nothing. */
QdrObject* Make3DScene(const odfio::Shape& rShape, QdrModel& rModel,
                       const std::function<void(QdrObject&, const odfio::Shape&)>& rStyle);
} // namespace qd::odf
