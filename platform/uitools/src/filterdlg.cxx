// The graphic filters' options dialogs without a screen: a script answers what a person would.
#include <uitools/filterdlg.hxx>

#include <mutex>
#include <stdexcept>
#include <string>

namespace
{
std::mutex& ScriptMutex()
{
    // Built on first use, so a caller that runs during static initialisation still gets a
    // constructed mutex.
    static std::mutex aMutex;
    return aMutex;
}
FilterDialogScript& Script()
{
    static FilterDialogScript aScript;
    return aScript;
}
} // namespace

bool FilterDialogControls::IsChecked(FilterControlKind eKind, sal_uInt16 nId) const
{
    auto it = maState.find({eKind, nId});
    return it != maState.end() && it->second;
}

// Changes only controls already in the map; an unknown kind and id pair is ignored, not added.
// Checking a radio button first clears every radio button of the dialog, which makes them one
// group, while unchecking one leaves the others as they are.
void FilterDialogControls::Check(FilterControlKind eKind, sal_uInt16 nId, bool bCheck)
{
    auto it = maState.find({eKind, nId});
    if (it == maState.end())
        return;
    if (eKind == FilterControlKind::RadioButton && bCheck)
        for (auto& [key, state] : maState)
            if (key.first == FilterControlKind::RadioButton)
                state = false;
    it->second = bCheck;
}

void SetFilterDialogScript(FilterDialogScript aScript)
{
    std::lock_guard aGuard(ScriptMutex());
    Script() = std::move(aScript);
}

short ExecuteFilterDialog(sal_uInt16 nDialogId, FilterDialogControls& rControls)
{
    FilterDialogScript aScript;
    {
        // Only the copy is made under the lock. The script runs after it is released, so it may
        // set a new script or open another dialog without deadlocking here.
        std::lock_guard aGuard(ScriptMutex());
        aScript = Script();
    }
    if (!aScript)
        throw std::logic_error("filter dialog " + std::to_string(nDialogId) +
                               " executed without a script");
    return aScript(nDialogId, rControls);
}
