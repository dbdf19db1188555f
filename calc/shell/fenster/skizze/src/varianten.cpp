#include "calc/shell/fenster/skizze/varianten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/cformat.h"

namespace zv::skizze {

// ---- the window ----

CDlgQTab::CDlgQTab(QWidget* eltern) : QDialog(eltern) {
  setObjectName("CDlgQTab");
  kwxui::SetzeId(this, 200);
  setWindowTitle(QString::fromUtf8("Querschnittstabelle"));
  setModal(false);
  m_Liste = new zv::dlg::CLBQtabStd(this);
  QFont f = font();
  f.setBold(false);
  m_Liste->setFont(f);
  m_Erklaerung = new QLabel(this);
  kwxui::SetzeId(m_Erklaerung, 2040);
  m_Erklaerung->setWordWrap(true);
  m_Alt = new QLabel(this);
  kwxui::SetzeId(m_Alt, 2041);
  auto* schliessen = new QPushButton(QString::fromUtf8("Schließen"), this);
  kwxui::SetzeId(schliessen, 1);
  auto* abbruch = new QPushButton(QString::fromUtf8("Abbruch"), this);
  kwxui::SetzeId(abbruch, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(schliessen);
  knoepfe->addWidget(abbruch);
  auto* l = new QVBoxLayout(this);
  l->addWidget(m_Alt);
  l->addWidget(m_Liste, 1);
  l->addWidget(m_Erklaerung);
  l->addLayout(knoepfe);
  resize(420, 320);
  QObject::connect(schliessen, &QPushButton::clicked, this, [this] { Schliesse(false); });
  QObject::connect(abbruch, &QPushButton::clicked, this, [this] { Schliesse(true); });
  QObject::connect(m_Liste, &QListWidget::currentRowChanged, this, [this](int reihe) {
    const int zeile = m_Liste->Nummer(reihe);
    if (zeile < 0 || !ZeileGewaehlt) return;
    // Posted: the selection's own message returns first.
    QTimer::singleShot(0, this, [this, zeile] {
      if (ZeileGewaehlt) ZeileGewaehlt(zeile);
    });
  });
}

void CDlgQTab::LoescheZeilen() {
  QSignalBlocker s(m_Liste);
  m_Liste->LoescheZeilen();
}

void CDlgQTab::FuegeZeileHinzu(const std::string& text) {
  QSignalBlocker s(m_Liste);
  m_Liste->FuegeZeileHinzu(text);
}

void CDlgQTab::WaehleZeile(int zeile) {
  QSignalBlocker s(m_Liste);
  m_Liste->setCurrentRow(m_Liste->ZeileDerNummer(zeile));
}

int CDlgQTab::Zeilen() const { return m_Liste->count(); }
std::string CDlgQTab::Zeile(int i) const {
  const int reihe = m_Liste->ZeileDerNummer(i);
  return reihe >= 0 ? m_Liste->Zeile(reihe) : std::string();
}
void CDlgQTab::SetzeErklaerung(const std::string& text) { m_Erklaerung->setText(QString::fromStdString(text)); }

void CDlgQTab::SetzeAlterQuerschnitt(int form, double dh, double a, double b) {
  std::string t;
  switch (form) {
    case 0: t = zv::text::format("Alter Querschnitt : rund, Dh = %.3f m", dh); break;
    case 1: t = zv::text::format("Alter Querschnitt : quadratisch, a = %.3f m", a); break;
    case 2: t = zv::text::format("Alter Querschnitt : rechteckig, %.3f x %.3f m", a, b); break;
    default: t = zv::text::format("Alter Querschnitt : oval, %.3f x %.3f m", a, b); break;
  }
  m_Alt->setText(QString::fromStdString(t));
}

void CDlgQTab::Schliesse(bool abbruch) {
  m_Abbruch = abbruch;
  hide();
  if (Geschlossen) QTimer::singleShot(0, this, [this] {
      if (Geschlossen) Geschlossen();
    });
}

// ---- row texts ----

std::string VariantenZeile(const std::vector<std::unique_ptr<CErgebnis>>& ergebnisse, int form, double dh,
                           double a, double b, bool nebenluft) {
  std::string t;
  switch (form) {
    case 0: t = zv::text::format("Dh = %.3f m", dh); break;
    case 1: t = zv::text::format("Lw = %.3f m", a); break;
    case 2:
    case 3: t = zv::text::format("%.3f x %.3f m", a, b); break;
    default: break;
  }
  for (const auto& e : ergebnisse) {
    if (!e) continue;
    if (e->Fallcode & 1) t += "\tVL";
    else if (e->Fallcode & 2) t += "\tTL";
    if ((e->Fallcode & 8) && nebenluft) t += " NLV";
    t += e->GesamtErfuellt ? " +" : " -";
  }
  return t;
}

// ---- the view's side ----

CVariantenTabelle::CVariantenTabelle(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, QWidget* ansicht)
    : m_Doc(doc), m_Lauf(lauf), m_Ansicht(ansicht) {}

CVariantenTabelle::~CVariantenTabelle() { Schliesse(); }

void CVariantenTabelle::Schliesse() {
  if (!m_Fenster) return;
  m_Fenster->ZeileGewaehlt = nullptr;
  m_Fenster->Geschlossen = nullptr;
  m_Fenster->hide();
  m_Fenster->deleteLater();
  m_Fenster = nullptr;
  if (m_Ansicht) m_Ansicht->setFocus();
}

void CVariantenTabelle::Aktualisiere(int offen, bool automatik) {
  if (!m_Doc.ErgebnisGueltig) return;
  if (!m_Doc.Mehrfachbelegung) {
    if (automatik) return;
    if (!m_Doc.Optimieren) {
      Schliesse();
      return;
    }
    if (offen) Fuelle();
    return;
  }
  if (m_Lauf.OptiSchritteMF.empty() || m_Doc.Optimieren) {
    Schliesse();
    return;
  }
  if (offen) FuelleMF();
}

void CVariantenTabelle::Fuelle() {
  if (!m_Fenster) {
    m_Fenster = new CDlgQTab(m_Ansicht);
    m_Fenster->ZeileGewaehlt = [this](int z) {
      UebernimmVariante(z);
      if (AktualisiereAnsichten) AktualisiereAnsichten();
    };
    m_Fenster->Geschlossen = [this] { Geschlossen(); };
    m_Fenster->SetzeAlterQuerschnitt(m_Doc.OptiQuerschnittForm, m_Doc.OptiQuerschnitt[0], m_Doc.OptiQuerschnitt[1],
                                     m_Doc.OptiQuerschnitt[2]);
  }
  m_Fenster->LoescheZeilen();
  const bool nlv = m_Doc.Aufbau.m_Nebenluft.Wert != 0;
  int erste = -1;
  for (std::size_t i = 0; i < m_Lauf.OptiSchritteE.size(); ++i) {
    const zv::run::OptiSchrittE& s = *m_Lauf.OptiSchritteE[i];
    m_Fenster->FuegeZeileHinzu(VariantenZeile(s.Ergebnisse, s.Form, s.Dh, s.SeiteA, s.SeiteB, nlv));
    bool alle = !s.Ergebnisse.empty();
    for (const auto& e : s.Ergebnisse)
      if (e && !e->GesamtErfuellt) alle = false;
    if (alle && erste < 0) erste = static_cast<int>(i);
  }
  m_Fenster->show();
  const int zeile = erste < 0 ? 0 : erste;
  m_Fenster->WaehleZeile(zeile);
  UebernimmVariante(zeile);
}

void CVariantenTabelle::FuelleMF() {
  if (!m_Fenster) {
    m_Fenster = new CDlgQTab(m_Ansicht);
    m_Fenster->ZeileGewaehlt = [this](int z) {
      UebernimmVariante(z);
      if (AktualisiereAnsichten) AktualisiereAnsichten();
    };
    m_Fenster->Geschlossen = [this] { Geschlossen(); };
    m_Fenster->SetzeAlterQuerschnitt(m_Doc.OptiQuerschnittForm, m_Doc.OptiQuerschnitt[0], m_Doc.OptiQuerschnitt[1],
                                     m_Doc.OptiQuerschnitt[2]);
  }
  m_Fenster->SetzeErklaerung(
      "\"+\" erfüllt, \"-\" nicht erfüllt P = Druckbedingung, T=Temperaturbedingung, w=min. Geschwindigkeit, "
      "S=max.Schlankheit");
  m_Fenster->LoescheZeilen();
  int erste = -1;
  for (std::size_t i = 0; i < m_Lauf.OptiSchritteMF.size(); ++i) {
    const CErgebnis_MF& v = *m_Lauf.OptiSchritteMF[i];
    m_Fenster->FuegeZeileHinzu(v.QuerschnittText());
    if (erste < 0 && v.AlleErfuellt()) erste = static_cast<int>(i);
  }
  m_Fenster->show();
  const int zeile = erste < 0 ? 0 : erste;
  m_Fenster->WaehleZeile(zeile);
  UebernimmVariante(zeile);
}

namespace {

// The cross section into a section: shape, dimensions, geometry anew.
void Querschnitt(CRohr& r, int form, double dh, double a, double b) {
  r.QForm.Wert = static_cast<std::int16_t>(form);
  r.Dh.Wert = dh;
  r.SeiteA.Wert = a;
  r.SeiteB.Wert = b;
  r.BerechneGeometrie();
}

}  // namespace

void CVariantenTabelle::UebernimmVariante(int zeile) {
  if (zeile < 0) return;
  const CAufBauE& a = m_Doc.Aufbau;
  if (m_Doc.Mehrfachbelegung) {
    if (zeile >= static_cast<int>(m_Lauf.OptiSchritteMF.size())) return;
    const CErgebnis_MF& v = *m_Lauf.OptiSchritteMF[static_cast<std::size_t>(zeile)];
    if (!m_Doc.SKopf.ErgebnisMF) m_Doc.SKopf.ErgebnisMF = std::make_unique<CErgebnis_MF>();
    m_Doc.SKopf.ErgebnisMF->KopiereVon(v);
    for (auto& s : m_Doc.SchornListe)
      Querschnitt(*s, v.Form, v.Masse[0], v.Masse[1], v.Masse[2]);
    return;
  }
  if (zeile >= static_cast<int>(m_Lauf.OptiSchritteE.size())) return;
  const zv::run::OptiSchrittE& s = *m_Lauf.OptiSchritteE[static_cast<std::size_t>(zeile)];
  // The head's result list becomes exactly the variant's records: no empty
  // slot is left behind for the walks over every record.
  m_Doc.SKopf.Ergebnisse.clear();
  for (const auto& e : s.Ergebnisse) {
    if (!e) continue;
    auto kopie = std::make_unique<CErgebnis>();
    kopie->KopiereVon(*e);
    m_Doc.SKopf.Ergebnisse.push_back(std::move(kopie));
  }
  m_Doc.SKopf.AktFall = static_cast<int>(m_Doc.SKopf.Ergebnisse.size()) - 1;
  if (m_Doc.Auswahl >= static_cast<int>(m_Doc.SKopf.Ergebnisse.size())) m_Doc.Auswahl = -1;
  const bool hosenImSchorn = a.m_Hosenstueck.Wert == 2 && a.m_HosenstueckZusatz.Wert == 0;
  for (std::size_t i = hosenImSchorn ? 1 : 0; i < m_Doc.SchornListe.size(); ++i)
    Querschnitt(*m_Doc.SchornListe[i], s.Form, s.Dh, s.SeiteA, s.SeiteB);
  if (a.Strukturcode(1) != 0 && !m_Doc.VerbListe.empty() && a.m_Hosenstueck.Wert != 2)
    for (std::size_t i = a.m_Hosenstueck.Wert == 1 ? 1 : 0; i < m_Doc.VerbListe.size(); ++i)
      Querschnitt(*m_Doc.VerbListe[i], s.Form, s.Dh, s.SeiteA, s.SeiteB);
}

void CVariantenTabelle::AlterQuerschnittZurueck() {
  const CAufBauE& a = m_Doc.Aufbau;
  const int f = m_Doc.OptiQuerschnittForm;
  const double* q = m_Doc.OptiQuerschnitt;
  if (m_Doc.Mehrfachbelegung) {
    for (auto& s : m_Doc.SchornListe) Querschnitt(*s, f, q[0], q[1], q[2]);
    return;
  }
  const bool hosenImSchorn = a.m_Hosenstueck.Wert == 2 && a.m_HosenstueckZusatz.Wert == 0;
  for (std::size_t i = hosenImSchorn ? 1 : 0; i < m_Doc.SchornListe.size(); ++i)
    Querschnitt(*m_Doc.SchornListe[i], f, q[0], q[1], q[2]);
  if (a.Strukturcode(1) != 0 && !m_Doc.VerbListe.empty())
    for (std::size_t i = a.m_Hosenstueck.Wert == 1 ? 1 : 0; i < m_Doc.VerbListe.size(); ++i)
      Querschnitt(*m_Doc.VerbListe[i], f, q[0], q[1], q[2]);
}

void CVariantenTabelle::Geschlossen() {
  if (m_Fenster && m_Fenster->Abgebrochen()) AlterQuerschnittZurueck();
  Schliesse();
  m_Doc.ErgebnisGueltig = 0;
  m_Doc.Optimieren = 0;
  if (PosteBefehl) {
    auto post = PosteBefehl;
    QTimer::singleShot(0, [post] { post(40005); });
  }
}

}  // namespace zv::skizze
