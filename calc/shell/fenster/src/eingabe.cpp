#include "calc/shell/fenster/eingabe.h"

#include <QMdiSubWindow>
#include <QTreeWidget>

#include "calc/dialogs/abgas/nebenluft.h"
#include "calc/dialogs/abgas/registrierung.h"
#include "calc/dialogs/anlage/anlage.h"
#include "calc/dialogs/anlage/grunddaten_seite.h"
#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/dialogs/raum/raum.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/dialogs/raum/sauger.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/bemerkung.h"
#include "calc/masterdata/orte.h"
#include "calc/masterdata/projekt_seite.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/dialoge/oberfltemp.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/skizze/ansicht.h"
#include "calc/zeichnung/diagramme.h"

namespace zv::fenster {

namespace {

CZorvaneView* AnsichtVon(CZorvaneApp& app, CPlanDokument* doc) {
  if (!doc || !app.HauptRahmen()) return nullptr;
  CSplitterFrame* r = RahmenVon(app.HauptRahmen()->FensterVon(doc));
  return r ? r->Anlage() : nullptr;
}

// After a page's values went into the plant: the whole window of the plant,
// its title with the modified mark, the plant view and the proof beside it.
void ZeigeUebernahme(CZorvaneApp& app, CPlanDokument* doc) {
  CSplitterFrame* r = doc && app.HauptRahmen() ? RahmenVon(app.HauptRahmen()->FensterVon(doc)) : nullptr;
  if (r) r->Aktualisiere();
  app.AktualisiereBefehle();
}

}  // namespace

void RegistriereEingabeseiten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  zv::dlg::RegistriereAnlagenSeiten();
  zv::dlg::RegistriereRaumSeiten();
  zv::dlg::RegistriereWaermeSeiten();
  zv::dlg::RegistriereAbgasSeiten();
  // The secondary-air device's page draws its curve in the sketch's diagram.
  zv::dlg::CDlgNLV::SetzeDiagramm(
      {[](QWidget* eltern) -> QWidget* { return new zv::skizze::CWndDiagKennlinie_NLV(eltern); },
       [](QWidget* fenster, double a1, double a2) {
         if (auto* d = dynamic_cast<zv::skizze::CWndDiagKennlinie_NLV*>(fenster)) {
           d->SetzePunkt(a1, a2);
           d->update();
         }
       }});
  zv::masterdata::RegistriereProjektSeite();
  // The remark of the combustion-air compound (button 1630).
  zv::dlg::CDlgRaumVerbund::SetzeBemerkungDialog([](QWidget* eltern, std::string& text) {
    return zv::masterdata::BearbeiteBemerkung(eltern, zv::plant::Datenbank(), text);
  });
  // F4 on the site height: the place search in its selection mode.
  zv::dlg::CDlgGrunddaten::OrtsSuche() = [](QWidget* eltern) -> long {
    CDatenbank* db = zv::plant::Datenbank();
    if (!db || !db->m_pPlzOrt || !db->m_pPlzOrt->IstOffen()) return 0;
    zv::masterdata::CDlgOrteSearch d(eltern, *db->m_pPlzOrt);
    d.HoehenWarnung = true;
    if (d.exec() != QDialog::Accepted) return 0;
    return d.Gewaehlt;
  };
}

zv::dlg::CZvnMasterDLG& MasterVon(CZorvaneApp& app, CZorvaneView& ansicht) {
  if (!ansicht.m_Master) {
    auto* m = new zv::dlg::CZvnMasterDLG(ansicht.Dokument().Doc(), &ansicht);
    CZorvaneApp* a = &app;
    CZorvaneView* v = &ansicht;
    m->BefehlPosten = [a](int befehl) {
      if (CZorvaneApp::Instanz() == a) a->FuehreBefehlAus(befehl);
    };
    m->NachUebernahme = [a, v] {
      if (CZorvaneApp::Instanz() != a) return;
      ZeigeUebernahme(*a, &v->Dokument());
    };
    // The strip of the "Navigieren" frame shows the view's sketch and marks
    // the component being edited, in the strip and in the view.
    if (zv::skizze::CSkizzenAnsicht* skizze = ansicht.Skizze()) {
      m->SetzeNavWurzel(&skizze->Navigation());
      // The sketch goes with its pane; the strip must not outlive it.
      QObject::connect(skizze, &QObject::destroyed, m, [m] { m->SetzeNavWurzel(nullptr); });
    }
    ansicht.m_Master = m;
  }
  return *ansicht.m_Master;
}

void CZorvaneView::OeffneEingabe(QTreeWidgetItem* item) {
  CZorvaneApp* app = CZorvaneApp::Instanz();
  if (!item || !app || app->Rechnet()) return;
  QTreeWidgetItem* oben = item->parent() ? item->parent() : item;
  const auto b = zv::dlg::ObjektDesEintrags(m_Doc.Doc(), oben->data(0, Qt::UserRole).toInt());
  if (!zv::dlg::KannOeffnen(b.Art)) return;
  // Showing the component may fill the plant tree anew: what the item says
  // is read before.
  const bool seite = item->parent() != nullptr;
  const QVariant daten = item->data(0, Qt::UserRole);
  zv::dlg::CZvnMasterDLG& m = MasterVon(*app, *this);
  if (!m.ZeigeKomponente(b.Objekt) || !seite) return;
  // A page item: the same page in the master's tree.
  if (QTreeWidgetItem* c = m.AktuellesObjekt())
    for (int i = 0; i < c->childCount(); ++i)
      if (c->child(i)->data(0, Qt::UserRole) == daten) m.Baum()->setCurrentItem(c->child(i));
}

bool HatOffeneEingabe(CZorvaneApp& app, CPlanDokument& d) {
  if (zv::dlg::OffeneSaugerSeite(d.Doc()) || zv::fensterdlg::OffeneOberflTempSeite(d.Doc())) return true;
  CZorvaneView* v = AnsichtVon(app, &d);
  return v && v->m_Master && v->m_Master->AktuellesObjekt() != nullptr;
}

void BaueEingabeNeu(CZorvaneApp& app, CPlanDokument& d) {
  CZorvaneView* v = AnsichtVon(app, &d);
  if (v && v->m_Master) v->m_Master->BaueBaumNeu();
}

void EingabeVorDemSchliessen(CZorvaneApp& app, CPlanDokument& d) {
  CZorvaneView* v = AnsichtVon(app, &d);
  if (!v || !v->m_Master) return;
  v->m_Master->SetzeNavWurzel(nullptr);
  v->m_Master->hide();
}

bool PlanHatKomponente(const CZorvaneDoc& doc, int befehl) {
  const CAufBauE& a = doc.Aufbau;
  switch (befehl) {
    // The rooms are entered with the supply air while its switch is on.
    case 40006: return a.m_Zuluft.Wert == 0;
    case 40004: return a.m_Nebenluft.Wert != 0 && !doc.Mehrfachbelegung;
    case 41538: return a.m_Waermetauscher.Wert != 0;
    case 41035: return a.m_AbgasAbluft.Wert != 0 && !doc.Mehrfachbelegung;
    default: return true;
  }
}

void RegistriereEingabeBefehle(CZorvaneApp& app) {
  for (const int id : {32771, 32780, 32785, 40001, 40003, 40006, 32783, 40004, 32777, 41538, 41035}) {
    app.Registriere(
        id,
        [&app, id] {
          CPlanDokument* d = app.AktivesDokument();
          if (CZorvaneView* v = AnsichtVon(app, d)) MasterVon(app, *v).ZeigeBefehl(id);
        },
        [&app, id] {
          CPlanDokument* d = app.AktivesDokument();
          if (!d || app.Rechnet()) return false;
          // The document decides its own items (32780 without a connecting piece).
          if (d->Doc().Befehlszustand(id) == 0) return false;
          // A device the plant does not have has no input to show.
          if (!PlanHatKomponente(d->Doc(), id)) return false;
          return zv::dlg::KannOeffnen(zv::dlg::ArtDesBefehls(id));
        });
  }
  // The pages beside the plant view: the fan page (41033, enabled as the
  // document decides) and the room-air compound (41039).
  auto neuGezeichnet = [&app](CPlanDokument* d) {
    return [&app, d] {
      if (CZorvaneApp::Instanz() != &app) return;
      ZeigeUebernahme(app, d);
    };
  };
  app.Registriere(
      41033,
      [&app, neuGezeichnet] {
        CPlanDokument* d = app.AktivesDokument();
        if (!d) return;
        // One separate page at a time: an open surface-temperature page is
        // taken over first.
        zv::fensterdlg::SchliesseOberflTempSeite(d->Doc(), -1);
        zv::dlg::OeffneSaugerSeite(d->Doc(), d->Lauf(), AnsichtVon(app, d), neuGezeichnet(d));
      },
      [&app] {
        CPlanDokument* d = app.AktivesDokument();
        return d && !app.Rechnet() && d->Doc().Befehlszustand(41033) == 1;
      });
  // The surface-temperature page (41037), while the results are valid.
  app.Registriere(
      41037,
      [&app, neuGezeichnet] {
        CPlanDokument* d = app.AktivesDokument();
        if (!d) return;
        if (zv::dlg::OffeneSaugerSeite(d->Doc())) zv::dlg::SchliesseSaugerSeite(d->Doc(), d->Lauf(), -1);
        zv::fensterdlg::OeffneOberflTempSeite(d->Doc(), AnsichtVon(app, d), neuGezeichnet(d));
      },
      [&app] {
        CPlanDokument* d = app.AktivesDokument();
        return d && !app.Rechnet() && zv::fensterdlg::KannOberflTemp(d->Doc());
      });
  app.Registriere(
      41039,
      [&app, neuGezeichnet] {
        CPlanDokument* d = app.AktivesDokument();
        if (d && zv::dlg::OeffneRaumVerbund(d->Doc(), AnsichtVon(app, d))) neuGezeichnet(d)();
      },
      [&app] { return app.AktivesDokument() && !app.Rechnet(); });
}

int SchliesseEingabe(CZorvaneApp& app, int wParam, int lParam) {
  (void)wParam;
  CZorvaneDoc* aktuell = CZorvaneDoc::Aktuell();
  for (CPlanDokument* d : app.Dokumente()) {
    if (&d->Doc() != aktuell) continue;
    // An open fan page is taken over before the document changes the plant.
    if (zv::dlg::OffeneSaugerSeite(*aktuell)) zv::dlg::SchliesseSaugerSeite(*aktuell, d->Lauf(), lParam);
    zv::fensterdlg::SchliesseOberflTempSeite(*aktuell, lParam);
    CZorvaneView* v = AnsichtVon(app, d);
    if (!v || !v->m_Master) return 0;
    return v->m_Master->DokumentAnfrage(lParam);
  }
  return 0;
}

}  // namespace zv::fenster
