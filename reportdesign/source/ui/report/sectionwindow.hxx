// A section window: the start marker with the section's name on the left, the section's
// drawing window beside it and the splitter band below it that marks the section's end.
#pragma once

#include <com/tav/quor/report/XSection.hxx>
#include <guikit/window.hxx>

#include <memory>

namespace rptui
{
class OViewsWindow;
class OReportSection;

/** The marker: the section's name on a band, darker while its section is the marked one. */
class OStartMarker : public Window
{
public:
    OStartMarker(Window* pParent, const rtl::OUString& rTitle);
    void setMarked(bool bMarked);
    bool isMarked() const { return m_bMarked; }
    const rtl::OUString& getTitle() const { return m_aTitle; }
    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;

private:
    rtl::OUString m_aTitle;
    bool m_bMarked = false;
};

class OSectionWindow : public Window
{
public:
    // The marker's width and the splitter band's height, in pixels.
    static constexpr long MARKER_WIDTH = 120;
    static constexpr long SPLITTER_HEIGHT = 6;

    OSectionWindow(OViewsWindow& rParent,
                   const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
                   const rtl::OUString& rTitle);
    ~OSectionWindow() override;

    OReportSection& getReportSection() const { return *m_pReportSection; }
    OStartMarker& getStartMarker() const { return *m_pStartMarker; }
    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& getSection() const;
    /** The height this window needs in pixels: the section's plus the splitter band. */
    long neededHeightPixel() const;
    void Resize() override;
    void Paint(const Rectangle& rRect) override;

private:
    OViewsWindow& m_rViews;
    std::unique_ptr<OStartMarker> m_pStartMarker;
    std::unique_ptr<OReportSection> m_pReportSection;
};
} // namespace rptui
