// The commands of a text document's view (clipboard, undo and redo, tables), carried out by the
// framework's dispatcher with the view's shell on it.
#pragma once

#include "textapi.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/util/URL.hxx>

#include <functional>
#include <memory>

namespace textdoc
{
class ViewCommands
{
public:
    // The view's cursor is asked for at each command: a document read anew has a new one.
    ViewCommands(const std::shared_ptr<DocumentCore>& pCore,
                 std::function<orv::Reference<text::XTextViewCursor>()> aCursor);
    ~ViewCommands();
    ViewCommands(const ViewCommands&) = delete;
    ViewCommands& operator=(const ViewCommands&) = delete;

    // Whether the view serves the command URL (".orv:Name" or "slot:id").
    bool serves(const com::tav::quor::util::URL& rURL);
    // Runs the command with its arguments; false when the view does not serve it.
    bool execute(const com::tav::quor::util::URL& rURL,
                 const orv::Sequence<beans::PropertyValue>& rArgs = {});

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
} // namespace textdoc
