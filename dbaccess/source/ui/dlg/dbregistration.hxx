// The databases registered in the office, each a name for its document's location: listed,
// registered anew, changed and taken out, every change written to the configuration at once.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

#include <functional>

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

/** One registration: its name (not empty, not another's) and the location of a database
    document that exists, typed or chosen in the file picker. OK refuses anything else with
    the reason. */
class ODatabaseRegistrationDialog : public ModalDialog
{
public:
    using NameTaken = std::function<bool(const rtl::OUString&)>;
    ODatabaseRegistrationDialog(Window* pParent, const rtl::OUString& rName,
                                const rtl::OUString& rLocation, NameTaken aNameTaken);

    rtl::OUString name() const { return m_aName.GetText().trim(); }
    /** The location as a file URL. */
    rtl::OUString location() const;

    Edit& nameField() { return m_aName; }
    Edit& locationField() { return m_aLocation; }
    PushButton& browseButton() { return m_aBrowse; }
    PushButton& okButton() { return m_aOK; }
    CancelButton& cancelButton() { return m_aCancel; }

private:
    DECL_LINK(OnBrowse, void*);
    DECL_LINK(OnOK, void*);

    FixedText m_aNameLabel;
    Edit m_aName;
    FixedText m_aLocationLabel;
    Edit m_aLocation;
    PushButton m_aBrowse;
    PushButton m_aOK;
    CancelButton m_aCancel;
    NameTaken m_aNameTaken;
};

/** The registered databases by name, the selected one's location below them; New, Edit and
    Delete change the registrations at once, Close ends the dialog. */
class ORegisteredDatabasesDialog : public ModalDialog
{
public:
    ORegisteredDatabasesDialog(Window* pParent, dataaccess::ODatabaseContext& rContext);

    ListBox& list() { return m_aList; }
    const FixedText& locationText() const { return m_aLocation; }
    PushButton& newButton() { return m_aNew; }
    PushButton& editButton() { return m_aEdit; }
    PushButton& deleteButton() { return m_aDelete; }
    OKButton& closeButton() { return m_aClose; }

private:
    /** Lists the registrations again, the one named selected (else the first). */
    void fill(const rtl::OUString& rSelect);
    void selectionChanged();
    /** Runs the registration dialog; true once the registration is written. */
    bool editRegistration(const rtl::OUString& rOldName);
    void showFailure(const rtl::OUString& rMessage);
    DECL_LINK(OnSelect, void*);
    DECL_LINK(OnNew, void*);
    DECL_LINK(OnEdit, void*);
    DECL_LINK(OnDelete, void*);

    dataaccess::ODatabaseContext& m_rContext;
    ListBox m_aList;
    FixedText m_aLocation;
    PushButton m_aNew;
    PushButton m_aEdit;
    PushButton m_aDelete;
    OKButton m_aClose;
};

} // namespace dared
