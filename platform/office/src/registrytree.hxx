// The registry's data: a tree of named keys with typed values, and its file format.
// Independent of the component model so that it can be tested and reused by itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace office::regtree
{
// Keys nest at most this deep. The file repeats each key's full path, so the bound keeps a
// written file within a constant factor of the text it was read from, and the walks over the
// tree shallow.
constexpr std::size_t MAX_KEY_DEPTH = 128;

enum class ValueKind
{
    None,
    Long,
    Ascii,
    String,
    Binary,
    LongList,
    AsciiList,
    StringList
};

// Texts are UTF-8.
struct Value
{
    ValueKind kind = ValueKind::None;
    std::int32_t number = 0;
    std::string text;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> texts;
    std::vector<std::uint8_t> bytes;

    bool operator==(const Value&) const = default;
};

struct Node
{
    Value value;
    std::map<std::string, std::unique_ptr<Node>> children;

    std::unique_ptr<Node> clone() const;
    // Levels of keys below this one (0 for a key without children).
    std::size_t depth() const;
};

// Resolves a key name against the absolute path of a key: a name starting with "/" is
// absolute, anything else relative. Empty segments collapse. Returns segments.
std::vector<std::string> resolvePath(std::string_view base, std::string_view name);
std::string joinPath(const std::vector<std::string>& segments);

class Tree
{
public:
    Tree() : m_pRoot(std::make_unique<Node>()) {}

    Node& root() { return *m_pRoot; }
    const Node& root() const { return *m_pRoot; }

    Node* find(const std::vector<std::string>& path);
    // Creates the missing keys along path, which is at most MAX_KEY_DEPTH long.
    Node& create(const std::vector<std::string>& path);
    // Removes the key and all below it; the root cannot be removed.
    bool remove(const std::vector<std::string>& path);
    void clear() { m_pRoot = std::make_unique<Node>(); }

    std::string serialize() const;
    // Parses the text of a registry file; on failure returns false with "line N: reason" and
    // leaves the tree as it was.
    bool parse(std::string_view text, std::string& error);

private:
    std::unique_ptr<Node> m_pRoot;
};

// Copies src's values and keys into dst, replacing values dst already has.
void mergeInto(Node& dst, const Node& src);
// Paths (joined) where src and dst hold different values for the same key.
std::vector<std::string> mergeConflicts(const Node& dst, const Node& src,
                                        const std::string& dstPath);

// Whole-file helpers; both return false with a reason in error.
bool readFile(const std::string& path, std::string& contents, std::string& error);
// Writes through a temporary file in the same directory and renames it over path,
// so that a crash leaves either the old or the new file.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error);
} // namespace office::regtree
