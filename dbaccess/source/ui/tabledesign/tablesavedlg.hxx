// The dialog that asks for the name a new table is saved under.

#pragma once

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <orv/Reference.hxx>

namespace dared
{

class OTableSaveDialog : public Dialog
{
public:
    OTableSaveDialog(Window* pParent, const rtl::OUString& rProposal);
    ~OTableSaveDialog() override;

    Edit& GetNameEdit() { return m_aName; }
    OKButton& GetOKButton() { return m_aOK; }

    /** Runs the dialog until it is cancelled (empty result) or gives a name the connection
        accepts for a new table; a name it refuses is said why and asked again. */
    static rtl::OUString
    askName(Window* pParent, const rtl::OUString& rProposal,
            const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

private:
    FixedText m_aLabel;
    Edit m_aName;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
