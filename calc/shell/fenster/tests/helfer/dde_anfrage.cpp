// A second program for the tests of the program's topic: asks the topic
// named on its command line for its text and prints it. With "--als
// <user>" (as root) it first becomes that user, as another user's program
// on the same machine would be.
//
//   zv_dde_anfrage [--als <user>] <topic>
// Exit status: 0 a text came back, 1 none, 2 unusable arguments or user.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv) {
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
