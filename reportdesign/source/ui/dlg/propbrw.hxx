// The report designer's property browser: the designer's pane listing the properties of the
// selected report element (or section, or the report) as the report inspector's model and
// geometry handler describe them, each with an editor that writes it back.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/tabctrl.hxx>
#include <uitools/accelerator.hxx>

#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/inspection/LineDescriptor.hxx>
#include <com/tav/quor/inspection/XObjectInspectorModel.hxx>
#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <vector>

class QfxUndoManager;

namespace rptui
{
class OPropBrw;
class OBrowserUI;
class OInspectorContext;

/** A text editor of one line: Return or leaving it writes the value. */
class OPropertyEdit : public Edit
{
public:
    OPropertyEdit(OPropBrw& rOwner, Window* pParent, size_t nLine);
    void KeyInput(const KeyEvent& rKEvt) override;
    void GetFocus() override;
    void LoseFocus() override;

private:
    OPropBrw& m_rOwner;
    size_t m_nLine;
};

class OPropertyList : public ListBox
{
public:
    OPropertyList(OPropBrw& rOwner, Window* pParent, size_t nLine);
    void Select() override;

private:
    OPropBrw& m_rOwner;
    size_t m_nLine;
};

class OPropBrw : public Window
{
public:
    OPropBrw(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OPropBrw() override;

    using Objects = std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>>;

    /** Shows the object's properties: a report component, a section or the report; with the
        report's row set and connection for the data field's columns. */
    void inspect(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xObject,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** Shows the properties the objects have in common: a value where all have the same, an
        empty line where they differ; a value set goes to every object in one undo step. */
    void inspect(
        const Objects& rObjects,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** The object shown; empty when several or none are. */
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& getInspected() const
    {
        return m_xInspected;
    }
    const Objects& getInspectedObjects() const { return m_aInspected; }
    /** The undo manager that makes a value set on several objects one step. */
    void setUndoManager(QfxUndoManager* pUndo) { m_pUndo = pUndo; }
    /** Writes the line's editor text through the handler; a veto puts the value back and
        says why in the status line. */
    void commitLine(size_t nLine);
    /** The lines' property names, in the order shown. */
    std::vector<rtl::OUString> lineNames() const;
    /** The implementation names of the handlers the shown object was given to. */
    std::vector<rtl::OUString> inspectingHandlers() const;
    Window* lineEditor(const rtl::OUString& rName) const;
    const rtl::OUString& getStatus() const { return m_sStatus; }

    /** The line's button: the dialog of the handler that offers the line (formula,
        character, area, filter), what it gives written through the handler. */
    void runLineButton(size_t nLine);
    PushButton* lineButton(const rtl::OUString& rName) const;

    /** The page of lines shown ("General", "Data"): the one chosen last where the shown
        object has lines on it, else its first. */
    rtl::OUString currentPage() const;
    /** The page to show from now on, whenever the shown object has lines on it. */
    void setPage(const rtl::OUString& rPage);
    /** The pages of the shown object in order; none when its lines are on one page. */
    const std::vector<rtl::OUString>& pageNames() const { return m_aPages; }
    TabControl& getPageTabs() const { return *m_pPageTabs; }
    /** Whether the line is on the page shown. */
    bool isLineShown(const rtl::OUString& rName) const;

    void enableLine(const rtl::OUString& rName, bool bEnable);
    void rebuildLine(const rtl::OUString& rName);

    /** The designer's keys (Ctrl+S, Ctrl+W ...) work here too, the line being typed in written
        first; the keys that edit a line's text stay the line's. */
    void setFrameKeys(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);

    void Resize() override;
    long PreNotify(NotifyEvent& rEvent) override;

private:
    struct Line
    {
        rtl::OUString sName;
        /** The handler that offers the line. */
        com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler> xHandler;
        /** The same property's handlers of the further objects shown. */
        std::vector<com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>>
            aOthers;
        com::tav::quor::inspection::LineDescriptor aDescriptor;
        std::unique_ptr<FixedText> pLabel;
        std::unique_ptr<Window> pEditor;
        std::unique_ptr<PushButton> pButton;
        rtl::OUString sShown;
    };
    /** Editors replaced while one of them may still be running its own handler. */
    std::vector<std::unique_ptr<Window>> m_aRetiredEditors;
    void clearLines();
    void buildLines();
    /** The line's editor for its descriptor: a list of its entries, else a text field. */
    void makeEditor(Line& rLine, size_t nLine);
    /** The handler's lines not yet shown, less the names another handler supersedes. */
    void collectLines(
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>& x,
        const std::vector<rtl::OUString>& rSuperseded, std::vector<Line>& rLines);
    void showValue(Line& rLine);
    /** The value's text as the line shows it. */
    rtl::OUString
    shownText(const Line& rLine,
              const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>& x)
        const;
    void disposeOtherHandlers();
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>
    makeHandler(const char16_t* pService) const;
    /** Writes the value through one handler and tells it when the property actuates others. */
    void writeThrough(
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>& x,
        const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue);
    rtl::OUString editorText(const Line& rLine) const;
    void layout();
    void writeLine(size_t nLine, const com::tav::quor::orv::Any& rValue);
    DECL_LINK(OnLineButton, Button*);
    DECL_LINK(OnPageActivated, TabControl*);
    bool isShown(const Line& rLine) const;
    /** The pages of the lines built, and the tabs to choose among them. */
    void buildPages();

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    rtl::Reference<OInspectorContext> m_xInspectorContext;
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorModel> m_xModel;
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler> m_xHandler;
    /** A chart's data lines (master and detail fields, row limit). */
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler> m_xChartHandler;
    /** The control model's lines, through the office's form component handler. */
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>
        m_xComponentHandler;
    /** The geometry handlers of the objects after the first, while several are shown. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>>
        m_aOtherHandlers;
    /** The handlers the shown object was given to, whose lines are shown. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>>
        m_aInspecting;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> m_xInspected;
    Objects m_aInspected;
    QfxUndoManager* m_pUndo = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<OBrowserUI> m_xUI;
    std::vector<Line> m_aLines;
    std::unique_ptr<qvt::AcceleratorExecute> m_pFrameKeys;
    std::unique_ptr<FixedText> m_pStatusLine;
    std::unique_ptr<TabControl> m_pPageTabs;
    /** The categories of the lines shown, in order, while there are several. */
    std::vector<rtl::OUString> m_aPages;
    rtl::OUString m_sWantedPage;
    rtl::OUString m_sStatus;
    bool m_bCommitting = false;
};
} // namespace rptui
