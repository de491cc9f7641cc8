// A window split in two by a movable splitter: side by side (a vertical bar) or one above the
// other. The view owns neither the splitter nor the two windows.

#pragma once

#include <basetools/link.hxx>
#include <guikit/window.hxx>

class Splitter;

namespace dared
{

class OSplitterView : public Window
{
public:
    OSplitterView(Window* pParent, bool bVertical);
    ~OSplitterView() override;

    /** The splitter starts 80 application-font units in and moves the parts as it is
        dragged. */
    void setSplitter(Splitter* pSplitter);
    /** pSecond is the right or lower part, pFirst the left or upper one. */
    void set(Window* pSecond, Window* pFirst = nullptr);

    void Resize() override;
    void GetFocus() override;
    void DataChanged(const DataChangedEvent& rEvent) override;

private:
    void ImplInitSettings();
    DECL_LINK(OnSplit, Splitter*);

    Splitter* m_pSplitter = nullptr;
    Window* m_pFirst = nullptr;
    Window* m_pSecond = nullptr;
    bool m_bVertical;
};

} // namespace dared
