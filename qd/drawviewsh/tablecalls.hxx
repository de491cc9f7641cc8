// What the draw view shell's table commands ask of the task panes above them: the table design
// dialog of drawings. The task panes' layer (toolpanel/tabledesignpane.cxx) defines it.
#pragma once

class Window;

namespace qd
{
class ViewShellBase;

namespace tablecalls
{
/** Runs the table design dialog; whether it was closed with OK. */
bool ShowTableDesignDialog(::Window* pParent, ViewShellBase& rBase);
} // namespace tablecalls
} // namespace qd
