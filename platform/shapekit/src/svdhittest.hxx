// Picking an object by what is drawn of it rather than by its box.

#pragma once

#include <sal/types.h>

class Point;
class QdrObject;

namespace qdr
{
/** Whether the point hits the object as the painter draws it: a filled closed shape inside its
    outline, any shape within the tolerance of its outline (half its line's width added), a text
    frame inside its frame (only on the band its lines take where the model picks through
    transparent text frames; an empty placeholder in its whole frame) and a shape's text on the
    band its text takes. Objects drawn as a
    picture or a stand-in (pictures, embedded objects, controls ...) are hit inside their bound
    rectangle. Layers and groups are the caller's. */
bool HitsDrawnObject(const QdrObject& rObj, const Point& rPnt, long nTol);
} // namespace qdr
