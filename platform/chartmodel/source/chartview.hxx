// A chart edited in place in a container's window: the chart drawn over the object's area and
// a line for its title along the bottom of the container's window.
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>
#include <vector>

class OutputDevice;
class Window;
class Edit;

namespace chartmodel
{
/** The chart's picture as the office draws it without its data: a white frame, three bars and
    the title at the top. */
void PaintChart(OutputDevice& rOut, const Rectangle& rPixel, const rtl::OUString& rTitle);
/** That picture as PNG bytes of the given size in pixels; empty when it cannot be made. */
std::vector<sal_uInt8> RenderChartPNG(const Size& rPixels, const rtl::OUString& rTitle);

class ChartInplaceView
{
public:
    static constexpr long TITLE_LINE_HEIGHT = 24;

    /** aTitleChanged hears each change of the title line, aEnd (from the main loop, never
        inside a key handler) the person's Escape. */
    ChartInplaceView(Window& rParent, const Rectangle& rArea, const rtl::OUString& rTitle,
                     std::function<void(const rtl::OUString&)> aTitleChanged,
                     std::function<void()> aEnd);
    ~ChartInplaceView();
    ChartInplaceView(const ChartInplaceView&) = delete;
    ChartInplaceView& operator=(const ChartInplaceView&) = delete;

    void SetArea(const Rectangle& rArea);
    Window& GetChartWindow() const;
    Edit& GetTitleLine() const;

private:
    class Picture;
    class TitleLine;
    void TitleChanged();
    void RequestEnd();
    DECL_LINK(EndHdl, void*);

    Window& m_rParent;
    std::function<void(const rtl::OUString&)> m_aTitleChanged;
    std::function<void()> m_aEnd;
    std::unique_ptr<Picture> m_pPicture;
    std::unique_ptr<TitleLine> m_pTitle;
    sal_uInt32 m_nEndEvent = 0;
};
} // namespace chartmodel
