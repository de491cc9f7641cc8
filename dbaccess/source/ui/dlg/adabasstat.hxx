// The statistics of an Adabas database: its devspaces and sizes read from the system tables
// the connection's user may select from, shown read-only.

#pragma once

#include <control/propertyctrls.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <orv/Reference.hxx>

#include <memory>

namespace dared
{

/** The help texts of the six fields and the message of figures that cannot be read. */
namespace AdabasStatisticsRes
{
enum : sal_uInt16
{
    HelpSystemDevspace = 19270,
    HelpTransactionLog = 19271,
    HelpDataDevspaces = 19272,
    HelpSize = 19273,
    HelpFreeSize = 19274,
    HelpMemoryUse = 19275,
    Unavailable = 19276
};
}

class OAdabasStatistics : public ModalDialog
{
public:
    /** Reads the figures at once; without a connection the fields stay empty. */
    OAdabasStatistics(Window* pParent, const rtl::OUString& rUser,
                      const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                      const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OAdabasStatistics() override;

    /** Whether the metadata names a privilege SELECT on a table of that name in any schema;
        rSchema becomes the schema of the last privilege row looked at. */
    static bool
    findSelectableTable(const orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>& xMeta,
                        const rtl::OUString& rTable, rtl::OUString& rSchema);

    OPropEditCtrl& systemDevspaceField() { return *m_pSysDevspace; }
    OPropEditCtrl& transactionLogField() { return *m_pTransactionLog; }
    OPropListBoxCtrl& dataDevspacesList() { return *m_pDataDevspaces; }
    OPropEditCtrl& sizeField() { return *m_pSize; }
    OPropEditCtrl& freeSizeField() { return *m_pFreeSize; }
    OPropNumericEditCtrl& memoryUseField() { return *m_pMemoryUse; }
    OKButton& okButton() { return *m_pOK; }

private:
    void layout();
    void readStatistics(const rtl::OUString& rUser);
    // The steps: each sets rCanSelect from its table's check before it reads.
    void readSizes(rtl::OUString& rSchema, bool& rCanSelect);
    void readDataDevspaces(rtl::OUString& rSchema, bool& rCanSelect);
    void readConfiguration(rtl::OUString& rSchema, bool& rCanSelect);
    /** " FROM " and the quoted schema before the table; rTable is put in as given. */
    rtl::OUString fromClause(const rtl::OUString& rSchema, const rtl::OUString& rTable) const;
    /** Says once per dialog that figures cannot be read. */
    void reportUnavailable();
    void setReadOnly();

    OModuleClient m_aModuleClient;
    std::unique_ptr<FixedLine> m_pFileLine;
    std::unique_ptr<FixedText> m_pSysDevspaceLabel;
    std::unique_ptr<OPropEditCtrl> m_pSysDevspace;
    std::unique_ptr<FixedText> m_pTransactionLogLabel;
    std::unique_ptr<OPropEditCtrl> m_pTransactionLog;
    std::unique_ptr<FixedText> m_pDataDevspacesLabel;
    std::unique_ptr<OPropListBoxCtrl> m_pDataDevspaces;
    std::unique_ptr<FixedLine> m_pSizeLine;
    std::unique_ptr<FixedText> m_pSizeLabel;
    std::unique_ptr<OPropEditCtrl> m_pSize;
    std::unique_ptr<FixedText> m_pFreeSizeLabel;
    std::unique_ptr<OPropEditCtrl> m_pFreeSize;
    std::unique_ptr<FixedText> m_pMemoryUseLabel;
    std::unique_ptr<OPropNumericEditCtrl> m_pMemoryUse;
    std::unique_ptr<OKButton> m_pOK;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> m_xMeta;
    bool m_bUnavailableReported = false;
};

} // namespace dared
