#pragma once

// The configuration tree as the store keeps it: groups with named children, sets whose elements
// are instances of one template, and typed, possibly null properties. Names and strings are
// UTF-8; the component layer converts at its boundary.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace office::config
{

enum class ValueType
{
    Boolean,
    Short,
    Int,
    Long,
    Double,
    String,
    BooleanList,
    ShortList,
    IntList,
    LongList,
    DoubleList,
    StringList
};

/** The type's name in configuration files ("int", "string-list", ...). */
std::string_view typeName(ValueType type);
std::optional<ValueType> typeFromName(std::string_view name);
bool isList(ValueType type);

/** monostate is the null value. */
using Value = std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, double,
                           std::string, std::vector<bool>, std::vector<std::int16_t>,
                           std::vector<std::int32_t>, std::vector<std::int64_t>,
                           std::vector<double>, std::vector<std::string>>;

bool isNull(const Value& value);
/** Whether a non-null value holds the representation of the type. */
bool holdsType(const Value& value, ValueType type);

struct Property
{
    std::string name;
    ValueType type = ValueType::String;
    bool nullable = true;
    Value value;
};

struct Node
{
    enum class Kind
    {
        Group,
        Set
    };

    std::string name;
    Kind kind = Kind::Group;
    /** For a set: the template of its elements. For a set element: the template it instantiates. */
    std::string templateName;
    /** Groups only, in file order. */
    std::vector<Property> properties;
    /** Child groups and sets of a group, or the elements of a set, in order. */
    std::vector<Node> children;

    bool isSet() const { return kind == Kind::Set; }

    Property* findProperty(std::string_view n);
    const Property* findProperty(std::string_view n) const;
    Node* findChild(std::string_view n);
    const Node* findChild(std::string_view n) const;
    bool removeChild(std::string_view n);
};

/** One root of the configuration: its templates and its tree. */
struct Root
{
    std::string name;
    std::map<std::string, Node, std::less<>> templates;
    Node tree;

    /** A fresh element of a template, named name; nullopt for an unknown template. */
    std::optional<Node> instantiate(std::string_view templateName, std::string name) const;
};

} // namespace office::config
