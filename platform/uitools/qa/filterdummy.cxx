// A stand-in filter library for the filter layer's own tests: imports succeed for streams
// that start with "OK" (a 3 x 2 bitmap) and fail otherwise after touching the graphic they
// were given; exports write "DUMMY" and always answer true.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicImport(QvStream& rStream,
                                                                Graphic& rGraphic,
                                                                FilterConfigItem*)
{
    char a[2] = {0, 0};
    rStream.Read(a, 2);
    if (a[0] == 'O' && a[1] == 'K')
    {
        rGraphic = Graphic(Bitmap(Size(3, 2), 24));
        return true;
    }
    rGraphic = Graphic(Bitmap(Size(1, 1), 1)); // a partial result the layer must not hand on
    return false;
}

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(QvStream& rStream, const Graphic&,
                                                                FilterConfigItem* pItem)
{
    rStream.Write("DUMMY", 5);
    if (pItem)
    {
        const sal_Int32 n = pItem->ReadInt32("Answer", 0);
        rStream.Write(&n, sizeof(n));
    }
    return true;
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()
{
    return FILTER_VERSION_INFO("filterdummy");
}
