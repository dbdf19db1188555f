// CDlgBStatusMF: the progress window of the multiple-occupancy calculation
// (355; 376 in the cross-section optimisation with the list of the sizes
// tried). It shows the operating state being computed, a bar of the
// correction rounds (0 to Global/"MaxIteration") and a running light, and
// keeps the program live while the run computes: each step dispatches the
// pending window messages. "&Abbrechen" sets the abort request 2 of the
// plain calculation, or, in the optimisation, lets the current pass finish
// and shows "Warte auf Abbruch...".
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "calc/document/run/rechenlauf.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QListWidget;
class QCheckBox;
class QTimer;
class CZorvaneDoc;

namespace zv::fenster {

// Lets the program's pending events through, at most every 50 ms: a run
// asks at every step of its correction rounds and walks, and drawing the
// progress window and the windows behind it that often cost more than the
// computing. The progress window's steps and the run's walks share the one
// pace.
void LasseEreignisseDurch(int hoechstensMs);

// The size text: "rund : 0,200 m", "quadratisch : 0,200 m",
// "rechteckig : 0,200 x 0,300 m", "oval : ..." with the desktop's decimal
// separator; other shapes give "".
std::string GroessenText(int form, double dh, double a, double b);

class CDlgBStatusMF : public QDialog, public zv::run::RechenFortschritt {
 public:
  CDlgBStatusMF(int dialogId, QWidget* eltern);
  ~CDlgBStatusMF() override;

  int DialogId() const { return m_Id; }
  // The bar.
  void SchrittVor();
  void SchrittZurueck(int anzahl);
  void FortschrittNull();
  int Position() const { return m_Position; }
  // The state's text; with the optimisation flag the size follows in
  // brackets on a second line.
  void ZeigeIteration(const std::string& text, bool optimierung, int form, double dh, double a, double b);
  // Cancel (button 2).
  void OnAbbrechen();
  bool AbbruchGewuenscht() const { return m_Abbruch; }
  // Whether the optimisation waits for "&Weiter" (1498) after a size.
  bool Wartet() const { return m_Wartet; }
  int Indikator() const { return m_Indikator; }
  QLabel* TextFeld() const { return m_Text; }
  // The plant being calculated: a state's text in the optimisation names
  // the size of its first chimney section, the size being tried.
  void SetzeAnlage(const CZorvaneDoc* doc) { m_Anlage = doc; }

  // ---- RechenFortschritt ----
  void Beginne(int schritte) override;
  void Schritt(int erreicht) override;
  void Text(const std::string& text) override;
  bool Abbrechen() override;
  void Variante(const CErgebnis_MF& variante) override;
  void Ende() override;

  // A window opened by a run already under way (CFortschrittBeiBedarf):
  // the rounds so far (`basis` the run's count when the state began,
  // `gesamt` its count now) and the state's text, then the first pass of
  // the events, which draws it.
  void Uebernimm(int basis, int gesamt, const std::string* text);

 private:
  void Pumpe();
  void ZeigeBalken();
  void ZeigeZustand(const std::string& text);
  QCheckBox* m_Warten = nullptr;
  QPushButton* m_Weiter = nullptr;
  QLabel* m_WeiterText = nullptr;
  bool m_Wartet = false;
  int m_Id;
  int m_Bereich;
  int m_Position = 0;
  int m_Basis = 0;   // the run's count when the state began
  int m_Gesamt = 0;  // the run's count so far
  int m_Indikator = 0;
  bool m_StoppGezeigt = false;
  bool m_Abbruch = false;
  bool m_Optimierung = false;
  QLabel* m_Text;
  QLabel* m_Licht[6];
  QProgressBar* m_Balken;
  QPushButton* m_Abbrechen;
  QListWidget* m_Liste = nullptr;
  QTimer* m_Timer;
  const CZorvaneDoc* m_Anlage = nullptr;
};

// The progress of one run of the plant window, with the window opened only
// when the run first lets the pending events through, 50 ms after it
// began: a window shown before would not be drawn before then, and most
// runs end sooner, so they neither make, map and tear down a window nobody
// sees nor lay out its texts at every state. Until then the run's progress
// is only counted; the window opens with it. The run's walks let no event
// through before the window is open (LasseEreignisseDurch opens it first),
// so nothing reaches the other windows unguarded by it.
class CFortschrittBeiBedarf : public zv::run::RechenFortschritt {
 public:
  CFortschrittBeiBedarf(int dialogId, QWidget* eltern, const CZorvaneDoc* anlage);
  ~CFortschrittBeiBedarf() override;
  // Opens the window now (the first pass of the events is due).
  void Oeffne();

  void Beginne(int schritte) override;
  void Schritt(int erreicht) override;
  void Text(const std::string& text) override;
  bool Abbrechen() override;
  void Variante(const CErgebnis_MF& variante) override;
  void Ende() override;

 private:
  bool OffenWennFaellig();
  int m_Id;
  QWidget* m_Eltern;
  const CZorvaneDoc* m_Anlage;
  std::unique_ptr<CDlgBStatusMF> m_Fenster;
  int m_Basis = 0, m_Gesamt = 0;
  bool m_Begonnen = false;
  bool m_MitText = false;
  std::string m_Text;
};

}  // namespace zv::fenster
