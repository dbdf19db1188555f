// "Datensatz bearbeiten" (CDlgDbBearbeiten, 192): one catalogue article by
// hand: number, match code, two texts, unit price, sort key and article
// group (ARTIKEL), the systems and diameters it is offered in (SYSARTI),
// and its ten dimensions with the dimension set that names them (MASZE,
// ZUORD). Opened from the price maintenance for its selected article or
// for a new one.
#pragma once

#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"
#include "quote/document/katalog_records.h"
#include "quote/document/qebartikel.h"

class CParsedEdit;
class QLabel;
namespace zv::xbase {
struct Journal;
}
class QListWidget;

class CDlgDbBearbeiten : public CKWXDialog, public CKWXBase {
  Q_OBJECT
 public:
  enum {
    IDD = 192,
    IDC_NAME = 1044,
    IDC_SYSTEME = 1154,
    IDC_DURCHMESSER = 1155,
    IDC_LOESCHEN = 1121,
    IDC_MASSBEZ = 1122
  };
  // The edits of the ten dimensions, of their captions and their labels.
  static constexpr int kMassIds[10] = {1038, 1039, 1040, 1041, 1042, 1043, 1047, 1048, 1049, 1050};
  static constexpr int kCaptionIds[10] = {1046, 1034, 1035, 1036, 1037, 1045, 1051, 1052, 1053, 1054};
  static constexpr int kLabelIds[10] = {1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200, 1202, 1203};

  explicit CDlgDbBearbeiten(QWidget* eltern);
  ~CDlgDbBearbeiten() override;
  // Edit mode: the article of that line (the number it is opened with is
  // kept apart from the edited one).
  void Oeffnen(const CQebArtikel& zeile);
  void OnInitDialog() override;
  void DialogSchliessen() override;

  int NeuerArtikel = 0;
  CQebArtikel Artikel;
  CArtikelMasz Masz;
  CZuordnung Zuord;
  CWDouble Masse[10];
  CWString Name;
  CWString Captions[10];
  int AktuellerSatz = -1;
  int CaptionModus = 0;

  void OnLoeschen();
  void OnMassbez();
  void BauteilartVerlassen();
  void SystemeGewaehlt();
  QListWidget* Systeme() const { return systeme_; }
  QListWidget* Durchmesser() const { return durchm_; }

  // CKWXBase.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 1; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool SystemHatDurchmesser(const std::string& systemText, int durchm);
  std::string SystemText(int sysNr);
  // The writes of a save are gathered as steps of one change of the
  // catalogue (CDaBa::SchreibeAenderung): the article, its links and its
  // dimensions change together or not at all.
  void SchreibeKombinationen(zv::xbase::Journal& aenderung, bool artikelDa);
  void LadeMasse();
  void UebernimmMasse();
  void SchreibeMasseBearbeitet(zv::xbase::Journal& aenderung);
  void SchreibeMasseNeu(zv::xbase::Journal& aenderung);
  void LabelRegel();
  std::vector<CSystem>* systeme_Liste();

  std::string alteNummer_;
  std::vector<CParsedEdit*> edits_;
  QLabel* labels_[10] = {};
  CParsedEdit* captionEdits_[10] = {};
  CParsedEdit* name_ = nullptr;
  QListWidget* systeme_;
  QListWidget* durchm_;
};
