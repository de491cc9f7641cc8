// A module's user interface configuration: its menu bar, tool bars, status bar and context
// menus, each a data file that lists the module's commands by their ".orv:" URLs with readable
// labels and icon names, installed in the program's "uiconfig/MODULE/" directory as
// "menubar/menubar.ui", "toolbar/NAME.ui", "statusbar/statusbar.ui", "popupmenu/NAME.ui".
//
// A file has one item a line, its fields separated by tabs; "#" starts a comment line:
//   .orv:Save<TAB>~Save<TAB>document-save      a command, its label and (optional) icon
//   -                                          a separator
//   Menu<TAB>~File ... End                     a sub menu with its label and items
// A status bar's third field is the field's width in pixels ("*": it takes what is left).
// A tool bar's line "Dock<TAB>Bottom" docks it at the bottom edge (above the status bar).

#pragma once

#include <guikit/image.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qfx
{
// Where an element docks.
enum class Dock
{
    Top,
    Bottom
};

struct UIItem
{
    enum class Kind
    {
        Command,
        Separator,
        SubMenu
    };
    Kind eKind = Kind::Command;
    rtl::OUString aCommand;
    rtl::OUString aLabel;
    rtl::OUString aIcon;
    // A status bar field's width; 0 takes what the others leave.
    long nWidth = 0;
    // The service of a tool bar button's own controller (a drop-down of commands), or empty.
    rtl::OUString aController;
    std::vector<UIItem> aChildren;
};

// A configuration file that cannot be read as one, naming the file and line.
class UIConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class UIConfiguration
{
public:
    UIConfiguration() = default;
    // The module's files under the directory (DIR/MODULE/...); a module without files has
    // no elements. Throws UIConfigError for a file that is no configuration.
    static UIConfiguration Load(const std::string& rDirectory, const rtl::OUString& rModule);
    // The same from the program's "uiconfig" directory.
    static UIConfiguration ForModule(const rtl::OUString& rModule);
    // The items of one file's text; rWhere names it in errors.
    static std::vector<UIItem> Parse(const std::string& rText, const std::string& rWhere,
                                     Dock* pDock = nullptr);

    // The items of the element the resource URL names, null when the module has none.
    const std::vector<UIItem>* GetElement(const rtl::OUString& rResourceURL) const;
    void SetElement(const rtl::OUString& rResourceURL, std::vector<UIItem> aItems);
    const std::map<rtl::OUString, std::vector<UIItem>>& GetElements() const { return maElements; }
    const rtl::OUString& GetModule() const { return maModule; }
    Dock GetDock(const rtl::OUString& rResourceURL) const;
    void SetDock(const rtl::OUString& rResourceURL, Dock eDock) { maDocks[rResourceURL] = eDock; }

private:
    rtl::OUString maModule;
    std::map<rtl::OUString, Dock> maDocks;
    std::map<rtl::OUString, std::vector<UIItem>> maElements;
};

// The icon of a freedesktop icon theme by name (Adwaita, then hicolor) in the size, from
// /usr/share/icons; empty when no theme has it. Icons are read once per name and size.
Image FindThemeIcon(const rtl::OUString& rName, long nSize = 16);
} // namespace qfx
