// The dialogs of the document windows, built of the toolkit's own controls so that on a
// display each is a window of its own a person (or a test) can type into.

#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <optional>
#include <vector>

class Window;

namespace desktop
{
enum class SaveAnswer
{
    Save,
    Discard,
    Cancel
};

// A question (or, without buttons, a message): the text's lines, then the buttons in tab
// order, the first the default (Return), and Cancel (OK for a message; Escape, or closing the
// window). The index of the button pressed, -1 for Cancel.
int Ask(Window* pParent, const rtl::OUString& rTitle, const rtl::OUString& rText,
        const std::vector<rtl::OUString>& rButtons);

// A message with OK: what happened on the first line, why on the next.
void ShowMessage(Window* pParent, const rtl::OUString& rTitle, const rtl::OUString& rText);

// The arguments of one load from a window: its interaction handler offers a damaged package
// for repair in a message box ("Damaged Document", Repair or Cancel), once whoever asks.
com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> WindowLoadArguments();

// "Save changes to NAME?" with Save (the default: Return), Don't Save and Cancel (Escape, or
// closing the question's window).
SaveAnswer AskSaveChanges(Window* pParent, const rtl::OUString& rDocumentName);

// The toolkit's file dialog: a title and a file name to edit, proposed as given. Empty when
// the person cancels.
rtl::OUString AskFileName(Window* pParent, const rtl::OUString& rTitle,
                          const rtl::OUString& rProposed);
// A format the file dialog offers: its title and its pattern ("*.odp").
struct FileType
{
    rtl::OUString aTitle;
    rtl::OUString aPattern;
};

// What Open and Save As ask the office's file picker for.
struct FileRequest
{
    bool bSave = false;
    rtl::OUString aTitle;
    rtl::OUString aFolderUrl;     // where the dialog starts
    rtl::OUString aProposedName;  // Save As: the name proposed
    std::vector<FileType> aTypes; // the formats offered, the first chosen at start
};

// What the person chose: the file's URL (empty when cancelled) and the index of the format
// in the request's types.
struct PickedFile
{
    rtl::OUString aUrl;
    size_t nType = 0;
};

// The file picker of the service "com.tav.quor.ui.dialogs.FilePicker"; nullopt when the office
// has no picker (the caller then asks for a name with AskFileName). Saving adds the chosen
// format's extension to a name typed without one while the dialog's automatic extension box is
// ticked (it is at start).
std::optional<PickedFile>
PickFile(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
         const FileRequest& rRequest);

// File ▸ New ▸ Database of every window: the database front end's wizard (the service
// "com.tav.quor.qdb.DatabaseWizardDialog"), which stores, registers and opens the new database
// itself; a message says so when the front end is not installed.
void RunDatabaseWizard(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
    Window* pParent);
} // namespace desktop
