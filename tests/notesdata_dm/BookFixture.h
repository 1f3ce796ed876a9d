// A notes book written by the book writer, opened in memory through the data module.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bookbuilder/NotesBookWriter.h"
#include "dbengine/file/FileOpener.h"
#include "notesdata/dm/Tdm.h"
#include "tests/support/BookParts.h"

namespace dmtest {

using namespace qvtest::bookparts;

class ScriptedPrompts : public notesdata::TdmPrompts {
 public:
  bool askFilePassword(std::string& password) override {
    ++passwordAsks;
    if (passwords.empty()) return false;
    password = passwords.front();
    passwords.erase(passwords.begin());
    return true;
  }
  bool askRepair() override { return ++repairAsks, repairAnswer; }

  std::vector<std::string> passwords;
  int passwordAsks = 0;
  bool repairAnswer = false;
  int repairAsks = 0;
};

class BookFixture : public ::testing::Test {
 protected:
  // Writes `book` (with `options`, e.g. encryption) and connects the data module to it.
  void open(const NotesBook& book, const std::function<void(dbwriter::DatabaseBuilder&)>& tweak = {}) {
    dbwriter::DatabaseBuilder builder;
    bookbuilder::NotesBookWriter().write(book, builder);
    if (tweak) tweak(builder);
    opener_.addBytes("book.qvt", builder.build());
    dbengine::EngineHooks hooks;
    hooks.opener = &opener_;
    hooks.sleep = [](std::chrono::milliseconds) {};
    hooks.availableMemory = 1LL << 28;
    dm = std::make_unique<notesdata::Tdm>(&prompts, hooks);
    dm->ABSDatabase.DatabaseFileName = "book.qvt";
    dm->ABSDatabase.Open();
  }

  ScriptedPrompts prompts;
  std::unique_ptr<notesdata::Tdm> dm;

 private:
  dbengine::MemoryFileOpener opener_;
};

}  // namespace dmtest
