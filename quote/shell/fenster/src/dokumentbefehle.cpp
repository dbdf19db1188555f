#include "quote/shell/fenster/dokumentbefehle.h"

#include <QFileDialog>

#include <filesystem>

#include "kwxlib/ui/controlid.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/zuletzt.h"
#include "quote/shell/fenster/dialoge.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/shell/fenster/qebprogramm.h"

void DokumentRegelnSetzen(CQebProgramm& programm, CMainFrame& r) {
  CQEBDoc& doc = programm.Dokument();
  // The form view is shown while the document's form-view flag is set.
  const auto formular = [&doc] { return doc.Formularansicht; };
  const auto mitInhalt = [&doc] { return doc.HatAbschnittMitInhalt(); };
  const auto zweiAbschnitte = [&doc] { return doc.Abschnitte.size() >= 2; };

  r.SetzeHaken(CMainFrame::ID_LISTE, [formular] { return formular(); });
  r.SetzeHaken(CMainFrame::ID_SKIZZE, [formular] { return !formular(); });
  r.SetzeRegel(CMainFrame::ID_SKIZZE, [&doc] { return doc.HatSkizzeninhalt(); });

  // Print, preview, GAEB and e-mail: the sketch prints its drawing; the form
  // needs a section with lines. The form's own preview button follows the
  // print command.
  r.SetzeRegel(32781, [&r, formular, mitInhalt] {
    const bool an = !formular() || mitInhalt();
    if (QWidget* knopf = r.Ansicht() ? kwxui::GetDlgItem(r.Ansicht(), 32782) : nullptr) knopf->setEnabled(an);
    return an;
  });
  for (int id : {32782, 32793, 57612}) r.SetzeRegel(id, [formular, mitInhalt] { return !formular() || mitInhalt(); });

  for (int id : {32790, 32805}) r.SetzeRegel(id, [formular, zweiAbschnitte] { return formular() && zweiAbschnitte(); });
  r.SetzeRegel(32795, [formular, zweiAbschnitte] {
    return formular() && zweiAbschnitte() && QebUmgebung().DatenAktuell;
  });
  r.SetzeRegel(32794, [formular, mitInhalt] { return formular() && mitInhalt(); });
  // The line commands and the other costs work on the form's lines: the
  // sketch view has none.
  for (int id : {32788, 32799, 32800, 32801, 32811, 40003, 40017}) r.SetzeRegel(id, formular);
  // The undo of the mixed calculation has something to undo only while the
  // quotation's prices come from one.
  r.SetzeRegel(40012, [&doc, formular] { return formular() && doc.MischkalkulationAktiv != 0; });

  r.SetzeHaken(40007, [&doc] { return doc.Positionsmodus == 0; });
  // The default numbering renumbers when it replaces another mode; chosen
  // again it has nothing to do.
  r.SetzeRegel(40007, [&doc] { return doc.Positionsmodus != 0; });
  r.SetzeHaken(40011, [&doc] { return doc.Positionsmodus == 2; });

  // The recent files: an entry per file on the list.
  for (int i = 0; i < CMainFrame::ZULETZT_ANZAHL; ++i)
    r.SetzeRegel(CMainFrame::ID_ZULETZT + i, [i] { return i < static_cast<int>(QebZuletztBenutzt().size()); });

  // Commands without a rule of their own: enabled once a handler is
  // registered (32787 "Schornstein erstellen"); 32788 "Sonstige Kosten" and
  // the section commands also ask the form view (its BefehlAktiv: only with
  // current catalogue data).
}

void DokumentBefehleSetzen(CQebProgramm& programm, CMainFrame& r) {
  CQEBDoc& doc = programm.Dokument();

  r.SetzeBefehl(32790, [&doc] { doc.OnAbschnittHinzufuegen(); });

  // Merge: the chosen project is loaded behind the sections that hold
  // lines; the open command is the project overview.
  r.SetzeBefehl(32794, [&doc, &r] {
    doc.SetModifiedFlag(true);
    doc.Zusammenfuehren = 1;
    doc.LeereAbschnitteEntfernen();
    r.Befehl(57601);
    doc.Zusammenfuehren = 0;
    doc.SetModifiedFlag(true);
  });

  r.SetzeBefehl(40007, [&doc] { doc.PositionsnummerVorgabe(); });
  r.SetzeBefehl(40011, [&doc] { doc.PositionsnummerFrei(); });

  // "&Optionen...": VAT rate, euro factor, discounts, print and quotation
  // currency; the rate is edited in place and put back unless confirmed.
  r.SetzeBefehl(32784, [&doc, &r] {
    CEinstellungen dlg(&r, doc);
    dlg.m_dWert = doc.m_dEuroFaktor;
    dlg.m_bKeineKundenrabatte = doc.KeineKundenrabatte;
    dlg.m_nPrintDem = doc.PrintDem;
    const std::string vorher = doc.Waehrung.Text;
    dlg.m_strWaehrung = vorher;
    const int ergebnis = dlg.exec();
    if (ergebnis == kwxui::IDOK) {
      CQEBDoc::Optionen o;
      o.EuroFaktor = dlg.m_dWert;
      o.KeineKundenrabatte = dlg.m_bKeineKundenrabatte;
      o.PrintDem = dlg.m_nPrintDem;
      o.EuroWahl = dlg.m_nEuroWahl;
      doc.OptionenUebernehmen(o, vorher);
    } else {
      doc.OptionenVerwerfen(ergebnis == kwxui::IDCANCEL, vorher);
    }
  });

  // "QEB-Datei exportieren ..." and the framework's save-as: the archive
  // file, proposed in the data folder under the quotation's title.
  const auto exportieren = [&doc, &r, &programm] {
    const std::string vorschlag = doc.ArchivVorschlag();
    doc.SetPathNameIntern(vorschlag);
    std::string datei;
    if (programm.DateiSpeichernDialog)
      datei = programm.DateiSpeichernDialog(&r, vorschlag);
    else
      datei = QFileDialog::getSaveFileName(&r, QString(), QString::fromStdString(vorschlag),
                                           QStringLiteral("QEB (*.qeb *.QEB)"))
                  .toStdString();
    if (datei.empty()) return;
    if (doc.SpeichereDatei(datei)) doc.SetPathName(datei);
  };
  r.SetzeBefehl(40006, exportieren);
  r.SetzeBefehl(57604, exportieren);

  // The recent files: the archive file opened again; one that is gone
  // leaves the list.
  for (int i = 0; i < CMainFrame::ZULETZT_ANZAHL; ++i)
    r.SetzeBefehl(CMainFrame::ID_ZULETZT + i, [i, &programm] {
      const std::vector<std::string> liste = QebZuletztBenutzt();
      if (i >= static_cast<int>(liste.size())) return;
      const std::string datei = liste[static_cast<std::size_t>(i)];
      std::error_code ec;
      const bool da = std::filesystem::exists(datei, ec);
      if (!programm.OpenDocumentFile(datei) && !da) QebZuletztEntfernen(datei);
    });
  r.ZuletztListe = [] { return QebZuletztBenutzt(); };
}
