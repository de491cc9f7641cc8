// The configuration access objects: each node's values, children, changes and commits.
#include "configaccess.hxx"

#include "configpath.hxx"
#include "configvalue.hxx"

#include <cppo/implbase.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/configuration/CannotLoadConfigurationException.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/ElementChange.hxx>

#include <algorithm>

namespace office::config
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
namespace configuration = com::tav::quor::configuration;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace
{

template <class E>
[[noreturn]] void raise(const std::string& msg, const Reference<orv::XInterface>& context)
{
    E e;
    e.Message = toOUString(msg);
    e.Context = context;
    throw e;
}

Node* walk(Node* node, const Path& path, std::size_t from = 0)
{
    for (std::size_t i = from; node && i < path.size(); ++i)
        node = node->findChild(path[i]);
    return node;
}

std::string joined(const Path& path)
{
    std::string s;
    for (const std::string& p : path)
        s += "/" + p;
    return s.empty() ? "/" : s;
}

Path operator+(Path a, const std::string& name)
{
    a.push_back(name);
    return a;
}

class PropertySetInfo : public cppo::WeakImplHelper<beans::XPropertySetInfo>
{
public:
    explicit PropertySetInfo(std::vector<beans::Property> props) : m_aProps(std::move(props)) {}

    Sequence<beans::Property> getProperties() override
    {
        Sequence<beans::Property> s(static_cast<sal_Int32>(m_aProps.size()));
        std::copy(m_aProps.begin(), m_aProps.end(), s.getArray());
        return s;
    }
    beans::Property getPropertyByName(const OUString& name) override
    {
        for (const beans::Property& p : m_aProps)
            if (p.Name == name)
                return p;
        raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'",
                                               Reference<orv::XInterface>());
    }
    bool hasPropertyByName(const OUString& name) override
    {
        return std::any_of(m_aProps.begin(), m_aProps.end(),
                           [&](const beans::Property& p) { return p.Name == name; });
    }

private:
    std::vector<beans::Property> m_aProps;
};

} // namespace

bool applyChange(Node& tree, const Change& change)
{
    Node* node = walk(&tree, change.node);
    if (!node)
        return false;
    switch (change.kind)
    {
    case Change::Kind::SetValue:
    {
        Property* p = node->findProperty(change.name);
        if (!p)
            return false;
        p->value = change.value;
        return true;
    }
    case Change::Kind::Insert:
    case Change::Kind::Replace:
    {
        if (!node->isSet() || !change.element)
            return false;
        if (Node* existing = node->findChild(change.name))
            *existing = *change.element;
        else
            node->children.push_back(*change.element);
        return true;
    }
    case Change::Kind::Remove:
        return node->removeChild(change.name);
    }
    return false;
}

ConfigAccess::ConfigAccess(std::shared_ptr<AccessTree> tree, std::shared_ptr<Anchor> anchor,
                           Path path, bool isSet, std::string templateName)
    : WeakComponentImplHelper(m_aMutex), m_pTree(std::move(tree)), m_pAnchor(std::move(anchor)),
      m_aPath(std::move(path)), m_bIsSet(isSet), m_sTemplateName(std::move(templateName))
{
}

// ---------------------------------------------------------------- interfaces offered

bool ConfigAccess::offers(const orv::Type& type) const
{
    if (type == orv::typeOf<container::XNameReplace>())
        return m_pTree->writable;
    if (type == orv::typeOf<container::XNameContainer>() ||
        type == orv::typeOf<lang::XSingleServiceFactory>())
        return m_pTree->writable && m_bIsSet;
    if (type == orv::typeOf<configuration::XTemplateContainer>())
        return m_bIsSet;
    if (type == orv::typeOf<util::XChangesBatch>())
        return m_pTree->writable && isRoot();
    return true;
}

Any ConfigAccess::queryInterface(const orv::Type& type)
{
    if (!offers(type))
        return Any();
    return WeakComponentImplHelper::queryInterface(type);
}

Sequence<orv::Type> ConfigAccess::getTypes()
{
    std::vector<orv::Type> types;
    for (const orv::Type& t : WeakComponentImplHelper::getTypes())
        if (offers(t))
            types.push_back(t);
    Sequence<orv::Type> s(static_cast<sal_Int32>(types.size()));
    std::copy(types.begin(), types.end(), s.getArray());
    return s;
}

// ---------------------------------------------------------------- where the node is

bool ConfigAccess::isRoot() const
{
    return !m_pAnchor && m_aPath == m_pTree->base;
}

std::optional<Path> ConfigAccess::fullPath() const
{
    Path prefix;
    std::vector<const Anchor*> chain;
    for (const Anchor* a = m_pAnchor.get(); a; a = a->parent.get())
    {
        if (a->detached)
            return std::nullopt;
        chain.push_back(a);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        prefix.insert(prefix.end(), (*it)->bound.begin(), (*it)->bound.end());
    prefix.insert(prefix.end(), m_aPath.begin(), m_aPath.end());
    return prefix;
}

std::size_t ConfigAccess::level() const
{
    std::optional<Path> full = fullPath();
    if (!full || full->size() < m_pTree->base.size())
        return 0;
    return full->size() - m_pTree->base.size();
}

bool ConfigAccess::childVisible() const
{
    if (m_pTree->depth < 0 || !fullPath())
        return true;
    return level() < static_cast<std::size_t>(m_pTree->depth);
}

Node* ConfigAccess::resolve(const Anchor* anchor, const Path& rel, bool write) const
{
    Node* base = nullptr;
    if (!anchor)
    {
        if (write && !m_pTree->working)
            m_pTree->working = m_pTree->store->root(m_pTree->rootName).tree;
        base = m_pTree->working ? &*m_pTree->working
                                : const_cast<Node*>(&m_pTree->store->root(m_pTree->rootName).tree);
    }
    else if (anchor->detached)
    {
        base = anchor->detached.get();
    }
    else
    {
        base = resolve(anchor->parent.get(), anchor->bound, write);
    }
    return base ? walk(base, rel) : nullptr;
}

const Node& ConfigAccess::readNode() const
{
    const Node* n = resolve(m_pAnchor.get(), m_aPath, false);
    if (!n)
        raise<orv::RuntimeException>("the configuration node " +
                                         joined(fullPath().value_or(m_aPath)) + " no longer exists",
                                     Reference<orv::XInterface>());
    return *n;
}

Node& ConfigAccess::writeNode()
{
    if (!m_pTree->writable)
        raise<orv::RuntimeException>("this configuration access is read-only", self());
    Node* n = resolve(m_pAnchor.get(), m_aPath, true);
    if (!n)
        raise<orv::RuntimeException>("the configuration node " +
                                         joined(fullPath().value_or(m_aPath)) + " no longer exists",
                                     self());
    return *n;
}

void ConfigAccess::checkAlive() const
{
    checkDisposed("ConfigAccess");
}

Reference<orv::XInterface> ConfigAccess::self()
{
    return Reference<orv::XInterface>(static_cast<container::XNameAccess*>(this));
}

void ConfigAccess::record(Change change)
{
    std::optional<Path> full = fullPath();
    if (!full)
        return; // inside an element not inserted yet: the insertion carries it
    change.node = *full;
    if (change.kind == Change::Kind::SetValue)
    {
        for (Change& c : m_pTree->changes)
        {
            if (c.kind == Change::Kind::SetValue && c.node == change.node && c.name == change.name)
            {
                c.value = std::move(change.value);
                return;
            }
        }
    }
    m_pTree->changes.push_back(std::move(change));
}

// ---------------------------------------------------------------- XNameAccess

orv::Type ConfigAccess::getElementType()
{
    return m_bIsSet ? orv::typeOf<orv::XInterface>() : orv::typeOf<Any>();
}

bool ConfigAccess::hasElements()
{
    return getElementNames().getLength() > 0;
}

Sequence<OUString> ConfigAccess::getElementNames()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    const Node& n = readNode();
    std::vector<OUString> names;
    if (childVisible())
    {
        for (const Property& p : n.properties)
            names.push_back(toOUString(p.name));
        for (const Node& c : n.children)
            names.push_back(toOUString(c.name));
    }
    Sequence<OUString> s(static_cast<sal_Int32>(names.size()));
    std::copy(names.begin(), names.end(), s.getArray());
    return s;
}

Any ConfigAccess::getByName(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    if (auto v = lookup(Path{toUtf8(name)}))
        return *v;
    raise<container::NoSuchElementException>(
        "no element '" + toUtf8(name) + "' in " + joined(fullPath().value_or(m_aPath)), self());
}

bool ConfigAccess::hasByName(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    return lookup(Path{toUtf8(name)}).has_value();
}

std::optional<Any> ConfigAccess::lookup(const Path& names)
{
    const Node* node = &readNode();
    std::size_t lvl = level();
    bool limited = m_pTree->depth >= 0 && fullPath().has_value();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (limited && lvl + i + 1 > static_cast<std::size_t>(m_pTree->depth))
            return std::nullopt;
        const std::string& name = names[i];
        bool last = i + 1 == names.size();
        if (last && !node->isSet())
        {
            if (const Property* p = node->findProperty(name))
                return toAny(p->value);
        }
        const Node* next = node->findChild(name);
        if (!next)
            return std::nullopt;
        if (last)
        {
            Path prefix(names.begin(), names.end() - 1);
            Path childPath = m_aPath;
            childPath.insert(childPath.end(), prefix.begin(), prefix.end());
            childPath.push_back(name);
            Reference<container::XNameAccess> x(
                new ConfigAccess(m_pTree, m_pAnchor, childPath, next->isSet(),
                                 next->isSet() ? next->templateName : std::string()));
            return Any(x);
        }
        node = next;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- XHierarchicalNameAccess

Any ConfigAccess::getByHierarchicalName(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::optional<Path> names = splitPath(toUtf8(name));
    if (!names)
        raise<container::NoSuchElementException>("'" + toUtf8(name) + "' is not a valid path",
                                                 self());
    if (names->empty())
        return Any(Reference<container::XNameAccess>(this));
    if (auto v = lookup(*names))
        return *v;
    raise<container::NoSuchElementException>(
        "no element '" + toUtf8(name) + "' below " + joined(fullPath().value_or(m_aPath)), self());
}

bool ConfigAccess::hasByHierarchicalName(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::optional<Path> names = splitPath(toUtf8(name));
    return names && !names->empty() && lookup(*names).has_value();
}

// ---------------------------------------------------------------- changes

void ConfigAccess::setValue(const std::string& name, const Any& value, sal_Int16 argPos)
{
    const Property* p = readNode().findProperty(name);
    std::optional<Value> v = fromAny(value, p->type);
    if (!v)
        raiseArgument("a value of type " + toUtf8(value.getValueTypeName()) +
                          " does not fit property '" + name + "' of type " +
                          std::string(typeName(p->type)),
                      self(), argPos);
    if (hasUnstorableText(*v))
        raiseArgument("the text for property '" + name + "' holds a control character", self(),
                      argPos);
    if (isNull(*v) && !p->nullable)
        raiseArgument("property '" + name + "' cannot be void", self(), argPos);
    Property* w = writeNode().findProperty(name);
    Change change{Change::Kind::SetValue, {}, name, *v, w->value, std::nullopt};
    w->value = std::move(*v);
    record(std::move(change));
}

ConfigAccess* ConfigAccess::elementOf(const Any& element, const char* what)
{
    Reference<orv::XInterface> x;
    ConfigAccess* impl = nullptr;
    if ((element >>= x) && x.is())
        impl = dynamic_cast<ConfigAccess*>(x.get());
    if (!impl || impl->m_pTree != m_pTree || !impl->m_pAnchor || !impl->m_pAnchor->detached ||
        !impl->m_aPath.empty())
        raiseArgument(
            std::string(what) +
                " takes an element made by this set's createInstance and not inserted yet",
            self(), 1);
    if (impl->m_sTemplateName != m_sTemplateName)
        raiseArgument("the element is a '" + impl->m_sTemplateName + "', the set holds '" +
                          m_sTemplateName + "'",
                      self(), 1);
    return impl;
}

void ConfigAccess::replaceByName(const OUString& name, const Any& element)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::string n = toUtf8(name);
    const Node& node = readNode();
    if (!m_pTree->writable)
        raise<orv::RuntimeException>("this configuration access is read-only", self());
    if (!node.isSet())
    {
        if (node.findProperty(n))
        {
            setValue(n, element, 1);
            return;
        }
        if (node.findChild(n))
            raiseArgument("'" + n + "' is a node; only values can be replaced", self(), 0);
        raise<container::NoSuchElementException>(
            "no element '" + n + "' in " + joined(fullPath().value_or(m_aPath)), self());
    }
    if (!node.findChild(n))
        raise<container::NoSuchElementException>(
            "no element '" + n + "' in " + joined(fullPath().value_or(m_aPath)), self());
    ConfigAccess* impl = elementOf(element, "replaceByName");
    Node e = *impl->m_pAnchor->detached;
    e.name = n;
    *writeNode().findChild(n) = e;
    record(Change{Change::Kind::Replace, {}, n, {}, {}, e});
    impl->m_pAnchor->detached.reset();
    impl->m_pAnchor->parent = m_pAnchor;
    impl->m_pAnchor->bound = m_aPath + n;
}

void ConfigAccess::insertByName(const OUString& name, const Any& element)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::string n = toUtf8(name);
    const Node& node = readNode();
    if (!m_pTree->writable || !node.isSet())
        raiseArgument("elements are inserted only into sets of an update access", self(), 1);
    if (n.empty())
        raiseArgument("an element needs a name", self(), 0);
    if (node.findChild(n))
        raise<container::ElementExistException>("the set already holds '" + n + "'", self());
    ConfigAccess* impl = elementOf(element, "insertByName");
    Node e = *impl->m_pAnchor->detached;
    e.name = n;
    writeNode().children.push_back(e);
    record(Change{Change::Kind::Insert, {}, n, {}, {}, e});
    impl->m_pAnchor->detached.reset();
    impl->m_pAnchor->parent = m_pAnchor;
    impl->m_pAnchor->bound = m_aPath + n;
}

void ConfigAccess::removeByName(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::string n = toUtf8(name);
    const Node& node = readNode();
    if (!m_pTree->writable || !node.isSet())
        raise<orv::RuntimeException>("elements are removed only from sets of an update access",
                                     self());
    if (!node.findChild(n))
        raise<container::NoSuchElementException>(
            "no element '" + n + "' in " + joined(fullPath().value_or(m_aPath)), self());
    writeNode().removeChild(n);
    record(Change{Change::Kind::Remove, {}, n, {}, {}, std::nullopt});
}

// ---------------------------------------------------------------- XPropertySet

Reference<beans::XPropertySetInfo> ConfigAccess::getPropertySetInfo()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    const Node& n = readNode();
    std::vector<beans::Property> props;
    if (childVisible())
    {
        const sal_Int16 readOnly = m_pTree->writable ? 0 : beans::PropertyAttribute::READONLY;
        for (const Property& p : n.properties)
            props.emplace_back(
                toOUString(p.name), -1, typeOf(p.type),
                static_cast<sal_Int16>(readOnly |
                                       (p.nullable ? beans::PropertyAttribute::MAYBEVOID : 0)));
        for (const Node& c : n.children)
            props.emplace_back(toOUString(c.name), -1, orv::typeOf<container::XNameAccess>(),
                               beans::PropertyAttribute::READONLY);
    }
    return Reference<beans::XPropertySetInfo>(new PropertySetInfo(std::move(props)));
}

void ConfigAccess::setPropertyValue(const OUString& name, const Any& value)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::string n = toUtf8(name);
    const Node& node = readNode();
    bool isProperty = childVisible() && !node.isSet() && node.findProperty(n);
    if (!isProperty && !(childVisible() && node.findChild(n)))
        raise<beans::UnknownPropertyException>("unknown property '" + n + "'", self());
    if (!isProperty || !m_pTree->writable)
        raise<beans::PropertyVetoException>("property '" + n + "' is read-only", self());
    setValue(n, value, 1);
}

Any ConfigAccess::getPropertyValue(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    if (auto v = lookup(Path{toUtf8(name)}))
        return *v;
    raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'", self());
}

void ConfigAccess::setHierarchicalPropertyValue(const OUString& name, const Any& value)
{
    checkAlive();
    std::optional<Path> names = splitPath(toUtf8(name));
    if (!names || names->empty())
        raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'", self());
    Reference<beans::XPropertySet> node(this);
    if (names->size() > 1)
    {
        std::optional<Any> parent;
        {
            std::lock_guard guard(m_pTree->store->mutex());
            parent = lookup(Path(names->begin(), names->end() - 1));
        }
        if (!parent || !(*parent >>= node) || !node.is())
            raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'",
                                                   self());
    }
    // The node's own checks: the property's type, read-only accesses.
    node->setPropertyValue(OUString::fromUtf8(names->back().c_str()), value);
}

Any ConfigAccess::getHierarchicalPropertyValue(const OUString& name)
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::optional<Path> names = splitPath(toUtf8(name));
    if (names && !names->empty())
        if (auto v = lookup(*names))
            return *v;
    raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'", self());
}

// Change listeners are accepted for the names the node has; they are not called.
void ConfigAccess::addPropertyChangeListener(const OUString& name,
                                             const Reference<beans::XPropertyChangeListener>&)
{
    if (!name.isEmpty() && !hasByName(name))
        raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'", self());
}

void ConfigAccess::removePropertyChangeListener(const OUString&,
                                                const Reference<beans::XPropertyChangeListener>&)
{
}

void ConfigAccess::addVetoableChangeListener(const OUString& name,
                                             const Reference<beans::XVetoableChangeListener>&)
{
    if (!name.isEmpty() && !hasByName(name))
        raise<beans::UnknownPropertyException>("unknown property '" + toUtf8(name) + "'", self());
}

void ConfigAccess::removeVetoableChangeListener(const OUString&,
                                                const Reference<beans::XVetoableChangeListener>&)
{
}

// ---------------------------------------------------------------- XServiceInfo

OUString ConfigAccess::getImplementationName()
{
    return OUString::createFromAscii(
        m_pTree->writable ? "com.tav.quor.comp.configuration.ConfigurationUpdateAccess"
                          : "com.tav.quor.comp.configuration.ConfigurationAccess");
}

bool ConfigAccess::supportsService(const OUString& name)
{
    for (const OUString& s : getSupportedServiceNames())
        if (s == name)
            return true;
    return false;
}

Sequence<OUString> ConfigAccess::getSupportedServiceNames()
{
    if (m_pTree->writable)
        return Sequence<OUString>{OUString::createFromAscii(UPDATE_SERVICE),
                                  OUString::createFromAscii(ACCESS_SERVICE)};
    return Sequence<OUString>{OUString::createFromAscii(ACCESS_SERVICE)};
}

// ---------------------------------------------------------------- XSingleServiceFactory,
// XTemplateContainer

Reference<orv::XInterface> ConfigAccess::createInstance()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    if (!m_pTree->writable || !m_bIsSet)
        raise<orv::RuntimeException>("elements are made only by sets of an update access", self());
    std::optional<Node> e =
        m_pTree->store->root(m_pTree->rootName).instantiate(m_sTemplateName, std::string());
    if (!e)
        raise<orv::RuntimeException>("unknown template '" + m_sTemplateName + "'", self());
    auto anchor = std::make_shared<Anchor>();
    anchor->detached = std::make_shared<Node>(std::move(*e));
    Reference<container::XNameAccess> x(
        new ConfigAccess(m_pTree, anchor, Path(), false, m_sTemplateName));
    return Reference<orv::XInterface>(x.get());
}

Reference<orv::XInterface> ConfigAccess::createInstanceWithArguments(const Sequence<Any>& arguments)
{
    if (arguments.getLength() != 0)
        raiseArgument("set elements are made without arguments", self(), 0);
    return createInstance();
}

OUString ConfigAccess::getElementTemplateName()
{
    return toOUString(m_sTemplateName);
}

// ---------------------------------------------------------------- XChangesBatch

void ConfigAccess::commitChanges()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    if (!m_pTree->writable || !isRoot())
        raise<orv::RuntimeException>("only the root of an update access commits", self());
    if (m_pTree->changes.empty())
        return;
    // Replayed onto the current data, so that commits of other accesses in between are kept.
    Node next = m_pTree->store->root(m_pTree->rootName).tree;
    for (const Change& c : m_pTree->changes)
        applyChange(next, c);
    try
    {
        m_pTree->store->commit(m_pTree->rootName, std::move(next), m_pTree->lazy);
    }
    catch (const StoreError& e)
    {
        com::tav::quor::io::IOException io;
        io.Message = toOUString(e.what());
        io.Context = self();
        lang::WrappedTargetException w;
        w.Message =
            toOUString(std::string("the configuration changes were not saved: ") + e.what());
        w.Context = self();
        w.TargetException = Any(io);
        throw w;
    }
    m_pTree->changes.clear();
    m_pTree->working.reset();
}

bool ConfigAccess::hasPendingChanges()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    return !m_pTree->changes.empty();
}

std::string ConfigAccess::accessor(const Path& full) const
{
    // Segments below a set are elements and are written quoted.
    const Node* node =
        m_pTree->working ? &*m_pTree->working : &m_pTree->store->root(m_pTree->rootName).tree;
    std::string out;
    for (std::size_t i = 0; i < full.size(); ++i)
    {
        bool element = node && node->isSet();
        if (i >= m_pTree->base.size())
        {
            if (!out.empty())
                out += "/";
            out += formatSegment(full[i], element);
        }
        node = node ? node->findChild(full[i]) : nullptr;
    }
    return out;
}

Sequence<util::ElementChange> ConfigAccess::getPendingChanges()
{
    checkAlive();
    std::lock_guard guard(m_pTree->store->mutex());
    std::vector<util::ElementChange> out;
    for (const Change& c : m_pTree->changes)
    {
        util::ElementChange e;
        e.Accessor = Any(toOUString(accessor(c.node + c.name)));
        if (c.kind == Change::Kind::SetValue)
        {
            e.Element = toAny(c.value);
            e.ReplacedElement = toAny(c.oldValue);
        }
        else if (c.kind != Change::Kind::Remove)
        {
            Node* set = m_pTree->working ? walk(&*m_pTree->working, c.node) : nullptr;
            if (set && set->findChild(c.name))
            {
                Reference<container::XNameAccess> x(
                    new ConfigAccess(m_pTree, nullptr, c.node + c.name, false, set->templateName));
                e.Element = Any(x);
            }
        }
        out.push_back(std::move(e));
    }
    Sequence<util::ElementChange> s(static_cast<sal_Int32>(out.size()));
    std::copy(out.begin(), out.end(), s.getArray());
    return s;
}

// ---------------------------------------------------------------- opening

Reference<orv::XInterface> createAccess(const std::shared_ptr<Store>& store,
                                        const OUString& nodePath, sal_Int32 depth, bool writable,
                                        bool lazy)
{
    std::optional<Path> names = splitPath(toUtf8(nodePath));
    if (!names || names->empty())
        raiseArgument("'" + toUtf8(nodePath) + "' is not a configuration node path",
                      Reference<orv::XInterface>(), 0);
    std::lock_guard guard(store->mutex());
    const Root* root = nullptr;
    try
    {
        root = &store->root(names->front());
    }
    catch (const StoreError& e)
    {
        if (e.kind() == StoreError::Kind::BadFile)
            raise<configuration::CannotLoadConfigurationException>(e.what(),
                                                                   Reference<orv::XInterface>());
        raise<container::NoSuchElementException>(e.what(), Reference<orv::XInterface>());
    }
    Path base(names->begin() + 1, names->end());
    const Node* node = walk(const_cast<Node*>(&root->tree), base);
    if (!node)
        raise<container::NoSuchElementException>("no configuration node " + toUtf8(nodePath),
                                                 Reference<orv::XInterface>());
    auto tree = std::make_shared<AccessTree>();
    tree->store = store;
    tree->rootName = names->front();
    tree->base = base;
    tree->depth = depth;
    tree->writable = writable;
    tree->lazy = lazy;
    Reference<container::XNameAccess> x(new ConfigAccess(
        tree, nullptr, base, node->isSet(), node->isSet() ? node->templateName : std::string()));
    return Reference<orv::XInterface>(x.get());
}

[[noreturn]] void raiseArgument(const std::string& msg, const Reference<orv::XInterface>& context,
                                sal_Int16 position)
{
    lang::IllegalArgumentException e;
    e.Message = toOUString(msg);
    e.Context = context;
    e.ArgumentPosition = position;
    throw e;
}

} // namespace office::config
