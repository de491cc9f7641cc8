// The module's style sheet: graphic styles (family 2), cell styles (4), the layout styles of
// each master page (8, named layout + "~LT~" + style) and the pseudo styles (16) that stand for
// the current layout's sheets in the user interface.
#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/util/XModifyBroadcaster.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/style.hxx>

#include <memory>
#include <vector>

class QdStyleSheetPool;
class ModifyListenerForewarder;
struct QfxItemPropertyMap;

/** Besides the platform sheet, the sheet is the automation style (XStyle), with modify
    listeners and disposal. */
class QdStyleSheet : public QfxStyleSheet,
                     protected cppo::BaseMutex,
                     public cppo::ImplHelper<
                         com::tav::quor::style::XStyle, com::tav::quor::lang::XServiceInfo,
                         com::tav::quor::lang::XComponent, com::tav::quor::util::XModifyBroadcaster,
                         com::tav::quor::beans::XPropertySet, com::tav::quor::beans::XPropertyState>
{
public:
    TYPEINFO_OVERRIDE();

    QdStyleSheet(const rtl::OUString& rName, QfxStyleSheetBasePool& rPool, QfxStyleFamily eFamily,
                 sal_uInt16 nMask);
    QdStyleSheet(const QdStyleSheet& rSource);

    /** "user" + n, the first n free in the family; the sheet is not inserted into the pool. */
    static rtl::Reference<QdStyleSheet> CreateUserStyle(QfxStyleSheetBasePool& rPool,
                                                        QfxStyleFamily eFamily);
    /** "cell" for family 4, "graphics" for every other. */
    static rtl::OUString GetFamilyString(QfxStyleFamily eFamily);

    /** As the base; a loaded sheet loses mask bit 0x2000. */
    bool Load(QvStream& rStream, sal_uInt16 nVersion) override;

    bool SupportsFollow() const override { return false; }
    bool SupportsParent() const override { return true; }
    bool SupportsClearingParent() const override { return true; }

    /** Sets the name; on success the sheet's item set inherits from the parent's and the
        sheet broadcasts a data-changed hint. An unknown parent fails (the name stays stored). */
    bool SetParent(const rtl::OUString& rName) override;
    /** Also names the sheet for the automation interface after its role. */
    void SetHelpId(const rtl::OUString& rHelpFile, sal_uInt32 nId) override;
    /** The attributes: ranges by family; a pseudo sheet answers its real layout sheet's set. */
    QfxItemSet& GetItemSet() override;
    /** Whether an inserted object or a used derived sheet listens to it. */
    bool IsReferenced() const override;
    void Notify(QfxBroadcaster& rBc, const QfxHint& rHint) override;

    /** Adjusts a set about to be applied to an outline layout sheet (or its pseudo sheet) to
        the set's font height: bullet width, indents and spacing are scaled by the ratio of the
        new height to this sheet's. With onlyMissingItems items the set has are kept. */
    void ScaleToFontHeight(QfxItemSet& rSet, bool bOnlyMissingItems);

    QdStyleSheet* FindPseudoStyleSheet();
    QdStyleSheet* FindRealLayoutStyleSheet();

    rtl::OUString GetApiName() const { return maApiName.isEmpty() ? GetName() : maApiName; }
    const rtl::OUString& GetStoredApiName() const { return maApiName; }
    void SetApiName(const rtl::OUString& rName) { maApiName = rName; }

    /** The sheets that listen to sheet and name it as parent, in listener order. */
    static std::vector<rtl::Reference<QdStyleSheet>> CollectChildSheets(QdStyleSheet& rSheet);

    // XInterface: the automation interfaces first, then the platform sheet's. The release
    // that would drop the last reference of a sheet not yet disposed disposes it first.
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    // XNamed, XStyle (under the user-interface mutex; disposed exception once disposed)
    rtl::OUString getName() override;
    /** Renames a user-defined sheet; others ignore it. */
    void setName(const rtl::OUString& rName) override;
    bool isUserDefined() override;
    bool isInUse() override;
    /** The parent's automation name, or empty. */
    rtl::OUString getParentStyle() override;
    /** For a user-defined sheet: the parent by automation name (empty: none); an unknown name
        throws no-such-element. */
    void setParentStyle(const rtl::OUString& rName) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    /** The style properties: name, which id, type, flags and member of each, built once and
        ended by an entry with an empty name. */
    static const QfxItemPropertyMap* GetStylePropertyMap();
    /** The first entry of that name, or null. */
    static const QfxItemPropertyMap* FindStylePropertyEntry(const rtl::OUString& rName);

    // XPropertySet (under the user-interface mutex; the listener calls accept and ignore)
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            rListener) override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            rListener) override;
    void addVetoableChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            rListener) override;
    void removeVetoableChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            rListener) override;

    // XPropertyState
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyState>
    getPropertyStates(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

    // XComponent
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& rListener)
        override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& rListener)
        override;

    // XModifyBroadcaster: listeners hear of every hint the sheet broadcasts
    void addModifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>& rListener)
        override;
    void removeModifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>& rListener)
        override;

    // XTypeProvider
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Sequence<sal_Int8> getImplementationId() override;

    /** Tells every modify listener `modified` (a listener that reports itself disposed is
        dropped). */
    void NotifyModifyListeners();
    bool IsDisposed() const { return mbDisposed; }
    /** Throws the disposed exception once the sheet is disposed. */
    void ThrowIfDisposed();

protected:
    /** Releases the sheet's tie to its pool: automation calls fail from now on. */
    virtual void OnDispose();

    friend class QdStyleSheetPool;
    /** Drops the attributes while the item pool they live in still exists. */
    void ReleaseItemSet();

private:
    ~QdStyleSheet() override;
    QdStyleSheetPool* GetQdPool();
    com::tav::quor::beans::PropertyState GetPropertyStateOf(const rtl::OUString& rName);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> Self();

    // counted, so that a sheet held past its document finds the pool; null once disposed
    rtl::Reference<QdStyleSheetPool> mxPool;
    rtl::OUString maApiName;
    cppo::OInterfaceContainerHelper maModifyListeners{m_aMutex};
    cppo::OInterfaceContainerHelper maEventListeners{m_aMutex};
    std::unique_ptr<ModifyListenerForewarder> mpModifyListenerForewarder;
    bool mbDisposed = false;
    bool mbInDispose = false;
};
