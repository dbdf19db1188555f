// A small dialog over a model object with a decimal, a whole-number and a
// text value, as the programs' input dialogs are built.
#pragma once

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/kwxdialog.h"

namespace testui {

enum : int {
  IDC_TEMPERATUR = 1001,
  IDC_ANZAHL = 1002,
  IDC_NAME = 1003,
  IDC_EINHEIT_TEMPERATUR = 2001,
  IDC_TITEL_TEMPERATUR = 2002,
  IDS_GRENZE_TEMPERATUR = 5001,
  IDS_GRENZE_ANZAHL = 5002,
  IDS_HINWEIS_TEMPERATUR = 5003,
};

class TestModell : public CKWXBase {
 public:
  TestModell() {
    Temperatur.SetBeschreibung(IDC_TEMPERATUR, 0, IDS_HINWEIS_TEMPERATUR,
                               KWX_F_VORSCHLAG | KWX_F_MASSEINHEIT | KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_GRAD_C,
                               EINHEIT_GRAD_C, IDC_EINHEIT_TEMPERATUR, 0, IDS_GRENZE_TEMPERATUR, -20.0, 500.0);
    Temperatur.Wert = 20.0;
    Anzahl.SetBeschreibung(IDC_ANZAHL, 0, 0, KWX_F_HILFE, KWX_TYP_GANZ_POSITIV, 0, 0, 0, 0, IDS_GRENZE_ANZAHL, 1, 10);
    Anzahl.Wert = 2;
    Name.SetBeschreibung(IDC_NAME, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
    Name.Text = "Kessel";
  }
  void Vorschlag(CWerte* w) override {
    if (w == &Temperatur) Temperatur.Wert = 120.0;
  }
  void SpeichereVoreinstellung() override { ++voreinstellungen; }
  void EinheitGeaendert(CWerte*) override { ++einheitGeaendert; }
  int WertGeaendert(CWerte* w) override {
    geaendert.push_back(w);
    return 1;
  }
  void VorAnzeige() override {}
  const std::string& GetSektion() override {
    static const std::string s = "TESTDIALOG";
    return s;
  }
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* ids) override {
    meldungen.clear();
    int fehler = 0;
    for (CWerte* w : {static_cast<CWerte*>(&Temperatur), static_cast<CWerte*>(&Anzahl)}) {
      std::string m;
      w->PruefeGrenzen(m, ids, &fehler);
      meldungen += m;
    }
    return fehler;
  }

  CWDouble Temperatur;
  CWShort Anzahl;
  CWString Name;
  int voreinstellungen = 0;
  int einheitGeaendert = 0;
  std::vector<CWerte*> geaendert;
};

class TestDialog : public CKWXDialog {
 public:
  explicit TestDialog(TestModell* m, QWidget* parent = nullptr) : CKWXDialog(4000, parent, m, EigenerPrompt), m_(m) {
    Titel = "Abgastemperatur";
    temperatur = new CParsedEdit(this);
    anzahl = new CParsedEdit(this);
    name = new CParsedEdit(this);
    einheit = new QLabel(this);
    kwxui::SetzeId(einheit, IDC_EINHEIT_TEMPERATUR);
    auto* titel = new QLabel(QStringLiteral("Temperatur:"), this);
    kwxui::SetzeId(titel, IDC_TITEL_TEMPERATUR);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(temperatur);
    zeile->addWidget(einheit);
    auto* form = new QFormLayout;
    form->addRow(titel, zeile);
    form->addRow(QStringLiteral("Anzahl der Züge:"), anzahl);
    form->addRow(QStringLiteral("Bezeichnung:"), name);
    ok = ErzeugeKnopf(QStringLiteral("&Weiter"), kwxui::IDOK);
    abbruch = ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    knoepfe->addSpacing(60);  // room for the corner picture
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(knoepfe);
    resize(360, 190);
  }

  void OnInitDialog() override {
    CKWXDialog::OnInitDialog();
    temperatur->SubclassWert(&m_->Temperatur, this);
    anzahl->SubclassWert(&m_->Anzahl, this);
    name->SubclassWert(&m_->Name, this);
    WertAnmelden(&m_->Temperatur);
    WertAnmelden(&m_->Anzahl);
    WertAnmelden(&m_->Name);
    SetBlauerText(IDC_TITEL_TEMPERATUR);
    WerteAustauschen(false);
  }

  int OnAuswahl(CWerte* w) override {
    auswahl.push_back(w);
    return 1;
  }
  int OnEingabeGewechselt(int id, CWerte*) override {
    gewechselt.push_back(id);
    return 1;
  }

  CParsedEdit* temperatur;
  CParsedEdit* anzahl;
  CParsedEdit* name;
  QLabel* einheit;
  QPushButton* ok;
  QPushButton* abbruch;
  std::vector<CWerte*> auswahl;
  std::vector<int> gewechselt;

 private:
  TestModell* m_;
};

}  // namespace testui
