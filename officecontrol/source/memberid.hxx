// The control's automation members by name: each DISPID of members.inc as an enumerator, so
// that a switch over a member's DISPID says which member each case is.
#pragma once

#include <comlayer/com.hxx>

namespace kvroffice::member
{
#define QUOR_MEMBER(name, dispid, kind, params, optional) name = dispid,
#define QUOR_MEMBER_MORE(name, dispid, kind, params, optional)
enum Id : DISPID
{
#include "members.inc"
};
#undef QUOR_MEMBER_MORE
#undef QUOR_MEMBER
} // namespace kvroffice::member
