// What the view shells, their base and the drawing view ask of the slide show above them: the
// show of a base activated, paused and ended with it, whether it runs full screen there, and a
// redraw the running show takes over. The show's layer (slideshow/slideshow.cxx) defines these.
#pragma once

class OutputDevice;
class QdDrawDocument;

namespace qd
{
class ViewShellBase;

namespace showcalls
{
/** The base's frame became active: the show of its document follows (see SlideShow). */
void ActivateForBase(ViewShellBase& rBase);
/** The base's frame was deactivated: the show of its document pauses. */
void DeactivateForBase(const ViewShellBase& rBase);
/** The show of the base's document ends, when it runs (its view was released). */
void EndShowOf(const ViewShellBase& rBase);
/** The base goes: the show started from it ends. */
void EndShowStartedFrom(const ViewShellBase& rBase);
/** The show of the base's document runs full screen in the base's frame. */
bool RunsFullScreenShowOf(const ViewShellBase& rBase);
/** The document's running show paints the device itself (its show window, painted now) or
    its preview plays over it (a window, or no device): the view draws nothing then. */
bool RedrawnByShow(QdDrawDocument& rDoc, const OutputDevice* pDevice);
} // namespace showcalls
} // namespace qd
