// Tools ▸ Options: the options dialog of a window's document, with the section of the document's
// kind that its module fills.
#pragma once

#include <rtl/ustring.hxx>

class QfxViewFrame;

namespace desktop
{
/** Whether the module of the frame's view answers the options section of the document kind
    (the factory's short name, "qbrevant"). */
bool HasOptionsSection(const QfxViewFrame& rFrame, const rtl::OUString& rFactory);
/** Shows the section's pages over the module's values; OK hands the values the pages filled
    back to the module, which stores and applies them. */
void RunOptionsDialog(QfxViewFrame& rFrame, const rtl::OUString& rFactory);
} // namespace desktop
