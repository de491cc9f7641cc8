// An effect node that stands for a random preset of one effect class: asked for its children,
// it draws a preset of its class from the catalogue and gives the children of that preset's
// node, aimed at its target. It keeps no children of its own.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

namespace qd
{
/** A new random node of the class (1 entrance, 2 exit, 3 emphasis, 4 motion path). */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
CreateRandomAnimationNode(sal_Int16 nPresetClass);

/** The component's creation: a node of class 1. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> RandomAnimationNode_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager);

inline constexpr char16_t RANDOM_ANIMATION_NODE_IMPLEMENTATION[] = u"qd::RandomAnimationNode";
inline constexpr char16_t RANDOM_ANIMATION_NODE_SERVICE[] =
    u"com.tav.quor.comp.qd.RandomAnimationNode";
} // namespace qd
