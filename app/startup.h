// Start-up and shutdown as the platform's main() drives them.
//
// The platform's main():
//   1. takes the single-instance lock (a second copy exits at once with
//      ExitInstanceGuard);
//   2. creates the application object;
//   3. RunZem(...), whose hooks do the Qt-specific parts, and returns its code.
// RunZem creates the forms (Form1, Form3, Form4, Form7, Form2), calls
// `formsCreated` (the platform sets gPlatform and builds its window around
// Form1->Image1), runs Form1->InitApplication() (with `loadSheets`, when
// given, filling the sheets in place of LoadBitmaps) and then `runLoop` (the
// message loop; it returns once the main window has closed, after
// Form1->FormClose()). A std::exception from the start-up (a missing picture
// file) goes to `showError` with its message: the loop never runs, nothing is
// saved, and the code is ExitStartFailed (app/exit_codes.h); else it is
// ExitClosed. The forms are destroyed before RunZem returns (destroying
// Form1 frees the sheets).
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/test_hooks.h"

class TForm1;

int RunZem(const std::function<void()>& formsCreated,
           const std::function<void(const std::string&)>& showError,
           const std::function<void()>& runLoop,
           const std::function<void()>& loadSheets = {});

// The pieces of RunZem, for tests and for a platform that wants them apart.
void CreateForms();
void DestroyForms();

// Form1->InitApplication() with the sheets supplied by `loadSheets` in place
// of LoadBitmaps (the test kit supplies them in memory). `loadSheets` must
// fill all fifteen sheet fields of Form1.
void InitApplicationWith(const std::function<void()>& loadSheets);

// Every picture file of the Data folder checked, and the table picture read:
// all the start needs of the folder before the window shows. It touches no
// form and needs no application object, so the platform may have it read on
// a thread of its own while the toolkit starts. A table of a kind only the
// general reader takes is kept as read, for InstallStartSheets to decode.
// `failure` is the message of the first unreadable file.
struct StartSheets {
  std::string dir;  // the Data folder, with its closing slash
  QImage table;
  std::string tableFile;  // the table's file, when `table` could not be made of it
  size_t failedAt = SIZE_MAX;
  std::string failure;
};
StartSheets ReadStartSheets(const std::string& programDir);

// Fills the sheet fields of Form1 from what ReadStartSheets found: the
// table now, every other sheet when first drawn from. Throws the failure's
// message, after filling the fields before the failed file, as LoadBitmaps
// (which is ReadStartSheets and this) does.
void InstallStartSheets(StartSheets&& read);

// Reads a picture file of the Data folder, a sheet of w by h pixels, into
// `sheet`, as RGB32; "" or what is wrong, as CheckBitmapFile names it, or
// that it cannot be decoded. The file is read whole into memory and checked
// there, so a file cut or rewritten while it is read is named, never read
// past its end.
std::string ReadSheet(QImage& sheet, const std::string& path, int w, int h);

// What is wrong with a picture file before its pixels are read: missing,
// not a bitmap, a damaged header, another size than w by h, or shorter than
// its header says. "" when it looks whole.
std::string CheckBitmapFile(const std::string& path, int w, int h);

// Called after each piece of a picture file read into memory. Tests cut or
// replace the file here, to prove that a file changed while it is read never
// ends the program.
ZEM_TEST_HOOK void (*gPictureReadHook)(const std::string& path) = nullptr;

// After LoadSettings: the settings were there, but the value of this name
// could not be read. A counter or checksum missing so counts as damaged.
bool StoredValueMissing(const char* name);

// The ten stored values in their order, made from the fields of `f` by the
// close's rules: Coin and Jackpot above 999999999 become 999999999, Game
// above it is reduced by it, every checksum is that of the value stored,
// and GameNo and the card-back design are brought into range. `f` itself is
// left as it is, so a game that goes on holds what it held.
std::vector<std::pair<std::string, int32_t>> ClosingValues(const TForm1& f);

// The save after an end banner, and after the step that counts a win:
// ClosingValues of Form1 in the same single write as at close, so that a
// kill or a power cut after a game keeps its result. A failure is told
// once, until a save goes through again; a file that could not be read at
// the start is left alone, as the close leaves it.
void SaveAfterBanner();
