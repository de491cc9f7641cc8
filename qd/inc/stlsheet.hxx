#pragma once

// The module's style sheet: graphic styles (family 2), cell styles (4), the layout styles of
// each master page (8, named layout + "~LT~" + style) and the pseudo styles (16) that stand for
// the current layout's sheets in the user interface.

#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/style.hxx>

#include <vector>

class QdStyleSheetPool;

class QdStyleSheet : public QfxStyleSheet
{
public:
    TYPEINFO_OVERRIDE();

    QdStyleSheet(const rtl::OUString& name, QfxStyleSheetBasePool& pool, QfxStyleFamily family, sal_uInt16 mask);
    QdStyleSheet(const QdStyleSheet& r);

    /** "user" + n, the first n free in the family; the sheet is not inserted into the pool. */
    static rtl::Reference<QdStyleSheet> CreateUserStyle(QfxStyleSheetBasePool& pool, QfxStyleFamily family);
    /** "cell" for family 4, "graphics" for every other. */
    static rtl::OUString GetFamilyString(QfxStyleFamily family);

    bool SupportsFollow() const override { return false; }
    bool SupportsParent() const override { return true; }
    bool SupportsClearingParent() const override { return true; }

    /** Sets the name; on success the sheet's item set inherits from the parent's and the
        sheet broadcasts a data-changed hint. An unknown parent fails (the name stays stored). */
    bool SetParent(const rtl::OUString& name) override;
    /** Also names the sheet for the automation interface after its role. */
    void SetHelpId(const rtl::OUString& helpFile, sal_uInt32 id) override;
    /** The attributes: ranges by family; a pseudo sheet answers its real layout sheet's set. */
    QfxItemSet& GetItemSet() override;
    /** Whether an inserted object or a used derived sheet listens to it. */
    bool IsReferenced() const override;
    void Notify(QfxBroadcaster& bc, const QfxHint& hint) override;

    QdStyleSheet* FindPseudoStyleSheet();
    QdStyleSheet* FindRealLayoutStyleSheet();

    rtl::OUString GetApiName() const { return maApiName.isEmpty() ? GetName() : maApiName; }
    const rtl::OUString& GetStoredApiName() const { return maApiName; }
    void SetApiName(const rtl::OUString& name) { maApiName = name; }

    /** The sheets that listen to sheet and name it as parent, in listener order. */
    static std::vector<rtl::Reference<QdStyleSheet>> CollectChildSheets(QdStyleSheet& sheet);

private:
    ~QdStyleSheet() override;
    QdStyleSheetPool* GetQdPool();

    rtl::OUString maApiName;
};
