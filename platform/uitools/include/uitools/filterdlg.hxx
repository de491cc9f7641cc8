// Headless options dialogs of the graphic filters. There is no screen: a dialog's Execute
// hands its controls to the script a test (or a scripted office session) has set, which may
// change them and answers the dialog's result (1 = OK, 0 = cancel). Executing without a script
// is a fault of the caller and throws std::logic_error naming the dialog.

#pragma once

#include <sal/types.h>

#include <functional>
#include <map>
#include <utility>

enum class FilterControlKind
{
    CheckBox,
    RadioButton,
    FixedLine,
    OKButton,
    CancelButton,
    HelpButton
};

/** The controls of one dialog, each by kind and resource id, with its checked state. */
class FilterDialogControls
{
public:
    void Add(FilterControlKind eKind, sal_uInt16 nId)
    {
        maState.emplace(std::make_pair(eKind, nId), false);
    }
    bool Has(FilterControlKind eKind, sal_uInt16 nId) const
    {
        return maState.count({eKind, nId}) != 0;
    }
    bool IsChecked(FilterControlKind eKind, sal_uInt16 nId) const;
    /** Checking a radio button unchecks the other radio buttons. Unknown controls are ignored. */
    void Check(FilterControlKind eKind, sal_uInt16 nId, bool bCheck = true);

private:
    std::map<std::pair<FilterControlKind, sal_uInt16>, bool> maState;
};

/** Answers a dialog's result; nDialogId is the dialog's resource id. */
using FilterDialogScript =
    std::function<short(sal_uInt16 nDialogId, FilterDialogControls& rControls)>;

/** Sets (or with an empty function removes) the script every filter dialog runs against. */
void SetFilterDialogScript(FilterDialogScript aScript);

/** Runs a dialog modally against the script. */
short ExecuteFilterDialog(sal_uInt16 nDialogId, FilterDialogControls& rControls);
