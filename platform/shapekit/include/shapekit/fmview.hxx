#pragma once

// The form layer's drawing view: a 3D-capable view that also makes form controls bound to a
// database column from a data access descriptor (a field dragged from a data source's table).

#include <shapekit/dbaexchange.hxx>
#include <shapekit/view3d.hxx>

class QdrOrvObj;

class FmFormView : public E3dView
{
public:
    using E3dView::E3dView;

    /** The size of a field control made by CreateFieldControl (1/100 mm). */
    static constexpr long FIELD_CONTROL_WIDTH = 5000;
    static constexpr long FIELD_CONTROL_HEIGHT = 700;

    /** A text field control at the origin bound to the descriptor's column: its model says the
        column ("DataField", also its "Name" and "Label") and where the column lives
        ("DataSourceName", "Command", "CommandType"). Null, owning nothing, when the descriptor
        names no data source, command or column. The caller owns and places the object. */
    static QdrOrvObj* CreateFieldControl(const qvx::ODataAccessDescriptor& rDescriptor);
};
