#include "kwxlib/ui/src/hilfefenster.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "kwxlib/ui/fenstergroesse.h"
#include "platform/system/files.h"

namespace kwxui {
namespace {

constexpr int kSeite = Qt::UserRole;
constexpr int kStelle = Qt::UserRole + 1;

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string Text(const std::string& seite) { return zv::sys::readFile(seite).value_or(""); }

// The path a page is known by, whatever way led to it ("a/../b.md").
std::string Kanonisch(const std::string& pfad) {
  const QString k = QFileInfo(q(pfad)).canonicalFilePath();
  return k.isEmpty() ? QDir::cleanPath(q(pfad)).toStdString() : k.toStdString();
}

// A Markdown heading's text: "## Die Felder" -> "Die Felder".
QString Ueberschrift(const QString& zeile) {
  int i = 0;
  while (i < zeile.size() && zeile[i] == QLatin1Char('#')) ++i;
  return i > 0 && i <= 3 && i < zeile.size() && zeile[i] == QLatin1Char(' ') ? zeile.mid(i + 1).trimmed() : QString();
}

// The text of a page as it reads, for the search: without the marks of
// Markdown that stand between words.
QString Lesetext(const std::string& seite) {
  QString t = q(Text(seite));
  for (const char* zeichen : {"**", "__", "`", "#"}) t.remove(QLatin1String(zeichen));
  return t.simplified();
}

}  // namespace

CHilfeFenster::CHilfeFenster(std::vector<HilfeThema> themen, std::string ordner, QWidget* besitzer)
    : QWidget(besitzer, Qt::Window), themen_(std::move(themen)), ordner_(std::move(ordner)) {
  setWindowTitle(QStringLiteral("Hilfe"));
  reiter_ = new QTabWidget;
  inhalt_ = new QTreeWidget;
  inhalt_->setHeaderHidden(true);
  inhalt_->setAccessibleName(QStringLiteral("Inhalt"));

  auto* indexSeite = new QWidget;
  indexFilter_ = new QLineEdit;
  indexFilter_->setPlaceholderText(QStringLiteral("Stichwort"));
  indexFilter_->setAccessibleName(QStringLiteral("Stichwort"));
  index_ = new QListWidget;
  index_->setAccessibleName(QStringLiteral("Index"));
  auto* indexLayout = new QVBoxLayout(indexSeite);
  auto* stichwort = new QLabel(QStringLiteral("&Stichwort:"));
  stichwort->setBuddy(indexFilter_);
  indexLayout->addWidget(stichwort);
  indexLayout->addWidget(indexFilter_);
  indexLayout->addWidget(index_);

  auto* suchSeite = new QWidget;
  suchText_ = new QLineEdit;
  suchText_->setAccessibleName(QStringLiteral("Suchbegriffe"));
  auto* suchen = new QPushButton(QStringLiteral("S&uchen"));
  treffer_ = new QListWidget;
  treffer_->setAccessibleName(QStringLiteral("Treffer"));
  auto* suchLayout = new QVBoxLayout(suchSeite);
  auto* begriffe = new QLabel(QStringLiteral("Such&begriffe:"));
  begriffe->setBuddy(suchText_);
  suchLayout->addWidget(begriffe);
  auto* suchZeile = new QHBoxLayout;
  suchZeile->addWidget(suchText_);
  suchZeile->addWidget(suchen);
  suchLayout->addLayout(suchZeile);
  suchLayout->addWidget(treffer_);

  reiter_->addTab(inhalt_, QStringLiteral("&Inhalt"));
  reiter_->addTab(indexSeite, QStringLiteral("Inde&x"));
  reiter_->addTab(suchSeite, QStringLiteral("Su&che"));

  seite_ = new QTextBrowser;
  seite_->setOpenExternalLinks(true);
  seite_->setAccessibleName(QStringLiteral("Hilfetext"));
  seite_->setSearchPaths({q(ordner_)});

  auto* zurueck = new QPushButton(QStringLiteral("&Zurück"));
  auto* vor = new QPushButton(QStringLiteral("&Vor"));
  auto* start = new QPushButton(QStringLiteral("&Startseite"));
  auto* schliessen = new QPushButton(QStringLiteral("Schl&ießen"));
  zurueck->setEnabled(false);
  vor->setEnabled(false);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(zurueck);
  knoepfe->addWidget(vor);
  knoepfe->addWidget(start);
  knoepfe->addStretch();
  knoepfe->addWidget(schliessen);

  auto* teiler = new QSplitter;
  teiler->addWidget(reiter_);
  teiler->addWidget(seite_);
  teiler->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(knoepfe);
  layout->addWidget(teiler, 1);

  connect(seite_, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
  connect(seite_, &QTextBrowser::forwardAvailable, vor, &QPushButton::setEnabled);
  connect(zurueck, &QPushButton::clicked, seite_, &QTextBrowser::backward);
  connect(vor, &QPushButton::clicked, seite_, &QTextBrowser::forward);
  connect(start, &QPushButton::clicked, this, [this] {
    if (!themen_.empty()) Oeffne(themen_.front().Seite);
  });
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(seite_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { SeiteGewechselt(url); });
  auto oeffneEintrag = [this](const QString& seite, const QString& stelle) {
    if (!seite.isEmpty()) Oeffne(seite.toStdString(), stelle);
  };
  connect(inhalt_, &QTreeWidget::itemActivated, this, [oeffneEintrag](QTreeWidgetItem* e) {
    oeffneEintrag(e->data(0, kSeite).toString(), {});
  });
  connect(inhalt_, &QTreeWidget::itemClicked, this, [oeffneEintrag](QTreeWidgetItem* e) {
    oeffneEintrag(e->data(0, kSeite).toString(), {});
  });
  auto listenEintrag = [oeffneEintrag](QListWidgetItem* e) {
    oeffneEintrag(e->data(kSeite).toString(), e->data(kStelle).toString());
  };
  connect(index_, &QListWidget::itemActivated, this, listenEintrag);
  connect(index_, &QListWidget::itemClicked, this, listenEintrag);
  connect(treffer_, &QListWidget::itemActivated, this, listenEintrag);
  connect(treffer_, &QListWidget::itemClicked, this, listenEintrag);
  connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The first entry that begins with the text, as a book's index is read.
    for (int i = 0; i < index_->count(); ++i)
      if (index_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
        index_->setCurrentRow(i);
        index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
        break;
      }
  });
  connect(indexFilter_, &QLineEdit::returnPressed, this, [listenEintrag, this] {
    if (QListWidgetItem* e = index_->currentItem()) listenEintrag(e);
  });
  connect(suchen, &QPushButton::clicked, this, [this] { Suche(); });
  connect(suchText_, &QLineEdit::returnPressed, this, [this] { Suche(); });

  BaueInhalt();
  BaueIndex();
  const QSize frei = FreierPlatz(this);
  resize(std::min(1000, frei.width()), std::min(760, frei.height()));
  teiler->setSizes({280, width() - 280});
}

void CHilfeFenster::BaueInhalt() {
  // "inhalt.md": a nested list of links, two blanks a level.
  const std::string text = Text(zv::sys::joinPath(ordner_, "inhalt.md"));
  std::vector<QTreeWidgetItem*> ebenen;
  for (const QString& zeile : q(text).split(QLatin1Char('\n'))) {
    const int einzug = static_cast<int>(zeile.indexOf(QLatin1Char('-')));
    if (einzug < 0 || !zeile.left(einzug).trimmed().isEmpty()) continue;
    const QString rest = zeile.mid(einzug + 1).trimmed();
    QString titel = rest, seite;
    if (rest.startsWith(QLatin1Char('['))) {
      const auto zu = rest.indexOf(QStringLiteral("]("));
      const auto ende = rest.lastIndexOf(QLatin1Char(')'));
      if (zu > 0 && ende > zu) {
        titel = rest.mid(1, zu - 1);
        seite = q(Kanonisch(zv::sys::joinPath(ordner_, rest.mid(zu + 2, ende - zu - 2).toStdString())));
      }
    }
    const std::size_t ebene = static_cast<std::size_t>(einzug / 2);
    ebenen.resize(std::min(ebenen.size(), ebene));
    auto* e = ebenen.empty() ? new QTreeWidgetItem(inhalt_) : new QTreeWidgetItem(ebenen.back());
    e->setText(0, titel);
    e->setData(0, kSeite, seite);
    ebenen.push_back(e);
  }
  inhalt_->expandAll();
}

void CHilfeFenster::BaueIndex() {
  struct Eintrag {
    QString text, seite, stelle;
  };
  std::vector<Eintrag> eintraege;
  for (const HilfeThema& t : themen_) {
    const QString seite = q(Kanonisch(t.Seite));
    const QString titel = q(t.Titel);
    for (const QString& zeile : q(Text(t.Seite)).split(QLatin1Char('\n'))) {
      const QString u = Ueberschrift(zeile);
      if (u.isEmpty()) continue;
      eintraege.push_back({u == titel ? u : u + QStringLiteral(" (") + titel + QLatin1Char(')'), seite, u});
    }
  }
  QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
  deutsch.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(eintraege.begin(), eintraege.end(),
                   [&](const Eintrag& a, const Eintrag& b) { return deutsch.compare(a.text, b.text) < 0; });
  for (const Eintrag& e : eintraege) {
    auto* i = new QListWidgetItem(e.text, index_);
    i->setData(kSeite, e.seite);
    i->setData(kStelle, e.stelle);
  }
}

void CHilfeFenster::Suche() {
  treffer_->clear();
  const QStringList woerter = suchText_->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (woerter.isEmpty()) return;
  for (const HilfeThema& t : themen_) {
    const QString text = Lesetext(t.Seite);
    if (std::all_of(woerter.begin(), woerter.end(),
                    [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); })) {
      auto* i = new QListWidgetItem(q(t.Titel), treffer_);
      i->setData(kSeite, q(Kanonisch(t.Seite)));
      i->setData(kStelle, woerter.front());
    }
  }
  if (treffer_->count() == 0) {
    auto* i = new QListWidgetItem(QStringLiteral("Keine Seite enthält alle Suchbegriffe."), treffer_);
    i->setFlags(Qt::NoItemFlags);
  }
}

void CHilfeFenster::Oeffne(const std::string& seite, const QString& stelle) {
  seite_->setSource(QUrl::fromLocalFile(q(Kanonisch(seite))));
  if (!stelle.isEmpty()) {
    // The heading or word sought, at the top of the page shown.
    seite_->moveCursor(QTextCursor::Start);
    if (seite_->find(stelle)) {
      seite_->moveCursor(QTextCursor::End);
      seite_->find(stelle, QTextDocument::FindBackward);
      seite_->find(stelle);
    }
  }
}

void CHilfeFenster::SeiteGewechselt(const QUrl& url) {
  // The topic the page shown belongs to (the first of its numbers).
  const std::string pfad = Kanonisch(url.toLocalFile().toStdString());
  int nummer = 0;
  QString titel;
  for (const HilfeThema& t : themen_)
    if (Kanonisch(t.Seite) == pfad) {
      if (!t.Nummern.empty()) nummer = t.Nummern.front();
      titel = q(t.Titel);
      break;
    }
  // The page of the topic asked for keeps its number (a page may serve
  // several); another page reached by a link has its own.
  if (Kanonisch(kwxui::Thema(thema_).Seite) != pfad) thema_ = nummer;
  setWindowTitle(titel.isEmpty() ? QStringLiteral("Hilfe") : QStringLiteral("Hilfe – ") + titel);
  // The contents follow the page.
  for (QTreeWidgetItemIterator it(inhalt_); *it; ++it)
    if ((*it)->data(0, kSeite).toString().toStdString() == pfad) {
      inhalt_->setCurrentItem(*it);
      break;
    }
}

void CHilfeFenster::Zeige(int thema, const std::string& seite) {
  thema_ = thema;
  if (Seite() == Kanonisch(seite)) SeiteGewechselt(seite_->source());
  else Oeffne(seite);
  show();
  raise();
  activateWindow();
  AufDenBildschirm(this);
}

std::string CHilfeFenster::Seite() const { return Kanonisch(seite_->source().toLocalFile().toStdString()); }

}  // namespace kwxui
