#include "calc/shell/fenster/skizze/ansicht.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "calc/document/exchange/texte.h"
#include "calc/document/zorvanedoc.h"
#include "calc/zeichnung/qt_dc.h"
#include "calc/shell/fenster/skizze/werteinfo.h"
#include "calc/shell/fenster/skizze/zeichner.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"

namespace zv::skizze {

// ---- sketch tool bar ----

CdlgSkizzeBar::CdlgSkizzeBar(QWidget* eltern) : QToolBar(eltern) {
  setObjectName("CdlgSkizzeBar");
  setWindowTitle(QString::fromUtf8("Skizze"));
  kwxui::SetzeId(this, 202);
  m_Combo = new QComboBox(this);
  kwxui::SetzeId(m_Combo, 1215);
  m_Combo->setMinimumWidth(200);
  m_Combo->setEnabled(false);
  // The combo box's tooltip; "Global"/"ToolTip" 0 keeps it inactive.
  m_Combo->setProperty("zvToolTip", QString::fromUtf8(SkizzenText(10460)));
  if (ProfilLeseInt("Global", "ToolTip", 1) != 0) m_Combo->setToolTip(m_Combo->property("zvToolTip").toString());
  kwxui::SetzeVorlesename(m_Combo, kwxui::Vorlesetext(m_Combo->property("zvToolTip").toString()));
  m_Text = new QLabel(this);
  kwxui::SetzeId(m_Text, 1294);
  m_Text->setMinimumWidth(380);
  m_Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  addWidget(m_Combo);
  addWidget(m_Text);
}

void CdlgSkizzeBar::Leere() { m_Combo->clear(); }

int CdlgSkizzeBar::FuegeHinzu(unsigned id) {
  const char* t = SkizzenText(id);
  if (!t) return -1;
  m_Combo->addItem(QString::fromUtf8(t));
  return m_Combo->count() - 1;
}

int CdlgSkizzeBar::AktuelleAuswahl() const { return m_Combo->currentIndex(); }
void CdlgSkizzeBar::Waehle(int index) { m_Combo->setCurrentIndex(index); }
void CdlgSkizzeBar::Aktiviere(bool an) {
  m_Combo->setEnabled(an);
  m_Text->setEnabled(an);
}
void CdlgSkizzeBar::SetzeText(const std::string& text) { m_Text->setText(QString::fromStdString(text)); }

// ---- view ----

CSkizzenAnsicht::CSkizzenAnsicht(CZorvaneDoc& doc, QWidget* eltern) : QWidget(eltern), m_Doc(doc) {
  setObjectName("CSkizzenAnsicht");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  m_Timer.start(500, this);
  NeuerBaum();
}

CSkizzenAnsicht::~CSkizzenAnsicht() { m_Timer.stop(); }

bool CSkizzenAnsicht::IstMF() const { return m_Doc.Mehrfachbelegung != 0; }

bool CSkizzenAnsicht::SaugerEingebaut() const { return m_Doc.Sauger.m_Wert1 == 0; }

void CSkizzenAnsicht::NeuerBaum() {
  std::vector<CModul*> kette;
  if (CModul* w = m_Doc.GetWurzel()) w->SammleModule(kette);
  if (m_Wurzel && kette == m_Kette && (m_Wurzel->MFWurzel != 0) == IstMF()) return;
  m_Kette = kette;
  CZorvaneDoc* vorher = CZorvaneDoc::Aktuell();
  m_Doc.SetzeAktuell();
  m_Wurzel = BaueSkizzenBaum(m_Doc);
  if (vorher && vorher != &m_Doc) vorher->SetzeAktuell();
  m_Merk = Rechteck{};
}

void CSkizzenAnsicht::Aktualisiere() {
  NeuerBaum();
  if (m_Popup) m_Popup->Verberge();
  FuelleSkizzenleiste();
  update();
}

std::uint32_t CSkizzenAnsicht::Fallkennung() const {
  const CSKopf& k = m_Doc.SKopf;
  if (k.Ergebnisse.empty()) return 0;
  const int i = std::max(0, static_cast<int>(m_Doc.Auswahl));
  if (i >= static_cast<int>(k.Ergebnisse.size()) || !k.Ergebnisse[static_cast<std::size_t>(i)]) return 0;
  const std::uint32_t code = static_cast<std::uint16_t>(k.Ergebnisse[static_cast<std::size_t>(i)]->Fallcode);
  return (code << 16) | (static_cast<std::uint32_t>(m_Doc.Auswahl) & 0xFFFF);
}

void CSkizzenAnsicht::FuelleSkizzenleiste() {
  if (!m_Leiste) return;
  ErgebnisseGueltig = m_Doc.ErgebnisGueltig;
  QSignalBlocker sperre(m_Leiste->Auswahl());
  m_Leiste->Leere();
  if (!m_Doc.ErgebnisGueltig) {
    m_Leiste->Aktiviere(false);
  } else {
    const bool nlv = m_Doc.Aufbau.m_Nebenluft.Wert != 0;
    int gemerkt = -1;
    for (const auto& e : m_Doc.SKopf.Ergebnisse) {
      if (!e) continue;
      const int c = e->Fallcode;
      int i;
      if ((c & 1) && (c & 8) && nlv) {
        i = m_Leiste->FuegeHinzu(242);
        gemerkt = i;
      } else if (c & 2) {
        i = m_Leiste->FuegeHinzu((c & 8) && nlv ? 241 : 240);
      } else {
        i = m_Leiste->FuegeHinzu(239);
      }
      (void)i;
    }
    if (m_Doc.Auswahl == -1) m_Doc.Auswahl = gemerkt >= 0 ? gemerkt : 0;
    m_Leiste->Aktiviere(true);
    m_Leiste->Waehle(m_Doc.Auswahl);
  }
  m_Leiste->SetzeText(zv::exchange::AnlagenArtText(m_Doc, 3));
}

void CSkizzenAnsicht::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(255, 255, 210));
  ZeichneSkizze(p, width(), height(), this, 200, true);
}

void CSkizzenAnsicht::ZeichneSkizze(QPainter& p, int breite, int hoehe, const void* fenster, int versatz,
                                    bool mitFall) {
  if (!m_Wurzel) return;
  CZorvaneDoc* vorher = CZorvaneDoc::Aktuell();
  m_Doc.SetzeAktuell();
  ErgebnisseGueltig = m_Doc.ErgebnisGueltig;
  g_Skizze.AktuellesDokument = &m_Doc;
  const std::uint32_t fall = mitFall ? Fallkennung() : 0;
  g_Skizze.ErgebnisseZeigen = m_Doc.Optimieren && m_Doc.ErgebnisGueltig ? 1 : 0;
  g_Skizze.FuerBildschirm = 1;
  CQtDC dc(p, breite, hoehe);
  if (IstMF()) {
    m_Wurzel->MFWurzel = 1;
    m_Wurzel->Belegungstabelle = &m_Doc.Aufbau;
    g_Skizze.AnzahlSchorn = std::max<int>(0, m_Doc.Aufbau.m_AbsSchorn.Wert) + (m_Doc.Aufbau.Aufsatz() ? 1 : 0);
    m_Wurzel->Gastfenster = this;
    g_Skizze.FallKennung = fall;
    m_Wurzel->ZeichneMehrfachbelegung(dc, fenster, versatz);
  } else {
    m_Wurzel->ZeichneEinfachbelegung(dc, fall);
  }
  g_Skizze.FuerBildschirm = 0;
  g_Skizze.SkizzeGezeichnet = 1;
  g_Skizze.AktuellesDokument = nullptr;
  if (vorher && vorher != &m_Doc) vorher->SetzeAktuell();
}

// ---- the sketch of the navigation strip ----

namespace {
QRect AlsQRect(const Rechteck& r) {
  return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
               QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1));
}
}  // namespace

class CNavigationsSkizze : public CKWXSkizze {
 public:
  explicit CNavigationsSkizze(CSkizzenAnsicht& ansicht) : m_Ansicht(ansicht) {}
  bool IstMehrfachbelegung() const override { return m_Ansicht.IstMF(); }
  void Zeichne(QPainter& p, const QRect& flaeche) override {
    m_Groesse = flaeche.size();
    p.save();
    p.translate(flaeche.topLeft());
    p.fillRect(QRect(QPoint(0, 0), m_Groesse), Qt::white);
    m_Ansicht.ZeichneSkizze(p, m_Groesse.width(), m_Groesse.height(), this, kVersatz, false);
    p.restore();
  }
  QPoint NachSkizze(const QPoint& punkt) const override {
    int x = punkt.x(), y = punkt.y();
    const int w = std::max(1, m_Groesse.width()), h = std::max(1, m_Groesse.height());
    if (m_Ansicht.IstMF()) SkizzeDPtoLPMF(w, h, m_Ansicht.m_Doc.Aufbau.m_AnzBelegungen.Wert, x, y);
    else SkizzeDPtoLP(w, h, x, y);
    return {x, y};
  }
  std::optional<Treffer> Suche(const QPoint& s) const override {
    CNavigate* wurzel = m_Ansicht.Wurzel();
    if (!wurzel || m_Groesse.isEmpty()) return std::nullopt;
    Treffer t;
    if (m_Ansicht.IstMF()) {
      int versatz = kVersatz;
      CNavPosM* h = wurzel->SucheHotspot(s.x(), s.y(), versatz);
      if (!h) return std::nullopt;
      const Rechteck& r = h->Rect;
      t.rechteck = AlsQRect(Rechteck{r.left - versatz, r.top, r.right - versatz, r.bottom});
      t.text = SkizzenText(h->Hinweis) ? SkizzenText(h->Hinweis) : "";
      t.art = h->Art;
      t.nummer1 = h->Belegung;
      t.nummer2 = h->Nummer;
      t.nachricht = static_cast<int>(h->Nachricht);
      t.wParam = h->Art;
      return t;
    }
    CNavigate* d = wurzel->SucheKnoten(s.x(), s.y());
    if (!d) return std::nullopt;
    t.rechteck = AlsQRect(d->Treffer);
    t.text = SkizzenText(d->Hinweis) ? SkizzenText(d->Hinweis) : "";
    t.zusatz = d->PositionText();
    t.art = d->Art;
    t.nummer1 = d->Nummer;
    t.nachricht = static_cast<int>(d->Nachricht);
    t.wParam = d->Art;
    // Junctions and breeches pieces take no click.
    t.keineNavigation = d->Nachricht == 0;
    return t;
  }
  int GetZustand(int art, int belegung, int nummer) const override {
    CNavigate* w = m_Ansicht.Wurzel();
    return w ? w->GetZustand(art, belegung, nummer) : 0;
  }
  void SetzeKennung(int art, int belegung, int nummer, int zustand) override {
    if (CNavigate* w = m_Ansicht.Wurzel()) w->SetzeKennung(art, belegung, nummer, zustand);
    m_Ansicht.update();
  }
  void SetzeZustand(int art, int nummer, int zustand) override {
    if (CNavigate* w = m_Ansicht.Wurzel()) w->SetzeZustand(art, nummer, zustand);
    m_Ansicht.update();
  }
  void LoescheZustand() override {
    if (CNavigate* w = m_Ansicht.Wurzel()) w->LoescheZustand();
    m_Ansicht.update();
  }

 private:
  // The strip's offset of the hot spots (the plant view's is 200).
  static constexpr int kVersatz = -1;
  CSkizzenAnsicht& m_Ansicht;
  QSize m_Groesse;
};

CKWXSkizze& CSkizzenAnsicht::Navigation() {
  if (!m_Navigation) m_Navigation = std::make_unique<CNavigationsSkizze>(*this);
  return *m_Navigation;
}

void CSkizzenAnsicht::Punkt(int& x, int& y) const {
  if (IstMF()) SkizzeDPtoLPMF(width(), height(), m_Doc.Aufbau.m_AnzBelegungen.Wert, x, y);
  else SkizzeDPtoLP(width(), height(), x, y);
}

void CSkizzenAnsicht::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !m_Wurzel) {
    QWidget::mousePressEvent(e);
    return;
  }
  m_Schwebt = false;
  int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
  Punkt(x, y);
  int wParam = -1;
  std::intptr_t lParam = 0;
  unsigned nachricht = 0;
  int befehl = 0;
  if (IstMF()) {
    int versatz = -200;
    CNavPosM* h = m_Wurzel->SucheHotspot(x, y, versatz);
    if (!h) {
      QWidget::mousePressEvent(e);
      return;
    }
    nachricht = h->Nachricht;
    wParam = h->Art;
    lParam = (h->Belegung & 0xFFFF) | (static_cast<std::intptr_t>(h->Nummer) << 16);
  } else {
    CNavigate* d = m_Wurzel->SucheKnoten(x, y);
    if (!d) {
      QWidget::mousePressEvent(e);
      return;
    }
    // The head of a plant with a fan opens the fan input.
    if (d->Art == ART_KOPF && SaugerEingebaut()) befehl = 41033;
    nachricht = d->Nachricht;
    wParam = d->Art;
    lParam = d->Nummer - 1;
  }
  if (befehl) {
    QTimer::singleShot(0, this, [this, befehl] {
      if (PosteBefehl) PosteBefehl(befehl);
    });
    return;
  }
  if (nachricht == 0) return;
  // Posted, so that the click's message returns first.
  QTimer::singleShot(0, this, [this, nachricht, wParam, lParam] {
    m_Letzte = Meldung{nachricht, wParam, lParam};
    OeffneEingabe(wParam, lParam);
  });
}

bool CSkizzenAnsicht::OeffneEingabe(int art, std::intptr_t position) {
  const int lo = static_cast<int>(position & 0xFFFF), hi = static_cast<int>((position >> 16) & 0xFFFF);
  CModul* gewaehlt = nullptr;
  int befehl = 0;
  auto index = [&](auto& liste, auto passt) {
    for (std::size_t i = 0; i < liste.size(); ++i)
      if (liste[i] && passt(*liste[i])) return static_cast<int>(i);
    return 0;
  };
  auto bei = [](auto& liste, int i) -> CModul* {
    return i >= 0 && i < static_cast<int>(liste.size()) ? liste[static_cast<std::size_t>(i)].get() : nullptr;
  };
  switch (art) {
    case ART_WAERME:
      m_Doc.EditWaerme = IstMF() ? index(m_Doc.WaermeListe, [&](const CWaerme& w) {
        return w.Belegung == lo && w.Position == hi;
      })
                                 : static_cast<int>(position);
      gewaehlt = bei(m_Doc.WaermeListe, m_Doc.EditWaerme);
      befehl = 32771;
      break;
    case ART_NEBENLUFT:
      gewaehlt = &m_Doc.NebenLuft;
      befehl = 40004;
      break;
    case ART_SCHORN:
      m_Doc.EditSchorn =
          IstMF() ? index(m_Doc.SchornListe, [&](const CSchorn& s) { return s.Belegung == lo; })
                  : static_cast<int>(position);
      gewaehlt = bei(m_Doc.SchornListe, m_Doc.EditSchorn);
      befehl = 32785;
      break;
    case ART_VERB:
    case ART_VERB2:
      m_Doc.EditVerb = IstMF() ? index(m_Doc.VerbListe, [&](const CVerb& v) {
        return v.Belegung == lo && v.Position == hi;
      })
                               : static_cast<int>(position);
      gewaehlt = bei(m_Doc.VerbListe, m_Doc.EditVerb);
      befehl = 32780;
      break;
    case ART_KOPF:
      gewaehlt = &m_Doc.SKopf;
      befehl = 40003;
      break;
    case ART_WTAUSCHER:
      gewaehlt = &m_Doc.WTauscher;
      befehl = 41538;
      break;
    case ART_ABGASABLUFT:
      gewaehlt = &m_Doc.AbgasAbluft;
      befehl = 41035;
      break;
    default:
      return true;
  }
  if (gewaehlt && ZeigeKomponente) ZeigeKomponente(gewaehlt);
  if (befehl && PosteBefehl) {
    QTimer::singleShot(0, this, [this, befehl] {
      if (PosteBefehl) PosteBefehl(befehl);
    });
  }
  return true;
}

void CSkizzenAnsicht::mouseMoveEvent(QMouseEvent* e) {
  m_Schwebt = false;
  m_Ticks = 0;
  if (!m_Wurzel) return;
  int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
  Punkt(x, y);
  if (!m_Merk.Leer() && m_Merk.Enthaelt(x, y)) {
    m_Schwebt = true;
    return;
  }
  if (!m_Popup) m_Popup = new CWndWerteInfo(this);
  QString status;
  bool treffer = false;
  CZorvaneDoc* vorher = CZorvaneDoc::Aktuell();
  m_Doc.SetzeAktuell();
  g_Skizze.FallKennung = Fallkennung();
  if (IstMF()) {
    int versatz = -200;
    if (CNavPosM* h = m_Wurzel->SucheHotspot(x, y, versatz)) {
      treffer = true;
      m_Merk = Rechteck{h->Rect.left - versatz, h->Rect.top, h->Rect.right - versatz, h->Rect.bottom};
      const char* hinweis = SkizzenText(h->Hinweis);
      status = QString::fromUtf8(hinweis ? hinweis : "") +
               QString::fromStdString(zv::text::format(SkizzenText(10020), h->Belegung, h->Nummer));
      CKWXBase* k = m_Doc.FindeKomponente(h->Art, h->Belegung, h->Nummer);
      m_Wurzel->ZeigeWerteInfoMF(*m_Popup, k, h->Art, h->Rect, versatz);
    }
  } else if (CNavigate* d = m_Wurzel->SucheKnoten(x, y)) {
    treffer = true;
    m_Merk = d->Treffer;
    int art = -1;
    if (d->Art == ART_KOPF && SaugerEingebaut()) {
      status = QString::fromUtf8(SkizzenText(10557));
      art = ART_SAUGER;
    } else {
      const char* hinweis = SkizzenText(d->Hinweis);
      status = QString::fromUtf8(hinweis ? hinweis : "") + QString::fromStdString(d->PositionText());
    }
    d->ZeigeWerteInfo(*m_Popup, art, &m_Doc.Sauger);
  }
  if (vorher && vorher != &m_Doc) vorher->SetzeAktuell();
  if (treffer) {
    m_Schwebt = true;
    setCursor(Qt::PointingHandCursor);
  } else {
    m_Merk = Rechteck{};
    m_Wurzel->VerbergeWerteInfo(m_Popup);
    unsetCursor();
    status = QString::fromUtf8(SkizzenText(57345));
  }
  if (Statustext) Statustext(status);
}

void CSkizzenAnsicht::Tick() {
  ++m_Ticks;
  if (m_Schwebt && m_Ticks >= 3 && m_Popup) {
    m_Ticks = 0;
    m_Popup->show();
    m_Popup->raise();
  }
}

void CSkizzenAnsicht::timerEvent(QTimerEvent* e) {
  if (e->timerId() == m_Timer.timerId()) Tick();
  else QWidget::timerEvent(e);
}

void CSkizzenAnsicht::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (m_Wurzel) m_Wurzel->VerbergeWerteInfo(m_Popup);
}

void CSkizzenAnsicht::keyPressEvent(QKeyEvent* e) {
  // Plain letters (with or without Shift); with Ctrl they are the frame's
  // accelerators.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(e);
    return;
  }
  int befehl = 0;
  switch (e->key()) {
    case Qt::Key_A: befehl = 32777; break;
    case Qt::Key_B: befehl = 40007; break;
    case Qt::Key_E:
    case Qt::Key_Q: befehl = m_Doc.ErgebnisGueltig ? 40014 : 40005; break;
    case Qt::Key_G: befehl = 40001; break;
    case Qt::Key_I: befehl = 32780; break;
    case Qt::Key_K: befehl = 40003; break;
    case Qt::Key_L:
      if (m_Doc.Aufbau.m_Nebenluft.Wert != 0 && !IstMF()) befehl = 40004;
      break;
    case Qt::Key_M:
      if (!m_Doc.Aufbau.PasstSystemArt(0x30) && !m_Doc.Aufbau.PasstSystemArt(0x10000)) befehl = 40006;
      break;
    case Qt::Key_N: befehl = 57600; break;
    case Qt::Key_O: befehl = 57601; break;
    case Qt::Key_S: befehl = 57603; break;
    case Qt::Key_P: befehl = 40009; break;
    case Qt::Key_R: befehl = 32783; break;
    case Qt::Key_T: befehl = 32785; break;
    case Qt::Key_U: befehl = 40010; break;
    case Qt::Key_W: befehl = 32771; break;
    case Qt::Key_Y: befehl = 40019; break;
    case Qt::Key_Z: befehl = 40018; break;
    default: break;
  }
  if (!befehl) {
    QWidget::keyPressEvent(e);
    return;
  }
  QTimer::singleShot(0, this, [this, befehl] {
    if (PosteBefehl) PosteBefehl(befehl);
  });
}

}  // namespace zv::skizze
