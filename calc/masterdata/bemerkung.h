// Remarks: the dialog 147 "Bemerkungen" that edits one formatted remark
// (font, size, bold, italic, underline, paragraphs) and keeps reusable
// texts in table BEMERKUN, the choice 389 "Bemerkungstexte" and the key
// question 1543 "Matchcode".
//
// Storage: the remark is RTF of our own writer (platform/text/rtf.h), in
// the plant file and in RTFBEMERK; BEMERKUNG holds its plain text, so that
// other readers of the table keep a readable text. A plant of an older
// version whose remark is plain text opens as that text in the default
// format.
#pragma once

#include <string>

#include <QDialog>

#include "platform/text/rtf.h"

class CBemerkungTabelle;
class CDatenbank;
class CZorvaneDoc;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace zv::masterdata {

// The rich text of a text document, and a rich text inserted at a cursor.
zv::text::rtf::Dokument RtfAusDokument(const QTextDocument& doc);
void FuegeRtfEin(QTextCursor& cursor, const zv::text::rtf::Dokument& rtf);

class CDlgMatchCode : public QDialog {
 public:
  CDlgMatchCode(QWidget* eltern, CBemerkungTabelle& tabelle);
  std::string Matchcode;
  // After OK: the record of the remark that already has this key and is to
  // be overwritten; 0 when the key is new.
  long Vorhanden = 0;
  void accept() override;
  QLineEdit* Eingabe() const { return m_Edit; }

 private:
  CBemerkungTabelle& m_Tabelle;
  QLineEdit* m_Edit;
};

class CDlgBemDBV2 : public QDialog {
 public:
  CDlgBemDBV2(QWidget* eltern, CBemerkungTabelle& tabelle);
  ~CDlgBemDBV2() override;
  // The selected line's record made current; false without one.
  bool WaehleDatensatz();
  void OnLoeschen();  // 3
  // "&Weiter" and the double click: OK only with a chosen line.
  void accept() override;
  QListWidget* Liste() const { return m_Liste; }

 private:
  CBemerkungTabelle& m_Tabelle;
  QListWidget* m_Liste;
  bool m_Geloescht = false;
};

// One line of the choice list: key (20), the first 50 characters of the
// plain text, 30 blanks and the record number as the last word.
std::string BemerkungZeile(const std::string& match, const std::string& text, long recno);

class CDlgBemerk : public QDialog {
 public:
  // `db` opens BEMERKUN for the dialog's time (none: the two database
  // buttons do nothing).
  CDlgBemerk(QWidget* eltern, CDatenbank* db);
  ~CDlgBemerk() override;
  // In: the stored remark (RTF or an older plain text). After OK: the
  // plain text of the control.
  std::string Bemerkung;
  std::string RtfBemerkung;  // after OK: the remark as RTF
  std::string Titel = "Bemerkungen";  // the window title

  void OnAusDatenbank();  // 5
  void OnInDatenbank();   // 6
  void OnLoeschen();      // 1718
  void accept() override;
  void AktualisiereFormat();
  void FuelleGroessen();
  QTextEdit* Text() const { return m_Text; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void SetzeEffekt(int id, bool an);
  void SchriftGewaehlt();
  void GroesseGewaehlt();
  void Kontextmenue(const QPoint& p);
  CDatenbank* m_Db;
  bool m_SelbstGeoeffnet = false;
  bool m_Eingerichtet = false;
  QTextEdit* m_Text;
  QComboBox* m_Schrift;
  QComboBox* m_Groesse;
  QPushButton* m_Fett;
  QPushButton* m_Kursiv;
  QPushButton* m_Unter;
};

// Runs the remark dialog on a stored remark; true (and the new RTF in
// `rtf`) after OK. The plant, the room network and the surface-temperature
// check keep their remark this way. An empty `titel` keeps "Bemerkungen".
bool BearbeiteBemerkung(QWidget* eltern, CDatenbank* db, std::string& rtf, const std::string& titel = {});
// Command 40007 "Bemerkungen...": the plant's remark; the plant is marked
// modified only when the remark changed.
void BemerkungDerAnlage(QWidget* eltern, CDatenbank* db, CZorvaneDoc& doc);

}  // namespace zv::masterdata
