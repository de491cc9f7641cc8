// What the design view's windows need of the controller that edits the report: the report,
// the component factory, the undo manager their edits go to, and a word when marks change.
// The controller implements it; the windows never include the controller.
#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <basetools/gen.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <orv/Reference.hxx>

class QfxUndoManager;
class Window;

namespace rptui
{
class OReportModel;

// The kinds of objects the design view inserts (the drawing object kinds of report
// components); none while the view selects.
enum class InsertKind
{
    None,
    FixedText,
    FormattedField,
    ImageControl,
    HorizontalLine,
    VerticalLine,
    /** A report shape of the custom shape type the views window holds. */
    CustomShape,
    /** An embedded chart ("com.tav.quor.drawing.OLE2Shape"). */
    Chart,
};

// What the design view does with a click: insert an object of the current kind, select and
// edit, or only look.
enum class DesignMode
{
    Insert,
    Select,
    ReadOnly,
};

class IDesignHost
{
public:
    virtual com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>
    getReportDefinition() const = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>
    getComponentFactory() const = 0;
    virtual QfxUndoManager& getDesignUndoManager() = 0;
    /** The drawing model; null before the report is bound. */
    virtual OReportModel* getReportModel() const = 0;
    /** Whether the report may be changed (not read-only, not out of editing). */
    virtual bool isDesignEditable() const = 0;
    /** The marks or the geometry of the design changed: states are sent again. */
    virtual void designChanged() = 0;
    /** An edit outside the undo stack (a chart edited in place) changed the report. */
    virtual void designModified() = 0;
    /** The view inserted an object and goes back to selecting. */
    virtual void insertionDone() = 0;
    /** A column of the report's data dropped on the section at the point (1/100 mm) with
        the drop action: its label and field go in there as the field list inserts them (the
        label, for the copy action, into the section above, for the link action below). */
    virtual void
    insertColumnAt(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
                   const rtl::OUString& rColumn, const Point& rLogic, sal_Int8 nAction) = 0;
    /** The section's context menu at the point (the section's pixels); its choice runs. */
    virtual void executeSectionContextMenu(
        Window& rSection,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
        const Point& rPixel) = 0;
    /** The design view got a size on the screen: what is placed beside it can be. */
    virtual void designLaidOut() = 0;
    /** Shows the property browser (on the marked objects), if it is not shown. */
    virtual void showProperties() = 0;
    /** The marks have been still for a moment: the property browser, while shown, shows
        what is marked now. */
    virtual void showMarkedProperties() = 0;
    /** An object goes active in place and takes the room: the property browser hides, if
        it is shown; true when it was. */
    virtual bool hidePropertiesWhileInPlace() = 0;

protected:
    ~IDesignHost() = default;
};
} // namespace rptui
