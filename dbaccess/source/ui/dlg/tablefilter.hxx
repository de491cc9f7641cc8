// The table filter page and its dialog: a data source's tables and views as a check tree by
// catalog and schema, turned into the data source's list of table name patterns and back.

#pragma once

#include <control/tabletree.hxx>
#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/dialog.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>

#include <memory>

namespace utl
{
class CollatorWrapper;
}
#include <vector>

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

class OTableSubscriptionDialog;

class OTableSubscriptionPage : public OGenericAdministrationPage
{
public:
    OTableSubscriptionPage(Window* pParent, const QfxItemSet& rSet,
                           OTableSubscriptionDialog* pOwner);
    ~OTableSubscriptionPage() override;

    bool FillItemSet(QfxItemSet& rSet) override;
    int DeactivatePage(QfxItemSet* pSet) override;
    void StateChanged(StateChangedType nType) override;
    void DataChanged(const DataChangedEvent& rEvent) override;

    OTableTreeListBox& tree() { return *m_pTree; }
    const orv::Reference<com::tav::quor::qdbc::XConnection>& connection() const
    {
        return m_xConnection;
    }

    /** The patterns the check marks stand for ("%" alone: everything). */
    std::vector<rtl::OUString> buildFilterPatterns() const;
    /** Checks what the patterns name; an empty list leaves everything unchecked. */
    void applyTableFilter(const std::vector<rtl::OUString>& rPatterns);

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;

private:
    /** Connects with every object shown; false when the user gave up the password request. */
    bool connectAndFill();
    void fillTree();
    void readSeparator();
    void disposeConnection();
    void checkTablesFromPatterns(const std::vector<rtl::OUString>& rPatterns);
    void expandSingleChain();
    QvLBoxEntry* nextAfterSubtree(QvLBoxEntry* pEntry) const;

    FixedLine m_aLine;
    std::unique_ptr<OTableTreeListBox> m_pTree;
    // Made when the tree is first filled: the names are in the order of the office's locale.
    std::unique_ptr<utl::CollatorWrapper> m_pCollator;
    FixedText m_aExplanation;
    rtl::OUString m_sSeparator{u"."};
    bool m_bCatalogAtStart = true;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    OTableSubscriptionDialog* m_pOwner;
};

/** Edits the table filter of one data source; OK writes it into the data source. */
class OTableSubscriptionDialog : public Dialog, public IItemSetHelper
{
public:
    /** rInput stays the caller's; the data source is a name (string) or an object. */
    OTableSubscriptionDialog(Window* pParent, const QfxItemSet& rInput,
                             const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                             dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);
    ~OTableSubscriptionDialog() override;

    /** 0 at once when the page could not connect (or the password request was cancelled). */
    short Execute() override;

    const QfxItemSet* outputSet() const override { return m_pWorking.get(); }
    QfxItemSet* writableOutputSet() override { return m_pWorking.get(); }

    bool fetchConnectionSettings(std::vector<com::tav::quor::beans::PropertyValue>& rList)
    {
        return m_pHelper->collectConnectionParameters(rList);
    }
    void noteConnected() { m_pHelper->rememberPassword(); }
    void forgetPassword() { m_pHelper->dropPassword(); }
    orv::Reference<com::tav::quor::beans::XPropertySet> currentDataSource()
    {
        return m_pHelper->resolveDataSource();
    }
    void stop() { m_bStop = true; }
    bool stopped() const { return m_bStop; }
    OTableSubscriptionPage& page() { return *m_pPage; }
    OKButton& okButton() { return m_aOK; }

private:
    DECL_LINK(OnOK, void*);

    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
    bool m_bStop = false;
    std::unique_ptr<QfxItemSet> m_pWorking;
    std::unique_ptr<OTableSubscriptionPage> m_pPage;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
