#include <office/registry.hxx>

#include "simpleregistry.hxx"
#include "strings.hxx"

#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/InvalidValueException.hxx>
#include <com/tav/quor/registry/MergeConflictException.hxx>
#include <com/tav/quor/registry/RegistryKeyType.hxx>
#include <com/tav/quor/registry/RegistryValueType.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/implbase.hxx>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace orv = com::tav::quor::orv;
namespace reg = com::tav::quor::registry;
using rtl::OUString;

namespace office
{
namespace
{
using regtree::Node;
using regtree::ValueKind;

[[noreturn]] void throwInvalid(const std::string& message,
                               const orv::Reference<orv::XInterface>& context = {})
{
    throw reg::InvalidRegistryException(fromUtf8(message), context);
}

class RegistryKey : public cppo::WeakImplHelper<reg::XRegistryKey>
{
public:
    RegistryKey(std::shared_ptr<RegistryState> state, std::vector<std::string> path)
        : m_state(std::move(state)), m_path(std::move(path)), m_generation(m_state->generation)
    {
    }

    OUString SAL_CALL getKeyName() override { return fromUtf8(regtree::joinPath(m_path)); }

    bool SAL_CALL isReadOnly() override
    {
        std::lock_guard lock(m_state->mutex);
        node();
        return m_state->readOnly;
    }

    bool SAL_CALL isValid() override
    {
        std::lock_guard lock(m_state->mutex);
        return usable() && m_state->tree.find(m_path) != nullptr;
    }

    reg::RegistryKeyType SAL_CALL getKeyType(const OUString& name) override
    {
        std::lock_guard lock(m_state->mutex);
        node();
        if (!m_state->tree.find(resolve(name)))
            throwInvalid("no key " + regtree::joinPath(resolve(name)), self());
        return reg::RegistryKeyType_KEY;
    }

    reg::RegistryValueType SAL_CALL getValueType() override
    {
        std::lock_guard lock(m_state->mutex);
        switch (node().value.kind)
        {
        case ValueKind::None:
            return reg::RegistryValueType_NOT_DEFINED;
        case ValueKind::Long:
            return reg::RegistryValueType_LONG;
        case ValueKind::Ascii:
            return reg::RegistryValueType_ASCII;
        case ValueKind::String:
            return reg::RegistryValueType_STRING;
        case ValueKind::Binary:
            return reg::RegistryValueType_BINARY;
        case ValueKind::LongList:
            return reg::RegistryValueType_LONGLIST;
        case ValueKind::AsciiList:
            return reg::RegistryValueType_ASCIILIST;
        case ValueKind::StringList:
            return reg::RegistryValueType_STRINGLIST;
        }
        return reg::RegistryValueType_NOT_DEFINED;
    }

    sal_Int32 SAL_CALL getLongValue() override
    {
        std::lock_guard lock(m_state->mutex);
        return valueOf(ValueKind::Long, "long").number;
    }
    void SAL_CALL setLongValue(sal_Int32 value) override
    {
        regtree::Value v;
        v.kind = ValueKind::Long;
        v.number = value;
        store(std::move(v));
    }

    orv::Sequence<sal_Int32> SAL_CALL getLongListValue() override
    {
        std::lock_guard lock(m_state->mutex);
        const auto& numbers = valueOf(ValueKind::LongList, "long list").numbers;
        return orv::Sequence<sal_Int32>(numbers.data(), static_cast<sal_Int32>(numbers.size()));
    }
    void SAL_CALL setLongListValue(const orv::Sequence<sal_Int32>& values) override
    {
        regtree::Value v;
        v.kind = ValueKind::LongList;
        v.numbers.assign(values.begin(), values.end());
        store(std::move(v));
    }

    OUString SAL_CALL getAsciiValue() override { return textValue(ValueKind::Ascii, "ascii"); }
    void SAL_CALL setAsciiValue(const OUString& value) override
    {
        storeText(ValueKind::Ascii, value);
    }
    orv::Sequence<OUString> SAL_CALL getAsciiListValue() override
    {
        return textListValue(ValueKind::AsciiList, "ascii list");
    }
    void SAL_CALL setAsciiListValue(const orv::Sequence<OUString>& values) override
    {
        storeTextList(ValueKind::AsciiList, values);
    }

    OUString SAL_CALL getStringValue() override { return textValue(ValueKind::String, "string"); }
    void SAL_CALL setStringValue(const OUString& value) override
    {
        storeText(ValueKind::String, value);
    }
    orv::Sequence<OUString> SAL_CALL getStringListValue() override
    {
        return textListValue(ValueKind::StringList, "string list");
    }
    void SAL_CALL setStringListValue(const orv::Sequence<OUString>& values) override
    {
        storeTextList(ValueKind::StringList, values);
    }

    orv::Sequence<sal_Int8> SAL_CALL getBinaryValue() override
    {
        std::lock_guard lock(m_state->mutex);
        const auto& bytes = valueOf(ValueKind::Binary, "binary").bytes;
        return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(bytes.data()),
                                       static_cast<sal_Int32>(bytes.size()));
    }
    void SAL_CALL setBinaryValue(const orv::Sequence<sal_Int8>& value) override
    {
        regtree::Value v;
        v.kind = ValueKind::Binary;
        for (sal_Int8 b : value)
            v.bytes.push_back(static_cast<std::uint8_t>(b));
        store(std::move(v));
    }

    orv::Reference<reg::XRegistryKey> SAL_CALL openKey(const OUString& name) override
    {
        std::lock_guard lock(m_state->mutex);
        node();
        auto path = resolve(name);
        if (!m_state->tree.find(path))
            return {};
        return new RegistryKey(m_state, std::move(path));
    }

    orv::Reference<reg::XRegistryKey> SAL_CALL createKey(const OUString& name) override
    {
        std::lock_guard lock(m_state->mutex);
        writableNode();
        auto path = resolve(name);
        if (!m_state->tree.find(path))
        {
            m_state->tree.create(path);
            m_state->dirty = true;
        }
        return new RegistryKey(m_state, std::move(path));
    }

    void SAL_CALL closeKey() override
    {
        std::lock_guard lock(m_state->mutex);
        m_closed = true;
    }

    void SAL_CALL deleteKey(const OUString& name) override
    {
        std::lock_guard lock(m_state->mutex);
        writableNode();
        auto path = resolve(name);
        if (path.empty())
            throwInvalid("the root key cannot be deleted", self());
        if (!m_state->tree.remove(path))
            throwInvalid("no key " + regtree::joinPath(path), self());
        m_state->dirty = true;
    }

    orv::Sequence<orv::Reference<reg::XRegistryKey>> SAL_CALL openKeys() override
    {
        std::lock_guard lock(m_state->mutex);
        const Node& n = node();
        orv::Sequence<orv::Reference<reg::XRegistryKey>> keys(
            static_cast<sal_Int32>(n.children.size()));
        auto* out = keys.getArray();
        for (const auto& entry : n.children)
        {
            auto path = m_path;
            path.push_back(entry.first);
            *out++ = new RegistryKey(m_state, std::move(path));
        }
        return keys;
    }

    orv::Sequence<OUString> SAL_CALL getKeyNames() override
    {
        std::lock_guard lock(m_state->mutex);
        const Node& n = node();
        orv::Sequence<OUString> names(static_cast<sal_Int32>(n.children.size()));
        auto* out = names.getArray();
        std::string base = m_path.empty() ? "" : regtree::joinPath(m_path);
        for (const auto& entry : n.children)
            *out++ = fromUtf8(base + "/" + entry.first);
        return names;
    }

    bool SAL_CALL createLink(const OUString&, const OUString&) override { noLinks(); }
    void SAL_CALL deleteLink(const OUString&) override { noLinks(); }
    OUString SAL_CALL getLinkTarget(const OUString&) override { noLinks(); }

    OUString SAL_CALL getResolvedName(const OUString& name) override
    {
        std::lock_guard lock(m_state->mutex);
        node();
        return fromUtf8(regtree::joinPath(resolve(name)));
    }

private:
    orv::Reference<orv::XInterface> self() { return static_cast<cppo::OWeakObject*>(this); }

    bool usable() const
    {
        return !m_closed && m_state->open && m_state->generation == m_generation;
    }

    std::vector<std::string> resolve(const OUString& name) const
    {
        return regtree::resolvePath(regtree::joinPath(m_path), toUtf8(name));
    }

    // Callers hold the state's mutex.
    Node& node()
    {
        if (!usable())
            throwInvalid("the registry key " + regtree::joinPath(m_path) + " is not open", self());
        Node* n = m_state->tree.find(m_path);
        if (!n)
            throwInvalid("the registry key " + regtree::joinPath(m_path) + " has been deleted",
                         self());
        return *n;
    }

    Node& writableNode()
    {
        Node& n = node();
        if (m_state->readOnly)
            throwInvalid("the registry " + m_state->path + " is read-only", self());
        return n;
    }

    const regtree::Value& valueOf(ValueKind kind, const char* what)
    {
        const regtree::Value& v = node().value;
        if (v.kind != kind)
            throw reg::InvalidValueException(fromUtf8("the registry key " +
                                                      regtree::joinPath(m_path) + " holds no " +
                                                      what + " value"),
                                             self());
        return v;
    }

    void store(regtree::Value value)
    {
        std::lock_guard lock(m_state->mutex);
        writableNode().value = std::move(value);
        m_state->dirty = true;
    }

    OUString textValue(ValueKind kind, const char* what)
    {
        std::lock_guard lock(m_state->mutex);
        return fromUtf8(valueOf(kind, what).text);
    }

    orv::Sequence<OUString> textListValue(ValueKind kind, const char* what)
    {
        std::lock_guard lock(m_state->mutex);
        const auto& texts = valueOf(kind, what).texts;
        orv::Sequence<OUString> out(static_cast<sal_Int32>(texts.size()));
        auto* p = out.getArray();
        for (const std::string& t : texts)
            *p++ = fromUtf8(t);
        return out;
    }

    void storeText(ValueKind kind, const OUString& text)
    {
        regtree::Value v;
        v.kind = kind;
        v.text = toUtf8(text);
        store(std::move(v));
    }

    void storeTextList(ValueKind kind, const orv::Sequence<OUString>& texts)
    {
        regtree::Value v;
        v.kind = kind;
        for (const OUString& t : texts)
            v.texts.push_back(toUtf8(t));
        store(std::move(v));
    }

    [[noreturn]] void noLinks() { throwInvalid("registry links are not supported", self()); }

    std::shared_ptr<RegistryState> m_state;
    std::vector<std::string> m_path;
    unsigned m_generation;
    bool m_closed = false;
};

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
} // namespace

SimpleRegistry::SimpleRegistry() : m_state(std::make_shared<RegistryState>()) {}

SimpleRegistry::~SimpleRegistry()
{
    try
    {
        std::lock_guard lock(m_state->mutex);
        flushLocked();
    }
    catch (...)
    {
        // A destructor cannot report; close() is the way to learn about a failed write.
    }
}

OUString SimpleRegistry::getURL()
{
    std::lock_guard lock(m_state->mutex);
    return m_state->url;
}

void SimpleRegistry::open(const OUString& url, bool readOnly, bool create)
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->open)
        closeLocked();
    std::string path = url.isEmpty() ? std::string() : toSystemPath(url);
    regtree::Tree tree;
    bool writeNew = false;
    if (!path.empty())
    {
        std::string contents, error;
        if (fileExists(path))
        {
            if (!regtree::readFile(path, contents, error))
                throwInvalid("cannot read the registry " + path + ": " + error, self());
            if (!tree.parse(contents, error))
                throwInvalid("the registry " + path + " does not parse: " + path + ":" +
                                 error.substr(error.find(' ') + 1),
                             self());
        }
        else if (!create)
            throwInvalid("the registry " + path + " does not exist", self());
        else if (readOnly)
            throwInvalid("the registry " + path + " does not exist and cannot be created read-only",
                         self());
        else
            writeNew = true;
    }
    if (writeNew)
    {
        std::string error;
        if (!regtree::writeFileAtomically(path, tree.serialize(), error))
            throwInvalid("cannot create the registry " + path + ": " + error, self());
    }
    m_state->tree = std::move(tree);
    m_state->path = path;
    m_state->url = url;
    m_state->readOnly = readOnly;
    m_state->open = true;
    m_state->dirty = false;
    ++m_state->generation;
}

bool SimpleRegistry::isValid()
{
    std::lock_guard lock(m_state->mutex);
    return m_state->open;
}

void SimpleRegistry::close()
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    closeLocked();
}

void SimpleRegistry::destroy()
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    if (m_state->readOnly)
        throwInvalid("the registry " + m_state->path + " is read-only", self());
    std::string path = m_state->path;
    m_state->dirty = false;
    closeLocked();
    if (!path.empty() && std::remove(path.c_str()) != 0)
        throwInvalid("cannot remove the registry " + path + ": " + std::strerror(errno), self());
}

orv::Reference<reg::XRegistryKey> SimpleRegistry::getRootKey()
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    return new RegistryKey(m_state, {});
}

bool SimpleRegistry::isReadOnly()
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    return m_state->readOnly;
}

void SimpleRegistry::mergeKey(const OUString& keyName, const OUString& url)
{
    std::string path = toSystemPath(url);
    std::string contents, error;
    regtree::Tree other;
    if (!regtree::readFile(path, contents, error))
        throwInvalid("cannot read the registry " + path + ": " + error, self());
    if (!other.parse(contents, error))
        throwInvalid("the registry " + path + " does not parse: " + path + ":" +
                         error.substr(error.find(' ') + 1),
                     self());

    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    if (m_state->readOnly)
        throwInvalid("the registry " + m_state->path + " is read-only", self());
    auto target = regtree::resolvePath("/", toUtf8(keyName));
    if (regtree::Node* existing = m_state->tree.find(target))
    {
        // Refuse before changing anything, so that a conflict never leaves a half merge.
        auto conflicts = regtree::mergeConflicts(*existing, other.root(),
                                                 target.empty() ? "" : regtree::joinPath(target));
        if (!conflicts.empty())
            throw reg::MergeConflictException(
                fromUtf8("merging " + path + " conflicts with the value of " + conflicts.front()),
                self());
    }
    regtree::mergeInto(m_state->tree.create(target), other.root());
    m_state->dirty = true;
}

OUString SimpleRegistry::getImplementationName()
{
    return kSimpleRegistryImplementation;
}

bool SimpleRegistry::supportsService(const OUString& name)
{
    return name == kSimpleRegistryService;
}

orv::Sequence<OUString> SimpleRegistry::getSupportedServiceNames()
{
    return orv::Sequence<OUString>{OUString(kSimpleRegistryService)};
}

void SimpleRegistry::flush()
{
    std::lock_guard lock(m_state->mutex);
    flushLocked();
}

void SimpleRegistry::edit(const std::function<void(regtree::Tree&)>& change)
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    if (m_state->readOnly)
        throwInvalid("the registry " + m_state->path + " is read-only", self());
    change(m_state->tree);
    m_state->dirty = true;
}

void SimpleRegistry::read(const std::function<void(const regtree::Tree&)>& reader)
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->open)
        throwInvalid("the registry is not open", self());
    reader(m_state->tree);
}

orv::Reference<orv::XInterface> SimpleRegistry::self()
{
    return static_cast<cppo::OWeakObject*>(this);
}

void SimpleRegistry::flushLocked()
{
    if (!m_state->open || !m_state->dirty || m_state->path.empty())
        return;
    std::string error;
    if (!regtree::writeFileAtomically(m_state->path, m_state->tree.serialize(), error))
        throwInvalid("cannot write the registry " + m_state->path + ": " + error, self());
    m_state->dirty = false;
}

void SimpleRegistry::closeLocked()
{
    // The registry closes even when its last write fails; the failure is still reported.
    struct Closer
    {
        RegistryState& state;
        ~Closer()
        {
            state.open = false;
            state.dirty = false;
            state.tree.clear();
            ++state.generation;
        }
    } closer{*m_state};
    flushLocked();
}

orv::Reference<reg::XSimpleRegistry> createSimpleRegistry()
{
    return new SimpleRegistry;
}

orv::Reference<reg::XSimpleRegistry> openSimpleRegistry(const OUString& urlOrPath, bool readOnly,
                                                        bool create)
{
    orv::Reference<reg::XSimpleRegistry> registry(new SimpleRegistry);
    registry->open(urlOrPath, readOnly, create);
    return registry;
}

void flushRegistry(const orv::Reference<reg::XSimpleRegistry>& registry)
{
    if (auto* ours = dynamic_cast<SimpleRegistry*>(registry.get()))
        ours->flush();
}
} // namespace office
