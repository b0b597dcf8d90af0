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

// Where a path really leads: absolute, every symbolic link followed (a dangling last one too, to
// the file a write would create), "." and ".." taken out as the file system does; the part that
// does not exist is kept as given. Empty when the links go round in a circle.
QString realLocation(const QString& path);
// True when `path`, its links followed, names an entry inside `folder` (at any depth; the folder
// itself is not inside). Backslashes and any case accepted, as for resolveCase.
bool isInsideFolder(const QString& folder, const QString& path);
// True unless `path` is a symbolic link (or a chain of them) that leads out of the folder that
// holds it. A project folder comes from elsewhere: a file of it that the program writes must not
// be a link to a file outside, or writing "the project's file" changes another one.
bool staysInOwnFolder(const QString& path);

// The current folder (SetCurrentDir/GetCurrentDir); false when it cannot be made current.
bool setCurrentDir(const QString& path);
QString currentDir();

// The folder of the running program, with a trailing separator.
QString programFolder();
// Tests and tools: use another folder as the program folder (an empty text restores the real one).
void setProgramFolder(const QString& folder);

} // namespace vtl
