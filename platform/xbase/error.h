// The one error type of the table engine. Every failure names the table,
// and where it applies the record and the field, so that the program can
// show it to the user in its engine error box (caption "CODEBASE FEHLER").
#pragma once

#include <stdexcept>
#include <string>

namespace zv::xbase {

// Caption of the message box in which the programs report engine errors.
inline constexpr const char* kErrorCaption = "CODEBASE FEHLER";

enum class ErrorCode {
  Open = -10,        // file missing or not readable
  Create = -20,      // file could not be created (or already exists)
  Read = -30,        // read failed or came short
  Write = -40,       // write failed
  Format = -50,      // not a table, damaged header or record
  Memo = -60,        // memo file missing or damaged, memo pointer past the end
  Field = -70,       // unknown field, value does not fit the field
  Expression = -80,  // expression does not compile or has the wrong type
  Lock = -90,        // record or table locked by another program
  Exclusive = -95,   // exclusive access refused: the table is open elsewhere
  Index = -100,      // tag unknown or tag definition invalid
  Record = -110,     // record number out of range, no current record
  NotOpen = -120,    // operation on a closed table
};

class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, std::string text, std::string table = {}, long record = 0,
        std::string field = {});

  ErrorCode code() const { return code_; }
  int number() const { return static_cast<int>(code_); }
  const std::string& table() const { return table_; }
  long record() const { return record_; }  // 0 when no record is concerned
  const std::string& field() const { return field_; }
  const std::string& text() const { return text_; }

  // The German message for the error box: the text, then the table, record
  // and field lines that apply. what() returns the same text.
  const std::string& message() const { return message_; }

 private:
  ErrorCode code_;
  std::string text_, table_;
  long record_;
  std::string field_, message_;
};

}  // namespace zv::xbase
