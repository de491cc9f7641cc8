// Splits configuration node paths into segments and writes segments with quoted names.
#include "configpath.hxx"

namespace office::config
{

namespace
{
// Reads 'name' or "name" at i, with the entities a quoted name may hold; i ends on the closing
// quote.
bool readQuotedName(std::string_view path, std::size_t& i, std::string& name)
{
    if (i >= path.size() || (path[i] != '\'' && path[i] != '"'))
        return false;
    char quote = path[i++];
    for (;;)
    {
        if (i >= path.size())
            return false;
        char c = path[i];
        if (c == quote)
            return true;
        if (c != '&')
        {
            name += c;
            ++i;
            continue;
        }
        static constexpr std::pair<std::string_view, char> XML_ENTITIES[] = {
            {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
        bool matched = false;
        for (auto [entity, ch] : XML_ENTITIES)
        {
            if (path.substr(i, entity.size()) == entity)
            {
                name += ch;
                i += entity.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
}
} // namespace

std::optional<std::vector<std::string>> splitPath(std::string_view path)
{
    std::vector<std::string> names;
    std::size_t i = 0;
    if (i < path.size() && path[i] == '/')
        ++i;
    while (i < path.size())
    {
        std::string name;
        std::size_t bracket = path.find('[', i);
        std::size_t slash = path.find('/', i);
        if (bracket != std::string_view::npos &&
            (slash == std::string_view::npos || bracket < slash))
        {
            // [Template]['quoted name']: the template prefix names nothing of its own.
            i = bracket + 1;
            if (!readQuotedName(path, i, name))
                return std::nullopt;
            ++i;
            if (i >= path.size() || path[i] != ']')
                return std::nullopt;
            ++i;
            if (i < path.size() && path[i] != '/')
                return std::nullopt;
        }
        else
        {
            std::size_t end = slash == std::string_view::npos ? path.size() : slash;
            name = std::string(path.substr(i, end - i));
            if (name.empty() || name.find_first_of("]'\"") != std::string::npos)
                return std::nullopt;
            i = end;
        }
        if (name.empty())
            return std::nullopt;
        names.push_back(std::move(name));
        if (i < path.size())
            ++i; // the '/'
    }
    return names;
}

std::string formatSegment(const std::string& name, bool element)
{
    if (!element && name.find_first_of("/[]'\"&") == std::string::npos)
        return name;
    std::string out = "['";
    for (char c : name)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out + "']";
}

} // namespace office::config
