// The registry's tree of named keys with typed values, and its text file format read and written.
#include "registrytree.hxx"

#include <osl/file.h>
#include <osl/filecontents.hxx>
#include <rtl/hexdigit.hxx>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace office::regtree
{
namespace
{
constexpr std::string_view FILE_HEADER = "quor-registry 1";

struct KindName
{
    ValueKind kind;
    std::string_view name;
};

constexpr KindName KIND_NAMES[] = {
    {ValueKind::Long, "long"},
    {ValueKind::Ascii, "ascii"},
    {ValueKind::String, "string"},
    {ValueKind::Binary, "binary"},
    {ValueKind::LongList, "longlist"},
    {ValueKind::AsciiList, "asciilist"},
    {ValueKind::StringList, "stringlist"},
};

void appendQuoted(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f)
            {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Reads one line's tokens: quoted strings and bare words.
class LineReader
{
public:
    explicit LineReader(std::string_view line) : m_sLine(line) {}

    bool atEnd()
    {
        skipBlanks();
        return m_nPos >= m_sLine.size();
    }

    bool quoted(std::string& out, std::string& error)
    {
        skipBlanks();
        if (m_nPos >= m_sLine.size() || m_sLine[m_nPos] != '"')
        {
            error = "expected a quoted string";
            return false;
        }
        ++m_nPos;
        out.clear();
        while (m_nPos < m_sLine.size())
        {
            char c = m_sLine[m_nPos++];
            if (c == '"')
                return true;
            if (c != '\\')
                out += c;
            else if (m_nPos >= m_sLine.size())
                break;
            else if (!escaped(m_sLine[m_nPos++], out, error))
                return false;
        }
        error = "unterminated quoted string";
        return false;
    }

    std::string_view word()
    {
        skipBlanks();
        std::size_t start = m_nPos;
        while (m_nPos < m_sLine.size() && m_sLine[m_nPos] != ' ' && m_sLine[m_nPos] != '\t')
            ++m_nPos;
        return m_sLine.substr(start, m_nPos - start);
    }

private:
    // The character an escape stands for, after its backslash.
    bool escaped(char e, std::string& out, std::string& error)
    {
        switch (e)
        {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'x':
        {
            int hi = m_nPos < m_sLine.size() ? rtl::hexDigitValue(m_sLine[m_nPos]) : -1;
            int lo = m_nPos + 1 < m_sLine.size() ? rtl::hexDigitValue(m_sLine[m_nPos + 1]) : -1;
            if (hi < 0 || lo < 0)
            {
                error = "bad \\x escape";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            m_nPos += 2;
            return true;
        }
        default:
            error = std::string("unknown escape \\") + e;
            return false;
        }
    }

    void skipBlanks()
    {
        while (m_nPos < m_sLine.size() && (m_sLine[m_nPos] == ' ' || m_sLine[m_nPos] == '\t'))
            ++m_nPos;
    }

    std::string_view m_sLine;
    std::size_t m_nPos = 0;
};

bool parseLong(std::string_view word, std::int32_t& out)
{
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

void serializeValue(std::string& out, const Value& v)
{
    for (const KindName& k : KIND_NAMES)
        if (k.kind == v.kind)
        {
            out += ' ';
            out += k.name;
        }
    switch (v.kind)
    {
    case ValueKind::None:
        break;
    case ValueKind::Long:
        out += ' ' + std::to_string(v.number);
        break;
    case ValueKind::Ascii:
    case ValueKind::String:
        out += ' ';
        appendQuoted(out, v.text);
        break;
    case ValueKind::Binary:
    {
        static const char hex[] = "0123456789abcdef";
        out += " :";
        for (std::uint8_t b : v.bytes)
        {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        break;
    }
    case ValueKind::LongList:
        for (std::int32_t n : v.numbers)
            out += ' ' + std::to_string(n);
        break;
    case ValueKind::AsciiList:
    case ValueKind::StringList:
        for (const std::string& s : v.texts)
        {
            out += ' ';
            appendQuoted(out, s);
        }
        break;
    }
}

// path is the key's absolute name, extended and cut back again for each child so that the
// walk holds one path however deep the tree is.
void serializeNode(std::string& out, const Node& node, std::string& path)
{
    appendQuoted(out, path.empty() ? "/" : path);
    serializeValue(out, node.value);
    out += '\n';
    const std::size_t length = path.size();
    for (const auto& [name, child] : node.children)
    {
        path += '/';
        path += name;
        serializeNode(out, *child, path);
        path.resize(length);
    }
}

// ":" followed by two hex digits per byte.
bool parseBytes(std::string_view word, std::vector<std::uint8_t>& bytes)
{
    if (word.empty() || word[0] != ':' || (word.size() - 1) % 2 != 0)
        return false;
    for (std::size_t i = 1; i < word.size(); i += 2)
    {
        int hi = rtl::hexDigitValue(word[i]), lo = rtl::hexDigitValue(word[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

// The value after a key: nothing, or a type word and its data; refuses trailing text.
bool parseValue(LineReader& reader, Value& value, std::string& error)
{
    std::string_view kindWord = reader.word();
    if (kindWord.empty())
        return true;
    const KindName* kind = nullptr;
    for (const KindName& k : KIND_NAMES)
        if (k.name == kindWord)
            kind = &k;
    if (!kind)
    {
        error = "unknown value type '" + std::string(kindWord) + "'";
        return false;
    }
    value.kind = kind->kind;
    switch (value.kind)
    {
    case ValueKind::None:
        break;
    case ValueKind::Long:
        if (!parseLong(reader.word(), value.number))
        {
            error = "bad long value";
            return false;
        }
        break;
    case ValueKind::Ascii:
    case ValueKind::String:
        if (!reader.quoted(value.text, error))
            return false;
        break;
    case ValueKind::Binary:
        if (!parseBytes(reader.word(), value.bytes))
        {
            error = "bad binary value";
            return false;
        }
        break;
    case ValueKind::LongList:
        while (!reader.atEnd())
        {
            std::int32_t n;
            if (!parseLong(reader.word(), n))
            {
                error = "bad long list value";
                return false;
            }
            value.numbers.push_back(n);
        }
        break;
    case ValueKind::AsciiList:
    case ValueKind::StringList:
        while (!reader.atEnd())
        {
            std::string s;
            if (!reader.quoted(s, error))
                return false;
            value.texts.push_back(std::move(s));
        }
        break;
    }
    if (!reader.atEnd())
    {
        error = "unexpected text after the value";
        return false;
    }
    return true;
}
// One line after the header: a comment, a blank line, or a key with an optional value.
bool parseKeyLine(std::string_view line, Node& root, std::string& reason)
{
    if (line.empty() || line[0] == '#')
        return true;
    LineReader reader(line);
    std::string keyPath;
    Value value;
    if (!reader.quoted(keyPath, reason) || !parseValue(reader, value, reason))
        return false;
    if (keyPath.empty() || keyPath[0] != '/')
    {
        reason = "key name is not absolute";
        return false;
    }
    const std::vector<std::string> segments = resolvePath("", keyPath);
    if (segments.size() > MAX_KEY_DEPTH)
    {
        reason = "key nests deeper than " + std::to_string(MAX_KEY_DEPTH) + " levels";
        return false;
    }
    Node* node = &root;
    for (const std::string& s : segments)
    {
        auto& child = node->children[s];
        if (!child)
            child = std::make_unique<Node>();
        node = child.get();
    }
    node->value = std::move(value);
    return true;
}
} // namespace

std::unique_ptr<Node> Node::clone() const
{
    auto copy = std::make_unique<Node>();
    copy->value = value;
    for (const auto& [name, child] : children)
        copy->children.emplace(name, child->clone());
    return copy;
}

std::size_t Node::depth() const
{
    std::size_t below = 0;
    for (const auto& entry : children)
        below = std::max(below, entry.second->depth() + 1);
    return below;
}

std::vector<std::string> resolvePath(std::string_view base, std::string_view name)
{
    std::vector<std::string> segments;
    auto split = [&segments](std::string_view path)
    {
        std::size_t pos = 0;
        while (pos <= path.size())
        {
            std::size_t slash = path.find('/', pos);
            if (slash == std::string_view::npos)
                slash = path.size();
            if (slash > pos)
                segments.emplace_back(path.substr(pos, slash - pos));
            pos = slash + 1;
        }
    };
    if (name.empty() || name[0] != '/')
        split(base);
    split(name);
    return segments;
}

std::string joinPath(const std::vector<std::string>& segments)
{
    if (segments.empty())
        return "/";
    std::string path;
    for (const std::string& s : segments)
        path += "/" + s;
    return path;
}

Node* Tree::find(const std::vector<std::string>& path)
{
    Node* node = m_pRoot.get();
    for (const std::string& s : path)
    {
        auto it = node->children.find(s);
        if (it == node->children.end())
            return nullptr;
        node = it->second.get();
    }
    return node;
}

Node& Tree::create(const std::vector<std::string>& path)
{
    assert(path.size() <= MAX_KEY_DEPTH);
    Node* node = m_pRoot.get();
    for (const std::string& s : path)
    {
        auto& child = node->children[s];
        if (!child)
            child = std::make_unique<Node>();
        node = child.get();
    }
    return *node;
}

bool Tree::remove(const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    std::vector<std::string> parentPath(path.begin(), path.end() - 1);
    Node* parent = find(parentPath);
    return parent && parent->children.erase(path.back()) > 0;
}

std::string Tree::serialize() const
{
    std::string out(FILE_HEADER);
    out += '\n';
    std::string path;
    serializeNode(out, *m_pRoot, path);
    return out;
}

bool Tree::parse(std::string_view text, std::string& error)
{
    auto root = std::make_unique<Node>();
    std::size_t pos = 0;
    int lineNo = 0;
    bool sawHeader = false;
    while (pos < text.size())
    {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!sawHeader)
        {
            if (line != FILE_HEADER)
            {
                error =
                    "line 1: not a registry file (expected \"" + std::string(FILE_HEADER) + "\")";
                return false;
            }
            sawHeader = true;
            continue;
        }
        std::string reason;
        if (!parseKeyLine(line, *root, reason))
        {
            error = "line " + std::to_string(lineNo) + ": " + reason;
            return false;
        }
    }
    if (!sawHeader)
    {
        error = "line 1: empty file, not a registry";
        return false;
    }
    m_pRoot = std::move(root);
    return true;
}

void mergeInto(Node& dst, const Node& src)
{
    if (src.value.kind != ValueKind::None)
        dst.value = src.value;
    for (const auto& [name, child] : src.children)
    {
        auto& target = dst.children[name];
        if (!target)
            target = std::make_unique<Node>();
        mergeInto(*target, *child);
    }
}

std::vector<std::string> mergeConflicts(const Node& dst, const Node& src,
                                        const std::string& dstPath)
{
    std::vector<std::string> conflicts;
    if (src.value.kind != ValueKind::None && dst.value.kind != ValueKind::None &&
        !(src.value == dst.value))
        conflicts.push_back(dstPath.empty() ? "/" : dstPath);
    for (const auto& [name, child] : src.children)
    {
        auto it = dst.children.find(name);
        if (it == dst.children.end())
            continue;
        auto below = mergeConflicts(*it->second, *child, dstPath + "/" + name);
        conflicts.insert(conflicts.end(), below.begin(), below.end());
    }
    return conflicts;
}

bool readFile(const std::string& path, std::string& contents, std::string& error)
{
    const osl::FileRead read = osl::readFileContents(path, contents);
    if (!read)
        error = std::strerror(read.nErrno);
    return bool(read);
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error)
{
    if (int err = osl_replaceFileContents(path.c_str(), contents.data(), contents.size()))
    {
        error = std::strerror(err);
        return false;
    }
    return true;
}
} // namespace office::regtree
