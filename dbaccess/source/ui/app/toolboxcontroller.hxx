// The application window's tool bar button with a drop-down menu: the commands that make new
// database objects, or the commands that refresh the window. Choosing an entry runs it and
// makes it the button's command; a command that becomes disabled hands the button on to the
// first enabled entry.

#pragma once

#include <misc/moduledbu.hxx>
#include <misc/serviceinfobase.hxx>

#include <uitools/barcontrollers.hxx>

#include <map>
#include <memory>

class PopupMenu;
class ToolBox;

namespace dared
{

class OToolboxController : public OServiceInfoBase<qvt::ToolboxController, OToolboxController>
{
public:
    explicit OToolboxController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceFactory);

    void initialize(const orv::Sequence<orv::Any>& rArguments) override;
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override;
    orv::Reference<com::tav::quor::awt::XWindow> createPopupWindow() override;

    /** The drop-down's commands with whether each is enabled. */
    const std::map<rtl::OUString, bool>& getCommandStates() const { return m_aStates; }
    sal_uInt16 getToolboxItemId() const { return m_nToolBoxId; }

protected:
    Window* getParentToolkitWindow() const override;

private:
    ToolBox* getToolBox() const;
    /** The drop-down menu of the button; the caller owns it. */
    std::unique_ptr<PopupMenu> buildDropDownMenu() const;
    void copyMenuItemToToolbox(const PopupMenu& rMenu, sal_uInt16 nMenuItemId);

    OModuleClient m_aModuleClient;
    std::map<rtl::OUString, bool> m_aStates;
    sal_uInt16 m_nToolBoxId = 1;
};

/** Enters the tool box controller in the module's registry (once per process). */
void createRegistryInfo_OToolboxController();

} // namespace dared
