// The help window: the pages of a program's help with their contents, an
// index of their headings and a search through their text.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "kwxlib/ui/hilfe.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace kwxui {

class CHilfeFenster : public QWidget {
 public:
  // `ordner` holds the program's pages and its "inhalt.md".
  CHilfeFenster(std::vector<HilfeThema> themen, std::string ordner, QWidget* besitzer);

  // Shows the page of topic `thema`.
  void Zeige(int thema, const std::string& seite);
  int Thema() const { return thema_; }
  std::string Seite() const;

 private:
  void BaueInhalt();
  void BaueIndex();
  void Suche();
  void Oeffne(const std::string& seite, const QString& stelle = {});
  void SeiteGewechselt(const QUrl& url);

  std::vector<HilfeThema> themen_;
  std::string ordner_;
  int thema_ = 0;
  QTabWidget* reiter_ = nullptr;
  QTreeWidget* inhalt_ = nullptr;
  QLineEdit* indexFilter_ = nullptr;
  QListWidget* index_ = nullptr;
  QLineEdit* suchText_ = nullptr;
  QListWidget* treffer_ = nullptr;
  QTextBrowser* seite_ = nullptr;
};

}  // namespace kwxui
