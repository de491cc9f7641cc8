// The login a data source asks for when it keeps no password: the user name (as the data source
// has it) and the password, for the interaction handler to hand to the connection.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class OLoginDialog : public ModalDialog
{
public:
    /** rSource names the data source in the message; rUser is the name proposed. */
    OLoginDialog(Window* pParent, const rtl::OUString& rSource, const rtl::OUString& rUser);

    rtl::OUString userName() const { return m_aUser.GetText(); }
    rtl::OUString password() const { return m_aPassword.GetText(); }

    const FixedText& message() const { return m_aMessage; }
    Edit& userField() { return m_aUser; }
    Edit& passwordField() { return m_aPassword; }
    OKButton& okButton() { return m_aOK; }
    CancelButton& cancelButton() { return m_aCancel; }

private:
    FixedText m_aMessage;
    FixedText m_aUserLabel;
    Edit m_aUser;
    FixedText m_aPasswordLabel;
    PasswordEdit m_aPassword;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
