// The XML filter components of the formula package (the importers and exporters of its
// content, meta and settings streams), made by the component library.

#pragma once

#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <rtl/ustring.hxx>

// nFlags choose the stream: 0x0001 meta data, 0x0040 settings, any other content.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QmCreateXMLImport(const rtl::OUString& rImplName, sal_uInt16 nFlags);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QmCreateXMLExport(const rtl::OUString& rImplName, sal_uInt16 nFlags);

// The tunnel ids through which a caller finds the filter objects (and their success).
const com::tav::quor::orv::Sequence<sal_Int8>& QmXMLImportTunnelId();
const com::tav::quor::orv::Sequence<sal_Int8>& QmXMLExportTunnelId();
