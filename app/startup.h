// Start-up and shutdown as the platform's main() drives them.
//
// The platform's main():
//   1. takes the single-instance lock (a second copy exits 1 at once);
//   2. creates the application object;
//   3. RunZem(...), whose hooks do the Qt-specific parts, and returns its code.
// RunZem creates the forms (Form1, Form3, Form4, Form7, Form2), calls
// `formsCreated` (the platform sets gPlatform and builds its window around
// Form1->Image1), runs Form1->InitApplication() and then `runLoop` (the
// message loop; it returns once the main window has closed, after
// Form1->FormClose()). A std::exception from the start-up (a missing picture
// file) goes to `showError` with its message: the loop never runs, nothing is
// saved, and the code is 0. The forms are destroyed before RunZem returns
// (destroying Form1 frees the sheets).
#pragma once

#include <functional>
#include <string>

class QImage;

int RunZem(const std::function<void()>& formsCreated,
           const std::function<void(const std::string&)>& showError,
           const std::function<void()>& runLoop);

// The pieces of RunZem, for tests and for a platform that wants them apart.
void CreateForms();
void DestroyForms();

// Form1->InitApplication() with the sheets supplied by `loadSheets` in place
// of LoadBitmaps (the test kit supplies them in memory). `loadSheets` must
// fill all fifteen sheet fields of Form1.
void InitApplicationWith(const std::function<void()>& loadSheets);

// Reads a picture file of the Data folder into `sheet`, as RGB32; "" or
// what went wrong.
std::string ReadSheet(QImage& sheet, const std::string& path);

// After LoadSettings: the settings were there, but the value of this name
// could not be read. A counter or checksum missing so counts as damaged.
bool StoredValueMissing(const char* name);
