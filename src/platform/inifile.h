// INI files with the semantics of the Windows profile functions: sections and keys without
// regard to case, values as written, missing keys read as "" or the default, CR LF line ends,
// Windows-1252, every write reaching the file at once.
//
// A file that starts with a UTF-8 byte order mark is read as UTF-8 and written back as UTF-8
// with its mark; every other file is Windows-1252. A file that is there but cannot be read (no
// permission, a folder of that name, an I/O error) reads as empty, is reported once per run in
// Dutch naming it (an error box through vtl::ui), and is never written: writes return false.
// A file that is a symbolic link out of its own folder is read but never written either.
#pragma once
#include <QString>
#include <QStringList>

namespace vtl {

class IniFile {
public:
    explicit IniFile(const QString& path);  // backslashes and any case accepted
    const QString& fileName() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A value that is no whole number gives def (as TIniFile.ReadInteger does).
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // The same, kept within lo..hi (the range of the setting it feeds): a number outside is moved
    // to the nearer end; a missing value or one that is no whole number gives def.
    int readInteger(const QString& section, const QString& key, int def, int lo, int hi) const;
    bool readBool(const QString& section, const QString& key, bool def = false) const;

    // false when the file could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

private:
    QString path_;
};

} // namespace vtl
