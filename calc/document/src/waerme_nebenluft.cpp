// The heat generator's own secondary-air device (the draught diverter of a
// gas appliance without fan) is a CNebenLuft; the heat generator reaches it
// through the plant module's WaermeNebenluft seam, which this adapter
// fills. The document registers it before it builds its first heat
// generator.
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"

namespace {

class WaermeNebenluftGeraet : public zv::plant::WaermeNebenluft {
 public:
  void Serialize(zv::archive::ArchiveWriter& ar) const override { m_Geraet.Serialize(ar); }
  void Serialize(zv::archive::ArchiveReader& ar, int version) override { m_Geraet.Serialize(ar, version); }
  void SetzeFlag(int flag) override { m_Geraet.Geraet = flag; }
  CAbgasZustand* Berechne(CAbgasZustand* zustand, int lastfall, int fallindex, int modus, double flaeche,
                          void*, CAufBauE* aufbau) override {
    m_Geraet.Aufbau = aufbau;
    m_Geraet.SetzeFolgeFlaeche(flaeche);
    return m_Geraet.BerechneModul(zustand, lastfall, fallindex, nullptr, modus);
  }
  void VerwerfeLetztenFall() override { m_Geraet.VerwerfeLetztenFall(); }
  void UebernehmeAlsFall(int fall) override { m_Geraet.UebernehmeAlsFall(fall); }
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override { m_Geraet.StoffwertZeilen(zeilen, abschnitt); }
  double Fallwert(int fall) const override {
    if (fall < 0 || fall >= static_cast<int>(m_Geraet.Reihe1.size())) return 0.0;
    return m_Geraet.Reihe1[static_cast<std::size_t>(fall)]->ZugGeraet;
  }

 private:
  CNebenLuft m_Geraet;
};

std::unique_ptr<zv::plant::WaermeNebenluft> NeueWaermeNebenluft() {
  return std::make_unique<WaermeNebenluftGeraet>();
}

}  // namespace

void RegistriereWaermeNebenluft() {
  if (zv::plant::GetNebenluftFabrik() == nullptr) zv::plant::SetzeNebenluftFabrik(&NeueWaermeNebenluft);
}
