// The ODBC data sources the system's driver manager knows, read through the driver manager's
// library loaded at run time, and the dialog that offers a list of data source names.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <osl/module.hxx>
#include <osl/thread.hxx>
#include <rtl/ustring.hxx>

#include <atomic>
#include <memory>
#include <set>
#include <sys/types.h>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>

class QfxItemSet;

namespace dared
{

/** How many bytes of a name the driver manager wrote into a buffer of nCapacity bytes: the
    length it reported, cut to the buffer (less its terminating zero); a length it reports as
    negative counts the bytes up to the first zero. */
sal_Int32 odbcNameLength(const char* pName, sal_Int32 nReported, sal_Int32 nCapacity);

/** Loads the ODBC driver manager when made and unloads it when destroyed. */
class OdbcSourceLister
{
public:
    OdbcSourceLister();
    ~OdbcSourceLister();
    OdbcSourceLister(const OdbcSourceLister&) = delete;
    OdbcSourceLister& operator=(const OdbcSourceLister&) = delete;

    /** Whether the library and all four of its functions were found. */
    bool isLoaded() const { return m_pDataSources != nullptr; }
    static rtl::OUString libraryName();
    /** Adds the name of every data source to the set; nothing when not loaded. */
    void listDataSourceNames(std::set<rtl::OUString>& rNames);

private:
    bool allocEnvironment();

    using Function = oslGenericFunction;
    osl::Module m_aModule;
    Function m_pAllocHandle = nullptr;
    Function m_pFreeHandle = nullptr;
    Function m_pSetEnvAttr = nullptr;
    Function m_pDataSources = nullptr;
    void* m_pEnvironment = nullptr;
};

/** Waits on its own thread for a started program to end, then posts the link to the main
    thread. */
class ProcessTerminationWait : public osl::Thread
{
public:
    ProcessTerminationWait(pid_t nProcess, const Link& rFinished);
    /** Starts the waiting once; whether a thread exists. */
    bool start();
    /** The user event it posted, 0 when none was posted yet. */
    sal_uInt32 postedEvent() const { return m_nPosted; }

protected:
    void run() override;

private:
    pid_t m_nProcess;
    Link m_aFinished;
    std::atomic<sal_uInt32> m_nPosted{0};
};

/** Starts the system's ODBC configuration program and tells, on the main thread, when it ended.
    One program runs at a time. */
class OdbcAdminLauncher
{
public:
    explicit OdbcAdminLauncher(const Link& rFinished) : m_aFinished(rFinished) {}
    /** Waits for a program still running, so that its end is never told to a dead window. */
    ~OdbcAdminLauncher();
    OdbcAdminLauncher(const OdbcAdminLauncher&) = delete;
    OdbcAdminLauncher& operator=(const OdbcAdminLauncher&) = delete;

    /** The program, looked up on the PATH. */
    static rtl::OUString programName();
    /** False while a program runs or when it cannot be started. */
    bool start();
    bool isRunning() const;

private:
    void finishWait();

    std::unique_ptr<ProcessTerminationWait> m_pWait;
    Link m_aFinished;
};

/** A modal list of data source names; a double click on a name ends it with OK. For the ODBC
    types it offers the system's ODBC configuration, for Adabas the creation of a database. */
class ODatasourceSelectDialog : public ModalDialog
{
public:
    /** nType is the data source type; pOutput (may be none) takes the settings of a database
        created here. */
    ODatasourceSelectDialog(
        Window* pParent, const std::set<rtl::OUString>& rNames, sal_Int32 nType = 0,
        QfxItemSet* pOutput = nullptr,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB =
            {});
    ~ODatasourceSelectDialog() override;

    rtl::OUString selectedName() const { return m_aList.GetSelectEntry(); }
    /** Keeps the selected name when the new names still hold it, else selects the first. */
    void fillList(const std::set<rtl::OUString>& rNames);
    /** Refused while the configuration program runs. */
    bool Close() override;

    ListBox& list() { return m_aList; }
    const FixedText& label() const { return m_aLabel; }
    OKButton& okButton() { return m_aOK; }
    CancelButton& cancelButton() { return m_aCancel; }
    PushButton& manageButton() { return m_aManage; }
    PushButton& createButton() { return m_aCreate; }

private:
    DECL_LINK(ListDoubleClickHdl, ListBox*);
    DECL_LINK(OnManageDataSources, void*);
    DECL_LINK(OnConfigProgramFinished, void*);
    DECL_LINK(OnCreateNewAdabas, void*);
    void takeCreatedAdabas(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xDialog);

    FixedText m_aLabel;
    ListBox m_aList;
    OKButton m_aOK;
    CancelButton m_aCancel;
    HelpButton m_aHelp;
    PushButton m_aManage;
    PushButton m_aCreate;
    QfxItemSet* m_pOutput;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<OdbcAdminLauncher> m_pLauncher;
};

} // namespace dared
