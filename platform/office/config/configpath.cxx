#include "configpath.hxx"

namespace office::config
{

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
            if (i >= path.size() || (path[i] != '\'' && path[i] != '"'))
                return std::nullopt;
            char quote = path[i++];
            for (;;)
            {
                if (i >= path.size())
                    return std::nullopt;
                char c = path[i];
                if (c == quote)
                    break;
                if (c == '&')
                {
                    static constexpr std::pair<std::string_view, char> kEntities[] = {
                        {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
                    bool matched = false;
                    for (auto [entity, ch] : kEntities)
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
                        return std::nullopt;
                    continue;
                }
                name += c;
                ++i;
            }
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
