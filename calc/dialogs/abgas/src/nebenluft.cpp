/*
 * Edits one secondary air device on a dialog page: maker, type, group, coefficients and place of
 * installation. The page owns a copy of the device, and geraet_ points into that copy. Most
 * handlers follow one pattern: Speichern() takes the controls into the device, the handler changes
 * the device, and Laden() shows the result. A step that changes the device must therefore reload
 * the controls before the next handler stores them again. Groups are counted from 0 in the device
 * and from 1 in the texts and in Einbau1 and Einbau2.
 */
#include "calc/dialogs/abgas/nebenluft.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {

// The local static is built on first use, so SetzeDiagramm() may run before or after any other
// static object is set up. All pages share this one pair of functions.
CDlgNLV::Diagramm& DiagrammMacher() {
  static CDlgNLV::Diagramm d;
  return d;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The index is the place code, which is also kept as item data in the place list. Reordering the
// texts would give stored codes another meaning.
const char* const kOrte[7] = {"hinter Feuerstätte",
                              "Verbindungsstück, Abschnitt 1 und 2",
                              "Verbindungsstück, Abschnitt 2 und 3",
                              "Abgasanlage, unterhalb Eintritt Verbindungsstück",
                              "Abgasanlage, oberhalb Eintritt Verbindungsstück",
                              "Abgasanlage, Abschnitt 1 und 2",
                              "Abgasanlage, Abschnitt 2 und 3"};

const char* const kGruppenWarnung =
    "Möglicherweise ist die von Ihnen gewählte NLV für den geplanten Einsatz nicht geeignet.\nÜberprüfen Sie die "
    "ausgewählte Gruppe bzw. die gewählte NLV.";

// A device with its own Aufbau answers for itself; otherwise the current document is asked, and
// without a document the place is 0. The constructor calls this before the page exists, so it may
// use nothing but the device.
int GespeicherterOrt(const CNebenLuft& n) {
  if (n.Aufbau) return n.Aufbau->NebenluftOrt();
  const CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  return doc ? doc->Aufbau.NebenluftOrt() : 0;
}

}  // namespace

void CDlgNLV::SetzeDiagramm(Diagramm d) { DiagrammMacher() = std::move(d); }

// A code outside 0 to 6 gives an empty text, never a null pointer.
const char* CDlgNLV::OrtText(int code) { return code >= 0 && code < 7 ? kOrte[code] : ""; }

// kopie must not be null, since it is dereferenced here. The base and geraet_ take the raw pointer
// before the body moves the ownership on; moving a unique_ptr leaves the object where it is, so
// geraet_ stays valid.
CDlgNLV::CDlgNLV(std::unique_ptr<CNebenLuft> kopie)
    : CGeraeteSeite(157, kopie.get(), 55, 56, GespeicherterOrt(*kopie)), geraet_(kopie.get()) {
  UebernimmKopie(std::move(kopie));
  HilfeId = 188;
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;

  auto* typ = NeueGruppe(1469, QString::fromUtf8("Hersteller / Typ"));
  auto* rt = new QGridLayout(typ);
  rt->addWidget(NeuesLabel(0, "&Hersteller", typ), 0, 0);
  rt->addWidget(NeueCombo(1215, typ), 0, 1);
  rt->addWidget(NeuesLabel(0, "&Typ", typ), 1, 0);
  rt->addWidget(NeueCombo(1216, typ), 1, 1);
  rt->addWidget(NeuesLabel(1291, QString(), typ), 2, 0, 1, 2);
  links->addWidget(typ);

  auto* kenn = NeueGruppe(1470, "Kennwerte");
  auto* rk = new QGridLayout(kenn);
  rk->addWidget(NeuesLabel(1290, QString(), kenn), 0, 0, 1, 3);
  rk->addWidget(NeuesLabel(0, "&Gruppe", kenn), 1, 0);
  rk->addWidget(NeueCombo(1100, kenn), 1, 1);
  rk->addWidget(NeuesLabel(0, "min. &Einstelldruck", kenn), 2, 0);
  rk->addWidget(NeuesEdit(1101, kenn), 2, 1);
  rk->addWidget(NeueEinheit(1106, kenn), 2, 2);
  rk->addWidget(NeuesLabel(0, "Faktor - a&1", kenn), 3, 0);
  rk->addWidget(NeuesEdit(1102, kenn), 3, 1);
  rk->addWidget(NeuesLabel(0, "Pa*(s/kg)", kenn), 3, 2);
  rk->addWidget(NeuesLabel(0, "- a&2", kenn), 4, 0);
  rk->addWidget(NeuesEdit(1103, kenn), 4, 1);
  rk->addWidget(NeuesLabel(0, QString::fromUtf8("Pa*(s/kg)²"), kenn), 4, 2);
  rk->addWidget(NeuesLabel(0, "E&intrittstemperatur Nebenluft", kenn), 5, 0);
  rk->addWidget(NeuesEdit(1104, kenn), 5, 1);
  rk->addWidget(NeueEinheit(1107, kenn), 5, 2);
  rk->addWidget(NeuesLabel(0, "relative &Feuchte Nebenluft", kenn), 6, 0);
  rk->addWidget(NeuesEdit(1105, kenn), 6, 1);
  rk->addWidget(NeuesLabel(0, "%", kenn), 6, 2);
  links->addWidget(kenn);

  auto* ort = NeueGruppe(1519, "Einbauort");
  auto* ro = new QHBoxLayout(ort);
  auto* orte = NeueCombo(1217, ort);
  orte->setMinimumWidth(320);
  ro->addWidget(orte);
  links->addWidget(ort);
  links->addStretch();
  haupt->addLayout(links);

  // The rectangle of the characteristic diagram.
  auto* platz = new QWidget(this);
  kwxui::SetzeId(platz, 1544);
  platz->setMinimumSize(280, 220);
  auto* pl = new QVBoxLayout(platz);
  pl->setContentsMargins(0, 0, 0, 0);
  haupt->addWidget(platz, 1);
  resize(720, 420);
  for (int id : {1469, 1470, 1519}) SetBlauerText(id);
  // The second factor's label ("- a2") continues the first's row label: a
  // screen reader would otherwise read the recommendation above as its name.
  kwxui::SetzeVorlesenamen(this, {{1103, "Faktor - a2"}});

  // activated fires only when the user picks a row, not on setCurrentIndex(). Filling or loading a
  // list thus starts no handler, and code that needs one calls it directly, as OnInitDialog()
  // does.
  auto verbinde = [this](int id, void (CDlgNLV::*f)()) {
    connect(Element<CMyComboBox>(this, id), qOverload<int>(&QComboBox::activated), this, [this, f] { (this->*f)(); });
  };
  verbinde(1215, &CDlgNLV::OnHersteller);
  verbinde(1216, &CDlgNLV::OnTyp);
  verbinde(1100, &CDlgNLV::OnGruppe);
  verbinde(1217, &CDlgNLV::OnOrt);
  Element<CMyComboBox>(this, 1100)->installEventFilter(this);
}

// The result counts from 0 like the rows of the group list, so 2 means group 3; -1 means no
// recommendation.
int CDlgNLV::Empfehlung(int ort) const {
  // A place whose section the plant does not have recommends nothing.
  try {
    return geraet_->GroesseNachQuerschnitt(ort);
  } catch (const std::exception&) {
    return -1;
  }
}

void CDlgNLV::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CNebenLuft& n = *geraet_;
  Element<CMyComboBox>(this, 1216)->SubclassWert(&n.Text1, this, 2, 1);
  WertAnmelden(&n.Text1);
  // ControlId links each value to its edit field, so the ids set in the device must match those
  // given in the constructor.
  for (CWDouble* w : {&n.A0, &n.A1, &n.A2, &n.TNL, &n.Feuchte}) {
    Element<CParsedEdit>(this, w->ControlId)->SubclassWert(w, this);
    WertAnmelden(w);
  }
  auto* gruppe = Element<CMyComboBox>(this, 1100);
  gruppe->clear();
  for (const char* g : {"1", "2", "3", "4", "5", "6"}) gruppe->addItem(g);
  // This row has index 6, the value OnGruppe() tests to release the two factors for typing.
  // Another row before it would break that test.
  gruppe->addItem(SprachKennzeichen().empty() ? "Eingabe" : "---");

  const int g = Empfehlung(GespeicherterOrt(n));
  SetzeText(1290, g != -1 ? Q(zv::text::format("Nach DIN4795 NLV-Gruppe %d empfohlen.", g + 1)) : QString());
  // A negative group counts as not chosen yet and takes the recommendation. Without one it stays
  // -1 and the list shows no row.
  if (n.Gruppe.Wert < 0) n.Gruppe.Wert = static_cast<std::int16_t>(g);

  auto* hersteller = Element<CMyComboBox>(this, 1215);
  AuswahlListe l;
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pZetaZub) db->m_pZetaZub->FuelleZubehoerHersteller(l, n.Text2.Text, 3);
  else l.Fuege("freie Eingabe");
  hersteller->clear();
  for (const auto& e : l.eintraege) hersteller->addItem(Q(e.text));
  const int h = hersteller->findText(Q(n.Text2.Text));
  hersteller->setCurrentIndex(h >= 0 ? h : 0);
  // This must be remembered before OnHersteller() runs, because that call stores at once and
  // DatenAustausch() compares the current row with this one to see whether the maker was changed.
  herstellerGeladen_ = hersteller->currentIndex();
  OnHersteller();

  // The diagram is optional: without a registered Erzeuge, or when it returns null, diagramm_
  // stays null and ZeigeDiagramm() does nothing.
  if (DiagrammMacher().Erzeuge) {
    auto* platz = kwxui::GetDlgItem(this, 1544);
    diagramm_ = DiagrammMacher().Erzeuge(platz);
    if (diagramm_) {
      platz->layout()->addWidget(diagramm_);
      diagramm_->show();
    }
  }

  // The places the plant can take: codes 2 and 6 need a third section, and
  // a plant without connecting piece offers none in it.
  const CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  // Without a document both values are 0, which leaves the codes 0, 1, 3, 4 and 5 on offer.
  const int absVerb = doc ? doc->Aufbau.AbsVerb() : 0;
  const int absSchorn = doc ? doc->Aufbau.AbsSchorn() : 0;
  auto* orte = Element<CMyComboBox>(this, 1217);
  orte->clear();
  orte_.clear();
  for (int code = 0; code < 7; ++code) {
    if ((code == 1 || code == 2) && absVerb < 0) continue;
    if (code == 2 && absVerb < 2) continue;
    if (code == 6 && absSchorn < 2) continue;
    // The code travels as item data because row and code differ as soon as a place is skipped:
    // without codes 1 and 2, row 1 is code 3.
    orte->addItem(QString::fromUtf8(kOrte[code]), code);
    orte_.push_back(code);
  }
  // From here on PruefeGruppe() may warn, so the OnGruppe() call below can report an unsuitable
  // group as the page opens. Laden() has to come first, as OnGruppe() begins by storing whatever
  // the lists show.
  init_ = false;
  Laden();
  OnGruppe();
  // The place is handled once the page is up (its split page and the
  // host's "Lage" item).
  QTimer::singleShot(0, this, [this] { OnOrt(); });
}

bool CDlgNLV::DatenAustausch(bool speichern) {
  auto* gruppe = Element<CMyComboBox>(this, 1100);
  auto* orte = Element<CMyComboBox>(this, 1217);
  auto* hersteller = Element<CMyComboBox>(this, 1215);
  if (speichern) {
    // A list without a chosen row leaves the device's value alone. A group that could not be shown
    // when loading therefore survives the next store.
    if (gruppe->currentIndex() >= 0) geraet_->Gruppe.Wert = static_cast<std::int16_t>(gruppe->currentIndex());
    if (orte->currentIndex() >= 0) auswahl_ = orte->currentData().toInt();
    // The maker's text changes only with another choice: a device without
    // maker, or with one the table does not list, keeps its text when the
    // list shows "freie Eingabe" for it.
    if (hersteller->currentIndex() >= 0 && hersteller->currentIndex() != herstellerGeladen_)
      geraet_->Text2.Text = hersteller->currentText().toStdString();
  } else {
    if (hersteller->count() > 0) {
      const int h = hersteller->findText(Q(geraet_->Text2.Text));
      hersteller->setCurrentIndex(h >= 0 ? h : 0);
      herstellerGeladen_ = hersteller->currentIndex();
    }
    const int g = geraet_->Gruppe.Wert;
    // A value without a matching row selects nothing instead of a wrong group. The same holds for
    // the place below, where findData() gives -1 for a code not on offer.
    gruppe->setCurrentIndex(g >= 0 && g < gruppe->count() ? g : -1);
    orte->setCurrentIndex(orte->findData(auswahl_));
  }
  return true;
}

void CDlgNLV::OnHersteller() {
  Speichern();
  auto* h = Element<CMyComboBox>(this, 1215);
  auto* t = Element<CMyComboBox>(this, 1216);
  CNebenLuft& n = *geraet_;
  const int i = h->currentIndex();
  if (i < 0) return;
  // Row 0 is the free entry: the type becomes a text field, and the full range of groups 1 to 6
  // applies as no table limits it.
  if (i == 0) {
    t->ZeigeEingabe(false);
    n.Einbau1 = 1;
    n.Einbau2 = 6;
    SetzeText(1291, QString());
  } else {
    t->ZeigeListe(false);
    t->clear();
    AuswahlListe l;
    CDatenbank* db = zv::plant::Datenbank();
    if (db && db->m_pZetaZub) db->m_pZetaZub->FuelleZubehoerTypen(l, h->currentText().toStdString(), n.Text1.Text, 3);
    // The table's number for the type is kept with the row; OnTyp() needs it to look up the range
    // of groups.
    for (const auto& e : l.eintraege) t->addItem(Q(e.text), static_cast<qlonglong>(e.daten));
    const int gewaehlt = t->findText(Q(n.Text1.Text));
    t->setCurrentIndex(gewaehlt);
    // A stored type that this maker does not list has no known range, so all groups are allowed.
    // For a listed type the limits already held by the device are shown.
    if (gewaehlt < 0) {
      n.Einbau1 = 1;
      n.Einbau2 = 6;
      SetzeText(1291, QString());
    } else {
      SetzeText(1291, Q(zv::text::format("Einsatzbereich gewählter NLV: Gruppe %d bis %d.", n.Einbau1, n.Einbau2)));
    }
  }
  Laden();
}

void CDlgNLV::OnTyp() {
  Speichern();
  auto* t = Element<CMyComboBox>(this, 1216);
  CNebenLuft& n = *geraet_;
  // The full range is set first, so it also holds when no listed type is chosen. With a listed
  // type but no table, von and bis keep the same 1 and 6.
  n.Einbau1 = 1;
  n.Einbau2 = 6;
  if (t->currentIndex() >= 0 && Element<CMyComboBox>(this, 1215)->currentIndex() > 0) {
    int von = 1, bis = 6;
    CDatenbank* db = zv::plant::Datenbank();
    if (db && db->m_pZetaZub) db->m_pZetaZub->ZubehoerZetaGanz(von, bis, t->currentData().toLongLong());
    n.Einbau1 = von;
    n.Einbau2 = bis;
    SetzeText(1291, Q(zv::text::format("Einsatzbereich gewählter NLV: Gruppe %d bis %d.", von, bis)));
    PruefeGruppe();
  } else {
    SetzeText(1291, QString());
  }
  Laden();
}

// Only warns and changes nothing. It needs a listed maker and type, since free entry has no range
// to check against.
void CDlgNLV::PruefeGruppe() {
  if (init_) return;
  const CNebenLuft& n = *geraet_;
  const int h = Element<CMyComboBox>(this, 1215)->currentIndex();
  const int t = Element<CMyComboBox>(this, 1216)->currentIndex();
  if (h <= 0 || t < 0) return;
  // Wert counts from 0 and the limits from 1, hence the -1. For a range of 2 to 4 the values 1, 2
  // and 3 pass, while 0 and 4 bring the warning.
  if (n.Gruppe.Wert < n.Einbau1 - 1 || n.Gruppe.Wert > n.Einbau2 - 1)
    kwx::messages().messageBox(kGruppenWarnung, "", kwx::Buttons::Ok, kwx::Icon::Warning);
}

void CDlgNLV::OnGruppe() {
  Speichern();
  CNebenLuft& n = *geraet_;
  // The device must hear of the new group before Laden() and ZeigeDiagramm() read its values.
  n.WertGeaendert(&n.Gruppe);
  const bool eingabe = n.Gruppe.Wert == 6;
  Aktiviere(1102, eingabe);
  Aktiviere(1103, eingabe);
  Laden();
  ZeigeDiagramm();
  PruefeGruppe();
}

void CDlgNLV::OnGruppenVorschlag() {
  Speichern();
  CNebenLuft& n = *geraet_;
  const int g = Empfehlung(Ort());
  if (g >= 0) n.Gruppe.Wert = static_cast<std::int16_t>(g);
  // Without this the list would still show the old row, and the Speichern() at the start of
  // OnGruppe() would put the old group back over the proposal.
  Laden();
  OnGruppe();
}

bool CDlgNLV::eventFilter(QObject* o, QEvent* e) {
  if (o == kwxui::GetDlgItem(this, 1100) && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
    OnGruppenVorschlag();
    // Returning true consumes F3, so the list itself does not see the key.
    return true;
  }
  return CGeraeteSeite::eventFilter(o, e);
}

int CDlgNLV::OnWertGeaendert(int id, CWerte* wert) {
  // The base handles the value first, so the point is drawn from the state after that; its result
  // is passed on unchanged.
  const int e = CGeraeteSeite::OnWertGeaendert(id, wert);
  if (wert == &geraet_->A1 || wert == &geraet_->A2) ZeigeDiagramm();
  return e;
}

void CDlgNLV::ZeigeDiagramm() {
  if (diagramm_ && DiagrammMacher().SetzePunkt)
    DiagrammMacher().SetzePunkt(diagramm_, geraet_->A1.Wert, geraet_->A2.Wert);
}

void CDlgNLV::OnOrt() {
  Speichern();
  auto* orte = Element<CMyComboBox>(this, 1217);
  if (orte->currentIndex() < 0) return;
  auswahl_ = orte->currentData().toInt();
  const int code = auswahl_;
  // These three places do not lie between two sections, so there is nothing to split. Codes 1, 2,
  // 5 and 6 do and load the split page.
  if (code == 0 || code == 3 || code == 4) return OhneAufteilung();
  LadeAufteilung();
}

void CDlgNLV::DialogSchliessen() {
  // If the exchange fails the page stays open. The status must be set before the base closes the
  // page, because it belongs to the device being handed over.
  if (!WerteAustauschen(true)) return;
  geraet_->EingabeStatus = PruefeWerte();
  CZvnDialog::DialogSchliessen();
}

}  // namespace zv::dlg
