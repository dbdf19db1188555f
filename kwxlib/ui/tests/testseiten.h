// A property sheet with two pages over the test model.
#pragma once

#include <QFormLayout>

#include "kwxlib/ui/propsheet.h"
#include "testdialog.h"

namespace testui {

enum : int { IDS_SEITE_WERTE = 5010, IDS_SEITE_NAME = 5011, IDS_SHEET = 5012 };

class WerteSeite : public CKWXPropPage {
 public:
  explicit WerteSeite(TestModell* m) : CKWXPropPage(4001, IDS_SEITE_WERTE, m), m_(m) {
    temperatur = new CParsedEdit(this);
    anzahl = new CParsedEdit(this);
    einheit = new QLabel(this);
    kwxui::SetzeId(einheit, IDC_EINHEIT_TEMPERATUR);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(temperatur);
    zeile->addWidget(einheit);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Temperatur:"), zeile);
    form->addRow(QStringLiteral("Anzahl der Züge:"), anzahl);
  }
  void OnInitDialog() override {
    CKWXPropPage::OnInitDialog();
    temperatur->SubclassWert(&m_->Temperatur, this);
    anzahl->SubclassWert(&m_->Anzahl, this);
    WertAnmelden(&m_->Temperatur);
    WertAnmelden(&m_->Anzahl);
    WerteAustauschen(false);
  }
  CParsedEdit* temperatur;
  CParsedEdit* anzahl;
  QLabel* einheit;

 private:
  TestModell* m_;
};

class NameSeite : public CKWXPropPage {
 public:
  explicit NameSeite(TestModell* m) : CKWXPropPage(4002, IDS_SEITE_NAME, m), m_(m) {
    name = new CParsedEdit(this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Bezeichnung:"), name);
  }
  void OnInitDialog() override {
    CKWXPropPage::OnInitDialog();
    name->SubclassWert(&m_->Name, this);
    WertAnmelden(&m_->Name);
    WerteAustauschen(false);
  }
  CParsedEdit* name;

 private:
  TestModell* m_;
};

class TestSheet : public CKWXPropSheet {
 public:
  explicit TestSheet(TestModell* m) : CKWXPropSheet(IDS_SHEET), werte(new WerteSeite(m)), name(new NameSeite(m)) {
    AddPage(werte);
    AddPage(name);
    resize(380, 240);
  }
  WerteSeite* werte;
  NameSeite* name;
};

}  // namespace testui
