// The configuration tree as the store keeps it: groups with named children, sets whose elements
// are instances of one template, and typed, possibly null properties. Names and strings are
// UTF-8; the component layer converts at its boundary.

#pragma once

#include <cstddef>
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

/** Elements in their order with an index by name, so that a group of many properties or a set of
    many elements is read in linear time. Among equal names the first is the one found. An
    element's name is fixed while it is held (the index keeps it). */
template <class T> class NamedList
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    const_iterator begin() const { return m_aItems.begin(); }
    const_iterator end() const { return m_aItems.end(); }
    std::size_t size() const { return m_aItems.size(); }
    bool empty() const { return m_aItems.empty(); }
    const T& operator[](std::size_t i) const { return m_aItems[i]; }

    T* find(std::string_view n)
    {
        auto it = m_aIndex.find(n);
        return it == m_aIndex.end() ? nullptr : &m_aItems[it->second];
    }
    const T* find(std::string_view n) const { return const_cast<NamedList*>(this)->find(n); }

    void push_back(T aItem)
    {
        m_aIndex.try_emplace(aItem.name, m_aItems.size());
        m_aItems.push_back(std::move(aItem));
    }

    /** Removes the first element named n; a later one of that name is found from then on. */
    bool erase(std::string_view n)
    {
        auto it = m_aIndex.find(n);
        if (it == m_aIndex.end())
            return false;
        const std::size_t nPos = it->second;
        m_aIndex.erase(it);
        m_aItems.erase(m_aItems.begin() + static_cast<std::ptrdiff_t>(nPos));
        for (auto& rEntry : m_aIndex)
            if (rEntry.second > nPos)
                --rEntry.second;
        for (std::size_t i = nPos; i < m_aItems.size(); ++i)
            if (m_aItems[i].name == n)
            {
                m_aIndex.try_emplace(m_aItems[i].name, i);
                break;
            }
        return true;
    }

private:
    std::vector<T> m_aItems;
    std::map<std::string, std::size_t, std::less<>> m_aIndex;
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
    NamedList<Property> properties;
    /** Child groups and sets of a group, or the elements of a set, in order. */
    NamedList<Node> children;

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
