// The design editor's hint: what the design view broadcasts to those listening to it (the
// report controller) when its section views scroll or their marks change.
#pragma once

#include <itemstore/hint.hxx>

namespace rptui
{
enum DlgEdHintKind : sal_Int32
{
    RPTUI_HINT_UNKNOWN = 0,
    /** A section view scrolled its visible area. */
    RPTUI_HINT_WINDOWSCROLLED = 1,
    /** The marked objects, or the marked section, changed. */
    RPTUI_HINT_SELECTIONCHANGED = 4,
};

class DlgEdHint : public QfxHint
{
public:
    TYPEINFO_OVERRIDE();
    explicit DlgEdHint(DlgEdHintKind eKind) : m_eKind(eKind) {}

    DlgEdHintKind GetKind() const { return m_eKind; }

private:
    DlgEdHintKind m_eKind;
};
} // namespace rptui
