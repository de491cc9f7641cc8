// The controllers the frame makes for the designer's bar items by name: the tool box's shape
// families, font name and colour buttons, and the status bar's zoom field and slider. They
// follow their commands' states on the bar's items and hand the palettes and the zoom to the
// item windows that show them.
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <uitools/barcontrollers.hxx>

#include <map>

class StatusBar;
class ToolBox;

namespace rptui
{
class OToolboxController
    : public cppo::ImplInheritanceHelper<qvt::ToolboxController, com::tav::quor::lang::XServiceInfo>
{
public:
    explicit OToolboxController(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x);

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    /** Listens to the states the command's kind follows and gives its item a drop-down. */
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;
    /** The items of the event's command take its enabled state, its check or its text. */
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override;
    /** Opens the palette of the item's shape family or colour. */
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> createPopupWindow() override;

    /** The commands whose states it follows, each with whether it is enabled. */
    const std::map<rtl::OUString, bool>& getStates() const { return m_aStates; }
    sal_uInt16 getItemId() const { return m_nItemId; }

protected:
    Window* getParentToolkitWindow() const override;

private:
    ToolBox* getToolBox() const;
    /** The item's window shows the command's value as the frame's item windows do. */
    static void showValue(Window* pItem, bool bEnabled, const com::tav::quor::orv::Any& rValue);

    std::map<rtl::OUString, bool> m_aStates;
    sal_uInt16 m_nItemId = 1;
};

class OStatusbarController : public cppo::ImplInheritanceHelper<qvt::StatusbarController,
                                                                com::tav::quor::lang::XServiceInfo>
{
public:
    explicit OStatusbarController(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x);

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;
    /** The zoom field shows the zoom as "N%"; the slider moves to it. */
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override;
    /** The zoom field's double click opens the zoom dialog; the slider takes its own clicks. */
    void doubleClick() override;

    /** Whether the command is one of the zoom's, which the controller serves. */
    bool servesZoom() const { return m_bZoom || m_bSlider; }

private:
    StatusBar* getStatusBar() const;

    bool m_bZoom = false;
    bool m_bSlider = false;
};
} // namespace rptui
