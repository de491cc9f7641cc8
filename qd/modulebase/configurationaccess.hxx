// The module's access to one root of the office configuration: nodes by path, commits, and
// walks over the entries of a set node.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace qd::tools
{
/** The presentation module's one configuration root: the drawing framework's factories, the
    transition presets and the option groups of presentations ("Office.Brevant/..." sub trees
    resolve below it). */
inline constexpr char16_t PRESENTATION_CONFIGURATION_ROOT[] = u"/org.lumivex.Office.Brevant/";

class ConfigurationAccess
{
public:
    enum WriteMode
    {
        READ_WRITE,
        READ_ONLY
    };

    /** Opens rsRootName ("/org.lumivex.Office.Brevant/" for instance) through the context's
        configuration provider; without one, or on an error, the root stays empty and every
        lookup answers an empty value. */
    ConfigurationAccess(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext,
        const rtl::OUString& rsRootName, WriteMode eMode);

    /** The node at the hierarchical path below the root; the root itself for an empty path;
        an empty value when there is no such node. */
    com::tav::quor::orv::Any GetConfigurationNode(const rtl::OUString& rsPathToNode);

    /** Commits the root's changes, if it is a change batch. */
    void Commit();

    typedef std::function<void(const rtl::OUString& rsEntryName,
                               const std::vector<com::tav::quor::orv::Any>& rValues)>
        Functor;

    /** Calls rFunctor once per entry of the set node with the entry's values of the named
        properties. An entry that is not a name container repeats the previous entry's values. */
    static void ForEachEntry(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& rxContainer,
        const std::vector<rtl::OUString>& rArguments, const Functor& rFunctor);

    /** One string property of every entry; empty where it is missing or not a string. */
    static void CollectEntryValues(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& rxContainer,
        const rtl::OUString& rsPropertyName, std::vector<rtl::OUString>& rValueList);

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxRoot;
};
} // namespace qd::tools
