#include "calc/dialogs/abgas/luftleitung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/dialogs/raum/raumbild.h"
#include "calc/plant/supply/verbluft.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

CDlgVLuftLeitung::CDlgVLuftLeitung(QWidget* parent, CVerbLuft* leitung, CModul* kopie)
    : CDlgZeta(parent, &leitung->Widerstaende, kopie, 507), leitung_(leitung) {
  // The duct is the edited object: its value changes recompute the duct,
  // its range test covers the geometry and the fittings.
  Objekt = leitung;
  HilfeId = 181;
  Maske = 193;
  Variante = 233;

  auto* geo = NeueGruppe(1273, "Geometrie");
  auto* g = new QGridLayout(geo);
  int r = 0;
  auto zeile = [&](QWidget* a, QWidget* b, QWidget* c = nullptr) {
    g->addWidget(a, r, 0);
    g->addWidget(b, r, 1);
    if (c) g->addWidget(c, r, 2);
    ++r;
  };
  zeile(NeuesLabel(0, "&gestreckte Länge", geo), NeuesEdit(1127, geo), NeueEinheit(1262, geo));
  auto* form = NeueCombo(1249, geo);
  zeile(NeuesLabel(0, "&Querschnittsform", geo), form);
  zeile(NeuesLabel(1250, "&Durchmesser", geo), NeuesEdit(1251, geo), NeueEinheit(1252, geo));
  zeile(NeuesLabel(1253, "lichte Weite &2", geo), NeuesEdit(1254, geo), NeueEinheit(1255, geo));
  zeile(NeuesLabel(0, "&mittlere Rauhigkeit", geo), NeuesEdit(1256, geo), NeueEinheit(1257, geo));
  zeile(NeuesLabel(0, "Zu&lufttemperatur", geo), NeuesEdit(1258, geo), NeueEinheit(1259, geo));
  zeile(NeuesLabel(0, "Summe Zeta", geo), NeuesEdit(1260, geo));
  // The picture of the line (the opener sets its number: 62 room, 63
  // connecting piece, 64 chimney section) from the picture table.
  auto* bild = NeuesLabel(1641, QString(), geo);
  bild->setFixedSize(200, 150);
  g->addWidget(bild, 0, 3, r, 1, Qt::AlignRight | Qt::AlignTop);
  g->setColumnStretch(3, 1);

  // Group 1272 holds the geometry and every group of the resistances page.
  auto* rahmen = NeueGruppe(1272, "Verbrennungsluftleitung");
  auto* innen = new QVBoxLayout(rahmen);
  innen->addWidget(geo);
  if (QLayout* alt = layout()) {
    while (QLayoutItem* it = alt->takeAt(0)) {
      if (QWidget* w = it->widget()) {
        innen->addWidget(w);
        delete it;
      } else if (QLayout* l = it->layout()) {
        innen->addLayout(l);
      } else {
        delete it;
      }
    }
    delete alt;
  }
  innen->addStretch(1);
  (new QVBoxLayout(this))->addWidget(rahmen);
  SetBlauerText(1272);
  SetBlauerText(1273);
  resize(720, 600);

  connect(form, qOverload<int>(&QComboBox::activated), this, [this] { FormAnwenden(); });
  // A fitting chosen from the list changes its row after the page's own
  // handling; the sum follows.
  for (int i = 0; i < 4; ++i)
    if (auto* c = Element<CMyComboBox>(this, 1145 + i))
      connect(c, qOverload<int>(&QComboBox::activated), this, [this] {
        ZetaSummeAktualisieren();
        Laden();
      });
}

void CDlgVLuftLeitung::OnInitDialog() {
  CDlgZeta::OnInitDialog();
  init_ = true;
  CVerbLuft& l = *leitung_;
  BindeLeitungswerte(l);
  if (auto* s = Element<CParsedEdit>(this, 1260)) s->SetzeNurLesen(true);
  // The sum follows the rows at once (set by the program), whether or not
  // the plant's results are valid.
  l.ZetaSumme.Status = 2;
  auto* form = Element<CMyComboBox>(this, 1249);
  form->clear();
  // The translated texts when a language is set, else the list's own.
  const char* const formen[] = {"rund", "quadratisch", "rechteckig"};
  for (int i = 0; i < 3; ++i)
    form->addItem(SprachKennzeichen().empty() || Text(196 + i).isEmpty() ? QString::fromUtf8(formen[i])
                                                                         : Text(196 + i));
  init_ = false;
  Laden();
  FormAnwenden();
}

bool CDlgVLuftLeitung::DatenAustausch(bool speichern) {
  CDlgZeta::DatenAustausch(speichern);
  auto* form = Element<CMyComboBox>(this, 1249);
  if (!form) return true;
  if (speichern) {
    if (form->currentIndex() >= 0) leitung_->Form.Wert = static_cast<std::int16_t>(form->currentIndex());
  } else if (form->count() > 0) {
    const QSignalBlocker sperre(form);
    form->setCurrentIndex(std::clamp<int>(leitung_->Form.Wert, 0, form->count() - 1));
  }
  return true;
}

void CDlgVLuftLeitung::FormAnwenden() { WendeLeitungsformAn(*leitung_); }

void CDlgVLuftLeitung::ZetaSummeAktualisieren() {
  // The rows' coefficients; the transitions to the areas around the duct
  // come with the calculation, which sets the sum again.
  leitung_->ZetaSumme.Wert = leitung_->Widerstaende.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0);
}

int CDlgVLuftLeitung::OnWertGeaendert(int id, CWerte* wert) {
  const int e = CDlgZeta::OnWertGeaendert(id, wert);
  CZeta& z = leitung_->Widerstaende;
  for (int i = 0; i < 4; ++i)
    if (wert == &z.Eintrag[i].Anzahl || wert == &z.Eintrag[i].Zeta || wert == &z.Eintrag[i].Winkel) {
      ZetaSummeAktualisieren();
      Laden();
      break;
    }
  return e;
}

int CDlgVLuftLeitung::OnAuswahl(CWerte* wert) {
  if (wert != &leitung_->Rauhigkeit) return CDlgZeta::OnAuswahl(wert);
  Speichern();
  CDlgRauhAus dlg(this);
  if (dlg.exec() == QDialog::Accepted) {
    leitung_->Rauhigkeit.Wert = dlg.Rauhigkeit;
    leitung_->Rauhigkeit.Status = 2;
  }
  Laden();
  return 1;
}

void CDlgVLuftLeitung::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  const int status = PruefeWerte();
  leitung_->EingabeStatus = status;
  leitung_->Widerstaende.EingabeStatus = status;
  CZvnDialog::DialogSchliessen();
}

void CDlgVLuftLeitung::paintEvent(QPaintEvent* e) {
  CDlgZeta::paintEvent(e);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  ZeichneTabellenBild(p, this, 1641, leitung_->Bildnummer);
}

void CDlgVLuftLeitung::showEvent(QShowEvent* e) {
  CDlgZeta::showEvent(e);
  // The room page or the section may have changed the duct meanwhile.
  if (!init_) {
    Laden();
    FormAnwenden();
  }
}

}  // namespace zv::dlg
