// The settings a show runs with: the document's record copied when the show starts, with the
// start's own arguments.
#pragma once

#include <docmodel/drawdoc.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Window;

namespace qd
{
using PresentationSettings = SlideShowSettings;

struct PresentationSettingsEx : PresentationSettings
{
    explicit PresentationSettingsEx(const PresentationSettings& r) : PresentationSettings(r) {}

    // One start argument; an unknown name or a value of the wrong type throws an
    // IllegalArgumentException.
    void SetPropertyValue(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue);

    bool mbRehearseTimings = false;
    bool mbPreview = false;
    ::Window* mpParentWindow = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> mxStartPage;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxAnimationNode;
};
} // namespace qd
