// The settings file: the stored values as "Name=value" lines under a
// "[General]" heading, the layout the file has always had on disk.
//
// A save never leaves a mix of old and new values: the whole set goes into a
// new file beside the old one, which is flushed to the disk and then renamed
// over the old one in one step. Whatever ends the program, and at whatever
// moment, the file then holds either all the old values or all the new.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/test_hooks.h"

struct Way;

class SettingsFile {
 public:
  // The file `name` in the folder open at `folderFd` (a descriptor the
  // caller keeps open while this object lives; `folder` is its path, for
  // messages and a link's target). The folder is never looked up by name
  // again: the one checked at the start serves every load and save. `guard`,
  // where not -1, is an open file that the settings file must never be (the
  // single-instance lock, whose record lock any open and close of it would
  // let go): a settings file that leads to it, at `guardPath`, is refused
  // without being opened.
  SettingsFile(int folderFd, const std::string& folder, const std::string& name, int guard = -1,
               std::string guardPath = {});

  std::string Path() const { return folder_ + "/" + name_; }

  // Reads the whole file. A line that cannot be read (garbage, a value that
  // is not a 32-bit integer, a line cut short) is skipped; the others count.
  // A file larger than any settings file (1 MiB) cannot be read: ReadError.
  // Links are followed from the folder one at a time, by the one rule for
  // links (app/own_links.h): a way that breaks it, and a file that is the
  // guard, are left unopened and never saved through.
  void Load();
  // The file exists and could be read, whatever it held.
  bool Found() const { return found_; }
  bool Get(const std::string& name, int32_t& value) const;
  // Why the file exists but could not be read at all; "" when it could be,
  // or when there is none yet.
  const std::string& ReadError() const { return readError_; }
  // What the player can do about ReadError, in a sentence.
  const std::string& Mend() const { return mend_; }

  // Replaces the file by one that holds exactly `values`, in their order,
  // where its name leads from the folder as Load follows it, never by a path
  // looked up from the top. Returns "" when saved, else why not, naming the
  // place that failed where it is not the file itself; the file is then left
  // as it was. A file that could not be read by Load is left alone: its
  // values would be lost. What earlier saves on this host left behind (new
  // files of a program that ended before their rename) is cleared first.
  std::string Save(const std::vector<std::pair<std::string, int32_t>>& values);

 private:
  bool IsGuard(const struct stat& entry) const;
  // Reads the file at the end of `place`, where Load found one.
  void Read(const Way& place);

  std::string folder_, name_;
  int folderFd_;
  struct stat guard_ {};  // where guarded_, what the guard is
  bool guarded_;
  std::string guardPath_;
  bool found_ = false;
  std::string readError_, mend_;
  std::map<std::string, int32_t> values_;
};

// The new file a save writes beside `target` and then renames over it: a
// name of its own at each call, "<target>.<host>.<process>-<random>.new",
// so that nothing left in the folder (a folder at that name, another
// user's file) can stand in a save's way.
std::string NewFileName(const std::string& target);
// This host's name as it stands in the names of files: its letters, digits
// and dashes, anything else as "_".
std::string HostName();
// The start every new file of `target` made on this host has; an earlier
// version's new file was this followed by "new".
std::string NewFilePrefix(const std::string& target);

// The values of a settings file's text, as Load reads them.
std::map<std::string, int32_t> ParseSettingsText(const std::string& text);

// Called after each step of a save (the new file made, each line written,
// flushed, closed, renamed over the old one, the folder flushed) with the
// number of the step, from 1. Tests end the program here to prove that no
// moment of a save loses the old values.
ZEM_TEST_HOOK void (*gSaveStepHook)(int step) = nullptr;
