// Paths as projects from Windows store them: backslashes, any case.
#pragma once
#include <QString>

namespace vtl {

// The separator this program writes after folders ("projects folder with a trailing separator").
inline const QString kSep = QStringLiteral("/");

// Backslashes become '/'; a Windows drive prefix is kept as it is.
QString toNative(const QString& path);

// The path of an existing file or folder whose name matches `path` without regard to case,
// component by component; when nothing matches, toNative(path) unchanged. When only a leading
// part exists (a file about to be created), that part gets the spelling on disk and the rest
// stays as given.
QString resolveCase(const QString& path);

bool fileExists(const QString& path);   // case-insensitive, backslashes accepted
bool dirExists(const QString& path);    // case-insensitive, backslashes accepted
bool makeDir(const QString& path);      // one level, like CreateDir; true when it exists afterwards

// The folder of a file path, with a trailing separator ("/a/b/c.vtl" -> "/a/b/").
QString folderOf(const QString& path);
// The name after the last separator.
QString fileNameOf(const QString& path);
// Ensures one trailing separator.
QString withTrailingSep(const QString& folder);

// The current folder (SetCurrentDir/GetCurrentDir); false when it cannot be made current.
bool setCurrentDir(const QString& path);
QString currentDir();

// The folder of the running program, with a trailing separator.
QString programFolder();
// Tests and tools: use another folder as the program folder (an empty text restores the real one).
void setProgramFolder(const QString& folder);

} // namespace vtl
