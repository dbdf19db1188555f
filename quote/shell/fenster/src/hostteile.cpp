#include "quote/shell/fenster/hostteile.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>

#include <functional>

#include "DLLs/qebtarvelin/dialogs/optionsblatt.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/import/fenster/erstellen.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/shell/fenster/email.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/shell/fenster/listenansicht.h"
#include "quote/shell/fenster/qebprogramm.h"

#if ZV_MIT_QUOTE_ANSICHTEN
#include "quote/ansichten/abschnittdialoge.h"
#include "quote/ansichten/ansichten.h"
#include "quote/ansichten/formview.h"
#if __has_include("quote/ansichten/qebview.h")
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#define ZV_QEB_FORMULARANSICHT 1
#endif
#if __has_include("quote/ansichten/skizzeview.h")
#include "quote/ansichten/aufbauzeichnung.h"
#include "quote/ansichten/skizzeview.h"
#define ZV_QEB_SKIZZENANSICHT 1
#endif
#if __has_include("quote/ansichten/bauteilbar.h")
#include "quote/ansichten/bauteilbar.h"
#define ZV_QEB_BAUTEILLEISTE 1
#endif
#endif
#if ZV_MIT_QUOTE_DRUCK
#include "quote/druck/druck.h"
#endif
#if ZV_MIT_QUOTE_GAEB
#include "quote/gaeb/gaeb.h"
#endif
#if ZV_MIT_QUOTE_AUSTAUSCH
#include "quote/austausch/austausch.h"
#include "quote/austausch/fenster/austausch_fenster.h"
#endif

struct QebHostTeile {
  CQebProgramm* Programm = nullptr;
  // The plug-in's option sheet, shown over the main window.
  CQtOptionenBlatt OptionenBlatt;
#if ZV_MIT_QUOTE_AUSTAUSCH
  std::unique_ptr<qeb::austausch::CQebAustausch> Austausch;
  std::unique_ptr<qeb::austausch::CAustauschFenster> AustauschFenster;
#endif
};

void QebHostTeileLoescher::operator()(QebHostTeile* t) const {
  if (t && t->Programm && t->Programm->Plugin()) t->Programm->Plugin()->SetzeOptionenBlatt(nullptr);
#if ZV_MIT_QUOTE_AUSTAUSCH
  if (t && t->Austausch) t->Austausch->SetzeRahmen(nullptr);
#endif
#if ZV_MIT_QUOTE_DRUCK
  qdruck::SetzeSkizzenZeichner({});
#endif
  delete t;
}

QebHostTeilePtr HostTeileErzeugen(CQebProgramm& programm) {
  QebHostTeilePtr t(new QebHostTeile);
  t->Programm = &programm;
  return t;
}

namespace {

#if ZV_MIT_QUOTE_DRUCK
// The print run of the views by kind: 1 and 2 the two printers, 4 with the
// options dialog, 5 the preview.
int DruckBefehl(int art) {
  switch (art) {
    case 1: return qdruck::ID_DRUCKER1;
    case 2: return qdruck::ID_DRUCKER2;
    case 5: return qdruck::ID_SEITENANSICHT;
    default: return qdruck::ID_DRUCKEN_EXPORT;
  }
}
#endif

#if ZV_MIT_QUOTE_DRUCK
// The firm block of the print: the user's own address block.
void DruckzusatzAusAnwender(const qeb::AnwenderDaten& a) {
  qdruck::DruckZusatz& z = qdruck::DruckZusatzSchreiben();
  z.FirmenName1 = a.Name1;
  z.FirmenName2 = a.Name2;
  z.FirmenStr = a.Strasse;
  const auto blank = a.PLZOrt.find(' ');
  z.FirmenPLZ = blank == std::string::npos ? std::string() : a.PLZOrt.substr(0, blank);
  z.FirmenOrt = blank == std::string::npos ? a.PLZOrt : a.PLZOrt.substr(blank + 1);
  z.FirmenTel = a.TEL;
  z.FirmenFax = a.FAX;
  z.FirmenURL = a.WWW;
  z.FirmenEMail = a.eMail;
}
#endif

#if ZV_MIT_QUOTE_ANSICHTEN
// The section to copy or delete: the current one or another by number. A
// cancelled dialog still counts as a change of the quotation.
template <class Dialog>
void MitAbschnittswahl(CQEBDoc& doc, CMainFrame& rahmen, const std::function<void(bool anderer, int nr)>& tun) {
  Dialog dlg(&rahmen);
  if (dlg.exec() != QDialog::Accepted) {
    doc.SetModifiedFlag(true);
    return;
  }
  tun(dlg.m_nWahl == 1, dlg.m_nNr);
}
#endif

#if ZV_QEB_FORMULARANSICHT
// An edit of the row editor made writable and given the focus.
void Beschreibbar(QWidget* feld) {
  if (auto* p = dynamic_cast<CParsedEdit*>(feld))
    p->SetzeNurLesen(false);
  else if (auto* e = qobject_cast<QLineEdit*>(feld))
    e->setReadOnly(false);
  if (!feld) return;
  feld->show();
  feld->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
}
#endif

}  // namespace

void HostRahmenVerdrahten(QebHostTeile& teile, CQebProgramm& programm, CMainFrame& rahmen) {
  CQEBDoc& doc = programm.Dokument();

  // ---- the plug-in's option sheet (handed to the library when it loads)
  teile.OptionenBlatt.Eltern = &rahmen;
  if (programm.Plugin()) programm.Plugin()->SetzeOptionenBlatt(&teile.OptionenBlatt);

  // ---- chimney from a template (32787)
  if (programm.Plugin())
    rahmen.SetzeBefehl(32787, [&doc, &programm, &rahmen] {
      SchornsteinErstellenUmgebung u;
      u.Hauptfenster = &rahmen;
      u.AktiveAnsicht = [&rahmen] { return rahmen.Ansicht(); };
      u.NeuesDokument = [&programm] { programm.OnFileNew(); };
      u.Projektnummer = [&programm] { return VorschlagProjektNr(programm.Globale().Bezirk); };
      u.SkizzeAktiv = [&rahmen] { return rahmen.AktAnsicht() == CMainFrame::ID_SKIZZE; };
      u.ZurFormularansicht = [&rahmen] { rahmen.Befehl(CMainFrame::ID_LISTE); };
      OnSchornsteinErstellen(doc, *programm.Plugin(), u);
    });

  // ---- views
#if ZV_QEB_FORMULARANSICHT
  rahmen.SetzeAnsicht(CMainFrame::ID_LISTE, [&doc, &rahmen](QWidget* eltern) -> QWidget* {
    doc.Formularansicht = true;
    auto* v = new CQEBView(doc, eltern);
    // Only the first form view of the run asks the start question; one
    // made when the user comes back from the sketch shows the quotation.
    v->ErzeugtDurchUmschalten = rahmen.Ansicht() != nullptr;
    return v;
  });
#else
  rahmen.SetzeAnsicht(CMainFrame::ID_LISTE, [&doc](QWidget* eltern) -> QWidget* {
    doc.Formularansicht = true;
    return new CQebListenansicht(eltern, doc);
  });
#endif
#if ZV_QEB_SKIZZENANSICHT
  rahmen.SetzeAnsicht(CMainFrame::ID_SKIZZE, [&doc](QWidget* eltern) -> QWidget* {
    doc.Formularansicht = false;
    return new CQEBSkizzeView(doc, eltern);
  });
#else
  // Without a sketch view the command stays disabled.
  rahmen.EntferneBefehl(CMainFrame::ID_SKIZZE);
#endif
#if ZV_MIT_QUOTE_ANSICHTEN
  // Before a menu opens the form view's modified inputs go into its values.
  rahmen.VorMenue = [&rahmen] {
    if (auto* v = dynamic_cast<CKWXFormView*>(rahmen.Ansicht())) v->UpdateWerte(true);
  };
#endif
#if ZV_QEB_BAUTEILLEISTE
  rahmen.Bauteilleiste()->setWidget(new CDlgListBauteile(doc, rahmen.Bauteilleiste()));
#endif
  rahmen.NachAnsichtWechsel = [&doc, &rahmen](int id, QWidget*) {
    if (id == CMainFrame::ID_LISTE) doc.Zeichnen(0);
    rahmen.Bauteilleiste()->setVisible(id == CMainFrame::ID_SKIZZE);
  };

  // ---- the views' say on the commands, the section and line commands
#if ZV_MIT_QUOTE_ANSICHTEN
  rahmen.AnsichtAktiv = [](QWidget* ansicht, int id) { return qansicht::AnsichtBefehlAktiv(ansicht, id); };
  rahmen.SetzeBefehl(32795, [&doc, &rahmen] {
    MitAbschnittswahl<CAbschnLoeschen>(doc, rahmen, [&doc](bool anderer, int nr) { doc.AbschnittLoeschen(anderer, nr); });
  });
  rahmen.SetzeBefehl(32805, [&doc, &rahmen] {
    MitAbschnittswahl<CAbschnKopieren>(doc, rahmen,
                                       [&doc](bool anderer, int nr) { doc.OnAbschnittKopieren(!anderer, nr); });
  });
#endif
#if ZV_QEB_FORMULARANSICHT
  // Alt+S: the section's material price, in the form view only.
  rahmen.SetzeBefehl(32816, [&doc, &rahmen] {
    auto* v = qobject_cast<CQEBView*>(rahmen.Ansicht());
    if (!v || !v->Seite()) return;
    doc.SetModifiedFlag(true);
    Beschreibbar(v->Seite()->GetDlgItem(1026));
  });
#endif

  // ---- printing
#if ZV_MIT_QUOTE_DRUCK
  for (int id : {qdruck::ID_DRUCKEN_EXPORT, qdruck::ID_SEITENANSICHT, qdruck::ID_DRUCKER1, qdruck::ID_DRUCKER2,
                 qdruck::ID_DRUCKER_DEFINIEREN, qdruck::ID_SEITENRAND, qdruck::ID_LOGO, qdruck::ID_FUSSTEXT,
                 qdruck::ID_BEMERKUNGEN, qdruck::ID_DRUCKOPTIONEN})
    rahmen.SetzeBefehl(id, [id, &doc, &rahmen] {
#if ZV_MIT_QUOTE_ANSICHTEN
      if (qansicht::AnsichtBefehl(rahmen.Ansicht(), id)) return;
#endif
      if (qdruck::BefehlAktiv(id)) qdruck::BefehlAusfuehren(id, doc, &rahmen);
    });
  DruckzusatzAusAnwender(programm.Globale().Anwender);
#if ZV_QEB_SKIZZENANSICHT
  // The printed sketch is the build-up drawing the sketch view shows.
  qdruck::SetzeSkizzenZeichner([](CQEBDoc& d, zv::report::Canvas& c, const zv::report::RectMm& r) {
    qansicht::ZeichneAufbau(c, d, r);
  });
#endif
#endif

  // ---- GAEB, tender texts, project dialogs
#if ZV_MIT_QUOTE_GAEB
  rahmen.SetzeBefehl(qgaeb::ID_GAEB, [&doc, &rahmen] { qgaeb::OnGaeb(&rahmen, doc); });
  rahmen.SetzeBefehl(qgaeb::ID_AUSSCHREIBUNGSTEXT, [&doc, &rahmen] { qgaeb::OnAusschreibungstext(&rahmen, doc); });
  rahmen.SetzeBefehl(qgaeb::ID_AUSSCHREIBUNGSTEXTE, [&rahmen] { qgaeb::OnAusschreibungstexte(&rahmen); });
  rahmen.SetzeBefehl(qgaeb::ID_PROJEKTDATEN, [&doc, &rahmen] {
    // The quotation counts as changed from the moment the dialog opens, so
    // that even a cancelled run is offered for saving.
    doc.SetModifiedFlag(true);
    if (!qgaeb::OnProjektdaten(&rahmen, doc)) return;
    doc.ProjektdatenUebernommen();
    doc.Zeichnen(0);
  });
  // The document's open command is the project overview; the archive file
  // is opened with "QEB-Datei importieren ...".
  rahmen.SetzeBefehl(qgaeb::ID_PROJEKT_OEFFNEN, [&doc, &rahmen] {
    if (rahmen.AktAnsicht() != CMainFrame::ID_LISTE) rahmen.AnsichtWechseln(CMainFrame::ID_LISTE);
    qgaeb::OnProjektOeffnen(&rahmen, doc);
  });
  rahmen.SetzeBefehl(40010, [&programm] { programm.OnFileOpen(); });
  qgaeb::GaebUmgebung g;
  g.Hauptfenster = &rahmen;
  g.ZurFormularansicht = [&rahmen] { rahmen.AnsichtWechseln(CMainFrame::ID_LISTE); };
  g.AnsichtLaden = [&doc] { doc.Zeichnen(0); };
  qgaeb::SetGaebUmgebung(g);
  qgaeb::RegistriereGaebExport();
#endif

  // ---- e-mail: the quotation printed, as GAEB file or archive
#if ZV_MIT_QUOTE_DRUCK && ZV_MIT_QUOTE_GAEB
  rahmen.SetzeBefehl(57612, [&doc, &rahmen, &programm] {
    QebMailBausteine t;
    t.AnsichtUebernehmen = [&rahmen] {
      if (rahmen.VorMenue) rahmen.VorMenue();
    };
    t.FormatWaehlen = [](QWidget* w) { return qdruck::EMailFormatWaehlen(w); };
    t.DruckOptionen = [&rahmen](CQEBDoc& d, QWidget* w) {
#if ZV_QEB_FORMULARANSICHT
      if (auto* v = qobject_cast<CQEBView*>(rahmen.Ansicht())) return v->DruckOptionenSchritt() == kwxui::IDOK;
#else
      (void)rahmen;
#endif
      return qdruck::DruckOptionenZeigen(d, w);
    };
    t.Drucken = [](CQEBDoc& d, const std::string& medium, const std::string& datei, const std::string& ordner,
                   std::string* fehler) { return qdruck::DruckeExport(d, medium, datei, ordner, fehler); };
    t.GaebOptionen = [](QWidget* w, int& phase, int& zeichensatz) {
      return qgaeb::FrageGaebOptionen(w, phase, zeichensatz);
    };
    t.GaebSchreiben = [](CQEBDoc& d, int phase, int zeichensatz, const std::string& pfad) {
      return qgaeb::SchreibeGaeb(d, phase, zeichensatz, pfad);
    };
    QebEMailSenden(doc, &rahmen, t, programm.MailOptionen);
  });
#endif

  // ---- view seams
#if ZV_MIT_QUOTE_ANSICHTEN
  qansicht::RegistriereAnsichtTexte();
  qansicht::AnsichtUmgebung u;
  u.Hauptfenster = &rahmen;
  u.Befehl = [&rahmen](int id) { rahmen.PostBefehl(id); };
#if ZV_MIT_QUOTE_DRUCK
  u.Drucken = [&rahmen](CQEBDoc& d, int art, QWidget*) {
    const int id = DruckBefehl(art);
    if (qdruck::BefehlAktiv(id)) qdruck::BefehlAusfuehren(id, d, &rahmen);
  };
  // The print options dialog of the printing library writes its choices into
  // the document; the view takes them from there.
  u.DruckOptionenDialog = [](CQEBDoc& d, const qansicht::DruckOptionen&,
                             QWidget* w) -> std::optional<qansicht::DruckOptionen> {
    if (!qdruck::DruckOptionenZeigen(d, w)) return std::nullopt;
    qansicht::DruckOptionen e;
    e.Auswahl = d.DruckAuswahl;
    e.AusschrModus = d.AusschrDruckModus;
    e.Kopfdruck = d.Kopfdruck;
    e.Absenderdruck = d.Absenderdruck;
    e.Artikeldruck = d.Artikeldruck;
    e.MwstEPDruck = d.MwstEPDruck;
    e.Anwenderdruck = d.Anwenderdruck;
    e.Firmadruck = d.Firmadruck;
    e.Abschnittspreise = d.AbschnittspreiseDruck;
    e.Gesamtsumme = d.GesamtsummeDruck;
    e.MitMwst = d.MitMwstDruck;
    e.Weiterer = d.NurEndbetrag ? 1 : 0;
    e.LiefernMontieren = d.NurMontieren != 0;
    return e;
  };
  u.DruckerDefinieren = [&rahmen](CQEBDoc& d, QWidget*) {
    qdruck::BefehlAusfuehren(qdruck::ID_DRUCKER_DEFINIEREN, d, &rahmen);
  };
#endif
  u.AnlageImportieren = [&rahmen] { rahmen.PostBefehl(32777); };
  u.Projektdaten = [&rahmen](CQEBDoc&) { rahmen.PostBefehl(32779); };
  u.SonderStartmodus = [&programm] {
    const auto& b = programm.Befehlszeile();
    return b.Auto || b.Cad || b.Tolv || b.VoruZir;
  };
  u.Befehlszeile = [&programm] { return programm.Befehlszeile().Rest; };
  // A file to open is a request of its own: the start question would come
  // between the user and the file (or its message when it cannot be read).
  u.EigeneStartanforderung = [&programm] {
    return programm.Befehlszeile().Auto || !programm.StartDatei().empty();
  };
  u.BauteilleisteZeigen = [&rahmen](bool an) { rahmen.Bauteilleiste()->setVisible(an); };
  // The standard text block of the remark table (keys "std_angebo",
  // "std_aussch"); the table is open only for the look-up.
  u.Standardtext = [](const std::string& schluessel) {
    g_PrjDatenbank.OeffneBemerkungen(true);
    std::string text;
    if (g_PrjDatenbank.m_pBemerkungen) text = g_PrjDatenbank.m_pBemerkungen->SucheText(schluessel);
    g_PrjDatenbank.OeffneBemerkungen(false);
    return text;
  };
  qansicht::SetzeAnsichtUmgebung(u);

  // ---- the article commands of the form view (other costs, undo of the
  // mixed calculation, the in-place edits of the current line, the
  // position numbering); in the sketch view they do nothing.
  for (int id : {qansicht::ID_SONSTIGE_KOSTEN, qansicht::ID_MISCHKALKULATION_ZURUECK, qansicht::ID_BEZEICHNUNG_AENDERN,
                 qansicht::ID_PREIS_AENDERN, qansicht::ID_ARTIKELNUMMER_AENDERN, qansicht::ID_ARTIKELERGAENZUNG,
                 qansicht::ID_POSITION_VORGABE, qansicht::ID_POSITION_FREI, qansicht::ID_ARTIKEL_LOESCHEN})
    rahmen.SetzeBefehl(id, [id, &rahmen] { qansicht::AnsichtBefehl(rahmen.Ansicht(), id); });
#endif

  // ---- exchange: topics, imports, ordering system
#if ZV_MIT_QUOTE_AUSTAUSCH
  if (programm.Plugin()) {
    teile.Austausch =
        std::make_unique<qeb::austausch::CQebAustausch>(doc, programm.App(), *programm.Plugin());
    teile.AustauschFenster = std::make_unique<qeb::austausch::CAustauschFenster>(&rahmen);
    auto& f = *teile.AustauschFenster;
    f.Befehl = [&rahmen](int id) { rahmen.Befehl(id); };
    f.AnsichtFormular = [&rahmen] { rahmen.AnsichtWechseln(CMainFrame::ID_LISTE); };
    f.NeuesDok = [&doc] {
      if (!doc.SaveModified()) return false;
      doc.OnNewDocument();
      doc.SetModifiedFlag(false);
      return true;
    };
    teile.Austausch->SetzeRahmen(&f);
    auto* a = teile.Austausch.get();
    rahmen.SetzeBefehl(qeb::austausch::kIdDatenVonQuerschnitt, [a, &doc, &programm] {
      a->OnDdeZorvane();
      programm.m_nImportStatus = a->m_nImportStatus;
      programm.m_bNeuAufbau = 0;
      doc.Zeichnen(0);
    });
    rahmen.SetzeBefehl(qeb::austausch::kIdDatenLas, [a, &doc, &programm] {
      a->OnDdeLas();
      programm.m_nImportStatus = a->m_nImportStatus;
      doc.Zeichnen(0);
    });
  }
#endif
}

void HostDdeAnmelden(QebHostTeile& teile, CQebProgramm& programm, CDDEData* berechnungen) {
  (void)programm;
#if ZV_MIT_QUOTE_AUSTAUSCH
  if (teile.Austausch) {
    teile.Austausch->Starten();
    teile.AustauschFenster->ServiereDDE();
    return;
  }
#endif
  (void)teile;
  DDEServerStarten();
  DDETopicAnmelden("BERECHNUNGEN", berechnungen, berechnungen, berechnungen);
  programm.ServiereDde();
}

void HostDdeBeenden(QebHostTeile& teile) {
#if ZV_MIT_QUOTE_AUSTAUSCH
  if (teile.Austausch) {
    teile.Austausch->Beenden();
    return;
  }
#endif
  (void)teile;
  DDEServerBeenden();
}

void HostAnsichtZeigen(QebHostTeile&, CQebProgramm& programm) { programm.Dokument().Zeichnen(0); }

void HostTolvStart(QebHostTeile& teile, CQebProgramm& programm) {
#if ZV_MIT_QUOTE_AUSTAUSCH
  if (teile.Austausch) {
    teile.Austausch->ArtlistForTolv(programm.Befehlszeile().Rest);
    programm.m_nTolvStatus = teile.Austausch->m_nTolvStatus;
    programm.m_strTolv = teile.Austausch->m_strTolv;
  }
#endif
  (void)teile;
  (void)programm;
}
