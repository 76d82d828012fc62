// What the logic needs of the machine. The Qt window implements it in
// platform/; tests use a headless implementation with a clock they step.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A rectangle of the table, in its pixels.
struct TableRect {
  int X, Y, W, H;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Milliseconds since some fixed point; wraps like a 32-bit tick count.
  virtual uint32_t TickCount() = 0;
  // Seconds since 1970, for the one seeding of the random generator.
  virtual int64_t UnixTime() = 0;
  // The default message beep.
  virtual void Beep() = 0;
  // Plays sound effect n (0..11) asynchronously; a new sound cuts off the
  // one playing. Never blocks, never fails loudly.
  virtual void PlayWave(int n) = 0;

  // Form1->Image1 has changed: show it on screen now.
  virtual void RepaintTable() = 0;
  // Only these rectangles of it have changed: show them now.
  virtual void RepaintTableRects(const std::vector<TableRect>& /*rects*/) { RepaintTable(); }
  // At rest the table turns through the animation's frames again and
  // again. The window may keep what Image1 now holds in these rectangles
  // as frame `frame` (0..4), ...
  virtual void KeepTableFrame(int /*frame*/, const std::vector<TableRect>& /*rects*/) {}
  // ... and show it there again, as Image1 then holds it, without a
  // repaint; false when it keeps no frames (the caller repaints).
  virtual bool ShowTableFrame(int /*frame*/, const std::vector<TableRect>& /*rects*/) { return false; }
  virtual void SetCaption(const std::string& utf8) = 0;

  // Modal dialogs. Each returns when the dialog has closed; every way of
  // closing runs one of the form's exit handlers, which clear ModalBusy.
  virtual void ShowAbout() = 0;        // Form3
  virtual void ShowMessageForm() = 0;  // Form4 as its labels stand
  virtual void ShowPreferences() = 0;  // Form7 as its fields stand
  virtual void ShowSuitChooser() = 0;  // Form2

  // Per-user settings store: one 32-bit integer per value name.
  virtual bool SettingsKeyExists() = 0;
  // false when the value is missing or not an integer.
  virtual bool ReadSetting(const char* name, int32_t& value) = 0;
  // Why the store is there but could not be read at all; "" when it could
  // be, or when there is none yet.
  virtual std::string SettingsReadError() = 0;
  // Replaces every stored value at once: whatever happens, the store then
  // holds either the whole old set or the whole new one. Returns "" when
  // saved, else why not.
  virtual std::string WriteSettings(const std::vector<std::pair<std::string, int32_t>>& values) = 0;
  // Where the settings are kept, for the messages about them.
  virtual std::string SettingsPlace() = 0;
  // Why the settings of this run cannot be kept where they were read (a
  // folder that cannot be made or written, say), naming the place; "" when
  // they can. Nothing can be saved then, so no save is tried.
  virtual std::string SettingsNotKept() { return ""; }
  // What the player can do about SettingsReadError or SettingsNotKept, in
  // a sentence.
  virtual std::string SettingsMend() { return ""; }
  // Why this run cannot keep a second copy of the program from starting,
  // naming the place; "" when it can.
  virtual std::string SecondCopyNotKeptOut() { return ""; }

  // The folder of the program, ending in a slash.
  virtual std::string ProgramDir() = 0;
};

// The platform in use; set once at start-up (or by a test).
extern Platform* gPlatform;
