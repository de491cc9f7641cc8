// A document written as a PDF page by page through its renderable interface, with the links,
// destinations and outline its rendering tells.
#pragma once

#include <com/tav/quor/view/XRenderable.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

/** Writes the pages the document paints for the selection (the document itself: its pages)
    into a PDF at the system path, each page the size the first describes ("PageSize",
    1/100 mm) without margin. The rendering's links, named destinations and outline entries
    (asked for through the device's PDF export data) become the file's. False with the reason
    when there is nothing to write or the file cannot be written. */
bool QfxExportRenderableAsPDF(
    const com::tav::quor::orv::Reference<com::tav::quor::view::XRenderable>& xRenderable,
    const com::tav::quor::orv::Any& rSelection, const rtl::OUString& rSystemPath,
    rtl::OUString& rError);
