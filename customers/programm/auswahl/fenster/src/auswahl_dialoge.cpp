#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "customers/programm/auswahl/einstellungen.h"
#include "customers/programm/auswahl/fenster/auswahl_fenster.h"
#include "customers/programm/auswahl/kunden_druck.h"
#include "customers/programm/auswahl/mail_serie.h"
#include "customers/programm/auswahl/pool.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/vorlesen.h"
#include "kwxlib/ui/zahlfeld.h"

namespace kunde::auswahl {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Dark green titles of the groups and headings.
constexpr const char* kGruen = "color: rgb(0, 80, 0);";
// Only the title of a group box is green: the buttons inside keep the
// style's own colours, disabled ones greyed out.
constexpr const char* kGruenerTitel = "QGroupBox::title { color: rgb(0, 80, 0); }";

void Meldung(const std::string& text, kwx::Icon icon) {
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, icon);
}

template <typename W>
W* Mit(W* w, int id) {
  kwxui::SetzeId(w, id);
  return w;
}

QComboBox* Combo(QWidget* p, int id, bool editierbar) {
  auto* c = Mit(new QComboBox(p), id);
  c->setEditable(editierbar);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumWidth(90);
  return c;
}

// A label; with a buddy its "&" marks the shortcut to that control.
QLabel* Label(QWidget* p, const QString& text, int id, QWidget* buddy = nullptr) {
  auto* l = Mit(new QLabel(text, p), id);
  if (buddy) l->setBuddy(buddy);
  return l;
}

}  // namespace

AuswahlZustand& Zustand() {
  static AuswahlZustand z;
  return z;
}

// --------------------------------------------------------------------------
// The selection dialogs

CDlgAuswahl::CDlgAuswahl(Dialog art, const Umfeld& umfeld, QWidget* parent)
    : QDialog(parent), m_Art(art), m_Umfeld(umfeld) {
  Aufbauen();
  HilfeIdsSetzen();
  // Opening: every value empty, the optional conditions off, the dialog's
  // starting criterion.
  KriterienZuruecksetzen();
  m_pUmsatz->setText("0");
  if (m_Art == Dialog::Serie) {
    m_pKontaktart->clear();
  } else {
    m_pKontaktart->setCurrentIndex(-1);
  }
  Freigeben({1182, 1085, 1183, 1192}, false);
  if (m_Art == Dialog::Druck) {
    ListenartenFreigeben();
    m_pKriterien->button(7)->setChecked(true);
    KriteriumGewaehlt(7);
  } else {
    m_pKriterien->button(0)->setChecked(true);
    KriteriumGewaehlt(0);
  }
}

void CDlgAuswahl::Aufbauen() {
  const bool druck = m_Art == Dialog::Druck;
  kwxui::SetzeId(this, druck ? 159 : (m_Art == Dialog::Mail ? 166 : 164));
  setWindowTitle(druck ? "Festlegung der zu druckenden Daten"
                       : (m_Art == Dialog::Mail ? "Daten für E-mail Liste anlegen" : "Daten für Serienbrief anlegen"));

  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* rechts = new QVBoxLayout;
  haupt->addLayout(links);
  haupt->addLayout(rechts);

  // Criteria.
  auto* krit = Mit(new QGroupBox(druck ? "Druckspezifikation" : "Anlege&kriterien", this), druck ? 1129 : 1169);
  krit->setStyleSheet(kGruenerTitel);
  auto* kl = new QVBoxLayout(krit);
  m_pKriterien = new QButtonGroup(this);
  struct K { int id; const char* text; };
  static const K mail[] = {{1031, "nach Kundenschlüssel"}, {1162, "nach Region (PLZ)"},
                           {1163, "nach Kundenschlüssel und Region"}, {1164, "nach Kundennummer"},
                           {1165, "aus Pool"}, {1166, "nach freiem Schlüssel"}};
  static const K print[] = {{1122, "nach Region (PLZ)"}, {1123, "nach Kundenschlüssel sortiert"},
                            {1124, "nach Region und Kundenschlüssel"}, {1125, "nach Kundennummer sortiert"},
                            {1126, "nach Matchcode sortiert"}, {1135, "nach freiem Schlüssel sortiert"},
                            {1137, "aus Pool"}, {1138, "aktuellen Kunden"}};
  const K* k = druck ? print : mail;
  const int n = druck ? 8 : 6;
  for (int i = 0; i < n; ++i) {
    auto* r = Mit(new QRadioButton(k[i].text, krit), k[i].id);
    m_pKriterien->addButton(r, i);
    kl->addWidget(r);
  }
  connect(m_pKriterien, &QButtonGroup::idClicked, this, [this](int i) { KriteriumGewaehlt(i); });
  m_pMitSchlagwort = Mit(new QCheckBox("nach Info-Schlagwort", krit), 1189);
  m_pMitUmsatz = Mit(new QCheckBox("nach Umsatz des aktuellen Jahres", krit), 1188);
  kl->addWidget(m_pMitSchlagwort);
  kl->addWidget(m_pMitUmsatz);
  links->addWidget(krit);

  m_pKontaktart = Combo(this, 1085, false);
  m_pUmsatz = Mit(new QLineEdit(this), 1182);
  m_pUmsatz->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_pUmsatz));
  auto zeile = [&](QBoxLayout* wo, QLabel* l, QWidget* w) {
    auto* box = new QGroupBox(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(l);
    h->addWidget(w, 1);
    wo->addWidget(box);
  };
  auto* lSchlag = Label(this, " Schlagwort:", 1192);
  auto* lUmsatz = Label(this, druck ? "ab Umsatz:" : "ab Umsatz von:", 1183);

  if (druck) {
    auto* art = Mit(new QGroupBox("Art der Liste", this), 1154);
    art->setStyleSheet(kGruenerTitel);
    auto* al = new QVBoxLayout(art);
    m_pListenart = new QButtonGroup(this);
    static const K arten[] = {{1150, "einfache Liste"}, {1151, "Liste mit letzten Kontakten "},
                              {1152, "Liste mit Projekten"}, {1153, "Liste mit Rabatten"}};
    for (int i = 0; i < 4; ++i) {
      auto* r = Mit(new QRadioButton(arten[i].text, art), arten[i].id);
      m_pListenart->addButton(r, i);
      al->addWidget(r);
    }
    m_pListenart->button(0)->setChecked(true);
    connect(m_pListenart, &QButtonGroup::idClicked, this, [](int i) { Zustand().listenart = i; });
    links->addWidget(art);
  } else {
    zeile(links, lSchlag, m_pKontaktart);
    zeile(links, lUmsatz, m_pUmsatz);
  }
  links->addStretch(1);

  // The criteria fields.
  m_pSchluessel = Combo(this, 1221, true);
  auto* sb = new QGroupBox(this);
  auto* sl = new QVBoxLayout(sb);
  sl->addWidget(Label(this, druck ? " &Kundenschlüssel:" : "Kunden&schlüssel:", 1149, m_pSchluessel));
  sl->addWidget(m_pSchluessel);
  rechts->addWidget(sb);

  m_pNrVon = Combo(this, 1143, true);
  m_pNrBis = Combo(this, 1144, true);
  auto* nb = new QGroupBox(this);
  auto* ng = new QGridLayout(nb);
  ng->addWidget(Label(this, "Kunde&nnummer von:", 1133, m_pNrVon), 0, 0);
  ng->addWidget(m_pNrVon, 0, 1);
  ng->addWidget(Label(this, "Kundennummer bis:", 1134), 1, 0);
  ng->addWidget(m_pNrBis, 1, 1);
  rechts->addWidget(nb);

  if (druck) zeile(rechts, lSchlag, m_pKontaktart);
  m_pFreeKey = Combo(this, 1148, false);
  zeile(rechts, Label(this, druck ? "&freier Schlüssel:" : " &freier Schlüssel:", 1084, m_pFreeKey), m_pFreeKey);

  m_pPlzVon = Combo(this, 1145, true);
  m_pPlzBis = Combo(this, 1146, true);
  auto* pb = new QGroupBox(this);
  auto* pg = new QGridLayout(pb);
  pg->addWidget(Label(this, "&Region (PLZ) von:", 1131, m_pPlzVon), 0, 0);
  pg->addWidget(m_pPlzVon, 0, 1);
  pg->addWidget(Label(this, "Region (PLZ) bis:", 1132), 1, 0);
  pg->addWidget(m_pPlzBis, 1, 1);
  rechts->addWidget(pb);

  auto* unten = new QHBoxLayout;
  auto* lb = new QGroupBox(this);
  auto* ll = new QVBoxLayout(lb);
  ll->addWidget(Label(this, " Land:", 1193));
  m_pLaender = Mit(new QListWidget(this), 1203);
  m_pLaender->setSelectionMode(QAbstractItemView::MultiSelection);
  m_pLaender->setSortingEnabled(true);
  m_pLaender->setMaximumHeight(90);
  ll->addWidget(m_pLaender);
  if (druck) zeile(ll, lUmsatz, m_pUmsatz);
  unten->addWidget(lb);
  connect(m_pLaender, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LandGeaendertHandler(i->text()); });

  auto* knoepfe = new QVBoxLayout;
  auto* abbrechen = Mit(new QPushButton("&Abbrechen", this), kwxui::IDCANCEL);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  if (druck) {
    auto* ab = new QGroupBox(this);
    auto* al = new QVBoxLayout(ab);
    m_pAnsprech = new QButtonGroup(this);
    auto* a1 = Mit(new QRadioButton("aktiver Anspr.", ab), 1155);
    auto* a2 = Mit(new QRadioButton("alle Anpsr.", ab), 1156);
    m_pAnsprech->addButton(a1, 1);
    m_pAnsprech->addButton(a2, 2);
    a1->setChecked(true);  // the first button at every opening; the mode changes on a click
    connect(m_pAnsprech, &QButtonGroup::idClicked, this, [](int i) { Zustand().ansprechModus = i; });
    al->addWidget(a1);
    al->addWidget(a2);
    knoepfe->addWidget(ab);
    auto* vor = Mit(new QPushButton("Druck&vorschau", this), 1128);
    auto* weiter = Mit(new QPushButton("&Weiter >>", this), 1127);
    connect(vor, &QPushButton::clicked, this, &CDlgAuswahl::OnVorschau);
    connect(weiter, &QPushButton::clicked, this, &CDlgAuswahl::OnWeiter);
    knoepfe->addWidget(vor);
    knoepfe->addWidget(weiter);
  } else {
    auto* los = Mit(new QPushButton(m_Art == Dialog::Mail ? "Senden" : "&Erstellen", this), 1155);
    connect(los, &QPushButton::clicked, this,
            m_Art == Dialog::Mail ? &CDlgAuswahl::OnSenden : &CDlgAuswahl::OnErstellen);
    knoepfe->addWidget(los);
  }
  knoepfe->addWidget(abbrechen);
  knoepfe->addStretch(1);
  unten->addLayout(knoepfe);
  rechts->addLayout(unten);

  connect(m_pMitUmsatz, &QCheckBox::toggled, this, [this](bool an) {
    if (!an) m_pUmsatz->setText("0");
    Freigeben({1182, 1183}, an);
    if (an) m_pUmsatz->setFocus();
  });
  connect(m_pMitSchlagwort, &QCheckBox::toggled, this, [this](bool an) {
    Freigeben({1085, 1192}, an);
    m_pKontaktart->clear();
    if (an && m_Umfeld.db) FuelleListe(m_pKontaktart, KontaktartenListe(*m_Umfeld.db));
    if (an && m_Art == Dialog::Serie) m_pKontaktart->setCurrentText(Q(Zustand().kontaktartSerie));
  });
}

// Help topics of the criteria fields (F1): per dialog, the two bounds of a
// range share one topic.
void CDlgAuswahl::HilfeIdsSetzen() {
  const int basis = m_Art == Dialog::Mail ? 91 : (m_Art == Dialog::Druck ? 49 : 71);
  const std::pair<int, int> felder[] = {{1221, 0}, {1145, 1}, {1146, 1}, {1143, 2}, {1144, 2},
                                        {1148, 3}, {1085, 4}, {1182, 5}};
  for (auto [id, n] : felder)
    if (QWidget* w = kwxui::GetDlgItem(this, id)) w->setProperty(kHilfeId, basis + n);
}

void CDlgAuswahl::Freigeben(const std::vector<int>& ids, bool an) {
  for (int id : ids)
    if (QWidget* w = kwxui::GetDlgItem(this, id)) w->setEnabled(an);
}

void CDlgAuswahl::FuelleListe(QComboBox* box, const std::vector<std::string>& eintraege) {
  for (const auto& e : eintraege) box->addItem(Q(e));
  box->model()->sort(0);
  box->setCurrentIndex(-1);
  if (box->isEditable()) box->setEditText({});
}

void CDlgAuswahl::KriterienZuruecksetzen() {
  for (QComboBox* c : {m_pSchluessel, m_pNrVon, m_pNrBis, m_pPlzVon, m_pPlzBis, m_pFreeKey}) {
    c->clear();
    if (c->isEditable()) c->setEditText({});
  }
  m_pLaender->clear();
  m_bLaenderAktiv = false;
  Freigeben({1221, 1143, 1144, 1145, 1146, 1148, 1203, 1149, 1133, 1134, 1131, 1132, 1084, 1193}, false);
  m_pLaender->setVisible(false);
}

void CDlgAuswahl::BedingungenFreigeben(bool an) {
  if (!an) {
    m_pUmsatz->setText("0");
    m_pKontaktart->setCurrentIndex(-1);
    m_pKontaktart->clear();
    m_pMitUmsatz->setChecked(false);
    m_pMitSchlagwort->setChecked(false);
    Freigeben({1182, 1085, 1183, 1192, 1188, 1189}, false);
    return;
  }
  m_pMitUmsatz->setEnabled(m_Umfeld.db && HatDatensaetze(m_Umfeld.db->Projekte()));
  m_pMitSchlagwort->setEnabled(m_Umfeld.db && HatDatensaetze(m_Umfeld.db->Infos()));
}

void CDlgAuswahl::ListenartenFreigeben() {
  if (!m_pListenart || !m_Umfeld.db) return;
  CRecSet& db = *m_Umfeld.db;
  Freigeben({1150}, true);
  const bool info = HatDatensaetze(db.Infos()), pro = HatDatensaetze(db.Projekte());
  Freigeben({1189, 1151}, info);
  Freigeben({1188, 1152}, pro);
  Freigeben({1153}, HatDatensaetze(db.Rabatte()));
}

void CDlgAuswahl::KriteriumGewaehlt(int nummer) {
  m_nKriterium = nummer;
  if (m_Art == Dialog::Druck)
    Zustand().kriteriumDruck = nummer;
  else
    Zustand().kriteriumMailSerie = nummer;
  KriterienZuruecksetzen();
  const Kriterium k = KriteriumAusNummer(m_Art, nummer);
  const bool ohne = k == Kriterium::Pool || k == Kriterium::AktuellerKunde;
  BedingungenFreigeben(!ohne);
  if (!m_Umfeld.db) return;
  CRecSet& db = *m_Umfeld.db;
  auto schluessel = [&] {
    Freigeben({1221, 1149}, true);
    FuelleListe(m_pSchluessel, SchluesselListe(db));
  };
  auto region = [&] {
    Freigeben({1145, 1146, 1203, 1131, 1132, 1193}, true);
    m_pLaender->setVisible(true);
    LaenderFuellen();
  };
  switch (k) {
    case Kriterium::KundenKey: schluessel(); break;
    case Kriterium::Region: region(); break;
    case Kriterium::KeyUndRegion: schluessel(); region(); break;
    case Kriterium::KundenNr: {
      Freigeben({1143, 1144, 1133, 1134}, true);
      const auto l = KundenNrListe(db);
      FuelleListe(m_pNrVon, l);
      FuelleListe(m_pNrBis, l);
      break;
    }
    case Kriterium::FreierKey:
      Freigeben({1148, 1084}, true);
      FuelleListe(m_pFreeKey, FreieSchluesselListe(db));
      break;
    default: break;
  }
  if (m_Art == Dialog::Druck) {
    if (k == Kriterium::AktuellerKunde)
      Freigeben({1150, 1151, 1152, 1153}, false);
    else
      ListenartenFreigeben();
    if (k == Kriterium::AktuellerKunde || k == Kriterium::Pool) Freigeben({1188, 1189}, false);
  }
}

void CDlgAuswahl::LaenderFuellen() {
  m_pLaender->clear();
  for (const auto& l : LaenderListe(*m_Umfeld.db)) m_pLaender->addItem(Q(l));
  m_pLaender->sortItems();
  for (int i = 0; i < m_pLaender->count(); ++i)
    m_pLaender->item(i)->setSelected(m_pLaender->item(i)->text() == kAlleLaender);
  m_bLaenderAktiv = true;
  PlzNachLandFuellen();
}

std::vector<std::string> CDlgAuswahl::Laender() const {
  std::vector<std::string> v;
  for (int i = 0; i < m_pLaender->count(); ++i)
    if (m_pLaender->item(i)->isSelected()) v.push_back(S(m_pLaender->item(i)->text()));
  return v;
}

void CDlgAuswahl::PlzNachLandFuellen() {
  m_pPlzVon->clear();
  m_pPlzBis->clear();
  const auto l = PlzListe(*m_Umfeld.db, Laender());
  FuelleListe(m_pPlzVon, l);
  FuelleListe(m_pPlzBis, l);
}

void CDlgAuswahl::LandGeaendertHandler(const QString& geklickt) {
  const auto neu = LandGeaendert(Laender(), S(geklickt));
  for (int i = 0; i < m_pLaender->count(); ++i) {
    auto* it = m_pLaender->item(i);
    it->setSelected(std::find(neu.begin(), neu.end(), S(it->text())) != neu.end());
  }
  PlzNachLandFuellen();
}

AuswahlWerte CDlgAuswahl::Werte() const {
  AuswahlWerte w;
  w.kriterium = KriteriumAusNummer(m_Art, m_pKriterien->checkedId() < 0 ? -1 : m_nKriterium);
  w.schluessel = S(m_pSchluessel->currentText());
  w.knrVon = S(m_pNrVon->currentText());
  w.knrBis = S(m_pNrBis->currentText());
  w.plzVon = S(m_pPlzVon->currentText());
  w.plzBis = S(m_pPlzBis->currentText());
  w.freierSchluessel = S(m_pFreeKey->currentText());
  w.laender = Laender();
  w.umsatz = m_pMitUmsatz->isChecked();
  w.mindestUmsatz = m_pUmsatz->text().toDouble();
  w.schlagwort = m_pMitSchlagwort->isChecked();
  w.kontaktart = S(m_pKontaktart->currentText());
  w.listenart = m_pListenart ? m_pListenart->checkedId() : 0;
  w.zeichensatz = LeseZeichensatz();
  return w;
}

Ergebnis CDlgAuswahl::AuswahlErstellen() {
  if (!m_Umfeld.db) return Ergebnis::PoolFehler;
  AuswahlWerte w = Werte();
  VonListen l;
  for (int i = 0; i < m_pPlzVon->count(); ++i) l.plzVon.push_back(S(m_pPlzVon->itemText(i)));
  for (int i = 0; i < m_pNrVon->count(); ++i) l.knrVon.push_back(S(m_pNrVon->itemText(i)));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Ergebnis e = kunde::auswahl::AuswahlErstellen(*m_Umfeld.db, m_Art, w, l);
  QApplication::restoreOverrideCursor();
  Zustand().schluessel = w.schluessel;
  if (m_Art == Dialog::Serie) Zustand().kontaktartSerie = w.kontaktart;
  // The values as the run left them: trimmed and exchanged bounds.
  m_pNrVon->setEditText(Q(w.knrVon));
  m_pNrBis->setEditText(Q(w.knrBis));
  m_pPlzVon->setEditText(Q(w.plzVon));
  m_pPlzBis->setEditText(Q(w.plzBis));
  if (e == Ergebnis::PlzFehler) m_pPlzVon->setFocus();
  if (e == Ergebnis::KnrFehler) m_pNrVon->setFocus();
  return e;
}

void CDlgAuswahl::OnSenden() {
  const Ergebnis e = AuswahlErstellen();
  if (e != Ergebnis::Ok) return;
  if (!HatDatensaetze(m_Umfeld.db->Pool())) {
    Meldung("Keine Daten gefunden!", kwx::Icon::Information);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MailSenden(*m_Umfeld.db, m_Umfeld.mailOptionen);
  QApplication::restoreOverrideCursor();
  reject();
}

void CDlgAuswahl::OnErstellen() {
  const Ergebnis e = AuswahlErstellen();
  if (e != Ergebnis::Ok) return;
  if (!HatDatensaetze(m_Umfeld.db->Pool())) {
    Meldung("Keine Daten gefunden!", kwx::Icon::Information);
    return;
  }
  SerienbriefOeffnen(m_Umfeld.serienOeffner);
  reject();
}

void CDlgAuswahl::Drucke(bool vorschau) {
  const Kriterium k = KriteriumAusNummer(m_Art, m_nKriterium);
  auto drucken = m_Umfeld.drucken ? m_Umfeld.drucken : [](int f, const std::vector<DruckZeile>& z, bool v) {
    return kunde::auswahl::Drucken(f, z, {v ? DruckArt::Vorschau : DruckArt::Auswahl, {}});
  };
  if (k == Kriterium::AktuellerKunde) {
    KundenBlatt b;
    const int seite = m_Umfeld.aktuelleSeite ? m_Umfeld.aktuelleSeite() : 0;
    if (m_Umfeld.aktuellerKunde) {
      b = AusKunde(*m_Umfeld.aktuellerKunde, seite);
    } else {
      const std::string nr = m_Umfeld.aktuelleKundenNr ? m_Umfeld.aktuelleKundenNr() : std::string();
      if (!KundeLesen(*m_Umfeld.db, nr, b)) return;
      b.tab = seite;
    }
    drucken(2, FormZeilen(*m_Umfeld.db, b, Zustand().ansprechModus), vorschau);
    return;
  }
  ListenOptionen o;
  o.spezifikation = m_nKriterium;
  o.listenart = m_pListenart->checkedId();
  o.ansprechModus = Zustand().ansprechModus;
  o.zeichensatz = LeseZeichensatz();
  o.schluessel = S(m_pSchluessel->currentText());
  drucken(1, ListenZeilen(*m_Umfeld.db, o), vorschau);
}

void CDlgAuswahl::OnWeiter() {
  const Ergebnis e = m_nKriterium != 7 ? AuswahlErstellen() : Ergebnis::Ok;
  if (e == Ergebnis::PlzFehler || e == Ergebnis::KnrFehler || e == Ergebnis::PoolFehler) return;
  if (e == Ergebnis::Ok && m_pListenart->checkedId() >= 0) Drucke(false);
  reject();
}

void CDlgAuswahl::OnVorschau() {
  const Ergebnis e = m_nKriterium != 7 ? AuswahlErstellen() : Ergebnis::Ok;
  if (e == Ergebnis::Ok && m_pListenart->checkedId() >= 0) Drucke(true);
}

// --------------------------------------------------------------------------
// Pool list

CDlgPoolList::CDlgPoolList(CRecSet& db, int zeichensatz, QWidget* parent)
    : QDialog(parent), m_Db(db), m_nZeichensatz(zeichensatz) {
  kwxui::SetzeId(this, 167);
  setWindowTitle("Kunden Pool");
  auto* h = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* kopf = new QHBoxLayout;
  for (auto [id, text] : {std::pair{1176, "KundenNr."}, {1177, "Name 1"}, {1178, "Name 2"}}) {
    auto* l = Label(this, text, id);
    l->setStyleSheet(kGruen);
    kopf->addWidget(l);
  }
  links->addLayout(kopf);
  m_pListe = Mit(new QTreeWidget(this), 1175);
  m_pListe->setRootIsDecorated(false);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pListe->setHeaderLabels({"KNr", "Name1", "Name2"});
  m_pListe->setColumnWidth(0, 70);
  m_pListe->setColumnWidth(1, 95);
  m_pListe->setColumnWidth(2, 100);
  m_pListe->headerItem()->setTextAlignment(0, Qt::AlignRight);
  m_pListe->setMinimumSize(290, 160);
  links->addWidget(m_pListe);
  h->addLayout(links, 1);
  auto* r = new QVBoxLayout;
  auto* leeren = Mit(new QPushButton("POOL leeren", this), 1180);
  r->addWidget(leeren);
  r->addSpacing(12);
  r->addWidget(new QLabel("angewählten Kunden aus\ndem Pool:", this));
  auto* loeschen = Mit(new QPushButton("Löschen", this), 1021);
  r->addWidget(loeschen);
  r->addStretch(1);
  auto* ab = Mit(new QPushButton("Abbrechen", this), kwxui::IDCANCEL);
  r->addWidget(ab);
  h->addLayout(r);
  connect(leeren, &QPushButton::clicked, this, &CDlgPoolList::OnLeeren);
  connect(loeschen, &QPushButton::clicked, this, &CDlgPoolList::OnLoeschen);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  ListeNeu();
}

void CDlgPoolList::ListeNeu() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_pListe->clear();
  for (const auto& z : PoolListe(m_Db, m_nZeichensatz)) {
    auto* it = new QTreeWidgetItem(m_pListe, {Q(z.kundenNr), Q(z.name1), Q(z.name2)});
    it->setData(0, Qt::UserRole, static_cast<qlonglong>(z.satz));
    it->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  }
  kwxui::ListeNachInhalt(m_pListe);
  QApplication::restoreOverrideCursor();
  if (m_pListe->topLevelItemCount() > 0) m_pListe->setCurrentItem(m_pListe->topLevelItem(0));
}

void CDlgPoolList::OnLoeschen() {
  auto sel = m_pListe->selectedItems();
  if (sel.isEmpty()) {
    Meldung("Kein gültiger Datensatz angegeben der gelöscht werden kann!", kwx::Icon::Error);
    return;
  }
  PoolEntfernen(m_Db, sel.front()->data(0, Qt::UserRole).toLongLong());
  ListeNeu();
}

void CDlgPoolList::OnLeeren() {
  PoolLeeren(m_Db);
  ListeNeu();
}

// --------------------------------------------------------------------------
// Customer overview

// The overview's rows: the texts of a customer are made when the list shows
// it, so that 100,000 customers open and re-sort as fast as a few. Column 0
// carries the deletion mark.
class UebersichtModell : public QAbstractTableModel {
 public:
  explicit UebersichtModell(QObject* parent) : QAbstractTableModel(parent) {}
  void Neu(CRecSet& db, int ordnung) {
    beginResetModel();
    m_Liste = UebersichtListe(db, ordnung);
    m_Marken.assign(m_Liste.size(), 0);
    endResetModel();
  }
  const UebersichtListe& Liste() const { return m_Liste; }
  bool Markiert(int zeile) const { return m_Marken[static_cast<size_t>(zeile)] != 0; }

  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(m_Liste.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : UebersichtListe::kSpalten; }
  QVariant headerData(int s, Qt::Orientation o, int rolle) const override {
    static const char* const titel[] = {"KundenNr", "MatchCode", "Name1", "Name2", "Straße", "PLZ", "Ort"};
    if (o != Qt::Horizontal || rolle != Qt::DisplayRole || s < 0 || s >= UebersichtListe::kSpalten) return {};
    return QString::fromUtf8(titel[s]);
  }
  QVariant data(const QModelIndex& i, int rolle) const override {
    if (!i.isValid()) return {};
    if (rolle == Qt::DisplayRole) return Q(m_Liste.Text(static_cast<size_t>(i.row()), i.column()));
    if (rolle == Qt::CheckStateRole && i.column() == 0) return Markiert(i.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  bool setData(const QModelIndex& i, const QVariant& wert, int rolle) override {
    if (!i.isValid() || i.column() != 0 || rolle != Qt::CheckStateRole) return false;
    m_Marken[static_cast<size_t>(i.row())] = wert.toInt() == Qt::Checked;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
  }

 private:
  UebersichtListe m_Liste;
  std::vector<char> m_Marken;
};

CDlgKundenuebersicht::CDlgKundenuebersicht(CRecSet& db, QWidget* parent)
    : QDialog(parent), m_Db(db), m_nOrdnung(LeseSortierung()) {
  kwxui::SetzeId(this, 195);
  setWindowTitle("Kundenübersicht");
  auto* v = new QVBoxLayout(this);
  m_pModell = new UebersichtModell(this);
  m_pListe = Mit(new QTreeView(this), 1250);
  m_pListe->setModel(m_pModell);
  kwxui::SetzeVorlesename(m_pListe, QString::fromUtf8("Kunden"));
  m_pListe->setRootIsDecorated(false);
  // Every row is one line high: the list then lays out only the rows it
  // shows, not every customer.
  m_pListe->setUniformRowHeights(true);
  // A column widens to the texts of the rows shown and of the 200 around
  // them (a list of up to 200 customers: of all), not of a thousand: a
  // refill of 100,000 customers then takes a few milliseconds for it.
  m_pListe->header()->setResizeContentsPrecision(200);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  const int breite[] = {100, 80, 170, 160, 160, 50, 120};
  for (int i = 0; i < 7; ++i) m_pListe->setColumnWidth(i, breite[i]);
  m_pListe->setStyleSheet("QTreeView { background: rgb(240, 240, 255); }");
  m_pListe->setMinimumSize(900, 300);
  v->addWidget(m_pListe, 1);
  auto* unten = new QHBoxLayout;
  auto* such = new QGroupBox("suchen nach:", this);
  kwxui::SetzeId(such, 1062);
  auto* sl = new QHBoxLayout(such);
  m_pOrdnung = new QButtonGroup(this);
  const std::pair<int, const char*> ord[] = {{1067, "KundenNr."}, {1068, "Matchcode"}, {1069, "Name1"},
                                             {1070, "Name2"},     {1073, "PLZ"},       {1072, "Ort"}};
  for (int i = 0; i < 6; ++i) {
    auto* r = Mit(new QRadioButton(ord[i].second, such), ord[i].first);
    m_pOrdnung->addButton(r, i);
    sl->addWidget(r);
  }
  m_pOrdnung->button(m_nOrdnung)->setChecked(true);
  m_pSuche = Mit(new QLineEdit(such), 1253);
  m_pSuche->setMinimumWidth(140);
  sl->addWidget(m_pSuche, 1);
  unten->addWidget(such, 1);
  auto knopf = [&](const char* gruppe, const char* text, int id) {
    auto* g = new QGroupBox(gruppe, this);
    auto* l = new QVBoxLayout(g);
    auto* b = Mit(new QPushButton(text, g), id);
    l->addWidget(b);
    unten->addWidget(g);
    return b;
  };
  auto* loeschen = knopf("Mit Löschmarke versehene Kunden", "&Löschen", 1021);
  auto* entfernen = knopf("Alle Löschmarken:", "&Entfernen", 1252);
  auto* ok = knopf("Angewählten Kunden", "&Übernehmen", kwxui::IDOK);
  auto* ab = Mit(new QPushButton("&Abbrechen", this), kwxui::IDCANCEL);
  unten->addWidget(ab);
  v->addLayout(unten);
  // Return in the search field takes the customer found over. Without a
  // default button Return would press the dialog's first button,
  // "&Löschen", which deletes the marked customers for good.
  ok->setDefault(true);
  connect(m_pOrdnung, &QButtonGroup::idClicked, this, [this](int i) {
    m_nOrdnung = i;
    ListeNeu();
  });
  // The match code is typed in upper case; the other orders as typed.
  connect(m_pSuche, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (m_nOrdnung == 1 && t != t.toUpper()) {
      const int pos = m_pSuche->cursorPosition();
      m_pSuche->setText(t.toUpper());
      m_pSuche->setCursorPosition(pos);
    }
    Suchen(m_pSuche->text());
  });
  connect(loeschen, &QPushButton::clicked, this, &CDlgKundenuebersicht::OnLoeschen);
  connect(entfernen, &QPushButton::clicked, this, &CDlgKundenuebersicht::OnEntfernen);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  ListeNeu();
}

void CDlgKundenuebersicht::ListeNeu() {
  SchreibeSortierung(m_nOrdnung);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_pSuche->clear();
  m_pModell->Neu(m_Db, m_nOrdnung);
  // The widths above are the least; a column widens to its widest text,
  // so that a match code of the field's full length is read whole.
  kwxui::ListeNachInhalt(m_pListe);
  if (m_pModell->rowCount() > 0) m_pListe->setCurrentIndex(m_pModell->index(0, 0));
  QApplication::restoreOverrideCursor();
  m_pSuche->setFocus();
}

void CDlgKundenuebersicht::Suchen(const QString& text) {
  if (m_pModell->rowCount() == 0) return;
  const QModelIndex i = m_pModell->index(m_pModell->Liste().Suchen(S(text)), 0);
  m_pListe->setCurrentIndex(i);
  m_pListe->scrollTo(i);
}

void CDlgKundenuebersicht::OnLoeschen() {
  std::vector<std::string> nummern;
  for (int i = 0; i < m_pModell->rowCount(); ++i)
    if (m_pModell->Markiert(i)) nummern.push_back(m_pModell->Liste().Text(static_cast<size_t>(i), 0));
  // Deleting cannot be undone: asked as the form asks, with the count. "Nein"
  // leaves the customers and their marks.
  if (!nummern.empty() && kwx::messages().messageBox(UebersichtLoeschFrage(nummern.size()), {}, kwx::Buttons::YesNoDefaultNo,
                                                     kwx::Icon::Question) != kwx::Answer::Yes)
    return;
  UebersichtLoeschen(m_Db, nummern);
  ListeNeu();
}

void CDlgKundenuebersicht::OnEntfernen() { ListeNeu(); }

void CDlgKundenuebersicht::accept() {
  const QModelIndexList sel = m_pListe->selectionModel()->selectedRows();
  const int zeile = sel.isEmpty() ? 0 : sel.front().row();
  m_sErgebnis = zeile < m_pModell->rowCount() ? m_pModell->Liste().Text(static_cast<size_t>(zeile), 0) : std::string();
  QDialog::accept();
}

// --------------------------------------------------------------------------
// Import

CDlgPendraxoImport::CDlgPendraxoImport(CRecSet& db, QWidget* parent) : QDialog(parent), m_Db(db) {
  kwxui::SetzeId(this, 101);
  setWindowTitle("Kundendaten \"Pendraxoverlund\" importieren");
  auto* v = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  oben->addWidget(new QLabel("CSV-Datei mit Kuindendaten", this));
  m_pPfad = Mit(new QLineEdit(this), 1001);
  oben->addWidget(m_pPfad, 1);
  auto* waehlen = Mit(new QPushButton("...", this), 1002);
  waehlen->setToolTip(QString::fromUtf8("CSV-Datei wählen"));
  kwxui::SetzeVorlesename(waehlen, QString::fromUtf8("CSV-Datei wählen"));
  oben->addWidget(waehlen);
  auto* lesen = Mit(new QPushButton("Adressen lesen", this), 1003);
  oben->addWidget(lesen);
  v->addLayout(oben);
  m_pListe = Mit(new QTreeWidget(this), 1004);
  kwxui::SetzeVorlesename(m_pListe, QString::fromUtf8("Gelesene Adressen"));
  m_pListe->setRootIsDecorated(false);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pListe->setHeaderLabels({"Knd.Nr.", "Name 1", "Name 2", "Straße", "PLZ", "Ort", "Ansprech", "Tel", "Fax", "Mobil",
                             "Email"});
  const int breite[] = {50, 100, 100, 100, 50, 100, 100, 70, 70, 70, 100};
  for (int i = 0; i < kImportSpalten; ++i) m_pListe->setColumnWidth(i, breite[i]);
  m_pListe->setMinimumSize(950, 380);
  // Before anything is read the titles set the least widths.
  kwxui::ListeNachInhalt(m_pListe);
  v->addWidget(m_pListe, 1);
  auto* ok = Mit(new QPushButton("Adressen in VarnKunde einmischen", this), kwxui::IDOK);
  ok->setDefault(true);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(ok);
  v->addLayout(h);
  connect(waehlen, &QPushButton::clicked, this, [this] {
    const QString p = QFileDialog::getOpenFileName(this, "Pendraxoverlund Kundendaten", QDir::homePath(),
                                                   "Pendraxoverlund Kundendaten (*.csv);;(*.txt)");
    if (!p.isEmpty()) m_pPfad->setText(p);
  });
  connect(lesen, &QPushButton::clicked, this, &CDlgPendraxoImport::Lesen);
  connect(ok, &QPushButton::clicked, this, &CDlgPendraxoImport::accept);
}

void CDlgPendraxoImport::Lesen() {
  auto z = ImportLesen(S(m_pPfad->text()));
  if (!z) {
    Meldung("Datei nicht gefunden, bitte richtigen Namen eingeben.", kwx::Icon::None);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A second reading goes in front of the rows already listed.
  m_Zeilen.insert(m_Zeilen.begin(), z->begin(), z->end());
  for (int i = static_cast<int>(z->size()) - 1; i >= 0; --i) {
    QStringList s;
    for (const auto& f : (*z)[i]) s << Q(f);
    m_pListe->insertTopLevelItem(0, new QTreeWidgetItem(s));
  }
  kwxui::ListeNachInhalt(m_pListe);
  QApplication::restoreOverrideCursor();
}

void CDlgPendraxoImport::Einmischen() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kunde::auswahl::Einmischen(m_Db, m_Zeilen);
  QApplication::restoreOverrideCursor();
  Meldung("Addresen wurden eingemischt", kwx::Icon::None);
  QDialog::accept();
}

// --------------------------------------------------------------------------
// Settings

CDlgLand::CDlgLand(QWidget* parent) : QDialog(parent) {
  kwxui::SetzeId(this, 180);
  setWindowTitle("Länderkennung");
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel("Standardländerkennung", this));
  m_pLand = Mit(new QLineEdit(Q(LeseLand()), this), 1202);
  h->addWidget(m_pLand);
  v->addLayout(h);
  auto* ok = Mit(new QPushButton("OK", this), kwxui::IDOK);
  ok->setDefault(true);
  v->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &CDlgLand::accept);
}

void CDlgLand::accept() {
  std::string fehler;
  auto k = PruefeLand(S(m_pLand->text()), fehler);
  if (!k) {
    Meldung(fehler, kwx::Icon::Error);
    m_pLand->setFocus();
    return;
  }
  SchreibeLand(*k);
  m_pLand->setText(Q(*k));
  QDialog::accept();
}

CDlgZeichen::CDlgZeichen(CRecSet& db, int& zeichensatz, QWidget* parent)
    : QDialog(parent), m_Db(db), m_nZeichensatz(zeichensatz), m_nStart(zeichensatz) {
  kwxui::SetzeId(this, 186);
  setWindowTitle("Zeichensatz");
  auto* v = new QVBoxLayout(this);
  auto* g = new QButtonGroup(this);
  auto* w = Mit(new QRadioButton("Windows-Zeichensatz", this), 1216);
  auto* d = Mit(new QRadioButton("DOS-Zeichensatz", this), 1217);
  g->addButton(w, 0);
  g->addButton(d, 1);
  (zeichensatz == 1 ? d : w)->setChecked(true);
  v->addWidget(w);
  v->addWidget(d);
  connect(g, &QButtonGroup::idClicked, this, [this](int i) { m_nZeichensatz = i; });
  auto* ok = Mit(new QPushButton("OK", this), kwxui::IDOK);
  v->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &CDlgZeichen::accept);
}

void CDlgZeichen::accept() {
  if (m_nZeichensatz != m_nStart) PoolUmwandeln(m_Db, m_nZeichensatz);
  SchreibeZeichensatz(m_nZeichensatz);
  QDialog::accept();
}

CDlgFormularKonf::CDlgFormularKonf(QWidget* parent) : QDialog(parent) {
  kwxui::SetzeId(this, 204);
  setWindowTitle("Seitenrand");
  const Raender r = LeseRaender();
  auto* g = new QGridLayout(this);
  auto feld = [&](int zeile, const char* text, int id, int einheitId, double wert) {
    g->addWidget(new QLabel(text, this), zeile, 0);
    auto* e = Mit(new QLineEdit(kwxui::ZahlFeldText(wert, 1), this), id);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*[.,]?[0-9]*"), e));
    g->addWidget(e, zeile, 1);
    g->addWidget(Label(this, "cm", einheitId), zeile, 2);
    return e;
  };
  m_pOben = feld(0, "Oberer Rand", 1227, 1206, r.oben);
  m_pLinks = feld(1, "Linker Rand", 1226, 1207, r.links);
  auto* ok = Mit(new QPushButton("Über&nahme", this), kwxui::IDOK);
  auto* ab = Mit(new QPushButton("Abbruch", this), kwxui::IDCANCEL);
  g->addWidget(ok, 0, 3);
  g->addWidget(ab, 1, 3);
  connect(ok, &QPushButton::clicked, this, &CDlgFormularKonf::accept);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgFormularKonf::accept() {
  // A margin as typed; a text that is no number stays, marked, and says why.
  Raender r{};
  for (auto [feld, wert] : {std::pair{m_pOben, &r.oben}, {m_pLinks, &r.links}})
    if (!kwxui::LeseZahlFeld(feld, ZahlArt::Dezimal, *wert)) {
      feld->setFocus();
      return;
    }
  if (r.oben > kMaxRand || r.links > kMaxRand || r.oben < 0 || r.links < 0) {
    Meldung(FormatiereText("Rand:    zwischen %4.1f und %4.1f", {0.0, kMaxRand}), kwx::Icon::Information);
    (r.oben > kMaxRand ? m_pOben : m_pLinks)->setFocus();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string fehler = SchreibeRaender(r);
  QApplication::restoreOverrideCursor();
  if (!fehler.empty()) Meldung(fehler, kwx::Icon::Error);
  QDialog::accept();
}

}  // namespace kunde::auswahl
