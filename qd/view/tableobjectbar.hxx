// The table object bar: the command shell above a view shell while one table is marked. It hands
// the table commands to the drawing view's table controller and refreshes what they change.
#pragma once

#include <appframe/shell.hxx>

class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;

namespace qd
{
class View;
class ViewShell;

class TableObjectBar : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    TableObjectBar(ViewShell* pViewShell, View* pView);
    ~TableObjectBar() override;

    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    void Execute(QfxRequest& rReq);
    /** The controller's states; disabled without a marked table. */
    void GetState(QfxItemSet& rSet);
    /** The border and line commands: disabled, cells have no borders of their own. */
    void GetAttrState(QfxItemSet& rSet);

private:
    static QfxInterface* pInterface;
    View* mpView;
    ViewShell* mpViewShell;
};
} // namespace qd
