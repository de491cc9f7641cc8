// The window of the Adabas creation dialog (dialog resource 20000 of the module "adabasui"):
// its controls drive an ONewDbState; OK hands the request to an ODatabaseCreator and the dialog
// ends when the creator is done.

#pragma once

#include <adabasui/newdbstate.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>

#include <array>
#include <memory>

class Edit;
class NumericField;
class PushButton;
class ResMgr;

namespace adabasui
{

class OAdabasNewDbDlg : public ModalDialog
{
public:
    // Local ids: the resource's ids of each control kind, offset by kind so they stay unique.
    enum ControlId : sal_uInt16
    {
        ED_DBNAME = 208,
        ED_USR = 201,
        ED_DOMAIN_USR = 202,
        ED_CONUSR = 203,
        ED_SYSDEVSPACE = 204,
        ED_TRANSACTIONLOG = 205,
        ED_DATADEVSPACE = 206,
        PB_SYSDEVSPACE = 301,
        PB_TRANSACTIONLOG = 302,
        PB_DATADEVSPACE = 303,
        PB_DOMAIN_PASSWORD = 304,
        PB_CONPASSWORD = 305,
        PB_PASSWORD = 306,
        BT_OK = 307,
        NF_TRANSACTIONLOG_SIZE = 401,
        NF_DATADEVSPACE_SIZE = 402,
        NF_CACHE_SIZE = 403
    };
    // The ids of the messages in the module's resource: the message's number plus 1000, as the
    // dialog resource holds 20000 itself.
    static constexpr sal_uInt32 MESSAGE_OFFSET = 1000;

    OAdabasNewDbDlg(Window* pParent, ResMgr& rResMgr,
                    const orv::Reference<qdbcxapi::XCreateCatalog>& xCreator);
    ~OAdabasNewDbDlg() override;

    const ONewDbState& GetState() const { return m_aState; }
    /** The status image shown for the control user (0), the user (1) and the domain password (2).
     */
    NewDbResource GetStatusImage(int n) const { return m_aImages[std::size_t(n)]; }
    /** Waits until the creator thread is done (the end event is then posted). */
    void WaitForCreator();
    /** The text of a message, its placeholder replaced. */
    rtl::OUString GetMessageText(const NewDbMessage& rMessage) const;

private:
    DECL_LINK(ModifyHdl, void*);
    DECL_LINK(PasswordHdl, void*);
    DECL_LINK(BrowseHdl, void*);
    DECL_LINK(OKHdl, void*);
    DECL_LINK(EndHdl, void*);
    DECL_LINK(PostedMessageHdl, void*);

    void recheck();
    void showMessage(const NewDbMessage& rMessage, bool bError);
    Edit& edit(sal_uInt16 nId) const;
    NumericField& field(sal_uInt16 nId) const;

    ResMgr& m_rResMgr;
    orv::Reference<qdbcxapi::XCreateCatalog> m_xCreator;
    ONewDbState m_aState;
    std::array<NewDbResource, 3> m_aImages{NewDbResource::ImageMissing, NewDbResource::ImageMissing,
                                           NewDbResource::ImageMissing};
    std::array<FixedImage*, 3> m_aImageControls{};
    std::vector<NewDbMessage> m_aPosted;
    std::unique_ptr<ODatabaseCreator> m_pCreator;
};

} // namespace adabasui
