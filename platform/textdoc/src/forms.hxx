// The document's form controls: control models in the form, control shapes on the draw page,
// and the view's controls over the models.
#pragma once

#include "textapi.hxx"

#include <com/tav/quor/awt/XControl.hxx>
#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>

namespace textdoc
{
namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;

// The model of a control, one object for each control of the document.
orv::Reference<awt::XControlModel> formControlModel(const std::shared_ptr<DocumentCore>& pCore,
                                                    const std::shared_ptr<FormControlData>& p);
// The draw page: a control shape for each control, and the forms (made anew at each call).
orv::Reference<drawing::XDrawPage>
makeDrawPage(const std::shared_ptr<DocumentCore>& pCore,
             std::function<orv::Reference<container::XNameAccess>()> aForms);
// The view's control of a model of this document; NoSuchElementException for another.
orv::Reference<awt::XControl> formControlView(const std::shared_ptr<DocumentCore>& pCore,
                                              const orv::Reference<awt::XControlModel>& xModel);

} // namespace textdoc
