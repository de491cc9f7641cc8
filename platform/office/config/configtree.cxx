// The configuration tree's nodes and value types, and set elements made from their templates.
#include "configtree.hxx"

#include <array>

namespace office::config
{

namespace
{

struct TypeEntry
{
    ValueType type;
    std::string_view name;
};

constexpr std::array<TypeEntry, 12> TYPE_NAMES{{
    {ValueType::Boolean, "boolean"},
    {ValueType::Short, "short"},
    {ValueType::Int, "int"},
    {ValueType::Long, "long"},
    {ValueType::Double, "double"},
    {ValueType::String, "string"},
    {ValueType::BooleanList, "boolean-list"},
    {ValueType::ShortList, "short-list"},
    {ValueType::IntList, "int-list"},
    {ValueType::LongList, "long-list"},
    {ValueType::DoubleList, "double-list"},
    {ValueType::StringList, "string-list"},
}};

} // namespace

std::string_view typeName(ValueType type)
{
    for (const auto& e : TYPE_NAMES)
        if (e.type == type)
            return e.name;
    return {};
}

std::optional<ValueType> typeFromName(std::string_view name)
{
    for (const auto& e : TYPE_NAMES)
        if (e.name == name)
            return e.type;
    return std::nullopt;
}

bool isList(ValueType type)
{
    return type >= ValueType::BooleanList;
}

bool isNull(const Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

bool holdsType(const Value& value, ValueType type)
{
    // The variant's alternatives follow ValueType's order after the null entry.
    return !isNull(value) && value.index() == static_cast<std::size_t>(type) + 1;
}

Property* Node::findProperty(std::string_view n)
{
    return properties.find(n);
}

const Property* Node::findProperty(std::string_view n) const
{
    return properties.find(n);
}

Node* Node::findChild(std::string_view n)
{
    return children.find(n);
}

const Node* Node::findChild(std::string_view n) const
{
    return children.find(n);
}

bool Node::removeChild(std::string_view n)
{
    return children.erase(n);
}

std::optional<Node> Root::instantiate(std::string_view templateName, std::string elementName) const
{
    auto it = templates.find(templateName);
    if (it == templates.end())
        return std::nullopt;
    Node element = it->second;
    element.name = std::move(elementName);
    element.templateName = std::string(templateName);
    return element;
}

} // namespace office::config
