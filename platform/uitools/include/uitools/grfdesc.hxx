// Recognises the format of a graphic file from its first bytes and, where it has no signature, its
// extension.
#ifndef UITOOLS_GRFDESC_HXX
#define UITOOLS_GRFDESC_HXX

#include <rtl/ustring.hxx>
#include <sal/types.h>

class QvStream;

// Graphic file formats told apart by their content (the import formats of the filter layer).
enum class GraphicFileFormat : sal_uInt16
{
    NOT,
    PCT,
    EPS,
    PSD,
    TGA,
    PCX,
    PBM,
    PGM,
    PPM,
    PCD,
    RAS
};

// Recognises the format of a graphic from its first bytes. Formats without a signature of their
// own (PICT, TARGA) are recognised by the path's extension together with a plausible header.
class GraphicDescriptor
{
public:
    GraphicDescriptor(QvStream& rStream, const rtl::OUString* pPath);

    // bExtendedInfo: also read sizes (not kept here; accepted for the callers' sake).
    bool Detect(bool bExtendedInfo = false);
    GraphicFileFormat GetFileFormat() const { return meFormat; }
    // The filter layer's short name of a format ("PCD"), empty for NOT.
    static rtl::OUString GetImportFormatShortName(GraphicFileFormat eFormat);

private:
    QvStream& mrStream;
    rtl::OUString maExtension; // lower case
    GraphicFileFormat meFormat = GraphicFileFormat::NOT;
};

#endif
