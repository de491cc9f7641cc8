// The dialogs of the document windows, built of the toolkit's own controls so that on a
// display each is a window of its own a person (or a test) can type into.

#pragma once

#include <rtl/ustring.hxx>

class Window;

namespace desktop
{
enum class SaveAnswer
{
    Save,
    Discard,
    Cancel
};

// "Save changes to NAME?" with Save (the default: Return), Don't Save and Cancel (Escape, or
// closing the question's window).
SaveAnswer AskSaveChanges(Window* pParent, const rtl::OUString& rDocumentName);

// The toolkit's file dialog: a title and a file name to edit, proposed as given. Empty when
// the person cancels.
rtl::OUString AskFileName(Window* pParent, const rtl::OUString& rTitle,
                          const rtl::OUString& rProposed);
} // namespace desktop
