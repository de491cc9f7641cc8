// The standard headers the runtime's own headers include, precompiled for the check that each
// generated header compiles alone: every generated header reaches them through the runtime, so
// having them first changes nothing the check could find, and saves two thirds of its time.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <iosfwd>
#include <new>
#include <numbers>
#include <string_view>
#include <type_traits>
#include <utility>
