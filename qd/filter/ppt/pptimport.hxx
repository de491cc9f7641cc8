// The binary presentation import: the compound file's streams read by the record reader and
// the slides, their titles, outlines, text boxes and notes made in the document.
#pragma once

#include <filter/ppt/docsummary.hxx>
#include <filter/qdfilter.hxx>

#include <pres.hxx>

#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/bitmap.hxx>
#include <shapekit/xnameditems.hxx>
#include <rtl/ustring.hxx>

#include <itemstore/filteroptions.hxx>
#include <shapekit/msfiltertracer.hxx>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QdPage;
class QdrObject;
class QotStorage;

namespace qd
{
namespace ppt
{
struct Document;
struct Page;
struct SlideShowInfo;
struct Interaction;
class PictureStore;
} // namespace ppt

/** The error of an encrypted presentation, which the import cannot read. */
inline constexpr sal_uInt32 ERR_PRESENTATION_ENCRYPTED = 0x10B11;
/** Any other failure of the import. */
inline constexpr sal_uInt32 ERR_PRESENTATION_IMPORT_FAILED = 0xE14;

/** The stream of the document's object storage that keeps a binary presentation's macro
    project (its compound file) for a later binary save. */
inline constexpr char16_t MACRO_PROJECT_STREAM[] = u"_MS_VBA_Macros";

// The module's texts of the document summary.
inline constexpr sal_uInt16 STR_PPT_SLIDE_TITLES = 27511;
inline constexpr sal_uInt16 STR_PPT_DEFAULT_SLIDE = 27512;
inline constexpr sal_uInt16 STR_PPT_SLIDE_WORD = 27513;
inline constexpr sal_uInt16 STR_POWERPOINT_IMPORT = 20845;

/** The auto layout of a slide layout record's layout and its second and third placeholder
    ids; nothing for the layouts that leave the slide's layout as it is. */
std::optional<AutoLayout> AutoLayoutOfSlideLayout(sal_Int32 nLayout, sal_uInt8 nFirst,
                                                  sal_uInt8 nSecond);

/** The dots and dashes of an outline's dash style (in lengths relative to the line's width);
    nothing for a solid line and a style the format does not define. */
std::optional<XDash> DashOfLineDash(sal_uInt32 nDash);

/** The export library's entry: the target storage, the document's model, progress (may be
    empty), the saved macro data (may be absent) and the options word; true when written. */
using ExportPPTPointer = sal_Bool (*)(
    QotStorage& rStorage,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& rxModel,
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>& rxStatus,
    const std::vector<sal_uInt8>* pMacroData, sal_uInt32 nOptions);
/** The library's "ExportPPTFailure": why the thread's last export answered false. */
using ExportPPTFailurePointer = const sal_Unicode* (*)();

class QdPPTFilter : public QdFilter
{
public:
    QdPPTFilter(FilterMedium& rMedium, FilterShell& rDocShell, bool bShowProgress);
    ~QdPPTFilter() override;

    /** Reads the medium's file; false with GetError and GetFailure set when it cannot, the
        document then holds no pages. */
    bool ImportDocument();
    /** Writes the document through the outside export library the medium's filter names
        ("ExportPPT") into a compound file at the medium's path. */
    bool ExportDocument() override;

    sal_uInt32 GetError() const { return mnError; }
    const rtl::OUString& GetFailure() const { return maFailure; }

    /** Takes the macro project the import kept in the document, for the export to write
        back; nothing when the document keeps none. */
    void PrepareMacroStorage();
    /** The export's options word for the filter options (0 when there are none): the
        conversions of embedded objects and the preview they ask for. */
    static sal_uInt32 ExportOptions(const std::optional<QvtFilterOptions>& rOptions);
    /** The saved macro data the export is handed; empty when there is none. */
    const std::vector<sal_uInt8>& GetMacroData() const { return maMacroData; }

    /** The same import over compound file bytes (the fuzz target's way in). */
    bool ImportFromBytes(const std::vector<sal_uInt8>& rFile);

    /** The slide titles of the document summary after the import, empty ones replaced by the
        slides' generated names. */
    const std::vector<rtl::OUString>& GetSlideTitles() const { return maSlideTitles; }
    /** The summary's hyperlinks, with the ids the slides' objects use. */
    const std::vector<ppt::ImportHyperlinkEntry>& GetHyperlinks() const { return maHyperlinks; }

private:
    void ReadSummary(QotStorage& rStorage, const ppt::Document& rSource);
    void ReadDocumentProperties(QotStorage& rStorage);
    void KeepMacroProject(const std::vector<sal_uInt8>& rProject);
    void NameSlides();

    bool Fail(sal_uInt32 nError, const rtl::OUString& rWhy);
    bool ImportTraced(const std::vector<sal_uInt8>& rFile);
    void FillDocument(const ppt::Document& rSource);
    void MakeMasters(const ppt::Document& rSource);
    void ApplyMaster(const ppt::Document& rDocument, const ppt::Page& rSource, QdPage& rMaster);
    void ApplyShowInfo(QdPage& rPage, const ppt::SlideShowInfo& rInfo);
    void ApplyInteraction(QdrObject& rObj, const ppt::Interaction& rClick);
    /** The URL of the sound the number refers to: a gallery sound of the same name, else the
        file's sound written into the gallery once an import; empty when there is none. */
    rtl::OUString ReadSoundFile(sal_uInt32 nSoundRef);

    /** One step of the import's progress, when it is shown. */
    void StepProgress();
    /** The trace of one page of the file, while the import has a trace. */
    void TracePage(const char16_t* pKind, std::size_t nIndex);

    sal_uInt32 mnError = 0;
    rtl::OUString maFailure;
    std::vector<sal_uInt8> maMacroData;
    sal_Int32 mnProgress = 0;
    std::vector<rtl::OUString> maSlideTitles;
    std::vector<ppt::ImportHyperlinkEntry> maHyperlinks;
    std::unique_ptr<ppt::PictureStore> mpPictures;   // the file's pictures while importing
    const ppt::Document* mpSource = nullptr;         // the file's records while importing
    MSFilterTracer* mpTracer = nullptr;              // the import's trace while it runs
    std::map<sal_uInt32, rtl::OUString> maSoundURLs; // the sounds found, by their numbers
    // The document's standard and notes masters of the file's masters, in the file's order.
    std::vector<std::pair<QdPage*, QdPage*>> maMasters;
};

} // namespace qd
