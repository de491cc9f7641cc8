// The files of animation presets the configuration names, and their user-interface labels: the
// effect presets and the transition presets are read the same way.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <vector>

namespace qd
{
typedef std::map<rtl::OUString, rtl::OUString> UiLabelMap;

/** Each child of the node at the path below "/org.lumivex.Office.UI.Effects/" is a name
    container whose non-empty "Label" is stored under the child's name; the first child that
    fails ends the list, keeping what was read. Empty when the node cannot be opened. */
UiLabelMap
ReadUiLabels(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
             const rtl::OUString& rPath);

struct UiCategory
{
    rtl::OUString maLabel;
    std::vector<rtl::OUString> maIds;
};
/** The children of the node at the path below "/org.lumivex.Office.UI.Effects/" that have
    both a "Label" and the list of ids named rListName, in element order; a child without either
    is passed over, an error of the configuration ends the categories, keeping what was read. */
std::vector<UiCategory> ReadUiCategories(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
    const rtl::OUString& rPath, const rtl::OUString& rListName);

/** The file URLs of the list "Misc/<rEntry>" of "/org.lumivex.Office.Brevant/", in order, with
    "vnd.tav.quor.expand:" URLs expanded by the macro expander; such a URL is left out when
    there is no expander. Configuration errors reach the caller. */
std::vector<rtl::OUString> ReadAnimationFileList(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
    const rtl::OUString& rEntry);

/** The root node of an animation file; empty when the file cannot be read or is no animation
    document, so that one broken file loses only its own presets. */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
ParseAnimationFile(const rtl::OUString& rURL);
} // namespace qd
