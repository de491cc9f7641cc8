// A popup menu as a container of action triggers, the form in which context menu interceptors
// see and change a menu before it is shown, and the menu made back from such a container.

#pragma once

#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Menu;
class PopupMenu;

namespace framework
{

namespace ActionTriggerHelper
{
/** The menu's items in order: an action trigger ("CommandURL", "Text", "HelpURL",
    "SubContainer") for each text item, its sub menu as a container of the same kind, and a
    separator ("SeparatorType" LINE) for each separator. An item without a command URL is given
    "slot:ID" for its id; with bRestrictedToCommands such items are left out instead. The
   container's own service factory makes new elements, so the factory given may be empty. */
com::tav::quor::orv::Reference<com::tav::quor::container::XIndexContainer>
CreateActionTriggerContainerFromMenu(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
    const Menu& rMenu, bool bRestrictedToCommands = false);

/** Fills the (empty) menu from the container: a "slot:ID" trigger as item ID, the others
    numbered from 30000 in order, with their text, command and help command, sub menus owned by
    the menu. Elements that are neither a
    trigger nor a separator are left out; a separator of any kind becomes a separator. */
void CreateMenuFromActionTriggerContainer(
    Menu& rMenu,
    const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexContainer>& xContainer);

/** The id of a "slot:ID" command; 0 for any other. */
sal_uInt16 slotOf(const rtl::OUString& rCommand);
} // namespace ActionTriggerHelper

} // namespace framework
