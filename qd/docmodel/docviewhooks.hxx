// What the document model asks of the views above it. A view layer sets its answers when it
// makes its first shell; before that no view shows a document and every answer is empty.
#pragma once

class QdDrawDocument;
class QdPage;
class QdrLayer;
class QdrPage;
struct QdLayerAttributes;

namespace qd
{
struct DocumentViewHooks
{
    /** The page the document's active view shows: its page view's page, else the shell's
        current page; null without an active view. */
    QdrPage* (*mpShownPage)(const QdDrawDocument& rDoc) = nullptr;
    /** Drops the marks of the document's active view. */
    void (*mpUnmarkActiveView)(const QdDrawDocument& rDoc) = nullptr;
    /** The page of the current draw view when that view shows the document, else null. */
    QdPage* (*mpCurrentDrawPage)(const QdDrawDocument& rDoc) = nullptr;
    /** Gives a layer the values through the document's active draw view. */
    void (*mpApplyLayerAttributes)(QdDrawDocument& rDoc, QdrLayer* pLayer,
                                   const QdLayerAttributes& rValues) = nullptr;
    /** Ends a show still running on a document that goes, before its pages go. */
    void (*mpDocumentDying)(QdDrawDocument* pDoc) = nullptr;
};

/** The one set of hooks of this library (defined in drawdoc.cxx, so that a process holding the
    library twice keeps two sets, each with its own views). */
DocumentViewHooks& GetDocumentViewHooks();
} // namespace qd
