// What the object bars share: their setting up over a view shell and its drawing view, and the
// forwarders of their handler members.
#pragma once

#include <appframe/shell.hxx>

class QfxItemSet;
class QfxRequest;

namespace qd
{
class View;
class ViewShell;

/** Undo manager the document shell's, repeat target the view (none without one), the help id. */
void SetUpObjectBar(QfxShell& rBar, ViewShell* pViewShell, View* pView, sal_uInt32 nHelpId);

/** The handler member of the bar class, for the command tables. */
template <class Bar, void (Bar::*Member)(QfxRequest&)>
void ForwardExec(QfxShell& rShell, QfxRequest& rReq)
{
    if (auto* pBar = dynamic_cast<Bar*>(&rShell))
        (pBar->*Member)(rReq);
}
template <class Bar, void (Bar::*Member)(QfxItemSet&)>
void ForwardState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (auto* pBar = dynamic_cast<Bar*>(&rShell))
        (pBar->*Member)(rSet);
}
} // namespace qd
