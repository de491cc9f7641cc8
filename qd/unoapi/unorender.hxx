// The document's pages painted into a device the caller supplies ("RenderDevice", a toolkit
// device behind an awt device), page by page: what printing and export ask of a document
// model through its renderable interface. Only objects on visible and printable layers are
// painted.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

class QdXBrevantDocument;

namespace qd::render
{
using Options = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

/** The slides for the document itself as selection (notes pages count as many), 1 for a
    non-empty shape collection, else 0; 0 without a document shell. DisposedException without
    a document. */
sal_Int32 countRenderPages(QdXBrevantDocument& rModel, const com::tav::quor::orv::Any& rSelection,
                           const Options& rOptions);

/** "PageSize": the first notes page's size with "ExportNotesPages", else the document's
    printed area; nothing without a document shell. */
Options describeRenderPage(QdXBrevantDocument& rModel, sal_Int32 nRenderer,
                           const com::tav::quor::orv::Any& rSelection, const Options& rOptions);

/** Paints slide (or notes page) nRenderer, or the selected shapes, into the device in
    1/100 mm, clipped to the page. A missing device, a page out of range or another kind of
    selection paints nothing. */
void renderToDevice(QdXBrevantDocument& rModel, sal_Int32 nRenderer,
                    const com::tav::quor::orv::Any& rSelection, const Options& rOptions);
} // namespace qd::render
