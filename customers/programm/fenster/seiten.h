// The four tab pages below the customer form (tab control 1000): discounts
// (CDlgRabatteSicht), contact log (CDlgInfo, with the entry dialog
// CDlgKontInfo), projects (CDlgPRJ) and contact persons (CDlgAnsprech).
// A page exists only while its tab is chosen; what it shows and edits lives
// in the customer object, so a tab left and chosen again shows the same.
// The pages are thin: lists, checks and storing are the record sets'.
#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

#include "customers/programm/modell/formular.h"

class QTreeWidget;
class QTableWidget;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QLabel;

namespace kunde {

// Shows a stored salutation in a salutation list (a drop-down list of fixed
// entries): the entry that begins with it. A text the list has no entry for
// ("Dr.") is shown as an entry of its own while it is shown, so that it is
// read back and saved as stored, never as the list's first entry. An empty
// salutation shows the entry `leer` (-1: none).
void ZeigeAnrede(QComboBox& liste, const std::string& anrede, int leer);

// What the form asks of its open page.
class CKundenSeite : public QWidget {
  Q_OBJECT
 public:
  CKundenSeite(CKundenForm& form, QWidget* parent) : QWidget(parent), m_Form(form) {}
  // The list anew for the customer shown.
  virtual void ListeNeu() = 0;
  // Controls into the customer object and back.
  virtual void WerteHolen() {}
  virtual void WerteZeigen() {}
  // Unsaved changes, and their question before the page goes.
  virtual bool HatDaten() { return false; }
  virtual void FrageSpeichern() {}
  virtual void Speichern() {}

 protected:
  CKundenForm& m_Form;
};

// Tab 0 "Rabatte": one row per visible product group, the percentage
// editable in place (the grid in place of placeholder 1028).
class CDlgRabatteSicht : public CKundenSeite {
  Q_OBJECT
 public:
  CDlgRabatteSicht(CKundenForm& form, QWidget* parent);
  void ListeNeu() override;
  QTableWidget* Gitter() const { return m_pGitter; }

 private:
  QTableWidget* m_pGitter;
  bool m_bFuellen = false;
};

// Tab 1 "Info": the contact log and the note of the selected entry.
class CDlgInfo : public CKundenSeite {
  Q_OBJECT
 public:
  CDlgInfo(CKundenForm& form, QWidget* parent);
  void ListeNeu() override;
  void WerteZeigen() override;
  QTreeWidget* Liste() const { return m_pListe; }
  // The entry dialog of "Hinzufügen" and "Ändern"; tests replace it.
  std::function<void(QDialog&)> m_Ausfuehren;

 private:
  void Hinzufuegen();
  void Aendern();
  void Loeschen();
  void Eintrag();
  bool KundeDa();
  InfoListe Auswahl() const;
  QTreeWidget* m_pListe;
  QPlainTextEdit* m_pText;
  InfoListe m_Zeilen;
};

// The contact entry "Kontaktinformation": date, kind and note of one entry.
class CDlgKontInfo : public QDialog {
  Q_OBJECT
 public:
  CDlgKontInfo(CKundenForm& form, const InfoListe& auswahl, QWidget* parent);
  void Speichern();

 private:
  void Holen();
  void Zeigen();
  CKundenForm& m_Form;
  QPlainTextEdit* m_pText;
  QLineEdit *m_pTag, *m_pMonat, *m_pJahr, *m_pArt;
};

// Tab 2 "Projekte": the customer's projects of the current year; a double
// click starts a new QEB with the project.
class CDlgPRJ : public CKundenSeite {
  Q_OBJECT
 public:
  CDlgPRJ(CKundenForm& form, QWidget* parent);
  void ListeNeu() override;
  void ProjektOeffnen();
  QTreeWidget* Liste() const { return m_pListe; }
  const std::string& GewaehltesProjekt() const { return m_sProjekt; }

 private:
  QTreeWidget* m_pListe;
  std::string m_sProjekt;
};

// Tab 3 "Ansprechpartner": the customer's contact persons, the checked one
// active; one person edited at a time.
class CDlgAnsprech : public CKundenSeite {
  Q_OBJECT
 public:
  CDlgAnsprech(CKundenForm& form, QWidget* parent, bool uebernahme);
  void ListeNeu() override;
  void WerteHolen() override;
  void WerteZeigen() override;
  bool HatDaten() override;
  void FrageSpeichern() override;
  void Speichern() override;
  void Loeschen();
  void NeuerAnsprechpartner();
  QTreeWidget* Liste() const { return m_pListe; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FelderLeeren();
  void AktivenWaehlen();
  void ZeileGewechselt(int zeile);
  void NameGeaendert();
  QTreeWidget* m_pListe;
  QLineEdit *m_pName, *m_pTel, *m_pHandy, *m_pFax, *m_pMail;
  QComboBox* m_pAnrede;
  QLabel *m_pNameLabel, *m_pNameRot;
  ApListe m_Ap;
  int m_nAktuell = -1;
  bool m_bNeu = false;
  bool m_bGeaendert = false;
  bool m_bFuellen = false;
};

// Formats a date "yyyymmdd" as "dd-mm-yyyy".
std::string DatumAnzeige(const std::string& yyyymmdd);

}  // namespace kunde
