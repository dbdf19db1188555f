// CDlgVProjekte: the project overview "Vorhandene Projekte" (dialog 1042)
// over the year's project table QEBPRJ: every live project in a list that
// sorts by project number, customer number, customer name or building
// project, finds a row by the first letters typed, deletes a project with
// its rows in every project table, and hands back the project to load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"

class CQEBDoc;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qgaeb {

// One row of the list.
class CListPrjData {
 public:
  CListPrjData();
  CWString ProjektNr, KundenNr, KundenName, Status;
  CWDouble Projektpreis, Angebotspreis;  // money (unit 0xB000)
  CWString Aenderung, Bauvorhaben;
  long RecNo = 0;

  // The text of the member with that control id; 0 for another id.
  int GetValue(int controlId, std::string& text);
  int CompareItem(const CListPrjData& other) const;
  // The field of a sort criterion (0 project number, 1 customer number,
  // 2 customer name, 3 building project); null above 3.
  const std::string* Feld(int kriterium) const;
};

// The list's sort: the criterion's fields as C strings, -1, 0 or 1.
int Vergleiche(const CListPrjData* a, const CListPrjData* b, int kriterium);

class CDlgVProjekte : public CKWXDialog {
 public:
  CDlgVProjekte(QWidget* eltern, CQEBDoc& doc);
  ~CDlgVProjekte() override;  // writes the sort criterion

  std::string m_strSuche;
  int m_nSortierung = 0;
  long m_nRecNo = 0;
  std::string m_strProjektNr;  // the caller's result

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void SpaltenAnlegen();
  void Fuellen();
  void OnSortierung();
  void OnAuswahl(int zeile);
  void OnSuchen();
  void OnLoeschen();

  QTableWidget* Liste() const { return m_Liste; }
  // The line under the list that says why it is empty.
  static constexpr int kIdLeer = 1036;
  const std::vector<std::unique_ptr<CListPrjData>>& Eintraege() const { return m_Items; }

 private:
  void Sortieren();
  void WaehleZeile(int zeile);
  CQEBDoc& m_Doc;
  QLineEdit* m_Suche;
  QButtonGroup* m_Sortierung;
  QTableWidget* m_Liste;
  QLabel* m_Leer;
  std::vector<std::unique_ptr<CListPrjData>> m_Items;  // in list order
  bool m_bFuellt = false;
};

}  // namespace qgaeb
