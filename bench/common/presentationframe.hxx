// A presentation in a shown frame with the whole drawing framework, as the office opens one,
// for a benchmark: the frame gives the docked panes their area as the desktop's document
// window does, and a frame that cannot be made ends the run.
#pragma once

#include "shownpresentation.hxx"

#include <cstdio>
#include <cstdlib>

namespace benchframe
{
class PresentationFrame : public qdtest::ShownPresentation
{
public:
    /** Opens the frame on the document the shell holds, filled beforehand. */
    void open(const Size& rSize)
    {
        qdtest::useModuleResources();
        start(rSize);
        if (!mxConfigurationController.is())
        {
            std::fprintf(stderr, "bench: the presentation has no controller\n");
            std::exit(1);
        }
        mpFrame->ArrangeChildWindows(Rectangle(Point(0, 0), rSize));
        update();
    }
    void close() { stop(); }
};
} // namespace benchframe
