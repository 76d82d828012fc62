// The settings file: the stored values as "Name=value" lines under a
// "[General]" heading, the layout the file has always had on disk.
//
// A save never leaves a mix of old and new values: the whole set goes into a
// new file beside the old one, which is flushed to the disk and then renamed
// over the old one in one step. Whatever ends the program, and at whatever
// moment, the file then holds either all the old values or all the new.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // Reads the whole file. A line that cannot be read (garbage, a value that
  // is not a 32-bit integer, a line cut short) is skipped; the others count.
  // A file larger than any settings file (1 MiB) cannot be read: ReadError.
  void Load();
  // The file exists and could be read, whatever it held.
  bool Found() const { return found_; }
  bool Get(const std::string& name, int32_t& value) const;
  // Why the file exists but could not be read at all; "" when it could be,
  // or when there is none yet.
  const std::string& ReadError() const { return readError_; }

  // Replaces the file by one that holds exactly `values`, in their order.
  // Returns "" when saved, else why not; the file is then left as it was.
  // A file that could not be read by Load is left alone: its values would
  // be lost.
  std::string Save(const std::vector<std::pair<std::string, int32_t>>& values);

 private:
  std::string path_;
  bool found_ = false;
  std::string readError_;
  std::map<std::string, int32_t> values_;
};

// Creates the folder `dir` and the folders above it that are missing, each
// for the user alone (mode 0700, as the base directory rules make them: the
// single-instance lock lives in the settings folder too, and a folder others
// could write would not hold it). 0, or the errno of the failure; ENOTDIR
// when something other than a folder stands at `dir`.
int MakeFolders(const std::string& dir);

// The values of a settings file's text, as Load reads them.
std::map<std::string, int32_t> ParseSettingsText(const std::string& text);

// Called after each step of a save (the new file made, each line written,
// flushed, closed, renamed over the old one, the folder flushed) with the
// number of the step, from 1. Tests end the program here to prove that no
// moment of a save loses the old values.
extern void (*gSaveStepHook)(int step);
