// The commands of a frame whose component dispatches them itself (a component frame's
// controller): each command an element lists is asked of the frame's dispatch provider once,
// its dispatcher is listened at, and the states it reports are kept for the elements' items.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>

#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <optional>
#include <vector>

namespace qfx
{
class DispatchStatesListener;

class DispatchStates
{
public:
    struct State
    {
        rtl::OUString aCommand;
        com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch> xDispatch;
        bool bEnabled = false;
        std::optional<bool> bChecked;
        std::optional<rtl::OUString> aText;
        // False once the dispatcher said the item is not to show at all.
        bool bVisible = true;
        // The last state that was no flag (a text, a colour, a font ...).
        com::tav::quor::orv::Any aValue;
    };

    explicit DispatchStates(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider>& xProvider);
    ~DispatchStates();
    DispatchStates(const DispatchStates&) = delete;
    DispatchStates& operator=(const DispatchStates&) = delete;

    // The item id of a command, asked of the provider and listened at on its first use; a
    // command nobody dispatches keeps an id and stays disabled.
    sal_uInt16 IdOf(const rtl::OUString& rCommand);
    const State* StateOf(sal_uInt16 nId) const;
    // Asks the command's dispatcher for its state now: a change it reports on a later turn
    // would come after a menu opening meanwhile had shown the old one.
    void Refresh(sal_uInt16 nId);
    // Told the id of a command whose state changed.
    void SetChangedHdl(std::function<void(sal_uInt16)> aHdl) { maChangedHdl = std::move(aHdl); }
    // Runs the command when its dispatcher reported it enabled; false when nothing ran.
    bool
    Dispatch(sal_uInt16 nId,
             const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs = {});
    // Stops listening; the dispatchers are let go.
    void dispose();

    void StatusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent);
    void DispatcherGone(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

private:
    static com::tav::quor::util::URL ImplURL(const rtl::OUString& rCommand);

    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider> mxProvider;
    rtl::Reference<DispatchStatesListener> mxListener;
    // Item ids are positions here, counted from 1.
    std::vector<State> maStates;
    std::function<void(sal_uInt16)> maChangedHdl;
};
} // namespace qfx
