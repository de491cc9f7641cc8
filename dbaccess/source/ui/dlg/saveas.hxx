// The dialog that asks for the name an object is saved, pasted or renamed under: for tables
// also the catalog and schema the database knows; it closes only once the caller's name check
// accepts the name.

#pragma once

#include <control/sqlnameedit.hxx>
#include <misc/objectnamecheck.hxx>
#include <misc/objecttools.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>

#include <memory>

namespace dared
{

namespace orv = com::tav::quor::orv;

class OSaveAsDlg : public ModalDialog
{
public:
    /** The flags: which title the dialog has and whether the description line shows. */
    enum : sal_Int32
    {
        SAVEAS_DESCRIPTION = 0x0001,
        SAVEAS_TITLE_PASTE = 0x0100,
        SAVEAS_TITLE_RENAME = 0x0200
    };
    /** The object types (the database API's command types). */
    enum : sal_Int32
    {
        TYPE_TABLE = 0,
        TYPE_QUERY = 1,
        TYPE_OTHER = 2
    };

    /** The connection is required for tables; the name check must outlive the dialog. */
    OSaveAsDlg(Window* pParent, const sal_Int32& rType,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
               const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
               const rtl::OUString& rDefault, const IObjectNameCheck& rObjectNameCheck,
               sal_Int32 nFlags);
    /** Only the name row, with the label given. */
    OSaveAsDlg(Window* pParent,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
               const rtl::OUString& rDefault, const rtl::OUString& rLabel,
               const IObjectNameCheck& rObjectNameCheck, sal_Int32 nFlags);
    ~OSaveAsDlg() override;

    /** The name typed, without catalog and schema; valid after OK. */
    const rtl::OUString& GetName() const { return m_aName; }
    /** The catalog or schema box's text while that box shows, else empty. */
    rtl::OUString GetCatalog() const;
    rtl::OUString GetSchema() const;

    OSQLNameComboBox& catalogBox() const { return *m_pCatalog; }
    OSQLNameComboBox& schemaBox() const { return *m_pSchema; }
    OSQLNameEdit& nameEdit() const { return *m_pTitle; }
    FixedText& nameLabel() const { return *m_pLabelTitle; }
    FixedText& descriptionText() const { return *m_pDescription; }
    OKButton& okButton() const { return *m_pOK; }

private:
    DECL_LINK(OnOkClicked, void*);
    DECL_LINK(OnNameModified, void*);

    void createControls(const rtl::OUString& rAllowedChars);
    void placeControls();
    void initTitleOnly(const rtl::OUString& rLabel);
    void initTable(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    void initCommon();
    void moveButtonsTo(long nY);
    /** Appends the first column of every row the query gives; stops silently at an error. */
    void fillNameList(OSQLNameComboBox& rBox, bool bCatalogs, const rtl::OUString& rDefault);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> m_xMetaData;
    std::unique_ptr<FixedText> m_pDescription;
    std::unique_ptr<FixedText> m_pCatalogLbl;
    std::unique_ptr<OSQLNameComboBox> m_pCatalog;
    std::unique_ptr<FixedText> m_pSchemaLbl;
    std::unique_ptr<OSQLNameComboBox> m_pSchema;
    std::unique_ptr<FixedText> m_pLabelTitle;
    std::unique_ptr<OSQLNameEdit> m_pTitle;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    std::unique_ptr<HelpButton> m_pHelp;
    rtl::OUString m_aName;
    /** The connection a table's name is checked for, as the database will list it. */
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    const IObjectNameCheck& m_rObjectNameCheck;
    sal_Int32 m_nType;
    sal_Int32 m_nFlags;
};

/** Asks in this dialog (name row only, titled for a paste) for the name of a form, report or
    folder inserted into a document's container. */
DocumentNameAsker
pasteNameAsker(Window* pParent,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

} // namespace dared
