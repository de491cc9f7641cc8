// The report's drawing model: one drawing page per section, the undo environment that listens
// to the report, and the controller that receives what the environment records.
#pragma once

#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <orv/Reference.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdpage.hxx>

#include <memory>
#include <unordered_map>
#include <vector>

class QfxUndoAction;

namespace rptui
{
class OXUndoEnvironment;

/** What the report model needs of the controller that edits it: the modified state and the
    undo manager the environment's actions go to. The designer's controller implements it. */
class IController
{
public:
    virtual ~IController() = default;
    virtual void setModified(bool bModified) = 0;
    /** Takes ownership of the action. */
    virtual void addUndoActionAndInvalidate(QfxUndoAction* pAction) = 0;
    virtual void InvalidateAll() = 0;
    /** The connection to the report's data; empty while not connected. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> getConnection() const
    {
        return {};
    }
};

class OReportModel;

/** The drawing shape a report component of the service is made over: a custom shape for
    report shapes, a control shape for the four controls, an embedded object's shape for the
    rest. */
rtl::OUString drawingShapeTypeOf(const rtl::OUString& rServiceName);

class OReportPage : public QdrPage
{
public:
    TYPEINFO_OVERRIDE();

    OReportPage(OReportModel& rModel,
                const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
                bool bMasterPage = false);
    ~OReportPage() override;

    /** A copy shows no section. */
    QdrPage* Clone() const override;

    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& getSection() const
    {
        return m_xSection;
    }

    void setSpecialMode() { m_bSpecialInsertMode = true; }
    bool getSpecialMode() const { return m_bSpecialInsertMode; }
    /** Takes the objects inserted in special mode off the page again (they are not deleted). */
    void resetSpecialMode();

    /** The position of the component's drawing object; the object count when it has none here. */
    sal_uInt32
    getIndexOf(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent);
    void removeQdrObject(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent);
    /** Puts a new drawing object for the component on the page, as the section's shape
        container does when the component is added; nothing when it has one here already. */
    void addComponentObject(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xComponent);
    void
    insertObject(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent);

    void NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos = QDR_APPEND,
                         const QdrInsertReason* pReason = nullptr) override;
    /** Tells the section the object's component left it; the object is returned, not deleted. */
    QdrObject* RemoveObject(sal_uInt32 nPos) override;
    QdrObject* NbcRemoveObject(sal_uInt32 nPos) override;
    QdrObject* NbcReplaceObject(QdrObject* pObj, sal_uInt32 nPos) override;
    void Clear() override;

protected:
    /** The section's shape container. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createOrvPage() override;

private:
    OReportPage(const OReportPage& rSource);

    OReportModel& m_rModel;
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> m_xSection;
    bool m_bSpecialInsertMode = false;
    // identities only; emptied on reset so that a later object at the same address never matches
    std::vector<QdrObject*> m_aTemporaryObjectList;
    // The drawing object of each component on the page, so that finding one does not scan
    // the page (a section of n controls would cost n² to fill).
    std::unordered_map<const com::tav::quor::orv::XInterface*, QdrObject*> m_aObjectOfComponent;

    void rememberComponentObject(QdrObject* pObj);
    void keepComponentGeometry();
    void forgetComponentObject(const QdrObject* pObj);
};

class OReportModel : public QdrModel
{
public:
    TYPEINFO_OVERRIDE();

    /** pReportDefinition may be null; the definition owns the model, not the other way. */
    explicit OReportModel(com::tav::quor::report::XReportDefinition* pReportDefinition);
    ~OReportModel() override;
    OReportModel(const OReportModel&) = delete;
    OReportModel& operator=(const OReportModel&) = delete;

    void attachController(IController& rController) { m_pController = &rController; }
    /** Forgets definition and controller, clears the undo buffer and the environment. */
    void detachController();
    IController* getController() const { return m_pController; }

    OXUndoEnvironment& GetUndoEnv() { return *m_pUndoEnv; }

    void SetModified(bool bModified);
    void SetChanged(bool bChanged = true) override;

    QdrPage* AllocPage(bool bMasterPage) override;

    /** A page for the section, appended, with the section registered for undo. */
    OReportPage*
    createNewPage(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    /** The first report page showing the section; null when there is none. */
    OReportPage*
    getPage(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    OReportPage* RemovePage(sal_uInt16 nPgNum) override;

    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>
    getReportDefinition() const;
    /** The drawing model of a report definition of this model's library; empty for any other
        object. */
    static std::shared_ptr<OReportModel> fromReportDefinition(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport);

    /** The numbering of the page style in use (plain numbers without a report). */
    sal_Int32 GetPageNumType() const override;

    /** The report component of the service over the drawing shape, which it takes over
        (xShape is empty afterwards); nOrientation is a fixed line's. Empty for an empty shape
        or without a report definition; RuntimeException when the component did not take the
        shape. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    createShape(const rtl::OUString& rServiceName,
                com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                sal_Int32 nOrientation);

private:
    OXUndoEnvironment* m_pUndoEnv;
    IController* m_pController = nullptr;
    com::tav::quor::report::XReportDefinition* m_pReportDefinition;
};

/** The report's first page style, in its family's order, that is in use; empty when none. */
com::tav::quor::orv::Reference<com::tav::quor::style::XStyle> getUsedStyle(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport);

/** A group's sections and switches, as values the undo actions keep accessors of. */
class OGroupHelper
{
public:
    explicit OGroupHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& xGroup)
        : m_xGroup(xGroup)
    {
    }
    using MemberFunction =
        com::tav::quor::orv::Reference<com::tav::quor::report::XSection> (OGroupHelper::*)();

    const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& getGroup()
    {
        return m_xGroup;
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getHeader()
    {
        return m_xGroup->getHeader();
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getFooter()
    {
        return m_xGroup->getFooter();
    }
    bool getHeaderOn() { return m_xGroup->getHeaderOn(); }
    bool getFooterOn() { return m_xGroup->getFooterOn(); }

    /** getHeader when the section is the group's header, else getFooter. */
    static MemberFunction getMemberFunction(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> m_xGroup;
};

class OReportHelper
{
public:
    explicit OReportHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport)
        : m_xReport(xReport)
    {
    }
    using MemberFunction =
        com::tav::quor::orv::Reference<com::tav::quor::report::XSection> (OReportHelper::*)();

    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getReportHeader()
    {
        return m_xReport->getReportHeader();
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getReportFooter()
    {
        return m_xReport->getReportFooter();
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getPageHeader()
    {
        return m_xReport->getPageHeader();
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getPageFooter()
    {
        return m_xReport->getPageFooter();
    }
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> getDetail()
    {
        return m_xReport->getDetail();
    }
    bool getReportHeaderOn() { return m_xReport->getReportHeaderOn(); }
    bool getReportFooterOn() { return m_xReport->getReportFooterOn(); }
    bool getPageHeaderOn() { return m_xReport->getPageHeaderOn(); }
    bool getPageFooterOn() { return m_xReport->getPageFooterOn(); }

    /** The accessor that yields the section: report header, page header, page footer, detail,
        else the report footer. */
    static MemberFunction getMemberFunction(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
};

} // namespace rptui
