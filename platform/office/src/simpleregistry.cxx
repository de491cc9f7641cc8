// The simple registry: a registry file opened, read, changed, merged and written back.
#include <cppo/exception.hxx>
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

// Each failure that has no exception type of its own goes through here. Because it is marked
// noreturn, callers need no return statement after it, and the context names the object that
// raised the error.
[[noreturn]] void throwInvalid(const std::string& message,
                               const orv::Reference<orv::XInterface>& context = {})
{
    throw reg::InvalidRegistryException(fromUtf8(message), context);
}

// Keys deeper than the file format allows would be written to a file that does not read back.
void refuseTooDeep(std::size_t depth, const orv::Reference<orv::XInterface>& context)
{
    // A depth equal to MAX_KEY_DEPTH still passes. Callers pass the number of path segments
    // counted from the root, and have to call this before they change the tree, so that a refusal
    // leaves it as it was.
    if (depth > regtree::MAX_KEY_DEPTH)
        throwInvalid("keys nest at most " + std::to_string(regtree::MAX_KEY_DEPTH) +
                         " levels deep; this one would nest " + std::to_string(depth),
                     context);
}

// A key is only a path plus a share of the registry's state; it never keeps a pointer to its node
// between calls. The public methods that touch the state lock its mutex once, then reach the node
// through node(), writableNode() or valueOf(). The mutex is not recursive, so a method that
// already holds it must not call another public method that locks, nor store().
class RegistryKey : public cppo::WeakImplHelper<reg::XRegistryKey>
{
public:
    // Reads the generation from the shared state, so the caller must hold the mutex. The key works
    // only while that number stays the same: a key made at generation 1 is dead once closing the
    // registry makes it 2, and reopening, which makes it 3, does not revive it.
    RegistryKey(std::shared_ptr<RegistryState> state, std::vector<std::string> path)
        : m_pState(std::move(state)), m_aPath(std::move(path)), m_nGeneration(m_pState->generation)
    {
    }

    // Takes no lock, since the path does not change after construction. It therefore also answers
    // for a closed or deleted key.
    OUString SAL_CALL getKeyName() override { return fromUtf8(regtree::joinPath(m_aPath)); }

    bool SAL_CALL isReadOnly() override
    {
        std::lock_guard lock(m_pState->mutex);
        // The node itself is not needed; the call is there to throw when the key is closed, stale
        // or deleted.
        node();
        return m_pState->readOnly;
    }

    bool SAL_CALL isValid() override
    {
        std::lock_guard lock(m_pState->mutex);
        // The one query that reports a dead key as false instead of throwing. usable() covers
        // closing, and the lookup covers a deleted key or a deleted parent.
        return usable() && m_pState->tree.find(m_aPath) != nullptr;
    }

    reg::RegistryKeyType SAL_CALL getKeyType(const OUString& name) override
    {
        std::lock_guard lock(m_pState->mutex);
        node();
        if (!m_pState->tree.find(resolve(name)))
            throwInvalid("no key " + regtree::joinPath(resolve(name)), self());
        // Links are not supported, so whatever exists at the path is a plain key.
        return reg::RegistryKeyType_KEY;
    }

    reg::RegistryValueType SAL_CALL getValueType() override
    {
        std::lock_guard lock(m_pState->mutex);
        // A key without a value is no error here, unlike in the typed getters, so callers can ask
        // for the type first and then pick the getter that matches.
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
        std::lock_guard lock(m_pState->mutex);
        // The value is copied out while the lock is still held; valueOf() returns a reference into
        // the tree that another thread could change once the lock is gone.
        return valueOf(ValueKind::Long, "long").number;
    }
    void SAL_CALL setLongValue(sal_Int32 value) override
    {
        regtree::Value v;
        v.kind = ValueKind::Long;
        v.number = value;
        // The setters build their value without the lock, because store() takes it itself. Locking
        // here as well would lock the same mutex twice.
        store(std::move(v));
    }

    orv::Sequence<sal_Int32> SAL_CALL getLongListValue() override
    {
        std::lock_guard lock(m_pState->mutex);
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
        std::lock_guard lock(m_pState->mutex);
        const auto& bytes = valueOf(ValueKind::Binary, "binary").bytes;
        return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(bytes.data()),
                                       static_cast<sal_Int32>(bytes.size()));
    }
    void SAL_CALL setBinaryValue(const orv::Sequence<sal_Int8>& value) override
    {
        regtree::Value v;
        v.kind = ValueKind::Binary;
        // The cast keeps the bit pattern: a signed -1 is stored as 255, and getBinaryValue() turns
        // it back into -1.
        for (sal_Int8 b : value)
            v.bytes.push_back(static_cast<std::uint8_t>(b));
        store(std::move(v));
    }

    orv::Reference<reg::XRegistryKey> SAL_CALL openKey(const OUString& name) override
    {
        std::lock_guard lock(m_pState->mutex);
        node();
        auto path = resolve(name);
        // A missing key gives an empty reference, not an exception; only a dead parent key throws.
        if (!m_pState->tree.find(path))
            return {};
        return new RegistryKey(m_pState, std::move(path));
    }

    orv::Reference<reg::XRegistryKey> SAL_CALL createKey(const OUString& name) override
    {
        std::lock_guard lock(m_pState->mutex);
        // Write access is demanded even if the key turns out to exist, so on a read-only registry
        // this throws where openKey() would succeed.
        writableNode();
        auto path = resolve(name);
        // An existing key is simply opened: its value and children stay, and the registry is not
        // marked as changed.
        if (!m_pState->tree.find(path))
        {
            refuseTooDeep(path.size(), self());
            m_pState->tree.create(path);
            m_pState->dirty = true;
        }
        return new RegistryKey(m_pState, std::move(path));
    }

    void SAL_CALL closeKey() override
    {
        std::lock_guard lock(m_pState->mutex);
        // Closes this object only. Other key objects for the same path go on working, nothing is
        // written, and a second call does no harm.
        m_bClosed = true;
    }

    void SAL_CALL deleteKey(const OUString& name) override
    {
        std::lock_guard lock(m_pState->mutex);
        writableNode();
        auto path = resolve(name);
        // An empty path stands for the root, which has to exist as long as the registry is open.
        if (path.empty())
            throwInvalid("the root key cannot be deleted", self());
        // Keys still held for the removed path are not told; their next call finds no node and
        // throws. If a key is later created at the same path, they see that new one.
        if (!m_pState->tree.remove(path))
            throwInvalid("no key " + regtree::joinPath(path), self());
        m_pState->dirty = true;
    }

    orv::Sequence<orv::Reference<reg::XRegistryKey>> SAL_CALL openKeys() override
    {
        std::lock_guard lock(m_pState->mutex);
        const Node& n = node();
        // Sized up front from the child count and then filled through the raw pointer, so the loop
        // must write exactly one entry per child. The lock keeps the count from changing in
        // between.
        orv::Sequence<orv::Reference<reg::XRegistryKey>> keys(
            static_cast<sal_Int32>(n.children.size()));
        auto* out = keys.getArray();
        for (const auto& entry : n.children)
        {
            auto path = m_aPath;
            path.push_back(entry.first);
            *out++ = new RegistryKey(m_pState, std::move(path));
        }
        return keys;
    }

    orv::Sequence<OUString> SAL_CALL getKeyNames() override
    {
        std::lock_guard lock(m_pState->mutex);
        const Node& n = node();
        orv::Sequence<OUString> names(static_cast<sal_Int32>(n.children.size()));
        auto* out = names.getArray();
        // The names returned are full paths, not last segments. The root uses an empty base so
        // that its child "a" becomes "/a" and not "//a".
        std::string base = m_aPath.empty() ? "" : regtree::joinPath(m_aPath);
        for (const auto& entry : n.children)
            *out++ = fromUtf8(base + "/" + entry.first);
        return names;
    }

    // None of the three link methods returns a value, which compiles because noLinks() is
    // noreturn.
    bool SAL_CALL createLink(const OUString&, const OUString&) override { noLinks(); }
    void SAL_CALL deleteLink(const OUString&) override { noLinks(); }
    OUString SAL_CALL getLinkTarget(const OUString&) override { noLinks(); }

    OUString SAL_CALL getResolvedName(const OUString& name) override
    {
        std::lock_guard lock(m_pState->mutex);
        // Checks this key only. The resolved name need not exist in the tree.
        node();
        return fromUtf8(regtree::joinPath(resolve(name)));
    }

private:
    orv::Reference<orv::XInterface> self() { return static_cast<cppo::OWeakObject*>(this); }

    bool usable() const
    {
        // Three ways to die: this object was closed, the registry is closed, or it was closed and
        // opened again since. The last shows only in the generation, because open is true again by
        // then. Needs the mutex.
        return !m_bClosed && m_pState->open && m_pState->generation == m_nGeneration;
    }

    std::vector<std::string> resolve(const OUString& name) const
    {
        return regtree::resolvePath(regtree::joinPath(m_aPath), toUtf8(name));
    }

    // Callers hold the state's mutex.
    Node& node()
    {
        // Tested before the lookup, since after a reopen the same path may well exist in a
        // different tree and would be mistaken for this key's node.
        if (!usable())
            throwInvalid("the registry key " + regtree::joinPath(m_aPath) + " is not open", self());
        Node* n = m_pState->tree.find(m_aPath);
        if (!n)
            throwInvalid("the registry key " + regtree::joinPath(m_aPath) + " has been deleted",
                         self());
        return *n;
    }

    Node& writableNode()
    {
        // The state of the key is checked before the read-only flag, so a dead key is reported as
        // such even in a read-only registry.
        Node& n = node();
        if (m_pState->readOnly)
            throwInvalid("the registry " + m_pState->path + " is read-only", self());
        return n;
    }

    const regtree::Value& valueOf(ValueKind kind, const char* what)
    {
        const regtree::Value& v = node().value;
        // The kind must match exactly and nothing is converted: a value stored as Ascii is refused
        // by getStringValue(). The mismatch has its own exception type, which lets callers tell it
        // from a dead key. The mutex must be held for as long as the returned reference is used.
        if (v.kind != kind)
            throw reg::InvalidValueException(fromUtf8("the registry key " +
                                                      regtree::joinPath(m_aPath) + " holds no " +
                                                      what + " value"),
                                             self());
        return v;
    }

    void store(regtree::Value value)
    {
        std::lock_guard lock(m_pState->mutex);
        // Replaces the whole value, so a key that held a long and is given a string no longer has
        // the long. writableNode() throws before anything is assigned, and so before the dirty
        // mark is set.
        writableNode().value = std::move(value);
        m_pState->dirty = true;
    }

    OUString textValue(ValueKind kind, const char* what)
    {
        std::lock_guard lock(m_pState->mutex);
        return fromUtf8(valueOf(kind, what).text);
    }

    orv::Sequence<OUString> textListValue(ValueKind kind, const char* what)
    {
        std::lock_guard lock(m_pState->mutex);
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

    // The order of these members matters: m_nGeneration is initialised from m_pState, which
    // therefore has to be declared first.
    std::shared_ptr<RegistryState> m_pState;
    std::vector<std::string> m_aPath;
    unsigned m_nGeneration;
    bool m_bClosed = false;
};

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
} // namespace

// The state is shared because keys hold it too, and so it can outlive this object. A new registry
// is not open; until open() succeeds, most calls on it throw.
SimpleRegistry::SimpleRegistry() : m_pState(std::make_shared<RegistryState>()) {}

SimpleRegistry::~SimpleRegistry()
{
    try
    {
        std::lock_guard lock(m_pState->mutex);
        flushLocked();
    }
    catch (const reg::InvalidRegistryException&)
    {
        // A destructor cannot report; close() is the way to learn about a failed write.
        cppo::logDroppedException();
    }
}

OUString SimpleRegistry::getURL()
{
    std::lock_guard lock(m_pState->mutex);
    // Closing leaves the URL in place, so this still gives the last one opened.
    return m_pState->url;
}

void SimpleRegistry::open(const OUString& url, bool readOnly, bool create)
{
    std::lock_guard lock(m_pState->mutex);
    // Opening an open registry closes the old one first, pending changes included. If that last
    // write fails, the exception ends this call and the new file is not opened.
    if (m_pState->open)
        closeLocked();
    std::string path = url.isEmpty() ? std::string() : toSystemPath(url);
    // The file is loaded into a local tree and the shared state is set only at the end. A failure
    // on the way leaves the registry closed, not half loaded.
    regtree::Tree tree;
    bool writeNew = false;
    // An empty URL gives a registry in memory: no file is looked for, and create plays no part.
    if (!path.empty())
    {
        std::string contents, error;
        // An existing file is read whatever create says, and is never emptied by it. Only a
        // missing file with create set and readOnly unset leads to a new one.
        if (fileExists(path))
        {
            if (!regtree::readFile(path, contents, error))
                throwInvalid("cannot read the registry " + path + ": " + error, self());
            // The first word of the parser's message is dropped and the path put in its place. A
            // message without a space is kept whole, because npos + 1 wraps to 0.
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
    // The empty tree is written at once, so a path that cannot be written fails here and not at
    // the first flush. It is also why dirty may start as false below.
    if (writeNew)
    {
        std::string error;
        if (!regtree::writeFileAtomically(path, tree.serialize(), error))
            throwInvalid("cannot create the registry " + path + ": " + error, self());
    }
    m_pState->tree = std::move(tree);
    m_pState->path = path;
    m_pState->url = url;
    m_pState->readOnly = readOnly;
    m_pState->open = true;
    m_pState->dirty = false;
    // Counts up on opening as well as on closing. Keys made from here on carry the new number.
    ++m_pState->generation;
}

bool SimpleRegistry::isValid()
{
    std::lock_guard lock(m_pState->mutex);
    return m_pState->open;
}

void SimpleRegistry::close()
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    closeLocked();
}

void SimpleRegistry::destroy()
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    if (m_pState->readOnly)
        throwInvalid("the registry " + m_pState->path + " is read-only", self());
    std::string path = m_pState->path;
    // Dropping the mark makes closeLocked() skip its write. Otherwise the file would be written
    // just to be removed, and a failed write would keep it from being removed.
    m_pState->dirty = false;
    closeLocked();
    // The registry is already closed at this point, and stays closed if the removal fails. One
    // held in memory has no file to remove.
    if (!path.empty() && std::remove(path.c_str()) != 0)
        throwInvalid("cannot remove the registry " + path + ": " + std::strerror(errno), self());
}

orv::Reference<reg::XRegistryKey> SimpleRegistry::getRootKey()
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    return new RegistryKey(m_pState, {});
}

bool SimpleRegistry::isReadOnly()
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    return m_pState->readOnly;
}

void SimpleRegistry::mergeKey(const OUString& keyName, const OUString& url)
{
    // The other file is read and parsed before the lock is taken, so keys are not blocked by the
    // disk. As a result, a bad file is reported before a closed or read-only registry is.
    std::string path = toSystemPath(url);
    std::string contents, error;
    regtree::Tree other;
    if (!regtree::readFile(path, contents, error))
        throwInvalid("cannot read the registry " + path + ": " + error, self());
    if (!other.parse(contents, error))
        throwInvalid("the registry " + path + " does not parse: " + path + ":" +
                         error.substr(error.find(' ') + 1),
                     self());

    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    if (m_pState->readOnly)
        throwInvalid("the registry " + m_pState->path + " is read-only", self());
    auto target = regtree::resolvePath("/", toUtf8(keyName));
    // The merged tree hangs below the target, so the depths add up: a target of two segments and a
    // tree of depth 3 need 5 levels.
    refuseTooDeep(target.size() + other.root().depth(), self());
    // A target that does not exist yet has no values to conflict with, so the check is skipped.
    if (regtree::Node* existing = m_pState->tree.find(target))
    {
        // Refuse before changing anything, so that a conflict never leaves a half merge.
        auto conflicts = regtree::mergeConflicts(*existing, other.root(),
                                                 target.empty() ? "" : regtree::joinPath(target));
        if (!conflicts.empty())
            throw reg::MergeConflictException(
                fromUtf8("merging " + path + " conflicts with the value of " + conflicts.front()),
                self());
    }
    // Changes the tree in memory only; the file follows at the next flush or close.
    regtree::mergeInto(m_pState->tree.create(target), other.root());
    m_pState->dirty = true;
}

OUString SimpleRegistry::getImplementationName()
{
    return SIMPLE_REGISTRY_IMPLEMENTATION;
}

bool SimpleRegistry::supportsService(const OUString& name)
{
    return name == SIMPLE_REGISTRY_SERVICE;
}

orv::Sequence<OUString> SimpleRegistry::getSupportedServiceNames()
{
    return orv::Sequence<OUString>{OUString(SIMPLE_REGISTRY_SERVICE)};
}

void SimpleRegistry::flush()
{
    std::lock_guard lock(m_pState->mutex);
    // During a hold the dirty mark stays set, so the skipped write is made up for later.
    if (m_pState->flushesHeld == 0)
        flushLocked();
}

void SimpleRegistry::holdFlushes()
{
    std::lock_guard lock(m_pState->mutex);
    // Holds are counted and may nest. Opening and closing do not reset the count, and close()
    // writes pending changes even during a hold.
    ++m_pState->flushesHeld;
}

void SimpleRegistry::releaseFlushes()
{
    std::lock_guard lock(m_pState->mutex);
    // With two holds, the first release only lowers the count to 1 and the second writes. The test
    // for > 0 keeps a surplus release from wrapping the unsigned count. The count drops before the
    // write, so a failed write still ends the hold.
    if (m_pState->flushesHeld > 0 && --m_pState->flushesHeld == 0)
        flushLocked();
}

void SimpleRegistry::edit(const std::function<void(regtree::Tree&)>& change)
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    if (m_pState->readOnly)
        throwInvalid("the registry " + m_pState->path + " is read-only", self());
    // Runs under the lock, so the callback must work on the tree it is given and not call the
    // registry or its keys, which would lock again. The registry counts as changed afterwards,
    // even if the callback altered nothing.
    change(m_pState->tree);
    m_pState->dirty = true;
}

void SimpleRegistry::read(const std::function<void(const regtree::Tree&)>& reader)
{
    std::lock_guard lock(m_pState->mutex);
    if (!m_pState->open)
        throwInvalid("the registry is not open", self());
    // Also works on a read-only registry. The callback must not keep references into the tree, as
    // they are unprotected once the lock is released.
    reader(m_pState->tree);
}

orv::Reference<orv::XInterface> SimpleRegistry::self()
{
    return static_cast<cppo::OWeakObject*>(this);
}

void SimpleRegistry::flushLocked()
{
    // The caller holds the mutex. Held flushes are not looked at here, which is what lets closing
    // write regardless of them.
    if (!m_pState->open || !m_pState->dirty || m_pState->path.empty())
        return;
    std::string error;
    if (!regtree::writeFileAtomically(m_pState->path, m_pState->tree.serialize(), error))
        throwInvalid("cannot write the registry " + m_pState->path + ": " + error, self());
    // Cleared only after a successful write, so a failed one is tried again by the next flush.
    m_pState->dirty = false;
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
    } closer{*m_pState};
    // The closer's destructor runs after this call, whether it returns or throws. The tree is thus
    // still whole while it is written, and is cleared afterwards in either case.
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
    // If opening throws, the local reference releases the new object and the caller gets only the
    // exception.
    registry->open(urlOrPath, readOnly, create);
    return registry;
}

void flushRegistry(const orv::Reference<reg::XSimpleRegistry>& registry)
{
    // Any other implementation of the interface, or a null pointer, fails the cast and the call
    // does nothing.
    if (auto* ours = dynamic_cast<SimpleRegistry*>(registry.get()))
        ours->flush();
}

HeldFlushes::HeldFlushes(const orv::Reference<reg::XSimpleRegistry>& registry)
    : m_xRegistry(registry)
{
    if (auto* ours = dynamic_cast<SimpleRegistry*>(m_xRegistry.get()))
        ours->holdFlushes();
}

HeldFlushes::~HeldFlushes()
{
    if (m_xRegistry.is())
    {
        // An exception that left a destructor would end the process. Callers who need to know
        // about a failed write call release() themselves.
        try
        {
            release();
        }
        catch (const orv::Exception&)
        {
            // The changes stay pending: close() and the last reference write them again.
            cppo::logDroppedException();
        }
    }
}

void HeldFlushes::release()
{
    // The member is emptied before the write, so the hold is given back once even if the write
    // throws and the destructor runs later. The local reference keeps the registry alive until the
    // call is over.
    const orv::Reference<reg::XSimpleRegistry> xRegistry = std::move(m_xRegistry);
    if (auto* ours = dynamic_cast<SimpleRegistry*>(xRegistry.get()))
        ours->releaseFlushes();
}
} // namespace office
