// Small conversions used throughout the office host.
#pragma once

#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

namespace office
{
std::string toUtf8(const rtl::OUString& text);
rtl::OUString fromUtf8(std::string_view text);

// A file URL or a system path as a system path; anything else is returned unchanged.
std::string toSystemPath(const rtl::OUString& urlOrPath);
rtl::OUString toFileUrl(const std::string& systemPath);
} // namespace office
