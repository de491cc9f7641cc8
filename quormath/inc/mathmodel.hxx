// The component-model face of a formula document: its text and format as named properties, and
// rendering.
#pragma once

#include <appframe/basemodel.hxx>
#include <basetools/gen.hxx>
#include <comphelper/propertysethelper.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/view/XRenderable.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QmDocShell;
namespace awtbridge
{
class InplaceEditView;
}

// What a property of the formula document stands for.
enum class QmPropertyKind
{
    Formula,
    FontName,
    FontItalic,
    FontBold,
    BaseFontHeight,
    RelativeSize,
    Distance,
    TextMode,
    ScaleAllBrackets,
    Alignment,
    PrinterName,
    PrinterSetup,
    Symbols,
    BasicLibraries,
    DialogLibraries,
    RuntimeUID,
    LoadReadonly
};

enum class QmPropertyType
{
    Short,
    Boolean,
    String,
    Bytes,
    Symbols,
    LibraryContainer
};

struct QmPropertyEntry
{
    rtl::OUString maName;
    QmPropertyType meType;
    bool mbReadOnly;
    QmPropertyKind meKind;
    sal_uInt16 mnMember; // font, relative size or distance index
};

// The component-model face of a formula document: the formula text and every setting of its
// format as named properties, service information, the tunnel identity and rendering into a
// device. Every value lives in the document shell, its format, the module's symbols or the
// framework's model.
class QmModel : public QfxBaseModel,
                public comphelper::PropertySetHelper,
                public com::tav::quor::lang::XServiceInfo,
                public com::tav::quor::view::XRenderable,
                public com::tav::quor::frame::XLoadable,
                public com::tav::quor::document::XStorageBasedDocument,
                public com::tav::quor::embed::XVisualObject,
                public com::tav::quor::embed::XInplaceDocument
{
public:
    explicit QmModel(QmDocShell* pDocShell);
    ~QmModel() override;

    QmDocShell* GetDocShell() const;

    // The 62 properties, built once per process; an entry's handle is its position here.
    static const std::vector<QmPropertyEntry>& PropertyTable();
    static const QmPropertyEntry* FindProperty(const rtl::OUString& rName);

    // XInterface, XTypeProvider
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { QfxBaseModel::acquire(); }
    void release() noexcept override { QfxBaseModel::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Sequence<sal_Int8> getImplementationId() override;

    // The format entries work on a copy of the format that reaches the document only when
    // every entry succeeded.
    void ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                             const com::tav::quor::orv::Any* pValues) override;
    void ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                            com::tav::quor::orv::Any* pValues) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    bool supportsService(const rtl::OUString& rName) override;
    static rtl::OUString ImplementationName();
    static com::tav::quor::orv::Sequence<rtl::OUString> ServiceNames();

    // 16 bytes, made once per process.
    static const com::tav::quor::orv::Sequence<sal_Int8>& ModelTunnelId();
    // This model's address for the tunnel identifier, else the base model's answer.
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // An embedded formula prints with its container's printer.
    void setParent(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xParent) override;

    // XRenderable: one page, the formula's, printed into the option "RenderDevice".
    sal_Int32
    countRenderPages(const com::tav::quor::orv::Any& rSelection,
                     const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                         rOptions) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    describeRenderPage(sal_Int32 nRenderer, const com::tav::quor::orv::Any& rSelection,
                       const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                           rOptions) override;
    void renderToDevice(sal_Int32 nRenderer, const com::tav::quor::orv::Any& rSelection,
                        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                            rOptions) override;

    // XLoadable: a document made by its service starts new as its shell made it; load reads
    // the media descriptor's "URL" (a local file URL) in the format of its "FilterName" (none:
    // the own package), which becomes the document's location. A failure raises IOException
    // (a URL that is no local file IllegalArgumentException) saying why.
    void initNew() override;
    void
    load(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    // XStorable: the base model's, with the arguments' "StatusIndicator" showing the progress.
    void storeAsURL(
        const rtl::OUString& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void storeToURL(
        const rtl::OUString& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    // XStorageBasedDocument: an embedded formula's sub-storage ("content.xml", "settings.xml",
    // "meta.xml"); a storage without a content stream is a new formula. A stream that cannot
    // be read raises IOException and leaves the formula as it was.
    void loadFromStorage(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void storeToStorage(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void switchToStorage(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage) override;
    // The storage last loaded from or switched to.
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> getDocumentStorage() override;
    // Nobody is told of a switch: the formula keeps nothing open in its storage.
    void addStorageChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XStorageChangeListener>&)
        override
    {
    }
    void removeStorageChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XStorageChangeListener>&)
        override
    {
    }

    // XVisualObject: the formula's own size in 1/100 mm, its picture a PNG.
    void setVisualAreaSize(sal_Int64 nAspect, const com::tav::quor::awt::Size& rSize) override;
    com::tav::quor::awt::Size getVisualAreaSize(sal_Int64 nAspect) override;
    com::tav::quor::embed::VisualRepresentation
    getPreferredVisualRepresentation(sal_Int64 nAspect) override;
    sal_Int32 getMapUnit(sal_Int64) override { return 0; }

    // XInplaceDocument: the formula and its command line in the container's window.
    void
    showInplaceView(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& xParent,
                    const com::tav::quor::awt::Rectangle& rArea,
                    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>&
                        xObject) override;
    void setInplaceArea(const com::tav::quor::awt::Rectangle& rArea) override;
    void hideInplaceView() override;
    bool isInplaceViewShown() override;
    awtbridge::InplaceEditView* GetInplaceView() const { return mpInplaceView.get(); }

    // The printer's page in 1/100 mm; the guessed paper without a real printer.
    Size GetRendererPageSize(sal_Int32 nRenderer);
    // A4 for a metric locale, Letter otherwise, in 1/100 mm.
    static Size GuessPaperSize();

private:
    // The shell for renderer 0; IllegalArgumentException for another renderer, RuntimeException
    // without a shell.
    QmDocShell& RendererShell(sal_Int32 nRenderer) const;

    std::unique_ptr<awtbridge::InplaceEditView> mpInplaceView;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> mxStorage;
};
