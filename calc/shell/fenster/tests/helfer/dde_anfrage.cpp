// A second program for the tests of the program's topic: asks the topic
// named on its command line for its text and prints it. With "--als
// <user>" (as root) it first becomes that user, as another user's program
// on the same machine would be.
//
//   zv_dde_anfrage [--als <user>] <topic>
// Exit status: 0 a text came back, 1 none, 2 unusable arguments or user.
//
// With "--qeb annehmen|ablehnen" it stands in for the quotation program
// instead: it serves the topic, prints "bereit", then each execute command
// on a line of its own, accepts "AKTIVATE" and accepts or refuses
// "HOLEDATEN", and ends after that command (at the latest after 20 s).
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "kwxlib/dde/ddedata.h"
#include "kwxlib/dde/ddesrv.h"

namespace {

class Empfaenger : public CDDEData {
 public:
  void OnData(std::string& text, bool bEmpfangen) override {
    if (bEmpfangen) {
      Text = text;
      Da = true;
    } else {
      text.clear();
    }
  }
  std::string Text;
  bool Da = false;
};

class QebStandIn : public CDDEData {
 public:
  void OnExecute(const std::string& command) override {
    std::printf("%s\n", command.c_str());
    std::fflush(stdout);
    if (command == "HOLEDATEN") {
      Ende = true;
      if (!Annehmen) throw std::runtime_error("abgelehnt");
    }
  }
  bool Annehmen = true;
  bool Ende = false;
};

int DienstAlsQeb(bool annehmen, const std::string& thema) {
  QebStandIn q;
  q.Annehmen = annehmen;
  DDEServerStarten();
  DDETopicAnmelden(thema, &q, &q, &q);
  if (DDEWatchFd() < 0) return 2;
  std::printf("bereit\n");
  std::fflush(stdout);
  for (int i = 0; i < 2000 && !q.Ende; ++i) {
    pollfd p{DDEWatchFd(), POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) DDEHandlePending();
  }
  // Let the answer of the last command leave before the server goes.
  for (int i = 0; i < 20; ++i) {
    pollfd p{DDEWatchFd(), POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) DDEHandlePending();
  }
  DDEServerBeenden();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--qeb") == 0)
    return DienstAlsQeb(std::strcmp(argv[2], "annehmen") == 0, argv[3]);
  int i = 1;
  if (argc > 3 && std::strcmp(argv[1], "--als") == 0) {
    const passwd* pw = ::getpwnam(argv[2]);
    if (!pw || ::setgroups(0, nullptr) != 0 || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) return 2;
    i = 3;
  }
  if (i >= argc) return 2;
  const std::string thema = argv[i];
  Empfaenger e;
  DDEServerStarten();
  DDETopicAnmelden(thema, &e, &e, &e);
  e.Request(thema);
  DDEServerBeenden();
  if (!e.Da) return 1;
  std::fwrite(e.Text.data(), 1, e.Text.size(), stdout);
  return 0;
}
