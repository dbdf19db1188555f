// The hand-over of a calculation to the cooperative's draught program: the
// parameter text (options, calculation kind, job identifier), the exchange
// file "zorvane.qlt" that carries the outside program's own data there and
// back, and the start of the program with an argument list, waited for
// until it ends.
//
// The heat-generator page for several appliances keeps the parameter text,
// the kind and the exchange text between hand-overs: it sets them here,
// calls SchreibeAustauschdatei and takes them back.
//
// The program is "movtan5.exe" in the program folder, or the file named by
// profile "Zugberechnung"/"Programm"; it is started with the arguments
// "Zorvane" and the parameter text, never through a shell. When it is
// missing, a message says so and nothing else happens.
//
// The files of the hand-over ("zorvane.qlt" and the project data
// "kwx_allgemein.ini" that the document writes) lie beside the program's
// profile (Zugaustauschordner): in the user's folder, or in the program
// folder of a shared installation; an installed program folder is not the
// user's to write. The program is started in that folder, so it finds
// them, and leaves its answers, by their plain names.
#pragma once

#include <ctime>
#include <string>

namespace zv::masterdata {

// Only used as an object (the dialog template of the hand-over is never
// shown), so it is a plain class.
class CDlgTovik {
 public:
  CDlgTovik();

  int Auswahl = -1;
  int Zustand = 1;  // 1 the program ran and ended; 2 its start failed
  std::string Parameter;
  std::string Austausch;
  int OptionA = 0, OptionB = 0;
  int Art = 1;
  // The folder of the exchange files, the program's working folder
  // (Zugaustauschordner; the tests set another).
  std::string Ordner;
  // The folder of the default program (the program folder).
  std::string Programmordner;
  // The local time of the job identifier (now, unless set).
  std::tm Zeit{};
  bool ZeitGesetzt = false;

  // The parameter text for a calculation kind: the options and the job
  // identifier of the stored text are kept, only the kind digit changes.
  void BildeParameter(int art);
  // Starts the program and waits for its end; sets the state.
  void StarteZugberechnung();
  // The hand-over of kind 1 with the exchange file.
  void SchreibeAustauschdatei();
  std::string Programm() const;
  std::string Austauschdatei() const;
};

// Where the hand-over's files lie and the draught program runs.
std::string Zugaustauschordner();

// The job identifier of a local time: last digit of the year, day of the
// year from 0 (three digits), hour and minute ("%d%03d%02d%02d").
std::string Auftragskennung(const std::tm& zeit);

}  // namespace zv::masterdata
