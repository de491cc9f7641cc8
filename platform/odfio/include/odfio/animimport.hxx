// Animation trees in the OpenDocument animation vocabulary (anim:par, anim:seq, anim:iterate,
// anim:set, anim:animate, anim:animateMotion, anim:animateColor, anim:animateTransform,
// anim:transitionFilter, anim:audio and anim:command with their smil:, svg:, xlink:, anim: and
// presentation: attributes): read into nodes of the animation services, and written back.
#pragma once

#include <odfio/presdoc.hxx>
#include <odfio/sax.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odfio
{
/** Makes a node of the animation service of that name; empty when it cannot. */
using AnimationNodeFactory =
    std::function<com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>(
        const rtl::OUString& rServiceName)>;
/** The target an element's smil:targetElement names (a shape); void when unknown. */
using AnimationTargetResolver = std::function<com::tav::quor::orv::Any(const std::string& rId)>;
/** The id a target shape is written with; empty when it has none (the target is then left out). */
using AnimationTargetNamer = std::function<std::string(const com::tav::quor::orv::Any& rTarget)>;

/** A time in seconds as smil: attributes write it ("2s", "500ms"); false for other text. */
bool ParseSeconds(std::string_view aText, double& rSeconds);
/** Seconds as smil: attributes write them ("2s", "0.5s"). */
std::string FormatSeconds(double fSeconds);

/** The children of a time container in order; none for other nodes. */
std::vector<com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>>
GetChildNodes(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xNode);

/** A document handler that builds the tree of the first animation element it meets (the root)
    and of everything inside it. Elements of other vocabularies and animation kinds it does not
    build are skipped with what they hold. */
class AnimationsImport : public SaxDocumentHandler
{
public:
    explicit AnimationsImport(AnimationNodeFactory aFactory,
                              AnimationTargetResolver aResolver = {});
    ~AnimationsImport() override;

    /** The root; empty when no animation element was read or its node could not be made. */
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
    getAnimationNode() const
    {
        return mxRoot;
    }

    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const SaxAttributes& rAttribs) override;
    void endElement(std::string_view aNamespace, std::string_view aLocal) override;
    void characters(std::string_view) override {}

private:
    AnimationNodeFactory maFactory;
    AnimationTargetResolver maResolver;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxRoot;
    // the open elements: the node each made (empty for skipped ones)
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>> maOpen;
    // nodes by their xml:id, and the nodes that name a master element by its id: the reference
    // may point forward, so it is resolved when the tree is complete
    std::vector<std::pair<
        std::string, com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>>>
        maIds;
    std::vector<std::pair<
        com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>, std::string>>
        maMasterRefs;
    // the nodes that begin when a node of that id ends, resolved the same way
    std::vector<std::pair<
        com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>, std::string>>
        maEndRefs;
    bool mbDone = false;
};

/** Parses a whole animation document; empty on any parse or handler failure. */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
ImportAnimations(const std::string& rXml, const std::string& rSystemId,
                 const AnimationNodeFactory& rFactory,
                 const AnimationTargetResolver& rResolver = {});

/** The tree of an element kept as read (a page's animation element). */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
ImportAnimations(const XmlElement& rElement, const AnimationNodeFactory& rFactory,
                 const AnimationTargetResolver& rResolver = {});

/** The node and what it holds as an element to keep in a page; empty names when the node is of
    no kind the vocabulary has. */
XmlElement ExportAnimationsElement(
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode,
    const AnimationTargetNamer& rNamer);

/** Writes the node and what it holds as animation elements; the caller has declared the anim:,
    smil:, svg:, xlink: and presentation: namespaces. Nodes of other kinds are left out. */
void ExportAnimations(
    SaxWriter& rWriter,
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode,
    const AnimationTargetNamer& rNamer);
} // namespace odfio
