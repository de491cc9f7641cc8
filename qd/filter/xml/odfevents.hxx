// Between the click actions of the module's animation info and a shape's event listeners.
#pragma once

#include <odfio/presdoc.hxx>

#include <rtl/ustring.hxx>

#include <map>
#include <string>

class QdAnimationInfo;
class QdrObject;

namespace qd::odf
{

/** The object's click action as the shape's "dom:click" listener; nothing for no action or
    one the file cannot hold. A bookmark that is a slide's display name in the map names the
    slide's draw:name. */
void ExportClickAction(const QdrObject& rObj,
                       const std::map<rtl::OUString, std::string>& rPageNames,
                       odfio::Shape& rShape);

/** The first "dom:click" listener of the shape whose action the module knows, as the click
    action of the object's animation info; other listeners are left out. Targets are only
    stored: nothing they name is opened. A page's bookmark keeps the name the file gives.
    Returns the info the click went into, or null. */
QdAnimationInfo* ImportClickAction(const odfio::Shape& rShape, QdrObject& rObj);

} // namespace qd::odf
