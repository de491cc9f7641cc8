// Node paths: names separated by '/'; a set element may be written ['name'] or ["name"] (also
// after a template name, Template['name']), with &amp; &apos; &quot; inside the quotes.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::config
{

/** The names along path; leading and trailing '/' are allowed. nullopt for bad syntax. */
std::optional<std::vector<std::string>> splitPath(std::string_view path);

/** name as a path segment: plain when it needs no quoting, else ['...'] with escapes. */
std::string formatSegment(const std::string& name, bool element);

} // namespace office::config
