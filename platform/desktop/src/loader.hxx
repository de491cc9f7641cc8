// Making and loading documents: a document factory's new document, or a file whose filter the
// type detectors choose.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>

namespace desktop
{

// The document the URL names: "private:factory/<name>" makes a new one of that kind, a file
// URL loads the file with the "FilterName" argument's filter or the one the detectors choose.
// A URL of neither kind, an unknown factory or filter, or a file of no known format raise
// IllegalArgumentException; a missing, unreadable or damaged file or a kind that is not
// installed IOException. Each message names the URL and the reason; nothing is left open.
com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>
loadDocument(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
             const rtl::OUString& rURL,
             const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments,
             const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource);

} // namespace desktop
