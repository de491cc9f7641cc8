// The arguments a program passes with a command, as the items of the command's slot: the
// module dispatcher and the frame's dispatch through the controller read them the same way.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

class QfxItemSet;
struct QfxSlot;

namespace qd::tools
{
/** Puts one item per argument into rItems: an argument named after a formal argument of the
    slot gives that argument's item, one named after the command itself the slot's own value.
    False, with rItems partly filled, when an argument names nothing of the slot, has a type no
    command argument takes, or a value its item refuses: the command is then not to run. */
bool ArgumentsToItems(
    const QfxSlot& rSlot,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments,
    QfxItemSet& rItems);
} // namespace qd::tools
