// The bezier object bar: the command shell above a view shell while the points of a path are
// edited. It runs the path edits of the marked points (delete, rip up, segment kinds,
// smoothness, open and close) and switches the editing function between moving and inserting
// points.
#pragma once

#include <appframe/shell.hxx>

class IPolyPolygonEditorController;
class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;

namespace qd
{
class View;
class ViewShell;

/** Opens or closes the first marked path, its points unmarked: one undo step. */
void CloseFirstMarkedPath(View& rView);

class BezierObjectBar : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    BezierObjectBar(ViewShell* pViewShell, View* pView);
    ~BezierObjectBar() override;

    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    void Execute(QfxRequest& rReq);
    void GetAttrState(QfxItemSet& rSet);

private:
    /** The view while objects are marked, else the selected smart tag when it edits points. */
    IPolyPolygonEditorController* getPathEditor() const;

    static QfxInterface* pInterface;
    View* mpView;
    ViewShell* mpViewShell;
};
} // namespace qd
