// The search form, the one window content of the project tool: year and
// month lists, the period, the criteria and the button "Auswertung". Its
// controls carry the control ids of the form (kwxId) and show the search
// document's criteria; the button validates them, builds the filter and
// runs the search over the chosen business years.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "projects/model/suchfilter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnprj {

class CVarnPROJEKTDoc;

// Month names, January first.
extern const char* const kMonatsnamen[12];

class CVarnPROJEKTView : public QWidget {
 public:
  CVarnPROJEKTView(CVarnPROJEKTDoc& doc, QWidget* eltern = nullptr);

  // First update: fills the lists, reads the currency, shows the values.
  void OnInitialUpdate();
  // Values into the controls and back; false when a sum field holds no
  // number (the field is marked and says why, its criterion unchanged).
  void WerteInControls();
  bool ControlsInWerte();

  void FuelleJahresliste();
  void FuelleMonatsliste();
  void FuelleStatusliste();
  void OnJahrGeaendert();
  void OnMonatGeaendert();
  // A period field was edited: the month list loses its selection.
  void OnPeriodeGeaendert();
  // A sum field was edited: once it reads as a number, its mark and hint go.
  void OnSummeGeaendert(int id);
  // "Auswertung" (1010).
  void SucheProjekte();
  // "new": criteria reset, lists back to "alle" and the year.
  void NeueSuche();

  // What the search shows: the result dialog, run modally by default.
  std::function<void()> ZeigeErgebnis;
  // The filter and year range of the last search, for the re-sorting.
  const CPrjFilter& Filter() const { return m_Filter; }
  int ErsterJahr() const { return m_nErster; }
  int LetzterJahr() const { return m_nLetzter; }
  int GewaehlterMonat() const;

  CVarnPROJEKTDoc& Dokument() { return m_Doc; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QLineEdit* Edit(int id);
  // The sum in the field `id` (empty: 0); false when it is no number, its
  // reason added to `grund`.
  bool LeseSumme(int id, double& wert, std::string& grund);
  // The hint under the criteria; an empty text hides it.
  void ZeigeHinweis(const std::string& text);
  CVarnPROJEKTDoc& m_Doc;
  QComboBox* m_pJahr;
  QListWidget* m_pMonat;
  QComboBox* m_pStatus;
  QLabel* m_pWaehrung;
  QLabel* m_pHinweis;
  QPushButton* m_pAuswertung;
  bool m_bErstesUpdate = true;
  bool m_bLaden = false;  // the controls are being filled: no change messages
  CPrjFilter m_Filter;
  int m_nErster = 0, m_nLetzter = 0;
};

}  // namespace varnprj
