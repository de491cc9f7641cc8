// Tab dialogs over item sets: pages are created when first shown, reset from the dialog's
// input set, asked to leave (with the exchange set) when the user switches, and fill the
// output set when OK is pressed.

#pragma once

#include <guikit/dialog.hxx>
#include <guikit/tabctrl.hxx>
#include <itemstore/itemset.hxx>

#include <functional>
#include <map>
#include <memory>

class QfxTabPage;
typedef QfxTabPage* (*CreateTabPage)(Window* pParent, const QfxItemSet& rAttrSet);

// Answers of DeactivatePage.
inline constexpr int QFX_KEEP_PAGE = 0;
inline constexpr int QFX_LEAVE_PAGE = 1;

class QfxTabPage : public TabPage
{
public:
    QfxTabPage(Window* pParent, const QfxItemSet& rAttrSet, WinBits nStyle = 0);
    // Built from a tab page resource (guikit/dlgres.hxx).
    QfxTabPage(Window* pParent, const ResId& rResId, const QfxItemSet& rAttrSet);

    const QfxItemSet& GetItemSet() const { return mrAttrSet; }
    // With exchange support the dialog calls the set-taking ActivatePage and DeactivatePage.
    void SetExchangeSupport(bool bNew = true) { mbExchange = bNew; }
    bool HasExchangeSupport() const { return mbExchange; }

    // Puts what the user changed into the set; true when anything was put.
    virtual bool FillItemSet(QfxItemSet& rSet);
    virtual void Reset(const QfxItemSet& rSet);
    using TabPage::ActivatePage;
    using TabPage::DeactivatePage;
    virtual void ActivatePage(const QfxItemSet& rSet);
    // QFX_LEAVE_PAGE lets the user leave; QFX_KEEP_PAGE keeps the page.
    virtual int DeactivatePage(QfxItemSet* pSet);
    virtual void PageCreated(QfxItemSet aSet);

private:
    const QfxItemSet& mrAttrSet;
    bool mbExchange = false;
};

class QfxTabDialog : public TabDialog
{
public:
    // pItemSet may be null (then the pages see an empty set of the pool given by the first
    // page's set).
    QfxTabDialog(Window* pParent, const QfxItemSet* pItemSet, QfxItemPool& rPool);
    QfxTabDialog(Window* pParent, const ResId& rResId, const QfxItemSet* pItemSet,
                 QfxItemPool& rPool);
    ~QfxTabDialog() override;

    void AddTabPage(sal_uInt16 nId, const rtl::OUString& rText, CreateTabPage pFunc);
    // A creator that knows more than the parent and the set (whose pages another object makes).
    using PageCreator = std::function<QfxTabPage*(Window* pParent, const QfxItemSet& rSet)>;
    void AddTabPage(sal_uInt16 nId, const rtl::OUString& rText, PageCreator aCreator);
    void RemoveTabPage(sal_uInt16 nId);
    void SetCurPageId(sal_uInt16 nId);
    sal_uInt16 GetCurPageId() const;
    // The page if it has been created.
    QfxTabPage* GetTabPage(sal_uInt16 nId) const;

    const QfxItemSet* GetInputItemSet() const { return mpSet.get(); }
    // What the pages filled in on OK (null before).
    const QfxItemSet* GetOutputItemSet() const { return mpOutSet.get(); }

    short Execute() override;
    // Called for each page after it was created.
    virtual void PageCreated(sal_uInt16 nId, QfxTabPage& rPage);

private:
    void ImplInit();
    QfxTabPage* ImplCreate(sal_uInt16 nId);
    static long ActivateHdl(void* pThis, void*);
    static long DeactivateHdl(void* pThis, void*);
    static long OkHdl(void* pThis, void*);

    QfxItemPool& mrPool;
    std::unique_ptr<QfxItemSet> mpSet;
    std::unique_ptr<QfxItemSet> mpOutSet;
    std::unique_ptr<QfxItemSet> mpExchangeSet;
    std::map<sal_uInt16, PageCreator> maCreators;
    std::map<sal_uInt16, QfxTabPage*> maPages;
};
