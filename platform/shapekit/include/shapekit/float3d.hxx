// The 3D effects window: the 3D attributes the user sets for the marked scenes. Headless: the
// window is its model (the attributes shown and set, the colours offered), its window a plain
// one; the application fills it from the view (Update) and takes what is set (GetAttr).

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/window.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QdrModel;
class QfxItemSet;
class QfxPoolItem;

class Qvx3DWin : public Window
{
public:
    explicit Qvx3DWin(Window* pParent);
    ~Qvx3DWin() override;

    /** Shows the attributes (its own copy of them). */
    void Update(const QfxItemSet& rAttr);
    /** Puts every attribute shown or set into the set (the ids it covers). */
    void GetAttr(QfxItemSet& rAttr) const;
    /** What the user sets; shown from now on and given by GetAttr. */
    void SetAttr(const QfxPoolItem& rItem);
    /** The colour lists offer the model's colour table (names in its order). */
    void InitColorLB(const QdrModel* pModel);
    const std::vector<rtl::OUString>& GetColorNames() const { return maColorNames; }
    /** The document is loaded anew: what the window showed of it goes. */
    void DocumentReload();
    /** Whether the window follows the marked objects (its update button). */
    bool IsUpdateMode() const { return mbUpdateMode; }
    void SetUpdateMode(bool bOn) { mbUpdateMode = bOn; }

private:
    std::unique_ptr<QfxItemSet> mpAttr;
    std::vector<rtl::OUString> maColorNames;
    bool mbUpdateMode = true;
};

class Qvx3DChildWindow : public QfxChildWindow
{
public:
    Qvx3DChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                     QfxChildWinInfo* pInfo);
    static sal_uInt16 GetChildWindowId() { return 10644; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};
