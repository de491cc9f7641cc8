// The master pages panel: its three selectors under their titles.

#include <toolpanel/masterpagespanel.hxx>

#include <modulebase/qdresid.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/masterpagesselector.hxx>

namespace qd::toolpanel::controls
{
namespace
{
// Builds a scroll panel with three grids of master pages: those the document uses, those recently
// used and those available. Each grid is created, registered as a command shell and then handed to
// the panel with its title. The title strings are looked up by the resource ids below.
constexpr sal_uInt16 STR_USED_IN_THIS_PRESENTATION = 20242, STR_AVAILABLE_FOR_USE = 20243,
                     STR_RECENTLY_USED = 20245;
} // namespace

MasterPagesPanel::MasterPagesPanel(TreeNode* pParent, ViewShellBase& rBase) : ScrollPanel(pParent)
{
    auto pUsed = std::make_unique<MasterPagesSelector>(
        this, rBase, MasterPagesSelector::Kind::UsedInThisPresentation);
    // The raw pointer is taken before the move empties pUsed; from then on AddControl's side owns
    // the selector and the getters only lend it. The next two blocks keep the same order.
    mpUsed = pUsed.get();
    mpUsed->RegisterShell();
    AddControl(std::move(pUsed), QdResId(STR_USED_IN_THIS_PRESENTATION).toString(), "59915");
    auto pRecent =
        std::make_unique<MasterPagesSelector>(this, rBase, MasterPagesSelector::Kind::RecentlyUsed);
    mpRecent = pRecent.get();
    mpRecent->RegisterShell();
    AddControl(std::move(pRecent), QdResId(STR_RECENTLY_USED).toString(), "59907");
    auto pAvailable = std::make_unique<MasterPagesSelector>(
        this, rBase, MasterPagesSelector::Kind::AvailableForUse);
    mpAvailable = pAvailable.get();
    mpAvailable->RegisterShell();
    AddControl(std::move(pAvailable), QdResId(STR_AVAILABLE_FOR_USE).toString(), "59916");
}

MasterPagesPanel::~MasterPagesPanel() = default;

std::unique_ptr<ControlFactory> MasterPagesPanel::CreateControlFactory(ViewShellBase& rBase)
{
    return std::make_unique<ControlFactoryWithArgs1<MasterPagesPanel, ViewShellBase>>(rBase);
}
} // namespace qd::toolpanel::controls
