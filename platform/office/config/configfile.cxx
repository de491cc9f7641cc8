// Reads and writes configuration files: the defaults' schema and values and the user's layer of
// changes.
#include "configfile.hxx"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>

namespace office::config
{

namespace
{

// ---------------------------------------------------------------- parsing helpers

struct DocFree
{
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct CtxtFree
{
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Collects one parse error for Reader::parse(), which hangs an instance on the parser context for
// the duration of a single read.
struct FirstError
{
    bool seen = false;
    int line = 0;
    std::string message;

    // The parser hands over its own context as userData, so the collector is reached through the
    // context's _private pointer. Warnings fall below XML_ERR_ERROR and are ignored, and once seen
    // is set, later errors leave the stored line and message alone.
    static void record(void* userData, xmlErrorPtr err)
    {
        auto* ctxt = static_cast<xmlParserCtxt*>(userData);
        auto* self = ctxt ? static_cast<FirstError*>(ctxt->_private) : nullptr;
        if (!self || self->seen || !err || err->level < XML_ERR_ERROR)
            return;
        self->seen = true;
        self->line = err->line;
        self->message = err->message ? err->message : "";
    }
};

class Reader
{
public:
    explicit Reader(std::string path) : m_sPath(std::move(path)) {}

    // Returns the owning pointer to the document. Node pointers taken from it stay valid only
    // while the caller holds that pointer, so callers keep it in a local until everything has been
    // copied out.
    DocPtr parse()
    {
        // libxml2 wants its global setup done before threads parse in parallel. The once_flag lets
        // several threads enter parse() for the first time together.
        static std::once_flag once;
        std::call_once(once, [] { xmlInitParser(); });

        std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
        if (!ctxt)
            throw FileError(m_sPath + ": cannot create an XML parser");
        // The first error says what is wrong; later ones are its echoes.
        FirstError first;
        // Both assignments must come before the read, since record() finds its target through
        // _private while parsing runs.
        ctxt->_private = &first;
        ctxt->sax->serror = &FirstError::record;
        // The null encoding leaves detection to the document itself. NONET forbids network
        // fetches, and BIG_LINES keeps line numbers above 65535, which fail() later asks for
        // through xmlGetLineNo.
        DocPtr doc(xmlCtxtReadFile(ctxt.get(), m_sPath.c_str(), nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                       XML_PARSE_BIG_LINES));
        if (!doc || !ctxt->wellFormed)
        {
            std::string msg = first.seen ? first.message : "not well-formed XML";
            // Parser messages end in a line break. It is cut off so that the exception text stays
            // on one line, and a message left empty by this gets the general wording.
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
                msg.pop_back();
            if (msg.empty())
                msg = "not well-formed XML";
            throw FileError(m_sPath + ":" + std::to_string(first.line) + ": " + msg);
        }
        return doc;
    }

    [[noreturn]] void fail(const xmlNode* at, const std::string& msg) const
    {
        long line = at ? xmlGetLineNo(at) : 0;
        throw FileError(m_sPath + ":" + std::to_string(line) + ": " + msg);
    }

    const std::string& path() const { return m_sPath; }

private:
    std::string m_sPath;
};

bool isElement(const xmlNode* n, const char* name = nullptr)
{
    return n->type == XML_ELEMENT_NODE &&
           (!name || std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0);
}

std::string tagOf(const xmlNode* n)
{
    return reinterpret_cast<const char*>(n->name);
}

// Keeps a missing attribute (nullopt) apart from one that is present but empty. xmlGetProp returns
// an allocated copy, which has to be released with xmlFree after copying.
std::optional<std::string> attr(const xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// An empty attribute counts as missing here, so names, types and template names taken through this
// function are never empty.
std::string requireAttr(const Reader& r, const xmlNode* n, const char* name)
{
    auto v = attr(n, name);
    if (!v || v->empty())
        r.fail(n, "<" + tagOf(n) + "> needs the attribute '" + name + "'");
    return *v;
}

// Joins the text and CDATA directly below n. Text inside child elements is not included, and
// comments are skipped, so 1<!-- x -->2 reads as "12".
std::string textOf(const xmlNode* n)
{
    std::string s;
    for (const xmlNode* c = n->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            s += reinterpret_cast<const char*>(c->content);
    return s;
}

// The result is a view into the argument, so it must not outlive the string it was cut from. Text
// made only of whitespace gives an empty view.
std::string_view trimmed(std::string_view s)
{
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

template <typename T> std::optional<T> parseNumber(std::string_view text)
{
    text = trimmed(text);
    // from_chars does not accept a leading plus sign, so it is dropped first: "+5" reads as 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up and the value must fit T. "12x" stops before the end and is
    // refused; "40000" is out of range for a 16-bit integer and is refused rather than cut down.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

// Accepts exactly these four spellings after trimming. The comparison is case-sensitive, so "True"
// gives nullopt.
std::optional<bool> parseBool(std::string_view text)
{
    text = trimmed(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

// Maps a list type to the type of its items, which parseValue uses to parse each <it>. A type that
// is not a list comes back unchanged.
ValueType elementType(ValueType list)
{
    switch (list)
    {
    case ValueType::BooleanList:
        return ValueType::Boolean;
    case ValueType::ShortList:
        return ValueType::Short;
    case ValueType::IntList:
        return ValueType::Int;
    case ValueType::LongList:
        return ValueType::Long;
    case ValueType::DoubleList:
        return ValueType::Double;
    case ValueType::StringList:
        return ValueType::String;
    default:
        return list;
    }
}

// Parses one scalar of a type; the alternative is put into the variant directly.
bool parseScalar(ValueType type, const std::string& text, Value& out)
{
    // On failure out is left as it was and false is returned, so the caller can report the error
    // with its own node. List types end in the default branch, because they are parsed item by
    // item.
    switch (type)
    {
    case ValueType::Boolean:
        if (auto v = parseBool(text))
        {
            out = *v;
            return true;
        }
        return false;
    case ValueType::Short:
        if (auto v = parseNumber<std::int16_t>(text))
        {
            out = *v;
            return true;
        }
        return false;
    case ValueType::Int:
        if (auto v = parseNumber<std::int32_t>(text))
        {
            out = *v;
            return true;
        }
        return false;
    case ValueType::Long:
        if (auto v = parseNumber<std::int64_t>(text))
        {
            out = *v;
            return true;
        }
        return false;
    case ValueType::Double:
        if (auto v = parseNumber<double>(text))
        {
            out = *v;
            return true;
        }
        return false;
    case ValueType::String:
        // Strings are taken as they stand, including surrounding whitespace and the empty string,
        // while the other types are trimmed by their parsers.
        out = text;
        return true;
    default:
        return false;
    }
}

// T must be the item type of the list's current alternative and also the alternative held by item;
// std::get throws otherwise. parseValue ensures this by deriving both from the same property type.
template <typename T> void appendTo(Value& list, Value&& item)
{
    std::get<std::vector<T>>(list).push_back(std::get<T>(item));
}

// Makes the variant hold the right vector before items are appended, so a list without items is an
// empty list and not null. The default branch also serves StringList, so callers check isList()
// first.
Value emptyList(ValueType type)
{
    switch (type)
    {
    case ValueType::BooleanList:
        return std::vector<bool>();
    case ValueType::ShortList:
        return std::vector<std::int16_t>();
    case ValueType::IntList:
        return std::vector<std::int32_t>();
    case ValueType::LongList:
        return std::vector<std::int64_t>();
    case ValueType::DoubleList:
        return std::vector<double>();
    default:
        return std::vector<std::string>();
    }
}

// The value a <prop> element carries for a property of the given type.
Value parseValue(const Reader& r, const xmlNode* prop, ValueType type)
{
    // Nil is checked before the type, since it applies to scalars and lists alike. Whether null is
    // permitted is decided by the callers, which know the property's nullable flag.
    if (auto nil = attr(prop, "nil"); nil && *nil == "true")
    {
        bool hasElement = false;
        for (const xmlNode* c = prop->children; c; c = c->next)
            hasElement = hasElement || isElement(c);
        if (hasElement || !trimmed(textOf(prop)).empty())
            r.fail(prop, "a nil property has no value");
        return std::monostate();
    }
    if (!isList(type))
    {
        for (const xmlNode* c = prop->children; c; c = c->next)
            if (isElement(c))
                r.fail(c, "unexpected element <" + tagOf(c) + "> in a " +
                              std::string(typeName(type)) + " value");
        std::string text = textOf(prop);
        // Empty content means null for numbers and booleans but an empty string for String. An Int
        // property written as <prop ...></prop> is therefore null and passes only if the property
        // is nullable.
        if (type != ValueType::String && trimmed(text).empty())
            return std::monostate();
        Value v;
        if (!parseScalar(type, text, v))
            r.fail(prop, "'" + std::string(trimmed(text)) + "' is not a valid " +
                             std::string(typeName(type)) + " value");
        return v;
    }
    Value list = emptyList(type);
    ValueType item = elementType(type);
    for (const xmlNode* c = prop->children; c; c = c->next)
    {
        // Indentation between the items arrives as text nodes of whitespace and has to be passed
        // over before the <it> check.
        if (c->type == XML_TEXT_NODE && trimmed(reinterpret_cast<const char*>(c->content)).empty())
            continue;
        if (!isElement(c, "it"))
            r.fail(c, "a list value holds only <it> elements");
        Value v;
        // Unlike a scalar property, an item cannot be null: an empty <it/> in an Int list is an
        // error, while in a String list it adds an empty string.
        if (!parseScalar(item, textOf(c), v))
            r.fail(c, "'" + std::string(trimmed(textOf(c))) + "' is not a valid " +
                          std::string(typeName(item)) + " value");
        switch (item)
        {
        case ValueType::Boolean:
            appendTo<bool>(list, std::move(v));
            break;
        case ValueType::Short:
            appendTo<std::int16_t>(list, std::move(v));
            break;
        case ValueType::Int:
            appendTo<std::int32_t>(list, std::move(v));
            break;
        case ValueType::Long:
            appendTo<std::int64_t>(list, std::move(v));
            break;
        case ValueType::Double:
            appendTo<double>(list, std::move(v));
            break;
        default:
            appendTo<std::string>(list, std::move(v));
            break;
        }
    }
    return list;
}

// ---------------------------------------------------------------- the two layers

class LayerReader
{
public:
    // Strict mode serves set elements declared in the defaults, where an unknown name is an error.
    // Without it the reader applies the user's layer, where unknown names are skipped. The reader
    // and root are held by reference and must outlive this object; root supplies the templates for
    // new elements.
    LayerReader(Reader& r, const Root& root, bool strict)
        : m_rReader(r), m_rRoot(root), m_bStrict(strict)
    {
    }

    // Applies the values of a <group>-like element to an existing node.
    void applyGroup(const xmlNode* xml, Node& target)
    {
        for (const xmlNode* c = xml->children; c; c = c->next)
        {
            if (!isElement(c))
                continue;
            std::string tag = tagOf(c);
            if (tag == "prop")
            {
                std::string name = requireAttr(m_rReader, c, "name");
                // A layer gives values to declared properties and cannot add new ones. The type
                // also comes from the declaration found here, not from the element being read.
                Property* p = target.findProperty(name);
                if (!p)
                {
                    // unknown() throws in strict mode, so the continue is reached only for the
                    // user's layer.
                    unknown(c, "property", name);
                    continue;
                }
                Value v = parseValue(m_rReader, c, p->type);
                // This holds for the user's layer too: leniency covers unknown names, not values
                // that break the declaration.
                if (isNull(v) && !p->nullable)
                    m_rReader.fail(c, "property '" + name + "' cannot be nil");
                p->value = std::move(v);
            }
            else if (tag == "group" || tag == "set")
            {
                std::string name = requireAttr(m_rReader, c, "name");
                Node* child = target.findChild(name);
                // A child of the other kind is treated like a missing one. If a name is now
                // declared as a set, a stored <group> of that name must not be applied to it.
                if (!child || child->isSet() != (tag == "set"))
                {
                    unknown(c, tag, name);
                    continue;
                }
                if (child->isSet())
                    applySet(c, *child);
                else
                    applyGroup(c, *child);
            }
            else
            {
                m_rReader.fail(c, "unexpected element <" + tag + ">");
            }
        }
    }

    void applySet(const xmlNode* xml, Node& set)
    {
        for (const xmlNode* c = xml->children; c; c = c->next)
        {
            if (!isElement(c))
                continue;
            if (!isElement(c, "node"))
                m_rReader.fail(c, "a set holds only <node> elements");
            std::string name = requireAttr(m_rReader, c, "name");
            // In the defaults a bare <node> declares a new element; in the user's layer it changes
            // an existing one. Writer::diffSet relies on the second meaning when it leaves op out.
            std::string op = attr(c, "op").value_or(m_bStrict ? "replace" : "modify");
            if (op == "remove")
            {
                set.removeChild(name);
                continue;
            }
            if (op == "modify")
            {
                // Changes to an element that the set does not hold are dropped. They carry just
                // the differences from a default element, which is not enough to build one.
                if (Node* existing = set.findChild(name))
                    applyGroup(c, *existing);
                continue;
            }
            if (op != "replace")
                m_rReader.fail(c, "unknown operation '" + op + "'");
            // Only the defaults refuse a repeated name. In the user's layer, replacing an existing
            // element is the purpose of the operation.
            if (m_bStrict && set.findChild(name))
                m_rReader.fail(c, "element '" + name + "' is declared twice");
            // Starts from the set's template, so properties not mentioned in the file keep the
            // template's values.
            std::optional<Node> element = m_rRoot.instantiate(set.templateName, name);
            if (!element)
                m_rReader.fail(c, "unknown template '" + set.templateName + "'");
            // Values go into the separate element first, so an error in its content leaves the set
            // without a half-filled element.
            applyGroup(c, *element);
            // An existing element is overwritten in place and keeps its position in the set; a new
            // one goes to the end.
            if (Node* existing = set.findChild(name))
                *existing = std::move(*element);
            else
                set.children.push_back(std::move(*element));
        }
    }

private:
    void unknown(const xmlNode* at, const std::string& what, const std::string& name)
    {
        // Stored user data may outlive the declarations it was written for.
        if (m_bStrict)
            m_rReader.fail(at, "no " + what + " '" + name + "' is declared here");
    }

    Reader& m_rReader;
    const Root& m_rRoot;
    bool m_bStrict;
};

class SchemaReader
{
public:
    // The root is filled while it is being read: templates stored in it by earlier elements are
    // looked up again when later sets are read.
    SchemaReader(Reader& r, Root& root) : m_rReader(r), m_rRoot(root) {}

    // Reads declarations into node, which may be the root's tree, a template or a group. The
    // topLevel flag is true just for the document element's own content and decides whether
    // <template> is accepted.
    void readGroupContent(const xmlNode* xml, Node& node, bool topLevel)
    {
        for (const xmlNode* c = xml->children; c; c = c->next)
        {
            if (!isElement(c))
                continue;
            std::string tag = tagOf(c);
            if (tag == "template")
                readTemplate(c, topLevel);
            else if (tag == "prop")
                readProperty(c, node);
            else if (tag == "group")
                readGroup(c, node);
            else if (tag == "set")
                readSet(c, node);
            else
                m_rReader.fail(c, "unexpected element <" + tag + ">");
        }
    }

private:
    void readTemplate(const xmlNode* c, bool topLevel)
    {
        if (!topLevel)
            m_rReader.fail(c, "templates are declared at the top of the file");
        std::string name = requireAttr(m_rReader, c, "name");
        if (m_rRoot.templates.count(name))
            m_rReader.fail(c, "template '" + name + "' is declared twice");
        Node t;
        t.name = name;
        // The template's own node carries its name as templateName, the field by which diffSet
        // compares elements and finds the template to instantiate.
        t.templateName = name;
        readGroupContent(c, t, false);
        // The template is registered after its content has been read. A set inside it that names
        // this same template is thus refused as unknown, so templates cannot contain themselves,
        // directly or through one another.
        m_rRoot.templates.emplace(name, std::move(t));
    }

    void readProperty(const xmlNode* c, Node& node)
    {
        Property p;
        p.name = requireAttr(m_rReader, c, "name");
        std::string type = requireAttr(m_rReader, c, "type");
        auto vt = typeFromName(type);
        if (!vt)
            m_rReader.fail(c, "unknown type '" + type + "'");
        p.type = *vt;
        if (auto nullable = attr(c, "nullable"))
        {
            auto b = parseBool(*nullable);
            if (!b)
                m_rReader.fail(c, "nullable is true or false");
            p.nullable = *b;
        }
        // The type must be known before the value can be parsed, and nullable must be read before
        // the null check below. A non-nullable number without content is refused here.
        p.value = parseValue(m_rReader, c, p.type);
        if (isNull(p.value) && !p.nullable)
            m_rReader.fail(c, "property '" + p.name + "' cannot be nil and has no value");
        // Properties and child nodes share one set of names, so a group cannot have the name of a
        // property beside it.
        checkUnique(c, node, p.name);
        node.properties.push_back(std::move(p));
    }

    void readGroup(const xmlNode* c, Node& node)
    {
        Node g;
        g.name = requireAttr(m_rReader, c, "name");
        readGroupContent(c, g, false);
        checkUnique(c, node, g.name);
        node.children.push_back(std::move(g));
    }

    void readSet(const xmlNode* c, Node& node)
    {
        Node s;
        s.kind = Node::Kind::Set;
        s.name = requireAttr(m_rReader, c, "name");
        s.templateName = requireAttr(m_rReader, c, "template");
        // Templates must stand above the sets that use them, because only those already read are
        // known.
        if (!m_rRoot.templates.count(s.templateName))
            m_rReader.fail(c, "unknown template '" + s.templateName + "'");
        // The set's initial elements are read as strict changes to an empty set, which creates
        // each from its template and refuses repeated names.
        LayerReader(m_rReader, m_rRoot, true).applySet(c, s);
        checkUnique(c, node, s.name);
        node.children.push_back(std::move(s));
    }

    void checkUnique(const xmlNode* at, const Node& node, const std::string& name)
    {
        if (node.findProperty(name) || node.findChild(name))
            m_rReader.fail(at, "'" + name + "' is declared twice");
    }

    Reader& m_rReader;
    Root& m_rRoot;
};

// Checks that the file is of the expected kind and belongs to the expected root. The differing
// tags keep a user's layer from being read as defaults and the other way round.
const xmlNode* documentElement(const Reader& r, xmlDoc* doc, const char* tag,
                               const std::string& expectedRoot)
{
    const xmlNode* top = xmlDocGetRootElement(doc);
    if (!top || !isElement(top, tag))
        r.fail(top, std::string("the document element must be <") + tag + ">");
    std::string name = requireAttr(r, top, "root");
    if (name != expectedRoot)
        r.fail(top, "the file holds root '" + name + "', not '" + expectedRoot + "'");
    return top;
}

// ---------------------------------------------------------------- writing

void escapeInto(std::string& out, std::string_view s, bool attribute)
{
    for (char ch : s)
    {
        // Bytes of multi-byte UTF-8 characters can be negative as plain char and would then pass
        // for control characters in the check below. As unsigned they are 128 or more and are
        // copied unchanged.
        auto u = static_cast<unsigned char>(ch);
        switch (ch)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        // A parser turns a literal carriage return into a line feed, so it is written as a
        // reference in text as well as in attributes.
        case '\r':
            out += "&#13;";
            break;
        // Literal line breaks and tabs in an attribute are read back as spaces, so there they need
        // references; in element text they survive as they are.
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            // XML 1.0 allows no other control characters, not even as references. Throwing
            // abandons the whole layer rather than producing a file that could not be read again.
            if (u < 0x20)
                throw FileError("the character U+" + std::to_string(u) +
                                " cannot be stored in a configuration file");
            out += ch;
        }
    }
}

// For a bool this plain overload wins over the template, giving words instead of a number.
std::string scalarText(bool v)
{
    return v ? "true" : "false";
}
template <typename T> std::string scalarText(T v)
{
    // to_chars ignores the locale and writes a double in the shortest form that reads back to the
    // same value, matching from_chars in parseNumber. 64 bytes are ample for that form and for
    // 64-bit integers.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}
std::string scalarText(const std::string& v)
{
    return v;
}

class Writer
{
public:
    // Keeps a reference to the defaults, whose templates are the baseline for elements the user
    // added.
    explicit Writer(const Root& defaults) : m_rDefaults(defaults) {}

    // The content of a group that differs from def, or empty when nothing does.
    std::string diffGroup(const Node& cur, const Node& def, int indent)
    {
        std::string out;
        for (const Property& p : cur.properties)
        {
            const Property* dp = def.findProperty(p.name);
            // Only differing values are stored. With defaults A=1 and B=2 and current values A=1
            // and B=3, just B is written, so A follows the defaults if they change later.
            if (dp && dp->value == p.value)
                continue;
            writeProperty(out, p, indent);
        }
        for (const Node& child : cur.children)
        {
            const Node* dc = def.findChild(child.name);
            if (!dc)
                continue;
            std::string inner =
                child.isSet() ? diffSet(child, *dc, indent + 1) : diffGroup(child, *dc, indent + 1);
            // A child without differences leaves no element at all, so an unchanged tree gives
            // empty output at every level.
            if (inner.empty())
                continue;
            const char* tag = child.isSet() ? "set" : "group";
            pad(out, indent);
            out += std::string("<") + tag + " name=\"";
            escapeInto(out, child.name, true);
            out += "\">\n" + inner;
            pad(out, indent);
            out += std::string("</") + tag + ">\n";
        }
        return out;
    }

private:
    std::string diffSet(const Node& cur, const Node& def, int indent)
    {
        std::string out;
        // Default elements missing from the current set need an explicit removal, or reading the
        // layer over the defaults would bring them back.
        for (const Node& e : def.children)
        {
            if (cur.findChild(e.name))
                continue;
            pad(out, indent);
            out += "<node name=\"";
            escapeInto(out, e.name, true);
            out += "\" op=\"remove\"/>\n";
        }
        for (const Node& e : cur.children)
        {
            const Node* de = def.findChild(e.name);
            std::string inner;
            const char* op = nullptr;
            // The states are compared, not the steps between them. An element removed and inserted
            // again under the same name and template is written as its differences from the
            // default element, without op, and is read back as a modification.
            if (de && de->templateName == e.templateName)
            {
                inner = diffGroup(e, *de, indent + 1);
                if (inner.empty())
                    continue;
            }
            else
            {
                op = "replace";
                // A new element is compared with a fresh instance of its template, the same
                // starting point applySet uses for "replace", so values equal to the template's
                // can be left out.
                std::optional<Node> fresh = m_rDefaults.instantiate(e.templateName, e.name);
                inner = fresh ? diffGroup(e, *fresh, indent + 1) : std::string();
            }
            pad(out, indent);
            out += "<node name=\"";
            escapeInto(out, e.name, true);
            out += "\"";
            if (op)
                out += std::string(" op=\"") + op + "\"";
            // Reached with empty content just for replaced elements, which must still be written
            // because their presence is itself the change.
            if (inner.empty())
            {
                out += "/>\n";
                continue;
            }
            out += ">\n" + inner;
            pad(out, indent);
            out += "</node>\n";
        }
        return out;
    }

    void writeProperty(std::string& out, const Property& p, int indent)
    {
        pad(out, indent);
        out += "<prop name=\"";
        escapeInto(out, p.name, true);
        out += "\"";
        // Null needs its own mark, since empty content would read back as an empty string or an
        // empty list for those types.
        if (isNull(p.value))
        {
            out += " nil=\"true\"/>\n";
            return;
        }
        out += ">";
        std::visit(
            [&](const auto& v)
            {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                {
                }
                else if constexpr (requires { v.begin(); } && !std::is_same_v<T, std::string>)
                {
                    for (const auto& item : v)
                    {
                        out += "<it>";
                        using E = typename T::value_type;
                        // Iterating a vector<bool> may yield a proxy object instead of a bool; the
                        // cast to the item type makes sure the matching scalarText overload is
                        // chosen.
                        escapeInto(out, scalarText(static_cast<E>(item)), false);
                        out += "</it>";
                    }
                }
                else
                {
                    // No padding or line break is put around the value, because parseScalar would
                    // take it as part of a string.
                    escapeInto(out, scalarText(v), false);
                }
            },
            p.value);
        out += "</prop>\n";
    }

    static void pad(std::string& out, int indent)
    {
        out.append(static_cast<std::size_t>(indent) * 2, ' ');
    }

    const Root& m_rDefaults;
};

} // namespace

// Builds a root with its templates and default tree. All content is copied into Root, so the XML
// document can be freed on return.
Root readDefaults(const std::string& path, const std::string& expectedRoot)
{
    Reader r(path);
    DocPtr doc = r.parse();
    const xmlNode* top = documentElement(r, doc.get(), "config", expectedRoot);
    Root root;
    root.name = expectedRoot;
    root.tree.name = expectedRoot;
    SchemaReader(r, root).readGroupContent(top, root.tree, true);
    return root;
}

// Changes root.tree in place, so root must already hold the declarations from readDefaults(). If
// an error is thrown partway, the values applied before it remain in the tree.
void applyUserLayer(Root& root, const std::string& path)
{
    Reader r(path);
    DocPtr doc = r.parse();
    const xmlNode* top = documentElement(r, doc.get(), "changes", root.name);
    LayerReader(r, root, false).applyGroup(top, root.tree);
}

// Expects current to be the tree with the user's changes and defaults to be the root without them;
// otherwise the changes would compare as equal and be left out. With no differences the result is
// still a complete document with an empty <changes> element.
std::string writeUserLayer(const Node& current, const Root& defaults)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<changes root=\"";
    escapeInto(out, defaults.name, true);
    out += "\">\n";
    out += Writer(defaults).diffGroup(current, defaults.tree, 1);
    out += "</changes>\n";
    return out;
}

} // namespace office::config
