// The ODBC data sources the system's driver manager knows, read through the driver manager's
// library loaded at run time, and the dialog that offers a list of data source names.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <osl/module.hxx>
#include <rtl/ustring.hxx>

#include <set>

class QfxItemSet;

namespace dared
{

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

/** A modal list of data source names; a double click on a name ends it with OK. */
class ODatasourceSelectDialog : public ModalDialog
{
public:
    ODatasourceSelectDialog(Window* pParent, const std::set<rtl::OUString>& rNames);

    rtl::OUString selectedName() const { return m_aList.GetSelectEntry(); }
    /** Keeps the selected name when the new names still hold it, else selects the first. */
    void fillList(const std::set<rtl::OUString>& rNames);
    ListBox& list() { return m_aList; }

private:
    DECL_LINK(ListDoubleClickHdl, ListBox*);

    FixedText m_aLabel;
    ListBox m_aList;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
