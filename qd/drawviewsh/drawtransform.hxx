// The selection tool's transformation modes (rotate, mirror, crook, shear, gradient and
// transparence) as the draw view shell offers them: the checks before a crook or shear mode,
// their menu state, and the one-shot commands that change the marked objects as a whole
// (reverse order, contour).
#pragma once

#include <sal/types.h>

class QfxItemSet;
class QfxRequest;

namespace qd
{
class DrawViewShell;
class View;

/** Whether the command makes the selection function current in one of its transformation
    modes. */
bool IsTransformationTool(sal_uInt16 nSlot);
/** Before a crook or shear mode: when the marked objects cannot take it as they are, the user
    is asked whether they become paths (a placeholder among them refuses with a message). */
void CheckCrookAndShear(DrawViewShell& rShell, sal_uInt16 nSlot);
/** What the marked objects allow of the modes and of the one-shot commands. */
void GetTransformationState(const DrawViewShell& rShell, QfxItemSet& rSet);
bool IsTransformationOneShot(sal_uInt16 nSlot);
void ExecuteTransformationOneShot(DrawViewShell& rShell, QfxRequest& rReq);
} // namespace qd
