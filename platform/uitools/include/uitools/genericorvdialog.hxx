// The base of dialogs offered as components: a property "Title", execution of the window that
// the derived class makes, and the hook that reads the window's results after it ran.

#pragma once

#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

class Dialog;
class Window;

namespace qvt
{

namespace orv = com::tav::quor::orv;

using OGenericOrvDialog_BASE =
    cppo::WeakComponentImplHelper<com::tav::quor::ui::dialogs::XExecutableDialog,
                                  com::tav::quor::lang::XServiceInfo,
                                  com::tav::quor::lang::XInitialization>;

class OGenericOrvDialog : public cppo::BaseMutex,
                          public OGenericOrvDialog_BASE,
                          public comphelper::OPropertyContainer
{
public:
    static constexpr sal_Int32 PROPERTY_ID_TITLE = 1;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OGenericOrvDialog_BASE::acquire(); }
    void release() noexcept override { OGenericOrvDialog_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;

    // XExecutableDialog
    void setTitle(const rtl::OUString& aTitle) override;
    /** Makes the window, runs it, hands the result to executedDialog and destroys the window. */
    sal_Int16 execute() override;
    // XInitialization: named values ("Title") set the properties of the same name.
    void initialize(const orv::Sequence<orv::Any>& aArguments) override;

protected:
    OGenericOrvDialog();
    ~OGenericOrvDialog() override;

    /** The dialog window for the parent (none headless); owned by this object until
        destroyDialog. */
    virtual Dialog* createDialogWindow(Window* pParent) = 0;
    /** Called after the window ran, with its result. */
    virtual void executedDialog(sal_Int16 nResult);
    void destroyDialog();

    Dialog* mpDialog = nullptr;
    rtl::OUString msTitle;
};

} // namespace qvt
