// The whole-book check behind `qvt check`: every notebook's tree, every item's document with
// its pictures, links and anchors, and every packed attachment, read the way the reader reads
// them. Problems are collected, never thrown: a damaged part is reported and the walk goes on.
// Engine errors that stop a whole notebook or table are reported as a problem of that part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notesdata/dm/Tdm.h"

namespace qvt {

struct CheckProblem {
  int32_t noteId = -1;  // -1 when the problem is not a notebook's
  int32_t itemId = -1;  // -1 when it is not an item's
  std::string what;     // "tree", "document", "picture", "link", "anchor", "attachment", "notebook"
  std::string detail;
};

struct CheckReport {
  std::vector<CheckProblem> problems;
  std::vector<CheckProblem> skipped;  // encrypted items and attachments read without the password
  int64_t notebooks = 0;
  int64_t items = 0;
  int64_t documents = 0;  // documents read
  int64_t pictures = 0;
  int64_t links = 0;
  int64_t attachments = 0;  // packed attachments unpacked (a short one too)
};

class BookCheck {
 public:
  // `itemPassword` is the checked item password, or none to skip encrypted content. The module
  // and the password's bytes must outlive the check.
  BookCheck(notesdata::Tdm& dm, std::optional<std::string_view> itemPassword)
      : dm_(dm), password_(itemPassword) {}
  CheckReport run();

 private:
  notesdata::Tdm& dm_;
  std::optional<std::string_view> password_;
};

}  // namespace qvt
