#pragma once
// Between the click actions of the module's animation info and a shape's event listeners.

#include <odfio/presdoc.hxx>

class QdrObject;

namespace qd::odf
{

/** The object's click action as the shape's "dom:click" listener; nothing for no action or
    one the file cannot hold. */
void ExportClickAction(const QdrObject& rObj, odfio::Shape& rShape);

/** The first "dom:click" listener of the shape whose action the module knows, as the click
    action of the object's animation info; other listeners are left out. Targets are only
    stored: nothing they name is opened. */
void ImportClickAction(const odfio::Shape& rShape, QdrObject& rObj);

} // namespace qd::odf
