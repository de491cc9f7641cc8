// Where dialogs, tab dialogs, tab pages and windows keep their state between uses: one element
// per name in the set of its kind ("Dialogs", "TabDialogs", "TabPages", "Windows") of the
// configuration "org.lumivex.Office.Views" of the process's component context, so that a
// window opened again, in this office or the next, comes back as it was left.

#pragma once

#include <rtl/ustring.hxx>

enum class EViewType
{
    Dialog,
    TabDialog,
    TabPage,
    Window,
};

class QvtViewOptions
{
public:
    QvtViewOptions(EViewType eType, const rtl::OUString& rName);

    /** Whether a state was stored under the name; false without a configuration. */
    bool Exists() const;
    /** The stored window state (the toolkit's "x,y,width,height;state" text); empty when
        none is stored. */
    rtl::OUString GetWindowState() const;
    /** Stores the state under the name at once; false when the configuration refused it (the
        state is then not kept, and nothing else changed). */
    bool SetWindowState(const rtl::OUString& rState);
    /** Forgets what is stored under the name; false when nothing was. */
    bool Delete();

private:
    EViewType meType;
    rtl::OUString maName;
};
