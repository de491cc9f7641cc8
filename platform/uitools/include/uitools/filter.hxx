// The office's graphic filter layer: a table of the graphic formats, and import and export
// through the filter libraries, each loaded by file name from the program directory and
// entered through its exports (<uitools/fltcall.hxx>). A library is loaded for one call and
// unloaded after it: the filters keep nothing between calls.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <string>

class Graphic;
class QvStream;
class Window;

// Results of import and export.
inline constexpr sal_uInt16 GRFILTER_OK = 0;
inline constexpr sal_uInt16 GRFILTER_OPENERROR = 1;
inline constexpr sal_uInt16 GRFILTER_IOERROR = 2;
inline constexpr sal_uInt16 GRFILTER_FORMATERROR = 3;
inline constexpr sal_uInt16 GRFILTER_VERSIONERROR = 4;
inline constexpr sal_uInt16 GRFILTER_FILTERERROR = 5;
inline constexpr sal_uInt16 GRFILTER_ABORT = 6;
inline constexpr sal_uInt16 GRFILTER_TOOBIG = 7;

/** "Not found" of the format lookups; as a format argument: find it from the file name. */
inline constexpr sal_uInt16 GRFILTER_FORMAT_NOTFOUND = 0xFFFF;
inline constexpr sal_uInt16 GRFILTER_FORMAT_DONTKNOW = 0xFFFF;

class GraphicFilter
{
public:
    GraphicFilter();
    ~GraphicFilter();

    sal_uInt16 GetImportFormatCount() const;
    sal_uInt16 GetExportFormatCount() const;
    /** Lookups ignore ASCII case; GRFILTER_FORMAT_NOTFOUND when unknown. */
    sal_uInt16 GetImportFormatNumberForShortName(const rtl::OUString& rShortName) const;
    sal_uInt16 GetExportFormatNumberForShortName(const rtl::OUString& rShortName) const;
    sal_uInt16 GetImportFormatNumberForTypeName(const rtl::OUString& rType) const;
    sal_uInt16 GetExportFormatNumberForTypeName(const rtl::OUString& rType) const;
    sal_uInt16 GetImportFormatNumberForExtension(const rtl::OUString& rExtension) const;
    sal_uInt16 GetExportFormatNumberForExtension(const rtl::OUString& rExtension) const;
    rtl::OUString GetImportFormatShortName(sal_uInt16 nFormat) const;
    rtl::OUString GetExportFormatShortName(sal_uInt16 nFormat) const;
    rtl::OUString GetImportFormatTypeName(sal_uInt16 nFormat) const;
    rtl::OUString GetExportFormatTypeName(sal_uInt16 nFormat) const;
    /** The format's name as file dialogs list it ("PNG - Portable Network Graphic"), its
        media type ("image/png") and its extensions as patterns ("*.jpg;*.jpeg;*.jpe"). */
    rtl::OUString GetImportFormatName(sal_uInt16 nFormat) const;
    rtl::OUString GetExportFormatName(sal_uInt16 nFormat) const;
    rtl::OUString GetImportFormatMediaType(sal_uInt16 nFormat) const;
    rtl::OUString GetExportFormatMediaType(sal_uInt16 nFormat) const;
    rtl::OUString GetImportWildcard(sal_uInt16 nFormat) const;
    rtl::OUString GetExportWildcard(sal_uInt16 nFormat) const;
    sal_uInt16 GetExportFormatNumberForMediaType(const rtl::OUString& rMediaType) const;
    /** The library's base name ("gifexport"), mapped to a file name by the loader. */
    rtl::OUString GetImportFormatLibrary(sal_uInt16 nFormat) const;
    rtl::OUString GetExportFormatLibrary(sal_uInt16 nFormat) const;

    bool HasImportDialog(sal_uInt16 nFormat) const;
    bool HasExportDialog(sal_uInt16 nFormat) const;

    /** Reads a graphic with the format's filter (or, for GRFILTER_FORMAT_DONTKNOW, the format
        named by the path's extension). The graphic is changed only on success. */
    sal_uInt16 ImportGraphic(
        Graphic& rGraphic, const rtl::OUString& rPath, QvStream& rStream,
        sal_uInt16 nFormat = GRFILTER_FORMAT_DONTKNOW,
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData = nullptr);
    /** Writes a graphic with the format's filter; the filter data carries the options and the
        "StatusIndicator". */
    sal_uInt16 ExportGraphic(
        const Graphic& rGraphic, const rtl::OUString& rPath, QvStream& rStream,
        sal_uInt16 nFormat = GRFILTER_FORMAT_DONTKNOW,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData =
            nullptr);

    /** Runs the export filter's options dialog; true when confirmed, the chosen options then in
        rFilterData. */
    bool DoExportDialog(
        Window* pWindow, sal_uInt16 nFormat,
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rFilterData);

    /** The result of the last import or export. */
    sal_uInt16 GetLastError() const { return mnLastError; }

    /** Where filter libraries are looked for: the program directory unless set (tests). */
    static std::string GetFilterDirectory();
    static void SetFilterDirectory(const std::string& rDirectory);

private:
    sal_uInt16 mnLastError = GRFILTER_OK;
};

/** The office's shared graphic filter. */
GraphicFilter* GetGrfFilter();
