// The portable anymap writer of the PPM, PGM and PBM export filters: one design, specialised by
// its member. Each filter library links its own copy and defines its entry points with
// PNMEXPORT_ENTRIES.

#pragma once

#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

#include <string>

namespace pnmexport
{

enum class Member
{
    PPM,
    PGM,
    PBM
};

class PNMWriter
{
public:
    PNMWriter(Member eMember, QvStream& rStream, FilterConfigItem* pConfigItem);

    /** False when the graphic has no pixels or the stream did not take all of the file. */
    bool Write(const Graphic& rGraphic);

private:
    void Put(const char* p, size_t n);
    void Put(const std::string& r) { Put(r.data(), r.size()); }
    void Put(char c) { Put(&c, 1); }
    void Flush();
    void WriteHeader(const BitmapReadAccess& rAcc);
    void Sample(sal_uInt8 n, long& rCounter);
    void WriteData(const BitmapReadAccess& rAcc);
    void WritePixmapRow(const BitmapReadAccess& rAcc, long y);
    void WriteGreymapRow(const BitmapReadAccess& rAcc, long y);
    void WriteBitmapRow(const BitmapReadAccess& rAcc, long y);

    Member meMember;
    QvStream& mrStream;
    bool mbAscii = false;
    com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator> mxStatus;
    std::string maBuf;
};

/** The options dialog of the member: raw or ASCII; false when cancelled or without a window. */
bool DoDialog(Member eMember, FltCallDialogParameter& rPara);

} // namespace pnmexport

#define PNMEXPORT_ENTRIES(member, name)                                                            \
    extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(                               \
        QvStream& rStream, const Graphic& rGraphic, FilterConfigItem* pConfigItem)                 \
    {                                                                                              \
        pnmexport::PNMWriter aWriter(member, rStream, pConfigItem);                                \
        return aWriter.Write(rGraphic);                                                            \
    }                                                                                              \
    extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL DoExportDialog(                              \
        FltCallDialogParameter& rPara)                                                             \
    {                                                                                              \
        return pnmexport::DoDialog(member, rPara);                                                 \
    }                                                                                              \
    extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()                          \
    {                                                                                              \
        return FILTER_VERSION_INFO(name);                                                          \
    }
