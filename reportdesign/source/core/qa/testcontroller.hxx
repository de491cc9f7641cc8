// The designer's controller as the report model's tests stand it in: it keeps the undo actions
// it is given, its modified state and how often it was asked to redraw.
#pragma once

#include <reportmodel.hxx>

#include <uitools/undo.hxx>

namespace rpttest
{
class TestController : public rptui::IController
{
public:
    void setModified(bool b) override { bModified = b; }
    void addUndoActionAndInvalidate(QfxUndoAction* pAction) override
    {
        aUndo.AddUndoAction(pAction);
        bModified = true;
    }
    void InvalidateAll() override { ++nInvalidations; }

    QfxUndoManager aUndo{100};
    bool bModified = false;
    int nInvalidations = 0;
};
} // namespace rpttest
