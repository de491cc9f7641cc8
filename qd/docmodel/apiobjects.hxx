// What the layers between the document model and its automation objects ask of those objects.
// The API layer above them (unoapi/apiobjects.cxx) defines these functions.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QdDrawDocument;
class QdPage;
class QfxBaseModel;

namespace com::tav::quor::orv
{
class XInterface;
}

namespace qd
{
class DrawDocShell;

namespace api
{
/** A new automation model of the shell's document, for the clipboard or a document window. */
QfxBaseModel* CreateDocumentModel(DrawDocShell* pShell, bool bClipboard);
/** The automation model the document registered, as its weak object; empty without one. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
GetDocumentModel(const QdDrawDocument& rDoc);
/** The listeners of the document's events hear of the event (OnStartPresentation ...), the
    automation model as source; a document without that model tells nobody. */
void NotifyDocumentEvent(const QdDrawDocument& rDoc, const rtl::OUString& rEventName);
/** The view data the document's automation model keeps, one list per view; none without it. */
std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
GetDocumentViewData(const QdDrawDocument& rDoc);
/** Gives the document's automation model the view data read with the file; none: dropped. */
void SetDocumentViewData(
    const QdDrawDocument& rDoc,
    std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>> aViews);
/** The page behind an automation page object; null for another object. */
QdPage*
GetPageOfApiObject(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xPage);
/** The page's own name, else "page" and its slide number ("page0": the handout page). */
rtl::OUString GetPageApiName(const QdPage* pPage);
/** "page" and digits become the slide word, a space and the digits; others stay. */
rtl::OUString ApiNameToUiName(const rtl::OUString& rName);
/** The slide word and a space become "page"; others stay. */
rtl::OUString UiNameToApiName(const rtl::OUString& rName);
} // namespace api
} // namespace qd
