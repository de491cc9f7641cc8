// A graphic handed to components and back: the component keeps a copy, which shares the
// contents, and gives it back to this library through its tunnel.
#include <guikit/graphic.hxx>

#include <cppo/implbase.hxx>
#include <cppo/tunnel.hxx>
#include <com/tav/quor/graphic/GraphicType.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>

namespace orv = com::tav::quor::orv;
namespace xgraphic = com::tav::quor::graphic;

namespace
{

// Wraps a Graphic in a reference-counted component object and gets it back out. GetXGraphic() puts
// a copy into a new OGraphic, and the Graphic constructor that takes a reference finds that object
// again through the tunnel and copies its contents.
class OGraphic final
    : public cppo::WeakImplHelper<xgraphic::XGraphic, com::tav::quor::lang::XOrvTunnel>
{
public:
    explicit OGraphic(const Graphic& rGraphic) : maGraphic(rGraphic) {}

    sal_Int8 getType() override
    {
        // There is no default label, so a compiler can warn about a new graphic type; the return
        // after the switch covers it at run time.
        switch (maGraphic.GetType())
        {
        case GRAPHIC_NONE:
        case GRAPHIC_DEFAULT:
            return xgraphic::GraphicType::EMPTY;
        case GRAPHIC_BITMAP:
            return xgraphic::GraphicType::PIXEL;
        case GRAPHIC_GDIMETAFILE:
            return xgraphic::GraphicType::VECTOR;
        }
        return xgraphic::GraphicType::EMPTY;
    }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl(rId, this);
    }
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        // Made once, on the first call, and then kept: the tunnel recognises an OGraphic by this
        // id, so it has to stay the same throughout the process.
        static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
        return s_aId;
    }

    const Graphic& get() const { return maGraphic; }

private:
    const Graphic maGraphic;
};

} // namespace

// The default constructor runs first, so an object that is no OGraphic leaves a default graphic
// and raises no error.
Graphic::Graphic(const orv::Reference<xgraphic::XGraphic>& xGraphic) : Graphic()
{
    if (const OGraphic* pGraphic = cppo::getFromTunnel<OGraphic>(xGraphic))
        *this = pGraphic->get();
}

orv::Reference<xgraphic::XGraphic> Graphic::GetXGraphic() const
{
    return new OGraphic(*this);
}
