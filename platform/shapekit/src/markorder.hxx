// The marked objects from the lowest to the topmost, as the drawing view's commands that
// move or replace them take them.

#pragma once

#include <vector>

class QdrMarkList;
class QdrObject;

namespace shapekit
{
/** The marked objects by their order numbers; marks of equal ones stay in marking order. */
std::vector<QdrObject*> MarkedByOrder(const QdrMarkList& rList);
} // namespace shapekit
