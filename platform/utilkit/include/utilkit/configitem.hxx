// Configuration items: values read and written below one node of the office's configuration.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace com::tav::quor::container
{
class XHierarchicalNameAccess;
}

namespace utl
{

// Where configuration items find the office's configuration provider.
class ConfigManager
{
public:
    static void SetConfigurationProvider(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&
            rProvider);
    static com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>
    GetConfigurationProvider();
};

// Mode bits of a configuration item.
constexpr sal_Int16 CONFIG_MODE_IMMEDIATE_UPDATE = 0;
constexpr sal_Int16 CONFIG_MODE_DELAYED_UPDATE = 1;

// A configuration item: reads and writes values below one node of the office's configuration by
// paths relative to that node ("Print/Title", "Set/Node/Prop"). A node that does not exist, or
// an office without a provider, reads as empty values and takes no writes.
class ConfigItem
{
public:
    explicit ConfigItem(const rtl::OUString& rSubTree,
                        sal_Int16 nMode = CONFIG_MODE_DELAYED_UPDATE);
    virtual ~ConfigItem();
    ConfigItem(const ConfigItem&) = delete;
    ConfigItem& operator=(const ConfigItem&) = delete;

    const rtl::OUString& GetSubTreeName() const { return maSubTree; }

    // One value per name; a name that does not resolve gives an empty value.
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>
    GetProperties(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames);
    bool PutProperties(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
                       const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rValues);
    // The element names of a set (or the child names of a group).
    com::tav::quor::orv::Sequence<rtl::OUString> GetNodeNames(const rtl::OUString& rNode);
    // Makes the set hold exactly the nodes named in the values ("Set/Node/Prop" = value):
    // nodes not named are removed, missing ones created, all named values written.
    bool ReplaceSetProperties(
        const rtl::OUString& rNode,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rValues);

    void SetModified() { mbModified = true; }
    void ClearModified() { mbModified = false; }
    bool IsModified() const { return mbModified; }

    // Writes the item's pending changes; items override it to put their values first.
    virtual void Commit();

protected:
    // Hands the collected changes to the configuration store.
    bool CommitChanges();

private:
    com::tav::quor::orv::Reference<com::tav::quor::container::XHierarchicalNameAccess> GetRoot();

    rtl::OUString maSubTree;
    sal_Int16 mnMode;
    bool mbModified = false;
    bool mbTriedOpen = false;
    com::tav::quor::orv::Reference<com::tav::quor::container::XHierarchicalNameAccess> mxRoot;
};

} // namespace utl
