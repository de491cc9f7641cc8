// The entry interface of the graphic filter libraries. A filter library exports, under
// these plain names (C linkage):
//   sal_Bool GraphicImport(QvStream&, Graphic&, FilterConfigItem*)        import filters
//   sal_Bool GraphicExport(QvStream&, const Graphic&, FilterConfigItem*)  export filters
//   sal_Bool DoExportDialog(FltCallDialogParameter&)                      exporters with options
//   sal_Bool DoImportDialog(FltCallDialogParameter&)                      importers with options
//   const char* GetVersionInfo()                                          every library

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class FilterConfigItem;
class Graphic;
class QvStream;
class ResMgr;
class Window;

/** What the caller hands to a filter's options dialog. */
struct FltCallDialogParameter
{
    /** The parent window; without one no dialog is shown. */
    Window* pWindow;
    /** Filled in by the filter while its dialog runs. */
    ResMgr* pResMgr;
    /** The dialog's initial options, replaced by the chosen ones on OK. */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aFilterData;

    explicit FltCallDialogParameter(Window* pParent = nullptr) : pWindow(pParent), pResMgr(nullptr)
    {
    }
};

extern "C"
{
    typedef sal_Bool(SAL_CALL* PFilterImportCall)(QvStream& rStream, Graphic& rGraphic,
                                                  FilterConfigItem* pConfigItem);
    typedef sal_Bool(SAL_CALL* PFilterExportCall)(QvStream& rStream, const Graphic& rGraphic,
                                                  FilterConfigItem* pConfigItem);
    typedef sal_Bool(SAL_CALL* PFilterDlgCall)(FltCallDialogParameter& rParam);
    typedef const char*(SAL_CALL* PFilterVersionCall)();
}

/** The build information every filter library answers from GetVersionInfo. */
#define FILTER_VERSION_INFO(name) name " 1.0 (quor graphic filter)"
