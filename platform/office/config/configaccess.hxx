// The access objects: one class for every node of a configuration access, answering only the
// interfaces its node offers (sets: element creation and insertion; update trees: replacement;
// the access root of an update tree: the change batch).

#pragma once

#include "configstore.hxx"

#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <com/tav/quor/beans/XHierarchicalPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/configuration/XTemplateContainer.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace office::config
{

inline constexpr const char ACCESS_SERVICE[] = "com.tav.quor.configuration.ConfigurationAccess";
inline constexpr const char UPDATE_SERVICE[] =
    "com.tav.quor.configuration.ConfigurationUpdateAccess";

// An IllegalArgumentException with the given text, context and argument position.
[[noreturn]] void
raiseArgument(const std::string& msg,
              const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& context,
              sal_Int16 position);

using Path = std::vector<std::string>;

/** One change of an update tree, replayed onto the store's data at commit. */
struct Change
{
    enum class Kind
    {
        SetValue,
        Insert,
        Replace,
        Remove
    };
    Kind kind;
    Path node; // the group holding the property, or the set
    std::string name;
    Value value;
    Value oldValue;
    std::optional<Node> element;
};

/** What the nodes of one access (one createInstanceWithArguments) share. */
struct AccessTree
{
    std::shared_ptr<Store> store;
    std::string rootName;
    Path base; // the access root below the configuration root
    sal_Int32 depth = -1;
    bool writable = false;
    bool lazy = false;
    /** The root's tree with this access's pending changes, from the first change on. */
    std::optional<Node> working;
    std::vector<Change> changes;
};

/** Where a set element made by createInstance lives: on its own until it is inserted, then at
    bound below its parent anchor's node (below the root's tree when parent is null). */
struct Anchor
{
    std::shared_ptr<Node> detached;
    std::shared_ptr<Anchor> parent;
    Path bound;
};

class ConfigAccess
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::container::XNameContainer,
          com::tav::quor::container::XHierarchicalNameAccess, com::tav::quor::beans::XPropertySet,
          com::tav::quor::beans::XHierarchicalPropertySet, com::tav::quor::lang::XServiceInfo,
          com::tav::quor::lang::XSingleServiceFactory,
          com::tav::quor::configuration::XTemplateContainer, com::tav::quor::util::XChangesBatch>
{
public:
    ConfigAccess(std::shared_ptr<AccessTree> tree, std::shared_ptr<Anchor> anchor, Path path,
                 bool isSet, std::string templateName);

    // XInterface, XTypeProvider: only what this node offers
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& type) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    // XElementAccess, XNameAccess
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& name) override;
    // XNameReplace, XNameContainer
    void replaceByName(const rtl::OUString& name, const com::tav::quor::orv::Any& element) override;
    void insertByName(const rtl::OUString& name, const com::tav::quor::orv::Any& element) override;
    void removeByName(const rtl::OUString& name) override;
    // XHierarchicalNameAccess
    com::tav::quor::orv::Any getByHierarchicalName(const rtl::OUString& name) override;
    bool hasByHierarchicalName(const rtl::OUString& name) override;
    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& name,
                          const com::tav::quor::orv::Any& value) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& name) override;
    void addPropertyChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& l)
        override;
    void removePropertyChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& l)
        override;
    void addVetoableChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>& l)
        override;
    void removeVetoableChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>& l)
        override;
    // XHierarchicalPropertySet: a value below this node by its path ("Group/Name")
    void setHierarchicalPropertyValue(const rtl::OUString& name,
                                      const com::tav::quor::orv::Any& value) override;
    com::tav::quor::orv::Any getHierarchicalPropertyValue(const rtl::OUString& name) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XSingleServiceFactory (sets of update trees): a new element of the set's template
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstance() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstanceWithArguments(
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& arguments) override;
    // XTemplateContainer
    rtl::OUString getElementTemplateName() override;
    // XChangesBatch (the root of an update tree)
    void commitChanges() override;
    bool hasPendingChanges() override;
    com::tav::quor::orv::Sequence<com::tav::quor::util::ElementChange> getPendingChanges() override;

private:
    bool offers(const com::tav::quor::orv::Type& type) const;
    bool isRoot() const;
    void checkAlive() const;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> self();

    // With the store's mutex held:
    /** The path of this node below the configuration root, or nullopt inside a detached element. */
    std::optional<Path> fullPath() const;
    /** How deep this node lies below the access root (0 for detached elements). */
    std::size_t level() const;
    bool childVisible() const;
    Node* resolve(const Anchor* anchor, const Path& rel, bool write) const;
    const Node& readNode() const;
    Node& writeNode();
    /** The value or node object at names below this node, respecting the depth. */
    std::optional<com::tav::quor::orv::Any> lookup(const Path& names);
    void setValue(const std::string& name, const com::tav::quor::orv::Any& value, sal_Int16 argPos);
    ConfigAccess* elementOf(const com::tav::quor::orv::Any& element, const char* what);
    void record(Change change);
    std::string accessor(const Path& full) const;

    std::shared_ptr<AccessTree> m_pTree;
    std::shared_ptr<Anchor> m_pAnchor;
    Path m_aPath; // below the anchor's node, or below the root's tree when there is no anchor
    bool m_bIsSet;
    std::string m_sTemplateName;
};

/** Makes the root object of an access; throws the component exceptions the provider passes on. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
createAccess(const std::shared_ptr<Store>& store, const rtl::OUString& nodePath, sal_Int32 depth,
             bool writable, bool lazy);

/** Applies one change to tree; false when its place no longer exists. */
bool applyChange(Node& tree, const Change& change);

} // namespace office::config
