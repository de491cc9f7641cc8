// The master pages panel: a scroll panel with the selectors of the masters used in this
// presentation, of those recently taken from templates and of those available for use.
#pragma once

#include <toolpanel/scrollpanel.hxx>

#include <memory>

namespace qd
{
class ViewShellBase;
}

namespace qd::toolpanel
{
class ControlFactory;
}

namespace qd::toolpanel::controls
{
class MasterPagesSelector;

class MasterPagesPanel : public ScrollPanel
{
public:
    MasterPagesPanel(TreeNode* pParent, ViewShellBase& rBase);
    ~MasterPagesPanel() override;

    static std::unique_ptr<ControlFactory> CreateControlFactory(ViewShellBase& rBase);
    MasterPagesSelector* GetUsedSelector() const { return mpUsed; }
    MasterPagesSelector* GetAvailableSelector() const { return mpAvailable; }
    MasterPagesSelector* GetRecentSelector() const { return mpRecent; }

private:
    MasterPagesSelector* mpUsed = nullptr;
    MasterPagesSelector* mpAvailable = nullptr;
    MasterPagesSelector* mpRecent = nullptr;
};
} // namespace qd::toolpanel::controls
