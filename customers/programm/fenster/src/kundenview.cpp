#include "customers/programm/fenster/kundenview.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include <tuple>

#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/qeb.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/vorlesen.h"

namespace kunde {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Commands that belong to the form (buttons and the menu and toolbar
// entries of the same routine).
constexpr int kAnfang = 1018, kEnde = 1019, kZurueck = 1016, kVor = 1017, kUebersicht = 1026, kSpeichern = 1020,
              kNeu = 1024, kLoeschen = 1021, kBeenden = 1050, kEmpfaenger = 1028, kAdressat = 1030,
              kStandort = 1029, kLieferanschrift = 1031, kUebernahme = 1032, kPoolDazu = 1171, kPoolListe = 1172;

}  // namespace

CVarnKundeView::CVarnKundeView(CDatenbank& db, CKunde& kunde, const Befehlszeile& bz, QWidget* parent)
    : QWidget(parent), m_Form(db, kunde, bz), m_Bz(bz) {
  m_Form.SetzeAnsicht(this);
  CKunde& k = kunde;
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  haupt->addLayout(oben);

  // The address fields.
  auto* felder = new QGridLayout;
  oben->addLayout(felder, 1);
  int zeile = 0;
  auto label = [&](const char* text, int id = 0) {
    auto* l = new QLabel(QString::fromUtf8(text));
    if (id) kwxui::SetzeId(l, id);
    return l;
  };
  auto paar = [&](QLabel* l, QWidget* w, int spalte) {
    felder->addWidget(l, zeile, spalte * 2);
    felder->addWidget(w, zeile, spalte * 2 + 1);
    l->setBuddy(w);
  };
  m_pNummerLabel = label("Kundennu&mmer", 1214);
  paar(m_pNummerLabel, Edit(1043, 10, k.m_KundenNr), 0);
  auto* match = Edit(1002, 10, k.m_Match);
  connect(match, &QLineEdit::textEdited, match, [match](const QString& t) {
    const int pos = match->cursorPosition();
    match->setText(t.toUpper());
    match->setCursorPosition(pos);
  });
  paar(label(" Match&code"), match, 1);
  ++zeile;
  m_pSchluessel = new QComboBox;
  kwxui::SetzeId(m_pSchluessel, 1221);
  m_Bindungen.push_back({m_pSchluessel, &k.m_KundenKey});
  // The key list, the postcode, the country and the buttons "Anfang" and
  // "Ende" have no underlined letter: each of theirs opens a menu of the
  // menu bar, and no other letter of theirs is free.
  paar(label(" Kundenschlüssel"), m_pSchluessel, 0);
  m_pAnrede = new QComboBox;
  kwxui::SetzeId(m_pAnrede, 1023);
  m_Bindungen.push_back({m_pAnrede, &k.m_Anrede});
  paar(label("Anrede"), m_pAnrede, 1);
  ++zeile;
  paar(label(" Name&1"), Edit(1004, 50, k.m_Name1), 0);
  paar(label(" Name&2"), Edit(1005, 50, k.m_Name2), 1);
  ++zeile;
  paar(label(" S&traße"), Edit(1006, 50, k.m_Strasse), 0);
  auto* plz = Edit(1007, 10, k.m_Plz);
  paar(label(" Plz."), plz, 1);
  ++zeile;
  m_pOrt = new QComboBox;
  m_pOrt->setEditable(true);
  m_pOrt->setInsertPolicy(QComboBox::NoInsert);
  m_pOrt->lineEdit()->setMaxLength(50);
  kwxui::SetzeId(m_pOrt, 1008);
  m_Bindungen.push_back({m_pOrt, &k.m_Ort});
  paar(label(" O&rt"), m_pOrt, 0);
  paar(label(" Land"), Edit(1038, 50, k.m_Land), 1);
  ++zeile;
  paar(label(" Pl&zPf."), Edit(1013, 10, k.m_PlzPf), 0);
  paar(label(" Postfac&h"), Edit(1039, 10, k.m_Postfach), 1);
  ++zeile;
  paar(label(" Telef&on"), Edit(1009, 20, k.m_Telefon), 0);
  paar(label(" Hand&y"), Edit(1027, 20, k.m_Handy), 1);
  ++zeile;
  paar(label(" Telefa&x"), Edit(1010, 20, k.m_Fax), 0);
  paar(label(" E-Ma&il"), Edit(1011, 40, k.m_Email), 1);
  ++zeile;
  paar(label(" &URL"), Edit(1012, 40, k.m_Url), 0);
  paar(label(" &freier Schlüssel", 1084), Edit(1022, 5, k.m_FreeKey), 1);

  // The buttons beside them.
  auto* rechts = new QVBoxLayout;
  oben->addLayout(rechts);
  auto knopf = [&](const char* text, int id) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    kwxui::SetzeId(b, id);
    connect(b, &QPushButton::clicked, this, [this, id] { Befehl(id); });
    return b;
  };
  m_pPool = new QGroupBox("Kunden POOL");
  kwxui::SetzeId(m_pPool, 1174);
  m_pPool->setStyleSheet("QGroupBox { color: rgb(80,0,0); }");
  auto* pl = new QHBoxLayout(m_pPool);
  pl->addWidget(knopf("Hinzufügen", kPoolDazu));
  pl->addWidget(knopf("Übersicht", kPoolListe));
  rechts->addWidget(m_pPool);
  m_pFortschritt = new QProgressBar;
  kwxui::SetzeId(m_pFortschritt, 1209);
  m_pFortschritt->setRange(0, 100);
  m_pSpeichertText = label("Datensatz wird gespeichert!", 1210);
  rechts->addWidget(m_pSpeichertText);
  rechts->addWidget(m_pFortschritt);
  auto* kundeText = label("Kunde", 1042);
  kundeText->setStyleSheet("color: rgb(0,80,0);");
  rechts->addWidget(kundeText);
  auto* schritte = new QGridLayout;
  // The arrows read as the step they take.
  for (auto [pfeil, id, was] : {std::tuple{"<<<", kZurueck, "Voriger Kunde"}, {">>>", kVor, "Nächster Kunde"}}) {
    QPushButton* b = knopf(pfeil, id);
    b->setToolTip(QString::fromUtf8(was));
    kwxui::SetzeVorlesename(b, QString::fromUtf8(was));
    schritte->addWidget(b, 0, id == kZurueck ? 0 : 1);
  }
  schritte->addWidget(knopf("Anfang", kAnfang), 1, 0);
  schritte->addWidget(knopf("Ende", kEnde), 1, 1);
  rechts->addLayout(schritte);
  for (auto [t, id] : {std::pair{"Kunden&übersicht", kUebersicht}, {"&Speichern", kSpeichern}, {"&Neu", kNeu},
                       {"&Löschen", kLoeschen}, {"&Beenden", kBeenden}, {"Übernahme", kUebernahme},
                       {"Adressat", kAdressat}, {"Empfänger", kEmpfaenger}, {"Standort", kStandort},
                       {"Lieferanschrift", kLieferanschrift}})
    rechts->addWidget(knopf(t, id));
  rechts->addStretch();

  // The tab pages.
  m_pTabs = new QTabBar;
  kwxui::SetzeId(m_pTabs, 1000);
  haupt->addWidget(m_pTabs);
  m_pSeitenPlatz = new QVBoxLayout;
  haupt->addLayout(m_pSeitenPlatz, 1);

  connect(plz, &QLineEdit::editingFinished, this, [this, plz] {
    if (ZumMenue(plz)) return;
    if (!plz->isModified()) return;
    plz->setModified(false);
    m_Form.Kunde().WertGeaendert(&m_Form.Kunde().m_Plz);
  });
  auto* nummer = static_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1043));
  connect(nummer, &QLineEdit::editingFinished, this, [this, nummer] {
    if (ZumMenue(nummer)) return;
    if (!nummer->isModified()) return;
    nummer->setModified(false);
    m_Form.Kunde().WertGeaendert(&m_Form.Kunde().m_KundenNr);
  });
  connect(m_pAnrede, &QComboBox::activated, this, [this] { WerteHolen(); });
  connect(m_pSchluessel, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_bZeigen) WerteHolen();
  });
  connect(nummer, &QLineEdit::textChanged, this, [this] { PoolKnopfAktualisieren(); });
  PoolKnopfAktualisieren();  // off from the start, while no number is shown
  // Page Up and Page Down step through the customers as "<<<" and ">>>"
  // do, wherever the focus is in the form.
  for (auto [taste, id] : {std::pair{Qt::Key_PageUp, kZurueck}, std::pair{Qt::Key_PageDown, kVor}}) {
    auto* kurz = new QShortcut(QKeySequence(taste), this);
    kurz->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kurz, &QShortcut::activated, this, [this, id = id] { Befehl(id); });
  }
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
  m_pSchluessel->installEventFilter(this);
  m_pAnrede->installEventFilter(this);
}

CVarnKundeView::~CVarnKundeView() {
  // In hand-in mode the number shown goes back to the calling program.
  WerteHolen();
  m_Form.Schliessen();
  m_Form.SetzeAnsicht(nullptr);
}

QLineEdit* CVarnKundeView::Edit(int id, int laenge, CWString& wert) {
  auto* e = new QLineEdit;
  kwxui::SetzeId(e, id);
  e->setMaxLength(laenge);
  m_Bindungen.push_back({e, &wert});
  return e;
}

bool CVarnKundeView::ZumMenue(QLineEdit* feld) {
  const bool menue = m_bFokusZumMenue;
  m_bFokusZumMenue = false;
  if (menue) m_pUngeprueft = feld;
  return menue;
}

bool CVarnKundeView::eventFilter(QObject* o, QEvent* e) {
  // A field keeps its entry while the menu bar or a menu has the keyboard
  // (Alt, a menu's letter): the field is checked when the user really
  // leaves it, not while the menu bar handles its key. A question asked
  // from there ran inside the menu bar's own key handling, and the program
  // crashed once it was answered.
  if (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) {
    const auto grund = static_cast<QFocusEvent*>(e)->reason();
    const bool menue = grund == Qt::MenuBarFocusReason || grund == Qt::PopupFocusReason;
    m_bFokusZumMenue = e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(o) && menue;
    // The toolkit ends an entry once only: the field left for the menu is
    // checked when it is left for good.
    if (e->type() == QEvent::FocusOut && !menue && o == m_pUngeprueft) {
      m_pUngeprueft = nullptr;
      emit static_cast<QLineEdit*>(o)->editingFinished();
    }
  }
  // Enter moves to the next field, as Tab does.
  if (e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !(ke->modifiers() & Qt::ShiftModifier)) {
      if (auto* le = qobject_cast<QLineEdit*>(o)) emit le->editingFinished();
      focusNextChild();
      return true;
    }
    if (ke->key() == Qt::Key_F4 && kwxui::GetId(static_cast<QWidget*>(o)) == 1043) {
      Befehl(kUebersicht);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void CVarnKundeView::Einrichten() {
  CKunde& k = m_Form.Kunde();
  const Knoepfe kn = KnoepfeFuer(m_Bz);
  auto zeige = [&](int id, bool an) { kwxui::GetDlgItem(this, id)->setVisible(an); };
  for (int id : {1174, kPoolDazu, kPoolListe}) kwxui::GetDlgItem(this, id)->setEnabled(kn.pool);
  zeige(kLoeschen, kn.loeschen);
  zeige(kBeenden, kn.beenden);
  zeige(kEmpfaenger, kn.empfaenger);
  zeige(kStandort, kn.standort);
  zeige(kUebernahme, kn.uebernahme);
  zeige(kAdressat, kn.adressat);
  zeige(kLieferanschrift, kn.lieferanschrift);
  m_pFortschritt->hide();
  m_pSpeichertText->hide();
  // Key signs: "KK Beschreibung", sorted.
  {
    const QSignalBlocker sperre(m_pSchluessel);
    QStringList keys;
    for (const std::string& e : m_Form.Db().m_KuKey.AlleEintraege(k)) keys << Q(e);
    keys.sort();
    m_pSchluessel->addItems(keys);
    m_pSchluessel->setCurrentIndex(-1);
  }
  m_pNummerLabel->setText("Kundennu&mmer");
  QStringList anreden{"Herr", "Frau", "Firma"};
  anreden.sort();
  m_pAnrede->addItems(anreden);
  m_pAnrede->setCurrentIndex(0);
  // The list's first entry is the salutation of a form that shows no
  // stored customer (a handed-in address).
  k.m_Anrede.Text = S(m_pAnrede->currentText());
  for (const char* t : {"Rabatte", "Info", "Projekte", "Ansprechpartner"}) m_pTabs->addTab(t);
  m_pTabs->setCurrentIndex(1);
  SeiteErzeugen(1);
  connect(m_pTabs, &QTabBar::currentChanged, this, [this](int tab) { TabWaehlen(tab); });
  kwxui::GetDlgItem(this, kPoolListe)->setEnabled(BefehlAktiv(kPoolListe) && kn.pool);
  kwxui::GetDlgItem(this, kUebersicht)->setEnabled(BefehlAktiv(kUebersicht));
  if (m_Form.ErsteLadung()) TabWaehlen(3);
  Fokus(1043);
  WerteZeigen();
}

void CVarnKundeView::PoolKnopfAktualisieren() {
  auto* nummer = static_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1043));
  kwxui::GetDlgItem(this, kPoolDazu)
      ->setEnabled(KnoepfeFuer(m_Bz).pool && GueltigeNummer(S(nummer->text())));
}

void CVarnKundeView::SeiteErzeugen(int tab) {
  delete m_pSeite;
  m_pSeite = nullptr;
  switch (tab) {
    case 0: m_pSeite = new CDlgRabatteSicht(m_Form, this); break;
    case 1: m_pSeite = new CDlgInfo(m_Form, this); break;
    case 2: m_pSeite = new CDlgPRJ(m_Form, this); break;
    case 3: m_pSeite = new CDlgAnsprech(m_Form, this, m_Bz.einreichen); break;
    default: break;
  }
  m_nTab = tab;
  if (m_pSeite) {
    kwxui::SetzeId(m_pSeite, 130 + tab);
    m_pSeitenPlatz->addWidget(m_pSeite);
    m_pSeite->show();
  }
}

void CVarnKundeView::TabWaehlen(int tab) {
  if (tab == m_nTab) return;
  WerteHolen();
  if (m_pSeite && m_nTab == 3 && m_pSeite->HatDaten()) m_pSeite->FrageSpeichern();
  {
    const QSignalBlocker sperre(m_pTabs);
    m_pTabs->setCurrentIndex(tab);
  }
  SeiteErzeugen(tab);
}

bool CVarnKundeView::BefehlAktiv(int id) const {
  if (id == kUebersicht) return static_cast<bool>(m_Uebersicht) || m_Dialoge.count(id);
  if (id == kPoolListe) return m_Dialoge.count(id) > 0;
  return true;
}

void CVarnKundeView::SetzeUebersicht(std::function<std::optional<std::string>()> dialog) {
  m_Uebersicht = std::move(dialog);
  kwxui::GetDlgItem(this, kUebersicht)->setEnabled(BefehlAktiv(kUebersicht));
}

void CVarnKundeView::SetzeDialog(int befehl, std::function<void()> dialog) {
  m_Dialoge[befehl] = std::move(dialog);
  // The pool list stays off where the pool group is (the fetch mode).
  const bool pool = KnoepfeFuer(m_Bz).pool;
  if (QWidget* w = kwxui::GetDlgItem(this, befehl)) w->setEnabled(befehl != 1172 || pool);
}

void CVarnKundeView::Befehl(int id) {
  switch (id) {
    case kAnfang: m_Form.Navigieren(Schritt::Anfang); break;
    case kEnde: m_Form.Navigieren(Schritt::Ende); break;
    case kZurueck: m_Form.Navigieren(Schritt::Zurueck); break;
    case kVor: m_Form.Navigieren(Schritt::Vor); break;
    case kSpeichern:
    case 57603: m_Form.Speichern(); break;
    case kNeu:
    case 57600: m_Form.Neu(); break;
    case kLoeschen:
    case 35013: m_Form.Loeschen(); break;
    case kBeenden: m_Form.Ende(); break;
    case kEmpfaenger:
    case kAdressat: m_Form.Uebernehmen("0"); break;
    case kStandort:
    case kLieferanschrift:
    case kUebernahme: m_Form.Uebernehmen("1"); break;
    case kPoolDazu: m_Form.PoolAufnehmen(); break;
    case 35031:
    case 35036:
      if (auto t = m_Form.ZwischenablageText()) QApplication::clipboard()->setText(Q(*t));
      break;
    case kUebersicht:
    case 35023:
      if (m_Uebersicht && m_Form.VorUebersicht()) {
        const auto gewaehlt = m_Uebersicht();
        m_Form.NachUebersicht(gewaehlt.has_value(), gewaehlt.value_or(std::string()));
      }
      break;
    default: {
      const auto it = m_Dialoge.find(id);
      if (it == m_Dialoge.end()) break;
      if (id == 57607 || (id >= 35002 && id <= 35005)) {
        // Print, mail list and serial letter need customers.
        if (!m_Form.Db().m_Adr.HatDatensaetze()) {
          kwx::messages().messageBox(
              "Diese Funktion kann nicht ausgeführt werden, da keine Daten vorhanden sind!", {}, kwx::Buttons::Ok,
              kwx::Icon::Error);
          break;
        }
        WerteHolen();
        m_Form.LandVorgabe();
      }
      it->second();
      break;
    }
  }
}

// --- FormAnsicht

void CVarnKundeView::WerteHolen() {
  if (m_bZeigen) return;
  for (const Bindung& b : m_Bindungen) {
    if (auto* e = qobject_cast<QLineEdit*>(b.w))
      b.wert->Text = S(e->text());
    else if (auto* c = qobject_cast<QComboBox*>(b.w))
      b.wert->Text = S(c->currentText());
  }
  CKunde& k = m_Form.Kunde();
  k.m_sKey = S(m_pSchluessel->currentText().left(2));
  if (m_pSeite) m_pSeite->WerteHolen();
}

void CVarnKundeView::WerteZeigen() {
  m_bZeigen = true;
  for (const Bindung& b : m_Bindungen) {
    const QSignalBlocker sperre(b.w);
    if (auto* e = qobject_cast<QLineEdit*>(b.w)) {
      e->setText(Q(b.wert->Text));
    } else if (auto* c = qobject_cast<QComboBox*>(b.w)) {
      if (c->isEditable()) {
        c->setEditText(Q(b.wert->Text));
      } else if (c == m_pAnrede) {
        ZeigeAnrede(*c, b.wert->Text, -1);
      } else if (b.wert->Text.empty()) {
        c->setCurrentIndex(-1);  // an empty salutation is shown empty, not as the list's first
      } else {
        c->setCurrentIndex(c->findText(Q(b.wert->Text), Qt::MatchStartsWith));
      }
    }
  }
  m_bZeigen = false;
  PoolKnopfAktualisieren();
  if (m_pSeite) m_pSeite->WerteZeigen();
}

void CVarnKundeView::Fokus(int controlId) {
  QWidget* w = kwxui::GetDlgItem(this, controlId);
  if (!w) return;
  // A message box that closed ("Letzter Datensatz erreicht!") may leave no
  // window active where no window manager gives the activation back: the
  // keys (Page Up) would reach no field until the user clicked into one.
  if (!QApplication::activeWindow() && isVisible()) window()->activateWindow();
  w->setFocus();
}

void CVarnKundeView::NummerLabel(const std::string& text) { m_pNummerLabel->setText(Q(text)); }

void CVarnKundeView::LoeschenAktiv(bool an) { kwxui::GetDlgItem(this, kLoeschen)->setEnabled(an); }

void CVarnKundeView::Fortschritt(int prozent) {
  const bool an = prozent >= 0;
  for (int id : {1174, kPoolDazu, kPoolListe}) kwxui::GetDlgItem(this, id)->setVisible(!an);
  m_pFortschritt->setVisible(an);
  m_pSpeichertText->setVisible(an);
  if (an) m_pFortschritt->setValue(prozent);
}

void CVarnKundeView::Statuszeile(const std::string& text) {
  if (m_Status) m_Status(text);
}

void CVarnKundeView::SeiteNeu() {
  if (m_pSeite) {
    m_pSeite->ListeNeu();
    m_pSeite->WerteZeigen();
  }
}

void CVarnKundeView::SeiteSpeichern() {
  if (m_pSeite && m_nTab == 3) m_pSeite->Speichern();
}

void CVarnKundeView::Beenden() {
  if (m_Beenden) m_Beenden();
}

void CVarnKundeView::AnredeWaehlen(const std::string& text) {
  // A customer stored without a salutation keeps none, one stored with a
  // salutation the list lacks keeps that.
  ZeigeAnrede(*m_pAnrede, text, -1);
  m_Form.Kunde().m_Anrede.Text = S(m_pAnrede->currentText());
}

void CVarnKundeView::SchluesselWaehlen(const std::string& key) {
  const QSignalBlocker sperre(m_pSchluessel);
  const int i = key.empty() ? -1 : m_pSchluessel->findText(Q(key), Qt::MatchStartsWith);
  m_pSchluessel->setCurrentIndex(i);
  m_Form.Kunde().m_KundenKey.Text = S(m_pSchluessel->currentText());
}

void CVarnKundeView::OrteZeigen(const std::vector<std::string>& orte) {
  const QSignalBlocker sperre(m_pOrt);
  const QString ort = m_pOrt->currentText();
  m_pOrt->clear();
  QStringList l;
  for (const auto& o : orte) l << Q(o);
  l.sort();
  m_pOrt->addItems(l);
  m_pOrt->setEditText(ort);
}

}  // namespace kunde
