// A drawing model's hint as a document event: what a document tells the listeners of its
// events when a shape or the order of its pages changes.

#pragma once

#include <com/tav/quor/document/EventObject.hxx>

class QdrHint;

/** The event of the hint: "ShapeInserted", "ShapeRemoved" or "ShapeModified" with the shape's
    API object as source, "PageOrderModified" with the page's. False for every other hint, for
    a hint without its object or page, and for a page's background object, whose changes are
    the page's and no shape's. */
bool QvxCreateDrawEvent(const QdrHint& rHint, com::tav::quor::document::EventObject& rEvent);
