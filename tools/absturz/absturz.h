// Kill tests over every crash point of a save.
//
// A save that writes more than one file or record must leave the old state
// or the new one whatever moment it is killed at. JederPunkt runs the save
// again and again in a child process that the interposer (absturz.c) kills
// right before its k-th file change, for k = 1, 2, … until the save ends by
// itself, and after each kill lets the test open the data as the next
// program start would and say what it finds: the old state, the new one, or
// damage. The number of points is bounded (`hoechstens`), and so is each
// child's time (`kindSekunden`).
//
// Two ways to run the save:
// - in a child of the test program (Lauf): the test program links the
//   interposer; the child opens what it needs (kindStart), then only the
//   save (speichern) is counted. The test program must hold no table open
//   while a child runs (the child would share its locks).
// - as a program of its own (ProgrammLauf): the program is started with the
//   interposer preloaded, and every file change below the folder counts
//   from its start.
#pragma once

#include <functional>
#include <string>
#include <vector>

extern "C" {
// Arms the interposer in this process: SIGKILL before the k-th change of a
// file below `ordner` (every regular file when empty or null).
void zv_absturz_scharf(long k, const char* ordner);
// The changes counted since the last arming.
long zv_absturz_zaehler(void);
}

namespace absturz {

enum class Stand { Alt, Neu, Kaputt };

// What the next open found after a kill; `text` says what was wrong.
struct Befund {
  Stand stand = Stand::Kaputt;
  std::string text;
};

struct Ergebnis {
  long punkte = 0;         // crash points run: kills before change 1 … punkte
  long alt = 0, neu = 0;   // after how many the next open found the old / the new state
  long kaputt = 0;         // after how many neither (or the child failed otherwise)
  bool vollendet = false;  // a run without a kill ended the save and left the new state
  std::vector<std::string> befunde;  // the first damaged points, "Punkt k: …"
  // One line for the test log: points, old, new, damaged.
  std::string Zusammenfassung() const;
};

struct Lauf {
  std::string ordner;               // only changes below this folder count
  std::function<void()> vorbereiten;  // before each run, here: the old state
  std::function<void()> kindStart;    // in the child, not counted
  std::function<void()> speichern;    // in the child, counted: the save
  std::function<Befund()> pruefen;    // after each run, here: the next open
  long hoechstens = 5000;
  int kindSekunden = 60;
};

struct ProgrammLauf {
  std::vector<std::string> argv;      // the program and its arguments
  std::vector<std::string> umgebung;  // "NAME=wert" added to this process's environment
  std::string ordner;
  std::string arbeitsordner;          // the program's working folder (empty: this one's)
  std::string ausgabe = "/dev/null";  // where its standard output and errors go
  std::function<void()> vorbereiten;
  // After each run; `status` is the program's exit status, -1 after a kill.
  std::function<Befund(int status)> pruefen;
  long hoechstens = 5000;
  int kindSekunden = 60;
};

Ergebnis JederPunkt(const Lauf& lauf);
Ergebnis JederPunkt(const ProgrammLauf& lauf);

// A second program beside the one that is killed: a child of the test that
// opens what it needs at its start (`start`, as a program that is already
// running has its tables open) and then does what it is told, one command
// at a time, answering with a text. It never arms the interposer, so its
// own file changes are never cut. It ends with its object (or Ende()).
class Zweiter {
 public:
  Zweiter(std::function<void()> start, std::function<std::string(const std::string& befehl)> tun,
          int sekunden = 60);
  ~Zweiter();
  Zweiter(const Zweiter&) = delete;
  Zweiter& operator=(const Zweiter&) = delete;
  // Hands it a command and waits for its answer ("!" when it is gone).
  std::string Sende(const std::string& befehl);
  // Ends it; its exit status (-1 when it did not end by itself).
  int Ende();

 private:
  int hin_ = -1, her_ = -1;
  long kind_ = -1;
};

// The interposer as a file, for a program started by hand with LD_PRELOAD.
std::string Bibliothek();

}  // namespace absturz
