// The print commands of the quotation program, as the shell routes them.
#include <QApplication>

#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/belegnummern.h"
#include "quote/druck/dialoge/druckdialoge.h"
#include "quote/druck/druck.h"
#include "quote/druck/qebprint.h"

namespace qdruck {

bool BehandeltBefehl(int id) {
  switch (id) {
    case ID_DRUCKEN_EXPORT: case ID_SEITENANSICHT: case ID_DRUCKER1: case ID_DRUCKER2: case ID_DRUCKER_DEFINIEREN:
    case ID_SEITENRAND: case ID_LOGO: case ID_FUSSTEXT: case ID_BEMERKUNGEN: case ID_DRUCKOPTIONEN:
      return true;
    default:
      return false;
  }
}

bool BefehlAktiv(int id) {
  if (id == ID_DRUCKER1) return !QebUmgebung().Profil.getString("LuL", "Drucker1", "").empty();
  if (id == ID_DRUCKER2) return !QebUmgebung().Profil.getString("LuL", "Drucker2", "").empty();
  return BehandeltBefehl(id);
}

namespace {

void Drucke(int art, CQEBDoc& doc) {
  if (doc.ResetDruckAuswahl() != 1) return;
  if (!BelegVorbereiten(doc)) return;
  CQEBPrint druck;
  druck.Drucken(art, doc);
}

}  // namespace

bool BefehlAusfuehren(int id, CQEBDoc& doc, QWidget* eltern) {
  switch (id) {
    case ID_DRUCKEN_EXPORT:
      Drucke(ART_DIALOG, doc);
      return true;
    case ID_SEITENANSICHT:
      Drucke(ART_VORSCHAU, doc);
      return true;
    case ID_DRUCKER1:
    case ID_DRUCKER2:
      if (BefehlAktiv(id)) Drucke(id == ID_DRUCKER1 ? ART_DRUCKER1 : ART_DRUCKER2, doc);
      return true;
    case ID_DRUCKER_DEFINIEREN: {
      CDlgDruckerDEF dlg(doc, eltern);
      dlg.exec();
      return true;
    }
    case ID_SEITENRAND: {
      CDlgFormularKonf dlg(eltern);
      dlg.exec();
      return true;
    }
    case ID_LOGO: {
      dlgLogo dlg(eltern);
      dlg.exec();
      return true;
    }
    case ID_FUSSTEXT: {
      CDlgFuss dlg(doc.Fusstext.Text, eltern);
      if (dlg.exec() == QDialog::Accepted && dlg.m_strText != doc.Fusstext.Text) {
        doc.Fusstext.Text = dlg.m_strText;
        doc.SetModifiedFlag();
      }
      return true;
    }
    case ID_BEMERKUNGEN: {
      // The printed remark and its copy take the text; OK always counts as
      // a change of the quotation.
      CDlgBemerk dlg(doc.Bemerkung.Text, eltern);
      if (dlg.exec() == QDialog::Accepted) {
        doc.Bemerkung.Text = dlg.m_strText;
        doc.BemerkungKopie.Text = dlg.m_strText;
        doc.SetModifiedFlag();
      }
      return true;
    }
    case ID_DRUCKOPTIONEN:
      DruckOptionenZeigen(doc, eltern);
      return true;
    default:
      return false;
  }
}

bool DruckeExport(CQEBDoc& doc, const std::string& medium, const std::string& datei, const std::string& ordner,
                  std::string* fehler) {
  doc.ResetDruckAuswahl();
  if (!BelegVorbereiten(doc)) {
    if (fehler) *fehler = {};
    return false;
  }
  CQEBPrint druck;
  druck.Drucken(ART_EXPORT, doc, medium, datei, ordner);
  if (fehler) *fehler = druck.Meldung();
  return druck.Gedruckt();
}

bool DruckOptionenZeigen(CQEBDoc& doc, QWidget* eltern) {
  CDlgDrkOptionen dlg(doc, eltern);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.InsDokument();
  return true;
}

std::optional<int> EMailFormatWaehlen(QWidget* eltern) {
  CDlgEMailFormat dlg(eltern);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.m_nFormat;
}

}  // namespace qdruck
