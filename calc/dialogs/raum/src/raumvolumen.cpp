#include "calc/dialogs/raum/raumvolumen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc/dialogs/raum/bausteine.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

// One row of label, edit and unit in a grid.
void Zeile(QGridLayout* g, int r, QWidget* links, QWidget* edit, QWidget* einheit) {
  g->addWidget(links, r, 0);
  g->addWidget(edit, r, 1);
  if (einheit) g->addWidget(einheit, r, 2);
}

QHBoxLayout* Knoepfe(CKWXDialog* d) {
  auto* k = new QHBoxLayout;
  k->addStretch();
  k->addWidget(d->ErzeugeKnopf(Q("Über&nahme"), kwxui::IDOK));
  k->addWidget(d->ErzeugeKnopf(Q("Abbrechen"), kwxui::IDCANCEL));
  k->addWidget(d->ErzeugeKnopf(Q("Hilfe"), 32773));
  return k;
}

}  // namespace

// ---- Room volume ----

CDlgErmRVolumen::CDlgErmRVolumen(QWidget* eltern) : CZvnDialog(IDD, eltern, nullptr, EigenerPrompt) {
  Objekt = &Raum;
  HilfeId = 207;
  KeineSkalierung = true;  // laid out by Qt, fits any screen
  setWindowTitle(Q("Ermitteln Raumvolumen"));
  m_Laenge = WertEdit(this, 1218);
  m_Breite = WertEdit(this, 1219);
  m_Flaeche = WertEdit(this, 1220);
  m_Hoehe = WertEdit(this, 1222);
  m_Volumen = WertEdit(this, 1221, true);
  m_Direkt = Schalter(this, "- &Grundfläche", IDC_FLAECHE_DIREKT);
  auto* g = new QGridLayout;
  Zeile(g, 0, Text(this, "Raum - &Länge"), m_Laenge, Text(this, "m"));
  Zeile(g, 1, Text(this, "- &Breite"), m_Breite, Text(this, "m"));
  Zeile(g, 2, m_Direkt, m_Flaeche, Text(this, "m²"));
  Zeile(g, 3, Text(this, "- &Höhe"), m_Hoehe, Text(this, "m"));
  Zeile(g, 4, Text(this, "- &Volumen"), m_Volumen, Text(this, "m³"));
  connect(m_Direkt, &QCheckBox::clicked, this, [this] {
    WerteAustauschen(true);
    FlaecheUmschalten();
  });
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(9, 9, 9, 30);  // room for the hint line
  l->addLayout(g);
  l->addStretch();
  l->addLayout(Knoepfe(this));
  resize(330, 230);
}

void CDlgErmRVolumen::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  for (auto [edit, wert] : {std::pair{m_Laenge, &Raum.Laenge}, {m_Breite, &Raum.Breite}, {m_Flaeche, &Raum.Grundflaeche},
                            {m_Hoehe, &Raum.Hoehe}, {m_Volumen, &Raum.Volumen}}) {
    edit->SubclassWert(wert, this);
    WertAnmelden(wert);
  }
  WerteAustauschen(false);
  FlaecheUmschalten();
}

bool CDlgErmRVolumen::DatenAustausch(bool speichern) {
  if (speichern) Raum.Flaechenvorgabe = m_Direkt->isChecked() ? 1 : 0;
  else m_Direkt->setChecked(Raum.Flaechenvorgabe != 0);
  return true;
}

// Disabled edits also leave the range check (their value goes inactive).
void CDlgErmRVolumen::FlaecheUmschalten() {
  const bool direkt = Raum.Flaechenvorgabe != 0;
  m_Laenge->SetAktiv(!direkt);
  m_Breite->SetAktiv(!direkt);
  m_Flaeche->SetAktiv(direkt);
}

void CDlgErmRVolumen::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  Raum.EingabeStatus = PruefeWerte();
  if (Raum.EingabeStatus == 2) {
    kwx::messages().messageBox(zv::text::loadString(10563), "", kwx::Buttons::Ok, kwx::Icon::Warning);
    m_Hoehe->setFocus();
    return;
  }
  done(kwxui::IDOK);
}

// ---- Firebox opening ----

CDlgErmFraum::CDlgErmFraum(QWidget* eltern) : CZvnDialog(IDD, eltern, nullptr, EigenerPrompt) {
  setWindowTitle(Q("Ermitteln Feuerraumöffnung"));
  KeineSkalierung = true;
  Breite.SetBeschreibung(1218, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 1560, 0, 10560, 0.01, 3.0);
  Hoehe.SetBeschreibung(1219, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 1561, 0, 10561, 0.01, 3.0);
  Flaeche.SetBeschreibung(1220, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 1562, 0, 0, 0.0, 0.0);
  m_Breite = WertEdit(this, 1218);
  m_Hoehe = WertEdit(this, 1219);
  m_Flaeche = WertEdit(this, 1220, true);
  auto* g = new QGridLayout;
  Zeile(g, 0, Text(this, "Feuerraum - &Breite"), m_Breite, EinheitText(this, 1560, "m"));
  Zeile(g, 1, Text(this, "- &Höhe"), m_Hoehe, EinheitText(this, 1561, "m"));
  Zeile(g, 2, Text(this, "- &Fläche"), m_Flaeche, EinheitText(this, 1562, "m²"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(9, 9, 9, 30);  // room for the hint line
  l->addLayout(g);
  l->addStretch();
  l->addLayout(Knoepfe(this));
  resize(330, 170);
}

void CDlgErmFraum::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  for (auto [edit, wert] : {std::pair{m_Breite, &Breite}, {m_Hoehe, &Hoehe}, {m_Flaeche, &Flaeche}}) {
    edit->SubclassWert(wert, this);
    WertAnmelden(wert);
  }
  WerteAustauschen(false);
}

int CDlgErmFraum::OnWertGeaendert(int controlId, CWerte* wert) {
  const int r = CZvnDialog::OnWertGeaendert(controlId, wert);
  Flaeche.Wert = Breite.Wert * Hoehe.Wert;
  WerteAustauschen(false);
  return r;
}

}  // namespace zv::dlg
