#include "quote/gaeb/projektdialoge/adressbibliothek.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>

#include "calc/tables/soundex.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_datenbank.h"

namespace qgaeb {

namespace {

// The 14 address texts (buffers 2-15) and their columns; ANSPRECH is a memo.
const char* const kSpalten[14] = {"KUNDENNR", "MATCH",   "ANREDE",  "NAME1", "NAME2", "STRASSE", "PLZ",
                                  "ORT",      "TELEFON", "TELEFAX", "HANDY", "EMAIL", "URL",     "ANSPRECH"};

std::string Getrimmt(std::string s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// What the user reads for each column in the questions below.
const char* const kNamen[14] = {"Kundennummer", "Matchcode", "Anrede",  "Name 1", "Name 2",  "Straße",
                                "PLZ",          "Ort",       "Telefon", "Telefax", "Handy", "E-Mail",
                                "Internet",     "Ansprechpartner"};

// The 13 texts of an address after its number (buffers 3-15).
using Angaben = std::array<std::string, 13>;

// Each customer's address as this program last read it from the table or
// wrote it there, by table and customer number: a later store compares the
// table's row with it, so that what another program changed meanwhile is
// noticed and kept.
std::map<std::pair<std::string, std::string>, Angaben>& Geladen() {
  static std::map<std::pair<std::string, std::string>, Angaben> geladen;
  return geladen;
}

Angaben Zeile(CTabAdresse& t) {
  Angaben a;
  for (int i = 1; i < 14; ++i) a[i - 1] = t.FeldTextGetrimmt(kSpalten[i]);
  return a;
}

Angaben Eingabe(const std::string (&f)[15]) {
  Angaben a;
  for (int i = 1; i < 14; ++i) a[i - 1] = Getrimmt(f[i + 1]);
  return a;
}

bool Fragen(const std::string& text) {
  return kwx::messages().messageBox(text, {}, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes;
}

CTabAdresse* Adressen() {
  CPrjDatenbank& db = g_PrjDatenbank;
  db.OeffneAdressen(true);
  CTabAdresse* t = db.m_pAdressen.get();
  return t && t->IstOffen() ? t : nullptr;
}

}  // namespace

CDlgAdresseWaehlen::CDlgAdresseWaehlen(QWidget* eltern, CTabAdresse& tabelle, const std::string& kundenNr)
    : CKWXDialog(0, eltern, nullptr, 0), m_Tabelle(tabelle), m_strKundenNr(Getrimmt(kundenNr)) {
  setWindowTitle(QString::fromUtf8("Adresse übernehmen"));
  auto* l = new QVBoxLayout(this);
  m_Suche = new QLineEdit;
  kwxui::SetzeId(m_Suche, 1001);
  m_Suche->setPlaceholderText("Name");
  l->addWidget(m_Suche);
  m_Liste = new QTableWidget(0, 4);
  kwxui::SetzeId(m_Liste, 1000);
  m_Liste->setHorizontalHeaderLabels({"Kundennr.", "Matchcode", "Name", "Ort"});
  m_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Liste->setSelectionMode(QAbstractItemView::SingleSelection);
  m_Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_Liste->verticalHeader()->setVisible(false);
  m_Liste->horizontalHeader()->setStretchLastSection(true);
  m_Liste->setMinimumSize(560, 260);
  l->addWidget(m_Liste, 1);
  auto* knoepfe = new QHBoxLayout;
  auto* empf = new QPushButton(QString::fromUtf8("Berechnungs&empfänger"));
  kwxui::SetzeId(empf, 1010);
  auto* stand = new QPushButton("&Standort");
  kwxui::SetzeId(stand, 1011);
  knoepfe->addWidget(empf);
  knoepfe->addWidget(stand);
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  l->addLayout(knoepfe);
  connect(empf, &QPushButton::clicked, this, [this] { Beenden("0"); });
  connect(stand, &QPushButton::clicked, this, [this] { Beenden("1"); });
  connect(m_Suche, &QLineEdit::textEdited, this, [this] { OnSuchen(); });
  connect(m_Liste, &QTableWidget::cellDoubleClicked, this, [this] { Beenden("0"); });
}

void CDlgAdresseWaehlen::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  Fuellen();
}

void CDlgAdresseWaehlen::Fuellen() {
  m_Liste->setRowCount(0);
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  int auswahl = 0;
  try {
    t->selectTag("NAME1");
    for (bool ok = t->top(); ok; ok = t->skip()) {
      if (t->deleted()) continue;
      const int z = m_Liste->rowCount();
      m_Liste->insertRow(z);
      const std::string nr = Getrimmt(m_Tabelle.FeldText("KUNDENNR"));
      if (!m_strKundenNr.empty() && nr == m_strKundenNr) auswahl = z;
      const std::string werte[4] = {nr, m_Tabelle.FeldTextGetrimmt("MATCH"), m_Tabelle.FeldTextGetrimmt("NAME1"),
                                    m_Tabelle.FeldTextGetrimmt("ORT")};
      for (int s = 0; s < 4; ++s) m_Liste->setItem(z, s, new QTableWidgetItem(QString::fromStdString(werte[s])));
      m_Liste->item(z, 0)->setData(Qt::UserRole, static_cast<qlonglong>(t->recno()));
    }
  } catch (const zv::xbase::Error& e) {
    ZeigeDbFehler(e);
  }
  if (m_Liste->rowCount() > 0) m_Liste->selectRow(auswahl);
}

void CDlgAdresseWaehlen::OnSuchen() {
  const QString suche = m_Suche->text().trimmed();
  for (int z = 0; z < m_Liste->rowCount(); ++z)
    if (m_Liste->item(z, 2)->text().startsWith(suche, Qt::CaseInsensitive)) {
      m_Liste->selectRow(z);
      m_Liste->scrollToItem(m_Liste->item(z, 0));
      return;
    }
}

void CDlgAdresseWaehlen::Beenden(const char* modus) {
  const int z = m_Liste->currentRow();
  if (z < 0) return;
  m_nGewaehlt = m_Liste->item(z, 0)->data(Qt::UserRole).toLongLong();
  m_strModus = modus;
  done(kwxui::IDOK);
}

AdressFunktion AdressbibliothekHolen(QWidget* eltern) {
  return [eltern](std::string (&f)[15]) {
    CTabAdresse* t = Adressen();
    if (!t) return false;
    CDlgAdresseWaehlen dlg(eltern, *t, f[1]);
    f[0] = "2";
    if (dlg.exec() != kwxui::IDOK || dlg.m_nGewaehlt <= 0 || !t->Tabelle()->go(dlg.m_nGewaehlt)) return true;
    for (int i = 0; i < 14; ++i)
      f[i + 1] = i == 0 ? Getrimmt(t->FeldText(kSpalten[i])) : t->FeldTextGetrimmt(kSpalten[i]);
    f[0] = dlg.m_strModus;
    if (!f[1].empty()) Geladen()[{t->Tabelle()->path(), f[1]}] = Zeile(*t);
    return true;
  };
}

AdressFunktion AdressbibliothekSpeichern() {
  return [](std::string (&f)[15]) {
    CTabAdresse* t = Adressen();
    if (!t) return false;
    zv::xbase::Table* tab = t->Tabelle();
    const std::string nr = Getrimmt(f[1]);
    const Angaben eingabe = Eingabe(f);
    const auto gemerkt = Geladen().find({tab->path(), nr});
    const std::optional<Angaben> geladen =
        nr.empty() || gemerkt == Geladen().end() ? std::nullopt : std::optional<Angaben>(gemerkt->second);
    // The row the user agreed to write over, as it was when asked: a row
    // changed again after the answer is asked about again.
    std::optional<std::optional<Angaben>> bestaetigt;
    // Each question lets the table go; a few rounds settle even a row that
    // another program keeps changing.
    for (int runde = 0; runde < 8; ++runde) {
      // The number is looked up and taken while the table is held whole, as
      // the customer tool takes its numbers: no other program takes the same
      // number for another new customer meanwhile.
      try {
        tab->lockTable();
      } catch (const zv::xbase::Error& e) {
        ZeigeDbFehler(e);
        return true;
      }
      struct Loslassen {
        zv::xbase::Table* t;
        bool gehalten = true;
        void operator()() {
          if (!gehalten) return;
          gehalten = false;
          try {
            t->unlockAll();
          } catch (const zv::xbase::Error& e) {
            ZeigeDbFehler(e);
          }
        }
        ~Loslassen() { (*this)(); }
      } loslassen{tab};
      // The row of that customer number, or a new one with the next number.
      bool gefunden = false;
      long hoechste = 0;
      try {
        tab->selectTag("");
        for (bool ok = tab->top(); ok; ok = tab->skip()) {
          if (tab->deleted()) continue;
          const std::string n = Getrimmt(t->FeldText("KUNDENNR"));
          hoechste = std::max(hoechste, std::strtol(n.c_str(), nullptr, 10));
          if (!nr.empty() && n == nr) {
            gefunden = true;
            break;
          }
        }
      } catch (const zv::xbase::Error& e) {
        ZeigeDbFehler(e);
        return true;
      }
      const std::optional<Angaben> jetzt = gefunden ? std::optional<Angaben>(Zeile(*t)) : std::nullopt;
      // What is written: the user's texts, except where only another
      // program changed a column since this program read the row.
      Angaben ziel = eingabe;
      std::string fragen;
      if (geladen && !jetzt) {
        fragen = "Der Kunde " + nr +
                 " wurde von einem anderen Programm gelöscht, seit er hier geladen wurde.\n\nSoll er mit Ihren "
                 "Eingaben wieder gespeichert werden?";
      } else if (jetzt) {
        std::string zeilen;
        for (int i = 0; i < 13; ++i) {
          const std::string& j = (*jetzt)[i];
          const std::string& e = eingabe[i];
          // A column to ask about: changed here and there alike, or, for a
          // row never read here, any that differs.
          bool nennen = e != j;
          if (geladen) {
            const std::string& g = (*geladen)[i];
            if (e == g) ziel[i] = j;  // left as read: the other program's change stays
            nennen = nennen && e != g && j != g;
          }
          if (nennen)
            zeilen += std::string(kNamen[i + 1]) + ": gespeichert \"" + j + "\", Ihre Eingabe \"" + e + "\"\n";
        }
        if (!zeilen.empty())
          fragen = geladen ? "Der Kunde " + nr + " wurde von einem anderen Programm geändert, seit er hier geladen "
                                                 "wurde:\n\n" + zeilen +
                                 "\nSollen diese Angaben mit Ihren Eingaben überschrieben werden?\n(Was nur das "
                                 "andere Programm geändert hat, bleibt erhalten.)"
                           : "Der Kunde " + nr + " ist in der Adressdatenbank schon mit anderen Angaben "
                                                 "gespeichert:\n\n" + zeilen +
                                 "\nSollen diese Angaben mit Ihren Eingaben überschrieben werden?";
      }
      if (!fragen.empty() && !(bestaetigt && *bestaetigt == jetzt)) {
        loslassen();
        if (!Fragen(fragen)) return true;
        bestaetigt = jetzt;
        continue;
      }
      const std::string heute = HeuteAlsText();
      if (!gefunden) {
        // Added hidden and revealed once filled: no program meets it blank.
        if (t->AppendVerborgen() != 0) return true;
        f[1] = nr.empty() ? std::to_string(hoechste + 1) : nr;
        t->SetWert("KUNDENNR", zv::text::format("%10s", f[1].c_str()));
        t->SetWert("ANLEGDAT", heute);
      }
      for (int i = 1; i < 14; ++i) {
        if (i == 13) t->SetMemo(kSpalten[i], ziel[i - 1]);
        else t->SetWert(kSpalten[i], ziel[i - 1]);
      }
      t->SetWert("NAME1_SOUN", BildeSoundex(ziel[2]));
      t->SetWert("AENDERDAT", heute);
      if (t->Flush() != 0) return true;
      if (!gefunden) {
        try {
          tab->setDeleted(false);
          tab->flush();
        } catch (const zv::xbase::Error& e) {
          ZeigeDbFehler(e);
          return true;
        }
      }
      // The row as the table holds it now is what the next store compares
      // with. A column kept from the other program goes back to the caller,
      // so that the user's old text is not taken for a change of theirs next
      // time; the others stay as typed (a text longer than its column is
      // cut only in the table, never in the quotation).
      Geladen()[{tab->path(), Getrimmt(f[1])}] = Zeile(*t);
      for (int i = 1; i < 14; ++i)
        if (ziel[i - 1] != eingabe[i - 1]) f[i + 1] = ziel[i - 1];
      return true;
    }
    kwx::messages().messageBox(
        "Der Kunde " + nr + " wird laufend von einem anderen Programm geändert und wurde nicht gespeichert.", {},
        kwx::Buttons::Ok, kwx::Icon::Warning);
    return true;
  };
}

}  // namespace qgaeb
