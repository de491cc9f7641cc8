// The graphic resolver an XML import or export is handed: the pictures of a package as graphics
// the document can hold, and graphics of the document written into a package as pictures.
//
// A graphic is named by "vnd.tav.quor.GraphicObject:" and an id that is a digest of its PNG
// form, so one picture has one name wherever it is met. A name resolves while a reading helper
// that made it lives, and for as long as a graphic object of the model holds that picture.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Graphic;
class QdrModel;

enum class QvXMLGraphicHelperMode
{
    Read,  // package pictures to graphic object URLs
    Write, // graphic object URLs to pictures written into the package
};

namespace qvx
{
inline constexpr char16_t GRAPHIC_OBJECT_URL_PREFIX[] = u"vnd.tav.quor.GraphicObject:";

/** The URL that names the graphic; empty for an empty graphic or one that has no PNG form. */
rtl::OUString GraphicObjectURL(const Graphic& rGraphic);

/** The graphic a graphic object URL names: one a live reading helper made, else one of the
    model's embedded graphic objects (pModel may be null); false when none holds it. */
bool FindGraphicObject(const rtl::OUString& rURL, const QdrModel* pModel, Graphic& rGraphic);
} // namespace qvx

/** A graphic helper ("com.tav.quor.document.ImportGraphicObjectResolver" or the export one by
    mode) over the package storage, which may be empty and be given later as the one argument of
    its XInitialization. A writing helper finds the graphics it is asked for through pModel. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> QvXMLGraphicHelper_createInstance(
    QvXMLGraphicHelperMode eMode,
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
    const QdrModel* pModel);
