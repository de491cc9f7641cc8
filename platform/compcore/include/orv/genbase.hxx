// What every generated header needs.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/Type.hxx>
