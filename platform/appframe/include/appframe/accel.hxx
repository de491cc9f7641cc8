// A module's accelerator table: which key chord runs which command. The table is data, one
// file per module in its user interface configuration, read once per process. A view frame
// holds the table of its module; the view shell looks a key up there before the view sees it
// (QfxViewShell::ExecuteAccelerator) and runs the command through the frame's dispatcher.

#pragma once

#include <guikit/event.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A line of a table that names no key or no command; the message names the file and line.
class QfxAcceleratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class QfxAcceleratorTable
{
public:
    struct Entry
    {
        std::string aKeyName; // as the table writes it: "Ctrl+Shift+S"
        KeyCode aKey;
        rtl::OUString aCommand; // ".orv:SaveAs"
    };

    // Lines "KEY<TAB>COMMAND"; "#" starts a comment line. A key is modifiers ("Ctrl", "Shift",
    // "Alt") and one key name joined by "+": a letter, a digit, F1 to F24, or one of Delete,
    // Insert, Return, Escape, Tab, Space, Backspace, Home, End, PageUp, PageDown, Up, Down,
    // Left, Right, Plus, Minus, Multiply, Divide. Throws QfxAcceleratorError.
    static QfxAcceleratorTable Parse(const std::string& rText, const std::string& rSource);
    // The table of a module ("brevant", "qdraw", "qmath", "dbbrowser"): the file
    // share/uiconfig/NAME/accelerator.tsv beside the program directory, read on the first
    // call. A missing or faulty file is reported once on stderr and gives an empty table.
    static const QfxAcceleratorTable& ForModule(const std::string& rModule);
    // The key named as the table names keys; a KeyCode of 0 for a name it does not know.
    static KeyCode KeyFromName(const std::string& rName);

    // The command of a key chord, or "" when the table does not bind it.
    rtl::OUString GetCommand(const KeyCode& rKey) const;
    const std::vector<Entry>& GetEntries() const { return maEntries; }

private:
    std::vector<Entry> maEntries;
    std::map<sal_uInt16, size_t> maByKey;
};
