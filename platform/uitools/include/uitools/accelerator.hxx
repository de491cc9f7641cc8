// A module's accelerator table: which key chord runs which command. The table is data, one
// file per module in its user interface configuration, read once per process. A view frame
// holds the table of its module; the view shell looks a key up there before the view sees it
// (QfxViewShell::ExecuteAccelerator) and runs the command through the frame's dispatcher.
// Windows whose frame is a component frame (the database front end's) use AcceleratorExecute,
// which dispatches the command through the frame's component dispatch instead.

#pragma once

#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <guikit/event.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvt
{
// A line of a table that names no key or no command; the message names the file and line.
class AcceleratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AcceleratorTable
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
    // Left, Right, Plus, Minus, Multiply, Divide. Throws qvt::AcceleratorError.
    static AcceleratorTable Parse(const std::string& rText, const std::string& rSource);
    // The table of a module ("brevant", "qdraw", "qmath", "dbbrowser"): the file
    // share/uiconfig/NAME/accelerator.tsv beside the program directory, read on the first
    // call. A missing or faulty file is reported once on stderr and gives an empty table.
    static const AcceleratorTable& ForModule(const std::string& rModule);
    // The key named as the table names keys; a KeyCode of 0 for a name it does not know.
    static KeyCode KeyFromName(const std::string& rName);

    // The command of a key chord, or "" when the table does not bind it.
    rtl::OUString GetCommand(const KeyCode& rKey) const;
    const std::vector<Entry>& GetEntries() const { return maEntries; }

private:
    std::vector<Entry> maEntries;
    std::map<sal_uInt16, size_t> maByKey;
};

// The accelerator handling of a window in a component frame: a key chord the module's table
// binds runs its command through the frame's dispatch (the frame, or its controller when the
// frame dispatches nothing itself). The module is the one the frame's controller belongs to.
class AcceleratorExecute
{
public:
    static std::unique_ptr<AcceleratorExecute> createAcceleratorHelper();

    // Binds the helper to a frame; before, or with a frame whose controller belongs to no
    // module with a table, no key runs anything.
    void
    init(const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
         const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    // Runs the command the key chord is bound to; false when it is bound to none or nobody
    // dispatches that command (the key then goes on to the window).
    bool execute(const KeyCode& rKey);
    // The command the key chord is bound to; empty when none, or before init.
    rtl::OUString findCommand(const KeyCode& rKey) const;

    // The module ("dbbrowser") whose configuration a controller's windows use, by the service
    // the controller supports; "" for a controller of no such module.
    static std::string ModuleOfController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);

private:
    AcceleratorExecute() = default;

    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> mxFrame;
    com::tav::quor::orv::Reference<com::tav::quor::util::XURLTransformer> mxURLTransformer;
    const AcceleratorTable* mpTable = nullptr;
};
} // namespace qvt
