// The hint with which a view shell base announces that a larger change of its view shell
// begins and ends.
#pragma once

#include <itemstore/hint.hxx>

namespace qd
{
class ViewShellHint : public QfxHint
{
public:
    enum HintId : sal_Int32
    {
        HINT_PAGE_RESIZE_START = 0,
        HINT_PAGE_RESIZE_END = 1,
        HINT_CHANGE_EDIT_MODE_START = 2,
        HINT_CHANGE_EDIT_MODE_END = 3,
        HINT_COMPLEX_MODEL_CHANGE_START = 4,
        HINT_COMPLEX_MODEL_CHANGE_END = 5
    };

    TYPEINFO_OVERRIDE();
    explicit ViewShellHint(HintId eHintId) : meHintId(eHintId) {}
    HintId GetHintId() const { return meHintId; }

private:
    HintId meHintId;
};
} // namespace qd
