// Dialogs and tab pages described in the office's string resources.
//
// A window resource is the text of a string resource: items separated by line breaks or ';'
// (outside quotes). The first item names the window, the others its controls:
//
//   Dialog 180 80 "Insert Table"
//   FixedText 1 6 8 50 10 "~Columns"
//   NumericField 2 60 6 40 12 tabstop
//   OKButton 3 124 6 50 14 default
//   CancelButton 4 124 24 50 14
//
// Window kinds: Dialog, TabDialog, TabPage (width, height, optional "title", flags).
// Control items: kind, local id (1..65535, unique), x, y, width, height in application-font
// units (0..10000), an optional "text" (\" and \\ escaped) and flags. A "Page id "text"" item
// adds a page to the tab control before it. Flags: tabstop notabstop default group readonly
// hidden disabled border vert horz dropdown tristate.
// A menu resource starts with "Menu"; its items are "Item id "text" [checkable radio autocheck
// disabled command=URL helpid=ID]" and "Separator"; "Popup id "text"" opens a sub menu under an
// item of that id and text, whose items follow up to its "End" (at most 8 levels deep).
// Control kinds: FixedText FixedLine PushButton OKButton CancelButton HelpButton CheckBox
// RadioButton Edit MultiLineEdit ListBox MultiListBox ComboBox SpinField NumericField
// MetricField ScrollBar TabControl ToolBox StatusBar TreeListBox Window.

#ifndef GUIKIT_DLGRES_HXX
#define GUIKIT_DLGRES_HXX

#include <basetools/resid.hxx>
#include <rtl/ustring.hxx>

#include <stdexcept>
#include <string>
#include <string_view>

class Menu;
class Window;

// A resource that is missing or does not read; what() names the resource and the item.
class DialogResourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct WindowResourceHeader
{
    std::string aKind; // "Dialog", "TabDialog" or "TabPage"
    long nWidth = 0;   // pixels
    long nHeight = 0;
    rtl::OUString aTitle;
    bool bHidden = false;
};

// Creates the controls of the resource text as children of rParent (which owns them) and
// returns the window item. rLabel names the resource in errors; the window item's kind must be
// one of the accepted kinds (comma-separated). Nothing is created when the text is bad.
WindowResourceHeader BuildWindowFromResourceText(Window& rParent, std::u16string_view aText,
                                                 const std::string& rLabel,
                                                 std::string_view aAcceptedKinds);

// Fills the menu from a menu resource text; nothing is inserted when the text is bad.
void BuildMenuFromResourceText(Menu& rMenu, std::u16string_view aText, const std::string& rLabel);

// The resource's text; throws DialogResourceError when the module does not have it.
rtl::OUString ReadWindowResource(const ResId& rResId, std::string& rLabel);

#endif
