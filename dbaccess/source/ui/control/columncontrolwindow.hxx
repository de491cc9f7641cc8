// The column editor the column descriptor control hosts: the property page over its own
// connection, number formatter and type information; it shows no default value, format or
// name row and stores every change into the column at once.

#pragma once

#include <control/fielddesccontrol.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>

namespace dared
{

class OColumnControlWindow : public OFieldDescControl
{
public:
    OColumnControlWindow(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    ~OColumnControlWindow() override;

    /** Takes the connection's type information and auto-increment settings; none clears
        them. */
    void SetConnection(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** An OTHER type (nullable) named by token 30 of the type names, made once. */
    TOTypeInfoSP GetFallbackTypeInfo() const;

    void ShowRow(sal_uInt16 nRow) override;
    void HideRow(sal_uInt16 nRow) override;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> GetFormatter() override;
    com::tav::quor::lang::Locale GetLocale() const override { return m_aLocale; }
    void NotifyValueChanged(sal_Int32 nRow, sal_uInt16 nValueId) override;
    const TypeInfoMap& GetTypeInfoMap() const override { return m_aDestTypeInfo; }
    TOTypeInfoSP GetTypeInfoAt(sal_Int32 nPos) const override;
    bool AllowsAutoIncrementStatement() const override { return m_bAutoIncrementEnabled; }
    rtl::OUString GetAutoIncrementStatement() const override { return m_sAutoIncrementValue; }
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>
    GetDatabaseMetaData() override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> GetConnection() override
    {
        return m_xConnection;
    }

private:
    static bool IsVetoedRow(sal_uInt16 nRow);

    com::tav::quor::lang::Locale m_aLocale;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    TypeInfoMap m_aDestTypeInfo;
    TypeInfoPositions m_aDestTypeInfoIndex;
    mutable TOTypeInfoSP m_pTypeInfo;
    rtl::OUString m_sTypeNames;
    rtl::OUString m_sAutoIncrementValue;
    bool m_bAutoIncrementEnabled = true;
};

} // namespace dared
